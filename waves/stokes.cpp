// stokes.cpp: Stokes fifth-order waves: coefficients, set-up and point evaluation.
// Notation: z up from the sea floor, still water at z = DEPTH (d); k wave number, beta = k d,
// epsilon the first-harmonic surface amplitude times k; theta = k (x' - c t), crest at 0.
// Surface eta = (1/k) sum Fn cos(n theta); velocity potential (c/k) sum lambda_n cosh(n k z)
// sin(n theta). Single precision throughout.
#include "waves/stokes.h"

#include <array>
#include <cmath>
#include <string_view>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "numerics/constants.h"
#include "numerics/sns01a.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/safe.h"

#include "waves/reset_internal.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace waves {

namespace {

constexpr int LISTING = 6;

// Beyond k d = 10 the kinematics take the deep-water form: cosh(5 k z) would pass 1e21 there,
// and the exponentials in (d -+ z) carry the same harmonics without it.
constexpr float DEEP_KD = 10.0f;

// Deep water in the solve. The unknowns are k d and epsilon, and SNS01A steps by DSTEP = 1e-5
// and accepts residuals of ACC = 1e-5, both absolute. In deep water k d is near the deep-water
// k0 d = 4 pi^2 d / (g T^2), where a single-precision unit of k d is 4e-6 at 40, 8e-6 at 100:
// the difference Jacobian and the dispersion residual are then rounding noise, and F(1), of
// the size epsilon / (k d), is met only to a few per cent. H 1.5 m, T 6 s in 400 m (k0 d 44.7)
// ended in "6 CALLS OF CALFUN FAILED" while the same wave solved in 100 m with T 3 s (the
// same k0 d), and H 1 m, T 6 s in 400 m solved with its crest 0.8 % low.
// Beyond DEEP_SOLVE_KD the wave is therefore solved at the depth where its k0 d is
// EQUIVALENT_KD, and its k, epsilon and phase speed taken from there: sech^2(k d) is 2e-17 at
// k d = 20, so the height and dispersion equations (in sigma and tanh) are those of infinite
// depth to single precision, and k d's rounding unit is 2e-6, five of them to a step. The
// equivalent depth is 20 g T^2 / (4 pi^2), in the units of the input, and both bounds compare
// k d, so a job in millimetres or a 1:100 tank model takes the same path as full scale in
// metres. Up to k0 d = 30, where the solves hold 4e-6 of the deep-water answer, the wave is
// solved at its own depth as it always was and keeps its results to the last bit.
constexpr float DEEP_SOLVE_KD = 30.0f;
constexpr float EQUIVALENT_KD = 20.0f;

// clang-format off
constexpr std::string_view ENTER_FMT = "('ENTERING SUBROUTINE STOK83')";
constexpr std::string_view INPUT_FMT = "('    WITH INPUT PARAMETER: IWAVE = ',I10)";
constexpr std::string_view LEAVE_FMT = "('LEAVING SUBROUTINE STOK83')";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM STOK83. '/'     ERROR FLAG =',I5)";
constexpr std::string_view ZERO_K_FMT = "(/'     WAVE NUMBER ZERO AFTER SOLVING EQUATION SYSTEM')";
constexpr std::string_view BUMPS_FMT = "(/'     WAVE PROFILE HAS EXTRA BUMP(S) IN THE THROUGH ')";
constexpr std::string_view NO_SOLUTION_FMT = "(/'     NO SOLUTION FOUND FOR EQUATION SYSTEM ')";
constexpr std::string_view NO_WAVE_FMT = "(/'     NO FIFTH ORDER STOKES WAVE WITH THESE',' PROPERTIES EXISTS ')";
// clang-format on

//! The wave whose equations STKRES evaluates: filled by STOK83 before each solve.
struct StokesState {
  float H = 0.0f;
  float T = 0.0f;
  float G = 0.0f;
  float D = 0.0f;
};
StokesState STATE;

//! The surface harmonics F1 .. F5 (index 1 .. 5) at epsilon.
std::array<float, 6> surface_harmonics(const StokesCoefficients& C, float EPS)
{
  const float E2 = EPS * EPS;
  const float E3 = E2 * EPS;
  const float E4 = E3 * EPS;
  const float E5 = E4 * EPS;
  return {0.0f, EPS, E2 * C.B22 + E4 * C.B24, E3 * C.B33 + E5 * C.B35, E4 * C.B44, E5 * C.B55};
}

//! The slope of the profile, sum n Fn sin(n theta): positive from crest to trough for a
//! profile without extra bumps.
float slope(const std::array<float, 6>& F, float THETA)
{
  float S = 0.0f;
  for (int n = 1; n <= 5; ++n)
    S += static_cast<float>(n) * F[static_cast<std::size_t>(n)] *
         std::sin(static_cast<float>(n) * THETA);
  return S;
}

void list_failure(int IERR)
{
  platform::write(LISTING, ERROR_FMT, IERR);
  shell::LINCNT(3);
  if (IERR == -1)
    platform::write(LISTING, ZERO_K_FMT);
  else if (IERR == -2 || IERR == -3)
    platform::write(LISTING, BUMPS_FMT);
  else
    platform::write(LISTING, NO_SOLUTION_FMT);
  shell::LINCNT(3);
  platform::write(LISTING, NO_WAVE_FMT);
  shell::LINCNT(3);
}

//! The Stokes set-up proper: 0 or the failure status.
int solve_stokes(int IWAVE)
{
  const float H = input::SEATAB.WAVE(IWAVE, input::WAVE_HEIGHT);
  const float T = input::SEATAB.WAVE(IWAVE, input::WAVE_PERIOD);
  const float D = input::SEATAB.DEPTH;
  const float G = input::EXECTL.GRAV;
  // The depth of the solve: the wave's own, or in deep water the equivalent depth (see
  // DEEP_SOLVE_KD).
  const float K0D = 39.47842f * D / (G * T * T);
  const bool deep = K0D > DEEP_SOLVE_KD;
  const float DS = deep ? EQUIVALENT_KD / K0D * D : D;
  STATE = {H, T, G, DS};

  // Starting point: the deep-water k0 d and pi k0 H (= k0 H / 2 times 2 pi / 2 pi).
  std::array<float, 2> X{39.47842f * DS / (G * T * T), 19.73921f * H / (G * T * T)};
  std::array<float, 2> F{};
  std::array<float, 4> AJINV{};
  std::array<float, 2 * (2 * 2 + 5)> W{};
  int IPRINT = 0;
  numerics::SNS01A(2,
                   platform::View1<float>(X.data(), 2),
                   platform::View1<float>(F.data(), 2),
                   2,
                   platform::View2<float>(AJINV.data(), 2, 2),
                   1e-5f,
                   1000.0f,
                   1e-5f,
                   1000,
                   IPRINT,
                   platform::View1<float>(W.data(), static_cast<int>(W.size())),
                   STKRES);
  if (IPRINT < 0)
    return -4;
  const float BETA = X[0];
  const float EPS = X[1];
  if (std::fabs(BETA) < 1e-6f)
    return -1;
  const float WK = BETA / DS;
  const float L = numerics::TWO_PI_F / WK;
  // The coefficients at the wave's own k d: those of the profile and the phase speed are the
  // solve's to single precision; the potential's (csch k d) vanish with depth.
  const StokesCoefficients C = stokes_coefficients(deep ? WK * D : BETA);

  // Profile check on the slope between crest and trough.
  const std::array<float, 6> FN = surface_harmonics(C, EPS);
  constexpr float STEP = numerics::PI_F / 200.0f;
  const float SMIN = std::min(slope(FN, STEP), slope(FN, 199.0f * STEP));
  if (SMIN <= 0.0f)
    return -2;
  float THETA = 0.0f;
  for (int m = 1; m <= 199; ++m) {
    THETA += STEP;
    if (slope(FN, THETA) <= 0.5f * SMIN)
      return -3;
  }

  const float E2 = EPS * EPS;
  const float E3 = E2 * EPS;
  const float E4 = E3 * EPS;
  const float E5 = E4 * EPS;
  auto& WACO = WAVTAB.WACO;
  WACO(IWAVE, WACO_LENGTH) = L;
  WACO(IWAVE, WACO_STOKES_EPSILON) = EPS;
  WACO(IWAVE, WACO_STOKES_CELERITY) = std::sqrt((G * C.tau / WK) * (1.0f + E2 * C.C1 + E4 * C.C2));
  WACO(IWAVE, WACO_STOKES_B22) = C.B22;
  WACO(IWAVE, WACO_STOKES_B24) = C.B24;
  WACO(IWAVE, WACO_STOKES_B33) = C.B33;
  WACO(IWAVE, WACO_STOKES_B35) = C.B35;
  WACO(IWAVE, WACO_STOKES_B44) = C.B44;
  WACO(IWAVE, WACO_STOKES_B55) = C.B55;
  WACO(IWAVE, WACO_STOKES_LAMBDA1) = EPS * C.A11 + E3 * C.A13 + E5 * C.A15;
  WACO(IWAVE, WACO_STOKES_LAMBDA1 + 1) = E2 * C.A22 + E4 * C.A24;
  WACO(IWAVE, WACO_STOKES_LAMBDA1 + 2) = E3 * C.A33 + E5 * C.A35;
  WACO(IWAVE, WACO_STOKES_LAMBDA1 + 3) = E4 * C.A44;
  WACO(IWAVE, WACO_STOKES_LAMBDA5) = E5 * C.A55;
  const float ODD = EPS + E3 * C.B33 + E5 * (C.B35 + C.B55);
  const float EVEN = E2 * C.B22 + E4 * (C.B24 + C.B44);
  input::SEATAB.WEXTR(IWAVE, input::WEXTR_CREST) = (ODD + EVEN) / WK;
  input::SEATAB.WEXTR(IWAVE, input::WEXTR_TROUGH) = (ODD - EVEN) / WK;
  return 0;
}

//! The along-heading phase theta = 2 pi (x' - c t) / L of the wave in WAVSTA.
float stokes_phase(std::span<const float, 3> XP, float L, float C)
{
  const auto& S = WAVSTA;
  const float XPR = XP[0] * S.CBETA + XP[1] * S.SBETA;
  return numerics::TWO_PI_F * (XPR - S.TIME * C) / L;
}

} // namespace

