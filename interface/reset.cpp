// reset.cpp: the one reset of all the process-wide state of the interface library.
#include "interface/reset.h"

#include "interface/loads_file.h"

namespace interface {

void reset()
{
  reset_loads_file();
}

} // namespace interface
