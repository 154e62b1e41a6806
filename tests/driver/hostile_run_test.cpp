// hostile_run_test.cpp: the built program run the way a careless or hostile user might: its
// working folder on a full disk, its files limited in size, its standard output on a full
// device, and endless sources (/dev/zero) as argument file, configuration include and ini file.
// Lost output must end the run with status 1 and a line naming the file; endless sources must
// end promptly and in bounded memory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/recio.h"
#include "support/child_process.h"
#include "support/scratch.h"

namespace driver_hostile_run_test {

namespace {

namespace fs = std::filesystem;

// A child that cannot set up its surroundings exits with this status and says why on stderr.
constexpr int SETUP_FAILED = 77;
// Seconds a run may take before it counts as hanging (an alarm survives exec and ends it), and
// the most memory it may hold. A normal run takes well under a second and a few megabytes; the
// faults mended here took minutes or for ever, and gigabytes.
constexpr unsigned RUN_SECONDS = 30;
constexpr long RUN_MAX_RSS_KB = 256L * 1024;

struct Outcome {
  bool exited = false;
  int status = -1; // exit status, or the signal that ended the run
  long max_rss_kb = 0;
  double seconds = 0.0;
  std::string out; // standard output
  std::string err; // standard error
};

class HostileRun : public ::testing::Test {
protected:
  // The folder of a failed test stays, to be looked at.
  void TearDown() override { dir_.keep = HasFailure(); }

  //! A small analysis input in the folder (or in DIR): one pile in still water, which ends
  //! normally (exit status 0) unless the surroundings fail it.
  void input(const fs::path& DIR) const
  {
    std::ofstream out(DIR / "KAVEL.INP");
    for (const char* card : {"KAVEL   ",
                             "GEOM",
                             "NODE              1.        0.        0.        0.",
                             "NODE              2.        0.        0.      110.",
                             "MEMB              1.        1.        2.        1.",
                             "DIAM              1.       1.5",
                             "HYDR",
                             "LOAD",
                             "DPTH            100.",
                             "END "})
      out << card << '\n';
  }

  //! Runs kavel with ARGS in WORK (default: the folder) after SETUP has run in the child (it
  //! returns false, with its reason on stderr, when the surroundings cannot be made). Standard
  //! input is empty; standard output and error go to files of the folder.
  Outcome run(
    const std::vector<std::string>& ARGS,
    const std::function<bool()>& SETUP = [] { return true; },
    fs::path WORK = {})
  {
    if (WORK.empty())
      WORK = dir_.path();
    const std::string out = (dir_ / "stdout.txt").string();
    const std::string err = (dir_ / "stderr.txt").string();
    std::vector<std::string> argv_s = {KAVEL_EXE};
    argv_s.insert(argv_s.end(), ARGS.begin(), ARGS.end());
    std::vector<char*> argv;
    for (std::string& a : argv_s)
      argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) {
      ADD_FAILURE() << test_support::failed_call("fork");
      return {};
    }
    if (pid == 0) {
      const int in = ::open("/dev/null", O_RDONLY);
      const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in < 0 || o < 0 || e < 0 || ::dup2(in, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0)
        ::_exit(SETUP_FAILED);
      if (!SETUP() || ::chdir(WORK.c_str()) != 0)
        ::_exit(SETUP_FAILED);
      ::alarm(RUN_SECONDS);
      ::execv(argv[0], argv.data());
      ::_exit(SETUP_FAILED);
    }
    Outcome r;
    test_support::ChildEnd end;
    std::string cause;
    if (!test_support::wait_for_end(pid, end, cause)) {
      ADD_FAILURE() << cause;
      return r;
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.exited = end.exited;
    r.status = end.status;
    r.max_rss_kb = end.max_rss_kb;
    r.out = test_support::read_bytes(out);
    r.err = test_support::read_bytes(err);
    return r;
  }

