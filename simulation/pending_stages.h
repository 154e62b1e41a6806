// pending_stages.h: the irregular-sea stage still to come that the load stage calls per water
// depth.
#ifndef SIMULATION_PENDING_STAGES_H
#define SIMULATION_PENDING_STAGES_H

namespace simulation {

//! SURORG: saves the sea-surface elevation at the origin for time-series analysis. IERR
//! unchanged on success, -1 on failure.
void SURORG(int& IERR);

} // namespace simulation

#endif // SIMULATION_PENDING_STAGES_H
