// stokes.h: Stokes fifth-order waves: the set-up of a deterministic wave (the height and
// dispersion equations solved for k d and the expansion parameter), and the surface and the
// particle kinematics of a solved wave at a point.
// Notation: z up from the sea floor, still water at z = DEPTH; theta = k (x' - c t), crest at
// theta = 0; beta = k d; epsilon the first-harmonic surface amplitude times k.
#ifndef WAVES_STOKES_H
#define WAVES_STOKES_H

#include <span>

#include "platform/array.h"

namespace waves {

//! The coefficients of the expansion at beta = k d (Skjelbreia & Hendrickson 1961, in the
//! form with sigma = sech^2 beta that stays finite in deep water). Single precision.
struct StokesCoefficients {
  float A11, A13, A15, A22, A24, A33, A35, A44, A55;
  float B22, B24, B33, B35, B44, B55;
  float C1, C2;
  float tau; // tanh beta
};

//! The coefficient table at BETA, written in e = exp(-BETA) so that nothing overflows in deep
//! water. Single precision.
StokesCoefficients stokes_coefficients(float BETA);

//! STKRES: the residuals of the Stokes equations at X(1) = beta, X(2) = epsilon for the wave of
//! the set-up in progress (its height, period, gravity and depth): F(1) the height equation
//! divided by beta, F(2) the dispersion relation. N is not used.
void STKRES(int N, platform::View1<const float> X, platform::View1<float> F);

//! STOK83: the Stokes fifth-order solution of wave IWAVE of SEATAB.WAVE (height column 2,
//! period column 3) at SEATAB.DEPTH, gravity EXECTL.GRAV. SNS01A (DSTEP 1e-5, DMAX 1000,
//! ACC 1e-5, at most 1000 residuals) from the deep-water k0 d and pi k0 H; for k0 d above 30
//! the same wave is solved at the depth where k0 d is 20 (deep water to single precision) and
//! its k and epsilon kept, with the coefficients at the wave's own k d. Then the profile
//! check: the surface slope sum n Fn sin(n theta) must stay positive from crest to trough (its
//! smaller end value positive, no point of the 199 between below half of it).
//! On success WAVTAB.WACO columns 1-14 (L, epsilon, c, B22 .. B55, lambda 1-5) and SEATAB.WEXTR
//! columns 1 and 2 (crest above and trough below still water).
//! IERR: set to 0; -1 wave number zero, -2 the slope vanishes at an end, -3 the profile has
//! extra bumps, -4 no solution of the equations. On failure the error lines are listed and
//! WACO and WEXTR are left as they were.
void STOK83(int IWAVE, int& IERR);

//! Surface height above the floor of the Stokes wave WAVSTA.IW at the horizontal position of
//! XP at WAVSTA.TIME, from its WACO row. Single precision.
float stokes_surface(std::span<const float, 3> XP);

//! Particle velocity VEL and local acceleration ACC (time derivatives at the point) of the
//! Stokes wave WAVSTA.IW at XP, unscaled and in global axes; z is used as it stands (no
//! clipping). For k DEPTH > 10 the deep-water form in exp(-k (DEPTH -+ z)), whose third
//! harmonic constant 0.25 epsilon^5 is the deep limit of the finite-depth one; otherwise the
//! finite-depth form from lambda 1-5. Harmonics by recurrence: one sine and cosine and one
//! exponential per call. Single precision.
void stokes_kinematics(std::span<const float, 3> XP,
                       std::span<float, 3> VEL,
                       std::span<float, 3> ACC);

} // namespace waves

#endif // WAVES_STOKES_H
