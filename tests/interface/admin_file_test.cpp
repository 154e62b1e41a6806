// admin_file_test.cpp: the administrative-data file of a water depth (TORINP with ADMREC and
// ADMSUM): its records for each analysis type read back field by field, the line layout of
// long and range records, the summary in the listing, the wind profiles of the last depth, and
// every failure of its name, open, writes and close.
#include "interface/admin_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "platform/recio.h"
#include "platform/reset.h"
#include "shell/driver/reset_process.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "support/case_names.h"
#include "support/scratch.h"
#include "waves/wavtab.h"

namespace interface_admin_file_test {

namespace {

using Lines = std::vector<std::string>;

//! One record of the file: keyword and values, continuation lines joined.
struct Record {
  std::string key;
  std::vector<float> values;
};

//! The fields of a line: after the keyword and a blank, NFIVE fields of 5 columns, then fields
//! of 10 columns to the end of the line.
std::vector<float> fields(const std::string& LINE, int NFIVE)
{
  std::vector<float> v;
  std::size_t at = 5;
  for (int i = 0; i < NFIVE && at < LINE.size(); ++i, at += 5)
    v.push_back(std::strtof(LINE.substr(at, 5).c_str(), nullptr));
  for (; at < LINE.size(); at += 10)
    v.push_back(std::strtof(LINE.substr(at, 10).c_str(), nullptr));
  return v;
}

//! The records of the file's LINES: a line beginning with 4 blanks continues the record before
//! it; its first field is the 0 placeholder, but for WIND.
std::vector<Record> parse(const Lines& LINES)
{
  std::vector<Record> out;
  for (const std::string& l : LINES) {
    if (l.rfind("    ", 0) == 0 && !out.empty()) {
      std::vector<float> more = fields(l, 1);
      if (out.back().key != "WIND") {
        EXPECT_EQ(l.substr(5, 5), "   0.") << "continuation of " << out.back().key;
        more.erase(more.begin());
      }
      out.back().values.insert(out.back().values.end(), more.begin(), more.end());
    } else {
      out.push_back({l.substr(0, 4), fields(l, l.rfind("LOHI", 0) == 0 ? 9 : 1)});
    }
  }
  return out;
}

std::vector<std::string> keys(const std::vector<Record>& R)
{
  std::vector<std::string> k;
  for (const auto& r : R)
    k.push_back(r.key);
  return k;
}

class AdminFile : public test_support::FolderTest {
protected:
  void SetUp() override
  {
    shell::reset_process();
    FolderTest::SetUp();
    ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
    shell::PRGCON.fem_extension = ".FEM";
    shell::LISPAG.MAXLIN = 1000000; // one long page
    shell::LISPAG.LINES = 2;
    auto& E = input::EXECTL;
    E.LOADFS = 1;
    E.LONO = 1;
    E.ISETOP = 5;
    E.FWAV = "JOB";
    input::INPCNT.NDEPTH = 1;
    input::GEOINP.MUDP = -0.5f;
    auto& S = input::SEATAB;
    S.IDEPTH = 1;
    S.DEPTH = 100.0f;
    // Wave 1: Airy, H 10 m, T 12 s, L 200 m.
    S.NWAVE = 1;
    S.WAVE(1, input::WAVE_THEORY) = 1.0f;
    S.WAVE(1, input::WAVE_HEIGHT) = 10.0f;
    S.WAVE(1, input::WAVE_PERIOD) = 12.0f;
    waves::WAVTAB.WACO(1, waves::WACO_LENGTH) = 200.0f;
  }
  void TearDown() override
  {
    platform::close(6);
    shell::reset_process();
    FolderTest::TearDown();
  }

