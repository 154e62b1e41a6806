// kinematics_test.cpp: the particle-kinematics query WKIN84 for Airy waves (amplitudes against
// linear theory, deep water, the three treatments above still water, scaling and rotation),
// the codes without motion and the theories still to come, and the current query CURR84
// (interpolation, tolerance bands, stretching, speed and component tables, errors).
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/curtab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "input/blocks/tankcm.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "waves/airy.h"
#include "waves/kinematics.h"
#include "waves/waves_support.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace waves_kinematics_test {

namespace {

using Lines = std::vector<std::string>;
constexpr float PI = std::numbers::pi_v<float>;

//! WAVSTA for wave 1 along the heading HEADING [deg], results in global axes, no scaling.
void airy_state(int IWFLG, float HEADING = 0.0f)
{
  auto& S = waves::WAVSTA;
  S.IW = 1;
  S.IWTHE = waves::AIRY;
  S.IWFLG = IWFLG;
  S.H = input::SEATAB.WAVE(1, input::WAVE_HEIGHT);
  S.T = input::SEATAB.WAVE(1, input::WAVE_PERIOD);
  S.BETA = HEADING * PI / 180.0f;
  S.CBETA = std::cos(S.BETA);
  S.SBETA = std::sin(S.BETA);
  S.KINFAC = 1.0f;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      S.ROTM(i, j) = i == j ? 1.0f : 0.0f;
}

//! The Airy wave of height H and period T in water DEPTH deep, solved as the set-up solves it.
void airy_wave(float H, float T, float DEPTH)
{
  input::SEATAB.DEPTH = DEPTH;
  waves_test::set_wave(1, 1.0f, H, T);
  int IERR = 0;
  waves::AIRY83(1, IERR);
  ASSERT_EQ(IERR, 0);
}

struct Kin {
  std::array<float, 3> V, A;
};

Kin kinematics(float x, float y, float z, float t, int& IERR)
{
  waves::WAVSTA.TIME = t;
  const std::array<float, 3> XP{x, y, z};
  waves::WKIN84(XP, IERR);
  const auto& S = waves::WAVSTA;
  return {{S.WVEL(1), S.WVEL(2), S.WVEL(3)}, {S.WACC(1), S.WACC(2), S.WACC(3)}};
}

class Kinematics : public waves_test::WaveTest {};

// ---------------------------------------------------------------------------------------------
// Airy amplitudes, T 10 s, H 10 m, d 100 m: linear theory, u = w A cosh(kz)/sinh(kd) and so on,
// with k the root of the dispersion relation (k d = 4.0269).

struct AmplitudeCase {
  const char* name;
  float z;                // from the floor
  int IWFLG;              // Airy variant
  float u, w, dudt, dwdt; // amplitudes
};
void PrintTo(const AmplitudeCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

const AmplitudeCase AMPLITUDES[] = {
  {"StillWater", 100.f, 1, 3.14359f, 3.14159f, 1.97518f, 1.97392f},
  {"MidDepth", 50.f, 1, 0.42711f, 0.41215f, 0.26836f, 0.25896f},
  {"Floor", 0.f, 1, 0.11207f, 0.0f, 0.07041f, 0.0f},
  // At the crest level 105 m: extrapolated, clipped to still water, stretched (the crest
  // stands at 105 m at t = 0, so the stretched level is still water).
  {"CrestExtrapolated", 105.f, 2, 3.84435f, 3.84435f * std::tanh(0.0402686f * 105.f), 0.f, 0.f},
  {"CrestClipped", 105.f, 0, 3.14359f, 3.14159f, 1.97518f, 1.97392f},
  {"CrestStretched", 105.f, 3, 3.14359f, 0.f, 0.f, 0.f},
};

class AiryAmplitudes
  : public Kinematics
  , public ::testing::WithParamInterface<AmplitudeCase> {};

TEST_P(AiryAmplitudes, MatchLinearTheory)
{
  const AmplitudeCase c = GetParam();
  airy_wave(10.f, 10.f, 100.f);
  airy_state(c.IWFLG);
  int IERR = 0;
  // t = 0: crest at x = 0, u and dw/dt at their extremes; t = 3T/4: w and du/dt at theirs.
  const Kin crest = kinematics(0.f, 0.f, c.z, 0.f, IERR);
  // 5 printed digits of the reference, k solved to 1e-5: 2e-4 relative.
  EXPECT_NEAR(crest.V[0], c.u, 2e-4f * c.u + 1e-6f);
  if (c.IWFLG == 3)
    return; // the stretched level moves with the surface: only the crest value is fixed
  const Kin quarter = kinematics(0.f, 0.f, c.z, 7.5f, IERR);
  EXPECT_NEAR(quarter.V[2], c.w, 2e-4f * c.w + 1e-5f); // as above, with a floor for w near zero
  if (c.IWFLG != 2) {
    EXPECT_NEAR(quarter.A[0], c.dudt, 2e-4f * c.dudt + 1e-5f); // as above, with a floor near zero
    EXPECT_NEAR(-crest.A[2], c.dwdt, 2e-4f * c.dwdt + 1e-5f);  // as above, with a floor near zero
  }
  EXPECT_EQ(crest.V[1], 0.f); // heading 0: nothing across it
  EXPECT_EQ(IERR, 0);
}
INSTANTIATE_TEST_SUITE_P(Levels,
                         AiryAmplitudes,
                         ::testing::ValuesIn(AMPLITUDES),
                         test_support::CaseName());

TEST_F(Kinematics, DeepWaterTakesTheExponentialProfile)
{
  // T 6 s, d 200 m, amplitude 2 m: k d = 22, so the wave table holds sinh = 0; u = w A e^{kz'}.
  airy_wave(4.f, 6.f, 200.f);
  ASSERT_EQ(waves::WAVTAB.WACO(1, waves::WACO_AIRY_SINH), 0.f);
  airy_state(1);
  int IERR = 0;
  // The reference's five decimals, k solved to 1e-5.
  EXPECT_NEAR(kinematics(0.f, 0.f, 200.f, 0.f, IERR).V[0], 2.09440f, 2e-5f);
  EXPECT_NEAR(kinematics(0.f, 0.f, 190.f, 0.f, IERR).V[0], 0.68482f, 2e-5f);
  // Deep water: circular orbits, |w| = |u| at every level.
  EXPECT_NEAR(kinematics(0.f, 0.f, 190.f, 4.5f, IERR).V[2], 0.68482f, 2e-5f); // 3T/4
}

TEST_F(Kinematics, StretchedSurfaceTakesTheStillWaterValueAtEveryPhase)
{
  airy_wave(10.f, 10.f, 100.f);
  const float OMEGA = waves::WAVTAB.WACO(1, waves::WACO_AIRY_OMEGA);
  for (const float t : {0.f, 1.25f, 3.f, 6.f, 8.75f}) {
    const float ETA = 5.f * std::cos(OMEGA * t);
    int IERR = 0;
    airy_state(3);
    const Kin at_surface = kinematics(0.f, 0.f, 100.f + ETA, t, IERR);
    airy_state(2);
    const Kin still = kinematics(0.f, 0.f, 100.f, t, IERR);
    for (std::size_t j = 0; j < 3; ++j) {
      // Single precision: the stretched level is 100 m to within 1e-5 m.
      EXPECT_NEAR(at_surface.V[j], still.V[j], 1e-5f) << "t = " << t;
      EXPECT_NEAR(at_surface.A[j], still.A[j], 1e-5f) << "t = " << t;
    }
    // Stretched half way down the crest: the value half way down still water.
    airy_state(3);
    const Kin half = kinematics(0.f, 0.f, 0.5f * (100.f + ETA), t, IERR);
    airy_state(2);
    const Kin half_still = kinematics(0.f, 0.f, 50.f, t, IERR);
    EXPECT_NEAR(half.V[0], half_still.V[0], 1e-5f) << "t = " << t; // single precision, as above
  }
}

TEST_F(Kinematics, AccelerationIsTheTimeDerivativeAlongAnyHeading)
{
  // An identity whatever the formulas: central differences of the velocity in time.
  airy_wave(6.f, 9.f, 40.f);
  airy_state(2, 30.f);
  const float dt = 1e-2f;
  for (const float t : {0.3f, 2.1f, 5.f}) {
    int IERR = 0;
    const Kin k0 = kinematics(7.f, -4.f, 25.f, t, IERR);
    const Kin km = kinematics(7.f, -4.f, 25.f, t - dt, IERR);
    const Kin kp = kinematics(7.f, -4.f, 25.f, t + dt, IERR);
    for (std::size_t j = 0; j < 3; ++j) {
      const float diff = (kp.V[j] - km.V[j]) / (2.f * dt);
      // Difference error (w dt)^2 / 6 relative, float rounding 1e-7 / dt: 2e-4 absolute.
      EXPECT_NEAR(k0.A[j], diff, 2e-4f) << "t = " << t << ", component " << j;
    }
    // The horizontal velocity runs along the heading.
    // Float rounding of the turn by 30 degrees.
    EXPECT_NEAR(k0.V[1], k0.V[0] * std::tan(30.f * PI / 180.f), 1e-6f);
  }
}

TEST_F(Kinematics, HorizontalScaledVerticalNotThenRotated)
{
  airy_wave(10.f, 10.f, 100.f);
  airy_state(1, 45.f);
  int IERR = 0;
  const Kin plain = kinematics(3.f, 2.f, 80.f, 1.7f, IERR);
  // KINFAC 0.5 and KINSCA 3 scale the horizontal components by 1.5; ROTM turns by 90 degrees
  // about z (x' = y, y' = -x) and flips z.
  auto& S = waves::WAVSTA;
  S.KINFAC = 0.5f;
  input::SEAINP.KINSCA = 3.f;
  S.ROTM = {};
  S.ROTM(1, 2) = 1.f;
  S.ROTM(2, 1) = -1.f;
  S.ROTM(3, 3) = -1.f;
  const Kin turned = kinematics(3.f, 2.f, 80.f, 1.7f, IERR);
  EXPECT_FLOAT_EQ(turned.V[0], 1.5f * plain.V[1]);
  EXPECT_FLOAT_EQ(turned.V[1], -1.5f * plain.V[0]);
  EXPECT_FLOAT_EQ(turned.V[2], -plain.V[2]);
  EXPECT_FLOAT_EQ(turned.A[0], 1.5f * plain.A[1]);
  EXPECT_FLOAT_EQ(turned.A[1], -1.5f * plain.A[0]);
  EXPECT_FLOAT_EQ(turned.A[2], -plain.A[2]);
  // A factor of zero leaves only the vertical components.
  S.KINFAC = 0.f;
  const Kin vertical = kinematics(3.f, 2.f, 80.f, 1.7f, IERR);
  EXPECT_EQ(vertical.V[0], 0.f);
  EXPECT_EQ(vertical.V[1], 0.f);
  EXPECT_FLOAT_EQ(vertical.V[2], -plain.V[2]);
  EXPECT_EQ(IERR, 0);
  EXPECT_TRUE(lines().empty()); // nothing listed below the trace levels
}

TEST_F(Kinematics, NoMotionWithoutATheory)
{
  airy_wave(10.f, 10.f, 100.f);
  airy_state(1);
  auto& S = waves::WAVSTA;
  for (const int code : {0, 2, 3, 4, 9, 11}) {
    S.IWTHE = code;
    S.WVEL(1) = S.WACC(3) = 99.f;
    int IERR = 0;
    const Kin k = kinematics(0.f, 0.f, 100.f, 0.f, IERR);
    EXPECT_EQ(IERR, 0) << "code " << code;
    EXPECT_EQ(k.V, (std::array<float, 3>{})) << "code " << code;
    EXPECT_EQ(k.A, (std::array<float, 3>{})) << "code " << code;
  }
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(shell::LISPAG.LINES, 0);
}

TEST_F(Kinematics, ErrorOnEntryListedAndTheResultsStillFormed)
{
  airy_wave(10.f, 10.f, 100.f);
  airy_state(1);
  int IERR = -4;
  const Kin k = kinematics(0.f, 0.f, 100.f, 0.f, IERR);
  EXPECT_EQ(IERR, -4);
  EXPECT_NEAR(k.V[0], 3.14359f, 1e-3f); // pi H / T coth(kd) = 3.14359 to the stopping rule of k
  EXPECT_EQ(lines(), (Lines{"", "*** ERROR RETURN FROM WKIN84", "     ERROR FLAG =    -4"}));
}

TEST_F(Kinematics, TankWithoutItsFieldIsAnErrorNeverTheIncidentWaveAlone)
{
  airy_wave(10.f, 10.f, 100.f);
  airy_state(1);
  input::TANKCM.tank_flag = 1;
  input::TANKCM.DIAM = 20.f;
  int IERR = 0;
  kinematics(50.f, 0.f, 100.f, 0.f, IERR);
  EXPECT_EQ(IERR, -1);
  // The incident wave alone needs no field.
  input::TANKCM.WAVOPT = 2;
  IERR = 0;
  const Kin k = kinematics(0.f, 0.f, 100.f, 0.f, IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_NEAR(k.V[0], 3.14359f, 1e-3f); // pi H / T coth(kd) = 3.14359 to the stopping rule of k
}

TEST_F(Kinematics, TracesByPrintLevel)
{
  airy_wave(10.f, 10.f, 100.f);
  airy_state(1);
  shell::SAFE.IPRSW() = 9;
  int IERR = 0;
  kinematics(0.f, 0.f, 100.f, 0.f, IERR);
  Lines out = trimmed_lines();
  ASSERT_EQ(out.size(), 11u);
  EXPECT_EQ(out[1], "ENTERING SUBROUTINE WKIN84");
  EXPECT_EQ(out[2], "    WITH COMMON INPUT PARAMETERS:");
  EXPECT_EQ(out[3].substr(0, 19), "    IW=  1IWTHE=  1");
  EXPECT_EQ(out[6].substr(0, 7), "    P: ");
  EXPECT_EQ(out[8], "LEAVING SUBROUTINE WKIN84");
  EXPECT_EQ(out[9], "    WITH COMMON OUTPUT PARAMETERS:");
  EXPECT_EQ(out[10].substr(0, 10), "    WVEL: ");
  EXPECT_EQ(shell::LISPAG.LINES, 2 + 5 + 2 + 2);
}

// ---------------------------------------------------------------------------------------------
// CURR84

class Current : public Kinematics {
protected:
  void SetUp() override
  {
    Kinematics::SetUp();
    input::SEATAB.DEPTH = 100.f;
    auto& S = waves::WAVSTA;
    S.CURFAC = 1.f;
    S.BETA = 30.f * PI / 180.f;
    S.CBETA = std::cos(S.BETA);
    S.SBETA = std::sin(S.BETA);
    // Speed 0.2 m/s at the floor, 1.0 at 60 m, 1.2 at still water.
    table = waves_test::add_current({{0.f, 0.2f}, {60.f, 1.0f}, {100.f, 1.2f}});
  }
  //! The speed along the heading at z, or -1 with IERR -1 (VCUR then checked unchanged).
  float speed(float z, float ETA = 0.f, int NOSTR = -1)
  {
    std::array<float, 3> VCUR{-7.f, -7.f, -7.f};
    int IERR = 0;
    waves::CURR84(ETA, std::array<float, 3>{5.f, 5.f, z}, table, NOSTR, VCUR, IERR);
    if (IERR != 0) {
      EXPECT_EQ(IERR, -1);
      EXPECT_EQ(VCUR, (std::array<float, 3>{-7.f, -7.f, -7.f}));
      return -1.f;
    }
    EXPECT_EQ(VCUR[2], 0.f);
    // Float rounding of the turn by 30 degrees.
    EXPECT_NEAR(VCUR[1], VCUR[0] * std::tan(30.f * PI / 180.f), 1e-6f);
    return std::hypot(VCUR[0], VCUR[1]);
  }
  int table = 0;
};

TEST_F(Current, SpeedTableInterpolatedWithinItsTolerance)
{
  struct Case {
    float z, expected; // -1: outside
  };
  // tol = DEPTH 1e-5 = 1e-3 m beyond the outer levels.
  for (const Case c : {Case{0.f, 0.2f},
                       Case{30.f, 0.6f},
                       Case{60.f, 1.0f}, // an inner level: the lower interval at r = 1
                       Case{80.f, 1.1f},
                       Case{100.f, 1.2f},
                       Case{-0.0009f, 0.2f - 0.0009f * 0.8f / 60.f},
                       Case{100.0009f, 1.2f + 0.0009f * 0.005f},
                       Case{-0.0011f, -1.f},
                       Case{100.0011f, -1.f},
                       Case{105.f, -1.f}}) {
    // Float interpolation in levels of 0 .. 100 m.
    EXPECT_NEAR(speed(c.z), c.expected, 2e-6f) << "z = " << c.z;
  }
}

TEST_F(Current, StretchingMapsTheSurfaceToStillWater)
{
  EXPECT_FLOAT_EQ(speed(80.f, 0.f, 0), 1.1f);            // no elevation: no change
  EXPECT_NEAR(speed(105.f, 5.f, 0), 1.2f, 1e-6f);        // float rounding of the stretched level
  EXPECT_NEAR(speed(52.5f, 5.f, 0), speed(50.f), 1e-6f); // half way down: half way down
  EXPECT_NEAR(speed(95.f, -5.f, 0), 1.2f, 1e-6f);        // trough
  EXPECT_EQ(speed(105.f, 5.f, -1), -1.f);                // unstretched: above the table
}

TEST_F(Current, FactorComponentTableAndBadTables)
{
  waves::WAVSTA.CURFAC = 0.f;
  EXPECT_EQ(speed(30.f), 0.f);

  // Components VX, VY, VZ (direction flag 0); the flow's own direction counts, not the wave's.
  auto& C = input::CURTAB;
  const int k = ++C.NT;
  C.levels(k) = 2;
  C.Z(k, 1) = 0.f;
  C.Z(k, 2) = 100.f;
  C.VX(k, 1) = 0.f;
  C.VX(k, 2) = 1.f;
  C.VY(k, 1) = -1.f;
  C.VY(k, 2) = 1.f;
  C.VZ(k, 2) = 0.1f;
  waves::WAVSTA.CURFAC = 2.f;
  std::array<float, 3> VCUR{};
  int IERR = 0;
  waves::CURR84(0.f, std::array<float, 3>{0.f, 0.f, 25.f}, k, -1, VCUR, IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_FLOAT_EQ(VCUR[0], 0.5f);
  EXPECT_FLOAT_EQ(VCUR[1], -1.f);
  EXPECT_FLOAT_EQ(VCUR[2], 0.05f);

  // A table of one level, a position beyond the tables, position 0: always an error.
  C.levels(k) = 1;
  for (const int ICUR : {k, 0, 201}) {
    IERR = 0;
    waves::CURR84(0.f, std::array<float, 3>{0.f, 0.f, 0.f}, ICUR, -1, VCUR, IERR);
    EXPECT_EQ(IERR, -1) << "table " << ICUR;
  }
}

TEST_F(Current, TankWithoutItsFieldIsAnErrorUnlessItsFlowIsOff)
{
  input::TANKCM.tank_flag = 1;
  input::TANKCM.DIAM = 10.f;
  EXPECT_EQ(speed(30.f), -1.f);
  input::TANKCM.CUROPT = 2;              // no modified flow
  EXPECT_NEAR(speed(30.f), 0.6f, 1e-6f); // float rounding of the interpolation
}

} // namespace

} // namespace waves_kinematics_test
