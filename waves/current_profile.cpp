// current_profile.cpp: the in-line current profile of a current table and the apparent period
// of a wave on it.
// Notation: z up from the sea floor, still water at z = d (DEPTH); U(z) the current speed along
// the wave heading; k = 2 pi / lambda; double precision unless said.
#include "waves/current_profile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "input/blocks/convert.h"
#include "input/blocks/curtab.h"
#include "numerics/constants.h"
#include "numerics/rootbr.h"

namespace waves {

namespace {

constexpr int MAX_LEVELS = 30;

// The state APPT83 leaves for its residual APPRES.
struct AppresState {
  double d = 0.0; // depth
  double g = 0.0; // gravity
  double T = 0.0; // actual period
  int NLEV = 0;
  std::array<double, MAX_LEVELS> z{}; // profile heights and speeds, rows 1 .. NLEV at 0 ..
  std::array<double, MAX_LEVELS> u{};
};
AppresState appres_state;

// ROOTBR's tolerance on the wave length.
constexpr double ROOT_TOL = 1e-5;
// Bracket steps of APPT83: the bracket (L0/2, 2 L0) grows by up to 2^10 either way.
constexpr int BRACKET_STEPS = 10;

double interpolate(double z1, double u1, double z2, double u2, double z)
{
  if (z2 == z1) // not in a table with strictly rising levels
    return u1;
  return u1 + (u2 - u1) * (z - z1) / (z2 - z1);
}

bool opposite(double fa, double fb)
{
  return (fa < 0.0 && fb > 0.0) || (fa > 0.0 && fb < 0.0);
}

} // namespace

void INLCUR(int ICUR, float HEADING, float DEPTH, int& NLEV, ProfileTable& TABLE, int& IER)
{
  const auto& C = input::CURTAB;
  IER = 0;
  if (ICUR < 1 || ICUR > std::min(C.NT, input::CURTAB_Block::MAX_TABLES)) {
    NLEV = 0; // no such table: no levels
    IER = -1;
    return;
  }
  const int N = std::clamp(C.levels(ICUR), 0, MAX_LEVELS);
  NLEV = N;
  const float BETA = HEADING * numerics::PI_F / 180.0f;
  const float EPS = 1e-6f * DEPTH;
  if (N < 2) {
    IER = -1;
    return;
  }

  const bool ALONG = input::nint_of(C.dir_flag(ICUR)) == 1;
  const float CB = std::cos(BETA);
  const float SB = std::sin(BETA);
  auto speed = [&](int j) -> double {
    return ALONG ? static_cast<double>(C.speed(ICUR, j))
                 : static_cast<double>(C.VX(ICUR, j) * CB + C.VY(ICUR, j) * SB);
  };
  auto height = [&](int j) { return static_cast<double>(C.Z(ICUR, j)); };

  int below = 0; // last level below the floor
  int floor = 0; // level at the floor
  int top = 0;   // first level at or above still water
  std::array<int, MAX_LEVELS> inner{};
  int ninner = 0;
  for (int j = 1; j <= N; ++j) {
    const float z = C.Z(ICUR, j);
    if (z >= DEPTH - EPS) {
      top = j;
      break;
    }
    if (z <= -EPS) {
      below = j;
      ninner = 0;
    } else if (z < EPS) {
      floor = j;
    } else {
      inner[static_cast<std::size_t>(ninner++)] = j;
    }
  }
  if (floor == 0 && below == 0) {
    IER = -2;
    return;
  }
  if (top == 0) {
    IER = -3;
    return;
  }

  TABLE(1, PROFILE_HEIGHT) = 0.0;
  TABLE(1, PROFILE_SPEED) =
    floor > 0 ? speed(floor)
              : interpolate(height(below), speed(below), height(below + 1), speed(below + 1), 0.0);
  for (int i = 0; i < ninner; ++i) {
    const int j = inner[static_cast<std::size_t>(i)];
    TABLE(i + 2, PROFILE_HEIGHT) = height(j);
    TABLE(i + 2, PROFILE_SPEED) = speed(j);
  }
  NLEV = ninner + 2;
  const double D = static_cast<double>(DEPTH);
  TABLE(NLEV, PROFILE_HEIGHT) = D;
  TABLE(NLEV, PROFILE_SPEED) =
    C.Z(ICUR, top) <= DEPTH + EPS
      ? speed(top)
      : interpolate(height(top - 1), speed(top - 1), height(top), speed(top), D);
}

double APPRES(double LAMBDA)
{
  const AppresState& s = appres_state;
  const double k = 2.0 * numerics::PI / LAMBDA;
  const double kd = k * s.d;
  double UEFF = 0.0;
  if (s.NLEV >= 2) {
    // Segment (z1, u1) - (z2, u2), slope sl: integral of U cosh(2kz), times 2k / sinh(2kd),
    // with every exponential divided by exp(2kd) so that none exceeds 1. Each row's pair of
    // exponentials serves the segments on both sides of it.
    const double scale = 1.0 - std::exp(-4.0 * kd);
    double CP = std::exp(2.0 * k * s.z[0] - 2.0 * kd);
    double CM = std::exp(-2.0 * k * s.z[0] - 2.0 * kd);
    for (int j = 0; j + 1 < s.NLEV; ++j) {
      const double z1 = s.z[static_cast<std::size_t>(j)];
      const double z2 = s.z[static_cast<std::size_t>(j + 1)];
      const double AP = std::exp(2.0 * k * z2 - 2.0 * kd);
      const double AM = std::exp(-2.0 * k * z2 - 2.0 * kd);
      if (z2 > z1) { // an empty segment adds nothing
        const double u1 = s.u[static_cast<std::size_t>(j)];
        const double u2 = s.u[static_cast<std::size_t>(j + 1)];
        const double sl = (u2 - u1) / (z2 - z1);
        UEFF +=
          (u2 * (AP - AM) - u1 * (CP - CM) - sl / (2.0 * k) * ((AP + AM) - (CP + CM))) / scale;
      }
      CP = AP;
      CM = AM;
    }
  }
  return LAMBDA / s.T - std::sqrt(s.g * LAMBDA * std::tanh(kd) / (2.0 * numerics::PI)) - UEFF;
}

void APPT83(double L0,
            double D,
            double G,
            double T,
            int NLEV,
            const ProfileTable& TABLE,
            double& LAMBDA,
            double& TAPP,
            double& UEFF,
            int& IER)
{
  AppresState& s = appres_state;
  s.d = D;
  s.g = G;
  s.T = T;
  s.NLEV = std::clamp(NLEV, 0, MAX_LEVELS);
  for (int j = 1; j <= s.NLEV; ++j) {
    s.z[static_cast<std::size_t>(j - 1)] = TABLE(j, PROFILE_HEIGHT);
    s.u[static_cast<std::size_t>(j - 1)] = TABLE(j, PROFILE_SPEED);
  }
  IER = 0;

  const std::function<double(double)> F = APPRES;
  double a = 0.5 * L0;
  double b = 2.0 * L0;
  double root = 0.0;
  bool found = false;
  double fa = APPRES(a);
  double fb = 0.0;
  if (fa == 0.0) {
    root = a;
    found = true;
  } else {
    fb = APPRES(b);
    if (fb == 0.0) {
      root = b;
      found = true;
    } else if (opposite(fa, fb)) {
      root = numerics::ROOTBR(a, b, F, ROOT_TOL);
      found = true;
    }
  }
  if (!found) {
    // The residual falls towards longer waves when f(b) is nearer zero than f(a).
    const bool upward = (fa < 0.0 && fb < 0.0 && fb > fa) || (fa > 0.0 && fb > 0.0 && fb < fa);
    for (int step = 1; step <= BRACKET_STEPS && !found; ++step) {
      if (upward) {
        a = b;
        fa = fb;
        b = 2.0 * b;
        fb = APPRES(b);
        if (fb == 0.0) {
          root = b;
          found = true;
        }
      } else {
        b = a;
        fb = fa;
        a = 0.5 * a;
        fa = APPRES(a);
        if (fa == 0.0) {
          root = a;
          found = true;
        }
      }
      if (!found && opposite(fa, fb)) {
        root = numerics::ROOTBR(a, b, F, ROOT_TOL);
        found = true;
      }
    }
  }
  if (!found) {
    IER = 1;
    return;
  }
  LAMBDA = root;
  TAPP = std::sqrt(2.0 * numerics::PI * root / (G * std::tanh(2.0 * numerics::PI * D / root)));
  UEFF = root * (1.0 / T - 1.0 / TAPP);
}

void reset_APPRES()
{
  appres_state = {};
}

} // namespace waves
