// summary_test.cpp: the load summary of a first pass (SUML84) from totals set by hand, and the
// steps of the second pass (PHAS84) at the phases it stores.
#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "loads/blocks/load_histories.h"
#include "loads/blocks/load_stage.h"
#include "loads/blocks/structure.h"
#include "loads/stages.h"
#include "loads/summary.h"
#include "loads_support.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/mdword.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace loads_summary_test {

namespace {

using input::SEATAB;
using loads::totals;
using Lines = std::vector<std::string>;

//! One deterministic sea state on wave 1 (Airy, T = 10 s, L = 100 m): phases START, START +
//! STEP, ... in degrees, heading HEADING, design-load option OPTION.
void sea_state(int I, int N, float START, float STEP, float HEADING, float OPTION)
{
  auto& S = SEATAB;
  S.NSEAST = std::max(S.NSEAST, I);
  S.SEAST(I, input::SEAST_WAVE) = 1.f;
  S.SEAST(I, input::SEAST_PHASE_UNIT) = 1.f;
  S.SEAST(I, input::SEAST_START) = START;
  S.SEAST(I, input::SEAST_INCREMENT) = STEP;
  S.SEAST(I, input::SEAST_STEPS) = static_cast<float>(N);
  S.SEAST(I, input::SEAST_HEADING) = HEADING;
  S.SEAST(I, input::SEAST_DESIGN_OPTION) = OPTION;
}

//! The force and moment of load case ISTAT.
void totals_of(int ISTAT, std::array<float, 6> V)
{
  for (int j = 1; j <= 6; ++j)
    totals.LCTOT(ISTAT, j) = V[static_cast<std::size_t>(j - 1)];
}

class Summary : public loads_test::LoadsTest {
protected:
  void SetUp() override
  {
    LoadsTest::SetUp();
    input::EXECTL.LOADFS = 1;
    SEATAB.NWAVE = 1;
    SEATAB.WAVE(1, input::WAVE_THEORY) = 1.f; // Airy
    SEATAB.WAVE(1, input::WAVE_HEIGHT) = 2.f;
    SEATAB.WAVE(1, input::WAVE_PERIOD) = 10.f;
    waves::WAVTAB.WACO(1, waves::WACO_LENGTH) = 100.f;
  }

  //! The example of four steps at 0, 90, 180, 270 degrees, heading 0: base shear +5, +2, -4,
  //! -1 (x), overturning moment ten times that (y), a constant vertical force.
  void four_steps(float OPTION)
  {
    sea_state(1, 4, 0.f, 90.f, 0.f, OPTION);
    const float shear[] = {5.f, 2.f, -4.f, -1.f};
    for (int k = 1; k <= 4; ++k)
      totals_of(k, {shear[k - 1], 0.f, -1000.f, 0.f, 10.f * shear[k - 1], 0.f});
  }

  int run()
  {
    int IERR = 0;
    loads::SUML84(IERR);
    return IERR;
  }

  //! The lines from the first that equals FIRST, N of them (fewer when the listing ends).
  static Lines block(const Lines& L, const std::string& FIRST, std::size_t N)
  {
    for (std::size_t i = 0; i < L.size(); ++i) {
      if (L[i] == FIRST)
        return Lines(L.begin() + static_cast<long>(i),
                     L.begin() + static_cast<long>(std::min(L.size(), i + N)));
    }
    return {};
  }

