// wind.h: the wind velocity at a height above still water from one row of the wind table.
// Notation: z up from still water; angles in degrees from the x axis; velocities in the
// input's length unit per second.
#ifndef WAVES_WIND_H
#define WAVES_WIND_H

#include <span>

namespace waves {

//! WINKIN: wind velocity VW (global axes, no vertical component) at the height XP(3) = z above
//! still water (x and y not used) from the wind-table row U (mean velocity), ANGLE (direction
//! [deg]), G (gust factor), ZR (level of the mean velocity, > 0), P (height exponent) and R
//! (averaging time over the reference averaging time), by the profile formula IFORM, with
//! h = z / ZR and f = 9.81 / GRAV (the analysis's velocities in m/s for the dimensional
//! constants of formulas 2 and 3):
//!   0 power law, U G h^P (no lower limit);
//!   1 logarithmic, U (1 + 0.137 ln h - 0.047 ln R);
//!   2 logarithmic with turbulence intensity, U (1 + C ln h)(1 - 0.41 I ln R) with
//!     C = 0.0573 sqrt(1 + 0.15 U f), I = 0.06 (1 + 0.043 U f) h^-0.22;
//!   3 as 2 with 0.0457 for 0.15 and 0.0131 for 0.043.
//! Formulas 1 to 3 give 0 at h <= 1e-6 and never a negative speed. Single precision.
//! IERR: 0 for a formula 0 .. 3; -1 for any other IFORM, with the error return listed on unit
//! IUNIT (not counted) and VW not written.
void WINKIN(int IFORM,
            int IUNIT,
            float U,
            float ANGLE,
            float G,
            float ZR,
            float P,
            float R,
            std::span<const float, 3> XP,
            std::span<float, 3> VW,
            float GRAV,
            int& IERR);

//! WINKIN with the arguments of row IWIND of the input's wind table (SEAINP.WIND: columns 2 to 7
//! U to R, column 8 the formula IFORM) and the analysis's GRAV; IUNIT and IERR as for WINKIN.
void wind_of_row(int IWIND,
                 int IUNIT,
                 std::span<const float, 3> XP,
                 std::span<float, 3> VW,
                 int& IERR);

} // namespace waves

#endif // WAVES_WIND_H
