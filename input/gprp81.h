// gprp81.h: the batch structure: the structure given on NODE, MEMB and DIAM cards, set up for
// the load stage when no model file is used.
#ifndef INPUT_GPRP81_H
#define INPUT_GPRP81_H

namespace input {

//! GPRP81: fills BATSTR from the NODE, MEMB and DIAM cards (every member end by the position of
//! its node, the last NODE card of a number winning; every member's diameter from its
//! category, the last DIAM card of a category winning, 0 without one) and describes the
//! structure in GEOINP as one superelement type with one occurrence. On a data-check run
//! (LOGCHK true) the structure is listed on a new page.
//! After the node check, when every member end is at a defined node, the structure is held to
//! the mudplane (structure_below_mudplane).
//! IERR: -1 when a member end names a node that no NODE card defines (listed, one line per
//! end; the load stage could not place such a member), or when no part of the structure lies
//! above the mudplane (listed); otherwise left as it came.
void GPRP81(bool& LOGCHK, int& IERR);

} // namespace input

#endif // INPUT_GPRP81_H
