// sea_guards_run_test.cpp: whole runs of the built program on the jobs that used to end normally
// with loads that were plainly wrong, and on the real jobs that failed: a simulated sea of a
// negative height; a structure with no part above the mudplane, on cards (an input error) and
// from its model files (an execution error once the model is read), beside the mudplane just
// below its top, which runs; a NewWave of a user spectrum that starts at omega 0 with density
// 0, on an opposing current, at full scale and in a tank at 1:100, whose loads scale by Froude's
// factors; a NewWave trough; a wave at the shallow-water breaking limit as written and just above
// it; first load-case numbers whose last load case the loads file holds, or does not; a negative
// top superelement type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/card_run_support.h"
#include "interface/model_support.h"
#include "shell/driver/reset_process.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace driver_sea_guards_run_test {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using test_support::holds;
using test_support::replaced;
using test_support::RunResult;

const fs::path EXAMPLES = fs::path(KAVEL_SOURCE_DIR) / "examples";
const std::string NORMAL_END = " P R O G R A M   N O R M A L   E N D ";

//! The cards of an example input.
Lines example(const char* NAME)
{
  return test_support::read_lines(EXAMPLES / NAME / "KAVEL.INP");
}

//! Runs kavel on CARDS in DIR (with the model T1.FEM of the example MODEL when given).
RunResult run_in(const fs::path& DIR, const Lines& CARDS, const char* MODEL = nullptr)
{
  if (MODEL != nullptr)
    fs::copy_file(EXAMPLES / MODEL / "T1.FEM", DIR / "T1.FEM");
  return test_support::run_cards(KAVEL_EXE, DIR, CARDS);
}

//! The number after the first occurrence of LABEL in the listing (NaN when there is none).
double after(const Lines& LIS, std::string_view LABEL)
{
  for (const auto& l : LIS)
    if (const std::size_t at = l.find(LABEL); at != std::string::npos)
      return std::strtod(l.c_str() + at + LABEL.size(), nullptr);
  return std::nan("");
}

constexpr std::string_view SHEAR = "MAXIMUM BASE SHEAR         =";
constexpr std::string_view MOMENT = "MAXIMUM OVERTURNING MOMENT =";

class SeaGuardRun : public ::testing::Test {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }
  test_support::ScratchDir dir_{"kavel-seaguards"};
};

// The time-domain example with HS -6: its simulated sea listed HS = 6.00 and every step's load
// was 0.
TEST_F(SeaGuardRun, NegativeSimulatedHeightIsAnInputError)
{
  const Lines cards =
    replaced(example("timedomain"),
             "SPEC",
             "SPEC             -6.        8.        0.        0.        0.        0.        1.");
  const RunResult run = run_in(dir_.path(), cards, "timedomain");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(holds(run.listing,
                    "    *** ERROR: SIGNIFICANT WAVE HEIGHT HS ON CARD TYPE SPEC = -6.0000E+00 "
                    "MUST NOT BE NEGATIVE ***"));
}

// The pile of examples/interface runs from z = -100 to 10: with the mudplane at 10 no part of
// it is above the floor (every load was 0 and the run ended normally), with 9.99 its top 1 cm is.
// So do the same pile on cards, and a model of two occurrences of one superelement, a pile 55 m
// long, upright from -100 to -45 and upside down from -45 to 10: its extent comes from both, its
// top from the upside-down one's first node.
enum class Model { EXAMPLE_FILE, CARDS, OCCURRENCES };
struct MudplaneCase {
  const char* name;
  const char* MUDP;
  Model model;
  int status;
};
void PrintTo(const MudplaneCase& C, std::ostream* OS)
{
  *OS << C.name;
}
class MudplaneRun
  : public SeaGuardRun
  , public ::testing::WithParamInterface<MudplaneCase> {};

