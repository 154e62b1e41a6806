// scattered_wave_test.cpp: the tank's scattered wave against MacCamy & Fuchs (1954) run-up, the
// no-flow condition on the wall (an identity of the diffraction problem, whatever the series'
// details), the symmetries of the problem, the coefficients' trailing orders and the extremes
// of order and wave number where single precision used to fail.
#include <cmath>
#include <complex>
#include <numbers>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "diffraction/diffraction_support.h"
#include "diffraction/hankel.h"
#include "diffraction/reset.h"
#include "diffraction/scat.h"
#include "diffraction/tank_field.h"
#include "support/case_names.h"

namespace diffraction_scattered_wave_test {

namespace {

using diffraction_test::incident;
using Complex = std::complex<double>;
constexpr double PI = std::numbers::pi;
constexpr int LISTING = 6;

struct Factors {
  Complex X, Y, Z;
};

Factors
scattered(float X, float Y, float CX, float CY, float A, float WK, float BETA, int MAXQ = 50)
{
  std::complex<float> SX, SY, SZ;
  diffraction::tank_scattered_factors(X, Y, CX, CY, A, WK, BETA, MAXQ, LISTING, 0, SX, SY, SZ);
  return {Complex(SX), Complex(SY), Complex(SZ)};
}

bool finite(const Factors& F)
{
  for (const Complex& c : {F.X, F.Y, F.Z})
    if (!std::isfinite(c.real()) || !std::isfinite(c.imag()))
      return false;
  return true;
}

// A point on the wall at global polar angle PSI about the centre, in single precision, moved
// outward by the least amount that keeps it from rounding into the tank.
struct Point {
  float X, Y;
};
Point wall_point(float CX, float CY, float A, double PSI)
{
  double r = static_cast<double>(A);
  for (;;) {
    const Point p{static_cast<float>(CX + r * std::cos(PSI)),
                  static_cast<float>(CY + r * std::sin(PSI))};
    const double dx = static_cast<double>(p.X) - static_cast<double>(CX);
    const double dy = static_cast<double>(p.Y) - static_cast<double>(CY);
    if (std::sqrt(dx * dx + dy * dy) >= static_cast<double>(A))
      return p;
    r *= 1.0 + 1e-7;
  }
}

class ScatteredWave : public ::testing::Test {
protected:
  void SetUp() override { diffraction::reset(); }
};

// Run-up at the up-wave point of the wall, |incident + scattered elevation| / amplitude.
struct RunUpCase {
  const char* name;
  double ka;
  double runup;
  float CX, CY, BETA;
};
void PrintTo(const RunUpCase& c, std::ostream* os)
{
  *os << c.name << ": ka = " << c.ka << ", heading " << c.BETA;
}

// 1.4316 and 1.7071: MacCamy & Fuchs (1954), the published reference figures. 0.99970 and 1.85853:
// the same partial-wave series summed to order 60 by mpmath 1.3 at 30 digits (it gives 1.43159
// and 1.70708 for the two published ones).
constexpr RunUpCase RUN_UP[] = {
  {"MacCamyFuchsKa0p5", 0.5, 1.4316, 0.0f, 0.0f, 0.0f},
  {"MacCamyFuchsKa1", 1.0, 1.7071, 0.0f, 0.0f, 0.0f},
  {"MacCamyFuchsKa1TankAwayOblique", 1.0, 1.7071, 300.0f, -120.0f, 2.0f},
  {"LongWaveKa0p05", 0.05, 0.99970, 0.0f, 0.0f, 0.0f},
  {"ShortWaveKa2", 2.0, 1.85853, -40.0f, 25.0f, -0.7f},
};

class RunUp : public ::testing::TestWithParam<RunUpCase> {
protected:
  void SetUp() override { diffraction::reset(); }
};

TEST_P(RunUp, AtTheUpWaveWall)
{
  const RunUpCase c = GetParam();
  constexpr float A = 10.0f;
  const float WK = static_cast<float>(c.ka / 10.0);
  const Point p = wall_point(c.CX, c.CY, A, static_cast<double>(c.BETA) + PI);
  const Factors F = scattered(p.X, p.Y, c.CX, c.CY, A, WK, c.BETA);
  const Complex eta = incident(p.X, p.Y, WK, c.BETA).ETA + F.Z / Complex(0.0, 1.0);
  // The figures are given to 4 or 5 decimals; the double series and single factors hold 1e-6.
  EXPECT_NEAR(std::abs(eta), c.runup, 6e-5);
}

INSTANTIATE_TEST_SUITE_P(Tanks, RunUp, ::testing::ValuesIn(RUN_UP), test_support::CaseName());

// No flow through the wall: incident plus scattered velocity normal to it vanishes at every
// time and depth (the boundary condition the coefficients are made from).
struct WallCase {
  const char* name;
  double ka;
  float CX, CY, BETA;
};
void PrintTo(const WallCase& c, std::ostream* os)
{
  *os << c.name << ": ka = " << c.ka << ", centre (" << c.CX << ", " << c.CY << "), heading "
      << c.BETA;
}

constexpr WallCase WALL[] = {
  {.name = "LongWave", .ka = 0.2, .CX = 0.0f, .CY = 0.0f, .BETA = 0.0f},
  {.name = "Intermediate", .ka = 1.0, .CX = 0.0f, .CY = 0.0f, .BETA = 0.5f},
  {.name = "ShortWaveTankAway", .ka = 3.0, .CX = 150.0f, .CY = 80.0f, .BETA = 2.5f},
  {.name = "NegativeHeading", .ka = 0.7, .CX = -60.0f, .CY = 10.0f, .BETA = -1.2f},
};

class NoFlowThroughWall : public ::testing::TestWithParam<WallCase> {
protected:
  void SetUp() override { diffraction::reset(); }
};

TEST_P(NoFlowThroughWall, AtEveryTimeAndDepth)
{
  const WallCase c = GetParam();
  constexpr float A = 10.0f;
  constexpr double DEPTH = 40.0;
  const double k = c.ka / 10.0;
  const float WK = static_cast<float>(k);
  const double w = std::sqrt(9.81 * k * std::tanh(k * DEPTH));
  const double amp = 1.5; // wave amplitude
  for (int i = 0; i < 36; ++i) {
    const Point p = wall_point(c.CX, c.CY, A, 2.0 * PI * i / 36.0);
    const double nx = static_cast<double>(p.X - c.CX);
    const double ny = static_cast<double>(p.Y - c.CY);
    const double len = std::hypot(nx, ny);
    const Factors F = scattered(p.X, p.Y, c.CX, c.CY, A, WK, c.BETA);
    const diffraction_test::Incident I = incident(p.X, p.Y, k, c.BETA);
    const Complex normal = ((I.VX + F.X) * nx + (I.VY + F.Y) * ny) / len;
    for (int iz = 0; iz <= 4; ++iz) {
      const double z = DEPTH * iz / 4.0; // floor to still water
      const double C = amp * std::cosh(k * z) / std::sinh(k * DEPTH);
      for (int it = 0; it < 12; ++it) {
        const double t = 2.0 * PI / w * it / 12.0;
        const double un = w * C * (normal * std::exp(Complex(0.0, w * t))).real();
        // Against the incident speed there: single-precision factors and angle, 1e-6 or so.
        EXPECT_NEAR(un, 0.0, 1e-5 * w * C)
          << "wall angle " << 10 * i << " deg, z = " << z << ", t = " << t;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tanks,
                         NoFlowThroughWall,
                         ::testing::ValuesIn(WALL),
                         test_support::CaseName());

TEST_F(ScatteredWave, InsideTheTankNothingOnTheWallTheSeries)
{
  const Factors inside = scattered(9.99f, 0.0f, 0.0f, 0.0f, 10.0f, 0.1f, 0.0f);
  EXPECT_EQ(inside.X, Complex(0.0, 0.0));
  EXPECT_EQ(inside.Y, Complex(0.0, 0.0));
  EXPECT_EQ(inside.Z, Complex(0.0, 0.0));
  const Factors centre = scattered(0.0f, 0.0f, 0.0f, 0.0f, 10.0f, 0.1f, 0.0f);
  EXPECT_EQ(centre.Z, Complex(0.0, 0.0));
  // R = A exactly (the rear point): evaluated, and the radial velocity cancels the incident.
  const Factors wall = scattered(10.0f, 0.0f, 0.0f, 0.0f, 10.0f, 0.1f, 0.0f);
  EXPECT_GT(std::abs(wall.Z), 0.1);
  // Single-precision factors against an incident speed of about 0.1.
  EXPECT_NEAR(std::abs(incident(10.0, 0.0, 0.1, 0.0).VX + wall.X), 0.0, 1e-5);
}

TEST_F(ScatteredWave, MirroredPointsAboutTheWaveDirection)
{
  // Heading along x, tank at the origin: (x, y) and (x, -y) have opposite YT, so SCTVR and
  // SCTVZ are equal and SCTVT opposite: SCTVX equal, SCTVY opposite.
  for (const auto& [x, y] : {std::pair{12.0f, 5.0f},
                             std::pair{-30.0f, 7.5f},
                             std::pair{0.0f, 11.0f},
                             std::pair{4.0f, 60.0f}}) {
    const Factors up = scattered(x, y, 0.0f, 0.0f, 10.0f, 0.08f, 0.0f);
    const Factors down = scattered(x, -y, 0.0f, 0.0f, 10.0f, 0.08f, 0.0f);
    const std::string where = std::to_string(x) + ", " + std::to_string(y);
    // The mirror points' float coordinates: double series, float inputs.
    EXPECT_NEAR(std::abs(up.X - down.X), 0.0, 1e-6) << where;
    EXPECT_NEAR(std::abs(up.Y + down.Y), 0.0, 1e-6) << where;
    EXPECT_NEAR(std::abs(up.Z - down.Z), 0.0, 1e-6) << where;
    EXPECT_GT(std::abs(up.Y), 1e-3) << where; // not trivially zero
  }
}

TEST_F(ScatteredWave, MovingTankAndPointTogetherOnlyShiftsThePhase)
{
  constexpr float WK = 0.06f;
  constexpr float BETA = 0.8f;
  constexpr float DX = 250.0f;
  constexpr float DY = -75.5f;
  const Factors here = scattered(14.0f, -6.0f, 0.0f, 0.0f, 10.0f, WK, BETA);
  const Factors there = scattered(14.0f + DX, -6.0f + DY, DX, DY, 10.0f, WK, BETA);
  const double shift = static_cast<double>(WK) * (static_cast<double>(DX) * std::cos(0.8) +
                                                  static_cast<double>(DY) * std::sin(0.8));
  const Complex turn = std::exp(Complex(0.0, -shift));
  // Float wave number and shift: a few 1e-7.
  EXPECT_NEAR(std::abs(there.X - here.X * turn), 0.0, 1e-6);
  EXPECT_NEAR(std::abs(there.Y - here.Y * turn), 0.0, 1e-6);
  EXPECT_NEAR(std::abs(there.Z - here.Z * turn), 0.0, 1e-6);
}

TEST_F(ScatteredWave, TrailingZeroCoefficientsLowerTheOrder)
{
  // J'_n = Re H'_n = 0 makes Q_n exactly zero.
  diffraction::PartialWaves HP{};
  HP.fill(Complex(0.0, -5.0));
  for (int n = 0; n <= 3; ++n)
    HP[n] = Complex(1.0, -2.0);
  diffraction::PartialWaves Q{};
  int N = 6;
  diffraction::QNCOF(N, Q, HP, LISTING, 0);
  EXPECT_EQ(N, 3);
  // Q_n = -eps_n (-i)^n J'_n / H'_n: order 1, -2 (-i) 1/(1 - 2i) = -2 (0.4, -0.2).
  // A few double roundings of one complex quotient.
  EXPECT_NEAR(std::abs(Q[1] - Complex(-0.8, 0.4)), 0.0, 1e-15);

  HP[2] = Complex(0.0, -2.0); // a zero inside the range leaves N alone
  N = 3;
  diffraction::QNCOF(N, Q, HP, LISTING, 0);
  EXPECT_EQ(N, 3);
  EXPECT_EQ(Q[2], Complex(0.0, 0.0));

  HP.fill(Complex(0.0, -1.0)); // none left: order 0
  N = 6;
  diffraction::QNCOF(N, Q, HP, LISTING, 0);
  EXPECT_EQ(N, 0);
}

TEST_F(ScatteredWave, SumsOfOneTermAndOfNone)
{
  diffraction::PartialWaves Q{}, H{}, HP{};
  Q.fill(Complex(0.3, -0.2));
  H.fill(Complex(1.5, 2.0));
  HP.fill(Complex(-0.5, 4.0));
  Complex R, T, Z;
  diffraction::SUMS(0, Q, H, HP, 1.1, R, T, Z, LISTING, 0);
  EXPECT_EQ(R, Q[0] * HP[0]);
  EXPECT_EQ(T, Complex(0.0, 0.0));
  EXPECT_EQ(Z, Q[0] * H[0]);
  diffraction::SUMS(-1, Q, H, HP, 1.1, R, T, Z, LISTING, 0);
  EXPECT_EQ(R, Complex(0.0, 0.0));
  EXPECT_EQ(T, Complex(0.0, 0.0));
  EXPECT_EQ(Z, Complex(0.0, 0.0));
}

TEST_F(ScatteredWave, HighOrdersAndLongWavesStayFinite)
{
  // Single precision overflowed Y_20 below kA = 0.16 and gave NaN; order 50 at kA = 0.05 needs
  // Y_50 of 1E+142. At kA = 1e-6 even double precision cannot hold Y_50: the orders beyond it
  // drop out with their zero coefficients. A long wave is hardly disturbed: run-up near 1.
  for (const float ka : {0.05f, 1e-3f, 1e-6f}) {
    const float WK = ka / 10.0f;
    for (const auto& [x, y] : {std::pair{-10.0f, 0.0f},
                               std::pair{0.0f, 10.0f},
                               std::pair{13.0f, -2.0f},
                               std::pair{500.0f, 300.0f}}) {
      const Factors F = scattered(x, y, 0.0f, 0.0f, 10.0f, WK, 0.0f, 50);
      EXPECT_TRUE(finite(F)) << "ka = " << ka << " at " << x << ", " << y;
    }
    const Factors front = scattered(-10.0f, 0.0f, 0.0f, 0.0f, 10.0f, WK, 0.0f, 50);
    const Complex eta = incident(-10.0, 0.0, WK, 0.0).ETA + front.Z / Complex(0.0, 1.0);
    // The run-up of a long wave is 1 to order (ka)^2.
    EXPECT_NEAR(std::abs(eta), 1.0, 1e-3) << "ka = " << ka;
  }
}

TEST_F(ScatteredWave, OrderBoundedWhateverTheInputSays)
{
  EXPECT_EQ(diffraction::tank_order(-3), 20);
  EXPECT_EQ(diffraction::tank_order(0), 20);
  EXPECT_EQ(diffraction::tank_order(1), 20);
  EXPECT_EQ(diffraction::tank_order(2), 2);
  EXPECT_EQ(diffraction::tank_order(50), 50);
  EXPECT_EQ(diffraction::tank_order(51), 50);
  EXPECT_EQ(diffraction::tank_order(100000), 50);
  const Factors at50 = scattered(3.0f, 14.0f, 0.0f, 0.0f, 10.0f, 0.2f, 0.3f, 50);
  const Factors at900 = scattered(3.0f, 14.0f, 0.0f, 0.0f, 10.0f, 0.2f, 0.3f, 900);
  EXPECT_EQ(at50.X, at900.X);
  EXPECT_EQ(at50.Z, at900.Z);
  const Factors at20 = scattered(3.0f, 14.0f, 0.0f, 0.0f, 10.0f, 0.2f, 0.3f, 20);
  const Factors at0 = scattered(3.0f, 14.0f, 0.0f, 0.0f, 10.0f, 0.2f, 0.3f, 0);
  EXPECT_EQ(at20.Y, at0.Y);
}

TEST_F(ScatteredWave, TankOfNoDiameterScattersNothing)
{
  for (const float A : {0.0f, -5.0f}) {
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, std::pair{3.0f, 4.0f}}) {
      const Factors F = scattered(x, y, 0.0f, 0.0f, A, 0.1f, 0.0f);
      EXPECT_EQ(F.X, Complex(0.0, 0.0)) << "A = " << A;
      EXPECT_EQ(F.Y, Complex(0.0, 0.0)) << "A = " << A;
      EXPECT_EQ(F.Z, Complex(0.0, 0.0)) << "A = " << A;
    }
  }
  // The routines themselves at a zero argument: finite values, no division by zero.
  diffraction::PartialWaves H{}, HP{}, Q{};
  diffraction::HANKEL(50, H, HP, 0.0);
  int N = 50;
  diffraction::QNCOF(N, Q, HP, LISTING, 0);
  std::complex<float> SX, SY, SZ;
  diffraction::SCAT(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.1f, 0.0f, Q, SX, SY, SZ, N, LISTING, 0);
  EXPECT_TRUE(finite({Complex(SX), Complex(SY), Complex(SZ)}));
}

} // namespace

} // namespace diffraction_scattered_wave_test
