// driv93.h: the analysis driver and its stages: the input stage, and per water depth the depth
// set-up, the wave stage and the load stage.
#ifndef SHELL_DRIVER_DRIV93_H
#define SHELL_DRIVER_DRIV93_H

namespace shell {

// Exit statuses of the analysis's endings (DRIV93's ISTAT). A fatal stop elsewhere ends the
// process with status 1.
constexpr int EXIT_NORMAL = 0;           // normal end, data check without input errors
constexpr int EXIT_INPUT_ERRORS = 2;     // "I N P U T   E R R O R S   D E T E C T E D"
constexpr int EXIT_EXECUTION_ERRORS = 3; // "E X E C U T I O N   E R R O R S   D E T E C T E D"

//! DRIV93: one whole analysis: clock and message module, the input stage and its endings
//! (input errors, data check), the model databases in interface mode (in batch mode the file
//! system alone, for a time-domain analysis), then for every water depth the depth set-up, a
//! new page with the boxed depth, the wave and the load stage; the data files closed, the CPU
//! time and the normal end. A negative stage status ends the depth loop with the abort lines.
//! Every ending returns here, with ISTAT the exit status it asks of the process: EXIT_NORMAL,
//! EXIT_INPUT_ERRORS (also in a data-check run) or EXIT_EXECUTION_ERRORS.
void DRIV93(int& ISTAT);

//! The end of DRIV93 after its stages, FAILED when one of them failed. Unless FAILED, a real
//! that was not finite listed so far ends the run as a failed stage does (the error that says so,
//! then DRIV93's error return); otherwise the file system's data files are closed and the CPU
//! time since CPU0 and the normal end are listed. A failed run (or a negative IERR) gets the
//! abort lines and ISTAT := EXIT_EXECUTION_ERRORS; otherwise ISTAT is left as it came.
void end_of_analysis(bool FAILED, int IERR, float CPU0, int& ISTAT);

//! INPT93: reads and checks the input (card reader), the batch structure in batch mode and the
//! sea-state preparation of the analysis type. CHKONL: data-check run; INPERR: the input or its
//! preparation failed. Both are set false on entry.
void INPT93(bool& CHKONL, bool& INPERR);

//! DEPT93: before every water depth after the first, undoes what the previous depth changed:
//! added mass and drag damping off (at the second depth), NSTAT and the sea states' phase
//! columns 4-7 restored (deterministic), the peak period of a NewWave wave restored from
//! column 6 (deterministic), and the input period restored for the API Doppler option.
//! IERR := 0; cannot fail.
void DEPT93(int& IERR);

//! WAVE93: the wave stage of the current depth by LOADFS: 1 SEAD83, 2 SEAF83, 3 SEAS83 (grid,
//! TimeStep below 0.000001) or SEASDS when a SEAS card was given; otherwise nothing. IERR: 0 on
//! entry from the driver; -1 when the callee failed (with the error-return lines).
void WAVE93(int& IERR);

//! LOAD94: the load stage of the current depth: one or two load passes, the summaries and the
//! result files of the first pass, the administrative-data file and the kinematics listing.
//! IERR: 0 on entry from the driver; -1 on any failure (with the error-return lines). With
//! LOACON exactly 2 the process ends inside, with status 0, after the surface elevation.
void LOAD94(int& IERR);

} // namespace shell

#endif // SHELL_DRIVER_DRIV93_H
