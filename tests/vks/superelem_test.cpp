// superelem_test.cpp: the superelement table: an element type's entry found, and entries loaded
// from a save record merged into the table (appended, replacing, refused, ignored).
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/cdarray.h"
#include "vks/elemtype.h"
#include "vks/iselty.h"
#include "vks/savefile.h"
#include "vks_support.h"

namespace vks_superelem_test {

namespace {

using vks_test::FileSystemTest;
constexpr int NWSR = 64;
constexpr int IAS = 50;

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

// The table in CD-array 50, entries of 5 words; a record on save file 1 holds what LIAS09 reads.
class SuperelementTable : public FileSystemTest {
protected:
  void SetUp() override
  {
    FileSystemTest::SetUp();
    ASSERT_EQ(vks_test::open_with_save_files({NWSR}, {-40}, 128, 99991), 0);
    vks::ISELTY = {0, 5, IAS};
  }
  void table(const std::vector<int>& WORDS)
  {
    int ip = 1;
    vks::NCDW01(IAS, ip, static_cast<int>(WORDS.size()), WORDS);
    vks::ISELTY.NIAS = static_cast<int>(WORDS.size()) / 5;
  }
  // A record holding STREAM, opened for reading at its first data word.
  void record(const std::vector<int>& STREAM)
  {
    const std::array<int, 1> mask{1};
    vks_test::stream_record_for_reading({1, 0}, mask, STREAM);
  }
  int merge(int IELT, int& IPIAS)
  {
    int IER = 9;
    vks::LIAS09(IELT, IPIAS, IER);
    return IER;
  }
};

TEST_F(SuperelementTable, FindsAnEntryByItsElementType)
{
  table({10, 1, 1, 0, -1, 20, 4, 1, 0, -1});
  EXPECT_EQ(vks::FIAS09(4), 6);
  EXPECT_EQ(vks::FIAS09(3), 0);
  vks::ISELTY.IAS = 0; // no table to read: IELT 0 must not try
  EXPECT_EQ(vks::FIAS09(0), 0);
  EXPECT_EQ(S().IERR(), 0);
}

TEST_F(SuperelementTable, ANewSuperelementIsAppendedAndMarkedLoaded)
{
  table({10, 1, 1, 0, -1});
  record({5, 20, 2, 1, 0, 0});
  int IPIAS = 0;
  EXPECT_EQ(merge(2, IPIAS), 0);
  EXPECT_EQ(IPIAS, 6);
  EXPECT_EQ(vks::ISELTY.NIAS, 2);
  EXPECT_EQ(cd_read(IAS, 6, 5), (std::vector<int>{20, 2, 1, 0, -1}));
}

TEST_F(SuperelementTable, ASuperelementLoadedAgainReplacesTheOldOneAndItsTransElements)
{
  // Superelement 10 (type 1) with two trans-elements; the one marked -2 stays.
  table({10, 1, 1, 0, -1, -10, 3, 1, -1, -1, -10, 4, 1, -1, -2});
  record({5, 10, 7, 2, 0, 0});
  int IPIAS = 0;
  EXPECT_EQ(merge(7, IPIAS), 0);
  EXPECT_EQ(vks::ISELTY.NIAS, 2);
  EXPECT_EQ(cd_read(IAS, 1, 10), (std::vector<int>{10, 7, 2, 0, -1, -10, 4, 1, -1, -2}));
  EXPECT_EQ(IPIAS, 1);
  const auto l = listing();
  EXPECT_NE(std::find(l.begin(), l.end(), " *** WARNING FROM LIAS09 ***"), l.end());
}

TEST_F(SuperelementTable, ATransElementWithoutItsParentIsIgnored)
{
  table({10, 1, 1, 0, -1});
  record({5, -30, 5, 1, -9, 0});
  int IPIAS = 0;
  EXPECT_EQ(merge(5, IPIAS), 1);
  EXPECT_EQ(vks::ISELTY.NIAS, 1);
}

struct MergeCase {
  const char* name;
  int LIAS;
  std::vector<int> stream;
  int IELT, IER;
};
void PrintTo(const MergeCase& c, std::ostream* os)
{
  *os << c.name;
}
class MergeRefused
  : public SuperelementTable
  , public ::testing::WithParamInterface<MergeCase> {};
TEST_P(MergeRefused, LeavesTheTable)
{
  const MergeCase c = GetParam();
  table({10, 1, 1, 0, -1});
  record(c.stream);
  vks::ISELTY.LIAS = c.LIAS;
  int IPIAS = 0;
  EXPECT_EQ(merge(c.IELT, IPIAS), c.IER);
  S().IERR() = 0; // a load that failed left the file system's flag set
  vks::ISELTY.LIAS = 5;
  EXPECT_EQ(cd_read(IAS, 1, 5), (std::vector<int>{10, 1, 1, 0, -1}));
  EXPECT_EQ(vks::ISELTY.NIAS, 1);
}
INSTANTIATE_TEST_SUITE_P(
  Cases,
  MergeRefused,
  ::testing::Values(MergeCase{"scratchTooSmall", 11, {11, 20, 2, 1, 0, 0}, 2, -5},
                    MergeCase{"storedLengthDiffers", 5, {6, 20, 2, 1, 0, 0, 0}, 2, -3},
                    MergeCase{"anotherElementType", 5, {5, 20, 3, 1, 0, 0}, 2, -4},
                    MergeCase{"typeOfAnotherSuperelement", 5, {5, 20, 1, 1, 0, 0}, 1, -6},
                    MergeCase{"recordEndsEarly", 5, {5, 20}, 2, -2}),
  test_support::CaseName());

} // namespace

} // namespace vks_superelem_test
