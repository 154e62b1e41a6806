// sea_stand_ins.h: stand-ins for the simulated sea that the tests and benchmarks set in place of
// the simulation library's queries the member loads call (loads/simulated_sea.h). The program
// sets none, and no library file but simulated_sea.cpp includes this header: while a stand-in is
// nullptr the member loads call the simulation library.
// Notation: structure coordinates with z up from the mudplane (the sea floor).
#ifndef LOADS_SEA_STAND_INS_H
#define LOADS_SEA_STAND_INS_H

#include <span>

#include "loads/blocks/direct_sea.h"

namespace loads {

//! Test stand-ins for the simulated sea, with the contracts of the routines they replace.
struct SeaStandIns {
  //! For simulation::SURFEL: the elevation ZW above the floor at the point XYZ.
  void (*grid_surface)(std::span<const float, 3> XYZ, float& ZW, int& IERR) = nullptr;
  //! For simulation::ACCVEL: WAVSTA.WVEL and WACC at the point XP, in member axes.
  void (*grid_kinematics)(std::span<const float, 3> XP, int& IERR) = nullptr;
  //! For simulation::direct_samples_at: samples I - 1 into V0 and I into V1 at XP.
  void (*direct_samples)(const DirectSeries& S,
                         std::span<const float, 3> XP,
                         int I,
                         int NVAL,
                         std::span<float, 7> V0,
                         std::span<float, 7> V1,
                         int& IERR) = nullptr;
  //! For simulation::direct_series_at: the whole series at XP. A sea whose samples are stood in
  //! for has whole series only when this is set too (they must agree with its samples).
  void (*direct_series)(const DirectSeries& S,
                        std::span<const float, 3> XP,
                        std::span<float> SERIES,
                        int& IERR) = nullptr;
};
extern SeaStandIns sea_stand_ins;

} // namespace loads

#endif // LOADS_SEA_STAND_INS_H
