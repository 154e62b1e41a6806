// pending_beam_ends.cpp: PLACEHOLDER for the ends of a beam with eccentricities: the element
// queries of the geometry access are not here yet, so every query fails (status -1) and its
// callers report a failure instead of using ends they do not have.
#include "loads/pending_beam_ends.h"

namespace loads {

int beam_end_points(int /*IBELM*/, std::span<float, 3> /*E1*/, std::span<float, 3> /*E2*/)
{
  return -1;
}

} // namespace loads
