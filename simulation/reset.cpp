// reset.cpp: the one reset of all the process-wide state of the simulation library.
#include "simulation/reset.h"

#include "simulation/direct_sea.h"
#include "simulation/grid_reader.h"

namespace simulation {

void reset()
{
  reset_direct_sea();
  reset_grid_reader();
}

} // namespace simulation
