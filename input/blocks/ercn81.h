// ercn81.h: the card-count error line, written by the card reader and by the table routines
// below it when a card type comes more often than its table allows.
#ifndef INPUT_BLOCKS_ERCN81_H
#define INPUT_BLOCKS_ERCN81_H

#include <string_view>

namespace input {

//! ERCN81: "*** ERROR CARD NO", NCARD, ": ALREADY ", MAX, " CARD(S) OF TYPE *", KEY,
//! "* HAVE BEEN INPUT". KEY is printed with 4 characters. The line is counted on the page;
//! LOGERR becomes true and reading goes on.
void ERCN81(int NCARD, int MAX, std::string_view KEY, bool& LOGERR);

} // namespace input

#endif // INPUT_BLOCKS_ERCN81_H
