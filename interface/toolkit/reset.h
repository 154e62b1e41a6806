// reset.h: the one reset of the process-wide state of the toolkit's number table library.
#ifndef INTERFACE_TOOLKIT_RESET_H
#define INTERFACE_TOOLKIT_RESET_H

namespace interface::toolkit {

//! reset_toolkit: the number table, the MD-file list, QEFUFN's last entry, the toolkit's start,
//! its extensions, the integer stack and the directory's walk to their state at program load.
//! Cannot fail.
void reset_toolkit();

} // namespace interface::toolkit

#endif // INTERFACE_TOOLKIT_RESET_H
