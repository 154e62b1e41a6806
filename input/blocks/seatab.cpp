// seatab.cpp: the prepared sea-state tables.
#include "input/blocks/seatab.h"

#include <algorithm>

#include "input/blocks/inpcnt.h"

namespace input {

SEATAB_Block SEATAB;

std::int64_t load_case_count(int NSEL)
{
  return static_cast<std::int64_t>(std::max(SEATAB.NSTAT, 0)) *
         static_cast<std::int64_t>(std::max(INPCNT.NDEPTH, 1)) *
         static_cast<std::int64_t>(std::max(NSEL, 1));
}

std::int64_t last_load_case(int FIRST, std::int64_t COUNT)
{
  return static_cast<std::int64_t>(FIRST) - 1 + std::max<std::int64_t>(COUNT, 1);
}

} // namespace input
