// limits_test.cpp: the program limitations page: its lines, byte for byte, and how it is
// counted on the listing's pages.
#include "input/limits.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "input/input_support.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace input_limits_test {

namespace {

// The page as the listing holds it; the first character of each line is the carriage control.
const std::vector<std::string> PAGE = {
  " LIMITATIONS IN THIS VERSION OF KAVEL :",
  " --------------------------------------",
  "",
  "    MAXIMUM SIZE OF ONE SUPERELEMENT ",
  "    -  NUMBER OF NODES          :     60000",
  "    -  NUMBER OF BASIC ELEMENTS :     60000",
  "",
  "",
  "    MAXIMUM NUMBER OF LOADCASES ",
  "    -  DISCRETE WAVE            :     10000",
  "    -  FREQUENCY DOMAIN         :       960",
  "             ( MAX. FREQUENCIES :        60 )",
  "    -  TIME DOMAIN SIMULATION (3D GRID)  :      8192",
  "    -  TIME DOMAIN SIMULATION (DIRECT)   :    262144",
  "",
  "",
  "    MAXIMUM NUMBER INPUT CARDS",
  "    -  CARD TYPE SELI           :       100",
  "    -  CARD TYPE ELIM           :     20000",
  "    -  CARD TYPE FLOO           :     20000",
  "    -  CARD TYPE LEG            :        50",
  "    -  CARD TYPE SPEC           :     20000",
  "    -  CARD TYPE CDIR           :     20000",
  "    -  CARD TYPE MPRT           :     20000",
  "",
  "",
  " SIZE OF COMMON SCRATCH ARRAYS :",
  " --------------------------------",
  "",
  " /IWORK/ IWORK( 500000) /WORK/ WORK(1201000 )",
  " /IWORK4/ IARR( 180000) /WORK4/ ARR( 180120)",
  " TOTAL SIZE: /IWORK4/= 420068 /WORK4/= 551781",
  "",
};

class Limits : public test_support::ListingTest {
protected:
  void SetUp() override
  {
    ListingTest::SetUp();
    shell::LISPAG = {};
    shell::LISPAG.MAXLIN = 60;
  }
};

// Printed in every run alike: two calls give the same page twice, each counted as 30 lines.
TEST_F(Limits, PageIsTheSameEveryTimeAndCountsThirtyLines)
{
  shell::LISPAG.LINES = 2; // just after a new page
  input::LIMT81();
  EXPECT_EQ(shell::LISPAG.LINES, 32);
  EXPECT_EQ(shell::LISPAG.NPAGE, 0);
  shell::LISPAG.LINES = 2;
  input::LIMT81();
  std::vector<std::string> TWICE = PAGE;
  TWICE.insert(TWICE.end(), PAGE.begin(), PAGE.end());
  EXPECT_EQ(lines(), TWICE);
}

// The 30 lines are counted before the page is written: when they fill the page, the new
// page's header comes first.
TEST_F(Limits, FullPageTurnsBeforeThePage)
{
  shell::LISPAG.LINES = 30; // 30 + 30 reaches 60
  input::LIMT81();
  EXPECT_EQ(shell::LISPAG.NPAGE, 1);
  EXPECT_EQ(shell::LISPAG.LINES, 2);
  const auto L = lines();
  ASSERT_EQ(L.size(), PAGE.size() + 2);
  EXPECT_EQ(L[0].substr(0, 1), "1");
  EXPECT_EQ(L[1], "");
  EXPECT_EQ(std::vector<std::string>(L.begin() + 2, L.end()), PAGE);
}

// The reader prints the page between the first two page headers of every run: a clean input, a
// data-check run and an input with card errors all show the same page.
struct RunCase {
  const char* name;
  std::vector<std::string> lines; // the input
  int IERR;
};
void PrintTo(const RunCase& c, std::ostream* os)
{
  *os << c.name;
}

// Interface mode with a water depth: nothing for the input summary to refuse.
const std::string MODE = input_test::card("MODE", {"0.", "0.", "1."});
const std::string DPTH = input_test::card("DPTH", {"100."});

const RunCase RUNS[] = {
  {"CleanInput", {"KAVEL", MODE, "GEOM", "LOAD", DPTH, "END"}, 0},
  {"DataCheck", {"KAVEL", "CHCK", MODE, "GEOM", "LOAD", DPTH, "END"}, 0},
  {"CardErrors", {"KAVEL", "XYZW", "HYDR", input_test::card("CDRG", {"1.", "0.5"}), "END"}, -1},
};

class LimitsInARun : public ::testing::TestWithParam<RunCase> {};

TEST_P(LimitsInARun, PrintedAloneOnPageOne)
{
  const RunCase& c = GetParam();
  std::string text;
  for (const std::string& l : c.lines)
    text += l + "\n";
  const auto run = input_test::run_input(text);
  EXPECT_EQ(run.IERR, c.IERR);
  const auto& L = run.listing;
  ASSERT_GT(L.size(), PAGE.size() + 2);
  EXPECT_EQ(L[0].substr(0, 1), "1");
  EXPECT_EQ(L[0].substr(L[0].size() - 13), " PAGE :     1");
  EXPECT_EQ(L[1], "");
  EXPECT_EQ(std::vector<std::string>(L.begin() + 2, L.begin() + 2 + PAGE.size()), PAGE);
  // The input itself starts on the next page.
  const std::string& NEXT = L[2 + PAGE.size()];
  EXPECT_EQ(NEXT.substr(0, 1), "1");
  EXPECT_EQ(NEXT.substr(NEXT.size() - 13), " PAGE :     2");
}

INSTANTIATE_TEST_SUITE_P(Inputs, LimitsInARun, ::testing::ValuesIn(RUNS), test_support::CaseName());

} // namespace

} // namespace input_limits_test
