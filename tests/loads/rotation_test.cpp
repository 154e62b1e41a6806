// rotation_test.cpp: the one change of axes of the loads: the turn and the turn back of real and
// complex vectors agree with the matrix written out, and the sums keep the sign of a zero whose
// every term is -0 (the member step lists the turned zero current with those signs).
#include <array>
#include <cmath>
#include <complex>

#include <gtest/gtest.h>

#include "loads/rotation.h"
#include "platform/array.h"

namespace loads_rotation_test {

namespace {

using loads::Vec3;

platform::Array2<float, 3, 3> matrix(const std::array<std::array<float, 3>, 3>& rows)
{
  platform::Array2<float, 3, 3> A{};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      A(i, j) = rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
  return A;
}

TEST(Rotation, TurnAndTurnBackOfRealAndComplexVectors)
{
  // A turn by 30 degrees about z: the turn back undoes it to rounding.
  const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
  const auto A = matrix({{{c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}}});
  const Vec3 V{1.0f, 2.0f, 3.0f};
  const Vec3 W = loads::turned(A, V);
  EXPECT_FLOAT_EQ(W[0], c * 1.0f + s * 2.0f);
  EXPECT_FLOAT_EQ(W[1], -s * 1.0f + c * 2.0f);
  EXPECT_FLOAT_EQ(W[2], 3.0f);
  const Vec3 B = loads::turned_back(A, W);
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_NEAR(B[k], V[k], 1e-6f * 3.0f) << k; // two roundings per component of size 3

  // Complex: the real and imaginary parts turn apart, bit for bit as the real turns.
  loads::CVec3 C{};
  C(1) = {1.0f, -2.0f};
  C(2) = {0.5f, 4.0f};
  C(3) = {-3.0f, 0.25f};
  const loads::CVec3 CW = loads::turned(A, C);
  const loads::CVec3 CB = loads::turned_back(A, C);
  const Vec3 RW = loads::turned(A, Vec3{1.0f, 0.5f, -3.0f});
  const Vec3 IW = loads::turned(A, Vec3{-2.0f, 4.0f, 0.25f});
  const Vec3 RB = loads::turned_back(A, Vec3{1.0f, 0.5f, -3.0f});
  const Vec3 IB = loads::turned_back(A, Vec3{-2.0f, 4.0f, 0.25f});
  for (int i = 1; i <= 3; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    EXPECT_EQ(CW(i), std::complex<float>(RW[k], IW[k])) << i;
    EXPECT_EQ(CB(i), std::complex<float>(RB[k], IB[k])) << i;
  }
}

TEST(Rotation, SumsKeepTheSignOfZero)
{
  // Row 1 of -1s times +0s: every term -0, so the sum is -0 (a sum begun from +0 would give +0).
  const auto A = matrix({{{-1.0f, -1.0f, -1.0f}, {1.0f, -1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}}});
  const Vec3 Z{0.0f, 0.0f, 0.0f};
  const Vec3 W = loads::turned(A, Z);
  EXPECT_TRUE(std::signbit(W[0]));
  EXPECT_FALSE(std::signbit(W[1])); // +0 among the terms: +0
  const Vec3 B = loads::turned_back(A, Z);
  EXPECT_FALSE(std::signbit(B[0])); // column 1: -0, +0, +0
  EXPECT_TRUE(std::signbit(loads::turned_back(
    matrix({{{-1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}}}), Z)[0]));

  // The cross product: (0, 0, 1) x (0, 1, 0) = (-1, 0, 0), its zeros 1 * 0 - 0 * 0 = +0.
  const Vec3 X = loads::cross(Vec3{0.0f, 0.0f, 1.0f}, Vec3{0.0f, 1.0f, 0.0f});
  EXPECT_EQ(X[0], -1.0f);
  EXPECT_FALSE(std::signbit(X[1]));
  EXPECT_FALSE(std::signbit(X[2]));
}

} // namespace

} // namespace loads_rotation_test
