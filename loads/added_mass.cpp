// added_mass.cpp: the mass pass of a member: AMAS84 keeps the part between the sea floor and
// still water, MMAS84 evaluates the added mass and drag damping per unit length there, writes
// BEMASS1 and BEDRAG1, lists the member in the added-mass table and adds to the totals.
// Notation: z up from the mudplane, still water at z = DEPTH; T = MEMBER.ROTM (global to member
// axes, axis 2 along the member); masses per unit length.
#include "loads/added_mass.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seatab.h"
#include "interface/loads_file.h"
#include "interface/records/records.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/coefficients.h"
#include "loads/cuts.h"
#include "loads/growth.h"
#include "loads/member_tasks.h"
#include "loads/trace.h"
#include "numerics/constants.h"
#include "numerics/matkit.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace loads {

AddedMassState added_mass;

namespace {

constexpr int LISTING = shell::LISTING_UNIT;

// clang-format off
constexpr std::string_view HEADING_FMT = "(/' ADDED MASS CALCULATIONS:'//'       MEMBER        INTERNAL WATER     DIAMETER','      CM'/'       ------        --------------     --------','      -----'/)";
constexpr std::string_view TABLE_LINE_FMT = "(3X,I10,8X,A14,4X,G10.3,2X,F8.3)";
constexpr std::string_view ENTER_FMT = "(' ENTERING SUBROUTINE ',A)";
constexpr std::string_view LEAVE_FMT = "(' LEAVING SUBROUTINE ',A)";
constexpr std::string_view AMAS_INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:'/'    IBELM=',I6)";
constexpr std::string_view AMAS_OUTPUT_FMT = "('    WITH COMMON OUTPUT PARAMETERS:')";
constexpr std::string_view MMAS_INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:'/'    XP1: ',3G11.4,' XP2: ',3G11.4/'    XLENG=',G10.4,' DIA=',G10.4,' RHOW=',G10.4,' GRAV=',G10.4)";
constexpr std::string_view NSEG_FMT = "('    MMAS84: NSEG=',I3,' SLENG=',G10.4)";
constexpr std::string_view POINT_FMT = "('    MMAS84: ISEG=',I3,' XYZS: ',3G11.4/'    MMAS84: HMGRW=',G10.4,' HROUGH=',G10.4/'    MMAS84: DSIN=',G10.4,' DSDR=',G10.4)";
// clang-format on

constexpr int POINTS = 3;      // ends and midpoint of the wet part
constexpr int NOT_FINITE = -3; // MMAS84's status for values that are not finite
constexpr ErrorEnding fail{"MMAS84"};
constexpr int RECORD_WORDS = 16;

//! The standard added-mass coefficient of a member with special option 2 (CM = 1 + Ca, Ca = 1).
constexpr float OPTION_CM = 2.0f;

//! The values of the three points, 0 along the member and V twice across it, into words 8 .. 16
//! of a record whose header words 1 .. 7 are in HEAD.
std::array<float, RECORD_WORDS> record(const std::array<float, 7>& HEAD,
                                       const std::array<float, POINTS>& V)
{
  std::array<float, RECORD_WORDS> r{};
  for (int i = 0; i < 7; ++i)
    r[static_cast<std::size_t>(i)] = HEAD[static_cast<std::size_t>(i)];
  for (int p = 0; p < POINTS; ++p) {
    const auto w = static_cast<std::size_t>(7 + 3 * p);
    r[w] = 0.0f;
    r[w + 1] = V[static_cast<std::size_t>(p)];
    r[w + 2] = V[static_cast<std::size_t>(p)];
  }
  return r;
}

//! Writes one element record on the loads file; false after the error lines of a failed write.
bool write_record(std::string_view NAME, std::span<const float> VALUES)
{
  int IOSTAT = 0;
  interface::records::IFWREC(interface::loads_unit(),
                             interface::loads_form(),
                             NAME,
                             VALUES,
                             static_cast<int>(VALUES.size()),
                             {},
                             interface::loads_file.NRECS,
                             IOSTAT);
  interface::loads_file.IOSTAT = IOSTAT;
  // Any status but 0 is a lost record: a full disk reports a positive one.
  if (IOSTAT == 0)
    return true;
  interface::list_write_failure(IOSTAT, false);
  return false;
}

//! The member's line of the added-mass table, with the heading before the first of the
//! occurrence.
void table_line(float DIAI, float CMS1)
{
  const auto& E = input::EXECTL;
  if (!added_mass.heading_printed) {
    shell::LINCNT(-10);
    platform::write(LISTING, HEADING_FMT);
    shell::LINCNT(6);
    added_mass.heading_printed = true;
  }
  const int I = MEMBER.IBELM;
  const bool without = MEMBER.IFLOO == 0 || E.IMASS == 1;
  shell::LINCNT(1);
  platform::write(LISTING,
                  TABLE_LINE_FMT,
                  tables.MEMBEX(I),
                  std::string_view(without ? "WITHOUT       " : "INCLUDING     "),
                  DIAI,
                  CMS1);
}

//! The point's masses per unit length by kind, over the length W, into normal_mass: each
//! times the projection on the member's normal plane, rows 1 and 3 of ROTM.
void add_normal_mass(float W, const std::array<float, ADMTOT_KINDS>& MASSES)
{
  const auto& T = MEMBER.ROTM;
  auto& S = added_mass.normal_mass;
  for (int a = 1; a <= 3; ++a) {
    for (int b = 1; b <= 3; ++b) {
      const double p = static_cast<double>(W) * (static_cast<double>(T(1, a)) * T(1, b) +
                                                 static_cast<double>(T(3, a)) * T(3, b));
      for (int K = 1; K <= ADMTOT_KINDS; ++K)
        S(a, b, K) += p * MASSES[static_cast<std::size_t>(K - 1)];
    }
  }
}

} // namespace

