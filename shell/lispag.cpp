// lispag.cpp: page control of the printed listing. A page end writes nothing out: the listing
// unit, followed, gets its records to the file within a second (platform::follow_unit).
#include "shell/lispag.h"

#include <string_view>

#include "platform/recio.h"
#include "shell/non_finite.h"

namespace shell {

LISPAG_Block LISPAG;

namespace {
// The header record, then the empty record that the trailing slash ends.
constexpr std::string_view NEWPAG_FMT = "('1',A,' PAGE :',I6/)";
} // namespace

void LINCNT(int N)
{
  if (N >= 0) {
    LISPAG.LINES += N;
    if (LISPAG.LINES >= LISPAG.MAXLIN)
      NEWPAG();
  } else if (LISPAG.LINES - N >= LISPAG.MAXLIN) {
    NEWPAG(); // room asked for; the caller counts the lines afterwards
  }
}

void NEWPAG()
{
  place_non_finite();
  LISPAG.header_record = platform::records_written(LISPAG.IUNPAG) + 1;
  LISPAG.NPAGE += 1;
  platform::write(LISPAG.IUNPAG, NEWPAG_FMT, LISPAG.HEADER, LISPAG.NPAGE);
  LISPAG.LINES = 2;
}

void PGIN81()
{
  place_non_finite(); // on the pages that end here
  LISPAG.header_record = 0;
  LISPAG.HEADER.fill(' ');
  LISPAG.LINES = 0;
  if (LISPAG.MAXLIN <= 0)
    LISPAG.MAXLIN = PAGE_LENGTH_UNSET;
  LISPAG.NPAGE = 0;
  LISPAG.IUNPAG = LISTING_UNIT;
}

} // namespace shell
