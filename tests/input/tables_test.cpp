// tables_test.cpp: the coefficient tables of the CDRG and CMAS cards, the current tables of the
// CRNT cards, and the completion that orders the tables after the last card: stored values,
// the listing's error lines, the limits of each table, and the order of equal values.
#include "input/tables.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "input/blocks/blocks.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "support/scratch.h"

namespace input_tables_test {

namespace {

using namespace input;

using Card = std::array<float, 20>;

// A card's value buffer: the given values, the rest 0.
Card card(std::initializer_list<float> V)
{
  Card C{};
  std::size_t K = 0;
  for (float X : V)
    C[K++] = X;
  return C;
}

// The listing goes to a file in a fresh folder; lines() reads it back after closing unit 6.
class Tables : public test_support::ListingTest {
protected:
  void SetUp() override
  {
    ListingTest::SetUp();
    reset_blocks();
    shell::SAFE = {};
    shell::LISPAG = {};
    shell::LISPAG.MAXLIN = 60;
    shell::LISPAG.LINES = 2; // a page has begun
  }
  void TearDown() override
  {
    shell::SAFE = {};
    ListingTest::TearDown();
  }
  // Lines counted on the page since SetUp.
  int counted() const { return shell::LISPAG.LINES - 2; }

  bool LOGERR = false;
};

// ---------------------------------------------------------------------------------------------
// Coefficient cards
// ---------------------------------------------------------------------------------------------

TEST_F(Tables, CardsOfOneRoughnessFormOneSet)
{
  // Kind 1 (Reynolds number), roughness 0.5: two points, then one more on a second card.
  CTAB81(card({1.f, 0.5f, 1E5f, 1.2f, 1E6f, 0.7f}), "CDRG", CoefTable::DRAG, 3, LOGERR);
  CTAB81(card({1.f, 0.5f, 1E7f, 0.65f}), "CDRG", CoefTable::DRAG, 4, LOGERR);
  // A blank roughness continues the current set as well.
  CTAB81(card({0.f, 0.f, 2E7f, 0.6f}), "CDRG", CoefTable::DRAG, 5, LOGERR);

  const CoefficientTable& T = COFTAB.CDRG;
  EXPECT_FALSE(LOGERR);
  EXPECT_EQ(T.count, 3);
  EXPECT_EQ(T.CTID, 1);
  EXPECT_EQ(T.NR, 1);
  EXPECT_EQ(T.NTAB(1), 4);
  const float ROW[] = {0.5f, 1E5f, 1.2f, 1E6f, 0.7f, 1E7f, 0.65f, 2E7f, 0.6f, 0.f};
  for (int J = 1; J <= 10; ++J)
    EXPECT_EQ(T.TAB(1, J), ROW[J - 1]) << "column " << J;
  EXPECT_EQ(COFTAB.CMAS.count, 0);
  EXPECT_TRUE(lines().empty());
}

TEST_F(Tables, KindOfAbscissaBecomesBothWhenTheKindsDiffer)
{
  CTAB81(card({2.f, 0.f, 1.f, 1.f}), "CMAS", CoefTable::INERTIA, 1, LOGERR);
  EXPECT_EQ(COFTAB.CMAS.CTID, 2);
  EXPECT_EQ(COFTAB.CMAS.TAB(1, TAB_ROUGHNESS), 0.f); // no roughness given: 0
  CTAB81(card({0.f, 0.f, 2.f, 1.f}), "CMAS", CoefTable::INERTIA, 2, LOGERR);
  EXPECT_EQ(COFTAB.CMAS.CTID, 2); // kind 0: no change
  CTAB81(card({1.f, 0.f, 3.f, 1.f}), "CMAS", CoefTable::INERTIA, 3, LOGERR);
  EXPECT_EQ(COFTAB.CMAS.CTID, 3);
  CTAB81(card({2.f, 0.f, 4.f, 1.f}), "CMAS", CoefTable::INERTIA, 4, LOGERR);
  EXPECT_EQ(COFTAB.CMAS.CTID, 3);
  EXPECT_EQ(COFTAB.CMAS.NTAB(1), 4);
  EXPECT_FALSE(LOGERR);
}

// A card without any point where its set has none: the message names the table's coefficient.
TEST_F(Tables, SetWithoutPointsIsAnError)
{
  CTAB81(card({1.f, 0.5f}), "CDRG", CoefTable::DRAG, 7, LOGERR);
  EXPECT_TRUE(LOGERR);
  LOGERR = false;
  // A pair counts only when both of its values are positive.
  CTAB81(card({1.f, 0.5f, 1E5f, 0.f, -1.f, 1.f}), "CMAS", CoefTable::INERTIA, 8, LOGERR);
  EXPECT_TRUE(LOGERR);
  EXPECT_EQ(COFTAB.CMAS.NTAB(1), 0);
  EXPECT_EQ(counted(), 2);
  EXPECT_EQ(lines(),
            (std::vector<std::string>{
              "      *** ERROR CARD NO   7: NO VALUES HAVE BEEN GIVEN FOR CD",
              "      *** ERROR CARD NO   8: NO VALUES HAVE BEEN GIVEN FOR CM",
            }));
}

// After any error in the input a coefficient card is still counted, but not stored.
TEST_F(Tables, CardAfterAnEarlierErrorIsCountedNotStored)
{
  LOGERR = true;
  CTAB81(card({1.f, 0.5f, 1E5f, 1.2f}), "CMAS", CoefTable::INERTIA, 12, LOGERR);
  EXPECT_EQ(COFTAB.CMAS.count, 1);
  EXPECT_EQ(COFTAB.CMAS.NR, 0);
  EXPECT_EQ(COFTAB.CMAS.TAB(1, TAB_ABSCISSA), 0.f);
  EXPECT_TRUE(lines().empty());
}

// The table follows the card's place in the keyword table, not its text: a renamed CMAS card
// fills the inertia table, and the messages name the card's own keyword.
TEST_F(Tables, SixteenthCardIsReportedWithTheCardsKeyword)
{
  for (int K = 1; K <= 15; ++K)
    CTAB81(card({1.f, 0.5f, static_cast<float>(K), 1.f}), "CMX ", CoefTable::INERTIA, K, LOGERR);
  EXPECT_TRUE(LOGERR); // the tenth point
  LOGERR = false;
  CTAB81(card({1.f, 0.5f, 99.f, 1.f}), "CMX ", CoefTable::INERTIA, 16, LOGERR);
  EXPECT_TRUE(LOGERR);
  EXPECT_EQ(COFTAB.CMAS.count, 15);
  EXPECT_EQ(COFTAB.CDRG.count, 0);
  EXPECT_EQ(COFTAB.CMAS.NTAB(1), 9);
  EXPECT_EQ(COFTAB.CMAS.TAB(1, tab_abscissa(9)), 9.f); // points 1 .. 9 from the first nine cards
  const auto L = lines();
  ASSERT_EQ(L.size(), 2u);
  EXPECT_EQ(L[0], "      *** ERROR CARD NO  10: ATTEMPT TO INPUT MORE THAN 9 VALUES FOR CM");
  EXPECT_EQ(L[1],
            "      *** ERROR CARD NO  16: ALREADY   15 CARD(S) OF TYPE *CMX * HAVE BEEN INPUT");
}

TEST_F(Tables, TenthPointEndsTheCardAndKeepsTheNine)
{
  CTAB81(card({1.f, 0.1f, 1.f, 1.f, 2.f, 1.f, 3.f, 1.f}), "CDRG", CoefTable::DRAG, 1, LOGERR);
  CTAB81(card({1.f, 0.1f, 4.f, 1.f, 5.f, 1.f, 6.f, 1.f}), "CDRG", CoefTable::DRAG, 2, LOGERR);
  CTAB81(card({1.f, 0.1f, 7.f, 1.f, 8.f, 1.f}), "CDRG", CoefTable::DRAG, 3, LOGERR);
  // Points 9 and 10: the ninth is taken, the tenth refused, the third pair not looked at.
  CTAB81(card({1.f, 0.1f, 9.f, 2.f, 10.f, 2.f, 11.f, 2.f}), "CDRG", CoefTable::DRAG, 4, LOGERR);
  EXPECT_TRUE(LOGERR);
  EXPECT_EQ(COFTAB.CDRG.NTAB(1), 9);
  EXPECT_EQ(COFTAB.CDRG.TAB(1, tab_abscissa(9)), 9.f);
  EXPECT_EQ(COFTAB.CDRG.TAB(1, tab_coefficient(9)), 2.f);
  EXPECT_EQ(COFTAB.CDRG.TAB(2, TAB_ROUGHNESS), 0.f); // nothing spilled into the next set
  EXPECT_EQ(lines(),
            (std::vector<std::string>{
              "      *** ERROR CARD NO   4: ATTEMPT TO INPUT MORE THAN 9 VALUES FOR CD",
            }));
}

TEST_F(Tables, SixthRoughnessIsRefused)
{
  const float ROUGH[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
  for (int K = 1; K <= 6; ++K)
    CTAB81(
      card({1.f, ROUGH[K - 1], 1.f, static_cast<float>(K)}), "CDRG", CoefTable::DRAG, K, LOGERR);
  EXPECT_TRUE(LOGERR);
  EXPECT_EQ(COFTAB.CDRG.NR, 5);
  EXPECT_EQ(COFTAB.CDRG.TAB(5, TAB_ROUGHNESS), 0.5f);
  EXPECT_EQ(COFTAB.CDRG.TAB(5, TAB_COEFFICIENT), 5.f);
  EXPECT_EQ(COFTAB.CDRG.count, 6);
  EXPECT_EQ(counted(), 1);
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"      *** ERROR CARD NO   6: ALREADY 5 VALUES OF THE "
                                      "ROUGHNESS COEFFICIENT HAVE BEEN INPUT  "}));
}

