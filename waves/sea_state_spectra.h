// sea_state_spectra.h: the spectra of a sea state given by its height and period, for NewWave
// and the equivalent linearisation of the simulated sea: one-sided wave spectra over given
// frequencies, their Gauss discretisation, and the particle-velocity spectra at a level.
// Notation: w circular frequency [rad/s]; S(w) [length^2 s]; HS significant wave height, TZ
// zero-crossing period [s], wp peak frequency; z up from the sea floor, still water at DEPTH.
#ifndef WAVES_SEA_STATE_SPECTRA_H
#define WAVES_SEA_STATE_SPECTRA_H

#include "platform/array.h"

namespace waves {

//! WAVESP: the spectral density S(I) at OMG(I), I = 1 .. NOMG, of a sea of significant height
//! HS and zero-crossing period TZ. Single precision.
//! IOPT 1, Pierson-Moskowitz: WP = 4.4610615 / TZ (2 pi 0.71 / TZ), S = (0.3125 HS^2 / WP)
//! x^-5 exp(-1.25 x^-4), x = w / WP.
//! IOPT 2, JONSWAP: S = ALPHA GRAV^2 w^-5 exp(ln(GAMMA) exp(-(x - 1)^2 / (2 s^2)) - 1.25 x^-4),
//! s = SIGMAA below the peak (x < 1), SIGMAB from it on, with WP = (2 pi / TZ) sqrt(M0 / M2) and
//! ALPHA = (pi^2 HS / (GRAV TZ^2))^2 M0 / M2^2 out: M0 and M2 are the zeroth and second moments
//! of the shape in x, by a 60-point Gauss-Legendre rule over x = 0.6 .. 4 plus the exact
//! Pierson-Moskowitz tails above x = 4 (double precision). The spectrum then has the requested
//! HS = 4 sqrt(m0) and TZ = 2 pi sqrt(m0 / m2) up to the neglected range below x = 0.6. The
//! moments are kept for the next call and worked out again only when
//! one of GAMMA, SIGMAA, SIGMAB differs by 1e-5 or more from the kept ones.
//! Both: S = 0 below x = 0.1. U (a wind speed) is not used.
//! IERR: -1 for any other IOPT (nothing else written); otherwise left as it came.
void WAVESP(int IOPT,
            int NOMG,
            platform::View1<const float> OMG,
            platform::View1<float> S,
            float HS,
            float TZ,
            float& ALPHA,
            float& WP,
            float U,
            float GAMMA,
            float SIGMAA,
            float SIGMAB,
            float GRAV,
            int& IERR);

//! GAUS: NOMG (at most 120) Gauss-Legendre nodes OMG and weights WEIGHT for the frequency
//! interval 0.6 w0 .. 6 w0, w0 = 2 pi / (1.4 TZ) (GQRULE in double precision, mapped and
//! rounded to single). Traces from print level 5 (entry, exit), 6 (inputs), 7 (the nodes and
//! weights) and 8.
//! IERR: -1 when TZ = 0 or NOMG > 120, each with its message and the error return; OMG and
//! WEIGHT are then not written. Otherwise left as it came.
void GAUS(int NOMG, float TZ, platform::View1<float> OMG, platform::View1<float> WEIGHT, int& IERR);

//! PRTVSP: linear transfer functions of the horizontal and vertical particle velocity at the
//! level Z above the floor (a level above still water is taken at still water, zs = min(Z -
//! DEPTH, 0)): H = w cosh(k (DEPTH + zs)) / sinh(k DEPTH), V = w sinh(k (DEPTH + zs)) /
//! sinh(k DEPTH), both w exp(k zs) when k DEPTH >= 20; the velocity spectra HPVSP = S H^2,
//! VPVSP = S V^2; WK the wave numbers of OMG. GRAV is only traced. Single precision. The rows of
//! its traced tables end at the first row with a value that is not finite, which is not listed:
//! the caller checks the spectra and names what is not finite.
//! IERR: only read; a negative one is reported as this routine's error return.
void PRTVSP(int NOMG,
            platform::View1<const float> OMG,
            platform::View1<const float> WK,
            float DEPTH,
            float Z,
            float GRAV,
            platform::View1<const float> S,
            platform::View1<float> HPVSP,
            platform::View1<float> VPVSP,
            platform::View1<float> H,
            platform::View1<float> V,
            int IERR);

//! Forgets the JONSWAP moments WAVESP keeps (the start of a run).
void reset_WAVESP();

} // namespace waves

#endif // WAVES_SEA_STATE_SPECTRA_H
