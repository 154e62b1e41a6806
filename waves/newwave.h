// newwave.h: the NewWave theory: the most probable shape of the largest crest of a sea state,
// linear components of its spectrum all in phase at a focus (x = 0 at t = 0), scaled so that
// the crest there has the amplitude A. Its set-up for the deterministic wave table, its
// evaluator of the surface and the particle kinematics, the resampling of a tabulated
// spectrum and the spectral moments.
// Notation: f frequency [Hz], w = 2 pi f [rad/s], k wave number; z relative to still water
// (negative down) inside the evaluator, up from the sea floor in the point queries.
#ifndef WAVES_NEWWAVE_H
#define WAVES_NEWWAVE_H

#include "platform/array.h"

namespace waves {

//! The most frequencies the NewWave evaluator keeps.
constexpr int NEWWAVE_MAX_FREQUENCIES = 201;

//! EVAI83: the NewWave set-up of wave IWAVE of SEATAB.WAVE (height column: the crest amplitude
//! A; period column: the peak period Tp), from the NEWW card values of SEAINP and, for spectrum
//! type 3, its OMEG and DENS tables: EVAKIN's set-up over 100 frequencies from 0.35 / Tp to
//! 3.5 / Tp Hz (type 3: over the table's own range), with the Doppler shift when the card's
//! current US is not 0. On success the period column becomes the zero-crossing period (column
//! 6 keeps the period it started from when it is still 0), WACO row IWAVE becomes (apparent
//! length at Tz, 0, 0, A, 0) and WEXTR columns 1 and 2 become A.
//! Traces from print level 4.
//! IERR: set to 0; -1 EVAKIN failed ("ERROR CALCULATING WAVE PARAMETERS"), -2 the wave is not
//! the first of the table, -3 no NEWW card; each with its listed error block.
void EVAI83(int IWAVE, int& IERR);

//! EVAKIN: the NewWave evaluator. IOPT 1 sets it up and then evaluates; 2 evaluates the
//! surface only; any other value the surface and the kinematics.
//! Set-up: NF frequencies (2 .. 201) from FMIN to FMAX [Hz]; the spectrum by SPECTR, 1
//! Pierson-Moskowitz, 2 JONSWAP (GAMMA, widths 0.07 and 0.09), both by WAVESP for the Hs and
//! Tz of the crest: Tz = Tp ((g + 8.7853) g + 9.3257) / ((1.02643 g + 11.4093) g + 14.4671),
//! g = GAMMA, and Hs = 4 A / sqrt(2 ln(10800 / Tz)) (A the most probable largest crest of the
//! waves of three hours); 3 the table (OMEG [rad/s], SDENS) of NOMEG points resampled onto the
//! grid (SPRESM), Hs and Tz from its moments (SPMOMS). Component wave numbers from WK118
//! (tolerance 1e-4), with IDOP 1 on the current US by WNUMCU, which also gives the intrinsic
//! frequencies. Writes TZ and the apparent length L at Tz, lists the NewWave parameters
//! (list-directed, not counted by the page control), and fills the level statistics of
//! WAVTAB (the moments over the intrinsic frequencies of S [cosh k (d + z) / sinh k d]^2 at the
//! 101 levels z = -(101 - j) DEPTH / 100). It keeps the components, NF, DELTA, DS, FREEZ and the
//! spreading factor sqrt(1 - s^2 + s^4), s = SALPHA [rad], for the evaluations; a failed set-up
//! keeps no components.
//! Evaluation at XIN along the wave and time TIN (shifted by OFFSET, common phase THETA [rad]):
//! phases k (x - C t) + THETA for a frozen profile (FREEZ 0, C the celerity at Tz), else
//! k x + THETA - w' t; ETAN = A sum(a cos) / sum(a), a = S dw. The kinematics at ZJ (relative to
//! still water) by linear theory per component, above still water by its Taylor extension,
//! with ZJ stretched above -DS: z' = d (ZJ + DS) - DS, d = (DELTA ETAN + DS) / (ETAN + DS)
//! when ETAN > 0. VELX, ACCX along the wave (times the spreading factor), VELZ, ACCZ up.
//! In the evaluation modes the kept NF, DELTA, DS and FREEZ are written back into those
//! arguments. With IDUMP > 0 the arguments and intermediate values are listed.
//! The evaluation allocates nothing.
//! IERR: -1 on failure, otherwise left as it came. Failures: NF above 201 or below 2, a
//! spectrum type other than 1 .. 3, a failing WAVESP, a current that blocks the zero-crossing
//! wave or a component (listed), and a spectrum whose integral is zero or not finite in an
//! evaluation (listed), at any length unit.
void EVAKIN(int IOPT,
            int IDUMP,
            int SPECTR,
            int& FREEZ,
            int IDOP,
            float GRAV,
            float ACREST,
            float TP,
            float GAMMA,
            float SALPHA,
            float THETA,
            float DEPTH,
            float US,
            float& DS,
            float& DELTA,
            int& NF,
            float FMIN,
            float FMAX,
            float XIN,
            float TIN,
            float OFFSET,
            float ZJ,
            int NOMEG,
            platform::View1<const float> OMEG,
            platform::View1<const float> SDENS,
            float& TZ,
            float& L,
            float& ETAN,
            float& VELX,
            float& ACCX,
            float& VELZ,
            float& ACCZ,
            int& IERR);

//! SPRESM: the curve (XTAB, YTAB) of NT points resampled onto the NF equally spaced abscissae
//! X, into Y: linear interpolation inside the table; the last grid point at or below the
//! table's start takes YTAB(1) (so a grid starting at the table's start gets Y(1) = YTAB(1));
//! points beyond the table's end, and every point when the grid lies wholly below the table,
//! stay 0. Comparisons allow the single-precision spacing times the grid step. NT < 2 sets the
//! lower-end value only. Single precision.
void SPRESM(int NT,
            int NF,
            platform::View1<const float> XTAB,
            platform::View1<const float> YTAB,
            platform::View1<const float> X,
            platform::View1<float> Y);

//! SPMOMS: trapezoid-rule moments of the ordinates S over the abscissae X (widths |dX|), with
//! the frequency weights W: M0 of S, M1 of |W| S, M2 of W^2 S, M4 of W^4 S; then, when M2 or
//! M4 is at least 1e-15, HS = 4 sqrt(M0), TZ = 2 pi sqrt(M0 / M2) and the bandwidth EPS =
//! sqrt(1 - M2^2 / (M0 M4)), each 0 when its radicand is negative or not a finite number;
//! otherwise all three 0. N < 2: every output 0. Single precision.
void SPMOMS(int N,
            platform::View1<const float> X,
            platform::View1<const float> W,
            platform::View1<const float> S,
            float& M0,
            float& M1,
            float& M2,
            float& M4,
            float& HS,
            float& TZ,
            float& EPS);

//! The NewWave query of the point queries: EVAKIN in evaluation mode IOPT (2 surface, 3
//! surface and kinematics) for the wave of WAVSTA (its height the crest amplitude, at TIME), at
//! XPR along the heading and ZREL relative to still water, with the card's common phase shift
//! (degrees) and horizontal shift, gravity and DEPTH, no Doppler current. IERR as EVAKIN's.
void newwave_query(int IOPT,
                   float XPR,
                   float ZREL,
                   float& ETAN,
                   float& VELX,
                   float& ACCX,
                   float& VELZ,
                   float& ACCZ,
                   int& IERR);

//! The period T of the set-up's NewWave as its surface at the focus keeps it: T itself for a
//! frozen profile, which passes at the celerity of Tz, and without a current; for an evolving
//! profile on a current, whose surface there runs with the intrinsic frequencies, T times
//! w / w' at Tz: longer on a following current, shorter against one. T without a set-up.
float newwave_focus_period(float T);

//! Where along the heading the NewWave's components are all in phase at time 0 (its crest, but
//! for the card's common phase shift): the card's horizontal shift OFFSET [length unit].
float newwave_focus_position();

//! Forgets the NewWave components (the start of a run).
void reset_EVAKIN();

} // namespace waves

#endif // WAVES_NEWWAVE_H
