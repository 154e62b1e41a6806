// timing.h: TIMS00, the real-clock, CPU and channel times of the run.
#ifndef VKS_TIMING_H
#define VKS_TIMING_H

namespace vks {

//! TIMS00: MODE 0 returns the real-clock time CLOCK (seconds since midnight, one day more for
//! every midnight passed since the first call), the CPU time of the process CPU and the channel
//! (input/output) time CHAN, in seconds; MODE 1 returns the differences to the values passed
//! in. MODE 2 and 3 act as 0 and 1 and also print the three values on the listing unit (SAFE
//! word 1). Other modes change nothing. The channel time is not measured here: it reads 0.
//! No status.
void TIMS00(float& CLOCK, float& CPU, float& CHAN, int MODE);

//! Tests: forgets the day count kept between calls.
void reset_tims00();

} // namespace vks

#endif // VKS_TIMING_H
