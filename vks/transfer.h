// transfer.h: word and record transfers on a file opened into an IO packet (iopack.h): whole
// sectors at 0-based word addresses of a direct file (IOUT00, IINP00), whole unformatted records
// of a sequential unit (ITPO00, ITPI00) with rewind and backspace, the one-line routines that
// keep a packet's transfer count, commit and close the file, and one direct-access record of a
// unit (IDTR00).
//
// A word address IP is 0-based: a transfer of N words at IP covers the 1-based words IP + 1 to
// IP + N. Packets are named by their first index; a second index INDI names the packet whose
// transfer count gathers the words moved. Every routine writes its own failure lines (print unit
// and log) and returns a negative status; none touches SAFE's error flag but for a full disk,
// which sets it to -7 (FILE_SPACE) and returns -7.
#ifndef VKS_TRANSFER_H
#define VKS_TRANSFER_H

#include <span>

namespace vks {

//! IOUT00: INDU > 0 writes, INDU < 0 reads NW words of A at word address IP of the direct file
//! of packet |INDU|. IP must be a multiple of the packet's sector size NWS. A write covers whole
//! sectors: NW is rounded up to a multiple of NWS, taken from A as far as A reaches and from
//! zeros beyond; the end of data rises to the last word written. A read stops at the end of data
//! (a remainder shorter than a sector is read too) and never fills more than A holds; with an
//! unknown end of data (negative word 0) all NW words are asked for and the end grows as minus
//! the highest word reached.
//! Result: the words moved; 0 for NW = 0 (with a warning); -3 for a read at or beyond the end of
//! data or one that moved nothing (no lines); -1 for a packet index 0 or outside the buffer area,
//! a sector size not positive, a misaligned address, a negative NW or a transfer past the
//! largest word address (2**31 - 1); the system's status (-1) after a failed transfer (-100 for
//! a write that moved nothing); -7 for a full disk or quota, which also sets SAFE's error flag.
int IOUT00(int INDU, int NW, std::span<int> A, int IP, int INDI);

//! IINP00: IOUT00 with the opposite sign: INDU > 0 reads, INDU < 0 writes.
int IINP00(int INDU, int NW, std::span<int> A, int IP, int INDI);

//! ITPO00: INDU > 0 writes one unformatted record of the packet's record length (word 3; a
//! negative value counts as 0) from A (zeros beyond A's end), INDU < 0 reads one into A (never
//! more than A holds; the rest of a longer record is skipped, a shorter record fails). Success
//! returns the record length, adds it to the transfer count, and moves the position (word 1)
//! past the record; a write sets the end (word 0) to the record's last word, a read raises an
//! unknown end. Failure: minus the record I/O status (-7 with SAFE's error flag for a full
//! disk); -1 for a packet index 0 or outside the buffer area.
int ITPO00(int INDU, std::span<int> A);

//! ITPI00: ITPO00 with the opposite sign: INDU > 0 reads.
int ITPI00(int INDU, std::span<int> A);

//! ITPR00: rewinds the unit of packet |INDU|; the position becomes 1. 0 or minus the status.
int ITPR00(int INDU);

//! ITPB00: backspaces the unit of packet |INDU| by one record; the position falls by the record
//! length, not below 1. 0 or minus the status.
int ITPB00(int INDU);

//! IRES00, IRST00: the transfer count of packet |INDU| to 0. Return 0.
int IRES00(int INDU);
int IRST00(int INDU);

//! IWAT00: the transfer count of packet |INDU| to -1 (a wait is pending). Returns 0.
int IWAT00(int INDU);

//! ICHK00: 0 when the transfer count of packet |INDU| is negative; otherwise the transfer count
//! of packet INDI, which is cleared.
int ICHK00(int INDU, int INDI);

//! IFIN00: clears the transfer count of packet |INDU| unless it is negative; returns the
//! absolute value of its end-of-data word.
int IFIN00(int INDU);

//! ICOM00: writes the data of the direct file of packet |INDU| through to the disk (nothing for
//! a sequential unit). 0, or the failed commit's status (-7 with SAFE's error flag for a full
//! disk or quota).
int ICOM00(int INDU);

//! ICLO00: closes the unit (sequential) or the handle (direct) of packet |INDU|; a packet that is
//! neither (never opened) is left alone. 0, or the failed close's status: minus the record I/O
//! status, or the handle's (-1); -7 with SAFE's error flag for a full disk or quota.
int ICLO00(int INDU);

//! IDTR00: one direct-access record on unit IU (opened for direct access by its owner, records of
//! at least 4 * NW bytes): MODE 1 writes A(1 .. NW) as record IREC (the rest of a longer record
//! zero), MODE 2 reads its first NW words into A. Result: 0; -3 at the end of the file or for a
//! record that was never written there (a read beyond the file's last record); -999 for another
//! MODE; otherwise the unit's record I/O status (a record number below 1, an NW beyond A or the
//! record length, a unit not open or not open for direct access, a failed transfer). Writes no
//! line and leaves SAFE's error flag alone.
int IDTR00(int MODE, int IU, int IREC, std::span<int> A, int NW);

} // namespace vks

#endif // VKS_TRANSFER_H
