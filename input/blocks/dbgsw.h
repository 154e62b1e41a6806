// dbgsw.h: block DBGSW, the debug table of the DBUG cards and the card-type redefinitions of
// the EQVL cards.
#ifndef INPUT_BLOCKS_DBGSW_H
#define INPUT_BLOCKS_DBGSW_H

#include "platform/array.h"
#include "platform/text.h"

namespace input {

// Columns of DBGSW.DBGTAB, one row per DBUG card.
constexpr int DBGTAB_ISUB = 1;    // program section code
constexpr int DBGTAB_IPRSW = 2;   // print level
constexpr int DBGTAB_IPRSW00 = 3; // file-system trace switches IPRSW00 .. IPRSW03
constexpr int DBGTAB_IPRSW01 = 4;
constexpr int DBGTAB_IPRSW02 = 5;
constexpr int DBGTAB_IPRSW03 = 6;

struct DBGSW_Block {
  int NDBUG = 0; // DBUG cards, 0 .. 10
  // One row per DBUG card, as reals, columns DBGTAB_... .
  platform::Array2<float, 10, 6> DBGTAB{};
  int EQVL_count = 0; // EQVL cards, 0 .. 10
  // Each EQVL card's 52 characters: data set, old keyword, new keyword, new format.
  platform::Array1<platform::FixedText<52>, 10> EQVL{};
};

extern DBGSW_Block DBGSW;

} // namespace input

#endif // INPUT_BLOCKS_DBGSW_H
