// everyday_inputs_test.cpp: whole runs of the built program on inputs of the kind users write
// every day, each against a second form of the same analysis that must give the same loads:
// a time-domain pile on cards and from its model file; the input summary printed and switched
// off; a frequency list given as a falling period range, whose periods the summary lists as
// analysed; and a model file kept read-only.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "driver/card_run_support.h"
#include "support/case_names.h"
#include "support/child_process.h"
#include "support/scratch.h"

namespace driver_everyday_inputs_test {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using test_support::holds;
using test_support::replaced;
using test_support::RunResult;

const fs::path EXAMPLES = fs::path(KAVEL_SOURCE_DIR) / "examples";

//! The cards of an example input.
Lines example(const char* NAME)
{
  return test_support::read_lines(EXAMPLES / NAME / "KAVEL.INP");
}

//! CARDS with CARD inserted after the first card that begins with AFTER.
Lines inserted(Lines CARDS, std::string_view AFTER, const std::string& CARD)
{
  const auto at = std::find_if(
    CARDS.begin(), CARDS.end(), [&](const std::string& c) { return c.starts_with(AFTER); });
  EXPECT_NE(at, CARDS.end()) << AFTER;
  CARDS.insert(at == CARDS.end() ? at : at + 1, CARD);
  return CARDS;
}

//! Runs kavel on CARDS in DIR (standard output and error kept beside DIR, so that the folder
//! holds only what the run leaves). Returns the exit status and the listing.
RunResult run_in(const fs::path& DIR, const Lines& CARDS)
{
  return test_support::run_cards(KAVEL_EXE, DIR, CARDS);
}

//! The numbers of the total load summary: its lines that hold a number in E form (the steps'
//! loads and the extremes), page headers left out, so that listings paged apart compare.
Lines load_summary(const Lines& LIS)
{
  Lines out;
  bool in = false;
  for (const auto& l : LIS) {
    if (l.starts_with(" T O T A L   L O A D   S U M M A R Y"))
      in = true;
    else if (l.starts_with(" C E N T R E   O F   B U O Y A N C Y") || l.starts_with(" CPU TIME"))
      in = false;
    if (in && !l.starts_with("1") &&
        (l.find("E+") != std::string::npos || l.find("E-") != std::string::npos))
      out.push_back(l);
  }
  return out;
}

const std::string NORMAL_END = " P R O G R A M   N O R M A L   E N D ";

//! The names of the files in DIR, sorted.
std::vector<std::string> files_in(const fs::path& DIR)
{
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(DIR))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// ---------------------------------------------------------------------------------------------
// A time-domain analysis of a structure on cards
// ---------------------------------------------------------------------------------------------

// The pile of examples/timedomain as one element (D 1 m, 0 to 110 m above the mudplane in 100 m
// of water, one_pile_T1.FEM) given on cards keeps its load histories, and a grid simulation its
// kinematics, on the file system's scratch files as the model-file form does. It used to end with
// an execution error.
struct SeaCase {
  const char* name;
  std::string SEAS, GRID;
};
void PrintTo(const SeaCase& C, std::ostream* OS)
{
  *OS << C.name;
}
class CardStructureInTheTimeDomain : public ::testing::TestWithParam<SeaCase> {};

TEST_P(CardStructureInTheTimeDomain, GivesTheLoadsOfItsModelFileForm)
{
  const SeaCase& c = GetParam();
  Lines model = replaced(example("timedomain"), "SEAS", c.SEAS);
  model = replaced(model, "GRID", c.GRID);
  test_support::ScratchDir model_dir{"kavel-td-model"};
  fs::copy_file(fs::path(KAVEL_SOURCE_DIR) / "tests" / "driver" / "one_pile_T1.FEM",
                model_dir / "T1.FEM");
  const RunResult from_file = run_in(model_dir.path(), model);
  ASSERT_EQ(from_file.status, 0);

  // The same pile on cards: the MODE card goes, the nodes, member and diameter come.
  Lines cards;
  for (const auto& l : model) {
    if (l.starts_with("MODE"))
      continue;
    cards.push_back(l);
    if (l.starts_with("MUDP")) {
      for (const char* card : {"NODE              1.        0.        0.     -100.",
                               "NODE              2.        0.        0.       10.",
                               "MEMB              1.        1.        2.        1.",
                               "DIAM              1.        1."})
        cards.emplace_back(card);
    }
  }
  test_support::ScratchDir card_dir{"kavel-td-cards"};
  const RunResult on_cards = run_in(card_dir.path(), cards);
  EXPECT_EQ(on_cards.status, 0);
  ASSERT_FALSE(on_cards.listing.empty());
  EXPECT_EQ(on_cards.listing.back(), NORMAL_END);
  EXPECT_TRUE(holds(on_cards.listing, "    BATCH MODE EXECUTION, NO EXTERNAL FILES USED."));
  const Lines loads = load_summary(on_cards.listing);
  EXPECT_GT(loads.size(), 200u); // 200 steps and the two extremes
  EXPECT_EQ(loads, load_summary(from_file.listing));

  // Only scratch files were opened: the folder holds the input and the listing.
  EXPECT_EQ(files_in(card_dir.path()), (std::vector<std::string>{"KAVEL.INP", "KAVEL.LIS"}));
}

INSTANTIATE_TEST_SUITE_P(
  Seas,
  CardStructureInTheTimeDomain,
  ::testing::Values(
    SeaCase{
      "DirectSummation",
      "SEAS    0.        0.        1.        1.        0.      600.    12345.        2.       0.5",
      "GRID            100.       10."},
    SeaCase{
      "Grid",
      "SEAS    0.        0.        1.        1.        0.      600.    12345.        2.        0.",
      "GRID             15.        0."}),
  test_support::CaseName());

//! The values of a time-series file (4 header lines, then E10.4 fields eight to a line).
std::vector<double> series_values(const Lines& FILE)
{
  std::vector<double> v;
  for (std::size_t i = 4; i < FILE.size(); ++i)
    for (std::size_t c = 0; c + 10 <= FILE[i].size(); c += 10)
      v.push_back(std::strtod(FILE[i].substr(c, 10).c_str(), nullptr));
  return v;
}

// The pile of examples/basic on cards (four members, type 0) in a simulated JONSWAP sea, its
// total load and the forces of its four members saved as time series: the members' series go to
// their slots' files S1037 to S1048 beside the totals S1031 to S1036, which they overwrote one
// after the other (S1031 ended with member 4's FX, and S1031.SER.bak held member 3's). The
// members' forces sum to the total.
TEST(CardStructureInTheTimeDomain, WritesTheMemberSeriesBesideTheTotals)
{
  Lines cards;
  for (const auto& l : example("basic")) {
    if (l.starts_with("SEA") && !l.starts_with("SEGM"))
      continue; // the deterministic sea states and their options go
    if (l.starts_with("END")) {
      for (
        const char* card :
        {"SEAS    0.        0.        2.        1.        0.      100.    12345.        2.       "
         "0.5",
         "SPEC              6.       10.        0.        0.        0.        0.        1.",
         "GRID            100.       10.",
         "MPRT              1.        4.        1.        0.        1.        1.        0.",
         "LOAS              0.       20.       0.5        0.        0.        3.        3."})
        cards.emplace_back(card);
    }
    cards.push_back(l);
  }
  test_support::ScratchDir dir{"kavel-td-series"};
  const RunResult run = run_in(dir.path(), cards);
  EXPECT_EQ(run.status, 0);
  ASSERT_FALSE(run.listing.empty());
  ASSERT_EQ(run.listing.back(), NORMAL_END);

  // The surface, the six totals and three series for each of the four members, each written
  // once: no backup of a file written before.
  std::vector<std::string> expected{"KAVEL.INP", "KAVEL.LIS"};
  for (int F = 1030; F <= 1048; ++F)
    expected.push_back("S" + std::to_string(F) + ".SER");
  EXPECT_EQ(files_in(dir.path()), expected);

  const auto file = [&](int F) {
    return test_support::read_lines(dir.path() / ("S" + std::to_string(F) + ".SER"));
  };
  const auto header = [](int F, int m, int channel, int member, int type, int index) {
    char h[61];
    std::snprintf(h, sizeof h, "%10d%10d%10d%10d%10d%10d", F, m, channel, member, type, index);
    return std::string(h);
  };
  const char* TOTAL[] = {"FX  TOTAL FORCE IN X - DIR",
                         "FY  TOTAL FORCE IN Y - DIR",
                         "FZ  TOTAL FORCE IN Z - DIR",
                         "MX  TOTAL MOMENT IN X - DIR",
                         "MY  TOTAL MOMENT IN Y - DIR",
                         "MZ  TOTAL MOMENT IN Z - DIR"};
  for (int k = 1; k <= 6; ++k) {
    const Lines S = file(1030 + k);
    ASSERT_GE(S.size(), 4u) << 1030 + k;
    EXPECT_EQ(S[0], header(1030 + k, 0, k, 0, 0, 0));
    const std::string name = TOTAL[k - 1];
    EXPECT_EQ(S[2], name + std::string(72 - name.size(), ' ')); // the name, then blanks
    EXPECT_EQ(S[3], "        40");
  }
  // Member m in slot m, on cards type 0, index 1.
  std::vector<double> sum_fx(40, 0.0);
  for (int m = 1; m <= 4; ++m) {
    for (int k = 1; k <= 3; ++k) {
      const int F = 1033 + 3 * m + k;
      const Lines S = file(F);
      ASSERT_GE(S.size(), 4u) << F;
      EXPECT_EQ(S[0], header(F, m, k, m, 0, 1));
      char contents[80];
      std::snprintf(contents,
                    sizeof contents,
                    "F%c  MEMBER FORCE IN %c - DIR          MEMBNO:%6d  STYPE:  0  INDEX:  1",
                    "XYZ"[k - 1],
                    "XYZ"[k - 1],
                    m);
      EXPECT_EQ(S[2], contents);
    }
    const std::vector<double> fx = series_values(file(1033 + 3 * m + 1));
    ASSERT_EQ(fx.size(), sum_fx.size());
    for (std::size_t j = 0; j < fx.size(); ++j)
      sum_fx[j] += fx[j];
  }
  // The total FX is the sum of the members' FX, to the files' four digits.
  const std::vector<double> total = series_values(file(1031));
  ASSERT_EQ(total.size(), sum_fx.size());
  double scale = 0.0;
  for (const double v : total)
    scale = std::max(scale, std::abs(v));
  ASSERT_GT(scale, 0.0);
  for (std::size_t j = 0; j < total.size(); ++j)
    EXPECT_NEAR(sum_fx[j], total[j], 2e-3 * scale) << "step " << j + 1;
}

// ---------------------------------------------------------------------------------------------
// The input summary switched off
// ---------------------------------------------------------------------------------------------

// A print level decides what is printed, never what is computed: the values the summary writes
// back for the later stages are written back with the summary switched off (a DBUG card with a
// negative level for section 10) as well.
struct SummaryCase {
  const char* name;
  Lines cards;
};
void PrintTo(const SummaryCase& C, std::ostream* OS)
{
  *OS << C.name;
}
class SummarySwitchedOff : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SummarySwitchedOff, GivesTheLoadsOfTheSummarisedRun)
{
  const SummaryCase& c = GetParam();
  test_support::ScratchDir on_dir{"kavel-summary-on"};
  const RunResult on = run_in(on_dir.path(), c.cards);
  ASSERT_EQ(on.status, 0);
  test_support::ScratchDir off_dir{"kavel-summary-off"};
  const RunResult off =
    run_in(off_dir.path(), inserted(c.cards, "KAVEL", "DBUG             10.       -1."));
  ASSERT_EQ(off.status, 0);
  EXPECT_FALSE(holds(off.listing, " S U M M A R Y   O F   I N P U T"));
  const Lines loads = load_summary(on.listing);
  EXPECT_FALSE(loads.empty());
  EXPECT_EQ(load_summary(off.listing), loads);
}

