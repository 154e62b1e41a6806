// lu.cpp: LINPACK-style LU factorisation, condition estimate, determinant and inverse in single
// precision, over column-major matrices with a leading dimension; dot products and a*x + y
// updates come from the system BLAS.
#include "numerics/lu.h"

#include <cmath>

#include "numerics/blas.h"

namespace numerics {

float VASUM(int N, const float* SX, int INCX)
{
  float stemp = 0.0f;
  if (N <= 0 || INCX <= 0)
    return stemp;
  if (INCX != 1) {
    for (int i = 0; i < N; ++i)
      stemp += std::fabs(SX[static_cast<std::ptrdiff_t>(i) * INCX]);
    return stemp;
  }
  // Unit stride, unrolled by 6; the additions still go in element order.
  const int m = N % 6;
  for (int i = 0; i < m; ++i)
    stemp += std::fabs(SX[i]);
  for (int i = m; i < N; i += 6) {
    stemp += std::fabs(SX[i]);
    stemp += std::fabs(SX[i + 1]);
    stemp += std::fabs(SX[i + 2]);
    stemp += std::fabs(SX[i + 3]);
    stemp += std::fabs(SX[i + 4]);
    stemp += std::fabs(SX[i + 5]);
  }
  return stemp;
}

void VSCAL(int N, float SA, float* SX, int INCX)
{
  if (N <= 0 || INCX <= 0 || SA == 1.0f)
    return;
  const auto at = [&](int i) -> float& { return SX[static_cast<std::ptrdiff_t>(i) * INCX]; };
  if (SA == 0.0f) { // zero fill: no 0 * Inf = NaN
    for (int i = 0; i < N; ++i)
      at(i) = SA;
    return;
  }
  if (SA == -1.0f) {
    for (int i = 0; i < N; ++i)
      at(i) = -at(i);
    return;
  }
  if (INCX != 1) {
    for (int i = 0; i < N; ++i)
      at(i) = SA * at(i);
    return;
  }
  const int m = N % 5;
  for (int i = 0; i < m; ++i)
    SX[i] = SA * SX[i];
  for (int i = m; i < N; i += 5) {
    SX[i] = SA * SX[i];
    SX[i + 1] = SA * SX[i + 1];
    SX[i + 2] = SA * SX[i + 2];
    SX[i + 3] = SA * SX[i + 3];
    SX[i + 4] = SA * SX[i + 4];
  }
}

void VSWAP(int N, float* SX, int INCX, float* SY, int INCY)
{
  if (N <= 0)
    return;
  if (INCX == 1 && INCY == 1) {
    const int m = N % 3;
    for (int i = 0; i < m; ++i) {
      const float t = SX[i];
      SX[i] = SY[i];
      SY[i] = t;
    }
    for (int i = m; i < N; i += 3) {
      float t = SX[i];
      SX[i] = SY[i];
      SY[i] = t;
      t = SX[i + 1];
      SX[i + 1] = SY[i + 1];
      SY[i + 1] = t;
      t = SX[i + 2];
      SX[i + 2] = SY[i + 2];
      SY[i + 2] = t;
    }
    return;
  }
  std::ptrdiff_t ix = INCX < 0 ? static_cast<std::ptrdiff_t>(N - 1) * -INCX : 0;
  std::ptrdiff_t iy = INCY < 0 ? static_cast<std::ptrdiff_t>(N - 1) * -INCY : 0;
  for (int i = 0; i < N; ++i) {
    const float t = SX[ix];
    SX[ix] = SY[iy];
    SY[iy] = t;
    ix += INCX;
    iy += INCY;
  }
}

int IVAMAX(int N, const float* SX, int INCX)
{
  if (N < 1 || INCX <= 0)
    return 0;
  int imax = 1;
  float smax = std::fabs(SX[0]);
  for (int i = 2; i <= N; ++i) {
    const float v = std::fabs(SX[static_cast<std::ptrdiff_t>(i - 1) * INCX]);
    if (v > smax) { // strictly larger: the first of equal magnitudes wins
      imax = i;
      smax = v;
    }
  }
  return imax;
}

void LUFACT(platform::View2<float> A, int /*LDA*/, int N, platform::View1<int> IPVT, int& INFO)
{
  INFO = 0;
  for (int k = 1; k <= N - 1; ++k) {
    const int l = IVAMAX(N - k + 1, &A(k, k), 1) + k - 1;
    IPVT(k) = l;
    if (A(l, k) == 0.0f) {
      INFO = k;
      continue;
    }
    if (l != k) {
      const float t = A(l, k);
      A(l, k) = A(k, k);
      A(k, k) = t;
    }
    const float t = -1.0f / A(k, k);
    VSCAL(N - k, t, &A(k + 1, k), 1);
    for (int j = k + 1; j <= N; ++j) {
      const float tj = A(l, j);
      if (l != k) {
        A(l, j) = A(k, j);
        A(k, j) = tj;
      }
      saxpy(N - k, tj, &A(k + 1, k), 1, &A(k + 1, j), 1);
    }
  }
  if (N >= 1) {
    IPVT(N) = N;
    if (A(N, N) == 0.0f)
      INFO = N;
  }
}

void LUCOND(platform::View2<float> A,
            int LDA,
            int N,
            platform::View1<int> IPVT,
            float& RCOND,
            platform::View1<float> Z)
{
  // 1-norm of A.
  float anorm = 0.0f;
  for (int j = 1; j <= N; ++j)
    anorm = std::fmax(anorm, VASUM(N, &A(1, j), 1));

  int info = 0;
  LUFACT(A, LDA, N, IPVT, info);
  if (N < 1) {
    RCOND = 0.0f;
    return;
  }
  float* z = &Z(1);

  // Solve trans(U) * w = e, the signs of e chosen to make w grow.
  float ek = 1.0f;
  for (int j = 1; j <= N; ++j)
    Z(j) = 0.0f;
  for (int k = 1; k <= N; ++k) {
    if (Z(k) != 0.0f)
      ek = std::copysign(std::fabs(ek), -Z(k));
    if (std::fabs(ek - Z(k)) > std::fabs(A(k, k))) {
      const float s = std::fabs(A(k, k)) / std::fabs(ek - Z(k));
      VSCAL(N, s, z, 1);
      ek = s * ek;
    }
    float wk = ek - Z(k);
    float wkm = -ek - Z(k);
    float s = std::fabs(wk);
    float sm = std::fabs(wkm);
    if (A(k, k) != 0.0f) {
      wk = wk / A(k, k);
      wkm = wkm / A(k, k);
    } else {
      wk = 1.0f;
      wkm = 1.0f;
    }
    if (k < N) {
      for (int j = k + 1; j <= N; ++j) {
        sm = sm + std::fabs(Z(j) + wkm * A(k, j));
        Z(j) = Z(j) + wk * A(k, j);
        s = s + std::fabs(Z(j));
      }
      if (s < sm) {
        const float t = wkm - wk;
        wk = wkm;
        for (int j = k + 1; j <= N; ++j)
          Z(j) = Z(j) + t * A(k, j);
      }
    }
    Z(k) = wk;
  }
  VSCAL(N, 1.0f / VASUM(N, z, 1), z, 1);

  // Solve trans(L) * y = w.
  for (int k = N; k >= 1; --k) {
    if (k < N)
      Z(k) = Z(k) + sdot(N - k, &A(k + 1, k), 1, &Z(k + 1), 1);
    if (std::fabs(Z(k)) > 1.0f)
      VSCAL(N, 1.0f / std::fabs(Z(k)), z, 1);
    const int l = IPVT(k);
    const float t = Z(l);
    Z(l) = Z(k);
    Z(k) = t;
  }
  VSCAL(N, 1.0f / VASUM(N, z, 1), z, 1);
  float ynorm = 1.0f;

  // Solve L * v = y.
  for (int k = 1; k <= N; ++k) {
    const int l = IPVT(k);
    const float t = Z(l);
    Z(l) = Z(k);
    Z(k) = t;
    if (k < N)
      saxpy(N - k, t, &A(k + 1, k), 1, &Z(k + 1), 1);
    if (std::fabs(Z(k)) > 1.0f) {
      const float s = 1.0f / std::fabs(Z(k));
      VSCAL(N, s, z, 1);
      ynorm = s * ynorm;
    }
  }
  float s = 1.0f / VASUM(N, z, 1);
  VSCAL(N, s, z, 1);
  ynorm = s * ynorm;

  // Solve U * z = v.
  for (int k = N; k >= 1; --k) {
    if (std::fabs(Z(k)) > std::fabs(A(k, k))) {
      const float sk = std::fabs(A(k, k)) / std::fabs(Z(k));
      VSCAL(N, sk, z, 1);
      ynorm = sk * ynorm;
    }
    if (A(k, k) != 0.0f)
      Z(k) = Z(k) / A(k, k);
    else
      Z(k) = 1.0f;
    if (k > 1)
      saxpy(k - 1, -Z(k), &A(1, k), 1, z, 1);
  }
  s = 1.0f / VASUM(N, z, 1);
  VSCAL(N, s, z, 1);
  ynorm = s * ynorm;

  RCOND = anorm != 0.0f ? ynorm / anorm : 0.0f;
}

void LUDETI(platform::View2<float> A,
            int /*LDA*/,
            int N,
            platform::View1<const int> IPVT,
            std::span<float, 2> DET,
            platform::View1<float> WORK,
            int JOB)
{
  if (JOB / 10 != 0) {
    DET[0] = 1.0f;
    DET[1] = 0.0f;
    for (int i = 1; i <= N; ++i) {
      if (IPVT(i) != i)
        DET[0] = -DET[0];
      DET[0] = A(i, i) * DET[0];
      if (DET[0] == 0.0f)
        break;
      while (std::fabs(DET[0]) < 1.0f) {
        DET[0] = 10.0f * DET[0];
        DET[1] = DET[1] - 1.0f;
      }
      while (std::fabs(DET[0]) >= 10.0f) {
        DET[0] = DET[0] / 10.0f;
        DET[1] = DET[1] + 1.0f;
      }
    }
  }
  if (JOB % 10 == 0)
    return;

  // inverse(U) in place.
  for (int k = 1; k <= N; ++k) {
    A(k, k) = 1.0f / A(k, k);
    const float t = -A(k, k);
    if (k > 1)
      VSCAL(k - 1, t, &A(1, k), 1);
    for (int j = k + 1; j <= N; ++j) {
      const float tj = A(k, j);
      A(k, j) = 0.0f;
      saxpy(k, tj, &A(1, k), 1, &A(1, j), 1);
    }
  }
  // inverse(U) * inverse(L).
  for (int k = N - 1; k >= 1; --k) {
    for (int i = k + 1; i <= N; ++i) {
      WORK(i) = A(i, k);
      A(i, k) = 0.0f;
    }
    for (int j = k + 1; j <= N; ++j)
      saxpy(N, WORK(j), &A(1, j), 1, &A(1, k), 1);
    const int l = IPVT(k);
    if (l != k)
      VSWAP(N, &A(1, k), 1, &A(1, l), 1);
  }
}

} // namespace numerics
