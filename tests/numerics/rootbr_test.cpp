// rootbr_test.cpp: Brent's root finder on functions with known roots.
#include "numerics/rootbr.h"

#include <cmath>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

#include "numerics/machconst.h"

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
  EXPECT_NEAR(r, 1.0 / 3.0, 0.5e-8 + 1e-15);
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

} // namespace
