// member_axes.h: the local axes of the current member: length, unit axis, the rotation ROTM from
// global to member axes and back (ROTINV), the elevation angle THETA and the azimuth PHI.
// Member axes: 1 the first normal w, 2 the member axis e from end 1 to end 2, 3 the second
// normal v = w x e / |w x e|. A global vector g has member components ROTM g. The normal w is
// e x u for the element's reference vector u (its GUNIVEC record, in global axes), else by the
// default rule: (1, 0, 0) for a vertical member, the horizontal e x (0, 0, 1) for any other.
#ifndef LOADS_MEMBER_AXES_H
#define LOADS_MEMBER_AXES_H

#include <span>

namespace loads {

//! member_axes: sets P1P2, ROTM, ROTINV, THETA and PHI of MEMBER from its P1, P2 and DIA, and
//! the kinematics query's rotation (waves::WAVSTA.ROTM) to ROTM. NVAL is the number of TRANSNO
//! values the element IBELM has in the model (0: no reference) and U the unit vector of its
//! GUNIVEC record in the superelement's local axes, turned to global by TRINV of the member
//! tables (not read for NVAL 0 or below). Without a reference, or with one parallel to the
//! member (|e x u| < 1.0E-4), a warning naming MEMBEX(IBELM) is printed and the default rule is
//! used; NVAL below 0 (a structure that cannot give references at all) takes the default rule
//! without the warning. MROT84 (member_rotation.h) calls it after its two record queries.
//! IERR: -1 with the error lines for a member of length at most 0.001 DIA; unchanged otherwise.
void member_axes(int NVAL, std::span<const float, 3> U, int& IERR);

} // namespace loads

#endif // LOADS_MEMBER_AXES_H