TEST_F(Tables, TracesFollowThePrintLevel)
{
  shell::SAFE.IPRSW() = 7;
  CTAB81(card({1.f, 0.5f, 2.f, 1.f}), "CDRG", CoefTable::DRAG, 3, LOGERR);
  const auto L = lines();
  ASSERT_EQ(L.size(), 10u);
  EXPECT_EQ(L[0], "");
  EXPECT_EQ(L[1], " ENTERING SUBROUTINE CTAB81");
  EXPECT_EQ(L[2], "    WITH INPUT PARAMETERS:");
  EXPECT_EQ(L[3].substr(0, 10), "    CARD: ");
  EXPECT_EQ(L[3].size(), 10u + 10 * 11);
  EXPECT_EQ(L[4].size(), 10u + 10 * 11);
  EXPECT_EQ(L[5], "    CID: CDRG NCARD=    3");
  EXPECT_EQ(L[6], "");
  EXPECT_EQ(L[7], " LEAVING SUBROUTINE CTAB81");
  EXPECT_EQ(L[8], "    WITH OUTPUT PARAMETER:");
  EXPECT_EQ(L[9], "    LOGERR=F");
  EXPECT_EQ(counted(), 10);
}

// ---------------------------------------------------------------------------------------------
// Current cards
// ---------------------------------------------------------------------------------------------