  static bool has(const Lines& L, const std::string& TEXT)
  {
    return std::find(L.begin(), L.end(), TEXT) != L.end();
  }
};

// The example with the option that lists the signed values: the whole summary, column by column
// as the layouts give it (values 1P E11.4, phases F6.1).
TEST_F(Summary, FourStepsWithMinimaOption)
{
  four_steps(4.f);
  EXPECT_EQ(run(), 0);
  const Lines expected = {
    "",
    " T O T A L   L O A D   S U M M A R Y :",
    "",
    "",
    "    SEASTATE NO   1",
    "",
    "       STEP    PHASE      LX             LY             LZ             MX             MY     "
    "        MZ",
    "       ----    -----      ----------     ----------     ----------     ----------     ---------"
    "-     ----------",
    "",
    "          1      0.0      5.0000E+00     0.0000E+00    -1.0000E+03     0.0000E+00     5.0000E+0"
    "1     0.0000E+00",
    "          2     90.0      2.0000E+00     0.0000E+00    -1.0000E+03     0.0000E+00     2.0000E+0"
    "1     0.0000E+00",
    "          3    180.0     -4.0000E+00     0.0000E+00    -1.0000E+03     0.0000E+00    -4.0000E+0"
    "1     0.0000E+00",
    "          4    270.0     -1.0000E+00     0.0000E+00    -1.0000E+03     0.0000E+00    -1.0000E+0"
    "1     0.0000E+00",
    "",
    "",
    "    SEASTATE NO   1 (SIGN CONVENTION: + LOAD IN WAVE DIRECTION, - LOAD OPPOSITE TO WAVE DIRECTIO"
    "N)",
    "",
    "       STEP    PHASE      BASE SHEAR FORCE     ANGLE-BETA(deg.)     OVER TURNING MOMENT     ANGL"
    "E-BETA(deg.)",
    "       ----    -----      ----------------     ----------------     -------------------     ----"
    "------------",
    "",
    "          1      0.0      5.0000E+00             0.0                5.0000E+01               90.0",
    "          2     90.0      2.0000E+00             0.0                2.0000E+01               90.0",
    "          3    180.0     -4.0000E+00           180.0               -4.0000E+01              270.0",
    "          4    270.0     -1.0000E+00           180.0               -1.0000E+01              270.0",
    "",
    "       MAXIMUM BASE SHEAR         = 5.0000E+00  AT PHASE =    0.0",
    "",
    "       MAXIMUM OVERTURNING MOMENT = 5.0000E+01  AT PHASE =    0.0",
    "",
    "       MINIMUM BASE SHEAR         =-4.0000E+00  AT PHASE =  180.0",
    "",
    "       MINIMUM OVERTURNING MOMENT =-4.0000E+01  AT PHASE =  180.0",
    "",
    "",
    "    SUMMARY OF MAXIMUM BASE SHEAR AND OVERTURNING MOMENT:",
    "",
    "       SEASTATE     MAXIMUM        MAXIMUM",
    "       NO.          BASE SHEAR     OVERTURNING MOMENT",
    "       --------     ----------     ------------------",
    "",
    "          1         5.0000E+00     5.0000E+01",
    "",
    "",
    "    SUMMARY OF MINIMUM BASE SHEAR AND OVERTURNING MOMENT:",
    "",
    "       SEASTATE     MINIMUM        MINIMUM",
    "       NO.          BASE SHEAR     OVERTURNING MOMENT",
    "       --------     ----------     ------------------",
    "",
    "          1        -4.0000E+00    -4.0000E+01",
    "",
    "",
    " C E N T R E   O F   B U O Y A N C Y :",
    "",
    "   NO PART OF THE STRUCTURE BETWEEN MUDLINE AND SWL CONTRIBUTES TO BUOYANCY",
  };
  EXPECT_EQ(listing(), expected);
  // Phases stored for the second pass: maxima in 14 and 15, minima in 18 and 19.
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_MAX_SHEAR_PHASE), 0.f);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_MAX_MOMENT_PHASE), 0.f);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_MIN_SHEAR_PHASE), 180.f);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_MIN_MOMENT_PHASE), 180.f);
  const auto& X = loads::summary_extremes;
  EXPECT_EQ(X.max_base_shear(1), 5.f);
  EXPECT_EQ(X.min_base_shear(1), -4.f);
  EXPECT_EQ(X.max_moment(1), 50.f);
  EXPECT_EQ(X.min_moment(1), -40.f);
  // The sea state's steps are the current wave state: 90 degrees of 10 s.
  EXPECT_FLOAT_EQ(waves::WAVSTA.DELTAT, 2.5f);
  EXPECT_EQ(waves::WAVSTA.T0, 0.f);
}

