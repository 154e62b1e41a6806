// shielding_test.cpp: the conductor shielding factor (CSHF84) worked by hand from the curve and
// the ellipse of the two directions, and the A/D coefficients of NewWave sea states (FCOF84)
// from the fixed table, with every documented status.
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <ostream>

#include <gtest/gtest.h>

#include "input/blocks/memlst.h"
#include "input/blocks/seatab.h"
#include "loads/api.h"
#include "loads/blocks/member_block.h"
#include "loads/coefficients_support.h"
#include "loads/shielding.h"
#include "support/case_names.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace loads_shielding_test {

namespace {

using coefficients_test::CoefficientTest;
using V3 = std::array<float, 3>;

class Shielding : public CoefficientTest {
protected:
  void SetUp() override
  {
    CoefficientTest::SetUp();
    // A deep-water wave of amplitude 10 / pi: UM T = 2 pi a = 20 m at still water.
    coefficients_test::airy_wave(20.0f / std::numbers::pi_v<float>, 10.0f, 400.0f);
    waves::WAVTAB.WACO(1, waves::WACO_AIRY_SINH) = 0.0f;
    auto& M = loads::MEMBER;
    M.DIA = 0.7f;
    M.HMGRW = 0.05f; // D = 0.8
    M.CD1 = M.CD3 = 1.0f;
    M.CD2 = 0.5f;
    M.CM1 = M.CM3 = 2.0f;
    M.CM2 = 0.25f;
    spacing(2.0f, 2.0f);
  }
  void spacing(float DX, float DY)
  {
    auto& C = input::MEMLST.COND;
    C(1, input::COND_DX) = DX;
    C(1, input::COND_DY) = DY;
    C.count = 1;
  }
  void heading(float DEG)
  {
    auto& S = waves::WAVSTA;
    S.BETA = DEG * std::numbers::pi_v<float> / 180.0f;
    S.CBETA = DEG == 90.0f ? 0.0f : std::cos(S.BETA);
    S.SBETA = std::sin(S.BETA);
  }
  //! The factor of one direction by the curve, for UM T = 20 and D = 0.8.
  static float factor(float S)
  {
    const float RS = S / 0.8f;
    const float RA = 20.0f / (2.0f * std::numbers::pi_v<float> * S);
    if (RA < 0.5f || RS > 4.0f)
      return 1.0f;
    const float F0 = 0.25f * RS;
    return RA < 2.5f ? 1.0f + (RA - 0.5f) * 0.5f * (F0 - 1.0f) : F0;
  }
  const V3 XP{0.0f, 0.0f, 400.0f};
};

TEST_F(Shielding, CloseConductorsReduceEveryCoefficient)
{
  // Spacing 2.0, D 0.8, UM T = 20: RS 2.5, RA 1.59, F0 0.625, F = 1 + 1.0915 * 0.5 * (-0.375).
  int IERR = 9;
  loads::CSHF84(1, XP, IERR);
  EXPECT_EQ(IERR, 0);
  const float F = 0.79534f;
  const auto& M = loads::MEMBER;
  // UM from the single-precision profile: 1e-5 relative.
  EXPECT_NEAR(M.CD1, F, 1e-5f);
  EXPECT_NEAR(M.CD2, 0.5f * F, 1e-5f);
  EXPECT_NEAR(M.CD3, F, 1e-5f);
  EXPECT_NEAR(M.CM1, 2.0f * F, 2e-5f);
  EXPECT_NEAR(M.CM2, 0.25f * F, 1e-5f);
  EXPECT_NEAR(M.CM3, 2.0f * F, 2e-5f);
}

TEST_F(Shielding, WidelySpacedConductorsAreNotShielded)
{
  spacing(4.0f, 4.0f); // RS = 5
  int IERR = 0;
  loads::CSHF84(1, XP, IERR);
  EXPECT_EQ(loads::MEMBER.CD1, 1.0f);
  EXPECT_EQ(loads::MEMBER.CM2, 0.25f);
}

TEST_F(Shielding, HeadingPicksTheRadiusOfTheEllipse)
{
  spacing(2.0f, 1.2f); // F(x) = 0.795, F(y) = 0.912 (RA 2.65 above 2.5: F0 = 0.375)
  const float FX = factor(2.0f);
  const float FY = factor(1.2f);
  ASSERT_NE(FX, FY);
  struct Heading {
    float deg, fac;
  };
  const float E = (FX * FX - FY * FY) / (FX * FX);
  for (const Heading h : {Heading{0.0f, FX},
                          Heading{180.0f, FX},
                          Heading{90.0f, FY},
                          Heading{45.0f, std::sqrt(FY * FY / (1.0f - 0.5f * E))}}) {
    heading(h.deg);
    loads::MEMBER.CD1 = 1.0f;
    int IERR = 0;
    loads::CSHF84(1, XP, IERR);
    EXPECT_NEAR(loads::MEMBER.CD1, h.fac, 2e-5f) << h.deg; // float rounding of the factor near 1
  }
}

TEST_F(Shielding, SpacingBelowTheLimitFailsWithoutChange)
{
  spacing(2.0f, 0.0f);
  int IERR = 0;
  loads::CSHF84(1, XP, IERR);
  EXPECT_EQ(IERR, -1);
  EXPECT_EQ(loads::MEMBER.CD1, 1.0f);
  EXPECT_EQ(loads::MEMBER.CM1, 2.0f);
  EXPECT_EQ(lines().size(), 0u);
}

// FCOF84 ---------------------------------------------------------------------------------------

class AdTable : public CoefficientTest {
protected:
  void SetUp() override
  {
    CoefficientTest::SetUp();
    // Levels -100 .. 0 (depth 100); moments m0 = m1 = m2 = 1 at still water, falling linearly
    // to 0 at the floor.
    input::SEATAB.DEPTH = 100.0f;
    auto& M = waves::WAVTAB.newwave_moments;
    for (int i = 1; i <= 101; ++i)
      for (int k = 1; k <= 3; ++k)
        M(i, k) = static_cast<float>(i - 1) / 100.0f;
  }
  struct Result {
    float CD = -1.0f, CM = -1.0f, AD = -1.0f;
    int ISTAT = 99;
  };
  Result at(int IADDEP, float ZSEG, float DIA, float CVEL, float ACREST)
  {
    Result r;
    loads::FCOF84(IADDEP, ZSEG, DIA, CVEL, ACREST, r.CD, r.CM, r.AD, r.ISTAT);
    return r;
  }
};

TEST_F(AdTable, SmoothAndRoughValuesAtAdThree)
{
  // At still water U = ACREST = 3 with D 1 and no current: A/D 3, a quarter of the way from
  // row 1 to row 5: smooth CD 0.7, CM 2.0 - 0.3 * 2 / 4 = 1.85; rough CD 1.5 - 0.2 * 0.5 = 1.4,
  // CM 2.0 - 0.5 * 0.5 = 1.75.
  const Result smooth = at(1, 0.0f, 1.0f, 0.0f, 3.0f);
  EXPECT_EQ(smooth.ISTAT, 0);
  EXPECT_FLOAT_EQ(smooth.AD, 3.0f);
  EXPECT_FLOAT_EQ(smooth.CD, 0.7f);
  EXPECT_FLOAT_EQ(smooth.CM, 1.85f);
  const Result rough = at(2, 0.0f, 1.0f, 0.0f, 3.0f);
  EXPECT_FLOAT_EQ(rough.CD, 1.4f);
  EXPECT_FLOAT_EQ(rough.CM, 1.75f);
  // Above still water the surface values: the same A/D.
  EXPECT_FLOAT_EQ(at(1, 2.0f, 1.0f, 0.0f, 3.0f).AD, 3.0f);
}

TEST_F(AdTable, CurrentFasterThanTheWaveGivesTheLastRow)
{
  // V = ACREST sqrt(m2 / m0) = 3 at still water: a current of 4 dominates, A/D 26.
  const Result smooth = at(1, 0.0f, 1.0f, 4.0f, 3.0f);
  EXPECT_EQ(smooth.AD, 26.0f);
  EXPECT_FLOAT_EQ(smooth.CD, 0.6f);
  EXPECT_FLOAT_EQ(smooth.CM, 1.6f);
  const Result rough = at(2, 0.0f, 1.0f, 4.0f, 3.0f);
  EXPECT_FLOAT_EQ(rough.CD, 1.1f);
  EXPECT_FLOAT_EQ(rough.CM, 1.3f);
}

TEST_F(AdTable, BelowStillWaterTheMomentsOfTheLevel)
{
  // At -50.5 the moments are 0.495 (between levels 50 and 51): U = 3 sqrt(0.495),
  // TM = 2 pi, and a current of 1 drifts TM / 4 more: A/D = (U + pi / 2) / 2.
  const Result r = at(1, -50.5f, 2.0f, 1.0f, 3.0f);
  EXPECT_EQ(r.ISTAT, 0);
  // Float rounding of values near 2.
  EXPECT_NEAR(r.AD, (3.0f * std::sqrt(0.495f) + 0.5f * std::numbers::pi_v<float>) / 2.0f, 1e-5f);
}

struct StatusCase {
  const char* name;
  int IADDEP;
  float ZSEG, DIA;
  int moment_row, moment_column; // a moment set to 0 (row 0: none)
  int ISTAT;
};
void PrintTo(const StatusCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

// clang-format off
constexpr StatusCase STATUS_CASES[] = {
  {"m0 zero at still water", 1, -5.0f, 1.0f, 101, 1, -1},
  {"m1 zero at still water", 1, -5.0f, 1.0f, 101, 2, -2},
  {"diameter zero", 1, -5.0f, 0.0f, 0, 0, -3},
  {"below the deepest level", 1, -100.5f, 1.0f, 0, 0, -4},
  {"m1 zero at the level", 1, -100.0f, 1.0f, 0, 0, -7}, // m1 of the floor level is 0
  {"smoothness kind 3", 3, -5.0f, 1.0f, 0, 0, -8},
};
// clang-format on

class Fcof84Status
  : public AdTable
  , public ::testing::WithParamInterface<StatusCase> {};

TEST_P(Fcof84Status, EndsWithTheStatusAndTheErrorLines)
{
  const StatusCase& c = GetParam();
  if (c.moment_row > 0)
    waves::WAVTAB.newwave_moments(c.moment_row, c.moment_column) = 0.0f;
  const Result r = at(c.IADDEP, c.ZSEG, c.DIA, 0.0f, 3.0f);
  EXPECT_EQ(r.ISTAT, c.ISTAT);
  char expected[80];
  std::snprintf(
    expected, sizeof expected, "\n*** ERROR FROM FCOF84 ***\n    ISTAT = %4d\n\n\n", c.ISTAT);
  EXPECT_EQ(text(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         Fcof84Status,
                         ::testing::ValuesIn(STATUS_CASES),
                         test_support::CaseName());

} // namespace

} // namespace loads_shielding_test
