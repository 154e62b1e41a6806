// process.cpp: the process services of the record I/O layer: exit with every unit written out
// and every scratch file removed, stop, and pause.
#include "platform/recio.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void exit_process(int STATUS)
{
  close_all_units();
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(STATUS);
}

void stop()
{
  exit_process(0);
}

void pause(std::string_view TEXT)
{
  // A batch run never waits: the text goes to standard error and the run carries on.
  write_record(UNIT_STDERR, TEXT);
  flush(UNIT_STDERR);
}

} // namespace platform