// Without an option only the maxima are printed, yet all four phases are found and stored.
TEST_F(Summary, FourStepsWithoutOptionPrintsTheMaximaOnly)
{
  four_steps(0.f);
  EXPECT_EQ(run(), 0);
  const Lines L = listing();
  const Lines maxima = {
    "       MAXIMUM BASE SHEAR         = 5.0000E+00  AT PHASE =    0.0",
    "",
    "       MAXIMUM OVERTURNING MOMENT = 5.0000E+01  AT PHASE =    0.0",
    "",
    "",
    "    SUMMARY OF MAXIMUM BASE SHEAR AND OVERTURNING MOMENT:",
  };
  EXPECT_EQ(block(L, maxima[0], maxima.size()), maxima);
  for (const auto& l : L) {
    EXPECT_EQ(l.find("SIGN CONVENTION"), std::string::npos) << l;
    EXPECT_EQ(l.find("MINIMUM"), std::string::npos) << l;
  }
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_MAX_SHEAR_PHASE), 0.f);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_MIN_SHEAR_PHASE), 180.f);
}

// Signs and directions: heading 90 degrees puts the wave along y, so a force along -y is
// against the wave, at 180 degrees from it, and a moment about -x tips the structure along it.
// At heading 0 a force across the wave has an in-line component of exactly 0: it counts as
// along the wave (+1), as does a zero moment.
TEST_F(Summary, SignedValuesFollowTheHeading)
{
  sea_state(1, 2, 0.f, 90.f, 90.f, 5.f);
  totals_of(1, {0.f, -3.f, 0.f, 0.f, 0.f, 0.f});
  totals_of(2, {0.f, 2.f, 0.f, -7.f, 0.f, 0.f});
  sea_state(2, 1, 0.f, 0.f, 0.f, 4.f);
  totals_of(3, {0.f, 4.f, 0.f, 0.f, 0.f, 0.f});
  EXPECT_EQ(run(), 0);
  const Lines L = listing();
  const Lines rows = {
    "          1      0.0     -3.0000E+00           180.0                0.0000E+00              -90.0",
    "          2     90.0      2.0000E+00             0.0                7.0000E+00               90.0",
  };
  EXPECT_EQ(block(L, rows[0], 2), rows);
  const Lines across = {
    "          1      0.0      4.0000E+00            90.0                0.0000E+00                0.0",
  };
  EXPECT_EQ(block(L, across[0], 1), across);
  const auto& X = loads::summary_extremes;
  EXPECT_EQ(X.max_base_shear(1), 3.f);
  EXPECT_EQ(X.min_base_shear(1), -3.f);
  EXPECT_EQ(X.max_moment(1), 7.f);
  EXPECT_EQ(X.min_moment(1), 0.f);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_MAX_SHEAR_PHASE), 0.f);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_MIN_SHEAR_PHASE), 0.f);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_MAX_MOMENT_PHASE), 90.f);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_MIN_MOMENT_PHASE), 0.f);
  EXPECT_EQ(X.min_base_shear(2), 4.f); // +1, not 0 / 0
}

// A maximum that no step exceeds starts from phase 0 in every sea state, never from the phase
// the previous sea state found.
TEST_F(Summary, PhaseOfAnExtremeNeverExceededIsZero)
{
  sea_state(1, 4, 0.f, 90.f, 0.f, 1.f);
  totals_of(2, {6.f, 0.f, 0.f, 0.f, 60.f, 0.f});        // sea state 1: maxima at 90
  sea_state(2, 4, 45.f, 90.f, 0.f, 1.f);                // sea state 2: no load at any step
  SEATAB.SEAST(2, input::SEAST_MAX_SHEAR_PHASE) = 33.f; // left from an earlier depth
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_MAX_SHEAR_PHASE), 90.f);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_MAX_MOMENT_PHASE), 90.f);
  EXPECT_EQ(SEATAB.SEAST(2, input::SEAST_MAX_SHEAR_PHASE), 0.f);
  EXPECT_EQ(SEATAB.SEAST(2, input::SEAST_MAX_MOMENT_PHASE), 0.f);
  // The minima take the first step: phase 45.
  EXPECT_EQ(SEATAB.SEAST(2, input::SEAST_MIN_SHEAR_PHASE), 45.f);
  EXPECT_EQ(SEATAB.SEAST(2, input::SEAST_MIN_MOMENT_PHASE), 45.f);
  const Lines L = listing();
  const Lines second = {"          2         0.0000E+00     0.0000E+00"};
  EXPECT_EQ(block(L, second[0], 1), second);
}

