// member_loads.cpp: the loads on the wet part of one member at one step (MLOA84), and its
// variant for a sea summed directly at the points of the member (MLOA84_direct): buoyancy
// with the hydrostatic end pressures, Morison inertia and drag of waves and current at equally
// spaced points, and the weight of marine growth; written as BELOAD1 line loads (and BEWAKIN
// kinematics) to the loads file, as end forces into the node-load accumulator, and summed into
// the member's total force and moment.
// Notation: global axes, z up from the mudplane (still water at z = DEPTH); member axes with
// axis 2 from end 1 to end 2; T = MEMBER.ROTM turns global into member axes, S = tables.TRANS
// global into the occurrence's axes (the written load components). Forces per unit length
// [N/m], forces [N], moments [N m] about the reference point (XM, YM, ZM - MUDP).
//
// The routine runs once per member and step and evaluates the kinematics at up to 21 points:
// every per-point value lives in fixed arrays on the stack, nothing is allocated, and the
// listing is touched only by the traces, the A/D print and the error lines.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "interface/geometry.h"
#include "interface/loads_file.h"
#include "interface/records/records.h"
#include "loads/blocks/load_stage.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/coefficients.h"
#include "loads/cuts.h"
#include "loads/direct_points.h"
#include "loads/direct_series_store.h"
#include "loads/growth.h"
#include "loads/job_scale.h"
#include "loads/member_step.h"
#include "loads/member_tasks.h"
#include "loads/morison.h"
#include "loads/node_loads.h"
#include "loads/point_inputs.h"
#include "loads/rotation.h"
#include "loads/shielding.h"
#include "loads/simulated_sea.h"
#include "loads/steady_points.h"
#include "loads/time_steps.h"
#include "loads/trace.h"
#include "numerics/constants.h"
#include "numerics/matkit.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "waves/kinematics.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace loads {

MemberStepValues member_step;
DirectPointValues direct_points;

namespace {

constexpr int LISTING = shell::LISTING_UNIT;
constexpr int MAX_POINTS = 21; // the segmentation rule gives at most 20 segments
constexpr int BEAM = 15;       // element type of a beam in the model
// Margins of the member loads [m], times job_length_scale(): these values in every job in metres
// in 5 m of water or more, the same lengths in another unit (10 mm for 0.01 m), and in water
// shallower than 5 m smaller in proportion to the depth (0.4 times in 2 m of water).
constexpr float DIRECT_WET = 0.01f;     // submerged ends in a directly summed sea
constexpr float GROWTH_STEP = 1.0E-4f;  // the ends' growth look-up inside the member
constexpr float NO_AREA_ROOT = 1.0E-3f; // the root of the smallest buoyancy area
// Segment-load buffer: 5 + 8 NP words for BEWAKIN at 21 points, rounded up to a multiple of 4.
constexpr int BUFFER_WORDS = (5 + 8 * MAX_POINTS + 3) / 4 * 4;

constexpr std::string_view ENTER_FMT = "(' ENTERING SUBROUTINE MLOA84')";
constexpr std::string_view LEAVE_FMT = "(' LEAVING SUBROUTINE MLOA84')";
constexpr std::string_view INPUT_FMT =
  "('    WITH COMMON INPUT PARAMETERS:'/'    XP1: ',3G11.4,' XP2: ',3G11.4/'    XLENG=',G10.4,' DIA=',G10.4,' RO=',G10.4,' G=',G10.4,' IFLOO=',I3,' IWBUOY=',I3)";
constexpr std::string_view BUOY_FMT =
  "('    INTERNAL PARAMETERS MLOA84:'/'    BUOYI=',3G11.4,' BUOYF=',3G11.4/'    HSPRES=',2G11.4)";
constexpr std::string_view NSEG_FMT = "('    NSEG=',I3,' SLENG=',G11.4)";
constexpr std::string_view POINT_FMT =
  "('    ISEG=',I3,' XYZS=',3G11.4/'    HMGRW=',G11.4,' HROUGH=',G11.4/'    CVELG=',3G11.4,' CVEL=',3G11.4/'    DSIN=',G11.4,' DSDR=',G11.4/'    FSIN=',3G11.4,' FSDR=',3G11.4)";
constexpr std::string_view FINT_FMT =
  "('    ITYPE=',I4,' ISEL=',I4,' IBELM=',I6,' ISEA=',I4,' ISTEP=',I4,' ISEG=',I3,' FINT=',1P,3E12.4)";
constexpr std::string_view LINE_LOAD_FMT = "('    ISEG=',I3,' FINT=',1P,3E12.4)";
constexpr std::string_view TOTALS_FMT =
  "('    XMTW=',3G11.4,' XMTB=',3G11.4/'    FMTOT=',3G11.4,' XMTOT=',3G11.4/'    VLOAD=',3G11.4,' VMOMT=',3G11.4)";
constexpr std::string_view NO_CURRENT_FMT =
  "(/' *** NO CURRENT AVAILABLE AT THIS ELEVATION, Z= ',G16.8//'     THE CURRENT PROFILE MUST BE DEFINED IN THE RANGE:'/'     - FROM (OR BELOW) THE MUDPLANE LEVEL '/A)";
constexpr std::string_view TO_SURFACE = "     - TO (OR ABOVE) MEAN WATER LEVEL";
constexpr std::string_view TO_CREST = "     - TO (OR ABOVE) THE HIGHEST WAVE CREST ELEVATION";
constexpr std::string_view WRITE_ERROR_FMT = "(' *** ERROR WRITING TO LOADS INTERFACE FILE : ')";
constexpr std::string_view AD_HEADING_FMT =
  "(10X,'           MEMBER   POINT NO.  A/D TYPE  A/D ratio',2X,'   CD',5X,'CM')";
constexpr std::string_view AD_LINE_FMT = "(19X,I6,4X,I6,5X,A8,4X,F7.3,5X,A5,2X,A5)";

//! Where the surface and the particle kinematics of the points come from.
enum class Sea {
  theory, // the wave theory of the kinematics query (deterministic analysis)
  grid,   // the simulated sea on its grid (time domain)
  direct  // the point values of the directly summed sea (time domain, direct summation)
};

std::span<const float, 3> in(const Vec3& V)
{
  return std::span<const float, 3>(V.data(), 3);
}
std::span<float, 3> out(Vec3& V)
{
  return std::span<float, 3>(V.data(), 3);
}

bool option(int K)
{
  return input::INPCNT.IOPT(K) != 0;
}

//! Everything one call keeps: the rotations, the points and their values, the sums. The
//! per-point arrays are filled for the points 1 .. NP before they are read: not cleared.
struct StepWork {
  Sea sea = Sea::theory;
  // A member below the trough all through the sea state (steady_points.h): its first step keeps
  // (fill_*), the later ones use (use_*) the surface and kinematics and the coefficients.
  bool fill_kinematics = false;
  bool fill_coefficients = false;
  bool use_kinematics = false;
  bool use_coefficients = false;
  platform::Array2<float, 3, 3> T{};  // global to member axes
  platform::Array2<float, 3, 3> TT{}; // member to global axes (T transposed)
  platform::Array2<float, 3, 3> S{};  // global to the occurrence's axes

