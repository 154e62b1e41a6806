// point_inputs.h: what the member-load routines hand the coefficient rules beyond the current
// member: the member's section kind and external number and the occurrence (from the member
// table and the type block), the current at the point split along and across the wave heading,
// whether the point lies under a crest or a trough, and the member's wake angle of the sea
// state. The load routine of a step sets them before it asks for the coefficients of a point.
#ifndef LOADS_POINT_INPUTS_H
#define LOADS_POINT_INPUTS_H

#include "platform/text.h"

namespace loads {

struct CoefficientPointInputs {
  platform::FixedText<8> SECTYP{}; // section record name of the member ("GPIPE" a tube)
  int MEMBEX = 0;                  // external number of the member
  int ISETYP = 0;                  // superelement type and occurrence index
  int ISEL = 0;
  float current_along = 0.0f;  // current along the wave heading at the point, signed
  float current_across = 0.0f; // magnitude of the current across the heading
  bool crest = true;           // the surface at the point is at or above still water
  float member_angle = 0.0f;   // the member's angle for the wake rule [deg]: against the
                               // vertical (wake option 0) or the orbital plane (option 1)
};
extern CoefficientPointInputs coefficient_inputs;

} // namespace loads

#endif // LOADS_POINT_INPUTS_H
