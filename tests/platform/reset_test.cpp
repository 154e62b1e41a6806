// reset_test.cpp: the one reset of the platform returns every process-wide state to its start:
// units, lost output, host answers, clocks and window records.
#include "platform/reset.h"

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "platform/recio.h"
#include "platform/sysclock.h"
#include "platform/sysquery.h"
#include "platform/window.h"
#include "support/scratch.h"

namespace platform_reset_test {

namespace {

namespace ios = platform::ios;

TEST(PlatformReset, EveryStateReturnsToItsStart)
{
  test_support::ScratchDir dir{"kavel-reset"};
  platform::reset();
  const std::string real_processor = platform::processor_type();

  // Change every state there is.
  ASSERT_EQ(test_support::open_replace(6, dir / "LIST.LIS"), ios::OK);
  ASSERT_EQ(test_support::open_replace(21, dir / "lost.txt"), ios::OK);
  platform::fail_unit_write(21, 1, ENOSPC);
  platform::write_record(21, "X");
  platform::HostAnswers host;
  host.processor_type = "fixed";
  platform::set_host_answers(&host);
  const platform::LocalTime t{2001, 2, 3, 4, 5, 6, 7};
  platform::set_fixed_time(&t);
  const double cpu = 42.0;
  platform::set_fixed_cpu_seconds(&cpu);
  platform::WindowClass cls;
  cls.name = "Kept";
  ASSERT_TRUE(platform::register_class(cls));
  platform::post_quit_message(3);
  platform::fail_window_registration(true);
  platform::write(6, "(I3)", 1); // the format cache holds a program now

  platform::reset();

  platform::InquireResult r;
  platform::inquire_unit(6, r);
  EXPECT_TRUE(r.opened);
  EXPECT_EQ(r.name, ""); // back on standard output
  platform::inquire_unit(21, r);
  EXPECT_FALSE(r.opened);
  EXPECT_EQ(test_support::slurp(dir / "LIST.LIS"), "  1\n"); // written out at the reset
  EXPECT_TRUE(platform::lost_output().empty());
  EXPECT_EQ(platform::processor_type(), real_processor);
  EXPECT_NE(platform::local_time().year, 2001);
  EXPECT_NE(platform::cpu_seconds(), 42.0);
  EXPECT_EQ(platform::posted_quit_code(), -1);
  EXPECT_TRUE(platform::register_class(cls)); // neither the class nor the failure is left
  platform::reset();
}

} // namespace

} // namespace platform_reset_test
