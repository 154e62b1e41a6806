// sns01a_test.cpp: Powell's hybrid solver on systems with known solutions, its failure codes and
// its listing.
#include "numerics/sns01a.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/array.h"
#include "support/scratch.h"

namespace {

using platform::View1;
using platform::View2;

// One solve with the settings of the Stokes fifth-order wave: DSTEP 1e-5, DMAX 1000, ACC 1e-5.
// NDIM is N unless ndim asks for a longer leading dimension of AJINV.
struct Solve {
  int n;
  std::vector<float> x, f, w, ajinv;
  int iprint = 0;
  int calls = 0;
  float dstep = 1e-5f;
  int ndim = 0;

  Solve(std::vector<float> x0, int IPRINT = 0)
    : n(static_cast<int>(x0.size()))
    , x(std::move(x0))
    , f(static_cast<std::size_t>(n), -777.f)
    , w(static_cast<std::size_t>(n * (2 * n + 5)), 0.f)
    , ajinv(static_cast<std::size_t>(n * n), 0.f)
    , iprint(IPRINT)
  {}
  void run(const numerics::SNS01A_CALFUN& fun, int maxfun = 1000, float acc = 1e-5f)
  {
    const numerics::SNS01A_CALFUN counted = [&](int N, View1<const float> X, View1<float> F) {
      ++calls;
      fun(N, X, F);
    };
    const int NDIM = std::max(ndim, n);
    if (ajinv.size() != static_cast<std::size_t>(NDIM * n))
      ajinv.assign(static_cast<std::size_t>(NDIM * n), -1234.f); // padding rows must stay
    numerics::SNS01A(n,
                     View1<float>(x.data(), n),
                     View1<float>(f.data(), n),
                     NDIM,
                     View2<float>(ajinv.data(), NDIM, n),
                     dstep,
                     1000.f,
                     acc,
                     maxfun,
                     iprint,
                     View1<float>(w.data(), static_cast<int>(w.size())),
                     counted);
  }
  float sumsq() const
  {
    float s = 0.f;
    for (float v : f)
      s += v * v;
    return s;
  }
};

// Circle x^2 + y^2 = 4 and line x = y: solution (sqrt 2, sqrt 2).
void circle_line(int, View1<const float> X, View1<float> F)
{
  F(1) = X(1) * X(1) + X(2) * X(2) - 4.f;
  F(2) = X(1) - X(2);
}
// Rosenbrock's function as residuals (More, Garbow & Hillstrom 1981, problem 1): root (1, 1).
void rosenbrock(int, View1<const float> X, View1<float> F)
{
  F(1) = 10.f * (X(2) - X(1) * X(1));
  F(2) = 1.f - X(1);
}
// A linear system A x = b with A = [4 1 0; 1 3 1; 0 1 2], b = A (1, -2, 3) = (2, -2, 4).
void linear3(int, View1<const float> X, View1<float> F)
{
  F(1) = 4.f * X(1) + X(2) - 2.f;
  F(2) = X(1) + 3.f * X(2) + X(3) + 2.f;
  F(3) = X(2) + 2.f * X(3) - 4.f;
}
// The second unknown does not enter: the difference Jacobian is singular.
void singular(int, View1<const float> X, View1<float> F)
{
  F(1) = X(1) - 3.f;
  F(2) = 2.f * (X(1) - 3.f);
}
// |x| + 1 has no root, and its slope never vanishes: the solver runs out of improvements.
void abs_plus_one(int, View1<const float> X, View1<float> F)
{
  F(1) = std::fabs(X(1)) + 1.f;
}

struct SystemCase {
  const char* name;
  void (*fun)(int, View1<const float>, View1<float>);
  std::vector<float> start, root;
};

TEST(SNS01A, SolvesSystemsWithKnownSolutions)
{
  const SystemCase cases[] = {
    {"circle and line",
     circle_line,
     {1.f, 0.5f},
     {std::numbers::sqrt2_v<float>, std::numbers::sqrt2_v<float>}},
    {"Rosenbrock", rosenbrock, {-1.2f, 1.f}, {1.f, 1.f}},
    {"linear 3 x 3", linear3, {0.f, 0.f, 0.f}, {1.f, -2.f, 3.f}},
  };
  for (const SystemCase& c : cases) {
    Solve s(c.start);
    s.run(c.fun);
    EXPECT_EQ(s.iprint, 0) << c.name;
    EXPECT_LE(s.sumsq(), 1e-10f) << c.name; // ACC^2
    // At least the start and the N difference steps before the first step.
    EXPECT_GE(s.calls, s.n + 2) << c.name;
    // Residuals below 1e-5 and Jacobians of order 1 to 20: the roots to a few 1e-5.
    for (std::size_t i = 0; i < c.root.size(); ++i)
      EXPECT_NEAR(s.x[i], c.root[i], 5e-5f) << c.name << ", x" << i + 1;
    // F belongs to the returned X.
    std::vector<float> f(s.f.size());
    c.fun(s.n, View1<const float>(s.x.data(), s.n), View1<float>(f.data(), s.n));
    EXPECT_EQ(f, s.f) << c.name;
  }
}

TEST(SNS01A, StartingPointThatIsASolutionTakesOneCall)
{
  Solve s({std::numbers::sqrt2_v<float>, std::numbers::sqrt2_v<float>});
  s.run(circle_line, 1000, 1e-3f);
  EXPECT_EQ(s.calls, 1);
  EXPECT_EQ(s.iprint, 0);
  EXPECT_EQ(s.x[0], std::numbers::sqrt2_v<float>);
}

TEST(SNS01A, SingularDifferenceJacobianFailsAfterTheFirstNPlusOneCalls)
{
  test_support::ScratchDir dir;
  test_support::listing_to(dir / "out.lis");
  Solve s({1.f, 1.f});
  s.run(singular);
  platform::close(6);
  EXPECT_EQ(s.iprint, -1);
  EXPECT_EQ(s.calls, 3);
  EXPECT_EQ(s.x, (std::vector<float>{1.f, 1.f})); // the best point: the start
  EXPECT_EQ(s.f, (std::vector<float>{-2.f, -4.f}));
  const auto lines = test_support::read_lines(dir / "out.lis");
  const std::vector<std::string> expected = {
    "",
    "",
    "",
    "     ERROR RETURN FROM SNS01A BECAUSE A NEARBY STATIONARY POINT OF F(X) IS PREDICTED"};
  EXPECT_EQ(lines, expected);
}

TEST(SNS01A, CallLimitAtTheFirstCallReturnsTheStartingPoint)
{
  test_support::ScratchDir dir;
  test_support::listing_to(dir / "out.lis");
  Solve s({-1.2f, 1.f});
  s.run(rosenbrock, 1);
  platform::close(6);
  EXPECT_EQ(s.iprint, -2);
  EXPECT_EQ(s.calls, 1);
  EXPECT_EQ(s.x, (std::vector<float>{-1.2f, 1.f}));
  // F at the start: 10 (1 - 1.44) and 2.2.
  EXPECT_FLOAT_EQ(s.f[0], -4.4f);
  EXPECT_FLOAT_EQ(s.f[1], 2.2f);
  const auto lines = test_support::read_lines(dir / "out.lis");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3], "     ERROR RETURN FROM SNS01A BECAUSE THERE HAVE BEEN    1 CALLS OF CALFUN");
}

