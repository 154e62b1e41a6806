// sead83.cpp: the deterministic sea-state set-up of a water depth: breaking checks, theory
// set-up, half-wave durations and apparent period of every wave, and its row of the table.
// Notation: z up from the sea floor, still water at z = DEPTH; T period [s], H height, L wave
// length, L0 = g T^2 / (2 pi) the deep-water Airy length; single precision.
#include "waves/sead83.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

#include "input/blocks/coftab.h"
#include "input/blocks/convert.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "input/blocks/tankcm.h"
#include "numerics/constants.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/safe.h"

#include "waves/airy.h"
#include "waves/cnoidal.h"
#include "waves/current_profile.h"
#include "waves/kinematics.h"
#include "waves/newwave.h"
#include "waves/stokes.h"
#include "waves/stream.h"
#include "waves/wave_listing.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace waves {

namespace {

constexpr int LISTING = 6;

// Breaking limits: wave steepness in deep and in finite water, height over depth.
constexpr float STEEPNESS_LIMIT = 0.142f;
constexpr float DEPTH_LIMIT = 0.78f;

// T2CT2T bounds. After 24 halvings the step is below the resolution of a time in single
// precision and the steps no longer move; 40 leaves room and ends a surface that stays above
// still water. A bracket narrower than the tolerance is possible only for a crest at or below
// still water (the tolerance is then not positive); 64 divisions end that search.
constexpr int MAX_HALVINGS = 40;
constexpr int MAX_DIVISIONS = 64;
constexpr int MAX_EVALUATIONS = 50;

// clang-format off
constexpr std::string_view ENTER_FMT = "('ENTERING SUBROUTINE SEAD83')";
constexpr std::string_view INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:'/'    DEPTH=',G10.4,' NWAVE=',I10/'    WAVE:')";
constexpr std::string_view VALUES_FMT = "(3X,10G11.4)";
constexpr std::string_view LEAVE_FMT = "('LEAVING SUBROUTINE SEAD83')";
constexpr std::string_view OUTPUT_FMT = "('    WITH COMMON OUTPUT PARAMETERS:'/'    IWAVE=',I10,' NWAVE=',I10/'    WACO:')";

constexpr std::string_view ENTER_WMAX_FMT = "('ENTERING SUBROUTINE WMAX83')";
constexpr std::string_view INPUT_WMAX_FMT = "('    WITH INPUT PARAMETERS:'/'    IWAVE=',I3,' ITHEO=',I2)";
constexpr std::string_view LEAVE_WMAX_FMT = "('LEAVING SUBROUTINE WMAX83')";
constexpr std::string_view ERROR_WMAX_FMT = "('*** ERROR RETURN FROM WMAX83'/'     ERROR FLAG = ',I5)";
// clang-format on

// The names the table prints for the theories with a set-up.
constexpr std::string_view AIRY_NAME = "   AIRY   ";
constexpr std::string_view STOKES_NAME = "STOKES 5TH";
constexpr std::string_view STREAM_NAME = "STREAM FUN";
constexpr std::string_view CNOIDAL_NAME = " CNOIDAL  ";
constexpr std::string_view NEWWAVE_NAME = " NEWWAVE  ";
constexpr std::string_view NO_NAME = "          ";

//! A value of the input set to 0 while the durations are sought, and put back at every exit:
//! the tank's flag, so that the crossing is that of the incident wave, and the NewWave card's
//! common phase shift, so that it is that of the wave's own crest.
template<typename T>
class ZeroWhileSought {
public:
  explicit ZeroWhileSought(T& value)
    : value_(value)
    , kept_(value)
  {
    value_ = T{};
  }
  ~ZeroWhileSought() { value_ = kept_; }
  ZeroWhileSought(const ZeroWhileSought&) = delete;
  ZeroWhileSought& operator=(const ZeroWhileSought&) = delete;

private:
  T& value_;
  T kept_;
};

//! One wave through the set-up.
struct Wave {
  int IWAVE = 0;
  int ITHEO = 0;
  float H = 0.0f;
  float T = 0.0f; // the period in force: the apparent one in the second pass
  int ICUR = 0;
  float L0 = 0.0f;
  bool solved = false;
  bool apparent = false;
  bool exceeded = false; // counted once in NEXC
  std::string_view name = NO_NAME;
  WaveFailure failure{}; // the cause of a failure
};

//! Counts of the run over the waves of the depth.
struct Counts {
  int NEXC = 0; // waves beyond a breaking limit (relaxed option)
  int NERR = 0; // waves that failed
};

bool relaxed_limits()
{
  return input::INPCNT.IOPT(input::OPT_RELAXED_BREAKING) != 0;
}

//! The value a card gave for V: the shortest decimal that reads back as V (the value as written
//! whenever it was written with up to 6 significant digits), in double precision.
double as_written(float V)
{
  std::array<char, 48> text{};
  const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), V);
  double D = static_cast<double>(V);
  if (ec == std::errc{})
    std::from_chars(text.data(), end, D); // a failure leaves D as V
  return D;
}

