// ftcoef.h: the coefficient and sample arrays of the directly summed irregular sea, allocated by
// the simulation (N + 1 reals each) and transformed by FFTDRV. Empty means not allocated.
#ifndef NUMERICS_FTCOEF_H
#define NUMERICS_FTCOEF_H

#include <vector>

namespace numerics {

//! FTCOEF(1 .. N + 1) at [0 .. N]: a_0 .. a_(N/2), then b_1 .. b_(N/2-1), as RPS reads them.
extern std::vector<float> FTCOEF;
//! FTSAMP(1 .. N + 1) at [0 .. N]: after FFTDRV the N samples of one period and the first again.
extern std::vector<float> FTSAMP;

} // namespace numerics

#endif // NUMERICS_FTCOEF_H
