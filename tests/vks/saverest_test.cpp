// saverest_test.cpp: SAVE04 and ADDF04: the program's calls without save files, CD-array and
// MD-file areas saved by mask and loaded back into new space or into place on direct and
// sequential save files, the choice of records by their marks, every status in one table, places
// in place that a file gives past what the array holds, the first save on an existing file, and
// saves whose block writes fail.
#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/alloc.h"
#include "vks/area.h"
#include "vks/cdarray.h"
#include "vks/cio.h"
#include "vks/iopack.h"
#include "vks/mdword.h"
#include "vks/savefile.h"
#include "vks/saverest.h"
#include "vks_support.h"

namespace vks_saverest_test {

namespace {

using vks_test::FileSystemTest;
constexpr int NWSR = 64;

shell::SAFE_Block& S()
{
  return shell::SAFE;
}

std::vector<int> pattern(int N, int SEED)
{
  std::vector<int> v(static_cast<std::size_t>(N));
  for (int i = 0; i < N; ++i)
    v[static_cast<std::size_t>(i)] = SEED * 100000 + i * 7 - 3;
  return v;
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

// The outcome of one ADDF04 call.
struct Load {
  int IERR = 0;
  int IPFREE = 0;
  int NFREE = 0;
};

Load load(int IFLAG,
          std::vector<int> MPMARK,
          std::vector<int> MNMARK,
          int IARR,
          int IFILE,
          int IAFREE = 30,
          int NFREE_IN = 0,
          int IPFREE_IN = 0)
{
  Load r;
  r.IPFREE = IPFREE_IN;
  r.NFREE = NFREE_IN;
  vks::ADDF04(IFLAG,
              static_cast<int>(MPMARK.size() / 2),
              MPMARK,
              static_cast<int>(MNMARK.size() / 2),
              MNMARK,
              IARR,
              IFILE,
              0,
              IAFREE,
              r.IPFREE,
              r.NFREE);
  r.IERR = S().IERR();
  return r;
}

int save(int ISFILE, std::array<int, 2> MARK, const std::vector<int>& MASK)
{
  vks::SAVE04(ISFILE, MARK, static_cast<int>(MASK.size()), MASK);
  return S().IERR();
}

std::string joined(const std::vector<std::string>& L)
{
  std::string all;
  for (const auto& l : L)
    all += l + "\n";
  return all;
}

bool has_line(const std::vector<std::string>& L, const std::string& T)
{
  return std::find(L.begin(), L.end(), T) != L.end();
}

class SaveRestoreInTheProgram : public FileSystemTest {};

TEST_F(SaveRestoreInTheProgram, EndsWithMinusTwoAsNoSaveFileIsOpen)
{
  // As the time simulation calls them: MD-file 5 on save file 3, which this program never has.
  ASSERT_EQ(vks_test::open_program_file_system(), 0);
  ASSERT_EQ(S().NSF(), 0);
  EXPECT_EQ(save(3, {0, 1}, {12, 0, 0, 5, 1, 100}), -2);
  S().IERR() = 0;
  EXPECT_EQ(load(3, {0, 1}, {}, 0, 5).IERR, -2);
  const auto l = listing();
  EXPECT_TRUE(has_line(l, " *** ERROR RETURN FROM SAVE04 ***"));
  EXPECT_TRUE(has_line(l, " *** ERROR RETURN FROM ADDF04 ***"));
}

// Save file 1 a direct file, save file 2 a sequential unit, 64-word blocks; MD-file 2 a
// scratch file with an account, MD-file 3 one of two words a value.
enum class Kind { DIRECT, SEQUENTIAL };
struct KindCase {
  const char* name;
  Kind kind;
};
void PrintTo(const KindCase& c, std::ostream* os)
{
  *os << c.name;
}
class SaveRestore : public FileSystemTest {
protected:
  void SetUp() override
  {
    FileSystemTest::SetUp();
    ASSERT_EQ(vks_test::open_with_save_files({NWSR, NWSR}, {-40, 41}, 128, 99991), 0);
    ASSERT_EQ(vks_test::open_md(2, "", "SCRATCH", 11), "EMPTY");
    vks::area(19 * 3 + vks::PX_MODE) = 2; // the mode word a reserved packet takes over
    ASSERT_EQ(vks_test::open_md(3, "", "SCRATCH", 12), "EMPTY");
    ASSERT_EQ(vks::MDPR02(3), 2);
  }
  // A CD area of N words in CD-array IA filled with SEED's pattern; its first word.
  int cd_area(int IA, int N, int SEED)
  {
    const int ip = vks::IACD03(IA, N);
    cd_write(IA, ip, pattern(N, SEED));
    return ip;
  }
  // An MD area of N values in MD-file F with SEED's pattern (N * precision words).
  int md_area(int F, int N, int SEED)
  {
    int file = F;
    const int ip = vks::IAMD03(file, N);
    S().IERR() = 0;
    auto words = pattern(N * vks::MDPR02(F), SEED);
    int at = ip;
    vks::MAWT02(F, at, N, words);
    return ip;
  }
  std::vector<int> free_list(const Load& L) { return cd_read(30, L.IPFREE, L.NFREE); }
};

class SaveRestoreOn
  : public SaveRestore
  , public ::testing::WithParamInterface<KindCase> {
protected:
  int isf() const { return GetParam().kind == Kind::DIRECT ? 1 : 2; }
};

TEST_P(SaveRestoreOn, CdAndMdAreasComeBackInNewSpaceWordForWord)
{
  const int a = cd_area(20, 700, 1);
  const int p = md_area(2, 900, 2);
  const int q = md_area(3, 300, 3); // 600 words
  ASSERT_EQ(S().IERR(), 0);
  ASSERT_EQ(save(isf(), {0, 42}, {11, 0, 0, 20, a, 700, 12, 0, 0, 2, p, 900}), 0);
  ASSERT_EQ(save(isf(), {0, 43}, {12, 0, 0, 3, q, 300}), 0);

  const Load l = load(isf(), {0, 42}, {}, 21, 2);
  ASSERT_EQ(l.IERR, 0);
  ASSERT_EQ(l.NFREE, 12);
  const auto fl = free_list(l);
  // Each entry's copy tells where its data now lies: CD-array 21 from its first free element,
  // MD-file 2 in space its account gave.
  EXPECT_EQ(fl[0], 11);
  EXPECT_EQ(fl[3], 21);
  EXPECT_EQ(fl[5], 700);
  EXPECT_EQ(cd_read(21, fl[4], 700), pattern(700, 1));
  EXPECT_EQ(fl[6], 12);
  EXPECT_EQ(fl[9], 2);
  EXPECT_NE(fl[10], p);
  EXPECT_EQ(vks_test::read_md(2, fl[10], 900), pattern(900, 2));

  const Load l3 = load(isf(), {0, 43}, {}, 21, 3, 31);
  ASSERT_EQ(l3.IERR, 0) << joined(listing());
  const auto f3 = cd_read(31, l3.IPFREE, l3.NFREE);
  ASSERT_EQ(f3.size(), 6u);
  EXPECT_EQ(f3[3], 3);
  std::vector<int> back(600);
  int at = f3[4];
  vks::MARD02(3, at, 300, back);
  EXPECT_EQ(back, pattern(600, 3));
  EXPECT_EQ(S().IERR(), 0);
}

TEST_P(SaveRestoreOn, NegativeTargetsPutTheDataBackInPlace)
{
  const int a = cd_area(20, 150, 4);
  const int p = md_area(2, 200, 5);
  ASSERT_EQ(save(isf(), {0, 9}, {11, 0, 0, 20, a, 150, 12, 0, 0, 2, p, 200}), 0);
  cd_write(20, a, std::vector<int>(150, 0));
  vks_test::write_md(2, p, std::vector<int>(200, 0));
  const Load l = load(isf(), {0, 0}, {}, -1, -1);
  ASSERT_EQ(l.IERR, 0);
  EXPECT_EQ(cd_read(20, a, 150), pattern(150, 4));
  EXPECT_EQ(vks_test::read_md(2, p, 200), pattern(200, 5));
  const auto fl = free_list(l);
  EXPECT_EQ((std::vector<int>{fl[3], fl[4], fl[9], fl[10]}), (std::vector<int>{20, a, 2, p}));
}

TEST_P(SaveRestoreOn, RecordsAreChosenByTheirMarks)
{
  const int a = cd_area(20, 10, 6);
  ASSERT_EQ(save(isf(), {0, 1}, {11, 0, 0, 20, a, 10}), 0);
  ASSERT_EQ(save(isf(), {0, 2}, {11, 0, 0, 20, a, 10}), 0);
  S().IPSWSA() = 2;
  EXPECT_EQ(load(isf(), {0, 2}, {}, 21, 2).NFREE, 6);
  S().IPSWSA() = 1;
  EXPECT_EQ(load(isf(), {0, 0}, {0, 0}, 21, 2).NFREE, 0); // a refusing (0, 0) refuses all
  const auto l = listing();
  EXPECT_TRUE(has_line(l, "     SAVE RECORD WITH ID. MARK         0         1 IGNORED"));
  EXPECT_TRUE(has_line(l, "     SAVE RECORD WITH ID. MARK         0         2 LOADED"));
  EXPECT_TRUE(has_line(l, "     NO. OF RECORDS LOADED   :    0"));
  EXPECT_TRUE(has_line(l, "     NO. OF RECORDS IGNORED  :    2"));
}

TEST_P(SaveRestoreOn, SavesAndLoadsAlternateOnOneFile)
{
  const int a = cd_area(20, 5, 7);
  ASSERT_EQ(save(isf(), {0, 1}, {11, 0, 0, 20, a, 5}), 0);
  ASSERT_EQ(load(isf(), {0, 0}, {}, 21, 2).NFREE, 6);
  // ADDF04 left the file on its end marker: the next record is appended.
  ASSERT_EQ(save(isf(), {0, 2}, {11, 0, 0, 20, a, 5}), 0);
  EXPECT_EQ(load(isf(), {0, 0}, {}, 21, 2).NFREE, 12);
}

INSTANTIATE_TEST_SUITE_P(Files,
                         SaveRestoreOn,
                         ::testing::Values(KindCase{"direct", Kind::DIRECT},
                                           KindCase{"sequential", Kind::SEQUENTIAL}),
                         test_support::CaseName());

// Every status of SAVE04 and ADDF04, each from the smallest case that gives it.
struct StatusCase {
  const char* name;
  std::function<int(SaveRestore&)> run; // the status the call left
  int code;
};
void PrintTo(const StatusCase& c, std::ostream* os)
{
  *os << c.name;
}
class SaveRestoreStatus
  : public SaveRestore
  , public ::testing::WithParamInterface<StatusCase> {
public:
  int area20() { return cd_area(20, 10, 1); }
};
const std::vector<int> ONE_CD{11, 0, 0, 20, 1, 10};

const StatusCase STATUS_CASES[] = {
  {"saveMaskEmpty",
   [](SaveRestore&) {
     return save(1, {0, 1}, {});
   },
   -2},
  {"saveMaskOver100",
   [](SaveRestore&) {
     return save(1, {0, 1}, std::vector<int>(101, 11));
   },
   -2},
  {"saveFileBeyondNSF",
   [](SaveRestore&) {
     return save(3, {0, 1}, ONE_CD);
   },
   -2},
  {"saveControlBlockLongerThanItsBlock",
   [](SaveRestore&) {
     return save(1, {0, 1}, std::vector<int>(61, 0));
   },
   -2},
  {"saveElementTypeBeyondCount",
   [](SaveRestore&) {
     return save(1, {1, 0}, ONE_CD);
   },
   -2},
  {"saveUnknownCode",
   [](SaveRestore&) {
     return save(1, {0, 1}, {20, 0, 0, 20, 1, 10});
   },
   -3},
  {"saveEntryCutByTheMaskEnd",
   [](SaveRestore&) {
     return save(1, {0, 1}, {11, 0, 0, 20, 1});
   },
   -3},
  {"saveEntryFailsBelow",
   [](SaveRestore&) {
     return save(1, {0, 1}, {11, 0, 0, 0, 1, 10});
   },
   -1},
  {"saveSubelementBeyondCount",
   [](SaveRestore&) {
     S().word_no(39) = 1;
     S().word_no(29) = 14;
     int ip = 1;
     vks::SCDW00(11, ip, -5); // type 1 refers to type 5, which does not exist
     return save(1, {-1, 0}, ONE_CD);
   },
   -4},
  {"saveIgnoredWithoutSubelements",
   [](SaveRestore&) {
     S().word_no(39) = 1;
     S().word_no(29) = 14;
     int ip = 1;
     vks::SCDW00(11, ip, 0);
     return save(1, {-1, 0}, ONE_CD);
   },
   1},
  {"loadFreeListIsIARR",
   [](SaveRestore&) {
     return load(1, {0, 0}, {}, 30, 2).IERR;
   },
   -2},
  {"loadNoAcceptingPair", [](SaveRestore&) { return load(1, {}, {}, 21, 2).IERR; }, -2},
  {"loadFileBeyondNSF",
   [](SaveRestore&) {
     return load(3, {0, 0}, {}, 21, 2).IERR;
   },
   -2},
  {"loadMdFileBeyondNMDF",
   [](SaveRestore&) {
     return load(1, {0, 0}, {}, 21, 8).IERR;
   },
   -2},
  {"loadCdEntryIntoTheFreeList",
   [](SaveRestore& f) {
     const int a = static_cast<SaveRestoreStatus&>(f).area20();
     save(1, {0, 1}, {11, 0, 0, 20, a, 10});
     return load(1, {0, 0}, {}, -1, 2, 20).IERR;
   },
   -2},
  {"loadMdEntryInANegativeMode",
   [](SaveRestore&) {
     int file = 2;
     const int p = vks::IAMD03(file, 10);
     save(1, {0, 1}, {12, 0, 0, 2, p, 10});
     return load(-1, {0, 0}, {}, 21, 2).IERR;
   },
   -1},
  {"loadOnlyTheEndMarker",
   [](SaveRestore&) {
     std::vector<int> dummy(NWSR, 0);
     vks::SADM04(1);
     vks::TPWT04(1, dummy);
     vks::TPWT04(1, dummy);
     return load(1, {0, 0}, {}, 21, 2).IERR;
   },
   0},
  {"loadARecordCutShort",
   [](SaveRestore& f) {
     // The control block promises 10 words of CD-array 20; the record ends after 2.
     const int a = static_cast<SaveRestoreStatus&>(f).area20();
     std::vector<int> b(NWSR, 0);
     vks::SADM04(1);
     b = {1, 0, 1, 6, 11, 0, 0, 20, a, 10};
     b.resize(NWSR, 0);
     vks::TPWT04(1, b);
     b = {2, 1, 3, 11, 5, 5};
     b.resize(NWSR, 0);
     vks::TPWT04(1, b);
     b.assign(NWSR, 0);
     vks::TPWT04(1, b);
     vks::TPWT04(1, b);
     return load(1, {0, 0}, {}, 21, 2).IERR;
   },
   2},
  {"loadMoreThan1000RecordsInError",
   [](SaveRestore&) {
     // Records whose first data word is not the code their mask promises.
     std::vector<int> control{1, 0, 1, 6, 11, 0, 0, 20, 1, 1};
     std::vector<int> data{2, 1, 1, 99};
     control.resize(NWSR, 0);
     data.resize(NWSR, 0);
     vks::SADM04(1);
     for (int i = 0; i <= vks::MAX_BAD_RECORDS; ++i) {
       vks::TPWT04(1, control);
       vks::TPWT04(1, data);
     }
     std::vector<int> dummy(NWSR, 0);
     vks::TPWT04(1, dummy);
     vks::TPWT04(1, dummy);
     S().IPSWSA() = -1;
     return load(1, {0, 0}, {}, 21, 2).IERR;
   },
   -6},
};
TEST_P(SaveRestoreStatus, IsTheDocumentedCode)
{
  EXPECT_EQ(GetParam().run(*this), GetParam().code);
}
INSTANTIATE_TEST_SUITE_P(Cases,
                         SaveRestoreStatus,
                         ::testing::ValuesIn(STATUS_CASES),
                         test_support::CaseName());

// A code-11 entry put back in place (IARR < 0) at a place the file gives: past what CD-array 20
// holds or has handed out (its 10-word area) the record is in error, refused before the pager
// makes a segment up to the place, and the array keeps its words.
struct PlaceCase {
  const char* name;
  int IP; // the entry's position; 0 for one past the area
  int NW;
};
class PlaceInTheArray
  : public SaveRestore
  , public ::testing::WithParamInterface<PlaceCase> {};
TEST_P(PlaceInTheArray, PastWhatTheArrayHoldsIsRefused)
{
  const auto& c = GetParam();
  const int a = cd_area(20, 10, 3);
  const int ip = c.IP == 0 ? a + 10 : c.IP;
  const std::vector<int> mask{11, 0, 0, 20, ip, c.NW};
  std::vector<int> stream{11};
  stream.resize(static_cast<std::size_t>(1 + c.NW), 5);
  vks_test::write_stream_record({0, 1}, mask, stream);
  ASSERT_EQ(S().IERR(), 0);
  const int blocks = vks::cd_storage.cd_blocks;
  const int index = vks::cd_storage.master_blocks;
  const Load l = load(1, {0, 1}, {}, -1, -1);
  EXPECT_EQ(l.IERR, 2); // the record in error, the load gone on past it
  EXPECT_EQ(l.NFREE, 0);
  EXPECT_EQ(vks::cd_storage.cd_blocks, blocks);
  EXPECT_EQ(vks::cd_storage.master_blocks, index);
  EXPECT_EQ(cd_read(20, a, 10), pattern(10, 3));
}
const PlaceCase PLACE_CASES[] = {
  {"onePastTheArea", 0, 1},
  {"farInsideInt", 1000000, 1},
  {"atTheLastInt", INT_MAX, 1},
  {"endingPastTheLastInt", INT_MAX - 1, 5},
  {"belowTheFirstWord", INT_MIN, 1},
};
INSTANTIATE_TEST_SUITE_P(Places,
                         PlaceInTheArray,
                         ::testing::ValuesIn(PLACE_CASES),
                         test_support::CaseName());

TEST_F(SaveRestore, AFailedSaveLeavesTheFileWithItsEndMarker)
{
  const int a = cd_area(20, 10, 1);
  ASSERT_EQ(save(1, {0, 1}, {11, 0, 0, 20, a, 10}), 0);
  ASSERT_EQ(save(1, {0, 2}, {11, 0, 0, 20, a, 10, 20, 0, 0, 0, 0, 0}), -3);
  S().IERR() = 0;
  S().IPSWSA() = 1;
  const Load l = load(1, {0, 0}, {}, 21, 2);
  // The failed record ends after its first entry: that entry is loaded, the record reported.
  EXPECT_EQ(l.IERR, 2);
  EXPECT_EQ(l.NFREE, 12);
  const auto lines = listing();
  EXPECT_TRUE(has_line(lines, "     RECORD IS IN ERROR"));
  EXPECT_TRUE(has_line(lines, "     NO. OF RECORDS LOADED   :    1"));
  EXPECT_TRUE(has_line(lines, "     NO. OF RECORDS IN ERROR :    1"));
}

TEST_F(SaveRestore, AMaskRemnantShorterThanAnEntryIsIgnored)
{
  const int a = cd_area(20, 10, 1);
  ASSERT_EQ(save(1, {0, 1}, {11, 0, 0, 20, a, 10, 99, 99}), 0);
  EXPECT_EQ(load(1, {0, 0}, {}, 21, 2).NFREE, 6);
}

TEST_F(SaveRestore, TheFirstSaveOnAnExistingFileWritesFromItsStart)
{
  // Two records on a named file; a later opening of the same file starts at its first block.
  ASSERT_EQ(vks_test::attach_save_file(1, file("S1.SAV"), vks::ST_NEW, NWSR, 31), 0);
  const int a = cd_area(20, 10, 1);
  ASSERT_EQ(save(1, {0, 1}, {11, 0, 0, 20, a, 10}), 0);
  ASSERT_EQ(save(1, {0, 2}, {11, 0, 0, 20, a, 10}), 0);
  ASSERT_EQ(vks_test::attach_save_file(2, file("S1.SAV"), vks::ST_OLD, NWSR, 32), 0);
  ASSERT_EQ(save(2, {0, 3}, {11, 0, 0, 20, a, 10}), 0);
  S().IPSWSA() = 2;
  EXPECT_EQ(load(2, {0, 0}, {}, 21, 2).NFREE, 6); // only the new record is left
  const auto l = listing();
  EXPECT_TRUE(has_line(l, "     SAVE RECORD WITH ID. MARK         0         3 LOADED"));
  EXPECT_FALSE(has_line(l, "     SAVE RECORD WITH ID. MARK         0         1 LOADED"));
}

// A save whose n-th block write fails: the failure is reported, and the record before it
// still loads word for word.
class SaveFault
  : public SaveRestore
  , public ::testing::WithParamInterface<int> {};
TEST_P(SaveFault, NeverPassesForSuccessAndKeepsTheEarlierRecord)
{
  ASSERT_EQ(vks_test::attach_save_file(1, file("S1.SAV"), vks::ST_NEW, NWSR, 31), 0);
  const int a = cd_area(20, 200, 8);
  ASSERT_EQ(save(1, {0, 1}, {11, 0, 0, 20, a, 200}), 0);
  vks::CioFaults f;
  f.fail_write = GetParam();
  vks::set_cio_faults(f);
  EXPECT_LT(save(1, {0, 2}, {11, 0, 0, 20, a, 200}), 0);
  vks::set_cio_faults({});
  S().IERR() = 0;
  const Load l = load(1, {0, 1}, {}, 21, 2);
  EXPECT_GE(l.IERR, 0);
  ASSERT_EQ(l.NFREE, 6);
  EXPECT_EQ(cd_read(21, free_list(l)[4], 200), pattern(200, 8));
}
// Writes 1 to 5 of the second record: its control block, its four data blocks (200 words in
// blocks of 61), the first of its dummy blocks.
INSTANTIATE_TEST_SUITE_P(NthWrite,
                         SaveFault,
                         ::testing::Range(1, 7),
                         test_support::CaseName{"write"});

TEST_F(SaveRestore, AFullDiskFailsTheSave)
{
  ASSERT_EQ(vks_test::attach_save_file(1, file("S1.SAV"), vks::ST_NEW, NWSR, 31), 0);
  const int a = cd_area(20, 200, 8);
  vks::CioFaults f;
  f.fail_write = 3;
  f.write_errno = 28; // ENOSPC
  vks::set_cio_faults(f);
  EXPECT_EQ(save(1, {0, 1}, {11, 0, 0, 20, a, 200}), -1);
  vks::set_cio_faults({});
  const auto l = listing();
  EXPECT_TRUE(has_line(l, "     RECORD IS IN ERROR"));
}

} // namespace

} // namespace vks_saverest_test
