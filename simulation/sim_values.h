// sim_values.h: the load-simulation values of a time-domain run, read back from the
// simulation set-up for the load stage. So far the load-history option.
#ifndef SIMULATION_SIM_VALUES_H
#define SIMULATION_SIM_VALUES_H

namespace simulation {

struct SimulationValues {
  int LOACON = 0; // load-history option: 2 or more saves the surface elevation at the origin,
                  // exactly 2 stops the run after it
};
extern SimulationValues sim_values;

} // namespace simulation

#endif // SIMULATION_SIM_VALUES_H
