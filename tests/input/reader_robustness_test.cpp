// reader_robustness_test.cpp: inputs that no user means to write: lines far longer than a card,
// binary bytes, huge numbers, and 100 000 cards of one keyword. The reader must list them, keep
// every table within its capacity, and come to its end.
#include <climits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seainp.h"
#include "input/input_support.h"

namespace input_reader_robustness_test {

namespace {

using input_test::card;
using input_test::lines_of;
using input_test::run_input;

TEST(ReaderRobustness, OverLongLinesAreCutToTheCard)
{
  std::string longdpth = card("DPTH", {"75."}) + std::string(100000, '9');
  std::string longcomment = "C   " + std::string(5000, 'X');
  const auto run = run_input(lines_of({"KAVEL" + std::string(300, ' ') + "TAIL",
                                       "LOAD",
                                       longdpth,
                                       longcomment,
                                       "END" + std::string(20000, ' ')}));
  EXPECT_TRUE(run.lines_with("*** ERROR CARD").empty());
  EXPECT_EQ(input::INPCNT.NDEPTH, 1);
  EXPECT_EQ(input::SEAINP.DPTH(1), 75.0f); // columns 11-20; the 9s start at column 101
  // The echo shows columns 1-90 only.
  const auto echo = run.lines_with("CARD NO   4");
  ASSERT_EQ(echo.size(), 1u);
  EXPECT_EQ(echo[0], "               CARD NO   4    C   " + std::string(86, 'X'));
  EXPECT_EQ(run.lines_with("END OF DATA INPUT").size(), 1u);
}

TEST(ReaderRobustness, BinaryBytesAreListedAsCardsWithErrors)
{
  std::mt19937 gen(12345); // fixed seed: the same bytes in every run
  std::string text = "KAVEL\nGEOM\n";
  for (int line = 0; line < 300; ++line) {
    const int n = static_cast<int>(gen() % 200);
    for (int i = 0; i < n; ++i) {
      char c = static_cast<char>(gen() % 256);
      if (c == '\n')
        c = '\t';
      text += c;
    }
    text += '\n';
  }
  text += "END\n";
  const auto run = run_input(text);
  // Whatever the bytes did, every count stayed in its table.
  EXPECT_LE(input::MEMLST.ELIM.count, 20000);
  EXPECT_LE(input::GEOINP.MEMB_count, 400);
  EXPECT_EQ(run.IERR, -1);
}

TEST(ReaderRobustness, HugeNumbersSaturateOrAreRefused)
{
  const auto run = run_input(lines_of({
    "KAVEL",
    card("MODE", {"9E30", "-9E30", "1E99"}),
    "GEOM",
    card("MEMB", {"3.4E38", "-3.4E38", "99999999.", "1E-45"}),
    "LOAD",
    card("SEA", {"1E38", "1E38", "-1E38"}, 10, 21),
    "END",
  }));
  // MEMB and SEA hold numbers a float can carry: converted and stored.
  EXPECT_EQ(input::GEOINP.MEMB_count, 1);
  EXPECT_EQ(input::GEOINP.MEMB(1, input::MEMB_NUMBER), INT_MAX);
  EXPECT_EQ(input::GEOINP.MEMB(1, input::MEMB_END1), INT_MIN);
  EXPECT_EQ(input::GEOINP.MEMB(1, input::MEMB_CATEGORY), 0);
  EXPECT_EQ(input::SEAINP.SEA_count, 1);
  // A value beyond single precision is the format layer's to refuse or to make infinite; in
  // either case the run comes to its end and lists its cards.
  EXPECT_EQ(run.lines_with("END OF DATA INPUT").size(), 1u);
}

TEST(ReaderRobustness, HundredThousandCardsOfOneKeyword)
{
  std::string text = "KAVEL\nGEOM\n";
  const std::string elim = card("ELIM", {"1.", "2."}) + "\n";
  text.reserve(text.size() + 100000 * elim.size() + 8);
  for (int i = 0; i < 100000; ++i)
    text += elim;
  text += "END\n";
  const auto run = run_input(text);
  EXPECT_EQ(run.IERR, -1);
  EXPECT_EQ(input::MEMLST.ELIM.count, 20000);
  // 20000 and the card numbers above 9999 do not fit their 4 columns.
  const auto errors = run.lines_with("ALREADY");
  ASSERT_EQ(errors.size(), 80000u);
  EXPECT_EQ(errors.back(),
            "      *** ERROR CARD NO****: ALREADY **** CARD(S) OF TYPE *ELIM* HAVE BEEN INPUT");
  EXPECT_EQ(run.lines_with("END OF DATA INPUT").size(), 1u);
}

} // namespace

} // namespace input_reader_robustness_test
