// pool_test.cpp: the buffer pool on small pools of 16-word blocks: the end-of-data rule of
// reads, blocks never read when a write covers them or lies beyond the end, the fill of skipped
// and unread blocks, reuse of the least recently used tail with the write-back of a modified
// victim, shared hashing-table entries, direct transfers laid over and under the buffers,
// write-behind, a corrupt pool that stops requests, the clock at the end of the integers, and
// failing writes that keep their blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/area.h"
#include "vks/cio.h"
#include "vks/control.h"
#include "vks/mdfile.h"
#include "vks/mdword.h"
#include "vks/pool.h"
#include "vks/poolctl.h"
#include "vks/transfer.h"
#include "vks_support.h"

namespace vks_pool_test {

namespace {

using Lines = std::vector<std::string>;
using vks::area;

constexpr int NWR = 16;
// The header chain of a named file (23 words) fills blocks 0 and 1: data go from block 2 on.
constexpr int D = 2 * NWR;
constexpr int NEXT = 568; // the next free index behind the packets of 7 MD-files and 99 CD-arrays

// The buffer area that gives BUFFERS static buffers of NWR words (the table as BUOP01 sizes it).
int area_for(int BUFFERS)
{
  for (int L = NEXT + 202;; ++L) {
    const int estimate = (L - NEXT - 202) / (NWR + 8);
    if (estimate < 3)
      continue;
    int h = 3 * estimate | 1;
    for (;; h += 2) {
      bool prime = true;
      for (int d = 3; d * d <= h; d += 2)
        prime = prime && h % d != 0;
      if (prime)
        break;
    }
    if ((L - NEXT - h - 5 - 199) / (NWR + 5) == BUFFERS)
      return L;
  }
}

std::vector<int> counting(int N, int FIRST)
{
  std::vector<int> v(static_cast<std::size_t>(N));
  std::iota(v.begin(), v.end(), FIRST);
  return v;
}

class Pool : public vks_test::FileSystemTest {
protected:
  // A system with BUFFERS buffers, files 2 .. 5 open as named files without account
  // ("P2.DAT" ...), the pool emptied; the listing starts afresh.
  void open_pool(int BUFFERS)
  {
    quiet();
    ASSERT_EQ(vks_test::open_file_system(NWR, area_for(BUFFERS)), 0);
    for (int f = 2; f <= 5; ++f)
      ASSERT_EQ(vks_test::open_md(f, "P" + std::to_string(f) + ".DAT", "NEW", -(10 + f)), "EMPTY");
    vks::CLOS02();
    ASSERT_EQ(shell::SAFE.IERR(), 0);
    ASSERT_EQ(shell::SAFE.NBUF(), BUFFERS);
  }
  void quiet()
  {
    shell::SAFE.IPSWMD() = -1;
    shell::SAFE.IPSWAL() = -1;
    shell::SAFE.IPSWCD() = -1;
  }
  static int indx(int F) { return 19 * F; }
  // The buffers of file INDX's chain, most recently used first.
  static std::vector<int> chain(int INDX)
  {
    std::vector<int> out;
    for (int L = area(INDX + vks::BF_NEXT); L > INDX && out.size() < 100;
         L = area(L + vks::BF_NEXT))
      out.push_back(L);
    return out;
  }
  static int block_of(int L) { return area(L + vks::BF_ADDR); }
  static int owner_of(int L) { return area(L + vks::BF_OWNER); }
  // Words FIRST .. FIRST + N - 1 (1-based) of the file NAME on disk.
  std::vector<int> on_disk(const std::string& NAME, int FIRST, int N)
  {
    std::vector<int> w = vks_test::file_words(file(NAME));
    w.resize(std::max<std::size_t>(w.size(), static_cast<std::size_t>(FIRST - 1 + N)), -999);
    return {w.begin() + (FIRST - 1), w.begin() + (FIRST - 1 + N)};
  }
};

TEST_F(Pool, AReadMayEndOneWordPastTheEndOfDataNotTwo)
{
  open_pool(4);
  vks_test::write_md(2, D + 1, counting(NWR, 1)); // MRC 48
  std::vector<int> a(2, -1);
  int ip = D + NWR;
  EXPECT_EQ(vks::IBRD02(indx(2), 2, a, ip), 2); // words 48 and 49: one past the end
  EXPECT_EQ(a, (std::vector<int>{16, 0}));
  EXPECT_EQ(ip, D + NWR + 2);
  ip = D + NWR + 1;
  EXPECT_EQ(vks::IBRD02(indx(2), 2, a, ip), -20);
  EXPECT_EQ(ip, D + NWR + 1);
  const Lines l = listing();
  const Lines want = {"",
                      "",
                      "",
                      " *** ERROR RETURN FROM IBRD02 ***",
                      "",
                      "     ERROR FLAG =-20",
                      "",
                      "     INPUT ARGUMENTS : INDX=  38 NW=    2 IP=             49"};
  ASSERT_GE(l.size(), want.size());
  EXPECT_EQ(Lines(l.begin(), l.begin() + 8), want);
}

TEST_F(Pool, SkippedBlocksAreWrittenWithTheFillValueOnlyWhenAsked)
{
  vks::parameters.IZERO = 7;
  open_pool(4);
  vks_test::write_md(2, D + 5 * NWR + 1, {42}); // block 7, far beyond the end (block 1)
  vks::FLSH02(2);
  ASSERT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(on_disk("P2.DAT", D + 1, 5 * NWR), std::vector<int>(5 * NWR, 7)); // blocks 2 .. 6
  EXPECT_EQ(on_disk("P2.DAT", D + 5 * NWR + 1, 2), (std::vector<int>{42, 7}));

  vks::parameters.LZERO = false;
  vks_test::write_md(3, D + 5 * NWR + 1, {42});
  vks::FLSH02(3);
  ASSERT_EQ(shell::SAFE.IERR(), 0);
  // The gap was never written: the file has a hole there, which reads as zeros.
  EXPECT_EQ(on_disk("P3.DAT", D + 1, 5 * NWR), std::vector<int>(5 * NWR, 0));
  EXPECT_EQ(on_disk("P3.DAT", D + 5 * NWR + 1, 2), (std::vector<int>{42, 7}));
}

TEST_F(Pool, AWriteReadsItsBlockFirstOnlyWhenItCoversPartOfABlockInsideTheFile)
{
  open_pool(4);
  vks_test::write_md(2, D + 1, counting(3 * NWR, 1)); // blocks 2 .. 4
  vks::FLSH02(2);
  vks::CLOS02();
  const int INDT = indx(2) - 18;
  int& count = shell::SAFE.IPACK(INDT + 5); // words moved by the file's transfers
  vks::IRES00(INDT);
  vks_test::write_md(2, D + 1, counting(NWR, 100)); // block 2, whole: not read
  EXPECT_EQ(count, 0);
  vks_test::write_md(2, D + NWR + 1, counting(NWR - 1, 200)); // block 3 less a word: read
  EXPECT_EQ(count, NWR);
  EXPECT_EQ(vks_test::read_md(2, D + 2 * NWR, 1), std::vector<int>{2 * NWR}); // last word kept
  vks_test::write_md(2, D + 6 * NWR + 1, {5}); // block 8, beyond the end: not read
  EXPECT_EQ(count, NWR + 3 * NWR);             // only the skipped blocks 5 to 7 were written
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(Pool, ABlockThatIsNotThereReadsAsTheFillValue)
{
  vks::parameters.LZERO = false;
  vks::parameters.IZERO = 9;
  open_pool(4);
  vks_test::write_md(2, D + 3 * NWR + 1, {1}); // only block 5, in the pool: the file is empty
  EXPECT_EQ(vks_test::read_md(2, D + NWR + 1, 3), std::vector<int>(3, 9));
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(Pool, TheLeastRecentlyUsedTailIsReusedAndAModifiedOneWrittenFirst)
{
  open_pool(3);
  vks_test::write_md(2, D + 1, counting(NWR, 1));                 // file 2: block 2, modified
  vks_test::read_md(3, 1, 1);                                     // file 3: block 0
  vks_test::read_md(4, 1, 1);                                     // file 4: block 0
  EXPECT_EQ(on_disk("P2.DAT", D + 1, 1), std::vector<int>{-999}); // not on disk yet
  vks_test::read_md(5, 1, 1); // a fourth block: file 2's buffer is the oldest
  EXPECT_TRUE(chain(indx(2)).empty());
  EXPECT_EQ(on_disk("P2.DAT", D + 1, NWR), counting(NWR, 1)); // written before its reuse
  EXPECT_EQ(chain(indx(3)).size(), 1u);
  vks_test::read_md(3, 1, 1); // file 3 used again: file 4's buffer is now the oldest
  vks_test::read_md(2, D + 1, 1);
  EXPECT_TRUE(chain(indx(4)).empty());
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(Pool, EqualStampsKeepTheLowestBufferThenTheLowestFile)
{
  open_pool(3);
  vks_test::read_md(2, 1, 1);
  vks_test::read_md(3, 1, 1);
  vks_test::read_md(4, 1, 1);
  const int first = shell::SAFE.next_packet(); // the pool's lowest buffer
  const int b2 = chain(indx(2)).at(0);
  const int b3 = chain(indx(3)).at(0);
  const int b4 = chain(indx(4)).at(0);
  for (const int L : {b2, b3, b4})
    area(L + vks::BF_STAMP) = 7;
  EXPECT_EQ(vks::IBGT02(indx(5), 0, 0), first);
  vks::IBGT02(indx(5), 0, 0); // hand the buffers back: the pool is emptied
  vks::CLOS02();
  vks_test::read_md(3, 1, 1); // now file 3 holds the lowest buffer
  vks_test::read_md(2, 1, 1);
  vks_test::read_md(4, 1, 1);
  const int c2 = chain(indx(2)).at(0);
  const int c3 = chain(indx(3)).at(0);
  const int c4 = chain(indx(4)).at(0);
  ASSERT_EQ(c3, first);
  area(c3 + vks::BF_STAMP) = 9;
  area(c2 + vks::BF_STAMP) = 7;
  area(c4 + vks::BF_STAMP) = 7;
  EXPECT_EQ(vks::IBGT02(indx(5), 0, 0), c2); // file 2 before file 4
}

TEST_F(Pool, BlocksSharingAHashingEntryAreFoundThroughTheChain)
{
  open_pool(4);
  const int NWHASH = area(shell::SAFE.IXHASH() + vks::HX_NWHASH);
  const int b1 = 0;
  const int b2 = NWHASH * NWR; // (INDX + b) mod NWHASH is the same for both
  vks_test::read_md(2, b1 + 1, 1);
  vks_test::write_md(2, b2 + 1, {5});
  int& e = vks::hash_entry_of(indx(2), b1);
  EXPECT_EQ(e, -2);
  const std::vector<int> c = chain(indx(2));
  ASSERT_EQ(c.size(), 2u);
  const int remaining = c[1]; // block b1's buffer
  ASSERT_EQ(block_of(remaining), b1);
  vks::IBGT02(indx(3), 0, c[0]); // reclaim block b2's buffer: it is written and removed
  EXPECT_EQ(e, -1);
  int nw = 1;
  EXPECT_EQ(vks::IBTS02(indx(2), b1, nw), remaining);
  EXPECT_EQ(e, remaining); // the lookup restored the entry
  EXPECT_EQ(vks_test::read_md(2, b2 + 1, 1), std::vector<int>{5});
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(Pool, ADirectWriteSupersedesTheBuffersOfItsRange)
{
  vks::parameters.DIRTRA = 2 * NWR;
  open_pool(4);
  vks_test::write_md(2, D + NWR + 1, counting(NWR, 1000)); // block 3 buffered and modified
  const int L = chain(indx(2)).at(0);
  ASSERT_EQ(block_of(L), D + NWR);
  vks_test::write_md(2, D + 1, counting(4 * NWR, 1)); // blocks 2 .. 5, straight to the file
  EXPECT_EQ(owner_of(L), 0);                          // the buffer is free
  EXPECT_TRUE(chain(indx(2)).empty());
  EXPECT_EQ(on_disk("P2.DAT", D + 1, 4 * NWR), counting(4 * NWR, 1));
  EXPECT_EQ(vks_test::read_md(2, D + NWR + 1, NWR), counting(NWR, NWR + 1));
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(Pool, ADirectReadSeesTheModifiedBuffersOfItsRange)
{
  vks::parameters.DIRTRA = 2 * NWR;
  open_pool(4);
  vks_test::write_md(2, D + 1, counting(4 * NWR, 1));
  vks::FLSH02(2);
  vks::CLOS02();
  vks_test::write_md(2, D + 2 * NWR + 3, {-1, -2}); // block 4 in a buffer, newer than the file
  std::vector<int> want = counting(4 * NWR, 1);
  want[2 * NWR + 2] = -1;
  want[2 * NWR + 3] = -2;
  EXPECT_EQ(vks_test::read_md(2, D + 1, 4 * NWR), want);
  EXPECT_EQ(on_disk("P2.DAT", D + 2 * NWR + 3, 1), std::vector<int>{2 * NWR + 3}); // unchanged
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(Pool, WriteBehindWritesTheOldestModifiedBufferOfAFileWithTwoOrMore)
{
  vks::parameters.LASY = true;
  open_pool(4);
  vks_test::write_md(2, D + 1, counting(NWR, 1)); // one buffer: nothing set aside
  EXPECT_EQ(area(indx(2) + vks::PX_LADASY), 0);
  vks_test::write_md(2, D + NWR + 1, counting(NWR, 100)); // two: block 2 goes to the file now
  const int X = -area(indx(2) + vks::PX_LADASY);
  ASSERT_GT(X, 0);
  EXPECT_EQ(block_of(X), D);
  EXPECT_EQ(area(X + vks::BF_NEXT), -indx(2)); // out of the chain
  EXPECT_EQ(on_disk("P2.DAT", D + 1, NWR), counting(NWR, 1));
  EXPECT_EQ(vks_test::read_md(2, D + 1, 1), std::vector<int>{1}); // the next use finishes it
  EXPECT_EQ(owner_of(X), -indx(2));
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

struct CorruptCase {
  const char* name;
  int word; // 0 IXHASH, 1 NWHASH, 2 NWR
  int value;
  const char* line;
};
void PrintTo(const CorruptCase& c, std::ostream* os)
{
  *os << c.name;
}

constexpr CorruptCase CORRUPTIONS[] = {
  {"TableIndexZero",
   0,
   0,
   " *** ERROR Hashing table is corrupted. IXHASH:       0 NWHASH:       0"},
  {"TableIndexBeyondTheArea",
   0,
   999999,
   " *** ERROR Hashing table is corrupted. IXHASH:  999999 NWHASH:       0"},
  {"TableSizeZero", 1, 0, " *** ERROR Hashing table is corrupted. IXHASH:     570 NWHASH:       0"},
  {"BlockSizeZero", 2, 0, " *** ERROR NWR is wrong:        0"},
};

class CorruptPool
  : public Pool
  , public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptPool, StopsTheRequestWithoutDividingByIt)
{
  const CorruptCase c = GetParam();
  open_pool(4);
  vks_test::write_md(2, D + 1, {1});
  shell::SAFE_Block& S = shell::SAFE;
  if (c.word == 0)
    S.IXHASH() = c.value;
  else if (c.word == 1)
    area(S.IXHASH() + vks::HX_NWHASH) = c.value;
  else
    S.NWR() = c.value;
  vks_test::read_md(2, D + 1, 1);
  EXPECT_EQ(S.IERR(), -255);
  const Lines l = listing();
  EXPECT_NE(std::find(l.begin(), l.end(), c.line), l.end());
  // The closing keeps the pool's words alone and only closes the units.
  vks::MACL02(0);
  EXPECT_EQ(S.IERR(), -255);
  EXPECT_EQ(area(indx(2) + vks::PX_LIMIT), 0);
  S.IERR() = 0;
}

INSTANTIATE_TEST_SUITE_P(Words,
                         CorruptPool,
                         ::testing::ValuesIn(CORRUPTIONS),
                         test_support::CaseName());

TEST_F(Pool, TheClockPassesTheEndOfTheIntegersInOrder)
{
  open_pool(3);
  vks::pool_state.IACCL = INT_MAX - 3;
  vks_test::read_md(2, 1, 1);
  vks_test::read_md(3, 1, 1);
  vks_test::read_md(4, 1, 1); // the clock is renormalised on the way
  EXPECT_LT(vks::pool_state.IACCL, INT_MAX - 3);
  vks_test::read_md(5, 1, 1); // file 2's buffer is still the oldest
  EXPECT_TRUE(chain(indx(2)).empty());
  EXPECT_EQ(chain(indx(3)).size(), 1u);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(Pool, AVictimThatCannotBeWrittenKeepsItsBlock)
{
  open_pool(3);
  vks_test::write_md(2, D + 1, counting(NWR, 1));
  vks_test::read_md(3, 1, 1);
  vks_test::read_md(4, 1, 1);
  vks::CioFaults faults;
  faults.fail_write = 1;
  vks::set_cio_faults(faults);
  vks_test::read_md(5, 1, 1); // needs file 2's buffer, whose write fails
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  vks::set_cio_faults({});
  shell::SAFE.IERR() = 0;
  ASSERT_EQ(chain(indx(2)).size(), 1u);
  EXPECT_GT(owner_of(chain(indx(2))[0]), 0); // still modified
  vks::FLSH02(2);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(on_disk("P2.DAT", D + 1, NWR), counting(NWR, 1));
}

TEST_F(Pool, AFullDiskStopsTheFileSystem)
{
  open_pool(3);
  vks::CioFaults faults;
  faults.fail_write = 1;
  faults.write_errno = 28; // ENOSPC
  vks::set_cio_faults(faults);
  vks_test::write_md(2, D + 1, counting(NWR, 1));
  vks::FLSH02(2);
  EXPECT_EQ(shell::SAFE.IERR(), -7);
  const int mrc = area(indx(3) + vks::PX_MRC);
  vks_test::write_md(3, D + 1, {1}); // every routine returns at once now
  EXPECT_EQ(area(indx(3) + vks::PX_MRC), mrc);
  vks::set_cio_faults({});
}

TEST_F(Pool, AWriteBehindThatFailsKeepsItsBlockModified)
{
  vks::parameters.LASY = true;
  open_pool(4);
  vks_test::write_md(2, D + 1, counting(NWR, 1));
  vks::CioFaults faults;
  faults.fail_write = 1;
  vks::set_cio_faults(faults);
  vks_test::write_md(2, D + NWR + 1, counting(NWR, 100));
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  vks::set_cio_faults({});
  shell::SAFE.IERR() = 0;
  EXPECT_EQ(area(indx(2) + vks::PX_LADASY), 0);
  const std::vector<int> c = chain(indx(2));
  ASSERT_EQ(c.size(), 2u);
  EXPECT_GT(owner_of(c[1]), 0);
  vks::FLSH02(2);
  EXPECT_EQ(on_disk("P2.DAT", D + 1, NWR), counting(NWR, 1));
}

} // namespace

} // namespace vks_pool_test