  int NSEG = 0;
  int NP = 0;
  float SLENG = 0.0f;
  std::array<Vec3, MAX_POINTS> X;    // point positions, global
  std::array<Vec3, MAX_POINTS> F;    // Morison force per unit length, member axes
  std::array<float, MAX_POINTS> W;   // growth weight per unit length, global z
  std::array<float, MAX_POINTS> ZW;  // surface elevation at the point
  std::array<Vec3, MAX_POINTS> VEL;  // wave particle velocity, member axes
  std::array<Vec3, MAX_POINTS> ACC;  // wave particle acceleration, member axes
  std::array<Vec3, MAX_POINTS> VCUR; // current velocity, global
  std::array<float, 6> C;            // the point's CD1 .. CM3 when not kept

  float AB = 0.0f; // buoyancy area
  Vec3 BUOYI{};    // buoyancy per unit length, member axes
  Vec3 BUOYF{};    // buoyancy resultant, member axes
  float P1 = 0.0f; // end pressures HSPRES
  float P2 = 0.0f;
  Vec3 X0{};                           // end 1 from the reference point, member axes
  Vec3 XMTB{};                         // buoyancy moment, member axes
  std::array<float, BUFFER_WORDS> BUF; // words written before they are read
};

constexpr ErrorEnding fail{"MLOA84"};

//! The load case of the step, counted from 1 within the type (node-load accumulator index).
int load_case_index()
{
  return ((type_block.ISEL - 1) * input::INPCNT.NDEPTH + input::SEATAB.IDEPTH - 1) *
           input::SEATAB.NSTAT +
         member_step.ISTAT;
}

//! The surface elevation at P. IST negative when it cannot be had.
void surface_at(Sea SEA, std::span<const float, 3> P, float& ZW, int& IST)
{
  if (SEA == Sea::theory) {
    waves::WSUR84(P, ZW, IST);
  } else {
    grid_surface_at(P, ZW, IST);
  }
}

//! The 7 point values V of load point k of NP at X: the end values at the ends, the midpoint's
//! with two segments, and otherwise the sea summed at the point itself. Straight lines between
//! the end values would spare those sums but do not follow the decay of the kinematics with
//! depth: on a pile through 100 m of water five segments gave 1.6 times the loads of the grid,
//! and more segments worse. False when the sea cannot be summed there.
bool direct_values(int k, int NP, int NSEG, std::span<const float, 3> X, std::array<float, 7>& V)
{
  const DirectPointValues& D = direct_points;
  if (k == 1)
    V = D.END1;
  else if (k == NP)
    V = D.END2;
  else if (NSEG == 2)
    V = D.MID;
  else
    return direct_sea_at(D, X, 7, V);
  return true;
}

//! The section that displaces water, from the cards or from the model.
void buoyancy_area(StepWork& w, int& IERR)
{
  const CurrentMember& M = MEMBER;
  const int IWBUOY = member_step.IWBUOY;
  w.AB = 0.0f;
  if (input::EXECTL.IMODE == 0) {
    // The member table's diameter (the DIAM card), as for a model and the centre of buoyancy:
    // a SPEC diameter, which the coefficient selection puts into DIA at the first point of the
    // first step, is a hydrodynamic diameter and leaves the displaced volume as it is.
    const float D = tables.DIAM(M.IBELM);
    if (M.IFLOO != 1 && IWBUOY != 1)
      w.AB = 0.25f * numerics::PI_F * D * D;
    return;
  }
  int ITYP = M.ITYP; // the member loop's look-up; a member loaded on its own asks the model
  if (ITYP == 0) {
    int IELX = 0, NENOD = 0;
    std::array<int, 2> NODES{};
    interface::GEOELE(M.IBELM, IELX, ITYP, NENOD, NODES);
  }
  if (shell::SAFE.IERR() < 0) {
    fail(-1, IERR);
    return;
  }
  if (ITYP != BEAM)
    return;
  const float D = tables.DIAM(M.IBELM);
  if (M.IFLOO == 1 || IWBUOY == 1 || D < 0.0f) {
    // Flooded (or a general section): the steel displaces water, unless the option says no.
    if (!option(input::OPT_NO_STEEL_BUOYANCY) && IWBUOY != 1)
      w.AB = tables.SECARE(M.IBELM);
  } else {
    w.AB = 0.25f * numerics::PI_F * D * D;
  }
}

//! An end pressure force into the node-load accumulator at the end node.
void end_pressure_node_load(StepWork& w, float FAXIAL, bool END1, int& IERR)
{
  const CurrentMember& M = MEMBER;
  const Vec3 FG = turned(w.S, turned(w.TT, Vec3{0.0f, FAXIAL, 0.0f}));
  std::array<float, 6> FN{FG[0], FG[1], FG[2], 0.0f, 0.0f, 0.0f};
  const bool ends_at_nodes = option(input::OPT_ENDS_AT_NODES);
  if (!ends_at_nodes) {
    const platform::Array1<float, 3>& P = END1 ? M.P1 : M.P2;
    const platform::Array1<float, 3>& N = END1 ? M.XNOD1 : M.XNOD2;
    const Vec3 r = turned(w.S, Vec3{P(1) - N(1), P(2) - N(2), P(3) - N(3)});
    const Vec3 MN = cross(r, FG);
    FN[3] = MN[0];
    FN[4] = MN[1];
    FN[5] = MN[2];
  }
  const int NDOF = ends_at_nodes ? 3 : 6;
  const int INOD = END1 ? tables.INOD1(M.IBELM) : tables.INOD2(M.IBELM);
  const int NLC = type_block.NSEL * input::INPCNT.NDEPTH * input::SEATAB.NSTAT;
  int IST = 0;
  NODELO(load_case_index(),
         INOD,
         NLC,
         type_block.NNOD,
         0,
         NDOF,
         std::span<const float>(FN.data(), static_cast<std::size_t>(NDOF)),
         load_stage.IFLOAD,
         IST);
  if (IST < 0)
    fail(-1, IERR);
}

//! Buoyancy and the hydrostatic end pressures.
void buoyancy(StepWork& w, bool write_loads, int& IERR)
{
  const CurrentMember& M = MEMBER;
  const input::EXECTL_Block& X = input::EXECTL;
  const float CPERM = tables.CPERM(M.IBELM);
  float ZW1 = 0.0f, ZW2 = 0.0f;
  // Both ends count as submerged from this depth on: the direct sum's end values are samples
  // interpolated in time, so a wider margin is taken there: DIRECT_WET times job_length_scale(),
  // a centimetre in metres and in 5 m of water or more (10 in millimetres), less in shallower
  // water. The margin of the other seas only tells a submerged end from one at the surface.
  float WET = 1.0E-6f;
  if (w.sea == Sea::direct) {
    ZW1 = direct_points.END1[0];
    ZW2 = direct_points.END2[0];
    WET = DIRECT_WET * job_length_scale();
  } else if (w.use_kinematics) {
    const float DEPTH = input::SEATAB.DEPTH;
    ZW1 = DEPTH + steady_value(steady_points.ETA1);
    ZW2 = DEPTH + steady_value(steady_points.ETA2);
  } else {
    int IST = 0;
    surface_at(w.sea, std::span<const float, 3>(M.XP1.data(), 3), ZW1, IST);
    if (IST >= 0)
      surface_at(w.sea, std::span<const float, 3>(M.XP2.data(), 3), ZW2, IST);
    if (IST < 0) {
      fail(-1, IERR);
      return;
    }
    if (w.fill_kinematics) {
      steady_points.ETA1[0] = ZW1 - input::SEATAB.DEPTH;
      steady_points.ETA2[0] = ZW2 - input::SEATAB.DEPTH;
    }
  }
  const float z1 = M.XP1(3), z2 = M.XP2(3);
  float D1 = ZW1 - z1, D2 = ZW2 - z2;
  if (!option(input::OPT_SLOPED_WATER_PLANE)) {
    // An end the step's surface cut moved lies at its surface, whatever the sign of the cut's
    // last error: it counts as not submerged, as an exact cut would leave it. Left to the sign,
    // an inclined member through the surface took the higher plane at some steps and the lower
    // at others (4 % of the vertical load at a step, 8 % of the horizontal amplitude).
    const bool wet1 = M.surface_cut_end != 1 && std::max(D1, 0.0f) >= WET;
    const bool wet2 = M.surface_cut_end != 2 && std::max(D2, 0.0f) >= WET;
    const bool submerged = wet1 && wet2;
    const float LEVEL = submerged ? std::max(ZW1, ZW2) : std::min(ZW1, ZW2);
    D1 = LEVEL - z1;
    D2 = LEVEL - z2;
  }
  const float RG = X.RHOW * X.GRAV;
  w.P1 = RG * std::max(D1, 0.0f);
  w.P2 = RG * std::max(D2, 0.0f);
  const float q = w.AB * RG * CPERM;
  w.BUOYI = {w.T(1, 3) * q, 0.0f, w.T(3, 3) * q};
  w.BUOYF = {w.BUOYI[0] * M.XLENG, (w.P1 - w.P2) * w.AB * CPERM, w.BUOYI[2] * M.XLENG};

  if (write_loads) {
    end_pressure_node_load(w, w.P1 * w.AB * CPERM, true, IERR);
    if (IERR < 0)
      return;
    end_pressure_node_load(w, -w.P2 * w.AB * CPERM, false, IERR);
    if (IERR < 0)
      return;
  }
  const Vec3 rm{w.X0[0], w.X0[1] + 0.5f * M.XLENG, w.X0[2]};
  w.XMTB = cross(rm, w.BUOYF);
}

//! The segments of the working member and the positions of its points.
void segmentation(StepWork& w, int& IERR)
{
  CurrentMember& M = MEMBER;
  const waves::WAVSTA_Block& WS = waves::WAVSTA;
  // In calm sea the segmentation must not depend on a wave length: it is made very long.
  if (WS.H == 0.0f && WS.IW >= 1 && WS.IW <= waves::WAVTAB_Block::MAX_WAVES)
    waves::WAVTAB.WACO(WS.IW, waves::WACO_LENGTH) = 1.0E8f;
  const float REFLEN = WS.IW >= 1 && WS.IW <= waves::WAVTAB_Block::MAX_WAVES
                         ? waves::WAVTAB.WACO(WS.IW, waves::WACO_LENGTH)
                         : 0.0f;
  const std::array<float, 3> MID{
    0.5f * (M.XP1(1) + M.XP2(1)), 0.5f * (M.XP1(2) + M.XP2(2)), 0.5f * (M.XP1(3) + M.XP2(3))};
  int IST = 0;
  GETSEG(input::INPCNT.SEGM_count,
         10,
         M.IMEMSG,
         LISTING,
         MID,
         M.XLENG,
         input::EXECTL.SEG,
         input::INPCNT.SEGM.view(),
         REFLEN,
         w.NSEG,
         IST);
  if (IST < 0 || w.NSEG < 1) {
    fail(-1, IERR);
    return;
  }
  w.NSEG = std::min(w.NSEG, MAX_POINTS - 1);
  w.NP = w.NSEG + 1;
  w.SLENG = M.XLENG / static_cast<float>(w.NSEG);
  M.NSEG = w.NSEG;
  for (int k = 1; k <= w.NP; ++k) {
    const float f = static_cast<float>(k - 1) / static_cast<float>(w.NSEG);
    Vec3& P = w.X[static_cast<std::size_t>(k - 1)];
    for (int i = 1; i <= 3; ++i)
      P[static_cast<std::size_t>(i - 1)] = M.XP1(i) + (M.XP2(i) - M.XP1(i)) * f;
    w.BUF[static_cast<std::size_t>(5 + k - 1)] = static_cast<float>(k - 1) * w.SLENG + M.DIST1;
  }
}

//! The NewWave A/D print line of point k.
void ad_print(int k, bool smooth, float AD, bool LCDFIX, bool LCMFIX, float CD, float CM)
{
  std::array<char, 5> cd{}, cm{};
  auto field = [](std::array<char, 5>& B, bool FIXED, float V) {
    if (FIXED) {
      platform::write_internal(platform::Chars(B), "(A5)", std::string_view("Fixed"));
    } else {
      platform::write_internal(platform::Chars(B), "(F5.3)", V);
    }
  };
  field(cd, LCDFIX, CD);
  field(cm, LCMFIX, CM);
  if (k == 1) {
    shell::LINCNT(1);
    platform::write(LISTING, AD_HEADING_FMT);
  }
  shell::LINCNT(1);
  platform::write(LISTING,
                  AD_LINE_FMT,
                  external_number(),
                  k,
                  std::string_view(smooth ? "  Smooth" : "  Rough "),
                  AD,
                  std::string_view(cd.data(), cd.size()),
                  std::string_view(cm.data(), cm.size()));
}

//! The lines of point k at print level 9. The vectors come by value: a local whose address
//! reached the listing would stay in memory in the point loop, which is the hot loop. False (the
//! error of the member's loads listed in their place) when a value is not finite.
[[gnu::noinline]] bool point_lines(const StepWork& w,
                                   int k,
                                   Vec3 VC,
                                   Vec3 CV,
                                   float DSIN,
                                   float DSDR,
                                   Vec3 FSIN,
                                   Vec3 FSDR)
{
  const CurrentMember& M = MEMBER;
  const Vec3& P = w.X[static_cast<std::size_t>(k - 1)];
  const Vec3 FINT = turned(w.S, turned(w.TT, w.F[static_cast<std::size_t>(k - 1)]));
  return trace_values(6,
                      shell::Counted::BEFORE,
                      POINT_FMT,
                      k,
                      P[0],
                      P[1],
                      P[2],
                      M.HMGRW,
                      M.HROUGH,
                      VC[0],
                      VC[1],
                      VC[2],
                      CV[0],
                      CV[1],
                      CV[2],
                      DSIN,
                      DSDR,
                      FSIN[0],
                      FSIN[1],
                      FSIN[2],
                      FSDR[0],
                      FSDR[1],
                      FSDR[2]) &&
         trace_values(1,
                      shell::Counted::BEFORE,
                      FINT_FMT,
                      type_block.ITYPE,
                      type_block.ISEL,
                      M.IBELM,
                      M.ISEA,
                      M.ISTEP,
                      k,
                      FINT[0],
                      FINT[1],
                      FINT[2]);
}

//! The debug print of a point (its own copies of the forces, as for point_lines).
[[gnu::noinline]] void
debug_lines(const StepWork& w, int k, float DSIN, float DSDR, Vec3 FSIN, Vec3 FSDR, int& IST)
{
  constexpr std::array<int, 5> UNITS{41, 42, 43, 44, 45};
  MPRT84(UNITS,
         external_number(),
         in(w.X[static_cast<std::size_t>(k - 1)]),
         w.SLENG,
         DSIN,
         DSDR,
         in(FSIN),
         in(FSDR),
         IST);
}

//! The totals lines of the member at print level 9: the moment sums XMTW and XMTB, the force sum
//! with the buoyancy FTOT, the two moments together MTOT (member axes), and the step's results.
//! False (the error of the member's loads listed in their place) when a value is not finite.
[[gnu::noinline]] bool totals_lines(Vec3 XMTW, Vec3 XMTB, Vec3 FTOT, Vec3 MTOT)
{
  const MemberStepValues& R = member_step;
  return trace_values(3,
                      shell::Counted::BEFORE,
                      TOTALS_FMT,
                      XMTW[0],
                      XMTW[1],
                      XMTW[2],
                      XMTB[0],
                      XMTB[1],
                      XMTB[2],
                      FTOT[0],
                      FTOT[1],
                      FTOT[2],
                      MTOT[0],
                      MTOT[1],
                      MTOT[2],
                      R.FMTOT[0],
                      R.FMTOT[1],
                      R.FMTOT[2],
                      R.XMTOT[0],
                      R.XMTOT[1],
                      R.XMTOT[2]);
}

//! Whether the points of a member whose kinematics and coefficients are both kept may be taken
//! all together: nothing else varies from point to point (no growth, current, A/D coefficients,
//! debug print or point lines) and the member takes Morison loads.
bool all_points_kept(const StepWork& w, int level)
{
  return w.use_kinematics && w.use_coefficients && level < 9 && input::INPCNT.MGRW_count == 0 &&
         member_step.ICTAB < 1 && member_step.IWBUOY != 2 && !option(input::OPT_API_DEBUG_PRINT) &&
         !(waves::WAVSTA.IWTHE == waves::NEWWAVE && input::SEAINP.NEWW(input::NEWW_ADDEP) > 0.0f);
}

//! The points of such a member: the surface, kinematics and forces of all points from the kept
//! values in one vectorised loop, the same values to the last bit as the point loop gives;
//! then what the point loop leaves in the blocks, the values of the last point.
void kept_points(StepWork& w, bool write_loads)
{
  CurrentMember& M = MEMBER;
  waves::WAVSTA_Block& WS = waves::WAVSTA;
  MemberStepValues& R = member_step;
  SteadyPoints& S = steady_points;
  if (!S.pack.ready)
    pack_steady_points(input::EXECTL.RHOW);
  const SteadyPack& K = S.pack;
  const float DEPTH = input::SEATAB.DEPTH;
  const float A = S.A, B = S.B;
  const bool WHOLE = input::INPCNT.IOPT(input::OPT_ABSOLUTE_VELOCITY) != 0;
  // No current: the zero vector turned, signs of its zeros included.
  const Vec3 CV = turned(w.T, Vec3{0.0f, 0.0f, 0.0f});
  const int NP = w.NP;

  SteadyPack::Lanes FX, FY, FZ;
  for (int k = 0; k < NP; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    const float V1 = A * K.VEL[0][0][i] + B * K.VEL[1][0][i];
    const float V2 = A * K.VEL[0][1][i] + B * K.VEL[1][1][i];
    const float V3 = A * K.VEL[0][2][i] + B * K.VEL[1][2][i];
    const float A1 = A * K.ACC[0][0][i] + B * K.ACC[1][0][i];
    const float A2 = A * K.ACC[0][1][i] + B * K.ACC[1][1][i];
    const float A3 = A * K.ACC[0][2][i] + B * K.ACC[1][2][i];
    const MorisonFactors F{K.CI1[i], K.CI2[i], K.CI3[i], K.CD1[i], K.CD3[i], K.HD[i], K.KA[i]};
    float FSIN[3], FSDR[3];
    morison_terms(F, V1 + CV[0], V2 + CV[1], V3 + CV[2], A1, A2, A3, WHOLE, FSIN, FSDR);
    FX[i] = FSIN[0] + FSDR[0];
    FY[i] = FSIN[1] + FSDR[1];
    FZ[i] = FSIN[2] + FSDR[2];
  }
  for (int k = 0; k < NP; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    w.F[i] = {FX[i], FY[i], FZ[i]};
  }
  // The surface and the kinematics by point, for the records and the last point.
  const int FROM = write_loads ? 1 : NP;
  for (int k = FROM; k <= NP; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    const SteadyPoint& SP = S.P[i];
    w.ZW[i] = DEPTH + steady_value(SP.ETA);
    w.VEL[i] = steady_value(SP.VEL);
    w.ACC[i] = steady_value(SP.ACC);
    w.VCUR[i] = {0.0f, 0.0f, 0.0f};
    w.W[i] = 0.0f;
  }

  const std::size_t last = static_cast<std::size_t>(NP - 1);
  M.ISEG = NP;
  M.INFLG = 0;
  M.HMGRW = 0.0f;
  M.HROUGH = 0.0f;
  M.GRWFAC = 0.0f;
  // WAVSTA's velocity and acceleration are those of the last point only for the debug print of
  // the point (MPRT84), which reads them there; the loads take them from the work tables.
  for (int j = 1; j <= 3; ++j) {
    WS.WVEL(j) = w.VEL[last][static_cast<std::size_t>(j - 1)];
    WS.WACC(j) = w.ACC[last][static_cast<std::size_t>(j - 1)];
    M.CVEL(j) = CV[static_cast<std::size_t>(j - 1)];
  }
  coefficient_inputs.crest = w.ZW[last] - DEPTH >= 0.0f;
  coefficient_inputs.current_along = 0.0f;
  coefficient_inputs.current_across = 0.0f;
  bool LCDFIX = false, LCMFIX = false;
  float DSIN = 0.0f, DSDR = 0.0f;
  restore_coefficients(S.P[last].coefficients, LCDFIX, LCMFIX, DSIN, DSDR);
  R.CAVG = K.CSUM;
  R.DIAI = K.DSIN_SUM;
  R.DIAD = K.DSDR_SUM;
}

//! What the point loop reads at every point: the sea state's and the member's constants.
struct PointConstants {
  float DEPTH = 0.0f;
  int ICTAB = 0;            // current table of the sea state (0: no current)
  bool growth = false;      // marine growth rows given
  float DGROW = 0.0f;       // the member table's diameter, for the growth
  bool newwave_ad = false;  // NewWave drag and inertia against A/D
  bool ad_print_on = false; // ... and their print
  bool debug_print = false;
  float c = 0.0f, s = 0.0f; // cosine and sine of the heading
  Vec3 NO_CURRENT{};        // no current: the zero vector turned, signs of its zeros included
};

//! The coefficients and diameters of a point, and where its CD1 .. CM3 are read.
struct PointCoefficientValues {
  bool LCDFIX = false, LCMFIX = false;
  float DSIN = 0.0f, DSDR = 0.0f;
  // The point's CD1 .. CM3 as MEMBER holds them, for the sums and the force, read from where
  // they were kept rather than read back at once from where they were just stored one by one.
  const std::array<float, 6>* C = nullptr;
};

// The steps of the point loop below are inlined into it, which is the hot loop of the member
// loads: each is called at one place, and its values stay in registers across the steps.

//! The marine growth at point k: its weight per unit length into w.W, its thickness, roughness
//! and factor into MEMBER. False (IERR -1, listed) when the growth rows fail.
[[gnu::always_inline]] inline bool point_growth(StepWork& w,
                                                const PointConstants& K,
                                                int k,
                                                int& IERR)
{
  CurrentMember& M = MEMBER;
  const std::size_t i = static_cast<std::size_t>(k - 1);
  float DZ = 0.0f;
  if (K.newwave_ad) {
    // The end points look their growth up just inside the member, GROWTH_STEP times
    // job_length_scale() from the end: 0.1 mm in metres and in 5 m of water or more, 0.1 in
    // millimetres (a fixed 1e-4 would vanish below the resolution of a level there), less in
    // shallower water.
    const float step = GROWTH_STEP * job_length_scale();
    DZ = k == 1 ? step : (k == w.NP ? -step : 0.0f);
  }
  if (K.growth) {
    int growth_status = 0;
    growth_at(M.IMEMGR,
              w.X[i][2],
              DZ,
              K.DGROW,
              M.INFLG,
              M.HMGRW,
              M.HROUGH,
              M.GRWFAC,
              w.W[i],
              growth_status);
    if (growth_status < 0) {
      fail(-1, IERR);
      return false;
    }
  } else { // growth_at's values without rows, here without the call in the hot loop
    w.W[i] = 0.0f;
    M.INFLG = 0;
    M.HMGRW = M.HROUGH = M.GRWFAC = 0.0f;
  }
  return true;
}

//! The surface at point k into w.ZW and the wave kinematics V, A (member axes): from the directly
//! summed sea, from the kept values, or asked of the sea (and kept when the step keeps them);
//! none in a sea of no height. Then handed on: into WAVSTA, the point tables and the crest flag
//! of the coefficients. False (IERR -1, listed) when the sea cannot give them.
[[gnu::always_inline]] inline bool point_kinematics(StepWork& w,
                                                    const PointConstants& K,
                                                    int k,
                                                    Vec3& V,
                                                    Vec3& A,
                                                    int& IERR)
{
  waves::WAVSTA_Block& WS = waves::WAVSTA;
  const std::size_t i = static_cast<std::size_t>(k - 1);
  const std::span<const float, 3> XK = in(w.X[i]);
  const float DEPTH = K.DEPTH;
  if (w.sea == Sea::direct) {
    std::array<float, 7> v{};
    if (!direct_values(k, w.NP, w.NSEG, XK, v)) {
      fail(-1, IERR);
      return false;
    }
    w.ZW[i] = v[0];
    if (WS.H > 0.0f) {
      // Wave frame to structure axes, then to member axes.
      const float c = K.c, s = K.s;
      V = turned(w.T, Vec3{c * v[1] - s * v[2], s * v[1] + c * v[2], v[3]});
      A = turned(w.T, Vec3{c * v[4] - s * v[5], s * v[4] + c * v[5], v[6]});
    }
  } else if (w.use_kinematics) {
    const SteadyPoint& SP = steady_points.P[i];
    w.ZW[i] = DEPTH + steady_value(SP.ETA);
    V = steady_value(SP.VEL);
    A = steady_value(SP.ACC);
  } else {
    int IST = 0;
    surface_at(w.sea, XK, w.ZW[i], IST);
    if (IST < 0) {
      fail(-1, IERR);
      return false;
    }
    if (WS.H > 0.0f) {
      if (w.sea == Sea::theory) {
        waves::WKIN84(XK, IST);
      } else {
        grid_kinematics_at(XK, IST);
      }
      if (IST < 0) {
        fail(-1, IERR);
        return false;
      }
      V = {WS.WVEL(1), WS.WVEL(2), WS.WVEL(3)};
      A = {WS.WACC(1), WS.WACC(2), WS.WACC(3)};
    }
    if (w.fill_kinematics) {
      SteadyPoint& SP = steady_points.P[i];
      SP.ETA[0] = w.ZW[i] - DEPTH;
      SP.VEL[0] = V;
      SP.ACC[0] = A;
    }
  }
  // Back into WAVSTA only for the debug print of the point (MPRT84), which reads them there; the
  // loads take them from the work tables.
  for (int j = 1; j <= 3; ++j) {
    WS.WVEL(j) = V[static_cast<std::size_t>(j - 1)];
    WS.WACC(j) = A[static_cast<std::size_t>(j - 1)];
  }
  w.VEL[i] = V;
  w.ACC[i] = A;
  coefficient_inputs.crest = w.ZW[i] - DEPTH >= 0.0f;
  return true;
}

//! The current at point k: global into w.VCUR, in member axes CV (and MEMBER.CVEL), along and
//! across the heading for the coefficients. False (IERR -2, the reason listed) when the table
//! does not reach the point.
[[gnu::always_inline]] inline bool point_current(StepWork& w,
                                                 const PointConstants& K,
                                                 int k,
                                                 Vec3& CV,
                                                 int& IERR)
{
  const MemberStepValues& R = member_step;
  const std::size_t i = static_cast<std::size_t>(k - 1);
  const Vec3& P = w.X[i];
  Vec3& VC = w.VCUR[i];
  VC = {0.0f, 0.0f, 0.0f};
  coefficient_inputs.current_along = 0.0f;
  coefficient_inputs.current_across = 0.0f;
  if (K.ICTAB >= 1) {
    // A profile stretched to the surface ends at still water: a point above its own surface
    // (a cut end lies up to the cut's tolerance, 1e-4 of the length, above it) takes the
    // current at the surface, as the kinematics listing does for its dry points.
    Vec3 XC = P;
    if (R.NOSTR == 0)
      XC[2] = std::min(P[2], w.ZW[i]);
    int IST = 0;
    waves::CURR84(w.ZW[i] - K.DEPTH, in(XC), K.ICTAB, R.NOSTR, out(VC), IST);
    if (IST < 0) {
      shell::LINCNT(7);
      platform::write(LISTING, NO_CURRENT_FMT, P[2], R.NOSTR == 0 ? TO_SURFACE : TO_CREST);
      fail(-2, IERR);
      return false;
    }
    const float c = K.c, s = K.s;
    coefficient_inputs.current_along = c * VC[0] + s * VC[1];
    coefficient_inputs.current_across = std::fabs(c * VC[1] - VC[0] * s);
  }
  CV = K.ICTAB >= 1 ? turned(w.T, VC) : K.NO_CURRENT;
  for (int j = 1; j <= 3; ++j)
    MEMBER.CVEL(j) = CV[static_cast<std::size_t>(j - 1)];
  return true;
}

//! The coefficients and diameters at point k: the kept ones, or chosen (CHYD84) and kept when
//! the step keeps them. False (IERR -1, listed) when the choice fails.
[[gnu::always_inline]] inline bool point_coefficients(StepWork& w,
                                                      int k,
                                                      PointCoefficientValues& Q,
                                                      int& IERR)
{
  const CurrentMember& M = MEMBER;
  const std::size_t i = static_cast<std::size_t>(k - 1);
  Q.C = &w.C;
  if (w.use_coefficients) {
    const PointCoefficients& K = steady_points.P[i].coefficients;
    restore_coefficients(K, Q.LCDFIX, Q.LCMFIX, Q.DSIN, Q.DSDR);
    Q.C = &K.C;
    return true;
  }
  int IST = 0;
  CHYD84(in(w.X[i]), Q.LCDFIX, Q.LCMFIX, Q.DSIN, Q.DSDR, IST);
  if (IST < 0) {
    fail(-1, IERR);
    return false;
  }
  if (w.fill_coefficients)
    keep_coefficients(steady_points.P[i].coefficients, Q.DSIN, Q.DSDR, Q.LCDFIX, Q.LCMFIX);
  w.C = {M.CD1, M.CD2, M.CD3, M.CM1, M.CM2, M.CM3};
  return true;
}

//! NewWave drag and inertia at point k against the ratio A/D (FCOF84), in place of the chosen
//! ones where they are not fixed, with the A/D print line when asked for. False (IERR -1,
//! listed) when FCOF84 fails.
[[gnu::always_inline]] inline bool newwave_coefficients(StepWork& w,
                                                        const PointConstants& K,
                                                        int k,
                                                        PointCoefficientValues& Q,
                                                        int& IERR)
{
  CurrentMember& M = MEMBER;
  const std::size_t i = static_cast<std::size_t>(k - 1);
  const Vec3& VC = w.VCUR[i];
  const bool smooth = M.HROUGH < 1.0E-10f;
  float CD = 0.0f, CM = 0.0f, AD = 0.0f;
  int IST = 0;
  FCOF84(smooth ? 1 : 2,
         w.X[i][2] - K.DEPTH,
         Q.DSDR,
         std::sqrt(VC[0] * VC[0] + VC[1] * VC[1]),
         waves::WAVSTA.H,
         CD,
         CM,
         AD,
         IST);
  if (IST < 0) {
    fail(-1, IERR);
    return false;
  }
  w.C = *Q.C;
  Q.C = &w.C;
  if (!Q.LCDFIX) {
    M.CD1 = w.C[0] = CD;
    M.CD3 = w.C[2] = CD;
  }
  if (!Q.LCMFIX) {
    M.CM1 = w.C[3] = CM;
    M.CM3 = w.C[5] = CM;
  }
  if (K.ad_print_on)
    ad_print(k, smooth, AD, Q.LCDFIX, Q.LCMFIX, CD, CM);
  member_step.ADAVG += AD;
  return true;
}

//! The coefficients and diameters of a point added into the sums of the averages for the print.
[[gnu::always_inline]] inline void add_to_print_sums(const PointCoefficientValues& Q)
{
  MemberStepValues& R = member_step;
  for (std::size_t c = 0; c < 6; ++c)
    R.CAVG[c] += (*Q.C)[c];
  R.DIAI += Q.DSIN;
  R.DIAD += Q.DSDR;
}

//! The Morison force per unit length at point k (MORD84, none for a member without wave loads)
//! into w.F, member axes, with the debug print when asked for, and the point's lines at print
//! level 9. False (IERR -1, listed) when the debug print fails, -4 (the member's loads named)
//! when a value of the point's lines is not finite.
[[gnu::always_inline]] inline bool point_force(StepWork& w,
                                               const PointConstants& K,
                                               int k,
                                               const Vec3& V,
                                               const Vec3& A,
                                               const Vec3& CV,
                                               const PointCoefficientValues& Q,
                                               int level,
                                               int& IERR)
{
  const std::size_t i = static_cast<std::size_t>(k - 1);
  Vec3 FSIN{}, FSDR{};
  if (member_step.IWBUOY != 2) {
    MORD84(
      Q.DSIN, Q.DSDR, *Q.C, {V[0] + CV[0], V[1] + CV[1], V[2] + CV[2]}, A, out(FSIN), out(FSDR));
    if (K.debug_print) {
      int IST = 0;
      debug_lines(w, k, Q.DSIN, Q.DSDR, FSIN, FSDR, IST);
      if (IST < 0) {
        fail(-1, IERR);
        return false;
      }
    }
  }
  w.F[i] = {FSIN[0] + FSDR[0], FSIN[1] + FSDR[1], FSIN[2] + FSDR[2]};

  if (level >= 9 && !point_lines(w, k, w.VCUR[i], CV, Q.DSIN, Q.DSDR, FSIN, FSDR)) {
    fail(-4, IERR);
    return false;
  }
  return true;
}

//! Surface, kinematics, current, coefficients and Morison force at every point.
void points(StepWork& w, int level, int& IERR)
{
  CurrentMember& M = MEMBER;
  const waves::WAVSTA_Block& WS = waves::WAVSTA;

  coefficient_inputs.SECTYP = tables.SECTYP(M.IBELM);
  coefficient_inputs.MEMBEX = tables.MEMBEX(M.IBELM);
  coefficient_inputs.ISETYP = type_block.ISETYP;
  coefficient_inputs.ISEL = type_block.ISEL;

  if (all_points_kept(w, level)) {
    kept_points(w, input::EXECTL.IWRLOD != 0);
    return;
  }

  const bool newwave_ad =
    WS.IWTHE == waves::NEWWAVE && input::SEAINP.NEWW(input::NEWW_ADDEP) > 0.0f;
  const PointConstants K{input::SEATAB.DEPTH,
                         member_step.ICTAB,
                         input::INPCNT.MGRW_count > 0,
                         tables.DIAM(M.IBELM),
                         newwave_ad,
                         newwave_ad && input::SEAINP.NEWW(input::NEWW_ADPRI) > 0.0f,
                         option(input::OPT_API_DEBUG_PRINT),
                         WS.CBETA,
                         WS.SBETA,
                         turned(w.T, Vec3{0.0f, 0.0f, 0.0f})}; // NO_CURRENT, once for every point
  for (int k = 1; k <= w.NP; ++k) {
    M.ISEG = k;
    Vec3 V{}, A{}, CV{};
    PointCoefficientValues Q;
    if (!point_growth(w, K, k, IERR) || !point_kinematics(w, K, k, V, A, IERR) ||
        !point_current(w, K, k, CV, IERR) || !point_coefficients(w, k, Q, IERR))
      return;
    if (K.newwave_ad && !(Q.LCDFIX && Q.LCMFIX) && !newwave_coefficients(w, K, k, Q, IERR))
      return;
    add_to_print_sums(Q);
    if (!point_force(w, K, k, V, A, CV, Q, level, IERR))
      return;
  }
}

//! The BELOAD1 records of the line loads and the BEWAKIN records of the kinematics.
void records(StepWork& w, int level, int& IERR)
{
  const CurrentMember& M = MEMBER;
  const int IUNIT = interface::loads_unit();
  const int IFORM = interface::loads_form();
  const int NP = w.NP;
  const float L = M.XLENG + M.DIST1 + M.DIST2;
  const int LC = load_case_index() + input::EXECTL.LONO - 1;
  w.BUF[0] = static_cast<float>(LC);
  w.BUF[1] = static_cast<float>(M.IBELM);
  w.BUF[2] = 0.0f;
  w.BUF[3] = static_cast<float>(NP);
  w.BUF[4] = L;
  const int OPT5 = input::INPCNT.IOPT(input::OPT_KINEMATICS_RECORDS);
  const auto write_failed = [&](int IOSTAT) {
    shell::LINCNT(1);
    platform::write(LISTING, WRITE_ERROR_FMT);
    interface::print_write_failure(IOSTAT, false);
    fail(-3, IERR);
  };

  if (OPT5 != 1) {
    for (int k = 1; k <= NP; ++k) {
      const std::size_t i = static_cast<std::size_t>(k - 1);
      // The Morison force along the member is no line load of the beam.
      Vec3 q = turned(w.TT, Vec3{w.F[i][0] + w.BUOYI[0], 0.0f, w.F[i][2] + w.BUOYI[2]});
      q[2] += w.W[i];
      q = turned(w.S, q);
      if (level >= 9 &&
          !trace_values(1, shell::Counted::BEFORE, LINE_LOAD_FMT, k, q[0], q[1], q[2])) {
        fail(-4, IERR);
        return;
      }
      for (std::size_t c = 0; c < 3; ++c)
        w.BUF[static_cast<std::size_t>(5 + NP) + 3 * i + c] = q[c];
    }
    int IOSTAT = 0;
    BELO84(
      input::INPCNT.IOPT(input::OPT_ENDS_AT_NODES),
      IUNIT,
      IFORM,
      std::span<const float>(w.BUF.data(), static_cast<std::size_t>(segment_buffer_words(NP, 0))),
      IOSTAT);
    if (IOSTAT != 0) {
      write_failed(IOSTAT);
      return;
    }
  }
  if (OPT5 != 0) {
    for (int k = 1; k <= NP; ++k) {
      const std::size_t i = static_cast<std::size_t>(k - 1);
      const Vec3 VG = turned(w.TT, w.VEL[i]);
      const Vec3 V =
        turned(w.S, Vec3{VG[0] + w.VCUR[i][0], VG[1] + w.VCUR[i][1], VG[2] + w.VCUR[i][2]});
      const Vec3 A = turned(w.S, turned(w.TT, w.ACC[i]));
      float* R = &w.BUF[static_cast<std::size_t>(5 + NP) + 7 * i];
      R[0] = w.ZW[i];
      R[1] = V[0];
      R[2] = V[1];
      R[3] = V[2];
      R[4] = A[0];
      R[5] = A[1];
      R[6] = A[2];
    }
    int NRECS = 0, IOSTAT = 0;
    const int NDATA = 5 + 8 * NP;
    interface::records::IFWREC(IUNIT, IFORM, "BEWAKIN ", w.BUF, NDATA, {}, NRECS, IOSTAT);
    if (IOSTAT != 0) {
      write_failed(IOSTAT);
      return;
    }
  }
}

//! Whether the step keeps or uses the values of a member below the trough (steady_points.h).
void steady_mode(StepWork& w, int level)
{
  const CurrentMember& M = MEMBER;
  const waves::WAVSTA_Block& WS = waves::WAVSTA;
  if (w.sea != Sea::theory || time_step_state.IMDRY != -1)
    return;
  const bool kinematics = level < 7 && WS.H > 0.0f && harmonic_below_trough();
  // The last point of the whole member pass may warn of defaulted coefficients: it asks.
  const bool last_call = M.ISTEP == M.NSTEP && M.ISEA == input::SEATAB.NSEAST;
  const bool coefficients = !last_call && coefficients_fixed_at_point();
  const SteadyPoints& S = steady_points;
  if (S.valid && S.IBELM == M.IBELM && S.ISEA == M.ISEA) {
    w.use_kinematics = kinematics && S.kinematics;
    w.use_coefficients = coefficients && S.coefficients;
    if (w.use_kinematics)
      steady_weights(WS.TIME);
  } else {
    forget_steady_points();
    w.fill_kinematics = kinematics;
    w.fill_coefficients = coefficients;
  }
}

//! The first step of a member below the trough: the surface and the kinematics at its ends and
//! points a quarter period on, and the mark of what the step keeps.
void start_steady(StepWork& w, int& IERR)
{
  CurrentMember& M = MEMBER;
  waves::WAVSTA_Block& WS = waves::WAVSTA;
  if (!w.fill_kinematics && !w.fill_coefficients)
    return;
  if (w.NP > MAX_STEADY_POINTS) {
    w.fill_kinematics = w.fill_coefficients = false;
    return;
  }
  const float T0 = WS.TIME;
  const float T1 = T0 + 0.25f * WS.T;
  const float OMEGA = waves::WAVTAB.WACO(WS.IW, waves::WACO_AIRY_OMEGA);
  start_steady_points(M.IBELM, M.ISEA, w.NP, T0, T1, OMEGA);
  SteadyPoints& S = steady_points;
  S.kinematics = w.fill_kinematics;
  S.coefficients = w.fill_coefficients;
  if (!w.fill_kinematics)
    return;
  const float DEPTH = input::SEATAB.DEPTH;
  WS.TIME = T1;
  int IST = 0;
  float ZW = 0.0f;
  waves::WSUR84(std::span<const float, 3>(M.XP1.data(), 3), ZW, IST);
  S.ETA1[1] = ZW - DEPTH;
  if (IST >= 0)
    waves::WSUR84(std::span<const float, 3>(M.XP2.data(), 3), ZW, IST);
  S.ETA2[1] = ZW - DEPTH;
  for (int k = 1; k <= w.NP && IST >= 0; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    SteadyPoint& SP = S.P[i];
    waves::WSUR84(in(w.X[i]), ZW, IST);
    SP.ETA[1] = ZW - DEPTH;
    if (IST >= 0)
      waves::WKIN84(in(w.X[i]), IST);
    SP.VEL[1] = {WS.WVEL(1), WS.WVEL(2), WS.WVEL(3)};
    SP.ACC[1] = {WS.WACC(1), WS.WACC(2), WS.WACC(3)};
  }
  WS.TIME = T0;
  if (IST < 0) {
    forget_steady_points();
    fail(-1, IERR);
  }
}

//! The trapezoidal sums of the Morison force over the segments, FTOT, and of its moment
//! about the reference point, XMTW, each segment's force at its midpoint; member axes. The
//! segments' terms are formed together, then added in order: the sums are those of one loop
//! to the last bit, without waiting on each addition for the next segment's terms.
void trapezoid_sums(const StepWork& w, Vec3& FTOT, Vec3& XMTW)
{
  const int NSEG = w.NSEG;
  const float H = 0.5f * w.SLENG;
  std::array<float, MAX_POINTS> SX, SY, SZ, MX, MY, MZ;
  for (int j = 1; j <= NSEG; ++j) {
    const std::size_t a = static_cast<std::size_t>(j - 1), b = a + 1;
    const float S1 = (w.F[a][0] + w.F[b][0]) * H;
    const float S2 = (w.F[a][1] + w.F[b][1]) * H;
    const float S3 = (w.F[a][2] + w.F[b][2]) * H;
    const float DJ = (static_cast<float>(j) - 0.5f) * w.SLENG;
    const Vec3 MJ = cross(Vec3{w.X0[0], w.X0[1] + DJ, w.X0[2]}, Vec3{S1, S2, S3});
    SX[a] = S1;
    SY[a] = S2;
    SZ[a] = S3;
    MX[a] = MJ[0];
    MY[a] = MJ[1];
    MZ[a] = MJ[2];
  }
  FTOT = {0.0f, 0.0f, 0.0f};
  XMTW = {0.0f, 0.0f, 0.0f};
  for (std::size_t a = 0; a < static_cast<std::size_t>(NSEG); ++a) {
    FTOT[0] += SX[a];
    FTOT[1] += SY[a];
    FTOT[2] += SZ[a];
    XMTW[0] += MX[a];
    XMTW[1] += MY[a];
    XMTW[2] += MZ[a];
  }
}

//! MLOA84 and its direct-summation variant.
void member_loads(Sea SEA, int& IERR)
{
  CurrentMember& M = MEMBER;
  MemberStepValues& R = member_step;
  const input::EXECTL_Block& X = input::EXECTL;
  const int level = shell::print_level();
  if (level >= 6) {
    shell::LINCNT(1);
    platform::write(LISTING, ENTER_FMT);
  }
  if (level >= 7) {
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
                    M.DIA,
                    X.RHOW,
                    X.GRAV,
                    M.IFLOO,
                    R.IWBUOY);
  }

