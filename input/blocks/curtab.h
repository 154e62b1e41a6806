// curtab.h: block CURTAB, the current tables of the CRNT cards. A table is addressed by its
// position 1 .. NT; sea states name it by its table number, which the sea-state preparation
// turns into the position.
#ifndef INPUT_BLOCKS_CURTAB_H
#define INPUT_BLOCKS_CURTAB_H

#include "platform/array.h"

namespace input {

struct CURTAB_Block {
  static constexpr int MAX_TABLES = 200; // tables of the card form
  static constexpr int MAX_LEVELS = 30;  // levels per table

  int NT = 0;                          // tables, 0 .. 200
  platform::Array1<int, 200> levels{}; // levels of each table, 0 .. 30
  // Level arrays (table, level). Z rises strictly from level to level.
  platform::Array2<float, 200, 30> Z{};
  platform::Array2<float, 200, 30> VX{};
  platform::Array2<float, 200, 30> VY{};
  platform::Array2<float, 200, 30> VZ{};
  platform::Array2<float, 200, 30> speed{}; // speed along the wave heading
  // Direction flag: positive, the current runs with the wave and only speed is filled;
  // otherwise VX, VY, VZ are filled, and -1.0 when the levels came as speed and direction.
  platform::Array1<float, 200> dir_flag{};
  platform::Array1<float, 200> table_number{}; // table number of each table
};

extern CURTAB_Block CURTAB;

} // namespace input

#endif // INPUT_BLOCKS_CURTAB_H
