// reset_internal.h: the resets of the work arrays each file of the library keeps, called only
// by diffraction::reset().
#ifndef DIFFRACTION_RESET_INTERNAL_H
#define DIFFRACTION_RESET_INTERNAL_H

namespace diffraction::detail {

//! hankel.cpp: HANKEL's Bessel values and derivatives.
void reset_hankel_work();
//! scat.cpp: SCAT's Hankel functions at the field point.
void reset_scat_work();
//! large_member.cpp: WACYLS's force values, pressure and Simpson values.
void reset_wacyls_state();

} // namespace diffraction::detail

#endif // DIFFRACTION_RESET_INTERNAL_H
