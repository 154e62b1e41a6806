// loads_file.h: the loads interface file of a superelement type, written once per water depth:
// opened (NEWTYP) before the type's occurrences with IDENT and DATE on the first depth, filled
// by the member loads with their element records, and closed (ENDTYP) after the node loads have
// been written as BNLOAD records and, after the last depth, IEND. Also FILNAM, the letter and
// number part of result file names, the lines that name a result file whose open, write or close
// failed (the loads file's, the administrative-data file's, a time-series file's), and the
// node-load accumulator on MD-file IFLOAD.
//
// File: prefix FWAV + "L" + type number + the model-file extension (JACKETL3.FEM, L3.FEM), on
// the loads unit LDUNIT, formatted when LFORMT is set (form flag 1), else unformatted (0).
// Node-load accumulator: for node n = 1 .. NNOD and load case lc = 1 .. NLC a slot of
// (ICMPLX + 1) * NDOF single-precision words from word ((n - 1) * NLC + lc - 1) * (ICMPLX + 1)
// * NDOF + 1: node-major, load case minor. It exists only for ICMPLX = 0 and NLC >= 1.
#ifndef INTERFACE_LOADS_FILE_H
#define INTERFACE_LOADS_FILE_H

#include <string>
#include <string_view>

#include "platform/text.h"

namespace interface {

//! FILNAM refuses numbers from this one on: a letter and 8 digits do not fit in the name.
inline constexpr int FILNAM_LIMIT = 10000000;

//! The loads file of the type being processed: its record count, last I/O status and name.
struct LoadsFile {
  int NRECS = 0;    // lines written since NEWTYP
  int IOSTAT = 0;   // status of the last open, write or close
  std::string name; // FWAV + "L" + type + extension, as NEWTYP opens it
};
extern LoadsFile loads_file;

//! The unit and form flag (bit 0: formatted) on which the loads file of the type is written;
//! every writer of element records passes these to IFWREC.
int loads_unit();
int loads_form();

//! FILNAM: FNAME := LETTER followed by INUM without leading blanks, blank-filled (L3, S12).
//! IERR: -1 with FNAME blank and the two-line message when INUM >= FILNAM_LIMIT (the name would
//! lose a digit, and two types would share a file); unchanged on success.
void FILNAM(char LETTER, int INUM, platform::Chars FNAME, int& IERR);

//! NEWTYP: clears the node-load accumulator on IFLOAD (NNOD * NDOF * NLC words, only for
//! ICMPLX = 0 and NLC >= 1), opens the loads file of type ISETYP ("NEW" at the first water
//! depth, "APPEND" at later ones) and on the first depth writes IDENT (1, ISETYP, 0, 0) and
//! DATE. IERR := 0 on entry; -1 the accumulator or FILNAM failed, -2 the open failed, -3
//! writing IDENT or DATE failed (the file stays open; the run's stop closes it). Each failure
//! prints its lines and the error return.
void NEWTYP(int ISETYP, int NLC, int NNOD, int NDOF, int ICMPLX, int IFLOAD, int& IERR);

//! ENDTYP: writes one BNLOAD record (LONO + lc - 1, 1, ICMPLX, 0, n, NDOF, the components) for
//! every slot of the accumulator whose components are not all zero, node by node and within a
//! node load case by load case (not for ICMPLX = 1, NLC < 1, or special option 5 = 1), then
//! IEND (0) after the last water depth, and closes the file. IERR := 0 on entry; -1 reading the
//! accumulator failed, -2 a write failed (the file stays open), -3 the close failed. Each
//! failure prints its lines and the error return.
void ENDTYP(int ISETYP, int LONO, int NLC, int NNOD, int NDOF, int ICMPLX, int IFLOAD, int& IERR);

//! The status line of a failed open, write or close of a result file: five blanks, the I/O
//! label, "IOSTAT =" (with a blank after it when SPACE) and IOSTAT in 10 columns. Counted. A
//! write of the loads file that failed because its record held a value that is not finite
//! (list_refused_record) says so instead.
void print_io_status(int IOSTAT, bool SPACE);

//! The lines of a failed write or close of the loads file after its heading: the status line
//! (print_io_status), then the file's name and the reason (list_lost_file). A record refused for
//! a value that is not finite is named by list_refused_record instead, alone. Counted.
void print_write_failure(int IOSTAT, bool SPACE);

//! A failed write of the loads file listed under its heading, a blank line and " *** ERROR
//! WRITING TO LOADS INTERFACE FILE : ", then print_write_failure's lines, as each writer of the
//! file lists one. Counted.
void list_write_failure(int IOSTAT, bool SPACE);

//! list_lost_file: the lines that name a result file after the status line of its failed write
//! or close: NAME, the file's name as the run opened it, and the reason, each on a line of its
//! own after five blanks, as the global response file's failure gives them ("     PILEL1.FEM",
//! "        608:NO SPACE LEFT ON DEVICE"). The reason is the status text of the first output the
//! file lost (a full disk), else of IOSTAT: a writer that turns any failure into its own flag
//! (-1) still has the system's reason named. The loads file, the administrative-data file, a
//! time-series file and the wind loads' records list these. Counted.
void list_lost_file(std::string_view NAME, int IOSTAT);

//! list_unopened_file: the lines that name a result file after the status line of its failed
//! open: "FILE : ", the path and the system's reason (shell::open_failure_reason: the last open
//! is the one that failed), then, when PREFIX is not blank, the line that says the file's name
//! begins with that prefix of the FWAV card. The loads file, the administrative-data file and a
//! time-series file list these. Counted.
void list_unopened_file(std::string_view PREFIX);

//! When the last record written to the loads file was refused because a value in it was NaN or
//! infinite (records::refused_record), lists the line that names the record and where it would
//! have begun in the file, counted, and returns true; otherwise lists nothing.
bool list_refused_record();

//! reset_loads_file: the loads file's count and status to zero. Cannot fail.
void reset_loads_file();

} // namespace interface

#endif // INTERFACE_LOADS_FILE_H
