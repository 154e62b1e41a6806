// reset.cpp: the one reset of every process-wide state of the diffraction library.
#include "diffraction/reset.h"

#include "diffraction/reset_internal.h"

namespace diffraction {

void reset()
{
  detail::reset_hankel_work();
  detail::reset_scat_work();
  detail::reset_wacyls_state();
}

} // namespace diffraction
