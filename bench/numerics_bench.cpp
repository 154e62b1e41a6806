// numerics_bench.cpp: the real Fourier synthesis (RPS for N up to 2^13, FFTDRV beyond) against a
// direct summation of the same series, N = 2^10 to 2^16.
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "numerics/fourier.h"
#include "numerics/ftcoef.h"
#include "numerics/rpsblk.h"

namespace {

std::vector<float> coefficients(int N)
{
  std::mt19937 gen(1234u);
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  std::vector<float> c(static_cast<std::size_t>(N));
  for (float& v : c)
    v = u(gen);
  return c;
}

void BM_RPS(benchmark::State& state) // set-up and transform every call, as the grid synthesis
{
  const int M = static_cast<int>(state.range(0));
  const int N = 1 << M;
  const auto c = coefficients(N);
  for (auto _ : state) {
    for (int i = 1; i <= N; ++i)
      numerics::RPSBLK.X(i) = c[static_cast<std::size_t>(i - 1)];
    numerics::RPS(M, 1, 1);
    benchmark::DoNotOptimize(numerics::RPSBLK.Y(1));
  }
}
BENCHMARK(BM_RPS)->DenseRange(10, 13);

void BM_FFTDRV(benchmark::State& state) // allocates its work area every call
{
  const int M = static_cast<int>(state.range(0));
  const int N = 1 << M;
  numerics::FTCOEF = coefficients(N);
  numerics::FTCOEF.push_back(0.f);
  numerics::FTSAMP.assign(static_cast<std::size_t>(N + 1), 0.f);
  for (auto _ : state) {
    numerics::FFTDRV(M, 1, 1);
    benchmark::DoNotOptimize(numerics::FTSAMP.data());
  }
}
BENCHMARK(BM_FFTDRV)->DenseRange(10, 16);

// The same samples by direct summation in single precision, with a cosine table indexed by
// k * j mod N (no trigonometric calls in the loop): O(N^2).
void BM_DirectSum(benchmark::State& state)
{
  const int M = static_cast<int>(state.range(0));
  const int N = 1 << M;
  const int n2 = N / 2;
  const auto c = coefficients(N);
  std::vector<float> cosine(static_cast<std::size_t>(N));
  for (int m = 0; m < N; ++m)
    cosine[static_cast<std::size_t>(m)] =
      std::cos(2.f * std::numbers::pi_v<float> * static_cast<float>(m) / static_cast<float>(N));
  const float rn = 1.f / std::sqrt(static_cast<float>(N));
  std::vector<float> y(static_cast<std::size_t>(N + 1));
  for (auto _ : state) {
    for (int j = 0; j < N; ++j) {
      float s =
        c[0] + ((j & 1) == 0 ? c[static_cast<std::size_t>(n2)] : -c[static_cast<std::size_t>(n2)]);
      unsigned int m = 0;
      for (int k = 1; k < n2; ++k) {
        m = (m + static_cast<unsigned int>(j)) & static_cast<unsigned int>(N - 1);
        const float cs = cosine[m];
        const float sn =
          cosine[(m + 3u * static_cast<unsigned int>(N) / 4u) & static_cast<unsigned int>(N - 1)];
        s += 2.f * (c[static_cast<std::size_t>(k)] * cs + c[static_cast<std::size_t>(n2 + k)] * sn);
      }
      y[static_cast<std::size_t>(j)] = rn * s;
    }
    y[static_cast<std::size_t>(N)] = y[0];
    benchmark::DoNotOptimize(y.data());
  }
}
BENCHMARK(BM_DirectSum)->DenseRange(10, 16)->Unit(benchmark::kMillisecond);

} // namespace
