// coefficient_tables.cpp: drag and inertia coefficients of a member point from the depth, the
// diameter and the Reynolds or KC tables of the input (HDPT84, HDIA84, HKAR84 with TINT84), and
// the largest normal velocity over a wave cycle (VMAX84).
// Notation: z up from the mudplane, still water at z = DEPTH; member axes (MEMBER.ROTM, global
// to member) with axis 2 along the member; s = x cos(beta) + y sin(beta) along the heading; m, s.
#include "loads/coefficient_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "input/blocks/convert.h"
#include "input/blocks/exectl.h"
#include "loads/job_scale.h"
#include "loads/trace.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "waves/kinematics.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

#include "loads/blocks/member_block.h"

namespace loads {

namespace {

constexpr int LISTING = shell::LISTING_UNIT;
constexpr int FREQUENCY_DOMAIN = 2; // LOADFS
// Normal velocities not above SLOW [m/s] times job_speed_scale() give no coefficient: 1 mm/s in
// every job in metres in 5 m of water or more, and in millimetres (1 mm/s); in shallower water
// the bound goes with the root of the depth over 5 m.
constexpr float SLOW = 0.001f;
// Points this close to the floor [m], times job_length_scale(): 1 mm in metres in 5 m of water or
// more, less in shallower water.
constexpr float AT_THE_FLOOR = 0.001f;
constexpr int REYNOLDS = 1;           // CTID: the abscissa is the Reynolds number
constexpr int KEULEGAN_CARPENTER = 2; // ... the KC number
constexpr int USER_UNITS = 1;         // units switch of the CONS card: its own values
constexpr float SAME_ROUGHNESS = 1.0E-6f;
constexpr int NOT_FINITE = -2; // IERR: a value of a trace line is not finite

// clang-format off
constexpr std::string_view ENTER_FMT = "(/' ENTERING SUBROUTINE ',A)";
constexpr std::string_view LEAVE_FMT = "(/' LEAVING SUBROUTINE ',A)";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM ',A/'     ERROR FLAG = ',I5)";

constexpr std::string_view HDPT_INPUT_FMT = "('    WITH INPUT PARAMETERS:'/'    XYZS: ',3E10.2,' DDRG=',E10.2,' DINR=',E10.2)";
constexpr std::string_view HDPT_OUTPUT_FMT = "('    WITH OUTPUT PARAMETER:'/'    IERR = ',I5/'    AND COMMON OUTPUT PARAMETERS:'/'    CD: ',3F7.3,' CM: ',3F7.3)";
constexpr std::string_view HDPT_RANGE_FMT = "(/'     NO HYDRODYAMIC COEEFICIENTS DEFINED AT THIS',' ELEVATION,  Z = ',G12.4//'     THE HYDRODYNAMIC COEFFICIENTS MUST BE DEFINED IN',' THE RANGE:'/'     *  FROM (OR BELOW) THE MUDPLANE LEVEL '/'     *  TO (OR ABOVE) THE HIGHEST WAVE CREST ELEVATION'/)";

constexpr std::string_view HDIA_INPUT_FMT = "('    WITH INPUT PARAMETERS:'/'    XYZS : ',3G10.4,' DDRG=',G10.4,' DINR=',G10.4)";
constexpr std::string_view HDIA_OUTPUT_FMT = "('    WITH COMMON OUTPUT PARAMETERS:'/'    CD(1,3) : ',2G10.4,'CM(1,3) : ',2G10.4)";

constexpr std::string_view HKAR_INPUT_FMT = "('    WITH INPUT PARAMETERS:'/'    XYZS: ',3G10.4,' DDRG=',G10.4,' DINR=',G10.4)";
constexpr std::string_view HKAR_OUTPUT_FMT = "('    WITH OUTPUT PARAMETER:'/'    IERR = ',I5/'    AND COMMON OUTPUT PARAMETER:'/'    CD(1,3): ',2G10.4,' CM(1,3): ',2G10.4)";
constexpr std::string_view HKAR_DRAG_FMT = "('    ICD=',I1,' VN=',G10.4,' RNKCNO=',G10.4,' RGHNO=',G10.4,' CDN=',G10.4)";
constexpr std::string_view HKAR_INERTIA_FMT = "('    ICM=',I1,' VN=',G10.4,' RNKCNO=',G10.4,' RGHNO=',G10.4,' CMN=',G10.4)";

constexpr std::string_view VMAX_INPUT_FMT = "('    WITH INPUT PARAMETERS:'/'    XYZS: ',3G10.4)";
constexpr std::string_view VMAX_OUTPUT_FMT = "('    WITH OUTPUT PARAMETERS:'/'    IERR = ',I5/'    VNMAX=',G10.4)";
constexpr std::string_view VMAX_INTERNAL_FMT = "('    INTERNAL PARAMETERS:'/'    IW=',I2,' OMG=',G10.4,' VK=',G10.4)";
constexpr std::string_view VMAX_PHASE_FMT = "('    I=',I1,' THETEX=',G10.4,' TIME=',G10.4,' WVEL(1,3): ',2G10.4,' CVEL(1,3): ',2G10.4,' VN=',G10.4)";
// clang-format on

//! The entry or exit line of ROUTINE when the print level reaches FROM.
void trace_line(std::string_view FMT, std::string_view ROUTINE, int FROM)
{
  if (shell::print_level() < FROM)
    return;
  platform::write(LISTING, FMT, ROUTINE);
  shell::LINCNT(2);
}

void list_error(std::string_view ROUTINE, int IERR)
{
  platform::write(LISTING, ERROR_FMT, ROUTINE, IERR);
  shell::LINCNT(3);
}

//! The trace line FMT of VALUES (LINES counted after it) when they are all finite; otherwise
//! ROUTINE's error return with IERR NOT_FINITE after the error of the member's loads. False
//! then.
template<class... A>
bool values_line(std::string_view ROUTINE,
                 int LINES,
                 std::string_view FMT,
                 int& IERR,
                 const A&... VALUES)
{
  if (trace_values(LINES, shell::Counted::AFTER, FMT, VALUES...))
    return true;
  IERR = NOT_FINITE;
  list_error(ROUTINE, IERR);
  return false;
}

//! The rows of the diameter table: one per record of the record form; two per card, less one
//! when the last card's second diameter is exactly 0 (a card with one triple).
int diameter_rows()
{
  const auto& T = input::COFTAB;
  if (T.CDIA_by_record)
    return std::clamp(T.CDIA_count, 0, T.CDIA.extent1());
  int N = 2 * std::clamp(T.CDIA_count, 0, T.CDIA.extent1() / 2);
  if (N > 0 && T.CDIA(N, input::CDIA_DIAMETER) == 0.0f)
    --N;
  return N;
}

//! The diameter table's value of COLUMN (input::CDIA_CDN drag, input::CDIA_CMN inertia) at diameter
//! X.
float diameter_value(int NRD, int COLUMN, float X)
{
  const auto& T = input::COFTAB.CDIA;
  if (X < T(1, input::CDIA_DIAMETER))
    return T(1, COLUMN);
  if (X > T(NRD, input::CDIA_DIAMETER))
    return T(NRD, COLUMN);
  int IL = 1; // the last row at or below X
  int IU = 0; // the first row at or above X
  for (int I = 1; I <= NRD; ++I) {
    if (T(I, input::CDIA_DIAMETER) <= X)
      IL = I;
    if (IU == 0 && T(I, input::CDIA_DIAMETER) >= X)
      IU = I;
  }
  if (IU == 0)
    IU = NRD; // X is not a number: the last row
  // At a diameter of the table, IU is the first row that has it. Several rows of one diameter
  // (which the input accepts) would divide 0 by 0 below: the first of them holds.
  if (T(IL, input::CDIA_DIAMETER) == T(IU, input::CDIA_DIAMETER))
    return T(IU, COLUMN);
  return T(IL, COLUMN) + (X - T(IL, input::CDIA_DIAMETER)) * (T(IU, COLUMN) - T(IL, COLUMN)) /
                           std::fabs(T(IU, input::CDIA_DIAMETER) - T(IL, input::CDIA_DIAMETER));
}

//! The coefficient of roughness column J of TABLE at abscissa X.
float column_value(const input::CoefficientTable& TABLE, int J, float X)
{
  const int N = std::clamp(TABLE.NTAB(J), 0, (TABLE.TAB.extent2() - 1) / 2);
  if (N < 1)
    return 0.0f;
  const auto& T = TABLE.TAB;
  const auto XP = [&](int I) { return T(J, input::tab_abscissa(I)); };
  const auto CP = [&](int I) { return T(J, input::tab_coefficient(I)); };
  if (X <= XP(1))
    return CP(1);
  if (X >= XP(N))
    return CP(N);
  int I1 = 1;
  int I2 = 0;
  for (int I = 1; I <= N; ++I) {
    if (XP(I) <= X)
      I1 = I;
    if (I2 == 0 && XP(I) >= X)
      I2 = I;
  }
  if (I2 == 0)
    I2 = N;
  // At an abscissa of the table I2 is the first point that has it; equal abscissae (which the
  // input accepts) would divide 0 by 0 below: the first of them holds.
  if (XP(I1) == XP(I2))
    return CP(I2);
  return CP(I1) + (X - XP(I1)) * (CP(I2) - CP(I1)) / (XP(I2) - XP(I1));
}

//! The wave-state words the kinematics query changes, and the exchange of a non-Airy wave's
//! WACO columns 1-5 with its Airy copy. Restores both when it goes, on every path out of
//! VMAX84.
class LinearWaveScope {
public:
  explicit LinearWaveScope(int IW)
    : IW_(IW)
    , WVEL_(waves::WAVSTA.WVEL)
    , WACC_(waves::WAVSTA.WACC)
    , IWTHE_(waves::WAVSTA.IWTHE)
    , TIME_(waves::WAVSTA.TIME)
    , swapped_(IWTHE_ != waves::AIRY)
  {
    if (swapped_)
      exchange();
  }
  ~LinearWaveScope()
  {
    if (swapped_)
      exchange();
    auto& S = waves::WAVSTA;
    S.WVEL = WVEL_;
    S.WACC = WACC_;
    S.IWTHE = IWTHE_;
    S.TIME = TIME_;
  }
  LinearWaveScope(const LinearWaveScope&) = delete;
  LinearWaveScope& operator=(const LinearWaveScope&) = delete;

private:
  void exchange()
  {
    auto& W = waves::WAVTAB;
    for (int j = waves::WACO_LENGTH; j <= waves::WACO_AIRY_SINH; ++j)
      std::swap(W.WACO(IW_, j), W.WACOA(IW_, j));
  }

