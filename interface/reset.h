// reset.h: the one reset of all the process-wide state of the interface library.
#ifndef INTERFACE_RESET_H
#define INTERFACE_RESET_H

namespace interface {

//! reset: the loads file's count and status back to their start (other blocks of the library join
//! this reset as they arrive). Cannot fail.
void reset();

} // namespace interface

#endif // INTERFACE_RESET_H
