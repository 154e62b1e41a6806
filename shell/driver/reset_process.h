// reset_process.h: the one reset of the whole process's state, above every library.
#ifndef SHELL_DRIVER_RESET_PROCESS_H
#define SHELL_DRIVER_RESET_PROCESS_H

namespace shell {

//! reset_process: every library's process-wide state back to what the process starts with, by
//! each library's one reset in library order (lowest first): units closed, the clocks and host
//! answers real again, the blocks and tables cleared. The program never needs it (it runs once per
//! process); every test fixture calls it first in SetUp, so that no test depends on the ones before
//! it. Cannot fail.
void reset_process();

} // namespace shell

#endif // SHELL_DRIVER_RESET_PROCESS_H
