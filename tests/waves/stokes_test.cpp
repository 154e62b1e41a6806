// stokes_test.cpp: Stokes fifth-order waves: the set-up against the published example (H 10 m,
// T 12 s, d 100 m, g 9.81), the small-steepness limits, the profile and solver failures with
// their lines, and the point evaluation against identities that hold for any potential flow:
// continuity, irrotationality, the acceleration as the time derivative of the velocity, the
// deep- and finite-depth forms meeting at k d = 10, and the surface at crest and trough.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/seatab.h"
#include "waves/kinematics.h"
#include "waves/sead83.h"
#include "waves/stokes.h"
#include "waves/waves_support.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace {

using Lines = std::vector<std::string>;
constexpr float PI = std::numbers::pi_v<float>;
constexpr float G = 9.81f;

class Stokes : public waves_test::WaveTest {
protected:
  void SetUp() override
  {
    WaveTest::SetUp();
    input::SEATAB.DEPTH = 100.f;
  }
  int solve(float H, float T, int IWAVE = 1)
  {
    waves_test::set_wave(IWAVE, 5.f, H, T);
    int IERR = 7;
    waves::STOK83(IWAVE, IERR);
    return IERR;
  }
  //! The query state for wave 1 at heading 0 and time t.
  static void at_time(float t)
  {
    auto& S = waves::WAVSTA;
    S.IW = 1;
    S.IWTHE = waves::STOKES;
    S.CBETA = 1.f;
    S.SBETA = 0.f;
    S.TIME = t;
  }
  struct Kin {
    std::array<float, 3> v{}, a{};
  };
  static Kin kin(float x, float z)
  {
    Kin k;
    const std::array<float, 3> XP{x, 0.f, z};
    waves::stokes_kinematics(XP, k.v, k.a);
    return k;
  }
};