void start_type_mass(const platform::Array2<float, 3, 3>& TRINV)
{
  added_mass.normal_mass = {};
  added_mass.first_axes = TRINV;
}

void add_occurrence_mass(const platform::Array2<float, 3, 3>& TRANS)
{
  // Q = (this occurrence's local to global axes) x (the first's global to local axes) turns
  // the first occurrence's placing of the type into this one's: the first factor is TRANS^T,
  // the second TRINV^T of the first occurrence.
  const auto& F = added_mass.first_axes;
  platform::Array2<double, 3, 3> Q{};
  for (int k = 1; k <= 3; ++k)
    for (int a = 1; a <= 3; ++a)
      for (int b = 1; b <= 3; ++b)
        Q(k, a) += static_cast<double>(TRANS(b, k)) * F(a, b);
  // Component k of the turned mass: row k of Q S Q^T, its diagonal term.
  const auto& S = added_mass.normal_mass;
  auto& ADMTOT = totals.ADMTOT;
  for (int K = 1; K <= ADMTOT_KINDS; ++K) {
    for (int k = 1; k <= 3; ++k) {
      double m = 0.0;
      for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
          m += Q(k, a) * Q(k, b) * S(a, b, K);
      ADMTOT(k, K) += static_cast<float>(m);
    }
  }
}

