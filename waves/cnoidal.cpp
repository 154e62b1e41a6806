// cnoidal.cpp: cnoidal waves: elliptic integrals and functions, the set-up and the point
// evaluation.
// Notation: z up from the sea floor, still water at z = d; k the elliptic modulus, k' its
// complement, K and E the complete integrals; eta = H cn^2(2 K x / L) - YT in the frame of the
// wave, crest at x = 0. Double precision unless an interface says otherwise.
#include "waves/cnoidal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "numerics/constants.h"
#include "numerics/machconst.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/safe.h"

#include "waves/kinematics.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"
#include "waves/wthcom.h"

namespace waves {

namespace {

constexpr int LISTING = 6;

// The mean iterations converge quadratically: a handful of steps for any modulus in (0, 1).
// The bound only ends a trial without value (NaN), which would never meet the test.
constexpr int MAX_MEAN_STEPS = 40;
constexpr std::size_t JACELL_MAX_HALVINGS = 12;

constexpr int MAX_NEWTON_STEPS = 20;
// The division of a trial by 10 stops here: below it the difference quotient of CNORES loses
// its value (at k' = 0 its two points coincide), and only periods of several hundred seconds in
// shallow water come this far.
constexpr double KP_FLOOR = 1e-6;

// clang-format off
constexpr std::string_view ENTER_FMT = "('ENTERING SUBROUTINE CNOD83')";
constexpr std::string_view INPUT_FMT = "('    WITH INPUT PARAMETER:'/'    IWAVE=',I10)";
constexpr std::string_view LEAVE_FMT = "('LEAVING SUBROUTINE CNOD83')";
constexpr std::string_view OUTPUT_FMT = "('    WITH OUTPUT PARAMETER:'/'    IERR=',I5)";
constexpr std::string_view PERIOD_NOTE_FMT = "(' CNOD83: ESTIMATED MIN PERIOD FOR THIS ','DEPTH (SEC) =',F7.2)";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM CNOD83'/'     ERROR FLAG = ',I5)";
constexpr std::string_view ELLIPTIC_FMT = "('     ERROR RETURN FROM ELLIPTIC INTEGRALS: ',2I4)";
constexpr std::string_view NO_WAVE_FMT = "('     NO CNOIDAL WAVE EXISTS WITH THESE PROPERTIES')";
constexpr std::string_view NO_CONVERGENCE_FMT = "('     SOLUTION DID NOT CONVERGE IN 20 ITERATIONS')";
// clang-format on

//! G(x) of CNORES: the cnoidal celerity equation at the trial complementary modulus x.
double celerity_residual(double X)
{
  const auto& W = WTHCOM;
  const double H = W.cnoidal_h;
  const double D = W.cnoidal_d;
  const double T = W.cnoidal_t;
  const double G = W.cnoidal_g;
  const double X2 = X * X;
  const double A = H * X2 / (1.0 - X2);
  const double B = A + H; // H / k^2
  double K = 0.0;
  double E = 0.0;
  int IER = 0;
  ELLK(K, X, IER);
  ELLE(E, X, IER);
  const double Y = E * B / K;
  const double DT = D / T;
  return (D + 2.0 * A + H - 3.0 * Y) - (16.0 / 3.0) * K * K * DT * DT * (D / G) / B;
}

//! The Newton iteration on k': 0 with KP the solution, or the failure status.
int solve_modulus(double& KP)
{
  KP = 0.5;
  double previous = static_cast<double>(numerics::RMCONS(2));
  int count = 0;
  for (;;) {
    double F = 0.0;
    double DF = 0.0;
    CNORES(KP, F, DF, 1);
    if (!std::isfinite(F) || !std::isfinite(DF) || DF == 0.0)
      return -2; // a residual without value: no wave, never a Newton step on NaN
    const double KN = KP - F / DF;
    if (F > 0.0001) {
      KP /= 10.0;
      if (KP < KP_FLOOR)
        return -2;
      continue;
    }
    if (KN > 1.0)
      return -2;
    if (std::fabs(1.0 - KN / KP) <= 0.0001) {
      KP = KN;
      return 0;
    }
    if (++count > MAX_NEWTON_STEPS)
      return -3;
    if (std::fabs(F) > previous)
      return -2;
    previous = std::fabs(F);
    KP = KN;
    // The elliptic integrals have no value at k' <= 0 (d 30, H 3, T 8 steps there after three
    // iterations): no cnoidal wave.
    if (!(KP > 0.0))
      return -2;
  }
}

void list_failure(int IERR, int IER1, int IER2)
{
  platform::write(LISTING, ERROR_FMT, IERR);
  shell::LINCNT(3);
  if (IERR == -1)
    platform::write(LISTING, ELLIPTIC_FMT, IER1, IER2);
  else if (IERR == -2)
    platform::write(LISTING, NO_WAVE_FMT);
  else
    platform::write(LISTING, NO_CONVERGENCE_FMT);
  shell::LINCNT(1);
}

//! The cnoidal set-up proper: 0 or the failure status.
int solve_cnoidal(int IWAVE)
{
  auto& W = WTHCOM;
  const float GRAV = input::EXECTL.GRAV;
  W.g = GRAV;
  W.pi = numerics::PI_F;
  W.cnoidal_equation = 1;
  W.cnoidal_h = static_cast<double>(input::SEATAB.WAVE(IWAVE, input::WAVE_HEIGHT));
  W.cnoidal_t = static_cast<double>(input::SEATAB.WAVE(IWAVE, input::WAVE_PERIOD));
  W.cnoidal_d = static_cast<double>(input::SEATAB.DEPTH);
  W.cnoidal_g = static_cast<double>(GRAV);
  const double H = W.cnoidal_h;
  const double D = W.cnoidal_d;
  if (shell::print_level() < 0) {
    platform::write(LISTING, PERIOD_NOTE_FMT, 7.0 * std::sqrt(D / W.cnoidal_g));
    shell::LINCNT(1);
  }

  double KP = 0.0;
  const int status = solve_modulus(KP);
  if (status < 0)
    return status;

  const double KP2 = KP * KP;
  const double A = H * KP2 / (1.0 - KP2);
  double K = 0.0;
  double E = 0.0;
  int IER1 = 0;
  int IER2 = 0;
  ELLK(K, KP, IER1);
  ELLE(E, KP, IER2);
  if (IER1 != 0 || IER2 != 0) {
    list_failure(-1, IER1, IER2);
    return -1;
  }
  W.yt = E * (H + A) / K - A;
  W.kp2 = KP2;
  W.length = std::sqrt((16.0 / 3.0) * D * D * D / (H + A)) * K;
  W.k_integral = K;
  W.trough_height = D - W.yt;

  auto& WACO = WAVTAB.WACO;
  WACO(IWAVE, WACO_LENGTH) = static_cast<float>(W.length);
  WACO(IWAVE, WACO_CNOIDAL_YT) = static_cast<float>(W.yt);
  WACO(IWAVE, WACO_CNOIDAL_KP2) = static_cast<float>(W.kp2);
  WACO(IWAVE, WACO_CNOIDAL_K_INTEGRAL) = static_cast<float>(W.k_integral);
  WACO(IWAVE, WACO_CNOIDAL_TROUGH_HEIGHT) = static_cast<float>(W.trough_height);
  float ETA = 0.0f;
  CNOSUR(0.0f, ETA);
  input::SEATAB.WEXTR(IWAVE, input::WEXTR_CREST) = ETA;
  CNOSUR(numerics::PI_F, ETA);
  input::SEATAB.WEXTR(IWAVE, input::WEXTR_TROUGH) = -ETA;
  return 0;
}

//! The cnoidal wave WAVSTA.IW into WTHCOM, and its phase at XP.
float load_wave(std::span<const float, 3> XP)
{
  const auto& S = WAVSTA;
  const auto& WACO = WAVTAB.WACO;
  auto& W = WTHCOM;
  const int IW = S.IW;
  W.cnoidal_h = static_cast<double>(S.H);
  W.cnoidal_t = static_cast<double>(S.T);
  W.cnoidal_d = static_cast<double>(input::SEATAB.DEPTH);
  W.cnoidal_g = static_cast<double>(input::EXECTL.GRAV);
  W.yt = static_cast<double>(WACO(IW, WACO_CNOIDAL_YT));
  W.kp2 = static_cast<double>(WACO(IW, WACO_CNOIDAL_KP2));
  W.length = static_cast<double>(WACO(IW, WACO_LENGTH));
  W.k_integral = static_cast<double>(WACO(IW, WACO_CNOIDAL_K_INTEGRAL));
  W.trough_height = static_cast<double>(WACO(IW, WACO_CNOIDAL_TROUGH_HEIGHT));
  const float L = WACO(IW, WACO_LENGTH);
  const float C = L / S.T;
  const float XPR = XP[0] * S.CBETA + XP[1] * S.SBETA;
  return numerics::TWO_PI_F * (XPR - S.TIME * C) / L;
}

} // namespace

void ELLK(double& RES, double KP, int& IER)
{
  IER = 0;
  if (KP == 0.0) {
    RES = static_cast<double>(numerics::RMCONS(2)); // K grows without bound as k' -> 0
    return;
  }
  if (KP >= 1.0) {
    IER = 1;
    return;
  }
  if (KP >= 0.999999999) {
    RES = numerics::PI / (1.0 + KP);
    return;
  }
  double A = 1.0;
  double B = KP;
  for (int step = 0; step < MAX_MEAN_STEPS; ++step) {
    const double B0 = B;
    B = std::sqrt(A * B);
    A = 0.5 * (A + B0);
    if (A - B <= 1e-9 * A)
      break;
  }
  RES = numerics::PI / (A + B);
}

void ELLE(double& RES, double KP, int& IER)
{
  IER = 0;
  if (KP <= 1e-35) {
    RES = 1.0;
    return;
  }
  const double M = KP * KP;
  double A = 2.0;
  double B = 1.0 + M;
  double C = 2.0 * M;
  double Q = M;
  double P = 1.0;
  double A1 = A;
  for (int step = 0; step < MAX_MEAN_STEPS; ++step) {
    const double G = 2.0 * std::sqrt(Q);
    A1 = A + G;
    C = 2.0 * (C + P * G);
    P = B;
    B = B + C / A1;
    if (G / A >= 0.999999995)
      break;
    Q = G * A;
    A = A1;
  }
  RES = 0.5 * numerics::PI * B / A1;
}

void JACELL(double& SN, double& CN, double& DN, double X, double SCK)
{
  if (SCK == 0.0) {
    SN = std::tanh(X);
    CN = 1.0 / std::cosh(X);
    DN = CN;
    return;
  }
  if (SCK < 0.0) {
    // k > 1: the reciprocal modulus 1/k, parameter -SCK / (1 - SCK), argument X k.
    const double R = std::sqrt(1.0 - SCK);
    double SN1 = 0.0;
    double CN1 = 0.0;
    double DN1 = 0.0;
    JACELL(SN1, CN1, DN1, X * R, -SCK / (1.0 - SCK));
    SN = SN1 / R;
    CN = DN1;
    DN = CN1;
    return;
  }
  // Descending Landen: a_n, b_n the means from 1 and k', c_n = (a_{n-1} - b_{n-1}) / 2.
  std::array<double, JACELL_MAX_HALVINGS + 1> A{};
  std::array<double, JACELL_MAX_HALVINGS + 1> C{};
  A[0] = 1.0;
  double B = std::sqrt(SCK);
  std::size_t N = 0;
  while (N < JACELL_MAX_HALVINGS && !(std::fabs(A[N] - B) <= 1e-9 * A[N])) {
    const double AN = A[N];
    A[N + 1] = 0.5 * (AN + B);
    C[N + 1] = 0.5 * (AN - B);
    B = std::sqrt(AN * B);
    ++N;
  }
  // phi_N = 2^N a_N X; phi_{n-1} = (phi_n + asin(c_n sin(phi_n) / a_n)) / 2.
  double PHI = std::ldexp(A[N] * X, static_cast<int>(N));
  for (std::size_t n = N; n >= 1; --n)
    PHI = 0.5 * (PHI + std::asin(C[n] * std::sin(PHI) / A[n]));
  SN = std::sin(PHI);
  CN = std::cos(PHI);
  // dn^2 = k'^2 + k^2 cn^2: a sum of two positive terms, accurate also where sn is near 1
  // (where cos(phi_0) / cos(phi_1 - phi_0) is 0 / 0).
  DN = std::sqrt(SCK + (1.0 - SCK) * CN * CN);
}

void CNORES(double KP, double& F, double& DF, int /*IEQN*/)
{
  F = celerity_residual(KP);
  const double G2 = celerity_residual(0.9999 * KP);
  DF = (F - G2) / (0.0001 * KP);
}

void CNOD83(int IWAVE, int& IERR)
{
  const int level = shell::print_level();
  if (level >= 4)
    platform::write(LISTING, ENTER_FMT);
  if (level >= 5)
    platform::write(LISTING, INPUT_FMT, IWAVE);
  forget_evaluator_blocks(); // the solve writes WTHCOM
  IERR = solve_cnoidal(IWAVE);
  if (IERR == -2 || IERR == -3)
    list_failure(IERR, 0, 0);
  if (level >= 4)
    platform::write(LISTING, LEAVE_FMT);
  if (level >= 6)
    platform::write(LISTING, OUTPUT_FMT, IERR);
}

void CNOSUR(float PHASE, float& ETA)
{
  auto& W = WTHCOM;
  const double X = W.k_integral * static_cast<double>(PHASE) / numerics::PI;
  JACELL(W.sn, W.cn, W.dn, X, W.kp2);
  ETA = static_cast<float>(W.cnoidal_h * W.cn * W.cn - W.yt);
}

void CNOKIN(float Z, float ZW)
{
  auto& W = WTHCOM;
  const double H = W.cnoidal_h;
  const double D = W.cnoidal_d;
  const double C0 = std::sqrt(W.cnoidal_g * D);
  const double C = W.length / W.cnoidal_t;
  const double ETA = static_cast<double>(ZW) - D;
  const double E = ETA / D;
  const double z = static_cast<double>(Z);
  const double AL = W.k_integral / W.length;
  const double K2 = 1.0 - W.kp2;
  const double SN = W.sn;
  const double CN = W.cn;
  const double DN = W.dn;
  const double SN2 = SN * SN;
  const double CN2 = CN * CN;
  const double DN2 = DN * DN;

  // The x-derivatives of eta = H cn^2(2 K x / L) - YT; in time -c times those in x.
  const double EX = -4.0 * H * AL * SN * CN * DN;
  const double EXX = -8.0 * H * AL * AL * ((DN2 - K2 * SN2) * CN2 - SN2 * DN2);
  const double EXXX = 64.0 * H * AL * AL * AL * SN * CN * DN * (DN2 - K2 * (SN2 - CN2));
  const double P4 = (9.0 * DN2 - K2 * (SN2 - CN2)) * CN2 * SN2 * K2 + DN2 * DN2 * (SN2 - CN2);
  const double Q4 = (SN2 * SN2 + CN2 * CN2) * K2 * DN2;
  const double EXXXX = -128.0 * H * AL * AL * AL * AL * (P4 - Q4);
  const double ET = -C * EX;
  const double EXT = -C * EXX;
  const double EXXT = -C * EXXX;
  const double EXXXT = -C * EXXXX;

  const double P = (1.0 - 0.5 * E) / D;
  const double Z2D = z * z / (2.0 * D);
  const double U = C0 * (E - 0.25 * E * E + (D / 3.0 - Z2D) * EXX);
  const double WV = -C0 * z * (EX * P + (D - Z2D) * EXXX / 3.0);
  const double UX = C0 * ((D / 3.0 - Z2D) * EXXX + EX * P);
  const double UZ = -C0 * z * EXX / D;
  const double UT = C0 * (ET * P + (D / 3.0 - Z2D) * EXXT);
  const double WX = -C0 * z * (P * EXX - EX * EX / (2.0 * D * D) + (D - Z2D) * EXXXX / 3.0);
  const double WZ = -UX;
  const double WT = -C0 * z * (P * EXT - EX * ET / (2.0 * D * D) + (D - Z2D) * EXXXT / 3.0);
  W.u = U;
  W.w = WV;
  W.ax = U * UX + WV * UZ + UT;
  W.az = U * WX + WV * WZ + WT;
}

float cnoidal_surface(std::span<const float, 3> XP)
{
  const float THETA = load_wave(XP);
  float ETA = 0.0f;
  CNOSUR(THETA, ETA);
  return input::SEATAB.DEPTH + ETA;
}

void cnoidal_kinematics(std::span<const float, 3> XP,
                        std::span<float, 3> VEL,
                        std::span<float, 3> ACC,
                        float& ZW)
{
  const float THETA = load_wave(XP);
  float ETA = 0.0f;
  CNOSUR(THETA, ETA);
  ZW = input::SEATAB.DEPTH + ETA;
  CNOKIN(std::min(XP[2], ZW), ZW);
  const auto& W = WTHCOM;
  const auto& S = WAVSTA;
  const float U = static_cast<float>(W.u);
  const float AX = static_cast<float>(W.ax);
  VEL[0] = U * S.CBETA;
  VEL[1] = U * S.SBETA;
  VEL[2] = static_cast<float>(W.w);
  ACC[0] = AX * S.CBETA;
  ACC[1] = AX * S.SBETA;
  ACC[2] = static_cast<float>(W.az);
}

} // namespace waves
