// member_tasks.cpp: the registered grid kinematics of the simulated sea.
#include "loads/member_tasks.h"

namespace loads {

namespace {
GridKinematicsFn registered_grid_kinematics = nullptr;
} // namespace

void register_grid_kinematics(GridKinematicsFn FN)
{
  registered_grid_kinematics = FN;
}

GridKinematicsFn grid_kinematics()
{
  return registered_grid_kinematics;
}

} // namespace loads
