// member_tasks.h: what the member loop hands a member to: the loads of a member for every step
// or load case, its wind loads and its added mass.
#ifndef LOADS_MEMBER_TASKS_H
#define LOADS_MEMBER_TASKS_H

namespace loads {

//! DETL84: loads of the current member for every sea state and step (deterministic analysis,
//! and time-domain simulation on a grid). IERR 0 or -1.
void DETL84(int& IERR);

//! DETL84_direct: the variant of DETL84 for a time-domain sea summed directly at the points of
//! the member. IERR 0, -1, or -2 when the surface search does not converge.
void DETL84_direct(int& IERR);

//! MLOA84: loads of the working member at the current step. The single water plane of the
//! buoyancy is the higher end surface only when both ends lie under theirs and neither is the
//! end the step's surface cut moved (MEMBER.surface_cut_end); a member on cards displaces the
//! section of its member-table diameter. With the current stretched to the surface a point above
//! its surface takes the current at the surface. IERR 0; -1 a called routine failed; -2 no
//! current at a point; -3 writing a load record failed; -4 the member's force or moment came
//! out NaN or infinite (listed with the member, sea state and step before any record of it), or
//! a value of its trace lines at print level 9 would have (listed so in place of the line).
void MLOA84(int& IERR);

//! MLOA84_direct: MLOA84 taking the end and midpoint values of DETL84_direct instead of querying
//! the kinematics, and summing the sea at its other load points at the step's time
//! (direct_sea_at). Same IERR; -1 also when the sea cannot be summed at a point.
void MLOA84_direct(int& IERR);

//! MWINLO: wind loads of the working member for the sea state's wind. IERR 0 or -1.
void MWINLO(int& IERR);

//! AMAS84: added mass and drag damping of the current member (mass pass). IERR 0 or -1.
void AMAS84(int& IERR);

//! FRQL84: harmonic loads of the current member for every load case of a frequency-domain
//! analysis (harmonic.cpp): per heading and period the member is cut at the mudplane and at the
//! calm surface through the crest (still water for the stochastic linearisation), its wet part
//! integrated by MLOF84, its requested member prints listed, and its harmonic and constant
//! loads added into the structure totals of the load case. IERR 0 or -1.
void FRQL84(int& IERR);

} // namespace loads

#endif // LOADS_MEMBER_TASKS_H
