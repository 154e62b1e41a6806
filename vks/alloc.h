// alloc.h: space accounts. Every MD-file opened with an allocation account hands out its space
// here: areas are allocated by first fit from a current free area, a list of returned areas
// and the room above a high-water mark, and released again with merging of neighbours. All
// accounts live in CD-array 10, the account array, which also holds the first free element of
// every CD-array (areas of CD-arrays are taken and given back in stack order). The account of a
// file travels on the file as the data of its "ALLOCATE" key block.
//
// Account array A (CD-array 10): A(1) NWR, A(2) NWR - 3 (a free-list block's length), A(10)
// T = 10 * NMD + 11; A(10I + 1 .. 10I + 10) the record of MD-file I; A(T .. T + NCDA - 1) the
// first free element of CD-arrays 1 .. NCDA (A(T + 9) the end of the account array's own used
// part); free-list blocks of NWR - 3 words from FB0 = ((NCDA - 2 + T) / (NWR - 3) + 1) *
// (NWR - 3) + 1 on. NMD is the number of MD-files given to the opening (SAFE word 6).
// File record: 1 state (0 no account, 1 or 2 open, 3 read only), 2 ISAV (where the account is
// kept on the file), 3 IPSL1 and 4 IPSL2 (the current free area), 5 IPL1 (high-water mark),
// 6 IPL2 (limit), 7 IPLU (bottom-up placement bound), 8 IPRFI (first free-list block), 9, 10 0.
// Free-list block at P: A(P) the next block (0 last), A(P + 1) = n entries, entry i the area
// A(P + 2i) .. A(P + 2i + 1) - 1 ((0, 0) when emptied). Areas are half-open word ranges.
//
// Every routine returns at once while SAFE's error flag is negative; the allocators and release
// routines clear a positive flag on entry. Status in the flag: 3 spill-over beyond 80 percent
// (the area was found), 2 release on a file without account, 1 release of an area not allocated
// (nothing released), -1 the account array could not be read or written, -2 bad arguments,
// -3 no room, -319 the file is protected against writing.
#ifndef VKS_ALLOC_H
#define VKS_ALLOC_H

#include <span>
#include <string_view>

namespace vks {

//! The CD-array that holds the accounts.
constexpr int ACCOUNT_ARRAY = 10;

//! IAMD03: allocates NW values (of the file's precision) in MD-file IFILE and returns the value
//! pointer of the first; 0 on failure. A negative IFILE may spill over to the following files of
//! the same block length and precision (each filled only to 80 percent of its limit); IFILE
//! returns the file used.
int IAMD03(int& IFILE, int NW);

//! IAMS03: allocates NW single 4-byte words; returns the word pointer of the first.
int IAMS03(int& IFILE, int NW);

//! IAMI03: allocates NW integers; returns their pointer (IAMS03 when the file's integers are
//! narrower than the library's).
int IAMI03(int& IFILE, int NW);

//! REMD03, REMS03, REMI03: release the area that the matching allocator returned at IP for NW.
//! An overlap with a free area, or an area beyond the high-water mark, gives status 1 and
//! releases nothing. REMD03 on a file that is not open only warns (flag 0); on a file without
//! account it warns with status 2.
void REMD03(int IFILE, int IP, int NW);
void REMS03(int IFILE, int IP, int NW);
void REMI03(int IFILE, int IP, int NW);

//! IFNW03: the end-of-data word (highest word written) of file IFA of kind IOP: 1 MD-file, 2
//! save file, 3 CD storage file (1 master, 2 CD-file), 4 and above CD-array. SAFE's flag (and
//! the result) -1 for IFA or IOP out of range, -2 for a negative word; IFA while the flag is
//! already negative.
int IFNW03(int IFA, int IOP);

//! ALOP03: opens all accounts at system start: the common record, a record per MD-file (an open
//! account with a free-list block where IALLOC(I) > 0; limit MAXLEN(I) + 1 for every file), the
//! first free element 1 of every CD-array, the free-list blocks zeroed. -1 when the account
//! array cannot be written.
void ALOP03(int NWR, std::span<const int> IALLOC, std::span<const int> MAXLEN);

//! ALRE03: adjusts the accounts on a restart: the free-list block length and the limit
//! MAXLEN(I) + 1 of every file with an account.
void ALRE03(int NWR, std::span<const int> IALLOC, std::span<const int> MAXLEN);

//! ALDP03: prints the account of MD-file IFILE: its record, the current area and the free
//! areas with their lengths and distances.
void ALDP03(int IFILE);

//! ALFR03: files the free area (S, E) into the account of IFILE: as the current area when there
//! is none, else into the first empty entry of its free list (a new block when all are full).
void ALFR03(int IFILE, int S, int E);

//! ALPK03: makes the free area with the highest start the current area of IFILE ((0, 0) when
//! the free list is empty).
void ALPK03(int IFILE);

//! IACD03: allocates NW elements of CD-array IARR (stack order) and returns the first; NW 0
//! only returns the first free element. -2 bad arguments, -3 no room, -1 the account array.
int IACD03(int IARR, int NW);

//! RECD03: releases the NW elements of CD-array IARR from IP: when the area is the last handed
//! out its room comes back; an area below it changes nothing; one reaching beyond the first
//! free element gives -3.
void RECD03(int IARR, int IP, int NW);

//! The words CD-array IARR holds or has handed out: the larger of its highest word written and
//! the last element of its areas (the first free element less one). Data put back where it came
//! from lies within them; a place past them is a damaged one. 0 for an IARR outside 1 .. NCDA
//! or while SAFE's flag is negative; a failed read of the account array leaves the flag at -1.
int cd_reach(int IARR);

//! CDRM03: the room of CD-array IARR from element IP on: the whole free blocks of the CD-file,
//! a segment each, plus what the array already reaches, less the elements below IP.
int CDRM03(int IARR, int IP);

//! ALMD03: connects MD-file IFILE's account with its "ALLOCATE" key block at IPT (the opening's
//! pointer): a "NEW" or "EMPTY" file gets a block and an account kept on the file (state 2), a
//! "SCRATCH", "UNKNOWN" or "ANY" file one kept only in core (state 1); "OLD" loads the kept
//! account (a fresh free-list block), "READ" loads it protected (state 3), "RESTART" renews the
//! in-core one. A block is written only for a positive IUNIT; IPT returns after a block written
//! or read. A missing or unreadable block is no error: the file has no account (flag 0).
//! Errors: -1 the account array; -2 an unknown status keyword.
void ALMD03(int IFILE, int NWR, int IUNIT, int& MXPHYS, std::string_view CSTAT, int& IPT);

//! The allocators' spill-over warnings to "not yet given": part of vks::reset().
void reset_alloc();

} // namespace vks

#endif // VKS_ALLOC_H