//! Writes the model of two occurrences into DIR: T1.FEM, the top, and T5.FEM, the pile.
void write_occurrences(const fs::path& DIR)
{
  using model_test::connection;
  const std::vector<float> UPRIGHT = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 100};      // z - 100
  const std::vector<float> UPSIDE_DOWN = {1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 10}; // 10 - z
  ASSERT_EQ(model_test::write_model_file((DIR / "T1.FEM").string(),
                                         true,
                                         {{"IDENT", {2, 1, 0}},
                                          {"GELMNT2", connection(1, 5, UPRIGHT)},
                                          {"GELMNT2", connection(2, 5, UPSIDE_DOWN)}}),
            0);
  ASSERT_EQ(model_test::write_model_file((DIR / "T5.FEM").string(),
                                         true,
                                         {{"IDENT", {1, 5, 0}},
                                          {"GNODE", {101, 1, 6, 0}},
                                          {"GNODE", {102, 2, 6, 0}},
                                          {"GCOORD", {1, 0, 0, 0}},
                                          {"GCOORD", {2, 0, 0, 55}},
                                          {"GELMNT1", {501, 1, 15, 0, 1, 2}},
                                          {"GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}},
                                          {"GPIPE", {7, 0.9f, 1.0f, 0.05f}}}),
            0);
  shell::reset_process(); // the writer's files and units closed, as the run starts
}

TEST_P(MudplaneRun, NoPartAboveTheMudplaneIsAnError)
{
  const MudplaneCase& c = GetParam();
  Lines cards = replaced(example("interface"), "MUDP", std::string("MUDP      ") + c.MUDP);
  if (c.model == Model::CARDS) { // the same pile on cards
    cards = replaced(cards, "MODE", "C");
    cards = replaced(cards, "FWAV", "C");
    const auto geom = std::find(cards.begin(), cards.end(), "GEOM");
    ASSERT_NE(geom, cards.end());
    cards.insert(geom + 1,
                 {"NODE              1.        0.        0.     -100.",
                  "NODE              2.        0.        0.       10.",
                  "MEMB              1.        1.        2.        1.",
                  "DIAM              1.        1."});
  } else if (c.model == Model::OCCURRENCES) {
    write_occurrences(dir_.path());
  }
  const RunResult run =
    run_in(dir_.path(), cards, c.model == Model::EXAMPLE_FILE ? "interface" : nullptr);
  EXPECT_EQ(run.status, c.status);
  const std::string error =
    "    *** ERROR: MUDPLANE ELEVATION ON CARD TYPE MUDP = 1.0000E+01 LEAVES "
    "NO PART OF THE STRUCTURE ABOVE IT: ITS Z RUNS FROM -1.0000E+02 TO  "
    "1.0000E+01 ***";
  if (c.status == 0) {
    EXPECT_TRUE(holds(run.listing, NORMAL_END));
    EXPECT_FALSE(holds(run.listing, "*** ERROR"));
    EXPECT_GT(after(run.listing, SHEAR), 0.0); // the top centimetre in 100 m of water
  } else {
    EXPECT_TRUE(holds(run.listing, error));
  }
}

const MudplaneCase MUDPLANES[] = {
  {"ModelFileBelowItsTop", "      9.99", Model::EXAMPLE_FILE, 0},
  {"ModelFileAtItsTop", "       10.", Model::EXAMPLE_FILE, 3},
  {"CardsBelowTheirTop", "      9.99", Model::CARDS, 0},
  {"CardsAtTheirTop", "       10.", Model::CARDS, 2},
  {"OccurrencesBelowTheirTop", "      9.99", Model::OCCURRENCES, 0},
  {"OccurrencesAtTheirTop", "       10.", Model::OCCURRENCES, 3},
};
INSTANTIATE_TEST_SUITE_P(Jobs, MudplaneRun, ::testing::ValuesIn(MUDPLANES), [](const auto& info) {
  return std::string(info.param.name);
});

