// cdarray_test.cpp: CD-arrays on blocks of 16 words (segments of 13): segments created in order
// with their links and index entries, a second index block, the reads refused beyond the
// written words, the fill routine's chunks, the word listing of the trace, a damaged index that
// the pager gives up on, and word numbers whose advance would pass the last int.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <climits>
#include <csignal>
#include <numeric>
#include <string>
#include <vector>

#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/area.h"
#include "vks/cdarray.h"
#include "vks/pool.h"
#include "vks/poolctl.h"
#include "vks_support.h"

namespace vks_cdarray_test {

namespace {

using Lines = std::vector<std::string>;
using test_support::PrintTo; // the cases print as their names
constexpr int NWR = 16;
constexpr int SW = NWR - 3; // words of a segment
constexpr int IA = 20;      // an array nothing else uses

bool has(const Lines& L, const std::string& LINE)
{
  return std::find(L.begin(), L.end(), LINE) != L.end();
}

class CDArray : public vks_test::FileSystemTest {
protected:
  void SetUp() override
  {
    FileSystemTest::SetUp();
    shell::SAFE.IPSWMD() = -1;
    shell::SAFE.IPSWAL() = -1;
    shell::SAFE.IPSWCD() = -1;
    ASSERT_EQ(vks_test::open_file_system(NWR, 3000), 0);
  }
  // Word W (1-based) of the master file or of the CD-file, through the pool.
  static int master(int W) { return word_of(vks::cd_storage.master, W); }
  static int cd_file(int W) { return word_of(vks::cd_storage.BASE, W); }
  static int word_of(int INDX, int W)
  {
    std::array<int, 1> a{};
    int ip = W;
    EXPECT_EQ(vks::IBRD02(INDX, 1, a, ip), 1) << "word " << W;
    return a[0];
  }
  static int mrc(int A) { return vks::area(vks::cd_storage.BASE + vks::CD_STRIDE * A); }
};

TEST_F(CDArray, OneWordMakesTheFirstSegment)
{
  int ip = 1;
  vks::SCDW00(IA, ip, 77);
  EXPECT_EQ(ip, 2);
  EXPECT_EQ(mrc(IA), 1);
  EXPECT_EQ(vks::ICDR00(IA, 1), 77);
  const int first_index = (IA - 1) * NWR + 1;
  const int seg0 = master(first_index + 3);
  ASSERT_GT(seg0, 0);
  EXPECT_EQ(cd_file(seg0), 1); // first word number
  EXPECT_EQ(cd_file(seg0 + 1), 0);
  EXPECT_EQ(cd_file(seg0 + 2), 0);
  EXPECT_EQ(vks::ICDR00(IA, 2), 0); // beyond the written words
  EXPECT_EQ(shell::SAFE.IERR(), -3);
  shell::SAFE.IERR() = 0;
}

TEST_F(CDArray, AFarWordMakesEverySegmentBeforeItAndASecondIndexBlock)
{
  const int k = SW; // word k * SW + 1 lies in segment k, the first of the second index block
  int ip = k * SW + 1;
  vks::SCDW00(IA, ip, 5);
  ASSERT_EQ(shell::SAFE.IERR(), 0);
  const int first_index = (IA - 1) * NWR + 1;
  int previous = 0;
  for (int s = 0; s < SW; ++s) { // segments 0 .. 12 in the first index block
    const int a = master(first_index + 3 + s);
    ASSERT_GT(a, 0) << "segment " << s;
    EXPECT_EQ(cd_file(a), s * SW + 1);
    EXPECT_EQ(cd_file(a + 1), previous);
    if (previous > 0) {
      EXPECT_EQ(cd_file(previous + 2), a);
      EXPECT_EQ(a, previous + NWR); // created in order, one block after the other
    }
    previous = a;
  }
  const int second = master(first_index + 2);
  ASSERT_GE(second, 99 * NWR + 1); // appended behind the preassigned index blocks
  EXPECT_EQ(master(second), 0);
  EXPECT_EQ(master(second + 1), first_index);
  EXPECT_EQ(master(second + 2), 0);
  const int last = master(second + 3);
  EXPECT_EQ(cd_file(last), k * SW + 1);
  EXPECT_EQ(cd_file(last + 1), previous);
  EXPECT_EQ(cd_file(previous + 2), last);
  EXPECT_EQ(vks::ICDR00(IA, k * SW + 1), 5);
  EXPECT_EQ(vks::ICDR00(IA, 1), 0); // created, never written: the fill value
}

TEST_F(CDArray, WordsRoundTripAcrossSegments)
{
  std::vector<int> a(200);
  std::iota(a.begin(), a.end(), 1000);
  int ip = 7;
  vks::NCDW01(IA, ip, 200, a);
  EXPECT_EQ(ip, 207);
  std::vector<int> b(200);
  ip = 7;
  vks::NCDR01(IA, ip, 200, b);
  EXPECT_EQ(b, a);
  ip = 50;
  vks::NCDR01(IA, ip, 0, b); // nothing asked: nothing moves
  EXPECT_EQ(ip, 50);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(CDArray, ArgumentsOutOfRange)
{
  shell::SAFE.IPSWCD() = 0;
  int ip = 4;
  vks::SCDW00(0, ip, 1);
  EXPECT_EQ(shell::SAFE.IERR(), -2);
  EXPECT_EQ(ip, 5); // advanced all the same
  shell::SAFE.IERR() = 0;
  std::vector<int> a(4);
  ip = 1;
  vks::NCDR01(100, ip, 4, a);
  EXPECT_EQ(shell::SAFE.IERR(), -2);
  shell::SAFE.IERR() = 0;
  ip = 1;
  vks::NCDR01(IA, ip, 4, a); // nothing written yet
  EXPECT_EQ(shell::SAFE.IERR(), -3);
  const Lines l = listing();
  EXPECT_TRUE(has(l, " *** ERROR RETURN FROM SCDW00 ***"));
  EXPECT_TRUE(has(l, " *** Input argument in error."));
  EXPECT_TRUE(has(l, " *** Attempt to read outside written data."));
  EXPECT_TRUE(has(l, "     ENTERING NCDR01 : IA=  20 IP=       1 NW=                   4"));
  shell::SAFE.IERR() = 0;
}

// A word number that comes back advanced past the last int has no int: refused before the pager
// creates a segment, the number left as it was. A slip that lets it through has the pager make
// every segment and index block up to the last int, gigabytes written for hours (813 MB after 11
// minutes): the files may not grow past FILE_LIMIT meanwhile (SIGXFSZ ignored, so that the write
// past it fails), and such a slip fails in some 50 ms, its blocks counted.
constexpr rlim_t FILE_LIMIT = 4 << 20; // bytes; the test's files hold some kilobytes

//! The file-size limit of the process lowered to BYTES for the object's life.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t BYTES)
  {
    ok_ = ::getrlimit(RLIMIT_FSIZE, &old_) == 0;
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lower = old_;
    lower.rlim_cur = std::min(BYTES, old_.rlim_max);
    ok_ = ok_ && ::setrlimit(RLIMIT_FSIZE, &lower) == 0;
  }
  ~FileSizeLimit()
  {
    if (ok_)
      ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool ok() const { return ok_; }

private:
  rlimit old_{};
  void (*previous_)(int) = SIG_DFL;
  bool ok_ = false;
};

struct LastIntCase {
  const char* name;
  int IP;
  int NW; // 0: SCDW00 of one word
};
class CDArrayLastInt
  : public CDArray
  , public ::testing::WithParamInterface<LastIntCase> {};
TEST_P(CDArrayLastInt, IsRefusedWithoutAPage)
{
  const auto& c = GetParam();
  const int blocks = vks::cd_storage.cd_blocks;
  const int index = vks::cd_storage.master_blocks;
  int ip = c.IP;
  {
    const FileSizeLimit limit(FILE_LIMIT);
    ASSERT_TRUE(limit.ok());
    if (c.NW == 0) {
      vks::SCDW00(IA, ip, 1);
    } else {
      const std::vector<int> a(static_cast<std::size_t>(c.NW), 7);
      vks::NCDW01(IA, ip, c.NW, a);
    }
  }
  EXPECT_EQ(shell::SAFE.IERR(), -2);
  EXPECT_EQ(ip, c.IP);
  EXPECT_EQ(vks::cd_storage.cd_blocks, blocks);
  EXPECT_EQ(vks::cd_storage.master_blocks, index);
  EXPECT_EQ(mrc(IA), 0);
  shell::SAFE.IERR() = 0;
}
const LastIntCase LAST_INT_CASES[] = {
  {"lastWordIsTheLastInt", INT_MAX - 1, 2},
  {"oneWordAtTheLastInt", INT_MAX, 1},
  {"wordsPastTheLastInt", INT_MAX - 1, 5},
  {"storeAtTheLastInt", INT_MAX, 0},
};
INSTANTIATE_TEST_SUITE_P(Words,
                         CDArrayLastInt,
                         ::testing::ValuesIn(LAST_INT_CASES),
                         test_support::CaseName());

TEST_F(CDArray, AFillGoesInBlocksOfThreeHundred)
{
  shell::SAFE.IPSWCD() = 2;
  int ip = 1;
  vks::CDAC01(IA, ip, 301, 9);
  EXPECT_EQ(ip, 302);
  vks::CDAC01(IA, ip, 600, 8);
  EXPECT_EQ(ip, 902);
  shell::SAFE.IPSWCD() = -1;
  Lines writes;
  for (const std::string& line : listing())
    if (line.find("ENTERING NCDW01") != std::string::npos)
      writes.push_back(line.substr(line.find("NW=")));
  EXPECT_EQ(writes, (Lines{"NW=   300", "NW=     1", "NW=   300", "NW=   300"}));
  EXPECT_EQ(vks::ICDR00(IA, 301), 9);
  EXPECT_EQ(vks::ICDR00(IA, 901), 8);
}

TEST_F(CDArray, TheTraceListsTheWordsOfShortReads)
{
  std::vector<int> a(50, 3);
  int ip = 1;
  vks::NCDW01(IA, ip, 50, a);
  shell::SAFE.IPSWCD() = 3;
  ip = 1;
  vks::NCDR01(IA, ip, 49, a);
  shell::SAFE.IPSWCD() = -1;
  ip = 1;
  shell::SAFE.IPSWCD() = 3;
  vks::NCDR01(IA, ip, 50, a);
  shell::SAFE.IPSWCD() = -1;
  const Lines l = listing();
  const std::string ten =
    std::string(25, ' ') +
    "       3       3       3       3       3       3       3       3       3       3";
  EXPECT_EQ(std::count(l.begin(), l.end(), ten), 4); // 49 words: four lines of ten, one of nine
  EXPECT_EQ(
    std::count(l.begin(),
               l.end(),
               std::string(25, ' ') +
                 "       3       3       3       3       3       3       3       3       3"),
    1);
}

TEST_F(CDArray, ADamagedIndexIsGivenUpAfterItsRetries)
{
  int ip = 1;
  vks::SCDW00(IA, ip, 1);
  // The index entry of segment 0 now names a block far beyond the CD-file's data.
  std::array<int, 1> far{100000 * NWR + 1};
  int w = (IA - 1) * NWR + 4;
  ASSERT_EQ(vks::IBWT02(vks::cd_storage.master, 1, far, w), 1);
  vks::CLOS02(); // the segment's buffer goes: it must be found through the index
  EXPECT_EQ(vks::ICDR00(IA, 1), 0);
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  const Lines l = listing();
  // A warning for every retry, the flag dropping by 20 until it is below -1000 (its three
  // digits show "***" from -100 on).
  const auto warnings = std::count_if(
    l.begin(), l.end(), [](const std::string& L) { return L.rfind("     FLAG =", 0) == 0; });
  EXPECT_EQ(warnings, 51);
  EXPECT_TRUE(has(l, "     FLAG =-20"));
  EXPECT_TRUE(has(l, "     Error reading from CD-file. ISTUS=   -20"));
  EXPECT_TRUE(has(l, " *** ERROR RETURN FROM IWRB01 ***"));
  shell::SAFE.IERR() = 0;
}

} // namespace

} // namespace vks_cdarray_test
