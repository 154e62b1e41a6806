// direct_grid_loads_test.cpp: the pile of examples/timedomain as one element (D 1 m from the
// floor 100 m down to 10 m above still water, one_pile_T1.FEM in interface mode) in one simulated
// sea, once summed directly at the structure points and twice interpolated from the wave-kinematics
// grid, at a lattice spacing of 6 m and of 3 m. The same seed, spectrum and sample interval give
// the same component waves both ways, so the histories of the surface at the origin and of the
// structure's total load (time-series files S1030 to S1035) may differ only by the grid's
// interpolation in space: linear between lattice points and levels, its error falls as the
// square of the spacing where the spacing sets the levels (the top three; the levels below
// follow the decay of the sea and do not shrink with it). Both ways interpolate in time between
// the same samples. The pile is loaded with the default segmentation (load points at the
// floor, halfway and at the surface) and with four segments (inner points summed directly).
//
// The sea: Pierson-Moskowitz Hs 6 m, Tz 8 s, turned 30 degrees from the structure's x axis,
// cut off at 4 s (the shortest component wave, 25 m, spans several cells; the grid holds at most
// 15 lattice lines and 10 levels, which rules out the example's own 1 s cut-off), samples 2 s
// apart (half the cut-off: the time step of the direct run), loads every 0.5 s over 40 s.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/scratch.h"

