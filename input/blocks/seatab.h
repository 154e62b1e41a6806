// seatab.h: SEATAB, the prepared sea-state tables: the distinct deterministic waves, the
// irregular-sea parameters, the frequency and amplitude lists and the sea-state list with its
// load-case count. Written by the sea-state preparation, read by the driver, the wave stage,
// the load stage and the result writers. Everything is zero at program start.
//
// One stretch of storage has several names, each meaning only in its analysis type (LOADFS):
//   WAVGEN(K): word K of WAVE column 1 (WAVE(K, 1));
//   SEASTF(I, J): SEAST(I, J) in the frequency domain;
//   SEASTS(K): word K of SEAST column 1 (SEAST(K, 1)) in the time domain; XYCORN(K) is SEASTS(10 +
//   K).
// The water-depth list DPTH and the kinematics factor KINSCA are kept with the sea-state input
// (seainp.h). DEPTH, WEXTR and the maximum crest elevation lie here between WAVE and WAVFRQ but
// belong to the wave theories: the driver makes each depth current, the deterministic set-up
// and the frequency-domain and simulation set-ups fill the extremes; the coefficient tables of
// the waves are in waves/wavtab.h.
#ifndef INPUT_BLOCKS_SEATAB_H
#define INPUT_BLOCKS_SEATAB_H

#include <cstdint>

#include "platform/array.h"

