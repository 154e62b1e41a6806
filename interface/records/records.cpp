// records.cpp: one interface record written or read in the formatted or unformatted sequential
// form, the reader's read-ahead, and the open, close and identification routines of the
// interface files.
#include "interface/records/records.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "numerics/matkit.h"
#include "platform/recio.h"
#include "shell/charutil.h"
#include "shell/dates.h"
#include "shell/files.h"
#include "shell/sysinfo.h"

namespace interface::records {

namespace {

using Name = platform::FixedText<NAME_LENGTH>;
using Line = platform::FixedText<LINE_LENGTH>;
using Quad = std::array<float, 4>;

constexpr std::string_view READ_LINE_FMT = "(A8,4E16.8)";
constexpr std::string_view TEXT_LINE_FMT = "(A72)";
constexpr std::string_view TD_LINE_FMT = "(A8,A64)";
constexpr int TD_CHARS = 64; // characters of a "TD" line on file
const Name BLANK_NAME{};     // the name of a continuation line

//! The read-ahead of IFRREC: the name and values of the line read last, the first line of the
//! next record. Shared by every file read; a reader primes it for each file.
struct ReadAhead {
  Name NAME{};
  Quad VALUES{1.0f, 1.0f, 1.0f, 1.0f};
  Line UNREAD{}; // the formatted line of the last call that held a field not a number
};
ReadAhead read_ahead;

//! nint of a stored count: the nearest integer, halves away from zero; NaN gives 0 and a value
//! beyond +-1e9 the nearest of those ends (no count of a record comes near them).
int nint(float X)
{
  if (std::isnan(X))
    return 0;
  const double D = std::clamp(static_cast<double>(X), -1e9, 1e9);
  return static_cast<int>(std::lround(D));
}

void count(int& NRECS)
{
  if (NRECS < INT_MAX)
    NRECS += 1;
}

//! The records whose value part is one unformatted record.
//! Whether NAME begins with the characters of PREFIX: a name that does not is none of the
//! record types named below, which spares the full comparison on every line of a loads file.
bool starts_with(std::string_view NAME, std::string_view PREFIX)
{
  if (NAME.size() < PREFIX.size())
    return false;
  for (std::size_t i = 0; i < PREFIX.size(); ++i) // a few characters: no library call
    if (NAME[i] != PREFIX[i])
      return false;
  return true;
}

bool one_value_record(std::string_view NAME)
{
  return (starts_with(NAME, "BEW") && platform::text_eq(NAME, "BEWALO1")) ||
         (starts_with(NAME, "BNW") && platform::text_eq(NAME, "BNWALO"));
}

bool text_record(std::string_view NAME)
{
  return (starts_with(NAME, "TEX") && platform::text_eq(NAME, "TEXT")) ||
         (starts_with(NAME, "DAT") && platform::text_eq(NAME, "DATE"));
}

bool td_record(std::string_view NAME)
{
  return NAME.substr(0, 2) == "TD";
}

//! Line and character counts of a "TD" record: RDATA(3) = 100 NLN + NCN, RDATA(4) = 100 NLD +
//! NCD. A negative word gives no lines.
struct TdCounts {
  int NLN = 0, NCN = 0, NLD = 0, NCD = 0;
};
TdCounts td_counts(float R3, float R4)
{
  const int W3 = std::max(nint(R3), 0);
  const int W4 = std::max(nint(R4), 0);
  return TdCounts{W3 / 100, W3 % 100, W4 / 100, W4 % 100};
}

// ---------------------------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------------------------

//! One name-and-four-values line. E16.8 writes a negative zero as "-0.00000000E+00"; files of
//! this system hold 0 without a sign, so a zero goes out as +0.
int write_value_line(int IUNIT, bool FORMATTED, const Name& N, Quad V)
{
  for (float& x : V)
    if (x == 0.0f)
      x = 0.0f;
  if (FORMATTED) {
    // The line (A8,1P,4E16.8) makes, name and four values, edited directly: the loads file is made
    // of these lines.
    std::array<char, LINE_LENGTH> LINE; // every column written by the editor
    platform::edit_a8_1p4e16_8(N.view(), V, LINE);
    return platform::write_record(IUNIT, std::string_view(LINE.data(), LINE.size()));
  }
  const platform::Bytes PIECES[] = {{N.view().data(), NAME_LENGTH}, {V.data(), sizeof V}};
  return platform::write_unformatted(IUNIT, PIECES);
}

//! RDATA(K..K+3), completed with zeros after NDATA, in the routine's own quad. A whole quad is
//! copied at once: built value by value, it was read back as a whole before the stores had
//! landed, and the stall cost more than the rest of the line.
Quad quad_at(std::span<const float> RDATA, int NDATA, int K)
{
  Quad Q{};
  const float* from = RDATA.data() + (K - 1);
  if (K + 3 <= NDATA) {
    std::memcpy(Q.data(), from, sizeof Q);
  } else {
    for (int j = 0; j < 4 && K + j <= NDATA; ++j)
      Q[static_cast<std::size_t>(j)] = from[j];
  }
  return Q;
}

//! Value lines at most written together by write_unformatted_value_lines (a BEWAKIN record of
//! 21 points has 44).
constexpr int BLOCK_LINES = 64;
//! Bytes of one unformatted value line: the name and four reals.
constexpr std::size_t VALUE_LINE_BYTES = NAME_LENGTH + sizeof(Quad);

//! The NLINES unformatted value lines of a record (NLINES at most BLOCK_LINES): the name and
//! RDATA(1..4), then blank names and the values after, the last line completed with zeros,
//! each zero without its sign; made in one block and written with one call. NRECS counts the
//! lines written and the one that failed. Returns the status of the first line that failed.
int write_unformatted_value_lines(int IUNIT,
                                  const Name& NAME,
                                  std::span<const float> RDATA,
                                  int NDATA,
                                  int& NRECS)
{
  const int NLINES = (NDATA + 3) / 4;
  std::array<unsigned char, BLOCK_LINES * VALUE_LINE_BYTES> block; // filled up to NLINES lines
  for (int l = 0; l < NLINES; ++l) {
    unsigned char* p = block.data() + static_cast<std::size_t>(l) * VALUE_LINE_BYTES;
    std::memcpy(p, (l == 0 ? NAME : BLANK_NAME).view().data(), NAME_LENGTH);
    for (int j = 0; j < 4; ++j) {
      const int i = 4 * l + j;
      const float x = i < NDATA ? RDATA[static_cast<std::size_t>(i)] : 0.0f;
      const float v = x == 0.0f ? 0.0f : x;
      std::memcpy(p + NAME_LENGTH + sizeof(float) * static_cast<std::size_t>(j), &v, sizeof v);
    }
  }
  int NDONE = 0;
  const int IOS =
    platform::write_unformatted_records(IUNIT, block.data(), VALUE_LINE_BYTES, NLINES, NDONE);
  const int ATTEMPTED = NDONE + (IOS != platform::ios::OK ? 1 : 0);
  NRECS = static_cast<int>(std::min<long>(static_cast<long>(NRECS) + ATTEMPTED, INT_MAX));
  return IOS;
}

//! The NLINES formatted value lines of a record (NLINES at most BLOCK_LINES), as the lines of
//! write_value_line, edited into one block and written with one call. NRECS and the status as
//! write_unformatted_value_lines.
int write_formatted_value_lines(int IUNIT,
                                const Name& NAME,
                                std::span<const float> RDATA,
                                int NDATA,
                                int& NRECS)
{
  const int NLINES = (NDATA + 3) / 4;
  std::array<char, BLOCK_LINES * LINE_LENGTH> block; // filled up to NLINES lines
  for (int l = 0; l < NLINES; ++l) {
    Quad V = quad_at(RDATA, NDATA, 4 * l + 1);
    for (float& x : V)
      if (x == 0.0f)
        x = 0.0f; // no sign on a zero, as write_value_line
    const std::span<char, LINE_LENGTH> LINE(
      block.data() + static_cast<std::size_t>(l) * LINE_LENGTH, LINE_LENGTH);
    platform::edit_a8_1p4e16_8((l == 0 ? NAME : BLANK_NAME).view(), V, LINE);
  }
  int NDONE = 0;
  const int IOS = platform::write_records(IUNIT, block.data(), LINE_LENGTH, NLINES, NDONE);
  const int ATTEMPTED = NDONE + (IOS != platform::ios::OK ? 1 : 0);
  NRECS = static_cast<int>(std::min<long>(static_cast<long>(NRECS) + ATTEMPTED, INT_MAX));
  return IOS;
}

//! One text line of TEXT or DATE: LINE's first NC characters, blank-filled to 72.
int write_text_line(int IUNIT, bool FORMATTED, std::string_view LINE, int NC)
{
  Line L{LINE.substr(0, static_cast<std::size_t>(std::clamp(NC, 0, LINE_LENGTH)))};
  if (FORMATTED)
    return platform::write(IUNIT, TEXT_LINE_FMT, L);
  const platform::Bytes PIECE[] = {{L.view().data(), LINE_LENGTH}};
  return platform::write_unformatted(IUNIT, PIECE);
}

//! One "TD" line: formatted 8 blanks and 64 characters, unformatted NC characters (NC <= 64).
int write_td_line(int IUNIT, bool FORMATTED, std::string_view LINE, int NC)
{
  platform::FixedText<TD_CHARS> L{LINE};
  if (FORMATTED)
    return platform::write(IUNIT, TD_LINE_FMT, "", L);
  const platform::Bytes PIECE[] = {{L.view().data(), static_cast<std::size_t>(NC)}};
  return platform::write_unformatted(IUNIT, PIECE);
}

//! Whether the record can be written as given: a value count within RDATA, finite values, and
//! the text lines its counts name.
enum class Writable { YES, NOT_FINITE, NO };
Writable writable(std::string_view NAME,
                  std::span<const float> RDATA,
                  int NDATA,
                  std::span<const std::string_view> TXTLIN)
{
  if (NDATA < 1 || static_cast<std::size_t>(NDATA) > RDATA.size())
    return Writable::NO;
  if (!numerics::all_finite(RDATA.first(static_cast<std::size_t>(NDATA))))
    return Writable::NOT_FINITE;
  const float R3 = NDATA >= 3 ? RDATA[2] : 0.0f;
  const float R4 = NDATA >= 4 ? RDATA[3] : 0.0f;
  std::size_t NEEDED = 0;
  if (text_record(NAME)) {
    NEEDED = static_cast<std::size_t>(std::max(nint(R3), 0));
  } else if (td_record(NAME)) {
    const TdCounts C = td_counts(R3, R4);
    NEEDED = static_cast<std::size_t>(C.NLN >= 1 ? C.NLN + C.NLD : 0);
  }
  return TXTLIN.size() >= NEEDED ? Writable::YES : Writable::NO;
}

//! The text lines after the value lines of a TEXT, DATE or "TD" record.
int write_text_lines(int IUNIT,
                     bool FORMATTED,
                     std::string_view NAME,
                     Quad HEAD,
                     std::span<const std::string_view> TXTLIN,
                     int& NRECS)
{
  if (text_record(NAME)) {
    const int NL = nint(HEAD[2]);
    const int NC = nint(HEAD[3]);
    for (int i = 1; i <= NL; ++i) {
      const std::string_view T = TXTLIN[static_cast<std::size_t>(i - 1)];
      const int IOS = write_text_line(IUNIT, FORMATTED, T, i == NL ? NC : LINE_LENGTH);
      count(NRECS);
      if (IOS != platform::ios::OK)
        return IOS;
    }
  } else if (td_record(NAME)) {
    const TdCounts C = td_counts(HEAD[2], HEAD[3]);
    if (C.NLN < 1)
      return platform::ios::OK;
    // Only the first name line goes out; no record of this system has more.
    int IOS = write_td_line(IUNIT, FORMATTED, TXTLIN[0], std::min(C.NCN, TD_CHARS));
    count(NRECS);
    for (int i = C.NLN + 1; IOS == platform::ios::OK && i <= C.NLN + C.NLD; ++i) {
      IOS = write_td_line(
        IUNIT, FORMATTED, TXTLIN[static_cast<std::size_t>(i - 1)], std::min(C.NCD, TD_CHARS));
      count(NRECS);
    }
    return IOS;
  }
  return platform::ios::OK;
}

// ---------------------------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------------------------

//! How one read of a line ended.
enum class Got {
  LINE,
  END, // end of the file
  FAIL // IOS holds the status
};

//! One name-and-four-values line. Formatted: columns 1-72 (a shorter line blank-filled, LF or
//! CRLF), every field a number or blank; unformatted: 8 characters and four reals.
Got read_value_line(int IUNIT, bool FORMATTED, Name& NAME, Quad& V, int& IOS)
{
  if (FORMATTED) {
    std::string REC;
    IOS = platform::read_record(IUNIT, REC);
    if (IOS == platform::ios::OK) {
      Line L{REC};
      IOS = platform::read_internal(L.view(), READ_LINE_FMT, NAME, std::span<float>(V));
      if (IOS == platform::ios::INPUT_CONVERSION)
        read_ahead.UNREAD = L;
    }
  } else {
    const platform::MutBytes PIECES[] = {{NAME.chars().data(), NAME_LENGTH}, {V.data(), sizeof V}};
    IOS = platform::read_unformatted(IUNIT, PIECES);
  }
  if (IOS == platform::ios::END_OF_FILE)
    return Got::END;
  return IOS == platform::ios::OK ? Got::LINE : Got::FAIL;
}

//! One text line of 72 characters into L.
Got read_text_line(int IUNIT, bool FORMATTED, Line& L, int& IOS)
{
  L.fill(' ');
  if (FORMATTED) {
    std::string REC;
    IOS = platform::read_record(IUNIT, REC);
    if (IOS == platform::ios::OK)
      L = REC;
  } else {
    const platform::MutBytes PIECE[] = {{L.chars().data(), LINE_LENGTH}};
    IOS = platform::read_unformatted(IUNIT, PIECE);
  }
  if (IOS == platform::ios::END_OF_FILE)
    return Got::END;
  return IOS == platform::ios::OK ? Got::LINE : Got::FAIL;
}

//! One "TD" line into L: formatted columns 9-72, unformatted a record of NC characters (at
//! most 64).
Got read_td_line(int IUNIT, bool FORMATTED, int NC, Line& L, int& IOS)
{
  L.fill(' ');
  if (FORMATTED) {
    Line FULL;
    const Got G = read_text_line(IUNIT, true, FULL, IOS);
    if (G == Got::LINE)
      L = FULL.view().substr(NAME_LENGTH);
    return G;
  }
  // At most the 64 characters the writer puts there: a count of 65 to 72 would ask a record
  // of this system's making for more than it holds.
  const platform::MutBytes PIECE[] = {
    {L.chars().data(), static_cast<std::size_t>(std::clamp(NC, 0, TD_CHARS))}};
  IOS = platform::read_unformatted(IUNIT, PIECE);
  if (IOS == platform::ios::END_OF_FILE)
    return Got::END;
  return IOS == platform::ios::OK ? Got::LINE : Got::FAIL;
}

//! What one IFRREC call returns besides the values.
struct ReadResult {
  int NDATA = 4;
  int IEOF = 0;
  int ICOMPL = -1;
  int IOSTAT = 0;
  bool failed = false;
};

//! The end of the call at a line that was not read: the end of the file, or a failure with
//! its status.
void stop(Got G, int IOS, ReadResult& R)
{
  if (G == Got::END) {
    R.IEOF = -1;
  } else {
    R.failed = true;
    R.IOSTAT = IOS;
  }
}

//! The record's text lines (TEXT, DATE, "TD") after its header. False when the call ends here.
bool read_text_part(int IUNIT,
                    bool FORMATTED,
                    std::string_view NAME,
                    Quad HEAD,
                    std::span<const platform::Chars> TXTLIN,
                    int MAXLIN,
                    int& NRECS,
                    ReadResult& R)
{
  Line L;
  int IOS = 0;
  if (text_record(NAME)) {
    const int NL = nint(HEAD[2]);
    const int NC = nint(HEAD[3]);
    for (int i = 1; i <= NL; ++i) {
      const Got G = read_text_line(IUNIT, FORMATTED, L, IOS);
      if (G != Got::LINE) {
        stop(G, IOS, R);
        return false;
      }
      count(NRECS);
      if (i < MAXLIN)
        TXTLIN[static_cast<std::size_t>(i - 1)] = L.view();
      else if (i == MAXLIN) // cut there, also when it is not the record's last line
        TXTLIN[static_cast<std::size_t>(i - 1)] =
          L.view().substr(0, static_cast<std::size_t>(std::clamp(NC, 0, LINE_LENGTH)));
    }
  } else if (td_record(NAME)) {
    const TdCounts C = td_counts(HEAD[2], HEAD[3]);
    if (C.NLN + C.NLD > MAXLIN) {
      // The lines beyond MAXLIN would be taken for value lines: refused.
      R.failed = true;
      R.IOSTAT = platform::ios::RECORD_TOO_LONG;
      return false;
    }
    for (int i = 1; i <= C.NLN + C.NLD; ++i) {
      const Got G = read_td_line(IUNIT, FORMATTED, i <= C.NLN ? C.NCN : C.NCD, L, IOS);
      if (G != Got::LINE) {
        stop(G, IOS, R);
        return false;
      }
      count(NRECS);
      TXTLIN[static_cast<std::size_t>(i - 1)] = L.view();
    }
  }
  return true;
}

//! The single value record of an unformatted BEWALO1 or BNWALO: RDATA(5..NDATA), NDATA from
//! the header. False when the call ends here.
bool read_value_record(int IUNIT,
                       std::string_view NAME,
                       std::span<float> RDATA,
                       int& NRECS,
                       ReadResult& R)
{
  const std::int64_t I3 = nint(RDATA[2]);
  const std::int64_t I4 = nint(RDATA[3]);
  const std::int64_t N =
    platform::text_eq(NAME, "BEWALO1") ? I4 * (3 * I3 + 4) + 5 : I4 * (I3 + 1) + 4;
  if (N <= 4)
    return true;
  if (N > static_cast<std::int64_t>(RDATA.size())) {
    R.failed = true;
    R.IOSTAT = platform::ios::RECORD_TOO_LONG;
    return false;
  }
  const std::span<float> REST = RDATA.subspan(4, static_cast<std::size_t>(N - 4));
  const platform::MutBytes PIECE[] = {{REST.data(), REST.size_bytes()}};
  const int IOS = platform::read_unformatted(IUNIT, PIECE);
  if (IOS == platform::ios::END_OF_FILE) {
    R.IEOF = -1;
    return false;
  }
  if (IOS != platform::ios::OK) {
    R.failed = true;
    R.IOSTAT = IOS;
    return false;
  }
  count(NRECS);
  R.NDATA = static_cast<int>(N);
  return true;
}

//! The value lines after the record's values so far, up to MAXDAT, and the read-ahead of the
//! next record's header.
void read_value_lines(int IUNIT,
                      bool FORMATTED,
                      std::span<float> RDATA,
                      int MAXDAT,
                      int& NRECS,
                      ReadResult& R)
{
  Name NAME;
  Quad V{};
  int IOS = 0;
  int K = R.NDATA + 1;
  for (; K <= MAXDAT; K += 4) {
    const Got G = read_value_line(IUNIT, FORMATTED, NAME, V, IOS);
    if (G != Got::LINE) {
      R.NDATA = K - 1;
      stop(G, IOS, R);
      return;
    }
    count(NRECS);
    read_ahead.NAME = NAME;
    std::copy(V.begin(), V.end(), RDATA.begin() + (K - 1));
    if (NAME.len_trim() > 0) { // the next record's header
      read_ahead.VALUES = V;
      R.NDATA = K - 1;
      return;
    }
  }
  // The capacity is reached: one more line tells whether the record ends here. NDATA counts
  // the values read, which is MAXDAT when MAXDAT is a multiple of 4; a record of a higher
  // multiple of 4 would otherwise lose the values read between MAXDAT and K - 1.
  R.NDATA = K - 1;
  const Got G = read_value_line(IUNIT, FORMATTED, NAME, V, IOS);
  if (G != Got::LINE) {
    stop(G, IOS, R);
    return;
  }
  count(NRECS);
  read_ahead.NAME = NAME;
  read_ahead.VALUES = V;
  R.ICOMPL = NAME.len_trim() > 0 ? -1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Identification block
// ---------------------------------------------------------------------------------------------

//! A and B trimmed and joined by one blank.
std::string joined(std::string_view A, std::string_view B)
{
  std::string s(platform::trim(A));
  s += ' ';
  s += platform::trim(B);
  return s;
}

} // namespace

RefusedRecord refused_record;

void IFWREC(int IUNIT,
            int IFORM,
            std::string_view RECNAM,
            std::span<const float> RDATA,
            int NDATA,
            std::span<const std::string_view> TXTLIN,
            int& NRECS,
            int& IOSTAT)
{
  const Name NAME{RECNAM};
  refused_record.set = false;
  if (const Writable W = writable(NAME.view(), RDATA, NDATA, TXTLIN); W != Writable::YES) {
    if (W == Writable::NOT_FINITE)
      refused_record = RefusedRecord{true, IUNIT, NAME, NRECS < INT_MAX ? NRECS + 1 : NRECS};
    IOSTAT = platform::ios::OUTPUT_CONVERSION;
    return;
  }
  const bool FORMATTED = formatted_form(IFORM);
  if ((FORMATTED || !one_value_record(NAME.view())) && (NDATA + 3) / 4 <= BLOCK_LINES) {
    IOSTAT = FORMATTED ? write_formatted_value_lines(IUNIT, NAME, RDATA, NDATA, NRECS)
                       : write_unformatted_value_lines(IUNIT, NAME, RDATA, NDATA, NRECS);
    if (IOSTAT == platform::ios::OK)
      IOSTAT =
        write_text_lines(IUNIT, FORMATTED, NAME.view(), quad_at(RDATA, NDATA, 1), TXTLIN, NRECS);
    return;
  }
  auto quad = [&](int K) { return quad_at(RDATA, NDATA, K); };
  const Quad HEAD = quad(1);
  IOSTAT = write_value_line(IUNIT, FORMATTED, NAME, HEAD);
  count(NRECS);
  if (IOSTAT != platform::ios::OK)
    return;

  if (NDATA > 4) {
    if (!FORMATTED && one_value_record(NAME.view())) {
      const std::span<const float> REST = RDATA.subspan(4, static_cast<std::size_t>(NDATA - 4));
      const platform::Bytes PIECE[] = {{REST.data(), REST.size_bytes()}};
      // Zeros go out without their sign, as on the lines.
      bool negative_zero = false;
      for (float x : REST)
        negative_zero = negative_zero || (x == 0.0f && std::signbit(x));
      if (negative_zero) {
        std::vector<float> COPY(REST.begin(), REST.end());
        for (float& x : COPY)
          if (x == 0.0f)
            x = 0.0f;
        const platform::Bytes CLEAN[] = {{COPY.data(), COPY.size() * sizeof(float)}};
        IOSTAT = platform::write_unformatted(IUNIT, CLEAN);
      } else {
        IOSTAT = platform::write_unformatted(IUNIT, PIECE);
      }
      count(NRECS);
      if (IOSTAT != platform::ios::OK)
        return;
    } else {
      for (int K = 5; K <= NDATA; K += 4) {
        IOSTAT = write_value_line(IUNIT, FORMATTED, BLANK_NAME, quad(K));
        count(NRECS);
        if (IOSTAT != platform::ios::OK)
          return;
      }
    }
  }
  IOSTAT = write_text_lines(IUNIT, FORMATTED, NAME.view(), HEAD, TXTLIN, NRECS);
}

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
            int& IOSTAT)
{
  const bool FORMATTED = formatted_form(IFORM);
  // Bounds of the caller's arrays: RDATA holds MAXDAT + 3 values, TXTLIN MAXLIN lines.
  MAXDAT = std::min(MAXDAT, static_cast<int>(std::min<std::size_t>(RDATA.size(), INT_MAX)) - 3);
  MAXLIN = std::clamp(MAXLIN, 0, static_cast<int>(std::min<std::size_t>(TXTLIN.size(), INT_MAX)));
  ReadResult R;
  read_ahead.UNREAD.fill(' ');
  RECNAM = read_ahead.NAME.view();
  const Name NAME = read_ahead.NAME;
  const Quad HEAD = read_ahead.VALUES;
  if (RDATA.size() >= 4)
    std::copy(HEAD.begin(), HEAD.end(), RDATA.begin());

  if (RDATA.size() < 4) {
    R.failed = true;
    R.IOSTAT = platform::ios::RECORD_TOO_LONG;
  } else if (read_text_part(IUNIT, FORMATTED, NAME.view(), HEAD, TXTLIN, MAXLIN, NRECS, R)) {
    if (FORMATTED || !one_value_record(NAME.view()) ||
        read_value_record(IUNIT, NAME.view(), RDATA, NRECS, R))
      read_value_lines(IUNIT, FORMATTED, RDATA, MAXDAT, NRECS, R);
  }

  NDATA = R.NDATA;
  IEOF = R.IEOF;
  ICOMPL = R.ICOMPL;
  IOSTAT = R.IOSTAT;
  if (R.failed) {
    RECNAM.fill(' ');
    ICOMPL = -1;
  } else if (R.IEOF != 0) {
    ICOMPL = -1;
  }
}

void read_ahead_header(platform::Chars NAME, std::span<float, 4> VALUES)
{
  NAME = read_ahead.NAME.view();
  std::copy(read_ahead.VALUES.begin(), read_ahead.VALUES.end(), VALUES.begin());
}

void unread_line(platform::Chars LINE)
{
  LINE = read_ahead.UNREAD.view();
}

void IFOPEN(int IUNIT,
            std::string_view PREFIX,
            std::string_view FNAME,
            std::string_view EXT,
            std::string_view STATUS,
            std::string_view FORM,
            int& IOSTAT)
{
  refused_record = {};
  const platform::FixedText<10> STAT{STATUS};
  shell::OPNFIL(IUNIT, PREFIX, FNAME, EXT, STAT.view(), FORM, IOSTAT);
}

void IFOPNR(int IUNIT,
            std::string_view PREFIX,
            std::string_view FNAME,
            std::string_view EXT,
            std::string_view STATUS,
            std::string_view FORM,
            int& IOSTAT)
{
  platform::FixedText<10> STAT{STATUS};
  if (STAT == "OLD")
    STAT = "READ";
  shell::OPNFIL(IUNIT, PREFIX, FNAME, EXT, STAT.view(), FORM, IOSTAT);
}

void IFCLOS(int IUNIT, int& IOSTAT)
{
  refused_record = {};
  IOSTAT = platform::close(IUNIT);
}

void IFCLSR(int IUNIT, int& IOSTAT)
{
  shell::CLSUNI(IUNIT, IOSTAT);
}

void IFHOOK(std::string_view, std::string_view, std::string_view, std::string_view) {}

void IFIDTX(std::string_view PNAME,
            std::string_view PVERS,
            std::string_view PDATE,
            int NLINES,
            std::span<const platform::Chars> TXTLIN)
{
  const int N =
    std::clamp(NLINES, 0, static_cast<int>(std::min<std::size_t>(TXTLIN.size(), INT_MAX)));
  for (int i = 0; i < N; ++i)
    TXTLIN[static_cast<std::size_t>(i)].fill(' ');
  if (N < 4)
    return;
  for (int i = 0; i < 4; ++i)
    if (TXTLIN[static_cast<std::size_t>(i)].size() < LINE_LENGTH)
      return;

  platform::FixedText<11> DATE;
  platform::FixedText<8> TIME;
  shell::DATTXT(DATE.chars());
  shell::TIMTXT(TIME.chars());
  platform::FixedText<16> INST, CPU, OPSYS;
  int MACHNO = 0;
  bool LCFLAG = false;
  shell::SYSIDT(INST.chars(), CPU.chars(), OPSYS.chars(), MACHNO, LCFLAG);
  platform::FixedText<20> USER, ACCNT;
  bool BATCH = false;
  shell::USRINF(USER.chars(), ACCNT.chars(), BATCH);

  // Columns 9-18 and 39-52 the labels, 19-38 and 53-72 the texts; each cut at its field.
  constexpr std::string_view BLOCK_FMT = "(8X,A10,A20,A14,A20)";
  const std::string PROGRAM = joined("TORVA", PNAME);
  const std::string VERSION = joined(PVERS, PDATE);
  const std::string COMPUTER = joined(CPU.view(), OPSYS.view());
  auto put =
    [&](int I, std::string_view L1, std::string_view T1, std::string_view L2, std::string_view T2) {
      const platform::Chars LINE = TXTLIN[static_cast<std::size_t>(I)];
      // Each text blank-filled to its field, so that it starts in the field's first column.
      const platform::FixedText<10> LA{L1};
      const platform::FixedText<14> LB{L2};
      const platform::FixedText<20> A{T1}, B{T2};
      platform::write_internal(LINE.sub(1, LINE_LENGTH), BLOCK_FMT, LA, A, LB, B);
      shell::UPCASE(LINE);
    };
  put(0, "DATE:", DATE.view(), "TIME:", TIME.view());
  put(1, "PROGRAM:", PROGRAM, "VERSION:", VERSION);
  put(2, "COMPUTER:", COMPUTER, "INSTALLATION:", INST.view());
  put(3, "USER:", USER.view(), "ACCOUNT:", ACCNT.view());
}

void IFDATE(int IUNIT,
            int IFORM,
            std::string_view PNAME,
            std::string_view PVERS,
            std::string_view PDATE,
            int& NRECS,
            int& IOSTAT)
{
  std::array<Line, 4> LINES;
  const std::array<platform::Chars, 4> OUT = {
    LINES[0].chars(), LINES[1].chars(), LINES[2].chars(), LINES[3].chars()};
  IFIDTX(PNAME, PVERS, PDATE, 4, OUT);
  const std::array<std::string_view, 4> TXT = {
    LINES[0].view(), LINES[1].view(), LINES[2].view(), LINES[3].view()};
  constexpr std::array<float, 4> VALUES = {1.0f, 0.0f, 4.0f, 72.0f};
  IFWREC(IUNIT, IFORM, "DATE", VALUES, 4, TXT, NRECS, IOSTAT);
}

void reset_records()
{
  read_ahead = ReadAhead{};
  refused_record = {};
}

} // namespace interface::records
