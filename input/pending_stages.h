// pending_stages.h: the batch-structure and sea-state preparations that the input stage runs
// after the cards have been read and checked.
#ifndef INPUT_PENDING_STAGES_H
#define INPUT_PENDING_STAGES_H

namespace input {

//! GPRP81: the batch structure of a structure given on cards. LOGCHK: the data-check flag.
//! Never changes IERR.
void GPRP81(bool& LOGCHK, int& IERR);

//! SPRD81: deterministic sea-state preparation. IERR preset to 0 by the caller; -1 on an error,
//! otherwise left as it came.
void SPRD81(int& IERR);

//! SPRF81: frequency-domain sea-state preparation. IERR as SPRD81.
void SPRF81(int& IERR);

//! SPRS81: time-domain sea-state preparation. IERR as SPRD81.
void SPRS81(int& IERR);

} // namespace input

#endif // INPUT_PENDING_STAGES_H