// CRNT values: 1 table number, 2-4 VX VY VZ, 5 Z, 6 speed, 7 direction, 8 direction flag.
TEST_F(Tables, LevelsMustRiseInZ)
{
  CRNT81(card({1.f, 0.5f, 0.f, 0.f, 0.f}), 1, LOGERR);
  CRNT81(card({1.f, 0.6f, 0.f, 0.f, 50.f}), 2, LOGERR);
  EXPECT_FALSE(LOGERR);
  CRNT81(card({1.f, 0.7f, 0.f, 0.f, 50.f}), 3, LOGERR);
  EXPECT_TRUE(LOGERR);
  EXPECT_EQ(CURTAB.NT, 1);
  EXPECT_EQ(CURTAB.levels(1), 3);
  EXPECT_EQ(CURTAB.Z(1, 2), 50.f);
  EXPECT_EQ(CURTAB.Z(1, 3), 0.f); // not stored
  EXPECT_EQ(CURTAB.VX(1, 3), 0.7f);
  EXPECT_EQ(counted(), 2);
  EXPECT_EQ(lines(),
            (std::vector<std::string>{
              "      *** ERROR CARD NO   3 : THE PREVIOUS CARD INPUT DESCRIBED A CURRENT "
              "VALUE AT A HIGHER Z (TABLE NO       1.)",
              std::string(20, ' ') + " CURRENT CARDS SHOULD BE PLACED IN INCREASING Z .",
            }));
}

