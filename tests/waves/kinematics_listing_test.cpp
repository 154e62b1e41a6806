// kinematics_listing_test.cpp: the kinematics listing KPRI84 at the KPRT points: when it is
// written at all, the title, the wind block, the step blocks with the Airy values of linear
// theory, a point above the surface, the current and total rows, the phases, and a failing
// query ending the listing.
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/curtab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "waves/airy.h"
#include "waves/kinematics_listing.h"
#include "waves/waves_support.h"
#include "waves/wavsta.h"

namespace waves_kinematics_listing_test {

namespace {

using Lines = std::vector<std::string>;

class KinematicsListing : public waves_test::WaveTest {
protected:
  void SetUp() override
  {
    WaveTest::SetUp();
    // Airy, T 10 s, H 10 m in 100 m of water.
    input::EXECTL.LOADFS = 1;
    input::SEATAB.DEPTH = 100.f;
    waves_test::set_wave(1, 1.f, 10.f, 10.f);
    int IERR = 0;
    waves::AIRY83(1, IERR);
    ASSERT_EQ(IERR, 0);
    sea_state(1, 1, 2, 0.f, 90.f, 1);
  }
  //! Sea state I of wave IWAVE, Airy variant IWFLG, steps in degrees of phase.
  void sea_state(int I, int IWAVE, int IWFLG, float START, float STEP, int NSTEP, int ICUR = 0)
  {
    auto& S = input::SEATAB;
    S.NSEAST = std::max(S.NSEAST, I);
    S.SEAST(I, input::SEAST_WAVE) = static_cast<float>(IWAVE);
    S.SEAST(I, input::SEAST_WAVE_FLAG) = static_cast<float>(IWFLG);
    S.SEAST(I, input::SEAST_CURRENT) = static_cast<float>(ICUR);
    S.SEAST(I, input::SEAST_PHASE_UNIT) = 1.f;
    S.SEAST(I, input::SEAST_START) = START;
    S.SEAST(I, input::SEAST_INCREMENT) = STEP;
    S.SEAST(I, input::SEAST_STEPS) = static_cast<float>(-NSTEP);
    S.SEAST(I, input::SEAST_KINEMATICS_FACTOR) = 1.f;
    S.SEAST(I, input::SEAST_CURRENT_FACTOR) = 1.f;
  }
  void points(std::initializer_list<std::array<float, 3>> P)
  {
    auto& C = input::INPCNT;
    C.KPRT_count = 0;
    for (const auto& p : P) {
      ++C.KPRT_count;
      for (int j = 1; j <= 3; ++j)
        C.KPRT(C.KPRT_count, j) = p[static_cast<std::size_t>(j - 1)];
    }
  }
  int run()
  {
    int IERR = 0;
    waves::KPRI84(IERR);
    return IERR;
  }
};

//! The numbers of a listing row after its first TEXT_FIELDS words.
std::vector<double> numbers(const std::string& ROW, std::size_t SKIP = 0)
{
  std::istringstream in(ROW);
  std::vector<double> v;
  std::string word;
  std::size_t n = 0;
  while (in >> word) {
    if (n++ < SKIP)
      continue;
    char* end = nullptr;
    const double x = std::strtod(word.c_str(), &end);
    if (end != word.c_str() && *end == '\0')
      v.push_back(x);
  }
  return v;
}

const Lines TITLE = {
  "",
  "",
  " W A V E  /  W I N D    K I N E M A T I C S",
  "",
  "",
  "",
  "    PLUS CURRENT VELCITY AND TOTAL (WAVE+CURRENT) VEOCITY",
  "",
  "    FOR DRY POINTS, WAVE KINEMATICS AT WATER SURFACE ARE PRINTED",
  "",
  "",
};

const Lines STEP_HEAD = {
  " POINT    COORDINATES                         SURFACE     VELOCITIES                          "
  "ACCELERATIONS",
  " NUMBER   XP          YP          ZP          ELEVATION   VX          VY          VZ          "
  "AX          AY          AZ",
  " -------  ----------  ----------  ----------  ----------  ----------  ----------  ----------  "
  "----------  ----------  ----------",
  "",
};

TEST_F(KinematicsListing, NothingWithoutPointsOrOutsideTheDeterministicAnalysis)
{
  EXPECT_EQ(run(), 0); // no KPRT point
  points({{0.f, 0.f, 100.f}});
  for (const int LOADFS : {0, 2, 3}) {
    input::EXECTL.LOADFS = LOADFS;
    EXPECT_EQ(run(), 0);
  }
  EXPECT_TRUE(lines().empty());
}

TEST_F(KinematicsListing, AiryValuesAtTheCrestAndAQuarterPeriodBefore)
{
  // Phases 0 and 270: at 0 the crest passes x = 0, at 270 the wave rises through still water.
  sea_state(1, 1, 2, 0.f, 270.f, 2);
  points({{0.f, 0.f, 100.f}, {0.f, 0.f, 50.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 105.f}});
  ASSERT_EQ(run(), 0);
  const Lines out = trimmed_lines();
  ASSERT_GE(out.size(), TITLE.size() + 2 * 10);
  EXPECT_EQ(Lines(out.begin() + 2, out.begin() + 2 + 11), TITLE); // after the page header
  std::size_t at = 13;
  EXPECT_EQ(out[at], "");
  EXPECT_EQ(out[at + 1], " SEA-STATE NO   1   STEP NO   1   PHASE    0.00");
  EXPECT_EQ(out[at + 2], "");
  EXPECT_EQ(Lines(out.begin() + at + 3, out.begin() + at + 7), STEP_HEAD);
  // Linear theory, printed to 4 digits: point, x, y, z, surface, u, v, w, du/dt, dv/dt, dw/dt.
  const std::vector<std::vector<double>> crest = {
    {1, 0, 0, 100, 105, 3.144, 0, 0, 0, 0, -1.974},
    {2, 0, 0, 50, 105, 0.4271, 0, 0, 0, 0, -0.2590},
    {3, 0, 0, 0, 105, 0.1121, 0, 0, 0, 0, 0},
    {4, 0, 0, 105, 105, 3.844, 0, 0, 0, 0, -2.414}, // extrapolated
  };
  for (std::size_t j = 0; j < crest.size(); ++j) {
    const std::vector<double> got = numbers(out[at + 7 + j]);
    ASSERT_EQ(got.size(), 11u) << out[at + 7 + j];
    for (std::size_t k = 0; k < 11; ++k)
      // Four printed digits: half a unit of the 4th digit.
      EXPECT_NEAR(got[k], crest[j][k], 6e-4 * std::abs(crest[j][k]) + 1e-6)
        << "point " << j + 1 << ", field " << k;
  }
  at += 7 + crest.size();
  EXPECT_EQ(out[at + 1], " SEA-STATE NO   1   STEP NO   2   PHASE  270.00");
  const std::vector<std::vector<double>> rising = {
    {1, 0, 0, 100, 100, 0, 0, 3.142, 1.975, 0, 0},
    {2, 0, 0, 50, 100, 0, 0, 0.4122, 0.2684, 0, 0},
    {3, 0, 0, 0, 100, 0, 0, 0, 0.07041, 0, 0},
  };
  for (std::size_t j = 0; j < rising.size(); ++j) {
    const std::vector<double> got = numbers(out[at + 7 + j]);
    ASSERT_EQ(got.size(), 11u) << out[at + 7 + j];
    for (std::size_t k = 0; k < 11; ++k)
      // Four printed digits: half a unit of the 4th digit.
      EXPECT_NEAR(got[k], rising[j][k], 6e-4 * std::abs(rising[j][k]) + 2e-6)
        << "point " << j + 1 << ", field " << k;
  }
  // Point 4 stands 5 m above the still-water surface: listed at the surface.
  EXPECT_NE(out[at + 10].find("    SURFACE "), std::string::npos) << out[at + 10];
  // Counted: the title 8, each step block 4 points + 8.
  EXPECT_EQ(shell::LISPAG.LINES, 2 + 8 + 2 * 12);
}

TEST_F(KinematicsListing, DryPointTakesTheSurfaceLevel)
{
  points({{0.f, 0.f, 120.f}, {0.f, 0.f, 105.f}});
  sea_state(1, 1, 1, 0.f, 90.f, 1); // values of still water above it
  ASSERT_EQ(run(), 0);
  const Lines out = trimmed_lines();
  const std::string dry = out[out.size() - 2];
  const std::string wet = out[out.size() - 1];
  EXPECT_EQ(dry.substr(0, 43), "     1    0.000E+00   0.000E+00    SURFACE ");
  // The dry point lists the surface in place of its level and the values at the surface.
  EXPECT_EQ(dry.substr(43), wet.substr(43));
}

TEST_F(KinematicsListing, WindAtPointsAboveStillWaterEachLevelOnceAndCalmSea)
{
  // Wind row 1: 40 m/s along y at 10 m, power law, gust 1.
  auto& W = input::SEAINP.WIND;
  W(1, input::WIND_PROFILE) = 7.f;
  W(1, input::WIND_VELOCITY) = 40.f;
  W(1, input::WIND_ANGLE) = 90.f;
  W(1, input::WIND_GUST_FACTOR) = 1.f;
  W(1, input::WIND_LEVEL) = 10.f;
  W(1, input::WIND_EXPONENT) = 0.f;
  W(1, input::WIND_PERIOD_RATIO) = 1.f;
  W(1, input::WIND_FORMULA) = 0.f;
  waves_test::set_wave(2, 9.f, 0.f, 0.f); // calm sea
  sea_state(1, 2, 0, 0.f, 0.f, 1);
  input::SEATAB.SEAST(1, input::SEAST_WIND_PROFILE) = 1.f;
  points({{0.f, 0.f, 50.f}, {1.f, 0.f, 120.f}, {2.f, 0.f, 120.f}, {0.f, 0.f, 100.f}});
  ASSERT_EQ(run(), 0);
  const Lines out = trimmed_lines();
  const Lines block(out.begin() + 13, out.end());
  const Lines expected = {
    "",
    " SEA-STATE NO   1   WIND PROFILE INDEX       1",
    "",
    " POINT    Z-COORDINATE            WIND VELOCITY",
    " NUMBER   RELATIVE TO SWL         VX          VY",
    " -------  ---------------         ----------  ----------",
    "",
    // cos(pi/2) in single precision is -4.37e-8.
    "     2    2.000E+01              -1.748E-06   4.000E+01",
    "     4    0.000E+00              -1.748E-06   4.000E+01",
  };
  EXPECT_EQ(block, expected); // and no step block for the calm sea
  EXPECT_EQ(shell::LISPAG.LINES, 2 + 8 + 8 + 2);
}

TEST_F(KinematicsListing, PhasesWrapAndKeepTheirSign)
{
  points({{0.f, 0.f, 50.f}});
  sea_state(1, 1, 0, 270.f, 90.f, 3);
  sea_state(2, 1, 0, -90.f, 45.f, 1);
  ASSERT_EQ(run(), 0);
  Lines heads;
  for (const std::string& l : trimmed_lines())
    if (l.rfind(" SEA-STATE NO", 0) == 0)
      heads.push_back(l);
  const Lines expected = {
    " SEA-STATE NO   1   STEP NO   1   PHASE  270.00",
    " SEA-STATE NO   1   STEP NO   2   PHASE    0.00",
    " SEA-STATE NO   1   STEP NO   3   PHASE   90.00",
    " SEA-STATE NO   2   STEP NO   1   PHASE  -90.00",
  };
  EXPECT_EQ(heads, expected);
}

TEST_F(KinematicsListing, CurrentAndTotalRowsAndAPointOutsideTheTable)
{
  const int ICUR = waves_test::add_current({{0.f, 0.5f}, {100.f, 1.0f}});
  sea_state(1, 1, 0, 0.f, 90.f, 1, ICUR);
  points({{0.f, 0.f, 50.f}});
  ASSERT_EQ(run(), 0);
  Lines out = trimmed_lines();
  ASSERT_GE(out.size(), 3u);
  const std::vector<double> wave = numbers(out[out.size() - 3]);
  const std::vector<double> current = numbers(out[out.size() - 2], 1);
  const std::vector<double> total = numbers(out[out.size() - 1], 1);
  EXPECT_EQ(out[out.size() - 2].substr(0, 55), std::string(43, ' ') + "    CURRENT ");
  EXPECT_EQ(out[out.size() - 1].substr(0, 55), std::string(43, ' ') + "    TOTAL   ");
  EXPECT_EQ(current, (std::vector<double>{0.75, 0, 0}));
  ASSERT_EQ(total.size(), 3u);
  EXPECT_NEAR(total[0], wave[5] + 0.75, 1e-3); // the listed 4 digits of the wave's u
  EXPECT_EQ(shell::LISPAG.LINES, 2 + 8 + 3 * 1 + 8);
}

TEST_F(KinematicsListing, PointOutsideTheCurrentTableEndsTheListing)
{
  const int ICUR = waves_test::add_current({{60.f, 0.5f}, {100.f, 1.0f}});
  sea_state(1, 1, 0, 0.f, 90.f, 2, ICUR);
  points({{0.f, 0.f, 80.f}, {0.f, 0.f, 50.f}, {0.f, 0.f, 90.f}});
  EXPECT_EQ(run(), -1);
  const Lines out = trimmed_lines();
  ASSERT_GE(out.size(), 6u);
  const Lines tail(out.end() - 6, out.end());
  // The first point and its two current rows; nothing of the second point, no second step.
  EXPECT_EQ(tail[0].substr(0, 6), "     1");
  EXPECT_EQ(tail[2].substr(43, 12), "    TOTAL   ");
  EXPECT_EQ(Lines(tail.begin() + 3, tail.end()),
            (Lines{"", "*** ERROR RETURN FROM KPRI84", "     ERROR FLAG =    -1"}));
}

TEST_F(KinematicsListing, TracesByPrintLevel)
{
  shell::SAFE.IPRSW() = 8;
  points({{0.f, 0.f, 50.f}});
  ASSERT_EQ(run(), 0);
  const Lines out = trimmed_lines();
  EXPECT_EQ(out[1], "ENTERING SUBROUTINE KPRI84");
  EXPECT_EQ(out[2], "    WITH COMMON INPUT PARAMETERS:");
  auto has = [&](const std::string& s) {
    for (const auto& l : out)
      if (l.rfind(s, 0) == 0)
        return true;
    return false;
  };
  EXPECT_TRUE(has("    INTERNAL PARAMETERS KPRI84:"));
  EXPECT_TRUE(has("    ISEA=   1 IW=  1 IWTHE= 1 IWFLG= 2"));
  EXPECT_EQ(out.back(), "LEAVING SUBROUTINE KPRI84");
}

} // namespace

} // namespace waves_kinematics_listing_test
