// coefficient_tables.h: the table sources of the coefficient selection: drag and inertia
// coefficients of a member point from the depth table (COEF cards), the diameter table (CDIA)
// and the tables against Reynolds or Keulegan-Carpenter number and roughness (CDRG, CMAS), with
// the largest velocity normal to the member over a wave cycle that the last ones need.
// Notation: z up from the mudplane, still water at z = DEPTH; member axes (MEMBER.ROTM, global
// to member) with axis 2 along the member; m, s.
#ifndef LOADS_COEFFICIENT_TABLES_H
#define LOADS_COEFFICIENT_TABLES_H

#include <span>

#include "input/blocks/coftab.h"

namespace loads {

//! HDPT84: the coefficients of the first depth-table row whose range [Z1, Z2] holds z = XYZS(3)
//! (both bounds inclusive; the outer bounds of the table widened by 1e-5 of its span): CD1 =
//! CD3 = CDN, CD2 = CDL, CM1 = CM3 = CMN, CM2 = 0. DSDR and DSIN are traced only.
//! IERR: -1 when no row holds the point (the error lines name the level); -2 when a value of its
//! trace lines is not finite (the member's loads named in place of the line, and the error return);
//! else unchanged.
void HDPT84(std::span<const float, 3> XYZS, float DSDR, float DSIN, int& IERR);

//! HDIA84: CD1 = CD3 = the drag coefficient of the diameter table at DSDR, CM1 = CM3 = the
//! inertia coefficient at DSIN; linear between the rows, constant beyond the first and the
//! last; at a diameter shared by several rows the first of them. CD2 and CM2 unchanged.
//! IERR: -2 when a value of its trace lines is not finite (the member's loads named in place of the
//! line, and the error return); else unchanged.
void HDIA84(std::span<const float, 3> XYZS, float DSDR, float DSIN, int& IERR);

//! HKAR84: CD1 = CD3 from the drag table (diameter DSDR) and CM1 = CM3 from the inertia table
//! (DSIN), each at the Reynolds number VN D / VISW or the KC number VN T / D of its kind and at
//! the relative roughness HROUGH / D, VN from VMAX84 (both 0 when VN is not above 0.001). Adds
//! the roughness, Reynolds and KC numbers to the member's sums and leaves MEMBER.CTID at the
//! inertia table's kind. CD2 and CM2 unchanged.
//! IERR: -1 when VMAX84 fails (error lines); -2 when a value of its trace lines is not finite (the
//! member's loads named in place of the line, and the error return); else unchanged.
void HKAR84(std::span<const float, 3> XYZS, float DSDR, float DSIN, int& IERR);

//! VMAX84: the largest magnitude over the wave cycle of the velocity normal to the member at
//! XYZS, linear wave plus current (MEMBER.CVEL): the two phases where its square is stationary,
//! found in closed form from the member axes and the heading (tanh k z for the ratio of the
//! vertical to the horizontal amplitude), each evaluated by WKIN84 as an Airy wave. A wave of
//! another theory is evaluated as the linear wave of the same height and period: its WACO
//! columns 1-5 are exchanged with its Airy copy WACOA for the call and exchanged back on every
//! path. Calm sea outside the frequency domain: the normal current alone. In the frequency
//! domain the wave index is set to the step index (and left so).
//! IERR: -1 when WKIN84 fails (error lines; VNMAX then 0); -2 when a value of its trace lines is
//! not finite (the member's loads named in place of the line, and the error return); else
//! unchanged. The wave state is left as found (but for the frequency-domain wave index).
void VMAX84(std::span<const float, 3> XYZS, float& VNMAX, int& IERR);

//! TINT84: coefficient C of TABLE at abscissa X and relative roughness RGH: within each
//! roughness column linear between its points and constant beyond them (at an abscissa shared by
//! several points the first of them); between the two columns that bracket RGH linear in RGH,
//! beyond the first and the last column that column alone. 0 for a table without points.
void TINT84(const input::CoefficientTable& TABLE, float X, float RGH, float& C);

} // namespace loads

#endif // LOADS_COEFFICIENT_TABLES_H
