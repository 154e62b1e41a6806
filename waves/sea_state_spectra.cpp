// sea_state_spectra.cpp: the spectra of a sea state for NewWave and the equivalent
// linearisation: Pierson-Moskowitz and JONSWAP spectra, their Gauss discretisation and the
// particle-velocity spectra at a level.
// Notation: w circular frequency [rad/s], x = w / wp; S(w) [length^2 s]; z up from the sea
// floor, still water at z = DEPTH; single precision unless a step says double.
#include "waves/sea_state_spectra.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "numerics/constants.h"
#include "numerics/gauss.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/listing.h"
#include "shell/safe.h"

namespace waves {

namespace {

constexpr int LISTING = 6;

// The JONSWAP normalisation: 60 Gauss-Legendre points over x = 0.6 .. 4.0.
constexpr int NORM_POINTS = 60;
constexpr double NORM_HALF_WIDTH = 1.7;
constexpr double NORM_MID = 2.3;
// The Pierson-Moskowitz tails above x = 4: the integrals of x^-5 exp(-1.25 x^-4), which is
// 0.2 (1 - exp(-1.25 / 256)), and of x^-3 exp(-1.25 x^-4).
const double M0_TAIL = 0.2 * (1.0 - std::exp(-1.25 / 256.0));
constexpr double M2_TAIL = 0.031199211876810296;
// Parameters within this distance of the kept ones reuse the kept moments.
constexpr float SAME_PARAMETER = 1.0E-5f;

constexpr int GAUS_MAX_POINTS = 120;

// clang-format off
constexpr std::string_view GAUS_ENTER_FMT = "('ENTERING SUBROUTINE GAUS')";
constexpr std::string_view GAUS_INPUT_FMT = "(/'    WITH INPUT PARAMETERS:'/'    NOMG=',I3,' TZ=',1P,E10.3)";
constexpr std::string_view GAUS_VALUES_FMT = "('    NOMG=',I3,' TZ=',1P,E10.3)";
constexpr std::string_view GAUS_TZ_FMT = "(/'**ERROR IN SUBROUTINE GAUS**:'/'   TZ IS GIVEN EQUAL ZERO WHICH IS NOT ALLOWED')";
constexpr std::string_view GAUS_NOMG_FMT = "(/'**ERROR IN SUBROUTINE GAUS**:'/'   NOMG ARE TOO BIG,IT CAN NOT BEE GRATER THAN=',I3/'   ELSE NPARAM IN SUBROUTINE ALBE MUST BEE CHANGED')";
constexpr std::string_view GAUS_ERROR_FMT = "(/'*** ERROR RETURN FROM GAUS'/'     ERROR FLAG = ',I5)";
constexpr std::string_view GAUS_LEAVE_FMT = "('LEAVING SUBROUTINE GAUS')";
constexpr std::string_view GAUS_OUTPUT_FMT = "('    WITH OUTPUT PARAMETERS:'//'    I OMG(I)    WEIGHT(I)')";
constexpr std::string_view GAUS_ROW_FMT = "(I5,1P,E10.3,1P,E10.3)";
constexpr std::string_view GAUS_INTERNAL_FMT = "('    INTERNAL PARAMETERS GAUS:')";

constexpr std::string_view PRTVSP_ENTER_FMT = "('ENTERING SUBROUTINE PRTVSP')";
constexpr std::string_view PRTVSP_INPUT_FMT = "(/'    WITH INPUT PARAMETERS:'/'    NOMG=',I3,'  DEPTH=',1P,E10.3,'  Z=',1P,E10.3,'  GRAV=',1P,E10.3)";
constexpr std::string_view PRTVSP_INPUT_HEAD_FMT = "(/'         I OMG(I)    WK(I)     S(I) ')";
constexpr std::string_view PRTVSP_INPUT_ROW_FMT = "(I10,1P,E10.3,1P,E10.3,1P,E10.3)";
constexpr std::string_view PRTVSP_ERROR_FMT = "(/'*** ERROR RETURN FROM PRTVSP'/'     ERROR FLAG = ',I5)";
constexpr std::string_view PRTVSP_LEAVE_FMT = "('LEAVING SUBROUTINE PRTVSP')";
constexpr std::string_view PRTVSP_OUTPUT_FMT = "('    WITH OUTPUT PARAMETERS:'//'         I  HPVSP(I)  VPVSP(I)')";
constexpr std::string_view PRTVSP_OUTPUT_ROW_FMT = "(I10,1P,E10.3,1P,E10.3)";
constexpr std::string_view PRTVSP_INTERNAL_FMT = "('    INTERNAL PARAMETERS PRTVSP:')";
constexpr std::string_view WITH_INPUT_FMT = "('    WITH INPUT PARAMETERS:')";
// clang-format on

//! The JONSWAP shape without its scale, exp(ln(GAMMA) exp(-(x - 1)^2 / (2 s^2)) - 1.25 x^-4), at
//! x = w / wp, with X4 = x^4, LNG = ln(GAMMA) and 2 s^2 below the peak TWO_SA2, from it on
//! TWO_SB2: double for the moments, float for the densities. Each caller forms x^4 as it always
//! has, (x^2)^2 in double and x x x x in float, so that the kept moments and the densities stay
//! what they were to the last bit.
template<class T>
T jonswap_shape(T x, T X4, T LNG, T TWO_SA2, T TWO_SB2)
{
  constexpr T ONE = 1;
  constexpr T FIVE_QUARTERS = static_cast<T>(1.25);
  const T TWO_S2 = x < ONE ? TWO_SA2 : TWO_SB2;
  return std::exp(LNG * std::exp(-(x - ONE) * (x - ONE) / TWO_S2) - FIVE_QUARTERS / X4);
}

//! What WAVESP keeps between calls: the Gauss rule of the normalisation (made once) and the
//! JONSWAP moments of the last peak parameters.
struct WavespState {
  bool rule_made = false;
  std::array<double, NORM_POINTS> X{}; // nodes mapped to x = 0.6 .. 4
  std::array<double, NORM_POINTS> W{}; // weights scaled by the half width
  bool moments_kept = false;
  float GAMMA = 0.0f;
  float SIGMAA = 0.0f;
  float SIGMAB = 0.0f;
  double M0 = 0.0;
  double M2 = 0.0;
};
WavespState wavesp_state;

//! The Gauss-Legendre rule of the normalisation, mapped onto x = 0.6 .. 4.
void make_rule(WavespState& st)
{
  std::array<double, NORM_POINTS> B{};
  std::array<double, NORM_POINTS> T{};
  std::array<double, NORM_POINTS> W{};
  constexpr std::array<double, 2> ENDPTS{0.0, 0.0};
  numerics::GQRULE(1,
                   NORM_POINTS,
                   0.0,
                   0.0,
                   0,
                   ENDPTS,
                   platform::View1<double>(B.data(), NORM_POINTS),
                   platform::View1<double>(T.data(), NORM_POINTS),
                   platform::View1<double>(W.data(), NORM_POINTS));
  for (std::size_t i = 0; i < T.size(); ++i) {
    st.X[i] = NORM_HALF_WIDTH * T[i] + NORM_MID;
    st.W[i] = NORM_HALF_WIDTH * W[i];
  }
  st.rule_made = true;
}

bool same_parameter(float a, float b)
{
  return std::fabs(a - b) < SAME_PARAMETER;
}

//! The zeroth and second moments in x of the JONSWAP shape, for the kept parameters unless
//! one of them moved.
void jonswap_moments(float GAMMA, float SIGMAA, float SIGMAB)
{
  auto& st = wavesp_state;
  if (st.moments_kept && same_parameter(GAMMA, st.GAMMA) && same_parameter(SIGMAA, st.SIGMAA) &&
      same_parameter(SIGMAB, st.SIGMAB))
    return;
  if (!st.rule_made)
    make_rule(st);
  const double LNG = std::log(static_cast<double>(GAMMA));
  // 2 sigma^2 in single precision, as the shape's own evaluation forms it.
  const double TWO_SA2 = static_cast<double>(2.0f * SIGMAA * SIGMAA);
  const double TWO_SB2 = static_cast<double>(2.0f * SIGMAB * SIGMAB);
  double M0 = 0.0;
  double M2 = 0.0;
  for (std::size_t i = 0; i < st.X.size(); ++i) {
    const double x = st.X[i];
    const double x2 = x * x;
    const double F = jonswap_shape(x, x2 * x2, LNG, TWO_SA2, TWO_SB2);
    M0 += st.W[i] * F / (x2 * x2 * x);
    M2 += st.W[i] * F / (x2 * x);
  }
  st.M0 = M0 + M0_TAIL;
  st.M2 = M2 + M2_TAIL;
  st.GAMMA = GAMMA;
  st.SIGMAA = SIGMAA;
  st.SIGMAB = SIGMAB;
  st.moments_kept = true;
}

void pierson_moskowitz(int N,
                       platform::View1<const float> OMG,
                       platform::View1<float> S,
                       float HS,
                       float TZ,
                       float& WP)
{
  WP = 4.4610615f / TZ;
  const float A = 0.3125f * HS * HS / WP;
  for (int i = 1; i <= N; ++i) {
    const float x = OMG(i) / WP;
    if (x >= 0.1f) {
      const float x4 = x * x * x * x;
      S(i) = A / (x4 * x) * std::exp(-1.25f / x4);
    } else {
      S(i) = 0.0f;
    }
  }
}

void jonswap(int N,
             platform::View1<const float> OMG,
             platform::View1<float> S,
             float HS,
             float TZ,
             float& ALPHA,
             float& WP,
             float GAMMA,
             float SIGMAA,
             float SIGMAB,
             float GRAV)
{
  jonswap_moments(GAMMA, SIGMAA, SIGMAB);
  const double M0 = wavesp_state.M0;
  const double M2 = wavesp_state.M2;
  WP = static_cast<float>(static_cast<double>(numerics::TWO_PI_F / TZ) * std::sqrt(M0 / M2));
  constexpr float PI2 = 9.869605f;
  const float R = PI2 * HS / (GRAV * TZ * TZ);
  ALPHA = static_cast<float>(static_cast<double>(R * R) * M0 / (M2 * M2));
  const float LNG = std::log(GAMMA);
  const float TWO_SA2 = 2.0f * SIGMAA * SIGMAA;
  const float TWO_SB2 = 2.0f * SIGMAB * SIGMAB;
  const float AG2 = ALPHA * GRAV * GRAV;
  for (int i = 1; i <= N; ++i) {
    const float W = OMG(i);
    const float x = W / WP;
    if (x >= 0.1f) {
      const float x4 = x * x * x * x;
      const float W5 = W * W * W * W * W;
      S(i) = AG2 / W5 * jonswap_shape(x, x4, LNG, TWO_SA2, TWO_SB2);
    } else {
      S(i) = 0.0f;
    }
  }
}

//! Writes FMT and counts its lines.
template<class... A>
void list(int LINES, std::string_view FMT, const A&... a)
{
  platform::write(LISTING, FMT, a...);
  shell::LINCNT(LINES);
}

} // namespace

void reset_WAVESP()
{
  wavesp_state = {};
}

void WAVESP(int IOPT,
            int NOMG,
            platform::View1<const float> OMG,
            platform::View1<float> S,
            float HS,
            float TZ,
            float& ALPHA,
            float& WP,
            float /*U*/,
            float GAMMA,
            float SIGMAA,
            float SIGMAB,
            float GRAV,
            int& IERR)
{
  const int N = std::min({NOMG, OMG.size(), S.size()});
  switch (IOPT) {
  case 1:
    pierson_moskowitz(N, OMG, S, HS, TZ, WP);
    break;
  case 2:
    jonswap(N, OMG, S, HS, TZ, ALPHA, WP, GAMMA, SIGMAA, SIGMAB, GRAV);
    break;
  default:
    IERR = -1;
    break;
  }
}

void GAUS(int NOMG, float TZ, platform::View1<float> OMG, platform::View1<float> WEIGHT, int& IERR)
{
  const int level = shell::print_level();
  if (level >= 5)
    list(1, GAUS_ENTER_FMT);
  if (level >= 6)
    list(3, GAUS_INPUT_FMT, NOMG, TZ);

  bool failed = false;
  if (TZ == 0.0f) {
    list(3, GAUS_TZ_FMT);
    failed = true;
  } else if (NOMG > GAUS_MAX_POINTS) {
    list(4, GAUS_NOMG_FMT, GAUS_MAX_POINTS);
    failed = true;
  } else if (NOMG >= 1) {
    const float W0 = numerics::TWO_PI_F / (1.4f * TZ);
    const double LOW = static_cast<double>(0.6f * W0);
    const double HIGH = static_cast<double>(6.0f * W0);
    std::array<double, GAUS_MAX_POINTS> B{};
    std::array<double, GAUS_MAX_POINTS> T{};
    std::array<double, GAUS_MAX_POINTS> W{};
    constexpr std::array<double, 2> ENDPTS{0.0, 0.0};
    numerics::GQRULE(1,
                     NOMG,
                     0.0,
                     0.0,
                     0,
                     ENDPTS,
                     platform::View1<double>(B.data(), NOMG),
                     platform::View1<double>(T.data(), NOMG),
                     platform::View1<double>(W.data(), NOMG));
    const double HALF = 0.5 * (HIGH - LOW);
    const double MID = 0.5 * (HIGH + LOW);
    for (int i = 1; i <= std::min({NOMG, OMG.size(), WEIGHT.size()}); ++i) {
      const auto k = static_cast<std::size_t>(i - 1);
      OMG(i) = static_cast<float>(T[k] * HALF + MID);
      WEIGHT(i) = static_cast<float>(W[k] * HALF);
    }
  }
  if (failed) {
    IERR = -1;
    list(3, GAUS_ERROR_FMT, IERR);
    // The inputs, whatever the print level. The outputs were not made: no table of them.
    list(1, WITH_INPUT_FMT);
    list(1, GAUS_VALUES_FMT, NOMG, TZ);
  }
  if (level >= 5)
    list(1, GAUS_LEAVE_FMT);
  if (level >= 7 && !failed) {
    list(3, GAUS_OUTPUT_FMT);
    for (int i = 1; i <= std::min({NOMG, OMG.size(), WEIGHT.size()}); ++i)
      list(1, GAUS_ROW_FMT, i, OMG(i), WEIGHT(i));
  }
  if (level >= 8)
    list(1, GAUS_INTERNAL_FMT);
}

void PRTVSP(int NOMG,
            platform::View1<const float> OMG,
            platform::View1<const float> WK,
            float DEPTH,
            float Z,
            float GRAV,
            platform::View1<const float> S,
            platform::View1<float> HPVSP,
            platform::View1<float> VPVSP,
            platform::View1<float> H,
            platform::View1<float> V,
            int IERR)
{
  const int level = shell::print_level();
  if (level >= 5)
    list(1, PRTVSP_ENTER_FMT);
  if (level >= 6) {
    list(3, PRTVSP_INPUT_FMT, NOMG, DEPTH, Z, GRAV);
    list(2, PRTVSP_INPUT_HEAD_FMT);
    for (int i = 1; i <= std::min({NOMG, OMG.size(), WK.size(), S.size()}); ++i)
      if (!shell::list_finite(
            1, shell::Counted::AFTER, PRTVSP_INPUT_ROW_FMT, i, OMG(i), WK(i), S(i)))
        break;
  }

  const float ZS = std::min(Z - DEPTH, 0.0f);
  const int N = std::min(
    {NOMG, OMG.size(), WK.size(), S.size(), HPVSP.size(), VPVSP.size(), H.size(), V.size()});
  for (int i = 1; i <= N; ++i) {
    const float W = OMG(i);
    const float K = WK(i);
    const float KD = K * DEPTH;
    if (KD < 20.0f) {
      const float SH = std::sinh(KD);
      H(i) = W * std::cosh(K * (DEPTH + ZS)) / SH;
      V(i) = W * std::sinh(K * (DEPTH + ZS)) / SH;
    } else {
      H(i) = W * std::exp(K * ZS);
      V(i) = H(i);
    }
    HPVSP(i) = S(i) * H(i) * H(i);
    VPVSP(i) = S(i) * V(i) * V(i);
  }

  if (IERR < 0) {
    list(3, PRTVSP_ERROR_FMT, IERR);
    list(1, WITH_INPUT_FMT);
  }
  if (level >= 5)
    list(1, PRTVSP_LEAVE_FMT);
  if (level >= 7 || IERR < 0) {
    list(3, PRTVSP_OUTPUT_FMT);
    for (int i = 1; i <= N; ++i)
      if (!shell::list_finite(
            1, shell::Counted::AFTER, PRTVSP_OUTPUT_ROW_FMT, i, HPVSP(i), VPVSP(i)))
        break;
  }
  if (level >= 8)
    list(1, PRTVSP_INTERNAL_FMT);
}

} // namespace waves
