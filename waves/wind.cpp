// wind.cpp: wind profiles: the power law with a gust factor and three logarithmic laws.
// Notation: z up from still water, h = z / ZR; velocities in m/s for metric input.
#include "waves/wind.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "input/blocks/exectl.h"
#include "input/blocks/seainp.h"
#include "numerics/constants.h"
#include "platform/recio.h"

namespace waves {

namespace {

// clang-format off
constexpr std::string_view ERROR_FMT = "(/'*** ERROR RETURN FROM WINKIN'/'     ERROR FLAG = ',I5)";
// clang-format on

// Below this height ratio the logarithmic laws give no wind (ln h would be unbounded).
constexpr float LOG_LAW_LOWEST_RATIO = 1.0E-6f;

//! The logarithmic law with a turbulence-intensity term; CU and CI the constants of the
//! profile's slope and of the intensity's growth with the mean speed.
float turbulence_law(float U, float h, float R, float f, float CU, float CI)
{
  if (!(h > LOG_LAW_LOWEST_RATIO))
    return 0.0f;
  const float C = 0.0573f * std::sqrt(1.0f + CU * U * f);
  const float I = 0.06f * (1.0f + CI * U * f) * std::pow(h, -0.22f);
  const float UZ = U * (1.0f + C * std::log(h));
  return UZ * (1.0f - 0.41f * I * std::log(R));
}

} // namespace

void WINKIN(int IFORM,
            int IUNIT,
            float U,
            float ANGLE,
            float G,
            float ZR,
            float P,
            float R,
            std::span<const float, 3> XP,
            std::span<float, 3> VW,
            float GRAV,
            int& IERR)
{
  const float h = XP[2] / ZR;
  const float a = ANGLE * numerics::PI_F / 180.0f;
  const float f = 9.81f / GRAV;
  IERR = 0;
  float u = 0.0f;
  switch (IFORM) {
  case 0: // power law
    u = U * G * std::pow(h, P);
    break;
  case 1: // logarithmic law with an averaging-time term
    u = h > LOG_LAW_LOWEST_RATIO ? U * (1.0f + 0.137f * std::log(h) - 0.047f * std::log(R)) : 0.0f;
    u = std::max(u, 0.0f);
    break;
  case 2:
    u = std::max(turbulence_law(U, h, R, f, 0.15f, 0.043f), 0.0f);
    break;
  case 3:
    u = std::max(turbulence_law(U, h, R, f, 0.0457f, 0.0131f), 0.0f);
    break;
  default:
    IERR = -1;
    platform::write(IUNIT, ERROR_FMT, IERR);
    return;
  }
  VW[0] = u * std::cos(a);
  VW[1] = u * std::sin(a);
  VW[2] = 0.0f;
}

void wind_of_row(int IWIND,
                 int IUNIT,
                 std::span<const float, 3> XP,
                 std::span<float, 3> VW,
                 int& IERR)
{
  const auto& W = input::SEAINP.WIND;
  WINKIN(static_cast<int>(std::lround(W(IWIND, 8))),
         IUNIT,
         W(IWIND, 2),
         W(IWIND, 3),
         W(IWIND, 4),
         W(IWIND, 5),
         W(IWIND, 6),
         W(IWIND, 7),
         XP,
         VW,
         input::EXECTL.GRAV,
         IERR);
}

} // namespace waves
