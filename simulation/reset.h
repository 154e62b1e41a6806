// reset.h: the one reset of all the process-wide state of the simulation library.
#ifndef SIMULATION_RESET_H
#define SIMULATION_RESET_H

namespace simulation {

//! reset: the irregular-sea library's process-wide state back to its start: EQINIT's work
//! arrays. Cannot fail.
void reset();

} // namespace simulation

#endif // SIMULATION_RESET_H
