// exit_guard_test.cpp: the test programs' guard against a test that ends the process (their main,
// tests/support/test_main.cpp). This test program, run again in a child process on one probe test
// that ends the process (by std::exit, by the program's EXITRC, by quick_exit), must end with a
// failing status and name the probe; on a probe that returns it passes. A test whose forked
// child ends that child, and a death test whose child runs the test program afresh, still pass.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/reset.h"
#include "shell/exitrc.h"
#include "support/child_process.h"
#include "support/test_main.h"

extern char** environ;

namespace shell_exit_guard_test {

namespace {

using test_support::failed_call;

// The probe tests exist only in a test program started with this variable naming one of them.
constexpr std::string_view PROBE_VARIABLE = "KAVEL_EXIT_GUARD_PROBE";
constexpr std::string_view PROBE_SUITE = "ExitGuardProbe";

struct Probe {
  const char* name;
  void (*body)();
};
const Probe PROBES[] = {
  {"StdExit", [] { std::exit(0); }},
  {"Exitrc", [] { shell::EXITRC(0); }},
  {"QuickExit", [] { std::quick_exit(0); }},
  {"Returns", [] {}},
};

class ProbeTest : public ::testing::Test {
public:
  explicit ProbeTest(void (*BODY)())
    : body_(BODY)
  {}
  void TestBody() override { body_(); }

private:
  void (*body_)();
};

//! Registers the probe that PROBE_VARIABLE names, when it is set.
bool register_probe()
{
  const char* which = std::getenv(std::string(PROBE_VARIABLE).c_str());
  if (which == nullptr)
    return false;
  for (const Probe& p : PROBES) {
    if (std::string_view(which) != p.name)
      continue;
    // GoogleTest owns the test objects its factories make.
    ::testing::RegisterTest(std::string(PROBE_SUITE).c_str(),
                            p.name,
                            nullptr,
                            nullptr,
                            __FILE__,
                            __LINE__,
                            [body = p.body]() -> ProbeTest* { return new ProbeTest(body); });
  }
  return true;
}
[[maybe_unused]] const bool probe_registered = register_probe();

//! How a test program run in a child ended: its exit status (-1 when it did not exit) and its
//! standard output and error together.
struct Ended {
  int status = -1;
  std::string output;
};

//! Runs this test program in a child process on the probe NAME alone, without the sharding of a
//! sanitized run (the variables GTEST_*), and waits for it to end.
Ended run_probe(const std::string& NAME)
{
  Ended e;
  const std::string filter = "--gtest_filter=" + std::string(PROBE_SUITE) + "." + NAME;
  const std::string self = "/proc/self/exe";
  std::vector<char*> argv = {
    const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
  const std::string probe = std::string(PROBE_VARIABLE) + "=" + NAME;
  std::vector<char*> envp;
  for (char** v = environ; *v != nullptr; ++v)
    if (!std::string_view(*v).starts_with("GTEST_") &&
        !std::string_view(*v).starts_with(std::string(PROBE_VARIABLE) + "="))
      envp.push_back(*v);
  envp.push_back(const_cast<char*>(probe.c_str()));
  envp.push_back(nullptr);

  int fds[2];
  if (::pipe(fds) != 0) {
    ADD_FAILURE() << failed_call("pipe");
    return e;
  }
  std::fflush(nullptr); // nothing the test has buffered is written twice
  const pid_t pid = ::fork();
  if (pid < 0) {
    ADD_FAILURE() << failed_call("fork");
    ::close(fds[0]);
    ::close(fds[1]);
    return e;
  }
  if (pid == 0) {
    if (::dup2(fds[1], STDOUT_FILENO) < 0 || ::dup2(fds[1], STDERR_FILENO) < 0)
      ::_exit(126);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n > 0)
      e.output.append(buffer, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR)
      break;
  }
  ::close(fds[0]);
  int status = 0;
  std::string cause;
  if (!test_support::wait_for_child(pid, status, cause)) {
    ADD_FAILURE() << cause;
    return e;
  }
  e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return e;
}

TEST(ExitGuard, AProbeThatEndsTheProcessFailsAndIsNamed)
{
  struct Case {
    const char* probe;
    int status; // of the test program on the probe
  };
  const Case cases[] = {
    {"StdExit", test_support::TEST_ENDED_THE_PROCESS},
    {"Exitrc", test_support::TEST_ENDED_THE_PROCESS},
    {"QuickExit", test_support::TEST_ENDED_THE_PROCESS},
    {"Returns", 0}, // the probes run as tests: one that ends normally passes
  };
  for (const Case& c : cases) {
    const std::string name = std::string(PROBE_SUITE) + "." + c.probe;
    const Ended e = run_probe(c.probe);
    EXPECT_EQ(e.status, c.status) << c.probe << ":\n" << e.output;
    EXPECT_NE(e.output.find("[ RUN      ] " + name + "\n"), std::string::npos)
      << c.probe << ": the probe did not run:\n"
      << e.output;
    const bool named =
      e.output.find("[  FAILED  ] " + name + " ended the process\n") != std::string::npos;
    EXPECT_EQ(named, c.status != 0) << c.probe << ":\n" << e.output;
    if (c.status == 0) {
      EXPECT_NE(e.output.find("[  PASSED  ] 1 test."), std::string::npos) << e.output;
    }
  }
}

TEST(ExitGuard, AForkedChildEndsAsItLikes)
{
  // The program's own exit in a child of the test: the child's status, as the test runs it.
  platform::reset(); // no unit of an earlier test is written out again by the child
  for (const int status : {0, 5}) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0) << failed_call("fork");
    if (pid == 0)
      shell::EXITRC(status);
    int wstatus = 0;
    std::string cause;
    ASSERT_TRUE(test_support::wait_for_child(pid, wstatus, cause)) << cause;
    ASSERT_TRUE(WIFEXITED(wstatus)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(wstatus), status);
  }
}

TEST(ExitGuardDeathTest, ADeathTestChildThatRunsTheProgramAfreshEndsAsItLikes)
{
  // In the threadsafe style the child runs this test program again on this test alone.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(shell::EXITRC(0), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(std::quick_exit(4), ::testing::ExitedWithCode(4), "");
  GTEST_FLAG_SET(death_test_style, style);
}

} // namespace

} // namespace shell_exit_guard_test
