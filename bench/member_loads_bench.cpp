// member_loads_bench.cpp: one member-step of the deterministic load pass: the working member
// reset, cut at the mudplane and at the instantaneous surface (bisection), and its loads at 21
// points (MLOA84: buoyancy, surface, kinematics, coefficients and Morison force per point, the
// trapezoid sums), no loads file. A vertical pile D 1 m from the floor to 40 m in 30 m of water,
// H 6 m, T 10 s, default coefficients, 20 segments; the step time walks through the period.
#include <array>
#include <cmath>
#include <numbers>

#include <benchmark/benchmark.h>

#include "input/blocks/blocks.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/cuts.h"
#include "loads/member_step.h"
#include "loads/member_tasks.h"
#include "loads/reset.h"
#include "loads/steady_points.h"
#include "loads/time_steps.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "waves/airy.h"
#include "waves/reset.h"
#include "waves/stokes.h"
#include "waves/stream.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace {

constexpr float DEPTH = 30.f, H = 6.f, T = 10.f;

void listing_to_null()
{
  platform::OpenSpec lis;
  lis.file = "/dev/null";
  lis.status = platform::OpenStatus::OLD;
  platform::open(6, lis);
  shell::LISPAG = {};
  shell::LISPAG.MAXLIN = 60;
}

//! The blocks as the wave stage and the member loop leave them for the pile, wave 1 of theory
//! CODE (wave table column 1) solved; false when the wave's set-up failed.
bool pile(float CODE)
{
  listing_to_null();
  input::reset_blocks();
  waves::reset();
  loads::reset();
  input::SEATAB.DEPTH = DEPTH;
  input::SEATAB.NWAVE = 1;
  input::SEATAB.WAVE(1, input::WAVE_THEORY) = CODE;
  input::SEATAB.WAVE(1, input::WAVE_HEIGHT) = H;
  input::SEATAB.WAVE(1, input::WAVE_PERIOD) = T;
  input::SEATAB.IDEPTH = 1;
  input::SEATAB.NSTAT = 1;
  input::SEATAB.NSEAST = 1;
  input::INPCNT.NDEPTH = 1;
  input::EXECTL.SEG = 1000.f;
  input::SEAINP.KINSCA = 1.f;

  const int THEORY = static_cast<int>(CODE + 0.1f);
  int IERR = 0;
  if (THEORY == waves::AIRY) {
    const float OMEGA = 2.f * std::numbers::pi_v<float> / T;
    float WK = 0.f;
    int NIT = 0;
    waves::WK118(OMEGA, WK, 9.81f, DEPTH, 1.0E-6f, NIT);
    auto& W = waves::WAVTAB.WACO;
    W(1, waves::WACO_LENGTH) = 2.f * std::numbers::pi_v<float> / WK;
    W(1, waves::WACO_AIRY_OMEGA) = OMEGA;
    W(1, waves::WACO_AIRY_K) = WK;
    W(1, waves::WACO_AIRY_AMPLITUDE) = 0.5f * H;
    W(1, waves::WACO_AIRY_SINH) = std::sinh(WK * DEPTH);
  } else if (THEORY == waves::STOKES) {
    waves::STOK83(1, IERR);
  } else {
    waves::SSFN83(1, IERR);
  }
  if (IERR != 0)
    return false;

  auto& S = waves::WAVSTA;
  S.IW = 1;
  S.IWTHE = THEORY;
  S.IWFLG = 1;
  S.H = H;
  S.T = T;
  S.CBETA = 1.f;
  S.KINFAC = 1.f;
  S.CURFAC = 1.f;

  loads::tables.allocate(1, 2, IERR);
  loads::tables.MEMBEX(1) = 1;
  loads::tables.INOD1(1) = 1;
  loads::tables.INOD2(1) = 2;
  loads::tables.DIAM(1) = 1.f;
  loads::tables.SECTYP(1) = "GPIPE";
  loads::type_block.NSEL = loads::type_block.ISEL = 1;
  loads::type_block.NNOD = 2;
  loads::CurrentMember& M = loads::MEMBER;
  M.IBELM = 1;
  M.DIA = 1.f;
  M.P2(3) = 40.f;
  M.P1P2 = 40.f;
  M.ROTM(1, 1) = 1.f; // member axis 2 = global z
  M.ROTM(2, 3) = 1.f;
  M.ROTM(3, 2) = -1.f;
  loads::member_step.ISTAT = 1;
  return IERR == 0;
}

