// messag_test.cpp: the message module: buffer lines, "$$" fields, levels, the written lines and
// the fatal paths (in child processes). The message unit is unit 6 on the file "LIS" of a fresh
// folder.
#include "shell/messag.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/recio.h"
#include "platform/text.h"
#include "shell/driver/reset_process.h"
#include "shell/reset.h"
#include "shell/runenv.h"
#include "support/scratch.h"

namespace shell_messag_test {

namespace {

namespace fs = std::filesystem;
using platform::FixedText;

// The fixed six walk-back lines that end every fatal report.
const std::vector<std::string> WALK_LINES = {
  "        ",
  "        ",
  " %PROGRAM WALKBACK BY TAMBEL:WALK:",
  " _________________________________",
  "        ",
  " %NOT IMPLEMENTED",
};

class MessagTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    shell::reset_process();
    ASSERT_EQ(test_support::open_replace(6, "LIS"), 0);
    int nstars = 5;
    int mstaru = 3;
    shell::MESSAG(6, nstars, mstaru);
  }
  void TearDown() override { platform::close_all_units(); }
  std::vector<std::string> listing() { return test_support::close_and_read(6, dir_ / "LIS"); }
  static std::string line(int I) { return std::string(shell::MSGCOM.MSGLIN(I).trimmed()); }
  test_support::ScratchDir dir_{"messag"};
  test_support::WorkingDir cwd_{dir_.path()};
};

std::string letters(int N)
{
  std::string s;
  for (int i = 0; i < N; ++i)
    s += static_cast<char>('A' + i % 26);
  return s;
}

TEST_F(MessagTest, LongTextsContinueOnFurtherLines)
{
  const std::string t = letters(170);
  shell::MSGPUT(t);
  ASSERT_EQ(shell::MSGCOM.NMSG, 3);
  EXPECT_EQ(line(1), t.substr(0, 78) + " &");
  EXPECT_EQ(line(2), "& " + t.substr(78, 76) + " &");
  EXPECT_EQ(line(3), "& " + t.substr(154));

  shell::MSGUSE(0);
  shell::MSGPUT(letters(80)); // exactly one line: no marks
  shell::MSGPUT(letters(81));
  ASSERT_EQ(shell::MSGCOM.NMSG, 3);
  EXPECT_EQ(line(1), letters(80));
  EXPECT_EQ(line(2), letters(78) + " &");
  EXPECT_EQ(line(3), "& " + letters(81).substr(78));

  // Near the end of the buffer the rest of a long text is dropped silently.
  shell::MSGUSE(0);
  for (int i = 1; i <= 23; ++i)
    shell::MSGPUT("L");
  shell::MSGPUT(t);
  EXPECT_EQ(shell::MSGCOM.NMSG, 24);
  EXPECT_EQ(line(24), t.substr(0, 78) + " &");
}

TEST_F(MessagTest, TwentyFifthLineReportsAndStartsAfresh)
{
  for (int i = 1; i <= 24; ++i)
    shell::MSGPUT("LINE " + std::to_string(i));
  shell::MSGPUT("NEW");
  EXPECT_EQ(shell::MSGCOM.NMSG, 1);
  EXPECT_EQ(line(1), "NEW");
  EXPECT_EQ(line(2), ""); // emptied lines hold nothing stale
  const std::vector<std::string> lis = listing();
  ASSERT_EQ(lis.size(), 4u + 24u + 1u);
  EXPECT_EQ(lis[0], "***** ILLEGAL USE OF \"MESSAG\" MODULE *****");
  EXPECT_EQ(lis[1], "      SUBROUTINE: MSGPUT");
  EXPECT_EQ(lis[2], "      CLEARING BUFFER: TOO MANY LINES IN BUFFER:       24");
  EXPECT_EQ(lis[3], "      CONTENTS OF MESSAGE BUFFER:");
  EXPECT_EQ(lis[4], "      LINE 1");
  EXPECT_EQ(lis[28], " ");
}

