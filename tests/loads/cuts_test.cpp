// cuts_test.cpp: the working member cut at the mudplane, at the surface of the wave theory and
// at the surface of the simulated sea.
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "coefficients_support.h"
#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "loads/blocks/member_block.h"
#include "loads/cuts.h"
#include "loads/simulated_sea_fake.h"
#include "shell/safe.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace loads_cuts_test {

namespace {

using coefficients_test::CoefficientTest;
using Point = std::array<float, 3>;

//! The working member from A to B as the caller sets it before the first cut.
void working_member(const Point& A, const Point& B)
{
  loads::CurrentMember& M = loads::MEMBER;
  for (int k = 1; k <= 3; ++k) {
    M.XP1(k) = A[static_cast<std::size_t>(k - 1)];
    M.XP2(k) = B[static_cast<std::size_t>(k - 1)];
  }
  const float dx = B[0] - A[0], dy = B[1] - A[1], dz = B[2] - A[2];
  M.XLENG = std::sqrt(dx * dx + dy * dy + dz * dz);
  M.DIST1 = 0.0f;
  M.DIST2 = 0.0f;
}

void expect_ends(const Point& A, const Point& B, float tol)
{
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(loads::MEMBER.XP1(k), A[static_cast<std::size_t>(k - 1)], tol) << "XP1 " << k;
    EXPECT_NEAR(loads::MEMBER.XP2(k), B[static_cast<std::size_t>(k - 1)], tol) << "XP2 " << k;
  }
}

struct MudCase {
  std::string name;
  Point A, B;
  float dist1_before; // a cut length left from before: the cut replaces it
  Point A_after, B_after;
  float DIST1, DIST2, XLENG;
};

using BINT84 = CoefficientTest;

TEST_F(BINT84, KeepsThePartAboveThePlane)
{
  const float incl = 3.0f / 8.0f * std::sqrt(80.0f);
  const MudCase cases[] = {
    {"pile into the floor", {0, 0, -5}, {0, 0, 35}, 0, {0, 0, 0}, {0, 0, 35}, 5, 0, 35},
    {"end 2 buried", {2, 1, 35}, {2, 1, -5}, 0, {2, 1, 35}, {2, 1, 0}, 0, 5, 35},
    {"inclined",
     {0, 0, -3},
     {4, 0, 5},
     7,
     {1.5f, 0, 0},
     {4, 0, 5},
     incl,
     0,
     std::sqrt(80.0f) - incl},
    {"end on the plane", {0, 0, 0}, {0, 0, 10}, 0, {0, 0, 0}, {0, 0, 10}, 0, 0, 10},
    {"wholly above", {0, 0, 1}, {3, 0, 5}, 0, {0, 0, 1}, {3, 0, 5}, 0, 0, 5},
    {"wholly below", {0, 0, -1}, {0, 0, -5}, 0, {0, 0, -1}, {0, 0, -5}, 0, 0, 4},
  };
  for (const MudCase& c : cases) {
    SCOPED_TRACE(c.name);
    working_member(c.A, c.B);
    loads::MEMBER.DIST1 = c.dist1_before;
    const float dist1_kept = c.DIST1 == 0.0f ? c.dist1_before : c.DIST1;
    int IERR = 3;
    loads::BINT84(IERR);
    EXPECT_EQ(IERR, 3); // never changed
    // Float rounding of the interpolated cut point and of the lengths (ulps of values to 35).
    expect_ends(c.A_after, c.B_after, 1e-5f);
    EXPECT_NEAR(loads::MEMBER.DIST1, dist1_kept, 1e-5f);
    EXPECT_NEAR(loads::MEMBER.DIST2, c.DIST2, 1e-5f);
    EXPECT_NEAR(loads::MEMBER.XLENG, c.XLENG, 1e-5f);
  }
  EXPECT_TRUE(lines().empty());
}

TEST_F(BINT84, TracesByPrintLevel)
{
  shell::SAFE.IPRSW() = 8;
  working_member({0, 0, -5}, {0, 0, 35});
  int IERR = 0;
  loads::BINT84(IERR);
  const std::string t = text();
  EXPECT_NE(t.find(" ENTERING SUBROUTINE BINT84\n"), std::string::npos);
  EXPECT_NE(t.find("    WITH COMMON INPUT PARAMETERS:\n"), std::string::npos);
  EXPECT_NE(t.find("    WITH COMMON OUTPUT PARAMETERS:\n"), std::string::npos);
  EXPECT_NE(t.find("\n    DIST1= 5.000     DIST2=0.0000E+00\n"), std::string::npos) << t;
  EXPECT_NE(t.find(" LEAVING SUBROUTINE BINT84\n"), std::string::npos);
}