TEST_F(Tables, FirstCardNeedsATableNumber)
{
  CRNT81(card({0.f, 1.f, 0.f, 0.f, 10.f}), 4, LOGERR);
  EXPECT_TRUE(LOGERR);
  EXPECT_EQ(CURTAB.NT, 0);
  EXPECT_EQ(CURTAB.VX(1, 1), 0.f);
  EXPECT_EQ(lines(),
            (std::vector<std::string>{
              "      *** ERROR CARD NO   4 : ZERO IS NOT A VALID CURRENT TABLE NUMBER"}));
}

TEST_F(Tables, VelocitiesByTheDirectionFlag)
{
  // Flag 0 with speed 1.5 towards 90 degrees: components, and the flag becomes -1.0.
  CRNT81(card({1.f, 9.f, 9.f, 9.f, 0.f, 1.5f, 90.f, 0.f}), 1, LOGERR);
  // Speed 0 on the next level: the components as given.
  CRNT81(card({0.f, 0.2f, 0.3f, 0.4f, 10.f, 0.f, 0.f, 0.f}), 2, LOGERR);
  // A table with a positive flag: the speed only.
  CRNT81(card({2.f, 9.f, 9.f, 9.f, 0.f, 1.25f, 45.f, 1.f}), 3, LOGERR);
  EXPECT_FALSE(LOGERR);

  // cos(pi/2) in single precision is about -4.4E-8: allow 1E-6 m/s.
  EXPECT_NEAR(CURTAB.VX(1, 1), 0.f, 1E-6f);
  EXPECT_FLOAT_EQ(CURTAB.VY(1, 1), 1.5f);
  EXPECT_EQ(CURTAB.VZ(1, 1), 0.f);
  EXPECT_EQ(CURTAB.dir_flag(1), -1.f);
  EXPECT_EQ(CURTAB.VX(1, 2), 0.2f);
  EXPECT_EQ(CURTAB.VY(1, 2), 0.3f);
  EXPECT_EQ(CURTAB.VZ(1, 2), 0.4f);
  EXPECT_EQ(CURTAB.Z(1, 2), 10.f);
  EXPECT_EQ(CURTAB.levels(1), 2);

  EXPECT_EQ(CURTAB.dir_flag(2), 1.f);
  EXPECT_EQ(CURTAB.speed(2, 1), 1.25f);
  EXPECT_EQ(CURTAB.VX(2, 1), 0.f);
  EXPECT_EQ(CURTAB.table_number(2), 2.f);
}

// Each run of consecutive cards with one number is a table; a number used before opens a new
// table, and a blank number continues the table being filled.
TEST_F(Tables, ConsecutiveCardsOfOneNumberFormATable)
{
  CRNT81(card({1.f, 0.f, 0.f, 0.f, 0.f}), 1, LOGERR);
  CRNT81(card({0.f, 0.f, 0.f, 0.f, 5.f}), 2, LOGERR);
  CRNT81(card({2.f, 0.f, 0.f, 0.f, 0.f}), 3, LOGERR);
  CRNT81(card({1.f, 0.f, 0.f, 0.f, 0.f}), 4, LOGERR); // Z 0 again: a new table starts afresh
  EXPECT_FALSE(LOGERR);
  EXPECT_EQ(CURTAB.NT, 3);
  EXPECT_EQ(CURTAB.levels(1), 2);
  EXPECT_EQ(CURTAB.levels(2), 1);
  EXPECT_EQ(CURTAB.levels(3), 1);
  EXPECT_EQ(CURTAB.table_number(1), 1.f);
  EXPECT_EQ(CURTAB.table_number(2), 2.f);
  EXPECT_EQ(CURTAB.table_number(3), 1.f);
}

