// airy_test.cpp: the dispersion relation (WK118) against exact roots of w^2 = g k tanh(k d),
// g = 9.81, found by bisection in double precision; the Airy set-up of a wave (AIRY83); the
// wave number on a current (WNUMCU) against the relation it solves; the linear wave length in
// double precision (LINWL).
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "waves/airy.h"
#include "waves/waves_support.h"
#include "waves/wavtab.h"
#include "waves/wthcom.h"

namespace waves_airy_test {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float G = 9.81f;

struct DispersionCase {
  const char* name;
  float T, DEPTH, WK; // period [s], depth [m], exact k [1/m] (bisection in double)
};
void PrintTo(const DispersionCase& c, std::ostream* os)
{
  *os << c.name;
}
constexpr DispersionCase CASES[] = {
  {"T10_d100", 10.f, 100.f, 0.04026863f}, // intermediate depth, kd = 4.03
  {"T12_d100", 12.f, 100.f, 0.02814793f},
  {"T10_d30", 10.f, 30.f, 0.04576416f},
  {"T8_d10", 8.f, 10.f, 0.08862244f}, // kd = 0.89
  {"T10_d5", 10.f, 5.f, 0.09283604f}, // shallow, kd = 0.46: the most Newton steps
};

class WK118Exact : public ::testing::TestWithParam<DispersionCase> {};

TEST_P(WK118Exact, MatchesExactRootWithinItsTolerance)
{
  const DispersionCase c = GetParam();
  float WK = 0.f;
  int NIT = -1;
  waves::WK118(2.f * PI / c.T, WK, G, c.DEPTH, 1e-5f, NIT);
  // Newton stopped at a relative step of 1e-5 (quadratic convergence leaves far less), plus
  // single-precision rounding of tanh: 2e-5 relative.
  EXPECT_NEAR(WK, c.WK, 2e-5f * c.WK);
  EXPECT_GE(NIT, 1);
  EXPECT_LE(NIT, 10);
}

TEST_P(WK118Exact, ToleranceBelowTheFloorIteratesToTheFloorOnly)
{
  const DispersionCase c = GetParam();
  float WK5 = 0.f;
  float WK7 = 0.f;
  int NIT5 = -1;
  int NIT7 = -1;
  waves::WK118(2.f * PI / c.T, WK5, G, c.DEPTH, 1e-5f, NIT5);
  waves::WK118(2.f * PI / c.T, WK7, G, c.DEPTH, 1e-7f, NIT7);
  EXPECT_EQ(NIT7, NIT5);
  EXPECT_EQ(WK7, WK5);
}

INSTANTIATE_TEST_SUITE_P(Depths, WK118Exact, ::testing::ValuesIn(CASES), test_support::CaseName());

TEST(WK118, SpecialReturns)
{
  float WK = 0.f;
  int NIT = -1;
  waves::WK118(0.f, WK, G, 100.f, 1e-5f, NIT); // no frequency
  EXPECT_EQ(WK, 1e-6f);
  EXPECT_EQ(NIT, 1000);
  waves::WK118(0.5f, WK, 0.f, 100.f, 1e-5f, NIT); // no gravity
  EXPECT_EQ(WK, 1e-6f);
  EXPECT_EQ(NIT, 1000);

  const float OMEGA = 1.0471976f; // T = 6 s: k0 = 0.1117862
  const float K0 = OMEGA * OMEGA / G;
  waves::WK118(OMEGA, WK, G, 0.f, 1e-5f, NIT); // no depth: k0 at once
  EXPECT_EQ(WK, K0);
  EXPECT_EQ(NIT, 0);
  waves::WK118(OMEGA, WK, G, 20.f / K0, 1e-5f, NIT); // k0 d = 20 exactly (rounded): deep water
  EXPECT_EQ(WK, K0);
  EXPECT_EQ(NIT, 0);
  waves::WK118(OMEGA, WK, G, 1000.f, 1e-5f, NIT);
  EXPECT_NEAR(WK, 0.1117862f, 1e-6f); // deep water: float rounding of k0
  EXPECT_EQ(NIT, 0);
}

// ------------------------------------------------------------------------------------------
// AIRY83

class Airy83 : public waves_test::WaveTest {
protected:
  void SetUp() override
  {
    WaveTest::SetUp();
    input::SEATAB.DEPTH = 100.f;
  }
};

TEST_F(Airy83, WritesTheAiryRowAndTheExtremes)
{
  waves_test::set_wave(3, 1.f, 8.f, 10.f);
  int IERR = 5;
  waves::AIRY83(3, IERR);
  EXPECT_EQ(IERR, 0);
  const auto& WACO = waves::WAVTAB.WACO;
  // Exact root 0.04026863 (bisection): L = 156.0318 m.
  EXPECT_NEAR(
    WACO(3, waves::WACO_LENGTH), 156.0318f, 0.005f); // the stopping rule 1e-5 on k, 3e-5 of L
  EXPECT_FLOAT_EQ(WACO(3, waves::WACO_AIRY_OMEGA), 2.f * PI / 10.f);
  EXPECT_NEAR(WACO(3, waves::WACO_AIRY_K), 0.04026863f, 1e-6f); // float rounding of the root
  EXPECT_EQ(WACO(3, waves::WACO_AIRY_AMPLITUDE), 4.f);
  // Float sinh of k d = 4.
  EXPECT_NEAR(WACO(3, waves::WACO_AIRY_SINH),
              std::sinh(WACO(3, waves::WACO_AIRY_K) * 100.f),
              1e-3f * WACO(3, waves::WACO_AIRY_SINH));
  EXPECT_EQ(input::SEATAB.WEXTR(3, input::WEXTR_CREST), 4.f);
  EXPECT_EQ(input::SEATAB.WEXTR(3, input::WEXTR_TROUGH), 4.f);
  EXPECT_TRUE(lines().empty()); // no report below print level 7
  EXPECT_EQ(shell::LISPAG.LINES, 0);

  int NIT = 0;
  float WK = 0.f;
  waves::WK118(2.f * PI / 10.f, WK, G, 100.f, 1e-5f, NIT);
  EXPECT_EQ(NIT, 2); // the documented count for this wave
}

TEST_F(Airy83, DeepWaterRowHasNoSinh)
{
  // T = 5 s: k0 = 0.1609721, so k d = 10.5 at d = 65.23 and 9.9 at d = 61.5 (tanh = 1 there).
  waves_test::set_wave(1, 1.f, 2.f, 5.f);
  int IERR = 0;
  input::SEATAB.DEPTH = 65.23f;
  waves::AIRY83(1, IERR);
  EXPECT_EQ(waves::WAVTAB.WACO(1, waves::WACO_AIRY_SINH), 0.f);
  input::SEATAB.DEPTH = 61.5f;
  waves::AIRY83(1, IERR);
  // sinh(9.8998) = 9963: single-precision k carries 1e-6 relative, times k d.
  EXPECT_NEAR(waves::WAVTAB.WACO(1, waves::WACO_AIRY_SINH), 9963.f, 1.f);
}

TEST_F(Airy83, NoConvergenceLeavesTheTablesAndListsWhy)
{
  waves_test::set_wave(1, 1.f, 2.f, 10.f);
  waves::WAVTAB.WACO(1, waves::WACO_LENGTH) = -7.f;
  input::SEATAB.WEXTR(1, input::WEXTR_CREST) = -7.f;
  input::EXECTL.GRAV = 0.f; // WK118's special return: 1000 iterations
  int IERR = 0;
  waves::AIRY83(1, IERR);
  EXPECT_EQ(IERR, -1);
  EXPECT_EQ(waves::WAVTAB.WACO(1, waves::WACO_LENGTH), -7.f);
  EXPECT_EQ(input::SEATAB.WEXTR(1, input::WEXTR_CREST), -7.f);
  const std::vector<std::string> expected = {
    "",
    "    ITERATION REPORT:",
    "       NUMBER OF ITERATIONS   =      1000",
    "       ACCURACY               =0.1000E-04",
    "       CALCULATED WAVE NUMBER =0.1000E-05",
    "",
    "",
    " *** ERROR RETURN FROM AIRY83",
    "     ERROR FLAG =    -1",
    "",
    "     CONVERGENCE NOT ACHIEVED WHEN CALCULATING THE WAVE NUMBER",
  };
  EXPECT_EQ(trimmed_lines(), expected);
  EXPECT_EQ(shell::LISPAG.LINES, 8); // report 2, error 3, reason 3
}

TEST_F(Airy83, TracesByPrintLevel)
{
  waves_test::set_wave(2, 1.f, 2.f, 10.f);
  shell::SAFE.IPRSW() = 6;
  int IERR = 0;
  waves::AIRY83(2, IERR);
  const std::vector<std::string> expected = {
    "ENTERING SUBROUTINE AIRY83",
    "    WITH INPUT PARAMETER:",
    "    IWAVE=         2",
    "LEAVING SUBROUTINE AIRY83",
    "    WITH OUTPUT PARAMETER:",
    "    IERR=    0",
  };
  EXPECT_EQ(trimmed_lines(), expected);
  EXPECT_EQ(shell::LISPAG.LINES, 0); // traces are not counted
}

// ------------------------------------------------------------------------------------------
// WNUMCU

struct CurrentCase {
  const char* name;
  float T, DEPTH, U;
};
void PrintTo(const CurrentCase& c, std::ostream* os)
{
  *os << c.name;
}
constexpr CurrentCase CURRENT_CASES[] = {
  {"following_deep", 10.f, 100.f, 1.f},
  {"following_shallow", 8.f, 10.f, 0.5f},
  {"opposing", 10.f, 100.f, -1.f},
  {"opposing_strong", 10.f, 30.f, -2.f},
  {"opposing_near_blocking", 10.f, 100.f, -3.5f}, // blocking at 3.90 m/s
};

class WnumcuSolves : public ::testing::TestWithParam<CurrentCase> {};

TEST_P(WnumcuSolves, TheDopplerShiftedRelation)
{
  const CurrentCase c = GetParam();
  const float OMEGA = 2.f * PI / c.T;
  float OMEGAR = 0.f;
  float WK = 0.f;
  waves::WNUMCU(OMEGA, G, c.DEPTH, c.U, OMEGAR, WK);
  ASSERT_GT(WK, 0.f);
  // Identities: the intrinsic frequency is that of the still-water relation at WK, and the
  // absolute frequency is the intrinsic one plus the Doppler shift k U (residual below 1e-6).
  // Float rounding of the square root.
  EXPECT_NEAR(OMEGAR, std::sqrt(G * WK * std::tanh(WK * c.DEPTH)), 1e-6f);
  EXPECT_NEAR(OMEGAR + WK * c.U, OMEGA, 2e-6f); // float rounding of the Doppler sum
  float K0 = 0.f;
  int NIT = 0;
  waves::WK118(OMEGA, K0, G, c.DEPTH, 1e-6f, NIT);
  if (c.U > 0.f) { // a following current stretches the wave
    EXPECT_LT(WK, K0);
    EXPECT_LT(OMEGAR, OMEGA);
  } else {
    EXPECT_GT(WK, K0);
    EXPECT_GT(OMEGAR, OMEGA);
  }
}

INSTANTIATE_TEST_SUITE_P(Currents,
                         WnumcuSolves,
                         ::testing::ValuesIn(CURRENT_CASES),
                         test_support::CaseName());

TEST(Wnumcu, FailureValues)
{
  float OMEGAR = 0.f;
  float WK = 0.f;
  // No current: both starting residuals are 0, the secant cannot proceed.
  waves::WNUMCU(0.6283185f, G, 100.f, 0.f, OMEGAR, WK);
  EXPECT_EQ(OMEGAR, -1.f);
  EXPECT_EQ(WK, -1.f);
  // T = 10 s (0.628 rad/s) in deep water against a current of |U| above g / (4 w) = 3.90 m/s:
  // sqrt(g k) + U k peaks below w, so no positive wave number satisfies the relation. At
  // 4 m/s the secant runs out of steps; at 6 m/s it converges to the root at k = -0.024.
  for (const float U : {-4.f, -6.f}) {
    OMEGAR = 0.f;
    WK = 0.f;
    waves::WNUMCU(0.6283185f, G, 100.f, U, OMEGAR, WK);
    EXPECT_EQ(OMEGAR, -1.f) << "U = " << U;
    EXPECT_EQ(WK, -1.f) << "U = " << U;
  }
}

// A NewWave model in a tank at 1:100 (depth 1 m, peak period Tp, frequencies 0.35 .. 3.5 / Tp
// Hz on 100 components) and the same sea at full scale (depth 100 m, periods times 10, speeds
// times 10). Every current inside the blocking bound of the shortest component (Tp 0.8 s:
// opposing at most 8.9218E-02 m/s; Tp 1.2 s: 0.1338 m/s), and following currents up to the
// input's limit, has a root at both scales: the tank's is the full scale's times 100, the
// intrinsic frequency times 10. At tank frequencies (20 .. 40 rad/s) the single-precision
// residual is rounded by more than the secant's 1e-6 rad/s: 65 of the 89 opposing currents at
// Tp 0.8 s ended in a stall that was reported as blocking.
TEST(Wnumcu, TankModelSolvesEveryCurrentAsAtFullScale)
{
  struct Model {
    float TP;
    int OPPOSING_MM_S; // the strongest opposing current inside the bound [mm/s]
  };
  std::vector<float> currents; // at the tank's scale [m/s]
  for (const float U : {0.001f, 0.01f, 0.1f, 1.f, 9.9f, 99.99f})
    currents.push_back(U);
  for (const Model m : {Model{0.8f, 89}, Model{1.2f, 99}}) {
    std::vector<float> all = currents;
    for (int i = 1; i <= m.OPPOSING_MM_S; ++i)
      all.push_back(-0.001f * static_cast<float>(i));
    const float FMIN = 0.35f / m.TP;
    const float DF = (3.5f / m.TP - FMIN) / 99.f;
    int solved = 0;
    for (const float U : all) {
      for (int i = 0; i < 100; ++i) {
        const float W = 2.f * PI * (FMIN + static_cast<float>(i) * DF);
        float WR = 0.f;
        float WK = 0.f;
        waves::WNUMCU(W, G, 1.f, U, WR, WK);
        float WRF = 0.f;
        float WKF = 0.f;
        waves::WNUMCU(W / std::sqrt(100.f), G, 100.f, 10.f * U, WRF, WKF);
        ASSERT_GT(WK, 0.f) << "Tp " << m.TP << " U " << U << " w " << W;
        ASSERT_GT(WKF, 0.f) << "Tp " << m.TP << " U " << U << " w " << W;
        // The relation itself, in double: residual within the rounding of its terms.
        const double k = WK;
        const double F = std::sqrt(9.81 * k * std::tanh(k)) + double{U} * k - double{W};
        EXPECT_LE(std::fabs(F), 2e-6 * (double{W} + std::fabs(double{U}) * k))
          << "Tp " << m.TP << " U " << U << " w " << W;
        // The two scales agree far beyond the 4 digits of a listing (the full scale's secant
        // stops at a residual of 1e-6 rad/s, 1e-5 of k next to blocking).
        EXPECT_NEAR(WK / 100.f, WKF, 2e-5f * WKF) << "Tp " << m.TP << " U " << U << " w " << W;
        EXPECT_NEAR(WR / 10.f, WRF, 2e-5f * WRF) << "Tp " << m.TP << " U " << U << " w " << W;
        ++solved;
      }
    }
    EXPECT_EQ(solved, 100 * static_cast<int>(all.size()));
  }
}

// A following current cannot block a wave: the relation has one root for every speed, up to
// the input's limit of 9999 (length unit) / s.
TEST(Wnumcu, FollowingCurrentAlwaysHasItsRoot)
{
  for (const float DEPTH : {1.f, 100.f, 100000.f}) {
    const float g = DEPTH > 1000.f ? 9810.f : G; // the last one in millimetres
    for (const float U : {1e-3f, 1.f, 30.f, 9999.f}) {
      for (const float W : {0.1f, 1.f, 10.f, 40.f}) {
        float WR = 0.f;
        float WK = 0.f;
        waves::WNUMCU(W, g, DEPTH, U, WR, WK);
        ASSERT_GT(WK, 0.f) << "d " << DEPTH << " U " << U << " w " << W;
        EXPECT_LT(WR, W);
        const double k = WK;
        const double F =
          std::sqrt(double{g} * k * std::tanh(k * double{DEPTH})) + double{U} * k - double{W};
        // The secant's own test (1e-6 rad/s) or the rounding of the terms, whichever is more.
        EXPECT_LE(std::fabs(F), 1e-6 + 2e-6 * (double{W} + double{U} * k))
          << "d " << DEPTH << " U " << U << " w " << W;
      }
    }
  }
}

// ------------------------------------------------------------------------------------------
// LINWL

class Linwl : public ::testing::Test {
protected:
  void SetUp() override
  {
    waves_test::reset_all();
    waves::WTHCOM.g = G; // as the stream-function set-up leaves them
    waves::WTHCOM.pi = PI;
  }
};

TEST_F(Linwl, MatchesTheDispersionRelation)
{
  double L = 0.0;
  waves::LINWL(10.f, 100.f, L);
  // Exact 156.031758 m (bisection on k). The returned length is that before the last
  // correction, whose relative size is at most 1e-5.
  EXPECT_NEAR(L, 156.031758, 156.0 * 1e-5);
  waves::LINWL(8.f, 10.f, L);
  EXPECT_NEAR(L, 70.898352, 71.0 * 1e-5);
}

TEST_F(Linwl, DeepWaterGivesTheDeepWaterLength)
{
  const double L0 = double(G) * 36.0 / (2.0 * double(PI)); // T = 6 s
  double L = 0.0;
  waves::LINWL(6.f, 1000.f, L);
  EXPECT_NEAR(L, L0, L0 * 1e-5);
}

TEST_F(Linwl, NonPositivePeriodOrDepthReturnsTheDeepWaterLengthAtOnce)
{
  const double L0 = double(G) * 100.0 / (2.0 * double(PI)); // |T| = 10 s
  double L = -1.0;
  waves::LINWL(10.f, 0.f, L);
  EXPECT_DOUBLE_EQ(L, L0);
  waves::LINWL(10.f, -5.f, L);
  EXPECT_DOUBLE_EQ(L, L0);
  waves::LINWL(-10.f, 100.f, L);
  EXPECT_DOUBLE_EQ(L, L0);
  waves::LINWL(0.f, 100.f, L);
  EXPECT_EQ(L, 0.0);
  waves::LINWL(std::nanf(""), 100.f, L); // no iteration on a NaN: it would never stop
  EXPECT_TRUE(std::isnan(L));
}

} // namespace

} // namespace waves_airy_test
