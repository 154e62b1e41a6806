// matkit.cpp: small matrix kit and table interpolation, single precision.
#include "numerics/matkit.h"

#include <algorithm>
#include <cmath>

namespace numerics {

void MATCPY(platform::View2<const float> A, platform::View2<float> B, int N, int M)
{
  for (int j = 1; j <= M; ++j)
    for (int i = 1; i <= N; ++i)
      B(i, j) = A(i, j);
}

void MATLU(platform::View2<float> A, platform::View1<int> IP, int N, int& IERR)
{
  if (N < 1) {
    IERR = -1;
    return;
  }
  for (int i = 1; i <= N; ++i)
    IP(i) = i;
  for (int k = 1; k <= N; ++k) {
    int best = k;
    float amax = std::fabs(A(IP(k), k));
    for (int j = k + 1; j <= N; ++j) {
      const float v = std::fabs(A(IP(j), k));
      if (v > amax) {
        best = j;
        amax = v;
      }
    }
    std::swap(IP(best), IP(k));
    const int prow = IP(k);
    const float p = A(prow, k);
    if (p == 0.0f) {
      IERR = -2;
      return;
    }
    for (int j = k + 1; j <= N; ++j) {
      const int r = IP(j);
      A(r, k) = A(r, k) / p;
      for (int c = k + 1; c <= N; ++c)
        A(r, c) = A(r, c) - A(prow, c) * A(r, k);
    }
  }
  IERR = 0;
}

void MATSOL(platform::View2<const float> A,
            platform::View1<const int> IP,
            int N,
            platform::View1<float> X,
            platform::View1<const float> B,
            int& IERR)
{
  if (N < 1) {
    IERR = -1;
    return;
  }
  for (int i = 1; i <= N; ++i) {
    float sum = 0.0f;
    for (int j = 1; j < i; ++j)
      sum += X(IP(j)) * A(IP(i), j);
    X(IP(i)) = B(IP(i)) - sum;
  }
  for (int c = N; c >= 1; --c) {
    float sum = 0.0f;
    for (int j = c + 1; j <= N; ++j)
      sum += X(IP(j)) * A(IP(c), j);
    const float diag = A(IP(c), c);
    if (diag == 0.0f) {
      IERR = -2;
      return;
    }
    X(IP(c)) = (X(IP(c)) - sum) / diag;
  }
  IERR = 0;
}

void MATINV(platform::View2<const float> A,
            int N,
            platform::View2<float> AINV,
            platform::View2<float> WORK,
            platform::View1<int> IP,
            int& IERR)
{
  IERR = 0;
  MATCPY(A, WORK, N, N);
  MATLU(WORK, IP, N, IERR);
  if (IERR != 0)
    return;
  const platform::View2<const float> lu(WORK.data(), WORK.extent1(), WORK.extent2());
  const platform::View1<float> x = WORK.column(N + 1);
  const platform::View1<float> e = WORK.column(N + 2);
  for (int d = 1; d <= N; ++d) {
    for (int i = 1; i <= N; ++i)
      e(i) = i == d ? 1.0f : 0.0f;
    MATSOL(lu, const_view(IP), N, x, const_view(e), IERR);
    if (IERR != 0)
      return;
    for (int i = 1; i <= N; ++i)
      AINV(i, d) = x(IP(i));
  }
}

void MATPRD(platform::View2<const float> A,
            platform::View2<const float> B,
            platform::View2<float> C,
            int N,
            int K,
            int M)
{
  for (int i = 1; i <= N; ++i) {
    for (int j = 1; j <= M; ++j) {
      float sum = 0.0f;
      for (int k = 1; k <= K; ++k)
        sum += A(i, k) * B(k, j);
      C(i, j) = sum;
    }
  }
}

void MATIDN(platform::View2<float> A, int N, int M)
{
  for (int j = 1; j <= M; ++j)
    for (int i = 1; i <= N; ++i)
      A(i, j) = i == j ? 1.0f : 0.0f;
}

void IFILL(int N, int IVAL, platform::View1<int> IA)
{
  for (int i = 1; i <= N; ++i)
    IA(i) = IVAL;
}

void TABINT(std::string_view CLOW,
            std::string_view CHIGH,
            int N,
            platform::View1<const float> X,
            platform::View1<const float> Y,
            float XV,
            float& YV,
            int& ISTAT)
{
  const char low = CLOW.empty() ? ' ' : CLOW.front();
  const char high = CHIGH.empty() ? ' ' : CHIGH.front();
  if (N < 2) {
    ISTAT = -1;
    return;
  }
  if (XV < X(1)) {
    if (low == 'L' || low == 'l') {
      if (X(1) >= X(2)) {
        ISTAT = -2;
        return;
      }
      const float slope = (Y(2) - Y(1)) / (X(2) - X(1));
      YV = Y(1) + slope * (XV - X(1));
    } else {
      YV = Y(1);
    }
    ISTAT = 1;
    return;
  }
  for (int i = 2; i <= N; ++i) {
    if (X(i) <= X(i - 1)) {
      ISTAT = -2;
      return;
    }
    if (XV <= X(i)) {
      const float slope = (Y(i) - Y(i - 1)) / (X(i) - X(i - 1));
      YV = Y(i - 1) + slope * (XV - X(i - 1));
      ISTAT = 0;
      return;
    }
  }
  ISTAT = 2;
  if (high == 'C' || high == 'c') {
    YV = Y(N);
  } else {
    const float slope = (Y(N) - Y(N - 1)) / (X(N) - X(N - 1));
    YV = Y(N) + slope * (XV - X(N));
  }
}

} // namespace numerics
