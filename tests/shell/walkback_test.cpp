// walkback_test.cpp: the walk-back notice, the wind-up line and the tagged message buffer.
#include "shell/walkback.h"

#include <array>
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

namespace shell_walkback_test {

namespace {

using platform::Chars;
using platform::FixedText;

// A fresh working folder with the listing unit 6 open on the file "LIS" in it.
class WalkbackTest : public ::testing::Test {
protected:
  // Tests write to unit 6 without registering it first, so they rely on 6 being the listing unit
  // once reset_process has run.
  void SetUp() override
  {
    shell::reset_process();
    ASSERT_EQ(test_support::open_replace(6, "LIS"), 0);
  }
  // Runs before cwd_ and dir_ are destroyed, so units are closed while the folder objects still
  // exist, including unit 17 when an ASSERT ends a test early.
  void TearDown() override { platform::close_all_units(); }
  // Closes unit 6 before reading the file back, so call it once, after the last write to the
  // listing.
  std::vector<std::string> listing() { return test_support::close_and_read(6, dir_ / "LIS"); }
  test_support::ScratchDir dir_{"walkback"};
  // Must stay declared after dir_: members are built in order and it needs that path. SetUp's
  // relative name "LIS" then falls in the folder.
  test_support::WorkingDir cwd_{dir_.path()};
};

TEST_F(WalkbackTest, WalkAndWindupWriteTheirFixedLines)
{
  shell::WINDUP();
  shell::WALK();
  // The first record is WINDUP's; the other six are WALK's.
  const std::vector<std::string> expected = {
    " ***** WINDUP DUMMY ROUTINE CALLED",
    "        ",
    "        ",
    " %PROGRAM WALKBACK BY TAMBEL:WALK:",
    " _________________________________",
    "        ",
    " %NOT IMPLEMENTED",
  };
  EXPECT_EQ(listing(), expected);
}

TEST_F(WalkbackTest, WalkWritesOnTheRegisteredListingUnit)
{
  int iu = 5;
  int ou = 17;
  shell::IOUNIT(1, iu, ou);
  platform::OpenSpec spec;
  spec.file = "OTHER";
  spec.status = platform::OpenStatus::REPLACE;
  ASSERT_EQ(platform::open(17, spec), 0);
  shell::WALK();
  // Closed before the size is taken, so that buffered records are counted: 24 + 34 + 34 + 17
  // characters and 6 line ends make 115 bytes.
  platform::close(17);
  EXPECT_TRUE(listing().empty());
  // Six records, each with its line end.
  EXPECT_EQ(std::filesystem::file_size(dir_ / "OTHER"), 3 * 8 + 34 + 34 + 17 + 6u);
}

// Appends one line under TAG.
int append(std::string_view TAG, std::string_view TEXT)
{
  FixedText<132> line(TEXT);
  const std::array<Chars, 1> lines = {line.chars()};
  // Start values that no successful call returns: M must come back untouched, and a forgotten IERR
  // would show as 99.
  int m = -5;
  int ierr = 99;
  shell::MSGBUF("APPEND", TAG, lines, 1, m, ierr);
  EXPECT_EQ(m, -5); // only GET sets M
  return ierr;
}

// The texts GET returns for TAG, into an array of N texts of 40 characters.
std::vector<std::string> get(std::string_view TAG, int N, int& IERR)
{
  // Sized in full before the loop takes views of its elements; growing it afterwards would leave
  // those views dangling.
  std::vector<FixedText<40>> store(static_cast<std::size_t>(N));
  std::vector<Chars> lines;
  for (auto& s : store)
    lines.push_back(s.chars());
  // If GET leaves M unset, the copy loop runs zero times and the result is empty.
  int m = -1;
  shell::MSGBUF("get", TAG, lines, N, m, IERR); // OP in any case
  std::vector<std::string> out;
  for (int i = 0; i < m; ++i)
    out.emplace_back(store[static_cast<std::size_t>(i)].trimmed());
  return out;
}

TEST_F(WalkbackTest, BufferHoldsAtMost120Entries)
{
  for (int i = 1; i <= 120; ++i)
    ASSERT_EQ(append("T", "LINE " + std::to_string(i)), 0) << i;
  EXPECT_EQ(append("T", "LINE 121"), -1);
  int ierr = 0;
  // A blank tag selects entries of every tag. Room for 200 exceeds the 120 held, so IERR stays 0.
  const std::vector<std::string> all = get(" ", 200, ierr);
  EXPECT_EQ(ierr, 0);
  ASSERT_EQ(all.size(), 120u);
  EXPECT_EQ(all.back(), "LINE 120");

  // Several lines at once: those that fit are kept.
  shell::reset();
  for (int i = 1; i <= 118; ++i)
    append("T", "X");
  std::array<FixedText<132>, 3> three = {
    FixedText<132>("A"), FixedText<132>("B"), FixedText<132>("C")};
  const std::array<Chars, 3> lines = {three[0].chars(), three[1].chars(), three[2].chars()};
  int m = 0;
  // With 118 entries held, A and B become the 119th and 120th; C finds no room and IERR is -1.
  shell::MSGBUF("Append", "T", lines, 3, m, ierr);
  EXPECT_EQ(ierr, -1);
  const std::vector<std::string> after = get("T", 200, ierr);
  ASSERT_EQ(after.size(), 120u);
  EXPECT_EQ(after[118], "A");
  EXPECT_EQ(after[119], "B");
}

TEST_F(WalkbackTest, ClearByTagKeepsTheOthersInOrderAndGetStopsAtN)
{
  append("CFGFIL", " Configuration file failed: /a");
  append("OTHER", "one");
  append("CFGFIL", " Configuration file opened: /b");
  append("OTHER", "two");
  append("THIRD", "three");

  int ierr = 0;
  EXPECT_EQ(
    get("CFGFIL", 5, ierr),
    (std::vector<std::string>{" Configuration file failed: /a", " Configuration file opened: /b"}));
  // Too small an array: N lines copied, then IERR -1.
  EXPECT_EQ(get(" ", 2, ierr), (std::vector<std::string>{" Configuration file failed: /a", "one"}));
  EXPECT_EQ(ierr, -1);

  std::array<Chars, 0> none{};
  int m = 0;
  // CLEAR takes no lines, hence the empty array and count 0.
  shell::MSGBUF("CLEAR", "CFGFIL", none, 0, m, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(get(" ", 10, ierr), (std::vector<std::string>{"one", "two", "three"}));
  shell::MSGBUF("CLEAR", " ", none, 0, m, ierr);
  EXPECT_TRUE(get(" ", 10, ierr).empty());
  shell::MSGBUF("DUMP", " ", none, 0, m, ierr); // unknown OP: nothing
  EXPECT_EQ(ierr, 0);
}

TEST_F(WalkbackTest, PrintWritesTheSelectedEntriesAfterOneBlank)
{
  append("CFGFIL", "Configuration file opened: /b");
  append("OTHER", "");
  append("OTHER", "two  ");
  std::array<Chars, 0> none{};
  int m = 0;
  int ierr = 0;
  // The first call writes the two OTHER entries, the second all three in the order appended. The
  // empty text comes out as two blanks, and "two  " loses its trailing ones.
  shell::MSGBUF("PRINT", "OTHER", none, 0, m, ierr);
  shell::MSGBUF("PRINT", "", none, 0, m, ierr);
  const std::vector<std::string> expected = {
    "  ",
    " two",
    " Configuration file opened: /b",
    "  ",
    " two",
  };
  EXPECT_EQ(listing(), expected);
}

} // namespace

} // namespace shell_walkback_test
