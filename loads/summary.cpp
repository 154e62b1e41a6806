// summary.cpp: SUML84, the load summary of a water depth's first load pass: the total load of the
// structure at every step with the base shear and overturning moment, their extremes and the
// phases (or times) where they occur, the harmonic totals of the frequency domain, the total
// added mass and the centre of buoyancy.
// Notation: global axes, z up; the heading beta turns x towards y; totals per load case ISTAT are
// force x, y, z [N] and moment x, y, z [N m] about the moment reference point. Phases in degrees
// of the wave period, times in s.
//
// Base shear and overturning moment of a step (heading beta, c = cos beta, s = sin beta):
//   Sb = sqrt(Fx^2 + Fy^2), signed by the in-line component c Fx + s Fy;
//   Sm = sqrt(Mx^2 + My^2), signed by c My - s Mx (a moment that tips the structure along the
//   wave);
//   their directions: the angle of (Fx, Fy), resp. (Mx, My), from x in [0, 2 pi), minus beta.
// The maxima are the largest magnitudes, the minima the smallest signed values (the largest
// load against the wave).
#include "loads/summary.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>
#include <string_view>

#include "input/blocks/convert.h"
#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "numerics/constants.h"
#include "numerics/matkit.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "vks/mdword.h"
#include "waves/angl84.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

#include "loads/blocks/load_histories.h"
#include "loads/blocks/load_stage.h"
#include "loads/blocks/structure.h"
#include "loads/stages.h"

