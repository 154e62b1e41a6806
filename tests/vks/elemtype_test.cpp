// elemtype_test.cpp: element types saved into a save record and loaded back (entry, pointer
// block, the data areas its triples list), the refusal of a bad element-type mask before
// anything is stored, outside lengths refused, and saves whose block writes fail.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "shell/safe.h"
#include "vks/alloc.h"
#include "vks/cdarray.h"
#include "vks/cio.h"
#include "vks/elemtype.h"
#include "vks/iselty.h"
#include "vks/savefile.h"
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

TEST_F(ElementTypes, ParametersAndCodeThreeRoundTrip)
{
  // A basic element whose stored head (a + 4 = 34 words) holds word 13, its parameters'
  // position, and words 33 and 34, the position and length of its code-3 areas, which are
  // parallel: one position in each of CD-arrays 32 to 35. One triple follows (words 35 .. 37),
  // then three empty supermatrix references (38 .. 40).
  constexpr int PL = 40;
  std::vector<int> big(PL, 0);
  big[1] = 30; // a
  big[2] = 1;  // b
  big[12] = 555;
  int at = 0;
  for (int a : {32, 33, 34, 35}) {
    const int p = vks::IACD03(a, 3);
    ASSERT_TRUE(at == 0 || p == at);
    at = p;
    cd_write(a, at, {a, a + 1, a + 2});
  }
  big[32] = at;
  big[33] = 3;
  big[34] = 20;
  big[35] = data_at;
  big[36] = 7;
  const int pb = vks::IACD03(12, PL);
  cd_write(12, pb, big);
  entry[12] = pb;
  entry[13] = PL;
  cd_write(11, 1, entry);
  ASSERT_EQ(save({1, 3}), 0);
  for (int a : {32, 33, 34, 35})
    cd_write(a, at, {0, 0, 0});
  // Array 32 hands out an area of its own before the load: the loaded areas must go past it in
  // all four arrays, not only in 33, or its words are overwritten.
  const int other = vks::IACD03(32, 5);
  cd_write(32, other, {-1, -2, -3, -4, -5});
  ASSERT_EQ(load(), 0);
  const auto e = cd_read(11, 1, L);
  ASSERT_EQ(e[13], PL);
  const auto b = cd_read(12, e[12], PL);
  EXPECT_EQ(b[12], 555); // the head as it was stored
  ASSERT_GE(b[32], other + 5);
  EXPECT_EQ(b[33], 3);
  for (int a : {32, 33, 34, 35})
    EXPECT_EQ(cd_read(a, b[32], 3), (std::vector<int>{a, a + 1, a + 2})) << a;
  EXPECT_EQ(cd_read(32, other, 5), (std::vector<int>{-1, -2, -3, -4, -5}));
  EXPECT_EQ(cd_read(20, b[35], 7), DATA);
  // The next area of each array starts past the loaded one.
  for (int a : {32, 33, 34, 35})
    EXPECT_GE(vks::IACD03(a, 0), b[32] + 3) << a;
}

