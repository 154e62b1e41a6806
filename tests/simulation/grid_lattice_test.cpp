// grid_lattice_test.cpp: the lattice of the simulation grid over the pentagon of the GRID card:
// its sides (PENTA), the lattice (CNTOUR) and the point numbering (GRDPNT). The property that
// matters to the loads: every point inside the pentagon lies in a lattice square whose four
// corners are grid points, for pentagons of several sizes and turns.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/grid.h"
#include "simulation/simulation_support.h"

namespace {

using simulation::Lattice;
using simulation::Pentagon;

Pentagon regular(float RADMAX, float TURN = 0.0f, float X0 = 0.0f, float Y0 = 0.0f)
{
  Pentagon P;
  for (int k = 0; k < 5; ++k) {
    const float a = 3.4906585f - 1.2566371f * static_cast<float>(k) + TURN;
    P.X[static_cast<std::size_t>(k)] = X0 + RADMAX * std::cos(a);
    P.Y[static_cast<std::size_t>(k)] = Y0 + RADMAX * std::sin(a);
  }
  return P;
}

//! Whether (X, Y) lies inside the convex pentagon (clockwise corners).
bool inside(const Pentagon& P, float X, float Y)
{
  for (int s = 0; s < 5; ++s) {
    const int b = (s + 1) % 5;
    const float cross = (P.X[static_cast<std::size_t>(b)] - P.X[static_cast<std::size_t>(s)]) *
                          (Y - P.Y[static_cast<std::size_t>(s)]) -
                        (P.Y[static_cast<std::size_t>(b)] - P.Y[static_cast<std::size_t>(s)]) *
                          (X - P.X[static_cast<std::size_t>(s)]);
    if (cross > 0.0f)
      return false;
  }
  return true;
}

struct LatticeCase {
  const char* name;
  float RADMAX, TURN, X0, Y0, DELTA;
};
void PrintTo(const LatticeCase& c, std::ostream* os)
{
  *os << c.name;
}

class CntourCover
  : public simulation_test::SimulationTest
  , public ::testing::WithParamInterface<LatticeCase> {};

TEST_P(CntourCover, EveryPointOfThePentagonLiesInACellOfGridPoints)
{
  const LatticeCase c = GetParam();
  Pentagon P = regular(c.RADMAX, c.TURN, c.X0, c.Y0);
  ASSERT_TRUE(simulation::PENTA(P));
  EXPECT_EQ(P.ISTOP, P.IXMAX - 1);
  Lattice L;
  int IERR = 0;
  simulation::CNTOUR(P, c.DELTA, L, IERR);
  ASSERT_EQ(IERR, 0);
  simulation::GridTables G;
  G.ZPOINT[0] = 0.0f;
  int N = 0;
  simulation::GRDPNT(G, 1, L, 0, N);
  ASSERT_GT(N, 0);
  EXPECT_EQ(static_cast<int>(G.POINTX.size()), N);
  // Points numbered line by line from the top, column by column from the left.
  for (int p = 1; p < N; ++p)
    EXPECT_TRUE(G.POINTY[static_cast<std::size_t>(p)] < G.POINTY[static_cast<std::size_t>(p - 1)] ||
                G.POINTX[static_cast<std::size_t>(p)] > G.POINTX[static_cast<std::size_t>(p - 1)]);
  int tried = 0;
  for (float x = -c.RADMAX + c.X0; x <= c.RADMAX + c.X0; x += c.DELTA / 7.3f)
    for (float y = -c.RADMAX + c.Y0; y <= c.RADMAX + c.Y0; y += c.DELTA / 6.1f) {
      if (!inside(P, x, y))
        continue;
      ++tried;
      const int j = static_cast<int>(std::floor((x - L.XCOORD(1)) / c.DELTA)) + 1;
      const int i = static_cast<int>(std::floor((L.YCOORD(1) - y) / c.DELTA)) + 1; // line above
      ASSERT_TRUE(j >= 1 && j < L.NCOUL && i >= 1 && i < L.NLINE) << x << " " << y;
      EXPECT_TRUE(G.NPOREF(1, i, j) && G.NPOREF(1, i, j + 1) && G.NPOREF(1, i + 1, j) &&
                  G.NPOREF(1, i + 1, j + 1))
        << "no cell around " << x << ", " << y;
    }
  EXPECT_GT(tried, 50);
}

INSTANTIATE_TEST_SUITE_P(
  Pentagons,
  CntourCover,
  ::testing::Values(LatticeCase{"radius_10_spacing_3", 10.0f, 0.0f, 0.0f, 0.0f, 3.1226f},
                    LatticeCase{"radius_20_spacing_3", 20.0f, 0.0f, 0.0f, 0.0f, 3.1226f},
                    LatticeCase{"off_centre", 15.0f, 0.0f, 40.0f, -25.0f, 2.5f},
                    LatticeCase{"turned_10_degrees", 15.0f, 0.17453f, 0.0f, 0.0f, 2.5f},
                    LatticeCase{"coarse_two_cells", 5.0f, 0.0f, 0.0f, 0.0f, 6.0f}),
  [](const auto& info) { return std::string(info.param.name); });

using Lattices = simulation_test::SimulationTest;

TEST_F(Lattices, MoreThan15ColumnsAreRefused)
{
  // Radius 30 m at 3.12 m: 18 columns.
  Pentagon P = regular(30.0f);
  ASSERT_TRUE(simulation::PENTA(P));
  Lattice L;
  int IERR = 0;
  simulation::CNTOUR(P, 3.1226f, L, IERR);
  EXPECT_EQ(IERR, -3);
  const auto lines = trimmed_lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "*** ERROR RETURN FROM CNTOUR");
  EXPECT_EQ(lines[3], "     SUBSCRIPT OUT OF RANGE:");
}

// Radius 1e11 m at 3.12 m: the line and column quotients are beyond any integer. They are held
// to 9999 lattice steps, so the lattice is refused with counts that print; the conversion used to
// overflow (undefined behaviour), and the lines printed as asterisks.
TEST_F(Lattices, HugeRadiusIsRefusedWithCountsThatPrint)
{
  Pentagon P = regular(1.0e11f);
  ASSERT_TRUE(simulation::PENTA(P));
  Lattice L;
  int IERR = 0;
  simulation::CNTOUR(P, 3.1226f, L, IERR);
  EXPECT_EQ(IERR, -3);
  const auto lines = trimmed_lines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[4], "        JNDEX=20001   MNL  =   15"); // 9999 + 3 + 9999 lines
  EXPECT_EQ(lines[5], "        INDEX=10001   MNC  =   15"); // 9999 + 2 columns
}

// A pentagon that PENTA refused has no sides: CNTOUR refuses it too, instead of reading its
// corner 0.
TEST_F(Lattices, PentagonWithoutSidesIsRefused)
{
  Pentagon P = regular(10.0f);
  P.Y[1] = P.Y[0];
  ASSERT_FALSE(simulation::PENTA(P));
  Lattice L;
  int IERR = 0;
  simulation::CNTOUR(P, 3.1226f, L, IERR);
  EXPECT_EQ(IERR, -3);
}

TEST_F(Lattices, PentagonWithAHorizontalSideIsAnInputError)
{
  Pentagon P = regular(10.0f);
  P.Y[1] = P.Y[0]; // side 1 horizontal
  EXPECT_FALSE(simulation::PENTA(P));
  const auto lines = trimmed_lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], " INPUT-ERROR IN SUBROUTINE \"PENTA\"");
}

} // namespace
