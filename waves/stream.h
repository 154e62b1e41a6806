// stream.h: stream-function waves: the set-up of a deterministic wave of order N (a Fourier
// series of the stream function fitted in the least-squares sense to the dynamic surface
// condition at 37 points of the half wave), its iteration, surface and linear-algebra
// routines, and the surface and particle kinematics of a solved wave at a point.
// Notation: z up from the sea floor, still water at z = D; in the frame moving with the wave,
// psi = (U - C)(z - D) + Omega z^2 / 2 - sum X(n+1) sinh(n k z) cos(n theta), n = 1 .. N,
// theta = k x - w t (crest at 0), L = X(1), k = 2 pi / L, C = L / T; the surface is the
// streamline psi = -X(N+2). The current U and the shear Omega are 0 throughout. All solution
// arithmetic in double precision, in WTHCOM.
#ifndef WAVES_STREAM_H
#define WAVES_STREAM_H

#include <span>

#include "platform/array.h"

namespace waves {

//! The largest order: the bordered least-squares system of N + 4 unknowns holds 26.
constexpr int MAX_STREAM_ORDER = 22;

//! SSFN83: the stream-function solution of wave IWAVE of SEATAB.WAVE at SEATAB.DEPTH (order N
//! from the first sea state of the wave, SEAST column 2; from the code's decimals when no sea
//! state names it). The breaking index HB = 0.873 (g/32.185) T^2 tanh(28.7572975 d/(g T^2))
//! (Dean's breaking index in any gravity unit) bounds the height; damping 0.3 or 0.5; first
//! guess from the linear length; STREAM until it needs no restart. On success WACO columns 1
//! (L), 2 (N + 1) and 3-27 (X(1) .. X(25)), WAVTAB.stream_X, and WEXTR columns 1 and 2 (the
//! surface at the crest and, negated, at the trough).
//! IERR: set to 0; -1 no convergence; -2 height above the breaking height; -3 order outside
//! 1 .. 22; -4 the harmonics of the wave exceed double precision (N k (d + H) above 700: a
//! wave far too short for its depth at this order). Failures are listed; WACO, stream_X and
//! WEXTR are then left as they were.
void SSFN83(int IWAVE, int& IERR);

//! STREAM: iterates FSCALC and CFF for the wave in WTHCOM (HTD: height, period, depth) at the
//! NPTS phases PHASE, at most 20 corrections and a final evaluation. RESTART 1: the error sum
//! grew beyond that of the first iteration, the damping was lowered by 0.1 and the solution
//! must start again; FAIL 1: the damping reached 0 (convergence impossible, listed).
void STREAM(std::span<const float, 3> HTD,
            int NPTS,
            platform::View1<const double> PHASE,
            int& RESTART,
            int& FAIL);

//! CFF: one damped Gauss-Newton correction of X(1 .. N+2) (damping DAMP): the Bernoulli
//! function at the NPTS points ETA, its mean R, the errors EMSL (Simpson integral of eta) and
//! ERMS (rms of B - R), and, unless FINAL is set, the bordered normal equations (mean level
//! and height constraints by multipliers) solved by GELIM. A singular system is listed and
//! corrects nothing. ITER numbers the iteration in the notes.
void CFF(int NPTS,
         double DAMP,
         int FINAL,
         double& EMSL,
         double& ERMS,
         int ITER,
         platform::View1<const double> ETA);

//! FSCALC: the surface ETA(j) at the NPTS points of the tables (ETA in: the first guesses) by
//! ETAPT. KMODE other than 2 also gives the height error HERR = H - (ETA(1) - ETA(NPTS)).
void FSCALC(int KMODE, double& HERR, int NPTS, float H, platform::View1<double> ETA);

//! ETAPT: the surface elevation ETA at table point J: a Newton step, then third-order steps
//! with a Hermite-cubic curvature, until the relative change is at most 0.001. NIT: the steps;
//! NOCONV set to 1 (never cleared) when 20 did not converge.
void ETAPT(int J, double& ETA, int& NIT, int& NOCONV, double SHEAR);

//! PSIRES: the surface condition F = psi(D + ETA) + X(N+2) at point J and dF/dETA.
void PSIRES(double ETA, double& F, double& DF, int J, double SHEAR);

//! GELIM: solves A X = B for the N x N matrix A (stored by columns, leading dimension N) by
//! Gaussian elimination with partial pivoting (the first largest pivot); B becomes X. KS 1
//! (B then partly reduced) when a pivot is exactly zero, else 0. A is overwritten.
void GELIM(platform::View2<double> A, platform::View1<double> B, int N, int& KS);

//! SFNKIN: u, w and the particle accelerations ax, az (convective terms included: the flow is
//! steady in the wave frame) at height Z above the floor, for the phase of table point 1 and
//! the length L; into WTHCOM.
void SFNKIN(float L, float Z);

//! Surface height above the floor of the stream-function wave WAVSTA.IW at the horizontal
//! position of XP at WAVSTA.TIME: its solution into WTHCOM, the harmonic tables of its phase
//! (by recurrence), and FSCALC from (H/2) cos theta.
float stream_surface(std::span<const float, 3> XP);

//! Particle velocity VEL and acceleration ACC (material) of the stream-function wave WAVSTA.IW
//! at XP, unscaled and in global axes: the surface ZW at the point's phase, z clipped to it,
//! SFNKIN; each value rounded to single precision. A point more than 1 % of the height below
//! the wave's trough (SEATAB.WEXTR) cannot be clipped: its surface is not solved, and ZW is the
//! trough level. Between trough and crest the same holds for a point more than 1 % of the
//! height below the surface's lowest level over the step of cos theta that holds its phase
//! (a table of the surface at 65 values of cos theta, made once per wave by the first query
//! that needs it, of use when the surface falls monotonically from crest to trough): ZW is
//! then that level. Otherwise ZW is the surface solved as stream_surface solves it. Allocates
//! nothing; the wave's constants kept from the last query of the same wave
//! (forget_stream_wave); one sine and cosine (cos_sin), one exponential per surface iterate
//! and one for the kinematics; the harmonics by products, turned in the loop of the sums.
void stream_kinematics(std::span<const float, 3> XP,
                       std::span<float, 3> VEL,
                       std::span<float, 3> ACC,
                       float& ZW);

//! cos X and sin X in double precision, within an ulp or so of the correctly rounded values, at
//! about half the time of the library's sincos: table-driven (Tang 1991): reduction by pi/32 in
//! two parts (Cody & Waite 1980), a table of cos(j pi/32), the Taylor series on [-pi/64, pi/64]
//! and the addition theorems; no branch on the quadrant. |X| of 1e5 or more by the library.
//! The phase of the stream-function queries. Measured (one core, a chain of dependent calls):
//! 20 ns against 25 ns for the fdlibm polynomials on [-pi/4, pi/4] it replaced, same accuracy
//! (largest error 1.14e-16 against a long-double reference over 2e6 phases in [-200, 200]).
void cos_sin(double X, double& C, double& S);

//! The point queries keep the wave they last loaded into WTHCOM, with its constants; whatever
//! else writes WTHCOM (the rewrite by WSUR84 and WKIN84, the set-ups) makes them load it again.
void forget_stream_wave();

} // namespace waves

#endif // WAVES_STREAM_H