const SummaryCase SUMMARY_CASES[] = {
  // The CPRI card puts the COEF table above the diameter table (the drag of 0.7, not 1.2).
  {"PriorityOrder",
   inserted(inserted(example("basic"), "COEF", "CDIA              1.5       1.2       2.0"),
            "CDIA",
            "CPRI      COEF")},
  // A wind profile named by the sea state: a deck beam across the wind on the pile's top, 5 m above
  // the
  // crest, carries a wind load only.
  {"WindOnADryMember",
   inserted(
     inserted(inserted(replaced(example("basic"),
                                "SEAO",
                                "SEAO         1.   0.   1.   0.   1.   0.   0.   0.   1.   0."),
                       "DPTH",
                       "WIND    1.       30.        0.       1.2       10.      0.12"),
              "NODE              2.",
              "NODE              3.        0.       10.      110."),
     "MEMB              1.",
     "MEMB              2.        2.        3.        1.")},
  // A NewWave of a Pierson-Moskowitz spectrum has no peak enhancement, whatever GAMMA says.
  {"NewWaveOfAPiersonMoskowitzSpectrum",
   replaced(example("newwave"),
            "NEWW              2.",
            "NEWW              1.        1.       3.3        0.        1.        0.        0.")},
};
INSTANTIATE_TEST_SUITE_P(Cases,
                         SummarySwitchedOff,
                         ::testing::ValuesIn(SUMMARY_CASES),
                         test_support::CaseName());

