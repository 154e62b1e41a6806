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

#include "platform/array.h"

namespace input {

struct SEATAB_Block {
  int NWAVE = 0; // rows of WAVE in use
  // WAVE(J, C), one row per distinct deterministic wave: 1 theory code (6.xx: stream function
  // of order xx), 2 height, 3 period (the apparent period after the set-up), 4 current table
  // index, 5 heading [deg], 6 input period kept when column 3 is replaced.
  platform::Array2<float, 100, 6> WAVE{};
  float DEPTH = 0.0f; // water depth being analysed: still water lies at z = DEPTH above the floor
  int IDEPTH = 0;     // index of that depth in DPTH, 1 .. NDEPTH (0 before the first depth)
  // WEXTR(J, C), per wave of WAVE: 1 crest elevation above still water, 2 trough depth below it
  // (positive down), 3 crest half-wave duration, 4 trough half-wave duration [s].
  platform::Array2<float, 100, 4> WEXTR{};
  float max_crest = 0.0f; // largest crest elevation of the depth's waves, at least 0
  // WAVFRQ: 1 NOMG, 2 and 3 the range angular frequencies, 4 .. 3 + NOMG the angular
  // frequencies [rad/s].
  platform::Array1<float, 63> WAVFRQ{};
  platform::Array1<float, 60> WAVAMP{}; // one amplitude or spectrum ordinate per frequency
  // WAVNUM(K): wave number of frequency K at the current depth (frequency domain), written by
  // the frequency-domain set-up of every depth. Kept apart from WAVGEN, so that the spectrum
  // parameters there survive the first depth and every depth sees its own sea.
  platform::Array1<float, 60> WAVNUM{};
  int NSEAST = 0; // sea states
  // SEAST(I, C): the sea-state list, one row per sea state (column meanings per analysis type;
  // deterministic: 1 IWAVE, 2 IWFLG, 3 current index, 4-7 phase unit, start, increment, NSTEP,
  // 8 heading, 9 wave/buoyancy flag, 10 kinematics factor, 11 current factor, 12 stretching,
  // 13 design-load option, 14 15 18 19 extreme phases, 16 wind profile, 17 wind-load method,
  // 23-26 copies of 4-7).
  platform::Array2<float, 100, 36> SEAST{};
  int NSTAT = 0;       // load cases of one load pass
  int NSTAT_saved = 0; // NSTAT as prepared; restored before every further water depth

  //! WAVGEN(K), K = 1 .. 22: the irregular-sea parameters (22 TimeStep).
  float& WAVGEN(int K) { return WAVE(K, 1); }
  float WAVGEN(int K) const { return WAVE(K, 1); }
  //! SEASTF(I, J): the frequency-domain sea-state list.
  float& SEASTF(int I, int J) { return SEAST(I, J); }
  float SEASTF(int I, int J) const { return SEAST(I, J); }
  //! SEASTS(K), K = 1 .. 21: the time-domain sea-state record.
  float& SEASTS(int K) { return SEAST(K, 1); }
  float SEASTS(int K) const { return SEAST(K, 1); }
  //! XYCORN(K), K = 1 .. 10: x and y of the simulation grid's five corners.
  float& XYCORN(int K) { return SEAST(10 + K, 1); }
  float XYCORN(int K) const { return SEAST(10 + K, 1); }
};

extern SEATAB_Block SEATAB;

} // namespace input

#endif // INPUT_BLOCKS_SEATAB_H
