// array.cpp: the one place that reports an index outside an array's declared bounds.
#include "platform/array.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void array_bounds_fault(long I, long N)
{
  // An internal fault of our own code, never of the user's input: report and stop hard.
  std::fprintf(stderr, "internal error: array index %ld outside 1..%ld\n", I, N);
  std::abort();
}

} // namespace platform