// Element type 2 beside type 1: a superelement of two subelements (type 1 twice) with entry 7
// in the superelement table (CD-array 50, entries of 5 words). Its pointer block of 100 words
// gives the position of each of its arrays at the array's number; word 90 is a word kept as it
// stands. Parameters (11 words, SAFE word 30): p(1) = 2 sizes array 15 (3 words), p(2) = 3
// array 18, p(4) = 1 array 20, p(11) = 2 array 24; array 19 is absent (p(3) = 0). Array 16's
// last word, 4, sizes array 17. The superelement data: triple areas 60 (a CD-array area and an
// empty triple), 57 (an MD-file area and an empty triple) and 67 (empty); arrays 69, 55, 77, 61,
// 53, 54, 76, 82 of a word per subelement; 84 its two counts (1, 2) and 3 words; 85 twice 77.
class SuperelementTypes : public ElementTypes {
protected:
  static constexpr int IAS = 50;
  static constexpr int N = 2;
  void SetUp() override
  {
    ElementTypes::SetUp();
    S().word_no(39) = 2;
    vks::ISELTY = {0, 5, IAS};
    cd_write(IAS, 1, IAS_ENTRY);
    vks::ISELTY.NIAS = 1;
    pb.assign(100, 0);
    pb[89] = 4242;
    for (const auto& [a, words] : arrays) {
      pb[static_cast<std::size_t>(a - 1)] = vks::IACD03(a, static_cast<int>(words.size()));
      cd_write(a, pb[static_cast<std::size_t>(a - 1)], words);
    }
    cd_area = vks::IACD03(40, 2);
    cd_write(40, cd_area, CD_DATA);
    int md = 1;
    md_area = vks::IAMD03(md, 3);
    ASSERT_GT(md_area, 0);
    vks_test::write_md(1, md_area, MD_DATA);
    triple(60, {40, cd_area, 2, 0, 0, 0});
    triple(57, {1, md_area, 3, 0, 0, 0});
    triple(67, {0, 0, 0, 0, 0, 0});
    block2 = vks::IACD03(12, 100);
    cd_write(12, block2, pb);
    std::vector<int> e2(L, 0);
    e2[0] = N;
    e2[12] = block2;
    e2[13] = 100;
    cd_write(11, L + 1, e2);
  }
  void triple(int A, std::vector<int> WORDS)
  {
    pb[static_cast<std::size_t>(A - 1)] = vks::IACD03(A, 6);
    cd_write(A, pb[static_cast<std::size_t>(A - 1)], WORDS);
  }
  int save2(std::vector<int> MASK)
  {
    vks::SAVE04(1, std::array<int, 2>{2, 5}, static_cast<int>(MASK.size()), MASK);
    return S().IERR();
  }
  int load2()
  {
    int IPFREE = 0;
    int NFREE = 0;
    const std::array<int, 2> accept{2, 5};
    vks::ADDF04(1, 1, accept, 0, {}, 21, 2, 0, 30, IPFREE, NFREE);
    return S().IERR();
  }
  // Everything of the saving run wiped: entry, pointer block, arrays, areas, table.
  void wipe()
  {
    cd_write(11, L + 1, std::vector<int>(L, 0));
    cd_write(12, block2, std::vector<int>(100, 0));
    for (const auto& [a, words] : arrays)
      cd_write(a, pb[static_cast<std::size_t>(a - 1)], std::vector<int>(words.size(), 0));
    for (int a : {60, 57, 67})
      cd_write(a, pb[static_cast<std::size_t>(a - 1)], std::vector<int>(6, 0));
    cd_write(40, cd_area, {0, 0});
    vks_test::write_md(1, md_area, {0, 0, 0});
    cd_write(IAS, 1, std::vector<int>(5, 0));
    vks::ISELTY.NIAS = 0;
  }
  const std::vector<int> IAS_ENTRY{7, 2, 1, 0, 0};
  const std::vector<int> CD_DATA{91, 92};
  const std::vector<int> MD_DATA{71, 72, 73};
  const std::vector<std::pair<int, std::vector<int>>> arrays{
    {13, {2, 3, 0, 1, 0, 0, 0, 0, 0, 0, 2}},
    {14, {1, 1}},
    {15, {150, 151, 152}},
    {16, {160, 161, 4}},
    {17, {170, 171, 172, 173}},
    {18, {180, 181, 182}},
    {20, {200}},
    {24, {240, 241}},
    {69, {690, 691}},
    {55, {550, 551}},
    {77, {770, 771}},
    {61, {610, 611}},
    {53, {530, 531}},
    {54, {540, 541}},
    {76, {760, 761}},
    {82, {820, 821}},
    {84, {1, 2, 841, 842, 843}},
    {85, {850, 851, 852, 853}},
  };
  std::vector<int> pb;
  int block2 = 0;
  int cd_area = 0;
  int md_area = 0;
};

TEST_F(SuperelementTypes, RoundTripIntoNewSpace)
{
  ASSERT_EQ(save2({1, 101}), 0);
  wipe();
  ASSERT_EQ(load2(), 0);
  const auto e = cd_read(11, L + 1, L);
  EXPECT_EQ(e[0], N);
  ASSERT_EQ(e[13], 100);
  ASSERT_GT(e[12], 0);
  const auto b = cd_read(12, e[12], 100);
  EXPECT_EQ(b[89], 4242);
  EXPECT_EQ(b[18], 0); // array 19: absent, no place
  for (const auto& [a, words] : arrays) {
    const int at = b[static_cast<std::size_t>(a - 1)];
    ASSERT_GT(at, 0) << "array " << a;
    EXPECT_EQ(cd_read(a, at, static_cast<int>(words.size())), words) << "array " << a;
  }
  // The triple areas name the areas' new places, which hold the data again.
  const auto t60 = cd_read(60, b[59], 6);
  EXPECT_EQ(t60[0], 40);
  EXPECT_EQ(t60[2], 2);
  EXPECT_EQ(cd_read(40, t60[1], 2), CD_DATA);
  EXPECT_EQ((std::vector<int>(t60.begin() + 3, t60.end())), (std::vector<int>{0, 0, 0}));
  const auto t57 = cd_read(57, b[56], 6);
  EXPECT_EQ(t57[0], 1);
  EXPECT_EQ(t57[2], 3);
  EXPECT_NE(t57[1], md_area);
  EXPECT_EQ(vks_test::read_md(1, t57[1], 3), MD_DATA);
  EXPECT_EQ(cd_read(67, b[66], 6), std::vector<int>(6, 0));
  // The superelement-table entry, marked loaded.
  ASSERT_EQ(vks::ISELTY.NIAS, 1);
  const int at = vks::FIAS09(2);
  ASSERT_GT(at, 0);
  EXPECT_EQ(cd_read(IAS, at, 5), (std::vector<int>{7, 2, 1, 0, -1}));
}

