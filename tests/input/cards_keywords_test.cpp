// cards_keywords_test.cpp: the keyword table and the single-keyword rules: lookup per data set,
// format errors, the over-maximum classes (rows not stored, single cards replaced, lists filled
// on), EQVL redefinitions, and the conversions and defaults of the run-control cards.
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/coftab.h"
#include "input/blocks/curtab.h"
#include "input/blocks/dbgsw.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seainp.h"
#include "input/blocks/tankcm.h"
#include "input/input_support.h"
#include "input/keywords.h"
#include "input/reader_state.h"
#include "support/case_names.h"

namespace input_cards_keywords_test {

namespace {

using input::COFTAB;
using input::EXECTL;
using input::GEOINP;
using input::INPCNT;
using input::SEAINP;
using input::SET_GEOM;
using input::SET_HYDR;
using input::SET_KAVE;
using input::SET_LOAD;
using input_test::card;
using input_test::laid;
using input_test::place;

class KeywordCards : public input_test::CardTest {};

TEST_F(KeywordCards, KeywordsAreLookedUpInTheTableOfTheDataSet)
{
  decode(SET_KAVE, card("MEMB", {"1."})); // a GEOM keyword in KAVE
  decode(SET_HYDR, card("SPEC", {"3."}, 5, 6));
  decode(SET_LOAD, card("SPEC", {"12.", "9."}));
  decode(SET_GEOM, "mEMB");
  EXPECT_EQ(GEOINP.MEMB_count, 0);
  EXPECT_EQ(input::MEMLST.SPEC.count, 1); // HYDR: the member list
  EXPECT_EQ(INPCNT.SPEC_count, 1);        // LOAD: the wave spectrum
  EXPECT_EQ(SEAINP.SPECTR(input::SPECTR_HS), 12.0f);
  const std::vector<std::string> expected = {
    "      *** ERROR CARD NO    1: UNKNOWN KEYWORD * MEMB *",
    "      *** ERROR CARD NO    4: UNKNOWN KEYWORD * mEMB *",
  };
  EXPECT_EQ(trimmed_listing(), expected);
}

TEST_F(KeywordCards, FormatErrorIgnoresTheCardWithoutCountingIt)
{
  std::string bad = card("MEMB", {"1.", "2.", "3.", "1."});
  place(bad, 20, "A");
  decode(SET_GEOM, bad);
  decode(SET_GEOM, card("MEMB", {"7.", "8.", "9.", "2."}));
  // Values that are numbers to the format layer only: INF and NAN are refused as letters.
  decode(SET_LOAD, card("DPTH", {"INF"}));
  decode(SET_LOAD, card("DPTH", {"NAN"}));
  EXPECT_TRUE(LOGERR);
  ASSERT_EQ(GEOINP.MEMB_count, 1);
  EXPECT_EQ(GEOINP.MEMB(1, input::MEMB_NUMBER), 7);
  EXPECT_EQ(INPCNT.NDEPTH, 0);
  const auto L = trimmed_listing();
  ASSERT_EQ(L.size(), 3u);
  EXPECT_EQ(L[0], "      *** ERROR CARD NO   1: DATA NOT ACCORDING TO FORMAT : (10X,7E10.2)");
}

TEST_F(KeywordCards, RowCardsBeyondTheirMaximumAreReportedAndNotStored)
{
  for (int i = 1; i <= 401; ++i)
    decode(SET_GEOM, card("MEMB", {std::to_string(i) + ".", "1.", "2.", "1."}));
  EXPECT_EQ(GEOINP.MEMB_count, 400);
  EXPECT_EQ(GEOINP.MEMB(400, input::MEMB_NUMBER), 400);
  for (int i = 1; i <= 6; ++i)
    decode(SET_KAVE, "TITL LINE " + std::to_string(i));
  EXPECT_EQ(EXECTL.TITL_count, 5);
  EXPECT_EQ(EXECTL.TITLE(5, 2).view(), "E 5 "); // columns 9-12
  const std::vector<std::string> expected = {
    "      *** ERROR CARD NO 401: ALREADY  400 CARD(S) OF TYPE *MEMB* HAVE BEEN INPUT",
    "      *** ERROR CARD NO 407: ALREADY    5 CARD(S) OF TYPE *TITL* HAVE BEEN INPUT",
  };
  EXPECT_EQ(trimmed_listing(), expected);
}

TEST_F(KeywordCards, SingleCardsBeyondTheirMaximumReplaceTheFirst)
{
  decode(SET_KAVE, card("MODE", {"1.", "2.", "3."}));
  decode(SET_KAVE, card("MODE", {"0.", "2.", "7."}));
  decode(SET_HYDR, card("API", {"1."}, 5, 11));
  decode(SET_HYDR, card("API", {"-1."}, 5, 11));
  EXPECT_EQ(INPCNT.MODE_count, 1);
  EXPECT_EQ(EXECTL.IMODE, 1);
  EXPECT_EQ(EXECTL.IGFSAV, 0);
  EXPECT_EQ(EXECTL.ILFSAV, 2);
  EXPECT_EQ(EXECTL.ISETOP, 7);
  EXPECT_EQ(EXECTL.IAPI, 1);
  EXPECT_EQ(EXECTL.IAPDOP, -1);
  const std::vector<std::string> expected = {
    "      *** ERROR CARD NO   2: ALREADY    1 CARD(S) OF TYPE *MODE* HAVE BEEN INPUT",
    "      *** ERROR CARD NO   4: ALREADY    1 CARD(S) OF TYPE *API * HAVE BEEN INPUT",
  };
  EXPECT_EQ(trimmed_listing(), expected);
}

TEST_F(KeywordCards, ListsFilledOverSeveralCards)
{
  decode(SET_LOAD, card("FRQ", {"10.", "4.", "20.", "99.", "99."}));
  decode(SET_LOAD, card("AMP", {"1.", "2."}));
  decode(SET_LOAD, card("FRQ", {"4.", "6.", "8.", "10.", "12.", "14.", "16."}));
  decode(SET_LOAD, card("OMEG", {"0.", "3.", "5."}));
  decode(SET_LOAD, card("OMEG", {"0.1", "0.2"}));
  EXPECT_FALSE(LOGERR);
  const float frq[] = {10, 4, 20, 4, 6, 8, 10, 12, 14, 16, 0};
  for (int i = 1; i <= 11; ++i)
    EXPECT_EQ(SEAINP.FRQ(i), frq[i - 1]) << "FRQ(" << i << ")";
  EXPECT_EQ(SEAINP.AMP(2), 2.0f);
  EXPECT_EQ(SEAINP.OMEG(2), 3.0f);
  EXPECT_EQ(SEAINP.OMEG(3), 0.1f); // the first card gives 2 values; value 3 is dropped
  EXPECT_EQ(INPCNT.FRQ_count, 2);
}

TEST_F(KeywordCards, ListValuesBeyondCapacityAreDroppedAndCardsBeyondTheMaximumStillFill)
{
  // 11 AMP cards of 7 values: 60 places; cards 10 and 11 are over the maximum 9.
  for (int k = 1; k <= 11; ++k)
    decode(SET_LOAD, card("AMP", {"1.", "2.", "3.", "4.", "5.", "6.", std::to_string(k) + "."}));
  EXPECT_EQ(INPCNT.AMP_count, 9);
  EXPECT_EQ(SEAINP.AMP(56), 8.0f);    // card 8, value 7
  EXPECT_EQ(SEAINP.AMP(60), 4.0f);    // card 9, value 4: the last place
  EXPECT_EQ(SEAINP.SEA(61, 3), 0.0f); // nothing beyond the list (column 3 of SEA)
  EXPECT_EQ(trimmed_listing().size(), 2u);
}

TEST_F(KeywordCards, GridFirstCardThenLaterCards)
{
  decode(SET_LOAD, card("GRID", {"1.", "2.", "3.", "4.", "5.", "6."}));
  decode(SET_LOAD, card("GRID", {"7.", "8.", "9.", "10."}));
  decode(SET_LOAD, card("LOAS", {"55."}));
  EXPECT_EQ(SEAINP.GRID(6), 6.0f);
  EXPECT_EQ(SEAINP.GRID(7), 7.0f);
  EXPECT_EQ(SEAINP.GRID(10), 55.0f); // one place with SIMLOA(1): the later card wins
  decode(SET_LOAD, card("GRID", {"17.", "18.", "19.", "20."}));
  EXPECT_EQ(SEAINP.GRID(7), 17.0f); // reported, still stored
  EXPECT_EQ(SEAINP.SIMLOA(input::SIMLOA_START), 20.0f);
  EXPECT_EQ(EXECTL.LOADFS, 3);
  EXPECT_EQ(trimmed_listing().size(), 1u);
}

TEST_F(KeywordCards, NewWaveCardsComeInOnePair)
{
  decode(SET_LOAD, card("NEWW", {"1.", "2."}));
  decode(SET_LOAD, card("NEWW", {"8.", "9."}));
  decode(SET_LOAD, card("NEWW", {"15.", "16."}));
  EXPECT_EQ(INPCNT.NEWW_count, 1);
  EXPECT_EQ(SEAINP.NEWW(input::NEWW_SPECTRUM), 1.0f);
  EXPECT_EQ(SEAINP.NEWW(input::NEWW_THETA), 8.0f);
  EXPECT_EQ(SEAINP.NEWW(input::NEWW_ADDEP), 9.0f);
  const std::vector<std::string> expected = {
    "      *** ERROR CARD NO   3: ALREADY    1 CARD(S) OF TYPE *NEWW* HAVE BEEN INPUT",
  };
  EXPECT_EQ(trimmed_listing(), expected);
}

TEST_F(KeywordCards, ConsOnlyChangesWhatItsUnitsSwitchAllows)
{
  decode(SET_KAVE, card("CONS", {"0.", "10.", "1000.", "1.", "1.", "1."}));
  EXPECT_EQ(EXECTL.GRAV, 9.81f);
  EXPECT_EQ(EXECTL.RHOW, 1025.0f);
  EXPECT_EQ(EXECTL.VISW, 1.19E-06f);
  decode(SET_KAVE, card("CONS", {"1.", "0.", "0.", "0.", "0.", "0."}));
  EXPECT_EQ(EXECTL.UNITS, 1.0f);
  EXPECT_EQ(EXECTL.GRAV, 9.81f);
  EXPECT_EQ(EXECTL.RHOW, 1025.0f);
  EXPECT_EQ(EXECTL.VISW, 0.0f);
  EXPECT_EQ(EXECTL.RHOA, 0.0f);
  EXPECT_EQ(EXECTL.VISA, 0.0f);
  decode(SET_KAVE, card("CONS", {"1.", "32.2", "2.0"}));
  EXPECT_FLOAT_EQ(EXECTL.GRAV, 32.2f);
  EXPECT_EQ(EXECTL.RHOW, 2.0f);
  EXPECT_FALSE(LOGERR); // no count, no maximum
}

TEST_F(KeywordCards, TextCards)
{
  decode(SET_KAVE, "FWAV      LDS FORMATTED");
  EXPECT_EQ(EXECTL.FWAV.trimmed(), "LDS");
  EXPECT_FALSE(EXECTL.LFORMT);
  std::string fwav = "FWAV      LDS";
  place(fwav, 51, "FORMATTED");
  decode(SET_KAVE, fwav); // reported as a second card, and stored
  EXPECT_TRUE(EXECTL.LFORMT);
  std::string fwav2 = "FWAV      LDS";
  place(fwav2, 51, "FORMATTEDX");
  decode(SET_KAVE, fwav2);
  EXPECT_FALSE(EXECTL.LFORMT);

  decode(SET_KAVE, "FMOD        MODEL  REST");
  EXPECT_EQ(EXECTL.FMOD.trimmed(), "MODEL");
  decode(SET_KAVE, "FGEO       GEO FILE");
  EXPECT_EQ(EXECTL.FGEO.trimmed(), " GEO FILE"); // as it stands, blanks included
  decode(SET_HYDR, "CPRI      COEF");
  decode(SET_HYDR, "CPRI        API    X");
  EXPECT_EQ(EXECTL.CPRI_count, 2);
  EXPECT_EQ(EXECTL.CPRI_text(1).trimmed(), "COEF");
  EXPECT_EQ(EXECTL.CPRI_text(2).trimmed(), "API");
  EXPECT_EQ(EXECTL.CPRI(1).trimmed(), "FEM"); // the order is the summary's to change
}

struct ApiWakeCase {
  const char* name;
  const char* wake;
  const char* angle;
  float APWANG;
  int IAPWAK;
};
void PrintTo(const ApiWakeCase& c, std::ostream* os)
{
  *os << c.name;
}

// (10X,4F5.2): 2 in a field without a point reads as 0.02.
const ApiWakeCase API_WAKE_CASES[] = {
  {"AngleGiven", "1.", "20.", 20.0f, 1},
  {"AngleNotGivenIs15", "1.", "", 15.0f, 1},
  {"NegativeWakeNoAdjustment", "-1.", "20.", -1.0f, -1},
};
// A wake option with a fraction is a card error (card_value_errors_test.cpp).

class ApiWake
  : public input_test::CardTest
  , public ::testing::WithParamInterface<ApiWakeCase> {};

TEST_P(ApiWake, AngleRules)
{
  const ApiWakeCase& c = GetParam();
  decode(SET_HYDR, card("API", {"0.", c.wake, c.angle}, 5, 11));
  EXPECT_EQ(EXECTL.APWANG, c.APWANG);
  EXPECT_EQ(EXECTL.IAPWAK, c.IAPWAK);
  EXPECT_FALSE(LOGERR);
}

INSTANTIATE_TEST_SUITE_P(Cards,
                         ApiWake,
                         ::testing::ValuesIn(API_WAKE_CASES),
                         test_support::CaseName());

TEST_F(KeywordCards, RowsOfTheTablesAndTheirConversions)
{
  // Whole values only: one with a fraction is a card error (card_value_errors_test.cpp).
  decode(SET_KAVE, card("OPTI", {"1.", "0.", "2."}));
  decode(SET_KAVE, card("OPTI", {"0.", "0.", "0.", "0.", "0.", "0.", "1."}));
  EXPECT_EQ(INPCNT.IOPT(3), 2);
  EXPECT_EQ(INPCNT.IOPT(14), 1);
  decode(SET_KAVE, card("DBUG", {"10.", "-1.", "2."}));
  EXPECT_EQ(input::DBGSW.NDBUG, 1);
  EXPECT_EQ(input::DBGSW.DBGTAB(1, input::DBGTAB_IPRSW), -1.0f);
  decode(SET_GEOM, card("LEG", {"0.5", "1.", "2.", "3."}));
  EXPECT_EQ(input::MEMLST.LEG(1, input::LEG_INDEX), 1.0f); // index 0 -> 1
  decode(SET_GEOM, card("MEMB", {"2.", "2.", "3.", "1E30"}));
  EXPECT_EQ(GEOINP.MEMB(1, input::MEMB_NUMBER), 2);
  EXPECT_EQ(GEOINP.MEMB(1, input::MEMB_CATEGORY), INT_MAX); // saturated
  decode(SET_HYDR, card("CDIA", {"2.", "1.", "2.", "0.5", "0.9", "1.8"}));
  EXPECT_EQ(COFTAB.CDIA(2, input::CDIA_DIAMETER), 0.5f);
  decode(SET_HYDR, laid("MGRW", 11, {{10, "50."}, {10, "20."}, {10, "0.1"}}));
  EXPECT_EQ(INPCNT.MGRW_count, 1); // Z1 not below Z2: reported, stored
  EXPECT_EQ(INPCNT.MGRW(1, input::MGRW_Z1), 50.0f);
  decode(SET_LOAD, card("TANK", {"1.", "2.", "30.", "3.", "-3.", "1."}));
  EXPECT_EQ(input::TANKCM.tank_flag, 1);
  EXPECT_EQ(input::TANKCM.PRSW, 3);
  EXPECT_EQ(input::TANKCM.MAXQ, -3);
  EXPECT_EQ(input::TANKCM.WAVOPT, 1);
  decode(SET_LOAD, laid("WINX", 6, {{5, "1."}, {10, "30."}}));
  decode(SET_LOAD, laid("WIND", 6, {{5, "2."}, {10, "40."}}));
  EXPECT_EQ(INPCNT.WIND_count, 2);
  EXPECT_EQ(SEAINP.WIND(2, input::WIND_VELOCITY), 40.0f);
  decode(SET_HYDR, card("KSCA", {"0.9"}, 5, 11));
  EXPECT_FLOAT_EQ(SEAINP.KINSCA, 0.9f);
  const std::vector<std::string> expected = {
    "      *** ERROR CARD NO   7: WRONG HEIGHT RANGE DEFINITION, Z2 NOT ABOVE Z1, CARD TYPE *MGRW*",
  };
  EXPECT_EQ(trimmed_listing(), expected);
}

TEST_F(KeywordCards, EqvlRenamesACardTypeAndKeepsItsHandling)
{
  decode(SET_KAVE, "EQVL GEOMNODENOD2(10X,4F10.0)");
  EXPECT_FALSE(LOGERR);
  decode(SET_GEOM, card("NOD2", {"1.", "2.", "3.", "4."}));
  decode(SET_GEOM, card("NODE", {"1."}));
  ASSERT_EQ(GEOINP.NODE_count, 1);
  EXPECT_EQ(GEOINP.NODE(1, input::NODE_Z), 4.0f);
  EXPECT_EQ(input::DBGSW.EQVL_count, 1);
  EXPECT_EQ(input::DBGSW.EQVL(1).trimmed(), "GEOMNODENOD2(10X,4F10.0)");

  // The inertia table is filled by its place, whatever its keyword is now.
  decode(SET_KAVE, "EQVL HYDRCMASCDRX(5X,F5.2,7E10.2)");
  decode(SET_KAVE, "EQVL HYDRCDRGCMAS(5X,F5.2,7E10.2)");
  decode(SET_HYDR, laid("CDRX", 6, {{5, "1."}, {10, "0.5"}, {10, "1E5"}, {10, "1.6"}}));
  EXPECT_EQ(COFTAB.CMAS.count, 1);
  EXPECT_EQ(COFTAB.CDRG.count, 0);
  decode(SET_HYDR, laid("CMAS", 6, {{5, "1."}, {10, "0.5"}, {10, "1E5"}, {10, "1.2"}}));
  EXPECT_EQ(COFTAB.CDRG.count, 1); // "CMAS" now names the drag place

  const std::vector<std::string> expected = {
    "      *** ERROR CARD NO    3: UNKNOWN KEYWORD * NODE *",
  };
  EXPECT_EQ(trimmed_listing(), expected);
}

TEST_F(KeywordCards, EqvlErrors)
{
  decode(SET_KAVE, "EQVL KAVEMODEMOD2(10X,7E10.2)");
  decode(SET_KAVE, "EQVL GEOMNONENOD2(10X,7E10.2)");
  EXPECT_TRUE(LOGERR);
  for (int i = 3; i <= 11; ++i)
    decode(SET_KAVE, "EQVL LOADDPTHDPT" + std::to_string(i % 10));
  EXPECT_EQ(input::DBGSW.EQVL_count, 10);              // the failed ones are kept too
  EXPECT_EQ(input::find_keyword(SET_LOAD, "DPT3"), 2); // the first redefinition took DPTH
  const std::vector<std::string> expected = {
    "",
    " *** ERROR: UNKNOWN DATA SET NAME *KAVE*",
    "",
    " *** ERROR: ATTEMPT TO REDEFINE A  NON-EXISTANT CARD TYPE *NONE*",
    "",
    " *** ERROR: ATTEMPT TO REDEFINE A  NON-EXISTANT CARD TYPE *DPTH*",
    "",
    " *** ERROR: ATTEMPT TO REDEFINE A  NON-EXISTANT CARD TYPE *DPTH*",
  };
  auto L = trimmed_listing();
  ASSERT_GE(L.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(L[i], expected[i]) << i;
  EXPECT_EQ(L.back(),
            "      *** ERROR CARD NO  11: ALREADY   10 CARD(S) OF TYPE *EQVL* HAVE BEEN INPUT");
}

// A card type redefined with a format that reaches fewer fields than the card's values: the
// card is read as far as the format's items go on its one record, and the values the format
// does not reach stay 0. Neither reversion nor a slash reads a further record.
struct ShortFormatCase {
  const char* name;
  const char* eqvl; // the EQVL card
  float NODE[4];    // the NODE row stored from the card 1., 2., 3., 4.
};
void PrintTo(const ShortFormatCase& c, std::ostream* os)
{
  *os << c.name;
}

const ShortFormatCase SHORT_FORMATS[] = {
  {"ThreeFieldsForFourValues", "EQVL GEOMNODENOD2(10X,3F10.0)", {1.f, 2.f, 3.f, 0.f}},
  {"SlashEndsTheCard", "EQVL GEOMNODENOD2(10X,2F10.0/2F10.0)", {1.f, 2.f, 0.f, 0.f}},
  {"ReversionEndsTheCard", "EQVL GEOMNODENOD2(10X,(F10.0))", {1.f, 0.f, 0.f, 0.f}},
  {"NoFieldAfterTheSkip", "EQVL GEOMNODENOD2(10X/F10.0)", {0.f, 0.f, 0.f, 0.f}},
  {"MoreFieldsThanValues", "EQVL GEOMNODENOD2(10X,7F10.0)", {1.f, 2.f, 3.f, 4.f}},
};

class ShortFormat
  : public input_test::CardTest
  , public ::testing::WithParamInterface<ShortFormatCase> {};

TEST_P(ShortFormat, ValuesNotReachedStayZero)
{
  const ShortFormatCase& c = GetParam();
  decode(SET_KAVE, c.eqvl);
  decode(SET_GEOM, card("NOD2", {"1.", "2.", "3.", "4."}));
  EXPECT_FALSE(LOGERR);
  ASSERT_EQ(GEOINP.NODE_count, 1);
  for (int j = 1; j <= 4; ++j)
    EXPECT_EQ(GEOINP.NODE(1, j), c.NODE[j - 1]) << "value " << j;
  EXPECT_TRUE(trimmed_listing().empty());
}

INSTANTIATE_TEST_SUITE_P(Eqvl,
                         ShortFormat,
                         ::testing::ValuesIn(SHORT_FORMATS),
                         test_support::CaseName());

// A short format is no licence for bad data: the fields it reaches are still checked.
TEST_F(KeywordCards, ShortFormatStillRefusesLettersInItsFields)
{
  decode(SET_KAVE, "EQVL GEOMNODENOD2(10X,3F10.0)");
  std::string bad = card("NOD2", {"1.", "2.", "3.", "4."});
  place(bad, 35, "X"); // in the third field
  decode(SET_GEOM, bad);
  EXPECT_TRUE(LOGERR);
  EXPECT_EQ(GEOINP.NODE_count, 0);
  const std::vector<std::string> expected = {
    "      *** ERROR CARD NO   2: DATA NOT ACCORDING TO FORMAT : (10X,3F10.0)",
  };
  EXPECT_EQ(trimmed_listing(), expected);
}

// The input library's one reset puts the decoder, the keyword tables and the table work data
// back to the start of a run, whatever the blocks hold.
TEST_F(KeywordCards, ResetPutsTheDecoderBackToTheStartOfARun)
{
  decode(SET_KAVE, "EQVL GEOMNODENOD2(10X,4F10.0)");
  decode(SET_LOAD, card("FRQ", {"10.", "4.", "20."}));
  decode(SET_LOAD, laid("CRNT", 6, {{5, "3."}, {10, ""}, {10, ""}, {10, ""}, {10, "5."}}));
  ASSERT_EQ(input::CURTAB.NT, 1);
  ASSERT_FALSE(LOGERR);

  input::reset(); // the blocks keep what the cards stored

  EXPECT_EQ(input::find_keyword(SET_GEOM, "NOD2"), 0);
  EXPECT_EQ(input::find_keyword(SET_GEOM, "NODE"), 5);
  // The first FRQ card of the run again: three values from position 1.
  decode(SET_LOAD, card("FRQ", {"12.", "5.", "25.", "99."}));
  EXPECT_EQ(SEAINP.FRQ(input::FRQ_NOMG), 12.0f);
  EXPECT_EQ(SEAINP.FRQ(input::FRQ_HEAD + 1), 0.0f);
  // No current table is being filled: a blank table number is the first card's error.
  decode(SET_LOAD, laid("CRNT", 6, {{5, ""}, {10, ""}, {10, ""}, {10, ""}, {10, "9."}}));
  EXPECT_TRUE(LOGERR);
  EXPECT_EQ(input::CURTAB.levels(1), 1);
  const std::vector<std::string> expected = {
    "      *** ERROR CARD NO   5 : ZERO IS NOT A VALID CURRENT TABLE NUMBER",
  };
  EXPECT_EQ(trimmed_listing(), expected);
}

} // namespace

} // namespace input_cards_keywords_test
