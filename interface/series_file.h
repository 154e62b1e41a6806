// series_file.h: the time-series files of a time-domain run: one formatted text file per series
// (the surface elevation at the origin, the structure's total load, the forces of selected
// members), written block by block by WRITAL.
#ifndef INTERFACE_SERIES_FILE_H
#define INTERFACE_SERIES_FILE_H

#include <span>

namespace interface {

//! The unit every series file is written on; it holds one series at a time.
inline constexpr int SERIES_UNIT = 7;

//! The series open on SERIES_UNIT between the first and the last block.
struct SERIES_Block {
  bool open = false; // a series file is connected and waits for its blocks
  int IFILE = 0;     // its file number F (1030 ...)
};
extern SERIES_Block SERIES;

//! The file number F of the series described by IARR (words 6 and 7 of the descriptor): 1030
//! plus the channel for a series of no member (slot 0), 1033 + 3 m + channel for member slot m.
int series_file_number(std::span<const int, 12> IARR);

//! WRITAL: writes one block of a time series. IARR is the series descriptor (1 superelement type,
//! 2 occurrence, 3 member number, 6 member slot or 0 for no member, 7 channel, 8 values of the
//! whole series, 9 values of this block; the other words unused); ARR(1 .. word 9) the block's
//! values (a negative count writes none; a count beyond ARR is held to it). ISTART 1: the first
//! block: lists the file name and contents, opens FWAV + "S" + F + ".SER" new (an existing file
//! of the name becomes a backup) and writes the four header lines. Every call appends the
//! values eight a line in E10.4, each block from a new line. ILAST 1: closes the file.
//! IERR: never cleared. A failed open, write or close, or a block with no series open, sets it
//! to -1, lists the file's I/O status and closes the series' file (it is then incomplete); a
//! failed open then lists the file's path, the system's reason and the FWAV prefix
//! (list_unopened_file), a failed write or close the file's name and the reason
//! (list_lost_file). When IERR is negative on return, the error return is listed.
void WRITAL(std::span<const int, 12> IARR,
            std::span<const float> ARR,
            int ISTART,
            int ILAST,
            int& IERR);

//! The writer of one whole series block by block through WRITAL, as the load histories and the
//! surface at the origin hand theirs. The values go one by one into the block store ARR; a full
//! block (series_block_length values) and the block that ends with value NSTEP go out with the
//! caller's DESCRIPTOR, words 8 (NSTEP) and 9 (the block's count) set here, copied into IARR,
//! which WRITAL reads; the first block starts the file, the last closes it. Allocates nothing.
class SeriesBlocks {
public:
  SeriesBlocks(std::span<int, 12> DESCRIPTOR,
               std::span<int, 12> IARR,
               std::span<float> ARR,
               int NSTEP);

  //! The next value of the series. False when WRITAL failed (listed; the series closed).
  bool add(float V);

private:
  std::span<int, 12> descriptor_;
  std::span<int, 12> iarr_;
  std::span<float> arr_;
  int nstep_ = 0;
  int block_ = 0; // values per block
  int added_ = 0; // values of the series so far
  int n_ = 0;     // values of the block so far
};

//! Values per block of a series for a block store of CAPACITY words: CAPACITY, held to 1024
//! (or 512, 256) when it reaches it.
int series_block_length(int CAPACITY);

//! Closes the series left open by a caller that fails between its first and last block (its
//! file is then incomplete); nothing when no series is open. Cannot fail.
void close_series();

//! SERIES back to its start (no series open; an open unit is left to the platform's reset):
//! part of interface::reset().
void reset_series_file();

} // namespace interface

#endif // INTERFACE_SERIES_FILE_H
