// newwave.cpp: the NewWave set-up and evaluator, the resampling of a tabulated spectrum and
// spectral moments. Method: Tromans, Anaturk and Hagemeijer (1991), "A new model for the
// kinematics of large ocean waves", Proc. ISOPE: the expected shape of a large crest is the
// autocorrelation of the sea surface, A sum(a_i cos psi_i) / sum(a_i), a_i = S(w_i) dw.
// Notation: f [Hz], w = 2 pi f [rad/s], k wave number, w' intrinsic frequency on the current;
// inside the evaluator z is relative to still water (negative down); single precision.
#include "waves/newwave.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "input/blocks/convert.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/newwave_spectrum.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "numerics/constants.h"
#include "numerics/machconst.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/safe.h"

#include "waves/airy.h"
#include "waves/sea_state_spectra.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace waves {

namespace {

constexpr int LISTING = 6;
constexpr int MAXFP = NEWWAVE_MAX_FREQUENCIES;
constexpr int LEVELS = 101;

// The frequencies of the set-up EVAI83 asks for, and its frequency range in units of 1 / Tp.
constexpr int SETUP_FREQUENCIES = 100;
constexpr float LOW_FREQUENCY = 0.35f;
constexpr float HIGH_FREQUENCY = input::NEWWAVE_HIGHEST_FREQUENCY;
// The JONSWAP peak widths of the NewWave spectrum.
constexpr float SIGMAA = 0.07f;
constexpr float SIGMAB = 0.09f;
constexpr float WK_TOLERANCE = 1e-4f;

// clang-format off
constexpr std::string_view ENTER_FMT = "('ENTERING SUBROUTINE EVAI83')";
constexpr std::string_view INPUT_FMT = "('    WITH INPUT PARAMETER:'/'    IWAVE=',I10)";
constexpr std::string_view LEAVE_FMT = "('LEAVING SUBROUTINE EVAI83')";
constexpr std::string_view OUTPUT_FMT = "('    WITH OUTPUT PARAMETER:'/'    IERR=',I5)";
constexpr std::string_view ERROR_PARAMETERS_FMT = "(/' *** ERROR RETURN FROM EVAI83'/'     ERROR FLAG = ',I5/'     ERROR CALCULATING WAVE PARAMETERS'/)";
constexpr std::string_view ERROR_SECOND_WAVE_FMT = "(/' *** ERROR RETURN FROM EVAI83'/'     ERROR FLAG = ',I5/'     ONLY ONE WAVE MAY BE SPECIFIED WHEN THIS WAVE THEORY IS USED'/)";
constexpr std::string_view ERROR_NO_CARD_FMT = "(/' *** ERROR RETURN FROM EVAI83'/'     ERROR FLAG = ',I5/'     THE CARD TYPE NEWWAVE MUST BE GIVEN IN THE INPUT DECK WHEN THE NEWWAVE THEORY IS USED'/)";
// clang-format on

//! What the evaluator keeps from its set-up, per component i at [i - 1]: frequency, circular
//! frequency, wave number, intrinsic frequency and circular frequency, spectral density and
//! component variance; and the sea's Tz, Hs, m0 and the wave number, length and celerity at
//! Tz. The phase tables are the evaluator's scratch, so that an evaluation allocates nothing.
struct EvakinState {
  int NF = 0;
  float DELTA = 0.0f;
  float DS = 0.0f;
  int FREEZ = 0;
  float SFAC = 0.0f;
  std::array<float, MAXFP> F{};
  std::array<float, MAXFP> OMEGA{};
  std::array<float, MAXFP> WK{};
  std::array<float, MAXFP> FR{};
  std::array<float, MAXFP> OMEGAR{};
  std::array<float, MAXFP> S{};
  std::array<float, MAXFP> A{};
  float TZ = 0.0f;
  float HS = 0.0f;
  float RMZERO = 0.0f;
  float WKZ = 0.0f;
  float WRZ = 0.0f; // the intrinsic circular frequency at Tz
  float L = 0.0f;
  float C = 0.0f;
  // The depth factors of the set-up's depth, for kd <= 10: coth(kd) and R = 1 / (2 sinh kd), so
  // that cosh k(z + d) / sinh kd = R (E + 1 / E) and sinh k(z + d) / sinh kd = R (E - 1 / E)
  // with the one exponential E = e^k(z + d) per component (exactly 1 at the floor, where the
  // vertical motion is then exactly 0).
  float DEPTH = 0.0f;
  std::array<float, MAXFP> COTH{};
  std::array<float, MAXFP> R{};
  std::array<float, MAXFP> COSP{};
  std::array<float, MAXFP> SINP{};
};
EvakinState evakin;

using View = platform::View1<float>;
using ConstView = platform::View1<const float>;

View view_of(std::array<float, MAXFP>& a, int n)
{
  return View(a.data(), n);
}
ConstView cview_of(const std::array<float, MAXFP>& a, int n)
{
  return ConstView(a.data(), n);
}

//! The wave number of w with the Doppler shift of US when IDOP is 1, and the intrinsic
//! frequency. False when the current blocks the wave.
bool wave_number(float W, int IDOP, float GRAV, float DEPTH, float US, float& WK, float& WR)
{
  if (IDOP == 1 && US != 0.0f) {
    WNUMCU(W, GRAV, DEPTH, US, WR, WK);
    return WK > 0.0f;
  }
  int NIT = 0;
  WK118(W, WK, GRAV, DEPTH, WK_TOLERANCE, NIT);
  WR = W;
  return true;
}

void list_blocked(float W, float US)
{
  platform::write_list(LISTING, "CURRENT US =", US, "BLOCKS THE NEWWAVE COMPONENT OF OMEGA =", W);
}

void dump_arguments(int IOPT,
                    int IDUMP,
                    int IDOP,
                    float GRAV,
                    float ACREST,
                    float TP,
                    float DEPTH,
                    float US,
                    float DS,
                    float SALPHA,
                    float DELTA,
                    int NF,
                    float FMIN,
                    float FMAX,
                    float XIN,
                    float TIN,
                    float OFFSET,
                    float ZJ)
{
  platform::write_list(LISTING, "=================");
  platform::write_list(LISTING, "IOPT  = ", IOPT);
  platform::write_list(LISTING, "IDUMP = ", IDUMP);
  platform::write_list(LISTING, "IDOP  = ", IDOP);
  platform::write_list(LISTING, "GRAV  = ", GRAV);
  platform::write_list(LISTING, "ACREST= ", ACREST);
  platform::write_list(LISTING, "TP    = ", TP);
  platform::write_list(LISTING, "DEPTH = ", DEPTH);
  platform::write_list(LISTING, "US    = ", US);
  platform::write_list(LISTING, "DS    = ", DS);
  platform::write_list(LISTING, "SALPHA= ", SALPHA);
  platform::write_list(LISTING, "DELTA = ", DELTA);
  platform::write_list(LISTING, "NF    = ", NF);
  platform::write_list(LISTING, "FMIN  = ", FMIN);
  platform::write_list(LISTING, "FMAX  = ", FMAX);
  platform::write_list(LISTING, "XIN   = ", XIN);
  platform::write_list(LISTING, "TIN   = ", TIN);
  platform::write_list(LISTING, "OFFSET= ", OFFSET);
  platform::write_list(LISTING, "ZJ    = ", ZJ);
}

//! The level statistics: at each of the 101 levels the moments of the velocity-transfer
//! spectrum over the intrinsic frequencies.
void level_statistics(float DEPTH)
{
  auto& st = evakin;
  const int N = st.NF;
  std::array<float, MAXFP> WEIGHTS{};
  for (int j = 1; j <= LEVELS; ++j) {
    const float ZJ = -static_cast<float>(LEVELS - j) * DEPTH / 100.0f;
    for (int i = 0; i < N; ++i) {
      const auto u = static_cast<std::size_t>(i);
      const float K = st.WK[u];
      const float KD = K * DEPTH;
      if (KD < 20.0f) {
        const float R = std::cosh(K * (DEPTH + ZJ)) / std::sinh(KD);
        WEIGHTS[u] = st.S[u] * R * R;
      } else {
        WEIGHTS[u] = st.S[u] * std::exp(2.0f * K * ZJ);
      }
    }
    float M0 = 0.0f;
    float M1 = 0.0f;
    float M2 = 0.0f;
    float M4 = 0.0f;
    float HS = 0.0f;
    float TZ = 0.0f;
    float EPS = 0.0f;
    SPMOMS(N,
           cview_of(st.OMEGAR, N),
           cview_of(st.OMEGAR, N),
           cview_of(WEIGHTS, N),
           M0,
           M1,
           M2,
           M4,
           HS,
           TZ,
           EPS);
    WAVTAB.newwave_moments(j, 1) = M0;
    WAVTAB.newwave_moments(j, 2) = M1;
    WAVTAB.newwave_moments(j, 3) = M2;
  }
}

//! The densities of the Pierson-Moskowitz (1) or JONSWAP (2) spectrum of the set-up's Hs and Tz
//! at its components. False for any other type, or when WAVESP fails.
bool spectrum_values(int SPECTR, int NF, float GRAV, float GAMMA)
{
  auto& st = evakin;
  if (SPECTR != 1 && SPECTR != 2)
    return false;
  float ALPHA = 0.0f;
  float WP = 0.0f;
  int IERR = 0;
  WAVESP(SPECTR,
         NF,
         cview_of(st.OMEGA, NF),
         view_of(st.S, NF),
         st.HS,
         st.TZ,
         ALPHA,
         WP,
         0.0f,
         GAMMA,
         SIGMAA,
         SIGMAB,
         GRAV,
         IERR);
  return IERR >= 0;
}

//! The set-up of EVAKIN: true on success. A failure keeps no components.
bool set_up(int IDUMP,
            int SPECTR,
            int FREEZ,
            int IDOP,
            float GRAV,
            float ACREST,
            float TP,
            float GAMMA,
            float SALPHA,
            float DEPTH,
            float US,
            float DS,
            float DELTA,
            int NF,
            float FMIN,
            float FMAX,
            int NOMEG,
            ConstView OMEG,
            ConstView SDENS,
            float& TZ,
            float& L)
{
  auto& st = evakin;
  st.NF = 0;
  if (NF > MAXFP) {
    platform::write_list(LISTING, "NF IS GREATER THAN MAXFP IN EVAKIN");
    return false;
  }
  if (NF < 2) { // the grid needs a step: (FMAX - FMIN) / (NF - 1)
    platform::write_list(LISTING, "NF IS LESS THAN 2 IN EVAKIN");
    return false;
  }
  st.DELTA = DELTA;
  st.DS = DS;
  st.FREEZ = FREEZ;
  const float S2 = SALPHA * SALPHA;
  st.SFAC = std::sqrt(1.0f - S2 + S2 * S2);

  const float DF = (FMAX - FMIN) / static_cast<float>(NF - 1);
  const float DW = numerics::TWO_PI_F * DF;
  for (int i = 1; i <= NF; ++i) {
    const auto u = static_cast<std::size_t>(i - 1);
    st.F[u] = FMIN + static_cast<float>(i - 1) * DF;
    st.OMEGA[u] = numerics::TWO_PI_F * st.F[u];
  }

  if (SPECTR == 3) {
    const int NT = std::clamp(NOMEG, 0, std::min(OMEG.size(), SDENS.size()));
    SPRESM(NT, NF, OMEG, SDENS, cview_of(st.OMEGA, NF), view_of(st.S, NF));
    float M1 = 0.0f;
    float M2 = 0.0f;
    float M4 = 0.0f;
    float EPS = 0.0f;
    SPMOMS(NF,
           cview_of(st.OMEGA, NF),
           cview_of(st.OMEGA, NF),
           cview_of(st.S, NF),
           st.RMZERO,
           M1,
           M2,
           M4,
           st.HS,
           st.TZ,
           EPS);
  } else {
    st.TZ = input::newwave_zero_crossing_period(TP, GAMMA);
    st.HS = input::newwave_significant_height(ACREST, st.TZ);
    st.RMZERO = st.HS * st.HS / 16.0f;
  }
  if (!(st.TZ > 0.0f) || !std::isfinite(st.TZ))
    return false; // a table without variance has no period
  TZ = st.TZ;

  float WR = 0.0f;
  if (!wave_number(numerics::TWO_PI_F / st.TZ, IDOP, GRAV, DEPTH, US, st.WKZ, WR)) {
    list_blocked(numerics::TWO_PI_F / st.TZ, US);
    return false;
  }
  st.WRZ = WR;
  st.L = numerics::TWO_PI_F / st.WKZ;
  st.C = (numerics::TWO_PI_F / st.TZ) / st.WKZ;
  L = st.L;

  platform::write_list(LISTING, "         NEWWAVE PARAMETERS :");
  platform::write_list(LISTING, "            WAVE CREST AMPLITUDE    : A  =", ACREST);
  platform::write_list(LISTING, "            SIGNIFICANT WAVE HEIGHT : HS =", st.HS);
  platform::write_list(LISTING, "            ZERO UPCROSSING PERIOD  : TZ =", st.TZ);
  platform::write_list(LISTING, "            APPARENT WAVE LENGTH    : L  =", st.L);
  platform::write_list(LISTING, "            APPARENT WAVE CELERITY  : C  =", st.C);
  platform::write_list(LISTING);

  // The spectrum before the wave numbers, which it does not need: a component that carries no
  // energy worth the name (at most NEWWAVE_NEGLIGIBLE_DENSITY of the user table's highest
  // density, as the input check takes it, or of the spectrum's) is left out where a current
  // blocks it, and so is one of omega 0 (no motion); each keeps its still-water wave number. A
  // user table that starts at omega 0 with density 0 was refused on any opposing current.
  float PEAK = 0.0f;
  if (SPECTR == 3) {
    const int NT = std::clamp(NOMEG, 0, SDENS.size());
    for (int i = 1; i <= NT; ++i)
      PEAK = std::max(PEAK, SDENS(i));
  } else {
    if (!spectrum_values(SPECTR, NF, GRAV, GAMMA))
      return false;
    for (int i = 0; i < NF; ++i)
      PEAK = std::max(PEAK, st.S[static_cast<std::size_t>(i)]);
  }
  const float NEGLIGIBLE = input::NEWWAVE_NEGLIGIBLE_DENSITY * PEAK;

  std::array<float, MAXFP> K0{}; // the wave numbers without the current, for the dump
  for (int i = 0; i < NF; ++i) {
    const auto u = static_cast<std::size_t>(i);
    if (!wave_number(st.OMEGA[u], IDOP, GRAV, DEPTH, US, st.WK[u], WR)) {
      if (st.OMEGA[u] != 0.0f && st.S[u] > NEGLIGIBLE) {
        list_blocked(st.OMEGA[u], US);
        return false;
      }
      wave_number(st.OMEGA[u], 0, GRAV, DEPTH, 0.0f, st.WK[u], WR);
      if (!(st.S[u] > NEGLIGIBLE))
        st.S[u] = 0.0f;
    }
    st.FR[u] = WR / numerics::TWO_PI_F;
    st.OMEGAR[u] = numerics::TWO_PI_F * st.FR[u];
    if (IDUMP > 0) {
      int NIT = 0;
      WK118(st.OMEGA[u], K0[u], GRAV, DEPTH, WK_TOLERANCE, NIT);
    }
  }

  for (int i = 0; i < NF; ++i) {
    const auto u = static_cast<std::size_t>(i);
    st.A[u] = st.S[u] * DW;
  }

  st.DEPTH = DEPTH;
  for (int i = 0; i < NF; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const float KD = st.WK[u] * DEPTH;
    st.COTH[u] = 1.0f / std::tanh(KD);
    st.R[u] = 1.0f / (2.0f * std::sinh(KD));
  }
  st.NF = NF;
  level_statistics(DEPTH);

  if (IDUMP > 0) {
    for (int i = 0; i < NF; ++i) {
      const auto u = static_cast<std::size_t>(i);
      platform::write_list(LISTING, st.F[u], st.OMEGA[u], K0[u], st.WK[u]);
    }
    platform::write_list(LISTING, "SPECTRUM");
    for (int i = 0; i < NF; ++i) {
      const auto u = static_cast<std::size_t>(i);
      platform::write_list(LISTING, st.F[u], st.S[u], st.A[u]);
    }
  }
  return true;
}

//! The vertical profiles of component U at z' (relative to still water): f1 of the
//! horizontal, f2 of the vertical motion; above still water their Taylor extension. At the
//! set-up's depth from its kept factors (about 30 ns a component less).
void profiles(std::size_t U, float DEPTH, float Z, float& F1, float& F2)
{
  const auto& st = evakin;
  const float K = st.WK[U];
  const float KD = K * DEPTH;
  if (KD <= 10.0f && DEPTH == st.DEPTH) {
    if (Z > 0.0f) {
      F1 = st.COTH[U] + K * Z;
      F2 = 1.0f + K * Z * st.COTH[U];
    } else {
      const float E = std::exp(K * (Z + DEPTH));
      const float EI = 1.0f / E;
      F1 = st.R[U] * (E + EI);
      F2 = st.R[U] * (E - EI);
    }
  } else if (KD <= 10.0f) {
    if (Z > 0.0f) {
      const float COTH = 1.0f / std::tanh(KD);
      F1 = COTH + K * Z;
      F2 = 1.0f + K * Z * COTH;
    } else {
      const float SH = std::sinh(KD);
      F1 = std::cosh(K * (Z + DEPTH)) / SH;
      F2 = std::sinh(K * (Z + DEPTH)) / SH;
    }
  } else if (Z > 0.0f) {
    F1 = 1.0f + K * Z;
    F2 = F1;
  } else {
    F1 = std::exp(K * Z);
    F2 = F1;
  }
}

//! The evaluation: false for a spectrum of zero integral.
bool evaluate(int IOPT,
              int IDUMP,
              float ACREST,
              float THETA,
              float DEPTH,
              float XIN,
              float TIN,
              float OFFSET,
              float ZJ,
              float& ETAN,
              float& VELX,
              float& ACCX,
              float& VELZ,
              float& ACCZ)
{
  auto& st = evakin;
  const int N = st.NF;
  const float XR = XIN - OFFSET;
  float VAR2 = 0.0f;
  float E = 0.0f;
  for (int i = 0; i < N; ++i) {
    const auto u = static_cast<std::size_t>(i);
    const float PSI = st.FREEZ == 0 ? st.WK[u] * (XR - st.C * TIN) + THETA
                                    : st.WK[u] * XR + THETA - st.OMEGAR[u] * TIN;
    st.COSP[u] = std::cos(PSI);
    st.SINP[u] = std::sin(PSI);
    VAR2 += st.A[u];
    E += st.A[u] * st.COSP[u];
  }
  if (IDUMP > 0)
    platform::write_list(LISTING, "RMZERO=", st.RMZERO, " VAR2=", VAR2);
  // Only a spectrum without variance is refused: the sum is in (length unit)^2, so that any
  // fixed floor would refuse real seas of a model in a tank (a crest of 3 mm in metres sums to
  // about 1e-6) or none at all in millimetres.
  if (!(VAR2 > 0.0f) || !std::isfinite(VAR2)) {
    platform::write_list(
      LISTING, "INTEGRAL OF WAVE SPECTRUM IS ZERO", "RMZERO=", st.RMZERO, " VAR2=", VAR2);
    return false;
  }
  // A (E / VAR2): at the focus every phase is 0 and the ratio is exactly 1.
  ETAN = ACREST * (E / VAR2);
  if (IOPT == 2)
    return true;

  float Z = ZJ;
  if (ZJ >= -st.DS) {
    const float D = ETAN > 0.0f ? (st.DELTA * ETAN + st.DS) / (ETAN + st.DS) : 1.0f;
    Z = D * (ZJ + st.DS) - st.DS;
  }
  float U = 0.0f;
  float W = 0.0f;
  float AX = 0.0f;
  float AZ = 0.0f;
  for (int i = 0; i < N; ++i) {
    const auto u = static_cast<std::size_t>(i);
    float F1 = 0.0f;
    float F2 = 0.0f;
    profiles(u, DEPTH, Z, F1, F2);
    const float WA = st.OMEGAR[u] * st.A[u];
    const float W2A = st.OMEGAR[u] * WA;
    U += WA * F1 * st.COSP[u];
    W += WA * F2 * st.SINP[u];
    AX += W2A * F1 * st.SINP[u];
    AZ += W2A * F2 * st.COSP[u];
  }
  VELX = st.SFAC * ACREST * (U / VAR2);
  ACCX = st.SFAC * ACREST * (AX / VAR2);
  VELZ = ACREST * (W / VAR2);
  ACCZ = -ACREST * (AZ / VAR2);
  if (IDUMP > 0) {
    platform::write_list(LISTING, "ETAN  = ", ETAN);
    platform::write_list(LISTING, "VELX  = ", VELX);
    platform::write_list(LISTING, "ACCX  = ", ACCX);
    platform::write_list(LISTING, "VELZ  = ", VELZ);
    platform::write_list(LISTING, "ACCZ  = ", ACCZ);
  }
  return true;
}

} // namespace

