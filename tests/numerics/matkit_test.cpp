// matkit_test.cpp: small matrix kit and table interpolation.
#include "numerics/matkit.h"

#include <array>
#include <cmath>
#include <limits>
#include <span>

#include <gtest/gtest.h>

#include "platform/array.h"

namespace numerics_matkit_test {

namespace {

using platform::Array1;
using platform::Array2;

TEST(MATINV, TridiagonalMatrixHasItsKnownInverse)
{
  // [2 -1 0; -1 2 -1; 0 -1 2]^-1 = [3 2 1; 2 4 2; 1 2 3] / 4 (the discrete Laplacian's Green's
  // function).
  Array2<float, 3, 3> A;
  const float a[3][3] = {{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      A(i, j) = a[i - 1][j - 1];
  const Array2<float, 3, 3> A0 = A;
  Array2<float, 3, 3> AINV;
  Array2<float, 3, 5> WORK;
  Array1<int, 3> IP;
  int IERR = 99;
  numerics::MATINV(A.view(), 3, AINV.view(), WORK.view(), IP.view(), IERR);
  ASSERT_EQ(IERR, 0);
  const float inv[3][3] = {{3, 2, 1}, {2, 4, 2}, {1, 2, 3}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      // Two units of the last float digit of entries up to 1.
      EXPECT_NEAR(AINV(i, j), inv[i - 1][j - 1] / 4.0f, 2e-7f) << i << "," << j;
  EXPECT_EQ(A.a, A0.a); // A is left as it was
}

TEST(MATINV, TransformationTimesInverseIsIdentity)
{
  // A 4 x 4 occurrence transformation: rotation by 30 deg about z, then 90 deg about x, and a
  // translation; rows need pivoting because of the zero leading entries.
  const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
  const float t[4][4] = {{0, 0, 1, 0}, {c, -s, 0, 12.5f}, {s, c, 0, -3.f}, {0, 0, 0, 1}};
  Array2<float, 4, 4> A;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j)
      A(i, j) = t[i - 1][j - 1];
  Array2<float, 4, 4> AINV, P;
  Array2<float, 4, 6> WORK;
  Array1<int, 4> IP;
  int IERR = 99;
  numerics::MATINV(A.view(), 4, AINV.view(), WORK.view(), IP.view(), IERR);
  ASSERT_EQ(IERR, 0);
  numerics::MATPRD(A.view(), AINV.view(), P.view(), 4, 4, 4);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) // a few float roundings of entries up to 12.5
      EXPECT_NEAR(P(i, j), i == j ? 1.0f : 0.0f, 4e-6f) << i << "," << j;
}

TEST(MATINV, PermutationMatrixGivesItsTransposeExactly)
{
  Array2<float, 3, 3> A, AINV;
  A(1, 3) = 1.f; // e3, e1, e2 as rows
  A(2, 1) = 1.f;
  A(3, 2) = 1.f;
  Array2<float, 3, 5> WORK;
  Array1<int, 3> IP;
  int IERR = 99;
  numerics::MATINV(A.view(), 3, AINV.view(), WORK.view(), IP.view(), IERR);
  ASSERT_EQ(IERR, 0);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      EXPECT_EQ(AINV(i, j), A(j, i)) << i << "," << j;
}

TEST(MATINV, FailuresLeaveTheInverseUntouched)
{
  Array2<float, 3, 3> A, AINV;
  A(1, 1) = 1.f; // column 2 all zero
  A(3, 3) = 2.f;
  A(2, 3) = 5.f;
  AINV.fill(7.f);
  Array2<float, 3, 5> WORK;
  Array1<int, 3> IP;
  int IERR = 0;
  numerics::MATINV(A.view(), 3, AINV.view(), WORK.view(), IP.view(), IERR);
  EXPECT_EQ(IERR, -2);
  for (float v : AINV.a)
    EXPECT_EQ(v, 7.f);

  IERR = 0;
  numerics::MATINV(A.view(), 0, AINV.view(), WORK.view(), IP.view(), IERR);
  EXPECT_EQ(IERR, -1);
}

TEST(MATSOL, ZeroDiagonalAndEmptySystem)
{
  Array2<float, 2, 2> A; // all zero: MATSOL meets A(IP(2), 2) = 0
  Array1<int, 2> IP;
  IP(1) = 1;
  IP(2) = 2;
  Array1<float, 2> X, B;
  int IERR = 0;
  numerics::MATSOL(numerics::const_view(A.view()),
                   numerics::const_view(IP.view()),
                   2,
                   X.view(),
                   numerics::const_view(B.view()),
                   IERR);
  EXPECT_EQ(IERR, -2);
  numerics::MATSOL(numerics::const_view(A.view()),
                   numerics::const_view(IP.view()),
                   0,
                   X.view(),
                   numerics::const_view(B.view()),
                   IERR);
  EXPECT_EQ(IERR, -1);
}

TEST(MATPRD, RectangularProduct)
{
  // [1 2 3; 4 5 6] * [7 8; 9 10; 11 12] = [58 64; 139 154] (worked by hand).
  Array2<float, 2, 3> A;
  Array2<float, 3, 2> B;
  Array2<float, 2, 2> C;
  const float a[2][3] = {{1, 2, 3}, {4, 5, 6}};
  const float b[3][2] = {{7, 8}, {9, 10}, {11, 12}};
  for (int i = 1; i <= 2; ++i)
    for (int k = 1; k <= 3; ++k) {
      A(i, k) = a[i - 1][k - 1];
      B(k, i) = b[k - 1][i - 1];
    }
  numerics::MATPRD(A.view(), B.view(), C.view(), 2, 3, 2);
  EXPECT_EQ(C(1, 1), 58.f);
  EXPECT_EQ(C(1, 2), 64.f);
  EXPECT_EQ(C(2, 1), 139.f);
  EXPECT_EQ(C(2, 2), 154.f);
}

TEST(MATIDN, RectangularIdentity)
{
  Array2<float, 2, 3> A;
  A.fill(9.f);
  numerics::MATIDN(A.view(), 2, 3);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j)
      EXPECT_EQ(A(i, j), i == j ? 1.f : 0.f) << i << "," << j;
}

TEST(MATCPY, CopiesEveryElement)
{
  Array2<float, 2, 3> A, B;
  for (int k = 0; k < 6; ++k)
    A.a[static_cast<std::size_t>(k)] = static_cast<float>(k) + 0.5f;
  numerics::MATCPY(A.view(), B.view(), 2, 3);
  EXPECT_EQ(A.a, B.a);
}

TEST(IFILL, FillsTheFirstNAndNothingForNonPositiveN)
{
  Array1<int, 4> IA;
  numerics::IFILL(3, -7, IA.view());
  EXPECT_EQ(IA(1), -7);
  EXPECT_EQ(IA(3), -7);
  EXPECT_EQ(IA(4), 0);
  numerics::IFILL(0, 5, IA.view());
  numerics::IFILL(-2, 5, IA.view());
  EXPECT_EQ(IA(1), -7);
}

// all_finite by the IEEE rules behind it (x * 0 is +-0 for every finite x, NaN for an infinity
// or a NaN): every finite value passes, the extremes and the subnormals included, and one
// value that is not finite fails the whole span wherever it stands.
TEST(all_finite, OneValueThatIsNotFiniteAnywhereFailsTheSpan)
{
  constexpr float MAX = std::numeric_limits<float>::max();
  constexpr float TINY = std::numeric_limits<float>::denorm_min();
  const std::array<float, 6> finite{MAX, -MAX, TINY, -0.0f, 0.0f, 1.0f};
  EXPECT_TRUE(numerics::all_finite(finite));
  EXPECT_TRUE(numerics::all_finite(std::span<const float>())); // nothing to fail
  for (const float bad : {std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN(),
                          -std::numeric_limits<float>::quiet_NaN()}) {
    for (std::size_t k = 0; k < finite.size(); ++k) {
      std::array<float, 6> v = finite;
      v[k] = bad;
      EXPECT_FALSE(numerics::all_finite(v)) << bad << " at " << k;
    }
  }
}

TEST(CROSS3, ProductAndAliasing)
{
  std::array<float, 3> A = {1.f, 2.f, 3.f};
  const std::array<float, 3> B = {4.f, 5.f, 6.f};
  std::array<float, 3> C{};
  numerics::CROSS3(A, B, C);
  // (1,2,3) x (4,5,6) = (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
  EXPECT_EQ(C, (std::array<float, 3>{-3.f, 6.f, -3.f}));
  numerics::CROSS3(A, B, A); // output over the first input
  EXPECT_EQ(A, (std::array<float, 3>{-3.f, 6.f, -3.f}));
  std::array<float, 3> ex = {1.f, 0.f, 0.f}, ey = {0.f, 1.f, 0.f};
  numerics::CROSS3(ex, ey, ey); // output over the second input: x * y = z
  EXPECT_EQ(ey, (std::array<float, 3>{0.f, 0.f, 1.f}));
}

// A table through (0, 1), (2, 5), (4, 6): slopes 2 and 0.5.
struct TabCase {
  const char* low;
  const char* high;
  float xv;
  float yv;
  int istat;
};

TEST(TABINT, EndRulesAndInterior)
{
  const TabCase cases[] = {
    {.low = "C", .high = "C", .xv = 0.f, .yv = 1.f, .istat = 0},         // at X(1)
    {.low = "C", .high = "C", .xv = 4.f, .yv = 6.f, .istat = 0},         // at X(N)
    {.low = "C", .high = "C", .xv = 1.f, .yv = 3.f, .istat = 0},         // inside, first segment
    {.low = "C", .high = "C", .xv = 3.f, .yv = 5.5f, .istat = 0},        // inside, second segment
    {.low = "CONSTANT", .high = "C", .xv = -1.f, .yv = 1.f, .istat = 1}, // below, held
    {.low = " ", .high = "C", .xv = -1.f, .yv = 1.f, .istat = 1},        // below, held by default
    // Below, extrapolated with slope 2.
    {.low = "LINEAR", .high = "C", .xv = -1.f, .yv = -1.f, .istat = 1},
    {.low = "linear", .high = "C", .xv = -0.5f, .yv = 0.f, .istat = 1}, // lower-case first letter
    // Above, extrapolated with slope 0.5.
    {.low = "C", .high = "LINEAR", .xv = 6.f, .yv = 7.f, .istat = 2},
    {.low = "C", .high = " ", .xv = 6.f, .yv = 7.f, .istat = 2}, // above, extrapolated by default
    {.low = "C", .high = "CONSTANT", .xv = 6.f, .yv = 6.f, .istat = 2},   // above, held
    {.low = "C", .high = "constant", .xv = 100.f, .yv = 6.f, .istat = 2}, // lower-case first letter
  };
  const Array1<float, 3> X = {{0.f, 2.f, 4.f}};
  const Array1<float, 3> Y = {{1.f, 5.f, 6.f}};
  for (const TabCase& c : cases) {
    float YV = -99.f;
    int ISTAT = -99;
    numerics::TABINT(c.low, c.high, 3, X.view(), Y.view(), c.xv, YV, ISTAT);
    EXPECT_EQ(ISTAT, c.istat) << c.low << "/" << c.high << " at " << c.xv;
    EXPECT_FLOAT_EQ(YV, c.yv) << c.low << "/" << c.high << " at " << c.xv;
  }
}

TEST(TABINT, BadTablesLeaveTheValueAlone)
{
  float YV = -99.f;
  int ISTAT = 0;
  const Array1<float, 3> X = {{1.f, 1.f, 3.f}};
  const Array1<float, 3> Y = {{1.f, 2.f, 3.f}};
  numerics::TABINT("C", "C", 1, X.view(), Y.view(), 1.f, YV, ISTAT);
  EXPECT_EQ(ISTAT, -1);
  numerics::TABINT("C", "C", 3, X.view(), Y.view(), 2.f, YV, ISTAT); // X(2) = X(1)
  EXPECT_EQ(ISTAT, -2);
  numerics::TABINT("L", "C", 3, X.view(), Y.view(), 0.f, YV, ISTAT); // below, no slope
  EXPECT_EQ(ISTAT, -2);
  EXPECT_EQ(YV, -99.f);
  numerics::TABINT("C", "C", 3, X.view(), Y.view(), 0.f, YV, ISTAT); // held: no check needed
  EXPECT_EQ(ISTAT, 1);
  EXPECT_EQ(YV, 1.f);
}

TEST(TABINT, PairsBeyondTheIntervalAreNotChecked)
{
  const Array1<float, 4> X = {{0.f, 1.f, 5.f, 2.f}}; // falls after the second interval
  const Array1<float, 4> Y = {{0.f, 10.f, 20.f, 30.f}};
  float YV = 0.f;
  int ISTAT = 0;
  numerics::TABINT("C", "C", 4, X.view(), Y.view(), 0.5f, YV, ISTAT);
  EXPECT_EQ(ISTAT, 0);
  EXPECT_FLOAT_EQ(YV, 5.f);
  numerics::TABINT("C", "C", 4, X.view(), Y.view(), 6.f, YV, ISTAT);
  EXPECT_EQ(ISTAT, -2);
}

} // namespace

} // namespace numerics_matkit_test
