// load_histories_test.cpp: HISLOA on a history area that the test lays out and fills on MD-file
// 7: the total-load and member-load series files with their block splits and values, the store
// header's member count, the listing, and every failure (a read of the history file, a series
// file that cannot be opened or written) ending with an error and no series left open.
#include <algorithm>
#include <array>
#include <bit>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "interface/series_file.h"
#include "loads/blocks/load_histories.h"
#include "loads/blocks/load_stage.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/stages.h"
#include "loads_support.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "vks/alloc.h"
#include "vks/mdfile.h"
#include "vks/mdword.h"
#include "waves/wavsta.h"

namespace loads_load_histories_test {

namespace {

using test_support::read_lines;

constexpr int HISTORY_FILE = 7;

//! The value stored for step J, channel K of the total load (K 1 .. 6) or of member slot M
//! (K 1 .. 3): whole numbers below 10 000, exact in E10.4, that tell channel, slot and step apart.
float total_value(int J, int K)
{
  return static_cast<float>(1000 * K + J % 1000);
}
float member_value(int M, int J, int K)
{
  return -static_cast<float>(1000 * K + 100 * M + J % 100);
}

class LoadHistories : public loads_test::LoadsTest {
protected:
  void SetUp() override
  {
    LoadsTest::SetUp();
    std::string name(8, ' ');
    platform::FixedText<8> status("SCRATCH");
    vks::MAOP02(HISTORY_FILE, 1, 17, platform::Chars(name.data(), 8), status);
    ASSERT_EQ(shell::SAFE.IERR(), 0);
    platform::close(6); // the opening's lines go
    ASSERT_EQ(test_support::open_replace(6, file("KAVEL.LIS")), 0);
    loads::load_stage.history_file = HISTORY_FILE;
    input::EXECTL.LOADFS = 3;
    input::EXECTL.FWAV = "RUN";
    shell::PRGCON.series_extension = ".SER";
    input::SEATAB.NSEAST = 1;
  }

  //! Lays out an area for NSTEP steps and 20 slots as the set-up does, and writes the total
  //! load of steps 1 .. WRITTEN (all when negative), the store header (MAXMEM 20, NUMMEM) and
  //! the first min(NUMMEM, 20) members, member m of type 4, occurrence m, element 50 + m.
  void fill(int NSTEP, int NUMMEM, int WRITTEN = -1)
  {
    auto& A = loads::history_area;
    A.NSTEP = NSTEP;
    A.MAXMEM = loads::LoadHistoryArea::MEMBER_SLOTS;
    A.NWORDS = 6 * NSTEP + 12 + A.MAXMEM * (12 + 3 * NSTEP);
    int F = HISTORY_FILE;
    A.B0 = vks::IAMD03(F, A.NWORDS);
    ASSERT_GT(A.B0, 0);
    A.B = A.B0 + 6 * NSTEP;
    A.NUMMEM = NUMMEM;
    const int steps = WRITTEN < 0 ? NSTEP : WRITTEN;
    for (int j = 1; j <= steps; ++j) {
      std::array<int, 6> w{};
      for (int k = 1; k <= 6; ++k)
        w[static_cast<std::size_t>(k - 1)] = std::bit_cast<int>(total_value(j, k));
      put(A.B0 + 6 * (j - 1), w);
    }
    if (WRITTEN >= 0)
      return; // nothing behind the totals: a read there fails
    std::array<int, 12> header{};
    header[0] = A.MAXMEM;
    header[1] = std::min(NUMMEM, A.MAXMEM);
    put(A.B, header);
    for (int m = 1; m <= std::min(NUMMEM, A.MAXMEM); ++m) {
      const int H = loads::member_header_word(A, m);
      put(H, std::array<int, 12>{4, m, 50 + m});
      for (int j = 1; j <= NSTEP; ++j) {
        std::array<int, 3> w{};
        for (int k = 1; k <= 3; ++k)
          w[static_cast<std::size_t>(k - 1)] = std::bit_cast<int>(member_value(m, j, k));
        put(H + 12 + 3 * (j - 1), w);
      }
    }
  }

