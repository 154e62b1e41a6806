// kinematics.h: the point queries of the kinematics interface, asked against the current-wave
// state WAVSTA (wavsta.h) and the wave tables: the surface elevation, the particle kinematics
// and the current at a point.
// Notation: z up from the sea floor, still water at z = DEPTH; x' = x CBETA + y SBETA along the
// wave heading; lengths in the input's unit, times in s.
#ifndef WAVES_KINEMATICS_H
#define WAVES_KINEMATICS_H

#include <span>

namespace waves {

//! WSUR84: height ZW of the sea surface above the floor at the horizontal position of XP (x, y
//! used) at WAVSTA.TIME [length unit]. Single precision. First rewrites the nonlinear theories'
//! working state WTHCOM for the wave of WAVSTA (height, period, depth, gravity and pi; the
//! stream-function solution and the cnoidal parameters cleared; no current), unless the last
//! query was for the same wave: WTHCOM is then as that query left it (forget_evaluator_blocks).
//! By the theory code WAVSTA.IWTHE: Airy, DEPTH + A cos(w TIME - k x') from WACO columns 2-4,
//! with a tank (TANKCM) plus the scattered wave Im(A SZ exp(i w TIME)) of the tank's field (wave
//! option 1: the scattered wave alone; 2: the incident wave alone); Stokes fifth order
//! (stokes.h), stream function (stream.h) and cnoidal (cnoidal.h) from their WACO rows; NewWave,
//! DEPTH + the elevation of its evaluator (EVAKIN, set up by EVAI83; IERR -1 when it cannot
//! evaluate); calm sea, DEPTH; codes 2, 3, 4 and any code outside 1 .. 9, ZW untouched.
//! Not yet available here, an error (IERR -1): the scattered wave when no tank field is
//! registered (tank_field.h).
//! IERR: never cleared here; -3 when ZW is not finite at print level 9, where it would be listed
//! (the point, the wave and the time named in place of the line). When it is negative at the end
//! (set here or on entry) the error return is listed and the routine returns; ZW is then as the
//! branch left it.
void WSUR84(std::span<const float, 3> XP, float& ZW, int& IERR);

//! WKIN84: particle velocity WAVSTA.WVEL and acceleration WAVSTA.WACC of the wave of WAVSTA at
//! the point XP (z from the floor) at WAVSTA.TIME. Single precision. Rewrites WTHCOM as WSUR84
//! does, evaluates the wave's theory along the heading, multiplies the horizontal components
//! (never the vertical) by WAVSTA.KINFAC * SEAINP.KINSCA and rotates both vectors by
//! WAVSTA.ROTM (the identity gives global axes).
//! Airy (WACO columns 2-5: w, k, A, sinh(k DEPTH) or 0 in deep water): linear theory,
//! u = w A cosh(k z')/sinh(k DEPTH) cos(theta), w = -w A sinh(k z')/sinh(k DEPTH) sin(theta),
//! theta = w TIME - k x', local accelerations; in deep water the profile A exp(k (z' - DEPTH)).
//! The level z' follows the sea state's Airy variant WAVSTA.IWFLG: 0 and 1 take the values of
//! still water above it (z' = min(z, DEPTH)); 3 stretches the profile to the instantaneous
//! surface eta (Wheeler: z' = (z - eta - DEPTH) / (1 + eta / DEPTH) + DEPTH); 2 and any other
//! value extrapolate the profile (z' = z). With a tank (TANKCM) the tank's scattered wave
//! (MacCamy & Fuchs 1954) is added with the incident wave's profile at z' (wave option 1: the
//! scattered wave alone; 2: the incident wave alone).
//! Stokes fifth order (stokes.h): closed form at z as it is, local accelerations. Stream
//! function (stream.h) and cnoidal (cnoidal.h): their evaluators at min(z, surface), material
//! accelerations (convective terms included). NewWave: its evaluator (EVAKIN, set up by EVAI83)
//! along the heading at z - DEPTH, stretched by its own rule, not clipped; IERR -1 and no
//! motion when it cannot evaluate.
//! Calm sea, codes 2, 3, 4 and any code outside 1 .. 9: zero velocity and acceleration.
//! Not yet available here, an error (IERR -1, zero kinematics): a tank's scattered wave when
//! no tank field is registered (tank_field.h).
//! IERR: never cleared here; -3 when a value of its trace lines at print level 9 or 10 is not
//! finite (the point, the wave and the time named in place of the line, and the error return).
//! When it is negative at the end (set here or on entry) the error return is listed; the results
//! are formed all the same. Allocates nothing below the trace levels (print level 7, tank print
//! switch 6).
void WKIN84(std::span<const float, 3> XP, int& IERR);

//! CURR84: current velocity VCUR (global axes) at the point XP (z from the floor) from the
//! current table at position ICUR of CURTAB, scaled by WAVSTA.CURFAC. Single precision.
//! NOSTR 0 stretches the profile to the instantaneous surface ETA (elevation above still
//! water; Wheeler, as the Airy variant 3 of WKIN84); any other value takes z as it is. Linear
//! interpolation between the table's levels; levels within DEPTH * 1e-5 beyond the first and
//! the last are accepted. A table with a positive direction flag gives a speed along the wave
//! heading (no vertical component), otherwise the components VX, VY, VZ. With a tank (TANKCM)
//! the horizontal current is disturbed by the potential flow around it (current option 0: the
//! disturbed current; 1: the disturbance alone; 2: no flow formed, undisturbed; any other value:
//! the flow formed, with the tank's traces, and the current left undisturbed).
//! IERR: left untouched on success; -1 when the level lies outside the table (or the table has
//! fewer than two levels, or ICUR names no table) and when a tank's flow is formed and no tank
//! field is registered; VCUR is then unchanged. No message here: the caller reports.
void CURR84(float ETA,
            std::span<const float, 3> XP,
            int ICUR,
            int NOSTR,
            std::span<float, 3> VCUR,
            int& IERR);

//! Clears what WKIN84 keeps between calls: the last surface level a theory branch solved for
//! (stream function, cnoidal), shown by its internal trace only, and the wave WTHCOM was last
//! rewritten for (forget_evaluator_blocks). Part of waves::reset().
void reset_WKIN84();

//! WSUR84 and WKIN84 rewrite WTHCOM only when the query's wave (WAVSTA.IW and IWTHE, H, T, the
//! depth, gravity) is not the one of the last rewrite. Every routine that writes WTHCOM outside
//! the queries (the stream-function and cnoidal set-ups) calls this, so that the next query
//! rewrites it.
void forget_evaluator_blocks();

} // namespace waves

#endif // WAVES_KINEMATICS_H
