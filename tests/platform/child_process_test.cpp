// child_process_test.cpp: the wait for a child process that the tests which fork rely on
// (tests/support/child_process.h): a child's end is reported as it was, a wait interrupted by a
// signal is made again, and a wait with no child behind it is a failure with its cause, never
// the wait status 0 of a normal end; so is a look at a child without waiting.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "support/child_process.h"

namespace platform_child_process_test {

namespace {

// A child that has already been waited for, so that no child of that id remains.
pid_t reaped_child()
{
  const pid_t pid = ::fork();
  if (pid == 0)
    ::_exit(0);
  if (pid > 0)
    ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST(ChildWait, ReportsTheEndOfTheChild)
{
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0) << test_support::failed_call("fork");
  if (pid == 0)
    ::_exit(42);
  int wstatus = 0;
  std::string cause;
  ASSERT_TRUE(test_support::wait_for_child(pid, wstatus, cause)) << cause;
  ASSERT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), 42);
  EXPECT_EQ(cause, "");
}

TEST(ChildWait, NoChildIsAFailureWithItsCause)
{
  const pid_t reaped = reaped_child();
  ASSERT_GT(reaped, 0) << test_support::failed_call("fork");
  struct Case {
    const char* name;
    pid_t pid;
    std::string cause; // the start of the cause
  };
  const Case cases[] = {
    {"the id of a failed fork", -1, "no child to wait for: process id -1"},
    {"a child already waited for",
     reaped,
     "wait for process " + std::to_string(reaped) + " failed: No child processes"},
  };
  for (const Case& c : cases) {
    constexpr int UNTOUCHED = 0x7f7f; // a status no wait gives back
    int wstatus = UNTOUCHED;
    std::string cause;
    EXPECT_FALSE(test_support::wait_for_child(c.pid, wstatus, cause)) << c.name;
    EXPECT_EQ(wstatus, UNTOUCHED) << c.name;
    EXPECT_EQ(cause, c.cause) << c.name;
  }
}

// The look without waiting: running while the child runs, its status once it has ended, and a
// failure with its cause where there is no child, never a child that ended with status 0.
TEST(ChildLook, RunningEndedOrFailedWithItsCause)
{
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0) << test_support::failed_call("pipe");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0) << test_support::failed_call("fork");
  if (pid == 0) {
    char c = 0;
    ::close(fds[1]);
    const bool told = ::read(fds[0], &c, 1) == 1; // runs until the parent says
    ::_exit(told ? 9 : 1);
  }
  ::close(fds[0]);
  constexpr int UNTOUCHED = 0x7f7f;
  int wstatus = UNTOUCHED;
  std::string cause;
  EXPECT_EQ(test_support::look_at_child(pid, wstatus, cause), test_support::ChildState::running);
  EXPECT_EQ(wstatus, UNTOUCHED);
  ASSERT_EQ(::write(fds[1], "x", 1), 1);
  ::close(fds[1]);
  test_support::ChildState state = test_support::ChildState::running;
  for (int i = 0; i < 1000 && state == test_support::ChildState::running; ++i) {
    ::usleep(10000);
    state = test_support::look_at_child(pid, wstatus, cause);
  }
  ASSERT_EQ(state, test_support::ChildState::ended) << cause;
  ASSERT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), 9);

  // The same child again, and the id of a failed fork: failures, the status left alone.
  const std::pair<pid_t, std::string> gone[] = {
    {pid, "look at process " + std::to_string(pid) + " failed: No child processes"},
    {-1, "no child to look at: process id -1"},
  };
  for (const auto& [id, why] : gone) {
    wstatus = UNTOUCHED;
    cause.clear();
    EXPECT_EQ(test_support::look_at_child(id, wstatus, cause), test_support::ChildState::failed);
    EXPECT_EQ(wstatus, UNTOUCHED);
    EXPECT_EQ(cause, why);
  }
}

volatile std::sig_atomic_t interruptions = 0;
void count_interruption(int)
{
  interruptions = interruptions + 1;
}

TEST(ChildWait, AnInterruptedWaitIsMadeAgain)
{
  // A handler installed without SA_RESTART: the signal ends the wait early with EINTR.
  struct sigaction on_alarm = {};
  struct sigaction before = {};
  on_alarm.sa_handler = count_interruption;
  sigemptyset(&on_alarm.sa_mask);
  ASSERT_EQ(::sigaction(SIGALRM, &on_alarm, &before), 0);
  interruptions = 0;
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0) << test_support::failed_call("fork");
  if (pid == 0) {
    // The signal comes while the parent waits (0.1 s is ample for it to begin waiting), and the
    // child ends only after it.
    ::usleep(100000);
    ::kill(parent, SIGALRM);
    ::usleep(100000);
    ::_exit(7);
  }
  int wstatus = 0;
  std::string cause;
  const bool waited = test_support::wait_for_child(pid, wstatus, cause);
  ::sigaction(SIGALRM, &before, nullptr);
  ASSERT_TRUE(waited) << cause;
  EXPECT_EQ(interruptions, 1);
  ASSERT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), 7);
}

} // namespace

} // namespace platform_child_process_test
