// pending_stage.cpp: the test-only failure switch of the stage placeholders.
#include "shell/pending_stage.h"

#include <string>

#include "platform/sysclock.h"

namespace shell {

namespace {
constexpr std::string_view FAIL_STAGE_VARIABLE = "KAVEL_TEST_FAIL_STAGE";
} // namespace

bool pending_stage_fails(std::string_view NAME)
{
  bool found = false;
  const std::string wanted = platform::env_text(FAIL_STAGE_VARIABLE, &found);
  return found && !NAME.empty() && wanted == NAME;
}

void fail_pending_stage(std::string_view NAME, int& IERR)
{
  if (pending_stage_fails(NAME))
    IERR = -1;
}

} // namespace shell
