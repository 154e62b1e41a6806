// reset.cpp: the one reset of all the process-wide state of the loads library.
#include "loads/reset.h"

#include "loads/linearisation.h"
#include "loads/load_stage.h"
#include "loads/member_block.h"

namespace loads {

void reset()
{
  load_stage = {};
  MEMBER = {};
  reset_GLIN84();
}

} // namespace loads