TEST_F(Tables, TableAndLevelLimitsStoreNothingBeyond)
{
  for (int L = 1; L <= 31; ++L)
    CRNT81(card({1.f, 0.f, 0.f, 0.f, static_cast<float>(L)}), L, LOGERR);
  EXPECT_EQ(CURTAB.levels(1), 30);
  EXPECT_EQ(CURTAB.Z(1, 30), 30.f);
  for (int T = 2; T <= 201; ++T)
    CRNT81(card({static_cast<float>(T), 0.f, 0.f, 0.f, 1.f}), 100 + T, LOGERR);
  EXPECT_EQ(CURTAB.NT, 200);
  EXPECT_EQ(CURTAB.table_number(200), 200.f);
  EXPECT_EQ(CURTAB.levels(200), 1);
  const auto L = lines();
  ASSERT_EQ(L.size(), 2u);
  EXPECT_EQ(L[0], "      *** ERROR CARD NO  31 : ALREADY  30 VALUES HAVE BEEN INPUT IN THIS TABLE");
  EXPECT_EQ(L[1], "      *** ERROR CARD NO 301 : ALREADY  200 TABLES HAVE BEEN INPUT");
}

// The block reset alone (CURTAB = {}, as a fixture may do it) leaves no table to continue:
// a blank table number is again the first card's error, a number opens table 1 afresh.
TEST_F(Tables, CurrentBlockResetAloneStartsAfresh)
{
  CRNT81(card({3.f, 0.f, 0.f, 0.f, 10.f}), 1, LOGERR);
  ASSERT_EQ(CURTAB.NT, 1);
  CURTAB = {};
  CRNT81(card({0.f, 0.f, 0.f, 0.f, 20.f}), 2, LOGERR);
  EXPECT_TRUE(LOGERR);
  EXPECT_EQ(CURTAB.NT, 0);
  LOGERR = false;
  CRNT81(card({3.f, 0.5f, 0.f, 0.f, 5.f}), 3, LOGERR);
  EXPECT_FALSE(LOGERR);
  EXPECT_EQ(CURTAB.NT, 1);
  EXPECT_EQ(CURTAB.levels(1), 1);
  EXPECT_EQ(CURTAB.Z(1, 1), 5.f); // the Z of the earlier table is not compared with
  EXPECT_EQ(CURTAB.VX(1, 1), 0.5f);
  EXPECT_EQ(lines(),
            (std::vector<std::string>{
              "      *** ERROR CARD NO   2 : ZERO IS NOT A VALID CURRENT TABLE NUMBER"}));
}

// ---------------------------------------------------------------------------------------------
// Completion of the tables
// ---------------------------------------------------------------------------------------------

TEST_F(Tables, CoefficientSetsAndPointsAreOrdered)
{
  // Roughness 0.05 then 0.01, points out of order; stale values after the last point.
  CTAB81(card({1.f, 0.05f, 3E6f, 0.6f, 1E5f, 1.2f}), "CDRG", CoefTable::DRAG, 1, LOGERR);
  CTAB81(
    card({1.f, 0.01f, 2E6f, 0.7f, 1E6f, 0.8f, 1E5f, 1.1f}), "CDRG", CoefTable::DRAG, 2, LOGERR);
  COFTAB.CDRG.TAB(1, tab_abscissa(3)) = 99.f;
  int IERR = 7;
  TABF81(IERR);
  EXPECT_EQ(IERR, 7); // left as it came

  const CoefficientTable& T = COFTAB.CDRG;
  EXPECT_EQ(T.NTAB(1), 3);
  EXPECT_EQ(T.NTAB(2), 2);
  const float ROW1[] = {0.01f, 1E5f, 1.1f, 1E6f, 0.8f, 2E6f, 0.7f, 0.f};
  const float ROW2[] = {0.05f, 1E5f, 1.2f, 3E6f, 0.6f, 0.f, 0.f, 0.f};
  for (int J = 1; J <= 8; ++J) {
    EXPECT_EQ(T.TAB(1, J), ROW1[J - 1]) << "set 1 column " << J;
    EXPECT_EQ(T.TAB(2, J), ROW2[J - 1]) << "set 2 column " << J;
  }
}

