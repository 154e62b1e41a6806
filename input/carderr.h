// carderr.h: the four card-error lines of the input reader. Each writes one line to the listing,
// counts it on the page and sets the caller's input-error flag; reading then goes on. ERCN81,
// the card-count line, lives with the analysis blocks, whose table routines write it too.
#ifndef INPUT_CARDERR_H
#define INPUT_CARDERR_H

#include <string_view>

#include "input/blocks/ercn81.h"

namespace input {

//! ERFM81: "*** ERROR CARD NO", NCARD, ": DATA NOT ACCORDING TO FORMAT :" and the format text
//! FMT (a 40-character text;
//! a shorter one is padded with blanks). LOGERR becomes true.
void ERFM81(std::string_view FMT, int NCARD, bool& LOGERR);

//! ERMR81: "*** ERROR CARD NO", NCARD, ": WRONG MEMBER RANGE DEFINITION, CARD TYPE *", KEY,
//! "*". LOGERR becomes true.
void ERMR81(int NCARD, std::string_view KEY, bool& LOGERR);

//! ERKW81: "*** ERROR CARD NO ", NCARD, ": UNKNOWN KEYWORD * ", KEY, " *". LOGERR becomes true.
void ERKW81(int NCARD, std::string_view KEY, bool& LOGERR);

} // namespace input

#endif // INPUT_CARDERR_H
