// recio.h: the unit-numbered record I/O layer. Units connect numbers to files; formatted records
// are read and written by edit-descriptor formats parsed at run time; unformatted records carry
// 4-byte little-endian length markers before and after their bytes; internal files are texts read
// and written with the same formats. Every operation returns an I/O status (0 success, otherwise
// one of the numbers in namespace ios) and never stops the program.
//
// Usage:
//   int ios = platform::write(6, "(1X,'CARD NO',I4,4X,A)", NCARD, CARD);
//   int ios = platform::read(5, "(A4,6X,6F10.0)", KEY, std::span<float>(V, 6));
//   platform::write_internal(TEXT.chars(), "(I6)", IOS);
#ifndef PLATFORM_RECIO_H
#define PLATFORM_RECIO_H

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/array.h"
#include "platform/text.h"

namespace platform {

//! I/O status numbers. Each one has its text in the status-text table (status_text).
namespace ios {
constexpr int OK = 0;
constexpr int DUPLICATE_FILE = 21;      // DUPLICATE FILE SPECIFICATIONS: file open on another unit
constexpr int RECORD_TOO_LONG = 22;     // INPUT RECORD TOO LONG
constexpr int BACKSPACE_ERROR = 23;     // BACKSPACE ERROR
constexpr int END_OF_FILE = 24;         // END-OF-FILE DURING READ
constexpr int RECORD_OUT_OF_RANGE = 25; // RECORD NUMBER OUTSIDE RANGE: a record number below 1
constexpr int OPEN_REQUIRED = 26;       // OPEN OR DEFINE FILE REQUIRED: unit not connected
constexpr int CLOSE_ERROR = 28;         // CLOSE ERROR
constexpr int FILE_NOT_FOUND = 29;      // FILE NOT FOUND
constexpr int OPEN_FAILURE = 30;        // OPEN FAILURE
constexpr int MIXED_ACCESS = 31;   // MIXED FILE ACCESS MODE: formatted I/O on unformatted unit etc.
constexpr int INVALID_UNIT = 32;   // INVALID LOGICAL UNIT NUMBER
constexpr int ENDFILE_ERROR = 33;  // ENDFILE ERROR
constexpr int NO_SUCH_RECORD = 36; // ATTEMPT TO ACCESS NON-EXISTENT RECORD: beyond the file
constexpr int UNIT_ALREADY_OPEN = 34;       // UNIT ALREADY OPEN
constexpr int WRITE_ERROR = 38;             // ERROR DURING WRITE
constexpr int READ_ERROR = 39;              // ERROR DURING READ
constexpr int RECURSIVE_IO = 40;            // RECURSIVE I/O OPERATION
constexpr int FILE_NAME_ERROR = 43;         // FILE NAME SPECIFICATION ERROR
constexpr int OPEN_KEYWORD_ERROR = 45;      // KEYWORD VALUE ERROR IN OPEN STATEMENT
constexpr int INCONSISTENT_OPEN_CLOSE = 46; // INCONSISTENT OPEN/CLOSE PARAMETERS
constexpr int WRITE_TO_READONLY = 47;       // WRITE TO READONLY FILE
constexpr int INFINITE_FORMAT_LOOP = 60;    // INFINITE FORMAT LOOP
constexpr int FORMAT_TYPE_MISMATCH = 61;    // FORMAT/VARIABLE-TYPE MISMATCH
constexpr int FORMAT_SYNTAX = 62;           // SYNTAX ERROR IN FORMAT
constexpr int OUTPUT_CONVERSION = 63;       // OUTPUT CONVERSION ERROR
constexpr int INPUT_CONVERSION = 64;        // INPUT CONVERSION ERROR
constexpr int RECORD_OVERFLOW = 66;         // OUTPUT STATEMENT OVERFLOWS RECORD
constexpr int TOO_MUCH_DATA = 67;           // INPUT STATEMENT REQUIRES TOO MUCH DATA
constexpr int ACCESS_NOT_ALLOWED = 600;     // ACCESS NOT ALLOWED
constexpr int FILE_EXISTS = 601;            // FILE ALREADY EXISTS
constexpr int TOO_MANY_OPEN_FILES = 603;    // TOO MANY OPEN FILES
constexpr int BAD_UNFORMATTED = 605;        // ILLEGAL STRUCTURE FOR UNFORMATTED FILE
constexpr int READ_ONLY = 607;              // FILE READ-ONLY OR LOCKED AGAINST WRITING
constexpr int NO_SPACE = 608;               // NO SPACE LEFT ON DEVICE
//! Operating-system failures the table does not name: OS_BASE + errno. Such numbers match no
//! table entry, so their text is the operating-system fallback with the number.
constexpr int OS_BASE = 10000;
} // namespace ios

//! The text of status IOS as the status-text table holds it: the number right-justified in six
//! columns, ":" and the description ("   608:NO SPACE LEFT ON DEVICE"); empty for a number the
//! table does not hold (OS_BASE + errno among them).
std::string_view status_text(int IOS);

//! The longest record a transfer makes or reads, in characters. A longer input record is refused
//! with RECORD_TOO_LONG (a source without line ends, such as /dev/zero, cannot exhaust memory or
//! hold a run); output and input editing stop there with RECORD_OVERFLOW and TOO_MUCH_DATA. The
//! records of this system are far shorter (cards of 80 characters, listing lines of 133), and a
//! single field may span at most a million columns.
constexpr int MAX_RECORD = 1 << 20;

//! Units that exist without an open: unit 5 (UNIT_INPUT) reads standard input and unit 6
//! (UNIT_OUTPUT) writes standard output until an open connects them to files. STAR is the '*'
//! unit (standard output, never reconnected) and STDERR the standard error stream. NONE takes
//! every formatted write and writes nothing, its items not edited (a value that is not finite
//! among them is not counted in non_finite_edits): the unit of lines a caller keeps out of the
//! listing.
constexpr int UNIT_INPUT = 5;
constexpr int UNIT_OUTPUT = 6;
constexpr int UNIT_STAR = -1;
constexpr int UNIT_STDERR = -2;
constexpr int UNIT_NONE = -4;

// ---------------------------------------------------------------------------------------------
// Items of a data transfer
// ---------------------------------------------------------------------------------------------

//! One value written by a format. A REAL4 keeps its single-precision value in d (exactly).
struct OutItem {
  enum Kind : std::uint8_t { INT, REAL4, REAL8, LOGICAL, TEXT };
  Kind kind = INT;
  std::int64_t i = 0;
  double d = 0.0;
  std::string_view s{};
};

//! One variable read by a format.
struct InItem {
  enum Kind : std::uint8_t { INT, INT64, REAL4, REAL8, LOGICAL, TEXT };
  Kind kind = INT;
  void* p = nullptr; // int*, std::int64_t*, float*, double*, bool* or the text's first character
  int len = 0;       // TEXT: its length
};

// Conversions of C++ values into items. Spans and views expand element by element, as an array
// or an implied loop in a transfer list does.
void add_out(std::vector<OutItem>& v, int x);
void add_out(std::vector<OutItem>& v, long x);
void add_out(std::vector<OutItem>& v, long long x);
void add_out(std::vector<OutItem>& v, float x);
void add_out(std::vector<OutItem>& v, double x);
void add_out(std::vector<OutItem>& v, bool x);
void add_out(std::vector<OutItem>& v, std::string_view x);
inline void add_out(std::vector<OutItem>& v, const char* x)
{
  add_out(v, std::string_view(x));
}
inline void add_out(std::vector<OutItem>& v, const std::string& x)
{
  add_out(v, std::string_view(x));
}
inline void add_out(std::vector<OutItem>& v, Chars x)
{
  add_out(v, x.view());
}
template<int N>
void add_out(std::vector<OutItem>& v, const FixedText<N>& x)
{
  add_out(v, x.view());
}
// Spans of any extent: a fixed-length std::span<const float, 3> expands as a dynamic one does.
template<class T, std::size_t N>
void add_out(std::vector<OutItem>& v, std::span<T, N> xs)
{
  for (const auto& x : xs)
    add_out(v, x);
}
template<class T>
void add_out(std::vector<OutItem>& v, const std::vector<T>& xs)
{
  for (const auto& x : xs)
    add_out(v, x);
}
template<class T>
void add_out(std::vector<OutItem>& v, View1<T> xs)
{
  for (int i = 1; i <= xs.size(); ++i)
    add_out(v, xs(i));
}

void add_in(std::vector<InItem>& v, int& x);
void add_in(std::vector<InItem>& v, std::int64_t& x);
void add_in(std::vector<InItem>& v, float& x);
void add_in(std::vector<InItem>& v, double& x);
void add_in(std::vector<InItem>& v, bool& x);
void add_in(std::vector<InItem>& v, Chars x);
template<int N>
void add_in(std::vector<InItem>& v, FixedText<N>& x)
{
  add_in(v, x.chars());
}
template<class T, std::size_t N>
void add_in(std::vector<InItem>& v, std::span<T, N> xs)
{
  for (auto& x : xs)
    add_in(v, x);
}
template<class T>
void add_in(std::vector<InItem>& v, View1<T> xs)
{
  for (int i = 1; i <= xs.size(); ++i)
    add_in(v, xs(i));
}

template<class... A>
std::vector<OutItem> out_items(const A&... a)
{
  std::vector<OutItem> v;
  (add_out(v, a), ...);
  return v;
}
template<class... A>
std::vector<InItem> in_items(A&&... a)
{
  std::vector<InItem> v;
  (add_in(v, a), ...);
  return v;
}

// ---------------------------------------------------------------------------------------------
// The format engine: records in memory
// ---------------------------------------------------------------------------------------------

//! Options of a formatted write.
struct WriteOptions {
  //! Report OUTPUT_CONVERSION at the first field that does not fit (its asterisks and the record
  //! up to there are still produced). Off: asterisks only, status 0.
  bool report_overflow = false;
};

//! Checks that FMT is a valid format (parsed once and cached). 0 or FORMAT_SYNTAX.
int check_format(std::string_view FMT);

//! Edits ITEMS by FMT into RECORDS (appended, one string per record, exactly as produced).
//! Returns 0, FORMAT_SYNTAX, FORMAT_TYPE_MISMATCH, INFINITE_FORMAT_LOOP or, with
//! report_overflow, OUTPUT_CONVERSION; the records made up to a failure are kept.
int format_records(std::string_view FMT,
                   std::span<const OutItem> ITEMS,
                   std::vector<std::string>& RECORDS,
                   WriteOptions OPTS = {});

//! The record the format "(A8,1P,4E16.8)" makes of NAME and V, edited straight into REC: byte
//! for byte what format_records gives, at a fraction of its cost (the interface-record line).
//! Every finite value fits its field; NaN and infinities are asterisks (non_finite_edits).
void edit_a8_1p4e16_8(std::string_view NAME, std::span<const float, 4> V, std::span<char, 72> REC);

//! Takes one finished output record; a non-zero status stops the transfer.
using RecordSink = std::function<int(std::string_view REC)>;

//! Edits ITEMS by FMT and hands each record to PUT as soon as it is finished, the last one too
//! (also when the editing fails after it began). A non-zero status of PUT for a record before
//! the last stops the editing at once and is returned; otherwise the result is that of
//! format_records, or PUT's status for the last record when the editing went well. Nothing is
//! built beyond what the sink takes: a sink that refuses the second record ends the transfer.
int edit_records(std::string_view FMT,
                 std::span<const OutItem> ITEMS,
                 const RecordSink& PUT,
                 WriteOptions OPTS = {});

//! Supplies the next input record: returns 0 and sets REC, or a non-zero status (END_OF_FILE
//! at the end).
using RecordSource = std::function<int(std::string& REC)>;

//! Reads ITEMS by FMT from records taken one at a time from NEXT (the first one at once, one
//! more at each '/' and at reversion). Returns 0, the status of NEXT, FORMAT_SYNTAX,
//! FORMAT_TYPE_MISMATCH or INPUT_CONVERSION (the items before the failing field are stored).
int scan_records(std::string_view FMT, std::span<const InItem> ITEMS, const RecordSource& NEXT);

//! List-directed output of ITEMS into one or more records: one blank of carriage control, then
//! each item after a blank.
int list_records(std::span<const OutItem> ITEMS, std::vector<std::string>& RECORDS);

// ---------------------------------------------------------------------------------------------
// Reals that are not finite
// ---------------------------------------------------------------------------------------------

//! The reals the format engine was asked to edit while NaN or infinite. Every such field (F, E,
//! D, G, with or without a scale factor, the interface-record line and list-directed output) is
//! written as asterisks, as a value too wide for its field, never as NaN or Inf, and counted
//! here: the run that made it must not end as a normal end. The record that holds the first one
//! is located when it reaches a formatted unit. A record of an internal file is located at the
//! next record written to a unit: such a text is made to be written there.
struct NonFiniteEdits {
  long fields = 0;      // fields edited from a value that is not finite
  bool pending = false; // the first one is edited, its record has not reached a unit yet
  int unit = 0;         // the unit that took the first one's record (0: none yet)
  long record = 0;      // that record's number among the records written to the unit, from 1
  std::string file;     // the unit's file name ("standard output" for the standard streams)
};
extern NonFiniteEdits non_finite_edits;

//! The records written so far to the formatted UNIT (since it was opened); 0 for a unit that is
//! not open.
long records_written(int UNIT);

// ---------------------------------------------------------------------------------------------
// Units
// ---------------------------------------------------------------------------------------------

enum class OpenStatus {
  OLD,     // must exist; read and write
  NEW,     // must not exist; created
  UNKNOWN, // created when missing
  SCRATCH, // unnamed; deleted at close and at exit
  READ,    // must exist; read only
  APPEND,  // must exist; positioned after the last record
  REPLACE  // created, or truncated when it exists
};

struct OpenSpec {
  std::string file; // file name (ignored for SCRATCH); trailing blanks are not part of it
  OpenStatus status = OpenStatus::UNKNOWN;
  bool formatted = true;
  int recl = 0;        // longest formatted record in characters; 0 no limit (direct: bytes)
  bool direct = false; // unformatted records of recl bytes, read and written by number only
};

//! Parses an open status word ("OLD", "NEW", "UNKNOWN", "SCRATCH", "READ", "APPEND", "REPLACE";
//! exact upper case, trailing blanks ignored). False for any other word.
bool parse_open_status(std::string_view WORD, OpenStatus& STATUS);

//! Connects UNIT to a file. Opening a unit that is connected closes it first (a reopen of the
//! same file with the same form is allowed and keeps its position). Statuses: FILE_NOT_FOUND,
//! FILE_EXISTS, FILE_NAME_ERROR, DUPLICATE_FILE (the file is open on another unit),
//! ACCESS_NOT_ALLOWED, INVALID_UNIT, OS_BASE + errno.
int open(int UNIT, const OpenSpec& SPEC);

//! The operating system's reason (errno) why the last open failed, when it failed in the call
//! that makes or opens the file (no such folder, no access, not a folder), or EISDIR for a
//! folder where the file is due; 0 after an open that succeeded or failed otherwise (a status
//! word, a file open on another unit). For the message that names the file.
int open_errno();

//! Disconnects UNIT; a scratch file (or DELETE) removes the file. Closing an unconnected unit
//! is no error.
int close(int UNIT, bool DELETE = false);

struct InquireResult {
  bool exists = false; // file inquiry: the file exists; unit inquiry: the unit number is valid
  bool opened = false; // connected (file: to some unit)
  int unit = 0;        // file inquiry: the unit it is connected to, or -1
  std::string name;    // unit inquiry: the file's name (empty for standard streams)
  bool formatted = true;
  bool scratch = false;
  bool read_only = false;
  int recl = 0;
};

int inquire_unit(int UNIT, InquireResult& R);
//! By file name: the same file under another spelling (./x, a link) is found too.
int inquire_file(std::string_view NAME, InquireResult& R);

int rewind(int UNIT);
int backspace(int UNIT);
int endfile(int UNIT);
//! Writes out what is buffered for UNIT.
int flush(int UNIT);

//! Lets UNIT's file be followed while the run goes: its records are held in a buffer of the
//! unit's own and reach the file when it is full, at every flush, and within a second of being
//! written, however long the run then goes without another record (a timer of the thread that
//! follows the unit, whose signal writes them out there); write_followed_unit writes out what is
//! held from a stop signal's handler. The unit's records are written by that thread alone. One
//! unit at a time: the unit followed before is written out and followed no more. Ends with the
//! unit's close. A write-out that fails is kept as the unit's error and reported by its next
//! write, flush or close. Statuses: those of a formatted write (OPEN_REQUIRED, MIXED_ACCESS),
//! INVALID_UNIT for a standard stream, WRITE_TO_READONLY, INSUFFICIENT VIRTUAL MEMORY, and the
//! kept error of writing out what the stream buffered so far; the unit then stays as it was.
int follow_unit(int UNIT);

//! Writes to its file what the followed unit holds and nobody has written, with write(2) only:
//! safe inside a signal handler on the thread that follows the unit, at any instant (a write-out
//! of that thread holds the outside signals, and every write-out first claims the bytes it
//! writes, so none goes out twice). Nothing when no unit is followed; errno is kept.
void write_followed_unit() noexcept;

//! Installs the handler of the followed unit's timer signal (a real-time signal), which follow_unit
//! otherwise installs with its first timer: the run's start calls it with its stop handlers, so
//! that the signal, sent from outside before the listing has a timer, finds a handler that does
//! nothing rather than ending the process. False when it cannot be installed. A handler already
//! in place is kept.
bool handle_write_out_signal();

//! The signals that may come from outside the process: all of them but those that a fault of
//! the program itself raises (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT).
sigset_t outside_signals();

//! While it lives, the calling thread holds the outside signals (their handlers wait until it
//! ends, when the thread's signal mask is restored): for steps that a handler must see done
//! entirely or not at all, such as creating a file and recording it, or writing out the listing.
class OutsideSignalsHeld {
public:
  OutsideSignalsHeld();
  ~OutsideSignalsHeld();
  OutsideSignalsHeld(const OutsideSignalsHeld&) = delete;
  OutsideSignalsHeld& operator=(const OutsideSignalsHeld&) = delete;

private:
  sigset_t before_;
};

// Formatted sequential transfers. Each transfer starts a new record.
int write_items(int UNIT,
                std::string_view FMT,
                std::span<const OutItem> ITEMS,
                WriteOptions OPTS = {});
int read_items(int UNIT, std::string_view FMT, std::span<const InItem> ITEMS);
int write_list_items(int UNIT, std::span<const OutItem> ITEMS);
//! Whether every real among ITEMS is finite: a NaN or an infinity is written as asterisks, as a
//! value too wide for its field, and counted in non_finite_edits.
bool finite_items(std::span<const OutItem> ITEMS);

//! Reads the next record of UNIT whole (no format), without its line end. A record of more than
//! MAX_RECORD characters gives RECORD_TOO_LONG, REC holding its first MAX_RECORD characters; the
//! unit then stays after them.
int read_record(int UNIT, std::string& REC);
//! Writes REC as one record of UNIT.
int write_record(int UNIT, std::string_view REC);
//! Writes NREC records of RECLEN characters each, laid one after another in DATA, as NREC calls
//! of write_record would, at a fraction of their cost. NDONE: the records written before the
//! first that failed (NREC when none did); the status is that record's, and none after it is
//! written. A record cut at the unit's record length is written cut and the others go on; the
//! status is then RECORD_OVERFLOW. Each record counts as one transfer for fail_unit_write.
int write_records(int UNIT, const char* DATA, std::size_t RECLEN, int NREC, int& NDONE);

template<class... A>
int write(int UNIT, std::string_view FMT, const A&... a)
{
  const auto v = out_items(a...);
  return write_items(UNIT, FMT, v);
}
template<class... A>
int write_checked(int UNIT, std::string_view FMT, const A&... a)
{
  const auto v = out_items(a...);
  return write_items(UNIT, FMT, v, WriteOptions{.report_overflow = true});
}
template<class... A>
int read(int UNIT, std::string_view FMT, A&&... a)
{
  const auto v = in_items(a...);
  return read_items(UNIT, FMT, v);
}
template<class... A>
int write_list(int UNIT, const A&... a)
{
  const auto v = out_items(a...);
  return write_list_items(UNIT, v);
}

// Unformatted sequential records: [len:4 LE][bytes][len:4 LE].
struct Bytes {
  const void* p;
  std::size_t n;
};
struct MutBytes {
  void* p;
  std::size_t n;
};
//! Writes the pieces one after another as one record.
int write_unformatted(int UNIT, std::span<const Bytes> PIECES);
//! Writes NREC records of RECLEN bytes each, taken one after another from DATA, as NREC records
//! (as NREC calls of write_unformatted would, at a fraction of their cost: the lines of one
//! interface record go out together). NDONE: the records written before the first that failed
//! (NREC when none did); the status is that record's, and none after it is written. Each record
//! counts as one transfer for fail_unit_write.
int write_unformatted_records(int UNIT, const void* DATA, std::size_t RECLEN, int NREC, int& NDONE);
//! Reads the next record into the pieces in order; a record shorter than the pieces gives
//! TOO_MUCH_DATA (the pieces filled so far keep their data); the rest of a longer record is
//! skipped. RECLEN (optional) receives the record's length in bytes.
int read_unformatted(int UNIT, std::span<const MutBytes> PIECES, std::size_t* RECLEN = nullptr);

template<class T>
Bytes as_bytes_of(const T& x) requires std::is_trivially_copyable_v<T>
{
  return Bytes{&x, sizeof(T)};
}
template<class T, std::size_t N>
Bytes as_bytes_of(std::span<T, N> x)
{
  return Bytes{x.data(), x.size_bytes()};
}
template<class T>
MutBytes as_mut_bytes_of(T& x) requires std::is_trivially_copyable_v<T>
{
  return MutBytes{&x, sizeof(T)};
}
template<class T, std::size_t N>
MutBytes as_mut_bytes_of(std::span<T, N> x)
{
  return MutBytes{x.data(), x.size_bytes()};
}

// Direct-access records: record REC (from 1) of a unit opened with direct = true covers the bytes
// (REC - 1) * recl .. REC * recl - 1 of its file.

//! Writes the pieces one after another as record REC; a record shorter than recl is filled with
//! zero bytes. RECORD_OUT_OF_RANGE for REC < 1, RECORD_OVERFLOW for pieces longer than recl,
//! MIXED_ACCESS on a unit not opened for direct access. A failed write is kept as the unit's
//! error, like a sequential one.
int write_direct(int UNIT, int REC, std::span<const Bytes> PIECES);
//! Reads the first bytes of record REC into the pieces in order. NO_SUCH_RECORD for a record
//! that does not lie wholly within the file, TOO_MUCH_DATA for pieces longer than recl,
//! RECORD_OUT_OF_RANGE and MIXED_ACCESS as for write_direct.
int read_direct(int UNIT, int REC, std::span<const MutBytes> PIECES);

// ---------------------------------------------------------------------------------------------
// Internal files
// ---------------------------------------------------------------------------------------------

//! An internal file of NREC records of RECLEN characters each, stored one after another (a
//! character array). A single text is the internal file of one record.
struct InternalFile {
  char* base;
  int reclen;
  int nrec = 1;
};

//! Writes into the records of BUF, blank-filling each record it writes; a record longer than
//! RECLEN, or more records than NREC, gives RECORD_OVERFLOW (what fits is kept) and ends the
//! transfer at that record: the records a format would make beyond it are never made.
int write_internal_items(InternalFile BUF,
                         std::string_view FMT,
                         std::span<const OutItem> ITEMS,
                         WriteOptions OPTS = {});
//! Reads from the records of BUF; reading past the last record gives END_OF_FILE.
int read_internal_items(std::string_view BUF,
                        int RECLEN,
                        std::string_view FMT,
                        std::span<const InItem> ITEMS);

template<class... A>
int write_internal(Chars BUF, std::string_view FMT, const A&... a)
{
  const auto v = out_items(a...);
  return write_internal_items(InternalFile{BUF.data(), BUF.size(), 1}, FMT, v);
}
template<class... A>
int read_internal(std::string_view BUF, std::string_view FMT, A&&... a)
{
  const auto v = in_items(a...);
  return read_internal_items(BUF, static_cast<int>(BUF.size()), FMT, v);
}

// ---------------------------------------------------------------------------------------------
// Process services
// ---------------------------------------------------------------------------------------------

//! Flushes and closes every unit, removes scratch files, and ends the process with STATUS.
//! When output was lost (a file's first write or close error, kept by its unit; see
//! lost_output), each such file is reported on standard error as "Error writing ", its name, ": "
//! and the status text, and the process ends with status 1 instead of 0 (a non-zero STATUS
//! stays).
[[noreturn]] void exit_process(int STATUS);
//! A stop without message: exit_process(0).
[[noreturn]] void stop();
//! Writes TEXT to standard error and carries on; never waits for input.
void pause(std::string_view TEXT);
//! Opens each of descriptors 0, 1 and 2 that is not open (fcntl F_GETFD fails with EBADF) on
//! /dev/null: standard input read-only, standard output and error write-only. Called at process
//! start before any file is opened, so that no file of the run takes a standard stream's number
//! (a listing on descriptor 2 once received the warnings meant for standard error). True when
//! all three are open afterwards; false when /dev/null cannot be opened, the descriptors from the
//! one that failed left as they were: the run goes on as it would have, with nothing to tell.
bool open_standard_descriptors();
//! Closes every unit (flushing, removing scratch files) without ending the process; the exit
//! path's first step. The table returns to its start state; the lost output found stays listed.
void close_all_units();

//! A file whose output did not all reach it: its name ("standard output" for the standard
//! stream) and the first write or close error of its unit.
struct LostOutput {
  std::string name;
  int status = 0;
};
//! The files that lost output so far: every connected unit whose first write or close error is
//! set, and every unit closed with one. Scratch files and files deleted at their close do not
//! count: their content was meant to go; standard error does not either, having no reader to
//! tell. Each name once, the first status kept.
std::vector<LostOutput> lost_output();

//! Tests: the NTH record transfer from now on (1: the next) that writes on UNIT fails as if the
//! operating system had refused it with error ERR (its bytes do not reach the file); NTH 0
//! cancels. A flush counts as one transfer, and so does a close (which flushes). The unit keeps
//! the error like any real one. Ends with the unit's close.
void fail_unit_write(int UNIT, int NTH, int ERR);

//! Tests: as fail_unit_write for the unit that next opens a file named FILE (its last name
//! component compared), counted from that open: a file that the program opens itself can fail.
//! NTH 0 cancels; close_all_units forgets every such failure.
void fail_file_write(std::string_view FILE, int NTH, int ERR);

} // namespace platform

#endif // PLATFORM_RECIO_H
