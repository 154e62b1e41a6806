// random_test.cpp: the generator RANUNI and the phases RANPHA: the states from a prepared seed
// worked out by hand (s <- 8192 s mod 67099547), the seed preparation, the 32-bit wrap of a
// large user seed, and the phases as 2 pi times the uniform numbers.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/random.h"
#include "support/case_names.h"

namespace simulation_random_test {

namespace {

using simulation::RANPHA;
using simulation::RANUNI;

TEST(RANUNI, StatesFromSeed131)
{
  // 131 * 8192 = 1073152; each next state 8192 s mod 67099547 in exact integer arithmetic.
  const int EXPECTED[] = {1073152, 1220527, 724681, 31826616, 41898177};
  int s = 131;
  std::int64_t exact = 131;
  for (int e : EXPECTED) {
    exact = exact * 8192 % 67099547; // 64-bit: no wrap
    ASSERT_EQ(exact, e);
    const float u = RANUNI(s);
    EXPECT_EQ(s, e);
    EXPECT_EQ(u, static_cast<float>(static_cast<double>(e) / 67099547.0));
  }
}

TEST(RANUNI, StateNotPositiveStartsFromOne)
{
  int zero = 0;
  int neg = -5;
  int one = 1;
  const float u1 = RANUNI(one);
  EXPECT_EQ(RANUNI(zero), u1);
  EXPECT_EQ(RANUNI(neg), u1);
  EXPECT_EQ(zero, 8192);
  EXPECT_EQ(neg, 8192);
}

TEST(RANUNI, LargeSeedWrapsIn32Bits)
{
  // 70000001 * 32 = 2240000032 wraps to -2054967264, whose remainder keeps the sign:
  // -2054967264 mod 67099547 = -41980854 (-2054967264 + 30 * 67099547); then
  // 32 * -41980854 = -1343387328 -> -1343387328 + 20 * 67099547 = -1396388; 8 * -1396388 =
  // -11171104. A negative state gives a negative number once and then restarts from 1.
  int s = 70000001;
  const float u = RANUNI(s);
  EXPECT_EQ(s, -11171104);
  EXPECT_LT(u, 0.0f);
  RANUNI(s);
  EXPECT_EQ(s, 8192);
  int big = 2147483647; // the largest seed: 32 * (2^31 - 1) wraps to -32
  RANUNI(big);
  EXPECT_EQ(big, -32 * 32 * 8);
}

struct SeedCase {
  const char* name;
  int seed;
  int prepared;
};
void PrintTo(const SeedCase& c, std::ostream* os)
{
  *os << c.name;
}

class RANPHASeed : public ::testing::TestWithParam<SeedCase> {};

TEST_P(RANPHASeed, PreparedOnceThenPhasesFromIt)
{
  const SeedCase c = GetParam();
  int IFIRST = 1;
  int ISEED = c.seed;
  std::vector<float> phase(3, -1.0f);
  RANPHA(IFIRST, ISEED, 3, {phase.data(), 3});
  EXPECT_EQ(IFIRST, 0);
  int s = c.prepared;
  for (float p : phase)
    EXPECT_EQ(p, RANUNI(s) * 6.2831855f);
  EXPECT_EQ(ISEED, s);
}

INSTANTIATE_TEST_SUITE_P(Seeds,
                         RANPHASeed,
                         ::testing::Values(SeedCase{"zero_becomes_131", 0, 131},
                                           SeedCase{"one_becomes_131", 1, 131},
                                           SeedCase{"five_becomes_643", 5, 643},
                                           SeedCase{"minus7_becomes_899", -7, 899},
                                           SeedCase{"seven_becomes_899", 7, 899},
                                           SeedCase{"minus200_becomes_201", -200, 201},
                                           SeedCase{"even_1000_becomes_1001", 1000, 1001},
                                           SeedCase{"odd_129_kept", 129, 129}),
                         test_support::CaseName());

TEST(RANPHA, NoPhasesButSeedPrepared)
{
  int IFIRST = 1;
  int ISEED = 0;
  float untouched = 42.0f;
  RANPHA(IFIRST, ISEED, 0, {&untouched, 1});
  EXPECT_EQ(untouched, 42.0f);
  EXPECT_EQ(ISEED, 131);
  EXPECT_EQ(IFIRST, 0);
}

TEST(RANPHA, LaterCallsUseTheStateAsItStands)
{
  // IFIRST 0: an even state below 128 is not prepared again; the generator runs on from it.
  int IFIRST = 0;
  int ISEED = 2;
  float p = 0.0f;
  RANPHA(IFIRST, ISEED, 1, {&p, 1});
  EXPECT_EQ(ISEED, 2 * 8192);
  EXPECT_EQ(p, static_cast<float>(16384.0 / 67099547.0) * 6.2831855f);
}

} // namespace

} // namespace simulation_random_test