  template<std::size_t N>
  void put(int AT, std::array<int, N> W)
  {
    int IPT = AT;
    vks::MAWT02(HISTORY_FILE, IPT, static_cast<int>(N), W);
    ASSERT_EQ(shell::SAFE.IERR(), 0);
  }

  int hisloa()
  {
    int IERR = 0;
    loads::HISLOA(IERR);
    return IERR;
  }

  static std::vector<float> values_of(const std::vector<std::string>& LINES)
  {
    std::vector<float> v;
    for (std::size_t l = 4; l < LINES.size(); ++l)
      for (std::size_t c = 0; c + 10 <= LINES[l].size(); c += 10)
        v.push_back(std::strtof(LINES[l].substr(c, 10).c_str(), nullptr));
    return v;
  }

  static int count(const std::vector<std::string>& L, const std::string& LINE)
  {
    return static_cast<int>(std::count(L.begin(), L.end(), LINE));
  }
};

TEST_F(LoadHistories, TotalLoadInBlocksOf1024)
{
  waves::WAVSTA.LOACON = 3;
  waves::WAVSTA.MEMCON = 0;
  fill(2500, 2);
  ASSERT_EQ(hisloa(), 0);
  EXPECT_FALSE(interface::SERIES.open);
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE("channel " + std::to_string(k));
    const auto lines = read_lines("RUNS" + std::to_string(1030 + k) + ".SER");
    // One header (the first block only), then blocks of 1024, 1024 and 452 values, each from
    // a new line: 128, 128 and 56 full lines and one of 4 values.
    ASSERT_EQ(lines.size(), 4u + 128 + 128 + 57);
    EXPECT_EQ(lines[3], "      2500");
    EXPECT_EQ(lines[4 + 127].size(), 80u);
    EXPECT_EQ(lines.back().size(), 40u);
    const auto v = values_of(lines);
    ASSERT_EQ(v.size(), 2500u);
    for (int j : {1, 1024, 1025, 2048, 2049, 2500})
      EXPECT_EQ(v[static_cast<std::size_t>(j - 1)], total_value(j, k)) << j;
  }
  // No member series without the member switch.
  EXPECT_TRUE(read_lines("RUNS1037.SER").empty());
  const auto L = listing();
  ASSERT_GE(L.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(L.begin(), L.begin() + 6),
            (std::vector<std::string>{"",
                                      " SAVING TOTAL LOAD HISTORY FOR TIME SERIES ANALYSIS :",
                                      " " + std::string(52, '-'),
                                      "",
                                      "    SEASTATE NO   1",
                                      ""}));
  EXPECT_EQ(count(L, "       FILE NAME :  S1036"), 1);
}

TEST_F(LoadHistories, MemberSeriesOfEveryStoredSlot)
{
  waves::WAVSTA.LOACON = 0;
  waves::WAVSTA.MEMCON = 3;
  fill(10, 2);
  ASSERT_EQ(hisloa(), 0);
  for (int m = 1; m <= 2; ++m)
    for (int k = 1; k <= 3; ++k) {
      SCOPED_TRACE("slot " + std::to_string(m) + " channel " + std::to_string(k));
      const int F = 1033 + 3 * m + k;
      const auto lines = read_lines("RUNS" + std::to_string(F) + ".SER");
      ASSERT_EQ(lines.size(), 4u + 2);
      // File number, slot, channel, element, type, occurrence.
      char head[61];
      std::snprintf(head, sizeof head, "%10d%10d%10d%10d%10d%10d", F, m, k, 50 + m, 4, m);
      EXPECT_EQ(lines[0], head);
      const auto v = values_of(lines);
      ASSERT_EQ(v.size(), 10u);
      for (int j = 1; j <= 10; ++j)
        EXPECT_EQ(v[static_cast<std::size_t>(j - 1)], member_value(m, j, k)) << j;
    }
  EXPECT_TRUE(read_lines("RUNS1031.SER").empty()); // no total series without its switch
  // The last member's labels stay in the type and member blocks.
  EXPECT_EQ(loads::type_block.ISETYP, 4);
  EXPECT_EQ(loads::type_block.ISEL, 2);
  EXPECT_EQ(loads::MEMBER.IBELM, 52);
  const auto L = listing();
  ASSERT_GE(L.size(), 5u);
  EXPECT_EQ(L[1], " SAVING MEMBER LOAD HISTORY FOR TIME SERIES ANALYSIS :");
  EXPECT_EQ(L[2], " " + std::string(53, '-'));
  EXPECT_EQ(
    std::vector<std::string>(L.end() - 5, L.end()),
    (std::vector<std::string>{
      "", "", "    SAVING OF MEMBER LOADS FINISHED", "       NUMBER OF MEMBERS =   2", ""}));
}

TEST_F(LoadHistories, MemberCountsFromTheStoreHeader)
{
  struct Case {
    int NUMMEM;   // members that asked for a slot
    int expected; // series written for
  };
  // 25 selected members: only 20 were stored. None selected: the heading and the count 0.
  for (const Case c : {Case{25, 20}, Case{0, 0}}) {
    SCOPED_TRACE("NUMMEM " + std::to_string(c.NUMMEM));
    waves::WAVSTA.LOACON = 0;
    waves::WAVSTA.MEMCON = 3;
    fill(3, c.NUMMEM);
    ASSERT_EQ(hisloa(), 0);
    const auto L = listing();
    int files = 0;
    for (const auto& l : L)
      files += l.rfind("       FILE NAME :", 0) == 0 ? 1 : 0;
    EXPECT_EQ(files, 3 * c.expected);
    char last[40];
    std::snprintf(last, sizeof last, "       NUMBER OF MEMBERS =%4d", c.expected);
    EXPECT_EQ(count(L, last), 1);
    EXPECT_EQ(count(L, "    SEASTATE NO   1"), 1);
    ASSERT_EQ(test_support::open_replace(6, file("KAVEL.LIS")), 0);
  }
  EXPECT_EQ(read_lines("RUNS1096.SER").size(), 4u + 1); // slot 20, channel 3
}

TEST_F(LoadHistories, NothingOutsideTheTimeDomain)
{
  waves::WAVSTA.LOACON = 3;
  waves::WAVSTA.MEMCON = 3;
  input::EXECTL.LOADFS = 1;
  EXPECT_EQ(hisloa(), 0); // no area needed, none read
  EXPECT_TRUE(listing().empty());
}

// Every failure ends HISLOA with -1 and its error return, and leaves no series file open.
TEST_F(LoadHistories, FailuresEndWithAnErrorAndNoSeriesOpen)
{
  waves::WAVSTA.LOACON = 3;
  waves::WAVSTA.MEMCON = 0;
  // No area reserved.
  EXPECT_EQ(hisloa(), -1);
  // The history file ends after step 1050 of 1100: the first series breaks off after its
  // first block and its file is closed.
  fill(1100, 0, 1050);
  EXPECT_EQ(hisloa(), -1);
  EXPECT_FALSE(interface::SERIES.open);
  EXPECT_EQ(read_lines("RUNS1031.SER").size(), 4u + 128);
  shell::SAFE.IERR() = 0;
  // A series file that cannot be created.
  fill(10, 0);
  input::EXECTL.FWAV = "NO-SUCH-FOLDER/RUN";
  EXPECT_EQ(hisloa(), -1);
  EXPECT_FALSE(interface::SERIES.open);
  const auto L = listing();
  EXPECT_EQ(count(L, " *** ERROR RETURN FROM HISLOA"), 3);
  EXPECT_EQ(count(L, "     NO LOAD-HISTORY AREA FOR       0 STEPS ON MDFILE  7"), 1);
  EXPECT_EQ(L.back(), "     ERROR FLAG =    -1");
}

// A full disk while the series are written (each file may reach 1000 bytes, a series of 300
// values needs 3 kB): HISLOA ends with an error, the file system unharmed and no series open.
TEST_F(LoadHistories, FullDiskWhileWritingTheSeries)
{
  waves::WAVSTA.LOACON = 3;
  waves::WAVSTA.MEMCON = 3;
  fill(300, 1);
  const auto run = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit r{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &r);
    int IERR = 0;
    loads::HISLOA(IERR);
    std::_Exit(IERR == -1 && !interface::SERIES.open && shell::SAFE.IERR() == 0 ? 0 : 1);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace loads_load_histories_test
