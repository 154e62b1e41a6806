// job_scale.cpp: the scale of a job against full scale in metres (job_scale.h).
#include "loads/job_scale.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"

namespace loads {

namespace {

constexpr float METRE_GRAVITY = 9.81f;
// Gravity within this share of 9.81 is taken for the metre (9.80665, 9.8 included).
constexpr float METRE_SHARE = 0.01f;
// The shallowest full-scale site [m]: shallower water is taken for a model basin's.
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

// The scales of the gravity and the depth they were last computed for. The member loads ask for
// them at every member and step; the two inputs change between water depths only (and while the
// harmonic pass cuts at its crest), so they are computed again only when an input's bits differ.
struct JobScales {
  bool known = false;
  std::uint32_t GRAV = 0, DEPTH = 0; // the bits of EXECTL.GRAV and SEATAB.DEPTH
  float length = 1.0f, speed = 1.0f;
};
JobScales scales;

const JobScales& current_scales()
{
  const auto GRAV = std::bit_cast<std::uint32_t>(input::EXECTL.GRAV);
  const auto DEPTH = std::bit_cast<std::uint32_t>(input::SEATAB.DEPTH);
  if (!scales.known || GRAV != scales.GRAV || DEPTH != scales.DEPTH) {
    const float unit = length_unit();
    const float share = basin_share(unit);
    scales = {true, GRAV, DEPTH, unit * share, unit * std::sqrt(share)};
  }
  return scales;
}

} // namespace

float job_length_scale()
{
  return current_scales().length;
}

float job_speed_scale()
{
  return current_scales().speed;
}

void reset_job_scale()
{
  scales = {};
}

} // namespace loads