  // Everything of the call starts from zero.
  StepWork w;
  w.sea = SEA;
  R.FMTOT = {};
  R.XMTOT = {};
  R.CAVG = {};
  R.DIAI = 0.0f;
  R.DIAD = 0.0f;
  R.ADAVG = 0.0f;
  waves::WAVSTA_Block& WS = waves::WAVSTA;
  WS.WVEL.fill(0.0f);
  WS.WACC.fill(0.0f);
  M.CVEL.fill(0.0f);

  // The rotations: the kinematics query answers in member axes.
  w.T = M.ROTM;
  WS.ROTM = M.ROTM;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      w.TT(i, j) = M.ROTM(j, i);
  if (X.IMODE != 0) {
    w.S = tables.TRANS;
  } else {
    // A structure on cards has no occurrences: its axes are the global ones.
    for (int i = 1; i <= 3; ++i)
      w.S(i, i) = 1.0f;
  }
  const bool write_loads = X.IWRLOD != 0;

  // End 1 from the reference point, member axes.
  const float MUDP = input::GEOINP.MUDP;
  w.X0 = turned(w.T, Vec3{M.XP1(1) - X.XM, M.XP1(2) - X.YM, M.XP1(3) - (X.ZM - MUDP)});

  steady_mode(w, level);

  // Buoyancy.
  buoyancy_area(w, IERR);
  if (IERR < 0)
    return;
  // No buoyancy below an area of NO_AREA_ROOT times job_length_scale(), squared: 1 mm squared in
  // metres and in 5 m of water or more, 1 mm squared in millimetres too, less in shallower water
  // (a fixed 1e-6 would take the buoyancy from members some millimetres thick there).
  const float no_area = NO_AREA_ROOT * job_length_scale();
  if (w.AB > no_area * no_area) {
    buoyancy(w, write_loads, IERR);
    if (IERR < 0)
      return;
  }
  if (level >= 9 && !trace_values(3,
                                  shell::Counted::BEFORE,
                                  BUOY_FMT,
                                  w.BUOYI[0],
                                  w.BUOYI[1],
                                  w.BUOYI[2],
                                  w.BUOYF[0],
                                  w.BUOYF[1],
                                  w.BUOYF[2],
                                  w.P1,
                                  w.P2)) {
    fail(-4, IERR);
    return;
  }

