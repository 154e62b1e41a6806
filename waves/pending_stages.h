// pending_stages.h: the deterministic wave set-up of a water depth and the kinematics listing.
#ifndef WAVES_PENDING_STAGES_H
#define WAVES_PENDING_STAGES_H

namespace waves {

//! SEAD83: solves every wave of the wave table for the current DEPTH and lists the wave
//! characteristics. IERR: 0 when every wave succeeded, -1 when one failed.
void SEAD83(int& IERR);

//! KPRI84: lists the kinematics at the KPRT points. IERR enters non-negative and leaves
//! negative when a query failed.
void KPRI84(int& IERR);

} // namespace waves

#endif // WAVES_PENDING_STAGES_H
