// summary_writeback_test.cpp: the values the input summary settles for the later stages (the
// coefficient priority, LINMET, the tank's expansion order, the wind-in-use flag, the Airy
// current-stretching switch, the NewWave GAMMA, the evenly spaced frequency list, TCUT, the
// loads-file name and the load-case and save defaults), and the checks and write-backs that
// protect the later stages when a negative print level switches the summary off.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "input/blocks/seainp.h"
#include "input/blocks/tankcm.h"
#include "input/input_support.h"
#include "input/summary_support.h"
#include "support/case_names.h"

namespace input_summary_writeback_test {

namespace {

using input::EXECTL;
using input::SEAINP;
using input::TANKCM;
using input_test::card;
using input_test::laid;
using summary_test::coefficient;
using summary_test::Input;
using summary_test::sea;
using summary_test::seao;
using summary_test::seas;
using summary_test::SUMMARY_OFF;

const std::string SUMMARY_HEAD = " S U M M A R Y   O F   I N P U T   S P E C I F I C A T I O N S :";

std::string seaf(std::string_view LINMET)
{
  return laid("SEAF", 7, {{4, LINMET}, {10, ""}, {10, "0."}});
}

// The summary's lines (trailing blanks removed) that contain TEXT.
std::vector<std::string> summary_lines_with(const input_test::InputRun& RUN, std::string_view TEXT)
{
  std::vector<std::string> out;
  for (const auto& l : summary_test::summary_part(RUN.listing)) {
    if (l.find(TEXT) != std::string::npos)
      out.push_back(l);
  }
  return out;
}

std::vector<float> frq_from_fourth(int N)
{
  std::vector<float> out;
  for (int K = 0; K < N; ++K)
    out.push_back(SEAINP.FRQ(4 + K));
  return out;
}

TEST(SummaryWriteBack, CoefficientPriorityFollowsTheCpriCardsInOrder)
{
  // COEF then FEM move to the end: FEM has priority 1, COEF 2, API 6.
  Input in;
  in.hydr = {"CPRI      COEF", "CPRI      FEM", "CPRI      WIND"};
  const auto run = input_test::run_input(in.text());
  const std::vector<std::string> expected = {"API", "FUNC", "SPEC", "CDIR", "COEF", "FEM"};
  for (int K = 1; K <= 6; ++K)
    EXPECT_EQ(EXECTL.CPRI(K).trimmed(), expected[static_cast<std::size_t>(K - 1)]) << K;
  // The unknown WIND leaves the list alone, and the hierarchy is still reported as modified.
  EXPECT_EQ(summary_lines_with(run, "THE PRIORITY HIERARCHY IS MODIFED.").size(), 1u);
  EXPECT_EQ(
    summary_lines_with(run, "    INPUT INTERFACE FILE         FEM                1       ---")
      .size(),
    1u);
  EXPECT_EQ(run.IERR, -1);
}

TEST(SummaryWriteBack, LinmetFromTheFirstSeafCardOnly)
{
  // Drag and inertia tables with frequency-domain sea states: LINMET is the first SEAF card's.
  Input f;
  f.hydr = {coefficient("CDRG", {"1.", "0.", "1.E5", "1.2"}),
            coefficient("CMAS", {"1.", "0.", "1.E5", "2.0"})};
  f.load = {seaf("2."), seaf("1."), card("FRQ", {"1.", "", "", "10."}), card("AMP", {"1."})};
  input_test::run_input(f.text());
  EXPECT_EQ(EXECTL.LINMET, 2);

  // With deterministic sea states the place of the first SEAF value holds the first wave's
  // period (12 s): LINMET stays 0.
  Input d = f;
  d.load = {sea("1.", "1.1")};
  input_test::run_input(d.text());
  EXPECT_EQ(EXECTL.LINMET, 0);
}

struct TankCase {
  const char* name;
  const char* MAXQ; // the card's field
  int expected;
};

void PrintTo(const TankCase& C, std::ostream* OS)
{
  *OS << C.name;
}

class TankOrder : public ::testing::TestWithParam<TankCase> {};

TEST_P(TankOrder, IsBoundedWithOrWithoutTheSummary)
{
  const TankCase& c = GetParam();
  for (const bool off : {false, true}) {
    Input in;
    if (off)
      in.kave = {SUMMARY_OFF};
    in.load = {card("TANK", {"0.", "0.", "10.", "0.", c.MAXQ}), sea("1.", "1.1")};
    const auto run = input_test::run_input(in.text());
    EXPECT_EQ(TANKCM.MAXQ, c.expected) << (off ? "summary off" : "summary on");
    EXPECT_EQ(run.IERR, 0);
    if (!off) {
      char line[120];
      std::snprintf(
        line, sizeof line, "    BESSEL FUNCTION EXPANSION   MAXQ    = %10d", c.expected);
      EXPECT_EQ(summary_lines_with(run, line).size(), 1u) << line;
    }
  }
}

const TankCase TANKS[] = {
  {"BlankIsTwenty", "", 20},
  {"OneIsTwenty", "1.", 20},
  {"SeventyIsFifty", "70.", 50},
  {"ThirtyStays", "30.", 30},
};
INSTANTIATE_TEST_SUITE_P(Values, TankOrder, ::testing::ValuesIn(TANKS), test_support::CaseName());

TEST(SummaryWriteBack, AiryVariantSetsTheCurrentStretchingSwitch)
{
  // The SEAO cards ask for stretching 0 in each: only the stretched Airy variant keeps 0.
  Input in;
  in.load = {sea("1.", "1.3"),
             sea("2.", "1.1"),
             sea("3.", "1."),
             seao({"1.", "", "", "", "", "0."}),
             seao({"2.", "", "", "", "", "0."}),
             seao({"3.", "", "", "", "", "0."})};
  const auto run = input_test::run_input(in.text());
  EXPECT_EQ(SEAINP.SEA(1, input::SEA_STRETCHING), 0.0f);
  EXPECT_EQ(SEAINP.SEA(2, input::SEA_STRETCHING), -1.0f);
  EXPECT_EQ(SEAINP.SEA(3, input::SEA_STRETCHING), -1.0f);
  EXPECT_EQ(summary_lines_with(run, "AIRY STRE").size(), 1u);
  EXPECT_EQ(summary_lines_with(run, "AIRY CONS").size(), 1u);
  EXPECT_EQ(summary_lines_with(run, "AIRY ????").size(), 1u);
  // The options table shows the switch as set.
  EXPECT_EQ(
    summary_lines_with(run, "        2        0     1.000           -1         0        0").size(),
    1u);
}

TEST(SummaryWriteBack, WindInUseWhenASeaStateNamesAProfile)
{
  const std::string WIND = laid("WIND",
                                6,
                                {{5, "1."},
                                 {10, "30."},
                                 {10, "0."},
                                 {10, "1.2"},
                                 {10, "10."},
                                 {10, "0.12"},
                                 {5, ""},
                                 {5, "0."}});
  Input in;
  in.load = {WIND, sea("1.", "1.1")};
  input_test::run_input(in.text());
  EXPECT_EQ(SEAINP.wind_flag, 0);
  in.load.push_back(seao({"1.", "", "", "", "", "", "", "", "1."}));
  const auto run = input_test::run_input(in.text());
  EXPECT_EQ(SEAINP.wind_flag, 1);
  // In use, the default air drag function is announced.
  EXPECT_EQ(summary_lines_with(run, "AIR DRAG COEFFICIENTS HAVE NOT BEEN SPECIFIED").size(), 1u);
}

TEST(SummaryWriteBack, NewWaveGammaIsOneForPiersonMoskowitz)
{
  Input in;
  in.load = {card("NEWW", {"1.", "0.", "3.3"}), card("NEWW", {}), sea("1.", "8.")};
  const auto run = input_test::run_input(in.text());
  EXPECT_EQ(SEAINP.NEWW(input::NEWW_GAMMA), 1.0f);
  EXPECT_EQ(summary_lines_with(run, "    JONSWAP PARAMETER           GAMMA   =    1.000").size(),
            1u);
  EXPECT_TRUE(summary_lines_with(run, "GAMMA IS NOT USED").empty());
}

TEST(SummaryWriteBack, FrequencyRangeBecomesAnEvenlySpacedList)
{
  // Time domain, tabulated spectrum: 5 values from 0.2 to 1.0 from the fourth FRQ value on.
  // (A grid of radius 50 m: at the 12.5 m spacing of TCUT 4 s, one of 100 m would not fit the
  // grid's 15 columns.)
  Input in;
  in.load = {seas({"0.", "0.", "3.", "1.", "", "1000.", "1.", "4."}),
             card("SPEC", {"8.", "10."}), // the sea the simulation draws: the table is listed only
             card("FRQ", {"5.", "0.2", "1.0"}),
             card("AMP", {"1.", "2.", "3.", "2.", "1."}),
             card("GRID", {"50."}),
             card("LOAS", {"", "", "", "", "", "", ""})};
  const auto run = input_test::run_input(in.text());
  const std::vector<float> expected = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
  const auto got = frq_from_fourth(5);
  for (std::size_t K = 0; K < expected.size(); ++K)
    EXPECT_NEAR(got[K], expected[K], 1e-6f) << K; // single-precision steps of 0.2
  EXPECT_EQ(summary_lines_with(run, "     0.600       3.000").size(), 1u); // FRQ 6, AMP 3
  EXPECT_EQ(run.IERR, 0);
}

struct LengthCase {
  const char* name;
  const char* TCUT;
  const char* TS;
  const char* L;
  std::vector<std::string> lines; // the lines that follow from them
  float TCUT_after;
};

void PrintTo(const LengthCase& C, std::ostream* OS)
{
  *OS << C.name;
}

class SimulationLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(SimulationLength, FollowsFromTheTimeIncrement)
{
  const LengthCase& c = GetParam();
  Input in;
  in.load = {seas({"0.", "0.", "1.", "1.", "", c.L, "7.", c.TCUT, c.TS}),
             card("SPEC", {"8.", "10."}),
             card("GRID", {"100."}),
             card("LOAS", {"", "", "", "", "", "", ""})};
  const auto run = input_test::run_input(in.text());
  for (const auto& l : c.lines)
    EXPECT_EQ(summary_lines_with(run, l).size(), 1u) << l;
  EXPECT_EQ(SEAINP.SEASIM(input::SEASIM_TCUT), c.TCUT_after);
}

const LengthCase LENGTHS[] = {
  // DT = TCUT / 2 = 2, N = 500, M = 8, then 9 since 512 s is short of 1000.
  {"GridSimulation",
   "4.",
   "",
   "1000.",
   {"    SIMLEN=    1024.000 (SECONDS)", "    DELTAT=       2.000", "    TCUT=       4.000"},
   4.0f},
  // DT = 0.25, N = 4000, M = 11 then 12; TCUT becomes twice the step.
  {"DirectSummation",
   "4.",
   "0.25",
   "1000.",
   {"    SIMLEN=    1024.000 (SECONDS)",
    "    DELTAT=       0.250",
    "    TCUT=       0.500",
    "    TIMESTEP=       0.250"},
   0.5f},
  // N = 50000, M = 16: beyond 13 for the grid, whose longest is 4096 TCUT.
  {"TooLong",
   "4.",
   "",
   "100000.",
   {"    *** ERROR: SIMULATION LENGTH TOO LONG ***", "    SIMLEN=  131072.000 (SECONDS)"},
   4.0f},
};
INSTANTIATE_TEST_SUITE_P(Cases,
                         SimulationLength,
                         ::testing::ValuesIn(LENGTHS),
                         test_support::CaseName());

TEST(SummaryWriteBack, RunControlDefaults)
{
  // Interface mode, loads saved, no FWAV card: the loads files take the model-file prefix; no
  // LONO card: 0; IGFSAV 1: 0.
  Input in;
  in.structure = false;
  in.kave = {card("MODE", {"1.", "1.", "5."}), "FMOD      JACKET", card("LONO", {"7."})};
  input_test::run_input(in.text());
  EXPECT_EQ(EXECTL.FWAV.trimmed(), "JACKET");
  EXPECT_EQ(EXECTL.IGFSAV, 0);
  EXPECT_EQ(EXECTL.LONO, 7);
  in.kave.pop_back();
  input_test::run_input(in.text());
  EXPECT_EQ(EXECTL.LONO, 0);
}

// ------------------------------------------------------------------------------------------
// The checks that also run when the summary is switched off
// ------------------------------------------------------------------------------------------

struct GuardCase {
  const char* name;
  std::vector<std::string> load;
  const char* line;
};

void PrintTo(const GuardCase& C, std::ostream* OS)
{
  *OS << C.name;
}

class GuardCheck : public ::testing::TestWithParam<std::tuple<GuardCase, bool>> {};

TEST_P(GuardCheck, IsAnInputErrorWithOrWithoutTheSummary)
{
  const auto& [c, off] = GetParam();
  Input in;
  if (off)
    in.kave = {SUMMARY_OFF};
  in.load = c.load;
  const auto run = input_test::run_input(in.text());
  ASSERT_TRUE(run.lines_with("*** ERROR CARD").empty());
  EXPECT_EQ(run.IERR, -1);
  EXPECT_TRUE(run.has_line(c.line)) << c.line;
  // Switched off, nothing else of the summary is listed.
  EXPECT_EQ(run.has_line(SUMMARY_HEAD), !off);
  if (off) {
    EXPECT_EQ(run.lines_with("*** ERROR").size(), 1u);
  }
}

const GuardCase GUARDS[] = {
  {"StreamOrder",
   {sea("1.", "6.30")},
   "    *** ERROR: STREAM FUNCTION WAVE THEORY OF ORDER  30 EXCEEDS MAXIMUM VALUE OF ORDER  22 ***"},
  {"UserSpectrumCount",
   {card("NEWW", {"3."}),
    card("NEWW", {}),
    card("OMEG", {"", "61."}),
    card("DENS", {"", "61."}),
    sea("1.", "8.")},
   "    *** ERROR: NUMBER OF FREQUENCIES NOMG=    61 ON CARD TYPE OMEG EXCEEDS MAXIMUM VALUE OF  60 "
   "***"},
  {"TabulatedSpectrumCount",
   {seas({"0.", "0.", "3.", "1.", "", "100.", "1.", "4."}),
    card("SPEC", {"8.", "10."}), // the sea the simulation draws: a table is listed only
    card("FRQ", {"61."}),
    card("AMP", {"1."}),
    card("GRID", {"100."}),
    card("LOAS", {})},
   "    *** ERROR: NUMBER OF FREQUENCIES NOMG=    61 ON CARD TYPE FRQ  EXCEEDS MAXIMUM VALUE OF  60 "
   "***"},
  {"TcutZero",
   {seas({"0.", "0.", "1.", "1.", "", "100.", "1.", "0."}),
    card("SPEC", {"8.", "10."}),
    card("GRID", {"100."}),
    card("LOAS", {})},
   "    *** ERROR: THE VALUE OF TCUT IS MEANINGLESS ***"},
  {"LengthBelowOneStep",
   {seas({"0.", "0.", "1.", "1.", "", "1.", "1.", "4."}),
    card("SPEC", {"8.", "10."}),
    card("GRID", {"100."}),
    card("LOAS", {})},
   "    *** ERROR: THE SIMULATION LENGTH IS SHORTER THAN ONE TIME INCREMENT ***"},
  {"PeriodCount",
   {seaf("2."), card("FRQ", {"61.", "4.", "20."}), card("AMP", {"1."})},
   "    *** ERROR: NUMBER OF FREQUENCIES NOMG=    61 ON CARD TYPE FRQ  EXCEEDS MAXIMUM VALUE OF  60 "
   "***"},
  {"OnePeriodWithARange",
   {seaf("2."), card("FRQ", {"1.", "4.", "20."}), card("AMP", {"1."})},
   "    *** ERROR: NUMBER OF FREQUENCIES NOMG=1 IS MEANINGLESS WITH A RANGE ON CARD TYPE FRQ ***"},
};

INSTANTIATE_TEST_SUITE_P(Cases,
                         GuardCheck,
                         ::testing::Combine(::testing::ValuesIn(GUARDS), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_SummaryOff" : "_SummaryOn");
                         });

TEST(SummaryOff, OtherChecksAndListingsAreSkipped)
{
  // No water depth, no structure, a negative first load-case number: the summary would refuse
  // all three; switched off it says nothing.
  Input in;
  in.kave = {SUMMARY_OFF, card("LONO", {"-5."})};
  in.structure = false;
  in.depth = false;
  const auto run = input_test::run_input(in.text());
  EXPECT_EQ(run.IERR, 0);
  EXPECT_FALSE(run.has_line(SUMMARY_HEAD));
  EXPECT_TRUE(run.lines_with("*** ERROR").empty());
  EXPECT_TRUE(run.has_line(" D A T A C H E C K I N G   F I N I S H E D"));
}

TEST(SummaryOff, WriteBacksThatLaterStagesNeedAreMade)
{
  // Frequency domain: the range of periods 4 .. 20 becomes five periods.
  Input f;
  f.kave = {SUMMARY_OFF};
  f.load = {seaf("2."), card("FRQ", {"5.", "4.", "20."}), card("AMP", {"1."})};
  EXPECT_EQ(input_test::run_input(f.text()).IERR, 0);
  EXPECT_EQ(frq_from_fourth(5), std::vector<float>({4.0f, 8.0f, 12.0f, 16.0f, 20.0f}));

  // Time domain with a time step: TCUT is twice the step.
  Input t;
  t.kave = {SUMMARY_OFF};
  t.load = {seas({"0.", "0.", "1.", "1.", "", "100.", "1.", "4.", "0.25"}), card("LOAS", {})};
  EXPECT_EQ(input_test::run_input(t.text()).IERR, 0);
  EXPECT_EQ(SEAINP.SEASIM(input::SEASIM_TCUT), 0.5f);

  // A print level decides what is printed, never what is computed: the values the summary
  // settles for the later stages are settled without it as well.
  Input d;
  d.kave = {SUMMARY_OFF};
  d.load = {sea("1.", "1.1"),
            seao({"1.", "", "", "", "", "0."}),
            card("NEWW", {"1.", "0.", "3.3"}),
            card("NEWW", {})};
  EXPECT_EQ(input_test::run_input(d.text()).IERR, 0);
  EXPECT_EQ(SEAINP.SEA(1, input::SEA_STRETCHING),
            -1.0f); // AIRY CONS is not stretched, whatever SEAO asked for
  EXPECT_EQ(SEAINP.NEWW(input::NEWW_GAMMA),
            1.0f); // a Pierson-Moskowitz spectrum has no peak enhancement
}

// Each write-back of the summary gives the same value with the summary on and off.
struct WriteBackCase {
  const char* name;
  std::vector<std::string> kave, hydr, load;
  bool structure;
  float (*value)(); // the written-back value
};
void PrintTo(const WriteBackCase& C, std::ostream* OS)
{
  *OS << C.name;
}
class WriteBackWithoutSummary : public ::testing::TestWithParam<WriteBackCase> {};

TEST_P(WriteBackWithoutSummary, EqualsTheSummarysValue)
{
  const WriteBackCase& c = GetParam();
  float values[2] = {};
  for (const bool off : {false, true}) {
    Input in;
    in.kave = c.kave;
    if (off)
      in.kave.push_back(SUMMARY_OFF);
    in.hydr = c.hydr;
    in.load = c.load;
    in.structure = c.structure;
    EXPECT_EQ(input_test::run_input(in.text()).IERR, 0) << (off ? "summary off" : "summary on");
    values[off ? 1 : 0] = c.value();
  }
  EXPECT_EQ(values[1], values[0]);
}

const std::string WIND_ROW = laid(
  "WIND",
  6,
  {{5, "1."}, {10, "30."}, {10, "0."}, {10, "1.2"}, {10, "10."}, {10, "0.12"}, {5, ""}, {5, "0."}});
const WriteBackCase WRITE_BACKS[] = {
  {"PriorityOrder",
   {},
   {"CPRI      COEF"},
   {sea("1.", "1.1")},
   true,
   [] { return EXECTL.CPRI(6) == "COEF" ? 1.0f : 0.0f; }},
  {"WindInUse",
   {},
   {},
   {WIND_ROW, sea("1.", "1.1"), seao({"1.", "", "", "", "", "", "", "", "1."})},
   true,
   [] { return static_cast<float>(SEAINP.wind_flag); }},
  {"StretchedAiry",
   {},
   {},
   {sea("1.", "1.3"), seao({"1.", "", "", "", "", "-1."})},
   true,
   [] { return SEAINP.SEA(1, input::SEA_STRETCHING); }},
  {"NewWaveGamma",
   {},
   {},
   {card("NEWW", {"1.", "0.", "3.3"}), card("NEWW", {}), sea("1.", "8.")},
   true,
   [] { return SEAINP.NEWW(input::NEWW_GAMMA); }},
  {"LoadsFilePrefix",
   {card("MODE", {"0.", "1.", "5."}), "FMOD      JACKET"},
   {},
   {},
   false,
   [] { return EXECTL.FWAV.trimmed() == "JACKET" ? 1.0f : 0.0f; }},
  {"GeometrySaveSwitch",
   {card("MODE", {"1.", "0.", "5."})},
   {},
   {},
   false,
   [] { return static_cast<float>(EXECTL.IGFSAV); }},
  {"LinearisationMethod",
   {},
   {},
   {seaf("2."), card("FRQ", {"1."}), card("FRQ", {"10."}), card("AMP", {"1."})},
   true,
   [] { return static_cast<float>(EXECTL.LINMET); }},
};
INSTANTIATE_TEST_SUITE_P(Cases,
                         WriteBackWithoutSummary,
                         ::testing::ValuesIn(WRITE_BACKS),
                         test_support::CaseName());

} // namespace

} // namespace input_summary_writeback_test
