// dbgsel.cpp: the print level of each program section.
#include "input/blocks/dbgsel.h"

#include "input/blocks/convert.h"
#include "input/blocks/dbgsw.h"
#include "shell/safe.h"

namespace input {

void DBGRST()
{
  shell::SAFE.IPRSW() = 0;
  shell::SAFE.IPSWCD() = 0;
  shell::SAFE.IPSWMD() = 0;
  shell::SAFE.IPSWAL() = 0;
  shell::SAFE.IPSWSA() = 0;
}

void DBGSEL(int ISEC)
{
  for (int row = 1; row <= DBGSW.NDBUG && row <= 10; ++row) {
    if (trunc_of(DBGSW.DBGTAB(row, DBGTAB_ISUB)) != ISEC)
      continue;
    shell::SAFE.IPRSW() = trunc_of(DBGSW.DBGTAB(row, DBGTAB_IPRSW));
    shell::SAFE.IPSW09() = shell::SAFE.IPRSW();
    shell::SAFE.IPSWCD() = trunc_of(DBGSW.DBGTAB(row, DBGTAB_IPRSW00));
    shell::SAFE.IPSWMD() = trunc_of(DBGSW.DBGTAB(row, DBGTAB_IPRSW01));
    shell::SAFE.IPSWAL() = trunc_of(DBGSW.DBGTAB(row, DBGTAB_IPRSW02));
    shell::SAFE.IPSWSA() = trunc_of(DBGSW.DBGTAB(row, DBGTAB_IPRSW03));
    return;
  }
}

} // namespace input
