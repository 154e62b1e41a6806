// non_finite.h: the end of a run that computed a real that is not finite. The format engine
// writes such a value as asterisks and counts it (platform::non_finite_edits); this says where
// the first one stands in the listing, and lists the execution error that ends the run.
#ifndef SHELL_NON_FINITE_H
#define SHELL_NON_FINITE_H

namespace shell {

//! Where the first real that was not finite stands in the listing: its page and its line there
//! (the page header is line 1; page 0 is the part before the first page header).
struct NonFiniteListed {
  bool placed = false;   // page and line are known
  bool reported = false; // the error has been listed
  int page = 0;
  long line = 0;
};
extern NonFiniteListed non_finite_listed;

//! NEWPAG calls it before the header of a new page: the first real that was not finite, when it
//! was written to the listing on the page that ends now, is placed there. Cannot fail.
void place_non_finite();

//! When the run has edited a real that was not finite, lists once the error that says so and
//! where the first one stands (its page and line of the listing, or its record and file), and
//! returns true: the caller takes its error return, and the run ends with execution errors.
//! False, with nothing listed, when every real edited was finite.
bool list_non_finite_error_once();

} // namespace shell

#endif // SHELL_NON_FINITE_H
