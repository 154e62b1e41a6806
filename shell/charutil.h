// charutil.h: character routines on fixed-length, blank-filled texts: trimmed length, first
// non-blank position, case conversion, tokens, words of a configuration line, in-place editing,
// matching of abbreviations, and conversions between integers, reals and texts.
// Positions are counted from 1. Where a routine says so, NUL counts as a blank.
#ifndef SHELL_CHARUTIL_H
#define SHELL_CHARUTIL_H

#include <span>
#include <string_view>

#include "platform/text.h"

namespace shell {

//! LENTRM: length of TEXT without trailing blanks and NUL characters; 0 for a blank text.
int LENTRM(std::string_view TEXT);
//! LENSTR: the same as LENTRM.
int LENSTR(std::string_view TEXT);
//! NBLPOS: position of the first character that is neither blank nor NUL; -1 when none.
int NBLPOS(std::string_view TEXT);
//! FIRSTC: as NBLPOS, but the length + 1 when there is no such character.
int FIRSTC(std::string_view TEXT);

//! UPCASE: turns a to z into A to Z in the first N characters of TEXT (the whole text when N
//! exceeds its length), in place.
void UPCASE(platform::Chars TEXT, int N);
//! UPCASE: the whole text.
void UPCASE(platform::Chars TEXT);

//! GETTOK: TOKEN = the N-th token of TEXT between occurrences of DELIM (runs of DELIM separate
//! like one). IERR: set to 0 on entry; -1 when TEXT has fewer than N tokens (TOKEN blank).
//! N <= 0 gives a blank TOKEN and IERR 0.
void GETTOK(std::string_view TEXT, int N, std::string_view DELIM, platform::Chars TOKEN, int& IERR);

//! LSTWRD: OP "GET": VALUE = word K + 1 of LINE (words separated by blanks); "PUT": writes
//! VALUE as word K + 1 of LINE. No status.
void LSTWRD(std::string_view OP, platform::Chars LINE, int K, platform::Chars VALUE);

//! STREDT: edits TEXT in place by CODE (first two characters, any case): U upper case, LO lower
//! case, LE left-justify, R right-justify, C centre (seventh character L: odd slack to the
//! right), I initial capitals, +H blanks to hyphens, -H hyphens to blanks, -T tabs to blanks,
//! X: remove every character listed after the first two of CODE. Other codes: no change.
void STREDT(platform::Chars TEXT, std::string_view CODE);

//! ABBMAT: index (1 .. N) of the entry of LIST that WORD matches as an abbreviation (case
//! ignored; "-" in WORD skips to the entry's next "-"); an exact match wins at once. 0 when
//! none matches, -m when m entries match.
int ABBMAT(std::string_view WORD, std::span<const std::string_view> LIST, int N);

//! INTTXT: IVAL in decimal into TEXT, placed by the first character of CODE: "C" centred in
//! WIDTH, "R" right-justified in WIDTH, "Z" right-justified with leading zeros, else from
//! position 1. NCHAR = WIDTH for C, R, Z; the number's length otherwise.
void INTTXT(int IVAL, std::string_view CODE, platform::Chars TEXT, int WIDTH, int& NCHAR);

//! TXTREA: the number in TEXT as a double (12, 12.5, 1.5E3, 1.5D3). IERR: set on every call;
//! 0 success (a blank text gives 0.0); -3 no digit in TEXT; else the I/O error number of the
//! read. The result is 0.0 on every error.
double TXTREA(std::string_view TEXT, int& IERR);

//! TXTINT: the number in TEXT as a 32-bit integer, truncated toward zero. IERR: set on every
//! call; 0; -2 a fraction was dropped; -1 out of range (result +-2147483647); else as TXTREA
//! (result 0).
int TXTINT(std::string_view TEXT, int& IERR);

} // namespace shell

#endif // SHELL_CHARUTIL_H