  test_support::ScratchDir dir_{"kavel-hostile"};
};

//! The run ended by itself, in time and memory, with exit status STATUS.
void expect_ended(const Outcome& r, int STATUS)
{
  EXPECT_TRUE(r.exited) << "ended by signal " << r.status << " after " << r.seconds << " s";
  if (r.exited) {
    EXPECT_EQ(r.status, STATUS) << "stderr: " << r.err;
  }
  EXPECT_LT(r.max_rss_kb, RUN_MAX_RSS_KB) << "the run held " << r.max_rss_kb << " KiB";
}

// ---------------------------------------------------------------------------------------------
// Lost output
// ---------------------------------------------------------------------------------------------

//! In the child: a private mount namespace (as a user namespace's root when not root) with an
//! 8 KiB tmpfs on MNT, so that the mount goes with the run. False when the system allows none.
bool full_disk_at(const fs::path& MNT)
{
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWNS) != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
      std::fprintf(stderr, "no mount namespace: %s\n", std::strerror(errno));
      return false;
    }
    const auto put = [](const char* file, const std::string& text) {
      std::ofstream f(file);
      f << text;
      f.close();
      return static_cast<bool>(f);
    };
    if (!put("/proc/self/setgroups", "deny") ||
        !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      std::fprintf(stderr, "no user namespace mapping\n");
      return false;
    }
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", MNT.c_str(), "tmpfs", 0, "size=8k") != 0) {
    std::fprintf(stderr, "no tmpfs mount: %s\n", std::strerror(errno));
    return false;
  }
  return true;
}

// The working folder on a full disk: an 8 KiB tmpfs that holds the input (a page of it) leaves
// a page for the listing, which is longer. The run used to end with status 0 and nothing said.
TEST_F(HostileRun, ListingOnAFullDiskFailsTheRun)
{
  const fs::path disk = dir_ / "disk";
  fs::create_directory(disk);
  input(dir_.path());
  const Outcome r = run(
    {},
    [&] {
      if (!full_disk_at(disk))
        return false;
      std::error_code ec;
      fs::copy_file(dir_ / "KAVEL.INP", disk / "KAVEL.INP", ec);
      return !ec;
    },
    disk);
  if (r.exited && r.status == SETUP_FAILED)
    GTEST_SKIP() << "no private tmpfs can be mounted here: " << r.err;
  expect_ended(r, 1);
  EXPECT_EQ(r.err, "Error writing KAVEL.LIS: 608:NO SPACE LEFT ON DEVICE\n");
}

// The same loss from a file size limit, which any user may set. The program ignores SIGXFSZ
// itself, so that the write fails with EFBIG instead of ending the process: it used to die by
// the signal (status 153 in a shell) without a word, its listing's tail lost.
TEST_F(HostileRun, ListingPastTheFileSizeLimitFailsTheRun)
{
  input(dir_.path());
  const Outcome r = run({}, [] {
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit lim{};
    lim.rlim_cur = lim.rlim_max = 4096;
    return ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
  });
  expect_ended(r, 1);
  EXPECT_EQ(r.err,
            "Error writing KAVEL.LIS: OPERATING SYSTEM MESSAGE NO.: " +
              std::to_string(platform::ios::OS_BASE + EFBIG) + " (File too large)\n");
  EXPECT_EQ(fs::file_size(dir_ / "KAVEL.LIS"), 4096U);
}

