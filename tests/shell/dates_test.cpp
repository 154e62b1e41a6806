// dates_test.cpp: date and time texts, the date converter and the time counters, with the
// clocks fixed.
#include "shell/dates.h"

#include <string_view>

#include <gtest/gtest.h>

#include "platform/sysclock.h"
#include "platform/text.h"

namespace shell_dates_test {

namespace {

using platform::FixedText;

class DatesTest : public ::testing::Test {
protected:
  void TearDown() override
  {
    platform::set_fixed_time(nullptr);
    platform::set_fixed_cpu_seconds(nullptr);
  }
  static void fix(int Y, int MO, int D, int H, int MI, int S)
  {
    const platform::LocalTime t{Y, MO, D, H, MI, S, 250};
    platform::set_fixed_time(&t);
  }
};

TEST_F(DatesTest, DateAndTimeTexts)
{
  fix(2013, 1, 22, 9, 5, 7);
  FixedText<11> date;
  shell::DATTXT(date);
  EXPECT_EQ(date.view(), "22-JAN-2013");
  FixedText<14> wide("xxxxxxxxxxxxxx");
  shell::DATTXT(wide); // blank-filled after the date
  EXPECT_EQ(wide.view(), "22-JAN-2013   ");
  FixedText<10> narrow("xxxxxxxxxx");
  shell::DATTXT(narrow); // no room: stays blank
  EXPECT_EQ(narrow.view(), "          ");

  FixedText<8> time;
  shell::TIMTXT(time);
  EXPECT_EQ(time.view(), "09:05:07");
  FixedText<10> longer("xxxxxxxxxx");
  shell::TIMTXT(longer);
  EXPECT_EQ(longer.view(), "09:05:07  ");

  fix(1999, 12, 31, 23, 59, 59);
  shell::DATTXT(date);
  shell::TIMTXT(time);
  EXPECT_EQ(date.view(), "31-DEC-1999");
  EXPECT_EQ(time.view(), "23:59:59");
}

TEST_F(DatesTest, DatfmtConvertsEachFormByItsLength)
{
  struct Case {
    const char* in;
    const char* out; // into 12 characters preset to '#'
  };
  const Case cases[] = {
    {"20130122", "22-JAN-2013#"},
    {"130305", "05-MAR-13###"},
    {"22-JAN-2013", "20130122####"},
    {" 5-MAR-13", "130305######"},  // a blank day digit becomes 0
    {"05-mar-13", "130005######"},  // lower-case month is not in the text: month 0
    {"20130122  ", "22-JAN-2013#"}, // trailing blanks do not count
    {"2013012", "############"},    // another length: OUT unchanged
    {"2013 0122", "############"},  // counted up to the first blank: 4 characters
  };
  for (const Case& c : cases) {
    FixedText<12> out("############");
    shell::DATFMT(c.in, out);
    EXPECT_EQ(out.view(), std::string_view(c.out)) << "[" << c.in << "]";
  }
  FixedText<10> short_out("##########");
  shell::DATFMT("20130122", short_out); // needs 11
  EXPECT_EQ(short_out.view(), "##########");
  FixedText<8> exact("########");
  shell::DATFMT("22-JAN-2013", exact);
  EXPECT_EQ(exact.view(), "20130122");
}

TEST_F(DatesTest, CpuTimeInCentisecondsSinceAKeptValue)
{
  const double s1 = 12.345;
  platform::set_fixed_cpu_seconds(&s1);
  int t = 0;
  shell::CPUTIM(t);
  EXPECT_EQ(t, 1234); // truncated toward zero
  const double s2 = 20.0;
  platform::set_fixed_cpu_seconds(&s2);
  int since = t;
  shell::CPUTIM(since);
  EXPECT_EQ(since, 2000 - 1234);

  int io = 0;
  shell::IOTIM(io);
  EXPECT_EQ(io, 0);
  io = 57;
  shell::IOTIM(io);
  EXPECT_EQ(io, -57);
}

TEST_F(DatesTest, RealCpuClockDoesNotRunBackwards)
{
  int a = 0;
  int b = 0;
  shell::CPUTIM(a);
  shell::CPUTIM(b);
  EXPECT_GE(a, 0);
  EXPECT_GE(b, a);
  shell::TIMBGN(0, "SPECTR"); // hooks without effect, any slot
  shell::TIMEND(201, "SPECTR");
}

} // namespace

} // namespace shell_dates_test
