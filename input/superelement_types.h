// superelement_types.h: the check that every card naming members by their superelement type
// names a type of the structure. A member card matches the members of one superelement type and
// index; a type the structure lacks matches nothing, and the card would be listed, accepted and
// have no effect.
#ifndef INPUT_SUPERELEMENT_TYPES_H
#define INPUT_SUPERELEMENT_TYPES_H

#include <span>

namespace input {

//! The superelement type of a structure given on cards.
constexpr int CARD_STRUCTURE_TYPE = 0;

//! unknown_superelement_types: the entries of the member lists (ELIM, FLOO, LEG, OVLP, COND,
//! SPEC/SPEX, CDIR/CDIX, MEMG, CDWN, MPRT, MEMS) whose superelement type (the value, a whole
//! number on a card; a fraction of a record as the load stage converts it by the list's own rule)
//! is none of TYPES (the types of the structure) and none of the SELI cards (a type left out
//! counts as one of the structure), or is one that the load stage takes for another (the value
//! plus 0.1 truncated takes -1 for 0). Each such type of each list is an error line (counted 2,
//! after a blank line) naming the card type and the type; ON_CARDS chooses the text of a
//! structure on cards, which adds that such a structure is type 0, else the text of a model.
//! APIM cards are left to their own refusal. Returns whether there was one; LOGERR is then set,
//! else left as it came.
bool unknown_superelement_types(std::span<const int> TYPES, bool ON_CARDS, bool& LOGERR);

} // namespace input

#endif // INPUT_SUPERELEMENT_TYPES_H
