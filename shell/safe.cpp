// safe.cpp: the process-wide control block shared by the driver and the file system.
#include "shell/safe.h"

namespace shell {

SAFE_Block SAFE;

} // namespace shell
