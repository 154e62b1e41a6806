// mdword.h: MD-file word access: words move between a caller's array and an open MD-file
// (mdfile.h) at 1-based pointers, through the buffer pool, or straight to the file for a file
// opened for unbuffered transfers (negative block size). The value routines count in values of
// the file's precision P (mode word modulo 1000: 1 or 2 words a value); the single-word routines
// count words; the integer routines count like the value routines. A pointer comes back
// advanced past the data moved.
//
// An unbuffered transfer marks the words it moves in the packet's NWTR until it has moved them;
// one that finds an earlier transfer still marked finishes it first (a warning when its count
// is short), or, with the parameter LMASY set, leaves it outstanding and goes through a reserved
// packet: a slot of the buffer area's last 200 words, chained to the file's packet, that holds
// the words it moved until ICHK02 checks and releases it (poolctl.h). When every slot is busy
// the earlier transfer is finished as without LMASY.
//
// Every routine does nothing while SAFE's error flag is negative; a failure sets it to the
// routine's code and prints the routine's lines: -1 the pool failed (a negative flag the pool
// set is kept instead); -2 a bad argument (file number outside 1 .. NMDF, negative count,
// pointer below 1, an array shorter than the request); -3 reading beyond the written data;
// -4 writing beyond the length limit; -5 an unbuffered transfer not on a sector boundary; -6 a
// failing word transfer; -7 the file could not be extended; -8 a precision of 0 or less; -9
// more than 1024 integers to convert; -218 the file is not open; -219 the file is protected
// against writing.
#ifndef VKS_MDWORD_H
#define VKS_MDWORD_H

#include <span>

namespace vks {

//! MARD02: reads NW values of MD-file IFILE from value pointer IPT into A; IPT := IPT + NW. A
//! read whose last word is the file's end of data succeeds; beyond it: -3.
void MARD02(int IFILE, int& IPT, int NW, std::span<int> A);

//! MAWT02: writes NW values from A to MD-file IFILE from value pointer IPT; IPT := IPT + NW.
//! The end of data rises; a write beyond the length limit is refused (-4, -218, -219). MRC is
//! part of the calling sequence and not used.
void MAWT02(int IFILE, int& IPT, int NW, std::span<int> A, int MRC = 0);

//! MARS02, MAWS02: as MARD02 and MAWT02 counting single words (no precision scaling).
void MARS02(int IFILE, int& IPT, int NW, std::span<int> A);
void MAWS02(int IFILE, int& IPT, int NW, std::span<int> A);

//! MARI02, MAWI02: as MARD02 and MAWT02 for integers (counted like values). When the file's
//! integers are narrower than the library's (file NSPI 1, library NSPI 2), at most 1024 are
//! converted through a scratch (-9 beyond). MAWI02 beyond the length limit always gives -4.
void MARI02(int IFILE, int& IPT, int NW, std::span<int> A);
void MAWI02(int IFILE, int& IPT, int NW, std::span<int> A);

//! MDAC02: writes the bit pattern of E into every word of NW values of MD-file IFILE from value
//! pointer IP; IP := IP + NW (an unbuffered file: the start of the sector after the data). A
//! buffered fill of at most 10 * NWORK values goes in chunks of whole blocks within 1024 values.
//! A larger one, and every fill of an unbuffered file, borrows the real work area: its first
//! G values (G = NWORK rounded down to whole blocks or sectors) are saved in an area of MD-file
//! 1 or a following file, the area is filled and written in pieces of G values, and it is read
//! back and the save area released, after a failed piece too. Without room for the save area
//! the fill goes in chunks (on an unbuffered file only while a sector holds at most 1024
//! values). Any failure leaves SAFE's flag -1.
void MDAC02(int IFILE, int& IP, int NW, float E);

//! MDCI02: MDAC02 for integers: I into every word of NW integers (MAWI02), the save area taken
//! from the target file or a following one.
void MDCI02(int IFILE, int& IP, int NW, int I);

//! MDIP02, MDPR02: the file's NSPI (mode word / 1000) and its precision (mode word modulo
//! 1000); for IFILE above NMDF: SAFE's flag -1, its lines, result 0.
int MDIP02(int IFILE);
int MDPR02(int IFILE);

//! NWSI02: the file's block size in values (NWSI / P, 1 when that is 0, negative for an
//! unbuffered file); 0 when the file is not open; IFILE outside 1 .. NMDF: flag -1, result 0.
int NWSI02(int IFILE);

} // namespace vks

#endif // VKS_MDWORD_H