//! The time-domain example made long enough (20000 s of loads) to be caught while it works: a
//! minute and more in an optimised build, its input summary written in the first second.
void long_run_input(const fs::path& DIR)
{
  const fs::path example = fs::path(KAVEL_SOURCE_DIR) / "examples" / "timedomain";
  fs::copy_file(example / "T1.FEM", DIR / "T1.FEM");
  std::ofstream out(DIR / "KAVEL.INP");
  for (const char* card :
       {"KAVEL",
        "MODE              0.        0.        1.",
        "GEOM",
        "MUDP           -100.",
        "HYDR",
        "COEF              0.      200.       0.7        0.       2.0",
        "LOAD",
        "DPTH            100.",
        "SEAS    0.        0.        1.        1.        0.    20000.    12345.        2.       "
        "0.5",
        "SPEC              6.        8.        0.        0.        0.        0.        1.",
        "GRID            100.       10.",
        "LOAS              0.    20000.       0.5        0.        0.        1.        0.",
        "END"})
    out << card << '\n';
}

//! Starts kavel in DIR (also its TMPDIR) with empty standard streams and SIGTERM at its default
//! action, ended by an alarm after RUN_SECONDS at the latest; the child's process id.
pid_t start_run(const fs::path& DIR)
{
  const std::string work = DIR.string();
  const std::string tmpdir = work + "/";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0 ||
        ::chdir(work.c_str()) != 0 || ::setenv("TMPDIR", tmpdir.c_str(), 1) != 0)
      ::_exit(SETUP_FAILED);
    std::signal(SIGTERM, SIG_DFL);
    ::alarm(RUN_SECONDS);
    ::execl(KAVEL_EXE, KAVEL_EXE, static_cast<char*>(nullptr));
    ::_exit(SETUP_FAILED);
  }
  return pid;
}

//! Stops the run PID with SIGTERM and returns its wait status.
int stop_run(pid_t PID)
{
  ::kill(PID, SIGTERM);
  int wstatus = 0;
  std::string cause;
  EXPECT_TRUE(test_support::wait_for_child(PID, wstatus, cause)) << cause;
  return wstatus;
}

// The last line of the listing's input summary.
constexpr std::string_view SUMMARY_END = "***** END OF DATA INPUT   13 CARDS READ *****";

//! The files of DIR other than those of long_run_input and the listing.
std::vector<fs::path> files_made(const fs::path& DIR)
{
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(DIR)) {
    const fs::path name = e.path().filename();
    if (name != "KAVEL.INP" && name != "T1.FEM" && name != "KAVEL.LIS")
      found.push_back(e.path());
  }
  return found;
}

