// setup.h: the time-simulation set-up of a water depth: the sea-state row of the time domain
// completed from the simulation, the wave length and the largest crest, and the properties of
// the simulated sea listed.
#ifndef SIMULATION_SETUP_H
#define SIMULATION_SETUP_H

namespace simulation {

//! SEAS83: set-up of a sea state simulated on the grid (no time increment on the SEASIM card).
//! By the save option ISFSAV: 0 generates the wave kinematics file on MD-file 5 (GRISIM,
//! CELNUM, SHUFF1 through MD-file 6, SHUFF2) at the generation print level WAVGEN(WAVGEN_LISGEN)
//! when that is 2 or more; 1 generates it and saves it to save file 3 (one stretch of MD-file 5
//! from the fixed words to the last word written, identification (0, 1)); 3 generates, saves, lists
//! the properties and ends the run (exit status 0) without completing the row; 2 restores a saved
//! file onto MD-file 5, every word at its address, and WAVGEN words 3 .. 20 from its copy.
//! Then (ISFSAV 0 to 2) the sea-state row completed as SEASDS does with samples TCUT / 2 apart,
//! the wave length and largest crest, and the properties of the generated or restored sea at
//! generation print level 1 or more. Options of 4 or more generate and save, leave the row as
//! it is and list nothing.
//! IERR: not cleared; -1 a generation step failed (its own texts listed), the save or the
//! restore failed in the file system, or the seed word lies outside the integer range; -2 the
//! load simulation is longer than the simulation.
void SEAS83(int& IERR);

//! SEASDS: set-up of a sea state summed directly at each point (the SEASIM card gives a time
//! increment DT_U, WAVGEN word 22). Lists the heading; with the restore option (ISFSAV 2) that
//! is all. Otherwise GRISDS fills the component tables (at the generation print level
//! WAVGEN(WAVGEN_LISGEN) when that is 2 or more), and, for ISFSAV below 3, the sea-state row is
//! completed: HS and TZ (words 3, 4) from WAVGEN, an absent load simulation length (word 5) becomes
//! SIMLEN = 2^WAVGEN(WAVGEN_FFT_EXPONENT) DT_U, an absent step (word 7) DT_U, the number of steps
//! (word 6 and NSTAT) trunc(SIMTIM / DT + 1e-6). Then the wave length of TZ (WACO(1, 1)) and the
//! largest crest 2 HS, the properties at generation print level 1 or more, and with ISFSAV 3 the
//! closing texts and the end of the run (exit status 0). IERR: not cleared; -2 when the load
//! simulation is longer than SIMLEN (row, wave length and properties then untouched); -1 when the
//! seed word WAVGEN(WAVGEN_SEED) lies outside the integer range, or when GRISDS fails (the
//! spectrum not finite, named by SPECTR).
void SEASDS(int& IERR);

} // namespace simulation

#endif // SIMULATION_SETUP_H
