// coefficients_support.cpp: helpers of the coefficient-rule tests of the member loads.
#include "loads/coefficients_support.h"

#include <cmath>
#include <numbers>

#include "input/blocks/blocks.h"
#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "loads/blocks/member_block.h"
#include "loads/reset.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "waves/airy.h"
#include "waves/reset.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace coefficients_test {

void reset_all()
{
  input::reset_blocks();
  waves::reset();
  loads::reset();
  shell::SAFE = {};
  shell::LISPAG = {};
  // Must follow the clearing of LISPAG, which would otherwise wipe the page length again.
  shell::LISPAG.MAXLIN = 60;
}

void CoefficientTest::SetUp()
{
  reset_all();
  ListingTest::SetUp();
}

std::vector<std::string> CoefficientTest::trimmed_lines()
{
  std::vector<std::string> out = lines();
  // A line of blanks only gives npos, and npos + 1 wraps to 0, so the whole line is erased.
  for (auto& l : out)
    l.erase(l.find_last_not_of(' ') + 1);
  return out;
}

std::string CoefficientTest::text()
{
  std::string out;
  for (const auto& l : trimmed_lines())
    out += l + '\n';
  return out;
}

void airy_wave(float H, float T, float DEPTH, float HEADING)
{
  input::SEATAB.DEPTH = DEPTH;
  const float OMEGA = 2.0f * std::numbers::pi_v<float> / T;
  float WK = 0.0f;
  int NIT = 0;
  // Solves for WK with the GRAV in force now, so a test with another gravity must set it before
  // this call.
  waves::WK118(OMEGA, WK, input::EXECTL.GRAV, DEPTH, 1.0E-6f, NIT);
  auto& W = waves::WAVTAB.WACO;
  W(1, waves::WACO_LENGTH) = 2.0f * std::numbers::pi_v<float> / WK;
  W(1, waves::WACO_AIRY_OMEGA) = OMEGA;
  W(1, waves::WACO_AIRY_K) = WK;
  W(1, waves::WACO_AIRY_AMPLITUDE) = 0.5f * H;
  // For example k d = 2.1 stores sinh 4.02, while k d = 12 stores 0.
  W(1, waves::WACO_AIRY_SINH) = WK * DEPTH > 10.0f ? 0.0f : std::sinh(WK * DEPTH);
  auto& S = waves::WAVSTA;
  S.IW = 1;
  S.IWTHE = waves::AIRY;
  S.IWFLG = 0;
  S.H = H;
  S.T = T;
  S.TIME = 0.0f;
  S.BETA = HEADING * std::numbers::pi_v<float> / 180.0f;
  S.CBETA = std::cos(S.BETA);
  S.SBETA = std::sin(S.BETA);
  S.KINFAC = 1.0f;
  S.CURFAC = 1.0f;
  // This overwrites the wave state's rotation, so set the member's axes after calling airy_wave,
  // not before.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      S.ROTM(i, j) = i == j ? 1.0f : 0.0f;
}

void vertical_member()
{
  auto& R = loads::MEMBER.ROTM;
  R = {};
  R(1, 1) = 1.0f;  // axis 1 = x
  R(2, 3) = 1.0f;  // axis 2 = z, along the member
  // The minus sign keeps the axes right-handed: x cross z is -y.
  R(3, 2) = -1.0f; // axis 3 = -y
  // The wave state holds its own copy, which must match the member's for velocities and
  // coefficients to share axes.
  waves::WAVSTA.ROTM = R;
}

} // namespace coefficients_test
