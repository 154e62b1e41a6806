// fourier_test.cpp: the real Fourier synthesis against a direct summation in long double, the
// closed-form single-harmonic cases, strides, table reuse and the fatal set-up paths.
#include "numerics/fourier.h"

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numerics/ftcoef.h"
#include "numerics/gridsm.h"
#include "numerics/reset.h"
#include "numerics/rpsblk.h"
#include "support/scratch.h"

namespace numerics_fourier_test {

namespace {

using numerics::GRIDSM;
using numerics::RPSBLK;

class Fourier : public ::testing::Test {
protected:
  void SetUp() override { numerics::reset(); }
};

// The synthesis summed directly in long double, with a table of cos(2 pi m / N) so that the
// O(N^2) sum stays quick.
struct DirectSum {
  int N;
  std::vector<long double> cosine;
  explicit DirectSum(int n)
    : N(n)
    , cosine(static_cast<std::size_t>(n))
  {
    for (int m = 0; m < N; ++m)
      cosine[static_cast<std::size_t>(m)] =
        std::cos(2.0L * std::numbers::pi_v<long double> * m / N);
  }
  long double cos_at(long long m) const { return cosine[static_cast<std::size_t>(m % N)]; }
  long double sin_at(long long m) const { return cos_at(m + 3LL * N / 4); } // sin t = cos(t - pi/2)
  // Sample j.
  long double operator()(const std::vector<float>& c, int j) const
  {
    const int n2 = N / 2;
    long double s = c[0] + ((j % 2 == 0) ? 1.0L : -1.0L) * c[static_cast<std::size_t>(n2)];
    for (int k = 1; k < n2; ++k) {
      const long long m = static_cast<long long>(k) * j;
      s += 2.0L * (c[static_cast<std::size_t>(k)] * cos_at(m) +
                   c[static_cast<std::size_t>(n2 + k)] * sin_at(m));
    }
    return s / std::sqrt(static_cast<long double>(N));
  }
};

std::vector<float> random_coefficients(int N, unsigned seed)
{
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  std::vector<float> c(static_cast<std::size_t>(N));
  for (float& v : c)
    v = u(gen);
  return c;
}

// Puts C into the block by INC1, runs RPS(M, INC1, INC2) and returns the N + 1 samples.
std::vector<float> run_rps(const std::vector<float>& c, int M, int inc1 = 1, int inc2 = 1)
{
  const int N = static_cast<int>(c.size());
  for (int i = 1; i <= N; ++i)
    RPSBLK.X(1 + (i - 1) * inc1) = c[static_cast<std::size_t>(i - 1)];
  numerics::RPS(M, inc1, inc2);
  std::vector<float> y(static_cast<std::size_t>(N + 1));
  for (int i = 1; i <= N + 1; ++i)
    y[static_cast<std::size_t>(i - 1)] = RPSBLK.Y(1 + (i - 1) * inc2);
  return y;
}

TEST_F(Fourier, SingleHarmonicsInClosedForm)
{
  const int M = 3, N = 8;
  const float rn = 1.f / std::sqrt(8.f);
  struct Harmonic {
    int position; // coefficient c_position = 1
    const char* name;
  };
  for (const Harmonic h :
       {Harmonic{1, "a0"}, Harmonic{2, "a1"}, Harmonic{6, "b1"}, Harmonic{5, "a4 (alternating)"}}) {
    std::vector<float> c(N, 0.f);
    c[static_cast<std::size_t>(h.position - 1)] = 1.f;
    const auto y = run_rps(c, M);
    for (int j = 0; j <= N; ++j) {
      const double t = 2.0 * std::numbers::pi * j / N;
      double expected = 0.0;
      switch (h.position) {
      case 1:
        expected = rn;
        break;
      case 2:
        expected = 2.0 * rn * std::cos(t);
        break;
      case 6:
        expected = 2.0 * rn * std::sin(t);
        break;
      default:
        expected = (j % 2 == 0 ? rn : -rn);
        break;
      }
      // Float sums of a few unit harmonics.
      EXPECT_NEAR(y[static_cast<std::size_t>(j)], expected, 1e-6) << h.name << ", j = " << j;
    }
    EXPECT_EQ(y[N], y[0]) << h.name; // the period is closed
  }
}

TEST_F(Fourier, EqualsTheDirectSumForEverySize)
{
  for (int M = 2; M <= 13; ++M) {
    const int N = 1 << M;
    const auto c = random_coefficients(N, 17u + static_cast<unsigned>(M));
    const auto y = run_rps(c, M);
    long double peak = 0.0L;
    std::vector<long double> ref(static_cast<std::size_t>(N));
    const DirectSum direct(N);
    for (int j = 0; j < N; ++j) {
      ref[static_cast<std::size_t>(j)] = direct(c, j);
      peak = std::max(peak, std::fabs(ref[static_cast<std::size_t>(j)]));
    }
    double worst = 0.0;
    for (int j = 0; j < N; ++j)
      worst = std::max(
        worst,
        static_cast<double>(
          std::fabs(y[static_cast<std::size_t>(j)] - ref[static_cast<std::size_t>(j)]) / peak));
    // Single precision over M passes: well inside 1e-5 of the largest sample.
    EXPECT_LT(worst, 1e-5) << "M = " << M;
    EXPECT_EQ(y[static_cast<std::size_t>(N)], y[0]);
  }
}

TEST_F(Fourier, StridesPlaceTheSameValues)
{
  const int M = 5;
  const auto c = random_coefficients(32, 3u);
  const auto unit = run_rps(c, M);
  RPSBLK = {};
  const auto strided = run_rps(c, M, 3, 2);
  EXPECT_EQ(strided, unit);
  EXPECT_EQ(RPSBLK.Y(2), 0.f); // the elements between are not written
}

TEST_F(Fourier, ReuseOfTheTablesGivesTheSameTransform)
{
  const auto c1 = random_coefficients(64, 5u);
  const auto c2 = random_coefficients(64, 6u);
  run_rps(c1, 6);
  const auto reused = run_rps(c2, -1);
  EXPECT_EQ(RPSBLK.N, 64);
  RPSBLK = {};
  GRIDSM = {};
  const auto fresh = run_rps(c2, 6);
  EXPECT_EQ(reused, fresh);
}

TEST_F(Fourier, WorkAreaIsTheFirstWordsOfTheGridBlock)
{
  // The grid simulation shares these words: the cosine table cos(k pi / N2), k = 1 .. N4 - 1, in
  // words 1 .. N4 - 1, the two data halves in the next 2N words, and nothing beyond.
  const int M = 5, N = 32, N2 = 16, N4 = 8;
  const int words = N4 - 1 + 2 * N;
  GRIDSM.WORK.fill(-3.f);
  const auto y = run_rps(random_coefficients(N, 9u), M);
  for (int k = 1; k <= N4 - 1; ++k)
    // A float cosine of a float angle: within 1e-7 of the exact value.
    EXPECT_NEAR(GRIDSM.WORK(k), std::cos(k * std::numbers::pi / N2), 1e-7) << "word " << k;
  // The last pass wrote one of the halves: the samples are those words times 1/sqrt(N).
  const float rn = 1.f / std::sqrt(32.f);
  bool in_first = true, in_second = true;
  for (int i = 1; i <= N; ++i) {
    in_first = in_first && rn * GRIDSM.WORK(N4 - 1 + i) == y[static_cast<std::size_t>(i - 1)];
    in_second = in_second && rn * GRIDSM.WORK(N4 - 1 + N + i) == y[static_cast<std::size_t>(i - 1)];
  }
  EXPECT_TRUE(in_first || in_second);
  EXPECT_EQ(GRIDSM.WORK(words + 1), -3.f); // the word after the work area is not touched

  // M = -1 takes the table from those words: a changed table changes the transform.
  const auto c = random_coefficients(N, 10u);
  const auto kept = run_rps(c, -1);
  GRIDSM.WORK(3) = 0.f;
  const auto spoilt = run_rps(c, -1);
  EXPECT_NE(kept, spoilt);
}

TEST_F(Fourier, FFTDRVMatchesRPSAndLeavesTheCoefficients)
{
  for (int M : {3, 8, 13}) {
    const int N = 1 << M;
    auto c = random_coefficients(N, 11u);
    const auto y = run_rps(c, M);
    c.push_back(0.f); // N + 1 elements, as the simulation allocates them
    numerics::FTCOEF = c;
    numerics::FTSAMP.assign(static_cast<std::size_t>(N + 1), -5.f);
    numerics::FFTDRV(M, 1, 1);
    EXPECT_EQ(numerics::FTCOEF, c);
    EXPECT_EQ(numerics::FTSAMP, y) << "M = " << M;
  }
}

TEST_F(Fourier, FFTDRVBeyondTheBlockSizesAgainstDirectSums)
{
  const int M = 15, N = 1 << M;
  const auto c = random_coefficients(N, 23u);
  numerics::FTCOEF = c;
  numerics::FTCOEF.push_back(0.f);
  numerics::FTSAMP.assign(static_cast<std::size_t>(N + 1), 0.f);
  numerics::FFTDRV(M, 1, 1);
  // 40 samples spread over the period against the direct sum.
  const DirectSum direct(N);
  for (int j = 0; j < N; j += N / 40 + 1) {
    const long double ref = direct(c, j);
    // 1e-5 of the largest sample (these coefficients give samples of magnitude below 8).
    EXPECT_NEAR(numerics::FTSAMP[static_cast<std::size_t>(j)], static_cast<double>(ref), 8e-5)
      << "j = " << j;
  }
  EXPECT_EQ(numerics::FTSAMP[static_cast<std::size_t>(N)], numerics::FTSAMP[0]);
}

TEST_F(Fourier, FFTDRVRefusesArraysTooSmall)
{
  numerics::FTCOEF.assign(8, 1.f); // M = 4 needs 16
  numerics::FTSAMP.assign(17, 3.f);
  ::testing::internal::CaptureStderr();
  numerics::FFTDRV(4, 1, 1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "      Array size error, N =        16\n");
  EXPECT_EQ(numerics::FTSAMP, std::vector<float>(17, 3.f));
}

TEST_F(Fourier, RealSynthesisIsFFTDRVWithoutItsScaleInTheCallersStorage)
{
  for (const int M : {2, 6, 11}) {
    const int N = 1 << M;
    const auto c = random_coefficients(N, 31u + static_cast<unsigned>(M));
    numerics::FTCOEF = c;
    numerics::FTCOEF.push_back(0.f);
    numerics::FTSAMP.assign(static_cast<std::size_t>(N + 1), 0.f);
    numerics::FFTDRV(M, 1, 1);
    std::vector<float> work;
    int ISTAT = -1;
    numerics::RPSINA(M, work, ISTAT);
    ASSERT_EQ(ISTAT, 0);
    std::vector<float> y(static_cast<std::size_t>(N), 9.f);
    ASSERT_TRUE(numerics::real_synthesis(M, work, c, y));
    // The same passes over the same table: FFTDRV's samples are these times 1 / sqrt(N),
    // rounded once more.
    const float RN = 1.f / std::sqrt(static_cast<float>(N));
    for (int j = 0; j < N; ++j)
      EXPECT_EQ(numerics::FTSAMP[static_cast<std::size_t>(j)], RN * y[static_cast<std::size_t>(j)])
        << "M = " << M << ", j = " << j;
    // In place: the coefficients' storage takes the samples.
    std::vector<float> z = c;
    ASSERT_TRUE(numerics::real_synthesis(M, work, z, z));
    EXPECT_EQ(z, y);
    // Storage too short for M leaves the samples untouched.
    std::vector<float> short_y(static_cast<std::size_t>(N - 1), 5.f);
    EXPECT_FALSE(numerics::real_synthesis(M, work, c, short_y));
    EXPECT_EQ(short_y, std::vector<float>(static_cast<std::size_t>(N - 1), 5.f));
    EXPECT_FALSE(numerics::real_synthesis(M + 1, work, c, y)); // work and COEF of M
  }
}

// Runs STATEMENT in a child with standard output on a file; expects exit status 1 and returns
// what was written there.
template<class F>
std::string fatal_stdout(F statement)
{
  test_support::ScratchDir dir;
  const auto out = dir / "stdout.txt";
  EXPECT_EXIT(
    {
      test_support::stdout_to(out);
      statement();
      std::exit(99);
    },
    ::testing::ExitedWithCode(1),
    "");
  return test_support::read_bytes(out);
}

TEST(FourierDeathTest, BadExponentsStopTheRun)
{
  numerics::reset();
  EXPECT_EQ(fatal_stdout([] { numerics::RPS(1, 1, 1); }),
            "1* ERROR IN RPS ... M =    1, SHOULD BE .GE. 2 *\n");
  EXPECT_EQ(fatal_stdout([] { numerics::RPS(0, 1, 1); }),
            "1* ERROR IN RPS ... M =    0, SHOULD BE .GE. 2 *\n");
  // No set-up yet: there are no tables to reuse.
  EXPECT_EQ(fatal_stdout([] { numerics::RPS(-1, 1, 1); }),
            "1* ERROR IN RPS ... M =   -1, SHOULD BE .GE. 2 *\n");
  // Beyond the block's 8192 samples.
  EXPECT_EQ(fatal_stdout([] { numerics::RPS(14, 1, 1); }),
            "1* ERROR IN RPS ... M =   14, SHOULD BE .LE. 13 *\n");
  EXPECT_EQ(fatal_stdout([] { numerics::RPS(13, 2, 1); }),
            "1* ERROR IN RPS ... INC1 =    2, INC2 =    1, EXCEED THE ARRAYS *\n");
  // FFTDRV keeps no tables: M = -1 is refused like any exponent below 2.
  EXPECT_EQ(fatal_stdout([] {
              numerics::FTCOEF.assign(9, 0.f);
              numerics::FTSAMP.assign(9, 0.f);
              numerics::FFTDRV(-1, 1, 1);
            }),
            "1* ERROR IN RPS ... M =   -1, SHOULD BE .GE. 2 *\n");
}

} // namespace

} // namespace numerics_fourier_test
