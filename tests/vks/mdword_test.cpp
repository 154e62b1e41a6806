// mdword_test.cpp: the MD-file transfer family: pointers of either precision, the end of data
// and the length limit, files protected, closed or opened for unbuffered transfers, the fill
// routines' chunks, the queries, and every refusal with its lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/alloc.h"
#include "vks/cio.h"
#include "vks/control.h"
#include "vks/mdfile.h"
#include "vks/mdword.h"
#include "vks/poolctl.h"
#include "vks/transfer.h"
#include "vks/workarea.h"
#include "vks_support.h"

namespace vks_mdword_test {

namespace {

using Lines = std::vector<std::string>;
constexpr int NWR = 1024;

std::vector<int> counting(int N, int FIRST)
{
  std::vector<int> v(static_cast<std::size_t>(N));
  std::iota(v.begin(), v.end(), FIRST);
  return v;
}

bool has(const Lines& L, const std::string& LINE)
{
  return std::find(L.begin(), L.end(), LINE) != L.end();
}

class MDWord : public vks_test::FileSystemTest {
protected:
  void open(int NIPRL = 1)
  {
    vks::parameters.NIPRL = NIPRL;
    shell::SAFE.IPSWMD() = -1;
    shell::SAFE.IPSWAL() = -1;
    shell::SAFE.IPSWCD() = -1;
    ASSERT_EQ(vks_test::open_program_file_system(), 0);
    ASSERT_EQ(vks_test::open_md(2, "", "SCRATCH"), "EMPTY");
  }
  static int& mrc(int F) { return shell::SAFE.IPACK(19 * F); }
  static int& limit(int F) { return shell::SAFE.IPACK(19 * F - 4); }
};

TEST_F(MDWord, PointersAdvanceByTheCountInEitherPrecision)
{
  open(2);
  EXPECT_EQ(vks::MDPR02(2), 2);
  EXPECT_EQ(vks::MDIP02(2), 1);
  std::vector<int> w = counting(16, 1);
  int ipt = 1;
  vks::MARS02(2, ipt, 0, w); // nothing asked: nothing moves
  EXPECT_EQ(ipt, 1);
  ipt = NWR / 2 + 1; // value NWR / 2 + 1 is word NWR + 1
  vks::MAWT02(2, ipt, 8, w);
  EXPECT_EQ(ipt, NWR / 2 + 9);
  EXPECT_EQ(mrc(2), NWR + 16);
  std::vector<int> a(8);
  ipt = NWR / 2 + 3; // values 3 .. 6 of the area: words 5 .. 12 of it
  vks::MARD02(2, ipt, 4, a);
  EXPECT_EQ(ipt, NWR / 2 + 7);
  EXPECT_EQ(std::vector<int>(a.begin(), a.begin() + 8), counting(8, 5));
  ipt = NWR + 5; // single words count unscaled
  vks::MARS02(2, ipt, 2, a);
  EXPECT_EQ(ipt, NWR + 7);
  EXPECT_EQ(std::vector<int>(a.begin(), a.begin() + 2), (std::vector<int>{5, 6}));
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(MDWord, AReadEndsAtTheEndOfData)
{
  open();
  vks_test::write_md(2, NWR + 1, counting(10, 1));
  EXPECT_EQ(vks_test::read_md(2, NWR + 1, 10), counting(10, 1)); // its last word is MRC
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  shell::SAFE.IPSWMD() = 0;
  vks_test::read_md(2, NWR + 2, 10);
  EXPECT_EQ(shell::SAFE.IERR(), -3);
  const Lines l = listing();
  const Lines want = {"",
                      "",
                      "",
                      " *** ERROR RETURN FROM MARD02 ***",
                      "",
                      "     Attempt to read outside written data.",
                      "",
                      "     ERROR FLAG = -3",
                      "",
                      "     ENTERING MARD02 : IFILE=   2 IPT=           1026 NW=      10"};
  const auto at = std::find(l.begin(), l.end(), want[3]);
  ASSERT_GE(at - l.begin(), 3);
  ASSERT_GE(l.end() - at, static_cast<long>(want.size()) - 3);
  EXPECT_EQ(Lines(at - 3, at - 3 + static_cast<long>(want.size())), want);
}

struct RefusalCase {
  const char* name;
  const char* routine; // MARD02, MAWT02, MAWS02, MAWI02, MARS02
  int IFILE;
  int IPT;
  int NW;
  int setup; // 0 none, 1 file opened READ, 2 length limit 2000, 3 file closed
  int IERR;
  const char* cause;
};
void PrintTo(const RefusalCase& c, std::ostream* os)
{
  *os << c.name;
}

const RefusalCase REFUSALS[] = {
  {"ReadPointerZero", "MARD02", 2, 0, 1, 0, -2, "     Error in input argument."},
  {"ReadFileNumber", "MARD02", 8, 1, 1, 0, -2, "     Error in input argument."},
  {"ReadNegativeCount", "MARS02", 2, 1, -1, 0, -2, "     Error in input argument."},
  {"WriteBeyondTheLimit", "MAWT02", 2, 1999, 5, 2, -4, "     Attempt to write outside file limit."},
  {"WriteProtected",
   "MAWT02",
   3,
   1,
   1,
   1,
   -219,
   "     File is protected against writing. IFILE=   3"},
  {"IntegersProtected", "MAWI02", 3, 1, 1, 1, -4, "     Attempt to write outside file limit."},
  {"WordsProtected",
   "MAWS02",
   3,
   1,
   1,
   1,
   -219,
   "     File is protected against writing. IFILE=   3"},
  {"WriteNotOpen", "MAWT02", 2, 1, 1, 3, -218, "     File is not open. IFILE   2"},
  {"WordsNotOpen", "MAWS02", 2, 1, 1, 3, -218, "     File is not open. IFILE   2"},
};

class MDWordRefusals
  : public MDWord
  , public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MDWordRefusals, SetTheirCodeAndPrintTheCause)
{
  const RefusalCase& c = GetParam();
  open();
  if (c.setup == 1) {
    ASSERT_EQ(vks_test::open_md(3, "P.DAT", "NEW"), "EMPTY");
    vks::MACL02(3);
    ASSERT_EQ(vks_test::open_md(3, "P.DAT", "READ"), "READ");
  } else if (c.setup == 2) {
    limit(2) = 2000;
  } else if (c.setup == 3) {
    vks::MACL02(2);
  }
  shell::SAFE.IPSWMD() = 0;
  std::vector<int> a(16, 1);
  int ipt = c.IPT;
  const std::string r = c.routine;
  if (r == "MARD02")
    vks::MARD02(c.IFILE, ipt, c.NW, a);
  else if (r == "MARS02")
    vks::MARS02(c.IFILE, ipt, c.NW, a);
  else if (r == "MAWT02")
    vks::MAWT02(c.IFILE, ipt, c.NW, a);
  else if (r == "MAWS02")
    vks::MAWS02(c.IFILE, ipt, c.NW, a);
  else
    vks::MAWI02(c.IFILE, ipt, c.NW, a);
  EXPECT_EQ(shell::SAFE.IERR(), c.IERR);
  EXPECT_EQ(ipt, c.IPT);
  const Lines l = listing();
  EXPECT_TRUE(has(l, c.cause)) << c.cause;
  EXPECT_TRUE(has(l, " *** ERROR RETURN FROM " + r + " ***"));
  shell::SAFE.IERR() = 0;
}

INSTANTIATE_TEST_SUITE_P(Causes,
                         MDWordRefusals,
                         ::testing::ValuesIn(REFUSALS),
                         test_support::CaseName());

TEST_F(MDWord, UnbufferedTransfersGoInWholeSectors)
{
  open();
  ASSERT_EQ(vks_test::open_md(3, "U.DAT", "NEW", 13, -256), "NEW");
  std::vector<int> a = counting(300, 1);
  int ipt = 1;
  vks::MAWT02(3, ipt, 300, a);
  EXPECT_EQ(ipt, 513); // the start of the sector after the data
  EXPECT_EQ(mrc(3), 300);
  std::vector<int> b(300);
  ipt = 1;
  vks::MARD02(3, ipt, 300, b);
  EXPECT_EQ(b, a);
  EXPECT_EQ(ipt, 513);
  ipt = 2;
  vks::MARD02(3, ipt, 1, b);
  EXPECT_EQ(shell::SAFE.IERR(), -5);
  shell::SAFE.IERR() = 0;
  EXPECT_EQ(vks::NWSI02(3), -256);
}

TEST_F(MDWord, BlockSizeInValues)
{
  open();
  EXPECT_EQ(vks::NWSI02(2), 1); // opened with the default block size
  vks::MACL02(2);
  EXPECT_EQ(vks::NWSI02(2), 0);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  shell::SAFE.IPSWMD() = 0;
  EXPECT_EQ(vks::NWSI02(9), 0);
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  shell::SAFE.IERR() = 0;
  EXPECT_EQ(vks::MDPR02(9), 0);
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  const Lines l = listing();
  EXPECT_TRUE(has(l, " *** ERROR RETURN FROM NWSI02 ***"));
  EXPECT_TRUE(has(l, "      IFILE=    9"));
  EXPECT_TRUE(has(l, " *** ERROR RETURN FROM MDPR02 ***"));
  shell::SAFE.IERR() = 0;
}

TEST_F(MDWord, FillsGoInChunksOfWholeBlocksWithinAThousandWords)
{
  open();
  shell::SAFE.IPSWMD() = 2;
  int ip = NWR + 1;
  vks::MDAC02(2, ip, 2500, 1.5f);
  EXPECT_EQ(ip, NWR + 2501);
  shell::SAFE.IPSWMD() = -1;
  Lines entries;
  for (const std::string& line : listing())
    if (line.find("ENTERING MAWT02") != std::string::npos)
      entries.push_back(line.substr(line.find("NW=")));
  EXPECT_EQ(entries, (Lines{"NW=        1024", "NW=        1024", "NW=         452"}));
  const std::vector<int> w = vks_test::read_md(2, NWR + 1, 2500);
  EXPECT_EQ(w, std::vector<int>(2500, std::bit_cast<int>(1.5f)));
  ip = NWR + 3000;
  vks::MDCI02(2, ip, 3, -4);
  EXPECT_EQ(vks_test::read_md(2, NWR + 3000, 3), std::vector<int>(3, -4));
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  // A file that is not open refuses the fill.
  ip = 1;
  vks::MDAC02(4, ip, 10, 0.f);
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  shell::SAFE.IERR() = 0;
}

TEST_F(MDWord, AFullDiskIsReportedAsAFileThatCannotGrow)
{
  vks::parameters.DIRTRA = 2 * NWR;
  open();
  vks::CioFaults faults;
  faults.fail_write = 1;
  faults.write_errno = 28;
  vks::set_cio_faults(faults);
  shell::SAFE.IPSWMD() = 0;
  vks_test::write_md(2, NWR + 1, counting(4 * NWR, 1)); // straight to the file
  EXPECT_EQ(shell::SAFE.IERR(), -7);
  vks::set_cio_faults({});
  const Lines l = listing();
  bool reported = false;
  for (const std::string& line : l)
    reported = reported || line.rfind("     Unable to increase file size. IST=", 0) == 0;
  EXPECT_TRUE(reported);
  shell::SAFE.IERR() = 0;
}

TEST_F(MDWord, LargeWritesAreNotedWhenTraced)
{
  open();
  shell::SAFE.IPSWMD() = 1;
  vks_test::write_md(2, NWR + 1, counting(10000, 1));
  EXPECT_TRUE(
    has(listing(), "     Large MD transfer:  IFILE=   2  IPT=        1025  NW=       10000"));
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

// The fills that borrow the real work area: every fill of a file opened for unbuffered transfers,
// and a buffered fill of more than 10 * NWORK values. The work area is saved in an area of
// MD-file 1 and comes back as it was.
class BorrowedFill : public MDWord {
protected:
  // The work area marked with its word numbers, to be found again after the fill.
  static void mark_work_area()
  {
    ASSERT_TRUE(vks::ensure_real_work());
    std::iota(vks::work_areas.RW.begin(), vks::work_areas.RW.end(), 1);
  }
  static bool work_area_intact()
  {
    for (std::size_t k = 0; k < vks::work_areas.RW.size(); ++k)
      if (vks::work_areas.RW[k] != static_cast<int>(k) + 1)
        return false;
    return true;
  }
  // The counts of the traced writes ("ENTERING MAWT02" or "MAWI02" lines) of file IFILE.
  static Lines traced_counts(const Lines& L, int IFILE)
  {
    Lines counts;
    const std::string file =
      "IFILE=" + std::string(4 - std::to_string(IFILE).size(), ' ') + std::to_string(IFILE);
    for (const std::string& line : L)
      if ((line.find("ENTERING MAWT02") != std::string::npos ||
           line.find("ENTERING MAWI02") != std::string::npos) &&
          line.find(file) != std::string::npos)
        counts.push_back(line.substr(line.find("NW=") + 3));
    return counts;
  }
  // The next value pointer MD-file 1 hands out: the save area must have gone back.
  static int next_area_of_file_1()
  {
    int f = 1;
    const int at = vks::IAMD03(f, 10);
    vks::REMD03(1, at, 10);
    return at;
  }
};

TEST_F(BorrowedFill, AnUnbufferedFillKeepsToItsArea)
{
  open();
  // Sectors of 1000 words: the fill of 3000 values from word 1 is three whole sectors. Filled
  // in chunks of 1024 values each chunk would be padded to a sector boundary, leaving zeros at
  // 1025 .. 2000 and 3025 .. 4000 and writing on past word 3000.
  ASSERT_EQ(vks_test::open_md(3, "U.DAT", "NEW", 13, -1000), "NEW");
  mark_work_area();
  const int free1 = next_area_of_file_1();
  int ip = 1;
  vks::MDAC02(3, ip, 3000, 2.5f);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(ip, 3001);
  EXPECT_EQ(mrc(3), 3000);
  vks::MACL02(3);
  EXPECT_EQ(vks_test::file_words(file("U.DAT")),
            std::vector<std::int32_t>(3000, std::bit_cast<int>(2.5f)));
  EXPECT_TRUE(work_area_intact());
  EXPECT_EQ(next_area_of_file_1(), free1);

  // The integer fill ends inside a sector: the sector is written whole, its tail with the fill
  // too, and the pointer moves on to the next sector.
  ASSERT_EQ(vks_test::open_md(3, "V.DAT", "NEW", 13, -1000), "NEW");
  std::vector<int> first = counting(1000, 1);
  ip = 1;
  vks::MAWT02(3, ip, 1000, first);
  ip = 1001;
  vks::MDCI02(3, ip, 2500, -7);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(ip, 4001);
  vks::MACL02(3);
  std::vector<std::int32_t> want(first.begin(), first.end());
  want.resize(4000, -7);
  EXPECT_EQ(vks_test::file_words(file("V.DAT")), want);
  EXPECT_TRUE(work_area_intact());
  EXPECT_EQ(next_area_of_file_1(), free1);
}

TEST_F(BorrowedFill, ABufferedFillCrossingBlocksAtBothEnds)
{
  open();
  // A file of the default block size counts blocks of 1 value: pieces of the whole work area,
  // 3000 values; more than 30 000 values borrow it.
  shell::SAFE.NWORK() = 3000;
  mark_work_area();
  // The integer fill takes its save area from the target file's own account: the target area
  // is allocated first, as a caller's would be.
  constexpr int count = 30000 + 517; // 10 whole pieces and a part
  int f = 2;
  const int area = vks::IAMI03(f, count + 200);
  ASSERT_EQ(area, NWR + 1);
  vks_test::write_md(2, area, std::vector<int>(count + 200, 9));
  const int from = area + 99; // inside the first block; the end lies inside a block too
  int ip = from;
  shell::SAFE.IPSWMD() = 2;
  vks::MDCI02(2, ip, count, 5);
  shell::SAFE.IPSWMD() = -1;
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(ip, from + count);
  // The save area, 10 pieces of 3000 values and the rest of 517.
  Lines want_counts(11, "        3000");
  want_counts.push_back("         517");
  EXPECT_EQ(traced_counts(listing(), 2), want_counts);
  const std::vector<int> w = vks_test::read_md(2, area, count + 200);
  std::vector<int> want(static_cast<std::size_t>(count + 200), 9);
  std::fill_n(want.begin() + 99, count, 5);
  EXPECT_EQ(w, want);
  EXPECT_TRUE(work_area_intact());
}

TEST_F(BorrowedFill, TheLargeBufferedFillOfATimeHistory)
{
  // The program's work area of 1 201 000 words: a fill of more than 12 010 000 values borrows
  // it and writes 10 pieces of 1 201 000 values and one of the rest.
  open();
  ASSERT_EQ(shell::SAFE.NWORK(), 1201000);
  mark_work_area();
  constexpr int NW = 12010001;
  vks_test::write_md(2, NWR + NW + 1, std::vector<int>(3, 8)); // the words after the area
  int ip = NWR + 1;
  shell::SAFE.IPSWMD() = 2;
  vks::MDAC02(2, ip, NW, -1.25f);
  shell::SAFE.IPSWMD() = -1;
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(ip, NWR + 1 + NW);
  const Lines l = listing();
  EXPECT_EQ(traced_counts(l, 1), Lines{"     1201000"}); // the work area saved on MD-file 1
  Lines want_counts(10, "     1201000");
  want_counts.push_back("           1");
  EXPECT_EQ(traced_counts(l, 2), want_counts);
  const int e = std::bit_cast<int>(-1.25f);
  for (const int at : {NWR + 1, NWR + 1201000, NWR + 1201001, NWR + NW - 1, NWR + NW})
    EXPECT_EQ(vks_test::read_md(2, at, 1), std::vector<int>{e}) << "value " << at;
  EXPECT_EQ(vks_test::read_md(2, NWR + NW + 1, 3), std::vector<int>(3, 8));
  EXPECT_TRUE(work_area_intact());
}

TEST_F(BorrowedFill, AFailingWriteStillGivesTheWorkAreaBack)
{
  open();
  ASSERT_EQ(vks_test::open_md(3, "U.DAT", "NEW", 13, -1000), "NEW");
  mark_work_area();
  const int free1 = next_area_of_file_1();
  // Write 1 saves the work area on MD-file 1, write 2 is the fill's one piece.
  vks::set_cio_faults({.fail_write = 2});
  shell::SAFE.IPSWMD() = 0;
  int ip = 1;
  vks::MDAC02(3, ip, 3000, 2.5f);
  vks::set_cio_faults({});
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  EXPECT_EQ(ip, 1);
  EXPECT_TRUE(has(listing(), " *** ERROR RETURN FROM MDAC02 ***"));
  shell::SAFE.IERR() = 0;
  EXPECT_TRUE(work_area_intact());
  EXPECT_EQ(next_area_of_file_1(), free1);
}

// A save that fails leaves nothing to read back: the save area still holds what the file held
// before (here a mark of its own), and reading it would overwrite the owner's work area with it.
// The fill reports the failure, the work area stays as it was and the save area goes back.
struct FailedSaveCase {
  const char* name;
  bool integers;  // MDCI02 (save area on the target file), else MDAC02 (on MD-file 1)
  int target_nws; // the target's NWS: negative for unbuffered transfers (0: MD-file 2 itself)
  int nwork;      // the work area lent, 0 for the program's own
  int count;      // values filled
};
void PrintTo(const FailedSaveCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}
class BorrowedFillFailedSave
  : public BorrowedFill
  , public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(BorrowedFillFailedSave, LeavesTheWorkAreaAlone)
{
  const FailedSaveCase c = GetParam();
  open();
  // Saves go straight to the file, so that the first write the system makes is the save.
  vks::parameters.DIRTRA = 2 * NWR;
  int target = 2;
  if (c.target_nws != 0) {
    target = 3;
    ASSERT_EQ(vks_test::open_md(3, "U.DAT", "NEW", 13, c.target_nws), "NEW");
  }
  if (c.nwork > 0)
    shell::SAFE.NWORK() = c.nwork;
  const int words = shell::SAFE.NWORK();
  // Where the save area will lie, and what the file holds there.
  int save_file = c.integers ? -target : -1;
  const int at = c.integers ? vks::IAMI03(save_file, words) : vks::IAMD03(save_file, words);
  ASSERT_EQ(shell::SAFE.IERR(), 0);
  if (c.integers)
    vks::REMI03(save_file, at, words);
  else
    vks::REMD03(save_file, at, words);
  vks_test::write_md(save_file, at, std::vector<int>(static_cast<std::size_t>(words), -99));
  ASSERT_EQ(shell::SAFE.IERR(), 0);
  mark_work_area();

  vks::set_cio_faults({.fail_write = 1}); // the save
  shell::SAFE.IPSWMD() = 0;
  int ip = 1;
  if (c.integers)
    vks::MDCI02(target, ip, c.count, 7);
  else
    vks::MDAC02(target, ip, c.count, 2.5f);
  vks::set_cio_faults({});
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  EXPECT_EQ(ip, 1);
  EXPECT_TRUE(
    has(listing(),
        c.integers ? " *** ERROR RETURN FROM MDCI02 ***" : " *** ERROR RETURN FROM MDAC02 ***"));
  shell::SAFE.IERR() = 0;
  EXPECT_TRUE(work_area_intact());
  // The save area went back to its file.
  int f = save_file;
  const int again = c.integers ? vks::IAMI03(f, words) : vks::IAMD03(f, words);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(f, save_file);
  EXPECT_EQ(again, at);
}

constexpr FailedSaveCase FAILED_SAVE_CASES[] = {
  {"UnbufferedValues", false, -1000, 0, 3000},
  {"BufferedBeyondTenWorkAreasValues", false, 0, 3000, 30001},
  {"BufferedBeyondTenWorkAreasIntegers", true, 0, 3000, 30001},
};
INSTANTIATE_TEST_SUITE_P(Fills,
                         BorrowedFillFailedSave,
                         ::testing::ValuesIn(FAILED_SAVE_CASES),
                         test_support::CaseName());

TEST_F(BorrowedFill, WithoutRoomForTheSaveAreaTheFillGoesInChunks)
{
  open();
  shell::SAFE.NWORK() = 3000;
  // Neither MD-file 1 nor 2 (the one it may spill over to) can hold 3000 values more: the fill
  // goes through the 1024-word scratch, in chunks of whole sectors.
  for (int f : {1, 2}) {
    vks::IAMD03(f, 2147480000);
    ASSERT_EQ(shell::SAFE.IERR(), 0);
  }
  ASSERT_EQ(vks_test::open_md(3, "U.DAT", "NEW", 13, -256), "NEW");
  mark_work_area();
  int ip = 1;
  vks::MDAC02(3, ip, 3000, 0.5f);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(ip, 3073); // 12 sectors of 256 words
  vks::MACL02(3);
  EXPECT_EQ(vks_test::file_words(file("U.DAT")),
            std::vector<std::int32_t>(3072, std::bit_cast<int>(0.5f)));
  EXPECT_TRUE(work_area_intact());

  // Sectors larger than the chunk scratch cannot be filled in chunks of whole sectors: refused.
  ASSERT_EQ(vks_test::open_md(4, "W.DAT", "NEW", 14, -2048), "NEW");
  shell::SAFE.IPSWMD() = 0;
  ip = 1;
  vks::MDAC02(4, ip, 100, 0.5f);
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  EXPECT_EQ(ip, 1);
  EXPECT_TRUE(has(listing(), " *** ERROR RETURN FROM MDAC02 ***"));
  shell::SAFE.IERR() = 0;
  EXPECT_EQ(vks_test::file_words(file("W.DAT")), std::vector<std::int32_t>{});
}

// Reserved packets: with LMASY set, a transfer of an unbuffered file whose earlier transfer is
// still outstanding goes through a reserved packet from the top of the buffer area, chained to
// the file's packet until ICHK02 checks and releases it.
class ReservedPackets : public MDWord {
protected:
  static constexpr int F = 3;
  static constexpr int INDX = 19 * F;
  void SetUp() override
  {
    MDWord::SetUp();
    open();
    ASSERT_EQ(vks_test::open_md(F, "U.DAT", "NEW", 13, -256), "NEW");
    vks::parameters.LMASY = true;
  }
  static int& nwtr(int P) { return shell::SAFE.IPACK(P - 8); }
  static int& head(int P) { return shell::SAFE.IPACK(P - 1); }
  static int& tail(int P) { return shell::SAFE.IPACK(P - 2); }
  static int& count(int P) { return shell::SAFE.IPACK(P - 18 + 5); }
  static int slot(int K) { return shell::SAFE.LENGT() - 19 * K; } // K = 0: the top one
  static void write(int IPT, int NW)
  {
    std::vector<int> a = counting(NW, IPT);
    vks::MAWT02(F, IPT, NW, a);
  }
};

TEST_F(ReservedPackets, TransfersGoOnReservedPacketsUntilTheCheckReleasesThem)
{
  vks::IRES00(INDX - 18); // the unit counts its transfers
  write(1, 300);          // two sectors written
  EXPECT_EQ(count(INDX), 512);
  nwtr(INDX) = 512; // as a transfer left to be checked would have it
  write(513, 256);
  write(769, 100);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(nwtr(INDX), 512); // the earlier transfer is still outstanding
  EXPECT_EQ(nwtr(slot(0)), 256);
  EXPECT_EQ(nwtr(slot(1)), 256); // a write moves whole sectors
  EXPECT_EQ(count(slot(0)), 256);
  EXPECT_EQ(count(slot(1)), 256);
  // The chain: the file's packet, the newest slot at its head, the oldest at its tail.
  EXPECT_EQ(head(INDX), slot(1));
  EXPECT_EQ(tail(INDX), slot(0));
  EXPECT_EQ(mrc(F), 868); // the file's end of data rises at once: the data are there
  std::vector<int> b(868);
  int ipt = 1;
  vks::MARD02(F, ipt, 868, b); // a read goes on a third one
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(nwtr(slot(2)), 868);
  std::vector<int> want = counting(300, 1);
  want.resize(512, 0);
  const std::vector<int> second = counting(256, 513);
  const std::vector<int> third = counting(100, 769);
  want.insert(want.end(), second.begin(), second.end());
  want.insert(want.end(), third.begin(), third.end());
  EXPECT_EQ(b, want);

  vks::ICHK02(F);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(nwtr(INDX), 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(nwtr(slot(k)), 0) << k;
    EXPECT_EQ(head(slot(k)), 0) << k;
    EXPECT_EQ(tail(slot(k)), 0) << k;
    EXPECT_EQ(shell::SAFE.IPACK(slot(k)), 0) << k; // its end of data
  }
  EXPECT_EQ(head(INDX), INDX);
  EXPECT_EQ(tail(INDX), INDX);
  EXPECT_EQ(mrc(F), 868);
  // Nothing outstanding now: the next transfer takes the file's own packet.
  write(1025, 10);
  EXPECT_EQ(nwtr(slot(0)), 0);
  EXPECT_EQ(nwtr(INDX), 0);
}

TEST_F(ReservedPackets, WhenEverySlotIsBusyTheEarlierTransferIsFinishedFirst)
{
  nwtr(INDX) = 1;
  for (int k = 0; k < 10; ++k)
    write(1 + 256 * k, 256);
  EXPECT_EQ(nwtr(slot(9)), 256); // the ten slots of the area's last 200 words
  shell::SAFE.IPSWMD() = 0;
  write(1 + 256 * 10, 256);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(nwtr(slot(10)), 0); // below the slots' room: never taken
  EXPECT_EQ(nwtr(INDX), 0);
  EXPECT_EQ(mrc(F), 256 * 11);
  EXPECT_TRUE(has(listing(), " *** WARNING FROM MAWT02 ***"));
}

TEST_F(ReservedPackets, TheCheckReportsAnEarlierTransferThatFailed)
{
  write(1, 300); // the file's first transfer ends the opening's mark (-1): nothing outstanding
  EXPECT_EQ(nwtr(INDX), 0);
  vks::set_cio_faults({.fail_write = 1});
  write(1, 300);
  vks::set_cio_faults({});
  EXPECT_EQ(shell::SAFE.IERR(), -6);
  shell::SAFE.IERR() = 0;
  EXPECT_EQ(nwtr(INDX), 300);
  write(1, 300); // written again, through a reserved packet
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(nwtr(slot(0)), 512);
  shell::SAFE.IPSWMD() = 0;
  vks::ICHK02(F);
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  const Lines l = listing();
  EXPECT_TRUE(has(l, " *** ERROR RETURN FROM ICHK02 ***"));
  EXPECT_TRUE(has(l, "     Error status from chek of asynchronous transfer."));
  shell::SAFE.IERR() = 0;
}

} // namespace

} // namespace vks_mdword_test
