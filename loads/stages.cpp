// stages.cpp: NOTAVL84, the loads of the disabled conductor cards.
#include "loads/stages.h"

namespace loads {

void NOTAVL84(int& IERR)
{
  IERR = -1; // the loads of XXXX cards are not available: such an input always fails here
}

} // namespace loads
