// unit_table_test.cpp: the toolkit's array-number table as the start builds it, its reservation,
// release and search, the MD-file list, and the identification.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "interface/toolkit/unit_table.h"
#include "platform/text.h"
#include "shell/driver/reset_process.h"

namespace interface_toolkit_unit_table_test {

namespace {

using interface::toolkit::QEFUNT;

// The tests share the global table QEFUNT, so each one starts from a reset process and a freshly
// built table. The expected numbers depend on this: the first reservation in a test gets entry 1.
class UnitTable : public ::testing::Test {
protected:
  void SetUp() override
  {
    shell::reset_process();
    interface::toolkit::build_unit_table(99); // as the program's start: 99 in-core arrays
  }
};

TEST_F(UnitTable, StartWith99ArraysLeaves1To9And51To99Free)
{
  // Free: 1..9 and 51..99; 11..44 internal to the database; 10 and 45..50 to the toolkit.
  for (int i = 1; i <= 99; ++i) {
    const auto e = static_cast<std::size_t>(i);
    // This branch takes everything from 51 up, so the i >= 45 test in the next one only ever sees
    // 45 to 50.
    if (i <= 9 || i >= 51) {
      EXPECT_EQ(QEFUNT.status[e], interface::toolkit::UNIT_FREE) << i;
      EXPECT_EQ(QEFUNT.owner[e], "<NONE>") << i;
    } else if (i == 10 || i >= 45) {
      EXPECT_EQ(QEFUNT.owner[e], "QEFTOL") << i;
      EXPECT_EQ(QEFUNT.purpose[e], "INTERNAL QEFTOOL ARRAY") << i;
    } else {
      EXPECT_EQ(QEFUNT.owner[e], "HELVIK") << i;
      EXPECT_EQ(QEFUNT.status[e], interface::toolkit::UNIT_INTERNAL) << i;
    }
  }
  // Reservations take the lowest free entry: 1 .. 9, then 51.
  int inum = 0;
  // Starts nonzero so that the 0 expected below must come from QEFUAL.
  int ierr = 5;
  for (int expected : {1, 2, 3, 4, 5, 6, 7, 8, 9, 51}) {
    interface::toolkit::QEFUAL("PTAB73", "POINTER TABLE", inum, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(inum, expected);
  }
}

TEST_F(UnitTable, FewArraysLeaveOnlyTheirNumbersAndTheToolkitsOwn)
{
  // Builds again over the 99-array table from SetUp. Entry 20 was internal there and is free now,
  // and entry 21 goes from internal to not available, so old states must not survive a rebuild.
  interface::toolkit::build_unit_table(20);
  EXPECT_EQ(QEFUNT.status[6], interface::toolkit::UNIT_FREE);
  for (const std::size_t i : {7u, 8u, 9u, 10u})
    EXPECT_EQ(QEFUNT.status[i], interface::toolkit::UNIT_INTERNAL) << i;
  EXPECT_EQ(QEFUNT.status[20], interface::toolkit::UNIT_FREE);
  EXPECT_EQ(QEFUNT.status[21], interface::toolkit::UNIT_NOT_AVAILABLE);
  EXPECT_EQ(QEFUNT.purpose[21], "NOT OPENED");
}

TEST_F(UnitTable, AFullTableRefusesAndKeepsTheNumber)
{
  int inum = 0;
  int ierr = 0;
  // 58 is 9 entries (1 to 9) plus 49 (51 to 99). As the lowest free entry goes first, the last
  // reservation must return 99.
  for (int k = 0; k < 58; ++k) // the 58 free entries
    interface::toolkit::QEFUAL("X", "Y", inum, ierr);
  EXPECT_EQ(inum, 99);
  // A value no reservation can return, so finding it unchanged shows that a refusal leaves the
  // caller's number alone.
  inum = -7;
  interface::toolkit::QEFUAL("X", "Y", inum, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(inum, -7);
}

TEST_F(UnitTable, ReleaseStatusesByEntryState)
{
  int inum = 0;
  int ierr = 0;
  interface::toolkit::QEFUAL("PTAB73", "POINTER TABLE", inum, ierr);
  // The cases run in order on one table: the second release of entry 1 gives 1 only because the
  // first has already freed it.
  struct Case {
    int inum;
    int ierr;
  };
  // Reserved 0; the same again (now free) 1; internal -2 and kept; outside -1.
  for (const Case c : {Case{1, 0}, Case{1, 1}, Case{10, -2}, Case{0, -1}, Case{100, -1}}) {
    interface::toolkit::QEFUFR(c.inum, ierr);
    EXPECT_EQ(ierr, c.ierr) << c.inum;
  }
  EXPECT_EQ(QEFUNT.status[10], interface::toolkit::UNIT_INTERNAL);
  EXPECT_EQ(QEFUNT.status[1], interface::toolkit::UNIT_FREE);
  EXPECT_EQ(QEFUNT.purpose[1], "FREE");
  // -1 releases every reservation of callers, never an internal entry.
  interface::toolkit::QEFUAL("A", "P", inum, ierr);
  // Entry 1 was freed above, so the two reservations take entries 1 and 2, the ones checked after
  // the release.
  interface::toolkit::QEFUAL("B", "Q", inum, ierr);
  interface::toolkit::QEFUFR(-1, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(QEFUNT.status[1], interface::toolkit::UNIT_FREE);
  EXPECT_EQ(QEFUNT.status[2], interface::toolkit::UNIT_FREE);
  EXPECT_EQ(QEFUNT.status[11], interface::toolkit::UNIT_INTERNAL);
}

// Both purpose and found are input and output: purpose goes in as a prefix and comes back as the
// full text of the entry, found goes in as the start and comes back as the entry's number. Both
// are therefore set again before each search.
TEST_F(UnitTable, SearchByOwnerAndPurposePrefixWrapsRound)
{
  int inum = 0;
  int ierr = 0;
  interface::toolkit::QEFUAL("PTAB73", "POINTER TABLE GNODE", inum, ierr);   // 1
  interface::toolkit::QEFUAL("OTHER", "POINTER TABLE", inum, ierr);          // 2
  interface::toolkit::QEFUAL("PTAB73", "POINTER TABLE GELMNT1", inum, ierr); // 3
  platform::FixedText<50> purpose("");
  int found = 0;
  interface::toolkit::QEFUFN("PTAB73", purpose, found, ierr); // blank purpose: any; from the start
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(purpose, "POINTER TABLE GNODE");
  found = 0; // not in 1..99: on after the entry found last
  // Without this the text would still be POINTER TABLE GNODE from the last call, which entry 3
  // does not match. Entry 2 has the right purpose but another owner, so the search passes over it.
  purpose = "POINTER TABLE";
  interface::toolkit::QEFUFN("PTAB73", purpose, found, ierr);
  EXPECT_EQ(found, 3);
  found = 0; // and round again to the first
  purpose = "POINTER TABLE";
  interface::toolkit::QEFUFN("PTAB73", purpose, found, ierr);
  EXPECT_EQ(found, 1);
  // Entry 2 itself belongs to OTHER, so the first match from there is 3, whose purpose begins with
  // POINTER TABLE G.
  found = 2; // a given start: from 2 on
  purpose = "POINTER TABLE G";
  interface::toolkit::QEFUFN("PTAB73", purpose, found, ierr);
  EXPECT_EQ(found, 3);
  // A valid start whose search matches nothing: the status is 1 and the number stays as given.
  found = 42;
  purpose = "NO SUCH";
  interface::toolkit::QEFUFN("PTAB73", purpose, found, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(found, 42);
}

TEST_F(UnitTable, MdFileListKeepsTheUnitsOfFilesOpenedLater)
{
  // The list is stored from index 1 and without signs, so mdlist[1] = -11 becomes unit[2] = 11.
  const std::array<int, 7> mdlist{10, -11, -12, -13, -14, -15, -16};
  interface::toolkit::set_md_file_units(mdlist);
  EXPECT_EQ(interface::toolkit::md_file_units.count, 7);
  EXPECT_EQ(interface::toolkit::md_file_units.unit[1], 10);
  EXPECT_EQ(interface::toolkit::md_file_units.unit[2], 11);
  EXPECT_EQ(interface::toolkit::md_file_units.unit[7], 16);
}

TEST(ToolkitIdentification, TextsCutOrFilledToTheCallersLength)
{
  platform::FixedText<7> id;
  platform::FixedText<40> title;
  platform::FixedText<8> vers;
  // Filled beforehand so that the blanks expected below show that QEFIDN overwrites both texts.
  platform::FixedText<4> t4("xxxx");
  platform::FixedText<4> t5("yyyy");
  platform::FixedText<11> date;
  interface::toolkit::QEFIDN(id, title, vers, t4, t5, date);
  EXPECT_EQ(id.view(), "QEFTOOL");
  EXPECT_EQ(title, "Torva Interface File Toolkit");
  // view() gives the whole field, so the two blanks that fill the six characters to eight are
  // compared as well.
  EXPECT_EQ(vers.view(), "8.3-07  ");
  EXPECT_EQ(t4.view(), "    ");
  EXPECT_EQ(t5.view(), "    ");
  EXPECT_EQ(date.view(), "22-JAN-2013");
}

} // namespace

} // namespace interface_toolkit_unit_table_test