void reset_EVAKIN()
{
  evakin = {};
}

float newwave_focus_period(float T)
{
  const auto& st = evakin;
  if (st.NF < 1 || st.FREEZ == 0 || !(st.WRZ > 0.0f) || !(st.TZ > 0.0f))
    return T;
  return T * ((numerics::TWO_PI_F / st.TZ) / st.WRZ);
}

float newwave_focus_position()
{
  return input::SEAINP.NEWW(input::NEWW_OFFSET);
}

void EVAKIN(int IOPT,
            int IDUMP,
            int SPECTR,
            int& FREEZ,
            int IDOP,
            float GRAV,
            float ACREST,
            float TP,
            float GAMMA,
            float SALPHA,
            float THETA,
            float DEPTH,
            float US,
            float& DS,
            float& DELTA,
            int& NF,
            float FMIN,
            float FMAX,
            float XIN,
            float TIN,
            float OFFSET,
            float ZJ,
            int NOMEG,
            platform::View1<const float> OMEG,
            platform::View1<const float> SDENS,
            float& TZ,
            float& L,
            float& ETAN,
            float& VELX,
            float& ACCX,
            float& VELZ,
            float& ACCZ,
            int& IERR)
{
  if (IDUMP >= 1)
    dump_arguments(IOPT,
                   IDUMP,
                   IDOP,
                   GRAV,
                   ACREST,
                   TP,
                   DEPTH,
                   US,
                   DS,
                   SALPHA,
                   DELTA,
                   NF,
                   FMIN,
                   FMAX,
                   XIN,
                   TIN,
                   OFFSET,
                   ZJ);
  if (IOPT == 1) {
    if (!set_up(IDUMP,
                SPECTR,
                FREEZ,
                IDOP,
                GRAV,
                ACREST,
                TP,
                GAMMA,
                SALPHA,
                DEPTH,
                US,
                DS,
                DELTA,
                NF,
                FMIN,
                FMAX,
                NOMEG,
                OMEG,
                SDENS,
                TZ,
                L)) {
      IERR = -1;
      return;
    }
  } else {
    NF = evakin.NF;
    DELTA = evakin.DELTA;
    DS = evakin.DS;
    FREEZ = evakin.FREEZ;
  }
  if (!evaluate(
        IOPT, IDUMP, ACREST, THETA, DEPTH, XIN, TIN, OFFSET, ZJ, ETAN, VELX, ACCX, VELZ, ACCZ))
    IERR = -1;
}