namespace loads {

SummaryExtremes summary_extremes;

namespace {

constexpr int LISTING = shell::LISTING_UNIT;

constexpr int CALM_SEA = 9;
constexpr int MAX_SEA_STATES = SummaryExtremes::MAX_SEA_STATES;
constexpr int MAX_FREQUENCIES = 60; // rows of WAVNUM

// clang-format off
constexpr std::string_view ENTER_FMT = "(' ENTERING SUBROUTINE SUML84')";
constexpr std::string_view LEAVE_FMT = "(' LEAVING SUBROUTINE SUML84')";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM SUML84'/'     ERROR FLAG = ',I5)";
constexpr std::string_view TITLE_FMT = "(/' T O T A L   L O A D   S U M M A R Y :')";
constexpr std::string_view PHASE_HEAD_FMT = "(//'    SEASTATE NO',I4//'       STEP    PHASE      LX',13X,'LY',13X,'LZ',13X,'MX',13X,'MY',13X,'MZ'/'       ----    ----- ',6('     ----------')/)";
constexpr std::string_view TIME_HEAD_FMT = "(//'    SEASTATE NO',I4//'       STEP    TIME       LX',13X,'LY',13X,'LZ',13X,'MX',13X,'MY',13X,'MZ'/'       ----    ----- ',6('     ----------')/)";
constexpr std::string_view PHASE_STEP_FMT = "('      ',I5,3X,F6.1,1X,1P,6(4X,E11.4))";
constexpr std::string_view TIME_STEP_FMT = "('      ',I5,2X,F7.1,1X,1P,6(4X,E11.4))";
constexpr std::string_view SIGNED_HEAD_FMT = "(//'    SEASTATE NO',I4,' (SIGN CONVENTION: ','+ LOAD IN WAVE DIRECTION, - LOAD OPPOSITE TO WAVE ','DIRECTION)'//'       STEP    PHASE      ','BASE SHEAR FORCE',5X,'ANGLE-BETA(deg.)',5X,'OVER TURNING MOMENT',5X,'ANGLE-BETA(deg.)'/'       ----    -----      ','----------------','     ----------------','     -------------------','     ----------------'/)";
constexpr std::string_view SIGNED_STEP_FMT = "('      ',I5,3X,F6.1,5X,1P,E11.4,0P,10X,F6.1,15X,1P,E11.4,0P,13X,F6.1)";
constexpr std::string_view MAXIMA_FMT = "(/'       MAXIMUM BASE SHEAR         =',1P,E11.4,0P,'  AT PHASE = ',F6.1//'       MAXIMUM OVERTURNING MOMENT =',1P,E11.4,0P,'  AT PHASE = ',F6.1)";
constexpr std::string_view MINIMA_FMT = "(/'       MINIMUM BASE SHEAR         =',1P,E11.4,0P,'  AT PHASE = ',F6.1//'       MINIMUM OVERTURNING MOMENT =',1P,E11.4,0P,'  AT PHASE = ',F6.1)";
constexpr std::string_view SHEAR_WARNING_FMT = "(/' *** WARNING: MAXIMUM AND MINIMUM BASE SHEAR FORCE ','ARE FOUND AT THE SAME PHASE ANGLE.'/'              PLEASE PLOT BASE SHEAR FORCE ','AND FIND THE RIGHT MAXIMUM (IN WAVE DIRECTION).*** '/)";
constexpr std::string_view MOMENT_WARNING_FMT = "(/' *** WARNING: MAXIMUM AND MINIMUM OVER TURNING MOMENT ','ARE FOUND AT THE SAME PHASE ANGLE.'/'              PLEASE PLOT OVER TURNING MOMENT ','AND FIND THE RIGHT MAXIMUM (IN WAVE DIRECTION).***'/)";
constexpr std::string_view TIME_MAXIMA_FMT = "('       MAXIMUM BASE SHEAR         =',1P,E11.4,0P,'  AT TIME = ',F7.1//'       MAXIMUM OVERTURNING MOMENT =',1P,E11.4,0P,'  AT TIME = ',F7.1)";
constexpr std::string_view HEADING_FMT = "(//'    HEADING NO.',I2,'   BETA=',F5.1)";
constexpr std::string_view PERIOD_FMT = "(/'       PERIOD NO.',I2,'   T=',F5.2,'   OMEGA=',F6.4,'   WAVE LENGTH =',F12.3//'              HARMONIC FORCE      CONSTANT FORCE','      HARMONIC MOMENT      CONSTANT MOMENT'//8X,2(5X,'REAL',8X,'IMAG',20X))";
constexpr std::string_view HARMONIC_FMT = "(A,1P,2E12.4,E14.4,3X,2E12.4,E14.4)";
constexpr std::string_view MAX_TABLE_HEAD_FMT = "(//'    SUMMARY OF MAXIMUM BASE SHEAR AND OVERTURNING',' MOMENT:'//'       SEASTATE     MAXIMUM        MAXIMUM'/'       NO.          BASE SHEAR     OVERTURNING',' MOMENT'/'       --------     ----------     -----------','-------'/)";
constexpr std::string_view MIN_TABLE_HEAD_FMT = "(//'    SUMMARY OF MINIMUM BASE SHEAR AND OVERTURNING',' MOMENT:'//'       SEASTATE     MINIMUM        MINIMUM'/'       NO.          BASE SHEAR     OVERTURNING',' MOMENT'/'       --------     ----------     -----------','-------'/)";
constexpr std::string_view TABLE_ROW_FMT = "('      ',I5,8X,1P,E11.4,4X,E11.4)";
constexpr std::string_view ADDED_MASS_HEAD_FMT = "(//' T O T A L     A D D E D    M A S S :'//'   ( DECOMPOSED IN X, Y AND Z COMPONENTS )'///'   COMP  ADDED MASS     CONTRIBUTION   CONTRIBUTION   TOTAL '/'         USING EXTERN.  FROM MASS      FROM MASS      ADDED '/'         DIAMETER INC.  OF MARINE      OF INTERNAL    MASS  '/'         MARINE GROWTH  GROWTH         WATER                '/'   ----  -------------  -------------  -------------  ','------------'/)";
constexpr std::string_view ADDED_MASS_ROW_FMT = "(A,1P,4(E13.4,2X))";
constexpr std::string_view BUOYANCY_HEAD_FMT = "(//' C E N T R E   O F   B U O Y A N C Y :')";
constexpr std::string_view NO_BUOYANCY_FMT = "(/'   NO PART OF THE STRUCTURE BETWEEN MUDLINE',' AND SWL CONTRIBUTES TO BUOYANCY')";
constexpr std::string_view CENTRE_FMT = "(/'   X=',1P,E11.4,'   Y=',E11.4,'   Z=',E11.4)";
constexpr std::string_view NOT_FINITE_FMT = "(/' *** ERROR: ',A,' NOT FINITE'/'     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR MAGNITUDES')";
// clang-format on

// Lines of the blocks above, as the page control counts them.
constexpr int TITLE_LINES = 2;
constexpr int STEP_HEAD_LINES = 7;
constexpr int SIGNED_HEAD_LINES = 7;
constexpr int EXTREMES_LINES = 4;
constexpr int WARNING_LINES = 4;
constexpr int TIME_MAXIMA_LINES = 3;
constexpr int HEADING_LINES = 3;
constexpr int PERIOD_LINES = 6;
constexpr int TABLE_HEAD_LINES = 8;
constexpr int ADDED_MASS_LINES = 13;
constexpr int BUOYANCY_LINES = 5;

//! Counts N lines on the page, then writes them.
template<class... A>
void put(int N, std::string_view FMT, const A&... a)
{
  shell::LINCNT(N);
  platform::write(LISTING, FMT, a...);
}

//! The sign of an in-line component V: a component exactly 0 counts as along the wave (+1), so
//! that every step has a sign (V / |V| would be 0 / 0).
float sign_of(float V)
{
  return V < 0.0f ? -1.0f : 1.0f;
}

//! Direction of (X, Y) from the x axis in [0, 2 pi), less the heading BETA, in degrees.
float direction(float Y, float X, float BETA)
{
  float A = waves::ANGL84(Y, X);
  if (A < 0.0f)
    A += 2.0f * numerics::PI_F;
  return (A - BETA) * numerics::RAD_TO_DEG_OF_PI_F;
}

//! Base shear and overturning moment of one load case.
struct StepLoad {
  float Sb = 0.0f, Sm = 0.0f; // magnitudes
  float B = 0.0f, M = 0.0f;   // signed by their in-line components
  float angle_B = 0.0f, angle_M = 0.0f;
};

//! The base shear and overturning moment of load case ISTAT at heading BETA [rad].
StepLoad step_load(int ISTAT, float BETA)
{
  const auto& L = totals.LCTOT;
  const float FX = L(ISTAT, LCTOT_FX), FY = L(ISTAT, LCTOT_FY);
  const float MX = L(ISTAT, LCTOT_MX), MY = L(ISTAT, LCTOT_MY);
  const float C = std::cos(BETA), S = std::sin(BETA);
  StepLoad r;
  // The squares in double: in single precision a total above 1.8e19 (coefficients of 1e20)
  // squares to infinity, while the total itself and its resultant are finite.
  const auto resultant = [](float A, float B) {
    const double a = static_cast<double>(A), b = static_cast<double>(B);
    return static_cast<float>(std::sqrt(a * a + b * b));
  };
  r.Sb = resultant(FX, FY);
  r.Sm = resultant(MX, MY);
  r.B = sign_of(C * FX + S * FY) * r.Sb;
  r.M = sign_of(C * MY - S * MX) * r.Sm;
  r.angle_B = direction(FY, FX, BETA);
  r.angle_M = direction(MY, MX, BETA);
  return r;
}

//! The six totals of load case ISTAT on one step line.
void step_line(std::string_view FMT, int K, float T, int ISTAT)
{
  const auto& L = totals.LCTOT;
  put(1,
      FMT,
      K,
      T,
      L(ISTAT, LCTOT_FX),
      L(ISTAT, LCTOT_FY),
      L(ISTAT, LCTOT_FZ),
      L(ISTAT, LCTOT_MX),
      L(ISTAT, LCTOT_MY),
      L(ISTAT, LCTOT_MZ));
}

//! The steps of a deterministic sea state as the load pass ran them.
struct SeaSteps {
  int N = 0;         // steps
  float T = 0.0f;    // wave period [s]
  bool calm = false; // calm sea: every phase 0
  float BETA = 0.0f; // heading [rad]
  int per_step = 1;  // load cases of a step: 3 with wind-load method 1 (two wind-only cases)
  int option = 0;    // design-load option

