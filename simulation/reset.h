// reset.h: the one reset of all the process-wide state of the simulation library.
#ifndef SIMULATION_RESET_H
#define SIMULATION_RESET_H

namespace simulation {

//! reset: the direct-summation tables, the grid reader's storage and EQINIT's work arrays back
//! to their start-of-run values. Cannot fail.
void reset();

} // namespace simulation

#endif // SIMULATION_RESET_H
