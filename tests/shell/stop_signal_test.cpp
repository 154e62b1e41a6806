// stop_signal_test.cpp: a stop signal ends the run with its listing written up to the last line
// and nothing written twice, whatever comes with it: a second stop signal of another kind, or a
// write-out of the listing that the signal meets on another thread of the process. The listing's
// write-out timer signal never ends the run, even before the listing's first timer.
#include "shell/files.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/recio.h"
#include "support/child_process.h"
#include "support/scratch.h"

namespace shell_stop_signal_test {

namespace {

// A child that could not set itself up ends with this status.
constexpr int SETUP_FAILED = 77;
// A child that wrote everything without being stopped ends with this one.
constexpr int NOT_STOPPED = 3;

//! Listing line K.
std::string line_of(int K)
{
  char text[32];
  std::snprintf(text, sizeof text, "LINE %07d", K);
  return text;
}

//! Where TEXT fails to be lines 1, 2, ... of line_of, each once and whole; empty when it is.
//! Their count goes to COUNT.
std::string lines_in_order(const std::string& TEXT, int& COUNT)
{
  COUNT = 0;
  std::size_t at = 0;
  while (at < TEXT.size()) {
    const std::string expected = line_of(COUNT + 1) + "\n";
    if (TEXT.compare(at, expected.size(), expected) != 0)
      return "byte " + std::to_string(at) + " holds \"" + TEXT.substr(at, expected.size()) +
             "\" where \"" + expected.substr(0, expected.size() - 1) + "\" should follow";
    at += expected.size();
    ++COUNT;
  }
  return {};
}

//! Unit 21 on PATH (an existing file or FIFO), followed as the listing is; the child's end when
//! that fails.
void follow_listing(const char* PATH, platform::OpenStatus STATUS)
{
  platform::OpenSpec spec;
  spec.file = PATH;
  spec.status = STATUS;
  if (platform::open(21, spec) != platform::ios::OK || platform::follow_unit(21) != 0)
    std::_Exit(SETUP_FAILED);
}

//! The read end of a new FIFO at PATH, not blocking, its pipe made CAPACITY bytes when given; -1
//! (the test failed) when it cannot be made.
int make_fifo(const char* PATH, int CAPACITY = 0)
{
  if (::mkfifo(PATH, 0600) != 0) {
    ADD_FAILURE() << test_support::failed_call("mkfifo");
    return -1;
  }
  const int fd = ::open(PATH, O_RDONLY | O_NONBLOCK);
  if (fd < 0)
    ADD_FAILURE() << test_support::failed_call("open");
  else if (CAPACITY > 0 && ::fcntl(fd, F_SETPIPE_SZ, CAPACITY) < 0)
    ADD_FAILURE() << test_support::failed_call("fcntl F_SETPIPE_SZ");
  return fd;
}

//! Waits until the pipe of FD is full (its last page may keep a few bytes free) and stays so: its
//! writer is then stuck in a write. False (the test failed) when that does not come.
bool wait_until_full(int FD)
{
  const int capacity = ::fcntl(FD, F_GETPIPE_SZ);
  const int page = static_cast<int>(::sysconf(_SC_PAGESIZE));
  int queued = 0;
  int still = 0;
  for (int i = 0; i < 1000 && still < 30; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int before = queued;
    if (::ioctl(FD, FIONREAD, &queued) != 0) {
      ADD_FAILURE() << test_support::failed_call("ioctl FIONREAD");
      return false;
    }
    still = queued == before && queued > capacity - page ? still + 1 : 0;
  }
  if (still < 30)
    ADD_FAILURE() << "the pipe never filled: " << queued << " of " << capacity << " bytes";
  return still >= 30;
}

//! Everything the child PID writes to the pipe of FD until it ends (its end closes the pipe),
//! read a page at a time and slowly at first, so that every writer waiting on the pipe gets its
//! turn; then FD is closed and the child's wait status goes to WSTATUS.
std::string drain(int FD, pid_t PID, int& WSTATUS)
{
  std::string got;
  for (;;) {
    pollfd pf{FD, POLLIN, 0};
    if (::poll(&pf, 1, 20000) <= 0) {
      ::kill(PID, SIGKILL);
      ADD_FAILURE() << "the child neither wrote nor ended";
      break;
    }
    char buf[4096];
    if (got.size() < 512 * 1024)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const ssize_t n = ::read(FD, buf, sizeof buf);
    if (n < 0 && errno == EAGAIN)
      continue;
    if (n <= 0)
      break;
    got.append(buf, static_cast<std::size_t>(n));
  }
  ::close(FD);
  std::string cause;
  if (!test_support::wait_for_child(PID, WSTATUS, cause))
    ADD_FAILURE() << cause;
  return got;
}

class StopSignal : public test_support::FolderTest {};

// The listing's write-out timer signal, sent from outside before the listing has its first
// timer, is handled from the run's start: the run goes on. Without its handler the signal ends
// the process (the child that never installs it).
TEST_F(StopSignal, WriteOutTimerSignalBeforeTheFirstTimerDoesNotEndTheRun)
{
  for (const bool handled : {true, false}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0) << test_support::failed_call("fork");
    if (pid == 0) {
      std::signal(SIGRTMIN + 1, SIG_DFL); // as a new process finds it
      if (handled)
        shell::handle_process_signals();
      ::raise(SIGRTMIN + 1);
      std::_Exit(NOT_STOPPED);
    }
    int status = 0;
    std::string cause;
    ASSERT_TRUE(test_support::wait_for_child(pid, status, cause)) << cause;
    if (handled) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == NOT_STOPPED) << status;
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGRTMIN + 1) << status;
    }
  }
}