void reset_STKRES()
{
  STATE = {};
}

StokesCoefficients stokes_coefficients(float BETA)
{
  const float E = std::exp(-BETA);
  const float E2 = E * E;
  const float S0 = 2.0f * E / (1.0f + E2);
  const float s = S0 * S0;                        // sigma = sech^2 beta
  const float t = 1.0f - 2.0f * E2 / (1.0f + E2); // tau = tanh beta
  const float c = 2.0f * E / (1.0f - E2);         // csch beta
  const float P = 6.0f - s;
  const float Q = 8.0f - 11.0f * s + 3.0f * s * s;

  const float s2 = s * s;
  const float s3 = s2 * s;
  const float s4 = s3 * s;
  const float s5 = s4 * s;
  const float s6 = s5 * s;
  const float s7 = s6 * s;
  const float s8 = s7 * s;
  const float t2 = t * t;
  const float t3 = t2 * t;
  const float t4 = t2 * t2;
  const float t6 = t4 * t2;
  const float t8 = t4 * t4;
  const float t9 = t8 * t;
  const float t10 = t8 * t2;
  const float t12 = t10 * t2;
  const float c2 = c * c;
  const float c3 = c2 * c;
  const float c4 = c2 * c2;
  const float c5 = c4 * c;
  const float c6 = c4 * c2;
  const float c7 = c6 * c;

  StokesCoefficients K{};
  // clang-format off
  K.A11 = c;
  K.A13 = -c * (s + 5.0f) / (8.0f * t4);
  K.A15 = -c * (1184.0f - 1440.0f * s - 1992.0f * s2 + 2641.0f * s3 - 249.0f * s4 + 18.0f * s5) / (1536.0f * t10);
  K.A22 = 0.375f * c4;
  K.A24 = c2 * (192.0f - 424.0f * s - 312.0f * s2 + 480.0f * s3 - 17.0f * s4) / (768.0f * t8);
  K.A33 = c5 * (13.0f * s - 4.0f) / (64.0f * t2);
  K.A35 = c3 * (512.0f + 4224.0f * s - 6800.0f * s2 - 12808.0f * s3 + 16704.0f * s4 - 3154.0f * s5 + 107.0f * s6) / (4096.0f * P * t10);
  K.A44 = c6 * (80.0f - 816.0f * s + 1338.0f * s2 - 197.0f * s3) / (1536.0f * P * t4);
  K.A55 = -c7 * (2880.0f - 72480.0f * s + 324000.0f * s2 - 432000.0f * s3 + 163470.0f * s4 - 16245.0f * s5) / (61440.0f * P * Q * t4);
  K.B22 = (s + 2.0f) / (4.0f * t3);
  K.B24 = (272.0f - 504.0f * s - 192.0f * s2 + 322.0f * s3 + 21.0f * s4) / (384.0f * t9);
  K.B33 = 3.0f * (s3 + 8.0f) / (64.0f * t6);
  K.B35 = (88128.0f - 208224.0f * s + 70848.0f * s2 + 54000.0f * s3 - 21816.0f * s4 + 6264.0f * s5 - 54.0f * s6 - 81.0f * s7) / (12288.0f * P * t12);
  K.B44 = (768.0f - 448.0f * s - 48.0f * s2 + 48.0f * s3 + 106.0f * s4 - 21.0f * s5) / (384.0f * P * t9);
  K.B55 = (192000.0f - 262720.0f * s + 83680.0f * s2 + 20160.0f * s3 - 7280.0f * s4 + 7160.0f * s5 - 1800.0f * s6 - 1050.0f * s7 + 225.0f * s8) / (12288.0f * P * Q * t10);
  K.C1 = (1.0f - s + 1.125f * s2) / t4;
  K.C2 = (3840.0f - 4096.0f * s - 2592.0f * s2 - 1008.0f * s3 + 5944.0f * s4 - 1830.0f * s5 + 147.0f * s6) / (512.0f * P * t10);
  // clang-format on
  K.tau = t;
  return K;
}

