// direct_pass_bench.cpp: the direct-summation load pass of a few members of a jacket for series
// of two lengths (1 024 and 4 096 load steps of 0.5 s, as many samples): DETL84_direct as the
// program runs it (whole series of the points that stay where they are, interpolation along the
// members the surface cuts, vector sums of the rest) against the same pass with every point
// summed plainly at every step (one sine and cosine library call per component and direction,
// the way the pass was first built; kept here as the reference of the comparison).
// The sea: Pierson-Moskowitz Hs 6 m, Tz 8 s, one direction, heading 0, cut off at 1 s (2^n
// samples 0.5 s apart, 2^(n-1) + 1 components), in 100 m of water; the trough level lies at 91 m
// above the floor. The members (D 1 m, two segments): a leg and a brace of a bay below the
// trough, a leg and a face diagonal of the top bay, 88 m to 110 m, which the surface cuts at
// most steps.
// Measured (RelWithDebInfo, one core, other builds running; CPU time of one pass):
//   1 024 steps: 20 ms as built, 0.67 s summed plainly (34 times as long);
//   4 096 steps: 99 ms as built (x 5.0 for 4 times the steps: N log N for the whole series,
//   the steps' own work linear; N log N alone gives x 4.8), 11.1 s summed plainly (x 16.7: the
//   square of the series).
// With the nodes along a cut member each in its own run of the store (one series after the
// other) a step read a sample from every node's run: 23 and 124 ms (x 5.3), the 4 096 steps'
// runs no longer in cache; the store keeps the nodes' values of one sample together.
#include <array>
#include <cmath>
#include <span>

#include <benchmark/benchmark.h>

#include "loads/blocks/direct_sea.h"
#include "loads/blocks/member_block.h"
#include "loads/member_tasks.h"
#include "loads/simulated_sea_fake.h"
#include "simulation/direct_samples.h"
#include "simulation/direct_sea.h"
#include "simulation/grid_reader.h"

#include "direct_sea_setup.h"