  int IW_;
  platform::Array1<float, 3> WVEL_;
  platform::Array1<float, 3> WACC_;
  int IWTHE_;
  float TIME_;
  bool swapped_;
};

//! The two phases (relative to the point's own) where the squared normal velocity of the linear
//! wave is stationary. With R the member axes and the wave's horizontal and vertical amplitudes
//! in the ratio 1 : tanh(k z), the normal velocity squared is P cos^2 + 2 F th cos sin +
//! th^2 V sin^2 in the phase, P and V the horizontal and vertical amplitudes normal to the
//! member; its extremes lie where tan(2 theta) = 2 F / Q, Q = P / th - V th.
void stationary_phases(float WK, float ZP, float& THETA1, float& THETA2)
{
  const auto& R = MEMBER.ROTM;
  const auto& S = waves::WAVSTA;
  const float CB = S.CBETA;
  const float SB = S.SBETA;
  const float a = R(1, 1) * R(1, 2) + R(3, 1) * R(3, 2);
  const float b = R(1, 1) * R(1, 3) + R(3, 1) * R(3, 3);
  const float c = R(1, 2) * R(1, 3) + R(3, 2) * R(3, 3);
  const float F = -(b * CB + c * SB);
  if (std::fabs(F) < 0.001f) {
    THETA1 = THETA2 = 0.0f;
    return;
  }
  const float TH = std::tanh(WK * ZP);
  // The horizontal amplitude squared along the heading: its cross term is 2 a cos sin. Written
  // with a alone, the phases missed the peak of an inclined member by up to 1e-4 of the
  // velocity (a member along (1, 0.5, 2) in a wave heading 30 degrees).
  const float P = ((R(1, 1) * R(1, 1) + R(3, 1) * R(3, 1)) * CB + 2.0f * a * SB) * CB +
                  (R(1, 2) * R(1, 2) + R(3, 2) * R(3, 2)) * SB * SB;
  const float Q = P / TH - (R(1, 3) * R(1, 3) + R(3, 3) * R(3, 3)) * TH;
  const float W = std::sqrt(4.0f * F * F + Q * Q);
  THETA1 = std::atan((W - Q) / (2.0f * F));
  THETA2 = std::atan(-(Q + W) / (2.0f * F));
}

} // namespace

void HDPT84(std::span<const float, 3> XYZS, float DSDR, float DSIN, int& IERR)
{
  trace_line(ENTER_FMT, "HDPT84", 8);
  const int level = shell::print_level();
  if (level >= 9 && !values_line("HDPT84", 2, HDPT_INPUT_FMT, IERR, XYZS, DSDR, DSIN))
    return;
  const auto& T = input::COFTAB;
  const int N = std::clamp(T.COEF_count, 0, T.COEF.extent1());
  const float z = XYZS[2];
  int ROW = 0;
  if (N > 0) {
    const float TOL = (T.COEF(N, input::COEF_Z2) - T.COEF(1, input::COEF_Z1)) * 1.0E-5f;
    for (int I = 1; I <= N && ROW == 0; ++I) {
      const float LOW = I == 1 ? z + TOL : z;
      const float HIGH = I == N ? z - TOL : z;
      if (T.COEF(I, input::COEF_Z1) <= LOW && HIGH <= T.COEF(I, input::COEF_Z2))
        ROW = I;
    }
  }
  if (ROW == 0) {
    IERR = -1;
    list_error("HDPT84", IERR);
    platform::write(LISTING, HDPT_RANGE_FMT, z);
    return;
  }
  auto& M = MEMBER;
  M.CD1 = M.CD3 = T.COEF(ROW, input::COEF_CDN);
  M.CD2 = T.COEF(ROW, input::COEF_CDL);
  M.CM1 = M.CM3 = T.COEF(ROW, input::COEF_CMN);
  M.CM2 = 0.0f;
  trace_line(LEAVE_FMT, "HDPT84", 8);
  if (level >= 10)
    values_line("HDPT84", 4, HDPT_OUTPUT_FMT, IERR, IERR, M.CD1, M.CD2, M.CD3, M.CM1, M.CM2, M.CM3);
}

void HDIA84(std::span<const float, 3> XYZS, float DSDR, float DSIN, int& IERR)
{
  trace_line(ENTER_FMT, "HDIA84", 8);
  const int level = shell::print_level();
  if (level >= 9 && !values_line("HDIA84", 2, HDIA_INPUT_FMT, IERR, XYZS, DSDR, DSIN))
    return;
  const int NRD = diameter_rows();
  auto& M = MEMBER;
  if (NRD > 0) {
    M.CD1 = M.CD3 = diameter_value(NRD, input::CDIA_CDN, DSDR);
    M.CM1 = M.CM3 = diameter_value(NRD, input::CDIA_CMN, DSIN);
  }
  trace_line(LEAVE_FMT, "HDIA84", 8);
  if (level >= 10)
    values_line("HDIA84", 2, HDIA_OUTPUT_FMT, IERR, M.CD1, M.CD3, M.CM1, M.CM3);
}

void HKAR84(std::span<const float, 3> XYZS, float DSDR, float DSIN, int& IERR)
{
  trace_line(ENTER_FMT, "HKAR84", 8);
  const int level = shell::print_level();
  if (level >= 10 && !values_line("HKAR84", 2, HKAR_INPUT_FMT, IERR, XYZS, DSDR, DSIN))
    return;
  float VN = 0.0f;
  int ISTAT = 0;
  VMAX84(XYZS, VN, ISTAT);
  if (ISTAT < 0) {
    IERR = -1;
    list_error("HKAR84", IERR);
    return;
  }

  const auto& X = input::EXECTL;
  auto& M = MEMBER;
  const bool user_units = input::int_of(X.UNITS) == USER_UNITS;
  const float slow = SLOW * job_speed_scale();
  for (const bool drag : {true, false}) {
    const input::CoefficientTable& TABLE = drag ? input::COFTAB.CDRG : input::COFTAB.CMAS;
    const float D = drag ? DSDR : DSIN;
    const float RGH = M.HROUGH > 0.0f ? M.HROUGH / D : 0.0f;
    float RN = 0.0f;
    float KC = 0.0f;
    float XV = 0.0f;
    float C = 0.0f;
    if (VN > slow) {
      // A table of KC numbers in the user's units may come without a viscosity: its Reynolds
      // number, summed for the prints only, is then 0 rather than a division by it.
      if (!(TABLE.CTID != REYNOLDS && user_units && X.VISW <= 0.0f))
        RN = VN * D / X.VISW;
      KC = VN * waves::WAVSTA.T / D;
      if (TABLE.CTID == REYNOLDS)
        XV = RN;
      else if (TABLE.CTID == KEULEGAN_CARPENTER)
        XV = KC;
      TINT84(TABLE, XV, RGH, C);
    }
    if (drag) {
      M.CD1 = M.CD3 = C;
      M.ROUGHNUM += RGH;
      M.RNCD += RN;
      M.KCCD += KC;
    } else {
      M.CM1 = M.CM3 = C;
      M.RNCM += RN;
      M.KCCM += KC;
    }
    M.CTID = TABLE.CTID;
    if (level >= 11 &&
        !values_line(
          "HKAR84", 1, drag ? HKAR_DRAG_FMT : HKAR_INERTIA_FMT, IERR, TABLE.CTID, VN, XV, RGH, C))
      return;
  }
  trace_line(LEAVE_FMT, "HKAR84", 8);
  if (level >= 10)
    values_line("HKAR84", 4, HKAR_OUTPUT_FMT, IERR, IERR, M.CD1, M.CD3, M.CM1, M.CM3);
}

void VMAX84(std::span<const float, 3> XYZS, float& VNMAX, int& IERR)
{
  trace_line(ENTER_FMT, "VMAX84", 9);
  const int level = shell::print_level();
  if (level >= 10 && !values_line("VMAX84", 2, VMAX_INPUT_FMT, IERR, XYZS))
    return;
  auto& S = waves::WAVSTA;
  const auto& CV = MEMBER.CVEL;
  const bool frequency_domain = input::EXECTL.LOADFS == FREQUENCY_DOMAIN;
  int ISTAT = 0;
  bool finite = true; // the values of the trace lines
  if (S.IWTHE == waves::CALM_SEA && !frequency_domain) {
    VNMAX = std::sqrt(CV(1) * CV(1) + CV(3) * CV(3));
  } else {
    if (frequency_domain)
      S.IW = MEMBER.ISTEP;
    LinearWaveScope linear(S.IW);
    const float OMEGA = waves::WAVTAB.WACO(S.IW, waves::WACO_AIRY_OMEGA);
    const float WK = waves::WAVTAB.WACO(S.IW, waves::WACO_AIRY_K);
    finite =
      level < 12 || trace_values(2, shell::Counted::AFTER, VMAX_INTERNAL_FMT, S.IW, OMEGA, WK);

    // A point at the floor (within AT_THE_FLOOR times job_length_scale() of it) takes its phases
    // a hundredth of the member's height up.
    float ZP = XYZS[2];
    if (std::fabs(ZP) < AT_THE_FLOOR * job_length_scale())
      ZP = std::fabs(MEMBER.P2(3) - MEMBER.P1(3)) / 100.0f;
    std::array<float, 2> THETA{};
    stationary_phases(WK, ZP, THETA[0], THETA[1]);

    const float PHI0 = WK * (XYZS[0] * S.CBETA + XYZS[1] * S.SBETA);
    S.IWTHE = waves::AIRY;
    std::array<float, 2> V{};
    for (std::size_t i = 0; i < 2 && ISTAT >= 0 && finite; ++i) {
      S.TIME = (THETA[i] + PHI0) / OMEGA;
      waves::WKIN84(XYZS, ISTAT);
      const float U1 = S.WVEL(1) + CV(1);
      const float U3 = S.WVEL(3) + CV(3);
      V[i] = std::sqrt(U1 * U1 + U3 * U3);
      if (level >= 12 && !trace_values(1,
                                       shell::Counted::AFTER,
                                       VMAX_PHASE_FMT,
                                       static_cast<int>(i + 1),
                                       THETA[i],
                                       S.TIME,
                                       S.WVEL(1),
                                       S.WVEL(3),
                                       CV(1),
                                       CV(3),
                                       V[i]))
        finite = false;
    }
    VNMAX = ISTAT < 0 ? 0.0f : std::max(V[0], V[1]);
  } // the wave state and the wave's columns restored here
  if (ISTAT < 0 || !finite) {
    IERR = finite ? -1 : NOT_FINITE;
    list_error("VMAX84", IERR);
    return;
  }
  trace_line(LEAVE_FMT, "VMAX84", 9);
  if (level >= 11)
    values_line("VMAX84", 3, VMAX_OUTPUT_FMT, IERR, IERR, VNMAX);
}

void TINT84(const input::CoefficientTable& TABLE, float X, float RGH, float& C)
{
  const int NR = std::clamp(TABLE.NR, 0, TABLE.TAB.extent1());
  if (NR < 1) {
    C = 0.0f;
    return;
  }
  const auto RV = [&](int J) { return TABLE.TAB(J, input::TAB_ROUGHNESS); };
  int J1 = 1;
  int J2 = 1;
  if (RGH <= RV(1)) {
    J1 = J2 = 1;
  } else if (RGH >= RV(NR)) {
    J1 = J2 = NR;
  } else {
    J2 = 0;
    for (int J = 1; J <= NR; ++J) {
      if (RV(J) <= RGH)
        J1 = J;
      if (J2 == 0 && RV(J) >= RGH)
        J2 = J;
    }
    if (J2 == 0 || std::fabs(RV(J1) - RV(J2)) < SAME_ROUGHNESS)
      J2 = J1;
  }
  const float C1 = column_value(TABLE, J1, X);
  if (J1 == J2) {
    C = C1;
    return;
  }
  const float C2 = column_value(TABLE, J2, X);
  C = C1 + (RGH - RV(J1)) * (C2 - C1) / (RV(J2) - RV(J1));
}

} // namespace loads
