// record_lengths.h: the check of a superelement file's records against their lengths, made
// before the file is copied into the scratch database. The counts in a record's header (the
// length word of a record read by its length, the value counts of the wall-pressure load
// records, the text-line counts of the text and name records) tell the results database's
// reader how much to read and how much room to take; a damaged count once had a model file of
// 448 bytes fill 8 GB of scratch space. Each count must agree with what the file holds.
#ifndef INTERFACE_RECORD_LENGTHS_H
#define INTERFACE_RECORD_LENGTHS_H

#include <string_view>

namespace interface {

//! Reads the sequential file open on IUNIT (FORMATTED or unformatted, selected as the results
//! database's input, at its start) up to its IEND and checks every record whose header gives a
//! count that the reader of the database takes as the record's size:
//! - a record read by its length word (word 1; the set, concept and property records, the
//!   hierarchy records, and names outside the datatype table unless declared otherwise): the
//!   continuation lines (formatted, or unformatted without a declared record size) must be those
//!   that its length fills, or, with a declared record size, the records of reals must be there
//!   with the sizes the length gives;
//! - "BNWALO" and "BEWALO1": the values their words 3 and 4 give (one record of reals on an
//!   unformatted file, lines of four on a formatted one);
//! - "TEXT" and "DATE" (word 3 the lines), and the name-and-description records (words 3 and 4
//!   the lines of each part): the lines must be in the file (on a formatted file, name lines with
//!   their columns 1 to 8 blank, and no further such line after them).
//! A record that disagrees is named with its line (record) number and FILE, in two lines of
//! severity 2: "Record GSETMEMB at line 5 of T1.FEM disagrees with its length:" and "Its header
//! gives 2000000000 values; the file holds 8.". Work and memory stay within a small multiple of
//! the file's size whatever the counts say. A formatted header with a field that is no finite
//! number (NaN, Infinity, text) is named the same way: "Record GPIPE at line 11 of T1.FEM holds a
//! field that is no real number." (severity 2). Where the file cannot be read on otherwise
//! (a read failure, a declaration the reader refuses) the check ends without an error: the copy
//! meets the same place and reports it. The unit is rewound on return.
//! IERR (cleared): 0; -1 a record that disagrees with its length or a header that is no number.
void check_record_lengths(int IUNIT, bool FORMATTED, std::string_view FILE, int& IERR);

} // namespace interface

#endif // INTERFACE_RECORD_LENGTHS_H
