// surface_origin_test.cpp: the surface elevation at the origin of a directly summed sea, saved
// as the series S1030: its first values, the series against the direct sum, a load time beyond
// the simulated series and a series file that cannot be written whole.
#include <array>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "interface/series_file.h"
#include "platform/array.h"
#include "platform/recio.h"
#include "platform/reset.h"
#include "shell/prgcon.h"
#include "simulation/direct_sea.h"
#include "simulation/simulation_support.h"
#include "simulation/surface_origin.h"

namespace simulation_surface_origin_test {

namespace {

using simulation_test::SeaState;

class SurfaceOrigin : public simulation_test::SimulationTest {
protected:
  void SetUp() override
  {
    SimulationTest::SetUp();
    cwd_.emplace(work_.path());
    shell::PRGCON.series_extension = ".SER";
    input::EXECTL.FWAV = "T";
  }
  void TearDown() override
  {
    cwd_.reset();
    SimulationTest::TearDown();
  }

  //! One direction, Pierson-Moskowitz Hs 4 m, Tz 8 s, TCUT 2 s, 2^10 samples 1 s apart, seed
  //! 1; load times T0, T0 + DT, ... (NSTEP of them).
  void set_up(int NSTEP, float DT, float T0 = 0.0f)
  {
    simulation_test::set_sea_state(SeaState{.DTU = 1.0f});
    auto& S = input::SEATAB;
    S.DEPTH = 70.0f;
    std::vector<float> words(22);
    for (int k = 1; k <= 22; ++k)
      words[static_cast<std::size_t>(k - 1)] = S.WAVGEN(k);
    int IERR = 0;
    simulation::GRISDS(5, S.DEPTH, 9.81f, words, IERR);
    ASSERT_EQ(IERR, 0);
    S.SEASTS(input::SEASTS_START) = T0;
    S.SEASTS(input::SEASTS_STEPS) = static_cast<float>(NSTEP);
    S.SEASTS(input::SEASTS_INCREMENT) = DT;
  }

  //! The direct sum at the origin, samples 1 .. 1025.
  std::vector<float> direct_sum()
  {
    std::vector<float> r(1025 * 7);
    float Z = 0.0f;
    int IERR = 0;
    const std::array<float, 1> DIRANG{0.0f};
    simulation::IRRKIN(0.0f,
                       0.0f,
                       Z,
                       1,
                       DIRANG,
                       513,
                       10,
                       1024,
                       6.2831855f * 0.5f / 512.0f,
                       platform::View2<float>(r.data(), 1025, 7),
                       IERR);
    r.resize(1025);
    return r;
  }

  //! The values of the series file (after its four header lines).
  std::vector<float> series_values()
  {
    std::vector<float> out;
    const auto lines = test_support::read_lines(work_ / "TS1030.SER");
    for (std::size_t l = 4; l < lines.size(); ++l)
      for (std::size_t c = 0; c + 10 <= lines[l].size(); c += 10)
        out.push_back(std::strtof(lines[l].substr(c, 10).c_str(), nullptr));
    return out;
  }

  test_support::ScratchDir work_{"kavel-series"};
  std::optional<test_support::WorkingDir> cwd_;
};

TEST_F(SurfaceOrigin, FirstValuesOfSeedOne)
{
  set_up(6, 1.0f);
  int IERR = 0;
  simulation::SURORG(IERR);
  ASSERT_EQ(IERR, 0);
  EXPECT_FALSE(interface::SERIES.open);
  const auto lines = test_support::read_lines(work_ / "TS1030.SER");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "      1030         0         0         0         0         0");
  EXPECT_EQ(lines[3], "         6");
  const std::vector<float> expected{
    -0.427179f, -0.000696f, 0.864982f, 1.500970f, 1.328757f, 0.163923f};
  const auto got = series_values();
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    // E10.4 keeps four significant digits: 5e-4 for values above 1.
    EXPECT_NEAR(got[i], expected[i], 1e-3) << "step " << i + 1;

  const auto L = trimmed_lines();
  auto has = [&](const std::string& s) { return std::find(L.begin(), L.end(), s) != L.end(); };
  EXPECT_TRUE(has("    OUTPUT SEED AFTER SIMULATION :        55988478"));
  EXPECT_TRUE(has(" SAVING SEA SURFACE ELEVATION FOR TIME SERIES ANALYSIS :"));
  EXPECT_TRUE(has(" " + std::string(55, '-')));
  EXPECT_TRUE(has("     AT POINT :   ORIGIN =    0.000E+00   0.000E+00   0.000E+00"));
}

// Load times half a sample apart over the whole series: blocks of 1024, 1024 and 1; the values
// at the samples are the direct sum, those between them the mean of their neighbours, and the
// time at the very end of the series takes the last interval.
TEST_F(SurfaceOrigin, SeriesIsTheDirectSumInterpolated)
{
  set_up(2049, 0.5f);
  int IERR = 0;
  simulation::SURORG(IERR);
  ASSERT_EQ(IERR, 0);
  const auto lines = test_support::read_lines(work_ / "TS1030.SER");
  ASSERT_EQ(lines.size(), 4u + 128 + 128 + 1);
  EXPECT_EQ(lines.back().size(), 10u);
  const auto sum = direct_sum();
  const auto got = series_values();
  ASSERT_EQ(got.size(), 2049u);
  for (std::size_t i = 0; i < got.size(); ++i) {
    const std::size_t j = i / 2;
    const float want = i % 2 == 0 ? sum[j] : 0.5f * (sum[j] + sum[j + 1]);
    // E10.4: half a unit of the fourth digit.
    ASSERT_NEAR(got[i], want, 5e-4f * std::abs(want) + 1e-6f) << "step " << i + 1;
  }
}

// A load time outside the simulated series is an error, not an extrapolation: the run stops
// with the series file closed.
TEST_F(SurfaceOrigin, LoadTimeOutsideTheSeriesFails)
{
  struct Case {
    const char* name;
    int NSTEP;
    float T0;
  };
  for (const Case c : {Case{"beyond the end", 2050, 0.0f}, Case{"before the start", 3, -1.0f}}) {
    SCOPED_TRACE(c.name);
    set_up(c.NSTEP, 0.5f, c.T0);
    int IERR = 0;
    simulation::SURORG(IERR);
    EXPECT_EQ(IERR, -1);
    EXPECT_FALSE(interface::SERIES.open);
    platform::InquireResult R;
    platform::inquire_unit(interface::SERIES_UNIT, R);
    EXPECT_FALSE(R.opened);
  }
  const auto L = trimmed_lines();
  EXPECT_EQ(std::count(L.begin(), L.end(), " *** ERROR RETURN FROM SURORG"), 2);
}

// A disk that fills while the series is written (a file-size limit): the failure reaches the
// caller, never a normal end with an incomplete file.
TEST_F(SurfaceOrigin, FullDiskIsAnError)
{
  set_up(2049, 0.5f);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit lim = old;
  lim.rlim_cur = 8192;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
  int IERR = 0;
  simulation::SURORG(IERR);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(IERR, -1);
  EXPECT_FALSE(interface::SERIES.open);
  // The lost file is the platform's to report at the end of the process: this one was meant.
  platform::reset();
}

} // namespace

} // namespace simulation_surface_origin_test