void SPRESM(int NT,
            int NF,
            platform::View1<const float> XTAB,
            platform::View1<const float> YTAB,
            platform::View1<const float> X,
            platform::View1<float> Y)
{
  NF = std::min({NF, X.size(), Y.size()});
  NT = std::min({NT, XTAB.size(), YTAB.size()});
  if (NF < 1)
    return;
  const float EPS = numerics::RMCONS(4);
  const float DELTA = NF >= 2 ? (X(NF) - X(1)) / static_cast<float>(NF - 1) : 0.0f;
  // A not above B, up to rounding: (A - B) times the grid step at most the relative spacing, or
  // A - B at most a few spacings of B. The first test alone holds at sea-scale frequencies,
  // where it allows several roundings of B; at a tank's (ten times the frequencies and the
  // step) the roundings of a grid built from the table's ends exceed it, and the table's last
  // ordinate was lost. The second adds nothing where B times the step is below 1/4.
  const auto not_above = [EPS, DELTA](float A, float B) {
    return (A - B) * DELTA <= EPS || A - B <= 4.0f * EPS * std::fabs(B);
  };
  for (int i = 1; i <= NF; ++i)
    Y(i) = 0.0f;
  if (NT < 1)
    return;
  // The lower end: the last grid point before the first one not below the table's start.
  int j = 0;
  for (int i = 1; i <= NF - 1; ++i) {
    if (not_above(XTAB(1), X(i + 1))) {
      j = i;
      break;
    }
  }
  if (j == 0)
    return; // the grid lies wholly below the table: nothing of the table reaches it
  Y(j) = YTAB(1);
  int i = j + 1;
  for (int m = 1; m <= NT - 1; ++m) {
    const float X0 = XTAB(m);
    const float X1 = XTAB(m + 1);
    for (; i <= NF && not_above(X(i), X1); ++i) {
      // An interval of zero width holds its end value.
      Y(i) = X1 != X0 ? YTAB(m) + (YTAB(m + 1) - YTAB(m)) * (X(i) - X0) / (X1 - X0) : YTAB(m + 1);
    }
  }
}

