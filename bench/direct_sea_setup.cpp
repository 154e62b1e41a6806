// direct_sea_setup.cpp: the set-up the direct-summation benchmarks share.
#include "direct_sea_setup.h"

#include <cmath>
#include <string>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "loads/blocks/load_stage.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/reset.h"
#include "loads/simulated_sea_fake.h"
#include "platform/array.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/safe.h"
#include "simulation/direct_sea.h"
#include "simulation/grid_reader.h"
#include "simulation/reset.h"
#include "vks/mdfile.h"
#include "vks/reset.h"
#include "vks/sysopen.h"
#include "waves/airy.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace bench {

DirectSeaSetup::DirectSeaSetup(const DirectSea& sea)
{
  platform::OpenSpec spec;
  spec.file = "/dev/null";
  spec.status = platform::OpenStatus::REPLACE;
  platform::open(6, spec);
  shell::SAFE = {};
  vks::reset();
  loads::reset();
  simulation::reset();
  shell::SAFE_Block& F = shell::SAFE;
  F.IPSWMD() = -1;
  F.IPSWAL() = -1;
  F.IPSWCD() = -1;
  F.NIWORK() = 500000;
  F.LENGT() = 400000;
  int nsf = 0;
  int nwr = 0;
  const std::array<int, 7> mnws{1, 1, 1, 1, 1, 1, 1};
  const std::array<int, 7> mmdfu{10, 0, 0, 0, 0, 0, 0};
  const std::array<int, 2> mcdfu{8, 9};
  vks::OPEN00(20, 7, nsf, nwr, {}, mnws, mcdfu, mmdfu, {});
  std::string name(8, ' ');
  platform::FixedText<8> status("SCRATCH");
  vks::MAOP02(7, 1, 17, platform::Chars(name.data(), 8), status);

  auto& S = input::SEATAB;
  // Spectrum 1, one direction, seed 1, TCUT, Hs, Tz, 2^mexp samples dt apart.
  const std::array<float, 22> wavgen{0.0f,   0.0f,   1.0f, 1.0f, 0.0f, 0.0f,  1.0f,     sea.tcut,
                                     sea.hs, sea.tz, 0.0f, 0.0f, 0.0f, 0.0f,  sea.mexp, 1.0f,
                                     0.0f,   0.0f,   0.0f, 0.0f, 0.0f, sea.dt};
  for (int k = 1; k <= 22; ++k)
    S.WAVGEN(k) = wavgen[static_cast<std::size_t>(k - 1)];
  S.DEPTH = sea.depth;
  S.NSEAST = 1;
  S.SEASTS(input::SEASTS_ROTATION) = sea.heading;
  S.SEASTS(input::SEASTS_START) = sea.start;
  S.SEASTS(input::SEASTS_HS) = sea.hs;
  S.SEASTS(input::SEASTS_TZ) = sea.tz;
  S.SEASTS(input::SEASTS_STEPS) = static_cast<float>(sea.nstep);
  S.SEASTS(input::SEASTS_INCREMENT) = sea.dt;
  int IERR = 0;
  simulation::GRISDS(5, sea.depth, 9.81f, wavgen, IERR);
  // The wave length of Tz that the set-up leaves for the segmentation.
  float WK = 0.0f;
  int NIT = 0;
  waves::WK118(6.2831855f / sea.tz, WK, 9.81f, sea.depth, 1.0E-5f, NIT);
  waves::WAVTAB.WACO(1, waves::WACO_LENGTH) = 6.2831855f / WK;
  input::EXECTL.LOADFS = 3;
  loads::load_stage.history_file = 7; // SETSIM lays out the load-history area there
  simulation::SETSIM(5, IERR);
  loads::tables.allocate(1, 2, IERR);
  loads::tables.MEMBEX(1) = 1;
  loads::tables.DIAM(1) = 1.0f;
  loads::type_block.ISETYP = loads::type_block.ISEL = 1;
  ok = IERR == 0 && shell::SAFE.IERR() == 0;
}

DirectSeaSetup::~DirectSeaSetup()
{
  loads_test::sea_fakes = {};
  vks::MACL02(0);
  platform::close(6);
}

void vertical_member(std::array<float, 3> A, std::array<float, 3> B)
{
  auto& M = loads::MEMBER;
  M.IBELM = 1;
  M.DIA = 1.0f;
  M.ROTM = {};
  M.ROTM(1, 1) = 1.0f;
  M.ROTM(2, 3) = 1.0f;
  M.ROTM(3, 2) = -1.0f;
  waves::WAVSTA.ROTM = M.ROTM;
  float L2 = 0.0f;
  for (std::size_t k = 0; k < 3; ++k) {
    M.P1(static_cast<int>(k) + 1) = A[k];
    M.P2(static_cast<int>(k) + 1) = B[k];
    L2 += (B[k] - A[k]) * (B[k] - A[k]);
  }
  M.P1P2 = std::sqrt(L2);
}

} // namespace bench
