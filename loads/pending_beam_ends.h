// pending_beam_ends.h: the ends of a beam with its end eccentricities, in global coordinates of
// the current occurrence (the element's end-point query and the occurrence transformation of
// the geometry access).
#ifndef LOADS_PENDING_BEAM_ENDS_H
#define LOADS_PENDING_BEAM_ENDS_H

#include <span>

namespace loads {

//! beam_end_points: the first and second end of element IBELM with eccentricities, global x,
//! y, z of the current occurrence (model z). Returns 0, or the non-zero status of the query.
int beam_end_points(int IBELM, std::span<float, 3> E1, std::span<float, 3> E2);

} // namespace loads

#endif // LOADS_PENDING_BEAM_ENDS_H
