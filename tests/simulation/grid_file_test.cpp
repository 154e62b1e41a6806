// grid_file_test.cpp: the wave kinematics file of the grid simulation on scratch MD-files: the
// series synthesised per lattice line against the direct sum at the same point (same seed,
// raster and directions), the reshuffled cell records against the generated series, the
// blocked transpose, and the set-up SEAS83 that runs them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "shell/safe.h"
#include "simulation/direct_sea.h"
#include "simulation/kinematics_file.h"
#include "simulation/setup.h"
#include "simulation/simulation_support.h"
#include "support/case_names.h"
#include "vks/alloc.h"
#include "vks/cio.h"

namespace simulation_grid_file_test {

namespace {

using simulation_test::SeaState;
constexpr float G = 9.81f;

class GridFile : public simulation_test::FileTest {
protected:
  //! The sea state and the regular pentagon of radius RADMAX as the input preparation makes it.
  void set_up(const SeaState& S, float DEPTH, float RADMAX)
  {
    simulation_test::set_sea_state(S);
    auto& T = input::SEATAB;
    T.DEPTH = DEPTH;
    for (int k = 1; k <= 5; ++k) {
      const float a = 3.4906585f - 1.2566371f * static_cast<float>(k - 1);
      T.XYCORN(2 * k - 1) = RADMAX * std::cos(a);
      T.XYCORN(2 * k) = RADMAX * std::sin(a);
    }
    for (int k = 1; k <= 22; ++k)
      wavgen.push_back(T.WAVGEN(k));
    for (int k = 1; k <= 10; ++k)
      corners.push_back(T.XYCORN(k));
  }
  int generate()
  {
    int IERR = 0;
    simulation::GRISIM(5, input::SEATAB.DEPTH, G, wavgen, corners, 0.0f, IPSTA, NWMDAL, IERR);
    if (IERR == 0)
      simulation::read_ints(5, simulation::IHELP_WORD, IHELP);
    return IERR;
  }
  int h(int K) const { return IHELP[static_cast<std::size_t>(K - 1)]; }
  std::vector<float> wavgen, corners;
  std::vector<int> IHELP = std::vector<int>(26);
  int IPSTA = 0, NWMDAL = 0;
};

TEST_F(GridFile, TopLevelSeriesEqualTheDirectSumAtThePoint)
{
  // One direction along the grid's x axis: the column syntheses against IRRKIN with the same
  // seed, raster and depth.
  set_up({.ISPT = 1, .NDIR = 1, .ISEED = 3, .TCUT = 2.0f, .HS = 4.0f, .TZ = 8.0f, .MEXP = 6},
         20.0f,
         15.0f);
  ASSERT_EQ(generate(), 0);
  int IERR = 0;
  simulation::GRISDS(5, 20.0f, G, wavgen, IERR);
  ASSERT_EQ(IERR, 0);
  const int MPOINT = h(simulation::IH_MPOINT);
  const int NT1 = MPOINT + 1;
  ASSERT_EQ(MPOINT, 64);
  int NPOLEV1 = 0;
  simulation::read_ints(5, h(simulation::IH_NPOLEV), std::span<int>(&NPOLEV1, 1));
  ASSERT_GT(NPOLEV1, 4);
  std::vector<float> X(static_cast<std::size_t>(NPOLEV1)), Y(X.size());
  simulation::read_reals(5, h(simulation::IH_POINTX), X);
  simulation::read_reals(5, h(simulation::IH_POINTY), Y);
  const float DELOM = 6.2831855f * 0.5f / 32.0f;
  for (int p : {1, NPOLEV1 / 2, NPOLEV1}) {
    std::vector<float> reskin(static_cast<std::size_t>(NT1) * 7);
    float Z = 0.0f;
    int IERR = 0;
    simulation::IRRKIN(X[static_cast<std::size_t>(p - 1)],
                       Y[static_cast<std::size_t>(p - 1)],
                       Z,
                       1,
                       std::vector<float>{0.0f},
                       33,
                       6,
                       MPOINT,
                       DELOM,
                       {reskin.data(), NT1, 7},
                       IERR);
    for (int q = 0; q < 7; ++q) {
      std::vector<float> grid(static_cast<std::size_t>(NT1));
      simulation::read_reals(5, h(simulation::IH_KINEMATICS) + (7 * (p - 1) + q) * NT1, grid);
      double ms = 0.0, err = 0.0;
      for (int m = 0; m < NT1; ++m) {
        const double d = reskin[static_cast<std::size_t>(q * NT1 + m)];
        ms += d * d;
        err = std::max(err, std::fabs(grid[static_cast<std::size_t>(m)] - d));
      }
      const double rms = std::sqrt(ms / NT1);
      // The same single-precision components in both; the syntheses differ in how the phase
      // k x is formed: 1e-5 of the series' RMS (uy is 0 in both).
      EXPECT_LE(err, 1e-5 * rms + 1e-12) << "point " << p << " quantity " << q;
    }
  }
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(GridFile, FiveDirectionsAgreeWithTheDirectSumToo)
{
  set_up({.ISPT = 2, .NDIR = 5, .ISEED = 11, .TCUT = 2.0f, .HS = 5.0f, .TZ = 9.0f, .MEXP = 6},
         30.0f,
         12.0f);
  ASSERT_EQ(generate(), 0);
  int IERR = 0;
  simulation::GRISDS(5, 30.0f, G, wavgen, IERR);
  ASSERT_EQ(IERR, 0);
  const int NT1 = 65;
  int NPOLEV1 = 0;
  simulation::read_ints(5, h(simulation::IH_NPOLEV), std::span<int>(&NPOLEV1, 1));
  std::vector<float> X(static_cast<std::size_t>(NPOLEV1)), Y(X.size());
  simulation::read_reals(5, h(simulation::IH_POINTX), X);
  simulation::read_reals(5, h(simulation::IH_POINTY), Y);
  const std::vector<float> DIRANG = {-1.5707964f, -0.7853982f, 0.0f, 0.7853981f, 1.5707964f};
  const int p = NPOLEV1 - 1;
  std::vector<float> reskin(static_cast<std::size_t>(NT1) * 7);
  float Z = 0.0f;
  simulation::IRRKIN(X[static_cast<std::size_t>(p - 1)],
                     Y[static_cast<std::size_t>(p - 1)],
                     Z,
                     5,
                     DIRANG,
                     33,
                     6,
                     64,
                     6.2831855f * 0.5f / 32.0f,
                     {reskin.data(), NT1, 7},
                     IERR);
  for (int q = 0; q < 4; ++q) { // eta, u, v, w
    std::vector<float> grid(static_cast<std::size_t>(NT1));
    simulation::read_reals(5, h(simulation::IH_KINEMATICS) + (7 * (p - 1) + q) * NT1, grid);
    double ms = 0.0, err = 0.0;
    for (int m = 0; m < NT1; ++m) {
      const double d = reskin[static_cast<std::size_t>(q * NT1 + m)];
      ms += d * d;
      err = std::max(err, std::fabs(grid[static_cast<std::size_t>(m)] - d));
    }
    // The diagonals' offsets use 0.707107 where the direct sum takes cos(pi / 4) in single
    // precision: 1e-4 of the RMS.
    EXPECT_LE(err, 1e-4 * std::sqrt(ms / NT1)) << "quantity " << q;
  }
}

TEST_F(GridFile, CellRecordsCarryTheCornersSeries)
{
  set_up({.ISPT = 1, .NDIR = 1, .ISEED = 5, .TCUT = 2.0f, .HS = 4.0f, .TZ = 8.0f, .MEXP = 4},
         20.0f,
         10.0f);
  ASSERT_EQ(generate(), 0);
  const int NT1 = h(simulation::IH_MPOINT) + 1;
  const int NTOTAL = h(simulation::IH_NTOTAL);
  int NPOLEV1 = 0;
  simulation::read_ints(5, h(simulation::IH_NPOLEV), std::span<int>(&NPOLEV1, 1));
  const int NSER = NPOLEV1 + 6 * NTOTAL;
  std::vector<float> generated(static_cast<std::size_t>(NT1) * NSER);
  simulation::read_reals(5, h(simulation::IH_KINEMATICS), generated);
  const auto value = [&](int P, int Q, int T) -> float { // Q 0 eta .. 6 az, T from 0
    if (P > NPOLEV1 && Q == 0)
      return 0.0f;
    const std::int64_t series =
      P <= NPOLEV1 ? 7LL * (P - 1) + Q : 7LL * NPOLEV1 + 6LL * (P - NPOLEV1 - 1) + Q - 1;
    return generated[static_cast<std::size_t>(series * NT1 + T)];
  };

  int IERR = 0;
  simulation::CELNUM(5, IERR);
  int IPWKIN = 0;
  simulation::SHUFF1(5, 6, IPWKIN, IERR);
  int NW = 0;
  simulation::SHUFF2(6, IPWKIN, 5, NW, IERR);
  ASSERT_EQ(IERR, 0);
  simulation::read_ints(5, simulation::IHELP_WORD, IHELP);
  const int NCEL = IHELP[25];
  ASSERT_GT(NCEL, 0);
  EXPECT_EQ(NW, h(simulation::IH_KINEMATICS) + 56 * NT1 * NCEL - 1);
  std::vector<int> cells(static_cast<std::size_t>(8 * NCEL));
  simulation::read_ints(5, IHELP[24], cells);
  std::vector<float> final(static_cast<std::size_t>(56) * NT1 * NCEL);
  simulation::read_reals(5, h(simulation::IH_KINEMATICS), final);
  int mismatches = 0;
  for (int c = 0; c < NCEL; ++c)
    for (int t = 0; t < NT1; ++t)
      for (int k = 0; k < 8; ++k)
        for (int q = 0; q < 7; ++q) {
          const float got = final[static_cast<std::size_t>(56 * (NT1 * c + t) + 7 * k + q)];
          if (got != value(cells[static_cast<std::size_t>(8 * c + k)], q, t))
            ++mismatches;
        }
  EXPECT_EQ(mismatches, 0);
  // Every cell: corners 5 to 8 lie on the level above corners 1 to 4, at the same x and y.
  std::vector<float> X(static_cast<std::size_t>(NTOTAL)), Z(X.size());
  simulation::read_reals(5, h(simulation::IH_POINTX), X);
  simulation::read_reals(5, h(simulation::IH_POINTZ), Z);
  for (int c = 0; c < NCEL; ++c)
    for (int k = 0; k < 4; ++k) {
      const int lo = cells[static_cast<std::size_t>(8 * c + k)];
      const int up = cells[static_cast<std::size_t>(8 * c + k + 4)];
      EXPECT_EQ(X[static_cast<std::size_t>(lo - 1)], X[static_cast<std::size_t>(up - 1)]);
      EXPECT_GT(Z[static_cast<std::size_t>(up - 1)], Z[static_cast<std::size_t>(lo - 1)]);
    }
}

TEST_F(GridFile, TransposeWithShortLastBlocks)
{
  // A 7 x 5 matrix in blocks of 3 rows and 2 columns: short last blocks both ways.
  const int M = 7, N = 5;
  std::vector<int> a(M * N);
  for (int i = 0; i < M * N; ++i)
    a[static_cast<std::size_t>(i)] = 100 + i;
  int f5 = 5, f6 = 6;
  const int IP1 = vks::IAMD03(f5, M * N);
  const int IP2 = vks::IAMD03(f6, M * N);
  simulation::write_ints(5, IP1, a);
  std::vector<int> work(8);
  int IERR = 0;
  simulation::TRANSP(IP1, 5, IP2, 6, M, N, 3, 2, 8, work, IERR);
  ASSERT_EQ(IERR, 0);
  std::vector<int> t(M * N);
  simulation::read_ints(6, IP2, t);
  for (int i = 0; i < M; ++i)
    for (int j = 0; j < N; ++j)
      EXPECT_EQ(t[static_cast<std::size_t>(i * N + j)], a[static_cast<std::size_t>(j * M + i)]);
  // A work area below (MSUB + 1) NSUB words is an input error.
  simulation::TRANSP(IP1, 5, IP2, 6, M, N, 3, 2, 7, work, IERR);
  EXPECT_EQ(IERR, -1);
}

TEST_F(GridFile, SetUpGeneratesTheFileAndCompletesTheRow)
{
  set_up({.ISPT = 1, .NDIR = 1, .ISEED = 1, .TCUT = 2.0f, .HS = 4.0f, .TZ = 8.0f, .MEXP = 5},
         20.0f,
         10.0f);
  input::SEATAB.WAVGEN(input::WAVGEN_LISGEN) = 1.0f;
  int IERR = 0;
  simulation::SEAS83(IERR);
  ASSERT_EQ(IERR, 0);
  const auto& S = input::SEATAB;
  EXPECT_EQ(S.SEASTS(input::SEASTS_SIMTIM), 32.0f); // 2^5 samples 1 s apart
  EXPECT_EQ(S.SEASTS(input::SEASTS_INCREMENT), 1.0f);
  EXPECT_EQ(S.NSTAT, 32);
  const auto L = trimmed_lines();
  ASSERT_GE(L.size(), 2u);
  const std::string allocated = "       NUMBER OF WORDS ALLOCATED ON MDFILE:     " +
                                std::to_string(13725 * 32 + 32 * 16 + 23038);
  EXPECT_EQ(L[L.size() - 2], allocated);
  EXPECT_EQ(L.back().substr(0, 44), "       NUMBER OF WORDS WRITTEN ON MDFILE  : ");
}

TEST_F(GridFile, EntryTraceListsTheCornersBetweenTheRowAndTheGenerationWords)
{
  // Print level 4: the input block of the entry trace, the grid's corners after the row.
  set_up({.MEXP = 4}, 20.0f, 10.0f);
  shell::SAFE.IPRSW() = 4;
  int IERR = 0;
  simulation::SEAS83(IERR);
  ASSERT_EQ(IERR, 0);
  const auto L = trimmed_lines();
  const auto at = [&](std::string_view HEAD) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < L.size(); ++i)
      if (L[i].starts_with(HEAD))
        found.push_back(i);
    return found;
  };
  const auto seasts = at("    SEASTS:"), xycorn = at("    XYCORN:"), wavgen = at("    WAVGEN:");
  ASSERT_EQ(seasts.size(), 1u);
  ASSERT_EQ(xycorn.size(), 1u);
  ASSERT_EQ(wavgen.size(), 1u);
  EXPECT_EQ(xycorn[0], seasts[0] + 1);
  EXPECT_EQ(wavgen[0], xycorn[0] + 1);
  // The regular pentagon of radius 10 from 200 degrees clockwise, 4 significant digits (G11.4).
  EXPECT_EQ(L[xycorn[0]],
            "    XYCORN: -9.397     -3.420     -6.157      7.880      5.592      8.290    "
            "  9.613     -2.756     0.3490     -9.994");
}

struct WriteFault {
  const char* name;
  int nth;   // the n-th write of the file system from the start of the set-up
  int error; // errno
};
void PrintTo(const WriteFault& c, std::ostream* os)
{
  *os << c.name;
}

class GridFileWriteFault
  : public GridFile
  , public ::testing::WithParamInterface<WriteFault> {};

TEST_P(GridFileWriteFault, LostWritesFailTheSetUp)
{
  // 2^6 samples: the series outgrow the buffer pool, so blocks go to disk during the
  // generation and the reshuffle; a write that fails there must never end as success.
  set_up({.ISPT = 1, .NDIR = 1, .ISEED = 1, .TCUT = 2.0f, .HS = 4.0f, .TZ = 8.0f, .MEXP = 6},
         20.0f,
         10.0f);
  vks::CioFaults faults;
  faults.fail_write = GetParam().nth;
  faults.write_errno = GetParam().error;
  vks::set_cio_faults(faults);
  int IERR = 0;
  simulation::SEAS83(IERR);
  vks::set_cio_faults({});
  EXPECT_EQ(IERR, -1);
  EXPECT_LT(shell::SAFE.IERR(), 0);
  EXPECT_EQ(input::SEATAB.NSTAT, 0); // the sea-state row is not completed
}
INSTANTIATE_TEST_SUITE_P(Faults,
                         GridFileWriteFault,
                         ::testing::Values(WriteFault{"first_write_io_error", 1, 5},
                                           WriteFault{"tenth_write_full_disk", 10, 28},
                                           WriteFault{"late_write_full_disk", 200, 28}),
                         test_support::CaseName());

TEST_F(GridFile, GridWithoutExtentIsRefused)
{
  set_up({.MEXP = 4}, 20.0f, 0.0f);
  EXPECT_EQ(generate(), -1);
}

// A radius of 3e38 m: the pentagon's sides overflow and PENTA refuses it with its input error.
// The generation ends there; it used to go on to CNTOUR with the sides unset, which read the
// corner before the first.
TEST_F(GridFile, PentagonRefusedByPentaEndsTheGeneration)
{
  set_up({.TCUT = 2.0f, .TZ = 8.0f, .MEXP = 4}, 20.0f, 3.0e38f);
  EXPECT_EQ(generate(), -1);
  const auto L = trimmed_lines();
  EXPECT_NE(std::find(L.begin(), L.end(), " INPUT-ERROR IN SUBROUTINE \"PENTA\""), L.end());
  EXPECT_EQ(std::find(L.begin(), L.end(), "*** ERROR RETURN FROM CNTOUR"), L.end());
  EXPECT_NE(std::find(L.begin(), L.end(), "*** ERROR RETURN FROM GRISIM"), L.end());
}

// A gravity of 1e-20 makes the spectrum's level infinite: the grid's generation and the direct
// sums fail with the spectrum's error, GRISIM with its error return, before any record of the
// spectrum or table of the sums. Both used to go on with ALFA = Inf listed.
TEST_F(GridFile, SpectrumThatIsNotFiniteEndsBothSetUps)
{
  set_up({.ISPT = 1, .TCUT = 2.0f, .HS = 4.0f, .TZ = 8.0f, .MEXP = 4}, 20.0f, 15.0f);
  const std::string ALFA =
    " *** ERROR: ALFA OF THE PIERSON-MOSKOWITZ SPECTRUM OF THE SIMULATED SEA IS NOT FINITE";
  int IERR = 0;
  simulation::GRISIM(5, 20.0f, 1e-20f, wavgen, corners, 10.0f, IPSTA, NWMDAL, IERR);
  EXPECT_EQ(IERR, -1);
  simulation::DIRSUM = {};
  int e = 0;
  simulation::GRISDS(5, 20.0f, 1e-20f, wavgen, e);
  EXPECT_EQ(e, -1);
  const auto& SDIR = simulation::DIRSUM.SDIR_; // drawn as zeros, never filled
  EXPECT_TRUE(std::all_of(SDIR.begin(), SDIR.end(), [](float v) { return v == 0.0f; }));
  const auto L = trimmed_lines();
  const auto first = std::find(L.begin(), L.end(), ALFA);
  ASSERT_NE(first, L.end());
  ASSERT_GE(L.end() - first, 6);
  EXPECT_EQ(first[3], "*** ERROR RETURN FROM GRISIM");
  EXPECT_EQ(first[4], "     ERROR FLAG =    -1");
  EXPECT_NE(std::find(first + 5, L.end(), ALFA), L.end()); // the direct sums' own
  for (const std::string& l : L) {
    EXPECT_EQ(l.find("Inf"), std::string::npos) << l;
    EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
  }
}

// Reals that are not all finite never reach the file: nothing of them is written, SAFE's flag
// says the write failed (so every later transfer does nothing), and the listing names the word.
TEST_F(GridFile, RealsThatAreNotFiniteAreRefusedWhole)
{
  int f5 = 5;
  const int IP = vks::IAMD03(f5, 3);
  simulation::write_reals(5, IP, std::vector<float>{1.0f, 2.0f, 3.0f});
  ASSERT_EQ(shell::SAFE.IERR(), 0);
  simulation::write_reals(
    5, IP, std::vector<float>{4.0f, 5.0f, -std::numeric_limits<float>::infinity()});
  EXPECT_EQ(shell::SAFE.IERR(), simulation::NOT_FINITE_REFUSED);
  simulation::write_reals(5, IP, std::vector<float>{7.0f, 8.0f, 9.0f}); // after a failure: nothing
  shell::SAFE.IERR() = 0;
  std::vector<float> back(3);
  simulation::read_reals(5, IP, back);
  EXPECT_EQ(back, std::vector<float>({1.0f, 2.0f, 3.0f}));
  const auto L = trimmed_lines();
  char at[16];
  std::snprintf(at, sizeof at, "%11d", IP);
  EXPECT_EQ(std::count(L.begin(),
                       L.end(),
                       std::string(" *** ERROR: VALUE NO.       3 OF THE RECORD AT WORD") + at +
                         " OF THE WAVE KINEMATICS FILE (MD-FILE  5) IS NOT FINITE: NOT WRITTEN"),
            1);
}

// A refused write fails the generation: here word 6 of the sea state, which only its copy on the
// file takes, is no number.
TEST_F(GridFile, RefusedWriteFailsTheGeneration)
{
  set_up({.TCUT = 2.0f, .TZ = 8.0f, .MEXP = 4}, 20.0f, 10.0f);
  wavgen[5] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(generate(), -1);
  EXPECT_EQ(shell::SAFE.IERR(), simulation::NOT_FINITE_REFUSED);
  const auto L = trimmed_lines();
  const auto refused =
    std::find(L.begin(),
              L.end(),
              " *** ERROR: VALUE NO.       6 OF THE RECORD AT WORD        151 OF "
              "THE WAVE KINEMATICS FILE (MD-FILE  5) IS NOT FINITE: NOT WRITTEN");
  ASSERT_NE(refused, L.end());
  EXPECT_NE(std::find(refused, L.end(), "*** ERROR RETURN FROM GRISIM"), L.end());
}

TEST_F(GridFile, TooManyLevelsFailWithMinus4)
{
  set_up({.TCUT = 2.0f, .TZ = 8.0f, .MEXP = 4}, 200.0f, 10.0f);
  EXPECT_EQ(generate(), -4);
  const auto L = trimmed_lines();
  ASSERT_GE(L.size(), 5u);
  const std::vector<std::string> tail(L.end() - 5, L.end());
  const std::vector<std::string> expected = {
    "",
    "*** ERROR RETURN FROM GRISIM",
    "     ERROR FLAG =    -4",
    "     NUMBER OF GRID LEVELS TOO LARGE, LEV=   12",
    "     POSSIBLE ACTION: INCREASE TCUT PARAMETER ON CARD TYPE SEASIM.",
  };
  EXPECT_EQ(tail, expected);
}

} // namespace

} // namespace simulation_grid_file_test
