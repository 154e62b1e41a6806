// simulation_bench.cpp: the grid simulation of the irregular sea (GRISIM: one Fourier synthesis
// per lattice line, column or diagonal and quantity, added into every point's series on the
// wave kinematics file) against the literal sum of the same components at every sample of every
// grid point (7 quantities, one cosine per component each).
// Sea state: Pierson-Moskowitz, Hs 4 m, Tz 8 s, TCUT 2 s, 2^9 samples (257 components), one
// direction; depth 10 m (5 levels), pentagon of radius 10 m: 155 points.
// Measured (RelWithDebInfo, one core of the build machine, other builds running): the grid
// 9.3 ms CPU a generation (file transfers included), the literal sum 1161 ms: 125 times as
// fast; the ratio grows with the samples (N log N against N^2 per point).
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "input/blocks/seatab.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/safe.h"
#include "simulation/kinematics_file.h"
#include "simulation/linear_terms.h"
#include "vks/alloc.h"
#include "vks/mdfile.h"
#include "vks/reset.h"
#include "vks/sysopen.h"

namespace {

constexpr float DEPTH = 10.0f;
constexpr float G = 9.81f;

struct SimulationFiles {
  SimulationFiles()
  {
    platform::OpenSpec spec;
    spec.file = "/dev/null";
    spec.status = platform::OpenStatus::REPLACE;
    platform::open(6, spec); // the seed lines of every generation go nowhere
    shell::SAFE = {};
    vks::reset();
    shell::SAFE_Block& S = shell::SAFE;
    S.IPSWMD() = -1;
    S.IPSWAL() = -1;
    S.IPSWCD() = -1;
    S.NIWORK() = 500000;
    S.LENGT() = 400000;
    int nsf = 0;
    int nwr = 0;
    const std::array<int, 6> mnws{1, 1, 1, 1, 1, 1};
    const std::array<int, 6> mmdfu{10, 0, 0, 0, 0, 0};
    const std::array<int, 2> mcdfu{8, 9};
    vks::OPEN00(20, 6, nsf, nwr, {}, mnws, mcdfu, mmdfu, {});
    for (int f : {5, 6}) {
      std::string name(8, ' ');
      platform::FixedText<8> status("SCRATCH");
      vks::MAOP02(f, 1, 10 + f, platform::Chars(name.data(), 8), status);
    }
    wavgen = {0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 2.0f, 4.0f, 8.0f, 0.0f,
              0.0f, 0.0f, 0.0f, 9.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    for (int k = 1; k <= 5; ++k) {
      const float a = 3.4906585f - 1.2566371f * static_cast<float>(k - 1);
      corners.push_back(10.0f * std::cos(a));
      corners.push_back(10.0f * std::sin(a));
    }
    ok = S.IERR() == 0;
  }
  ~SimulationFiles()
  {
    vks::MACL02(0);
    platform::close(6);
  }
  //! One generation; its area released again so that every run starts from the same file.
  int generate()
  {
    int IPSTA = 0, NWMDAL = 0, IERR = 0;
    simulation::GRISIM(5, DEPTH, G, wavgen, corners, 0.0f, IPSTA, NWMDAL, IERR);
    std::array<int, 24> IHELP{};
    simulation::read_ints(5, simulation::IHELP_WORD, IHELP);
    const int end = IHELP[simulation::IH_KINEMATICS - 1] +
                    (IHELP[simulation::IH_MPOINT - 1] + 1) * (npolev1() + 6 * IHELP[23]);
    vks::REMD03(5, IPSTA, end - IPSTA);
    return IERR;
  }
  int npolev1()
  {
    std::array<int, 24> IHELP{};
    simulation::read_ints(5, simulation::IHELP_WORD, IHELP);
    int n = 0;
    simulation::read_ints(5, IHELP[simulation::IH_NPOLEV - 1], std::span<int>(&n, 1));
    return n;
  }
  std::vector<float> wavgen, corners;
  bool ok = false;
};

void BM_GridSynthesis(benchmark::State& state)
{
  SimulationFiles files;
  if (!files.ok) {
    state.SkipWithError("file system not opened");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(files.generate());
}
BENCHMARK(BM_GridSynthesis)->Unit(benchmark::kMillisecond);

//! The same components summed literally at every grid point and sample.
void BM_LiteralSumOfCosines(benchmark::State& state)
{
  SimulationFiles files;
  if (!files.ok || files.generate() != 0) {
    state.SkipWithError("file system not opened");
    return;
  }
  // The components and the points as the generation wrote them.
  std::array<int, 24> IHELP{};
  simulation::read_ints(5, simulation::IHELP_WORD, IHELP);
  const int NORAN = IHELP[simulation::IH_NORAN - 1];
  const int MPOINT = IHELP[simulation::IH_MPOINT - 1];
  const int NTOTAL = IHELP[simulation::IH_NTOTAL - 1];
  const int IPSTA1 = IHELP[simulation::IH_IPSTA1 - 1];
  std::vector<float> phase(static_cast<std::size_t>(NORAN)), w(phase.size()), S(phase.size()),
    k(phase.size());
  simulation::read_reals(5, IPSTA1, phase);
  simulation::read_reals(5, IPSTA1 + NORAN, w);
  simulation::read_reals(5, IPSTA1 + 2 * NORAN, S);
  simulation::read_reals(5, IPSTA1 + 3 * NORAN, k);
  std::vector<float> X(static_cast<std::size_t>(NTOTAL)), Z(X.size());
  simulation::read_reals(5, IHELP[simulation::IH_POINTX - 1], X);
  simulation::read_reals(5, IHELP[simulation::IH_POINTZ - 1], Z);
  const float DELOM = w[1];
  const float DT = 3.1415927f / (static_cast<float>(MPOINT / 2) * DELOM);
  std::vector<float> out(7 * static_cast<std::size_t>(MPOINT + 1));
  for (auto _ : state) {
    for (int p = 0; p < NTOTAL; ++p) {
      for (int m = 0; m <= MPOINT; ++m) {
        const float t = static_cast<float>(m) * DT;
        float q[7] = {};
        // Each quantity its own cosine per component, as the synthesis defines it: eta, u, w,
        // du/dt, dw/dt (v and dv/dt are 0 for one direction along x, and the synthesis skips them
        // too).
        for (int i = 1; i < NORAN; ++i) {
          const std::size_t c = static_cast<std::size_t>(i);
          const float a = std::sqrt(2.0f * S[c] * DELOM);
          const float th = w[c] * t - phase[c] - k[c] * X[static_cast<std::size_t>(p)];
          const float f = std::exp(k[c] * Z[static_cast<std::size_t>(p)]);
          q[0] += a * std::cos(th);
          q[1] += a * w[c] * f * std::cos(th);
          q[3] += a * w[c] * f * std::cos(th + simulation::QUARTER_CYCLE_PHASE);
          q[4] += a * w[c] * w[c] * f * std::cos(th + simulation::QUARTER_CYCLE_PHASE);
          q[6] += a * w[c] * w[c] * f * std::cos(th + simulation::HALF_CYCLE_PHASE);
        }
        for (int j = 0; j < 7; ++j)
          out[static_cast<std::size_t>(j * (MPOINT + 1) + m)] = q[j];
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_LiteralSumOfCosines)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
