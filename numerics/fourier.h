// fourier.h: real Fourier synthesis (cosine and sine coefficients to equally spaced samples over
// one period) by a radix-2 fast algorithm with a cosine table.
#ifndef NUMERICS_FOURIER_H
#define NUMERICS_FOURIER_H

#include <span>
#include <vector>

namespace numerics {

//! RPS: samples Y(1 + j INC2), j = 0 .. N-1, N = 2^M, of RPSBLK from the N coefficients
//! c_k = X(1 + (k-1) INC1) of RPSBLK:
//!   Y = (1/sqrt(N)) [a_0 + (-1)^j a_(N/2) + 2 sum_(k=1..N/2-1) (a_k cos(2 pi k j / N) +
//!       b_k sin(2 pi k j / N))],
//! with c_1 = a_0, c_(k+1) = a_k (k = 1 .. N/2 - 1), c_(N/2+1) = a_(N/2), c_(N/2+1+k) = b_k;
//! and Y(1 + N INC2) = Y(1). Single precision. M >= 2 sets up (RPSINI); M = -1 reuses the sizes
//! and the cosine table of the previous set-up, which live in GRIDSM's first words. The work
//! area is GRIDSM.WORK, overwritten by every call.
//! Fatal (message on standard output, exit status 1 through the record I/O layer's process exit):
//! M < 2 other than -1, M = -1 before any set-up, M > 13, and strides that would reach beyond
//! X(8192) or Y(8193).
void RPS(int M, int INC1, int INC2);

//! RPSINI: set-up of RPS for N = 2^M: the sizes and the scale in RPSBLK, the cosine table in
//! GRIDSM. M < 2: "1* ERROR IN RPS ... M =" M ", SHOULD BE .GE. 2 *" on standard output and the
//! end of the run (status 1); likewise M > 13 (", SHOULD BE .LE. 13 *").
void RPSINI(int M);

//! FFTDRV: the transform of RPS from FTCOEF (left unchanged) into FTSAMP(1 .. 1 + N INC2), with a
//! work area of 5N reals allocated for the call and released after it. M >= 2 on every call; any
//! other M (also -1: FFTDRV keeps no tables) ends the run as in RPSINI. An allocation failure
//! writes "      Array allocation error, stat=" and the status on standard error and returns
//! with FTSAMP untouched; so do FTCOEF or FTSAMP shorter than the transform needs ("      Array
//! size error, N =").
void FFTDRV(int M, int INC1, int INC2);

//! RPSINA: set-up of FFTDRV: the sizes, a work area of 5N reals in WORK with the cosine table in
//! its first N/4 - 1 elements. M < 2 ends the run as in RPSINI. ISTAT 0, or the status of a
//! failed allocation (after its message on standard error; WORK is then empty).
void RPSINA(int M, std::vector<float>& WORK, int& ISTAT);

//! The synthesis of RPS without its scale, into caller's storage: Y(j) = a_0 + (-1)^j a_(N/2) +
//! 2 sum_(k=1..N/2-1) (a_k cos(2 pi k j / N) + b_k sin(2 pi k j / N)), j = 0 .. N-1, from COEF
//! (N values in RPS's order: a_0 .. a_(N/2), b_1 .. b_(N/2-1)), N = 2^M, M >= 2. WORK is a work
//! area set up by RPSINA for the same M (cosine table, then room for the two halves); COEF and Y
//! hold at least N values and may be the same storage. Allocates nothing; FTCOEF and FTSAMP are
//! not touched. Returns false, with Y untouched, when WORK, COEF or Y is too short for M.
bool real_synthesis(int M, std::span<float> WORK, std::span<const float> COEF, std::span<float> Y);

} // namespace numerics

#endif // NUMERICS_FOURIER_H
