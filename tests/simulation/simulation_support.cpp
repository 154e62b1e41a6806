// simulation_support.cpp: helpers of the irregular-sea tests.
#include "simulation/simulation_support.h"

#include "input/blocks/seatab.h"
#include "shell/driver/reset_process.h"
#include "shell/lispag.h"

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

void set_sea_state(const SeaState& S)
{
  auto& T = input::SEATAB;
  T.WAVGEN(3) = static_cast<float>(S.ISPT);
  T.WAVGEN(4) = static_cast<float>(S.NDIR);
  T.WAVGEN(7) = static_cast<float>(S.ISEED);
  T.WAVGEN(8) = S.TCUT;
  T.WAVGEN(9) = S.HS;
  T.WAVGEN(10) = S.TZ;
  T.WAVGEN(15) = static_cast<float>(S.MEXP);
  for (int d = 1; d <= 5; ++d)
    T.WAVGEN(15 + d) = S.NDIR == 1 ? (d == 1 ? 1.0f : 0.0f)
                                   : (d <= S.NDIR ? 1.0f / static_cast<float>(S.NDIR) : 0.0f);
  T.WAVGEN(22) = S.DTU;
}

} // namespace simulation_test
