// bessel_test.cpp: Bessel functions against Abramowitz & Stegun, Handbook of Mathematical
// Functions (1964), Table 9.1 (orders 0 and 1) and Table 9.2 (order 5; Y_5 from its Table 9.2
// too), to 10 digits; the edge values and symmetries.
#include "numerics/bessel.h"
#include "support/case_names.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace numerics_bessel_test {

namespace {

using numerics::BESJN;
using numerics::BESYN;

struct BesselCase {
  int n;
  float x;
  double j, y; // J_n(x), Y_n(x)
};

// clang-format off
constexpr BesselCase CASES[] = {
  {0, 1.f,  0.7651976866,  0.0882569642},
  {0, 2.f,  0.2238907791,  0.5103756726},
  {0, 5.f, -0.1775967713, -0.3085176252},
  {0, 10.f, -0.2459357645, 0.0556711673},  // asymptotic branch
  {0, 20.f, 0.1670246643,  0.0626405968},
  {1, 1.f,  0.4400505857, -0.7812128213},
  {1, 2.f,  0.5767248078, -0.1070324315},
  {1, 5.f, -0.3275791376,  0.1478631434},
  {1, 10.f, 0.0434727462,  0.2490154242},
  {1, 20.f, 0.0668331242, -0.1655116144},
  {5, 1.f,  2.497577302e-4, -260.4058666},  // J: downward recurrence (N > X)
  {5, 2.f,  7.039629756e-3, -9.935989128},
  {5, 5.f,  0.2611405461,  -0.4536948225},  // N = X: downward
  {5, 10.f, -0.2340615282,  0.1354030477},  // N < X: upward
  {5, 20.f, 0.1511697680,  -0.1000357679},
};
// clang-format on

TEST(Bessel, TableValues)
{
  for (const BesselCase& c : CASES) {
    const std::string where = "n = " + std::to_string(c.n) + ", x = " + std::to_string(c.x);
    const double j = BESJN(c.n, c.x);
    const double y = BESYN(c.n, c.x);
    if (c.n <= 1) { // absolute 1e-6: the approximations hold about 1e-8, float rounding 6e-8
      EXPECT_NEAR(j, c.j, 1e-6) << "J, " << where;
      EXPECT_NEAR(y, c.y, 1e-6) << "Y, " << where;
    } else { // relative 1e-6 for the recurrences
      EXPECT_NEAR(j, c.j, 1e-6 * std::fabs(c.j)) << "J, " << where;
      EXPECT_NEAR(y, c.y, 1e-6 * std::fabs(c.y)) << "Y, " << where;
    }
  }
}

TEST(Bessel, OtherOrdersAgainstTheTable)
{
  // A&S Table 9.1: J_2(10) = 0.2546303137; Table 9.2: J_10(5) = 0.0014678026 (downward).
  // Relative 1e-6, as for the recurrences.
  EXPECT_NEAR(BESJN(2, 10.f), 0.2546303137, 1e-6 * 0.2546303137);
  EXPECT_NEAR(BESJN(10, 5.f), 0.0014678026, 1e-6 * 0.0014678026);
}

TEST(Bessel, ValuesAtZeroAndNegativeOrders)
{
  EXPECT_EQ(BESJN(0, 0.f), 1.f);
  EXPECT_EQ(BESJN(1, 0.f), 0.f);
  EXPECT_EQ(BESJN(5, 0.f), 0.f);
  EXPECT_EQ(BESYN(0, 0.f), -50.f);
  EXPECT_EQ(BESYN(2, 0.f), -1.0e15f);
  EXPECT_EQ(static_cast<double>(BESYN(1, 0.f)), -999999986991104.0);
  EXPECT_EQ(BESYN(-1, 3.f), 0.f);
  EXPECT_EQ(BESYN(-1, 0.f), 0.f);
  EXPECT_EQ(BESJN(-2, 3.f), 0.f);
}

TEST(Bessel, TinyArgumentsGiveTheLeadingSeriesTerm)
{
  // J_n(x) ~ (x/2)^n / n! as x -> 0 (A&S 9.1.7). The downward recurrence overflowed to NaN
  // below about 1e-8; the values must stay finite and take the leading term.
  struct Case {
    int N;
    float X;
  };
  for (const Case c : {Case{3, 1e-12f}, Case{2, 1e-9f}, Case{5, -1e-10f}, Case{2, 2e-5f}}) {
    const float J = BESJN(c.N, c.X);
    double lead = 1.0;
    for (int k = 1; k <= c.N; ++k)
      lead *= 0.5 * static_cast<double>(c.X) / k;
    ASSERT_TRUE(std::isfinite(J)) << "N = " << c.N << ", X = " << c.X;
    // Leading term alone: relative error of order x^2 / (4(n+1)); 1e-5 covers float rounding.
    EXPECT_NEAR(J, lead, 1e-5 * std::fabs(lead) + 1e-37) << "N = " << c.N << ", X = " << c.X;
  }
}

TEST(Bessel, ParityInTheArgument)
{
  for (float x : {0.7f, 3.f, 9.5f}) {
    EXPECT_EQ(BESJN(0, -x), BESJN(0, x)) << x;
    EXPECT_EQ(BESJN(1, -x), -BESJN(1, x)) << x;
    EXPECT_EQ(BESJN(2, -x), BESJN(2, x)) << x;
    EXPECT_EQ(BESJN(3, -x), -BESJN(3, x)) << x;
  }
}

TEST(Bessel, ContinuousWhereTheApproximationChangesAtEight)
{
  const float below = std::nextafter(8.f, 0.f);
  // The approximations' 1e-8 and float rounding on both sides of 8.
  EXPECT_NEAR(BESJN(0, below), BESJN(0, 8.f), 1e-6);
  EXPECT_NEAR(BESJN(1, below), BESJN(1, 8.f), 1e-6);
  EXPECT_NEAR(BESYN(0, below), BESYN(0, 8.f), 1e-6);
  EXPECT_NEAR(BESYN(1, below), BESYN(1, 8.f), 1e-6);
  // A&S Table 9.1 at 8: J0 0.1716508071, J1 0.2346363469, Y0 0.2235214894, Y1 -0.1580604617.
  EXPECT_NEAR(BESJN(0, 8.f), 0.1716508071, 1e-6);  // absolute 1e-6, as for orders 0 and 1 above
  EXPECT_NEAR(BESJN(1, 8.f), 0.2346363469, 1e-6);  // absolute 1e-6, as for orders 0 and 1 above
  EXPECT_NEAR(BESYN(0, 8.f), 0.2235214894, 1e-6);  // absolute 1e-6, as for orders 0 and 1 above
  EXPECT_NEAR(BESYN(1, 8.f), -0.1580604617, 1e-6); // absolute 1e-6, as for orders 0 and 1 above
}

// Y_N(X) beyond single precision: for N well above X, Y_N(X) ~ -(N - 1)!/pi (2/X)^N (A&S 9.1.9)
// passes -3.4E+38 between the order before FIRST and FIRST (Y_17(0.08) = -3.9E+36,
// Y_18(0.08) = -1.6E+39). The upward recurrence gave -inf at FIRST and FIRST + 1, then NaN from
// FIRST + 2 on (-inf - (-inf)).
struct OverflowCase {
  const char* name;
  float X;
  int FIRST; // first order beyond single precision
};
void PrintTo(const OverflowCase& c, std::ostream* os)
{
  *os << "X = " << c.X << ", first order " << c.FIRST;
}

constexpr OverflowCase OVERFLOW_CASES[] = {
  {"X0p08", 0.08f, 18},
  {"X0p8", 0.8f, 28},
  {"X2p5", 2.5f, 38},
  {"X5p3", 5.3f, 48},
};

class BESYNOverflow : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(BESYNOverflow, LargestNegativeFloatFromTheFirstOrderBeyondSinglePrecision)
{
  const OverflowCase c = GetParam();
  const float below = BESYN(c.FIRST - 1, c.X);
  EXPECT_TRUE(std::isfinite(below)) << "N = " << c.FIRST - 1;
  EXPECT_GT(below, -std::numeric_limits<float>::max()) << "N = " << c.FIRST - 1;
  EXPECT_LT(below, -1e35f) << "N = " << c.FIRST - 1; // already huge: the next order overflows
  // The orders that gave -inf (FIRST, FIRST + 1), those that gave NaN (FIRST + 2 on), and far
  // beyond.
  for (int N : {c.FIRST, c.FIRST + 1, c.FIRST + 2, c.FIRST + 3, c.FIRST + 12, 200})
    EXPECT_EQ(BESYN(N, c.X), -std::numeric_limits<float>::max()) << "N = " << N;
}

INSTANTIATE_TEST_SUITE_P(Arguments,
                         BESYNOverflow,
                         ::testing::ValuesIn(OVERFLOW_CASES),
                         test_support::CaseName());

TEST(Bessel, RecurrenceRoutinesReportABadOrderAndCarryOn)
{
  ::testing::internal::CaptureStderr();
  const float j = numerics::BESSJ(1, 2.f);
  const float y = numerics::BESSY(0, 2.f);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("BAD ARGUMENT N IN BESSJ"), std::string::npos) << err;
  EXPECT_NE(err.find("BAD ARGUMENT N IN BESSY"), std::string::npos) << err;
  EXPECT_EQ(j, BESJN(1, 2.f));
  EXPECT_EQ(y, BESYN(0, 2.f));
}