//! Whether the height H is above 0.78 of the water depth DEPTH as the cards write them. In single
//! precision a height written as 0.78 of the depth may lie above the product: 15.6 m in 20 m read
//! as 15.6000004 against 15.5999994, and the wave was refused at its limit. The values as written
//! are compared in double precision, beyond the few units of its last place that the product and
//! the readings take: a height written at the limit passes, and one written above it in up to 6
//! significant digits (15.6001 in 20 m) is above it.
bool above_depth_limit(float H, float DEPTH)
{
  constexpr double ROUNDING = 1.0 + 4.0 * std::numeric_limits<double>::epsilon();
  return as_written(H) > as_written(DEPTH_LIMIT) * as_written(DEPTH) * ROUNDING;
}

//! A breaking check of the limit LIMIT, exceeded when EXCEEDED: false when the wave ends on it
//! (its failure filled in), true when it passes or, with the relaxed option, goes on after the
//! warning.
bool within_limit(Wave& w, Counts& n, BreakingLimit KIND, float LIMIT, bool EXCEEDED, int CODE)
{
  if (!EXCEEDED)
    return true;
  if (!relaxed_limits()) {
    w.failure.CODE = CODE;
    w.failure.LIMIT = LIMIT;
    return false;
  }
  list_breaking_warning(KIND, w.H, w.IWAVE, LIMIT);
  if (!w.exceeded) {
    w.exceeded = true;
    n.NEXC += 1;
  }
  return true;
}

//! The set-up of one of the higher theories, by code: false for a code without one.
bool higher_theory_setup(int ITHEO, int IWAVE, int& IERR, std::string_view& NAME)
{
  switch (ITHEO) {
  case STOKES:
    STOK83(IWAVE, IERR);
    NAME = STOKES_NAME;
    return true;
  case STREAM_FUNCTION:
    SSFN83(IWAVE, IERR);
    NAME = STREAM_NAME;
    return true;
  case CNOIDAL:
    CNOD83(IWAVE, IERR);
    NAME = CNOIDAL_NAME;
    return true;
  case NEWWAVE:
    EVAI83(IWAVE, IERR);
    NAME = NEWWAVE_NAME;
    return true;
  default:
    return false;
  }
}

//! Breaking checks and set-up with the period in force, in the pass with the wave's own period
//! and again in the pass with its apparent period. 0, or the failure code (-1 .. -3).
int checks_and_setup(Wave& w, Counts& n)
{
  if (w.ITHEO == CALM_SEA)
    return 0;
  const float DEPTH = input::SEATAB.DEPTH;
  w.L0 = input::EXECTL.GRAV * w.T * w.T / numerics::TWO_PI_F;
  const float DEEP = STEEPNESS_LIMIT * w.L0;
  if (!within_limit(w, n, BreakingLimit::DEEP_WATER, DEEP, w.H > DEEP, -2))
    return -2;
  const bool SHALLOW = above_depth_limit(w.H, DEPTH);
  if (!within_limit(w, n, BreakingLimit::SHALLOW_WATER, DEPTH_LIMIT * DEPTH, SHALLOW, -3))
    return -3;

  int IERR = 0;
  if (w.ITHEO == AIRY) {
    AIRY83(w.IWAVE, IERR);
    if (IERR < 0)
      return -1;
    w.name = AIRY_NAME;
    w.solved = true;
  }
  // For the higher theories WMAX83 solves the Airy wave into WACO first; their own set-up then
  // overwrites it.
  WMAX83(w.IWAVE, w.ITHEO, IERR);
  if (IERR < 0)
    return -1;
  std::string_view NAME;
  IERR = 0;
  if (higher_theory_setup(w.ITHEO, w.IWAVE, IERR, NAME)) {
    if (IERR < 0) // a positive status is no error
      return -1;
    w.name = NAME;
    w.solved = true;
  }
  return 0;
}

