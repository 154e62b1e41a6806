// record_lengths.cpp: the check of a superelement file's record counts against the lines
// (formatted) or records (unformatted) that the file holds, before the results database reads
// it. The walk follows the reader of the database's sequential files (helvik/sequential.cpp)
// step by step, the order of its tests included: a table declaration before everything else,
// then "IEND", "IRECSIZE", the "FORMAT" records, the text records, the wall-pressure load
// records, and the records by their datatype's kind. It reads each line once and keeps nothing
// of it but a header's four numbers, and the kinds declared by the file itself.
#include "interface/record_lengths.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>

#include "helvik/blocks.h"
#include "helvik/catalogue.h"
#include "helvik/sequential.h"
#include "helvik/words.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/messag.h"

namespace interface {

namespace {

using helvik::rounded;
using Quad = std::array<float, 4>;

//! The most numbers of a table declaration that the reader takes (more: it refuses the line).
constexpr long long MAX_DECLARED = 8;
//! The characters of a line of a "TEXT" or "DATE" record.
constexpr std::size_t TEXT_LINE = 72;

//! One line of a formatted file, or one record of an unformatted one.
struct Line {
  platform::FixedText<8> name; // columns 1 to 8 (the first 8 bytes): blank on a continuation
  Quad X{};                    // the four numbers of a header
  std::size_t bytes = 0;       // unformatted: the record's length in bytes
  bool numbers = true;         // formatted: the header's numbers could be read
};

//! The four numbers of the formatted header REC at WIDTH (24, else 16) into X, as the reader
//! takes them: a number beyond single precision becomes the largest real of its sign. False
//! when a field is no number.
bool header_numbers(const std::string& REC, int WIDTH, Quad& X)
{
  platform::FixedText<8> name;
  bool overflow = false;
  return helvik::line_numbers(REC, WIDTH == 24, &name, std::span<float>(X), overflow) == 0;
}

//! The walk over the file: its lines (records) one by one, counted from 1.
struct Walk {
  int unit = 0;
  bool formatted = true;
  std::string_view file;
  int width = 16;       // digits of a formatted file's numbers ("FORMAT24": 24)
  int record_size = 0;  // reals of an unformatted continuation record ("IRECSIZE"); 0 none
  long long number = 0; // the line (record) read last
  //! The kinds of the data groups the file has declared so far, by name.
  std::map<std::string, int, std::less<>> declared;

  //! The next line into L: 0, END_OF_FILE or the read status.
  int next(Line& L)
  {
    L.name.fill();
    L.X = {};
    L.bytes = 0;
    L.numbers = true;
    int st = 0;
    if (formatted) {
      std::string rec;
      st = platform::read_record(unit, rec);
      if (st != 0)
        return st;
      L.name = std::string_view(rec).substr(0, std::min<std::size_t>(rec.size(), 8));
      if (!L.name.trimmed().empty())
        L.numbers = header_numbers(rec, width, L.X);
    } else {
      const std::array<platform::MutBytes, 2> pieces{
        platform::MutBytes{L.name.data(), 8}, platform::as_mut_bytes_of(std::span<float>(L.X))};
      st = platform::read_unformatted(unit, pieces, &L.bytes);
      if (st == platform::ios::TOO_MUCH_DATA) // a short record: the rest reads as 0
        st = 0;
      if (st != 0)
        return st;
    }
    ++number;
    return 0;
  }

  //! Reads past the continuation lines (blank names) that follow a header: N returns their
  //! number, NEXT the line after them. The status of that read.
  int skip_continuations(Line& NEXT, long long& N)
  {
    N = 0;
    for (;;) {
      const int st = next(NEXT);
      if (st != 0 || !NEXT.name.trimmed().empty())
        return st;
      ++N;
    }
  }

