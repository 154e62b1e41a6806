// cards_sea_test.cpp: the sea-state cards: SEA in its coded and numbered forms, the phase or
// time of the first step, the numbering of the sea states, SEAO matching, and the analysis type
// that the sea-state cards set. Expected rows follow the SEA row layout of the sea-state input.
#include <string>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seainp.h"
#include "input/input_support.h"
#include "input/keywords.h"

namespace input_cards_sea_test {

namespace {

using input::EXECTL;
using input::SEAINP;
using input::SET_LOAD;
using input_test::laid;

// A numbered SEA card: number, theory, height, period T, phase P, time t, increment, steps N.
std::string numbered(const char* number, const char* T, const char* P, const char* t, const char* N)
{
  return laid(
    "SEA ",
    6,
    {{5, ""}, {5, number}, {5, "1."}, {10, "8."}, {10, T}, {10, P}, {10, t}, {10, "36."}, {10, N}});
}

// A SEAO card (10X,10F5.2) with its ten values.
std::string seao(std::initializer_list<input_test::Field> F)
{
  return laid("SEAO", 11, F);
}

class SeaCards : public input_test::CardTest {};

TEST_F(SeaCards, CodedFormSplitsTheCodeIntoTheoryAndBuoyancyFlag)
{
  decode(SET_LOAD,
         laid("SEA ",
              6,
              {{5, "16.12"},
               {5, "3."},
               {5, "10."},
               {10, "12."},
               {10, "0."},
               {10, "0."},
               {10, "10."},
               {10, "36."},
               {10, "45."}}));
  EXPECT_FALSE(LOGERR);
  ASSERT_EQ(SEAINP.SEA_count, 1);
  const auto& S = SEAINP.SEA;
  // fmod(16.12f, 10) is exact: the stored theory is 16.12f - 10, order 12 of theory 6.
  EXPECT_EQ(S(1, input::SEA_THEORY), 16.12f - 10.0f);
  EXPECT_EQ(S(1, input::SEA_CURRENT), 3.0f);
  EXPECT_EQ(S(1, input::SEA_HEIGHT), 10.0f);
  EXPECT_EQ(S(1, input::SEA_PERIOD), 12.0f);
  EXPECT_EQ(S(1, input::SEA_PHASE_UNIT), 2.0f); // steps in time
  EXPECT_EQ(S(1, input::SEA_START), 0.0f);      // P / 360 T + t
  EXPECT_EQ(S(1, input::SEA_INCREMENT), 10.0f);
  EXPECT_EQ(S(1, input::SEA_STEPS), 36.0f);
  EXPECT_EQ(S(1, input::SEA_HEADING), 45.0f);
  EXPECT_EQ(S(1, input::SEA_NUMBER), -1.0f); // -k
  EXPECT_EQ(S(1, input::SEA_KINEMATICS_FACTOR), 1.0f);
  EXPECT_EQ(S(1, input::SEA_CURRENT_FACTOR), 1.0f);
  EXPECT_EQ(S(1, input::SEA_STRETCHING), -1.0f);
  EXPECT_EQ(S(1, input::SEA_LOAD_FLAG), 1.0f); // buoyancy flag
  EXPECT_EQ(EXECTL.LOADFS, 1);
}

TEST_F(SeaCards, FirstStepInPhaseOrInTime)
{
  struct Case {
    const char* N;
    float UNIT, INIT, STEPS;
  };
  // T = 10 s, P = 30 deg, t = 2.5 s.
  const Case cases[] = {
    {"-10.", 1.0f, 2.5f / 10.0f * 360.0f + 30.0f, 10.0f}, // phase: 120 degrees
    {"4.", 2.0f, 30.0f / 360.0f * 10.0f + 2.5f, 4.0f},    // time: 3.33 s
    {"0.", 30.0f, 2.5f, 0.0f},                            // as given
  };
  int k = 0;
  for (const auto& c : cases) {
    decode(SET_LOAD, numbered(std::to_string(++k).c_str(), "10.", "30.", "2.5", c.N));
    EXPECT_EQ(SEAINP.SEA(k, input::SEA_PHASE_UNIT), c.UNIT) << "N = " << c.N;
    EXPECT_EQ(SEAINP.SEA(k, input::SEA_START), c.INIT) << "N = " << c.N;
    EXPECT_EQ(SEAINP.SEA(k, input::SEA_STEPS), c.STEPS) << "N = " << c.N;
  }
  EXPECT_EQ(SEAINP.SEA(1, input::SEA_START), 120.0f);
  // A numbered sea state that no SEAO card completes keeps its waves and current.
  EXPECT_EQ(SEAINP.SEA(1, input::SEA_KINEMATICS_FACTOR), 1.0f);
  EXPECT_EQ(SEAINP.SEA(1, input::SEA_CURRENT_FACTOR), 1.0f);
  EXPECT_EQ(SEAINP.SEA(1, input::SEA_NUMBER), 1.0f);
  EXPECT_EQ(SEAINP.SEA(1, input::SEA_THEORY), 1.0f);
  EXPECT_EQ(SEAINP.SEA(1, input::SEA_INCREMENT), 36.0f);
}

TEST_F(SeaCards, SeaoMatchesTheNumberGivenByTheInput)
{
  decode(SET_LOAD, numbered("5.", "10.", "0.", "0.", "10."));
  decode(SET_LOAD, numbered("7.", "10.", "0.", "0.", "10."));
  decode(SET_LOAD,
         seao({{5, "7."},
               {5, "90."},
               {5, ""},
               {5, "2."},
               {5, "0.8"},
               {5, "1."},
               {5, "1."},
               {5, "2."},
               {5, "3."},
               {5, "1."}}));
  decode(SET_LOAD, seao({{5, "9."}, {5, "45."}})); // no sea state 9: ignored
  EXPECT_FALSE(LOGERR);
  const auto& S = SEAINP.SEA;
  EXPECT_EQ(S(1, input::SEA_HEADING), 0.0f);
  EXPECT_EQ(S(2, input::SEA_HEADING), 90.0f);
  EXPECT_EQ(S(2, input::SEA_KINEMATICS_FACTOR), 1.0f); // not given
  EXPECT_EQ(S(2, input::SEA_CURRENT), 2.0f);
  EXPECT_FLOAT_EQ(S(2, input::SEA_CURRENT_FACTOR), 0.8f);
  EXPECT_EQ(S(2, input::SEA_STRETCHING), 1.0f);
  EXPECT_EQ(S(2, input::SEA_LOAD_FLAG), 1.0f);
  EXPECT_EQ(S(2, input::SEA_DESIGN_OPTION), 2.0f);
  EXPECT_EQ(S(2, input::SEA_WIND_METHOD), 1.0f);
  EXPECT_EQ(EXECTL.ISECND, 1); // design loads asked for
  EXPECT_EQ(SEAINP.SEAO_count, 2);
}

TEST_F(SeaCards, RepeatedNumberSwitchesToNumberingByPosition)
{
  decode(SET_LOAD, numbered("5.", "10.", "0.", "0.", "10."));
  decode(SET_LOAD, numbered("5.", "12.", "0.", "0.", "10."));
  decode(SET_LOAD, numbered("9.", "14.", "0.", "0.", "10."));
  EXPECT_EQ(SEAINP.SEA(1, input::SEA_NUMBER), 1.0f);
  EXPECT_EQ(SEAINP.SEA(2, input::SEA_NUMBER), 2.0f);
  EXPECT_EQ(SEAINP.SEA(3, input::SEA_NUMBER), 3.0f); // the given number no longer counts
  // SEAO cards now apply by their own count, whatever number they give.
  decode(SET_LOAD, seao({{5, "5."}, {5, "10."}}));
  decode(SET_LOAD, seao({{5, "5."}, {5, "20."}}));
  EXPECT_EQ(SEAINP.SEA(1, input::SEA_HEADING), 10.0f);
  EXPECT_EQ(SEAINP.SEA(2, input::SEA_HEADING), 20.0f);
  EXPECT_EQ(SEAINP.SEA(3, input::SEA_HEADING), 0.0f);
}

TEST_F(SeaCards, SeaoLooksOnlyAtTheSeaStatesGiven)
{
  decode(SET_LOAD, numbered("3.", "10.", "0.", "0.", "10."));
  // Rows 2 .. 100 hold number 0 only because they are empty.
  decode(SET_LOAD, seao({{5, "0."}, {5, "90."}}));
  for (int r = 1; r <= 100; ++r)
    ASSERT_EQ(SEAINP.SEA(r, input::SEA_HEADING), 0.0f) << "row " << r;
}

TEST_F(SeaCards, SeaBeyondTheMaximumStillSetsTheAnalysisType)
{
  for (int k = 1; k <= 101; ++k)
    decode(SET_LOAD, numbered(std::to_string(k).c_str(), "10.", "0.", "0.", "1."));
  EXPECT_EQ(SEAINP.SEA_count, 100);
  EXPECT_EQ(SEAINP.SEA(100, input::SEA_NUMBER), 100.0f);
  EXPECT_EQ(EXECTL.LOADFS, 1);
  const auto L = trimmed_listing();
  ASSERT_EQ(L.size(), 1u);
  EXPECT_EQ(L[0],
            "      *** ERROR CARD NO 101: ALREADY  100 CARD(S) OF TYPE *SEA * HAVE BEEN INPUT");
}

TEST_F(SeaCards, FrequencyAndTimeDomainCardsSetTheirAnalysisTypes)
{
  decode(SET_LOAD, laid("SEAF", 7, {{4, "1."}, {10, "2."}, {10, "45."}}));
  EXPECT_EQ(EXECTL.LOADFS, 2);
  EXPECT_EQ(SEAINP.SEAFRQ(1, input::SEAFRQ_HEADING), 45.0f);
  decode(SET_LOAD, laid("SEAS", 7, {{4, "3."}, {10, "1."}}));
  EXPECT_EQ(EXECTL.LOADFS, 3);
  EXPECT_EQ(EXECTL.ISFSAV, 3); // a fraction is a card error (card_value_errors_test.cpp)
  EXPECT_EQ(SEAINP.SEASIM(input::SEASIM_LISGEN), 1.0f);
}

} // namespace

} // namespace input_cards_sea_test