//! The whole working member at step STEP + 1 of 72 a period; STEP moves on to the next.
void start_step(int& step)
{
  loads::CurrentMember& M = loads::MEMBER;
  M.ISTEP = step + 1;
  waves::WAVSTA.TIME = static_cast<float>(step) * T / 72.f;
  step = step < 71 ? step + 1 : 0;
  M.XP1 = M.P1;
  M.XP2 = M.P2;
  M.XLENG = M.P1P2;
  M.DIST1 = M.DIST2 = 0.f;
}

void member_step(benchmark::State& state, float CODE)
{
  if (!pile(CODE)) {
    state.SkipWithError("the wave's set-up failed");
    platform::close(6);
    return;
  }
  int step = 0;
  for (auto _ : state) {
    start_step(step);
    int IERR = 0, NOTEXP = 0;
    loads::BINT84(IERR);
    loads::WINT84(NOTEXP, IERR);
    if (NOTEXP == 0)
      loads::MLOA84(IERR);
    if (IERR != 0) {
      state.SkipWithError("the member-step failed");
      break;
    }
    benchmark::DoNotOptimize(loads::member_step.FMTOT);
  }
  platform::close(6);
}

// Per member-step with 21 points, surface cut included (RelWithDebInfo, CPU time, medians of 5
// on one core): Airy 1.65 us, Stokes 2.10 us, stream function of order 8 5.93 us. Per point
// (Airy, about 80 ns) the kinematics, the surface and the coefficient selection take about
// two thirds; the bisection of the cut, the Morison force and the step's sums the rest.
void BM_MemberStep_Airy(benchmark::State& state)
{
  member_step(state, 1.f);
}
BENCHMARK(BM_MemberStep_Airy)->Unit(benchmark::kMicrosecond);

void BM_MemberStep_Stokes(benchmark::State& state)
{
  member_step(state, 5.f);
}
BENCHMARK(BM_MemberStep_Stokes)->Unit(benchmark::kMicrosecond);

void BM_MemberStep_StreamFunction(benchmark::State& state)
{
  member_step(state, 6.08f); // order 8
}
BENCHMARK(BM_MemberStep_StreamFunction)->Unit(benchmark::kMicrosecond);

} // namespace

// A member that stays below the trough all through the sea state: the pile's lower 20 m. The
// first step of each period of 72 keeps the points' values, the other 71 take them all at once
// (RelWithDebInfo, median of 5 on one core: 0.19 us a member-step).
void BM_MemberStep_AiryBelowTrough(benchmark::State& state)
{
  if (!pile(1.f)) {
    state.SkipWithError("the wave's set-up failed");
    platform::close(6);
    return;
  }
  loads::CurrentMember& M = loads::MEMBER;
  M.P2(3) = 20.f;
  M.P1P2 = 20.f;
  M.ISEA = 1;
  M.NSTEP = 72;
  input::SEATAB.NSEAST = 2; // not the member's last step of the pass
  loads::time_step_state.IMDRY = -1;
  int step = 0;
  for (auto _ : state) {
    if (step == 0)
      loads::forget_steady_points(); // a new sea state
    start_step(step);
    int IERR = 0;
    loads::BINT84(IERR);
    loads::MLOA84(IERR);
    if (IERR != 0) {
      state.SkipWithError("the member-step failed");
      break;
    }
    benchmark::DoNotOptimize(loads::member_step.FMTOT);
  }
  if (!loads::steady_points.kinematics || !loads::steady_points.coefficients)
    state.SkipWithError("the member's values were not kept");
  platform::close(6);
}
BENCHMARK(BM_MemberStep_AiryBelowTrough)->Unit(benchmark::kMicrosecond);
