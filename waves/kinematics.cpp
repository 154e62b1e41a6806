// kinematics.cpp: the point queries of the kinematics interface: surface elevation, particle
// kinematics and current at a point, for every wave theory.
// Notation: z up from the sea floor (still water at z = DEPTH); x' along the wave heading; the
// Airy phase is w t - k x', crest at x' = 0 for t = 0; m, s. Complex amplitudes carry the time
// factor exp(i w t): a real quantity is the real part of its amplitude times exp(i w t).
#include "waves/kinematics.h"

#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <string_view>

#include "input/blocks/curtab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "input/blocks/tankcm.h"
#include "numerics/constants.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/listing.h"
#include "shell/safe.h"

#include "waves/angl84.h"
#include "waves/cnoidal.h"
#include "waves/newwave.h"
#include "waves/stokes.h"
#include "waves/stream.h"
#include "waves/tank_field.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"
#include "waves/wthcom.h"

namespace waves {

namespace {

using Complex = std::complex<float>;
using Vector3 = std::array<float, 3>;
using ComplexVector3 = std::array<Complex, 3>;

constexpr int LISTING = 6;
constexpr int WAVE_NOT_FINITE = -3; // IERR: a value of a trace line is not finite

// The tank's wave options: the scattered wave alone, the incident wave alone; any other value
// adds the two. Its current options: the disturbed current, the disturbance alone, no modified
// flow (the flow past the tank is not even formed); any other value forms the flow, with its
// traces, and leaves the current undisturbed.
constexpr int TANK_SCATTERED_ONLY = 1;
constexpr int TANK_INCIDENT_ONLY = 2;
constexpr int TANK_DISTURBED_CURRENT = 0;
constexpr int TANK_DISTURBANCE_ONLY = 1;
constexpr int TANK_UNMODIFIED_CURRENT = 2;

// The tank's own test print of WKIN84 from this print switch on.
constexpr int TANK_PRINT_SWITCH = 6;

// clang-format off
constexpr std::string_view SUR_ENTER_FMT = "(/'ENTERING SUBROUTINE WSUR84')";
constexpr std::string_view SUR_INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:'/'    IW=',I3,' IWTHE=',I3,' H=',G10.4,' T=',G10.4,' TIME=',G10.4)";
constexpr std::string_view SUR_LEAVE_FMT = "(/'LEAVING SUBROUTINE WSUR84')";
constexpr std::string_view SUR_OUTPUT_FMT = "('    WITH COMMON OUTPUT PARAMETERS:'/'    ZW=',G10.4)";
constexpr std::string_view SUR_ERROR_FMT = "(/'*** ERROR RETURN FROM WSUR84'/'     ERROR FLAG = ',I5)";

constexpr std::string_view KIN_ENTER_FMT = "(/'ENTERING SUBROUTINE WKIN84')";
constexpr std::string_view KIN_INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:'/'    IW=',I3,'IWTHE=',I3,'H=',G10.4,'T=',G10.4,' TIME=',G10.4/'    WACO: ',7G10.4/'    WACO: ',7G10.4/'    P: ',3G10.4)";
constexpr std::string_view KIN_LEAVE_FMT = "(/'LEAVING SUBROUTINE WKIN84')";
constexpr std::string_view KIN_INTERNAL_FMT = "('    INTERNAL PARAMETERS WKIN84:'/'    VEL: ',3G10.4,' ACC: ',3G10.4,' ZW=',G10.4)";
constexpr std::string_view KIN_OUTPUT_FMT = "('    WITH COMMON OUTPUT PARAMETERS:'/'    WVEL: ',3G10.4,' WACC: ',3G10.4)";
constexpr std::string_view KIN_ERROR_FMT = "(/'*** ERROR RETURN FROM WKIN84'/'     ERROR FLAG = ',I5)";
constexpr std::string_view NOT_FINITE_FMT = "(/' *** ERROR: THE WAVE ',A,' AT THE POINT',1P,3E12.4,1X,A,' NOT FINITE IN WAVE NO.',I4,' AT TIME',E12.4/'     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR MAGNITUDES')";

constexpr std::string_view TANK_TITLE_FMT = "('     Final Results in WKIN84:')";
constexpr std::string_view TANK_BLOCK_FMT = "(A)";
constexpr std::string_view TANK_ROW_FMT = "(A,5X,1P,4E15.5)";
// clang-format on

//! What WKIN84 keeps between calls: the last surface level a theory branch solved for.
struct WKIN84_State {
  float ZW = 0.0f;
};
WKIN84_State wkin84_state;

//! The wave WTHCOM was last rewritten for. The rewrite depends on the wave, its theory, height
//! and period, the depth and gravity only, and a theory's load after it writes the same values
//! for the same wave each time. So a query for the wave of the last query finds WTHCOM as the
//! rewrite and the load would leave it, and the rewrite (some 50 stores, a fifth of an Airy
//! query) is skipped. A set-up that writes WTHCOM forgets the wave (forget_evaluator_blocks).
struct EvaluatorBlocks_State {
  bool written = false;
  int IW = 0;
  int IWTHE = 0;
  std::uint32_t H = 0; // bit patterns: -0 and NaN compare as written
  std::uint32_t T = 0;
  std::uint32_t DEPTH = 0;
  std::uint32_t GRAV = 0;
};
EvaluatorBlocks_State evaluator_blocks;

//! The rewrite itself (rewrite_evaluator_blocks), for the wave of WAVSTA at DEPTH and G.
[[gnu::noinline]] void write_evaluator_blocks(float G, float DEPTH)
{
  auto& E = evaluator_blocks;
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  E = {true, WAVSTA.IW, WAVSTA.IWTHE, bits(WAVSTA.H), bits(WAVSTA.T), bits(DEPTH), bits(G)};
  forget_stream_wave(); // its solution is cleared below

  auto& W = WTHCOM;
  W.g = G;
  W.pi = numerics::PI_F;
  W.H = WAVSTA.H;
  W.T = WAVSTA.T;
  W.D = DEPTH;
  W.cnoidal_h = static_cast<double>(WAVSTA.H);
  W.cnoidal_t = static_cast<double>(WAVSTA.T);
  W.cnoidal_d = static_cast<double>(DEPTH);
  W.cnoidal_g = static_cast<double>(G);
  for (int i = 1; i <= 25; ++i)
    W.X(i) = 0.0;
  W.yt = 0.0;
  W.kp2 = 0.0;
  W.length = 0.0;
  W.k_integral = 0.0;
  W.trough_height = 0.0;
  W.error_sum_switch = 1;
  W.cnoidal_equation = 1;
  W.current_selector = 0;
  W.surface_current = 0.0;
  W.bottom_current = 0.0;
  W.shear = 0.0;
}

//! The working state of the nonlinear evaluators, as the query of any theory leaves it: the
//! wave of WAVSTA at the current depth, no solution loaded, no current. Rewritten only when the
//! wave is not the one it was last rewritten for. The check inlined in every query, the
//! rewrite (rare) called.
[[gnu::always_inline]] inline void rewrite_evaluator_blocks()
{
  const float G = input::EXECTL.GRAV;
  const float DEPTH = input::SEATAB.DEPTH;
  const auto& E = evaluator_blocks;
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  if (!(E.written && E.IW == WAVSTA.IW && E.IWTHE == WAVSTA.IWTHE && E.H == bits(WAVSTA.H) &&
        E.T == bits(WAVSTA.T) && E.DEPTH == bits(DEPTH) && E.GRAV == bits(G)))
    write_evaluator_blocks(G, DEPTH);
}

//! The level of z (from the floor) stretched to a surface ETA above still water at DEPTH
//! (Wheeler 1970): the instantaneous surface maps to still water, the floor stays in place.
float stretched_level(float z, float ETA, float DEPTH)
{
  return (z - ETA - DEPTH) / (ETA / DEPTH + 1.0f) + DEPTH;
}

//! Whether the tank scatters the wave: a tank is given and its wave option is not the incident
//! wave alone.
bool tank_scatters()
{
  const auto& TANK = input::TANKCM;
  return TANK.tank_flag != 0 && TANK.WAVOPT != TANK_INCIDENT_ONLY;
}

//! The tank's complex scattering factors at the point (x, y) for an Airy wave of wave number
//! WK along WAVSTA.BETA. False, with IERR -1, when no tank field is registered (the diffraction
//! routines are not part of the program).
bool tank_scattering(float x, float y, float WK, ComplexVector3& SCT, int& IERR)
{
  if (!tank_field_installed()) {
    IERR = -1;
    return false;
  }
  const auto& TANK = input::TANKCM;
  tank_field().scattered(x,
                         y,
                         TANK.X,
                         TANK.Y,
                         0.5f * TANK.DIAM,
                         WK,
                         WAVSTA.BETA,
                         TANK.MAXQ,
                         LISTING,
                         TANK.PRSW,
                         SCT[0],
                         SCT[1],
                         SCT[2]);
  return true;
}

//! exp(i w t).
Complex time_factor(float OMEGA, float TIME)
{
  const float PHI = OMEGA * TIME;
  return {std::cos(PHI), std::sin(PHI)};
}

//! The scattered elevation of amplitude A and vertical factor SZ: Im(A SZ exp(i w t)).
float scattered_elevation(float A, Complex SZ, Complex PHASE)
{
  return (A * SZ * PHASE).imag();
}

// --------------------------------------------------------------------------------------------
// WKIN84: the theories' own kinematics. Each branch leaves the velocity and the acceleration
// in global axes before scaling and rotation, which WKIN84 applies to every theory alike.
// --------------------------------------------------------------------------------------------

struct PointKinematics {
  Vector3 VEL{};
  Vector3 ACC{};
};

//! The Airy evaluation level z' of the point's z by the sea state's Airy variant, and the
//! surface elevation ETA it was stretched to (variant 3 only).
float airy_level(float z, float ETA, float DEPTH)
{
  switch (WAVSTA.IWFLG) {
  case 0:
  case 1: // above still water the values of still water
    return std::min(z, DEPTH);
  case 3:
    return stretched_level(z, ETA, DEPTH);
  default: // 2 and any other value: the profile extrapolated
    return z;
  }
}

//! The tank's test print of the complex amplitudes of WKIN84: real and imaginary part, modulus
//! and phase of each factor, the pressure rows zero.
void print_tank_amplitudes(const ComplexVector3& CV,
                           const ComplexVector3& SV,
                           const ComplexVector3& CGV)
{
  struct Block {
    std::string_view title;
    std::array<std::string_view, 4> rows;
    const ComplexVector3* values;
  };
  // clang-format off
  const std::array<Block, 3> blocks{{
    {"    Incoming Wave Velocity, x-y-z-p Direction:",
     {" X-coordinate factor,         CV1 =   ", " Y-coordinate factor,         CV2 =   ",
      " Z-coordinate factor,         CV3 =   ", "    Pressure,                 CPR =   "}, &CV},
    {"    Scattered Wave Velocity, x-y-z-p Direction:",
     {" X-coordinate factor,       SCTVX =   ", " Y-coordinate factor,       SCTVY =   ",
      " Z-coordinate factor,       SCTVZ =   ", "    Pressure,               SCTPR =   "}, &SV},
    {"    Resulting Wave Velocity, x-y-z-p Direction:",
     {" X-coordinate factor,      CGVEL1 =   ", " Y-coordinate factor,      CGVEL2 =   ",
      " Z-coordinate factor,      CGVEL3 =   ", "    Pressure,              CGPRS  =   "}, &CGV},
  }};
  // clang-format on
  platform::write(LISTING, TANK_TITLE_FMT);
  for (const Block& b : blocks) {
    platform::write(LISTING, TANK_BLOCK_FMT, b.title);
    for (std::size_t j = 0; j < 4; ++j) {
      const Complex v = j < 3 ? (*b.values)[j] : Complex{};
      platform::write(LISTING,
                      TANK_ROW_FMT,
                      b.rows[j],
                      v.real(),
                      v.imag(),
                      std::abs(v),
                      ANGL84(v.imag(), v.real()));
    }
  }
}

//! Airy linear theory, with the tank's scattered wave when the tank scatters.
void airy_kinematics(std::span<const float, 3> XP, PointKinematics& K, int& IERR)
{
  const auto& S = WAVSTA;
  const auto& WACO = WAVTAB.WACO;
  const float OMEGA = WACO(S.IW, WACO_AIRY_OMEGA);
  const float WK = WACO(S.IW, WACO_AIRY_K);
  const float A = WACO(S.IW, WACO_AIRY_AMPLITUDE);
  const float SH = WACO(S.IW, WACO_AIRY_SINH); // sinh(k DEPTH), 0 in deep water
  const float DEPTH = input::SEATAB.DEPTH;
  const float XPR = XP[0] * S.CBETA + XP[1] * S.SBETA;
  const float THETA = S.TIME * OMEGA - WK * XPR;
  const float COS_THETA = std::cos(THETA);
  const float SIN_THETA = std::sin(THETA);

  const bool tank = tank_scatters();
  ComplexVector3 SCT{};
  Complex PHASE{1.0f, 0.0f};
  if (tank) {
    if (!tank_scattering(XP[0], XP[1], WK, SCT, IERR))
      return; // no field: zero kinematics with the error
    PHASE = time_factor(OMEGA, S.TIME);
  }

  // The level of the profile. The stretching follows the whole surface, the scattered wave
  // included whatever the wave option.
  float ETA = 0.0f;
  if (S.IWFLG == 3) {
    ETA = A * COS_THETA;
    if (tank)
      ETA += scattered_elevation(A, SCT[2], PHASE);
  }
  const float Z = airy_level(XP[2], ETA, DEPTH);

  // Vertical profile: C for the horizontal, SP for the vertical components.
  float C = 0.0f;
  float SP = 0.0f;
  if (SH == 0.0f) {
    C = SP = A * std::exp(WK * (Z - DEPTH));
  } else {
    // cosh and sinh from one exponential (half the time of separate calls). sinh loses its
    // relative precision as it vanishes at the floor, but its absolute error stays 1e-7 of
    // the profile's scale A / sinh(k d), far below anything listed or loaded.
    const float E = std::exp(WK * Z);
    const float EI = 1.0f / E;
    const float SCALE = 0.5f * A / SH;
    C = SCALE * (E + EI);
    SP = SCALE * (E - EI);
  }

  const float OMEGA2 = OMEGA * OMEGA;
  if (!tank) {
    const float U = OMEGA * C * COS_THETA;
    const float AX = -OMEGA2 * C * SIN_THETA;
    K.VEL = {U * S.CBETA, U * S.SBETA, -OMEGA * SP * SIN_THETA};
    K.ACC = {AX * S.CBETA, AX * S.SBETA, -OMEGA2 * SP * COS_THETA};
    return;
  }

  // With the tank: complex amplitudes, incident plus scattered.
  const Complex I{0.0f, 1.0f};
  const Complex E{std::cos(WK * XPR), -std::sin(WK * XPR)}; // exp(-i k x')
  ComplexVector3 CV{};
  ComplexVector3 CA{};
  if (input::TANKCM.WAVOPT != TANK_SCATTERED_ONLY) {
    CV = {OMEGA * C * S.CBETA * E, OMEGA * C * S.SBETA * E, I * OMEGA * SP * E};
    CA = {I * OMEGA2 * C * S.CBETA * E, I * OMEGA2 * C * S.SBETA * E, -OMEGA2 * SP * E};
  }
  const ComplexVector3 SV{OMEGA * C * SCT[0], OMEGA * C * SCT[1], OMEGA * SP * SCT[2]};
  ComplexVector3 CGV{};
  for (std::size_t j = 0; j < 3; ++j) {
    CGV[j] = CV[j] + SV[j];
    const Complex CGA = CA[j] + I * OMEGA * SV[j];
    K.VEL[j] = (CGV[j] * PHASE).real();
    K.ACC[j] = (CGA * PHASE).real();
  }
  if (input::TANKCM.PRSW >= TANK_PRINT_SWITCH)
    print_tank_amplitudes(CV, SV, CGV);
}

//! NewWave: its evaluator along the heading at z - DEPTH. It stretches the level itself, so z
//! is not clipped here; on failure it leaves no motion.
void newwave_kinematics(std::span<const float, 3> XP, PointKinematics& K, int& IERR)
{
  const auto& S = WAVSTA;
  const float XPR = XP[0] * S.CBETA + XP[1] * S.SBETA;
  float ETA = 0.0f;
  float VELX = 0.0f;
  float ACCX = 0.0f;
  float VELZ = 0.0f;
  float ACCZ = 0.0f;
  newwave_query(3, XPR, XP[2] - input::SEATAB.DEPTH, ETA, VELX, ACCX, VELZ, ACCZ, IERR);
  K.VEL = {VELX * S.CBETA, VELX * S.SBETA, VELZ};
  K.ACC = {ACCX * S.CBETA, ACCX * S.SBETA, ACCZ};
}

//! The WKIN84 traces on entry.
void wkin84_enter_trace(std::span<const float, 3> XP, int level)
{
  platform::write(LISTING, KIN_ENTER_FMT);
  shell::LINCNT(2);
  if (level < 8)
    return;
  const auto& S = WAVSTA;
  const auto& WACO = WAVTAB.WACO;
  const bool row = S.IW >= 1 && S.IW <= WACO.extent1();
  std::array<float, 14> C{};
  for (int j = 1; row && j <= 14; ++j)
    C[static_cast<std::size_t>(j - 1)] = WACO(S.IW, j);
  platform::write(
    LISTING, KIN_INPUT_FMT, S.IW, S.IWTHE, S.H, S.T, S.TIME, std::span<const float, 14>(C), XP);
  shell::LINCNT(5);
}

//! The WKIN84 traces on exit. False, when a value of a line is not finite, in place of that line.
bool wkin84_leave_trace(const PointKinematics& K, int level)
{
  const auto& S = WAVSTA;
  platform::write(LISTING, KIN_LEAVE_FMT);
  shell::LINCNT(2);
  return (level < 10 || shell::list_finite(2,
                                           shell::Counted::AFTER,
                                           KIN_INTERNAL_FMT,
                                           std::span<const float, 3>(K.VEL),
                                           std::span<const float, 3>(K.ACC),
                                           wkin84_state.ZW)) &&
         (level < 9 || shell::list_finite(2,
                                          shell::Counted::AFTER,
                                          KIN_OUTPUT_FMT,
                                          S.WVEL(1),
                                          S.WVEL(2),
                                          S.WVEL(3),
                                          S.WACC(1),
                                          S.WACC(2),
                                          S.WACC(3)));
}

//! The error of the wave's WHAT ("SURFACE", "KINEMATICS"; VERB "IS", "ARE") at XP at
//! WAVSTA.TIME that a trace line would have listed as asterisks, in place of the line; IERR :=
//! WAVE_NOT_FINITE.
void not_finite_at(std::string_view WHAT,
                   std::string_view VERB,
                   std::span<const float, 3> XP,
                   int& IERR)
{
  IERR = WAVE_NOT_FINITE;
  shell::LINCNT(3);
  platform::write(LISTING, NOT_FINITE_FMT, WHAT, XP, VERB, WAVSTA.IW, WAVSTA.TIME);
}

} // namespace

void reset_WKIN84()
{
  wkin84_state = {};
  forget_evaluator_blocks();
}

void forget_evaluator_blocks()
{
  evaluator_blocks = {};
  forget_stream_wave();
}

void WSUR84(std::span<const float, 3> XP, float& ZW, int& IERR)
{
  rewrite_evaluator_blocks();
  const int level = shell::print_level();
  const auto& S = WAVSTA;
  if (level >= 7) {
    platform::write(LISTING, SUR_ENTER_FMT);
    shell::LINCNT(2);
    if (level >= 8) {
      platform::write(LISTING, SUR_INPUT_FMT, S.IW, S.IWTHE, S.H, S.T, S.TIME);
      shell::LINCNT(2);
    }
  }

  const float DEPTH = input::SEATAB.DEPTH;
  switch (S.IWTHE) {
  case AIRY: {
    const auto& WACO = WAVTAB.WACO;
    const float OMEGA = WACO(S.IW, WACO_AIRY_OMEGA);
    const float WK = WACO(S.IW, WACO_AIRY_K);
    const float A = WACO(S.IW, WACO_AIRY_AMPLITUDE);
    const float XPR = XP[0] * S.CBETA + XP[1] * S.SBETA;
    float ETA = A * std::cos(S.TIME * OMEGA - WK * XPR); // the incident wave
    if (tank_scatters()) {
      ComplexVector3 SCT{};
      if (!tank_scattering(XP[0], XP[1], WK, SCT, IERR))
        break;
      if (input::TANKCM.WAVOPT == TANK_SCATTERED_ONLY)
        ETA = 0.0f;
      ETA += scattered_elevation(A, SCT[2], time_factor(OMEGA, S.TIME));
    }
    ZW = DEPTH + ETA;
    break;
  }
  case STOKES:
    ZW = stokes_surface(XP);
    break;
  case STREAM_FUNCTION:
    ZW = stream_surface(XP);
    break;
  case CNOIDAL:
    ZW = cnoidal_surface(XP);
    break;
  case NEWWAVE: {
    const float XPR = XP[0] * S.CBETA + XP[1] * S.SBETA;
    float ETA = 0.0f;
    float VELX = 0.0f;
    float ACCX = 0.0f;
    float VELZ = 0.0f;
    float ACCZ = 0.0f;
    newwave_query(2, XPR, XP[2] - DEPTH, ETA, VELX, ACCX, VELZ, ACCZ, IERR);
    ZW = DEPTH + ETA;
    break;
  }
  case CALM_SEA:
    ZW = DEPTH;
    break;
  default: // no theory: ZW as it came
    break;
  }

  if (IERR < 0) {
    platform::write(LISTING, SUR_ERROR_FMT, IERR);
    shell::LINCNT(3);
    return;
  }
  if (level >= 7) {
    platform::write(LISTING, SUR_LEAVE_FMT);
    shell::LINCNT(2);
    if (level >= 9 && !shell::list_finite(2, shell::Counted::AFTER, SUR_OUTPUT_FMT, ZW)) {
      not_finite_at("SURFACE", "IS", XP, IERR);
      platform::write(LISTING, SUR_ERROR_FMT, IERR);
      shell::LINCNT(3);
    }
  }
}

void WKIN84(std::span<const float, 3> XP, int& IERR)
{
  rewrite_evaluator_blocks();
  const int level = shell::print_level();
  if (level >= 7)
    wkin84_enter_trace(XP, level);

  // The theory's own values, in global axes.
  PointKinematics K;
  switch (WAVSTA.IWTHE) {
  case AIRY:
    airy_kinematics(XP, K, IERR);
    break;
  case STOKES: // z as it is: neither clipped nor stretched
    stokes_kinematics(XP, K.VEL, K.ACC);
    break;
  case STREAM_FUNCTION:
    stream_kinematics(XP, K.VEL, K.ACC, wkin84_state.ZW);
    // Below the trough the point query solves no surface; the internal trace shows the one of
    // the point's phase all the same.
    if (level >= 10)
      wkin84_state.ZW = stream_surface(XP);
    break;
  case CNOIDAL:
    cnoidal_kinematics(XP, K.VEL, K.ACC, wkin84_state.ZW);
    break;
  case NEWWAVE:
    newwave_kinematics(XP, K, IERR);
    break;
  default: // calm sea and no theory: no motion
    break;
  }

  // Every theory alike: the horizontal components scaled, then both vectors rotated. Each
  // component read on its own: a branch in another file stored them one by one, and a load of
  // two at once (as scaling them in place compiles) waits for both stores to retire, a tenth of
  // a stream-function query.
  const float FACTOR = WAVSTA.KINFAC * input::SEAINP.KINSCA;
  const float VX = K.VEL[0] * FACTOR;
  const float VY = K.VEL[1] * FACTOR;
  const float VZ = K.VEL[2];
  const float AX = K.ACC[0] * FACTOR;
  const float AY = K.ACC[1] * FACTOR;
  const float AZ = K.ACC[2];
  auto& S = WAVSTA;
  const auto& R = S.ROTM;
  // Written out: the loop form, reading back what it had just stored, cost a third of the
  // query. Each sum starts from +0 so that a vanishing component is listed as 0, not -0.
  for (int i = 1; i <= 3; ++i) {
    S.WVEL(i) = 0.0f + R(i, 1) * VX + R(i, 2) * VY + R(i, 3) * VZ;
    S.WACC(i) = 0.0f + R(i, 1) * AX + R(i, 2) * AY + R(i, 3) * AZ;
  }

  if (IERR < 0) {
    platform::write(LISTING, KIN_ERROR_FMT, IERR);
    shell::LINCNT(3);
  }
  if (level >= 7) {
    K.VEL = {VX, VY, VZ}; // the trace shows the scaled values
    K.ACC = {AX, AY, AZ};
    if (!wkin84_leave_trace(K, level)) {
      not_finite_at("KINEMATICS", "ARE", XP, IERR);
      platform::write(LISTING, KIN_ERROR_FMT, IERR);
      shell::LINCNT(3);
    }
  }
}

void CURR84(float ETA,
            std::span<const float, 3> XP,
            int ICUR,
            int NOSTR,
            std::span<float, 3> VCUR,
            int& IERR)
{
  const auto& T = input::CURTAB;
  if (ICUR < 1 || ICUR > T.levels.size()) {
    IERR = -1; // no such table
    return;
  }
  const float DEPTH = input::SEATAB.DEPTH;
  const float TOL = DEPTH * 1.0E-5f;
  const float ZE = NOSTR == 0 ? stretched_level(XP[2], ETA, DEPTH) : XP[2];

  // The first interval that holds the level; the outer levels admit TOL beyond them.
  const int N = std::min(T.levels(ICUR), T.Z.extent2());
  int J = 0;
  for (int j = 1; j <= N - 1; ++j) {
    const float ZLO = j == 1 ? ZE + TOL : ZE;
    const float ZHI = j == N - 1 ? ZE - TOL : ZE;
    if (T.Z(ICUR, j) <= ZLO && ZHI <= T.Z(ICUR, j + 1)) {
      J = j;
      break;
    }
  }
  if (J == 0) {
    IERR = -1;
    return;
  }
  const float R = (ZE - T.Z(ICUR, J)) / (T.Z(ICUR, J + 1) - T.Z(ICUR, J));
  const auto between = [&](const platform::Array2<float, 200, 30>& V) {
    return (V(ICUR, J) + R * (V(ICUR, J + 1) - V(ICUR, J))) * WAVSTA.CURFAC;
  };

  Vector3 V{};
  float ALPHA = 0.0f; // direction of the flow
  if (T.dir_flag(ICUR) > 0.0f) {
    const float SPEED = between(T.speed);
    V = {SPEED * WAVSTA.CBETA, SPEED * WAVSTA.SBETA, 0.0f};
    ALPHA = WAVSTA.BETA;
  } else {
    V = {between(T.VX), between(T.VY), between(T.VZ)};
    ALPHA = ANGL84(V[1], V[0]);
  }

  const auto& TANK = input::TANKCM;
  if (TANK.tank_flag != 0 && TANK.CUROPT != TANK_UNMODIFIED_CURRENT) {
    if (!tank_field_installed()) {
      IERR = -1; // the diffraction routines are not part of this program
      return;
    }
    float A = 0.5f * TANK.DIAM;
    float RVX = 0.0f;
    float RVY = 0.0f;
    tank_field().current(XP[0], XP[1], TANK.X, TANK.Y, A, ALPHA, RVX, RVY, LISTING, TANK.PRSW);
    const float SPEED = std::sqrt(V[0] * V[0] + V[1] * V[1]);
    if (TANK.CUROPT == TANK_DISTURBED_CURRENT) {
      V[0] = RVX * SPEED;
      V[1] = RVY * SPEED;
    } else if (TANK.CUROPT == TANK_DISTURBANCE_ONLY) {
      V[0] = RVX * SPEED - V[0];
      V[1] = RVY * SPEED - V[1];
    }
  }
  VCUR[0] = V[0];
  VCUR[1] = V[1];
  VCUR[2] = V[2];
}

} // namespace waves
