// pending_stages.cpp: PLACEHOLDERS. The irregular-sea set-up and simulation arrive with their
// subsystem; until then each stage succeeds and does nothing (SETSIM leaves LOACON as it is).
//
// TEST-ONLY HOOK: the environment variable KAVEL_TEST_FAIL_STAGE naming one of these stages
// makes it fail (-1), so that the driver's error endings can be run before the stages exist.
#include "simulation/pending_stages.h"

#include "platform/sysclock.h"

namespace simulation {

namespace {

void fail_on_request(const char* NAME, int& IERR)
{
  bool found = false;
  if (platform::env_text("KAVEL_TEST_FAIL_STAGE", &found) == NAME && found)
    IERR = -1;
}

} // namespace

void SEAF83(int& IERR)
{
  fail_on_request("SEAF83", IERR);
}

void SEAS83(int& IERR)
{
  fail_on_request("SEAS83", IERR);
}

void SEASDS(int& IERR)
{
  fail_on_request("SEASDS", IERR);
}

void SETSIM(int /*IFILE*/, int& IERR)
{
  fail_on_request("SETSIM", IERR);
}

void SURORG(int& IERR)
{
  fail_on_request("SURORG", IERR);
}

} // namespace simulation
