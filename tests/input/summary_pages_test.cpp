// summary_pages_test.cpp: the input summary on the page: long tables continue on new pages under
// their column heading, the pages of the summary hold the lines their counts promise, the
// traces of the five routines by print level, and inputs of extreme values that the summary
// lists to its end.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/input_support.h"
#include "input/summary_support.h"
#include "support/case_names.h"

namespace input_summary_pages_test {

namespace {

using input_test::card;
using input_test::laid;
using summary_test::Input;

// The pages of a summary part: the lines after each "<PAGE n>" marker.
std::vector<std::vector<std::string>> pages_of(const std::vector<std::string>& PART)
{
  std::vector<std::vector<std::string>> pages;
  for (const auto& l : PART) {
    if (l.rfind("<PAGE ", 0) == 0)
      pages.emplace_back();
    else if (!pages.empty())
      pages.back().push_back(l);
  }
  return pages;
}

TEST(SummaryPages, NodeAndMemberTablesRepeatTheirHeadingOnEveryPage)
{
  // 120 nodes and 119 members: each table runs over three pages.
  Input in;
  in.structure = false;
  for (int K = 1; K <= 120; ++K) {
    const std::string N = std::to_string(K) + ".";
    in.geom.push_back(card("NODE", {N, "0.", "0.", std::to_string(K) + "."}));
  }
  for (int K = 1; K < 120; ++K)
    in.geom.push_back(
      card("MEMB",
           {std::to_string(K) + ".", std::to_string(K) + ".", std::to_string(K + 1) + ".", "1."}));
  in.geom.push_back(card("DIAM", {"1.", "1.5"}));
  const auto run = input_test::run_input(in.text());
  EXPECT_EQ(run.IERR, 0);
  const auto part = summary_test::summary_part(run.listing);

  const std::string NODE_HEAD = "    NODENUMBER   X-COORDINATE   Y-COORDINATE   Z-COORDINATE";
  const std::string MEMBER_HEAD = "    MEMBERNUMBER   NUMBER    NUMBER   DIAMETER";
  int node_pages = 0;
  int member_pages = 0;
  for (const auto& page : pages_of(part)) {
    // Every page holds at most 60 lines with its header record.
    EXPECT_LE(page.size() + 1, 60u);
    // A page that continues a table begins with its heading (after the header's blank line).
    const bool nodes = page.size() > 2 && page[2].rfind("       ", 0) == 0 &&
                       page[2].find("E+") != std::string::npos;
    if (page.size() > 1 && page[1] == NODE_HEAD)
      ++node_pages;
    if (page.size() > 2 && page[2] == MEMBER_HEAD)
      ++member_pages;
    EXPECT_FALSE(nodes) << "a page starts with a node row: the heading was not repeated";
  }
  EXPECT_EQ(node_pages, 2);   // the two continuation pages; the first has it under its title
  EXPECT_GE(member_pages, 2); // the members start on a new page of their own
}

TEST(SummaryPages, MemberListsRepeatTheirHeaderButTheEliminatedListDoesNot)
{
  // 80 flooded members (heading repeated) and 80 eliminated members (not repeated).
  Input in;
  for (int K = 1; K <= 80; ++K) {
    in.geom.push_back(card("FLOO", {std::to_string(K) + "."}));
    in.geom.push_back(card("ELIM", {std::to_string(K) + "."}));
  }
  const auto run = input_test::run_input(in.text());
  const auto part = summary_test::summary_part(run.listing);
  const std::string COLUMNS = "    MEMBER  THROUGH  MEMBER  STEP SUP.ELEMENT  SUP.ELEMENT";
  int flooded = 0;
  int eliminated = 0;
  bool in_elim = false;
  for (const auto& l : part) {
    if (l == " ELIMINATED MEMBERS:")
      in_elim = true;
    if (l == COLUMNS)
      (in_elim ? eliminated : flooded) += 1;
  }
  EXPECT_GE(flooded, 2);
  EXPECT_EQ(eliminated, 1);
}

struct TraceCase {
  const char* name;
  const char* level;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

void PrintTo(const TraceCase& C, std::ostream* OS)
{
  *OS << C.name;
}

class SummaryTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(SummaryTrace, ShowsTheRoutinesOfItsLevel)
{
  const TraceCase& c = GetParam();
  Input in;
  in.kave = {card("DBUG", {"10.", c.level})};
  const auto run = input_test::run_input(in.text());
  for (const auto& l : c.present)
    EXPECT_TRUE(run.has_line(l)) << l;
  for (const auto& l : c.absent)
    EXPECT_FALSE(run.has_line(l)) << l;
}

const TraceCase TRACES[] = {
  {"LevelTwoNone", "2.", {}, {" ENTERING SUBROUTINE SUMM81"}},
  {"LevelThreeDriver",
   "3.",
   {" ENTERING SUBROUTINE SUMM81", " LEAVING SUBROUTINE SUMM81"},
   {"    WITH INPUT PARAMETERS:,", " ENTERING SUBROUTINE SEXE81"}},
  {"LevelFiveSections",
   "5.",
   {" ENTERING SUBROUTINE SUMM81",
    "    WITH INPUT PARAMETERS:,",
    "       LOGCHK = F",
    " ENTERING SUBROUTINE SEXE81",
    " ENTERING SUBROUTINE SGEO81",
    " ENTERING SUBROUTINE SHYD81",
    " ENTERING SUBROUTINE SLOA81",
    " LEAVING SUBROUTINE SLOA81",
    "       LOGERR = F"},
   {"    WITH INPUT PARAMETERS:"}},
  {"LevelSixParameters", "6.", {"    WITH INPUT PARAMETERS:", "    WITH OUTPUT PARAMETERS:"}, {}},
};
INSTANTIATE_TEST_SUITE_P(Levels,
                         SummaryTrace,
                         ::testing::ValuesIn(TRACES),
                         test_support::CaseName());

TEST(SummaryRobustness, ExtremeValuesAreListedToTheEnd)
{
  // Numbers at the ends of single precision in the fields the summary converts, divides and
  // indexes by: it must list them (asterisks where they do not fit) and come to its end.
  Input in;
  in.kave = {card("MODE", {"3.E38", "-3.E38", "3.E38"}),
             card("LONO", {"-3.E38"}),
             card("OPTI", {"3.E38", "-3.E38", "1.", "1.", "1.", "1.", "1."}),
             card("OPTI", {"1.", "1.", "3.E38"})};
  in.geom = {card("SELI", {"3.E38"}),
             card("MUDP", {"-3.E38"}),
             card("LEG", {"3.E38", "3.E38", "-3.E38", "3.E38", "3.E38"})};
  in.hydr = {card("MASS", {"3.E38", "-3.E38"}),
             laid("MEMG",
                  11,
                  {{10, "3.E38"}, {10, "3.E38"}, {10, "-3.E38"}, {5, ""}, {5, ""}, {5, "99999"}})};
  in.load = {
    card("DPTH", {"3.E38"}),
    summary_test::sea("99999", "6.99", "3.E38", "-3.E38", "3.E38", "3.E38"),
    // SEAO reads F5.2: 9999. is the largest whole number its fields hold.
    summary_test::seao({"9999.", "", "", "9999.", "", "", "9999.", "9999.", "9999.", "9999."}),
    card("NEWW", {"3.", "3.E38", "-3.E38"}),
    card("NEWW", {"3.E38", "3.E38", "3.E38", "3.E38"}),
    card("OMEG", {"", "3.E38"}),
    card("DENS", {"", "-3.E38"}),
    card("TANK", {"3.E38", "3.E38", "3.E38", "3.E38", "3.E38", "3.E38", "3.E38"}),
    card("FRQ", {"3.E38", "-3.E38", "3.E38"}),
    card("AMP", {"3.E38"}),
    card("LOAS", {"3.E38", "-3.E38", "3.E38", "3.E38", "3.E38", "3.E38", "3.E38"}),
  };
  const auto run = input_test::run_input(in.text());
  EXPECT_TRUE(run.lines_with("*** ERROR CARD").empty());
  EXPECT_EQ(run.IERR, -1);
  EXPECT_TRUE(run.has_line(" D A T A C H E C K I N G   F I N I S H E D"));

  // The time domain with a time increment near zero and a length near the largest float.
  Input t;
  t.load = {
    [] {
      std::string line = "SEAS";
      const char* V[] = {"0.", "0.", "3.", "5.", "", "3.E38", "1.", "1.E-30", "1.E-30"};
      int col = 7;
      int width = 4;
      for (const char* v : V) {
        input_test::place(line, col + width - static_cast<int>(std::string(v).size()), v);
        col += width;
        width = 10;
      }
      return line;
    }(),
    card("FRQ", {"60.", "0.", "3.E38"}),
    card("AMP", {"1."}),
    card("GRID", {"3.E38"}),
    card("ERG", {"3.E38"}),
  };
  const auto trun = input_test::run_input(t.text());
  EXPECT_TRUE(trun.lines_with("*** ERROR CARD").empty());
  EXPECT_TRUE(trun.has_line(" D A T A C H E C K I N G   F I N I S H E D"));
}

} // namespace

} // namespace input_summary_pages_test
