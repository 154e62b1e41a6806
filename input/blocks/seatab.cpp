// seatab.cpp: the prepared sea-state tables.
#include "input/blocks/seatab.h"

namespace input {

SEATAB_Block SEATAB;

} // namespace input
