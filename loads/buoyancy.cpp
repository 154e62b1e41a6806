// buoyancy.cpp: the displaced volume of a member and its first moments (COBUOY).
// Notation: global x, y; z from the mudplane for the cuts, model z (z + MUDP) in the moments.
#include "loads/buoyancy.h"

#include <string_view>

#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/cuts.h"
#include "loads/trace.h"
#include "numerics/constants.h"
#include "numerics/matkit.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace loads {

namespace {

constexpr ErrorEnding fail{"COBUOY"};

} // namespace

void COBUOY(float D, float A, int& IERR)
{
  IERR = 0;
  CurrentMember& M = MEMBER;

  // The whole member, cut against the still-water level.
  M.XP1 = M.P1;
  M.XP2 = M.P2;
  M.XLENG = M.P1P2;
  M.DIST1 = 0.0f;
  M.DIST2 = 0.0f;
  waves::WAVSTA.IWTHE = waves::CALM_SEA;

  // Cuts at the mudplane and the still-water level.
  int IST = 0;
  int NOTEXP = 0;
  BINT84(IST);
  if (IST >= 0)
    WINT84(NOTEXP, IST);
  if (IST < 0) {
    fail(-1, IERR);
    return;
  }
  if (NOTEXP == 1)
    return;

  // The section that displaces water.
  float area = numerics::QUARTER_PI_F * D * D;
  if (M.IFLOO == 1 || D < 0.0f)
    area = input::INPCNT.IOPT(input::OPT_NO_STEEL_BUOYANCY) != 0 ? 0.0f : A;

  // Volume and first moments.
  const float V = M.XLENG * tables.CPERM(M.IBELM) * area;
  platform::Array1<float, 4>& S = totals.BUOSUM;
  S(1) += V;
  S(2) += V * (M.XP1(1) + M.XP2(1)) / 2.0f;
  S(3) += V * (M.XP1(2) + M.XP2(2)) / 2.0f;
  S(4) += V * (M.XP1(3) + M.XP2(3) + 2.0f * input::GEOINP.MUDP) / 2.0f;

  // The volume or a moment may overflow, or the sums with them (a member 1E+12 m across in
  // 1E+09 m of water): the centre of buoyancy would be listed infinite.
  if (!numerics::all_finite(S.a)) {
    not_finite_error("THE DISPLACED VOLUME AND ITS MOMENTS WITH MEMBER NO.", external_number());
    fail(-2, IERR);
  }
}

} // namespace loads
