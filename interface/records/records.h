// records.h: the sequential interface-record files: one record written or read in the formatted
// or the unformatted form (IFWREC, IFRREC, with the reader's process-wide read-ahead), the open
// and close of such files (IFOPEN, IFOPNR, IFCLOS, IFCLSR), the identification hook (IFHOOK),
// and the identification text and DATE record that start every file the program writes
// (IFIDTX, IFDATE).
//
// A record is an 8-character name, NDATA single-precision values and, for the text records,
// text lines. Formatted, every line is 72 characters (A8,1P,4E16.8): the name (blank on a
// continuation line) and four values; a record fills whole lines, its last line completed with
// zeros. Unformatted, each line is one record of the record I/O layer (8 name characters and
// four 4-byte reals), except that BEWALO1 and BNWALO carry their values after the fourth in a
// single record. TEXT and DATE records are followed by NL = RDATA(3) text lines of 72
// characters, records whose names begin with "TD" by their name and description lines.
#ifndef INTERFACE_RECORDS_RECORDS_H
#define INTERFACE_RECORDS_RECORDS_H

#include <span>
#include <string_view>

#include "platform/text.h"

namespace interface::records {

//! Characters of a formatted line and of a text line.
inline constexpr int LINE_LENGTH = 72;
//! Characters of a record name.
inline constexpr int NAME_LENGTH = 8;

//! IFORM: bit 0 set selects the formatted form, clear the unformatted one.
inline bool formatted_form(int IFORM)
{
  return (IFORM & 1) != 0;
}

//! IFWREC: writes one record on IUNIT: the header line with RECNAM (cut or blank-filled to 8
//! characters) and RDATA(1..4), then the values after the fourth on continuation lines, the
//! last line completed with zeros in the routine's own buffer (RDATA is never changed). An
//! unformatted BEWALO1 or BNWALO writes RDATA(5..NDATA) as one record instead. TEXT and DATE
//! records then write NL = nint(RDATA(3)) lines of TXTLIN, line NL cut to NC = nint(RDATA(4))
//! characters; "TD" records their name line and description lines (at most 64 characters).
//! A value of -0 is written as 0.
//! NRECS rises by one for every line attempted (a failing one too); IOSTAT is set on every
//! call: 0, the status of the first line that failed (the lines before it stay in the file), or
//! OUTPUT_CONVERSION with nothing written when the record cannot be written as given: NDATA
//! below 1 or beyond RDATA, a value that is NaN or infinite, or fewer text lines than the
//! record's counts ask for. A record refused for a value that is not finite is noted in
//! refused_record.
void IFWREC(int IUNIT,
            int IFORM,
            std::string_view RECNAM,
            std::span<const float> RDATA,
            int NDATA,
            std::span<const std::string_view> TXTLIN,
            int& NRECS,
            int& IOSTAT);

//! The record that the last IFWREC refused because a value in it was NaN or infinite: its unit,
//! name and the line of the file where it would have begun (NRECS + 1). Every IFWREC, IFOPEN and
//! IFCLOS starts it again; set is false when that call refused nothing for this reason.
struct RefusedRecord {
  bool set = false;
  int UNIT = 0;
  platform::FixedText<NAME_LENGTH> NAME{};
  int LINE = 0;
};
extern RefusedRecord refused_record;

//! IFRREC: returns the next record of IUNIT: the record whose header line the previous call
//! read ahead (the first call on a file returns the read-ahead left by the file before, a blank
//! name and four 1.0 at the start of the process, and so primes the read-ahead). RECNAM gets its
//! name, RDATA its values and NDATA their number; formatted, NDATA counts the zeros of the last
//! line too. Values are read up to MAXDAT (RDATA needs room for MAXDAT + 3 values; a shorter
//! RDATA lowers MAXDAT to fit): a longer record comes in pieces, the first with ICOMPL 0 and the
//! rest as records with a blank name. The places of RDATA after NDATA may hold the next
//! record's header values. TEXT and DATE lines go to TXTLIN(1..MAXLIN) (line MAXLIN cut to NC
//! characters, later lines read and dropped), "TD" lines likewise.
//! IEOF: -1 when the end of the file was met (the record read so far is still returned), else
//! 0. ICOMPL: -1 when the record is complete or the call ended on an end of file or a failure,
//! 0 when values remain. NRECS rises by one for every line read.
//! IOSTAT: set on every call: 0, also at the end of the file; otherwise the read status and
//! RECNAM blank: a line that cannot be read, a field of a formatted line that is not a number
//! (INPUT_CONVERSION), a short unformatted record (TOO_MUCH_DATA), or RECORD_TOO_LONG for an
//! unformatted BEWALO1 or BNWALO whose values exceed RDATA and a "TD" record with more lines
//! than MAXLIN.
void IFRREC(int IUNIT,
            int IFORM,
            platform::Chars RECNAM,
            std::span<float> RDATA,
            int MAXDAT,
            int& NDATA,
            std::span<const platform::Chars> TXTLIN,
            int MAXLIN,
            int& IEOF,
            int& ICOMPL,
            int& NRECS,
            int& IOSTAT);

//! read_ahead_header: the header line that the next IFRREC call returns as its record's first
//! line (the read-ahead): its name into NAME (cut or blank-filled) and its four values into
//! VALUES. A reader looks there before a record whose line counts it must bound. Cannot fail.
void read_ahead_header(platform::Chars NAME, std::span<float, 4> VALUES);

//! unread_line: the formatted line at which the last IFRREC call stopped because a field of it
//! was not a number (IOSTAT INPUT_CONVERSION), as read (cut or blank-filled to 72 characters);
//! blank after any other outcome. A reader looks there to name the field it could not take.
//! Cannot fail.
void unread_line(platform::Chars LINE);

//! IFOPEN: opens IUNIT on PREFIX + FNAME + EXT through the run environment's opener OPNFIL,
//! with STATUS (cut to 10 characters) and FORM passed on. IOSTAT: the open status (0 success).
//! Prints nothing.
void IFOPEN(int IUNIT,
            std::string_view PREFIX,
            std::string_view FNAME,
            std::string_view EXT,
            std::string_view STATUS,
            std::string_view FORM,
            int& IOSTAT);

//! IFOPNR: as IFOPEN for reading: the status "OLD" is passed on as "READ" (existing file, read
//! only); any other status unchanged. IOSTAT as IFOPEN.
void IFOPNR(int IUNIT,
            std::string_view PREFIX,
            std::string_view FNAME,
            std::string_view EXT,
            std::string_view STATUS,
            std::string_view FORM,
            int& IOSTAT);

//! IFCLOS: closes IUNIT. IOSTAT: the close status (0 success; a failed flush of the file's last
//! records shows here).
void IFCLOS(int IUNIT, int& IOSTAT);

//! IFCLSR: closes IUNIT through the run environment's closer CLSUNI (files of IFOPNR). IOSTAT
//! as IFCLOS.
void IFCLSR(int IUNIT, int& IOSTAT);

//! IFHOOK: the identification hook every writer calls with the action "PUT-IDENT", its file
//! category, prefix and name just before it opens a file. It does nothing.
void IFHOOK(std::string_view ACTION,
            std::string_view CATEGORY,
            std::string_view PREFIX,
            std::string_view FNAME);

//! IFIDTX: TXTLIN(1..NLINES) become blank; when NLINES >= 4 and every one of the four lines
//! has at least 72 characters, lines 1-4 get the identification block in columns 9-72 (DATE:
//! and TIME:, PROGRAM: TORVA PNAME and VERSION: PVERS PDATE, COMPUTER: and INSTALLATION:,
//! USER: and ACCOUNT:), in upper case. NLINES beyond TXTLIN counts as TXTLIN's size.
//! Cannot fail.
void IFIDTX(std::string_view PNAME,
            std::string_view PVERS,
            std::string_view PDATE,
            int NLINES,
            std::span<const platform::Chars> TXTLIN);

//! IFDATE: writes the DATE record (values 1, 0, 4, 72) with the identification block of
//! IFIDTX as its four text lines, through IFWREC. NRECS and IOSTAT as IFWREC.
void IFDATE(int IUNIT,
            int IFORM,
            std::string_view PNAME,
            std::string_view PVERS,
            std::string_view PDATE,
            int& NRECS,
            int& IOSTAT);

//! reset_records: the one reset of this library's process-wide state: the read-ahead of IFRREC
//! back to a blank name and four values 1.0, and no record refused. Cannot fail.
void reset_records();

} // namespace interface::records

#endif // INTERFACE_RECORDS_RECORDS_H
