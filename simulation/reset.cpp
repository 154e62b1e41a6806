// reset.cpp: the one reset of all the process-wide state of the simulation library.
#include "simulation/reset.h"

#include "simulation/direct_samples.h"
#include "simulation/direct_sea.h"
#include "simulation/grid_reader.h"
#include "simulation/seaf83.h"

namespace simulation {

void reset()
{
  reset_direct_sea();
  reset_direct_samples();
  reset_grid_reader();
  reset_EQINIT();
}

} // namespace simulation
