// direct_points.h: the sea at the ends and the midpoint of the working member at the current step
// of a time-domain sea summed directly (DETL84_direct), from which the member loads of the step
// (MLOA84_direct) interpolate their points.
// Per point 7 values: 1 the surface elevation ZW as a z from the mudplane, 2 .. 4 the particle
// velocity u, v, w and 5 .. 7 the acceleration in x, y, z, in the wave frame of the sea state
// (x along its heading, z up); m, s.
#ifndef LOADS_DIRECT_POINTS_H
#define LOADS_DIRECT_POINTS_H

#include <array>

namespace loads {

struct DirectPoints {
  std::array<float, 7> END1{}; // working end 1 (XP1), after the cuts
  std::array<float, 7> END2{}; // working end 2 (XP2)
  std::array<float, 7> MID{};  // midpoint of the working member
};
extern DirectPoints direct_points;

} // namespace loads

#endif // LOADS_DIRECT_POINTS_H
