// hostile_cards_test.cpp: the whole program run on small inputs with one hostile value on a card
// (huge lengths, diameters, growth, coefficients, constants, currents, phases, wind speeds, wind
// profile exponents, wave periods and spectral heights, wave and spectral periods of 0 or too
// short, gravity and water depths of 0 or too small, negative viscosities, a NewWave Doppler
// current that blocks the waves, a simulation grid of huge radius, a calm irregular sea, a
// kinematics point under the sea floor), values without meaning (tank and member diameters of
// 0, negative specific masses and depth-table coefficients, a cut-off period above the simulated
// spectrum, a NewWave peak factor of 1e30), values at their bounds, and real winds in
// millimetres. Each run either ends
// normally, or ends with input errors and a line that names the value, or, where values each
// within their limits still overflow together, ends with an execution error that names the
// member or point, the sea state and the step; its listing shows only finite numbers. These
// inputs used to end normally with NaN or Inf in the listing, to list NaN beside their input
// error, to end in execution errors that named no input, or to reach undefined behaviour in the
// grid's set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "driver/program_support.h"
#include "shell/driver/reset_process.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace driver_hostile_cards_test {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string NORMAL_END = " P R O G R A M   N O R M A L   E N D ";
const std::string INPUT_ERRORS = " I N P U T   E R R O R S   D E T E C T E D ";
const std::string EXECUTION_ERRORS = " E X E C U T I O N   E R R O R S   D E T E C T E D ";
const std::string NOT_FINITE_COMPUTED =
  " *** ERROR: A VALUE THAT IS NOT FINITE WAS COMPUTED. THE FIRST ONE IS WRITTEN AS ASTERISKS";

// The pile of examples/basic (cards, batch mode), Airy wave, 36 steps of 10 degrees.
const Lines PILE = {
  "KAVEL",
  "GEOM",
  "NODE              1.        0.        0.        0.",
  "NODE              2.        0.        0.      110.",
  "MEMB              1.        1.        2.        1.",
  "DIAM              1.       1.5",
  "HYDR",
  "COEF              0.      200.       0.7        0.       2.0",
  "LOAD",
  "DPTH            100.",
  "SEA          1.  1.1       10.       12.        0.        0.       10.      -36.",
  "SEAO         1.   0.",
  "END",
};

// The same with the input summary switched off (print level -1 of its section): the checks
// that protect the analysis run all the same.
const Lines QUIET_PILE = [] {
  Lines cards = PILE;
  cards.insert(cards.begin() + 1, "DBUG             10.       -1.");
  return cards;
}();

// The pile of examples/timedomain (interface mode, T1.FEM) in a sea simulated on the grid.
const Lines SIMULATED = {
  "KAVEL",
  "MODE              0.        0.        1.",
  "GEOM",
  "MUDP           -100.",
  "HYDR",
  "COEF              0.      200.       0.7        0.       2.0",
  "LOAD",
  "DPTH            100.",
  "SEAS    0.        0.        1.        1.        0.      600.    12345.        2.        0.",
  "SPEC              6.        8.        0.        0.        0.        0.        1.",
  "GRID             40.       10.",
  "LOAS              0.      100.       0.5        0.        0.        1.        0.",
  "END",
};

// The same with the time step 0.25 s: simulated by direct summation, its cut-off period 0.5 s.
const Lines SIMULATED_BY_STEPS = [] {
  Lines cards = SIMULATED;
  *std::find_if(cards.begin(), cards.end(), [](const std::string& l) {
    return l.starts_with("SEAS");
  }) = "SEAS    0.        0.        1.        1.        0.      600.    12345.        2.      0.25";
  return cards;
}();

// The same with the top superelement type -2 (no model file is needed: the input refuses it).
const Lines SIMULATED_NEGATIVE_TOP = [] {
  Lines cards = SIMULATED;
  *std::find_if(cards.begin(), cards.end(), [](const std::string& l) {
    return l.starts_with("MODE");
  }) = "MODE              0.        0.       -2.";
  return cards;
}();

// The same pile in the frequency domain, as examples/frequency: two headings, six periods.
const Lines FREQUENCY = [] {
  Lines cards(PILE.begin(), PILE.end() - 3); // up to DPTH, without the wave, SEAO and END
  for (const char* c :
       {"SEAF    1.        0.        0.",
        "SEAF    1.        0.       45.",
        "SPEC              8.        9.        0.        0.        0.        0.        2.",
        "FRQ               6.        4.       24.",
        "END"})
    cards.emplace_back(c);
  return cards;
}();

// The pile in the wind of profile 1 (power law, 40 m/s at 10 m above still water).
const Lines WINDY = [] {
  Lines cards = PILE;
  const auto seao = std::find(cards.begin(), cards.end(), "SEAO         1.   0.");
  *seao = "SEAO         1.   0.                                 1.";
  cards.insert(cards.end() - 1,
               "WIND    1.       40.        0.        1.       10.      0.12   1.   0.");
  return cards;
}();

// The wind of WINDY listed at a point 20 m above still water.
const Lines WINDY_POINT = [] {
  Lines cards = WINDY;
  cards.insert(cards.end() - 1, "KPRT              0.        0.      120.");
  return cards;
}();

// The same with the pile's top 10 m under still water: the wind reaches the point only.
const Lines SUBMERGED_WINDY_POINT = [] {
  Lines cards = WINDY_POINT;
  *std::find(cards.begin(), cards.end(), "NODE              2.        0.        0.      110.") =
    "NODE              2.        0.        0.       90.";
  return cards;
}();

// The same in air of the largest specific mass, 1e10.
const Lines DENSE_WINDY_POINT = [] {
  Lines cards = WINDY_POINT;
  cards.insert(cards.begin() + 1,
               "CONS              1.      9.81     1025.   1.19E-6   1.0E+10  1.462E-5");
  return cards;
}();

// The pile in a current of 1 m/s from the floor to 20 m above still water (table 1).
const Lines CURRENT = [] {
  Lines cards = PILE;
  *std::find(cards.begin(), cards.end(), "SEAO         1.   0.") = "SEAO         1.   0.   1.   1.";
  for (const char* c :
       {"CRNT    1.        0.        0.        0.        0.       1.0        0.        1.",
        "CRNT    1.        0.        0.        0.      120.       1.0        0.        1."})
    cards.insert(cards.end() - 1, c);
  return cards;
}();

// The pile in a NewWave of Pierson-Moskowitz spectrum, crest 10 m, peak period 12 s.
const Lines NEWWAVE = [] {
  Lines cards = PILE;
  const auto sea = std::find_if(
    cards.begin(), cards.end(), [](const std::string& l) { return l.starts_with("SEA "); });
  *sea = "SEA          1.   8.       10.       12.        0.        0.       10.      -36.";
  cards.insert(cards.end() - 1, "NEWW              1.");
  return cards;
}();

// The pile in a calm sea.
const Lines CALM = [] {
  Lines cards = PILE;
  const auto sea = std::find_if(
    cards.begin(), cards.end(), [](const std::string& l) { return l.starts_with("SEA "); });
  *sea = "SEA          1.   9.        0.        0.        0.        0.        0.        1.";
  return cards;
}();

