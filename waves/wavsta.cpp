// wavsta.cpp: the current-wave state of the kinematics query.
#include "waves/wavsta.h"

namespace waves {

WAVSTA_Block WAVSTA;

} // namespace waves
