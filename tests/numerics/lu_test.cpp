// lu_test.cpp: LU factorisation, condition estimate, determinant and inverse, and the vector
// kernels.
#include "numerics/lu.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/array.h"

namespace numerics_lu_test {

namespace {

using platform::View1;
using platform::View2;

// A column-major matrix of N columns with leading dimension LDA > N, to show that the routines
// honour the leading dimension.
struct Mat {
  int lda, n;
  std::vector<float> a;
  Mat(int LDA, int N)
    : lda(LDA)
    , n(N)
    , a(static_cast<std::size_t>(LDA * N), -1234.f) // padding rows must not be touched
  {}
  View2<float> view() { return View2<float>(a.data(), lda, n); }
  float& operator()(int i, int j) { return view()(i, j); }
};

Mat from_rows(int lda, std::initializer_list<std::initializer_list<float>> rows)
{
  const int n = static_cast<int>(rows.size());
  Mat m(lda, n);
  int i = 1;
  for (const auto& r : rows) {
    int j = 1;
    for (float v : r)
      m(i, j++) = v;
    ++i;
  }
  return m;
}

TEST(LUDETI, InverseTimesMatrixIsIdentity)
{
  const std::vector<Mat> cases = {
    from_rows(5, {{4, -2, 1}, {3, 6, -4}, {2, 1, 8}}),
    from_rows(4, {{0, 2, 1}, {1, 0, 0}, {3, 1, 5}}), // zero leading pivot: rows exchanged
    from_rows(6, {{10, 7, 8, 7}, {7, 5, 6, 5}, {8, 6, 10, 9}, {7, 5, 9, 10}}), // Wilson, cond 2984
  };
  for (const Mat& c : cases) {
    Mat a = c;
    const int n = a.n;
    std::vector<int> ipvt(static_cast<std::size_t>(n));
    std::vector<float> z(static_cast<std::size_t>(n)), work(static_cast<std::size_t>(n));
    float rcond = -1.f;
    numerics::LUCOND(
      a.view(), a.lda, n, View1<int>(ipvt.data(), n), rcond, View1<float>(z.data(), n));
    ASSERT_GT(rcond, 1e-4f);
    std::array<float, 2> det{};
    numerics::LUDETI(
      a.view(), a.lda, n, View1<const int>(ipvt.data(), n), det, View1<float>(work.data(), n), 1);
    Mat orig = c;
    double worst = 0.0;
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) {
        double s = 0.0;
        for (int k = 1; k <= n; ++k)
          s += static_cast<double>(orig(i, k)) * static_cast<double>(a(k, j));
        worst = std::max(worst, std::fabs(s - (i == j ? 1.0 : 0.0)));
      }
    // Single precision: error up to about cond * eps = 2984 * 6e-8 for the Wilson matrix.
    EXPECT_LT(worst, 2e-4) << "N = " << n;
    for (int i = n + 1; i <= a.lda; ++i)
      EXPECT_EQ(a(i, 1), -1234.f) << "padding row " << i;
  }
}

TEST(LUDETI, DeterminantInScaledForm)
{
  struct DetCase {
    Mat m;
    float d1, d2;
  };
  const DetCase cases[] = {
    {from_rows(3, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), 1.f, 0.f},          // identity
    {from_rows(2, {{0, 1}, {1, 0}}), -1.f, 0.f},                          // one exchange
    {from_rows(3, {{1e3f, 0, 0}, {0, 1e3f, 0}, {0, 0, 2e3f}}), 2.f, 9.f}, // 2e9
    {from_rows(2, {{1e-3f, 0}, {0, 5e-3f}}), 5.f, -6.f},                  // 5e-6
    {from_rows(3, {{1, 1, 1}, {1, 2, 4}, {1, 3, 9}}), 2.f, 0.f}, // Vandermonde (2-1)(3-1)(3-2)
    {from_rows(2, {{1, 2}, {2, 4}}), 0.f, 0.f},                  // singular
  };
  for (const DetCase& c : cases) {
    Mat a = c.m;
    const int n = a.n;
    std::vector<int> ipvt(static_cast<std::size_t>(n));
    std::vector<float> work(static_cast<std::size_t>(n));
    int info = -1;
    numerics::LUFACT(a.view(), a.lda, n, View1<int>(ipvt.data(), n), info);
    const Mat factored = a;
    std::array<float, 2> det{};
    numerics::LUDETI(
      a.view(), a.lda, n, View1<const int>(ipvt.data(), n), det, View1<float>(work.data(), n), 10);
    EXPECT_NEAR(det[0], c.d1, 1e-5f) << "N = " << n; // float rounding of the pivots' product
    EXPECT_EQ(det[1], c.d2) << "N = " << n;
    EXPECT_EQ(a.a, factored.a); // JOB 10 leaves A alone
  }
}

TEST(LUCOND, FlagsSingularAndNearSingularMatrices)
{
  // Zero second column: the last zero pivot is column 2; RCOND = 0 and 1 + RCOND = 1.
  {
    Mat a = from_rows(3, {{1, 0, 2}, {3, 0, 1}, {2, 0, 5}});
    Mat b = a;
    std::array<int, 3> ipvt{};
    std::array<float, 3> z{};
    int info = 0;
    numerics::LUFACT(b.view(), 3, 3, View1<int>(ipvt.data(), 3), info);
    EXPECT_EQ(info, 2);
    float rcond = -1.f;
    numerics::LUCOND(a.view(), 3, 3, View1<int>(ipvt.data(), 3), rcond, View1<float>(z.data(), 3));
    EXPECT_EQ(rcond, 0.f);
  }
  // Zero matrix: anorm = 0.
  {
    Mat a(2, 2);
    a.a.assign(4, 0.f);
    std::array<int, 2> ipvt{};
    std::array<float, 2> z{};
    float rcond = -1.f;
    numerics::LUCOND(a.view(), 2, 2, View1<int>(ipvt.data(), 2), rcond, View1<float>(z.data(), 2));
    EXPECT_EQ(rcond, 0.f);
  }
  // [1 1; 1 1+d]: cond_1 = (2 + d)^2 / d exactly; the estimate is a lower bound of cond, so RCOND
  // lies above 1/cond but by no more than the estimator's usual factor.
  for (float d : {1e-2f, 1e-4f}) {
    Mat a = from_rows(2, {{1, 1}, {1, 1 + d}});
    std::array<int, 2> ipvt{};
    std::array<float, 2> z{};
    float rcond = -1.f;
    numerics::LUCOND(a.view(), 2, 2, View1<int>(ipvt.data(), 2), rcond, View1<float>(z.data(), 2));
    const float exact = d / ((2 + d) * (2 + d));
    EXPECT_GE(rcond, 0.9f * exact) << "d = " << d;
    EXPECT_LE(rcond, 10.f * exact) << "d = " << d;
  }
  // Near singular to working precision: 1 + RCOND = 1 in float.
  {
    Mat a = from_rows(3, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9.0000005f}});
    std::array<int, 3> ipvt{};
    std::array<float, 3> z{};
    float rcond = -1.f;
    numerics::LUCOND(a.view(), 3, 3, View1<int>(ipvt.data(), 3), rcond, View1<float>(z.data(), 3));
    const volatile float sum = 1.0f + rcond;
    EXPECT_EQ(sum, 1.0f) << "RCOND = " << rcond;
  }
  // Identity: cond 1.
  {
    Mat a = from_rows(3, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    std::array<int, 3> ipvt{};
    std::array<float, 3> z{};
    float rcond = -1.f;
    numerics::LUCOND(a.view(), 3, 3, View1<int>(ipvt.data(), 3), rcond, View1<float>(z.data(), 3));
    EXPECT_FLOAT_EQ(rcond, 1.f);
  }
}

