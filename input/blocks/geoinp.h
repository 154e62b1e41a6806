// geoinp.h: block GEOINP, the geometry input: mudplane, excluded superelement types, the
// superelement-type table, and the structure given on cards in batch mode.
#ifndef INPUT_BLOCKS_GEOINP_H
#define INPUT_BLOCKS_GEOINP_H

#include "platform/array.h"

namespace input {

// Columns of GEOINP.MEMB, one row per MEMB card.
constexpr int MEMB_NUMBER = 1;   // member number
constexpr int MEMB_END1 = 2;     // node number at end 1
constexpr int MEMB_END2 = 3;     // node number at end 2
constexpr int MEMB_CATEGORY = 4; // diameter category (a DIAM card's category)

// Columns of GEOINP.NODE, one row per NODE card.
constexpr int NODE_NUMBER = 1; // node number
constexpr int NODE_X = 2;      // coordinates
constexpr int NODE_Y = 3;
constexpr int NODE_Z = 4;

struct GEOINP_Block {
  int MUDP_count = 0; // 0 or 1
  int NTYPE = 0;      // superelement types of the model (model access, or 1 in batch mode)
  int NSELI = 0;      // excluded superelement types, 0 .. 100
  platform::Array1<float, 100> SELI{};
  float MUDP = 0.0f; // mudplane elevation

  // Per superelement type: 1 ISETYP, 2 IDM1, 3 NBELM, 4 IDN1, 5 NNOD, 6 NSEL, 7 a seventh value.
  platform::Array2<int, 10, 7> type_table{};

  int ATCH_count = 0; // only counted, 0 .. 5
  int NCOND = 0;      // XXXX cards, 0 .. 20
  platform::Array2<float, 20, 9> XXXX{};

  int MEMB_count = 0;                     // 0 .. 400
  platform::Array2<int, 400, 4> MEMB{};   // columns MEMB_...
  int NODE_count = 0;                     // 0 .. 300
  platform::Array2<float, 300, 4> NODE{}; // columns NODE_...
  int DIAM_count = 0;                     // 0 .. 200
  platform::Array1<float, 200> DIAM_category{};
  platform::Array1<float, 200> DIAM_diameter{};
};

extern GEOINP_Block GEOINP;

} // namespace input

#endif // INPUT_BLOCKS_GEOINP_H