TEST_F(MessagTest, DollarFieldsAreFilledInOrder)
{
  shell::MSGPUT("ERROR FLAG = $$$$$$");
  shell::MSGSUI(-7);
  EXPECT_EQ(line(1), "ERROR FLAG =     -7");

  shell::MSGPUT("NMD= $$$$$$$, MAX= $$$$$");
  shell::MSGSUI(12);
  shell::MSGSUI(99);
  EXPECT_EQ(line(2), "NMD=      12, MAX=    99");

  shell::MSGPUT("SMALL $$ NAME $$$$$ SHORT $$$$$ X=$$.$$");
  shell::MSGSUI(12345); // too wide for two columns
  shell::MSGSUT("TOOLONGTXT");
  shell::MSGSUT("AB");
  shell::MSGSUI(5); // a point field takes the integer over its whole width
  EXPECT_EQ(line(3), "SMALL ** NAME ***** SHORT AB    X=    5");
  EXPECT_TRUE(listing().empty()); // no report
}

TEST_F(MessagTest, FieldSearchFindsTheFieldAndItsShape)
{
  struct Case {
    const char* text;
    int col;
    int width;
    int ndec;
    char type;
  };
  const Case cases[] = {
    {"A $$$ B", 3, 3, 0, 'I'},
    {"A $$.$$$ B", 3, 6, 3, 'F'},
    {"A $E$$ B", 3, 4, 2, 'E'},
    {"A G$$$ B", 3, 4, 3, 'G'},
    {"A .$ B", 3, 2, 1, 'F'},
    {"END $$$$.", 5, 5, 0, 'F'},
  };
  for (const Case& c : cases) {
    shell::MSGPUT("FIRST LINE WITHOUT FIELDS");
    shell::MSGPUT(c.text);
    int row = 0;
    int col = 0;
    int width = 0;
    int ndec = -1;
    char type = '?';
    shell::FINDLC(row, col, width, ndec, type);
    EXPECT_EQ(row, 2) << c.text;
    EXPECT_EQ(col, c.col) << c.text;
    EXPECT_EQ(width, c.width) << c.text;
    EXPECT_EQ(ndec, c.ndec) << c.text;
    EXPECT_EQ(type, c.type) << c.text;
    EXPECT_EQ(shell::MSGCOM.JSCAN, 80 + c.col + c.width) << c.text; // just after the field
    shell::MSGUSE(0);
  }
}

TEST_F(MessagTest, NoFieldLeftAppendsAndReports)
{
  shell::MSGPUT("COUNT:");
  shell::MSGSUI(42);
  shell::MSGSUT("UNITS");
  EXPECT_EQ(line(1), "COUNT: 42 UNITS");
  const std::vector<std::string> lis = listing();
  ASSERT_GE(lis.size(), 3u);
  EXPECT_EQ(lis[1], "      SUBROUTINE: FINDLC");
  EXPECT_EQ(lis[2], "      $$ FIELD NOT FOUND, J=        1");
}

TEST_F(MessagTest, AnEmptiedBufferKeepsNoStaleFields)
{
  shell::MSGPUT("FIRST");
  shell::MSGPUT("SECOND $$$$");
  shell::MSGUSE(0);
  shell::MSGPUT("THIRD");
  shell::MSGSUI(7); // the field of the written message must not take it
  EXPECT_EQ(line(1), "THIRD 7");
  EXPECT_EQ(line(2), "");

  shell::MSGUSE(0);
  shell::MSGPUT("ONE");
  shell::MSGPUT("TWO $$");
  FixedText<80> popped;
  int len = 0;
  shell::MSGPOP(popped, len);
  shell::MSGPOP(popped, len);
  EXPECT_EQ(popped.trimmed(), "TWO $$");
  EXPECT_EQ(len, 6);
  shell::MSGPUT("THREE");
  shell::MSGSUI(8);
  EXPECT_EQ(line(1), "THREE 8");
  shell::MSGPOP(popped, len);
  shell::MSGPOP(popped, len); // empty
  EXPECT_EQ(len, -1);
  EXPECT_EQ(popped.len_trim(), 0);
}

