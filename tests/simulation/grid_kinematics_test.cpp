// grid_kinematics_test.cpp: ACCVEL, the particle kinematics of the simulated sea at member points,
// on a generated and reshuffled grid file whose first cell gets hand-made records: every corner
// value is a trilinear field of the cell's local coordinates plus a channel offset plus a
// linear drift in time, so that the interpolation must give the field exactly (to rounding).
// Whether a call read the file is seen by overwriting the records after the read.
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/seatab.h"
#include "loads/blocks/member_block.h"
#include "shell/safe.h"
#include "simulation/grid_kinematics.h"
#include "simulation/grid_reader.h"
#include "simulation/kinematics_file.h"
#include "simulation/setup.h"
#include "simulation/simulation_support.h"
#include "support/case_names.h"
#include "waves/wavsta.h"

namespace simulation_grid_kinematics_test {

namespace {

using simulation::GRIDRD;

constexpr float DEPTH = 20.0f;
constexpr int SAMPLES = 17; // 2^4 + 1 records per cell, 1 s apart

//! The hand-made field at local coordinates (xi, eta, zeta) of the cell: trilinear, so the
//! interpolation reproduces it; its corner values are 1, 3, 7, 5 below and 9, 11, 31, 13 above.
float field(float XI, float ETA, float ZETA)
{
  return 1.0f + 2.0f * XI + 4.0f * ETA + 8.0f * ZETA + 16.0f * XI * ETA * ZETA;
}

//! Kinematic value Q (1 ux, 2 uy, 3 w, 4 ax, 5 ay, 6 az) of the field at sample time TIME.
float value(int Q, float XI, float ETA, float ZETA, float TIME)
{
  return field(XI, ETA, ZETA) + 100.0f * static_cast<float>(Q) + 10.0f * TIME;
}

class GridKinematics : public simulation_test::FileTest {
protected:
  void SetUp() override
  {
    FileTest::SetUp();
    // 2^4 samples 1 s apart, pentagon of radius 10 m, heading 0 (grid and structure axes agree).
    simulation_test::set_sea_state(
      {.ISPT = 1, .NDIR = 1, .ISEED = 9, .TCUT = 2.0f, .HS = 4.0f, .TZ = 8.0f, .MEXP = 4});
    auto& T = input::SEATAB;
    T.DEPTH = DEPTH;
    for (int k = 1; k <= 5; ++k) {
      const float a = 3.4906585f - 1.2566371f * static_cast<float>(k - 1);
      T.XYCORN(2 * k - 1) = 10.0f * std::cos(a);
      T.XYCORN(2 * k) = 10.0f * std::sin(a);
    }
    int IERR = 0;
    simulation::SEAS83(IERR);
    ASSERT_EQ(IERR, 0);
    simulation::SETSIM(5, IERR);
    ASSERT_EQ(IERR, 0);
    ASSERT_GT(GRIDRD.NCEL, 0);
    // The query's rotation: the identity unless a test turns it.
    auto& R = waves::WAVSTA.ROTM;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        R(i, j) = i == j ? 1.0f : 0.0f;
    loads::MEMBER.ISEG = 1;
    fill_cell(1);
  }

  //! Grid x, y, z of corner K (1 .. 8) of cell C.
  std::array<float, 3> corner(int C, int K)
  {
    const auto P =
      static_cast<std::size_t>(GRIDRD.NUMCEL[static_cast<std::size_t>(8 * (C - 1) + K - 1)] - 1);
    return {GRIDRD.POINTX[P], GRIDRD.POINTY[P], GRIDRD.POINTZ[P]};
  }

