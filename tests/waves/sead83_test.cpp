// sead83_test.cpp: the deterministic set-up of a depth: the wave-characteristics table, the
// breaking checks at their limits, the relaxed option, the apparent period and its failures,
// the per-wave error blocks, WMAX83 and the half-wave durations (T2CT2T). Wave lengths are the
// roots of the dispersion relation with g = 9.81 (bisection in double): T 10 s in 100 m
// 156.0318 m, T 12 s in 100 m 223.2201 m, T 8 s in 10 m 70.8984 m.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/coftab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seatab.h"
#include "input/blocks/tankcm.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "waves/airy.h"
#include "waves/sead83.h"
#include "waves/waves_support.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace waves_sead83_test {

namespace {

using Lines = std::vector<std::string>;
using waves_test::set_wave;

const Lines TITLE = {
  "",
  " D E T E R M I N I S T I C   W A V E   C H A R A C T E R I S T I C S :",
  "",
  "",
  "",
};
const Lines HEADER = {
  "",
  "                 WAVE     WAVE                           DEPTH TO    WAVE HEIGHT TO    WAVE  "
  "     WAVE      HALF WAVE   HALF WAVE",
  " WAVE   WAVE     PERIOD   PERIOD    WAVE       WAVE     WAVE LENGTH    WAVE LENGTH    CREST  "
  "    TROUGH      DURATION    DURATION",
  "  NO   THEORY    ACTUAL  APPARENT  HEIGHT     LENGTH       RATIO          RATIO      ELEVATIO"
  "N   ELEVATION     CREST       TROUGH",
  "",
};

Lines operator+(Lines a, const Lines& b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

int count_starting(const Lines& lis, const std::string& prefix)
{
  int n = 0;
  for (const auto& l : lis)
    n += l.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

class Sead83 : public waves_test::WaveTest {
protected:
  void SetUp() override
  {
    WaveTest::SetUp();
    input::SEATAB.DEPTH = 100.f;
  }
  int run()
  {
    int IERR = 5;
    waves::SEAD83(IERR);
    return IERR;
  }
};

TEST_F(Sead83, NoWavesListsTheHeaderOnly)
{
  input::SEATAB.max_crest = 3.f;
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(trimmed_lines(), TITLE + HEADER);
  EXPECT_EQ(shell::LISPAG.LINES, 10);
  EXPECT_EQ(input::SEATAB.max_crest, 0.f);
}

// One table with a passing Airy wave, one at the finite-depth limit, a calm sea and an Airy
// wave on a uniform following current of 1 m/s (its apparent period 12.617 s: the root of
// lambda / 12 - c(lambda) = 1, lambda = 245.564 m, bisection in double).
TEST_F(Sead83, WaveCharacteristicsTable)
{
  set_wave(1, 1.f, 22.15f, 10.f);
  set_wave(2, 1.f, 22.16f, 10.f);
  set_wave(3, 9.f, 0.f, 0.f);
  const int ICUR = waves_test::add_current({{0.f, 1.f}, {100.f, 1.f}});
  set_wave(4, 1.f, 5.f, 12.f, ICUR);
  waves_test::api_doppler();

  EXPECT_EQ(run(), -1);
  const Lines failure = {
    "",
    " *** WARNING FROM SEAD83",
    "     ERROR FLAG =    -4",
    "",
    "        WAVE INDEX  : IWAVE =          2",
    "        WAVE PERIOD : T     =  10.00",
    "        WAVE HEIGTH : H     =  22.16",
    "        THEORY FLAG : ITHEO=          1",
    "",
    "",
    "     WAVE HEIGTH   22.1600    (IWAVE=    2) EXCCEDS HEIGHT OF BREAKING WAVE   22.1565",
    "     WHICH IS  0.142 TIMES WAVE LENGTH (FINITE WATER DEPTH BREAKING LIMIT, ACTUAL WAVE "
    "THEORY)",
    "     CHECK YOUR INPUT PARAMETERS",
  };
  const Lines expected =
    TITLE + HEADER +
    Lines{"   1    AIRY      10.00            22.15       156.0      0.6409        0.1420       "
          "111.1       88.93       5.000       5.000"} +
    failure + HEADER +
    Lines{"   3  CALM SEA",
          "   4    AIRY      12.00   12.62    5.000       245.6      0.4072        0.2036E-01   "
          "102.5       97.50       6.000       6.000",
          "",
          " *** ERROR RETURN FROM SEAD83",
          "     ERROR FLAG =    -1",
          "",
          "     NUMBER OF WAVES WITH ERROR =          1",
          ""};
  EXPECT_EQ(trimmed_lines(), expected);
  // Title 10, row 1, error block 10 + 3 + 10 + 5, calm row 1, row 1, error return 3.
  EXPECT_EQ(shell::LISPAG.LINES, 44);

  const auto& S = input::SEATAB;
  EXPECT_NEAR(
    S.WAVE(4, input::WAVE_PERIOD), 12.61653f, 1e-4f);   // the apparent period replaces the period
  EXPECT_EQ(S.WAVE(4, input::WAVE_INPUT_PERIOD), 12.f); // and the input period is kept
  EXPECT_EQ(S.WAVE(1, input::WAVE_INPUT_PERIOD), 0.f);  // no current: untouched
  // Half durations of the actual period (Airy: half each).
  EXPECT_NEAR(
    S.WEXTR(4, input::WEXTR_CREST_DURATION), 6.f, 1e-4f); // float halves of the apparent period
  EXPECT_NEAR(
    S.WEXTR(4, input::WEXTR_TROUGH_DURATION), 6.f, 1e-4f); // float halves of the apparent period
  EXPECT_EQ(S.WEXTR(3, input::WEXTR_CREST), 0.f);
  EXPECT_EQ(S.WEXTR(3, input::WEXTR_TROUGH), 0.f);
  // The largest crest, that of the failed wave included (its set-up had run): 22.16 / 2.
  EXPECT_EQ(S.max_crest, 11.08f);
}

struct LimitCase {
  const char* name;
  float T, DEPTH, H;
  int code;              // 0: the wave passes
  const char* line = ""; // of a refused wave: its "WAVE HEIGTH" line, "" not looked at
};
void PrintTo(const LimitCase& c, std::ostream* os)
{
  *os << c.name;
}
const LimitCase LIMIT_CASES[] = {
  // T 10 s in 100 m: 0.142 L = 22.1565 m (finite depth) below 0.142 L0 = 22.1706 m (deep).
  {.name = "below_finite_depth_limit", .T = 10.f, .DEPTH = 100.f, .H = 22.15f, .code = 0},
  // The height and its limit in six significant digits: in four both printed 22.16.
  {.name = "above_finite_depth_limit",
   .T = 10.f,
   .DEPTH = 100.f,
   .H = 22.16f,
   .code = -4,
   .line = "     WAVE HEIGTH   22.1600    (IWAVE=    1) EXCCEDS HEIGHT OF BREAKING "
           "WAVE   22.1565"},
  // Checked before the finite depth.
  {.name = "above_deep_water_limit", .T = 10.f, .DEPTH = 100.f, .H = 22.18f, .code = -2},
  // T 20 s in 10 m: 0.78 d = 7.8 m, far below the steepness limits (88.7 m deep, 27 m finite).
  {.name = "at_shallow_water_limit", .T = 20.f, .DEPTH = 10.f, .H = 0.78f * 10.f, .code = 0},
  {.name = "above_shallow_water_limit", .T = 20.f, .DEPTH = 10.f, .H = 7.81f, .code = -3},
  // 0.78 d as the cards write it, in T 25 s (0.142 L0 = 138 m; 0.142 L = 49.7 m in 20 m). Read
  // into single precision 15.6 lies above 0.78f * 20.f (15.6000004 against 15.5999994) and was
  // refused; in 25, 50 and 100 m the product is the height's own float. Each is the limit.
  {.name = "at_the_limit_as_written_in_20_m", .T = 25.f, .DEPTH = 20.f, .H = 15.6f, .code = 0},
  {.name = "at_the_limit_as_written_in_25_m", .T = 25.f, .DEPTH = 25.f, .H = 19.5f, .code = 0},
  {.name = "at_the_limit_as_written_in_50_m", .T = 25.f, .DEPTH = 50.f, .H = 39.f, .code = 0},
  {.name = "at_the_limit_as_written_in_100_m", .T = 25.f, .DEPTH = 100.f, .H = 78.f, .code = 0},
  // The nearest heights a card writes above them with six significant digits.
  {.name = "above_the_limit_in_20_m",
   .T = 25.f,
   .DEPTH = 20.f,
   .H = 15.6001f,
   .code = -3,
   .line = "     WAVE HEIGTH   15.6001    (IWAVE=    1) EXCCEDS HEIGHT OF BREAKING "
           "WAVE   15.6000"},
  {.name = "above_the_limit_in_25_m", .T = 25.f, .DEPTH = 25.f, .H = 19.5001f, .code = -3},
  {.name = "above_the_limit_in_50_m", .T = 25.f, .DEPTH = 50.f, .H = 39.0001f, .code = -3},
  {.name = "above_the_limit_in_100_m", .T = 25.f, .DEPTH = 100.f, .H = 78.0001f, .code = -3},
  // A height in millimetres 1 above its limit, 0.78 of 20 000 (T 1000 s, far from the steepness
  // limits): in four significant digits both printed 0.1560E+05.
  {.name = "above_the_limit_in_millimetres",
   .T = 1000.f,
   .DEPTH = 20000.f,
   .H = 15601.f,
   .code = -3,
   .line = "     WAVE HEIGTH   15601.0    (IWAVE=    1) EXCCEDS HEIGHT OF BREAKING "
           "WAVE   15600.0"},
  // T 8 s in 10 m (L = 70.90 m): 0.78 d = 7.8 m is the first limit to fire.
  {.name = "shallow_before_finite_depth", .T = 8.f, .DEPTH = 10.f, .H = 9.f, .code = -3},
};

class BreakingLimits
  : public Sead83
  , public ::testing::WithParamInterface<LimitCase> {};

TEST_P(BreakingLimits, FireStrictlyAboveTheirLimits)
{
  const LimitCase& c = GetParam();
  input::SEATAB.DEPTH = c.DEPTH;
  set_wave(1, 1.f, c.H, c.T);
  const int IERR = run();
  const Lines lis = trimmed_lines();
  if (c.code == 0) {
    EXPECT_EQ(IERR, 0);
    EXPECT_EQ(count_starting(lis, "   1    AIRY"), 1);
  } else {
    EXPECT_EQ(IERR, -1);
    EXPECT_EQ(count_starting(lis, "     ERROR FLAG =    " + std::to_string(c.code)), 1);
    EXPECT_EQ(count_starting(lis, "   1    AIRY"), 0);
    if (*c.line != '\0') {
      EXPECT_EQ(std::count(lis.begin(), lis.end(), c.line), 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Limits,
                         BreakingLimits,
                         ::testing::ValuesIn(LIMIT_CASES),
                         test_support::CaseName());

TEST_F(Sead83, WaveLengthsOfTheDispersionRelation)
{
  struct Case {
    float T, DEPTH;
    float L;           // exact root (bisection in double)
    const char* field; // the table's L column, G12.4
  };
  const Case cases[] = {
    {10.f, 100.f, 156.0318f, "   156.0    "},
    {12.f, 100.f, 223.2201f, "   223.2    "},
    {8.f, 10.f, 70.8984f, "   70.90    "},
  };
  for (const Case& c : cases) {
    waves_test::reset_all();
    input::SEATAB.DEPTH = c.DEPTH;
    set_wave(1, 1.f, 1.f, c.T);
    EXPECT_EQ(run(), 0);
    // Single-precision Newton to a relative step of 1e-5: 2e-5 relative.
    EXPECT_NEAR(waves::WAVTAB.WACO(1, waves::WACO_LENGTH), c.L, 2e-5f * c.L) << c.T;
  }
  // The three rows, one per run, in one listing: L in columns 45-56.
  int row = 0;
  for (const auto& l : lines()) {
    if (l.rfind("   1    AIRY", 0) != 0)
      continue;
    ASSERT_LT(row, 3);
    EXPECT_EQ(l.substr(44, 12), cases[row].field) << l;
    ++row;
  }
  EXPECT_EQ(row, 3);
}

TEST_F(Sead83, RelaxedLimitsWarnAndCountEachWaveOnce)
{
  // T 10 s in 20 m, H 30 m: above the deep-water (22.17 m), shallow-water (15.6 m) and finite-
  // depth limits. On a following current the second pass exceeds deep and shallow again.
  input::SEATAB.DEPTH = 20.f;
  input::INPCNT.IOPT(10) = 1;
  const int ICUR = waves_test::add_current({{0.f, 0.5f}, {20.f, 0.5f}});
  set_wave(1, 1.f, 30.f, 10.f, ICUR);
  set_wave(2, 1.f, 1.f, 10.f);
  waves_test::api_doppler();
  EXPECT_EQ(run(), 0);
  const Lines lis = trimmed_lines();
  EXPECT_EQ(count_starting(lis, "*** WARNING ***: WAVE HEIGHT"), 5);
  EXPECT_EQ(count_starting(lis, "     WHICH IS  0.142 TIMES WAVE LENGTH (DEEP"), 2);
  EXPECT_EQ(count_starting(lis, "     WHICH IS  0.78  TIMES WATER DEPTH"), 2);
  EXPECT_EQ(count_starting(lis, "     WHICH IS  0.142 TIMES WAVE LENGTH (FINITE"), 1);
  const Lines summary = {
    "",
    "*** WARNING ***: NUMBER OF WAVES WHERE HEIGHT OF BREAKING WAVE  IS EXCEEDED =          1",
    " RESULTS FOR THESE WAVES SHOULD BE INTERPRETED WITH CARE.",
    " PROGRAM MAY FAIL WHEN PARAMETERS ARE OUTSIDE LEGAL RANGE.",
    "",
  };
  ASSERT_GE(lis.size(), summary.size());
  EXPECT_EQ(Lines(lis.end() - static_cast<std::ptrdiff_t>(summary.size()), lis.end()), summary);
  EXPECT_EQ(count_starting(lis, "   1    AIRY"), 1); // the rows are still written
  EXPECT_EQ(count_starting(lis, "   2    AIRY"), 1);
  // Title 10, 5 warnings of 3, 2 rows, summary 6.
  EXPECT_EQ(shell::LISPAG.LINES, 33);
}

TEST_F(Sead83, RelaxedDeepWaterLimitPassesAtTheLimitItself)
{
  // Deep water (k0 d = 40): the height exactly at 0.142 L0 draws no deep-water warning, the
  // next float above it does (the finite-depth check may warn either way).
  input::INPCNT.IOPT(10) = 1;
  input::SEATAB.DEPTH = 1000.f;
  const float L0 = 9.81f * 10.f * 10.f / (2.f * std::numbers::pi_v<float>);
  const float LIMIT = 0.142f * L0;
  set_wave(1, 1.f, LIMIT, 10.f);
  set_wave(2, 1.f, std::nextafter(LIMIT, 100.f), 10.f);
  EXPECT_EQ(run(), 0);
  const Lines lis = trimmed_lines();
  EXPECT_EQ(count_starting(lis, "     WHICH IS  0.142 TIMES WAVE LENGTH (DEEP"), 1);
  EXPECT_EQ(count_starting(lis, "*** WARNING ***: WAVE HEIGHT  22.1706    (IWAVE=    2)"), 2);
}

TEST_F(Sead83, TwoFailingWavesOfFive)
{
  set_wave(1, 1.f, 2.f, 8.f);
  set_wave(2, 1.f, 40.f, 8.f); // deep-water limit 14.2 m
  set_wave(3, 1.f, 3.f, 9.f);
  set_wave(4, 3.f, 3.f, 9.f); // no theory
  set_wave(5, 9.f, 0.f, 0.f);
  EXPECT_EQ(run(), -1);
  const Lines lis = trimmed_lines();
  EXPECT_EQ(count_starting(lis, " *** WARNING FROM SEAD83"), 2);
  EXPECT_EQ(count_starting(lis, "     ERROR FLAG =    -2"), 1);
  EXPECT_EQ(count_starting(lis, "     ERROR FLAG =    -5"), 1);
  EXPECT_EQ(count_starting(lis, "     UNKNOWN THEORY FLAG, ITHEO=      3"), 1);
  EXPECT_EQ(count_starting(lis, "   1    AIRY"), 1);
  EXPECT_EQ(count_starting(lis, "   3    AIRY"), 1);
  EXPECT_EQ(count_starting(lis, "   5  CALM SEA"), 1);
  EXPECT_EQ(count_starting(lis, "   4 "), 0); // a code without a theory has no row
  EXPECT_EQ(count_starting(lis, "     NUMBER OF WAVES WITH ERROR =          2"), 1);
  EXPECT_EQ(count_starting(lis, "                 WAVE     WAVE"), 3); // header again after each
}

TEST_F(Sead83, CodeWithoutTheoryFailsBeforeItsDurationsAreSought)
{
  set_wave(1, 3.f, 2.f, 10.f);
  input::SEATAB.WEXTR(1, input::WEXTR_CREST_DURATION) = -1.f;
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(input::SEATAB.WEXTR(1, input::WEXTR_CREST_DURATION), -1.f);
}

// One wave of each higher theory in one table: their names, lengths, crests and troughs
// (their own tests hold the values; here the rows must carry them), and the half durations.
TEST_F(Sead83, HigherTheoriesListTheirRows)
{
  input::SEATAB.DEPTH = 10.f;
  set_wave(1, 5.f, 1.f, 6.f);
  set_wave(2, 6.08f, 2.f, 9.f);
  set_wave(3, 7.f, 2.f, 15.f);
  EXPECT_EQ(run(), 0);
  const Lines lis = trimmed_lines();
  std::string all;
  for (const auto& l : lis)
    all += l + "\n";
  SCOPED_TRACE(all);
  const auto& S = input::SEATAB;
  const auto& WACO = waves::WAVTAB.WACO;
  // The rows as the table lays them out; the cnoidal length is the published 148.0 m.
  EXPECT_EQ(count_starting(lis,
                           "   1 STOKES 5TH    6.00            1.000       48.62      0.2057    "
                           "    0.2057E-01   10.53       9.529       2.890       3.110"),
            1);
  EXPECT_EQ(count_starting(lis,
                           "   2 STREAM FUN    9.00            2.000       83.01      0.1205    "
                           "    0.2409E-01   11.18       9.181       3.984       5.016"),
            1);
  EXPECT_EQ(count_starting(lis,
                           "   3  CNOIDAL     15.00            2.000       148.0      0.6755E-01"
                           "    0.1351E-01   11.34       9.343       5.823       9.177"),
            1);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_GT(WACO(i, waves::WACO_LENGTH), 0.f) << i;
    // The height equation's residual, as for one wave.
    EXPECT_NEAR(S.WEXTR(i, input::WEXTR_CREST) + S.WEXTR(i, input::WEXTR_TROUGH),
                S.WAVE(i, input::WAVE_HEIGHT),
                1e-3f)
      << i;
    EXPECT_GT(S.WEXTR(i, input::WEXTR_CREST), S.WEXTR(i, input::WEXTR_TROUGH))
      << i; // crests above, troughs flatter
    // Float sum of two halves of the period.
    EXPECT_NEAR(S.WEXTR(i, input::WEXTR_CREST_DURATION) + S.WEXTR(i, input::WEXTR_TROUGH_DURATION),
                S.WAVE(i, input::WAVE_PERIOD),
                1e-4f)
      << i;
    EXPECT_LT(S.WEXTR(i, input::WEXTR_CREST_DURATION), S.WEXTR(i, input::WEXTR_TROUGH_DURATION))
      << i; // less time above still water
  }
  EXPECT_EQ(S.max_crest,
            std::max({S.WEXTR(1, input::WEXTR_CREST),
                      S.WEXTR(2, input::WEXTR_CREST),
                      S.WEXTR(3, input::WEXTR_CREST)}));
}

TEST_F(Sead83, CalmSeaIsNeitherCheckedNorGivenAnApparentPeriod)
{
  const int ICUR = waves_test::add_current({{0.f, 1.f}, {100.f, 1.f}});
  set_wave(1, 9.f, 500.f, 10.f, ICUR); // a height no check would pass
  input::SEATAB.WEXTR(1, input::WEXTR_CREST) = 4.f;
  input::SEATAB.WEXTR(1, input::WEXTR_TROUGH) = 4.f;
  waves_test::api_doppler();
  EXPECT_EQ(run(), 0);
  const auto& S = input::SEATAB;
  EXPECT_EQ(S.WEXTR(1, input::WEXTR_CREST), 0.f);
  EXPECT_EQ(S.WEXTR(1, input::WEXTR_TROUGH), 0.f);
  EXPECT_EQ(S.WEXTR(1, input::WEXTR_CREST_DURATION), 5.f); // half the period each
  EXPECT_EQ(S.WEXTR(1, input::WEXTR_TROUGH_DURATION), 5.f);
  EXPECT_EQ(S.WAVE(1, input::WAVE_PERIOD), 10.f);
  EXPECT_EQ(S.WAVE(1, input::WAVE_INPUT_PERIOD), 0.f);
  EXPECT_EQ(S.max_crest, 0.f);
  EXPECT_EQ(trimmed_lines(), TITLE + HEADER + Lines{"   1  CALM SEA"});
}

TEST_F(Sead83, ApparentPeriodOnlyWithTheOptionAndACurrent)
{
  const int ICUR = waves_test::add_current({{0.f, 1.f}, {100.f, 1.f}});
  struct Case {
    const char* name;
    int IAPI, IAPDOP, ICUR;
    bool apparent;
  };
  for (const Case c : {Case{"option_and_current", 1, 0, ICUR, true},
                       Case{"no_current_index", 1, 0, 0, false},
                       Case{"doppler_neglected", 1, -1, ICUR, false},
                       Case{"no_api_card", 0, 0, ICUR, false}}) {
    waves_test::reset_all();
    waves_test::add_current({{0.f, 1.f}, {100.f, 1.f}});
    input::SEATAB.DEPTH = 100.f;
    input::EXECTL.IAPI = c.IAPI;
    input::EXECTL.IAPDOP = c.IAPDOP;
    set_wave(1, 1.f, 5.f, 12.f, c.ICUR);
    EXPECT_EQ(run(), 0) << c.name;
    EXPECT_EQ(input::SEATAB.WAVE(1, input::WAVE_PERIOD) != 12.f, c.apparent) << c.name;
    EXPECT_EQ(input::SEATAB.WAVE(1, input::WAVE_INPUT_PERIOD), c.apparent ? 12.f : 0.f) << c.name;
  }
}

TEST_F(Sead83, ApparentPeriodFailures)
{
  waves_test::api_doppler();
  // Table 1 blocks the wave (6 m/s against a 12 s wave, see the APPT83 tests); table 2 has
  // one level only.
  const int BLOCKING = waves_test::add_current({{0.f, -6.f}, {100.f, -6.f}});
  const int ONE_LEVEL = waves_test::add_current({{0.f, 1.f}});
  set_wave(1, 1.f, 5.f, 12.f, BLOCKING);
  set_wave(2, 1.f, 5.f, 12.f, ONE_LEVEL);
  EXPECT_EQ(run(), -1);
  const Lines lis = trimmed_lines();
  // L0 = 9.81 * 144 / 2 pi = 224.83 m.
  EXPECT_EQ(count_starting(lis,
                           "     NOT ABLE TO CALCULATE APPARENT WAVE PERIOD USING CURRENT TABLE "
                           "WITH INDEX  1, AND WAVELENGTH    224.8"),
            1);
  EXPECT_EQ(count_starting(lis, "     ERROR FLAG =    -6"), 1);
  EXPECT_EQ(count_starting(lis, "     ERROR FLAG =    -8"), 1);
  EXPECT_EQ(count_starting(lis, "     ERROR RETURN FROM SUBROUTINE INLCUR, IER = -1"), 1);
  EXPECT_EQ(count_starting(lis, "     ERROR IN SPECIFICATION OF CURRENT NO   2"), 1);
  EXPECT_EQ(input::SEATAB.WAVE(1, input::WAVE_PERIOD), 12.f); // nothing replaced
}

TEST_F(Sead83, TracesTheWavesAtLevelFour)
{
  shell::SAFE.IPRSW() = 4;
  set_wave(1, 1.f, 2.f, 10.f);
  EXPECT_EQ(run(), 0);
  const Lines lis = trimmed_lines();
  const Lines head = {
    "ENTERING SUBROUTINE SEAD83",
    "    WITH COMMON INPUT PARAMETERS:",
    "    DEPTH= 100.0     NWAVE=         1",
    "    WAVE:",
    "     1.000      2.000      10.00",
  };
  ASSERT_GE(lis.size(), head.size());
  EXPECT_EQ(Lines(lis.begin(), lis.begin() + 5), head);
  EXPECT_EQ(lis.back(), "LEAVING SUBROUTINE SEAD83");
  EXPECT_EQ(shell::LISPAG.LINES, 11); // traces are not counted
}

// ------------------------------------------------------------------------------------------
// WMAX83

TEST_F(Sead83, AirySolutionKeptOnlyWithBothCoefficientTables)
{
  set_wave(1, 1.f, 4.f, 10.f);
  input::COFTAB.CDRG.count = 1;
  EXPECT_EQ(run(), 0);
  for (int c = waves::WACO_LENGTH; c <= waves::WACO_AIRY_SINH; ++c)
    EXPECT_EQ(waves::WAVTAB.WACOA(1, c), 0.f) << c;
  input::COFTAB.CMAS.count = 2;
  EXPECT_EQ(run(), 0);
  for (int c = waves::WACO_LENGTH; c <= waves::WACO_AIRY_SINH; ++c)
    EXPECT_EQ(waves::WAVTAB.WACOA(1, c), waves::WAVTAB.WACO(1, c)) << c;
}

TEST_F(Sead83, Wmax83SolvesTheAiryWaveOfAnotherTheory)
{
  input::COFTAB.CDRG.count = 1;
  input::COFTAB.CMAS.count = 1;
  set_wave(1, 5.f, 4.f, 10.f);
  int IERR = 7;
  waves::WMAX83(1, 5, IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_NEAR(
    waves::WAVTAB.WACOA(1, waves::WACO_LENGTH), 156.03f, 0.01f); // 156.0318 m taken to two decimals
  EXPECT_EQ(waves::WAVTAB.WACOA(1, waves::WACO_AIRY_AMPLITUDE), 2.f);
  input::EXECTL.GRAV = 0.f; // AIRY83 fails
  waves::WMAX83(1, 5, IERR);
  EXPECT_EQ(IERR, -1);
  const Lines lis = trimmed_lines();
  EXPECT_EQ(count_starting(lis, "*** ERROR RETURN FROM WMAX83"), 1);
}

// ------------------------------------------------------------------------------------------
// T2CT2T

class HalfWave : public waves_test::WaveTest {
protected:
  void SetUp() override
  {
    WaveTest::SetUp();
    input::SEATAB.DEPTH = 50.f;
  }
  int durations(int ITHEO, float T, float H)
  {
    int IER = 9;
    waves::T2CT2T(1, T, ITHEO, 50.f, H, TC, TT, IER);
    return IER;
  }
  float TC = -1.f;
  float TT = -1.f;
};

TEST_F(HalfWave, AiryAndCalmSeaSplitThePeriodInHalves)
{
  set_wave(1, 1.f, 3.f, 9.f);
  int IERR = 0;
  input::SEATAB.DEPTH = 50.f;
  waves::AIRY83(1, IERR);
  ASSERT_EQ(IERR, 0);
  ASSERT_EQ(durations(waves::AIRY, 9.f, 3.f), 0);
  // Airy: the surface crosses still water at T/4 exactly; found within e = A / 1000.
  EXPECT_NEAR(TC, 4.5f, 1e-3f);
  EXPECT_NEAR(TT, 4.5f, 1e-3f);
  ASSERT_EQ(durations(waves::CALM_SEA, 7.f, 0.f), 0);
  EXPECT_EQ(TC, 3.5f);
  EXPECT_EQ(TT, 3.5f);
  const auto& S = waves::WAVSTA; // the state it left
  EXPECT_EQ(S.IW, 1);
  EXPECT_EQ(S.CBETA, 1.f);
  EXPECT_EQ(S.SBETA, 0.f);
}

TEST_F(HalfWave, SurfacesThatNeverCrossEndBounded)
{
  auto& WACO = waves::WAVTAB.WACO;
  // A standing surface 1 m above still water (no frequency): every step stays above, the
  // halved steps approach half the period without reaching it.
  WACO(1, waves::WACO_AIRY_OMEGA) = 0.f;
  WACO(1, waves::WACO_AIRY_K) = 0.f;
  WACO(1, waves::WACO_AIRY_AMPLITUDE) = 1.f;
  EXPECT_EQ(durations(waves::AIRY, 10.f, 2.f), -2);
  EXPECT_EQ(TC, -1.f); // not written
  // A trough at time 0 (negative amplitude): the tolerance e = f(0) / 1000 is negative, no
  // value is within it, and every bracket is narrower than it: the divisions run out.
  WACO(1, waves::WACO_AIRY_OMEGA) = 2.f * std::numbers::pi_v<float> / 10.f;
  WACO(1, waves::WACO_AIRY_K) = 0.04f;
  WACO(1, waves::WACO_AIRY_AMPLITUDE) = -1.f;
  EXPECT_EQ(durations(waves::AIRY, 10.f, -2.f), -3);
  EXPECT_EQ(TC, -1.f);
}

TEST_F(HalfWave, SurfaceFailureAndTheTankSwitch)
{
  EXPECT_EQ(durations(waves::NEWWAVE, 10.f, 2.f), -1); // no NewWave surface yet
  // A tank with scattering would fail the Airy surface; it is off during the search and on
  // again after it.
  input::TANKCM.tank_flag = 1;
  input::TANKCM.WAVOPT = 0;
  set_wave(1, 1.f, 3.f, 9.f);
  int IERR = 0;
  waves::AIRY83(1, IERR);
  EXPECT_EQ(durations(waves::AIRY, 9.f, 3.f), 0);
  EXPECT_EQ(input::TANKCM.tank_flag, 1);
  EXPECT_EQ(durations(waves::NEWWAVE, 10.f, 2.f), -1);
  EXPECT_EQ(input::TANKCM.tank_flag, 1);
}

} // namespace

} // namespace waves_sead83_test
