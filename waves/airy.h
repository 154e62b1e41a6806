// airy.h: linear (Airy) waves: the one solver of the dispersion relation w^2 = g k tanh(k d),
// the Airy set-up of a deterministic wave, the wave number on a uniform current and a linear
// wave length in double precision.
// Notation: w circular frequency [rad/s], k wave number [1/m], d water depth, g gravity.
#ifndef WAVES_AIRY_H
#define WAVES_AIRY_H

namespace waves {

//! WK118: the wave number WK of circular frequency OMEGA in water of depth DEPTH, from the
//! dispersion relation OMEGA^2 = GRAV k tanh(k DEPTH). Newton's method on k0 / k - tanh(k d)
//! from the deep-water number k0 = OMEGA^2 / GRAV: the iterates rise monotonically to the root,
//! so the signed relative step is the stopping test; the relative tolerance is TOL, but never
//! below 1e-5 (single precision), and at most 200 steps are taken. Single precision.
//! Special returns, for the callers to judge: OMEGA = 0 or GRAV <= 0 gives WK = 1e-6 with
//! NIT = 1000; DEPTH <= 0 or k0 DEPTH >= 20 (deep water: tanh differs from 1 by below 1e-17)
//! gives WK = k0 with NIT = 0. Otherwise NIT is the number of Newton steps, 1 .. 200.
//! Never fails.
void WK118(float OMEGA, float& WK, float GRAV, float DEPTH, float TOL, int& NIT);

//! AIRY83: the Airy solution of wave IWAVE of SEATAB.WAVE (height column 2, period column 3)
//! at the depth SEATAB.DEPTH with gravity EXECTL.GRAV: WAVTAB.WACO columns 1-5 (length,
//! circular frequency, wave number, amplitude H/2, sinh(k DEPTH) or 0 when k DEPTH > 10) and
//! SEATAB.WEXTR columns 1 and 2 (H/2 each). WK118 with tolerance 1e-5; the iteration report
//! is listed at print level 7 and whenever 50 or more steps were needed.
//! IERR: set to 0; -1 when WK118 needed 50 or more steps (listed; WACO and WEXTR untouched).
void AIRY83(int IWAVE, int& IERR);

//! WNUMCU: the wave number WK and intrinsic circular frequency OMEGAR of a wave of absolute
//! circular frequency OMEGA riding on a uniform current U along its direction:
//! OMEGA = sqrt(GRAV k tanh(k DEPTH)) + k U, by the secant method from the wave numbers of
//! OMEGA and of OMEGA - U k (WK118, tolerance 1e-6), at most 50 steps, until the residual is
//! below 1e-6 rad/s. That absolute test cannot pass where single precision rounds the residual
//! by more (from about 10 rad/s: a model in a tank); whenever the secant ends without a root
//! of positive wave number, the root is found by bracketing in double precision instead: the
//! one root of a following current, the smaller of the two of an opposing one (the wave whose
//! energy still travels against the current). Single-precision results.
//! Failure: both outputs -1.0 without a current (U = 0: call it only with a current), and when
//! an opposing current blocks the wave (no positive wave number satisfies the relation).
void WNUMCU(float OMEGA, float GRAV, float DEPTH, float U, float& OMEGAR, float& WK);

//! LINWL: the linear wave length L of period T in depth D, in double precision, with gravity
//! and pi from WTHCOM: Newton's method on L - L0 tanh(2 pi D / L) from the deep-water length
//! L0 = g T^2 / (2 pi), until the relative step is at most 1e-5; the length of that last step
//! is returned (before its correction). A period or depth that is not positive (or a gravity
//! that gives no positive L0) returns L0 without iterating.
void LINWL(float T, float D, double& L);

} // namespace waves

#endif // WAVES_AIRY_H
