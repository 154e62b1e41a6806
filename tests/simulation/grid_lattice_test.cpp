// grid_lattice_test.cpp: the lattice of the simulation grid over the pentagon of the GRID card:
// its sides (PENTA), the lattice (CNTOUR) and the point numbering (GRDPNT). The property that
// matters to the loads: every point inside the pentagon lies in a lattice square whose four
// corners are grid points, for pentagons of several sizes and turns.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/safe.h"
#include "simulation/grid.h"
#include "simulation/simulation_support.h"
#include "support/case_names.h"

namespace simulation_grid_lattice_test {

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
  test_support::CaseName());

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

//! A lattice of spacing 2 m whose columns lie SX right of and whose lines lie SY above those
//! through corner 1 of P: 15 columns from X(1) + SX, 15 lines from Y(1) + SY + 14 down.
Lattice shifted_lattice(const Pentagon& P, float SX, float SY)
{
  Lattice L;
  L.NLINE = 15;
  L.NCOUL = 15;
  for (int k = 1; k <= 15; ++k) {
    L.XCOORD(k) = P.X[0] + SX + 2.0f * static_cast<float>(k - 1);
    L.YCOORD(k) = P.Y[0] + SY + 2.0f * static_cast<float>(8 - k);
  }
  return L;
}

// Corner 1 of a lower level goes onto the lattice of the level above. Below the top level's
// lattice it goes to the first line on or below side 5, not to a nearer line above it; below
// other levels to the nearest line between sides 1 and 5, not to a nearer one outside them.
// The listing's corner line shows the column, the lines at the two sides and the choice.
TEST_F(Lattices, LowerLevelsPutCorner1BetweenTheTopPentagonsSides)
{
  shell::SAFE.IPRSW() = 2;
  Pentagon TOP = regular(10.0f);
  ASSERT_TRUE(simulation::PENTA(TOP));

  // Below the top level, lines 0.6 m above and 1.4 m below corner 1 (side 5 and side 1 meet
  // there): line 9, 1.4 m below, though line 8 is nearer.
  const Lattice ABOVE_TOP = shifted_lattice(TOP, 0.0f, 0.6f);
  Lattice L;
  int IERR = 0;
  simulation::PENLOW(0.0f, TOP, 110.0f, 100.0f, 20.0f, 2.0f, ABOVE_TOP, L, IERR);
  ASSERT_EQ(IERR, 0);
  Pentagon moved = TOP;
  moved.Y[0] = ABOVE_TOP.YCOORD(9);
  ASSERT_TRUE(simulation::PENTA(moved));
  Lattice expected;
  simulation::CNTOUR(moved, 2.0f, expected, IERR);
  ASSERT_EQ(IERR, 0);
  EXPECT_EQ(L.NLINE, expected.NLINE);
  EXPECT_EQ(L.NCOUL, expected.NCOUL);
  for (int i = 1; i <= expected.NLINE; ++i) {
    EXPECT_EQ(L.YCOORD(i), expected.YCOORD(i)) << "line " << i;
    for (int j = 1; j <= expected.NCOUL; ++j)
      EXPECT_EQ(L.INDARR(i, j), expected.INDARR(i, j)) << "line " << i << " column " << j;
  }

  // Below a lower level at z = -10 with the corners drawn in to 0.9 of their distance (S = 0.8
  // at ZC = -20 m): corner 1 at (-8.457, -3.078), column 1 0.6 m right of the top's corner 1,
  // where side 1 lies at -1.328 and side 5 at -3.825. Line 9 (-4.020) is the nearest but lies
  // below side 5: line 8 (-2.020).
  const Lattice ABOVE = shifted_lattice(TOP, 0.6f, 1.4f);
  simulation::PENLOW(-10.0f, TOP, 100.0f, 80.0f, 20.0f, 2.0f, ABOVE, L, IERR);
  ASSERT_EQ(IERR, 0);
  const auto lines = trimmed_lines();
  std::vector<std::string> corner;
  for (const auto& l : lines)
    if (l.starts_with(" PENLOW JNDEX ="))
      corner.push_back(l);
  const std::vector<std::string> expected_lines = {
    " PENLOW JNDEX =    1 INDEX1=    8 INDEX2=    9 INDEX =    9 Y1    = -3.420E+00 Y5    = "
    "-3.420E+00",
    " PENLOW JNDEX =    1 INDEX1=    7 INDEX2=    9 INDEX =    8 Y1    = -1.328E+00 Y5    = "
    "-3.825E+00"};
  EXPECT_EQ(corner, expected_lines);
}

} // namespace

} // namespace simulation_grid_lattice_test