TEST_F(SuperelementTypes, SubelementTypesOfASuperelement)
{
  // MARK(1) = -2: the superelement's subelement types (type 1, named twice, saved once), then a
  // closing 0.
  const std::vector<int> mask{1};
  vks::SAVE04(1, std::array<int, 2>{-2, 5}, 1, mask);
  ASSERT_EQ(S().IERR(), 0);
  cd_write(11, 1, std::vector<int>(L, 0));
  cd_write(20, data_at, std::vector<int>(7, 0));
  int IPFREE = 0;
  int NFREE = 0;
  const std::array<int, 2> accept{-2, 5};
  vks::ADDF04(1, 1, accept, 0, {}, 21, 2, 0, 30, IPFREE, NFREE);
  ASSERT_EQ(S().IERR(), 0);
  const auto e = cd_read(11, 1, L);
  EXPECT_EQ(e[13], 10);
  const auto b = cd_read(12, e[12], 10);
  EXPECT_EQ(cd_read(20, b[6], 7), DATA);
}

// The superelement data one code of the mask selects, saved by SSES09 alone into a record and,
// when that succeeds, loaded back by LSES09 from it: the status, the code's length and the
// message of a refusal.
struct SuperCodeCase {
  const char* name;
  std::vector<int> code;
  int IERR;   // SSES09's status
  int IAMASK; // both routines' code length on success
  const char* text;
};
void PrintTo(const SuperCodeCase& c, std::ostream* os)
{
  *os << c.name;
}
class SuperCodeSave
  : public SuperelementTypes
  , public ::testing::WithParamInterface<SuperCodeCase> {};
TEST_P(SuperCodeSave, StatusAndLoadBack)
{
  const auto& c = GetParam();
  if (std::string_view(c.name) == "superelementWithoutTableEntry")
    vks::ISELTY.NIAS = 0;
  const std::array<int, 1> mask{1};
  vks::SADM04(1);
  vks::SCON04(std::array<int, 2>{2, 5}, 1, mask);
  int IAMASK = 0;
  vks::SSES09(2, c.code, IAMASK, 1);
  EXPECT_EQ(S().IERR(), c.IERR);
  if (c.IERR < 0) {
    const auto l = listing();
    EXPECT_NE(std::find(l.begin(), l.end(), " *** ERROR RETRUN FROM SSES09 ***"), l.end());
    EXPECT_TRUE(
      std::any_of(l.begin(),
                  l.end(),
                  [&](const std::string& x) { return x.find(c.text) != std::string::npos; }))
      << c.text;
    return;
  }
  EXPECT_EQ(IAMASK, c.IAMASK);
  vks::SDUM04();
  vks::SDUM04();
  vks::SADM04(1);
  vks::TPRW04(1);
  int ICON = 0;
  std::array<int, 2> MARK{};
  vks::LCON04(ICON, MARK);
  ASSERT_EQ(ICON, 0);
  IAMASK = 0;
  vks::LSES09(2, c.code, IAMASK, 1);
  EXPECT_EQ(S().IERR(), 0);
  EXPECT_EQ(IAMASK, c.IAMASK);
}
const SuperCodeCase SUPER_CODE_CASES[] = {
  {"superelementData", {101}, 0, 1, ""},
  {"subelementWords", {107}, 0, 1, ""},
  {"cdTripleArea", {102, 60, 6}, 0, 3, ""},
  {"mdTripleArea", {103, 57, 6}, 0, 3, ""},
  {"typesArea", {104, 18, 3}, 0, 3, ""},
  {"partOfPointerBlock", {105, 12, 90, 1}, 0, 4, ""},
  {"areaAtAPosition", {106, 40, 1, 2}, 0, 4, ""},
  {"superelementWithoutTableEntry",
   {101},
   -2,
   0,
   "POINTER TO ARRAY NO.  50 EQUAL TO ZERO OR NEGATIVE."},
  {"arrayWithoutPosition", {104, 19, 3}, -2, 0, "TO ARRAY NO.  19 EQUAL TO ZERO"},
  {"tripleAreaWithoutPosition", {102, 62, 6}, -2, 0, "TO ARRAY NO.  62 EQUAL TO ZERO"},
  {"unknownCode", {108}, -3, 0, "ERROR IN INPUT ARGUMENT. ICODE =   108"},
  {"areaNotOfTriples", {102, 60, 4}, -1, 0, "SAVING ARRAY NO.  60"},
};
INSTANTIATE_TEST_SUITE_P(Codes,
                         SuperCodeSave,
                         ::testing::ValuesIn(SUPER_CODE_CASES),
                         [](const auto& i) { return std::string(i.param.name); });

