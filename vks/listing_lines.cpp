// listing_lines.cpp: the line count of the file system's reports on the paged listing.
#include "vks/listing_lines.h"

#include "shell/lispag.h"

namespace vks {

void count_listing_lines(int UNIT, int N)
{
  if (UNIT == shell::LISPAG.IUNPAG && shell::LISPAG.NPAGE > 0)
    shell::LINCNT(N);
}

} // namespace vks
