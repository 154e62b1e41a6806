// unit_table.h: the interface-file toolkit's table of CD-array numbers (QEFUNT) with its
// reservation, release and search (QEFUAL, QEFUFR, QEFUFN), the list of MD-files and their units
// the toolkit was started with, and the toolkit's identification (QEFIDN). The results database
// reserves its scratch CD-arrays here; the toolkit's start fills the table and the list.
#ifndef INTERFACE_TOOLKIT_UNIT_TABLE_H
#define INTERFACE_TOOLKIT_UNIT_TABLE_H

#include <array>
#include <span>

#include "platform/text.h"

namespace interface::toolkit {

//! Entries of the number table, numbered 1 .. QEFUNT_SIZE.
constexpr int QEFUNT_SIZE = 99;

//! Entry states of QEFUNT.
constexpr int UNIT_NOT_AVAILABLE = -2;
constexpr int UNIT_FREE = 0;
constexpr int UNIT_RESERVED = 1;
constexpr int UNIT_INTERNAL = 2;

//! QEFUNT: the array-number table. Entry I (1 .. 99) has a state, an owner (6 characters) and a
//! purpose (50 characters); element 0 is unused. last_found is the entry QEFUFN found last.
struct QEFUNT_Block {
  std::array<int, QEFUNT_SIZE + 1> status{}; // UNIT_NOT_AVAILABLE .. UNIT_INTERNAL
  std::array<platform::FixedText<6>, QEFUNT_SIZE + 1> owner{};
  std::array<platform::FixedText<50>, QEFUNT_SIZE + 1> purpose{};
  int last_found = 0;
};
extern QEFUNT_Block QEFUNT;

//! The MD-files the toolkit was started with: their count and, for MD-file I (1 .. count), the
//! unit to open it on. Element 0 is unused.
struct MdFileUnits {
  int count = 0;
  std::array<int, QEFUNT_SIZE + 1> unit{};
};
extern MdFileUnits md_file_units;

//! The table as the toolkit's start leaves it for NFILES in-core arrays: every entry not
//! available ("NOT OPENED"), then 1 .. min(NFILES, 99) free ("<NONE>", "FREE"); with NFILES 50
//! or more entries 10 .. 50 internal to the results database ("HELVIK", "INTERNAL HELVIK
//! ARRAY"); then 10, 45 .. 50 (NFILES >= 50) or 10, 7, 8, 9 (NFILES < 50) internal to the
//! toolkit ("QEFTOL", "INTERNAL QEFTOOL ARRAY"). Cannot fail.
void build_unit_table(int NFILES);

//! The MD-file list as the toolkit's start leaves it: NMD = MDLIST's size (at most 99 kept) and
//! unit |MDLIST(I)| of each (a negative entry, a file the caller opens later, keeps its unit:
//! the file system's opening took 0 for it, the list keeps the absolute value). Cannot fail.
void set_md_file_units(std::span<const int> MDLIST);

//! The number table, the MD-file list and QEFUFN's last entry as at program load (every
//! entry 0, nothing found). Cannot fail.
void reset_unit_table();

//! QEFUAL: reserves the lowest free entry for OWNER (6 characters kept) and PURPOS (50 kept):
//! INUM its number and IERR 0; IERR -1 with INUM unchanged when no entry is free.
void QEFUAL(std::string_view OWNER, std::string_view PURPOS, int& INUM, int& IERR);

//! QEFUFR: releases entry INUM (state free, owner "<NONE>", purpose "FREE"). IERR 0 when it was
//! reserved by a caller; 1 when it was not (free or not available: made free all the same); -2
//! for an internal entry (nothing changes); -1 for INUM outside 1 .. 99. INUM -1 releases every
//! reserved entry, IERR 0.
void QEFUFR(int INUM, int& IERR);

//! QEFUFN: finds a reserved entry whose owner is OWNER and whose purpose begins with PURPOS
//! without its trailing blanks (a blank PURPOS matches any). INUM in 1 .. 99: the search runs
//! from INUM to 99, then from 1 to INUM; any other INUM: on after the entry found last (to 99,
//! then from 1 to that entry). Found: INUM its number, PURPOS its whole purpose (cut or blank-
//! filled to PURPOS's length), IERR 0; else IERR 1 and INUM unchanged.
void QEFUFN(std::string_view OWNER, platform::Chars PURPOS, int& INUM, int& IERR);

//! QEFIDN: the toolkit's identification, each text blank-filled or cut to its length: ID
//! "QEFTOOLD", TITLE "Torva Interface File Toolkit", VERS "8.3-07", T4 and T5 blank, BDATE
//! "22-JAN-2013". Cannot fail.
void QEFIDN(platform::Chars ID,
            platform::Chars TITLE,
            platform::Chars VERS,
            platform::Chars T4,
            platform::Chars T5,
            platform::Chars BDATE);

} // namespace interface::toolkit

#endif // INTERFACE_TOOLKIT_UNIT_TABLE_H