// The double-precision twins: the same approximations and recurrences, evaluated in double.
TEST(BesselDouble, TableValues)
{
  for (const BesselCase& c : CASES) {
    const std::string where = "n = " + std::to_string(c.n) + ", x = " + std::to_string(c.x);
    const double x = static_cast<double>(c.x);
    if (c.n <= 1) { // absolute 2e-8: the rational and asymptotic approximations hold about 1e-8
      EXPECT_NEAR(numerics::bessel_jn(c.n, x), c.j, 2e-8) << "J, " << where;
      EXPECT_NEAR(numerics::bessel_yn(c.n, x), c.y, 2e-8) << "Y, " << where;
    } else { // relative 1e-7: that error carried through the recurrences
      EXPECT_NEAR(numerics::bessel_jn(c.n, x), c.j, 1e-7 * std::fabs(c.j)) << "J, " << where;
      EXPECT_NEAR(numerics::bessel_yn(c.n, x), c.y, 1e-7 * std::fabs(c.y)) << "Y, " << where;
    }
  }
}

TEST(BesselDouble, HighOrdersBeyondSinglePrecision)
{
  // Reference values by mpmath 1.3 (besselj, bessely) at 30 digits. Y_20(0.15) and Y_50(0.05)
  // lie beyond single precision, J_50(0.05) far below it; the twins hold them to 1e-7 relative.
  struct Case {
    int n;
    double x, j, y;
  };
  constexpr Case HIGH[] = {
    {20, 0.15, 1.30311973317987e-41, -1.22137227057527e+39},
    {50, 0.05, 2.59370296735205e-145, -2.45448341162603e+142},
    {50, 40.0, 6.81852435317683e-4, -15.61560887342},
    {45, 40.0, 1.62087734993945e-2, -0.9794580381737},
  };
  for (const Case& c : HIGH) {
    // Relative 1e-7 carried through the recurrences.
    EXPECT_NEAR(numerics::bessel_jn(c.n, c.x), c.j, 1e-7 * std::fabs(c.j)) << c.n << ", " << c.x;
    EXPECT_NEAR(numerics::bessel_yn(c.n, c.x), c.y, 1e-7 * std::fabs(c.y)) << c.n << ", " << c.x;
  }
  // The single-precision routine cannot hold Y_20(0.15): it gives its overflow value.
  EXPECT_EQ(BESYN(20, 0.15f), -std::numeric_limits<float>::max());
}

