// stream_test.cpp: stream-function waves: the set-up against exact steady waves (the
// Fourier-series solution of the full nonlinear problem, stream_reference.h), the breaking
// index, the order and its limits, the layout of the wave's row, the linear limit, the linear
// solver, the surface iteration, an odd order against the next even one, and the point
// evaluation against the surface extremes and the identities of a steady flow in the wave
// frame: the surface is a streamline, the flow has no divergence, and the accelerations are the
// convective ones.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "waves/kinematics.h"
#include "waves/stream.h"
#include "waves/stream_reference.h"
#include "waves/waves_support.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"
#include "waves/wthcom.h"

namespace waves_stream_test {

namespace {

using Lines = std::vector<std::string>;
constexpr float G = 9.81f;
constexpr double PI = std::numbers::pi;

//! The breaking height of the set-up: Dean's index, 0.873 (g / 32.185) T^2 tanh(...).
float breaking_height(float T, float D)
{
  return 0.873f * (G / 32.185f) * T * T * std::tanh(28.7572975f * D / (G * T * T));
}

class Stream : public waves_test::WaveTest {
protected:
  //! Wave 1 of the given code (6.xx) at DEPTH, solved.
  int solve(float CODE, float H, float T, float DEPTH)
  {
    input::SEATAB.DEPTH = DEPTH;
    waves_test::set_wave(1, CODE, H, T);
    int IERR = 9;
    waves::SSFN83(1, IERR);
    return IERR;
  }
  static void at_time(float t)
  {
    auto& S = waves::WAVSTA;
    S.IW = 1;
    S.IWTHE = waves::STREAM_FUNCTION;
    S.H = input::SEATAB.WAVE(1, input::WAVE_HEIGHT);
    S.T = input::SEATAB.WAVE(1, input::WAVE_PERIOD);
    S.CBETA = 1.f;
    S.SBETA = 0.f;
    S.TIME = t;
  }
  struct Kin {
    std::array<float, 3> v{}, a{};
    float zw = 0.f;
  };
  static Kin kin(float x, float z)
  {
    Kin k;
    const std::array<float, 3> XP{x, 0.f, z};
    waves::stream_kinematics(XP, k.v, k.a, k.zw);
    return k;
  }
  static bool has(const Lines& lis, const std::string& s)
  {
    for (const auto& l : lis)
      if (l == s)
        return true;
    return false;
  }
};

struct AccuracyCase {
  const char* name;
  float code, T, D, fraction; // fraction of the breaking height
};
void PrintTo(const AccuracyCase& c, std::ostream* os)
{
  *os << c.name;
}

class StreamExact : public ::testing::TestWithParam<AccuracyCase> {
protected:
  void SetUp() override { waves_test::reset_all(); }
};

TEST_P(StreamExact, LengthAndCrestMatchTheExactWave)
{
  const AccuracyCase c = GetParam();
  const float H = c.fraction * breaking_height(c.T, c.D);
  input::SEATAB.DEPTH = c.D;
  waves_test::set_wave(1, c.code, H, c.T);
  int IERR = 9;
  waves::SSFN83(1, IERR);
  ASSERT_EQ(IERR, 0);
  const waves_test::ExactWave x = waves_test::exact_wave(H, c.T, c.D, G);
  ASSERT_TRUE(x.converged) << x.residual;
  const float L = waves::WAVTAB.WACO(1, waves::WACO_LENGTH);
  const float crest = input::SEATAB.WEXTR(1, input::WEXTR_CREST);
  // The length is the fitted X(1): the order-N series fitted at 37 points of the half wave
  // meets the exact wave within 2.5e-5 in every case below; 1e-4 leaves room for the rounding
  // of other compilers, and a fault in the fit or the dispersion start shows far above it.
  EXPECT_NEAR(L, x.length, 1e-4f * x.length) << "H " << H;
  // Crest and trough come from ETAPT's surface iteration, which stops at a relative step of
  // 0.001; after its third-order steps they are within 6e-4 of the exact wave (the shallow
  // wave at 0.8 of the breaking height the farthest): 1e-3, the stopping rule's own bound.
  EXPECT_NEAR(crest, x.crest, 1e-3f * x.crest) << "H " << H;
  EXPECT_NEAR(input::SEATAB.WEXTR(1, input::WEXTR_TROUGH), x.trough, 1e-3f * x.trough) << "H " << H;
}

// Order 8 (the default) for d / L0 >= 0.1 up to 0.7 of the breaking height; shallower water
// at order 12 and more, up to 0.8 of the breaking height at order 20 (order 12 is too low
// there: its trough is 1.2e-3 off; the reference's 24 and 32 modes agree within 5e-7 there);
// and two odd orders.
constexpr AccuracyCase ACCURACY_CASES[] = {
  {.name = "deep_T10_d100_070", .code = 6.f, .T = 10.f, .D = 100.f, .fraction = 0.7f},
  {.name = "deep_T6_d200_070", .code = 6.f, .T = 6.f, .D = 200.f, .fraction = 0.7f},
  {.name = "inter_T8_d20_070", .code = 6.f, .T = 8.f, .D = 20.f, .fraction = 0.7f},
  {.name = "inter_T12_d30_070", .code = 6.f, .T = 12.f, .D = 30.f, .fraction = 0.7f},
  {.name = "inter_T12_d30_040", .code = 6.f, .T = 12.f, .D = 30.f, .fraction = 0.4f},
  {.name = "shallow_T12_d10_o12_070", .code = 6.12f, .T = 12.f, .D = 10.f, .fraction = 0.7f},
  {.name = "shallow_T15_d8_o16_060", .code = 6.16f, .T = 15.f, .D = 8.f, .fraction = 0.6f},
  {.name = "shallow_T12_d10_o20_080", .code = 6.2f, .T = 12.f, .D = 10.f, .fraction = 0.8f},
  {.name = "inter_T10_d40_o20_070", .code = 6.2f, .T = 10.f, .D = 40.f, .fraction = 0.7f},
  // Odd orders: a last harmonic left over after the pairs and fours of the sums.
  {.name = "inter_T8_d20_o7_070", .code = 6.07f, .T = 8.f, .D = 20.f, .fraction = 0.7f},
  {.name = "shallow_T12_d10_o13_070", .code = 6.13f, .T = 12.f, .D = 10.f, .fraction = 0.7f},
};

INSTANTIATE_TEST_SUITE_P(Waves,
                         StreamExact,
                         ::testing::ValuesIn(ACCURACY_CASES),
                         test_support::CaseName());

// Waves of order 22 at their breaking height (within the index's accuracy, so solved) whose
// error sum grows after the first iteration: each growth lowers the damping 0.3 by 0.1 (the
// single-precision 0.1) and restarts from the first guess; the third growth leaves no damping
// and the solution is impossible. Restart counts and damping are integers of the iteration,
// found by solving each case.
struct DivergingCase {
  const char* name;
  float T, D;
  int restarts; // notes " STREAM: SOLUTION DIVERGING ..." at a negative print level
  int IERR;     // of SSFN83
};
void PrintTo(const DivergingCase& c, std::ostream* os)
{
  *os << c.name;
}

class StreamDiverging
  : public Stream
  , public ::testing::WithParamInterface<DivergingCase> {};

TEST_P(StreamDiverging, RestartsWithMoreDampingUntilNoneIsLeft)
{
  const DivergingCase c = GetParam();
  shell::SAFE.IPRSW() = -1; // the iteration's notes
  waves::WAVTAB.WACO(1, waves::WACO_LENGTH) = -1.f;
  EXPECT_EQ(solve(6.22f, breaking_height(c.T, c.D), c.T, c.D), c.IERR);
  const double DAMP = 0.3 - c.restarts * static_cast<double>(0.1f);
  EXPECT_DOUBLE_EQ(waves::WTHCOM.damping, c.IERR == 0 ? DAMP : DAMP - static_cast<double>(0.1f));
  const Lines lis = trimmed_lines();
  const auto count = [&](const std::string& s) { return std::count(lis.begin(), lis.end(), s); };
  EXPECT_EQ(count(" STREAM: SOLUTION DIVERGING -- PROGRAM RESTARTING WITH MORE DAMPING"),
            c.restarts);
  EXPECT_EQ(count(" SSFN83: INPUT WAVE PARAMETERS WITHIN ACCURACY OF BREAK INDEX"), 1);
  const int failed = c.IERR < 0 ? 1 : 0;
  EXPECT_EQ(count(" *** ERROR RETURN FROM STREAM"), failed);
  EXPECT_EQ(count("     ERROR FLAG =    -2"), failed);
  EXPECT_EQ(count("     CONVERGENCE IMPOSSIBLE -- CHECK INPUT ***"), failed);
  EXPECT_EQ(count(" *** ERROR RETURN FROM SSFN83"), failed);
  EXPECT_EQ(count("     ERROR FLAG =    -1"), failed);
  if (c.IERR < 0)
    EXPECT_EQ(waves::WAVTAB.WACO(1, waves::WACO_LENGTH), -1.f); // nothing written
  else
    EXPECT_GT(waves::WAVTAB.WACO(1, waves::WACO_LENGTH), 0.f);

  // The next wave starts afresh: solved at once, no restart and no error report.
  ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0); // a fresh listing
  EXPECT_EQ(solve(6.f, 0.5f * breaking_height(10.f, 100.f), 10.f, 100.f), 0);
  EXPECT_DOUBLE_EQ(waves::WTHCOM.damping, 0.3);
  const Lines next = trimmed_lines();
  EXPECT_FALSE(next.empty()); // the iteration's notes
  for (const auto& l : next) {
    EXPECT_EQ(l.find("ERROR RETURN"), std::string::npos) << l;
    EXPECT_EQ(l.find("DIVERGING"), std::string::npos) << l;
  }
}

constexpr DivergingCase DIVERGING_CASES[] = {
  {.name = "deep_T4_d50_one_restart", .T = 4.f, .D = 50.f, .restarts = 1, .IERR = 0},
  {.name = "shallow_T4_d2_two_restarts", .T = 4.f, .D = 2.f, .restarts = 2, .IERR = 0},
  {.name = "T4_d5_impossible", .T = 4.f, .D = 5.f, .restarts = 2, .IERR = -1},
};

INSTANTIATE_TEST_SUITE_P(Cases,
                         StreamDiverging,
                         ::testing::ValuesIn(DIVERGING_CASES),
                         test_support::CaseName());

// The phase's cosine and sine: within 2 ulp of the library's across the quadrants, at the
// quadrant boundaries, for large phases and beyond the reduction's range; NaN stays NaN.
TEST(StreamCosSin, AgreesWithTheLibraryInEveryQuadrant)
{
  const double PIO4 = std::numbers::pi / 4.0;
  std::vector<double> xs{0.0,
                         -0.0,
                         1e-300,
                         1e-9,
                         -1e-9,
                         0.3,
                         1.0,
                         2.0,
                         3.0,
                         4.0,
                         6.0,
                         99999.9,
                         -99999.9,
                         1.0e5,
                         3.0e7,
                         -1.0e12};
  for (int q = -16; q <= 16; ++q)
    for (const double d : {-1e-12, 0.0, 1e-12})
      xs.push_back(q * PIO4 + d); // quadrant boundaries and the octants between them
  for (int i = 0; i <= 20000; ++i)
    xs.push_back(-500.0 + 0.05 * i + 1e-3 * std::sin(i)); // phases of a long record
  for (const double x : xs) {
    double C = 0.0;
    double S = 0.0;
    waves::cos_sin(x, C, S);
    // Two units of the last double digit at |x| = 1.
    EXPECT_NEAR(C, std::cos(x), 4.5e-16) << "x " << x;
    EXPECT_NEAR(S, std::sin(x), 4.5e-16) << "x " << x;
  }
  double C = 0.0;
  double S = 0.0;
  // Small phases keep their relative precision: the sine is the phase itself.
  for (const double x : {1e-300, -1e-300, 1e-9, -1e-9, 3e-5}) {
    waves::cos_sin(x, C, S);
    // One unit of the last double digit of the sine.
    EXPECT_NEAR(S, std::sin(x), 2.3e-16 * std::fabs(x)) << "x " << x;
    EXPECT_EQ(C, std::cos(x)) << "x " << x;
  }
  waves::cos_sin(std::nan(""), C, S);
  EXPECT_TRUE(std::isnan(C) && std::isnan(S));
}

TEST_F(Stream, BreakingIndexRefusesAWaveAboveIt)
{
  const float HB = breaking_height(10.f, 20.f);
  const float TOL = 0.01f * G * 100.f / 32.185f; // the index's accuracy in height
  waves::WAVTAB.WACO(1, waves::WACO_LENGTH) = -1.f;
  EXPECT_EQ(solve(6.f, HB + 1.5f * TOL, 10.f, 20.f), -2);
  EXPECT_EQ(waves::WAVTAB.WACO(1, waves::WACO_LENGTH), -1.f);
  const Lines lis = trimmed_lines();
  EXPECT_TRUE(has(lis, " *** ERROR RETURN FROM SSFN83"));
  EXPECT_TRUE(has(lis, "     ERROR FLAG =    -2"));
  char line[120];
  std::snprintf(line,
                sizeof line,
                "     WAVE HT OF %6.2f EXCEEDS     BREAKING HEIGHT OF APPROXIMATELY %8.2f",
                static_cast<double>(HB + 1.5f * TOL),
                static_cast<double>(HB));
  EXPECT_TRUE(has(lis, line)) << line;
  EXPECT_TRUE(has(lis, "     CHECK YOUR INPUT PARAMETERS"));
}

TEST_F(Stream, OrderFromTheSeaStateAndItsLimits)
{
  // The sea state names the wave and its order (column 2): 10.
  auto& S = input::SEATAB;
  S.NSEAST = 1;
  S.SEAST(1, input::SEAST_WAVE) = 1.f;
  S.SEAST(1, input::SEAST_WAVE_FLAG) = 10.f;
  ASSERT_EQ(solve(6.1f, 2.f, 10.f, 50.f), 0);
  EXPECT_EQ(waves::WAVTAB.WACO(1, waves::WACO_STREAM_NN), 11.f);
  // Without a sea state: the code's decimals, and 8 for none.
  S.NSEAST = 0;
  ASSERT_EQ(solve(6.f, 2.f, 10.f, 50.f), 0);
  const auto& WACO = waves::WAVTAB.WACO;
  EXPECT_EQ(WACO(1, waves::WACO_STREAM_NN), 9.f);
  EXPECT_EQ(WACO(1, waves::WACO_STREAM_X1), WACO(1, waves::WACO_LENGTH));
  // Column 12 is the surface value X(10) = Q of order 8, also in double precision.
  EXPECT_EQ(WACO(1, waves::WACO_STREAM_X1 + 9), static_cast<float>(waves::WAVTAB.stream_X(10, 1)));
  EXPECT_NE(WACO(1, waves::WACO_STREAM_X1 + 9), 0.f);

  // Orders above 22 do not fit the least-squares system: refused, tables untouched.
  waves::WAVTAB.WACO(1, waves::WACO_LENGTH) = -1.f;
  EXPECT_EQ(solve(6.23f, 2.f, 10.f, 50.f), -3);
  EXPECT_EQ(waves::WAVTAB.WACO(1, waves::WACO_LENGTH), -1.f);
  const Lines lis = trimmed_lines();
  EXPECT_TRUE(has(lis, "     ERROR FLAG =    -3"));
  EXPECT_TRUE(has(lis, "     STREAM FUNCTION ORDER  23 IS OUTSIDE THE RANGE 1 TO 22"));
}

TEST_F(Stream, HarmonicsBeyondDoublePrecisionAreRefused)
{
  // T 3 s in 300 m at order 22: 22 k (d + H) = 22 x 0.447 x 301 = 2960, far beyond exp(709).
  EXPECT_EQ(solve(6.22f, 1.f, 3.f, 300.f), -4);
  const Lines lis = trimmed_lines();
  EXPECT_TRUE(has(lis, "     ERROR FLAG =    -4"));
  EXPECT_TRUE(has(
    lis, "     WAVE TOO SHORT FOR ITS DEPTH AT THIS ORDER: ITS HARMONICS EXCEED DOUBLE PRECISION"));
  // At order 8 a 4 s wave in 250 m is fine (8 k (d + H) = 505) and its highest coefficient,
  // about exp(-8 k d) = 1e-219, lies below the single-precision range: kept in double.
  ASSERT_EQ(solve(6.f, 1.f, 4.f, 250.f), 0);
  const waves_test::ExactWave x = waves_test::exact_wave(1.0, 4.0, 250.0, G);
  ASSERT_TRUE(x.converged);
  // The order-6 fit of a very long wave against the exact.
  EXPECT_NEAR(waves::WAVTAB.WACO(1, waves::WACO_LENGTH), x.length, 0.005 * x.length);
  EXPECT_NEAR(input::SEATAB.WEXTR(1, input::WEXTR_CREST), x.crest, 0.005 * x.crest);
  EXPECT_EQ(waves::WAVTAB.WACO(1, waves::WACO_STREAM_X1 + 8),
            0.f); // underflowed in single precision
  EXPECT_NE(waves::WAVTAB.stream_X(9, 1), 0.0);
  at_time(0.f);
  const Kin k = kin(0.f, 260.f); // above the crest: clipped to the surface solved there
  EXPECT_NEAR(k.zw,
              250.f + input::SEATAB.WEXTR(1, input::WEXTR_CREST),
              1e-4f); // float surface at a 250 m level
  EXPECT_GT(k.v[0], 0.f);
}

TEST_F(Stream, LowWaveTendsToLinearTheory)
{
  // H 0.05 m, T 8 s in 200 m: linear length g T^2 / 2 pi = 99.92 m.
  ASSERT_EQ(solve(6.f, 0.05f, 8.f, 200.f), 0);
  // Float rounding of the dispersion solve, linear length 99.92.
  EXPECT_NEAR(waves::WAVTAB.WACO(1, waves::WACO_LENGTH), 99.92f, 0.01f);
  EXPECT_NEAR(input::SEATAB.WEXTR(1, input::WEXTR_CREST),
              0.025f,
              1e-4f); // second-order terms: k H^2 / 8 = 2e-5 m
  EXPECT_NEAR(input::SEATAB.WEXTR(1, input::WEXTR_TROUGH),
              0.025f,
              1e-4f); // second-order terms: k H^2 / 8 = 2e-5 m
}

TEST_F(Stream, SurfaceAtCrestAndTrough)
{
  ASSERT_EQ(solve(6.f, 6.f, 10.f, 30.f), 0);
  const float L = waves::WAVTAB.WACO(1, waves::WACO_LENGTH);
  at_time(2.5f);
  const float XC = 2.5f * L / 10.f;
  float ZW = 0.f;
  int IERR = 0;
  waves::WSUR84(std::array<float, 3>{XC, 0.f, 0.f}, ZW, IERR);
  // Float rounding of the surface series at a 30 m level.
  EXPECT_NEAR(ZW, 30.f + input::SEATAB.WEXTR(1, input::WEXTR_CREST), 2e-5f);
  waves::WSUR84(std::array<float, 3>{XC - 0.5f * L, 0.f, 0.f}, ZW, IERR);
  EXPECT_NEAR(ZW, 30.f - input::SEATAB.WEXTR(1, input::WEXTR_TROUGH), 2e-5f);
  EXPECT_EQ(IERR, 0);
}

// An odd order against the next even one: the wave H 0.7 of breaking, T 8 s in 20 m at orders
// 7 and 8, both solved (waves 1 and 2). The series differ by their truncation only; measured
// here: length 4e-7, crest and trough 3e-6 (relative), surface 1.7e-5 m, velocities 1.1e-4 m/s
// (of about 3.5 m/s at the crest). The tolerances allow three times that. An order-7 harmonic
// left out of a sum moves them 10 to 20 times as far (surface 7e-4 m, velocities 1e-3 m/s).
TEST_F(Stream, OddOrderAgreesWithTheNextEvenOrder)
{
  constexpr float T = 8.f, D = 20.f;
  const float H = 0.7f * breaking_height(T, D);
  input::SEATAB.DEPTH = D;
  for (int IW = 1; IW <= 2; ++IW) {
    waves_test::set_wave(IW, IW == 1 ? 6.07f : 6.08f, H, T);
    int IERR = 9;
    waves::SSFN83(IW, IERR);
    ASSERT_EQ(IERR, 0) << "wave " << IW;
  }
  const auto& WACO = waves::WAVTAB.WACO;
  const auto& WEXTR = input::SEATAB.WEXTR;
  ASSERT_EQ(WACO(1, waves::WACO_STREAM_NN), 8.f); // N + 1
  ASSERT_EQ(WACO(2, waves::WACO_STREAM_NN), 9.f);
  EXPECT_NEAR(WACO(1, waves::WACO_LENGTH),
              WACO(2, waves::WACO_LENGTH),
              2e-6f * WACO(2, waves::WACO_LENGTH)); // truncation, see above
  EXPECT_NEAR(WEXTR(1, input::WEXTR_CREST),
              WEXTR(2, input::WEXTR_CREST),
              1e-5f * WEXTR(2, input::WEXTR_CREST));
  EXPECT_NEAR(WEXTR(1, input::WEXTR_TROUGH),
              WEXTR(2, input::WEXTR_TROUGH),
              1e-5f * WEXTR(2, input::WEXTR_TROUGH));

  // Surface and velocities along half a wave: below the trough, between trough and crest and
  // above the crest (clipped to the surface).
  auto& S = waves::WAVSTA;
  at_time(0.f);
  for (int i = 0; i <= 8; ++i) {
    const float x = WACO(2, waves::WACO_LENGTH) * static_cast<float>(i) / 16.f;
    std::array<float, 2> ZW{};
    for (int IW = 1; IW <= 2; ++IW) {
      S.IW = IW;
      int IERR = 0;
      waves::WSUR84(std::array<float, 3>{x, 0.f, 0.f}, ZW[static_cast<std::size_t>(IW - 1)], IERR);
      EXPECT_EQ(IERR, 0);
    }
    EXPECT_NEAR(ZW[0], ZW[1], 5e-5f) << "x " << x; // truncation, see above
    for (const float z : {10.f, 19.f, 21.f, 24.f, 30.f}) {
      S.IW = 1;
      const Kin odd = kin(x, z);
      S.IW = 2;
      const Kin even = kin(x, z);
      const std::string where = "x " + std::to_string(x) + " z " + std::to_string(z);
      EXPECT_NEAR(odd.v[0], even.v[0], 3e-4f) << where; // truncation, see above
      EXPECT_NEAR(odd.v[2], even.v[2], 3e-4f) << where;
    }
  }
}

// Steady flow in the frame moving at C = L / T (central differences: 0.1 m, 0.01 s), at an
// even and an odd order.
TEST_F(Stream, KinematicsAreASteadyFlowUnderAStreamlineSurface)
{
  for (const float code : {6.12f, 6.07f}) {
    ASSERT_EQ(solve(code, 8.f, 11.f, 40.f), 0);
    const float L = waves::WAVTAB.WACO(1, waves::WACO_LENGTH);
    const float C = L / 11.f;
    const float h = 0.1f;
    at_time(0.f);
    for (const float x : {3.f, 11.f, 25.f, 48.f, 70.f}) {
      const std::string where = "code " + std::to_string(code) + " x " + std::to_string(x);
      // The surface is a streamline: w / (u - C) = d eta / dx there.
      const Kin s = kin(x, 100.f);
      const float slope = (kin(x + h, 100.f).zw - kin(x - h, 100.f).zw) / (2.f * h);
      // Central differences of 0.1 m, see above.
      EXPECT_NEAR(s.v[2], (s.v[0] - C) * slope, 2e-3f) << where;
      for (const float z : {10.f, 30.f}) {
        const Kin k = kin(x, z);
        const Kin x1 = kin(x + h, z), x0 = kin(x - h, z);
        const Kin z1 = kin(x, z + h), z0 = kin(x, z - h);
        const float ux = (x1.v[0] - x0.v[0]) / (2.f * h);
        const float uz = (z1.v[0] - z0.v[0]) / (2.f * h);
        const float wx = (x1.v[2] - x0.v[2]) / (2.f * h);
        const float wz = (z1.v[2] - z0.v[2]) / (2.f * h);
        EXPECT_NEAR(ux + wz, 0.f, 1e-4f) << where; // central differences of 0.1 m, see above
        EXPECT_NEAR(uz - wx, 0.f, 1e-4f) << where; // no shear: irrotational
        // Material accelerations of a flow steady in the wave frame (d/dt = -C d/dx).
        // Central differences of 0.1 m, see above.
        EXPECT_NEAR(k.a[0], (k.v[0] - C) * ux + k.v[2] * uz, 1e-3f) << where;
        EXPECT_NEAR(k.a[2], (k.v[0] - C) * wx + k.v[2] * wz, 1e-3f) << where;
      }
    }
  }
}

// The point query skips the surface below the trough, and between trough and crest below the
// surface table's bound, and keeps the phase's harmonics to itself: it must give what the
// surface query followed by SFNKIN (the routines as the tables carry them) gives, everywhere:
// below the trough, in the splash zone and above the crest; at the even order 20 and at the odd
// order 1, whose one harmonic SFNKIN sums apart from the pairs of the others.
TEST_F(Stream, PointQueryAgreesWithSurfaceThenSfnkin)
{
  for (const float code : {6.2f, 6.01f}) {
    ASSERT_EQ(solve(code, 7.f, 10.f, 30.f), 0) << code;
    at_time(1.3f);
    for (const float x : {0.f, 9.f, 17.f, 31.f, 44.f, 55.f}) {
      for (const float z : {3.f, 20.f, 26.5f, 28.f, 29.f, 30.f, 31.f, 32.f, 33.f, 40.f}) {
        const Kin k = kin(x, z);
        const std::array<float, 3> XP{x, 0.f, z};
        const float ZW = waves::stream_surface(XP);
        waves::SFNKIN(static_cast<float>(waves::WTHCOM.X(1)), std::min(z, ZW));
        const auto& W = waves::WTHCOM;
        const std::string where =
          "code " + std::to_string(code) + " x " + std::to_string(x) + " z " + std::to_string(z);
        // The sums run in another order: a few units of the last single-precision digit.
        EXPECT_NEAR(k.v[0], static_cast<float>(W.u), 1e-6f * (1.f + std::fabs(k.v[0]))) << where;
        EXPECT_NEAR(k.v[2], static_cast<float>(W.w), 1e-6f * (1.f + std::fabs(k.v[2]))) << where;
        EXPECT_NEAR(k.a[0], static_cast<float>(W.ax), 1e-6f * (1.f + std::fabs(k.a[0]))) << where;
        EXPECT_NEAR(k.a[2], static_cast<float>(W.az), 1e-6f * (1.f + std::fabs(k.a[2]))) << where;
        if (z >= ZW) { // clipped: the surface solved as the surface query solves it
          EXPECT_EQ(k.zw, ZW) << where;
        } else { // a level below the point that the surface does not go below
          EXPECT_LT(z, k.zw) << where;
          EXPECT_LE(k.zw, ZW) << where;
        }
      }
    }
  }
}

// The point query against the flow sums written out term by term with the library's cos, cosh
// and sinh of n theta and n k z, at points below the trough (never clipped) along a wave and
// down to the floor. Orders 1 and 7 leave an odd harmonic after the pairs of the recurrences;
// 20 runs the powers of exp(k z) far up. The query's own conventions: the phase with pi and
// the length as WTHCOM holds them, the flow with the length rounded to single precision.
struct DirectCase {
  const char* name;
  float code, H, T, D;
};
void PrintTo(const DirectCase& c, std::ostream* os)
{
  *os << c.name;
}
class StreamDirect
  : public waves_test::WaveTest
  , public ::testing::WithParamInterface<DirectCase> {};

TEST_P(StreamDirect, PointQueryMatchesTheTermByTermSums)
{
  const DirectCase c = GetParam();
  input::SEATAB.DEPTH = c.D;
  waves_test::set_wave(1, c.code, c.H, c.T);
  int IERR = 9;
  waves::SSFN83(1, IERR);
  ASSERT_EQ(IERR, 0);
  auto& S = waves::WAVSTA;
  S.IW = 1;
  S.IWTHE = waves::STREAM_FUNCTION;
  S.H = c.H;
  S.T = c.T;
  S.CBETA = 1.f;
  S.SBETA = 0.f;
  const auto& X = waves::WAVTAB.stream_X;
  const int N = static_cast<int>(waves::WAVTAB.WACO(1, waves::WACO_STREAM_NN)) - 1;
  const double L = X(1, 1);
  const double TWO_PI = 2.0 * static_cast<double>(std::numbers::pi_v<float>);
  const double LF = static_cast<double>(static_cast<float>(L));
  const double KF = TWO_PI / LF;
  const double CF = LF / static_cast<double>(c.T);
  const float TROUGH = c.D - input::SEATAB.WEXTR(1, input::WEXTR_TROUGH);
  for (const float t : {0.f, 3.7f}) {
    S.TIME = t;
    for (int i = 0; i < 9; ++i) {
      const float x = -40.f + 23.7f * static_cast<float>(i);
      const double THETA = (static_cast<double>(x) - static_cast<double>(t) * L / c.T) * TWO_PI / L;
      for (const float f : {0.f, 0.3f, 0.7f, 0.95f}) {
        const float z = f * (TROUGH - 0.02f * c.H);
        double u = 0.0, w = 0.0, ux = 0.0, uz = 0.0;
        for (int n = 1; n <= N; ++n) {
          const double NK = n * KF;
          const double XN = X(n + 1, 1);
          const double CN = std::cos(n * THETA), SN = std::sin(n * THETA);
          const double CH = std::cosh(NK * z), SH = std::sinh(NK * z);
          u -= NK * XN * CH * CN;
          w -= NK * XN * SH * SN;
          ux += NK * NK * XN * CH * SN;
          uz -= NK * NK * XN * SH * CN;
        }
        const double ax = (u - CF) * ux + w * uz;
        const double az = (u - CF) * uz - w * ux;
        std::array<float, 3> V{}, A{};
        float ZW = 0.f;
        waves::stream_kinematics(std::array<float, 3>{x, 0.f, z}, V, A, ZW);
        const std::string where =
          "t " + std::to_string(t) + " x " + std::to_string(x) + " z " + std::to_string(z);
        // Single-precision results of sums taken in another order: a few units of the last
        // digit of the larger of the value and 1.
        const auto near = [](double v) { return 2e-6 * (1.0 + std::fabs(v)); };
        EXPECT_NEAR(V[0], u, near(u)) << where;
        EXPECT_NEAR(V[2], w, near(w)) << where;
        EXPECT_NEAR(A[0], ax, near(ax)) << where;
        EXPECT_NEAR(A[2], az, near(az)) << where;
        EXPECT_EQ(ZW, TROUGH) << where; // below the trough: no surface solved
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
  Orders,
  StreamDirect,
  ::testing::Values(
    DirectCase{.name = "order1_T10_d50", .code = 6.01f, .H = 1.f, .T = 10.f, .D = 50.f},
    DirectCase{.name = "order7_T9_d25", .code = 6.07f, .H = 4.f, .T = 9.f, .D = 25.f},
    DirectCase{.name = "order20_T10_d40", .code = 6.2f, .H = 6.f, .T = 10.f, .D = 40.f}),
  test_support::CaseName());

TEST(StreamGelim, PivotsAndReportsASingularMatrix)
{
  // [[0, 2, 1], [1, 1, 1], [4, 0, 3]] x = [5, 5, 13]: x = (1, 1, 3); a zero first pivot.
  std::array<double, 9> A{0, 1, 4, 2, 1, 0, 1, 1, 3}; // by columns
  std::array<double, 3> B{5, 5, 13};
  int KS = 7;
  waves::GELIM(
    platform::View2<double>(A.data(), 3, 3), platform::View1<double>(B.data(), 3), 3, KS);
  EXPECT_EQ(KS, 0);
  EXPECT_NEAR(B[0], 1.0, 1e-14);       // double rounding of a 3x3 elimination
  EXPECT_NEAR(B[1], 1.0, 1e-14);       // double rounding of a 3x3 elimination
  EXPECT_NEAR(B[2], 3.0, 1e-14);       // double rounding of a 3x3 elimination
  std::array<double, 4> S{1, 2, 2, 4}; // rank 1
  std::array<double, 2> R{1, 2};
  waves::GELIM(
    platform::View2<double>(S.data(), 2, 2), platform::View1<double>(R.data(), 2), 2, KS);
  EXPECT_EQ(KS, 1);
}

TEST(StreamEtapt, StartOnTheSurfaceEndsAfterTheNewtonStep)
{
  waves_test::reset_all();
  auto& W = waves::WTHCOM;
  W.pi = std::numbers::pi_v<float>;
  W.T = 10.f;
  W.D = 20.f;
  W.NN = 2;
  W.X(1) = 100.0;
  W.X(2) = 0.0;
  W.X(3) = 0.0; // Q = 0: the surface is eta = 0
  W.CSTAB(1, 1) = 1.0;
  double ETA = 0.0;
  int NIT = -1;
  int NOCONV = 0;
  waves::ETAPT(1, ETA, NIT, NOCONV, 0.0);
  EXPECT_EQ(ETA, 0.0);
  EXPECT_EQ(NIT, 1);
  EXPECT_EQ(NOCONV, 0);
  // A first harmonic: the root of X(3) - C eta - X(2) sinh(k (d + eta)) = 0 from a guess.
  W.X(2) = -0.5;
  W.X(3) = 3.0;
  ETA = 0.0;
  waves::ETAPT(1, ETA, NIT, NOCONV, 0.0);
  const double K = 2.0 * PI / 100.0;
  // The relative step 0.001 stopping rule on eta.
  EXPECT_NEAR(3.0 - 10.0 * ETA + 0.5 * std::sinh(K * (20.0 + ETA)), 0.0, 1e-3);
  EXPECT_EQ(NOCONV, 0);
}

} // namespace

} // namespace waves_stream_test