namespace input {

// Columns of WAVE (deterministic analysis).
constexpr int WAVE_THEORY = 1;       // theory code (6.xx: stream function of order xx)
constexpr int WAVE_HEIGHT = 2;       // wave height
constexpr int WAVE_PERIOD = 3;       // period; the set-up may put the apparent period here
constexpr int WAVE_CURRENT = 4;      // current table index, for the apparent period
constexpr int WAVE_HEADING = 5;      // heading [deg], for the apparent period
constexpr int WAVE_INPUT_PERIOD = 6; // input period, kept when WAVE_PERIOD is replaced

// Columns of WEXTR, per wave of WAVE.
constexpr int WEXTR_CREST = 1;           // crest elevation above still water
constexpr int WEXTR_TROUGH = 2;          // trough depth below still water (positive down)
constexpr int WEXTR_CREST_DURATION = 3;  // crest half-wave duration [s]
constexpr int WEXTR_TROUGH_DURATION = 4; // trough half-wave duration [s]

// Words of WAVFRQ before the angular frequencies: frequency k is word WAVFRQ_HEAD + k.
constexpr int WAVFRQ_NOMG = 1; // number of frequencies
constexpr int WAVFRQ_W1 = 2;   // angular frequency of the first range period, 0 when none
constexpr int WAVFRQ_W2 = 3;   // angular frequency of the second range period, 0 when none
constexpr int WAVFRQ_HEAD = 3;

// Words of WAVGEN, the irregular-sea parameters. The frequency domain uses only the spectrum
// words WAVGEN_ISPECT and WAVGEN_HS .. WAVGEN_GAMMA.
constexpr int WAVGEN_ISFSAV = 1;        // save/restore switch of the simulated sea (2.0: restored)
constexpr int WAVGEN_LISGEN = 2;        // print level of the generation
constexpr int WAVGEN_ISPECT = 3;        // spectrum type (1 Pierson-Moskowitz, 2 JONSWAP, 3 table)
constexpr int WAVGEN_NELDIR = 4;        // number of component wave directions (1 or 5)
constexpr int WAVGEN_MAIN_ANGLE = 5;    // main approach angle of the component waves [deg]
constexpr int WAVGEN_SIMLEN = 6;        // requested simulation length [s]
constexpr int WAVGEN_SEED = 7;          // starting value of the random phases
constexpr int WAVGEN_TCUT = 8;          // cut-off wave period [s]; the simulation steps TCUT / 2
constexpr int WAVGEN_HS = 9;            // significant wave height
constexpr int WAVGEN_TZ = 10;           // zero up-crossing period [s]
constexpr int WAVGEN_SIGMAA = 11;       // JONSWAP sigma a
constexpr int WAVGEN_SIGMAB = 12;       // JONSWAP sigma b
constexpr int WAVGEN_ALPHA = 13;        // spectral level alpha
constexpr int WAVGEN_GAMMA = 14;        // peak enhancement
constexpr int WAVGEN_FFT_EXPONENT = 15; // n of the 2^n time samples

// The JONSWAP parameters SIGMAA, SIGMAB, alpha and GAMMA (WAVGEN_SIGMAA .. WAVGEN_GAMMA, the
// SPEC card's values 3-6): a value below SPECTRUM_NOT_GIVEN was not given, and its default in
// JONSWAP_DEFAULTS stands for it. The input summary lists, the preparations store and the
// simulation spectrum computes with the value jonswap_value gives, so that all three agree.
constexpr float SPECTRUM_NOT_GIVEN = 1.0E-6f;
// The parameters' places in JONSWAP_DEFAULTS, in the order of the SPEC card's values 3-6.
constexpr int JONSWAP_SIGMAA = 0;
constexpr int JONSWAP_SIGMAB = 1;
constexpr int JONSWAP_ALPHA = 2;
constexpr int JONSWAP_GAMMA = 3;
constexpr float JONSWAP_DEFAULTS[4] = {0.07f, 0.09f, 0.0081f, 3.3f};

//! The JONSWAP parameter in force for the value X given: X, or DEFAULT when X was not given.
constexpr float jonswap_value(float X, float DEFAULT)
{
  return X < SPECTRUM_NOT_GIVEN ? DEFAULT : X;
}
constexpr int WAVGEN_EPART1 = 16; // 16 .. 20: EPART1 .. EPART5, energy parts of the directions
constexpr int WAVGEN_EPART5 = 20;
constexpr int WAVGEN_TIME_STEP = 22; // TimeStep of the direct summation (0: the grid simulation)

// Columns of SEAST, deterministic analysis.
constexpr int SEAST_WAVE = 1;       // IWAVE: row of WAVE
constexpr int SEAST_WAVE_FLAG = 2;  // IWFLG: Airy variant, or the stream-function order
constexpr int SEAST_CURRENT = 3;    // current table index, 0 or less: none
constexpr int SEAST_PHASE_UNIT = 4; // 1 phase [deg], 2 time [s], 3 length along the wave
constexpr int SEAST_START = 5;      // initial phase or time
constexpr int SEAST_INCREMENT = 6;  // phase or time increment
constexpr int SEAST_STEPS = 7;      // NSTEP, number of steps (its absolute value is used)
constexpr int SEAST_HEADING = 8;    // wave heading [deg]
constexpr int SEAST_LOAD_FLAG = 9;  // 0 all loads, 1 no buoyancy, 2 buoyancy only
constexpr int SEAST_KINEMATICS_FACTOR = 10;
constexpr int SEAST_CURRENT_FACTOR = 11;   // current blockage factor
constexpr int SEAST_STRETCHING = 12;       // current stretching switch (0: stretched)
constexpr int SEAST_DESIGN_OPTION = 13;    // design-load option, 0 none, 1 .. 6
constexpr int SEAST_MAX_SHEAR_PHASE = 14;  // phase [deg] of the maximum base shear (first pass)
constexpr int SEAST_MAX_MOMENT_PHASE = 15; // phase of the maximum overturning moment
constexpr int SEAST_WIND_PROFILE = 16;     // row of WIND, 0 none
constexpr int SEAST_WIND_METHOD = 17;      // wind-load method (1: two more load cases a step)
constexpr int SEAST_MIN_SHEAR_PHASE = 18;  // phase of the minimum base shear
constexpr int SEAST_MIN_MOMENT_PHASE = 19; // phase of the minimum overturning moment
// SEAST_PHASE_UNIT .. SEAST_STEPS as prepared, restored from here before every further depth.
constexpr int SEAST_SAVED_PHASE_UNIT = 23;
constexpr int SEAST_SAVED_STEPS = 26;

// Columns of SEASTF, the frequency domain, one row per heading; the others stay 0.
constexpr int SEASTF_CURRENT = 3; // current table index, 0 or less: none
constexpr int SEASTF_NOMG = 7;    // number of frequencies (the same for every heading)
constexpr int SEASTF_HEADING = 8; // wave heading [deg]

// Words of SEASTS, the time domain.
constexpr int SEASTS_ROTATION = 1;      // angle [deg] of the simulation axes to the structure's
constexpr int SEASTS_START = 2;         // start time of the load simulation [s]
constexpr int SEASTS_HS = 3;            // HS of the simulated sea
constexpr int SEASTS_TZ = 4;            // TZ of the simulated sea
constexpr int SEASTS_SIMTIM = 5;        // length of the load simulation [s] (0: all of it)
constexpr int SEASTS_STEPS = 6;         // NSTEP, number of load time steps
constexpr int SEASTS_INCREMENT = 7;     // time increment of the load steps [s] (0: TCUT / 2)
constexpr int SEASTS_CURRENT = 8;       // current table index, 0 or less: none
constexpr int SEASTS_LOACON = 9;        // saving switch of the load time series
constexpr int SEASTS_MEMCON = 10;       // saving switch of the member load time series
constexpr int SEASTS_XYCORN = 11;       // 11 .. 20: XYCORN, the grid's five corners
constexpr int SEASTS_GRID_SPACING = 21; // second value of the GRID card, for the grid generation

struct SEATAB_Block {
  int NWAVE = 0; // rows of WAVE in use
  // WAVE(J, C), one row per distinct deterministic wave, columns WAVE_... .
  platform::Array2<float, 100, 6> WAVE{};
  float DEPTH = 0.0f; // water depth being analysed: still water lies at z = DEPTH above the floor
  int IDEPTH = 0;     // index of that depth in DPTH, 1 .. NDEPTH (0 before the first depth)
  // WEXTR(J, C), per wave of WAVE, columns WEXTR_... .
  platform::Array2<float, 100, 4> WEXTR{};
  float max_crest = 0.0f; // largest crest elevation of the depth's waves, at least 0
  // WAVFRQ: words WAVFRQ_..., then the angular frequencies [rad/s] at WAVFRQ_HEAD + 1 ..
  // WAVFRQ_HEAD + NOMG.
  platform::Array1<float, 63> WAVFRQ{};
  platform::Array1<float, 60> WAVAMP{}; // one amplitude or spectrum ordinate per frequency
  // WAVNUM(K): wave number of frequency K at the current depth (frequency domain), written by
  // the frequency-domain set-up of every depth. Kept apart from WAVGEN, so that the spectrum
  // parameters there survive the first depth and every depth sees its own sea.
  platform::Array1<float, 60> WAVNUM{};
  int NSEAST = 0; // sea states
  // SEAST(I, C): the sea-state list, one row per sea state; columns SEAST_... (deterministic),
  // SEASTF_... (frequency domain) or words SEASTS_... (time domain).
  platform::Array2<float, 100, 36> SEAST{};
  int NSTAT = 0;       // load cases of one load pass
  int NSTAT_saved = 0; // NSTAT as prepared; restored before every further water depth