  //! The kind (the tens digit of the datatype code) of data group NAME as the reader finds it:
  //! a kind the file declared for a name outside the datatype table, the table's, or the
  //! database's (0 for a name it knows nowhere). ACTIVE (when asked for): the group has a table
  //! already, on the database or declared by the file.
  int kind(std::string_view NAME, bool* ACTIVE = nullptr) const
  {
    // The declared kind is copied out at once: a map iterator kept across the branches below
    // makes GCC 12 at -O3 warn of a read past the walk (-Warray-bounds).
    const auto d = declared.find(platform::trim(NAME));
    const bool found = d != declared.end();
    const int declared_kind = found ? d->second : 0;
    const bool own = found && helvik::datatype_code(NAME) < 0;
    if (ACTIVE == nullptr && own)
      return declared_kind;
    if (ACTIVE == nullptr && helvik::datatype_code(NAME) >= 0)
      return helvik::datatype_code(NAME) % 100 / 10;
    int ind = 0, nref = 0, type = 0, status = 0;
    helvik::LOCI73(NAME, ind, nref, type, status);
    if (ACTIVE != nullptr)
      *ACTIVE = found || (status == 0 && ind > 0);
    return own ? declared_kind : type;
  }

  //! "Record <NAME> at line <AT> of <FILE> disagrees with its length:" and "Its header gives
  //! <CLAIM> <WHAT>; the file holds <REAL>." (severity 2).
  void disagrees(std::string_view NAME,
                 long long AT,
                 long long CLAIM,
                 std::string_view WHAT,
                 long long REAL) const
  {
    const auto whole = [](long long V) {
      return static_cast<int>(std::clamp<long long>(V, INT_MIN, INT_MAX));
    };
    shell::MSGPUT("Record");
    shell::MSGAPP(1, platform::trim(NAME));
    shell::MSGAPP(1, formatted ? "at line" : "at record");
    shell::MSGINT(1, whole(AT));
    shell::MSGAPP(1, "of");
    shell::MSGAPP(1, file);
    shell::MSGAPP(1, "disagrees with its length:");
    shell::MSGPUT("Its header gives");
    shell::MSGINT(1, whole(CLAIM));
    shell::MSGAPP(1, WHAT);
    shell::MSGAPP(0, "; the file holds");
    shell::MSGINT(1, whole(REAL));
    shell::MSGAPP(0, ".");
    shell::MSGUSE(2);
  }
};

//! What the check of one record found.
enum class Found {
  AGREES,    // the record agrees with its counts: the walk goes on at the line kept
  DISAGREES, // reported
  ENDS       // the reader ends (or fails) here: nothing after it is read
};

bool named(const Line& L)
{
  return !L.name.trimmed().empty();
}

//! Whether header H, whose first number is negative, is a table declaration for the reader: on
//! an unformatted file always; on a formatted one unless the group has a table already or is of
//! kind 2, 3 or 4 (whose first number is a field of the record), where only a double-precision
//! group's declaration (at least 4 numbers, code 200 and above) is one.
bool declares(const Walk& W, const Line& H)
{
  if (!W.formatted)
    return true;
  bool active = false;
  const int type = W.kind(H.name.view(), &active);
  if (!active && type != 2 && type != 3 && type != 4)
    return true;
  return rounded(H.X[0]) <= -4 && rounded(H.X[1]) / 100 == 2;
}

//! A table declaration: its numbers beyond the header's four (one line or record) are read
//! past, and the kind it declares is kept for a name outside the datatype table.
Found declaration(Walk& W, Line& H)
{
  const long long n = -static_cast<long long>(rounded(H.X[0]));
  const int code = n <= 3 ? static_cast<int>(n) - 1 : rounded(H.X[1]);
  if (n > MAX_DECLARED || code < 0)
    return Found::ENDS; // the reader refuses it
  W.declared[std::string(H.name.trimmed())] = code % 100 / 10;
  if (n > 4) {
    Line rest;
    if (W.next(rest) != 0)
      return Found::ENDS;
  }
  return W.next(H) == 0 ? Found::AGREES : Found::ENDS;
}

//! "TEXT" and "DATE": word 3 the number of text lines, each a line (record) whatever it holds.
Found text_record(Walk& W, Line& H, long long AT)
{
  const std::string name(H.name.trimmed());
  const int NL = rounded(H.X[2]);
  Line line;
  for (int i = 1; i <= NL; ++i) {
    const int st = W.next(line);
    if (st == platform::ios::END_OF_FILE) {
      W.disagrees(name, AT, NL, "text lines", i - 1);
      return Found::DISAGREES;
    }
    if (st != 0)
      return Found::ENDS;
  }
  return W.next(H) == 0 ? Found::AGREES : Found::ENDS;
}

//! "BNWALO" and "BEWALO1": the number of values from words 3 and 4 (I3, I4): I4 (I3 + 1) + 4 and
//! I4 (3 I3 + 4) + 5; those after the header's four are lines of four (formatted) or one record
//! of reals (unformatted).
Found wall_record(Walk& W, Line& H, long long AT)
{
  const std::string name(H.name.trimmed());
  const double i3 = rounded(H.X[2]);
  const double i4 = rounded(H.X[3]);
  const double len = name == "BNWALO" ? (i3 + 1) * i4 + 5 : (3 * i3 + 4) * i4 + 6;
  // The reader's length word, with the values it reads after the header's four.
  const long long L =
    std::max(5LL, static_cast<long long>(std::clamp(len, double(INT_MIN), double(INT_MAX))));
  const long long values = L - 5;
  if (W.formatted) {
    long long n = 0;
    const int st = W.skip_continuations(H, n);
    if (n != (values + 3) / 4) {
      W.disagrees(name, AT, L - 1, "values", 4 * (n + 1));
      return Found::DISAGREES;
    }
    return st == 0 ? Found::AGREES : Found::ENDS;
  }
  if (values > 0) {
    Line rec;
    const int st = W.next(rec);
    if (st != 0 && st != platform::ios::END_OF_FILE)
      return Found::ENDS;
    if (st == platform::ios::END_OF_FILE || rec.bytes != static_cast<std::size_t>(4 * values)) {
      W.disagrees(
        name, AT, L - 1, "values", 4 + (st == 0 ? static_cast<long long>(rec.bytes / 4) : 0));
      return Found::DISAGREES;
    }
  }
  return W.next(H) == 0 ? Found::AGREES : Found::ENDS;
}

//! A name-and-description record (kind 4): word 3 = 100 NLN + NCN, word 4 = 100 NLD + NCD, the
//! lines of its name and its description. On a formatted file each such line has its columns 1
//! to 8 blank, and none follows them.
Found named_record(Walk& W, Line& H, long long AT)
{
  const std::string name(H.name.trimmed());
  const long long lines =
    std::max(rounded(H.X[2]) / 100, 0) + static_cast<long long>(std::max(rounded(H.X[3]) / 100, 0));
  Line line;
  for (long long i = 1; i <= lines; ++i) {
    const int st = W.next(line);
    if (st == platform::ios::END_OF_FILE || (st == 0 && W.formatted && named(line))) {
      W.disagrees(name, AT, lines, "text lines", i - 1);
      return Found::DISAGREES;
    }
    if (st != 0)
      return Found::ENDS;
  }
  if (!W.formatted)
    return W.next(H) == 0 ? Found::AGREES : Found::ENDS;
  long long n = 0;
  const int st = W.skip_continuations(H, n);
  if (n > 0) {
    W.disagrees(name, AT, lines, "text lines", lines + n);
    return Found::DISAGREES;
  }
  return st == 0 ? Found::AGREES : Found::ENDS;
}

//! A record read by its length word L (kinds 0 and 1): formatted, or unformatted without a
//! record size, continuations of four after the header's four; unformatted with a record size,
//! records of that many reals (the last of the rest).
Found length_record(Walk& W, Line& H, long long AT)
{
  const std::string name(H.name.trimmed());
  const long long L = rounded(H.X[0]);
  if (W.formatted || W.record_size < 1) {
    long long n = 0;
    const int st = W.skip_continuations(H, n);
    const long long due = L > 4 ? (L - 4 + 3) / 4 : 0;
    if (n != due) {
      W.disagrees(name, AT, L, "values", 4 * (n + 1));
      return Found::DISAGREES;
    }
    return st == 0 ? Found::AGREES : Found::ENDS;
  }
  long long held = 4;
  Line rec;
  for (long long rest = L - 4; rest > 0;) {
    const long long c = std::min<long long>(W.record_size, rest);
    const int st = W.next(rec);
    if (st != 0 && st != platform::ios::END_OF_FILE)
      return Found::ENDS;
    if (st == platform::ios::END_OF_FILE || rec.bytes != static_cast<std::size_t>(4 * c)) {
      W.disagrees(name, AT, L, "values", held);
      return Found::DISAGREES;
    }
    held += c;
    rest -= c;
  }
  return W.next(H) == 0 ? Found::AGREES : Found::ENDS;
}

//! The record whose header is H (the line AT): checked, and H left holding the next header.
Found one_record(Walk& W, Line& H, long long AT)
{
  const std::string_view nm = H.name.view();
  if (platform::text_eq(nm, "ENDFILE"))
    return Found::ENDS;
  const int L = rounded(H.X[0]);
  long long n = 0;
  if (H.X[0] < 0.0f && L < 0 && declares(W, H))
    return declaration(W, H);
  if (platform::text_eq(nm, "IEND")) {
    if (L == 0 || L == 1 || L == 2 || L == 4)
      return Found::ENDS; // the end of the superelement: the copy stops
    return W.skip_continuations(H, n) == 0 ? Found::AGREES : Found::ENDS;
  }
  if (platform::text_eq(nm, "IRECSIZE")) {
    W.record_size = rounded(H.X[1]);
    return W.skip_continuations(H, n) == 0 ? Found::AGREES : Found::ENDS;
  }
  if (nm.substr(0, 6) == "FORMAT") {
    const int width =
      platform::text_eq(nm, "FORMAT16")   ? 16
      : platform::text_eq(nm, "FORMAT24") ? 24
      : std::isnan(H.X[1])
        ? 0
        : static_cast<int>(
            std::clamp(std::trunc(static_cast<double>(H.X[1])), double(INT_MIN), double(INT_MAX)));
    if (width == 16 || width == 24) {
      W.width = width;
      return W.skip_continuations(H, n) == 0 ? Found::AGREES : Found::ENDS;
    }
  }
  if (platform::text_eq(nm, "TEXT") || platform::text_eq(nm, "DATE"))
    return text_record(W, H, AT);
  if (platform::text_eq(nm, "BNWALO") || platform::text_eq(nm, "BEWALO1"))
    return wall_record(W, H, AT);
  const int type = W.kind(nm);
  if (type == 4)
    return named_record(W, H, AT);
  if (type == 0 || type == 1)
    return length_record(W, H, AT);
  return W.skip_continuations(H, n) == 0 ? Found::AGREES : Found::ENDS;
}

} // namespace

void check_record_lengths(int IUNIT, bool FORMATTED, std::string_view FILE, int& IERR)
{
  IERR = 0;
  Walk W;
  W.unit = IUNIT;
  W.formatted = FORMATTED;
  W.file = FILE;
  const helvik::ResultsFile& slot = helvik::RFTAB.in();
  W.width = slot.width == 24 ? 24 : 16;
  W.record_size = slot.record_size;
  Line H;
  int st = W.next(H);
  while (st == 0) {
    if (!named(H)) { // a line without a record: the reader passes over it
      st = W.next(H);
      continue;
    }
    if (W.formatted && !H.numbers) { // the reader would fail on this header unnamed
      shell::MSGPUT("Record");
      shell::MSGAPP(1, H.name.trimmed());
      shell::MSGAPP(1, "at line");
      shell::MSGINT(1, static_cast<int>(std::min<long long>(W.number, INT_MAX)));
      shell::MSGAPP(1, "of");
      shell::MSGAPP(1, FILE);
      shell::MSGAPP(1, "holds a field that is no real number.");
      shell::MSGUSE(2);
      IERR = -1;
      break;
    }
    const Found f = one_record(W, H, W.number);
    if (f == Found::DISAGREES) {
      IERR = -1;
      break;
    }
    if (f == Found::ENDS)
      break;
  }
  platform::rewind(IUNIT);
}

} // namespace interface
