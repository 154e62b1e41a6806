// elemtype_test.cpp: element types saved into a save record and loaded back (entry, pointer
// block, the data areas its triples list), the refusal of a bad element-type mask before
// anything is stored, outside lengths refused, and saves whose block writes fail.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/safe.h"
#include "vks/alloc.h"
#include "vks/cdarray.h"
#include "vks/cio.h"
#include "vks/elemtype.h"
#include "vks/saverest.h"
#include "vks_support.h"

namespace {

using vks_test::FileSystemTest;
constexpr int NWSR = 64;
constexpr int L = 14;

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

void cd_write(int IA, int IP, const std::vector<int>& V)
{
  vks::NCDW01(IA, IP, static_cast<int>(V.size()), V);
}

// Element type 1, a basic element: its entry in CD-array 11, a pointer block of 10 words in
// CD-array 12 (a = 1, b = 1: one triple naming 7 words of CD-array 20).
class ElementTypes : public FileSystemTest {
protected:
  void SetUp() override
  {
    FileSystemTest::SetUp();
    ASSERT_EQ(vks_test::open_with_save_files({NWSR}, {-40}, 128, 99991), 0);
    S().word_no(29) = L;
    S().word_no(39) = 1;
    data_at = vks::IACD03(20, 7);
    cd_write(20, data_at, DATA);
    block_at = vks::IACD03(12, 10);
    block = {0, 1, 1, 77, 5, 20, data_at, 7, 0, 0};
    cd_write(12, block_at, block);
    entry = {0, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, block_at, 10};
    cd_write(11, 1, entry);
  }
  int save(std::vector<int> MASK, int ISFILE = 1)
  {
    vks::SAVE04(ISFILE, std::array<int, 2>{1, 9}, static_cast<int>(MASK.size()), MASK);
    return S().IERR();
  }
  int load()
  {
    int IPFREE = 0;
    int NFREE = 0;
    const std::array<int, 2> accept{1, 9};
    vks::ADDF04(1, 1, accept, 0, {}, 21, 2, 0, 30, IPFREE, NFREE);
    return S().IERR();
  }
  const std::vector<int> DATA{11, -12, 13, 14, 15, 16, 17};
  int data_at = 0;
  int block_at = 0;
  std::vector<int> block;
  std::vector<int> entry;
};

TEST_F(ElementTypes, RoundTripIntoNewSpace)
{
  ASSERT_EQ(save({1}), 0);
  // The tables of the saving run wiped: the load must rebuild them from the record alone.
  cd_write(11, 1, std::vector<int>(L, 0));
  cd_write(20, data_at, std::vector<int>(7, 0));
  ASSERT_EQ(load(), 0);
  const auto e = cd_read(11, 1, L);
  EXPECT_EQ(std::vector<int>(e.begin(), e.begin() + 12),
            std::vector<int>(entry.begin(), entry.begin() + 12));
  EXPECT_EQ(e[13], 10);
  ASSERT_NE(e[12], block_at); // a new pointer block
  const auto b = cd_read(12, e[12], 10);
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(b[3], 77);
  EXPECT_EQ(b[5], 20);
  EXPECT_NE(b[6], data_at); // the area in new space, every word back
  EXPECT_EQ(cd_read(20, b[6], 7), DATA);
  EXPECT_EQ(S().word_no(39), 1);
}

TEST_F(ElementTypes, DISABLED_ParametersAndCodeThreeRoundTrip)
{
  // Code 3: the areas of CD-arrays 33, 32, 34 and 35 at the pointer block's word 33.
  S().word_no(39) = 1;
  std::vector<int> big(40, 0);
  big[1] = 1;
  big[2] = 1;
  big[5] = 20;
  big[6] = data_at;
  big[7] = 7;
  const int at = vks::IACD03(33, 3);
  for (int a : {32, 33, 34, 35})
    cd_write(a, at, {a, a + 1, a + 2});
  big[32] = at;
  big[33] = 3;
  const int pb = vks::IACD03(12, 40);
  cd_write(12, pb, big);
  entry[12] = pb;
  entry[13] = 40;
  cd_write(11, 1, entry);
  ASSERT_EQ(save({1, 3}), 0);
  for (int a : {32, 33, 34, 35})
    cd_write(a, at, {0, 0, 0});
  ASSERT_EQ(load(), 0);
  const auto e = cd_read(11, 1, L);
  const auto b = cd_read(12, e[12], 40);
  ASSERT_GT(b[32], 0);
  EXPECT_EQ(b[33], 3);
  for (int a : {32, 33, 34, 35})
    EXPECT_EQ(cd_read(a, b[32], 3), (std::vector<int>{a, a + 1, a + 2})) << a;
}

struct MaskCase {
  const char* name;
  std::vector<int> mask;
  int code; // SAVE04's status (a mask STYP04 refuses with -2 is its -5)
};
void PrintTo(const MaskCase& c, std::ostream* os)
{
  *os << c.name;
}
class ElementTypeMask
  : public ElementTypes
  , public ::testing::WithParamInterface<MaskCase> {};
TEST_P(ElementTypeMask, StatusOfTheSave)
{
  const auto& c = GetParam();
  EXPECT_EQ(save(c.mask), c.code);
}
const MaskCase MASK_CASES[] = {
  {"codeThreeBeforeCodeOne", {3, 1}, -5},
  {"selectionAfterCodeThree", {1, 3, -5, 6}, -5},
  {"loadCasesBeforeCodeThree", {1, 4, 1, 7, 3}, -5},
  {"unknownCode", {1, 20}, -5},
  {"loadCaseCountBeyondMask", {1, 4, 50}, -5},
  {"codeCutByMaskEnd", {1, 105, 11, 1}, -5},
  {"codeOneThenSelection", {1, -5, 6}, 0},
  {"codeOneThenLoadCases", {1, 4, 2, 1, 2}, 0},
};
INSTANTIATE_TEST_SUITE_P(Masks,
                         ElementTypeMask,
                         ::testing::ValuesIn(MASK_CASES),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ElementTypes, SaveRefusesAPointerBlockBelowOne)
{
  entry[12] = 0;
  cd_write(11, 1, entry);
  EXPECT_EQ(save({1}), -5); // STYP04's -2, as SAVE04 reports it
}

TEST_F(ElementTypes, LoadRefusesAnEntryLengthThatDiffers)
{
  ASSERT_EQ(save({1}), 0);
  S().word_no(29) = L + 1;
  EXPECT_EQ(load(), -1); // a code below -7 ends the load
}

class ElementTypeFault
  : public ElementTypes
  , public ::testing::WithParamInterface<int> {};
TEST_P(ElementTypeFault, AFailedWriteIsNeverSuccess)
{
  vks::CioFaults f;
  f.fail_write = GetParam();
  f.write_errno = GetParam() == 1 ? 28 : 5; // the first as a full disk
  vks::set_cio_faults(f);
  EXPECT_LT(save({1}), 0);
  vks::set_cio_faults({});
}
INSTANTIATE_TEST_SUITE_P(NthWrite, ElementTypeFault, ::testing::Range(1, 3));

} // namespace
