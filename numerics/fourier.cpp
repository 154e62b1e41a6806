// fourier.cpp: real Fourier synthesis by a radix-2 algorithm over two alternating data halves,
// single precision. Coefficient order: a_0, a_1 .. a_(N/2-1), a_(N/2), b_1 .. b_(N/2-1).
#include "numerics/fourier.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string_view>

#include "numerics/constants.h"
#include "numerics/ftcoef.h"
#include "numerics/gridsm.h"
#include "numerics/reset_internal.h"
#include "numerics/rpsblk.h"
#include "platform/array.h"
#include "platform/recio.h"

namespace numerics {

RPSBLK_Block RPSBLK{};
GRIDSM_Block GRIDSM{};
AllocatedSpectrum direct_sum_spectrum;
std::vector<float> FTCOEF;
std::vector<float> FTSAMP;

namespace {

constexpr std::string_view M_LOW_FMT = "('1* ERROR IN RPS ... M =',I5,', SHOULD BE .GE. 2 *')";
constexpr std::string_view M_HIGH_FMT = "('1* ERROR IN RPS ... M =',I5,', SHOULD BE .LE. 13 *')";
constexpr std::string_view STRIDE_FMT =
  "('1* ERROR IN RPS ... INC1 =',I5,', INC2 =',I5,', EXCEED THE ARRAYS *')";
constexpr std::string_view ALLOC_FMT = "(5X,' Array allocation error, stat=',I8)";
constexpr std::string_view SIZE_FMT = "(5X,' Array size error, N =',I10)";

// The sizes FFTDRV keeps from its last call.
struct FftdrvSizes {
  int N = 0;
  int N2 = 0;
  int N4 = 0;
  int M = 0;
  float RN = 0.0f;
};
FftdrvSizes fftdrv_sizes{};

[[noreturn]] void stop_on_bad_m(int M)
{
  platform::write(platform::UNIT_STAR, M < 2 ? M_LOW_FMT : M_HIGH_FMT, M);
  platform::exit_process(1); // a failed run: never reported to the shell as success
}

// cos(k pi / N2), k = 1 .. N4 - 1, into TAB(1 .. N4 - 1).
void fill_cosines(int N2, int N4, platform::View1<float> TAB)
{
  for (int k = 1; k <= N4 - 1; ++k)
    TAB(k) = std::cos(static_cast<float>(k) * PI_F / static_cast<float>(N2));
}

// The M passes over the two halves H0 (holding the coefficients on entry) and H1. Returns the
// half written last (0 or 1).
int synthesis_passes(int M,
                     int N2,
                     int N4,
                     platform::View1<const float> TAB,
                     platform::View1<float> H0,
                     platform::View1<float> H1)
{
  platform::View1<float> halves[2] = {H0, H1};
  int cur = 0;
  for (int L = 1; L <= M; ++L) {
    const int K = 1 << (L - 1);
    const platform::View1<float> o = halves[cur];
    const platform::View1<float> n = halves[1 - cur];
    for (int j = 1; j <= K; ++j) {
      n(j) = o(j) + o(N2 + j);
      n(K + j) = o(j) - o(N2 + j);
    }
    int lo = K;
    int hi = N2 - K;
    int ia = 2 * K;
    int ib = 3 * K;
    int t = 0;
    while (lo < hi) {
      t += K;
      const float c = TAB(t);      // cos(t pi / N2)
      const float s = TAB(N4 - t); // cos((N4 - t) pi / N2) = sin(t pi / N2)
      for (int j = 1; j <= K; ++j) {
        const float u = o(lo + j);
        const float v = o(hi + j);
        const float up = o(N2 + lo + j);
        const float vp = o(N2 + hi + j);
        n(ia + j) = v + u;
        n(N2 + ia + j) = up - vp;
        const float t1 = u - v;
        const float t2 = vp + up;
        n(ib + j) = c * t1 + s * t2;
        n(N2 + ib + j) = c * t2 - s * t1;
      }
      lo += K;
      hi -= K;
      ia += 2 * K;
      ib += 2 * K;
    }
    if (lo == hi) {
      for (int j = 1; j <= K; ++j) {
        n(ia + j) = 2.0f * o(lo + j);
        n(ib + j) = 2.0f * o(N2 + lo + j);
      }
    }
    cur = 1 - cur;
  }
  return cur;
}

} // namespace

void RPSINI(int M)
{
  if (M < 2 || M > RPS_MAX_M)
    stop_on_bad_m(M);
  RPSBLK.M = M;
  RPSBLK.N4 = 1 << (M - 2);
  RPSBLK.N2 = 2 * RPSBLK.N4;
  RPSBLK.N = 4 * RPSBLK.N4;
  RPSBLK.RN = 1.0f / std::sqrt(static_cast<float>(RPSBLK.N));
  fill_cosines(RPSBLK.N2, RPSBLK.N4, GRIDSM.WORK.view().section(1, RPSBLK.N4 - 1));
}

void RPS(int M, int INC1, int INC2)
{
  if (M != -1)
    RPSINI(M);
  else if (RPSBLK.M < 2) // nothing set up yet: no tables to reuse
    stop_on_bad_m(M);
  const int N = RPSBLK.N;
  const int N2 = RPSBLK.N2;
  const int N4 = RPSBLK.N4;
  if (INC1 < 1 || INC2 < 1 || 1 + static_cast<std::int64_t>(N - 1) * INC1 > RPSBLK.X.size() ||
      1 + static_cast<std::int64_t>(N) * INC2 > RPSBLK.Y.size()) {
    platform::write(platform::UNIT_STAR, STRIDE_FMT, INC1, INC2);
    platform::exit_process(1);
  }
  const platform::View1<float> work = GRIDSM.WORK.view();
  const platform::View1<const float> tab(work.data(), N4 - 1);
  const platform::View1<float> h0 = work.section(N4, N);
  const platform::View1<float> h1 = work.section(N4 + N, N);
  for (int i = 1; i <= N; ++i)
    h0(i) = RPSBLK.X(1 + (i - 1) * INC1);
  const platform::View1<float> d = synthesis_passes(RPSBLK.M, N2, N4, tab, h0, h1) == 0 ? h0 : h1;
  for (int i = 1; i <= N; ++i)
    RPSBLK.Y(1 + (i - 1) * INC2) = RPSBLK.RN * d(i);
  RPSBLK.Y(1 + N * INC2) = RPSBLK.Y(1);
}

void detail::reset_fourier_state()
{
  fftdrv_sizes = {};
  RPSBLK = {};
  GRIDSM = {};
  FTCOEF.clear(); // not allocated; the capacity stays for the next run
  FTSAMP.clear();
  direct_sum_spectrum.FREQ.clear();
  direct_sum_spectrum.PM.clear();
  direct_sum_spectrum.JW.clear();
}

void RPSINA(int M, std::vector<float>& WORK, int& ISTAT)
{
  ISTAT = 0;
  if (M < 2)
    stop_on_bad_m(M);
  fftdrv_sizes.M = M;
  fftdrv_sizes.N4 = 1 << (M - 2);
  fftdrv_sizes.N2 = 2 * fftdrv_sizes.N4;
  fftdrv_sizes.N = 4 * fftdrv_sizes.N4;
  fftdrv_sizes.RN = 1.0f / std::sqrt(static_cast<float>(fftdrv_sizes.N));
  try {
    WORK.assign(static_cast<std::size_t>(fftdrv_sizes.N) * 5u, 0.0f);
  } catch (const std::bad_alloc&) {
    ISTAT = ENOMEM;
  } catch (const std::length_error&) {
    ISTAT = ENOMEM;
  }
  if (ISTAT != 0) {
    WORK.clear();
    platform::write(platform::UNIT_STDERR, ALLOC_FMT, ISTAT);
    return;
  }
  fill_cosines(
    fftdrv_sizes.N2, fftdrv_sizes.N4, platform::View1<float>(WORK.data(), fftdrv_sizes.N4 - 1));
}

void FFTDRV(int M, int INC1, int INC2)
{
  if (M >= 2) {
    // The simulation allocates both arrays; refuse sizes they cannot hold rather than read or
    // write outside them.
    const std::int64_t n = M <= 30 ? std::int64_t{1} << M : 0;
    if (n == 0 || INC1 < 1 || INC2 < 1 ||
        1 + (n - 1) * INC1 > static_cast<std::int64_t>(FTCOEF.size()) ||
        1 + n * INC2 > static_cast<std::int64_t>(FTSAMP.size())) {
      platform::write(platform::UNIT_STDERR, SIZE_FMT, n);
      return;
    }
  }
  std::vector<float> work;
  int istat = 0;
  RPSINA(M, work, istat); // stops for M < 2
  if (istat != 0)
    return;
  const int N = fftdrv_sizes.N;
  std::vector<float> result;
  try {
    result.assign(static_cast<std::size_t>(N) + 1u, 0.0f);
  } catch (const std::bad_alloc&) {
    platform::write(platform::UNIT_STDERR, ALLOC_FMT, ENOMEM);
    return;
  }
  const platform::View1<float> w(work.data(), static_cast<int>(work.size()));
  const platform::View1<const float> tab(work.data(), fftdrv_sizes.N4 - 1);
  const platform::View1<float> h0 = w.section(fftdrv_sizes.N4, N);
  const platform::View1<float> h1 = w.section(fftdrv_sizes.N4 + N, N);
  const platform::View1<const float> coef(FTCOEF.data(), static_cast<int>(FTCOEF.size()));
  for (int i = 1; i <= N; ++i)
    h0(i) = coef(1 + (i - 1) * INC1);
  const platform::View1<float> d =
    synthesis_passes(fftdrv_sizes.M, fftdrv_sizes.N2, fftdrv_sizes.N4, tab, h0, h1) == 0 ? h0 : h1;
  const platform::View1<float> res(result.data(), N + 1);
  for (int i = 1; i <= N; ++i)
    res(i) = fftdrv_sizes.RN * d(i);
  res(N + 1) = res(1);
  const platform::View1<float> samp(FTSAMP.data(), static_cast<int>(FTSAMP.size()));
  for (int i = 1; i <= N + 1; ++i)
    samp(1 + (i - 1) * INC2) = res(i);
  // result and work are released here.
}

bool real_synthesis(int M, std::span<float> WORK, std::span<const float> COEF, std::span<float> Y)
{
  if (M < 2 || M > 30)
    return false;
  const std::size_t N = std::size_t{1} << M;
  const std::size_t N4 = N / 4;
  if (WORK.size() < N4 - 1 + 2 * N || COEF.size() < N || Y.size() < N)
    return false;
  const int n = static_cast<int>(N);
  const platform::View1<float> w(WORK.data(), static_cast<int>(WORK.size()));
  const platform::View1<const float> tab(WORK.data(), static_cast<int>(N4) - 1);
  const platform::View1<float> h0 = w.section(static_cast<int>(N4), n);
  const platform::View1<float> h1 = w.section(static_cast<int>(N4) + n, n);
  for (int i = 1; i <= n; ++i)
    h0(i) = COEF[static_cast<std::size_t>(i - 1)];
  const platform::View1<float> d =
    synthesis_passes(M, n / 2, static_cast<int>(N4), tab, h0, h1) == 0 ? h0 : h1;
  for (int i = 1; i <= n; ++i)
    Y[static_cast<std::size_t>(i - 1)] = d(i);
  return true;
}

} // namespace numerics
