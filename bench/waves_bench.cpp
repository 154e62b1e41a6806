// waves_bench.cpp: the deterministic set-up of a water depth per wave, and the surface query
// per point. The set-up: 100 Airy waves (periods 5 to 15 s, heights 1 to 5 m) in 100 m with
// their apparent periods on a sheared 30-level current profile, each wave solved twice
// (actual and apparent period) with its half-wave durations and its row of the table; the
// listing goes to the null device. The surface: an Airy wave at points along the heading.
// Measured on the development machine (RelWithDebInfo, 8 cores shared with other builds): about
// 7 us per wave, of which the apparent period takes 4-5 us (some 10 residuals of the 30-level
// profile: sharing each level's two exponentials between its segments halved it from 10 us);
// about 35 ns per surface point. WKIN84 per Airy point, on the same machine under a load of some
// 17 busy threads: 37 ns (still-water variant) and 52 ns (stretched), against 27 ns for WSUR84 in
// the same run; separate cosh and sinh calls, then expm1, had cost 100 and 85 ns, and the
// rotation written as a loop another 20 ns.
#include <array>

#include <benchmark/benchmark.h>

#include "input/blocks/blocks.h"
#include "input/blocks/seainp.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "waves/cnoidal.h"
#include "waves/current_profile.h"
#include "waves/kinematics.h"
#include "waves/reset.h"
#include "waves/sead83.h"
#include "waves/stokes.h"
#include "waves/stream.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace {

constexpr int NWAVES = 100;
constexpr int NLEVELS = 30;

void listing_to_null()
{
  platform::OpenSpec lis;
  lis.file = "/dev/null";
  lis.status = platform::OpenStatus::OLD;
  platform::open(6, lis);
  shell::LISPAG = {};
  shell::LISPAG.MAXLIN = 60;
}

//! The depth, the current table (1.2 m/s at still water falling to 0.2 m/s at the floor, one
//! level below the floor and one above still water) and the 100 waves on it.
void deterministic_sea(std::array<float, NWAVES + 1>& periods)
{
  input::reset_blocks();
  waves::reset();
  auto& S = input::SEATAB;
  S.DEPTH = 100.f;
  auto& C = input::CURTAB;
  C.NT = 1;
  C.table_number(1) = 1.f;
  C.dir_flag(1) = 1.f;
  C.levels(1) = NLEVELS;
  for (int j = 1; j <= NLEVELS; ++j) {
    const float z = -5.f + 110.f * static_cast<float>(j - 1) / (NLEVELS - 1);
    C.Z(1, j) = z;
    C.speed(1, j) = 0.2f + 0.01f * z;
  }
  input::EXECTL.IAPI = 1;
  input::EXECTL.IAPDOP = 0;
  S.NWAVE = NWAVES;
  for (int i = 1; i <= NWAVES; ++i) {
    periods[static_cast<std::size_t>(i)] = 5.f + 0.1f * static_cast<float>(i);
    S.WAVE(i, input::WAVE_THEORY) = 1.f;
    S.WAVE(i, input::WAVE_HEIGHT) = 1.f + 0.04f * static_cast<float>(i);
    S.WAVE(i, input::WAVE_PERIOD) = periods[static_cast<std::size_t>(i)];
    S.WAVE(i, input::WAVE_CURRENT) = 1.f;
    S.WAVE(i, input::WAVE_HEADING) = 0.f;
  }
}

