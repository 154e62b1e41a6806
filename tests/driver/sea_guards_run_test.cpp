// sea_guards_run_test.cpp: whole runs of the built program on the jobs that used to end normally
// with loads that were plainly wrong, and on the one real job that failed: a simulated sea of a
// negative height; a structure with no part above the mudplane, on cards (an input error) and
// from its model files (an execution error once the model is read), beside the mudplane just
// below its top, which runs; and a NewWave of a user spectrum that starts at omega 0 with density
// 0, on an opposing current, at full scale and in a tank at 1:100, whose loads scale by Froude's
// factors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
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
                    "    *** ERROR: SIGNIFICANT WAVE HEIGHT HS ON CARD TYPE SPEC =-6.0000E+00 MUST "
                    "NOT BE NEGATIVE ***"));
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

} // namespace

} // namespace driver_sea_guards_run_test
