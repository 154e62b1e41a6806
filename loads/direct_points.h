// direct_points.h: the sea summed directly at three points of the working member (its two ends
// and its midpoint) at the time of the step, written by DETL84_direct and read by
// MLOA84_direct, which interpolates the member's load points between them.
// Notation: each point has 7 values: 1 the surface elevation ZW above the mudplane (still water
// at DEPTH), 2-4 the particle velocity u, v, w and 5-7 the acceleration in x, y, z, in the wave
// frame (x along the heading; the grid-to-structure rotation is WAVSTA.CBETA, SBETA).
#ifndef LOADS_DIRECT_POINTS_H
#define LOADS_DIRECT_POINTS_H

#include <array>

namespace loads {

struct DirectPointValues {
  std::array<float, 7> END1{}; // at the working end XP1 (after the cuts)
  std::array<float, 7> END2{}; // at the working end XP2
  std::array<float, 7> MID{};  // at the midpoint of the working member
};
extern DirectPointValues direct_points;

} // namespace loads

#endif // LOADS_DIRECT_POINTS_H
