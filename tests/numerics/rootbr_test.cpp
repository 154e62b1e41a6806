// rootbr_test.cpp: Brent's root finder on functions with known roots.
#include "numerics/rootbr.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numerics/machconst.h"
#include "support/case_names.h"

namespace numerics_rootbr_test {

namespace {

using numerics::ROOTBR;

struct RootCase {
  const char* name;
  std::function<double(double)> f;
  double a, b, root; // bracket and the exact root
};

const RootCase CASES[] = {
  {"x^2 - 2", [](double x) { return x * x - 2.0; }, 1.0, 2.0, std::numbers::sqrt2},
  // The fixed point of cos: 0.739085133215160641655 (the Dottie number).
  {"cos x - x", [](double x) { return std::cos(x) - x; }, 0.0, 1.0, 0.7390851332151607},
  // Wallis's cubic x^3 - 2x - 5 = 0: 2.0945514815423265914823865...
  {"x^3 - 2x - 5", [](double x) { return (x * x - 2.0) * x - 5.0; }, 2.0, 3.0, 2.0945514815423266},
  {"exp x - 2", [](double x) { return std::exp(x) - 2.0; }, 0.0, 1.0, std::numbers::ln2},
  // A steep function where bisection must take over: (x - 1/3)^9 changes sign at 1/3.
  {"(x - 1/3)^9", [](double x) { return std::pow(x - 1.0 / 3.0, 9); }, -1.0, 4.0, 1.0 / 3.0},
  // The bracket given the wrong way round.
  {"x^2 - 2 reversed", [](double x) { return x * x - 2.0; }, 2.0, 0.0, std::numbers::sqrt2},
};

TEST(ROOTBR, FindsKnownRootsWithinTheStatedAccuracy)
{
  const double eps = numerics::DMCONS(4);
  for (const RootCase& c : CASES) {
    for (double tol : {1.0e-5, 1.0e-10}) {
      const double r = ROOTBR(c.a, c.b, c.f, tol);
      // Guaranteed: within 2 eps |B| + TOL/2 of a sign change.
      EXPECT_LE(std::fabs(r - c.root), 2.0 * eps * std::fabs(r) + 0.5 * tol)
        << c.name << ", TOL = " << tol;
    }
  }
}

TEST(ROOTBR, FlatFunctionRootStillBracketed)
{
  // (x - 1/3)^9 is below 1e-40 over a wide interval: only the bracket shrinking finds the root.
  const double r = ROOTBR(-1.0, 4.0, CASES[4].f, 1.0e-8);
  EXPECT_NEAR(r, 1.0 / 3.0, 0.5e-8 + 1e-15); // half the requested 1e-8 bracket, and double rounding
}

TEST(ROOTBR, ZeroToleranceIsLimitedByMachinePrecisionAlone)
{
  const double r = ROOTBR(1.0, 2.0, CASES[0].f, 0.0);
  // 2 eps |B| about 6.3e-16; sqrt(2) itself is not representable, so allow one more ulp.
  EXPECT_LE(std::fabs(r - std::numbers::sqrt2), 2.0 * numerics::DMCONS(4) * r + 2.3e-16);
}

TEST(ROOTBR, ZeroAtTheFirstEndIsReturnedAfterTheTwoInitialCalls)
{
  int calls = 0;
  const auto f = [&](double x) {
    ++calls;
    return x - 1.5;
  };
  EXPECT_EQ(ROOTBR(1.5, 3.0, f, 1.0e-5), 1.5);
  EXPECT_EQ(calls, 2);
}

TEST(ROOTBR, CallsFirstAtAXThenAtBX)
{
  std::vector<double> args;
  const auto f = [&](double x) {
    args.push_back(x);
    return x - 0.25;
  };
  ROOTBR(0.0, 1.0, f, 1.0e-6);
  ASSERT_GE(args.size(), 2u);
  EXPECT_EQ(args[0], 0.0);
  EXPECT_EQ(args[1], 1.0);
}

// Published problems, with the call count and every argument ROOTBR passed to F recorded from
// this code after checking each result against the exact root (within 2 eps |B| + TOL/2). Any
// change of method alters them. ROOTBR and these functions use only double-precision
// arithmetic: the arguments are compared to 4 ulps (EXPECT_DOUBLE_EQ).
struct PinnedRoot {
  const char* name;
  double (*f)(double);
  double a, b, tol;
  double root;              // exact
  std::vector<double> args; // every argument of F, in order
};

void PrintTo(const PinnedRoot& c, std::ostream* os)
{
  *os << c.name << ", TOL = " << c.tol;
}

// Wallis's cubic, the example of ZEROIN in Forsythe, Malcolm & Moler (1977), ch. 7.
double wallis(double x)
{
  return (x * x - 2.0) * x - 5.0;
}
// Test functions of G. E. Alefeld, F. A. Potra & Y. Shi, "Algorithm 748: enclosing zeros of
// continuous functions", ACM TOMS 21 (1995) 327-344: x^n - a (n = 12, a = 1), flat near 0 so
// that bisection must take over; (1 + (1 - n)^2) x - (1 - n x)^2 (n = 5), root (27 - sqrt 629)/50;
// x^2 - (1 - x)^n (n = 5); (n x - 1) / ((n - 1) x) (n = 2), root 1/2.
double power12(double x)
{
  const double x4 = x * x * x * x;
  return x4 * x4 * x4 - 1.0;
}
double aps_quadratic(double x)
{
  const double t = 1.0 - 5.0 * x;
  return 17.0 * x - t * t;
}
double aps_fifth(double x)
{
  const double t = 1.0 - x;
  const double t2 = t * t;
  return x * x - t2 * t2 * t;
}
double aps_rational(double x)
{
  return (2.0 * x - 1.0) / x;
}

// clang-format off
const PinnedRoot PINNED_ROOTS[] = {
  {"WallisTol1em5", wallis, 2.0, 3.0, 1e-5, 2.0945514815423265914823865,
   {2, 3, 2.0588235294117645, 2.0956589322913497, 2.094528891117347, 2.0945514674640098,
    2.0945564674640109}},
  {"WallisTol1em10", wallis, 2.0, 3.0, 1e-10, 2.0945514815423265914823865,
   {2, 3, 2.0588235294117645, 2.0956589322913497, 2.094528891117347, 2.0945514674640098,
    2.094551481542327, 2.0945514814923261}},
  {"Power12Tol1em10", power12, 0.0, 5.0, 1e-10, 1.0,
   {0, 5, 2.0480000000000002e-08, 2.50000001024, 4.1963517766617081e-05, 1.2500209868788834,
    0.085922563625030132, 0.66797177525195683, 0.95899638106542007, 1.1045086839721519,
    0.98034983360700623, 1.0029859306684459, 0.99966576895891834, 0.99999454260347043,
    1.0000000002276881, 0.99999999999999312, 1.0000000000499936}},
  {"QuadraticTol1em10", aps_quadratic, 0.0, 1.0, 1e-10, 0.0384025518406219004780516532923,
   {0, 1, 0.5, 0.068965517241379323, 0.039563437926330158, 0.038399867780144724,
    0.038402554950177144, 0.038402551840630218, 0.0384025517906302}},
  {"FifthTol1em5", aps_fifth, 0.0, 1.0, 1e-5, 0.345954815848242017958204406447,
   {0, 1, 0.5, 0.38512820512820511, 0.34520649565853145, 0.34598592039556259,
    0.34595484191427289, 0.34594984191427275}},
  {"RationalTol1em5", aps_rational, 0.01, 1.0, 1e-5, 0.5,
   {0.01, 1, 0.98999999999999999, 0.5}},
};
// clang-format on

class ROOTBRPinned : public ::testing::TestWithParam<PinnedRoot> {};

TEST_P(ROOTBRPinned, CallsAndPathAsRecorded)
{
  const PinnedRoot& c = GetParam();
  std::vector<double> args;
  const double r = ROOTBR(
    c.a,
    c.b,
    [&](double x) {
      args.push_back(x);
      return c.f(x);
    },
    c.tol);
  EXPECT_LE(std::fabs(r - c.root), 2.0 * numerics::DMCONS(4) * std::fabs(r) + 0.5 * c.tol);
  ASSERT_EQ(args.size(), c.args.size()); // the number of calls, exact
  for (std::size_t i = 0; i < args.size(); ++i)
    EXPECT_DOUBLE_EQ(args[i], c.args[i]) << "call " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Published,
                         ROOTBRPinned,
                         ::testing::ValuesIn(PINNED_ROOTS),
                         test_support::CaseName());

} // namespace

} // namespace numerics_rootbr_test
