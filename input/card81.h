// card81.h: the keyword decoder of the card input. CARD81 finds a data card's keyword in the
// table of the data set in force, reads the card by that keyword's format, counts it against the
// keyword's maximum and stores its values into the analysis data blocks.
#ifndef INPUT_CARD81_H
#define INPUT_CARD81_H

#include <string_view>

namespace input {

//! CARD81: decodes one data card. ISET is the data set in force (1 KAVE, 2 GEOM, 3 HYDR,
//! 4 LOAD), CID the keyword in force (4 characters; a continuation card carries the keyword of
//! the card before it), NCARD the card number for messages, CARD the card (100 columns; a
//! shorter text is taken as padded with blanks, a longer one as cut).
//! LOGCHK becomes true on a CHCK card. LOGERR becomes true on every card error (unknown
//! keyword, data not according to format, too many cards, wrong member range, the errors of the
//! table and redefinition cards); it is never reset. A card with an error is listed and, as each
//! error says, ignored or still stored; no error reads or writes outside a table.
void CARD81(int ISET,
            std::string_view CID,
            int NCARD,
            std::string_view CARD,
            bool& LOGCHK,
            bool& LOGERR);

//! Puts the decoder back to the start of a run: the keyword tables to their initial contents,
//! the fill positions of the FRQ, AMP, OMEG and DENS lists to 0, and the numbering of the SEA
//! cards back to numbering by the input. The blocks themselves are not touched.
void reset_CARD81();

} // namespace input

#endif // INPUT_CARD81_H
