// reset.cpp: the one reset of all the process-wide state of the waves library.
#include "waves/reset.h"

#include "waves/current_profile.h"
#include "waves/kinematics.h"
#include "waves/newwave.h"
#include "waves/reset_internal.h"
#include "waves/sea_state_spectra.h"
#include "waves/velmom.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"
#include "waves/wthcom.h"

namespace waves {

void reset()
{
  WAVTAB = {};
  WTHCOM = {};
  WAVSTA = {};
  VELMOM = {};
  reset_APPRES();
  reset_WKIN84();
  reset_STKRES();
  reset_WAVESP();
  reset_EVAKIN();
}

} // namespace waves
