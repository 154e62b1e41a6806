// matkit.h: small single-precision matrix routines (inverse, product, identity, copy), the
// cross product, an integer fill, a finiteness test and piecewise-linear table look-up. Matrices
// are column-major with leading dimension equal to their row count: an N x M matrix is a View2 of
// extents N, M.
#ifndef NUMERICS_MATKIT_H
#define NUMERICS_MATKIT_H

#include <cstddef>
#include <span>
#include <string_view>

#include "numerics/views.h"
#include "platform/array.h"

namespace numerics {

//! MATINV: AINV = inverse of A(N, N) by MATLU and MATSOL; A unchanged. WORK(N, N + 2), IP(N):
//! scratch. IERR: set to 0 on entry; -1 N < 1; -2 a zero pivot (singular A). On failure AINV is
//! left as it came.
void MATINV(platform::View2<const float> A,
            int N,
            platform::View2<float> AINV,
            platform::View2<float> WORK,
            platform::View1<int> IP,
            int& IERR);

//! MATCPY: B(N, M) = A(N, M).
void MATCPY(platform::View2<const float> A, platform::View2<float> B, int N, int M);

//! MATLU: LU factorisation of A(N, N) in place without moving rows: IP(k) is the row of the k-th
//! pivot (largest magnitude in column k among the remaining rows, the first on ties); the
//! multipliers are stored in the pivot rows' places. IERR 0; -1 N < 1; -2 a zero pivot.
void MATLU(platform::View2<float> A, platform::View1<int> IP, int N, int& IERR);

//! MATSOL: solves A x = B with the factors of MATLU; the component of unknown i is left in
//! X(IP(i)). IERR 0; -1 N < 1; -2 a zero diagonal element.
void MATSOL(platform::View2<const float> A,
            platform::View1<const int> IP,
            int N,
            platform::View1<float> X,
            platform::View1<const float> B,
            int& IERR);

//! MATPRD: C(N, M) = A(N, K) B(K, M), sums from 0 in increasing k. C must not overlap A or B.
void MATPRD(platform::View2<const float> A,
            platform::View2<const float> B,
            platform::View2<float> C,
            int N,
            int K,
            int M);

//! MATIDN: A(N, M) = 0 with ones at (i, i), i = 1 .. min(N, M).
void MATIDN(platform::View2<float> A, int N, int M);

//! IFILL: IA(i) = IVAL, i = 1 .. N; nothing when N < 1.
void IFILL(int N, int IVAL, platform::View1<int> IA);

//! Whether every value of V is finite (no NaN, no infinity); true for no values. x * 0 is +-0 for
//! a finite x and NaN for an infinite one or a NaN (IEEE 754), and a NaN stays NaN through a sum:
//! the sum of the products is a number exactly when every value is finite. Inline, two operations
//! a value and no branch: the load routines ask it for the result of every member at every step.
//! It holds only under IEEE arithmetic: with finite math assumed, the compiler may fold x * 0 to 0
//! and x == x to true, and every span would pass.
#if __FINITE_MATH_ONLY__
#error "all_finite needs NaN and infinities: build without -ffast-math, -ffinite-math-only"
#endif
inline bool all_finite(std::span<const float> V)
{
  float zero = 0.0f;
  for (const float x : V)
    zero += x * 0.0f;
  return zero == zero; // false only for NaN
}

//! The place (from 1) of the first value of V that is not finite; 0 when every one is. The cheap
//! test first: a refusal wants the place, a record that passes does not.
inline int first_non_finite(std::span<const float> V)
{
  if (all_finite(V))
    return 0;
  for (std::size_t i = 0; i < V.size(); ++i)
    if (!(V[i] - V[i] == 0.0f)) // NaN for a NaN or an infinity
      return static_cast<int>(i) + 1;
  return 0;
}

//! CROSS3: C = A x B. Every input is read before C is written, so C may be A or B.
//! Inline: the member loads take one per segment and step.
inline void CROSS3(std::span<const float, 3> A, std::span<const float, 3> B, std::span<float, 3> C)
{
  const float a1 = A[0], a2 = A[1], a3 = A[2];
  const float b1 = B[0], b2 = B[1], b3 = B[2];
  C[0] = a2 * b3 - a3 * b2;
  C[1] = a3 * b1 - b3 * a1;
  C[2] = b2 * a1 - a2 * b1;
}

//! TABINT: YV = the piecewise-linear value at XV of the table X(1 .. N), Y(1 .. N) (X strictly
//! rising; only the pairs scanned are checked). Below X(1): constant Y(1), or linear
//! extrapolation when CLOW begins with "L"/"l". Above X(N): linear extrapolation, or constant
//! Y(N) when CHIGH begins with "C"/"c". ISTAT: 0 inside the table, 1 below, 2 above; -1 N < 2,
//! -2 abscissae not rising (YV unchanged on both).
void TABINT(std::string_view CLOW,
            std::string_view CHIGH,
            int N,
            platform::View1<const float> X,
            platform::View1<const float> Y,
            float XV,
            float& YV,
            int& ISTAT);

// The same routines for callers whose read-only arguments are mutable views.
inline void MATINV(platform::View2<float> A,
                   int N,
                   platform::View2<float> AINV,
                   platform::View2<float> WORK,
                   platform::View1<int> IP,
                   int& IERR)
{
  MATINV(const_view(A), N, AINV, WORK, IP, IERR);
}
inline void MATCPY(platform::View2<float> A, platform::View2<float> B, int N, int M)
{
  MATCPY(const_view(A), B, N, M);
}
inline void MATPRD(platform::View2<float> A,
                   platform::View2<float> B,
                   platform::View2<float> C,
                   int N,
                   int K,
                   int M)
{
  MATPRD(const_view(A), const_view(B), C, N, K, M);
}
inline void TABINT(std::string_view CLOW,
                   std::string_view CHIGH,
                   int N,
                   platform::View1<float> X,
                   platform::View1<float> Y,
                   float XV,
                   float& YV,
                   int& ISTAT)
{
  TABINT(CLOW, CHIGH, N, const_view(X), const_view(Y), XV, YV, ISTAT);
}

} // namespace numerics

#endif // NUMERICS_MATKIT_H