//! The apparent period of the wave on its current, and the second pass with it. 0 or the
//! failure code.
int apparent_period(Wave& w, Counts& n)
{
  auto& S = input::SEATAB;
  const float DEPTH = S.DEPTH;
  const float HEADING = static_cast<float>(input::nint_of(S.WAVE(w.IWAVE, input::WAVE_HEADING)));
  int NLEV = 0;
  int IER = 0;
  ProfileTable TABLE;
  INLCUR(w.ICUR, HEADING, DEPTH, NLEV, TABLE, IER);
  if (IER < 0) {
    w.failure.STATUS = IER;
    return -8;
  }
  double LAMBDA = 0.0;
  double TAPP = 0.0;
  double UEFF = 0.0;
  APPT83(static_cast<double>(w.L0),
         static_cast<double>(DEPTH),
         static_cast<double>(input::EXECTL.GRAV),
         static_cast<double>(w.T),
         NLEV,
         TABLE,
         LAMBDA,
         TAPP,
         UEFF,
         IER);
  if (IER > 0)
    return -6;
  S.WAVE(w.IWAVE, input::WAVE_INPUT_PERIOD) = w.T;
  S.WAVE(w.IWAVE, input::WAVE_PERIOD) = static_cast<float>(TAPP);
  w.T = static_cast<float>(TAPP);
  w.apparent = true;
  return checks_and_setup(w, n);
}

//! The whole set-up of one wave and its row. 0 or the failure code (-1 .. -8).
int set_up_wave(Wave& w, Counts& n)
{
  auto& S = input::SEATAB;
  const int i = w.IWAVE;

  int code = checks_and_setup(w, n);
  if (code < 0)
    return code;
  if (!w.solved && w.ITHEO != CALM_SEA)
    return -5; // a code without a theory has no surface to look for durations on

  float TC = 0.0f;
  float TT = 0.0f;
  int IER = 0;
  T2CT2T(i, w.T, w.ITHEO, S.DEPTH, w.H, TC, TT, IER);
  if (IER == -2 && w.ITHEO == NEWWAVE) {
    // An evolving NewWave on a following current runs at the focus with its intrinsic
    // frequencies, below the absolute ones: from a current of about twice the celerity of Tz
    // its crest there outlasts half the peak period. The durations are then those of the
    // surface's own period there.
    const float TF = newwave_focus_period(w.T);
    if (TF > w.T)
      T2CT2T(i, TF, w.ITHEO, S.DEPTH, w.H, TC, TT, IER);
  }
  if (IER < 0) {
    w.failure.STATUS = IER;
    return -7;
  }
  S.WEXTR(i, input::WEXTR_CREST_DURATION) = TC;
  S.WEXTR(i, input::WEXTR_TROUGH_DURATION) = TT;

  // A calm sea has no length to correct: it keeps its period.
  const auto& E = input::EXECTL;
  if (E.IAPI == 1 && E.IAPDOP == 0 && w.ICUR >= 1 && w.ITHEO != CALM_SEA) {
    code = apparent_period(w, n);
    if (code < 0)
      return code;
  }

  if (w.ITHEO == CALM_SEA) {
    list_calm_row(i);
    S.WEXTR(i, input::WEXTR_CREST) = 0.0f;
    S.WEXTR(i, input::WEXTR_TROUGH) = 0.0f;
    return 0;
  }
  const float L = WAVTAB.WACO(i, WACO_LENGTH);
  const float FINITE = STEEPNESS_LIMIT * L;
  if (!within_limit(w, n, BreakingLimit::FINITE_DEPTH, FINITE, w.H > FINITE, -4))
    return -4;
  list_wave_row(i,
                w.name,
                w.apparent,
                S.WAVE(i, input::WAVE_INPUT_PERIOD),
                w.T,
                w.H,
                L,
                S.DEPTH,
                S.DEPTH + S.WEXTR(i, input::WEXTR_CREST),
                S.DEPTH - S.WEXTR(i, input::WEXTR_TROUGH),
                S.WEXTR(i, input::WEXTR_CREST_DURATION),
                S.WEXTR(i, input::WEXTR_TROUGH_DURATION));
  return 0;
}

