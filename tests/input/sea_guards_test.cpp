// sea_guards_test.cpp: the value guards of the spectrum card, the marine growth, the mudplane of
// a structure on cards (after its node check), the calm simulated sea of every spectrum type, the
// NewWave crest amplitude and the NewWave current over a user spectrum whose last points carry no
// energy. Each bound with a value at it, which is accepted, and one just beyond, which is an input
// error naming its card and field; lengths in metres and in millimetres; every case with the
// summary on and off.
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "input/input_support.h"
#include "input/summary_support.h"

namespace input_sea_guards_test {

namespace {

using input_test::card;
using summary_test::frequency_domain;
using summary_test::growth;
using summary_test::hydr;
using summary_test::in_millimetres;
using summary_test::Input;
using summary_test::load;
using summary_test::sea;
using summary_test::simulated;

const std::string ERROR = "    *** ERROR: ";

// The pile from Z1 to Z2 on cards (node 3 at Z3, in no member, when given) with the mudplane
// elevation MUDP ("" for no MUDP card).
Input pile(std::string_view Z1,
           std::string_view Z2,
           std::string_view MUDP,
           std::string_view Z3 = "")
{
  Input in;
  in.structure = false;
  in.geom = summary_test::pile(Z1, Z2);
  if (!Z3.empty())
    in.geom.push_back(card("NODE", {"3.", "0.", "0.", Z3}));
  if (!MUDP.empty())
    in.geom.push_back(card("MUDP", {MUDP}));
  return in;
}

// A NewWave of the user spectrum with the points 0.5, 1, 2 rad/s of densities 1, 2, 1, then
// 2.5 and 4 rad/s of density 0, on the Doppler current US.
Input user_newwave(std::string_view US)
{
  return load({card("NEWW", {"3.", "0.", "", "", "", "", US}),
               card("NEWW", {}),
               card("OMEG", {"", "5."}),
               card("OMEG", {"0.5", "1.", "2.", "2.5", "4."}),
               card("DENS", {"", "5."}),
               card("DENS", {"1.", "2.", "1.", "0.", "0."}),
               sea("1.", "8.", "10.")});
}

struct BoundCase {
  const char* name;
  Input input;
  // Refused: the error line. Accepted: the summary's line that shows the value, or "".
  std::string line;
  bool refused;
  // Accepted values shown in full by the summary. A JONSWAP GAMMA of 10 to 20 is not: the
  // spectrum line prints it as F6.4, whose asterisks are the listing's rule.
  bool shown = true;
  // Refused with "" as LINE: the summary's line, and the line with the summary off.
  std::string on_line = "";
  std::string off_line = "";
};

void PrintTo(const BoundCase& C, std::ostream* OS)
{
  *OS << C.name;
}

const std::vector<BoundCase>& cases()
{
  static const std::vector<BoundCase> C = {
    // The spectral height: 0 is a calm sea asked for; below 0 there is no sea.
    {"SimulatedHeightZero", load(simulated("1.", "0.")), "    HS=       0.000   TZ=  8.00", false},
    {"SimulatedHeightNegative",
     load(simulated("1.", "-0.001")),
     ERROR + "SIGNIFICANT WAVE HEIGHT HS ON CARD TYPE SPEC = -1.0000E-03 MUST NOT BE NEGATIVE ***",
     true},
    {"SimulatedHeightInMillimetres",
     in_millimetres(load(simulated("1.", "6000."))),
     "    HS=    6000.000   TZ=  8.00",
     false},
    {"SimulatedHeightNegativeInMillimetres",
     in_millimetres(load(simulated("1.", "-1."))),
     ERROR + "SIGNIFICANT WAVE HEIGHT HS ON CARD TYPE SPEC = -1.0000E+00 MUST NOT BE NEGATIVE ***",
     true},
    {"JonswapHeightNegative",
     load(simulated("2.", "-6.")),
     ERROR + "SIGNIFICANT WAVE HEIGHT HS ON CARD TYPE SPEC = -6.0000E+00 MUST NOT BE NEGATIVE ***",
     true},
    {"TabulatedHeightNegative",
     load(simulated("3.", "-6.")),
     ERROR + "SIGNIFICANT WAVE HEIGHT HS ON CARD TYPE SPEC = -6.0000E+00 MUST NOT BE NEGATIVE ***",
     true},
    {"FrequencyHeightZero", load(frequency_domain("0.")), "", false},
    {"FrequencyHeightNegative",
     load(frequency_domain("-0.001")),
     ERROR + "SIGNIFICANT WAVE HEIGHT HS ON CARD TYPE SPEC = -1.0000E-03 MUST NOT BE NEGATIVE ***",
     true},
    // The JONSWAP peak factor, within the NewWave card's bounds 1 and 20; below 1E-6 it is not
    // given (3.3); a Pierson-Moskowitz spectrum does not use it.
    {"JonswapGammaNotGiven",
     load(simulated("2.", "6.")),
     "    HS=       6.000  TZ=  8.00   SIGMAA=0.0700   SIGMAB=0.0900   GAMMA=3.3000",
     false},
    {"JonswapGammaNegativeNotGiven",
     load(simulated("2.", "6.", "8.", "-1.")),
     "    HS=       6.000  TZ=  8.00   SIGMAA=0.0700   SIGMAB=0.0900   GAMMA=3.3000",
     false},
    {"JonswapGammaAtItsFloor",
     load(simulated("2.", "6.", "8.", "1.")),
     "    HS=       6.000  TZ=  8.00   SIGMAA=0.0700   SIGMAB=0.0900   GAMMA=1.0000",
     false},
    // Given from 1E-6 on: 5E-4 (below 1E-3) is listed as it stands and refused below the floor;
    // 5E-7 is not given.
    {"JonswapGammaOf5EMinus4Given",
     load(simulated("2.", "6.", "8.", "0.0005")),
     "",
     true,
     true,
     "    HS=       6.000  TZ=  8.00   SIGMAA=0.0700   SIGMAB=0.0900   GAMMA=0.0005",
     ERROR + "PEAK FACTOR GAMMA ON CARD TYPE SPEC = 5.0000E-04 IS BELOW THE LIMIT 1.0000E+00 ***"},
    {"JonswapGammaOf5EMinus7NotGiven",
     load(simulated("2.", "6.", "8.", "5.E-7")),
     "    HS=       6.000  TZ=  8.00   SIGMAA=0.0700   SIGMAB=0.0900   GAMMA=3.3000",
     false},
    {"JonswapGammaBelowItsFloor",
     load(simulated("2.", "6.", "8.", "0.999")),
     ERROR + "PEAK FACTOR GAMMA ON CARD TYPE SPEC = 9.9900E-01 IS BELOW THE LIMIT 1.0000E+00 ***",
     true},
    {"JonswapGammaAtItsLimit", load(simulated("2.", "6.", "8.", "20.")), "", false, false},
    {"JonswapGammaBeyondItsLimit",
     load(simulated("2.", "6.", "8.", "20.01")),
     ERROR + "PEAK FACTOR GAMMA ON CARD TYPE SPEC = 2.0010E+01 IS BEYOND THE LIMIT 2.0000E+01 ***",
     true},
    // The NewWave card's peak factor, whose floor the summary's table gives in its remark; with
    // the summary off the error line alone.
    {"NewWaveGammaAtTheSharedFloor",
     load({card("NEWW", {"2.", "0.", "1."}), card("NEWW", {}), sea("1.", "8.", "10.")}),
     "    JONSWAP PARAMETER           GAMMA   =    1.000",
     false},
    {"NewWaveGammaBelowTheSharedFloor",
     load({card("NEWW", {"2.", "0.", "0.999"}), card("NEWW", {}), sea("1.", "8.", "10.")}),
     "",
     true,
     true,
     "    JONSWAP PARAMETER           GAMMA   =    0.999   *** ERROR : GAMMA MUST BE >= 1.0",
     ERROR + "PEAK FACTOR GAMMA ON CARD TYPE NEWW = 9.9900E-01 IS BELOW THE LIMIT 1.0000E+00 ***"},
    {"PiersonMoskowitzGammaUnused", load(simulated("1.", "6.", "8.", "0.5")), "", false},
    {"FrequencyGammaAtItsFloor",
     load(frequency_domain("8.", "9.", "1.")),
     "    HS=       8.000  TZ=  9.00   SIGMAA=0.0700   SIGMAB=0.0900   GAMMA=1.0000",
     false},
    {"FrequencyGammaBelowItsFloor",
     load(frequency_domain("8.", "9.", "0.999")),
     ERROR + "PEAK FACTOR GAMMA ON CARD TYPE SPEC = 9.9900E-01 IS BELOW THE LIMIT 1.0000E+00 ***",
     true},
    {"FrequencyGammaBeyondItsLimit",
     load(frequency_domain("8.", "9.", "20.01")),
     ERROR + "PEAK FACTOR GAMMA ON CARD TYPE SPEC = 2.0010E+01 IS BEYOND THE LIMIT 2.0000E+01 ***",
     true},
    // The tabulated spectrum (type 3): the simulation draws the JONSWAP spectrum of the SPEC
    // card, whose share above TCUT 4 s falls to 1e-6 at 2.5668 TZ; without the card the sea is
    // calm.
    {"TabulatedCutOffShortOfTheSpectrum", load(simulated("3.", "1.", "1.56")), "", false},
    {"TabulatedCutOffAboveTheSpectrum",
     load(simulated("3.", "1.", "1.5")),
     ERROR + "CUT-OFF PERIOD TCUT ON CARD TYPE SEAS = 4.0000E+00 LIES ABOVE THE LONGEST PERIOD OF "
             "THE SPECTRUM 3.8501E+00: THE SIMULATED SEA IS CALM ***",
     true},
    {"TabulatedWithoutItsSea",
     load(simulated("3.", "", "", "", false)),
     ERROR + "SPECTRUM TYPE ISPECT ON CARD TYPE SEAS = 3.0000E+00 SIMULATES THE SEA OF CARD TYPE "
             "SPEC, WHICH IS MISSING: THE SIMULATED SEA IS CALM ***",
     true},
    // Marine growth: 0 is none, and a weight factor of 0 growth without weight.
    {"GrowthZero",
     hydr({growth("0.")}),
     "                          0.000     200.000       0.000       0.000     1         0    1.0000",
     false},
    {"GrowthNegative",
     hydr({growth("-0.001")}),
     ERROR +
       "MARINE GROWTH THICKNESS HMGRW ON CARD TYPE MGRW = -1.0000E-03 MUST NOT BE NEGATIVE ***",
     true},
    {"GrowthInMillimetres",
     in_millimetres(hydr({growth("300.")})),
     "                          0.000     200.000     300.000       0.000     1         0    1.0000",
     false},
    {"GrowthNegativeInMillimetres",
     in_millimetres(hydr({growth("-1.")})),
     ERROR +
       "MARINE GROWTH THICKNESS HMGRW ON CARD TYPE MGRW = -1.0000E+00 MUST NOT BE NEGATIVE ***",
     true},
    {"GrowthWeightFactorZero",
     hydr({growth("0.1", "0.", "0.")}),
     "                          0.000     200.000       0.100       0.000     1         0    0.0000",
     false},
    {"GrowthWeightFactorNegative",
     hydr({growth("0.1", "0.", "-.001")}), // five columns (F5.0)
     ERROR + "GROWTH WEIGHT FACTOR GRWFAC ON CARD TYPE MGRW = -1.0000E-03 MUST NOT BE NEGATIVE ***",
     true},
    {"GrowthWeightFactorAtItsLimit",
     hydr({growth("0.1", "0.", "100.")}),
     "                          0.000     200.000       0.100       0.000     1         0  100.0000",
     false},
    {"GrowthWeightFactorBeyondItsLimit",
     hydr({growth("0.1", "0.", "100.1")}), // the next value five columns hold
     ERROR + "GROWTH WEIGHT FACTOR GRWFAC ON CARD TYPE MGRW = 1.0010E+02 IS BEYOND THE LIMIT "
             "1.0000E+02 ***",
     true},
    // The mudplane of a structure on cards: some part of the members above it.
    {"MudplaneBelowTheTop", pile("0.", "110.", "109.99"), "", false},
    {"MudplaneAtTheTop",
     pile("0.", "110.", "110."),
     ERROR + "MUDPLANE ELEVATION ON CARD TYPE MUDP = 1.1000E+02 LEAVES NO PART OF THE STRUCTURE "
             "ABOVE IT: ITS Z RUNS FROM  0.0000E+00 TO  1.1000E+02 ***",
     true},
    {"MudplaneBelowTheTopInMillimetres",
     in_millimetres(pile("0.", "1.1E+05", "1.0999E+05")),
     "",
     false},
    {"MudplaneAtTheTopInMillimetres",
     in_millimetres(pile("0.", "1.1E+05", "1.1E+05")),
     ERROR + "MUDPLANE ELEVATION ON CARD TYPE MUDP = 1.1000E+05 LEAVES NO PART OF THE STRUCTURE "
             "ABOVE IT: ITS Z RUNS FROM  0.0000E+00 TO  1.1000E+05 ***",
     true},
    // A structure flat in z: one horizontal member 5 below the mudplane.
    {"HorizontalMemberBelowTheMudplane",
     [] {
       Input in;
       in.structure = false;
       in.geom = summary_test::pile("-5.", "-5.", "1.5", "10.");
       in.geom.push_back(card("MUDP", {"0."}));
       return in;
     }(),
     ERROR + "MUDPLANE ELEVATION ON CARD TYPE MUDP = 0.0000E+00 LEAVES NO PART OF THE STRUCTURE "
             "ABOVE IT: ITS Z RUNS FROM -5.0000E+00 TO -5.0000E+00 ***",
     true},
    // Without a MUDP card the mudplane is at 0, the default the error names; a node in no member
    // is no part of the structure.
    {"StructureBelowTheDefaultMudplane",
     pile("-100.", "-10.", "", "50."),
     ERROR + "THE DEFAULT MUDPLANE ELEVATION (NO CARD TYPE MUDP) = 0.0000E+00 LEAVES NO PART OF "
             "THE STRUCTURE ABOVE IT: ITS Z RUNS FROM -1.0000E+02 TO -1.0000E+01 ***",
     true},
    // A member to node 9, which no NODE card defines, from node 1 on the default mudplane: the
    // undefined node is no point of the structure, and its own error is the one listed (the
    // mudplane check took it for z = 0 and refused the structure instead).
    {"MemberToAnUndefinedNode",
     [] {
       Input in;
       in.structure = false;
       in.geom = {card("NODE", {"1.", "0.", "0.", "0."}),
                  card("MEMB", {"1.", "1.", "9.", "1."}),
                  card("DIAM", {"1.", "1.5"})};
       return in;
     }(),
     ERROR + "NODE NUMBER       9 AT END 2 OF MEMBER       1 IS NOT DEFINED ON CARD TYPE NODE ***",
     true},
    // NewWave's crest amplitude: the smallest positive one runs; a trough (negative) has no crest
    // whose half-wave durations the set-up can find, and 0 no spectrum: both ended in the wave
    // stage. Its stretching depth, (DS / A) A, is not refused for the amplitude's sign too.
    {"NewWaveSmallestAmplitude",
     load({card("NEWW", {"1."}), card("NEWW", {}), sea("1.", "8.", "0.01")}),
     "",
     false},
    {"NewWaveTrough",
     load({card("NEWW", {"1.", "", "", "0.5"}), card("NEWW", {}), sea("1.", "8.", "-10.")}),
     ERROR + "NEWWAVE CREST AMPLITUDE ON CARD TYPE SEA = -1.0000E+01 MUST BE GREATER THAN 0.0 ***",
     true},
    {"NewWaveOfNoAmplitude",
     load({card("NEWW", {"1."}), card("NEWW", {}), sea("1.", "8.", "0.")}),
     ERROR + "NEWWAVE CREST AMPLITUDE ON CARD TYPE SEA = 0.0000E+00 MUST BE GREATER THAN 0.0 ***",
     true},
    // NewWave on an opposing current: the user spectrum carries energy up to 2.5 rad/s (its
    // points of density 0 above are left out), where the deep-water blocking speed g / (4 w) is
    // 0.981; the highest point, 4 rad/s, would block from 0.613.
    {"OpposingCurrentShortOfTheEnergeticComponents", user_newwave("-0.98"), "", false},
    {"OpposingCurrentBlockingTheEnergeticComponents",
     user_newwave("-0.982"),
     ERROR + "NEWWAVE DOPPLER CURRENT US = -9.8200E-01 BLOCKS THE SHORTEST COMPONENTS: OPPOSING AT "
             "MOST 9.8100E-01 ***",
     true},
  };
  return C;
}

class SeaGuard : public ::testing::TestWithParam<std::tuple<BoundCase, bool>> {};

TEST_P(SeaGuard, AcceptsTheBoundAndRefusesBeyondIt)
{
  const auto& [c, off] = GetParam();
  const Input in = off ? summary_test::summary_off(c.input) : c.input;
  // The structure on cards is set up as the driver sets it up, with its node and mudplane
  // checks.
  const auto run = input_test::run_input(in.text(), true);
  ASSERT_TRUE(run.lines_with("*** ERROR CARD").empty());
  if (c.refused) {
    // The line the summary lists, or where the summary alone has a line of its own, the line
    // of the check that stands in for it with the summary off.
    input_test::expect_refused(run, !c.line.empty() ? c.line : off ? c.off_line : c.on_line, off);
    return;
  }
  summary_test::expect_accepted(run, !off, c.line, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Bounds,
                         SeaGuard,
                         ::testing::Combine(::testing::ValuesIn(cases()), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_SummaryOff" : "_SummaryOn");
                         });

} // namespace

} // namespace input_sea_guards_test
