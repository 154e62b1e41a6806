// newwave_spectrum.cpp: the relations of the NewWave spectrum.
#include "input/blocks/newwave_spectrum.h"

#include <algorithm>
#include <cmath>

namespace input {

namespace {
// Three hours of waves: the most probable largest crest of 10800 / Tz waves.
constexpr float STORM_SECONDS = 10800.0f;
} // namespace

float newwave_zero_crossing_period(float TP, float GAMMA)
{
  const float G = GAMMA;
  return TP * ((G + 8.7853f) * G + 9.3257f) / ((1.02643f * G + 11.4093f) * G + 14.4671f);
}

float newwave_significant_height(float A, float TZ)
{
  return 4.0f * A / std::sqrt(2.0f * std::log(STORM_SECONDS / TZ));
}

float newwave_highest_energetic_frequency(std::span<const float> OMEG, std::span<const float> DENS)
{
  const std::size_t N = std::min(OMEG.size(), DENS.size());
  float PEAK = 0.0f;
  for (std::size_t i = 0; i < N; ++i)
    PEAK = std::max(PEAK, DENS[i]);
  const float FLOOR = NEWWAVE_NEGLIGIBLE_DENSITY * PEAK;
  float W = 0.0f;
  for (std::size_t i = 0; i < N; ++i) {
    if (!(DENS[i] > FLOOR))
      continue;
    W = std::max(W, std::fabs(OMEG[i]));
    if (i + 1 < N && !(DENS[i + 1] > FLOOR)) {
      // Linear between the points: the density reaches FLOOR short of the next point.
      const float SHARE = (DENS[i] - FLOOR) / (DENS[i] - DENS[i + 1]);
      W = std::max(W, std::fabs(OMEG[i] + SHARE * (OMEG[i + 1] - OMEG[i])));
    }
  }
  return W;
}

} // namespace input
