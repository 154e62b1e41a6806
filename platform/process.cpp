// process.cpp: the process services of the record I/O layer: exit with every unit written out,
// every scratch file removed and every lost file reported; stop; pause; the standard
// descriptors opened at process start; and the signals held over steps that a signal's handler
// must not cut in two.
#include "platform/recio.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <unistd.h>

#include "platform/units_internal.h"

namespace platform {

namespace {

//! The words that describe IOS: the table's text without its number's leading blanks
//! ("608:NO SPACE LEFT ON DEVICE"), or for an operating-system failure the table's fallback with
//! the system's own words ("OPERATING SYSTEM MESSAGE NO.: 10027 (File too large)").
std::string status_words(int IOS)
{
  const std::string_view text = status_text(IOS);
  if (!text.empty())
    return std::string(text.substr(text.find_first_not_of(' ')));
  std::string words = "OPERATING SYSTEM MESSAGE NO.: " + std::to_string(IOS);
  if (IOS > ios::OS_BASE)
    words += " (" + std::string(std::strerror(IOS - ios::OS_BASE)) + ")";
  return words;
}

} // namespace

bool unit_detail::report_lost_output()
{
  const std::vector<LostOutput> lost = lost_output();
  for (const LostOutput& l : lost)
    write_record(UNIT_STDERR, "Error writing " + l.name + ": " + status_words(l.status));
  flush(UNIT_STDERR);
  forget_lost_output();
  return !lost.empty();
}

void exit_process(int STATUS)
{
  close_all_units();
  // A run whose listing or result file lost output ends as one whose listing cannot be opened.
  const bool lost = unit_detail::report_lost_output();
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(lost && STATUS == 0 ? 1 : STATUS);
}

void stop()
{
  exit_process(0);
}

sigset_t outside_signals()
{
  sigset_t set;
  sigfillset(&set);
  for (const int SIG : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT})
    sigdelset(&set, SIG);
  return set;
}

OutsideSignalsHeld::OutsideSignalsHeld()
{
  const sigset_t HELD = outside_signals();
  ::pthread_sigmask(SIG_BLOCK, &HELD, &before_);
}

OutsideSignalsHeld::~OutsideSignalsHeld()
{
  ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void pause(std::string_view TEXT)
{
  // A batch run never waits: the text goes to standard error and the run carries on.
  write_record(UNIT_STDERR, TEXT);
  flush(UNIT_STDERR);
}

bool open_standard_descriptors()
{
  constexpr int MODE[] = {O_RDONLY, O_WRONLY, O_WRONLY}; // by descriptor: 0, 1, 2
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
      continue;
    // The lowest free number: fd itself, those below it being open by now.
    const int nul = ::open("/dev/null", MODE[fd]);
    if (nul < 0)
      return false;
    if (nul != fd) { // another thread took fd meanwhile: none runs at process start
      ::close(nul);
      return false;
    }
  }
  return true;
}

} // namespace platform
