// sea_state_spectra_test.cpp: WAVESP, GAUS and PRTVSP. The spectra against their own
// definitions: the Pierson-Moskowitz peak and cut-off, the height and zero-crossing period each
// spectrum must reproduce (moments by Simpson's rule in double over a fine grid, independent of the
// code), the JONSWAP normalisation kept and refreshed; the Gauss discretisation integrating a
// spectrum; the velocity transfer at its limits; the messages and error returns.
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/array.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "waves/airy.h"
#include "waves/sea_state_spectra.h"
#include "waves/waves_support.h"

namespace waves_sea_state_spectra_test {

namespace {

using test_support::PrintTo; // the cases print as their names

using Lines = std::vector<std::string>;
constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr float G = 9.81f;

platform::View1<const float> cview(const std::vector<float>& v)
{
  return {v.data(), static_cast<int>(v.size())};
}
platform::View1<float> view(std::vector<float>& v)
{
  return {v.data(), static_cast<int>(v.size())};
}

//! N (odd) equally spaced frequencies from LO to HI.
std::vector<float> grid(double LO, double HI, int N)
{
  std::vector<float> w(static_cast<std::size_t>(N));
  for (int i = 0; i < N; ++i)
    w[static_cast<std::size_t>(i)] = static_cast<float>(LO + (HI - LO) * i / (N - 1));
  return w;
}

struct Spectrum {
  std::vector<float> w;
  std::vector<float> S;
  float ALPHA = 0.0f;
  float WP = 0.0f;
  int IERR = 0;
};

Spectrum wavesp(int IOPT, std::vector<float> w, float HS, float TZ, float GAMMA = 3.3f)
{
  Spectrum s;
  s.w = std::move(w);
  s.S.assign(s.w.size(), -1.0f);
  waves::WAVESP(IOPT,
                static_cast<int>(s.w.size()),
                cview(s.w),
                view(s.S),
                HS,
                TZ,
                s.ALPHA,
                s.WP,
                0.0f,
                GAMMA,
                0.07f,
                0.09f,
                G,
                s.IERR);
  return s;
}

//! Moment N of S over w by Simpson's rule in double (equal spacing, odd count).
double simpson_moment(const Spectrum& s, int N)
{
  const std::size_t n = s.w.size();
  const double h = (static_cast<double>(s.w[n - 1]) - s.w[0]) / static_cast<double>(n - 1);
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double c = (i == 0 || i == n - 1) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
    sum += c * std::pow(static_cast<double>(s.w[i]), N) * s.S[i];
  }
  return sum * h / 3.0;
}

class Spectra : public waves_test::WaveTest {};

TEST_F(Spectra, PiersonMoskowitzPeakCutOffAndPeriods)
{
  const float HS = 10.f;
  const float TZ = 9.f;
  const float WP = 4.4610615f / TZ;
  Spectrum p = wavesp(1, {0.f, 0.0999f * WP, WP}, HS, TZ);
  EXPECT_EQ(p.IERR, 0);
  EXPECT_EQ(p.WP, WP);
  EXPECT_EQ(p.S[0], 0.f); // below a tenth of the peak: exactly 0 (no 0 / 0 at w = 0)
  EXPECT_EQ(p.S[1], 0.f);
  // At the peak A exp(-1.25), A = 0.3125 HS^2 / wp; single precision.
  EXPECT_NEAR(p.S[2], 0.3125 * HS * HS / WP * std::exp(-1.25), 2e-6 * p.S[2]);

  // Tz / Tp by the peak it sets: 2 pi 0.71 / 4.4610615.
  EXPECT_NEAR(TZ / (TWO_PI / p.WP), 0.7100, 5e-5);
  // By its moments over 0.05 .. 200 wp (the tails beyond hold below 3e-5 of m2): the exact
  // ratio of the shape, sqrt(0.2 / 0.39633) = 0.71037, and the requested height.
  p = wavesp(1, grid(0.05 * WP, 200.0 * WP, 400001), HS, TZ);
  const double m0 = simpson_moment(p, 0);
  const double m2 = simpson_moment(p, 2);
  EXPECT_NEAR(TWO_PI * std::sqrt(m0 / m2) / (TWO_PI / WP), 0.7104, 1e-4);
  EXPECT_NEAR(4.0 * std::sqrt(m0), HS, 1e-4 * HS);
}

// JONSWAP reproduces the requested height and zero-crossing period: up to the accuracy of its
// normalisation, whose 60 Gauss points over x = 0.6 .. 4 resolve a peak of width 0.07 to a few
// 1e-4 (7e-4 in Hs for gamma 7), the range below 0.6 wp it leaves out (1e-5) and the tail above
// 200 wp. Its Tz / Tp is that of the NewWave fit, Tz / Tp = ((g + 8.7853) g + 9.3257) /
// ((1.02643 g + 11.4093) g + 14.4671).
TEST_F(Spectra, JonswapMeetsHeightAndPeriod)
{
  for (const float GAMMA : {1.0f, 2.0f, 3.3f, 7.0f}) {
    const float HS = 6.f;
    const float TZ = 8.f;
    const Spectrum probe = wavesp(2, {1.f}, HS, TZ, GAMMA);
    const double WP = probe.WP;
    const Spectrum s = wavesp(2, grid(0.05 * WP, 200.0 * WP, 400001), HS, TZ, GAMMA);
    const double m0 = simpson_moment(s, 0);
    const double m2 = simpson_moment(s, 2);
    EXPECT_NEAR(4.0 * std::sqrt(m0), HS, 1e-3 * HS) << "gamma " << GAMMA;
    EXPECT_NEAR(TWO_PI * std::sqrt(m0 / m2), TZ, 1e-3 * TZ) << "gamma " << GAMMA;
    const double g = GAMMA;
    const double fit = ((g + 8.7853) * g + 9.3257) / ((1.02643 * g + 11.4093) * g + 14.4671);
    // The fit holds to about 1e-3 over these peak factors.
    EXPECT_NEAR(TZ / (TWO_PI / WP), fit, 1.5e-3) << "gamma " << GAMMA;
  }
}

TEST_F(Spectra, JonswapOfGammaOneIsPiersonMoskowitz)
{
  // The two peaks differ by the 0.71 of the Pierson-Moskowitz peak against the exact 0.71037 of
  // the normalisation (0.05 %), which moves the densities by under 1 % from 0.8 wp up (below,
  // exp(-1.25 x^-4) makes them ever more sensitive to the peak).
  const std::vector<float> w = grid(0.52, 1.9, 24); // wp = 0.637 rad/s
  const Spectrum pm = wavesp(1, w, 5.f, 7.f);
  const Spectrum jw = wavesp(2, w, 5.f, 7.f, 1.0f);
  for (std::size_t i = 0; i < w.size(); ++i)
    EXPECT_NEAR(jw.S[i], pm.S[i], 0.01f * pm.S[i] + 1e-6f) << "w = " << w[i];
}

TEST_F(Spectra, NormalisationFollowsTheParameters)
{
  // Kept moments are refreshed by a change of the peak parameters: the sequence 3.3, 1, 3.3
  // gives the values of a fresh start for each.
  const std::vector<float> w = grid(0.4, 1.2, 9);
  const Spectrum a1 = wavesp(2, w, 4.f, 7.f, 3.3f);
  const Spectrum b1 = wavesp(2, w, 4.f, 7.f, 1.0f);
  const Spectrum a2 = wavesp(2, w, 4.f, 7.f, 3.3f);
  waves::reset_WAVESP();
  const Spectrum b2 = wavesp(2, w, 4.f, 7.f, 1.0f);
  EXPECT_EQ(a1.ALPHA, a2.ALPHA);
  EXPECT_EQ(b1.ALPHA, b2.ALPHA);
  EXPECT_NE(a1.ALPHA, b1.ALPHA);
  EXPECT_EQ(a1.S, a2.S);
  EXPECT_EQ(b1.S, b2.S);
}

TEST_F(Spectra, UnknownOptionOnlySetsTheStatus)
{
  Spectrum s = wavesp(3, {0.5f, 1.f}, 4.f, 7.f);
  EXPECT_EQ(s.IERR, -1);
  EXPECT_EQ(s.S, (std::vector<float>{-1.f, -1.f}));
  // A known option leaves the status as it came.
  std::vector<float> S(1);
  float ALPHA = 0.f;
  float WP = 0.f;
  int IERR = 7;
  const std::vector<float> w{0.9f};
  waves::WAVESP(2, 1, cview(w), view(S), 4.f, 7.f, ALPHA, WP, 0.f, 3.3f, 0.07f, 0.09f, G, IERR);
  EXPECT_EQ(IERR, 7);
  EXPECT_TRUE(trimmed_lines().empty()); // WAVESP lists nothing
}

TEST_F(Spectra, GaussFrequenciesIntegrateTheSpectrum)
{
  const float TZ = 8.f;
  std::vector<float> w(120);
  std::vector<float> weight(120);
  int IERR = 0;
  waves::GAUS(120, TZ, view(w), view(weight), IERR);
  EXPECT_EQ(IERR, 0);
  const double W0 = TWO_PI / (1.4 * TZ);
  double sum = 0.0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    EXPECT_GT(w[i], 0.6 * W0);
    EXPECT_LT(w[i], 6.0 * W0);
    if (i > 0) {
      EXPECT_GT(w[i], w[i - 1]);
    }
    sum += weight[i];
  }
  EXPECT_NEAR(sum, 5.4 * W0, 1e-6 * sum); // the interval's width
  // The Pierson-Moskowitz variance HS^2 / 16: all but the tail above 6 w0 (1e-3 of m0).
  const Spectrum pm = wavesp(1, w, 4.f, TZ);
  double m0 = 0.0;
  for (std::size_t i = 0; i < w.size(); ++i)
    m0 += static_cast<double>(weight[i]) * pm.S[i];
  EXPECT_NEAR(m0, 1.0, 2e-3);
  EXPECT_LT(m0, 1.0);
}

