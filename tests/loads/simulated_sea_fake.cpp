// simulated_sea_fake.cpp: the member loads' queries of the simulated sea, with the tests' fakes
// (simulated_sea_fake.h).
#include "simulated_sea_fake.h"

#include "loads/simulated_sea.h"
#include "simulation/direct_samples.h"
#include "simulation/grid_kinematics.h"
#include "simulation/grid_reader.h"

namespace loads_test {
SeaFakes sea_fakes;
} // namespace loads_test

namespace loads {

using loads_test::sea_fakes;

void grid_surface_at(std::span<const float, 3> XYZ, float& ZW, int& IERR)
{
  if (sea_fakes.grid_surface != nullptr)
    sea_fakes.grid_surface(XYZ, ZW, IERR);
  else
    simulation::SURFEL(XYZ, ZW, IERR);
}

void grid_kinematics_at(std::span<const float, 3> XP, int& IERR)
{
  if (sea_fakes.grid_kinematics != nullptr)
    sea_fakes.grid_kinematics(XP, IERR);
  else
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
  if (sea_fakes.direct_samples != nullptr)
    sea_fakes.direct_samples(S, XP, I, NVAL, V0, V1, IERR);
  else
    simulation::direct_samples_at(S, XP, I, NVAL, V0, V1, IERR);
}

bool direct_series_available()
{
  return sea_fakes.direct_samples == nullptr || sea_fakes.direct_series != nullptr;
}

void direct_series_at(const DirectSeries& S,
                      std::span<const float, 3> XP,
                      std::span<float> SERIES,
                      int& IERR)
{
  if (sea_fakes.direct_series != nullptr)
    sea_fakes.direct_series(S, XP, SERIES, IERR);
  else
    simulation::direct_series_at(S, XP, SERIES, IERR);
}

} // namespace loads
