// savefile_test.cpp: the block layer of the save files: a record's blocks on the file, the
// stream cut into blocks and read back, the end marker, skipped and refused blocks, the set-up
// checks, and block writes that fail (a failing n-th write, a full disk, a file too small).
#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/area.h"
#include "vks/cdarray.h"
#include "vks/cio.h"
#include "vks/iopack.h"
#include "vks/savefile.h"
#include "vks/workarea.h"
#include "vks_support.h"

namespace vks_savefile_test {

namespace {

using vks_test::FileSystemTest;
constexpr int NWSR = 8;

std::vector<int> iota_words(int N, int FIRST)
{
  std::vector<int> v(static_cast<std::size_t>(N));
  std::iota(v.begin(), v.end(), FIRST);
  return v;
}

// The blocks of a file of NWSR-word blocks, each as its words.
std::vector<std::vector<int>> blocks_of(const std::vector<std::int32_t>& WORDS)
{
  std::vector<std::vector<int>> b;
  for (std::size_t i = 0; i + NWSR <= WORDS.size(); i += NWSR)
    b.emplace_back(WORDS.begin() + static_cast<std::ptrdiff_t>(i),
                   WORDS.begin() + static_cast<std::ptrdiff_t>(i + NWSR));
  return b;
}

// A save file of 8-word blocks on a named direct file S1.SAV, so that its blocks can be read.
class SaveBlocks : public FileSystemTest {
protected:
  void SetUp() override
  {
    FileSystemTest::SetUp();
    ASSERT_EQ(vks_test::open_with_save_files({NWSR}, {0}), 0);
    ASSERT_EQ(vks_test::attach_save_file(1, file("S1.SAV"), vks::ST_NEW, NWSR, 31), 0);
  }
  // A record of MARK with a 2-word mask and the arrays ARRAYS, ended as SAVE04 ends one.
  void write_record(std::array<int, 2> MARK, const std::vector<std::vector<int>>& ARRAYS)
  {
    const std::array<int, 2> mask{11, 12};
    vks::SADM04(1);
    vks::SCON04(MARK, 2, mask);
    for (const auto& a : ARRAYS)
      vks::STOR04(static_cast<int>(a.size()), 0, 0, a, 0);
    vks::SDUM04();
    vks::SDUM04();
    vks::TPMB04(1);
  }
  // Reads the next record's arrays of the lengths given.
  std::vector<std::vector<int>> read_record(int& ICON,
                                            std::array<int, 2>& MARK,
                                            const std::vector<int>& LENGTHS)
  {
    vks::LCON04(ICON, MARK);
    std::vector<std::vector<int>> out;
    if (ICON != 0)
      return out;
    for (const int n : LENGTHS) {
      std::vector<int> a(static_cast<std::size_t>(n), -99);
      vks::LOAD04(n, 0, 0, a, 0);
      out.push_back(a);
    }
    return out;
  }
  // Writes raw blocks (each padded to NWSR words) from the file's first block, then the end.
  void write_blocks(const std::vector<std::vector<int>>& BLOCKS)
  {
    vks::SADM04(1);
    vks::TPRW04(1);
    for (auto b : BLOCKS) {
      b.resize(NWSR, 0);
      vks::TPWT04(1, b);
    }
  }
};

TEST_F(SaveBlocks, ArraysAreCutIntoNumberedBlocksAndReadBackInOrder)
{
  // 3 and 9 words in blocks of 5 data words: the second array starts in block 1 and ends in 3.
  const auto a = iota_words(3, 100);
  const auto b = iota_words(9, 200);
  write_record({0, 7}, {a, b});
  ASSERT_EQ(shell::SAFE.IERR(), 0);
  const auto blocks = blocks_of(vks_test::file_words(file("S1.SAV")));
  ASSERT_EQ(blocks.size(), 6u); // control, 3 data, 2 dummies
  EXPECT_EQ(blocks[0], (std::vector<int>{1, 0, 7, 2, 11, 12, 0, 0}));
  EXPECT_EQ(blocks[1], (std::vector<int>{2, 1, 5, 100, 101, 102, 200, 201}));
  EXPECT_EQ(blocks[2], (std::vector<int>{2, 2, 5, 202, 203, 204, 205, 206}));
  EXPECT_EQ((std::vector<int>(blocks[3].begin(), blocks[3].begin() + 5)),
            (std::vector<int>{2, 3, 2, 207, 208}));
  EXPECT_EQ(blocks[4][0], vks::BLOCK_DUMMY);
  EXPECT_EQ(blocks[5][0], vks::BLOCK_DUMMY);
  // Positioned on the second dummy block: the next record starts there.
  EXPECT_EQ(vks::area(vks::save_packet(1) + vks::PX_IPOS), 5 * NWSR);

  vks::SADM04(1);
  vks::TPRW04(1);
  int ICON = 0;
  std::array<int, 2> MARK{};
  const auto got = read_record(ICON, MARK, {3, 9});
  ASSERT_EQ(ICON, 0);
  EXPECT_EQ(MARK, (std::array<int, 2>{0, 7}));
  EXPECT_EQ(vks::SAVCTL.NMASK, 2);
  EXPECT_EQ(got, (std::vector<std::vector<int>>{a, b}));
  vks::LCON04(ICON, MARK);
  EXPECT_EQ(ICON, 1); // the end of the saved data
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(SaveBlocks, DataThatFillTheirBlocksExactlyGetNoEmptyBlock)
{
  write_record({0, 1}, {iota_words(10, 1)});
  const auto blocks = blocks_of(vks_test::file_words(file("S1.SAV")));
  ASSERT_EQ(blocks.size(), 5u); // control, 2 full data blocks, 2 dummies
  EXPECT_EQ(blocks[2][2], 5);
  EXPECT_EQ(blocks[3][0], vks::BLOCK_DUMMY);
}

TEST_F(SaveBlocks, RecordsFollowOneAnotherAndEmptyArraysMoveNothing)
{
  write_record({0, 1}, {iota_words(4, 1), {}});
  write_record({0, 2}, {iota_words(12, 50)});
  vks::SADM04(1);
  vks::TPRW04(1);
  int ICON = 0;
  std::array<int, 2> MARK{};
  auto got = read_record(ICON, MARK, {4, 0});
  EXPECT_EQ(MARK[1], 1);
  EXPECT_EQ(got[0], iota_words(4, 1));
  got = read_record(ICON, MARK, {12});
  EXPECT_EQ(MARK[1], 2);
  EXPECT_EQ(got[0], iota_words(12, 50));
  vks::LCON04(ICON, MARK);
  EXPECT_EQ(ICON, 1);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(SaveBlocks, OnlyTheEndMarkerReadsAsTheEndOfTheData)
{
  write_blocks({{0}, {0}});
  int ICON = 0;
  std::array<int, 2> MARK{-5, -5};
  vks::TPRW04(1);
  vks::LCON04(ICON, MARK);
  EXPECT_EQ(ICON, 1);
  EXPECT_EQ(vks::SAVCTL.NDBR, 1);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(SaveBlocks, AFileWithoutEndMarkerEndsWithTheReadThatFails)
{
  write_blocks({{0}});
  int ICON = 0;
  std::array<int, 2> MARK{};
  vks::TPRW04(1);
  vks::LCON04(ICON, MARK);
  EXPECT_EQ(ICON, -1);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  const auto l = listing();
  EXPECT_NE(std::find(l.begin(), l.end(), "     ERROR INTERPRETED AS END OF SAVE FILE"), l.end());
}

// A control block whose mask length cannot be right (0, above 100, or longer than its block)
// is warned of and its record skipped; the next record is found.
struct BadMask {
  const char* name;
  int NMASK;
};
void PrintTo(const BadMask& c, std::ostream* os)
{
  *os << c.name;
}
class BadMaskLength
  : public SaveBlocks
  , public ::testing::WithParamInterface<BadMask> {};
TEST_P(BadMaskLength, SkipsItsRecord)
{
  write_blocks({{1, 0, 1, GetParam().NMASK, 11},
                {2, 1, 2, 77, 78},
                {0},
                {1, 0, 2, 1, 11},
                {2, 1, 1, 55},
                {0},
                {0}});
  vks::TPRW04(1);
  int ICON = 0;
  std::array<int, 2> MARK{};
  std::array<int, 1> a{};
  vks::LCON04(ICON, MARK);
  EXPECT_EQ(ICON, 0);
  EXPECT_EQ(MARK[1], 2);
  vks::LOAD04(1, 0, 0, a, 0);
  EXPECT_EQ(a[0], 55);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  const auto l = listing();
  EXPECT_NE(std::find(l.begin(), l.end(), "     ERROR FLAG = -4"), l.end());
  EXPECT_EQ(std::find(l.begin(), l.end(), "     ERROR FLAG = -2"), l.end()); // data skipped
}
INSTANTIATE_TEST_SUITE_P(Masks,
                         BadMaskLength,
                         ::testing::Values(BadMask{"none", 0},
                                           BadMask{"above100", 101},
                                           BadMask{"beyondItsBlock", 5}),
                         test_support::CaseName());

TEST_F(SaveBlocks, DataWhereAControlBlockWasExpectedIsWarnedOf)
{
  write_blocks({{2, 1, 1, 9}, {3}, {1, 4, 5, 1, 11}, {0}, {0}});
  vks::TPRW04(1);
  int ICON = 0;
  std::array<int, 2> MARK{};
  vks::LCON04(ICON, MARK);
  EXPECT_EQ(ICON, 0);
  EXPECT_EQ(MARK, (std::array<int, 2>{4, 5}));
  const auto l = listing();
  EXPECT_NE(std::find(l.begin(), l.end(), "     ERROR FLAG = -2"), l.end());
}

// LOAD04's refusals of a stream that breaks the block rules.
struct BrokenStream {
  const char* name;
  std::vector<int> second; // the block after the control block and data block 1
  int code;
};
void PrintTo(const BrokenStream& c, std::ostream* os)
{
  *os << c.name;
}
class LoadRefuses
  : public SaveBlocks
  , public ::testing::WithParamInterface<BrokenStream> {};
TEST_P(LoadRefuses, TheBlockThatBreaksTheStream)
{
  write_blocks({{1, 0, 1, 1, 11}, {2, 1, 5, 1, 2, 3, 4, 5}, GetParam().second, {0}, {0}});
  vks::TPRW04(1);
  int ICON = 0;
  std::array<int, 2> MARK{};
  vks::LCON04(ICON, MARK);
  ASSERT_EQ(ICON, 0);
  std::vector<int> a(7, 0);
  vks::LOAD04(7, 0, 0, a, 0);
  EXPECT_EQ(shell::SAFE.IERR(), GetParam().code);
}
INSTANTIATE_TEST_SUITE_P(
  Streams,
  LoadRefuses,
  ::testing::Values(BrokenStream{"blockOutOfSequence", {2, 3, 5, 6, 7}, -4},
                    BrokenStream{"controlBlockInTheMiddle", {1, 0, 2, 1, 11}, -3},
                    BrokenStream{"dummyBlockInTheMiddle", {0}, -3},
                    BrokenStream{"countBeyondItsBlock", {2, 2, 9, 6, 7}, -3}),
  test_support::CaseName());

// The set-up and argument checks of the stream, each with its code.
struct SetUpCase {
  const char* name;
  int ISFILE, NIWORK, NWORK, code;
};
void PrintTo(const SetUpCase& c, std::ostream* os)
{
  *os << c.name;
}
class SetUpChecks
  : public SaveBlocks
  , public ::testing::WithParamInterface<SetUpCase> {};
TEST_P(SetUpChecks, GiveTheirCodes)
{
  const SetUpCase c = GetParam();
  shell::SAFE.NIWORK() = c.NIWORK;
  shell::SAFE.NWORK() = c.NWORK;
  vks::SADM04(c.ISFILE);
  EXPECT_EQ(shell::SAFE.IERR(), c.code);
}
// The administration area is 2 * 40**2 = 3200 words behind the two buffers (IPAID 17 + 3200 <=
// NWORK).
INSTANTIATE_TEST_SUITE_P(Cases,
                         SetUpChecks,
                         ::testing::Values(SetUpCase{"fits", 1, 111, 3217, 0},
                                           SetUpCase{"integerAreaTooSmall", 1, 110, 3217, -4},
                                           SetUpCase{"workAreaOneShort", 1, 111, 3216, -3},
                                           SetUpCase{"fileZero", 0, 111, 3217, -2},
                                           SetUpCase{"fileBeyondNSF", 2, 111, 3217, -2}),
                         test_support::CaseName());

TEST_F(SaveBlocks, StreamArgumentsOutOfRangeAreRefused)
{
  vks::SADM04(1);
  const std::array<int, 2> mark{0, 0};
  const std::vector<int> mask(5, 11);
  vks::SCON04(mark, 5, mask); // 4 + 5 words: longer than the block of 8
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  EXPECT_TRUE(vks_test::file_words(file("S1.SAV")).empty());
  shell::SAFE.IERR() = 0;
  vks::STOR04(1, 0, 0, mask, 3);
  EXPECT_EQ(shell::SAFE.IERR(), -2);
  shell::SAFE.IERR() = 0;
  std::vector<int> a(1);
  vks::LOAD04(1, 0, 0, a, 3);
  EXPECT_EQ(shell::SAFE.IERR(), -3);
  shell::SAFE.IERR() = 0;
  int ICON = 3;
  std::array<int, 2> m{};
  vks::LCON04(ICON, m);
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  EXPECT_EQ(ICON, 0);
  shell::SAFE.IERR() = 0;
  vks::TPWT04(2, a);
  EXPECT_EQ(shell::SAFE.IERR(), -1);
}

TEST_F(SaveBlocks, NothingMovesWhileTheErrorFlagIsNegative)
{
  shell::SAFE.IERR() = -9;
  write_record({0, 1}, {iota_words(3, 1)});
  EXPECT_EQ(shell::SAFE.IERR(), -9);
  EXPECT_TRUE(vks_test::file_words(file("S1.SAV")).empty());
}

// Block writes that fail: the status is never lost, and the file keeps what it had.
class SaveWriteFaults : public SaveBlocks {};

TEST_F(SaveWriteFaults, AFailingWriteOfADataBlockFailsTheStream)
{
  write_record({0, 1}, {iota_words(4, 1)});
  vks::CioFaults f;
  f.fail_write = 2; // the first data block of the second record
  vks::set_cio_faults(f);
  const std::array<int, 2> mask{11, 12};
  vks::SADM04(1);
  vks::SCON04(std::array<int, 2>{0, 2}, 2, mask);
  const auto a = iota_words(10, 1);
  vks::STOR04(10, 0, 0, a, 0);
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  vks::set_cio_faults({});
  // The first record stays readable.
  shell::SAFE.IERR() = 0;
  vks::SADM04(1);
  vks::TPRW04(1);
  int ICON = 0;
  std::array<int, 2> MARK{};
  const auto got = read_record(ICON, MARK, {4});
  EXPECT_EQ(got[0], iota_words(4, 1));
}

TEST_F(SaveWriteFaults, AFullDiskSetsTheFlagAndFailsTheRecord)
{
  vks::CioFaults f;
  f.fail_write = 1;
  f.write_errno = 28; // ENOSPC
  vks::set_cio_faults(f);
  const std::array<int, 2> mask{11, 12};
  vks::SADM04(1);
  vks::SCON04(std::array<int, 2>{0, 2}, 2, mask);
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  vks::set_cio_faults({});
}

TEST_F(SaveWriteFaults, AFileTooSmallStopsBeforeItsLimitAndMakesRoomForTheEndMarker)
{
  // Room for 4 blocks: control, data 1, data 2 are written; data 3 would pass the limit.
  vks::area(vks::save_packet(1) + vks::PX_LIMIT) = 4 * NWSR - 1;
  const std::array<int, 2> mask{11, 12};
  vks::SADM04(1);
  vks::SCON04(std::array<int, 2>{0, 3}, 2, mask);
  const auto a = iota_words(15, 1);
  vks::STOR04(15, 0, 0, a, 0);
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  // Moved back two blocks: the end marker fits where data blocks 1 and 2 were.
  EXPECT_EQ(vks::area(vks::save_packet(1) + vks::PX_IPOS), NWSR);
  EXPECT_EQ(vks_test::file_words(file("S1.SAV")).size(), static_cast<std::size_t>(3 * NWSR));
  const auto l = listing();
  const std::vector<std::string> texts{
    "     SAVE FILE NO.   1   ON UNIT NO. 134  IS TOO SMALL ( ASSIGNED WITH          31  WORDS)",
    "            3  BLOCKS (          24  WORDS ) HAVE BEEN STORED ON THE FILE",
    "     SAVE FILE IS TOO SMALL",
  };
  std::string all;
  for (const auto& line : l)
    all += line + "\n";
  for (const auto& t : texts)
    EXPECT_NE(std::find(l.begin(), l.end(), t), l.end()) << t << "\nin:\n" << all;
}

} // namespace

} // namespace vks_savefile_test
