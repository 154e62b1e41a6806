// lu.h: single-precision dense LU factorisation with partial pivoting, its condition estimate,
// determinant and inverse (the LINPACK routines SGEFA, SGECO and SGEDI of Dongarra, Bunch,
// Moler and Stewart, LINPACK Users' Guide, SIAM 1979), and the vector kernels they use.
#ifndef NUMERICS_LU_H
#define NUMERICS_LU_H

#include <span>

#include "platform/array.h"

namespace numerics {

//! LUFACT: factorises A(LDA, N) in place (A's first extent is LDA). Afterwards A holds U in its
//! upper triangle and, below the diagonal of column k, the negated multipliers of step k;
//! IPVT(k) is the row exchanged with row k at step k, IPVT(N) = N.
//! INFO: 0 when every pivot is non-zero, else the index of the last zero pivot (the
//! factorisation is still completed). Single precision.
void LUFACT(platform::View2<float> A, int LDA, int N, platform::View1<int> IPVT, int& INFO);

//! LUCOND: LUFACT of A (its INFO dropped) and RCOND, an estimate of 1 / cond_1(A) by the method
//! of Cline, Moler, Stewart and Wilkinson (SIAM J. Numer. Anal. 16, 1979); 0 for a zero matrix
//! and for an exactly singular one. Z(N) returns an approximate null vector of unit 1-norm.
//! The caller treats A as singular to working precision when 1 + RCOND == 1 in float.
void LUCOND(platform::View2<float> A,
            int LDA,
            int N,
            platform::View1<int> IPVT,
            float& RCOND,
            platform::View1<float> Z);

//! LUDETI: determinant and/or inverse from the output of LUFACT or LUCOND. JOB 11: both, 1: the
//! inverse only, 10: the determinant only. The determinant is DET[0] * 10^DET[1] with
//! 1 <= |DET[0]| < 10, or DET[0] = 0. The inverse replaces A; WORK(N) is scratch. No test for a
//! zero diagonal: invert only a matrix whose condition estimate is not negligible.
void LUDETI(platform::View2<float> A,
            int LDA,
            int N,
            platform::View1<const int> IPVT,
            std::span<float, 2> DET,
            platform::View1<float> WORK,
            int JOB);

// Level-1 kernels over strided vectors: SX points at the first element, INCX is the distance
// between elements, as in the BLAS.

//! VASUM: sum of |SX(i)| over N elements, stride INCX > 0, added in element order; 0 for N <= 0.
float VASUM(int N, const float* SX, int INCX);

//! VSCAL: SX(i) = SA * SX(i) over N elements, stride INCX > 0. SA = 1 leaves SX as it is,
//! SA = 0 stores zeros (also over Inf and NaN), SA = -1 changes signs. Nothing for N <= 0.
void VSCAL(int N, float SA, float* SX, int INCX);

//! VSWAP: exchanges N elements of SX and SY. A negative stride walks the vector backwards from
//! element 1 + (N - 1) * |stride| down to element 1, as in the BLAS.
void VSWAP(int N, float* SX, int INCX, float* SY, int INCY);

//! IVAMAX: position (1-based, in elements of the strided sequence) of the first element of
//! largest magnitude; 0 for N < 1, 1 for N = 1. INCX > 0.
int IVAMAX(int N, const float* SX, int INCX);

} // namespace numerics

#endif // NUMERICS_LU_H
