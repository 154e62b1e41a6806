// linear_morison.h: the frequency-domain Morison force at a point of a member: the complex Airy
// kinematics of the current heading and period (WVAF84) and the drag made linear in the wave
// velocity, by the stochastic linearisation of the sea-state spectrum or harmonically over one
// period of the given amplitude (MORF84).
// Notation: complex amplitudes Q of q(t) = Re(Q e^{i w t}); the surface elevation of the heading
// b is Re(a e^{i (w t - theta)}), theta = k (x cos b + y sin b); z up from the sea floor, still
// water at z = DEPTH; member axes (MEMBER.ROTM turns global vectors into them), axis 2 along the
// member; forces per unit length and unit wave amplitude.
#ifndef LOADS_LINEAR_MORISON_H
#define LOADS_LINEAR_MORISON_H

#include <span>

namespace loads {

//! WVAF84: the complex particle velocity and acceleration of the linear wave at P (x, y, z) for
//! the period IOMG of harmonic_counters (w = SEATAB.WAVFRQ(WAVFRQ_HEAD + IOMG)), the wave number k
//! in WAVSTA.TIME, the amplitude WAVSTA.H and the heading's CBETA, SBETA, into
//! harmonic_kinematics.CWVEL and CWACC in member axes. Velocity (w a fh cos b, w a fh sin b,
//! i w a fv) e^{-i theta}, acceleration i w times it, with fh = cosh(k z')/sinh(k d) and
//! fv = sinh(k z')/sinh(k d), or both exp(k (z' - d)) when k d > 10; z' = min(z, d): points
//! above still water get the kinematics of still water. Airy (1845) linear theory.
//! IERR: unchanged; -3 when a value of its trace lines is not finite (the member's loads named in
//! place of the line, and the error return). Traces from print level 7 (entry, exit), 8, 9 and
//! 10.
void WVAF84(std::span<const float, 3> P, int& IERR);

//! MORF84: drag and inertia force per unit length at P with the inertia and drag diameters
//! DSIN and DSDR, from harmonic_kinematics (the caller's WVAF84 at P, or zeros), the current
//! MEMBER.CVEL and the coefficients CD1, CD3, CM1, CM3 of MEMBER; components 1 and 3 (member
//! normals), component 2 always 0. HRFD + i HIFD: drag, HRFI + i HIFI: inertia (Morison et al.
//! 1950: rho CM pi D^2/4 times the acceleration), both per unit wave amplitude (divided by
//! WAVSTA.H); HCFD(c) the factor of the constant current drag HCFD(c) CVEL(c) (0 where
//! |CVEL(c)| < 1e-6). By EXECTL.LINMET: 1, |u| u of the Gaussian sea replaced by
//! E[|u| u] + ALFA (u - m) (EQCOEF, Borgman 1967); 2, the horizontal and the vertical wave
//! velocity each made linear with its own amplitude, |u| u -> |A| A e^{-i theta}, and the mean
//! drag of the current over one period by the 11-point Gauss-Legendre rule. An amplitude
//! WAVSTA.H not above 0 gives zero harmonic forces (the current's drag stays) and a warning,
//! listed once per period of the run.
//! IERR: never cleared; -1 when EQCOEF fails, -2 for a LINMET other than 1 and 2, -3 when a value
//! of its or WVAF84's trace lines is not finite (the member's loads named in place of the line),
//! or a drag term as formed is (the member's loads named: a current below 1e-6 would drop its
//! factor), each with the error return (outputs zero, or as far as formed). Traces from print
//! level 7 to 10.
void MORF84(std::span<const float, 3> P,
            float DSIN,
            float DSDR,
            std::span<float, 3> HRFD,
            std::span<float, 3> HIFD,
            std::span<float, 3> HCFD,
            std::span<float, 3> HRFI,
            std::span<float, 3> HIFI,
            int& IERR);

//! Forgets which periods had their zero-amplitude warning (the start of a run). Part of
//! loads::reset().
void reset_MORF84();

//! ON: from now on MORF84 keeps the stochastic drag linearisation (EQCOEF's ALFA and CFVEC) of
//! each point and hands it to the later periods of the sea state, whose EQCOEF inputs (the
//! point's level, the heading, the member's axis and the current) are the same, bit for bit,
//! as are then the results. OFF: it keeps none. Either way what was kept is forgotten. The
//! harmonic member loop turns it on at each sea state of a member and off after the last, so
//! that the velocity moments never change under what is kept. Below print level 3 only, where
//! EQCOEF lists nothing.
void keep_linearised_drag(bool ON);

} // namespace loads

#endif // LOADS_LINEAR_MORISON_H
