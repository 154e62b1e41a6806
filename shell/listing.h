// listing.h: the unit of the printed listing as the run has set it, and a write on it that
// reports its lines to the page count.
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

} // namespace shell

#endif // SHELL_LISTING_H
