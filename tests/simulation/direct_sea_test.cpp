// direct_sea_test.cpp: the directly summed sea: GRISDS/GENPDS fill the component tables from
// WAVGEN, and IRRKIN's series at a point against identities that hold whatever the code does:
// Parseval (the variance over one period is the discretised spectrum sum), periodicity, the
// literal sum of cosines of the same components, linear theory's transfer functions.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/seatab.h"
#include "platform/array.h"
#include "simulation/direct_sea.h"
#include "simulation/random.h"
#include "simulation/simulation_support.h"

namespace simulation_direct_sea_test {

namespace {

using simulation::DIRSUM;
using simulation_test::SeaState;

constexpr float G = 9.81f;

class DirectSea : public simulation_test::SimulationTest {
protected:
  //! Sets the sea state in WAVGEN and runs the set-up at DEPTH (the current water depth).
  void set_up(const SeaState& S, float DEPTH = 100.0f)
  {
    simulation_test::set_sea_state(S);
    input::SEATAB.DEPTH = DEPTH;
    std::vector<float> words(22);
    for (int k = 1; k <= 22; ++k)
      words[static_cast<std::size_t>(k - 1)] = input::SEATAB.WAVGEN(k);
    int IERR = 0;
    simulation::GRISDS(5, DEPTH, G, words, IERR);
    ASSERT_EQ(IERR, 0);
    MPOINT = simulation::sample_count(S.MEXP);
    NORAN = MPOINT / 2 + 1;
    DELOM = 6.2831855f * (1.0f / S.TCUT) / static_cast<float>(MPOINT / 2);
    MEXP = S.MEXP;
    reskin.assign(static_cast<std::size_t>(MPOINT + 1) * 7, 0.0f);
  }
  platform::View2<float> R() { return {reskin.data(), MPOINT + 1, 7}; }
  void run(float X, float Y, float Z, int NDIR, std::vector<float> DIRANG)
  {
    int IERR = -9;
    simulation::IRRKIN(X, Y, Z, NDIR, DIRANG, NORAN, MEXP, MPOINT, DELOM, R(), IERR);
    EXPECT_EQ(IERR, 0);
  }
  //! Mean square of column C over one period (samples 1 .. MPOINT).
  double mean_square(int C)
  {
    double s = 0.0;
    for (int m = 1; m <= MPOINT; ++m)
      s += static_cast<double>(R()(m, C)) * R()(m, C);
    return s / MPOINT;
  }
  int MPOINT = 0, NORAN = 0, MEXP = 0;
  float DELOM = 0.0f;
  std::vector<float> reskin;
};

TEST_F(DirectSea, TablesFromTheSeaState)
{
  set_up({.ISPT = 1, .NDIR = 3, .ISEED = 5, .MEXP = 6, .DTU = 1.0f});
  ASSERT_EQ(DIRSUM.NORAN, 33);
  ASSERT_EQ(DIRSUM.NDIR, 3);
  // The phases run on from direction to direction out of one generator started at 643.
  int s = 643;
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 33; ++i)
      ASSERT_EQ(DIRSUM.PHASE()(i, j), simulation::RANUNI(s) * 6.2831855f) << i << "," << j;
  // The frequencies are added up in single precision from 0.
  float w = 0.0f;
  for (int i = 1; i <= 33; ++i) {
    EXPECT_EQ(DIRSUM.FREQ()(i), w);
    w += DELOM;
  }
  EXPECT_EQ(DIRSUM.WKN()(1), 1.0E-6f); // WK118's answer for frequency 0
  // Deep water at the last frequency (pi rad/s): k = w^2 / g.
  // The stopping rule 1e-5 of WK118 in deep water.
  EXPECT_NEAR(DIRSUM.WKN()(33), DIRSUM.FREQ()(33) * DIRSUM.FREQ()(33) / G, 1e-5f);
  // Equal shares: each direction carries a third of the spectrum.
  for (int i = 1; i <= 33; ++i)
    EXPECT_EQ(DIRSUM.SDIR()(i, 1), DIRSUM.SDIR()(i, 3));
  const auto L = trimmed_lines();
  const std::string SEEDS = "    INPUT SEED GIVEN BY THE USER :               5";
  const std::string AFTER =
    "    OUTPUT SEED AFTER SIMULATION :" + std::string(16 - std::to_string(s).size(), ' ') +
    std::to_string(s);
  bool seen = false;
  for (std::size_t i = 0; i + 1 < L.size(); ++i)
    if (L[i] == SEEDS) {
      EXPECT_EQ(L[i + 1], AFTER);
      seen = true;
    }
  EXPECT_TRUE(seen);
}

TEST_F(DirectSea, VarianceIsTheDiscretisedSpectrumAndTheSeriesIsPeriodic)
{
  set_up({.ISPT = 1,
          .NDIR = 1,
          .ISEED = 1,
          .TCUT = 2.0f,
          .HS = 4.0f,
          .TZ = 8.0f,
          .MEXP = 10,
          .DTU = 1.0f});
  const float Z = -10.0f;
  run(0.0f, 0.0f, Z, 1, {0.0f});
  // Parseval over one period: components 2 .. NORAN - 1 give S dw each, the zero frequency
  // (density 0) and the last (a real cosine) half of theirs.
  double eta = 0.0;
  double u = 0.0;
  for (int i = 1; i <= NORAN; ++i) {
    const double half = (i == 1 || i == NORAN) ? 0.5 : 1.0;
    const double S = DIRSUM.SDIR()(i, 1) * static_cast<double>(DELOM) * half;
    const double k = DIRSUM.WKN()(i);
    const double w = DIRSUM.FREQ()(i);
    const double F =
      k * 100.0 > 6.28 ? std::exp(k * Z) : std::cosh(k * (Z + 100.0)) / std::sinh(k * 100.0);
    eta += S;
    u += w * w * F * F * S;
  }
  // Single-precision sums of 1024 terms: 1e-5 relative.
  EXPECT_NEAR(mean_square(1), eta, 1e-5 * eta);
  EXPECT_NEAR(mean_square(2), u, 1e-5 * u);
  // Hs 4 m, Tz 8 s, TCUT 2 s, 2^10 samples, seed 1: the discretised Pierson-Moskowitz sum.
  EXPECT_NEAR(mean_square(1), 0.998755, 2e-6); // float sums of 1024 terms, as above
  for (int c = 1; c <= 7; ++c)
    EXPECT_EQ(R()(MPOINT + 1, c), R()(1, c)) << "column " << c;
  // One direction along x through the origin: no y components.
  for (int m = 1; m <= MPOINT + 1; ++m) {
    EXPECT_EQ(R()(m, 3), 0.0f);
    EXPECT_EQ(R()(m, 6), 0.0f);
  }
}

TEST_F(DirectSea, SeriesIsTheSumOfItsComponentCosines)
{
  // Five directions at a point off the origin below still water, intermediate depth 30 m:
  // every column against the literal sum of a_i cos(w_i t - psi_i) with linear theory's
  // transfer functions, t on the raster TCUT / 2.
  set_up({.ISPT = 2,
          .NDIR = 5,
          .ISEED = 17,
          .TCUT = 2.5f,
          .HS = 3.0f,
          .TZ = 7.0f,
          .MEXP = 7,
          .DTU = 1.25f},
         30.0f);
  const std::vector<float> DIRANG = {-1.5707964f, -0.7853982f, 0.0f, 0.7853981f, 1.5707964f};
  const double X = 12.0, Y = -7.0, Z = -4.0, D = 30.0;
  run(static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z), 5, DIRANG);
  const double DT = 1.25;
  std::vector<double> ms(8, 0.0), err(8, 0.0);
  for (int m = 1; m <= MPOINT + 1; ++m) {
    const double t = (m - 1) * DT;
    double q[8] = {};
    for (int j = 1; j <= 5; ++j) {
      const double c = std::cos(DIRANG[j - 1]), s = std::sin(DIRANG[j - 1]);
      const double xs = X * c + Y * s;
      for (int i = 2; i < NORAN; ++i) { // frequency 0 carries no energy
        const double w = DIRSUM.FREQ()(i), k = DIRSUM.WKN()(i);
        const double a = std::sqrt(2.0 * DIRSUM.SDIR()(i, j) * DELOM);
        const double th = w * t - DIRSUM.PHASE()(i, j) - k * xs;
        const double ch = std::cosh(k * (Z + D)) / std::sinh(k * D);
        const double sh = std::sinh(k * (Z + D)) / std::sinh(k * D);
        q[1] += a * std::cos(th);
        q[2] += c * a * w * ch * std::cos(th);
        q[3] += s * a * w * ch * std::cos(th);
        q[4] += -a * w * sh * std::sin(th);
        q[5] += -c * a * w * w * ch * std::sin(th);
        q[6] += -s * a * w * w * ch * std::sin(th);
        q[7] += -a * w * w * sh * std::cos(th); // the shift 3.1416 instead of pi: below 1e-5
      }
      // The component of the cut-off frequency is a real cosine of phase 0 (no shift, no
      // travel) with half the variance: sqrt(S dw / 2) cos(w t), the same at every point.
      const double w = DIRSUM.FREQ()(NORAN), k = DIRSUM.WKN()(NORAN);
      const double a = std::sqrt(DIRSUM.SDIR()(NORAN, j) * DELOM / 2.0) * std::cos(w * t);
      const double ch = std::cosh(k * (Z + D)) / std::sinh(k * D);
      const double sh = std::sinh(k * (Z + D)) / std::sinh(k * D);
      q[1] += a;
      q[2] += c * a * w * ch;
      q[3] += s * a * w * ch;
      q[4] += a * w * sh;
      q[5] += c * a * w * w * ch;
      q[6] += s * a * w * w * ch;
      q[7] += a * w * w * sh;
    }
    for (int col = 1; col <= 7; ++col) {
      ms[col] += q[col] * q[col];
      err[col] = std::max(err[col], std::fabs(R()(m, col) - q[col]));
    }
  }
  for (int col = 1; col <= 7; ++col) {
    const double rms = std::sqrt(ms[col] / (MPOINT + 1));
    // Single-precision phases, transforms and sums over five directions of 65 components:
    // 3e-4 of the RMS (the largest seen is 1.3e-4).
    EXPECT_LT(err[col], 3e-4 * rms) << "column " << col << " rms " << rms;
  }
}

TEST_F(DirectSea, PointAboveStillWaterTakesTheStillWaterLevel)
{
  set_up({.ISPT = 1, .NDIR = 1, .MEXP = 6, .DTU = 1.0f});
  std::vector<float> at_zero;
  run(5.0f, 3.0f, 0.0f, 1, {0.3f});
  at_zero = reskin;
  float Z = 2.0f;
  int IERR = -9;
  simulation::IRRKIN(
    5.0f, 3.0f, Z, 1, std::vector<float>{0.3f}, NORAN, MEXP, MPOINT, DELOM, R(), IERR);
  EXPECT_EQ(Z, 0.0f);
  EXPECT_EQ(reskin, at_zero);
}

} // namespace

} // namespace simulation_direct_sea_test
