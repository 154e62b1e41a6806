// linearisation.h: equivalent linearisation of the Morison drag term for the stochastic
// frequency-domain analysis: |u| u of the Gaussian wave velocity normal to a member, with the
// current as its mean, replaced by E[|u| u] + ALFA (u - m).
// Notation: global axes x, y horizontal, z up from the sea floor; velocities [m/s]; the wave
// velocity's variances from waves::VELMOM at the point's level.
#ifndef LOADS_LINEARISATION_H
#define LOADS_LINEARISATION_H

#include <span>

#include "platform/array.h"

namespace loads {

//! A 3 x 3 matrix, A(I, J) row I, column J.
using Matrix3 = platform::Array2<float, 3, 3>;

//! EQCOEF: the equivalent linear drag factor ALFA [m/s] and the expected drag vector
//! CFVEC = E[|u| u] [m2/s2] (global axes) at a point ZH above the floor of a member along the
//! unit vector EVEC, in a sea of heading BETA [rad] on a current U (global axes). The velocity
//! variances are interpolated linearly between the levels of waves::VELMOM; above the top level
//! the top level's are used. The horizontal wave motion runs along the heading; the normal
//! velocity is a Gaussian of that covariance, projected on the plane normal to EVEC, with the
//! normal current as its mean (GLIN84).
//! IERR: never cleared; -1 when VELMOM holds fewer than two levels or ZH lies below its lowest
//! level, each with its message, the error return and the input and output traces (ALFA and
//! CFVEC unchanged; a trace line with a value that is not finite left out); -2 when a value of
//! the linearisation is not finite (the variances at ZH, the principal directions, standard
//! deviations and total variance of the normal velocity, its expectations, ALFA or CFVEC: an
//! overflow there would give infinite or NaN drag, or a zero one without a word) or a value of
//! the input trace is: the error of the current member's linearisation coefficients named with
//! MEMBER.ISEA and the period MEMBER.ISTEP, then the error return (ALFA and CFVEC unchanged).
//! Traces from print level 3 (exit), 4, 5, 6 and 8; a line that is not finite is never listed.
void EQCOEF(float ZH,
            float BETA,
            std::span<const float, 3> EVEC,
            std::span<const float, 3> U,
            float& ALFA,
            std::span<float, 3> CFVEC,
            int& IERR);

//! GLIN84: for the velocity u normal to the unit vector EVEC, Gaussian with covariance C
//! (global axes) and mean the normal part of U: ALFA = E[(u - m) . |u| u] / E[|u - m|^2] (0
//! when the normal variance is below 1e-20) and W = E[|u| u] - ALFA m (global axes). The
//! expectations by the 20-point Gauss-Hermite rule in each principal direction of the normal
//! covariance (400 terms, single precision; relative error below 1e-3 for a mean up to about
//! three standard deviations). Keeps its working values for the next call. Cannot fail.
void GLIN84(std::span<const float, 3> U,
            const Matrix3& C,
            std::span<const float, 3> EVEC,
            float& ALFA,
            std::span<float, 3> W);

//! The working values of GLIN84 back to zero (part of loads::reset()).
void reset_GLIN84();

} // namespace loads

#endif // LOADS_LINEARISATION_H
