// current_profile.h: the in-line current profile of a current table along a wave heading, and
// the apparent wave period of a deterministic wave on that current (Doppler effect under the
// API RP 2A-WSD rules): the period seen from a frame that moves with an effective in-line
// current.
// Notation: z up from the sea floor, still water at z = DEPTH; speeds along the wave heading.
#ifndef WAVES_CURRENT_PROFILE_H
#define WAVES_CURRENT_PROFILE_H

#include "platform/array.h"

namespace waves {

// Columns of a ProfileTable.
constexpr int PROFILE_HEIGHT = 1; // height above the floor
constexpr int PROFILE_SPEED = 2;  // the in-line speed

//! The in-line profile: TABLE(J, C), columns PROFILE_...; rows 1 .. NLEV, row 1 at the floor,
//! row NLEV at still water.
using ProfileTable = platform::Array2<double, 30, 2>;

//! INLCUR: the in-line profile of current table ICUR (position in CURTAB) along HEADING
//! [degrees] for the water depth DEPTH. A level's in-line speed is its speed when the table's
//! direction flag is 1, otherwise VX cos(beta) + VY sin(beta). Levels within 1e-6 DEPTH of
//! the floor or of still water count as lying there. Row 1 (z = 0) takes the speed of a floor
//! level, or interpolates linearly between the last level below the floor and the next level;
//! rows 2 .. NLEV - 1 are the levels inside the water column; row NLEV (z = DEPTH) takes the
//! speed of a level at still water, or interpolates between the level below and the first
//! level above still water. NLEV is at most 30.
//! IER: 0; -1 fewer than two levels (or ICUR not a table); -2 no level at or below the floor;
//! -3 no level at or above still water. On an error NLEV is the table's level count (0 for no
//! table) and TABLE is not written.
void INLCUR(int ICUR, float HEADING, float DEPTH, int& NLEV, ProfileTable& TABLE, int& IER);

//! APPRES: the residual of a trial wave length LAMBDA for the apparent period of APPT83:
//! LAMBDA / T - sqrt(g LAMBDA tanh(k d) / 2 pi) - Ueff, k = 2 pi / LAMBDA, positive when the
//! length is too long for the period. Ueff = (2k / sinh 2kd) * integral of U(z) cosh(2kz) over
//! the water column, U linear between the profile rows (0 for fewer than two rows), in closed
//! form with every exponential scaled to at most 1. Reads the state APPT83 leaves; double
//! precision.
double APPRES(double LAMBDA);

//! APPT83: the apparent period TAPP of a wave of actual period T on the in-line profile
//! (NLEV, TABLE) in depth D with gravity G: the wave length LAMBDA at which the absolute phase
//! speed LAMBDA / T equals the linear intrinsic phase speed plus the effective current
//! (APPRES = 0), found by ROOTBR (tolerance 1e-5) on a bracket grown from (L0 / 2, 2 L0), L0
//! the deep-water length of T: up to 10 doublings or halvings in the direction in which the
//! residual falls. TAPP is the linear period of LAMBDA; UEFF = LAMBDA (1/T - 1/TAPP).
//! IER: 0; 1 when no sign change was found (LAMBDA, TAPP, UEFF not written).
void APPT83(double L0,
            double D,
            double G,
            double T,
            int NLEV,
            const ProfileTable& TABLE,
            double& LAMBDA,
            double& TAPP,
            double& UEFF,
            int& IER);

//! Clears the state APPT83 leaves for APPRES (part of waves::reset).
void reset_APPRES();

} // namespace waves

#endif // WAVES_CURRENT_PROFILE_H
