// simulation_spectrum.h: the component spectrum of the simulated irregular sea (grid and direct
// sums): Pierson-Moskowitz and JONSWAP densities at the simulation's component frequencies, for
// a requested significant wave height and zero-crossing period.
// Notation: w circular frequency [rad/s]; densities [length^2 s / rad]; HS [length], TZ [s].
#ifndef WAVES_SIMULATION_SPECTRUM_H
#define WAVES_SIMULATION_SPECTRUM_H

#include "numerics/gridsm.h"

namespace waves {

//! What SPECTR is asked for: NF components, the table of both spectra when IPRT is not 0, the
//! significant wave height HS and zero-crossing period TZ, the JONSWAP shape words SIGMAA,
//! SIGMAB, GAMMA and ALPHA (given ones kept, the rest given their defaults, written back), the
//! spectrum type ISPEC and the gravity GRAV.
struct SpectrumRequest {
  int NF = 0;
  int IPRT = 0;
  float HS = 0.0f;
  float TZ = 0.0f;
  float SIGMAA = 0.0f;
  float SIGMAB = 0.0f;
  float GAMMA = 0.0f;
  float ALPHA = 0.0f;
  int ISPEC = 1;
  float GRAV = 0.0f;
};

//! The request for the simulated sea P (a grid's or a direct sum's sea-state words: HS, TZ,
//! the JONSWAP shape and the spectrum type ISPT) over NF frequencies, without the table.
template<class Sea>
SpectrumRequest spectrum_request(const Sea& P, int NF, float GRAV)
{
  return {.NF = NF,
          .IPRT = 0,
          .HS = P.HS,
          .TZ = P.TZ,
          .SIGMAA = P.SIGMAA,
          .SIGMAB = P.SIGMAB,
          .GAMMA = P.GAMMA,
          .ALPHA = P.ALPHA,
          .ISPEC = P.ISPT,
          .GRAV = GRAV};
}

//! SPECTR: over the component frequencies FREQ(1 .. NF) of the grid simulation (GRIDSM) the
//! Pierson-Moskowitz densities PM and the JONSWAP densities JW, both for HS and TZ (the words of
//! P). Single precision.
//! PM(w) = HS^2 TZ / (8 pi^2) x^-5 exp(-x^-4 / pi), x = w TZ / (2 pi) (ISSC form).
//! JW: the shape ALPHA GRAV^2 w^-5 exp(-1.25 / y^4) GAMMA^exp(-(y - 1)^2 / (2 s^2)), y = w Tp' /
//! (2 pi), s = SIGMAA below the peak and SIGMAB above it; its peak period Tp' = 1.4077158 Tz*
//! is found by moving Tz* until the shape's zero-crossing period is within 0.01 s of TZ (at
//! most 200 passes; ISPEC 2 only, each raise listed), the moments by the midpoint rule over
//! bins of 0.05 rad/s up to 55 / TZ; then it is scaled to HS. Frequencies below 1e-6 keep 0.
//! SIGMAA, SIGMAB, ALPHA and GAMMA not given (below input::SPECTRUM_NOT_GIVEN, the threshold
//! the input summary lists them by) become 0.07, 0.09, 0.0081 and 3.3 and are written back
//! into P. Lists the summary of the spectrum of type ISPEC (1
//! Pierson-Moskowitz, 2 JONSWAP; other types: the single pass of type 1 and no summary) and,
//! with IPRT not 0, the table of both. NF is limited to the block's capacity (P.NF unchanged). A
//! TZ that is not positive gives no integration bins, and the JONSWAP values then stay 0.
//! IERR: never cleared; -1 when a parameter of the summary (HS, TZ, ALFA or ALPHA, TP, and
//! GAMMA, SIGMAA, SIGMAB of JONSWAP), a density the simulation takes (PM for ISPEC 1, else JW)
//! or a value of a listed line is not finite: the first such is named in place of the summary
//! or of its line, and nothing more is listed (the densities as computed).
void SPECTR(SpectrumRequest& P, int& IERR);

//! SPECTR of the simulation variant that allocates its arrays: the same computation over
//! ARRAYS.FREQ into ARRAYS.PM and ARRAYS.JW (the variant passes numerics::direct_sum_spectrum).
//! NF is limited to the shortest of the three arrays.
void SPECTR(numerics::AllocatedSpectrum& ARRAYS, SpectrumRequest& P, int& IERR);

} // namespace waves

#endif // WAVES_SIMULATION_SPECTRUM_H