void trace_entry(int NWAVE)
{
  const int level = shell::print_level();
  if (level < 3)
    return;
  platform::write(LISTING, ENTER_FMT);
  if (level < 4)
    return;
  const auto& S = input::SEATAB;
  platform::write(LISTING, INPUT_FMT, S.DEPTH, S.NWAVE);
  for (int i = 1; i <= NWAVE; ++i)
    platform::write(LISTING,
                    VALUES_FMT,
                    S.WAVE(i, input::WAVE_THEORY),
                    S.WAVE(i, input::WAVE_HEIGHT),
                    S.WAVE(i, input::WAVE_PERIOD));
}

void trace_exit(int NWAVE, int IWAVE)
{
  const int level = shell::print_level();
  if (level < 3)
    return;
  platform::write(LISTING, LEAVE_FMT);
  if (level < 5)
    return;
  platform::write(LISTING, OUTPUT_FMT, IWAVE, input::SEATAB.NWAVE);
  const auto WACO = WAVTAB.WACO.view();
  for (int i = 1; i <= NWAVE; ++i) {
    // Columns 1-10, 11-20 and 20-27, as the trace has always shown them.
    std::array<float, 10> v{};
    for (int c = 1; c <= 10; ++c)
      v[static_cast<std::size_t>(c - 1)] = WACO(i, c);
    platform::write(LISTING, VALUES_FMT, std::span<const float>(v));
    for (int c = 11; c <= 20; ++c)
      v[static_cast<std::size_t>(c - 11)] = WACO(i, c);
    platform::write(LISTING, VALUES_FMT, std::span<const float>(v));
    for (int c = 20; c <= 27; ++c)
      v[static_cast<std::size_t>(c - 20)] = WACO(i, c);
    platform::write(LISTING, VALUES_FMT, std::span<const float>(v.data(), 8));
  }
}

} // namespace

void SEAD83(int& IERR)
{
  auto& S = input::SEATAB;
  const int NWAVE = std::clamp(S.NWAVE, 0, WAVTAB_Block::MAX_WAVES);
  trace_entry(NWAVE);
  list_wave_title();

  Counts n;
  for (int i = 1; i <= NWAVE; ++i) {
    IERR = 0;
    Wave w;
    w.IWAVE = i;
    w.ITHEO = input::nint_of(S.WAVE(i, input::WAVE_THEORY));
    w.H = S.WAVE(i, input::WAVE_HEIGHT);
    w.T = S.WAVE(i, input::WAVE_PERIOD);
    w.ICUR = input::nint_of(S.WAVE(i, input::WAVE_CURRENT));
    const int code = set_up_wave(w, n);
    if (code < 0) {
      w.failure.CODE = code;
      w.failure.IWAVE = i;
      w.failure.T = w.T;
      w.failure.H = w.H;
      w.failure.ITHEO = w.ITHEO;
      w.failure.ICUR = w.ICUR;
      w.failure.L0 = w.L0;
      list_wave_failure(w.failure);
      n.NERR += 1;
    }
  }

  float crest = 0.0f;
  for (int i = 1; i <= NWAVE; ++i)
    crest = std::max(crest, S.WEXTR(i, input::WEXTR_CREST));
  S.max_crest = crest;
  if (n.NEXC > 0)
    list_breaking_summary(n.NEXC);
  IERR = 0;
  if (n.NERR > 0) {
    IERR = -1;
    list_sead83_error(IERR, n.NERR);
  }
  trace_exit(NWAVE, NWAVE + 1); // the wave index after the loop
}

