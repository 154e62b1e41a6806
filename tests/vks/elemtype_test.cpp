// elemtype_test.cpp: element types saved into a save record and loaded back (entry, pointer
// block, the data areas its triples list), the refusal of a bad element-type mask before
// anything is stored, outside lengths refused, stored numbers near the ends of int refused or
// listed whole, and saves whose block writes fail.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/alloc.h"
#include "vks/cdarray.h"
#include "vks/cio.h"
#include "vks/elemtype.h"
#include "vks/iselty.h"
#include "vks/savefile.h"
#include "vks/saverest.h"
#include "vks/supermatrix.h"
#include "vks_support.h"

namespace vks_elemtype_test {

namespace {

using test_support::PrintTo; // the cases print as their names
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

std::string line(const char* FORMAT, auto... ARGS)
{
  char buf[200];
  std::snprintf(buf, sizeof buf, FORMAT, ARGS...);
  return buf;
}

std::ptrdiff_t count_of(const std::vector<std::string>& LINES, const std::string& TEXT)
{
  return std::count(LINES.begin(), LINES.end(), TEXT);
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
  int save(std::vector<int> MASK, int ISFILE = 1) { return save_mark({1, 9}, MASK, ISFILE); }
  int load() { return load_mark({1, 9}); }
  // SAVE04 of the record of mark MARK and mask MASK to save file ISFILE; its status.
  static int save_mark(std::array<int, 2> MARK, const std::vector<int>& MASK, int ISFILE = 1)
  {
    vks::SAVE04(ISFILE, MARK, static_cast<int>(MASK.size()), MASK);
    return S().IERR();
  }
  // ADDF04 of the records of mark ACCEPT on save file 1, the supermatrices' blocks into MD-file
  // IFILE; its status.
  static int load_mark(std::array<int, 2> ACCEPT, int IFILE = 2)
  {
    int IPFREE = 0;
    int NFREE = 0;
    vks::ADDF04(1, 1, ACCEPT, 0, {}, 21, IFILE, 0, 30, IPFREE, NFREE);
    return S().IERR();
  }
  // A record of mark MARK and mask MASK whose data stream is STREAM word by word, as a damaged
  // or foreign file may hold it, written to save file 1 and loaded by ADDF04; its status.
  int load_record(std::array<int, 2> MARK,
                  const std::vector<int>& STREAM,
                  const std::vector<int>& MASK = {1})
  {
    vks_test::write_stream_record(MARK, MASK, STREAM);
    vks::TPMB04(1);
    if (S().IERR() != 0)
      return S().IERR();
    return load_mark(MARK);
  }
  // Code 1's stream of basic element type E whose pointer block PB (4 words or more, b = 0) is
  // all head, stored as it stands: word 2 of PB must be its length less 4.
  static std::vector<int> type_stream(int E, const std::vector<int>& PB)
  {
    std::vector<int> s{E, 1, L, 0, 2, 3, 4, 5};
    s.insert(s.end(), L - 7, 0); // entry words 6 .. L - 2: no supermatrices
    s.push_back(0);              // entry word L - 1: the saving run's block, replaced
    s.push_back(static_cast<int>(PB.size()));
    s.insert(s.end(), PB.begin(), PB.end());
    return s;
  }
  static std::vector<int> joined(std::vector<int> A, const std::vector<int>& B)
  {
    A.insert(A.end(), B.begin(), B.end());
    return A;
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
  int save2(std::vector<int> MASK) { return save_mark({2, 5}, MASK); }
  int load2() { return load_mark({2, 5}); }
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
  ASSERT_EQ(save_mark({-2, 5}, {1}), 0);
  cd_write(11, 1, std::vector<int>(L, 0));
  cd_write(20, data_at, std::vector<int>(7, 0));
  ASSERT_EQ(load_mark({-2, 5}), 0);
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
  vks_test::end_record();
  ASSERT_EQ(vks_test::open_record(), 0);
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
                         test_support::CaseName());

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
class SuperCodeLoad
  : public SuperelementTypes
  , public ::testing::WithParamInterface<SuperLoadCase> {};
TEST_P(SuperCodeLoad, Status)
{
  const auto& c = GetParam();
  if (std::string_view(c.name) == "tableArrayUnusable")
    vks::ISELTY.IAS = 0;
  const std::array<int, 1> mask{1};
  vks_test::write_stream_record({2, 5}, mask, c.stream);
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
  ASSERT_EQ(vks_test::open_record(), 0);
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
                         test_support::CaseName());

// A trans-element's superelement-table entry (number -1, type 2) whose word 4 is PARENT, the
// parent type negated, as the file holds it. A parent that is not in the table (none but type 2
// is) leaves the entry out with a warning that names it; LSES09 itself succeeds. The lowest int
// names the type 2^31, which no table holds.
struct TransParentCase {
  const char* name;
  int PARENT;
  const char* shown; // the parent's I6 field
};
class TransElementParent
  : public SuperelementTypes
  , public ::testing::WithParamInterface<TransParentCase> {};
TEST_P(TransElementParent, NotLoadedIsWarnedOf)
{
  const auto& c = GetParam();
  const std::array<int, 1> mask{1};
  const std::vector<int> stream{5, -1, 2, 0, c.PARENT, 0};
  ASSERT_EQ(vks_test::stream_record_for_reading({2, 5}, mask, stream), 0);
  int IAMASK = 0;
  vks::LSES09(2, std::vector<int>{101}, IAMASK, 1);
  EXPECT_EQ(S().IERR(), 0);
  EXPECT_EQ(vks::ISELTY.NIAS, 1); // the superelement's entry alone
  const auto l = listing();
  EXPECT_EQ(count_of(l, " *** WARNING FROM LIAS09 ***"), 1);
  const std::string text = std::string("     TRANS ELEMENT (IELT =     2) IGNORED AS THE PARENT "
                                       "ELEMENT (IELT=") +
                           c.shown + ") HAS NOT BEEN LOADED.";
  EXPECT_EQ(count_of(l, text), 1) << text;
}
const TransParentCase TRANS_PARENT_CASES[] = {
  {"parentNotInTheTable", -9, "     9"},
  {"positiveWordNamesNoType", 5, "    -5"},
  {"lowestInt", INT_MIN, "******"},
};
INSTANTIATE_TEST_SUITE_P(Parents,
                         TransElementParent,
                         ::testing::ValuesIn(TRANS_PARENT_CASES),
                         test_support::CaseName());

struct MaskCase {
  const char* name;
  std::vector<int> mask;
  int code; // SAVE04's status (a mask STYP04 refuses with -2 is its -5)
};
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
  {"loadCasesTheTypeDoesNotHave", {1, 4, 2, 1, 2}, -5},
};
INSTANTIATE_TEST_SUITE_P(Masks,
                         ElementTypeMask,
                         ::testing::ValuesIn(MASK_CASES),
                         test_support::CaseName());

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

// The subelements of type 1 (mark -1) when its entry's word 1 is negative: a reference to type
// -n, which must be one of the table's types (SAFE word 39: type 1 alone), else SAVE04's -4.
// The word is as a load copied it from a file, so it may be the lowest int.
struct ReferenceCase {
  const char* name;
  int n; // word 1 of type 1's entry
};
class SubelementReference
  : public ElementTypes
  , public ::testing::WithParamInterface<ReferenceCase> {};
TEST_P(SubelementReference, BeyondTheTableIsRefused)
{
  entry[0] = GetParam().n;
  cd_write(11, 1, entry);
  const std::array<int, 1> mask{1};
  vks::SAVE04(1, std::array<int, 2>{-1, 5}, 1, mask);
  EXPECT_EQ(S().IERR(), -4);
}
const ReferenceCase REFERENCE_CASES[] = {
  {"typeTwoOfOne", -2},
  {"lowestInt", INT_MIN},
};
INSTANTIATE_TEST_SUITE_P(Words,
                         SubelementReference,
                         ::testing::ValuesIn(REFERENCE_CASES),
                         test_support::CaseName());

// A record of subelement types (mark -m: the subelements of superelement m) whose first type
// word is E and whose control words then break the stream (2 where 1 belongs: LTYP04's -8,
// which ends the load with -1). The error names both types; the mark is the file's, so it may
// be the lowest int, whose negation has no int. Six columns a field as long as both numbers fit
// them, eleven when one does not.
struct SubelementErrorCase {
  const char* name;
  int MARK; // the record's MARK(1)
  int E;    // the stored type word
  const char* line;
};
class SubelementError
  : public ElementTypes
  , public ::testing::WithParamInterface<SubelementErrorCase> {};
TEST_P(SubelementError, NamesBothTypesWhole)
{
  const auto& c = GetParam();
  EXPECT_EQ(load_record({c.MARK, 5}, {c.E, 2, L}), -1);
  const auto l = listing();
  EXPECT_EQ(count_of(l, " *** ERROR RETURN FROM LTYP04 ***"), 1);
  EXPECT_EQ(count_of(l, "     ERROR FLAG = -8"), 1);
  EXPECT_EQ(count_of(l, c.line), 1) << c.line;
}
const SubelementErrorCase SUBELEMENT_ERROR_CASES[] = {
  {"ordinaryNumbers",
   -2,
   1,
   "     LOADING OF ELEMENT TYPE NO.     1 BEING SUBELEMENT OF ELEMENT TYPE NO.     2"},
  {"sixDigitsStayInSixColumns",
   -999999,
   999999,
   "     LOADING OF ELEMENT TYPE NO.999999 BEING SUBELEMENT OF ELEMENT TYPE NO.999999"},
  {"sevenDigitSuperelement",
   -1000000,
   1,
   "     LOADING OF ELEMENT TYPE NO.          1 BEING SUBELEMENT OF ELEMENT TYPE NO.    1000000"},
  {"lowestIntMark",
   INT_MIN,
   1,
   "     LOADING OF ELEMENT TYPE NO.          1 BEING SUBELEMENT OF ELEMENT TYPE NO. 2147483648"},
  {"highestStoredType",
   -2,
   INT_MAX,
   "     LOADING OF ELEMENT TYPE NO. 2147483647 BEING SUBELEMENT OF ELEMENT TYPE NO.          2"},
};
INSTANTIATE_TEST_SUITE_P(Marks,
                         SubelementError,
                         ::testing::ValuesIn(SUBELEMENT_ERROR_CASES),
                         test_support::CaseName());

// A stored type number is any int the file holds: its entry in the element table (L words from
// (E - 1) L + 1) must lie inside the table's bound, far below the last int; a type whose entry
// cannot be stored fails the load below (-1) and leaves SAFE word 39 as it was.
struct StoredTypeCase {
  const char* name;
  int E;
  int IERR;   // ADDF04's
  int word39; // the highest type number after the load
};
class StoredTypeNumber
  : public ElementTypes
  , public ::testing::WithParamInterface<StoredTypeCase> {};
TEST_P(StoredTypeNumber, PlacesTheEntryOrFails)
{
  const auto& c = GetParam();
  EXPECT_EQ(load_record({c.E, 9}, type_stream(c.E, {0, 0, 0, 77})), c.IERR);
  EXPECT_EQ(S().word_no(39), c.word39);
}
const StoredTypeCase STORED_TYPE_CASES[] = {
  {"typeTwo", 2, 0, 2},
  // (E - 1) L + 1 = 2147483647 with L = 14: the entry starts at the last int and cannot end.
  {"entryStartsAtTheLastInt", 153391690, -1, 1},
  {"entryStartsPastTheLastInt", 153391691, -1, 1},
  {"highestInt", INT_MAX, -1, 1},
  // The table's words up to a type's entry are made on the CD-file: it may reach 2^18 words
  // (type 18724 of 14 words), no further.
  {"lastTypeTheTableMayHold", 18724, 0, 18724},
  {"firstTypePastTheTablesBound", 18725, -1, 1},
  {"farPastTheTable", 10000000, -1, 1},
};
INSTANTIATE_TEST_SUITE_P(Numbers,
                         StoredTypeNumber,
                         ::testing::ValuesIn(STORED_TYPE_CASES),
                         test_support::CaseName());

// Mask words and pointer-block words that a file brings and a load adds to: each near the last
// int, where the sum has no int. Element type 1 is loaded first from PB (all head), then the
// code that follows it in the mask from the words of CODE_STREAM. The load refuses the record
// with LTYP04's flag: ADDF04 goes on past a record in error (status 2) but ends on -1.
struct OutsideSumCase {
  const char* name;
  std::vector<int> mask;
  std::vector<int> pb;
  std::vector<int> code_stream;
  int IERR; // ADDF04's
  int flag; // LTYP04's
};
class OutsideSum
  : public ElementTypes
  , public ::testing::WithParamInterface<OutsideSumCase> {};
TEST_P(OutsideSum, RefusesTheRecord)
{
  const auto& c = GetParam();
  const int blocks = vks::cd_storage.cd_blocks;
  const int index = vks::cd_storage.master_blocks;
  EXPECT_EQ(load_record({1, 9}, joined(type_stream(1, c.pb), c.code_stream), c.mask), c.IERR);
  // Refused before the pager makes segments up to the far place: the CD storage has grown by
  // the type's own few words at most.
  EXPECT_LE(vks::cd_storage.cd_blocks - blocks, 4);
  EXPECT_EQ(vks::cd_storage.master_blocks, index);
  const auto l = listing();
  ASSERT_EQ(count_of(l, " *** ERROR RETURN FROM LTYP04 ***"), 1);
  const auto at = std::find(l.begin(), l.end(), " *** ERROR RETURN FROM LTYP04 ***");
  ASSERT_NE(at + 1, l.end());
  EXPECT_EQ(at[1], line("     ERROR FLAG =%3d", c.flag));
}
// A pointer block of 34 words whose code-3 position (word 33) is R and whose lists are 2 words
// (word 34).
std::vector<int> code3_block(int R)
{
  std::vector<int> pb(34, 0);
  pb[1] = 30;
  pb[32] = R;
  pb[33] = 2;
  return pb;
}
const OutsideSumCase OUTSIDE_SUM_CASES[] = {
  // Code 8 numbers its load cases on from its last word: the second after INT_MAX has no int.
  // The first load case (no list, no MPLCD) loads; the second's identification cannot match.
  {"codeEightNumbersPastTheLastInt",
   {1, 8, 2, 1, 2, INT_MAX},
   {0, 0, 0, 77},
   {1, INT_MAX, 1, 3, 1, 0, 0, 0, 0, 0, 1, 0, 2},
   2,
   -4},
  // The list's second word names an area whose group count lies at position R + 1 of CD-array
  // 33: at INT_MAX, as any position outside the array, a failure below.
  {"codeThreePositionAtTheLastInt",
   {1, 4, 1, 1},
   code3_block(INT_MAX - 1),
   {1, 1, 1, 3, 1, 0, 0, 0, 2, 0, 5},
   -1,
   -1},
  {"codeThreePositionPastTheLastInt",
   {1, 4, 1, 1},
   code3_block(INT_MAX),
   {1, 1, 1, 3, 1, 0, 0, 0, 2, 0, 5},
   -1,
   -1},
  // Code 105 puts its words back from word C3 of the type's pointer block (new space, past
  // position 1): with C3 = INT_MAX that word has no int, refused as a stored length that does
  // not fit the type (LSES09's -4).
  {"codeHundredFiveOffsetPastTheLastInt", {1, 105, 12, INT_MAX, 0}, {0, 0, 0, 77}, {0}, 2, -4},
  // Codes 104 to 106 put their words back only over words the array holds. The lowest offset
  // from a pointer word of 0 (array 60 lies past the type's 4-word pointer block) or from a
  // negative one (word 4, stored as it stands) is far below the first word, however an int
  // would wrap it.
  {"lowestOffsetFromNoPointer", {1, 105, 60, INT_MIN, 1}, {0, 0, 0, 77}, {1, 5}, 2, -4},
  {"lowestOffsetFromANegativePointer", {1, 105, 4, INT_MIN, 1}, {0, 0, 0, -5}, {1, 5}, 2, -4},
  {"offsetFromNoPointer", {1, 105, 60, 3, 1}, {0, 0, 0, 77}, {1, 5}, 2, -4},
  {"positionAtTheLastInt", {1, 106, 20, INT_MAX, 1}, {0, 0, 0, 77}, {1, 5}, 2, -4},
  {"areaEndingPastTheLastInt", {1, 106, 20, INT_MAX - 1, 5}, {0, 0, 0, 77}, {5}, 2, -4},
  {"pointerWordAtTheLastInt", {1, 105, 4, 1, 1}, {0, 0, 0, INT_MAX}, {1, 5}, 2, -4},
  {"codeHundredFourAtTheLastInt", {1, 104, 4, 1}, {0, 0, 0, INT_MAX}, {1, 5}, 2, -4},
  // Far past the words the array holds (array 4: none; array 20: 7), though well inside int.
  {"pointerWordPastTheArraysWords", {1, 104, 4, 1}, {0, 0, 0, 1000000}, {1, 5}, 2, -4},
  {"areaRunningPastTheArraysWords", {1, 106, 20, 5, 100}, {0, 0, 0, 77}, {100}, 2, -4},
};
INSTANTIATE_TEST_SUITE_P(Records,
                         OutsideSum,
                         ::testing::ValuesIn(OUTSIDE_SUM_CASES),
                         test_support::CaseName());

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
INSTANTIATE_TEST_SUITE_P(NthWrite,
                         ElementTypeFault,
                         ::testing::Range(1, 3),
                         test_support::CaseName{"write"});

// Retrack data of the load cases. Element type 1 is a basic element whose pointer block of 102
// words keeps its head of a + 4 = 61 words as it stands: word 33 the position of its code-3
// arrays (CD-array 33 holding the group counts -2 and 1 of its two list words), word 34 their
// length 2 (the length of every list in CD-array 39), word 61 its MPLCD of one word in CD-array
// 61. The table of retrack arrays (CD-array 38, 3 words an entry) holds load case 1 of type 1,
// an entry of another type, then load case 2. Load case 1's list names a two-group area (its
// words 3 .. 6 naming supermatrices M1 and M2) and no second area; load case 2's names a
// two-group area (naming M3) and a one-group area. Every supermatrix is of type 2, one
// partition of 3 rows, its values on MD-file 1; their descriptors' word 1 is their number.
class Retrack : public ElementTypes {
protected:
  static constexpr int PL = 102;
  enum { S1, S2, M1, M2, M3 };
  void SetUp() override
  {
    ElementTypes::SetUp();
    S().word_no(30) = L; // the entry length RMAR03 finds the pointer block with
    ASSERT_EQ(S().word_no(33), 6);
    ASSERT_EQ(std::max(S().word_no(34), 3), 3);
    std::vector<int> pb(PL, 0);
    pb[1] = 57; // a: the head is words 1 .. 61
    for (int a : {32, 33, 34, 35}) {
      code3_at = vks::IACD03(a, 2);
      cd_write(a, code3_at, a == 33 ? std::vector<int>{-2, 1} : std::vector<int>{a, a});
    }
    pb[32] = code3_at;
    pb[33] = 2;
    mplcd_at = vks::IACD03(61, 1);
    cd_write(61, mplcd_at, {4711});
    pb[60] = mplcd_at;
    block_at = vks::IACD03(12, PL);
    cd_write(12, block_at, pb);
    entry[12] = block_at;
    entry[13] = PL;
    cd_write(11, 1, entry);
    for (int k = 0; k < 5; ++k)
      mats[k] = matrix(k + 1);
    areas[0] = vks::IACD03(40, 12);
    cd_write(40, areas[0], {101, 102, mats[M1], 0, 0, 0, 201, 202, 0, mats[M2], 0, -1});
    areas[1] = vks::IACD03(40, 12);
    cd_write(40, areas[1], {301, 302, 0, 0, 0, 0, 401, 402, 0, 0, mats[M3], 0});
    areas[2] = vks::IACD03(40, 6);
    cd_write(40, areas[2], {501, 502, 0, 0, 0, 0});
    const int p1 = vks::IACD03(39, 2);
    cd_write(39, p1, {areas[0], 0});
    const int p2 = vks::IACD03(39, 2);
    cd_write(39, p2, {areas[1], areas[2]});
    table = {1, mats[S1], p1, 5, 0, 0, 1, mats[S2], p2};
    cd_write(38, 1, table);
    S().word_no(32) = 3;
    ASSERT_EQ(S().IERR(), 0);
  }
  // A type-2 supermatrix numbered K with the values 10 K + 1 .. 10 K + 3; its descriptor.
  int matrix(int K)
  {
    const int ipma = vks::IACD03(42, 3);
    cd_write(42, ipma, {0, 0, 1});
    const int ip = vks::IACD03(41, 9);
    cd_write(41, ip, {K, 0, 2, 42, ipma, 1, -1, 1, 4});
    int IFILE = 1;
    vks::ALSM03(41, ip, IFILE);
    vks_test::write_md(1, vks::ICDR00(42, ipma + 2), {10 * K + 1, 10 * K + 2, 10 * K + 3});
    return ip;
  }
  // The number and values of the supermatrix whose descriptor is at IP.
  std::vector<int> matrix_data(int IP)
  {
    const auto d = cd_read(41, IP, 9);
    std::vector<int> v{d[0]};
    const auto b = vks_test::read_md(1, vks::ICDR00(d[3], d[4] + 2), 3);
    v.insert(v.end(), b.begin(), b.end());
    return v;
  }
  static std::vector<int> expected_data(int K) { return {K, 10 * K + 1, 10 * K + 2, 10 * K + 3}; }
  // Loads save file 1 with the supermatrices' blocks into MD-file 1.
  int load_into_file_one() { return load_mark({1, 9}, 1); }
  // The new pointer block of type 1.
  std::vector<int> pointer_block() { return cd_read(12, cd_read(11, 1, L)[12], PL); }
  std::vector<int> table;
  std::array<int, 5> mats{};
  std::array<int, 3> areas{};
  int code3_at = 0;
  int mplcd_at = 0;
};

TEST_F(Retrack, TwoLoadCasesComeBackIntoAnEmptyTable)
{
  S().IPSWSA() = 2;
  ASSERT_EQ(save({1, 3, 4, 2, 1, 2}), 0);
  // The table emptied and every word it reached wiped: the load rebuilds them from the record.
  S().word_no(32) = 0;
  cd_write(38, 1, std::vector<int>(9, 0));
  for (int a : areas)
    cd_write(40, a, std::vector<int>(a == areas[2] ? 6 : 12, 0));
  cd_write(61, mplcd_at, {0});
  for (int ip : mats)
    vks_test::write_md(1, vks::ICDR00(42, vks::ICDR00(41, ip + 4) + 2), {0, 0, 0});
  ASSERT_EQ(load_into_file_one(), 0);
  ASSERT_EQ(S().word_no(32), 2);
  const auto e1 = cd_read(38, 1, 3);
  const auto e2 = cd_read(38, 4, 3);
  EXPECT_EQ(e1[0], 1);
  EXPECT_EQ(e2[0], 1);
  EXPECT_NE(e1[1], mats[S1]); // new descriptors, holding the values again
  EXPECT_EQ(matrix_data(e1[1]), expected_data(1));
  EXPECT_EQ(matrix_data(e2[1]), expected_data(2));
  const auto l1 = cd_read(39, e1[2], 2);
  const auto l2 = cd_read(39, e2[2], 2);
  EXPECT_EQ(l1[1], 0);
  ASSERT_GT(l1[0], 0);
  ASSERT_GT(l2[0], 0);
  ASSERT_GT(l2[1], 0);
  EXPECT_NE(l1[0], areas[0]);
  auto a1 = cd_read(40, l1[0], 12);
  EXPECT_EQ(matrix_data(a1[2]), expected_data(3));
  EXPECT_EQ(matrix_data(a1[9]), expected_data(4));
  a1[2] = a1[9] = 0;
  EXPECT_EQ(a1, (std::vector<int>{101, 102, 0, 0, 0, 0, 201, 202, 0, 0, 0, -1}));
  auto a2 = cd_read(40, l2[0], 12);
  EXPECT_EQ(matrix_data(a2[10]), expected_data(5));
  a2[10] = 0;
  EXPECT_EQ(a2, (std::vector<int>{301, 302, 0, 0, 0, 0, 401, 402, 0, 0, 0, 0}));
  EXPECT_EQ(cd_read(40, l2[1], 6), (std::vector<int>{501, 502, 0, 0, 0, 0}));
  // The MPLCD in new space of its own, allocated once for both load cases.
  const auto b = pointer_block();
  EXPECT_NE(b[60], mplcd_at);
  EXPECT_EQ(cd_read(61, b[60], 1)[0], 4711);
  const auto l = listing();
  EXPECT_EQ(count_of(l, "     ALLOCATING MPLCD FOR IELT:       1 NELT:       1 ICODE       4"), 1);
  EXPECT_EQ(
    count_of(l,
             "     SAVED DATA OF ELEMENT TYPE NO.      1 WITH MASK=      4      2      1      2"),
    1);
  EXPECT_EQ(
    count_of(l,
             "     LOADED DATA OF ELEMENT TYPE NO.      1 WITH MASK=      4      2      1      2"),
    1);
  EXPECT_TRUE(std::none_of(l.begin(), l.end(), [](const std::string& x) {
    return x.find("MERGE") != std::string::npos || x.find("RELEASED") != std::string::npos;
  }));
}

// A load case loaded onto the table it was saved from replaces the entry of its identification
// in its place: the old entry's supermatrices are released, the others stay.
struct MergeCase {
  const char* name;
  std::vector<int> mask;
  int IMARS;
  int ID2;
  int from;                  // the load case whose data come back (its own matrix: S1 or S2)
  std::vector<int> released; // the descriptors cleared
  std::vector<int> kept;     // the descriptors untouched
  const char* mask_words;    // of the RELEASED line
};
class RetrackMerge
  : public Retrack
  , public ::testing::WithParamInterface<MergeCase> {};
TEST_P(RetrackMerge, ReplacesTheEntryInItsPlace)
{
  const auto& c = GetParam();
  ASSERT_EQ(save(c.mask), 0);
  ASSERT_EQ(load_into_file_one(), 0);
  EXPECT_EQ(S().word_no(32), 3);
  const auto t = cd_read(38, 1, 9);
  const int at = 3 * (c.IMARS - 1);
  for (int w = 0; w < 9; ++w) {
    if (w < at || w > at + 2) {
      EXPECT_EQ(t[static_cast<std::size_t>(w)], table[static_cast<std::size_t>(w)]) << w;
    }
  }
  EXPECT_EQ(t[static_cast<std::size_t>(at)], 1);
  EXPECT_EQ(matrix_data(t[static_cast<std::size_t>(at + 1)]), expected_data(c.from));
  for (int k : c.released)
    EXPECT_EQ(cd_read(41, mats[static_cast<std::size_t>(k)] + 2, 1)[0], 0) << k;
  for (int k : c.kept)
    EXPECT_EQ(matrix_data(mats[static_cast<std::size_t>(k)]), expected_data(k + 1)) << k;
  const int old = table[static_cast<std::size_t>(at + 1)];
  const auto l = listing();
  EXPECT_EQ(count_of(l,
                     line("     MERGE RETRACK DATA FOR IELT=      1 IMARS=%7d NMARS=      3 ID1=   "
                          "1 ID2=%4d IPL=   1",
                          c.IMARS,
                          c.ID2)),
            1);
  EXPECT_EQ(count_of(l, line("     RELEASED MARS ARRAY NO. =%3d NMARS=      2", c.IMARS)), 1);
  EXPECT_EQ(count_of(l, line("     ID1=   1 ID2=%4d IPL=   1 IPPMA=%9d", c.ID2, old)), 1);
  EXPECT_EQ(
    count_of(l, std::string("     RELEASED DATA OF ELEMENT TYPE NO.      1") + c.mask_words), 1);
}
const MergeCase MERGE_CASES[] = {
  {"loadCaseTwo", {1, 3, 4, 1, 2}, 3, 2, 2, {1, 4}, {0, 2, 3}, "      4      1      2"},
  {"codeFiveLoadCaseOne", {1, 3, 5, 1, 1}, 1, 1, 1, {0, 2, 3}, {1, 4}, "      5      1      1"},
  {"codeEightNamesLoadCaseOneTheSecond",
   {1, 3, 8, 1, 1, 2},
   3,
   2,
   1,
   {1, 4},
   {0, 2, 3},
   "      8      1      1      2"},
};
INSTANTIATE_TEST_SUITE_P(Masks,
                         RetrackMerge,
                         ::testing::ValuesIn(MERGE_CASES),
                         test_support::CaseName());

// STYP04 refusing load-case data: its status and the line that says why.
struct RetrackSaveCase {
  const char* name;
  std::vector<int> mask;
  bool broken_matrix; // M1's block table named in CD-array 0
  int IERR;
  const char* text;
};
class RetrackSave
  : public Retrack
  , public ::testing::WithParamInterface<RetrackSaveCase> {};
TEST_P(RetrackSave, Refusal)
{
  const auto& c = GetParam();
  if (c.broken_matrix) {
    int ip = mats[M1] + 3;
    vks::SCDW00(41, ip, 0);
  }
  vks::SADM04(1);
  vks::SCON04(std::array<int, 2>{1, 9}, static_cast<int>(c.mask.size()), c.mask);
  vks::STYP04(1, static_cast<int>(c.mask.size()), c.mask, 1);
  EXPECT_EQ(S().IERR(), c.IERR);
  const auto l = listing();
  EXPECT_EQ(count_of(l, " *** ERROR RETURN FROM STYP04 ***"), 1);
  EXPECT_EQ(count_of(l, line("     ERROR FLAG =%3d", c.IERR)), 1);
  if (c.broken_matrix) {
    EXPECT_EQ(count_of(l, line(c.text, mats[M1])), 1);
  }
}
const RetrackSaveCase RETRACK_SAVE_CASES[] = {
  {"supermatrixFails", {1, 4, 1, 1}, true, -7, "     FROM SSPM04 IERR=  -3 IMNSA=%6d IMACD=    41"},
  {"loadCaseTheTypeLacks", {1, 4, 1, 3}, false, -2, ""},
  {"codeEightIdentificationZero", {1, 8, 1, 1, 0}, false, -2, ""},
};
INSTANTIATE_TEST_SUITE_P(Masks,
                         RetrackSave,
                         ::testing::ValuesIn(RETRACK_SAVE_CASES),
                         test_support::CaseName());

TEST_F(Retrack, LoadRefusesARetrackEntryLengthThatDiffers)
{
  ASSERT_EQ(save({1, 3, 4, 1, 1}), 0);
  S().word_no(34) = 4;
  EXPECT_EQ(load_into_file_one(), -1); // LTYP04's -9 ends the load
  EXPECT_EQ(S().word_no(32), 3);
  const auto l = listing();
  EXPECT_EQ(count_of(l, " *** ERROR RETURN FROM LTYP04 ***"), 1);
  EXPECT_EQ(count_of(l, "     ERROR FLAG = -9"), 1);
}

// Every write of the save, the retrack data's among them, failing in turn. The save makes 8
// writes (control block, 5 data blocks, 2 closing blocks): a fault on a 9th never fires, which
// shows that the range reaches all of them.
constexpr int RETRACK_SAVE_WRITES = 8;
class RetrackFault
  : public Retrack
  , public ::testing::WithParamInterface<int> {};
TEST_P(RetrackFault, AFailedWriteIsNeverSuccess)
{
  vks::CioFaults f;
  f.fail_write = GetParam();
  vks::set_cio_faults(f);
  if (GetParam() > RETRACK_SAVE_WRITES)
    EXPECT_EQ(save({1, 3, 4, 2, 1, 2}), 0);
  else
    EXPECT_LT(save({1, 3, 4, 2, 1, 2}), 0);
  vks::set_cio_faults({});
}
INSTANTIATE_TEST_SUITE_P(NthWrite,
                         RetrackFault,
                         ::testing::Range(1, RETRACK_SAVE_WRITES + 2),
                         test_support::CaseName{"write"});

// A superelement's load case: its MPLCD is the array 61 of its superelement data. Loaded after
// that data, the load case's words go into the area the data just got; loaded before it, the
// MPLCD gets space of its own first (the data then give array 61 new space again). Type 2 has
// one entry in the table, without list or supermatrix, which the load case replaces.
struct SuperRetrackCase {
  const char* name;
  std::vector<int> mask;
  int allocations; // "ALLOCATING MPLCD" lines
};
class SuperRetrack
  : public SuperelementTypes
  , public ::testing::WithParamInterface<SuperRetrackCase> {};
TEST_P(SuperRetrack, TheMplcdComesBackWithTheLoadCase)
{
  const auto& c = GetParam();
  S().word_no(32) = 1;
  cd_write(38, 1, {2, 0, 0});
  ASSERT_EQ(save2(c.mask), 0);
  wipe();
  ASSERT_EQ(load2(), 0);
  EXPECT_EQ(S().word_no(32), 1);
  EXPECT_EQ(cd_read(38, 1, 3), (std::vector<int>{2, 0, 0}));
  const auto e = cd_read(11, L + 1, L);
  const auto b = cd_read(12, e[12], 100);
  ASSERT_GT(b[60], 0);
  EXPECT_EQ(cd_read(61, b[60], 2), (std::vector<int>{610, 611}));
  const auto l = listing();
  EXPECT_EQ(count_of(l, "     ALLOCATING MPLCD FOR IELT:       2 NELT:       2 ICODE       4"),
            c.allocations);
  EXPECT_EQ(count_of(l,
                     "     MERGE RETRACK DATA FOR IELT=      2 IMARS=      1 NMARS=      1 ID1=   "
                     "2 ID2=   1 IPL=   1"),
            1);
}
const SuperRetrackCase SUPER_RETRACK_CASES[] = {
  {"superelementDataFirst", {1, 101, 4, 1, 1}, 0},
  {"loadCaseFirst", {1, 4, 1, 1, 101}, 1},
};
INSTANTIATE_TEST_SUITE_P(Masks,
                         SuperRetrack,
                         ::testing::ValuesIn(SUPER_RETRACK_CASES),
                         test_support::CaseName());

} // namespace

} // namespace vks_elemtype_test
