// stream.cpp: stream-function waves: set-up, iteration, surface and kinematics.
// Notation: z up from the sea floor, still water at z = D; theta = k x - w t, crest at 0;
// L = X(1), k = 2 pi / L, C = L / T; X(n+1), n = 1 .. N, the coefficients of sinh(n k z)
// cos(n theta); X(N+2) = Q, minus the stream function on the surface. Phase points
// theta_j = (j - 1) pi / 36, j = 1 .. 37, crest to trough; integrals over the half wave by
// Simpson's rule on them. Double precision; g, pi, H, T, D single as WTHCOM keeps them.
// Method: R. G. Dean, "Stream function representation of nonlinear ocean waves", J. Geophys.
// Res. 70 (1965), with the least-squares fit of the dynamic surface condition of
// Chaplin (1980) and the breaking index of Dean (1974).
#include "waves/stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "input/blocks/convert.h"
#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "numerics/constants.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/safe.h"

#include "waves/airy.h"
#include "waves/kinematics.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"
#include "waves/wthcom.h"

namespace waves {

namespace {

constexpr int LISTING = 6;
constexpr int NPOINTS = 37;         // phase points of the half wave
constexpr int MAX_SYSTEM = 26;      // the bordered system: N + 4 <= 26
constexpr int MAX_UNKNOWNS = 24;    // L, N coefficients, Q
constexpr int ETAPT_MAX_STEPS = 20; // steps of the surface iteration
constexpr int DEFAULT_ORDER = 8;
// Steps of cos theta in the surface table of the point queries (65 surface solves a wave, about
// 65 times a point's solve, once).
constexpr int SURFACE_STEPS = 64;

// The largest n k z of a harmonic: exp(709.78) is the largest double. 700 leaves room for the
// surface iterates above the crest and for the length growing during the solve.
constexpr double HARMONIC_LIMIT = 700.0;

// cos(j pi/32), j = 0 .. 16, correctly rounded (200-bit evaluation; an exact zero at pi/2, so
// that small phases keep their sine).
constexpr std::array<double, 17> QUARTER_COS{1,
                                             0.99518472667219693,
                                             0.98078528040323043,
                                             0.95694033573220882,
                                             0.92387953251128674,
                                             0.88192126434835505,
                                             0.83146961230254524,
                                             0.77301045336273699,
                                             0.70710678118654757,
                                             0.63439328416364549,
                                             0.55557023301960218,
                                             0.47139673682599764,
                                             0.38268343236508978,
                                             0.29028467725446239,
                                             0.19509032201612828,
                                             0.098017140329560604,
                                             0};

// cos(j pi/32), j = 0 .. 63, the table of cos_sin: the quarter above by the symmetries of the
// circle, which only change signs (the zeros at pi/2 and 3 pi/2 stay +0).
constexpr std::array<double, 64> COS_TABLE = [] {
  std::array<double, 64> T{};
  for (std::size_t j = 0; j < T.size(); ++j) {
    const std::size_t r = j % 32; // cos(j pi/32) = -cos((j - 32) pi/32)
    const double v = r <= 16 ? QUARTER_COS[r] : -QUARTER_COS[32 - r];
    T[j] = j < 32 || v == 0.0 ? v : -v;
  }
  return T;
}();

// Breaking index in feet and seconds: 32.185 ft/s^2 is gravity, so g / 32.185 turns the index
// into the input's unit.
constexpr float G_FEET = 32.185f;

// clang-format off
constexpr std::string_view ENTER_FMT = "('ENTERING SUBROUTINE SSFN83')";
constexpr std::string_view INPUT_FMT = "('    WITH INPUT PARAMETER:'/'    IWAVE=',I10)";
constexpr std::string_view LEAVE_FMT = "('LEAVING SUBROUTINE SSFN83')";
constexpr std::string_view OUTPUT_FMT = "('    WITH OUTPUT PARAMETER:'/'    IERR=',I5)";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM SSFN83'/'     ERROR FLAG = ',I5)";
constexpr std::string_view BREAKING_FMT = "('     WAVE HT OF ',F6.2,' EXCEEDS','     BREAKING HEIGHT OF APPROXIMATELY ',F8.2/'     CHECK YOUR INPUT PARAMETERS')";
constexpr std::string_view ORDER_FMT = "('     STREAM FUNCTION ORDER',I4,' IS OUTSIDE THE RANGE 1 TO',I3)";
constexpr std::string_view OVERFLOW_FMT = "('     WAVE TOO SHORT FOR ITS DEPTH AT THIS ORDER: ITS HARMONICS EXCEED DOUBLE PRECISION'/'     (ORDER TIMES WAVE NUMBER TIMES DEPTH PLUS HEIGHT =',G12.4,', AT MOST',F6.1,')')";
constexpr std::string_view BREAK_NOTE_FMT = "(' SSFN83:',' INPUT WAVE PARAMETERS WITHIN',' ACCURACY OF BREAK INDEX')";
constexpr std::string_view STREAM_ERROR_FMT = "(/' *** ERROR RETURN FROM STREAM'/'     ERROR FLAG = ',I5)";
constexpr std::string_view IMPOSSIBLE_FMT = "('     CONVERGENCE IMPOSSIBLE -- CHECK INPUT ***')";
constexpr std::string_view DIVERGING_FMT = "(' STREAM: SOLUTION DIVERGING -- PROGRAM',' RESTARTING WITH MORE DAMPING')";
constexpr std::string_view NOCONV_FMT = "(' FSCALC: 20 ITERATIONS ON ETA FAILED TO CONVERGE')";
constexpr std::string_view AGREE_FMT = "(' FSCALC: ETAS AGREE WITHIN 0.001 IN ',I4,' ITERATIONS')";
constexpr std::string_view HEIGHT_FMT = "(' FSCALC: WAVE HT THIS ITERATION =',F8.2)";
constexpr std::string_view BERNOULLI_FMT = "(' CFF   : BERNOULLI CONSTANT = ',F7.2)";
constexpr std::string_view RMS_FMT = "(' CFF   : RMS ERROR IN DFSBC = ',1P,E9.3)";
constexpr std::string_view MSL_FMT = "(' CFF   : MSL ERROR          = ',1P,E12.4)";
constexpr std::string_view SINGULAR_FMT = "(' CFF   : *** WARNING: CFF MATRIX IS SINGULAR',' -- CHECK STREAM FUNCTION RESULTS ***')";
constexpr std::string_view ITERATION_FMT = "(//' CFF   : ITERATION',I4)";
// clang-format on

bool notes()
{
  return shell::print_level() < 0;
}

//! Simpson weight of point j of the 37 (without the factor dtheta / 3).
double simpson(int j)
{
  if (j == 1 || j == NPOINTS)
    return 1.0;
  return j % 2 == 0 ? 4.0 : 2.0;
}

//! exp(n x) and exp(-n x), n = 1 .. N, from E = exp(x): products in four interleaved chains,
//! so that the multiplications do not wait on each other one by one.
void exp_powers(double E, int N, std::array<double, 25>& EP, std::array<double, 25>& EM)
{
  const double EI = 1.0 / E;
  EP[1] = E;
  EM[1] = EI;
  EP[2] = E * E;
  EM[2] = EI * EI;
  EP[3] = EP[2] * E;
  EM[3] = EM[2] * EI;
  EP[4] = EP[2] * EP[2];
  EM[4] = EM[2] * EM[2];
  for (std::size_t n = 5; n <= static_cast<std::size_t>(N); ++n) {
    EP[n] = EP[n - 4] * EP[4];
    EM[n] = EM[n - 4] * EM[4];
  }
}

// Two doubles in one register (GCC and Clang vector extension, SSE2 on x86-64): the harmonic
// sums of the point queries run two harmonics at a time. Measured at order 20 (one core of the
// development machine, shared with other builds): scalar sums with the harmonics of the phase
// read from WTHCOM's point tables about 250 ns per kinematics point; pairs, the phase's
// harmonics kept contiguous and no surface solve below the trough about 145 ns.
using Pair = double __attribute__((vector_size(16)));

Pair load_pair(const double* p)
{
  Pair v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

double sum_lanes(Pair a, Pair b)
{
  return (a[0] + a[1]) + (b[0] + b[1]);
}

//! cos(n theta) and sin(n theta) of one phase, harmonic n at index n - 1 (room for whole
//! blocks of four).
struct Phase {
  std::array<double, MAX_UNKNOWNS> C;
  std::array<double, MAX_UNKNOWNS> S;
};

//! exp(n x) and exp(-n x) for n = 1 .. 4 from E = exp(x), as two pairs each, and the step
//! exp(+-4 x) to the next four.
struct HarmonicChains {
  Pair P01, P23, M01, M23, P4, M4;
  explicit HarmonicChains(double E)
  {
    const double EI = 1.0 / E;
    const double E2 = E * E;
    const double EI2 = EI * EI;
    const double E4 = E2 * E2;
    const double EI4 = EI2 * EI2;
    P01 = Pair{E, E2};
    P23 = Pair{E2 * E, E4};
    M01 = Pair{EI, EI2};
    M23 = Pair{EI2 * EI, EI4};
    P4 = Pair{E4, E4};
    M4 = Pair{EI4, EI4};
  }
  void step()
  {
    P01 *= P4;
    P23 *= P4;
    M01 *= M4;
    M23 *= M4;
  }
  double p(int l) const { return l < 2 ? P01[l] : P23[l - 2]; }
  double m(int l) const { return l < 2 ? M01[l] : M23[l - 2]; }
};

//! The surface condition at one phase point, ready for repeated evaluation: A(n) = X(n+1)
//! cos(n theta_j) and B(n) = n A(n), n = 1 .. N, stored from index 0.
struct SurfaceCondition {
  int N = 0;
  double WK = 0.0; // wave number
  double C = 0.0;  // phase speed
  double D = 0.0;  // depth
  double Q = 0.0;  // X(N+2)
  double SHEAR = 0.0;
  std::array<double, MAX_UNKNOWNS> A; // filled up to N
  std::array<double, MAX_UNKNOWNS> B;
};

//! The condition at a phase given by its harmonics (X from WTHCOM; the wave number WK and the
//! phase speed C of its length).
SurfaceCondition surface_condition(const Phase& P, double WK, double C, double SHEAR)
{
  const auto& W = WTHCOM;
  SurfaceCondition s;
  s.N = W.NN - 1;
  s.WK = WK;
  s.C = C;
  s.D = static_cast<double>(W.D);
  s.Q = W.X(s.N + 2);
  s.SHEAR = SHEAR;
  for (int n = 1; n <= s.N; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    const double A = W.X(n + 1) * P.C[i];
    s.A[i] = A;
    s.B[i] = static_cast<double>(n) * A;
  }
  return s;
}

SurfaceCondition surface_condition(int J, double SHEAR)
{
  const auto& W = WTHCOM;
  SurfaceCondition s;
  s.N = W.NN - 1;
  const double L = W.X(1);
  s.WK = 2.0 * static_cast<double>(W.pi) / L;
  s.C = L / static_cast<double>(W.T);
  s.D = static_cast<double>(W.D);
  s.Q = W.X(s.N + 2);
  s.SHEAR = SHEAR;
  for (int n = 1; n <= s.N; ++n) {
    const double A = W.X(n + 1) * W.CSTAB(J, n);
    s.A[static_cast<std::size_t>(n - 1)] = A;
    s.B[static_cast<std::size_t>(n - 1)] = static_cast<double>(n) * A;
  }
  return s;
}

//! F and dF/deta of the condition at elevation ETA: one exponential, the harmonics by products
//! (four interleaved chains), two harmonics per operation.
void evaluate(const SurfaceCondition& s, double ETA, double& F, double& DF)
{
  const double Z = s.D + ETA;
  HarmonicChains h(std::exp(s.WK * Z));
  Pair SS01{0.0, 0.0};
  Pair SS23{0.0, 0.0};
  Pair SD01{0.0, 0.0};
  Pair SD23{0.0, 0.0};
  const int NB = s.N / 4 * 4;
  for (int b = 0; b < NB; b += 4) {
    const double* A = s.A.data() + b;
    const double* B = s.B.data() + b;
    SS01 += load_pair(A) * (h.P01 - h.M01);
    SS23 += load_pair(A + 2) * (h.P23 - h.M23);
    SD01 += load_pair(B) * (h.P01 + h.M01);
    SD23 += load_pair(B + 2) * (h.P23 + h.M23);
    h.step();
  }
  double TS = 0.0;
  double TD = 0.0;
  for (int n = NB; n < s.N; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    TS += s.A[i] * (h.p(n - NB) - h.m(n - NB));
    TD += s.B[i] * (h.p(n - NB) + h.m(n - NB));
  }
  const double SUMS = 0.5 * (sum_lanes(SS01, SS23) + TS);
  const double SUMD = 0.5 * s.WK * (sum_lanes(SD01, SD23) + TD);
  F = s.Q - s.C * ETA + 0.5 * s.SHEAR * Z * Z - SUMS;
  DF = -s.C + s.SHEAR * Z - SUMD;
}

//! The sums of u, w, du/dx and du/dz (without current and shear) at height Z: q = n k X(n+1)
//! cos(n theta), r the same with the sine; u = -sum q ch, w = -sum r sh, du/dx = sum n k r ch,
//! du/dz = -sum n k q sh, ch and sh the hyperbolic functions of n k Z. XC holds X(2) ..
//! X(N+1); two harmonics per operation, the harmonics by products.
struct FlowSums {
  double U, W, UX, UZ;
};

FlowSums flow_sums(const double* XC, const Phase& P, int N, double WK, double Z)
{
  const double E = std::exp(WK * Z);
  const double EI = 1.0 / E;
  Pair PP{E, E * E};
  Pair MM{EI, EI * EI};
  const Pair P2{PP[1], PP[1]};
  const Pair M2{MM[1], MM[1]};
  Pair K{WK, 2.0 * WK};
  const Pair K2{2.0 * WK, 2.0 * WK};
  Pair SU{0.0, 0.0};
  Pair SW{0.0, 0.0};
  Pair SUX{0.0, 0.0};
  Pair SUZ{0.0, 0.0};
  int n = 0;
  for (; n + 1 < N; n += 2) {
    const Pair XN = K * load_pair(XC + n);
    const Pair Q = XN * load_pair(P.C.data() + n);
    const Pair R = XN * load_pair(P.S.data() + n);
    const Pair CH = PP + MM;
    const Pair SH = PP - MM;
    SU += Q * CH;
    SW += R * SH;
    SUX += K * R * CH;
    SUZ += K * Q * SH;
    PP *= P2;
    MM *= M2;
    K += K2;
  }
  double TU = SU[0] + SU[1];
  double TW = SW[0] + SW[1];
  double TUX = SUX[0] + SUX[1];
  double TUZ = SUZ[0] + SUZ[1];
  if (n < N) { // an odd harmonic left
    const std::size_t i = static_cast<std::size_t>(n);
    const double XN = K[0] * XC[n];
    const double Q = XN * P.C[i];
    const double R = XN * P.S[i];
    const double CH = PP[0] + MM[0];
    const double SH = PP[0] - MM[0];
    TU += Q * CH;
    TW += R * SH;
    TUX += K[0] * R * CH;
    TUZ += K[0] * Q * SH;
  }
  return {-0.5 * TU, -0.5 * TW, 0.5 * TUX, -0.5 * TUZ};
}

//! u, w, ax, az into WTHCOM from the sums at height Z (phase speed C, shear of WTHCOM).
//! Always inlined: as a call, the point query stored the sums for it and read them back, and
//! read back what it had stored, on the one chain of dependent steps that a point is.
[[gnu::always_inline]] inline void store_kinematics(const FlowSums& f, double C, double Z)
{
  auto& W = WTHCOM;
  const double OMEGA = W.shear;
  const double U = W.surface_current + OMEGA * Z + f.U;
  const double UZ = OMEGA + f.UZ;
  W.u = U;
  W.w = f.W;
  W.ax = (U - C) * f.UX + f.W * UZ;
  W.az = (UZ - OMEGA) * (U - C) - f.W * f.UX;
}

//! The iteration of ETAPT on a prepared condition.
void surface_iteration(const SurfaceCondition& s, double& ETA, int& NIT, int& NOCONV)
{
  double E0 = ETA;
  double F0 = 0.0;
  double D0 = 0.0;
  evaluate(s, E0, F0, D0);
  double E1 = E0 - F0 / D0;
  NIT = 1;
  for (;;) {
    double F1 = 0.0;
    double D1 = 0.0;
    evaluate(s, E1, F1, D1);
    const double DELTA = E1 - E0;
    if (DELTA == 0.0)
      return; // the start was on the surface
    const double CURV = ((D0 + 2.0 * D1) - 3.0 * (F1 - F0) / DELTA) / DELTA;
    const double R = F1 / D1;
    const double E2 = E1 - R * (1.0 + CURV * R / D1);
    ETA = E2;
    if (std::fabs((E2 - E1) / E2) <= 0.001)
      return;
    E0 = E1;
    F0 = F1;
    D0 = D1;
    E1 = E2;
    NIT += 1;
    if (NIT > ETAPT_MAX_STEPS) {
      NOCONV = 1;
      return;
    }
  }
}

//! Everything CFF needs of one point: the velocities, their z-derivatives, and the
//! derivatives of u, w and F with respect to the length.
struct PointFlow {
  double u, w, uz, wz;
  double uL, wL, FL;
};

PointFlow point_flow(double ETA, int J, std::array<double, 25>& SH, std::array<double, 25>& CH)
{
  const auto& W = WTHCOM;
  const int N = W.NN - 1;
  const double L = W.X(1);
  const double WK = 2.0 * static_cast<double>(W.pi) / L;
  const double Z = static_cast<double>(W.D) + ETA;
  std::array<double, 25> EP{};
  std::array<double, 25> EM{};
  exp_powers(std::exp(WK * Z), N, EP, EM);
  PointFlow p{};
  p.u = W.shear * Z;
  p.uz = W.shear;
  for (int n = 1; n <= N; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    SH[i] = 0.5 * (EP[i] - EM[i]);
    CH[i] = 0.5 * (EP[i] + EM[i]);
    const double NK = static_cast<double>(n) * WK;
    const double XN = W.X(n + 1);
    const double CN = W.CSTAB(J, n);
    const double SN = W.SNTAB(J, n);
    p.u -= NK * XN * CH[i] * CN;
    p.w -= NK * XN * SH[i] * SN;
    p.uz -= NK * NK * XN * SH[i] * CN;
    p.wz -= NK * NK * XN * CH[i] * SN;
    p.uL += (WK / L) * static_cast<double>(n) * XN * CN * (CH[i] + NK * Z * SH[i]);
    p.wL += (WK / L) * static_cast<double>(n) * XN * SN * (SH[i] + NK * Z * CH[i]);
    p.FL += XN * CN * CH[i] * static_cast<double>(n) * Z * WK / L;
  }
  p.FL -= ETA / static_cast<double>(W.T);
  return p;
}

//! The order of wave IWAVE: SEAST column 2 of its first sea state; the code's decimals when no
//! sea state names the wave.
int stream_order(int IWAVE)
{
  const auto& S = input::SEATAB;
  const int NSEAST = std::clamp(S.NSEAST, 0, S.SEAST.extent1());
  for (int i = 1; i <= NSEAST; ++i)
    if (input::int_of(S.SEAST(i, input::SEAST_WAVE)) == IWAVE)
      return input::int_of(S.SEAST(i, input::SEAST_WAVE_FLAG));
  const int ORDER = input::trunc_of((S.WAVE(IWAVE, input::WAVE_THEORY) - 6.0f) * 100.0f + 0.001f);
  return ORDER == 0 ? DEFAULT_ORDER : ORDER;
}

//! cos(n theta) and sin(n theta), n = 1 .. N, from cos theta and sin theta by rotation in four
//! interleaved chains.
void phase_harmonics(double C1, double S1, int N, Phase& P)
{
  const double C2 = C1 * C1 - S1 * S1;
  const double S2 = 2.0 * S1 * C1;
  const double C4 = C2 * C2 - S2 * S2;
  const double S4 = 2.0 * S2 * C2;
  // Harmonics n, n+1 and n+2, n+3 as pairs, each turned by 4 theta per step.
  Pair C01{C1, C2};
  Pair S01{S1, S2};
  Pair C23{C2 * C1 - S2 * S1, C4};
  Pair S23{S2 * C1 + C2 * S1, S4};
  const Pair CR{C4, C4};
  const Pair SR{S4, S4};
  for (int b = 0; b < N; b += 4) {
    double* c = P.C.data() + b;
    double* s = P.S.data() + b;
    std::memcpy(c, &C01, sizeof C01);
    std::memcpy(c + 2, &C23, sizeof C23);
    std::memcpy(s, &S01, sizeof S01);
    std::memcpy(s + 2, &S23, sizeof S23);
    const Pair NC01 = C01 * CR - S01 * SR;
    const Pair NC23 = C23 * CR - S23 * SR;
    S01 = S01 * CR + C01 * SR;
    S23 = S23 * CR + C23 * SR;
    C01 = NC01;
    C23 = NC23;
  }
}

//! The tables CSTAB, SNTAB at point 1 for the phase THETA, n = 1 .. N (one sine and cosine).
void phase_tables(double THETA, int N)
{
  Phase P;
  double C1 = 0.0;
  double S1 = 0.0;
  cos_sin(THETA, C1, S1);
  phase_harmonics(C1, S1, N, P);
  auto& W = WTHCOM;
  for (int n = 1; n <= N; ++n) {
    W.CSTAB(1, n) = P.C[static_cast<std::size_t>(n - 1)];
    W.SNTAB(1, n) = P.S[static_cast<std::size_t>(n - 1)];
  }
}

//! What the point queries keep of the wave they last loaded into WTHCOM: its key (wave, order,
//! length, height, period, depth, gravity; bit patterns, so that -0 and NaN never match a
//! different value) and the constants of the wave that every point needs. A query for the same
//! wave finds WTHCOM loaded and the constants made; the rewrite of WTHCOM by WSUR84 and WKIN84
//! and the set-ups forget it (forget_stream_wave).
struct StreamQuery_State {
  bool loaded = false;
  int IW = 0;
  int NN = 0;
  std::uint64_t L = 0;
  std::uint32_t H = 0;
  std::uint32_t T = 0;
  std::uint32_t D = 0;
  std::uint32_t G = 0;
  double C = 0.0;       // phase speed L / T
  double L_FLOW = 0.0;  // the length rounded to single precision, as SFNKIN takes it
  double WK_FLOW = 0.0; // its wave number 2 pi / L_FLOW
  double C_FLOW = 0.0;  // and its phase speed L_FLOW / T
  double WK = 0.0;      // the wave number 2 pi / L of the phase and the surface condition
  // n k_FLOW X(n+1) and n k_FLOW, harmonic n at index n - 1, up to the order.
  std::array<double, MAX_UNKNOWNS> KX{};
  std::array<double, MAX_UNKNOWNS> K{};
  // The surface above still water at cos theta = 1 - 2 j / SURFACE_STEPS, j = 0 .. SURFACE_STEPS
  // (crest to trough), made by the first point query of the wave that needs it; of use only
  // when it falls from crest to trough without rising anywhere (monotone).
  bool surface_tabulated = false;
  bool surface_monotone = false;
  std::array<double, SURFACE_STEPS + 1> ETA_AT{};
};
StreamQuery_State stream_query;

//! The wave WAVSTA.IW of order NN and length bits LBITS into WTHCOM (height, period, depth,
//! order, solution) and its constants into stream_query.
[[gnu::noinline]] void load_stream_wave(int IW, int NN, std::uint64_t LBITS)
{
  const auto& S = WAVSTA;
  auto& W = WTHCOM;
  auto& Q = stream_query;
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  W.g = input::EXECTL.GRAV;
  W.pi = numerics::PI_F;
  W.H = S.H;
  W.T = S.T;
  W.D = input::SEATAB.DEPTH;
  W.NN = NN;
  for (int i = 1; i <= NN + 1; ++i)
    W.X(i) = WAVTAB.stream_X(i, IW);
  Q.loaded = true;
  Q.surface_tabulated = false;
  Q.IW = IW;
  Q.NN = NN;
  Q.L = LBITS;
  Q.H = bits(S.H);
  Q.T = bits(S.T);
  Q.D = bits(W.D);
  Q.G = bits(W.g);
  const double L = W.X(1);
  const double TWO_PI = 2.0 * static_cast<double>(W.pi);
  Q.C = L / static_cast<double>(S.T);
  Q.WK = TWO_PI / L;
  Q.L_FLOW = static_cast<double>(static_cast<float>(L));
  Q.WK_FLOW = TWO_PI / Q.L_FLOW;
  Q.C_FLOW = Q.L_FLOW / static_cast<double>(S.T);
  Q.KX.fill(0.0);
  Q.K.fill(0.0);
  for (int n = 1; n <= NN - 1; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    Q.K[i] = static_cast<double>(n) * Q.WK_FLOW;
    Q.KX[i] = Q.K[i] * W.X(n + 1);
  }
}

//! The wave WAVSTA.IW into WTHCOM unless it is there from the last query (load_stream_wave);
//! its phase at XP. Inlined: the check is a few compares, the load rare.
[[gnu::always_inline]] inline double load_wave(std::span<const float, 3> XP)
{
  const auto& S = WAVSTA;
  const auto& Q = stream_query;
  const int IW = S.IW;
  const int NN =
    std::clamp(input::int_of(WAVTAB.WACO(IW, WACO_STREAM_NN)), 1, MAX_STREAM_ORDER + 1);
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  const std::uint64_t LBITS = std::bit_cast<std::uint64_t>(WAVTAB.stream_X(1, IW));
  if (!(Q.loaded && Q.IW == IW && Q.NN == NN && Q.L == LBITS && Q.H == bits(S.H) &&
        Q.T == bits(S.T) && Q.D == bits(input::SEATAB.DEPTH) && Q.G == bits(input::EXECTL.GRAV)))
    load_stream_wave(IW, NN, LBITS);
  const double XPR = static_cast<double>(XP[0] * S.CBETA + XP[1] * S.SBETA);
  return (XPR - static_cast<double>(S.TIME) * Q.C) * Q.WK;
}

//! The sums of flow_sums for the wave of the last load at the phase of cos theta C1 and
//! sin theta S1, at height Z: the phase's harmonics turned in the same loop as the hyperbolic
//! functions' products, harmonics n and n+1 in the two lanes of each step, nothing stored
//! between. Two harmonics per step rather than four: the four-harmonic step held two turning
//! phases, four power chains and four sums in the sixteen registers of SSE2 and spilled some
//! to the stack every step; measured at order 20 (one core, the loop and its exponential on
//! their own) 45 ns per point with four, 39 ns with two.
FlowSums flow_sums_at_phase(const StreamQuery_State& Q, double C1, double S1, double Z)
{
  const int N = Q.NN - 1;
  const double E = std::exp(Q.WK_FLOW * Z);
  const double EI = 1.0 / E;
  const double E2 = E * E;
  const double EI2 = EI * EI;
  // cos, sin of n theta (lanes n, n+1), turned by 2 theta per step; exp(+-n k z) likewise.
  const double C2 = C1 * C1 - S1 * S1;
  const double S2 = 2.0 * S1 * C1;
  Pair CN{C1, C2};
  Pair SN{S1, S2};
  const Pair CR{C2, C2};
  const Pair SR{S2, S2};
  Pair PP{E, E2};
  Pair MM{EI, EI2};
  const Pair P2{E2, E2};
  const Pair M2{EI2, EI2};
  Pair SU{0.0, 0.0};
  Pair SW{0.0, 0.0};
  Pair SUX{0.0, 0.0};
  Pair SUZ{0.0, 0.0};
  int n = 0;
  for (; n + 1 < N; n += 2) {
    const Pair KX = load_pair(Q.KX.data() + n);
    const Pair K = load_pair(Q.K.data() + n);
    const Pair QN = KX * CN;
    const Pair RN = KX * SN;
    const Pair CH = PP + MM;
    const Pair SH = PP - MM;
    SU += QN * CH;
    SW += RN * SH;
    SUX += K * RN * CH;
    SUZ += K * QN * SH;
    const Pair NC = CN * CR - SN * SR;
    SN = SN * CR + CN * SR;
    CN = NC;
    PP *= P2;
    MM *= M2;
  }
  double TU = SU[0] + SU[1];
  double TW = SW[0] + SW[1];
  double TUX = SUX[0] + SUX[1];
  double TUZ = SUZ[0] + SUZ[1];
  if (n < N) { // an odd harmonic left, in the first lanes (the second, beyond the order, unused)
    const std::size_t i = static_cast<std::size_t>(n);
    const double QN = Q.KX[i] * CN[0];
    const double RN = Q.KX[i] * SN[0];
    const double CH = PP[0] + MM[0];
    const double SH = PP[0] - MM[0];
    TU += QN * CH;
    TW += RN * SH;
    TUX += Q.K[i] * RN * CH;
    TUZ += Q.K[i] * QN * SH;
  }
  return {-0.5 * TU, -0.5 * TW, 0.5 * TUX, -0.5 * TUZ};
}

//! The surface above still water of the loaded wave at the phase of cos theta C1 and
//! sin theta S1: ETAPT's iteration from (H/2) cos theta, the phase's harmonics kept here,
//! contiguous, rather than in WTHCOM's point tables.
double query_surface(double C1, double S1)
{
  const auto& Q = stream_query;
  const auto& W = WTHCOM;
  Phase P;
  phase_harmonics(C1, S1, W.NN - 1, P);
  double ETA = 0.5 * static_cast<double>(W.H) * C1;
  int NIT = 0;
  int NOCONV = 0;
  surface_iteration(surface_condition(P, Q.WK, Q.C, W.shear), ETA, NIT, NOCONV);
  return ETA;
}

//! The surface table of the loaded wave (StreamQuery_State::ETA_AT) and whether it is monotone.
[[gnu::noinline]] void tabulate_surface()
{
  auto& Q = stream_query;
  Q.surface_tabulated = true;
  Q.surface_monotone = true;
  for (int j = 0; j <= SURFACE_STEPS; ++j) {
    const double C1 = 1.0 - 2.0 * static_cast<double>(j) / SURFACE_STEPS;
    const std::size_t i = static_cast<std::size_t>(j);
    Q.ETA_AT[i] = query_surface(C1, std::sqrt(std::max(0.0, 1.0 - C1 * C1)));
    if (j > 0 && !(Q.ETA_AT[i] <= Q.ETA_AT[i - 1]))
      Q.surface_monotone = false; // a rise (or no value): the table bounds nothing
  }
}

void list_ssfn83_error(int IERR)
{
  platform::write(LISTING, ERROR_FMT, IERR);
  shell::LINCNT(3);
}

//! The whole set-up of one wave: 0 or the failure status.
int solve_stream(int IWAVE)
{
  auto& W = WTHCOM;
  const float G = input::EXECTL.GRAV;
  const float H = input::SEATAB.WAVE(IWAVE, input::WAVE_HEIGHT);
  const float T = input::SEATAB.WAVE(IWAVE, input::WAVE_PERIOD);
  const float D = input::SEATAB.DEPTH;
  W.g = G;
  W.pi = numerics::PI_F;
  W.H = H;
  W.T = T;
  W.D = D;
  W.iterations = 20;
  W.error_sum_switch = 1;
  W.current_selector = 0;
  W.surface_current = 0.0;
  W.bottom_current = 0.0;
  W.shear = 0.0;
  W.X.fill(0.0);

  const int N = stream_order(IWAVE);
  if (N < 1 || N > MAX_STREAM_ORDER) {
    list_ssfn83_error(-3);
    platform::write(LISTING, ORDER_FMT, N, MAX_STREAM_ORDER);
    shell::LINCNT(1);
    return -3;
  }
  W.NN = N + 1;

  const double PI = static_cast<double>(W.pi);
  W.phase_step = PI / 36.0;
  std::array<double, NPOINTS> PHASE{};
  for (int j = 1; j <= NPOINTS; ++j)
    PHASE[static_cast<std::size_t>(j - 1)] = static_cast<double>(j - 1) * W.phase_step;

  // Breaking index, in the steepness H / (g T^2).
  const float GT2 = G * T * T;
  const float HB = 0.873f * (G / G_FEET) * T * T * std::tanh(28.7572975f * D / GT2);
  const float h = H / GT2;
  const float hb = HB / GT2;
  const float TOL = 0.01f / G_FEET;
  if (h > hb + TOL) {
    list_ssfn83_error(-2);
    platform::write(LISTING, BREAKING_FMT, H, HB);
    shell::LINCNT(2);
    return -2;
  }
  if (std::fabs(h - hb) <= TOL && notes()) {
    platform::write(LISTING, BREAK_NOTE_FMT);
    shell::LINCNT(1);
  }

  double LLIN = 0.0;
  LINWL(T, D, LLIN);
  const double REACH =
    static_cast<double>(N) * 2.0 * PI * (static_cast<double>(D) + static_cast<double>(H)) / LLIN;
  if (!(REACH <= HARMONIC_LIMIT)) {
    list_ssfn83_error(-4);
    platform::write(LISTING, OVERFLOW_FMT, REACH, HARMONIC_LIMIT);
    shell::LINCNT(2);
    return -4;
  }

  const float RATIO = H / HB;
  if (RATIO > 0.75f / G_FEET)
    W.damping = 0.3;
  else
    W.damping = (N >= 18 || D / GT2 < 0.075f / G_FEET) ? 0.3 : 0.5;

  const std::array<float, 3> HTD{H, T, D};
  int RESTART = 1;
  int FAIL = 0;
  while (RESTART == 1) {
    W.X.fill(0.0);
    W.X(1) = LLIN * (1.0 + 0.2 * static_cast<double>(RATIO * RATIO));
    W.X(2) =
      -static_cast<double>(H) * W.X(1) /
      (2.0 * static_cast<double>(T) *
       std::sinh(2.0 * PI * (static_cast<double>(D) + 0.5 * static_cast<double>(H)) / W.X(1)));
    STREAM(HTD, NPOINTS, platform::View1<const double>(PHASE.data(), NPOINTS), RESTART, FAIL);
  }
  if (FAIL == 1) {
    list_ssfn83_error(-1);
    return -1;
  }

  auto& WACO = WAVTAB.WACO;
  WACO(IWAVE, WACO_LENGTH) = static_cast<float>(W.X(1));
  WACO(IWAVE, WACO_STREAM_NN) = static_cast<float>(W.NN);
  for (int i = 1; i <= 25; ++i) {
    WACO(IWAVE, WACO_STREAM_X1 - 1 + i) = static_cast<float>(W.X(i));
    WAVTAB.stream_X(i, IWAVE) = W.X(i);
  }

  // Crest and trough.
  double HERR = 0.0;
  std::array<double, 1> ETA{};
  for (int n = 1; n <= N; ++n) {
    W.CSTAB(1, n) = 1.0;
    W.SNTAB(1, n) = 0.0;
  }
  ETA[0] = 0.5 * static_cast<double>(H);
  FSCALC(2, HERR, 1, H, platform::View1<double>(ETA.data(), 1));
  input::SEATAB.WEXTR(IWAVE, input::WEXTR_CREST) = static_cast<float>(ETA[0]);
  for (int n = 1; n <= N; ++n) {
    W.CSTAB(1, n) = n % 2 == 0 ? 1.0 : -1.0;
    W.SNTAB(1, n) = 0.0;
  }
  ETA[0] = -0.5 * static_cast<double>(H);
  FSCALC(2, HERR, 1, H, platform::View1<double>(ETA.data(), 1));
  input::SEATAB.WEXTR(IWAVE, input::WEXTR_TROUGH) = static_cast<float>(-ETA[0]);
  return 0;
}

} // namespace

void SSFN83(int IWAVE, int& IERR)
{
  const int level = shell::print_level();
  if (level >= 4)
    platform::write(LISTING, ENTER_FMT);
  if (level >= 5)
    platform::write(LISTING, INPUT_FMT, IWAVE);
  forget_evaluator_blocks(); // the solve writes WTHCOM
  IERR = solve_stream(IWAVE);
  if (level >= 4)
    platform::write(LISTING, LEAVE_FMT);
  if (level >= 6)
    platform::write(LISTING, OUTPUT_FMT, IERR);
}

void STREAM(std::span<const float, 3> HTD,
            int NPTS,
            platform::View1<const double> PHASE,
            int& RESTART,
            int& FAIL)
{
  forget_evaluator_blocks(); // writes the solution in WTHCOM
  auto& W = WTHCOM;
  RESTART = 0;
  FAIL = 0;
  int status = 0;
  const int N = W.NN - 1;
  const float H = HTD[0];
  for (int j = 1; j <= NPTS; ++j)
    for (int n = 1; n <= N; ++n) {
      W.CSTAB(j, n) = std::cos(static_cast<double>(n) * PHASE(j));
      W.SNTAB(j, n) = std::sin(static_cast<double>(n) * PHASE(j));
    }
  std::array<double, 39> ETA{};
  for (int j = 1; j <= NPTS; ++j)
    ETA[static_cast<std::size_t>(j - 1)] = 0.5 * static_cast<double>(H) * W.CSTAB(j, 1);
  const platform::View1<double> ETAV(ETA.data(), NPTS);

  double E1 = 0.0;
  for (int ITER = 1; ITER <= W.iterations + 1; ++ITER) {
    double HERR = 0.0;
    FSCALC(1, HERR, NPTS, H, ETAV);
    const int FINAL = ITER == W.iterations + 1 ? 1 : 0;
    double EMSL = 0.0;
    double ERMS = 0.0;
    CFF(NPTS, W.damping, FINAL, EMSL, ERMS, ITER, ETAV);
    const double E = std::fabs(HERR) + std::fabs(EMSL) + std::fabs(ERMS);
    if (FINAL == 1)
      break;
    if (ITER == 1)
      E1 = E;
    // An error sum without value counts as growing: the corrections ran away.
    if (E > E1 || !std::isfinite(E)) {
      W.damping -= static_cast<double>(0.1f);
      if (W.damping <= 0.0) {
        status = -2;
        FAIL = 1;
      } else {
        if (notes()) {
          platform::write(LISTING, DIVERGING_FMT);
          shell::LINCNT(1);
        }
        RESTART = 1;
      }
      break;
    }
  }
  if (status < 0) {
    platform::write(LISTING, STREAM_ERROR_FMT, status);
    platform::write(LISTING, IMPOSSIBLE_FMT);
    shell::LINCNT(4);
  }
}

void CFF(int NPTS,
         double DAMP,
         int FINAL,
         double& EMSL,
         double& ERMS,
         int ITER,
         platform::View1<const double> ETA)
{
  forget_evaluator_blocks(); // writes the solution in WTHCOM
  auto& W = WTHCOM;
  const int N = W.NN - 1;
  const int M = N + 2; // unknowns: L, the coefficients, Q
  const double L = W.X(1);
  const double T = static_cast<double>(W.T);
  const double C = L / T;
  const double G = static_cast<double>(W.g);
  const double PI = static_cast<double>(W.pi);
  const double DTH3 = W.phase_step / 3.0;

  // Per point: B, dB/dXa (J) and deta/dXa (DE).
  std::array<double, 39> B{};
  std::array<std::array<double, 39>, MAX_UNKNOWNS + 1> J{};
  std::array<std::array<double, 39>, MAX_UNKNOWNS + 1> DE{};
  std::array<double, 25> SH{};
  std::array<double, 25> CH{};
  for (int j = 1; j <= NPTS; ++j) {
    const std::size_t jj = static_cast<std::size_t>(j - 1);
    const PointFlow p = point_flow(ETA(j), j, SH, CH);
    const double UC = p.u - C;
    const double FETA = UC; // dF/deta = U - C + Omega Z - sum ... = u - C
    B[jj] = (UC * UC + p.w * p.w) / (2.0 * G) + ETA(j);
    for (int a = 1; a <= M; ++a) {
      double FA = 0.0; // dF/dXa
      double UA = 0.0; // du/dXa at fixed z
      double WA = 0.0; // dw/dXa
      double CA = 0.0; // dC/dXa
      if (a == 1) {
        FA = p.FL;
        UA = p.uL;
        WA = p.wL;
        CA = 1.0 / T;
      } else if (a <= N + 1) {
        const int n = a - 1;
        const std::size_t i = static_cast<std::size_t>(n);
        const double NK = static_cast<double>(n) * 2.0 * PI / L;
        FA = -SH[i] * W.CSTAB(j, n);
        UA = -NK * CH[i] * W.CSTAB(j, n);
        WA = -NK * SH[i] * W.SNTAB(j, n);
      } else {
        FA = 1.0;
      }
      const double DETA = -FA / FETA;
      const std::size_t aa = static_cast<std::size_t>(a);
      DE[aa][jj] = DETA;
      J[aa][jj] = (UC * (UA + p.uz * DETA - CA) + p.w * (WA + p.wz * DETA)) / G + DETA;
    }
  }

  double R = 0.0;
  EMSL = 0.0;
  for (int j = 1; j <= NPTS; ++j) {
    R += simpson(j) * B[static_cast<std::size_t>(j - 1)];
    EMSL += simpson(j) * ETA(j);
  }
  R *= DTH3 / PI;
  EMSL *= DTH3;
  double VAR = 0.0;
  for (int j = 1; j <= NPTS; ++j) {
    const double DB = B[static_cast<std::size_t>(j - 1)] - R;
    VAR += simpson(j) * DB * DB;
  }
  ERMS = std::sqrt(VAR * DTH3 / PI);
  if (notes()) {
    platform::write(LISTING, BERNOULLI_FMT, R);
    platform::write(LISTING, RMS_FMT, ERMS);
    platform::write(LISTING, MSL_FMT, EMSL);
    shell::LINCNT(3);
  }
  if (FINAL != 0)
    return;

  // Bordered normal equations, in the coefficients scaled by cosh(n k D): the sensitivities to
  // X(n+1) grow like exp(n k D), and their squares would leave the double range in deep water
  // long before the harmonics themselves do. The scaling changes the step only by rounding.
  std::array<double, MAX_UNKNOWNS + 1> SCALE{};
  SCALE.fill(1.0);
  {
    std::array<double, 25> EP{};
    std::array<double, 25> EM{};
    exp_powers(std::exp(2.0 * PI / L * static_cast<double>(W.D)), N, EP, EM);
    for (int n = 1; n <= N; ++n) {
      const std::size_t i = static_cast<std::size_t>(n);
      SCALE[i + 1] = 2.0 / (EP[i] + EM[i]);
    }
  }
  for (int a = 2; a <= N + 1; ++a) {
    const std::size_t aa = static_cast<std::size_t>(a);
    for (int j = 1; j <= NPTS; ++j) {
      const std::size_t jj = static_cast<std::size_t>(j - 1);
      J[aa][jj] *= SCALE[aa];
      DE[aa][jj] *= SCALE[aa];
    }
  }
  const int NS = M + 2;
  std::array<double, MAX_SYSTEM * MAX_SYSTEM> AS{};
  std::array<double, MAX_SYSTEM> RHS{};
  const platform::View2<double> A(AS.data(), NS, NS);
  std::array<double, MAX_UNKNOWNS + 1> JBAR{};
  for (int a = 1; a <= M; ++a) {
    double s = 0.0;
    for (int j = 1; j <= NPTS; ++j)
      s += simpson(j) * J[static_cast<std::size_t>(a)][static_cast<std::size_t>(j - 1)];
    JBAR[static_cast<std::size_t>(a)] = s * DTH3 / PI;
  }
  for (int a = 1; a <= M; ++a) {
    const auto& JA = J[static_cast<std::size_t>(a)];
    const double JBA = JBAR[static_cast<std::size_t>(a)];
    for (int b = a; b <= M; ++b) {
      const auto& JB = J[static_cast<std::size_t>(b)];
      const double JBB = JBAR[static_cast<std::size_t>(b)];
      double s = 0.0;
      for (int j = 1; j <= NPTS; ++j) {
        const std::size_t jj = static_cast<std::size_t>(j - 1);
        s += simpson(j) * (JA[jj] - JBA) * (JB[jj] - JBB);
      }
      A(a, b) = s * DTH3;
      A(b, a) = A(a, b);
    }
    const auto& DA = DE[static_cast<std::size_t>(a)];
    double sm = 0.0;
    double sr = 0.0;
    for (int j = 1; j <= NPTS; ++j) {
      const std::size_t jj = static_cast<std::size_t>(j - 1);
      sm += simpson(j) * DA[jj];
      sr += simpson(j) * (R - B[jj]) * (JA[jj] - JBA);
    }
    A(a, M + 1) = sm * DTH3;
    A(M + 1, a) = A(a, M + 1);
    A(a, M + 2) = DA[0] - DA[static_cast<std::size_t>(NPTS - 1)];
    A(M + 2, a) = A(a, M + 2);
    RHS[static_cast<std::size_t>(a - 1)] = sr * DTH3;
  }
  RHS[static_cast<std::size_t>(M)] = -EMSL;
  RHS[static_cast<std::size_t>(M + 1)] = static_cast<double>(W.H) - (ETA(1) - ETA(NPTS));

  int KS = 0;
  GELIM(A, platform::View1<double>(RHS.data(), NS), NS, KS);
  if (KS == 1) {
    // The elimination stopped part-way: no correction this iteration; the error sum of the
    // next decides on a restart.
    platform::write(LISTING, SINGULAR_FMT);
    shell::LINCNT(1);
  } else {
    for (int a = 1; a <= M; ++a)
      W.X(a) += DAMP * SCALE[static_cast<std::size_t>(a)] * RHS[static_cast<std::size_t>(a - 1)];
  }
  if (notes()) {
    platform::write(LISTING, ITERATION_FMT, ITER);
    shell::LINCNT(3);
  }
}

void FSCALC(int KMODE, double& HERR, int NPTS, float H, platform::View1<double> ETA)
{
  int NOCONV = 0;
  int MAXIT = 0;
  for (int j = 1; j <= NPTS; ++j) {
    int NIT = 0;
    ETAPT(j, ETA(j), NIT, NOCONV, WTHCOM.shear);
    MAXIT = std::max(MAXIT, NIT);
  }
  const bool noting = notes();
  if (noting) {
    if (NOCONV != 0)
      platform::write(LISTING, NOCONV_FMT);
    else
      platform::write(LISTING, AGREE_FMT, MAXIT);
    shell::LINCNT(1);
  }
  if (KMODE != 2) {
    HERR = static_cast<double>(H) - (ETA(1) - ETA(NPTS));
    if (noting) {
      platform::write(LISTING, HEIGHT_FMT, ETA(1) - ETA(NPTS));
      shell::LINCNT(1);
    }
  }
}

void cos_sin(double X, double& C, double& S)
{
  // Beyond this the two-part reduction loses digits: the library's own reduction there.
  constexpr double REDUCED_LIMIT = 1.0e5;
  if (!(std::fabs(X) < REDUCED_LIMIT)) {
    C = std::cos(X);
    S = std::sin(X);
    return;
  }
  // X = J pi/32 + Y, |Y| <= pi/64: J rounded by the 1.5 2^52 shift (no rounding instruction in
  // plain x86-64; its low bits are J's), pi/32 in two parts, the first of 33 bits so that J
  // times it is exact for |J| < 2^20 (|X| < 1e5 gives |J| < 1.02e6).
  constexpr double INV_STEP = 10.185916357881302;              // 32 / pi
  constexpr double STEP_1 = 1.57079632673412561417e+00 / 16.0; // pi/32: exact quotients
  constexpr double STEP_1T = 6.07710050650619224932e-11 / 16.0;
  constexpr double SHIFT = 6755399441055744.0; // 1.5 * 2^52
  const double SJ = X * INV_STEP + SHIFT;
  const double FJ = SJ - SHIFT;
  const double Y = (X - FJ * STEP_1) - FJ * STEP_1T;
  const auto J = static_cast<unsigned>(std::bit_cast<std::uint64_t>(SJ) & 63u);
  const double CT = COS_TABLE[J];               // cos(J pi/32)
  const double ST = COS_TABLE[(J - 16u) & 63u]; // sin(J pi/32) = cos((J - 16) pi/32)
  // sin Y - Y and cos Y - 1 by their Taylor series to Y^7 and Y^8 (the next terms are below
  // 1e-17 for |Y| <= pi/64), in Estrin's order: pairs of terms side by side.
  const double Z = Y * Y;
  const double Z2 = Z * Z;
  const double SM = Y * Z * ((-1.0 / 6.0 + Z * (1.0 / 120.0)) + Z2 * (-1.0 / 5040.0));
  const double CM = Z * ((-0.5 + Z * (1.0 / 24.0)) + Z2 * (-1.0 / 720.0 + Z * (1.0 / 40320.0)));
  // The addition theorems with the table's values added last, so that the rounding of the
  // small corrections stays below theirs.
  const double SY = Y + SM;
  C = CT + (CT * CM - ST * SY);
  S = ST + (ST * CM + CT * SY);
}

void ETAPT(int J, double& ETA, int& NIT, int& NOCONV, double SHEAR)
{
  surface_iteration(surface_condition(J, SHEAR), ETA, NIT, NOCONV); // PSIRES at point J
}

void PSIRES(double ETA, double& F, double& DF, int J, double SHEAR)
{
  evaluate(surface_condition(J, SHEAR), ETA, F, DF);
}

void GELIM(platform::View2<double> A, platform::View1<double> B, int N, int& KS)
{
  KS = 0;
  for (int k = 1; k <= N; ++k) {
    int P = k;
    double BIG = std::fabs(A(k, k));
    for (int i = k + 1; i <= N; ++i)
      if (std::fabs(A(i, k)) > BIG) {
        BIG = std::fabs(A(i, k));
        P = i;
      }
    if (BIG == 0.0) {
      KS = 1;
      return;
    }
    if (P != k) {
      for (int c = k; c <= N; ++c)
        std::swap(A(k, c), A(P, c));
      std::swap(B(k), B(P));
    }
    for (int i = k + 1; i <= N; ++i) {
      const double FAC = A(i, k) / A(k, k);
      if (FAC == 0.0)
        continue;
      for (int c = k + 1; c <= N; ++c)
        A(i, c) -= FAC * A(k, c);
      B(i) -= FAC * B(k);
    }
  }
  for (int k = N; k >= 1; --k) {
    double s = B(k);
    for (int c = k + 1; c <= N; ++c)
      s -= A(k, c) * B(c);
    B(k) = s / A(k, k);
  }
}

void SFNKIN(float L, float Z)
{
  auto& W = WTHCOM;
  const int N = W.NN - 1;
  const double LD = static_cast<double>(L);
  const double ZD = static_cast<double>(Z);
  const double C = LD / static_cast<double>(W.T);
  if (N < 1) {
    store_kinematics(FlowSums{0.0, 0.0, 0.0, 0.0}, C, ZD);
    W.ax = 0.0;
    W.az = 0.0;
    return;
  }
  Phase P;
  for (int n = 1; n <= N; ++n) {
    P.C[static_cast<std::size_t>(n - 1)] = W.CSTAB(1, n);
    P.S[static_cast<std::size_t>(n - 1)] = W.SNTAB(1, n);
  }
  const double WK = 2.0 * static_cast<double>(W.pi) / LD;
  store_kinematics(flow_sums(W.X.data() + 1, P, N, WK, ZD), C, ZD);
}

float stream_surface(std::span<const float, 3> XP)
{
  const double THETA = load_wave(XP);
  const auto& W = WTHCOM;
  phase_tables(THETA, W.NN - 1);
  double C1 = 0.0;
  double S1 = 0.0;
  cos_sin(THETA, C1, S1);
  double ETA = 0.5 * static_cast<double>(W.H) * (W.NN >= 2 ? W.CSTAB(1, 1) : C1);
  int NIT = 0;
  int NOCONV = 0;
  ETAPT(1, ETA, NIT, NOCONV, W.shear);
  return static_cast<float>(static_cast<double>(input::SEATAB.DEPTH) + ETA);
}

void stream_kinematics(std::span<const float, 3> XP,
                       std::span<float, 3> VEL,
                       std::span<float, 3> ACC,
                       float& ZW)
{
  const double THETA = load_wave(XP);
  const auto& Q = stream_query;
  auto& W = WTHCOM;
  const int N = W.NN - 1;
  double C1 = 0.0;
  double S1 = 0.0;
  cos_sin(THETA, C1, S1);
  const float DEPTH = input::SEATAB.DEPTH;
  // The surface only clips z: a point below the wave's trough by more than 1 % of the height
  // (far beyond the 0.001 relative accuracy of the surface iterations) is never clipped, and
  // the surface is not solved for it. Most integration points of a structure lie there.
  const auto& S = WAVSTA;
  const float TROUGH = DEPTH - input::SEATAB.WEXTR(S.IW, input::WEXTR_TROUGH);
  const float MARGIN = 0.01f * S.H;
  if (XP[2] < TROUGH - MARGIN) {
    ZW = TROUGH;
  } else {
    // Between trough and crest the same rule on the lowest surface over the step of the
    // surface table that holds the point's cos theta: the surface falls from crest to trough,
    // so over the step from c_j down to c_j+1 it lies at or above its value at c_j+1. Below
    // that, about half the points between trough and crest, nothing is solved.
    bool below = false;
    if (!Q.surface_tabulated)
      tabulate_surface();
    if (Q.surface_monotone) {
      // The step of C1 (a phase without value takes the first: no integer from NaN).
      const double STEP = (1.0 - C1) * (0.5 * SURFACE_STEPS);
      const int j =
        STEP > 0.0 ? (STEP < SURFACE_STEPS - 1 ? static_cast<int>(STEP) : SURFACE_STEPS - 1) : 0;
      const float LOW =
        static_cast<float>(static_cast<double>(DEPTH) + Q.ETA_AT[static_cast<std::size_t>(j + 1)]);
      if (XP[2] < LOW - MARGIN) {
        ZW = LOW;
        below = true;
      }
    }
    if (!below)
      ZW = static_cast<float>(static_cast<double>(DEPTH) + query_surface(C1, S1));
  }
  // SFNKIN at min(z, ZW), with the length rounded as SFNKIN takes it.
  const double Z = static_cast<double>(std::min(XP[2], ZW));
  if (N < 1)
    store_kinematics(FlowSums{0.0, 0.0, 0.0, 0.0}, Q.C_FLOW, Z);
  else
    store_kinematics(flow_sums_at_phase(Q, C1, S1, Z), Q.C_FLOW, Z);
  const float U = static_cast<float>(W.u);
  const float AX = static_cast<float>(W.ax);
  VEL[0] = U * S.CBETA;
  VEL[1] = U * S.SBETA;
  VEL[2] = static_cast<float>(W.w);
  ACC[0] = AX * S.CBETA;
  ACC[1] = AX * S.SBETA;
  ACC[2] = static_cast<float>(W.az);
}

void forget_stream_wave()
{
  stream_query.loaded = false;
}

} // namespace waves
