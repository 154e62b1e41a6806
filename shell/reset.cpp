// reset.cpp: the one reset of all the process-wide state of the run environment.
#include "shell/reset.h"

#include "shell/lispag.h"
#include "shell/non_finite.h"
#include "shell/prgcon.h"
#include "shell/safe.h"

namespace shell {

void reset()
{
  SAFE = {};
  PRGCON = {};
  LISPAG = {};
  non_finite_listed = {};
  detail::reset_messag(); // MSGCOM with it
  detail::reset_config(); // CFGCOM with it
  detail::reset_cmdline();
  detail::reset_registry();
  detail::reset_framework();
  detail::reset_run_stores();
  detail::reset_sysinfo();
  detail::reset_tmpnam();
  detail::reset_open_attempt();
  detail::reset_msgbuf();
}

} // namespace shell
