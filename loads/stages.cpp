// stages.cpp: NOTAVL84, and the PLACEHOLDER for SLOA84, which arrives with the member loads;
// until then it succeeds and does nothing.
//
// TEST-ONLY HOOK (shell/pending_stage.h): a test may name the placeholder, which then fails
// (-1), so that the driver's error endings can be run before the stage exists.
#include "loads/stages.h"

#include "shell/pending_stage.h"

namespace loads {

void NOTAVL84(int& IERR)
{
  IERR = -1; // the loads of XXXX cards are not available: such an input always fails here
}

void SLOA84(int& IERR)
{
  shell::fail_pending_stage("SLOA84", IERR);
}

} // namespace loads
