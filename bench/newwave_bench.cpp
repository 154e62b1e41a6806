// newwave_bench.cpp: the NewWave evaluator per point, surface only and surface with kinematics,
// for the 100 components of the deterministic set-up (crest 10 m, Tp 12 s, JONSWAP gamma 3.3,
// depth 100 m), at points below still water along the wave and times through the focus.
// Measured on the development machine (RelWithDebInfo, 8 cores shared with other builds): about
// 0.8 us for the surface (a sine and cosine per component) and 1.3 us with the kinematics;
// keeping each component's depth factors from the set-up (one exponential per component and
// point instead of a cosh and two sinh) brought the latter down from 4.5 us.
#include <array>

#include <benchmark/benchmark.h>

#include "input/blocks/blocks.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "waves/newwave.h"
#include "waves/reset.h"

namespace {

void newwave_sea()
{
  platform::OpenSpec lis;
  lis.file = "/dev/null";
  lis.status = platform::OpenStatus::OLD;
  platform::open(6, lis);
  shell::LISPAG = {};
  shell::LISPAG.MAXLIN = 60;
  input::reset_blocks();
  waves::reset();
  auto& S = input::SEATAB;
  S.DEPTH = 100.f;
  S.NWAVE = 1;
  S.WAVE(1, input::WAVE_THEORY) = 8.f;
  S.WAVE(1, input::WAVE_HEIGHT) = 10.f;
  S.WAVE(1, input::WAVE_PERIOD) = 12.f;
  input::INPCNT.NEWW_count = 1;
  input::SEAINP.NEWW(input::NEWW_SPECTRUM) = 2.f;
  input::SEAINP.NEWW(input::NEWW_FREEZ) = 1.f;
  input::SEAINP.NEWW(input::NEWW_GAMMA) = 3.3f;
  input::SEAINP.NEWW(input::NEWW_DELTA) = 1.f;
  int IERR = 0;
  waves::EVAI83(1, IERR);
}

void BM_NewWavePoint(benchmark::State& state)
{
  newwave_sea();
  const int IOPT = static_cast<int>(state.range(0));
  int i = 0;
  for (auto _ : state) {
    const float x = static_cast<float>(i % 50);
    const float z = -static_cast<float>(i % 90);
    float ETAN = 0.f, VELX = 0.f, ACCX = 0.f, VELZ = 0.f, ACCZ = 0.f;
    int IERR = 0;
    waves::newwave_query(IOPT, x, z, ETAN, VELX, ACCX, VELZ, ACCZ, IERR);
    benchmark::DoNotOptimize(VELX);
    benchmark::DoNotOptimize(ETAN);
    ++i;
  }
}
BENCHMARK(BM_NewWavePoint)->Arg(2)->Arg(3);

} // namespace
