// leg.h: leg permeability: the factor of a LEG card given to the line of members that runs
// upward from its bottom node to its top node in one superelement occurrence.
#ifndef LOADS_LEG_H
#define LOADS_LEG_H

namespace loads {

//! Members leaning this far from the vertical or more (67.5 degrees, in radians) are never the
//! next member of a leg.
inline constexpr float LEG_MAX_ANGLE = 1.1780972f;

//! MLEG84: for every LEG entry of the current occurrence (its type equals ISETYP and its index
//! ISEL), walks from the node NODBOT upward, taking at every node the member that leads upward
//! most nearly vertically (within 67.5 degrees; the first in element order on equal angles),
//! until it reaches NODTOP, and sets CPERM of every member taken to the entry's factor. A member
//! on the lines of two entries keeps the later factor. Member ends are the node coordinates
//! with special option 8 set or in batch mode, otherwise the beam's ends with eccentricities.
//! MEMBER's IBELM, P1 and P2 are left at the last candidate examined.
//! IERR unchanged on success; on failure the lines of the flag and: -1 NODBOT or NODTOP is no
//! node of the occurrence, -2 NODTOP lies below NODBOT, -4 no upward member at a node of the
//! walk, -5 a beam's end points could not be had. Factors set before the failure stay.
void MLEG84(int& IERR);

} // namespace loads

#endif // LOADS_LEG_H