  //! Deterministic sea state K of wave 1: heading, phase unit, start, increment, steps.
  void sea_state(int K, float HEADING, float UNIT, float START, float STEP, float NSTEP)
  {
    auto& S = input::SEATAB;
    S.NSEAST = std::max(S.NSEAST, K);
    S.SEAST(K, input::SEAST_WAVE) = 1.0f;
    S.SEAST(K, input::SEAST_PHASE_UNIT) = UNIT;
    S.SEAST(K, input::SEAST_START) = START;
    S.SEAST(K, input::SEAST_INCREMENT) = STEP;
    S.SEAST(K, input::SEAST_STEPS) = NSTEP;
    S.SEAST(K, input::SEAST_HEADING) = HEADING;
  }

  //! Two sea states: 3 steps of 30 degrees from 0, and 2 steps of 0.25 s from 0.5 s.
  void two_sea_states()
  {
    sea_state(1, 45.0f, 1.0f, 0.0f, 30.0f, 3.0f);
    sea_state(2, 90.0f, 2.0f, 0.5f, 0.25f, 2.0f);
    input::SEATAB.NSTAT = 5;
  }

  int torinp()
  {
    int IERR = 99;
    interface::TORINP(IERR);
    return IERR;
  }

  Lines file_lines(const std::string& NAME = "JOBS5.FEM") const
  {
    return test_support::read_lines(dir_ / NAME);
  }
  Lines listing() { return test_support::close_and_read_trimmed(6, dir_ / "KAVEL.LIS"); }
  bool unit_connected(int UNIT)
  {
    platform::InquireResult r;
    platform::inquire_unit(UNIT, r);
    return r.opened;
  }
};

TEST_F(AdminFile, TwoDeterministicSeaStatesOfOneDepth)
{
  two_sea_states();
  ASSERT_EQ(torinp(), 0);
  EXPECT_FALSE(unit_connected(4));
  const auto R = parse(file_lines());
  ASSERT_EQ(
    keys(R),
    (std::vector<std::string>{"LOHI", "SEAS", "TILO", "LCOM", "LOHI", "SEAS", "TILO", "LCOM"}));
  // LOHI: ISEA, 0, kind 12, ISEA, ISEA, 0, 0, 0, ISEA, no wind.
  EXPECT_EQ(R[0].values, (std::vector<float>{1, 0, 12, 1, 1, 0, 0, 0, 1, 0}));
  EXPECT_EQ(R[4].values, (std::vector<float>{2, 0, 12, 2, 2, 0, 0, 0, 2, 0}));
  // SEAS: heading, H, T, depth, analysis type, mudplane.
  EXPECT_EQ(R[1].values, (std::vector<float>{1, 0, 1, 7, 1, 45, 10, 12, 100, 1, -0.5f}));
  // Times: 30 degrees of a 12 s period are 1 s; seconds are taken as they are.
  EXPECT_EQ(R[2].values, (std::vector<float>{1, 0, 1, 0, 1, 2}));
  EXPECT_EQ(R[6].values, (std::vector<float>{2, 0, 1, 0.5f, 0.75f}));
  EXPECT_EQ(R[3].values, (std::vector<float>{1, 0, 1, 1, 2, 3}));
  EXPECT_EQ(R[7].values, (std::vector<float>{2, 0, 1, 4, 5}));
  // The first lines as the structural analysis reads them.
  const Lines L = file_lines();
  EXPECT_EQ(L[0], "LOHI    1.   0.  12.   1.   1.   0.   0.   0.   1.0.0000E+00");
  EXPECT_EQ(L[1],
            "SEAS    1.0.0000E+00 1.000     7.000     1.000     45.00     10.00     12.00    ");
  EXPECT_EQ(L[2], "        0. 100.0     1.000    -.5000    ");
}

TEST_F(AdminFile, PhaseUnitOfADistanceAlongTheWave)
{
  // 50 m of a 200 m wave of period 12 s are 3 s.
  sea_state(1, 0.0f, 3.0f, 50.0f, 50.0f, 2.0f);
  input::SEATAB.NSTAT = 2;
  ASSERT_EQ(torinp(), 0);
  const auto R = parse(file_lines());
  ASSERT_EQ(R.size(), 4u);
  EXPECT_EQ(R[2].values, (std::vector<float>{1, 0, 1, 3, 6}));
}

TEST_F(AdminFile, TheSecondDepthIsAppendedWithItsOwnNumbers)
{
  two_sea_states();
  input::INPCNT.NDEPTH = 2;
  ASSERT_EQ(torinp(), 0);
  input::SEATAB.IDEPTH = 2;
  input::SEATAB.DEPTH = 80.0f;
  ASSERT_EQ(torinp(), 0);
  const auto R = parse(file_lines());
  ASSERT_EQ(R.size(), 16u);
  EXPECT_EQ(R[8].values[0], 3.0f); // ISEA continues over the depths
  EXPECT_EQ(R[9].values[8], 80.0f);
  EXPECT_EQ(R[11].values, (std::vector<float>{3, 0, 1, 6, 7, 8}));
  EXPECT_EQ(R[15].values, (std::vector<float>{4, 0, 1, 9, 10}));
}

TEST_F(AdminFile, WindMethodOneHasThreeLoadCasesAStepAndItsProfileAtTheLastDepth)
{
  two_sea_states();
  input::SEAINP.wind_flag = 1;
  auto& S = input::SEATAB;
  S.SEAST(1, input::SEAST_WIND_PROFILE) = 2.0f; // wind profile row 2, wind load method 1
  S.SEAST(1, input::SEAST_WIND_METHOD) = 1.0f;
  S.SEAST(2, input::SEAST_WIND_PROFILE) = 2.0f; // the same profile, method 0
  S.NSTAT = 3 * 3 + 2;
  auto& W = input::SEAINP.WIND;
  const float row2[8] = {7, 30, 45, 1.2f, 10, 0.125f, 0.5f, 0};
  for (int c = 1; c <= 8; ++c)
    W(2, c) = row2[c - 1];
  input::EXECTL.GRAV = 9.81f;
  input::INPCNT.NDEPTH = 2;

  ASSERT_EQ(torinp(), 0); // the first depth: no WIND record yet
  S.IDEPTH = 2;
  ASSERT_EQ(torinp(), 0);
  const auto R = parse(file_lines());
  ASSERT_EQ(keys(R),
            (std::vector<std::string>{"LOHI",
                                      "SEAS",
                                      "LCOM",
                                      "LOHI",
                                      "SEAS",
                                      "TILO",
                                      "LCOM",
                                      "LOHI",
                                      "SEAS",
                                      "LCOM",
                                      "LOHI",
                                      "SEAS",
                                      "TILO",
                                      "LCOM",
                                      "WIND"}));
  EXPECT_EQ(R[0].values, (std::vector<float>{1, 0, 13, 1, 0, 0, 0, 0, 1, 2}));
  EXPECT_EQ(R[3].values, (std::vector<float>{2, 0, 12, 2, 2, 0, 0, 0, 2, 2}));
  // Three steps of three load cases each, then the second sea state's two steps.
  EXPECT_EQ(R[2].values, (std::vector<float>{1, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(R[6].values, (std::vector<float>{2, 0, 1, 10, 11}));
  EXPECT_EQ(R[9].values, (std::vector<float>{3, 0, 1, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
  // WIND: the row, its values, the length scale 9.81 / GRAV and the formula, on two lines.
  EXPECT_EQ(R[14].values, (std::vector<float>{2, 30, 45, 1.2f, 10, 0.125f, 0.5f, 1, 0}));
  const Lines F = file_lines();
  EXPECT_EQ(F[F.size() - 1], "        0.");

  const Lines L = listing();
  int gust_lines = 0;
  int wind_rows = 0;
  for (const auto& l : L) {
    gust_lines += l.find(":      2   :  YES     :") != std::string::npos ? 1 : 0;
    wind_rows += l.rfind(" :     2      30.000    45.000     1.200    10.000     0.125", 0) == 0;
  }
  EXPECT_EQ(gust_lines, 2); // one per depth
  EXPECT_EQ(wind_rows, 2);  // the profile is summarised at every depth
}

TEST_F(AdminFile, LongListsContinueSevenToALine)
{
  sea_state(1, 0.0f, 2.0f, 0.0f, 1.0f, 12.0f);
  input::SEATAB.NSTAT = 12;
  ASSERT_EQ(torinp(), 0);
  const Lines L = file_lines();
  ASSERT_GE(L.size(), 5u);
  EXPECT_EQ(L[3],
            "TILO    1.0.0000E+00 1.000    0.0000E+00 1.000     2.000     3.000     4.000    ");
  EXPECT_EQ(L[4],
            "        0. 5.000     6.000     7.000     8.000     9.000     10.00     11.00    ");
}

TEST_F(AdminFile, TimeSimulationRecordsARange)
{
  auto& S = input::SEATAB;
  input::EXECTL.LOADFS = 3;
  S.NSEAST = 1;
  S.SEASTS(input::SEASTS_ROTATION) = 30.0f; // heading
  S.SEASTS(input::SEASTS_START) = 100.0f;
  S.SEASTS(input::SEASTS_HS) = 4.0f;
  S.SEASTS(input::SEASTS_TZ) = 8.0f;
  S.SEASTS(input::SEASTS_STEPS) = 401.0f;
  S.SEASTS(input::SEASTS_INCREMENT) = 0.5f;
  S.NSTAT = 401;
  input::EXECTL.LONO = 11;
  ASSERT_EQ(torinp(), 0);
  const Lines F = file_lines();
  ASSERT_EQ(F.size(), 5u);
  EXPECT_EQ(F[3], "TILO    1.0.0000E+00 2.000     100.0        0.5000  300.0000");
  const auto R = parse(F);
  EXPECT_EQ(R[0].values[2], 12.0f);
  EXPECT_EQ(R[3].values, (std::vector<float>{1, 0, 2, 11, 1, 411}));
  const Lines L = listing();
  std::string want_cells;
  for (int i = 0; i < 5; ++i)
    want_cells += std::string(10, ' ') + ":";
  const std::string prefix = " :" + std::string(15, ' ') + ":" + want_cells;
  EXPECT_NE(std::find(L.begin(),
                      L.end(),
                      prefix + " FROM    100.000     STEP      0.500     TO    300.000"),
            L.end());
  EXPECT_NE(std::find(L.begin(),
                      L.end(),
                      prefix + " FROM        11.     STEP         1.     TO       411."),
            L.end());
}

TEST_F(AdminFile, FrequencyDomainListsFrequenciesInHertz)
{
  auto& S = input::SEATAB;
  input::EXECTL.LOADFS = 2;
  S.NSEAST = 2;
  for (int k = 1; k <= 2; ++k) {
    S.SEASTF(k, input::SEASTF_NOMG) = 2.0f;
    S.SEASTF(k, input::SEASTF_HEADING) = 90.0f * static_cast<float>(k - 1);
  }
  S.WAVFRQ(input::WAVFRQ_NOMG) = 2.0f;
  S.WAVFRQ(input::WAVFRQ_HEAD + 1) = 6.2831855f * 0.1f; // 0.1 Hz
  S.WAVFRQ(input::WAVFRQ_HEAD + 2) = 6.2831855f * 0.2f;
  S.NSTAT = 4;
  ASSERT_EQ(torinp(), 0);
  const auto R = parse(file_lines());
  ASSERT_EQ(
    keys(R),
    (std::vector<std::string>{"LOHI", "SEAS", "FRLO", "LCOM", "LOHI", "SEAS", "FRLO", "LCOM"}));
  EXPECT_EQ(R[0].values[2], 7.0f);
  EXPECT_EQ(R[5].values, (std::vector<float>{2, 0, 1, 7, 1, 90, 0, 0, 100, 2, -0.5f}));
  ASSERT_EQ(R[2].values.size(), 5u);
  EXPECT_NEAR(R[2].values[3], 0.1f, 1e-6f); // printed to 4 significant digits
  EXPECT_NEAR(R[2].values[4], 0.2f, 1e-6f);
  EXPECT_EQ(R[7].values, (std::vector<float>{2, 0, 1, 3, 4}));
}

TEST_F(AdminFile, NoAnalysisOrNoLoadCaseNumbersWritesNothing)
{
  // No analysis: nothing at all.
  two_sea_states();
  input::EXECTL.LOADFS = 0;
  input::EXECTL.LONO = 1;
  EXPECT_EQ(torinp(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "JOBS5.FEM"));
  EXPECT_TRUE(listing().empty());
}

TEST_F(AdminFile, NoInitialLoadCaseNumberIsNoticedInTheListing)
{
  // Model files that hold load cases and no LONO card: each superelement type numbers its own
  // load cases, so no file can describe them; the loads files are written all the same, and
  // the listing says which file is missing and why.
  two_sea_states();
  input::EXECTL.LOADFS = 1;
  input::EXECTL.LONO = 0;
  EXPECT_EQ(torinp(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "JOBS5.FEM"));
  EXPECT_EQ(listing(),
            Lines({"",
                   " *** NOTE: ADM.DATA FILE JOBS5.FEM NOT WRITTEN: NO INITIAL LOADCASE NUMBER (NO "
                   "LONO CARD AND LOADCASES ON THE MODEL FILES)"}));
}

TEST_F(AdminFile, SummaryOfADeterministicDepth)
{
  two_sea_states();
  ASSERT_EQ(torinp(), 0);
  const Lines L = listing();
  const std::string rule = " " + std::string(127, '-');
  const std::string empty7 = [] {
    std::string s;
    for (int i = 0; i < 7; ++i)
      s += std::string(10, ' ') + ":";
    return s;
  }();
  const std::string lead = " :" + std::string(15, ' ') + ":";
  const std::string empty5 = empty7.substr(0, 55);
  const Lines want = {
    "",
    " SUMMARY OF ADMINISTRATIVE DATA TRANSFERRED TO STRUCTURAL ANALYSIS PROGRAM :",
    " " + std::string(75, '-'),
    "",
    "",
    rule,
    " : SEASTATE  /   : WAVE     : WAVE     : WAVE     : WATER    : MUDPLANE :  WIND    : GUST "
    "WIND: TIME STEPS                     :",
    " : IDENTIFICATION: DIRECTION: HEIGHT   : PERIOD   : DEPTH    : ELEVATION:  PROFILE : "
    "INDUCED  : LOAD CASE NUMBERS              :",
    " : NUMBER        :          :          :          :          :          :  INDEX   : "
    "FATIGUE  :                                :",
    rule,
    " :    1  /    1  : 45.00    : 10.00    : 12.00    : 100.0    :-.5000    :" + empty5,
    lead + empty7 + "     0.000:     1.000:     2.000:",
    lead + empty7 + "        1.:        2.:        3.:",
    rule,
    " :    2  /    2  : 90.00    : 10.00    : 12.00    : 100.0    :-.5000    :" + empty5,
    lead + empty7 + "     0.500:     0.750:",
    lead + empty7 + "        4.:        5.:",
  };
  EXPECT_EQ(L, want); // (the fixture's page never ends: the new page shows no header)
}

// ---------------------------------------------------------------------------------------------
// Failures

TEST_F(AdminFile, AFileThatCannotBeNamedOrOpenedIsAnError)
{
  two_sea_states();
  input::EXECTL.ISETOP = 10000000; // one digit too many for the name
  EXPECT_EQ(torinp(), -1);
  input::EXECTL.ISETOP = 5;
  input::EXECTL.FWAV = "NO-SUCH-FOLDER/JOB";
  EXPECT_EQ(torinp(), -2);
  EXPECT_FALSE(unit_connected(4));
  const Lines L = listing();
  ASSERT_EQ(L.size(), 3u + 3u + 5u + 3u);
  EXPECT_EQ(L[4], " *** ERROR RETURN FROM TORINP");
  EXPECT_EQ(L[5], "     ERROR FLAG =    -1");
  EXPECT_EQ(L[7], " *** ERROR OPENING ADM.DATA FILE :");
  EXPECT_EQ(L[8], "     UNIT =    4   IOSTAT =         29");
  // The file's path (from the working folder) with the system's reason, then its prefix.
  EXPECT_EQ(L[9],
            "     FILE : " + std::filesystem::current_path().string() +
              "/NO-SUCH-FOLDER/JOBS5.FEM: No such file or directory");
  EXPECT_EQ(L[10], "     ITS NAME BEGINS WITH THE PREFIX OF THE FWAV CARD: NO-SUCH-FOLDER/JOB");
  EXPECT_EQ(L[13], "     ERROR FLAG =    -2");
}

// At a later depth the file is extended on the same connection, so a failure can be set up for
// its n-th transfer: every line of the depth's records, then the close's flush. Each failure
// ends TORINP with an error, the unit closed, its lines naming the file and the reason; only
// the run without a failure succeeds.
TEST_F(AdminFile, AFailingWriteOrCloseIsAnErrorNeverATruncatedFile)
{
  two_sea_states();
  input::INPCNT.NDEPTH = 2;
  ASSERT_EQ(torinp(), 0);
  const std::size_t depth1 = file_lines().size();
  input::SEATAB.IDEPTH = 2;
  std::vector<int> seen;
  for (int nth = 1;; ++nth) {
    SCOPED_TRACE("transfer " + std::to_string(nth) + " fails");
    ASSERT_LT(nth, 30);
    std::filesystem::copy_file(
      dir_ / "JOBS5.FEM", dir_ / "depth1.FEM", std::filesystem::copy_options::overwrite_existing);
    platform::OpenSpec spec{(dir_ / "JOBS5.FEM").string(), platform::OpenStatus::APPEND, true, 0};
    ASSERT_EQ(platform::open(4, spec), 0);
    platform::fail_unit_write(4, nth, ENOSPC);
    const int IERR = torinp();
    EXPECT_FALSE(unit_connected(4));
    seen.push_back(IERR);
    if (IERR == 0) {
      EXPECT_EQ(file_lines().size(), 2 * depth1);
      break;
    }
    std::filesystem::copy_file(
      dir_ / "depth1.FEM", dir_ / "JOBS5.FEM", std::filesystem::copy_options::overwrite_existing);
  }
  // The second depth's 10 lines, then the close.
  std::vector<int> want(10, -4);
  want.push_back(-3);
  want.push_back(0);
  EXPECT_EQ(seen, want);
  const Lines L = listing();
  int write_errors = 0;
  int close_errors = 0;
  for (std::size_t i = 0; i < L.size(); ++i) {
    const bool write = L[i] == " *** ERROR WRITING TO ADM.DATA FILE :";
    const bool close = L[i] == " *** ERROR CLOSING ADM.DATA FILE :";
    write_errors += write;
    close_errors += close;
    if ((write || close) && i + 3 < L.size()) {
      EXPECT_EQ(L[i + 1], "     UNIT =    4   IOSTAT =        608");
      EXPECT_EQ(L[i + 2], "     JOBS5.FEM");
      EXPECT_EQ(L[i + 3], "        608:NO SPACE LEFT ON DEVICE");
    }
  }
  EXPECT_EQ(write_errors, 10);
  EXPECT_EQ(close_errors, 1);
  platform::reset(); // the lost output was meant
}

} // namespace

} // namespace interface_admin_file_test
