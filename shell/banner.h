// banner.h: the run banner printed at the top of the listing: the family logo, the program's
// name in block letters inside a frame of asterisks, and the identification lines.
#ifndef SHELL_BANNER_H
#define SHELL_BANNER_H

#include <span>
#include <string_view>

#include "platform/text.h"

namespace shell {

//! BANNER: prints the banner page on UNIT. STYLE "NONE" prints nothing; "LONG" and "WIDE" (and,
//! in batch mode, any unknown word) the 131-column page; "SHORT", "SHORT/SMALL", "NARROW",
//! "NARROW/SMALL" (and an unknown word outside batch mode) the 79-column page.
void BANNER(int UNIT,
            std::string_view NAME,
            std::string_view TITLE,
            std::string_view VERSION,
            std::string_view UPDATE,
            std::string_view NOTES,
            std::string_view RELDAT,
            std::string_view STYLE);

//! BLKLET: TEXT in block letters drawn with MARK into the seven ROWS (each of its own length,
//! all equal); WIDTH := the columns used. Characters outside A-Z, 0-9, "." and blank are
//! passed over; a text too wide is cut after its last whole glyph.
void BLKLET(std::string_view TEXT, char MARK, std::span<const platform::Chars, 7> ROWS, int& WIDTH);

//! UPCHR1: OUT := the first character of IN, a-z turned into A-Z.
void UPCHR1(platform::Chars OUT, std::string_view IN);

//! LISLIN: when FLAG is 0, writes TEXT(1:LENGTH) as one record on the listing unit.
void LISLIN(int FLAG, std::string_view TEXT, int LENGTH);

} // namespace shell

#endif // SHELL_BANNER_H
