// child_process.h: the waits of tests that run something in a child process. A fork or a wait
// that failed must fail the test with its cause: a wait status never filled in reads as 0, a
// normal end with exit status 0, and a child that never ran would pass for one that succeeded.
// Header only: every test executable includes it from tests/support.
#ifndef TESTS_SUPPORT_CHILD_PROCESS_H
#define TESTS_SUPPORT_CHILD_PROCESS_H

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>

namespace test_support {

//! "CALL failed: " and the system's text for errno, for the message of a failed system call.
//! Call it straight after the call, before anything else can change errno.
inline std::string failed_call(std::string_view CALL)
{
  const int e = errno;
  return std::string(CALL) + " failed: " + std::strerror(e);
}

//! What a wait or a look at a child found.
enum class ChildState {
  running, // it has not ended (only a look without waiting finds this)
  ended,   // it has ended: its wait status is in WSTATUS
  failed,  // no child to wait for, or the wait failed: the cause is in CAUSE
};

//! wait4 for the child PID with OPTIONS, again whenever a signal interrupts it. WSTATUS (and USE
//! when given) are filled in only when the child has ended, CAUSE only on failure, where it
//! names the call as WHAT ("wait for", "look at").
inline ChildState child_wait(pid_t PID,
                             int OPTIONS,
                             int& WSTATUS,
                             std::string& CAUSE,
                             rusage* USE,
                             std::string WHAT)
{
  if (PID <= 0) {
    CAUSE = "no child to " + WHAT + ": process id " + std::to_string(PID);
    return ChildState::failed;
  }
  int status = 0;
  for (;;) {
    const pid_t r = ::wait4(PID, &status, OPTIONS, USE);
    if (r == 0 && (OPTIONS & WNOHANG) != 0)
      return ChildState::running;
    if (r == PID) {
      WSTATUS = status;
      return ChildState::ended;
    }
    const int e = errno;
    if (r < 0 && e == EINTR)
      continue;
    CAUSE = WHAT + " process " + std::to_string(PID);
    CAUSE += r < 0 ? std::string(" failed: ") + std::strerror(e) : " returned " + std::to_string(r);
    return ChildState::failed;
  }
}

//! Waits for the child PID to end, again whenever a signal interrupts the wait. True with its
//! wait status in WSTATUS (and its resource use in USE when given); false when there was no
//! child to wait for or the wait failed, with the cause in CAUSE and WSTATUS left alone.
inline bool wait_for_child(pid_t PID, int& WSTATUS, std::string& CAUSE, rusage* USE = nullptr)
{
  return child_wait(PID, 0, WSTATUS, CAUSE, USE, "wait for") == ChildState::ended;
}

//! How a child that was waited for ended: by itself (EXITED, with its exit status in STATUS) or
//! by a signal (its number in STATUS), and its peak memory in kilobytes: 0 where that peak is no
//! more than this process's own, as the system counts a forked child's peak from the pages it
//! was forked with (a sanitized test process grows past any run's own peak, and would otherwise
//! give every later run its size).
struct ChildEnd {
  bool exited = false;
  int status = -1;
  long max_rss_kb = 0;
};

//! Waits for the child PID as wait_for_child does and tells how it ended in END; false, with
//! the cause in CAUSE and END left alone, when the wait failed.
inline bool wait_for_end(pid_t PID, ChildEnd& END, std::string& CAUSE)
{
  int wstatus = 0;
  rusage use{};
  if (!wait_for_child(PID, wstatus, CAUSE, &use))
    return false;
  END.exited = WIFEXITED(wstatus);
  END.status = END.exited ? WEXITSTATUS(wstatus) : WTERMSIG(wstatus);
  rusage self{};
  const bool told = getrusage(RUSAGE_SELF, &self) == 0 && use.ru_maxrss > self.ru_maxrss;
  END.max_rss_kb = told ? use.ru_maxrss : 0;
  return true;
}

//! Looks whether the child PID has ended, without waiting for it, again whenever a signal
//! interrupts the look. WSTATUS is filled in only when it has ended, CAUSE only when the look
//! failed.
inline ChildState look_at_child(pid_t PID, int& WSTATUS, std::string& CAUSE)
{
  return child_wait(PID, WNOHANG, WSTATUS, CAUSE, nullptr, "look at");
}

} // namespace test_support

#endif // TESTS_SUPPORT_CHILD_PROCESS_H
