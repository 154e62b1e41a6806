// velmom.cpp: the one instance of VELMOM.
#include "waves/velmom.h"

namespace waves {

VELMOM_Block VELMOM;

} // namespace waves
