// supermatrix_test.cpp: supermatrix storage: block positions, the blocks' areas allocated in
// block order and given back, refused records, a file without room, the release of every kind
// of record, the record copied into IWORK, and the release of an element type's matrices.
#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/alloc.h"
#include "vks/alloc_internal.h"
#include "vks/cdarray.h"
#include "vks/supermatrix.h"
#include "vks/workarea.h"
#include "vks_support.h"

namespace vks_supermatrix_test {

namespace {

using vks_test::FileSystemTest;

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

// INDX29: the block positions of the address table.
struct IndexCase {
  const char* name;
  int I, K, M, N, ITYP, IORD, position, IERR;
};
void PrintTo(const IndexCase& c, std::ostream* os)
{
  *os << c.name;
}
class BlockPosition
  : public FileSystemTest
  , public ::testing::WithParamInterface<IndexCase> {};
TEST_P(BlockPosition, FollowsTheBlockOrder)
{
  const IndexCase c = GetParam();
  int IERR = 7;
  EXPECT_EQ(vks::INDX29(c.I, c.K, c.M, c.N, c.ITYP, c.IORD, IERR), c.position);
  EXPECT_EQ(IERR, c.IERR);
}
// Symmetric, NRP 3: (1,1) (1,2) (2,2) (1,3) (2,3) (3,3); a block below the diagonal is its
// transpose. General 2 x 3 by columns, and by rows with IORD 2.
const IndexCase INDEX_CASES[] = {
  {"symmetric11", 1, 1, 3, 3, 4, 1, 1, 0},
  {"symmetric12", 1, 2, 3, 3, 4, 1, 2, 0},
  {"symmetric22", 2, 2, 3, 3, 4, 1, 3, 0},
  {"symmetric13", 1, 3, 3, 3, 4, 1, 4, 0},
  {"symmetric23", 2, 3, 3, 3, 4, 1, 5, 0},
  {"symmetric32", 3, 2, 3, 3, 4, 1, 5, 0},
  {"symmetric33", 3, 3, 3, 3, 4, 1, 6, 0},
  {"generalByColumns21", 2, 1, 2, 3, 5, 1, 2, 0},
  {"generalByColumns13", 1, 3, 2, 3, 5, 1, 5, 0},
  {"generalByRows13", 1, 3, 2, 3, 5, 2, 3, 0},
  {"generalByRows21", 2, 1, 2, 3, 5, 2, 4, 0},
  {"diagonal22", 2, 2, 3, 3, 3, 1, 2, 0},
  {"offTheDiagonal", 1, 2, 3, 3, 3, 1, 0, -1},
  {"rowBeyondM", 3, 1, 2, 3, 5, 1, 0, -1},
  {"columnBeyondN", 1, 4, 2, 3, 5, 1, 0, -1},
};
INSTANTIATE_TEST_SUITE_P(Blocks,
                         BlockPosition,
                         ::testing::ValuesIn(INDEX_CASES),
                         test_support::CaseName());

// Records in CD-array 41, address tables in CD-array 42, blocks on MD-file 1 (with account).
class Supermatrix : public FileSystemTest {
protected:
  void SetUp() override
  {
    FileSystemTest::SetUp();
    ASSERT_EQ(vks_test::open_file_system(64, 20000), 0);
  }
  // A record of type IT with row boundaries ROWS (and COLUMNS for type 5), its address table
  // holding FLAGS; returns the record's position.
  int record(int IT,
             const std::vector<int>& ROWS,
             const std::vector<int>& COLUMNS,
             const std::vector<int>& FLAGS)
  {
    const int ipma = vks::IACD03(42, static_cast<int>(FLAGS.size()) + 2);
    std::vector<int> table{0, 0};
    table.insert(table.end(), FLAGS.begin(), FLAGS.end());
    int at = ipma;
    vks::NCDW01(42, at, static_cast<int>(table.size()), table);
    const int nrp = static_cast<int>(ROWS.size()) - 1;
    const int ncp = IT == 5 ? static_cast<int>(COLUMNS.size()) - 1 : -1;
    std::vector<int> r{11, 12, IT, 42, ipma, nrp, ncp};
    r.insert(r.end(), ROWS.begin(), ROWS.end());
    if (IT == 5)
      r.insert(r.end(), COLUMNS.begin(), COLUMNS.end());
    const int ip = vks::IACD03(41, static_cast<int>(r.size()));
    at = ip;
    vks::NCDW01(41, at, static_cast<int>(r.size()), r);
    return ip;
  }
  std::vector<int> table(int IPMDI, int N)
  {
    const int ipma = vks::ICDR00(41, IPMDI + 4);
    return cd_read(42, ipma, N + 2);
  }
};

TEST_F(Supermatrix, SymmetricBlocksGetAreasOfTheirSizesInBlockOrder)
{
  // Partitions of 2, 3 and 1 rows: blocks (1,1) 4, (1,2) 6, (2,2) 9, (1,3) 2, (2,3) 3, (3,3) 1
  // values. A zero flag gets no area; a negative flag a negative pointer.
  const int ip = record(4, {1, 3, 6, 7}, {}, {1, 1, 0, -1, 1, 1});
  int IFILE = 1;
  vks::ALSM03(41, ip, IFILE);
  ASSERT_EQ(S().IERR(), 0);
  EXPECT_EQ(IFILE, 1);
  const auto t = table(ip, 6);
  EXPECT_EQ(t[0], 1);
  const int p = t[2];
  ASSERT_GT(p, 0);
  // The areas follow one another in block order, none overlapping the next.
  const std::vector<int> sizes{4, 6, 9, 2, 3, 1};
  EXPECT_EQ(t[4], 0);
  EXPECT_LT(t[5], 0);
  int last = 0;
  for (int i = 0; i < 6; ++i) {
    const int e = std::abs(t[static_cast<std::size_t>(i + 2)]);
    if (e == 0)
      continue;
    EXPECT_GE(e, last) << "block " << i + 1;
    last = e + sizes[static_cast<std::size_t>(i)];
  }

  // Released, every area comes back: the same record is given the same places again.
  vks::RESM03(41, ip);
  ASSERT_EQ(S().IERR(), 0);
  const int again = record(4, {1, 3, 6, 7}, {}, {1, 1, 0, -1, 1, 1});
  EXPECT_EQ(again, ip); // the record's and the table's CD-array words came back too
  vks::ALSM03(41, again, IFILE);
  EXPECT_EQ(table(again, 6)[2], p);
}

TEST_F(Supermatrix, GeneralBlocksAreSizedByRowsTimesColumns)
{
  const int ip = record(5, {1, 3, 4}, {1, 2, 5, 9}, {1, 1, 1, 1, 1, 1});
  int IFILE = -1;
  vks::ALSM03(41, ip, IFILE);
  ASSERT_EQ(S().IERR(), 0);
  // (1,1) 2x1, (2,1) 1x1, (1,2) 2x3, (2,2) 1x3, (1,3) 2x4 and (2,3) 1x4 values: each release
  // of exactly those sizes is accepted.
  const auto t = table(ip, 6);
  const std::vector<int> sizes{2, 1, 6, 3, 8, 4};
  for (int i = 0; i < 6; ++i) {
    vks::REMD03(1, t[static_cast<std::size_t>(i + 2)], sizes[static_cast<std::size_t>(i)]);
    EXPECT_EQ(S().IERR(), 0) << "block " << i + 1;
  }
}

TEST_F(Supermatrix, WithoutRoomForEveryBlockTheAreasTakenGoBack)
{
  int f = 1;
  const int first = vks::IAMD03(f, 1);
  vks::REMD03(1, first, 1);
  const int limit = vks::record(1, 6);
  vks::set_record(1, 6, first + 100); // room for two blocks' areas of 9 values, not three
  const int ip = record(3, {1, 4, 7}, {}, {1, 1, 1});
  int IFILE = 1;
  vks::ALSM03(41, ip, IFILE);
  EXPECT_EQ(S().IERR(), -4);
  S().IERR() = 0;
  EXPECT_EQ(table(ip, 3), (std::vector<int>{0, 0, 1, 1, 1})); // the flags as they came
  vks::set_record(1, 6, limit);
  EXPECT_EQ(vks::IAMD03(f, 9), first); // the room is whole again
}

// Records that break the rules, and arguments out of range.
struct RecordCase {
  const char* name;
  int IT;
  std::vector<int> rows, columns;
  int IFILE, code;
};
void PrintTo(const RecordCase& c, std::ostream* os)
{
  *os << c.name;
}
class RefusedRecord
  : public Supermatrix
  , public ::testing::WithParamInterface<RecordCase> {};
TEST_P(RefusedRecord, GivesItsCode)
{
  const RecordCase c = GetParam();
  S().MAXSUB() = 2; // partitions of at most 4 rows
  const int ip = record(c.IT, c.rows, c.columns, {1, 1});
  if (c.IT == 99) { // a type-3 record whose type word is then made 6
    int at = ip + 2;
    vks::SCDW00(41, at, 6);
  }
  int IFILE = c.IFILE;
  vks::ALSM03(41, ip, IFILE);
  EXPECT_EQ(S().IERR(), c.code);
}
const RecordCase RECORD_CASES[] = {
  {"partitionAboveMaxsubSquared", 3, {1, 6}, {}, 1, -3},
  {"firstBoundaryNotOne", 3, {2, 4}, {}, 1, -3},
  {"boundariesNotIncreasing", 3, {1, 3, 3}, {}, 1, -3},
  {"generalWithoutColumnPartitions", 5, {1, 3}, {1}, 1, -3},
  {"typeAboveFive", 99, {1, 3}, {}, 1, -3},
  {"fileZero", 3, {1, 3}, {}, 0, -2},
  {"fileBeyondTheMdFiles", 3, {1, 3}, {}, 8, -2},
};
INSTANTIATE_TEST_SUITE_P(Records,
                         RefusedRecord,
                         ::testing::ValuesIn(RECORD_CASES),
                         test_support::CaseName());

TEST_F(Supermatrix, AnUnpartitionedMatrixReleasesItsAreaAndItsSevenWords)
{
  int f = 1;
  const int area = vks::IAMD03(f, 12);
  const std::vector<int> r{1, 2, 105, 1, area, 3, 4};
  const int ip = vks::IACD03(41, 7);
  int at = ip;
  vks::NCDW01(41, at, 7, r);
  vks::RESM03(41, ip);
  ASSERT_EQ(S().IERR(), 0);
  EXPECT_EQ(vks::IACD03(41, 0), ip);   // the record's words are free again
  EXPECT_EQ(vks::IAMD03(f, 12), area); // and its 3 x 4 values
  EXPECT_EQ(cd_read(41, ip, 7), std::vector<int>(7, 0));
}

TEST_F(Supermatrix, ReleasingAnAreaAlreadyFreeStopsWithAWarningAndAListing)
{
  const int ip = record(2, {1, 3}, {}, {1});
  int IFILE = 1;
  vks::ALSM03(41, ip, IFILE);
  vks::REMD03(1, table(ip, 1)[2], 2); // the block's area given back behind the matrix's back
  vks::RESM03(41, ip);
  EXPECT_EQ(S().IERR(), 1);
  const auto l = listing();
  EXPECT_NE(std::find(l.begin(), l.end(), " *** WARNING FROM RESM03 ***"), l.end());
  EXPECT_NE(
    std::find(l.begin(), l.end(), "     MATRIX        2 WORDS STORED,       2 WORDS ALLOCATED"),
    l.end());
}

TEST_F(Supermatrix, TheRecordIsCopiedIntoIworkOrAtItsTop)
{
  const int ip = record(5, {1, 3, 4}, {1, 2, 5}, {1, 1, 1, 1});
  const std::vector<int> whole = cd_read(41, ip, 13); // NRP + NCP + 9 words
  int IPW = 10;
  int INEXT = 0;
  vks::MDIR29(41, ip, IPW, INEXT);
  EXPECT_EQ(INEXT, 10 + 13);
  EXPECT_EQ(
    (std::vector<int>(vks::work_areas.IWORK.begin() + 9, vks::work_areas.IWORK.begin() + 22)),
    whole);
  const int NIWORK = S().NIWORK();
  IPW = NIWORK;
  vks::MDIR29(41, ip, IPW, INEXT);
  EXPECT_EQ(IPW, NIWORK - 13 + 1); // the whole record ends on the last word
  EXPECT_EQ(INEXT, NIWORK + 1);
  IPW = NIWORK;
  vks::MDIR29(41, 0, IPW, INEXT);
  EXPECT_EQ(IPW, NIWORK - 3);
  EXPECT_EQ(INEXT, NIWORK);
  IPW = NIWORK - 5; // neither inside the working part nor the top
  vks::MDIR29(41, ip, IPW, INEXT);
  EXPECT_EQ(S().IERR(), 2906);
}

TEST_F(Supermatrix, AnElementTypesMatricesAreReleasedAndItsEntryRemoved)
{
  // Element type 1 (records of 11 words, its pointer block at 1 of CD-array 12) owns the
  // supermatrix s; its list of one word in CD-array 39 points to a group of 6 words in
  // CD-array 40 whose words 3 to 6 name one more supermatrix m. Entry 2 of the table follows.
  S().word_no(30) = 11;
  S().word_no(33) = 6;
  S().word_no(34) = 3;
  S().word_no(32) = 2;
  const int s = record(2, {1, 3}, {}, {1});
  const int m = record(2, {1, 2}, {}, {1});
  int IFILE = 1;
  vks::ALSM03(41, s, IFILE);
  vks::ALSM03(41, m, IFILE);
  const auto put = [](int IA, int IP, std::vector<int> W) {
    vks::NCDW01(IA, IP, static_cast<int>(W.size()), W);
  };
  put(11, 1, std::vector<int>(11, 0));
  int at = 10;
  vks::SCDW00(11, at, 1); // word R - 1: the pointer block at 1
  std::vector<int> block(110, 0);
  block[32] = 1; // q + 32: the list in CD-array 33 at 1
  block[33] = 1; // q + 33: one list word
  put(12, 1, block);
  put(33, 1, {1});
  put(39, 1, {1});
  put(40, 1, {0, 0, m, 0, 0, 0});
  put(38, 1, {1, s, 1, 7, 8, 9});
  vks::IACD03(40, 6);
  vks::IACD03(39, 1);
  vks::RMAR03(1);
  ASSERT_EQ(S().IERR(), 0);
  EXPECT_EQ(S().word_no(32), 1);
  EXPECT_EQ(cd_read(38, 1, 3), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(cd_read(41, s + 2, 1)[0], 0); // both records cleared
  EXPECT_EQ(cd_read(41, m + 2, 1)[0], 0);
  EXPECT_EQ(vks::IACD03(40, 0), 1); // the group's words given back
}

TEST_F(Supermatrix, AnEntryWithoutListOrMatrixOfItsOwnIsRemoved)
{
  // Element type 1 with a list count of 0 (pointer-block word 34); its entry names neither a
  // list nor a supermatrix: there is nothing to give back, and the entry goes.
  S().word_no(30) = 11;
  S().word_no(33) = 6;
  S().word_no(34) = 3;
  S().word_no(32) = 2;
  std::vector<int> record(11, 0);
  record[9] = 1; // word R - 1: the pointer block at 1
  const auto put = [](int IA, std::vector<int> W) {
    int at = 1;
    vks::NCDW01(IA, at, static_cast<int>(W.size()), W);
  };
  put(11, record);
  put(12, std::vector<int>(110, 0));
  put(38, {1, 0, 0, 7, 8, 9});
  vks::RMAR03(1);
  EXPECT_EQ(S().IERR(), 0);
  EXPECT_EQ(S().word_no(32), 1);
  EXPECT_EQ(cd_read(38, 1, 3), (std::vector<int>{7, 8, 9}));
}

} // namespace

} // namespace vks_supermatrix_test
