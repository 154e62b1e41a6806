// reset.cpp: the one reset of all the process-wide state of the loads library.
#include "loads/reset.h"

#include "loads/api.h"
#include "loads/coefficients.h"
#include "loads/load_stage.h"
#include "loads/member_block.h"
#include "loads/point_inputs.h"

namespace loads {

void reset()
{
  load_stage = {};
  MEMBER = {};
  coefficient_inputs = {};
  coefficient_selection = {};
  api_print_values = {};
}

} // namespace loads
