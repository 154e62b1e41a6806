// alloc_test.cpp: the allocation accounts: placement above the high-water mark, values of
// either precision, releases that lower the mark, merge with neighbours or are refused without
// changing anything, spill-over to the following files, the limit and protection reports, the
// free-list blocks and their successors, the account record of a file across its reopenings,
// CD-array areas in stack order, and random allocation and release against an interval model.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "shell/safe.h"
#include "vks/alloc.h"
#include "vks/area.h"
#include "vks/cdarray.h"
#include "vks/control.h"
#include "vks/mdfile.h"
#include "vks/mdword.h"
#include "vks/reset.h"
#include "vks_support.h"

namespace vks_alloc_test {

namespace {

using Lines = std::vector<std::string>;
constexpr int NWR = 1024;

bool has(const Lines& L, const std::string& LINE)
{
  return std::find(L.begin(), L.end(), LINE) != L.end();
}

class Alloc : public vks_test::FileSystemTest {
protected:
  void open(int BLOCK = 0, int NIPRL = 1)
  {
    vks::parameters.NIPRL = NIPRL;
    quiet();
    ASSERT_EQ(vks_test::open_file_system(BLOCK, 99991), 0);
    ASSERT_EQ(vks_test::open_md(2, "", "SCRATCH"), "EMPTY");
  }
  void quiet()
  {
    shell::SAFE.IPSWMD() = -1;
    shell::SAFE.IPSWAL() = -1;
    shell::SAFE.IPSWCD() = -1;
  }
  // Word W of MD-file F's account, and its store.
  static int rec(int F, int W) { return vks::ICDR00(vks::ACCOUNT_ARRAY, 10 * F + W); }
  static void set_rec(int F, int W, int V)
  {
    int ip = 10 * F + W;
    vks::SCDW00(vks::ACCOUNT_ARRAY, ip, V);
  }
  static int A(int K) { return vks::ICDR00(vks::ACCOUNT_ARRAY, K); }
  static void set_A(int K, int V)
  {
    int ip = K;
    vks::SCDW00(vks::ACCOUNT_ARRAY, ip, V);
  }
  static int allocate(int F, int NW)
  {
    int f = F;
    return vks::IAMD03(f, NW);
  }
  // The non-empty free-list entries of F's account, in chain order.
  static std::vector<std::pair<int, int>> free_list(int F)
  {
    std::vector<std::pair<int, int>> out;
    for (int P = rec(F, 8); P > 0 && out.size() < 1000; P = A(P))
      for (int i = 1; i <= A(P + 1); ++i)
        if (A(P + 2 * i) > 0)
          out.emplace_back(A(P + 2 * i), A(P + 2 * i + 1));
    return out;
  }
};

TEST_F(Alloc, AFreshFileAllocatesAboveItsFirstBlock)
{
  open();
  EXPECT_EQ(allocate(2, 100), NWR + 1);
  EXPECT_EQ(rec(2, 5), NWR + 101);
  EXPECT_EQ(allocate(2, 1), NWR + 101);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(Alloc, ValuesOfTwoWordsTakeTwoWordsEach)
{
  open(0, 2);
  ASSERT_EQ(vks::MDPR02(2), 2);
  const int p = allocate(2, 10);
  EXPECT_EQ(p, (NWR + 1 - 1) / 2 + 1); // the value pointer of word NWR + 1
  EXPECT_EQ(rec(2, 5), NWR + 21);
  vks::REMD03(2, p, 10);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(rec(2, 5), NWR + 1);
}

TEST_F(Alloc, ReleasesMergeWithTheirNeighbours)
{
  open();
  const int a = allocate(2, 100);
  const int b = allocate(2, 100);
  const int c = allocate(2, 100);
  const int d = allocate(2, 100);
  EXPECT_EQ(rec(2, 5), NWR + 401);
  vks::REMD03(2, d, 100); // the most recent area lowers the mark
  EXPECT_EQ(rec(2, 5), NWR + 301);
  vks::REMD03(2, a, 100); // becomes the current area
  EXPECT_EQ(std::make_pair(rec(2, 3), rec(2, 4)), std::make_pair(a, a + 100));
  vks::REMD03(2, c, 100); // ends at the mark: the mark goes down to it
  EXPECT_EQ(rec(2, 5), c);
  vks::REMD03(2, b, 100); // joins the current area and reaches the mark: everything is back
  EXPECT_EQ(rec(2, 5), NWR + 1);
  EXPECT_EQ(std::make_pair(rec(2, 3), rec(2, 4)), std::make_pair(0, 0));
  EXPECT_EQ(shell::SAFE.IERR(), 0);

  // A below the current area C, then B between them: the three become one current area.
  const int a2 = allocate(2, 100);
  const int b2 = allocate(2, 100);
  const int c2 = allocate(2, 100);
  allocate(2, 100);
  vks::REMD03(2, a2, 100);
  vks::REMD03(2, c2, 100); // A is filed, C is current
  EXPECT_EQ(free_list(2), (std::vector<std::pair<int, int>>{{a2, a2 + 100}}));
  vks::REMD03(2, b2, 100);
  EXPECT_EQ(std::make_pair(rec(2, 3), rec(2, 4)), std::make_pair(a2, c2 + 100));
  EXPECT_TRUE(free_list(2).empty());
  EXPECT_EQ(allocate(2, 300), a2); // taken from the bottom of the current area
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(Alloc, AnOverlapIsRefusedBeforeTheListChanges)
{
  open();
  // Current area (3000, 3100), mark 5000, free entries (1100, 1200) and (1250, 1300).
  set_rec(2, 3, 3000);
  set_rec(2, 4, 3100);
  set_rec(2, 5, 5000);
  vks::ALFR03(2, 1100, 1200);
  vks::ALFR03(2, 1250, 1300);
  vks::ALFR03(2, 3500, 3600);
  const auto before = free_list(2);
  ASSERT_EQ(before.size(), 3u);
  // (1200, 1260) would merge with the first entry, then overlaps the second.
  shell::SAFE.IPSWAL() = 0;
  vks::REMS03(2, 1200, 60);
  EXPECT_EQ(shell::SAFE.IERR(), 1);
  EXPECT_EQ(free_list(2), before);
  // An area above the current one that overlaps a free entry is refused too, the current
  // area staying where it is.
  vks::REMS03(2, 3550, 100);
  EXPECT_EQ(shell::SAFE.IERR(), 1);
  EXPECT_EQ(free_list(2), before);
  EXPECT_EQ(std::make_pair(rec(2, 3), rec(2, 4)), std::make_pair(3000, 3100));
  vks::REMS03(2, 3050, 10); // inside the current area
  EXPECT_EQ(shell::SAFE.IERR(), 1);
  const Lines l = listing();
  EXPECT_TRUE(has(l, "     Attempt to release area that was not allocated."));
  EXPECT_TRUE(has(l, "     ERROR FLAG =  1 IFILE=    2 IP=           1200 NW=        60"));
  shell::SAFE.IERR() = 0;
}

TEST_F(Alloc, ReleaseRefusals)
{
  open();
  ASSERT_EQ(vks_test::open_md(3, "", "SCRATCH", 13, 4), "EMPTY"); // blocks of 4 words: unit 4
  shell::SAFE.IPSWAL() = 0;
  int f = 3;
  const int p = vks::IAMD03(f, 5);
  EXPECT_EQ(p, NWR + 1);
  EXPECT_EQ(rec(3, 5), NWR + 9); // 5 rounded up to two units
  vks::REMD03(3, p + 1, 5);
  EXPECT_EQ(shell::SAFE.IERR(), -2);
  shell::SAFE.IERR() = 0;
  vks::REMD03(6, 1, 5); // not open: a warning, nothing else
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  ASSERT_EQ(vks_test::open_md(4, "", "SCRATCH", -14), "EMPTY"); // no account
  vks::REMD03(4, NWR + 1, 5);
  EXPECT_EQ(shell::SAFE.IERR(), 2);
  shell::SAFE.IERR() = 0;
  vks::REMD03(9, 1, 1);
  EXPECT_EQ(shell::SAFE.IERR(), -2);
  shell::SAFE.IERR() = 0;
  const Lines l = listing();
  EXPECT_TRUE(has(l, " *** ERROR RETURN FROM REMD03 ***"));
  EXPECT_TRUE(has(l, "     DUMP OF ALLOCATION ACCOUNT OF FILE    3 IS ATTEMPTED"));
  EXPECT_TRUE(has(l, " Dump of allocation account of file  3"));
  EXPECT_TRUE(has(l, "     Attempt to release area on file that was not open."));
  EXPECT_TRUE(has(l, "     Attempt to release area on file without allocation."));
}

TEST_F(Alloc, SpillOverMovesToTheNextLikeFileAndWarnsOnceWhenThereIsNone)
{
  open();
  ASSERT_EQ(vks_test::open_md(3, "", "SCRATCH", 13), "EMPTY");
  shell::SAFE.IPSWAL() = 0;
  set_rec(2, 6, 3000); // file 2's limit: 80 percent of it is 2400
  int f = -2;
  EXPECT_EQ(vks::IAMD03(f, 1500), NWR + 1); // beyond 2400: file 3 takes it
  EXPECT_EQ(f, 3);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  set_rec(3, 6, 3000);
  f = -2;
  EXPECT_EQ(vks::IAMD03(f, 1500), NWR + 1); // no file left: the first one up to its limit
  EXPECT_EQ(f, 2);
  EXPECT_EQ(shell::SAFE.IERR(), 3);
  f = -2;
  vks::IAMD03(f, 100); // a positive flag is cleared on entry; no second warning
  EXPECT_EQ(shell::SAFE.IERR(), 3);
  const Lines l = listing();
  EXPECT_EQ(std::count(l.begin(), l.end(), "     Remaining space in MD-file   -2 is small."), 1);
  EXPECT_TRUE(has(l, "   * WARNING from IAMD03 *"));
  shell::SAFE.IERR() = 0;
}

TEST_F(Alloc, ARequestBeyondTheLimitReportsIt)
{
  open();
  shell::SAFE.IPSWAL() = 0;
  set_rec(2, 6, 3000);
  int f = 2;
  EXPECT_EQ(vks::IAMD03(f, 2000), 0);
  EXPECT_EQ(shell::SAFE.IERR(), -3);
  const Lines l = listing();
  const Lines want = {
    "",
    "",
    " *** ERROR RETURN FROM IAMD03 ***",
    "     ERROR FLAG = -3  IFILE=    2  NW=    2000",
    "     Allocation not possible or space not available in file    2",
    "",
    " *** Error in VKS file area allocation.",
    "     Allocation not possible or space not available in file    2",
    "     Previous allocation plus the present request will exceed",
    "     allocation limit                3000 corresponding to         0GB file size.",
    "     Largest integer pointer is          2147483647 on the current processor.",
    "     Dump of allocation account of file    2 is attempted",
  };
  const auto at = std::find(l.begin(), l.end(), want[2]);
  ASSERT_NE(at, l.end());
  ASSERT_GE(at - l.begin(), 2);
  ASSERT_GE(l.end() - at, static_cast<long>(want.size()) - 2);
  EXPECT_EQ(Lines(at - 2, at - 2 + static_cast<long>(want.size())), want);
  shell::SAFE.IERR() = 0;
}

TEST_F(Alloc, AProtectedFileRefusesEveryAllocation)
{
  open();
  ASSERT_EQ(vks_test::open_md(3, "P.DAT", "NEW", 13), "EMPTY");
  vks::MACL02(3);
  ASSERT_EQ(vks_test::open_md(3, "P.DAT", "READ", 13), "READ");
  shell::SAFE.IPSWAL() = 0;
  int f = 3;
  EXPECT_EQ(vks::IAMD03(f, 10), 0);
  EXPECT_EQ(shell::SAFE.IERR(), -319);
  const Lines l = listing();
  EXPECT_EQ(std::count(l.begin(), l.end(), "     File is protected against writing. IFILE=    3"),
            2);
  shell::SAFE.IERR() = 0;
}

TEST_F(Alloc, EndOfDataOfTheFiles)
{
  open();
  std::vector<int> w(5000 - NWR, 1);
  vks_test::write_md(1, NWR + 1, w);
  EXPECT_EQ(vks::IFNW03(1, 1), 5000);
  EXPECT_EQ(vks::IFNW03(1, 0), 0);
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  shell::SAFE.IERR() = 0;
  EXPECT_EQ(vks::IFNW03(8, 1), 0);
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  shell::SAFE.IERR() = 0;
}

TEST_F(Alloc, AFullFreeListBlockGetsASuccessor)
{
  // Blocks of 16 words: free-list blocks of 13 words hold 5 entries.
  quiet();
  ASSERT_EQ(vks_test::open_file_system(16, 4000), 0);
  ASSERT_EQ(vks_test::open_md(2, "", "SCRATCH", 12), "EMPTY");
  std::vector<int> p;
  for (int k = 0; k < 14; ++k)
    p.push_back(allocate(2, 10));
  for (int k = 0; k < 14; k += 2) // every other area: no two of them neighbours
    vks::REMD03(2, p[static_cast<std::size_t>(k)], 10);
  ASSERT_EQ(shell::SAFE.IERR(), 0);
  const int first = rec(2, 8);
  EXPECT_EQ(A(first + 1), 5);
  EXPECT_GT(A(first), 0); // a second block
  EXPECT_EQ(free_list(2).size(), 6u);
  EXPECT_EQ(rec(2, 3), p[12]); // the last one released is the current area
  // The current area used up: the free area with the highest start comes next.
  EXPECT_EQ(allocate(2, 10), p[12]);
  EXPECT_EQ(std::make_pair(rec(2, 3), rec(2, 4)), std::make_pair(p[10], p[10] + 10));
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(Alloc, AnAccountKeptOnTheFileComesBackWithItsFile)
{
  open();
  ASSERT_EQ(vks_test::open_md(3, "K.DAT", "NEW", 13), "EMPTY");
  EXPECT_EQ(allocate(3, 500), NWR + 1);
  vks::MACL02(3);
  ASSERT_EQ(vks_test::open_md(3, "K.DAT", "OLD", 13), "EMPTY"); // no data written beyond block 0
  // Found empty: a fresh account over the old block.
  EXPECT_EQ(rec(3, 5), NWR + 1);
  std::vector<int> w(10, 1);
  vks_test::write_md(3, NWR + 1, w);
  allocate(3, 700);
  vks::MACL02(3);
  const int end_before = A(10 * 7 + 20);
  ASSERT_EQ(vks_test::open_md(3, "K.DAT", "OLD", 13), "OLD");
  EXPECT_EQ(rec(3, 1), 2);
  EXPECT_EQ(rec(3, 5), NWR + 701);
  EXPECT_EQ(rec(3, 8), end_before); // a new free-list block at the end of the array
  EXPECT_EQ(A(10 * 7 + 20), end_before + NWR - 3);
  vks::MACL02(3);

  // A file without an "ALLOCATE" block has no account; the flag stays 0.
  ASSERT_EQ(vks_test::open_md(4, "N.DAT", "NEW", -14), "EMPTY");
  vks_test::write_md(4, NWR + 1, w);
  vks::MACL02(4);
  ASSERT_EQ(vks_test::open_md(4, "N.DAT", "OLD", 14), "OLD");
  EXPECT_EQ(rec(4, 1), 0);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  vks::MACL02(4);
  // An "EXTEND" opening meets the block and fails.
  shell::SAFE.IPSWAL() = 0;
  ASSERT_EQ(vks_test::open_md(3, "K.DAT", "EXTEND", 13), "EXTEND");
  EXPECT_EQ(shell::SAFE.IERR(), -2);
  EXPECT_TRUE(has(listing(), "     UNKNOWN FILE STATUS KEYWORD:EXTEND"));
  shell::SAFE.IERR() = 0;
}

TEST_F(Alloc, CdArrayAreasGoInStackOrder)
{
  open();
  const int ia = 30;
  const int p1 = vks::IACD03(ia, 50);
  const int p2 = vks::IACD03(ia, 20);
  EXPECT_EQ(p1, 1);
  EXPECT_EQ(p2, 51);
  EXPECT_EQ(vks::IACD03(ia, 0), 71);
  vks::RECD03(ia, p1, 50); // below the last area: nothing changes
  EXPECT_EQ(vks::IACD03(ia, 0), 71);
  vks::RECD03(ia, p2, 20);
  EXPECT_EQ(vks::IACD03(ia, 0), 51);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  shell::SAFE.IPSWAL() = 0;
  vks::RECD03(ia, 40, 20); // reaches beyond the first free element
  EXPECT_EQ(shell::SAFE.IERR(), -3);
  shell::SAFE.IERR() = 0;
  vks::area(vks::cd_storage.BASE - 4) = vks::area(vks::cd_storage.BASE) + 2 * NWR; // two blocks
  EXPECT_EQ(vks::IACD03(ia, 3 * (NWR - 3)), 0);
  EXPECT_EQ(shell::SAFE.IERR(), -3);
  const Lines l = listing();
  EXPECT_TRUE(has(l, "     FIRST FREE ELEMENT IN CD-ARRAY:    51"));
  EXPECT_TRUE(has(l, " *** ERROR RETURN FROM IACD03 ***"));
  shell::SAFE.IERR() = 0;
}

// ---- Random allocation and release against an interval model --------------------------------

class AllocModelTest : public Alloc {};

// Runs STEPS random allocations and releases on MD-file 2 for SEED: every area handed out lies
// above the first block, below the limit and apart from every area held; every release of a
// held area succeeds; a release of words that are all free (released before, or above the
// high-water mark) is refused with status 1 and changes nothing in the account.
void run_allocator(unsigned SEED, int STEPS)
{
  std::mt19937 rng(SEED);
  const auto pick = [&](int LO, int HI) { return std::uniform_int_distribution<int>(LO, HI)(rng); };
  const auto word = [](int K) { return vks::ICDR00(vks::ACCOUNT_ARRAY, K); };
  const int limit = pick(0, 1) == 0 ? 2147483641 : NWR + 1 + pick(2000, 20000);
  int ip = 10 * 2 + 6;
  vks::SCDW00(vks::ACCOUNT_ARRAY, ip, limit);
  std::map<int, int> held; // start -> end (exclusive)
  const auto touches_held = [&](int P, int N) {
    const auto next = held.lower_bound(P);
    return (next != held.end() && next->first < P + N) ||
           (next != held.begin() && std::prev(next)->second > P);
  };
  // The account as the routines see it: the record and every block of the free list.
  const auto account = [&] {
    std::vector<int> a;
    for (int w = 1; w <= 8; ++w)
      a.push_back(word(20 + w));
    for (int P = word(28); P > 0 && a.size() < 100000; P = word(P))
      for (int k = 0; k < NWR - 3; ++k)
        a.push_back(word(P + k));
    return a;
  };
  int refused = 0;
  for (int step = 0; step < STEPS; ++step) {
    const int op = pick(0, 99);
    if (op < 50 || held.empty()) {
      const int n = pick(0, 3) == 0 ? pick(1, 2000) : pick(1, 60);
      int f = 2;
      const int p = vks::IAMD03(f, n);
      if (shell::SAFE.IERR() == -3 && limit < 2147483641) {
        shell::SAFE.IERR() = 0;
        continue;
      }
      ASSERT_EQ(shell::SAFE.IERR(), 0) << "seed " << SEED << " step " << step;
      ASSERT_GE(p, NWR + 1);
      ASSERT_LE(p + n, limit);
      ASSERT_FALSE(touches_held(p, n))
        << "seed " << SEED << " step " << step << ": " << p << " + " << n << " meets an area held";
      held[p] = p + n;
    } else if (op < 92) {
      auto it = held.begin();
      std::advance(it, pick(0, static_cast<int>(held.size()) - 1));
      vks::REMD03(2, it->first, it->second - it->first);
      ASSERT_EQ(shell::SAFE.IERR(), 0) << "seed " << SEED << " step " << step;
      held.erase(it);
    } else {
      const int mark = word(25);
      const int p = pick(NWR + 1, mark + 100);
      const int n = pick(1, 50);
      if (touches_held(p, n))
        continue;
      const std::vector<int> before = account();
      vks::REMD03(2, p, n);
      ASSERT_EQ(shell::SAFE.IERR(), 1) << "seed " << SEED << " step " << step << ": free area " << p
                                       << " + " << n << " released again";
      ASSERT_EQ(account(), before) << "seed " << SEED << " step " << step;
      shell::SAFE.IERR() = 0;
      ++refused;
    }
  }
  EXPECT_GT(refused, 0);
}

TEST_F(AllocModelTest, RandomAllocationsNeverOverlap)
{
  const char* env = std::getenv("VKS_MODEL_SECONDS");
  const double seconds = env != nullptr ? std::atof(env) : 0;
  const auto start = std::chrono::steady_clock::now();
  for (unsigned seed = 1;; ++seed) {
    const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > 0 ? elapsed >= seconds : seed > 6)
      break;
    shell::SAFE = {};
    vks::reset();
    open();
    run_allocator(seed, 3000);
    if (HasFatalFailure())
      return;
    vks::MACL02(0);
  }
}

} // namespace

} // namespace vks_alloc_test
