// run_test.cpp: the program run end to end in a fresh folder: its exit status, its closing
// lines and the page control of its listing. The built executable runs where its process entry
// matters; runs that need a failing stage, or many runs, run the program inside the test (see
// driver/program_support.h). The date and time of the page headers are not compared.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "driver/program_support.h"
#include "interface/model_support.h"
#include "platform/recio.h"
#include "shell/driver/reset_process.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace driver_run_test {

namespace {

using Lines = std::vector<std::string>;

const std::string STARS = std::string(43, ' ') + std::string(43, '*');

// Formatted loads files: an input may then have several water depths.
const std::string FORMATTED_LOADS = "FWAV      LOADS" + std::string(35, ' ') + "FORMATTED";

class Run : public ::testing::Test {
protected:
  void SetUp() override { shell::reset_process(); }
  // The folder of a failed test stays, to be looked at.
  void TearDown() override { dir_.keep = HasFailure(); }

  void input(const Lines& cards)
  {
    std::ofstream out(dir_ / "KAVEL.INP");
    for (const auto& c : cards)
      out << c << '\n';
  }

  // Runs kavel in the folder with ENV before it and ARGS after it; returns its exit status.
  int run(const std::string& ARGS = "", const std::string& ENV = "")
  {
    const std::string cmd = "cd '" + dir_.string() + "' && " + ENV + " '" KAVEL_EXE "' " + ARGS +
                            " < /dev/null > stdout.txt 2> stderr.txt";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }

  // Runs the program inside the test in the folder with ARGS; returns its exit status.
  int run_here(const std::vector<std::string>& ARGS = {})
  {
    return test_support::run_program_in_process(dir_.path(), ARGS);
  }

  Lines file_lines(const char* name) const { return test_support::read_lines(dir_ / name); }
  std::string file_text(const char* name) const { return test_support::read_bytes(dir_ / name); }
  Lines listing() const { return file_lines("KAVEL.LIS"); }

