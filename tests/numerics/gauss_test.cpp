// gauss_test.cpp: Gauss rules against the moments of their weight functions: an N-point rule
// integrates every polynomial of degree 2N - 1 exactly (2N - 2 with one fixed node, 2N - 3 with
// two).
#include "numerics/gauss.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "numerics/gamma.h"
#include "platform/array.h"

namespace numerics_gauss_test {

namespace {

using platform::View1;

struct Rule {
  std::vector<double> t, w;
};

Rule rule(int kind,
          int n,
          double alpha = 0.0,
          double beta = 0.0,
          int kpts = 0,
          std::array<double, 2> ends = {0.0, 0.0})
{
  Rule r{std::vector<double>(static_cast<std::size_t>(n)),
         std::vector<double>(static_cast<std::size_t>(n))};
  std::vector<double> b(static_cast<std::size_t>(n));
  numerics::GQRULE(kind,
                   n,
                   alpha,
                   beta,
                   kpts,
                   ends,
                   View1<double>(b.data(), n),
                   View1<double>(r.t.data(), n),
                   View1<double>(r.w.data(), n));
  return r;
}

double apply(const Rule& r, int k)
{
  double s = 0.0;
  for (std::size_t i = 0; i < r.t.size(); ++i)
    s += r.w[i] * std::pow(r.t[i], k);
  return s;
}

double factorial(int k)
{
  double f = 1.0;
  for (int i = 2; i <= k; ++i)
    f *= i;
  return f;
}

// Moments of the weight functions, in closed form.
double legendre_moment(int k) // int_-1^1 x^k dx
{
  return k % 2 != 0 ? 0.0 : 2.0 / (k + 1);
}
double hermite_moment(int k) // int x^k exp(-x^2) dx = Gamma((k+1)/2) = (k-1)!! / 2^(k/2) sqrt(pi)
{
  if (k % 2 != 0)
    return 0.0;
  double m = std::sqrt(std::numbers::pi);
  for (int j = 1; j < k; j += 2)
    m *= j / 2.0;
  return m;
}
double laguerre_half_moment(int k) // int x^(k + 1/2) exp(-x) dx = Gamma(k + 3/2)
{
  double m = std::sqrt(std::numbers::pi) / 2.0; // Gamma(3/2)
  for (int j = 1; j <= k; ++j)
    m *= j + 0.5;
  return m;
}

TEST(GQRULE, LegendreSmallRulesInClosedForm)
{
  const Rule r1 = rule(1, 1);
  EXPECT_EQ(r1.t[0], 0.0);
  EXPECT_EQ(r1.w[0], 2.0);
  const Rule r2 = rule(1, 2);
  // A few double roundings of the eigenvalue solve.
  EXPECT_NEAR(r2.t[0], -1.0 / std::sqrt(3.0), 1e-15);
  EXPECT_NEAR(r2.t[1], 1.0 / std::sqrt(3.0), 1e-15);
  EXPECT_NEAR(r2.w[0], 1.0, 1e-15); // a few double roundings of the eigenvalue solve
  EXPECT_NEAR(r2.w[1], 1.0, 1e-15); // a few double roundings of the eigenvalue solve
}

TEST(GQRULE, LegendreIntegratesDegreeTwoNMinusOneExactly)
{
  for (int n : {3, 10, 60, 120}) { // 60 and 120: the spectrum discretisation's sizes
    const Rule r = rule(1, n);
    double wsum = 0.0;
    for (int i = 0; i < n; ++i) {
      wsum += r.w[static_cast<std::size_t>(i)];
      EXPECT_NEAR(
        r.t[static_cast<std::size_t>(i)], -r.t[static_cast<std::size_t>(n - 1 - i)], 1e-14)
        << "symmetry, N = " << n;
      if (i > 0) {
        EXPECT_LT(r.t[static_cast<std::size_t>(i - 1)], r.t[static_cast<std::size_t>(i)]);
      }
    }
    EXPECT_NEAR(wsum, 2.0, 1e-13) << "N = " << n; // double rounding of a sum of N weights
    for (int k = 0; k <= 2 * n - 1; ++k)          // moments at most 2; rounding grows with N
      EXPECT_NEAR(apply(r, k), legendre_moment(k), 1e-13 * n) << "N = " << n << ", x^" << k;
  }
  // Degree 2N is beyond the rule: the 3-point rule gives 2 * 5/9 * (3/5)^3 = 6/25 for x^6, not
  // 2/7.
  // A few double roundings of the eigenvalue solve.
  EXPECT_NEAR(apply(rule(1, 3), 6), 6.0 / 25.0, 1e-15);
}

TEST(GQRULE, ChebyshevFirstKindNodesAndWeights)
{
  const int n = 7;
  const Rule r = rule(2, n);
  for (int i = 1; i <= n; ++i) { // ascending: node i is cos((2(N - i) + 1) pi / 2N)
    EXPECT_NEAR(r.t[static_cast<std::size_t>(i - 1)],
                std::cos((2.0 * (n - i) + 1.0) * std::numbers::pi / (2.0 * n)),
                1e-14);
    // A few double roundings of the eigenvalue solve.
    EXPECT_NEAR(r.w[static_cast<std::size_t>(i - 1)], std::numbers::pi / n, 1e-14);
  }
}

TEST(GQRULE, OtherKindsAgainstTheirMoments)
{
  // Chebyshev second kind: int x^0, x^2, x^4 sqrt(1 - x^2) = pi/2, pi/8, pi/16.
  const Rule c2 = rule(3, 3);
  // A few double roundings of the eigenvalue solve.
  EXPECT_NEAR(apply(c2, 0), std::numbers::pi / 2.0, 1e-14);
  EXPECT_NEAR(apply(c2, 2), std::numbers::pi / 8.0, 1e-14);
  EXPECT_NEAR(apply(c2, 4), std::numbers::pi / 16.0, 1e-14);

  const Rule h = rule(4, 6); // Hermite
  for (int k = 0; k <= 11; ++k)
    EXPECT_NEAR(apply(h, k), hermite_moment(k), 1e-12 * std::max(1.0, hermite_moment(k)))
      << "Hermite x^" << k;

  const Rule l0 = rule(6, 5, 0.0); // Laguerre: int x^k exp(-x) = k!
  for (int k = 0; k <= 9; ++k)
    EXPECT_NEAR(apply(l0, k), factorial(k), 1e-12 * factorial(k)) << "Laguerre x^" << k;

  const Rule lh = rule(6, 5, 0.5); // generalised Laguerre, alpha = 1/2, through DGAMMA
  for (int k = 0; k <= 9; ++k)
    EXPECT_NEAR(apply(lh, k), laguerre_half_moment(k), 1e-12 * laguerre_half_moment(k))
      << "Laguerre(1/2) x^" << k;

  // Jacobi alpha = 1, beta = 0: int_-1^1 (1 - x) x^k = 2/(k+1) for even k, -2/(k+2) for odd k.
  const Rule j = rule(5, 4, 1.0, 0.0);
  for (int k = 0; k <= 7; ++k) {
    const double m = k % 2 == 0 ? 2.0 / (k + 1) : -2.0 / (k + 2);
    // Double rounding of moments up to 2.
    EXPECT_NEAR(apply(j, k), m, 1e-13) << "Jacobi(1,0) x^" << k;
  }
  // Jacobi alpha = beta = 0 is the Legendre rule.
  const Rule j0 = rule(5, 6, 0.0, 0.0);
  const Rule leg = rule(1, 6);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(j0.t[i], leg.t[i], 1e-14); // a few double roundings of the eigenvalue solve
    EXPECT_NEAR(j0.w[i], leg.w[i], 1e-14); // a few double roundings of the eigenvalue solve
  }
}

TEST(GQRULE, UnknownKindIsLegendre)
{
  const Rule r7 = rule(7, 9);
  const Rule r1 = rule(1, 9);
  EXPECT_EQ(r7.t, r1.t);
  EXPECT_EQ(r7.w, r1.w);
}

TEST(GQRULE, FixedEndPointsRadauAndLobatto)
{
  const int n = 5;
  const Rule lob = rule(1, n, 0.0, 0.0, 2, {-1.0, 1.0});
  EXPECT_NEAR(lob.t.front(), -1.0, 1e-14); // a few double roundings of the eigenvalue solve
  EXPECT_NEAR(lob.t.back(), 1.0, 1e-14);   // a few double roundings of the eigenvalue solve
  // The 5-point Lobatto end weights are 2 / (N (N - 1)) = 0.1.
  EXPECT_NEAR(lob.w.front(), 0.1, 1e-14); // a few double roundings of the eigenvalue solve
  for (int k = 0; k <= 2 * n - 3; ++k)
    // A few double roundings of the eigenvalue solve.
    EXPECT_NEAR(apply(lob, k), legendre_moment(k), 1e-14) << "Lobatto x^" << k;

  const Rule rad = rule(1, n, 0.0, 0.0, 1, {-1.0, 0.0});
  EXPECT_NEAR(rad.t.front(), -1.0, 1e-14); // a few double roundings of the eigenvalue solve
  EXPECT_NEAR(rad.w.front(), 2.0 / (n * n), 1e-14); // Radau weight at the fixed end: 2 / N^2
  for (int k = 0; k <= 2 * n - 2; ++k)
    EXPECT_NEAR(apply(rad, k), legendre_moment(k), 1e-14) << "Radau x^" << k;
}

} // namespace

} // namespace numerics_gauss_test
