// grid_levels_test.cpp: the grid levels WKLEV. Expected levels by hand: with TCUT 2 s the
// shortest length is g TCUT^2 / (2 pi) = 6.245 m and DZ = 3.1226 m; the wave of twice that
// length has faded to exp(-pi) = 0.043 at the third level, and from there each level lies a
// quarter of CUTDEP's length, -2 z (its factor exp(-pi) already), deeper: z grows by 1.5 a step.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "simulation/grid_levels.h"

namespace simulation_grid_levels_test {

namespace {

constexpr float TWOPI = 6.2831855f;
constexpr float G = 9.81f;

struct Grid {
  std::array<float, 10> Z{};
  std::array<float, 10> D{};
  std::array<int, 10> R{};
  int LEV = 0;
  float RLAMIN = 0.0f;
};

Grid levels(float DEPTH, float TZ, float TCUT, float RLAMIN = 0.0f)
{
  Grid g;
  g.RLAMIN = RLAMIN;
  g.R.fill(7);
  simulation::WKLEV(TWOPI, G, DEPTH, TZ, TCUT, g.RLAMIN, g.Z, g.D, g.LEV, g.R);
  return g;
}

TEST(WKLEV, TenLevelsIn100m)
{
  const Grid g = levels(100.0f, 8.0f, 2.0f);
  ASSERT_EQ(g.LEV, 10);
  const float EXPECTED[] = {
    0.0f, -3.12f, -6.25f, -9.37f, -14.05f, -21.08f, -31.62f, -47.42f, -71.14f, -100.0f};
  for (int l = 0; l < 10; ++l) {
    // Two decimals as tabulated: 0.006 m.
    EXPECT_NEAR(g.Z[l], EXPECTED[l], 0.006f) << "level " << l + 1;
    EXPECT_NEAR(g.D[l], 3.1226f, 1e-4f) << "level " << l + 1; // four printed digits
    EXPECT_EQ(g.R[l], 0);
  }
  EXPECT_NEAR(g.RLAMIN, 6.2452f, 1e-4f); // four printed digits
}

TEST(WKLEV, DeeperWaterNeedsTwelveLevelsUnlessTheCutOffIsLonger)
{
  // 200 m: -106.7, -160.1, then the floor: 12 levels, ten stored.
  const Grid deep = levels(200.0f, 8.0f, 2.0f);
  EXPECT_EQ(deep.LEV, 12);
  EXPECT_NEAR(deep.Z[9], -106.7f, 0.05f); // one decimal as tabulated
  // TCUT 3 s: DZ = 7.03 m, and the same 1.5 progression reaches the floor at level 10.
  const Grid longer = levels(200.0f, 8.0f, 3.0f);
  EXPECT_EQ(longer.LEV, 10);
  EXPECT_EQ(longer.Z[9], -200.0f);
}

TEST(WKLEV, ShallowWaterEndsOnTheFloor)
{
  // DZ = 3.12 m in 3 m of water: the second level lies on the floor.
  const Grid g = levels(3.0f, 8.0f, 2.0f);
  ASSERT_EQ(g.LEV, 2);
  EXPECT_EQ(g.Z[0], 0.0f);
  EXPECT_EQ(g.Z[1], -3.0f);
  EXPECT_EQ(g.Z[2], 0.0f); // nothing beyond
}

TEST(WKLEV, GivenSpacingIsKept)
{
  // RLAMIN 20 m (grid spacing 10 m on the card): DZ = 10 m.
  const Grid g = levels(100.0f, 8.0f, 2.0f, 20.0f);
  EXPECT_EQ(g.RLAMIN, 20.0f);
  EXPECT_EQ(g.Z[1], -10.0f);
  EXPECT_EQ(g.D[0], 10.0f);
}

TEST(WKLEV, FadedLongestWavesEndTheGrid)
{
  // TCUT 1 s: DZ = 0.78 m. TZ 0.2 s: the waves of 1.5 TZ = 0.3 s (k = 44.7 rad/m) are down to
  // exp(-35) at the second level: it is the last, far above the floor.
  const Grid g = levels(50.0f, 0.2f, 1.0f);
  EXPECT_EQ(g.LEV, 2);
  EXPECT_NEAR(g.Z[1], -0.7806f, 1e-4f); // four printed digits
}

TEST(CUTDEP, ShortensUntilTheFactorIs005)
{
  float L = 0.0f;
  int NTRY = 0;
  // Deep water: exp(-6.28 |z| / L) <= 0.05 needs L <= 6.28 |z| / 3.0 = 2.093 |z|; the first
  // try -2 z already fades (exp(-3.14) = 0.043).
  simulation::CUTDEP(1000.0f, -10.0f, L, NTRY);
  EXPECT_EQ(NTRY, 1);
  EXPECT_EQ(L, 20.0f);
  // Shallow water keeps cosh large: the length shrinks step by step.
  simulation::CUTDEP(12.0f, -10.0f, L, NTRY);
  EXPECT_GT(NTRY, 1);
  EXPECT_LE(NTRY, 500);
}

} // namespace

} // namespace simulation_grid_levels_test
