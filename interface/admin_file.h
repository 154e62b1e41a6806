// admin_file.h: the administrative-data file that tells the structural analysis what each load
// case is (sea state, wave direction, height and period, water depth, the times or frequencies
// and the load-case numbers of each sea state, the wind profiles), written once per water depth
// after the last load pass (TORINP), one record at a time (ADMREC), with its summary in the
// listing (ADMSUM).
//
// File: prefix FWAV + "S" + the top superelement's number + the model-file extension
// (JACKETS5.FEM), formatted, on the loads unit LDUNIT; opened "NEW" at the first water depth
// (an existing file is kept as a backup) and extended ("APPEND") at later ones. It holds only
// the records, no identification or end record.
//
// Record: a 4-character keyword and a list of reals, in fixed columns. The first line is the
// keyword, one blank and the first values; further values follow on continuation lines that
// begin with 5 blanks and, but for WIND, a 0 in the first field:
//   LOHI                      (A4,1X,9F5.0,3G10.4)        12 values on a line
//   TILO of a time simulation (A4,1X, F5.0,3G10.4,2F10.4) 6 values
//   any other                 (A4,1X, F5.0,7G10.4)        8 values, 7 on a continuation line
#ifndef INTERFACE_ADMIN_FILE_H
#define INTERFACE_ADMIN_FILE_H

#include <span>
#include <string_view>

namespace interface {

//! ADMREC: writes record KEY (its first 4 characters) with the values RDATA(1 .. NDATA) on the
//! formatted unit IUNIT, in the line format of its keyword (above); the format of a TILO record
//! follows the analysis type LOADFS. NDATA beyond RDATA counts as RDATA's size.
//! IOSTAT (set on every call): 0, or the status of the first line that did not reach the unit
//! (no further line is tried; the lines before it stay in the file).
void ADMREC(std::string_view KEY, std::span<const float> RDATA, int NDATA, int IUNIT, int& IOSTAT);

//! ADMSUM: prints the summary lines of record KEY with values RDATA(1 .. NDATA) on the listing,
//! every line counted before it is written: LOHI the table heading of the analysis type (on a
//! new page) when IFIRST = 1, else a separator, and for a deterministic sea state with a wind
//! profile its wind line; SEAS the sea state's line; TILO, FRLO and LCOM the list cell, 3 (a
//! deterministic analysis) or 5 values a row, or the range FROM, STEP, TO; WIND the wind table
//! heading when IFIRST = 1 and the profile's line (none for a formula other than 0 to 3). At
//! most 10000 rows for one record. Cannot fail.
void ADMSUM(std::string_view KEY, std::span<const float> RDATA, int NDATA, int IFIRST);

//! TORINP: the records of the current water depth on the administrative-data file and their
//! summary: per sea state LOHI, SEAS, TILO or FRLO (none for a deterministic sea state with wind
//! load method 1) and LCOM, then, at the last water depth only, one WIND record per wind
//! profile the sea states use (summarised at every depth). With wind load method 1 each step of
//! a sea state has three load cases. Writes nothing (and succeeds) when LOADFS or LONO is 0;
//! for an analysis without an initial load-case number (LONO 0) one notice in the listing
//! names the file not written and why (2 lines, a blank one first).
//! IERR (set on every call): 0; -1 the file name cannot be formed; -2 the open failed; -3 the
//! close failed; -4 a record could not be written (the file is closed; what was written before
//! stays). Each failure prints its lines and the error return; after the unit and status line
//! of a failed open, the file's path, the system's reason and the FWAV prefix
//! (list_unopened_file), of a failed write or close, the file's name and the reason
//! (list_lost_file).
void TORINP(int& IERR);

} // namespace interface

#endif // INTERFACE_ADMIN_FILE_H
