// dates.h: today's date and the time of day as printable texts, the date form converter, and
// the CPU-time and I/O-time counters in centiseconds. Tests fix the clocks through
// platform/sysclock.h.
#ifndef SHELL_DATES_H
#define SHELL_DATES_H

#include <string_view>

#include "platform/text.h"

namespace shell {

//! DATTXT: TEXT is blanked and receives today's date as DD-MON-CCYY when it has room for its
//! 11 characters. Cannot fail.
void DATTXT(platform::Chars TEXT);

//! TIMTXT: the time of day as HH:MM:SS in the first 8 characters of TEXT (the rest blank).
//! TEXT must hold 8 characters at least. Cannot fail.
void TIMTXT(platform::Chars TEXT);

//! DATFMT: converts a date by the length of IN: CCYYMMDD -> DD-MON-CCYY, YYMMDD -> DD-MON-YY,
//! DD-MON-CCYY -> CCYYMMDD, DD-MON-YY -> YYMMDD. Another length, or an OUT too short for the
//! result, leaves OUT as it was.
void DATFMT(std::string_view IN, platform::Chars OUT);

//! CPUTIM: T := CPU time of the process in centiseconds minus T on entry.
void CPUTIM(int& T);

//! IOTIM: I/O time in the same convention; it is not measured, so T := -T.
void IOTIM(int& T);

//! TIMBGN, TIMEND: timing hooks around a routine's work (slot INDEX, routine NAME). Timing
//! output is never switched on, so both return at once.
void TIMBGN(int INDEX, std::string_view NAME);
void TIMEND(int INDEX, std::string_view NAME);

} // namespace shell

#endif // SHELL_DATES_H
