// stages.cpp: NOTAVL84, and PLACEHOLDERS for the member-load routines: SUML84, PHAS84 and
// HISLOA arrive with the member loads; until then each succeeds and does nothing.
//
// TEST-ONLY HOOK (shell/pending_stage.h): a test may name one of the placeholders, which then
// fails (-1), so that the driver's error endings can be run before the stages exist.
#include "loads/stages.h"

#include "shell/pending_stage.h"

namespace loads {

void NOTAVL84(int& IERR)
{
  IERR = -1; // the loads of XXXX cards are not available: such an input always fails here
}

void SUML84(int& IERR)
{
  shell::fail_pending_stage("SUML84", IERR);
}

void PHAS84(int& IERR)
{
  IERR = 0;
}

void HISLOA(int& IERR)
{
  shell::fail_pending_stage("HISLOA", IERR);
}

} // namespace loads
