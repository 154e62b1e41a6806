// api.cpp: the coefficient rules of API RP 2A-WSD for a member point (HAPI84 and APICOF with
// their curves) and the maximum horizontal wave velocity at a point (WUM084).
// Notation: z up from the mudplane, still water at z = DEPTH; s = x cos(beta) + y sin(beta)
// along the wave heading beta; member axes with axis 2 along the member; m, s.
#include "loads/api.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "input/blocks/exectl.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "numerics/constants.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "waves/cnoidal.h"
#include "waves/newwave.h"
#include "waves/stream.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

#include "loads/blocks/member_block.h"
#include "loads/point_inputs.h"

namespace loads {

// Refilled by HAPI84 for each point it completes; a point whose velocity query fails returns
// earlier and leaves the previous point's values here.
ApiPrintValues api_print_values;

namespace {

constexpr int LISTING = shell::LISTING_UNIT;
constexpr int NO_WAKE = -1;    // wake option: no wake-encounter adjustment
constexpr int NO_CURRENT = -1; // current option: the wake amplification is not reduced
constexpr double STILL_WATER_VELOCITY = 1.0E-5; // UM at or below it: r taken as 10

// clang-format off
constexpr std::string_view WUM_ENTER_FMT = "(/' ENTERING SUBROUTINE WUM084')";
// The page count must follow the records a format lists: this one makes five, which is what
// wum084_enter_trace passes to LINCNT, and its two groups of seven take the 14 values copied from
// WACO.
constexpr std::string_view WUM_INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:'/'    IW=',I3,'IWTHE=',I3,'H=',G10.4,'T=',G10.4,' TIME=',G10.4/'    WACO: ',7G10.4/'    WACO: ',7G10.4/'    P: ',3G10.4)";
constexpr std::string_view WUM_INTERNAL_FMT = "('    INTERNAL PARAMETERS WKIN84:'/'    VEL: ',3G10.4,' ZW=',G10.4)";
constexpr std::string_view WUM_LEAVE_FMT = "(/' LEAVING SUBROUTINE WUM084')";
constexpr std::string_view WUM_ERROR_FMT = "(/' *** ERROR RETURN FROM WUM084'/'     ERROR FLAG = ',I5)";
// clang-format on

//! The horizontal particle speed along the heading at time 0 of each theory, unscaled, and the
//! level it was evaluated at.
struct AlongHeading {
  float U = 0.0f;
  float ZW = 0.0f;
};

//! Airy: a w F cos(k s), F the depth factor at the level of the sea state's Airy variant.
AlongHeading airy_speed(float s, float z)
{
  const auto& S = waves::WAVSTA;
  const auto& WACO = waves::WAVTAB.WACO;
  const float OMEGA = WACO(S.IW, waves::WACO_AIRY_OMEGA);
  const float WK = WACO(S.IW, waves::WACO_AIRY_K);
  const float A = WACO(S.IW, waves::WACO_AIRY_AMPLITUDE);
  const float SH = WACO(S.IW, waves::WACO_AIRY_SINH);
  const float d = input::SEATAB.DEPTH;
  const float COS_KS = std::cos(WK * s);
  float zp = z; // variant 2 and any other: the profile extrapolated
  // Capped at still water, so a point in the crest gets the speed of z = d instead of a larger
  // extrapolated one.
  if (S.IWFLG < 2) {
    zp = std::min(z, d);
  } else if (S.IWFLG == 3) {
    // The profile is stretched so that the instantaneous surface maps to still water and the
    // mudplane stays at 0. With d = 20, ETA = 5 and z = 10: (10 - 5 - 20) / 1.25 + 20 = 8.
    const float ETA = A * COS_KS;
    zp = (z - ETA - d) / (ETA / d + 1.0f) + d; // Wheeler
  }
  // Exactly 0 is the deep-water mark of the wave set-up.
  const float F = SH == 0.0f ? std::exp(WK * (zp - d)) : std::cosh(WK * zp) / SH;
  return {A * OMEGA * F * COS_KS, zp};
}

//! Stokes fifth order (Skjelbreia & Hendrickson 1961) from the wave's velocity coefficients at
//! z as it is; in deep water (k d > 10) the series in exponentials of the deep-water form.
AlongHeading stokes_speed(float s, float z)
{
  const auto& S = waves::WAVSTA;
  const auto& WACO = waves::WAVTAB.WACO;
  const float L = WACO(S.IW, waves::WACO_LENGTH);
  const float EPS = WACO(S.IW, waves::WACO_STOKES_EPSILON);
  const float C = WACO(S.IW, waves::WACO_STOKES_CELERITY);
  const float WK = numerics::TWO_PI_F / L;
  const float THETA = WK * s;
  const float d = input::SEATAB.DEPTH;
  float U = 0.0f;
  // Hyperbolic cosines grow too fast for float in deep water. At k d = 10 the fifth term's
  // cosh(50) is about 2.6E21 and still fits; beyond that, the exponentials are taken relative to
  // still water and stay small.
  if (WK * d > 10.0f) {
    const auto E = [&](float j) { return std::exp(j * WK * (z - d)); };
    const auto F = [&](float j) { return std::exp(-j * WK * (z + d)); };
    const float EPS2 = EPS * EPS;
    const float EPS4 = EPS2 * EPS2;
    const float A1 = 0.5f * EPS * (2.0f - 1.25f * EPS2 - 37.0f * EPS4 / 24.0f);
    U = C * (A1 * std::cos(THETA) * (E(1.0f) + F(1.0f)) +
             EPS4 * std::cos(2.0f * THETA) * (E(2.0f) + F(2.0f)) +
             1.5f * EPS4 * EPS * std::cos(3.0f * THETA) * (E(3.0f) + F(3.0f)));
  } else {
    // Term j is j times its own coefficient, read from five consecutive columns of WACO, times
    // cosh(j k z) cos(j THETA); the celerity scales the sum afterwards.
    for (int j = 1; j <= 5; ++j) {
      const float FJ = static_cast<float>(j);
      U += FJ * WACO(S.IW, waves::WACO_STOKES_LAMBDA1 - 1 + j) * std::cosh(FJ * WK * z) *
           std::cos(FJ * THETA);
    }
    U *= C;
  }
  return {U, z};
}

//! Stream function, cnoidal and NewWave: the wave's own evaluator at time 0.
AlongHeading evaluator_speed(std::span<const float, 3> XYZS, float s, int& IERR)
{
  auto& S = waves::WAVSTA;
  // The evaluators read the time from the shared sea state, so it is set to 0 for the call and put
  // back below. No path may return in between, or later loads would be computed at time 0; a
  // failed NewWave query also passes through the restore.
  const float TIME = S.TIME;
  S.TIME = 0.0f;
  std::array<float, 3> VEL{};
  std::array<float, 3> ACC{};
  AlongHeading out;
  switch (S.IWTHE) {
  case waves::STREAM_FUNCTION:
    waves::stream_kinematics(XYZS, VEL, ACC, out.ZW);
    // The evaluator returns global components; their projection on the heading gives the signed
    // speed that the other theories return directly.
    out.U = VEL[0] * S.CBETA + VEL[1] * S.SBETA;
    break;
  case waves::CNOIDAL:
    waves::cnoidal_kinematics(XYZS, VEL, ACC, out.ZW);
    out.U = VEL[0] * S.CBETA + VEL[1] * S.SBETA;
    break;
  default: { // NewWave
    float ETA = 0.0f;
    float ACCX = 0.0f;
    float VELZ = 0.0f;
    float ACCZ = 0.0f;
    const float d = input::SEATAB.DEPTH;
    // NewWave takes the level relative to still water, hence z - d. This is the one evaluator here
    // that reports a status, so IERR keeps the caller's value for the other two.
    waves::newwave_query(3, s, XYZS[2] - d, ETA, out.U, ACCX, VELZ, ACCZ, IERR);
    out.ZW = d + ETA;
    break;
  }
  }
  S.TIME = TIME;
  return out;
}

void wum084_enter_trace(std::span<const float, 3> XYZS, int level)
{
  platform::write(LISTING, WUM_ENTER_FMT);
  shell::LINCNT(2);
  if (level < 8)
    return;
  const auto& S = waves::WAVSTA;
  const auto& WACO = waves::WAVTAB.WACO;
  std::array<float, 14> C{};
  // An IW outside the table prints zeros instead of reading beyond WACO.
  if (S.IW >= 1 && S.IW <= WACO.extent1())
    for (int j = 1; j <= 14; ++j)
      C[static_cast<std::size_t>(j - 1)] = WACO(S.IW, j);
  platform::write(
    LISTING, WUM_INPUT_FMT, S.IW, S.IWTHE, S.H, S.T, S.TIME, std::span<const float, 14>(C), XYZS);
  shell::LINCNT(5);
}

} // namespace

void APICDS(double RR, double& CDS)
{
  // Also keeps zero and negative roughness away from the logarithm. The curve starts at the same
  // 0.6, since x = 0 at RR = 1E-6.
  if (RR <= 1.0E-6) {
    CDS = 0.6;
    return;
  }
  // Breakpoints at the relative roughness 1e-5, 1e-4, 5e-4, 2.5e-3 and 3e-2.
  const double x = std::log10(RR) + 6.0;
  // Straight lines in x that meet at the breakpoints to within rounding. RR = 1E-3 gives x = 3, so
  // CDS = 0.79 + 0.3 * 0.301 = 0.880.
  if (x < 1.0)
    CDS = 0.6 + 0.02 * x;
  else if (x < 2.0)
    CDS = 0.62 + 0.06 * (x - 1.0);
  else if (x < 2.699)
    CDS = 0.68 + 0.157 * (x - 2.0);
  else if (x < 3.398)
    CDS = 0.79 + 0.3 * (x - 2.699);
  else if (x < 4.477)
    CDS = 1.0 + 0.0927 * (x - 3.398);
  else
    CDS = 1.1;
}

void APIWAK(double KC, double CDS, double& PSI)
{
  if (KC >= 12.0) {
    // From KC = 12 the curve depends on KC / CDS alone, falling from 1.5 at 10 through 1.26, 1.1
    // and 1.04 to 1 at 100. With CDS no larger than the 1.1 of APICDS, q is at least 10.9 here.
    const double q = KC / CDS;
    if (q >= 10.0 && q < 20.0)
      PSI = 1.5 - 0.024 * (q - 10.0);
    else if (q < 40.0)
      PSI = 1.26 - 0.008 * (q - 20.0);
    else if (q < 60.0)
      PSI = 1.1 - 0.003 * (q - 40.0);
    else if (q < 100.0)
      PSI = 1.04 - 0.001 * (q - 60.0);
    else
      PSI = 1.0;
    return;
  }
  // The first segment's value at KC = 12, so the two ranges join there. For CDS = 1.0 it is 1.452;
  // PSI then drops to 0.452 at KC = 2, stays there down to 0.75 and rises to 1.952 at KC = 0.
  const double PSIC = 1.5 - 0.024 * (12.0 / CDS - 10.0);
  if (KC >= 2.0)
    PSI = PSIC + 0.1 * (KC - 12.0);
  else if (KC >= 0.75)
    PSI = PSIC - 1.0;
  else
    PSI = PSIC - 1.0 - 2.0 * (KC - 0.75);
}

void APIWCR(double KC, double CDS, double R, double UN, double TA, double D, double& RW)
{
  // Cross current carries the wake away: its travel in the half cycle is measured in wake
  // diameters, and above 4 no amplification is left.
  const double Q = UN * TA / CDS / D;
  if (std::fabs(R) > 1.0 || Q > 4.0) {
    RW = 1.0;
    return;
  }
  // FR is 0 from R = 0.4 upwards, peaks at 1.75 at R = -0.3 and returns to 0 at R = -1, without
  // jumps.
  double FR = 0.0;
  if (R > 0.4)
    FR = 0.0;
  else if (R > -0.3)
    FR = 1.0 - 2.5 * R;
  else
    FR = 2.5 * R + 2.5;
  // FQ falls from 1 at Q = 0.5 to 0 at Q = 4, meeting the early return above. With PSI = 1.452, R
  // = 0.2 (FR = 0.5) and Q = 2.25 (FQ = 0.5), RW = 1.113.
  const double FQ = Q >= 0.5 ? 8.0 / 7.0 - (2.0 / 7.0) * Q : 1.0;
  double PSI = 0.0;
  APIWAK(KC, CDS, PSI);
  RW = (PSI - 1.0) * FR * FQ + 1.0;
}

void APICMK(double KC, double CDS, double& CMK)
{
  if (KC < 3.0)
    CMK = 2.0;
  else
    CMK = std::max(2.0 - 0.044 * (KC - 3.0), 1.6 - 0.9 * (CDS - 0.66));
}

void APISCD(std::string_view /*SECTYP*/, std::span<double, 2> FD, std::span<double, 2> CDSV)
{
  FD[0] = FD[1] = 1.0;
  CDSV[0] = CDSV[1] = 0.6;
}

void APISCM(std::string_view /*SECTYP*/, std::span<double, 2> FI, std::span<double, 2> CM0)
{
  FI[0] = FI[1] = 1.0;
  CM0[0] = CM0[1] = 2.0;
}

void APICOF(double RR,
            std::string_view SECTYP,
            double UI,
            double UN,
            double ALPHA,
            double AW,
            double UM,
            double TA,
            double D,
            std::span<double, 2> CDSV,
            std::span<double, 2> CM0,
            double& KC,
            std::span<double, 2> RW,
            std::span<double, 2> DD,
            std::span<double, 2> DI,
            std::span<double, 2> CD,
            std::span<double, 2> CM)
{
  double CDS0 = 0.0;
  APICDS(RR, CDS0);

  if (platform::text_eq(SECTYP, "GPIPE")) {
    CDSV[0] = CDSV[1] = CDS0;
    CM0[0] = CM0[1] = 2.0;
    DD[0] = DD[1] = DI[0] = DI[1] = D;
  } else {
    std::array<double, 2> FD{};
    std::array<double, 2> FI{};
    APISCD(SECTYP, FD, CDSV);
    APISCM(SECTYP, FI, CM0);
    for (std::size_t i = 0; i < 2; ++i) {
      DD[i] = FD[i] * D;
      DI[i] = FI[i] * D;
    }
  }

  // Start values for a member outside its wake: KC 0, no amplification, and a CMK that leaves CM
  // at CM0 when CM0 is 2.
  double CMK = CM0[0];
  KC = 0.0;
  RW[0] = RW[1] = 1.0;
  if (AW >= ALPHA) { // the member meets its own wake (never with AW = -1)
    const double r = UM > STILL_WATER_VELOCITY ? UI / UM : 10.0;
    if (std::fabs(r) >= 1.0) {
      // RW keeps its 1, but APICMK still runs below, and at KC = 100 it returns its floor value.
      KC = 100.0; // the current dominates: no wake amplification
    } else {
      const double K0 = 2.0 * UM * TA / D;
      // This angle is arccos(-r), defined because |r| < 1 in this branch. At r = 0 it is pi/2 and
      // KC = K0; at r = 0.5 it is 2 pi/3 and KC = 2 K0.
      const double THETA = std::atan2(std::sqrt(1.0 - r * r), -r);
      KC = K0 * (1.0 + r) * 2.0 * THETA / numerics::PI;
      for (std::size_t i = 0; i < 2; ++i)
        APIWCR(KC, CDSV[i], r, UN, TA, D, RW[i]);
    }
    APICMK(KC, CDS0, CMK);
  }
  for (std::size_t i = 0; i < 2; ++i) {
    CD[i] = RW[i] * CDSV[i];
    // APICMK's curve starts at 2.0, so CMK / 2 acts as a reduction factor on the section's own
    // CM0.
    CM[i] = CM0[i] * CMK / 2.0;
  }
}

void HAPI84(std::span<const float, 3> XYZS,
            std::span<float, 2> DIN,
            std::span<float, 2> DDR,
            int& IERR)
{
  float UM = 0.0f;
  // IERR is written only on failure, here and in WUM084, so the caller must enter with a value
  // that is not negative. On failure the member's coefficients, DIN and DDR are left untouched.
  WUM084(XYZS, UM, IERR);
  if (IERR < 0)
    return;

  const auto& P = coefficient_inputs;
  const auto& X = input::EXECTL;
  float UI = P.current_along;
  float UN = P.current_across;
  // Zero current gives r = 0 and Q = 0, hence FR = FQ = 1 and the full wake amplification.
  if (X.IAPCUR == NO_CURRENT)
    UI = UN = 0.0f;
  const int IW = waves::WAVSTA.IW;
  float TA = 0.0f;
  if (P.crest) {
    TA = input::SEATAB.WEXTR(IW, input::WEXTR_CREST_DURATION);
  } else {
    // Under a trough the particles move against the heading, so the sign is turned to keep
    // positive UI meaning current with the wave motion; TA is the duration of the same half cycle.
    UI = -UI;
    TA = input::SEATAB.WEXTR(IW, input::WEXTR_TROUGH_DURATION);
  }
  auto& M = MEMBER;
  // Growth thickness counts on both sides, and the roughness is taken relative to this grown
  // diameter.
  const float D = M.DIA + 2.0f * M.HMGRW;
  const float RR = M.HROUGH / D;
  const float AW = X.IAPWAK == NO_WAKE ? -1.0f : X.APWANG;

  std::array<double, 2> CDSV{}, CM0{}, RW{}, DD{}, DI{}, CD{}, CM{};
  double KC = 0.0;
  APICOF(static_cast<double>(RR),
         P.SECTYP.view(),
         static_cast<double>(UI),
         static_cast<double>(UN),
         static_cast<double>(P.member_angle),
         static_cast<double>(AW),
         static_cast<double>(UM),
         static_cast<double>(TA),
         static_cast<double>(D),
         CDSV,
         CM0,
         KC,
         RW,
         DD,
         DI,
         CD,
         CM);

  auto& V = api_print_values;
  V.CDS1 = static_cast<float>(CDSV[0]);
  V.CDS3 = static_cast<float>(CDSV[1]);
  V.CM01 = static_cast<float>(CM0[0]);
  V.CM03 = static_cast<float>(CM0[1]);
  V.KC = static_cast<float>(KC);
  V.RW1 = static_cast<float>(RW[0]);
  V.RW3 = static_cast<float>(RW[1]);
  V.UM0 = UM;

  M.CD1 = static_cast<float>(CD[0]);
  M.CD3 = static_cast<float>(CD[1]);
  M.CM1 = static_cast<float>(CM[0]);
  M.CM3 = static_cast<float>(CM[1]);
  // Axis 2 runs along the member, where this rule gives no drag or inertia.
  M.CD2 = M.CM2 = 0.0f;
  for (std::size_t i = 0; i < 2; ++i) {
    DIN[i] = static_cast<float>(DI[i]);
    DDR[i] = static_cast<float>(DD[i]);
  }
}

void WUM084(std::span<const float, 3> XYZS, float& UM, int& IERR)
{
  const int level = shell::print_level();
  if (level >= 7)
    wum084_enter_trace(XYZS, level);

  const auto& S = waves::WAVSTA;
  const float s = XYZS[0] * S.CBETA + XYZS[1] * S.SBETA;
  AlongHeading A;
  int ISTAT = 0;
  switch (S.IWTHE) {
  case waves::AIRY:
    A = airy_speed(s, XYZS[2]);
    break;
  case waves::STOKES:
    A = stokes_speed(s, XYZS[2]);
    break;
  case waves::STREAM_FUNCTION:
  case waves::CNOIDAL:
  case waves::NEWWAVE:
    A = evaluator_speed(XYZS, s, ISTAT);
    break;
  // A stays zero, so UM is 0 and APICOF takes its still-water ratio of 10.
  default: // calm sea and the codes without kinematics
    break;
  }
  const float FACTOR = S.KINFAC * input::SEAINP.KINSCA;
  const float UX = A.U * S.CBETA * FACTOR;
  const float UY = A.U * S.SBETA * FACTOR;
  // The root drops the sign of A.U, so UM is a magnitude under crest and trough alike.
  UM = std::sqrt(UX * UX + UY * UY);

  // UM is already set at this point, so callers must test IERR before using it; the leaving trace
  // is still written after an error.
  if (ISTAT < 0) {
    IERR = ISTAT;
    platform::write(LISTING, WUM_ERROR_FMT, IERR);
    shell::LINCNT(3);
  }
  if (level >= 7) {
    if (level >= 10) {
      platform::write(LISTING, WUM_INTERNAL_FMT, UX, UY, 0.0f, A.ZW);
      shell::LINCNT(2);
    }
    platform::write(LISTING, WUM_LEAVE_FMT);
    shell::LINCNT(2);
  }
}

} // namespace loads
