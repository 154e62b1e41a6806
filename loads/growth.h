// growth.h: the segmentation and marine-growth look-ups of a member: how many equal segments a
// member is divided into, and the growth at a point of it, from the SEGM and MGRW rows of the
// input by the member's group, with group 0 as the general rule.
// Notation: z up from the mudplane (the sea floor); lengths in the input's unit.
#ifndef LOADS_GROWTH_H
#define LOADS_GROWTH_H

#include <span>

#include "platform/array.h"

namespace loads {

//! GETSEG: the number of equal segments NSEG (2 .. 20) of a member of length XLENG whose
//! midpoint is P (z = P(3)). The row of the member's group IMEMSG (rounded column 6), or else of
//! group 0, whose range Z1 <= z < Z2 holds the midpoint gives the coefficient C (its SEG, or the
//! global SEG when below 1e-6) and the segment-length limits SLMIN, SLMAX (not above 1e-6: no
//! limit). REFLEN is the wavelength (1e8 in calm sea); exactly -1.0 asks for wind loads, which
//! take 2 segments before the limits. Otherwise N = int(C XLENG / REFLEN) (int(XLENG SEG /
//! REFLEN) without a row). With a row: N within 2 .. 20, then too short segments give
//! nint(XLENG / SLMIN) (at least 2) and too long ones nint(XLENG / SLMAX). The result is kept
//! within 2 .. 20.
//! IERR: set to 0; -1 when REFLEN is not above 1e-6 (and not -1.0): NSEG 0 and the error lines
//! on IUNIT.
void GETSEG(int NROW,
            int NDIM,
            int IMEMSG,
            int IUNIT,
            std::span<const float, 3> P,
            float XLENG,
            float SEG,
            platform::View2<const float> SEGM,
            float REFLEN,
            int& NSEG,
            int& IERR);

//! GETMGR: the marine growth at the level Z + DZ: thickness HMGRW, roughness height HROUGH,
//! INFLG (1: the growth counts in the inertia diameter) and the weight factor GRWFAC, from the
//! rows of the member's group IMEMGR (rounded column 6), or else of group 0; all 0 where no row
//! applies. A group whose first row has Z1 < 0 is a profile over the levels Z2 of its rows,
//! interpolated linearly (INFLG then rounded to the nearest integer) and applying only between
//! its first and last level; any other group is a list of half-open ranges [Z1, Z2), the first
//! holding the level giving the values (INFLG as int(INFLG + 0.1)).
//! IERR: set to 0; -1 for a profile of fewer than two rows or with levels not rising: the error
//! lines on IUNIT, the outputs 0.
void GETMGR(int NROW,
            int NDIM,
            int IMEMGR,
            int IUNIT,
            float Z,
            float DZ,
            platform::View2<const float> MGRW,
            int& INFLG,
            float& HMGRW,
            float& HROUGH,
            float& GRWFAC,
            int& IERR);

//! growth_at: the marine growth of a member of growth group IMEMGR at the level Z + DZ, by
//! GETMGR over the MGRW rows of INPCNT (INFLG, HMGRW, HROUGH, GRWFAC all 0 without rows), and
//! WG, the growth's weight per unit length along global z of a tube of diameter DIAM:
//! -RHOW pi GRAV GRWFAC (DIAM + HMGRW) HMGRW (0 without rows or for DIAM < 0, no tube).
//! IERR: set to 0; -1 from GETMGR (its error lines on the listing; the outputs 0).
void growth_at(int IMEMGR,
               float Z,
               float DZ,
               float DIAM,
               int& INFLG,
               float& HMGRW,
               float& HROUGH,
               float& GRWFAC,
               float& WG,
               int& IERR);

} // namespace loads

#endif // LOADS_GROWTH_H