TEST_F(MessagTest, AppendWrapsAtABlankBeforeTheRightMargin)
{
  // Right margin 78 - NSTARS = 73.
  shell::MSGPUT(std::string(60, 'A'));
  shell::MSGAPP(1, "BBBBB CCCCCCCCCCCC DDDD");
  EXPECT_EQ(line(1), std::string(60, 'A') + " BBBBB");
  EXPECT_EQ(line(2), "CCCCCCCCCCCC DDDD");

  shell::MSGUSE(0);
  shell::MSGPUT(std::string(60, 'A'));
  shell::MSGAPP(1, "BBBBBBBBBBB CCCC"); // character 12, the last that fits, is the blank
  EXPECT_EQ(line(1), std::string(60, 'A') + " BBBBBBBBBBB");
  EXPECT_EQ(line(2), "CCCC");

  shell::MSGUSE(0);
  shell::MSGPUT(std::string(60, 'A'));
  shell::MSGAPP(1, "BBBBBBBBBBBBBBBB"); // no blank to break at: a new line
  shell::MSGAPP(60, "C");               // starts past the margin: a new line
  EXPECT_EQ(line(1), std::string(60, 'A'));
  EXPECT_EQ(line(2), "BBBBBBBBBBBBBBBB");
  EXPECT_EQ(line(3), "C");

  shell::MSGUSE(0);
  shell::MSGAPP(3, "X"); // on an empty buffer line 1 is started
  shell::MSGINT(2, -42);
  shell::MSGINT(-4, 0); // a negative count means no blanks
  shell::MSGAPP(1, "   ");
  EXPECT_EQ(shell::MSGCOM.NMSG, 1);
  EXPECT_EQ(line(1), "   X  -420");
}

// A phrase appended unbroken stays on the last line where it fits whole, the margin's column
// included, and begins a line of its own where it does not: MSGAPP cut "outside 1 to 2." after
// "to", leaving the count alone on the last line.
TEST_F(MessagTest, AnUnbrokenPhraseFitsWholeOrBeginsALine)
{
  // Right margin 73: 60 characters, a blank and 12 more end at it.
  shell::MSGPUT(std::string(60, 'A'));
  shell::append_unbroken(1, "BBBB CCC DDD");
  EXPECT_EQ(shell::MSGCOM.NMSG, 1);
  EXPECT_EQ(line(1), std::string(60, 'A') + " BBBB CCC DDD");

  shell::MSGUSE(0);
  shell::MSGPUT(std::string(60, 'A'));
  shell::append_unbroken(1, "outside 1 to 2."); // one past the margin: on a line of its own
  shell::MSGAPP(1, "More.");
  EXPECT_EQ(line(1), std::string(60, 'A'));
  EXPECT_EQ(line(2), "outside 1 to 2. More.");

  shell::MSGUSE(0);
  shell::append_unbroken(2, "FIRST"); // on an empty buffer line 1 is started, as MSGAPP starts it
  EXPECT_EQ(shell::MSGCOM.NMSG, 1);
  EXPECT_EQ(line(1), "  FIRST");
}

// A closing mark appended with no blank before it (":", ";", ",", ".") never begins a line: where
// it does not fit the last line, the last word of that line goes with it (a reading's ": remove
// line 7." once began a line with its colon). With a blank before it, or on a line of one word,
// it wraps as any text.
TEST_F(MessagTest, AClosingMarkNeverBeginsALine)
{
  struct Case {
    int nblank;
    std::string text;
    bool unbroken;
    std::string first, second;
  };
  const std::string a(60, 'A');
  for (const Case& c : {
         Case{0, ":", false, a + " BBBB", "CCCCCCC:"},
         Case{0, ": remove line 7.", false, a + " BBBB", "CCCCCCC: remove line 7."},
         Case{0, ";", true, a + " BBBB", "CCCCCCC;"},
         Case{0, ", and", true, a + " BBBB", "CCCCCCC, and"},
         Case{1, "DDDDDD", false, a + " BBBB CCCCCCC", "DDDDDD"},
       }) {
    SCOPED_TRACE(c.text);
    shell::MSGUSE(0);
    shell::MSGPUT(a);
    shell::MSGAPP(1, "BBBB CCCCCCC"); // ends at the margin, column 73
    ASSERT_EQ(line(1), a + " BBBB CCCCCCC");
    if (c.unbroken)
      shell::append_unbroken(c.nblank, c.text);
    else
      shell::MSGAPP(c.nblank, c.text);
    EXPECT_EQ(shell::MSGCOM.NMSG, 2);
    EXPECT_EQ(line(1), c.first);
    EXPECT_EQ(line(2), c.second);
  }
  shell::MSGUSE(0);
  shell::MSGPUT(std::string(73, 'A')); // one word: nothing to carry
  shell::MSGAPP(0, ".");
  EXPECT_EQ(line(1), std::string(73, 'A'));
  EXPECT_EQ(line(2), ".");
}

