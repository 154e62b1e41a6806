// direct_points.h: the sea summed directly at the points of the working member at the time of
// the step: the values at its two ends and its midpoint, written by DETL84_direct, and the
// step's place in the sea's series, with which MLOA84_direct sums the sea at its other load
// points.
// Notation: each point has 7 values: 1 the surface elevation ZW above the mudplane (still water
// at DEPTH), 2-4 the particle velocity u, v, w and 5-7 the acceleration in x, y, z, in the wave
// frame (x along the heading; the grid-to-structure rotation is WAVSTA.CBETA, SBETA).
#ifndef LOADS_DIRECT_POINTS_H
#define LOADS_DIRECT_POINTS_H

#include <array>
#include <span>

#include "loads/blocks/direct_sea.h"

namespace loads {

struct DirectPointValues {
  std::array<float, 7> END1{}; // at the working end XP1 (after the cuts)
  std::array<float, 7> END2{}; // at the working end XP2
  std::array<float, 7> MID{};  // at the midpoint of the working member
  DirectSeries S{};            // the sea's series of the member
  int I = 0;                   // the step's interval: between the samples I - 1 and I
  float F = 0.0f;              // the step's fraction of its interval
};
extern DirectPointValues direct_points;

//! The first NV values (1 or 7) of the directly summed sea at the structure point XP (z from the
//! mudplane) at the time of the step in P: the samples I - 1 and I of the series S
//! (direct_samples_at), each value interpolated at the fraction F (a pair less than 1e-6 apart
//! gives the first), the elevation as a z from the mudplane. False, with V unspecified, when the
//! sea's tables do not hold the series; nothing is listed. While the member's points stay where
//! they are through its steps (a member below the trough), each point's whole series is taken
//! once (direct_series_at) and the two samples read from it; an elevation alone is read from
//! the series of any point above or below the same horizontal position.
bool direct_sea_at(const DirectPointValues& P,
                   std::span<const float, 3> XP,
                   int NV,
                   std::array<float, 7>& V);

//! The whole-series store of the direct variant back to its start (part of loads::reset()).
void reset_direct_series_store();

} // namespace loads

#endif // LOADS_DIRECT_POINTS_H
