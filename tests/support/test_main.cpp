// test_main.cpp: the main of every test program: GoogleTest's own, with a guard that makes a test
// fail when it ends the process. A test that reaches std::exit(0) (the program's EXITRC, a stop)
// would otherwise end the test program with status 0: CTest would report it passed, and the
// tests after it in the same process (a sanitized shard) would never run. While the tests run,
// an exit or a quick exit of the test program's own process names the running test on standard
// error and ends the process with TEST_ENDED_THE_PROCESS instead.
//
// What the guard leaves alone: a child process the test forked (a death test, a program run in a
// child, tests/support/child_process.h) ends as it likes, since the guard holds only for the
// process that armed it; a death test's child that runs the test program again
// (--gtest_internal_run_death_test) is never armed. An end that runs no exit handlers (_exit,
// _Exit, a signal) cannot be caught here: the program ends that way only with a failing status
// or by a signal, which CTest reports as a failure anyway.
#include "support/test_main.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

#include <gtest/gtest.h>

namespace test_support {

namespace {

//! The guard's state: the process that armed it (0: not armed) and the test that runs there.
struct ExitGuard {
  pid_t armed_by = 0;
  char running[512] = {}; // "Suite.Name" of the running test; empty between tests
};
ExitGuard exit_guard;

//! Writes TEXT to standard error as it is, without the standard streams (whose state an exit
//! handler cannot rely on).
void say(std::string_view TEXT)
{
  while (!TEXT.empty()) {
    const ssize_t n = ::write(STDERR_FILENO, TEXT.data(), TEXT.size());
    if (n <= 0)
      return;
    TEXT.remove_prefix(static_cast<std::size_t>(n));
  }
}

extern "C" void end_during_test()
{
  if (exit_guard.armed_by == 0 || exit_guard.armed_by != ::getpid())
    return; // not armed, or a child of the test: its end is its own
  if (exit_guard.running[0] != '\0') {
    say("\n[  FAILED  ] ");
    say(exit_guard.running);
    say(" ended the process\n");
  } else {
    say("\n[  FAILED  ] the process ended between tests\n");
  }
  ::_exit(TEST_ENDED_THE_PROCESS);
}

class ExitGuardListener : public ::testing::EmptyTestEventListener {
  void OnTestProgramStart(const ::testing::UnitTest&) override { exit_guard.armed_by = ::getpid(); }
  void OnTestStart(const ::testing::TestInfo& TEST) override
  {
    std::string name = std::string(TEST.test_suite_name()) + "." + TEST.name();
    name.resize(std::min(name.size(), sizeof exit_guard.running - 1));
    std::memcpy(exit_guard.running, name.c_str(), name.size() + 1);
  }
  void OnTestEnd(const ::testing::TestInfo&) override { exit_guard.running[0] = '\0'; }
  void OnTestProgramEnd(const ::testing::UnitTest&) override { exit_guard.armed_by = 0; }
};

//! Whether ARGV asks this process to run one death test's statement for a parent test program.
bool death_test_child(int ARGC, char** ARGV)
{
  for (int i = 1; i < ARGC; ++i)
    if (std::string_view(ARGV[i]).starts_with("--gtest_internal_run_death_test"))
      return true;
  return false;
}

} // namespace

} // namespace test_support

int main(int argc, char** argv)
{
  const bool death_test_child = test_support::death_test_child(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  if (!death_test_child) {
    // Registered before any test runs, so every handler a test registers runs before it (the
    // record I/O layer's write-out of the units among them).
    if (std::atexit(test_support::end_during_test) != 0 ||
        std::at_quick_exit(test_support::end_during_test) != 0) {
      test_support::say("the test program cannot register its exit guard\n");
      return 1;
    }
    // GoogleTest owns its listeners and deletes them at the end.
    ::testing::UnitTest::GetInstance()->listeners().Append(new test_support::ExitGuardListener);
  }
  return RUN_ALL_TESTS();
}