TEST(SNS01A, CallLimitLaterReturnsTheBestPointWithItsResiduals)
{
  Solve start({-1.2f, 1.f});
  start.run(rosenbrock, 1);
  Solve s({-1.2f, 1.f});
  s.run(rosenbrock, 6);
  EXPECT_EQ(s.iprint, -2);
  EXPECT_EQ(s.calls, 6);
  EXPECT_LE(s.sumsq(), start.sumsq());
  std::vector<float> f(2);
  rosenbrock(2, View1<const float>(s.x.data(), 2), View1<float>(f.data(), 2));
  EXPECT_EQ(f, s.f);
}

TEST(SNS01A, NoImprovementFailsWithMinusThree)
{
  test_support::ScratchDir dir;
  test_support::listing_to(dir / "out.lis");
  Solve s({2.f});
  s.run(abs_plus_one);
  platform::close(6);
  EXPECT_EQ(s.iprint, -3);
  EXPECT_LT(s.calls, 1000);
  EXPECT_FLOAT_EQ(s.f[0], std::fabs(s.x[0]) + 1.f); // best point and its residual
  EXPECT_NEAR(s.x[0], 0.f, 1e-4f);
  const auto lines = test_support::read_lines(dir / "out.lis");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3],
            "     ERROR RETURN FROM SNS01A BECAUSE    5 CALLS OF CALFUN FAILED TO "
            "IMPROVE THE RESIDUALS");
}

// x^2 + 1 and x^4 + 1 have no root; their sum of squares is least at x = 0, where the
// steepest-descent direction vanishes.
void square_plus_one(int, View1<const float> X, View1<float> F)
{
  F(1) = X(1) * X(1) + 1.f;
}
void fourth_plus_one(int, View1<const float> X, View1<float> F)
{
  const float x2 = X(1) * X(1);
  F(1) = x2 * x2 + 1.f;
}

