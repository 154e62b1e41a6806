// pending_stages.h: the irregular-sea stages that the wave and load stages call per water depth.
#ifndef SIMULATION_PENDING_STAGES_H
#define SIMULATION_PENDING_STAGES_H

namespace simulation {

//! SEAF83: frequency-domain sea states of the current depth. IERR 0 or negative.
void SEAF83(int& IERR);

//! SURORG: saves the sea-surface elevation at the origin for time-series analysis. IERR
//! unchanged on success, -1 on failure.
void SURORG(int& IERR);

} // namespace simulation

#endif // SIMULATION_PENDING_STAGES_H
