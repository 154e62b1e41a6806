// reset.cpp: the one reset of all the process-wide state of the simulation library.
#include "simulation/reset.h"

#include "simulation/direct_sea.h"

namespace simulation {

void reset()
{
  reset_direct_sea();
}

} // namespace simulation