// Traces of the ordering at print level 7: the table before and after, each row as 10 and 9
// values, then the point counts.
TEST_F(Tables, OrderingTracesTheTableBeforeAndAfter)
{
  COFTAB.CDRG.NR = 2;
  COFTAB.CDRG.TAB(1, TAB_ROUGHNESS) = 0.5f;
  COFTAB.CDRG.TAB(1, TAB_ABSCISSA) = 2.f;
  COFTAB.CDRG.TAB(1, TAB_COEFFICIENT) = 1.f;
  COFTAB.CDRG.NTAB(1) = 1;
  COFTAB.CDRG.TAB(2, TAB_ROUGHNESS) = 0.25f;
  COFTAB.CDRG.TAB(2, TAB_ABSCISSA) = 4.f;
  COFTAB.CDRG.TAB(2, TAB_COEFFICIENT) = 3.f;
  COFTAB.CDRG.NTAB(2) = 1;
  shell::SAFE.IPRSW() = 7;
  SCDM81(COFTAB.CDRG.TAB.view(), COFTAB.CDRG.NTAB.view(), COFTAB.CDRG.NR);
  const auto L = lines();
  ASSERT_EQ(L.size(), 30u);
  EXPECT_EQ(counted(), 30);
  EXPECT_EQ(L[0], "");
  EXPECT_EQ(L[1], " ENTERING SUBROUTINE SCDM81");
  EXPECT_EQ(L[2], "    WITH INPUT PARAMETERS:");
  EXPECT_EQ(L[3], "    TAB :");
  // G12.4 of a value from 0.1 to 10**4: fixed form in 8 columns with 4 significant digits,
  // then four blanks.
  EXPECT_EQ(L[4].substr(0, 4 + 3 * 12),
            "    " + std::string("  0.5000    ") + "   2.000    " + "   1.000    ");
  EXPECT_EQ(L[4].size(), 4u + 10 * 12);
  EXPECT_EQ(L[5].size(), 4u + 9 * 12);
  EXPECT_EQ(L[14], "    NTAB :     1    1    0    0    0   NNTAB=    2");
  EXPECT_EQ(L[15], "");
  EXPECT_EQ(L[16], " LEAVING SUBROUTINE SCDM81");
  EXPECT_EQ(L[17], "    WITH OUTPUT PARAMETER:");
  EXPECT_EQ(L[18], "    TAB :");
  EXPECT_EQ(L[19].substr(0, 4 + 3 * 12),
            "    " + std::string("  0.2500    ") + "   4.000    " +
              "   3.000    "); // sets exchanged
  EXPECT_EQ(L[29], "    NTAB :     1    1    0    0    0   NNTAB=    2");
}

