// ptable.h: pointer tables of the data groups and the record space handed out in chunks
// (CHNK73).
#ifndef HELVIK_PTABLE_H
#define HELVIK_PTABLE_H

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace helvik {

//! The most chunks of one chunk set.
constexpr int MAX_CHUNKS = 50;

//! CHNK73: record space of NW words on MD-file IFILE for data group IDGR, kept together by the
//! first reference value IREF(1): chunks of NWR * NSPI words, one per first reference 1 .. 50,
//! never crossing a multiple of the chunk size. IFILE 0 gives back the unused rest of every
//! chunk and closes the chunk set; a negative IFILE does nothing. IP returns the position (not
//! set for NW of 0 or less). Another file than the chunk set's, or NW of a chunk or more, is
//! allocated directly. IERR (cleared on entry): -7319 the file may not be written (SAFE's flag
//! reset); -7318 any other failure of the allocation.
void CHNK73(std::string_view IDGR,
            std::span<const int> IREF,
            int NREF,
            int IFILE,
            int& IP,
            int NW,
            int& IERR);

} // namespace helvik

namespace helvik {

//! The chunk set of CHNK73 closed when it belongs to MD-file IFILE, which is about to be closed
//! or opened anew: its unused chunks go back to the file's account, and no chunk of the old file
//! is handed out as space of the file opened under the same number.
void close_chunks_of(int IFILE);

//! Three numbers of a listing line (ranges, references) as the line shows them whole: each in I8
//! while that leaves a blank before it (-999999 to 9999999), otherwise in I12, which holds any
//! integer with a blank before it, so that none is lost to asterisks or runs into its neighbour.
//! Written with A after trimming, numbers that fit give the line of 3I8.
platform::FixedText<36> listed_whole(std::span<const int, 3> V);

//! The chunk set of CHNK73 to its start (part of the library's reset).
void reset_chunks();

//! PTAB73: creates the pointer table of data group IDGR on the output file, or extends it to
//! larger ranges IREF (M1, M2, M3 as NREF needs; a range of 0 or less makes a temporary table
//! that collects records until PTCL73 completes it). ICODE (100 P + 10 T + NREF) is the code of
//! a name outside the datatype table (of a name in it only P is taken). A table on the file is
//! extended into a new place: the old slots are copied there, then the header is switched to
//! it, then the old place is given back. On a sequential output a declaration record is
//! written instead. IERR: 0; 7310 the table existed (7333 a smaller range, ignored); -7311,
//! -7312, -7313, -7314, -7319, -7322, -7334, -7335 (ranges whose table would pass
//! table_slot_bound()), or a status of PHED73, PTCL73, CHNK73.
void PTAB73(std::string_view IDGR, std::span<const int, 3> IREF, int ICODE, int& IERR);

//! PTCL73: completes the temporary table of IDGR on the output database into a table on the
//! file with the ranges of the references entered, and gives its scratch array back. IERR: 0;
//! 7307 two records with the same references (the later one stays out of the table); -7311,
//! -7313, -7314, -7324, -7399, or a status of PHED73.
void PTCL73(std::string_view IDGR, int& IERR);

//! The most slots a pointer table may have: the larger of MIN_TABLE_SLOTS and SLOTS_PER_RECORD
//! times the records of the file being read (the input file: the lines of a formatted file,
//! what its size allows an unformatted one, what its end of data allows a database). The
//! tables are dense over their reference values, so a single large value in an outside file
//! would otherwise cost its file space; sparse numbering within this bound stays accepted.
constexpr long long MIN_TABLE_SLOTS = 1000000;
constexpr long long SLOTS_PER_RECORD = 100;
long long table_slot_bound();

//! Whether a table of SLOTS slots for IDGR, needed by the reference values IREF, stays within
//! table_slot_bound(). When not, ROUTINE's lines are written (" *** ERROR <ROUTINE>, ERROR
//! FLAG= -7335", "Maximum reference value exceeded." with the name and the values, and the file
//! being read) and the result is false: the caller refuses the record with -7335. No lines for
//! a record's key (ROUTINE "PRES73") where the caller names such refusals itself
//! (RFTAB.store_refusals_named).
bool table_within_bound(std::string_view ROUTINE,
                        std::string_view IDGR,
                        long long SLOTS,
                        std::span<const int> IREF);

//! input_file_name: the name of the file being read, for a message: its path, "MD-file N" for a
//! database, empty when no input is selected or its unit cannot be asked.
std::string input_file_name();

//! The slot of references I in the table of the header at IND with NREF references.
int slot_position(int IND, int NREF, const std::array<int, 3>& I);
//! Reads (writes) the pointer P of slot S of the table at IND: from its CD-array when it has
//! one, else from its MD-file. False when the file system failed (SAFE's flag negative).
bool read_slot(int IND, int S, int& P);
bool write_slot(int IND, int S, int P);

} // namespace helvik

#endif // HELVIK_PTABLE_H
