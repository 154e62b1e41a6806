// sequential_lines.h: what the sequential reader's two files share, within the library: the
// statuses a line read returns beside the record I/O service's, the forms of a line, and the
// reads of lines, numbers and text and the reader's refusals that sequential_lines.cpp holds.
#ifndef HELVIK_SEQUENTIAL_LINES_H
#define HELVIK_SEQUENTIAL_LINES_H

#include <climits>
#include <cstddef>
#include <span>
#include <string_view>

#include "helvik/blocks.h"
#include "helvik/sequential_format.h"
#include "platform/text.h"

namespace helvik {

//! The words a packed line of LINE characters takes.
inline constexpr int LINE_WORDS = (LINE - 1) / 4 + 2;
//! What reading a record's numbers or lines met where more were due: the end of the file or a
//! record of fewer reals. No status of the record I/O service has this value.
inline constexpr int RECORD_ENDS = INT_MIN;
//! What reading a line met where a header (or a continuation of a type 2, 3 or 5 record) was
//! due: no name and four numbers, or, unformatted, a record other than a header's 24 bytes. No
//! status of the record I/O service has this value.
inline constexpr int NO_HEADER = INT_MIN + 1;
//! What reading a line met where a record's continuation or the next header was due: a wholly
//! blank line (unformatted, an empty record), four zeros within the record or a line between
//! records, as the lines after it tell (past_blank_lines). No status of the record I/O service
//! has this value.
inline constexpr int BLANK_LINE = INT_MIN + 2;
//! What reading a line of numbers of a record read by its count met: a line whose columns 1-8
//! hold a record's name, the header of the record after it. No status of the record I/O service
//! has this value.
inline constexpr int RUNS_OVER = INT_MIN + 3;

// How a formatted line is read: a header (its name and four numbers); a continuation of a type
// 2, 3 or 5 record (the same form, a blank name marking it); a line of a record read by its
// count (columns 1-8 not read).
enum class LineForm { HEADER, CONTINUATION, NUMBERS };

// What reading a continuation line of four numbers gave.
enum class Continuation {
  STORED, // the numbers are in the record
  ENDED,  // the record has no more: the file's end is kept for the next read, or the header
          // of the next record met becomes the read-ahead
  FAILED  // a read failure or no header where one was due, reported for ROUTINE (IERR)
};

// The words of a line of CHARS characters (0: 72) once packed.
inline int line_words(int CHARS)
{
  const int n = CHARS > 0 ? CHARS : LINE;
  return (n - 1) / 4 + 2;
}

// The record being read gives COUNT values (text lines when TEXT_LINES), of which HELD have come
// with its header.
inline void begin_record(ResultsFile& F, long long COUNT, long long HELD, bool TEXT_LINES)
{
  F.record.count = COUNT;
  F.record.held = HELD;
  F.record.text_lines = TEXT_LINES;
}

// A record of the input slot begins at LINE: the unpointed fields of the lines before it are
// dropped (its own header may be among those kept, read ahead as the end of the record before
// it). Out of line: sound files note none.
[[gnu::noinline]] void unpointed_from(long long LINE);

// A header (FORM HEADER) or a continuation of a type 2, 3 or 5 record: the name (blank on
// continuations, its unprintable bytes made '?') and four numbers. Where a header is due, only
// a header: a record's name and four numbers, or a line (record) of nothing, passed over; a line
// of a blank name and numbers (anything in columns 9 on), or of a name no record has, is refused
// (NO_HEADER), as is, unformatted, a record other than a header's 24 bytes.
int read_line(ResultsFile& F, LineForm FORM, platform::FixedText<8>& NAME, Quad& X);

// A line (continuation) of four values read into R(K .. K + 3) of a record read by its count,
// whose first HELD values (1 to 4) are the record's: they count among the values it holds, and
// the rest, after its count, are the writer's padding, zeros; any other value there (a member
// written after a set's count, of either sign) marks the record as running on. However long the
// record, and in however many pieces it is read, only its last line can have padding.
void count_continuation(ResultsFile& F, std::span<const float> R, int K, int HELD);

// The numbers X of a record read by its count: its continuation lines (formatted, columns 1-8
// not read) or one record of reals (unformatted), each counted in the record's values held as
// it arrives. Returns 0, the read status, or RECORD_ENDS where the record ends before its
// count: the end of the file, or a record of fewer reals than DUE (at least X's; those beyond
// X are passed over), whose reals count among those held; where it ends at the header of the
// record after it (formatted, a line of a record's name; unformatted, a record of a header's
// 24 bytes and a record's name), or at an empty record (unformatted), the refusal's kind is
// noted for ends_short. Formatted, a wholly blank line is four of its values, zeros.
int read_numbers(ResultsFile& F, std::span<float> X, std::size_t DUE = 0);

// A text line of CHARS characters (0: 72), blank-filled: formatted the line from column 1 (72)
// or column 9 (CHARS), unformatted a record of the line's characters, whatever it holds.
// HEADER, when given, gets the name of the header the line (record) reads as, if it does: a
// record's name and four numbers, unformatted a record of a header's 24 bytes whose first 8 hold
// a record's name, however few characters the line has (else blank). Returns 0 or the read
// status.
int read_text(ResultsFile& F,
              int CHARS,
              platform::FixedText<LINE>& TEXT,
              platform::FixedText<8>* HEADER = nullptr);

void read_failed(const ResultsFile& F, std::string_view ROUTINE, int IOS, int& IERR);

// The end of the file where a header is due: -7301, with the reader's lines unless the caller
// names the file's end itself (F's refusals_named).
void end_of_file(const ResultsFile& F, std::string_view ROUTINE, int& IERR);

// A buffer too small for the piece that must come next: the record is refused.
void area_refused(std::string_view ROUTINE, std::string_view NAME, int NEED, int CAP, int& IERR);

// The record being read ends where it should not: its values (text lines) run past the end of
// the file, into a record of fewer reals or into a continuation of another name before its
// header's count (SHORT_RECORD); into the header of the record after it, a line (formatted) or a
// record (unformatted) of a record's name where its numbers are due (RUNS_OVER, noted by the read
// of its numbers, or the header kept as the read-ahead); or at an empty record where a record of
// its reals is due (BLANK_LINE, noted where it was read). Refused (-7326, -7327) with the count and
// what the file held, both kept for the caller with the record's name and line and the place met;
// nothing after it is read. The reader's own lines are left to a caller that names its refusals.
void ends_short(ResultsFile& F, std::string_view ROUTINE, int& IERR);

// The record being read, by its count, whose header's length word X1 is no whole number within
// the integers (a fraction, beyond them, or not a number), or, where the caller names the
// refusal, is below 1: refused (-7326, -7327) before a line of it is read. Rounded, the count would
// read another number of values than the one written: the lines after the record taken as its own,
// or its own last line left where the next header is due. Kept for the caller: the record and X1.
// Out of line: a writer writes its counts whole.
[[gnu::noinline]] void length_not_whole(ResultsFile& F, float X1, int& IERR);

// No header where one is due, at the line (record) just read: refused (-7326, -7327), the place
// and BEFORE, the record read before it (whose count may disagree with what it holds), kept for
// the caller; nothing after it is read. The reader's own lines are left to a caller that names
// its refusals.
void no_header(ResultsFile& F, const RecordRead& BEFORE, std::string_view ROUTINE, int& IERR);

// Reads the next continuation line of the record into R(K .. K + 3), which the caller has made
// sure lie within the area: a line due first. A wholly blank line (an empty record) is four
// zeros of a record read BY_COUNT (of type 0 or 1, its values' line, the record's first noted as
// its blank line); of a record of type 2, 3 or 5, past_blank_lines tells.
Continuation read_continuation(ResultsFile& F,
                               std::string_view ROUTINE,
                               std::span<float> R,
                               int K,
                               int& IERR,
                               bool BY_COUNT = false);

// Reads text lines I .. M of CHARS characters (0: 72) packed into R(POS) on, within CAP words;
// before each line its words are checked against the area: the first line of the call must
// fit (else -7304), a later one that does not fit ends the piece with 7304 and the line kept in
// the pending numbers. Each line read counts in the record's lines held, and is echoed at print
// level 1 or more with its control characters (NUL padding) as blanks. The end of the file
// where a line is due refuses the record as short. False after a failure (IERR).
bool read_lines(ResultsFile& F,
                std::string_view ROUTINE,
                std::string_view NAME,
                std::span<float> R,
                int CAP,
                int& POS,
                int I,
                int M,
                int CHARS,
                int& IERR);

} // namespace helvik

#endif // HELVIK_SEQUENTIAL_LINES_H