TEST(SNS01A, StationaryPointFailuresReturnTheBestPoint)
{
  struct FailCase {
    const char* name;
    void (*fun)(int, View1<const float>, View1<float>);
    float start, dstep;
    int status;
    const char* message;
  };
  const FailCase cases[] = {
    // Predicted with an updated Jacobian, then again with a fresh difference Jacobian: -1.
    {"x^2 + 1",
     square_plus_one,
     2.f,
     1e-5f,
     -1,
     "     ERROR RETURN FROM SNS01A BECAUSE A NEARBY STATIONARY POINT OF F(X) IS PREDICTED"},
    // With a coarse DSTEP the fresh Jacobian no longer predicts it, but the next steps do not
    // improve either: -4.
    {"x^4 + 1",
     fourth_plus_one,
     -3.f,
     0.1f,
     -4,
     "     ERROR RETURN FROM SNS01A BECAUSE F(X) FAILED TO DECREASE USING A NEW JACOBIAN"},
  };
  for (const FailCase& c : cases) {
    test_support::ScratchDir dir;
    test_support::listing_to(dir / "out.lis");
    Solve s({c.start});
    s.dstep = c.dstep;
    s.run(c.fun);
    platform::close(6);
    EXPECT_EQ(s.iprint, c.status) << c.name;
    // Not the singular first Jacobian: steps were taken before the failure.
    EXPECT_GT(s.calls, s.n + 1) << c.name;
    EXPECT_LT(std::fabs(s.x[0]), 0.1f) << c.name; // near the minimum at 0
    std::vector<float> f(1);
    c.fun(1, View1<const float>(s.x.data(), 1), View1<float>(f.data(), 1));
    EXPECT_EQ(f, s.f) << c.name; // the best point with its own residual
    const auto lines = test_support::read_lines(dir / "out.lis");
    EXPECT_EQ(lines, (std::vector<std::string>{"", "", "", c.message})) << c.name;
  }
}

TEST(SNS01A, InverseJacobianHonoursTheLeadingDimension)
{
  // The 3 x 3 system of linear3 with NDIM = 5: AJINV(1 .. 3, 1 .. 3) approximates
  // A^-1 = [5 -2 1; -2 8 -4; 1 -4 11] / 18 (cofactors over det A = 18); rows 4 and 5 of each
  // column are not AJINV's and must stay as they were.
  Solve s({0.f, 0.f, 0.f});
  s.ndim = 5;
  s.run(linear3);
  ASSERT_EQ(s.iprint, 0);
  const float inv[3][3] = {{5, -2, 1}, {-2, 8, -4}, {1, -4, 11}};
  const View2<float> ajinv(s.ajinv.data(), 5, 3);
  for (int j = 1; j <= 3; ++j) {
    // Difference quotients over DSTEP 1e-5 of residuals near 4 lose about 4 * 6e-8 / 1e-5 =
    // 2.4e-2 of a Jacobian entry at worst (2e-4 seen in the inverse): allow 3e-3.
    for (int i = 1; i <= 3; ++i)
      EXPECT_NEAR(ajinv(i, j), inv[i - 1][j - 1] / 18.f, 3e-3f) << i << "," << j;
    EXPECT_EQ(ajinv(4, j), -1234.f) << "column " << j;
    EXPECT_EQ(ajinv(5, j), -1234.f) << "column " << j;
  }
}

TEST(SNS01A, TooManyEquationsOnlyWritesTheSizeMessage)
{
  test_support::ScratchDir dir;
  test_support::listing_to(dir / "out.lis");
  Solve s(std::vector<float>(21, 0.5f), 1);
  s.run(linear3);
  platform::close(6);
  EXPECT_EQ(s.calls, 0);
  EXPECT_EQ(s.iprint, 1);
  EXPECT_EQ(s.x, std::vector<float>(21, 0.5f));
  EXPECT_EQ(s.f, std::vector<float>(21, -777.f));
  const auto lines = test_support::read_lines(dir / "out.lis");
  EXPECT_EQ(lines, (std::vector<std::string>{" (SNS01A) N=        21 IS TOO LARGE"}));
}

TEST(SNS01A, PrintSwitchListsProgressAndFinalSolution)
{
  test_support::ScratchDir dir;
  test_support::listing_to(dir / "out.lis");
  Solve s({1.f}, 1);
  // x - 1 = 0 from x = 1: the final block at once, with its one-row table.
  s.run([](int, View1<const float> X, View1<float> F) { F(1) = X(1) - 1.f; });
  platform::close(6);
  EXPECT_EQ(s.iprint, 1);
  const std::vector<std::string> expected = {
    "1",
    "",
    "",
    "",
    "     THE FINAL SOLUTION CALCULATED BY SNS01A REQUIRED    1 CALLS OF CALFUN, AND IS",
    "",
    "",
    "    I       X(I)            F(I)",
    "",
    "    1   0.10000000E+01   0.00000000E+00",
    "",
    "     THE SUM OF SQUARES IS   0.00000000E+00",
  };
  EXPECT_EQ(test_support::read_lines(dir / "out.lis"), expected);
}

TEST(SNS01A, ProgressBlockAfterEveryCallButTheLast)
{
  test_support::ScratchDir dir;
  test_support::listing_to(dir / "out.lis");
  Solve s({1.f, 0.5f}, 1);
  s.run(circle_line);
  platform::close(6);
  const auto lines = test_support::read_lines(dir / "out.lis");
  int progress = 0, final_blocks = 0, headings = 0;
  for (const std::string& l : lines) {
    progress += l.starts_with("     AT THE");
    final_blocks += l.starts_with("     THE FINAL SOLUTION");
    headings += l == "    I       X(I)            F(I)";
  }
  EXPECT_EQ(progress, s.calls - 1);
  EXPECT_EQ(final_blocks, 1);
  EXPECT_EQ(headings, 2 * s.calls); // the heading precedes every row
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "1");
  EXPECT_EQ(lines[4], "     AT THE    1 TH CALL OF CALFUN WE HAVE");
}

} // namespace