// A NewWave of crest 10 m from the user spectrum 0, 0.4, 0.6, 0.8, 1 rad/s of densities 0, 2, 5,
// 2, 1 m2 s on the pile of examples/newwave (1.5 m, 100 m of water), on the opposing current US,
// at full scale (SCALE 1) or in a tank at 1:100 (SCALE 100: lengths / 100, times / 10,
// frequencies x 10, densities of m2 s / 1e5, speeds / 10). Its first component, omega 0, carries
// no energy: the run ended with exit 3, "CURRENT US = -5.0E-01 BLOCKS THE NEWWAVE COMPONENT OF
// OMEGA = 0".
Lines user_newwave(double US, double SCALE)
{
  const double L = 1.0 / SCALE;
  const double T = 1.0 / std::sqrt(SCALE);
  const auto f = [](double V) {
    std::ostringstream s;
    s.precision(6);
    s << std::showpoint << V;
    std::string t = s.str();
    return std::string(10 - std::min<std::size_t>(10, t.size()), ' ') + t.substr(0, 10);
  };
  return {"KAVEL",
          "GEOM",
          "NODE              1.        0.        0.        0.",
          "NODE              2.        0.        0." + f(110.0 * L),
          "MEMB              1.        1.        2.        1.",
          "DIAM              1." + f(1.5 * L),
          "HYDR",
          "COEF      " + f(0.0) + f(200.0 * L) + f(0.7) + f(0.0) + f(2.0),
          "LOAD",
          "DPTH      " + f(100.0 * L),
          "NEWW              3.        1.        0.        0.        1.        0." + f(US * L / T),
          "NEWW              0.        0.        0.        0.",
          "OMEG                        5.",
          "OMEG      " + f(0.0) + f(0.4 / T) + f(0.6 / T) + f(0.8 / T) + f(1.0 / T),
          "DENS                        5.",
          "DENS      " + f(0.0) + f(2.0 * L * L * T) + f(5.0 * L * L * T) + f(2.0 * L * L * T) +
            f(1.0 * L * L * T),
          "SEA          1.   8." + f(10.0 * L) + f(12.0 * T) + f(0.0) + f(0.0) + f(4.0 * T) +
            f(2.0),
          "END"};
}

class UserNewWaveFromOmegaZero
  : public SeaGuardRun
  , public ::testing::WithParamInterface<double> {};

TEST_P(UserNewWaveFromOmegaZero, EndsNormallyAtFullScaleAndInATank)
{
  const double US = GetParam();
  const RunResult full = run_in(dir_.path(), user_newwave(US, 1.0));
  ASSERT_EQ(full.status, 0);
  EXPECT_TRUE(holds(full.listing, NORMAL_END));
  EXPECT_FALSE(holds(full.listing, "BLOCKS THE NEWWAVE COMPONENT"));
  const double shear = after(full.listing, SHEAR);
  const double moment = after(full.listing, MOMENT);
  EXPECT_GT(shear, 0.0);

  test_support::ScratchDir tank_dir{"kavel-seaguards-tank"};
  const RunResult tank = run_in(tank_dir.path(), user_newwave(US, 100.0));
  tank_dir.keep = HasFailure() || tank.status != 0;
  ASSERT_EQ(tank.status, 0);
  // Forces x 1e-6, moments x 1e-8 (specific mass and gravity kept). The listings print five
  // digits, each rounded, and the tank's cards carry six: 4 digits agree.
  constexpr double DIGITS_4 = 1.5e-4;
  EXPECT_NEAR(after(tank.listing, SHEAR) * 1.0e6, shear, DIGITS_4 * shear);
  EXPECT_NEAR(after(tank.listing, MOMENT) * 1.0e8, moment, DIGITS_4 * std::fabs(moment));
}

// -0.5 m/s as reported; -1 m/s is the tank's -0.1 m/s.
INSTANTIATE_TEST_SUITE_P(Currents,
                         UserNewWaveFromOmegaZero,
                         ::testing::Values(-0.5, -1.0),
                         [](const auto& info) {
                           return test_support::case_name(
                             "opposing " + std::to_string(-info.param).substr(0, 3) + " m/s");
                         });

