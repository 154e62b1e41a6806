// sns01a_test.cpp: Powell's hybrid solver on systems with known solutions, its failure codes and
// its listing.
#include "numerics/sns01a.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/array.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace numerics_sns01a_test {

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

// Published problems: the systems of nonlinear equations of J. J. More, B. S. Garbow and
// K. E. Hillstrom, "Testing unconstrained optimization software", ACM TOMS 7 (1981) 17-41, with
// their standard starting points (problem numbers as there), solved with the Stokes wave's
// settings. The call count, the status and points of the path (the first step after the
// difference Jacobian, one half-way, the last call) were recorded from this code after checking
// the solutions against the paper's; any change of method moves them. The path points are
// single-precision results of the same operations: compared to 4 ulps (EXPECT_FLOAT_EQ).

// (1) Rosenbrock: root (1, 1).
void mgh_rosenbrock(int, View1<const float> X, View1<float> F)
{
  F(1) = 10.f * (X(2) - X(1) * X(1));
  F(2) = 1.f - X(1);
}
// (13) Powell singular: root 0, where the Jacobian is singular.
void mgh_powell_singular(int, View1<const float> X, View1<float> F)
{
  const float a = X(2) - 2.f * X(3);
  const float b = X(1) - X(4);
  F(1) = X(1) + 10.f * X(2);
  F(2) = std::sqrt(5.f) * (X(3) - X(4));
  F(3) = a * a;
  F(4) = std::sqrt(10.f) * b * b;
}
// (3) Powell badly scaled: root (1.098159e-5, 9.106146). exp in double, rounded once.
void mgh_powell_badly_scaled(int, View1<const float> X, View1<float> F)
{
  F(1) = 1e4f * X(1) * X(2) - 1.f;
  F(2) = static_cast<float>(std::exp(-static_cast<double>(X(1))) +
                            std::exp(-static_cast<double>(X(2))) - 1.0001);
}
// (14) Wood, as the four equations of its gradient: root (1, 1, 1, 1); the function also has a
// stationary point near (-0.968, 0.947, -0.970, 0.951), another root of these equations.
void mgh_wood(int, View1<const float> X, View1<float> F)
{
  const float t1 = X(2) - X(1) * X(1);
  const float t2 = X(4) - X(3) * X(3);
  F(1) = -200.f * X(1) * t1 - (1.f - X(1));
  F(2) = 200.f * t1 + 20.2f * (X(2) - 1.f) + 19.8f * (X(4) - 1.f);
  F(3) = -180.f * X(3) * t2 - (1.f - X(3));
  F(4) = 180.f * t2 + 20.2f * (X(4) - 1.f) + 19.8f * (X(2) - 1.f);
}
// (7) Helical valley: root (1, 0, 0). The angle in double, rounded once.
void mgh_helical_valley(int, View1<const float> X, View1<float> F)
{
  const double x1 = X(1);
  const double x2 = X(2);
  double theta = std::atan(x2 / x1) / (2.0 * std::numbers::pi);
  if (x1 < 0.0)
    theta += 0.5;
  F(1) = 10.f * (X(3) - static_cast<float>(10.0 * theta));
  F(2) = 10.f * (static_cast<float>(std::sqrt(x1 * x1 + x2 * x2)) - 1.f);
  F(3) = X(3);
}
// (27) Brown almost-linear, n = 5: root (1, .., 1).
void mgh_brown_almost_linear(int N, View1<const float> X, View1<float> F)
{
  float sum = 0.f;
  float prod = 1.f;
  for (int j = 1; j <= N; ++j) {
    sum += X(j);
    prod *= X(j);
  }
  for (int i = 1; i < N; ++i)
    F(i) = X(i) + sum - static_cast<float>(N + 1);
  F(N) = prod - 1.f;
}
// (30) Broyden tridiagonal, n = 5: a root with no closed form (residuals are the check).
void mgh_broyden_tridiagonal(int N, View1<const float> X, View1<float> F)
{
  for (int i = 1; i <= N; ++i) {
    const float before = i > 1 ? X(i - 1) : 0.f;
    const float after = i < N ? X(i + 1) : 0.f;
    F(i) = (3.f - 2.f * X(i)) * X(i) - before - 2.f * after + 1.f;
  }
}
// (2) Freudenstein and Roth: root (5, 4), but from the standard start the sum of squares leads
// to its local minimum 48.9842 at (11.41, -0.8968), where no step decreases it.
void mgh_freudenstein_roth(int, View1<const float> X, View1<float> F)
{
  F(1) = -13.f + X(1) + ((5.f - X(2)) * X(2) - 2.f) * X(2);
  F(2) = -29.f + X(1) + ((X(2) + 1.f) * X(2) - 14.f) * X(2);
}

struct PathPoint {
  int call;
  std::vector<float> x; // X at that call of CALFUN
};

struct PublishedCase {
  const char* name;
  void (*fun)(int, View1<const float>, View1<float>);
  std::vector<float> start;
  int calls;                   // exact
  int status;                  // IPRINT on return, exact
  std::vector<float> solution; // the known root (or stationary point) the result lies near
  float near;                  // how near, with its reason at the case
  std::vector<PathPoint> path;
};

void PrintTo(const PublishedCase& c, std::ostream* os)
{
  *os << c.name;
}

