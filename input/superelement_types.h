// superelement_types.h: the check that every card naming members by their superelement type and
// index names a superelement of the structure, and that every type a SELI card leaves out is one
// of the structure's. A member card matches the members of one superelement type and index; a
// type the structure lacks, or an index that no superelement of the type has, matches nothing,
// and the card would be listed, accepted and have no effect.
#ifndef INPUT_SUPERELEMENT_TYPES_H
#define INPUT_SUPERELEMENT_TYPES_H

#include <span>

namespace input {

//! The superelement type of a structure given on cards.
constexpr int CARD_STRUCTURE_TYPE = 0;

//! A superelement type of the structure: its type number and its number of occurrences, whose
//! superelement indices run from 1 to that number.
struct SuperelementType {
  int type = 0;
  int occurrences = 0;
};

//! unknown_superelements: the types of the SELI cards, and the entries of the member lists (ELIM,
//! FLOO, LEG, OVLP, COND, SPEC/SPEX, CDIR/CDIX, MEMG, CDWN, MPRT, MEMS), that name no
//! superelement of TYPES (the types of the structure with their occurrences). A value names
//! the whole number a card gives, or the number the load stage takes of a fraction of a record
//! (each list converted as the load stage converts it); a value that the load stage takes for
//! another (the value plus 0.1 truncated takes -1 for 0) names nothing it acts on. An entry's
//! type that is none of TYPES, and a SELI type that is none of TYPES, give an error line naming
//! the card type and the type, once for each type of each card type; an entry of a type of
//! TYPES whose index is none of the type's occurrences gives one naming the card type, the type
//! and the index, with the type's occurrences, once for each type and index of each card type.
//! Each line is counted 2, after a blank line. ON_CARDS chooses the texts of a structure on
//! cards, which add that such a structure is type 0 with the one index 1, else the texts of a
//! model, which name the model's types. A list's index is compared as the load stage compares
//! it, after the card's default (index 0 becomes 1 except on COND and OVLP cards). APIM cards
//! are left to their own refusal. Returns whether there was an error; LOGERR is then set, else
//! left as it came.
bool unknown_superelements(std::span<const SuperelementType> TYPES, bool ON_CARDS, bool& LOGERR);

//! sets_on_cards: the entries of the member lists (ELIM, FLOO, COND, SPEC/SPEX, CDIR/CDIX, MEMG,
//! CDWN, MPRT, MEMS) that name a set, for a structure on cards, which has none: an entry whose
//! member-from is below 1 (as the load stage converts it) names the set of its name, given in the
//! set-name form of its card, and the load stage would end the run on the first it reached. A
//! set name gives an error line naming it and the card type, once for each name of each card
//! type; an entry without a name (a member-from below 1 given as a number), one naming the
//! member-from and the card type, once for each. Each line is counted 2, after a blank line.
//! Returns whether there was an error; LOGERR is then set, else left as it came.
bool sets_on_cards(bool& LOGERR);

} // namespace input

#endif // INPUT_SUPERELEMENT_TYPES_H
