// seaf83.h: the frequency-domain sea states of a water depth: the wave number of every
// frequency and, for the stochastic linearisation of drag, the particle-velocity variances of
// the sea-state spectrum at 101 levels (waves/velmom.h).
// Notation: z up from the sea floor, still water at z = DEPTH; w circular frequency [rad/s].
#ifndef SIMULATION_SEAF83_H
#define SIMULATION_SEAF83_H

namespace simulation {

//! SEAF83: the frequency-domain sea states of the current depth (SEATAB.DEPTH). With LINMET 1
//! first EQINIT on the spectrum of WAVGEN (type word 3, HS 9, TZ 10, sigma a 11, sigma b 12,
//! gamma 14). Then the wave number of each of the WAVFRQ(WAVFRQ_NOMG) frequencies WAVFRQ(4 ..) into
//! SEATAB.WAVNUM (WK118, tolerance 1e-5; the iteration count is not judged). With LINMET 2 and
//! both the CDRG and the CMAS tables given, the Airy rows of the frequencies into WAVTAB.WACOA
//! columns 2 .. 5 (frequency, wave number, amplitude WAVAMP, sinh(k DEPTH) at every k DEPTH);
//! column 1 is left alone. Traces from print level 3 (entry, exit), 4 (WAVFRQ), 5 (WAVNUM).
//! IERR: unchanged on success; the negative status of EQINIT on its failure, listed as this
//! routine's error return, and then no wave number is written.
void SEAF83(int& IERR);

//! EQINIT: the velocity variances VELMOM of a sea of spectrum ISPT (1 Pierson-Moskowitz,
//! 2 JONSWAP with GAMMA, SIGMA, SIGMB) of significant height HS and zero-crossing period TZ in
//! water of depth DEPTH. The spectrum is taken at 120 Gauss-Legendre frequencies (GAUS) and the
//! velocity spectra (PRTVSP) are integrated at 101 levels from the floor (Z(1) = 0) to still
//! water (Z(101) = DEPTH), in single precision. Traces from print level 3, 4 and 8; a row with a
//! value that is not finite is never listed.
//! IERR: never cleared; -1 on failure, with the error report and the exit traces whatever the
//! print level: TZ = 0 (GAUS's message; a zero frequency then stops the wave numbers), a
//! wave number that took 200 iterations (with a warning), a spectrum type WAVESP refuses, a
//! frequency, wave number or density of the spectrum that is not finite, or the variances of a
//! level that are not finite (each named, with the water depth SEATAB.IDEPTH, before the report;
//! the inputs within their limits may still overflow together, HS^2 beyond 3.4E+38 first).
//! GAUS's own status lands in IERR and is judged after the spectrum. A failure in the level
//! loop leaves that level and those above as they were.
void EQINIT(int ISPT,
            float HS,
            float TZ,
            float GAMMA,
            float SIGMA,
            float SIGMB,
            float GRAV,
            float DEPTH,
            int& IERR);

//! The work arrays of EQINIT back to their start (zero); simulation::reset() calls it.
void reset_EQINIT();

} // namespace simulation

#endif // SIMULATION_SEAF83_H
