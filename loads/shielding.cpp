// shielding.cpp: the conductor shielding factor (CSHF84) and the A/D coefficients of NewWave
// sea states (FCOF84).
// Notation: z up from the mudplane, still water at z = DEPTH; levels of the NewWave moments
// relative to still water; m, s.
#include "loads/shielding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "input/blocks/memlst.h"
#include "input/blocks/seatab.h"
#include "numerics/constants.h"
#include "numerics/machconst.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

#include "loads/api.h"
#include "loads/blocks/member_block.h"

namespace loads {

namespace {

constexpr int LISTING = shell::LISTING_UNIT;
constexpr float SMALLEST_SPACING = 1.0E-5f;
constexpr int LEVELS = 101; // levels of the NewWave moments, the floor to still water

// The A/D table: A/D, then CD and CM of smooth members, CD and CM of rough members.
// clang-format off
constexpr std::array<std::array<float, 5>, 7> AD_TABLE{{
  // A/D   CD sm  CM sm  CD ro  CM ro
  {  0.0f, 0.7f,  2.0f,  1.5f,  2.0f},
  {  1.0f, 0.7f,  2.0f,  1.5f,  2.0f},
  {  5.0f, 0.7f,  1.7f,  1.3f,  1.5f},
  { 10.0f, 0.7f,  1.6f,  1.2f,  1.3f},
  { 15.0f, 0.7f,  1.6f,  1.2f,  1.3f},
  { 20.0f, 0.6f,  1.6f,  1.1f,  1.3f},
  { 25.0f, 0.6f,  1.6f,  1.1f,  1.3f},
}};
// clang-format on
constexpr float CURRENT_DOMINATED = 26.0f; // A/D when the current outruns the wave

// clang-format off
constexpr std::string_view FCOF_ENTER_FMT = "(/' ENTERING SUBROUTINE FCOF84')";
constexpr std::string_view FCOF_LEAVE_FMT = "(/' LEAVING  SUBROUTINE FCOF84')";
constexpr std::string_view FCOF_INPUT_FMT = "(' IADDEP= ',I4/' ZSEG  = ',G10.4/' DIA   = ',G10.4/' CVEL  = ',G10.4/' ACREST= ',G10.4//)";
constexpr std::string_view FCOF_OUTPUT_FMT = "(' CD    = ',G10.4/' CM    = ',G10.4/' A/D   = ',G10.4/' ISTAT = ',I10//)";
constexpr std::string_view FCOF_ERROR_FMT = "(/'*** ERROR FROM FCOF84 ***'/'    ISTAT = ',I4//)";
// clang-format on

//! The shielding factor of one direction of spacing S for a member of diameter D in a wave of
//! orbital amplitude A = UM T / (2 pi).
float direction_factor(float S, float D, float A)
{
  const float RS = S / D;
  const float RA = A / S;
  if (RA < 0.5f || RS > 4.0f)
    return 1.0f;
  const float F0 = 0.25f * RS;
  return RA < 2.5f ? 1.0f + (RA - 0.5f) * 0.5f * (F0 - 1.0f) : F0;
}

//! Level I of the NewWave moments relative to still water: the NewWave set-up's levels, equally
//! spaced from the floor (level 1) to still water (level 101).
float moment_level(int I)
{
  return -static_cast<float>(LEVELS - I) * input::SEATAB.DEPTH / 100.0f;
}

//! The error lines of FCOF84 and the status.
void fcof84_error(int CODE, int& ISTAT)
{
  ISTAT = CODE;
  platform::write(LISTING, FCOF_ERROR_FMT, ISTAT);
  shell::LINCNT(5);
}

} // namespace

void CSHF84(int ICOND, std::span<const float, 3> XYZS, int& IERR)
{
  IERR = 0;
  const auto& M = MEMBER;
  const float D = M.DIA + 2.0f * M.HMGRW;
  float UM = 0.0f;
  int ISTAT = 0;
  WUM084(XYZS, UM, ISTAT);
  if (ISTAT < 0) {
    IERR = -1;
    return;
  }
  const float A = UM * waves::WAVSTA.T / numerics::TWO_PI_F;
  std::array<float, 2> F{};
  for (int j = 1; j <= 2; ++j) {
    const float S = input::MEMLST.COND(ICOND, input::COND_DX - 1 + j);
    if (!(S >= SMALLEST_SPACING)) {
      IERR = -1;
      return;
    }
    F[static_cast<std::size_t>(j - 1)] = direction_factor(S, D, A);
  }
  const float c = waves::WAVSTA.CBETA;
  float FAC = F[0];
  if (std::fabs(c) != 1.0f) {
    const float E = (F[0] * F[0] - F[1] * F[1]) / (F[0] * F[0]);
    FAC = std::sqrt(F[1] * F[1] / (1.0f - c * c * E));
  }
  auto& W = MEMBER;
  W.CD1 *= FAC;
  W.CD2 *= FAC;
  W.CD3 *= FAC;
  W.CM1 *= FAC;
  W.CM2 *= FAC;
  W.CM3 *= FAC;
}

void FCOF84(int IADDEP,
            float ZSEG,
            float DIA,
            float CVEL,
            float ACREST,
            float& CD,
            float& CM,
            float& AD,
            int& ISTAT)
{
  const int level = shell::print_level();
  if (level >= 6) {
    platform::write(LISTING, FCOF_ENTER_FMT);
    shell::LINCNT(2);
  }
  if (level >= 7) {
    platform::write(LISTING, FCOF_INPUT_FMT, IADDEP, ZSEG, DIA, CVEL, ACREST);
    shell::LINCNT(7);
  }
  ISTAT = 0;
  const float EPS = numerics::RMCONS(1);
  const auto zero = [EPS](float V) { return std::fabs(V) < EPS; };
  const auto& MOM = waves::WAVTAB.newwave_moments;
  if (zero(MOM(LEVELS, 1)))
    return fcof84_error(-1, ISTAT);
  if (zero(MOM(LEVELS, 2)))
    return fcof84_error(-2, ISTAT);
  if (DIA < EPS)
    return fcof84_error(-3, ISTAT);
  if (ZSEG < moment_level(1))
    return fcof84_error(-4, ISTAT);
  if (!zero(moment_level(LEVELS)))
    return fcof84_error(-5, ISTAT);

  // The moments at ZSEG: linear between the levels around it, extrapolated above still water.
  int J = LEVELS;
  for (int K = 1; K <= LEVELS; ++K) {
    if (moment_level(K) >= ZSEG) {
      J = K;
      break;
    }
  }
  const int I = std::max(1, J - 1);
  std::array<float, 3> M{};
  if (moment_level(I) == moment_level(J)) {
    for (int k = 1; k <= 3; ++k)
      M[static_cast<std::size_t>(k - 1)] = MOM(I, k);
  } else {
    const float DZ = moment_level(J) - moment_level(I);
    if (zero(std::fabs(DZ)))
      return fcof84_error(-6, ISTAT);
    const float R = (ZSEG - moment_level(I)) / DZ;
    for (int k = 1; k <= 3; ++k)
      M[static_cast<std::size_t>(k - 1)] = MOM(I, k) + R * (MOM(J, k) - MOM(I, k));
  }
  if (zero(M[1]))
    return fcof84_error(-7, ISTAT);

  const float M0S = MOM(LEVELS, 1);
  float U = 0.0f;
  float V = 0.0f;
  float TM = 0.0f;
  if (ZSEG < 0.0f) {
    U = ACREST * std::sqrt(M[0] / M0S);
    V = ACREST * std::sqrt(M[2] / M0S);
    TM = numerics::TWO_PI_F * M[0] / M[1];
  } else {
    U = ACREST;
    V = ACREST * std::sqrt(MOM(LEVELS, 3) / M0S);
    TM = numerics::TWO_PI_F * M0S / MOM(LEVELS, 2);
  }
  AD = V < CVEL ? CURRENT_DOMINATED : (U + 0.25f * TM * CVEL) / DIA;

  // The rows around AD: linear between them, continued beyond the last two (equal) rows.
  int JR = static_cast<int>(AD_TABLE.size());
  for (int K = 1; K <= static_cast<int>(AD_TABLE.size()); ++K) {
    if (AD_TABLE[static_cast<std::size_t>(K - 1)][0] >= AD) {
      JR = K;
      break;
    }
  }
  const int IR = std::max(1, JR - 1);
  const auto& LO = AD_TABLE[static_cast<std::size_t>(IR - 1)];
  const auto& HI = AD_TABLE[static_cast<std::size_t>(JR - 1)];
  std::array<float, 5> ROW = LO;
  if (IR != JR) {
    const float DX = HI[0] - LO[0];
    if (zero(DX))
      return fcof84_error(-6, ISTAT);
    for (std::size_t k = 1; k < 5; ++k)
      ROW[k] = LO[k] + (AD - LO[0]) * (HI[k] - LO[k]) / DX;
  }
  if (IADDEP == 1) {
    CD = ROW[1];
    CM = ROW[2];
  } else if (IADDEP == 2) {
    CD = ROW[3];
    CM = ROW[4];
  } else {
    return fcof84_error(-8, ISTAT);
  }
  if (level >= 6) {
    platform::write(LISTING, FCOF_LEAVE_FMT);
    shell::LINCNT(2);
  }
  if (level >= 7) {
    platform::write(LISTING, FCOF_OUTPUT_FMT, CD, CM, AD, ISTAT);
    shell::LINCNT(6);
  }
}

} // namespace loads
