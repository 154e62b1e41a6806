// card81.h: the keyword decoder of the card input. CARD81 finds a data card's keyword in the
// table of the data set in force, reads the card by that keyword's format, counts it against the
// keyword's maximum and stores its values into the analysis data blocks.
#ifndef INPUT_CARD81_H
#define INPUT_CARD81_H

#include <string_view>

namespace input {

//! Columns of a card: every line of the input is read as a card of this many characters.
constexpr int CARD_COLUMNS = 100;

//! CARD81: decodes one data card. ISET is the data set in force (1 KAVE, 2 GEOM, 3 HYDR,
//! 4 LOAD), CID the keyword in force (4 characters; a continuation card carries the keyword of
//! the card before it), NCARD the card number for messages, CARD the card (CARD_COLUMNS
//! columns; a shorter text is taken as padded with blanks, a longer one as cut). The card is
//! read by its keyword's format as one record: a format that would go on to a further record
//! (by reversion or a slash) ends there, and the values it has not reached stay 0.
//! Keeps its work data between cards (reader_state.h).
//! LOGCHK becomes true on a CHCK card. LOGERR becomes true on every card error (unknown
//! keyword, data not according to format, too many cards, wrong member range, a height range
//! that holds no height, a value with a fraction where a whole number belongs, a units switch
//! other than 0 or 1, a debug section without a code, the errors of the table and
//! redefinition cards); it is never reset. A card with an error is listed and, as each
//! error says, ignored or still stored; no error reads or writes outside a table.
void CARD81(int ISET,
            std::string_view CID,
            int NCARD,
            std::string_view CARD,
            bool& LOGCHK,
            bool& LOGERR);

} // namespace input

#endif // INPUT_CARD81_H
