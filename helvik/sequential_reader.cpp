// sequential_reader.cpp: results records read from formatted and unformatted sequential results
// files (GREC73, GREM73), in the line layout of sequential_format.h, with the control records
// "IEND", "ENDFILE", "IRECSIZE", "FORMAT16", "FORMAT24" and the pointer-table declarations;
// sequential_writer.cpp writes them.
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
#include "helvik/status.h"
#include "helvik/words.h"
#include "platform/recio.h"
#include "shell/iostxt.h"
#include "vks/packtext.h"

namespace helvik {

namespace {

//! The words a packed line of LINE characters takes.
constexpr int LINE_WORDS = (LINE - 1) / 4 + 2;
//! The most numbers of a pointer-table declaration (name, code and three ranges, the width).
constexpr int MAX_DECLARED = 8;

// The reader's refusal of a record whose values (text lines) end before its header's count.
constexpr std::string_view SHORT_FMT =
  "('     Record ends before its length. IDGR: ',A8,'  LENGTH:',I11,'  HELD:',I11)";
// The reader's refusal of a line (record) that is no header where one is due, and the record
// read before it.
constexpr std::string_view NO_HEADER_FMT = "('     No record header where one is due. LINE:',I11)";
// The reader's refusal of a record read by its count whose lines end before it, at the header
// of the record after it, and of a wholly blank line within a record.
constexpr std::string_view RUNS_OVER_FMT =
  "('     Record runs over the next header. IDGR: ',A8,'  LENGTH:',I11,'  HEADER LINE:',I11)";
constexpr std::string_view BLANK_LINE_FMT =
  "('     Blank line within a record. IDGR: ',A8,'  BLANK LINE:',I11)";
// The reader's refusal of a record read by its count whose length word is no whole number.
constexpr std::string_view LENGTH_FMT =
  "('     Record length is no whole number. IDGR: ',A8,'  LENGTH:',1P,E16.8)";
// The reader's refusal of a text record whose count of lines is no whole number.
constexpr std::string_view TEXT_COUNT_FMT =
  "('     Text line count is no whole number. IDGR: ',A8,'  LINES:',1P,E16.8)";
constexpr std::string_view AFTER_FMT =
  "('     Record before it: IDGR: ',A8,'  LINE:',I11,', its count of lines or values in doubt')";
//! What reading a record's numbers or lines met where more were due: the end of the file or a
//! record of fewer reals. No status of the record I/O service has this value.
constexpr int RECORD_ENDS = INT_MIN;
constexpr std::string_view TOO_LONG_FMT =
  "('     Record is too long to fit in record array.',' IDGR: ',A8,' NWR: ',I8,' NREC:',I8)";

// The words of a line of CHARS characters (0: 72) once packed.
int line_words(int CHARS)
{
  const int n = CHARS > 0 ? CHARS : LINE;
  return (n - 1) / 4 + 2;
}

//! What reading a line met where a header (or a continuation of a type 2, 3 or 5 record) was
//! due: no name and four numbers, or, unformatted, a record other than a header's 24 bytes. No
//! status of the record I/O service has this value.
constexpr int NO_HEADER = INT_MIN + 1;
//! What reading a line met where a record's continuation or the next header was due: a wholly
//! blank line (unformatted, an empty record), four zeros within the record or a line between
//! records, as the lines after it tell (past_blank_lines). No status of the record I/O service
//! has this value.
constexpr int BLANK_LINE = INT_MIN + 2;
//! What reading a line of numbers of a record read by its count met: a line whose columns 1-8
//! hold a record's name, the header of the record after it. No status of the record I/O service
//! has this value.
constexpr int RUNS_OVER = INT_MIN + 3;

// A name as read from a file, its bytes that are not printable (a damaged unformatted file, a
// control character in a formatted one) made '?', so that no listing line carries them; its
// trailing blanks and NULs stay blank, as comparisons take them.
void printable(platform::FixedText<8>& NAME)
{
  // Eight bytes at once: none below a blank and none from DEL on is the rule for every name of a
  // sound file, whose check must cost next to nothing (a byte below 32: the word less 0x20 in
  // each byte sets that byte's top bit where the byte's own is clear; from 127 on: the byte plus
  // 1, or the byte itself, has its top bit set).
  std::uint64_t x = 0;
  std::memcpy(&x, NAME.data(), sizeof x);
  constexpr std::uint64_t ONES = 0x0101010101010101ULL;
  constexpr std::uint64_t TOPS = 0x8080808080808080ULL;
  if (((((x - 32 * ONES) & ~x) | (x + ONES) | x) & TOPS) == 0)
    return;
  const auto n = static_cast<std::size_t>(NAME.len_trim());
  for (std::size_t k = 0; k < 8; ++k) {
    char& c = NAME.data()[k];
    const auto u = static_cast<unsigned char>(c);
    if (k >= n)
      c = ' ';
    else if (u < 32 || u > 126)
      c = '?';
  }
}

// What the 8 name characters of a line (a record) hold, its bytes made printable: blanks; a
// record's name, capitals and digits from the first character on and blanks after them, as the
// family writes every name; anything else (a word of text, a date, a mark, a name of blanks
// within).
enum class NameForm { BLANK, RECORD, OTHER };

NameForm name_form(const platform::FixedText<8>& NAME)
{
  constexpr std::uint64_t ONES = 0x0101010101010101ULL;
  constexpr std::uint64_t TOPS = 0x8080808080808080ULL;
  // A continuation's blank name, a line in four of a model file, costs one comparison.
  std::uint64_t x = 0;
  std::memcpy(&x, NAME.data(), sizeof x);
  if (x == ' ' * ONES)
    return NameForm::BLANK;
  // Eight bytes at once, the first the lowest, as printable() has left them: every byte below
  // 0x80, so that no sum below carries into the byte above. A byte from LO to HI has the top bit
  // of B + 0x80 - LO set and that of B + 0x7F - HI clear; a blank is a byte of 0 in X ^ blanks,
  // whose low seven bits plus 0x7F and whose own top bit both leave the top bit clear.
  if constexpr (std::endian::native != std::endian::little) {
    x = 0;
    for (std::size_t k = 0; k < 8; ++k)
      x |= std::uint64_t{static_cast<unsigned char>(NAME.data()[k])} << (8 * k);
  }
  const auto from_to = [&](unsigned LO, unsigned HI) {
    return (x + (0x80 - LO) * ONES) & ~(x + (0x7F - HI) * ONES) & TOPS;
  };
  const std::uint64_t named = from_to('0', '9') | from_to('A', 'Z');
  const std::uint64_t y = x ^ (' ' * ONES);
  const std::uint64_t blank = ~(((y & ~TOPS) + ~TOPS) | y) & TOPS;
  // The first byte (the lowest) a capital or digit, each byte one or a blank, and every capital
  // or digit below the first blank.
  if ((named & 0x80) == 0 || (named | blank) != TOPS || (blank != 0 && named > (blank & -blank)))
    return NameForm::OTHER;
  return NameForm::RECORD;
}

// The next line of the formatted file F into REC, counted in the lines read. Returns the read
// status.
int next_line(ResultsFile& F, std::string& REC)
{
  const int ios = platform::read_record(F.unit, REC);
  if (ios == 0)
    ++F.lines_read;
  return ios;
}

// How a formatted line is read: a header (its name and four numbers); a continuation of a type
// 2, 3 or 5 record (the same form, a blank name marking it); a line of a record read by its
// count (columns 1-8 not read).
enum class LineForm { HEADER, CONTINUATION, NUMBERS };

// The refusal's place where a line (record) is no header, of columns 1-8 RAW as read (of the
// form FORM_OF_NAME): a name of no record of the format (OTHER) on a line of a header's form
// (SHAPED: its numbers read; unformatted, a header's 24 bytes) is kept as FOREIGN, its bytes as
// the file holds them (a tab, a control character), any other place left unnamed. Out of line:
// sound files never come here.
[[gnu::noinline]] int no_header_place(ResultsFile& F,
                                      NameForm FORM_OF_NAME,
                                      bool SHAPED,
                                      std::string_view RAW)
{
  F.refusal.foreign = FORM_OF_NAME == NameForm::OTHER && SHAPED;
  if (F.refusal.foreign)
    F.refusal.at_name = RAW.substr(0, std::min<std::size_t>(RAW.size(), 8));
  else
    F.refusal.at_name.fill();
  return NO_HEADER;
}

// Where a header is due (FORM HEADER), or a continuation or the next header (CONTINUATION): a
// line (record) whose name (of the form NAME, read as NAME_READ) is blank holds a continuation,
// or, where a header is due, is passed over when nothing stands beside the name (CONTENT false:
// a wholly blank line, an empty record); any other line must carry a record's name. NO_HEADER
// (no_header_place's) for one that does not; BLANK_LINE for a wholly blank line where a
// continuation may come (the caller reads it as zeros, or looks past it); else 0.
int header_place(ResultsFile& F,
                 LineForm FORM,
                 NameForm NAME,
                 bool CONTENT,
                 std::string_view NAME_READ,
                 bool SHAPED)
{
  if (NAME == NameForm::RECORD || (NAME == NameForm::BLANK && FORM != LineForm::HEADER && CONTENT))
    return 0;
  if (NAME == NameForm::BLANK && !CONTENT)
    return FORM == LineForm::HEADER ? 0 : BLANK_LINE;
  return no_header_place(F, NAME, SHAPED, NAME_READ);
}

// The 8 characters NAME as a header's first columns (bytes) hold them, when they are a name of
// the datatype table, a control record's or "RSUPTRAN" (an occurrence's place, which a model
// file may hold and the table does not know: a line of that name within a count is the next
// header, or one of the record's own lines named, as for an "HSUPTRAN"); else blank.
platform::FixedText<8> header_name(const char* NAME)
{
  platform::FixedText<8> name(std::string_view(NAME, 8));
  printable(name);
  if (name_form(name) != NameForm::RECORD ||
      (datatype_code(name.view()) < 0 && !is_control(name.view()) &&
       !platform::text_eq(name.view(), "RSUPTRAN")))
    name.fill();
  return name;
}

// A line REC of F, read as numbers of a record read by its count, that is none of its lines:
// a line whose columns 1-8 hold a record's name (header_name's), the header of the record after
// it (RUNS_OVER, its line and name kept as the refusal's place), a line cut short within columns
// 1-8 too ("IEND" alone, as a writer may end a file). 0 for a line of the record's own, a mark in
// columns 1-8 or a name of no record of the format there included, and a wholly blank line, four
// blank fields that read as zeros (the record's first noted as its blank line). Out of line: the
// lines of a sound file come here only when they read as zeros.
[[gnu::noinline]] int not_numbers_of_the_record(ResultsFile& F, const std::string& REC)
{
  const std::size_t fields = 8 + 4 * (wide(F) ? 24U : 16U);
  if (REC.find_first_not_of(' ') >= std::min(REC.size(), fields)) {
    if (F.blank_within == 0)
      F.blank_within = F.lines_read;
    return 0;
  }
  std::array<char, 8> columns{};
  columns.fill(' ');
  std::copy_n(REC.data(), std::min<std::size_t>(REC.size(), 8), columns.data());
  const platform::FixedText<8> name = header_name(columns.data());
  if (name.data()[0] == ' ')
    return 0;
  F.refusal.at = F.lines_read;
  F.refusal.at_name = name;
  return RUNS_OVER;
}

// Whether a value of X is a fraction below 1 in size, not 0: what a whole number written without
// its decimal point reads as, and a sound file's real values, never its whole-number words.
bool holds_fraction(std::span<const float> X)
{
  bool any = false;
  for (const float v : X)
    any |= v != 0.0f && std::fabs(v) < 1.0f;
  return any;
}

// The fields of the formatted line REC of F, read as X, that hold a fraction below 1 in size
// written without a decimal point, noted among the input slot's unpointed fields while there is
// room. Out of line: a sound file's fractions are written with their point.
[[gnu::noinline]] void note_unpointed(ResultsFile& F,
                                      const std::string& REC,
                                      std::span<const float> X)
{
  UnpointedFields& u = RFTAB.unpointed;
  if (u.slot != RFTAB.input) // the fields of another slot's record
    u = {.slot = RFTAB.input};
  const std::size_t width = wide(F) ? 24 : 16;
  for (std::size_t k = 0; k < X.size() && u.count < UnpointedFields::MOST; ++k) {
    if (X[k] == 0.0f || !(std::fabs(X[k]) < 1.0f))
      continue;
    const std::size_t from = 8 + width * k;
    const std::string_view field =
      from < REC.size() ? std::string_view(REC).substr(from, width) : std::string_view();
    if (field.find('.') != std::string_view::npos)
      continue;
    u.field[static_cast<std::size_t>(u.count++)] = {.line = F.lines_read,
                                                    .field = static_cast<int>(k),
                                                    .width = static_cast<int>(width),
                                                    .text = field};
  }
}

// Whether X, a header's first number, is a count of words: a whole number from 1 below 2^31,
// as a record read by its count gives its length (word 1), and as most other records' first
// words (a node, an element, a geometry number) read too.
bool count_of_words(float X)
{
  return X >= 1.0f && X < MOST_WORD && X == std::trunc(X);
}

// The first field of the formatted header line REC of F, whose first number is no count of
// words, kept as the line holds it (RFTAB's head_field), for a refusal of a length word that
// gives the value as written. Out of line: a sound file's lengths are counts.
[[gnu::noinline]] void note_head_field(const ResultsFile& F, const std::string& REC)
{
  HeadField& h = RFTAB.head_field;
  h.slot = RFTAB.input;
  h.line = F.lines_read;
  h.width = wide(F) ? 24 : 16;
  h.text = REC.size() > 8 ? std::string_view(REC).substr(8, static_cast<std::size_t>(h.width))
                          : std::string_view();
}

// A record of the input slot begins at LINE: the unpointed fields of the lines before it are
// dropped (its own header may be among those kept, read ahead as the end of the record before
// it). Out of line: sound files note none.
[[gnu::noinline]] void unpointed_from(long long LINE)
{
  UnpointedFields& u = RFTAB.unpointed;
  int kept = 0;
  for (int k = 0; k < u.count; ++k)
    if (const UnpointedField& f = u.field[static_cast<std::size_t>(k)]; f.line >= LINE)
      u.field[static_cast<std::size_t>(kept++)] = f;
  u.count = kept;
}

// One formatted line of F in the form FORM into NAME (a header or continuation, its bytes made
// printable) and X (at most four numbers). A number beyond single precision (1.0E+50) is no
// conversion error: it reads as the largest real of its sign, and the two lines of the overflow
// are written (the record is returned); a number below it (1.0E-50) reads as 0. Returns 0, the
// read status, NO_HEADER (header_place's, or a field that is no number on a line with a
// record's name, that name kept for the caller), BLANK_LINE (header_place's), RUNS_OVER (a line
// of a record read by its count that is the next header, not_numbers_of_the_record's), or
// INPUT_CONVERSION for a field that is no number on a line of the record's own (noted for the
// caller).
int read_formatted_line(ResultsFile& F,
                        LineForm FORM,
                        platform::FixedText<8>* NAME,
                        std::span<float> X)
{
  std::string rec;
  const int ios = next_line(F, rec);
  if (ios != 0)
    return ios;
  bool overflow = false;
  const int st = line_numbers(rec, wide(F), NAME, X, overflow);
  if (st == 0 && holds_fraction(X))
    note_unpointed(F, rec, X);
  const bool unread = st == platform::ios::INPUT_CONVERSION;
  if (FORM != LineForm::NUMBERS) {
    // A field that is no number leaves the name unread: columns 1-8 as they stand.
    if (unread)
      *NAME = std::string_view(rec).substr(0, std::min<std::size_t>(rec.size(), 8));
    printable(*NAME);
    // Beside a blank name: columns 9 to the last of the four fields (a field that is no number
    // stands there). What stands beyond them is read by no format: a blank line holding a tab
    // in column 73 was refused as no header where one is due.
    const auto content = [&] {
      return unread || rec.find_first_not_of(' ', 8) < 8 + 4 * (wide(F) ? 24U : 16U);
    };
    const NameForm form = name_form(*NAME);
    if (const int place =
          header_place(F,
                       FORM,
                       form,
                       form == NameForm::BLANK && content(),
                       std::string_view(rec).substr(0, std::min<std::size_t>(rec.size(), 8)),
                       !unread);
        place != 0)
      return place;
    if (unread && form == NameForm::RECORD) { // a header whose numbers its format cannot read
      F.refusal.at_name = *NAME;
      F.refusal.foreign = false;
      return NO_HEADER;
    }
    if (!unread && form == NameForm::RECORD && !count_of_words(X[0]))
      note_head_field(F, rec);
  }
  if (unread)
    F.refusal = {.kind = ReadRefusal::NO_NUMBER,
                 .record = {.name = F.record.name,
                            .line = F.record.name.data()[0] == ' ' ? F.lines_read : F.record.line},
                 .at = F.lines_read};
  // A line of a record read by its count: columns 1-8 are not read, unless the first holds
  // something (a mark, or the next record's name) or the line reads as zeros (it may be blank).
  if (FORM == LineForm::NUMBERS && st == 0 &&
      (rec.empty() || rec[0] != ' ' ||
       std::all_of(X.begin(), X.end(), [](float V) { return V == 0.0f; }))) {
    if (const int kind = not_numbers_of_the_record(F, rec); kind != 0)
      return kind;
  }
  if (st != 0 || !overflow)
    return st;
  platform::write(
    listing(), "('     Overflow or Underflow occurred when reading',' formatted results file.')");
  platform::write(listing(),
                  "('     Values beyond single precision are kept as the largest real of their "
                  "sign.')");
  return 0;
}

// One unformatted record of F into PIECES; a record shorter than them is read (TOO_MUCH_DATA).
// BYTES, when given, returns the record's length.
int read_record_of(ResultsFile& F,
                   std::span<const platform::MutBytes> PIECES,
                   std::size_t* BYTES = nullptr)
{
  const int ios = platform::read_unformatted(F.unit, PIECES, BYTES);
  if (ios == 0 || ios == platform::ios::TOO_MUCH_DATA)
    ++F.lines_read;
  return ios;
}

// A header (FORM HEADER) or a continuation of a type 2, 3 or 5 record: the name (blank on
// continuations, its unprintable bytes made '?') and four numbers. Where a header is due, only
// a header: a record's name and four numbers, or a line (record) of nothing, passed over; a line
// of a blank name and numbers (anything in columns 9 on), or of a name no record has, is refused
// (NO_HEADER), as is, unformatted, a record other than a header's 24 bytes.
int read_line(ResultsFile& F, LineForm FORM, platform::FixedText<8>& NAME, Quad& X)
{
  NAME.fill();
  X = {};
  if (is_formatted(F))
    return read_formatted_line(F, FORM, &NAME, X);
  const std::array<platform::MutBytes, 2> rec{platform::MutBytes{NAME.data(), 8},
                                              platform::as_mut_bytes_of(std::span<float>(X))};
  std::size_t bytes = 0;
  const int ios = read_record_of(F, rec, &bytes);
  const platform::FixedText<8> raw = NAME; // as the file holds it, for a refusal
  printable(NAME);
  if (ios != platform::ios::TOO_MUCH_DATA && ios != 0)
    return ios;
  if (bytes == HEADER_BYTES || bytes == 0) // an empty record is the form's blank line
    return header_place(F, FORM, name_form(NAME), bytes != 0, raw.view(), true);
  F.refusal.at_name.fill(); // no columns 1-8 to name
  F.refusal.foreign = false;
  return NO_HEADER;
}

// A line (continuation) of four values read into R(K .. K + 3) of a record read by its count,
// whose first HELD values (1 to 4) are the record's: they count among the values it holds, and
// the rest, after its count, are the writer's padding, zeros; any other value there (a member
// written after a set's count, of either sign) marks the record as running on. However long the
// record, and in however many pieces it is read, only its last line can have padding.
void count_continuation(ResultsFile& F, std::span<const float> R, int K, int HELD)
{
  F.record.held += HELD;
  for (int j = HELD; j < 4; ++j)
    if (R[static_cast<std::size_t>(K - 1 + j)] != 0.0f)
      F.record.runs_on = true;
}

// A record of reals of F that ends a record read by its count short of its values, BYTES long,
// read into X: an empty record, the form's blank line (BLANK_LINE), or one of a header's 24
// bytes whose first 8 hold a record's name (header_name's), the header of the record after it
// (RUNS_OVER): noted as the refusal's kind and place for ends_short. Any other leaves the
// refusal as it is.
[[gnu::noinline]] void ended_at(ResultsFile& F, std::size_t BYTES, std::span<const float> X)
{
  if (BYTES == 0) {
    F.refusal.kind = ReadRefusal::BLANK_LINE;
    F.refusal.at = F.lines_read;
    return;
  }
  if (BYTES != HEADER_BYTES || X.size_bytes() < 8)
    return;
  std::array<char, 8> first{};
  std::memcpy(first.data(), X.data(), first.size());
  const platform::FixedText<8> name = header_name(first.data());
  if (name.data()[0] == ' ')
    return;
  F.refusal.kind = ReadRefusal::RUNS_OVER;
  F.refusal.at = F.lines_read;
  F.refusal.at_name = name;
}

// The numbers X of a record read by its count: its continuation lines (formatted, columns 1-8
// not read) or one record of reals (unformatted), each counted in the record's values held as
// it arrives. Returns 0, the read status, or RECORD_ENDS where the record ends before its
// count: the end of the file, or a record of fewer reals than DUE (at least X's; those beyond
// X are passed over), whose reals count among those held; where it ends at the header of the
// record after it (formatted, a line of a record's name; unformatted, a record of a header's
// 24 bytes and a record's name), or at an empty record (unformatted), the refusal's kind is
// noted for ends_short. Formatted, a wholly blank line is four of its values, zeros.
int read_numbers(ResultsFile& F, std::span<float> X, std::size_t DUE = 0)
{
  if (X.empty() && (DUE == 0 || is_formatted(F)))
    return 0;
  if (is_formatted(F)) {
    for (std::size_t k = 0; k < X.size(); k += 4) {
      const std::size_t n = std::min<std::size_t>(4, X.size() - k);
      // The last line whole: the values after the count are the writer's padding, zeros.
      Quad line{};
      const int ios = read_formatted_line(
        F, LineForm::NUMBERS, nullptr, n < 4 ? std::span<float>(line) : X.subspan(k, n));
      if (ios == platform::ios::END_OF_FILE)
        return RECORD_ENDS;
      if (ios == RUNS_OVER) {
        F.refusal.kind = ReadRefusal::RUNS_OVER;
        return RECORD_ENDS;
      }
      if (ios != 0)
        return ios;
      if (n < 4)
        std::copy_n(line.begin(), n, X.begin() + static_cast<std::ptrdiff_t>(k));
      count_continuation(F, line, 1, static_cast<int>(n)); // a whole line has no padding
    }
    return 0;
  }
  const std::array<platform::MutBytes, 1> rec{platform::as_mut_bytes_of(X)};
  std::size_t bytes = 0;
  const int ios = read_record_of(F, rec, &bytes);
  if (ios == platform::ios::END_OF_FILE)
    return RECORD_ENDS;
  if (ios != 0 && ios != platform::ios::TOO_MUCH_DATA)
    return ios;
  const std::size_t reals = bytes / sizeof(float);
  if (reals < std::max(DUE, X.size())) {
    F.record.held += static_cast<long long>(reals);
    ended_at(F, bytes, X);
    return RECORD_ENDS;
  }
  F.record.held += static_cast<long long>(X.size());
  return 0;
}

// A text line of CHARS characters (0: 72), blank-filled: formatted the line from column 1 (72)
// or column 9 (CHARS), unformatted a record of the line's characters, whatever it holds.
// HEADER, when given, gets the name of the header the line (record) reads as, if it does: a
// record's name and four numbers, unformatted a record of a header's 24 bytes (else blank).
// Returns 0 or the read status.
int read_text(ResultsFile& F,
              int CHARS,
              platform::FixedText<LINE>& TEXT,
              platform::FixedText<8>* HEADER = nullptr)
{
  TEXT.fill();
  const int n = std::clamp(CHARS > 0 ? CHARS : LINE, 0, LINE);
  if (is_formatted(F)) {
    std::string rec;
    const int ios = next_line(F, rec);
    if (ios != 0)
      return ios;
    const std::size_t from = CHARS > 0 ? 8 : 0;
    if (rec.size() > from)
      TEXT.chars().assign(
        std::string_view(rec).substr(from, std::min<std::size_t>(rec.size() - from, n)));
    if (HEADER != nullptr && rec.size() >= 8) {
      *HEADER = header_name(rec.data());
      std::array<float, 4> x{};
      bool overflow = false;
      if (!HEADER->trimmed().empty() && line_numbers(rec, wide(F), nullptr, x, overflow) != 0)
        HEADER->fill();
    }
    return 0;
  }
  const std::array<platform::MutBytes, 1> rec{
    platform::MutBytes{TEXT.data(), static_cast<std::size_t>(n)}};
  std::size_t bytes = 0;
  const int ios = read_record_of(F, rec, &bytes);
  if (ios != 0 && ios != platform::ios::TOO_MUCH_DATA)
    return ios;
  std::fill(TEXT.data() + std::min<std::size_t>(bytes, static_cast<std::size_t>(n)),
            TEXT.data() + LINE,
            ' ');
  if (HEADER != nullptr && bytes == HEADER_BYTES && n >= 8)
    *HEADER = header_name(TEXT.data());
  return 0;
}

// Packs TEXT (its first CHARS characters, 0: 72) into R(POS) on; returns its words.
int pack_at(std::span<float> R, int POS, platform::FixedText<LINE>& TEXT, int CHARS)
{
  const int n = std::clamp(CHARS > 0 ? CHARS : LINE, 1, LINE);
  std::array<int, vks::PACKED_WORDS> w{};
  int nchar = 0, nwords = 0;
  vks::TXPK73(TEXT.sub(1, n), nchar, std::span<int>(w), nwords, 1);
  for (int k = 0; k < nwords; ++k)
    R[static_cast<std::size_t>(POS - 1 + k)] = to_real(w[static_cast<std::size_t>(k)]);
  return nwords;
}

void read_failed(const ResultsFile& F, std::string_view ROUTINE, int IOS, int& IERR)
{
  // A field that is no number, which a caller that names the reader's refusals names.
  if (F.refusals_named && F.refusal.kind == ReadRefusal::NO_NUMBER) {
    IERR = is_formatted(F) ? -rdb::FORMATTED_READ_ERROR : -rdb::UNFORMATTED_READ_ERROR;
    return;
  }
  platform::FixedText<72> text;
  shell::IOSTXT(IOS, text);
  if (is_formatted(F)) {
    IERR = -rdb::FORMATTED_READ_ERROR;
    platform::write(listing(), "('     Error reading formatted results file.')");
    platform::write(listing(), "(I6,' Unit',I4)", IOS, F.unit);
  } else {
    IERR = -rdb::UNFORMATTED_READ_ERROR;
    platform::write(listing(), "('     Error reading unformatted results file.')");
    platform::write(
      listing(), "('     Status',I8,' Unit',I4,' Record length',I8)", IOS, F.unit, F.record_size);
  }
  platform::write(listing(), "(5X,A)", text.view());
  error_return(ROUTINE, IERR);
}

// The end of the file where a header is due: -7301, with the reader's lines unless the caller
// names the file's end itself (F's refusals_named).
void end_of_file(const ResultsFile& F, std::string_view ROUTINE, int& IERR)
{
  IERR = -rdb::END_OF_FILE;
  if (F.refusals_named)
    return;
  platform::write(listing(), "('     End of result file data.')");
  error_return(ROUTINE, IERR);
}

// A buffer too small for the piece that must come next: the record is refused.
void area_refused(std::string_view ROUTINE, std::string_view NAME, int NEED, int CAP, int& IERR)
{
  IERR = -rdb::GROUP_LONGER_THAN_BUFFER;
  platform::write(listing(), TOO_LONG_FMT, name8(NAME), NEED, CAP);
  error_return(ROUTINE, IERR);
}

// The record being read gives COUNT values (text lines when TEXT_LINES), of which HELD have come
// with its header.
void begin_record(ResultsFile& F, long long COUNT, long long HELD, bool TEXT_LINES)
{
  F.record.count = COUNT;
  F.record.held = HELD;
  F.record.text_lines = TEXT_LINES;
}

// The record being read ends where it should not: its values (text lines) run past the end of
// the file, into a record of fewer reals or into a continuation of another name before its
// header's count (SHORT_RECORD); into the header of the record after it, a line (formatted) or a
// record (unformatted) of a record's name where its numbers are due (RUNS_OVER, noted by the read
// of its numbers, or the header kept as the read-ahead); or at an empty record where a record of
// its reals is due (BLANK_LINE, noted where it was read). Refused (-7326, -7327) with the count and
// what the file held, both kept for the caller with the record's name and line and the place met;
// nothing after it is read. The reader's own lines are left to a caller that names its refusals.
void ends_short(ResultsFile& F, std::string_view ROUTINE, int& IERR)
{
  const RecordRead& r = F.record;
  IERR = is_formatted(F) ? -rdb::FORMATTED_READ_ERROR : -rdb::UNFORMATTED_READ_ERROR;
  ReaderRefusal refusal{.kind = ReadRefusal::SHORT_RECORD, .record = r};
  if (F.refusal.kind == ReadRefusal::RUNS_OVER || F.refusal.kind == ReadRefusal::BLANK_LINE) {
    refusal.kind = F.refusal.kind;
    refusal.at = F.refusal.at;
    refusal.at_name = F.refusal.at_name;
  } else if (F.last_name.data()[0] != ' ' && !platform::text_eq(F.last_name.view(), "ENDFILE")) {
    refusal.kind = ReadRefusal::RUNS_OVER; // a named continuation, kept as the read-ahead
    refusal.at = F.ahead_line;
    refusal.at_name = F.last_name;
  }
  F.refusal = refusal;
  if (F.refusals_named)
    return;
  if (refusal.kind == ReadRefusal::RUNS_OVER)
    platform::write(listing(),
                    RUNS_OVER_FMT,
                    r.name,
                    clamp_int(static_cast<double>(r.count)),
                    clamp_int(static_cast<double>(refusal.at)));
  else if (refusal.kind == ReadRefusal::BLANK_LINE)
    platform::write(listing(), BLANK_LINE_FMT, r.name, clamp_int(static_cast<double>(refusal.at)));
  else
    platform::write(listing(),
                    SHORT_FMT,
                    r.name,
                    clamp_int(static_cast<double>(r.count)),
                    clamp_int(static_cast<double>(r.held)));
  error_return(ROUTINE, IERR);
}

// The record being read, by its count, whose header's length word X1 is no whole number within
// the integers (a fraction, beyond them, or not a number), or, where the caller names the
// refusal, is below 1: refused (-7326, -7327) before a line of it is read. Rounded, the count would
// read another number of values than the one written: the lines after the record taken as its own,
// or its own last line left where the next header is due. Kept for the caller: the record and X1.
// Out of line: a writer writes its counts whole.
[[gnu::noinline]] void length_not_whole(ResultsFile& F, float X1, int& IERR)
{
  IERR = is_formatted(F) ? -rdb::FORMATTED_READ_ERROR : -rdb::UNFORMATTED_READ_ERROR;
  F.refusal = {.kind = ReadRefusal::LENGTH_NOT_WHOLE, .word = X1, .record = F.record};
  if (F.refusals_named)
    return;
  platform::write(listing(), LENGTH_FMT, F.record.name, X1);
  error_return("GREC73", IERR);
}

// No header where one is due, at the line (record) just read: refused (-7326, -7327), the place
// and BEFORE, the record read before it (whose count may disagree with what it holds), kept for
// the caller; nothing after it is read. The reader's own lines are left to a caller that names
// its refusals.
void no_header(ResultsFile& F, const RecordRead& BEFORE, std::string_view ROUTINE, int& IERR)
{
  IERR = is_formatted(F) ? -rdb::FORMATTED_READ_ERROR : -rdb::UNFORMATTED_READ_ERROR;
  F.refusal = {.kind = ReadRefusal::NO_HEADER,
               .foreign = F.refusal.foreign,
               .record = BEFORE,
               .at = F.lines_read,
               .at_name = F.refusal.at_name};
  if (F.refusals_named)
    return;
  platform::write(listing(), NO_HEADER_FMT, clamp_int(static_cast<double>(F.lines_read)));
  // A name of no record of the format on a header's line is the line's own fault, unless the
  // record before it is read by a count that may be short.
  if (BEFORE.line > 0 && (!F.refusal.foreign || read_by_count(BEFORE.name.view())))
    platform::write(listing(), AFTER_FMT, BEFORE.name, clamp_int(static_cast<double>(BEFORE.line)));
  error_return(ROUTINE, IERR);
}

// After a wholly blank line (an empty record) where a continuation of the record being read, of
// type 2, 3 or 5, or the next header was due: the lines after it, read as continuations, up to
// the first that is not blank, into NAME and X. When that line is a continuation of the record,
// the blank lines stand within it, each four blank fields, zeros, as a writer that leaves zero
// fields blank writes a line of them: the first blank line (noted as the record's, when it is
// its first) is returned as a continuation of zeros (0, X zeros), and the others, then that
// continuation, are due before another line is read (F's lines_due). Else the blank lines stood
// after the record, passed over as where a header is due and counted in its blank lines after
// it, and that line's status is returned: a header, the file's end, a failure. Out of line: a
// writer that writes every field leaves no blank line.
[[gnu::noinline]] int past_blank_lines(ResultsFile& F, platform::FixedText<8>& NAME, Quad& X)
{
  const long long first = F.lines_read;
  long long blanks = 0;
  int ios = BLANK_LINE;
  for (; ios == BLANK_LINE; ++blanks)
    ios = read_line(F, LineForm::CONTINUATION, NAME, X);
  if (ios != 0 || !NAME.trimmed().empty()) {
    F.blank_after += blanks;
    return ios;
  }
  if (F.blank_within == 0) {
    F.blank_within = first;
    RFTAB.blank_lines.clear();
  }
  for (long long k = 0; k < blanks; ++k)
    RFTAB.blank_lines.push_back(first + k);
  F.due_line = X;
  F.lines_due = static_cast<int>(std::min<long long>(blanks, INT_MAX));
  X = {};
  return 0;
}

// The next line due (lines_due) of the record being read into X: a blank line's zeros, or the
// last, the continuation found after the blank lines. Returns 0.
[[gnu::noinline]] int line_due(ResultsFile& F, Quad& X)
{
  X = --F.lines_due > 0 ? Quad{} : F.due_line;
  return 0;
}

// The header line met while looking for the end of a record becomes the read-ahead.
void keep_ahead(ResultsFile& F, const platform::FixedText<8>& NAME, const Quad& X)
{
  F.last_name = NAME;
  F.ahead_line = F.lines_read;
  F.pending[wide(F) ? 1 : 0] = X;
}

// What reading a continuation line of four numbers gave.
enum class Continuation {
  STORED, // the numbers are in the record
  ENDED,  // the record has no more: the file's end is kept for the next read, or the header
          // of the next record met becomes the read-ahead
  FAILED  // a read failure or no header where one was due, reported for ROUTINE (IERR)
};

// Reads the next continuation line of the record into R(K .. K + 3), which the caller has made
// sure lie within the area: a line due first. A wholly blank line (an empty record) is four
// zeros of a record read BY_COUNT (of type 0 or 1, its values' line, the record's first noted as
// its blank line); of a record of type 2, 3 or 5, past_blank_lines tells.
Continuation read_continuation(ResultsFile& F,
                               std::string_view ROUTINE,
                               std::span<float> R,
                               int K,
                               int& IERR,
                               bool BY_COUNT = false)
{
  platform::FixedText<8> next;
  Quad q{};
  int ios = F.lines_due > 0 ? line_due(F, q) : read_line(F, LineForm::CONTINUATION, next, q);
  if (ios == BLANK_LINE) {
    if (!BY_COUNT) {
      ios = past_blank_lines(F, next, q);
    } else {
      if (F.blank_within == 0)
        F.blank_within = F.lines_read;
      ios = 0;
    }
  }
  if (ios == platform::ios::END_OF_FILE) {
    F.last_name = "ENDFILE";
    return Continuation::ENDED;
  }
  if (ios == NO_HEADER) {
    no_header(F, F.record, ROUTINE, IERR);
    return Continuation::FAILED;
  }
  if (ios != 0) {
    read_failed(F, ROUTINE, ios, IERR);
    return Continuation::FAILED;
  }
  if (!next.trimmed().empty()) {
    keep_ahead(F, next, q);
    return Continuation::ENDED;
  }
  std::copy(q.begin(), q.end(), R.begin() + (K - 1));
  return Continuation::STORED;
}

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
                int& IERR)
{
  const int first = I;
  platform::FixedText<LINE> text;
  for (; I <= M; ++I) {
    if (POS + line_words(CHARS) - 1 > CAP) {
      if (I == first && POS == 1) {
        area_refused(ROUTINE, NAME, line_words(CHARS), CAP, IERR);
        return false;
      }
      IERR = rdb::GROUP_LONGER_THAN_BUFFER;
      F.pending[0][1] = static_cast<float>(CHARS);
      F.pending[0][2] = static_cast<float>(I);
      F.pending[0][3] = static_cast<float>(M);
      return true;
    }
    platform::FixedText<8> header;
    const int ios = read_text(F, CHARS, text, &header);
    if (ios == platform::ios::END_OF_FILE) {
      ends_short(F, ROUTINE, IERR);
      return false;
    }
    if (ios != 0) {
      read_failed(F, ROUTINE, ios, IERR);
      return false;
    }
    ++F.record.held;
    // A line that reads as a header: the record's count may be one too many. A text may hold
    // anything, so it is noted, not refused.
    if (F.taken.at == 0 && header.data()[0] != ' ')
      F.taken = {.by = F.record, .at = F.lines_read, .name = header};
    if (print_level() >= 1) {
      platform::FixedText<LINE> shown = text;
      platform::blank_control_characters(shown);
      platform::write(listing(), "(5X,A)", shown.view());
    }
    POS += pack_at(R, POS, text, CHARS);
  }
  F.pending[0][2] = static_cast<float>(M + 1);
  F.pending[0][3] = static_cast<float>(M);
  return true;
}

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
// always on an unformatted file. On a formatted file, for a group active already or of type 2,
// 3 or 4 the first number is a field of the record itself (a negative node number, say), as the
// copy's reader of a model file reads it, unless X is the declaration of a double-precision
// group, the only one a writer makes for such a group on a formatted file.
bool declares(const ResultsFile& F, std::string_view NAME, const Quad& X)
{
  if (!is_formatted(F))
    return true;
  int ind = 0, nref = 0, type = 0, status = 0;
  LOCI73(NAME, ind, nref, type, status);
  if (!(status == 0 && ind > 0) && type != 2 && type != 3 && type != 4)
    return true;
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
      if (ios == NO_HEADER) // F.record is still the record read before
        return no_header(F, F.record, "GREC73", R.IERR), false;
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
//! its counts (words 3 and 4), whole numbers (text_count_not_whole, else).
void read_named_record(SequentialRead& R)
{
  if (R.cap < 4)
    return refuse(R, 4);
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
  if (nt_lines >= 1 && pos + nt_lines * line_words(nt_chars) - 1 > R.cap) // name lines never split
    return refuse(R, pos + nt_lines * line_words(nt_chars) - 1);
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

std::string_view unpointed_word(int WORD, int& WIDTH)
{
  WIDTH = 0;
  if (RFTAB.input <= 0 || !is_formatted(RFTAB.in()))
    return {};
  const ResultsFile& F = RFTAB.in();
  const std::string_view name = F.record.name.view();
  const bool text = platform::text_eq(name, "TEXT") || platform::text_eq(name, "DATE");
  if (platform::text_eq(name, "BNWALO") || platform::text_eq(name, "BEWALO1"))
    return {};
  // The word of the header's first number: 2 for types 2, 3 and 5 and the text records, whose
  // length word the reader puts before it (next_sequential's kinds). A text record's words
  // after its header's are its lines' characters.
  int ind = 0, nref = 0, type = 0, status = 0;
  LOCI73(name, ind, nref, type, status);
  const int first = !text && (type == 0 || type == 1 || type == 4) ? 1 : 2;
  if (WORD < first || (text && WORD > 5))
    return {};
  const long long line = F.record.line + (WORD - first) / 4;
  const int field = (WORD - first) % 4;
  const UnpointedFields& fields = RFTAB.unpointed;
  for (int k = 0; k < (fields.slot == RFTAB.input ? fields.count : 0); ++k) {
    const UnpointedField& u = fields.field[static_cast<std::size_t>(k)];
    if (u.line == line && u.field == field) {
      WIDTH = u.width;
      return u.text.view().substr(0, static_cast<std::size_t>(u.width));
    }
  }
  return {};
}

bool header_field(std::string_view& FIELD)
{
  FIELD = {};
  const HeadField& h = RFTAB.head_field;
  if (RFTAB.input <= 0 || h.slot != RFTAB.input || !is_formatted(RFTAB.in()) ||
      h.line != RFTAB.in().record.line)
    return false;
  FIELD = h.text.view().substr(0, static_cast<std::size_t>(h.width));
  return true;
}

int line_numbers(const std::string& REC,
                 bool W24,
                 platform::FixedText<8>* NAME,
                 std::span<float> X,
                 bool& OVERFLOW)
{
  OVERFLOW = false;
  const int st = NAME != nullptr
                   ? platform::read_internal(REC, W24 ? READ_HEAD24 : READ_HEAD16, *NAME, X)
                   : platform::read_internal(REC, W24 ? READ_CONT24 : READ_CONT16, X);
  if (st != platform::ios::INPUT_CONVERSION)
    return st;
  // Field by field in double precision: a field that is a number beyond the reals overflowed.
  const std::size_t width = W24 ? 24 : 16;
  for (std::size_t k = 0; k < X.size(); ++k) {
    std::string field = REC.size() > 8 + width * k ? REC.substr(8 + width * k, width) : "";
    field.resize(width, ' ');
    double v = 0.0;
    if (platform::read_internal(field, W24 ? "(E24.16)" : "(E16.8)", v) != 0 || !std::isfinite(v))
      return platform::ios::INPUT_CONVERSION;
    if (std::fabs(v) > static_cast<double>(FLT_MAX)) {
      X[k] = std::copysign(FLT_MAX, static_cast<float>(v));
      OVERFLOW = true;
    } else {
      X[k] = static_cast<float>(v);
    }
  }
  if (!OVERFLOW)
    return platform::ios::INPUT_CONVERSION;
  if (NAME != nullptr && platform::read_internal(REC, "(A8)", *NAME) != 0)
    return platform::ios::INPUT_CONVERSION;
  return 0;
}

} // namespace helvik
