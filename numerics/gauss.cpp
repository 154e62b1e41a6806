// gauss.cpp: Gauss quadrature rules by the Golub-Welsch method, double precision.
#include "numerics/gauss.h"

#include <cmath>
#include <utility>

#include "numerics/constants.h"
#include "numerics/gamma.h"
#include "numerics/machconst.h"

namespace numerics {

void GQCOEF(int KIND,
            int N,
            double ALPHA,
            double BETA,
            platform::View1<double> B,
            platform::View1<double> T,
            double& MUZERO)
{
  switch (KIND) {
  case 2: // Chebyshev, first kind
    MUZERO = PI;
    for (int i = 1; i <= N - 1; ++i) {
      T(i) = 0.0;
      B(i) = 0.5;
    }
    T(N) = 0.0;
    if (N >= 2)
      B(1) = std::sqrt(0.5);
    return;
  case 3: // Chebyshev, second kind
    MUZERO = PI / 2.0;
    for (int i = 1; i <= N - 1; ++i) {
      T(i) = 0.0;
      B(i) = 0.5;
    }
    T(N) = 0.0;
    return;
  case 4: // Hermite
    MUZERO = std::sqrt(PI);
    for (int i = 1; i <= N - 1; ++i) {
      T(i) = 0.0;
      B(i) = std::sqrt(static_cast<double>(i) / 2.0);
    }
    T(N) = 0.0;
    return;
  case 5: { // Jacobi
    const double ab = ALPHA + BETA;
    double abi = 2.0 + ab;
    MUZERO = std::pow(2.0, ab + 1.0) * DGAMMA(ALPHA + 1.0) * DGAMMA(BETA + 1.0) / DGAMMA(abi);
    T(1) = (BETA - ALPHA) / abi;
    if (N >= 2)
      B(1) = std::sqrt(4.0 * (1.0 + ALPHA) * (1.0 + BETA) / ((abi + 1.0) * abi * abi));
    const double a2b2 = BETA * BETA - ALPHA * ALPHA;
    for (int i = 2; i <= N; ++i) {
      abi = 2.0 * i + ab;
      T(i) = a2b2 / ((abi - 2.0) * abi);
      if (i <= N - 1) {
        const double di = i;
        B(i) = std::sqrt(4.0 * di * (di + ALPHA) * (di + BETA) * (di + ab) /
                         ((abi * abi - 1.0) * abi * abi));
      }
    }
    return;
  }
  case 6: // generalised Laguerre
    MUZERO = DGAMMA(ALPHA + 1.0);
    for (int i = 1; i <= N - 1; ++i) {
      T(i) = 2.0 * i - 1.0 + ALPHA;
      B(i) = std::sqrt(i * (i + ALPHA));
    }
    T(N) = 2.0 * N - 1.0 + ALPHA;
    return;
  default: // Legendre
    MUZERO = 2.0;
    for (int i = 1; i <= N - 1; ++i) {
      T(i) = 0.0;
      const double di = i;
      B(i) = di / std::sqrt(4.0 * di * di - 1.0);
    }
    T(N) = 0.0;
    return;
  }
}

double GQENDP(double X, int N, platform::View1<const double> T, platform::View1<const double> B)
{
  double delta = T(1) - X;
  for (int i = 2; i <= N - 1; ++i)
    delta = (T(i) - X) - B(i - 1) * B(i - 1) / delta;
  return 1.0 / delta;
}

void GQEIGN(int N,
            platform::View1<double> T,
            platform::View1<double> B,
            platform::View1<double> W,
            int& IERR)
{
  IERR = 0;
  if (N <= 1)
    return;
  const double machep = DMCONS(4);
  B(N) = 0.0;
  for (int l = 1; l <= N; ++l) {
    int iter = 0;
    for (;;) {
      int m = l;
      for (; m < N; ++m) {
        if (std::fabs(B(m)) <= machep * (std::fabs(T(m)) + std::fabs(T(m + 1))))
          break;
      }
      if (m == l)
        break;
      if (iter == 30) {
        IERR = l;
        return;
      }
      ++iter;
      // Shift from the leading 2 x 2 block.
      double p = T(l);
      double g = (T(l + 1) - p) / (2.0 * B(l));
      double r = std::sqrt(g * g + 1.0);
      g = T(m) - p + B(l) / (g + (g >= 0.0 ? std::fabs(r) : -std::fabs(r)));
      double s = 1.0;
      double c = 1.0;
      p = 0.0;
      for (int i = m - 1; i >= l; --i) {
        const double f = s * B(i);
        const double b = c * B(i);
        if (std::fabs(f) >= std::fabs(g)) {
          c = g / f;
          r = std::sqrt(c * c + 1.0);
          B(i + 1) = f * r;
          s = 1.0 / r;
          c = c * s;
        } else {
          s = f / g;
          r = std::sqrt(s * s + 1.0);
          B(i + 1) = g * r;
          c = 1.0 / r;
          s = s * c;
        }
        g = T(i + 1) - p;
        r = (T(i) - g) * s + 2.0 * c * b;
        p = s * r;
        T(i + 1) = g + p;
        g = c * r - b;
        const double wf = W(i + 1);
        W(i + 1) = s * W(i) + c * wf;
        W(i) = c * W(i) - s * wf;
      }
      T(l) = T(l) - p;
      B(l) = g;
      B(m) = 0.0;
    }
  }
  // Ascending order by selection; the first of equal values stays first.
  for (int i = 1; i <= N - 1; ++i) {
    int k = i;
    double p = T(i);
    for (int j = i + 1; j <= N; ++j) {
      if (T(j) < p) {
        k = j;
        p = T(j);
      }
    }
    if (k != i) {
      T(k) = T(i);
      T(i) = p;
      std::swap(W(i), W(k));
    }
  }
}

void GQRULE(int KIND,
            int N,
            double ALPHA,
            double BETA,
            int KPTS,
            std::span<const double, 2> ENDPTS,
            platform::View1<double> B,
            platform::View1<double> T,
            platform::View1<double> W)
{
  if (N < 1)
    return;
  double muzero = 0.0;
  GQCOEF(KIND, N, ALPHA, BETA, B, T, muzero);
  const platform::View1<const double> tc(T.data(), N);
  const platform::View1<const double> bc(B.data(), N);
  if (KPTS != 0 && N >= 2) {
    if (KPTS == 2) { // both ends fixed
      const double gam = GQENDP(ENDPTS[0], N, tc, bc);
      const double t1 = (ENDPTS[0] - ENDPTS[1]) / (GQENDP(ENDPTS[1], N, tc, bc) - gam);
      B(N - 1) = std::sqrt(t1);
      T(N) = ENDPTS[0] + gam * t1;
    } else { // one end fixed
      T(N) = GQENDP(ENDPTS[0], N, tc, bc) * B(N - 1) * B(N - 1) + ENDPTS[0];
    }
  }
  W(1) = 1.0;
  for (int i = 2; i <= N; ++i)
    W(i) = 0.0;
  int ierr = 0;
  GQEIGN(N, T, B, W, ierr);
  for (int i = 1; i <= N; ++i)
    W(i) = muzero * W(i) * W(i);
}

} // namespace numerics
