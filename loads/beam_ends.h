// beam_ends.h: the ends of a beam with its end eccentricities, in global coordinates of the
// current occurrence (the element's end-point query and the occurrence transformation of the
// geometry access).
#ifndef LOADS_BEAM_ENDS_H
#define LOADS_BEAM_ENDS_H

#include <span>

namespace loads {

//! beam_end_points: the first and second end of element IBELM of the current occurrence, each
//! node plus its end eccentricity (QEFBLN), turned to global x, y, z (GEOXYZ; model z). Returns
//! 0, or the non-zero status of the end-point query (E1, E2 then unchanged); the query has
//! reported it through the message module.
int beam_end_points(int IBELM, std::span<float, 3> E1, std::span<float, 3> E2);

} // namespace loads

#endif // LOADS_BEAM_ENDS_H
