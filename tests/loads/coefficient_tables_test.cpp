// coefficient_tables_test.cpp: the depth, diameter and Reynolds or KC tables of the coefficient
// selection (HDPT84, HDIA84, TINT84, HKAR84) worked by hand, and VMAX84 against a scan of the
// wave cycle through the kinematics query, with the wave state and tables left as found.
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "input/blocks/coftab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "input/blocks/tankcm.h"
#include "loads/blocks/member_block.h"
#include "loads/coefficient_tables.h"
#include "loads/coefficients_support.h"
#include "support/case_names.h"
#include "waves/kinematics.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace loads_coefficient_tables_test {

namespace {

using coefficients_test::CoefficientTest;
using V3 = std::array<float, 3>;

void coef_row(int I, float Z1, float Z2, float CDN, float CDL, float CMN)
{
  auto& T = input::COFTAB;
  const std::array<float, 5> v{Z1, Z2, CDN, CDL, CMN};
  for (int j = 1; j <= 5; ++j)
    T.COEF(I, j) = v[static_cast<std::size_t>(j - 1)];
  T.COEF_count = std::max(T.COEF_count, I);
}

TEST_F(CoefficientTest, DepthTableFirstRowWinsAtASharedBound)
{
  coef_row(1, 0.0f, 50.0f, 0.7f, 0.1f, 2.0f);
  coef_row(2, 50.0f, 200.0f, 1.05f, 0.2f, 1.2f);
  auto& M = loads::MEMBER;
  M.CM2 = 9.0f;
  int IERR = 0;
  loads::HDPT84(V3{0.0f, 0.0f, 50.0f}, 1.0f, 1.0f, IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(M.CD1, 0.7f);
  EXPECT_EQ(M.CD2, 0.1f);
  EXPECT_EQ(M.CD3, 0.7f);
  EXPECT_EQ(M.CM1, 2.0f);
  EXPECT_EQ(M.CM2, 0.0f);
  EXPECT_EQ(M.CM3, 2.0f);
  loads::HDPT84(V3{0.0f, 0.0f, 120.0f}, 1.0f, 1.0f, IERR);
  EXPECT_EQ(M.CD1, 1.05f);
  EXPECT_EQ(M.CD2, 0.2f);
  EXPECT_EQ(M.CM3, 1.2f);
}

TEST_F(CoefficientTest, DepthTableOuterBoundsHaveATolerance)
{
  // Table from 0 to 200: tolerance 200 * 1e-5 = 0.002 beyond either end.
  coef_row(1, 0.0f, 200.0f, 0.7f, 0.1f, 2.0f);
  int IERR = 0;
  loads::HDPT84(V3{0.0f, 0.0f, 200.001f}, 1.0f, 1.0f, IERR);
  EXPECT_EQ(IERR, 0);
  loads::HDPT84(V3{0.0f, 0.0f, -0.001f}, 1.0f, 1.0f, IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(lines().size(), 0u);
}

TEST_F(CoefficientTest, DepthTableWithoutARowForThePointFails)
{
  coef_row(1, 0.0f, 200.0f, 0.7f, 0.1f, 2.0f);
  int IERR = 0;
  loads::HDPT84(V3{0.0f, 0.0f, 200.01f}, 1.0f, 1.0f, IERR);
  EXPECT_EQ(IERR, -1);
  EXPECT_EQ(text(),
            "\n"
            " *** ERROR RETURN FROM HDPT84\n"
            "     ERROR FLAG =    -1\n"
            "\n"
            "     NO HYDRODYAMIC COEEFICIENTS DEFINED AT THIS ELEVATION,  Z =    200.0\n"
            "\n"
            "     THE HYDRODYNAMIC COEFFICIENTS MUST BE DEFINED IN THE RANGE:\n"
            "     *  FROM (OR BELOW) THE MUDPLANE LEVEL\n"
            "     *  TO (OR ABOVE) THE HIGHEST WAVE CREST ELEVATION\n"
            "\n");
}

// Diameter table -----------------------------------------------------------------------------

class DiameterTable : public CoefficientTest {
protected:
  //! CDIA cards of two triples each, as the card reader stores them (rows sorted).
  void cards(std::initializer_list<std::array<float, 3>> ROWS)
  {
    auto& T = input::COFTAB;
    int I = 0;
    for (const auto& r : ROWS) {
      ++I;
      for (int j = 1; j <= 3; ++j)
        T.CDIA(I, j) = r[static_cast<std::size_t>(j - 1)];
    }
    T.CDIA_count = (I + 1) / 2;
  }
  std::array<float, 2> at(float D)
  {
    int IERR = 0;
    loads::HDIA84(V3{}, D, D, IERR);
    EXPECT_EQ(IERR, 0);
    return {loads::MEMBER.CD1, loads::MEMBER.CM1};
  }
};

TEST_F(DiameterTable, InterpolatesAndHoldsBeyondTheEnds)
{
  cards({{1.0f, 0.7f, 2.0f}, {2.0f, 0.6f, 1.8f}});
  auto& M = loads::MEMBER;
  M.CD2 = 0.3f; // kept
  M.CM2 = 0.4f;
  EXPECT_FLOAT_EQ(at(1.5f)[0], 0.65f);
  EXPECT_FLOAT_EQ(at(1.5f)[1], 1.9f);
  EXPECT_EQ(M.CD3, M.CD1);
  EXPECT_EQ(M.CM3, M.CM1);
  EXPECT_EQ(at(0.5f), (std::array<float, 2>{0.7f, 2.0f}));
  EXPECT_EQ(at(3.0f), (std::array<float, 2>{0.6f, 1.8f}));
  EXPECT_EQ(at(2.0f), (std::array<float, 2>{0.6f, 1.8f}));
  EXPECT_EQ(M.CD2, 0.3f);
  EXPECT_EQ(M.CM2, 0.4f);
  // The drag value at the drag diameter, the inertia value at the inertia diameter.
  int IERR = 0;
  loads::HDIA84(V3{}, 1.0f, 2.0f, IERR);
  EXPECT_EQ(M.CD1, 0.7f);
  EXPECT_EQ(M.CM1, 1.8f);
}

TEST_F(DiameterTable, RowsOfOneDiameterTakeTheFirstNotNan)
{
  // Two rows of diameter 2 (the input accepts them): at 2 the first of them, around it each
  // side's own neighbour.
  cards({{1.0f, 0.7f, 2.0f}, {2.0f, 0.6f, 1.8f}, {2.0f, 0.5f, 1.6f}, {3.0f, 0.4f, 1.4f}});
  EXPECT_EQ(at(2.0f), (std::array<float, 2>{0.6f, 1.8f}));
  EXPECT_FLOAT_EQ(at(2.5f)[0], 0.45f);
  EXPECT_FLOAT_EQ(at(1.5f)[0], 0.65f);
}

TEST_F(DiameterTable, CardWithOneTripleEndsTheTable)
{
  // Three rows: the second card's second diameter is 0, so that row is not part of the table.
  cards({{1.0f, 0.7f, 2.0f}, {2.0f, 0.6f, 1.8f}, {3.0f, 0.5f, 1.6f}, {0.0f, 0.0f, 0.0f}});
  EXPECT_EQ(at(5.0f), (std::array<float, 2>{0.5f, 1.6f}));
}

// Reynolds and KC tables ---------------------------------------------------------------------

//! A table of roughness columns, each given as its roughness and points (X, C).
struct Column {
  float RGH;
  std::vector<std::array<float, 2>> P;
};
input::CoefficientTable table_of(int CTID, std::initializer_list<Column> COLUMNS)
{
  input::CoefficientTable T;
  T.CTID = CTID;
  T.count = 1;
  int J = 0;
  for (const Column& c : COLUMNS) {
    ++J;
    T.TAB(J, input::TAB_ROUGHNESS) = c.RGH;
    int I = 0;
    for (const auto& [x, v] : c.P) {
      ++I;
      T.TAB(J, input::tab_abscissa(I)) = x;
      T.TAB(J, input::tab_coefficient(I)) = v;
    }
    T.NTAB(J) = I;
  }
  T.NR = J;
  return T;
}

struct TintCase {
  const char* name;
  float X, RGH, C;
};
void PrintTo(const TintCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

// Columns 0: (1e5, 1.2), (1e6, 0.7); 0.02: (1e5, 1.4), (1e6, 0.9), (1e6, 0.8), (2e6, 0.6).
// clang-format off
constexpr TintCase TINT_CASES[] = {
  {"between points", 5.5E5f, 0.0f, 0.95f},        // 1.2 - 0.5 * 0.5
  {"beyond the last point", 2.0E6f, 0.0f, 0.7f},
  {"at the last point", 1.0E6f, 0.0f, 0.7f},
  {"before the first point", 1.0E3f, 0.0f, 1.2f},
  {"roughness between columns", 5.5E5f, 0.01f, 1.05f}, // mean of 0.95 and 1.15
  {"roughness beyond the last", 5.5E5f, 0.05f, 1.15f},
  {"negative roughness", 5.5E5f, -1.0f, 0.95f},
  // Two points at 1e6 in the rough column: the first of them, not 0 / 0.
  {"shared abscissa", 1.0E6f, 0.02f, 0.9f},
  {"after the shared abscissa", 1.5E6f, 0.02f, 0.7f},
};
// clang-format on

class Tint84Table : public ::testing::TestWithParam<TintCase> {};

TEST_P(Tint84Table, InterpolatesInAbscissaAndRoughness)
{
  const TintCase& c = GetParam();
  const input::CoefficientTable T =
    table_of(1,
             {{0.0f, {{1.0E5f, 1.2f}, {1.0E6f, 0.7f}}},
              {0.02f, {{1.0E5f, 1.4f}, {1.0E6f, 0.9f}, {1.0E6f, 0.8f}, {2.0E6f, 0.6f}}}});
  float C = -1.0f;
  loads::TINT84(T, c.X, c.RGH, C);
  EXPECT_NEAR(C, c.C, 1e-6f); // float rounding of the interpolation
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         Tint84Table,
                         ::testing::ValuesIn(TINT_CASES),
                         test_support::CaseName());

TEST(TINT84, ColumnsOfOneRoughnessUseTheLaterColumn)
{
  // Roughness 0.01 twice: the bracket's lower column (the later of the two) alone.
  const input::CoefficientTable T = table_of(2,
                                             {{0.0f, {{5.0f, 1.0f}}},
                                              {0.01f, {{5.0f, 2.0f}}},
                                              {0.01f, {{5.0f, 3.0f}}},
                                              {0.1f, {{5.0f, 4.0f}}}});
  float C = 0.0f;
  loads::TINT84(T, 5.0f, 0.01f, C);
  EXPECT_EQ(C, 3.0f);
  const input::CoefficientTable EMPTY;
  loads::TINT84(EMPTY, 5.0f, 0.01f, C);
  EXPECT_EQ(C, 0.0f);
}

// VMAX84 and HKAR84 --------------------------------------------------------------------------

class NormalVelocity : public CoefficientTest {
protected:
  void SetUp() override
  {
    CoefficientTest::SetUp();
    coefficients_test::airy_wave(6.0f, 9.0f, 40.0f, 30.0f); // intermediate depth, k d = 2.1
  }
  //! Member axes for a member along DIR: axis 2 along it, 1 and 3 normal.
  void member_along(V3 DIR)
  {
    const float n = std::hypot(DIR[0], DIR[1], DIR[2]);
    const V3 e2{DIR[0] / n, DIR[1] / n, DIR[2] / n};
    V3 e1{e2[1], -e2[0], 0.0f}; // horizontal, normal to the member
    const float n1 = std::hypot(e1[0], e1[1]);
    e1 = {e1[0] / n1, e1[1] / n1, 0.0f};
    const V3 e3{
      e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    auto& R = loads::MEMBER.ROTM;
    for (int j = 1; j <= 3; ++j) {
      R(1, j) = e1[static_cast<std::size_t>(j - 1)];
      R(2, j) = e2[static_cast<std::size_t>(j - 1)];
      R(3, j) = e3[static_cast<std::size_t>(j - 1)];
    }
    waves::WAVSTA.ROTM = R;
  }
  //! The largest normal speed over 7200 phases of the cycle through the query itself.
  float scanned(const V3& XP)
  {
    auto& S = waves::WAVSTA;
    float best = 0.0f;
    for (int i = 0; i < 7200; ++i) {
      S.TIME = S.T * static_cast<float>(i) / 7200.0f;
      int IERR = 0;
      waves::WKIN84(XP, IERR);
      best = std::max(best, std::hypot(S.WVEL(1), S.WVEL(3)));
    }
    S.TIME = 0.0f;
    return best;
  }
};

TEST_F(NormalVelocity, ClosedFormFindsTheMaximumOfTheCycle)
{
  member_along({1.0f, 0.5f, 2.0f});
  for (const V3& XP : {V3{3.0f, -2.0f, 30.0f}, V3{-10.0f, 4.0f, 10.0f}}) {
    float VN = 0.0f;
    int IERR = 0;
    loads::VMAX84(XP, VN, IERR);
    EXPECT_EQ(IERR, 0);
    // The scan's step of 0.05 degrees misses the peak by a relative 4e-7 at most.
    EXPECT_NEAR(VN, scanned(XP), 1e-5f * VN) << XP[2];
  }
}

TEST_F(NormalVelocity, VerticalMemberTakesTheCrestPhase)
{
  coefficients_test::vertical_member();
  const V3 XP{12.0f, 5.0f, 25.0f};
  float VN = 0.0f;
  int IERR = 0;
  loads::VMAX84(XP, VN, IERR);
  // The horizontal velocity at the crest phase of the point: a w cosh(k z) / sinh(k d).
  const auto& W = waves::WAVTAB.WACO;
  // Float rounding of the profile.
  EXPECT_NEAR(VN,
              W(1, waves::WACO_AIRY_AMPLITUDE) * W(1, waves::WACO_AIRY_OMEGA) *
                std::cosh(W(1, waves::WACO_AIRY_K) * 25.0f) / W(1, waves::WACO_AIRY_SINH),
              1e-5f * VN);
  // A current along member axis 1 (global x) adds to the wave's x component at the crest; the
  // wave runs at 30 degrees, its normal velocity has the components (cos 30, -sin 30) VN.
  loads::MEMBER.CVEL(1) = 0.5f;
  float VC = 0.0f;
  loads::VMAX84(XP, VC, IERR);
  // Float rounding of the profile.
  EXPECT_NEAR(VC, std::hypot(VN * std::sqrt(3.0f) / 2.0f + 0.5f, 0.5f * VN), 1e-5f * VC);
}

TEST_F(NormalVelocity, OtherTheoriesUseTheirAiryCopyAndGetTheirColumnsBack)
{
  member_along({1.0f, 0.5f, 2.0f});
  const V3 XP{3.0f, -2.0f, 30.0f};
  float AIRY = 0.0f;
  int IERR = 0;
  loads::VMAX84(XP, AIRY, IERR);
  // The same wave as a Stokes wave: its own columns elsewhere, the Airy ones in WACOA.
  auto& W = waves::WAVTAB;
  std::array<float, 5> STOKES{101.0f, 0.1f, 13.0f, 0.2f, 0.3f};
  for (int j = 1; j <= 5; ++j) {
    W.WACOA(1, j) = W.WACO(1, j);
    W.WACO(1, j) = STOKES[static_cast<std::size_t>(j - 1)];
  }
  auto& S = waves::WAVSTA;
  S.IWTHE = waves::STOKES;
  S.TIME = 2.5f;
  S.WVEL(2) = 7.0f;
  float VN = 0.0f;
  loads::VMAX84(XP, VN, IERR);
  EXPECT_EQ(VN, AIRY);
  EXPECT_EQ(IERR, 0);
  for (int j = 1; j <= 5; ++j)
    EXPECT_EQ(W.WACO(1, j), STOKES[static_cast<std::size_t>(j - 1)]) << j;
  EXPECT_EQ(S.IWTHE, waves::STOKES);
  EXPECT_EQ(S.TIME, 2.5f);
  EXPECT_EQ(S.WVEL(2), 7.0f);
}

TEST_F(NormalVelocity, FailingQueryStillRestoresTheWave)
{
  // A tank whose scattered wave no diffraction routine provides: the query fails.
  input::TANKCM.tank_flag = 1;
  auto& W = waves::WAVTAB;
  for (int j = 1; j <= 5; ++j) {
    W.WACOA(1, j) = W.WACO(1, j);
    W.WACO(1, j) = static_cast<float>(j);
  }
  waves::WAVSTA.IWTHE = waves::STOKES;
  waves::WAVSTA.TIME = 1.5f;
  float VN = 5.0f;
  int IERR = 0;
  loads::VMAX84(V3{0.0f, 0.0f, 20.0f}, VN, IERR);
  EXPECT_EQ(IERR, -1);
  for (int j = 1; j <= 5; ++j)
    EXPECT_EQ(W.WACO(1, j), static_cast<float>(j)) << j;
  EXPECT_EQ(waves::WAVSTA.IWTHE, waves::STOKES);
  EXPECT_EQ(waves::WAVSTA.TIME, 1.5f);
  const std::string listing = text();
  EXPECT_NE(listing.find(" *** ERROR RETURN FROM VMAX84\n     ERROR FLAG =    -1\n"),
            std::string::npos)
    << listing;
}

TEST_F(NormalVelocity, CalmSeaTakesTheNormalCurrent)
{
  waves::WAVSTA.IWTHE = waves::CALM_SEA;
  auto& C = loads::MEMBER.CVEL;
  C(1) = 0.3f;
  C(2) = 5.0f; // along the member: not normal
  C(3) = 0.4f;
  float VN = 0.0f;
  int IERR = 0;
  loads::VMAX84(V3{0.0f, 0.0f, 20.0f}, VN, IERR);
  EXPECT_FLOAT_EQ(VN, 0.5f);
}

TEST_F(NormalVelocity, Hkar84ReadsTheTablesAtTheMembersNumbers)
{
  coefficients_test::vertical_member();
  const V3 XP{0.0f, 0.0f, 25.0f};
  float VN = 0.0f;
  int IERR = 0;
  loads::VMAX84(XP, VN, IERR);
  // Drag against Reynolds number, inertia against KC number, both smooth (one column).
  auto& T = input::COFTAB;
  T.CDRG = table_of(1, {{0.0f, {{1.0E5f, 1.2f}, {1.0E7f, 0.7f}}}});
  T.CMAS = table_of(2, {{0.0f, {{0.0f, 2.0f}, {100.0f, 1.0f}}}});
  input::EXECTL.VISW = 1.0E-6f;
  auto& M = loads::MEMBER;
  M.CD2 = 0.25f;
  M.CM2 = 0.5f;
  loads::HKAR84(XP, 1.2f, 1.0f, IERR);
  EXPECT_EQ(IERR, 0);
  const float RN = VN * 1.2f / 1.0E-6f;
  const float KC = VN * 9.0f / 1.0f;
  // Float rounding of the interpolation.
  EXPECT_NEAR(M.CD1, 1.2f - 0.5f * (RN - 1.0E5f) / (1.0E7f - 1.0E5f), 1e-5f);
  EXPECT_NEAR(M.CM1, 2.0f - KC / 100.0f, 1e-5f); // float rounding of the interpolation
  EXPECT_EQ(M.CD3, M.CD1);
  EXPECT_EQ(M.CM3, M.CM1);
  EXPECT_EQ(M.CD2, 0.25f);
  EXPECT_EQ(M.CM2, 0.5f);
  EXPECT_NEAR(M.RNCD, RN, 1e-6f * RN); // float rounding of the products
  EXPECT_NEAR(M.KCCM, KC, 1e-6f * KC); // float rounding of the products
  EXPECT_EQ(M.CTID, 2);                // the inertia table's kind
  // The sums grow with every call; rough members add their relative roughness.
  M.HROUGH = 0.012f;
  loads::HKAR84(XP, 1.2f, 1.0f, IERR);
  EXPECT_NEAR(M.RNCD, 2.0f * RN, 2e-6f * RN); // float sums of two calls
  EXPECT_FLOAT_EQ(M.ROUGHNUM, 0.01f);
}

TEST_F(NormalVelocity, Hkar84InCalmSeaWithoutCurrentGivesZero)
{
  waves::WAVSTA.IWTHE = waves::CALM_SEA;
  auto& T = input::COFTAB;
  T.CDRG = table_of(1, {{0.0f, {{1.0E5f, 1.2f}, {1.0E7f, 0.7f}}}});
  T.CMAS = table_of(2, {{0.0f, {{0.0f, 2.0f}, {100.0f, 1.0f}}}});
  auto& M = loads::MEMBER;
  M.CD1 = M.CM1 = 9.0f;
  int IERR = 0;
  loads::HKAR84(V3{0.0f, 0.0f, 20.0f}, 1.0f, 1.0f, IERR);
  EXPECT_EQ(M.CD1, 0.0f);
  EXPECT_EQ(M.CM1, 0.0f);
  EXPECT_EQ(M.RNCD, 0.0f);
  EXPECT_EQ(M.KCCM, 0.0f);
}

// The speed below which the tables give no coefficient goes with the job's speeds: 1 mm/s at
// every site in metres, 1 in millimetres, 0.0033 in feet, and in a 1 m basin the speed of a
// Froude model of a 5 m site (0.45 mm/s).
TEST_F(NormalVelocity, Hkar84SlowBoundScalesWithTheJob)
{
  struct Case {
    const char* name;
    float depth;
    float grav;
    float speed; // of the current, all of it normal to the member
    bool coefficient;
  };
  const Case cases[] = {
    {"full scale below", 100.0f, 9.81f, 0.0005f, false},
    {"full scale above", 100.0f, 9.81f, 0.002f, true},
    {"shallow site above", 6.0f, 9.81f, 0.002f, true},
    {"deep site below", 3000.0f, 9.80665f, 0.0005f, false},
    {"deep site above", 3000.0f, 9.80665f, 0.002f, true},
    {"tank below", 1.0f, 9.81f, 0.0002f, false},
    {"tank above", 1.0f, 9.81f, 0.0008f, true},
    {"millimetres below", 1.0E5f, 9810.0f, 0.5f, false},
    {"millimetres above", 1.0E5f, 9810.0f, 2.0f, true},
    {"feet below", 328.0f, 32.174f, 0.0016f, false},
    {"feet above", 328.0f, 32.174f, 0.0066f, true},
  };
  waves::WAVSTA.IWTHE = waves::CALM_SEA;
  auto& T = input::COFTAB;
  T.CDRG = table_of(2, {{0.0f, {{0.0f, 1.0f}, {100.0f, 0.7f}}}});
  T.CMAS = table_of(2, {{0.0f, {{0.0f, 2.0f}, {100.0f, 1.0f}}}});
  for (const Case& c : cases) {
    input::SEATAB.DEPTH = c.depth;
    input::EXECTL.GRAV = c.grav;
    auto& M = loads::MEMBER;
    M.CVEL(1) = c.speed;
    M.CVEL(2) = 0.0f;
    M.CVEL(3) = 0.0f;
    M.CD1 = M.CM1 = 9.0f;
    int IERR = 0;
    loads::HKAR84(V3{0.0f, 0.0f, 0.5f * c.depth}, 1.0f, 1.0f, IERR);
    EXPECT_EQ(IERR, 0) << c.name;
    EXPECT_EQ(M.CD1 > 0.0f, c.coefficient) << c.name << ": CD1 " << M.CD1;
    EXPECT_EQ(M.CM1 > 0.0f, c.coefficient) << c.name << ": CM1 " << M.CM1;
  }
}

} // namespace

} // namespace loads_coefficient_tables_test
