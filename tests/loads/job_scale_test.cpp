// job_scale_test.cpp: the job's length and speed scales against their closed form, unit times
// min(1, depth in metres / 5) and unit times its root, through a run of changes of gravity and
// depth in which each scale must follow the inputs of the moment, never the ones it was last
// computed for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "loads/job_scale.h"
#include "shell/driver/reset_process.h"

namespace loads_job_scale_test {

namespace {

struct ScaleCase {
  float GRAV, DEPTH; // in the job's units
  double UNIT;       // the length unit that GRAV tells [per m]
};

// In order: each case changes gravity, the depth or both against the one before it.
constexpr ScaleCase CASES[] = {
  {9.81f, 100.f, 1.0},                    // metres at sea: exactly 1
  {9.81f, 2.f, 1.0},                      // 2 m of water: 0.4
  {9810.f, 2.f, 1000.0},                  // the same depth in millimetres is 2 mm of water
  {9810.f, 100000.f, 1000.0},             // 100 m in millimetres
  {9.81f, 100000.f, 1.0},                 // gravity back to metres, the depth kept: 100 km
  {9.81f, 1.f, 1.0},                      // a 1:100 model of a 100 m site: 0.2
  {9.80665f, 1.f, 1.0},                   // standard gravity is the metre
  {9.81f / 0.3048f, 328.08f, 1 / 0.3048}, // feet
  {0.f, 328.08f, 1.0},                    // no gravity tells no unit: the metre
  {9.81f, 0.f, 1.0},                      // no depth: no model's share
};

TEST(JobScale, FollowsEveryChangeOfGravityAndDepth)
{
  shell::reset_process();
  for (const ScaleCase& c : CASES) {
    input::EXECTL.GRAV = c.GRAV;
    input::SEATAB.DEPTH = c.DEPTH;
    const double depth_m = c.DEPTH / c.UNIT;
    const double share = depth_m > 0.0 ? std::min(1.0, depth_m / 5.0) : 1.0;
    // Single precision throughout: 2e-6 relative.
    for (int again = 0; again < 2; ++again) { // computed, then kept
      EXPECT_NEAR(loads::job_length_scale(), c.UNIT * share, 2e-6 * c.UNIT * share)
        << "GRAV " << c.GRAV << ", DEPTH " << c.DEPTH;
      EXPECT_NEAR(loads::job_speed_scale(), c.UNIT * std::sqrt(share), 2e-6 * c.UNIT)
        << "GRAV " << c.GRAV << ", DEPTH " << c.DEPTH;
    }
  }
  // Exactly 1 in metres in 5 m of water or more, where the margins keep their old values.
  input::EXECTL.GRAV = 9.81f;
  input::SEATAB.DEPTH = 5.f;
  EXPECT_EQ(loads::job_length_scale(), 1.f);
  EXPECT_EQ(loads::job_speed_scale(), 1.f);
}

} // namespace

} // namespace loads_job_scale_test