// One step with option 5: maximum and minimum at the same phase, for both quantities.
TEST_F(Summary, SameStepForMaximumAndMinimumWarns)
{
  sea_state(1, 1, 30.f, 0.f, 0.f, 5.f);
  totals_of(1, {-2.f, 0.f, 0.f, 0.f, 8.f, 0.f});
  EXPECT_EQ(run(), 0);
  const Lines warnings = {
    "       MINIMUM OVERTURNING MOMENT = 8.0000E+00  AT PHASE =   30.0",
    "",
    " *** WARNING: MAXIMUM AND MINIMUM BASE SHEAR FORCE ARE FOUND AT THE SAME PHASE ANGLE.",
    "              PLEASE PLOT BASE SHEAR FORCE AND FIND THE RIGHT MAXIMUM (IN WAVE DIRECTION).***",
    "",
    "",
    " *** WARNING: MAXIMUM AND MINIMUM OVER TURNING MOMENT ARE FOUND AT THE SAME PHASE ANGLE.",
    "              PLEASE PLOT OVER TURNING MOMENT AND FIND THE RIGHT MAXIMUM (IN WAVE DIRECTION).***",
    "",
  };
  EXPECT_EQ(block(listing(), warnings[0], warnings.size()), warnings);
}

// Wind-load method 1 with a wind profile: every step is followed by two wind-only load cases,
// so the steps of three are load cases 1, 4 and 7, and the next sea state starts at 10.
TEST_F(Summary, WindMethodOneTakesEveryThirdLoadCase)
{
  sea_state(1, 3, 0.f, 90.f, 0.f, 4.f);
  SEATAB.SEAST(1, input::SEAST_WIND_PROFILE) = 1.f;
  SEATAB.SEAST(1, input::SEAST_WIND_METHOD) = 1.f;
  sea_state(2, 1, 0.f, 0.f, 0.f, 0.f);
  for (int ISTAT = 1; ISTAT <= 10; ++ISTAT)
    totals_of(ISTAT, {-100.f, 0.f, 0.f, 0.f, 0.f, 0.f}); // the wind-only cases: never read
  totals_of(1, {1.f, 0.f, 0.f, 0.f, 0.f, 0.f});
  totals_of(4, {3.f, 0.f, 0.f, 0.f, 0.f, 0.f});
  totals_of(7, {-2.f, 0.f, 0.f, 0.f, 0.f, 0.f});
  totals_of(10, {9.f, 0.f, 0.f, 0.f, 0.f, 0.f});
  EXPECT_EQ(run(), 0);
  const auto& X = loads::summary_extremes;
  EXPECT_EQ(X.max_base_shear(1), 3.f);
  EXPECT_EQ(X.min_base_shear(1), -2.f);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_MAX_SHEAR_PHASE), 90.f);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_MIN_SHEAR_PHASE), 180.f);
  EXPECT_EQ(X.max_base_shear(2), 9.f);
  const Lines L = listing();
  const Lines signed_rows = {
    "          1      0.0      1.0000E+00             0.0                0.0000E+00                0.0",
    "          2     90.0      3.0000E+00             0.0                0.0000E+00                0.0",
    "          3    180.0     -2.0000E+00           180.0                0.0000E+00                0.0",
  };
  EXPECT_EQ(block(L, signed_rows[0], 3), signed_rows);
}

