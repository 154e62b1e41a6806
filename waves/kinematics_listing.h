// kinematics_listing.h: the listing of the wind, wave and current kinematics at the points of
// the KPRT cards, per deterministic sea state and step.
#ifndef WAVES_KINEMATICS_LISTING_H
#define WAVES_KINEMATICS_LISTING_H

namespace waves {

//! KPRI84: for a deterministic analysis (EXECTL.LOADFS 1) with KPRT points, lists per sea state
//! of SEATAB.SEAST its wind at the points at or above still water (each level once, when the
//! sea state names a wind profile), then per step the surface elevation, particle velocity and
//! acceleration in global axes at every point (a point above the surface at the surface, marked
//! SURFACE), and, with a current table, the current and the total velocity. Fills WAVSTA for
//! each sea state (ROTM the identity); WAVSTA keeps the last sea state's values. Counts its
//! lines on the listing's pages. Otherwise only the traces (print level 5 and up).
//! IERR: enters non-negative; -1 when a query (surface, kinematics, current, wind) failed; -2
//! when a value of a row (the wind, or a surface, kinematics or total velocity) came out NaN or
//! infinite: its error names the point, the sea state and the step, and the row is not listed.
//! Either way the listing ends at once with its error return.
void KPRI84(int& IERR);

} // namespace waves

#endif // WAVES_KINEMATICS_LISTING_H
