// database_open_test.cpp: OPNVKS, the opening of the model databases: the file system's
// parameters whatever SAFE held, the toolkit's eight MD-files, the scratch data files 2 to 7
// ready for use, the lines of each print level, and a toolkit that cannot start.
#include "interface/database_open.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "interface/toolkit/unit_table.h"
#include "platform/recio.h"
#include "shell/driver/reset_process.h"
#include "shell/lispag.h"
#include "shell/messag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "support/scratch.h"
#include "vks/mdfile.h"
#include "vks/mdword.h"

namespace interface_database_open_test {

namespace {

using Lines = std::vector<std::string>;

// The toolkit's banner, written whatever the print level.
const Lines BANNER = {"       Qeftool    version 8.3-07   22-JAN-2013", " "};

// Words 0-59 of SAFE after the opening, in the dump's layout (4X,10I7): the flag, the listing
// unit, MAXSUB, NWORK, NCDA, eight MD-files, no save files, NIWORK; the print switches (the
// four layer switches off); words 29, 30 and 32; LENGT in word 56 and the file system's words.
std::string right(int V, std::size_t WIDTH)
{
  const std::string n = std::to_string(V);
  return std::string(WIDTH - std::min(WIDTH, n.size()), ' ') + n;
}

std::string words(const std::array<int, 10>& W)
{
  std::string s = "    ";
  for (int w : W)
    s += right(w, 7);
  return s;
}

class OpenDatabases : public test_support::FolderTest {
protected:
  void SetUp() override
  {
    shell::reset_process();
    FolderTest::SetUp();
    shell::LISPAG.MAXLIN = shell::PAGE_LENGTH;
    shell::SAFE.listing_unit() = shell::LISTING_UNIT;
    ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
    int nstars = 5;
    int mstaru = 3;
    shell::MESSAG(6, nstars, mstaru);
    input::EXECTL.IGFSAV = 1;
    input::EXECTL.ILFSAV = 2;
    input::EXECTL.ISFSAV = 3;
  }
  void TearDown() override
  {
    shell::SAFE.IERR() = 0;
    vks::MACL02(0);
    shell::reset_process();
    FolderTest::TearDown();
  }
  Lines listing()
  {
    Lines out;
    for (std::string l : test_support::close_and_read(6, dir_ / "KAVEL.LIS")) {
      while (l.size() > 1 && l.back() == ' ')
        l.pop_back();
      out.push_back(l);
    }
    return out;
  }
};

TEST_F(OpenDatabases, SetsTheParametersAndOpensTheDataFiles)
{
  shell::SAFE_Block& S = shell::SAFE;
  S.NWORK() = 7;
  S.LENGT() = 12345;
  S.word(29) = S.word(30) = S.word(32) = -5;
  int ierr = 99;
  interface::OPNVKS(ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(S.IERR(), 0);
  EXPECT_EQ(S.word(2), 40);
  EXPECT_EQ(S.word(3), 1201000);
  EXPECT_EQ(S.word(4), 99);
  EXPECT_EQ(S.word(5), 8);
  EXPECT_EQ(S.word(7), 500000);
  EXPECT_EQ(S.word(29), 11);
  EXPECT_EQ(S.word(30), 19);
  EXPECT_EQ(S.word(32), 6);
  EXPECT_EQ(S.word(56), 99991);
  // Eight MD-files on units 10 to 17: the eighth is the response database's.
  ASSERT_EQ(interface::toolkit::md_file_units.count, 8);
  EXPECT_EQ(interface::toolkit::md_file_units.unit[8], 17);
  // Each scratch data file takes words and gives them back.
  for (int file = 2; file <= 7; ++file) {
    std::array<int, 3> out{file, 10 * file, -file};
    std::array<int, 3> in{};
    int ipt = 1;
    vks::MAWT02(file, ipt, 3, out);
    ipt = 1;
    vks::MARD02(file, ipt, 3, in);
    EXPECT_EQ(in, out) << "MD-file " << file;
    EXPECT_EQ(S.IERR(), 0) << "MD-file " << file;
  }
  // Print level 0: only the toolkit's banner.
  EXPECT_EQ(listing(), BANNER);
}

TEST_F(OpenDatabases, LinesOfEachPrintLevel)
{
  const Lines entry = {"", " ENTERING SUBROUTINE OPNVKS"};
  const Lines inputs = {
    "    WITH INPUT PARAMETERS:", "    IGFSAV =   1", "    ILFSAV =   2", "    ISFSAV =   3"};
  const Lines leave = {"", " LEAVING SUBROUTINE OPNVKS"};
  const Lines output = {"    WITH OUTPUT PARAMETER:", "    IERR =     0"};
  struct Case {
    int level;
    std::vector<const Lines*> before; // blocks before the banner
    bool dump;
    std::vector<const Lines*> after; // blocks after the dump
  };
  const Case cases[] = {
    {1, {}, true, {}},
    {2, {&entry}, true, {}},
    {3, {&entry, &inputs}, true, {&leave}},
    {5, {&entry, &inputs}, true, {&leave, &output}},
  };
  for (const Case& c : cases) {
    SetUp();
    shell::SAFE.IPRSW() = c.level;
    int ierr = 99;
    interface::OPNVKS(ierr);
    ASSERT_EQ(ierr, 0) << c.level;
    Lines expected;
    for (const Lines* b : c.before)
      expected.insert(expected.end(), b->begin(), b->end());
    expected.insert(expected.end(), BANNER.begin(), BANNER.end());
    expected.insert(expected.end(), {"", "", " COMMON SAFE:"});
    shell::SAFE_Block& S = shell::SAFE;
    for (int first = 0; first < 60; first += 10) {
      std::array<int, 10> w{};
      for (int k = 0; k < 10; ++k)
        w[static_cast<std::size_t>(k)] = S.word(first + k);
      expected.push_back(words(w));
    }
    for (const Lines* b : c.after)
      expected.insert(expected.end(), b->begin(), b->end());
    const Lines lis = listing();
    EXPECT_EQ(lis, expected) << "print level " << c.level;
    // The first dump line as the file system leaves it, to the digit.
    const auto dump = std::find(lis.begin(), lis.end(), " COMMON SAFE:");
    ASSERT_NE(dump, lis.end());
    EXPECT_EQ(*(dump + 1),
              "          0      6     401201000     99      8      0 500000      0      0");
    // The lines are counted on the page: header-free, the count grew by what was written.
    EXPECT_EQ(shell::LISPAG.LINES, static_cast<int>(lis.size())) << c.level;
    TearDown();
  }
}

TEST_F(OpenDatabases, AToolkitThatCannotStartEndsTheOpening)
{
  // No folder for the file system's scratch files: the toolkit refuses, OPNVKS passes its
  // status on and opens nothing.
  tmpdir_.set((dir_ / "no-such-folder").string());
  int ierr = 0;
  interface::OPNVKS(ierr);
  EXPECT_LT(ierr, 0);
  const Lines lis = listing();
  ASSERT_GE(lis.size(), 4u);
  const Lines tail(lis.end() - 4, lis.end());
  const Lines expected = {"    ** ERROR RETURN FROM QEFTOL, ERROR FLAG = " + right(ierr, 6),
                          "",
                          " *** ERROR RETURN FROM OPNVKS",
                          "     ERROR FLAG = " + right(ierr, 5)};
  EXPECT_EQ(tail, expected);
}

} // namespace

} // namespace interface_database_open_test
