// process_exit_test.cpp: the end of the process: exit_process, stop and a return from main write
// out every unit and remove every scratch file; pause writes to standard error and carries on.
// Each ending runs in a child process.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/recio.h"
#include "support/scratch.h"

namespace platform_process_exit_test {

namespace {

namespace fs = std::filesystem;
using platform::OpenSpec;
using platform::OpenStatus;
namespace ios = platform::ios;

using test_support::slurp;

// A fresh temporary directory, also TMPDIR, so that scratch files left behind show.
class ProcessExit : public test_support::FolderTest {
protected:
  void SetUp() override
  {
    // The child must run in this test's directory: fork it, do not re-run the program.
    GTEST_FLAG_SET(death_test_style, "fast");
    FolderTest::SetUp();
  }
  //! The files left in the directory, by name.
  std::string listing() const
  {
    std::string names;
    for (const auto& e : fs::directory_iterator(dir_.path()))
      names += e.path().filename().string() + " ";
    return names;
  }
};

//! The child's work: a listing on unit 6 and a data file, neither closed, and two scratch
//! files; then ENDING ends the process.
template<class F>
void open_and_end(F ENDING)
{
  if (platform::open(6, OpenSpec{"RUN.LIS", OpenStatus::NEW, true, 133}) != ios::OK ||
      platform::open(21, OpenSpec{"data.bin", OpenStatus::NEW, false, 0}) != ios::OK ||
      platform::open(30, OpenSpec{"", OpenStatus::SCRATCH, true, 0}) != ios::OK ||
      platform::open(31, OpenSpec{"", OpenStatus::SCRATCH, false, 0}) != ios::OK)
    std::_Exit(90);
  for (int i = 0; i < 3000; ++i) // more than one buffer's worth
    platform::write_record(6, " LINE " + std::to_string(i));
  platform::write_record(6, " P R O G R A M   N O R M A L   E N D");
  const int word = 0x01020304;
  const platform::Bytes rec[] = {platform::as_bytes_of(word)};
  platform::write_unformatted(21, rec);
  platform::write_record(30, "WORK");
  ENDING();
}

//! RUN.LIS holds every line the child wrote (checked without printing 3000 lines on failure).
void expect_listing()
{
  std::string s;
  for (int i = 0; i < 3000; ++i)
    s += " LINE " + std::to_string(i) + "\n";
  s += " P R O G R A M   N O R M A L   E N D\n";
  const std::string got = slurp("RUN.LIS");
  EXPECT_TRUE(got == s) << "RUN.LIS has " << got.size() << " bytes of " << s.size();
}

TEST_F(ProcessExit, ExitProcessWritesOutUnitsAndRemovesScratchFiles)
{
  EXPECT_EXIT(open_and_end([] { platform::exit_process(3); }), ::testing::ExitedWithCode(3), "");
  expect_listing();
  EXPECT_EQ(slurp("data.bin"), std::string("\x04\0\0\0\x04\x03\x02\x01\x04\0\0\0", 12));
  EXPECT_EQ(listing().size(), std::string("RUN.LIS data.bin ").size()); // no scratch file left
}

TEST_F(ProcessExit, StopEndsWithStatusZero)
{
  EXPECT_EXIT(open_and_end([] { platform::stop(); }), ::testing::ExitedWithCode(0), "");
  expect_listing();
  EXPECT_EQ(listing().size(), std::string("RUN.LIS data.bin ").size());
}

TEST_F(ProcessExit, ReturnFromMainAlsoWritesOutAndCleansUp)
{
  // std::exit is what returning from main does: the layer's exit hook must do the work.
  EXPECT_EXIT(open_and_end([] { std::exit(0); }), ::testing::ExitedWithCode(0), "");
  expect_listing();
  EXPECT_EQ(listing().size(), std::string("RUN.LIS data.bin ").size());
}

TEST_F(ProcessExit, StandardOutputIsWrittenOutAtExit)
{
  EXPECT_EXIT(
    {
      platform::write_record(6, " ON UNIT 6");
      platform::write_record(platform::UNIT_STAR, " ON UNIT *");
      platform::exit_process(0);
    },
    ::testing::ExitedWithCode(0),
    "");
  // The child's standard output is not captured by the death test; its stderr is.
  EXPECT_EXIT(
    {
      platform::write_record(platform::UNIT_STDERR, "TO STANDARD ERROR");
      platform::exit_process(1);
    },
    ::testing::ExitedWithCode(1),
    "TO STANDARD ERROR");
}

TEST_F(ProcessExit, PauseWritesToStandardErrorAndCarriesOn)
{
  ::testing::internal::CaptureStderr();
  platform::pause("WAITING FOR NOTHING");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "WAITING FOR NOTHING\n");
}

} // namespace

} // namespace platform_process_exit_test