// Phase units: seconds, and lengths along the wave (a start of one wave length is one period);
// a calm sea lists phase 0 at every step.
TEST_F(Summary, PhaseUnitsAndCalmSea)
{
  sea_state(1, 2, 2.5f, 5.f, 0.f, 0.f);
  SEATAB.SEAST(1, input::SEAST_PHASE_UNIT) = 2.f; // seconds: 90 and 270 degrees of 10 s
  sea_state(2, 2, 100.f, 25.f, 0.f, 0.f);
  SEATAB.SEAST(2, input::SEAST_PHASE_UNIT) = 3.f; // lengths: one wave length, then a quarter more
  totals_of(2, {1.f, 0.f, 0.f, 0.f, 0.f, 0.f});
  totals_of(4, {1.f, 0.f, 0.f, 0.f, 0.f, 0.f});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_MAX_SHEAR_PHASE), 270.f);
  EXPECT_EQ(SEATAB.SEAST(2, input::SEAST_MAX_SHEAR_PHASE), 90.f);

  SEATAB.WAVE(1, input::WAVE_THEORY) = 9.f; // calm sea
  int IERR = 0;
  loads::SUML84(IERR);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_MAX_SHEAR_PHASE), 0.f);
  EXPECT_EQ(SEATAB.SEAST(2, input::SEAST_MAX_SHEAR_PHASE), 0.f);
}

// The added mass by component and kind, and the centre of buoyancy from the displaced volume
// and its moments.
TEST_F(Summary, AddedMassAndCentreOfBuoyancy)
{
  input::EXECTL.IMASS = 1;
  for (int c = 1; c <= 3; ++c)
    for (int k = 1; k <= 4; ++k)
      totals.ADMTOT(c, k) = static_cast<float>(10 * c + k);
  totals.BUOSUM(1) = 2.f;
  totals.BUOSUM(2) = 3.f;
  totals.BUOSUM(3) = -4.f;
  totals.BUOSUM(4) = 50.f;
  EXPECT_EQ(run(), 0);
  const Lines L = listing();
  const Lines mass = {
    " T O T A L     A D D E D    M A S S :",
    "",
    "   ( DECOMPOSED IN X, Y AND Z COMPONENTS )",
    "",
    "",
    "   COMP  ADDED MASS     CONTRIBUTION   CONTRIBUTION   TOTAL",
    "         USING EXTERN.  FROM MASS      FROM MASS      ADDED",
    "         DIAMETER INC.  OF MARINE      OF INTERNAL    MASS",
    "         MARINE GROWTH  GROWTH         WATER",
    "   ----  -------------  -------------  -------------  ------------",
    "",
    "   X     1.1000E+01     1.2000E+01     1.3000E+01     1.4000E+01",
    "   Y     2.1000E+01     2.2000E+01     2.3000E+01     2.4000E+01",
    "   Z     3.1000E+01     3.2000E+01     3.3000E+01     3.4000E+01",
    "",
    "",
    " C E N T R E   O F   B U O Y A N C Y :",
    "",
    "   X= 1.5000E+00   Y=-2.0000E+00   Z= 2.5000E+01",
  };
  EXPECT_EQ(block(L, mass[0], mass.size()), mass);
}

