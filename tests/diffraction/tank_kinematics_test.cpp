// tank_kinematics_test.cpp: the kinematics queries with the tank's field installed: the run-up
// at the up-wave wall (MacCamy & Fuchs 1954), no flow through the wall at any time and depth,
// the wave options inside the tank, and the current past the tank.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "diffraction/reset.h"
#include "diffraction/tank_field.h"
#include "input/blocks/blocks.h"
#include "input/blocks/seatab.h"
#include "input/blocks/tankcm.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "waves/kinematics.h"
#include "waves/reset.h"
#include "waves/tank_field.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace diffraction_tank_kinematics_test {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float DEPTH = 50.f;
constexpr float RADIUS = 10.f;

class TankKinematics : public ::testing::Test {
protected:
  void SetUp() override
  {
    input::reset_blocks();
    waves::reset();
    diffraction::reset();
    shell::SAFE = {};
    shell::LISPAG = {};
    shell::LISPAG.MAXLIN = 60;
    diffraction::install_tank_field();
    input::SEATAB.DEPTH = DEPTH;
    auto& T = input::TANKCM;
    T.tank_flag = 1;
    T.DIAM = 2.f * RADIUS;
    T.MAXQ = 20;
    wave(0.5f);
    auto& S = waves::WAVSTA;
    S.IW = 1;
    S.IWTHE = waves::AIRY;
    S.IWFLG = 2;
    S.KINFAC = 1.f;
    S.CBETA = 1.f; // heading 0: the wave comes from -x
    for (int i = 1; i <= 3; ++i)
      S.ROTM(i, i) = 1.f;
  }
  void TearDown() override { waves::register_tank_field({}); }

  //! Wave 1: amplitude 1, wave number KA / RADIUS, frequency by the dispersion relation.
  void wave(float KA)
  {
    auto& WACO = waves::WAVTAB.WACO;
    const float WK = KA / RADIUS;
    WACO(1, waves::WACO_AIRY_OMEGA) = std::sqrt(9.81f * WK * std::tanh(WK * DEPTH));
    WACO(1, waves::WACO_AIRY_K) = WK;
    WACO(1, waves::WACO_AIRY_AMPLITUDE) = 1.f;
    WACO(1, waves::WACO_AIRY_SINH) = std::sinh(WK * DEPTH);
  }
  float omega() const { return waves::WAVTAB.WACO(1, waves::WACO_AIRY_OMEGA); }
};

TEST_F(TankKinematics, RunUpAtTheUpWaveWall)
{
  // MacCamy & Fuchs: the largest elevation on the wall at its up-wave point, per unit
  // amplitude, 1.4316 at k a = 0.5 and 1.7071 at k a = 1.0.
  struct Case {
    float KA, RUNUP;
  };
  for (const Case c : {Case{0.5f, 1.4316f}, Case{1.0f, 1.7071f}}) {
    wave(c.KA);
    float highest = 0.f;
    for (int n = 0; n < 720; ++n) {
      waves::WAVSTA.TIME = static_cast<float>(n) / 720.f * 2.f * PI / omega();
      float ZW = 0.f;
      int IERR = 0;
      waves::WSUR84(std::array<float, 3>{-RADIUS, 0.f, DEPTH}, ZW, IERR);
      ASSERT_EQ(IERR, 0);
      highest = std::max(highest, ZW - DEPTH);
    }
    // Sampling every half degree misses the top by 4e-5; single-precision series 1e-4.
    EXPECT_NEAR(highest, c.RUNUP, 3e-4f) << "k a = " << c.KA;
  }
}

TEST_F(TankKinematics, NoFlowThroughTheWallAtAnyTimeAndDepth)
{
  for (const float KA : {0.3f, 1.0f, 2.5f}) {
    wave(KA);
    const float scale =
      omega() * std::cosh(KA / RADIUS * DEPTH) / waves::WAVTAB.WACO(1, waves::WACO_AIRY_SINH);
    for (const float angle : {0.f, 40.f, 90.f, 155.f, 180.f, 270.f}) {
      const float c = std::cos(angle * PI / 180.f);
      const float s = std::sin(angle * PI / 180.f);
      for (const float z : {0.f, 25.f, 50.f}) {
        for (const float t : {0.f, 1.3f, 4.1f}) {
          waves::WAVSTA.TIME = t;
          int IERR = 0;
          waves::WKIN84(std::array<float, 3>{RADIUS * c, RADIUS * s, z}, IERR);
          ASSERT_EQ(IERR, 0);
          const auto& S = waves::WAVSTA;
          const float normal = S.WVEL(1) * c + S.WVEL(2) * s;
          const float normal_acc = S.WACC(1) * c + S.WACC(2) * s;
          // Single-precision partial-wave sums: 1e-4 of the incident amplitude at still water.
          EXPECT_NEAR(normal, 0.f, 1e-4f * scale)
            << "k a " << KA << ", angle " << angle << ", z " << z << ", t " << t;
          EXPECT_NEAR(normal_acc, 0.f, 1e-4f * scale * omega());
        }
      }
    }
  }
}

