// series_file_test.cpp: the time-series files: names, header lines and contents lines, the
// values block after block, and a file whose open, write or close fails never passes for whole.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "interface/series_file.h"
#include "platform/recio.h"
#include "platform/reset.h"
#include "shell/driver/reset_process.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "support/scratch.h"

namespace interface_series_file_test {

namespace {

using Descriptor = std::array<int, 12>;
using test_support::read_lines;

class SeriesFile : public test_support::FolderTest {
protected:
  void SetUp() override
  {
    FolderTest::SetUp();
    shell::reset_process();
    ASSERT_EQ(test_support::open_replace(6, "KAVEL.LIS"), 0);
    shell::LISPAG.MAXLIN = 1000000; // one long page: a failure's lines follow each other
    shell::LISPAG.LINES = 2;
    shell::PRGCON.series_extension = ".SER";
    input::EXECTL.FWAV = "RUN";
    const char* words[] = {"JACK", "ET A", " - T", "IME ", "SERI", "ES  "};
    for (int w = 1; w <= 6; ++w)
      input::EXECTL.TITLE(1, w) = words[w - 1];
  }
  std::vector<std::string> listing() { return test_support::close_and_read(6, "KAVEL.LIS"); }

  //! Writes VALUES as one series described by D in blocks of BLOCK values; the worst status.
  int write_series(Descriptor D, const std::vector<float>& VALUES, int BLOCK)
  {
    int IERR = 0;
    const int N = static_cast<int>(VALUES.size());
    D[7] = N;
    int first = 1;
    for (int k = 0; k < N || first == 1; k += BLOCK) {
      const int n = std::min(BLOCK, N - k);
      D[8] = n;
      const int last = k + n >= N ? 1 : 0;
      interface::WRITAL(D, std::span<const float>(VALUES).subspan(k, n), first, last, IERR);
      if (IERR < 0)
        return IERR;
      first = 0;
      if (last == 1)
        break;
    }
    return IERR;
  }