// Totals that are not finite are named in place of their lines, and the summary ends with its
// error return: an added mass of Inf (the mass pass names the member that made it so; this is
// the listing's own guard), a centre of buoyancy whose quotient overflows (moments of 1e10 m4
// over a volume of 1e-30 m3), or sums that are NaN.
TEST_F(Summary, TotalsThatAreNotFiniteEndTheSummary)
{
  const std::string CAUSE =
    "     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR MAGNITUDES";
  struct Case {
    std::string name;
    float mass, volume, moment;
    Lines expected; // the last lines of the listing
  };
  const float INF = std::numeric_limits<float>::infinity();
  const float NaN = std::numeric_limits<float>::quiet_NaN();
  const Lines RETURN = {"", " *** ERROR RETURN FROM SUML84", "     ERROR FLAG =    -1"};
  const auto with_return = [&](Lines l) {
    l.insert(l.end(), RETURN.begin(), RETURN.end());
    return l;
  };
  const Case cases[] = {
    {"added mass Inf",
     INF,
     2.f,
     4.f,
     with_return({"   ----  -------------  -------------  -------------  ------------",
                  "",
                  "",
                  " *** ERROR: THE ADDED-MASS TOTALS OF THE STRUCTURE ARE NOT FINITE",
                  CAUSE})},
    {"centre beyond single precision",
     1.f,
     1e-30f,
     1e10f,
     with_return({" C E N T R E   O F   B U O Y A N C Y :",
                  "",
                  " *** ERROR: THE CENTRE OF BUOYANCY IS NOT FINITE",
                  CAUSE})},
    {"buoyancy sums NaN",
     1.f,
     NaN,
     4.f,
     with_return({" C E N T R E   O F   B U O Y A N C Y :",
                  "",
                  " *** ERROR: THE CENTRE OF BUOYANCY IS NOT FINITE",
                  CAUSE})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(test_support::open_replace(6, file("KAVEL.LIS")), 0);
    input::EXECTL.IMASS = 1;
    input::EXECTL.LOADFS = 1;
    totals.clear();
    totals.ADMTOT(2, loads::ADMTOT_GROWTH) = c.mass;
    totals.BUOSUM(1) = c.volume;
    totals.BUOSUM(4) = c.moment;
    EXPECT_EQ(run(), -1);
    const Lines L = listing();
    ASSERT_GE(L.size(), c.expected.size());
    EXPECT_EQ(Lines(L.end() - static_cast<long>(c.expected.size()), L.end()), c.expected);
  }
}

// Frequency domain: one block per heading and period, the load cases running over them in
// order.
TEST_F(Summary, HarmonicTotalsPerHeadingAndPeriod)
{
  input::EXECTL.LOADFS = 2;
  auto& S = SEATAB;
  S.NSEAST = 2;
  S.SEASTF(1, input::SEASTF_HEADING) = 0.f;
  S.SEASTF(2, input::SEASTF_HEADING) = 45.f;
  S.WAVFRQ(input::WAVFRQ_NOMG) = 2.f;
  S.WAVFRQ(input::WAVFRQ_HEAD + 1) = 0.5f;
  S.WAVFRQ(input::WAVFRQ_HEAD + 2) = 1.f;
  S.WAVNUM(1) = 0.05f;
  S.WAVNUM(2) = 0.1f;
  for (int ISTAT = 1; ISTAT <= 4; ++ISTAT) {
    const float v = static_cast<float>(ISTAT);
    totals.LX(ISTAT) = {v, -v};
    totals.MZ(ISTAT) = {10.f * v, 0.f};
    totals.LCTOT(ISTAT, loads::LCTOT_FZ) = -v;
  }
  EXPECT_EQ(run(), 0);
  const Lines L = listing();
  const Lines second = {
    "    HEADING NO. 2   BETA= 45.0",
    "",
    "       PERIOD NO. 1   T=12.57   OMEGA=0.5000   WAVE LENGTH =     125.664",
    "",
    "              HARMONIC FORCE      CONSTANT FORCE      HARMONIC MOMENT      CONSTANT MOMENT",
    "",
    "             REAL        IMAG                         REAL        IMAG",
    "       X  3.0000E+00 -3.0000E+00    0.0000E+00     0.0000E+00  0.0000E+00    0.0000E+00",
    "       Y  0.0000E+00  0.0000E+00    0.0000E+00     0.0000E+00  0.0000E+00    0.0000E+00",
    "       Z  0.0000E+00  0.0000E+00   -3.0000E+00     3.0000E+01  0.0000E+00    0.0000E+00",
    "",
    "       PERIOD NO. 2   T= 6.28   OMEGA=1.0000   WAVE LENGTH =      62.832",
  };
  EXPECT_EQ(block(L, second[0], second.size()), second);
  const Lines last_moment = {
    "       Z  0.0000E+00  0.0000E+00   -4.0000E+00     4.0000E+01  0.0000E+00    0.0000E+00"};
  EXPECT_EQ(block(L, last_moment[0], 1), last_moment);
  for (const auto& l : L)
    EXPECT_EQ(l.find("MAXIMUM"), std::string::npos) << l;
}

// Time simulation: the totals of every step come from the history area (six words a step),
// the maxima by magnitude with their times.
TEST_F(Summary, SimulatedSeaReadsTheLoadHistory)
{
  input::EXECTL.LOADFS = 3;
  SEATAB.NSEAST = 1;
  auto& W = waves::WAVSTA;
  W.NSTEP = 3;
  W.T0 = 10.f;
  W.DELTAT = 0.5f;
  loads::load_stage.history_file = loads_test::IFLOAD;
  loads::history_area.B0 = 101;
  const float steps[3][6] = {{3.f, 4.f, 0.f, 0.f, 1.f, 0.f},
                             {-6.f, 8.f, 0.f, 2.f, 0.f, 0.f},
                             {1.f, 0.f, 0.f, 0.f, 0.f, 0.f}};
  std::array<int, 18> words{};
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 6; ++j)
      words[static_cast<std::size_t>(6 * k + j)] = std::bit_cast<int>(steps[k][j]);
  int IPT = 101;
  vks::MAWT02(loads_test::IFLOAD, IPT, 18, std::span<int>(words));
  ASSERT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(run(), 0);
  const Lines L = listing();
  const Lines expected = {
    "    SEASTATE NO   1",
    "",
    "       STEP    TIME       LX             LY             LZ             MX             MY     "
    "        MZ",
    "       ----    -----      ----------     ----------     ----------     ----------     ---------"
    "-     ----------",
    "",
    "          1     10.0      3.0000E+00     4.0000E+00     0.0000E+00     0.0000E+00     1.0000E+0"
    "0     0.0000E+00",
    "          2     10.5     -6.0000E+00     8.0000E+00     0.0000E+00     2.0000E+00     0.0000E+0"
    "0     0.0000E+00",
    "          3     11.0      1.0000E+00     0.0000E+00     0.0000E+00     0.0000E+00     0.0000E+0"
    "0     0.0000E+00",
    "       MAXIMUM BASE SHEAR         = 1.0000E+01  AT TIME =    10.5",
    "",
    "       MAXIMUM OVERTURNING MOMENT = 2.0000E+00  AT TIME =    10.5",
  };
  EXPECT_EQ(block(L, expected[0], expected.size()), expected);
  // No phases for a simulated sea.
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_MAX_SHEAR_PHASE), 0.f);
}