  // Segments and points.
  segmentation(w, IERR);
  if (IERR < 0)
    return;
  if (level >= 9) {
    shell::LINCNT(1);
    platform::write(LISTING, NSEG_FMT, w.NSEG, w.SLENG);
  }
  if (w.use_kinematics || w.use_coefficients) {
    if (w.NP != steady_points.NP) // the points have moved after all: ask afresh
      w.use_kinematics = w.use_coefficients = false;
  } else {
    start_steady(w, IERR);
    if (IERR < 0)
      return;
  }

  // The points.
  points(w, level, IERR);
  if (IERR < 0)
    return;

  // Averages for the print.
  const float NP = static_cast<float>(w.NP);
  for (float& v : R.CAVG)
    v /= NP;
  R.DIAI /= NP;
  R.DIAD /= NP;
  R.ADAVG /= NP;
  M.ROUGHNUM /= NP;
  M.RNCD /= NP;
  M.RNCM /= NP;
  M.KCCD /= NP;
  M.KCCM /= NP;

  // Trapezoidal sums over the segments.
  Vec3 FTOT, XMTW; // set by the sums
  trapezoid_sums(w, FTOT, XMTW);
  float WSUM = 0.0f, WMX = 0.0f, WMY = 0.0f;
  if (input::INPCNT.MGRW_count > 0) {
    const float H = 0.5f * w.SLENG;
    for (int j = 1; j <= w.NSEG; ++j) {
      const std::size_t a = static_cast<std::size_t>(j - 1), b = a + 1;
      const float WJ = (w.W[a] + w.W[b]) * H;
      const float xm = 0.5f * (w.X[a][0] + w.X[b][0]), ym = 0.5f * (w.X[a][1] + w.X[b][1]);
      WSUM += WJ;
      WMX += (ym - X.YM) * WJ;
      WMY -= (xm - X.XM) * WJ;
    }
  }

