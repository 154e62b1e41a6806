// harmonic.cpp: the harmonic loads of a member in a frequency-domain analysis: the loop over the
// headings and periods with the member print and the structure totals (FRQL84), and the loads
// of one load case integrated along the member (MLOF84).
// Notation: complex amplitudes Q of q(t) = Re(Q e^{i w t}) per unit wave amplitude; the surface
// elevation of heading b is Re(a e^{i (w t - k (x cos b + y sin b))}); z up from the sea floor,
// still water at z = DEPTH; T = MEMBER.ROTM turns global vectors into member axes (axis 2 along
// the member); moments about the moment reference point (XM, YM, ZM - MUDP). Single precision.
#include "loads/harmonic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <span>
#include <string_view>
#include <utility>

#include "diffraction/large_member.h"
#include "input/blocks/curtab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seatab.h"
#include "interface/loads_file.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/coefficients.h"
#include "loads/cuts.h"
#include "loads/growth.h"
#include "loads/harmonic_state.h"
#include "loads/linear_morison.h"
#include "loads/member_tasks.h"
#include "loads/node_loads.h"
#include "loads/point_inputs.h"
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
#include "waves/wavtab.h"

namespace loads {

HarmonicCounters harmonic_counters;
HarmonicMemberLoads harmonic_loads;

namespace {

using Cx = std::complex<float>;
using Vec = platform::Array1<float, 3>;
using CVec = platform::Array1<Cx, 3>;

constexpr int LISTING = shell::LISTING_UNIT;
constexpr int NP_MAX = MAX_HARMONIC_POINTS;
constexpr int SEGM_ROWS = 10;           // capacity of the segmentation rows
constexpr float VERTICAL_COS = 1.0E-6f; // |cos theta| of a vertical member
constexpr float NO_INERTIA = 1.0E-6f;   // CM1 below this asks for the MacCamy-Fuchs force
// Inclination of a MacCamy-Fuchs member: |cos theta| above 0.09 (5 degrees) is listed, above
// 0.26 (15 degrees) warned of as severe, above 0.5 (30 degrees) refused.
constexpr float TILT_NOTED = 0.09f;
constexpr float TILT_SEVERE = 0.26f;
constexpr float TILT_REFUSED = 0.5f;
// k d beyond which the depth handed to the large-member force is half a wavelength (31.4 / k):
// the wave does not reach deeper, and the solver's series stay in range.
constexpr float DEEP_KH = 31.415928f;
constexpr float COEF_DIFFERENT = 0.0001f; // CD3 or CM3 this far from CD1, CM1: print all six

// clang-format off
constexpr std::string_view ERROR_FMT = "(/'*** ERROR RETURN FROM ',A/'     ERROR FLAG = ',I5)";
constexpr std::string_view ENTER_FMT = "(' ENTERING SUBROUTINE ',A)";
constexpr std::string_view LEAVE_FMT = "(' LEAVING SUBROUTINE ',A)";
constexpr std::string_view FRQL_INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:'/'    IBELM=',I6,' LINMET=',I3)";
constexpr std::string_view FRQL_SEASTF_FMT = "('    SEASTF:',1P,8E11.3)";
constexpr std::string_view FRQL_OUTPUT_FMT = "('    WITH COMMON OUTPUT PARAMETERS:'/'    ISEA=',I4,' ISTAT=',I5,' IOMG=',I4,' IPEL=',I6,' NWBUF=',I8)";
constexpr std::string_view FRQL_SEA_FMT = "('    FRQL84: ISEA=',I4,' ICTAB=',I4,' NOMG=',I4,' CBETA=',F8.4,' SBETA=',F8.4,' IMDRY=',I3)";
constexpr std::string_view MLOF_INPUT_FMT = "('    MLOF84: XP1: ',1P,3E11.3,' XP2: ',3E11.3/'    MLOF84: XLENG=',E11.3,' DIA=',E11.3,' RHOW=',E11.3,' GRAV=',E11.3)";
constexpr std::string_view MLOF_BUOY_FMT = "('    MLOF84: BUOYI: ',1P,3E11.3,' BUOYF: ',3E11.3,' HSPRES: ',2E11.3/'    MLOF84: NSEG=',I4,' SLENG=',E11.3)";
constexpr std::string_view MLOF_POINT_FMT = "('    MLOF84: ISEG=',I3,' XYZS: ',1P,3E11.3,' HMGRW=',E11.3,' HROUGH=',E11.3/'    MLOF84: CVELG: ',3E11.3,' CVEL: ',3E11.3/'    MLOF84: DSIN=',E11.3,' DSDR=',E11.3)";
constexpr std::string_view MLOF_RESULT_FMT = "('    MLOF84: ',A,1P,6E11.3)";
constexpr std::string_view NO_CURRENT_FMT = "(/'     NO CURRENT AVAILABLE AT THIS ELEVATION, XYZS(3)=',G10.4//'     THE CURRENT PROFILE MUST BE DEFINED IN THE RANGE:'/'     *  FROM (OR BELOW) THE MUDPLANE LEVEL '/'     *  TO (OR ABOVE) THE HIGHEST WAVE CREST ELEVATION')";
constexpr std::string_view SEGMENTS_FMT = "(' *** WARNING : MLOF84 : TOO MANY SEGMENTS : ISEG =',I10)";
constexpr std::string_view INCLINATION_FMT = "(/'      STYPE=',I5,' INDEX=',I5,' MEMBER=',I5,'  INCLINATION ANGLE =',F10.3)";
constexpr std::string_view MF_ERROR_FMT = "(/' *** ERROR: MAC-CAMY FUCHS FORMULA NOT VALID FOR',' NON-VERTICAL MEMBERS -'/'     INCLINATION IS GREATER THAN 30 DEGREES -','   KAVEL RUN IS STOPPED')";
constexpr std::string_view MF_SEVERE_FMT = "(/' *** WARNING : MAC-CAMY FUCHS FORMULA NOT VALID FOR',' NON-VERTICAL MEMBERS'/'     INCLINATION IS GREATER THAN  15 DEGREES -','   RESULTS MAY BE SEVERELY WRONG')";
constexpr std::string_view MF_CARE_FMT = "(/' *** WARNING : MAC-CAMY FUCHS FORMULA NOT VALID FOR',' NON-VERTICAL MEMBERS'/'     INCLINATION IS GREATER THAN  5 DEGREES -','   RESULTS MUST BE INTERPRETED WITH CARE')";
// Member print.
constexpr std::string_view PRINT_HEAD_FMT = "(/'    MEMBER        NO',I8,'  HEADING NO',I4)";
constexpr std::string_view PRINT_PERIOD_FMT = "(/'       PERIOD NO',I3,'   T=',F5.2,'   OMEGA=',F6.4)";
constexpr std::string_view PRINT_COEF6_FMT = "(/10X,'DIST1=',1P,E9.3,' DIST2=',E9.3,'   DIAI=',E9.3,' DIAD=',E9.3,0P,'  CD1=',F4.2,' CD2=',F4.2,' CD3=',F4.2,' CM1=',F4.2,' CM2=',F4.2,' CM3=',F4.2)";
constexpr std::string_view PRINT_COEF4_FMT = "(/10X,'DIST1=',1P,E9.3,' DIST2=',E9.3,'   DIAI=',E9.3,' DIAD=',E9.3,0P,'  CDN=',F4.2,' CDL=',F4.2,' CMN=',F4.2,' CML=',F4.2)";
constexpr std::string_view PRINT_TABLE_FMT = "(10X,'CTID =',F3.1,4X,'ROUGHNUM=',F8.5,'    RNCD=',1P,E8.2,'  RNCM=',E8.2,0P,'  KCCD=',G8.2,'     KCCM=',G8.2)";
constexpr std::string_view PRINT_FORCE_FMT = "(/28X,3(5X,'REAL',8X,'IMAG',6X)/'          HARMONIC FORCE:  X',1P,2E12.4,'  Y',2E12.4,'  Z',2E12.4/'          CONSTANT FORCE:  X',E12.4,12X,'  Y',E12.4,12X,'  Z',E12.4)";
// clang-format on

//! MLOF84's point tables and sums of one load case (fixed size: no allocation per case).
struct Mlof84Work {
  std::array<float, NP_MAX> POS{};               // POS(0 .. NSEG) along the uncut member
  std::array<std::array<float, 3>, NP_MAX> FR{}; // real force per unit length, member axes
  std::array<std::array<float, 3>, NP_MAX> FI{}; // imaginary part
  std::array<std::array<float, 3>, NP_MAX> FC{}; // current drag per unit length
  std::array<float, NP_MAX> WG{};                // growth weight per unit length
  std::array<float, segment_buffer_words(NP_MAX, 1)> BUF{}; // the segment-load buffer
};
Mlof84Work mlof84_work;

//! What one call of MLOF84 carries from step to step: the reference vector, the buoyancy, the
//! segmentation, and the sums over the points and the segments (member axes).
struct Mlof84Case {
  float DIAM = 0.0f;  // the element's diameter (negative: its section area is used)
  float OMEGA = 0.0f; // circular frequency of the load case
  Vec XR{};           // working end 1 from the moment reference point
  float D1 = 0.0f;    // depths of the working ends below still water (0 above it)
  float D2 = 0.0f;
  float LS = 0.0f;  // length of the member below still water
  float RGA = 0.0f; // buoyancy per unit length
  Vec BUOYF{};      // buoyancy resultant
  Vec XMTB{};       // ... and its moment
  int NSEG = 0;
  int NP = 0; // points: NSEG + 1
  float SLENG = 0.0f;
  float LFULL = 0.0f; // length of the uncut member
  float SUM_DSIN = 0.0f, SUM_DSDR = 0.0f;
  CVec CFMWAV{}; // harmonic wave force
  CVec CXMWAV{}; // ... and its moment
  Vec FCM{};     // constant drag of the current
  Vec XMTC{};    // ... and its moment
  Cx P1{}, P3{}; // first moments of the wave force about working end 1
  float Q1 = 0.0f, Q3 = 0.0f;
  float G = 0.0f, GX = 0.0f, GY = 0.0f; // growth weight and its moments, global axes
};

//! Per heading: whether the member's print header has been listed.
struct Frql84Print {
  bool header = false;
};
Frql84Print frql84_print;

std::span<const float, 3> span3(const Vec& v)
{
  return std::span<const float, 3>(v.data(), 3);
}

Vec vec(const Vec3& a)
{
  Vec v{};
  for (int i = 1; i <= 3; ++i)
    v(i) = a[static_cast<std::size_t>(i - 1)];
  return v;
}

//! T v (BACK: T^T v) for a real vector, by the loads' one change of axes. Each component then
//! has +0 added: these sums were always formed from +0, so a component whose every term is -0
//! comes out +0 and is listed as 0, not -0 (the listings of the harmonic loads rely on it).
Vec turn(const platform::Array2<float, 3, 3>& T, const Vec& v, bool BACK)
{
  const Vec3 W = BACK ? turned_back(T, span3(v)) : turned(T, span3(v));
  Vec out{};
  for (int i = 1; i <= 3; ++i)
    out(i) = W[static_cast<std::size_t>(i - 1)] + 0.0f;
  return out;
}

//! The same for a complex vector, part by part, +0 added to each part as above.
CVec turn(const platform::Array2<float, 3, 3>& T, const CVec& v, bool BACK)
{
  const CVec W = BACK ? turned_back(T, v) : turned(T, v);
  CVec out{};
  for (int i = 1; i <= 3; ++i)
    out(i) = Cx(W(i).real() + 0.0f, W(i).imag() + 0.0f);
  return out;
}

//! The moment in member axes of loads F along the member, their first moments P1 = sum s F3,
//! P3 = -sum s F1 about working end 1, with XR the position of working end 1.
template<class V, class S>
V member_moment(const V& F, S P1, S P3, const Vec& XR)
{
  V out{};
  out(1) = P1 + XR(2) * F(3) - XR(3) * F(2);
  out(2) = XR(3) * F(1) - XR(1) * F(3);
  out(3) = P3 + XR(1) * F(2) - XR(2) * F(1);
  return out;
}

//! The current of table ICTAB at the level z, global axes. False when no interval of
//! the table holds the level.
bool current_at(int ICTAB, float z, Vec& CVELG)
{
  const auto& C = input::CURTAB;
  const int NL = ICTAB <= C.MAX_TABLES ? C.levels(ICTAB) : 0;
  const float TOL = input::SEATAB.DEPTH * 1.0E-05f;
  for (int j = 1; j <= NL - 1; ++j) {
    const float Z1 = j == 1 ? z + TOL : z;
    const float Z2 = j == NL - 1 ? z - TOL : z;
    if (C.Z(ICTAB, j) <= Z1 && C.Z(ICTAB, j + 1) >= Z2) {
      const float f = (z - C.Z(ICTAB, j)) / (C.Z(ICTAB, j + 1) - C.Z(ICTAB, j));
      const auto at = [&](const platform::Array2<float, 200, 30>& A) {
        return A(ICTAB, j) + f * (A(ICTAB, j + 1) - A(ICTAB, j));
      };
      if (C.dir_flag(ICTAB) > 0.0f) {
        const float v = at(C.speed);
        CVELG(1) = v * waves::WAVSTA.CBETA;
        CVELG(2) = v * waves::WAVSTA.SBETA;
        CVELG(3) = 0.0f;
      } else {
        CVELG(1) = at(C.VX);
        CVELG(2) = at(C.VY);
        CVELG(3) = at(C.VZ);
      }
      return true;
    }
  }
  return false;
}

//! The inclination of a MacCamy-Fuchs member, once per member at its first point of
//! its first load case. False when the member is refused.
bool inclination_accepted(float COSTH)
{
  shell::LINCNT(4);
  platform::write(LISTING,
                  INCLINATION_FMT,
                  type_block.ISETYP,
                  type_block.ISEL,
                  external_number(),
                  90.0f - std::fabs(MEMBER.THETA) * numerics::RAD_TO_DEG_OF_PI_F);
  if (COSTH > TILT_REFUSED) {
    shell::LINCNT(3);
    platform::write(LISTING, MF_ERROR_FMT);
    return false;
  }
  shell::LINCNT(3);
  platform::write(LISTING, COSTH >= TILT_SEVERE ? MF_SEVERE_FMT : MF_CARE_FMT);
  return true;
}

//! The MacCamy-Fuchs force per unit length at XYZS as the inertia force, member
//! axes.
void large_member_inertia(const std::array<float, 3>& XYZS,
                          float DSIN,
                          float OMEGA,
                          std::span<float, 3> HRFI,
                          std::span<float, 3> HIFI)
{
  const auto& S = waves::WAVSTA;
  const auto& X = input::EXECTL;
  const int IOPT4 = input::INPCNT.IOPT(input::OPT_MACCAMY_FUCHS);
  const float DEPTH = input::SEATAB.DEPTH;
  const float WK = S.TIME;
  const float HD = WK * DEPTH > DEEP_KH ? DEEP_KH / WK : DEPTH;
  const float ZF = XYZS[2] - DEPTH;
  float FIREW = 0.0f, FIIMW = 0.0f;
  if (ZF >= -HD)
    diffraction::WACYLS(1,
                        1.0f,
                        numerics::TWO_PI_F / OMEGA,
                        HD,
                        DSIN,
                        -HD,
                        0.0f,
                        ZF,
                        0.0f,
                        X.RHOW,
                        X.GRAV,
                        IOPT4 > 1 ? IOPT4 : 0,
                        FIREW,
                        FIIMW);
  if (IOPT4 == 2) { // in phase with the particle acceleration
    FIIMW = std::sqrt(FIREW * FIREW + FIIMW * FIIMW);
    FIREW = 0.0f;
  }
  const float THP = WK * (XYZS[0] * S.CBETA + XYZS[1] * S.SBETA);
  const float c = std::cos(THP), s = std::sin(THP);
  const float R = FIREW * c + FIIMW * s;
  const float I = FIIMW * c - FIREW * s;
  Vec GR{}, GI{};
  GR(1) = R * S.CBETA;
  GR(2) = R * S.SBETA;
  GI(1) = I * S.CBETA;
  GI(2) = I * S.SBETA;
  const Vec MR = turn(MEMBER.ROTM, GR, false);
  const Vec MI = turn(MEMBER.ROTM, GI, false);
  for (std::size_t k = 0; k < 3; ++k) {
    HRFI[k] = MR(static_cast<int>(k + 1));
    HIFI[k] = MI(static_cast<int>(k + 1));
  }
}

//! The segment-load buffer of the NP points, global then superelement-type axes, and
//! its BELOAD1 records. False when a write failed (IOSTAT the status).
bool write_records(Mlof84Work& w, int NP, float LFULL, int& IOSTAT)
{
  const auto& X = input::EXECTL;
  const auto& S = input::SEATAB;
  const auto& HC = harmonic_counters;
  const int NSTAT = S.NSTAT;
  const int LC =
    X.LONO - 1 + HC.ISTAT + NSTAT * ((S.IDEPTH - 1) + input::INPCNT.NDEPTH * (type_block.ISEL - 1));
  auto& B = w.BUF;
  B[0] = static_cast<float>(LC);
  B[1] = static_cast<float>(MEMBER.IBELM);
  B[2] = 1.0f;
  B[3] = static_cast<float>(NP);
  B[4] = LFULL;
  for (int i = 0; i < NP; ++i)
    B[static_cast<std::size_t>(5 + i)] = w.POS[static_cast<std::size_t>(i)];
  const std::size_t RE = static_cast<std::size_t>(5 + NP);
  const std::size_t IM = static_cast<std::size_t>(5 + 4 * NP);
  for (int i = 0; i < NP; ++i) {
    Vec FR{}, FI{};
    for (int c = 1; c <= 3; ++c) {
      FR(c) = w.FR[static_cast<std::size_t>(i)][static_cast<std::size_t>(c - 1)];
      FI(c) = w.FI[static_cast<std::size_t>(i)][static_cast<std::size_t>(c - 1)];
    }
    const Vec TR = turn(tables.TRANS, turn(MEMBER.ROTM, FR, true), false);
    const Vec TI = turn(tables.TRANS, turn(MEMBER.ROTM, FI, true), false);
    for (int c = 1; c <= 3; ++c) {
      const auto k = static_cast<std::size_t>(3 * i + c - 1);
      B[RE + k] = TR(c);
      B[IM + k] = TI(c);
    }
  }
  const int NWORDS = segment_buffer_words(NP, 1);
  MEMBER.NWBUF = NWORDS;
  IOSTAT = 0;
  BELO84(input::INPCNT.IOPT(input::OPT_ENDS_AT_NODES),
         interface::loads_unit(),
         interface::loads_form(),
         std::span<const float>(B.data(), static_cast<std::size_t>(NWORDS)),
         IOSTAT);
  return IOSTAT >= 0;
}

//! The loads of the load case at print level 9. False (the error of the member's loads listed in
//! place of the line) when a value is not finite.
bool trace_results(const Mlof84Case& lc)
{
  const auto& R = harmonic_loads;
  // The block's ten lines are counted with its first.
  int LINES = 10;
  const auto line = [&LINES](std::string_view LABEL, const std::array<float, 6>& v) {
    const int COUNT = std::exchange(LINES, 0);
    return trace_values(
      COUNT, shell::Counted::BEFORE, MLOF_RESULT_FMT, LABEL, std::span<const float, 6>(v));
  };
  const auto complex_line = [&line](std::string_view LABEL, const CVec& V) {
    return line(LABEL,
                {V(1).real(), V(1).imag(), V(2).real(), V(2).imag(), V(3).real(), V(3).imag()});
  };
  const auto real_pair = [&line](std::string_view LABEL, const Vec& A, const Vec& B) {
    return line(LABEL, {A(1), A(2), A(3), B(1), B(2), B(3)});
  };
  return complex_line("CFMWAV: ", lc.CFMWAV) && complex_line("CXMWAV: ", lc.CXMWAV) &&
         real_pair("FCM/XMTC: ", lc.FCM, lc.XMTC) && real_pair("BUOYF/XMTB: ", lc.BUOYF, lc.XMTB) &&
         complex_line("CWLOAD: ", R.CWLOAD) && complex_line("CWMOMT: ", R.CWMOMT) &&
         real_pair("VCLOAD/VCMOMT: ", R.VCLOAD, R.VCMOMT) &&
         real_pair("VBLOAD/VBMOMT: ", R.VBLOAD, R.VBMOMT);
}

//! The member print of the current load case (one block per request selecting it).
void member_print(float OMEGA)
{
  const auto& HC = harmonic_counters;
  const auto& R = harmonic_loads;
  const auto& M = MEMBER;
  const int NSTAT = input::SEATAB.NSTAT;
  const int NSEAST = input::SEATAB.NSEAST;
  const int NMPRT = std::min(input::MEMLST.XMPRT.count, M.IMPRT.size());
  for (int L = 1; L <= NMPRT; ++L) {
    const int CODE = M.IMPRT(L);
    const bool selected = CODE == HC.ISTAT || CODE == NSTAT + HC.ISEA ||
                          CODE == NSTAT + NSEAST + 1 || CODE == NSTAT + NSEAST + 1 + HC.IOMG;
    if (CODE == 0 || !selected)
      continue;
    if (!frql84_print.header) {
      frql84_print.header = true;
      shell::LINCNT(-11);
      platform::write(LISTING, PRINT_HEAD_FMT, external_number(), HC.ISEA);
      shell::LINCNT(2);
    }
    shell::LINCNT(4);
    platform::write(LISTING, PRINT_PERIOD_FMT, HC.IOMG, numerics::TWO_PI_F / OMEGA, OMEGA);
    if (std::fabs(R.CDS(3) - R.CDS(1)) >= COEF_DIFFERENT ||
        std::fabs(R.CMS(3) - R.CMS(1)) >= COEF_DIFFERENT)
      platform::write(LISTING,
                      PRINT_COEF6_FMT,
                      M.DIST1,
                      M.DIST2,
                      R.DIAI,
                      R.DIAD,
                      R.CDS(1),
                      R.CDS(2),
                      R.CDS(3),
                      R.CMS(1),
                      R.CMS(2),
                      R.CMS(3));
    else
      platform::write(LISTING,
                      PRINT_COEF4_FMT,
                      M.DIST1,
                      M.DIST2,
                      R.DIAI,
                      R.DIAD,
                      R.CDS(1),
                      R.CDS(2),
                      R.CMS(1),
                      R.CMS(2));
    if (coefficient_selection.COFSRC == "FUNC" && M.CTID > 0) {
      shell::LINCNT(1);
      platform::write(LISTING,
                      PRINT_TABLE_FMT,
                      static_cast<float>(M.CTID),
                      M.ROUGHNUM,
                      M.RNCD,
                      M.RNCM,
                      M.KCCD,
                      M.KCCM);
    }
    shell::LINCNT(6);
    std::array<float, 3> C{};
    for (int c = 1; c <= 3; ++c)
      C[static_cast<std::size_t>(c - 1)] = R.VBLOAD(c) + R.VCLOAD(c) + R.VGLOAD(c);
    platform::write(LISTING,
                    PRINT_FORCE_FMT,
                    R.CWLOAD(1).real(),
                    R.CWLOAD(1).imag(),
                    R.CWLOAD(2).real(),
                    R.CWLOAD(2).imag(),
                    R.CWLOAD(3).real(),
                    R.CWLOAD(3).imag(),
                    C[0],
                    C[1],
                    C[2]);
  }
}

//! The load case's last work: the member's loads into the structure totals of ISTAT. False
//! when a total came out NaN or infinite.
bool add_to_totals(int ISTAT)
{
  const auto& R = harmonic_loads;
  auto& T = totals;
  T.LX(ISTAT) += R.CWLOAD(1);
  T.LY(ISTAT) += R.CWLOAD(2);
  T.LZ(ISTAT) += R.CWLOAD(3);
  T.MX(ISTAT) += R.CWMOMT(1);
  T.MY(ISTAT) += R.CWMOMT(2);
  T.MZ(ISTAT) += R.CWMOMT(3);
  for (int c = 1; c <= 3; ++c) {
    T.LCTOT(ISTAT, LCTOT_FX - 1 + c) += R.VBLOAD(c) + R.VCLOAD(c) + R.VGLOAD(c);
    T.LCTOT(ISTAT, LCTOT_MX - 1 + c) += R.VBMOMT(c) + R.VCMOMT(c) + R.VGMOMT(c);
  }
  const std::array<float, 18> V{T.LX(ISTAT).real(),
                                T.LX(ISTAT).imag(),
                                T.LY(ISTAT).real(),
                                T.LY(ISTAT).imag(),
                                T.LZ(ISTAT).real(),
                                T.LZ(ISTAT).imag(),
                                T.MX(ISTAT).real(),
                                T.MX(ISTAT).imag(),
                                T.MY(ISTAT).real(),
                                T.MY(ISTAT).imag(),
                                T.MZ(ISTAT).real(),
                                T.MZ(ISTAT).imag(),
                                T.LCTOT(ISTAT, LCTOT_FX),
                                T.LCTOT(ISTAT, LCTOT_FY),
                                T.LCTOT(ISTAT, LCTOT_FZ),
                                T.LCTOT(ISTAT, LCTOT_MX),
                                T.LCTOT(ISTAT, LCTOT_MY),
                                T.LCTOT(ISTAT, LCTOT_MZ)};
  return numerics::all_finite(V);
}

//! The working member back to the whole member with nothing cut, and no loads yet.
void start_load_case()
{
  auto& M = MEMBER;
  M.XP1 = M.P1;
  M.XP2 = M.P2;
  M.XLENG = M.P1P2;
  M.DIST1 = M.DIST2 = 0.0f;
  M.CTID = 0;
  M.ROUGHNUM = M.RNCD = M.RNCM = M.KCCD = M.KCCM = 0.0f;
  // A dry load case shows zero loads and no coefficients, never the previous case's.
  harmonic_loads = {};
}

//! MLOF84's error ending: IERR := CODE and the error lines.
void mlof84_error(int CODE, int& IERR)
{
  IERR = CODE;
  error_return(ERROR_FMT, "MLOF84", CODE);
}

//! The working member and the constants at print level 7.
void trace_input()
{
  const auto& M = MEMBER;
  const auto& X = input::EXECTL;
  shell::LINCNT(2);
  platform::write(LISTING,
                  MLOF_INPUT_FMT,
                  M.XP1(1),
                  M.XP1(2),
                  M.XP1(3),
                  M.XP2(1),
                  M.XP2(2),
                  M.XP2(3),
                  M.XLENG,
                  M.DIA,
                  X.RHOW,
                  X.GRAV);
}

//! The start of the sums: nothing summed; working end 1 from the reference point in member axes;
//! the depths of the working ends and the length below still water.
void start_sums(Mlof84Case& lc)
{
  auto& M = MEMBER;
  const auto& X = input::EXECTL;
  const float DEPTH = input::SEATAB.DEPTH;
  harmonic_loads = {};
  M.CVEL.fill(0.0f);
  Vec REL{};
  REL(1) = M.XP1(1) - X.XM;
  REL(2) = M.XP1(2) - X.YM;
  REL(3) = M.XP1(3) - (X.ZM - input::GEOINP.MUDP);
  lc.XR = turn(M.ROTM, REL, false);

  lc.D1 = std::max(DEPTH - M.XP1(3), 0.0f);
  lc.D2 = std::max(DEPTH - M.XP2(3), 0.0f);
  lc.LS = M.XLENG;
  if (lc.D1 == 0.0f && lc.D2 == 0.0f) {
    lc.LS = 0.0f;
  } else if (lc.D1 == 0.0f || lc.D2 == 0.0f) {
    const float DMAX = std::max(lc.D1, lc.D2);
    const float R0 = std::fabs(std::cos(M.THETA)) < VERTICAL_COS ? 0.0f : DMAX / std::tan(M.THETA);
    lc.LS = std::sqrt(DMAX * DMAX + R0 * R0);
  }
}

//! The buoyancy of the length below still water, of the steel section (a flooded
//! member or one without a diameter; none with special option 7) or of the full circle.
void buoyancy(Mlof84Case& lc)
{
  const auto& M = MEMBER;
  const auto& X = input::EXECTL;
  const auto& T = M.ROTM;
  const int IBELM = M.IBELM;
  float A = 0.0f;
  if (M.IFLOO == 1 || lc.DIAM < 0.0f)
    A = input::INPCNT.IOPT(input::OPT_NO_STEEL_BUOYANCY) != 0 ? 0.0f : tables.SECARE(IBELM);
  else
    A = numerics::QUARTER_PI_F * lc.DIAM * lc.DIAM;
  lc.RGA = X.RHOW * X.GRAV * A * tables.CPERM(IBELM);
  for (int i = 1; i <= 3; ++i)
    lc.BUOYF(i) = lc.RGA * lc.LS * T(i, 3);
  Vec MID = lc.XR;
  MID(2) += 0.5f * M.XLENG;
  lc.XMTB = vec(cross(span3(MID), span3(lc.BUOYF)));
}

//! The segments on the wavelength (GETSEG) and the points' positions along the uncut
//! member. False (IERR -1, error lines listed) when GETSEG fails.
bool segmentation(Mlof84Case& lc, Mlof84Work& w, int& IERR)
{
  auto& M = MEMBER;
  const auto& IC = input::INPCNT;
  const float WAVELENGTH = numerics::TWO_PI_F / waves::WAVSTA.TIME;
  const std::array<float, 3> MIDPOINT{
    0.5f * (M.XP1(1) + M.XP2(1)), 0.5f * (M.XP1(2) + M.XP2(2)), 0.5f * (M.XP1(3) + M.XP2(3))};
  int NSEG = 0;
  int IST = 0;
  GETSEG(IC.SEGM_count,
         SEGM_ROWS,
         M.IMEMSG,
         LISTING,
         MIDPOINT,
         M.XLENG,
         input::EXECTL.SEG,
         IC.SEGM.view(),
         WAVELENGTH,
         NSEG,
         IST);
  if (IST < 0) {
    mlof84_error(-1, IERR);
    return false;
  }
  if (NSEG > NP_MAX - 1) { // GETSEG keeps within 20: a guard, never expected
    shell::LINCNT(1);
    platform::write(LISTING, SEGMENTS_FMT, NSEG + 1);
    NSEG = NP_MAX - 1;
  }
  M.NSEG = NSEG;
  lc.NSEG = NSEG;
  lc.SLENG = M.XLENG / static_cast<float>(NSEG);
  lc.LFULL = M.XLENG + M.DIST1 + M.DIST2;
  lc.NP = NSEG + 1;
  for (int i = 0; i <= NSEG; ++i)
    w.POS[static_cast<std::size_t>(i)] = M.DIST1 + static_cast<float>(i) * lc.SLENG;
  return true;
}

//! The buoyancy, the end pressures and the segments at print level 9. False (the error of the
//! member's loads listed in its place) when a value is not finite.
bool trace_segments(const Mlof84Case& lc)
{
  const auto& X = input::EXECTL;
  const auto& T = MEMBER.ROTM;
  return trace_values(2,
                      shell::Counted::BEFORE,
                      MLOF_BUOY_FMT,
                      lc.RGA * T(1, 3),
                      0.0f,
                      lc.RGA * T(3, 3),
                      lc.BUOYF(1),
                      lc.BUOYF(2),
                      lc.BUOYF(3),
                      X.RHOW * X.GRAV * lc.D1,
                      X.RHOW * X.GRAV * lc.D2,
                      lc.NSEG,
                      lc.SLENG);
}

//! Point ISEG of 1 .. NP on the working member: the ends exactly, so that a point at the
//! mudplane stays on it, never below it by rounding.
std::array<float, 3> point_at(const Mlof84Case& lc, int ISEG)
{
  const auto& M = MEMBER;
  std::array<float, 3> XYZS{};
  for (int k = 1; k <= 3; ++k) {
    const float f = static_cast<float>(ISEG - 1) / static_cast<float>(lc.NSEG);
    XYZS[static_cast<std::size_t>(k - 1)] = ISEG == 1       ? M.XP1(k)
                                            : ISEG == lc.NP ? M.XP2(k)
                                                            : M.XP1(k) + (M.XP2(k) - M.XP1(k)) * f;
  }
  return XYZS;
}

//! At point ISEG, XYZS: its marine growth (the growth weight into
//! the point tables), the wave kinematics (none in a sea of no height) and the current of the
//! load case's table, CVELG in global axes and MEMBER.CVEL in member axes. False (IERR -1 when
//! the growth or the kinematics fail, -2 with the reason when the table does not reach the
//! point; the error lines listed).
bool point_sea(const Mlof84Case& lc,
               Mlof84Work& w,
               int ISEG,
               const std::array<float, 3>& XYZS,
               Vec& CVELG,
               int& IERR)
{
  auto& M = MEMBER;
  const int ICTAB = harmonic_counters.ICTAB;
  int IST = 0;
  float& WG = w.WG[static_cast<std::size_t>(ISEG - 1)];
  growth_at(M.IMEMGR, XYZS[2], 0.0f, lc.DIAM, M.INFLG, M.HMGRW, M.HROUGH, M.GRWFAC, WG, IST);
  if (IST < 0) {
    mlof84_error(-1, IERR);
    return false;
  }

  if (waves::WAVSTA.H > 0.0f) {
    WVAF84(XYZS, IST);
    if (IST < 0) {
      mlof84_error(-1, IERR);
      return false;
    }
  } else {
    harmonic_kinematics.CWVEL.fill({});
    harmonic_kinematics.CWACC.fill({});
  }

  if (ICTAB >= 1) {
    if (!current_at(ICTAB, XYZS[2], CVELG)) {
      shell::LINCNT(7);
      platform::write(LISTING, NO_CURRENT_FMT, XYZS[2]);
      mlof84_error(-2, IERR);
      return false;
    }
    M.CVEL = turn(M.ROTM, CVELG, false);
  }
  return true;
}

//! At point ISEG, XYZS: the coefficients and diameters (CHYD84), added into the sums of
//! the averages, and the point's lines at print level 9. False (IERR -1, error lines listed)
//! when CHYD84 fails, -5 when a value of the point's lines is not finite.
bool point_coefficients(Mlof84Case& lc,
                        int ISEG,
                        const std::array<float, 3>& XYZS,
                        const Vec& CVELG,
                        int level,
                        float& DSIN,
                        float& DSDR,
                        int& IERR)
{
  const auto& M = MEMBER;
  auto& R = harmonic_loads;
  bool LCDFIX = false, LCMFIX = false;
  int IST = 0;
  CHYD84(XYZS, LCDFIX, LCMFIX, DSIN, DSDR, IST);
  if (IST < 0) {
    mlof84_error(-1, IERR);
    return false;
  }
  lc.SUM_DSIN += DSIN;
  lc.SUM_DSDR += DSDR;
  R.CDS(1) += M.CD1;
  R.CDS(2) += M.CD2;
  R.CDS(3) += M.CD3;
  R.CMS(1) += M.CM1;
  R.CMS(2) += M.CM2;
  R.CMS(3) += M.CM3;
  if (level >= 9 && !trace_values(4,
                                  shell::Counted::BEFORE,
                                  MLOF_POINT_FMT,
                                  ISEG,
                                  std::span<const float, 3>(XYZS),
                                  M.HMGRW,
                                  M.HROUGH,
                                  CVELG(1),
                                  CVELG(2),
                                  CVELG(3),
                                  M.CVEL(1),
                                  M.CVEL(2),
                                  M.CVEL(3),
                                  DSIN,
                                  DSDR)) {
    mlof84_error(-5, IERR);
    return false;
  }
  return true;
}

//! At point ISEG, XYZS: the linearised Morison force (MORF84), with
//! the MacCamy-Fuchs force in place of the inertia force of a large member (LARGE: special
//! option 4) whose CM1 is below 1e-6, into the point tables. False (IERR -1 when MORF84 fails,
//! -4 when the member is too inclined; the error lines listed).
bool point_forces(const Mlof84Case& lc,
                  Mlof84Work& w,
                  int ISEG,
                  const std::array<float, 3>& XYZS,
                  float DSIN,
                  float DSDR,
                  bool LARGE,
                  int& IERR)
{
  const auto& M = MEMBER;
  const auto p = static_cast<std::size_t>(ISEG - 1);
  std::array<float, 3> HRFD{}, HIFD{}, HCFD{}, HRFI{}, HIFI{};
  int IST = 0;
  MORF84(XYZS, DSIN, DSDR, HRFD, HIFD, HCFD, HRFI, HIFI, IST);
  if (IST < 0) {
    mlof84_error(-1, IERR);
    return false;
  }

  if (LARGE && M.CM1 < NO_INERTIA) {
    const float COSTH = std::fabs(std::cos(M.THETA));
    if (COSTH > TILT_NOTED && harmonic_counters.ISTAT == 1 && ISEG == 1 &&
        !inclination_accepted(COSTH)) {
      mlof84_error(-4, IERR);
      return false;
    }
    large_member_inertia(XYZS, DSIN, lc.OMEGA, HRFI, HIFI);
  }

  for (std::size_t k = 0; k < 3; ++k) {
    w.FR[p][k] = HRFD[k] + HRFI[k];
    w.FI[p][k] = HIFD[k] + HIFI[k];
    w.FC[p][k] = HCFD[k] * M.CVEL(static_cast<int>(k + 1));
  }
  return true;
}

//! The loads per unit length at the points 1 .. NP. False (IERR and the error lines)
//! when a point fails.
bool points(Mlof84Case& lc, Mlof84Work& w, int level, int& IERR)
{
  const bool LARGE = input::INPCNT.IOPT(input::OPT_MACCAMY_FUCHS) != 0;
  for (int ISEG = 1; ISEG <= lc.NP; ++ISEG) {
    MEMBER.ISEG = ISEG;
    const std::array<float, 3> XYZS = point_at(lc, ISEG);
    Vec CVELG{};
    float DSIN = 0.0f, DSDR = 0.0f;
    if (!point_sea(lc, w, ISEG, XYZS, CVELG, IERR) ||
        !point_coefficients(lc, ISEG, XYZS, CVELG, level, DSIN, DSDR, IERR) ||
        !point_forces(lc, w, ISEG, XYZS, DSIN, DSDR, LARGE, IERR))
      return false;
  }
  return true;
}

//! The diameters, the coefficients and the member's table values averaged over the
//! points.
void averages(const Mlof84Case& lc)
{
  auto& M = MEMBER;
  auto& R = harmonic_loads;
  const float FNP = static_cast<float>(lc.NP);
  R.DIAI = lc.SUM_DSIN / FNP;
  R.DIAD = lc.SUM_DSDR / FNP;
  for (int k = 1; k <= 3; ++k) {
    R.CDS(k) /= FNP;
    R.CMS(k) /= FNP;
  }
  M.ROUGHNUM /= FNP;
  M.RNCD /= FNP;
  M.RNCM /= FNP;
  M.KCCD /= FNP;
  M.KCCM /= FNP;
}

//! Trapezoidal integration over the segments: the wave force and the current drag with
//! their first moments about working end 1 (member axes), the growth weight with its moments
//! about the reference point from each segment's midpoint (global axes).
void trapezoid_sums(Mlof84Case& lc, const Mlof84Work& w)
{
  const auto& M = MEMBER;
  const auto& X = input::EXECTL;
  const float HALF = 0.5f * lc.SLENG;
  for (int j = 1; j <= lc.NSEG; ++j) {
    const auto a = static_cast<std::size_t>(j - 1), b = static_cast<std::size_t>(j);
    const float s = (static_cast<float>(j) - 0.5f) * lc.SLENG;
    const float f = (static_cast<float>(j) - 0.5f) / static_cast<float>(lc.NSEG);
    const float xm = M.XP1(1) + (M.XP2(1) - M.XP1(1)) * f;
    const float ym = M.XP1(2) + (M.XP2(2) - M.XP1(2)) * f;
    CVec SEGF{};
    Vec SEGC{};
    for (int k = 1; k <= 3; ++k) {
      const auto q = static_cast<std::size_t>(k - 1);
      SEGF(k) = HALF * Cx(w.FR[a][q] + w.FR[b][q], w.FI[a][q] + w.FI[b][q]);
      SEGC(k) = HALF * (w.FC[a][q] + w.FC[b][q]);
      lc.CFMWAV(k) += SEGF(k);
      lc.FCM(k) += SEGC(k);
    }
    lc.P1 += s * SEGF(3);
    lc.P3 -= s * SEGF(1);
    lc.Q1 += s * SEGC(3);
    lc.Q3 -= s * SEGC(1);
    const float SEGW = HALF * (w.WG[a] + w.WG[b]);
    lc.G += SEGW;
    lc.GX += (ym - X.YM) * SEGW;
    lc.GY -= (xm - X.XM) * SEGW;
  }
}

//! The last guard before the records: the sums are finite only when every point's force is.
bool finite_sums(const Mlof84Case& lc)
{
  const std::array<float, 24> V{lc.CFMWAV(1).real(),
                                lc.CFMWAV(1).imag(),
                                lc.CFMWAV(2).real(),
                                lc.CFMWAV(2).imag(),
                                lc.CFMWAV(3).real(),
                                lc.CFMWAV(3).imag(),
                                lc.P1.real(),
                                lc.P1.imag(),
                                lc.P3.real(),
                                lc.P3.imag(),
                                lc.FCM(1),
                                lc.FCM(2),
                                lc.FCM(3),
                                lc.Q1,
                                lc.Q3,
                                lc.G,
                                lc.GX,
                                lc.GY,
                                lc.BUOYF(1),
                                lc.BUOYF(2),
                                lc.BUOYF(3),
                                lc.XMTB(1),
                                lc.XMTB(2),
                                lc.XMTB(3)};
  return numerics::all_finite(V);
}

//! The element load records. False (IERR -3, the status and the error lines listed)
//! when writing failed.
bool element_records(const Mlof84Case& lc, Mlof84Work& w, int& IERR)
{
  int IOSTAT = 0;
  if (write_records(w, lc.NP, lc.LFULL, IOSTAT))
    return true;
  interface::list_write_failure(IOSTAT, true);
  mlof84_error(-3, IERR);
  return false;
}

//! The moments in member axes, then every load in global axes.
void global_loads(Mlof84Case& lc)
{
  const auto& T = MEMBER.ROTM;
  auto& R = harmonic_loads;
  lc.CXMWAV = member_moment(lc.CFMWAV, lc.P1, lc.P3, lc.XR);
  lc.XMTC = member_moment(lc.FCM, lc.Q1, lc.Q3, lc.XR);
  R.CWLOAD = turn(T, lc.CFMWAV, true);
  R.CWMOMT = turn(T, lc.CXMWAV, true);
  R.VCLOAD = turn(T, lc.FCM, true);
  R.VCMOMT = turn(T, lc.XMTC, true);
  R.VBLOAD = turn(T, lc.BUOYF, true);
  R.VBMOMT = turn(T, lc.XMTB, true);
  R.VGLOAD(3) = lc.G;
  R.VGMOMT(1) = lc.GX;
  R.VGMOMT(2) = lc.GY;
}

} // namespace

void MLOF84(int& IERR)
{
  IERR = 0;
  const int level = shell::print_level();
  trace(level, 6, ENTER_FMT, "MLOF84");
  const int IOMG = harmonic_counters.IOMG;
  Mlof84Case lc;
  Mlof84Work& w = mlof84_work; // the point tables of the case, passed to its steps
  lc.DIAM = tables.DIAM(MEMBER.IBELM);
  lc.OMEGA = IOMG >= 1 && IOMG <= 60 ? input::SEATAB.WAVFRQ(input::WAVFRQ_HEAD + IOMG) : 0.0f;
  if (level >= 7)
    trace_input();

  // Nothing summed; the reference vector; the length below still water.
  start_sums(lc);
  // Buoyancy.
  buoyancy(lc);
  // Segmentation on the wavelength.
  if (!segmentation(lc, w, IERR))
    return;
  if (level >= 9 && !trace_segments(lc)) {
    mlof84_error(-5, IERR);
    return;
  }
  // The points, then averages over them.
  if (!points(lc, w, level, IERR))
    return;
  averages(lc);
  // Trapezoidal integration over the segments.
  trapezoid_sums(lc, w);
  if (!finite_sums(lc)) {
    not_finite_error(
      "THE LOADS OF MEMBER NO.", external_number(), harmonic_counters.ISEA, "PERIOD", IOMG);
    mlof84_error(-5, IERR);
    return;
  }
  // The element load records.
  if (input::EXECTL.ILFSAV > 0 && !element_records(lc, w, IERR))
    return;
  // Moments in member axes; everything to global axes.
  global_loads(lc);

  if (level >= 9 && !trace_results(lc)) {
    mlof84_error(-5, IERR);
    return;
  }
  trace(level, 6, LEAVE_FMT, "MLOF84");
}

void FRQL84(int& IERR)
{
  IERR = 0;
  const int level = shell::print_level();
  trace(level, 5, ENTER_FMT, "FRQL84");
  auto& M = MEMBER;
  auto& HC = harmonic_counters;
  auto& S = waves::WAVSTA;
  auto& SEATAB = input::SEATAB;
  const auto& X = input::EXECTL;
  const int NSEAST = SEATAB.NSEAST;
  if (level >= 6) {
    shell::LINCNT(2 + NSEAST);
    platform::write(LISTING, FRQL_INPUT_FMT, M.IBELM, X.LINMET);
    for (int i = 1; i <= NSEAST; ++i) {
      std::array<float, 8> row{};
      for (int j = 1; j <= 8; ++j)
        row[static_cast<std::size_t>(j - 1)] = SEATAB.SEASTF(i, j);
      platform::write(LISTING, FRQL_SEASTF_FMT, std::span<const float, 8>(row));
    }
  }

  // What the coefficient rules read of the member beside the current-member block.
  auto& P = coefficient_inputs;
  if (M.IBELM >= 1 && M.IBELM <= tables.elements()) {
    P.SECTYP = tables.SECTYP(M.IBELM);
    P.MEMBEX = tables.MEMBEX(M.IBELM);
  }
  P.ISETYP = type_block.ISETYP;
  P.ISEL = type_block.ISEL;

  // No load case yet, and a calm sea.
  HC.ISTAT = 0;
  S.IWTHE = waves::CALM_SEA;
  const auto fail = [&]() {
    IERR = -1;
    error_return(ERROR_FMT, "FRQL84", IERR);
  };

  for (HC.ISEA = 1; HC.ISEA <= NSEAST && IERR == 0; ++HC.ISEA) {
    // The heading.
    frql84_print.header = false;
    HC.ICTAB = static_cast<int>(SEATAB.SEASTF(HC.ISEA, input::SEASTF_CURRENT) + 0.1f);
    HC.NOMG = static_cast<int>(SEATAB.SEASTF(HC.ISEA, input::SEASTF_NOMG) + 0.1f);
    S.BETA = SEATAB.SEASTF(HC.ISEA, input::SEASTF_HEADING) * numerics::DEG_TO_RAD_F;
    S.CBETA = std::cos(S.BETA);
    S.SBETA = std::sin(S.BETA);
    M.ISEA = HC.ISEA;
    M.NSTEP = HC.NOMG;
    keep_linearised_drag(true); // the drag linearisation of a point holds for every period

    // The periods.
    for (HC.IOMG = 1; HC.IOMG <= HC.NOMG; ++HC.IOMG) {
      const int IOMG = HC.IOMG;
      if (IOMG > SEATAB.WAVNUM.size() || HC.ISTAT >= StructureTotals::MAX_HARMONIC) {
        fail(); // more periods or load cases than the tables hold: the input refuses them
        break;
      }
      start_load_case();
      int NOTEXP = 0;
      HC.IMDRY = 0;
      int IST = 0;
      BINT84(IST);

      const float HC_CREST = X.LINMET == 2 ? SEATAB.WAVAMP(IOMG) : 0.0f;
      S.H = HC_CREST;
      const float DEPTH = SEATAB.DEPTH;
      if (M.P1(3) >= DEPTH + HC_CREST && M.P2(3) >= DEPTH + HC_CREST)
        HC.IMDRY = 1;
      if (M.P1(3) <= DEPTH - HC_CREST && M.P2(3) <= DEPTH - HC_CREST)
        HC.IMDRY = -1;

      const float OMEGA = SEATAB.WAVFRQ(input::WAVFRQ_HEAD + IOMG);
      S.T = numerics::TWO_PI_F / OMEGA;
      S.TIME = SEATAB.WAVNUM(IOMG); // the wave number rides in the time word
      S.IW = IOMG;
      M.ISTEP = IOMG;
      HC.ISTAT += 1;

      if (HC.IMDRY == 0) { // cut at the calm surface through the crest
        SEATAB.DEPTH = DEPTH + HC_CREST;
        S.H = 0.0f;
        WINT84(NOTEXP, IST);
        SEATAB.DEPTH = DEPTH;
        if (IST < 0) {
          fail();
          break;
        }
      }
      if (HC.IMDRY <= 0 && NOTEXP == 0) {
        S.H = SEATAB.WAVAMP(IOMG);
        MLOF84(IST);
        if (IST < 0) {
          fail();
          break;
        }
      } else {
        harmonic_loads = {};
      }

      // The print and the totals.
      member_print(OMEGA);
      if (!add_to_totals(HC.ISTAT)) {
        not_finite_error(
          "THE TOTAL LOADS WITH MEMBER NO.", external_number(), HC.ISEA, "PERIOD", IOMG);
        fail();
        break;
      }
    }
    if (level >= 8) {
      shell::LINCNT(1);
      platform::write(
        LISTING, FRQL_SEA_FMT, HC.ISEA, HC.ICTAB, HC.NOMG, S.CBETA, S.SBETA, HC.IMDRY);
    }
  }

  keep_linearised_drag(false);
  if (level >= 7) {
    shell::LINCNT(2);
    platform::write(LISTING, FRQL_OUTPUT_FMT, HC.ISEA, HC.ISTAT, HC.IOMG, 0, M.NWBUF);
  }
  trace(level, 5, LEAVE_FMT, "FRQL84");
}

void reset_harmonic()
{
  harmonic_counters = {};
  harmonic_kinematics = {};
  harmonic_loads = {};
  mlof84_work = {};
  frql84_print = {};
  reset_MORF84();
}

} // namespace loads
