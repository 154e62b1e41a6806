// linear_terms.h: what every sum of the simulated sea takes from linear wave theory, the grid's
// syntheses (kinematics_file.cpp), the series at a point (direct_sea.cpp), its direct sums and
// their fast paths (direct_samples.cpp) and the grid levels (grid_levels.cpp): the phase shifts
// of the velocity and acceleration, the depth beyond which the water counts as deep, and the
// depth factors. One definition for all, so that the stored series, the sums that reproduce them
// and the levels chosen for them cannot drift apart.
// Notation: z up from still water, d the water depth, k the wave number [rad/m]; m. Single
// precision.
#ifndef SIMULATION_LINEAR_TERMS_H
#define SIMULATION_LINEAR_TERMS_H

#include <cmath>

namespace simulation {

//! The phase angle of a quarter cycle [rad], the shift of the vertical velocity and the
//! horizontal acceleration, as 1.5707963: one unit below the float nearest pi/2
//! (numerics::HALF_PI_F); the shifted phases of the stored series were made with it.
inline constexpr float QUARTER_CYCLE_PHASE = 1.5707963f;

//! The phase angle of half a cycle [rad], the shift of the vertical acceleration, as the
//! five-digit 3.1416 it has always been, not pi: the stored series and listings depend on it.
inline constexpr float HALF_CYCLE_PHASE = 3.1416f;

//! k d above which the depth factors take their deep-water form exp(k z).
inline constexpr float DEEP_WATER_KD = 6.28f;

//! Whether a wave of number K counts as in deep water at depth DEPTH: k d above DEEP_WATER_KD.
inline bool deep_water(float K, float DEPTH)
{
  return K * DEPTH > DEEP_WATER_KD;
}

//! The depth factors of linear theory at Z for the wave number K in water of depth DEPTH: of
//! the horizontal motion CH = cosh(k (z + d)) / sinh(k d), of the vertical SH = sinh(k (z + d))
//! / sinh(k d); both exp(k z) in deep water. Float library functions, in this order: the fast
//! paths of the direct sums reproduce them to rounding.
inline void depth_factors(float K, float Z, float DEPTH, float& CH, float& SH)
{
  if (deep_water(K, DEPTH)) {
    CH = std::exp(K * Z);
    SH = CH;
  } else {
    const float S = std::sinh(K * DEPTH);
    CH = std::cosh(K * (Z + DEPTH)) / S;
    SH = std::sinh(K * (Z + DEPTH)) / S;
  }
}

} // namespace simulation

#endif // SIMULATION_LINEAR_TERMS_H
