// buoyancy.h: the displaced volume of the loaded members and its first moments, summed over a
// load pass for the centre-of-buoyancy summary.
// Notation: global x, y; z from the mudplane for the cuts, in the model's own z in the sums.
#ifndef LOADS_BUOYANCY_H
#define LOADS_BUOYANCY_H

namespace loads {

//! COBUOY: adds the volume of the current member between the mudplane and the still-water level
//! into totals.BUOSUM (1 volume, 2..4 volume times the x, y and model z of the wet part's
//! midpoint). D, A: the member table's section diameter and steel area of the member. The wet
//! part is cut from P1 .. P2 by BINT84 and WINT84 with the kinematics query set to the calm sea
//! (it stays so). The section counts the full circle pi/4 D^2, or the steel area A when the
//! member is flooded or D < 0 (0 with special option 7), scaled by the member's permeability
//! factor CPERM. A member wholly above still water adds nothing.
//! IERR := 0 at entry; -1 when a cut fails (error lines listed, nothing added); -2 when the sums
//! with the member's share are not finite (named with its external number, then the error
//! return; the share stays added).
void COBUOY(float D, float A, int& IERR);

} // namespace loads

#endif // LOADS_BUOYANCY_H
