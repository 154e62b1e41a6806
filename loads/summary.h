// summary.h: the extremes of the base shear and the overturning moment of every deterministic
// sea state, as the load summary of a water depth's first pass found them. Their phases go to
// the sea-state table (columns 14, 15, 18, 19), where the second pass takes them.
#ifndef LOADS_SUMMARY_H
#define LOADS_SUMMARY_H

#include "platform/array.h"

namespace loads {

struct SummaryExtremes {
  static constexpr int MAX_SEA_STATES = 100;
  // Per sea state: the largest magnitudes, and the smallest signed values (negative: against
  // the wave direction).
  platform::Array1<float, MAX_SEA_STATES> max_base_shear{};
  platform::Array1<float, MAX_SEA_STATES> max_moment{};
  platform::Array1<float, MAX_SEA_STATES> min_base_shear{};
  platform::Array1<float, MAX_SEA_STATES> min_moment{};
};
extern SummaryExtremes summary_extremes;

} // namespace loads

#endif // LOADS_SUMMARY_H
