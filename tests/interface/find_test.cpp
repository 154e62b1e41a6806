// find_test.cpp: QEFFND on a model database started through the toolkit: a record found by one
// or two key values, the first record without keys, a record cut to the buffer, and the
// database's statuses for a missing record and a missing record type.
#include "interface/find.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "helvik/records.h"
#include "helvik/rftab.h"
#include "helvik/superelement.h"
#include "interface/toolkit/toolkit.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/driver/reset_process.h"
#include "shell/messag.h"
#include "shell/safe.h"
#include "support/scratch.h"
#include "vks/mdfile.h"

namespace interface_find_test {

namespace {

using Record = std::vector<float>;

// Pipe sections 3, 7 and 9 (file values: section number, diameter, wall thickness ...) and two
// beam-load records of load case 4 on elements 12 and 15. Database words: 1 the length, 2 on.
const std::vector<Record> PIPES = {{5, 3, 1.2f, 0.02f, 0},
                                   {5, 7, 2.5f, 0.05f, 0},
                                   {5, 9, 0.8f, 0.01f, 0}};
const std::vector<Record> LOADS = {{7, 4, 0, 0, 0, 12, 1.5f}, {7, 4, 0, 0, 0, 15, 2.5f}};

class Find : public test_support::FolderTest {
protected:
  void SetUp() override
  {
    shell::reset_process();
    FolderTest::SetUp();
    ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
    int nstars = 5;
    int mstaru = 3;
    shell::MESSAG(6, nstars, mstaru);
    shell::SAFE.LENGT() = 99991; // the buffer area the program gives the file system
    int nfiles = 99;
    const std::array<int, 2> icdu{8, 9};
    const std::array<int, 8> mdlist{10, -11, -12, -13, -14, -15, -16, -17};
    int ierr = 0;
    interface::toolkit::QEFTOL(6, -1, nfiles, icdu, 8, mdlist, ierr);
    ASSERT_EQ(ierr, 0);
    // The model database: written, saved as superelement 1, reopened and selected.
    platform::FixedText<16> status("NEW");
    helvik::OPEN73(3, "", "M.QEB", "", status);
    ASSERT_EQ(status, "EMPTY");
    for (Record r : PIPES)
      put("GPIPE", r);
    for (Record r : LOADS)
      put("BELOAD1", r);
    helvik::PSEL73(1, ierr);
    ASSERT_GE(ierr, 0);
    helvik::CLOS73(0, ierr);
    ASSERT_EQ(ierr, 0);
    status = "OLD";
    helvik::OPEN73(3, "", "M.QEB", "", status);
    ASSERT_EQ(status, "RESULTS");
    int iref = 0;
    helvik::CSEL73(iref, ierr);
    ASSERT_EQ(ierr, 0);
  }
  void TearDown() override
  {
    shell::SAFE.IERR() = 0;
    vks::MACL02(0);
    shell::reset_process();
    FolderTest::TearDown();
  }
  void put(std::string_view NAME, Record& R)
  {
    int lbuf = static_cast<int>(R.size());
    int ierr = 0;
    helvik::PRES73(NAME, static_cast<int>(R.size()), R, lbuf, ierr);
    ASSERT_EQ(ierr, 0) << NAME;
  }
};

TEST_F(Find, RecordsByTheirKeyValues)
{
  struct Case {
    const char* name;
    const char* type;
    std::vector<int> pos, val;
    int IERR;
    Record expected; // when found
  };
  const Case cases[] = {
    {"pipe section 7", "GPIPE", {2}, {7}, 0, PIPES[1]},
    {"the last pipe", "GPIPE", {2}, {9}, 0, PIPES[2]},
    {"no keys: the first record", "GPIPE", {}, {}, 0, PIPES[0]},
    {"two keys, the second decides", "BELOAD1", {2, 6}, {4, 15}, 0, LOADS[1]},
    {"no pipe section 8", "GPIPE", {2}, {8}, 7303, {}},
    {"a key beyond the record never matches", "GPIPE", {9}, {0}, 7303, {}},
    {"no load case 5", "BELOAD1", {2, 6}, {5, 12}, 7303, {}},
    {"no record of the type", "GBOX", {2}, {7}, 7309, {}},
  };
  for (const Case& c : cases) {
    std::array<float, 16> buf{};
    int nw = -1;
    int ierr = -99;
    interface::QEFFND(c.type, nw, c.pos, c.val, static_cast<int>(c.pos.size()), buf, 16, ierr);
    if (c.IERR == 0) {
      EXPECT_EQ(ierr, 0) << c.name;
      ASSERT_EQ(nw, static_cast<int>(c.expected.size())) << c.name;
      EXPECT_EQ(Record(buf.begin(), buf.begin() + nw), c.expected) << c.name;
    } else {
      // 7309 or 7331, the database's word for a type it does not hold
      EXPECT_TRUE(ierr == c.IERR || (c.IERR == 7309 && ierr == 7331)) << c.name << ": " << ierr;
    }
  }
}

TEST_F(Find, KeyBeyondACutRecordDoesNotMatch)
{
  // A buffer of 2 words holds the length and the section number: found, cut.
  std::array<float, 2> small{};
  int nw = 0;
  int ierr = -99;
  const std::array<int, 1> pos{2};
  const std::array<int, 1> val{9};
  interface::QEFFND("GPIPE", nw, pos, val, 1, small, 2, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(small[1], 9.f);
  // The diameter (word 3) is not in the buffer: no record matches on it.
  const std::array<int, 1> dpos{3};
  const std::array<int, 1> dval{1};
  interface::QEFFND("GPIPE", nw, dpos, dval, 1, small, 2, ierr);
  EXPECT_GT(ierr, 0);
}

} // namespace

} // namespace interface_find_test
