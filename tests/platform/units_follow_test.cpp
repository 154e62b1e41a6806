// units_follow_test.cpp: the followed unit (the listing): its records reach the file at every
// flush and within a second without another write, a signal handler can write out what it holds,
// every other operation on the unit sees its records in order, and its failed write-outs are
// lost output.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/recio.h"
#include "platform/reset.h"
#include "support/scratch.h"

namespace platform_units_follow_test {

namespace {

namespace ios = platform::ios;
using test_support::slurp;

// The time after which held records have gone out; a wait of at least this long makes their
// write-out certain, however loaded the machine.
constexpr auto PAST_THE_PERIOD = std::chrono::milliseconds(1100);
// How long a test looks for held records in the file before it gives up: a second, and the
// delays of a loaded machine.
constexpr auto WRITE_OUT_DEADLINE = std::chrono::seconds(5);

//! Reads NAME until it holds TEXT or the deadline has passed; the seconds that took, or -1.
double seconds_until_file_holds(const std::string& NAME, const std::string& TEXT)
{
  const auto t0 = std::chrono::steady_clock::now();
  while (slurp(NAME) != TEXT) {
    if (std::chrono::steady_clock::now() - t0 > WRITE_OUT_DEADLINE)
      return -1.0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

class FollowedUnit : public test_support::FolderTest {
protected:
  void SetUp() override
  {
    GTEST_FLAG_SET(death_test_style, "fast");
    FolderTest::SetUp();
  }

  //! Unit 21 on NAME, followed.
  static void follow(const std::string& NAME)
  {
    ASSERT_EQ(test_support::open_replace(21, NAME), ios::OK);
    ASSERT_EQ(platform::follow_unit(21), ios::OK);
  }

  static std::vector<std::string> lost()
  {
    std::vector<std::string> out;
    for (const platform::LostOutput& l : platform::lost_output())
      out.push_back(l.name + ":" + std::to_string(l.status));
    return out;
  }
};

// Records wait in the unit while they come quickly, and reach the file within a second though the
// program writes nothing more (a long computation after a page heading): the file can be followed
// while the run goes. They used to wait for the next record written a second later.
TEST_F(FollowedUnit, HeldRecordsReachTheFileWithinASecondWithoutAnotherWrite)
{
  const auto t0 = std::chrono::steady_clock::now();
  follow("run.lis");
  ASSERT_EQ(platform::write_record(21, "FIRST"), ios::OK);
  ASSERT_EQ(platform::write_record(21, "SECOND"), ios::OK);
  if (std::chrono::steady_clock::now() - t0 < std::chrono::milliseconds(500)) {
    EXPECT_EQ(slurp("run.lis"), "") << "held, not written one by one";
  }
  const double waited = seconds_until_file_holds("run.lis", "FIRST\nSECOND\n");
  EXPECT_GE(waited, 0.0) << "still held after " << WRITE_OUT_DEADLINE.count() << " s";
  // Again after the write-out: a record that comes later goes out by itself as well.
  ASSERT_EQ(platform::write_record(21, "THIRD"), ios::OK);
  EXPECT_GE(seconds_until_file_holds("run.lis", "FIRST\nSECOND\nTHIRD\n"), 0.0);
  ASSERT_EQ(platform::write_record(21, "FOURTH"), ios::OK);
  EXPECT_EQ(platform::flush(21), ios::OK);
  EXPECT_EQ(slurp("run.lis"), "FIRST\nSECOND\nTHIRD\nFOURTH\n");
  EXPECT_EQ(platform::close(21), ios::OK);
  EXPECT_EQ(slurp("run.lis"), "FIRST\nSECOND\nTHIRD\nFOURTH\n");
}

// Every other operation on the unit meets the held records in their place: a record longer than
// the hold, block writes, a backspace, an end-file, a rewind and a read.
TEST_F(FollowedUnit, OtherOperationsSeeTheHeldRecordsInOrder)
{
  follow("run.lis");
  const std::string long_record(70000, 'L');
  ASSERT_EQ(platform::write_record(21, "A"), ios::OK);
  ASSERT_EQ(platform::write_record(21, long_record), ios::OK);
  int done = 0;
  ASSERT_EQ(platform::write_records(21, "B1B2B3", 2, 3, done), ios::OK);
  EXPECT_EQ(done, 3);
  ASSERT_EQ(platform::backspace(21), ios::OK); // over B3
  ASSERT_EQ(platform::write_record(21, "C"), ios::OK);
  ASSERT_EQ(platform::write_record(21, "D"), ios::OK);
  ASSERT_EQ(platform::backspace(21), ios::OK);
  ASSERT_EQ(platform::endfile(21), ios::OK); // D goes
  ASSERT_EQ(platform::rewind(21), ios::OK);
  std::string rec;
  ASSERT_EQ(platform::read_record(21, rec), ios::OK);
  EXPECT_EQ(rec, "A");
  ASSERT_EQ(platform::read_record(21, rec), ios::OK);
  EXPECT_EQ(rec, long_record);
  ASSERT_EQ(platform::write_record(21, "E"), ios::OK); // the file ends after it
  EXPECT_EQ(platform::close(21), ios::OK);
  EXPECT_EQ(slurp("run.lis"), "A\n" + long_record + "\nE\n");
}

// One unit is followed at a time: following another writes out the first, which then keeps its
// records as any unit does until its flush.
TEST_F(FollowedUnit, FollowingAnotherUnitWritesOutTheFirst)
{
  follow("first.lis");
  ASSERT_EQ(platform::write_record(21, "ONE"), ios::OK);
  ASSERT_EQ(test_support::open_replace(22, "second.lis"), ios::OK);
  ASSERT_EQ(platform::write_record(22, "BEFORE"), ios::OK);
  ASSERT_EQ(platform::follow_unit(22), ios::OK);
  EXPECT_EQ(slurp("first.lis"), "ONE\n");
  EXPECT_EQ(slurp("second.lis"), "BEFORE\n"); // the stream's buffer is emptied once
  ASSERT_EQ(platform::write_record(22, "AFTER"), ios::OK);
  platform::write_followed_unit(); // the handler's primitive: unit 22 is the one followed now
  EXPECT_EQ(slurp("second.lis"), "BEFORE\nAFTER\n");
}

// Only a formatted sequential unit connected to a file it may write can be followed.
TEST_F(FollowedUnit, UnitsThatCannotBeFollowed)
{
  test_support::write_bytes("readonly.txt", "R\n");
  platform::OpenSpec read_only;
  read_only.file = "readonly.txt";
  read_only.status = platform::OpenStatus::READ;
  ASSERT_EQ(platform::open(30, read_only), ios::OK);
  platform::OpenSpec unformatted;
  unformatted.file = "data.bin";
  unformatted.status = platform::OpenStatus::REPLACE;
  unformatted.formatted = false;
  ASSERT_EQ(platform::open(31, unformatted), ios::OK);

  const struct {
    int unit;
    int status;
  } CASES[] = {
    {40, ios::OPEN_REQUIRED},
    {-7, ios::INVALID_UNIT},
    {platform::UNIT_OUTPUT, ios::INVALID_UNIT}, // standard output
    {30, ios::WRITE_TO_READONLY},
    {31, ios::MIXED_ACCESS},
  };
  for (const auto& c : CASES)
    EXPECT_EQ(platform::follow_unit(c.unit), c.status) << "unit " << c.unit;
  platform::write_followed_unit(); // none is followed: nothing happens
  EXPECT_EQ(slurp("readonly.txt"), "R\n");
}

// The signal handler's primitive writes what is held with the descriptor alone, and only what
// nobody has written: a second call (a second signal) and the unit's own write-outs after it
// write none of it again.
TEST_F(FollowedUnit, SignalPrimitiveWritesWhatIsHeldOnce)
{
  EXPECT_EXIT(
    {
      test_support::open_replace(21, "run.lis");
      platform::follow_unit(21);
      platform::write_record(21, "HELD ONE");
      platform::write_record(21, "HELD TWO");
      platform::write_followed_unit();
      platform::write_followed_unit();
      platform::write_record(21, "AFTER");
      platform::write_followed_unit();
      std::_Exit(platform::flush(21)); // as a signal ends the process: no unit is closed
    },
    ::testing::ExitedWithCode(0),
    "");
  EXPECT_EQ(slurp("run.lis"), "HELD ONE\nHELD TWO\nAFTER\n");
}

// Every write of a followed unit may be the one that fails, its flushes and close included:
// whichever it is, the status reaches the caller, the record is missing from the file, the
// others are there, and the file is lost output.
TEST_F(FollowedUnit, FailingNthWriteIsKeptAndListed)
{
  // The transfers in order, a flush among them (nullptr); the close comes last.
  const char* const TRANSFERS[] = {"ONE", "TWO", nullptr, "THREE", "FOUR"};
  for (int nth = 1; nth <= 6; ++nth) {
    SCOPED_TRACE("transfer " + std::to_string(nth) + " fails");
    platform::reset();
    const std::string name = "run" + std::to_string(nth) + ".lis";
    follow(name);
    platform::fail_unit_write(21, nth, ENOSPC);
    std::string expected;
    for (int k = 1; k <= 5; ++k) {
      const int status = k == nth ? ios::NO_SPACE : ios::OK;
      const char* rec = TRANSFERS[k - 1];
      if (rec == nullptr) {
        EXPECT_EQ(platform::flush(21), status);
        continue;
      }
      EXPECT_EQ(platform::write_record(21, rec), status) << rec;
      if (k != nth)
        expected += std::string(rec) + "\n";
    }
    EXPECT_EQ(platform::close(21), nth == 6 ? ios::NO_SPACE : ios::OK);
    EXPECT_EQ(slurp(name), expected);
    EXPECT_EQ(lost(), std::vector<std::string>{name + ":" + std::to_string(ios::NO_SPACE)});
  }
}

// Write-outs that the device refuses: the flush reports it, the write-out of the timer by the
// next write, and the file is lost output.
TEST_F(FollowedUnit, RefusedWriteOutsAreLostOutput)
{
  platform::OpenSpec full;
  full.file = "/dev/full";
  full.status = platform::OpenStatus::OLD;
  ASSERT_EQ(platform::open(21, full), ios::OK);
  ASSERT_EQ(platform::follow_unit(21), ios::OK);
  EXPECT_EQ(platform::write_record(21, "HELD"), ios::OK);
  EXPECT_EQ(platform::flush(21), ios::NO_SPACE);
  EXPECT_EQ(platform::write_record(21, "DUE"), ios::OK);
  std::this_thread::sleep_for(PAST_THE_PERIOD);
  EXPECT_EQ(platform::write_record(21, "AFTER"), ios::NO_SPACE);
  EXPECT_EQ(platform::flush(21), ios::NO_SPACE); // AFTER
  EXPECT_EQ(platform::close(21), ios::OK);       // nothing held any more
  EXPECT_EQ(lost(), std::vector<std::string>{"/dev/full:" + std::to_string(ios::NO_SPACE)});
}

} // namespace

} // namespace platform_units_follow_test
