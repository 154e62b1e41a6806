// rotation.h: a vector turned by a 3x3 rotation, the one change of axes of the member loads.
#ifndef LOADS_ROTATION_H
#define LOADS_ROTATION_H

#include <span>

#include "platform/array.h"

namespace loads {

//! ROTV84: W = A V, W(i) = sum over j of A(i, j) V(j), for A stored column-major. V is read
//! whole before W is written, so W may be V. No status; allocates nothing.
void ROTV84(std::span<const float, 3> V,
            const platform::Array2<float, 3, 3>& A,
            std::span<float, 3> W);

} // namespace loads

#endif // LOADS_ROTATION_H
