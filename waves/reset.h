// reset.h: the one reset of the waves library's process-wide state.
#ifndef WAVES_RESET_H
#define WAVES_RESET_H

namespace waves {

//! Puts WAVTAB, WTHCOM, WAVSTA, VELMOM, the apparent-period residual state, what WKIN84
//! keeps, the JONSWAP moments kept by WAVESP and the NewWave components back to their
//! start-of-run values. A run never needs it; test fixtures call it through the process reset.
void reset();

} // namespace waves

#endif // WAVES_RESET_H
