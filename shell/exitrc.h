// exitrc.h: the one exit of the process.
#ifndef SHELL_EXITRC_H
#define SHELL_EXITRC_H

namespace shell {

//! EXITRC: ends the process with exit status ISTAT: the record I/O layer first flushes and
//! closes every unit (removing scratch files), then the process exits. Does not return.
[[noreturn]] void EXITRC(int ISTAT);

} // namespace shell

#endif // SHELL_EXITRC_H
