// pending_stages.h: the irregular-sea stages that the wave and load stages call per water depth.
#ifndef SIMULATION_PENDING_STAGES_H
#define SIMULATION_PENDING_STAGES_H

namespace simulation {

//! SEAS83: time simulation of the irregular sea on a grid (TimeStep below 0.000001). IERR
//! unchanged on success, negative on failure.
void SEAS83(int& IERR);

//! SEASDS: the direct-summation variant of SEAS83 (a TimeStep given). IERR as SEAS83.
void SEASDS(int& IERR);

//! SETSIM: reads the simulation set-up back from data file IFILE for the load pass and sets
//! the wave state of the simulated sea for the load routines (WAVSTA.LOACON among it). IERR 0
//! or negative.
void SETSIM(int IFILE, int& IERR);

//! SURORG: saves the sea-surface elevation at the origin for time-series analysis. IERR
//! unchanged on success, -1 on failure.
void SURORG(int& IERR);

} // namespace simulation

#endif // SIMULATION_PENDING_STAGES_H
