// reset.cpp: the one reset of all process-wide state of the platform library, made of the resets
// of the files that own the state.
#include "platform/reset.h"

#include "platform/format_internal.h"
#include "platform/recio.h"
#include "platform/reset_internal.h"
#include "platform/units_internal.h"

namespace platform {

void reset()
{
  close_all_units();
  unit_detail::forget_lost_output();
  fmt::reset_format_cache();
  non_finite_edits = {};
  state_detail::reset_windows();
  state_detail::reset_host_answers();
  state_detail::reset_clocks();
}

} // namespace platform
