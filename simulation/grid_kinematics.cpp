// grid_kinematics.cpp: ACCVEL, the particle kinematics of the simulated sea at a member point:
// the cell of the point and its time window from the grid reader, then a trilinear
// interpolation of the 8 corners in each of the window's two records and a linear one in time.
// Notation: grid coordinates (the structure's turned by the heading), z up from still water;
// corners 1 to 4 on the cell's lower level and 5 to 8 on its upper one, each level in the order
// (x0, y0), (x0 + D, y0), (x0 + D, y0 + D), (x0, y0 + D). A record holds per corner eta, ux, uy,
// w, ax, ay, az in grid axes. Single precision.
#include "simulation/grid_kinematics.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "loads/blocks/member_block.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "simulation/grid_reader.h"
#include "simulation/kinematics_file.h"
#include "waves/wavsta.h"

namespace simulation {

namespace {

constexpr int LISTING = 6;
constexpr int VALUES_PER_CORNER = 7; // eta, then the six kinematic values

// clang-format off
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM ACCVEL'/'     ERROR FLAG = ',I5)";
constexpr std::string_view OUTSIDE_FMT = "(/'     THE POINT ON THE STRUCTURE WITH COORDINATES:'/'     X =',F12.3,'   Y =',F12.3,'   Z =',F12.3/'     IS OUTSIDE THE GENERATED SIMULATION GRID.  '/'     PARAMETER RADMAX ON THE GRID CARD TOO SMALL')";
// clang-format on

void error_return(int IERR)
{
  shell::LINCNT(-3);
  platform::write(LISTING, ERROR_FMT, IERR);
}

} // namespace

void ACCVEL(std::span<const float, 3> XP, int& IERR)
{
  auto& R = GRIDRD;
  IERR = 0;
  // Above still water the kinematics of the still-water level.
  float X = XP[0], Y = XP[1], Z = std::min(XP[2], R.DEPTHREF);
  int INSIDE = 0;
  GRDLOC(X, Y, Z, INSIDE);
  if (INSIDE != 0) {
    int E = 0;
    GRDCEL(X, Y, Z, E);
    if (E < 0) {
      IERR = -2;
      error_return(IERR);
      shell::LINCNT(-3);
      platform::write(LISTING, OUTSIDE_FMT, X, Y, Z);
      return;
    }
  } else if (loads::MEMBER.ISEG <= 1) {
    INSIDE = -1; // the first point of a member pages its window in afresh, as for a new cell
  }
  const float TIME = waves::WAVSTA.TIME;
  int E = 0;
  SWITCH(TIME, INSIDE, E);
  if (E < 0) {
    IERR = -1;
    error_return(IERR);
    return;
  }

  // Local coordinates in the cell; the upper corners lie above the lower ones.
  const float D = R.DLEX[static_cast<std::size_t>(R.LLOW - 1)];
  const float ZLOW = R.ZPOINT[static_cast<std::size_t>(R.LLOW - 1)];
  const float ZUP = R.ZPOINT[static_cast<std::size_t>(R.LUP - 1)];
  const float XI = (X - R.XC[0]) / D;
  const float ETA = (Y - R.YC[0]) / D;
  const float ZETA = ZUP > ZLOW ? (Z - ZLOW) / (ZUP - ZLOW) : 0.0f;
  const float PLANE[4] = {
    (1.0f - XI) * (1.0f - ETA), XI * (1.0f - ETA), XI * ETA, (1.0f - XI) * ETA};
  std::array<float, 8> W{};
  for (std::size_t k = 0; k < 4; ++k) {
    W[k] = PLANE[k] * (1.0f - ZETA);
    W[k + 4] = PLANE[k] * ZETA;
  }

  // The six values in grid axes at TIME.
  const float DTIME = TIME - R.TWIN1;
  std::array<float, 6> Q{};
  for (std::size_t q = 0; q < 6; ++q) {
    float Q1 = 0.0f, Q2 = 0.0f;
    for (std::size_t k = 0; k < 8; ++k) {
      const std::size_t at = VALUES_PER_CORNER * k + 1 + q;
      Q1 += W[k] * R.CELBUF[at];
      Q2 += W[k] * R.CELBUF[CELL_RECORD_WORDS + at];
    }
    Q[q] = Q1 + (Q2 - Q1) / R.DT * DTIME;
  }

  // Horizontal components to structure axes, then everything into the query's axes.
  const auto turned = [&](float GX, float GY, float GZ) {
    return std::array<float, 3>{
      R.ROT2(1, 1) * GX + R.ROT2(1, 2) * GY, R.ROT2(2, 1) * GX + R.ROT2(2, 2) * GY, GZ};
  };
  const std::array<float, 3> V = turned(Q[0], Q[1], Q[2]);
  const std::array<float, 3> A = turned(Q[3], Q[4], Q[5]);
  auto& S = waves::WAVSTA;
  const auto& T = S.ROTM;
  for (int i = 1; i <= 3; ++i) {
    S.WVEL(i) = T(i, 1) * V[0] + T(i, 2) * V[1] + T(i, 3) * V[2];
    S.WACC(i) = T(i, 1) * A[0] + T(i, 2) * A[1] + T(i, 3) * A[2];
  }
}

} // namespace simulation
