// sead83.h: the deterministic sea-state set-up of a water depth: every wave of SEATAB.WAVE
// solved by its theory into the wave tables, its half-wave durations, its apparent period on a
// current, the breaking checks, and the wave-characteristics table of the listing.
#ifndef WAVES_SEAD83_H
#define WAVES_SEAD83_H

namespace waves {

//! SEAD83: solves wave 1 .. NWAVE of SEATAB.WAVE at SEATAB.DEPTH. Per wave: the deep-water
//! (H > 0.142 L0, L0 = g T^2 / 2 pi) and shallow-water (H > 0.78 DEPTH, the two as the cards
//! write them, so that 15.6 in 20 is at the limit) breaking checks, the theory's set-up (Airy
//! by AIRY83; the higher theories by their own set-ups), WMAX83, the half-wave durations (T2CT2T,
//! into WEXTR columns 3 and 4), and, with the API option, Doppler switch 0 and a current table, the
//! apparent period (INLCUR, APPT83: WAVE column 6 keeps the actual period, column 3 and a second
//! pass of checks and set-up take the apparent one); then the finite-depth check (H > 0.142 L of
//! the theory) and the wave's row of the table. A calm sea is neither checked nor solved; its
//! durations are half its period and its crest and trough 0. All comparisons with the limits are
//! strict. With option 10 of the OPTI card (relaxed limits) an exceeded limit is a warning, and the
//! waves that exceeded one are counted once each; otherwise it ends the wave. Each failed wave is
//! listed (error block with the cause) and the next wave follows; a theory code without a set-up
//! fails before its durations are sought. SEATAB.max_crest becomes the largest crest elevation, at
//! least 0. IERR: 0 when every wave succeeded; -1 (with the error return and the count of failed
//! waves) when one failed.
void SEAD83(int& IERR);

//! WMAX83: when both the drag and the inertia coefficient tables are given, keeps the Airy
//! solution of wave IWAVE in WAVTAB.WACOA (WACO columns 1-5; AIRY83 is run first unless ITHEO
//! is Airy, whose solution WACO already holds); otherwise does nothing.
//! IERR: set to 0; -1 when AIRY83 failed (with the error return).
void WMAX83(int IWAVE, int ITHEO, int& IERR);

//! T2CT2T: the half-wave durations of wave IWAVE (period T, theory ITHEO, depth DEPTH, height
//! H): the first time tz after the crest at which the surface where the crest stands at time 0
//! (the origin; for a NewWave its focus, at the card's horizontal shift along the heading)
//! falls to still water, with TC = 2 tz above still water and TT = T - TC below. The surface
//! is taken from WSUR84 with WAVSTA set to the wave at heading 0, the tank switched off and the
//! NewWave card's common phase shift THETA set to 0 (both put back at every exit), so that a
//! NewWave has the durations of its own crest whatever its shift and phase. Steps of T / NDIV
//! (NDIV from 4), halved after each step that stays above water, until a step lands within
//! e = (crest elevation) / 1000 of still water or brackets the crossing; then regula falsi on
//! the bracket, a bracket narrower than e starting again with one more division. A calm sea
//! gives TC = TT = T / 2.
//! IER: 0; -1 the surface query failed; -2 no crossing before half a period (also after 40
//! halvings of the step, when the steps no longer move); -3 more than 50 regula-falsi
//! evaluations, or more than 64 divisions. TC and TT are written only on success.
void T2CT2T(int IWAVE, float T, int ITHEO, float DEPTH, float H, float& TC, float& TT, int& IER);

} // namespace waves

#endif // WAVES_SEAD83_H
