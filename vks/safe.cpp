// safe.cpp: the file system's control block.
#include "vks/safe.h"

namespace vks {

SAFE_Block SAFE;

} // namespace vks