TEST_F(MessagTest, UseWritesTheLevelPrefixAndEmptiesTheBuffer)
{
  shell::MSGPUT("WARNED");
  shell::MSGPUT("SECOND LINE");
  shell::MSGUSE(5); // clipped to MSTARU 3
  shell::MSGPUT("NOTE");
  shell::MSGUSE(-1);
  shell::MSGPUT("ONE STAR");
  shell::MSGUSE(101);
  shell::MSGUSE(2); // empty buffer: nothing
  shell::MSGPUT("A\nB");
  shell::MSGUSE(0);
  shell::MSGPUT("");
  shell::MSGUSE(2);
  EXPECT_EQ(shell::MSGCOM.NMSG, 0);
  const std::vector<std::string> expected = {
    "   *** WARNED",
    "       SECOND LINE",
    "       NOTE",
    "     * ONE STAR",
    "       A",
    " B",
    "    **",
  };
  EXPECT_EQ(listing(), expected);
}

TEST_F(MessagTest, OnlyAnErrorEndOfAMessageShowsABox)
{
  shell::MSGSEV(3, 2);
  ::testing::internal::CaptureStderr();
  shell::MSGPUT("AN ERROR");
  shell::MSGUSE(3); // level 3 reaches the error threshold, but without 100 no box
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ::testing::internal::CaptureStderr();
  shell::MSGPUT("A BOXED ERROR");
  shell::MSGUSE(103);
  EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
  ::testing::internal::CaptureStderr();
  shell::MSGPUT("SPECIAL");
  shell::MSGUSE(-100);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  const std::vector<std::string> expected = {
    "   *** AN ERROR", "   *** A BOXED ERROR", "       SPECIAL"};
  EXPECT_EQ(listing(), expected);
}

TEST_F(MessagTest, SuppressedLevelsAreDroppedUntilSwitchedOn)
{
  shell::MSGLVL("OFF", 1);
  shell::MSGPUT("HIDDEN");
  shell::MSGUSE(1);
  EXPECT_EQ(shell::MSGCOM.NMSG, 0);
  shell::MSGPUT("SHOWN");
  shell::MSGUSE(2);
  shell::MSGLVL("ON", 1);
  shell::MSGPUT("BACK");
  shell::MSGUSE(1);
  shell::MSGLVL("ON", 1); // nothing to lift: a report, not fatal
  shell::MSGLVL("OFF", 2);
  shell::MSGLVL("RESET", 0);
  shell::MSGPUT("RESET");
  shell::MSGUSE(2);
  const std::vector<std::string> lis = listing();
  ASSERT_EQ(lis.size(), 2u + 5u + 1u);
  EXPECT_EQ(lis[0], "    ** SHOWN");
  EXPECT_EQ(lis[1], "     * BACK");
  EXPECT_EQ(lis[4], "      ILLEGAL \"ON: CALL. LEVEL=        1");
  EXPECT_EQ(lis[7], "    ** RESET");
}

TEST_F(MessagTest, SetUpCorrectionsAndIgnoredCalls)
{
  int nstars = 5;
  int mstaru = 12;
  shell::MESSAG(6, nstars, mstaru);
  EXPECT_EQ(mstaru, 10);
  EXPECT_EQ(nstars, 10);
  EXPECT_EQ(shell::MSGCOM.NSTARS, 10);
  shell::MSGSEV(2, 4); // ignored
  EXPECT_EQ(shell::MSGCOM.IERR, 4);
  EXPECT_EQ(shell::MSGCOM.IWAR, 2);
  shell::MSGPUT("X");
  shell::MSGUSE(-5); // illegal: reported, then written at the default level
  shell::MSGOPR(29);
  EXPECT_EQ(line(1), "    29:FILE NOT FOUND");
  const std::vector<std::string> lis = listing();
  const std::vector<std::string> texts = {
    "      MSTARU TOO LARGE. MAX VALUE USED:       10",
    "      NSTARS AND MSTARU INCOMPATIBLE. USING NSTARS:       10",
    "      CALL IGNORED: IWAR MUST BE < IERR. IERR:        2",
    "      ILLEGAL VALUE OF ISEV=       -5",
  };
  for (const std::string& t : texts)
    EXPECT_NE(std::find(lis.begin(), lis.end(), t), lis.end()) << t;
  EXPECT_EQ(lis.back(), "            X"); // 11 blanks of prefix after the carriage control
}

