// shielding.h: two corrections of the coefficients of a member point: the shielding factor of a
// conductor array (API RP 2A-WSD, its conductor shielding factor against the spacing over the
// diameter and the orbital amplitude over the spacing), and drag and inertia coefficients
// against the ratio of the orbital amplitude to the diameter (A/D) for NewWave sea states.
// Notation: z up from the mudplane, still water at z = DEPTH; m, s.
#ifndef LOADS_SHIELDING_H
#define LOADS_SHIELDING_H

#include <span>

namespace loads {

//! CSHF84: multiplies CD1 .. CM3 of MEMBER by the shielding factor at XYZS of the conductor
//! array of entry ICOND of the COND list (spacings DX, DY). Per direction with spacing S:
//! RS = S / D (D = DIA + 2 HMGRW), RA = UM T / (2 pi S) with UM from WUM084 and the wave period
//! T; F = 1 when RA < 0.5 or RS > 4, else 1 + (RA - 0.5) (F0 - 1) / 2 below RA 2.5 and
//! F0 = RS / 4 from there. The factor is the radius along the heading of the ellipse with the
//! half axes F(x) and F(y).
//! IERR: set to 0; -1 when a spacing is below 1e-5 or WUM084 fails: the coefficients unchanged,
//! nothing listed here.
void CSHF84(int ICOND, std::span<const float, 3> XYZS, int& IERR);

//! FCOF84: drag CD and inertia CM against AD, the orbital amplitude (plus the current's drift
//! over a quarter period) over the diameter DIA, at the level ZSEG relative to still water, from
//! the NewWave level moments (waves::WAVTAB.newwave_moments) with crest amplitude ACREST and
//! horizontal current speed CVEL: AD = 26 when the current outruns the wave velocity, else
//! (U + TM CVEL / 4) / DIA. A fixed table of 7 rows for smooth (IADDEP 1) and rough (2) members,
//! linear between its rows and constant beyond them.
//! ISTAT: set to 0; -1 zero m0 or -2 zero m1 at still water, -3 DIA below the smallest normal
//! number, -4 ZSEG below the deepest level, -5 the last level not at still water, -6 a zero
//! level or row interval, -7 zero m1 at ZSEG, -8 IADDEP neither 1 nor 2; each with the error
//! lines.
void FCOF84(int IADDEP,
            float ZSEG,
            float DIA,
            float CVEL,
            float ACREST,
            float& CD,
            float& CM,
            float& AD,
            int& ISTAT);

} // namespace loads

#endif // LOADS_SHIELDING_H