  //! WAVGEN(K), K = 1 .. 22: the irregular-sea parameters, words WAVGEN_... .
  float& WAVGEN(int K) { return WAVE(K, 1); }
  float WAVGEN(int K) const { return WAVE(K, 1); }
  //! SEASTF(I, J): the frequency-domain sea-state list.
  float& SEASTF(int I, int J) { return SEAST(I, J); }
  float SEASTF(int I, int J) const { return SEAST(I, J); }
  //! SEASTS(K), K = 1 .. 21: the time-domain sea-state record, words SEASTS_... .
  float& SEASTS(int K) { return SEAST(K, 1); }
  float SEASTS(int K) const { return SEAST(K, 1); }
  //! XYCORN(K), K = 1 .. 10: x and y of the simulation grid's five corners.
  float& XYCORN(int K) { return SEAST(SEASTS_XYCORN - 1 + K, 1); }
  float XYCORN(int K) const { return SEAST(SEASTS_XYCORN - 1 + K, 1); }
};

extern SEATAB_Block SEATAB;

//! load_case_count: the load cases of a job for NSEL occurrences of a superelement type:
//! SEATAB.NSTAT at each water depth of each occurrence (a count below 0 taken as 0, of depths and
//! occurrences below 1 as 1), in 64 bits so that no product wraps.
std::int64_t load_case_count(int NSEL);

//! last_load_case: the number of the last of COUNT load cases numbered from FIRST (the first
//! itself when COUNT is 0), in 64 bits.
std::int64_t last_load_case(int FIRST, std::int64_t COUNT);

} // namespace input

#endif // INPUT_BLOCKS_SEATAB_H
