// smlist_test.cpp: the supermatrix listings at every level and the table of superelements,
// against stored reference listings (tests/vks/golden/, blessed with tools/bless_listings.sh),
// with the sums and the statuses they return.
#include <bit>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/safe.h"
#include "support/reference_listing.h"
#include "support/scratch.h"
#include "vks/alloc.h"
#include "vks/cdarray.h"
#include "vks/iselty.h"
#include "vks/mdword.h"
#include "vks/smlist.h"
#include "vks/supermatrix.h"
#include "vks_support.h"

namespace vks_smlist_test {

namespace {

using vks_test::FileSystemTest;

shell::SAFE_Block& S()
{
  return shell::SAFE;
}

void cd_put(int IA, int IP, std::vector<int> W)
{
  vks::NCDW01(IA, IP, static_cast<int>(W.size()), W);
}

// Records in CD-array 41, address tables in 42, blocks on MD-file 1; the listing under test
// goes to a file of its own, without the opening's lines.
class SupermatrixListing : public FileSystemTest {
protected:
  void SetUp() override
  {
    FileSystemTest::SetUp();
    ASSERT_EQ(vks_test::open_file_system(64, 20000), 0);
    ASSERT_EQ(test_support::open_replace(6, file("SM.LIS")), 0);
  }
  std::vector<std::string> lines()
  {
    return vks_test::trimmed(test_support::close_and_read(6, file("SM.LIS")));
  }
  void expect_reference(const std::string& NAME)
  {
    EXPECT_EQ(test_support::compare_with_reference(
                lines(), "tests/vks/golden", NAME, test_support::Agreement::EXACT),
              "");
  }
  // A record of type IT with boundaries ROWS (COLUMNS for type 5) and flags FLAGS, its blocks
  // allocated; returns its position.
  int matrix(int IT,
             const std::vector<int>& ROWS,
             const std::vector<int>& COLUMNS,
             const std::vector<int>& FLAGS)
  {
    const int ipma = vks::IACD03(42, static_cast<int>(FLAGS.size()) + 2);
    std::vector<int> t{0, 0};
    t.insert(t.end(), FLAGS.begin(), FLAGS.end());
    cd_put(42, ipma, t);
    std::vector<int> r{5,
                       6,
                       IT,
                       42,
                       ipma,
                       static_cast<int>(ROWS.size()) - 1,
                       IT == 5 ? static_cast<int>(COLUMNS.size()) - 1 : -1};
    r.insert(r.end(), ROWS.begin(), ROWS.end());
    r.insert(r.end(), COLUMNS.begin(), COLUMNS.end());
    const int ip = vks::IACD03(41, static_cast<int>(r.size()));
    cd_put(41, ip, r);
    int IFILE = 1;
    vks::ALSM03(41, ip, IFILE);
    return ip;
  }
  // Fills block B (0-based, in block order) of the matrix at IP with N values: 1.25 * k, every
  // third one zero.
  void fill(int IP, int B, int N)
  {
    const int ipma = vks::ICDR00(41, IP + 4);
    int at = vks::ICDR00(42, ipma + 2 + B);
    std::vector<int> w(static_cast<std::size_t>(N));
    for (int k = 0; k < N; ++k)
      w[static_cast<std::size_t>(k)] = std::bit_cast<int>(k % 3 == 2 ? 0.f : 1.25f * (k + 1));
    vks::MAWT02(1, at, N, w);
  }
};

TEST_F(SupermatrixListing, BlockDiagonalAtEveryLevel)
{
  // Partitions of 3 and 2 rows: blocks of 9 and 4 values, the second temporarily zero.
  const int ip = matrix(3, {1, 4, 6}, {}, {1, -1});
  fill(ip, 0, 9);
  for (int IOP = 1; IOP <= 5; ++IOP) {
    int NSTORED = -1;
    int NALLOC = -1;
    vks::PSMS05(41, ip, IOP, NSTORED, NALLOC);
    EXPECT_EQ(NSTORED, 9);
    EXPECT_EQ(NALLOC, 13);
  }
  EXPECT_EQ(S().IERR(), 0);
  expect_reference("block_diagonal.lis");
}

TEST_F(SupermatrixListing, SymmetricListsOnlyTheBlocksOnAndAboveTheDiagonal)
{
  const int ip = matrix(4, {1, 3, 4}, {}, {1, 0, 1});
  fill(ip, 0, 4);
  fill(ip, 2, 1);
  int NSTORED = 0;
  int NALLOC = 0;
  vks::PSMS05(41, ip, 4, NSTORED, NALLOC);
  EXPECT_EQ(NSTORED, 5);
  expect_reference("symmetric.lis");
}

TEST_F(SupermatrixListing, TenColumnsArePrintedInTwoBands)
{
  const int ip = matrix(5, {1, 3}, {1, 11}, {1});
  fill(ip, 0, 20);
  int NSTORED = 0;
  int NALLOC = 0;
  vks::PSMS05(41, ip, 5, NSTORED, NALLOC);
  EXPECT_EQ(NSTORED, 20);
  expect_reference("general_bands.lis");
}

TEST_F(SupermatrixListing, AnUnpartitionedMatrixIsOneBlock)
{
  int f = 1;
  const int area = vks::IAMD03(f, 6);
  const int ip = vks::IACD03(41, 7);
  cd_put(41, ip, {1, 2, 105, 1, area, 2, 3});
  std::vector<int> w{0, std::bit_cast<int>(2.5f), 0, 0, std::bit_cast<int>(-1.e-30f), 7};
  int at = area;
  vks::MAWT02(1, at, 6, w);
  int NSTORED = 0;
  int NALLOC = 0;
  vks::PSMS05(41, ip, 4, NSTORED, NALLOC);
  EXPECT_EQ(NSTORED, 6);
  expect_reference("unpartitioned.lis");
}

TEST_F(SupermatrixListing, RefusalsStopTheListing)
{
  int NSTORED = 0;
  int NALLOC = 0;
  vks::PSMS05(0, 1, 3, NSTORED, NALLOC);
  EXPECT_EQ(S().IERR(), -1);
  S().IERR() = 0;
  const int ip = vks::IACD03(41, 7);
  cd_put(41, ip, {1, 2, 7, 1, 1, 1, 1});
  vks::PSMS05(41, ip, 3, NSTORED, NALLOC);
  EXPECT_EQ(S().IERR(), -2);
  expect_reference("refusals.lis");
}

TEST_F(SupermatrixListing, TheTableOfSuperelements)
{
  // Element records of 11 words: NSE and NLEVEL of elements 1 to 3.
  S().word_no(30) = 11;
  std::vector<int> e(33, 0);
  e[0] = 2; // element 1: a superelement of 2 subelements, level 1
  e[1] = 1;
  e[11] = -1; // element 2: a trans-element of parent 1, level 2
  e[12] = 2;
  e[22] = 0; // element 3: a basic element
  e[23] = 3;
  cd_put(11, 1, e);
  vks::ISELTY = {5, 5, 50};
  cd_put(50, 1, {10,  1, 1, 0,  -1,   // built
                 -10, 2, 2, -1, -1,   // trans-element whose NSE agrees
                 0,   3, 3, 0,  -1,   // SELTYP 0: no line
                 4,   0, 7, 0,  0,    // empty
                 -10, 2, 2, 5,  -1}); // NSE disagrees: the listing stops
  int IERR = 0;
  S().IPSW08() = 2;
  vks::PIAS05(IERR);
  EXPECT_EQ(IERR, -2);
  expect_reference("superelements.lis");
}

} // namespace

} // namespace vks_smlist_test
