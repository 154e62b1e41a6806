// buoyancy_test.cpp: the displaced volume of a member and its first moments.
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "coefficients_support.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seatab.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/buoyancy.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace loads_buoyancy_test {

namespace {

using Point = std::array<float, 3>;
constexpr float PI = std::numbers::pi_v<float>;

class COBUOY : public coefficients_test::CoefficientTest {
protected:
  void SetUp() override
  {
    CoefficientTest::SetUp();
    // An Airy wave is current when the buoyancy is summed: the sum still cuts at still water.
    coefficients_test::airy_wave(6.0f, 10.0f, 30.0f);
    int IERR = 0;
    loads::tables.allocate(1, 2, IERR);
    ASSERT_EQ(IERR, 0);
    loads::MEMBER.IBELM = 1;
    input::GEOINP.MUDP = -30.0f; // model z of the floor
  }
  void member(const Point& A, const Point& B)
  {
    loads::CurrentMember& M = loads::MEMBER;
    for (int k = 1; k <= 3; ++k) {
      M.P1(k) = A[static_cast<std::size_t>(k - 1)];
      M.P2(k) = B[static_cast<std::size_t>(k - 1)];
    }
    M.P1P2 = std::hypot(B[0] - A[0], B[1] - A[1], B[2] - A[2]);
  }
};

TEST_F(COBUOY, AddsTheWetVolumeAndItsMoments)
{
  struct Case {
    std::string name;
    Point A, B;
    float D, A_steel;
    int IFLOO, option7;
    float CPERM;
    float V, xm, ym, zm; // volume, midpoint of the wet part (model z)
  };
  const float tube = 30.0f * PI; // D 2 from the floor to 10 above still water
  const Case cases[] = {
    {"tube", {0, 0, 0}, {0, 0, 40}, 2, 0.3f, 0, 0, 1, tube, 0, 0, -15},
    {"tube into the floor", {4, 2, -5}, {4, 2, 40}, 2, 0.3f, 0, 0, 1, tube, 4, 2, -15},
    {"tube, top end first", {0, 0, 40}, {0, 0, 0}, 2, 0.3f, 0, 0, 1, tube, 0, 0, -15},
    {"flooded", {0, 0, 0}, {0, 0, 40}, 2, 0.3f, 1, 0, 1, 9.0f, 0, 0, -15},
    {"flooded, no steel buoyancy", {0, 0, 0}, {0, 0, 40}, 2, 0.3f, 1, 1, 1, 0, 0, 0, -15},
    {"half permeable", {0, 0, 0}, {0, 0, 40}, 2, 0.3f, 0, 0, 0.5f, tube / 2, 0, 0, -15},
    {"non-tubular section", {0, 0, 0}, {0, 0, 40}, -999999.0f, 0.3f, 0, 0, 1, 9.0f, 0, 0, -15},
    {"above still water", {0, 0, 31}, {8, 0, 40}, 2, 0.3f, 0, 0, 1, 0, 0, 0, 0},
    {"horizontal tube", {5, 0, 15}, {15, 0, 15}, 0.5f, 0.1f, 0, 0, 1, 10 * PI / 16, 10, 0, -15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loads::totals.clear();
    loads::totals.BUOSUM(1) = 1.0f; // the sums grow from what is there
    member(c.A, c.B);
    loads::MEMBER.IFLOO = c.IFLOO;
    input::INPCNT.IOPT(7) = c.option7;
    loads::tables.CPERM(1) = c.CPERM;
    int IERR = 5;
    loads::COBUOY(c.D, c.A_steel, IERR);
    EXPECT_EQ(IERR, 0);
    const auto& S = loads::totals.BUOSUM;
    const float tol = 2e-4f * std::max(c.V, 1.0f);
    EXPECT_NEAR(S(1), 1.0f + c.V, tol);
    EXPECT_NEAR(S(2), c.V * c.xm, tol * 20);
    EXPECT_NEAR(S(3), c.V * c.ym, tol * 20);
    EXPECT_NEAR(S(4), c.V * c.zm, tol * 20);
    EXPECT_EQ(waves::WAVSTA.IWTHE, waves::CALM_SEA);
  }
  EXPECT_TRUE(lines().empty());
}

// The pile of 1 m to 40 m in 30 m of water, and the submerged horizontal tube: the weight of
// the water displaced.
TEST_F(COBUOY, PileAndTubeBuoyancy)
{
  const float rho_g = input::EXECTL.RHOW * input::EXECTL.GRAV;
  member({0, 0, 0}, {0, 0, 40});
  int IERR = 0;
  loads::COBUOY(1.0f, 0.1f, IERR);
  // The reference's seven digits and float sums.
  EXPECT_NEAR(rho_g * loads::totals.BUOSUM(1), 236921.2f, 3e-4f * 236921.2f);

  loads::totals.clear();
  member({5, 0, 15}, {15, 0, 15});
  loads::COBUOY(0.5f, 0.1f, IERR);
  // The reference's six digits and float sums.
  EXPECT_NEAR(rho_g * loads::totals.BUOSUM(1) / 10.0f, 1974.34f, 3e-4f * 1974.34f);
  EXPECT_EQ(loads::MEMBER.XLENG, 10.0f);
}

// A member's moment, or the sums with its volume, beyond single precision: named with the member
// (COBUOY's -2 and error return), never left for the summary to list a centre of Inf.
TEST_F(COBUOY, SumsThatOverflowNameTheMember)
{
  struct Case {
    std::string name;
    float D;
    float before; // volume summed before the member
  };
  // D 2e18 m over 30 m: a finite volume of 9.4e37 m3 and a moment of -1.4e39 m4 (z -15 m).
  // D 9e17 m: 1.9e37 m3 and -2.9e38 m4, each finite, but with 3.3e38 m3 of other members the
  // volume sum overflows.
  const Case cases[] = {{"moment of the member", 2e18f, 0.0f},
                        {"volume with the others", 9e17f, 3.3e38f}};
  loads::tables.MEMBEX(1) = 42;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
    loads::totals.clear();
    loads::totals.BUOSUM(1) = c.before;
    member({0, 0, 0}, {0, 0, 40});
    loads::tables.CPERM(1) = 1.0f;
    int IERR = 0;
    loads::COBUOY(c.D, 0.1f, IERR);
    EXPECT_EQ(IERR, -2);
    const auto L = trimmed_lines();
    const std::vector<std::string> expected = {
      "",
      " *** ERROR: THE DISPLACED VOLUME AND ITS MOMENTS WITH MEMBER NO.        42 ARE NOT FINITE",
      "     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR MAGNITUDES",
      "",
      " *** ERROR RETURN FROM COBUOY",
      "     ERROR FLAG =    -2"};
    EXPECT_EQ(L, expected);
  }
}

} // namespace

} // namespace loads_buoyancy_test
