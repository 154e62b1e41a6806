// units_internal.h: the private side of the unit layer shared by units.cpp and units_items.cpp:
// the run environment's status for a failed allocation, and the mapping of whatever a transfer
// threw to a status. No other file includes it.
#ifndef PLATFORM_UNITS_INTERNAL_H
#define PLATFORM_UNITS_INTERNAL_H

namespace platform::unit_detail {

//! INSUFFICIENT VIRTUAL MEMORY: the run environment's status that recio.h does not name.
constexpr int INSUFFICIENT_MEMORY = 41;

//! The status of the exception being handled; call it only inside a catch handler. A failed
//! allocation gives INSUFFICIENT_MEMORY, anything else (the standard library's or a caller's
//! record source's) gives FALLBACK. Never throws.
int exception_status(int FALLBACK);

} // namespace platform::unit_detail

#endif // PLATFORM_UNITS_INTERNAL_H
