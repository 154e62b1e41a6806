// frequency_bench.cpp: the per-point and per-depth work of the frequency-domain analysis that
// exists so far: the equivalent linearisation of drag at one member point (stochastic method),
// the MacCamy-Fuchs force per unit length at one level of a large member, and the velocity
// variances of a sea state at one water depth.
// Figures on the development machine (RelWithDebInfo, loaded): EQCOEF 1.7 us per point (the
// 400-term sum), WACYLS 2.4 us per level, EQINIT 0.86 ms per depth.
#include <array>

#include <benchmark/benchmark.h>

#include "diffraction/large_member.h"
#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "loads/linearisation.h"
#include "simulation/seaf83.h"
#include "waves/velmom.h"

namespace {

//! The variances of a Pierson-Moskowitz sea HS 4 m, TZ 8 s in 100 m of water.
void pierson_moskowitz_sea()
{
  input::EXECTL.LINMET = 1;
  input::SEATAB.WAVGEN(input::WAVGEN_ISPECT) = 1.0f;
  input::SEATAB.WAVGEN(input::WAVGEN_HS) = 4.0f;
  input::SEATAB.WAVGEN(input::WAVGEN_TZ) = 8.0f;
  input::SEATAB.WAVFRQ(input::WAVFRQ_NOMG) = 0.0f;
  input::SEATAB.DEPTH = 100.0f;
  int IERR = 0;
  simulation::SEAF83(IERR);
}

void BM_EQCOEF(benchmark::State& state) // one point of an inclined brace on a current
{
  pierson_moskowitz_sea();
  const std::array<float, 3> EVEC{0.6f, 0.0f, 0.8f};
  const std::array<float, 3> U{0.8f, 0.3f, 0.0f};
  std::array<float, 3> CFVEC{};
  for (auto _ : state) {
    float ALFA = 0.0f;
    int IERR = 0;
    loads::EQCOEF(73.5f, 0.4f, EVEC, U, ALFA, CFVEC, IERR);
    benchmark::DoNotOptimize(ALFA);
    benchmark::DoNotOptimize(CFVEC);
  }
}
BENCHMARK(BM_EQCOEF);

void BM_WACYLS(benchmark::State& state) // D 10 m pile, T 10 s, d 100 m, 20 m below still water
{
  for (auto _ : state) {
    float FR = 0.0f, FI = 0.0f;
    diffraction::WACYLS(
      1, 1.0f, 10.0f, 100.0f, 10.0f, -100.0f, 0.0f, -20.0f, 0.0f, 1025.0f, 9.81f, 0, FR, FI);
    benchmark::DoNotOptimize(FR);
    benchmark::DoNotOptimize(FI);
  }
}
BENCHMARK(BM_WACYLS);

void BM_EQINIT(benchmark::State& state) // the variances of one water depth
{
  for (auto _ : state) {
    pierson_moskowitz_sea();
    benchmark::DoNotOptimize(waves::VELMOM.HPVMO(101));
  }
}
BENCHMARK(BM_EQINIT);

} // namespace