// The calm sea with the added mass transferred (the pile's totals of added mass listed).
const Lines CALM_ADDED_MASS = [] {
  Lines cards = CALM;
  cards.insert(std::find(cards.begin(), cards.end(), "LOAD"), "MASS              1.        0.");
  return cards;
}();

// The pile of WINDY in millimetres (gravity 9810 mm/s2, specific masses in t/mm3, viscosities
// in mm2/s): a wind of 40 m/s at 10 m above still water.
const Lines WINDY_IN_MILLIMETRES = {
  "KAVEL",
  "CONS              1.     9810.  1.025E-9      1.19 1.226E-12     14.62",
  "GEOM",
  "NODE              1.        0.        0.        0.",
  "NODE              2.        0.        0.   110000.",
  "MEMB              1.        1.        2.        1.",
  "DIAM              1.     1500.",
  "HYDR",
  "COEF              0.   200000.       0.7        0.       2.0",
  "LOAD",
  "DPTH         100000.",
  "SEA          1.  1.1    10000.       12.        0.        0.       10.      -36.",
  "SEAO         1.   0.                                 1.",
  "WIND    1.    40000.        0.        1.    10000.      0.12   1.   0.",
  "END",
};

// The pile beside a tank of 50 m diameter, 100 m away.
const Lines TANK = [] {
  Lines cards = PILE;
  cards.insert(cards.end() - 1, "TANK            100.        0.       50.");
  return cards;
}();

struct CardCase {
  const char* name;
  const Lines* base;
  std::string key;     // the card of BASE to replace (its first characters), "<" and a card to
                       // add before, or "" to add before END
  std::string card;    // the card put in its place or added
  std::string line;    // the error line of the listing; "" for a normal end
  int status = -1;     // the exit status: 3 after execution errors; else 0 for a normal end, 2 with
                       // an error line
  bool traced = false; // run at the highest print level of the water depths and the loads
};
void PrintTo(const CardCase& c, std::ostream* os)
{
  *os << c.name;
}

class HostileCard : public ::testing::TestWithParam<CardCase> {
protected:
  void SetUp() override { shell::reset_process(); }
  void TearDown() override { dir_.keep = HasFailure(); }
  test_support::ScratchDir dir_{"kavel-cards"};
};

// The DBUG cards of a traced case: every trace of the water depths (section 4) and the loads
// (section 5), whose levels go up to 12.
const Lines HIGHEST_PRINT_LEVEL = {"DBUG              4.       99.",
                                   "DBUG              5.       99."};

//! The cards of C: its base with the card replaced, or added before END; traced, with the
//! highest print level after the first card.
Lines cards_of(const CardCase& c)
{
  Lines cards = *c.base;
  if (c.traced)
    cards.insert(cards.begin() + 1, HIGHEST_PRINT_LEVEL.begin(), HIGHEST_PRINT_LEVEL.end());
  if (c.key.empty()) {
    cards.insert(cards.end() - 1, c.card);
  } else {
    const bool before = c.key.starts_with('<');
    const std::string key = before ? c.key.substr(1) : c.key;
    const auto it = std::find_if(
      cards.begin(), cards.end(), [&](const std::string& l) { return l.starts_with(key); });
    EXPECT_NE(it, cards.end()) << key;
    if (it != cards.end() && before)
      cards.insert(it, c.card);
    else if (it != cards.end())
      *it = c.card;
  }
  return cards;
}

TEST_P(HostileCard, EndsNormallyOrNamesTheCause)
{
  const CardCase& c = GetParam();
  {
    std::ofstream out(dir_ / "KAVEL.INP");
    for (const std::string& l : cards_of(c))
      out << l << '\n';
  }
  if (c.base == &SIMULATED)
    fs::copy_file(fs::path(KAVEL_SOURCE_DIR) / "examples" / "timedomain" / "T1.FEM",
                  dir_ / "T1.FEM");
  // A normal end exits with 0, an end after input errors with 2, after execution errors with 3.
  const int status = c.status >= 0 ? c.status : c.line.empty() ? 0 : 2;
  ASSERT_EQ(test_support::run_program_in_process(dir_.path(), {}), status);
  const Lines lis = test_support::read_lines(dir_ / "KAVEL.LIS");
  ASSERT_FALSE(lis.empty());
  const auto has = [&](const std::string& L) {
    return std::find(lis.begin(), lis.end(), L) != lis.end();
  };
  if (c.line.empty()) {
    EXPECT_TRUE(has(NORMAL_END));
  } else {
    EXPECT_TRUE(has(c.line)) << c.line;
    EXPECT_TRUE(has(status == 3 ? EXECUTION_ERRORS : INPUT_ERRORS));
  }
  // Neither NaN nor Inf is ever listed, and a value that was not finite (written as asterisks)
  // never ends a run normally: it is named by the guard that met it, or by the last net.
  const std::regex non_finite(R"((^|[ =(])[-+]?(NaN|Inf)\b)");
  for (std::size_t i = 0; i < lis.size(); ++i)
    EXPECT_FALSE(std::regex_search(lis[i], non_finite)) << "line " << i + 1 << ": " << lis[i];
  if (status != 3) {
    EXPECT_FALSE(has(NOT_FINITE_COMPUTED)) << "a value that is not finite ends with status 3";
  }
}

const std::string BEYOND_10 = " IS BEYOND THE LIMIT 1.0000E+10 ***";
const std::string BEYOND_20 = " IS BEYOND THE LIMIT 1.0000E+20 ***";
const std::string BEYOND_1000_S = " IS BEYOND THE LIMIT 1.0000E+03 ***";
const std::string NOT_POSITIVE = " MUST BE GREATER THAN 0.0 ***";
const std::string NOT_NEGATIVE = " MUST NOT BE NEGATIVE ***";
const std::string NOT_ZERO = " MUST NOT BE ZERO ***";
const std::string BEYOND_100 = " IS BEYOND THE LIMIT 1.0000E+02 ***";  // coefficients
const std::string BEYOND_50_S = " IS BEYOND THE LIMIT 5.0000E+01 ***"; // spectral periods
const std::string BEYOND_5E4 = " IS BEYOND THE LIMIT 5.0000E+04 ***";  // spectral heights
const std::string BEYOND_1E5 = " IS BEYOND THE LIMIT 1.0000E+05 ***";  // diameters
const std::string BELOW_1 = " IS BELOW THE LIMIT 1.0000E+00 ***";      // gravity
const std::string BELOW_0_01 = " IS BELOW THE LIMIT 1.0000E-02 ***";   // water depths
const std::string BEYOND_1 = " IS BEYOND THE LIMIT 1.0000E+00 ***";
const std::string BEYOND_1E4 = " IS BEYOND THE LIMIT 1.0000E+04 ***";
const std::string BELOW_01_S = " IS BELOW THE LIMIT 1.0000E-01 ***";
const std::string NOT_FINITE = " ARE NOT FINITE IN SEA STATE NO.   1, ";
// The overflowing cards and what their runs name.
const std::string GUST_1E37 =
  "WIND    1.       40.        0.   1.0E+37       10.     0.125   1.   0.";
