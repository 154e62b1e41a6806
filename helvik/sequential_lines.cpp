// sequential_lines.cpp: the lines (records) of formatted and unformatted sequential results files
// as the reader (sequential_reader.cpp) takes them: a header or continuation line read, a
// record's numbers and its text lines, the blank lines within and after a record, the fields
// kept for refusals (unpointed fractions, a header's first field as written), and the reader's
// refusals of a record that ends short, of no header where one is due and of a length word that
// is no whole number, kept for a caller that names them.
#include "helvik/sequential_lines.h"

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
#include "helvik/sequential.h"
#include "helvik/sequential_format.h"
#include "helvik/status.h"
#include "helvik/words.h"
#include "platform/recio.h"
#include "shell/iostxt.h"
#include "vks/packtext.h"

namespace helvik {

namespace {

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
constexpr std::string_view AFTER_FMT =
  "('     Record before it: IDGR: ',A8,'  LINE:',I11,', its count of lines or values in doubt')";
constexpr std::string_view TOO_LONG_FMT =
  "('     Record is too long to fit in record array.',' IDGR: ',A8,' NWR: ',I8,' NREC:',I8)";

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

// The line just read of F, wholly blank (an empty record), among the values of a record read by
// its count: four zeros, noted as the record's blank line within (its first) and among its blank
// lines (RFTAB's blank_lines), as past_blank_lines notes those of a record ended by the next
// name. Out of line: a writer that writes every field leaves no blank line.
[[gnu::noinline]] void note_blank_among_count(ResultsFile& F)
{
  if (F.blank_within == 0) {
    F.blank_within = F.lines_read;
    RFTAB.blank_lines.clear();
  }
  RFTAB.blank_lines.push_back(F.lines_read);
}

// The last line of F's record read by its count, its four numbers X (those after the count
// included), kept as RFTAB's count_tail where the record held a blank line among its lines.
[[gnu::noinline]] void note_count_tail(const ResultsFile& F, std::span<const float> X)
{
  RFTAB.count_tail = {.slot = RFTAB.input, .line = F.lines_read};
  std::copy_n(X.begin(), std::min<std::size_t>(X.size(), 4), RFTAB.count_tail.values.begin());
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
    note_blank_among_count(F);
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

// Whether the numbers X of a formatted header line are kept as written (note_head_field): its
// first no count of words, or one of the others beyond the integers (a key of 2^31).
bool head_kept(std::span<const float> X)
{
  bool beyond = !count_of_words(X[0]);
  for (std::size_t k = 1; k < X.size(); ++k)
    beyond |= !(std::fabs(X[k]) < MOST_WORD);
  return beyond;
}

// The four fields of the formatted header line REC of F, whose numbers head_kept, kept as the
// line holds them (RFTAB's head_field), for a refusal of a length word or a key that gives the
// value as written. Out of line: a sound file's lengths are counts, its keys integers.
[[gnu::noinline]] void note_head_field(const ResultsFile& F, const std::string& REC)
{
  HeadField& h = RFTAB.head_field;
  h.slot = RFTAB.input;
  h.line = F.lines_read;
  h.width = wide(F) ? 24 : 16;
  h.text = REC.size() > 8 ? std::string_view(REC).substr(8, static_cast<std::size_t>(4 * h.width))
                          : std::string_view();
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
inline int read_formatted_line(ResultsFile& F,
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
    if (!unread && form == NameForm::RECORD && head_kept(X))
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
  // A note, not a refusal: the run goes on, and a caller that names the reader's refusals
  // (listing()) lists it as well.
  platform::write(
    shell::listing(),
    "('     Overflow or Underflow occurred when reading',' formatted results file.')");
  platform::write(shell::listing(),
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

} // namespace

[[gnu::noinline]] void unpointed_from(long long LINE)
{
  UnpointedFields& u = RFTAB.unpointed;
  int kept = 0;
  for (int k = 0; k < u.count; ++k)
    if (const UnpointedField& f = u.field[static_cast<std::size_t>(k)]; f.line >= LINE)
      u.field[static_cast<std::size_t>(kept++)] = f;
  u.count = kept;
}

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

void count_continuation(ResultsFile& F, std::span<const float> R, int K, int HELD)
{
  if (HELD < 4 && F.blank_within != 0) // the last line, after a blank line of the record
    note_count_tail(F, R.subspan(static_cast<std::size_t>(K - 1)));
  F.record.held += HELD;
  for (int j = HELD; j < 4; ++j)
    if (R[static_cast<std::size_t>(K - 1 + j)] != 0.0f)
      F.record.runs_on = true;
}

int read_numbers(ResultsFile& F, std::span<float> X, std::size_t DUE)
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

int read_text(ResultsFile& F,
              int CHARS,
              platform::FixedText<LINE>& TEXT,
              platform::FixedText<8>* HEADER)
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
  // At least the 8 characters of a header's name, whatever the line's length: a line of fewer
  // (a set's name of 4) that takes in a header is told by them, then blanked after its own.
  const std::array<platform::MutBytes, 1> rec{
    platform::MutBytes{TEXT.data(), static_cast<std::size_t>(std::max(n, 8))}};
  std::size_t bytes = 0;
  const int ios = read_record_of(F, rec, &bytes);
  if (ios != 0 && ios != platform::ios::TOO_MUCH_DATA)
    return ios;
  if (HEADER != nullptr && bytes == HEADER_BYTES)
    *HEADER = header_name(TEXT.data());
  std::fill(TEXT.data() + std::min<std::size_t>(bytes, static_cast<std::size_t>(n)),
            TEXT.data() + LINE,
            ' ');
  return 0;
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

void end_of_file(const ResultsFile& F, std::string_view ROUTINE, int& IERR)
{
  IERR = -rdb::END_OF_FILE;
  if (F.refusals_named)
    return;
  platform::write(listing(), "('     End of result file data.')");
  error_return(ROUTINE, IERR);
}

void area_refused(std::string_view ROUTINE, std::string_view NAME, int NEED, int CAP, int& IERR)
{
  IERR = -rdb::GROUP_LONGER_THAN_BUFFER;
  platform::write(listing(), TOO_LONG_FMT, name8(NAME), NEED, CAP);
  error_return(ROUTINE, IERR);
}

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

[[gnu::noinline]] void length_not_whole(ResultsFile& F, float X1, int& IERR)
{
  IERR = is_formatted(F) ? -rdb::FORMATTED_READ_ERROR : -rdb::UNFORMATTED_READ_ERROR;
  F.refusal = {.kind = ReadRefusal::LENGTH_NOT_WHOLE, .word = X1, .record = F.record};
  if (F.refusals_named)
    return;
  platform::write(listing(), LENGTH_FMT, F.record.name, X1);
  error_return("GREC73", IERR);
}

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
  // The line's own fault, unless the record before it is read by a count that may be short.
  if (count_may_be_cause(BEFORE, false))
    platform::write(listing(), AFTER_FMT, BEFORE.name, clamp_int(static_cast<double>(BEFORE.line)));
  error_return(ROUTINE, IERR);
}

Continuation read_continuation(ResultsFile& F,
                               std::string_view ROUTINE,
                               std::span<float> R,
                               int K,
                               int& IERR,
                               bool BY_COUNT)
{
  platform::FixedText<8> next;
  Quad q{};
  int ios = F.lines_due > 0 ? line_due(F, q) : read_line(F, LineForm::CONTINUATION, next, q);
  if (ios == BLANK_LINE) {
    if (!BY_COUNT) {
      ios = past_blank_lines(F, next, q);
    } else {
      note_blank_among_count(F);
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

namespace {

// The line LINE and the field FIELD (0 to 3) that hold word WORD of the record F read last, as a
// formatted file writes it; false for a word no field holds (a text record's characters, a
// wall's words, the length word the reader puts before the header's first number).
bool word_place(const ResultsFile& F, int WORD, long long& LINE, int& FIELD)
{
  const std::string_view name = F.record.name.view();
  const bool text = platform::text_eq(name, "TEXT") || platform::text_eq(name, "DATE");
  if (platform::text_eq(name, "BNWALO") || platform::text_eq(name, "BEWALO1"))
    return false;
  // The word of the header's first number: 2 for types 2, 3 and 5 and the text records, whose
  // length word the reader puts before it (next_sequential's kinds). A text record's words
  // after its header's are its lines' characters.
  int ind = 0, nref = 0, type = 0, status = 0;
  LOCI73(name, ind, nref, type, status);
  const int first = !text && (type == 0 || type == 1 || type == 4) ? 1 : 2;
  if (WORD < first || (text && WORD > 5))
    return false;
  LINE = F.record.line + (WORD - first) / 4;
  FIELD = (WORD - first) % 4;
  return true;
}

} // namespace

std::string_view unpointed_word(int WORD, int& WIDTH)
{
  WIDTH = 0;
  if (RFTAB.input <= 0 || !is_formatted(RFTAB.in()))
    return {};
  long long line = 0;
  int field = 0;
  if (!word_place(RFTAB.in(), WORD, line, field))
    return {};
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

bool header_field(int WORD, std::string_view& FIELD)
{
  FIELD = {};
  const HeadField& h = RFTAB.head_field;
  if (RFTAB.input <= 0 || h.slot != RFTAB.input || !is_formatted(RFTAB.in()) ||
      h.line != RFTAB.in().record.line)
    return false;
  long long line = 0;
  int field = 0;
  if (!word_place(RFTAB.in(), WORD, line, field) || line != h.line)
    return false;
  FIELD = h.text.view().substr(static_cast<std::size_t>(field * h.width),
                               static_cast<std::size_t>(h.width));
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
