// pending_stages.cpp: PLACEHOLDERS. The batch structure and the sea-state preparations arrive
// with their part of the analysis input; until then each succeeds and does nothing.
//
// TEST-ONLY HOOK: the environment variable KAVEL_TEST_FAIL_STAGE naming one of these stages
// makes it fail (-1), so that the driver's error endings can be run before the stages exist.
// GPRP81 has no error of its own and ignores the hook.
#include "input/pending_stages.h"

#include "platform/sysclock.h"

namespace input {

namespace {

void fail_on_request(const char* NAME, int& IERR)
{
  bool found = false;
  if (platform::env_text("KAVEL_TEST_FAIL_STAGE", &found) == NAME && found)
    IERR = -1;
}

} // namespace

void GPRP81(bool& /*LOGCHK*/, int& /*IERR*/) {}

void SPRD81(int& IERR)
{
  fail_on_request("SPRD81", IERR);
}

void SPRF81(int& IERR)
{
  fail_on_request("SPRF81", IERR);
}

void SPRS81(int& IERR)
{
  fail_on_request("SPRS81", IERR);
}

} // namespace input
