// pending_member_tasks.cpp: PLACEHOLDERS for the per-member routines still to come; each
// succeeds and does nothing. Each one leaves this file when its routine is built.
#include "loads/member_tasks.h"

namespace loads {

void MLOA84(int& IERR)
{
  IERR = 0;
}

void MLOA84_direct(int& IERR)
{
  IERR = 0;
}

void MWINLO(int& IERR)
{
  IERR = 0;
}

void AMAS84(int& IERR)
{
  IERR = 0;
}

void FRQL84(int& IERR)
{
  IERR = 0;
}

} // namespace loads
