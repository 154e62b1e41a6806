// value_guards_test.cpp: the bounds of the value guards, each with a value at the bound, which is
// accepted and listed in full wherever the summary shows it, and one just beyond, which is an
// input error with its line; every case with the summary on and off. Real jobs in millimetres,
// in feet and a tank model at 1:100 in metres pass every bound at once.
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "input/input_support.h"
#include "input/summary_support.h"

namespace input_value_guards_test {

namespace {

using input_test::card;
using input_test::laid;
using summary_test::Cards;
using summary_test::frequency_domain;
using summary_test::growth;
using summary_test::hydr;
using summary_test::Input;
using summary_test::kave;
using summary_test::load;
using summary_test::sea;
using summary_test::special;
using summary_test::wind;

// A CONS card in the user's units: gravity, water specific mass and viscosity, air specific
// mass and viscosity.
std::string cons(std::string_view GRAV,
                 std::string_view VISW = "1.19E-6",
                 std::string_view VISA = "1.462E-5")
{
  return card("CONS", {"1.", GRAV, "1025.", VISW, "1.226", VISA});
}

// A sea simulated on the grid from a Pierson-Moskowitz spectrum of HS and TZ.
Cards simulated_sea(std::string_view HS, std::string_view TZ = "8.")
{
  return summary_test::simulated("1.", HS, TZ);
}

// A NewWave sea state of crest A and peak period 12 s on spectrum SPECTRUM with the Doppler
// current US.
Cards newwave(std::string_view A, std::string_view US, std::string_view SPECTRUM = "1.")
{
  return {card("NEWW", {SPECTRUM, "0.", "", "", "", "", US}), card("NEWW", {}), sea("1.", "8.", A)};
}

// The pile of the summary tests with the diameter D on its DIAM card.
Input pile_of_diameter(std::string_view D)
{
  Input in;
  in.structure = false;
  in.geom = summary_test::pile("0.", "110.", D);
  return in;
}

Input with_depth(std::string_view DEPTH, Cards LOAD)
{
  Input in;
  in.depth = false;
  in.load = {card("DPTH", {DEPTH})};
  in.load.insert(in.load.end(), LOAD.begin(), LOAD.end());
  return in;
}

struct BoundCase {
  const char* name;
  Input input;
  // Refused: the error line. Accepted: the summary's line that shows the value at the bound
  // (asterisks where it is wider than its field), or "" where the summary does not show it.
  std::string line;
  bool refused;
};

void PrintTo(const BoundCase& C, std::ostream* OS)
{
  *OS << C.name;
}

const std::string ERROR = "    *** ERROR: ";

const std::vector<BoundCase>& cases()
{
  static const std::vector<BoundCase> C = {
    // The significant wave height of the spectra in use.
    {"FrequencyHeightAtItsLimit",
     with_depth("5.0E+04", frequency_domain("5.0E+04")),
     "    HS=   50000.000  TZ=  9.00   SIGMAA=0.0700   SIGMAB=0.0900   GAMMA=3.3000",
     false},
    {"FrequencyHeightBeyondItsLimit",
     with_depth("5.0E+04", frequency_domain("5.0001E+04")),
     ERROR + "SIGNIFICANT WAVE HEIGHT = 5.0001E+04 IS BEYOND THE LIMIT 5.0000E+04 ***",
     true},
    {"FrequencyHeightOfTheDepth", load(frequency_domain("100.")), "", false},
    {"FrequencyHeightAboveTheDepth",
     load(frequency_domain("100.01")),
     ERROR + "SIGNIFICANT WAVE HEIGHT = 1.0001E+02 EXCEEDS THE WATER DEPTH 1.0000E+02 ***",
     true},
    {"FrequencyHeightAboveTheSecondDepth",
     [] {
       Input in = load(frequency_domain("60."));
       in.load.insert(in.load.begin(), card("DPTH", {"50."}));
       return in;
     }(),
     ERROR + "SIGNIFICANT WAVE HEIGHT = 6.0000E+01 EXCEEDS THE WATER DEPTH 5.0000E+01 ***",
     true},
    {"SimulatedHeightAtItsLimit",
     with_depth("5.0E+04", simulated_sea("5.0E+04")),
     "    HS=   50000.000   TZ=  8.00",
     false},
    {"SimulatedHeightBeyondItsLimit",
     with_depth("5.0E+04", simulated_sea("5.0001E+04")),
     ERROR + "SIGNIFICANT WAVE HEIGHT = 5.0001E+04 IS BEYOND THE LIMIT 5.0000E+04 ***",
     true},
    {"SimulatedHeightAboveTheDepth",
     load(simulated_sea("100.01")),
     ERROR + "SIGNIFICANT WAVE HEIGHT = 1.0001E+02 EXCEEDS THE WATER DEPTH 1.0000E+02 ***",
     true},
    // The zero up-crossing period of the spectra in use.
    {"SimulatedPeriodAtItsLimit",
     load(simulated_sea("6.", "50.")),
     "    HS=       6.000   TZ= 50.00",
     false},
    {"SimulatedPeriodBeyondItsLimit",
     load(simulated_sea("6.", "50.01")),
     ERROR + "ZERO UP-CROSSING PERIOD = 5.0010E+01 IS BEYOND THE LIMIT 5.0000E+01 ***",
     true},
    {"FrequencyPeriodAtItsLimit",
     load(frequency_domain("8.", "50.")),
     "    HS=       8.000  TZ= 50.00   SIGMAA=0.0700   SIGMAB=0.0900   GAMMA=3.3000",
     false},
    {"FrequencyPeriodBeyondItsLimit",
     load(frequency_domain("8.", "50.01")),
     ERROR + "ZERO UP-CROSSING PERIOD = 5.0010E+01 IS BEYOND THE LIMIT 5.0000E+01 ***",
     true},
    // Gravity: m/s2, ft/s2 and mm/s2 all pass.
    {"GravityAtItsFloor", kave({cons("1.")}), "    GRAVITY                   = 0.1000E+01", false},
    {"GravityInFeet", kave({cons("32.2")}), "    GRAVITY                   = 0.3220E+02", false},
    {"GravityInMillimetres",
     kave({cons("9810.")}),
     "    GRAVITY                   = 0.9810E+04",
     false},
    {"GravityBelowItsFloor",
     kave({cons("0.999")}),
     ERROR + "GRAVITY = 9.9900E-01 IS BELOW THE LIMIT 1.0000E+00 ***",
     true},
    {"GravityNegative",
     kave({cons("-9.81")}),
     ERROR + "GRAVITY = -9.8100E+00 MUST BE GREATER THAN 0.0 ***",
     true},
    // The water depth.
    {"DepthAtItsFloor", with_depth("0.01", {}), "    DEPTH=       0.010", false},
    {"DepthBelowItsFloor",
     with_depth("0.0099", {}),
     ERROR + "WATER DEPTH = 9.9000E-03 IS BELOW THE LIMIT 1.0000E-02 ***",
     true},
    {"DepthZero",
     with_depth("0.", {}),
     ERROR + "WATER DEPTH = 0.0000E+00 MUST BE GREATER THAN 0.0 ***",
     true},
    {"DepthNegative",
     with_depth("-10.", {}),
     ERROR + "WATER DEPTH = -1.0000E+01 MUST BE GREATER THAN 0.0 ***",
     true},
    // The kinematic viscosities: 0 is a value not given.
    {"ViscositiesNotGiven",
     kave({cons("9.81", "0.", "0.")}),
     "    WATER KINEMATIC VISCOSITY = 0.0000E+00",
     false},
    {"WaterViscosityNegative",
     kave({cons("9.81", "-1.19E-6")}),
     ERROR + "WATER KINEMATIC VISCOSITY = -1.1900E-06 MUST NOT BE NEGATIVE ***",
     true},
    {"AirViscosityNegative",
     kave({cons("9.81", "1.19E-6", "-1.462E-5")}),
     ERROR + "AIR KINEMATIC VISCOSITY = -1.4620E-05 MUST NOT BE NEGATIVE ***",
     true},
    // Member diameters; a negative DIAM diameter is a flooded member of its magnitude, -999999
    // one without a diameter, and a negative SPEC diameter keeps the member's.
    {"DiameterAtItsLimit", pile_of_diameter("1.0E+05"), "          1             0.10E+06", false},
    {"DiameterBeyondItsLimit",
     pile_of_diameter("1.0001E+05"),
     ERROR + "MEMBER DIAMETER = 1.0001E+05 IS BEYOND THE LIMIT 1.0000E+05 ***",
     true},
    {"FloodedDiameterAtItsLimit",
     pile_of_diameter("-1.0E+05"),
     "          1            -0.10E+06",
     false},
    {"FloodedDiameterBeyondItsLimit",
     pile_of_diameter("-1.0001E5"),
     ERROR + "MEMBER DIAMETER = -1.0001E+05 IS BEYOND THE LIMIT 1.0000E+05 ***",
     true},
    {"NoDiameterCode", pile_of_diameter("-999999."), "", false},
    {"SpecialDiameterAtItsLimit",
     hydr({special("1.0E+05")}),
     "        1                               0          1     100000.000 -1.000 -1.000 -1.000 -1.000",
     false},
    {"SpecialDiameterBeyondItsLimit",
     hydr({special("1.0001E+05")}),
     ERROR + "MEMBER DIAMETER = 1.0001E+05 IS BEYOND THE LIMIT 1.0000E+05 ***",
     true},
    {"SpecialDiameterKept", hydr({special("-1.0E+30")}), "", false},
    {"CoefficientTableDiameterBeyondItsLimit",
     hydr({card("CDIA", {"1.0001E+05", "1.", "2."})}),
     ERROR + "MEMBER DIAMETER = 1.0001E+05 IS BEYOND THE LIMIT 1.0000E+05 ***",
     true},
    // Marine growth and roughness.
    {"GrowthAtItsLimit",
     hydr({growth("1.0E+04", "1.0E+04")}),
     "                          0.000     200.000   10000.000   10000.000     1         0    1.0000",
     false},
    {"GrowthBeyondItsLimit",
     hydr({growth("1.0001E+04")}),
     ERROR + "MARINE GROWTH THICKNESS OR ROUGHNESS = 1.0001E+04 IS BEYOND THE LIMIT 1.0000E+04 ***",
     true},
    {"RoughnessBeyondItsLimit",
     hydr({growth("0.05", "1.0001E+04")}),
     ERROR + "MARINE GROWTH THICKNESS OR ROUGHNESS = 1.0001E+04 IS BEYOND THE LIMIT 1.0000E+04 ***",
     true},
    // Drag and inertia coefficients, and air drag coefficients.
    {"CoefficientAtItsLimit",
     hydr({special("-1.", "100.", "100.")}),
     "        1                               0          1     RETAINED  100.000 -1.000100.000 -1.000",
     false},
    {"CoefficientBeyondItsLimit",
     hydr({card("COEF", {"0.", "200.", "100.01", "0.", "2."})}),
     ERROR + "DRAG OR INERTIA COEFFICIENT = 1.0001E+02 IS BEYOND THE LIMIT 1.0000E+02 ***",
     true},
    {"DirectionalCoefficientAtItsLimit",
     hydr({summary_test::narrow(
       "CDIR", 6, {"1.", "", "", "", "", "100.", "1.", "1.", "2.", "2.", "2."})}),
     "        1                              0          1          100.000  1.000  1.000  2.000  2.000  2.000",
     false},
    {"DirectionalCoefficientBeyondItsLimit",
     hydr({summary_test::narrow(
       "CDIR", 6, {"1.", "", "", "", "", "101.", "1.", "1.", "2.", "2.", "2."})}),
     ERROR + "DRAG OR INERTIA COEFFICIENT = 1.0100E+02 IS BEYOND THE LIMIT 1.0000E+02 ***",
     true},
    {"AirDragAtItsLimit",
     hydr({laid(
       "CDWN",
       11,
       {{10, "1."}, {10, ""}, {10, ""}, {5, ""}, {5, ""}, {5, "100."}, {5, ""}, {5, "100."}})}),
     "        1                               0          1          *****           *****",
     false},
    {"AirDragBeyondItsLimit",
     hydr({laid(
       "CDWN",
       11,
       {{10, "1."}, {10, ""}, {10, ""}, {5, ""}, {5, ""}, {5, "100.1"}, {5, ""}, {5, "1."}})}),
     ERROR + "AIR DRAG COEFFICIENT = 1.0010E+02 IS BEYOND THE LIMIT 1.0000E+02 ***",
     true},
    // A last card's second point of Reynolds number 0 is not given, whatever its coefficients:
    // the air drag table and its guards take the first point alone.
    {"AirDragPointWithoutAReynoldsNumber",
     hydr({summary_test::air_drag("1.E5", "1.2", "0.8", "0.", "-1.", "200.")}),
     "      1.00E+05   1.200           0.800",
     false},
    // Mean wind speeds: a storm's 70 m/s in millimetres, and a wind beyond the limit.
    {"WindOfAStormInMillimetres",
     load({wind({.velocity = "7.0E+04"})}),
     "       1   70000.000     0.000     1.000    10.000     0.120     -----       0",
     false},
    {"WindBeyondItsLimit",
     load({wind({.velocity = "1.0E+07"})}),
     ERROR + "MEAN WIND VELOCITY = 1.0000E+07 IS BEYOND THE LIMIT 1.0000E+06 ***",
     true},
    // The NewWave peak factor of a JONSWAP spectrum: real seas have 1 to 7.
    {"PeakFactorAtItsLimit",
     load({card("NEWW", {"2.", "0.", "20."}), card("NEWW", {}), sea("1.", "8.", "10.")}),
     "    JONSWAP PARAMETER           GAMMA   =   20.000",
     false},
    {"PeakFactorBeyondItsLimit",
     load({card("NEWW", {"2.", "0.", "20.01"}), card("NEWW", {}), sea("1.", "8.", "10.")}),
     ERROR + "PEAK FACTOR GAMMA ON CARD TYPE NEWW = 2.0010E+01 IS BEYOND THE LIMIT 2.0000E+01 ***",
     true},
    // The cut-off period of a simulated sea (TCUT 4 s here): its spectrum of zero up-crossing
    // period TZ keeps a share of 1e-6 of its variance above 2.5668 TZ.
    {"CutOffShortOfTheSpectrum", load(simulated_sea("1.", "1.56")), "", false},
    {"CutOffAboveTheSpectrum",
     load(simulated_sea("1.", "1.5")),
     ERROR + "CUT-OFF PERIOD TCUT ON CARD TYPE SEAS = 4.0000E+00 LIES ABOVE THE LONGEST PERIOD OF "
             "THE SPECTRUM 3.8501E+00: THE SIMULATED SEA IS CALM ***",
     true},
    {"CutOffOfACalmSea", load(simulated_sea("0.", "0.1")), "", false},
    // Values with no meaning: a tank or member diameter of 0, negative specific masses and
    // depth- or diameter-table coefficients. (0 is a specific mass not given, and a negative
    // SPEC value keeps the member's.)
    {"TankDiameterZero",
     load({card("TANK", {"100.", "0.", "0."})}),
     ERROR + "TANK DIAMETER ON CARD TYPE TANK = 0.0000E+00 MUST BE GREATER THAN 0.0 ***",
     true},
    {"TankDiameterAtItsLimit",
     load({card("TANK", {"2.0E+05", "0.", "2.0E+05"}), sea("1.", "9.")}),
     "    TANK DIAMETER               DIAM    = 200000.000",
     false},
    {"TankDiameterBeyondItsLimit",
     load({card("TANK", {"5.0E+05", "0.", "2.0001E+05"})}),
     ERROR + "TANK DIAMETER ON CARD TYPE TANK = 2.0001E+05 IS BEYOND THE LIMIT 2.0000E+05 ***",
     true},
    {"MemberDiameterZero",
     pile_of_diameter("0."),
     ERROR + "MEMBER DIAMETER ON CARD TYPE DIAM = 0.0000E+00 MUST NOT BE ZERO ***",
     true},
    {"SpecificMassesNotGiven",
     kave({card("CONS", {"1.", "9.81", "0.", "1.19E-6", "0.", "1.462E-5"})}),
     "    AIR SPECIFIC MASS         = 0.0000E+00",
     false},
    {"WaterSpecificMassNegative",
     kave({card("CONS", {"1.", "9.81", "-1025.", "1.19E-6", "1.226", "1.462E-5"})}),
     ERROR + "WATER SPECIFIC MASS ON CARD TYPE CONS = -1.0250E+03 MUST NOT BE NEGATIVE ***",
     true},
    {"AirSpecificMassNegative",
     kave({card("CONS", {"1.", "9.81", "1025.", "1.19E-6", "-1.226", "1.462E-5"})}),
     ERROR + "AIR SPECIFIC MASS ON CARD TYPE CONS = -1.2260E+00 MUST NOT BE NEGATIVE ***",
     true},
    {"DepthTableLongitudinalDragNegative",
     hydr({card("COEF", {"0.", "200.", "0.7", "-0.1", "2."})}),
     ERROR + "DRAG COEFFICIENT CDL ON CARD TYPE COEF = -1.0000E-01 MUST NOT BE NEGATIVE ***",
     true},
    {"DiameterTableInertiaNegative",
     hydr({card("CDIA", {"1.", "1.", "-2."})}),
     ERROR + "INERTIA COEFFICIENT CMN ON CARD TYPE CDIA = -2.0000E+00 MUST NOT BE NEGATIVE ***",
     true},
    // The period of a regular wave: 0.1 s for every theory.
    {"AiryPeriodAtItsFloor", load({sea("1.", "1.1", "0.001", "0.1")}), "", false},
    {"AiryPeriodBelowItsFloor",
     load({sea("1.", "1.1", "0.001", "0.0999")}),
     ERROR + "WAVE PERIOD = 9.9900E-02 IS BELOW THE LIMIT 1.0000E-01 ***",
     true},
    {"StokesPeriodAtItsFloor", load({sea("1.", "5.", "0.001", "0.1")}), "", false},
    {"StokesPeriodBelowItsFloor",
     load({sea("1.", "5.", "0.001", "0.0999")}),
     ERROR + "WAVE PERIOD = 9.9900E-02 IS BELOW THE LIMIT 1.0000E-01 ***",
     true},
    {"StreamFunctionPeriodAtItsFloor", load({sea("1.", "6.12", "0.001", "0.1")}), "", false},
    {"StreamFunctionPeriodBelowItsFloor",
     load({sea("1.", "6.12", "0.001", "1.0E-6")}),
     ERROR + "WAVE PERIOD = 1.0000E-06 IS BELOW THE LIMIT 1.0000E-01 ***",
     true},
    {"CnoidalPeriodAtItsFloor", load({sea("1.", "7.", "0.001", "0.1")}), "", false},
    {"CnoidalPeriodBelowItsFloor",
     load({sea("1.", "7.", "0.001", "0.0999")}),
     ERROR + "WAVE PERIOD = 9.9900E-02 IS BELOW THE LIMIT 1.0000E-01 ***",
     true},
    // NewWave: the Doppler current within 1e10 (wider than the NewWave table's F8.3, which shows
    // asterisks) and short of blocking the highest component, 2 pi 3.5 / TP = 1.8326 rad/s at TP
    // = 12 s; in 100 m of water the deep-water speed g / (4 w) = 1.33827, in 1 m less.
    {"DopplerCurrentAtItsLimit",
     load(newwave("10.", "1.0E+10")),
     "    DOPPLER SHIFT CURRENT VELO. US      = ********",
     false},
    {"DopplerCurrentBeyondItsLimit",
     load(newwave("10.", "1.0001E10")),
     ERROR + "NEWWAVE DOPPLER CURRENT US = 1.0001E+10 IS BEYOND THE LIMIT 1.0000E+10 ***",
     true},
    {"OpposingCurrentShortOfBlocking", load(newwave("10.", "-1.338")), "", false},
    {"OpposingCurrentBlocking",
     load(newwave("10.", "-1.3384")),
     ERROR + "NEWWAVE DOPPLER CURRENT US = -1.3384E+00 BLOCKS THE SHORTEST COMPONENTS: OPPOSING AT "
             "MOST 1.3383E+00 ***",
     true},
    {"OpposingCurrentShortOfBlockingInShallowWater",
     with_depth("1.", newwave("0.5", "-1.258")),
     "",
     false},
    {"OpposingCurrentBlockingInShallowWater",
     with_depth("1.", newwave("0.5", "-1.2584")),
     ERROR + "NEWWAVE DOPPLER CURRENT US = -1.2584E+00 BLOCKS THE SHORTEST COMPONENTS: OPPOSING AT "
             "MOST 1.2583E+00 ***",
     true},
    // A user spectrum up to 2 rad/s: g / (4 w) = 1.22625 in deep water.
    {"OpposingCurrentBlockingAUserSpectrum",
     [] {
       Input in = load(newwave("10.", "-1.227", "3."));
       for (const auto& c : {card("OMEG", {"", "3."}),
                             card("OMEG", {"0.5", "1.", "2."}),
                             card("DENS", {"", "3."}),
                             card("DENS", {"1.", "2.", "1."})})
         in.load.push_back(c);
       return in;
     }(),
     ERROR + "NEWWAVE DOPPLER CURRENT US = -1.2270E+00 BLOCKS THE SHORTEST COMPONENTS: OPPOSING AT "
             "MOST 1.2263E+00 ***",
     true},
    // The NewWave spectrum's height, HS = 4 A / sqrt(2 ln(10800 / TZ)), TZ = 0.7104 TP for the
    // Pierson-Moskowitz spectrum: 1.0582 A at TP = 12 s.
    {"NewWaveSpectrumHeightShortOfItsLimit",
     with_depth("1.0E+05", newwave("4.72E+04", "0.")),
     "",
     false},
    {"NewWaveSpectrumHeightBeyondItsLimit",
     with_depth("1.0E+05", newwave("4.73E+04", "0.")),
     ERROR + "SIGNIFICANT WAVE HEIGHT OF THE NEWWAVE SPECTRUM = 5.0052E+04 IS BEYOND THE LIMIT "
             "5.0000E+04 ***",
     true},
    {"NewWaveSpectrumHeightAboveTheDepth",
     load(newwave("95.", "0.")),
     ERROR + "SIGNIFICANT WAVE HEIGHT OF THE NEWWAVE SPECTRUM = 1.0053E+02 EXCEEDS THE WATER DEPTH "
             "1.0000E+02 ***",
     true},
    // Real jobs: a jacket in millimetres (g 9810 mm/s2, 150 m of water, a 15 m sea of 14 s,
    // a 10 m column, 200 mm of growth, a current of 2 m/s, a storm wind of 70 m/s), one in
    // feet, and a tank model at 1:100 in metres (1.5 m of water, a 0.15 m sea of 1.4 s,
    // members of 1.5 cm, the storm wind at 7 m/s).
    {"JacketInMillimetres",
     [] {
       Input in = pile_of_diameter("1.0E+04");
       in.kave = {card("CONS", {"1.", "9810.", "1.025E-9", "1.19", "1.226E-12", "14.62"})};
       in.hydr = {growth("200.")};
       in.depth = false;
       in.load = {card("DPTH", {"1.5E+05"}), wind({.velocity = "7.0E+04", .level = "1.0E+04"})};
       for (const auto& c : frequency_domain("1.5E+04", "14."))
         in.load.push_back(c);
       for (std::string_view Z : {"0.", "1.6E+05"})
         in.load.push_back(laid("CRNT",
                                6,
                                {{5, "1."},
                                 {10, "0."},
                                 {10, "0."},
                                 {10, "0."},
                                 {10, Z},
                                 {10, "2000."},
                                 {10, "0."},
                                 {10, "1."}}));
       return in;
     }(),
     "",
     false},
    {"JacketInFeet",
     [] {
       Input in = pile_of_diameter("30.");
       in.kave = {card("CONS", {"1.", "32.2", "1.99", "1.28E-5", "2.38E-3", "1.57E-4"})};
       in.hydr = {growth("0.5")};
       in.depth = false;
       in.load = {card("DPTH", {"500."}), wind({.velocity = "230.", .level = "33."})};
       for (const auto& c : simulated_sea("50.", "14."))
         in.load.push_back(c);
       return in;
     }(),
     "",
     false},
    {"TankModelInMetres",
     [] {
       Input in = pile_of_diameter("0.015");
       in.depth = false;
       in.load = {card("DPTH", {"1.5"}), wind({.velocity = "7.", .level = "0.1"})};
       for (const auto& c : frequency_domain("0.15", "1.4"))
         in.load.push_back(c);
       return in;
     }(),
     "",
     false},
  };
  return C;
}

class ValueBound : public ::testing::TestWithParam<std::tuple<BoundCase, bool>> {};

TEST_P(ValueBound, AcceptsTheBoundAndRefusesBeyondIt)
{
  const auto& [c, off] = GetParam();
  const Input in = off ? summary_test::summary_off(c.input) : c.input;
  const auto run = input_test::run_input(in.text());
  ASSERT_TRUE(run.lines_with("*** ERROR CARD").empty());
  if (c.refused) {
    input_test::expect_refused(run, c.line, off);
    return;
  }
  // A bound wider than its field of the summary is listed as asterisks there, as the case's line
  // shows; every other field is shown in full.
  summary_test::expect_accepted(run, !off, c.line, c.line.find("****") == std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Bounds,
                         ValueBound,
                         ::testing::Combine(::testing::ValuesIn(cases()), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_SummaryOff" : "_SummaryOn");
                         });

} // namespace

} // namespace input_value_guards_test
