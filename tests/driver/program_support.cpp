// program_support.cpp: the whole program run inside the test's own executable.
#include "driver/program_support.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "shell/driver/appmain.h"
#include "support/child_process.h"

namespace test_support {

namespace {

// The child's standard stream FD from the file NAME of the working folder (opened with FLAGS).
bool redirect(int FD, const char* NAME, int FLAGS)
{
  const int fd = ::open(NAME, FLAGS, 0644);
  if (fd < 0)
    return false;
  const bool ok = ::dup2(fd, FD) >= 0;
  ::close(fd);
  return ok;
}

} // namespace

int run_program_in_process(const std::filesystem::path& DIR, const std::vector<std::string>& ARGS)
{
  std::vector<const char*> argv = {"kavel"};
  for (const std::string& a : ARGS)
    argv.push_back(a.c_str());
  const std::string cmdline =
    shell::command_line_from_args(static_cast<int>(argv.size()), argv.data());

  std::fflush(nullptr); // nothing the test has buffered is written twice
  const pid_t pid = ::fork();
  if (pid < 0) {
    ADD_FAILURE() << failed_call("fork");
    return NOT_RUN;
  }
  if (pid == 0) {
    // The child never returns into the test: every way out ends it here.
    if (::chdir(DIR.c_str()) != 0 || !redirect(0, "/dev/null", O_RDONLY) ||
        !redirect(1, "stdout.txt", O_WRONLY | O_CREAT | O_TRUNC) ||
        !redirect(2, "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC))
      ::_exit(126);
    shell::WinMain(cmdline.c_str()); // ends the process
    ::_exit(125);
  }
  int status = 0;
  std::string cause;
  if (!wait_for_child(pid, status, cause)) {
    ADD_FAILURE() << cause;
    return NOT_RUN;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace test_support