// LSES09 on a record whose stream is given word by word: SKIP words are read off first, and
// RENUMBER gives the second data block a number out of sequence.
struct SuperLoadCase {
  const char* name;
  std::vector<int> code;
  std::vector<int> stream;
  int skip;
  bool renumber;
  int IERR;
  const char* text;
};
void PrintTo(const SuperLoadCase& c, std::ostream* os)
{
  *os << c.name;
}
class SuperCodeLoad
  : public SuperelementTypes
  , public ::testing::WithParamInterface<SuperLoadCase> {};
TEST_P(SuperCodeLoad, Status)
{
  const auto& c = GetParam();
  if (std::string_view(c.name) == "tableArrayUnusable")
    vks::ISELTY.IAS = 0;
  const std::array<int, 1> mask{1};
  vks::SADM04(1);
  vks::SCON04(std::array<int, 2>{2, 5}, 1, mask);
  vks::STOR04(static_cast<int>(c.stream.size()), 0, 0, c.stream, 0);
  vks::SDUM04();
  vks::SDUM04();
  ASSERT_EQ(S().IERR(), 0);
  if (c.renumber) {
    std::vector<int> buf(NWSR);
    vks::TPRW04(1);
    for (int i = 0; i < 3; ++i)
      vks::TPRD04(1, buf);
    ASSERT_EQ(buf[0], 2); // a data block
    buf[1] = 7;
    vks::TPMB04(1);
    vks::TPWT04(1, buf);
    ASSERT_EQ(S().IERR(), 0);
  }
  vks::SADM04(1);
  vks::TPRW04(1);
  int ICON = 0;
  std::array<int, 2> MARK{};
  vks::LCON04(ICON, MARK);
  ASSERT_EQ(ICON, 0);
  if (c.skip > 0) {
    std::vector<int> w(static_cast<std::size_t>(c.skip));
    vks::LOAD04(c.skip, 0, 0, w, 0);
  }
  int IAMASK = 0;
  vks::LSES09(2, c.code, IAMASK, 1);
  EXPECT_EQ(S().IERR(), c.IERR);
  const auto l = listing();
  EXPECT_NE(std::find(l.begin(), l.end(), " *** ERROR RETURN FROM LSES09 ***"), l.end());
  EXPECT_TRUE(std::any_of(
    l.begin(), l.end(), [&](const std::string& x) { return x.find(c.text) != std::string::npos; }))
    << c.text;
}
const SuperLoadCase SUPER_LOAD_CASES[] = {
  {"unknownCode", {108}, {0}, 0, false, -5, "DATA TYPE NOT RECOGNIZED, ICODE=   108"},
  {"arrayOutsideCDArrays", {104, 200, 1}, {1, 5}, 0, false, -5, "ICODE=   104"},
  {"lengthNotAsMasked",
   {104, 18, 3},
   {2, 1, 2},
   0,
   false,
   -4,
   "LENGTH OF CD-ARRAY NO.  18 ON SAVE-FILE IS WRONG."},
  {"entryOfAnotherType", {101}, {5, 7, 3, 1, 0, 0}, 0, false, -4, "CD-ARRAY NO.  50 ON"},
  {"streamEndsEarly", {104, 18, 3}, {3, 1}, 0, false, -2, "A NON-DATA BLOCK ENCOUNTERED."},
  {"blockOutOfSequence",
   {104, 18, 3},
   std::vector<int>(64, 3),
   59,
   true,
   -3,
   "DATA BLOCK NUMBER OUT OF SEQUENCE."},
  {"tableArrayUnusable",
   {101},
   {5, 7, 2, 1, 0, 0},
   0,
   false,
   -1,
   "NEGATIVE ERROR FLAG RETURNED FROM SUBROUTINE WHEN LOADING CD-ARRAY"},
};
INSTANTIATE_TEST_SUITE_P(Codes,
                         SuperCodeLoad,
                         ::testing::ValuesIn(SUPER_LOAD_CASES),
                         [](const auto& i) { return std::string(i.param.name); });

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