TEST_F(MessagTest, NegativeStarWidthsWriteWithoutPrefix)
{
  // MESSAG corrects only an NSTARS below MSTARU: equal negative values pass unchanged.
  int nstars = -3;
  int mstaru = -3;
  shell::MESSAG(6, nstars, mstaru);
  EXPECT_EQ(shell::MSGCOM.NSTARS, -3);
  shell::MSGPUT("FIRST");
  shell::MSGPUT("SECOND");
  shell::MSGUSE(2);
  const std::vector<std::string> expected = {"  FIRST", " SECOND"};
  EXPECT_EQ(listing(), expected);
}

TEST_F(MessagTest, AnUnopenedMessageUnitWritesNothingForTheRun)
{
  int nstars = 5;
  int mstaru = 3;
  shell::MESSAG(44, nstars, mstaru);
  shell::MSGPUT("LOST");
  shell::MSGUSE(0);
  platform::OpenSpec spec;
  spec.file = "U44";
  spec.status = platform::OpenStatus::REPLACE;
  ASSERT_EQ(platform::open(44, spec), 0);
  shell::MSGPUT("ALSO LOST"); // the answer was fixed at the first line
  shell::MSGUSE(0);
  platform::close(44);
  EXPECT_EQ(fs::file_size("U44"), 0u);
}

// Fatal paths end the process with status 1 after the report, WINDUP and WALK.
using MessagDeathTest = MessagTest;

TEST_F(MessagDeathTest, SystemErrorWritesWindsUpAndExits)
{
  shell::MSGPUT("CANNOT OPEN FILE");
  EXPECT_EXIT(shell::MSGSYS("OPNVKS"), ::testing::ExitedWithCode(1), "");
  std::vector<std::string> expected = {
    "  ***** SYSTEM ERROR IN ROUTINE: OPNVKS *****",
    "       CANNOT OPEN FILE",
    " ", // the blank line after the message
    " ***** WINDUP DUMMY ROUTINE CALLED",
  };
  expected.insert(expected.end(), WALK_LINES.begin(), WALK_LINES.end());
  EXPECT_EQ(listing(), expected);
}

TEST_F(MessagDeathTest, MisuseEndsTheRun)
{
  struct Case {
    void (*misuse)();
    const char* report;
  };
  const Case cases[] = {
    {[] { shell::MSGLVL("BOGUS", 0); }, "      ILLEGAL VALUE OF OPTION = BOGUS        0"},
    {[] {
       shell::MSGPUT("V=$$.$$E");
       shell::MSGSUI(1);
     },
     "      $$ FIELD MAY NOT END WITH . E F G        0"},
    {[] { shell::MSGILL("CALLER", "SOMETHING WRONG", 3); }, "      SOMETHING WRONG        3"},
    {[] {
       shell::reset();
       shell::MSGPUT("BEFORE MESSAG");
     },
     "      MESSAG HAS NOT BEEN INITIALISED        0"},
    {[] { shell::KOLLTX(2, "X"); }, "  ***** SYSTEM ERROR IN ROUTINE: KOLLTX *****"},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(c.misuse(), ::testing::ExitedWithCode(1), "") << c.report;
    const std::vector<std::string> lis = listing();
    bool reported = false;
    for (const std::string& l : lis)
      reported = reported || l == c.report;
    EXPECT_TRUE(reported) << c.report;
    ASSERT_GE(lis.size(), WALK_LINES.size());
    EXPECT_EQ(lis.back(), " %NOT IMPLEMENTED") << c.report;
    platform::OpenSpec spec;
    spec.file = "LIS";
    spec.status = platform::OpenStatus::REPLACE;
    ASSERT_EQ(platform::open(6, spec), 0);
  }
}

} // namespace

} // namespace shell_messag_test