TEST_F(TankKinematics, WaveOptionsInsideTheTankAndFarAway)
{
  waves::WAVSTA.TIME = 1.f;
  const std::array<float, 3> inside{2.f, 1.f, 30.f};
  const std::array<float, 3> far{4000.f, 3000.f, 30.f};
  auto kin = [](const std::array<float, 3>& XP) {
    int IERR = 0;
    waves::WKIN84(XP, IERR);
    EXPECT_EQ(IERR, 0);
    return std::array<float, 3>{
      waves::WAVSTA.WVEL(1), waves::WAVSTA.WVEL(2), waves::WAVSTA.WVEL(3)};
  };
  input::TANKCM.WAVOPT = 2; // the incident wave alone
  const std::array<float, 3> incident_inside = kin(inside);
  const std::array<float, 3> incident_far = kin(far);
  input::TANKCM.WAVOPT = 0; // inside the tank nothing is scattered
  const std::array<float, 3> both_inside = kin(inside);
  for (std::size_t j = 0; j < 3; ++j)
    // Float rounding of the same incident wave.
    EXPECT_NEAR(both_inside[j], incident_inside[j], 1e-6f);
  input::TANKCM.WAVOPT = 1; // the scattered wave alone: nothing inside, little far away
  EXPECT_EQ(kin(inside), (std::array<float, 3>{}));
  const std::array<float, 3> scattered_far = kin(far);
  // The scattered wave decays as 1 / sqrt(k r): k r = 250 here.
  EXPECT_LT(std::hypot(scattered_far[0], scattered_far[1]),
            0.2f * std::hypot(incident_far[0], incident_far[1]) + 1e-3f);
}

TEST_F(TankKinematics, CurrentPastTheTank)
{
  // 1 m/s along the heading at every level.
  auto& C = input::CURTAB;
  C.NT = 1;
  C.levels(1) = 2;
  C.dir_flag(1) = 1.f;
  C.Z(1, 2) = DEPTH;
  C.speed(1, 1) = C.speed(1, 2) = 1.f;
  waves::WAVSTA.CURFAC = 1.f;
  auto current = [](float x, float y) {
    std::array<float, 3> V{};
    int IERR = 0;
    waves::CURR84(0.f, std::array<float, 3>{x, y, 20.f}, 1, -1, V, IERR);
    EXPECT_EQ(IERR, 0);
    return V;
  };
  // Potential flow past a circle: twice the free stream at its sides, none at its front point.
  std::array<float, 3> V = current(0.f, RADIUS);
  EXPECT_NEAR(V[0], 2.f, 1e-6f); // single-precision ratios of the potential flow
  EXPECT_NEAR(V[1], 0.f, 1e-6f); // single-precision ratios of the potential flow
  V = current(0.f, -RADIUS);
  EXPECT_NEAR(V[0], 2.f, 1e-6f); // single-precision ratios of the potential flow
  V = current(-RADIUS, 0.f);
  EXPECT_NEAR(std::hypot(V[0], V[1]), 0.f, 1e-6f); // single-precision ratios of the potential flow
  V = current(3.f, 2.f);                           // inside
  EXPECT_EQ(V[0], 0.f);
  EXPECT_EQ(V[1], 0.f);
  // The disturbance alone: nearly nothing far away, minus the free stream inside.
  input::TANKCM.CUROPT = 1;
  V = current(1000.f, 0.f);
  // The disturbance falls as (a / r)^2: 1e-4 at 1000 m.
  EXPECT_NEAR(std::hypot(V[0], V[1]), 0.f, 1e-3f);
  V = current(3.f, 2.f);
  EXPECT_FLOAT_EQ(V[0], -1.f);
  // Option 2: undisturbed.
  input::TANKCM.CUROPT = 2;
  V = current(0.f, RADIUS);
  EXPECT_FLOAT_EQ(V[0], 1.f);
}

} // namespace

} // namespace diffraction_tank_kinematics_test