const std::string GUST_1E18 =
  "WIND    1.       40.        0.   1.0E+18       10.     0.125   1.   0.";
// A growth of 5 cm whose specific weight is 1e38 times the water's: its weight was infinite, and
// the load stage's last guard ended the run; the factor now has its limit.
const std::string HEAVY_GROWTH =
  "MGRW              0.      200.      0.05        0.        1.   0. 1E38";
const std::string HEAVY_GROWTH_REFUSED =
  "    *** ERROR: GROWTH WEIGHT FACTOR GRWFAC ON CARD TYPE MGRW = 1.0000E+38" + BEYOND_100;
const std::string GUST_BEYOND = "    *** ERROR: GUST FACTOR ON CARD TYPE WIND = 1.0000E+";
const std::string BEYOND_10_FACTOR = " IS BEYOND THE LIMIT 1.0000E+01 ***"; // factors on a speed
// The strongest wind, 1e6 at the gust factor 10 from the level 1e-6 up with the exponent 1.
const std::string STRONGEST_WIND =
  "WIND    1.   1.0E+06        0.       10.    1.0E-6        1.   1.   0.";
// WINDY_POINT in the strongest wind.
const Lines STRONGEST_WINDY_POINT = [] {
  Lines cards = WINDY_POINT;
  *std::find_if(cards.begin(), cards.end(), [](const std::string& l) {
    return l.starts_with("WIND");
  }) = STRONGEST_WIND;
  return cards;
}();
// Air drag coefficients of member 1 at their limit, 100.
const std::string AIR_DRAG_100 =
  "CDWN              1.        1.        1.           100.      100.";
const std::string WIND_LOADS =
  " *** ERROR: THE WIND LOADS OF MEMBER NO.         1 ARE NOT FINITE IN SEA STATE NO.   1";
const std::string MEMBER_1 = " *** ERROR: THE LOADS OF MEMBER NO.         1" + NOT_FINITE;
const std::string MEMBER_501 = " *** ERROR: THE LOADS OF MEMBER NO.       501" + NOT_FINITE;

