// member_loop.h: the member loop of one superelement occurrence: for every element that is a
// member it sets up the current member (end points, diameter, flags and card indices, property
// codes, local axes) and hands it to the task of the pass: added mass and damping (mass pass),
// or the loads of every sea state and step, or the harmonic loads, followed by the member's
// buoyancy (load pass).
#ifndef LOADS_MEMBER_LOOP_H
#define LOADS_MEMBER_LOOP_H

namespace loads {

//! Members or distinct member end nodes one occurrence may hold.
inline constexpr int MAX_LOOP_ITEMS = 60000;

//! SULD84: the member loop of the current occurrence (type block and member tables of the
//! structure-load driver). The pass is the mass pass when IMASS or IDAMP is non-zero, else the
//! load pass: DETL84 for LOADFS 1 and 3, FRQL84 for LOADFS 2, then COBUOY with the section's
//! diameter and area. Members with NOLOAD are reported in the first pass and skipped. Ends with
//! the closing line of the member and end-node counts (the limits instead when they were
//! exceeded), then the error return when it failed.
//! IERR := 0 on entry; -1 a called routine failed, the end points with eccentricities could not
//! be had, or the work lists could not be allocated; -2 a member's diameter is zero or
//! negative; -3 more than MAX_LOOP_ITEMS members or distinct end nodes. The loop stops at the
//! first failure.
void SULD84(int& IERR);

//! SULD84_direct: SULD84 for a time-domain sea summed directly at the member's points: members
//! of LOADFS 3 go to DETL84_direct. Same IERR.
void SULD84_direct(int& IERR);

//! Whether the members of the current type's tables (the beams: elements with end nodes) and
//! their distinct end nodes, counted as the member loop counts them, stay within
//! MAX_LOOP_ITEMS. When not, the member loop's limit message and the limits are listed, so that
//! the type is refused before any of its loads is computed or written; a work list that cannot
//! be had is listed as an allocation error and counts as not within.
bool member_counts_within_limits();

//! OVLP84: the treatment of a member end that overlaps another member (an OVLP card): nothing
//! is done. IERR unchanged.
void OVLP84(int& IERR);

} // namespace loads

#endif // LOADS_MEMBER_LOOP_H
