// coefficients.h: the drag and inertia coefficients of the current member at a point, chosen
// from the sources of the analysis in the order of the priority list: the structure model
// ("FEM"), the API rules ("API"), the depth table ("COEF"), the diameter or Reynolds/KC tables
// ("FUNC"), the member's SPEC card ("SPEC") and its directional CDIR card ("CDIR"); a source
// later in the list overwrites what the earlier ones wrote.
// Notation: z up from the mudplane; member axes with axis 2 along the member; m.
#ifndef LOADS_COEFFICIENTS_H
#define LOADS_COEFFICIENTS_H

#include <array>
#include <span>

#include "platform/text.h"

namespace loads {

//! What CHYD84 keeps of its last call: the name of the last source that supplied coefficients
//! (blank when none did), which the member prints choose their headings by, and the given marks
//! of the slots CD1, CD2, CD3, CM1, CM2, CM3 (set by a member-specific source).
struct CoefficientSelection {
  platform::FixedText<10> COFSRC{};
  std::array<bool, 6> given{};
  // The source priority list as last read (EXECTL.CPRI, six names of 10 characters) and the
  // sources it names, so that a point reads the list's text only when it has changed.
  std::array<char, 64> priority_text{}; // the 60 characters, then 4 zeros
  std::array<unsigned char, 6> priority_sources{};
  bool priority_read = false;
};
extern CoefficientSelection coefficient_selection;

//! CHYD84: CD1 .. CM3 of MEMBER at the point XYZS, with the inertia and drag diameters DSIN and
//! DSDR of the point. A SPEC diameter above 0 replaces DIA first (for the rest of the member);
//! DSDR = D + 2 HMGRW, DSIN the same when INFLG > 0, else D (the API source returns its own).
//! The sources run in the order of EXECTL.CPRI; the model's property codes 501 .. 506 and the
//! SPEC and CDIR values (not negative) mark the slots they write. With IMASS and special option 4
//! an inertia coefficient below 1e-6 becomes 2.0. Only an analysis without any table or rule
//! source (COEF, CDIA, CDRG, CMAS, API) fills the unmarked slots with the defaults CD (0.7, 0,
//! 0.7) and CM (2, 0, 2), warning once per member (at the last point of the last step of the
//! last sea state) when a normal slot was defaulted. A conductor array's shielding is applied
//! last. LCDFIX, LCMFIX: CD1 and CD3, respectively CM1 and CM3, both marked.
//! IERR: unchanged on success; -1 when a source rule or the shielding fails (error lines; later
//! sources not applied).
void CHYD84(std::span<const float, 3> XYZS,
            bool& LCDFIX,
            bool& LCMFIX,
            float& DSIN,
            float& DSDR,
            int& IERR);

} // namespace loads

#endif // LOADS_COEFFICIENTS_H
