// trace.h: the trace, error-return and non-finite result lines that the load routines write into
// the listing.
#ifndef LOADS_TRACE_H
#define LOADS_TRACE_H

#include <string_view>

#include "shell/listing.h"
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

//! After a refusal of the current occurrence's model data (a beam without a geometry number,
//! a section's diameter, a set its type does not hold): the line that names the model file the
//! data came from ("     MODEL FILE: T3.FEM", with the FMOD prefix), counted. Nothing for a
//! structure on cards.
void model_file_line();

//! The error of a member result that came out NaN or infinite, named by what was computed: WHO
//! (e.g. "THE LOADS OF MEMBER NO."), the member's external number MEMBER, the sea state ISEA
//! and, when STEP is not empty, the step or period ISTEP under that name ("STEP", "PERIOD").
//! The second line gives the cause: no single input value is beyond its limit, their product
//! is. Blank line before; 3 lines counted. The caller ends with its error return.
void not_finite_error(std::string_view WHO, int MEMBER, int ISEA, std::string_view STEP, int ISTEP);

//! The not_finite_error of a result that belongs to no sea state (the calm-water passes of the
//! added mass and the buoyancy): WHO, the member's external number MEMBER. 3 lines counted.
void not_finite_error(std::string_view WHO, int MEMBER);

//! The not_finite_error of the current member's loads (MEMBER): its external number, its sea
//! state and its step, or its period in the frequency domain.
void member_loads_not_finite();

//! A trace line of the computation of the current member's loads: shell::list_finite, and when a
//! value is not finite the error of those loads (member_loads_not_finite) listed in its place;
//! false then, for the caller's error return.
template<class... A>
bool trace_values(int LINES, shell::Counted WHEN, std::string_view FMT, const A&... VALUES)
{
  if (shell::list_finite(LINES, WHEN, FMT, VALUES...))
    return true;
  member_loads_not_finite();
  return false;
}

} // namespace loads

#endif // LOADS_TRACE_H
