// reset_process.cpp: the one reset of the whole process's state, every library's own reset in
// library order.
#include "shell/driver/reset_process.h"

#include "diffraction/reset.h"
#include "helvik/reset.h"
#include "input/blocks/blocks.h"
#include "input/reader_state.h"
#include "interface/records/records.h"
#include "interface/reset.h"
#include "interface/toolkit/reset.h"
#include "loads/reset.h"
#include "numerics/reset.h"
#include "platform/reset.h"
#include "shell/reset.h"
#include "simulation/reset.h"
#include "vks/reset.h"
#include "waves/reset.h"

namespace shell {

void reset_process()
{
  platform::reset();
  numerics::reset();
  shell::reset();
  interface::records::reset_records();
  input::reset_blocks();
  input::reset();
  waves::reset();
  vks::reset();
  interface::toolkit::reset_toolkit();
  helvik::reset();
  interface::reset();
  diffraction::reset();
  loads::reset();
  simulation::reset();
}

} // namespace shell
