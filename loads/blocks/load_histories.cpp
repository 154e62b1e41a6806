// load_histories.cpp: the one load-history area and the layout of its member slots.
#include "loads/blocks/load_histories.h"

namespace loads {

LoadHistoryArea history_area;

int member_header_word(const LoadHistoryArea& A, int M)
{
  return A.B + 12 * M + 3 * A.NSTEP * (M - 1);
}

} // namespace loads