struct GausError {
  const char* name;
  int NOMG;
  float TZ;
  Lines message;
};

class GausErrors
  : public Spectra
  , public ::testing::WithParamInterface<GausError> {};

TEST_P(GausErrors, FailWithMessageAndLeaveTheArrays)
{
  const GausError& c = GetParam();
  std::vector<float> w(121, -2.f);
  std::vector<float> weight(121, -2.f);
  int IERR = 0;
  waves::GAUS(c.NOMG, c.TZ, view(w), view(weight), IERR);
  EXPECT_EQ(IERR, -1);
  EXPECT_EQ(w, std::vector<float>(121, -2.f));
  EXPECT_EQ(weight, std::vector<float>(121, -2.f));
  Lines expected = c.message;
  for (const char* line :
       {"", "*** ERROR RETURN FROM GAUS", "     ERROR FLAG =    -1", "    WITH INPUT PARAMETERS:"})
    expected.push_back(line);
  const Lines lis = trimmed_lines();
  ASSERT_GE(lis.size(), expected.size());
  EXPECT_EQ(Lines(lis.begin(), lis.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(lis.size(), expected.size() + 1); // and the values of the inputs
  EXPECT_EQ(lis.back().rfind("    NOMG=", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
  Inputs,
  GausErrors,
  ::testing::Values(GausError{"ZeroPeriod",
                              10,
                              0.f,
                              {"",
                               "**ERROR IN SUBROUTINE GAUS**:",
                               "   TZ IS GIVEN EQUAL ZERO WHICH IS NOT ALLOWED"}},
                    GausError{"TooManyPoints",
                              121,
                              8.f,
                              {"",
                               "**ERROR IN SUBROUTINE GAUS**:",
                               "   NOMG ARE TOO BIG,IT CAN NOT BEE GRATER THAN=120",
                               "   ELSE NPARAM IN SUBROUTINE ALBE MUST BEE CHANGED"}}),
  test_support::CaseName());

struct Transfer {
  std::vector<float> HP, VP, H, V;
};

Transfer prtvsp(const std::vector<float>& w,
                const std::vector<float>& k,
                const std::vector<float>& S,
                float DEPTH,
                float Z,
                int IERR = 0)
{
  const std::size_t n = w.size();
  Transfer t{
    std::vector<float>(n), std::vector<float>(n), std::vector<float>(n), std::vector<float>(n)};
  waves::PRTVSP(static_cast<int>(n),
                cview(w),
                cview(k),
                DEPTH,
                Z,
                G,
                cview(S),
                view(t.HP),
                view(t.VP),
                view(t.H),
                view(t.V),
                IERR);
  return t;
}

TEST_F(Spectra, VelocityTransferAtItsLimits)
{
  const float DEPTH = 50.f;
  const std::vector<float> w{0.4f, 0.8f, 2.0f}; // k d from 0.9 to 20.4: the last deep
  std::vector<float> k(3);
  for (std::size_t i = 0; i < 3; ++i) {
    int NIT = 0;
    waves::WK118(w[i], k[i], G, DEPTH, 1e-5f, NIT);
  }
  ASSERT_GE(k[2] * DEPTH, 20.f);
  const std::vector<float> S{2.f, 3.f, 0.5f};

  // Above still water: the still-water values.
  const Transfer top = prtvsp(w, k, S, DEPTH, DEPTH);
  const Transfer above = prtvsp(w, k, S, DEPTH, DEPTH + 3.f);
  EXPECT_EQ(above.H, top.H);
  EXPECT_EQ(above.VP, top.VP);
  // At still water H = w coth(kd), V = w (linear theory).
  for (std::size_t i = 0; i < 2; ++i) {
    // Float tanh and products.
    EXPECT_NEAR(top.H[i], w[i] / std::tanh(k[i] * DEPTH), 1e-5f * top.H[i]);
    EXPECT_NEAR(top.V[i], w[i], 1e-5f * w[i]); // float tanh and products
    EXPECT_NEAR(top.HP[i], S[i] * top.H[i] * top.H[i], 1e-6f * top.HP[i]);
  }
  // At the floor no vertical motion, H = w / sinh(kd); deep water: equal spectra, w exp(k z).
  const Transfer floor = prtvsp(w, k, S, DEPTH, 0.f);
  EXPECT_EQ(floor.V[0], 0.f);
  EXPECT_NEAR(floor.H[0], w[0] / std::sinh(k[0] * DEPTH), 1e-5f * floor.H[0]); // float sinh at k d
  const Transfer deep = prtvsp(w, k, S, DEPTH, DEPTH - 2.f);
  EXPECT_EQ(deep.H[2], deep.V[2]);
  EXPECT_EQ(deep.HP[2], deep.VP[2]);
  // Float exp at 2 m below still water.
  EXPECT_NEAR(deep.H[2], w[2] * std::exp(-2.f * k[2]), 1e-5f * deep.H[2]);
  EXPECT_TRUE(trimmed_lines().empty());
}

TEST_F(Spectra, VelocityTransferReportsAnIncomingError)
{
  // A negative status that came in is reported; the spectra are still made.
  const std::vector<float> w{0.5f};
  const std::vector<float> k{0.0255f}; // deep water at 50 m: kd = 1.3
  const Transfer ok = prtvsp(w, k, {1.f}, 50.f, 50.f);
  const Transfer failed = prtvsp(w, k, {1.f}, 50.f, 50.f, -4);
  EXPECT_EQ(failed.H, ok.H);
  const Lines lis = trimmed_lines();
  ASSERT_GE(lis.size(), 4u);
  EXPECT_EQ(Lines(lis.begin(), lis.begin() + 4),
            (Lines{"",
                   "*** ERROR RETURN FROM PRTVSP",
                   "     ERROR FLAG =    -4",
                   "    WITH INPUT PARAMETERS:"}));
}

} // namespace

} // namespace waves_sea_state_spectra_test
