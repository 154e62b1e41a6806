// dbgsw.h: block DBGSW, the debug table of the DBUG cards and the card-type redefinitions of
// the EQVL cards.
#ifndef INPUT_BLOCKS_DBGSW_H
#define INPUT_BLOCKS_DBGSW_H

#include "platform/array.h"
#include "platform/text.h"

namespace input {

struct DBGSW_Block {
  int NDBUG = 0; // DBUG cards, 0 .. 10
  // One row per DBUG card, as reals: 1 ISUB (program section code), 2 IPRSW (print level),
  // 3 .. 6 IPRSW00 .. IPRSW03 (file-system trace switches).
  platform::Array2<float, 10, 6> DBGTAB{};
  int EQVL_count = 0; // EQVL cards, 0 .. 10
  // Each EQVL card's 52 characters: data set, old keyword, new keyword, new format.
  platform::Array1<platform::FixedText<52>, 10> EQVL{};
};

extern DBGSW_Block DBGSW;

} // namespace input

#endif // INPUT_BLOCKS_DBGSW_H