TEST(IVAMAX, FirstOfEqualMagnitudesAndDegenerateLengths)
{
  const float x[] = {1.f, -3.f, 2.f, 3.f, -1.f};
  EXPECT_EQ(numerics::IVAMAX(5, x, 1), 2);
  EXPECT_EQ(numerics::IVAMAX(3, x + 2, 1), 2); // 2, 3, -1: the 3
  EXPECT_EQ(numerics::IVAMAX(3, x, 2), 2);     // 1, 2, -1 by stride 2
  EXPECT_EQ(numerics::IVAMAX(1, x, 1), 1);
  EXPECT_EQ(numerics::IVAMAX(0, x, 1), 0);
}

TEST(VSCAL, FastPathsAndGeneralScaling)
{
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::array<float, 3> v = {inf, nan, -2.f};
  numerics::VSCAL(3, 0.f, v.data(), 1);
  EXPECT_EQ(v, (std::array<float, 3>{0.f, 0.f, 0.f})); // zero fill, not 0 * Inf = NaN

  std::array<float, 7> w = {1, 2, 3, 4, 5, 6, 7}; // 7 = one past the unrolled block of 5
  numerics::VSCAL(7, 3.f, w.data(), 1);
  EXPECT_EQ(w, (std::array<float, 7>{3, 6, 9, 12, 15, 18, 21}));
  numerics::VSCAL(4, -1.f, w.data(), 2);
  EXPECT_EQ(w, (std::array<float, 7>{-3, 6, -9, 12, -15, 18, -21}));
  std::array<float, 2> keep = {nan, 1.f};
  numerics::VSCAL(2, 1.f, keep.data(), 1);
  EXPECT_TRUE(std::isnan(keep[0]));
  numerics::VSCAL(0, 5.f, keep.data(), 1);
  EXPECT_EQ(keep[1], 1.f);
}

TEST(VASUM, AddsInElementOrder)
{
  // 2^24 + 1 + 1 + ...: in element order every 1 is lost to rounding, so the result stays 2^24;
  // any other order would keep some of them.
  std::vector<float> x(13, 1.f);
  x[0] = 16777216.f;
  x[5] = -3.f;
  float plain = 0.f;
  for (float v : x)
    plain += std::fabs(v);
  EXPECT_EQ(numerics::VASUM(13, x.data(), 1), plain);
  EXPECT_EQ(numerics::VASUM(3, x.data() + 4, 2), 1.f + 1.f + 1.f);
  EXPECT_EQ(numerics::VASUM(0, x.data(), 1), 0.f);
}

TEST(VSWAP, UnitAndNegativeStrides)
{
  std::array<float, 4> x = {1, 2, 3, 4};
  std::array<float, 4> y = {5, 6, 7, 8};
  numerics::VSWAP(4, x.data(), 1, y.data(), 1);
  EXPECT_EQ(x, (std::array<float, 4>{5, 6, 7, 8}));
  EXPECT_EQ(y, (std::array<float, 4>{1, 2, 3, 4}));
  // y walked backwards: x(i) <-> y(N + 1 - i).
  numerics::VSWAP(4, x.data(), 1, y.data(), -1);
  EXPECT_EQ(x, (std::array<float, 4>{4, 3, 2, 1}));
  EXPECT_EQ(y, (std::array<float, 4>{8, 7, 6, 5}));
  // Stride 2 on x: elements 1 and 3 with y(1), y(2).
  numerics::VSWAP(2, x.data(), 2, y.data(), 1);
  EXPECT_EQ(x, (std::array<float, 4>{8, 3, 7, 1}));
  EXPECT_EQ(y, (std::array<float, 4>{4, 2, 6, 5}));
}

} // namespace

} // namespace numerics_lu_test