TEST(BesselDouble, AgreesWithTheSinglePrecisionRoutineWithinItsRange)
{
  for (int n : {0, 1, 2, 7, 15}) {
    for (float x : {0.3f, 1.f, 4.f, 9.f, 25.f}) {
      const double jd = numerics::bessel_jn(n, static_cast<double>(x));
      const double yd = numerics::bessel_yn(n, static_cast<double>(x));
      // Float rounding of each step: a few parts in 1e7 of the value, 1e-7 absolute near zeros.
      EXPECT_NEAR(BESJN(n, x), jd, 1e-6 * std::fabs(jd) + 1e-7) << "J, " << n << ", " << x;
      EXPECT_NEAR(BESYN(n, x), yd, 1e-6 * std::fabs(yd) + 1e-7) << "Y, " << n << ", " << x;
    }
  }
}

TEST(BesselDouble, EdgeValuesAndOverflow)
{
  // The rational approximation at zero: 57568490574/57568490411, 1 + 2.8e-9 (the float
  // routine rounds it to 1 exactly).
  EXPECT_NEAR(numerics::bessel_jn(0, 0.0), 1.0, 3e-9);
  EXPECT_EQ(numerics::bessel_jn(4, 0.0), 0.0);
  EXPECT_EQ(numerics::bessel_jn(-1, 2.0), 0.0);
  EXPECT_EQ(numerics::bessel_yn(0, 0.0), -50.0);
  EXPECT_EQ(numerics::bessel_yn(3, 0.0), -1.0e15);
  EXPECT_EQ(numerics::bessel_yn(-1, 2.0), 0.0);
  // Y_50(1e-6) ~ -(49!/pi) (2e6)^50 = -1E+377: beyond double, held at the largest negative
  // double for this order and every higher one, never -inf or NaN.
  EXPECT_EQ(numerics::bessel_yn(50, 1e-6), -std::numeric_limits<double>::max());
  EXPECT_EQ(numerics::bessel_yn(80, 1e-6), -std::numeric_limits<double>::max());
  // J_n of tiny arguments: the leading term (x/2)^n / n! (A&S 9.1.7), finite.
  const double j = numerics::bessel_jn(3, 1e-12);
  EXPECT_NEAR(j, 1e-36 / 48.0, 1e-10 * 1e-36 / 48.0); // double rounding of the leading term
}

} // namespace

} // namespace numerics_bessel_test
