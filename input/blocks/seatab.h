// seatab.h: SEATAB, the prepared sea-state tables: the distinct deterministic waves, the
// irregular-sea parameters, the frequency and amplitude lists and the sea-state list with its
// load-case count. Written by the sea-state preparation, read by the driver, the wave stage,
// the load stage and the result writers. Everything is zero at program start.
//
// One stretch of storage has several names, each meaning only in its analysis type (LOADFS):
//   WAVGEN(K), WAVNUM(K): word K of WAVE column 1 (WAVE(K, 1));
//   SEASTF(I, J): SEAST(I, J) in the frequency domain;
//   SEASTS(K): word K of SEAST column 1 (SEAST(K, 1)) in the time domain; XYCORN(K) is SEASTS(10 +
//   K).
// The water-depth list DPTH and the kinematics factor KINSCA are kept with the sea-state input
// (seainp.h); the current depth DEPTH with the wave tables.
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
  // WAVFRQ: 1 NOMG, 2 and 3 the range angular frequencies, 4 .. 3 + NOMG the angular
  // frequencies [rad/s].
  platform::Array1<float, 63> WAVFRQ{};
  platform::Array1<float, 60> WAVAMP{}; // one amplitude or spectrum ordinate per frequency
  int NSEAST = 0;                       // sea states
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
  //! WAVNUM(K), K = 1 .. NOMG: wave number of frequency K (frequency domain).
  float& WAVNUM(int K) { return WAVE(K, 1); }
  float WAVNUM(int K) const { return WAVE(K, 1); }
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
