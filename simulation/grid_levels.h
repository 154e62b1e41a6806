// grid_levels.h: the levels of the simulation grid below still water: close near the surface,
// where the short waves of the cut-off period still move the water, and ever further apart
// below, down to the sea floor or to where the longest waves of the sea state have faded.
// Notation: z up from still water (0 at the top level, negative below), metres; periods [s].
#ifndef SIMULATION_GRID_LEVELS_H
#define SIMULATION_GRID_LEVELS_H

#include <span>

namespace simulation {

//! Most levels the grid stores.
constexpr int MAX_GRID_LEVELS = 10;

//! ARYFAC: the depth factor of linear-wave velocity FAC at level Z for the wave of period
//! PERIOD: exp(k Z) when k DEPTH > 6.28, else cosh(k (DEPTH + Z)) / sinh(k DEPTH), with k from
//! the dispersion relation (WK118, tolerance 1e-5). Single precision.
void ARYFAC(float DEPTH, float TWOPI, float GRAV, float PERIOD, float Z, float& FAC);

//! CUTDEP: the wave length L whose depth factor at Z (k = 6.28 / L) has fallen to 0.05: from
//! L = -2 Z shortened by 1 percent a try, at most 500 tries (NTRY returns how many).
void CUTDEP(float DEPTH, float Z, float& L, int& NTRY);

//! WKLEV: the levels ZPOINT and their lattice spacings DLEX. RLAMIN, the shortest wave length
//! resolved (twice the grid spacing), is set to the deep-water length of TCUT when below 1e-6.
//! DZ = RLAMIN / 2. Levels 1 to 3 lie DZ apart from 0; further levels DZ apart while the depth
//! factor of the wave of length 2 RLAMIN at the level above exceeds 0.05, then each a quarter of
//! CUTDEP's length at the level above deeper; at most int(DEPTH / DZ) + 2 levels. The level
//! where the factor of the period 1.5 TZ is 0.01 or less is the last, and so is one at or below
//! the floor (put at -DEPTH). LREM is 0 for every level. LEV returns the count of all levels
//! the rules give; only the first 10 are stored (more is the caller's error).
void WKLEV(float TWOPI,
           float GRAV,
           float DEPTH,
           float TZ,
           float TCUT,
           float& RLAMIN,
           std::span<float, MAX_GRID_LEVELS> ZPOINT,
           std::span<float, MAX_GRID_LEVELS> DLEX,
           int& LEV,
           std::span<int, MAX_GRID_LEVELS> LREM);

} // namespace simulation

#endif // SIMULATION_GRID_LEVELS_H
