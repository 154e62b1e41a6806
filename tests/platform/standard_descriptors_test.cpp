// standard_descriptors_test.cpp: the standard descriptors opened at process start: each of 0, 1
// and 2 that is closed is opened on /dev/null (0 read-only, 1 and 2 write-only), those open are
// left alone, and the next file opened gets a number above 2; without /dev/null the closed ones
// stay closed. Each case runs in a child process, whose descriptors it may close.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/recio.h"
#include "support/case_names.h"
#include "support/child_process.h"

namespace platform_standard_descriptors_test {

namespace {

using test_support::PrintTo;

// What the child checks, in order: it exits with the number of the first that fails, 0 when
// none does.
const std::vector<std::string> CHECKS = {
  "",
  "the child's set-up (stat, close, setrlimit)",
  "the result of open_standard_descriptors",
  "a closed descriptor is open afterwards",
  "a closed descriptor is opened on /dev/null",
  "the access mode (0 read-only, 1 and 2 write-only)",
  "an open descriptor is left on its own file",
  "a closed descriptor stays closed when /dev/null cannot be opened",
  "the next file opened gets a number above 2",
};

struct Closed {
  const char* name;
  std::vector<int> fds; // closed in the child before the call
  bool no_room = false; // no descriptor free below 3: /dev/null cannot be opened
};

const Closed CASES[] = {
  {"StandardInput", {0}},
  {"StandardOutput", {1}},
  {"StandardError", {2}},
  {"AllThree", {0, 1, 2}},
  {"NoneOfThem", {}},
  // RLIMIT_NOFILE 2 refuses descriptor 2 (EMFILE), as a process out of descriptors would.
  {"StandardErrorWithoutRoom", {2}, true},
};

//! The child's work: close C's descriptors, open them again, check; the number of the first
//! check of CHECKS that fails, 0 when none does.
int closed_and_opened(const Closed& C)
{
  struct stat null_file {};
  struct stat before[3]{};
  if (::stat("/dev/null", &null_file) != 0)
    return 1;
  for (int fd = 0; fd <= 2; ++fd)
    if (::fstat(fd, &before[fd]) != 0)
      return 1;
  const auto closed = [&](int FD) {
    for (const int fd : C.fds)
      if (fd == FD)
        return true;
    return false;
  };
  for (const int fd : C.fds)
    if (::close(fd) != 0)
      return 1;
  if (C.no_room) {
    const rlimit two{2, 2};
    if (::setrlimit(RLIMIT_NOFILE, &two) != 0)
      return 1;
  }
  if (platform::open_standard_descriptors() == C.no_room)
    return 2;
  for (int fd = 0; fd <= 2; ++fd) {
    const bool open = ::fcntl(fd, F_GETFD) != -1;
    struct stat now {};
    if (C.no_room && closed(fd)) {
      if (open)
        return 7;
      continue;
    }
    if (!open)
      return 3;
    if (::fstat(fd, &now) != 0)
      return 3;
    if (!closed(fd)) {
      if (now.st_dev != before[fd].st_dev || now.st_ino != before[fd].st_ino)
        return 6;
      continue;
    }
    if (!S_ISCHR(now.st_mode) || now.st_rdev != null_file.st_rdev)
      return 4;
    if ((::fcntl(fd, F_GETFL) & O_ACCMODE) != (fd == 0 ? O_RDONLY : O_WRONLY))
      return 5;
  }
  if (!C.no_room) {
    const int next = ::open("/dev/null", O_RDONLY);
    if (next <= 2)
      return 8;
  }
  return 0;
}

class OpenStandardDescriptors : public ::testing::TestWithParam<Closed> {};

TEST_P(OpenStandardDescriptors, ClosedOnesOnDevNullOthersLeftAlone)
{
  const Closed& c = GetParam();
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0) << test_support::failed_call("fork");
  if (pid == 0)
    ::_exit(closed_and_opened(c));
  int wstatus = 0;
  std::string cause;
  ASSERT_TRUE(test_support::wait_for_child(pid, wstatus, cause)) << cause;
  ASSERT_TRUE(WIFEXITED(wstatus)) << "the child ended by signal " << WTERMSIG(wstatus);
  const int failed = WEXITSTATUS(wstatus);
  ASSERT_LT(static_cast<std::size_t>(failed), CHECKS.size()) << "exit status " << failed;
  EXPECT_EQ(failed, 0) << "failed: " << CHECKS[static_cast<std::size_t>(failed)];
}

INSTANTIATE_TEST_SUITE_P(Closed,
                         OpenStandardDescriptors,
                         ::testing::ValuesIn(CASES),
                         test_support::CaseName());

} // namespace

} // namespace platform_standard_descriptors_test
