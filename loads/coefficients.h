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

#include "loads/blocks/member_block.h"
#include "platform/text.h"

namespace loads {

//! What CHYD84 keeps of its last call: the name of the last source that supplied coefficients
//! (blank when none did), which the member prints choose their headings by, and the given marks
//! of the slots CD1, CD2, CD3, CM1, CM2, CM3 (set by a member-specific source).
struct CoefficientSelection {
  platform::FixedText<10> COFSRC{};
  std::array<bool, 6> given{};
  // The source priority list as last read (EXECTL.CPRI, six names of 10 characters) and the
  // sources it names, so that a point reads the list's text only when it has changed. On a
  // cache line of its own: CHYD84 rewrites the name and marks above at every point, and the
  // list's words, read on the same line right after, waited for those stores.
  alignas(64) std::array<char, 64> priority_text{}; // the 60 characters, then 4 zeros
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
//! sources not applied); -2 when a value of its trace line at print level 9 is not finite (the
//! member's loads named in place of the line, and the error return).
void CHYD84(std::span<const float, 3> XYZS,
            bool& LCDFIX,
            bool& LCMFIX,
            float& DSIN,
            float& DSDR,
            int& IERR);

//! What CHYD84 leaves of one point: the six coefficients, the diameters, the fixed marks and the
//! selection it records.
struct PointCoefficients {
  std::array<float, 6> C{}; // CD1, CD2, CD3, CM1, CM2, CM3
  float DIA = 0.0f;
  float DSIN = 0.0f;
  float DSDR = 0.0f;
  bool LCDFIX = false;
  bool LCMFIX = false;
  platform::FixedText<10> COFSRC{};
  std::array<bool, 6> given{};
};

//! True when CHYD84 at a point of the current member depends on nothing but the point and the
//! member: no source reads the kinematics or the current (the API rules, the Reynolds/KC
//! tables, a conductor array's shielding) and no trace is listed. A member whose points stay
//! put may then keep the coefficients of a step for the next.
bool coefficients_fixed_at_point();

//! Keeps what the last CHYD84 left, with its diameters and marks, in K; restore_coefficients
//! puts it back as that call left it. Inline: the member loads restore the coefficients of
//! every point of a steady member at every step, and read them at once.
inline void keep_coefficients(PointCoefficients& K,
                              float DSIN,
                              float DSDR,
                              bool LCDFIX,
                              bool LCMFIX)
{
  const auto& M = MEMBER;
  K.C = {M.CD1, M.CD2, M.CD3, M.CM1, M.CM2, M.CM3};
  K.DIA = M.DIA;
  K.DSIN = DSIN;
  K.DSDR = DSDR;
  K.LCDFIX = LCDFIX;
  K.LCMFIX = LCMFIX;
  K.COFSRC = coefficient_selection.COFSRC;
  K.given = coefficient_selection.given;
}

inline void restore_coefficients(const PointCoefficients& K,
                                 bool& LCDFIX,
                                 bool& LCMFIX,
                                 float& DSIN,
                                 float& DSDR)
{
  // The selection first: its character stores would oblige a caller to read the coefficients
  // back from memory, where reading them together waits for the single stores to retire.
  coefficient_selection.COFSRC = K.COFSRC;
  coefficient_selection.given = K.given;
  auto& M = MEMBER;
  M.CD1 = K.C[0];
  M.CD2 = K.C[1];
  M.CD3 = K.C[2];
  M.CM1 = K.C[3];
  M.CM2 = K.C[4];
  M.CM3 = K.C[5];
  M.DIA = K.DIA;
  DSIN = K.DSIN;
  DSDR = K.DSDR;
  LCDFIX = K.LCDFIX;
  LCMFIX = K.LCMFIX;
}

} // namespace loads

#endif // LOADS_COEFFICIENTS_H
