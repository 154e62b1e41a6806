// grid_reader_test.cpp: the simulated sea read back for the loads: SETSIM on a generated and
// reshuffled file, the surface elevation SURFEL at lattice points against the generated series
// (bilinear weights 1 at a corner, linear in time), the cell search on every side of the grid,
// and the paging of the time window as one sequence across cells, levels and the last sample.
// Whether a call read the file is seen by overwriting the cell's records after the read: a
// call that pages sees the new values, one that does not keeps the old ones.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "loads/blocks/load_histories.h"
#include "loads/blocks/load_stage.h"
#include "shell/safe.h"
#include "simulation/grid_reader.h"
#include "simulation/kinematics_file.h"
#include "simulation/setup.h"
#include "simulation/simulation_support.h"
#include "waves/wavsta.h"

namespace simulation_grid_reader_test {

namespace {

using simulation::GRIDRD;

class GridReader : public simulation_test::FileTest {
protected:
  void SetUp() override
  {
    FileTest::SetUp();
    // 2^4 samples 1 s apart, depth 20 m, pentagon of radius 10 m.
    simulation_test::set_sea_state(
      {.ISPT = 1, .NDIR = 1, .ISEED = 9, .TCUT = 2.0f, .HS = 4.0f, .TZ = 8.0f, .MEXP = 4});
    auto& T = input::SEATAB;
    T.DEPTH = 20.0f;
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
  }
  //! SURFEL at structure point (X, Y) at TIME; returns the elevation above still water.
  float eta(float X, float Y, float TIME, int* IERR_OUT = nullptr)
  {
    waves::WAVSTA.TIME = TIME;
    const std::array<float, 3> P = {X, Y, 0.0f};
    float ZW = -1.0f;
    int IERR = 0;
    simulation::SURFEL(P, ZW, IERR);
    if (IERR_OUT != nullptr)
      *IERR_OUT = IERR;
    else
      EXPECT_EQ(IERR, 0) << "x " << X << " y " << Y << " t " << TIME;
    return ZW - 20.0f;
  }
  //! Elevation of top-level point P at sample M as the file holds it in the current cell.
  float stored_eta(int CELL, int CORNER, int M)
  {
    float v = 0.0f;
    const int at = GRIDRD.IHELP[simulation::IH_KINEMATICS - 1] + 56 * 17 * (CELL - 1) + 56 * M +
                   7 * (CORNER - 1);
    simulation::read_reals(5, at, std::span<float>(&v, 1));
    return v;
  }
  //! Overwrites the elevation of every corner of every record of cell CELL with VALUE.
  void poison(int CELL, float VALUE)
  {
    for (int m = 0; m <= 16; ++m)
      for (int k = 0; k < 8; ++k) {
        const int at =
          GRIDRD.IHELP[simulation::IH_KINEMATICS - 1] + 56 * 17 * (CELL - 1) + 56 * m + 7 * k;
        simulation::write_reals(5, at, std::span<const float>(&VALUE, 1));
      }
  }
  //! The x and y of the upper-left... corner 5 of cell C (top level in the top cells).
  std::array<float, 2> corner5(int C)
  {
    const int P = GRIDRD.NUMCEL[static_cast<std::size_t>(8 * (C - 1) + 4)];
    return {GRIDRD.POINTX[static_cast<std::size_t>(P - 1)],
            GRIDRD.POINTY[static_cast<std::size_t>(P - 1)]};
  }
};

TEST_F(GridReader, ElevationAtALatticePointIsItsSeries)
{
  // The first cell lies under the top level: its corner 5 is a top-level point, where the
  // weights are 1 and 0; at whole seconds the time weight is 0 too.
  const auto [x, y] = corner5(1);
  for (int m : {0, 3, 7, 16}) {
    const float e = eta(x, y, static_cast<float>(m));
    // Float weights of 1 and 0.
    EXPECT_NEAR(e, stored_eta(GRIDRD.ICEL, 5, m), 1e-5f) << "sample " << m;
  }
  // Half way in time: the mean of the two samples (single precision).
  const float half = eta(x, y, 2.5f);
  // Float interpolation weights.
  EXPECT_NEAR(half, 0.5f * (stored_eta(GRIDRD.ICEL, 5, 2) + stored_eta(GRIDRD.ICEL, 5, 3)), 1e-5f);
}

TEST_F(GridReader, WindowPagingSequence)
{
  const auto [x, y] = corner5(1);
  eta(x, y, 0.0f); // first call: cell and window [0, 1] read
  const int cell = GRIDRD.ICEL;
  EXPECT_EQ(GRIDRD.K, 1);
  const float e0 = eta(x, y, 0.0f);
  poison(cell, 7.0f);
  // The same point at the same time reads nothing: the old value.
  EXPECT_EQ(eta(x, y, 0.0f), e0);
  // Exactly at TWIN2: still the window [0, 1], nothing read.
  eta(x, y, 1.0f);
  EXPECT_EQ(GRIDRD.K, 1);
  EXPECT_NE(eta(x, y, 1.0f), 7.0f - 0.0f);
  // One step on: one record paged in (the second now poisoned, the first kept).
  const float e15 = eta(x, y, 1.5f);
  EXPECT_EQ(GRIDRD.K, 2);
  EXPECT_EQ(GRIDRD.TWIN1, 1.0f);
  EXPECT_NE(e15, 7.0f);
  EXPECT_EQ(GRIDRD.CELBUF[56 + 7 * 4], 7.0f);
  // Back in time: both records read again, both poisoned.
  EXPECT_NEAR(eta(x, y, 0.5f), 7.0f, 1e-5f); // float weights of 1 and 0
  EXPECT_EQ(GRIDRD.K, 1);
  // The last sample reads the last window; a time beyond it is an error.
  EXPECT_NEAR(eta(x, y, 16.0f), 7.0f, 1e-5f); // float weights of 1 and 0
  EXPECT_EQ(GRIDRD.K, 16);
  int IERR = 0;
  eta(x, y, 16.5f, &IERR);
  EXPECT_EQ(IERR, -1);
  // Another cell at the same time: its own records.
  int other = 0;
  for (int c = 1; c <= GRIDRD.NCEL && other == 0; ++c)
    if (std::fabs(corner5(c)[0] - x) > 1.5f * GRIDRD.DLEX[0] ||
        std::fabs(corner5(c)[1] - y) > 1.5f * GRIDRD.DLEX[0])
      other = c; // off cell 1, whose faces count as its own
  ASSERT_NE(other, 0);
  const auto [x2, y2] = corner5(other);
  const float e2 = eta(x2, y2, 3.0f);
  EXPECT_NE(GRIDRD.ICEL, cell);
  EXPECT_NEAR(e2, stored_eta(GRIDRD.ICEL, 5, 3), 1e-5f); // float weights of 1 and 0
  // A new depth clears the current cell: SETSIM then the first point reads again.
  poison(GRIDRD.ICEL, -3.0f);
  IERR = 0;
  simulation::SETSIM(5, IERR);
  ASSERT_EQ(IERR, 0);
  EXPECT_EQ(GRIDRD.ICEL, 0);
  EXPECT_NEAR(eta(x2, y2, 3.0f), -3.0f, 1e-5f); // float weights of 1 and 0
}

TEST_F(GridReader, CellsOfLowerLevelsAndPointsOutside)
{
  // Below the top level the cell between levels 2 and 3 holds a point at z = -4 m.
  const auto [x, y] = corner5(1);
  float X = x, Y = y, Z = 16.0f; // 4 m below still water
  int INSIDE = 0;
  simulation::GRDLOC(X, Y, Z, INSIDE);
  EXPECT_EQ(Z, -4.0f);
  int IERR = 0;
  simulation::GRDCEL(X, Y, Z, IERR);
  ASSERT_EQ(IERR, 0);
  EXPECT_EQ(GRIDRD.LLOW, 3);
  EXPECT_EQ(GRIDRD.LUP, 2);
  // Now inside: the same point again needs no search.
  X = x, Y = y, Z = 16.0f;
  simulation::GRDLOC(X, Y, Z, INSIDE);
  EXPECT_EQ(INSIDE, 0);
  // Points beyond the lattice on every side, and above still water, find no cell.
  const float far = 100.0f;
  for (auto [px, py, pz] : std::vector<std::array<float, 3>>{{far, 0.0f, -1.0f},
                                                             {-far, 0.0f, -1.0f},
                                                             {0.0f, far, -1.0f},
                                                             {0.0f, -far, -1.0f},
                                                             {x, y, 0.5f},
                                                             {x, y, -30.0f}}) {
    simulation::GRDCEL(px, py, pz, IERR);
    EXPECT_EQ(IERR, -1) << px << " " << py << " " << pz;
  }
  // SURFEL outside: -2 and the advice.
  EXPECT_EQ(
    [&] {
      int E = 0;
      eta(far, far, 0.0f, &E);
      return E;
    }(),
    -2);
  const auto L = trimmed_lines();
  ASSERT_GE(L.size(), 2u);
  EXPECT_EQ(L.back(), "     PARAMETER RADMAX ON THE GRID CARD TOO SMALL");
}

TEST_F(GridReader, LoadTimesBeyondTheSeriesAreRefused)
{
  auto& S = input::SEATAB;
  S.SEASTS(input::SEASTS_START) = 10.0f; // start 10 s, 8 steps of 1 s: the last at 17 s > 16 s
  S.SEASTS(input::SEASTS_STEPS) = 8.0f;
  S.SEASTS(input::SEASTS_INCREMENT) = 1.0f;
  int IERR = 0;
  simulation::SETSIM(5, IERR);
  EXPECT_EQ(IERR, -1);
  S.SEASTS(input::SEASTS_STEPS) = 7.0f; // the last at 16 s: exactly the last sample
  IERR = 0;
  simulation::SETSIM(5, IERR);
  EXPECT_EQ(IERR, 0);
}

TEST_F(GridReader, WaveStateAndLoadHistoryAreaOfThePass)
{
  auto& S = input::SEATAB;
  S.SEASTS(input::SEASTS_START) = 2.0f;
  S.SEASTS(input::SEASTS_STEPS) = 10.0f; // steps of 1 s (word 7 from the set-up)
  S.SEASTS(input::SEASTS_CURRENT) = 2.0f;
  S.SEASTS(input::SEASTS_LOACON) = 3.0f; // both history switches
  S.SEASTS(input::SEASTS_MEMCON) = 3.0f;
  int IERR = 0;
  simulation::SETSIM(5, IERR);
  ASSERT_EQ(IERR, 0);
  const auto& W = waves::WAVSTA;
  EXPECT_EQ(W.NSTEP, 10);
  EXPECT_EQ(W.T0, 2.0f);
  EXPECT_EQ(W.DELTAT, 1.0f);
  EXPECT_EQ(W.ICTAB, 2);
  EXPECT_EQ(W.LOACON, 3);
  EXPECT_EQ(W.MEMCON, 3);
  const auto& A = loads::history_area;
  EXPECT_EQ(A.MAXMEM, 20);
  EXPECT_EQ(A.NUMMEM, 0);
  EXPECT_EQ(A.NSTEP, 10);
  ASSERT_GT(A.B0, 0);
  EXPECT_EQ(A.B, A.B0 + 60);
  // The store needs 6 NSTEP + 12 + 20 (12 + 3 NSTEP) words; the area reserved is larger.
  EXPECT_GE(A.NWORDS, 60 + 12 + 20 * (12 + 30));
  // The pass writes into it; the next depth's area is zeroed again, in the same place.
  std::vector<int> words(static_cast<std::size_t>(A.NWORDS), 7);
  simulation::write_ints(7, A.B0, words);
  const int B0 = A.B0;
  simulation::SETSIM(5, IERR);
  ASSERT_EQ(IERR, 0);
  EXPECT_EQ(A.B0, B0);
  simulation::read_ints(7, A.B0, words);
  EXPECT_EQ(std::count(words.begin(), words.end(), 0), A.NWORDS);
  // No history file: the set-up fails.
  loads::load_stage.history_file = 3;
  simulation::SETSIM(5, IERR);
  EXPECT_EQ(IERR, -1);
  shell::SAFE.IERR() = 0;
}

} // namespace

} // namespace simulation_grid_reader_test
