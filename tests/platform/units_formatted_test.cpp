// units_formatted_test.cpp: formatted transfers through file units: the records a format makes
// are written one line each, reads take as many records as the format asks for, and the
// statuses of the unit and of the format both come through.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/recio.h"
#include "platform/text.h"
#include "support/scratch.h"

namespace platform_units_formatted_test {

namespace {

using platform::OpenSpec;
using platform::OpenStatus;
namespace ios = platform::ios;

using test_support::slurp;
using test_support::write_bytes;

// Each test runs in a fresh temporary directory.
class Formatted : public test_support::FolderTest {};

TEST_F(Formatted, WritesEachRecordOfTheFormatAsALine)
{
  ASSERT_EQ(platform::open(6, OpenSpec{"KAVEL.LIS", OpenStatus::NEW, true, 0}), ios::OK);
  const platform::FixedText<8> key("GEOM");
  EXPECT_EQ(platform::write(6, "(1X,'CARD NO',I4,4X,A)", 7, key), ios::OK);
  EXPECT_EQ(platform::write(6, "('1',I3/' ',F7.0/)", 12, 10.0f), ios::OK); // '/' ends records
  EXPECT_EQ(platform::write(6, "(1X,A)", "it\x92s"), ios::OK);
  EXPECT_EQ(platform::close(6), ios::OK);
  EXPECT_EQ(slurp("KAVEL.LIS"),
            " CARD NO   7    GEOM    \n"
            "1 12\n"
            "     10.\n"
            "\n"
            " it\x92s\n");
}

TEST_F(Formatted, ReadsTakeTheRecordsTheFormatAsksFor)
{
  write_bytes("KAVEL.INP",
              "GEOM      1.5       -2.\r\n"
              "12\n"
              "next\n"
              "LAST");
  ASSERT_EQ(platform::open(5, OpenSpec{"KAVEL.INP", OpenStatus::READ, true, 0}), ios::OK);
  platform::FixedText<4> key;
  float a = 0.f, b = 0.f, c = 0.f;
  EXPECT_EQ(platform::read(5, "(A4,6X,2F10.0/F5.2)", key, a, b, c), ios::OK);
  EXPECT_EQ(key.view(), "GEOM");
  EXPECT_EQ(a, 1.5f);
  EXPECT_EQ(b, -2.f);
  EXPECT_EQ(c, 0.12f); // implied decimals: "12" by F5.2
  // A bad format takes no record; a field with letters is a conversion error.
  EXPECT_EQ(platform::read(5, "(A4", key), ios::FORMAT_SYNTAX);
  int i = 0;
  EXPECT_EQ(platform::read(5, "(I4)", i), ios::INPUT_CONVERSION);
  EXPECT_EQ(platform::read(5, "(A4)", key), ios::OK); // the last line, without LF
  EXPECT_EQ(key.view(), "LAST");
  EXPECT_EQ(platform::read(5, "(A4)", key), ios::END_OF_FILE);
}

TEST_F(Formatted, UnitStatusesComeThroughFormattedTransfers)
{
  int i = 0;
  EXPECT_EQ(platform::write(17, "(I5)", 1), ios::OPEN_REQUIRED);
  EXPECT_EQ(platform::read(17, "(I5)", i), ios::OPEN_REQUIRED);
  EXPECT_EQ(platform::write(-7, "(I5)", 1), ios::INVALID_UNIT);
  EXPECT_EQ(platform::write_list(17, 1, 2.5), ios::OPEN_REQUIRED);
  ASSERT_EQ(platform::open(10, OpenSpec{"u.bin", OpenStatus::NEW, false, 0}), ios::OK);
  EXPECT_EQ(platform::write(10, "(I5)", 1), ios::MIXED_ACCESS);
  EXPECT_EQ(platform::read(10, "(I5)", i), ios::MIXED_ACCESS);
  write_bytes("ro.dat", "1\n");
  ASSERT_EQ(platform::open(11, OpenSpec{"ro.dat", OpenStatus::READ, true, 0}), ios::OK);
  EXPECT_EQ(platform::write(11, "(I5)", 1), ios::WRITE_TO_READONLY);
  EXPECT_EQ(platform::read(11, "(I5)", i), ios::OK);
  EXPECT_EQ(i, 1);
  EXPECT_FALSE(std::filesystem::exists("fort.17"));
}

TEST_F(Formatted, OverflowsAreReportedAfterTheRecordIsWritten)
{
  ASSERT_EQ(platform::open(10, OpenSpec{"o.lis", OpenStatus::NEW, true, 8}), ios::OK);
  // An asterisk field, reported on request, still goes out with the record up to there.
  EXPECT_EQ(platform::write_checked(10, "(1X,I6)", 1000000), ios::OUTPUT_CONVERSION);
  EXPECT_EQ(platform::write(10, "(1X,I6)", 1000000), ios::OK); // not reported
  // The record length cuts a longer record.
  EXPECT_EQ(platform::write(10, "(1X,I6,I6)", 1, 2), ios::RECORD_OVERFLOW);
  EXPECT_EQ(platform::close(10), ios::OK);
  EXPECT_EQ(slurp("o.lis"), " ******\n ******\n      1 \n");
}

} // namespace

} // namespace platform_units_formatted_test
