// exitrc.cpp: the one exit of the process.
#include "shell/exitrc.h"

#include "platform/recio.h"

namespace shell {

void EXITRC(int ISTAT)
{
  platform::exit_process(ISTAT);
}

} // namespace shell