TEST_F(Stokes, PublishedExampleAndItsHalfWaveDurations)
{
  ASSERT_EQ(solve(10.f, 12.f), 0);
  const auto& WACO = waves::WAVTAB.WACO;
  const auto& S = input::SEATAB;
  // Single-precision solve to ACC 1e-5 on the residuals: 4 significant figures.
  EXPECT_NEAR(WACO(1, 1), 227.41f, 0.02f);
  EXPECT_NEAR(2.f * PI / WACO(1, 1) * 100.f, 2.763f, 1e-3f); // k d
  EXPECT_NEAR(WACO(1, 2), 0.1371f, 1e-4f);                   // epsilon
  EXPECT_NEAR(WACO(1, 3), WACO(1, 1) / 12.f, 0.01f);         // c = L / T, 18.95
  EXPECT_NEAR(S.WEXTR(1, 1), 5.365f, 1e-3f);                 // four significant figures, as above
  EXPECT_NEAR(S.WEXTR(1, 2), 4.635f, 1e-3f);                 // four significant figures, as above
  // Crest plus trough is the height, to the accuracy of the height equation.
  EXPECT_NEAR(S.WEXTR(1, 1) + S.WEXTR(1, 2), 10.f, 1e-3f);

  // Through the set-up of the depth: the row and the crest half-duration by the stopping rule
  // (within crest / 1000 of still water: 5.723 s, the exact crossing being 5.7223 s).
  waves_test::reset_all();
  input::SEATAB.DEPTH = 100.f;
  waves_test::set_wave(1, 5.f, 10.f, 12.f);
  int IERR = 1;
  waves::SEAD83(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_NEAR(S.WEXTR(1, 3), 5.723f, 1e-3f); // the stopping rule's crest / 1000, as above
  EXPECT_NEAR(S.WEXTR(1, 3) + S.WEXTR(1, 4), 12.f, 1e-5f); // float sum of two halves of the period
  const Lines lis = trimmed_lines();
  bool row = false;
  std::string all;
  for (const auto& l : lis) {
    row = row || l == "   1 STOKES 5TH   12.00            10.00       227.4      0.4397        "
                      "0.4397E-01   105.4       95.36       5.723       6.277";
    all += l + "\n";
  }
  EXPECT_TRUE(row) << all;
}

TEST_F(Stokes, SmallSteepnessTendsToLinearTheory)
{
  // H 0.1 m, T 8 s in 100 m: k0 d = 6.29, deep water. Linear: k = k0, c = g T / 2 pi.
  ASSERT_EQ(solve(0.1f, 8.f), 0);
  const auto& WACO = waves::WAVTAB.WACO;
  const float K0 = 4.f * PI * PI / (G * 64.f);
  const float L = WACO(1, 1);
  const float EPS = WACO(1, 2);
  EXPECT_NEAR(2.f * PI / L, K0, 1e-4f * K0); // deep water: the amplitude dispersion (k a)^2 is 1e-5
  EXPECT_NEAR(EPS, K0 * 0.05f, 1e-3f * K0 * 0.05f);     // second-order terms of eps, about eps^2
  EXPECT_NEAR(WACO(1, 3), G * 8.f / (2.f * PI), 1e-3f); // float rounding of c = g T / 2 pi
  // lambda 1 = eps csch(beta) to leading order.
  // Leading order only: eps^2 of lambda 1.
  EXPECT_NEAR(WACO(1, 10), EPS / std::sinh(K0 * 100.f), 1e-3f * EPS / std::sinh(K0 * 100.f));
  // Second-order terms: k H^2 / 8 = 8e-5 m.
  EXPECT_NEAR(input::SEATAB.WEXTR(1, 1), 0.05f, 1e-4f);
  EXPECT_NEAR(input::SEATAB.WEXTR(1, 2), 0.05f, 1e-4f);
}

// Long steep waves in shallow water, where the expansion no longer holds (Ursell number far
// above 1): extra bumps in the trough at T 10 s, no solution of the equations at T 15 s.
TEST_F(Stokes, FailuresAreListedAndLeaveTheTablesAlone)
{
  struct Case {
    float H, T;
    int IERR;
  };
  for (const Case c : {Case{5.f, 10.f, -3}, Case{7.f, 15.f, -4}}) {
    waves_test::reset_all();
    input::SEATAB.DEPTH = 10.f;
    waves::WAVTAB.WACO(1, 1) = -1.f;
    input::SEATAB.WEXTR(1, 1) = -1.f;
    EXPECT_EQ(solve(c.H, c.T), c.IERR) << c.T;
    EXPECT_EQ(waves::WAVTAB.WACO(1, 1), -1.f);
    EXPECT_EQ(input::SEATAB.WEXTR(1, 1), -1.f);
  }
  // Each failure's block, in order.
  const Lines lis = trimmed_lines();
  auto block = [](int IERR, const char* reason) {
    return Lines{"",
                 " *** ERROR RETURN FROM STOK83.",
                 "     ERROR FLAG =" + std::string(IERR == -3 ? "   -3" : "   -4"),
                 "",
                 reason,
                 "",
                 "     NO FIFTH ORDER STOKES WAVE WITH THESE PROPERTIES EXISTS"};
  };
  const Lines first = block(-3, "     WAVE PROFILE HAS EXTRA BUMP(S) IN THE THROUGH");
  const Lines second = block(-4, "     NO SOLUTION FOUND FOR EQUATION SYSTEM");
  const auto at1 = std::search(lis.begin(), lis.end(), first.begin(), first.end());
  EXPECT_NE(at1, lis.end());
  EXPECT_NE(std::search(at1, lis.end(), second.begin(), second.end()), lis.end());
}

TEST_F(Stokes, SurfaceAtCrestAndTroughMatchesTheExtremes)
{
  ASSERT_EQ(solve(10.f, 12.f), 0);
  const float L = waves::WAVTAB.WACO(1, 1);
  const float C = waves::WAVTAB.WACO(1, 3);
  auto& S = waves::WAVSTA;
  at_time(3.f);
  S.BETA = PI / 6.f;
  S.CBETA = std::cos(S.BETA);
  S.SBETA = std::sin(S.BETA);
  // The crest passes x' = c t; the trough half a length behind it.
  const float XC = 3.f * C;
  int IERR = 0;
  float ZW = 0.f;
  const std::array<float, 3> CREST{XC * S.CBETA, XC * S.SBETA, 0.f};
  waves::WSUR84(CREST, ZW, IERR);
  // Float series summed at a 100 m level: a few 1e-5 m.
  EXPECT_NEAR(ZW, 100.f + input::SEATAB.WEXTR(1, 1), 2e-4f);
  const std::array<float, 3> TROUGH{(XC - 0.5f * L) * S.CBETA, (XC - 0.5f * L) * S.SBETA, 0.f};
  waves::WSUR84(TROUGH, ZW, IERR);
  EXPECT_NEAR(ZW, 100.f - input::SEATAB.WEXTR(1, 2), 2e-4f);
  EXPECT_EQ(IERR, 0);
}

// Identities of the potential flow at points under the wave (central differences in single
// precision: steps of 0.5 m and 0.05 s; tolerances 2 % of the scale of the compared terms).
TEST_F(Stokes, KinematicsSatisfyContinuityIrrotationalityAndTheTimeDerivative)
{
  struct Case {
    float depth, H, T;
  };
  for (const Case c : {Case{100.f, 10.f, 12.f}, Case{30.f, 5.f, 10.f}, Case{200.f, 8.f, 8.f}}) {
    waves_test::reset_all();
    input::SEATAB.DEPTH = c.depth;
    ASSERT_EQ(solve(c.H, c.T), 0) << c.depth;
    const bool deep = 2.f * PI / waves::WAVTAB.WACO(1, 1) * c.depth > 10.f;
    for (const float x : {0.f, 17.f, 45.f}) {
      for (const float z : {0.5f * c.depth, c.depth - 2.f}) {
        at_time(1.f);
        const float dx = 0.5f;
        const float dt = 0.05f;
        const Kin k0 = kin(x, z);
        const Kin kx1 = kin(x + dx, z), kx0 = kin(x - dx, z);
        const Kin kz1 = kin(x, z + dx), kz0 = kin(x, z - dx);
        at_time(1.f + dt);
        const Kin kt1 = kin(x, z);
        at_time(1.f - dt);
        const Kin kt0 = kin(x, z);
        // Scales: accelerations, and velocity gradients (about k times the velocities).
        const float scale = std::fabs(k0.a[0]) + std::fabs(k0.a[2]) + 1e-3f;
        const float gscale =
          2.f * PI / waves::WAVTAB.WACO(1, 1) * (std::fabs(k0.v[0]) + std::fabs(k0.v[2])) + 1e-4f;
        const float ux = (kx1.v[0] - kx0.v[0]) / (2.f * dx);
        const float wz = (kz1.v[2] - kz0.v[2]) / (2.f * dx);
        const float uz = (kz1.v[0] - kz0.v[0]) / (2.f * dx);
        const float wx = (kx1.v[2] - kx0.v[2]) / (2.f * dx);
        const std::string where = "d " + std::to_string(c.depth) + (deep ? " deep" : "") + " x " +
                                  std::to_string(x) + " z " + std::to_string(z);
        EXPECT_NEAR(ux + wz, 0.f, 0.02f * gscale) << where; // central differences, see above
        EXPECT_NEAR(uz - wx, 0.f, 0.02f * gscale) << where; // central differences, see above
        // Central differences, see above.
        EXPECT_NEAR(k0.a[0], (kt1.v[0] - kt0.v[0]) / (2.f * dt), 0.02f * scale) << where;
        EXPECT_NEAR(k0.a[2], (kt1.v[2] - kt0.v[2]) / (2.f * dt), 0.02f * scale) << where;
      }
    }
  }
}

// The deep-water form takes over above k d = 10. Its third harmonic must be the deep limit of
// the finite-depth one (0.25 eps^5, not 1.5 eps^5), or the kinematics jump at the switch.
TEST_F(Stokes, DeepAndFiniteDepthFormsMeetAtTheSwitch)
{
  // H 3 m, T 5 s (epsilon about 0.25): k from a solve in 150 m, where it no longer depends on
  // the depth; then depths half a metre either side of k d = 10.
  input::SEATAB.DEPTH = 150.f;
  ASSERT_EQ(solve(3.f, 5.f), 0);
  const float K = 2.f * PI / waves::WAVTAB.WACO(1, 1);
  std::array<Kin, 2> side;
  std::array<float, 2> kd{};
  const std::array<float, 2> depths{10.f / K - 0.5f, 10.f / K + 0.5f};
  for (std::size_t i = 0; i < 2; ++i) {
    waves_test::reset_all();
    input::SEATAB.DEPTH = depths[i];
    ASSERT_EQ(solve(3.f, 5.f), 0);
    kd[i] = 2.f * PI / waves::WAVTAB.WACO(1, 1) * depths[i];
    at_time(0.3f);
    side[i] = kin(3.f, depths[i] - 1.f); // 1 m below still water, off the crest
  }
  ASSERT_LT(kd[0], 10.f);
  ASSERT_GT(kd[1], 10.f);
  for (std::size_t j = 0; j < 3; ++j) {
    // One metre of depth changes nothing measurable this deep (exp(-2 k d) = 2e-9): the forms
    // must agree to 0.1 % of the velocity and acceleration amplitudes (about 2 m/s, 2.5 m/s2).
    EXPECT_NEAR(side[0].v[j], side[1].v[j], 2e-3f) << j;
    EXPECT_NEAR(side[0].a[j], side[1].a[j], 2e-3f) << j;
  }
}

} // namespace
