// stokes_deep_test.cpp: Stokes fifth-order waves in deep water: short waves over 200 to 3000 m
// of water against the same wave where k0 d is 25 (deep water to single precision, solved at its
// own depth), one deep and one intermediate-depth wave in millimetres and as a 1:100 tank model
// against metres, and a grid of depths, periods and heights that must all solve.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "waves/stokes.h"
#include "waves/waves_support.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace waves_stokes_deep_test {

namespace {

constexpr float G = 9.81f;
constexpr float FOUR_PI2 = 4.f * std::numbers::pi_v<float> * std::numbers::pi_v<float>;

//! What is compared of a solved wave: length, crest, and the horizontal velocity and
//! acceleration at a point fixed in wavelengths (an eighth of a length ahead of the crest, a
//! twentieth of a length below still water, time 0).
struct Wave {
  int IERR = 7;
  float L = 0.f, crest = 0.f, trough = 0.f, u = 0.f, ax = 0.f;
};

//! Length and crest of the fifth-order wave H, T in water of infinite depth, in double: the
//! series' coefficients at sech^2(k d) = 0, tanh(k d) = 1, among them Stokes' deep-water
//! B22 = 1/2, B33 = 3/8 and the dispersion w^2 = g k (1 + eps^2 + 5/4 eps^4); the height
//! equation by bisection, the dispersion by fixed-point iteration, both to double rounding.
std::array<double, 2> infinite_depth(double H, double T)
{
  const double B22 = 0.5, B24 = 272.0 / 384.0, B33 = 0.375, B44 = 768.0 / (384.0 * 6.0);
  const double B35 = 88128.0 / (12288.0 * 6.0), B55 = 192000.0 / (12288.0 * 6.0 * 8.0);
  const double K0 = 4.0 * std::numbers::pi * std::numbers::pi / (double(G) * T * T);
  double k = K0, eps = 0.0;
  for (int it = 0; it < 100; ++it) {
    double lo = 0.0, hi = 1.0;
    while (hi - lo > 1e-14) {
      eps = 0.5 * (lo + hi);
      if (eps + B33 * std::pow(eps, 3) + (B35 + B55) * std::pow(eps, 5) < 0.5 * k * H)
        lo = eps;
      else
        hi = eps;
    }
    k = K0 / (1.0 + eps * eps + 1.25 * std::pow(eps, 4));
  }
  const double crest = eps + B22 * eps * eps + B33 * std::pow(eps, 3) +
                       (B24 + B44) * std::pow(eps, 4) + (B35 + B55) * std::pow(eps, 5);
  return {2.0 * std::numbers::pi / k, crest / k};
}

class StokesDeep : public waves_test::WaveTest {
protected:
  //! Wave 1 of height H and period T in depth D, gravity GRAV; the point at XL and ZL (measured
  //! in the units of the job) when given, else from the wave's own length.
  static Wave solve(float H, float T, float D, float GRAV = G, float XL = -1.f, float ZL = -1.f)
  {
    waves_test::reset_all();
    input::SEATAB.DEPTH = D;
    input::EXECTL.GRAV = GRAV;
    waves_test::set_wave(1, 5.f, H, T);
    Wave w;
    waves::STOK83(1, w.IERR);
    if (w.IERR != 0)
      return w;
    w.L = waves::WAVTAB.WACO(1, waves::WACO_LENGTH);
    w.crest = input::SEATAB.WEXTR(1, input::WEXTR_CREST);
    w.trough = input::SEATAB.WEXTR(1, input::WEXTR_TROUGH);
    auto& S = waves::WAVSTA;
    S.IW = 1;
    S.IWTHE = waves::STOKES;
    S.CBETA = 1.f;
    S.SBETA = 0.f;
    S.TIME = 0.f;
    const std::array<float, 3> XP{XL < 0.f ? w.L / 8.f : XL, 0.f, ZL < 0.f ? D - w.L / 20.f : ZL};
    std::array<float, 3> VEL{}, ACC{};
    waves::stokes_kinematics(XP, VEL, ACC);
    w.u = VEL[0];
    w.ax = ACC[0];
    return w;
  }
  //! No error line of the solver or of the set-up in the listing.
  void expect_no_error_lines()
  {
    for (const std::string& l : trimmed_lines())
      EXPECT_EQ(l.find("ERROR"), std::string::npos) << l;
  }
};

// Relative agreement of single-precision solves of the same wave: four significant figures
// (the solves end within 1e-5 of the infinite-depth answer, 7e-6 at worst over the grid below).
constexpr float FOUR_DIGITS = 1e-4f;

// Fatigue waves over a deep jacket and two waves far deeper, which ended in "NO FIFTH ORDER
// STOKES WAVE WITH THESE PROPERTIES EXISTS"; with two that solved in the shallower water of the
// same deep-water class (k0 d 22.4 and 44.7). Each against the same H, T where k0 d = 25,
// solved at that depth, and its length and crest against the series in infinite depth.
TEST_F(StokesDeep, DeepWavesAreTheWaveAtKdTwentyFive)
{
  struct Case {
    float H, T, D; // m, s, m
  };
  constexpr Case CASES[] = {
    {1.5f, 4.f, 400.f},   // k0 d 100.6
    {1.5f, 5.f, 400.f},   // 64.4
    {1.5f, 6.f, 400.f},   // 44.7
    {1.5f, 3.f, 200.f},   // 89.4
    {10.f, 12.f, 3000.f}, // 83.8
    {3.f, 6.f, 1000.f},   // 111.8
    {1.5f, 6.f, 200.f},   // 22.4, solved at its own depth
    {1.5f, 3.f, 100.f},   // 44.7
  };
  for (const Case c : CASES) {
    const std::string name =
      "H " + std::to_string(c.H) + " T " + std::to_string(c.T) + " d " + std::to_string(c.D);
    const Wave ref = solve(c.H, c.T, 25.f * G * c.T * c.T / FOUR_PI2);
    ASSERT_EQ(ref.IERR, 0) << name;
    const Wave w = solve(c.H, c.T, c.D);
    ASSERT_EQ(w.IERR, 0) << name;
    EXPECT_NEAR(w.L, ref.L, FOUR_DIGITS * ref.L) << name;
    EXPECT_NEAR(w.crest, ref.crest, FOUR_DIGITS * ref.crest) << name;
    EXPECT_NEAR(w.trough, ref.trough, FOUR_DIGITS * ref.trough) << name;
    EXPECT_NEAR(w.u, ref.u, FOUR_DIGITS * std::fabs(ref.u)) << name;
    EXPECT_NEAR(w.ax, ref.ax, FOUR_DIGITS * std::fabs(ref.ax)) << name;
    const std::array<double, 2> deep = infinite_depth(c.H, c.T);
    EXPECT_NEAR(w.L, deep[0], FOUR_DIGITS * deep[0]) << name;
    EXPECT_NEAR(w.crest, deep[1], FOUR_DIGITS * deep[1]) << name;
  }
  expect_no_error_lines();
}

// The same waves in millimetres (g 9810 mm/s2) and as a 1:100 tank model in metres (Froude
// scaling: times by 10, velocities by 10, accelerations alike) against full scale in metres.
TEST_F(StokesDeep, MillimetresAndTankModelMatchMetres)
{
  struct Scale {
    const char* name;
    float length, time; // factors on lengths and times
  };
  constexpr Scale SCALES[] = {{"mm", 1000.f, 1.f}, {"1:100 model", 0.01f, 0.1f}};
  struct Case {
    float H, T, D;
  };
  // Deep water (k0 d 64.4) and the published intermediate-depth example (k d 2.76).
  constexpr Case CASES[] = {{1.5f, 5.f, 400.f}, {10.f, 12.f, 100.f}};
  for (const Case c : CASES) {
    const Wave m = solve(c.H, c.T, c.D);
    ASSERT_EQ(m.IERR, 0) << c.D;
    for (const Scale s : SCALES) {
      const float V = s.length / s.time;            // velocity factor
      const float A = s.length / (s.time * s.time); // acceleration factor
      const Wave w = solve(c.H * s.length,
                           c.T * s.time,
                           c.D * s.length,
                           G * A,
                           m.L / 8.f * s.length,
                           (c.D - m.L / 20.f) * s.length);
      const std::string name = std::string(s.name) + " d " + std::to_string(c.D);
      ASSERT_EQ(w.IERR, 0) << name;
      EXPECT_NEAR(w.L, m.L * s.length, FOUR_DIGITS * m.L * s.length) << name;
      EXPECT_NEAR(w.crest, m.crest * s.length, FOUR_DIGITS * m.crest * s.length) << name;
      EXPECT_NEAR(w.u, m.u * V, FOUR_DIGITS * std::fabs(m.u * V)) << name;
      EXPECT_NEAR(w.ax, m.ax * A, FOUR_DIGITS * std::fabs(m.ax * A)) << name;
    }
  }
  expect_no_error_lines();
}

// Depths 30-400 m, periods 2.5-12 s and heights 0.5-8 m up to a steepness H / L0 of 0.09: every
// wave solves, and crest plus trough is the height.
TEST_F(StokesDeep, GridOfDepthsPeriodsAndHeightsAllSolve)
{
  constexpr std::array<float, 8> DEPTHS{30.f, 50.f, 75.f, 100.f, 150.f, 200.f, 300.f, 400.f};
  constexpr std::array<float, 9> PERIODS{2.5f, 3.f, 3.5f, 4.f, 5.f, 6.f, 8.f, 10.f, 12.f};
  constexpr std::array<float, 7> HEIGHTS{0.5f, 1.f, 1.5f, 2.f, 3.f, 5.f, 8.f};
  int waves = 0;
  for (const float D : DEPTHS)
    for (const float T : PERIODS)
      for (const float H : HEIGHTS) {
        const float L0 = G * T * T / (2.f * std::numbers::pi_v<float>); // deep-water length
        if (H / L0 > 0.09f)
          continue;
        ++waves;
        const Wave w = solve(H, T, D);
        const std::string name =
          "H " + std::to_string(H) + " T " + std::to_string(T) + " d " + std::to_string(D);
        ASSERT_EQ(w.IERR, 0) << name;
        // Crest plus trough is 2 / k times the left side of the height equation, so it misses
        // H by 2 d F(1), d the depth of the solve: the wave's own, at most the depth where
        // k0 d is 30 (L0 30 / 2 pi). The solver's ACC = 1e-5 bounds F(1); float sums add
        // 1e-5 H.
        const float DS = std::min(D, 30.f * L0 / (2.f * std::numbers::pi_v<float>));
        EXPECT_NEAR(w.crest + w.trough, H, 2e-5f * DS + 1e-5f * H) << name;
      }
  EXPECT_EQ(waves, 336); // the grid's count of waves up to the steepness bound
  expect_no_error_lines();
}

} // namespace

} // namespace waves_stokes_deep_test
