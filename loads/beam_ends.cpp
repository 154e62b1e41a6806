// beam_ends.cpp: the ends of a beam with eccentricities, in global coordinates.
#include "loads/beam_ends.h"

#include <array>

#include "interface/geometry.h"
#include "interface/queries.h"
#include "platform/array.h"

namespace loads {

int beam_end_points(int IBELM, std::span<float, 3> E1, std::span<float, 3> E2)
{
  std::array<float, 6> XYZ{}; // XYZ(3, 2): the two ends in the superelement's own axes
  float BLEN = 0.0f;
  int ISTAT = 0;
  interface::QEFBLN(IBELM, BLEN, platform::View2<float>(XYZ.data(), 3, 2), ISTAT);
  if (ISTAT != 0)
    return ISTAT;
  for (std::size_t i = 0; i < 3; ++i) {
    E1[i] = XYZ[i];
    E2[i] = XYZ[3 + i];
  }
  interface::GEOXYZ(E1);
  interface::GEOXYZ(E2);
  return 0;
}

} // namespace loads
