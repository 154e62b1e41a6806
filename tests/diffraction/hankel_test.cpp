// hankel_test.cpp: the Bessel and Hankel arrays of the tank against reference values and the
// Wronskian J_n Y'_n - J'_n Y_n = 2/(pi x) (A&S 9.1.16), which holds at every order and
// argument whatever the recurrences do; the values at a zero argument and beyond the range of
// double precision.
#include "diffraction/hankel.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "diffraction/reset.h"

namespace diffraction_hankel_test {

namespace {

using diffraction::BesselValues;
using diffraction::PartialWaves;
constexpr double HUGE_VALUE = std::numeric_limits<double>::max();

class Hankel : public ::testing::Test {
protected:
  void SetUp() override { diffraction::reset(); }
};

struct HankelCase {
  int n;
  double x, j, y, dj, dy; // J_n, Y_n, J'_n, Y'_n
};
void PrintTo(const HankelCase& c, std::ostream* os)
{
  *os << "n = " << c.n << ", x = " << c.x;
}

// mpmath 1.3 (besselj, bessely and their derivatives) at 30 digits.
// clang-format off
constexpr HankelCase VALUES[] = {
  {0, 0.65, 0.897131641447266, -0.247628534100907, -0.308135450884915, 1.17677062723562},
  {1, 0.65, 0.308135450884915, -1.17677062723562, 0.42307710162432, 1.56278781549235},
  {2, 0.65, 0.0509774381986265, -3.37320416508561, 0.151281794889141, 9.20231911148932},
  {10, 5.0, 0.00146780264731047, -25.1291100956101, 0.00258467784485474, 42.4943370028436},
  {50, 0.05, 2.59370296735205e-145, -2.45448341162603e+142, 2.59370169592872e-142, 2.45448215933824e+145},
  {3, 40.0, -0.126144815505821, -0.00682910341338421, 0.00839588648057852, -0.125713909593335},
};
// clang-format on

class HankelValues : public ::testing::TestWithParam<HankelCase> {
protected:
  void SetUp() override { diffraction::reset(); }
};

TEST_P(HankelValues, AgainstReference)
{
  const HankelCase c = GetParam();
  PartialWaves H{}, HP{};
  diffraction::HANKEL(c.n, H, HP, c.x);
  // The base approximations hold about 1e-8, the recurrences carry that: 2e-7 relative.
  auto near = [](double got, double want) {
    return std::fabs(got - want) <= 2e-7 * std::fabs(want);
  };
  EXPECT_PRED2(near, H[c.n].real(), c.j);
  EXPECT_PRED2(near, -H[c.n].imag(), c.y);
  EXPECT_PRED2(near, HP[c.n].real(), c.dj);
  EXPECT_PRED2(near, -HP[c.n].imag(), c.dy);
  // The derivative routines agree with HANKEL's recurrence form.
  EXPECT_PRED2(near, diffraction::DBESJ(c.n, c.x), c.dj);
  EXPECT_PRED2(near, diffraction::DBESY(c.n, c.x), c.dy);
}

INSTANTIATE_TEST_SUITE_P(Orders,
                         HankelValues,
                         ::testing::ValuesIn(VALUES),
                         [](const ::testing::TestParamInfo<HankelCase>& info) {
                           std::string x = std::to_string(info.param.x);
                           for (char& ch : x)
                             if (ch == '.')
                               ch = 'p';
                           return "N" + std::to_string(info.param.n) + "X" + x;
                         });

TEST_F(Hankel, WronskianAtEveryOrder)
{
  for (const double x : {0.05, 0.2, 0.65, 2.0, 9.5, 30.0, 60.0}) {
    PartialWaves H{}, HP{};
    diffraction::HANKEL(50, H, HP, x);
    for (int n = 0; n <= 50; ++n) {
      const double J = H[n].real(), Y = -H[n].imag(), DJ = HP[n].real(), DY = -HP[n].imag();
      const double W = J * DY - DJ * Y;
      // Relative to the size of the products: at high order both are huge and cancel to 2/(pi x).
      const double scale = std::fabs(J * DY) + std::fabs(DJ * Y);
      EXPECT_NEAR(W, 2.0 / (std::numbers::pi * x), 5e-7 * scale) << "n = " << n << ", x = " << x;
    }
  }
}

TEST_F(Hankel, ArraysAtAZeroArgument)
{
  BesselValues J{}, Y{};
  J.fill(7.0);
  Y.fill(7.0);
  diffraction::BESJAR(4, J, 0.0);
  diffraction::BESYAR(4, Y, 0.0);
  EXPECT_EQ(J[0], 1.0);
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(J[n], 0.0) << n;
  EXPECT_EQ(J[5], 7.0); // beyond N untouched
  EXPECT_EQ(Y[0], -50.0);
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(Y[n], -1.0e15) << n;
  EXPECT_EQ(diffraction::DBESJ(0, 0.0), 0.0);
  EXPECT_EQ(diffraction::DBESJ(1, 0.0), 0.5);
  EXPECT_EQ(diffraction::DBESJ(2, 0.0), 0.0);
  EXPECT_EQ(diffraction::DBESY(3, 0.0), 1.0e15);
  // HANKEL at zero: the derivatives' own values, not a division by zero.
  PartialWaves H{}, HP{};
  diffraction::HANKEL(50, H, HP, 0.0);
  EXPECT_EQ(HP[0], std::complex<double>(0.0, -1.0e15));
  EXPECT_EQ(HP[1], std::complex<double>(0.5, -1.0e15));
  EXPECT_EQ(HP[50], std::complex<double>(0.0, -1.0e15));
  EXPECT_EQ(H[50], std::complex<double>(0.0, 1.0e15));
}

TEST_F(Hankel, OrderOneIsWrittenAlsoBelowIt)
{
  BesselValues J{}, Y{};
  J.fill(7.0);
  Y.fill(7.0);
  diffraction::BESJAR(0, J, 2.0);
  diffraction::BESYAR(-1, Y, 2.0);
  EXPECT_NEAR(J[1], 0.5767248078, 2e-8);  // A&S Table 9.1: J_1(2)
  EXPECT_NEAR(Y[1], -0.1070324315, 2e-8); // Y_1(2)
  EXPECT_NEAR(Y[0], 0.5103756726, 2e-8);  // Y_0(2)
  EXPECT_EQ(J[2], 7.0);
  EXPECT_EQ(Y[2], 7.0);
  PartialWaves H{}, HP{};
  H.fill({7.0, 7.0});
  diffraction::HANKEL(-2, H, HP, 2.0);          // a negative N gives order 0 only
  EXPECT_NEAR(H[0].real(), 0.2238907791, 2e-8); // A&S Table 9.1: J_0(2), as for the array's orders
  EXPECT_EQ(H[1], std::complex<double>(7.0, 7.0));
}

TEST_F(Hankel, BeyondDoublePrecisionHeldAtTheLargestDouble)
{
  // Y_50(1e-6) is about -1E+377. The orders past double precision are the largest negative
  // double and their derivatives the largest positive one: finite, never inf or NaN.
  PartialWaves H{}, HP{};
  diffraction::HANKEL(50, H, HP, 1e-6);
  for (int n = 0; n <= 50; ++n) {
    ASSERT_TRUE(std::isfinite(H[n].real()) && std::isfinite(H[n].imag())) << n;
    ASSERT_TRUE(std::isfinite(HP[n].real()) && std::isfinite(HP[n].imag())) << n;
  }
  EXPECT_EQ(H[50].imag(), HUGE_VALUE);
  EXPECT_EQ(HP[50].imag(), -HUGE_VALUE);
  EXPECT_EQ(diffraction::DBESY(50, 1e-6), HUGE_VALUE);
}

TEST_F(Hankel, OrdersAboveFiftyAreBounded)
{
  // The arrays hold orders 0 to 50; a larger N is taken as 50 (an out-of-range write would be
  // caught by the sanitizer build).
  PartialWaves H50{}, HP50{}, H{}, HP{};
  diffraction::HANKEL(50, H50, HP50, 3.0);
  diffraction::HANKEL(400, H, HP, 3.0);
  EXPECT_EQ(H, H50);
  EXPECT_EQ(HP, HP50);
}

} // namespace

} // namespace diffraction_hankel_test
