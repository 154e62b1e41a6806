// wavsta.h: WAVSTA, the current-wave state of the kinematics query, filled by the caller before
// it asks for kinematics at points. So far the kinematics factor, which the load stage sets.
#ifndef WAVES_WAVSTA_H
#define WAVES_WAVSTA_H

namespace waves {

struct WAVSTA_Block {
  float KINFAC = 0.0f; // kinematics factor of the sea state
};
extern WAVSTA_Block WAVSTA;

} // namespace waves

#endif // WAVES_WAVSTA_H
