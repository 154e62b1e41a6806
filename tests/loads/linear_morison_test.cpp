// linear_morison_test.cpp: the complex kinematics of a frequency-domain point against the
// deterministic Airy kinematics, and the linearised Morison force at a point against hand
// values for both linearisation methods, with their documented failures.
#include "loads/linear_morison.h"

#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "coefficients_support.h"
#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "loads/blocks/member_block.h"
#include "loads/harmonic_state.h"
#include "support/case_names.h"
#include "waves/kinematics.h"
#include "waves/velmom.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace loads_linear_morison_test {

namespace {

using coefficients_test::CoefficientTest;
using Point = std::array<float, 3>;
using F3 = std::array<float, 3>;

constexpr float RHOW = 1025.0f;
constexpr double PI = std::numbers::pi;

//! The frequency-domain wave state of period 1: w, k, amplitude, heading [deg], depth.
void harmonic_wave(float OMEGA, float WK, float AMP, float HEADING, float DEPTH)
{
  auto& T = input::SEATAB;
  T.DEPTH = DEPTH;
  T.WAVFRQ(input::WAVFRQ_NOMG) = 1.0f;
  T.WAVFRQ(input::WAVFRQ_HEAD + 1) = OMEGA;
  T.WAVNUM(1) = WK;
  T.WAVAMP(1) = AMP;
  loads::harmonic_counters.IOMG = 1;
  auto& S = waves::WAVSTA;
  S.TIME = WK;
  S.H = AMP;
  S.BETA = HEADING * std::numbers::pi_v<float> / 180.0f;
  S.CBETA = std::cos(S.BETA);
  S.SBETA = std::sin(S.BETA);
}

//! Member rotations: vertical (axis 1 = x, 2 = z, 3 = -y) and horizontal along x (axis 1 = -y,
//! 2 = x, 3 = z), as the member axes' default rule makes them.
void vertical()
{
  coefficients_test::vertical_member();
}
void horizontal_along_x()
{
  auto& R = loads::MEMBER.ROTM;
  R = {};
  R(1, 2) = -1.0f;
  R(2, 1) = 1.0f;
  R(3, 3) = 1.0f;
}

void coefficients(float CD, float CM)
{
  auto& M = loads::MEMBER;
  M.CD1 = M.CD3 = CD;
  M.CM1 = M.CM3 = CM;
  M.CD2 = 0.3f; // the axial coefficients take no part
  M.CM2 = 0.7f;
}

struct Forces {
  F3 HRFD{}, HIFD{}, HCFD{}, HRFI{}, HIFI{};
  int IERR = 0;
};

Forces morf84(const Point& P, float DSIN = 1.0f, float DSDR = 1.0f)
{
  Forces f;
  loads::MORF84(P, DSIN, DSDR, f.HRFD, f.HIFD, f.HCFD, f.HRFI, f.HIFI, f.IERR);
  return f;
}

//! The point's kinematics as MLOF84 gives them to MORF84.
Forces morf84_at(const Point& P, float DSIN = 1.0f, float DSDR = 1.0f)
{
  int IERR = 0;
  loads::WVAF84(P, IERR);
  return morf84(P, DSIN, DSDR);
}

class LinearMorison : public CoefficientTest {
protected:
  void SetUp() override
  {
    CoefficientTest::SetUp();
    input::EXECTL.RHOW = RHOW;
  }
};

// ---------------------------------------------------------------------------------------------
// WVAF84: Re(CWVEL e^{i w t}) is the Airy velocity of the deterministic kinematics at time t,
// for the same wave (height 2a), in the same member axes.

struct KinematicsCase {
  const char* name;
  float T, DEPTH, HEADING;
  Point P;
};
void PrintTo(const KinematicsCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}
constexpr KinematicsCase KINEMATICS_CASES[] = {
  {"intermediate depth k d 4", 10.0f, 100.0f, 0.0f, {10.0f, 5.0f, 80.0f}},
  {"oblique heading", 8.0f, 60.0f, 30.0f, {-12.0f, 7.0f, 45.0f}},
  {"deep water exponential profile", 4.0f, 100.0f, 200.0f, {3.0f, -2.0f, 97.0f}},
  {"above still water gets still water", 9.0f, 50.0f, 0.0f, {4.0f, 0.0f, 51.5f}},
};

class WVAF84Airy
  : public LinearMorison
  , public ::testing::WithParamInterface<KinematicsCase> {};

TEST_P(WVAF84Airy, RealPartOverThePeriodIsTheAiryKinematics)
{
  const KinematicsCase c = GetParam();
  constexpr float A = 1.3f;
  coefficients_test::airy_wave(2.0f * A, c.T, c.DEPTH, c.HEADING);
  vertical();
  const float OMEGA = waves::WAVTAB.WACO(1, waves::WACO_AIRY_OMEGA);
  const float WK = waves::WAVTAB.WACO(1, waves::WACO_AIRY_K);
  harmonic_wave(OMEGA, WK, A, c.HEADING, c.DEPTH);
  int IERR = 0;
  loads::WVAF84(c.P, IERR);
  EXPECT_EQ(IERR, 0);
  const auto V = loads::harmonic_kinematics.CWVEL;
  const auto AC = loads::harmonic_kinematics.CWACC;
  auto& S = waves::WAVSTA;
  for (int step = 0; step < 8; ++step) {
    const float t = static_cast<float>(step) * c.T / 8.0f;
    S.TIME = t;
    waves::WKIN84(c.P, IERR);
    ASSERT_EQ(IERR, 0);
    const std::complex<float> E(std::cos(OMEGA * t), std::sin(OMEGA * t));
    for (int i = 1; i <= 3; ++i) {
      // Two single-precision evaluations of the same amplitudes: 1e-4 of the velocity scale.
      const float scale = OMEGA * A;
      EXPECT_NEAR((V(i) * E).real(), S.WVEL(i), 1e-4f * scale) << "t " << t << " i " << i;
      EXPECT_NEAR((AC(i) * E).real(), S.WACC(i), 1e-4f * scale * OMEGA) << "t " << t;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Waves,
                         WVAF84Airy,
                         ::testing::ValuesIn(KINEMATICS_CASES),
                         test_support::CaseName());

// ---------------------------------------------------------------------------------------------
// MORF84, harmonic linearisation (LINMET 2): deep water (k d > 10) at still water, where the
// profiles are 1: the horizontal velocity amplitude is w a, the vertical w a, i w a.

constexpr float W = 1.0f;                // rad/s
constexpr float K_DEEP = 1.0f / 9.81f;   // w^2 / g
constexpr float D_DEEP = 200.0f;         // k d = 20.4
constexpr float KD = 0.5f * RHOW * 1.0f; // drag factor 0.5 rho D CD with D = CD = 1
const float KM = RHOW * std::numbers::pi_v<float> / 4.0f; // rho pi D^2 / 4, D = 1

struct HarmonicCase {
  const char* name;
  bool horizontal; // member along x, else vertical
  float theta0;    // phase k x of the point [rad]
  F3 HRFD, HIFD;   // hand values per unit amplitude, a = 2
  F3 HRFI, HIFI;
};

TEST_F(LinearMorison, HarmonicDragAndInertiaMatchHandValues)
{
  // a = 2: horizontal |u| u = (w a)^2 = 4, per unit amplitude 2 KD; inertia rho pi/4 CM w^2 a
  // per unit amplitude = KM CM w^2 = 2 KM (CM 2), in phase with i e^{-i theta0}.
  const float c3 = std::cos(std::numbers::pi_v<float> / 3.0f);
  const float s3 = std::sin(std::numbers::pi_v<float> / 3.0f);
  const HarmonicCase cases[] = {
    {"vertical member at the phase origin",
     false,
     0.0f,
     {2 * KD, 0, 0},
     {0, 0, 0},
     {0, 0, 0},
     {2 * KM, 0, 0}},
    // At theta0 the horizontal amplitude is found from the real part over cos theta0, then
    // linearised with the phase e^{-i theta0}.
    {"vertical member at phase 60 degrees",
     false,
     std::numbers::pi_v<float> / 3.0f,
     {2 * KD * c3, 0, 0},
     {-2 * KD * s3, 0, 0},
     {2 * KM * s3, 0, 0},
     {2 * KM * c3, 0, 0}},
    // Member along the wave: the vertical velocity is the normal one (component 3, vertical),
    // |w| w = -(w a)^2 at the phase lag of a quarter period: +i (w a)^2.
    {"horizontal member along the wave",
     true,
     0.0f,
     {0, 0, 0},
     {0, 0, 2 * KD},
     {0, 0, -2 * KM},
     {0, 0, 0}},
    // cos theta0 = 0: no drag amplitude is found, the inertia is unaffected.
    {"vertical member where cos theta0 is 0",
     false,
     std::numbers::pi_v<float> / 2.0f,
     {0, 0, 0},
     {0, 0, 0},
     {2 * KM, 0, 0},
     {0, 0, 0}},
  };
  input::EXECTL.LINMET = 2;
  for (const HarmonicCase& c : cases) {
    SCOPED_TRACE(c.name);
    harmonic_wave(W, K_DEEP, 2.0f, 0.0f, D_DEEP);
    c.horizontal ? horizontal_along_x() : vertical();
    coefficients(1.0f, 2.0f);
    const Forces f = morf84_at({c.theta0 / K_DEEP, 0.0f, D_DEEP});
    EXPECT_EQ(f.IERR, 0);
    for (std::size_t i = 0; i < 3; ++i) {
      // Single precision through sinh/cosh-free profiles: 1e-5 relative of the largest value.
      const float tol = 1e-5f * 2.0f * KM;
      EXPECT_NEAR(f.HRFD[i], c.HRFD[i], tol) << "HRFD " << i + 1;
      EXPECT_NEAR(f.HIFD[i], c.HIFD[i], tol) << "HIFD " << i + 1;
      EXPECT_NEAR(f.HRFI[i], c.HRFI[i], tol) << "HRFI " << i + 1;
      EXPECT_NEAR(f.HIFI[i], c.HIFI[i], tol) << "HIFI " << i + 1;
      EXPECT_EQ(f.HCFD[i], 0.0f) << "no current";
    }
    EXPECT_EQ(f.HRFD[1], 0.0f); // nothing along the member
    EXPECT_EQ(f.HIFI[1], 0.0f);
  }
}

TEST_F(LinearMorison, HarmonicCurrentDragIsThePeriodMean)
{
  // Current 3 m/s along x under a wave of velocity amplitude 2 m/s (a = 2): u = 3 + 2 cos phi
  // never changes sign, so the mean of K u^2 is K (9 + 4/2) = 11 K, which the 11-point rule
  // gets almost exactly.
  input::EXECTL.LINMET = 2;
  loads::harmonic_counters.ICTAB = 1;
  harmonic_wave(W, K_DEEP, 2.0f, 0.0f, D_DEEP);
  vertical();
  coefficients(1.0f, 2.0f);
  auto& CV = loads::MEMBER.CVEL;
  CV(1) = 3.0f;
  CV(3) = 5.0E-7f; // below 1e-6: no constant drag in that component
  const Point P{10.0f, 0.0f, D_DEEP};
  int IERR = 0;
  loads::WVAF84(P, IERR);
  const auto before = loads::harmonic_kinematics.CWVEL;
  const Forces f = morf84(P);
  EXPECT_EQ(f.IERR, 0);
  EXPECT_NEAR(f.HCFD[0] * CV(1), 11.0f * KD, 1e-4f * 11.0f * KD);
  EXPECT_EQ(f.HCFD[2], 0.0f);
  // The harmonic part is that of the wave alone, and the point's kinematics are restored.
  const float c0 = std::cos(K_DEEP * 10.0f), s0 = std::sin(K_DEEP * 10.0f);
  // Float rounding of values near 1000: 1e-5 relative.
  EXPECT_NEAR(f.HRFD[0], 2.0f * KD * c0, 1e-2f);
  EXPECT_NEAR(f.HIFD[0], -2.0f * KD * s0, 1e-2f);
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(loads::harmonic_kinematics.CWVEL(i), before(i));
}

TEST_F(LinearMorison, ZeroAmplitudeGivesZeroHarmonicLoadsAndOneWarning)
{
  input::EXECTL.LINMET = 2;
  loads::harmonic_counters.ICTAB = 1;
  harmonic_wave(W, K_DEEP, 0.0f, 0.0f, D_DEEP);
  vertical();
  coefficients(1.0f, 2.0f);
  loads::MEMBER.CVEL(1) = 2.0f;
  loads::harmonic_kinematics = {}; // MLOF84 gives no kinematics for H = 0
  for (int call = 0; call < 2; ++call) {
    const Forces f = morf84({0.0f, 0.0f, 150.0f});
    EXPECT_EQ(f.IERR, 0);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(f.HRFD[i], 0.0f);
      EXPECT_EQ(f.HIFD[i], 0.0f);
      EXPECT_EQ(f.HRFI[i], 0.0f);
      EXPECT_EQ(f.HIFI[i], 0.0f);
      EXPECT_FALSE(std::isnan(f.HCFD[i]));
    }
    // The current's own drag stays: K |U| U = 4 K.
    EXPECT_NEAR(f.HCFD[0] * 2.0f, 4.0f * KD, 1e-3f); // float rounding of a value near 2000
  }
  const std::string L = text();
  const auto first = L.find("*** WARNING : MORF84 : WAVE AMPLITUDE");
  ASSERT_NE(first, std::string::npos) << L;
  EXPECT_EQ(L.find("*** WARNING : MORF84", first + 1), std::string::npos) << "listed once";
  EXPECT_NE(L.find("PERIOD NO  1 IS NOT ABOVE ZERO"), std::string::npos) << L;
}

// ---------------------------------------------------------------------------------------------
// MORF84, stochastic linearisation (LINMET 1).

//! VELMOM with constant variances HP and VP at 101 levels from 0 to DEPTH.
void variances(float HP, float VP, float DEPTH)
{
  auto& V = waves::VELMOM;
  V.RNZ = 101.0f;
  for (int i = 1; i <= 101; ++i) {
    V.Z(i) = static_cast<float>(i - 1) * DEPTH / 100.0f;
    V.HPVMO(i) = HP;
    V.VPVMO(i) = VP;
  }
}

TEST_F(LinearMorison, StochasticDragUsesTheEquivalentFactor)
{
  // Vertical member, heading 0, no current: the normal velocity is one Gaussian of sigma 1
  // along x, whose factor E[|u|^3] / sigma^2 is 1.594230 by the 20-point Gauss-Hermite rule
  // (exactly 2 sqrt(2 / pi) = 1.595769). With a = 1 the drag is K ALFA w per unit amplitude.
  input::EXECTL.LINMET = 1;
  variances(1.0f, 0.25f, D_DEEP);
  harmonic_wave(W, K_DEEP, 1.0f, 0.0f, D_DEEP);
  vertical();
  coefficients(1.0f, 2.0f);
  const Forces f = morf84_at({0.0f, 0.0f, D_DEEP});
  EXPECT_EQ(f.IERR, 0);
  // The rule's factor given to seven digits, float rounding.
  EXPECT_NEAR(f.HRFD[0], KD * 1.594230f * W, 2e-5f * KD * 1.6f);
  EXPECT_NEAR(f.HIFD[0], 0.0f, 1e-3f); // float noise of a zero part against some 800
  EXPECT_EQ(f.HRFD[1], 0.0f);
  EXPECT_NEAR(f.HIFI[0], KM * 2.0f * W * W, 1e-3f); // float rounding of a value near 1600
  for (float v : f.HCFD)
    EXPECT_EQ(v, 0.0f);
}

TEST_F(LinearMorison, StochasticCurrentAloneGivesItsSquareDrag)
{
  // No waves: ALFA = 0 and the mean drag is K |Un| Un of the current normal to the member.
  input::EXECTL.LINMET = 1;
  variances(0.0f, 0.0f, D_DEEP);
  harmonic_wave(W, K_DEEP, 1.0f, 0.0f, D_DEEP);
  vertical();
  coefficients(1.0f, 2.0f);
  loads::MEMBER.CVEL(1) = 2.0f; // member axis 1 = global x
  const Forces f = morf84_at({0.0f, 0.0f, 50.0f});
  EXPECT_EQ(f.IERR, 0);
  EXPECT_NEAR(f.HCFD[0] * 2.0f, 4.0f * KD, 1e-3f); // float rounding of a value near 2000
  EXPECT_EQ(f.HRFD[0], 0.0f);
  EXPECT_EQ(f.HIFD[0], 0.0f);
}

struct FailureCase {
  const char* name;
  int LINMET;
  float z;          // level of the point
  int IERR;         // expected
  const char* text; // expected lines
  float variance = 1.0f;
  float amplitude = 1.0f;
  int ICTAB = 0;
};
void PrintTo(const FailureCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}
constexpr FailureCase FAILURE_CASES[] = {
  {"point below the variances",
   1,
   -0.5f,
   -1,
   "*** ERROR RETURN FROM MORF84\n     ERROR FLAG =    -1\n"},
  {"unknown method",
   3,
   50.0f,
   -2,
   "*** ERROR RETURN FROM MORF84\n     ERROR FLAG =    -2\n"
   "     UNKNOWN LINEARIZATION METHOD, LINMET=  3\n"},
  // Variances of 1e30 m2/s2: the Gaussian moments overflow, EQCOEF names the linearisation.
  {"linearisation not finite",
   1,
   50.0f,
   -1,
   " ARE NOT FINITE IN SEA STATE NO.   0, PERIOD NO.    0\n"
   "     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR "
   "MAGNITUDES\n\n *** ERROR RETURN FROM EQCOEF\n     ERROR FLAG =    -2\n\n"
   "*** ERROR RETURN FROM MORF84\n     ERROR FLAG =    -1\n",
   1e30f},
  // An amplitude of 1e19 m: K u^2 overflows in the harmonic drag and in the period's mean
  // drag, whose factor a current below 1e-6 m/s would drop; the member's loads are named.
  {"harmonic drag not finite",
   2,
   200.0f, // still water
   -3,
   " *** ERROR: THE LOADS OF MEMBER NO.         0 ARE NOT FINITE IN SEA STATE NO.   0, STEP "
   "NO.    0\n"
   "     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR "
   "MAGNITUDES\n\n*** ERROR RETURN FROM MORF84\n     ERROR FLAG =    -3\n",
   1.0f,
   1e19f,
   1},
};

class MORF84Failure
  : public LinearMorison
  , public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MORF84Failure, TakesItsDocumentedExit)
{
  const FailureCase c = GetParam();
  vertical();
  coefficients(1.0f, 2.0f);
  harmonic_wave(W, K_DEEP, c.amplitude, 0.0f, D_DEEP);
  input::EXECTL.LINMET = c.LINMET;
  loads::harmonic_counters.ICTAB = c.ICTAB;
  variances(c.variance, c.variance, D_DEEP);
  const Forces f = morf84_at({0.0f, 0.0f, c.z});
  EXPECT_EQ(f.IERR, c.IERR);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(f.HRFI[i], 0.0f) << "nothing formed after the failure";
  const std::string L = text();
  EXPECT_NE(L.find(c.text), std::string::npos) << L;
}
INSTANTIATE_TEST_SUITE_P(Exits,
                         MORF84Failure,
                         ::testing::ValuesIn(FAILURE_CASES),
                         test_support::CaseName());

} // namespace

} // namespace loads_linear_morison_test
