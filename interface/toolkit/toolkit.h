// toolkit.h: the start of the interface-file toolkit (QEFTOL), its table of file extensions
// (QEFEXT) and the integer stack of the hierarchy walks (IPINIT, IPUSH, IPOP, IPEMPT).
#ifndef INTERFACE_TOOLKIT_TOOLKIT_H
#define INTERFACE_TOOLKIT_TOOLKIT_H

#include <array>
#include <span>
#include <string_view>

#include "platform/text.h"

namespace interface::toolkit {

//! The most MD-files the toolkit takes at its start.
constexpr int QEFTOL_MAX_MD = 99;

//! The toolkit's start: whether it ran in this process and the status it ended with.
struct ToolkitStart {
  bool started = false;
  int status = 0;
};
extern ToolkitStart toolkit_start;

//! The file extensions of the interface-file kinds, 20 characters each: database (".QEB"),
//! unformatted (".QEU"), formatted (".QEF") and model file (".FEM").
struct QEFEXT_Block {
  platform::FixedText<20> QEB{".QEB"};
  platform::FixedText<20> QEU{".QEU"};
  platform::FixedText<20> QEF{".QEF"};
  platform::FixedText<20> FEM{".FEM"};
};
extern QEFEXT_Block QEFEXT_TABLE;

//! The integer stack of the hierarchy walks: a depth and IPSTAK_SIZE entries, one for all walks.
constexpr int IPSTAK_SIZE = 200;
struct IPSTAK_Block {
  int depth = 0;
  std::array<int, IPSTAK_SIZE + 1> entry{}; // entry(1 .. depth); element 0 unused
};
extern IPSTAK_Block IPSTAK;

//! QEFTOL: starts the toolkit, once per process. Registers the unit pair (5, LUNIT), writes the
//! banner "Qeftool    version ..." through the message module, sets the file system's print
//! unit to IPRINT (-1: no print unit, the four layer trace switches off and LUNIT instead),
//! turns an NFILES of 10 into 30 (the caller's variable too), builds the array-number table for
//! NFILES arrays, keeps the MD-file units |MDLIST(I)| and opens the file system (OPEN00) with
//! NFILES CD-arrays on the units ICDU(1), ICDU(2) and NMD MD-files, MD-file I on unit MDLIST(I)
//! when positive (opened now) and without a file when negative (its unit opened later by the
//! caller); entries beyond MDLIST's size count as 0. The print unit is LUNIT afterwards.
//! IERR (set on every call): 0; -1 NMD above 99 (refused before anything is opened); the file
//! system's negative status when it could not be opened. Each failure is listed with the
//! refusal lines and "ERROR RETURN FROM QEFTOL". A later call of the same process does nothing
//! and returns the first call's status in IERR.
void QEFTOL(int LUNIT,
            int IPRINT,
            int& NFILES,
            std::span<const int, 2> ICDU,
            int NMD,
            std::span<const int> MDLIST,
            int& IERR);

//! QEFEXT: FTYPE beginning "FEM", "QEF", "QEU" or "QEB": EXT := that kind's extension (20
//! characters kept, blank-filled or cut to EXT's length). FTYPE "SET-FEM", "SET-QEF",
//! "SET-QEU" or "SET-QEB": that kind's extension := EXT. Any other FTYPE: the message
//! "QEFEXT called with unknown file type: <FTYPE>" with severity 5 and a blank EXT. No status.
void QEFEXT(std::string_view FTYPE, platform::Chars EXT);

//! IPINIT: empties the stack.
void IPINIT();

//! IPUSH: pushes IVAL. A full stack (200 entries) or a negative depth is a system error: the
//! message "ERROR RETURN FROM IPUSH, ERROR FLAG= -2" (-1 for a negative depth) and the end of
//! the run with exit status 1.
void IPUSH(int IVAL);

//! IPOP: pops the top entry into IVAL. An empty stack (or a depth beyond 200) is a system
//! error: "ERROR RETURN FROM IPOP, ERROR FLAG= -1" (-2) and the end of the run, status 1.
void IPOP(int& IVAL);

//! IPEMPT: whether the stack is empty.
bool IPEMPT();

//! The start state, the extensions and the stack as at program load. Cannot fail.
void reset_toolkit_start();

} // namespace interface::toolkit

#endif // INTERFACE_TOOLKIT_TOOLKIT_H
