// time_steps.h: what the time-stepped member loads (DETL84 and its direct variant) keep of the
// member's current sea state and step besides the blocks they share with the routines they call
// (member_step, wind_loads, MEMBER).
#ifndef LOADS_TIME_STEPS_H
#define LOADS_TIME_STEPS_H

namespace loads {

struct TimeStepState {
  int IMDRY = 0;      // 1 the member stays above the crest, -1 below the trough, 0 it may cross
  int NOTEXP = 0;     // 1 when the member lies wholly above the surface at the step
  float PHASE = 0.0f; // phase of the step for the member-load listing [deg]; 0 in a calm sea
};
extern TimeStepState time_step_state;

} // namespace loads

#endif // LOADS_TIME_STEPS_H
