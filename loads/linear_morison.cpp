// linear_morison.cpp: the complex kinematics of a frequency-domain point (WVAF84) and the
// linearised Morison force there (MORF84).
// Notation: complex amplitudes Q of q(t) = Re(Q e^{i w t}); theta = k (x cos b + y sin b) the
// phase of a point; z up from the sea floor, still water at z = DEPTH; T = MEMBER.ROTM (global
// to member axes), axis 2 along the member; forces per unit length [N/m] per unit amplitude [m].
// Single precision.
#include "loads/linear_morison.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <string_view>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "loads/blocks/member_block.h"
#include "loads/harmonic_state.h"
#include "loads/linearisation.h"
#include "loads/rotation.h"
#include "loads/trace.h"
#include "numerics/constants.h"
#include "numerics/matkit.h"
#include "platform/array.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "waves/wavsta.h"

namespace loads {

HarmonicKinematics harmonic_kinematics;

namespace {

using Cx = std::complex<float>;
using CVec = platform::Array1<Cx, 3>;

constexpr int LISTING = shell::LISTING_UNIT;
constexpr float DEEP_KD = 10.0f;         // k d beyond which the profiles are exponential
constexpr float SMALL_COSINE = 1.0E-6f;  // |cos theta0| below which the drag amplitude is 0
constexpr float SMALL_CURRENT = 1.0E-6f; // current component without constant drag
constexpr int MAX_PERIODS = 60;          // periods of a heading (SEATAB.WAVAMP)
constexpr int NOT_FINITE = -3; // a value of a trace line is not finite (the member's loads named)

// The 11-point Gauss-Legendre rule on [-1, 1], nodes and weights to six decimals (Abramowitz &
// Stegun, Table 25.4); the outermost weights as the stored results were made, 0.0556683 at
// -0.978229 and 0.0556687 at +0.978229.
// clang-format off
constexpr std::array<float, 11> GL_T = {
  -0.978229f, -0.887063f, -0.730152f, -0.519096f, -0.269543f, 0.0f,
   0.269543f,  0.519096f,  0.730152f,  0.887063f,  0.978229f};
constexpr std::array<float, 11> GL_W = {
  0.0556683f, 0.12558f, 0.18629f, 0.233194f, 0.262805f, 0.272925f,
  0.262805f,  0.233194f, 0.18629f, 0.12558f,  0.0556687f};
// clang-format on

// clang-format off
constexpr std::string_view ENTER_FMT = "(' ENTERING SUBROUTINE ',A)";
constexpr std::string_view LEAVE_FMT = "(' LEAVING SUBROUTINE ',A)";
constexpr std::string_view ERROR_FMT = "(/'*** ERROR RETURN FROM ',A/'     ERROR FLAG = ',I5)";
constexpr std::string_view UNKNOWN_FMT = "('     UNKNOWN LINEARIZATION METHOD, LINMET=',I3)";
constexpr std::string_view NO_AMPLITUDE_FMT = "(/' *** WARNING : MORF84 : WAVE AMPLITUDE',1P,E11.3,' OF PERIOD NO',I3,' IS NOT ABOVE ZERO:'/'     ITS HARMONIC LOADS ARE SET TO ZERO')";
constexpr std::string_view WVAF_INPUT_FMT = "('    WVAF84: XYZ: ',1P,3E12.4,' IOMG=',I3)";
constexpr std::string_view WVAF_OUTPUT_FMT = "('    WVAF84: CWVEL: ',1P,6E12.4/'            CWACC: ',6E12.4)";
constexpr std::string_view WVAF_GLOBAL_FMT = "('    WVAF84: CGVEL: ',1P,6E12.4/'            CGACC: ',6E12.4)";
constexpr std::string_view MORF_INPUT_FMT = "('    LINMET=',I3,' ICTAB=',I3,' XYZS:',1P,3E12.4,' DSIN=',E12.4,' DSDR=',E12.4)";
constexpr std::string_view MORF_OUTPUT_FMT = "('    HRFD: ',1P,3E12.4,' HIFD: ',3E12.4,' HCFD: ',3E12.4/'    HRFI: ',3E12.4,' HRFI: ',3E12.4)";
constexpr std::string_view MORF_NODE_FMT = "('    MORF84: K=',I2,' IWT=',I3,' FDO=',1P,E12.4,' FDC=',E12.4,' FPD=',E12.4)";
// clang-format on

//! Which periods have had their zero-amplitude warning.
struct Morf84Warnings {
  std::array<bool, MAX_PERIODS + 1> warned{};
};
Morf84Warnings morf84_warnings;

//! EQCOEF's results at the points of one member in one sea state (keep_linearised_drag): the
//! inputs as their bits, and what EQCOEF returned for them. EQCOEF took half the time of a
//! frequency-domain pass, and its inputs do not change with the period.
struct LinearisedDrag {
  std::array<std::uint32_t, 8> key{}; // ZH, BETA, EVEC, U
  float ALFA = 0.0f;
  std::array<float, 3> CFVEC{};
};
struct LinearisedDragMemo {
  bool on = false;
  int count = 0;
  std::array<LinearisedDrag, 64> kept{}; // beyond 64 points of a member, the rest recomputed
};
LinearisedDragMemo linearised_drag;

std::array<std::uint32_t, 8> drag_key(float ZH,
                                      float BETA,
                                      std::span<const float, 3> EVEC,
                                      std::span<const float, 3> U)
{
  return {std::bit_cast<std::uint32_t>(ZH),
          std::bit_cast<std::uint32_t>(BETA),
          std::bit_cast<std::uint32_t>(EVEC[0]),
          std::bit_cast<std::uint32_t>(EVEC[1]),
          std::bit_cast<std::uint32_t>(EVEC[2]),
          std::bit_cast<std::uint32_t>(U[0]),
          std::bit_cast<std::uint32_t>(U[1]),
          std::bit_cast<std::uint32_t>(U[2])};
}

//! EQCOEF, or what it gave for the same inputs earlier in the sea state.
void linearised_EQCOEF(float ZH,
                       float BETA,
                       std::span<const float, 3> EVEC,
                       std::span<const float, 3> U,
                       float& ALFA,
                       std::span<float, 3> CFVEC,
                       int& IERR)
{
  LinearisedDragMemo& L = linearised_drag;
  const bool keep = L.on && shell::print_level() < 3;
  std::array<std::uint32_t, 8> key{};
  if (keep) {
    key = drag_key(ZH, BETA, EVEC, U);
    for (int i = 0; i < L.count; ++i) {
      const LinearisedDrag& d = L.kept[static_cast<std::size_t>(i)];
      if (d.key == key) {
        ALFA = d.ALFA;
        std::copy(d.CFVEC.begin(), d.CFVEC.end(), CFVEC.begin());
        return;
      }
    }
  }
  int IST = 0;
  EQCOEF(ZH, BETA, EVEC, U, ALFA, CFVEC, IST);
  if (IST < 0) {
    IERR = IST;
    return;
  }
  if (keep && L.count < static_cast<int>(L.kept.size()))
    L.kept[static_cast<std::size_t>(L.count++)] = {key, ALFA, {CFVEC[0], CFVEC[1], CFVEC[2]}};
}

const platform::Array2<float, 3, 3>& rotation()
{
  return MEMBER.ROTM;
}

//! T v for a complex vector v.
void to_member(const CVec& V, CVec& OUT)
{
  OUT = turned(rotation(), V);
}

//! T^T v for a complex vector v.
void to_global(const CVec& V, CVec& OUT)
{
  OUT = turned_back(rotation(), V);
}

float omega_of(int IOMG)
{
  return IOMG >= 1 && IOMG <= MAX_PERIODS ? input::SEATAB.WAVFRQ(input::WAVFRQ_HEAD + IOMG) : 0.0f;
}

//! Real and imaginary parts of the three components, for a listing line.
struct Parts {
  std::array<float, 6> v{};
  std::span<const float, 6> items() const { return v; }
};
Parts parts(const CVec& V)
{
  return {{V(1).real(), V(1).imag(), V(2).real(), V(2).imag(), V(3).real(), V(3).imag()}};
}

//! The global velocity and acceleration of WVAF84 before their turn into member axes.
void global_kinematics(std::span<const float, 3> P, CVec& V, CVec& A)
{
  const auto& S = waves::WAVSTA;
  const float DEPTH = input::SEATAB.DEPTH;
  const float WK = S.TIME; // the frequency domain keeps the wave number in the time word
  const float OMEGA = omega_of(harmonic_counters.IOMG);
  const float THETA = WK * (P[0] * S.CBETA + P[1] * S.SBETA);
  const float ZP = std::min(P[2], DEPTH);
  float FH = 0.0f, FV = 0.0f;
  if (WK * DEPTH <= DEEP_KD) {
    const float SH = std::sinh(WK * DEPTH);
    FH = std::cosh(WK * ZP) / SH;
    FV = std::sinh(WK * ZP) / SH;
  } else {
    FH = FV = std::exp(WK * (ZP - DEPTH));
  }
  const Cx E(std::cos(THETA), -std::sin(THETA));
  const float WA = OMEGA * S.H;
  const Cx I(0.0f, 1.0f);
  V(1) = WA * FH * S.CBETA * E;
  V(2) = WA * FH * S.SBETA * E;
  V(3) = I * WA * FV * E;
  for (int c = 1; c <= 3; ++c)
    A(c) = I * OMEGA * V(c);
}

//! LINMET 1: the drag of the Gaussian sea by its equivalent linear factor.
void stochastic_drag(std::span<const float, 3> P,
                     const std::array<float, 4>& K,
                     std::span<float, 3> HRFD,
                     std::span<float, 3> HIFD,
                     std::span<float, 3> HCFD,
                     int& IERR)
{
  const auto& S = waves::WAVSTA;
  const auto& T = rotation();
  const auto& CVEL = MEMBER.CVEL;
  const float BETA = std::atan2(S.SBETA, S.CBETA);
  const std::array<float, 3> EVEC{T(2, 1), T(2, 2), T(2, 3)};
  const std::array<float, 3> U = turned_back(T, std::span<const float, 3>(CVEL.data(), 3));
  float ALFA = 0.0f;
  std::array<float, 3> CFVEC{};
  int IST = 0;
  linearised_EQCOEF(P[2], BETA, EVEC, U, ALFA, CFVEC, IST);
  if (IST < 0) {
    IERR = -1;
    error_return(ERROR_FMT, "MORF84", IERR);
    return;
  }
  const auto& CW = harmonic_kinematics.CWVEL;
  for (const int c : {1, 3}) {
    const auto k = static_cast<std::size_t>(c - 1);
    HRFD[k] = K[k] * ALFA * CW(c).real();
    HIFD[k] = K[k] * ALFA * CW(c).imag();
    HCFD[k] = K[k] * (T(c, 1) * CFVEC[0] + T(c, 2) * CFVEC[1] + T(c, 3) * CFVEC[2]);
  }
}

//! LINMET 2, the constant part: the mean drag of wave and current over one period, the wave
//! taken at the phase origin of the point's level.
void period_mean_drag(std::span<const float, 3> P,
                      const std::array<float, 4>& K,
                      std::span<float, 3> HCFD,
                      int level,
                      int& IERR)
{
  auto& HK = harmonic_kinematics;
  const CVec CWVEL = HK.CWVEL;
  const CVec CWACC = HK.CWACC;
  const std::array<float, 3> ORIGIN{0.0f, 0.0f, P[2]};
  WVAF84(ORIGIN, IERR);
  if (IERR < 0) {
    error_return(ERROR_FMT, "MORF84", IERR);
    return;
  }
  const CVec V0 = HK.CWVEL;
  const auto& CVEL = MEMBER.CVEL;
  for (const int c : {1, 3}) {
    const auto k = static_cast<std::size_t>(c - 1);
    float SUM = 0.0f;
    for (std::size_t j = 0; j < GL_T.size(); ++j) {
      const float PHI = numerics::PI_F * GL_T[j];
      const Cx ROT(std::cos(PHI), std::sin(PHI));
      const float W1 = (V0(1) * ROT).real();
      const float W3 = (V0(3) * ROT).real();
      const float U1 = W1 + CVEL(1);
      const float U3 = W3 + CVEL(3);
      const float UABS = std::sqrt(U1 * U1 + U3 * U3);
      const float WAVE = c == 1 ? W1 : W3;
      const float F = K[k] * UABS * (c == 1 ? U1 : U3);
      SUM += GL_W[j] * F;
      if (level == 10 && !trace_values(1,
                                       shell::Counted::BEFORE,
                                       MORF_NODE_FMT,
                                       c,
                                       static_cast<int>(j) - 5,
                                       K[k] * UABS * WAVE,
                                       K[k] * UABS * CVEL(c),
                                       F)) {
        IERR = NOT_FINITE;
        error_return(ERROR_FMT, "MORF84", IERR);
        return;
      }
    }
    HCFD[k] = 0.5f * SUM;
  }
  HK.CWVEL = CWVEL;
  HK.CWACC = CWACC;
}

//! LINMET 2, the harmonic part: horizontal and vertical wave velocity each made linear with its
//! own amplitude at the point.
void harmonic_drag(std::span<const float, 3> P,
                   const std::array<float, 4>& K,
                   std::span<float, 3> HRFD,
                   std::span<float, 3> HIFD)
{
  const auto& S = waves::WAVSTA;
  const auto& T = rotation();
  const float THETA0 = S.TIME * (P[0] * S.CBETA + P[1] * S.SBETA);
  const float C0 = std::cos(THETA0);
  CVec VG{};
  to_global(harmonic_kinematics.CWVEL, VG);
  float AX = 0.0f, AY = 0.0f, AW = 0.0f;
  if (std::fabs(C0) > SMALL_COSINE) {
    AX = VG(1).real() / C0;
    AY = VG(2).real() / C0;
    AW = -VG(3).imag() / C0;
  }
  const float UH1 = T(1, 1) * AX + T(1, 2) * AY;
  const float UH3 = T(3, 1) * AX + T(3, 2) * AY;
  const float UH = std::sqrt(UH1 * UH1 + UH3 * UH3);
  const float WV1 = T(1, 3) * AW;
  const float WV3 = T(3, 3) * AW;
  const float WV = std::sqrt(WV1 * WV1 + WV3 * WV3);
  const Cx EH(std::cos(THETA0), -std::sin(THETA0));
  const Cx EV(std::cos(THETA0 + numerics::HALF_PI_F), -std::sin(THETA0 + numerics::HALF_PI_F));
  for (const int c : {1, 3}) {
    const auto k = static_cast<std::size_t>(c - 1);
    const Cx F = K[k] * (UH * (c == 1 ? UH1 : UH3) * EH + WV * (c == 1 ? WV1 : WV3) * EV);
    HRFD[k] = F.real();
    HIFD[k] = F.imag();
  }
}

//! Whether the drag terms of a point are finite.
bool finite_drag(std::span<const float, 3> HRFD,
                 std::span<const float, 3> HIFD,
                 std::span<const float, 3> HCFD)
{
  const std::array<float, 9> V{
    HRFD[0], HRFD[1], HRFD[2], HIFD[0], HIFD[1], HIFD[2], HCFD[0], HCFD[1], HCFD[2]};
  return numerics::all_finite(V);
}

void warn_no_amplitude(float H)
{
  const int IOMG = harmonic_counters.IOMG;
  const auto i = static_cast<std::size_t>(IOMG >= 1 && IOMG <= MAX_PERIODS ? IOMG : 0);
  if (morf84_warnings.warned[i])
    return;
  morf84_warnings.warned[i] = true;
  shell::LINCNT(3);
  platform::write(LISTING, NO_AMPLITUDE_FMT, H, IOMG);
}

} // namespace

void WVAF84(std::span<const float, 3> P, int& IERR)
{
  const int level = shell::print_level();
  trace(level, 7, ENTER_FMT, "WVAF84");
  if (level >= 8) {
    shell::LINCNT(1);
    platform::write(LISTING, WVAF_INPUT_FMT, P[0], P[1], P[2], harmonic_counters.IOMG);
  }
  CVec V{}, A{};
  global_kinematics(P, V, A);
  auto& HK = harmonic_kinematics;
  to_member(V, HK.CWVEL);
  to_member(A, HK.CWACC);
  if ((level >= 9 && !trace_values(2,
                                   shell::Counted::BEFORE,
                                   WVAF_OUTPUT_FMT,
                                   parts(HK.CWVEL).items(),
                                   parts(HK.CWACC).items())) ||
      (level >= 10 &&
       !trace_values(
         2, shell::Counted::BEFORE, WVAF_GLOBAL_FMT, parts(V).items(), parts(A).items()))) {
    IERR = NOT_FINITE;
    error_return(ERROR_FMT, "WVAF84", IERR);
    return;
  }
  trace(level, 7, LEAVE_FMT, "WVAF84");
}

void MORF84(std::span<const float, 3> P,
            float DSIN,
            float DSDR,
            std::span<float, 3> HRFD,
            std::span<float, 3> HIFD,
            std::span<float, 3> HCFD,
            std::span<float, 3> HRFI,
            std::span<float, 3> HIFI,
            int& IERR)
{
  const int level = shell::print_level();
  const int LINMET = input::EXECTL.LINMET;
  const int ICTAB = harmonic_counters.ICTAB;
  trace(level, 7, ENTER_FMT, "MORF84");
  const auto not_finite = [&IERR] {
    IERR = NOT_FINITE;
    error_return(ERROR_FMT, "MORF84", IERR);
  };
  if (level >= 8 &&
      !trace_values(
        1, shell::Counted::BEFORE, MORF_INPUT_FMT, LINMET, ICTAB, P[0], P[1], P[2], DSIN, DSDR))
    return not_finite();

  // Nothing yet.
  for (auto* v : {&HRFD, &HIFD, &HCFD, &HRFI, &HIFI})
    std::fill(v->begin(), v->end(), 0.0f);

  const auto& M = MEMBER;
  const float RHOW = input::EXECTL.RHOW;
  // Drag factors 0.5 rho D CD of components 1 and 3 (index 0 and 2).
  const std::array<float, 4> K{0.5f * RHOW * DSDR * M.CD1, 0.0f, 0.5f * RHOW * DSDR * M.CD3, 0.0f};

  int IST = 0;
  if (LINMET == 1) { // Stochastic.
    stochastic_drag(P, K, HRFD, HIFD, HCFD, IST);
  } else if (LINMET == 2) { // Harmonic over one period.
    if (ICTAB >= 1)
      period_mean_drag(P, K, HCFD, level, IST);
    harmonic_drag(P, K, HRFD, HIFD);
  } else { // any other method: refused
    IST = -2;
    error_return(ERROR_FMT, "MORF84", IST);
    shell::LINCNT(1);
    platform::write(LISTING, UNKNOWN_FMT, LINMET);
  }
  if (IST < 0) {
    IERR = IST;
    return;
  }
  // The drag terms as formed, before the current's factor drops those of a current below
  // SMALL_CURRENT: an overflow there would take the drag out of the loads without a word.
  if (!finite_drag(HRFD, HIFD, HCFD)) {
    member_loads_not_finite();
    return not_finite();
  }

  // Per unit amplitude; the current's factor; inertia.
  const float H = waves::WAVSTA.H;
  const auto& CWACC = harmonic_kinematics.CWACC;
  const float KM = RHOW * numerics::QUARTER_PI_F * DSIN * DSIN;
  const bool amplitude = H > 0.0f;
  if (!amplitude)
    warn_no_amplitude(H); // no 0/0: a wave of no amplitude has no harmonic load
  for (const int c : {1, 3}) {
    const auto k = static_cast<std::size_t>(c - 1);
    const float CM = c == 1 ? M.CM1 : M.CM3;
    if (amplitude) {
      HRFD[k] /= H;
      HIFD[k] /= H;
      HRFI[k] = KM * CM * CWACC(c).real() / H;
      HIFI[k] = KM * CM * CWACC(c).imag() / H;
    } else {
      HRFD[k] = HIFD[k] = 0.0f;
    }
    HCFD[k] = std::fabs(M.CVEL(c)) >= SMALL_CURRENT ? HCFD[k] / M.CVEL(c) : 0.0f;
  }

  if (level >= 9 &&
      !trace_values(2, shell::Counted::BEFORE, MORF_OUTPUT_FMT, HRFD, HIFD, HCFD, HRFI, HIFI))
    return not_finite();
  trace(level, 7, LEAVE_FMT, "MORF84");
}

void reset_MORF84()
{
  morf84_warnings = {};
  linearised_drag = {};
}

void keep_linearised_drag(bool ON)
{
  linearised_drag.on = ON;
  linearised_drag.count = 0;
}

} // namespace loads
