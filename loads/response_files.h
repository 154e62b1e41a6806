// response_files.h: the global response files of a frequency-domain analysis: the structure's
// total harmonic wave forces and moments per heading and wave period (the harmonic totals LX ..
// MZ of the load pass), for a later rigid-body response analysis. Special option 3 chooses the
// writer: 1 GF1207, an interface file of records DATE, PBODCAR, RWAEX (one per load case), IEND;
// 2 to 4 GRWHYD, the results-record form IDENT, DATE, WGLOBDEF, WBODCON, WDRESREF (one per load
// case), WBODY, W1EXFORC (one per load case), IEND on a formatted (2) or unformatted (3)
// sequential results file or in a results database (4, MD-file 8).
//
// File: prefix FWAV + "G1" + the model-file extension (GF1207) or the extension of the chosen
// kind (".QEF", ".QEU", ".QEB"), on the loads unit, always new (an existing file is kept as a
// backup), once per water depth: the last depth's file remains.
// Load case n = (k - 1) NOMG + j of heading k = 1 .. NSEAST and period j = 1 .. NOMG.
#ifndef LOADS_RESPONSE_FILES_H
#define LOADS_RESPONSE_FILES_H

namespace loads {

//! The database file of the results-record form (special option 3 = 4).
inline constexpr int RESPONSE_DATABASE_FILE = 8;

//! GF1207: writes the global response interface file of the frequency domain (nothing, with
//! IERR 0, for another analysis type), with its block in the listing. The forces and moments
//! are divided by GRAV RHOW. IERR (set on every call): 0; -2 the open failed; -3 a record could
//! not be written; -4 the close failed. Each failure lists its lines, the file name and the
//! status text; after a failed write the file is still closed (the records before it stay).
void GF1207(int& IERR);

//! GRWHYD: writes the global response file in the results-record form, as chosen by special
//! option 3, leaving the run's print level at 0. The results database's selection of input and
//! output files is put back as it was, so that the model database stays in use.
//! IERR (set on every call): 0; -1 the pointer table of W1EXFORC could not be made; -2 the open
//! failed (also for special option 3 above 4, and for a failed WGLOBDEF or IEND record); -3 a
//! record could not be written; -4 the close failed; -5 the analysis is deterministic or a time
//! simulation. Each failure lists its lines; after a failure past the open the file is closed.
void GRWHYD(int& IERR);

} // namespace loads

#endif // LOADS_RESPONSE_FILES_H
