// card_value_errors_test.cpp: the card errors of single values. A value that the program takes
// as a whole number (a switch, a theory or formula number, an index, a count, a node, member or
// table number) refuses a fraction instead of truncating it; the CONS units switch is 0 or 1
// exactly, and the card and the summary decide it by one test; a DBUG card names a program
// section; a height range of MGRW or SEGM must hold some height. The usual slip behind all of
// them is a number written without its decimal point, which its field then scales.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/coftab.h"
#include "input/blocks/dbgsw.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seainp.h"
#include "input/blocks/tankcm.h"
#include "input/input_support.h"
#include "input/keywords.h"
#include "input/summary_support.h"
#include "support/case_names.h"

namespace input_card_value_errors_test {

namespace {

using input::EXECTL;
using input::INPCNT;
using input::SEAINP;
using input::SET_GEOM;
using input::SET_HYDR;
using input::SET_KAVE;
using input::SET_LOAD;
using input_test::card;
using input_test::laid;

// A refused card: its data set, the card (after the cards BEFORE, which are accepted), the one
// error line, and what shows that the refused card was not stored.
struct RefusedCase {
  const char* name;
  int ISET;
  std::vector<std::string> before;
  std::string card;
  const char* line;
  std::function<bool()> not_stored;
};
void PrintTo(const RefusedCase& c, std::ostream* os)
{
  *os << c.name;
}

const std::vector<RefusedCase>& refused_cases()
{
  static const std::vector<RefusedCase> C = {
    // The units switch written "1" reads 0.01 by E10.2; it once gave the basic units' listing
    // with the card's millimetre constants.
    {"ConsOneWithoutPoint",
     SET_KAVE,
     {},
     card("CONS", {"1", "9810.", "1.025E-9", "1.19", "1.226E-12", "14.62"}),
     "*** ERROR CARD NO   1: VALUE  1 = 1.0000E-02 IS NOT 0 OR 1, THE UNITS SWITCH, CARD TYPE "
     "*CONS*",
     [] { return EXECTL.UNITS == 0.0f && EXECTL.GRAV == 9.81f; }},
    {"ConsHalf",
     SET_KAVE,
     {},
     card("CONS", {"0.5", "9810."}),
     "*** ERROR CARD NO   1: VALUE  1 = 5.0000E-01 IS NOT 0 OR 1, THE UNITS SWITCH, CARD TYPE "
     "*CONS*",
     [] { return EXECTL.UNITS == 0.0f && EXECTL.GRAV == 9.81f; }},
    {"ConsTwo",
     SET_KAVE,
     {},
     card("CONS", {"2."}),
     "*** ERROR CARD NO   1: VALUE  1 = 2.0000E+00 IS NOT 0 OR 1, THE UNITS SWITCH, CARD TYPE "
     "*CONS*",
     [] { return EXECTL.UNITS == 0.0f; }},
    // A DBUG section without a code selected nothing, silently.
    {"DbugSectionSeven",
     SET_KAVE,
     {},
     card("DBUG", {"7.", "1."}),
     "*** ERROR CARD NO   1: VALUE  1 = 7.0000E+00 IS NOT A PROGRAM SECTION 1-5 OR 10, CARD TYPE "
     "*DBUG*",
     [] { return input::DBGSW.NDBUG == 0; }},
    {"DbugSectionZero",
     SET_KAVE,
     {},
     card("DBUG", {"", "1."}),
     "*** ERROR CARD NO   1: VALUE  1 = 0.0000E+00 IS NOT A PROGRAM SECTION 1-5 OR 10, CARD TYPE "
     "*DBUG*",
     [] { return input::DBGSW.NDBUG == 0; }},
    // A negative value is written after "= " too (it stood against the "="), its line a column
    // longer than a positive one's.
    {"DbugSectionNegative",
     SET_KAVE,
     {},
     card("DBUG", {"-4.", "1."}),
     "*** ERROR CARD NO   1: VALUE  1 = -4.0000E+00 IS NOT A PROGRAM SECTION 1-5 OR 10, CARD TYPE "
     "*DBUG*",
     [] { return input::DBGSW.NDBUG == 0; }},
    {"DbugLevelWithoutPoint",
     SET_KAVE,
     {},
     card("DBUG", {"1.", "5"}),
     "*** ERROR CARD NO   1: VALUE  2 = 5.0000E-02 IS NOT A WHOLE NUMBER, CARD TYPE *DBUG*",
     [] { return input::DBGSW.NDBUG == 0; }},
    {"OptionWithFraction",
     SET_KAVE,
     {},
     card("OPTI", {"1.", "0.", "2.9"}),
     "*** ERROR CARD NO   1: VALUE  3 = 2.9000E+00 IS NOT A WHOLE NUMBER, CARD TYPE *OPTI*",
     [] { return INPCNT.OPTI_count == 0 && INPCNT.IOPT(1) == 0; }},
    {"MembNodeWithoutPoint",
     SET_GEOM,
     {},
     card("MEMB", {"1.", "1.", "2", "1."}),
     "*** ERROR CARD NO   1: VALUE  3 = 2.0000E-02 IS NOT A WHOLE NUMBER, CARD TYPE *MEMB*",
     [] { return input::GEOINP.MEMB_count == 0; }},
    {"MembNumberNearlyWhole",
     SET_GEOM,
     {},
     card("MEMB", {"1.95", "1.", "2.", "1."}),
     "*** ERROR CARD NO   1: VALUE  1 = 1.9500E+00 IS NOT A WHOLE NUMBER, CARD TYPE *MEMB*",
     [] { return input::GEOINP.MEMB_count == 0; }},
    // The set-name form keeps the marks of its values: the group after the name.
    {"MemgGroupOfASetWithFraction",
     SET_HYDR,
     {},
     laid("MEMG", 11, {{30, "LEGSET"}, {5, "1."}, {5, "1."}, {5, "2.5"}}),
     "*** ERROR CARD NO   1: VALUE  6 = 2.5000E+00 IS NOT A WHOLE NUMBER, CARD TYPE *MEMG*",
     [] { return input::MEMLST.MEMG.count == 0; }},
    {"ApiWakeHalf",
     SET_HYDR,
     {},
     card("API", {"0.", "0.5"}, 5, 11),
     "*** ERROR CARD NO   1: VALUE  2 = 5.0000E-01 IS NOT A WHOLE NUMBER, CARD TYPE *API *",
     [] { return EXECTL.IAPI == 0; }},
    // The kind of abscissa reads F5.2: "1" is 0.01, a table without an abscissa.
    {"CdrgKindWithoutPoint",
     SET_HYDR,
     {},
     laid("CDRG", 6, {{5, "1"}, {10, "0."}, {10, "1.E5"}, {10, "1.2"}}),
     "*** ERROR CARD NO   1: VALUE  1 = 1.0000E-02 IS NOT A WHOLE NUMBER, CARD TYPE *CDRG*",
     [] { return input::COFTAB.CDRG.NR == 0; }},
    {"MgrwGroupWithoutPoint",
     SET_HYDR,
     {},
     laid("MGRW", 11, {{10, "0."}, {10, "50."}, {10, "0.1"}, {10, ""}, {10, ""}, {5, "2.5"}}),
     "*** ERROR CARD NO   1: VALUE  6 = 2.5000E+00 IS NOT A WHOLE NUMBER, CARD TYPE *MGRW*",
     [] { return INPCNT.MGRW_count == 0; }},
    // SEAO reads F5.2: "   1" is sea state 0.01.
    {"SeaoNumberWithoutPoint",
     SET_LOAD,
     {summary_test::sea("1.", "1.1")},
     laid("SEAO", 11, {{5, "1"}, {5, "90."}}),
     "*** ERROR CARD NO   2: VALUE  1 = 1.0000E-02 IS NOT A WHOLE NUMBER, CARD TYPE *SEAO*",
     [] { return SEAINP.SEAO_count == 0 && SEAINP.SEA(1, input::SEA_HEADING) == 0.0f; }},
    {"SeaNumberedStepsWithFraction",
     SET_LOAD,
     {},
     laid("SEA",
          6,
          {{5, ""},
           {5, "1."},
           {5, "1.1"},
           {10, "10."},
           {10, "12."},
           {10, ""},
           {10, ""},
           {10, "10."},
           {10, "-36.5"}}),
     "*** ERROR CARD NO   1: VALUE  9 = -3.6500E+01 IS NOT A WHOLE NUMBER, CARD TYPE *SEA *",
     [] { return SEAINP.SEA_count == 0; }},
    {"SeaCodedTableWithFraction",
     SET_LOAD,
     {},
     laid("SEA", 6, {{5, "1.1"}, {5, "1.5"}, {5, "10."}, {10, "12."}}),
     "*** ERROR CARD NO   1: VALUE  2 = 1.5000E+00 IS NOT A WHOLE NUMBER, CARD TYPE *SEA *",
     [] { return SEAINP.SEA_count == 0; }},
    {"FrqCountWithFraction",
     SET_LOAD,
     {},
     card("FRQ", {"6.5", "4.", "24."}),
     "*** ERROR CARD NO   1: VALUE  1 = 6.5000E+00 IS NOT A WHOLE NUMBER, CARD TYPE *FRQ *",
     [] { return INPCNT.FRQ_count == 0 && SEAINP.FRQ(1) == 0.0f; }},
    {"OmegCountWithoutPoint",
     SET_LOAD,
     {},
     card("OMEG", {"0.", "3"}),
     "*** ERROR CARD NO   1: VALUE  2 = 3.0000E-02 IS NOT A WHOLE NUMBER, CARD TYPE *OMEG*",
     [] { return SEAINP.OMEG(2) == 0.0f; }},
    {"NewwSecondCardOptionWithFraction",
     SET_LOAD,
     {card("NEWW", {"2.", "1.", "3.3"})},
     card("NEWW", {"0.", "0.5"}),
     "*** ERROR CARD NO   2: VALUE  2 = 5.0000E-01 IS NOT A WHOLE NUMBER, CARD TYPE *NEWW*",
     [] { return SEAINP.NEWW(input::NEWW_ADDEP) == 0.0f; }},
    {"TankOrderWithFraction",
     SET_LOAD,
     {},
     card("TANK", {"1.", "2.", "30.", "0.", "2.5"}),
     "*** ERROR CARD NO   1: VALUE  5 = 2.5000E+00 IS NOT A WHOLE NUMBER, CARD TYPE *TANK*",
     [] { return input::TANKCM.tank_flag == 0; }},
    {"WindFormulaWithFraction",
     SET_LOAD,
     {},
     laid("WIND",
          6,
          {{5, "1."},
           {10, "40."},
           {10, ""},
           {10, "1."},
           {10, "10."},
           {10, "0.125"},
           {5, ""},
           {5, "1.5"}}),
     "*** ERROR CARD NO   1: VALUE  8 = 1.5000E+00 IS NOT A WHOLE NUMBER, CARD TYPE *WIND*",
     [] { return INPCNT.WIND_count == 0; }},
    // Height ranges that hold no height: MGRW's once read "WRONG MEMBER RANGE DEFINITION", and
    // SEGM's was accepted and applied to no member. Both rows stay (the run ends at the input).
    {"MgrwTopBelowBottom",
     SET_HYDR,
     {},
     laid("MGRW", 11, {{10, "50."}, {10, "20."}, {10, "0.1"}}),
     "*** ERROR CARD NO   1: WRONG HEIGHT RANGE DEFINITION, Z2 NOT ABOVE Z1, CARD TYPE *MGRW*",
     [] { return INPCNT.MGRW_count == 1; }},
    {"SegmTopBelowBottom",
     SET_LOAD,
     {},
     card("SEGM", {"80.", "20.", "", "", "10."}),
     "*** ERROR CARD NO   1: WRONG HEIGHT RANGE DEFINITION, Z2 NOT ABOVE Z1, CARD TYPE *SEGM*",
     [] { return INPCNT.SEGM_count == 1; }},
    {"SegmEmptyRange",
     SET_LOAD,
     {},
     card("SEGM", {"20.", "20.", "", "", "10."}),
     "*** ERROR CARD NO   1: WRONG HEIGHT RANGE DEFINITION, Z2 NOT ABOVE Z1, CARD TYPE *SEGM*",
     [] { return INPCNT.SEGM_count == 1; }},
  };
  return C;
}

class RefusedValue
  : public input_test::CardTest
  , public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedValue, IsACardErrorAndTheCardIsNotTaken)
{
  const RefusedCase& c = GetParam();
  for (const auto& b : c.before)
    decode(c.ISET, b);
  ASSERT_FALSE(LOGERR) << "the cards before are accepted";
  decode(c.ISET, c.card);
  EXPECT_TRUE(LOGERR);
  EXPECT_TRUE(c.not_stored());
  const std::vector<std::string> expected = {std::string(6, ' ') + c.line};
  EXPECT_EQ(trimmed_listing(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cards,
                         RefusedValue,
                         ::testing::ValuesIn(refused_cases()),
                         test_support::CaseName());

class ValueCards : public input_test::CardTest {};

// Values whose fraction means something, and fields that are not whole numbers, stay as read.
TEST_F(ValueCards, FractionsThatMeanSomethingAreTaken)
{
  // Airy stretched (numbered form), stream function of order 12 with its buoyancy flag (coded).
  decode(SET_LOAD,
         laid("SEA",
              6,
              {{5, ""},
               {5, "1."},
               {5, "1.3"},
               {10, "10."},
               {10, "12."},
               {10, ""},
               {10, ""},
               {10, "10."},
               {10, "-36."}}));
  decode(SET_LOAD,
         laid("SEA",
              6,
              {{5, "16.12"},
               {5, "0."},
               {5, "10."},
               {10, "12."},
               {10, ""},
               {10, ""},
               {10, "10."},
               {10, "-36."}}));
  decode(SET_LOAD, card("FRQ", {"3.", "4.", "24."}));
  decode(SET_LOAD, card("FRQ", {"4.5", "6.25", "8.125"})); // later cards: periods
  decode(SET_LOAD, card("NEWW", {"2.", "1.", "3.3", "0.5", "0.25"}));
  decode(SET_LOAD, card("NEWW", {"12.5"})); // THETA, a phase
  decode(SET_GEOM, card("LEG", {"0.5", "1.", "2.", "1."}));
  decode(SET_KAVE, card("CONS", {"1.", "32.2", "2.0"}));
  decode(SET_KAVE, card("DBUG", {"10.", "-1."}));
  EXPECT_FALSE(LOGERR) << input_test::joined(trimmed_listing());
  EXPECT_EQ(SEAINP.SEA_count, 2);
  EXPECT_FLOAT_EQ(SEAINP.SEA(1, input::SEA_THEORY), 1.3f);
  EXPECT_EQ(SEAINP.FRQ(5), 6.25f);
  EXPECT_EQ(SEAINP.NEWW(input::NEWW_THETA), 12.5f);
  EXPECT_EQ(EXECTL.UNITS, 1.0f);
  EXPECT_FLOAT_EQ(EXECTL.GRAV, 32.2f);
}

// The marks follow the place in the table: a keyword renamed by EQVL keeps them.
TEST_F(ValueCards, RedefinedKeywordKeepsItsWholeValues)
{
  decode(SET_KAVE, "EQVL GEOMMEMBMEM2(10X,4F10.2)");
  decode(SET_GEOM, card("MEM2", {"1.", "1.", "2.", "1."}));
  ASSERT_FALSE(LOGERR);
  decode(SET_GEOM, card("MEM2", {"2.", "1.", "3", "1."}));
  EXPECT_TRUE(LOGERR);
  EXPECT_EQ(input::GEOINP.MEMB_count, 1);
  const std::vector<std::string> expected = {
    "      *** ERROR CARD NO   3: VALUE  3 = 3.0000E-02 IS NOT A WHOLE NUMBER, CARD TYPE *MEM2*",
  };
  EXPECT_EQ(trimmed_listing(), expected);
}

// One test decides the units for the card and the summary: 0 and 1 exactly.
TEST(UnitsSwitch, OnlyZeroAndOneAreSwitches)
{
  EXPECT_EQ(input::units_switch(0.0f), 0);
  EXPECT_EQ(input::units_switch(-0.0f), 0);
  EXPECT_EQ(input::units_switch(1.0f), 1);
  for (const float X : {0.01f, 0.5f, 0.99999994f, 1.0000001f, 2.0f, -1.0f})
    EXPECT_EQ(input::units_switch(X), -1) << X;
}

// A whole input with the slip of the report: "1" as the units switch of a job in millimetres
// ends as an input error, before any summary or computation.
TEST(UnitsSwitch, InputWithSwitchWithoutPointIsRefused)
{
  const std::string text = input_test::lines_of({
    "KAVEL",
    "CONS               1     9810.  1.025E-9      1.19 1.226E-12     14.62",
    "LOAD",
    "DPTH           1.0E5",
    "END",
  });
  const auto run = input_test::run_input(text);
  input_test::expect_refused(
    run,
    "      *** ERROR CARD NO   2: VALUE  1 = 1.0000E-02 IS NOT 0 OR 1, THE UNITS SWITCH, CARD "
    "TYPE *CONS*",
    true);
  EXPECT_TRUE(run.lines_with("THE BASIC UNITS ARE").empty());
}

// The record form stores its switch as it stands; the summary refuses what the card refuses.
TEST(UnitsSwitch, SummaryRefusesARecordSwitchThatIsNeither)
{
  const auto run = input_test::run_input(input_test::record_input({
    {"EXEC", {5.f, 0.f, 0.f, 0.f, 0.f, 0.f}},
    {"CONS", {0.5f, 9810.f, 1.025e-9f, 1.19f}},
    {"DPTH", {100.f}},
    {"IEND", {0.f}},
  }));
  EXPECT_EQ(run.IERR, -1);
  EXPECT_TRUE(run.has_line("    *** ERROR: THE VALUE OF UNITS IS MEANINGLESS ***"));
  EXPECT_TRUE(run.lines_with("THE BASIC UNITS ARE").empty());
}

} // namespace

} // namespace input_card_value_errors_test
