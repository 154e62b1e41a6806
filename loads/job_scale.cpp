// job_scale.cpp: the scale of a job against full scale in metres (job_scale.h).
#include "loads/job_scale.h"

#include <algorithm>
#include <cmath>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"

namespace loads {

namespace {

constexpr float METRE_GRAVITY = 9.81f;
// Gravity within this share of 9.81 is taken for the metre (9.80665, 9.8 included).
constexpr float METRE_SHARE = 0.01f;
// The shallowest full-scale site [m]: shallower water is a model basin's.
constexpr float SHALLOWEST_SITE = 5.0f;

//! The length unit [per m] that gravity tells.
float length_unit()
{
  const float ratio = input::EXECTL.GRAV / METRE_GRAVITY;
  return std::fabs(ratio - 1.0f) < METRE_SHARE || !(ratio > 0.0f) ? 1.0f : ratio;
}

//! The basin's share of the lengths: the depth over the shallowest site, at most 1.
float basin_share(float UNIT)
{
  const float depth_m = input::SEATAB.DEPTH / UNIT;
  return depth_m > 0.0f ? std::min(1.0f, depth_m / SHALLOWEST_SITE) : 1.0f;
}

} // namespace

float job_length_scale()
{
  const float unit = length_unit();
  return unit * basin_share(unit);
}

float job_speed_scale()
{
  const float unit = length_unit();
  return unit * std::sqrt(basin_share(unit));
}

} // namespace loads
