// sim_values.cpp: the load-simulation values of a time-domain run.
#include "simulation/sim_values.h"

namespace simulation {

SimulationValues sim_values;

} // namespace simulation
