// reset.cpp: the one reset of the toolkit library's process-wide state.
#include "interface/toolkit/reset.h"

#include "interface/toolkit/directory.h"
#include "interface/toolkit/toolkit.h"
#include "interface/toolkit/unit_table.h"

namespace interface::toolkit {

void reset_toolkit()
{
  reset_unit_table();
  reset_toolkit_start();
  reset_directory();
}

} // namespace interface::toolkit
