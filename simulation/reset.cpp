// reset.cpp: the one reset of all the process-wide state of the simulation library.
#include "simulation/reset.h"

#include "simulation/seaf83.h"

namespace simulation {

void reset()
{
  reset_EQINIT();
}

} // namespace simulation
