// cylinder_solver.h: linear diffraction of waves by a vertical circular cylinder that stands on
// the sea floor and pierces the surface (MacCamy and Fuchs): for one wave period the wave
// number, the Bessel functions at the radius, the partial-wave coefficients, the pressure
// around the cylinder at one level and the forces on it.
// Notation: levels z up from still water (the floor at -DEPTH); angles from the wave direction;
// H_n = J_n + i Y_n; pressures and forces divided by water density and gravity (the solver does
// not multiply by them); the complex amplitudes in the solver's own phase convention. Single
// precision.
#ifndef DIFFRACTION_CYLINDER_SOLVER_H
#define DIFFRACTION_CYLINDER_SOLVER_H

#include "platform/array.h"

namespace diffraction {

//! Orders of the Bessel table (0 .. NORD - 1).
constexpr int NORD = 10;
//! The Bessel table: BES(1, n + 1, i) = J_n, BES(2, n + 1, i) = Y_n at the argument of domain i.
using BesselTable = platform::Array3<float, 2, 21, 2>;

//! WA118: the cylinder wave-load solver for a cylinder of radius RAD on the floor of water of
//! depth DEPTH (HEIGHT = Z2 - Z1, Z1 = -DEPTH), top Z2 at or above still water, in a wave of
//! height WH. Periods PERMIN + (j - 1) PERSTP, j = 1 .. ANP (truncated); the outputs are those
//! of the last. M1: 1 forces only, 2 pressure only, 3 both. The pressure PRE + i PIM by angle
//! 0, ANGSTP, ... up to 180 degrees (as many as PRE and PIM hold) at level PZ, by the series of
//! ANPRES orders (at most 10, the first ones of the table). Forces: the horizontal force and
//! moment about the floor (HORF, HORM) over the wetted height to the surface at the instant of
//! the largest force, the force and moment on the bottom plane (BOTF, BOTM); VMRE, VMIM = 0 (no
//! top plane), VFRE and VFIM untouched. DZSTEP, CD, IPERMD, RHO and IREP serve only reports
//! this configuration does not make. Traces from print level IPRSW 7 and 8 to the output unit,
//! not counted by page control.
//! IERR: never cleared; -1 when the wave number of a period cannot be found (WK118 took 200
//! steps or was given a zero frequency): the outputs of that period are then zero, never an
//! earlier period's.
void WA118(int M1,
           float DEPTH,
           float RAD,
           float HEIGHT,
           float Z1,
           float Z2,
           float WH,
           float PERMIN,
           float PERSTP,
           float ANP,
           float PZ,
           float ANGSTP,
           float DZSTEP,
           float ANPRES,
           float CD,
           int IPERMD,
           float RHO,
           float GRAV,
           int IREP,
           int IPRSW,
           float& HORFRE,
           float& HORFIM,
           float& VFRE,
           float& VFIM,
           float& BOTFRE,
           float& BOTFIM,
           float& HORMRE,
           float& HORMIM,
           float& VMRE,
           float& VMIM,
           float& BOTMRE,
           float& BOTMIM,
           platform::View1<float> PRE,
           platform::View1<float> PIM,
           int& IERR);

//! BES118: BES(1, n + 1, i) = J_n(X(i)), BES(2, n + 1, i) = Y_n(X(i)), n = 0 .. NORD - 1,
//! i = 1 .. NDOM (numerics::BESJN, BESYN).
void BES118(int NORD, int NDOM, platform::View1<const float> X, BesselTable& BES);

//! TRM118: the coefficient P + i Q = eps_n i^n J'_n / (J'_n + i Y'_n) of order n (eps_0 = 1,
//! eps_n = 2) of the surface-piercing cylinder (KDI <= 0), from domain 1 of BES. C and D, of a
//! submerged cylinder, are 0. KDO and ONE are not used here.
void TRM118(int n,
            float& P,
            float& Q,
            float& C,
            float& D,
            float KDO,
            float KDI,
            float ONE,
            const BesselTable& BES);

//! PRS118: the pressure PRE + i PIM at level PZ, per unit of density and gravity, by angle 0,
//! ANGSTEP, ... up to 180 degrees: FACT sum_n c_n cos(n theta) with FACT = (WH / 2)
//! cosh(K (PZ + DEPTH)) / cosh(K DEPTH) and c_n = i eps_n i^n (J_n - J'_n H_n / H'_n), n = 0 ..
//! NPRES - 1. NPRES is capped at NORD and written back. PAMP, DZSTEP, KDO, KDI and IREP serve
//! only the report, which is off.
void PRS118(float PZ,
            float DEPTH,
            float K,
            float KDO,
            float KDI,
            float PAMP,
            float ANGSTEP,
            float DZSTEP,
            float WH,
            int& NPRES,
            const BesselTable& BES,
            platform::View1<float> PRE,
            platform::View1<float> PIM,
            int IREP);

//! FRC118: the forces of WA118 (see there) from c_0 and c_1; FAC = WH pi/2 RAD. When the depth
//! integrals overflow (DIN118 flag 2) no output is set.
void FRC118(float DEPTH,
            float RAD,
            float FAC,
            float K,
            float KI,
            float KDO,
            float KDI,
            float Z1,
            float Z2,
            const BesselTable& BES,
            float WH,
            float RHO,
            float GRAV,
            int IREP,
            float& HORFRE,
            float& HORFIM,
            float& VFRE,
            float& VFIM,
            float& BOTFRE,
            float& BOTFIM,
            float& HORMRE,
            float& HORMIM,
            float& VMRE,
            float& VMIM,
            float& BOTMRE,
            float& BOTMIM);

//! DIN118: MODE 1, I1 = int f dz and I2 = int (z - ZA) f dz over ZA .. ZB of the wave profile
//! f = cosh(K (z + DEPTH)) / cosh(K DEPTH) (FLAG 1), or e^{K z} in deep water, DEPTH = 0 or
//! K DEPTH > 20 (FLAG 0); ARM = I2 / I1 (0 when I1 is 0). FLAG 2, with I1 = I2 = ARM = 0, when
//! an exponential would pass e^35. Any other MODE sets FLAG 2 as well.
void DIN118(int MODE,
            float ZA,
            float ZB,
            float DEPTH,
            float K,
            float& I1,
            float& I2,
            float& ARM,
            int& FLAG);

//! MPH118: OPT 2: RE = MOD cos PHASE, IM = MOD sin PHASE; any other OPT: MOD = |RE + i IM|,
//! PHASE = atan2(IM, RE) (0 for 0).
void MPH118(int OPT, float& MOD, float& PHASE, float& RE, float& IM);

} // namespace diffraction

#endif // DIFFRACTION_CYLINDER_SOLVER_H