//! The files that the run in DIR made, once they are the reservation of its scratch files' name
//! alone: it appears when they open, within a second of the start (ten at the most). Each
//! scratch file shows for an instant between its creation and its removal, so the folder is read
//! until it holds one empty file (a loaded machine may catch such an instant); what was seen last
//! is returned.
std::vector<fs::path> wait_for_files_made(const fs::path& DIR)
{
  const auto reservation_alone = [](const std::vector<fs::path>& made) {
    std::error_code ec;
    return made.size() == 1U && fs::file_size(made[0], ec) == 0U && !ec;
  };
  std::vector<fs::path> made;
  for (int i = 0; i < 1000 && !reservation_alone(made); ++i) {
    made = files_made(DIR);
    if (!reservation_alone(made))
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return made;
}

// A run stopped by SIGTERM while its scratch files are open: the file that reserves their name
// (the user name and four digits, in TMPDIR) goes with it. It used to be left behind, since it
// was removed only at a normal exit.
TEST_F(HostileRun, StopSignalRemovesTheReservedScratchName)
{
  long_run_input(dir_.path());
  const pid_t pid = start_run(dir_.path());
  ASSERT_GT(pid, 0) << test_support::failed_call("fork");
  const std::vector<fs::path> reserved = wait_for_files_made(dir_.path());
  std::error_code ec;
  const bool one_empty = reserved.size() == 1U && fs::file_size(reserved[0], ec) == 0U && !ec;
  const int wstatus = stop_run(pid);
  ASSERT_TRUE(one_empty) << "the run reserved no name, or made other files";
  // Ended by the signal itself, as without a handler, while it was still working.
  ASSERT_TRUE(WIFSIGNALED(wstatus)) << "status " << wstatus;
  EXPECT_EQ(WTERMSIG(wstatus), SIGTERM);
  EXPECT_EQ(files_made(dir_.path()), std::vector<fs::path>{}) << "left in the folder";
}

// A run stopped by SIGTERM part way (at work with its scratch files) leaves its listing as far
// as it got: the input summary and the pages numbered from 1 on, up to a whole last line; and it
// ends by the signal, claiming no success. The listing used to be left empty, held in the
// listing unit's buffer.
TEST_F(HostileRun, StopSignalLeavesTheListingSoFar)
{
  long_run_input(dir_.path());
  const pid_t pid = start_run(dir_.path());
  ASSERT_GT(pid, 0) << test_support::failed_call("fork");
  const bool at_work = !wait_for_files_made(dir_.path()).empty();
  const int wstatus = stop_run(pid);
  ASSERT_TRUE(at_work) << "the run never opened its scratch files";
  ASSERT_TRUE(WIFSIGNALED(wstatus)) << "status " << wstatus;
  EXPECT_EQ(WTERMSIG(wstatus), SIGTERM);

  const std::string lis = test_support::read_bytes(dir_ / "KAVEL.LIS");
  EXPECT_NE(lis.find(SUMMARY_END), std::string::npos) << lis.size() << " bytes";
  EXPECT_TRUE(lis.empty() || lis.back() == '\n') << "the last line is cut";
  int pages = 0;
  for (const std::string& line : test_support::read_lines(dir_ / "KAVEL.LIS")) {
    const std::size_t at = line.find(" PAGE :");
    if (line.starts_with('1') && at != std::string::npos) {
      EXPECT_EQ(std::stoi(line.substr(at + 7)), ++pages) << line;
    }
  }
  EXPECT_GE(pages, 2) << "the input summary's page";
}

// The listing reaches the disk while the run goes, so that a long run can be followed with tail
// -f: its input summary is there while the run works on. It used to stay in the listing unit's
// 64 KiB buffer, an empty file half a minute into this run.
TEST_F(HostileRun, ListingIsOnTheDiskWhileTheRunGoes)
{
  long_run_input(dir_.path());
  const pid_t pid = start_run(dir_.path());
  ASSERT_GT(pid, 0) << test_support::failed_call("fork");
  // Looked at until it shows, the run ends or its alarm comes near; a loaded machine takes a
  // second or two.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(RUN_SECONDS - 5);
  bool seen = false;
  bool running = true;
  int wstatus = 0;
  while (!seen && running && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The run still going when the listing is read: what it shows was written meanwhile.
    std::string cause;
    const test_support::ChildState state = test_support::look_at_child(pid, wstatus, cause);
    ASSERT_NE(state, test_support::ChildState::failed) << cause;
    running = state == test_support::ChildState::running;
    if (running)
      seen = test_support::read_bytes(dir_ / "KAVEL.LIS").find(SUMMARY_END) != std::string::npos;
  }
  if (running)
    wstatus = stop_run(pid);
  EXPECT_TRUE(seen) << "the input summary never reached the disk while the run went";
  EXPECT_TRUE(running) << "the run ended too soon, with status " << wstatus;
}

// Standard output on a full device: the parser's error line is lost, and so the run fails.
TEST_F(HostileRun, StandardOutputOnAFullDeviceFailsTheRun)
{
  input(dir_.path());
  const Outcome r = run({"/EYEDIR-Y=abc"}, [] {
    const int full = ::open("/dev/full", O_WRONLY);
    return full >= 0 && ::dup2(full, 1) >= 0;
  });
  expect_ended(r, 1);
  EXPECT_EQ(r.err, "Error writing standard output: 608:NO SPACE LEFT ON DEVICE\n");
  // The run itself went on as ever.
  EXPECT_FALSE(test_support::read_lines(dir_ / "KAVEL.LIS").empty());
}

// ---------------------------------------------------------------------------------------------
// Endless sources
// ---------------------------------------------------------------------------------------------

// The argument file is read in pieces, of which /dev/zero gives an endless number: the reading
// stops after 10000 and says so. It used to loop for ever before the listing opened.
TEST_F(HostileRun, ArgumentFileFromDevZeroEnds)
{
  input(dir_.path());
  const Outcome r = run({"/ARGFILE=/dev/zero"});
  expect_ended(r, 0);
  EXPECT_EQ(r.out,
            "Cmd.Line: Arg. file :  /dev/zero has more than 10000 lines; the rest is not read.\n");
  EXPECT_FALSE(test_support::read_lines(dir_ / "KAVEL.LIS").empty());
}

// The analysis input linked to /dev/zero: the record reader refuses its endless first record and
// the run ends as one with input errors (exit status 2). It used to grow one record without end.
TEST_F(HostileRun, InputFromDevZeroEnds)
{
  fs::create_symlink("/dev/zero", dir_ / "KAVEL.INP");
  const Outcome r = run({});
  expect_ended(r, 2);
  EXPECT_EQ(r.err, "");
}

// A line of 3 MB in the analysis input, past the record reader's limit: the input ends there as
// at the end of the file, and the listing names the line and the cause. It used to show only
// "END OF FILE ECOUNTERED".
TEST_F(HostileRun, OverlongInputLineIsNamed)
{
  {
    std::ofstream out(dir_ / "KAVEL.INP");
    out << "KAVEL   \nGEOM\n" << std::string(3 << 20, ' ') << "X\nHYDR\nLOAD\nEND \n";
  }
  const Outcome r = run({});
  expect_ended(r, 2); // the end after input errors
  const std::vector<std::string> lis = test_support::read_lines(dir_ / "KAVEL.LIS");
  EXPECT_NE(std::find(lis.begin(),
                      lis.end(),
                      "          CARD NO   3 ERROR: LINE LONGER THAN 1048576 CHARACTERS; THE INPUT "
                      "ENDS HERE"),
            lis.end());
  EXPECT_NE(std::find(lis.begin(), lis.end(), "          END OF FILE ECOUNTERED  "), lis.end());
}

// An ini folder for the run whose meridane.ini is made by MAKE, and a clean environment
// otherwise.
class HostileConfig : public HostileRun {
protected:
  void SetUp() override
  {
    fs::create_directories(dir_ / "ini");
    fs::create_directories(dir_ / "home" / "etc");
    input(dir_.path());
  }
  std::function<bool()> with_ini_dir()
  {
    const std::string ini = (dir_ / "ini").string();
    return [ini] { return ::setenv("KAVEL_INI_DIR", ini.c_str(), 1) == 0; };
  }
};

// A configuration that includes /dev/zero: the record limit stops that file at once. It used to
// grow the run to gigabytes.
TEST_F(HostileConfig, ConfigurationIncludingDevZeroEnds)
{
  std::ofstream(dir_ / "ini" / "meridane.ini")
    << "[General]\nMERIDANE_HOME=" << (dir_ / "home").string() << "\n";
  std::ofstream(dir_ / "home" / "etc" / "k47cnfg") << "  INSTALLATION Before\n  @/dev/zero\n";
  const Outcome r = run({}, with_ini_dir());
  expect_ended(r, 0);
  EXPECT_EQ(r.err, "");
}

// An ini file linked to /dev/zero: the lookup stops at the record limit and finds nothing.
TEST_F(HostileConfig, IniFileLinkedToDevZeroEnds)
{
  fs::create_symlink("/dev/zero", dir_ / "ini" / "meridane.ini");
  fs::create_symlink("/dev/zero", dir_ / "ini" / "torva.ini");
  const Outcome r = run({}, with_ini_dir());
  expect_ended(r, 0);
  EXPECT_EQ(r.err, "");
}

} // namespace

} // namespace driver_hostile_run_test