const std::vector<CardCase> CARD_CASES = {
  // Coefficients of 1e20 gave loads of 1e23 N, and with a current of 1e10 Inf and NaN.
  CardCase{"coefficients_1e20",
           &PILE,
           "COEF",
           "COEF              0.      200.   1.0E+20        0.   1.0E+20",
           "    *** ERROR: DRAG OR INERTIA COEFFICIENT = 1.0000E+20" + BEYOND_100},
  CardCase{"coefficients_1e2_in_current_1e4",
           &CURRENT,
           "COEF",
           "COEF              0.      200.      100.        0.      100.",
           ""},
  CardCase{"coefficients_1e3",
           &PILE,
           "COEF",
           "COEF              0.      200.     1000.        0.     1000.",
           "    *** ERROR: DRAG OR INERTIA COEFFICIENT = 1.0000E+03" + BEYOND_100},
  // A period range to 1e20 s: wave lengths beyond any float.
  CardCase{"frequency_period_1e20",
           &FREQUENCY,
           "FRQ",
           "FRQ               6.        4.   1.0E+20",
           "    *** ERROR: WAVE PERIOD = 1.0000E+20 IS BEYOND THE LIMIT 1.0000E+03 ***"},
  CardCase{"frequency_periods_normal",
           &FREQUENCY,
           "FRQ",
           "FRQ               6.        4.       24.",
           ""},
  CardCase{"coefficients_3e38",
           &PILE,
           "COEF",
           "COEF              0.      200.   3.0E+38        0.       2.0",
           "    *** ERROR: DRAG OR INERTIA COEFFICIENT = 3.0000E+38" + BEYOND_100},
  CardCase{"growth_3e38",
           &PILE,
           "<LOAD",
           "MGRW              0.      200.   3.0E+38        0.        0.",
           "    *** ERROR: MARINE GROWTH THICKNESS OR ROUGHNESS = 3.0000E+38" + BEYOND_1E4},
  // A growth of 1.25e17 made the added-mass totals of a calm sea Inf, 1e19 the member loads.
  CardCase{"growth_1_25e17_added_mass_in_a_calm_sea",
           &CALM_ADDED_MASS,
           "<LOAD",
           "MGRW              0.      200.  1.25E+17        0.        1.",
           "    *** ERROR: MARINE GROWTH THICKNESS OR ROUGHNESS = 1.2500E+17" + BEYOND_1E4},
  CardCase{"growth_1e4_added_mass_in_a_calm_sea",
           &CALM_ADDED_MASS,
           "<LOAD",
           "MGRW              0.      200.   1.0E+04        0.        1.",
           ""},
  CardCase{"growth_1e19",
           &PILE,
           "<LOAD",
           "MGRW              0.      200.   1.0E+19        0.        1.",
           "    *** ERROR: MARINE GROWTH THICKNESS OR ROUGHNESS = 1.0000E+19" + BEYOND_1E4},
  // A calm sea on the pile with a diameter of 1e12 ended in a bare error return of the member
  // axes.
  CardCase{"calm_sea_diameter_1e12",
           &CALM,
           "DIAM",
           "DIAM              1.   1.0E+12",
           "    *** ERROR: MEMBER DIAMETER = 1.0000E+12" + BEYOND_1E5},
  CardCase{"calm_sea_diameter_1e5", &CALM, "DIAM", "DIAM              1.   1.0E+05", ""},
  // A negative diameter is a flooded member of its magnitude.
  CardCase{"calm_sea_flooded_diameter_1e5", &CALM, "DIAM", "DIAM              1.  -1.0E+05", ""},
  CardCase{"node_1e20",
           &PILE,
           "NODE              2.",
           "NODE              2.        0.   1.0E+20      110.",
           "    *** ERROR: NODE COORDINATE = 1.0000E+20" + BEYOND_10},
  CardCase{"node_1e20_summary_off",
           &QUIET_PILE,
           "NODE              2.",
           "NODE              2.        0.   1.0E+20      110.",
           "    *** ERROR: NODE COORDINATE = 1.0000E+20" + BEYOND_10},
  CardCase{"moment_point_1e20",
           &PILE,
           "",
           "MOMT         1.0E+20   1.0E+20   1.0E+20",
           "    *** ERROR: MOMENT REFERENCE POINT COORDINATE = 1.0000E+20" + BEYOND_10},
  CardCase{"depth_3e38",
           &PILE,
           "DPTH",
           "DPTH         3.0E+38",
           "    *** ERROR: WATER DEPTH = 3.0000E+38" + BEYOND_10},
  CardCase{"constants_1e20",
           &PILE,
           "<GEOM",
           "CONS              1.   1.0E+20   1.0E+20   1.0E+20",
           "    *** ERROR: GRAVITY = 1.0000E+20" + BEYOND_10},
  // A negative viscosity gave negative Reynolds numbers without a word.
  CardCase{"water_viscosity_negative",
           &PILE,
           "<GEOM",
           "CONS              1.      9.81     1025.  -1.19E-6     1.226  1.462E-5",
           "    *** ERROR: WATER KINEMATIC VISCOSITY = -1.1900E-06 MUST NOT BE NEGATIVE ***"},
  CardCase{"air_viscosity_negative",
           &WINDY,
           "<GEOM",
           "CONS              1.      9.81     1025.   1.19E-6     1.226 -1.462E-5",
           "    *** ERROR: AIR KINEMATIC VISCOSITY = -1.4620E-05 MUST NOT BE NEGATIVE ***"},
  // Gravity of 1e-20 listed the simulated spectrum with HS = ******** and ALFA = Inf and ended
  // normally; -9.81 and 1e-30 ended in bare error returns of the member segmentation.
  CardCase{"gravity_1e_minus_20_simulated_sea",
           &SIMULATED,
           "<GEOM",
           "CONS              1.   1.0E-20     1025.   1.19E-6     1.226  1.462E-5",
           "    *** ERROR: GRAVITY = 1.0000E-20" + BELOW_1},
  CardCase{"gravity_negative_simulated_sea",
           &SIMULATED,
           "<GEOM",
           "CONS              1.     -9.81     1025.   1.19E-6     1.226  1.462E-5",
           "    *** ERROR: GRAVITY = -9.8100E+00" + NOT_POSITIVE},
  CardCase{"gravity_1e_minus_30_frequency_domain",
           &FREQUENCY,
           "<GEOM",
           "CONS              1.   1.0E-30     1025.   1.19E-6     1.226  1.462E-5",
           "    *** ERROR: GRAVITY = 1.0000E-30" + BELOW_1},
  CardCase{"gravity_1_frequency_domain",
           &FREQUENCY,
           "<GEOM",
           "CONS              1.        1.     1025.   1.19E-6     1.226  1.462E-5",
           ""},
  // Water depths of 1e-30 ended in a bare error return of the member segmentation, of 0 and
  // less normally in the frequency domain.
  CardCase{"depth_1e_minus_30",
           &FREQUENCY,
           "DPTH",
           "DPTH         1.0E-30",
           "    *** ERROR: WATER DEPTH = 1.0000E-30" + BELOW_0_01},
  CardCase{"depth_0",
           &FREQUENCY,
           "DPTH",
           "DPTH              0.",
           "    *** ERROR: WATER DEPTH = 0.0000E+00" + NOT_POSITIVE},
  CardCase{"depth_negative",
           &FREQUENCY,
           "DPTH",
           "DPTH            -10.",
           "    *** ERROR: WATER DEPTH = -1.0000E+01" + NOT_POSITIVE},
  CardCase{"depth_0_01_calm_sea", &CALM, "DPTH", "DPTH            0.01", ""},
  CardCase{"phase_increment_3e38",
           &PILE,
           "SEA ",
           "SEA          1.  1.1       10.       12.        0.        0.   3.0E+38      -36.",
           "    *** ERROR: START OR INCREMENT OF A SEA STATE = 3.0000E+38" + BEYOND_20},
  // A wave period of 0: the start of a sea state stepped in phase was t / 0 (NaN in its row),
  // and stepped in time the wave set-up failed with no word on the period. A calm sea has
  // no period.
  CardCase{"airy_period_0_in_phase",
           &PILE,
           "SEA ",
           "SEA          1.  1.1       10.        0.        0.        0.       10.      -36.",
           "    *** ERROR: WAVE PERIOD = 0.0000E+00" + NOT_POSITIVE},
  CardCase{"airy_period_0_summary_off",
           &QUIET_PILE,
           "SEA ",
           "SEA          1.  1.1       10.        0.        0.        0.       10.      -36.",
           "    *** ERROR: WAVE PERIOD = 0.0000E+00" + NOT_POSITIVE},
  CardCase{"airy_period_negative",
           &PILE,
           "SEA ",
           "SEA          1.  1.1       10.      -12.        0.        0.        1.       36.",
           "    *** ERROR: WAVE PERIOD = -1.2000E+01" + NOT_POSITIVE},
  CardCase{"stokes_period_0_in_time",
           &PILE,
           "SEA ",
           "SEA          1.   5.       10.        0.        0.        0.        1.       36.",
           "    *** ERROR: WAVE PERIOD = 0.0000E+00" + NOT_POSITIVE},
  CardCase{"stream_function_period_0",
           &PILE,
           "SEA ",
           "SEA          1. 6.12       10.        0.        0.        0.       10.      -36.",
           "    *** ERROR: WAVE PERIOD = 0.0000E+00" + NOT_POSITIVE},
  CardCase{"cnoidal_period_0",
           &PILE,
           "SEA ",
           "SEA          1.   7.       10.        0.        0.        0.        1.       36.",
           "    *** ERROR: WAVE PERIOD = 0.0000E+00" + NOT_POSITIVE},
  // A period of 1e-6 s, with relaxed breaking limits, ended in a bare error return of the
  // member segmentation.
  CardCase{"airy_period_1e_minus_6",
           &PILE,
           "SEA ",
           "SEA          1.  1.1       10.    1.0E-6        0.        0.       10.      -36.",
           "    *** ERROR: WAVE PERIOD = 1.0000E-06" + BELOW_01_S},
  CardCase{"stokes_period_1e_minus_6",
           &PILE,
           "SEA ",
           "SEA          1.   5.       10.    1.0E-6        0.        0.        1.       36.",
           "    *** ERROR: WAVE PERIOD = 1.0000E-06" + BELOW_01_S},
  // A ripple of 0.1 s in the pile's 100 m of water.
  CardCase{"airy_period_0_1",
           &PILE,
           "SEA ",
           "SEA          1.  1.1     0.001       0.1        0.        0.       10.      -36.",
           ""},
  CardCase{"calm_sea_period_0_in_phase",
           &PILE,
           "SEA ",
           "SEA          1.   9.        0.        0.        0.        0.       10.       -1.",
           ""},
  CardCase{"calm_sea_period_0_in_time",
           &PILE,
           "SEA ",
           "SEA          1.   9.        0.        0.        0.        0.        0.        1.",
           ""},
  // Regular-wave periods from 1100 s were accepted: their lengths print as asterisks, and
  // from about 1e20 s as Inf with NaN kinematics; a NewWave of 1e10 s had NaN parameters.
  CardCase{"airy_period_1100",
           &PILE,
           "SEA ",
           "SEA          1.  1.1       10.     1100.        0.        0.       10.      -36.",
           "    *** ERROR: WAVE PERIOD = 1.1000E+03" + BEYOND_1000_S},
  CardCase{"airy_period_1e20",
           &PILE,
           "SEA ",
           "SEA          1.  1.1       10.   1.0E+20        0.        0.       10.      -36.",
           "    *** ERROR: WAVE PERIOD = 1.0000E+20" + BEYOND_1000_S},
  CardCase{"airy_period_1000",
           &PILE,
           "SEA ",
           "SEA          1.  1.1       10.     1000.        0.        0.       10.      -36.",
           ""},
  CardCase{"newwave_period_1e10",
           &NEWWAVE,
           "SEA ",
           "SEA          1.   8.       10.   1.0E+10        0.        0.       10.      -36.",
           "    *** ERROR: WAVE PERIOD = 1.0000E+10" + BEYOND_1000_S},
  // NewWave's Doppler current: an opposing current beyond the speed that blocks its shortest
  // component (2 pi 3.5 / 12 rad/s: 1.3383 m/s in deep water) ended in a bare "ERROR CALCULATING
  // WAVE PARAMETERS". A following current of 1e24 ended normally with a base shear of 2.2e4 N,
  // where every current from 1e4 to 1e21 gives the 5.8e5 N of the wave grown long.
  CardCase{
    "newwave_doppler_current_1e24",
    &NEWWAVE,
    "NEWW",
    "NEWW              1.        0.        0.        0.        0.        0.   1.0E+24",
    "    *** ERROR: NEWWAVE DOPPLER CURRENT US = 1.0000E+24 IS BEYOND THE LIMIT 1.0000E+10 ***"},
  CardCase{"newwave_doppler_current_1e10",
           &NEWWAVE,
           "NEWW",
           "NEWW              1.        0.        0.        0.        0.        0.   1.0E+10",
           ""},
  CardCase{"newwave_opposing_current_blocking",
           &NEWWAVE,
           "NEWW",
           "NEWW              1.        0.        0.        0.        0.        0.     -1.34",
           "    *** ERROR: NEWWAVE DOPPLER CURRENT US = -1.3400E+00 BLOCKS THE SHORTEST "
           "COMPONENTS: OPPOSING AT MOST 1.3383E+00 ***"},
  CardCase{"newwave_opposing_current_short_of_blocking",
           &NEWWAVE,
           "NEWW",
           "NEWW              1.        0.        0.        0.        0.        0.    -1.338",
           ""},
  // The NewWave spectrum's height from a crest of 95 m at a peak period of 12 s.
  CardCase{
    "newwave_spectrum_height_above_the_depth",
    &NEWWAVE,
    "SEA ",
    "SEA          1.   8.       95.       12.        0.        0.       10.      -36.",
    "    *** ERROR: SIGNIFICANT WAVE HEIGHT OF THE NEWWAVE SPECTRUM = 1.0053E+02 EXCEEDS THE "
    "WATER DEPTH 1.0000E+02 ***"},
  CardCase{"calm_sea_period_1e20",
           &PILE,
           "SEA ",
           "SEA          1.   9.        0.   1.0E+20        0.        0.        0.        1.",
           ""},
  // Mean wind speeds of 1e19 and 1e30 ended normally with Inf loads.
  CardCase{"wind_speed_1e19",
           &WINDY,
           "WIND",
           "WIND    1.   1.0E+19        0.        1.       10.      0.12   1.   0.",
           "    *** ERROR: MEAN WIND VELOCITY = 1.0000E+19 IS BEYOND THE LIMIT 1.0000E+06 ***"},
  CardCase{"wind_speed_1e30_spectral_formula",
           &WINDY,
           "WIND",
           "WIND    1.   1.0E+30        0.        1.       10.      0.12   1.   2.",
           "    *** ERROR: MEAN WIND VELOCITY = 1.0000E+30 IS BEYOND THE LIMIT 1.0000E+06 ***"},
  CardCase{"wind_speed_1e4",
           &WINDY,
           "WIND",
           "WIND    1.   1.0E+04        0.        1.       10.      0.12   1.   2.",
           ""},
  // Real winds in millimetres: 15 m/s, and a storm's 70 m/s, were refused beyond 1e4 mm/s.
  CardCase{"wind_15_m_per_s_in_millimetres",
           &WINDY_IN_MILLIMETRES,
           "WIND",
           "WIND    1.    15000.        0.        1.    10000.      0.12   1.   0.",
           ""},
  CardCase{"wind_70_m_per_s_in_millimetres",
           &WINDY_IN_MILLIMETRES,
           "WIND",
           "WIND    1.    70000.        0.        1.    10000.      0.12   1.   0.",
           ""},
  CardCase{"wind_40_m_per_s_in_millimetres_spectral_formula",
           &WINDY_IN_MILLIMETRES,
           "WIND",
           "WIND    1.    40000.        0.        1.    10000.      0.12   1.   2.",
           ""},
  // Values without meaning that ended normally with wrong or zero loads, or failed later: a
  // tank of diameter 0 or less (every wave load 0), negative specific masses (every load turned
  // round), negative depth-table coefficients (a base shear of 1.8e7 N for 2.1e5 N), a member
  // diameter of 0 (an execution error of the member set-up), a simulated sea whose cut-off
  // period lies above its spectrum (zero loads at every step), a NewWave peak factor of 1e30
  // (its error named the spectrum's height as asterisks).
  CardCase{"tank_diameter_50", &TANK, "TANK", "TANK            100.        0.       50.", ""},
  CardCase{"tank_diameter_0",
           &TANK,
           "TANK",
           "TANK            100.        0.        0.",
           "    *** ERROR: TANK DIAMETER ON CARD TYPE TANK = 0.0000E+00" + NOT_POSITIVE},
  CardCase{"tank_diameter_negative",
           &TANK,
           "TANK",
           "TANK            100.        0.      -50.",
           "    *** ERROR: TANK DIAMETER ON CARD TYPE TANK = -5.0000E+01" + NOT_POSITIVE},
  CardCase{"water_specific_mass_negative",
           &PILE,
           "<GEOM",
           "CONS              1.      9.81    -1025.   1.19E-6     1.226  1.462E-5",
           "    *** ERROR: WATER SPECIFIC MASS ON CARD TYPE CONS = -1.0250E+03" + NOT_NEGATIVE},
  CardCase{"air_specific_mass_negative",
           &WINDY,
           "<GEOM",
           "CONS              1.      9.81     1025.   1.19E-6    -1.226  1.462E-5",
           "    *** ERROR: AIR SPECIFIC MASS ON CARD TYPE CONS = -1.2260E+00" + NOT_NEGATIVE},
  CardCase{"depth_table_coefficients_negative",
           &PILE,
           "COEF",
           "COEF              0.      200.     -100.        0.     -100.",
           "    *** ERROR: DRAG COEFFICIENT CDN ON CARD TYPE COEF = -1.0000E+02" + NOT_NEGATIVE},
  CardCase{"depth_table_inertia_negative",
           &PILE,
           "COEF",
           "COEF              0.      200.       0.7        0.      -2.0",
           "    *** ERROR: INERTIA COEFFICIENT CMN ON CARD TYPE COEF = -2.0000E+00" + NOT_NEGATIVE},
  CardCase{"member_diameter_minus_0",
           &PILE,
           "DIAM",
           "DIAM              1.       -0.",
           "    *** ERROR: MEMBER DIAMETER ON CARD TYPE DIAM = -0.0000E+00" + NOT_ZERO},
  CardCase{"member_diameter_1e_minus_400",
           &PILE,
           "DIAM",
           "DIAM              1.    1E-400",
           "    *** ERROR: MEMBER DIAMETER ON CARD TYPE DIAM = 0.0000E+00" + NOT_ZERO},
  CardCase{"simulated_sea_calm_by_its_cut_off",
           &SIMULATED,
           "SPEC",
           "SPEC              1.       0.1        0.        0.        0.        0.        1.",
           "    *** ERROR: CUT-OFF PERIOD TCUT ON CARD TYPE SEAS = 2.0000E+00 LIES ABOVE THE "
           "LONGEST PERIOD OF THE SPECTRUM 2.5667E-01: THE SIMULATED SEA IS CALM ***"},
  CardCase{"simulated_sea_calm_by_its_time_step",
           &SIMULATED_BY_STEPS,
           "SPEC",
           "SPEC              1.       0.1        0.        0.        0.        0.        1.",
           "    *** ERROR: CUT-OFF PERIOD TCUT ON CARD TYPE SEAS = 5.0000E-01 LIES ABOVE THE "
           "LONGEST PERIOD OF THE SPECTRUM 2.5667E-01: THE SIMULATED SEA IS CALM ***"},
  CardCase{"newwave_peak_factor_1e30",
           &NEWWAVE,
           "NEWW",
           "NEWW              2.        1.   1.0E+30",
           "    *** ERROR: PEAK FACTOR GAMMA ON CARD TYPE NEWW = 1.0000E+30 IS BEYOND THE LIMIT "
           "2.0000E+01 ***"},
  CardCase{"newwave_peak_factor_7",
           &NEWWAVE,
           "NEWW",
           "NEWW              2.        1.        7.",
           ""},
  CardCase{"current_3e38",
           &PILE,
           "",
           "CRNT    1.        0.        0.        0.        0.   3.0E+38        0.        1.",
           "    *** ERROR: CURRENT VELOCITY = 3.0000E+38" + BEYOND_1E4},
  // Currents from 3e16 ended normally with NaN and Inf loads.
  CardCase{"current_3e16",
           &CURRENT,
           "CRNT",
           "CRNT    1.        0.        0.        0.        0.   3.0E+16        0.        1.",
           "    *** ERROR: CURRENT VELOCITY = 3.0000E+16" + BEYOND_1E4},
  CardCase{"current_1e4",
           &CURRENT,
           "CRNT",
           "CRNT    1.        0.        0.        0.        0.   1.0E+04        0.        1.",
           ""},
  // The power-law exponent of the wind: 1000 listed Inf and NaN winds at the point, 125 (for
  // 0.125) ended in a bare error return of the air drag coefficients.
  CardCase{"wind_exponent_1000",
           &WINDY_POINT,
           "WIND",
           "WIND    1.       40.        0.        1.       10.     1000.   1.   0.",
           "    *** ERROR: HEIGHT EXPONENT = 1.0000E+03" + BEYOND_1},
  CardCase{"wind_exponent_125",
           &WINDY_POINT,
           "WIND",
           "WIND    1.       40.        0.        1.       10.      125.   1.   0.",
           "    *** ERROR: HEIGHT EXPONENT = 1.2500E+02" + BEYOND_1},
  CardCase{"wind_exponent_1",
           &WINDY_POINT,
           "WIND",
           "WIND    1.       40.        0.        1.       10.        1.   1.   0.",
           ""},
  // A gust factor of 1e37 made the wind infinite, and one of 1e18 left the wind finite and made
  // its drag infinite: both are beyond the gust factor's limit.
  CardCase{"wind_gust_1e37_on_the_member",
           &WINDY_POINT,
           "WIND",
           GUST_1E37,
           GUST_BEYOND + "37" + BEYOND_10_FACTOR},
  CardCase{"wind_gust_1e18_on_the_member",
           &WINDY_POINT,
           "WIND",
           GUST_1E18,
           GUST_BEYOND + "18" + BEYOND_10_FACTOR},
  CardCase{"wind_gust_1e37_at_a_point",
           &SUBMERGED_WINDY_POINT,
           "WIND",
           GUST_1E37,
           GUST_BEYOND + "37" + BEYOND_10_FACTOR},
  // Values within their limits (or without one) whose product overflows: the strongest wind at
  // its largest gust factor over its lowest level, on the largest exponent, in air of the
  // largest specific mass, makes the wind's drag infinite (a growth of 1e19 m made the inertia
  // infinite before the growth had its limit, a weight factor of 1e38 the growth's weight before
  // the factor had its own: both are refused now, in every domain). The run stops at the first
  // result that is not finite and names it; traced, at the
  // first trace line that would list one (the traces of the points and their forces used to list
  // NaN and Inf before the last guard).
  CardCase{"wind_within_limits_on_the_member",
           &DENSE_WINDY_POINT,
           "WIND",
           STRONGEST_WIND,
           WIND_LOADS,
           3},
  CardCase{"wind_within_limits_on_the_member_traced",
           &DENSE_WINDY_POINT,
           "WIND",
           STRONGEST_WIND,
           WIND_LOADS,
           3,
           true},
  // The same wind in air of a real specific mass, on air drag coefficients at their limit: the
  // base shear is 3.4e30 N, the moment 3.7e32 N m.
  CardCase{"air_drag_at_its_limit_in_the_strongest_wind",
           &STRONGEST_WINDY_POINT,
           "<LOAD",
           AIR_DRAG_100,
           ""},
  CardCase{"heavy_growth", &PILE, "<LOAD", HEAVY_GROWTH, HEAVY_GROWTH_REFUSED, -1},
  CardCase{"heavy_growth_traced", &PILE, "<LOAD", HEAVY_GROWTH, HEAVY_GROWTH_REFUSED, -1, true},
  CardCase{"heavy_growth_frequency_domain",
           &FREQUENCY,
           "<LOAD",
           HEAVY_GROWTH,
           HEAVY_GROWTH_REFUSED,
           -1},
  CardCase{"heavy_growth_frequency_domain_traced",
           &FREQUENCY,
           "<LOAD",
           HEAVY_GROWTH,
           HEAVY_GROWTH_REFUSED,
           -1,
           true},
  CardCase{"heavy_growth_simulated_sea",
           &SIMULATED,
           "<LOAD",
           HEAVY_GROWTH,
           HEAVY_GROWTH_REFUSED,
           -1},
  CardCase{"heavy_growth_simulated_sea_traced",
           &SIMULATED,
           "<LOAD",
           HEAVY_GROWTH,
           HEAVY_GROWTH_REFUSED,
           -1,
           true},
  CardCase{"kinematics_point_under_the_floor",
           &PILE,
           "",
           "KPRT              0.        0.  -1.0E+05",
           "    *** ERROR: KPRT POINT NO.   1 LIES BELOW THE SEA FLOOR, Z = -1.0000E+05 ***"},
  CardCase{"kinematics_point_in_the_water",
           &PILE,
           "",
           "KPRT              0.        0.       50.",
           ""},
  // A calm irregular sea: its spectrum lists the period of its shape, not 0 / 0.
  CardCase{"calm_simulated_sea",
           &SIMULATED,
           "SPEC",
           "SPEC              0.        8.        0.        0.        0.        0.        1.",
           ""},
  // A zero up-crossing period of 0 listed HS = NaN, TZ = NaN, ALFA = Inf and ended in
  // execution errors of the loads; with a height of 0 as well it ended normally with NaN
  // kinematics.
  CardCase{"simulated_sea_period_0",
           &SIMULATED,
           "SPEC",
           "SPEC              6.        0.        0.        0.        0.        0.        1.",
           "    *** ERROR: ZERO UP-CROSSING PERIOD = 0.0000E+00" + NOT_POSITIVE},
  CardCase{"calm_simulated_sea_period_0",
           &SIMULATED,
           "SPEC",
           "SPEC              0.        0.        0.        0.        0.        0.        1.",
           "    *** ERROR: ZERO UP-CROSSING PERIOD = 0.0000E+00" + NOT_POSITIVE},
  // Periods of 1e-10 s and 1e-30 s listed HS = NaN, TZ = NaN, ALFA = Inf; 1e-3 s asterisks.
  CardCase{"simulated_sea_period_1e_minus_10",
           &SIMULATED,
           "SPEC",
           "SPEC              6.   1.0E-10        0.        0.        0.        0.        1.",
           "    *** ERROR: ZERO UP-CROSSING PERIOD = 1.0000E-10" + BELOW_01_S},
  CardCase{"simulated_sea_period_1e_minus_3",
           &SIMULATED,
           "SPEC",
           "SPEC              6.   1.0E-03        0.        0.        0.        0.        1.",
           "    *** ERROR: ZERO UP-CROSSING PERIOD = 1.0000E-03" + BELOW_01_S},
  // The spectrum of the statistical linearisation: -9 s gave the results of 9 s, 1e20 s and
  // 1e-30 s those of a calm sea, 0 an error return of its quadrature.
  CardCase{"frequency_spectrum_period_negative",
           &FREQUENCY,
           "SPEC",
           "SPEC              8.       -9.        0.        0.        0.        0.        2.",
           "    *** ERROR: ZERO UP-CROSSING PERIOD = -9.0000E+00" + NOT_POSITIVE},
  CardCase{"frequency_spectrum_period_0",
           &FREQUENCY,
           "SPEC",
           "SPEC              8.        0.        0.        0.        0.        0.        2.",
           "    *** ERROR: ZERO UP-CROSSING PERIOD = 0.0000E+00" + NOT_POSITIVE},
  CardCase{"frequency_spectrum_period_1e_minus_30",
           &FREQUENCY,
           "SPEC",
           "SPEC              8.   1.0E-30        0.        0.        0.        0.        2.",
           "    *** ERROR: ZERO UP-CROSSING PERIOD = 1.0000E-30" + BELOW_01_S},
  CardCase{"frequency_spectrum_period_1e20",
           &FREQUENCY,
           "SPEC",
           "SPEC              8.   1.0E+20        0.        0.        0.        0.        2.",
           "    *** ERROR: ZERO UP-CROSSING PERIOD = 1.0000E+20" + BEYOND_50_S},
  CardCase{"frequency_spectrum_period_50",
           &FREQUENCY,
           "SPEC",
           "SPEC              8.       50.        0.        0.        0.        0.        2.",
           ""},
  // Spectral heights of 1e19, 1e25 and 1e30 overflowed the velocity variances and made the drag
  // of every harmonic load 0, with a normal end; 1e15 and 1e17 the member loads.
  CardCase{"frequency_spectrum_height_1e19",
           &FREQUENCY,
           "SPEC",
           "SPEC         1.0E+19        9.        0.        0.        0.        0.        2.",
           "    *** ERROR: SIGNIFICANT WAVE HEIGHT = 1.0000E+19" + BEYOND_5E4},
  CardCase{"frequency_spectrum_height_1e25",
           &FREQUENCY,
           "SPEC",
           "SPEC         1.0E+25        9.        0.        0.        0.        0.        2.",
           "    *** ERROR: SIGNIFICANT WAVE HEIGHT = 1.0000E+25" + BEYOND_5E4},
  CardCase{"frequency_spectrum_height_1e30",
           &FREQUENCY,
           "SPEC",
           "SPEC         1.0E+30        9.        0.        0.        0.        0.        2.",
           "    *** ERROR: SIGNIFICANT WAVE HEIGHT = 1.0000E+30" + BEYOND_5E4},
  CardCase{"frequency_spectrum_height_1e15",
           &FREQUENCY,
           "SPEC",
           "SPEC         1.0E+15        9.        0.        0.        0.        0.        2.",
           "    *** ERROR: SIGNIFICANT WAVE HEIGHT = 1.0000E+15" + BEYOND_5E4},
  // A sea higher than its water depth of 100 m.
  CardCase{"frequency_spectrum_height_of_the_depth",
           &FREQUENCY,
           "SPEC",
           "SPEC            100.        9.        0.        0.        0.        0.        2.",
           ""},
  CardCase{"frequency_spectrum_height_above_the_depth",
           &FREQUENCY,
           "SPEC",
           "SPEC           100.1        9.        0.        0.        0.        0.        2.",
           "    *** ERROR: SIGNIFICANT WAVE HEIGHT = 1.0010E+02 EXCEEDS THE WATER DEPTH 1.0000E+02 "
           "***"},
  CardCase{"simulated_sea_height_above_the_depth",
           &SIMULATED,
           "SPEC",
           "SPEC           100.1        8.        0.        0.        0.        0.        1.",
           "    *** ERROR: SIGNIFICANT WAVE HEIGHT = 1.0010E+02 EXCEEDS THE WATER DEPTH 1.0000E+02 "
           "***"},
  CardCase{"frequency_spectrum_period_0_1",
           &FREQUENCY,
           "SPEC",
           "SPEC              8.       0.1        0.        0.        0.        0.        2.",
           ""},
  // A NewWave peak period of 0 failed in the breaking check that names Airy theory; with a
  // height of 0 and a period of 1e-30 s the set-up listed VAR2 = NaN.
  CardCase{"newwave_peak_period_0",
           &NEWWAVE,
           "SEA ",
           "SEA          1.   8.       10.        0.        0.        0.       10.      -36.",
           "    *** ERROR: WAVE PERIOD = 0.0000E+00" + NOT_POSITIVE},
  CardCase{"newwave_peak_period_1e_minus_30",
           &NEWWAVE,
           "SEA ",
           "SEA          1.   8.        0.   1.0E-30        0.        0.       10.      -36.",
           "    *** ERROR: WAVE PERIOD = 1.0000E-30" + BELOW_01_S},
  CardCase{"simulated_sea_height_1e20",
           &SIMULATED,
           "SPEC",
           "SPEC         1.0E+20        8.        0.        0.        0.        0.        1.",
           "    *** ERROR: SIGNIFICANT WAVE HEIGHT = 1.0000E+20" + BEYOND_5E4},
  CardCase{
    "simulated_sea_period_3e38",
    &SIMULATED,
    "SPEC",
    "SPEC              6.   3.0E+38        0.        0.        0.        0.        1.",
    "    *** ERROR: ZERO UP-CROSSING PERIOD = 3.0000E+38 IS BEYOND THE LIMIT 5.0000E+01 ***"},
  // A period of 1000 s listed TZ=****** in the summary.
  CardCase{"simulated_sea_period_1000",
           &SIMULATED,
           "SPEC",
           "SPEC              6.     1000.        0.        0.        0.        0.        1.",
           "    *** ERROR: ZERO UP-CROSSING PERIOD = 1.0000E+03" + BEYOND_50_S},
  CardCase{"simulated_sea_period_50",
           &SIMULATED,
           "SPEC",
           "SPEC              6.       50.        0.        0.        0.        0.        1.",
           ""},
  CardCase{"grid_radius_40", &SIMULATED, "GRID", "GRID             40.       10.", ""},
  // Grids of 1e11 m and 3e38 m: the lattice counts overflowed an integer, and PENTA's refusal
  // was passed over, in the grid's set-up.
  CardCase{"grid_radius_1e11",
           &SIMULATED,
           "GRID",
           "GRID         1.0E+11       10.",
           "    *** ERROR: RADMAX IS TOO LARGE FOR A SIMULATION GRID OF 15 COLUMNS OF 1.000E+01 M "
           "***"},
  CardCase{"grid_radius_3e38",
           &SIMULATED,
           "GRID",
           "GRID         3.0E+38       10.",
           "    *** ERROR: RADMAX IS TOO LARGE FOR A SIMULATION GRID OF 15 COLUMNS OF 1.000E+01 M "
           "***"},
  // The first load-case number of the pile's 36 load cases: the last at 16777216, the largest a
  // loads file holds exactly, runs; one more, or 2.15E9 (whose numbers wrapped past the int
  // range), is refused, with the summary on or off, the card's value quoted (2.15E9 was quoted
  // as the int it saturated to, 2147483647).
  CardCase{"first_load_case_at_its_limit", &PILE, "<GEOM", "LONO       16777181.", ""},
  CardCase{"first_load_case_beyond_its_limit",
           &PILE,
           "<GEOM",
           "LONO       16777182.",
           "    *** ERROR: INITIAL LOADCASE NUMBER ON CARD TYPE LONO =   16777182 WITH         36 "
           "LOAD CASES"},
  CardCase{"first_load_case_2_15e9_summary_off",
           &QUIET_PILE,
           "<GEOM",
           "LONO          2.15E9",
           "    *** ERROR: INITIAL LOADCASE NUMBER ON CARD TYPE LONO = 2.1500E+09 WITH         36 "
           "LOAD CASES"},
  CardCase{"first_load_case_2_15e9",
           &PILE,
           "<GEOM",
           "LONO          2.15E9",
           "    *** ERROR: INITIAL LOADCASE NUMBER ON CARD TYPE LONO = 2.1500E+09 WITH         36 "
           "LOAD CASES"},
  // A negative top superelement type (-2, taken as -1) ended in a system error of GEOSRF (exit
  // 1), also with the summary off. The error quotes the card's value, not the whole number it
  // was taken as (-2 printed -1, -5 printed -4). -1 is taken as 0, a type not given.
  CardCase{"top_superelement_negative",
           &SIMULATED,
           "MODE",
           "MODE              0.        0.       -2.",
           "    *** ERROR: THE VALUE OF ISETOP ON CARD TYPE MODE =         -2 IS NO SUPERELEMENT "
           "TYPE ***"},
  CardCase{"top_superelement_minus_5",
           &SIMULATED,
           "MODE",
           "MODE              0.        0.       -5.",
           "    *** ERROR: THE VALUE OF ISETOP ON CARD TYPE MODE =         -5 IS NO SUPERELEMENT "
           "TYPE ***"},
  CardCase{"top_superelement_minus_1",
           &SIMULATED,
           "MODE",
           "MODE              0.        0.       -1.",
           "    *** ERROR: THE VALUE OF ISETOP MUST BE SET WHEN THE GEOMETRY IS TO BE EXTRACTED "
           "FROM THE INTERFACE FILE ***"},
  CardCase{"top_superelement_negative_summary_off",
           &SIMULATED_NEGATIVE_TOP,
           "<GEOM",
           "DBUG             10.       -1.",
           "    *** ERROR: THE VALUE OF ISETOP ON CARD TYPE MODE =         -2 IS NO SUPERELEMENT "
           "TYPE ***"},
};

