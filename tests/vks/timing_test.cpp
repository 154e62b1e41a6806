// timing_test.cpp: TIMS00 in every mode against fixed clocks (real clock across midnight, CPU in
// hundredths, the channel clock at 0), its printouts, and the three readers of elapsed time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sysclock.h"
#include "vks/timing.h"
#include "vks_support.h"

namespace vks_timing_test {

namespace {

using Lines = std::vector<std::string>;

class Timing : public vks_test::FileSystemTest {
protected:
  void TearDown() override
  {
    platform::set_fixed_time(nullptr);
    platform::set_fixed_cpu_seconds(nullptr);
    FileSystemTest::TearDown();
  }
  void at(int H, int M, int S, int MS = 0)
  {
    const platform::LocalTime t{
      .year = 2013, .month = 1, .day = 22, .hour = H, .minute = M, .second = S, .millisecond = MS};
    platform::set_fixed_time(&t);
  }
  void cpu(double S) { platform::set_fixed_cpu_seconds(&S); }
};

TEST_F(Timing, ModeZeroReadsAndModeOneGivesTheDifferences)
{
  at(10, 0, 0);
  cpu(12.5);
  float real = -1.f, cpu_s = -1.f, chan = -1.f;
  vks::TIMS00(real, cpu_s, chan, 0);
  EXPECT_EQ(real, 36000.f);
  EXPECT_EQ(cpu_s, 12.5f);
  EXPECT_EQ(chan, 0.f);
  at(10, 0, 1);
  cpu(12.51);
  vks::TIMS00(real, cpu_s, chan, 1);
  EXPECT_EQ(real, 1.f);
  EXPECT_NEAR(cpu_s, 0.01f, 1e-5f); // hundredths of a second, in single precision
  EXPECT_EQ(chan, 0.f);
  EXPECT_EQ(listing(), Lines{});
}

TEST_F(Timing, RealClockKeepsGrowingAcrossMidnight)
{
  at(23, 59, 59);
  cpu(0.0);
  float real = 0.f, cpu_s = 0.f, chan = 0.f;
  vks::TIMS00(real, cpu_s, chan, 0);
  at(0, 0, 1);
  vks::TIMS00(real, cpu_s, chan, 1);
  EXPECT_EQ(real, 2.f);
  float now = 0.f;
  vks::TIMS00(now, cpu_s, chan, 0);
  EXPECT_EQ(now, 86401.f); // a day later than the day it started
  // A difference to a value of another day's clock is made positive.
  float other = 86390.f;
  vks::TIMS00(other, cpu_s, chan, 1);
  EXPECT_EQ(other, 11.f);
}

TEST_F(Timing, AbsoluteTimesPrintTheClockAsDaysAndTime)
{
  at(1, 2, 3, 400);
  cpu(7.25);
  float real = 0.f, cpu_s = 0.f, chan = 0.f;
  vks::TIMS00(real, cpu_s, chan, 2);
  EXPECT_EQ(listing(),
            (Lines{"",
                   "     REAL-CLOCK TIME:             0 01:02:03",
                   "     TOTAL CAU TIME IN SECONDS    :        7.250",
                   "     TOTAL CHANNEL TIME IN SECONDS:        0.000"}));
}

TEST_F(Timing, ElapsedTimesPrintWithTheChannelTexts)
{
  at(8, 0, 0);
  cpu(1.0);
  float real = 0.f, cpu_s = 0.f, chan = 0.f;
  vks::TIMS00(real, cpu_s, chan, 0);
  at(8, 1, 30, 500);
  cpu(3.5);
  vks::TIMS00(real, cpu_s, chan, 3);
  float r = 12.345f, c = 6.5f, h = 0.f;
  vks::TIMS00(r, c, h, -1); // the arguments as they are
  vks::TIMS00(r, c, h, -2);
  EXPECT_EQ(r, 12.345f); // nothing measured
  EXPECT_EQ(listing(),
            (Lines{"",
                   "     TIME USED  (IN SECONDS)",
                   "             CAU TIME        :     2.500",
                   "             CHANNEL TIME    :     0.000",
                   "             REAL-CLOCK TIME :    90.500",
                   "",
                   "     TIME USED  (IN SECONDS)",
                   "             CAU TIME        :     6.500",
                   "             CHANNEL TIME    :     0.000",
                   "             REAL-CLOCK TIME :    12.345",
                   std::string(46, ' ') +
                     "CPU Time:      6.50   Clock Time:     12.35   Channel Time:      0.00"}));
}

TEST_F(Timing, ReadersOfElapsedTime)
{
  at(0, 0, 5);
  cpu(4.0);
  EXPECT_EQ(vks::TCLK00(2.f), 3.f);
  EXPECT_EQ(vks::TCLK00(86399.f), 6.f); // T of the day before
  EXPECT_EQ(vks::TCPU00(1.5f), 2.5f);
  EXPECT_EQ(vks::TCHN00(3.f), -3.f);
}

} // namespace

} // namespace vks_timing_test
