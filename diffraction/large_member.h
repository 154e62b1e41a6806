// large_member.h: the horizontal wave force per unit length on a large vertical member from
// linear diffraction theory (MacCamy and Fuchs), for the frequency-domain member loads.
// Notation: levels up from still water, the floor at -H; the force a complex amplitude whose
// real part at e^{i w t} is the force, along the wave direction.
#ifndef DIFFRACTION_LARGE_MEMBER_H
#define DIFFRACTION_LARGE_MEMBER_H

namespace diffraction {

//! WACYLS: with IRUN 1 the horizontal force per unit length FIREW + i FIIMW [N/m] at level ZF of
//! a vertical cylinder of diameter D standing on the floor of water of depth H (ZB = -H, top ZT
//! at or above still water), in a wave of amplitude A and period T. The pressure around the
//! cylinder at ZF from the solver WA118 (19 angles, 5 orders) is integrated over the
//! circumference by Simpson's rule with 18 intervals: F = -RHO GRAV RAD int p cos(theta), real
//! and imaginary parts exchanged from the solver's convention to this system's. The result
//! tends to Morison's inertia force with CM 2 as k D / 2 tends to 0. CP is only traced.
//! No status. When no wave number is found for T the force is zero and a warning is listed
//! (counted 2 lines); any other IRUN, or a cylinder not on the floor, gives zero. Traces from
//! print level IPRSW 6, 7 and 8 to the output unit, not counted by page control. The force
//! values, the pressure and the Simpson values are kept for the next call.
void WACYLS(int IRUN,
            float A,
            float T,
            float H,
            float D,
            float ZB,
            float ZT,
            float ZF,
            float CP,
            float RHO,
            float GRAV,
            int IPRSW,
            float& FIREW,
            float& FIIMW);

} // namespace diffraction

#endif // DIFFRACTION_LARGE_MEMBER_H
