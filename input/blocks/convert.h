// convert.h: the one conversion of an input real to an integer. Every number on a card is read
// as a real; where a field is an integer it is converted by one of three rules: int (integer
// part of the value plus 0.1), trunc (integer part) and nint (nearest, halves away from zero).
// All three saturate: a value beyond the int range gives the nearest end of the range, and NaN
// gives 0, so that no card can make a conversion undefined.
#ifndef INPUT_BLOCKS_CONVERT_H
#define INPUT_BLOCKS_CONVERT_H

#include <climits>
#include <cmath>

namespace input {

//! The integer part of X (towards zero), clamped to [INT_MIN, INT_MAX]; NaN gives 0.
inline int saturate_to_int(double X)
{
  if (std::isnan(X))
    return 0;
  if (X >= 2147483647.0)
    return INT_MAX;
  if (X <= -2147483648.0)
    return INT_MIN;
  return static_cast<int>(X); // in range: truncation is defined
}

//! int: the integer part of X + 0.1, the sum formed in single precision as stored results
//! have always been formed.
inline int int_of(float X)
{
  return saturate_to_int(static_cast<double>(X + 0.1f));
}

//! trunc: the integer part of X.
inline int trunc_of(float X)
{
  return saturate_to_int(static_cast<double>(X));
}

//! nint: the nearest integer to X, halves away from zero.
inline int nint_of(float X)
{
  return saturate_to_int(std::round(static_cast<double>(X)));
}

} // namespace input

#endif // INPUT_BLOCKS_CONVERT_H
