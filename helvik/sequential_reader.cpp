// sequential_reader.cpp: results records read from formatted and unformatted sequential results
// files (GREC73, GREM73) by their headers' counts: the next header with the control records
// "IEND", "ENDFILE", "IRECSIZE", "FORMAT16", "FORMAT24" and the pointer-table declarations,
// then each kind of record (text, wall pressures, name records, records of numbers by their
// length word, continued records), and the rest of a record passed over before the next;
// sequential_lines.cpp reads their lines, sequential_writer.cpp writes them.
//
// A record is read by its header's count, as the format reads it: its text lines whatever they
// hold (formatted (A) or (8X,A); unformatted a record of the line's characters, a shorter one
// blank-filled), the numbers of a type 0 or 1 record from continuation lines (8X,4E16.8)
// whatever columns 1-8 hold but a record's name, or from records of reals. Only where the
// format itself marks the end does a record end early: a type 2, 3 or 5 record at the next line
// (record) with a name, a type 0 or 1 record without a record size at a continuation with a name.
// Damage is told by the structure alone: where a header is due, a line that is no record's name
// and four numbers (a blank name with numbers, an unformatted record other than a header's 24
// bytes); a record of reals shorter than the values due; the end of the file within a record; a
// type 0 or 1 record whose count runs over the next header (a line, or an unformatted record, of
// a record's name where its values are due). A wholly blank line (an empty record) is four blank
// fields, zeros, within a record: among a count's values, or before a continuation of a type 2,
// 3 or 5 record; where a header is due, and after a type 2, 3 or 5 record before the next header,
// it is passed over, the lines so passed over after a record kept for the caller.
//
// Per slot of the results-file table the reader keeps a read-ahead: the header line it met while
// looking for the end of a record (its name in the slot's last record name, its numbers in the
// pending numbers of the slot's width); and, for a record cut to the caller's buffer, word 1 of
// the pending numbers (the words of a type 0 or 1 record still to come) and words 2 to 4 (the
// characters of a line, the next line and the line count of a text record).
#include "helvik/sequential.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "helvik/blocks.h"
#include "helvik/catalogue.h"
#include "helvik/ptable.h"
#include "helvik/sequential_format.h"
#include "helvik/sequential_lines.h"
#include "helvik/status.h"
#include "helvik/words.h"
#include "platform/recio.h"
#include "shell/iostxt.h"
#include "vks/packtext.h"