// examples/newwave with a trough of -10 m for its crest: the run ended in the wave stage with
// exit 3 ("NOT ABLE TO CALCULATE HALF WAVE PERIOD", T2CT2T IER -2); the amplitude is an input
// error that names its card.
TEST_F(SeaGuardRun, NewWaveTroughIsAnInputError)
{
  const Lines cards =
    replaced(example("newwave"),
             "SEA ",
             "SEA          1.   8.      -10.       12.        0.       -4.       0.5       17.");
  const RunResult run = run_in(dir_.path(), cards);
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(holds(run.listing,
                    "    *** ERROR: NEWWAVE CREST AMPLITUDE ON CARD TYPE SEA = -1.0000E+01 MUST BE "
                    "GREATER THAN 0.0 ***"));
  EXPECT_FALSE(holds(run.listing, "     NOT ABLE TO CALCULATE HALF WAVE PERIOD "));
}

// The pile of examples/basic in an Airy wave of 25 s whose height is 0.78 of the water depth as
// written, and the next height the card's columns give above it: the first runs at every depth
// (15.6 m in 20 m was refused, "EXCCEDS HEIGHT OF BREAKING WAVE 15.60"), the second is refused
// with exit 3.
struct BreakingEdge {
  const char* name;
  const char* DEPTH; // the DPTH card's field
  const char* H;     // the SEA card's height, at 0.78 d as written or just above it
  int status;
};
void PrintTo(const BreakingEdge& C, std::ostream* OS)
{
  *OS << C.name;
}
class BreakingEdgeRun
  : public SeaGuardRun
  , public ::testing::WithParamInterface<BreakingEdge> {};

TEST_P(BreakingEdgeRun, HeightAtTheLimitAsWrittenRuns)
{
  const BreakingEdge& c = GetParam();
  Lines cards = replaced(example("basic"), "DPTH", std::string("DPTH      ") + c.DEPTH);
  cards = replaced(cards,
                   "SEA ",
                   std::string("SEA          1.  1.1") + c.H +
                     "       25.        0.        0.       10.      -36.");
  const RunResult run = run_in(dir_.path(), cards);
  EXPECT_EQ(run.status, c.status);
  const bool refused = holds(run.listing,
                             "     WHICH IS  0.78  TIMES WATER DEPTH (SHALLOW WATER "
                             "BREAKING LIMIT)");
  EXPECT_EQ(refused, c.status == 3);
  if (c.status == 0) {
    EXPECT_TRUE(holds(run.listing, NORMAL_END));
    EXPECT_GT(after(run.listing, SHEAR), 0.0);
  }
}

const BreakingEdge BREAKING_EDGES[] = {
  {"In20mAtTheLimit", "       20.", "      15.6", 0},
  {"In20mAbove", "       20.", "     15.61", 3},
  {"In25mAtTheLimit", "       25.", "      19.5", 0},
  {"In25mAbove", "       25.", "     19.51", 3},
  {"In50mAtTheLimit", "       50.", "       39.", 0},
  {"In50mAbove", "       50.", "     39.01", 3},
  {"In100mAtTheLimit", "      100.", "       78.", 0},
  {"In100mAbove", "      100.", "     78.01", 3},
};
INSTANTIATE_TEST_SUITE_P(Depths,
                         BreakingEdgeRun,
                         ::testing::ValuesIn(BREAKING_EDGES),
                         [](const auto& info) { return std::string(info.param.name); });

