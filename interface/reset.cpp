// reset.cpp: the one reset of all the process-wide state of the interface library.
#include "interface/reset.h"

#include "interface/geometry.h"
#include "interface/hierarchy.h"
#include "interface/loads_file.h"
#include "interface/model_file_names.h"
#include "interface/model_load.h"
#include "interface/model_references.h"
#include "interface/node_extents.h"
#include "interface/queries.h"
#include "interface/series_file.h"

namespace interface {

void reset()
{
  reset_geometry(); // GEOMOD, the layer's tables and flags, and the query indexes
  reset_hierarchy();
  reset_model_load();
  reset_node_extents();
  reset_model_references();
  reset_model_file_names();
  reset_loads_file();
  reset_series_file();
}

} // namespace interface
