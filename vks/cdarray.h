// cdarray.h: CD-arrays, the file system's numbered integer arrays (1 to NCDA, at most 200),
// addressed by 1-based word numbers and growing on demand. Their words live in the buffer pool
// in segments of NWR - 3 words, one CD-file block each (three header words: the array word
// held first, the previous and the next segment's block); a segment not in the pool is found,
// or created, through the index blocks of the array in the master file.
//
// CD-file block at 1-based word a (a = c * NWR + 1, c = 0, 1, ... in order of creation):
//   a: number of the CD-array word in the first data word; a + 1, a + 2: previous and next
//   segment's block (0: none); a + 3 .. a + NWR - 1: the data words.
// Master-file index block at x (the first of CD-array IA at (IA - 1) * NWR + 1, further ones
// appended): x: 0; x + 1, x + 2: previous and next index block; x + 3 .. x + NWR - 1: blocks
// of NWR - 3 consecutive segments (0: not created).
// CD-array IA has a 4-word packet P = BASE + 4 * IA: P its highest word written, P - 1 and P - 2
// the links of its chain of buffers, P - 3 the CD-file's unit packet.
#ifndef VKS_CDARRAY_H
#define VKS_CDARRAY_H

#include <array>
#include <span>

namespace vks {

//! The stride of the CD-array packets.
constexpr int CD_STRIDE = 4;
//! The words of the fill buffer.
constexpr int CD_FILL_WORDS = 300;

//! The CD storage: its packets and counters, the access mode flag and the fill buffer.
struct CDStorage {
  int master = 0;        // packet index (INDX) of the master file
  int BASE = 0;          // packet index of the CD-file; CD-array IA's packet is BASE + 4 * IA
  int NCDA = 0;          // CD-arrays
  int master_blocks = 0; // master-file blocks in use (NCDA after the opening)
  int cd_blocks = 0;     // CD-file blocks in use
  int mode = 2;          // access mode: 1 write (NCDW01), 2 read
  std::array<int, CD_FILL_WORDS> fill{}; // CDAC01's block of one value
};
extern CDStorage cd_storage;

//! NCDR01: copies NW words of CD-array IA from word IP into A(1 .. NW) (in write mode, set by
//! NCDW01: from A into the array); IP := IP + NW. Nothing while SAFE's error flag is negative;
//! the mode returns to read. Errors (SAFE's flag set, lines printed): -2 IA outside 1 .. NCDA,
//! IP < 1, NW < 0, NW beyond A or IP + NW past the last int ("*** Input argument in error.");
//! -3 a read beyond the array's highest word written ("*** Attempt to read outside written
//! data."); -1 the pager failed.
void NCDR01(int IA, int& IP, int NW, std::span<int> A);

//! NCDW01: writes A(1 .. NW) into CD-array IA from word IP; IP := IP + NW. Errors as NCDR01.
void NCDW01(int IA, int& IP, int NW, std::span<const int> A);

//! ICDR00: word IP of CD-array IA; 0 after an error (SAFE's flag: -2 IA or IP out of range, -3
//! IP beyond the array's highest word written, -1 the pager failed) or while the flag is
//! negative.
int ICDR00(int IA, int IP);

//! SCDW00: stores VALUE in word IP of CD-array IA; IP := IP + 1, also after an error (-2 IA or
//! IP out of range, -1 the pager failed) and while SAFE's flag is negative, but for IP the last
//! int, which has no successor: refused with -2 and left as it is.
void SCDW00(int IA, int& IP, int VALUE);

//! CDAC01: writes ICD into NW words of CD-array IARR from word IP (through a 300-word block);
//! IP := IP + NW. A failure leaves SAFE's flag at -1.
void CDAC01(int IARR, int& IP, int NW, int ICD);

//! IWRB01: brings the segment holding word JJ of CD-array IA into the pool (creating it, and
//! every missing segment before it, on the CD-file) and into the array's chain; returns JJ's
//! offset in the segment and leaves the buffer in the current-transfer record's LAD. INDI is
//! the array's packet. Negative result: -1 an impossible buffer link, -2 the CD-file could not
//! be read, -3 the master file could not be read or a write failed; SAFE's flag is not set.
int IWRB01(int IA, int JJ, int INDI);

//! The highest word written of CD-array IA (its MRC): the words the array holds. 0 for an IA
//! outside 1 .. NCDA or before the CD storage is opened.
int cd_extent(int IA);

//! The CD storage to its start: part of vks::reset().
void reset_cdarray();

} // namespace vks

#endif // VKS_CDARRAY_H
