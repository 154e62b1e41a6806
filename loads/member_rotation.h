// member_rotation.h: MROT84, the local axes of the current member with the element's own
// orientation from the model: its transformation reference (TRANSNO) names a GUNIVEC record
// whose unit vector, in the superelement's axes, fixes the first normal (member_axes.h).
#ifndef LOADS_MEMBER_ROTATION_H
#define LOADS_MEMBER_ROTATION_H

namespace loads {

//! MROT84: sets P1P2, ROTM, ROTINV, THETA and PHI of MEMBER (and the kinematics query's
//! rotation) for element IBELM from P1, P2 and DIA: asks the model for the element's TRANSNO
//! values and, when it has one, reads its GUNIVEC record (reference TRANSNO, its first 5 words;
//! words after them, of a continuation after the vector, are not read), then sets the axes by
//! member_axes. A structure given on cards has no references: its members
//! take the default axes without the no-reference warning.
//! IERR unchanged on success; -1 with the error lines and the member line for a member of
//! length at most 0.001 DIA, or when either record query fails (a status other than 0, or for
//! the GUNIVEC record 7304, a record longer than its 5 words).
void MROT84(int& IERR);

} // namespace loads

#endif // LOADS_MEMBER_ROTATION_H
