// rftab_test.cpp: registration and selection of results files, the opening of database
// MD-files by name, and their closing, failures of the file system included.
#include <gtest/gtest.h>

#include <string>

#include "helvik/blocks.h"
#include "helvik/rftab.h"
#include "helvik_support.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/safe.h"
#include "vks/cio.h"
#include "vks/mdfile.h"
#include "vks/mdword.h"

namespace helvik_rftab_test {

namespace {

using helvik::RFTAB;
using helvik_test::open73;

class ResultsFiles : public helvik_test::DatabaseTest {};

TEST_F(ResultsFiles, OneSequentialFileServesAsInputAndOutput)
{
  int in = 20, out = 20, ierr = -1;
  helvik::SRES73(in, "FORMATTED", out, "FORMATTED", 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(RFTAB.input, 1);
  EXPECT_EQ(RFTAB.output, 1);
  EXPECT_EQ(RFTAB.slot[2].unit, 0);
  // "CURRENT" returns the units and changes nothing; an unformatted output gets 1024 words.
  int cin = 0, cout = 21;
  helvik::SRES73(cin, "CURRENT", cout, "UNFORMATTED", 0, ierr);
  EXPECT_EQ(cin, 20);
  EXPECT_EQ(RFTAB.output, 2);
  EXPECT_EQ(RFTAB.out().record_size, 1024);
  // Any other word releases the selection of its side.
  int none = 0;
  helvik::SRES73(none, "NONE", none, "DEFAULT", 0, ierr);
  EXPECT_EQ(RFTAB.input, 0);
  EXPECT_EQ(RFTAB.output, 2);
}

TEST_F(ResultsFiles, AnEleventhFileWaitsForAFreedSlot)
{
  int ierr = 0, zero = 0;
  for (int u = 21; u <= 30; ++u) {
    int unit = u;
    helvik::SRES73(unit, "FORMATTED", zero, "DEFAULT", 0, ierr);
    // The tenth fills the last slot: the output's "DEFAULT", not registered, then finds no
    // free slot and reports it, though the input was selected.
    ASSERT_EQ(ierr, u < 30 ? 0 : 7399) << u;
    EXPECT_EQ(RFTAB.input, u - 20);
  }
  int eleventh = 31;
  const int before = RFTAB.input;
  helvik::SRES73(eleventh, "UNFORMATTED", zero, "DEFAULT", 0, ierr);
  EXPECT_EQ(ierr, 7399);
  EXPECT_EQ(RFTAB.input, before); // nothing changed
  int release = -24;
  helvik::SRES73(release, "FORMATTED", zero, "DEFAULT", 0, ierr);
  EXPECT_EQ(ierr, 0); // the output's "DEFAULT" found the freed slot
  EXPECT_EQ(RFTAB.input, 0);
  helvik::SRES73(eleventh, "UNFORMATTED", zero, "DEFAULT", 0, ierr);
  EXPECT_EQ(ierr, 7399);     // the table is full again for the output's "DEFAULT"
  EXPECT_EQ(RFTAB.input, 4); // the freed slot
  // A registered file that is neither input nor output is selected again without a new slot.
  int again = 22;
  helvik::SRES73(again, "FORMATTED", zero, "DEFAULT", 0, ierr);
  EXPECT_EQ(RFTAB.input, 2);
}

TEST_F(ResultsFiles, ADatabaseWithoutResultsIsSelectedWith7341)
{
  // A file whose first key block has a length word of 0, opened without reading its chain.
  platform::FixedText<8> status("ANY");
  platform::FixedText<8> name("BAD.QEB");
  vks::MAOP02(2, 1, 11, name, status);
  ASSERT_EQ(shell::SAFE.IERR(), 0);
  std::vector<int> words{2051, 0, 0, 0, 0, 0, 0, 0};
  int ip = 1;
  vks::MAWS02(2, ip, 8, words);
  int in = 2, zero = 0, ierr = 0;
  helvik::SRES73(in, "HELVIK", zero, "DEFAULT", 1, ierr);
  EXPECT_EQ(ierr, 7341);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_TRUE(RFTAB.input_is("HELVIK"));
  EXPECT_EQ(helvik::PTHEAD.base_cd, 45); // 99 CD-arrays
  EXPECT_TRUE(listed("     MD-file:    2 is empty."));
}

TEST_F(ResultsFiles, OpeningByNameSelectsAndClosingFreesOnce)
{
  EXPECT_EQ(open73(8, "X.QEB", "NEW"), "ERROR"); // only 7 MD-files
  EXPECT_EQ(RFTAB.output, 0);
  EXPECT_EQ(open73(3, "R1.QEB", "NEW"), "EMPTY");
  EXPECT_TRUE(RFTAB.output_is("HELVIK"));
  EXPECT_EQ(RFTAB.out().unit, 3);
  int ierr = -1;
  helvik::CLOS73(0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(RFTAB.output, 0);
  EXPECT_EQ(RFTAB.slot[1].unit, 0);
  helvik::CLOS73(0, ierr); // nothing selected: nothing done
  EXPECT_EQ(ierr, 0);
  // Reopened for reading: selected as input; the new file holds no results database.
  EXPECT_EQ(open73(3, "R1.QEB", "OLD"), "RESULTS");
  EXPECT_TRUE(RFTAB.input_is("HELVIK"));
  // A file that cannot be opened: "ERROR", and SAFE's flag is clear again.
  EXPECT_EQ(open73(4, "NOSUCH.QEB", "READ"), "ERROR");
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_TRUE(listed(" Error from OPEN73: Could not open file."));
  EXPECT_TRUE(listed(" File name: NOSUCH.QEB"));
}

TEST_F(ResultsFiles, InputAndOutputOnOneMdFileAreClosedOnce)
{
  ASSERT_EQ(open73(3, "R1.QEB", "NEW"), "EMPTY");
  int in = 3, out = 3, ierr = 0;
  helvik::SRES73(in, "HELVIK", out, "HELVIK", 0, ierr);
  EXPECT_EQ(RFTAB.input, RFTAB.output);
  helvik::CLOS73(0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(shell::SAFE.IERR(), 0); // no second closing of a closed file (+209)
  EXPECT_EQ(RFTAB.input, 0);
}

TEST_F(ResultsFiles, AFailingCloseIsReportedNotLost)
{
  // The database's words cannot reach the disk: the closing reports it.
  ASSERT_EQ(open73(3, "R1.QEB", "NEW"), "EMPTY");
  std::vector<int> words(3000, 7);
  int ip = 2000;
  vks::MAWS02(3, ip, 3000, words);
  ASSERT_EQ(shell::SAFE.IERR(), 0);
  vks::CioFaults faults;
  faults.fail_write = 1;
  faults.write_errno = 28; // ENOSPC: a full disk
  vks::set_cio_faults(faults);
  int ierr = 0;
  helvik::CLOS73(0, ierr);
  vks::set_cio_faults({});
  EXPECT_EQ(ierr, -7349);
  EXPECT_TRUE(listed(" *** ERROR CLOS73, FLAG= -7349 Error closing direct access results file."));
  EXPECT_EQ(RFTAB.output, 0);
}

TEST_F(ResultsFiles, AFormattedFileThatLosesItsLinesAtCloseIsAFailure)
{
  platform::OpenSpec spec;
  spec.file = "OUT.QEF";
  spec.status = platform::OpenStatus::REPLACE;
  ASSERT_EQ(platform::open(20, spec), 0);
  ASSERT_EQ(platform::write(20, "(A)", "IEND"), 0);
  platform::fail_unit_write(20, 1, 28); // the close's flush fails
  int zero = 0, out = 20, ierr = 0;
  helvik::SRES73(zero, "DEFAULT", out, "FORMATTED", 0, ierr);
  helvik::CLOS73(0, ierr);
  EXPECT_EQ(ierr, -7349);
  EXPECT_EQ(RFTAB.output, 0);
}

} // namespace

} // namespace helvik_rftab_test
