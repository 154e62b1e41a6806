// reset.h: the one reset of all the process-wide state of the interface library.
#ifndef INTERFACE_RESET_H
#define INTERFACE_RESET_H

namespace interface {

//! reset: GEOMOD, the geometry access's tables and flags, the query indexes, the loader's state
//! and the loads file's count and status to their start-of-run values. Cannot fail.
void reset();

} // namespace interface

#endif // INTERFACE_RESET_H
