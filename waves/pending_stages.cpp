// pending_stages.cpp: PLACEHOLDERS. The deterministic wave set-up and the kinematics listing
// arrive with the wave theories; until then each succeeds and does nothing.
//
// TEST-ONLY HOOK: the environment variable KAVEL_TEST_FAIL_STAGE naming one of these stages
// makes it fail (-1), so that the driver's error endings can be run before the stages exist.
#include "waves/pending_stages.h"

#include "platform/sysclock.h"

namespace waves {

namespace {

void fail_on_request(const char* NAME, int& IERR)
{
  bool found = false;
  if (platform::env_text("KAVEL_TEST_FAIL_STAGE", &found) == NAME && found)
    IERR = -1;
}

} // namespace

void SEAD83(int& IERR)
{
  IERR = 0;
  fail_on_request("SEAD83", IERR);
}

void KPRI84(int& IERR)
{
  fail_on_request("KPRI84", IERR);
}

} // namespace waves