// ---------------------------------------------------------------------------------------------
// The frequency list
// ---------------------------------------------------------------------------------------------

TEST(FrequencyList, AFallingRangeListsThePeriodsAnalysed)
{
  // Five periods from 20 s down to 4 s: the frequencies are spaced evenly, so the periods are
  // 2 pi / w, w = 2 pi / 20 + k (2 pi / 4 - 2 pi / 20) / 4. They used to be listed as 0.000.
  test_support::ScratchDir dir{"kavel-frq"};
  const RunResult r = run_in(
    dir.path(), replaced(example("frequency"), "FRQ ", "FRQ               5.       20.        4."));
  ASSERT_EQ(r.status, 0);
  const auto head = std::find(r.listing.begin(), r.listing.end(), "    PERIOD NO.       PERIOD");
  ASSERT_NE(head, r.listing.end());
  ASSERT_GE(r.listing.end() - head, 7);
  EXPECT_EQ(Lines(head + 2, head + 7),
            (Lines{"         1           20.000",
                   "         2           10.000",
                   "         3            6.667",
                   "         4            5.000",
                   "         5            4.000"}));
  // The load summary's periods are the listed ones (F5.2), heading by heading.
  for (const char* period : {"   T=20.00", "   T=10.00", "   T= 6.67", "   T= 5.00", "   T= 4.00"})
    EXPECT_EQ(std::count_if(r.listing.begin(),
                            r.listing.end(),
                            [&](const std::string& l) {
                              return l.starts_with("       PERIOD NO.") &&
                                     l.find(period) != std::string::npos;
                            }),
              2)
      << period;
}

