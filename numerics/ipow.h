// ipow.h: integer powers that stay in the precision of their argument (std::pow(float, int)
// computes in double).
#ifndef NUMERICS_IPOW_H
#define NUMERICS_IPOW_H

namespace numerics {

//! X to the power N by repeated squaring, in the type of X; a negative N gives 1 / X^|N|.
template<class T>
constexpr T ipow(T X, int N)
{
  const bool inverse = N < 0;
  unsigned int n = inverse ? 0u - static_cast<unsigned int>(N) : static_cast<unsigned int>(N);
  T result = T(1);
  T base = X;
  while (n != 0u) {
    if ((n & 1u) != 0u)
      result *= base;
    n >>= 1u;
    if (n != 0u)
      base *= base;
  }
  return inverse ? T(1) / result : result;
}

} // namespace numerics

#endif // NUMERICS_IPOW_H
