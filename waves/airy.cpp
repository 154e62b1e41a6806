// airy.cpp: the dispersion relation and the Airy set-up of a deterministic wave.
// Notation: w circular frequency [rad/s], k wave number [1/m], d water depth measured from the
// sea floor to still water, g gravity; single precision unless a routine says otherwise.
#include "waves/airy.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "numerics/constants.h"
#include "numerics/machconst.h"
#include "numerics/rootbr.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/safe.h"

#include "waves/wavtab.h"
#include "waves/wthcom.h"

namespace waves {

namespace {

constexpr int LISTING = 6;

// AIRY83 treats 50 steps as no convergence although WK118 allows 200: a wave that needs that
// many is far outside the range of the theory.
constexpr int AIRY_MAX_STEPS = 50;

// clang-format off
constexpr std::string_view REPORT_FMT = "(/'    ITERATION REPORT: '/'       NUMBER OF ITERATIONS   =',I10/'       ACCURACY               =',G10.4/'       CALCULATED WAVE NUMBER =',G10.4/)";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM AIRY83'/'     ERROR FLAG = ',I5)";
constexpr std::string_view NO_CONVERGENCE_FMT = "(/'     CONVERGENCE NOT ACHIEVED WHEN CALCULATING',' THE WAVE NUMBER')";
constexpr std::string_view ENTER_FMT = "('ENTERING SUBROUTINE AIRY83')";
constexpr std::string_view INPUT_FMT = "('    WITH INPUT PARAMETER:'/'    IWAVE=',I10)";
constexpr std::string_view LEAVE_FMT = "('LEAVING SUBROUTINE AIRY83')";
constexpr std::string_view OUTPUT_FMT = "('    WITH OUTPUT PARAMETER:'/'    IERR=',I5)";
// clang-format on

// LINWL: Newton from L0 needs a handful of steps for any positive period and depth; the bound
// only keeps a non-finite input from looping.
constexpr int LINWL_MAX_STEPS = 100;

//! The wave number K > 0 of the Doppler relation OMEGA = sqrt(G K tanh(K D)) + U K, in double
//! precision, by bracketing: the root the secant of WNUMCU misses. D <= 0 is deep water. The
//! residual F(k) = sqrt(G k tanh kD) - OMEGA + U k is concave in k (sqrt(G k tanh kD) is), and
//! F <= 0 up to the still-water wave number k0, which is not below W^2 / G nor W / sqrt(G D).
//! A following current (U > 0) makes F rise everywhere, from -OMEGA at k = 0 to above 0 at
//! k = OMEGA / U: one root, always. Against the current F rises to one maximum (the wave whose
//! group velocity is -U) and falls; the wave runs while that maximum is not below 0, and the
//! root is the smaller one, between k0 and the maximum: the wave whose energy still travels
//! against the current. The maximum lies below G / U^2, past which sqrt(G k) < -U k.
//! False when the current blocks the wave (the maximum is below 0 by more than the rounding of
//! the single-precision inputs) or the inputs give no relation.
bool doppler_root(double W, double G, double D, double U, double& K)
{
  if (!(W > 0.0) || !(G > 0.0) || !(U != 0.0) || !std::isfinite(W) || !std::isfinite(G) ||
      !std::isfinite(U) || std::isnan(D))
    return false;
  const auto F = [W, G, D, U](double k) {
    const double TH = D > 0.0 ? std::tanh(k * D) : 1.0;
    return std::sqrt(G * k * TH) - W + U * k;
  };
  if (U > 0.0) {
    K = numerics::ROOTBR(0.0, W / U, F, 0.0);
    return K > 0.0;
  }
  double KA = W * W / G;
  if (D > 0.0)
    KA = std::max(KA, W / std::sqrt(G * D));
  const double KB = G / (U * U);
  if (!(KA < KB))
    return false;
  // The maximum of F by golden sections on ln k (F is unimodal there too), to 1e-12 of ln k.
  double A = std::log(KA);
  double B = std::log(KB);
  const double R = (std::sqrt(5.0) - 1.0) / 2.0;
  while (B - A > 1.0E-12) {
    const double X1 = B - R * (B - A);
    const double X2 = A + R * (B - A);
    if (F(std::exp(X1)) < F(std::exp(X2)))
      A = X1;
    else
      B = X2;
  }
  const double KP = std::exp(0.5 * (A + B));
  const double FP = F(KP);
  // OMEGA and U come rounded to single precision: a maximum that short of 0 is the current
  // that just blocks the wave, whose wave number is that of the maximum.
  const double ROUNDING = 4.0 * static_cast<double>(numerics::RMCONS(4)) * (W - U * KP);
  if (FP < -ROUNDING)
    return false;
  K = FP <= 0.0 ? KP : numerics::ROOTBR(KA, KP, F, 0.0);
  return K > 0.0;
}

} // namespace

void WK118(float OMEGA, float& WK, float GRAV, float DEPTH, float TOL, int& NIT)
{
  const float TOLE = std::max(TOL, 1e-5f);
  if (OMEGA == 0.0f || GRAV <= 0.0f) {
    WK = 1e-6f;
    NIT = 1000;
    return;
  }
  const float K0 = OMEGA * OMEGA / GRAV;
  if (DEPTH <= 0.0f || K0 * DEPTH >= 20.0f) {
    WK = K0;
    NIT = 0;
    return;
  }
  float K = K0;
  NIT = 0;
  while (NIT < 200) {
    NIT += 1;
    const float TH = std::tanh(K * DEPTH);
    const float R = K0 / K;
    const float DK = (R - TH) / ((1.0f - TH * TH) * DEPTH + R * R / K0);
    K += DK;
    if (DK / K <= TOLE)
      break;
  }
  WK = K;
}

void AIRY83(int IWAVE, int& IERR)
{
  const int level = shell::print_level();
  if (level >= 4)
    platform::write(LISTING, ENTER_FMT);
  if (level >= 5)
    platform::write(LISTING, INPUT_FMT, IWAVE);

  IERR = 0;
  const float H = input::SEATAB.WAVE(IWAVE, input::WAVE_HEIGHT);
  const float T = input::SEATAB.WAVE(IWAVE, input::WAVE_PERIOD);
  const float DEPTH = input::SEATAB.DEPTH;
  const float OMEGA = numerics::TWO_PI_F / T;
  constexpr float TOL = 1e-5f;
  float WK = 0.0f;
  int NIT = 0;
  WK118(OMEGA, WK, input::EXECTL.GRAV, DEPTH, TOL, NIT);

  if (level >= 7 || NIT >= AIRY_MAX_STEPS) {
    platform::write(LISTING, REPORT_FMT, NIT, TOL, WK);
    shell::LINCNT(2);
  }
  if (NIT >= AIRY_MAX_STEPS) {
    IERR = -1;
    platform::write(LISTING, ERROR_FMT, IERR);
    shell::LINCNT(3);
    platform::write(LISTING, NO_CONVERGENCE_FMT);
    shell::LINCNT(3);
  } else {
    auto& WACO = WAVTAB.WACO;
    WACO(IWAVE, WACO_LENGTH) = numerics::TWO_PI_F / WK;
    WACO(IWAVE, WACO_AIRY_OMEGA) = OMEGA;
    WACO(IWAVE, WACO_AIRY_K) = WK;
    WACO(IWAVE, WACO_AIRY_AMPLITUDE) = 0.5f * H;
    WACO(IWAVE, WACO_AIRY_SINH) = WK * DEPTH <= 10.0f ? std::sinh(WK * DEPTH) : 0.0f;
    input::SEATAB.WEXTR(IWAVE, input::WEXTR_CREST) = 0.5f * H;
    input::SEATAB.WEXTR(IWAVE, input::WEXTR_TROUGH) = 0.5f * H;
  }

  if (level >= 4)
    platform::write(LISTING, LEAVE_FMT);
  if (level >= 6)
    platform::write(LISTING, OUTPUT_FMT, IERR);
}

void WNUMCU(float OMEGA, float GRAV, float DEPTH, float U, float& OMEGAR, float& WK)
{
  // The residual F(k) = sqrt(g k tanh(k d)) - OMEGA + U k at the two starting points: k1 solves
  // the relation without the current, k2 with the frequency shifted by the current at k1.
  int NIT = 0;
  float K1 = 0.0f;
  WK118(OMEGA, K1, GRAV, DEPTH, 1e-6f, NIT);
  float F1 = U * K1;
  float K2 = 0.0f;
  WK118(OMEGA - U * K1, K2, GRAV, DEPTH, 1e-6f, NIT);
  float F2 = U * (K2 - K1);
  const float EPS = numerics::RMCONS(3);
  for (int step = 1; step <= 50; ++step) {
    if (std::fabs(F2 - F1) <= EPS)
      break;
    const float K3 = K2 - (K2 - K1) * F2 / (F2 - F1);
    const float WR = std::sqrt(std::tanh(DEPTH * K3) * GRAV * K3);
    const float F3 = WR - OMEGA + U * K3;
    if (std::fabs(F3) < 1e-6f) {
      // A root at a negative wave number is a wave running against the frequency's direction,
      // not the one asked for: the bracketing below decides.
      if (!(K3 > 0.0f))
        break;
      WK = K3;
      OMEGAR = WR;
      return;
    }
    K1 = K2;
    F1 = F2;
    K2 = K3;
    F2 = F3;
  }
  // The secant's absolute test holds only at frequencies of about 1 rad/s and below: from about
  // 10 rad/s (a model in a tank) the single-precision residual is rounded by more than 1e-6, it
  // never passes, and the secant stalls at the root. Without a current there is nothing to
  // solve (both starting residuals are 0).
  if (U == 0.0f) {
    OMEGAR = -1.0f;
    WK = -1.0f;
    return;
  }
  double K = 0.0;
  if (!doppler_root(static_cast<double>(OMEGA),
                    static_cast<double>(GRAV),
                    static_cast<double>(DEPTH),
                    static_cast<double>(U),
                    K)) {
    OMEGAR = -1.0f;
    WK = -1.0f;
    return;
  }
  WK = static_cast<float>(K);
  OMEGAR = std::sqrt(std::tanh(DEPTH * WK) * GRAV * WK);
}

void LINWL(float T, float D, double& L)
{
  const double G = static_cast<double>(WTHCOM.g);
  const double PI = static_cast<double>(WTHCOM.pi);
  const double TD = static_cast<double>(T);
  const double L0 = G * TD * TD / (2.0 * PI);
  L = L0;
  if (!(T > 0.0f) || !(D > 0.0f) || !(L0 > 0.0) || !std::isfinite(L0))
    return; // nothing to iterate on: the deep-water length
  const double A = 2.0 * PI * static_cast<double>(D);
  const double TOL = static_cast<double>(1e-5f);
  for (int step = 1; step <= LINWL_MAX_STEPS; ++step) {
    const double X = A / L;
    const double C = std::cosh(X);
    const double DL = -(L - L0 * std::tanh(X)) / (L0 * X / (L * C * C) + 1.0);
    if (std::fabs(DL / L) <= TOL)
      return;
    L += DL;
  }
}

} // namespace waves