// clang-format off
const PublishedCase PUBLISHED_CASES[] = {
  {"Rosenbrock", mgh_rosenbrock, {-1.2f, 1.f}, 27, 0,
   {1.f, 1.f}, 5e-5f, // residuals below 1e-5, Jacobian entries of order 1 to 20
   {{4, {-1.04048491f, 1.06536233f}},
    {14, {0.0213895738f, -0.0724922121f}},
    {27, {1.f, 1.f}}}},
  {"PowellSingular", mgh_powell_singular, {3.f, -1.f, 0.f, 1.f}, 31, 0,
   {0.f, 0.f, 0.f, 0.f}, 3e-3f, // residuals quadratic at the root: sqrt(ACC) = 3e-3
   {{6, {2.48256993f, -0.754929602f, 0.00341918599f, 1.52422214f}},
    {16, {0.10820768f, -0.0105972597f, 0.0397071727f, 0.0425739139f}},
    {31, {0.00238375179f, -0.000238375229f, 0.000872113334f, 0.000872113334f}}}},
  {"PowellBadlyScaled", mgh_powell_badly_scaled, {0.f, 1.f}, 217, 0,
   {1.098159e-5f, 9.106146f}, 0.1f, // the second residual moves by exp(-9.1) = 1.1e-4 per unit
                                    // of x2: ACC 1e-5 holds x2 to about 0.1 only
   {{4, {0.00010000365f, 1.f}},
    {109, {1.27377198e-05f, 7.8507061f}},
    {217, {1.10790434e-05f, 9.02604961f}}}},
  {"WoodStationaryPoint", mgh_wood, {-3.f, -1.f, -3.f, -1.f}, 228, -3,
   {-0.968f, 0.947f, -0.970f, 0.951f}, 1e-3f, // the stationary point to the digits given; its
                                              // residuals (2e-10 squared) stay just above ACC^2
   {{6, {-1.82967246f, -0.87075603f, -2.04683208f, -0.892656028f}},
    {114, {-0.951240301f, 0.91511482f, -0.985926986f, 0.983271599f}},
    {228, {-0.96797365f, 0.947138488f, -0.969516635f, 0.951248288f}}}},
  {"HelicalValley", mgh_helical_valley, {-1.f, 0.f, 0.f}, 18, 0,
   {1.f, 0.f, 0.f}, 1e-6f, // a well-conditioned root
   {{5, {-1.f, 2.27809191f, 1.44464362f}},
    {9, {1.46024799f, 1.11740994f, 1.62140954f}},
    {18, {1.f, 8.46239345e-09f, 0.f}}}},
  {"BrownAlmostLinear5", mgh_brown_almost_linear, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 13, 0,
   {1.f, 1.f, 1.f, 1.f, 1.f}, 5e-6f, // the product residual 1e-6 leaves x5 2.3e-6 off
   {{7, {1.01821136f, 1.01821136f, 1.01821136f, 1.01821136f, 0.914965987f}},
    {13, {1.00000036f, 1.00000036f, 1.00000036f, 1.00000036f, 0.999997675f}}}},
  {"BroydenTridiagonal5", mgh_broyden_tridiagonal, {-1.f, -1.f, -1.f, -1.f, -1.f}, 14, 0,
   {}, 0.f,
   {{7, {-0.723874807f, -0.957519174f, -0.915038407f, -0.957519174f, -0.596432447f}},
    {14, {-0.564828753f, -0.666273713f, -0.660916746f, -0.595049918f, -0.416201085f}}}},
  {"FreudensteinRothLocalMinimum", mgh_freudenstein_roth, {0.5f, -2.f}, 52, -4,
   {11.41f, -0.8968f}, 5e-3f, // the local minimum to the digits given
   {{4, {0.487966031f, -1.46545136f}},
    {26, {11.276495f, -0.904015839f}},
    {52, {11.4134607f, -0.896687567f}}}},
};
// clang-format on

class SNS01APublished : public ::testing::TestWithParam<PublishedCase> {};

TEST_P(SNS01APublished, CallsStatusAndPathAsRecorded)
{
  const PublishedCase& c = GetParam();
  const int n = static_cast<int>(c.start.size());
  std::vector<std::vector<float>> path;
  const auto traced = [&](int N, View1<const float> X, View1<float> F) {
    path.emplace_back(X.data(), X.data() + N);
    c.fun(N, X, F);
  };
  test_support::ScratchDir dir; // the failures write their message on unit 6
  test_support::listing_to(dir / "out.lis");
  Solve s(c.start);
  s.run(traced);
  platform::close(6);

  EXPECT_EQ(s.calls, c.calls);
  EXPECT_EQ(s.iprint, c.status);
  if (c.status == 0) {
    EXPECT_LE(s.sumsq(), 1e-10f); // ACC^2
  }
  for (std::size_t i = 0; i < c.solution.size(); ++i)
    EXPECT_NEAR(s.x[i], c.solution[i], c.near) << "x" << i + 1;
  // F belongs to the returned X.
  std::vector<float> f(static_cast<std::size_t>(n));
  c.fun(n, View1<const float>(s.x.data(), n), View1<float>(f.data(), n));
  EXPECT_EQ(f, s.f);

  for (const PathPoint& p : c.path) {
    ASSERT_LE(static_cast<std::size_t>(p.call), path.size()) << "call " << p.call;
    const std::vector<float>& x = path[static_cast<std::size_t>(p.call - 1)];
    for (std::size_t i = 0; i < p.x.size(); ++i)
      EXPECT_FLOAT_EQ(x[i], p.x[i]) << "call " << p.call << ", x" << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(MoreGarbowHillstrom,
                         SNS01APublished,
                         ::testing::ValuesIn(PUBLISHED_CASES),
                         test_support::CaseName());

} // namespace

} // namespace numerics_sns01a_test
