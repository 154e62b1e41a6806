// machconst_test.cpp: the machine-constant tables against their defining powers of two and
// decimals, and the fatal exit of I1MACH on a bad index.
#include "numerics/machconst.h"
#include "support/scratch.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace numerics_machconst_test {

namespace {

using numerics::DMCONS;
using numerics::I1MACH;
using numerics::RMCONS;

TEST(RMCONS, ValuesAreTheProgramsOwnPowersOfTwo)
{
  // Defining forms: 2^-126 (1 + 2^-23), 2^127, 2^-24, 2^-23.
  EXPECT_EQ(RMCONS(1), std::ldexp(1.0f + std::ldexp(1.0f, -23), -126));
  EXPECT_GT(RMCONS(1), std::ldexp(1.0f, -126)); // not the smallest normal itself
  EXPECT_EQ(RMCONS(2), std::ldexp(1.0f, 127));
  const volatile float big = RMCONS(2);
  EXPECT_TRUE(std::isinf(big * 2.0f)); // 2^128 overflows: not the largest finite float
  EXPECT_EQ(RMCONS(3), std::ldexp(1.0f, -24));
  EXPECT_EQ(RMCONS(4), std::ldexp(1.0f, -23));
  // log10(2) = 0.30102999566...: the table holds the float two ulps below its nearest float.
  const float nearest = 0.30103001f;
  EXPECT_EQ(RMCONS(5), std::nextafter(std::nextafter(nearest, 0.0f), 0.0f));
  EXPECT_EQ(static_cast<double>(RMCONS(5)), 0.3010299503803253);
}

TEST(DMCONS, ValuesAreTheNearestDoublesOfTheTableDecimals)
{
  EXPECT_EQ(DMCONS(1), 2.225073859E-308);
  EXPECT_EQ(DMCONS(2), 1.797693134E+308);
  EXPECT_EQ(DMCONS(3), 1.110223024625157E-16);
  EXPECT_EQ(DMCONS(4), 2.220446049250314E-16);
  EXPECT_EQ(DMCONS(5), 0.3010299956639812);
  EXPECT_GT(DMCONS(4), std::ldexp(1.0, -52));
  const volatile double one_plus = 1.0 + DMCONS(4);
  EXPECT_NE(one_plus, 1.0);
  EXPECT_LT(DMCONS(2), std::numeric_limits<double>::max());
}

TEST(MachineConstants, IndexOutsideTheTableGivesZero)
{
  for (int i : {-1, 0, 6, 1000}) {
    EXPECT_EQ(RMCONS(i), 0.0f) << "I = " << i;
    EXPECT_EQ(DMCONS(i), 0.0) << "I = " << i;
  }
}

TEST(I1MACH, TableEntries)
{
  const int expected[16] = {5, 6, 7, 6, 32, 4, 2, 31, 2147483647, 2, 24, -127, 127, 56, -127, 127};
  for (int i = 1; i <= 16; ++i)
    EXPECT_EQ(I1MACH(i), expected[i - 1]) << "I = " << i;
}

TEST(I1MACHDeathTest, IndexOutOfBoundsStopsWithStatusOne)
{
  for (int bad : {0, 17}) {
    test_support::ScratchDir dir;
    const auto lis = dir / "out.lis";
    EXPECT_EXIT(
      {
        test_support::listing_to(lis);
        I1MACH(bad);
      },
      ::testing::ExitedWithCode(1),
      "");
    const auto lines = test_support::read_lines(lis);
    ASSERT_EQ(lines.size(), 1u) << "I = " << bad;
    EXPECT_EQ(lines[0], "1ERROR    1 IN I1MACH - I OUT OF BOUNDS");
  }
}

} // namespace

} // namespace numerics_machconst_test
