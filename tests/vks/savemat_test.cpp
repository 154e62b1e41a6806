// savemat_test.cpp: supermatrices, the matrix administration and areas of triples saved in a
// record and loaded back: every block's values in new space, a matrix saved without its data,
// an unpartitioned matrix, the accounts restored in place or kept aside, and the statuses of the
// savers and loaders.
#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/alloc.h"
#include "vks/area.h"
#include "vks/cdarray.h"
#include "vks/mdword.h"
#include "vks/savefile.h"
#include "vks/savemat.h"
#include "vks/saverest.h"
#include "vks/supermatrix.h"
#include "vks_support.h"

namespace vks_savemat_test {

namespace {

using vks_test::FileSystemTest;
constexpr int NWSR = 64;

shell::SAFE_Block& S()
{
  return shell::SAFE;
}

std::vector<int> cd_read(int IA, int IP, int N)
{
  std::vector<int> v(static_cast<std::size_t>(N));
  vks::NCDR01(IA, IP, N, v);
  return v;
}

void cd_put(int IA, int IP, std::vector<int> W)
{
  vks::NCDW01(IA, IP, static_cast<int>(W.size()), W);
}

std::vector<int> values(int N, int SEED)
{
  std::vector<int> v(static_cast<std::size_t>(N));
  for (int k = 0; k < N; ++k)
    v[static_cast<std::size_t>(k)] = std::bit_cast<int>(0.5f * static_cast<float>(SEED * 100 + k));
  return v;
}

// Save file 1 direct, 64-word blocks; records in CD-array 20, tables in 21, blocks on MD-file 1.
class SavedMatrices : public FileSystemTest {
protected:
  void SetUp() override
  {
    FileSystemTest::SetUp();
    ASSERT_EQ(vks_test::open_with_save_files({NWSR}, {-40}, 128, 99991), 0);
  }
  // A type-4 matrix of partitions 2, 3 and 1 rows, block (1,2) zero, each stored block filled
  // with its own values; returns the record's position.
  int symmetric()
  {
    const std::vector<int> flags{1, 0, 1, 1, 1, 1};
    const int ipma = vks::IACD03(21, 8);
    std::vector<int> t{0, 0};
    t.insert(t.end(), flags.begin(), flags.end());
    cd_put(21, ipma, t);
    const int ip = vks::IACD03(20, 11);
    cd_put(20, ip, {1, 2, 4, 21, ipma, 3, -1, 1, 3, 6, 7});
    int IFILE = 1;
    vks::ALSM03(20, ip, IFILE);
    const auto table = cd_read(21, ipma, 8);
    for (int b = 0; b < 6; ++b) {
      int at = table[static_cast<std::size_t>(b + 2)];
      if (at > 0) {
        auto v = values(SIZES[static_cast<std::size_t>(b)], b);
        vks::MAWT02(1, at, static_cast<int>(v.size()), v);
      }
    }
    return ip;
  }
  static constexpr std::array<int, 6> SIZES{4, 6, 9, 2, 3, 1};
  // Loads save file 1 with MD-file 1 as the target; the free list in CD-array 30.
  std::vector<int> load_all(int IFLAG = 1, int NFREE = 0)
  {
    int IPFREE = 0;
    const std::array<int, 2> any{0, 0};
    vks::ADDF04(IFLAG, 1, any, 0, {}, 22, 1, 0, 30, IPFREE, NFREE);
    return S().IERR() < 0 ? std::vector<int>{} : cd_read(30, IPFREE, NFREE);
  }
  int save(int ISFILE, const std::vector<int>& MASK)
  {
    vks::SAVE04(ISFILE, std::array<int, 2>{0, 1}, static_cast<int>(MASK.size()), MASK);
    return S().IERR();
  }
};

TEST_F(SavedMatrices, ASymmetricMatrixComesBackBlockForBlockInNewSpace)
{
  const int ip = symmetric();
  ASSERT_EQ(save(1, {10, 0, 0, 20, ip}), 0);
  const auto fl = load_all();
  ASSERT_EQ(S().IERR(), 0);
  ASSERT_EQ(fl.size(), 5u);
  EXPECT_EQ(fl[3], vks::DESCRIPTOR_ARRAY);
  const int nip = fl[4];
  const auto d = cd_read(vks::DESCRIPTOR_ARRAY, nip, 11);
  EXPECT_EQ(d[2], 4);
  EXPECT_EQ(d[3], vks::BLOCK_TABLE_ARRAY);
  EXPECT_EQ((std::vector<int>(d.begin() + 5, d.end())), (std::vector<int>{3, -1, 1, 3, 6, 7}));
  const auto old_table = cd_read(21, cd_read(20, ip + 4, 1)[0], 8);
  const auto table = cd_read(vks::BLOCK_TABLE_ARRAY, d[4], 8);
  EXPECT_EQ(table[0], 1);
  EXPECT_EQ(table[3], 0); // the zero block stays without area
  for (int b = 0; b < 6; ++b) {
    const int at = table[static_cast<std::size_t>(b + 2)];
    if (b == 1)
      continue;
    ASSERT_GT(at, 0) << "block " << b + 1;
    EXPECT_NE(at, old_table[static_cast<std::size_t>(b + 2)]);
    std::vector<int> v(static_cast<std::size_t>(SIZES[static_cast<std::size_t>(b)]));
    int p = at;
    vks::MARD02(1, p, static_cast<int>(v.size()), v);
    EXPECT_EQ(v, values(SIZES[static_cast<std::size_t>(b)], b)) << "block " << b + 1;
  }
}

TEST_F(SavedMatrices, WithoutTheMdDataOnlyTheDescriptorAndTableComeBack)
{
  const int ip = symmetric();
  int f = 1;
  const int next_before = vks::IAMD03(f, 1);
  vks::REMD03(1, next_before, 1);
  ASSERT_EQ(save(-1, {10, 0, 0, 20, ip}), 0);
  const auto fl = load_all();
  ASSERT_EQ(S().IERR(), 0);
  const auto d = cd_read(vks::DESCRIPTOR_ARRAY, fl[4], 11);
  const auto table = cd_read(vks::BLOCK_TABLE_ARRAY, d[4], 8);
  EXPECT_EQ(table[0], 1);
  EXPECT_EQ(table[1], 0);
  EXPECT_EQ(vks::IAMD03(f, 1), next_before); // no block was allocated
}

TEST_F(SavedMatrices, AnUnpartitionedMatrixGoesBackToItsFile)
{
  int f = 1;
  const int area = vks::IAMD03(f, 6);
  auto v = values(6, 9);
  int at = area;
  vks::MAWT02(1, at, 6, v);
  const int ip = vks::IACD03(20, 7);
  cd_put(20, ip, {1, 2, 105, 1, area, 2, 3});
  ASSERT_EQ(save(1, {10, 0, 0, 20, ip}), 0);
  const auto fl = load_all();
  ASSERT_EQ(S().IERR(), 0);
  const auto d = cd_read(vks::DESCRIPTOR_ARRAY, fl[4], 7);
  EXPECT_EQ(d[3], 1);
  EXPECT_NE(d[4], area);
  std::vector<int> back(6);
  at = d[4];
  vks::MARD02(1, at, 6, back);
  EXPECT_EQ(back, v);
}

TEST_F(SavedMatrices, AnAreaOfTriplesComesBackWithTheAreasItLists)
{
  // CD-array 25 lists two areas of CD-array 26 (10 and 4 words) and an empty triple.
  const int p1 = vks::IACD03(26, 10);
  const int p2 = vks::IACD03(26, 4);
  cd_put(26, p1, values(10, 1));
  cd_put(26, p2, values(4, 2));
  const int ip = vks::IACD03(25, 9);
  cd_put(25, ip, {26, p1, 10, 26, p2, 4, 0, 0, 0});
  ASSERT_EQ(save(1, {111, 0, 0, 25, ip, 9}), 0);
  const int ipa = vks::IACD03(25, 0);
  load_all();
  ASSERT_EQ(S().IERR(), 0);
  const auto t = cd_read(25, ipa, 9);
  EXPECT_EQ(t[0], 26);
  EXPECT_EQ(t[2], 10);
  EXPECT_GT(t[1], p2); // new space behind the old
  EXPECT_EQ(cd_read(26, t[1], 10), values(10, 1));
  EXPECT_EQ(cd_read(26, t[4], 4), values(4, 2));
  EXPECT_EQ((std::vector<int>(t.begin() + 6, t.end())), (std::vector<int>{0, 0, 0}));
}

TEST_F(SavedMatrices, AnEmptyAreaOfTriplesIsOneWord)
{
  const int ip = vks::IACD03(25, 1);
  ASSERT_EQ(save(1, {111, 0, 0, 25, ip, 0}), 0);
  const int before = vks::IACD03(25, 0);
  load_all();
  EXPECT_EQ(S().IERR(), 0);
  EXPECT_EQ(vks::IACD03(25, 0), before);
}

TEST_F(SavedMatrices, TheAdministrationIsKeptAsideOrRestoredInPlace)
{
  int f = 1;
  const int before = vks::IAMD03(f, 40);
  const int M = vks::area(vks::cd_storage.BASE + vks::CD_STRIDE * vks::ACCOUNT_ARRAY);
  const auto accounts = cd_read(vks::ACCOUNT_ARRAY, 1, M);
  ASSERT_EQ(save(1, {13, 0, 0, 0, 0, 0}), 0);

  // Loaded as data, the account words go to CD-array 8.
  load_all();
  ASSERT_EQ(S().IERR(), 0);
  EXPECT_EQ(cd_read(vks::FOREIGN_ACCOUNT_ARRAY, 1, M), accounts);

  // Restored in place, MD-file 1's account forgets what was allocated since the save.
  const int later = vks::IAMD03(f, 40);
  ASSERT_GT(later, before);
  load_all(-1, -1);
  ASSERT_EQ(S().IERR(), 0);
  EXPECT_EQ(vks::IAMD03(f, 40), later);
}

TEST_F(SavedMatrices, TheAdministrationOfAnotherSystemIsRefusedBeforeAnythingChanges)
{
  // A record written by a system of 6 MD-files: its table ends with (19, 4, 6, 99).
  const std::array<int, 6> mask{13, 0, 0, 0, 0, 0};
  const std::vector<int> stream{13, 111, 222, 333, 444, 555, 666, 555, 0, 0, 19, 4, 6, 99, 0};
  vks_test::write_stream_record({0, 1}, mask, stream);
  const int mrc = vks::area(19 + vks::PX_MRC);
  const int w29 = S().word_no(29);
  vks_test::open_record();
  vks::LMAC04(-4);
  EXPECT_EQ(S().IERR(), -11);
  EXPECT_EQ(vks::area(19 + vks::PX_MRC), mrc);
  EXPECT_EQ(S().word_no(29), w29); // not the record's 555
}

// The statuses of the savers and loaders called on their own.
struct MatrixStatus {
  const char* name;
  std::function<void()> run;
  int code;
};
void PrintTo(const MatrixStatus& c, std::ostream* os)
{
  *os << c.name;
}
class MatrixStatusTable
  : public SavedMatrices
  , public ::testing::WithParamInterface<MatrixStatus> {};
TEST_P(MatrixStatusTable, IsTheDocumentedCode)
{
  vks::SADM04(1);
  const std::array<int, 1> mask{10};
  vks::SCON04(std::array<int, 2>{0, 1}, 1, mask);
  GetParam().run();
  EXPECT_EQ(S().IERR(), GetParam().code);
}
// Reads back, as a loader, a record whose stream holds WORDS.
void loader_meets(const std::vector<int>& WORDS, const std::function<void()>& LOADER)
{
  vks::STOR04(static_cast<int>(WORDS.size()), 0, 0, WORDS, 0);
  vks_test::end_record();
  vks_test::open_record();
  LOADER();
}
const MatrixStatus MATRIX_CASES[] = {
  {"sspmArrayZero", [] { vks::SSPM04(0, 1, 1); }, -2},
  {"sspmPositionZero", [] { vks::SSPM04(20, 0, 1); }, -2},
  {"sspmTableArrayInvalid",
   [] {
     cd_put(20, 1, {0, 0, 2, 0, 1, 1, -1, 1, 2});
     vks::SSPM04(20, 1, 1);
   },
   -3},
  {"sspmBlocksOnNoFile",
   [] {
     cd_put(21, 1, {0, 0, 5});
     cd_put(20, 1, {0, 0, 2, 21, 1, 1, -1, 1, 2});
     vks::SSPM04(20, 1, 1);
   },
   -1},
  {"lspmFlagWordUnknown",
   [] {
     loader_meets({30, 0, 0, 1}, [] {
       int a = 0, p = 0, f = 1;
       vks::LSPM04(a, p, f);
     });
   },
   -5},
  {"lspmGeneralWithoutColumns",
   [] {
     loader_meets({20, 0, 0, 5, 0, 0, 1, 0, 1, 2}, [] {
       int a = 0, p = 0, f = 1;
       vks::LSPM04(a, p, f);
     });
   },
   -5},
  {"lspmStreamEndsEarly",
   [] {
     loader_meets({10, 0, 0}, [] {
       int a = 0, p = 0, f = 1;
       vks::LSPM04(a, p, f);
     });
   },
   -3},
  {"scmdLengthNotTriples", [] { vks::SCMD09(25, 1, 4, 1, 1); }, -2},
  {"scmdArrayZero", [] { vks::SCMD09(0, 1, 3, 1, 1); }, -2},
  {"lcmdKindUnknown",
   [] {
     int ipa = 0, nwa = 0;
     vks::LCMD09(25, 3, ipa, nwa, 1);
   },
   -2},
  {"lmacTableTooShort",
   [] {
     loader_meets({3, 1, 2, 3}, [] { vks::LMAC04(1); });
   },
   -3},
};
INSTANTIATE_TEST_SUITE_P(Cases,
                         MatrixStatusTable,
                         ::testing::ValuesIn(MATRIX_CASES),
                         test_support::CaseName());

} // namespace

} // namespace vks_savemat_test