void STKRES(int /*N*/, platform::View1<const float> X, platform::View1<float> F)
{
  const float BETA = X(1);
  const float EPS = X(2);
  const StokesCoefficients C = stokes_coefficients(BETA);
  const float E2 = EPS * EPS;
  const float E3 = E2 * EPS;
  const float E5 = E3 * E2;
  const auto& S = STATE;
  F(1) = (EPS + E3 * C.B33 + E5 * (C.B35 + C.B55)) / BETA - S.H / (2.0f * S.D);
  F(2) = BETA * C.tau * (1.0f + E2 * C.C1 + E2 * E2 * C.C2) -
         4.0f * numerics::PI_F * numerics::PI_F * S.D / (S.G * S.T * S.T);
}

void STOK83(int IWAVE, int& IERR)
{
  const int level = shell::print_level();
  if (level >= 4)
    platform::write(LISTING, ENTER_FMT);
  if (level >= 5)
    platform::write(LISTING, INPUT_FMT, IWAVE);
  IERR = solve_stokes(IWAVE);
  if (IERR < 0)
    list_failure(IERR);
  if (level >= 4)
    platform::write(LISTING, LEAVE_FMT);
}

float stokes_surface(std::span<const float, 3> XP)
{
  const int IW = WAVSTA.IW;
  const auto& WACO = WAVTAB.WACO;
  const float L = WACO(IW, WACO_LENGTH);
  const float EPS = WACO(IW, WACO_STOKES_EPSILON);
  const float THETA = stokes_phase(XP, L, WACO(IW, WACO_STOKES_CELERITY));
  const float E2 = EPS * EPS;
  const float E3 = E2 * EPS;
  const float E4 = E3 * EPS;
  const float E5 = E4 * EPS;
  // cos(n theta) by the Chebyshev recurrence cos((n+1) t) = 2 cos t cos(n t) - cos((n-1) t).
  const float C1 = std::cos(THETA);
  const float C2 = 2.0f * C1 * C1 - 1.0f;
  const float C3 = 2.0f * C1 * C2 - C1;
  const float C4 = 2.0f * C1 * C3 - C2;
  const float C5 = 2.0f * C1 * C4 - C3;
  const float SUM = EPS * C1 +
                    (E2 * WACO(IW, WACO_STOKES_B22) + E4 * WACO(IW, WACO_STOKES_B24)) * C2 +
                    (E3 * WACO(IW, WACO_STOKES_B33) + E5 * WACO(IW, WACO_STOKES_B35)) * C3 +
                    E4 * WACO(IW, WACO_STOKES_B44) * C4 + E5 * WACO(IW, WACO_STOKES_B55) * C5;
  return input::SEATAB.DEPTH + L / numerics::TWO_PI_F * SUM;
}

