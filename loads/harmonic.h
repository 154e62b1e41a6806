// harmonic.h: the loads of one member in one load case of a frequency-domain analysis (MLOF84),
// which FRQL84 (member_tasks.h) calls for every heading and period in which the member is wet.
// Notation: complex amplitudes Q of q(t) = Re(Q e^{i w t}) per unit wave amplitude; z up from
// the sea floor, still water at z = DEPTH; global axes for the results, moments about the moment
// reference point (XM, YM, ZM - MUDP).
#ifndef LOADS_HARMONIC_H
#define LOADS_HARMONIC_H

namespace loads {

//! Points of a member in the frequency domain: the segmentation gives 2 .. 20 segments.
inline constexpr int MAX_HARMONIC_POINTS = 21;

//! MLOF84: the loads of the working member (MEMBER.XP1 .. XP2, XLENG, DIST1, DIST2) in the
//! load case of harmonic_counters, with the wave state FRQL84 left (WAVSTA.H the amplitude,
//! TIME the wave number, CBETA, SBETA). The member is divided into equal segments (GETSEG on the
//! wavelength); at every segment end, the end points exactly, come the marine growth, the
//! current of the sea state's table, the coefficients (CHYD84) and the linearised Morison force
//! (WVAF84, MORF84); with special option 4 a member whose CM1 is below 1e-6 takes the
//! MacCamy-Fuchs force (WACYLS) for its inertia. The point values are integrated by the
//! trapezoidal rule into harmonic_loads (wave force and moment, the constant loads of buoyancy,
//! current drag and growth weight, the point averages); the line loads are written as BELOAD1
//! records when loads are saved (EXECTL.ILFSAV > 0).
//! IERR: set to 0; -1 a called routine failed; -2 a point outside the current table; -3 writing
//! the element records failed; -4 the MacCamy-Fuchs force asked for a member inclined more than
//! 30 degrees; -5 the integrated loads came out NaN or infinite (listed with the member, the
//! sea state and the period, before any record of the member), or a value of its trace lines at
//! print level 9 would have (listed so in place of the line); each with its lines and the error
//! return.
void MLOF84(int& IERR);

//! The working tables of MLOF84 and the harmonic state back to zero; part of loads::reset().
void reset_harmonic();

} // namespace loads

#endif // LOADS_HARMONIC_H
