// harmonic_bench.cpp: one member-load case of the frequency-domain loads (MLOF84): a vertical
// pile of 1 m from the floor to still water in 100 m of water, 20 segments (21 points), a 10 s
// wave at heading 30 degrees on a current, no loads file; by stochastic linearisation (the
// 400-term expectation at every point) and by harmonic linearisation (the 11-point period mean
// of the current drag at every point).
// Figures on the development machine (RelWithDebInfo, CPU time, eight builds running beside it):
// method 1 45 us per member-load case (21 points of the 400-term expectation, about 1.5 us each),
// method 2 16 us per case.
#include <array>
#include <cmath>

#include <benchmark/benchmark.h>

#include "input/blocks/blocks.h"
#include "input/blocks/curtab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seatab.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/harmonic.h"
#include "loads/harmonic_state.h"
#include "loads/member_axes.h"
#include "loads/reset.h"
#include "simulation/reset.h"
#include "simulation/seaf83.h"
#include "waves/airy.h"
#include "waves/reset.h"
#include "waves/wavsta.h"

namespace {

//! The blocks this benchmark touches back to their start.
void reset_blocks()
{
  input::reset_blocks();
  waves::reset();
  loads::reset();
  simulation::reset();
}

//! The pile, the sea state and the current as FRQL84 leaves them before MLOF84.
void harmonic_case(int LINMET)
{
  reset_blocks();
  auto& X = input::EXECTL;
  X.LOADFS = 2;
  X.LINMET = LINMET;
  X.ILFSAV = 0;
  X.SEG = 200.0f; // the most segments a member gets: 20
  auto& S = input::SEATAB;
  S.DEPTH = 100.0f;
  S.WAVFRQ(input::WAVFRQ_NOMG) = 1.0f;
  S.WAVFRQ(input::WAVFRQ_HEAD + 1) = 0.62831855f;
  S.WAVAMP(1) = LINMET == 1 ? 1.0f : 3.0f;
  int NIT = 0;
  waves::WK118(S.WAVFRQ(input::WAVFRQ_HEAD + 1), S.WAVNUM(1), X.GRAV, S.DEPTH, 1.0E-6f, NIT);
  if (LINMET == 1) { // the variances of a Pierson-Moskowitz sea HS 4 m, TZ 8 s
    S.WAVGEN(input::WAVGEN_ISPECT) = 1.0f;
    S.WAVGEN(input::WAVGEN_HS) = 4.0f;
    S.WAVGEN(input::WAVGEN_TZ) = 8.0f;
    S.WAVFRQ(input::WAVFRQ_NOMG) = 0.0f; // no wave numbers to solve here
    int IERR = 0;
    simulation::SEAF83(IERR);
    S.WAVFRQ(input::WAVFRQ_NOMG) = 1.0f;
  }
  auto& C = input::CURTAB; // 1.2 m/s at the floor to 1.5 m/s at still water, along x
  C.NT = 1;
  C.levels(1) = 2;
  C.Z(1, 1) = 0.0f;
  C.Z(1, 2) = 100.0f;
  C.VX(1, 1) = 1.2f;
  C.VX(1, 2) = 1.5f;
  C.dir_flag(1) = -1.0f;

  int IERR = 0;
  loads::tables.allocate(1, 2, IERR);
  loads::tables.MEMBEX(1) = 1;
  loads::tables.DIAM(1) = 1.0f;
  auto& M = loads::MEMBER;
  M.IBELM = 1;
  M.P1(3) = 0.0f;
  M.P2(3) = 100.0f;
  M.DIA = 1.0f;
  auto& SPEC = input::MEMLST.SPEC; // the coefficients from the member's card: no default warning
  SPEC.count = 1;
  SPEC(1, input::SPEC_DIAM) = -1.0f;
  SPEC(1, input::SPEC_CDN) = 0.7f;
  SPEC(1, input::SPEC_CDL) = 0.0f;
  SPEC(1, input::SPEC_CMN) = 2.0f;
  SPEC(1, input::SPEC_CML) = 0.0f;
  M.ISPEC = 1;
  loads::member_axes(0, std::array<float, 3>{}, IERR);
  M.XP1 = M.P1;
  M.XP2 = M.P2;
  M.XLENG = 100.0f;

  auto& H = loads::harmonic_counters;
  H.ISEA = H.IOMG = H.ISTAT = H.ICTAB = H.NOMG = 1;
  auto& W = waves::WAVSTA;
  W.IW = 1;
  W.H = S.WAVAMP(1);
  W.T = 10.0f;
  W.TIME = S.WAVNUM(1);
  W.BETA = 0.5235988f;
  W.CBETA = std::cos(W.BETA);
  W.SBETA = std::sin(W.BETA);
}

void BM_MLOF84(benchmark::State& state) // one member-load case, LINMET = state.range(0)
{
  harmonic_case(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int IERR = 0;
    loads::MLOF84(IERR);
    if (IERR != 0) {
      state.SkipWithError("MLOF84 failed");
      break;
    }
    benchmark::DoNotOptimize(loads::harmonic_loads.CWLOAD);
  }
  reset_blocks();
}
BENCHMARK(BM_MLOF84)->Arg(1)->Arg(2);

} // namespace
