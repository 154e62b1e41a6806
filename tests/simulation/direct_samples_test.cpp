// direct_samples_test.cpp: samples of the directly summed sea by direct sums over the components
// against the same samples out of IRRKIN's whole Fourier synthesis: the two ways are the same
// sums in another order, so they agree to rounding for every quantity, sample and direction.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/seatab.h"
#include "platform/array.h"
#include "simulation/direct_samples.h"
#include "simulation/direct_sea.h"
#include "simulation/simulation_support.h"
#include "support/case_names.h"

namespace simulation_direct_samples_test {

namespace {

using simulation_test::SeaState;

struct PointCase {
  std::string name;
  int NDIR;
  float X, Y, Z; // wave frame, z from still water
  float DEPTH;
};

void PrintTo(const PointCase& c, std::ostream* os)
{
  *os << c.name;
}

class DirectSamples
  : public simulation_test::SimulationTest
  , public ::testing::WithParamInterface<PointCase> {
protected:
  void set_up(int NDIR, float DEPTH)
  {
    // A short raster keeps the sums small; TCUT 2 s puts the cut-off at pi rad/s.
    const SeaState S{.ISPT = 1, .NDIR = NDIR, .ISEED = 7, .TCUT = 2.0f, .MEXP = 6, .DTU = 1.0f};
    simulation_test::set_sea_state(S);
    input::SEATAB.DEPTH = DEPTH;
    std::vector<float> words(22);
    for (int k = 1; k <= 22; ++k)
      words[static_cast<std::size_t>(k - 1)] = input::SEATAB.WAVGEN(k);
    int IERR = 0;
    simulation::GRISDS(5, DEPTH, 9.81f, words, IERR);
    ASSERT_EQ(IERR, 0);
    MPOINT = simulation::sample_count(S.MEXP);
    NORAN = MPOINT / 2 + 1;
    DELOM = 6.2831855f * (1.0f / S.TCUT) / static_cast<float>(MPOINT / 2);
    MEXP = S.MEXP;
    DIRANG = NDIR == 1
               ? std::vector<float>{0.0f}
               : std::vector<float>{-1.5707964f, -0.78539819f, 0.0f, 0.78539819f, 1.5707964f};
    reskin.assign(static_cast<std::size_t>(MPOINT + 1) * 7, 0.0f);
  }
  platform::View2<float> R() { return {reskin.data(), MPOINT + 1, 7}; }
  int MPOINT = 0, NORAN = 0, MEXP = 0;
  float DELOM = 0.0f;
  std::vector<float> DIRANG;
  std::vector<float> reskin;
};

TEST_P(DirectSamples, EqualTheWholeTransform)
{
  const PointCase c = GetParam();
  set_up(c.NDIR, c.DEPTH);
  float Z = c.Z;
  int IERR = -9;
  simulation::IRRKIN(c.X, c.Y, Z, c.NDIR, DIRANG, NORAN, MEXP, MPOINT, DELOM, R(), IERR);
  ASSERT_EQ(IERR, 0);
  // Per quantity the largest sample sets the scale: the transform works in single precision
  // over 64 samples, the direct sums add up to 33 x 5 terms; 1e-5 of the largest value holds
  // both roundings with room.
  std::array<float, 7> scale{};
  for (int q = 1; q <= 7; ++q)
    for (int m = 1; m <= MPOINT + 1; ++m)
      scale[static_cast<std::size_t>(q - 1)] =
        std::max(scale[static_cast<std::size_t>(q - 1)], std::fabs(R()(m, q)));
  for (int I = 1; I <= MPOINT; ++I) {
    std::array<float, 7> V0{}, V1{};
    int IST = 0;
    simulation::direct_sample_pair(
      c.X, c.Y, c.Z, c.NDIR, DIRANG, NORAN, MPOINT, DELOM, I, 7, V0, V1, IST);
    ASSERT_EQ(IST, 0);
    for (int q = 1; q <= 7; ++q) {
      const float tol = 1.0e-5f * scale[static_cast<std::size_t>(q - 1)];
      EXPECT_NEAR(V0[static_cast<std::size_t>(q - 1)], R()(I, q), tol)
        << "sample " << I - 1 << " q " << q;
      EXPECT_NEAR(V1[static_cast<std::size_t>(q - 1)], R()(I + 1, q), tol)
        << "sample " << I << " q " << q;
    }
    // The elevation alone is the same sum.
    std::array<float, 7> E0{}, E1{};
    simulation::direct_sample_pair(
      c.X, c.Y, c.Z, c.NDIR, DIRANG, NORAN, MPOINT, DELOM, I, 1, E0, E1, IST);
    EXPECT_EQ(E0[0], V0[0]);
    EXPECT_EQ(E1[0], V1[0]);
  }
  // Every quantity is compared on something: only the y components of a sea along x vanish.
  for (int q = 1; q <= 7; ++q)
    if (c.NDIR > 1 || (q != 3 && q != 6)) {
      EXPECT_GT(scale[static_cast<std::size_t>(q - 1)], 0.0f) << "quantity " << q;
    }
}

INSTANTIATE_TEST_SUITE_P(
  Points,
  DirectSamples,
  ::testing::Values(PointCase{"one_direction_off_the_origin", 1, 23.0f, -7.0f, -6.0f, 30.0f},
                    PointCase{"five_directions", 5, -15.0f, 41.0f, -12.0f, 30.0f},
                    PointCase{"above_still_water_as_at_it", 5, 4.0f, 9.0f, 2.5f, 30.0f},
                    PointCase{"deep_water_exponential_profile", 1, 3.0f, 1.0f, -4.0f, 400.0f}),
  test_support::CaseName());

TEST_F(DirectSamples, ARasterTheTablesDoNotHoldIsAnError)
{
  set_up(1, 30.0f);
  std::array<float, 7> V0{}, V1{};
  struct Bad {
    int NDIR, NORAN, MPOINT, I;
  };
  const Bad cases[] = {
    {1, NORAN, MPOINT, 0},             // sample -1
    {1, NORAN, MPOINT, MPOINT + 1},    // beyond the period
    {1, NORAN + 1, MPOINT, 1},         // more components than the raster has
    {2, NORAN, MPOINT, 1},             // a direction the tables do not hold
    {1, 2 * NORAN - 1, 2 * MPOINT, 1}, // a longer series than the tables were made for
    {1, 25, 48, 1},                    // not a power of 2, with components the tables hold
  };
  const std::vector<float> FIVE(5, 0.0f); // room for the directions asked for
  for (const Bad& b : cases) {
    V0.fill(9.0f);
    int IERR = 0;
    simulation::direct_sample_pair(
      1.0f, 2.0f, -3.0f, b.NDIR, FIVE, b.NORAN, b.MPOINT, DELOM, b.I, 7, V0, V1, IERR);
    EXPECT_EQ(IERR, -1) << b.NDIR << " " << b.NORAN << " " << b.MPOINT << " " << b.I;
    EXPECT_EQ(V0[3], 0.0f);
  }
  // The whole series refuses the raster that is not a power of 2 too, and leaves SERIES as it is.
  std::vector<float> SERIES(7 * 49, 9.0f);
  int IERR = 0;
  simulation::direct_sample_series(1.0f, 2.0f, -3.0f, 1, FIVE, 25, 48, DELOM, SERIES, IERR);
  EXPECT_EQ(IERR, -1);
  EXPECT_EQ(SERIES[3], 9.0f);
}

} // namespace

} // namespace simulation_direct_samples_test
