// stages.h: the member-load routines that the load stage calls per water depth and pass.
#ifndef LOADS_STAGES_H
#define LOADS_STAGES_H

namespace loads {

//! SLOA84: loads of all superelement types and occurrences for the current depth and pass.
//! IERR 0 or negative.
void SLOA84(int& IERR);

//! NOTAVL84: the loads of XXXX cards are not available: sets IERR to -1, prints nothing.
void NOTAVL84(int& IERR);

//! SUML84: load summary of the first pass; stores the phases of the extremes in SEAST.
//! IERR 0 or negative.
void SUML84(int& IERR);

//! PHAS84: the steps of the second pass for the design-load sea states. IERR := 0; cannot fail.
void PHAS84(int& IERR);

//! HISLOA: load histories of a time-domain run for time-series analysis. IERR 0 or negative.
void HISLOA(int& IERR);

} // namespace loads

#endif // LOADS_STAGES_H
