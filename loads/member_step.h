// member_step.h: what the time-stepping of a member hands the member loads of one step and gets
// back: the load-case counter and the sea state's switches in, the member's total force and
// moment and the print averages out.
// Notation: global axes, z up from the mudplane; forces [N], moments [N m] about the moment
// reference point of the analysis data.
#ifndef LOADS_MEMBER_STEP_H
#define LOADS_MEMBER_STEP_H

#include <array>

namespace loads {

struct MemberStepValues {
  // Set by the time-stepping routine before each step.
  int ISTAT = 0;  // load-case index of the step within the pass (1 ..)
  int IWBUOY = 0; // 0 all loads, 1 no buoyancy, 2 buoyancy only
  int ICTAB = 0;  // current table of the sea state; 0 no current
  int NOSTR = 0;  // current stretching switch of CURR84: 0 stretch to the surface, -1 none

  // Results of the step (MLOA84).
  std::array<float, 3> FMTOT{}; // total force of the member, global axes
  std::array<float, 3> XMTOT{}; // total moment about the reference point, global axes
  // Print data: averages over the member's points of CD1, CD2, CD3, CM1, CM2, CM3, of the
  // inertia and drag diameters and of the A/D ratio (NewWave A/D coefficients). The Reynolds
  // and KC sums in MEMBER (ROUGHNUM, RNCD, RNCM, KCCD, KCCM) are averaged in place.
  std::array<float, 6> CAVG{};
  float DIAI = 0.0f;
  float DIAD = 0.0f;
  float ADAVG = 0.0f;
};
extern MemberStepValues member_step;

} // namespace loads

#endif // LOADS_MEMBER_STEP_H
