// leg.cpp: MLEG84, leg permeability factors along the line of a LEG card.
// Notation: global x, y, z of the occurrence (z up, model z: only differences are used); the
// angle of a member from the vertical is asin(h / sqrt(dz^2 + h^2)) for the rise dz > 0 and the
// horizontal distance h of its ends, taken from the end at the current node.
#include "loads/leg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "loads/beam_ends.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"

namespace loads {

namespace {

constexpr int LISTING = shell::LISTING_UNIT;

constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM MLEG84'/'     ERROR FLAG =',I5)";
constexpr std::string_view NO_NODE_FMT =
  "('     NODENUMBER(S) NODTOP AND/OR NODBOT DO NOT',' EXIST IN THIS SUPERELEMENT'/'     NODBOT=',I5,' NODTOP=',I5,' STYPE=',I3,' INDEX=',I3)";
constexpr std::string_view BELOW_FMT =
  "('     NODTOP IS SPECIFIED BELOW NODBOT'/'     CPERM=',F4.2,' NODBOT=',I5,' NODTOP=',I5,' STYPE=',I3,' INDEX=',I3)";
constexpr std::string_view NO_LINE_FMT =
  "(/'     NO LINE OF ELEMENTS IS FOUND THAT CONNECTS',' THE NODES SPECIFIED ON THE LEG CARD'/'     STYPE=',I5,' INDEX=',I5,'     NODBOT=',I5,' NODTOP=',I5/'     SOLUTION IS TO SPECIFY A LEG CARD FOR EACH',' MEMBER OR FOR A SHORTER RANGE OF MEMBERS'/)";
constexpr std::string_view NO_ENDS_FMT =
  "(/'     ERROR IN SETTING END COORDINATES OF FLEXIBLE',' PART OF MEMBER')";
constexpr std::string_view ENTER_FMT = "(' ENTERING SUBROUTINE MLEG84 ')";
constexpr std::string_view LEAVE_FMT = "(' LEAVING SUBROUTINE MLEG84 ')";
constexpr std::string_view INPUT_FMT =
  "('     WITH COMMON INPUT PARAMETERS: '/'     ISETYP=',I5,' ISEL=',I5,' NBELM=',I5)";
constexpr std::string_view OUTPUT_FMT = "('     WITH OUTPUT PARAMETERS:'/'     IERR = ',I5)";
constexpr std::string_view INTERNAL_FMT =
  "('    INTERNAL PARAMETERS MLEG84: '/'    ISETYP =',I5/'    ISEL   =',I5/'    NBELM  =',I5/'    NCPERM =',I5/'    CPERM( NBELM ): ')";
constexpr std::string_view CPERM_FMT = "(4X,10F5.1)";

//! A card value used as an integer: the value plus 0.1, truncated.
int card_int(float V)
{
  return static_cast<int>(V + 0.1f);
}

//! The ends of member K seen from its end node at the walk: P1 that end (the first when
//! AT_FIRST), P2 the other. False when the beam's ends cannot be had.
bool ends_from(int K, bool at_first, std::span<float, 3> P1, std::span<float, 3> P2)
{
  std::array<float, 3> e1{}, e2{};
  const bool nodes = input::INPCNT.IOPT(input::OPT_ENDS_AT_NODES) != 0 || input::EXECTL.IMODE == 0;
  if (nodes) {
    // Special option 8, or a structure given on cards (no eccentricities): the end nodes.
    for (int i = 1; i <= 3; ++i) {
      e1[static_cast<std::size_t>(i - 1)] = tables.XYZNOD(tables.INOD1(K), i);
      e2[static_cast<std::size_t>(i - 1)] = tables.XYZNOD(tables.INOD2(K), i);
    }
  } else if (beam_end_points(K, e1, e2) != 0) {
    return false;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    P1[i] = at_first ? e1[i] : e2[i];
    P2[i] = at_first ? e2[i] : e1[i];
  }
  return true;
}

void failed(int IERR)
{
  shell::LINCNT(3);
  platform::write(LISTING, ERROR_FMT, IERR);
}

} // namespace

void MLEG84(int& IERR)
{
  const TypeBlock& T = type_block;
  const auto& LEG = input::MEMLST.LEG;
  const int level = shell::print_level();
  if (level >= 4) {
    shell::LINCNT(1);
    platform::write(LISTING, ENTER_FMT);
  }
  if (level >= 5) {
    shell::LINCNT(2);
    platform::write(LISTING, INPUT_FMT, T.ISETYP, T.ISEL, T.NBELM);
  }

  const int NBELM = std::min(T.NBELM, tables.elements());
  const int NNOD = std::min(T.NNOD, tables.nodes());
  int NCPERM = 0;
  for (int L = 1; L <= LEG.count; ++L) {
    const float factor = LEG(L, input::LEG_CPERM);
    const int NODBOT = card_int(LEG(L, input::LEG_NODBOT));
    const int NODTOP = card_int(LEG(L, input::LEG_NODTOP));
    if (card_int(LEG(L, input::LEG_TYPE)) != T.ISETYP ||
        card_int(LEG(L, input::LEG_INDEX)) != T.ISEL)
      continue;
    ++NCPERM;

    // The end nodes of the leg.
    int jb = 0, jt = 0;
    for (int n = 1; n <= NNOD && (jb == 0 || jt == 0); ++n) {
      if (jb == 0 && tables.NODEX(n) == NODBOT)
        jb = n;
      if (jt == 0 && tables.NODEX(n) == NODTOP)
        jt = n;
    }
    if (jb == 0 || jt == 0) {
      IERR = -1;
      failed(IERR);
      shell::LINCNT(2);
      platform::write(LISTING, NO_NODE_FMT, NODBOT, NODTOP, T.ISETYP, T.ISEL);
      return;
    }
    if (tables.XYZNOD(jb, 3) > tables.XYZNOD(jt, 3)) {
      IERR = -2;
      failed(IERR);
      shell::LINCNT(2);
      platform::write(LISTING, BELOW_FMT, factor, NODBOT, NODTOP, T.ISETYP, T.ISEL);
      return;
    }

    // The walk: every step strictly upward. A walk of more steps than there are elements
    // cannot be a line of distinct members (eccentric ends could in principle lead in a
    // circle), and ends like a walk that finds no member.
    int c = jb;
    for (int step = 0;; ++step) {
      int best = 0;
      bool best_at_first = true;
      float best_angle = 0.0f;
      for (int k = 1; k <= NBELM && step < NBELM; ++k) {
        const bool at_first = tables.INOD1(k) == c;
        if (!at_first && tables.INOD2(k) != c)
          continue;
        MEMBER.IBELM = k;
        if (!ends_from(k, at_first, MEMBER.P1.a, MEMBER.P2.a)) {
          IERR = -5;
          failed(IERR);
          shell::LINCNT(2);
          platform::write(LISTING, NO_ENDS_FMT);
          return;
        }
        const float dz = MEMBER.P2(3) - MEMBER.P1(3);
        if (!(dz > 0.0f))
          continue;
        const float h = std::hypot(MEMBER.P2(1) - MEMBER.P1(1), MEMBER.P2(2) - MEMBER.P1(2));
        const float a = std::asin(h / std::sqrt(dz * dz + h * h));
        if (a < LEG_MAX_ANGLE && (best == 0 || a < best_angle)) {
          best = k;
          best_at_first = at_first;
          best_angle = a;
        }
      }
      if (best == 0) {
        IERR = -4;
        failed(IERR);
        shell::LINCNT(6);
        platform::write(LISTING, NO_LINE_FMT, T.ISETYP, T.ISEL, NODBOT, NODTOP);
        return;
      }
      tables.CPERM(best) = factor;
      c = best_at_first ? tables.INOD2(best) : tables.INOD1(best);
      if (c == jt)
        break;
    }
  }

  if (level >= 6) {
    shell::LINCNT(2);
    platform::write(LISTING, OUTPUT_FMT, IERR);
  }
  if (level >= 7) {
    std::vector<float> cperm;
    for (int k = 1; k <= NBELM; ++k)
      cperm.push_back(tables.CPERM(k));
    shell::LINCNT(5 + (NBELM + 9) / 10);
    platform::write(LISTING, INTERNAL_FMT, T.ISETYP, T.ISEL, T.NBELM, NCPERM);
    if (!cperm.empty())
      platform::write(LISTING, CPERM_FMT, cperm);
  }
  if (level >= 4) {
    shell::LINCNT(1);
    platform::write(LISTING, LEAVE_FMT);
  }
}

} // namespace loads
