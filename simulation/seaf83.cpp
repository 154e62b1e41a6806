// seaf83.cpp: the frequency-domain sea states of a water depth (SEAF83) and the velocity
// variances of the stochastic linearisation (EQINIT).
// Notation: z up from the sea floor, still water at z = DEPTH; w circular frequency [rad/s];
// S(w) spectral density [m2 s]; variances [m2/s2]. Single precision throughout.
#include "simulation/seaf83.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "input/blocks/coftab.h"
#include "input/blocks/convert.h"
#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "numerics/matkit.h"
#include "platform/array.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/listing.h"
#include "shell/safe.h"
#include "waves/airy.h"
#include "waves/sea_state_spectra.h"
#include "waves/velmom.h"
#include "waves/wavtab.h"

namespace simulation {

namespace {

constexpr int NOMG = 120;         // Gauss frequencies of the spectrum
constexpr int NLEVEL = 101;       // levels of the variances, floor to still water
constexpr float TOL = 1.0E-5f;    // handed to WK118
constexpr int NIT_LIMIT = 200;    // WK118 ran out of steps
constexpr int NIT_NO_WAVE = 1000; // WK118 was given a zero frequency or no gravity
constexpr int WAVFRQ_TRACE_WORDS = 33;

// clang-format off
constexpr std::string_view SEAF83_ENTER_FMT = "(/' ENTERING SUBROUTINE SEAF83')";
constexpr std::string_view SEAF83_LEAVE_FMT = "(/' LEAVING SUBROUTINE SEAF83')";
constexpr std::string_view SEAF83_INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:'/'    WAVFRQ:')";
constexpr std::string_view SEAF83_OUTPUT_FMT = "('    WITH COMMON OUTPUT PARAMETERS:'/'    WAVNUM:')";
constexpr std::string_view VALUES_FMT = "(10G11.4)";
constexpr std::string_view SEAF83_ERROR_FMT = "(/' *** ERROR RETURN FROM SEAF83'/'     ERROR FLAG = ',I5)";

constexpr std::string_view EQINIT_ENTER_FMT = "(/' ENTERING SUBROUTINE EQINIT')";
constexpr std::string_view EQINIT_LEAVE_FMT = "(' LEAVING SUBROUTINE EQINIT')";
constexpr std::string_view EQINIT_INPUT_FMT = "('    WITH INPUT PARAMETERS:'/'    ISPT=',I3,'  HS=',1P,E10.3,'  TZ=',E10.3/'    GAMMA=',E10.3,'  SIGMA=',E10.3,'  SIGMB=',E10.3/'    GRAV=',E10.3,'  DEPTH=',E10.3)";
constexpr std::string_view EQINIT_WARNING_FMT = "(/' **WARNING FROM SUBROUTINE EQINIT**:'/' SUBROUTINE WK118 HAVE USED MAXIMUM INTERATIONS.'/' REQUIRED ACCURACY IS POSSIBLY NOT OBTAINED.')";
constexpr std::string_view EQINIT_ERROR_FMT = "(' *** ERROR RETURN FROM EQINIT'/'     ERROR FLAG = ',I5)";
constexpr std::string_view EQINIT_GAUSS_HEAD_FMT = "('         I  OMG(I)    WEIGHT(I)')";
constexpr std::string_view EQINIT_GAUSS_ROW_FMT = "(I10,1P,2E10.3)";
constexpr std::string_view EQINIT_OUTPUT_FMT = "('    WITH OUTPUT PARAMETERS:'/'    RNZ=',1P,E10.3/'         I  Z(I)       HPVMO(I)  VPVMO(I)')";
constexpr std::string_view EQINIT_LEVEL_ROW_FMT = "(I10,1P,3E10.3)";
constexpr std::string_view EQINIT_INTERNAL_FMT = "('    INTERNAL PARAMETERS EQINIT:'/'  I OMG(I)    WEIGHT(I) WK(I)     S(I)     HPSVP(I)  VPVSP(I)  H(I)     V(I)')";
constexpr std::string_view EQINIT_INTERNAL_ROW_FMT = "(I4,1P,8E10.3)";
constexpr std::string_view SPECTRUM_NOT_FINITE_FMT = "(/' *** ERROR: THE WAVE SPECTRUM OF THE LINEARISATION IS NOT FINITE AT FREQUENCY NO.',I4,' OF WATER DEPTH NO.',I4/'     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR MAGNITUDES')";
constexpr std::string_view VARIANCES_NOT_FINITE_FMT = "(/' *** ERROR: THE VELOCITY VARIANCES OF THE LINEARISATION ARE NOT FINITE AT LEVEL NO.',I4,' OF WATER DEPTH NO.',I4/'     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR MAGNITUDES')";
// clang-format on

//! EQINIT's work values, kept until its next call and shown by its traces.
struct EqinitWork {
  platform::Array1<float, NOMG> OMG{};    // Gauss frequencies [rad/s]
  platform::Array1<float, NOMG> WEIGHT{}; // Gauss weights [rad/s]
  platform::Array1<float, NOMG> WK{};     // wave numbers [1/m]
  platform::Array1<float, NOMG> S{};      // spectral density [m2 s]
  platform::Array1<float, NOMG> HPVSP{};  // horizontal velocity spectrum at the last level
  platform::Array1<float, NOMG> VPVSP{};  // vertical velocity spectrum at the last level
  platform::Array1<float, NOMG> H{};      // horizontal transfer function at the last level
  platform::Array1<float, NOMG> V{};      // vertical transfer function at the last level
  float ALPHA = 0.0f;                     // WAVESP's words, zeroed before each call
  float WP = 0.0f;
  float U = 0.0f;
  int NIT = 0; // the last iteration count of WK118
};
EqinitWork eqinit_work;

using shell::list;
using shell::listing;

//! A trace row of EQINIT: listed (one line counted) only when its values are finite. Rows that
//! are not finite come only after a failure, which names them: they are left out of its report.
template<class... A>
void row(std::string_view FMT, const A&... a)
{
  shell::list_finite(1, shell::Counted::AFTER, FMT, a...);
}

//! N values of V, ten to a line; N / 10 + 1 lines are counted, as the listing has always been
//! counted (one too many when N is a multiple of ten).
void list_values(int N, platform::View1<const float> V)
{
  if (N > 0)
    platform::write(listing(), VALUES_FMT, platform::View1<const float>(&V(1), N));
  shell::LINCNT(N / 10 + 1);
}

void eqinit_inputs(int ISPT,
                   float HS,
                   float TZ,
                   float GAMMA,
                   float SIGMA,
                   float SIGMB,
                   float GRAV,
                   float DEPTH)
{
  shell::list_finite(
    4, shell::Counted::AFTER, EQINIT_INPUT_FMT, ISPT, HS, TZ, GAMMA, SIGMA, SIGMB, GRAV, DEPTH);
}

//! The exit traces: always the leaving line; the output block from level 4 and the work arrays
//! from level 8, or both whatever the level after a failure. A row with a value that is not
//! finite (after a failure only) is left out.
void eqinit_exit(int level, bool failed)
{
  const auto& VELMOM = waves::VELMOM;
  const auto& w = eqinit_work;
  if (level >= 3 || failed)
    list(1, EQINIT_LEAVE_FMT);
  if (level >= 4 || failed) {
    list(3, EQINIT_OUTPUT_FMT, VELMOM.RNZ);
    for (int i = 1; i <= NLEVEL; ++i)
      row(EQINIT_LEVEL_ROW_FMT, i, VELMOM.Z(i), VELMOM.HPVMO(i), VELMOM.VPVMO(i));
  }
  if (level >= 8 || failed) {
    list(2, EQINIT_INTERNAL_FMT);
    for (int i = 1; i <= NOMG; ++i)
      row(EQINIT_INTERNAL_ROW_FMT,
          i,
          w.OMG(i),
          w.WEIGHT(i),
          w.WK(i),
          w.S(i),
          w.HPVSP(i),
          w.VPVSP(i),
          w.H(i),
          w.V(i));
  }
}

//! The wave numbers of the Gauss frequencies. False at the first frequency WK118 could not
//! solve (200 steps: with the warning; a zero frequency: without).
bool gauss_wave_numbers(float GRAV, float DEPTH)
{
  auto& w = eqinit_work;
  for (int i = 1; i <= NOMG; ++i) {
    waves::WK118(w.OMG(i), w.WK(i), GRAV, DEPTH, TOL, w.NIT);
    if (w.NIT == NIT_LIMIT) {
      list(4, EQINIT_WARNING_FMT);
      return false;
    }
    if (w.NIT == NIT_NO_WAVE)
      return false;
  }
  return true;
}

//! The spectrum PRTVSP lists and integrates: the Gauss frequencies, their wave numbers and the
//! densities. False, with the error that names the first frequency, when one is not finite (a
//! height whose square exceeds single precision gives infinite densities).
bool finite_spectrum()
{
  const auto& w = eqinit_work;
  for (int i = 1; i <= NOMG; ++i) {
    const std::array<float, 3> V{w.OMG(i), w.WK(i), w.S(i)};
    if (!numerics::all_finite(V)) {
      list(3, SPECTRUM_NOT_FINITE_FMT, i, input::SEATAB.IDEPTH);
      return false;
    }
  }
  return true;
}

//! VELMOM's levels, then the variances level by level. False when PRTVSP reports a failure, or
//! with the error that names the level when its variances are not finite (a velocity spectrum
//! that is not finite makes its sum so: the Gauss weights are positive); that level and those
//! above are then left as they were.
bool level_variances(float GRAV, float DEPTH, int& IERR)
{
  auto& VELMOM = waves::VELMOM;
  auto& w = eqinit_work;
  VELMOM.RNZ = static_cast<float>(NLEVEL);
  VELMOM.Z(1) = 0.0f;
  const float h = DEPTH / 100.0f;
  for (int i = 2; i <= NLEVEL; ++i)
    VELMOM.Z(i) = static_cast<float>(i - 1) * h;
  for (int i = 1; i <= NLEVEL; ++i) {
    waves::PRTVSP(NOMG,
                  w.OMG.view(),
                  w.WK.view(),
                  DEPTH,
                  VELMOM.Z(i),
                  GRAV,
                  w.S.view(),
                  w.HPVSP.view(),
                  w.VPVSP.view(),
                  w.H.view(),
                  w.V.view(),
                  IERR);
    if (IERR < 0)
      return false;
    float HP = 0.0f;
    float VP = 0.0f;
    for (int j = 1; j <= NOMG; ++j) {
      HP += w.HPVSP(j) * w.WEIGHT(j);
      VP += w.VPVSP(j) * w.WEIGHT(j);
    }
    if (!std::isfinite(HP) || !std::isfinite(VP)) {
      list(3, VARIANCES_NOT_FINITE_FMT, i, input::SEATAB.IDEPTH);
      return false;
    }
    VELMOM.HPVMO(i) = HP;
    VELMOM.VPVMO(i) = VP;
  }
  return true;
}

} // namespace

void reset_EQINIT()
{
  eqinit_work = {};
}

void EQINIT(int ISPT,
            float HS,
            float TZ,
            float GAMMA,
            float SIGMA,
            float SIGMB,
            float GRAV,
            float DEPTH,
            int& IERR)
{
  auto& w = eqinit_work;
  const int level = shell::print_level();
  if (level >= 3)
    list(2, EQINIT_ENTER_FMT);
  if (level >= 4)
    eqinit_inputs(ISPT, HS, TZ, GAMMA, SIGMA, SIGMB, GRAV, DEPTH);

  w.ALPHA = 0.0f;
  w.WP = 0.0f;
  w.U = 0.0f;
  w.NIT = 0;
  // GAUS's status is judged after the spectrum: after its failure (TZ = 0) the frequencies of
  // the last call stay, zero at the first, and a zero frequency stops the wave numbers.
  waves::GAUS(NOMG, TZ, w.OMG.view(), w.WEIGHT.view(), IERR);
  bool ok = gauss_wave_numbers(GRAV, DEPTH);
  if (ok) {
    waves::WAVESP(ISPT,
                  NOMG,
                  w.OMG.view(),
                  w.S.view(),
                  HS,
                  TZ,
                  w.ALPHA,
                  w.WP,
                  w.U,
                  GAMMA,
                  SIGMA,
                  SIGMB,
                  GRAV,
                  IERR);
    ok = IERR >= 0 && finite_spectrum();
  }
  if (ok)
    ok = level_variances(GRAV, DEPTH, IERR);

  if (!ok) {
    IERR = -1;
    list(3, EQINIT_ERROR_FMT, IERR);
    eqinit_inputs(ISPT, HS, TZ, GAMMA, SIGMA, SIGMB, GRAV, DEPTH);
    list(1, EQINIT_GAUSS_HEAD_FMT);
    for (int i = 1; i <= NOMG; ++i)
      row(EQINIT_GAUSS_ROW_FMT, i, w.OMG(i), w.WEIGHT(i));
  }
  eqinit_exit(level, !ok);
}

void SEAF83(int& IERR)
{
  auto& SEATAB = input::SEATAB;
  const auto& EXECTL = input::EXECTL;
  const int level = shell::print_level();
  if (level >= 3)
    list(2, SEAF83_ENTER_FMT);
  if (level >= 4) {
    list(2, SEAF83_INPUT_FMT);
    list_values(WAVFRQ_TRACE_WORDS, SEATAB.WAVFRQ.view());
  }

  if (EXECTL.LINMET == 1) {
    int status = 0;
    EQINIT(input::int_of(SEATAB.WAVGEN(input::WAVGEN_ISPECT)),
           SEATAB.WAVGEN(input::WAVGEN_HS),
           SEATAB.WAVGEN(input::WAVGEN_TZ),
           SEATAB.WAVGEN(input::WAVGEN_GAMMA),
           SEATAB.WAVGEN(input::WAVGEN_SIGMAA),
           SEATAB.WAVGEN(input::WAVGEN_SIGMAB),
           EXECTL.GRAV,
           SEATAB.DEPTH,
           status);
    if (status < 0) {
      IERR = status;
      list(3, SEAF83_ERROR_FMT, IERR);
      if (level >= 3)
        list(2, SEAF83_LEAVE_FMT);
      return;
    }
  }

  // The count is clamped to the table: a larger WAVFRQ(WAVFRQ_NOMG) cannot come from the input.
  const int N =
    std::clamp(input::int_of(SEATAB.WAVFRQ(input::WAVFRQ_NOMG)), 0, SEATAB.WAVNUM.size());
  for (int i = 1; i <= N; ++i) {
    int NIT = 0;
    waves::WK118(
      SEATAB.WAVFRQ(input::WAVFRQ_HEAD + i), SEATAB.WAVNUM(i), EXECTL.GRAV, SEATAB.DEPTH, TOL, NIT);
  }
  if (EXECTL.LINMET == 2 && input::COFTAB.CDRG.count > 0 && input::COFTAB.CMAS.count > 0) {
    auto& AIRCOF = waves::WAVTAB.WACOA;
    for (int i = 1; i <= N; ++i) {
      AIRCOF(i, waves::WACO_AIRY_OMEGA) = SEATAB.WAVFRQ(input::WAVFRQ_HEAD + i);
      AIRCOF(i, waves::WACO_AIRY_K) = SEATAB.WAVNUM(i);
      AIRCOF(i, waves::WACO_AIRY_AMPLITUDE) = SEATAB.WAVAMP(i);
      // Unlike the deterministic waves' table, no deep-water 0: the frequency-domain
      // coefficient rules evaluate sinh(k d) from here at every k d.
      AIRCOF(i, waves::WACO_AIRY_SINH) = std::sinh(SEATAB.WAVNUM(i) * SEATAB.DEPTH);
    }
  }

  if (level >= 5) {
    list(2, SEAF83_OUTPUT_FMT);
    list_values(N, SEATAB.WAVNUM.view());
  }
  if (level >= 3)
    list(2, SEAF83_LEAVE_FMT);
}

} // namespace simulation
