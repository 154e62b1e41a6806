// added_mass.h: the hydrodynamic added mass and the drag damping of the wet part of a member for
// a dynamic structural analysis: per unit length at three points, written to the loads file as
// the element records BEMASS1 and BEDRAG1, listed in the added-mass table of the occurrence and
// summed into the structure's added-mass totals (StructureTotals::ADMTOT).
// Notation: z up from the mudplane (still water at z = DEPTH); member axes with axis 2 along
// the member; masses per unit length in the analysis's mass and length units.
#ifndef LOADS_ADDED_MASS_H
#define LOADS_ADDED_MASS_H

#include "platform/array.h"

namespace loads {

//! What MMAS84 leaves after a member: the averages over its three points of the inertia and
//! drag diameters and of the coefficients (the member print data of the frequency-domain
//! loads), whether the added-mass table of the occurrence has its heading already, and the
//! added mass of a type of several occurrences for those after the first.
struct AddedMassState {
  float DIAI = 0.0f;                // average inertia diameter
  float DIAD = 0.0f;                // average drag diameter
  platform::Array1<float, 3> CDS{}; // average CD1, CD2, CD3 (after CD1 and CD3 are made equal)
  platform::Array1<float, 3> CMS{}; // average CM1, CM2, CM3 (after CM1, CM3 equal and limited)
  //! The heading of the added-mass table is printed; the structure-load driver clears it at
  //! the start of every occurrence.
  bool heading_printed = false;
  //! The added mass of the first occurrence of a type of several, in that occurrence's global
  //! axes: normal_mass(a, b, K), of kind K (the columns of ADMTOT), the sum over the points of
  //! the mass times component (a, b) of the projection on the member's normal plane; the
  //! diagonal (a = b) is what ADMTOT received. Gathered only while the type has more than one
  //! occurrence.
  platform::Array3<double, 3, 3, 4> normal_mass{};
  //! TRINV of that occurrence: its local axes to global.
  platform::Array2<float, 3, 3> first_axes{};
};
extern AddedMassState added_mass;

//! MMAS84: added mass and drag damping per unit length of the working member (MEMBER.XP1 ..
//! XP2, cut to the part between the sea floor and still water) at its ends and midpoint:
//! m = RHOW ((CM - 1) pi/4 DSIN^2 + Mg + Ai) normal to the member, with CM1 and CM3 made equal
//! (their mean) and raised to at least 1 (2.0 for every member with special option 2), the
//! marine-growth mass Mg = pi t (D + t)(g + 1) and the internal water Ai = pi/4 D^2 - A of a
//! flooded member (IMASS = 2); d = RHOW DSDR CD / 2 normal to the member (CD1 and CD3 made
//! equal). Adds the member's shares to ADMTOT (trapezoid weights 1/2, 1, 1/2 of the half
//! length, each global direction by its share in the member's normal plane; the whole
//! projection on that plane into normal_mass too while the type has several occurrences),
//! prints the member's line of the added-mass table (first load pass; not for damping alone)
//! and, when the loads file is written, writes BEMASS1 (IMASS != 0) and BEDRAG1 (IDAMP >= 1).
//! IERR: set to 0; -1 GETMGR or CHYD84 failed (nothing written for the member); -2 writing a
//! record failed (any non-zero I/O status; the error lines listed, BEDRAG1 not written after a
//! failed BEMASS1); -3 the member's added mass, damping or averages, or the totals with its
//! shares added, are not finite (named with the member's external number, then the error
//! return; no table line, no record, the shares stay in the totals).
void MMAS84(int& IERR);

//! start_type_mass: the added mass of the type kept for its other occurrences cleared, and
//! TRINV, the first occurrence's transformation's inverse, kept; before the type's mass pass.
//! Cannot fail.
void start_type_mass(const platform::Array2<float, 3, 3>& TRINV);

//! add_occurrence_mass: the added mass of a later occurrence of the type, whose TRANS (global to
//! its local axes) is given, added to ADMTOT: the records of the first occurrence serve every
//! occurrence, so its masses, turned from the first occurrence's axes into this one's, give
//! each global component its share (a member's mass lies in its normal plane, so a turned
//! occurrence has components of its own). A total that overflows is left to the load
//! summary's guard. Cannot fail.
void add_occurrence_mass(const platform::Array2<float, 3, 3>& TRANS);

//! reset_added_mass: the averages and the heading flag back to their start. Cannot fail.
void reset_added_mass();

} // namespace loads

#endif // LOADS_ADDED_MASS_H
