// msglog_test.cpp: the one-line print routine PRTL00 and the message log: echo without a log
// unit, the log file HELVIK.MLG created and appended to with date and time, and the warnings of
// a log that cannot be opened.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/recio.h"
#include "platform/sysclock.h"
#include "shell/safe.h"
#include "vks/msglog.h"
#include "vks_support.h"

namespace vks_msglog_test {

namespace {

using Lines = std::vector<std::string>;

// Every test checks the exact text of the listing, two of them the lines of the log file too, so a
// change in wording, order or blank lines shows up here.
class MessageLog : public vks_test::FileSystemTest {
protected:
  void TearDown() override
  {
    // The fixed time is set by a free function and is not part of the fixture; cleared here, it
    // does not carry over into the next test, even when a test ends early.
    platform::set_fixed_time(nullptr);
    FileSystemTest::TearDown();
  }
};

// The lines expected straight after the warning of a log that cannot be opened.
const Lines WALKBACK = {"",
                        "",
                        " %PROGRAM WALKBACK BY TAMBEL:WALK:",
                        " _________________________________",
                        "",
                        " %NOT IMPLEMENTED"};

// A line holds 131 characters: 150 lose 19 and bring the warning, 132 lose one silently.
TEST_F(MessageLog, PrintLineIsCutAt131AfterItsWarningAndBlanked)
{
  std::string t131(131, 'a');
  vks::PRTL00(platform::Chars(t131.data(), 131), 131);
  // The caller's text is blanked over the whole count passed, the part cut off included, so a text
  // must be filled again before it is printed again.
  EXPECT_EQ(t131, std::string(131, ' '));
  std::string t150(150, 'b');
  vks::PRTL00(platform::Chars(t150.data(), 150), 150);
  EXPECT_EQ(t150, std::string(150, ' '));
  std::string t132(132, 'c');
  vks::PRTL00(platform::Chars(t132.data(), 132), 132); // 132: cut, but no warning
  // A count of zero or below leaves the text alone but still gives an empty line: the last two of
  // the listing.
  std::string none = "keep";
  vks::PRTL00(platform::Chars(none.data(), 4), 0);
  EXPECT_EQ(none, "keep");
  vks::PRTL00(platform::Chars(none.data(), 4), -3);
  EXPECT_EQ(listing(),
            (Lines{std::string(131, 'a'),
                   "",
                   "",
                   "",
                   " ** WARNING ** From print routine.",
                   " Next line has  150 characters - truncated to 132",
                   std::string(131, 'b'),
                   std::string(131, 'c'),
                   "",
                   ""}));
}

TEST_F(MessageLog, WithoutLogUnitTheMessageIsEchoedAndNoFileTouched)
{
  // The count 30 takes the five leading blanks and the 25 characters of the sentence, not the two
  // blanks behind it; the echo puts one more blank in front.
  vks::CMSG00("     File space not available.  ", 30);
  EXPECT_EQ(listing(), (Lines{" ROUTINE CMSG00 CALLED:", "      File space not available."}));
  EXPECT_FALSE(std::filesystem::exists(file("HELVIK.MLG")));
}

// Once a log unit is set, the listing shows the logged line itself, without the heading that names
// CMSG00.
TEST_F(MessageLog, LogFileIsCreatedThenAppendedWithDateAndTime)
{
  const platform::LocalTime t{
    .year = 2013, .month = 3, .day = 5, .hour = 9, .minute = 4, .second = 7};
  platform::set_fixed_time(&t);
  vks::set_log_unit(77);
  vks::CMSG00("first", 5);
  const platform::LocalTime later{
    .year = 2013, .month = 12, .day = 25, .hour = 23, .minute = 59, .second = 0};
  platform::set_fixed_time(&later);
  // The count 17 includes three trailing blanks. They are kept, so four blanks stand before DATE.
  vks::CMSG00("second message   ", 17);
  // Day and hour are padded with a blank, month, minute and second with a zero.
  const Lines logged = {" first DATE  5/03-2013 TIME  9:04:07",
                        " second message    DATE 25/12-2013 TIME 23:59:00"};
  EXPECT_EQ(vks_test::trimmed(test_support::read_lines(file("HELVIK.MLG"))), logged);
  EXPECT_EQ(listing(), logged);
}

TEST_F(MessageLog, LogKeepsTheLinesOfEarlierRuns)
{
  // The file exists before the log unit is set, so opening it must append and not truncate.
  test_support::write_bytes(file("HELVIK.MLG"), " earlier run\n");
  vks::set_log_unit(77);
  vks::MSGA00("from MSGA00");
  const Lines logged = test_support::read_lines(file("HELVIK.MLG"));
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0], " earlier run");
  // The new line is padded to 121 characters: 12 of text and 109 blanks.
  EXPECT_EQ(logged[1], " from MSGA00" + std::string(109, ' ')); // no date and time
}

TEST_F(MessageLog, LogThatCannotBeOpenedCostsAWarningAndTheWalkBack)
{
  // A directory with the log's name makes the opening fail.
  std::filesystem::create_directory(file("HELVIK.MLG"));
  vks::set_log_unit(77);
  vks::CMSG00("lost?", 5);
  // The list is compared whole: the message "lost?" is not echoed when the log fails.
  Lines expected = {
    "", "", " *** WARNING ***  \"CMSG00\" WAS NOT ABLE TO OPEN THE MESSAGE FILE \"HELVIK.MLG\"."};
  expected.insert(expected.end(), WALKBACK.begin(), WALKBACK.end());
  EXPECT_EQ(listing(), expected);
}

// MSGA00 prints its text before the line naming the routine, CMSGIW after it.
TEST_F(MessageLog, TheSmallRoutinesWithoutLogUnit)
{
  EXPECT_EQ(vks::MSGA00("text of MSGA00"), 0);
  EXPECT_EQ(vks::MSGW00(), 0);
  // "ABCDEFGH" in two words: N = 9 converts (9 - 1) / 4 = 2 of them.
  const std::vector<int> words = {
    vks_test::chars_word("ABCD"), vks_test::chars_word("EFGH"), vks_test::chars_word("IJKL")};
  vks::CMSGIW(9, std::span(words));
  // N = 400 would convert (400 - 1) / 4 = 99 words; the span's three set the limit.
  vks::CMSGIW(400, std::span(words)); // never beyond the words given
  EXPECT_EQ(listing(),
            (Lines{" text of MSGA00",
                   " ROUTINE MSGA00 CALLED:",
                   " DUMMY ROUTINE MSGW00 CALLED:",
                   " ROUTINE CMSG00 CALLED:",
                   " ABCDEFGH",
                   " ROUTINE CMSG00 CALLED:",
                   " ABCDEFGHIJKL"}));
}

} // namespace

} // namespace vks_msglog_test
