// format_internal_test.cpp: internal files (formatted transfers into and out of fixed-length
// texts) and list-directed output.
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/recio.h"

namespace platform_format_internal_test {

namespace {

namespace ios = platform::ios;
using platform::out_items;

TEST(InternalFile, WriteBlankFillsTheRecord)
{
  platform::FixedText<10> t;
  t.fill('x');
  EXPECT_EQ(platform::write_internal(t.chars(), "(I3)", 5), 0);
  EXPECT_EQ(t.view(), "  5       ");
}

TEST(InternalFile, WritePastTheEndKeepsWhatFits)
{
  platform::FixedText<6> t;
  EXPECT_EQ(platform::write_internal(t.chars(), "(A,I4)", "AB", 1234), 0); // exactly fits
  EXPECT_EQ(t.view(), "AB1234");
  EXPECT_EQ(platform::write_internal(t.chars(), "(A,I4)", "ABC", 1234), ios::RECORD_OVERFLOW);
  EXPECT_EQ(t.view(), "ABC123");

  // Three records of five characters: two written, blank-filled; the third untouched.
  std::string buf(15, '#');
  const auto two = out_items(1, 2);
  EXPECT_EQ(platform::write_internal_items({buf.data(), 5, 3}, "(I2)", two), 0);
  EXPECT_EQ(buf, " 1    2   #####");
  // More records than the file holds: the ones that fit are written.
  const auto four = out_items(1, 2, 3, 4);
  EXPECT_EQ(platform::write_internal_items({buf.data(), 5, 3}, "(I2)", four), ios::RECORD_OVERFLOW);
  EXPECT_EQ(buf, " 1    2    3   ");
}

// A format that makes more records than the text holds stops at the first one that does not
// fit, and makes no more: (I1,1000000/) of 100 items into a text of one record used to make 64
// million records first (52 s and 2.1 GB) before it failed.
TEST(InternalFile, WriteStopsAtTheFirstRecordThatDoesNotFit)
{
  const std::vector<int> items(100, 1);
  const auto v = out_items(std::span<const int>(items));
  int made = 0;
  const platform::RecordSink only_one = [&made](std::string_view) {
    return ++made == 1 ? ios::OK : ios::RECORD_OVERFLOW;
  };
  EXPECT_EQ(platform::edit_records("(I1,1000000/)", v, only_one), ios::RECORD_OVERFLOW);
  EXPECT_EQ(made, 2);

  // In a child with an alarm: the old way ran for a minute.
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
    {
      ::alarm(20);
      platform::FixedText<4> t("xxxx");
      const int st = platform::write_internal_items({t.chars().data(), 4, 1}, "(I1,1000000/)", v);
      std::_Exit(st == ios::RECORD_OVERFLOW && t.view() == "1   " ? 0 : 1);
    },
    ::testing::ExitedWithCode(0),
    "");
  // Of three records, the three are written and the fourth ends the transfer.
  std::string buf(15, '#');
  EXPECT_EQ(platform::write_internal_items({buf.data(), 5, 3}, "(I1,1000000/)", v),
            ios::RECORD_OVERFLOW);
  EXPECT_EQ(buf, "1              ");
}

TEST(InternalFile, WriteErrorsOfTheFormatComeFirst)
{
  platform::FixedText<4> t("keep");
  EXPECT_EQ(platform::write_internal(t.chars(), "(I3", 5), ios::FORMAT_SYNTAX);
  EXPECT_EQ(t.view(), "keep");
  EXPECT_EQ(platform::write_internal(t.chars(), "(F3.0)", 5), ios::FORMAT_TYPE_MISMATCH);
}

TEST(InternalFile, ReadRecordByRecordUntilTheEnd)
{
  const std::string buf = "  1  2"
                          "  3  4";
  int a = 0;
  int b = 0;
  int c = 0;
  EXPECT_EQ(platform::read_internal_items(buf, 6, "(I3,/,I3)", platform::in_items(a, b)), 0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(platform::read_internal_items(buf, 6, "(I3,/,/,I3)", platform::in_items(a, c)),
            ios::END_OF_FILE);
  EXPECT_EQ(c, 0);
  // A text is the internal file of one record; reading a number from a name fails.
  float v = 0.0f;
  EXPECT_EQ(platform::read_internal("  2.5", "(F5.0)", v), 0);
  EXPECT_EQ(v, 2.5f);
  EXPECT_EQ(platform::read_internal("ALL  ", "(F5.0)", v), ios::INPUT_CONVERSION);
}

// A point passes as std::span<const float, 3>: a fixed-length span expands element by element
// on output and on input, as a dynamic one does.
TEST(InternalFile, FixedLengthSpansExpandElementByElement)
{
  const float XP[3] = {1.5f, -2.0f, 30.25f};
  platform::FixedText<24> t;
  EXPECT_EQ(platform::write_internal(t.chars(), "(3F8.2)", std::span<const float, 3>(XP)), 0);
  EXPECT_EQ(t.view(), "    1.50   -2.00   30.25");
  float back[3] = {};
  EXPECT_EQ(platform::read_internal(t.view(), "(3F8.0)", std::span<float, 3>(back)), 0);
  EXPECT_EQ(back[0], 1.5f);
  EXPECT_EQ(back[1], -2.0f);
  EXPECT_EQ(back[2], 30.25f);
}

TEST(ListOutput, OneRecordOfBlankSeparatedItems)
{
  std::vector<std::string> recs;
  EXPECT_EQ(platform::list_records(out_items(1, -25, 2.5f, -0.25, true, "ab "), recs), 0);
  ASSERT_EQ(recs.size(), 1U);
  EXPECT_EQ(recs[0], "  1 -25 2.50000000E+00 -2.5000000000000000E-01 T ab ");
}

// The list form of a real reads back as the same value.
TEST(ListOutput, RealsReadBackExactly)
{
  for (const double x : {0.1, 1.0 / 3.0, -1.0e-300, 6.02214076e23, 123.456, 5e-324}) {
    std::vector<std::string> recs;
    platform::list_records(out_items(x), recs);
    double back = 0.0;
    ASSERT_EQ(platform::read_internal(recs[0], "(E40.0)", back), 0) << recs[0];
    EXPECT_EQ(back, x) << recs[0];
  }
  for (const float x : {0.1f, 1.0f / 3.0f, 3.4e38f, 1.17549435e-38f, 9.81f}) {
    std::vector<std::string> recs;
    platform::list_records(out_items(x), recs);
    float back = 0.0f;
    ASSERT_EQ(platform::read_internal(recs[0], "(E40.0)", back), 0) << recs[0];
    EXPECT_EQ(back, x) << recs[0];
  }
}

} // namespace

} // namespace platform_format_internal_test