namespace helvik {

namespace {

//! The most numbers of a pointer-table declaration (name, code and three ranges, the width).
constexpr int MAX_DECLARED = 8;
// The reader's refusal of a text record whose count of lines is no whole number.
constexpr std::string_view TEXT_COUNT_FMT =
  "('     Text line count is no whole number. IDGR: ',A8,'  LINES:',1P,E16.8)";

// Whether the first numbers X of a declaration of NAME have the layout its writer gives it: N
// numbers, N = -X1, a count of 1 to 3 (code N - 1), or the code in X2 with N = max(NREF + 2, 4)
// (max(NREF + 3, 4) in double precision); a code of 1 to 3 references and a type of 0 to 5, and
// for a name of the datatype table its own code.
bool declaration_layout(std::string_view NAME, const Quad& X)
{
  const long long n = -static_cast<long long>(rounded(X[0])); // the lowest integer has no negation
  if (n >= 1 && n <= 3)
    return true;
  const int code = rounded(X[1]);
  const int P = code / 100;
  const int nref = code % 10;
  const int type = code % 100 / 10;
  if (code < 0 || P > 2 || nref > 3 || type > 5)
    return false;
  if (n != (P == 2 ? std::max(nref + 3, 4) : std::max(nref + 2, 4)))
    return false;
  const int own = datatype_code(NAME);
  return own < 0 || platform::trim(NAME).empty() || own == code % 100;
}

// Whether a header of NAME whose first numbers X begin with a negative one declares a table:
// always on an unformatted file whose refusals no caller names. Else, for a group active already
// or of type 2, 3 or 4 the first number is a field of the record itself (a negative node number,
// say), as the copy's reader of a model file reads it: the record is read and judged by its
// words, in either form. Unless X is a declaration: of a double-precision group on a formatted
// file, the only one a writer makes for such a group there; on an unformatted file, whole and of
// a declaration's layout (a negative node number of -1 to -3 still reads as one: the caller
// names the record after a refusal that follows, RFTAB's record_declared).
bool declares(const ResultsFile& F, std::string_view NAME, const Quad& X)
{
  if (!is_formatted(F) && !F.refusals_named)
    return true;
  int ind = 0, nref = 0, type = 0, status = 0;
  LOCI73(NAME, ind, nref, type, status);
  if (!(status == 0 && ind > 0) && type != 2 && type != 3 && type != 4)
    return true;
  if (!is_formatted(F))
    return whole_word(X[0]) && declaration_layout(NAME, X);
  return rounded(X[0]) <= -4 && rounded(X[1]) / 100 == 2 && declaration_layout(NAME, X);
}

// A pointer-table declaration (a header whose first number N is negative): the table is made on
// the output file by PTAB73. A header whose numbers have no declaration's layout is refused
// (-7326, -7327) with its name and numbers, and nothing after it is read. False after a
// failure (IERR).
bool declaration(ResultsFile& F, std::string_view NAME, const Quad& X, int& IERR)
{
  if (!declaration_layout(NAME, X)) {
    IERR = is_formatted(F) ? -rdb::FORMATTED_READ_ERROR : -rdb::UNFORMATTED_READ_ERROR;
    platform::write(
      listing(), "('     Not a pointer table declaration of its layout. IDGR: ',A8)", name8(NAME));
    platform::write(listing(), "(5X,1P,4E16.8)", std::span<const float>(X));
    error_return("GREC73", IERR);
    return false;
  }
  const int n = -rounded(X[0]);
  std::array<float, MAX_DECLARED> d{};
  std::copy(X.begin(), X.end(), d.begin());
  int code = 0;
  std::array<int, 3> dims{};
  if (n <= 3) {
    code = n - 1;
    dims = {rounded(X[1]), rounded(X[2]), 0};
  } else {
    code = rounded(X[1]);
    dims = {rounded(X[2]), rounded(X[3]), 0};
    if (n > MAX_DECLARED) {
      area_refused("GREC73", NAME, n, MAX_DECLARED, IERR);
      return false;
    }
    if (n > 4) {
      begin_record(F, n, 4, false);
      const int ios =
        read_numbers(F, std::span<float>(d).subspan(4, static_cast<std::size_t>(n - 4)));
      if (ios == RECORD_ENDS) {
        ends_short(F, "GREC73", IERR);
        return false;
      }
      if (ios != 0) {
        read_failed(F, "GREC73", ios, IERR);
        return false;
      }
      dims[2] = rounded(d[4]);
    }
  }
  const int nref = ((code % 10) + 10) % 10;
  if (RFTAB.output > 0) {
    if (n > nref + 2 && nref + 3 <= n && rounded(d[static_cast<std::size_t>(nref + 2)]) == 24) {
      RFTAB.out().width = 24; // a double-precision group
      code = 200 + code % 100;
    } else {
      RFTAB.out().width = F.width;
    }
  }
  int status = 0;
  PTAB73(NAME, dims, code, status);
  if (status < 0) {
    IERR = status;
    error_return("GREC73", IERR);
    return false;
  }
  return true;
}

// Whether the first number of a header of NAME is its record's length word (word 1), its count:
// of a record that next_sequential reads by it (read_numbered_record), of type 0 or 1 or of a
// name the datatype table lacks; not a text record's or a wall-pressure record's, which are
// counted by other words. Out of line: only a negative first number asks.
[[gnu::noinline]] bool length_first(std::string_view NAME)
{
  if (platform::text_eq(NAME, "TEXT") || platform::text_eq(NAME, "DATE") ||
      platform::text_eq(NAME, "BNWALO") || platform::text_eq(NAME, "BEWALO1"))
    return false;
  int ind = 0, nref = 0, type = 0, status = 0;
  LOCI73(NAME, ind, nref, type, status);
  return type == 0 || type == 1;
}

// Whether the line (record) just read, of a blank name and numbers where a header is due (a
// continuation, foreign to no name), follows at once a declaration of a name whose first number
// is its length word (length_first; RFTAB's declared) in F, a file whose refusals the caller names:
// the declaration's layout was that of a record's header whose length word is negative (-1 to -3
// are a short declaration's count), whose lines follow it. Out of line: sound files never come
// here.
[[gnu::noinline]] bool declared_length(const ResultsFile& F)
{
  const DeclarationRead& d = RFTAB.declared;
  return F.refusals_named && d.slot == RFTAB.input && d.line == F.record.line &&
         d.last + 1 == F.lines_read && !F.refusal.foreign && F.refusal.at_name.trimmed().empty();
}

// One GREC73 on a sequential file: the file, the caller's area (cap the words it may take), the
// words returned, the caller's MAXW and status, and the header line read (its name and numbers).
struct SequentialRead {
  ResultsFile& F;
  std::span<float> RBUF;
  int cap = 0;
  int& NW;
  int& MAXW;
  int& IERR;
  std::string_view nm{};
  Quad X{};
};

//! The next record's header line into NAME and X (a line left pending first), passing the
//! lines that only set the file's state: declarations, "IRECSIZE", the "FORMAT" widths (24
//! returns 7354) and blank names. False when GREC73 ends on it: the end of the file, "ENDFILE",
//! "IEND" (7301, 7302, its numbers returned) or a failure.
bool next_header(SequentialRead& R, platform::Chars IDGR, platform::FixedText<8>& name)
{
  ResultsFile& F = R.F;
  Quad& X = R.X;
  for (;;) {
    long long line = F.ahead_line;
    if (!F.last_name.trimmed().empty()) {
      name = F.last_name;
      F.last_name.fill();
      X = F.pending[wide(F) ? 1 : 0];
      F.pending[wide(F) ? 1 : 0] = {};
    } else {
      const int ios = read_line(F, LineForm::HEADER, name, X);
      line = F.lines_read;
      if (ios == platform::ios::END_OF_FILE)
        return end_of_file(F, "GREC73", R.IERR), false;
      if (ios == NO_HEADER && declared_length(F)) // a record's header, not a declaration
        return length_not_whole(F, RFTAB.declared.word, R.IERR), false;
      if (ios == NO_HEADER) { // F.record is still the record read before
        RFTAB.unheaded = {.slot = RFTAB.input, .line = F.lines_read, .values = X};
        return no_header(F, F.record, "GREC73", R.IERR), false;
      }
      if (ios != 0)
        return read_failed(F, "GREC73", ios, R.IERR), false;
    }
    IDGR.assign(name.view());
    const bool blank = name.trimmed().empty();
    const bool end = platform::text_eq(name.view(), "ENDFILE");
    // A line of blank name is passed over below, no record; nor is the file's end, which a
    // record read up to the next name leaves as "ENDFILE" for this read.
    if (!blank && !end) {
      F.before = F.record;
      F.record.name = name;
      F.record.line = line;
      F.record.runs_on = false;
      F.blank_within = 0;
      F.blank_after = 0;
      if (RFTAB.unpointed.count > 0 && RFTAB.unpointed.slot == RFTAB.input)
        unpointed_from(line);
    }
    if (print_level() >= 3)
      platform::write(
        listing(), "('     GREC73, IDGR: ',A8,1P,4E16.8)", name, std::span<const float>(X));
    else if (print_level() >= 2)
      platform::write(listing(), "('     GREC73, IDGR: ',A8)", name);
    if (end)
      return end_of_file(F, "GREC73", R.IERR), false;
    const std::string_view nm = name.view();
    R.NW = rounded(X[0]);
    if (X[0] < 0.0f && R.NW < 0 && declares(F, nm, X)) {
      // Of a file whose refusals the caller names, a record whose first number is its length
      // word and has no declaration's layout, or is no whole number, is refused for that word:
      // no writer declares a table so.
      if (F.refusals_named && length_first(nm) &&
          (X[0] != std::trunc(X[0]) || !declaration_layout(nm, X)))
        return length_not_whole(F, X[0], R.IERR), false;
      if (!declaration(F, nm, X, R.IERR))
        return false;
      if (F.refusals_named && length_first(nm))
        RFTAB.declared = {
          .slot = RFTAB.input, .word = X[0], .line = F.record.line, .last = F.lines_read};
      else if (F.refusals_named && !is_formatted(F) && RFTAB.record_declared.slot != RFTAB.input)
        RFTAB.record_declared = {
          .slot = RFTAB.input, .name = name, .line = F.record.line, .first = X[0]};
      continue;
    }
    if (platform::text_eq(nm, "IEND")) {
      if (R.cap < 4)
        return area_refused("GREC73", nm, 4, R.cap, R.IERR), false;
      std::copy(X.begin(), X.end(), R.RBUF.begin());
      if (R.NW == 0 || R.NW == 2 || R.NW == 4) {
        R.IERR = rdb::END_OF_FILE;
        if (print_level() >= 1)
          platform::write(listing(), "('     End of result file data.')");
      } else if (R.NW == 1) {
        R.IERR = rdb::END_OF_SUPERELEMENT;
        if (print_level() >= 1)
          platform::write(listing(), "('     End of superelement results.')");
      }
      R.NW = std::clamp(R.NW, 0, 4);
      return false;
    }
    if (platform::text_eq(nm, "IRECSIZE")) {
      F.record_size = rounded(X[1]);
      continue;
    }
    if (is_format_name(nm)) {
      // "FORMAT16" and "FORMAT24", and any other "FORMAT" record whose second number is one of
      // the two widths, switch the file's numbers; others are ordinary records.
      const int width = platform::text_eq(nm, "FORMAT16")   ? 16
                        : platform::text_eq(nm, "FORMAT24") ? 24
                                                            : whole(X[1]);
      if (width == 16) {
        F.width = 16;
        continue;
      }
      if (width == 24) {
        F.width = 24;
        R.IERR = rdb::PRECISION_CHANGED;
        R.NW = 0;
        return false;
      }
    }
    if (blank) // a wholly blank line (an empty record) where a header is due: passed over
      continue;
    return true;
  }
}

//! The area is too small for NEED words: GREC73's refusal.
void refuse(SequentialRead& R, int NEED)
{
  area_refused("GREC73", R.nm, NEED, R.cap, R.IERR);
}

// Whether COUNT, a text record's count of its lines, is a whole number below 2^31 in size, which
// converts to an int exactly (rounded() would take 2147483520, the largest such real, for
// 2^31 - 1).
bool whole_count(float COUNT)
{
  return std::fabs(COUNT) < 2147483648.0f && COUNT == std::nearbyint(COUNT);
}

// The text record being read ("TEXT", "DATE", or one of name and description lines), whose count
// of lines COUNT (its word WORD) is no whole number within the integers (a fraction, 2^31 or more
// in size, or not a number): refused (-7326, -7327) before a line of it is read, as a record's
// length word is. Rounded, the count would take the next record's header as a text line, or
// leave a text line where the next header is due. Kept for the caller: the record, COUNT and
// WORD. Out of line: a writer writes its counts whole.
[[gnu::noinline]] void text_count_not_whole(ResultsFile& F, float COUNT, int WORD, int& IERR)
{
  IERR = is_formatted(F) ? -rdb::FORMATTED_READ_ERROR : -rdb::UNFORMATTED_READ_ERROR;
  F.refusal = {
    .kind = ReadRefusal::TEXT_COUNT_NOT_WHOLE, .word = COUNT, .record = F.record, .at = WORD};
  if (F.refusals_named)
    return;
  platform::write(listing(), TEXT_COUNT_FMT, F.record.name, COUNT);
  error_return("GREC73", IERR);
}

//! A "TEXT" or "DATE" record: its length word, the header's numbers, then its text lines, as
//! many as its count (word 4), a whole number (text_count_not_whole, else).
void read_text_record(SequentialRead& R)
{
  const float count = R.X[2];
  if (!whole_count(count)) {
    R.NW = 0;
    return text_count_not_whole(R.F, count, 4, R.IERR);
  }
  const int lines = static_cast<int>(count);
  if (R.cap < 5 + LINE_WORDS && lines >= 1)
    return refuse(R, 5 + LINE_WORDS);
  if (R.cap < 5)
    return refuse(R, 5);
  std::copy(R.X.begin(), R.X.end(), R.RBUF.begin() + 1);
  int pos = 6;
  begin_record(R.F, lines, 0, true);
  if (!read_lines(R.F, "GREC73", R.nm, R.RBUF, R.cap, pos, 1, lines, 0, R.IERR))
    return;
  if (R.IERR == rdb::GROUP_LONGER_THAN_BUFFER)
    R.MAXW = pos - 1;
  R.NW = pos - 1;
  R.RBUF[0] = static_cast<float>(R.NW);
}

//! A "BNWALO" or "BEWALO1" record: its length word (from the header's counts), the header's
//! numbers, then its numbers up to the area's end (7304 when cut).
void read_wall_record(SequentialRead& R)
{
  if (R.cap < 5)
    return refuse(R, 5);
  std::copy(R.X.begin(), R.X.end(), R.RBUF.begin() + 1);
  const double i3 = rounded(R.X[2]);
  const double i4 = rounded(R.X[3]);
  const double len = platform::text_eq(R.nm, "BNWALO") ? (i3 + 1) * i4 + 5 : (3 * i3 + 4) * i4 + 6;
  const int L = std::max(5, clamp_int(len));
  R.RBUF[0] = static_cast<float>(L);
  R.NW = L;
  const bool formatted = is_formatted(R.F);
  R.F.pending[0][0] = 0.0f;
  if (R.cap < L) {
    // Formatted, whole lines: a line read in part would lose its last numbers to the rest, which
    // GREM73 reads by the count kept. Unformatted, the rest of the one record is passed over.
    R.NW = formatted ? 5 + 4 * ((R.cap - 5) / 4) : R.cap;
    R.IERR = rdb::GROUP_LONGER_THAN_BUFFER;
    if (formatted)
      R.F.pending[0][0] = static_cast<float>(L - R.NW);
  }
  // The count the header gives: the values after the length word. Unformatted, the record of
  // values tells its count whole, even when cut.
  begin_record(R.F, L - 1LL, 4, false);
  const int ios = read_numbers(
    R.F, R.RBUF.subspan(5, static_cast<std::size_t>(R.NW - 5)), static_cast<std::size_t>(L - 5));
  if (ios == RECORD_ENDS)
    return ends_short(R.F, "GREC73", R.IERR);
  if (ios != 0)
    read_failed(R.F, "GREC73", ios, R.IERR);
}

//! A type-4 record: the header's numbers, its name lines (never split) and its data lines, by
//! its counts (words 3 and 4), whole numbers (text_count_not_whole, else, as is a word 1 that is
//! not finite, which the record's length replaces). Name lines beyond the
//! area are refused (-7304), the refusal kept for the caller (NAME_LINES_BEYOND).
void read_named_record(SequentialRead& R)
{
  if (R.cap < 4)
    return refuse(R, 4);
  // Word 1, which the record's length takes the place of, holds a number all the same: one that
  // is not finite is refused as in any other word.
  if (!std::isfinite(R.X[0])) {
    R.NW = 0;
    return text_count_not_whole(R.F, R.X[0], 1, R.IERR);
  }
  // Words 3 and 4, its name and description lines as 100 x lines + characters: whole numbers.
  for (const int k : {2, 3}) {
    if (!whole_count(R.X[static_cast<std::size_t>(k)])) {
      R.NW = 0;
      return text_count_not_whole(R.F, R.X[static_cast<std::size_t>(k)], k + 1, R.IERR);
    }
  }
  std::copy(R.X.begin(), R.X.end(), R.RBUF.begin());
  const int NT = static_cast<int>(R.X[2]);
  const int ND = static_cast<int>(R.X[3]);
  int pos = 5;
  const int nt_chars = std::clamp(NT % 100, 0, LINE);
  const int nt_lines = std::max(NT / 100, 0);
  if (nt_lines >= 1 && pos + nt_lines * line_words(nt_chars) - 1 > R.cap) { // never split
    R.F.refusal = {.kind = ReadRefusal::NAME_LINES_BEYOND,
                   .word = R.X[2],
                   .record = R.F.record,
                   .at = (R.cap - pos + 1) / line_words(nt_chars)};
    return refuse(R, pos + nt_lines * line_words(nt_chars) - 1);
  }
  const int nd_lines = std::max(ND / 100, 0);
  begin_record(R.F, static_cast<long long>(nt_lines) + nd_lines, 0, true);
  if (!read_lines(R.F, "GREC73", R.nm, R.RBUF, R.cap, pos, 1, nt_lines, nt_chars, R.IERR))
    return;
  if (!read_lines(R.F,
                  "GREC73",
                  R.nm,
                  R.RBUF,
                  R.cap,
                  pos,
                  1,
                  nd_lines,
                  std::clamp(ND % 100, 0, LINE),
                  R.IERR))
    return;
  if (R.IERR == rdb::GROUP_LONGER_THAN_BUFFER)
    R.MAXW = pos - 1;
  R.NW = pos - 1;
  R.RBUF[0] = static_cast<float>(R.NW);
}

//! A type-0 or type-1 record of L words (its length word in the header): on a formatted file
//! its numbers in whole lines of four; else in pieces of the declared record size, or without
//! one as continuations (names and four numbers). Words left unread are kept pending (7304).
void read_numbered_record(SequentialRead& R, bool FORMATTED)
{
  // The count as written: R.NW is it rounded, the same float only when it is whole. Refused,
  // the record returns no words; so, where the caller names the refusal, is a count below 1 (a
  // record of no words, not even its length word) or from 2^31 on (the rounding's bound).
  if (static_cast<float>(R.NW) != R.X[0] ||
      (R.F.refusals_named && (R.NW < 1 || R.X[0] >= MOST_WORD))) {
    R.NW = 0;
    return length_not_whole(R.F, R.X[0], R.IERR);
  }
  if (R.cap < 4)
    return refuse(R, 4);
  std::copy(R.X.begin(), R.X.end(), R.RBUF.begin());
  ResultsFile& F = R.F;
  const int L = R.NW;
  begin_record(F, L, 4, false);
  Quad& pend = F.pending[0];
  if (FORMATTED) {
    int C = L;
    pend[0] = 0.0f;
    if (R.cap < L) {
      R.IERR = rdb::GROUP_LONGER_THAN_BUFFER;
      C = 4 * (R.cap / 4);
      pend[0] = static_cast<float>(L - C);
      R.NW = C;
    }
    if (C >= 5) {
      const int ios = read_numbers(F, R.RBUF.subspan(4, static_cast<std::size_t>(C - 4)));
      if (ios == RECORD_ENDS)
        return ends_short(F, "GREC73", R.IERR);
      if (ios != 0)
        read_failed(F, "GREC73", ios, R.IERR);
    }
    return;
  }
  const int rs = F.record_size;
  int k = 5;
  int rest = L - 4;
  pend[0] = 0.0f;
  if (rs >= 1) {
    while (rest > 0) {
      const int c = std::min(rs, rest);
      if (k + static_cast<long long>(c) - 1 > R.cap) {
        R.IERR = rdb::GROUP_LONGER_THAN_BUFFER;
        pend[0] = static_cast<float>(rest);
        break;
      }
      const int ios = read_numbers(
        F, R.RBUF.subspan(static_cast<std::size_t>(k - 1), static_cast<std::size_t>(c)));
      if (ios == RECORD_ENDS)
        return ends_short(F, "GREC73", R.IERR);
      if (ios != 0)
        return read_failed(F, "GREC73", ios, R.IERR);
      k += c;
      rest -= c;
    }
    R.NW = std::max(std::min(L, k - 1), std::min(L, 4));
    return;
  }
  // No record size declared: the continuations are names and four numbers.
  int filled = std::min(L, 4);
  while (rest > 0) {
    if (k + 3 > R.cap) {
      R.IERR = rdb::GROUP_LONGER_THAN_BUFFER;
      R.MAXW = k - 1;
      pend[0] = static_cast<float>(rest);
      break;
    }
    const Continuation got = read_continuation(F, "GREC73", R.RBUF, k, R.IERR, true);
    if (got == Continuation::FAILED)
      return;
    if (got == Continuation::ENDED) // the next header (or the file's end) where words are due
      return ends_short(F, "GREC73", R.IERR);
    count_continuation(F, R.RBUF, k, std::min(rest, 4));
    filled = k - 1 + std::min(rest, 4);
    rest -= std::min(rest, 4);
    k += 4;
  }
  R.NW = filled;
}

//! Types 2, 3 and 5: the header's numbers behind a length word, then continuations of four
//! until the next header (7304 when the area ends first).
void read_continued_record(SequentialRead& R)
{
  if (R.cap < 5)
    return refuse(R, 5);
  std::copy(R.X.begin(), R.X.end(), R.RBUF.begin() + 1);
  R.RBUF[0] = 5.0f;
  R.NW = 5;
  for (int k = 6;; k += 4) {
    if (k + 3 > R.cap) {
      R.IERR = rdb::GROUP_LONGER_THAN_BUFFER;
      R.MAXW = k - 1;
      R.F.continuations_left = true;
      break;
    }
    const Continuation got = read_continuation(R.F, "GREC73", R.RBUF, k, R.IERR);
    if (got == Continuation::FAILED)
      return;
    if (got == Continuation::ENDED)
      break;
    R.NW = k + 3;
    R.RBUF[0] = static_cast<float>(R.NW);
  }
}

//! What the record returned last left unread when the caller reads on without asking for it
//! (GREM73), passed over as its format gives it, so that the next header is read where it is
//! due: the lines (records) of numbers or of text by the count kept, the continuations of a type
//! 2, 3 or 5 record up to the next line with a name, which becomes the read-ahead. What it passes
//! over counts among the values (lines) the record holds; where the file ends or breaks before
//! them, the record is refused as GREM73 refuses it. False after a failure (IERR).
bool pass_over_rest(ResultsFile& F, int& IERR)
{
  const bool continued = F.continuations_left;
  F.continuations_left = false;
  // The record's end was met: its next header waits, a record's name (or "ENDFILE"), which never
  // begins with a blank.
  if (F.last_name.data()[0] != ' ')
    return true;
  // Nothing left, the usual case, is told by three comparisons: no count of numbers left, no
  // text line left to read (a line I of M).
  const Quad& left = F.pending[0];
  if (!continued && !(left[0] >= 0.5f) && !(left[2] >= 0.5f && left[2] <= left[3]))
    return true;
  std::array<float, 4> four{};
  if (continued) {
    for (;;) {
      const Continuation got = read_continuation(F, "GREC73", four, 1, IERR);
      if (got != Continuation::STORED)
        return got == Continuation::ENDED;
    }
  }
  Quad& pend = F.pending[0];
  const bool fmt = is_formatted(F);
  const int rs = F.record_size;
  for (int R = rounded(pend[0]); R > 0;) {
    const int c = !fmt && rs >= 1 ? std::min(rs, R) : std::min(4, R);
    int ios = 0;
    if (fmt) {
      ios = read_numbers(F, std::span<float>(four).first(static_cast<std::size_t>(c)));
    } else if (rs >= 1) {
      ios = read_numbers(F, {}, static_cast<std::size_t>(c)); // the reals read and passed over
      if (ios == 0)
        F.record.held += c;
    } else {
      const Continuation got = read_continuation(F, "GREC73", four, 1, IERR, true);
      if (got == Continuation::FAILED)
        return false;
      ios = got == Continuation::ENDED ? RECORD_ENDS : 0;
      if (ios == 0)
        count_continuation(F, four, 1, c);
    }
    if (ios == RECORD_ENDS)
      return ends_short(F, "GREC73", IERR), false;
    if (ios != 0)
      return read_failed(F, "GREC73", ios, IERR), false;
    R -= c;
    pend[0] = static_cast<float>(R);
  }
  const int M = rounded(pend[3]);
  platform::FixedText<LINE> text;
  for (int I = rounded(pend[2]); I >= 1 && I <= M; ++I) {
    const int ios = read_text(F, std::clamp(rounded(pend[1]), 0, LINE), text);
    if (ios == platform::ios::END_OF_FILE)
      return ends_short(F, "GREC73", IERR), false;
    if (ios != 0)
      return read_failed(F, "GREC73", ios, IERR), false;
    ++F.record.held;
    pend[2] = static_cast<float>(I + 1);
  }
  return true;
}

} // namespace

bool read_by_count(std::string_view NAME)
{
  const int code = datatype_code(NAME);
  const int type = code / 10 % 10;
  return code < 0 || type <= 1 || type == 4 || platform::text_eq(NAME, "BNWALO") ||
         platform::text_eq(NAME, "BEWALO1");
}

bool count_may_be_cause(const RecordRead& BEFORE, bool KNOWN_HEADER)
{
  return BEFORE.line > 0 && !KNOWN_HEADER && read_by_count(BEFORE.name.view());
}

//! GREC73 on a sequential file: what the record before left unread passed over, the next
//! record's header, then the record by its kind.
void next_sequential(platform::Chars IDGR, int& NW, std::span<float> RBUF, int& MAXW, int& IERR)
{
  ResultsFile& F = RFTAB.in();
  const bool fmt = is_formatted(F);
  const int cap = std::max(0, std::min(MAXW, static_cast<int>(RBUF.size())));
  SequentialRead R{.F = F, .RBUF = RBUF, .cap = cap, .NW = NW, .MAXW = MAXW, .IERR = IERR};
  platform::FixedText<8> name;
  NW = 0;
  F.refusal.kind = ReadRefusal::NONE;
  if (!pass_over_rest(F, IERR) || !next_header(R, IDGR, name))
    return;
  R.nm = name.view();
  F.record.in_sequence = false;
  if (platform::text_eq(R.nm, "TEXT") || platform::text_eq(R.nm, "DATE"))
    return read_text_record(R);
  if (platform::text_eq(R.nm, "BNWALO") || platform::text_eq(R.nm, "BEWALO1"))
    return read_wall_record(R);
  int ind = 0, nref = 0, type = 0, status = 0;
  LOCI73(R.nm, ind, nref, type, status);
  IERR = status;
  F.record.in_sequence = status != rdb::UNKNOWN_GROUP_TYPE && nref == 0 && type != 4;
  if (type == 4)
    return read_named_record(R);
  if (type == 0 || type == 1)
    return read_numbered_record(R, fmt);
  read_continued_record(R);
}

void rest_sequential(std::string_view IDGR, int& NW, std::span<float> RBUF, int MAXW, int& IERR)
{
  ResultsFile& F = RFTAB.in();
  const bool fmt = is_formatted(F);
  const int cap = std::max(0, std::min(MAXW, static_cast<int>(RBUF.size())));
  NW = 0;
  F.refusal.kind = ReadRefusal::NONE;
  if (print_level() >= 4)
    platform::write(listing(), "('     GREM73, IDGR: ',A8)", name8(IDGR));
  int ind = 0, nref = 0, type = 0, status = 0;
  LOCI73(IDGR, ind, nref, type, status);
  Quad& pend = F.pending[0];
  const auto nothing_left = [&] {
    NW = 0;
    IERR = rdb::POINTER_OUTSIDE_RECORD;
  };
  if (!F.last_name.trimmed().empty()) // the next record's header is read already
    return nothing_left();
  if (type == 4) {
    const int I = rounded(pend[2]);
    const int M = rounded(pend[3]);
    if (I < 1 || I > M)
      return nothing_left();
    int pos = 1;
    if (!read_lines(
          F, "GREM73", IDGR, RBUF, cap, pos, I, M, std::clamp(rounded(pend[1]), 0, LINE), IERR))
      return;
    NW = pos - 1;
    return;
  }
  const bool ordered = platform::text_eq(IDGR, "BNWALO") || platform::text_eq(IDGR, "BEWALO1");
  // Read by the count kept: types 0 and 1, and the rest of a formatted wall-pressure record.
  if (((type == 0 || type == 1) && !ordered) || (ordered && fmt)) {
    int R = rounded(pend[0]);
    if (R <= 0)
      return nothing_left();
    const int rs = F.record_size;
    const auto too_long = [&] {
      IERR = -rdb::GROUP_LONGER_THAN_BUFFER;
      if (print_level() >= 1) {
        platform::write(listing(), "('     Record is too long to fit in record array.')");
        platform::write(listing(),
                        "('     IDGR: ',A8,' NWR: ',I8,' NREC:',I8,' LENREC:',I8)",
                        name8(IDGR),
                        R,
                        MAXW,
                        rs);
      }
      error_return("GREM73", IERR);
    };
    if (fmt) {
      if (cap >= R) {
        NW = R;
        pend[0] = 0.0f;
      } else if (cap < 4) {
        return too_long();
      } else {
        IERR = rdb::GROUP_LONGER_THAN_BUFFER;
        NW = 4 * (cap / 4);
        pend[0] = static_cast<float>(R - NW);
      }
      const int ios = read_numbers(F, RBUF.first(static_cast<std::size_t>(NW)));
      if (ios == RECORD_ENDS)
        return ends_short(F, "GREM73", IERR);
      if (ios != 0)
        return read_failed(F, "GREM73", ios, IERR);
      return;
    }
    const int piece = rs >= 1 ? rs : 4;
    if (cap < std::min(R, piece))
      return too_long(); // not even one record of the rest fits
    int k = 1;
    while (R > 0) {
      const int c = std::min(piece, R);
      if (k + static_cast<long long>(rs >= 1 ? c : 4) - 1 > cap) {
        IERR = rdb::GROUP_LONGER_THAN_BUFFER;
        break;
      }
      if (rs >= 1) {
        const int ios = read_numbers(
          F, RBUF.subspan(static_cast<std::size_t>(k - 1), static_cast<std::size_t>(c)));
        if (ios == RECORD_ENDS)
          return ends_short(F, "GREM73", IERR);
        if (ios != 0)
          return read_failed(F, "GREM73", ios, IERR);
      } else {
        const Continuation got = read_continuation(F, "GREM73", RBUF, k, IERR, true);
        if (got == Continuation::FAILED)
          return;
        if (got == Continuation::ENDED) // the next header (or the file's end) where words are due
          return ends_short(F, "GREM73", IERR);
        count_continuation(F, RBUF, k, c);
      }
      NW = k - 1 + c;
      k += c;
      R -= c;
    }
    pend[0] = static_cast<float>(R);
    return;
  }
  // Types 2, 3 and 5 (and an unformatted wall-pressure record, whose rest its read passed
  // over): further continuations.
  for (int k = 1;; k += 4) {
    if (k + 3 > cap) {
      if (k == 1)
        return area_refused("GREM73", IDGR, 4, cap, IERR);
      IERR = rdb::GROUP_LONGER_THAN_BUFFER;
      return;
    }
    const Continuation got = read_continuation(F, "GREM73", RBUF, k, IERR);
    if (got == Continuation::FAILED)
      return;
    if (got == Continuation::ENDED)
      break;
    NW = k + 3;
  }
  if (NW == 0)
    nothing_left();
}

} // namespace helvik