// The pile of 1 m from the floor to 40 m in 30 m of water under an Airy wave of 6 m, 10 s: the
// crest at time 0 and the trough half a period later stand at 33 m and 27 m.
class WINT84 : public CoefficientTest {
protected:
  void SetUp() override
  {
    CoefficientTest::SetUp();
    coefficients_test::airy_wave(6.0f, 10.0f, 30.0f);
  }
  float buoyancy() const
  {
    return input::EXECTL.RHOW * input::EXECTL.GRAV * std::numbers::pi_v<float> / 4.0f *
           loads::MEMBER.XLENG;
  }
};

TEST_F(WINT84, CutsThePileAtCrestAndTrough)
{
  struct Case {
    std::string name;
    float time;
    bool upside_down; // end 1 at the top: the cut moves end 1
    float wet, buoyancy;
  };
  const Case cases[] = {
    {"crest", 0.0f, false, 33.0f, 260613.4f},
    {"trough", 5.0f, false, 27.0f, 213229.1f},
    {"crest, end 1 on top", 0.0f, true, 33.0f, 260613.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    waves::WAVSTA.TIME = c.time;
    if (c.upside_down)
      working_member({0, 0, 40}, {0, 0, 0});
    else
      working_member({0, 0, 0}, {0, 0, 40});
    int NOTEXP = 5;
    int IERR = 0;
    loads::WINT84(NOTEXP, IERR);
    EXPECT_EQ(IERR, 0);
    EXPECT_EQ(NOTEXP, 0);
    // The bisection stops within 1.0E-4 of the member length of the surface.
    EXPECT_NEAR(loads::MEMBER.XLENG, c.wet, 40.0f * 1e-4f);
    // The cut's 4 mm on 27 m to 33 m wet is at most 1.5e-4 of it.
    EXPECT_NEAR(buoyancy(), c.buoyancy, 3e-4f * c.buoyancy);
    const float cut = c.upside_down ? loads::MEMBER.DIST1 : loads::MEMBER.DIST2;
    EXPECT_NEAR(cut, 40.0f - c.wet, 40.0f * 1e-4f);
    EXPECT_EQ(c.upside_down ? loads::MEMBER.DIST2 : loads::MEMBER.DIST1, 0.0f);
    const float top = c.upside_down ? loads::MEMBER.XP1(3) : loads::MEMBER.XP2(3);
    EXPECT_NEAR(top, c.wet, 40.0f * 1e-4f);
  }
  EXPECT_TRUE(lines().empty());
}

TEST_F(WINT84, MembersThatStayWholeTellWhetherTheyAreAbove)
{
  const float L = waves::WAVTAB.WACO(1, waves::WACO_LENGTH);
  struct Case {
    std::string name;
    Point A, B;
    int NOTEXP;
  };
  const Case cases[] = {
    {"above the crest", {0, 0, 35}, {10, 0, 36}, 1},
    {"submerged", {0, 0, 2}, {5, 3, 25}, 0},
    // Ends a quarter wave from the crest see still water; the crest rises over the middle.
    {"dipping in between", {-L / 4, 0, 31}, {L / 4, 0, 31}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    working_member(c.A, c.B);
    const float XLENG = loads::MEMBER.XLENG;
    int NOTEXP = 7;
    int IERR = 0;
    loads::WINT84(NOTEXP, IERR);
    EXPECT_EQ(IERR, 0);
    EXPECT_EQ(NOTEXP, c.NOTEXP);
    expect_ends(c.A, c.B, 0.0f);
    EXPECT_EQ(loads::MEMBER.XLENG, XLENG);
    EXPECT_EQ(loads::MEMBER.DIST1, 0.0f);
    EXPECT_EQ(loads::MEMBER.DIST2, 0.0f);
  }
}

TEST_F(WINT84, FlatSurfaceIsMetByInterpolation)
{
  waves::WAVSTA.IWTHE = waves::CALM_SEA;
  waves::WAVSTA.H = 0.0f;
  // Both ends on the still-water level: at the surface, nothing cut.
  working_member({0, 0, 30}, {10, 0, 30});
  int NOTEXP = 0;
  int IERR = 0;
  loads::WINT84(NOTEXP, IERR);
  EXPECT_EQ(NOTEXP, 1);
  EXPECT_EQ(loads::MEMBER.XLENG, 10.0f);
  // An inclined member reaches the level exactly.
  working_member({0, 0, 20}, {10, 0, 40});
  loads::WINT84(NOTEXP, IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(NOTEXP, 0);
  // Float rounding of the interpolation to the level (ulps of values to 30).
  expect_ends({0, 0, 20}, {5, 0, 30}, 1e-5f);
  EXPECT_NEAR(loads::MEMBER.DIST2, std::sqrt(125.0f), 1e-5f);
  EXPECT_NEAR(loads::MEMBER.XLENG, std::sqrt(125.0f), 1e-5f);
}

TEST_F(WINT84, FailingSurfaceQueryCutsNothing)
{
  waves::WAVSTA.IWTHE = waves::NEWWAVE; // no NewWave evaluator set up: the query fails
  working_member({0, 0, 0}, {0, 0, 40});
  int NOTEXP = 0;
  int IERR = 0;
  loads::WINT84(NOTEXP, IERR);
  EXPECT_EQ(IERR, -1);
  EXPECT_EQ(loads::MEMBER.XLENG, 40.0f);
  EXPECT_EQ(loads::MEMBER.XP2(3), 40.0f);
  const std::string t = text();
  EXPECT_NE(t.find("\n *** ERROR RETURN FROM WINT84\n     ERROR FLAG =    -1\n"), std::string::npos)
    << t;
}

TEST_F(WINT84, TracesTheBisection)
{
  shell::SAFE.IPRSW() = 9;
  working_member({0, 0, 0}, {0, 0, 40});
  int NOTEXP = 0;
  int IERR = 0;
  loads::WINT84(NOTEXP, IERR);
  const std::string t = text();
  EXPECT_NE(t.find("    INTERNAL PARAMETERS WINT84:\n    ZWP1= 33.00     ZWP2= 33.00\n"),
            std::string::npos)
    << t;
  EXPECT_NE(t.find("    ITER=  1 P: 0.0000E+000.0000E+00 20.00     DIFF=0.3250\n"),
            std::string::npos)
    << t;
  EXPECT_NE(t.find(" NOTEXP=  0\n"), std::string::npos);
  EXPECT_NE(t.find(" LEAVING SUBROUTINE WINT84\n"), std::string::npos);
}

// The simulated sea's surface comes from a fake of the simulation library's query.
struct GridSurfaceStub {
  int calls = 0;
  int fail_at = 0;        // the call that fails, 0 none
  bool diverging = false; // the two ends see a crossing, every point between lies 0.5 below
};
GridSurfaceStub stub;

void stub_surface(std::span<const float, 3> XYZ, float& ZW, int& IERR)
{
  ++stub.calls;
  if (stub.calls == stub.fail_at) {
    IERR = -1;
    return;
  }
  if (stub.diverging)
    ZW = stub.calls == 1 ? 10.0f : stub.calls == 2 ? 0.0f : XYZ[2] + 0.5f;
  else
    ZW = 30.0f;
}

class SURINT : public CoefficientTest {
protected:
  void SetUp() override
  {
    CoefficientTest::SetUp();
    stub = {};
    waves::WAVSTA.H = 5.0f; // a wave: the bisection, not the flat-surface rule
    loads_test::sea_fakes.grid_surface = &stub_surface;
  }
  void TearDown() override
  {
    loads_test::sea_fakes = {};
    CoefficientTest::TearDown();
  }
};

TEST_F(SURINT, CutsAtTheSimulatedSurface)
{
  working_member({0, 0, 0}, {0, 0, 40});
  int NOTEXP = 1;
  int IERR = 0;
  loads::SURINT(NOTEXP, IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(NOTEXP, 0);
  // The bisection stops within 1.0E-4 of the member length of the surface.
  EXPECT_NEAR(loads::MEMBER.XLENG, 30.0f, 40.0f * 1e-4f);
  EXPECT_NEAR(loads::MEMBER.DIST2, 10.0f, 40.0f * 1e-4f);
  EXPECT_LE(stub.calls, 2 + 30);
}

TEST_F(SURINT, NoConvergenceIsAnErrorAndCutsNothing)
{
  stub.diverging = true;
  loads::MEMBER.IBELM = 0; // no member table: the message shows member 0
  working_member({0, 0, 0}, {0, 0, 10});
  int NOTEXP = 0;
  int IERR = 0;
  loads::SURINT(NOTEXP, IERR);
  EXPECT_EQ(IERR, -2);
  EXPECT_EQ(stub.calls, 2 + 30);
  expect_ends({0, 0, 0}, {0, 0, 10}, 0.0f);
  EXPECT_EQ(loads::MEMBER.XLENG, 10.0f);
  const std::string t = text();
  EXPECT_NE(t.find("\n *** ERROR RETURN FROM SURINT\n     ERROR FLAG =    -2\n"
                   "     CONVERGENCE NOT ACHIVED, MEMBER NO     0\n     DIFF="),
            std::string::npos)
    << t;
}

TEST_F(SURINT, FailingSurfaceQuery)
{
  for (int fail_at : {1, 2, 3}) {
    SCOPED_TRACE("query fails at call " + std::to_string(fail_at));
    stub = {};
    stub.fail_at = fail_at;
    working_member({0, 0, 0}, {0, 0, 40});
    int NOTEXP = 0;
    int IERR = 0;
    loads::SURINT(NOTEXP, IERR);
    EXPECT_EQ(IERR, -1);
    EXPECT_EQ(loads::MEMBER.XLENG, 40.0f);
  }
  const std::string t = text();
  EXPECT_NE(t.find(" *** ERROR RETURN FROM SURINT\n     ERROR FLAG =    -1\n"), std::string::npos);
}

} // namespace

} // namespace loads_cuts_test
