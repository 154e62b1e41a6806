// wind_test.cpp: the wind profiles of WINKIN at the reference level and above it, the terms
// that vanish or cut off, the direction and the invalid formula.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_names.h"
#include "waves/waves_support.h"
#include "waves/wind.h"

namespace waves_wind_test {

namespace {

struct WindCase {
  const char* name;
  int IFORM;
  float z, R;         // height above still water, period ratio
  float GRAV = 9.81f; // gravity
  float expected;     // speed [m/s]
};
void PrintTo(const WindCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

// U 40 m/s, gust factor 1.2, reference level 10 m, exponent 0.125. Expected values: the
// formulas evaluated in double precision by hand (h = z / ZR, ln R, f = 9.81 / GRAV).
constexpr WindCase WIND_CASES[] = {
  {.name = "PowerAtReference", .IFORM = 0, .z = 10.f, .R = 1.f, .expected = 48.f}, // U G
  {.name = "PowerAbove", .IFORM = 0, .z = 50.f, .R = 1.f, .expected = 58.696538f}, // 48 * 5^0.125
  {.name = "PowerAtStillWater", .IFORM = 0, .z = 0.f, .R = 1.f, .expected = 0.f},
  {.name = "LogAtReference",
   .IFORM = 1,
   .z = 10.f,
   .R = 0.5f,
   .expected = 40.f * (1.f + 0.047f * 0.6931472f)},
  {.name = "LogAbove", .IFORM = 1, .z = 50.f, .R = 0.5f, .expected = 50.122836f},
  {.name = "LogRatioOne", .IFORM = 1, .z = 10.f, .R = 1.f, .expected = 40.f},
  {.name = "LogAtStillWater", .IFORM = 1, .z = 0.f, .R = 0.5f, .expected = 0.f},
  {.name = "LogCutOffAtZero",
   .IFORM = 1,
   .z = 10.f,
   .R = 1e12f,
   .expected = 0.f}, // 1 - 0.047 ln R < 0
  // z = ZR: U (1 - 0.41 0.06 (1 + c U f) ln R).
  {.name = "TurbulenceAtReference",
   .IFORM = 2,
   .z = 10.f,
   .R = 0.5f,
   .expected = 40.f * (1.f + 0.41f * 0.06f * (1.f + 0.043f * 40.f) * 0.6931472f)},
  {.name = "TurbulenceAbove", .IFORM = 2, .z = 50.f, .R = 0.5f, .expected = 51.379429f},
  // U f = 40 * 9.81 / 32.2
  {.name = "TurbulenceFeetUnits",
   .IFORM = 2,
   .z = 10.f,
   .R = 0.5f,
   .GRAV = 32.2f,
   .expected = 40.f * (1.f + 0.41f * 0.06f * (1.f + 0.043f * 40.f * 9.81f / 32.2f) * 0.6931472f)},
  {.name = "TurbulenceCutOffAtZero", .IFORM = 2, .z = 10.f, .R = 1e12f, .expected = 0.f},
  {.name = "SecondTurbulenceAtReference",
   .IFORM = 3,
   .z = 10.f,
   .R = 0.5f,
   .expected = 40.f * (1.f + 0.41f * 0.06f * (1.f + 0.0131f * 40.f) * 0.6931472f)},
  {.name = "SecondTurbulenceAbove", .IFORM = 3, .z = 50.f, .R = 0.5f, .expected = 47.046030f},
  {.name = "SecondTurbulenceRatioOne", .IFORM = 3, .z = 10.f, .R = 1.f, .expected = 40.f},
};

class WindProfiles : public ::testing::TestWithParam<WindCase> {};

TEST_P(WindProfiles, SpeedAtLevel)
{
  const WindCase c = GetParam();
  std::array<float, 3> VW{-1.f, -1.f, -1.f};
  int IERR = 5;
  waves::WINKIN(c.IFORM,
                6,
                40.f,
                0.f,
                1.2f,
                10.f,
                0.125f,
                c.R,
                std::array<float, 3>{3.f, 4.f, c.z},
                VW,
                c.GRAV,
                IERR);
  EXPECT_EQ(IERR, 0);
  // Single-precision logarithms and powers: 2e-6 relative.
  EXPECT_NEAR(VW[0], c.expected, 2e-6f * c.expected + 1e-6f);
  EXPECT_NEAR(VW[1], 0.f, 1e-5f); // float rounding of the turn to the heading
  EXPECT_EQ(VW[2], 0.f);
}
INSTANTIATE_TEST_SUITE_P(Formulas,
                         WindProfiles,
                         ::testing::ValuesIn(WIND_CASES),
                         test_support::CaseName());

class Wind : public waves_test::WaveTest {};

TEST_F(Wind, DirectionAndNegativePowerLaw)
{
  std::array<float, 3> VW{};
  int IERR = 0;
  waves::WINKIN(
    0, 6, 20.f, 90.f, 1.f, 10.f, 0.1f, 1.f, std::array<float, 3>{0.f, 0.f, 10.f}, VW, 9.81f, IERR);
  EXPECT_NEAR(VW[0], 0.f, 1e-5f); // float rounding of the turn to the heading
  EXPECT_FLOAT_EQ(VW[1], 20.f);
  // The power law has no lower limit: a negative U G gives a negative speed.
  waves::WINKIN(
    0, 6, -20.f, 0.f, 1.f, 10.f, 0.1f, 1.f, std::array<float, 3>{0.f, 0.f, 10.f}, VW, 9.81f, IERR);
  EXPECT_FLOAT_EQ(VW[0], -20.f);
  EXPECT_TRUE(lines().empty());
}

TEST_F(Wind, InvalidFormulaListedAndVelocityUntouched)
{
  for (const int IFORM : {4, -1}) {
    std::array<float, 3> VW{7.f, 8.f, 9.f};
    int IERR = 0;
    waves::WINKIN(IFORM,
                  6,
                  20.f,
                  0.f,
                  1.f,
                  10.f,
                  0.1f,
                  1.f,
                  std::array<float, 3>{0.f, 0.f, 10.f},
                  VW,
                  9.81f,
                  IERR);
    EXPECT_EQ(IERR, -1);
    EXPECT_EQ(VW, (std::array<float, 3>{7.f, 8.f, 9.f}));
  }
  const std::vector<std::string> expected = {"",
                                             "*** ERROR RETURN FROM WINKIN",
                                             "     ERROR FLAG =    -1",
                                             "",
                                             "*** ERROR RETURN FROM WINKIN",
                                             "     ERROR FLAG =    -1"};
  EXPECT_EQ(lines(), expected);
}

} // namespace

} // namespace waves_wind_test
