// api_test.cpp: the API RP 2A-WSD coefficient rules (steady drag against roughness, wake
// amplification, inertia against KC, the rules of APICOF for tubes and other sections), HAPI84
// on the current member, and WUM084 against the kinematics query of each theory at time 0.
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "loads/api.h"
#include "loads/blocks/member_block.h"
#include "loads/coefficients_support.h"
#include "loads/point_inputs.h"
#include "support/case_names.h"
#include "waves/cnoidal.h"
#include "waves/kinematics.h"
#include "waves/stokes.h"
#include "waves/stream.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace loads_api_test {

namespace {

using coefficients_test::CoefficientTest;

// Figures printed to four decimals in the acceptance table: 5e-5 is half a unit of the last.
constexpr double PRINTED = 5.0E-5;

TEST(APICDS, SmoothToRoughDragAtTheBreakpoints)
{
  // Relative roughness against steady drag: the curve of the standard, worked by hand at its
  // breakpoints (log10 of 5e-4 and 2.5e-3 fall just below the rounded breakpoints 2.699 and
  // 3.398, so those two lie on the lower segments).
  constexpr std::array<std::array<double, 2>, 8> TABLE{{{0.0, 0.6000},
                                                        {1.0E-6, 0.6000},
                                                        {1.0E-5, 0.6200},
                                                        {1.0E-4, 0.6800},
                                                        {5.0E-4, 0.7897},
                                                        {2.5E-3, 0.9997},
                                                        {1.0E-2, 1.0558},
                                                        {3.0E-2, 1.1000}}};
  for (const auto& [RR, expected] : TABLE) {
    double CDS = 0.0;
    loads::APICDS(RR, CDS);
    EXPECT_NEAR(CDS, expected, PRINTED) << "RR " << RR;
  }
  double CDS = 0.0;
  loads::APICDS(1.0, CDS); // beyond the last breakpoint: constant
  EXPECT_EQ(CDS, 1.1);
}

TEST(APIWAK, WakeExampleAndTheLowKcBranches)
{
  // KC 20, Cds 0.65: q = 30.77, psi = 1.26 - 0.008 (q - 20) = 1.1738.
  double PSI = 0.0;
  loads::APIWAK(20.0, 0.65, PSI);
  EXPECT_NEAR(PSI, 1.1738, PRINTED);
  // q in [10, 20): KC 12, Cds 1.0: 1.5 - 0.024 * 2 = 1.452.
  loads::APIWAK(12.0, 1.0, PSI);
  EXPECT_NEAR(PSI, 1.452, 1e-12); // double arithmetic of a few operations
  // Below KC 12 the curve continues from psi_c = 1.5 - 0.024 (12 / Cds - 10) = 1.452 (Cds 1):
  loads::APIWAK(5.0, 1.0, PSI);   // psi_c + 0.1 (5 - 12)
  EXPECT_NEAR(PSI, 0.752, 1e-12); // double arithmetic of a few operations
  loads::APIWAK(1.0, 1.0, PSI);   // psi_c - 1
  EXPECT_NEAR(PSI, 0.452, 1e-12); // double arithmetic of a few operations
  loads::APIWAK(0.25, 1.0, PSI);  // psi_c - 1 - 2 (0.25 - 0.75)
  EXPECT_NEAR(PSI, 1.452, 1e-12); // double arithmetic of a few operations
  loads::APIWAK(200.0, 1.0, PSI); // q >= 100
  EXPECT_EQ(PSI, 1.0);
}

TEST(APICMK, InertiaAgainstKc)
{
  double CMK = 0.0;
  loads::APICMK(20.0, 0.65, CMK); // max(2 - 0.044 * 17, 1.6 + 0.009) = 1.609
  EXPECT_NEAR(CMK, 1.6090, PRINTED);
  loads::APICMK(2.9, 1.1, CMK);
  EXPECT_EQ(CMK, 2.0);
  loads::APICMK(5.0, 0.6, CMK);   // 2 - 0.088 = 1.912 above 1.654
  EXPECT_NEAR(CMK, 1.912, 1e-12); // double arithmetic of a few operations
}

TEST(APIWCR, CurrentReducesTheAmplification)
{
  // KC 20, Cds 0.65: psi = 1.17385 (above). r = 0.2: Fr = 0.5; no cross flow: Fq = 1.
  double PSI = 0.0;
  loads::APIWAK(20.0, 0.65, PSI);
  double RW = 0.0;
  loads::APIWCR(20.0, 0.65, 0.2, 0.0, 5.0, 1.0, RW);
  EXPECT_NEAR(RW, (PSI - 1.0) * 0.5 + 1.0, 1e-12); // double arithmetic of a few operations
  // r = -0.5: Fr = 2.5 (-0.5) + 2.5 = 1.25; UN 0.13, TA 5, D 1: Q = 1, Fq = 8/7 - 2/7 = 6/7.
  loads::APIWCR(20.0, 0.65, -0.5, 0.13, 5.0, 1.0, RW);
  // Double arithmetic of a few operations.
  EXPECT_NEAR(RW, (PSI - 1.0) * 1.25 * (6.0 / 7.0) + 1.0, 1e-12);
  // r above 0.4: Fr = 0, no amplification; Q above 4 or |r| above 1: RW = 1.
  loads::APIWCR(20.0, 0.65, 0.5, 0.0, 5.0, 1.0, RW);
  EXPECT_EQ(RW, 1.0);
  loads::APIWCR(20.0, 0.65, 0.0, 0.6, 5.0, 1.0, RW); // Q = 4.6
  EXPECT_EQ(RW, 1.0);
  loads::APIWCR(20.0, 0.65, -1.5, 0.0, 5.0, 1.0, RW);
  EXPECT_EQ(RW, 1.0);
}

// APICOF -----------------------------------------------------------------------------------------

struct CofCase {
  const char* name;
  const char* SECTYP;
  double RR, UI, ALPHA, AW, UM;
  double KC, CD, CM; // worked by hand from the curves
};
void PrintTo(const CofCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

// Every case: no cross flow, TA 5 s, D 1 m.
// clang-format off
constexpr CofCase COF_CASES[] = {
  // The vertical tube of the acceptance figures: KC = 2 * 2 * 5 = 20; smooth Cds 0.6, q 33.33,
  // psi 1.15333: CD 0.6920, CM max(1.252, 1.654) = 1.6540; with RR 0.01: Cds 1.05577, q 18.94,
  // psi 1.28542, CD 1.3571, CM max(1.252, 1.24380) = 1.2520.
  {"vertical tube smooth", "GPIPE", 0.0, 0.0, 0.0, 15.0, 2.0, 20.0, 0.6920, 1.6540},
  {"vertical tube rough", "GPIPE", 0.01, 0.0, 0.0, 15.0, 2.0, 20.0, 1.3571, 1.2520},
  // Wake option -1: KC 0, RW 1, CD = Cds, CM = 2.
  {"no wake option", "GPIPE", 0.01, 0.0, 0.0, -1.0, 2.0, 0.0, 1.0558, 2.0},
  // A member 20 degrees from the vertical with a wake angle of 15: no wake adjustment.
  {"outside the wake angle", "GPIPE", 0.0, 0.0, 20.0, 15.0, 2.0, 0.0, 0.6, 2.0},
  // Current as strong as the wave: RW 1, KC 100, CM max(2 - 0.044 * 97, 1.6 - 0.9 * (-0.06)).
  {"current dominates", "GPIPE", 0.0, 2.0, 0.0, 15.0, 2.0, 100.0, 0.6, 1.654},
  // No wave velocity: r = 10, as a dominating current.
  {"still water", "GPIPE", 0.0, 0.0, 0.0, 15.0, 0.0, 100.0, 0.6, 1.654},
  // A box: Cds 0.6 and CM0 2 whatever the roughness; CMK from the tube's rough Cds 1.05577:
  // KC 20, q = 33.33, psi 1.15333: CD 0.6920; CM = 2 * 1.2520 / 2.
  {"box section", "GBOX", 0.01, 0.0, 0.0, 15.0, 2.0, 20.0, 0.6920, 1.2520},
};
// clang-format on

class ApicofRule : public ::testing::TestWithParam<CofCase> {};

TEST_P(ApicofRule, CoefficientsOfTheStandard)
{
  const CofCase& c = GetParam();
  std::array<double, 2> CDSV{}, CM0{}, RW{}, DD{}, DI{}, CD{}, CM{};
  double KC = -1.0;
  loads::APICOF(
    c.RR, c.SECTYP, c.UI, 0.0, c.ALPHA, c.AW, c.UM, 5.0, 1.0, CDSV, CM0, KC, RW, DD, DI, CD, CM);
  EXPECT_NEAR(KC, c.KC, 1e-9); // double arithmetic of a few operations
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(CD[i], c.CD, PRINTED) << i;
    EXPECT_NEAR(CM[i], c.CM, PRINTED) << i;
    EXPECT_EQ(DD[i], 1.0);
    EXPECT_EQ(DI[i], 1.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         ApicofRule,
                         ::testing::ValuesIn(COF_CASES),
                         test_support::CaseName());

TEST(APICOF, CurrentWithTheWaveRaisesKc)
{
  // r = 0.5: theta = atan2(sqrt(0.75), -0.5) = 2 pi / 3, KC = 20 * 1.5 * 4/3 = 40.
  std::array<double, 2> CDSV{}, CM0{}, RW{}, DD{}, DI{}, CD{}, CM{};
  double KC = 0.0;
  loads::APICOF(
    0.0, "GPIPE", 1.0, 0.0, 0.0, 15.0, 2.0, 5.0, 1.0, CDSV, CM0, KC, RW, DD, DI, CD, CM);
  EXPECT_NEAR(KC, 40.0, 1e-12);   // double arithmetic of a few operations
  EXPECT_EQ(RW[0], 1.0);          // r above 0.4: no amplification
  EXPECT_NEAR(CD[0], 0.6, 1e-12); // double arithmetic of a few operations
}

// HAPI84 and WUM084 ------------------------------------------------------------------------------

class ApiMember : public CoefficientTest {
protected:
  void SetUp() override
  {
    CoefficientTest::SetUp();
    // A deep-water Airy wave (k d = 40): UM at the still-water level at the origin is a w.
    coefficients_test::airy_wave(4.0f, 8.0f, 400.0f);
    waves::WAVTAB.WACO(1, waves::WACO_AIRY_SINH) = 0.0f;
    input::SEATAB.WEXTR(1, input::WEXTR_CREST_DURATION) = 5.0f; // crest and trough half durations
    input::SEATAB.WEXTR(1, input::WEXTR_TROUGH_DURATION) = 3.0f;
    input::EXECTL.IAPI = 1;
    input::EXECTL.IAPWAK = 0;
    input::EXECTL.APWANG = 15.0f;
    auto& M = loads::MEMBER;
    M.DIA = 0.9f;
    M.HMGRW = 0.05f; // D = 1.0
    M.HROUGH = 0.0f;
    loads::coefficient_inputs.SECTYP = "GPIPE";
  }
  float UM() const
  {
    const auto& W = waves::WAVTAB.WACO;
    return W(1, waves::WACO_AIRY_OMEGA) * W(1, waves::WACO_AIRY_AMPLITUDE);
  }
};

TEST_F(ApiMember, CrestUsesTheCrestDurationAndTheMemberDiameterWithGrowth)
{
  const std::array<float, 3> XYZS{0.0f, 0.0f, 400.0f};
  std::array<float, 2> DIN{}, DDR{};
  loads::MEMBER.CD2 = loads::MEMBER.CM2 = 9.0f;
  int IERR = 0;
  loads::HAPI84(XYZS, DIN, DDR, IERR);
  ASSERT_EQ(IERR, 0);
  const auto& V = loads::api_print_values;
  EXPECT_FLOAT_EQ(V.UM0, UM());
  EXPECT_NEAR(V.KC, 2.0f * UM() * 5.0f / 1.0f, 1e-4f); // 2 UM TA / D
  // Same figures from APICOF in double precision, stored in single.
  std::array<double, 2> CDSV{}, CM0{}, RW{}, DD{}, DI{}, CD{}, CM{};
  double KC = 0.0;
  loads::APICOF(0.0,
                "GPIPE",
                0.0,
                0.0,
                0.0,
                15.0,
                static_cast<double>(UM()),
                5.0,
                1.0,
                CDSV,
                CM0,
                KC,
                RW,
                DD,
                DI,
                CD,
                CM);
  const auto& M = loads::MEMBER;
  EXPECT_FLOAT_EQ(M.CD1, static_cast<float>(CD[0]));
  EXPECT_FLOAT_EQ(M.CD3, static_cast<float>(CD[1]));
  EXPECT_FLOAT_EQ(M.CM1, static_cast<float>(CM[0]));
  EXPECT_FLOAT_EQ(M.CM3, static_cast<float>(CM[1]));
  EXPECT_EQ(M.CD2, 0.0f);
  EXPECT_EQ(M.CM2, 0.0f);
  EXPECT_FLOAT_EQ(DIN[0], 1.0f);
  EXPECT_FLOAT_EQ(DDR[0], 1.0f);
}

TEST_F(ApiMember, TroughReversesTheCurrentAndUsesTheTroughDuration)
{
  auto& P = loads::coefficient_inputs;
  P.crest = false;
  P.current_along = 0.2f * UM(); // under the trough r = -0.2
  const std::array<float, 3> XYZS{0.0f, 0.0f, 400.0f};
  std::array<float, 2> DIN{}, DDR{};
  int IERR = 0;
  loads::HAPI84(XYZS, DIN, DDR, IERR);
  ASSERT_EQ(IERR, 0);
  // KC = 2 UM 3 / 1 * 0.8 * 2 theta / pi, cos theta = 0.2.
  const double THETA = std::atan2(std::sqrt(1.0 - 0.04), 0.2);
  const double KC = 2.0 * static_cast<double>(UM()) * 3.0 * 0.8 * 2.0 * THETA / std::numbers::pi;
  // The kinematics in single precision.
  EXPECT_NEAR(loads::api_print_values.KC, KC, 1e-3);
  // The current option -1 ignores the current: KC from the trough duration alone.
  input::EXECTL.IAPCUR = -1;
  loads::HAPI84(XYZS, DIN, DDR, IERR);
  // The kinematics in single precision.
  EXPECT_NEAR(loads::api_print_values.KC, 2.0f * UM() * 3.0f, 1e-3f);
}

TEST_F(ApiMember, Wum084AiryProfiles)
{
  auto& W = waves::WAVTAB.WACO;
  const float A = W(1, waves::WACO_AIRY_AMPLITUDE);
  const float OMEGA = W(1, waves::WACO_AIRY_OMEGA);
  const float WK = W(1, waves::WACO_AIRY_K);
  float UM = 0.0f;
  int IERR = 0;
  // Deep water (sinh column 0): a w exp(k (z - d)); above still water the still-water value.
  loads::WUM084(std::array<float, 3>{0.0f, 0.0f, 390.0f}, UM, IERR);
  EXPECT_FLOAT_EQ(UM, A * OMEGA * std::exp(WK * -10.0f));
  loads::WUM084(std::array<float, 3>{0.0f, 0.0f, 402.0f}, UM, IERR);
  EXPECT_FLOAT_EQ(UM, A * OMEGA);
  // Variant 2 extrapolates the profile above still water.
  waves::WAVSTA.IWFLG = 2;
  loads::WUM084(std::array<float, 3>{0.0f, 0.0f, 402.0f}, UM, IERR);
  EXPECT_FLOAT_EQ(UM, A * OMEGA * std::exp(WK * 2.0f));
  // A shallow wave with sinh k d = 0.3: cosh(k z) / 0.3. Off the origin the phase k s counts,
  // and the factors scale the speed.
  waves::WAVSTA.IWFLG = 0;
  W(1, waves::WACO_AIRY_SINH) = 0.3f;
  waves::WAVSTA.KINFAC = 0.5f;
  input::SEAINP.KINSCA = 0.8f;
  loads::WUM084(std::array<float, 3>{3.0f, 0.0f, 5.0f}, UM, IERR);
  EXPECT_NEAR(
    UM, 0.4f * A * OMEGA * std::cosh(WK * 5.0f) / 0.3f * std::fabs(std::cos(WK * 3.0f)), 1e-5f);
  EXPECT_EQ(IERR, 0);
  // Calm sea: no wave velocity.
  waves::WAVSTA.IWTHE = waves::CALM_SEA;
  loads::WUM084(std::array<float, 3>{0.0f, 0.0f, 5.0f}, UM, IERR);
  EXPECT_EQ(UM, 0.0f);
  EXPECT_EQ(lines().size(), 0u);
}

struct TheoryCase {
  const char* name;
  int theory;
  float code, H, T, DEPTH;
};
void PrintTo(const TheoryCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

class Wum084Theory
  : public CoefficientTest
  , public ::testing::WithParamInterface<TheoryCase> {};

TEST_P(Wum084Theory, MatchesTheKinematicsQueryAtTimeZero)
{
  // Identity: WUM084 is the horizontal speed of the query at time 0, with its factors, below
  // still water where no theory clips the level.
  const TheoryCase c = GetParam();
  input::SEATAB.DEPTH = c.DEPTH;
  auto& WAVE = input::SEATAB.WAVE;
  WAVE(1, input::WAVE_THEORY) = c.code;
  WAVE(1, input::WAVE_HEIGHT) = c.H;
  WAVE(1, input::WAVE_PERIOD) = c.T;
  input::SEATAB.NWAVE = 1;
  int IERR = 0;
  if (c.theory == waves::STOKES)
    waves::STOK83(1, IERR);
  else if (c.theory == waves::STREAM_FUNCTION)
    waves::SSFN83(1, IERR);
  else
    waves::CNOD83(1, IERR);
  ASSERT_EQ(IERR, 0);
  auto& S = waves::WAVSTA;
  S.IW = 1;
  S.IWTHE = c.theory;
  S.H = c.H;
  S.T = c.T;
  S.TIME = 3.0f; // WUM084 evaluates at 0 whatever the state's time, and keeps it
  S.BETA = 0.6f;
  S.CBETA = std::cos(S.BETA);
  S.SBETA = std::sin(S.BETA);
  S.KINFAC = 1.5f;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      S.ROTM(i, j) = i == j ? 1.0f : 0.0f;
  for (const float z : {0.3f * c.DEPTH, 0.8f * c.DEPTH}) {
    const std::array<float, 3> XP{7.0f, -2.0f, z};
    float UM = 0.0f;
    loads::WUM084(XP, UM, IERR);
    ASSERT_EQ(IERR, 0);
    EXPECT_EQ(S.TIME, 3.0f);
    S.TIME = 0.0f;
    waves::WKIN84(XP, IERR);
    S.TIME = 3.0f;
    const float U = std::hypot(S.WVEL(1), S.WVEL(2));
    // Single precision through different but equivalent sums: 1e-5 relative.
    EXPECT_NEAR(UM, U, 1e-5f * (1.0f + U)) << "z " << z;
  }
}

INSTANTIATE_TEST_SUITE_P(
  Theories,
  Wum084Theory,
  ::testing::Values(
    TheoryCase{"Stokes_H10_T12_d100", waves::STOKES, 5.f, 10.f, 12.f, 100.f},
    TheoryCase{"Stream_o12_H6_T10_d30", waves::STREAM_FUNCTION, 6.12f, 6.f, 10.f, 30.f},
    TheoryCase{"Cnoidal_H2_T15_d10", waves::CNOIDAL, 7.f, 2.f, 15.f, 10.f}),
  test_support::CaseName());

} // namespace

} // namespace loads_api_test