// The load-case numbers of examples/interface (44 load cases, loads saved formatted) from its LONO
// card: the loads file holds each as a single-precision real, exact up to 16777216. From
// 16777173 the last is 16777216 and the file holds 44 numbers; one more is an input error, as is
// 2.15E9 (its numbers wrapped past the int range and the file's 1294 load cases collided). A
// model of two occurrences numbers 88 load cases from 16777173: the input counts those of one,
// and the load stage refuses the type (exit 3).
enum class LoadCaseModel { EXAMPLE_FILE, OCCURRENCES };
struct LoadCaseNumbers {
  const char* name;
  const char* LONO;
  LoadCaseModel model;
  int status;
  const char* line; // the refusal, or "" for a normal end
};
void PrintTo(const LoadCaseNumbers& C, std::ostream* OS)
{
  *OS << C.name;
}
class LoadCaseNumbersRun
  : public SeaGuardRun
  , public ::testing::WithParamInterface<LoadCaseNumbers> {};

TEST_P(LoadCaseNumbersRun, LastNumberFitsTheLoadsFile)
{
  const LoadCaseNumbers& c = GetParam();
  const Lines cards = replaced(example("interface"), "LONO", std::string("LONO      ") + c.LONO);
  if (c.model == LoadCaseModel::OCCURRENCES)
    write_occurrences(dir_.path());
  const RunResult run =
    run_in(dir_.path(), cards, c.model == LoadCaseModel::EXAMPLE_FILE ? "interface" : nullptr);
  EXPECT_EQ(run.status, c.status);
  if (c.status != 0) {
    EXPECT_TRUE(holds(run.listing, c.line)) << c.line;
    return;
  }
  EXPECT_TRUE(holds(run.listing, NORMAL_END));
  // The numbers on the loads file: 44 distinct ones, 16777173 to 16777216.
  std::set<std::string> numbers;
  for (const auto& l : test_support::read_lines(dir_.path() / "PILEL1.FEM"))
    if (l.starts_with("BNLOAD"))
      numbers.insert(l.substr(8, 16));
  ASSERT_EQ(numbers.size(), 44u);
  EXPECT_EQ(*numbers.begin(), "  1.67771730E+07");
  EXPECT_EQ(*numbers.rbegin(), "  1.67772160E+07");
}

const LoadCaseNumbers LOAD_CASE_NUMBERS[] = {
  {"LastAtTheLimit", " 16777173.", LoadCaseModel::EXAMPLE_FILE, 0, ""},
  {"LastBeyondTheLimit",
   " 16777174.",
   LoadCaseModel::EXAMPLE_FILE,
   2,
   "    *** ERROR: INITIAL LOADCASE NUMBER ON CARD TYPE LONO =   16777174 WITH         44 LOAD "
   "CASES"},
  {"BeyondTheIntRange",
   "    2.15E9",
   LoadCaseModel::EXAMPLE_FILE,
   2,
   "               NUMBERS LOAD CASES ABOVE 16777216, THE LARGEST NUMBER A LOADS FILE HOLDS ***"},
  {"SecondOccurrenceBeyondTheLimit",
   " 16777173.",
   LoadCaseModel::OCCURRENCES,
   3,
   " *** ERROR: THE LOAD CASES OF SUPERELEMENT TYPE    5 ARE NUMBERED UP TO   16777260, ABOVE "
   "16777216,"},
};
INSTANTIATE_TEST_SUITE_P(Jobs,
                         LoadCaseNumbersRun,
                         ::testing::ValuesIn(LOAD_CASE_NUMBERS),
                         [](const auto& info) { return std::string(info.param.name); });

// examples/interface with the top superelement type -2 (the whole-number conversion makes it
// -1): the model's hierarchy ended the run with a system error in GEOSRF (exit 1). The error
// quotes the card's -2.
TEST_F(SeaGuardRun, NegativeTopSuperelementIsAnInputError)
{
  const Lines cards =
    replaced(example("interface"), "MODE", "MODE              0.        1.       -2.");
  const RunResult run = run_in(dir_.path(), cards, "interface");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(holds(run.listing,
                    "    *** ERROR: THE VALUE OF ISETOP ON CARD TYPE MODE =         -2 IS NO "
                    "SUPERELEMENT TYPE ***"));
}

} // namespace

} // namespace driver_sea_guards_run_test
