// rpsblk.h: the transform block of the real Fourier synthesis RPS: its sizes, the samples it
// writes and the coefficients it reads.
#ifndef NUMERICS_RPSBLK_H
#define NUMERICS_RPSBLK_H

#include "platform/array.h"

namespace numerics {

constexpr int RPS_MAX_M = 13;             // largest exponent RPS can hold
constexpr int RPS_MAX_N = 1 << RPS_MAX_M; // 8192 samples

struct RPSBLK_Block {
  int N = 0;                                  // number of samples, 2^M
  int N2 = 0;                                 // N / 2
  int N4 = 0;                                 // N / 4
  int M = 0;                                  // exponent of the last set-up; 0 before the first
  float RN = 0.0f;                            // scale factor 1 / sqrt(N)
  platform::Array1<float, RPS_MAX_N + 1> Y{}; // output: N samples and the first one again
  platform::Array1<float, RPS_MAX_N> X{};     // input: N coefficients (see RPS)
};
extern RPSBLK_Block RPSBLK;

} // namespace numerics

#endif // NUMERICS_RPSBLK_H
