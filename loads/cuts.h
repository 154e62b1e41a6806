// cuts.h: the working member reduced to its wet part: the cut at the mudplane (or any level
// z = 0 of the coordinates given), and the cut at the instantaneous water surface of the wave
// theory or of the simulated sea on its grid.
// Notation: the working member MEMBER.XP1 .. XP2, z up from the mudplane; lengths in the input's
// unit.
#ifndef LOADS_CUTS_H
#define LOADS_CUTS_H

#include <span>

namespace loads {

//! BINT84: cuts the working member at the plane z = 0, keeping the part above it. The end
//! below the plane moves to the cut point, its cut length (DIST1 or DIST2) is set to the length
//! removed and XLENG is reduced by it. A member wholly above or wholly below the plane is left
//! as it is. Never fails: IERR is not changed.
void BINT84(int& IERR);

//! WINT84: cuts the working member at the surface of the wave theory of the kinematics query
//! (waves::WSUR84 at the current time). NOTEXP := 1 when both ends are at or above their
//! surface (nothing is cut), else 0. With one end below and the other above, the end above
//! moves to the crossing: on a flat surface (WAVSTA.H <= 0) by linear interpolation to the
//! level at end 1, else by bisection from the member's midpoint, at most 30 halvings, until the
//! surface lies within 1.0E-4 of the member length from the point. Without convergence a
//! warning is listed and the last point is used. MEMBER.surface_cut_end names the end moved
//! (1 or 2), 0 when nothing was cut.
//! IERR: not cleared; -1 when the surface query fails (error lines listed, nothing cut); -3 when
//! a value of its trace lines at print level 9 is not finite (the member's loads named in place
//! of the line, and the error return).
void WINT84(int& NOTEXP, int& IERR);

//! SURINT: as WINT84, at the surface of the simulated sea on its grid (grid_surface_at).
//! IERR: not cleared; -1 when the surface query fails; -2 when the bisection does not converge
//! (error lines listed, nothing cut); -3 as WINT84.
void SURINT(int& NOTEXP, int& IERR);

//! The elevation ZW of a surface at the point P (z from the mudplane) for surface_crossing;
//! false when it cannot be had. CTX is the caller's own.
//! surface_crossing's return when a value of its trace line is not finite.
inline constexpr int CROSSING_NOT_FINITE = -3;

using SurfaceAtFn = bool (*)(const void* CTX, std::span<const float, 3> P, float& ZW);

//! surface_crossing: where the working member MEMBER.XP1 .. XP2 meets the surface, CASE 1 with
//! end 2 above it, CASE 2 with end 1 above. On a flat sea (WAVSTA.H <= 0) the member meets the
//! level ZW1 of end 1; otherwise bisection from the midpoint, at most 30 halvings, until the
//! surface lies within 1.0E-4 of the member length from the point (each trial point listed at
//! print level 9 when TRACE). P: the crossing, or the last trial point; DIFF: its distance from
//! the surface over the member length. Returns 0; -1 when the surface query fails; -2 without
//! convergence; CROSSING_NOT_FINITE when a trial point's line is not finite (the member's loads
//! named in its place).
int surface_crossing(int CASE,
                     float ZW1,
                     SurfaceAtFn SURFACE,
                     const void* CTX,
                     bool TRACE,
                     std::span<float, 3> P,
                     float& DIFF);

} // namespace loads

#endif // LOADS_CUTS_H
