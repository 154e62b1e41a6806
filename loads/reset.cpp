// reset.cpp: the one reset of all the process-wide state of the loads library.
#include "loads/reset.h"

#include "loads/added_mass.h"
#include "loads/api.h"
#include "loads/blocks/load_histories.h"
#include "loads/blocks/load_stage.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/coefficients.h"
#include "loads/direct_points.h"
#include "loads/direct_series_store.h"
#include "loads/harmonic.h"
#include "loads/job_scale.h"
#include "loads/linearisation.h"
#include "loads/member_step.h"
#include "loads/morison.h"
#include "loads/node_loads.h"
#include "loads/point_inputs.h"
#include "loads/steady_points.h"
#include "loads/summary.h"
#include "loads/time_steps.h"
#include "loads/wind_loads.h"

namespace loads {

// Shared blocks are assigned their default member values in place, while state private to another
// source file, such as the node-load window, is cleared through its owner's reset function.
void reset()
{
  load_stage = {};
  history_area = {};
  MEMBER = {};
  member_step = {};
  direct_points = {};
  reset_direct_series_store();
  // Not all zero afterwards: crest returns to true, its default member value.
  coefficient_inputs = {};
  coefficient_selection = {};
  api_print_values = {};
  type_block = {};
  tables.release();
  tables.TRANS.fill(0.0f);
  tables.TRINV.fill(0.0f);
  scratch.IARR.fill(0); // in place: the arrays are large
  scratch.ARR.fill(0.0f);
  totals.clear();
  summary_extremes = {};
  time_step_state = {};
  steady_points = {};
  reset_GLIN84();
  // The debug print's files are forgotten here, so close_MPRT84, which checks each close, has to
  // run first.
  reset_MPRT84();
  reset_added_mass();
  reset_wind_loads();
  reset_harmonic();
  // Held slots are dropped unwritten: what NODELO added in memory is lost unless
  // release_node_loads ran before.
  reset_node_loads();
  reset_job_scale();
}

} // namespace loads
