// trace.h: the trace and error-return lines that the load routines write into the listing.
#ifndef LOADS_TRACE_H
#define LOADS_TRACE_H

#include <string_view>

#include "shell/prgcon.h"

namespace loads {

//! The trace line FMT (one A: the routine NAME) on the listing when the print level LEVEL is at
//! least FROM; one line counted.
void trace(int LEVEL, int FROM, std::string_view FMT, std::string_view NAME);

//! The error return of routine NAME with flag IERR in the format FMT (an A for the name, then an
//! I5 for the flag; three lines) on unit IUNIT, the listing by default, whose lines are then
//! counted.
void error_return(std::string_view FMT,
                  std::string_view NAME,
                  int IERR,
                  int IUNIT = shell::LISTING_UNIT);

//! The error ending of a routine: fail(CODE, IERR) sets IERR := CODE and lists the error return
//! of the routine with that flag (three lines, counted). A routine keeps one as its fail.
struct ErrorEnding {
  std::string_view routine;
  void operator()(int CODE, int& IERR) const;
};

} // namespace loads

#endif // LOADS_TRACE_H