void BM_SEAD83_AiryApparentPeriods(benchmark::State& state)
{
  listing_to_null();
  std::array<float, NWAVES + 1> periods{};
  deterministic_sea(periods);
  for (auto _ : state) {
    // Each depth starts from the input periods, as the depth set-up restores them.
    for (int i = 1; i <= NWAVES; ++i)
      input::SEATAB.WAVE(i, input::WAVE_PERIOD) = periods[static_cast<std::size_t>(i)];
    int IERR = 0;
    waves::SEAD83(IERR);
    if (IERR != 0) {
      state.SkipWithError("a wave of the set-up failed");
      break;
    }
  }
  // Seconds per wave.
  state.counters["per_wave"] = benchmark::Counter(
    NWAVES, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  platform::close(6);
}
BENCHMARK(BM_SEAD83_AiryApparentPeriods)->Unit(benchmark::kMicrosecond);

void BM_APPT83_Profile30(benchmark::State& state)
{
  std::array<float, NWAVES + 1> periods{};
  deterministic_sea(periods);
  waves::ProfileTable TABLE;
  int NLEV = 0;
  int IER = 0;
  waves::INLCUR(1, 0.f, 100.f, NLEV, TABLE, IER);
  const double T = 12.0;
  const double L0 = 9.81 * T * T / (2.0 * 3.141592653589793);
  for (auto _ : state) {
    double LAMBDA = 0.0;
    double TAPP = 0.0;
    double UEFF = 0.0;
    waves::APPT83(L0, 100.0, 9.81, T, NLEV, TABLE, LAMBDA, TAPP, UEFF, IER);
    benchmark::DoNotOptimize(TAPP);
  }
}
BENCHMARK(BM_APPT83_Profile30)->Unit(benchmark::kMicrosecond);

void BM_WSUR84_Airy(benchmark::State& state)
{
  input::reset_blocks();
  waves::reset();
  input::SEATAB.DEPTH = 100.f;
  auto& WACO = waves::WAVTAB.WACO;
  WACO(1, waves::WACO_AIRY_OMEGA) = 0.6283185f;
  WACO(1, waves::WACO_AIRY_K) = 0.0402686f;
  WACO(1, waves::WACO_AIRY_AMPLITUDE) = 4.f;
  auto& S = waves::WAVSTA;
  S.IW = 1;
  S.IWTHE = waves::AIRY;
  S.CBETA = 1.f;
  float x = 0.f;
  for (auto _ : state) {
    const std::array<float, 3> XP{x, 0.f, 50.f};
    float ZW = 0.f;
    int IERR = 0;
    waves::WSUR84(XP, ZW, IERR);
    benchmark::DoNotOptimize(ZW);
    x = x < 1000.f ? x + 1.f : 0.f;
  }
}
BENCHMARK(BM_WSUR84_Airy);

// The higher theories: the stream-function set-up at orders 12 and 20 (T 10 s, H 6 m, 40 m),
// and WKIN84 per point for each theory (identity rotation, factors 1; the point moves along the
// wave and down from above the crest: about one point in six lies within reach of the surface).
// Measured on the development machine (RelWithDebInfo, 8 cores shared with other builds, load
// 14-25; CPU time; the Airy surface above took 23-34 ns in the same runs): stream-function
// set-up 0.35-0.45 ms at order 12 and 0.6-0.9 ms at order 20; WKIN84 per point: stream function
// 150-165 ns at order 8 and 160-190 ns at order 20 (its evaluator alone 140-145 ns; the 90 ns
// aimed at is not reached: one sine and cosine, one exponential and two 20-term double sums per
// point remain), Stokes 55-90 ns, cnoidal 290-340 ns (four inverse sines in the Jacobi
// functions).
// With WTHCOM rewritten only when the wave changes, the stream-function wave's constants kept,
// its phase harmonics turned inside the flow sums and its phase's cosine and sine by our own
// reduction and polynomials (same machine, load 20-28, one core, medians of 5, CPU time, before
// and after back to back): WSUR84 Airy 23.5 -> 9.8 ns; WKIN84 Airy 33.5 -> 31.0 ns clipped,
// 51 -> 56 ns stretched (unchanged within the noise); stream function 124 -> 92 ns at order 8,
// 153 -> 109 ns at order 20; Stokes 60 -> 49 ns; cnoidal 272 ns both.
// With the flow sums two harmonics per step (the four-harmonic step spilled registers every
// step), the wave check and the flow's kinematics inlined, the phase's cosine and sine
// table-driven, a table of the surface over cos theta that spares the surface solve for points
// below it between trough and crest, and the check of the evaluators' wave inlined in WSUR84
// and WKIN84 (same machine, load 2-9, taskset -c 6, medians of 5, two rounds back to back,
// before -> after): stream function 80-81 -> 58-60 ns at order 8 and 95-100 -> 77-79 ns at
// order 20; WKIN84 Airy 27.5-27.9 -> 26.6-27.2 ns clipped and 49.7-50.1 -> 45.9-46.8 ns
// stretched; WSUR84 Airy 8.5-8.9 -> 8.1-8.4 ns; Stokes 46-48 -> 44-46 ns; cnoidal 241-247 ->
// 236-241 ns. Between trough and crest alone (order 20, z 37 to 43 m) 210-250 -> 150 ns a point.
namespace higher {

void one_wave(float CODE, float H, float T, float DEPTH)
{
  listing_to_null();
  input::reset_blocks();
  waves::reset();
  auto& S = input::SEATAB;
  S.DEPTH = DEPTH;
  S.NWAVE = 1;
  S.WAVE(1, input::WAVE_THEORY) = CODE;
  S.WAVE(1, input::WAVE_HEIGHT) = H;
  S.WAVE(1, input::WAVE_PERIOD) = T;
}

void query_state(int THEORY, float H, float T)
{
  auto& S = waves::WAVSTA;
  S.IW = 1;
  S.IWTHE = THEORY;
  S.H = H;
  S.T = T;
  S.CBETA = 1.f;
  S.SBETA = 0.f;
  S.TIME = 0.f;
  S.KINFAC = 1.f;
  input::SEAINP.KINSCA = 1.f;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      S.ROTM(i, j) = i == j ? 1.f : 0.f;
}

void BM_SSFN83_Setup(benchmark::State& state)
{
  const float CODE = 6.f + static_cast<float>(state.range(0)) / 100.f;
  one_wave(CODE, 6.f, 10.f, 40.f);
  for (auto _ : state) {
    int IERR = 0;
    waves::SSFN83(1, IERR);
    if (IERR != 0) {
      state.SkipWithError("the stream-function set-up failed");
      break;
    }
  }
  platform::close(6);
}
BENCHMARK(BM_SSFN83_Setup)->Arg(12)->Arg(20)->Unit(benchmark::kMicrosecond);

//! WKIN84 at points moving along the wave and down from above the crest.
void per_point(benchmark::State& state)
{
  float x = 0.f;
  float z = 40.f;
  for (auto _ : state) {
    const std::array<float, 3> XP{x, 0.f, z};
    int IERR = 0;
    waves::WKIN84(XP, IERR);
    benchmark::DoNotOptimize(waves::WAVSTA.WVEL);
    benchmark::DoNotOptimize(waves::WAVSTA.WACC);
    x = x < 150.f ? x + 1.3f : 0.f;
    z = z > 5.f ? z - 0.7f : 43.f;
  }
}

void BM_WKIN84_Stream(benchmark::State& state)
{
  const float CODE = 6.f + static_cast<float>(state.range(0)) / 100.f;
  one_wave(CODE, 6.f, 10.f, 40.f);
  int IERR = 0;
  waves::SSFN83(1, IERR);
  query_state(waves::STREAM_FUNCTION, 6.f, 10.f);
  per_point(state);
  platform::close(6);
}
BENCHMARK(BM_WKIN84_Stream)->Arg(8)->Arg(20);

void BM_WKIN84_Stokes(benchmark::State& state)
{
  one_wave(5.f, 6.f, 10.f, 40.f);
  int IERR = 0;
  waves::STOK83(1, IERR);
  query_state(waves::STOKES, 6.f, 10.f);
  per_point(state);
  platform::close(6);
}
BENCHMARK(BM_WKIN84_Stokes);

void BM_WKIN84_Cnoidal(benchmark::State& state)
{
  one_wave(7.f, 2.f, 15.f, 10.f);
  int IERR = 0;
  waves::CNOD83(1, IERR);
  query_state(waves::CNOIDAL, 2.f, 15.f);
  per_point(state);
  platform::close(6);
}
BENCHMARK(BM_WKIN84_Cnoidal);

//! WKIN84 per point for the Airy wave of the acceptance case (T 10 s, H 10 m, d 100 m) at
//! points walking along the heading and down the water column; argument the profile variant
//! (1 clipped at still water, 3 stretched to the surface); results in global axes.
void BM_WKIN84_Airy(benchmark::State& state)
{
  input::reset_blocks();
  waves::reset();
  input::SEATAB.DEPTH = 100.f;
  auto& WACO = waves::WAVTAB.WACO;
  WACO(1, waves::WACO_AIRY_OMEGA) = 0.6283185f;
  WACO(1, waves::WACO_AIRY_K) = 0.0402686f;
  WACO(1, waves::WACO_AIRY_AMPLITUDE) = 5.f;
  WACO(1, waves::WACO_AIRY_SINH) = 28.0382f; // sinh(k d)
  query_state(waves::AIRY, 10.f, 10.f);
  auto& S = waves::WAVSTA;
  S.IWFLG = static_cast<int>(state.range(0));
  S.TIME = 1.3f;
  float x = 0.f;
  float z = 0.f;
  for (auto _ : state) {
    const std::array<float, 3> XP{x, 0.f, z};
    int IERR = 0;
    waves::WKIN84(XP, IERR);
    benchmark::DoNotOptimize(S.WVEL);
    benchmark::DoNotOptimize(S.WACC);
    x = x < 1000.f ? x + 1.f : 0.f;
    z = z < 100.f ? z + 0.7f : 0.f;
  }
}
BENCHMARK(BM_WKIN84_Airy)->Arg(1)->Arg(3);

} // namespace higher

} // namespace
