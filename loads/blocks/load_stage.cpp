// load_stage.cpp: the values the load stage sets for the member loads.
#include "loads/blocks/load_stage.h"

namespace loads {

LoadStageValues load_stage;

} // namespace loads