TEST_F(Summary, FailedHistoryReadEndsTheSummary)
{
  input::EXECTL.LOADFS = 3;
  input::EXECTL.IMASS = 1;
  SEATAB.NSEAST = 1;
  waves::WAVSTA.NSTEP = 2;
  loads::load_stage.history_file = loads_test::IFLOAD + 1; // a data file never opened
  loads::history_area.B0 = 1;
  EXPECT_EQ(run(), -1);
  shell::SAFE.IERR() = 0;
  const Lines L = listing();
  ASSERT_GE(L.size(), 3u);
  const Lines tail(L.end() - 3, L.end());
  const Lines expected = {"", " *** ERROR RETURN FROM SUML84", "     ERROR FLAG =    -1"};
  EXPECT_EQ(tail, expected);
  EXPECT_FALSE(has(L, " T O T A L     A D D E D    M A S S :"));
}

// ------------------------------------------------------------------------------------------
// The second pass
// ------------------------------------------------------------------------------------------

struct PhaseCase {
  const char* name;
  float option;
  int steps;   // after PHAS84
  float start; // degrees
  float step;
};
// Stored phases: maximum base shear 250, maximum moment 240, minimum base shear 70, minimum
// moment 95.
constexpr PhaseCase PHASE_CASES[] = {
  {"both maxima", 1.f, 2, 240.f, 10.f},
  {"maximum base shear", 2.f, 1, 250.f, 0.f},
  {"maximum moment", 3.f, 1, 240.f, 0.f},
  {"minimum base shear", 4.f, 1, 70.f, 0.f},
  {"minimum moment", 5.f, 1, 95.f, 0.f},
  {"both minima", 6.f, 2, 70.f, 25.f},
  {"option rounded", 5.6f, 2, 70.f, 25.f},
};

