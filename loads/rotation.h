// rotation.h: the one change of axes of the loads (a vector turned by a 3x3 rotation, forward
// and back) and the one cross product. Single precision, every sum written out left to right.
#ifndef LOADS_ROTATION_H
#define LOADS_ROTATION_H

#include <array>
#include <complex>
#include <span>

#include "numerics/matkit.h"
#include "platform/array.h"

namespace loads {

using Vec3 = std::array<float, 3>;
using CVec3 = platform::Array1<std::complex<float>, 3>;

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

//! The turn back: W = A^T V, W(j) = sum over i of A(i, j) V(i) (member axes back to global for
//! a member's rotation). V is read whole before W is written, so W may be V.
inline void turn_back(std::span<const float, 3> V,
                      const platform::Array2<float, 3, 3>& A,
                      std::span<float, 3> W)
{
  const float v1 = V[0], v2 = V[1], v3 = V[2];
  const float w1 = A(1, 1) * v1 + A(2, 1) * v2 + A(3, 1) * v3;
  const float w2 = A(1, 2) * v1 + A(2, 2) * v2 + A(3, 2) * v3;
  const float w3 = A(1, 3) * v1 + A(2, 3) * v2 + A(3, 3) * v3;
  W[0] = w1;
  W[1] = w2;
  W[2] = w3;
}

// The value forms below are inlined where they are used, so that their values stay in
// registers: a call returns them through memory, and reading them back stalls on the stores
// just made (the member step's loop).

//! A V as a value (ROTV84).
[[gnu::always_inline]] inline Vec3 turned(const platform::Array2<float, 3, 3>& A,
                                          std::span<const float, 3> V)
{
  Vec3 W{};
  ROTV84(V, A, W);
  return W;
}

//! A^T V as a value (turn_back).
[[gnu::always_inline]] inline Vec3 turned_back(const platform::Array2<float, 3, 3>& A,
                                               std::span<const float, 3> V)
{
  Vec3 W{};
  turn_back(V, A, W);
  return W;
}

//! A V (BACK false) or A^T V (BACK true) for a complex vector V: its real and imaginary parts
//! turned apart by ROTV84 or turn_back, as a real matrix times a complex vector is formed part
//! by part.
template<bool BACK>
[[gnu::always_inline]] inline CVec3 turned_parts(const platform::Array2<float, 3, 3>& A,
                                                 const CVec3& V)
{
  const Vec3 VR{V(1).real(), V(2).real(), V(3).real()};
  const Vec3 VI{V(1).imag(), V(2).imag(), V(3).imag()};
  const Vec3 R = BACK ? turned_back(A, VR) : turned(A, VR);
  const Vec3 I = BACK ? turned_back(A, VI) : turned(A, VI);
  CVec3 W{};
  for (int i = 1; i <= 3; ++i)
    W(i) = {R[static_cast<std::size_t>(i - 1)], I[static_cast<std::size_t>(i - 1)]};
  return W;
}

//! A V for a complex vector V, part by part (ROTV84).
inline CVec3 turned(const platform::Array2<float, 3, 3>& A, const CVec3& V)
{
  return turned_parts<false>(A, V);
}

//! A^T V for a complex vector V, part by part (turn_back).
inline CVec3 turned_back(const platform::Array2<float, 3, 3>& A, const CVec3& V)
{
  return turned_parts<true>(A, V);
}

//! A x B as a value (numerics::CROSS3).
[[gnu::always_inline]] inline Vec3 cross(std::span<const float, 3> A, std::span<const float, 3> B)
{
  Vec3 C{};
  numerics::CROSS3(A, B, C);
  return C;
}

} // namespace loads

#endif // LOADS_ROTATION_H
