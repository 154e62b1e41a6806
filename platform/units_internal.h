// units_internal.h: the private side of the unit layer shared by units.cpp, units_items.cpp,
// process.cpp and reset.cpp: the run environment's status for a failed allocation, the mapping of
// whatever a transfer threw to a status, and the report of lost output at the end of the process.
// No other file includes it.
#ifndef PLATFORM_UNITS_INTERNAL_H
#define PLATFORM_UNITS_INTERNAL_H

namespace platform::unit_detail {

//! INSUFFICIENT VIRTUAL MEMORY: the run environment's status that recio.h does not name.
constexpr int INSUFFICIENT_MEMORY = 41;

//! The status of the exception being handled; call it only inside a catch handler. A failed
//! allocation gives INSUFFICIENT_MEMORY, anything else (the standard library's or a caller's
//! record source's) gives FALLBACK. Never throws.
int exception_status(int FALLBACK);

//! Writes one line to standard error for each file of lost_output ("Error writing ", its name,
//! ": " and the text of its status), then forgets them, so that each is told once. True when
//! there was any.
bool report_lost_output();

//! Forgets the lost output of the units already closed (the reset's part of it).
void forget_lost_output();

} // namespace platform::unit_detail

#endif // PLATFORM_UNITS_INTERNAL_H