  //! Phase [deg] of step K: 0 in a calm sea, else the wave's phase at the step's time, taken
  //! modulo 360 with the sign of the time.
  float phase(int K) const
  {
    const auto& W = waves::WAVSTA;
    if (calm)
      return 0.0f;
    const float t = static_cast<float>(K - 1) * W.DELTAT + W.T0;
    return std::fmod(t / T * 360.0f, 360.0f);
  }
};

//! Reads sea state I and makes its wave, heading, start and step the current wave state, as the
//! load pass had them. A phase unit other than 1, 2 or 3 keeps the start and step in force.
SeaSteps sea_steps(int I)
{
  const auto& S = input::SEATAB;
  auto& W = waves::WAVSTA;
  SeaSteps s;
  s.N = input::int_of(std::fabs(S.SEAST(I, input::SEAST_STEPS)));
  const int IW = input::int_of(S.SEAST(I, input::SEAST_WAVE));
  float L = 0.0f;
  if (IW >= 1 && IW <= S.WAVE.extent1()) { // a prepared sea state always names its wave
    W.IW = IW;
    W.IWTHE = input::int_of(S.WAVE(IW, input::WAVE_THEORY));
    W.H = S.WAVE(IW, input::WAVE_HEIGHT);
    W.T = S.WAVE(IW, input::WAVE_PERIOD);
    L = waves::WAVTAB.WACO(IW, waves::WACO_LENGTH);
  }
  s.T = W.T;
  s.calm = W.IWTHE == CALM_SEA;
  const float C5 = S.SEAST(I, input::SEAST_START);
  const float C6 = S.SEAST(I, input::SEAST_INCREMENT);
  switch (input::nint_of(S.SEAST(I, input::SEAST_PHASE_UNIT))) {
  case 1: // degrees of the wave period
    W.T0 = C5 / 360.0f * s.T;
    W.DELTAT = s.T * C6 / 360.0f;
    break;
  case 2: // seconds
    W.T0 = C5;
    W.DELTAT = C6;
    break;
  case 3: // length along the wave
    W.T0 = C5 / L * s.T;
    W.DELTAT = s.T * C6 / L;
    break;
  default:
    break;
  }
  s.BETA = S.SEAST(I, input::SEAST_HEADING) * numerics::DEG_TO_RAD_F;
  W.BETA = s.BETA;
  W.CBETA = std::cos(s.BETA);
  W.SBETA = std::sin(s.BETA);
  s.per_step = input::nint_of(S.SEAST(I, input::SEAST_WIND_PROFILE)) > 0 &&
                   input::nint_of(S.SEAST(I, input::SEAST_WIND_METHOD)) == 1
                 ? 3
                 : 1;
  s.option = input::nint_of(S.SEAST(I, input::SEAST_DESIGN_OPTION));
  return s;
}

//! Options 4 to 6 load the sea state at a minimum: their summary lists the signed values.
bool asks_for_minima(int C)
{
  return C > 3 && C <= 6;
}

struct Extremes {
  float max_shear = 0.0f, max_moment = 0.0f, min_shear = 0.0f, min_moment = 0.0f;
  // An extreme that no step exceeds keeps phase 0, never the previous sea state's phase.
  float at_max_shear = 0.0f, at_max_moment = 0.0f, at_min_shear = 0.0f, at_min_moment = 0.0f;
};

//! A deterministic sea state I: its step lines, extremes and phases. ISTAT counts the load cases
//! of the pass.
void deterministic_sea_state(int I, int& ISTAT)
{
  shell::LINCNT(-(STEP_HEAD_LINES + 5));
  put(STEP_HEAD_LINES, PHASE_HEAD_FMT, I);
  const SeaSteps s = sea_steps(I);
  const int first = ISTAT + 1;

  Extremes e;
  int N = 0; // steps with totals
  for (int k = 1; k <= s.N; ++k) {
    // The input keeps the load cases of a pass within LCTOT.
    if (ISTAT + 1 > StructureTotals::MAX_CASES)
      break;
    ISTAT += 1;
    N = k;
    const float p = s.phase(k);
    step_line(PHASE_STEP_FMT, k, p, ISTAT);
    const StepLoad l = step_load(ISTAT, s.BETA);
    if (k == 1) {
      e.min_shear = l.B;
      e.min_moment = l.M;
      e.at_min_shear = p;
      e.at_min_moment = p;
    }
    if (l.Sb > e.max_shear) {
      e.max_shear = l.Sb;
      e.at_max_shear = p;
    }
    if (l.B < e.min_shear) {
      e.min_shear = l.B;
      e.at_min_shear = p;
    }
    if (l.Sm > e.max_moment) {
      e.max_moment = l.Sm;
      e.at_max_moment = p;
    }
    if (l.M < e.min_moment) {
      e.min_moment = l.M;
      e.at_min_moment = p;
    }
    ISTAT += s.per_step - 1;
  }

  const int C = s.option;
  if (asks_for_minima(C)) {
    shell::LINCNT(-(SIGNED_HEAD_LINES + 5));
    put(SIGNED_HEAD_LINES, SIGNED_HEAD_FMT, I);
    for (int k = 1; k <= N; ++k) {
      const StepLoad l = step_load(first + (k - 1) * s.per_step, s.BETA);
      put(1, SIGNED_STEP_FMT, k, s.phase(k), l.B, l.angle_B, l.M, l.angle_M);
    }
  }

  auto& S = input::SEATAB;
  S.SEAST(I, input::SEAST_MAX_SHEAR_PHASE) = e.at_max_shear;
  S.SEAST(I, input::SEAST_MAX_MOMENT_PHASE) = e.at_max_moment;
  S.SEAST(I, input::SEAST_MIN_SHEAR_PHASE) = e.at_min_shear;
  S.SEAST(I, input::SEAST_MIN_MOMENT_PHASE) = e.at_min_moment;
  auto& X = summary_extremes;
  X.max_base_shear(I) = e.max_shear;
  X.max_moment(I) = e.max_moment;
  X.min_base_shear(I) = e.min_shear;
  X.min_moment(I) = e.min_moment;

  if (C <= 6)
    put(EXTREMES_LINES, MAXIMA_FMT, e.max_shear, e.at_max_shear, e.max_moment, e.at_max_moment);
  if (asks_for_minima(C)) {
    put(EXTREMES_LINES, MINIMA_FMT, e.min_shear, e.at_min_shear, e.min_moment, e.at_min_moment);
    if (std::fabs(e.at_max_shear - e.at_min_shear) < 1.0e-6f)
      put(WARNING_LINES, SHEAR_WARNING_FMT);
    if (std::fabs(e.at_max_moment - e.at_min_moment) < 1.0e-6f)
      put(WARNING_LINES, MOMENT_WARNING_FMT);
  }
}

//! The sea state I of a time simulation: the totals of every step from the total-load history
//! area into LCTOT row 1, its lines and maxima. False when a read of the history fails.
bool simulated_sea_state(int I)
{
  shell::LINCNT(-(STEP_HEAD_LINES + 5));
  put(STEP_HEAD_LINES, TIME_HEAD_FMT, I);
  const auto& W = waves::WAVSTA;
  float max_shear = 0.0f, max_moment = 0.0f, at_max_shear = 0.0f, at_max_moment = 0.0f;
  std::array<int, 6> words{};
  for (int k = 1; k <= W.NSTEP; ++k) {
    const float t = static_cast<float>(k - 1) * W.DELTAT + W.T0;
    const long word = static_cast<long>(history_area.B0) + 6L * (k - 1);
    if (word > 0x7fffffffL - 6)
      return false;
    int IPT = static_cast<int>(word);
    vks::MARD02(load_stage.history_file, IPT, 6, std::span<int>(words));
    if (shell::SAFE.IERR() < 0)
      return false;
    for (int j = 1; j <= 6; ++j)
      totals.LCTOT(1, j) = std::bit_cast<float>(words[static_cast<std::size_t>(j - 1)]);
    step_line(TIME_STEP_FMT, k, t, 1);
    const StepLoad l = step_load(1, W.BETA);
    if (l.Sb > max_shear) {
      max_shear = l.Sb;
      at_max_shear = t;
    }
    if (l.Sm > max_moment) {
      max_moment = l.Sm;
      at_max_moment = t;
    }
  }
  put(TIME_MAXIMA_LINES, TIME_MAXIMA_FMT, max_shear, at_max_shear, max_moment, at_max_moment);
  return true;
}

//! The harmonic and constant totals of every heading and period (frequency domain).
void harmonic_summary()
{
  const auto& S = input::SEATAB;
  const auto& Tt = totals;
  const int NSEA = std::clamp(S.NSEAST, 0, MAX_SEA_STATES);
  // The harmonic pass runs over the prepared frequency list.
  const int NOMG = std::clamp(input::int_of(S.WAVFRQ(input::WAVFRQ_NOMG)), 0, MAX_FREQUENCIES);
  int ISTAT = 0;
  for (int i = 1; i <= NSEA; ++i) {
    shell::LINCNT(-(HEADING_LINES + PERIOD_LINES + 3));
    put(HEADING_LINES, HEADING_FMT, i, S.SEASTF(i, input::SEASTF_HEADING));
    for (int k = 1; k <= NOMG; ++k) {
      if (ISTAT + 1 > StructureTotals::MAX_HARMONIC) // the input keeps NSTAT within the table
        return;
      ISTAT += 1;
      const float OMEGA = S.WAVFRQ(input::WAVFRQ_HEAD + k);
      const float T = 2.0f * numerics::PI_F / OMEGA;
      const float LENGTH = 2.0f * numerics::PI_F / S.WAVNUM(k);
      shell::LINCNT(-(PERIOD_LINES + 3));
      put(PERIOD_LINES, PERIOD_FMT, k, T, OMEGA, LENGTH);
      const std::array<const platform::Array1<std::complex<float>, StructureTotals::MAX_HARMONIC>*,
                       3>
        F = {&Tt.LX, &Tt.LY, &Tt.LZ};
      const std::array<const platform::Array1<std::complex<float>, StructureTotals::MAX_HARMONIC>*,
                       3>
        M = {&Tt.MX, &Tt.MY, &Tt.MZ};
      constexpr std::array<std::string_view, 3> LABEL = {"       X", "       Y", "       Z"};
      for (int c = 0; c < 3; ++c) {
        const auto f = (*F[static_cast<std::size_t>(c)])(ISTAT);
        const auto m = (*M[static_cast<std::size_t>(c)])(ISTAT);
        put(1,
            HARMONIC_FMT,
            LABEL[static_cast<std::size_t>(c)],
            f.real(),
            f.imag(),
            Tt.LCTOT(ISTAT, LCTOT_FX + c),
            m.real(),
            m.imag(),
            Tt.LCTOT(ISTAT, LCTOT_MX + c));
      }
    }
  }
}

//! The tables of the extremes of every deterministic sea state.
void extremes_tables(int NSEA)
{
  const auto& S = input::SEATAB;
  const auto& X = summary_extremes;
  shell::LINCNT(-(TABLE_HEAD_LINES + 3));
  put(TABLE_HEAD_LINES, MAX_TABLE_HEAD_FMT);
  bool minima = false;
  for (int i = 1; i <= NSEA; ++i) {
    put(1, TABLE_ROW_FMT, i, X.max_base_shear(i), X.max_moment(i));
    minima = minima || asks_for_minima(input::nint_of(S.SEAST(i, input::SEAST_DESIGN_OPTION)));
  }
  if (!minima)
    return;
  shell::LINCNT(-(TABLE_HEAD_LINES + 3));
  put(TABLE_HEAD_LINES, MIN_TABLE_HEAD_FMT);
  for (int i = 1; i <= NSEA; ++i) {
    if (asks_for_minima(input::nint_of(S.SEAST(i, input::SEAST_DESIGN_OPTION))))
      put(1, TABLE_ROW_FMT, i, X.min_base_shear(i), X.min_moment(i));
  }
}

//! The error of a summary value that is not finite, WHO naming it with its verb, in place of
//! its lines; 3 lines counted.
void not_finite(std::string_view WHO)
{
  put(3, NOT_FINITE_FMT, WHO);
}

//! The total added mass. False, with its error in place of the rows, when a total is not finite
//! (the mass pass names the member that made it so; this is the guard of the listing itself).
bool added_mass()
{
  const auto& A = totals.ADMTOT;
  constexpr std::array<std::string_view, 3> LABEL = {"   X  ", "   Y  ", "   Z  "};
  shell::LINCNT(-(ADDED_MASS_LINES + 3));
  put(ADDED_MASS_LINES, ADDED_MASS_HEAD_FMT);
  if (!numerics::all_finite(A.a)) {
    not_finite("THE ADDED-MASS TOTALS OF THE STRUCTURE ARE");
    return false;
  }
  for (int c = 1; c <= 3; ++c)
    put(1,
        ADDED_MASS_ROW_FMT,
        LABEL[static_cast<std::size_t>(c - 1)],
        A(c, ADMTOT_HYDRO),
        A(c, ADMTOT_GROWTH),
        A(c, ADMTOT_WATER),
        A(c, ADMTOT_TOTAL));
  return true;
}

//! The centre of buoyancy, the moments of the displaced volume over the volume. False, with its
//! error in place of the centre, when a coordinate is not finite: sums that are not finite
//! (COBUOY names the member that made them so), or a quotient that overflows.
bool centre_of_buoyancy()
{
  const auto& B = totals.BUOSUM;
  shell::LINCNT(-BUOYANCY_LINES);
  put(3, BUOYANCY_HEAD_FMT);
  if (B(1) <= 0.0f) {
    put(2, NO_BUOYANCY_FMT);
    return true;
  }
  const std::array<float, 3> C{B(2) / B(1), B(3) / B(1), B(4) / B(1)};
  if (!numerics::all_finite(C)) {
    not_finite("THE CENTRE OF BUOYANCY IS");
    return false;
  }
  put(2, CENTRE_FMT, C[0], C[1], C[2]);
  return true;
}

void failed(int& IERR)
{
  IERR = -1;
  put(3, ERROR_FMT, IERR);
}

} // namespace

//! SUML84: the load summary of the first pass of a water depth, from the totals of the pass
//! (LCTOT per load case, LX .. MZ, ADMTOT, BUOSUM) and the sea-state table. Deterministic sea
//! states (LOADFS 1): the totals of every step, the maximum base shear and overturning moment
//! and, for design-load options 4 to 6, the signed values per step and the minima, with the
//! phases stored in SEAST columns 14, 15, 18 and 19 and the extremes in summary_extremes; the
//! sea state's wave, heading, start and step become the current wave state. Load cases run step
//! by step, three per step under wind-load method 1 with a wind profile. Time simulation
//! (LOADFS 3): each step's totals read from the total-load history area (MD-file
//! load_stage.history_file from word history_area.B0, six words a step) through LCTOT
//! row 1, and the maxima with their times. Frequency domain (LOADFS 2): the harmonic and
//! constant totals per heading and period. Then the total added mass (IMASS > 0) and the centre
//! of buoyancy. IERR: never cleared; -1 when a read of the load history fails, or when a total
//! of the added mass or a coordinate of the centre of buoyancy is not finite (named in place of
//! its lines); the summary ends there with its error lines.
void SUML84(int& IERR)
{
  const int level = shell::print_level();
  if (level >= 3)
    put(1, ENTER_FMT);
  const auto& EXECTL = input::EXECTL;
  const int NSEA = std::clamp(input::SEATAB.NSEAST, 0, MAX_SEA_STATES);

  if (EXECTL.LOADFS == 1 || EXECTL.LOADFS == 3) {
    put(TITLE_LINES, TITLE_FMT);
    int ISTAT = 0;
    for (int i = 1; i <= NSEA; ++i) {
      if (EXECTL.LOADFS == 1) {
        deterministic_sea_state(i, ISTAT);
      } else if (!simulated_sea_state(i)) {
        failed(IERR);
        return;
      }
    }
  } else if (EXECTL.LOADFS == 2) {
    put(TITLE_LINES, TITLE_FMT);
    harmonic_summary();
  }
  if (EXECTL.LOADFS == 1)
    extremes_tables(NSEA);
  if ((EXECTL.IMASS > 0 && !added_mass()) || (EXECTL.LOADFS > 0 && !centre_of_buoyancy())) {
    failed(IERR);
    return;
  }
  if (level >= 3)
    put(1, LEAVE_FMT);
}

} // namespace loads