  // Totals in global axes, into the step's values; the axial Morison force counts here.
  Vec3 FB, MB; // member axes: the forces with the buoyancy, the two moments together
  for (std::size_t c = 0; c < 3; ++c) {
    FB[c] = FTOT[c] + w.BUOYF[c];
    MB[c] = XMTW[c] + w.XMTB[c];
  }
  const Vec3 FG = turned(w.TT, FB);
  const Vec3 MG = turned(w.TT, MB);
  R.FMTOT = {FG[0], FG[1], FG[2] + WSUM};
  R.XMTOT = {MG[0] + WMX, MG[1] + WMY, MG[2]};

  // The last guard before the records: the six results, not the fifteen sums. Every point's
  // force enters the sums with its weight, and every sum enters every result through every row
  // of the turn, its zeros included (the growth's weight and moments directly): a NaN stays NaN
  // and an infinity times a weight or a zero is infinite or NaN, so the results are finite only
  // when every point's force and every sum is. Checked here, before the records, the results
  // already stored.
  const std::array<float, 6> RESULT{
    R.FMTOT[0], R.FMTOT[1], R.FMTOT[2], R.XMTOT[0], R.XMTOT[1], R.XMTOT[2]};
  if (!numerics::all_finite(RESULT)) {
    member_loads_not_finite();
    fail(-4, IERR);
    return;
  }

  // The records.
  if (write_loads) {
    records(w, level, IERR);
    if (IERR < 0)
      return;
  }

  if (level >= 9 && !totals_lines(XMTW, w.XMTB, FB, MB)) {
    fail(-4, IERR);
    return;
  }
  if (level >= 6) {
    shell::LINCNT(1);
    platform::write(LISTING, LEAVE_FMT);
  }
}

} // namespace

void MLOA84(int& IERR)
{
  IERR = 0;
  member_loads(input::EXECTL.LOADFS == 3 ? Sea::grid : Sea::theory, IERR);
}

void MLOA84_direct(int& IERR)
{
  IERR = 0;
  member_loads(Sea::direct, IERR);
}

} // namespace loads