namespace {

constexpr float DEPTH = 100.0f;
constexpr float DT = 0.5f;

//! The plain sums of the samples I - 1 and I at the structure point XP: every component and
//! direction with its own sine and cosine, depth factors by cosh and sinh, float terms summed
//! in double.
void plain_samples(const loads::DirectSeries& S,
                   std::span<const float, 3> XP,
                   int I,
                   int NVAL,
                   std::span<float, 7> V0,
                   std::span<float, 7> V1,
                   int&)
{
  const auto& G = simulation::GRIDRD;
  const auto& D = simulation::DIRSUM;
  const float X = G.ROT1(1, 1) * XP[0] + G.ROT1(1, 2) * XP[1];
  const float Y = G.ROT1(2, 1) * XP[0] + G.ROT1(2, 2) * XP[1];
  const float Z = XP[2] - DEPTH > 1.0E-6f ? 0.0f : XP[2] - DEPTH; // still water above it
  const int N = S.MPOINT, NORAN = S.NORAN;
  const float SCALE = static_cast<float>(N) * 0.5f * S.DELOM;
  const float RN = 1.0f / std::sqrt(static_cast<float>(N));
  const float C1 = std::cos(1.5707963f), S1 = std::sin(1.5707963f);
  const float C2 = std::cos(3.1416f), S2 = std::sin(3.1416f);
  double A0[7] = {}, A1[7] = {};
  for (int i = 1; i <= NORAN; ++i) {
    const std::size_t n = static_cast<std::size_t>(i - 1);
    const float W = D.FREQ_[n], K = D.WKN_[n];
    float CH = 0.0f, SH = 0.0f;
    if (NVAL != 1) {
      if (K * DEPTH > 6.28f) {
        CH = SH = std::exp(K * Z);
      } else {
        const float SS = std::sinh(K * DEPTH);
        CH = std::cosh(K * (Z + DEPTH)) / SS;
        SH = std::sinh(K * (Z + DEPTH)) / SS;
      }
    }
    const float TU = W * CH, TW = W * SH, TA = W * W * CH, TZ = W * W * SH;
    const bool END = i == 1 || i == NORAN;
    const long long kI = (static_cast<long long>(i - 1) * I) % N;
    const float THETA = static_cast<float>(6.283185307179586 * static_cast<double>(kI) / N);
    const float DELTA = static_cast<float>(6.283185307179586 * (i - 1) / N);
    const float CD = std::cos(DELTA), SD = std::sin(DELTA);
    for (int j = 0; j < S.NDIR; ++j) {
      const float CJ = std::cos(S.DIRANG[static_cast<std::size_t>(j)]);
      const float SJ = std::sin(S.DIRANG[static_cast<std::size_t>(j)]);
      const std::size_t ij = static_cast<std::size_t>(j * D.NORAN) + n;
      float c1, s1, c0, s0, amp;
      if (END) {
        amp = std::sqrt(D.SDIR_[ij] * SCALE) * RN;
        c1 = i == 1 || I % 2 == 0 ? 1.0f : -1.0f;
        c0 = i == 1 ? 1.0f : -c1;
        s1 = s0 = 0.0f;
      } else {
        amp = 2.0f * std::sqrt(D.SDIR_[ij] * SCALE) * RN;
        const float P = D.PHASE_[ij] + K * (X * CJ + Y * SJ);
        c1 = std::cos(THETA - P);
        s1 = std::sin(THETA - P);
        c0 = c1 * CD + s1 * SD;
        s0 = s1 * CD - c1 * SD;
      }
      A0[0] += static_cast<double>(amp * c0);
      A1[0] += static_cast<double>(amp * c1);
      if (NVAL == 1)
        continue;
      const float q1 = END ? c1 : c1 * C1 - s1 * S1, q0 = END ? c0 : c0 * C1 - s0 * S1;
      const float h1 = END ? c1 : c1 * C2 - s1 * S2, h0 = END ? c0 : c0 * C2 - s0 * S2;
      A1[1] += static_cast<double>(amp * TU * c1 * CJ);
      A1[2] += static_cast<double>(amp * TU * c1 * SJ);
      A1[3] += static_cast<double>(amp * TW * q1);
      A1[4] += static_cast<double>(amp * TA * q1 * CJ);
      A1[5] += static_cast<double>(amp * TA * q1 * SJ);
      A1[6] += static_cast<double>(amp * TZ * h1);
      A0[1] += static_cast<double>(amp * TU * c0 * CJ);
      A0[2] += static_cast<double>(amp * TU * c0 * SJ);
      A0[3] += static_cast<double>(amp * TW * q0);
      A0[4] += static_cast<double>(amp * TA * q0 * CJ);
      A0[5] += static_cast<double>(amp * TA * q0 * SJ);
      A0[6] += static_cast<double>(amp * TZ * h0);
    }
  }
  for (std::size_t q = 0; q < 7; ++q) {
    V0[q] = static_cast<float>(A0[q]);
    V1[q] = static_cast<float>(A1[q]);
  }
}

constexpr std::array<std::array<float, 3>, 8> MEMBERS = {{
  {-15.0f, -15.0f, 44.0f},
  {-15.0f, -15.0f, 55.0f}, // a leg below the trough
  {-15.0f, -15.0f, 44.0f},
  {0.0f, -15.0f, 55.0f}, // a face diagonal below it
  {15.0f, 15.0f, 88.0f},
  {15.0f, 15.0f, 110.0f}, // a leg through the surface
  {-15.0f, 15.0f, 99.0f},
  {0.0f, 15.0f, 110.0f}, // a face diagonal through it
}};

void run_pass(benchmark::State& state, bool PLAIN)
{
  const int NSTEP = static_cast<int>(state.range(0));
  // Hs 6 m, Tz 8 s, TCUT 1 s, as many samples as steps, 0.5 s apart; heading 0, start 0.
  const bench::DirectSeaSetup setup({.depth = DEPTH,
                                     .tcut = 1.0f,
                                     .hs = 6.0f,
                                     .tz = 8.0f,
                                     .mexp = std::log2(static_cast<float>(NSTEP)),
                                     .dt = DT,
                                     .heading = 0.0f,
                                     .start = 0.0f,
                                     .nstep = NSTEP});
  if (!setup.ok) {
    state.SkipWithError("set-up failed");
    return;
  }
  // The plain sums take the simulated sea's place, without whole series; else the sea itself.
  loads_test::sea_fakes.direct_samples = PLAIN ? &plain_samples : nullptr;
  for (auto _ : state) {
    for (std::size_t m = 0; m < MEMBERS.size(); m += 2) {
      bench::vertical_member(MEMBERS[m], MEMBERS[m + 1]);
      int IERR = 0;
      loads::DETL84_direct(IERR);
      if (IERR != 0) {
        state.SkipWithError("DETL84_direct failed");
        return;
      }
    }
    benchmark::DoNotOptimize(loads::MEMBER.XLENG);
  }
  state.SetItemsProcessed(state.iterations() * NSTEP * 4); // member-steps
}

void BM_DirectPass(benchmark::State& state)
{
  run_pass(state, false);
}
BENCHMARK(BM_DirectPass)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_DirectPassPlainSums(benchmark::State& state)
{
  run_pass(state, true);
}
BENCHMARK(BM_DirectPassPlainSums)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

} // namespace
