// units_lost_output_test.cpp: output that does not reach its file. Each unit keeps its first
// write or close error; a unit closed with one is listed as lost output; the end of the process
// reports every lost file on standard error and ends with status 1. Failures are injected at the
// n-th write of a unit, and made real with /dev/full and a file size limit.
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/recio.h"
#include "platform/reset.h"
#include "support/scratch.h"

namespace platform_units_lost_output_test {

namespace {

namespace ios = platform::ios;
using platform::OpenSpec;
using platform::OpenStatus;
using test_support::slurp;

// A fresh folder for each test, and every state of the platform reset around it (the list of
// lost output is the platform's, not a unit's: only the reset forgets it).
class LostOutput : public test_support::FolderTest {
protected:
  void SetUp() override
  {
    // Death-test children must run in this test's folder: fork them, do not re-run the program.
    GTEST_FLAG_SET(death_test_style, "fast");
    FolderTest::SetUp();
  }

  //! The lost output as "name:status" words, for comparison.
  static std::vector<std::string> lost()
  {
    std::vector<std::string> out;
    for (const platform::LostOutput& l : platform::lost_output())
      out.push_back(l.name + ":" + std::to_string(l.status));
    return out;
  }
};

using Names = std::vector<std::string>;

const std::string RECS[] = {"ONE", "TWO", "THREE", "FOUR"};

// Every write of a unit may be the one that fails, the close included: whichever it is, the
// status reaches the caller, the record is missing from the file, the others are there, and the
// file is listed as lost output with the first error.
TEST_F(LostOutput, FailingNthWriteIsKeptAndListed)
{
  for (int nth = 1; nth <= 5; ++nth) { // 4 records, then the close
    SCOPED_TRACE("write " + std::to_string(nth) + " fails");
    platform::reset();
    const std::string name = "result" + std::to_string(nth) + ".txt";
    ASSERT_EQ(test_support::open_replace(21, name), ios::OK);
    platform::fail_unit_write(21, nth, ENOSPC);
    std::string expected;
    for (int k = 1; k <= 4; ++k) {
      const int st = platform::write_record(21, RECS[k - 1]);
      EXPECT_EQ(st, k == nth ? ios::NO_SPACE : ios::OK) << "record " << k;
      if (k != nth)
        expected += RECS[k - 1] + "\n";
    }
    EXPECT_EQ(platform::close(21), nth == 5 ? ios::NO_SPACE : ios::OK);
    EXPECT_EQ(slurp(name), expected);
    EXPECT_EQ(lost(), Names{name + ":" + std::to_string(ios::NO_SPACE)});
  }
}

TEST_F(LostOutput, FirstErrorOfAUnitStays)
{
  ASSERT_EQ(test_support::open_replace(21, "result.txt"), ios::OK);
  platform::fail_unit_write(21, 1, EIO);
  EXPECT_EQ(platform::write_record(21, "A"), ios::OS_BASE + EIO);
  // Still connected: the unit's error is listed already.
  EXPECT_EQ(lost(), Names{"result.txt:" + std::to_string(ios::OS_BASE + EIO)});
  platform::fail_unit_write(21, 1, ENOSPC);
  EXPECT_EQ(platform::close(21), ios::NO_SPACE); // a later close error does not replace it
  EXPECT_EQ(lost(), Names{"result.txt:" + std::to_string(ios::OS_BASE + EIO)});
  platform::reset();
  EXPECT_EQ(lost(), Names{});
}

TEST_F(LostOutput, UnformattedWritesAndFlushesCountToo)
{
  OpenSpec spec{"data.bin", OpenStatus::REPLACE, false, 0};
  ASSERT_EQ(platform::open(22, spec), ios::OK);
  const int word = 7;
  const platform::Bytes rec[] = {platform::as_bytes_of(word)};
  platform::fail_unit_write(22, 2, EIO);
  EXPECT_EQ(platform::write_unformatted(22, rec), ios::OK);
  EXPECT_EQ(platform::write_unformatted(22, rec), ios::OS_BASE + EIO);
  platform::fail_unit_write(23, 1, EIO); // not connected: nothing happens
  ASSERT_EQ(test_support::open_replace(23, "list.txt"), ios::OK);
  platform::fail_unit_write(23, 1, EDQUOT);
  EXPECT_EQ(platform::flush(23), ios::NO_SPACE);
  EXPECT_EQ(lost(),
            (Names{"data.bin:" + std::to_string(ios::OS_BASE + EIO),
                   "list.txt:" + std::to_string(ios::NO_SPACE)}));
}

// Output meant to go is not lost: scratch files, files deleted at their close, and standard
// error, which has nobody to tell.
TEST_F(LostOutput, ScratchDeletedAndStandardErrorDoNotCount)
{
  ASSERT_EQ(platform::open(30, OpenSpec{"", OpenStatus::SCRATCH, true, 0}), ios::OK);
  platform::fail_unit_write(30, 1, ENOSPC);
  EXPECT_EQ(platform::write_record(30, "WORK"), ios::NO_SPACE);
  ASSERT_EQ(test_support::open_replace(31, "gone.txt"), ios::OK);
  platform::fail_unit_write(31, 1, ENOSPC);
  EXPECT_EQ(platform::write_record(31, "X"), ios::NO_SPACE);
  EXPECT_EQ(platform::close(31, true), ios::OK);
  platform::fail_unit_write(platform::UNIT_STDERR, 1, ENOSPC);
  EXPECT_EQ(platform::write_record(platform::UNIT_STDERR, "lost"), ios::NO_SPACE);
  EXPECT_EQ(platform::close(30), ios::OK);
  EXPECT_EQ(lost(), Names{});
  // Neither are statuses given before anything was taken: a read-only unit, a record cut at
  // its record length.
  test_support::write_bytes("in.txt", "A\n");
  ASSERT_EQ(platform::open(32, OpenSpec{"in.txt", OpenStatus::READ, true, 0}), ios::OK);
  EXPECT_EQ(platform::write_record(32, "X"), ios::WRITE_TO_READONLY);
  ASSERT_EQ(platform::open(33, OpenSpec{"short.txt", OpenStatus::NEW, true, 3}), ios::OK);
  EXPECT_EQ(platform::write_record(33, "ABCD"), ios::RECORD_OVERFLOW);
  EXPECT_EQ(lost(), Names{});
}

// The device that is always full: the buffered record fails when it is written out at close.
TEST_F(LostOutput, DeviceFullFailsAtClose)
{
  ASSERT_EQ(platform::open(21, OpenSpec{"/dev/full", OpenStatus::OLD, true, 0}), ios::OK);
  EXPECT_EQ(platform::write_record(21, "LOST"), ios::OK); // still in the buffer
  EXPECT_EQ(platform::close(21), ios::NO_SPACE);
  EXPECT_EQ(lost(), Names{"/dev/full:" + std::to_string(ios::NO_SPACE)});
}

// A long stream of small records on a full device: the records go into the unit's buffer, and
// the one that finds it full and cannot write it out fails with NO_SPACE; so does each later
// record that meets a full buffer again. The close fails too and the file is listed, so no lost
// record passes unreported. The buffer is the unit's own 64 KiB (2 048 records of 32 bytes), not
// the C library's block-sized default, which failed every 128 records.
TEST_F(LostOutput, DeviceFullRefusesTheRecordThatFindsTheBufferFull)
{
  ASSERT_EQ(platform::open(21, OpenSpec{"/dev/full", OpenStatus::OLD, false, 0}), ios::OK);
  const std::array<char, 24> line{}; // a name and four reals: 32 bytes with the markers
  const platform::Bytes rec[] = {{line.data(), line.size()}};
  std::vector<int> failed;
  for (int n = 1; n <= 8200; ++n) {
    const int st = platform::write_unformatted(21, rec);
    if (st != ios::OK) {
      EXPECT_EQ(st, ios::NO_SPACE) << "record " << n;
      failed.push_back(n);
    }
  }
  // After each failure the next 2 048 records fill the buffer again.
  EXPECT_EQ(failed, (std::vector<int>{2049, 4098, 6147, 8196}));
  EXPECT_EQ(platform::close(21), ios::NO_SPACE);
  EXPECT_EQ(lost(), Names{"/dev/full:" + std::to_string(ios::NO_SPACE)});
}

// A unit reconnected by another open keeps its loss listed.
TEST_F(LostOutput, ReopenKeepsTheLoss)
{
  ASSERT_EQ(test_support::open_replace(21, "first.txt"), ios::OK);
  platform::fail_unit_write(21, 1, ENOSPC);
  platform::write_record(21, "X");
  ASSERT_EQ(test_support::open_replace(21, "second.txt"), ios::OK);
  EXPECT_EQ(platform::write_record(21, "Y"), ios::OK);
  EXPECT_EQ(lost(), Names{"first.txt:" + std::to_string(ios::NO_SPACE)});
}

// A transfer stops at its first failing record: a format that makes a hundred million records
// writes none after the one that failed, and builds none either.
TEST_F(LostOutput, TransferStopsAtTheFailingRecord)
{
  ASSERT_EQ(test_support::open_replace(21, "many.txt"), ios::OK);
  platform::fail_unit_write(21, 2, ENOSPC);
  const std::vector<int> items(100, 1);
  EXPECT_EQ(platform::write(21, "(I1,1000000/)", std::span<const int>(items)), ios::NO_SPACE);
  platform::close(21);
  EXPECT_EQ(slurp("many.txt"), "1\n");
}

// ---------------------------------------------------------------------------------------------
// The end of the process, in a child
// ---------------------------------------------------------------------------------------------

//! The child's listing RUN.LIS with a write that fails at the second record.
void lose_listing()
{
  if (test_support::open_replace(6, "RUN.LIS") != ios::OK)
    std::_Exit(90);
  platform::fail_unit_write(6, 2, ENOSPC);
  platform::write_record(6, " FIRST");
  platform::write_record(6, " SECOND"); // lost, its status dropped as callers of old did
  platform::write_record(6, " P R O G R A M   N O R M A L   E N D");
}

TEST_F(LostOutput, ExitReportsTheLostFileAndFails)
{
  EXPECT_EXIT(
    {
      lose_listing();
      platform::exit_process(0);
    },
    ::testing::ExitedWithCode(1),
    "^Error writing RUN.LIS: 608:NO SPACE LEFT ON DEVICE\n$");
  EXPECT_EQ(slurp("RUN.LIS"), " FIRST\n P R O G R A M   N O R M A L   E N D\n");
  // A failing status stays as it is.
  EXPECT_EXIT(
    {
      lose_listing();
      platform::exit_process(3);
    },
    ::testing::ExitedWithCode(3),
    "Error writing RUN.LIS");
  // A closed unit's loss is reported as well as an open one's.
  EXPECT_EXIT(
    {
      lose_listing();
      platform::close(6);
      platform::stop();
    },
    ::testing::ExitedWithCode(1),
    "^Error writing RUN.LIS: 608:NO SPACE LEFT ON DEVICE\n$");
}

TEST_F(LostOutput, ReturnFromMainReportsToo)
{
  // std::exit is what a return from main does: the layer's exit hook reports and fails.
  EXPECT_EXIT(
    {
      lose_listing();
      std::exit(0);
    },
    ::testing::ExitedWithCode(1),
    "^Error writing RUN.LIS: 608:NO SPACE LEFT ON DEVICE\n$");
}

TEST_F(LostOutput, ExitWithoutLossStaysQuiet)
{
  EXPECT_EXIT(
    {
      if (test_support::open_replace(6, "RUN.LIS") != ios::OK)
        std::_Exit(90);
      platform::write_record(6, " ALL WELL");
      platform::exit_process(0);
    },
    ::testing::ExitedWithCode(0),
    "^$");
}

// Real failures of the operating system, without injection.
TEST_F(LostOutput, StandardOutputOnAFullDeviceFailsTheRun)
{
  EXPECT_EXIT(
    {
      test_support::stdout_to("/dev/full");
      platform::write_record(6, " LISTING ON STANDARD OUTPUT");
      platform::exit_process(0);
    },
    ::testing::ExitedWithCode(1),
    "^Error writing standard output: 608:NO SPACE LEFT ON DEVICE\n$");
}

//! The child's listing, 16 KB of it, with the files it writes limited to 4 KB. Writes past the
//! limit fail with EFBIG once SIGXFSZ no longer ends the process.
void listing_past_size_limit()
{
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit lim{};
  lim.rlim_cur = lim.rlim_max = 4096;
  if (::setrlimit(RLIMIT_FSIZE, &lim) != 0 || test_support::open_replace(6, "RUN.LIS") != ios::OK)
    std::_Exit(90);
  for (int k = 0; k < 200; ++k)
    platform::write_record(6, std::string(80, 'x'));
  platform::exit_process(0);
}

TEST_F(LostOutput, FileSizeLimitFailsTheRun)
{
  EXPECT_EXIT(listing_past_size_limit(),
              ::testing::ExitedWithCode(1),
              "^Error writing RUN.LIS: OPERATING SYSTEM MESSAGE NO.: " +
                std::to_string(ios::OS_BASE + EFBIG) + " \\(File too large\\)\n$");
}

} // namespace

} // namespace platform_units_lost_output_test
