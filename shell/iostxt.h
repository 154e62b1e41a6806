// iostxt.h: printable texts of the I/O status numbers of the record I/O layer.
#ifndef SHELL_IOSTXT_H
#define SHELL_IOSTXT_H

#include "platform/text.h"

namespace shell {

//! IOSTXT: TEXT (callers pass 72 characters or more) is blanked and receives the table text of
//! status IOS ("    29:FILE NOT FOUND"), or "OPERATING SYSTEM MESSAGE NO.:" with IOS in
//! positions 31-36 when TEXT has room for it. Cannot fail.
void IOSTXT(int IOS, platform::Chars TEXT);

} // namespace shell

#endif // SHELL_IOSTXT_H