namespace driver_direct_grid_loads_test {

namespace {

//! One of the three runs: direct summation (TimeStep given) or the grid (RADMAX, spacing).
struct SeaRun {
  float TimeStep;
  float RADMAX;
  float SPACING;
};

constexpr SeaRun DIRECT{2.0f, 36.0f, 6.0f}; // the grid card is read and not used
constexpr SeaRun COARSE{0.0f, 36.0f, 6.0f}; // 12 spacings across the pentagon
constexpr SeaRun FINE{0.0f, 18.0f, 3.0f};   // the same lattice count, half the spacing

//! Segmentation of the pile: the example's default (a wavelength of about 100 m on a wet
//! length of about 100 m: 2 segments, load points at the ends and the midpoint), or MSEG.
struct Segmentation {
  const char* name;
  float MSEG; // 0: no MSEG card
};

std::string field(float v)
{
  char b[16];
  std::snprintf(b, sizeof b, "%10.3f", static_cast<double>(v));
  return b;
}

std::string job(const SeaRun& R, const Segmentation& S)
{
  std::string j = "KAVEL\n"
                  "TITL PILE, DIRECT SUMMATION AGAINST THE GRID\n"
                  "MODE              0.        0.        1.\n"
                  "GEOM\n"
                  "MUDP           -100.\n"
                  "HYDR\n"
                  "COEF              0.      200.       0.7        0.       2.0\n"
                  "LOAD\n"
                  "DPTH            100.\n";
  if (S.MSEG > 0.0f)
    j += "MSEG      " + field(S.MSEG) + "\n";
  // Generated, not saved; Pierson-Moskowitz; long-crested; 64 s; seed 12345; TCUT 4 s.
  j += "SEAS    0." + field(0.0f) + field(1.0f) + field(1.0f) + field(0.0f) + field(64.0f) +
       field(12345.0f) + field(4.0f) + (R.TimeStep > 0.0f ? field(R.TimeStep) : "") + "\n";
  j += "SPEC              6.        8.        0.        0.        0.        0.        1.\n";
  j += "GRID      " + field(R.RADMAX) + field(R.SPACING) + "\n";
  // From 0 s over 40 s every 0.5 s, no current, turned 30 degrees, total-load series saved.
  j += "LOAS      " + field(0.0f) + field(40.0f) + field(0.5f) + field(0.0f) + field(30.0f) +
       field(3.0f) + field(0.0f) + "\n";
  j += "END\n";
  return j;
}

//! The values of a time-series file: 4 header lines, then E10.4 fields eight to a line.
std::vector<double> series(const std::filesystem::path& FILE)
{
  const std::vector<std::string> lines = test_support::read_lines(FILE);
  std::vector<double> v;
  for (std::size_t i = 4; i < lines.size(); ++i)
    for (std::size_t c = 0; c + 10 <= lines[i].size(); c += 10)
      v.push_back(std::strtod(lines[i].substr(c, 10).c_str(), nullptr));
  return v;
}

constexpr int CHANNELS[] = {1030, 1031, 1032, 1034, 1035}; // eta; FX, FY; MX, MY
constexpr const char* CHANNEL_NAMES[] = {"surface", "FX", "FY", "MX", "MY"};

//! Runs the program on the job and returns the series of CHANNELS by file number.
std::map<int, std::vector<double>> run(const SeaRun& R, const Segmentation& S)
{
  std::map<int, std::vector<double>> out;
  test_support::ScratchDir dir{"kavel-direct-grid"};
  std::filesystem::copy_file(std::filesystem::path(KAVEL_SOURCE_DIR) / "tests" / "driver" /
                               "one_pile_T1.FEM",
                             dir / "T1.FEM");
  test_support::write_bytes(dir / "KAVEL.INP", job(R, S));
  const std::string cmd =
    "cd '" + dir.string() + "' && '" KAVEL_EXE "' < /dev/null > stdout.txt 2> stderr.txt";
  const int rc = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0);
  const std::vector<std::string> lis = test_support::read_lines(dir / "KAVEL.LIS");
  EXPECT_FALSE(lis.empty());
  if (lis.empty() || lis.back() != " P R O G R A M   N O R M A L   E N D ") {
    ADD_FAILURE() << "the run did not end normally (time step " << R.TimeStep << ", spacing "
                  << R.SPACING << ")";
    return out;
  }
  for (int F : CHANNELS) {
    char name[16];
    std::snprintf(name, sizeof name, "S%04d.SER", F);
    out[F] = series(dir / name);
  }
  return out;
}

//! Root-mean-square of A - B (of A when B is empty).
double rms(const std::vector<double>& A, const std::vector<double>& B = {})
{
  double s = 0.0;
  for (std::size_t i = 0; i < A.size(); ++i) {
    const double d = A[i] - (B.empty() ? 0.0 : B[i]);
    s += d * d;
  }
  return A.empty() ? 0.0 : std::sqrt(s / static_cast<double>(A.size()));
}

//! The relative rms differences of one channel: of each grid from the direct sum, and of the
//! two grids from each other.
struct Differences {
  double coarse = 0.0, fine = 0.0, grids = 0.0;
};

//! Runs the three ways for the segmentation S and calls CHECK with each channel's differences.
template<class Check>
void compare(const Segmentation& S, Check CHECK)
{
  auto direct = run(DIRECT, S);
  auto coarse = run(COARSE, S);
  auto fine = run(FINE, S);
  ASSERT_FALSE(direct.empty() || coarse.empty() || fine.empty());
  for (std::size_t c = 0; c < std::size(CHANNELS); ++c) {
    const int F = CHANNELS[c];
    const std::vector<double>& d = direct[F];
    ASSERT_EQ(d.size(), 80u) << "40 s every 0.5 s";
    ASSERT_EQ(coarse[F].size(), d.size());
    ASSERT_EQ(fine[F].size(), d.size());
    const double scale = rms(d);
    ASSERT_GT(scale, 0.0);
    const Differences D{
      rms(coarse[F], d) / scale, rms(fine[F], d) / scale, rms(coarse[F], fine[F]) / scale};
    SCOPED_TRACE(::testing::Message()
                 << S.name << ", " << CHANNEL_NAMES[c]
                 << ": relative rms difference from the direct sum " << D.coarse << " at 6 m, "
                 << D.fine << " at 3 m; between the grids " << D.grids);
    CHECK(D);
  }
}

TEST(DirectAgainstGrid, ThePileOfTheExampleAgreesToTheInterpolationErrorOfTheGrid)
{
  // Load points at the floor, halfway up and at the surface: the upper two lie within the top
  // levels or the first ones below, which the spacing sets.
  compare({"example segmentation", 0.0f}, [](const Differences& D) {
    // Halving the spacing at least halves the difference (linear interpolation would quarter
    // it; measured 2.2 to 4): the difference is the grid's interpolation error, not a fault of
    // either way, which would not shrink with the spacing.
    EXPECT_LT(D.fine, 0.5 * D.coarse);
    // When the error at least halves, the fine grid's error is bounded by the difference
    // between the two grids: coarse >= 2 fine gives |coarse - fine| >= fine. The tolerance is
    // the grid's own estimate of its interpolation error.
    EXPECT_LT(D.fine, D.grids);
  });
}

TEST(DirectAgainstGrid, FourSegmentsSumTheSeaAtEveryLoadPoint)
{
  // MSEG 4.5 on the wet length of about 100 m and a wavelength of about 100 m: 4 segments
  // whatever the surface (4.3 to 4.8), load points every 25 m. The inner points lie between
  // levels below the third, which lie a quarter of the wavelength apart that has decayed to
  // 5 % at the level above: their spacing follows the sea, not the grid spacing, so the error
  // there does not shrink from 6 m to 3 m. Across such a gap linear interpolation misses a
  // component at most (k h)^2 / 8 of its value (k = 0.06 for Tz, h = 11 m at 25 m down: 5 %),
  // at the 25 m point about 0.2 of the kinematics at the surface and the moments' longest arm:
  // about 2 % of the moments, 1 % of the forces, on top of the top levels' error (measured:
  // moments 3.0 to 3.8 %, forces 2 %). Straight lines between the end values, the fault this
  // case keeps out, differed by 60 to 75 %.
  compare({"four segments", 4.5f}, [](const Differences& D) {
    EXPECT_LT(D.coarse, 0.05);
    EXPECT_LT(D.fine, 0.05);
    EXPECT_LT(D.grids, 0.05); // the two grids agree with each other as closely
  });
}

} // namespace

} // namespace driver_direct_grid_loads_test
