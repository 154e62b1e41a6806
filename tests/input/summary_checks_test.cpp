// summary_checks_test.cpp: the consistency checks of the input summary, one case per check: the
// input (a small clean batch structure with a water depth, plus the case's cards), the error or
// warning line the summary lists for it (exact, trailing blanks aside), and whether the input
// then ends with input errors. A clean input and an input with one fault in every data set
// show that nothing is reported that is not wrong, and that every fault is reported at once.
#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "input/input_support.h"
#include "input/summary_support.h"
#include "support/case_names.h"

namespace input_summary_checks_test {

namespace {

using input_test::card;
using input_test::laid;
using summary_test::air_drag;
using summary_test::coefficient;
using summary_test::Input;
using summary_test::narrow;
using summary_test::sea;
using summary_test::seao;
using summary_test::seas;
using summary_test::wind;

// The name LOADS starts in column 11 and the 35 blanks carry the card on to column 50, so
// FORMATTED stands in columns 51 to 59. A changed blank count moves the word out of that place.
// With a second depth and ILFSAV 1, this card is what separates SeveralDepthsFormatted, which is
// accepted, from SeveralDepthsUnformatted, which ends in an error.
const std::string FORMATTED_LOADS = "FWAV      LOADS" + std::string(35, ' ') + "FORMATTED";

// A SEAF card (6X,F4.0,7E10.2): LINMET, current table, heading.
std::string seaf(std::string_view LINMET,
                 std::string_view CURRENT = "",
                 std::string_view HEADING = "0.")
{
  // The 6X of the format puts the first field in column 7: LINMET takes columns 7 to 10, the
  // current table 11 to 20 and the heading 21 to 30. The remaining E10.2 fields are not given. A
  // LINMET such as "2." keeps its point and must fit in four columns.
  return laid("SEAF", 7, {{4, LINMET}, {10, CURRENT}, {10, HEADING}});
}

// A MEMG or MEMS card (10X,3F10.0,3F5.0) for one member with its IMEM.
std::string by_member(std::string_view KEY, std::string_view MEMBER, std::string_view IMEM)
{
  // The two empty fields of 10 and two of 5 hold the places between the member (columns 11 to 20)
  // and IMEM (columns 51 to 55). Dropping one would shift IMEM into another value's columns. One
  // layout serves both keys because MEMG in the hydrodynamic data and MEMS in the load data have
  // the same format.
  return laid(KEY, 11, {{10, MEMBER}, {10, ""}, {10, ""}, {5, ""}, {5, ""}, {5, IMEM}});
}

// An MGRW card (10X,5E10.2,2F5.0): Z1, Z2, HMGRW, HROUGH, INFLG, IMEM, GRWFAC.
std::string mgrw(std::string_view HROUGH, std::string_view IMEM)
{
  // Only the roughness and the IMEM number differ between cases; the rest is one fixed growth
  // layer from 0 to 100. HROUGH falls in columns 41 to 50 and IMEM in 61 to 65. A HROUGH of 0.01
  // gives the input a nonzero roughness, which RoughnessOutOfRange needs so that its nonzero CDRG
  // table is not merely ignored.
  return laid(
    "MGRW",
    11,
    {{10, "0."}, {10, "100."}, {10, "0.05"}, {10, HROUGH}, {10, "0."}, {5, IMEM}, {5, "1."}});
}

// A drag or inertia card of Reynolds-number kind 1 with roughness R and one point.
std::string rn_card(std::string_view KEY, std::string_view R = "0.")
{
  // Drag and inertia cards made here agree in kind and, by default, in roughness 0, so a CDRG and
  // CMAS pair adds no fault of its own. Cases that want a mismatch replace one of the two with a
  // coefficient card of kind 2, or pass another R.
  return coefficient(KEY, {"1.", R, "1.E5", "1.2"});
}

// One row of the table in cases(). Rows are filled by position, so a new field belongs at the end
// with a default value, as alone has; put in the middle, it would shift the values of the existing
// rows.
struct CheckCase {
  // Printed for a failing case, so it has to tell one row from the others.
  const char* name;
  // The four card lists are filled in the order kave, geom, hydr, load when a row writes
  // Input{...} directly; an empty pair of braces keeps a list's place.
  Input input;
  // Compared as a whole line, so leading blanks and blanks inside the text count. Where a message
  // runs over several lines, the row gives just one of them, sometimes the second, as in
  // ApiWithDragTable.
  const char* line; // the listing line of the finding
  // True expects IERR -1. False expects IERR 0 and also that the summary has no error line.
  bool error;       // an input error (else a warning or note)
  // The one error line of the listing: a value the summary refuses, which no guard lists again.
  bool alone = false;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// namespace of CheckCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const CheckCase& C, std::ostream* OS)
{
  *OS << C.name;
}

// Run-control cards on top of an otherwise clean input. This helper and the next three each fill
// one list and leave the other defaults, so the fault under test is meant to be the only one.
Input kave(std::vector<std::string> CARDS)
{
  Input in;
  in.kave = std::move(CARDS);
  return in;
}
// The cards join the standing structure rather than replace it: UndefinedCategory adds just member
// 2 with category 3 and relies on the nodes already there. Wrap the result in without_structure
// when the case's cards must be the whole geometry.
Input geom(std::vector<std::string> CARDS)
{
  Input in;
  in.geom = std::move(CARDS);
  return in;
}
// No sea state is given here, so these inputs may also draw the warning that NoSeaStates expects.
// That does no harm, because a row checks its own line and the error lines, not other warnings.
Input hydr(std::vector<std::string> CARDS)
{
  Input in;
  in.hydr = std::move(CARDS);
  return in;
}
// The input's own water depth stays, so a single DPTH card of 120 in this list already makes a
// second depth.
Input load(std::vector<std::string> CARDS)
{
  Input in;
  in.load = std::move(CARDS);
  return in;
}
// Takes its input by value, so it can wrap another helper's result and hand on a changed copy.
// NoNodes, NoMembers and NoDiameters depend on it: with the standing structure present, the data
// set they leave out would still be defined.
Input without_structure(Input IN)
{
  IN.structure = false;
  return IN;
}
// Removes the depth that a default input brings along, which is the only way a case here can reach
// the missing DPTH error.
Input without_depth(Input IN)
{
  IN.depth = false;
  return IN;
}
// Sets the whole run-control list, replacing what the input had there. It is meant to go around
// load(), whose run-control list is empty, for faults that need cards of both data sets, such as
// option 3 with a deterministic wave.
Input with_kave(Input IN, std::vector<std::string> CARDS)
{
  IN.kave = std::move(CARDS);
  return IN;
}

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. To add a check, add a row: the suite below makes a test from each one.
const std::vector<CheckCase>& cases()
{
  // Rows stand in the order of the input's data sets. A row's cards must be readable as cards,
  // since a card error stops its test before the line is looked for. Neighbouring rows often fix a
  // limit from both sides or by its first bad value: wave "6.23" asks for stream function order
  // 23, one above the maximum of 22, and "6.30" for order 30, which shows that the trailing zero
  // is not lost.
  static const std::vector<CheckCase> C = {
    // Run control.
    {"IgfsavOneIsSetToZero",
     kave({card("MODE", {"1.", "0.", "5."})}),
     "    *** WARNING: THE VALUE OF IGFSAV IS SET TO ZERO",
     false},
    {"IgfsavTwoCannotRestore",
     kave({card("MODE", {"2.", "0.", "5."})}),
     "    *** ERROR: NOT POSSIBLE TO RESTORE GEOMETRY",
     true},
    {"IgfsavSevenIsMeaningless",
     kave({card("MODE", {"7.", "0.", "5."})}),
     "    *** ERROR: THE VALUE OF IGFSAV IS MEANINGLESS ***",
     true},
    {"IlfsavThreeIsMeaningless",
     kave({card("MODE", {"0.", "3.", "5."})}),
     "    *** ERROR: THE VALUE OF ILFSAV IS MEANINGLESS ***",
     true},
    {"IsetopMissing",
     kave({card("MODE", {"0.", "0.", "0."})}),
     "    *** ERROR: THE VALUE OF ISETOP MUST BE SET WHEN THE GEOMETRY IS TO BE EXTRACTED FROM THE "
     "INTERFACE FILE ***",
     true},
    // A units switch other than 0 or 1 is a card error of CONS; the summary's refusal of it is
    // reached by the record form (card_value_errors_test.cpp).
    {"NegativeLono",
     kave({card("LONO", {"-5."})}),
     " *** ERROR: THE INITIAL LOADCASE NUMBER =       -5   MUST BE GREATER THAN ZERO",
     true},
    {"OptionThreeDeterministic",
     with_kave(load({sea("1.", "1.1")}), {card("OPTI", {"0.", "0.", "1."})}),
     " *** ERROR: OPTION (3) IS ONLY AVAILABLE FOR ANALYSIS",
     true},
    {"OptionOneWithoutSeaStates",
     kave({card("OPTI", {"1."})}),
     " *** ERROR: OPTION (1) IS ONLY AVAILABLE FOR ANALYSIS",
     true},
    // Geometry.
    {"NoNodes",
     without_structure(geom({card("MEMB", {"1.", "1.", "2.", "1."}), card("DIAM", {"1.", "1.5"})})),
     "    *** ERROR: NO NODE COORDINATES DEFINED ***",
     true},
    {"NoMembers",
     without_structure(geom({card("NODE", {"1."}), card("DIAM", {"1.", "1.5"})})),
     "    *** ERROR: NO MEMBERS DEFINED ***",
     true},
    {"NoDiameters",
     without_structure(geom({card("NODE", {"1."}), card("MEMB", {"1.", "1.", "2.", "1."})})),
     "    *** ERROR: NO DIAMETER CATEGORIES DEFINED ***",
     true},
    {"UndefinedCategory",
     geom({card("MEMB", {"2.", "1.", "2.", "3."})}),
     "    *** ERROR: UNDEFINED DIAMETER CATEGORIES ARE REFERENCED ON CARD TYPE MEMB ***",
     true},
    {"MembersIgnoredInInterfaceMode",
     without_structure(
       Input{{card("MODE", {"0.", "0.", "5."})}, {card("MEMB", {"1.", "1.", "2.", "1."})}, {}, {}}),
     "    *** WARNING: INFORMATION ON CARD TYPE MEMB IS IGNORED IN INTERFACE MODE ***",
     false},
    // Hydrodynamic data.
    {"ApiWithDragTable",
     hydr({"API ", rn_card("CDRG"), rn_card("CMAS")}),
     "               DO NOT USE CDRG COMBINED WITH API ***",
     true},
    {"ApiInTimeDomain",
     Input{{}, {}, {"API "}, {seas({"0.", "0.", "1.", "1.", "", "100.", "1.", "4."})}},
     "    *** ERROR: THE API COMMAND IS ONLY APPLICABLE FOR DETERMINISTIC WAVE LOAD ANALYSIS ***",
     true},
    {"InertiaTableMissing",
     hydr({rn_card("CDRG")}),
     "    *** ERROR:SPECIFICATION OF INERTIA COEFFICIENTS AS FUNCTION OF REYNOLDSNUMBER ARE "
     "MISSING ***",
     true},
    {"DragTableMissing",
     hydr({coefficient("CMAS", {"2.", "0.", "5.", "2.0"})}),
     "    *** ERROR: SPECIFICATION OF DRAG COEFFICIENTS AS FUNCTION OF KEULEGAN-CARPENTER NUMBER "
     "ARE MISSING ***",
     true},
    {"TableKindsDiffer",
     hydr({rn_card("CDRG"), coefficient("CMAS", {"2.", "0.", "5.", "2.0"})}),
     "               FUNCTION IDENTIFIER CTID IS NOT EQUAL FOR DRAG AND INERTIA COEFFICIENT "
     "SPECIFICATION ***",
     true},
    {"BothKindsInOneTable",
     hydr({rn_card("CDRG"), coefficient("CDRG", {"2.", "", "5.", "1.0"}), rn_card("CMAS")}),
     "               CDN AS FUNCTION OF BOTH REYNOLDS NUMBER AND KEULEGAN CARPENTER NUMBER ARE "
     "SPECIFIED ***",
     true},
    // A kind written "1" without its point is a card error (card_value_errors_test.cpp); one
    // not given leaves the table without an abscissa.
    {"KindNotGivenIsMeaningless",
     hydr({coefficient("CDRG", {"", "0.", "1.E5", "1.2"}), rn_card("CMAS")}),
     "    *** ERROR: THE VALUE OF CTID IS MEANINGLESS ON CARD TYPE CDRG ***",
     true},
    {"TablesWithDiameterTable",
     hydr({rn_card("CDRG"), rn_card("CMAS"), card("CDIA", {"1.", "0.7", "2.0"})}),
     "               CDN AND CMN AS FUNCTION OF BOTH KC/RN-NUMBER AND MEMBER DIAMETER IS "
     "SPECIFIED ***",
     true},
    {"CalmSeaWithCurrentAndKcTables",
     Input{
       {},
       {},
       {coefficient("CDRG", {"2.", "0.", "5.", "1.0"}),
        coefficient("CMAS", {"2.", "0.", "5.", "2.0"})},
       {laid(
          "CRNT",
          6,
          {{5, "1."}, {10, ""}, {10, ""}, {10, ""}, {10, "0."}, {10, "0.5"}, {10, ""}, {10, "1."}}),
        sea("1.", "9.", "0.", "0.", "0.", "0."),
        seao({"1.", "", "", "1."})}},
     "               KEULEGAN-CARPENTER NUMBER DEPENDENCE IS NOT APPLICABLE",
     true},
    {"ReynoldsTablesWithLinearisation",
     Input{{},
           {},
           {rn_card("CDRG"), rn_card("CMAS")},
           {seaf("1."),
            card("FRQ", {"1.", "", "", "10."}),
            card("SPEC", {"8.", "10.", "", "", "", "", "1."})}},
     "               IS NOT APPLICABLE FOR FREQUENCY DOMAIN CALCULATIONS WITH EQUIVALENT "
     "LINEARIZATION ***",
     true},
    {"ViscosityForReynoldsNumbers",
     Input{
       {card("CONS", {"1.", "9.81", "1025.", "0.", "1.2", "1.E-5"})}, {}, {rn_card("CDRG")}, {}},
     "    *** ERROR: FLUID KINEMATIC VISCOSITY MUST BE SPECIFIED WHEN COEFFICIENTS",
     true},
    {"RoughnessZeroNotFirst",
     hydr({rn_card("CDRG", "0."), rn_card("CDRG", "-0.5"), rn_card("CMAS")}),
     "    *** ERROR: CDRG-TABLE FOR ROUGHNUM=0 MUST BE THE FIRST TABLE SPECIFIED ***",
     true},
    {"NoRoughnessZero",
     hydr({rn_card("CDRG", "0.05"), rn_card("CMAS")}),
     "    *** ERROR: NO ROUGHNUM=0 IS SPECIFIED TO USE WITH HROUGH=0 ***",
     true},
    {"NonzeroRoughnessIgnored",
     hydr({rn_card("CDRG", "0."), rn_card("CDRG", "0.05"), rn_card("CMAS")}),
     "    *** WARNING: CDRG-TABLES FOR NONZERO ROUGHNUM WILL BE IGNORED BECAUSE NO NONZERO",
     false},
    {"RoughnessOutOfRange",
     hydr({rn_card("CDRG", "0."), rn_card("CDRG", "12.5"), rn_card("CMAS"), mgrw("0.01", "1.")}),
     "    *** WARNING: ROUGHNUM AND/OR RN-VALUE OUTSIDE  NORMAL RANGE ***",
     false},
    {"NoCoefficientsAtAll",
     Input{},
     "    *** WARNING: HYDRODYNAMIC COEFFICIENTS HAVE NOT BEEN "
     "SPECIFIED BY THE KAVEL ANALYSIS",
     false},
    {"ApiMembersNotImplemented",
     hydr({laid("APIM", 11, {{5, ""}, {10, "1."}, {10, ""}, {5, ""}, {5, ""}, {5, ""}})}),
     "    *** ERROR: APIMEM IS NOT IMPLEMENTED ***",
     true},
    {"MemgImemZero",
     hydr({mgrw("0.", "1."), by_member("MEMG", "1.", "0.")}),
     "    *** ERROR: IMEM=0 IS AN ILLEGAL VALUE",
     true},
    {"MemgImemMissing",
     hydr({mgrw("0.", "1."), mgrw("0.", "2."), by_member("MEMG", "1.", "3.")}),
     "    *** ERROR: MGRW CARD WITH IMEM=    3 DO NOT EXISTS",
     true},
    {"CpriUnknownType",
     hydr({"CPRI      WIND"}),
     " *** ERROR: ILLEGAL TYPE ON CARD CPRI : WIND",
     true},
    {"ImassThree",
     hydr({card("MASS", {"3.", "0."})}),
     " *** ERROR : ILLEGAL VALUE OF IMASS : IMASS =     3",
     true},
    {"IdampTwo",
     hydr({card("MASS", {"0.", "2."})}),
     " *** ERROR : ILLEGAL VALUE OF IDAMP : IDAMP =     2",
     true},
    {"MassWithSeveralDepths",
     Input{{FORMATTED_LOADS}, {}, {card("MASS", {"1.", "0."})}, {card("DPTH", {"120."})}},
     " *** WARNING: MORE THAN ONE DEPTH HAS BEEN SPECIFIED. ONLY ADDED MASS AND/OR DAMPING FROM "
     "THE FIRST",
     false},
    {"AirDragRepeatedReynoldsNumber",
     hydr({air_drag("1.E5", "1.2", "0.8", "1.E5", "0.7", "0.6")}),
     "    *** ERROR: AMBIGUOUS DEFINITION OF AIR DRAG COEFFICIENTS AS FUNCTION OF REYNOLDS NUMBER "
     "***",
     true},
    {"AirDragNegativeCoefficient",
     hydr({air_drag("1.E5", "-1.2", "0.8")}),
     "    *** ERROR: NEGATIVE AIR DRAG COEFFICIENT  SPECIFIED ***",
     true,
     true},
    {"AirDragNegativeReynoldsNumber",
     hydr({air_drag("-1.E5", "1.2", "0.8")}),
     "    *** ERROR: NEGATIVE REYNOLDS NUMBER SPECIFIED ***",
     true,
     true},
    {"KscaInTimeDomain",
     Input{{},
           {},
           {laid("KSCA", 11, {{5, "1.1"}})},
           {seas({"0.", "0.", "1.", "1.", "", "100.", "1.", "4."})}},
     "    *** ERROR: THE KSCA COMMAND IS ONLY APPLICABLE FOR DETERMINISTIC WAVE LOAD ANALYSIS ***",
     true},
    // Load data.
    {"NoWaterDepth",
     without_depth(Input{}),
     "    *** ERROR: NO WATER DEPTH HAS BEEN SPECIFIED ON CARD TYPE DPTH ***",
     true},
    {"SeveralDepthsUnformatted",
     with_kave(load({card("DPTH", {"120."})}), {card("MODE", {"0.", "1.", "5."})}),
     "    *** ERROR: ONLY ONE DEPTH IS POSSIBLE WHEN UNFORMATTED LOADS FILES IS SPECIFIED ON THE "
     "WINDOWS PLATFORM ***",
     true},
    {"SeveralDepthsFormatted",
     with_kave(load({card("DPTH", {"120."})}), {card("MODE", {"0.", "1.", "5."}), FORMATTED_LOADS}),
     "    DEPTH=     120.000",
     false},
    // A job that saves no loads (every batch job) writes no loads file whose form could hold
    // only one depth.
    {"SeveralDepthsWithoutLoadsFile",
     load({card("DPTH", {"120."})}),
     "    DEPTH=     120.000",
     false},
    // A JONSWAP width between 1E-6 and 1E-3 is listed as given: the simulation computes with it
    // (it once took the default 0.07 there while the summary listed 0.0005).
    {"SmallJonswapWidthListedAsGiven",
     load({seas({"0.", "0.", "2.", "1.", "", "100.", "1.", "4."}),
           card("SPEC", {"6.", "8.", "0.0005", "", "", "", "1."}),
           card("GRID", {"40.", "10."}),
           card("LOAS", {})}),
     "    HS=       6.000  TZ=  8.00   SIGMAA=0.0005   SIGMAB=0.0900   GAMMA=3.3000",
     false},
    // The simulation lays its waves along its own x axis and takes no angle from the SEAS card:
    // an angle there (30 degrees once left the waves along x) is told what turns the sea.
    {"SimulatedSeaAngleTurnsNothing",
     load({seas({"0.", "0.", "1.", "1.", "30.", "100.", "1.", "4."}),
           card("SPEC", {"6.", "8.", "", "", "", "", "1."}),
           card("GRID", {"40.", "10."}),
           card("LOAS", {})}),
     "    NOTE :   THE MAIN APPROACH ANGLE ON CARD TYPE SEAS =    30.0 DOES NOT TURN THE SIMULATED "
     "SEA:",
     false},
    // An angle the note's F8.1 cannot hold is given in E form (1.0E30 printed asterisks).
    {"SimulatedSeaAngleBeyondItsColumns",
     load({seas({"0.", "0.", "1.", "1.", "1.0E30", "100.", "1.", "4."}),
           card("SPEC", {"6.", "8.", "", "", "", "", "1."}),
           card("GRID", {"40.", "10."}),
           card("LOAS", {})}),
     "    NOTE :   THE MAIN APPROACH ANGLE ON CARD TYPE SEAS = 1.0000E+30 DOES NOT TURN THE "
     "SIMULATED SEA:",
     false},
    // A negative one stands one blank after the "=" as well, as the error lines quote a value.
    {"SimulatedSeaNegativeAngleBeyondItsColumns",
     load({seas({"0.", "0.", "1.", "1.", "-1.0E30", "100.", "1.", "4."}),
           card("SPEC", {"6.", "8.", "", "", "", "", "1."}),
           card("GRID", {"40.", "10."}),
           card("LOAS", {})}),
     "    NOTE :   THE MAIN APPROACH ANGLE ON CARD TYPE SEAS = -1.0000E+30 DOES NOT TURN THE "
     "SIMULATED SEA:",
     false},
    // And SIGMAB the same: 0.0005 is given, 5E-7 (SIGMAA here) is not and lists the default.
    {"SmallSigmabListedAsGiven",
     load({seas({"0.", "0.", "2.", "1.", "", "100.", "1.", "4."}),
           card("SPEC", {"6.", "8.", "5.E-7", "0.0005", "", "", "1."}),
           card("GRID", {"40.", "10."}),
           card("LOAS", {})}),
     "    HS=       6.000  TZ=  8.00   SIGMAA=0.0700   SIGMAB=0.0005   GAMMA=3.3000",
     false},
    {"MemsImemMissing",
     load({card("SEGM", {"0.", "50.", "1.", "", "", "1."}), by_member("MEMS", "1.", "4.")}),
     "    *** ERROR: SEGM CARD WITH IMEM=    4 DO NOT EXISTS",
     true},
    {"TankWithStokesWaves",
     load({card("TANK", {"0.", "0.", "10."}), sea("1.", "5."), sea("2.", "5.")}),
     "    *** ERROR:   TANK MAY ONLY BE SPECIFIED WITH",
     true},
    {"WindExponentZero",
     load({wind({.exponent = "0."})}),
     "    *** ERROR: HEIGHT EXPONENT MUST BE GREATER THAN 0.0",
     true,
     true},
    {"WindFormulaFive",
     load({wind({.formula = "5."})}),
     "    *** ERROR: WRONG WIND PROFILE FORMULA INDEX  5 ***",
     true},
    {"WindPeriodRatioZero",
     load({wind({.ratio = "0.", .formula = "1."})}),
     "    *** ERROR: MEAN PERIOD RATIO MUST BE GREATER THAN 0.0 ***",
     true,
     true},
    {"WindLevelZero",
     load({wind({.level = "0."})}),
     "    *** ERROR: MEAN WIND VELOCITY LEVEL MUST BE GREATER THAN 0.0 ***",
     true,
     true},
    {"WindIndexTwice",
     load({wind({}), wind({})}),
     "    *** ERROR: WIND INDEX NO.   1 SPECIFIED ON MULTIPLE WIND CARDS. ***",
     true},
    {"NoSeaStates",
     Input{},
     "    *** WARNING: NO SEASTATES HAVE BEEN SPECIFIED ON CARD TYPE SEA, "
     "SEASIM OR SEAFRQ ***",
     false},
    // Sea states.
    {"NstepZero",
     load({sea("1.", "5.", "10.", "12.", "0.")}),
     "    *** ERROR: NSTEP CAN NOT BE ZERO ***",
     true},
    {"StreamOrderThirty",
     load({sea("1.", "6.30")}),
     "    *** ERROR: STREAM FUNCTION WAVE THEORY OF ORDER  30 EXCEEDS MAXIMUM VALUE OF ORDER  22 "
     "***",
     true},
    {"StreamOrderTwentyThree",
     load({sea("1.", "6.23")}),
     "    *** ERROR: STREAM FUNCTION WAVE THEORY OF ORDER  23 EXCEEDS MAXIMUM VALUE OF ORDER  22 "
     "***",
     true},
    {"NoSuchCurrentTable",
     load({sea("1.", "1.1"), seao({"1.", "", "", "3."})}),
     "    *** ERROR: NO SUCH CURRENT TABLE SPECIFIED, CURRENT TABLE NO.   3 ***",
     true},
    {"NoSuchWindProfile",
     load({wind({}), sea("1.", "1.1"), seao({"1.", "", "", "", "", "", "", "", "2."})}),
     "    *** ERROR: NO SUCH WIND PROFILE SPECIFIED, WIND INDEX NO.   2 ***",
     true},
    {"WindMethodOneNeedsCalmSea",
     load({wind({}), sea("1.", "1.1"), seao({"1.", "", "", "", "", "", "1.", "", "1.", "1."})}),
     "    *** ERROR: THE WIND LOAD CALCULATION METHOD   1 SPECIFIED REQUIRES CALM SEA, NO CURRENT "
     "AND EXCLUSION OF BUOYANCY LOADS ***",
     true},
    {"WindMethodTwo",
     load({wind({}), sea("1.", "1.1"), seao({"1.", "", "", "", "", "", "", "", "1.", "2."})}),
     "    *** ERROR: WRONG SPECIFICTION OF WIND LOAD, CALCULATION METHOD  2 ***",
     true},
    {"AirConstantsForWind",
     Input{{card("CONS", {"1.", "9.81", "1025.", "1.E-6", "0.", "0."})},
           {},
           {},
           {wind({}), sea("1.", "1.1"), seao({"1.", "", "", "", "", "", "", "", "1."})}},
     "    *** ERROR: AIR KINEMATIC VISCOSITY AND/OR AIR SPECIFIC MASS NOT SPECIFIED",
     true},
    {"SeaAndSeasTogether",
     load({sea("1.", "1.1"), seas({"0.", "0.", "1.", "1.", "", "100.", "1.", "4."})}),
     "               ONLY ONE TYPE OF SEASTATE SPECIFICATIONS MAY BE GIVEN IN ONE EXECUTION ***",
     true},
    {"NewWaveSpectrumFour",
     load({card("NEWW", {"4."}), card("NEWW", {})}),
     "    SPECTRUM TYPE               SPECTR  =       4.   *** ERROR",
     true},
    {"NewWaveGammaBelowOne",
     load({card("NEWW", {"2.", "0.", "0.5"}), card("NEWW", {})}),
     "    JONSWAP PARAMETER           GAMMA   =    0.500   *** ERROR : GAMMA MUST BE >= 1.0",
     true,
     true},
    {"NewWaveUserSpectrumTooLong",
     load({card("NEWW", {"3."}),
           card("NEWW", {}),
           card("OMEG", {"", "61."}),
           card("DENS", {"", "61."})}),
     "    *** ERROR: NUMBER OF FREQUENCIES NOMG=    61 ON CARD TYPE OMEG EXCEEDS MAXIMUM VALUE OF  "
     "60 ***",
     true},
    {"RestoreDoesNotWork",
     load({seas({"2.", "0.", "1.", "1.", "", "100.", "1.", "4."})}),
     "    *** ERROR: SAVING/RESTORING OF WAVE KINEMATICS DOES NOT WORK. USE ISFSAV=0.0",
     true},
    {"TcutZero",
     load({seas({"0.", "0.", "1.", "1.", "", "100.", "1.", "0."})}),
     "    *** ERROR: THE VALUE OF TCUT IS MEANINGLESS ***",
     true},
    {"SimulationShorterThanOneStep",
     load({seas({"0.", "0.", "1.", "1.", "", "1.", "1.", "4."})}),
     "    *** ERROR: THE SIMULATION LENGTH IS SHORTER THAN ONE TIME INCREMENT ***",
     true},
    {"SimulationTooLong",
     load({seas({"0.", "0.", "1.", "1.", "", "100000.", "1.", "4."})}),
     "               MAXIMUM SIMULATION LENGTH WITH PRESENT SEASTATE IS:    16384.000",
     true},
    {"TabulatedSpectrumTooLong",
     load({seas({"0.", "0.", "3.", "1.", "", "100.", "1.", "4."}),
           card("FRQ", {"61.", "0.2", "1.0"}),
           card("AMP", {"1."})}),
     "    *** ERROR: NUMBER OF FREQUENCIES NOMG=    61 ON CARD TYPE FRQ  EXCEEDS MAXIMUM VALUE OF  "
     "60 ***",
     true},
    {"LoasimMissing",
     load({seas({"0.", "0.", "1.", "1.", "", "100.", "1.", "4."})}),
     "    *** ERROR: CARD TYPE LOASIM MUST BE SPECIFIED WHEN LOAD SIMULATIONS IS TO BE PERFORMED "
     "***",
     true},
    {"LinmetThree",
     load({seaf("3."), card("FRQ", {"1.", "", "", "10."})}),
     "    *** ERROR: THE VALUE OF LINMET IS MEANINGLESS  LINMET= 3 ***",
     true},
    {"FrequencyDomainTooManyPeriods",
     load({seaf("2."), card("FRQ", {"61.", "4.", "20."}), card("AMP", {"1."})}),
     "    *** ERROR: NUMBER OF FREQUENCIES NOMG=    61 ON CARD TYPE FRQ  EXCEEDS MAXIMUM VALUE OF  "
     "60 ***",
     true},
    {"OnePeriodWithARange",
     load({seaf("2."), card("FRQ", {"1.", "4.", "20."}), card("AMP", {"1."})}),
     "    *** ERROR: NUMBER OF FREQUENCIES NOMG=1 IS MEANINGLESS WITH A RANGE ON CARD TYPE FRQ ***",
     true},
    {"FrequencyDomainWithoutFrq",
     load({seaf("2."), card("AMP", {"1."})}),
     "    *** ERROR: CARD TYPE FRQ MUST BE SPECIFIED WHEN FREQUENCY DOMAIN LOAD CALCULATIONS ***",
     true},
  };
  // The text pointers in the rows refer to string literals, which live as long as the program, so
  // copying the rows for the tests is harmless.
  return C;
}

// Takes only blanks off the end; leading ones are part of the comparison and stay. The test for
// empty must come first, because back() on an empty string is undefined: a string of four blanks
// ends as "" and the loop stops there.
std::string rtrim(std::string S)
{
  while (!S.empty() && S.back() == ' ')
    S.pop_back();
  return S;
}

// Holds no state of its own; it only ties the test body to a CheckCase parameter, so cases cannot
// affect each other through it.
class SummaryCheck : public ::testing::TestWithParam<CheckCase> {};

// Each case is a full run of the input: first the cards must read without error, then the summary
// is searched for the line, and then the outcome is compared with the kind of finding.
TEST_P(SummaryCheck, ListsItsLineAndEndsAsItShould)
{
  const CheckCase& c = GetParam();
  // One run supplies both the listing and IERR, so the line and the outcome belong to the same
  // input.
  const auto run = input_test::run_input(c.input.text());
  // An ASSERT, so the case ends here. A mistyped card would also end the input with errors, and an
  // error case could then seem to reach its IERR of -1 for the wrong reason.
  ASSERT_TRUE(run.lines_with("*** ERROR CARD").empty()) << "the case's cards have card errors";
  // The search is limited to the summary, so the same text printed elsewhere in the listing does
  // not satisfy a case.
  const auto summary = summary_test::summary_part(run.listing);
  // Counted rather than merely found: 0 means the check is silent and 2 means it reports the same
  // finding twice, and both fail.
  int found = 0;
  for (const auto& l : summary)
    found += l == rtrim(c.line) ? 1 : 0;
  // The quotes in the message make leading blanks visible, which is often where an expected line
  // and the listing differ.
  EXPECT_EQ(found, 1) << "\"" << c.line << "\"";
  // A warning alone leaves the input accepted: every case but its finding is clean.
  EXPECT_EQ(run.IERR, c.error ? -1 : 0);
  // Unlike the count above, this one looks at the whole listing. If a guard outside the summary
  // listed the refused value again, there would be two error lines and the case would fail.
  if (c.alone) {
    // The 1u matches the unsigned type of size(). On failure the error lines themselves are
    // printed, so the extra one can be seen.
    EXPECT_EQ(run.lines_with("*** ERROR").size(), 1u)
      << input_test::joined(run.lines_with("*** ERROR"));
  }
  // Stricter than IERR 0 alone: an error line that was listed without refusing the input would
  // still fail here. The search text stops before the colon because the listing writes both
  // "ERROR:" and "ERROR :".
  if (!c.error) {
    for (const auto& l : summary)
      EXPECT_EQ(l.find("*** ERROR"), std::string::npos) << l;
  }
}

// Makes one test from each row of cases(), with CaseName supplying the suffix, so a single check
// can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Checks,
                         SummaryCheck,
                         ::testing::ValuesIn(cases()),
                         test_support::CaseName());

// The note on the SEAS card's angle, in full, for an angle other than 0 and only then: a
// short-crested sea at -45 degrees and the same sea at 0.
TEST(SummaryChecks, OnlyASimulatedSeaAtAnAngleIsToldThatLoasTurnsIt)
{
  // Both runs come from this one function and differ in ANGLE alone, so a difference between their
  // summaries can only stem from the angle.
  const auto summary_of = [](std::string_view ANGLE) {
    Input in;
    // The fourth SEAS value is 5 here, where the rows of the table have 1, and the ERG card gives
    // five values to go with it: 0.1, 0.2, 0.4, 0.2 and 0.1, which add up to 1.
    in.load = {seas({"0.", "0.", "1.", "5.", ANGLE, "100.", "1.", "4."}),
               card("SPEC", {"6.", "8.", "", "", "", "", "1."}),
               card("ERG", {"0.1", "0.2", "0.4", "0.2", "0.1"}),
               card("GRID", {"40.", "10."}),
               card("LOAS", {})};
    const auto run = input_test::run_input(in.text());
    // The note must leave the input accepted at either angle. It is an EXPECT because an ASSERT
    // returns without a value and would not compile in a lambda that returns the summary.
    EXPECT_EQ(run.IERR, 0);
    return summary_test::summary_part(run.listing);
  };
  // The blank line ahead of the note counts as part of it, so the text to search for is NOTE[1].
  // The angle fills eight columns with one decimal: -45.0 is five characters and stands after
  // three blanks.
  const std::vector<std::string> NOTE = {
    "",
    "    NOTE :   THE MAIN APPROACH ANGLE ON CARD TYPE SEAS =   -45.0 DOES NOT TURN THE SIMULATED "
    "SEA:",
    "             ITS WAVES RUN ALONG (SHORT-CRESTED: AROUND) THE X AXIS OF THE SIMULATION.",
    "             THE ROTATION ANGLE ON CARD TYPE LOAS (VALUE 5) TURNS THE SEA."};
  const auto turned = summary_of("-45.");
  // Searches for the first line with text, since a search for the empty NOTE[0] could stop at some
  // other blank line of the summary.
  const auto at = std::find(turned.begin(), turned.end(), NOTE[1]);
  // Has to stop the test when the note is missing, because the lines below step back and forward
  // from this position.
  ASSERT_NE(at, turned.end()) << input_test::joined(turned);
  // The end of the range is exclusive, so at - 1 up to at + 3 covers four lines: the blank one,
  // the line found and the two after it.
  EXPECT_EQ(std::vector<std::string>(at - 1, at + 3), NOTE);
  // At 0 the summary is that of the sea at -45 without the note (and the angle, listed nowhere).
  std::vector<std::string> without(turned.begin(), at - 1);
  // Joins what precedes the blank line to what follows the note, which leaves the summary exactly
  // four lines shorter.
  without.insert(without.end(), at + 3, turned.end());
  // Comparing whole summaries shows two things at once: at 0 the note is absent with its blank
  // line, and no other line depends on the angle.
  EXPECT_EQ(summary_of("0."), without);
}

// The counterpart of the table: an input with coefficients and a sea state must draw neither an
// error nor a warning.
TEST(SummaryChecks, CleanInputHasNoFinding)
{
  Input in;
  // Without coefficients the summary would give the warning expected by NoCoefficientsAtAll, so a
  // clean input has to bring this card.
  in.hydr = {card("COEF", {"0.", "200.", "0.7", "0.", "2.0"})};
  // Needed for the same reason: with no sea state the warning of NoSeaStates would appear.
  in.load = {sea("1.", "1.1")};
  const auto run = input_test::run_input(in.text());
  EXPECT_EQ(run.IERR, 0);
  // IERR 0 does not rule out warnings, so the lines have to be searched for both marks.
  for (const auto& l : summary_test::summary_part(run.listing)) {
    EXPECT_EQ(l.find("*** ERROR"), std::string::npos) << l;
    EXPECT_EQ(l.find("*** WARNING"), std::string::npos) << l;
  }
}

// Guards against a summary that stops at its first finding: a fault in one data set must not hide
// those in the later ones.
TEST(SummaryChecks, OneFaultInEveryDataSetIsListedInOneRun)
{
  // What a new user might write: meaningless units, a member of an undefined category, an
  // unknown coefficient source and a wave without steps. All four are listed, in section order.
  Input in;
  // The run-control fault is an initial loadcase number of -5, where the summary demands a value
  // above zero.
  in.kave = {card("LONO", {"-5."})};
  // Member 2 uses nodes 1 and 2 of the standing structure, so its category 7, which no card
  // defines, is the only thing wrong with it.
  in.geom = {card("MEMB", {"2.", "1.", "2.", "7."})};
  // The COEF card is the one from the clean input and adds no error; the type WAVE on the CPRI
  // card is the fault of this data set.
  in.hydr = {card("COEF", {"0.", "200.", "0.7", "0.", "2.0"}), "CPRI      WAVE"};
  // The last value is the number of steps, the same wave as in NstepZero.
  in.load = {sea("1.", "5.", "10.", "12.", "0.")};
  const auto run = input_test::run_input(in.text());
  // IERR tells only that the input was refused: it is -1 for these four faults just as for the
  // single ones in the table.
  EXPECT_EQ(run.IERR, -1);
  // Filled in listing order, so the comparison at the end also checks the order of the sections.
  std::vector<std::string> errors;
  for (const auto& l : summary_test::summary_part(run.listing)) {
    // Warnings are passed over here; only error lines are compared.
    if (l.find("*** ERROR") != std::string::npos)
      errors.push_back(l);
  }
  // Each line keeps its own indent: one blank for the loadcase and CPRI messages, four for the
  // other two.
  const std::vector<std::string> expected = {
    " *** ERROR: THE INITIAL LOADCASE NUMBER =       -5   MUST BE GREATER THAN ZERO",
    "    *** ERROR: UNDEFINED DIAMETER CATEGORIES ARE REFERENCED ON CARD TYPE MEMB ***",
    " *** ERROR: ILLEGAL TYPE ON CARD CPRI : WAVE",
    "    *** ERROR: NSTEP CAN NOT BE ZERO ***",
  };
  // Equality of the two lists fixes number, text and order together, so a fifth error or a
  // repeated one fails as well as a missing one.
  EXPECT_EQ(errors, expected);
}

// The wording here is that of the guards, not of the summary: they name the card type and quote
// the value, so the expected texts differ from the table's even where the fault is the same.
TEST(SummaryChecks, WithTheSummaryOffTheGuardsListTheirErrorsInTheOrderOfTheCards)
{
  // A node beyond the length limit, a negative air drag coefficient and a wind level of 0: the
  // guards that stand in for the summary list each among the guards of its data set.
  Input in;
  // Leaves the pile below as the whole geometry, so the node error can come only from it.
  in.structure = false;
  // The coordinate 1.0E+11 is ten times the limit of 1.0E+10 that the message quotes.
  in.geom = summary_test::pile("0.", "1.0E+11");
  // The same card as in AirDragNegativeCoefficient, where the summary refuses the value and the
  // row's alone flag demands that no guard lists it again.
  in.hydr = {air_drag("1.E5", "-1.2", "0.8")};
  // The same fault as in WindLevelZero, which the summary lists without the card type or the
  // value.
  in.load = {wind({.level = "0."})};
  const auto run = input_test::run_input(summary_test::summary_off(in).text());
  EXPECT_EQ(run.IERR, -1);
  // Geometry, hydrodynamic data, loads: the order in which the cards are given. The refused values
  // appear in E form with four decimals, so the level of 0 reads 0.0000E+00.
  const std::vector<std::string> expected = {
    "    *** ERROR: NODE COORDINATE = 1.0000E+11 IS BEYOND THE LIMIT 1.0000E+10 ***",
    "    *** ERROR: AIR DRAG COEFFICIENT ON CARD TYPE CDWR = -1.2000E+00 MUST NOT BE NEGATIVE ***",
    "    *** ERROR: MEAN WIND VELOCITY LEVEL ON CARD TYPE WIND = 0.0000E+00 MUST BE GREATER THAN "
    "0.0 ***",
  };
  // Taken from the whole listing, since the summary is off. Exactly these three lines may appear,
  // so a guard that reported twice would fail the test.
  EXPECT_EQ(run.lines_with("*** ERROR"), expected);
}

} // namespace

} // namespace input_summary_checks_test
