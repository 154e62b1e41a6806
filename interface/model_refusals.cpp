// model_refusals.cpp: the wording of the refusals of a model file's records (model_refusals.h):
// the record's opening ("Record GBOX at line 12 of T1.FEM"), the implied-decimals line of a word
// written without its point, a blank line that moved the values after it, a record short of the
// words the program reads, a store the database refused, the sequential reader's own refusals
// (a length word that is no whole number among them), a key given again with other words, and a
// transformation's record of another length than 18; and the article a record's name takes.
#include "interface/model_refusals.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "helvik/catalogue.h"
#include "helvik/records.h"
#include "helvik/sequential.h"
#include "helvik/status.h"
#include "helvik/words.h"
#include "input/blocks/convert.h"
#include "input/summary.h"
#include "interface/blank_readings.h"
#include "interface/model_references_kept.h"
#include "interface/toolkit/directory.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/messag.h"

namespace interface {

namespace {

using helvik::rounded;

//! A count or line number of the reader's for a message, held to the int range.
int message_int(long long V)
{
  return input::saturate_to_int(static_cast<double>(V));
}

//! A message's opening on line (record) LINE of FILE: kept::record_opening's for a NAME, else "Line
//! 14 of T1.FEM" ("Record 14 of T1.FEM" unformatted). Returns whether a name opened it.
bool place_at(std::string_view NAME, bool FORMATTED, long long LINE, std::string_view FILE)
{
  if (!NAME.empty()) {
    kept::record_opening(NAME, FORMATTED, LINE, FILE);
    return true;
  }
  shell::MSGPUT(FORMATTED ? "Line" : "Record");
  shell::MSGINT(1, message_int(LINE));
  shell::MSGAPP(1, "of");
  shell::MSGAPP(1, FILE);
  return false;
}

//! "line 13" ("record 13" unformatted): line (record) N of a file, as a message names it.
std::string line_named(bool FORMATTED, long long N)
{
  return (FORMATTED ? "line " : "record ") + std::to_string(message_int(N));
}

//! The line after no_integer's for a word of a formatted file whose field FIELD (WIDTH columns,
//! 16 or 24) holds a number written without a decimal point that reads as a fraction below 1 in
//! size: "It reads 1.5E-07: a number written without a decimal point is read with 8 implied
//! decimals; write 15. or 15.0." A field read as E16.8 (E24.16) takes the last 8 (16) digits of
//! such a number as its decimals, whatever exponent follows (15 reads 15 x 10^-8, 15E2 reads
//! 15 x 10^-6). The value is the one the field's digits give, printed with as many significant
//! digits as they have (2 at least, 15 at most), not the word's single-precision rounding; the
//! number as written, its exponent applied, is named where it is a whole number a word can hold,
//! else the line ends after the rule.
void implied_decimals(std::string_view FIELD, int WIDTH)
{
  std::string t; // the field without its blanks, which the reading passes over
  for (const char c : FIELD)
    if (c != ' ')
      t.push_back(c);
  const bool negative = !t.empty() && t[0] == '-';
  std::size_t i = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
  const std::size_t from = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9')
    ++i;
  std::string digits = t.substr(from, i - from);
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  long exponent = 0; // after E, D or its sign alone
  if (i < t.size()) {
    std::size_t e = t[i] == '+' || t[i] == '-' ? i : i + 1;
    e += e < t.size() && t[e] == '+' ? 1 : 0;
    std::from_chars(t.data() + e, t.data() + t.size(), exponent);
  }
  const std::size_t last = digits.find_last_not_of('0');
  const std::size_t significant = last == std::string::npos ? 1 : last + 1;
  // The number as written, a whole number of at most 10 digits, or empty.
  std::string whole;
  if (exponent >= 0 && exponent <= 10)
    whole = digits + std::string(static_cast<std::size_t>(exponent), '0');
  else if (exponent < 0 && digits.size() - significant >= static_cast<std::size_t>(-exponent))
    whole = digits.substr(0, digits.size() - static_cast<std::size_t>(-exponent));
  long long n = 0;
  std::from_chars(whole.data(), whole.data() + whole.size(), n);
  if (whole.empty() || whole.size() > 10 || static_cast<double>(n) >= MOST_WORD)
    whole.clear();
  else if (negative)
    whole = "-" + whole; // not insert(0, ...): GCC 12 at -O3 warns of an overlap (-Wrestrict)
  double v = 0.0;
  platform::read_internal(FIELD, WIDTH == 24 ? "(E24.16)" : "(E16.8)", v);
  const int shown_digits = static_cast<int>(std::clamp<std::size_t>(significant, 2, 15));
  const std::string fmt =
    "(1P,E" + std::to_string(shown_digits + 6) + "." + std::to_string(shown_digits - 1) + ")";
  platform::FixedText<24> value;
  platform::write_internal(value.chars().sub(1, shown_digits + 6), fmt, v);
  const std::string_view shown = value.trimmed();
  shell::MSGPUT("It reads");
  shell::MSGAPP(1, std::string(shown.substr(shown.find_first_not_of(' '))) + ":");
  shell::MSGAPP(1, "a number written without a decimal point is read with");
  const std::string rule = std::to_string(WIDTH == 24 ? 16 : 8) + " implied decimals";
  if (whole.empty()) {
    shell::append_unbroken(1, rule + ".");
    return;
  }
  shell::append_unbroken(1, rule + ";");
  shell::append_unbroken(1, "write " + whole + ". or " + whole + ".0.");
}

//! The opening of no_integer's refusal of word K of record NAME of FILE (FORMATTED or not), its
//! header at LINE, V the word as read: "Record GELREF1 at line 20 of T1.FEM holds no integer in
//! its word 13.", then implied_decimals' line where the word is a fraction below 1 in size read
//! from a field of a formatted file written without its decimal point. Returns whether that line
//! was given. The message is left open for the caller's lines.
bool holds_no_integer(std::string_view NAME,
                      long long LINE,
                      int K,
                      float V,
                      bool FORMATTED,
                      std::string_view FILE)
{
  kept::record_opening(NAME, FORMATTED, LINE, FILE);
  shell::MSGAPP(1, "holds no integer");
  // The word's number with its words: cut, it left "13." alone on the last line.
  shell::append_unbroken(1, "in its word " + std::to_string(K) + ".");
  int width = 0;
  if (FORMATTED && V != 0.0f && std::fabs(V) < 1.0f)
    if (const std::string_view field = helvik::unpointed_word(K, width); !field.empty()) {
      implied_decimals(field, width);
      return true;
    }
  return false;
}

//! V with the fewest significant digits (2 to 9) that read back as V, as a message gives a value
//! written: "1.84E+01" for the float nearest 18.4, which nine digits print as 1.83999996E+01.
std::string shortest_value(float V)
{
  platform::FixedText<16> T;
  for (int d = 2; d <= 9; ++d) {
    const std::string w = std::to_string(d + 6);
    platform::write_internal(
      T.chars().sub(1, d + 6), "(1P,E" + w + "." + std::to_string(d - 1) + ")", V);
    float back = 0.0f;
    const std::string_view t = T.view().substr(0, static_cast<std::size_t>(d + 6));
    if (d == 9 || (platform::read_internal(t, "(E" + w + ".0)", back) == 0 && back == V))
      break;
  }
  const std::string_view t = T.trimmed();
  return std::string(t.substr(std::min(t.find_first_not_of(' '), t.size())));
}

//! The opening of a refusal on record NAME of FILE (FORMATTED or not), its header at LINE, that
//! holds a wholly blank line at BLANK: "Record GBOX at line 12 of T1.FEM holds a blank line, line
//! 13," ("... at record 12 of T1.FEM holds an empty record, record 13,").
void holds_blank_line(std::string_view NAME,
                      bool FORMATTED,
                      long long LINE,
                      long long BLANK,
                      std::string_view FILE)
{
  kept::record_opening(NAME, FORMATTED, LINE, FILE);
  shell::MSGAPP(1, FORMATTED ? "holds a blank line," : "holds an empty record,");
  shell::append_unbroken(1, line_named(FORMATTED, BLANK) + ",");
}

//! The last line of a refusal of a wholly blank line that moved the values after it.
void blank_line_moves(bool FORMATTED)
{
  shell::MSGPUT(FORMATTED
                  ? "a blank line is four zeros and puts the values after it a line on:"
                  : "an empty record is four zeros and puts the values after it a record on:");
  shell::append_unbroken(1, FORMATTED ? "remove the line." : "remove it.");
}

//! The value V of word K of the record the sequential reader of FILE (FORMATTED or not) read (or
//! refused) last, as the file holds it: formatted, its field's characters without the blanks
//! before and after them ("18.000001", "-1.80000000E+01", "2147483648."; "0 (a blank field)" for
//! none), where the reader kept its header's fields (helvik::header_field); unformatted, or a
//! field not kept, the real as stored, in the fewest digits that read back as it
//! ("1.8000002E+01"), or "NaN", "Infinity", "-Infinity".
std::string word_as_written(int K, float V, bool FORMATTED)
{
  std::string_view field;
  if (FORMATTED && helvik::header_field(K, field)) {
    const std::size_t from = field.find_first_not_of(' ');
    if (from == std::string_view::npos)
      return "0 (a blank field)";
    return std::string(field.substr(from, field.find_last_not_of(' ') + 1 - from));
  }
  if (std::isnan(V))
    return "NaN";
  if (std::isinf(V))
    return V > 0.0f ? "Infinity" : "-Infinity";
  return shortest_value(V);
}

//! The key of record NAME (HEAD its words read with its header) that the database refused with
//! IPUT, below 1 (the first such) or beyond its tables (the largest): its word (0 for another
//! refusal) and its value as the database reads it (helvik::record_refs).
struct RefusedKey {
  int word = 0;
  int ref = 0;
};

RefusedKey refused_key(std::string_view NAME, std::span<const float> HEAD, int IPUT)
{
  if (IPUT != -helvik::rdb::REFERENCE_NOT_POSITIVE && IPUT != -helvik::rdb::REFERENCE_TOO_LARGE)
    return {};
  // The key words as the database reads them: a name the datatype table lacks is keyed by its
  // second word.
  int IND = 0;
  int NREF = 0;
  int TYPE = 0;
  int st = 0;
  helvik::LOCO73(NAME, IND, NREF, TYPE, st);
  if (st == helvik::rdb::UNKNOWN_GROUP_TYPE)
    NREF = 1;
  const std::array<int, 3> pos = helvik::record_ref_positions(NREF, TYPE);
  const std::array<int, 3> refs = helvik::record_refs(HEAD, NREF, TYPE);
  std::size_t k = 0;
  for (std::size_t j = 1; j < static_cast<std::size_t>(std::clamp(NREF, 1, 3)); ++j)
    if (IPUT == -helvik::rdb::REFERENCE_NOT_POSITIVE ? refs[k] >= 1 && refs[j] < 1
                                                     : refs[j] > refs[k])
      k = j;
  return {pos[k], refs[k]};
}

//! What in record NAME (HEAD its words read with its header) the database refused with IPUT, as
//! a line of store_refused's: "its key 0 (word 2) is below 1." (formatted, a key 0 followed by
//! "A blank field, or a line cut before it, reads as 0."); "its key 2147483648. (word 2) is
//! beyond the largest its tables hold." (a key that is no integer within them as the file holds
//! it, word_as_written); "its header gives it no words."; else the status.
void refused_for(std::string_view NAME, std::span<const float> HEAD, int IPUT, bool FORMATTED)
{
  const RefusedKey key = refused_key(NAME, HEAD, IPUT);
  if (IPUT == -helvik::rdb::REFERENCE_NOT_POSITIVE && key.word > static_cast<int>(HEAD.size())) {
    shell::MSGPUT("its length");
    shell::MSGINT(1, static_cast<int>(HEAD.size()));
    shell::MSGAPP(1, "leaves no room for its key (word");
    shell::MSGINT(1, key.word);
    shell::MSGAPP(0, ").");
  } else if (key.word > 0) {
    const float v = HEAD[static_cast<std::size_t>(key.word - 1)];
    shell::MSGPUT("its key");
    if (helvik::whole_word(v))
      shell::MSGINT(1, key.ref);
    else
      shell::MSGAPP(1, word_as_written(key.word, v, FORMATTED));
    shell::MSGAPP(1, "(word");
    shell::MSGINT(1, key.word);
    shell::MSGAPP(0, ")");
    shell::append_unbroken(1,
                           IPUT == -helvik::rdb::REFERENCE_NOT_POSITIVE
                             ? "is below 1."
                             : "is beyond the largest its tables hold.");
    // A key 0 is mostly a field never written: a header cut before its key.
    if (FORMATTED && IPUT == -helvik::rdb::REFERENCE_NOT_POSITIVE && v == 0.0f)
      shell::MSGPUT("A blank field, or a line cut before it, reads as 0.");
  } else if (IPUT == -helvik::rdb::RECORD_DESTROYED && HEAD.size() <= 1) {
    shell::MSGPUT("its header gives it no words.");
  } else {
    shell::MSGPUT("the database refused it with status");
    shell::MSGINT(1, IPUT);
    shell::MSGAPP(0, ".");
  }
}

//! Whether NAME is a record the program knows: of the datatype table or the record directory.
bool known_record(std::string_view NAME)
{
  if (helvik::datatype_code(NAME) >= 0)
    return true;
  toolkit::DirEntry e;
  e.name = NAME;
  toolkit::directory_entry(0, e);
  return e.ierr >= 0;
}

//! What columns 1-8 of a line (the name of an unformatted header) hold where they are no record
//! name, NAME as the file holds them, for a message: "the name X_USER" when every character is
//! printable; "a tab" ("3 tabs") for tabs alone; else "the bytes 09 41 01 (hex)", up to the
//! last that is neither a blank nor a NUL.
std::string name_held(const platform::FixedText<8>& NAME)
{
  std::string_view b = NAME.view();
  while (!b.empty() && (b.back() == ' ' || b.back() == '\0'))
    b.remove_suffix(1);
  const auto printable = [](char C) { return C >= ' ' && C <= '~'; };
  if (std::all_of(b.begin(), b.end(), printable))
    return std::string("the name ").append(b);
  if (std::all_of(b.begin(), b.end(), [](char C) { return C == '\t'; }))
    return b.size() == 1 ? std::string("a tab") : std::to_string(b.size()).append(" tabs");
  std::string held = "the bytes";
  for (const char c : b) {
    const auto u = static_cast<unsigned char>(c);
    held.append(1, ' ').append(1, "0123456789ABCDEF"[u >> 4]).append(1, "0123456789ABCDEF"[u & 15]);
  }
  return held.append(" (hex)");
}

//! The lines on record NAME's place after the record BEFORE it, for a refusal of NAME's header
//! (its length word, or its store), where the record before it can be the cause: after a text
//! record, whose count one short would leave a line of its own read as this header, "The record
//! before it, TEXT at line 12, may hold fewer or more lines or values than its header gives.",
//! unless NAME is a record the program knows: a text line that reads as such a header is taken as
//! that header, as the reader tells where a count took one in, so the text's lines are as many as
//! its count; for a NAME the program does not know, "XYZ is no record the program knows: its word
//! 1 is read as its length." and, after a record that ends at the next name (a section, a
//! material), that it ends there: "The record before it, MISOSEL at line 12, ends at this line: a
//! line whose columns 1-8 hold a name begins a record, and a continuation leaves them blank."
//! (after a record read by its count, the guess above: a continuation marked in columns 1-8 may
//! be left over). Nothing after a record read by its count of a name the program knows.
void came_before(std::string_view NAME, const helvik::RecordRead& BEFORE, bool FORMATTED)
{
  const bool by_count = helvik::read_by_count(BEFORE.name.view());
  if (by_count && BEFORE.text_lines) {
    if (helvik::count_may_be_cause(BEFORE, known_record(NAME)))
      before_it(BEFORE, FORMATTED);
  } else if (!known_record(NAME)) {
    shell::MSGPUT(NAME);
    shell::MSGAPP(1, "is no record the program knows: its word 1 is read as its length.");
    if (helvik::count_may_be_cause(BEFORE, false)) {
      before_it(BEFORE, FORMATTED);
    } else if (BEFORE.line > 0) {
      shell::MSGPUT("The record before it,");
      shell::MSGAPP(1, BEFORE.name.trimmed());
      shell::MSGAPP(1, FORMATTED ? "at line" : "at record");
      shell::MSGINT(1, message_int(BEFORE.line));
      shell::MSGAPP(0,
                    FORMATTED ? ", ends at this line: a line whose columns 1-8 hold a name"
                              : ", ends at this record: a record with a name");
      shell::MSGAPP(1, "begins a record, and a continuation");
      shell::append_unbroken(1, FORMATTED ? "leaves them blank." : "has a blank name.");
    }
  }
}

//! "an HSUPTRAN record holds 18 words, its transformation in words 3 to 18.": what the length
//! word of a transformation's record NAME (HSUPTRAN, RSUPTRAN) must be.
std::string transformation_words(std::string_view NAME)
{
  return std::string(article(NAME)) + " " + std::string(NAME) +
         " record holds 18 words, its transformation in words 3 to 18.";
}

//! The refusal of record R, read by its count, whose length word WORD (word 1) is no count of
//! its words (the reader's LENGTH_NOT_WHOLE) (severity 2). A
//! fraction above 0 (within the integers) is worded as no_integer words any whole-number word:
//! "Record HSUPTRAN at line 16 of T1.FEM holds no integer in its word 1.", then, for a field of
//! a formatted file written without its decimal point, implied_decimals' line, else the value
//! as written (word_as_written): "It reads 18.4: a record's length (word 1) is a whole number
//! of words.". Any other, 0 or below, beyond the integers (from MOST_WORD on) or not finite, by
//! the value as written and what the word must be: "Record HSUPTRAN at line 16 of T1.FEM gives
//! its length (word 1) as -1.80000000E+01:" and "an HSUPTRAN record holds 18 words, its
//! transformation in words 3 to 18." (transformation_words), for another record "a record's
//! length (word 1) is a whole number of words, from 1 to 2147483392." (the largest whole number
//! of a word below MOST_WORD); then came_before's lines on the record BEFORE it, as
//! store_refused's. The reader refused it before it took a line by it, so that no other refusal
//! names the record by a count it does not give, nor a sound line after it.
void length_not_whole(const helvik::RecordRead& R,
                      const helvik::RecordRead& BEFORE,
                      float WORD,
                      bool FORMATTED,
                      std::string_view FILE)
{
  const std::string_view name = R.name.trimmed();
  const bool fraction =
    WORD > 0.0f && static_cast<double>(WORD) < MOST_WORD && WORD != std::trunc(WORD);
  if (fraction) {
    if (!holds_no_integer(name, R.line, 1, WORD, FORMATTED, FILE)) {
      shell::MSGPUT("It reads");
      shell::MSGAPP(1, word_as_written(1, WORD, FORMATTED) + ":");
      shell::MSGAPP(1, "a record's length (word 1) is a whole");
      shell::append_unbroken(1, "number of words.");
    }
  } else {
    kept::record_opening(name, FORMATTED, R.line, FILE);
    shell::MSGAPP(1, "gives its length");
    // The value with the words before it: cut, it stood alone on the last line.
    shell::append_unbroken(1, "(word 1) as " + word_as_written(1, WORD, FORMATTED) + ":");
    if (platform::text_eq(name, "HSUPTRAN") || platform::text_eq(name, "RSUPTRAN")) {
      shell::MSGPUT(transformation_words(name));
    } else {
      shell::MSGPUT("a record's length (word 1) is a whole number of words,");
      shell::append_unbroken(1, "from 1 to 2147483392.");
    }
  }
  came_before(name, BEFORE, FORMATTED);
  shell::MSGUSE(2);
}

//! The refusal of a name-and-description record R (TDSETNAM and its kind) whose name lines, by
//! its word 3 WORD (100 x lines + characters, a whole number), are more than the MOST lines of
//! their characters that the copy holds (the reader's NAME_LINES_BEYOND; name lines are never
//! split), with the word and what it may be (severity 2): "Record TDSETNAM at line 13 of T1.FEM
//! gives 100 name lines (word 3 is 10000):" and "its word 3 is 100 x lines + characters, and a
//! name holds 1 to 60 lines of 72 characters." (characters 0 are lines of 72).
void name_lines_beyond(const helvik::RecordRead& R,
                       float WORD,
                       int MOST,
                       bool FORMATTED,
                       std::string_view FILE)
{
  const int NT = static_cast<int>(WORD);
  const int chars = NT % 100 > 0 ? std::min(NT % 100, 72) : 72;
  kept::record_opening(R.name.trimmed(), FORMATTED, R.line, FILE);
  shell::MSGAPP(1, "gives");
  shell::MSGINT(1, NT / 100);
  shell::MSGAPP(1, "name lines");
  shell::append_unbroken(1, "(word 3 is " + std::to_string(NT) + "):");
  shell::MSGPUT("its word 3 is 100 x lines + characters, and a name holds 1 to");
  shell::MSGINT(1, MOST);
  shell::MSGAPP(1, "lines of");
  shell::MSGINT(1, chars);
  shell::append_unbroken(1, "characters.");
  shell::MSGUSE(2);
}

//! The sequential reader's refusal of a record of FILE, with its place (severity 2): a record
//! whose values or text lines end before its header's count, "Record GSETMEMB at line 12 of
//! T1.FEM disagrees with its length:" and "its header gives 2000000000 values; the file holds
//! 8."; a field that is no number, "Record GPIPE at line 11 of T1.FEM holds a field that is no
//! real number." (on a continuation: "... holds a field that is no real number in line 12.", the
//! record named by its header's line; "Line 14 of T1.FEM ..." for a line of no record); no header
//! where one is due, "Line 14 of T1.FEM is no record's header, where one is due." (a header line
//! of a field that is no number: "Record GPIPE at line 11 ..." as above) and "The record before
//! it, TEXT at line 10, may hold fewer or more lines or values than its header gives."; a count
//! that runs over the next header, "Record RSUPTRAN at line 2 of T1.FEM runs over line 6, which
//! is a GNODE header:" and "its count (18) would take in that record: its lines end before it."
//! (a header of the record's own name: "its lines end before its count (8), or line 14 is one of
//! its own, whose columns 1-8 must be blank."); where the record before it, read by its count,
//! took in a wholly blank line as four of its values, the line so moved past its count: "Record
//! HSUPTRAN at line 14 of T1.FEM holds a blank line, line 16, and line 19 after its count (18)
//! is no record's header:" and blank_line_moves' lines; unformatted, an empty record where a
//! record of reals of the declared size is due; a text record whose count of lines is no whole
//! number, "Record TEXT at line 6 of T1.FEM holds no integer in its word 4." (TDSETNAM and its
//! kind: word 3 or 4; and implied_decimals' line where it applies; a value that is not finite:
//! "... holds a value that is not finite."); name lines of a name-and-description record beyond
//! what the copy holds (name_lines_beyond). Each line's last words stay together where it
//! wraps. Nothing when the reader refused nothing (the failure has its own lines).
void reader_refusal(bool FORMATTED, std::string_view FILE)
{
  if (helvik::RFTAB.input <= 0)
    return;
  const helvik::ResultsFile& in = helvik::RFTAB.in();
  const helvik::ReaderRefusal& refusal = in.refusal;
  const helvik::RecordRead& r = refusal.record;
  if (refusal.kind == helvik::ReadRefusal::TEXT_COUNT_NOT_WHOLE) {
    // Refused before a line was taken by it: as any whole-number word that holds a fraction,
    // or as a value that is not finite (unformatted: any bit pattern may be one).
    if (std::isfinite(refusal.word)) {
      holds_no_integer(
        r.name.trimmed(), r.line, static_cast<int>(refusal.at), refusal.word, FORMATTED, FILE);
    } else {
      kept::record_opening(r.name.trimmed(), FORMATTED, r.line, FILE);
      shell::MSGAPP(1, "holds a value that is not finite.");
    }
    shell::MSGUSE(2);
  } else if (refusal.kind == helvik::ReadRefusal::SHORT_RECORD) {
    kept::record_opening(r.name.trimmed(), FORMATTED, r.line, FILE);
    shell::MSGAPP(1, "disagrees with its length:");
    shell::MSGPUT("its header gives");
    shell::MSGINT(1, message_int(r.count));
    shell::MSGAPP(1, r.text_lines ? "text lines" : "values");
    shell::MSGAPP(0, "; the file holds");
    shell::MSGINT(1, message_int(r.held));
    shell::MSGAPP(0, ".");
    shell::MSGUSE(2);
  } else if (refusal.kind == helvik::ReadRefusal::NO_HEADER && refusal.foreign) {
    // A header's line of another name than the format's: the line's own, unless the record
    // before it is read by a count, which may be short.
    place_at({}, FORMATTED, refusal.at, FILE);
    const std::string held = name_held(refusal.at_name);
    shell::MSGAPP(1, "holds");
    shell::MSGAPP(1, held);
    shell::MSGAPP(1, "where a header is due:");
    if (held.starts_with("the name ")) {
      shell::MSGPUT(refusal.at_name.trimmed());
      shell::MSGAPP(1, "is no record name of the format (capitals and digits).");
    } else {
      shell::MSGPUT("a header begins with a record name of the format (capitals and digits).");
    }
    if (helvik::count_may_be_cause(r, false))
      before_it(r, FORMATTED);
    shell::MSGUSE(2);
  } else if (refusal.kind == helvik::ReadRefusal::NO_HEADER && in.blank_within != 0 &&
             refusal.at_name.trimmed().empty() && helvik::read_by_count(r.name.view())) {
    // A line of numbers after a count that took in a blank line as four of its values: the
    // blank line inserted moved its last line out.
    holds_blank_line(r.name.trimmed(), FORMATTED, r.line, in.blank_within, FILE);
    shell::MSGAPP(1, "and");
    shell::append_unbroken(1, line_named(FORMATTED, refusal.at));
    shell::MSGAPP(1, "after its count (");
    shell::MSGINT(0, message_int(r.count));
    shell::MSGAPP(0, ")");
    shell::append_unbroken(1, "is no record's header:");
    blank_line_moves(FORMATTED);
    shell::MSGUSE(2);
  } else if (refusal.kind == helvik::ReadRefusal::NO_HEADER) {
    // A name in columns 1-8: a header line whose numbers its format cannot read.
    const bool named = place_at(refusal.at_name.trimmed(), FORMATTED, refusal.at, FILE);
    // The last words together: cut, a long name left "number." alone on the last line.
    shell::MSGAPP(1, named ? "holds a field that is no" : "is no record's header, where one");
    shell::append_unbroken(1, named ? "real number." : "is due.");
    if (helvik::count_may_be_cause(r, false))
      before_it(r, FORMATTED);
    shell::MSGUSE(2);
  } else if (refusal.kind == helvik::ReadRefusal::NO_NUMBER) {
    // The record by its header's line; the field's line after it where that is another.
    const bool named = place_at(r.name.trimmed(), FORMATTED, r.line, FILE);
    if (!named || refusal.at == r.line) {
      shell::MSGAPP(1, "holds a field that is no");
      shell::append_unbroken(1, "real number.");
    } else {
      shell::MSGAPP(1, "holds a field that is no real number");
      shell::append_unbroken(1, "in " + line_named(FORMATTED, refusal.at) + ".");
    }
    shell::MSGUSE(2);
  } else if (refusal.kind == helvik::ReadRefusal::RUNS_OVER) {
    const std::string_view next = refusal.at_name.trimmed();
    const std::string place = line_named(FORMATTED, refusal.at);
    kept::record_opening(r.name.trimmed(), FORMATTED, r.line, FILE);
    shell::MSGAPP(1, "runs over");
    shell::append_unbroken(1, place + ",");
    shell::MSGAPP(1, "which is");
    shell::MSGAPP(1, article(next));
    // The name with its last word: cut, the line left "header:" alone on the last line.
    shell::append_unbroken(1, std::string(next) + " header:");
    const std::string count = std::to_string(message_int(r.count));
    // A line of the record's own name may be one of its lines, that name written where a
    // continuation's columns 1-8 (an unformatted continuation's name) are blank; a record of
    // reals has no name.
    if (platform::text_eq(next, r.name.trimmed()) && (FORMATTED || in.record_size < 1)) {
      shell::MSGPUT("its lines end before its count (" + count + "), or");
      shell::append_unbroken(1, place + " is one of its own,");
      shell::append_unbroken(1,
                             FORMATTED ? "whose columns 1-8 must be blank."
                                       : "whose 8 name characters must be blank.");
    } else {
      shell::MSGPUT("its count (" + count + ") would take in that record:");
      shell::append_unbroken(1, "its lines end before it.");
    }
    shell::MSGUSE(2);
  } else if (refusal.kind == helvik::ReadRefusal::LENGTH_NOT_WHOLE) {
    length_not_whole(r, in.before, refusal.word, FORMATTED, FILE);
  } else if (refusal.kind == helvik::ReadRefusal::NAME_LINES_BEYOND) {
    name_lines_beyond(r, refusal.word, static_cast<int>(refusal.at), FORMATTED, FILE);
  } else if (refusal.kind == helvik::ReadRefusal::BLANK_LINE) {
    // Unformatted only: an empty record where a record of reals of the declared size is due.
    holds_blank_line(r.name.trimmed(), FORMATTED, r.line, refusal.at, FILE);
    shell::append_unbroken(1, "where its reals are due:");
    shell::MSGPUT("a record of reals of the size IRECSIZE declares is due there:");
    shell::append_unbroken(1, "remove it.");
    shell::MSGUSE(2);
  }
}

} // namespace

void coordinate_error(std::string_view FILE, std::span<const float> W, int K)
{
  constexpr std::string_view VALUE_FMT = "(1P,E11.4)";
  platform::FixedText<11> value;
  platform::FixedText<11> limit;
  platform::write_internal(value.chars(), VALUE_FMT, W[static_cast<std::size_t>(K - 1)]);
  platform::write_internal(limit.chars(), VALUE_FMT, input::LENGTH_LIMIT);
  const auto digits = [](std::string_view T) { return T.substr(T.find_first_not_of(' ')); };
  static constexpr std::string_view AXES[] = {"X", "Y", "Z"};
  shell::MSGPUT("Record GCOORD of");
  shell::MSGAPP(1, FILE);
  shell::MSGAPP(1, "gives internal node");
  shell::MSGINT(1, rounded(W[1]));
  shell::MSGAPP(1, "the coordinate");
  shell::MSGAPP(1, AXES[static_cast<std::size_t>(K - 3)]);
  shell::MSGAPP(1, "=");
  shell::MSGAPP(1, digits(value.trimmed()));
  shell::MSGAPP(0, ", beyond the limit");
  shell::MSGAPP(1, digits(limit.trimmed()));
  shell::MSGAPP(0, ".");
  shell::MSGUSE(2);
}

long long header_line()
{
  return helvik::RFTAB.input > 0 ? helvik::RFTAB.in().record.line : 0;
}

void no_integer(std::string_view NAME,
                int K,
                std::span<const float> W,
                bool FORMATTED,
                std::string_view FILE)
{
  const float v = W[static_cast<std::size_t>(K - 1)];
  if (std::isfinite(v)) {
    holds_no_integer(NAME, header_line(), K, v, FORMATTED, FILE);
  } else { // unformatted: a bit pattern of no number, wherever it stands
    kept::record_opening(NAME, FORMATTED, header_line(), FILE);
    shell::MSGAPP(1, "holds a value that is not finite.");
  }
  shell::MSGUSE(2);
}

void record_short(std::string_view NAME,
                  std::span<const float> W,
                  int HELD,
                  int READS,
                  bool FORMATTED,
                  std::string_view FILE)
{
  const int code = helvik::datatype_code(NAME);
  const int shift = code >= 0 && code / 10 % 10 <= 1 ? 0 : 1; // the length word, not the file's
  kept::record_opening(NAME, FORMATTED, header_line(), FILE);
  toolkit::DirEntry e;
  e.name = NAME;
  toolkit::directory_entry(0, e);
  const int pos = e.ierr >= 0 && e.nkeya + e.nkeyb >= 1 ? e.keypos[0] : 0;
  if (pos >= 1 && pos <= std::min(HELD, static_cast<int>(W.size()))) {
    shell::MSGAPP(0, ", key");
    shell::MSGINT(1, rounded(W[static_cast<std::size_t>(pos - 1)]));
    shell::MSGAPP(0, ",");
  }
  shell::MSGAPP(1, "holds");
  shell::MSGINT(1, HELD - shift);
  shell::MSGAPP(1, HELD - shift == 1 ? "value:" : "values:");
  shell::MSGPUT("the program reads");
  shell::MSGINT(1, READS - shift);
  shell::MSGAPP(1, "values of");
  shell::MSGAPP(1, article(NAME));
  shell::MSGAPP(1, NAME);
  if (platform::text_eq(NAME, "GELMNT1")) {
    shell::MSGAPP(1, "record of element type");
    shell::MSGINT(1, rounded(W[3]));
    shell::MSGAPP(0, ".");
  } else {
    shell::MSGAPP(1, "record.");
  }
  shell::MSGUSE(2);
}

void before_it(const helvik::RecordRead& R, bool FORMATTED, std::string_view OPENING)
{
  if (R.line <= 0)
    return;
  shell::MSGPUT(OPENING);
  shell::MSGAPP(1, R.name.trimmed());
  shell::MSGAPP(1, FORMATTED ? "at line" : "at record");
  shell::MSGINT(1, message_int(R.line));
  shell::MSGAPP(0, ", may hold fewer or more lines or values than its header gives.");
}

void not_finite(std::string_view NAME, bool FORMATTED, std::string_view FILE, long long REFUSALS)
{
  if (helvik::RFTAB.non_finite_refusals == REFUSALS || helvik::RFTAB.input <= 0)
    return;
  kept::record_opening(NAME, FORMATTED, helvik::RFTAB.in().record.line, FILE);
  shell::MSGAPP(1, "holds a value that is not finite.");
  shell::MSGUSE(2);
}

[[gnu::noinline]] void store_refused(std::string_view NAME,
                                     std::span<const float> HEAD,
                                     int IPUT,
                                     bool FORMATTED,
                                     std::string_view FILE,
                                     long long REFUSALS)
{
  if (helvik::RFTAB.input <= 0)
    return;
  if (helvik::RFTAB.non_finite_refusals != REFUSALS)
    return not_finite(NAME, FORMATTED, FILE, REFUSALS);
  const helvik::ResultsFile& in = helvik::RFTAB.in();
  // A transformation's record too short for its key (a length of 1) is refused as of another
  // length than its 18 words, which is what a user mends.
  if ((platform::text_eq(NAME, "RSUPTRAN") || platform::text_eq(NAME, "HSUPTRAN")) &&
      !HEAD.empty() && HEAD[0] != 18.0f)
    return transformation_length(NAME, rounded(HEAD[0]), FORMATTED, in.record.line, FILE);
  // A key that holds a fraction (a whole number written without its point, read with implied
  // decimals) is refused as any whole-number word that holds no integer.
  if (const RefusedKey key = refused_key(NAME, HEAD, IPUT);
      key.word >= 1 && key.word <= static_cast<int>(HEAD.size())) {
    const float v = HEAD[static_cast<std::size_t>(key.word - 1)];
    if (std::isfinite(v) && std::fabs(v) < MOST_WORD && v != std::trunc(v)) {
      holds_no_integer(NAME, in.record.line, key.word, v, FORMATTED, FILE);
      came_before(NAME, in.before, FORMATTED);
      shell::MSGUSE(2);
      return;
    }
  }
  kept::record_opening(NAME, FORMATTED, in.record.line, FILE);
  shell::MSGAPP(1, "cannot be stored");
  shell::append_unbroken(1, "in the model's database:"); // not "database:" alone
  refused_for(NAME, HEAD, IPUT, FORMATTED);
  came_before(NAME, in.before, FORMATTED);
  shell::MSGUSE(2);
}

void read_refused(int STATUS, bool FORMATTED, std::string_view FILE)
{
  if (helvik::RFTAB.input <= 0)
    return;
  const helvik::ResultsFile& in = helvik::RFTAB.in();
  // A refusal of the reader's own shares the read error's status.
  if (in.refusal.kind != helvik::ReadRefusal::NONE ||
      (STATUS != -helvik::rdb::UNFORMATTED_READ_ERROR &&
       STATUS != -helvik::rdb::FORMATTED_READ_ERROR))
    return reader_refusal(FORMATTED, FILE);
  place_at({}, FORMATTED, in.lines_read + 1, FILE);
  shell::MSGAPP(1, "cannot be read: the file is cut or damaged there.");
  if (in.record.line > 0) {
    shell::MSGPUT("The record read last:");
    shell::MSGAPP(1, in.record.name.trimmed());
    shell::MSGAPP(1, FORMATTED ? "at line" : "at record");
    shell::MSGINT(1, message_int(in.record.line));
    shell::MSGAPP(0, ".");
  }
  shell::MSGUSE(2);
}

bool sub_number_refused(std::string_view NAME,
                        std::span<const float> W,
                        bool FORMATTED,
                        std::string_view FILE)
{
  if (!platform::text_eq(NAME, "GELMNT2") || W.size() < 2 || !(W[1] < 1.0f) ||
      helvik::RFTAB.input <= 0)
    return false;
  kept::record_opening("GELMNT2", FORMATTED, helvik::RFTAB.in().record.line, FILE);
  shell::MSGAPP(1, "gives superelement sub-number");
  shell::MSGINT(1, rounded(W[1]));
  shell::MSGAPP(0, ":");
  shell::MSGPUT("a superelement's sub-number is 1 or above.");
  shell::MSGUSE(2);
  return true;
}

void repeated_key(std::string_view NAME,
                  bool FORMATTED,
                  long long LINE,
                  std::string_view FILE,
                  long long HELD_LINE,
                  std::string_view HELD_BY)
{
  const helvik::EstablishedRecord& held = helvik::established_record();
  const auto key = [&] {
    shell::MSGAPP(1, "key");
    for (int k = 0; k < std::clamp(held.nref, 1, 3); ++k) {
      if (k > 0)
        shell::MSGAPP(0, ",");
      shell::MSGINT(1, held.refs[static_cast<std::size_t>(k)]);
    }
  };
  kept::record_opening(NAME, FORMATTED, LINE, FILE);
  shell::MSGAPP(1, "gives");
  key();
  shell::MSGAPP(1, "again:");
  if (!HELD_BY.empty()) {
    shell::MSGPUT(HELD_BY);
    shell::MSGAPP(1, "holds");
  } else if (HELD_LINE > 0) {
    shell::MSGPUT("the record");
    shell::MSGAPP(1, NAME);
    shell::MSGAPP(1, FORMATTED ? "at line" : "at record");
    shell::MSGINT(1, message_int(HELD_LINE));
    shell::MSGAPP(1, "holds");
  } else {
    shell::MSGPUT(article(NAME));
    shell::MSGAPP(1, NAME);
    shell::MSGAPP(1, "record before it holds");
  }
  key();
  shell::MSGAPP(1, "with other values.");
  shell::MSGUSE(2);
}

//! A word of a reading as a message gives it: a whole number as its digits, else its fewest
//! significant digits (shortest_value).
std::string word_shown(float V)
{
  if (V == std::nearbyint(V) && std::fabs(V) < 1.0e9f)
    return std::to_string(static_cast<long long>(V));
  return shortest_value(V);
}

//! The words of reading R of the record whose header is at LINE as blank_line_inserted states
//! them: each run of words read ("words 10-13 read 7 7 0 0"), and each run on a blank line that
//! still reads two ways, whose zeros are no value the file gives ("words 6-7 fall on line 18, a
//! blank line that still reads two ways"), joined by commas.
void reading_words(const BlankReading& R, bool FORMATTED, long long LINE)
{
  const auto at = [&R](int K) { return static_cast<std::size_t>(K - R.first); };
  for (int from = R.first; from <= R.last;) {
    const int blank = R.blank[at(from)];
    int to = from;
    while (to < R.last && R.blank[at(to + 1)] == blank)
      ++to;
    const std::string words = from == to
                                ? "word " + std::to_string(from)
                                : "words " + std::to_string(from) + "-" + std::to_string(to);
    if (from > R.first)
      shell::MSGAPP(0, ",");
    if (blank != 0) {
      shell::append_unbroken(1, words + (from == to ? " falls on" : " fall on"));
      shell::append_unbroken(1, line_named(FORMATTED, LINE + blank) + ",");
      shell::append_unbroken(1, FORMATTED ? "a blank line that" : "an empty record that");
      shell::append_unbroken(1, "still reads two ways");
    } else {
      shell::append_unbroken(1, words + (from == to ? " reads" : " read"));
      for (int k = from; k <= to; ++k)
        shell::append_unbroken(1, word_shown(R.words[at(k)]));
    }
    from = to + 1;
  }
}

//! The opening of a refusal of record NAME of FILE (FORMATTED or not), its header at LINE, naming
//! its blank lines BLANKS (counted from its header): "Record GELREF1 at line 8 of T1.FEM holds
//! blank lines, lines 9 and 12," (one: holds_blank_line's).
void blank_lines_named(std::string_view NAME,
                       bool FORMATTED,
                       long long LINE,
                       std::span<const int> BLANKS,
                       std::string_view FILE)
{
  if (BLANKS.size() <= 1) {
    holds_blank_line(NAME, FORMATTED, LINE, LINE + (BLANKS.empty() ? 0 : BLANKS[0]), FILE);
    return;
  }
  kept::record_opening(NAME, FORMATTED, LINE, FILE);
  shell::MSGAPP(1, FORMATTED ? "holds blank lines," : "holds empty records,");
  shell::MSGAPP(1, FORMATTED ? "lines" : "records");
  for (std::size_t k = 0; k < BLANKS.size(); ++k)
    shell::append_unbroken(1,
                           std::to_string(message_int(LINE + BLANKS[k])) +
                             (k + 2 < BLANKS.size()    ? ","
                              : k + 2 == BLANKS.size() ? " and"
                                                       : ","));
}

//! Each of READINGS of the record whose header is at LINE (BLANKS blank lines), one a line: the
//! line removed (or the blank lines as four zeros, the record running on after its values), what
//! its words then read where the readings differ, and its mend; none: that no reading gives
//! words the program reads.
void readings_listed(bool FORMATTED,
                     long long LINE,
                     std::size_t BLANKS,
                     std::span<const BlankReading> READINGS)
{
  const std::string line = FORMATTED ? "line" : "record";
  const auto named = [&](int K) { return std::to_string(message_int(LINE + K)); };
  if (READINGS.empty()) {
    shell::MSGPUT(std::string("no reading of its ") +
                  (FORMATTED ? "blank lines" : "empty records") +
                  " gives words the program reads:");
    shell::append_unbroken(1, "mend its " + line + "s by the model meant.");
  }
  for (std::size_t k = 0; k < READINGS.size(); ++k) {
    const BlankReading& r = READINGS[k];
    std::string opening = k > 0 ? "or " : "";
    opening +=
      r.removed > 0 ? "without " + line + " " + named(r.removed) + ","
      : BLANKS == 1
        ? std::string(FORMATTED ? "its blank line" : "its empty record") + " four zeros,"
        : std::string(FORMATTED ? "its blank lines" : "its empty records") + " four zeros each,";
    shell::MSGPUT(opening);
    if (r.last < r.first)
      shell::append_unbroken(1, "its values end before word " + std::to_string(r.first));
    else
      reading_words(r, FORMATTED, LINE);
    if (r.lists)
      shell::append_unbroken(1, "and the lists");
    const std::string end = k + 1 < READINGS.size() ? ";" : ".";
    if (r.removed > 0) {
      shell::MSGAPP(0, ":");
      shell::append_unbroken(1, "remove " + line + " " + named(r.removed) + end);
    } else {
      shell::MSGAPP(1, "and the record runs on");
      shell::append_unbroken(1, "after its values:");
      shell::append_unbroken(1, "write the zeros" + end);
    }
  }
}

void blank_line_inserted(std::string_view NAME,
                         bool FORMATTED,
                         long long LINE,
                         std::span<const int> BLANKS,
                         std::string_view FILE,
                         int LINES,
                         int VALUES,
                         int FILL,
                         std::span<const BlankReading> READINGS)
{
  const std::string line = FORMATTED ? "line" : "record";
  blank_lines_named(NAME, FORMATTED, LINE, BLANKS, FILE);
  shell::MSGAPP(1, "and");
  if (VALUES >= 0) {
    shell::append_unbroken(1, std::to_string(LINES) + " " + line + (LINES == 1 ? "," : "s,"));
    shell::append_unbroken(1, std::to_string(LINES - FILL) + " beyond the " + std::to_string(FILL));
    shell::MSGAPP(1, "its");
    shell::append_unbroken(1, std::to_string(VALUES) + " values fill:");
  } else {
    shell::append_unbroken(1, std::to_string(LINES) + (FORMATTED ? " lines" : " records"));
    shell::MSGAPP(1, "where its values");
    shell::append_unbroken(1, "fill at least " + std::to_string(FILL) + ":");
  }
  readings_listed(FORMATTED, LINE, BLANKS.size(), READINGS);
  shell::MSGUSE(2);
}

void count_line_moved(std::string_view NAME,
                      bool FORMATTED,
                      long long LINE,
                      std::span<const int> BLANKS,
                      std::string_view FILE,
                      long long AT,
                      int COUNT,
                      std::span<const BlankReading> READINGS)
{
  blank_lines_named(NAME, FORMATTED, LINE, BLANKS, FILE);
  shell::MSGAPP(1, "and");
  shell::append_unbroken(1, line_named(FORMATTED, AT));
  shell::MSGAPP(1, "after its count (");
  shell::MSGINT(0, COUNT);
  shell::MSGAPP(0, ")");
  shell::append_unbroken(1, "is no record's header:");
  readings_listed(FORMATTED, LINE, BLANKS.size(), READINGS);
  shell::MSGUSE(2);
}

std::string_view article(std::string_view NAME)
{
  const auto in = [](std::string_view LETTERS, std::size_t K, std::string_view N) {
    return K < N.size() && LETTERS.find(N[K]) != std::string_view::npos;
  };
  if (in("AEIO", 0, NAME))
    return "an";
  // Letters whose names begin with a vowel sound, and which begin no English word before a
  // consonant: the name is spelt out there. F and S do (FLANGE, SCONCEPT): read as words.
  if (in("HLMNRX", 0, NAME) && !in("AEIOU", 1, NAME))
    return "an";
  return "a";
}

void transformation_length(std::string_view NAME,
                           int LENGTH,
                           bool FORMATTED,
                           long long LINE,
                           std::string_view FILE)
{
  kept::record_opening(NAME, FORMATTED, LINE, FILE);
  shell::MSGAPP(1, "gives its length (word 1) as");
  shell::MSGINT(1, LENGTH);
  shell::MSGAPP(0, ":");
  shell::MSGPUT(transformation_words(NAME));
  shell::MSGUSE(2);
}

} // namespace interface
