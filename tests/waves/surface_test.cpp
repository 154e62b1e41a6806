// surface_test.cpp: the surface-elevation query WSUR84 for Airy waves and the calm sea: the
// Airy surface against A cos(w t - k x') along the heading, the calm sea at still water, the
// codes without a surface and a tank without its registered field (an error, never a silent
// flat sea), the tank's scattered wave through its field, the error return and the traces.
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "input/blocks/tankcm.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "waves/kinematics.h"
#include "waves/tank_field.h"
#include "waves/waves_support.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"
#include "waves/wthcom.h"

namespace waves_surface_test {

namespace {

using Lines = std::vector<std::string>;
constexpr float PI = std::numbers::pi_v<float>;

class Surface : public waves_test::WaveTest {
protected:
  void SetUp() override
  {
    WaveTest::SetUp();
    input::SEATAB.DEPTH = 40.f;
    // Wave 2: A = 1.5 m, w = 2 pi / 8, k = 0.07 (any consistent pair will do for the phase).
    auto& WACO = waves::WAVTAB.WACO;
    WACO(2, waves::WACO_AIRY_OMEGA) = 2.f * PI / 8.f;
    WACO(2, waves::WACO_AIRY_K) = 0.07f;
    WACO(2, waves::WACO_AIRY_AMPLITUDE) = 1.5f;
    auto& S = waves::WAVSTA;
    S.IW = 2;
    S.IWTHE = waves::AIRY;
    S.H = 3.f;
    S.T = 8.f;
  }
  float surface(float x, float y, float t, int& IERR, float ZW = -123.f)
  {
    waves::WAVSTA.TIME = t;
    const std::array<float, 3> XP{x, y, 5.f};
    waves::WSUR84(XP, ZW, IERR);
    return ZW;
  }
  void heading(float deg)
  {
    auto& S = waves::WAVSTA;
    S.BETA = deg * PI / 180.f;
    S.CBETA = std::cos(S.BETA);
    S.SBETA = std::sin(S.BETA);
  }
};

TEST_F(Surface, AiryFollowsItsPhaseAlongTheHeading)
{
  int IERR = 0;
  heading(0.f);
  EXPECT_FLOAT_EQ(surface(0.f, 0.f, 0.f, IERR), 41.5f); // crest at the origin at time 0
  struct Point {
    float x, y, t, heading;
  };
  for (const Point p : {Point{10.f, 3.f, 1.f, 0.f},
                        Point{-20.f, 7.f, 5.5f, 30.f},
                        Point{4.f, -12.f, 2.f, 135.f},
                        Point{0.f, 25.f, 6.f, 90.f}}) {
    heading(p.heading);
    const float XPR = p.x * waves::WAVSTA.CBETA + p.y * waves::WAVSTA.SBETA;
    const float expected = 40.f + 1.5f * std::cos(2.f * PI / 8.f * p.t - 0.07f * XPR);
    // Single precision: the surface height 40 m carries 4e-6 m of rounding.
    EXPECT_NEAR(surface(p.x, p.y, p.t, IERR), expected, 1e-5f) << p.x << "," << p.y;
  }
  EXPECT_EQ(IERR, 0);
  EXPECT_TRUE(lines().empty());
}

TEST_F(Surface, CalmSeaIsStillWaterEverywhere)
{
  waves::WAVSTA.IWTHE = waves::CALM_SEA;
  int IERR = 0;
  for (const float t : {0.f, 3.3f, 1000.f})
    EXPECT_EQ(surface(17.f * t, -4.f, t, IERR), 40.f);
  EXPECT_EQ(IERR, 0);
}

TEST_F(Surface, CodesWithoutTheoryLeaveTheHeightAsItCame)
{
  int IERR = 0;
  for (const int code : {0, 2, 3, 4, 10, -1}) {
    waves::WAVSTA.IWTHE = code;
    EXPECT_EQ(surface(1.f, 2.f, 3.f, IERR, 7.25f), 7.25f) << code;
  }
  EXPECT_EQ(IERR, 0);
}

TEST_F(Surface, TankWithoutItsFieldIsAnErrorNotAFlatSea)
{
  // The tank's scattered wave needs the diffraction routines, not registered here; incident
  // only (option 2) is the surface without a tank.
  waves::WAVSTA.IWTHE = waves::AIRY;
  input::TANKCM.tank_flag = 1;
  input::TANKCM.WAVOPT = 2;
  int IERR = 0;
  EXPECT_FLOAT_EQ(surface(0.f, 0.f, 0.f, IERR), 41.5f);
  EXPECT_EQ(IERR, 0);
  for (const int option : {0, 1}) {
    input::TANKCM.WAVOPT = option;
    IERR = 0;
    surface(0.f, 0.f, 0.f, IERR);
    EXPECT_EQ(IERR, -1) << option;
  }
}

// A stand-in for the tank's field: a scattering factor SZ = (0.3, -0.4) at every point, the
// call's arguments kept to be looked at.
struct TankCall {
  float X, Y, CX, CY, A, WK, BETA;
  int MAXQ, PRSW;
};
TankCall last_tank_call{};
void fake_scattered(float X,
                    float Y,
                    float CX,
                    float CY,
                    float A,
                    float WK,
                    float BETA,
                    int MAXQ,
                    int /*IUNIT*/,
                    int IPRINT,
                    std::complex<float>& SCTVX,
                    std::complex<float>& SCTVY,
                    std::complex<float>& SCTVZ)
{
  last_tank_call = {X, Y, CX, CY, A, WK, BETA, MAXQ, IPRINT};
  SCTVX = {};
  SCTVY = {};
  SCTVZ = {0.3f, -0.4f};
}
void fake_current(float, float, float, float, float&, float, float& RVX, float& RVY, int, int)
{
  RVX = 1.f;
  RVY = 0.f;
}

//! The stand-in registered for the life of the object.
class FakeTankField {
public:
  FakeTankField() { waves::register_tank_field({fake_scattered, fake_current}); }
  ~FakeTankField() { waves::register_tank_field({}); }
  FakeTankField(const FakeTankField&) = delete;
  FakeTankField& operator=(const FakeTankField&) = delete;
};

TEST_F(Surface, TankAddsItsScatteredWaveByItsWaveOption)
{
  const FakeTankField field;
  auto& TANK = input::TANKCM;
  TANK.tank_flag = 1;
  TANK.X = 30.f;
  TANK.Y = -10.f;
  TANK.DIAM = 16.f;
  TANK.MAXQ = 12;
  TANK.PRSW = 1;
  heading(30.f);
  const float x = 3.f;
  const float y = 4.f;
  const float t = 2.5f;
  const float w = 2.f * PI / 8.f;
  const float XPR = x * waves::WAVSTA.CBETA + y * waves::WAVSTA.SBETA;
  const float incident = 1.5f * std::cos(w * t - 0.07f * XPR);
  // Im(A SZ exp(i w t)) with A = 1.5, SZ = 0.3 - 0.4i: A (0.3 sin(w t) - 0.4 cos(w t)).
  const float scattered = 1.5f * (0.3f * std::sin(w * t) - 0.4f * std::cos(w * t));
  struct Option {
    int WAVOPT;
    float eta;
  };
  for (const Option o : {Option{0, incident + scattered},
                         Option{1, scattered},
                         Option{2, incident},
                         Option{3, incident + scattered}}) {
    TANK.WAVOPT = o.WAVOPT;
    int IERR = 0;
    // Single precision around a surface height of 40 m.
    EXPECT_NEAR(surface(x, y, t, IERR), 40.f + o.eta, 1e-5f) << "option " << o.WAVOPT;
    EXPECT_EQ(IERR, 0);
  }
  const TankCall& c = last_tank_call;
  EXPECT_EQ(c.X, x);
  EXPECT_EQ(c.Y, y);
  EXPECT_EQ(c.CX, 30.f);
  EXPECT_EQ(c.CY, -10.f);
  EXPECT_EQ(c.A, 8.f); // the radius
  EXPECT_EQ(c.WK, 0.07f);
  EXPECT_EQ(c.BETA, waves::WAVSTA.BETA);
  EXPECT_EQ(c.MAXQ, 12);
  EXPECT_EQ(c.PRSW, 1);
}

TEST_F(Surface, NegativeStatusOnEntryIsReportedAndKept)
{
  int IERR = -4;
  const float ZW = surface(0.f, 0.f, 0.f, IERR);
  EXPECT_EQ(IERR, -4); // never cleared
  EXPECT_FLOAT_EQ(ZW, 41.5f);
  const Lines expected = {"", "*** ERROR RETURN FROM WSUR84", "     ERROR FLAG =    -4"};
  EXPECT_EQ(lines(), expected);
  EXPECT_EQ(shell::LISPAG.LINES, 3);
}

TEST_F(Surface, TracesByPrintLevel)
{
  shell::SAFE.IPRSW() = 9;
  int IERR = 0;
  surface(0.f, 0.f, 2.f, IERR);
  const Lines expected = {
    "",
    "ENTERING SUBROUTINE WSUR84",
    "    WITH COMMON INPUT PARAMETERS:",
    "    IW=  2 IWTHE=  1 H= 3.000     T= 8.000     TIME= 2.000",
    "",
    "LEAVING SUBROUTINE WSUR84",
    "    WITH COMMON OUTPUT PARAMETERS:",
    "    ZW= 40.00",
  };
  Lines out = lines();
  for (auto& l : out)
    l.erase(l.find_last_not_of(' ') + 1);
  EXPECT_EQ(out, expected);
  EXPECT_EQ(shell::LISPAG.LINES, 8); // four blocks of 2
}

TEST_F(Surface, RewritesTheEvaluatorStateForTheWave)
{
  auto& W = waves::WTHCOM;
  W.X(1) = 5.0;
  W.X(25) = 5.0;
  W.yt = 2.0;
  W.surface_current = 1.0;
  int IERR = 0;
  surface(0.f, 0.f, 0.f, IERR);
  EXPECT_EQ(W.g, input::EXECTL.GRAV);
  EXPECT_EQ(W.pi, PI);
  EXPECT_EQ(W.H, 3.f);
  EXPECT_EQ(W.T, 8.f);
  EXPECT_EQ(W.D, 40.f);
  EXPECT_EQ(W.cnoidal_d, 40.0);
  EXPECT_EQ(W.X(1), 0.0);
  EXPECT_EQ(W.X(25), 0.0);
  EXPECT_EQ(W.yt, 0.0);
  EXPECT_EQ(W.surface_current, 0.0);
  EXPECT_EQ(W.error_sum_switch, 1);
}

} // namespace

} // namespace waves_surface_test