void MMAS84(int& IERR)
{
  IERR = 0;
  CurrentMember& M = MEMBER;
  const auto& E = input::EXECTL;
  const auto& C = input::INPCNT;
  const int level = shell::print_level();
  trace(level, 6, ENTER_FMT, "MMAS84");
  if (level >= 7) {
    shell::LINCNT(3);
    platform::write(LISTING,
                    MMAS_INPUT_FMT,
                    M.XP1(1),
                    M.XP1(2),
                    M.XP1(3),
                    M.XP2(1),
                    M.XP2(2),
                    M.XP2(3),
                    M.XLENG,
                    M.DIA,
                    E.RHOW,
                    E.GRAV);
  }

  // Three points over two halves; their places along the whole member for the records.
  M.HMGRW = M.HROUGH = M.GRWFAC = 0.0f;
  M.INFLG = 0;
  M.NSEG = 2;
  const float SLENG = M.XLENG / 2.0f;
  const float FULL = M.XLENG + M.DIST1 + M.DIST2;
  std::array<float, 7> head{0.0f, static_cast<float>(M.IBELM), 0.0f, static_cast<float>(POINTS)};
  for (int i = 0; i < POINTS; ++i)
    head[static_cast<std::size_t>(4 + i)] =
      (M.DIST1 + static_cast<float>(i) * M.XLENG / 2.0f) / FULL;
  if (level >= 9) {
    shell::LINCNT(1);
    platform::write(LISTING, NSEG_FMT, M.NSEG, SLENG);
  }

  // Internal water of a flooded tube when asked for, and the growth factor of a tube.
  const float D = tables.DIAM(M.IBELM);
  const float A = tables.SECARE(M.IBELM);
  const float Ai =
    M.IFLOO != 0 && D >= 0.0f && E.IMASS == 2 ? numerics::QUARTER_PI_F * D * D - A : 0.0f;
  const float kg = D >= 0.0f ? numerics::PI_F : 0.0f;

  // The points.
  float sum_dsin = 0.0f, sum_dsdr = 0.0f;
  std::array<float, 3> sum_cd{}, sum_cm{};
  std::array<float, POINTS> m{}, d{};
  auto& ADMTOT = totals.ADMTOT;
  const bool several = type_block.NSEL > 1;
  for (int ISEG = 1; ISEG <= POINTS; ++ISEG) {
    M.ISEG = ISEG;
    const float f = static_cast<float>(ISEG - 1) / 2.0f;
    const std::array<float, 3> XYZS{M.XP1(1) + (M.XP2(1) - M.XP1(1)) * f,
                                    M.XP1(2) + (M.XP2(2) - M.XP1(2)) * f,
                                    M.XP1(3) + (M.XP2(3) - M.XP1(3)) * f};
    float WG = 0.0f; // the growth's weight: not part of the added mass
    growth_at(M.IMEMGR, XYZS[2], 0.0f, D, M.INFLG, M.HMGRW, M.HROUGH, M.GRWFAC, WG, IERR);
    if (IERR < 0) {
      IERR = -1;
      return;
    }
    const float t = M.HMGRW;
    const float g = M.GRWFAC;

    bool LCDFIX = false, LCMFIX = false;
    float DSIN = 0.0f, DSDR = 0.0f;
    CHYD84(XYZS, LCDFIX, LCMFIX, DSIN, DSDR, IERR);
    if (IERR < 0) {
      IERR = -1;
      return;
    }
    sum_dsin += DSIN;
    sum_dsdr += DSDR;

    // Directional coefficients become their mean: the records carry one value across.
    if (M.CM1 != M.CM3)
      M.CM1 = M.CM3 = (M.CM1 + M.CM3) / 2.0f;
    if (M.CD1 != M.CD3)
      M.CD1 = M.CD3 = (M.CD1 + M.CD3) / 2.0f;
    // The added mass never turns negative: CM below 1 (Ca < 0) counts as 1.
    M.CM1 = C.IOPT(input::OPT_UNIT_ADDED_MASS) != 0 ? OPTION_CM : std::max(M.CM1, 1.0f);
    M.CM3 = C.IOPT(input::OPT_UNIT_ADDED_MASS) != 0 ? OPTION_CM : std::max(M.CM3, 1.0f);

    const float Mg = kg * t * (D + t) * (g + 1.0f);
    const float area = numerics::QUARTER_PI_F * DSIN * DSIN;
    const auto p = static_cast<std::size_t>(ISEG - 1);
    m[p] = E.RHOW * ((M.CM1 - 1.0f) * area + Mg + Ai);
    d[p] = 0.5f * E.RHOW * DSDR * M.CD1;

    sum_cd[0] += M.CD1;
    sum_cd[1] += M.CD2;
    sum_cd[2] += M.CD3;
    sum_cm[0] += M.CM1;
    sum_cm[1] += M.CM2;
    sum_cm[2] += M.CM3;

    // Totals: trapezoid weights, each global direction by its share in the normal plane.
    const float wp = ISEG == 2 ? 1.0f : 0.5f;
    const float hydro = E.RHOW * (M.CM3 - 1.0f) * area;
    const float growth = E.RHOW * Mg;
    const float water = E.RHOW * Ai;
    for (int k = 1; k <= 3; ++k) {
      const float fk = M.ROTM(1, k) * M.ROTM(1, k) + M.ROTM(3, k) * M.ROTM(3, k);
      const float w = SLENG * wp * fk;
      ADMTOT(k, ADMTOT_HYDRO) += w * hydro;
      ADMTOT(k, ADMTOT_GROWTH) += w * growth;
      ADMTOT(k, ADMTOT_WATER) += w * water;
      ADMTOT(k, ADMTOT_TOTAL) += w * (hydro + growth + water);
    }
    if (several)
      add_normal_mass(SLENG * wp, {hydro, growth, water, hydro + growth + water});
    if (level >= 9) {
      shell::LINCNT(3);
      platform::write(
        LISTING, POINT_FMT, ISEG, XYZS[0], XYZS[1], XYZS[2], M.HMGRW, M.HROUGH, DSIN, DSDR);
    }
  }

  // Averages over the points.
  added_mass.DIAI = sum_dsin / 3.0f;
  added_mass.DIAD = sum_dsdr / 3.0f;
  for (int k = 1; k <= 3; ++k) {
    added_mass.CDS(k) = sum_cd[static_cast<std::size_t>(k - 1)] / 3.0f;
    added_mass.CMS(k) = sum_cm[static_cast<std::size_t>(k - 1)] / 3.0f;
  }

  // The guards before the table line and the records: the member's own values, then the totals
  // with its shares added, which may overflow while each member's values stay finite (a growth
  // of 1.25E+17 m gives each point about 5E+37 and the totals infinity).
  const std::array<float, 14> OWN{m[0],
                                  m[1],
                                  m[2],
                                  d[0],
                                  d[1],
                                  d[2],
                                  added_mass.DIAI,
                                  added_mass.DIAD,
                                  added_mass.CDS(1),
                                  added_mass.CDS(2),
                                  added_mass.CDS(3),
                                  added_mass.CMS(1),
                                  added_mass.CMS(2),
                                  added_mass.CMS(3)};
  if (!numerics::all_finite(OWN)) {
    not_finite_error("THE ADDED MASS AND DAMPING OF MEMBER NO.", external_number());
    return fail(NOT_FINITE, IERR);
  }
  if (!numerics::all_finite(ADMTOT.a)) {
    not_finite_error("THE ADDED-MASS TOTALS WITH MEMBER NO.", external_number());
    return fail(NOT_FINITE, IERR);
  }

  // The table, in the first pass, unless only the damping is transferred.
  if (E.IFPASS == 1 && !(E.IMASS == 0 && E.IDAMP == 1))
    table_line(added_mass.DIAI, added_mass.CMS(1));

  // The records, when this pass writes the loads file.
  if (E.ILFSAV >= 1 && E.IWRLOD == 1) {
    if (E.IMASS != 0 && !write_record("BEMASS1", record(head, m))) {
      IERR = -2;
      return;
    }
    if (E.IDAMP >= 1 && !write_record("BEDRAG1", record(head, d))) {
      IERR = -2;
      return;
    }
  }
  trace(level, 6, LEAVE_FMT, "MMAS84");
}

