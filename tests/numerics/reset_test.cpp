// reset_test.cpp: numerics::reset() brings every process-wide state of the library back to its
// start-of-run value.
#include "numerics/reset.h"

#include <vector>

#include <gtest/gtest.h>

#include "numerics/fourier.h"
#include "numerics/ftcoef.h"
#include "numerics/gamma.h"
#include "numerics/gridsm.h"
#include "numerics/rpsblk.h"

namespace numerics_reset_test {

namespace {

TEST(NumericsReset, RestoresTheStartOfRunState)
{
  // Dirty every state the library keeps: the error package's two words, the transform block
  // and its work area in the grid block, the directly summed arrays, and the limits and sizes
  // kept by DGAMMA and FFTDRV.
  numerics::ERRSAV(2, 1, true);
  numerics::ERRSAV(1, 7, true);
  numerics::RPSINI(5);
  numerics::RPSBLK.X(3) = 2.f;
  numerics::GRIDSM.FREQ(4) = 0.5f;
  numerics::FTCOEF.assign(17, 1.f);
  numerics::FTSAMP.assign(17, 1.f);
  numerics::direct_sum_spectrum.FREQ.assign(9, 0.1f);
  numerics::direct_sum_spectrum.JW.assign(9, 2.f);
  numerics::FFTDRV(4, 1, 1);
  EXPECT_EQ(numerics::DGAMMA(3.0), 2.0);

  numerics::reset();

  EXPECT_EQ(numerics::ERRSAV(1, 0, false), 0); // no error current
  EXPECT_EQ(numerics::ERRSAV(2, 0, false), 2); // stop on every error
  EXPECT_EQ(numerics::RPSBLK.M, 0);            // no set-up: M = -1 would be refused
  EXPECT_EQ(numerics::RPSBLK.N, 0);
  EXPECT_EQ(numerics::RPSBLK.X(3), 0.f);
  EXPECT_EQ(numerics::GRIDSM.WORK(1), 0.f); // the cosine table of the set-up is gone
  EXPECT_EQ(numerics::GRIDSM.FREQ(4), 0.f);
  EXPECT_TRUE(numerics::FTCOEF.empty()); // not allocated
  EXPECT_TRUE(numerics::FTSAMP.empty());
  EXPECT_TRUE(numerics::direct_sum_spectrum.FREQ.empty());
  EXPECT_TRUE(numerics::direct_sum_spectrum.JW.empty());
  EXPECT_EQ(numerics::DGAMMA(3.0), 2.0); // the limits are worked out again
}

} // namespace

} // namespace numerics_reset_test