void PrintTo(const PhaseCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

class SecondPassSteps
  : public loads_test::LoadsTest
  , public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(SecondPassSteps, OneOrTwoStepsAtTheStoredPhases)
{
  const PhaseCase c = GetParam();
  sea_state(1, 36, 0.f, 10.f, 0.f, c.option);
  SEATAB.SEAST(1, input::SEAST_PHASE_UNIT) = 2.f; // seconds: the second pass turns to degrees
  SEATAB.SEAST(1, input::SEAST_MAX_SHEAR_PHASE) = 250.f;
  SEATAB.SEAST(1, input::SEAST_MAX_MOMENT_PHASE) = 240.f;
  SEATAB.SEAST(1, input::SEAST_MIN_SHEAR_PHASE) = 70.f;
  SEATAB.SEAST(1, input::SEAST_MIN_MOMENT_PHASE) = 95.f;
  int IERR = 5;
  loads::PHAS84(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_PHASE_UNIT), 1.f);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_START), c.start);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_INCREMENT), c.step);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_STEPS), static_cast<float>(c.steps));
  EXPECT_EQ(SEATAB.NSTAT, c.steps);
}
INSTANTIATE_TEST_SUITE_P(Options,
                         SecondPassSteps,
                         ::testing::ValuesIn(PHASE_CASES),
                         test_support::CaseName());

// The load-case count of the second pass: sea states without an option keep their steps; wind
// method 1 counts three load cases for every step, with or without an option; an option above
// 6 has no phases and keeps the steps.
TEST_F(Summary, SecondPassLoadCaseCount)
{
  sea_state(1, 36, 0.f, 10.f, 0.f, 3.f);
  sea_state(2, 36, 0.f, 10.f, 0.f, 0.f);
  int IERR = 0;
  loads::PHAS84(IERR);
  EXPECT_EQ(SEATAB.NSTAT, 1 + 36);
  EXPECT_EQ(SEATAB.SEAST(2, input::SEAST_STEPS), 36.f);
  EXPECT_EQ(SEATAB.SEAST(2, input::SEAST_INCREMENT), 10.f);

  for (int i = 1; i <= 2; ++i) {
    SEATAB.SEAST(i, input::SEAST_WIND_PROFILE) = 1.f;
    SEATAB.SEAST(i, input::SEAST_WIND_METHOD) = 1.f;
  }
  sea_state(2, 4, 0.f, 90.f, 0.f, 0.f);
  sea_state(3, 5, 0.f, 90.f, 0.f, 7.f);
  sea_state(4, 3, 0.f, 90.f, 0.f, 6.f);
  loads::PHAS84(IERR);
  // 1 step x 3, 4 steps x 3, 5 steps kept, 2 steps.
  EXPECT_EQ(SEATAB.NSTAT, 3 + 12 + 5 + 2);
  EXPECT_EQ(SEATAB.SEAST(3, input::SEAST_STEPS), 5.f);
  EXPECT_EQ(SEATAB.SEAST(3, input::SEAST_INCREMENT), 90.f);
}

// The four-step example through both routines: the summary stores the phases, the second
// pass loads the sea state exactly there.
TEST_F(Summary, SecondPassLoadsTheExtremePhasesOfTheFirst)
{
  struct Case {
    float option;
    float start, step;
    int steps;
  };
  for (const Case c :
       {Case{1.f, 0.f, 0.f, 2}, Case{4.f, 180.f, 0.f, 1}, Case{6.f, 180.f, 0.f, 2}}) {
    four_steps(c.option);
    SEATAB.SEAST(1, input::SEAST_PHASE_UNIT) = 1.f;
    SEATAB.SEAST(1, input::SEAST_START) = 0.f;
    SEATAB.SEAST(1, input::SEAST_INCREMENT) = 90.f;
    SEATAB.SEAST(1, input::SEAST_STEPS) = 4.f;
    EXPECT_EQ(run(), 0);
    int IERR = 0;
    loads::PHAS84(IERR);
    EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_START), c.start) << c.option;
    EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_INCREMENT), c.step) << c.option;
    EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_STEPS), static_cast<float>(c.steps)) << c.option;
    EXPECT_EQ(SEATAB.NSTAT, c.steps) << c.option;
  }
}

} // namespace

} // namespace loads_summary_test