TEST_F(Tables, DiameterAndReynoldsRowsAreSorted)
{
  // Two CDIA cards: 2.0 and 0.5, then 1.0 with a blank second triple: three rows.
  COFTAB.CDIA_count = 2;
  const float CDIA[4][3] = {{2.0f, 0.7f, 2.0f}, {0.5f, 0.9f, 1.8f}, {1.0f, 0.8f, 1.9f}, {}};
  for (int I = 1; I <= 4; ++I)
    for (int J = 1; J <= 3; ++J)
      COFTAB.CDIA(I, J) = CDIA[I - 1][J - 1];
  // Two CDWR cards of four rows, one Reynolds number repeated: equal values keep their order.
  COFTAB.CDWR_count = 2;
  const float CDWR[4][4] = {
    {5E5f, 1.f, 0.f, 1.f}, {1E5f, 2.f, 0.f, 2.f}, {5E5f, 3.f, 0.f, 3.f}, {2E5f, 4.f, 0.f, 4.f}};
  for (int I = 1; I <= 4; ++I)
    for (int J = 1; J <= 4; ++J)
      COFTAB.CDWR(I, J) = CDWR[I - 1][J - 1];
  int IERR = 0;
  TABF81(IERR);
  EXPECT_EQ(IERR, 0);

  const float CDIA_SORTED[3][3] = {{0.5f, 0.9f, 1.8f}, {1.0f, 0.8f, 1.9f}, {2.0f, 0.7f, 2.0f}};
  for (int I = 1; I <= 3; ++I)
    for (int J = 1; J <= 3; ++J)
      EXPECT_EQ(COFTAB.CDIA(I, J), CDIA_SORTED[I - 1][J - 1]) << I << "," << J;
  EXPECT_EQ(COFTAB.CDIA(4, CDIA_DIAMETER), 0.f);

  EXPECT_EQ(COFTAB.CDWR_rows, 4);
  const float CDX_SORTED[] = {2.f, 4.f, 1.f, 3.f};
  for (int I = 1; I <= 4; ++I)
    EXPECT_EQ(COFTAB.CDWR(I, CDWR_CDX), CDX_SORTED[I - 1]) << I;

  // A last Reynolds number of 0: one row less.
  reset_blocks();
  COFTAB.CDWR_count = 1;
  COFTAB.CDWR(1, CDWR_REYNOLDS) = 3E5f;
  TABF81(IERR);
  EXPECT_EQ(COFTAB.CDWR_rows, 1);
  EXPECT_EQ(COFTAB.CDWR(1, CDWR_REYNOLDS), 3E5f);
}

TEST_F(Tables, DepthRangesAreGroupedInInputOrder)
{
  // MGRW columns: 1 Z1, 2 Z2, 3 HMGRW (a row tag here), 6 IMEM. The groups 2, 2, 1, 3, 1
  // come out 1, 1, 2, 2, 3 with each group's rows in their input order; group 3 starts with
  // Z1 < 0: a growth profile, ordered by Z2 with every Z1 -1.0 (its rows tagged 6, 7, 8).
  struct Row {
    float Z1, Z2, TAG, IMEM;
  };
  const Row IN[] = {{0, 10, 1, 2},
                    {0, 20, 2, 2},
                    {0, 30, 3, 1},
                    {-1, 50, 6, 3},
                    {0, 40, 4, 1},
                    {5, 20, 7, 3},
                    {-3, 35, 8, 3}};
  const int N = 7;
  for (int I = 1; I <= N; ++I) {
    INPCNT.MGRW(I, MGRW_Z1) = IN[I - 1].Z1;
    INPCNT.MGRW(I, MGRW_Z2) = IN[I - 1].Z2;
    INPCNT.MGRW(I, MGRW_HMGRW) = IN[I - 1].TAG;
    INPCNT.MGRW(I, MGRW_IMEM) = IN[I - 1].IMEM;
    INPCNT.MGRW(I, MGRW_GRWFAC) = 10.f * IN[I - 1].TAG; // the last column moves with its row
  }
  INPCNT.MGRW_count = N;
  // SEGM: the same grouping without the growth-profile rule. Groups 2, 2, 1: an exchange of
  // the group-1 row into place 1 would put the two rows of group 2 out of their order.
  const float GROUPS[] = {2.f, 2.f, 1.f};
  for (int I = 1; I <= 3; ++I) {
    INPCNT.SEGM(I, SEGM_Z1) = -static_cast<float>(I);
    INPCNT.SEGM(I, SEGM_IMEM) = GROUPS[I - 1];
  }
  INPCNT.SEGM_count = 3;
  int IERR = 0;
  TABF81(IERR);
  EXPECT_EQ(IERR, 0);

  const float TAGS[] = {3, 4, 1, 2, 7, 8, 6};
  const float Z1[] = {0, 0, 0, 0, -1, -1, -1};
  const float Z2[] = {30, 40, 10, 20, 20, 35, 50};
  for (int I = 1; I <= N; ++I) {
    EXPECT_EQ(INPCNT.MGRW(I, MGRW_HMGRW), TAGS[I - 1]) << "row " << I;
    EXPECT_EQ(INPCNT.MGRW(I, MGRW_Z1), Z1[I - 1]) << "row " << I;
    EXPECT_EQ(INPCNT.MGRW(I, MGRW_Z2), Z2[I - 1]) << "row " << I;
    EXPECT_EQ(INPCNT.MGRW(I, MGRW_GRWFAC), 10.f * TAGS[I - 1]) << "row " << I;
  }
  const float SEGM_FIRST[] = {-3.f, -1.f, -2.f};
  for (int I = 1; I <= 3; ++I)
    EXPECT_EQ(INPCNT.SEGM(I, SEGM_Z1), SEGM_FIRST[I - 1]) << "row " << I;
  EXPECT_TRUE(lines().empty());
}