  //! Every record of cell C: eta -777 (never used here), the six values of the field.
  void fill_cell(int C, float SHIFT = 0.0f)
  {
    constexpr float LOCAL[8][3] = {
      {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int m = 0; m < SAMPLES; ++m) {
      std::array<float, 56> rec{};
      for (int k = 0; k < 8; ++k) {
        rec[static_cast<std::size_t>(7 * k)] = -777.0f;
        for (int q = 1; q <= 6; ++q)
          rec[static_cast<std::size_t>(7 * k + q)] =
            value(q, LOCAL[k][0], LOCAL[k][1], LOCAL[k][2], static_cast<float>(m)) + SHIFT;
      }
      const int at = GRIDRD.IHELP[simulation::IH_KINEMATICS - 1] + 56 * SAMPLES * (C - 1) + 56 * m;
      simulation::write_reals(5, at, rec);
    }
  }

  //! The structure point (z from the floor) at local coordinates (xi, eta, zeta) of cell 1,
  //! heading 0; exactly on the corners' coordinates at 0 and 1.
  std::array<float, 3> point(float XI, float ETA, float ZETA)
  {
    const auto c1 = corner(1, 1);
    const auto c2 = corner(1, 2);
    const auto c4 = corner(1, 4);
    const auto c5 = corner(1, 5);
    const auto lerp = [](float A, float B, float F) { return (1.0f - F) * A + F * B; };
    return {lerp(c1[0], c2[0], XI), lerp(c1[1], c4[1], ETA), DEPTH + lerp(c1[2], c5[2], ZETA)};
  }

  int accvel(const std::array<float, 3>& XP, float TIME)
  {
    waves::WAVSTA.TIME = TIME;
    int IERR = 99;
    simulation::ACCVEL(XP, IERR);
    return IERR;
  }

  std::array<float, 6> result() const
  {
    const auto& S = waves::WAVSTA;
    return {S.WVEL(1), S.WVEL(2), S.WVEL(3), S.WACC(1), S.WACC(2), S.WACC(3)};
  }
};

struct CellCase {
  const char* name;
  float XI, ETA, ZETA, TIME;
};
void PrintTo(const CellCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}
// Corners and faces (closed bounds) and an inside point, at record times and between them.
constexpr CellCase CELL_CASES[] = {
  {.name = "Corner1AtFirstRecord", .XI = 0.0f, .ETA = 0.0f, .ZETA = 0.0f, .TIME = 2.0f},
  {.name = "Corner7AtFirstRecord", .XI = 1.0f, .ETA = 1.0f, .ZETA = 1.0f, .TIME = 2.0f},
  {.name = "Corner4HalfWayInTime", .XI = 0.0f, .ETA = 1.0f, .ZETA = 0.0f, .TIME = 2.5f},
  {.name = "InsideAtFirstRecord", .XI = 0.25f, .ETA = 0.5f, .ZETA = 0.75f, .TIME = 2.0f},
  {.name = "InsideBetweenRecords", .XI = 0.25f, .ETA = 0.5f, .ZETA = 0.75f, .TIME = 2.3f},
  {.name = "UpperFaceLastSample", .XI = 0.6f, .ETA = 0.1f, .ZETA = 1.0f, .TIME = 16.0f},
};

class GridKinematicsCells
  : public GridKinematics
  , public ::testing::WithParamInterface<CellCase> {};

TEST_P(GridKinematicsCells, TrilinearInTheCellLinearInTime)
{
  const CellCase c = GetParam();
  // Cell 1 made current first: a point on a face it shares with a neighbour then stays in it
  // (closed bounds); a fresh search would give the neighbour, right or above.
  ASSERT_EQ(accvel(point(0.5f, 0.5f, 0.5f), c.TIME), 0);
  ASSERT_EQ(accvel(point(c.XI, c.ETA, c.ZETA), c.TIME), 0);
  EXPECT_EQ(GRIDRD.ICEL, 1);
  const auto r = result();
  // Hand values of the field; single-precision sums of 8 terms of at most 800: 1e-3.
  for (int q = 1; q <= 6; ++q)
    EXPECT_NEAR(r[static_cast<std::size_t>(q - 1)], value(q, c.XI, c.ETA, c.ZETA, c.TIME), 1e-3f)
      << "value " << q;
}
INSTANTIATE_TEST_SUITE_P(HandValues,
                         GridKinematicsCells,
                         ::testing::ValuesIn(CELL_CASES),
                         test_support::CaseName());

TEST_F(GridKinematics, AboveStillWaterTakesTheStillWaterLevel)
{
  // Cell 1 lies under the top level: its upper face is still water.
  auto p = point(0.3f, 0.7f, 1.0f);
  ASSERT_FLOAT_EQ(p[2], DEPTH);
  ASSERT_EQ(accvel(p, 4.0f), 0);
  const auto at_still_water = result();
  p[2] = DEPTH + 2.5f;
  ASSERT_EQ(accvel(p, 4.0f), 0);
  EXPECT_EQ(result(), at_still_water);
  // As for the cases above: float sums of 8 terms.
  EXPECT_NEAR(at_still_water[0], value(1, 0.3f, 0.7f, 1.0f, 4.0f), 1e-3f);
}

TEST_F(GridKinematics, TurnedToStructureThenToMemberAxes)
{
  // Heading 90 degrees: grid x is structure y, grid y is structure -x. The member's rotation
  // takes structure (x, y, z) to member (z, x, y).
  input::SEATAB.SEASTS(input::SEASTS_ROTATION) = 90.0f;
  int IERR = 0;
  simulation::SETSIM(5, IERR);
  ASSERT_EQ(IERR, 0);
  fill_cell(1);
  auto& T = waves::WAVSTA.ROTM;
  T = {};
  T(1, 3) = 1.0f;
  T(2, 1) = 1.0f;
  T(3, 2) = 1.0f;
  const auto g = point(0.5f, 0.25f, 0.5f); // grid coordinates as made for heading 0
  const std::array<float, 3> XP = {-g[1], g[0], g[2]};
  ASSERT_EQ(accvel(XP, 1.0f), 0);
  ASSERT_EQ(GRIDRD.ICEL, 1);
  const auto v = [&](int q) { return value(q, 0.5f, 0.25f, 0.5f, 1.0f); };
  // Structure axes: (-uy, ux, w), (-ay, ax, az); member axes: (z, x, y) of those. cos 90
  // degrees in single precision is -4.4e-8: 1e-3.
  const std::array<float, 6> expected = {v(3), -v(2), v(1), v(6), -v(5), v(4)};
  const auto r = result();
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_NEAR(r[i], expected[i], 1e-3f) << "component " << i;
}

TEST_F(GridKinematics, PointsOfOneMemberReadOnlyWhenTheyMust)
{
  const auto p = point(0.5f, 0.5f, 0.5f);
  ASSERT_EQ(accvel(p, 3.0f), 0);
  const auto first = result();
  fill_cell(1, 50.0f); // the file changes behind the reader
  // Further points of the member in the same cell and window: nothing read.
  loads::MEMBER.ISEG = 2;
  ASSERT_EQ(accvel(point(0.5f, 0.5f, 0.5f), 3.0f), 0);
  EXPECT_EQ(result(), first);
  // The first point of the next member pages the window in again.
  loads::MEMBER.ISEG = 1;
  ASSERT_EQ(accvel(p, 3.0f), 0);
  EXPECT_NEAR(result()[0], first[0] + 50.0f, 1e-3f); // float sums of 8 terms of at most 800
}

TEST_F(GridKinematics, PointsOutsideTheGridOnEverySide)
{
  // Left of, right of, below and above the lattice in y, and under the bottom level (below the
  // sea floor): the same error, never an extrapolation from an edge cell.
  const float FAR = 100.0f;
  const std::vector<std::array<float, 3>> outside = {{-FAR, 0.0f, 10.0f},
                                                     {FAR, 0.0f, 10.0f},
                                                     {0.0f, -FAR, 10.0f},
                                                     {0.0f, FAR, 10.0f},
                                                     {0.0f, 0.0f, -1.0f}};
  for (const auto& XP : outside) {
    EXPECT_EQ(accvel(XP, 1.0f), -2) << XP[0] << " " << XP[1] << " " << XP[2];
    EXPECT_EQ(GRIDRD.ICEL, 0);
  }
  // The message gives the last point in grid coordinates (z from still water).
  const auto L = trimmed_lines();
  ASSERT_GE(L.size(), 8u);
  const std::vector<std::string> tail(L.end() - 8, L.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{
              "",
              " *** ERROR RETURN FROM ACCVEL",
              "     ERROR FLAG =    -2",
              "",
              "     THE POINT ON THE STRUCTURE WITH COORDINATES:",
              "     X =       0.000   Y =       0.000   Z =     -21.000",
              "     IS OUTSIDE THE GENERATED SIMULATION GRID.",
              "     PARAMETER RADMAX ON THE GRID CARD TOO SMALL",
            }));
}

TEST_F(GridKinematics, WindowThatCannotBePagedIn)
{
  const auto p = point(0.5f, 0.5f, 0.5f);
  // A time beyond the series.
  EXPECT_EQ(accvel(p, 16.5f), -1);
  auto L = trimmed_lines();
  ASSERT_GE(L.size(), 2u);
  EXPECT_EQ(L[L.size() - 2], " *** ERROR RETURN FROM ACCVEL");
  EXPECT_EQ(L.back(), "     ERROR FLAG =    -1");
  // A failing transfer of the file system.
  shell::SAFE.error_flag() = -6;
  EXPECT_EQ(accvel(p, 2.0f), -1);
  shell::SAFE.error_flag() = 0;
  // Afterwards the reader pages in again and gives the field.
  ASSERT_EQ(accvel(p, 2.0f), 0);
  // Float sums of 8 terms of at most 800.
  EXPECT_NEAR(result()[0], value(1, 0.5f, 0.5f, 0.5f, 2.0f), 1e-3f);
}

} // namespace

} // namespace simulation_grid_kinematics_test
