// newwave_test.cpp: the NewWave set-up and evaluator (EVAKIN), its set-up of the wave table
// (EVAI83, also through SEAD83), its surface through WSUR84, the resampling SPRESM and the
// moments SPMOMS. Reference sea: crest A = 10 m, Tp = 12 s, JONSWAP gamma 3.3, depth 100 m,
// g = 9.81, 100 frequencies over 0.35 .. 3.5 / Tp Hz. Expected values come from the NewWave
// definition (the crest at the focus, the surface's time history equal to the spectrum's
// autocorrelation, by Simpson's rule in double), from linear theory (the kinematic surface
// condition, continuity) and from the stretching's own mapping.
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "platform/array.h"
#include "support/case_names.h"
#include "waves/kinematics.h"
#include "waves/newwave.h"
#include "waves/sea_state_spectra.h"
#include "waves/sead83.h"
#include "waves/waves_support.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace waves_newwave_test {

namespace {

using test_support::PrintTo; // the cases print as their names

using Lines = std::vector<std::string>;
constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr float G = 9.81f;
constexpr float A = 10.f;
constexpr float TP = 12.f;
constexpr float D = 100.f;

struct Sea {
  int SPECTR = 2;
  int FREEZ = 1;
  int IDOP = 0;
  float ACREST = A;
  float TP = waves_newwave_test::TP;
  float GAMMA = 3.3f;
  float SALPHA = 0.f;
  float US = 0.f;
  float DS = 0.f;
  float DELTA = 1.f;
  int NF = 100;
  float FMIN = 0.35f / TP;
  float FMAX = 3.5f / TP;
  std::vector<float> OMEG{};
  std::vector<float> DENS{};
};

struct Result {
  float TZ = 0.f;
  float L = 0.f;
  float ETAN = 0.f;
  float VELX = 0.f;
  float ACCX = 0.f;
  float VELZ = 0.f;
  float ACCZ = 0.f;
  int IERR = 0;
  int NF = 0;
  float DS = 0.f;
  float DELTA = 0.f;
  int FREEZ = 0;
};

Result evakin(int IOPT,
              const Sea& s,
              float X = 0.f,
              float T = 0.f,
              float ZJ = 0.f,
              float THETA = 0.f,
              int IERR = 0,
              float DEPTH = D)
{
  Result r;
  r.IERR = IERR;
  r.NF = s.NF;
  r.DS = s.DS;
  r.DELTA = s.DELTA;
  r.FREEZ = s.FREEZ;
  const platform::View1<const float> OMEG(s.OMEG.data(), static_cast<int>(s.OMEG.size()));
  const platform::View1<const float> DENS(s.DENS.data(), static_cast<int>(s.DENS.size()));
  waves::EVAKIN(IOPT,
                0,
                s.SPECTR,
                r.FREEZ,
                s.IDOP,
                G,
                s.ACREST,
                s.TP,
                s.GAMMA,
                s.SALPHA,
                THETA,
                DEPTH,
                s.US,
                r.DS,
                r.DELTA,
                r.NF,
                s.FMIN,
                s.FMAX,
                X,
                T,
                0.f,
                ZJ,
                static_cast<int>(s.OMEG.size()),
                OMEG,
                DENS,
                r.TZ,
                r.L,
                r.ETAN,
                r.VELX,
                r.ACCX,
                r.VELZ,
                r.ACCZ,
                r.IERR);
  return r;
}

//! A point query of the set-up in force.
Result at(float X, float T, float ZJ, int IOPT = 3, float DEPTH = D)
{
  Sea none; // NF, DS, DELTA and FREEZ come back from the set-up
  none.NF = -7;
  none.DS = -99.f;
  none.DELTA = -99.f;
  none.FREEZ = -3;
  return evakin(IOPT, none, X, T, ZJ, 0.f, 0, DEPTH);
}

class NewWave : public waves_test::WaveTest {
protected:
  void SetUp() override
  {
    WaveTest::SetUp();
    input::SEATAB.DEPTH = D;
  }
  //! The listing read so far dropped: a fresh one on unit 6.
  void clear_listing()
  {
    lines();
    ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
  }
  //! The number listed after LABEL in the NewWave parameters (list-directed).
  float listed(const std::string& LABEL)
  {
    for (const std::string& l : trimmed_lines()) {
      const std::size_t p = l.find(LABEL);
      if (p != std::string::npos)
        return std::stof(l.substr(p + LABEL.size()));
    }
    ADD_FAILURE() << "no line with " << LABEL;
    return 0.f;
  }
};

TEST_F(NewWave, ReferenceSeaParametersAndCrest)
{
  for (const int FREEZ : {0, 1}) {
    Sea s;
    s.FREEZ = FREEZ;
    const Result r = evakin(1, s);
    ASSERT_EQ(r.IERR, 0);
    // Tz / Tp = 0.7774 for gamma 3.3 (the fit of the set-up).
    EXPECT_NEAR(r.TZ / TP, 0.7774f, 1e-4f); // the fit's four printed digits
    // The wave at the focus at time 0 is the crest, exactly.
    EXPECT_EQ(r.ETAN, A);
    EXPECT_EQ(at(0.f, 0.f, 0.f, 2).ETAN, A);
  }
  // Hs = 4 A / sqrt(2 ln(10800 / Tz)) = 10.649 m; the length at Tz from the dispersion relation
  // (Tz = 9.3290 s, 100 m: kd = 4.6, nearly deep: L = 135.856 m, Newton in double).
  // The printed digits of the listing.
  EXPECT_NEAR(listed("SIGNIFICANT WAVE HEIGHT : HS ="), 10.649f, 5e-4f);
  EXPECT_NEAR(listed("ZERO UPCROSSING PERIOD  : TZ ="), 9.3290f, 5e-4f);
  EXPECT_NEAR(listed("APPARENT WAVE LENGTH    : L  ="), 135.8f, 0.1f); // one printed decimal
  EXPECT_EQ(listed("WAVE CREST AMPLITUDE    : A  ="), A);
}

// At the focus the surface's time history is A rho(t), rho the autocorrelation of the sea:
// rho(t) = int S(w) cos(w t) dw / int S(w) dw over the spectrum's band. The evaluator sums 100
// components; against Simpson's rule on 4001 points of the same spectrum the sums agree to
// about 1e-3 of A (the band's ends carry little energy).
TEST_F(NewWave, SurfaceAtTheFocusFollowsTheAutocorrelation)
{
  const Sea s;
  ASSERT_EQ(evakin(1, s).IERR, 0);
  const float TZ = static_cast<float>(TP * 0.7774);
  const float HS = 10.649f;
  const int N = 4001;
  std::vector<float> w(N);
  for (int i = 0; i < N; ++i)
    w[static_cast<std::size_t>(i)] =
      static_cast<float>(TWO_PI * (s.FMIN + (s.FMAX - s.FMIN) * i / (N - 1)));
  std::vector<float> S(N);
  float ALPHA = 0.f;
  float WP = 0.f;
  int IERR = 0;
  waves::WAVESP(2,
                N,
                platform::View1<const float>(w.data(), N),
                platform::View1<float>(S.data(), N),
                HS,
                TZ,
                ALPHA,
                WP,
                0.f,
                3.3f,
                0.07f,
                0.09f,
                G,
                IERR);
  auto rho = [&](double t) {
    double num = 0.0;
    double den = 0.0;
    for (std::size_t i = 0; i < w.size(); ++i) {
      const double c = (i == 0 || i == w.size() - 1) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
      num += c * S[i] * std::cos(w[i] * t);
      den += c * S[i];
    }
    return num / den;
  };
  for (const float t : {1.f, 2.5f, 4.f, 6.f, 9.f, 15.f, 30.f}) {
    const Result r = at(0.f, t, 0.f, 2);
    // 100 components against Simpson's rule on 4001: 1e-3 of A.
    EXPECT_NEAR(r.ETAN, A * rho(t), 0.01f) << "t = " << t;
  }
  // In the frozen profile the crest travels unchanged at the celerity of Tz.
  Sea frozen;
  frozen.FREEZ = 0;
  const Result f = evakin(1, frozen);
  const float C = f.L / f.TZ;
  for (const float t : {3.f, 20.f})
    // Float phase of a travelling crest.
    EXPECT_NEAR(at(C * t, t, 0.f, 2).ETAN, A, 1e-4f * A) << "t = " << t;
}

// Linear theory ties the kinematics to the surface: at still water w = d(eta)/dt, and
// du/dt, dw/dt are the time derivatives of u and w; below it the flow is divergence-free,
// du/dx + dw/dz = 0. Central differences in single precision: steps of 0.05 s and 0.5 m leave
// errors of a few 1e-4 of the magnitudes (about 3 m/s and 2 m/s^2).
TEST_F(NewWave, KinematicsObeyLinearTheory)
{
  ASSERT_EQ(evakin(1, Sea{}).IERR, 0);
  const float dt = 0.05f;
  const float h = 0.5f;
  for (const float t : {-3.f, 0.f, 2.f, 5.f}) {
    for (const float x : {0.f, 40.f}) {
      const Result r = at(x, t, 0.f);
      const float detadt = (at(x, t + dt, 0.f).ETAN - at(x, t - dt, 0.f).ETAN) / (2.f * dt);
      // Central differences, see above.
      EXPECT_NEAR(r.VELZ, detadt, 3e-3f) << "x = " << x << " t = " << t;
      const Result lo = at(x, t - dt, -20.f);
      const Result hi = at(x, t + dt, -20.f);
      const Result mid = at(x, t, -20.f);
      // Central differences, see above.
      EXPECT_NEAR(mid.ACCX, (hi.VELX - lo.VELX) / (2.f * dt), 3e-3f) << x << " " << t;
      EXPECT_NEAR(mid.ACCZ, (hi.VELZ - lo.VELZ) / (2.f * dt), 3e-3f) << x << " " << t;
      const float dudx = (at(x + h, t, -20.f).VELX - at(x - h, t, -20.f).VELX) / (2.f * h);
      const float dwdz = (at(x, t, -20.f + h).VELZ - at(x, t, -20.f - h).VELZ) / (2.f * h);
      EXPECT_NEAR(dudx + dwdz, 0.f, 2e-3f) << x << " " << t; // central differences, see above
    }
  }
  // The crest's kinematics: no vertical motion, the horizontal velocity largest; with
  // spreading s the horizontal values shrink by sqrt(1 - s^2 + s^4).
  const Result crest = at(0.f, 0.f, 0.f);
  EXPECT_EQ(crest.VELZ, 0.f);
  EXPECT_EQ(crest.ACCX, 0.f);
  EXPECT_GT(crest.VELX, 0.f);
  Sea spread;
  spread.SALPHA = 0.5f;
  const Result s = evakin(1, spread);
  // Float rounding of the square root.
  EXPECT_NEAR(s.VELX, crest.VELX * std::sqrt(1.f - 0.25f + 0.0625f), 1e-5f * crest.VELX);
  EXPECT_EQ(s.ETAN, A);
}

// The evaluator keeps the depth factors of its set-up's depth; at any other depth it forms
// them from cosh and sinh. A depth one unit of the last place away must give the same
// kinematics to single precision (a few 1e-6 of the largest values).
TEST_F(NewWave, KeptDepthFactorsAgreeWithTheDirectProfiles)
{
  ASSERT_EQ(evakin(1, Sea{}).IERR, 0);
  const float other = std::nextafter(D, 200.f);
  for (const float z : {-99.f, -60.f, -15.f, -1.f, 0.f, 4.f}) {
    for (const float t : {0.f, 1.5f}) {
      const Result kept = at(7.f, t, z);
      const Result direct = at(7.f, t, z, 3, other);
      // Single precision, see above.
      EXPECT_NEAR(kept.VELX, direct.VELX, 1e-5f) << "z = " << z << " t = " << t;
      EXPECT_NEAR(kept.VELZ, direct.VELZ, 1e-5f) << "z = " << z << " t = " << t;
      EXPECT_NEAR(kept.ACCX, direct.ACCX, 1e-5f) << "z = " << z << " t = " << t;
      EXPECT_NEAR(kept.ACCZ, direct.ACCZ, 1e-5f) << "z = " << z << " t = " << t;
    }
  }
}

// Stretching maps z above -DS to d (z + DS) - DS, d = (DELTA eta + DS) / (eta + DS): the
// stretched kinematics at z are the plain ones at the mapped level.
struct StretchCase {
  const char* name;
  float DS;
  float DELTA;
  float ZJ;
};

class Stretching
  : public NewWave
  , public ::testing::WithParamInterface<StretchCase> {};

TEST_P(Stretching, IsTheMappedPlainEvaluation)
{
  const StretchCase& c = GetParam();
  const float X = 5.f;
  const float T = 0.5f; // a crest (eta > 0) near the focus
  Sea s;
  s.DS = c.DS;
  s.DELTA = c.DELTA;
  ASSERT_EQ(evakin(1, s).IERR, 0);
  const Result stretched = at(X, T, c.ZJ);
  // The set-up's options come back in the arguments.
  EXPECT_EQ(stretched.NF, 100);
  EXPECT_EQ(stretched.DS, c.DS);
  EXPECT_EQ(stretched.DELTA, c.DELTA);
  EXPECT_EQ(stretched.FREEZ, 1);
  const float eta = stretched.ETAN;
  ASSERT_GT(eta, 0.f);
  float Z = c.ZJ;
  if (c.ZJ >= -c.DS)
    Z = (c.DELTA * eta + c.DS) / (eta + c.DS) * (c.ZJ + c.DS) - c.DS;
  ASSERT_EQ(evakin(1, Sea{}).IERR, 0); // no stretching: DS 0, DELTA 1
  const Result plain = at(X, T, Z);
  // Float rounding of the mapped depth.
  EXPECT_NEAR(stretched.VELX, plain.VELX, 1e-5f * std::fabs(plain.VELX) + 1e-6f);
  EXPECT_NEAR(stretched.ACCZ, plain.ACCZ, 1e-5f * std::fabs(plain.ACCZ) + 1e-6f);
  if (c.ZJ >= -c.DS && c.DELTA != 1.f && c.ZJ != -c.DS) {
    EXPECT_NE(Z, c.ZJ); // the point did move
  }
}

INSTANTIATE_TEST_SUITE_P(
  Levels,
  Stretching,
  ::testing::Values(StretchCase{"AtTheCrest", 20.f, 0.3f, 8.f},
                    StretchCase{"InsideTheLayer", 20.f, 0.3f, -10.f},
                    StretchCase{"AtTheLayersFootTheLevelStays", 20.f, 0.3f, -20.f},
                    StretchCase{"BelowTheLayer", 20.f, 0.3f, -35.f},
                    StretchCase{"DeltaOneIsTheIdentity", 20.f, 1.f, 6.f},
                    StretchCase{"NoLayerScalesByDelta", 0.f, 0.5f, 4.f}),
  test_support::CaseName());

struct Failure {
  const char* name;
  Sea s;
  const char* line; // the listed line (list-directed: it starts with two blanks), or empty
};

Sea with(void (*f)(Sea&))
{
  Sea s;
  f(s);
  return s;
}

class EvakinFailures
  : public NewWave
  , public ::testing::WithParamInterface<Failure> {};

TEST_P(EvakinFailures, FailWithStatusAndKeepNoComponents)
{
  const Failure& c = GetParam();
  ASSERT_EQ(evakin(1, Sea{}).IERR, 0); // a good set-up first: a failed one must not keep it
  clear_listing();
  EXPECT_EQ(evakin(1, c.s).IERR, -1);
  if (*c.line != '\0') {
    bool listed = false;
    for (const std::string& l : trimmed_lines())
      listed = listed || l.rfind(c.line, 0) == 0;
    EXPECT_TRUE(listed) << c.line;
  }
  // Nothing to evaluate afterwards.
  clear_listing();
  EXPECT_EQ(at(0.f, 0.f, 0.f).IERR, -1);
  ASSERT_FALSE(trimmed_lines().empty());
  EXPECT_EQ(trimmed_lines().front().rfind("  INTEGRAL OF WAVE SPECTRUM IS ZERO", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
  Inputs,
  EvakinFailures,
  ::testing::Values(
    Failure{"TooManyFrequencies",
            with([](Sea& s) { s.NF = 202; }),
            "  NF IS GREATER THAN MAXFP IN EVAKIN"},
    Failure{"OneFrequency", with([](Sea& s) { s.NF = 1; }), "  NF IS LESS THAN 2 IN EVAKIN"},
    Failure{"UnknownSpectrum", with([](Sea& s) { s.SPECTR = 4; }), ""},
    // An opposing current of 3 m/s blocks waves of w above g / (4 U) = 0.82 rad/s.
    Failure{"CurrentBlocksComponents",
            with([](Sea& s) {
              s.IDOP = 1;
              s.US = -3.f;
            }),
            "  CURRENT US ="}),
  test_support::CaseName());

// A model sea in a tank, in metres: crest 3.2 mm, Tp 0.4 s in 1 m of water. Its spectrum sums
// to about 5e-7 m^2, which a floor of 1e-6 refused as zero; only a spectrum that is zero is.
TEST_F(NewWave, TankSeaIsNoZeroSpectrumButAZeroCrestIs)
{
  Sea tank;
  tank.TP = 0.4f;
  tank.FMIN = 0.35f / 0.4f;
  tank.FMAX = 3.5f / 0.4f;
  const auto set_up = [&](float CREST) {
    tank.ACREST = CREST;
    return evakin(1, tank, 0.f, 0.f, 0.f, 0.f, 0, 1.f);
  };
  const Result r = set_up(0.0032f);
  EXPECT_EQ(r.IERR, 0);
  EXPECT_EQ(r.ETAN, 0.0032f); // the crest at the focus
  for (const std::string& l : trimmed_lines())
    EXPECT_EQ(l.find("INTEGRAL OF WAVE SPECTRUM IS ZERO"), std::string::npos) << l;
  clear_listing();
  EXPECT_EQ(set_up(0.f).IERR, -1); // no height, no spectrum
  ASSERT_FALSE(trimmed_lines().empty());
  EXPECT_EQ(trimmed_lines().back().rfind("  INTEGRAL OF WAVE SPECTRUM IS ZERO", 0), 0u);
}

// The NewWave of a 1:100 tank model (crest 12.8 mm, depth 1 m) on every opposing current inside
// the blocking bound of its shortest component (Tp 0.8 s: 8.9218E-02 m/s; Tp 1.2 s: 0.1338 m/s,
// beyond the 0.099 m/s tried) against the same sea at full scale: the set-up succeeds at both
// scales, and Tz, the apparent length and the kinematics scale by Froude's law to 4 digits. At
// Tp 0.8 s 65 of the 89 currents ended in "CURRENT US = ... BLOCKS THE NEWWAVE COMPONENT".
TEST_F(NewWave, TankModelOnEveryOpposingCurrentScalesToFullScale)
{
  struct Scaled {
    int IERR = 0;
    float TZ = 0.f, L = 0.f;
    std::array<float, 5> at{}; // ETAN VELX ACCX VELZ ACCZ at a point off the focus
  };
  // SCALE 0.01: the tank; 1: full scale. Times scale by sqrt(SCALE).
  const auto newwave = [](float SCALE, float TP, float US) {
    const float TS = std::sqrt(SCALE);
    Sea s;
    s.IDOP = 1;
    s.ACREST = 1.28f * SCALE;
    s.TP = TP * TS;
    s.US = US;
    s.FMIN = 0.35f / (TP * TS);
    s.FMAX = 3.5f / (TP * TS);
    Scaled r;
    const Result set_up = evakin(1, s, 0.f, 0.f, 0.f, 0.f, 0, 100.f * SCALE);
    r.IERR = set_up.IERR;
    r.TZ = set_up.TZ;
    r.L = set_up.L;
    if (r.IERR < 0)
      return r;
    const Result off = evakin(3, s, 20.f * SCALE, 1.5f * TS, -10.f * SCALE, 0.f, 0, 100.f * SCALE);
    r.IERR = off.IERR;
    r.at = {off.ETAN, off.VELX, off.ACCX, off.VELZ, off.ACCZ};
    return r;
  };
  struct Model {
    float TP; // at full scale
    int OPPOSING_MM_S;
  };
  for (const Model m : {Model{8.f, 89}, Model{12.f, 99}}) {
    for (int i = 1; i <= m.OPPOSING_MM_S; ++i) {
      const float US = -0.001f * static_cast<float>(i); // in the tank
      const Scaled t = newwave(0.01f, m.TP, US);
      const Scaled f = newwave(1.f, m.TP, 10.f * US);
      const std::string what = "Tp " + std::to_string(m.TP / 10.f) + " US " + std::to_string(US);
      ASSERT_EQ(t.IERR, 0) << what;
      ASSERT_EQ(f.IERR, 0) << what;
      EXPECT_NEAR(t.TZ, f.TZ / 10.f, 1e-4f * t.TZ) << what;
      EXPECT_NEAR(t.L, f.L / 100.f, 1e-4f * t.L) << what;
      // Elevation by the length scale, velocities by the speed scale, accelerations unscaled;
      // to 4 digits of the largest of their kind.
      const std::array<float, 5> factor{0.01f, 0.1f, 1.f, 0.1f, 1.f};
      const float biggest_velocity = std::max(std::fabs(f.at[1]), std::fabs(f.at[3]));
      const float biggest_acceleration = std::max(std::fabs(f.at[2]), std::fabs(f.at[4]));
      const std::array<float, 5> size{std::fabs(f.at[0]),
                                      biggest_velocity,
                                      biggest_acceleration,
                                      biggest_velocity,
                                      biggest_acceleration};
      for (std::size_t k = 0; k < 5; ++k)
        EXPECT_NEAR(t.at[k], f.at[k] * factor[k], 1e-4f * size[k] * factor[k])
          << what << " value " << k + 1;
    }
  }
}

TEST_F(NewWave, StatusComesBackUntouchedOnSuccess)
{
  EXPECT_EQ(evakin(1, Sea{}, 0.f, 0.f, 0.f, 0.f, 5).IERR, 5);
  // A following current stretches the waves: the apparent length at Tz grows.
  Sea current;
  current.IDOP = 1;
  current.US = 1.f;
  const Result r = evakin(1, current);
  EXPECT_EQ(r.IERR, 0);
  EXPECT_GT(r.L, evakin(1, Sea{}).L);
}

TEST_F(NewWave, TabulatedSpectrumIsResampledAndMeasured)
{
  // A triangle of variance 1 (Hs 4 m) on 0.3 .. 0.9 rad/s, peak 0.5: the set-up over the table's
  // own range takes Hs and Tz from the resampled table's moments.
  Sea s;
  s.SPECTR = 3;
  s.OMEG = {0.3f, 0.5f, 0.9f};
  s.DENS = {0.f, 1.f / 0.3f, 0.f};
  s.FMIN = 0.3f / static_cast<float>(TWO_PI);
  s.FMAX = 0.9f / static_cast<float>(TWO_PI);
  const Result r = evakin(1, s);
  ASSERT_EQ(r.IERR, 0);
  // m2 of the triangle: int w^2 S dw = 0.33667 (exact); Tz = 2 pi sqrt(1 / 0.33667) = 10.829 s.
  // The 100-point trapezoid rule of the resampled values differs by under 1e-3.
  // The trapezoid rule, see above.
  EXPECT_NEAR(listed("SIGNIFICANT WAVE HEIGHT : HS ="), 4.f, 4e-3f);
  EXPECT_NEAR(r.TZ, 10.829f, 0.01f); // the trapezoid rule, see above
  EXPECT_EQ(r.ETAN, A);
}

// A user table from omega 0 on an opposing current of 0.5 m/s (the Doppler relation has no root
// at omega 0): a component without energy, by its density 0 or by its frequency 0, never blocks,
// and the crest at the focus is that of the others. A current that blocks a component with
// energy (1 m/s against 4 rad/s: g / (4 w) = 0.613 m/s in deep water) still fails the set-up.
TEST_F(NewWave, OnlyComponentsWithEnergyBlock)
{
  struct Table {
    const char* what;
    std::vector<float> OMEG, DENS;
    float US;
    int IERR;
  };
  const Table TABLES[] = {
    {"density 0 at omega 0", {0.f, 0.4f, 0.6f, 0.8f, 1.f}, {0.f, 2.f, 5.f, 2.f, 1.f}, -0.5f, 0},
    {"density 1 at omega 0", {0.f, 0.4f, 0.6f, 0.8f, 1.f}, {1.f, 2.f, 5.f, 2.f, 1.f}, -0.5f, 0},
    {"energy at 4 rad/s", {0.5f, 1.f, 2.f, 4.f}, {1.f, 2.f, 1.f, 1.f}, -1.f, -1},
    // Little but real energy where the current blocks (above about 2.45 rad/s): 0.25 % of the
    // peak is no rounding of a density 0, and the set-up must not leave it out.
    {"little energy blocked",
     {0.5f, 1.f, 2.f, 2.4f, 4.f},
     {1.f, 2.f, 1.f, 0.005f, 0.005f},
     -1.f,
     -1},
  };
  for (const Table& t : TABLES) {
    clear_listing();
    Sea s;
    s.SPECTR = 3;
    s.IDOP = 1;
    s.US = t.US;
    s.OMEG = t.OMEG;
    s.DENS = t.DENS;
    s.FMIN = t.OMEG.front() / static_cast<float>(TWO_PI);
    s.FMAX = t.OMEG.back() / static_cast<float>(TWO_PI);
    const Result r = evakin(1, s);
    EXPECT_EQ(r.IERR, t.IERR) << t.what;
    bool blocked = false;
    for (const std::string& l : trimmed_lines())
      blocked = blocked || l.find("BLOCKS THE NEWWAVE COMPONENT") != std::string::npos;
    EXPECT_EQ(blocked, t.IERR != 0) << t.what;
    if (t.IERR == 0) {
      EXPECT_EQ(r.ETAN, A) << t.what; // every component at its crest at the focus
      EXPECT_TRUE(std::isfinite(at(0.f, 0.f, -10.f).VELX)) << t.what;
    }
  }
}

TEST_F(NewWave, LevelStatisticsGrowTowardsTheSurface)
{
  ASSERT_EQ(evakin(1, Sea{}).IERR, 0);
  const auto& M = waves::WAVTAB.newwave_moments;
  for (int j = 2; j <= 101; ++j)
    EXPECT_GT(M(j, 1), M(j - 1, 1)) << j;
  // At still water the transfer factor coth^2(kd) is at least 1: m0 at least that of the
  // spectrum over the intrinsic frequencies (Hs^2 / 16 less the band's cut tails, 7.0 m^2).
  EXPECT_GT(M(101, 1), 6.9f);
  EXPECT_LT(M(101, 1), 7.4f);
}

struct Resample {
  const char* name;
  std::vector<float> XTAB, YTAB, X, Y;
};

class Spresm : public ::testing::TestWithParam<Resample> {};

TEST_P(Spresm, ResamplesOntoTheGrid)
{
  const Resample& c = GetParam();
  std::vector<float> Y(c.X.size(), -9.f);
  waves::SPRESM(static_cast<int>(c.XTAB.size()),
                static_cast<int>(c.X.size()),
                {c.XTAB.data(), static_cast<int>(c.XTAB.size())},
                {c.YTAB.data(), static_cast<int>(c.YTAB.size())},
                {c.X.data(), static_cast<int>(c.X.size())},
                {Y.data(), static_cast<int>(Y.size())});
  ASSERT_EQ(Y.size(), c.Y.size());
  for (std::size_t i = 0; i < Y.size(); ++i)
    // Float rounding of the linear interpolation.
    EXPECT_NEAR(Y[i], c.Y[i], 1e-6f) << "point " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(
  Grids,
  Spresm,
  ::testing::Values(
    Resample{"StartsAtTheTable",
             {1.f, 2.f, 4.f},
             {2.f, 4.f, 0.f},
             {1.f, 1.5f, 2.f, 2.5f, 3.f, 3.5f, 4.f},
             {2.f, 3.f, 4.f, 3.f, 2.f, 1.f, 0.f}},
    // Below the table the last point before it holds the first ordinate; beyond the end 0.
    Resample{"StartsBelowEndsBeyond",
             {1.f, 2.f},
             {2.f, 4.f},
             {0.f, 0.5f, 1.f, 1.5f, 2.f, 2.5f, 3.f},
             {0.f, 2.f, 2.f, 3.f, 4.f, 0.f, 0.f}},
    Resample{"OnePointTable", {1.f}, {5.f}, {1.f, 2.f, 3.f}, {5.f, 0.f, 0.f}},
    Resample{"WhollyBelowTheTable", {5.f, 6.f}, {1.f, 1.f}, {1.f, 2.f, 3.f}, {0.f, 0.f, 0.f}}),
  test_support::CaseName());

// The NewWave grid is built from the table's end frequencies (divided by 2 pi and multiplied
// again): at a tank's frequencies, ten times the sea's, its ends miss the table's by a few
// roundings, more than the grid-step test allows, and 14 of these 200 tables lost their last
// ordinate at tank scale (none at sea scale).
TEST(Spresm, GridFromTheTablesEndsKeepsBothEndOrdinatesAtEveryScale)
{
  constexpr int NT = 40;
  constexpr int NF = 100;
  const float TWO_PI_F = static_cast<float>(TWO_PI);
  for (const float SCALE : {1.f, 10.f}) {
    for (int t = 0; t < 200; ++t) {
      const float W1 = SCALE * (0.2f + 0.003f * static_cast<float>(t));
      const float W2 = SCALE * (2.5f + 0.011f * static_cast<float>(t));
      std::array<float, NT> XT{};
      std::array<float, NT> YT{};
      for (int i = 0; i < NT; ++i) {
        XT[static_cast<std::size_t>(i)] = W1 + (W2 - W1) * static_cast<float>(i) / (NT - 1);
        YT[static_cast<std::size_t>(i)] = 1.f + static_cast<float>(i);
      }
      const float FMIN = XT[0] / TWO_PI_F;
      const float DF = (XT[NT - 1] / TWO_PI_F - FMIN) / static_cast<float>(NF - 1);
      std::array<float, NF> X{};
      std::array<float, NF> Y{};
      for (int i = 0; i < NF; ++i)
        X[static_cast<std::size_t>(i)] = TWO_PI_F * (FMIN + static_cast<float>(i) * DF);
      waves::SPRESM(NT, NF, {XT.data(), NT}, {YT.data(), NT}, {X.data(), NF}, {Y.data(), NF});
      EXPECT_NEAR(Y[0], YT[0], 1e-5f) << "scale " << SCALE << " table " << t;
      EXPECT_NEAR(Y[NF - 1], YT[NT - 1], 1e-4f) << "scale " << SCALE << " table " << t;
    }
  }
}

TEST(Spmoms, TrapezoidMomentsAndDerivedValues)
{
  // Two points, S = 1 on w = 1 .. 2: M0 = 1, M1 = 1.5, M2 = 2.5, M4 = 8.5 (trapezoid rule).
  const std::array<float, 2> X{1.f, 2.f};
  const std::array<float, 2> S{1.f, 1.f};
  float M0, M1, M2, M4, HS, TZ, EPS;
  waves::SPMOMS(2, {X.data(), 2}, {X.data(), 2}, {S.data(), 2}, M0, M1, M2, M4, HS, TZ, EPS);
  EXPECT_FLOAT_EQ(M0, 1.f);
  EXPECT_FLOAT_EQ(M1, 1.5f);
  EXPECT_FLOAT_EQ(M2, 2.5f);
  EXPECT_FLOAT_EQ(M4, 8.5f);
  EXPECT_FLOAT_EQ(HS, 4.f);
  EXPECT_FLOAT_EQ(TZ, static_cast<float>(TWO_PI * std::sqrt(1.0 / 2.5)));
  EXPECT_FLOAT_EQ(EPS, std::sqrt(1.f - 6.25f / 8.5f));
  // Fewer than two points, or no second moment: zeros, never a division by zero.
  waves::SPMOMS(1, {X.data(), 1}, {X.data(), 1}, {S.data(), 1}, M0, M1, M2, M4, HS, TZ, EPS);
  EXPECT_EQ(M0 + M1 + M2 + M4 + HS + TZ + EPS, 0.f);
  const std::array<float, 2> W0{0.f, 0.f};
  waves::SPMOMS(2, {X.data(), 2}, {W0.data(), 2}, {S.data(), 2}, M0, M1, M2, M4, HS, TZ, EPS);
  EXPECT_EQ(M0, 1.f);
  EXPECT_EQ(HS + TZ + EPS, 0.f);
}

// The moments on the NewWave grid itself (100 points over 0.35 .. 3.5 / Tp Hz) against
// Simpson's rule on 20001 points of the same band: the trapezoid rule on the coarse grid is
// within 0.2 % for m0 and m2, so Hs and Tz within 0.1 %.
TEST(Spmoms, NewWaveGridAgainstFineQuadrature)
{
  auto spectrum = [](int N, std::vector<float>& w, std::vector<float>& S) {
    w.resize(static_cast<std::size_t>(N));
    S.resize(static_cast<std::size_t>(N));
    for (int i = 0; i < N; ++i)
      w[static_cast<std::size_t>(i)] =
        static_cast<float>(TWO_PI * (0.35 + 3.15 * i / (N - 1)) / TP);
    float ALPHA = 0.f;
    float WP = 0.f;
    int IERR = 0;
    waves::WAVESP(2,
                  N,
                  {w.data(), N},
                  {S.data(), N},
                  10.649f,
                  9.329f,
                  ALPHA,
                  WP,
                  0.f,
                  3.3f,
                  0.07f,
                  0.09f,
                  G,
                  IERR);
  };
  std::vector<float> w, S;
  spectrum(100, w, S);
  float M0, M1, M2, M4, HS, TZ, EPS;
  waves::SPMOMS(
    100, {w.data(), 100}, {w.data(), 100}, {S.data(), 100}, M0, M1, M2, M4, HS, TZ, EPS);
  spectrum(20001, w, S);
  double m[3] = {0.0, 0.0, 0.0};
  const double h = (static_cast<double>(w.back()) - w.front()) / 20000.0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double c = (i == 0 || i == w.size() - 1) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
    for (int n = 0; n < 3; ++n)
      m[n] += c * std::pow(static_cast<double>(w[i]), n) * S[i] * h / 3.0;
  }
  EXPECT_NEAR(M0, m[0], 2e-3 * m[0]);                // the 100-point rule against Simpson on 20001
  EXPECT_NEAR(M1, m[1], 2e-3 * m[1]);                // the 100-point rule against Simpson on 20001
  EXPECT_NEAR(M2, m[2], 2e-3 * m[2]);                // the 100-point rule against Simpson on 20001
  EXPECT_NEAR(HS, 4.0 * std::sqrt(m[0]), 1e-3 * HS); // the 100-point rule against Simpson on 20001
  // The 100-point rule against Simpson on 20001.
  EXPECT_NEAR(TZ, TWO_PI * std::sqrt(m[0] / m[2]), 1e-3 * TZ);
}

// EVAI83 and the wave table: the NewWave card of the input, wave 1 (crest A, period Tp).
class Evai83 : public NewWave {
protected:
  void SetUp() override
  {
    NewWave::SetUp();
    input::INPCNT.NEWW_count = 1;
    auto& NW = input::SEAINP.NEWW;
    NW(1) = 2.f;  // JONSWAP
    NW(2) = 1.f;  // evolving
    NW(3) = 3.3f; // gamma
    NW(4) = 0.f;  // DS / A
    NW(5) = 1.f;  // DELTA
    waves_test::set_wave(1, 8.f, A, TP);
  }
};

TEST_F(Evai83, FillsTheWaveTablesAndTheSurfaceQuery)
{
  int IERR = 9;
  waves::EVAI83(1, IERR);
  ASSERT_EQ(IERR, 0);
  const auto& S = input::SEATAB;
  const auto& WACO = waves::WAVTAB.WACO;
  EXPECT_NEAR(S.WAVE(1, input::WAVE_PERIOD), 0.7774f * TP, 1e-3f); // the period column: Tz
  EXPECT_EQ(S.WAVE(1, input::WAVE_INPUT_PERIOD), TP); // the peak period, for the next water depth
  EXPECT_NEAR(
    WACO(1, waves::WACO_LENGTH), 135.8f, 0.1f); // the reference 135.856 m taken to one decimal
  EXPECT_EQ(WACO(1, waves::WACO_AIRY_OMEGA), 0.f);
  EXPECT_EQ(WACO(1, waves::WACO_NEWWAVE_CREST), A);
  EXPECT_EQ(S.WEXTR(1, input::WEXTR_CREST), A);
  EXPECT_EQ(S.WEXTR(1, input::WEXTR_TROUGH), A);

  // WSUR84: the crest at the focus, d + A, whatever the heading; the common phase shift of the
  // card (degrees) and its horizontal shift move it.
  auto& W = waves::WAVSTA;
  W.IW = 1;
  W.IWTHE = waves::NEWWAVE;
  W.H = A;
  W.T = S.WAVE(1, input::WAVE_PERIOD);
  W.TIME = 0.f;
  W.CBETA = 0.f;
  W.SBETA = 1.f;
  float ZW = 0.f;
  IERR = 0;
  waves::WSUR84(std::array<float, 3>{30.f, 0.f, 50.f}, ZW, IERR); // across the heading
  EXPECT_EQ(ZW, D + A);
  waves::WSUR84(std::array<float, 3>{0.f, 30.f, 50.f}, ZW, IERR); // along it
  EXPECT_LT(ZW, D + A);
  input::SEAINP.NEWW(input::NEWW_OFFSET) = 30.f; // OFFSET: the focus moves to x' = 30
  waves::WSUR84(std::array<float, 3>{0.f, 30.f, 50.f}, ZW, IERR);
  EXPECT_EQ(ZW, D + A);
  input::SEAINP.NEWW(input::NEWW_THETA) = 180.f; // THETA: a trough at the focus
  waves::WSUR84(std::array<float, 3>{0.f, 30.f, 50.f}, ZW, IERR);
  EXPECT_NEAR(ZW, D - A, 1e-4f); // float sum of the components at the trough
  EXPECT_EQ(IERR, 0);
  EXPECT_TRUE(trimmed_lines().size() < 10u); // the parameters only: no error return
}

// WKIN84: the evaluator's values along the heading (here the y axis), the horizontal ones
// times the sea state's kinematics factor, at z - DEPTH without clipping above still water.
TEST_F(Evai83, ParticleKinematicsQuery)
{
  int IERR = 0;
  waves::EVAI83(1, IERR);
  ASSERT_EQ(IERR, 0);
  auto& W = waves::WAVSTA;
  W.IW = 1;
  W.IWTHE = waves::NEWWAVE;
  W.H = A;
  W.T = input::SEATAB.WAVE(1, input::WAVE_PERIOD);
  W.TIME = 1.5f;
  W.CBETA = 0.f;
  W.SBETA = 1.f;
  W.KINFAC = 2.f;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      W.ROTM(i, j) = i == j ? 1.f : 0.f;
  for (const float z : {20.f, 80.f, D, D + 3.f}) {
    waves::WKIN84(std::array<float, 3>{4.f, 20.f, z}, IERR);
    float ETA, VELX, ACCX, VELZ, ACCZ;
    int ierr = 0;
    waves::newwave_query(3, 20.f, z - D, ETA, VELX, ACCX, VELZ, ACCZ, ierr);
    EXPECT_EQ(W.WVEL(1), 0.f) << z;
    EXPECT_EQ(W.WVEL(2), 2.f * VELX) << z;
    EXPECT_EQ(W.WVEL(3), VELZ) << z;
    EXPECT_EQ(W.WACC(2), 2.f * ACCX) << z;
    EXPECT_EQ(W.WACC(3), ACCZ) << z;
  }
  EXPECT_EQ(IERR, 0);
  // Above still water the profile goes on growing: no clipping to still water.
  waves::WKIN84(std::array<float, 3>{0.f, 0.f, D}, IERR);
  const float at_still_water = W.WVEL(2);
  waves::WKIN84(std::array<float, 3>{0.f, 0.f, D + 3.f}, IERR);
  EXPECT_GT(std::fabs(W.WVEL(2)), std::fabs(at_still_water));

  // Without a set-up: an error return and no motion.
  waves::reset_EVAKIN();
  waves::WKIN84(std::array<float, 3>{0.f, 0.f, 80.f}, IERR);
  EXPECT_EQ(IERR, -1);
  EXPECT_EQ(W.WVEL(2), 0.f);
  EXPECT_EQ(W.WACC(3), 0.f);
  const Lines lis = trimmed_lines();
  ASSERT_GE(lis.size(), 3u);
  EXPECT_EQ(Lines(lis.end() - 3, lis.end()),
            (Lines{"", "*** ERROR RETURN FROM WKIN84", "     ERROR FLAG =    -1"}));
}

TEST_F(Evai83, SurfaceWithoutSetUpIsAnErrorReturn)
{
  auto& W = waves::WAVSTA;
  W.IWTHE = waves::NEWWAVE;
  W.H = A;
  float ZW = -1.f;
  int IERR = 0;
  waves::WSUR84(std::array<float, 3>{0.f, 0.f, 50.f}, ZW, IERR);
  EXPECT_EQ(IERR, -1);
  const Lines lis = trimmed_lines();
  ASSERT_EQ(lis.size(), 4u);
  EXPECT_EQ(lis[0].rfind("  INTEGRAL OF WAVE SPECTRUM IS ZERO", 0), 0u);
  EXPECT_EQ(Lines(lis.begin() + 1, lis.end()),
            (Lines{"", "*** ERROR RETURN FROM WSUR84", "     ERROR FLAG =    -1"}));
}

struct Evai83Error {
  const char* name;
  int IWAVE;
  int cards;
  float spectrum;
  int IERR;
  const char* cause;
};

class Evai83Errors
  : public Evai83
  , public ::testing::WithParamInterface<Evai83Error> {};

TEST_P(Evai83Errors, ListTheirCause)
{
  const Evai83Error& c = GetParam();
  input::INPCNT.NEWW_count = c.cards;
  input::SEAINP.NEWW(input::NEWW_SPECTRUM) = c.spectrum;
  waves_test::set_wave(c.IWAVE, 8.f, A, TP);
  int IERR = 0;
  waves::EVAI83(c.IWAVE, IERR);
  EXPECT_EQ(IERR, c.IERR);
  EXPECT_EQ(input::SEATAB.WAVE(c.IWAVE, input::WAVE_PERIOD), TP); // the period column untouched
  const Lines lis = trimmed_lines();
  ASSERT_GE(lis.size(), 5u);
  EXPECT_EQ(Lines(lis.end() - 5, lis.end()),
            (Lines{"",
                   " *** ERROR RETURN FROM EVAI83",
                   "     ERROR FLAG =    " + std::to_string(c.IERR),
                   c.cause,
                   ""}));
}

INSTANTIATE_TEST_SUITE_P(
  Causes,
  Evai83Errors,
  ::testing::Values(
    Evai83Error{"SecondWave",
                2,
                1,
                2.f,
                -2,
                "     ONLY ONE WAVE MAY BE SPECIFIED WHEN THIS WAVE THEORY IS USED"},
    Evai83Error{"NoCard",
                1,
                0,
                2.f,
                -3,
                "     THE CARD TYPE NEWWAVE MUST BE GIVEN IN THE INPUT DECK WHEN THE NEWWAVE "
                "THEORY IS USED"},
    Evai83Error{"BadSpectrum", 1, 1, 5.f, -1, "     ERROR CALCULATING WAVE PARAMETERS"}),
  test_support::CaseName());

TEST_F(Evai83, DeterministicSetUpSolvesTheNewWave)
{
  int IERR = -5;
  waves::SEAD83(IERR);
  EXPECT_EQ(IERR, 0);
  const auto& S = input::SEATAB;
  // The surface at the origin falls to still water within the first half of the crest's
  // autocorrelation: the half durations are found and positive.
  EXPECT_GT(S.WEXTR(1, input::WEXTR_CREST_DURATION), 0.f);
  EXPECT_LT(S.WEXTR(1, input::WEXTR_CREST_DURATION), TP);
  EXPECT_EQ(S.max_crest, A);
  bool row = false;
  for (const std::string& l : trimmed_lines())
    row = row || l.rfind("   1  NEWWAVE", 0) == 0;
  EXPECT_TRUE(row);
}

// The half-wave durations are those of the NewWave's own crest: sought at its focus, at the
// card's horizontal shift, and without the card's common phase shift. At the origin, where a
// moved NewWave has no crest at time 0, they were those of another surface (11.83 s and 2.168 s
// instead of 6.108 s and 7.892 s for Tp 14 s moved by -50 m) or not found ("T2CT2T, IER = -2"
// or "-3", as here from 50 m on); so were they with a phase shift (8.299 s and 5.701 s at 30
// degrees; none at 180, a trough at the focus). Every shift lists the durations of the wave
// without one, for the evolving and the frozen profile and on the following current that
// lengthens them, and the phase shift is the card's again after the search.
TEST_F(Evai83, ShiftedNewWaveKeepsItsHalfWaveDurations)
{
  struct Profile {
    const char* what;
    float FREEZ, US;
  };
  const Profile PROFILES[] = {
    {"evolving", 1.f, 0.f}, {"frozen", 0.f, 0.f}, {"on 99 m/s", 1.f, 99.f}};
  struct Shift {
    float OFFSET, THETA; // m, degrees
  };
  const Shift SHIFTS[] = {
    {0.f, 0.f},
    {-50.f, 0.f},
    {-100.f, 0.f},
    {100.f, 0.f},
    {-200.f, 0.f},
    {200.f, 0.f},
    {1.e4f, 0.f},
    {0.f, 30.f},
    {0.f, 180.f},
    {-100.f, 90.f},
  };
  const auto& S = input::SEATAB;
  auto& NW = input::SEAINP.NEWW;
  for (const Profile& p : PROFILES) {
    NW(input::NEWW_FREEZ) = p.FREEZ;
    NW(input::NEWW_US) = p.US;
    float own[2] = {};
    for (const Shift& s : SHIFTS) {
      NW(input::NEWW_OFFSET) = s.OFFSET;
      NW(input::NEWW_THETA) = s.THETA;
      waves_test::set_wave(1, 8.f, A, TP);
      clear_listing();
      int IERR = -5;
      waves::SEAD83(IERR);
      const std::string at = std::string(p.what) + " at " + std::to_string(s.OFFSET) + " m, " +
                             std::to_string(s.THETA) + " degrees";
      EXPECT_EQ(IERR, 0) << at;
      EXPECT_EQ(NW(input::NEWW_THETA), s.THETA) << at;
      const float TC = S.WEXTR(1, input::WEXTR_CREST_DURATION);
      const float TT = S.WEXTR(1, input::WEXTR_TROUGH_DURATION);
      if (s.OFFSET == 0.f && s.THETA == 0.f) {
        own[0] = TC;
        own[1] = TT;
        EXPECT_GT(TC, 0.f) << at;
        EXPECT_GT(TT, 0.f) << at;
        continue;
      }
      // At the focus every phase is that of the unshifted wave at the origin: the same values.
      EXPECT_EQ(TC, own[0]) << at;
      EXPECT_EQ(TT, own[1]) << at;
      for (const std::string& l : trimmed_lines())
        EXPECT_EQ(l.find("T2CT2T"), std::string::npos) << at << ": " << l;
    }
  }
}

// An evolving NewWave on a following current runs at the focus with its intrinsic frequencies:
// from about twice the celerity of Tz its crest there outlasts half the peak period, and the
// half durations ended in "T2CT2T, IER = -2". They are those of the surface's own period there.
TEST_F(Evai83, FollowingCurrentKeepsTheCrestLongerAtTheFocus)
{
  input::SEAINP.NEWW(input::NEWW_US) = 99.f;
  int IERR = -5;
  waves::SEAD83(IERR);
  EXPECT_EQ(IERR, 0);
  const auto& S = input::SEATAB;
  const float TC = S.WEXTR(1, input::WEXTR_CREST_DURATION);
  const float TT = S.WEXTR(1, input::WEXTR_TROUGH_DURATION);
  EXPECT_GT(TC, TP); // the crest lasts longer than the peak period
  EXPECT_GT(TT, 0.f);
  EXPECT_NEAR(TC + TT, waves::newwave_focus_period(TP), 1e-3f);
  for (const std::string& l : trimmed_lines()) {
    EXPECT_EQ(l.find("T2CT2T"), std::string::npos) << l;
    EXPECT_EQ(l.find("BLOCKS"), std::string::npos) << l;
  }
  // The frozen profile passes the focus at the celerity of Tz: the peak period stays.
  input::SEAINP.NEWW(input::NEWW_FREEZ) = 0.f;
  waves::SEAD83(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(waves::newwave_focus_period(TP), TP);
}

} // namespace

} // namespace waves_newwave_test
