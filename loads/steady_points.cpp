// steady_points.cpp: the values a member below the wave trough keeps through a sea state.
//
// A harmonic X(t) = P cos(w t) + Q sin(w t) known at t0 and t1 = t0 + d, with a = w d, is at
// t = t0 + f / w
//   X(t) = (X(t0) sin(a - f) + X(t1) sin f) / sin a,
// exact for any a away from a multiple of pi; the second time is taken a quarter period on.
#include "loads/steady_points.h"

#include <cmath>

#include "input/blocks/tankcm.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace loads {

SteadyPoints steady_points;

void forget_steady_points()
{
  steady_points.valid = false;
}

bool harmonic_below_trough()
{
  const auto& W = waves::WAVSTA;
  return W.IWTHE == waves::AIRY && W.IWFLG != 3 && input::TANKCM.tank_flag == 0;
}

void start_steady_points(int IBELM, int ISEA, int NP, float T0, float T1, float OMEGA)
{
  SteadyPoints& S = steady_points;
  S.valid = true;
  S.IBELM = IBELM;
  S.ISEA = ISEA;
  S.NP = NP;
  S.OMEGA = static_cast<double>(OMEGA);
  S.T0 = static_cast<double>(T0);
  S.ALPHA = S.OMEGA * (static_cast<double>(T1) - S.T0);
  S.SIN_ALPHA = static_cast<float>(std::sin(S.ALPHA));
  S.COT_ALPHA = static_cast<float>(std::cos(S.ALPHA) / std::sin(S.ALPHA));
  S.A = 1.0f;
  S.B = 0.0f;
  S.pack.ready = false;
}

void pack_steady_points(float RHO)
{
  SteadyPoints& S = steady_points;
  SteadyPack& K = S.pack;
  K.CSUM = {};
  K.DSIN_SUM = 0.0f;
  K.DSDR_SUM = 0.0f;
  for (int k = 0; k < S.NP; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    const SteadyPoint& P = S.P[i];
    for (std::size_t t = 0; t < 2; ++t) {
      K.ETA[t][i] = P.ETA[t];
      for (std::size_t j = 0; j < 3; ++j) {
        K.VEL[t][j][i] = P.VEL[t][j];
        K.ACC[t][j][i] = P.ACC[t][j];
      }
    }
    const PointCoefficients& C = P.coefficients;
    const MorisonFactors F = morison_factors(C.DSIN, C.DSDR, C.C, RHO);
    K.CI1[i] = F.CI1;
    K.CI2[i] = F.CI2;
    K.CI3[i] = F.CI3;
    K.CD1[i] = F.CD1;
    K.CD3[i] = F.CD3;
    K.HD[i] = F.HD;
    K.KA[i] = F.KA;
    for (std::size_t c = 0; c < 6; ++c)
      K.CSUM[c] += C.C[c];
    K.DSIN_SUM += C.DSIN;
    K.DSDR_SUM += C.DSDR;
  }
  K.ready = true;
}

void steady_weights(float TIME)
{
  SteadyPoints& S = steady_points;
  // sin(a - f) = sin a cos f - cos a sin f: one sine and cosine of f per step, in single
  // precision as the kinematics themselves.
  const float F = static_cast<float>(S.OMEGA * (static_cast<double>(TIME) - S.T0));
  const float SF = std::sin(F);
  const float CF = std::cos(F);
  S.A = CF - S.COT_ALPHA * SF;
  S.B = SF / S.SIN_ALPHA;
}

} // namespace loads
