// reset.h: the one reset of every process-wide state of the diffraction library.
#ifndef DIFFRACTION_RESET_H
#define DIFFRACTION_RESET_H

namespace diffraction {

//! Clears, in place, the work arrays of HANKEL and SCAT (they carry nothing between calls, so
//! this only makes a run start from zeros) and what WACYLS keeps from its last call. The
//! registration of the tank's field with the kinematics is wiring, not run state, and stays.
void reset();

} // namespace diffraction

#endif // DIFFRACTION_RESET_H
