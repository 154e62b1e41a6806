// flow_test.cpp: the current around the tank against the potential flow past a circle
// (Milne-Thomson, Theoretical Hydrodynamics, sec. 6.22): stagnation at the front and rear of the
// wall, twice the stream at its sides, the undisturbed stream far away, no flow through the wall
// and speed 2|sin theta| on it.
#include "diffraction/flow.h"

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "diffraction/reset.h"
#include "support/case_names.h"

namespace diffraction_flow_test {

namespace {

constexpr int LISTING = 6;
constexpr double PI = std::numbers::pi;

struct FlowCase {
  const char* name;
  float X, Y, CX, CY, A, BETA;
  double RVX, RVY; // expected ratios in global axes
  double tol;
};
void PrintTo(const FlowCase& c, std::ostream* os)
{
  *os << c.name << ": point (" << c.X << ", " << c.Y << "), centre (" << c.CX << ", " << c.CY
      << "), A = " << c.A << ", BETA = " << c.BETA;
}

// Tolerances: 1e-6 for single-precision rounding of O(1) ratios; far away the disturbance
// A^2/R^2 itself (1e-4 at R = 100 A).
const FlowCase CASES[] = {
  {"FrontStagnation", -10.0f, 0.0f, 0.0f, 0.0f, 10.0f, 0.0f, 0.0, 0.0, 1e-6},
  {"RearStagnation", 10.0f, 0.0f, 0.0f, 0.0f, 10.0f, 0.0f, 0.0, 0.0, 1e-6},
  {"LeftSideTwice", 0.0f, 10.0f, 0.0f, 0.0f, 10.0f, 0.0f, 2.0, 0.0, 1e-6},
  {"RightSideTwice", 0.0f, -10.0f, 0.0f, 0.0f, 10.0f, 0.0f, 2.0, 0.0, 1e-6},
  {"SideOfTankAwayFromOrigin", 100.0f, -40.0f, 100.0f, -50.0f, 10.0f, 0.0f, 2.0, 0.0, 1e-6},
  {"SideOfCurrentAlongY",
   10.0f,
   0.0f,
   0.0f,
   0.0f,
   10.0f,
   0.5f * std::numbers::pi_v<float>,
   0.0,
   2.0,
   1e-6},
  {"FrontOfObliqueCurrent", -6.0f, -8.0f, 0.0f, 0.0f, 10.0f, 0.9272952f, 0.0, 0.0, 1e-6},
  {"FarAway", 1000.0f, 0.0f, 0.0f, 0.0f, 10.0f, 0.3f, std::cos(0.3), std::sin(0.3), 2e-4},
  {"FarAwaySideways",
   30.0f,
   -990.0f,
   10.0f,
   10.0f,
   10.0f,
   2.0f,
   std::cos(2.0),
   std::sin(2.0),
   2e-4},
  {"InsideNothing", 3.0f, 4.0f, 0.0f, 0.0f, 10.0f, 0.7f, 0.0, 0.0, 0.0},
  {"CentreNothing", 5.0f, 5.0f, 5.0f, 5.0f, 10.0f, 0.0f, 0.0, 0.0, 0.0},
};

class Flow : public ::testing::TestWithParam<FlowCase> {
protected:
  void SetUp() override { diffraction::reset(); }
};

TEST_P(Flow, Ratios)
{
  const FlowCase c = GetParam();
  float A = c.A;
  float RVX = -9.0f, RVY = -9.0f;
  diffraction::FLOW(c.X, c.Y, c.CX, c.CY, A, c.BETA, RVX, RVY, LISTING, 0);
  EXPECT_NEAR(RVX, c.RVX, c.tol);
  EXPECT_NEAR(RVY, c.RVY, c.tol);
  EXPECT_EQ(A, c.A); // a positive radius is left alone
}

INSTANTIATE_TEST_SUITE_P(Points, Flow, ::testing::ValuesIn(CASES), test_support::CaseName());

TEST(FlowIdentity, NoFlowThroughTheWallAndSpeedTwiceSinTheta)
{
  for (const float BETA : {0.0f, 1.0f, -2.5f}) {
    for (int i = 0; i < 24; ++i) {
      const double psi = 2.0 * PI * i / 24.0; // global polar angle of the wall point
      // On the wall at exactly A would round either way; 1e-4 outside keeps it in the formula.
      const float X = static_cast<float>(20.0 + 10.001 * std::cos(psi));
      const float Y = static_cast<float>(-5.0 + 10.001 * std::sin(psi));
      float A = 10.0f;
      float RVX = 0.0f, RVY = 0.0f;
      diffraction::FLOW(X, Y, 20.0f, -5.0f, A, BETA, RVX, RVY, LISTING, 0);
      const double normal = RVX * std::cos(psi) + RVY * std::sin(psi);
      const double speed = std::hypot(double(RVX), double(RVY));
      const double theta = psi - static_cast<double>(BETA); // angle from the current direction
      const std::string where = "BETA = " + std::to_string(BETA) + ", i = " + std::to_string(i);
      // The point lies e = 1e-4 A off the wall, where the normal flow is up to 2e and the speed
      // differs by as much: 3e-4.
      EXPECT_NEAR(normal, 0.0, 3e-4) << where;
      EXPECT_NEAR(speed, 2.0 * std::fabs(std::sin(theta)), 3e-4) << where;
    }
  }
}

TEST(FlowRadius, NonPositiveRadiusBecomesOneInTheCallersArgument)
{
  for (const float given : {0.0f, -3.0f}) {
    float A = given;
    float RVX = 0.0f, RVY = 0.0f;
    diffraction::FLOW(0.0f, 1.0f, 0.0f, 0.0f, A, 0.0f, RVX, RVY, LISTING, 0);
    EXPECT_EQ(A, 1.0f) << given;
    EXPECT_FLOAT_EQ(RVX, 2.0f) << given; // the side of a circle of radius 1
    EXPECT_FLOAT_EQ(RVY, 0.0f) << given;
  }
}

} // namespace

} // namespace diffraction_flow_test