TEST_F(Tables, SortsRefuseTooManyColumns)
{
  platform::Array2<float, 3, 8> A{};
  A(1, 1) = 2.f;
  A(2, 1) = 1.f;
  A(1, 6) = 2.f;
  A(2, 6) = 1.f;
  int ISTAT = 0;
  SRTTAB(A.view(), 2, 5, ISTAT);
  EXPECT_EQ(ISTAT, -1);
  EXPECT_EQ(A(1, 1), 2.f); // nothing sorted
  SRTMGR(2, 6, A.view(), 8, ISTAT);
  EXPECT_EQ(ISTAT, -1);
  SRTSEG(2, 6, A.view(), 7, ISTAT);
  EXPECT_EQ(ISTAT, -1);
  EXPECT_EQ(A(1, 1), 2.f);
  SRTSEG(2, 6, A.view(), 6, ISTAT);
  EXPECT_EQ(ISTAT, 0);
  EXPECT_EQ(A(1, 1), 1.f);
  EXPECT_EQ(counted(), 0); // the error returns are not counted on the page
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"",
                                      " *** ERROR RETURN FROM SRTMGR",
                                      "     ERROR FLAG =    -1",
                                      "",
                                      " *** ERROR RETURN FROM SRTSEG",
                                      "     ERROR FLAG =    -1"}));
}

// The completion trusts no count: counts beyond the tables (never made by the card handlers)
// and a NaN in a sort column keep every access inside the tables (bounds-checked builds stop on
// any other access).
TEST_F(Tables, CompletionStaysInsideTheTables)
{
  COFTAB.CDRG.count = 1;
  COFTAB.CDRG.NR = 9;
  COFTAB.CDRG.NTAB(1) = 50;
  COFTAB.CDIA_count = 2147483647;
  COFTAB.CDWR_count = 1000;
  INPCNT.MGRW_count = 500;
  INPCNT.SEGM_count = 50;
  COFTAB.CDIA(1, CDIA_DIAMETER) = std::numeric_limits<float>::quiet_NaN();
  COFTAB.CDIA(2, CDIA_DIAMETER) = 3.f;
  COFTAB.CDIA(3, CDIA_DIAMETER) = 1.f;
  int IERR = 0;
  TABF81(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(COFTAB.CDWR_rows, 39); // 40 rows, the last Reynolds number 0
  // CDIA: 12 rows, the last diameter 0: rows 1 .. 11 sorted, the numbers ascending (eight
  // zeros, 1, 3) and the NaN after them; row 12 stays.
  EXPECT_EQ(COFTAB.CDIA(8, CDIA_DIAMETER), 0.f);
  EXPECT_EQ(COFTAB.CDIA(9, CDIA_DIAMETER), 1.f);
  EXPECT_EQ(COFTAB.CDIA(10, CDIA_DIAMETER), 3.f);
  EXPECT_TRUE(std::isnan(COFTAB.CDIA(11, CDIA_DIAMETER)));
  EXPECT_EQ(COFTAB.CDIA(12, CDIA_DIAMETER), 0.f);
}

} // namespace

} // namespace input_tables_test
