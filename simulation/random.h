// random.h: the one pseudo-random generator of the simulated irregular sea and the random phases
// of its wave components.
#ifndef SIMULATION_RANDOM_H
#define SIMULATION_RANDOM_H

#include "platform/array.h"

namespace simulation {

//! Modulus of the generator, a prime below 2^26.
constexpr int RANUNI_MODULUS = 67099547;

//! RANUNI: the next uniform number of the multiplicative congruential generator
//! s <- 8192 s mod 67099547, the multiplier applied as the factors 32, 32 and 8, each followed by
//! the reduction (so that the products of a state below the modulus stay inside 32 bits). The
//! state ISEED is advanced in place; a state of 0 or less starts again from 1. Each product wraps
//! in 32-bit two's complement as it always has (only a user's seed above 2^26 - 1 reaches the
//! wrap) and the remainder takes the sign of the dividend: such a state gives one negative
//! number and is replaced by 1 on the next call. Returns ISEED / 67099547 (double, rounded to
//! single precision): strictly between 0 and 1 for a state inside 1 .. modulus - 1.
float RANUNI(int& ISEED);

//! RANPHA: phases PHASE(1 .. N) = 6.2831855 RANUNI(ISEED), in increasing order. When IFIRST is 1
//! the user's seed in ISEED is first prepared (0 becomes 1; a negative seed its absolute value;
//! below 128 it becomes 128 s + 3; an even one is raised by 1) and IFIRST set to 0; any other
//! IFIRST uses ISEED as it stands. N below 1 fills nothing. PHASE must hold N values.
void RANPHA(int& IFIRST, int& ISEED, int N, platform::View1<float> PHASE);

} // namespace simulation

#endif // SIMULATION_RANDOM_H
