// listing.h: the unit of the printed listing as the run has set it, a write on it that reports
// its lines to the page count, and the trace line that is listed only when its values are finite.
#ifndef SHELL_LISTING_H
#define SHELL_LISTING_H

#include <string_view>

#include "platform/recio.h"
#include "shell/lispag.h"

namespace shell {

//! The listing unit: the file system's print word (SAFE word 2), which the main program sets to
//! the run's listing unit before any stage, or LISTING_UNIT while that word is not set.
int listing();

//! Writes FMT with the values A on the listing() unit and counts LINES lines (LINCNT).
template<class... A>
void list(int LINES, std::string_view FMT, const A&... a)
{
  platform::write(listing(), FMT, a...);
  LINCNT(LINES);
}

//! When a trace line is counted (LINCNT): before it is written, as most routines count, or after.
enum class Counted { BEFORE, AFTER };

//! A trace line of computed values: FMT with the values A written on the listing unit, LINES
//! counted before or after as WHEN says (none for 0: a line of a block counted as a whole), only
//! when every real among the values is finite; true then. A value that is not would stand in the
//! listing as asterisks: nothing is written or counted, and false comes back for the caller to
//! list in its place the error of what it was computing and end with its error return.
template<class... A>
bool list_finite(int LINES, Counted WHEN, std::string_view FMT, const A&... a)
{
  const auto items = platform::out_items(a...);
  if (!platform::finite_items(items))
    return false;
  if (WHEN == Counted::BEFORE && LINES != 0)
    LINCNT(LINES);
  platform::write_items(listing(), FMT, items);
  if (WHEN == Counted::AFTER && LINES != 0)
    LINCNT(LINES);
  return true;
}

} // namespace shell

#endif // SHELL_LISTING_H
