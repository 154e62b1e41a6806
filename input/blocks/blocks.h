// blocks.h: the analysis data blocks together, and the reset of all of them.
#ifndef INPUT_BLOCKS_BLOCKS_H
#define INPUT_BLOCKS_BLOCKS_H

#include "input/blocks/coftab.h"
#include "input/blocks/curtab.h"
#include "input/blocks/dbgsw.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seainp.h"
#include "input/blocks/tankcm.h"

namespace input {

//! Puts EXECTL, INPCNT, MEMLST, GEOINP, TANKCM, COFTAB, CURTAB, DBGSW and SEAINP back to their
//! start-of-run values, together with the work data that the coefficient and current table
//! routines keep between cards. A run never needs it (the input is read once per process);
//! tests call it in SetUp.
void reset_blocks();

} // namespace input

#endif // INPUT_BLOCKS_BLOCKS_H
