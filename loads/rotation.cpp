// rotation.cpp: a vector turned by a 3x3 rotation.
#include "loads/rotation.h"

namespace loads {

void ROTV84(std::span<const float, 3> V,
            const platform::Array2<float, 3, 3>& A,
            std::span<float, 3> W)
{
  const float v1 = V[0], v2 = V[1], v3 = V[2];
  for (int i = 1; i <= 3; ++i)
    W[static_cast<std::size_t>(i - 1)] = A(i, 1) * v1 + A(i, 2) * v2 + A(i, 3) * v3;
}

} // namespace loads
