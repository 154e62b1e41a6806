// pending_stages.cpp: PLACEHOLDERS. The irregular-sea set-up and simulation arrive with their
// subsystem; until then each stage succeeds and does nothing (SETSIM leaves WAVSTA.LOACON as it
// is).
//
// TEST-ONLY HOOK (shell/pending_stage.h): a test may name one of these stages, which then
// fails (-1), so that the driver's error endings can be run before the stages exist.
#include "simulation/pending_stages.h"

#include "shell/pending_stage.h"

namespace simulation {

void SEAS83(int& IERR)
{
  shell::fail_pending_stage("SEAS83", IERR);
}

void SEASDS(int& IERR)
{
  shell::fail_pending_stage("SEASDS", IERR);
}

void SETSIM(int /*IFILE*/, int& IERR)
{
  shell::fail_pending_stage("SETSIM", IERR);
}

void SURORG(int& IERR)
{
  shell::fail_pending_stage("SURORG", IERR);
}

} // namespace simulation
