// blas.h: the level-1 BLAS routines taken from the system library (reference BLAS, Fortran
// calling convention: every argument by address, single-precision results in a register), with
// thin wrappers in the program's argument order.
#ifndef NUMERICS_BLAS_H
#define NUMERICS_BLAS_H

extern "C" {
float sdot_(const int* n, const float* sx, const int* incx, const float* sy, const int* incy);
void saxpy_(const int* n,
            const float* sa,
            const float* sx,
            const int* incx,
            float* sy,
            const int* incy);
}

namespace numerics {

//! sdot: sum of SX(i) * SY(i) over N elements with strides INCX, INCY (0 when N <= 0).
inline float sdot(int N, const float* SX, int INCX, const float* SY, int INCY)
{
  return sdot_(&N, SX, &INCX, SY, &INCY);
}

//! saxpy: SY(i) = SY(i) + SA * SX(i) over N elements with strides INCX, INCY.
inline void saxpy(int N, float SA, const float* SX, int INCX, float* SY, int INCY)
{
  saxpy_(&N, &SA, SX, &INCX, SY, &INCY);
}

} // namespace numerics

#endif // NUMERICS_BLAS_H
