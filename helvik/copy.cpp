// copy.cpp: MRES73, the copy of the input results file to the output results file through the
// put, get and extend routines, with the pointer tables of the copied data groups.
//
// A database input is walked data group by data group among the active ones of its selected
// superelement, each from its first record (the group's read cursor reset); a sequential input
// is read record by record in file order, each record carrying its name. A record longer than
// the buffer goes over in pieces: the first by the put, the rest fetched from the word after
// the last one put and written by the extend routine into the same record.
#include "helvik/copy.h"

#include <algorithm>
#include <array>
#include <new>
#include <span>
#include <string_view>
#include <vector>

#include "helvik/blocks.h"
#include "helvik/catalogue.h"
#include "helvik/ptable.h"
#include "helvik/records.h"
#include "helvik/status.h"
#include "helvik/superelement.h"
#include "helvik/words.h"
#include "platform/recio.h"
#include "platform/text.h"

namespace helvik {

namespace {

// clang-format off
constexpr std::string_view TRACE_FMT = "(5X,'MRES73 opt',I4,' from ',A11,I4,' to ',A11,I4)";
constexpr std::string_view SAME_UNIT_FMT = "(' *** Impossible file type for operation.'/5X,'Input  file:',A11,' Unit',I4/5X,'Output file:',A11,' Unit',I4)";
// A record whose rest comes in records of reals longer than the buffer holds, with its place.
constexpr std::string_view PIECE_TOO_LONG_FMT = "('     Record ',A8,' at record',I11,' comes in records of',I11,' reals (IRECSIZE); the copy holds',I11,'.'/'     File: ',A)";
// clang-format on

// The buffer words of a record, its first piece and the pieces of the rest: a type 2 to 5 record
// leaves room for the header word the reader counts back.
constexpr int RECORD_WORDS = 1028;
constexpr int SHORT_RECORD_WORDS = 1025;
constexpr int PIECE_WORDS = 1024;
// The unformatted output's continuation records, declared by "IRECSIZE".
constexpr int RECORD_SIZE = 1024;
// Above this number width the output is written in double precision (24 digits).
constexpr int SINGLE_WIDTH = 16;
constexpr int DOUBLE_WIDTH_ABOVE = 20;

// The copy's state, kept between calls as the routines below leave it.
struct CopyState {
  int I = 0;                         // the data-group counter of a database input
  platform::FixedText<8> IDGR;       // the data group being copied
  int C = 0, P = 1, T = 0, NREF = 0; // its code and the code's digits
  std::array<int, 3> IREF{};         // the references of a record copied in pieces
  int MAXW = 0;                      // buffer length; 0 before the first record
  int IFIRST = 0;                    // the first word of the next piece
  int ISTAT = 0;                     // the status of the last get
  bool double_precision = false;     // the records are in double precision
  // The record buffer: WORK_WORDS, grown to the pieces of an unformatted input's longer record
  // size when a record first needs them (at most MOST_PIECE_WORDS).
  std::vector<float> W = std::vector<float>(WORK_WORDS);
};
CopyState copy_state;

// The words of record IDGR that one continuation of a sequential output takes (its record size
// unformatted, 4 formatted), when the pieces of an unformatted input would not fill them whole:
// its records of reals of a size neither a multiple nor a divisor of them (pieces of 1 152 words
// into records of 1 024: 1 024 go out and 128 wait), for a record of type 0 or 1 (read
// and written by its count; not the wall-pressure records, whose rest the reader passes over).
// Then the copy writes each piece but the last to a whole number of continuations and keeps the
// words short of one for the next piece (a database output, or any other input, takes its
// pieces as they come). 0 when the pieces fit as they come.
int realigned_chunk(std::string_view IDGR)
{
  if (!RFTAB.input_is("UNFORMATTED") || RFTAB.output < 1 || RFTAB.output_is("HELVIK"))
    return 0;
  int ind = 0, nref = 0, type = 0, st = 0;
  LOCI73(IDGR, ind, nref, type, st);
  if ((type != 0 && type != 1) || platform::text_eq(IDGR, "BNWALO") ||
      platform::text_eq(IDGR, "BEWALO1"))
    return 0;
  const ResultsFile& out = RFTAB.out();
  const int chunk =
    platform::text_eq(out.kind.view(), "UNFORMATTED") && out.record_size >= 1 ? out.record_size : 4;
  const int size = RFTAB.in().record_size;
  return size >= 1 && size % chunk != 0 && chunk % size != 0 ? chunk : 0;
}

// A realigned piece on a sequential output: the WAITING words at the front of W and the NW read
// in behind them are written (LAST: all of them; else the most whole continuations of CHUNK
// words they fill) from word IFIRST of the record on; the words short of a continuation move to
// the front of W to wait for the next piece, IFIRST and WAITING telling them. False when the
// write gave a status (IERR: a negative one after its error lines), which ends the copy.
bool write_realigned(std::string_view IDGR,
                     int CHUNK,
                     bool LAST,
                     int& IFIRST,
                     int& WAITING,
                     int NW,
                     std::span<float> W,
                     int& IERR)
{
  const int have = WAITING + NW;
  const int n = LAST ? have : CHUNK * (have / CHUNK);
  IERR = 0;
  if (n > 0) {
    int lbuf = n + 1; // more than the words given: they are written whole
    const std::array<int, 3> iref{};
    PREM73(IDGR, n, iref, 0, IFIRST, W, lbuf, IERR);
    if (IERR != 0)
      return false;
  }
  std::copy(W.begin() + n, W.begin() + have, W.begin());
  IFIRST += n;
  WAITING = have - n;
  return true;
}

bool sequential(const ResultsFile& F)
{
  return !F.kind.trimmed().empty() && !platform::text_eq(F.kind.view(), "HELVIK");
}

// The buffer length of a put of a control record: the last record's, or the whole buffer.
int control_lbuf()
{
  return copy_state.MAXW < 1 ? RECORD_WORDS : copy_state.MAXW;
}

// Puts control record NAME of the words WORDS; its status in IERR.
void put_control(std::string_view NAME, std::span<const float> WORDS, int& IERR)
{
  std::array<float, 4> w{};
  std::copy(WORDS.begin(), WORDS.end(), w.begin());
  int lbuf = control_lbuf();
  PRES73(NAME, static_cast<int>(WORDS.size()), w, lbuf, IERR);
}

// The code's digits into the state.
void set_code(int CODE)
{
  CopyState& s = copy_state;
  s.C = CODE;
  s.P = std::max(CODE / 100, 1);
  s.T = (CODE % 100) / 10;
  s.NREF = CODE % 10;
}

// The next data group of a database input to copy, with its table on the output. False when
// the active groups are exhausted or a failure ends the copy (IERR negative or FAILED set).
bool next_group(int DIGIT, int& IERR, bool& FAILED)
{
  CopyState& s = copy_state;
  ResultsFile& out = RFTAB.out();
  for (;;) {
    ++s.I;
    if (s.I > PTHEAD.NACT)
      return false;
    const int ind = PTHEAD_Block::index(s.I);
    s.IDGR = PTHEAD.name[static_cast<std::size_t>(s.I)];
    set_code(PTHEAD.NRTAB(ind));
    if (platform::text_eq(s.IDGR.view(), "RVNODDIS")) {
      s.C = 100 * s.P + 10 * s.T + s.NREF;
    } else if (sequential(out) && out.width > SINGLE_WIDTH) {
      const std::array<float, 1> w{16.8f};
      put_control("FORMAT16", w, IERR);
      if (IERR < 0)
        return FAILED = true, false;
      out.width = SINGLE_WIDTH;
    }
    const bool kept =
      platform::text_eq(s.IDGR.view(), "HIERARCH") || platform::text_eq(s.IDGR.view(), "HSUPTRAN");
    if (PTHEAD.IFTAB(ind) != RFTAB.in().unit || (DIGIT == 1 && kept) || (DIGIT == 2 && !kept) ||
        PTHEAD.NWTAB(ind) == 0)
      continue;
    if (PTHEAD.NWALL(ind) < 0) {
      PTCL73(s.IDGR.view(), IERR);
      if (IERR < 0)
        return FAILED = true, false;
    }
    // The output's ranges; the group is read from its first record.
    std::array<int, 3> ranges{PTHEAD.NWTAB(ind), 0, 0};
    PTHEAD.IDSEQ(ind) = 0;
    PTHEAD.IPSEQ(ind) = 0;
    if (s.NREF >= 2) {
      ranges[1] = PTHEAD.highest2(ind);
      PTHEAD.cursor2(ind) = 0;
    }
    if (s.NREF == 3) {
      ranges[2] = PTHEAD.highest3(ind);
      PTHEAD.cursor3(ind) = 0;
    }
    // A sequential output declares only the tables its reader cannot make itself.
    if (!sequential(out) || s.NREF != 1 || s.T == 4 || s.P == 2) {
      PTAB73(s.IDGR.view(), ranges, s.C, IERR);
      if (IERR < 0)
        return FAILED = true, false;
      IERR = 0; // 7310 (the table exists) and 7333 (a smaller range) are accepted
    }
    return true;
  }
}

} // namespace

int rest_piece_words()
{
  const bool records_of_reals = RFTAB.input_is("UNFORMATTED") && RFTAB.in().record_size > 0;
  return records_of_reals ? std::max(PIECE_WORDS, RFTAB.in().record_size) : PIECE_WORDS;
}

void hold_pieces(std::vector<float>& W, int CHUNK)
{
  const int piece = std::min(rest_piece_words(), MOST_PIECE_WORDS) + std::max(CHUNK - 1, 0);
  if (piece <= static_cast<int>(W.size()))
    return;
  try {
    W.resize(static_cast<std::size_t>(piece));
  } catch (const std::bad_alloc&) {
    return; // W as it was: the piece is refused as one longer than it
  }
}

bool piece_too_long(std::string_view IDGR, std::span<const float> W)
{
  const int size = rest_piece_words();
  const int held = std::min(static_cast<int>(W.size()), MOST_PIECE_WORDS);
  if (size <= held)
    return false;
  // The caller's refusal, naming the record and the file: on the shell's listing even where the
  // caller keeps the database's own lines out (listing()).
  platform::write(shell::listing(),
                  PIECE_TOO_LONG_FMT,
                  name8(IDGR),
                  RFTAB.in().record.line,
                  size,
                  held,
                  input_file_name());
  return true;
}

bool copy_record_rest(std::string_view IDGR, int NW, int MAXW, std::span<float> W, int& IERR)
{
  const bool db_out = RFTAB.output_is("HELVIK");
  // A refusal leaves the record on a database whole: its length word no longer claims more than
  // its place holds (its status aside: the refusal's own stands).
  const auto refused = [&] {
    int ierr = 0;
    if (db_out)
      cut_put_last(ierr);
    return false;
  };
  if (IERR < 0)
    return refused();
  // A record established before keeps its words: the rest is read past, not written.
  const bool dropped = IERR == rdb::RECORD_ALREADY_ESTABLISHED;
  int ind = 0;
  int nref = 0;
  int type = 0;
  LOCI73(IDGR, ind, nref, type, IERR);
  if (IERR < 0)
    return refused();
  if (IERR == rdb::UNKNOWN_GROUP_TYPE) {
    nref = 1;
    IERR = 0;
  }
  // The references the put placed the record by (a group of no references: the slot it took).
  std::array<int, 3> iref = record_refs(W, nref, type);
  if (nref == 0)
    iref[0] = ind > 0 ? PTHEAD.IDSEQ(ind) : 0;
  int ifirst = std::min(NW, MAXW) + 1;
  const auto complete = [&] { return !db_out || finish_put_last(IERR); };
  // Realigned: the words the put left (W(MAXW + 1 .. NW)) wait at the front of W, and each piece
  // is read in behind the words waiting.
  const int chunk = realigned_chunk(IDGR);
  const int room = static_cast<int>(W.size());
  int waiting = chunk > 0 ? std::clamp(NW - MAXW, 0, room - std::max(MAXW, 0)) : 0;
  if (waiting > 0)
    std::copy_n(W.begin() + MAXW, waiting, W.begin());
  for (;;) {
    const int piece = std::min({rest_piece_words(), MOST_PIECE_WORDS, room - waiting});
    int nw = 0;
    int istat = 0;
    GREM73(IDGR,
           nw,
           iref,
           nref,
           ifirst + waiting,
           W.subspan(static_cast<std::size_t>(waiting)),
           piece,
           istat);
    if (istat == rdb::POINTER_OUTSIDE_RECORD && waiting == 0)
      return complete();
    if (istat == rdb::POINTER_OUTSIDE_RECORD)
      nw = istat = 0; // the words waiting end the record
    if (istat != 0 && istat != rdb::GROUP_LONGER_THAN_BUFFER) {
      IERR = istat;
      return refused();
    }
    if (chunk > 0) {
      if (!write_realigned(IDGR, chunk, istat == 0, ifirst, waiting, nw, W, IERR))
        return false;
      if (istat == 0)
        return true;
      continue;
    }
    int lbuf = piece;
    IERR = 0;
    if (dropped && db_out &&
        !compare_with_established(W.first(static_cast<std::size_t>(nw)), ifirst)) {
      IERR = -rdb::ADDRESSABLE_READ_ERROR;
      return false;
    }
    if (!dropped && db_out) // the record grows to the words that came so far
      continue_put_last(
        IDGR, ifirst + nw - 1, ifirst, W.first(static_cast<std::size_t>(nw)), lbuf, IERR);
    else if (!dropped)
      PREM73(IDGR, nw, iref, nref, ifirst, W, lbuf, IERR);
    if (IERR < 0)
      return refused();
    if (IERR == rdb::GROUP_LONGER_THAN_BUFFER || istat == rdb::GROUP_LONGER_THAN_BUFFER) {
      ifirst += std::min(nw, lbuf);
      continue;
    }
    if (IERR == 0)
      return complete();
    return refused();
  }
}

void reset_copy()
{
  copy_state.I = 0;
  copy_state.IDGR.fill();
  copy_state.C = copy_state.T = copy_state.NREF = 0;
  copy_state.P = 1;
  copy_state.IREF.fill(0);
  copy_state.MAXW = copy_state.IFIRST = copy_state.ISTAT = 0;
  copy_state.double_precision = false;
  copy_state.W.assign(WORK_WORDS, 0.0f); // keeps a grown buffer's storage
}

void MRES73(int IOPT, int& IERR)
{
  CopyState& s = copy_state;
  IERR = 0;
  s.I = 0;
  const int digit = IOPT % 10;
  const auto error_exit = [&] { error_return("MRES73", IERR); };
  if (RFTAB.input < 1 || RFTAB.output < 1) {
    IERR = -rdb::IMPOSSIBLE_FILE_TYPE; // no input or no output file selected
    return error_exit();
  }
  ResultsFile& in = RFTAB.in();
  ResultsFile& out = RFTAB.out();
  const bool db_in = !sequential(in);
  const bool db_out = !sequential(out);
  if (print_level() >= 3)
    platform::write(listing(), TRACE_FMT, IOPT, in.kind, in.unit, out.kind, out.unit);
  // Refused before anything is written: a sequential output on the input's own unit would
  // overwrite the records still to be read.
  if (db_in == db_out && in.unit == out.unit) {
    IERR = rdb::IMPOSSIBLE_FILE_TYPE;
    platform::write(listing(), SAME_UNIT_FMT, in.kind, in.unit, out.kind, out.unit);
    return error_exit();
  }
  if (platform::text_eq(out.kind.view(), "UNFORMATTED")) {
    out.record_size = RECORD_SIZE;
    const std::array<float, 4> w{2.0f, static_cast<float>(RECORD_SIZE), 0.0f, 0.0f};
    put_control("IRECSIZE", w, IERR);
    if (IERR < 0)
      return error_exit();
  }
  if (db_out && IOPT < 10) {
    RSEL73(IERR);
    if (IERR < 0)
      return error_exit();
  }

  bool ended = false; // the input is exhausted: the end of the copy
  while (!ended) {
    if (db_in) {
      bool failed = false;
      if (!next_group(digit, IERR, failed)) {
        if (failed || IERR < 0)
          return error_exit();
        break;
      }
    }
    if (out.width > DOUBLE_WIDTH_ABOVE || s.P == 2)
      s.double_precision = true;
    // The records of the group (a sequential input: of the file).
    for (;;) {
      s.MAXW = s.T >= 2 && s.T <= 5 ? SHORT_RECORD_WORDS : RECORD_WORDS;
      int nw = 0;
      GREC73(s.IDGR.chars(), nw, s.W, s.MAXW, s.ISTAT);
      if (s.ISTAT < 0) {
        IERR = s.ISTAT;
        return error_exit();
      }
      if (s.ISTAT == rdb::END_OF_FILE || s.ISTAT == rdb::END_OF_SUPERELEMENT) {
        IERR = s.ISTAT;
        ended = true;
        break;
      }
      if (s.ISTAT == rdb::END_OF_GROUP_TYPE) { // the end of the group
        if (s.double_precision && sequential(out) && out.width > SINGLE_WIDTH) {
          const std::array<float, 2> w{2.0f, 16.8f};
          put_control("FORMAT16", w, IERR);
          if (IERR < 0)
            return error_exit();
        }
        if (s.double_precision)
          out.width = SINGLE_WIDTH;
        break;
      }
      if (s.ISTAT ==
          rdb::PRECISION_CHANGED) { // "FORMAT24": the numbers that follow are in double precision
        s.double_precision = !s.double_precision;
        continue;
      }
      if (s.ISTAT != 0 && s.ISTAT != rdb::GROUP_LONGER_THAN_BUFFER &&
          s.ISTAT != rdb::NO_POINTER_TABLE && s.ISTAT != rdb::UNKNOWN_GROUP_TYPE &&
          s.ISTAT != rdb::MORE_RECORDS_SAME_ID && s.ISTAT != rdb::LAST_RECORD_SAME_ID) {
        IERR = s.ISTAT;
        return error_exit();
      }
      // A realigned first piece ends with the last whole continuation: the words after it wait
      // for the rest.
      const int chunk =
        s.ISTAT == rdb::GROUP_LONGER_THAN_BUFFER ? realigned_chunk(s.IDGR.view()) : 0;
      if (chunk > 0)
        s.MAXW = std::min(s.MAXW, 4 + chunk * (std::max(nw - 4, 0) / chunk));
      // A sequential input's count is the file's word only: the record's place grows as the
      // rest comes.
      if (s.ISTAT == rdb::GROUP_LONGER_THAN_BUFFER && !db_in)
        put_first_piece(s.IDGR.view(), nw, s.W, s.MAXW, IERR);
      else
        PRES73(s.IDGR.view(), nw, s.W, s.MAXW, IERR);
      if (s.ISTAT == rdb::GROUP_LONGER_THAN_BUFFER) {
        hold_pieces(s.W, chunk);
        if (!copy_record_rest(s.IDGR.view(), nw, s.MAXW, s.W, IERR)) {
          if (IERR == -rdb::GROUP_LONGER_THAN_BUFFER)
            piece_too_long(s.IDGR.view(), s.W);
          return error_exit();
        }
        int ind = 0, nref = 0, type = 0, st = 0;
        LOCI73(s.IDGR.view(), ind, nref, type, st);
        s.NREF = st == rdb::UNKNOWN_GROUP_TYPE ? 1 : nref;
        s.T = type;
        s.MAXW = PIECE_WORDS;
        s.double_precision = false;
        continue;
      }
      if (IERR == 0 || IERR == rdb::REFERENCE_OUTSIDE_TABLE ||
          IERR == rdb::RECORD_ALREADY_ESTABLISHED)
        continue;
      return error_exit();
    }
  }

  if (db_out)
    return;
  const std::array<float, 4> iend{1.0f, 0.0f, 0.0f, 0.0f};
  put_control("IEND", iend, IERR);
  if (IERR < 0)
    return error_exit();
}

} // namespace helvik
