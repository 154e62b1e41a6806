// grid_kinematics.h: the wave particle velocity and acceleration of the simulated sea at a point
// of a member, interpolated from the current cell of the wave kinematics file.
// Notation: structure coordinates x, y and z up from the sea floor; grid coordinates x, y turned
// by the sea state's heading and z up from still water; metres, seconds.
#ifndef SIMULATION_GRID_KINEMATICS_H
#define SIMULATION_GRID_KINEMATICS_H

#include <span>

namespace simulation {

//! ACCVEL: the particle velocity WVEL and acceleration WACC of the simulated sea at the point XP
//! (structure coordinates, z from the floor) at the wave state's TIME, into waves::WAVSTA in the
//! axes of its rotation ROTM (the member's axes while a member is loaded). A point above still
//! water takes the kinematics of still water below it. Trilinear in the cell's 8 corners, linear
//! in time between its two records; the horizontal components turned from grid to structure
//! axes; no kinematics factor. The cell is searched only when the point leaves the current one,
//! and the time window is paged in afresh at the first point of a member (MEMBER.ISEG 1).
//! IERR: set on every call: 0; -1 the time window could not be paged in; -2 the point lies
//! outside the grid (listed with its grid coordinates and the advice to enlarge RADMAX). WVEL and
//! WACC are left as they were on failure.
void ACCVEL(std::span<const float, 3> XP, int& IERR);

} // namespace simulation

#endif // SIMULATION_GRID_KINEMATICS_H