void AMAS84(int& IERR)
{
  IERR = 0;
  CurrentMember& M = MEMBER;
  const int level = shell::print_level();
  trace(level, 5, ENTER_FMT, "AMAS84");
  if (level >= 6) {
    shell::LINCNT(2);
    platform::write(LISTING, AMAS_INPUT_FMT, M.IBELM);
  }

  // The whole member in calm water.
  M.ISTAT = 0;
  waves::WAVSTA.IWTHE = waves::CALM_SEA;
  M.XP1 = M.P1;
  M.XP2 = M.P2;
  M.XLENG = M.P1P2;
  M.DIST1 = M.DIST2 = 0.0f;

  // The part above the sea floor.
  BINT84(IERR);

  // Wet, dry or crossing the still-water level.
  const float DEPTH = input::SEATAB.DEPTH;
  const float z1 = M.P1(3), z2 = M.P2(3);
  bool wet = false;
  if (z1 < 0.0f && z2 < 0.0f) {
    // Wholly below the sea floor (a pile in the soil): no water around it, no added mass.
    wet = false;
  } else if (z1 <= DEPTH && z2 <= DEPTH) {
    wet = true; // IMDRY = -1: a member lying in the still-water plane counts as wet
  } else if (!(z1 >= DEPTH && z2 >= DEPTH)) {
    // IMDRY = 0: cut at the calm-sea surface, the wave's height put aside meanwhile.
    const float H = waves::WAVSTA.H;
    waves::WAVSTA.H = 0.0f;
    int NOTEXP = 0;
    WINT84(NOTEXP, IERR);
    waves::WAVSTA.H = H;
    if (IERR < 0) {
      IERR = -1;
      return;
    }
    wet = NOTEXP == 0;
  } // else IMDRY = 1: dry, skipped

  if (wet) {
    MMAS84(IERR);
    if (IERR < 0) {
      IERR = -1;
      return;
    }
  }
  if (level >= 7) {
    shell::LINCNT(1);
    platform::write(LISTING, AMAS_OUTPUT_FMT);
  }
  trace(level, 5, LEAVE_FMT, "AMAS84");
}

void reset_added_mass()
{
  added_mass = {};
}

} // namespace loads
