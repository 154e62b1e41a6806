// angl84_test.cpp: ANGL84 on the axes (exact single-precision pi and pi/2), at the negative
// zero, and off the axes against the arc tangent.
#include "support/case_names.h"
#include "waves/angl84.h"

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace waves_angl84_test {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

struct AngleCase {
  const char* name;
  float Y, X;
  float angle; // exact expected result
};
void PrintTo(const AngleCase& c, std::ostream* os)
{
  *os << c.name << ": (X, Y) = (" << c.X << ", " << c.Y << ")";
}

// Exact results on the axes; the half-plane boundary (-pi excluded) at the negative zero.
constexpr AngleCase AXES[] = {
  {"Origin", 0.0f, 0.0f, 0.0f},
  {"NegativeZeroOrigin", -0.0f, -0.0f, 0.0f},
  {"PositiveY", 1.0f, 0.0f, 0.5f * PI},
  {"NegativeY", -1.0f, 0.0f, -0.5f * PI},
  {"PositiveX", 0.0f, 1.0f, 0.0f},
  {"PositiveXNegativeZeroY", -0.0f, 1.0f, 0.0f},
  {"NegativeX", 0.0f, -1.0f, PI},
  {"NegativeXNegativeZeroY", -0.0f, -1.0f, PI},  // the two-argument arc tangent gives -pi
  {"TinyYOnNegativeXSide", -1e-30f, -1.0f, -PI}, // just below the axis: -pi, rounded
};

class ANGL84Axes : public ::testing::TestWithParam<AngleCase> {};

TEST_P(ANGL84Axes, ExactValues)
{
  const AngleCase c = GetParam();
  EXPECT_EQ(waves::ANGL84(c.Y, c.X), c.angle);
}

INSTANTIATE_TEST_SUITE_P(Vectors, ANGL84Axes, ::testing::ValuesIn(AXES), test_support::CaseName());

TEST(ANGL84, QuadrantsFollowTheArcTangentRoundedToSingle)
{
  for (const auto& [Y, X] : {std::pair{1.0f, 1.0f},
                             std::pair{2.0f, -3.0f},
                             std::pair{-0.5f, -4.0f},
                             std::pair{-7.0f, 0.25f}}) {
    const float expected = static_cast<float>(std::atan2(double(Y), double(X)));
    EXPECT_EQ(waves::ANGL84(Y, X), expected) << "X = " << X << ", Y = " << Y;
  }
  EXPECT_FLOAT_EQ(waves::ANGL84(1.0f, 1.0f), 0.25f * PI);
  EXPECT_FLOAT_EQ(waves::ANGL84(-1.0f, -1.0f), -0.75f * PI);
}

} // namespace

} // namespace waves_angl84_test
