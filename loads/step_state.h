// step_state.h: the sea state and step that the time-stepped member loads are at, set by DETL84
// for the routines it calls (the member loads of a step, the wind loads of a sea state), and what
// those routines hand back for the step: the member's total force and moment, the averages the
// member-load listing prints and the wind load of the sea state.
// Notation: forces and moments in global axes, moments about the moment reference point of the
// analysis data; N, N m.
#ifndef LOADS_STEP_STATE_H
#define LOADS_STEP_STATE_H

#include "platform/array.h"

namespace loads {

struct StepState {
  // Sea state, set by DETL84 (the counters ISEA, ISTEP and NSTEP are in MEMBER).
  int IWBUOY = 0; // 0 all loads, 1 no buoyancy, 2 buoyancy only (no wave, current or wind)
  int IMDRY = 0;  // 1 the member stays above the crest, -1 below the trough, 0 it may cross
  int IWIND = 0;  // wind profile row of the sea state, 0 no wind on this member
  int IWMETH = 0; // wind load method: 1 adds two load cases per step
  // Step.
  int ISTAT = 0;      // load-case index of the step within the pass
  int NOTEXP = 0;     // 1 when the member lies wholly above the surface at this step
  float PHASE = 0.0f; // phase of the step for the listing [deg]; 0 in a calm sea

  // Results of the member loads of the step (zeroed by DETL84 before each step).
  platform::Array1<float, 3> FMTOT{}; // total force of the member
  platform::Array1<float, 3> XMTOT{}; // total moment of the member
  // Averages over the member's points for the member-load listing: CD1, CD2, CD3, CM1, CM2, CM3,
  // the inertia and the drag diameter and the A/D ratio.
  platform::Array1<float, 6> CAVG{};
  float DIAI = 0.0f;
  float DIAD = 0.0f;
  float ADAVG = 0.0f;

  // Wind load of the sea state (MWINLO; zeroed by DETL84 at every sea state).
  platform::Array1<float, 3> VWLOAD{};
  platform::Array1<float, 3> VWMOMT{};
  float CDX = 0.0f; // average air drag coefficients normal to the member
  float CDZ = 0.0f;
  float WINDIA = 0.0f; // wind diameter
};
extern StepState step_state;

} // namespace loads

#endif // LOADS_STEP_STATE_H
