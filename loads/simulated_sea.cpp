// simulated_sea.cpp: the simulated sea of the member loads: the simulation library's queries.
// The routines are kept in a file of their own, so that a test program may link its own sea in
// their place.
#include "loads/simulated_sea.h"

#include "simulation/direct_samples.h"
#include "simulation/grid_kinematics.h"
#include "simulation/grid_reader.h"

namespace loads {

void grid_surface_at(std::span<const float, 3> XYZ, float& ZW, int& IERR)
{
  simulation::SURFEL(XYZ, ZW, IERR);
}

void grid_kinematics_at(std::span<const float, 3> XP, int& IERR)
{
  simulation::ACCVEL(XP, IERR);
}

void direct_samples_at(const DirectSeries& S,
                       std::span<const float, 3> XP,
                       int I,
                       int NVAL,
                       std::span<float, 7> V0,
                       std::span<float, 7> V1,
                       int& IERR)
{
  simulation::direct_samples_at(S, XP, I, NVAL, V0, V1, IERR);
}

bool direct_series_available()
{
  return true;
}

void direct_series_at(const DirectSeries& S,
                      std::span<const float, 3> XP,
                      std::span<float> SERIES,
                      int& IERR)
{
  simulation::direct_series_at(S, XP, SERIES, IERR);
}

} // namespace loads
