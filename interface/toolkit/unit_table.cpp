// unit_table.cpp: the toolkit's array-number table, its MD-file list and its identification.
#include "interface/toolkit/unit_table.h"

#include <algorithm>
#include <cstdlib>

namespace interface::toolkit {

// Keeps a table of array numbers, each with a status, owner and purpose, and a separate list of
// MD-file units. build_unit_table must run before numbers can be handed out, since QEFUAL takes
// only entries marked free. QEFUAL reserves such an entry, QEFUFN finds reserved ones by owner and
// purpose, and QEFUFR gives them back. All of them work on the same process-wide table, so a
// rebuild discards every reservation.
QEFUNT_Block QEFUNT;
MdFileUnits md_file_units;

namespace {

void set_entry(int I, int STATUS, std::string_view OWNER, std::string_view PURPOSE)
{
  QEFUNT.status[static_cast<std::size_t>(I)] = STATUS;
  QEFUNT.owner[static_cast<std::size_t>(I)] = OWNER;
  QEFUNT.purpose[static_cast<std::size_t>(I)] = PURPOSE;
}

void free_entry(int I)
{
  set_entry(I, UNIT_FREE, "<NONE>", "FREE");
}

// Only reserved entries can match, so internal arrays stay hidden from searches. An empty PREFIX
// fits every purpose of the owner.
bool matches(int I, std::string_view OWNER, std::string_view PREFIX)
{
  const auto i = static_cast<std::size_t>(I);
  return QEFUNT.status[i] == UNIT_RESERVED && QEFUNT.owner[i] == platform::trim(OWNER) &&
         QEFUNT.purpose[i].view().starts_with(PREFIX);
}

} // namespace

void reset_unit_table()
{
  QEFUNT.status.fill(0);
  for (auto& o : QEFUNT.owner)
    o.fill();
  for (auto& p : QEFUNT.purpose)
    p.fill();
  QEFUNT.last_found = 0;
  md_file_units.count = 0;
  md_file_units.unit.fill(0);
}

void build_unit_table(int NFILES)
{
  for (int i = 1; i <= QEFUNT_SIZE; ++i)
    set_entry(i, UNIT_NOT_AVAILABLE, "", "NOT OPENED");
  // Later steps overwrite earlier ones, so the order matters. NFILES 30 leaves 1 to 6 and 11 to 30
  // free, 7 to 10 internal and 31 upward not available.
  for (int i = 1; i <= std::min(NFILES, QEFUNT_SIZE); ++i)
    free_entry(i);
  if (NFILES >= 50) {
    for (int i = 10; i <= 50; ++i)
      set_entry(i, UNIT_INTERNAL, "HELVIK", "INTERNAL HELVIK ARRAY");
    // Takes these seven over from the HELVIK range just set, which keeps 11 to 44.
    for (const int i : {10, 45, 46, 47, 48, 49, 50})
      set_entry(i, UNIT_INTERNAL, "QEFTOL", "INTERNAL QEFTOOL ARRAY");
  } else {
    for (const int i : {10, 7, 8, 9})
      set_entry(i, UNIT_INTERNAL, "QEFTOL", "INTERNAL QEFTOOL ARRAY");
  }
}

void set_md_file_units(std::span<const int> MDLIST)
{
  const int n = std::min(static_cast<int>(MDLIST.size()), QEFUNT_SIZE);
  md_file_units.count = n;
  md_file_units.unit.fill(0);
  // The sign only tells whether the file is opened at the start, so -12 is kept as unit 12.
  for (int i = 1; i <= n; ++i)
    md_file_units.unit[static_cast<std::size_t>(i)] =
      std::abs(MDLIST[static_cast<std::size_t>(i - 1)]);
}

void QEFUAL(std::string_view OWNER, std::string_view PURPOS, int& INUM, int& IERR)
{
  // The lowest free number wins; with none free, INUM keeps its value.
  for (int i = 1; i <= QEFUNT_SIZE; ++i) {
    if (QEFUNT.status[static_cast<std::size_t>(i)] == UNIT_FREE) {
      set_entry(i, UNIT_RESERVED, OWNER, PURPOS);
      INUM = i;
      IERR = 0;
      return;
    }
  }
  IERR = -1;
}

void QEFUFR(int INUM, int& IERR)
{
  // -1 releases every reserved entry and leaves internal ones alone.
  if (INUM == -1) {
    for (int i = 1; i <= QEFUNT_SIZE; ++i)
      if (QEFUNT.status[static_cast<std::size_t>(i)] == UNIT_RESERVED)
        free_entry(i);
    IERR = 0;
    return;
  }
  if (INUM < 1 || INUM > QEFUNT_SIZE) {
    IERR = -1;
    return;
  }
  const int state = QEFUNT.status[static_cast<std::size_t>(INUM)];
  if (state == UNIT_INTERNAL) {
    IERR = -2;
    return;
  }
  IERR = state == UNIT_RESERVED ? 0 : 1;
  free_entry(INUM);
}

void QEFUFN(std::string_view OWNER, platform::Chars PURPOS, int& INUM, int& IERR)
{
  const std::string_view prefix = PURPOS.trimmed();
  // Every entry once, from START on and round: START .. 99, then 1 .. START - 1. A given INUM
  // starts there; any other goes on after the entry found last.
  const int start = INUM >= 1 && INUM <= QEFUNT_SIZE ? INUM : QEFUNT.last_found + 1;
  for (int k = 0; k < QEFUNT_SIZE; ++k) {
    // With 99 entries, start 98 visits 98, 99, 1 and so on; a start of 100, after a last find at
    // 99, wraps to 1.
    const int i = (start - 1 + k) % QEFUNT_SIZE + 1;
    if (matches(i, OWNER, prefix)) {
      INUM = i;
      QEFUNT.last_found = i;
      PURPOS = QEFUNT.purpose[static_cast<std::size_t>(i)].view();
      IERR = 0;
      return;
    }
  }
  IERR = 1;
}

void QEFIDN(platform::Chars ID,
            platform::Chars TITLE,
            platform::Chars VERS,
            platform::Chars T4,
            platform::Chars T5,
            platform::Chars BDATE)
{
  ID = "QEFTOOLD";
  TITLE = "Torva Interface File Toolkit";
  VERS = "8.3-07";
  T4 = "";
  T5 = "";
  BDATE = "22-JAN-2013";
}

} // namespace interface::toolkit
