// steady_points.h: the load points of a member that stays below the wave trough all through a
// sea state stay where they are from step to step. Where the wave's motion down there is one
// harmonic in time (an Airy wave, neither stretched nor scattered by a tank), the surface and the
// kinematics at those points follow from their values at two times of the sea state; where the
// coefficients depend on the point alone, they are those of the first step. The member loads
// keep both at the first step of the sea state and use them at the others.
// Notation: times [s], phases [rad]; velocities and accelerations in member axes.
#ifndef LOADS_STEADY_POINTS_H
#define LOADS_STEADY_POINTS_H

#include <array>

#include "loads/coefficients.h"
#include "loads/morison.h"

namespace loads {

inline constexpr int MAX_STEADY_POINTS = 21;

//! What a point keeps: the elevation of the surface over it above still water, the wave particle
//! velocity and acceleration at the two times, and its coefficients.
struct SteadyPoint {
  std::array<float, 2> ETA{};
  std::array<std::array<float, 3>, 2> VEL{};
  std::array<std::array<float, 3>, 2> ACC{};
  PointCoefficients coefficients{};
};

//! The kept values of every point laid out by quantity, with the Morison factors of the kept
//! coefficients and the sums of the coefficients and diameters over the points, so that a step
//! that uses both runs through the points in one loop the compiler vectorises.
inline constexpr int STEADY_LANES = 24; // MAX_STEADY_POINTS rounded up to a multiple of 8
struct SteadyPack {
  using Lanes = std::array<float, STEADY_LANES>;
  bool ready = false;
  std::array<Lanes, 2> ETA{};
  std::array<std::array<Lanes, 3>, 2> VEL{};
  std::array<std::array<Lanes, 3>, 2> ACC{};
  Lanes CI1{}, CI2{}, CI3{}, CD1{}, CD3{}, HD{}, KA{}; // MorisonFactors by point
  std::array<float, 6> CSUM{}; // CD1 .. CM3 summed over the points in their order
  float DSIN_SUM = 0.0f;
  float DSDR_SUM = 0.0f;
};

struct SteadyPoints {
  bool valid = false;        // kept for the member IBELM in the sea state ISEA
  bool kinematics = false;   // the two-time values are kept
  bool coefficients = false; // the coefficients are kept
  int IBELM = 0;
  int ISEA = 0;
  int NP = 0;
  double OMEGA = 0.0;     // angular frequency of the wave
  double T0 = 0.0;        // the first time
  double ALPHA = 0.0;     // the wave's phase from the first to the second time, about pi/2
  float SIN_ALPHA = 1.0f; // its sine and cotangent
  float COT_ALPHA = 0.0f;
  std::array<float, 2> ETA1{}; // the surface over the two ends at the two times, above still
  std::array<float, 2> ETA2{}; // water
  std::array<SteadyPoint, MAX_STEADY_POINTS> P{};
  float A = 1.0f; // the weights of the two times at the step's time
  float B = 0.0f;
  SteadyPack pack{}; // built from P at the first step that uses both
};
extern SteadyPoints steady_points;

//! Drops what was kept: the next member or sea state starts afresh.
void forget_steady_points();

//! True when the surface and the kinematics of the current wave are one harmonic in time at
//! every point below its trough (an Airy wave, not stretched, no tank).
bool harmonic_below_trough();

//! Marks the kept values as those of the member IBELM in the sea state ISEA with NP points, the
//! first time T0 and the second T1, for a wave of angular frequency OMEGA.
void start_steady_points(int IBELM, int ISEA, int NP, float T0, float T1, float OMEGA);

//! Builds steady_points.pack from the kept points for the water density RHO.
void pack_steady_points(float RHO);

//! Sets the weights A and B for the time TIME.
void steady_weights(float TIME);

//! The value at the step's time of a value kept at the two times.
inline float steady_value(const std::array<float, 2>& V)
{
  return steady_points.A * V[0] + steady_points.B * V[1];
}
inline std::array<float, 3> steady_value(const std::array<std::array<float, 3>, 2>& V)
{
  const float A = steady_points.A, B = steady_points.B;
  return {A * V[0][0] + B * V[1][0], A * V[0][1] + B * V[1][1], A * V[0][2] + B * V[1][2]};
}

} // namespace loads

#endif // LOADS_STEADY_POINTS_H