TEST(FrequencyList, AZeroFrequencyIsAnInputError)
{
  // A range given by its end alone spaces the frequencies from 0: a wave of no frequency and an
  // infinite period, which used to be analysed ("T= Inf") and end normally.
  test_support::ScratchDir dir{"kavel-frq0"};
  const RunResult r = run_in(
    dir.path(), replaced(example("frequency"), "FRQ ", "FRQ               5.        0.        5."));
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(holds(r.listing,
                    "    *** ERROR: WAVE FREQUENCY NO.  1 FROM THE PERIOD RANGE ON CARD TYPE FRQ "
                    "IS NOT GREATER THAN ZERO ***"));
  EXPECT_FALSE(holds(r.listing, "Inf"));
  ASSERT_FALSE(r.listing.empty());
  EXPECT_EQ(r.listing.back(), " I N P U T   E R R O R S   D E T E C T E D ");
}

// ---------------------------------------------------------------------------------------------
// A read-only model file
// ---------------------------------------------------------------------------------------------

// A model kept read-only (under version control, on a shared disk) is read: the program never
// writes it. The run goes as a user other than root when the test runs as root, whom file modes
// do not bind: user nobody, running a copy of the program from a folder of its own, since the
// build folder may lie where nobody cannot reach (a checkout under /root, mode 0700). When the
// run cannot be set up so, the child says why through a pipe that its program closes on start,
// and the test is skipped with that reason.
TEST(ReadOnlyModel, IsReadAndTheRunEndsNormally)
{
  test_support::ScratchDir dir{"kavel-readonly"};
  Lines cards = example("interface");
  std::string text;
  for (const auto& c : cards)
    text += c + "\n";
  test_support::write_bytes(dir / "KAVEL.INP", text);
  fs::copy_file(EXAMPLES / "interface" / "T1.FEM", dir / "T1.FEM");
  fs::permissions(dir / "T1.FEM",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir.path(), fs::perms::all);
  const bool as_root = ::geteuid() == 0;
  const fs::perms everyone_runs = fs::perms::owner_all | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read |
                                  fs::perms::others_exec;
  std::optional<test_support::ScratchDir> bin;
  std::string program = KAVEL_EXE;
  if (as_root) {
    bin.emplace("kavel-program");
    program = (*bin / "kavel").string();
    fs::copy_file(KAVEL_EXE, program);
    fs::permissions(program, everyone_runs);
    fs::permissions(bin->path(), everyone_runs);
  }
  std::array<int, 2> why_pipe{};
  ASSERT_EQ(::pipe2(why_pipe.data(), O_CLOEXEC), 0) << test_support::failed_call("pipe2");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0) << test_support::failed_call("fork");
  if (pid == 0) {
    ::close(why_pipe[0]);
    // The step that failed and the system's cause, to the parent; the child ends there.
    const auto cannot = [&](const char* STEP) {
      const int e = errno;
      const std::string why = std::string(STEP) + ": " + std::strerror(e);
      if (::write(why_pipe[1], why.data(), why.size()) < 0)
        ::_exit(126);
      ::_exit(127);
    };
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0)
      cannot("standard streams to /dev/null");
    constexpr uid_t NOBODY = 65534;
    if (as_root && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0))
      cannot("no user nobody (65534) to run as");
    if (::setenv("TMPDIR", dir.string().c_str(), 1) != 0)
      cannot("setenv TMPDIR");
    if (::chdir(dir.string().c_str()) != 0)
      cannot("the scratch folder is out of reach of user nobody");
    if (::access("T1.FEM", W_OK) == 0) {
      errno = EACCES;
      cannot("the model would not be read-only to the run");
    }
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    cannot("the program cannot be started by user nobody");
  }
  ::close(why_pipe[1]);
  std::string why;
  std::array<char, 256> buf{};
  for (;;) {
    const ssize_t n = ::read(why_pipe[0], buf.data(), buf.size());
    if (n > 0)
      why.append(buf.data(), static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR)
      break;
  }
  ::close(why_pipe[0]);
  int wstatus = 0;
  std::string cause;
  ASSERT_TRUE(test_support::wait_for_child(pid, wstatus, cause)) << cause;
  if (!why.empty())
    GTEST_SKIP() << "the run could not be set up as a user to whom the model is read-only: " << why;
  ASSERT_TRUE(WIFEXITED(wstatus)) << "status " << wstatus;
  EXPECT_EQ(WEXITSTATUS(wstatus), 0);
  const Lines lis = test_support::read_lines(dir / "KAVEL.LIS");
  EXPECT_FALSE(holds(lis, "Cannot read T1.FEM"));
  ASSERT_FALSE(lis.empty());
  EXPECT_EQ(lis.back(), NORMAL_END);
  EXPECT_TRUE(fs::exists(dir / "PILES1.FEM")); // the administrative-data file
}

} // namespace

} // namespace driver_everyday_inputs_test