INSTANTIATE_TEST_SUITE_P(Cards,
                         HostileCard,
                         ::testing::ValuesIn(CARD_CASES),
                         test_support::CaseName());

// Every case not traced already, once more at the highest print level: its traces list only
// finite numbers, and it ends as it does untraced.
std::vector<CardCase> traced_cases()
{
  std::vector<CardCase> traced;
  for (const CardCase& c : CARD_CASES) {
    if (c.traced)
      continue;
    traced.push_back(c);
    traced.back().traced = true;
  }
  return traced;
}

INSTANTIATE_TEST_SUITE_P(Traced,
                         HostileCard,
                         ::testing::ValuesIn(traced_cases()),
                         test_support::CaseName{"level 99"});

// The kinematics example in millimetres (tonnes for masses, so forces stay in newtons): its wind
// of 40 m/s was refused as beyond 1e4. It lists the wind of the metre run times 1000 and the
// same base shears, the overturning moments times 1000.
TEST_F(HostileCard, KinematicsExampleInMillimetres)
{
  {
    std::ofstream out(dir_ / "KAVEL.INP");
    for (const char* l :
         {"KAVEL",
          "CONS              1.     9810.  1.025E-9      1.19 1.226E-12     14.62",
          "GEOM",
          "NODE              1.        0.        0.        0.",
          "NODE              2.        0.        0.   110000.",
          "MEMB              1.        1.        2.        1.",
          "DIAM              1.     1500.",
          "HYDR",
          "COEF              0.   200000.       0.7        0.       2.0",
          "LOAD",
          "DPTH         100000.",
          "CRNT    1.        0.        0.        0.        0.      500.        0.        1.",
          "CRNT    1.        0.        0.        0.   120000.     1000.        0.        1.",
          "WIND    1.    40000.        0.        1.    10000.     0.125   1.   0.",
          "SEA          1.  1.2    10000.       10.        0.        0.       90.       -4.",
          "SEAO         1.   0.   1.   1.   1.   0.   0.   0.   1.   0.",
          "SEA          2.  1.3    10000.       10.        0.        0.        0.       -1.",
          "SEAO         2.   0.   1.   0.   1.",
          "KPRT              0.        0.        0.",
          "KPRT              0.        0.    50000.",
          "KPRT              0.        0.   100000.",
          "KPRT              0.        0.   105000.",
          "KPRT              0.        0.   120000.",
          "END"})
      out << l << '\n';
  }
  ASSERT_EQ(test_support::run_program_in_process(dir_.path(), {}), 0);
  const Lines lis = test_support::read_lines(dir_ / "KAVEL.LIS");
  for (const std::string& line :
       {NORMAL_END,
        std::string("     4    5.000E+03               3.668E+04   0.000E+00"),
        std::string("     5    2.000E+04               4.362E+04   0.000E+00"),
        std::string("       MAXIMUM BASE SHEAR         = 3.7769E+05  AT PHASE =    0.0"),
        std::string("       MAXIMUM OVERTURNING MOMENT = 2.8670E+10  AT PHASE =    0.0"),
        std::string("       MAXIMUM BASE SHEAR         = 1.4498E+05  AT PHASE =    0.0"),
        std::string("       MAXIMUM OVERTURNING MOMENT = 1.1273E+10  AT PHASE =    0.0")})
    EXPECT_NE(std::find(lis.begin(), lis.end(), line), lis.end()) << line;
}

} // namespace

} // namespace driver_hostile_cards_test
