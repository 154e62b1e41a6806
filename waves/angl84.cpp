// angl84.cpp: the angle of a plane vector.
#include "waves/angl84.h"

#include <cmath>

#include "numerics/constants.h"

namespace waves {

float ANGL84(float Y, float X)
{
  if (X == 0.0f) {
    if (Y == 0.0f)
      return 0.0f;
    return Y > 0.0f ? 0.5f * numerics::PI_F : -0.5f * numerics::PI_F;
  }
  if (Y == 0.0f) { // also -0.0: the angle of (-1, -0.0) is pi, never -pi
    if (X > 0.0f)
      return 0.0f;
    if (X < 0.0f)
      return numerics::PI_F;
  }
  return static_cast<float>(std::atan2(static_cast<double>(Y), static_cast<double>(X)));
}

} // namespace waves
