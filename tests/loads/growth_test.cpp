// growth_test.cpp: GETSEG and GETMGR against the segmentation rule worked by hand (wavelength
// rule, row coefficient, segment-length limits, the limits 2 and 20) and the marine-growth rows
// (half-open ranges, profiles, the fall-back to group 0).
#include <array>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "input/blocks/inpcnt.h"
#include "loads/coefficients_support.h"
#include "loads/growth.h"
#include "platform/array.h"
#include "support/case_names.h"

namespace loads_growth_test {

namespace {

using coefficients_test::CoefficientTest;

constexpr int SEGM_ROWS = 10;
constexpr int MGRW_ROWS = 100;
constexpr float NO_ROW = 1.0E9f; // Z1 of an unused row: it never applies

struct SegmentRow {
  float Z1, Z2, SEG, SLMIN, SLMAX, IMEM;
};

struct SegmentCase {
  const char* name;
  int rows;
  std::array<SegmentRow, 2> ROW;
  int IMEMSG;
  float Z;      // midpoint level
  float XLENG;  // member length
  float SEG;    // global coefficient
  float REFLEN; // wavelength, 1e8 calm sea, -1 wind
  int NSEG;     // worked by hand from the rule
};

void PrintTo(const SegmentCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

// clang-format off
constexpr SegmentCase SEGMENT_CASES[] = {
  // No rows: int(40 * 1 / 150) = 0 -> 2; int(40 * 20 / 150) = 5 (integer part of 5.33).
  {"no rows few segments", 0, {}, 0, 50.0f, 40.0f, 1.0f, 150.0f, 2},
  {"no rows global coefficient", 0, {}, 0, 50.0f, 40.0f, 20.0f, 150.0f, 5},
  // No rows, int(400 * 20 / 150) = 53: held at 20.
  {"no rows at most 20", 0, {}, 0, 50.0f, 400.0f, 20.0f, 150.0f, 20},
  // Calm sea: 1e8 as wavelength gives 0 -> 2.
  {"calm sea", 0, {}, 0, 50.0f, 40.0f, 1.0f, 1.0E8f, 2},
  // Calm sea, a row with SLMAX 5 on 40 m: 40 / 2 = 20 > 5, nint(8) = 8.
  {"calm sea row slmax", 1, {{{0, 100, 0, 0, 5, 0}}}, 0, 50.0f, 40.0f, 1.0f, 1.0E8f, 8},
  // Row coefficient 30: int(30 * 40 / 150) = 8.
  {"row coefficient", 1, {{{0, 100, 30, 0, 0, 0}}}, 0, 50.0f, 40.0f, 1.0f, 150.0f, 8},
  // Row SEG 0 takes the global 20: int(20 * 40 / 150) = 5.
  {"row takes global coefficient", 1, {{{0, 100, 0, 0, 0, 0}}}, 0, 50.0f, 40.0f, 20.0f, 150.0f, 5},
  // Row rule 2 segments: 15 / 2 = 7.5 below SLMIN 10: nint(1.5) = 2.
  {"slmin rounds to two", 1, {{{0, 100, 0, 10, 0, 0}}}, 0, 50.0f, 15.0f, 20.0f, 150.0f, 2},
  // Wind: 2, then SLMAX 2 on 15 m: nint(7.5) = 8; SLMAX 0.5: 30 -> 20.
  {"wind slmax 2", 1, {{{0, 100, 0, 0, 2, 0}}}, 0, 50.0f, 15.0f, 1.0f, -1.0f, 8},
  {"wind slmax half", 1, {{{0, 100, 0, 0, 0.5f, 0}}}, 0, 50.0f, 15.0f, 1.0f, -1.0f, 20},
  {"wind no row", 0, {}, 0, 50.0f, 15.0f, 20.0f, -1.0f, 2},
  // Group 3 rows cover the splash zone only: a midpoint at 50 falls back to group 0 (SEG 60:
  // int(60 * 40 / 150) = 16); in the splash zone the group-3 row (SEG 30) gives 8.
  {"group falls back to 0", 2, {{{95, 105, 30, 0, 0, 3}, {0, 200, 60, 0, 0, 0}}}, 3, 50.0f, 40.0f, 1.0f, 150.0f, 16},
  {"group row applies", 2, {{{95, 105, 30, 0, 0, 3}, {0, 200, 60, 0, 0, 0}}}, 3, 100.0f, 40.0f, 1.0f, 150.0f, 8},
  // The range is half-open: a midpoint at Z2 of the row is outside it (no-row rule: 5).
  {"row range half open", 1, {{{0, 50, 60, 0, 0, 0}}}, 0, 50.0f, 40.0f, 20.0f, 150.0f, 5},
};
// clang-format on

class GetsegRule
  : public CoefficientTest
  , public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(GetsegRule, GivesTheSegmentsOfTheRule)
{
  const SegmentCase& c = GetParam();
  platform::Array2<float, SEGM_ROWS, 6> SEGM{};
  for (int i = 1; i <= SEGM_ROWS; ++i)
    SEGM(i, input::SEGM_Z1) = NO_ROW;
  for (int i = 1; i <= c.rows; ++i) {
    const SegmentRow& r = c.ROW[static_cast<std::size_t>(i - 1)];
    const std::array<float, 6> v{r.Z1, r.Z2, r.SEG, r.SLMIN, r.SLMAX, r.IMEM};
    for (int j = 1; j <= 6; ++j)
      SEGM(i, j) = v[static_cast<std::size_t>(j - 1)];
  }
  const std::array<float, 3> P{0.0f, 0.0f, c.Z};
  int NSEG = -1;
  int IERR = 99;
  loads::GETSEG(
    c.rows, SEGM_ROWS, c.IMEMSG, 6, P, c.XLENG, c.SEG, SEGM.view(), c.REFLEN, NSEG, IERR);
  EXPECT_EQ(NSEG, c.NSEG);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(lines().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         GetsegRule,
                         ::testing::ValuesIn(SEGMENT_CASES),
                         test_support::CaseName());

TEST_F(CoefficientTest, GetsegRefusesANonPositiveReferenceLength)
{
  platform::Array2<float, SEGM_ROWS, 6> SEGM{};
  const std::array<float, 3> P{0.0f, 0.0f, 10.0f};
  for (const float REFLEN : {0.0f, 1.0E-6f, -2.0f}) {
    int NSEG = 7;
    int IERR = 0;
    loads::GETSEG(0, SEGM_ROWS, 0, 6, P, 40.0f, 1.0f, SEGM.view(), REFLEN, NSEG, IERR);
    EXPECT_EQ(IERR, -1) << REFLEN;
    EXPECT_EQ(NSEG, 0) << REFLEN;
  }
  EXPECT_EQ(text(),
            "\n *** ERROR RETURN FROM GETSEG\n     ERROR FLAG =    -1\n"
            "\n *** ERROR RETURN FROM GETSEG\n     ERROR FLAG =    -1\n"
            "\n *** ERROR RETURN FROM GETSEG\n     ERROR FLAG =    -1\n");
}

TEST_F(CoefficientTest, GetsegHoldsAHugeCountWithoutOverflow)
{
  // 1e30 m over a 1e-5 m wavelength is far beyond the int range: still 20 segments.
  platform::Array2<float, SEGM_ROWS, 6> SEGM{};
  const std::array<float, 3> P{0.0f, 0.0f, 10.0f};
  int NSEG = 0;
  int IERR = 0;
  loads::GETSEG(0, SEGM_ROWS, 0, 6, P, 1.0E30f, 1.0f, SEGM.view(), 1.0E-5f, NSEG, IERR);
  EXPECT_EQ(NSEG, 20);
  EXPECT_EQ(IERR, 0);
}

// Marine growth ---------------------------------------------------------------------------------

struct Growth {
  int INFLG = -1;
  float HMGRW = -1.0f, HROUGH = -1.0f, GRWFAC = -1.0f;
  int IERR = 99;
};

class GetmgrTest : public CoefficientTest {
protected:
  //! Appends a row Z1, Z2, HMGRW, HROUGH, INFLG, IMEM, GRWFAC.
  void row(float Z1, float Z2, float H, float R, float FLAG, float IMEM, float FAC)
  {
    ++n;
    const std::array<float, 7> v{Z1, Z2, H, R, FLAG, IMEM, FAC};
    for (int j = 1; j <= 7; ++j)
      MGRW(n, j) = v[static_cast<std::size_t>(j - 1)];
  }
  Growth at(int IMEMGR, float Z, float DZ = 0.0f)
  {
    Growth g;
    loads::GETMGR(
      n, MGRW_ROWS, IMEMGR, 6, Z, DZ, MGRW.view(), g.INFLG, g.HMGRW, g.HROUGH, g.GRWFAC, g.IERR);
    return g;
  }

  platform::Array2<float, MGRW_ROWS, 7> MGRW{};
  int n = 0;
};

TEST_F(GetmgrTest, RangesAreHalfOpen)
{
  row(0.0f, 50.0f, 0.05f, 0.01f, 1.0f, 0.0f, 1.1f);
  row(50.0f, 100.0f, 0.10f, 0.02f, 0.0f, 0.0f, 1.2f);
  const Growth lower = at(0, 0.0f); // exactly Z1 of row 1: row 1
  EXPECT_EQ(lower.HMGRW, 0.05f);
  EXPECT_EQ(lower.HROUGH, 0.01f);
  EXPECT_EQ(lower.INFLG, 1);
  EXPECT_EQ(lower.GRWFAC, 1.1f);
  EXPECT_EQ(lower.IERR, 0);
  const Growth shared = at(0, 50.0f); // Z2 of row 1 = Z1 of row 2: row 2
  EXPECT_EQ(shared.HMGRW, 0.10f);
  EXPECT_EQ(shared.INFLG, 0);
  EXPECT_EQ(shared.GRWFAC, 1.2f);
  const Growth offset = at(0, 49.0f, 1.0f); // the offset DZ counts: 50 again
  EXPECT_EQ(offset.HMGRW, 0.10f);
  const Growth above = at(0, 100.0f); // Z2 of the last row: no row, all 0
  EXPECT_EQ(above.HMGRW, 0.0f);
  EXPECT_EQ(above.HROUGH, 0.0f);
  EXPECT_EQ(above.INFLG, 0);
  EXPECT_EQ(above.GRWFAC, 0.0f);
  EXPECT_EQ(above.IERR, 0);
}

TEST_F(GetmgrTest, ProfileInterpolatesBetweenItsLevels)
{
  // Group 0 as the general rule, a profile for group 2 from 100 to 120.
  row(0.0f, 200.0f, 0.02f, 0.003f, 0.0f, 0.0f, 1.0f);
  row(-1.0f, 100.0f, 0.10f, 0.01f, 0.0f, 2.0f, 1.0f);
  row(-1.0f, 120.0f, 0.05f, 0.03f, 1.0f, 2.0f, 2.0f);
  const Growth mid = at(2, 110.0f);
  EXPECT_FLOAT_EQ(mid.HMGRW, 0.075f); // halfway between 0.10 and 0.05
  EXPECT_FLOAT_EQ(mid.HROUGH, 0.02f);
  EXPECT_FLOAT_EQ(mid.GRWFAC, 1.5f);
  EXPECT_EQ(mid.INFLG, 1); // 0.5 rounds to the nearest integer, away from zero
  EXPECT_EQ(mid.IERR, 0);
  const Growth end = at(2, 120.0f); // both end levels belong to the profile
  EXPECT_FLOAT_EQ(end.HMGRW, 0.05f);
  const Growth beyond = at(2, 130.0f); // above the profile: group 0
  EXPECT_EQ(beyond.HMGRW, 0.02f);
  EXPECT_EQ(beyond.HROUGH, 0.003f);
  EXPECT_EQ(beyond.INFLG, 0);
}

TEST_F(GetmgrTest, GroupWithoutARowFallsBackToGroupZero)
{
  row(90.0f, 110.0f, 0.20f, 0.05f, 1.0f, 3.0f, 1.0f);
  row(0.0f, 200.0f, 0.02f, 0.003f, 0.0f, 0.0f, 1.0f);
  EXPECT_EQ(at(3, 100.0f).HMGRW, 0.20f); // the group's own row
  EXPECT_EQ(at(3, 50.0f).HMGRW, 0.02f);  // outside it: group 0
  EXPECT_EQ(at(7, 50.0f).HMGRW, 0.02f);  // a group without rows: group 0
}

TEST_F(GetmgrTest, ProfileOfOneRowIsAnError)
{
  row(-1.0f, 100.0f, 0.10f, 0.01f, 0.0f, 2.0f, 1.0f);
  const Growth g = at(2, 100.0f);
  EXPECT_EQ(g.IERR, -1);
  EXPECT_EQ(g.HMGRW, 0.0f);
  EXPECT_EQ(text(), "\n *** ERROR RETURN FROM GETMGR\n     ERROR FLAG =    -1\n");
}

TEST_F(GetmgrTest, ProfileWithFallingLevelsIsAnError)
{
  row(-1.0f, 120.0f, 0.10f, 0.01f, 0.0f, 2.0f, 1.0f);
  row(-1.0f, 100.0f, 0.05f, 0.01f, 0.0f, 2.0f, 1.0f);
  // At or above the first level the interpolation meets the falling pair (below it, the level
  // is simply below the profile).
  EXPECT_EQ(at(2, 125.0f).IERR, -1);
}

} // namespace

} // namespace loads_growth_test
