// limits.h: the program limitations page at the head of every listing.
#ifndef INPUT_LIMITS_H
#define INPUT_LIMITS_H

namespace input {

//! LIMT81: writes the page of the program's fixed limits (superelement size, load cases per
//! analysis type, card maxima, scratch-array sizes) to the listing, counting it as 30 lines
//! first. Changes no data; cannot fail.
void LIMT81();

} // namespace input

#endif // INPUT_LIMITS_H
