// reader_cards_test.cpp: the card input reader over small inputs: data sets and their counts,
// comments, continuations, blank lines, identification cards, the END card, CHCK page breaks,
// and the listing of several card errors in one run.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/coftab.h"
#include "input/blocks/dbgsw.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seainp.h"
#include "input/input_support.h"
#include "platform/sysclock.h"
#include "shell/lispag.h"
#include "shell/registry.h"
#include "shell/safe.h"

namespace input_reader_cards_test {

namespace {

using input_test::card;
using input_test::lines_of;
using input_test::run_input;

class Reader : public ::testing::Test {
protected:
  void SetUp() override
  {
    input_test::reset_all();
    platform::LocalTime t;
    t.year = 2013;
    t.month = 1;
    t.day = 22;
    t.hour = 9;
    t.minute = 5;
    t.second = 7;
    platform::set_fixed_time(&t);
  }
  void TearDown() override { platform::set_fixed_time(nullptr); }
};

// The listing from the title line of the input processor on, with trailing blanks removed.
std::vector<std::string> input_part(const std::vector<std::string>& L)
{
  std::vector<std::string> out;
  bool on = false;
  for (auto l : L) {
    while (!l.empty() && l.back() == ' ')
      l.pop_back();
    if (l == " K A V E L   I N P U T   P R O C E S S O R :")
      on = true;
    if (on)
      out.push_back(l);
  }
  return out;
}

TEST_F(Reader, FiveCardInputListsEachSetWithOneCard)
{
  const auto run = run_input(lines_of({"KAVEL", "GEOM", "HYDR", "LOAD", "END"}));
  // Read without card errors; the summary after it finds no structure and no water depth.
  EXPECT_EQ(run.IERR, -1);
  EXPECT_TRUE(run.lines_with("*** ERROR CARD").empty());
  EXPECT_TRUE(
    run.has_line("    *** ERROR: NO WATER DEPTH HAS BEEN SPECIFIED ON CARD TYPE DPTH ***"));
  EXPECT_FALSE(run.CHKONL);
  // Every line of the input part, as the reader lays it out (blank lines are empty records).
  const std::vector<std::string> expected = {
    " K A V E L   I N P U T   P R O C E S S O R :",
    "",
    "",
    "               *** DATA SET KAVEL ***",
    "",
    "",
    "               *** END OF DATA SET   1 CARDS READ ***",
    "",
    "",
    "",
    "               *** DATA SET GEOM ***",
    "",
    "",
    "               *** END OF DATA SET   1 CARDS READ ***",
    "",
    "",
    "",
    "               *** DATA SET HYDR ***",
    "",
    "",
    "               *** END OF DATA SET   1 CARDS READ ***",
    "",
    "",
    "",
    "               *** DATA SET LOAD ***",
    "",
    "",
    "",
    "               *** END OF DATA SET   1 CARDS READ ***",
    "",
    "",
    "          ***** END OF DATA INPUT    5 CARDS READ *****",
  };
  // The input part, then the summary, then the closing line of the input stage.
  const auto part = input_part(run.listing);
  ASSERT_GT(part.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(part.begin(), part.begin() + expected.size()), expected);
  EXPECT_EQ(part.back(), " D A T A C H E C K I N G   F I N I S H E D");
}

TEST_F(Reader, PageHeaderCarriesDateTimeAndProgramIdentification)
{
  // The identification routine that the process entry registers first (VERSION_0).
  shell::RegisterVersionRoutine([](platform::Chars NAME,
                                   platform::Chars,
                                   platform::Chars VERSION,
                                   platform::Chars,
                                   platform::Chars,
                                   platform::Chars RELDAT) {
    NAME = "KAVEL";
    VERSION = "6.3-02";
    RELDAT = "22-JAN-2013";
  });
  const auto run = run_input(lines_of({"KAVEL", "END"}));
  ASSERT_FALSE(run.listing.empty());
  const std::string header = "1DATE: 22-JAN-2013 TIME: 09:05:07   TORVA : KAVEL  VERSION: 6.3-02  "
                             "22-JAN-2013" +
                             std::string(39, ' ') + " PAGE :     1";
  EXPECT_EQ(run.listing.front(), header);
  // The limitations page is page 1; the input starts on page 2.
  std::size_t pages = 0;
  for (const auto& l : run.listing) {
    if (l.rfind(" K A V E L   I N P U T   P R O C E S S O R :", 0) == 0)
      break;
    if (l.find(" PAGE :") != std::string::npos)
      ++pages;
  }
  EXPECT_EQ(pages, 2u);
}

TEST_F(Reader, CommentsAndContinuationsKeepTheKeywordInForce)
{
  const auto run = run_input(lines_of({
    "KAVEL",
    "TITL FIRST TITLE",
    "C   A COMMENT BETWEEN TWO TITLES",
    "    CONTINUED TITLE",
    "GEOM",
    "END",
  }));
  EXPECT_TRUE(run.lines_with("*** ERROR CARD").empty());
  EXPECT_TRUE(run.has_line("               CARD NO   3    C   A COMMENT BETWEEN TWO TITLES"));
  EXPECT_TRUE(run.has_line("               CARD NO   4        CONTINUED TITLE"));
  // The blank columns 1-4 make card 4 a second TITL card.
  EXPECT_EQ(input::EXECTL.TITL_count, 2);
  EXPECT_EQ(input::EXECTL.TITLE(2, 1).view(), "CONT");
  // KAVE: the identification, two titles, the comment and the GEOM card that closes it.
  EXPECT_TRUE(run.has_line("               *** END OF DATA SET   4 CARDS READ ***"));
}

TEST_F(Reader, BlankLineIsAnErrorAndAContinuation)
{
  const auto run = run_input(lines_of({"KAVEL", "", "END"}));
  EXPECT_EQ(run.IERR, -1);
  EXPECT_TRUE(run.has_line("          CARD NO   2 ERROR: BLANK LINE FOUND"));
  // Decoded with the keyword of the identification card.
  EXPECT_TRUE(run.has_line("      *** ERROR CARD NO    2: UNKNOWN KEYWORD * KAVE *"));
  EXPECT_TRUE(run.lines_with("D A T A C H E C K I N G").size() == 1);
}

TEST_F(Reader, HeaderOfTheOpenSetIsAnUnknownKeyword)
{
  const auto run = run_input(lines_of({"KAVEL", "GEOM", "GEOM", "KAVE", "END"}));
  EXPECT_EQ(run.IERR, -1);
  EXPECT_TRUE(run.has_line("      *** ERROR CARD NO    3: UNKNOWN KEYWORD * GEOM *"));
  // KAVE cannot be reopened: an ordinary card of GEOM.
  EXPECT_TRUE(run.has_line("      *** ERROR CARD NO    4: UNKNOWN KEYWORD * KAVE *"));
  EXPECT_EQ(run.lines_with("*** DATA SET GEOM ***").size(), 1u);
}

TEST_F(Reader, ChckStartsEveryFollowingDataSetOnANewPage)
{
  const auto run = run_input(lines_of({"KAVEL", "CHCK", "GEOM", "LOAD", "END"}));
  EXPECT_TRUE(run.lines_with("*** ERROR CARD").empty());
  EXPECT_TRUE(run.CHKONL);
  for (const char* set : {"GEOM", "LOAD"}) {
    // The data-set block is the page's first: header record, empty record, empty line.
    const std::string line = std::string("               *** DATA SET ") + set + " *** ";
    std::size_t i = 0;
    while (i < run.listing.size() && run.listing[i] != line)
      ++i;
    ASSERT_LT(i, run.listing.size()) << set;
    ASSERT_GE(i, 3u);
    EXPECT_EQ(run.listing[i - 3].substr(0, 5), "1DATE") << set;
  }
  // Limitations page, first input page, GEOM, LOAD; the summary follows on pages of its own.
  std::size_t pages = 0;
  for (const auto& l : run.listing) {
    if (l.find("END OF DATA INPUT") != std::string::npos)
      break;
    if (l.find(" PAGE :") != std::string::npos)
      ++pages;
  }
  EXPECT_EQ(pages, 4u);
  // A data-check run leaves its ending to the driver.
  EXPECT_TRUE(run.lines_with("D A T A C H E C K I N G").empty());
}

TEST_F(Reader, MissingEndCardIsAnErrorButKeepsWhatWasRead)
{
  const auto run = run_input(lines_of({
    "KAVEL",
    "HYDR",
    card("CDIA", {"2.0", "1.0", "2.0", "0.5", "0.9", "1.8"}),
    card("CDIA", {"1.0", "0.8", "1.6"}),
    "LOAD",
    card("DPTH", {"100.0"}),
  }));
  EXPECT_EQ(run.IERR, -1);
  EXPECT_TRUE(run.has_line("          END OF FILE ECOUNTERED"));
  EXPECT_EQ(input::INPCNT.NDEPTH, 1);
  EXPECT_EQ(input::SEAINP.DPTH(1), 100.0f);
  // The tables were completed: three CDIA rows sorted by diameter.
  EXPECT_EQ(input::COFTAB.CDIA(1, input::CDIA_DIAMETER), 0.5f);
  EXPECT_EQ(input::COFTAB.CDIA(2, input::CDIA_DIAMETER), 1.0f);
  EXPECT_EQ(input::COFTAB.CDIA(3, input::CDIA_DIAMETER), 2.0f);
  EXPECT_TRUE(run.lines_with("END OF DATA INPUT").empty());
}

TEST_F(Reader, WrongIdentificationIsListedButIsNoInputError)
{
  const auto run = run_input(lines_of(
    {"KAVEX 1  REST", card("MODE", {"0.", "1.", "5."}), "LOAD", card("DPTH", {"100."}), "END"}));
  EXPECT_EQ(run.IERR, 0);
  EXPECT_TRUE(run.has_line("          CARD NO   1 ERROR: WRONG KEY WORD *KAVEX 1 *"));
  EXPECT_TRUE(run.lines_with("*** DATA SET KAVEL ***").empty());
  // The next cards are decoded in KAVE.
  EXPECT_EQ(input::EXECTL.IMODE, 1);
  EXPECT_EQ(input::EXECTL.ISETOP, 5);
}

// A line beyond the record reader's limit (a million characters) ends the input as the end of
// the file does, and the listing says which line and why. It used to show only the end of file.
TEST_F(Reader, OverlongLineIsNamedInTheListing)
{
  const auto run = run_input(lines_of({"KAVEL", "LOAD", card("DPTH", {"100.0"})}) +
                             std::string(3 << 20, 'X') + "\n" + lines_of({"END"}));
  EXPECT_EQ(run.IERR, -1);
  EXPECT_TRUE(run.has_line(
    "          CARD NO   4 ERROR: LINE LONGER THAN 1048576 CHARACTERS; THE INPUT ENDS HERE"));
  EXPECT_TRUE(run.has_line("          END OF FILE ECOUNTERED"));
  EXPECT_EQ(input::INPCNT.NDEPTH, 1);
}

TEST_F(Reader, AlternativeIdentificationAndEmptyFile)
{
  // Interface mode with a water depth: the summary finds nothing wrong.
  EXPECT_EQ(
    run_input(
      lines_of({"KR207", card("MODE", {"0.", "0.", "1."}), "LOAD", card("DPTH", {"9."}), "END"}))
      .IERR,
    0);

  const auto empty = run_input("");
  EXPECT_EQ(empty.IERR, -1);
  EXPECT_TRUE(empty.has_line("          END OF FILE ECOUNTERED"));
}

TEST_F(Reader, RecordFormIsReadByTheRecordReader)
{
  // The rest of the file is records: no card echo, no END card missed.
  const auto run = run_input(lines_of({"IKAVEL", "DPTH     1.00000000E+02", "IEND"}));
  EXPECT_EQ(input::INPCNT.NDEPTH, 1);
  EXPECT_EQ(input::SEAINP.DPTH(1), 100.f);
  EXPECT_TRUE(run.lines_with("CARD NO").empty());
  EXPECT_TRUE(run.lines_with("END OF FILE").empty());
}

TEST_F(Reader, SeveralCardErrorsAreEachListedWithTheirCardNumber)
{
  std::string badmemb = card("MEMB", {"1.", "2.", "3.", "1."});
  input_test::place(badmemb, 20, "A"); // a letter in the first numeric field
  const auto run = run_input(lines_of({
    "KAVEL",
    "XYZW",
    "GEOM",
    badmemb,
    card("ELIM", {"20.", "10."}),
    card("MEMB", {"1.", "2.", "3.", "1."}),
    "END",
  }));
  EXPECT_EQ(run.IERR, -1);
  const std::vector<std::string> errors = run.lines_with("*** ERROR CARD NO");
  const std::vector<std::string> expected = {
    "      *** ERROR CARD NO    2: UNKNOWN KEYWORD * XYZW *",
    "      *** ERROR CARD NO   4: DATA NOT ACCORDING TO FORMAT : (10X,7E10.2)",
    "      *** ERROR CARD NO   5: WRONG MEMBER RANGE DEFINITION, CARD TYPE *ELIM*",
  };
  ASSERT_EQ(errors.size(), expected.size());
  for (std::size_t i = 0; i < errors.size(); ++i) {
    std::string e = errors[i];
    while (!e.empty() && e.back() == ' ')
      e.pop_back();
    EXPECT_EQ(e, expected[i]);
  }
  // The bad MEMB card was not counted; the good one is the first.
  EXPECT_EQ(input::GEOINP.MEMB_count, 1);
}

// The records of the last page of the listing, its header record included.
std::size_t last_page_records(const std::vector<std::string>& L)
{
  std::size_t n = 0;
  for (const auto& l : L)
    n = !l.empty() && l[0] == '1' ? 1 : n + 1;
  return n;
}

TEST_F(Reader, PageLineCountMatchesTheLinesWritten)
{
  // Every kind of line the reader and the card decoder write, on one page after the
  // limitations page: the page's line count must equal the records written on it.
  std::string badmemb = card("MEMB", {"1.", "2."});
  input_test::place(badmemb, 15, "A");
  // Table 1, level at Z = 5 with speed 1 along the wave.
  const std::string crnt =
    input_test::laid("CRNT", 6, {{5, "1."}, {10, ""}, {10, ""}, {10, ""}, {10, "5."}, {10, "1."}});
  const std::vector<std::string> body = {
    "KAVEL",
    "TITL A TITLE",
    "C   A COMMENT",
    "EQVL KAVENODENOD2(10X,4F10.0)", // unknown data set: two lines
    "XYZW",
    "GEOM",
    badmemb,
    card("ELIM", {"20.", "10."}),
    "",
    "LOAD",
    crnt,
    crnt, // the same Z again: two lines
    card("DPTH", {"100."}),
  };
  for (const bool with_end : {true, false}) {
    std::string text;
    for (const auto& l : body)
      text += l + "\n";
    if (with_end)
      text += "END\n";
    const auto run = run_input(text);
    EXPECT_EQ(run.IERR, -1);
    EXPECT_EQ(run.lines_with(" PAGE :").size(), 2u) << "the input fits one page";
    EXPECT_EQ(static_cast<int>(last_page_records(run.listing)), shell::LISPAG.LINES)
      << (with_end ? "with" : "without") << " END card";
  }
}

TEST_F(Reader, WindowsLineEndsAndALastLineWithoutItsEnd)
{
  const auto run = run_input("KAVEL\r\nLOAD\r\n" + card("DPTH", {"100."}) + "\r\nEND");
  EXPECT_TRUE(run.lines_with("*** ERROR CARD").empty());
  EXPECT_TRUE(run.lines_with("WRONG KEY WORD").empty());
  EXPECT_EQ(input::INPCNT.NDEPTH, 1);
  EXPECT_EQ(input::SEAINP.DPTH(1), 100.0f);
  EXPECT_TRUE(run.has_line("          ***** END OF DATA INPUT    4 CARDS READ *****"));
}

TEST_F(Reader, SummarySectionLevelIsUsedThenTheInputSectionsLevelComesBack)
{
  // DBUG rows: section 10 (the summary) at level -1, section 1 (the input) at level 1.
  shell::SAFE = {};
  const auto run = run_input(lines_of({
    "KAVEL",
    card("DBUG", {"10.", "-1."}),
    card("DBUG", {"1.", "1."}),
    "END",
  }));
  EXPECT_EQ(run.IERR, 0);
  EXPECT_EQ(input::DBGSW.NDBUG, 2);
  // After the summary's selection the input section's switches are in force again.
  EXPECT_EQ(shell::print_level(), 1);
  shell::SAFE = {};

  // Without a row for the input section its level is 0 after the input.
  shell::SAFE.IPRSW() = 3;
  run_input(lines_of({"KAVEL", card("DBUG", {"10.", "-1."}), "END"}));
  EXPECT_EQ(shell::print_level(), 0);
  shell::SAFE = {};
}

TEST_F(Reader, ExampleInputIsReadWithoutErrors)
{
  const char* src = std::getenv("KAVEL_TEST_SOURCE_DIR");
  if (src == nullptr)
    GTEST_SKIP() << "KAVEL_TEST_SOURCE_DIR is set by CTest only";
  std::ifstream in(std::string(src) + "/examples/basic/KAVEL.INP", std::ios::binary);
  ASSERT_TRUE(in.good());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto run = run_input(text);
  EXPECT_EQ(run.IERR, 0);
  EXPECT_TRUE(run.lines_with("*** ERROR").empty());
  EXPECT_EQ(input::SEAINP.SEA_count, 1);
  EXPECT_EQ(input::EXECTL.LOADFS, 1);
  EXPECT_EQ(input::INPCNT.NDEPTH, 1);
}

} // namespace

} // namespace input_reader_cards_test
