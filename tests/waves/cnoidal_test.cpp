// cnoidal_test.cpp: cnoidal waves: the complete elliptic integrals against their defining
// integrals (trapezoidal rule over the period of a smooth periodic integrand, exact to
// rounding with 400 points), the Jacobi functions against their identities and limits, the
// set-up against the published example (d 10 m, H 2 m, T 15 s, g 9.81) and the wave that has
// no cnoidal solution, and the point evaluation against the surface extremes and the
// derivative identities of its own velocity field.
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/seatab.h"
#include "numerics/machconst.h"
#include "support/case_names.h"
#include "waves/cnoidal.h"
#include "waves/kinematics.h"
#include "waves/sead83.h"
#include "waves/waves_support.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"
#include "waves/wthcom.h"

namespace waves_cnoidal_test {

namespace {

using Lines = std::vector<std::string>;
constexpr double PI = std::numbers::pi;

//! K(k) and E(k) by the trapezoidal rule on [0, 2 pi] of 1 / sqrt(1 - k^2 sin^2) and
//! sqrt(1 - k^2 sin^2), divided by 4.
void reference_integrals(double KP, double& K, double& E)
{
  const double M = 1.0 - KP * KP;
  constexpr int NPT = 400;
  K = 0.0;
  E = 0.0;
  for (int i = 0; i < NPT; ++i) {
    const double s = std::sin(2.0 * PI * i / NPT);
    const double r = std::sqrt(1.0 - M * s * s);
    K += 1.0 / r;
    E += r;
  }
  K *= 2.0 * PI / NPT / 4.0;
  E *= 2.0 * PI / NPT / 4.0;
}

struct KpCase {
  double KP;
};
void PrintTo(const KpCase& c, std::ostream* os)
{
  *os << "k' = " << c.KP;
}

class EllipticIntegrals : public ::testing::TestWithParam<KpCase> {};

TEST_P(EllipticIntegrals, MatchTheirDefiningIntegrals)
{
  const double KP = GetParam().KP;
  double K = 0.0;
  double E = 0.0;
  reference_integrals(KP, K, E);
  double RK = 0.0;
  double RE = 0.0;
  int IER = 5;
  waves::ELLK(RK, KP, IER);
  EXPECT_EQ(IER, 0);
  IER = 5;
  waves::ELLE(RE, KP, IER);
  EXPECT_EQ(IER, 0);
  // The means stop at 1e-9 relative (quadratic convergence leaves far less).
  EXPECT_NEAR(RK, K, 1e-9 * K);
  EXPECT_NEAR(RE, E, 1e-9 * E);
}

// From a near-circle (k' 0.999) to the long waves of shallow water (k' 0.05; the reference
// needs k' not too small for 400 points).
INSTANTIATE_TEST_SUITE_P(Moduli,
                         EllipticIntegrals,
                         ::testing::Values(KpCase{0.999},
                                           KpCase{0.7071067811865476},
                                           KpCase{0.5},
                                           KpCase{0.21706},
                                           KpCase{0.05}),
                         test_support::CaseName());

TEST(EllipticIntegrals, Ends)
{
  double R = -1.0;
  int IER = 5;
  waves::ELLK(R, 0.0, IER); // no value at k' = 0: the largest single-precision value
  EXPECT_EQ(R, static_cast<double>(numerics::RMCONS(2)));
  EXPECT_EQ(IER, 0);
  R = -1.0;
  waves::ELLK(R, 1.0, IER);
  EXPECT_EQ(IER, 1);
  EXPECT_EQ(R, -1.0);
  waves::ELLK(R, 0.9999999995, IER); // circle: pi / 2
  EXPECT_NEAR(R, PI / 2.0, 1e-9);    // the means' stopping rule of 1e-9
  waves::ELLE(R, 0.0, IER);
  EXPECT_EQ(R, 1.0);
  waves::ELLE(R, 1.0, IER);
  EXPECT_NEAR(R, PI / 2.0, 1e-12); // double rounding of the closed form
}

TEST(Jacell, LimitsIdentitiesAndDerivative)
{
  double SN = 0.0;
  double CN = 0.0;
  double DN = 0.0;
  // k = 0: circular functions.
  waves::JACELL(SN, CN, DN, 0.7, 1.0);
  EXPECT_NEAR(SN, std::sin(0.7), 1e-14); // double rounding of the series
  EXPECT_NEAR(CN, std::cos(0.7), 1e-14); // double rounding of the series
  EXPECT_EQ(DN, 1.0);
  // k = 1: hyperbolic.
  waves::JACELL(SN, CN, DN, 0.7, 0.0);
  EXPECT_NEAR(SN, std::tanh(0.7), 1e-15);       // one unit of the last double digit
  EXPECT_NEAR(CN, 1.0 / std::cosh(0.7), 1e-15); // one unit of the last double digit
  EXPECT_NEAR(DN, 1.0 / std::cosh(0.7), 1e-15); // one unit of the last double digit

  for (const double SCK : {0.9, 0.5, 0.0471150436, 1e-4, -0.3}) {
    const double M = 1.0 - SCK; // k^2
    for (const double X : {-1.3, 0.2, 1.1, 2.9, 7.5}) {
      waves::JACELL(SN, CN, DN, X, SCK);
      // Double rounding after the Landen steps.
      EXPECT_NEAR(SN * SN + CN * CN, 1.0, 1e-12) << SCK << " " << X;
      EXPECT_NEAR(DN * DN + M * SN * SN, 1.0, 1e-12) << SCK << " " << X;
      // d sn / dx = cn dn (central difference, step 1e-5: error 1e-10).
      double S1 = 0.0, S0 = 0.0, C = 0.0, D = 0.0;
      waves::JACELL(S1, C, D, X + 1e-5, SCK);
      waves::JACELL(S0, C, D, X - 1e-5, SCK);
      EXPECT_NEAR((S1 - S0) / 2e-5, CN * DN, 1e-8) << SCK << " " << X;
    }
  }
  // sn(K) = 1, cn(K) = 0, dn(K) = k'.
  double K = 0.0;
  int IER = 0;
  waves::ELLK(K, 0.3, IER);
  waves::JACELL(SN, CN, DN, K, 0.09);
  EXPECT_NEAR(SN, 1.0, 1e-12); // double rounding after the Landen steps
  EXPECT_NEAR(CN, 0.0, 1e-8);  // cn near its zero: 1e-8 from the 1e-9 stop of K
  EXPECT_NEAR(DN, 0.3, 1e-9);  // the 1e-9 stop of K
}

class Cnoidal : public waves_test::WaveTest {
protected:
  int solve(float DEPTH, float H, float T)
  {
    input::SEATAB.DEPTH = DEPTH;
    waves_test::set_wave(1, 7.f, H, T);
    int IERR = 9;
    waves::CNOD83(1, IERR);
    return IERR;
  }
  static void at_time(float t)
  {
    auto& S = waves::WAVSTA;
    S.IW = 1;
    S.IWTHE = waves::CNOIDAL;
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
    waves::cnoidal_kinematics(XP, k.v, k.a, k.zw);
    return k;
  }
};

TEST_F(Cnoidal, PublishedExample)
{
  ASSERT_EQ(solve(10.f, 2.f, 15.f), 0);
  const auto& WACO = waves::WAVTAB.WACO;
  const auto& S = input::SEATAB;
  // Newton to 1e-4 relative on k'; the length follows K (logarithmic in k').
  EXPECT_NEAR(std::sqrt(WACO(1, waves::WACO_CNOIDAL_KP2)), 0.21706f, 2e-5f);
  EXPECT_NEAR(WACO(1, waves::WACO_LENGTH), 148.05f, 0.02f);
  EXPECT_NEAR(WACO(1, waves::WACO_CNOIDAL_K_INTEGRAL), 2.937f, 1e-3f);
  EXPECT_NEAR(WACO(1, waves::WACO_CNOIDAL_YT), 0.657f, 1e-3f);
  EXPECT_NEAR(WACO(1, waves::WACO_CNOIDAL_TROUGH_HEIGHT),
              10.f - WACO(1, waves::WACO_CNOIDAL_YT),
              1e-6f); // float rounding of a 10 m difference
  EXPECT_NEAR(S.WEXTR(1, input::WEXTR_CREST), 1.343f, 1e-3f);
  EXPECT_NEAR(S.WEXTR(1, input::WEXTR_CREST) + S.WEXTR(1, input::WEXTR_TROUGH),
              2.f,
              1e-5f); // float rounding of a 2 m sum
}

TEST_F(Cnoidal, NoWaveEndsWithItsStatusNotANaNIteration)
{
  // d 30, H 3, T 8: the Newton step takes k' below zero after three iterations.
  waves::WAVTAB.WACO(1, waves::WACO_LENGTH) = -1.f;
  input::SEATAB.WEXTR(1, input::WEXTR_CREST) = -1.f;
  EXPECT_EQ(solve(30.f, 3.f, 8.f), -2);
  EXPECT_EQ(waves::WAVTAB.WACO(1, waves::WACO_LENGTH), -1.f);
  EXPECT_EQ(input::SEATAB.WEXTR(1, input::WEXTR_CREST), -1.f);
  EXPECT_EQ(trimmed_lines(),
            (Lines{"",
                   " *** ERROR RETURN FROM CNOD83",
                   "     ERROR FLAG =    -2",
                   "     NO CNOIDAL WAVE EXISTS WITH THESE PROPERTIES"}));
}

TEST_F(Cnoidal, ResidualThatStaysPositiveStopsAtTheFloor)
{
  // A period of hours in 2 m of water: the trial is divided by 10 down to the floor.
  EXPECT_EQ(solve(2.f, 0.5f, 20000.f), -2);
}

TEST_F(Cnoidal, SurfaceAtCrestAndTrough)
{
  ASSERT_EQ(solve(10.f, 2.f, 15.f), 0);
  const float L = waves::WAVTAB.WACO(1, waves::WACO_LENGTH);
  at_time(4.f);
  const float XC = 4.f * L / 15.f; // the crest has moved c t
  float ZW = 0.f;
  int IERR = 0;
  waves::WSUR84(std::array<float, 3>{XC, 0.f, 0.f}, ZW, IERR);
  // Float sum of the series at a 10 m level.
  EXPECT_NEAR(ZW, 10.f + input::SEATAB.WEXTR(1, input::WEXTR_CREST), 2e-5f);
  waves::WSUR84(std::array<float, 3>{XC + 0.5f * L, 0.f, 0.f}, ZW, IERR);
  EXPECT_NEAR(ZW, 10.f - input::SEATAB.WEXTR(1, input::WEXTR_TROUGH), 2e-5f);
  EXPECT_EQ(IERR, 0);
}

// The velocity field's own derivatives (central differences, steps 0.2 m and 0.02 s) must
// give its continuity and its material accelerations: this checks the third and fourth
// x-derivatives of the surface that the accelerations are built from.
TEST_F(Cnoidal, AccelerationsAreTheMaterialDerivativesOfTheVelocities)
{
  ASSERT_EQ(solve(10.f, 2.f, 15.f), 0);
  const float h = 0.2f;
  const float dt = 0.02f;
  for (const float x : {0.f, 6.f, 14.f, 30.f, 74.f}) {
    for (const float z : {2.f, 6.f, 9.f}) { // below the trough: no clipping
      at_time(0.f);
      const Kin k = kin(x, z);
      const Kin x1 = kin(x + h, z), x0 = kin(x - h, z);
      const Kin z1 = kin(x, z + h), z0 = kin(x, z - h);
      at_time(dt);
      const Kin t1 = kin(x, z);
      at_time(-dt);
      const Kin t0 = kin(x, z);
      const float ux = (x1.v[0] - x0.v[0]) / (2.f * h);
      const float uz = (z1.v[0] - z0.v[0]) / (2.f * h);
      const float wx = (x1.v[2] - x0.v[2]) / (2.f * h);
      const float wz = (z1.v[2] - z0.v[2]) / (2.f * h);
      const float ut = (t1.v[0] - t0.v[0]) / (2.f * dt);
      const float wt = (t1.v[2] - t0.v[2]) / (2.f * dt);
      const float ax = k.v[0] * ux + k.v[2] * uz + ut;
      const float az = k.v[0] * wx + k.v[2] * wz + wt;
      const std::string where = "x " + std::to_string(x) + " z " + std::to_string(z);
      EXPECT_NEAR(ux + wz, 0.f, 2e-4f) << where; // central differences of 0.2 m in floats
      // Accelerations up to about 0.5 m/s2: differences agree to 1e-3.
      EXPECT_NEAR(k.a[0], ax, 1e-3f) << where;
      EXPECT_NEAR(k.a[2], az, 1e-3f) << where;
    }
  }
}

TEST_F(Cnoidal, AboveTheCrestTheSurfaceValuesApply)
{
  ASSERT_EQ(solve(10.f, 2.f, 15.f), 0);
  at_time(0.f);
  const Kin above = kin(0.f, 14.f);
  // Float sum of the series at a 10 m level.
  EXPECT_NEAR(above.zw, 10.f + input::SEATAB.WEXTR(1, input::WEXTR_CREST), 2e-5f);
  const Kin top = kin(0.f, above.zw);
  EXPECT_EQ(top.v, above.v);
  EXPECT_EQ(top.a, above.a);
  EXPECT_GT(top.v[0], 0.f); // forward under the crest
}

} // namespace

} // namespace waves_cnoidal_test
