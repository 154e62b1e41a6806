// rotation.h: a vector turned by a 3x3 rotation, the one change of axes of the member loads.
#ifndef LOADS_ROTATION_H
#define LOADS_ROTATION_H

#include <span>

#include "platform/array.h"

namespace loads {

//! ROTV84: W = A V, W(i) = sum over j of A(i, j) V(j), for A stored column-major. V is read
//! whole before W is written, so W may be V. No status; allocates nothing.
//! Inline: the member loads turn several vectors per point and step.
inline void ROTV84(std::span<const float, 3> V,
                   const platform::Array2<float, 3, 3>& A,
                   std::span<float, 3> W)
{
  // Written out: as a loop, W stays in memory and a caller reading it back whole waits for the
  // three stores to retire.
  const float v1 = V[0], v2 = V[1], v3 = V[2];
  const float w1 = A(1, 1) * v1 + A(1, 2) * v2 + A(1, 3) * v3;
  const float w2 = A(2, 1) * v1 + A(2, 2) * v2 + A(2, 3) * v3;
  const float w3 = A(3, 1) * v1 + A(3, 2) * v2 + A(3, 3) * v3;
  W[0] = w1;
  W[1] = w2;
  W[2] = w3;
}

} // namespace loads

#endif // LOADS_ROTATION_H
