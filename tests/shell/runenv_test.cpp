// runenv_test.cpp: the named-value store, the unit registry, the program-name store, and run
// start and stop in a fresh working folder (with its own installation and configuration).
#include "shell/runenv.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/recio.h"
#include "platform/sysclock.h"
#include "platform/text.h"
#include "shell/cmdline.h"
#include "shell/config.h"
#include "shell/driver/reset_process.h"
#include "shell/files.h"
#include "shell/lispag.h"
#include "shell/sysinfo.h"
#include "shell/walkback.h"
#include "support/child_process.h"
#include "support/scratch.h"

namespace shell_runenv_test {

namespace {

namespace fs = std::filesystem;
using platform::FixedText;

TEST(Namval, PutGetAndTheLimitsOfTheStore)
{
  shell::reset_process();
  FixedText<90> v("x");
  shell::NAMVAL("GET", "INPNAME", v); // never put: blanks
  EXPECT_EQ(v.len_trim(), 0);

  shell::NAMVAL("PUT", "INPNAME", "FIRST.INP");
  shell::NAMVAL("PUT", "INPNAME  ", "KAVEL.INP"); // the same name: overwritten
  shell::NAMVAL("PUT", "inpname", "lower.inp");   // letter case counts: another name
  shell::NAMVAL("GET", "INPNAME", v);
  EXPECT_EQ(v.trimmed(), "KAVEL.INP");
  shell::NAMVAL("GET", "inpname", v);
  EXPECT_EQ(v.trimmed(), "lower.inp");

  const std::string hundred = std::string(89, 'a') + "bcdefghijk"; // 99 characters
  shell::NAMVAL("PUT", "LONG", hundred + "Z");
  FixedText<100> wide;
  shell::NAMVAL("GET", "LONG", wide);
  EXPECT_EQ(wide.trimmed(), hundred.substr(0, 90)); // stored as the first 90
  FixedText<5> narrow;
  shell::NAMVAL("GET", "INPNAME", narrow);
  EXPECT_EQ(narrow.view(), "KAVEL");

  shell::NAMVAL("DELETE", "INPNAME", "X"); // other options do nothing
  shell::NAMVAL("GET", "INPNAME", v);
  EXPECT_EQ(v.trimmed(), "KAVEL.INP");
  shell::NAMVAL("get", "INPNAME", v); // option words are upper case: nothing
  EXPECT_EQ(v.trimmed(), "KAVEL.INP");

  // The store holds 100 names; a 101st is ignored, a stored one can still change.
  for (int i = 4; i <= 100; ++i)
    shell::NAMVAL("PUT", "N" + std::to_string(i), "V");
  shell::NAMVAL("PUT", "ONE-TOO-MANY", "V");
  shell::NAMVAL("GET", "ONE-TOO-MANY", v);
  EXPECT_EQ(v.len_trim(), 0);
  shell::NAMVAL("PUT", "N100", "CHANGED");
  shell::NAMVAL("GET", "N100", v);
  EXPECT_EQ(v.trimmed(), "CHANGED");
}

TEST(UnitAndProgramStores, RegistryAndProgramName)
{
  shell::reset_process();
  int iu = 0;
  int ou = 0;
  shell::IOUNIT(2, iu, ou);
  EXPECT_EQ(iu, 5);
  EXPECT_EQ(ou, 6);
  int a = 15;
  int b = 16;
  shell::IOUNIT(1, a, b);
  int c = -1;
  int d = -1;
  shell::IOUNIT(3, c, d); // other modes do nothing
  EXPECT_EQ(c, -1);
  shell::IOUNIT(2, c, d);
  EXPECT_EQ(c, 15);
  EXPECT_EQ(d, 16);

  FixedText<20> name("x");
  shell::PRGNAM("GET", name);
  EXPECT_EQ(name.len_trim(), 0);
  shell::PRGNAM("PUT", "KAVEL");
  shell::PRGNAM("put", "   "); // a blank name is not stored
  shell::PRGNAM("GET", name);
  EXPECT_EQ(name.trimmed(), "KAVEL");
  shell::PRGNAM("PUT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  FixedText<10> ten;
  shell::PRGNAM("QUERY", ten); // any option but P... returns
  EXPECT_EQ(ten.view(), "ABCDEFGHIJ");
  FixedText<24> wide;
  shell::PRGNAM("GET", wide);
  EXPECT_EQ(wide.view(), "ABCDEFGHIJKLMNOPQRST    ");
}

// A working folder with KAVEL.INP, and an installation whose configuration gives INSTALLATION.
class RunStartTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    shell::reset_process();
    fs::create_directories(dir_ / "work");
    fs::create_directories(dir_ / "ini");
    fs::create_directories(dir_ / "home/etc");
    cwd_.emplace(dir_ / "work");
    std::ofstream(dir_ / "ini/meridane.ini")
      << "[General]\nMERIDANE_HOME=" << (dir_ / "home").string() << "\n";
    ::setenv("KAVEL_INI_DIR", (dir_ / "ini").c_str(), 1);
    std::ofstream(dir_ / "home/etc/k47cnfg") << "  INSTALLATION Site A\n     North\n";
    std::ofstream("KAVEL.INP") << "FIRST CARD\n";

    platform::close_all_units();
    const platform::LocalTime t{2013, 1, 22, 9, 5, 7, 0};
    platform::set_fixed_time(&t);
    shell::NAMVAL("PUT", "INPNAME", "KAVEL.INP");
    shell::NAMVAL("PUT", "OUTNAME", "KAVEL.LIS");
  }
  void TearDown() override
  {
    platform::close_all_units();
    platform::set_fixed_time(nullptr);
    ::unsetenv("KAVEL_INI_DIR");
    cwd_.reset();
  }
  static void start() { shell::RUNBGN("KAVEL", "", "6.3-02", "", "", "22-JAN-2013", "LONG "); }
  test_support::ScratchDir dir_{"runenv"};
  std::optional<test_support::WorkingDir> cwd_; // in dir_/work from SetUp on
};

TEST_F(RunStartTest, StartOpensBothFilesPrintsTheBannerAndStopCloses)
{
  std::ofstream("KAVEL.LIS") << "previous run\n";
  start();
  FixedText<20> prog;
  shell::PRGNAM("GET", prog);
  EXPECT_EQ(prog.trimmed(), "KAVEL");
  FixedText<90> inst;
  shell::NAMVAL("GET", "INSTALLATION", inst);
  EXPECT_EQ(inst.trimmed(), "Site A North"); // the values joined by single blanks

  FixedText<10> card;
  EXPECT_EQ(platform::read(5, "(A)", card), 0); // the input is open at its start
  EXPECT_EQ(card.view(), "FIRST CARD");
  EXPECT_EQ(platform::write(6, "(A)", " LAST LINE"), 0);

  shell::RUNEND("KAVEL");
  platform::InquireResult r;
  platform::inquire_unit(6, r);
  EXPECT_FALSE(r.opened);
  platform::inquire_unit(5, r);
  EXPECT_TRUE(r.opened); // INPFILE is not put: the input unit stays for the process exit

  EXPECT_EQ(test_support::read_lines("KAVEL.LIS.bak"), std::vector<std::string>{"previous run"});
  const std::vector<std::string> lis = test_support::read_lines("KAVEL.LIS");
  ASSERT_GT(lis.size(), 40u);
  EXPECT_EQ(lis.front().substr(0, 1), "1"); // the banner starts a page
  EXPECT_EQ(lis.back(), " LAST LINE");
  bool access_line = false;
  for (const std::string& l : lis)
    access_line = access_line || l.find("22-JAN-2013 09:05:07") != std::string::npos;
  EXPECT_TRUE(access_line);
}

TEST_F(RunStartTest, RunEndClosesTheInputWhenInpfileIsSet)
{
  start();
  shell::NAMVAL("PUT", "INPFILE", "KAVEL.INP");
  shell::RUNEND("KAVEL");
  platform::InquireResult r;
  platform::inquire_unit(5, r);
  EXPECT_FALSE(r.opened);
}

TEST_F(RunStartTest, ListingNameChoices)
{
  // Blank OUTNAME: the program name and ".MLG".
  shell::NAMVAL("PUT", "OUTNAME", " ");
  shell::OPNLIS("KAVEL", 6);
  EXPECT_TRUE(fs::exists("KAVEL.MLG"));
  platform::close(6);

  // "NOOPEN": nothing is opened.
  shell::NAMVAL("PUT", "OUTNAME", "NOOPEN");
  shell::OPNLIS("KAVEL", 6);
  EXPECT_FALSE(fs::exists("NOOPEN"));
  platform::InquireResult r;
  platform::inquire_unit(6, r);
  EXPECT_FALSE(r.opened && r.name.find("NOOPEN") != std::string::npos);

  // A file already open on another unit is left as it is.
  platform::OpenSpec spec;
  spec.file = "SHARED.LIS";
  spec.status = platform::OpenStatus::REPLACE;
  ASSERT_EQ(platform::open(30, spec), 0);
  ASSERT_EQ(platform::write(30, "(A)", "kept"), 0);
  shell::NAMVAL("PUT", "OUTNAME", "SHARED.LIS");
  shell::OPNLIS("KAVEL", 6);
  EXPECT_FALSE(fs::exists("SHARED.LIS.bak"));
  platform::close(30);
  EXPECT_EQ(test_support::read_lines("SHARED.LIS"), std::vector<std::string>{"kept"});

  // A blank INPNAME opens no input.
  shell::NAMVAL("PUT", "INPNAME", "");
  shell::OPNINP("KAVEL", 5);
  platform::inquire_unit(5, r);
  EXPECT_TRUE(r.name.empty());
}

// Runs the run start in a child process: its exit status and its standard error.
struct ChildEnd {
  int status = -1;
  std::string err;
};
// A child that could not be started or waited for fails the test, with status -1.
ChildEnd start_in_child(void (*START)())
{
  ChildEnd end;
  ::testing::internal::CaptureStderr();
  const pid_t pid = ::fork();
  if (pid < 0) {
    const std::string cause = test_support::failed_call("fork");
    end.err = ::testing::internal::GetCapturedStderr();
    ADD_FAILURE() << cause;
    return end;
  }
  if (pid == 0) {
    START();
    std::_Exit(3); // the run start returned
  }
  int status = 0;
  std::string cause;
  const bool waited = test_support::wait_for_child(pid, status, cause);
  end.err = ::testing::internal::GetCapturedStderr();
  if (!waited) {
    ADD_FAILURE() << cause;
    return end;
  }
  end.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return end;
}

TEST_F(RunStartTest, MissingInputEndsTheRunWithStatusOne)
{
  fs::remove("KAVEL.INP");
  EXPECT_EXIT(start(), ::testing::ExitedWithCode(1), "Error opening KAVEL.INP");
  test_support::write_bytes("KAVEL.LIS", "the last good listing\n");
  test_support::write_bytes("KAVEL.LIS.bak", "an older one\n");
  const ChildEnd end = start_in_child(start);
  EXPECT_EQ(end.status, 1);
  // Two boxes: the name, then the status text.
  const std::size_t name_at = end.err.find("Error opening KAVEL.INP");
  const std::size_t text_at = end.err.find("    29:FILE NOT FOUND");
  ASSERT_NE(name_at, std::string::npos) << end.err;
  ASSERT_NE(text_at, std::string::npos) << end.err;
  EXPECT_LT(name_at, text_at);
  // The listing is opened before the input, as the run start prescribes: the one found became
  // the backup (the older backup is gone), and the new one holds nothing.
  ASSERT_TRUE(fs::exists("KAVEL.LIS"));
  EXPECT_EQ(fs::file_size("KAVEL.LIS"), 0u);
  EXPECT_EQ(test_support::slurp("KAVEL.LIS.bak"), "the last good listing\n");
}

TEST_F(RunStartTest, MissingInputInBatchModeShowsOneBox)
{
  fs::remove("KAVEL.INP");
  shell::ReadArguments("KAVEL", "/RUN-MODE=batch");
  ASSERT_TRUE(shell::ISBTCH());
  const ChildEnd end = start_in_child(start);
  EXPECT_EQ(end.status, 1);
  EXPECT_NE(end.err.find("Error opening KAVEL.INP"), std::string::npos) << end.err;
  EXPECT_EQ(end.err.find("FILE NOT FOUND"), std::string::npos) << end.err;
}

TEST_F(RunStartTest, ListingThatCannotBeOpenedEndsBeforeTheBanner)
{
  shell::NAMVAL("PUT", "OUTNAME", "no/such/folder/KAVEL.LIS");
  EXPECT_EXIT(start(), ::testing::ExitedWithCode(1), "Error opening no/such/folder/KAVEL.LIS");
}

//! The listing as it is on the disk now: the banner, then TAIL as its last record.
::testing::AssertionResult listing_ends_with(const std::string& TAIL)
{
  const std::string lis = test_support::slurp("KAVEL.LIS");
  const std::string end = "\n" + TAIL + "\n";
  if (lis.size() > end.size() && lis.compare(lis.size() - end.size(), end.size(), end) == 0)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << lis.size() << " bytes on the disk, ending \""
         << lis.substr(lis.size() - std::min<std::size_t>(lis.size(), 80)) << "\"";
}

// The listing goes to the disk within a second while the run goes, though it then computes
// without writing a line: a long run can be followed with tail -f. It used to stay in the unit's
// 64 KiB buffer, an empty file for minutes; then it went at every page end only, one write per
// page.
TEST_F(RunStartTest, ListingReachesItsFileWithinASecond)
{
  start();
  platform::write(6, "(A)", " THE LAST LINE OF THE FIRST PAGE");
  shell::NEWPAG();
  platform::write(6, "(A)", " THE FIRST LINE OF THE SECOND PAGE");
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!listing_ends_with(" THE FIRST LINE OF THE SECOND PAGE") &&
         std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(listing_ends_with(" THE FIRST LINE OF THE SECOND PAGE"));
}

// A run stopped by SIGTERM leaves its listing up to its last line, and ends by the signal (its
// status claims no success). The listing used to be empty.
TEST_F(RunStartTest, StopSignalLeavesTheListingUpToItsLastLine)
{
  EXPECT_EXIT(
    {
      start();
      shell::handle_process_signals();
      platform::write(6, "(A)", " THE LAST LINE BEFORE THE SIGNAL");
      std::raise(SIGTERM);
      std::_Exit(0); // not reached
    },
    ::testing::KilledBySignal(SIGTERM),
    "");
  EXPECT_TRUE(listing_ends_with(" THE LAST LINE BEFORE THE SIGNAL"));
}

} // namespace

} // namespace shell_runenv_test