void WMAX83(int IWAVE, int ITHEO, int& IERR)
{
  const int level = shell::print_level();
  if (level >= 4)
    platform::write(LISTING, ENTER_WMAX_FMT);
  if (level >= 5)
    platform::write(LISTING, INPUT_WMAX_FMT, IWAVE, ITHEO);
  IERR = 0;
  if (input::COFTAB.CDRG.count > 0 && input::COFTAB.CMAS.count > 0) {
    if (ITHEO != AIRY)
      AIRY83(IWAVE, IERR);
    if (IERR < 0) {
      platform::write(LISTING, ERROR_WMAX_FMT, IERR);
      shell::LINCNT(2);
    } else {
      for (int c = WACO_LENGTH; c <= WACO_AIRY_SINH; ++c)
        WAVTAB.WACOA(IWAVE, c) = WAVTAB.WACO(IWAVE, c);
    }
  }
  if (level >= 4)
    platform::write(LISTING, LEAVE_WMAX_FMT);
}

void T2CT2T(int IWAVE, float T, int ITHEO, float DEPTH, float H, float& TC, float& TT, int& IER)
{
  IER = 0;
  auto& S = WAVSTA;
  S.IW = IWAVE;
  S.IWTHE = ITHEO;
  S.T = T;
  S.H = H;
  S.CBETA = 1.0f;
  S.SBETA = 0.0f;
  const ZeroWhileSought tank_off(input::TANKCM.tank_flag);
  // The durations are the crest's at time 0, sought where it stands on the heading (the x axis
  // here): the origin, or a NewWave's focus, which its horizontal shift moves. The NewWave's
  // common phase shift is held at 0 meanwhile: with it the focus need hold no crest.
  const ZeroWhileSought phase_off(input::SEAINP.NEWW(input::NEWW_THETA));
  const std::array<float, 3> CREST{ITHEO == NEWWAVE ? newwave_focus_position() : 0.0f, 0.0f, 0.0f};

  // The surface at the crest at time t, relative to still water.
  auto elevation = [&](float t, float& f) {
    S.TIME = t;
    float ZW = DEPTH;
    int ierr = 0;
    WSUR84(CREST, ZW, ierr);
    f = ZW - DEPTH;
    return ierr >= 0;
  };

  int evaluations = 0;
  for (int NDIV = 4; NDIV <= MAX_DIVISIONS; ++NDIV) {
    float f0 = 0.0f;
    if (!elevation(0.0f, f0)) {
      IER = -1;
      return;
    }
    const float E = f0 / 1000.0f;
    float DT = T / static_cast<float>(NDIV);
    float t0 = 0.0f; // the last time above still water, and its elevation
    float flo = f0;
    float thi = 0.0f; // the first time below
    float fhi = 0.0f;
    float tz = 0.0f;
    bool found = false;
    for (int halvings = 0;; ++halvings) {
      const float t = t0 + DT;
      if (t > 0.5f * T || halvings > MAX_HALVINGS) {
        IER = -2;
        return;
      }
      float f = 0.0f;
      if (!elevation(t, f)) {
        IER = -1;
        return;
      }
      if (std::fabs(f) <= E) {
        tz = t;
        found = true;
        break;
      }
      if (!(f > 0.0f)) {
        thi = t;
        fhi = f;
        break;
      }
      t0 = t;
      flo = f;
      DT *= 0.5f;
    }

    // Regula falsi on (t0, flo) - (thi, fhi).
    while (!found && !(flo - fhi < E)) {
      const float t = (flo * thi - t0 * fhi) / (flo - fhi);
      float f = 0.0f;
      if (!elevation(t, f)) {
        IER = -1;
        return;
      }
      if (++evaluations > MAX_EVALUATIONS) {
        IER = -3;
        return;
      }
      if (std::fabs(f) <= E) {
        tz = t;
        found = true;
      } else if (f > 0.0f) {
        t0 = t;
        flo = f;
      } else {
        thi = t;
        fhi = f;
      }
    }
    if (found) {
      TC = 2.0f * tz;
      TT = T - TC;
      return;
    }
    // The bracket is narrower than the tolerance: once more with one division more.
  }
  IER = -3;
}

} // namespace waves