void SPMOMS(int N,
            platform::View1<const float> X,
            platform::View1<const float> W,
            platform::View1<const float> S,
            float& M0,
            float& M1,
            float& M2,
            float& M4,
            float& HS,
            float& TZ,
            float& EPS)
{
  N = std::min({N, X.size(), W.size(), S.size()});
  M0 = 0.0f;
  M1 = 0.0f;
  M2 = 0.0f;
  M4 = 0.0f;
  HS = 0.0f;
  TZ = 0.0f;
  EPS = 0.0f;
  if (N < 2)
    return;
  for (int i = 1; i <= N - 1; ++i) {
    const float H = 0.5f * std::fabs(X(i + 1) - X(i));
    const float W0 = W(i);
    const float W1 = W(i + 1);
    const float S0 = S(i);
    const float S1 = S(i + 1);
    M0 += H * (S0 + S1);
    M1 += H * (std::fabs(W0) * S0 + std::fabs(W1) * S1);
    M2 += H * (W0 * W0 * S0 + W1 * W1 * S1);
    M4 += H * (W0 * W0 * W0 * W0 * S0 + W1 * W1 * W1 * W1 * S1);
  }
  if (!(M2 >= 1e-15f || M4 >= 1e-15f))
    return;
  // A radicand that is negative, or no finite number (a zero moment divided), gives 0.
  auto root = [](float R) { return R >= 0.0f && std::isfinite(R) ? std::sqrt(R) : 0.0f; };
  HS = 4.0f * root(M0);
  TZ = numerics::TWO_PI_F * root(M0 / M2);
  EPS = root(1.0f - M2 * M2 / (M0 * M4));
}

