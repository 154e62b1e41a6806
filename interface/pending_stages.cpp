// pending_stages.cpp: PLACEHOLDERS. The result-file writers arrive with the interface files;
// until then each succeeds and does nothing.
//
// TEST-ONLY HOOK (shell/pending_stage.h): a test may name one of these stages, which then
// fails (-1), so that the driver's error endings can be run before the stages exist.
#include "interface/pending_stages.h"

#include "shell/pending_stage.h"

namespace interface {

void GF1207(int& IERR)
{
  shell::fail_pending_stage("GF1207", IERR);
}

void GRWHYD(int& IERR)
{
  shell::fail_pending_stage("GRWHYD", IERR);
}

void TORINP(int& IERR)
{
  shell::fail_pending_stage("TORINP", IERR);
}

} // namespace interface
