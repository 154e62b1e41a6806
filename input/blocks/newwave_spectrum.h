// newwave_spectrum.h: the relations of the NewWave spectrum (Pierson-Moskowitz or JONSWAP of
// peak period TP) that both the input checks and the NewWave set-up use, so that the checks
// refuse exactly what the set-up could not carry.
#ifndef INPUT_BLOCKS_NEWWAVE_SPECTRUM_H
#define INPUT_BLOCKS_NEWWAVE_SPECTRUM_H

#include <span>

namespace input {

//! The highest component frequency of the NewWave set-up, in units of 1 / TP.
inline constexpr float NEWWAVE_HIGHEST_FREQUENCY = 3.5f;

//! The zero up-crossing period of the JONSWAP spectrum of peak period TP and peak factor GAMMA
//! (1 for Pierson-Moskowitz): TZ = TP ((g + 8.7853) g + 9.3257) / ((1.02643 g + 11.4093) g +
//! 14.4671) with g = GAMMA [s].
float newwave_zero_crossing_period(float TP, float GAMMA);

//! The significant wave height of the sea whose most probable largest crest in three hours
//! (10800 / TZ waves) is A: HS = 4 A / sqrt(2 ln(10800 / TZ)) [length unit of A].
float newwave_significant_height(float A, float TZ);

//! The share of a spectrum's highest density at or below which a component carries no energy
//! worth the name: a current that blocks it leaves the NewWave as it is. A user table starting
//! at omega 0 with density 0 there was refused on any opposing current, and the resampled
//! density of a table point of density 0 is that 0 give or take its rounding.
inline constexpr float NEWWAVE_NEGLIGIBLE_DENSITY = 1.0E-6f;

//! The highest angular frequency [rad/s] up to which the user spectrum of the points OMEG(i),
//! DENS(i) (rising frequencies, densities linear between them) carries energy: its density is
//! above NEWWAVE_NEGLIGIBLE_DENSITY times its highest. Where the density falls to that level
//! between two points, the frequency at which it does. 0 for a table without a positive density.
float newwave_highest_energetic_frequency(std::span<const float> OMEG, std::span<const float> DENS);

} // namespace input

#endif // INPUT_BLOCKS_NEWWAVE_SPECTRUM_H
