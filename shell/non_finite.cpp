// non_finite.cpp: the end of a run that computed a real that is not finite.
#include "shell/non_finite.h"

#include <string_view>

#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/listing.h"

namespace shell {

NonFiniteListed non_finite_listed;

namespace {

// clang-format off
constexpr std::string_view COMPUTED_FMT = "(/' *** ERROR: A VALUE THAT IS NOT FINITE WAS COMPUTED. THE FIRST ONE IS WRITTEN AS ASTERISKS')";
constexpr std::string_view ON_PAGE_FMT = "('            ON PAGE',I7,', LINE',I7,' OF THE LISTING')";
constexpr std::string_view BEFORE_PAGES_FMT = "('            ON LINE',I7,' OF THE LISTING')";
constexpr std::string_view IN_FILE_FMT = "('            IN RECORD',I12,' OF THE FILE ',A)";
constexpr std::string_view NOT_WRITTEN_FMT = "('            IN A TEXT THAT WAS NOT WRITTEN')";
// clang-format on

//! Places the first one when the listing holds it on the current page, before LAST_RECORD + 1.
void place_on_page(long LAST_RECORD)
{
  const platform::NonFiniteEdits& N = platform::non_finite_edits;
  NonFiniteListed& L = non_finite_listed;
  if (L.placed || N.unit != LISPAG.IUNPAG || N.record < 1 || N.record > LAST_RECORD)
    return;
  L.placed = true;
  L.page = LISPAG.NPAGE;
  // Before the first page header, the line of the file.
  L.line = L.page >= 1 ? N.record - LISPAG.header_record + 1 : N.record;
}

} // namespace

void place_non_finite()
{
  if (platform::non_finite_edits.fields > 0)
    place_on_page(platform::records_written(LISPAG.IUNPAG));
}

bool list_non_finite_error_once()
{
  const platform::NonFiniteEdits& N = platform::non_finite_edits;
  if (N.fields <= 0)
    return false;
  NonFiniteListed& L = non_finite_listed;
  if (L.reported)
    return true;
  L.reported = true;
  place_non_finite();
  LINCNT(-3);
  platform::write(listing(), COMPUTED_FMT);
  if (L.placed && L.page >= 1)
    platform::write(listing(), ON_PAGE_FMT, L.page, L.line);
  else if (L.placed)
    platform::write(listing(), BEFORE_PAGES_FMT, L.line);
  else if (N.unit != 0)
    platform::write(listing(), IN_FILE_FMT, N.record, N.file);
  else
    platform::write(listing(), NOT_WRITTEN_FMT);
  LINCNT(3);
  return true;
}

} // namespace shell
