// setup.h: the time-simulation set-up of a water depth: the sea-state row of the time domain
// completed from the simulation, the wave length and the largest crest, and the properties of
// the simulated sea listed.
#ifndef SIMULATION_SETUP_H
#define SIMULATION_SETUP_H

namespace simulation {

//! SEAS83: set-up of a sea state simulated on the grid (no time increment on the SEASIM card):
//! the wave kinematics file generated on MD-file 5 (GRISIM, CELNUM, SHUFF1 through MD-file 6,
//! SHUFF2) at the generation print level WAVGEN(2) when that is 2 or more; then the sea-state
//! row completed as SEASDS does with samples TCUT / 2 apart, the wave length and largest crest,
//! and the properties with the words allocated and written on the file at generation print level
//! 1 or more. Saving and restoring the file (ISFSAV 1 to 3), which the input summary refuses,
//! are not available: such an option fails with -1.
//! IERR: not cleared; -1 a generation step failed (its own texts listed) or the seed word lies
//! outside the integer range; -2 the load simulation is longer than the simulation.
void SEAS83(int& IERR);

//! SEASDS: set-up of a sea state summed directly at each point (the SEASIM card gives a time
//! increment DT_U, WAVGEN word 22). Lists the heading; with the restore option (ISFSAV 2) that
//! is all. Otherwise GRISDS fills the component tables (at the generation print level WAVGEN(2)
//! when that is 2 or more), and, for ISFSAV below 3, the sea-state row is completed: HS and TZ
//! (words 3, 4) from WAVGEN, an absent load simulation length (word 5) becomes SIMLEN =
//! 2^WAVGEN(15) DT_U, an absent step (word 7) DT_U, the number of steps (word 6 and NSTAT)
//! trunc(SIMTIM / DT + 1e-6). Then the wave length of TZ (WACO(1, 1)) and the largest crest
//! 2 HS, the properties at generation print level 1 or more, and with ISFSAV 3 the closing texts
//! and the end of the run (exit status 0).
//! IERR: not cleared; -2 when the load simulation is longer than SIMLEN (row, wave length and
//! properties then untouched); -1 when the seed word WAVGEN(7) lies outside the integer range.
void SEASDS(int& IERR);

} // namespace simulation

#endif // SIMULATION_SETUP_H