void EVAI83(int IWAVE, int& IERR)
{
  const int level = shell::print_level();
  if (level >= 4)
    platform::write(LISTING, ENTER_FMT);
  if (level >= 5)
    platform::write(LISTING, INPUT_FMT, IWAVE);

  IERR = 0;
  auto& S = input::SEATAB;
  if (IWAVE >= 2) {
    IERR = -2;
  } else if (input::INPCNT.NEWW_count < 1) {
    IERR = -3;
  } else {
    auto& NW = input::SEAINP.NEWW;
    const int SPECTR = input::nint_of(NW(1));
    int FREEZ = input::nint_of(NW(2));
    const float US = NW(7);
    const int IDOP = US != 0.0f ? 1 : 0;
    const float A = S.WAVE(IWAVE, input::WAVE_HEIGHT);
    const float TP = S.WAVE(IWAVE, input::WAVE_PERIOD);
    const float SALPHA = NW(6) * numerics::TWO_PI_F / 360.0f;
    float DS = NW(4) * A;
    float DELTA = NW(5);
    int NF = SETUP_FREQUENCIES;
    // The tabulated spectrum: element 2 its count, the values from element 3 on.
    auto& OM = input::SEAINP.OMEG;
    auto& DN = input::SEAINP.DENS;
    const int NOMEG = std::clamp(input::int_of(OM(2)), 0, OM.view().size() - 2);
    const ConstView OMEG = OM.view().section(3, NOMEG);
    const ConstView SDENS = DN.view().section(3, NOMEG);
    float FMIN = LOW_FREQUENCY / TP;
    float FMAX = HIGH_FREQUENCY / TP;
    if (SPECTR == 3) {
      FMIN = NOMEG >= 1 ? OMEG(1) / numerics::TWO_PI_F : 0.0f;
      FMAX = NOMEG >= 1 ? OMEG(NOMEG) / numerics::TWO_PI_F : 0.0f;
    }
    float TZ = 0.0f;
    float L = 0.0f;
    float ETAN = 0.0f;
    float VELX = 0.0f;
    float ACCX = 0.0f;
    float VELZ = 0.0f;
    float ACCZ = 0.0f;
    int status = 0;
    EVAKIN(1,
           0,
           SPECTR,
           FREEZ,
           IDOP,
           input::EXECTL.GRAV,
           A,
           TP,
           NW(3),
           SALPHA,
           0.0f,
           S.DEPTH,
           US,
           DS,
           DELTA,
           NF,
           FMIN,
           FMAX,
           0.0f,
           0.0f,
           0.0f,
           0.0f,
           NOMEG,
           OMEG,
           SDENS,
           TZ,
           L,
           ETAN,
           VELX,
           ACCX,
           VELZ,
           ACCZ,
           status);
    if (status < 0) {
      IERR = -1;
    } else {
      // The peak period stays in column 6 (unless an apparent-period pass put the input period
      // there first), from which the driver starts the next water depth again.
      if (S.WAVE(IWAVE, input::WAVE_INPUT_PERIOD) == 0.0f)
        S.WAVE(IWAVE, input::WAVE_INPUT_PERIOD) = TP;
      S.WAVE(IWAVE, input::WAVE_PERIOD) = TZ;
      auto& WACO = WAVTAB.WACO; // the crest amplitude where Airy keeps its amplitude
      WACO(IWAVE, WACO_LENGTH) = L;
      WACO(IWAVE, WACO_AIRY_OMEGA) = 0.0f;
      WACO(IWAVE, WACO_AIRY_K) = 0.0f;
      WACO(IWAVE, WACO_NEWWAVE_CREST) = ETAN;
      WACO(IWAVE, WACO_AIRY_SINH) = 0.0f;
      S.WEXTR(IWAVE, input::WEXTR_CREST) = ETAN;
      S.WEXTR(IWAVE, input::WEXTR_TROUGH) = ETAN;
    }
  }

  if (IERR < 0) {
    const std::string_view FMT = IERR == -1   ? ERROR_PARAMETERS_FMT
                                 : IERR == -2 ? ERROR_SECOND_WAVE_FMT
                                              : ERROR_NO_CARD_FMT;
    platform::write(LISTING, FMT, IERR);
    shell::LINCNT(3);
  }
  if (level >= 4)
    platform::write(LISTING, LEAVE_FMT);
  if (level >= 6)
    platform::write(LISTING, OUTPUT_FMT, IERR);
}

