// reset.h: the one reset of all the process-wide state of the run environment, and its parts.
#ifndef SHELL_RESET_H
#define SHELL_RESET_H

namespace shell {

//! reset: the run environment's process-wide state back to what the process starts with: the
//! blocks SAFE, PRGCON, LISPAG, MSGCOM and CFGCOM and the rest of the message module and of the
//! configuration reader; the argument store and its parser (ISBTCH forgets its answer); the
//! registry of routines with its counters and flag pair; the framework's program name and
//! window; the named values, the unit pair (5, 6) and the program name; the kept system answers;
//! the temporary-file name (the file that reserved it is removed); and the tagged message
//! buffer. Units stay as they are (they belong to the record I/O layer). Cannot fail. Test
//! fixtures call the process reset (shell/driver/reset_process.h) rather than this one.
void reset();

namespace detail {

// The parts of reset(), one per file that keeps state there; only reset() calls them.
void reset_cmdline();
void reset_config();
void reset_framework();
void reset_messag();
void reset_msgbuf();
void reset_registry();
void reset_run_stores();
void reset_sysinfo();
void reset_tmpnam();
void reset_open_attempt();

} // namespace detail

} // namespace shell

#endif // SHELL_RESET_H
