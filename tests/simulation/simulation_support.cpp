// simulation_support.cpp: helpers of the irregular-sea tests.
#include "simulation/simulation_support.h"

#include "input/blocks/seatab.h"
#include "interface_toolkit/file_system_support.h"
#include "loads/blocks/load_stage.h"
#include "shell/driver/reset_process.h"
#include <array>
#include <string>

#include "platform/text.h"
#include "shell/lispag.h"
#include "shell/reset.h"
#include "shell/safe.h"
#include "vks/mdfile.h"
#include "vks/reset.h"
#include "vks/sysopen.h"

namespace simulation_test {

void SimulationTest::SetUp()
{
  shell::reset_process();
  shell::LISPAG.MAXLIN = 60;
  ListingTest::SetUp();
}

std::vector<std::string> SimulationTest::trimmed_lines()
{
  std::vector<std::string> out = lines();
  for (auto& l : out)
    l.erase(l.find_last_not_of(' ') + 1);
  return out;
}

void FileTest::SetUp()
{
  SimulationTest::SetUp();
  cwd_.emplace(work_.path());
  tmpdir_.emplace("TMPDIR");
  tmpdir_->set(work_.string());
  // The file system as the program opens it: 7 MD-file numbers, the master and CD files on units
  // 8 and 9, MD-file 1 on unit 10.
  shell::SAFE_Block& S = shell::SAFE;
  test_support::set_file_system_parameters();
  std::vector<int> mnws(7, 1);
  std::vector<int> mmdfu(7, 0);
  mmdfu[0] = 10;
  const std::array<int, 2> mcdfu{8, 9};
  int nsf = save_files_;
  int nwr = 0;
  std::vector<int> mnwsr(static_cast<std::size_t>(nsf), 512);
  std::vector<int> msfu;
  for (int f = 0; f < nsf; ++f)
    msfu.push_back(-(40 + f));
  vks::OPEN00(99, 7, nsf, nwr, mnwsr, mnws, mcdfu, mmdfu, msfu);
  ASSERT_EQ(S.IERR(), 0);
  for (int f : {5, 6, 7}) {
    std::string name(8, ' ');
    platform::FixedText<8> status("SCRATCH");
    vks::MAOP02(f, 1, 10 + f, platform::Chars(name.data(), 8), status);
    ASSERT_EQ(S.IERR(), 0) << "MD-file " << f;
  }
  loads::load_stage.history_file = 7; // as the load stage numbers it
}

void FileTest::TearDown()
{
  shell::SAFE.IERR() = 0;
  vks::MACL02(0);
  vks::reset();
  shell::reset();
  SimulationTest::TearDown();
  tmpdir_.reset();
  cwd_.reset();
}

void set_sea_state(const SeaState& S)
{
  auto& T = input::SEATAB;
  T.WAVGEN(input::WAVGEN_ISPECT) = static_cast<float>(S.ISPT);
  T.WAVGEN(input::WAVGEN_NELDIR) = static_cast<float>(S.NDIR);
  T.WAVGEN(input::WAVGEN_SEED) = static_cast<float>(S.ISEED);
  T.WAVGEN(input::WAVGEN_TCUT) = S.TCUT;
  T.WAVGEN(input::WAVGEN_HS) = S.HS;
  T.WAVGEN(input::WAVGEN_TZ) = S.TZ;
  T.WAVGEN(input::WAVGEN_FFT_EXPONENT) = static_cast<float>(S.MEXP);
  for (int d = 1; d <= 5; ++d)
    T.WAVGEN(input::WAVGEN_EPART1 - 1 + d) =
      S.NDIR == 1 ? (d == 1 ? 1.0f : 0.0f)
                  : (d <= S.NDIR ? 1.0f / static_cast<float>(S.NDIR) : 0.0f);
  T.WAVGEN(input::WAVGEN_TIME_STEP) = S.DTU;
}

} // namespace simulation_test
