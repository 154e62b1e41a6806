// listing.cpp: the unit of the printed listing.
#include "shell/listing.h"

#include "shell/prgcon.h"
#include "shell/safe.h"

namespace shell {

int listing()
{
  const int unit = SAFE.listing_unit();
  return unit > 0 ? unit : LISTING_UNIT;
}

} // namespace shell