  test_support::ScratchDir dir_{"kavel-run"};
};

// The identification card, the data-set headers and END around the given cards of each set; the
// structure, one pile, is given on cards (batch mode), so that the input summary finds it whole.
Lines job(const Lines& kave, const Lines& load)
{
  Lines cards = {"KAVEL   "};
  cards.insert(cards.end(), kave.begin(), kave.end());
  cards.insert(cards.end(),
               {"GEOM",
                "NODE              1.        0.        0.        0.",
                "NODE              2.        0.        0.      110.",
                "MEMB              1.        1.        2.        1.",
                "DIAM              1.       1.5",
                "HYDR",
                "LOAD"});
  cards.insert(cards.end(), load.begin(), load.end());
  cards.push_back("END ");
  return cards;
}

// A page header: carriage control "1", the 117-character header text, " PAGE :" and the number.
// (The banner before the first page also starts with a "1" line, but it is not paged.)
bool is_header(const std::string& line)
{
  return line.size() == 131 && line[0] == '1' && line.compare(118, 7, " PAGE :") == 0;
}

// The end of the input stage: two blank lines and this line, counted only after they are
// written, so a page may run up to two lines past 60 when it ends with them.
const std::string CHECKING_FINISHED = " D A T A C H E C K I N G   F I N I S H E D";

// The most lines a page may hold: 60, or 62 when the page ends with a block counted after it
// was written (LINES at most 59 before it, 3 lines).
int page_limit(const Lines& lis, std::size_t next)
{
  return next > 0 && lis[next - 1] == CHECKING_FINISHED ? 62 : 60;
}

// Every page starts with a header record carrying the header text (the same on every page)
// and the next page number, then an empty record, and holds at most 60 lines (see page_limit).
// Lines before the first header (the banner) are not paged; after it, every new page (a "1"
// record) is a page header.
void expect_paging(const Lines& lis)
{
  int page = 0;
  int on_page = 0;
  std::string header_text;
  for (std::size_t i = 0; i < lis.size(); ++i) {
    if (page > 0 && !lis[i].empty() && lis[i][0] == '1') {
      EXPECT_TRUE(is_header(lis[i])) << "line " << i + 1 << ": " << lis[i];
    }
    if (is_header(lis[i])) {
      if (page > 0) {
        EXPECT_LE(on_page, page_limit(lis, i)) << "page " << page;
        EXPECT_EQ(lis[i].substr(1, 117), header_text) << "line " << i + 1;
      } else {
        header_text = lis[i].substr(1, 117);
        EXPECT_NE(header_text, std::string(117, ' ')) << "the card reader fills the header text";
      }
      ++page;
      on_page = 0;
      char number[16];
      std::snprintf(number, sizeof number, "%6d", page);
      EXPECT_EQ(lis[i].substr(125), number) << "line " << i + 1;
      ASSERT_LT(i + 1, lis.size());
      EXPECT_EQ(lis[i + 1], "") << "line " << i + 2;
    }
    if (page > 0)
      ++on_page;
  }
  EXPECT_GT(page, 0) << "no page header in the listing";
  EXPECT_LE(on_page, page_limit(lis, lis.size())) << "last page";
}

// The listing from the last page header on, the header itself replaced by its page number.
Lines last_page(const Lines& lis)
{
  std::size_t h = lis.size();
  for (std::size_t i = 0; i < lis.size(); ++i)
    if (is_header(lis[i]))
      h = i;
  if (h == lis.size())
    return {};
  Lines out = {"PAGE" + lis[h].substr(125)};
  out.insert(out.end(), lis.begin() + static_cast<std::ptrdiff_t>(h) + 1, lis.end());
  return out;
}

// Writes FILE, a formatted model file of one superelement of type ITYPE: one pile, two nodes.
void write_pile(const std::string& FILE, int ITYPE)
{
  const std::vector<model_test::Rec> pile = {{"IDENT", {1, static_cast<float>(ITYPE), 0}},
                                             {"GNODE", {101, 1, 6, 0}},
                                             {"GNODE", {102, 2, 6, 0}},
                                             {"GCOORD", {1, 0, 0, -50}},
                                             {"GCOORD", {2, 0, 0, 10}},
                                             {"GELMNT1", {501, 1, 15, 0, 1, 2}},
                                             {"GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}},
                                             {"GPIPE", {7, 0.9f, 1.0f, 0.05f}}};
  ASSERT_EQ(model_test::write_model_file(FILE, true, pile), 0);
  shell::reset_process();
}

bool contains(const Lines& lis, const std::string& line)
{
  for (const auto& l : lis)
    if (l == line)
      return true;
  return false;
}

TEST_F(Run, MissingInputFileExitsOneAndSaysWhy)
{
  EXPECT_EQ(run(), 1);
  const std::string said = file_text("stderr.txt") + file_text("KAVEL.LIS");
  EXPECT_NE(said.find("Error opening KAVEL.INP"), std::string::npos) << said;
}

TEST_F(Run, AcceptedInputEndsNormallyWithDepthBoxAndLoadPage)
{
  input(job({"TITL    END TO END"}, {"DPTH           100.0"}));
  EXPECT_EQ(run(), 0);
  const Lines lis = listing();
  expect_paging(lis);
  // The depth box on its own page, then the load stage's page with the closing lines.
  const Lines box = {
    "",
    "",
    "",
    STARS,
    std::string(43, ' ') + "*   W A T E R   D E P T H :     100.000   *",
    STARS,
    "",
  };
  bool found = false;
  for (std::size_t i = 0; i + 2 + box.size() <= lis.size(); ++i) {
    if (is_header(lis[i]) && Lines(lis.begin() + i + 2, lis.begin() + i + 2 + box.size()) == box)
      found = true;
  }
  EXPECT_TRUE(found) << "no page starting with the water-depth box";

  const Lines tail = last_page(lis);
  ASSERT_EQ(tail.size(), 27u) << file_text("KAVEL.LIS");
  EXPECT_EQ(tail[2], "");
  EXPECT_EQ(tail[3], " W A V E / C U R R E N T   L O A D I N G :");
  // The structure loads of the one superelement type on cards (no sea state: no member loop).
  const Lines structure = {
    "",
    "",
    " STRUCTURE LOADS: ",
    " ----------------",
    "",
    "",
    " SUPERELEMENT TYPE  :         0",
    "",
    "    THE HIGHEST LOAD CASE NUMBER ON THE FEM INTERFACE FILE IS :         0",
    "    THE INITIAL LOAD CASE NUMBER ON THE LOAD FILE IS          :         1",
    "",
    "",
    "",
    "",
    " SUPERELEMENT TYPE NO   0   INDEX  1  (       1 BASIC ELEMENTS,       1 MEMBERS AND        2 "
    "NODES,  1 ACTUAL SUPERELEMENTS OF THAT TYPE )",
  };
  EXPECT_EQ(Lines(tail.begin() + 4, tail.begin() + 19), structure);
  EXPECT_EQ(Lines(tail.begin() + 19, tail.begin() + 22), Lines(3, ""));
  // G10.4 of the CPU seconds: ten characters.
  EXPECT_TRUE(std::regex_match(tail[22], std::regex(" CPU TIME CONSUMPTION: .{10}"))) << tail[22];
  EXPECT_EQ(Lines(tail.begin() + 23, tail.begin() + 26), Lines(3, ""));
  EXPECT_EQ(tail[26], " P R O G R A M   N O R M A L   E N D ");
}

TEST_F(Run, SummaryEndsTheInputStage)
{
  // A clean input: the summary, the end of the input stage, then the depth pages.
  input(job({}, {"DPTH           100.0"}));
  EXPECT_EQ(run(), 0);
  Lines lis = listing();
  expect_paging(lis);
  const std::string SUMMARY = " S U M M A R Y   O F   I N P U T   S P E C I F I C A T I O N S : ";
  const auto at = [&lis](const std::string& LINE) {
    return std::find(lis.begin(), lis.end(), LINE) - lis.begin();
  };
  EXPECT_LT(at(SUMMARY), at("    DEPTH=     100.000"));
  EXPECT_LT(at("    DEPTH=     100.000"), at(CHECKING_FINISHED));
  EXPECT_LT(at(CHECKING_FINISHED), at(STARS));
  EXPECT_LT(at(STARS), static_cast<std::ptrdiff_t>(lis.size()));

  // A data-check run: the summary under its data-check heading, then the run ends.
  input(job({"CHCK"}, {"DPTH           100.0"}));
  EXPECT_EQ(run(), 0);
  lis = listing();
  expect_paging(lis);
  EXPECT_TRUE(contains(lis, " D A T A C H E C K   G I V E S   F O L L O W I N G"));
  EXPECT_TRUE(contains(lis, SUMMARY));
  EXPECT_FALSE(contains(lis, CHECKING_FINISHED));
  EXPECT_FALSE(contains(lis, STARS));
  EXPECT_EQ(lis.back(), " E N D   O F   D A T A   C H E C K ");
}

TEST_F(Run, NoWaterDepthIsAnInputError)
{
  // The five cards of an empty input: the summary misses the water depth (and the structure).
  input({"KAVEL   ", "GEOM", "HYDR", "LOAD", "END "});
  EXPECT_EQ(run(), 2); // the exit status of input errors
  const Lines lis = listing();
  expect_paging(lis);
  EXPECT_TRUE(
    contains(lis, "    *** ERROR: NO WATER DEPTH HAS BEEN SPECIFIED ON CARD TYPE DPTH *** "));
  EXPECT_FALSE(contains(lis, STARS));
  ASSERT_GE(lis.size(), 4u);
  EXPECT_EQ(Lines(lis.end() - 4, lis.end()),
            Lines({"", "", "", " I N P U T   E R R O R S   D E T E C T E D "}));
}

TEST_F(Run, SummarySwitchedOffGoesStraightToTheNormalEnd)
{
  // A negative print level for the summary section: no summary, so no depth is asked for.
  input(job({"DBUG            10.0      -1.0"}, {}));
  EXPECT_EQ(run(), 0);
  const Lines lis = listing();
  expect_paging(lis);
  EXPECT_FALSE(contains(lis, " S U M M A R Y   O F   I N P U T   S P E C I F I C A T I O N S : "));
  EXPECT_FALSE(contains(lis, STARS));
  EXPECT_FALSE(contains(lis, " W A V E / C U R R E N T   L O A D I N G :"));
  ASSERT_GE(lis.size(), 8u);
  EXPECT_EQ(lis.back(), " P R O G R A M   N O R M A L   E N D ");
  EXPECT_EQ(lis[lis.size() - 5].rfind(" CPU TIME CONSUMPTION: ", 0), 0u);
}

// The closing block TEXT (three blank lines, then TEXT) stands whole on one page: the record
// before TEXT and the two before that are blank, none of them a page header.
void expect_block_whole(const Lines& lis, const std::string& TEXT, int cards)
{
  std::size_t k = 0;
  while (k < lis.size() && lis[k] != TEXT)
    ++k;
  ASSERT_LT(k, lis.size()) << cards << " cards: no " << TEXT;
  ASSERT_GE(k, 3u);
  EXPECT_EQ(Lines(lis.begin() + static_cast<std::ptrdiff_t>(k) - 3,
                  lis.begin() + static_cast<std::ptrdiff_t>(k)),
            Lines(3, ""))
    << cards << " cards: " << TEXT << " split from its blank lines";
}

// One comment card more per run moves the closing blocks one line down the page, so that
// across a page's worth of runs (60 card counts) each block meets the end of a page once. The
// counts come in six cases of ten runs each, which CTest runs side by side.
constexpr int CARD_COUNTS_PER_CASE = 10;

// The first of the case's card counts.
struct CardCounts {
  int first;
};
void PrintTo(const CardCounts& c, std::ostream* os)
{
  *os << "cards_" << c.first << "_to_" << c.first + CARD_COUNTS_PER_CASE - 1;
}

class ClosingBlocks
  : public Run
  , public ::testing::WithParamInterface<CardCounts> {};

TEST_P(ClosingBlocks, TurnThePageWholeWhereverTheInputEnds)
{
  const int first = GetParam().first;
  for (int cards = first; cards < first + CARD_COUNTS_PER_CASE; ++cards) {
    Lines kave = {"DBUG            10.0      -1.0"}; // no summary: no depth needed
    for (int c = 0; c < cards; ++c)
      kave.push_back("C   COMMENT " + std::to_string(c));
    input(job(kave, {}));
    ASSERT_EQ(run_here(), 0) << cards << " cards";
    const Lines lis = listing();
    expect_paging(lis);
    expect_block_whole(lis, " P R O G R A M   N O R M A L   E N D ", cards);
    const auto cpu = std::find_if(lis.begin(), lis.end(), [](const std::string& l) {
      return l.rfind(" CPU TIME CONSUMPTION: ", 0) == 0;
    });
    ASSERT_NE(cpu, lis.end()) << cards << " cards";
    expect_block_whole(lis, *cpu, cards);
    if (HasFailure())
      break; // one input that shows the fault is enough
  }
}
INSTANTIATE_TEST_SUITE_P(CommentCards,
                         ClosingBlocks,
                         ::testing::Values(CardCounts{0},
                                           CardCounts{10},
                                           CardCounts{20},
                                           CardCounts{30},
                                           CardCounts{40},
                                           CardCounts{50}),
                         test_support::CaseName());

struct EndingCase {
  const char* name;
  Lines kave;
  Lines closing; // the last lines of the listing
  int status;    // the exit status
};

TEST_F(Run, InputStageEndings)
{
  const std::string errors = " I N P U T   E R R O R S   D E T E C T E D ";
  const std::string check = " E N D   O F   D A T A   C H E C K ";
  const EndingCase cases[] = {
    {"input errors", {"ZZZZ"}, {"", "", "", errors}, 2},
    {"data check", {"CHCK"}, {"", "", "", check}, 0},
    {"data check with errors", {"CHCK", "ZZZZ"}, {"", "", "", errors, "", "", "", check}, 2},
  };
  for (const EndingCase& c : cases) {
    input(job(c.kave, {"DPTH           100.0"}));
    EXPECT_EQ(run(), c.status) << c.name;
    const Lines lis = listing();
    expect_paging(lis);
    ASSERT_GE(lis.size(), c.closing.size()) << c.name;
    EXPECT_EQ(Lines(lis.end() - static_cast<std::ptrdiff_t>(c.closing.size()), lis.end()),
              c.closing)
      << c.name;
    // Nothing of the depths, no CPU time.
    EXPECT_FALSE(contains(lis, STARS)) << c.name;
    for (const auto& l : lis)
      EXPECT_NE(l.rfind(" CPU TIME", 0), 0u) << c.name;
  }
}

// A real that is not finite listed (as asterisks) in the input stage of a data-check run, which
// runs no stage after it: the run ends with the error that says so, the input stage's error
// return and execution errors, never with the end of the data check.
TEST_F(Run, NonFiniteValueInADataCheckIsAnExecutionError)
{
  const std::string NOT_FINITE =
    " *** ERROR: A VALUE THAT IS NOT FINITE WAS COMPUTED. THE FIRST ONE IS WRITTEN AS ASTERISKS";
  const Lines ABORT = {"",
                       "",
                       "",
                       " E X E C U T I O N   E R R O R S   D E T E C T E D ",
                       "",
                       " P R O G R A M   A B O R T "};
  input(job({"CHCK"}, {"DPTH           100.0"}));
  // A NaN edited into a text before the run, as a routine of the input stage may: it is placed
  // at the next record the run writes.
  std::string text(8, ' ');
  platform::write_internal(platform::Chars(text.data(), text.size()), "(F8.2)", std::nanf(""));
  ASSERT_EQ(platform::non_finite_edits.fields, 1);
  EXPECT_EQ(run_here(), 3);
  const Lines lis = listing();
  EXPECT_TRUE(contains(lis, NOT_FINITE));
  EXPECT_TRUE(contains(lis, " *** ERROR RETURN FROM INPT93"));
  EXPECT_TRUE(contains(lis, "     ERROR FLAG =    -1"));
  EXPECT_FALSE(contains(lis, " E N D   O F   D A T A   C H E C K "));
  ASSERT_GE(lis.size(), ABORT.size());
  EXPECT_EQ(Lines(lis.end() - static_cast<std::ptrdiff_t>(ABORT.size()), lis.end()), ABORT);
}

TEST_F(Run, FailingStageGivesAbortLinesAndExitStatusThree)
{
  // A LEG card naming nodes the structure does not have: the load pass fails there.
  Lines cards = job({FORMATTED_LOADS}, {"DPTH           100.0", "DPTH           120.0"});
  const auto diam = std::find_if(
    cards.begin(), cards.end(), [](const std::string& c) { return c.rfind("DIAM", 0) == 0; });
  cards.insert(diam + 1, "LEG              0.5       99.       98.        0.        1.");
  input(cards);
  EXPECT_EQ(run_here(), 3); // the exit status of execution errors
  const Lines lis = listing();
  expect_paging(lis);
  const Lines expected = {
    "",
    " *** ERROR RETURN FROM LOAD94",
    "     ERROR FLAG =    -1",
    "    NTYPE=    1 NWCD3=         0 NWMDL=         0", // batch mode: one superelement type
    "",
    "",
    "",
    " E X E C U T I O N   E R R O R S   D E T E C T E D ",
    "",
    " P R O G R A M   A B O R T ",
  };
  ASSERT_GE(lis.size(), expected.size());
  EXPECT_EQ(Lines(lis.end() - static_cast<std::ptrdiff_t>(expected.size()), lis.end()), expected);
  // The first depth only: the loop ends at the failure.
  EXPECT_TRUE(contains(lis, std::string(43, ' ') + "*   W A T E R   D E P T H :     100.000   *"));
  EXPECT_FALSE(contains(lis, std::string(43, ' ') + "*   W A T E R   D E P T H :     120.000   *"));
  for (const auto& l : lis)
    EXPECT_NE(l.rfind(" CPU TIME", 0), 0u);
}

// Interface mode saving loads (MODE card): the loads file of type 1 fails at its n-th transfer
// in turn (a full disk), from the first until none is left to fail. Every failure ends the run
// with the execution-error ending after the loads file's own message, which names the file and
// the reason, and its exit status 3; only a run whose file was written whole ends normally.
TEST_F(Run, FailingWriteOfTheLoadsFileNeverEndsNormally)
{
  input(
    job({"MODE             0.0       1.0       1.0", FORMATTED_LOADS}, {"DPTH           100.0"}));
  write_pile((dir_ / "T1.FEM").string(), 1);
  const std::string NORMAL = " P R O G R A M   N O R M A L   E N D ";
  const Lines ABORT = {"",
                       "",
                       "",
                       " E X E C U T I O N   E R R O R S   D E T E C T E D ",
                       "",
                       " P R O G R A M   A B O R T "};
  int failed_runs = 0;
  bool whole = false;
  for (int nth = 1; nth <= 20 && !whole; ++nth) {
    SCOPED_TRACE("failing transfer " + std::to_string(nth));
    platform::fail_file_write("LOADSL1.FEM", nth, ENOSPC);
    const int rc = run_here();
    const Lines lis = listing();
    ASSERT_FALSE(lis.empty());
    if (lis.back() == NORMAL) {
      whole = true;
      EXPECT_EQ(rc, 0);
      break;
    }
    ++failed_runs;
    EXPECT_EQ(rc, 3);
    ASSERT_GE(lis.size(), ABORT.size());
    EXPECT_EQ(Lines(lis.end() - static_cast<std::ptrdiff_t>(ABORT.size()), lis.end()), ABORT);
    const auto said = std::find_if(lis.begin(), lis.end(), [](const std::string& l) {
      return l.starts_with(" *** ERROR WRITING TO LOADS INTERFACE FILE") ||
             l.starts_with(" *** ERROR CLOSING LOADS INTERFACE FILE");
    });
    ASSERT_GE(std::distance(said, lis.end()), std::ptrdiff_t{4});
    // After the status line, the file and the reason.
    EXPECT_EQ(said[2], "     LOADSL1.FEM");
    EXPECT_EQ(said[3], "        608:NO SPACE LEFT ON DEVICE");
    EXPECT_TRUE(contains(lis, " *** ERROR RETURN FROM SLOA84"));
    EXPECT_FALSE(contains(lis, NORMAL));
  }
  platform::fail_file_write("LOADSL1.FEM", 0, 0);
  EXPECT_TRUE(whole);
  EXPECT_GE(failed_runs, 2); // the records and the close at least
  const Lines file = file_lines("LOADSL1.FEM");
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.back().substr(0, 8), "IEND    "); // the last depth closes the file
}

// The interface example's loads file failing at its first transfer (IDENT), at transfers among
// the members' records, and at the close of each form: each failure names the file and the
// system's reason after the status line, as the global response file's failure does (the
// members' writer gives its own flag, -1, as the status), and standard error names the file.
struct LostLoadsCase {
  const char* name;
  bool formatted;
  int nth;            // the failing transfer
  const char* status; // the status line
};
void PrintTo(const LostLoadsCase& c, std::ostream* os)
{
  *os << c.name;
}

const std::vector<LostLoadsCase> LOST_LOADS = {
  {"Ident", false, 1, "     I/O LIB STATUS : IOSTAT =        608"},
  {"MemberRecord", false, 2000, "     I/O LIB STATUS : IOSTAT =        -1"},
  {"MemberRecordFormatted", true, 2000, "     I/O LIB STATUS : IOSTAT =        -1"},
};

class LostLoads
  : public Run
  , public ::testing::WithParamInterface<LostLoadsCase> {};

TEST_P(LostLoads, NameTheFileAndTheReason)
{
  const LostLoadsCase& c = GetParam();
  const std::filesystem::path example =
    std::filesystem::path(KAVEL_SOURCE_DIR) / "examples" / "interface";
  Lines cards = test_support::read_lines(example / "KAVEL.INP");
  for (std::string& card : cards)
    if (card.starts_with("FWAV"))
      card = c.formatted ? card : "FWAV      PILE";
  input(cards);
  std::filesystem::copy_file(example / "T1.FEM", dir_ / "T1.FEM");
  platform::fail_file_write("PILEL1.FEM", c.nth, ENOSPC);
  const int rc = run_here();
  platform::fail_file_write("PILEL1.FEM", 0, 0);
  EXPECT_EQ(rc, 3);
  const Lines lis = listing();
  const auto at = std::find_if(lis.begin(), lis.end(), [](const std::string& l) {
    return l.starts_with(" *** ERROR WRITING TO LOADS INTERFACE FILE :");
  });
  ASSERT_GE(std::distance(at, lis.end()), std::ptrdiff_t{4}) << "no failure lines";
  EXPECT_EQ(at[1], c.status);
  EXPECT_EQ(at[2], "     PILEL1.FEM");
  EXPECT_EQ(at[3], "        608:NO SPACE LEFT ON DEVICE");
  EXPECT_EQ(lis.back(), " P R O G R A M   A B O R T ");
  EXPECT_EQ(file_text("stderr.txt"), "Error writing PILEL1.FEM: 608:NO SPACE LEFT ON DEVICE\n");
}

INSTANTIATE_TEST_SUITE_P(Transfers,
                         LostLoads,
                         ::testing::ValuesIn(LOST_LOADS),
                         test_support::CaseName());

// Every other result file that loses output to a full disk (its first transfer fails) ends the
// run as the loads file does (above), as an execution error, exit status 3, the listing whole,
// its lines naming the file as the run wrote it and the system's reason, and standard error
// names the file: the administrative-data file, the global response file (the frequency example
// with option 3) and a time-series file (the time-domain example saving its histories).
struct LostResultCase {
  const char* name;
  const char* example;
  std::string card; // replaces the example's card of the same first four columns, or comes
                    // after GEOM when the example has none
  const char* file;
  Lines said; // the listing's lines that say so, one after the other
};
void PrintTo(const LostResultCase& c, std::ostream* os)
{
  *os << c.name;
}

const std::vector<LostResultCase> LOST_RESULTS = {
  {"AdministrativeDataFile",
   "interface",
   "",
   "PILES1.FEM",
   {" *** ERROR WRITING TO ADM.DATA FILE :",
    "     UNIT =    4   IOSTAT =        608",
    "     PILES1.FEM",
    "        608:NO SPACE LEFT ON DEVICE"}},
  {"GlobalResponseFile",
   "frequency",
   "OPTI              0.        0.        1.",
   "G1.FEM",
   {" *** ERROR WRITING TO GLOBAL RESPONSE INTERFACE FILE", "     G1.FEM"}},
  {"TimeSeriesFile",
   "timedomain",
   "LOAS              0.      100.       0.5        0.        0.        3.        0.",
   "S1030.SER",
   {" *** ERROR ON TIME SERIES FILE S1030 : WRITE",
    "     I/O LIB STATUS : IOSTAT =        608",
    "     S1030.SER",
    "        608:NO SPACE LEFT ON DEVICE"}},
};

class LostResult
  : public Run
  , public ::testing::WithParamInterface<LostResultCase> {};

TEST_P(LostResult, EndsAsAnExecutionErrorNamingTheFile)
{
  const LostResultCase& c = GetParam();
  const std::filesystem::path example =
    std::filesystem::path(KAVEL_SOURCE_DIR) / "examples" / c.example;
  Lines cards = test_support::read_lines(example / "KAVEL.INP");
  if (!c.card.empty()) {
    auto at = std::find_if(cards.begin(), cards.end(), [&](const std::string& l) {
      return l.starts_with(c.card.substr(0, 4));
    });
    if (at != cards.end())
      *at = c.card;
    else
      cards.insert(std::find(cards.begin(), cards.end(), "GEOM"), c.card);
  }
  input(cards);
  if (std::filesystem::exists(example / "T1.FEM"))
    std::filesystem::copy_file(example / "T1.FEM", dir_ / "T1.FEM");
  platform::fail_file_write(c.file, 1, ENOSPC);
  const int rc = run_here();
  platform::fail_file_write(c.file, 0, 0);
  EXPECT_EQ(rc, 3);
  const Lines lis = listing();
  const auto at = std::find(lis.begin(), lis.end(), c.said.front());
  ASSERT_GE(std::distance(at, lis.end()), static_cast<std::ptrdiff_t>(c.said.size()));
  EXPECT_EQ(Lines(at, at + static_cast<std::ptrdiff_t>(c.said.size())), c.said);
  ASSERT_FALSE(lis.empty());
  EXPECT_EQ(lis.back(), " P R O G R A M   A B O R T ");
  EXPECT_EQ(file_text("stderr.txt"),
            "Error writing " + std::string(c.file) + ": 608:NO SPACE LEFT ON DEVICE\n");
}

INSTANTIATE_TEST_SUITE_P(Files,
                         LostResult,
                         ::testing::ValuesIn(LOST_RESULTS),
                         test_support::CaseName());

TEST_F(Run, InterfaceModeOpensTheModelDatabases)
{
  // Interface mode (MODE card): the toolkit starts and the file system opens before the first
  // depth; at print level 1 of section 2 the listing shows the file system's parameters. The
  // model, superelement 1, is read from T1.FEM.
  input(job({"MODE             0.0       0.0       1.0", "DBUG             2.0       1.0"},
            {"DPTH           100.0"}));
  write_pile((dir_ / "T1.FEM").string(), 1);
  EXPECT_EQ(run_here(), 0);
  const Lines lis = listing();
  expect_paging(lis);
  EXPECT_TRUE(contains(lis, "       Qeftool    version 8.3-07   22-JAN-2013"));
  const auto safe = std::find(lis.begin(), lis.end(), " COMMON SAFE:");
  ASSERT_GE(std::distance(safe, lis.end()), 7);
  // Words 0-9: the flag, the listing unit, MAXSUB, NWORK, NCDA, eight MD-files, ..., NIWORK.
  EXPECT_EQ(*(safe + 1),
            "          0      6     401201000     99      8      0 500000      0      0");
  EXPECT_EQ(lis.back(), " P R O G R A M   N O R M A L   E N D ");
}

TEST_F(Run, FailingModelOpeningAbortsBeforeTheDepths)
{
  // Interface mode: the model databases are opened before the first depth. The toolkit cannot
  // start its file system without a folder for its scratch files; the model cannot be read
  // when its file (T1.FEM) is missing.
  struct Case {
    const char* name;
    bool no_scratch_folder;
  };
  for (const Case& c : {Case{"OPNVKS", true}, Case{"GM1207", false}}) {
    input(job({"MODE             0.0       0.0       1.0"}, {"DPTH           100.0"}));
    test_support::SavedEnv tmpdir("TMPDIR");
    if (c.no_scratch_folder)
      tmpdir.set((dir_ / "no-such-folder").string());
    EXPECT_EQ(run_here(), 3) << c.name;
    const Lines lis = listing();
    if (!c.no_scratch_folder) // the file system's own reports of the failed opening are not paged
      expect_paging(lis);
    EXPECT_FALSE(contains(lis, STARS)) << c.name;
    EXPECT_EQ(contains(lis, " *** ERROR RETURN FROM OPNVKS"), c.no_scratch_folder) << c.name;
    const bool model_error = std::any_of(lis.begin(), lis.end(), [](const std::string& l) {
      return l.find("ERROR FROM OPENING QEB MODEL DATABASES") != std::string::npos;
    });
    EXPECT_EQ(model_error, !c.no_scratch_folder) << c.name;
    ASSERT_GE(lis.size(), 6u);
    const Lines expected = {"",
                            "",
                            "",
                            " E X E C U T I O N   E R R O R S   D E T E C T E D ",
                            "",
                            " P R O G R A M   A B O R T "};
    EXPECT_EQ(Lines(lis.end() - 6, lis.end()), expected) << c.name;
  }
}

TEST_F(Run, NoEnvironmentMakesTheProgramFail)
{
  // The stage placeholders once failed when this variable named them; the program reads no
  // such switch now, whatever its environment holds.
  input(job({}, {"DPTH           100.0"}));
  EXPECT_EQ(run("", "KAVEL_TEST_FAIL_STAGE=SLOA84"), 0);
  const Lines lis = listing();
  ASSERT_FALSE(lis.empty());
  EXPECT_EQ(lis.back(), " P R O G R A M   N O R M A L   E N D ");
  EXPECT_FALSE(contains(lis, " *** ERROR RETURN FROM LOAD94"));
}

TEST_F(Run, LaterDepthsRunTheirWaveStageAtTheLoadSectionsLevel)
{
  // Print level 2 for section 5 (loads) only: the wave stage of the first depth runs at the
  // level of section 4 (0), that of the second at the level section 5 left behind.
  input(job({"DBUG             5.0       2.0", FORMATTED_LOADS},
            {"DPTH           100.0", "DPTH           120.0"}));
  EXPECT_EQ(run(), 0);
  const Lines lis = listing();
  expect_paging(lis);
  std::vector<std::size_t> wave, load, box;
  for (std::size_t i = 0; i < lis.size(); ++i) {
    if (lis[i] == " ENTERING SUBROUTINE WAVE93")
      wave.push_back(i);
    if (lis[i] == " ENTERING SUBROUTINE LOAD94")
      load.push_back(i);
    if (lis[i].find("*   W A T E R   D E P T H :") != std::string::npos)
      box.push_back(i);
  }
  ASSERT_EQ(box.size(), 2u);
  ASSERT_EQ(load.size(), 2u);
  ASSERT_EQ(wave.size(), 1u);
  EXPECT_GT(wave[0], box[1]); // the second depth's wave stage
  EXPECT_EQ(lis.back(), " P R O G R A M   N O R M A L   E N D ");
}

// A card of KEY with its values right-aligned in fields of 10 columns from column 11.
std::string card10(const std::string& KEY, const Lines& values)
{
  std::string c = KEY;
  c.resize(10, ' ');
  for (const auto& v : values)
    c += std::string(10 - v.size(), ' ') + v;
  return c;
}

// A minimal batch job: two nodes, one member, one diameter, one depth and the sea-state cards
// SEA (with LOAD, before END).
Lines batch_job(const Lines& hydr, const Lines& sea)
{
  Lines cards = {"KAVEL   ",
                 "GEOM",
                 card10("NODE", {"1.", "0.", "0.", "-100."}),
                 card10("NODE", {"2.", "0.", "0.", "10."}),
                 card10("MEMB", {"11.", "1.", "2.", "1."}),
                 card10("DIAM", {"1.", "1.5"}),
                 "HYDR"};
  cards.insert(cards.end(), hydr.begin(), hydr.end());
  cards.push_back("LOAD");
  cards.push_back(card10("DPTH", {"100."}));
  cards.insert(cards.end(), sea.begin(), sea.end());
  cards.push_back("END ");
  return cards;
}

// A SEA card in its coded form: code, current table and height in 5 columns each from column
// 6, then period, phase, time, increment, steps (negative: in phase) and heading.
std::string coded_sea(const std::string& code,
                      const std::string& current,
                      const std::string& H,
                      const std::string& T)
{
  auto f5 = [](const std::string& v) { return std::string(5 - v.size(), ' ') + v; };
  return "SEA  " + f5(code) + f5(current) + f5(H) +
         card10("", {T, "0.", "0.", "30.", "-12.", "0."}).substr(10);
}

TEST_F(Run, AiryBatchJobListsItsWaveAndEndsNormally)
{
  input(batch_job({}, {coded_sea("1.", "0.", "10.", "10.")}));
  EXPECT_EQ(run(), 0);
  const Lines lis = listing();
  expect_paging(lis);
  std::size_t box = lis.size();
  std::size_t title = lis.size();
  std::size_t row = lis.size();
  for (std::size_t i = 0; i < lis.size(); ++i) {
    if (lis[i] == std::string(43, ' ') + "*   W A T E R   D E P T H :     100.000   *")
      box = i;
    if (lis[i] == " D E T E R M I N I S T I C   W A V E   C H A R A C T E R I S T I C S :")
      title = i;
    if (lis[i].rfind("   1    AIRY      10.00            10.00       156.0    ", 0) == 0)
      row = i;
  }
  ASSERT_LT(box, lis.size()) << file_text("KAVEL.LIS");
  EXPECT_LT(box, title);
  EXPECT_LT(title, row);
  ASSERT_LT(row, lis.size()) << file_text("KAVEL.LIS");
  EXPECT_EQ(lis.back(), " P R O G R A M   N O R M A L   E N D ");
}

TEST_F(Run, CurrentThatBlocksTheWaveEndsWithExecutionErrors)
{
  // The API rules with the Doppler effect considered; current table 1 runs at 6 m/s against a
  // 12 s wave in 100 m: no wave length satisfies the dispersion relation on it.
  const Lines hydr = {"API       " + std::string("   0.   0.   0.   0.")};
  const Lines sea = {
    "CRNT    1." + card10("", {"0.", "0.", "0.", "0.", "-6.", "0.", "1."}).substr(10),
    "CRNT    1." + card10("", {"0.", "0.", "0.", "100.", "-6.", "0.", "1."}).substr(10),
    coded_sea("1.", "1.", "5.", "12."),
  };
  input(batch_job(hydr, sea));
  EXPECT_EQ(run(), 3);
  const Lines lis = listing();
  expect_paging(lis);
  EXPECT_TRUE(contains(lis, "     ERROR FLAG =    -6")) << file_text("KAVEL.LIS");
  EXPECT_TRUE(contains(lis, " *** ERROR RETURN FROM WAVE93"));
  for (const auto& l : lis)
    EXPECT_NE(l.rfind("   1    AIRY", 0), 0u) << "a row for a wave that was not solved";
  ASSERT_GE(lis.size(), 3u);
  EXPECT_EQ(lis.back(), " P R O G R A M   A B O R T ");
  EXPECT_FALSE(contains(lis, " P R O G R A M   N O R M A L   E N D "));
}

TEST_F(Run, MemberEndWithoutItsNodeIsAnInputError)
{
  Lines cards = batch_job({}, {coded_sea("1.", "0.", "10.", "10.")});
  cards.insert(cards.begin() + 5, card10("MEMB", {"12.", "1.", "3.", "1."})); // no node 3
  input(cards);
  EXPECT_EQ(run(), 2);
  const Lines lis = listing();
  EXPECT_TRUE(contains(lis,
                       "    *** ERROR: NODE NUMBER       3 AT END 2 OF MEMBER      12 IS NOT "
                       "DEFINED ON CARD TYPE NODE *** "))
    << file_text("KAVEL.LIS");
  EXPECT_EQ(lis.back(), " I N P U T   E R R O R S   D E T E C T E D ");
}

// Irregular-sea requests that no table of the preparation can hold end the run after the input
// stage, with the preparation's error: one frequency over a falling period range (which the
// summary lets pass), and, with the summary switched off, a simulation longer than the grid
// simulation's 2^13 samples.
TEST_F(Run, IrregularSeaBeyondTheTablesIsAnInputError)
{
  struct Case {
    const char* name;
    Lines kave, load;
    std::string error;
  };
  const Case cases[] = {
    {"one frequency over a range",
     {},
     {"SEAF    2.", card10("FRQ", {"1.", "20.", "4."}), card10("AMP", {"2."})},
     "    *** ERROR: NUMBER OF FREQUENCIES NOMG=1 IS MEANINGLESS WITH A RANGE ON CARD TYPE FRQ ***"},
    {"too long a simulation",
     {"DBUG            10.0      -1.0"},
     {"SEAS    0.        0.        1.        1.        0.   100000.        1.        4.",
      card10("SPEC", {"6.", "8.", "0.", "0.", "0.", "0.", "1."}),
      card10("GRID", {"100."}),
      card10("LOAS", {"0.", "100.", "0.5"})},
     "    *** ERROR: SIMULATION LENGTH TOO LONG ***"},
  };
  for (const Case& c : cases) {
    Lines load = {card10("DPTH", {"100."})};
    load.insert(load.end(), c.load.begin(), c.load.end());
    input(job(c.kave, load));
    EXPECT_EQ(run(), 2) << c.name;
    const Lines lis = listing();
    EXPECT_TRUE(contains(lis, c.error)) << c.name << "\n" << file_text("KAVEL.LIS");
    ASSERT_FALSE(lis.empty()) << c.name;
    EXPECT_EQ(lis.back(), " I N P U T   E R R O R S   D E T E C T E D ") << c.name;
    EXPECT_FALSE(contains(lis, STARS)) << c.name; // no water depth was reached
  }
}

TEST_F(Run, ArgumentFilePathReachesTheParserWhole)
{
  input(job({}, {}));
  const std::string argfile = (dir_ / "args.txt").string();
  std::ofstream(dir_ / "args.txt") << "[KAVEL]\nRUN-MODE=BATCH\n";
  EXPECT_EQ(run("/ARGINFO=ALL /ARGFILE=" + argfile), 2); // no water depth: input errors
  const std::string out = file_text("stdout.txt");
  EXPECT_NE(out.find("/ARGFILE = " + argfile), std::string::npos) << out;
}

} // namespace

} // namespace driver_run_test
