// velmom.h: VELMOM, the particle-velocity variances of the frequency-domain sea at 101 levels
// from the sea floor to still water. Written by the frequency-domain set-up of each water depth,
// read by the equivalent linearisation of drag in the load stage of that depth.
// Notation: z up from the sea floor; still water at z = DEPTH; m, s.
#ifndef WAVES_VELMOM_H
#define WAVES_VELMOM_H

#include "platform/array.h"

namespace waves {

struct VELMOM_Block {
  static constexpr int LEVELS = 101;

  float RNZ = 0.0f;                        // number of levels as a real: 101.0 once written
  platform::Array1<float, LEVELS> HPVMO{}; // variance of the horizontal velocity [m2/s2]
  platform::Array1<float, LEVELS> VPVMO{}; // variance of the vertical velocity [m2/s2]
  platform::Array1<float, LEVELS> Z{};     // level I above the floor: (I - 1) DEPTH / 100 [m]
};

extern VELMOM_Block VELMOM; // defined in velmom.cpp

} // namespace waves

#endif // WAVES_VELMOM_H