void newwave_query(int IOPT,
                   float XPR,
                   float ZREL,
                   float& ETAN,
                   float& VELX,
                   float& ACCX,
                   float& VELZ,
                   float& ACCZ,
                   int& IERR)
{
  const auto& S = WAVSTA;
  auto& NW = input::SEAINP.NEWW;
  auto& OM = input::SEAINP.OMEG;
  auto& DN = input::SEAINP.DENS;
  const int NOMEG = std::clamp(input::int_of(OM(2)), 0, OM.view().size() - 2);
  // Everything but the point, the time, the crest, the depth and the phase shifts comes back
  // from the set-up.
  int FREEZ = 0;
  float DS = 0.0f;
  float DELTA = 0.0f;
  int NF = 0;
  float TZ = 0.0f;
  float L = 0.0f;
  EVAKIN(IOPT,
         0,
         0,
         FREEZ,
         0,
         input::EXECTL.GRAV,
         S.H,
         S.T,
         0.0f,
         0.0f,
         NW(8) * numerics::TWO_PI_F / 360.0f,
         input::SEATAB.DEPTH,
         0.0f,
         DS,
         DELTA,
         NF,
         0.0f,
         0.0f,
         XPR,
         S.TIME,
         newwave_focus_position(),
         ZREL,
         NOMEG,
         OM.view().section(3, NOMEG),
         DN.view().section(3, NOMEG),
         TZ,
         L,
         ETAN,
         VELX,
         ACCX,
         VELZ,
         ACCZ,
         IERR);
}

} // namespace waves
