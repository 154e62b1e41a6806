// sysclock_test.cpp: date and time texts, clocks and their test hooks, environment variables and
// the process id.
#include <cctype>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/sysclock.h"

namespace platform_sysclock_test {

namespace {

class SysClock : public ::testing::Test {
protected:
  void SetUp() override
  {
    platform::set_fixed_time(nullptr);
    platform::set_fixed_cpu_seconds(nullptr);
  }
  void TearDown() override { SetUp(); }
};

TEST_F(SysClock, FixedTimeGivesTheTexts)
{
  struct TimeCase {
    platform::LocalTime t;
    const char* date;
    const char* time;
    double seconds; // since midnight: h*3600 + m*60 + s + ms/1000
  };
  const TimeCase cases[] = {
    {{2024, 2, 29, 23, 59, 59, 7}, "20240229", "235959.007", 86399.007},
    {{1999, 12, 31, 0, 0, 0, 0}, "19991231", "000000.000", 0.0},
    {{2031, 1, 5, 9, 8, 7, 654}, "20310105", "090807.654", 32887.654},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.date);
    platform::set_fixed_time(&c.t);
    EXPECT_EQ(platform::date_ccyymmdd(), c.date);
    EXPECT_EQ(platform::time_hhmmss(), c.time);
    EXPECT_NEAR(platform::wall_seconds_since_midnight(), c.seconds, 1e-9); // exact up to rounding
    const platform::LocalTime t = platform::local_time();
    EXPECT_EQ(t.year, c.t.year);
    EXPECT_EQ(t.millisecond, c.t.millisecond);
  }
}

TEST_F(SysClock, RealClockIsPlausible)
{
  const platform::LocalTime t = platform::local_time();
  EXPECT_GE(t.year, 2020);
  EXPECT_GE(t.month, 1);
  EXPECT_LE(t.month, 12);
  EXPECT_GE(t.day, 1);
  EXPECT_LE(t.day, 31);
  EXPECT_LE(t.hour, 23);
  EXPECT_LE(t.second, 59);
  EXPECT_LE(t.millisecond, 999);
  const std::string d = platform::date_ccyymmdd();
  const std::string h = platform::time_hhmmss();
  ASSERT_EQ(d.size(), 8u);
  ASSERT_EQ(h.size(), 10u);
  EXPECT_EQ(h[6], '.');
  for (std::size_t i = 0; i < h.size(); ++i)
    EXPECT_TRUE(i == 6 || std::isdigit(static_cast<unsigned char>(h[i]))) << h;
  const double s = platform::wall_seconds_since_midnight();
  EXPECT_GE(s, 0.0);
  EXPECT_LT(s, 86400.0);
}

TEST_F(SysClock, CpuClockAdvancesAndCanBeFixed)
{
  const double c0 = platform::cpu_seconds();
  volatile double sink = 0.0;
  for (int i = 0; i < 2000000; ++i)
    sink = sink + 1.0 / (i + 1);
  const double c1 = platform::cpu_seconds();
  EXPECT_GT(c0, 0.0);
  EXPECT_GT(c1, c0);
  const double fixed = 12.5;
  platform::set_fixed_cpu_seconds(&fixed);
  EXPECT_EQ(platform::cpu_seconds(), 12.5);
  platform::set_fixed_cpu_seconds(nullptr);
  EXPECT_GE(platform::cpu_seconds(), c1);
}

TEST_F(SysClock, EnvironmentAndProcessId)
{
  ::setenv("KAVEL_SYSCLOCK_TEST", "C:\\Temp ", 1);
  bool found = false;
  EXPECT_EQ(platform::env_text("KAVEL_SYSCLOCK_TEST", &found), "C:\\Temp ");
  EXPECT_TRUE(found);
  ::setenv("KAVEL_SYSCLOCK_TEST", "", 1);
  EXPECT_EQ(platform::env_text("KAVEL_SYSCLOCK_TEST", &found), "");
  EXPECT_TRUE(found); // set, but empty
  ::unsetenv("KAVEL_SYSCLOCK_TEST");
  EXPECT_EQ(platform::env_text("KAVEL_SYSCLOCK_TEST", &found), "");
  EXPECT_FALSE(found);
  EXPECT_EQ(platform::env_text(std::string_view("PATH\0X", 6), &found), ""); // no such name
  EXPECT_FALSE(found);
  EXPECT_EQ(platform::process_id(), static_cast<int>(::getpid()));
}

} // namespace

} // namespace platform_sysclock_test
