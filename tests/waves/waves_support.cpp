// waves_support.cpp: helpers of the wave tests.
#include "waves/waves_support.h"

#include "input/blocks/blocks.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "waves/reset.h"

namespace waves_test {

void reset_all()
{
  input::reset_blocks();
  waves::reset();
  shell::SAFE = {};
  shell::LISPAG = {};
  shell::LISPAG.MAXLIN = 60;
}

void WaveTest::SetUp()
{
  reset_all();
  ListingTest::SetUp();
}

std::vector<std::string> WaveTest::trimmed_lines()
{
  std::vector<std::string> out = lines();
  for (auto& l : out)
    l.erase(l.find_last_not_of(' ') + 1);
  return out;
}

void set_wave(int I, float CODE, float H, float T, int ICUR, float HEADING)
{
  auto& S = input::SEATAB;
  S.WAVE(I, input::WAVE_THEORY) = CODE;
  S.WAVE(I, input::WAVE_HEIGHT) = H;
  S.WAVE(I, input::WAVE_PERIOD) = T;
  S.WAVE(I, input::WAVE_CURRENT) = static_cast<float>(ICUR);
  S.WAVE(I, input::WAVE_HEADING) = HEADING;
  if (S.NWAVE < I)
    S.NWAVE = I;
}

int add_current(std::initializer_list<std::pair<float, float>> LEVELS)
{
  auto& C = input::CURTAB;
  const int k = ++C.NT;
  C.table_number(k) = static_cast<float>(10 * k);
  C.dir_flag(k) = 1.0f;
  int j = 0;
  for (const auto& [z, u] : LEVELS) {
    ++j;
    C.Z(k, j) = z;
    C.speed(k, j) = u;
  }
  C.levels(k) = j;
  return k;
}

void api_doppler()
{
  input::EXECTL.IAPI = 1;
  input::EXECTL.IAPDOP = 0;
  input::INPCNT.API_count = 1;
}

} // namespace waves_test
