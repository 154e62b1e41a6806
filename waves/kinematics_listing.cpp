// kinematics_listing.cpp: the kinematics listing at the KPRT points, the one caller in this
// library of the whole kinematics interface: fill WAVSTA, ask the surface, lower a point above
// it to the surface, ask the particle kinematics, ask the current.
// Notation: z up from the sea floor, still water at z = DEPTH; headings in degrees on the sea
// states, radians in WAVSTA; phases in degrees of the wave period.
#include "waves/kinematics_listing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "numerics/constants.h"
#include "numerics/matkit.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/safe.h"

#include "waves/kinematics.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"
#include "waves/wind.h"

namespace waves {

namespace {

constexpr int LISTING = 6;

// Phase-unit codes of a sea state's start and increment.
constexpr int PHASE_DEGREES = 1;
constexpr int PHASE_SECONDS = 2;
constexpr int PHASE_DISTANCE = 3;

// clang-format off
constexpr std::string_view ENTER_FMT = "(/'ENTERING SUBROUTINE KPRI84')";
constexpr std::string_view INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:')";
constexpr std::string_view LEAVE_FMT = "(/'LEAVING SUBROUTINE KPRI84')";
constexpr std::string_view INTERNAL_FMT = "('    INTERNAL PARAMETERS KPRI84:'/'    ISEA=',I4,' IW=',I3,' IWTHE=',I2,' IWFLG=',I2,' H=',G10.4,' T=',G10.4/'    T0=',G10.4,' DELTAT=',G10.4,' NSTEP=',I4,' CBETA=',G10.4,' SBETA=',G10.4)";
constexpr std::string_view ERROR_FMT = "(/'*** ERROR RETURN FROM KPRI84'/'     ERROR FLAG = ',I5)";
constexpr std::string_view WIND_NOT_FINITE_FMT = "(/' *** ERROR: THE WIND VELOCITY AT POINT NO.',I4,' IS NOT FINITE IN SEA STATE NO.',I4/'     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR MAGNITUDES')";
constexpr std::string_view NOT_FINITE_FMT = "(/' *** ERROR: THE KINEMATICS AT POINT NO.',I4,' ARE NOT FINITE IN SEA STATE NO.',I4,', STEP NO.',I5/'     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR MAGNITUDES')";

constexpr std::string_view TITLE_FMT = "(//' W A V E  /  W I N D    K I N E M A T I C S'////'    PLUS CURRENT VELCITY AND TOTAL (WAVE+CURRENT) VEOCITY'//'    FOR DRY POINTS, WAVE KINEMATICS AT WATER SURFACE ARE',' PRINTED'//)";
constexpr std::string_view WIND_HEAD_FMT = "(/' SEA-STATE NO',I4,'   WIND PROFILE INDEX    ',I4//' POINT    Z-COORDINATE           ',' WIND VELOCITY                      '/' NUMBER   RELATIVE TO SWL        ',' VX          VY                     '/' -------  ---------------         ----------  ---------- '/)";
constexpr std::string_view WIND_ROW_FMT = "(3X,I3,1X,1P,E12.3,12X,2E12.3)";
constexpr std::string_view STEP_HEAD_FMT = "(/' SEA-STATE NO',I4,'   STEP NO',I4,'   PHASE',F8.2//' POINT    COORDINATES                         SURFACE    ',' VELOCITIES                         ',' ACCELERATIONS                      '/' NUMBER   XP          YP          ZP          ELEVATION  ',' VX          VY          VZ         ',' AX          AY          AZ         '/' -------  ----------  ----------  ----------  ---------- ',' ----------  ----------  ---------- ',' ----------  ----------  ---------- '/)";
constexpr std::string_view WET_ROW_FMT = "(3X,I3,1X,1P,3E12.3,7E12.3)";
constexpr std::string_view DRY_ROW_FMT = "(3X,I3,1X,1P,2E12.3,'    SURFACE ',7E12.3)";
constexpr std::string_view CURRENT_ROW_FMT = "(3X,3X,1X,1P,3(12X),'    CURRENT ',3E12.3)";
constexpr std::string_view TOTAL_ROW_FMT = "(3X,3X,1X,1P,3(12X),'    TOTAL   ',3E12.3)";
// clang-format on

// Lines counted for the title, for a wind header and for a step block's header.
constexpr int TITLE_LINES = 8;
constexpr int HEADER_LINES = 8;

//! A real holding a count, index or code: its integer part after adding 0.1.
int as_int(float x)
{
  return static_cast<int>(x + 0.1f);
}

//! The KPRT points in use.
int point_count()
{
  return std::min(input::INPCNT.KPRT_count, input::INPCNT.KPRT.extent1());
}

//! The wind block of sea state ISEA from wind-table row IWIND: the points at or above still
//! water, each level once. False when WINKIN failed (IERR negative).
bool list_wind(int ISEA, int IWIND, int& IERR)
{
  const auto& P = input::INPCNT.KPRT;
  const float DEPTH = input::SEATAB.DEPTH;
  bool header = false;
  for (int i = 1; i <= point_count(); ++i) {
    const float z = P(i, input::KPRT_Z) - DEPTH;
    bool repeated = false;
    for (int k = 1; k < i && !repeated; ++k)
      repeated = P(k, input::KPRT_Z) == P(i, input::KPRT_Z);
    if (z < 0.0f || repeated)
      continue;
    if (!header) {
      platform::write(LISTING, WIND_HEAD_FMT, ISEA, IWIND);
      shell::LINCNT(HEADER_LINES);
      header = true;
    }
    const std::array<float, 3> XP{P(i, input::KPRT_X), P(i, input::KPRT_Y), z};
    std::array<float, 3> VW{};
    wind_of_row(IWIND, LISTING, XP, VW, IERR);
    if (IERR < 0)
      return false;
    if (!numerics::all_finite(VW)) {
      IERR = -2;
      shell::LINCNT(3);
      platform::write(LISTING, WIND_NOT_FINITE_FMT, i, ISEA);
      return false;
    }
    platform::write(LISTING, WIND_ROW_FMT, i, z, VW[0], VW[1]);
    shell::LINCNT(1);
  }
  return true;
}

//! The time stepping of a sea state: start and increment [s] and the number of steps.
struct Steps {
  float T0 = 0.0f;
  float DELTAT = 0.0f;
  int NSTEP = 0;
};

//! Fills the rest of WAVSTA from sea state ISEA and returns its steps; NOSTR is its current
//! stretching switch.
Steps load_sea_state(int ISEA, int& NOSTR)
{
  const auto& SEAST = input::SEATAB.SEAST;
  auto& S = WAVSTA;
  S.IWFLG = as_int(SEAST(ISEA, input::SEAST_WAVE_FLAG));
  Steps st;
  const float START = SEAST(ISEA, input::SEAST_START);
  const float STEP = SEAST(ISEA, input::SEAST_INCREMENT);
  switch (static_cast<int>(SEAST(ISEA, input::SEAST_PHASE_UNIT))) {
  case PHASE_DEGREES:
    st.T0 = START / 360.0f * S.T;
    st.DELTAT = STEP / 360.0f * S.T;
    break;
  case PHASE_DISTANCE: {
    const float L = WAVTAB.WACO(S.IW, WACO_LENGTH);
    st.T0 = START / L * S.T;
    st.DELTAT = STEP / L * S.T;
    break;
  }
  case PHASE_SECONDS:
  default: // the input stage gives no other code; taken as seconds
    st.T0 = START;
    st.DELTAT = STEP;
    break;
  }
  st.NSTEP = as_int(std::abs(SEAST(ISEA, input::SEAST_STEPS)));
  S.BETA = SEAST(ISEA, input::SEAST_HEADING) * numerics::PI_F / 180.0f;
  S.CBETA = std::cos(S.BETA);
  S.SBETA = std::sin(S.BETA);
  S.KINFAC = SEAST(ISEA, input::SEAST_KINEMATICS_FACTOR);
  S.CURFAC = SEAST(ISEA, input::SEAST_CURRENT_FACTOR);
  if (S.IWTHE == AIRY)
    NOSTR = S.IWFLG == 3 ? 0 : -1;
  else
    NOSTR = std::lround(SEAST(ISEA, input::SEAST_STRETCHING)) == 0 ? 0 : -1;
  if (shell::print_level() >= 8) {
    platform::write(LISTING,
                    INTERNAL_FMT,
                    ISEA,
                    S.IW,
                    S.IWTHE,
                    S.IWFLG,
                    S.H,
                    S.T,
                    st.T0,
                    st.DELTAT,
                    st.NSTEP,
                    S.CBETA,
                    S.SBETA);
    shell::LINCNT(3);
  }
  return st;
}

//! One step block of sea state ISEA: every point's surface, kinematics and current. False when
//! a query failed (IERR negative).
bool list_step(int ISEA, int ISTEP, const Steps& st, int ICUR, int NOSTR, int& IERR)
{
  auto& S = WAVSTA;
  S.TIME = static_cast<float>(ISTEP - 1) * st.DELTAT + st.T0;
  const float PHASE = std::fmod(S.TIME / S.T * 360.0f, 360.0f);
  const int N = point_count();
  shell::LINCNT(ICUR > 0 ? 3 * N + 8 : N + 8);
  platform::write(LISTING, STEP_HEAD_FMT, ISEA, ISTEP, PHASE);

  const auto& P = input::INPCNT.KPRT;
  const float DEPTH = input::SEATAB.DEPTH;
  for (int j = 1; j <= N; ++j) {
    std::array<float, 3> XP{P(j, input::KPRT_X), P(j, input::KPRT_Y), P(j, input::KPRT_Z)};
    float ZW = 0.0f;
    WSUR84(XP, ZW, IERR);
    if (IERR < 0)
      return false;
    const bool dry = XP[2] > ZW;
    if (dry)
      XP[2] = ZW;
    WKIN84(XP, IERR);
    if (IERR < 0)
      return false;
    std::array<float, 3> VCUR{};
    if (ICUR > 0) {
      CURR84(ZW - DEPTH, XP, ICUR, NOSTR, VCUR, IERR);
      if (IERR < 0)
        return false;
    }
    const std::array<float, 6> KIN{
      S.WVEL(1), S.WVEL(2), S.WVEL(3), S.WACC(1), S.WACC(2), S.WACC(3)};
    const std::array<float, 3> TOTAL{S.WVEL(1) + VCUR[0], S.WVEL(2) + VCUR[1], S.WVEL(3) + VCUR[2]};
    if (!numerics::all_finite(KIN) || !numerics::all_finite(TOTAL) || !std::isfinite(ZW)) {
      IERR = -2;
      shell::LINCNT(3);
      platform::write(LISTING, NOT_FINITE_FMT, j, ISEA, ISTEP);
      return false;
    }
    if (dry)
      platform::write(LISTING,
                      DRY_ROW_FMT,
                      j,
                      P(j, input::KPRT_X),
                      P(j, input::KPRT_Y),
                      ZW,
                      std::span<const float, 6>(KIN));
    else
      platform::write(LISTING,
                      WET_ROW_FMT,
                      j,
                      P(j, input::KPRT_X),
                      P(j, input::KPRT_Y),
                      P(j, input::KPRT_Z),
                      ZW,
                      std::span<const float, 6>(KIN));
    if (ICUR > 0) {
      platform::write(LISTING, CURRENT_ROW_FMT, std::span<const float, 3>(VCUR));
      platform::write(LISTING, TOTAL_ROW_FMT, std::span<const float, 3>(TOTAL));
    }
  }
  return true;
}

//! The sea states in turn. False when a query failed (IERR negative).
bool list_sea_states(int& IERR)
{
  const auto& T = input::SEATAB;
  auto& S = WAVSTA;
  const int NSEA = std::min(T.NSEAST, T.SEAST.extent1());
  for (int ISEA = 1; ISEA <= NSEA; ++ISEA) {
    const int IWAVE = as_int(T.SEAST(ISEA, input::SEAST_WAVE));
    const int ICUR = as_int(T.SEAST(ISEA, input::SEAST_CURRENT));
    if (IWAVE != S.IW) {
      S.H = T.WAVE(IWAVE, input::WAVE_HEIGHT);
      S.T = T.WAVE(IWAVE, input::WAVE_PERIOD);
      S.IWTHE = as_int(T.WAVE(IWAVE, input::WAVE_THEORY));
      S.IW = IWAVE;
    }
    const int IWIND = as_int(T.SEAST(ISEA, input::SEAST_WIND_PROFILE));
    if (IWIND > 0 && IWIND <= input::SEAINP.WIND.extent1() && !list_wind(ISEA, IWIND, IERR))
      return false;
    if (S.IWTHE == CALM_SEA)
      continue;
    int NOSTR = -1;
    const Steps st = load_sea_state(ISEA, NOSTR);
    for (int s = 1; s <= st.NSTEP; ++s)
      if (!list_step(ISEA, s, st, ICUR, NOSTR, IERR))
        return false;
  }
  return true;
}

} // namespace

void KPRI84(int& IERR)
{
  const int level = shell::print_level();
  if (level >= 5) {
    platform::write(LISTING, ENTER_FMT);
    shell::LINCNT(2);
    if (level >= 6) {
      platform::write(LISTING, INPUT_FMT);
      shell::LINCNT(1);
    }
  }
  auto& S = WAVSTA;
  S.IW = 0; // the first sea state loads its wave

  if (input::EXECTL.LOADFS == 1 && point_count() > 0) {
    shell::LINCNT(-shell::NEW_PAGE);
    shell::LINCNT(TITLE_LINES);
    platform::write(LISTING, TITLE_FMT);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        S.ROTM(i, j) = i == j ? 1.0f : 0.0f;
    list_sea_states(IERR);
  }

  if (IERR < 0) {
    platform::write(LISTING, ERROR_FMT, IERR);
    shell::LINCNT(3);
  }
  if (level >= 5) {
    platform::write(LISTING, LEAVE_FMT);
    shell::LINCNT(2);
  }
}

} // namespace waves
