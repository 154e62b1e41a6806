// random.cpp: the generator of the simulated irregular sea (Lewis-Goodman-Miller kind,
// multiplier 8192 modulo the prime 67099547) and the random phases drawn from it.
#include "simulation/random.h"
#include "numerics/constants.h"

#include <cstdint>
#include <cstdlib>

namespace simulation {

namespace {

//! F s mod M with the product wrapped to 32 bits: the multiplication is done in unsigned
//! arithmetic (defined wrap), the bits taken back as a signed value, and the remainder keeps the
//! sign of that value, exactly as the 32-bit product always behaved.
int times_mod(std::int32_t F, std::int32_t S)
{
  const std::uint32_t product = static_cast<std::uint32_t>(F) * static_cast<std::uint32_t>(S);
  const auto wrapped = static_cast<std::int32_t>(product);
  return wrapped % RANUNI_MODULUS;
}

} // namespace

float RANUNI(int& ISEED)
{
  int s = ISEED <= 0 ? 1 : ISEED;
  s = times_mod(32, s);
  s = times_mod(32, s);
  s = times_mod(8, s);
  ISEED = s;
  return static_cast<float>(static_cast<double>(s) / 67099547.0);
}

void RANPHA(int& IFIRST, int& ISEED, int N, platform::View1<float> PHASE)
{
  if (IFIRST == 1) {
    if (ISEED == 0)
      ISEED = 1;
    else if (ISEED < 0)
      ISEED = ISEED == INT32_MIN ? INT32_MAX : -ISEED; // |INT_MIN| does not exist: the nearest
    if (ISEED < 128)
      ISEED = 128 * ISEED + 3;
    if (ISEED % 2 == 0)
      ++ISEED;
    IFIRST = 0;
  }
  for (int i = 1; i <= N; ++i)
    PHASE(i) = RANUNI(ISEED) * numerics::TWO_PI_F;
}

} // namespace simulation