  static bool unit_connected(int UNIT)
  {
    platform::InquireResult R;
    platform::inquire_unit(UNIT, R);
    return R.opened;
  }
};

const std::string TITLE_LINE = "JACKET A - TIME SERIES" + std::string(50, ' ');

TEST_F(SeriesFile, BlocksOfALongSeriesFollowEachOtherEightToALine)
{
  std::vector<float> v(2500);
  for (int i = 0; i < 2500; ++i)
    v[static_cast<std::size_t>(i)] = 0.001f * static_cast<float>(i - 1250) * (i % 7 == 0 ? -1 : 1);
  ASSERT_EQ(write_series(Descriptor{}, v, 1024), 0);
  EXPECT_FALSE(unit_connected(interface::SERIES_UNIT));

  const auto lines = read_lines("RUNS1030.SER");
  ASSERT_EQ(lines.size(), 4u + 128 + 128 + 57);
  EXPECT_EQ(lines[0], "      1030         0         0         0         0         0");
  EXPECT_EQ(lines[1], TITLE_LINE);
  EXPECT_EQ(lines[2], "SEA SURFACE ELEVATION AT ORIGIN" + std::string(41, ' '));
  EXPECT_EQ(lines[3], "      2500");
  // Each block starts a line of its own: the last block's short line ends the file.
  EXPECT_EQ(lines.back().size(), 40u);
  std::vector<float> back;
  for (std::size_t l = 4; l < lines.size(); ++l) {
    ASSERT_EQ(lines[l].size() % 10, 0u) << lines[l];
    for (std::size_t c = 0; c < lines[l].size(); c += 10)
      back.push_back(std::strtof(lines[l].substr(c, 10).c_str(), nullptr));
  }
  ASSERT_EQ(back.size(), v.size());
  for (std::size_t i = 0; i < v.size(); ++i)
    EXPECT_NEAR(back[i], v[i], 1e-4 * std::abs(v[i]) + 1e-9) << i;

  const auto L = listing();
  ASSERT_GE(L.size(), 3u);
  EXPECT_EQ(L[L.size() - 3], "");
  EXPECT_EQ(L[L.size() - 2], "       FILE NAME :  S1030");
  EXPECT_EQ(L.back(), "       CONTENTS  :  SEA SURFACE ELEVATION AT ORIGIN" + std::string(41, ' '));
}

// The writer of a whole series value by value cuts the same blocks as WRITAL handed blocks of
// 1024 by hand (a full, a full and a short one): the file is byte for byte the same, and the
// descriptor store holds the last block's descriptor. A store of fewer words makes shorter
// blocks (four blocks of 512 and one of 452 values for a store of 600).
TEST_F(SeriesFile, SeriesBlocksWritesTheSameFileAsBlocksHandedByHand)
{
  std::vector<float> v(2500);
  for (int i = 0; i < 2500; ++i)
    v[static_cast<std::size_t>(i)] = 0.01f * static_cast<float>(i % 97 - 48);
  const Descriptor D{1, 2, 17, 0, 0, 3, 2, 0, 0, 0, 0, 0}; // member 17, slot 3, channel 2
  ASSERT_EQ(write_series(D, v, 1024), 0);
  const auto by_hand = read_lines("RUNS1044.SER");

  for (const int capacity : {1024 + 7, 600}) {
    Descriptor descriptor = D;
    std::array<int, 12> IARR{};
    std::vector<float> ARR(static_cast<std::size_t>(capacity));
    interface::SeriesBlocks series(descriptor, IARR, ARR, 2500);
    for (const float x : v)
      ASSERT_TRUE(series.add(x));
    EXPECT_FALSE(unit_connected(interface::SERIES_UNIT));
    const int last = capacity > 1024 ? 2500 - 2 * 1024 : 2500 - 4 * 512;
    EXPECT_EQ(IARR, (Descriptor{1, 2, 17, 0, 0, 3, 2, 2500, last, 0, 0, 0})) << capacity;
    const auto lines = read_lines("RUNS1044.SER");
    if (capacity > 1024) {
      EXPECT_EQ(lines, by_hand);
    } else { // each block starts a line: 64 lines a block of 512, then 57 for the last block
      ASSERT_EQ(lines.size(), 4u + 4 * 64 + 57);
      EXPECT_EQ(lines.back().size(), 40u);
    }
  }
  EXPECT_EQ(interface::series_block_length(180120), 1024);
  EXPECT_EQ(interface::series_block_length(1023), 512);
  EXPECT_EQ(interface::series_block_length(256), 256);
  EXPECT_EQ(interface::series_block_length(100), 100);
}

TEST_F(SeriesFile, NameAndHeaderOfEachKindOfSeries)
{
  struct Case {
    Descriptor D;
    std::string file, header1, contents;
  };
  const Case cases[] = {
    {{0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0},
     "RUNS1034.SER",
     "      1034         0         4         0         0         0",
     "MX  TOTAL MOMENT IN X - DIR" + std::string(45, ' ')},
    {{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
     "RUNS1031.SER",
     "      1031         0         1         0         0         0",
     "FX  TOTAL FORCE IN X - DIR" + std::string(46, ' ')},
    {{4, 1, 57, 0, 0, 2, 3, 0, 0, 0, 0, 0},
     "RUNS1042.SER",
     "      1042         2         3        57         4         1",
     "FZ  MEMBER FORCE IN Z - DIR          MEMBNO:    57  STYPE:  4  INDEX:  1"},
    {{12, 3, 123456, 0, 0, 20, 1, 0, 0, 0, 0, 0},
     "RUNS1094.SER",
     "      1094        20         1    123456        12         3",
     "FX  MEMBER FORCE IN X - DIR          MEMBNO:123456  STYPE: 12  INDEX:  3"},
    // A member of a structure on cards has type 0: its slot makes it a member's series, beside
    // the totals, not over them.
    {{0, 1, 4, 0, 0, 1, 1, 0, 0, 0, 0, 0},
     "RUNS1037.SER",
     "      1037         1         1         4         0         1",
     "FX  MEMBER FORCE IN X - DIR          MEMBNO:     4  STYPE:  0  INDEX:  1"},
    {{0, 1, 2, 0, 0, 3, 3, 0, 0, 0, 0, 0},
     "RUNS1045.SER",
     "      1045         3         3         2         0         1",
     "FZ  MEMBER FORCE IN Z - DIR          MEMBNO:     2  STYPE:  0  INDEX:  1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A block of no values that is both first and last: the header alone, and the file closed.
    ASSERT_EQ(write_series(c.D, {}, 1024), 0);
    EXPECT_FALSE(unit_connected(interface::SERIES_UNIT));
    EXPECT_EQ(read_lines(c.file),
              (std::vector<std::string>{c.header1, TITLE_LINE, c.contents, "         0"}));
  }
}

TEST_F(SeriesFile, AnExistingFileIsKeptAsBackup)
{
  test_support::write_bytes("RUNS1030.SER", "OLD\n");
  ASSERT_EQ(write_series(Descriptor{}, {1.5f, -2.25f}, 1024), 0);
  EXPECT_EQ(read_lines("RUNS1030.SER.bak"), std::vector<std::string>{"OLD"});
  const auto lines = read_lines("RUNS1030.SER");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4], "0.1500E+01-.2250E+01");
}

// Every transfer after the first block may be the one that fails (each value line of the last
// block, the close): the failure is reported, the error return listed, and the unit is free
// for the next series.
TEST_F(SeriesFile, AFailingWriteEndsTheSeriesWithAnError)
{
  const std::vector<float> v(20, 0.5f); // blocks of 10: two value lines each, then the close
  for (int nth = 1; nth <= 3; ++nth) {
    SCOPED_TRACE("transfer " + std::to_string(nth) + " fails");
    Descriptor D{};
    D[7] = 20;
    D[8] = 10;
    int IERR = 0;
    interface::WRITAL(D, v, 1, 0, IERR);
    if (IERR == 0) {
      platform::fail_unit_write(interface::SERIES_UNIT, nth, ENOSPC);
      interface::WRITAL(D, std::span<const float>(v).subspan(10), 0, 1, IERR);
    }
    EXPECT_EQ(IERR, -1);
    EXPECT_FALSE(unit_connected(interface::SERIES_UNIT));
    EXPECT_FALSE(interface::SERIES.open);
    // A block after the failure finds no series open and fails too.
    int later = 0;
    interface::WRITAL(D, v, 0, 1, later);
    EXPECT_EQ(later, -1);
  }
  const auto L = listing();
  int errors = 0;
  int named = 0;
  for (std::size_t i = 0; i < L.size(); ++i) {
    errors += L[i] == " *** ERROR RETURN FROM WRITAL" ? 1 : 0;
    // A failed write or close names the file as the run opened it, and the system's reason.
    if (L[i].starts_with(" *** ERROR ON TIME SERIES FILE S1030 : ") && i + 3 < L.size()) {
      ++named;
      EXPECT_EQ(L[i + 1], "     I/O LIB STATUS : IOSTAT =        608");
      EXPECT_EQ(L[i + 2], "     RUNS1030.SER");
      EXPECT_EQ(L[i + 3], "        608:NO SPACE LEFT ON DEVICE");
    }
  }
  EXPECT_EQ(errors, 6);
  EXPECT_EQ(named, 3);
  // The lost files are the platform's to report at the end of the process: these were meant.
  platform::reset();
}

TEST_F(SeriesFile, AFailingFirstBlockAndAnUnopenableFile)
{
  // A file that cannot be created: nothing stays open; its path, the system's reason and the
  // prefix are named.
  input::EXECTL.FWAV = "NO-SUCH-FOLDER/RUN";
  int IERR = 0;
  Descriptor D{};
  D[7] = 1;
  D[8] = 1;
  const std::array<float, 1> one{1.0f};
  interface::WRITAL(D, one, 1, 1, IERR);
  EXPECT_EQ(IERR, -1);
  EXPECT_FALSE(interface::SERIES.open);
  const std::vector<std::string> unopened = {
    " *** ERROR ON TIME SERIES FILE S1030 : OPEN",
    "     I/O LIB STATUS : IOSTAT =         29",
    "     FILE : " + std::filesystem::current_path().string() +
      "/NO-SUCH-FOLDER/RUNS1030.SER: No such file or directory",
    "     ITS NAME BEGINS WITH THE PREFIX OF THE FWAV CARD: NO-SUCH-FOLDER/RUN",
    "",
    " *** ERROR RETURN FROM WRITAL",
  };

  // A caller already in error gets its error return listed, its status kept.
  input::EXECTL.FWAV = "RUN";
  IERR = -3;
  interface::WRITAL(D, one, 1, 1, IERR);
  EXPECT_EQ(IERR, -3);
  EXPECT_EQ(read_lines("RUNS1030.SER").size(), 5u);
  const auto L = listing();
  const auto at = std::find(L.begin(), L.end(), unopened[0]);
  ASSERT_GE(std::distance(at, L.end()), static_cast<std::ptrdiff_t>(unopened.size()));
  EXPECT_EQ(std::vector<std::string>(at, at + static_cast<std::ptrdiff_t>(unopened.size())),
            unopened);
  ASSERT_GE(L.size(), 2u);
  EXPECT_EQ(L[L.size() - 2], " *** ERROR RETURN FROM WRITAL");
  EXPECT_EQ(L.back(), "     ERROR FLAG =    -3");
}

} // namespace

} // namespace interface_series_file_test
