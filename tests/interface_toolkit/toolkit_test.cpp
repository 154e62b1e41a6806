// toolkit_test.cpp: the toolkit's start (banner, refusals, the file system it opens, a second
// start), its file extensions and the integer stack of the hierarchy walks, whose overflow and
// underflow end the run (in child processes).
#include "interface/toolkit/toolkit.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interface/toolkit/unit_table.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/driver/reset_process.h"
#include "shell/lispag.h"
#include "shell/messag.h"
#include "shell/prgcon.h"
#include "shell/runenv.h"
#include "shell/safe.h"
#include "support/scratch.h"
#include "vks/mdfile.h"

namespace interface_toolkit_toolkit_test {

namespace {

using Lines = std::vector<std::string>;

// The driver's start of the toolkit: 99 in-core arrays on units 8 and 9, eight MD-files, the
// first a scratch file on unit 10, the others opened later on units 11 to 17.
constexpr std::array<int, 2> ICDU{8, 9};
constexpr std::array<int, 8> MDLIST{10, -11, -12, -13, -14, -15, -16, -17};

// Lines of severity 0 come indented by the message module, errors behind its asterisks.
const Lines BANNER = {"       Qeftool    version 8.3-07   22-JAN-2013", " "};

class Toolkit : public test_support::FolderTest {
protected:
  void SetUp() override
  {
    shell::reset_process();
    FolderTest::SetUp();
    page_set_up();
    ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
    int nstars = 5;
    int mstaru = 3;
    shell::MESSAG(6, nstars, mstaru);
  }
  void TearDown() override
  {
    shell::SAFE.IERR() = 0;
    vks::MACL02(0);
    shell::reset_process();
    FolderTest::TearDown();
  }
  // The listing's page as the program's start leaves it: the toolkit counts its lines there.
  static void page_set_up()
  {
    shell::LISPAG.MAXLIN = shell::PAGE_LENGTH;
    shell::SAFE.listing_unit() = shell::LISTING_UNIT;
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
  int start(int NMD, int& NFILES)
  {
    std::vector<int> mdlist(MDLIST.begin(), MDLIST.end());
    mdlist.resize(static_cast<std::size_t>(std::max(NMD, 0)), 0);
    int ierr = 99;
    interface::toolkit::QEFTOL(6, -1, NFILES, ICDU, NMD, mdlist, ierr);
    return ierr;
  }
};

TEST_F(Toolkit, StartsTheFileSystemOnceWithTheDriversArguments)
{
  shell::SAFE.IPSWAL() = 2; // the start switches the layers' traces off
  int nfiles = 99;
  ASSERT_EQ(start(8, nfiles), 0);
  EXPECT_EQ(nfiles, 99);
  shell::SAFE_Block& S = shell::SAFE;
  EXPECT_EQ(S.IERR(), 0);
  EXPECT_EQ(S.IW(), 6);
  for (const int sw : {S.words[19], S.words[20], S.words[21], S.words[22]})
    EXPECT_EQ(sw, -1);
  EXPECT_EQ(S.words[4], 99); // NCDA
  EXPECT_EQ(S.words[5], 8);  // MD-files of the opening
  int in = 0;
  int out = 0;
  shell::IOUNIT(2, in, out);
  EXPECT_EQ(in, 5);
  EXPECT_EQ(out, 6);
  // The MD-file list keeps every unit, also those the caller opens later.
  ASSERT_EQ(interface::toolkit::md_file_units.count, 8);
  for (int i = 1; i <= 8; ++i)
    EXPECT_EQ(interface::toolkit::md_file_units.unit[static_cast<std::size_t>(i)], 9 + i) << i;
  // The table of 99 arrays: 1..9 and 51..99 free, 10 the toolkit's.
  EXPECT_EQ(interface::toolkit::QEFUNT.status[9], interface::toolkit::UNIT_FREE);
  EXPECT_EQ(interface::toolkit::QEFUNT.owner[10], "QEFTOL");
  EXPECT_EQ(interface::toolkit::QEFUNT.status[51], interface::toolkit::UNIT_FREE);

  // A second start does nothing: no banner, the table as the first start and the caller left it.
  int inum = 0;
  int ierr = 0;
  interface::toolkit::QEFUAL("PTAB73", "KEPT", inum, ierr);
  ASSERT_EQ(inum, 1);
  int ten = 10;
  EXPECT_EQ(start(8, ten), 0);
  EXPECT_EQ(ten, 10);
  EXPECT_EQ(interface::toolkit::QEFUNT.status[1], interface::toolkit::UNIT_RESERVED);
  EXPECT_EQ(listing(), BANNER);
}

TEST_F(Toolkit, TenArraysBecomeThirtyInTheCallersVariable)
{
  int nfiles = 10;
  ASSERT_EQ(start(8, nfiles), 0);
  EXPECT_EQ(nfiles, 30);
  EXPECT_EQ(shell::SAFE.words[4], 30);
  EXPECT_EQ(interface::toolkit::QEFUNT.status[30], interface::toolkit::UNIT_FREE);
  EXPECT_EQ(interface::toolkit::QEFUNT.status[31], interface::toolkit::UNIT_NOT_AVAILABLE);
  for (const std::size_t i : {7u, 8u, 9u, 10u}) // fewer than 50: the toolkit keeps 7 .. 10
    EXPECT_EQ(interface::toolkit::QEFUNT.owner[i], "QEFTOL") << i;
}

TEST_F(Toolkit, RefusalsAreListedWithTheirStatus)
{
  struct Case {
    const char* name;
    int NMD;
    int IERR;
    Lines lines; // after the banner
  };
  const Case cases[] = {
    {"more than 99 MD-files",
     100,
     -1,
     {"       *****    QEFTOOL ACCESS IS REFUSED      *****",
      "       *****   TOO MANY MD-FILES SPECIFIED     *****",
      "       *****      NMD=     100, MAX=    99     *****",
      "    ** ERROR RETURN FROM QEFTOL, ERROR FLAG =     -1"}},
    // The file system takes at most 25 MD-files: its status comes back.
    {"file system not started",
     30,
     -3,
     {"       *****    QEFTOOL ACCESS IS REFUSED      *****",
      "       *****    CANNOT INITIATE I/O SYSTEM     *****",
      "       *****        (  HELVIK/VKS  )           *****",
      "    ** ERROR RETURN FROM QEFTOL, ERROR FLAG =     -3"}},
  };
  for (const Case& c : cases) {
    shell::reset_process();
    page_set_up();
    ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
    int nstars = 5;
    int mstaru = 3;
    shell::MESSAG(6, nstars, mstaru);
    int nfiles = 99;
    EXPECT_EQ(start(c.NMD, nfiles), c.IERR) << c.name;
    Lines expected = BANNER;
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    const Lines lis = listing();
    // The file system may list its own reason between the banner and the refusal.
    ASSERT_GE(lis.size(), expected.size()) << c.name;
    EXPECT_EQ(Lines(lis.begin(), lis.begin() + 2), BANNER) << c.name;
    EXPECT_EQ(Lines(lis.end() - 4, lis.end()), c.lines) << c.name;
    // A later start keeps the first one's outcome.
    int again = 0;
    interface::toolkit::QEFTOL(6, -1, nfiles, ICDU, 8, MDLIST, again);
    EXPECT_EQ(again, c.IERR) << c.name;
    // Too many MD-files is refused before anything: the table is never built.
    EXPECT_EQ(interface::toolkit::QEFUNT.owner[10] == "QEFTOL", c.NMD <= 99) << c.name;
    shell::SAFE.IERR() = 0;
  }
}

TEST_F(Toolkit, ExtensionsByKindAndSetting)
{
  platform::FixedText<20> ext("X");
  struct Case {
    const char* FTYPE;
    const char* EXT;
  };
  for (const Case& c : {Case{"FEM", ".FEM"},
                        Case{"QEF-FILE", ".QEF"},
                        Case{"QEU", ".QEU"},
                        Case{"QEBXYZ", ".QEB"}}) {
    interface::toolkit::QEFEXT(c.FTYPE, ext);
    EXPECT_EQ(ext, c.EXT) << c.FTYPE;
  }
  ext = ".INP";
  interface::toolkit::QEFEXT("SET-QEF", ext);
  EXPECT_EQ(ext, ".INP"); // the caller's text stays
  platform::FixedText<20> got;
  interface::toolkit::QEFEXT("QEF", got);
  EXPECT_EQ(got, ".INP");
  interface::toolkit::QEFEXT("FEM", got); // the other kinds keep theirs
  EXPECT_EQ(got, ".FEM");
  // An unknown kind: a message and a blank extension; a text shorter than its field is filled.
  std::array<char, 6> shorter{};
  interface::toolkit::QEFEXT("XYZ", platform::Chars(shorter));
  EXPECT_EQ(std::string(shorter.data(), 6), "      ");
  interface::toolkit::QEFEXT("SET-ABC", got);
  EXPECT_EQ(got, "");
  interface::toolkit::QEFEXT("FEM", got);
  EXPECT_EQ(got, ".FEM");
  const Lines lis = listing();
  ASSERT_EQ(lis.size(), 2u);
  EXPECT_NE(lis[0].find("QEFEXT called with unknown file type: XYZ"), std::string::npos) << lis[0];
  EXPECT_NE(lis[1].find("QEFEXT called with unknown file type: SET-ABC"), std::string::npos)
    << lis[1];
}

TEST_F(Toolkit, StackIsLastInFirstOutUpToTwoHundred)
{
  interface::toolkit::IPINIT();
  EXPECT_TRUE(interface::toolkit::IPEMPT());
  for (int i = 1; i <= 200; ++i)
    interface::toolkit::IPUSH(i);
  EXPECT_FALSE(interface::toolkit::IPEMPT());
  int v = 0;
  for (int i = 200; i >= 1; --i) {
    interface::toolkit::IPOP(v);
    EXPECT_EQ(v, i);
  }
  EXPECT_TRUE(interface::toolkit::IPEMPT());
  interface::toolkit::IPUSH(7);
  interface::toolkit::IPINIT(); // empties whatever it held
  EXPECT_TRUE(interface::toolkit::IPEMPT());
}

using ToolkitDeathTest = Toolkit;

TEST_F(ToolkitDeathTest, StackOverflowAndUnderflowEndTheRunWithStatusOne)
{
  struct Case {
    const char* name;
    void (*misuse)();
    std::string error;
    std::string system;
  };
  const Case cases[] = {
    {"201st push",
     [] {
       for (int i = 1; i <= 201; ++i)
         interface::toolkit::IPUSH(i);
     },
     "    ** ERROR RETURN FROM IPUSH, ERROR FLAG=    -2",
     "  ***** SYSTEM ERROR IN ROUTINE: IPUSH *****"},
    {"pop of an empty stack",
     [] {
       int v = 0;
       interface::toolkit::IPOP(v);
     },
     "    ** ERROR RETURN FROM IPOP, ERROR FLAG=    -1",
     "  ***** SYSTEM ERROR IN ROUTINE: IPOP *****"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
    int nstars = 5;
    int mstaru = 3;
    shell::MESSAG(6, nstars, mstaru);
    interface::toolkit::IPINIT();
    EXPECT_EXIT(c.misuse(), ::testing::ExitedWithCode(1), "") << c.name;
    const Lines lis = listing();
    ASSERT_GE(lis.size(), 2u) << c.name;
    EXPECT_EQ(lis[0], c.error) << c.name;
    EXPECT_EQ(lis[1], c.system) << c.name;
  }
}

} // namespace

} // namespace interface_toolkit_toolkit_test
