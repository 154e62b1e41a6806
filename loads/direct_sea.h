// direct_sea.h: what the member loads ask of a time-domain sea summed directly over its component
// waves: two consecutive samples of the sea at a structure point. The simulation library lies
// above this one and registers the evaluation here once at program start.
// Notation: structure coordinates with z up from the mudplane; samples TCUT / 2 apart in the
// simulation's own time, sample 0 at time 0.
#ifndef LOADS_DIRECT_SEA_H
#define LOADS_DIRECT_SEA_H

#include <array>
#include <span>

namespace loads {

//! The raster of the sea's series, as the member loads derive it from WAVGEN.
struct DirectSeries {
  int NDIR = 1;                  // wave directions summed
  std::array<float, 5> DIRANG{}; // their angles from the wave frame's x axis [rad]
  int NORAN = 0;                 // components per direction, MPOINT / 2 + 1
  int MPOINT = 0;                // samples of one period of the series
  float DELOM = 0.0f;            // frequency step [rad/s]
};

//! Samples I - 1 into V0 and I into V1 (I = 1 .. MPOINT) of the sea at the structure point XP:
//! 1 the elevation above still water, 2 .. 4 the velocity, 5 .. 7 the acceleration in the wave
//! frame; with NVAL 1 only the elevation (the other values are then unspecified). Points above
//! still water take the kinematics of still water. IERR: not cleared; -1 when the sea's tables
//! do not hold the series S.
using DirectSamplesFn = void (*)(const DirectSeries& S,
                                 std::span<const float, 3> XP,
                                 int I,
                                 int NVAL,
                                 std::span<float, 7> V0,
                                 std::span<float, 7> V1,
                                 int& IERR);

//! Registers the evaluation; nullptr removes it.
void register_direct_samples(DirectSamplesFn FN);

//! The registered evaluation, or nullptr.
DirectSamplesFn direct_samples();

//! The whole series of the sea at the structure point XP: sample m (m = 0 .. MPOINT, the last
//! repeating the first) of value q (1 .. 7 as for DirectSamplesFn) into SERIES[7 m + q - 1],
//! equal to the samples of the registered DirectSamplesFn to rounding. IERR: not cleared; -1
//! when the sea's tables do not hold the series S or SERIES is too short.
using DirectSeriesFn = void (*)(const DirectSeries& S,
                                std::span<const float, 3> XP,
                                std::span<float> SERIES,
                                int& IERR);

//! Registers the whole-series evaluation; nullptr removes it (the points are then all summed
//! step by step).
void register_direct_series(DirectSeriesFn FN);

//! The registered whole-series evaluation, or nullptr.
DirectSeriesFn direct_series();

} // namespace loads

#endif // LOADS_DIRECT_SEA_H
