// newwave_spectrum.cpp: the relations of the NewWave spectrum.
#include "input/blocks/newwave_spectrum.h"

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

} // namespace input
