// pending_stages.cpp: PLACEHOLDERS. The model-database opening, the model reading, the type
// count and the result-file writers arrive with the interface files; until then each succeeds
// and does nothing (GEONTY leaves NTYPE as it came).
//
// TEST-ONLY HOOK: the environment variable KAVEL_TEST_FAIL_STAGE naming one of these stages
// makes it fail (-1), so that the driver's error endings can be run before the stages exist.
#include "interface/pending_stages.h"

#include "platform/sysclock.h"

namespace interface {

namespace {

void fail_on_request(const char* NAME, int& IERR)
{
  bool found = false;
  if (platform::env_text("KAVEL_TEST_FAIL_STAGE", &found) == NAME && found)
    IERR = -1;
}

} // namespace

void OPNVKS(int& IERR)
{
  IERR = 0;
  fail_on_request("OPNVKS", IERR);
}

void GM1207(int& IERR)
{
  IERR = 0;
  fail_on_request("GM1207", IERR);
}

void GEONTY(int& /*NTYPE*/) {}

void GF1207(int& IERR)
{
  fail_on_request("GF1207", IERR);
}

void GRWHYD(int& IERR)
{
  fail_on_request("GRWHYD", IERR);
}

void TORINP(int& IERR)
{
  fail_on_request("TORINP", IERR);
}

} // namespace interface
