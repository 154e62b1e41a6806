// sections.cpp: the print level of each program section.
#include "vks/sections.h"

#include "input/blocks/convert.h"
#include "input/blocks/dbgsw.h"
#include "vks/safe.h"

namespace vks {

void DBGRST()
{
  SAFE.IPRSW() = 0;
  SAFE.IPSWCD() = 0;
  SAFE.IPSWMD() = 0;
  SAFE.IPSWAL() = 0;
  SAFE.IPSWSA() = 0;
}

void DBGSEL(int ISEC)
{
  const auto& DBGSW = input::DBGSW;
  for (int row = 1; row <= DBGSW.NDBUG && row <= 10; ++row) {
    if (input::trunc_of(DBGSW.DBGTAB(row, 1)) != ISEC)
      continue;
    SAFE.IPRSW() = input::trunc_of(DBGSW.DBGTAB(row, 2));
    SAFE.IPSW09() = SAFE.IPRSW();
    SAFE.IPSWCD() = input::trunc_of(DBGSW.DBGTAB(row, 3));
    SAFE.IPSWMD() = input::trunc_of(DBGSW.DBGTAB(row, 4));
    SAFE.IPSWAL() = input::trunc_of(DBGSW.DBGTAB(row, 5));
    SAFE.IPSWSA() = input::trunc_of(DBGSW.DBGTAB(row, 6));
    return;
  }
}

} // namespace vks
