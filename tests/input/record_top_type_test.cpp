// record_top_type_test.cpp: the top superelement type of the record form, the first value of its
// EXEC record, refused by the summary as the MODE card's third value is: a negative type is
// quoted as the record gives it.
#include <gtest/gtest.h>

#include <string>

#include "input/input_support.h"

namespace input_record_top_type_test {

namespace {

// Each is quoted as the record gives it, not as 0, the value of a type no card gave. The record's
// value is rounded to the nearest whole number, so that -1 is refused too (the card takes -1 as
// 0, no type given).
TEST(RecordTopType, ANegativeTypeIsRefusedQuotingTheRecordsValue)
{
  struct Case {
    float given;
    const char* line; // the end of the summary's error line
  };
  const Case cases[] = {
    {-2.f, "=         -2 IS NO SUPERELEMENT TYPE ***"},
    {-5.f, "=         -5 IS NO SUPERELEMENT TYPE ***"},
    {-1.f, "=         -1 IS NO SUPERELEMENT TYPE ***"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const auto run = input_test::run_input(input_test::record_input({
      {"EXEC", {c.given, 0.f, 0.f, 0.f, 0.f, 0.f}},
      {"DPTH", {100.f}},
      {"IEND", {0.f}},
    }));
    EXPECT_EQ(run.IERR, -1);
    EXPECT_EQ(run.lines_with(c.line).size(), 1u) << input_test::joined(run.listing);
  }
}

} // namespace

} // namespace input_record_top_type_test
