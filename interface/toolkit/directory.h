// directory.h: the toolkit's directory of the interface-record types of the product family (180
// slots in a fixed order: name, category, description, flags, key and reference fields) and
// its look-up by name or walk in order (QEFDIR).
#ifndef INTERFACE_TOOLKIT_DIRECTORY_H
#define INTERFACE_TOOLKIT_DIRECTORY_H

#include <array>
#include <span>
#include <string_view>

#include "platform/text.h"

namespace interface::toolkit {

//! Slots of the directory, numbered 1 .. QEFDIR_SLOTS.
constexpr int QEFDIR_SLOTS = 180;
constexpr int QEFDIR_KEYS = 3; // key fields of a slot, at most
constexpr int QEFDIR_REFS = 6; // reference fields of a slot, at most

//! One key or reference field: the kind of number it holds ("SECT", "NODE" ...; empty: a slot
//! without meaning), its word position in the database form of the record (-1: not fixed) and
//! its code 1, 2 or 3.
struct DirField {
  std::string_view kind;
  int pos = 0;
  int code = 0;
};

//! One slot; an empty name marks an empty slot.
struct DirSlot {
  std::string_view name;  // record name, at most 8 characters
  std::string_view categ; // "GENE", "HIER", "MODL", "LOAD", "RESU", "SERI", "WHYD", "MELE"
  std::string_view descr; // at most 50 characters
  int lfirst = 0;         // 1: the first value is the record's own number of fields
  int ltext = 0;          // 1: the record carries text lines
  int lrept = 0;          // 1: several records may carry the same key values
  int nkeya = 0;          // key fields of the first group
  int nkeyb = 0;          // key fields of the second group
  int nref = 0;           // reference fields
  std::array<DirField, QEFDIR_KEYS> key{};
  std::array<DirField, QEFDIR_REFS> ref{};
};

//! QEFDIR's walk: the slot returned last by a walk (options 1 and 2) and by a look-up by name.
struct QEFDIR_State {
  int walk = 0;
  int found = 0;
};
extern QEFDIR_State QEFDIR_STATE;

//! QEFDIR: one slot of the directory. IOPT 0 looks the type RNAME up by name; 1 returns the
//! first slot; 2 the slot after the one returned last by option 1 or 2 (RNAME receives the
//! slot's name with options 1 and 2). Outputs: the category CATEG (4 characters), the
//! description DESCR (blank-filled or cut to its length), the flags LFIRST, LTEXT, LREPT, the
//! key counts NKEYA, NKEYB and the reference count NREF, and for keys 1 .. NKEYA + NKEYB and
//! references 1 .. NREF their kind (4 characters), position and code in KEYTXT, KEYPOS, KEYCOD,
//! REFTXT, REFPOS, REFCOD (element 0 the first; fields beyond an array's size are not stored).
//! IERR (set on every call): 0; 1 the slot is the last one, IEND; -3 an empty slot: RNAME
//! "????????" and nothing else set; -4 option 0 did not find RNAME (nothing set); -1 a
//! negative IOPT (nothing set). Option 2 after the last slot and any option above 2: RNAME
//! "????????" and IERR 0; an option above 2 also ends the walk. Prints nothing.
void QEFDIR(int IOPT,
            platform::Chars RNAME,
            platform::Chars CATEG,
            platform::Chars DESCR,
            int& LFIRST,
            int& LTEXT,
            int& LREPT,
            int& NKEYA,
            int& NKEYB,
            int& NREF,
            std::span<platform::FixedText<4>> KEYTXT,
            std::span<int> KEYPOS,
            std::span<int> KEYCOD,
            std::span<platform::FixedText<4>> REFTXT,
            std::span<int> REFPOS,
            std::span<int> REFCOD,
            int& IERR);

//! Everything QEFDIR returns for one slot, gathered for a caller that wants the whole entry.
struct DirEntry {
  platform::FixedText<8> name; // the type looked up (option 0) or the slot's name (1 and 2)
  platform::FixedText<4> categ;
  platform::FixedText<50> descr;
  int lfirst = 0, ltext = 0, lrept = 0, nkeya = 0, nkeyb = 0, nref = 0;
  std::array<platform::FixedText<4>, QEFDIR_KEYS> keytxt;
  std::array<int, QEFDIR_KEYS> keypos{}, keycod{};
  std::array<platform::FixedText<4>, QEFDIR_REFS> reftxt;
  std::array<int, QEFDIR_REFS> refpos{}, refcod{};
  int ierr = 0; // QEFDIR's IERR
};

//! QEFDIR with option IOPT into ENTRY: ENTRY.name is RNAME, the other members its outputs of
//! the same names (members QEFDIR does not set keep their values). Prints nothing.
void directory_entry(int IOPT, DirEntry& ENTRY);

//! The walk as at program load. Cannot fail.
void reset_directory();

} // namespace interface::toolkit

#endif // INTERFACE_TOOLKIT_DIRECTORY_H
