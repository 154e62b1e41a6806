// grid_levels.cpp: the levels of the simulation grid from the depth decay of linear waves.
// Notation: z up from still water, metres; single precision.
#include "simulation/grid_levels.h"

#include <algorithm>
#include <cmath>

#include "simulation/linear_terms.h"
#include "waves/airy.h"

namespace simulation {

namespace {

constexpr float FADED = 0.05f; // depth factor below which a level needs no finer spacing
constexpr float STILL = 0.01f; // depth factor of the longest waves that ends the grid
constexpr int CUTDEP_TRIES = 500;
// CUTDEP's wave number of a length L is CUTDEP_TWO_PI / L with 2 pi rounded to 6.28, unlike the
// other routines here that take the caller's TWOPI: the lengths it returns pick the grid levels
// of stored kinematics files and their listings, which were made with 6.28.
constexpr float CUTDEP_TWO_PI = 6.28f;

//! The depth factor of the horizontal motion, as the sums of the sea have it.
float depth_factor(float K, float DEPTH, float Z)
{
  float CH = 0.0f, SH = 0.0f;
  depth_factors(K, Z, DEPTH, CH, SH);
  return CH;
}

//! The levels as they come, counted beyond the ten stored.
class Levels {
public:
  Levels(std::span<float, MAX_GRID_LEVELS> Z, std::span<float, MAX_GRID_LEVELS> D, int& N)
    : Z_(Z)
    , D_(D)
    , N_(N)
  {}
  void add(float Z, float SPACING)
  {
    ++N_;
    if (N_ <= MAX_GRID_LEVELS) {
      Z_[static_cast<std::size_t>(N_ - 1)] = Z;
      D_[static_cast<std::size_t>(N_ - 1)] = SPACING;
    }
  }
  //! Puts the last level at Z (only when it is stored).
  void move_last(float Z)
  {
    if (N_ <= MAX_GRID_LEVELS)
      Z_[static_cast<std::size_t>(N_ - 1)] = Z;
  }

private:
  std::span<float, MAX_GRID_LEVELS> Z_;
  std::span<float, MAX_GRID_LEVELS> D_;
  int& N_;
};

} // namespace

void ARYFAC(float DEPTH, float TWOPI, float GRAV, float PERIOD, float Z, float& FAC)
{
  float K = 0.0f;
  int NIT = 0;
  waves::WK118(TWOPI / PERIOD, K, GRAV, DEPTH, 1.0E-5f, NIT);
  FAC = depth_factor(K, DEPTH, Z);
}

void CUTDEP(float DEPTH, float Z, float& L, int& NTRY)
{
  L = -2.0f * Z;
  for (NTRY = 1; NTRY <= CUTDEP_TRIES; ++NTRY) {
    if (depth_factor(CUTDEP_TWO_PI / L, DEPTH, Z) <= FADED)
      return;
    if (NTRY < CUTDEP_TRIES)
      L *= 0.99f;
  }
  NTRY = CUTDEP_TRIES;
}

void WKLEV(float TWOPI,
           float GRAV,
           float DEPTH,
           float TZ,
           float TCUT,
           float& RLAMIN,
           std::span<float, MAX_GRID_LEVELS> ZPOINT,
           std::span<float, MAX_GRID_LEVELS> DLEX,
           int& LEV,
           std::span<int, MAX_GRID_LEVELS> LREM)
{
  for (int l = 0; l < MAX_GRID_LEVELS; ++l) {
    ZPOINT[static_cast<std::size_t>(l)] = 0.0f;
    DLEX[static_cast<std::size_t>(l)] = 0.0f;
    LREM[static_cast<std::size_t>(l)] = 0;
  }
  LEV = 0;
  if (RLAMIN < 1.0E-6f)
    RLAMIN = GRAV / TWOPI * TCUT * TCUT;
  const float DZ = RLAMIN / 2.0f;
  const float ZBOT = -DEPTH;
  const float PERIOD = 1.5f * TZ;
  // Held to the integer range: a depth of 1e30 m, or a spacing of 0 from a cut-off period of 0,
  // would overflow the conversion (the levels stop at the floor or the 0.01 factor long before).
  const double LEVELS = static_cast<double>(DEPTH) / static_cast<double>(DZ);
  const int MAXL = std::isnan(LEVELS) ? 2 : static_cast<int>(std::clamp(LEVELS, -1.0e9, 1.0e9)) + 2;
  Levels levels(ZPOINT, DLEX, LEV);

  // A new level at Z: the last one when the longest waves are still there or it reaches the
  // floor (then it lies on the floor).
  const auto last_at = [&](float Z) {
    levels.add(Z, DZ);
    if (Z <= ZBOT) {
      levels.move_last(ZBOT);
      return true;
    }
    float FAC = 0.0f;
    ARYFAC(DEPTH, TWOPI, GRAV, PERIOD, Z, FAC);
    return FAC <= STILL;
  };

  float Z = 0.0f;
  for (int l = 1; l <= 3; ++l) {
    Z = -static_cast<float>(l - 1) * DZ;
    if (last_at(Z))
      return;
  }
  if (MAXL < 4)
    return;
  // The spacing DZ while the waves of twice the shortest resolved length still reach the level.
  const float K = TWOPI / (2.0f * RLAMIN);
  int l = 4;
  for (; l <= MAXL && depth_factor(K, DEPTH, Z) > FADED; ++l) {
    Z -= DZ;
    if (last_at(Z))
      return;
  }
  // Below, a quarter of the wave length that fades to 0.05 at the level above.
  for (; l <= MAXL; ++l) {
    float L = 0.0f;
    int NTRY = 0;
    CUTDEP(DEPTH, Z, L, NTRY);
    Z -= 0.25f * L;
    if (last_at(Z))
      return;
  }
}

} // namespace simulation
