// catalogue.h: the datatype table of the family's record names with their data-group codes
// (100 P + 10 T + NREF), and LOCI73 and LOCO73, which find a data group among the active ones
// of the input or the output file.
#ifndef HELVIK_CATALOGUE_H
#define HELVIK_CATALOGUE_H

#include <span>
#include <string_view>

namespace helvik {

//! Entries of the datatype table (the named ones first, the rest blank with code 0).
constexpr int DATATYPE_ENTRIES = 200;

//! A named entry of the datatype table: the record name and its data-group code.
struct Datatype {
  std::string_view name;
  int code;
};

//! The named entries of the datatype table, in the table's order (each name once).
std::span<const Datatype> datatype_table();

//! The code of the datatype-table entry named NAME (trailing blanks and NULs ignored, as in a
//! comparison of blank-padded texts; a blank NAME matches the first blank entry, code 0); -1
//! when none is. One probe of a perfect hash: no search, no allocation.
int datatype_code(std::string_view NAME);

//! LOCI73: finds data group IDGR for reading. An active entry on the input file (the cached one
//! first, then entries 1 .. NACT), else one on the output file: IND its header index, NREF and
//! ITYPE from its code, ISTAT 0. Else the datatype table: IND 0, NREF and ITYPE of its code,
//! ISTAT 7309. Else ISTAT 7331 with zeros. Traces at print level 4.
void LOCI73(std::string_view IDGR, int& IND, int& NREF, int& ITYPE, int& ISTAT);

//! LOCO73: the same for writing: only active entries of the output file are found (ISTAT 0);
//! else the datatype table (7309); else a name active on another file gives that entry's NREF
//! and ITYPE with IND 0 and 7309; else 7331 (NREF, ITYPE 0).
void LOCO73(std::string_view IDGR, int& IND, int& NREF, int& ITYPE, int& ISTAT);

} // namespace helvik

#endif // HELVIK_CATALOGUE_H