// A second stop signal of another kind that comes while the first one's handler writes out the
// listing (stuck on a small pipe that the test reads only later): it is never handled, the
// listing has every line once, and the run ends by the first signal. Its handler used to run
// inside the first one's and write the held lines a second time.
// The child holds the listing's write-out timer signal, so that only the first stop signal's
// handler writes to the pipe and a full pipe means it has begun. Else, on a loaded core, the
// lines took more than the timer's second to write: the timer's write-out stuck on the pipe
// before the first stop signal was sent, and the second, held meanwhile, then ended the run
// (status 1, SIGHUP, where 2, SIGINT, was expected), rightly, as it was the only one sent.
TEST_F(StopSignal, SecondSignalDuringTheWriteOutWritesNothingTwice)
{
  constexpr int LINES = 3000; // 39 000 bytes, held: far more than the pipe takes
  const struct {
    int first;
    int second;
  } PAIRS[] = {{SIGTERM, SIGINT}, {SIGINT, SIGHUP}, {SIGHUP, SIGTERM}};
  for (const auto& p : PAIRS) {
    SCOPED_TRACE(std::string(strsignal(p.first)) + ", then " + strsignal(p.second));
    const std::string fifo = "run" + std::to_string(p.first) + ".fifo";
    const int fd = make_fifo(fifo.c_str(), 4096);
    ASSERT_GE(fd, 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0) << test_support::failed_call("fork");
    if (pid == 0) {
      ::alarm(60); // whatever goes wrong, the child ends
      // As a new process finds them: a test run in the background of a shell without job
      // control inherits SIGINT ignored, and a run keeps an ignored stop signal ignored.
      for (const int SIG : {p.first, p.second})
        std::signal(SIG, SIG_DFL);
      shell::handle_process_signals();
      sigset_t timer;
      sigemptyset(&timer);
      sigaddset(&timer, SIGRTMIN + 1);
      ::pthread_sigmask(SIG_BLOCK, &timer, nullptr);
      follow_listing(fifo.c_str(), platform::OpenStatus::OLD);
      for (int k = 1; k <= LINES; ++k) {
        platform::write_record(21, line_of(k));
        // The first pair's lines take longer than the timer's second, as on a loaded core.
        if (k == LINES / 2 && &p == PAIRS)
          std::this_thread::sleep_for(std::chrono::milliseconds(1200));
      }
      ::kill(::getpid(), p.first);
      for (;;)
        ::pause();
    }
    if (wait_until_full(fd))
      ::kill(pid, p.second);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int wstatus = 0;
    const std::string got = drain(fd, pid, wstatus);
    ASSERT_TRUE(WIFSIGNALED(wstatus)) << "status " << wstatus;
    EXPECT_EQ(WTERMSIG(wstatus), p.first);
    int count = 0;
    EXPECT_EQ(lines_in_order(got, count), "");
    EXPECT_EQ(count, LINES);
  }
}

// A stop signal that lands on another thread while the program's thread writes out the listing:
// the listing is a FIFO that the test reads only once the write-out is stuck on it, and the
// signal, held by the writing thread, goes to the other one. Whatever the handler writes must be
// bytes nobody else writes: the lines come whole, in order, each once, up to the last one held.
// The handler used to write the held lines there while the program's thread was writing them.
TEST_F(StopSignal, SignalOnAnotherThreadDuringAWriteOutWritesNothingTwice)
{
  constexpr int LINES = 40000; // 520 000 bytes: the write-outs meet a full pipe
  const int fd = make_fifo("run.fifo");
  ASSERT_GE(fd, 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0) << test_support::failed_call("fork");
  if (pid == 0) {
    ::alarm(60);
    shell::handle_process_signals();
    // A thread of the kind a BLAS library starts: it waits, taking any signal sent.
    std::thread([] {
      for (;;)
        ::pause();
    }).detach();
    follow_listing("run.fifo", platform::OpenStatus::OLD);
    for (int k = 1; k <= LINES; ++k)
      platform::write_record(21, line_of(k));
    platform::flush(21);
    std::_Exit(NOT_STOPPED);
  }
  if (wait_until_full(fd))
    ::kill(pid, SIGTERM);
  std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the other thread takes it
  int wstatus = 0;
  const std::string got = drain(fd, pid, wstatus);
  ASSERT_TRUE(WIFSIGNALED(wstatus)) << "status " << wstatus;
  EXPECT_EQ(WTERMSIG(wstatus), SIGTERM);
  int count = 0;
  EXPECT_EQ(lines_in_order(got, count), "");
  EXPECT_GT(count, 65536 / 13) << "fewer lines than the pipe held when the signal came";
  EXPECT_LT(count, LINES) << "the run was not stopped";
}

} // namespace

} // namespace shell_stop_signal_test
