// wind_loads.cpp: wind loads on the part of a member above still water: MWINLO integrates the
// air drag along the member, WINCOF chooses the air drag coefficients, WINFRC gives the drag per
// unit length, WINL23 the line loads of the two extra load cases of wind load method 1, and
// WINWRT writes the line loads as element load records.
// Notation: z up from still water for the wind (the working member after the still-water
// cut); T = MEMBER.ROTM turns global vectors into member axes (axis 2 along the member), its
// transpose back; S = tables.TRANS turns global vectors into the occurrence's axes.
// Method: drag per unit length q = 1/2 rho_a C_D D |v_n| v_n on the wind speed v_n normal to
// the member (Morison drag term in air), the coefficients from the Reynolds number
// Re = |v_n| D / nu_a, integrated by the trapezoid rule over equal segments.
#include "loads/wind_loads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "input/blocks/coftab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "interface/loads_file.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/growth.h"
#include "loads/member_tasks.h"
#include "loads/node_loads.h"
#include "loads/rotation.h"
#include "loads/trace.h"
#include "numerics/constants.h"
#include "numerics/matkit.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/messag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "waves/wind.h"

namespace loads {

WindLoads wind_loads;

namespace {

constexpr int LISTING = shell::LISTING_UNIT;

// clang-format off
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM ',A/'     ERROR FLAG = ',I5)";
constexpr std::string_view ENTER_FMT = "(/' ENTERING SUBROUTINE MWINLO')";
constexpr std::string_view LEAVE_FMT = "(/' LEAVING SUBROUTINE MWINLO')";
constexpr std::string_view INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:'/'    XP1: ',3G11.4,' XP2: ',3G11.4/'    XLENG=',G10.4,' WINDIA=',G10.4,' ROAIR=',G10.4,' VISAIR=',G10.4)";
constexpr std::string_view NSEG_FMT = "('    NSEG=',I3,' SLENG=',G10.4)";
constexpr std::string_view POINT_FMT = "('    ISEG=',I3,' XYZS: ',3G11.4/'    INTERNAL PARAMETERS MWINLO:'/'    WIVELG: ',3G11.4,' WIVEL: ',3G11.4/'    ISEG=',I3,' FSDR: ',3G11.4)";
constexpr std::string_view FINT_FMT = "('    ISEG=',I3,' FINT: ',3G11.4)";
constexpr std::string_view TOTALS_FMT = "('    FMTOT: ',3G11.4,' XMTOT: ',3G11.4/'    VWLOAD: ',3G11.4,' VWMOMT: ',3G11.4)";
// clang-format on

// The segmentation rule's reference length that asks for the wind's 2 segments.
constexpr float WIND_SEGMENTATION = -1.0f;
// Default air drag law of a circular cylinder against the Reynolds number: subcritical up to
// 2.5E5, the drag crisis to 3.8E5, supercritical above (the constants meet at both limits to
// 3 digits: 1.1997 and 1.2, 0.5190 and 0.5196).
constexpr float RE_SUBCRITICAL = 250000.0f;
constexpr float RE_SUPERCRITICAL = 380000.0f;
constexpr float CW_SUBCRITICAL = 1.2f;
// point_drag's status for a wind that came out NaN or infinite.
constexpr int WIND_NOT_FINITE = -2;

using Vec = std::array<float, 3>;

std::span<const float, 3> span3(const platform::Array1<float, 3>& A)
{
  return std::span<const float, 3>(A.data(), 3);
}

//! The default law's coefficient at RE; false for a negative (or undefined) Reynolds number.
bool default_coefficient(float RE, float& CW)
{
  if (!(RE >= 0.0f))
    return false;
  if (RE <= RE_SUBCRITICAL)
    CW = CW_SUBCRITICAL;
  else if (RE <= RE_SUPERCRITICAL)
    CW = 7.479878f / std::pow(RE / 100000.0f, 1.9972f);
  else
    CW = std::pow(RE, 0.2557f) / 51.392f;
  return true;
}

//! The wind of the row IWIND at the point XP (z above still water), global axes.
void wind_at(int IWIND, const Vec& XP, Vec& VW, int& IERR)
{
  waves::wind_of_row(IWIND, LISTING, XP, VW, IERR);
}

//! Buffer B's three words of point k (NSEG segments): the line load at the point.
void put_load(int B, int NSEG, int k, const Vec& Q)
{
  for (int c = 0; c < 3; ++c)
    wind_loads.BUF(NSEG + 4 + 3 * k + c, B) = Q[static_cast<std::size_t>(c)];
}

//! The wind, the air drag coefficients and the drag per unit length at one point.
struct WindPoint {
  Vec P{};   // position, global
  Vec VG{};  // wind, global
  Vec VW{};  // wind, member axes
  Vec CDW{}; // air drag coefficients CDX, CDA, CDZ
  Vec F{};   // drag per unit length, member axes
};

//! The trapezoid sums of the drag from working end 1 (member axes), and the coefficients'.
struct WindSums {
  Vec FM{};                   // force
  float MX = 0.0f, MZ = 0.0f; // moments about working end 1
  Vec CDsum{};                // coefficients, for their averages
  Vec Fprev{};                // the drag at the point before
};

//! The wind diameter: the SPEC card's where it gives one, else the member's (no marine growth).
float wind_diameter()
{
  const CurrentMember& M = MEMBER;
  if (M.ISPEC > 0 && input::MEMLST.SPEC(M.ISPEC, input::SPEC_DIAM) > 0.0f)
    return input::MEMLST.SPEC(M.ISPEC, input::SPEC_DIAM);
  return M.DIA;
}

//! The working member, its wind diameter WD and the air's constants at print level 7.
void trace_input(float WD)
{
  const CurrentMember& M = MEMBER;
  const auto& E = input::EXECTL;
  shell::LINCNT(3);
  platform::write(LISTING,
                  INPUT_FMT,
                  M.XP1(1),
                  M.XP1(2),
                  M.XP1(3),
                  M.XP2(1),
                  M.XP2(2),
                  M.XP2(3),
                  M.XLENG,
                  WD,
                  E.RHOA,
                  E.VISA);
}

//! The reference wind of row IWIND at its reference level ZREF: its horizontal speed VREF and
//! the wind VR in member axes. IERR negative when the wind profile fails.
void reference_wind(int IWIND, float ZREF, float& VREF, Vec& VR, int& IERR)
{
  Vec VREFG{};
  wind_at(IWIND, {0.0f, 0.0f, ZREF}, VREFG, IERR);
  if (IERR < 0)
    return;
  VREF = std::sqrt(VREFG[0] * VREFG[0] + VREFG[1] * VREFG[1]);
  VR = turned(MEMBER.ROTM, VREFG);
}

//! The segments of the working member by the segmentation rule at its midpoint raised to the
//! floor's level (SLENG their length), and the points' places along the whole member into the
//! first buffer. The number of segments; IERR negative when GETSEG fails.
int wind_segments(float DEPTH, int level, float& SLENG, int& IERR)
{
  const CurrentMember& M = MEMBER;
  const auto& C = input::INPCNT;
  const Vec mid{(M.XP1(1) + M.XP2(1)) / 2.0f,
                (M.XP1(2) + M.XP2(2)) / 2.0f,
                (M.XP1(3) + M.XP2(3)) / 2.0f + DEPTH};
  int NSEG = 0;
  GETSEG(C.SEGM_count,
         C.SEGM.extent1(),
         M.IMEMSG,
         LISTING,
         mid,
         M.XLENG,
         input::EXECTL.SEG,
         C.SEGM.view(),
         WIND_SEGMENTATION,
         NSEG,
         IERR);
  if (IERR < 0)
    return NSEG;
  SLENG = M.XLENG / static_cast<float>(NSEG);
  for (int k = 1; k <= NSEG + 1; ++k)
    wind_loads.BUF(5 + k, 1) = M.DIST1 + static_cast<float>(k - 1) * SLENG;
  if (level >= 9) {
    shell::LINCNT(1);
    platform::write(LISTING, NSEG_FMT, NSEG, SLENG);
  }
  return NSEG;
}

//! The wind, the coefficients (WINCOF, on the Reynolds number of the normal wind) and the drag
//! (WINFRC) at point k of the NSEG segments, listed at print level 9. IERR negative when one of
//! them fails, WIND_NOT_FINITE when the wind came out NaN or infinite, or a value of the
//! point's lines would have been listed so.
void point_drag(int k, int NSEG, float WD, const Vec& VR, int level, WindPoint& p, int& IERR)
{
  const CurrentMember& M = MEMBER;
  const WindLoads& R = wind_loads;
  const auto& E = input::EXECTL;
  const float f = static_cast<float>(k - 1) / static_cast<float>(NSEG);
  p.P = {M.XP1(1) + (M.XP2(1) - M.XP1(1)) * f,
         M.XP1(2) + (M.XP2(2) - M.XP1(2)) * f,
         M.XP1(3) + (M.XP2(3) - M.XP1(3)) * f};
  wind_at(R.IWIND, p.P, p.VG, IERR);
  if (IERR < 0)
    return;
  if (!numerics::all_finite(p.VG)) { // the drag coefficients would have no Reynolds number
    IERR = WIND_NOT_FINITE;
    return;
  }
  p.VW = turned(M.ROTM, p.VG);
  const float RE = std::sqrt(p.VW[0] * p.VW[0] + p.VW[2] * p.VW[2]) * WD / E.VISA;
  WINCOF(M.ICDWN,
         input::MEMLST.CDWN.CAPACITY,
         input::MEMLST.CDWN.view(),
         input::COFTAB.CDWR_rows,
         input::COFTAB.CDWR.extent1(),
         LISTING,
         input::COFTAB.CDWR.view(),
         RE,
         p.CDW,
         IERR);
  if (IERR < 0)
    return;
  WINFRC(R.IWMETH, LISTING, WD, E.RHOA, p.CDW, p.VW, VR, p.F, IERR);
  if (IERR < 0 || level < 9)
    return;
  if (!shell::list_finite(4,
                          shell::Counted::BEFORE,
                          POINT_FMT,
                          k,
                          p.P[0],
                          p.P[1],
                          p.P[2],
                          p.VG[0],
                          p.VG[1],
                          p.VG[2],
                          p.VW[0],
                          p.VW[1],
                          p.VW[2],
                          k,
                          p.F[0],
                          p.F[1],
                          p.F[2]))
    IERR = WIND_NOT_FINITE;
}

//! Point k's drag F into the sums: the segment it ends (from point 2 on) by the trapezoid rule,
//! with its moment about working end 1 from the segment's midpoint.
void add_point(WindSums& S, int k, float SLENG, const Vec& F)
{
  if (k > 1) {
    const float a = (static_cast<float>(k) - 1.5f) * SLENG;
    Vec Fs{};
    for (int c = 0; c < 3; ++c) {
      const auto i = static_cast<std::size_t>(c);
      Fs[i] = (F[i] + S.Fprev[i]) * SLENG / 2.0f;
      S.FM[i] += Fs[i];
    }
    S.MX += a * Fs[2];
    S.MZ -= a * Fs[0];
  }
  S.Fprev = F;
}

//! Point k's line loads into the buffers, the occurrence's axes: the mean wind's into buffer 1
//! (listed at print level 9) and, with wind-load method 1, the two sensitivity loads of WINL23
//! into buffers 2 and 3. False when WINL23 refuses the member: its message stands for the
//! failure, and the point's sensitivity loads are not set; false with IERR WIND_NOT_FINITE when
//! the line of the mean wind's loads is not finite.
bool buffer_point_loads(int k,
                        int NSEG,
                        const WindPoint& p,
                        float ANGLE,
                        float VREF,
                        float WD,
                        int level,
                        int& IERR)
{
  const CurrentMember& M = MEMBER;
  Vec F = p.F;
  F[1] = 0.0f; // no line load along the member
  const Vec q = turned(tables.TRANS, turned_back(M.ROTM, F));
  put_load(1, NSEG, k, q);
  if (level >= 9 && !shell::list_finite(1, shell::Counted::BEFORE, FINT_FMT, k, q[0], q[1], q[2])) {
    IERR = WIND_NOT_FINITE;
    return false;
  }
  if (wind_loads.IWMETH != 1)
    return true;
  Vec G1{}, G2{};
  int status = 0;
  WINL23(
    span3(M.XP1), span3(M.XP2), ANGLE, VREF, p.VG, input::EXECTL.RHOA, p.CDW, WD, G1, G2, status);
  if (status < 0)
    return false;
  put_load(2, NSEG, k, turned(tables.TRANS, G1));
  put_load(3, NSEG, k, turned(tables.TRANS, G2));
  return true;
}

//! The last guard of the wind loads: VWLOAD, VWMOMT and, for NP points written, the line loads
//! of the buffers in use are finite.
bool finite_wind_loads(int NP)
{
  const WindLoads& R = wind_loads;
  bool finite = numerics::all_finite(std::span<const float>(R.VWLOAD.data(), 3)) &&
                numerics::all_finite(std::span<const float>(R.VWMOMT.data(), 3));
  const int words = std::min(segment_buffer_words(NP, 0), WIND_BUFFER_WORDS);
  for (int B = 1; B <= (R.IWMETH == 1 ? 3 : 1) && NP >= 1; ++B)
    finite = finite && numerics::all_finite(std::span<const float>(
                         R.BUF.column(B).data(), static_cast<std::size_t>(words)));
  return finite;
}

//! The member's totals: the moment of the summed drag about the reference point (R1: working
//! end 1 from it, member axes), then force and moment in global axes into VWLOAD and VWMOMT,
//! listed at print level 9. False when a value of that line is not finite (nothing listed).
bool member_totals(const WindSums& S, const Vec& R1, int level)
{
  WindLoads& R = wind_loads;
  const auto& FM = S.FM;
  const Vec Mm{S.MX + R1[1] * FM[2] - R1[2] * FM[1],
               R1[2] * FM[0] - R1[0] * FM[2],
               S.MZ + R1[0] * FM[1] - R1[1] * FM[0]};
  const Vec L = turned_back(MEMBER.ROTM, FM);
  const Vec MM = turned_back(MEMBER.ROTM, Mm);
  for (int c = 1; c <= 3; ++c) {
    R.VWLOAD(c) = L[static_cast<std::size_t>(c - 1)];
    R.VWMOMT(c) = MM[static_cast<std::size_t>(c - 1)];
  }
  return level < 9 || shell::list_finite(2,
                                         shell::Counted::BEFORE,
                                         TOTALS_FMT,
                                         FM[0],
                                         FM[1],
                                         FM[2],
                                         Mm[0],
                                         Mm[1],
                                         Mm[2],
                                         L[0],
                                         L[1],
                                         L[2],
                                         MM[0],
                                         MM[1],
                                         MM[2]);
}

} // namespace

void WINCOF(int ICDWN,
            int NDIM,
            platform::View2<const float> CDWN,
            int NRW,
            int NDIMR,
            int IUNIT,
            platform::View2<const float> CDWR,
            float RE,
            std::span<float, 3> CDW,
            int& IERR)
{
  IERR = 0;
  CDW[1] = 0.0f;
  bool has_x = false, has_z = false;
  auto fail = [&] {
    IERR = -1;
    error_return(ERROR_FMT, "WINCOF", IERR, IUNIT);
  };

  // The Reynolds-number table.
  if (NRW < 1) {
    CDW[0] = CDW[2] = 0.0f;
  } else if (NRW == 1) {
    CDW[0] = CDWR(1, input::CDWR_CDX);
    CDW[2] = CDWR(1, input::CDWR_CDZ);
    has_x = has_z = true;
  } else {
    const int N = std::min(NRW, NDIMR);
    const auto RN = CDWR.column(input::CDWR_REYNOLDS).section(1, N);
    int ISTAT = 0;
    numerics::TABINT(
      "C", "C", N, RN, CDWR.column(input::CDWR_CDX).section(1, N), RE, CDW[0], ISTAT);
    if (ISTAT >= 0)
      numerics::TABINT(
        "C", "C", N, RN, CDWR.column(input::CDWR_CDZ).section(1, N), RE, CDW[2], ISTAT);
    if (ISTAT < 0) // RE outside the table (1, 2) takes the end values
      return fail();
    has_x = has_z = true;
  }

  // The member's own values, where given.
  if (ICDWN > 0 && ICDWN <= NDIM) {
    if (CDWN(ICDWN, input::CDWN_CDX) >= 0.0f) {
      CDW[0] = CDWN(ICDWN, input::CDWN_CDX);
      has_x = true;
    }
    if (CDWN(ICDWN, input::CDWN_CDZ) >= 0.0f) {
      CDW[2] = CDWN(ICDWN, input::CDWN_CDZ);
      has_z = true;
    }
  }

  // The default law for what is still missing.
  if (has_x && has_z)
    return;
  float CW = 0.0f;
  if (!default_coefficient(RE, CW))
    return fail();
  if (!has_x)
    CDW[0] = CW;
  if (!has_z)
    CDW[2] = CW;
}

void WINFRC(int IWMETH,
            int IUNIT,
            float WD,
            float ROAIR,
            std::span<const float, 3> CDW,
            std::span<const float, 3> VW,
            std::span<const float, 3> VR,
            std::span<float, 3> F,
            int& IERR)
{
  IERR = 0;
  const float n = std::sqrt(VW[0] * VW[0] + VW[2] * VW[2]);
  const float C = 0.5f * ROAIR * WD * n;
  switch (IWMETH) {
  case 0: // the local wind
    F[0] = CDW[0] * C * VW[0];
    F[1] = 0.0f;
    F[2] = CDW[2] * C * VW[2];
    break;
  case 1: // direction and size of the reference wind, scaled by the local normal speed
    F[0] = CDW[0] * C * VR[0];
    F[1] = 0.0f;
    F[2] = CDW[2] * C * VR[2];
    break;
  default:
    IERR = -1;
    error_return(ERROR_FMT, "WINFRC", IERR, IUNIT);
  }
}

void WINL23(std::span<const float, 3> P1,
            std::span<const float, 3> P2,
            float ANGLE,
            float VREF,
            std::span<const float, 3> VG,
            float ROAIR,
            std::span<const float, 3> CDW,
            float WD,
            std::span<float, 3> G1,
            std::span<float, 3> G2,
            int& IERR)
{
  IERR = 0;
  const Vec d{P2[0] - P1[0], P2[1] - P1[1], P2[2] - P1[2]};
  const float L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (L < 1.0E-6f) {
    IERR = -1;
    shell::MSGPUT(" ");
    shell::MSGPUT("Error in subroutine WINL23. Coordinate values");
    shell::MSGAPP(1, "give zero length of element.");
    shell::MSGUSE(2);
    return;
  }
  const Vec e{d[0] / L, d[1] / L, d[2] / L};
  const float a = ANGLE * numerics::PI_F / 180.0f;
  const float ca = std::cos(a), sa = std::sin(a);
  const Vec dw{ca, sa, 0.0f};  // the wind direction
  const Vec dp{-sa, ca, 0.0f}; // across it, horizontal
  const Vec k{0.0f, 0.0f, 1.0f};
  auto dot = [](const Vec& u, const Vec& v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; };
  auto normal = [&](const Vec& u) { // the part of u normal to the member
    const float s = dot(u, e);
    return Vec{u[0] - s * e[0], u[1] - s * e[1], u[2] - s * e[2]};
  };
  const float w = dot(dw, e);
  const float g = std::sqrt(std::fabs(1.0f - w * w));
  if (g < 1.0E-6f) { // member along the wind: no normal wind to perturb
    for (int i = 0; i < 3; ++i)
      G1[static_cast<std::size_t>(i)] = G2[static_cast<std::size_t>(i)] = 0.0f;
    return;
  }
  const float K1 = 0.5f * ROAIR * CDW[0] * WD;
  const float K2 = 0.5f * VREF * std::sqrt(VG[0] * VG[0] + VG[1] * VG[1]);
  const Vec Nw = normal(dw), Np = normal(dp), Nk = normal(k);

  // The normal directions times the derivative of |v_n| v_n: C = N B, G = K1 C (0, K2, 0) and
  // K1 C (0, 0, K2).
  platform::Array2<float, 3, 3> N{}, B{}, C{};
  for (int i = 1; i <= 3; ++i) {
    const auto r = static_cast<std::size_t>(i - 1);
    N(i, 1) = Nw[r];
    N(i, 2) = Np[r];
    N(i, 3) = Nk[r];
  }
  B(1, 1) = 2.0f * g;
  B(1, 2) = dot(Nw, Np) / g;
  B(2, 2) = g;
  B(1, 3) = dot(Nw, Nk) / g;
  B(3, 3) = g;
  numerics::MATPRD(N.view(), B.view(), C.view(), 3, 3, 3);
  for (int i = 1; i <= 3; ++i) {
    G1[static_cast<std::size_t>(i - 1)] = K1 * (C(i, 2) * K2);
    G2[static_cast<std::size_t>(i - 1)] = K1 * (C(i, 3) * K2);
  }
}

void MWINLO(int& IERR)
{
  IERR = 0;
  const CurrentMember& M = MEMBER;
  WindLoads& R = wind_loads;
  const auto& E = input::EXECTL;
  const int level = shell::print_level();
  if (level >= 6) {
    shell::LINCNT(2);
    platform::write(LISTING, ENTER_FMT);
  }
  auto fail = [&] {
    IERR = -1;
    error_return(ERROR_FMT, "MWINLO", IERR, LISTING);
  };
  // A wind or a load that came out NaN or infinite: named with the member and the sea state.
  auto not_finite = [&] {
    not_finite_error("THE WIND LOADS OF MEMBER NO.", external_number(), M.ISEA, "", 0);
    fail();
  };

  // The wind row and the wind diameter.
  if (R.IWIND < 1 || R.IWIND > input::SEAINP.WIND.extent1())
    return fail();
  const float ANGLE = input::SEAINP.WIND(R.IWIND, input::WIND_ANGLE);
  const float ZREF = input::SEAINP.WIND(R.IWIND, input::WIND_LEVEL);
  const float WD = wind_diameter();
  if (level >= 7)
    trace_input(WD);

  // End 1 from the moment reference point (structure z), member axes.
  const float DEPTH = input::SEATAB.DEPTH;
  const float MUDP = input::GEOINP.MUDP;
  const Vec R1 =
    turned(M.ROTM, Vec{M.XP1(1) - E.XM, M.XP1(2) - E.YM, M.XP1(3) - E.ZM + MUDP + DEPTH});

  float VREF = 0.0f;
  Vec VR{};
  reference_wind(R.IWIND, ZREF, VREF, VR, IERR);
  if (IERR < 0)
    return fail();

  const bool write = E.IWRLOD == 1 && input::INPCNT.IOPT(input::OPT_KINEMATICS_RECORDS) != 1;
  float SLENG = 0.0f;
  const int NSEG = wind_segments(DEPTH, level, SLENG, IERR);
  if (IERR < 0)
    return fail();
  const int NP = NSEG + 1;

  // Drag at each point, summed by the trapezoid rule from working end 1.
  WindSums S;
  bool short_member = false; // WINL23 refused the member: its message stands for the failure
  for (int k = 1; k <= NP; ++k) {
    WindPoint p;
    point_drag(k, NSEG, WD, VR, level, p, IERR);
    if (IERR == WIND_NOT_FINITE)
      return not_finite();
    if (IERR < 0)
      return fail();
    for (int c = 0; c < 3; ++c)
      S.CDsum[static_cast<std::size_t>(c)] += p.CDW[static_cast<std::size_t>(c)];
    add_point(S, k, SLENG, p.F);
    if (write && !buffer_point_loads(k, NSEG, p, ANGLE, VREF, WD, level, IERR)) {
      if (IERR == WIND_NOT_FINITE)
        return not_finite();
      short_member = true;
    }
  }

  // Print values and the buffer's header.
  R.CDX = S.CDsum[0] / static_cast<float>(NP);
  R.CDA = S.CDsum[1] / static_cast<float>(NP);
  R.CDZ = S.CDsum[2] / static_cast<float>(NP);
  R.WINDIA = WD;
  if (write) {
    R.BUF(4, 1) = static_cast<float>(NP);
    R.BUF(5, 1) = M.XLENG + M.DIST1 + M.DIST2;
  }

  if (!member_totals(S, R1, level) || !finite_wind_loads(write ? NP : 0))
    return not_finite();
  if (short_member)
    IERR = -1;
  if (level >= 6) {
    shell::LINCNT(2);
    platform::write(LISTING, LEAVE_FMT);
  }
}

void WINWRT(int& IERR)
{
  IERR = 0;
  WindLoads& R = wind_loads;
  const auto& E = input::EXECTL;
  const auto& S = input::SEATAB;
  // The load case of the step, as every load record of the member numbers it.
  const double case_index = (static_cast<double>(type_block.ISEL - 1) * input::INPCNT.NDEPTH +
                             static_cast<double>(S.IDEPTH - 1)) *
                              static_cast<double>(S.NSTAT) +
                            static_cast<double>(E.LONO - 1) + static_cast<double>(MEMBER.ISTAT);
  R.BUF(1, 1) = static_cast<float>(case_index);
  R.BUF(2, 1) = static_cast<float>(MEMBER.IBELM);
  R.BUF(3, 1) = 0.0f;
  const int NP = static_cast<int>(std::lround(R.BUF(4, 1)));
  // A buffer never filled (no points) writes nothing; more points than it holds cannot be.
  const int words = NP >= 1 ? std::min(segment_buffer_words(NP, 0), WIND_BUFFER_WORDS) : 5;

  auto write_buffer = [&](int B) {
    int IOSTAT = 0;
    const std::span<const float> buf(R.BUF.column(B).data(), static_cast<std::size_t>(words));
    BELO84(input::INPCNT.IOPT(input::OPT_ENDS_AT_NODES),
           interface::loads_unit(),
           interface::loads_form(),
           buf,
           IOSTAT);
    if (IOSTAT == 0)
      return true;
    // Under a heading of their own: the status, the file and the reason, or the record refused
    // for a value that is not finite.
    interface::list_write_failure(IOSTAT, false);
    IERR = -1;
    error_return(ERROR_FMT, "WINWRT", IERR, LISTING);
    return false;
  };
  // The mean-wind loads.
  if (!write_buffer(1))
    return;
  // Method 1: the two sensitivity load cases that follow it.
  if (R.IWMETH == 1) {
    for (int B = 2; B <= 3; ++B) {
      R.BUF(1, B) = R.BUF(1, 1) + static_cast<float>(B - 1);
      for (int w = 2; w <= NP + 5 && w <= WIND_BUFFER_WORDS; ++w)
        R.BUF(w, B) = R.BUF(w, 1);
    }
    if (!write_buffer(2) || !write_buffer(3))
      return;
  }
}

void reset_wind_loads()
{
  wind_loads = {};
}

} // namespace loads
