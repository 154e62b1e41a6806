// reset.h: the one reset of all process-wide state of the platform library.
#ifndef PLATFORM_RESET_H
#define PLATFORM_RESET_H

namespace platform {

//! Returns every process-wide state of the platform to its start: the unit table (every unit
//! closed and written out, scratch files removed, the lost output forgotten), the cache of
//! parsed formats, the count of reals that were not finite, the window records, and the host
//! answers, clocks and failures that tests fix.
void reset();

} // namespace platform

#endif // PLATFORM_RESET_H
