// crash_test.cpp: a child process writes a named MD-file through the pool, flushing it now and
// then, and is killed at a random moment; the test then opens the file "OLD". The opening and
// the reading of every word up to the end of data must succeed whatever the moment was, and
// when the kill came after a completed FLSH02 with no write begun since, every word must read
// back as flushed. The child reports over a pipe: "flushed k" after its k-th flush, "writing"
// before the first write after a flush. Every other run stops its child right after a chosen
// flush and kills it there, so that the flushed state is checked whatever the machine's load.
//
// The suite runs a few dozen kills. For a long run:
//   VKS_CRASH_RUNS=2000 build/vks/vks_tests --gtest_filter='CrashTest.*'
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/recio.h"
#include "shell/safe.h"
#include "support/child_process.h"
#include "vks/control.h"
#include "vks/mdfile.h"
#include "vks/mdword.h"
#include "vks/poolctl.h"
#include "vks/reset.h"
#include "vks_support.h"

namespace vks_crash_test {

namespace {

constexpr int NWR = 64;
constexpr int LENGT = 1400; // 8 buffers: blocks are written back all the time
constexpr int REGION = 64 * NWR;
constexpr int NULL_UNIT = 66;

// A message of the child: kind 'S' the file is open, 'F' flushed (k the flush count), 'W' writing
// again.
struct Message {
  char kind = 0;
  int k = 0;
};

// The writes of a run, drawn from its seed: the same in the child and in the test.
class Script {
public:
  explicit Script(unsigned SEED)
    : rng_(SEED)
  {}
  // The next action: true a write of WORDS at IP, false a flush.
  bool next(int& IP, std::vector<int>& WORDS)
  {
    if (std::uniform_int_distribution<int>(0, 5)(rng_) == 0)
      return false;
    const int n = std::uniform_int_distribution<int>(1, 3 * NWR)(rng_);
    IP = std::uniform_int_distribution<int>(NWR + 1, REGION - n + 1)(rng_);
    WORDS.resize(static_cast<std::size_t>(n));
    for (int& w : WORDS)
      w = static_cast<int>(rng_());
    return true;
  }

private:
  std::mt19937 rng_;
};

void quiet()
{
  shell::SAFE.IPSWMD() = -1;
  shell::SAFE.IPSWAL() = -1;
  shell::SAFE.IPSWCD() = -1;
}

// The flush after which the child of run SEED waits to be killed, or 0: it is killed at random.
int stop_after(unsigned SEED)
{
  return SEED % 2 == 1 ? 1 + static_cast<int>(SEED % 7) : 0;
}

// The child: opens the system and the file, then writes and flushes until it is killed.
[[noreturn]] void child(unsigned SEED, int PIPE)
{
  platform::OpenSpec spec;
  spec.file = "/dev/null";
  spec.status = platform::OpenStatus::OLD;
  platform::open(NULL_UNIT, spec);
  shell::SAFE = {};
  vks::reset();
  shell::SAFE.IW() = NULL_UNIT;
  quiet();
  if (vks_test::open_file_system(NWR, LENGT) != 0 ||
      vks_test::open_md(2, "C.DAT", "NEW") != "EMPTY")
    ::_exit(2);
  const Message started{'S', 0};
  if (::write(PIPE, &started, sizeof started) != sizeof started)
    ::_exit(3);
  Script script(SEED);
  int flushes = 0;
  bool after_flush = false;
  std::vector<int> words;
  for (int step = 0; step < 100000; ++step) {
    int ip = 0;
    if (script.next(ip, words)) {
      if (after_flush) {
        const Message m{'W', flushes};
        if (::write(PIPE, &m, sizeof m) != sizeof m)
          ::_exit(3);
        after_flush = false;
      }
      vks_test::write_md(2, ip, words);
    } else {
      vks::FLSH02(2);
      const Message m{'F', ++flushes};
      if (::write(PIPE, &m, sizeof m) != sizeof m)
        ::_exit(3);
      after_flush = true;
      if (flushes == stop_after(SEED))
        for (;;)
          ::pause();
    }
    if (shell::SAFE.IERR() != 0)
      ::_exit(4);
  }
  ::_exit(0);
}

// The file's words (index = 1-based word) as they stood after the K-th flush, and its end.
std::vector<int> flushed_state(unsigned SEED, int K, int& MRC)
{
  std::vector<int> w(REGION + 1, 0);
  Script script(SEED);
  MRC = 0;
  std::vector<int> words;
  for (int flushes = 0; flushes < K;) {
    int ip = 0;
    if (script.next(ip, words)) {
      std::copy(words.begin(), words.end(), w.begin() + ip);
      MRC = std::max(MRC, ip + static_cast<int>(words.size()) - 1);
    } else {
      ++flushes;
    }
  }
  return w;
}

class CrashTest : public vks_test::FileSystemTest {};

TEST_F(CrashTest, AKilledWriterLeavesAFileThatReopensAsFlushed)
{
  const char* env = std::getenv("VKS_CRASH_RUNS");
  const int runs = env != nullptr ? std::atoi(env) : 40;
  std::mt19937 rng(12345);
  int exact = 0;
  for (int run = 0; run < runs; ++run) {
    const unsigned seed = 100 + static_cast<unsigned>(run);
    std::filesystem::remove(file("C.DAT"));
    std::filesystem::remove(file("C.DAT.bak"));
    // A killed child leaves its scratch files behind, and the next child, which names its
    // scratch files after the same inherited reservation, would find them taken.
    for (const auto& entry : std::filesystem::directory_iterator(file("")))
      if (entry.path().filename().string().find("SCR") != std::string::npos)
        std::filesystem::remove(entry.path());
    std::array<int, 2> fds{};
    ASSERT_EQ(::pipe(fds.data()), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0) << test_support::failed_call("fork");
    if (pid == 0) {
      ::close(fds[0]);
      child(seed, fds[1]);
    }
    ::close(fds[1]);
    Message last;
    if (stop_after(seed) > 0) {
      // Right after the chosen flush, where the child waits.
      while (!(last.kind == 'F' && last.k == stop_after(seed)) &&
             ::read(fds[0], &last, sizeof last) == static_cast<ssize_t>(sizeof last)) {
      }
    } else {
      // Mostly from the moment the file is open, sometimes while the system is being opened.
      if (std::uniform_int_distribution<int>(0, 9)(rng) > 0 &&
          ::read(fds[0], &last, sizeof last) != static_cast<ssize_t>(sizeof last))
        last = {};
      std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
    }
    ::kill(pid, SIGKILL);
    int wstatus = 0;
    std::string cause;
    ASSERT_TRUE(test_support::wait_for_child(pid, wstatus, cause)) << cause;
    ASSERT_TRUE(WIFSIGNALED(wstatus) || (WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0))
      << "run " << run << ": the child failed on its own, status " << wstatus;
    Message m;
    while (::read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m))
      last = m;
    ::close(fds[0]);
    if (!std::filesystem::exists(file("C.DAT")))
      continue; // killed before the file was made

    // Whatever the moment was, the file opens and reads up to its end of data.
    shell::SAFE = {};
    vks::reset();
    quiet();
    ASSERT_EQ(vks_test::open_file_system(NWR, LENGT), 0) << "run " << run;
    const std::string status = vks_test::open_md(2, "C.DAT", "OLD");
    ASSERT_EQ(shell::SAFE.IERR(), 0) << "run " << run;
    ASSERT_TRUE(status == "OLD" || status == "EMPTY") << "run " << run << ": " << status;
    const int mrc = shell::SAFE.IPACK(19 * 2);
    ASSERT_GE(mrc, 0) << "run " << run;
    ASSERT_LE(mrc, REGION) << "run " << run;
    const std::vector<int> got = vks_test::read_md(2, 1, mrc);
    ASSERT_EQ(shell::SAFE.IERR(), 0) << "run " << run << ", end of data " << mrc;

    if (last.kind == 'F') { // killed after the last flush, before any further write
      int want_mrc = 0;
      const std::vector<int> want = flushed_state(seed, last.k, want_mrc);
      if (want_mrc > 0)
        ASSERT_EQ(mrc, want_mrc) << "run " << run << " after flush " << last.k;
      else
        ASSERT_LE(mrc, NWR) << "run " << run; // the header's own words only
      for (int k = NWR + 1; k <= want_mrc; ++k)
        ASSERT_EQ(got[static_cast<std::size_t>(k - 1)], want[static_cast<std::size_t>(k)])
          << "run " << run << ", word " << k << " after flush " << last.k;
      ++exact;
    }
    vks::MACL02(0);
    ASSERT_EQ(shell::SAFE.IERR(), 0);
  }
  std::printf("crash runs: %d, %d of them killed right after a flush\n", runs, exact);
  EXPECT_GT(exact, 0);
}

} // namespace

} // namespace vks_crash_test
