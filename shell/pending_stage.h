// pending_stage.h: the test-only failure switch of the stage placeholders. A stage whose own
// subsystem has not arrived yet succeeds and does nothing; so that the error endings of the
// analysis driver can be run before it arrives, the environment variable KAVEL_TEST_FAIL_STAGE
// may name one such stage, which then fails. Each subsystem keeps its placeholders in one
// marked file and asks here; the switch goes with the last placeholder.
#ifndef SHELL_PENDING_STAGE_H
#define SHELL_PENDING_STAGE_H

#include <string_view>

namespace shell {

//! True when KAVEL_TEST_FAIL_STAGE is set to NAME exactly (case and blanks count).
bool pending_stage_fails(std::string_view NAME);

//! A placeholder stage's status: IERR := -1 when KAVEL_TEST_FAIL_STAGE names NAME; otherwise
//! IERR is left as it came.
void fail_pending_stage(std::string_view NAME, int& IERR);

} // namespace shell

#endif // SHELL_PENDING_STAGE_H
