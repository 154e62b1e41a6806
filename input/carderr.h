// carderr.h: the card-error lines of the input reader. Each writes one line to the listing,
// counts it on the page and sets the caller's input-error flag; reading then goes on.
#ifndef INPUT_CARDERR_H
#define INPUT_CARDERR_H

#include <string_view>

namespace input {

//! ERFM81: "*** ERROR CARD NO", NCARD, ": DATA NOT ACCORDING TO FORMAT :" and the format text
//! FMT (a 40-character text; a shorter one is padded with blanks). LOGERR becomes true.
void ERFM81(std::string_view FMT, int NCARD, bool& LOGERR);

//! ERCN81: "*** ERROR CARD NO", NCARD, ": ALREADY ", MAX, " CARD(S) OF TYPE *", KEY,
//! "* HAVE BEEN INPUT". KEY is printed with 4 characters. LOGERR becomes true.
void ERCN81(int NCARD, int MAX, std::string_view KEY, bool& LOGERR);

//! ERMR81: "*** ERROR CARD NO", NCARD, ": WRONG MEMBER RANGE DEFINITION, CARD TYPE *", KEY,
//! "*". LOGERR becomes true.
void ERMR81(int NCARD, std::string_view KEY, bool& LOGERR);

//! The reason of card_value_error for a value that must be a whole number and has a fraction.
constexpr std::string_view NOT_WHOLE = "IS NOT A WHOLE NUMBER";

//! "*** ERROR CARD NO", NCARD, ": VALUE", I, " = ", VALUE (1PE10.4, 1PE11.4 when negative),
//! one blank, WHY,
//! ", CARD TYPE *", KEY, "*": value I of the card is refused for the reason WHY. LOGERR becomes
//! true.
void card_value_error(int NCARD,
                      int I,
                      float VALUE,
                      std::string_view WHY,
                      std::string_view KEY,
                      bool& LOGERR);

//! "*** ERROR CARD NO", NCARD, ": WRONG HEIGHT RANGE DEFINITION, Z2 NOT ABOVE Z1, CARD TYPE *",
//! KEY, "*": a height range (MGRW, SEGM) that holds no height. LOGERR becomes true.
void height_range_error(int NCARD, std::string_view KEY, bool& LOGERR);

//! ERKW81: "*** ERROR CARD NO ", NCARD, ": UNKNOWN KEYWORD * ", KEY, " *". LOGERR becomes true.
void ERKW81(int NCARD, std::string_view KEY, bool& LOGERR);

} // namespace input

#endif // INPUT_CARDERR_H
