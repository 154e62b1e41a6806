// wind_loads.h: air drag of the wind on the part of a member above still water, for the sea
// states that name a wind profile: the member's wind force and moment (added to its totals at
// every step of the sea state), its line loads as BELOAD1 records, and with wind load method 1
// the line loads of two further load cases: the drag load's sensitivities to a horizontal wind
// component across the mean wind and to a vertical one.
// Notation: the working member MEMBER.XP1 .. XP2 with z up from still water; member axes with
// axis 2 along the member, T = MEMBER.ROTM (global to member axes); S = tables.TRANS (global to
// the axes of the superelement occurrence); forces per unit length in the input's units.
#ifndef LOADS_WIND_LOADS_H
#define LOADS_WIND_LOADS_H

#include <span>

#include "platform/array.h"

namespace loads {

//! Segment-load buffer words that the wind needs at most: 5 + 4 NP for NP = 21 points.
inline constexpr int WIND_BUFFER_WORDS = 89;

//! The sea state's wind as the time-stepping routine sets it, and what MWINLO leaves for the
//! steps of that sea state and for WINWRT.
struct WindLoads {
  int IWIND = 0;  // row of the wind table (SEAINP.WIND); 0 no wind for the member
  int IWMETH = 0; // wind load method: 0 local wind, 1 reference wind and two extra load cases
  platform::Array1<float, 3> VWLOAD{}; // wind force of the member, global axes
  platform::Array1<float, 3> VWMOMT{}; // its moment about the moment reference point
  // Print values: the average air drag coefficients over the points (the axial one always 0)
  // and the wind diameter.
  float CDX = 0.0f;
  float CDA = 0.0f;
  float CDZ = 0.0f;
  float WINDIA = 0.0f;
  //! BUF(W, B): word W of segment-load buffer B: 1 the mean-wind loads, 2 and 3 the method-1
  //! load cases (the layout of loads/node_loads.h).
  platform::Array2<float, WIND_BUFFER_WORDS, 3> BUF{};
};
extern WindLoads wind_loads;

//! MWINLO: the wind on the working member above still water, for wind-table row IWIND: the
//! profile's wind (WINKIN) at equally spaced points (the segmentation rule with 2 segments
//! before its length limits), the drag per unit length normal to the member at each (WINCOF,
//! WINFRC), integrated by the trapezoid rule into VWLOAD and VWMOMT (about the moment reference
//! point of the analysis, given in the structure's own z). The wind diameter is DIA, or the
//! member's SPEC diameter when that is positive (no marine growth). When this pass writes the
//! loads file and special option 5 is not 1, the line loads go into buffer 1 (turned to the
//! occurrence's axes, the axial part left out), and with IWMETH = 1 those of WINL23 into
//! buffers 2 and 3.
//! IERR: set to 0; -1 the wind row or profile, the segmentation, WINCOF or WINFRC failed (the
//! error return listed, results not formed); -1 also after a member of no length with
//! IWMETH = 1, whose WINL23 message stands for it (the results are formed); -1 when the wind
//! at a point, VWLOAD, VWMOMT or a line load of the buffers came out NaN or infinite (listed
//! with the member and the sea state, then the error return).
void MWINLO(int& IERR);

//! WINCOF: air drag coefficients CDW = (CDX, 0, CDZ) at the Reynolds number RE. The CDWR table
//! (NRW rows of RN, CDX, unused, CDZ, rising RN, capacity NDIMR) interpolated linearly with
//! constant continuation at both ends (one row: its values); then the member's CDWN entry ICDWN
//! (columns 6 CDX, 7 CDZ of capacity NDIM), each value not negative replacing the table's;
//! any value neither gives comes from the default law: 1.2 up to RE = 2.5E5,
//! 7.479878 / (RE / 1E5)^1.9972 up to 3.8E5, RE^0.2557 / 51.392 above.
//! IERR: set to 0; -1 when RE is negative (or not a number) where the default law is needed,
//! or the table's abscissae do not rise, with the error return on IUNIT.
void WINCOF(int ICDWN,
            int NDIM,
            platform::View2<const float> CDWN,
            int NRW,
            int NDIMR,
            int IUNIT,
            platform::View2<const float> CDWR,
            float RE,
            std::span<float, 3> CDW,
            int& IERR);

//! WINFRC: air drag per unit length F (member axes, none along the member) on a member of
//! diameter WD in air of density ROAIR: with n the wind speed normal to the member from VW and
//! C = ROAIR WD n / 2, method 0 F = C (CDX VW(1), 0, CDZ VW(3)) with the local wind VW, method 1
//! the same with the reference wind VR (member axes both).
//! IERR: set to 0; -1 for another method, with the error return on IUNIT (F not written).
void WINFRC(int IWMETH,
            int IUNIT,
            float WD,
            float ROAIR,
            std::span<const float, 3> CDW,
            std::span<const float, 3> VW,
            std::span<const float, 3> VR,
            std::span<float, 3> F,
            int& IERR);

//! WINL23: the line loads G1, G2 (global axes) of the two method-1 load cases of a member from
//! P1 to P2 at a point with local wind VG: the linearised drag's response to a unit horizontal
//! wind across the wind direction ANGLE [deg] and to a unit vertical wind, scaled by
//! K1 K2 = (ROAIR CDW(1) WD / 2)(VREF |VG_h| / 2); both 0 for a member along the wind.
//! IERR: set to 0; -1 for a member shorter than 1.0E-6 (message "Error in subroutine WINL23"
//! with severity 2, G1 and G2 not written).
void WINL23(std::span<const float, 3> P1,
            std::span<const float, 3> P2,
            float ANGLE,
            float VREF,
            std::span<const float, 3> VG,
            float ROAIR,
            std::span<const float, 3> CDW,
            float WD,
            std::span<float, 3> G1,
            std::span<float, 3> G2,
            int& IERR);

//! WINWRT: writes the wind line loads of the current step (buffer 1, and with IWMETH = 1
//! buffers 2 and 3 as the next two load cases) as BELOAD1 records (BELO84). Load case of
//! MEMBER.ISTAT: ((ISEL - 1) NDEPTH + IDEPTH - 1) NSTAT + LONO - 1 + ISTAT.
//! IERR: set to 0; -1 when a write fails (the loads file's heading of a failed write, then its
//! status, name and the reason, or the record refused for a value that is not finite, then the
//! error return; records before it stay).
void WINWRT(int& IERR);

//! reset_wind_loads: the sea state's wind, the results and the buffers back to zero. Cannot
//! fail.
void reset_wind_loads();

} // namespace loads

#endif // LOADS_WIND_LOADS_H