void stokes_kinematics(std::span<const float, 3> XP,
                       std::span<float, 3> VEL,
                       std::span<float, 3> ACC)
{
  const auto& S = WAVSTA;
  const int IW = S.IW;
  const auto& WACO = WAVTAB.WACO;
  const float L = WACO(IW, WACO_LENGTH);
  const float EPS = WACO(IW, WACO_STOKES_EPSILON);
  const float C = WACO(IW, WACO_STOKES_CELERITY);
  const float THETA = stokes_phase(XP, L, C);
  const float WK = numerics::TWO_PI_F / L;
  const float DEPTH = input::SEATAB.DEPTH;
  const float Z = XP[2];

  // sin(n theta), cos(n theta) by rotation.
  std::array<float, 6> CN{};
  std::array<float, 6> SN{};
  CN[1] = std::cos(THETA);
  SN[1] = std::sin(THETA);
  for (std::size_t n = 2; n <= 5; ++n) {
    CN[n] = CN[n - 1] * CN[1] - SN[n - 1] * SN[1];
    SN[n] = SN[n - 1] * CN[1] + CN[n - 1] * SN[1];
  }

  float U = 0.0f;
  float W = 0.0f;
  float AX = 0.0f;
  float AZ = 0.0f;
  if (WK * DEPTH > DEEP_KD) {
    // Deep water: A1 P1 etc. with e = exp(-k (d - z)), f = exp(-k (d + z)). The third
    // harmonic's constant 0.25 eps^5 is the limit of 3 lambda_3 cosh(3 k z) exp(-3 k d) as
    // k d grows (lambda_3 -> eps^5 csch^3(beta) / 48); a larger constant made the kinematics
    // jump where the two forms meet.
    const float E2 = EPS * EPS;
    const std::array<float, 4> A{0.0f,
                                 0.5f * EPS * (2.0f - 1.25f * E2 - (37.0f / 24.0f) * E2 * E2),
                                 E2 * E2,
                                 0.25f * E2 * E2 * EPS};
    const float E = std::exp(-WK * (DEPTH - Z));
    const float FF = std::exp(-WK * (DEPTH + Z));
    float EN = 1.0f;
    float FN = 1.0f;
    for (std::size_t n = 1; n <= 3; ++n) {
      EN *= E;
      FN *= FF;
      const float P = A[n] * (EN + FN);
      const float M = A[n] * (EN - FN);
      const float RN = static_cast<float>(n);
      U += P * CN[n];
      W += M * SN[n];
      AX += RN * P * SN[n];
      AZ -= RN * M * CN[n];
    }
  } else {
    const std::array<float, 6> LAMBDA{0.0f,
                                      WACO(IW, WACO_STOKES_LAMBDA1),
                                      WACO(IW, WACO_STOKES_LAMBDA1 + 1),
                                      WACO(IW, WACO_STOKES_LAMBDA1 + 2),
                                      WACO(IW, WACO_STOKES_LAMBDA1 + 3),
                                      WACO(IW, WACO_STOKES_LAMBDA5)};
    const float E = std::exp(WK * Z);
    const float EI = 1.0f / E;
    float EN = 1.0f;
    float ENI = 1.0f;
    for (std::size_t n = 1; n <= 5; ++n) {
      EN *= E;
      ENI *= EI;
      const float RN = static_cast<float>(n);
      const float CH = RN * LAMBDA[n] * 0.5f * (EN + ENI);
      const float SH = RN * LAMBDA[n] * 0.5f * (EN - ENI);
      U += CH * CN[n];
      W += SH * SN[n];
      AX += RN * CH * SN[n];
      AZ -= RN * SH * CN[n];
    }
  }
  U *= C;
  W *= C;
  AX *= WK * C * C;
  AZ *= WK * C * C;
  VEL[0] = U * S.CBETA;
  VEL[1] = U * S.SBETA;
  VEL[2] = W;
  ACC[0] = AX * S.CBETA;
  ACC[1] = AX * S.SBETA;
  ACC[2] = AZ;
}

} // namespace waves
