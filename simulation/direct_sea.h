// direct_sea.h: the irregular sea summed directly at each point that needs it: the component
// tables DIRSUM of the current water depth (random phases per direction, frequencies, spectral
// densities per direction, wave numbers) and the complete time series of surface elevation,
// particle velocity and acceleration at one point, one Fourier synthesis per direction and
// quantity.
// Notation: x, y horizontal in the wave frame of the sea state, z up from still water (negative
// below it); w circular frequency [rad/s], k wave number [rad/m]; m, s. Single precision.
#ifndef SIMULATION_DIRECT_SEA_H
#define SIMULATION_DIRECT_SEA_H

#include <span>
#include <vector>

#include "platform/array.h"

namespace simulation {

//! DIRSUM: the component tables of the directly summed sea, refilled by every GENPDS (one per
//! water depth) and read by IRRKIN. Element (I, J) of a NORAN x NDIR table lies at
//! [(I - 1) + (J - 1) NORAN]; the accessors give the 1-based views.
struct DIRSUM_Block {
  int NORAN = 0;             // components per direction, frequencies 0 .. cut-off
  int NDIR = 0;              // wave directions of the tables
  std::vector<float> PHASE_; // random phase of component I in direction J [rad]
  std::vector<float> FREQ_;  // circular frequency of component I, 0 first, DELOM apart
  std::vector<float> SDIR_;  // spectral density of component I times direction J's share
  std::vector<float> WKN_;   // wave number of component I at the depth of the set-up
  // Fills by GENPDS so far: what is derived from the tables is kept until this changes.
  int REFILLS = 0;

  platform::View2<float> PHASE() { return {PHASE_.data(), NORAN, NDIR}; }
  platform::View1<float> FREQ() { return {FREQ_.data(), NORAN}; }
  platform::View2<float> SDIR() { return {SDIR_.data(), NORAN, NDIR}; }
  platform::View1<float> WKN() { return {WKN_.data(), NORAN}; }
};
extern DIRSUM_Block DIRSUM;

//! Derived values of the frequency raster that GENPDS returns.
struct DirectRaster {
  int NORAN = 0;
  int MPOINT = 0;
  float DELOM = 0.0f;
  float FHIGH = 0.0f;
  float DELTAT = 0.0f;
  float OMCUT = 0.0f;
  int IPSTA1 = 0;
  int IPSTA2 = 0;
};

//! The sea-state parameters GRISDS takes from WAVGEN for GENPDS.
struct DirectSeaParameters {
  int ISPT = 0;        // spectrum type: 1 Pierson-Moskowitz, otherwise JONSWAP
  int NDIR = 1;        // wave directions, 1 .. 5
  float TCUT = 0.0f;   // cut-off period [s]
  float HS = 0.0f;     // significant wave height [m]
  float TZ = 0.0f;     // zero up-crossing period [s]
  float SIGMAA = 0.0f; // JONSWAP values (spectrum type 2 only, else 0)
  float SIGMAB = 0.0f;
  float ALPHA = 0.0f;
  float GAMMA = 0.0f;
  float EPART[5] = {}; // energy share of each direction
  int ISEED = 0;       // the user's seed
  int MEXP = 0;        // FFT exponent: MPOINT = 2^MEXP samples
  float DTU = 0.0f;    // the sea state's own time increment [s]
};

//! The number of samples 2^MEXP of the Fourier synthesis: 0 when MEXP is above 31 or negative.
int sample_count(int MEXP);

//! GRISDS: takes the sea-state parameters from WAVGEN (3 spectrum type, 4 directions, 7 seed,
//! 8 TCUT, 9 HS, 10 TZ, 11 to 14 the JONSWAP values for spectrum type 2, 15 FFT exponent, 16 to
//! 20 the energy shares, 22 the time increment; counts truncated after adding 0.1, the number of
//! directions held to 1 .. 5, the seed held to the integer range) and calls GENPDS. At print
//! level 2 or more lists the raster (" GRISIM DELOM =" ...). IFIL is not used: nothing is
//! written to a file. IERR: never cleared; -1 when GENPDS fails (no raster listed).
void GRISDS(int IFIL, float DEPTH, float GRAV, std::span<const float> WAVGEN, int& IERR);

//! GENPDS: fills DIRSUM for the parameters P at depth DEPTH: the phases of direction 1 .. NDIR
//! in turn from one generator run (RANPHA with the seed prepared once), the frequencies 0,
//! DELOM, ... by repeated addition, the densities SPECTR (numerics::direct_sum_spectrum) times
//! each direction's share, and the wave numbers WK118 (tolerance 1e-5). Lists the user's seed
//! and the generator's state after the last direction. Returns the raster. IERR: never cleared;
//! -1 when the spectrum is not finite (SPECTR names what; the densities and wave numbers are
//! then not filled in).
DirectRaster GENPDS(const DirectSeaParameters& P, float DEPTH, float GRAV, int& IERR);

//! FFTAMP: the samples of the sea with one-sided density A(1 .. NORAN) and phases P(1 .. NORAN)
//! on the raster 0, DELOM, ... (P(1) and P(NORAN) are set to 0: those components are real):
//! numerics::FTCOEF gets sqrt(A MPOINT DELOM / 2) cos P at 1 .. NORAN and the sines at NORAN + 1
//! .. MPOINT, and FFTDRV(MEXP, 1, 1) writes MPOINT + 1 samples, TCUT / 2 apart, into
//! numerics::FTSAMP (the last repeats the first). FTCOEF and FTSAMP must hold MPOINT + 1
//! values.
void FFTAMP(int MEXP,
            int MPOINT,
            float DELOM,
            int NORAN,
            platform::View1<const float> A,
            platform::View1<float> P);

//! IRRKIN: the time series at the point (XPT, YPT, ZPT) of the sea in DIRSUM, summed over
//! NDIR directions at the angles DIRANG(1 .. NDIR) [rad] from the frame's x axis: RESKIN(M, 1)
//! the elevation above still water, (M, 2 .. 4) the velocities u, v, w, (M, 5 .. 7) the
//! accelerations, for the samples M = 1 .. MPOINT + 1 (the last repeats the first). Linear
//! theory without stretching: a point above still water (ZPT > 1e-6) is taken at it and ZPT set
//! to 0. Depth factors cosh(k (z + d)) / sinh(k d) and sinh(k (z + d)) / sinh(k d), or exp(k z)
//! both when k d > 6.28, d the current water depth. Five syntheses per direction (elevation,
//! horizontal and vertical velocity, horizontal and vertical acceleration). Directions, and
//! components, beyond the tables of DIRSUM are not summed. IERR is set to 0.
void IRRKIN(float XPT,
            float YPT,
            float& ZPT,
            int NDIR,
            std::span<const float> DIRANG,
            int NORAN,
            int MEXP,
            int MPOINT,
            float DELOM,
            platform::View2<float> RESKIN,
            int& IERR);

//! DIRSUM back to its start (no tables): part of simulation::reset().
void reset_direct_sea();

} // namespace simulation

#endif // SIMULATION_DIRECT_SEA_H
