// pending_stages.cpp: PLACEHOLDER. The surface elevation at the origin arrives with the load
// histories; until then the stage succeeds and does nothing.
//
// TEST-ONLY HOOK (shell/pending_stage.h): a test may name one of these stages, which then
// fails (-1), so that the driver's error endings can be run before the stages exist.
#include "simulation/pending_stages.h"

#include "shell/pending_stage.h"

namespace simulation {

void SURORG(int& IERR)
{
  shell::fail_pending_stage("SURORG", IERR);
}

} // namespace simulation
