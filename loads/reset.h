// reset.h: the one reset of all the process-wide state of the loads library.
#ifndef LOADS_RESET_H
#define LOADS_RESET_H

namespace loads {

//! reset: the words the load stage sets for the member loads, the current member, the type
//! block, the member tables (released), the scratch arrays, the totals and the working values of
//! the drag linearisation back to their start values, in place. Cannot fail.
void reset();

} // namespace loads

#endif // LOADS_RESET_H
