// sequential_writer.cpp: results records put on formatted and unformatted sequential results
// files (PRES73, PREM73): headers with continuations, records of reals and text lines, in the
// line layout of sequential_format.h, and the control records "IEND", "IRECSIZE", "FORMAT16"
// and "FORMAT24"; sequential_reader.cpp reads them back.
//
// The writer keeps its own text-line position in the pending words 2 to 4 of the output slot.
#include "helvik/sequential.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "helvik/blocks.h"
#include "helvik/catalogue.h"
#include "helvik/sequential_format.h"
#include "helvik/status.h"
#include "helvik/words.h"
#include "numerics/matkit.h"
#include "platform/recio.h"
#include "shell/safe.h"
#include "vks/packtext.h"

namespace helvik {

namespace {

// W(FROM) .. W(FROM + 3) of R; words beyond LAST or beyond R are 0.
Quad quad(std::span<const float> R, int FROM, int LAST)
{
  Quad q{};
  const int last = std::min(LAST, static_cast<int>(R.size()));
  for (int k = 0; k < 4; ++k)
    if (FROM + k >= 1 && FROM + k <= last)
      q[static_cast<std::size_t>(k)] = R[static_cast<std::size_t>(FROM + k - 1)];
  return q;
}

int write_header(const ResultsFile& F, std::string_view NAME, const Quad& X)
{
  const platform::FixedText<8> name(NAME);
  if (is_formatted(F))
    return platform::write(F.unit, wide(F) ? HEAD24 : HEAD16, name, std::span<const float>(X));
  const std::array<platform::Bytes, 2> rec{platform::Bytes{name.data(), 8},
                                           platform::as_bytes_of(std::span<const float>(X))};
  return platform::write_unformatted(F.unit, rec);
}

int write_control(const ResultsFile& F, std::string_view NAME, const Quad& X)
{
  if (!is_formatted(F))
    return write_header(F, NAME, X);
  return platform::write(F.unit,
                         wide(F) ? CONTROL24 : CONTROL16,
                         platform::FixedText<8>(NAME),
                         std::span<const float>(X));
}

// A continuation: formatted 8 blanks and four numbers; unformatted 8 blanks and four reals.
int write_continuation(const ResultsFile& F, const Quad& X)
{
  if (is_formatted(F))
    return platform::write(F.unit, wide(F) ? CONT24 : CONT16, std::span<const float>(X));
  return write_header(F, "", X);
}

// An unformatted record of reals.
int write_reals(const ResultsFile& F, std::span<const float> X)
{
  const std::array<platform::Bytes, 1> rec{platform::as_bytes_of(X)};
  return platform::write_unformatted(F.unit, rec);
}

// A text line: lines of "DATE" and "TEXT" (CHARS 0) as 72 characters, formatted (A72); lines of
// the name-and-description records as their CHARS characters, formatted behind 8 blanks. A
// formatted line cannot hold a line end (its reader would read two lines): OUTPUT_CONVERSION,
// nothing written.
int write_line(const ResultsFile& F, std::string_view TEXT, int CHARS)
{
  const std::string_view t = TEXT.substr(0, static_cast<std::size_t>(CHARS > 0 ? CHARS : LINE));
  if (is_formatted(F))
    return t.find('\n') != std::string_view::npos
             ? platform::ios::OUTPUT_CONVERSION
             : platform::write(F.unit, CHARS > 0 ? "(8X,A)" : "(A)", t);
  const std::array<platform::Bytes, 1> rec{platform::Bytes{t.data(), t.size()}};
  return platform::write_unformatted(F.unit, rec);
}

// The packed text at word POS of R(1 .. LAST) unpacked into LINE; its words, or 0 when POS lies
// outside R(1 .. LAST) or its header does not fit there.
int unpack_at(std::span<const float> R, int POS, int LAST, platform::Chars LINE)
{
  LINE.fill();
  LAST = std::min(LAST, static_cast<int>(R.size()));
  if (POS < 1 || POS > LAST)
    return 0;
  std::array<int, vks::PACKED_WORDS> w{};
  const int n = std::min(vks::PACKED_WORDS, LAST - POS + 1);
  for (int k = 0; k < n; ++k)
    w[static_cast<std::size_t>(k)] = to_word(R[static_cast<std::size_t>(POS - 1 + k)]);
  int nchar = 0, nwords = 0;
  vks::TXPK73(LINE, nchar, std::span<int>(w).first(static_cast<std::size_t>(n)), nwords, 2);
  return nwords >= 1 && nwords <= n ? nwords : 0;
}

// The lines of a failing write; the error return of ROUTINE.
void write_failed(const ResultsFile& F, std::string_view ROUTINE, int IOS, int& IERR)
{
  const bool fmt = is_formatted(F);
  IERR = fmt ? -rdb::FORMATTED_WRITE_ERROR : -rdb::UNFORMATTED_WRITE_ERROR;
  platform::write(listing(),
                  fmt ? "('     Error writing to formatted results file.')"
                      : "('     Error writing to unformatted results file.')");
  platform::write(listing(), "(I6)", IOS);
  if (ROUTINE == "PRES73")
    platform::write(
      listing(), "(' *** ERROR RETURN FROM PRES73, ERROR FLAG =',2I6)", IERR, shell::SAFE.IERR());
  else
    error_return(ROUTINE, IERR);
}

// A text line that would be read beyond the words handed over: the record is refused.
void text_refused(std::string_view ROUTINE, std::string_view NAME, int POS, int NW, int& IERR)
{
  IERR = -rdb::GROUP_LONGER_THAN_BUFFER;
  platform::write(listing(), "('     Error decoding Text record, IDGR:',A8)", name8(NAME));
  platform::write(listing(), "('     IPB',I8,' NWR',I8)", POS, NW);
  error_return(ROUTINE, IERR);
}

// Writes lines I .. M of a text record from the packed texts at R(POS) on, CHARS characters each
// (0: lines of 72). R holds LIMIT words. With SPLIT a line whose words lie beyond LBUF (or
// beyond R) is left for the extend routine: LBUF the last word used, 7304, the line, its
// characters and the count kept in the slot's pending numbers. False after a failure (IERR).
bool write_lines(ResultsFile& F,
                 std::string_view ROUTINE,
                 std::string_view NAME,
                 std::span<const float> R,
                 int LIMIT,
                 int& POS,
                 int I,
                 int M,
                 int CHARS,
                 bool SPLIT,
                 int& LBUF,
                 int& IERR)
{
  platform::FixedText<LINE> line;
  for (; I <= M; ++I) {
    const int u = unpack_at(R, POS, LIMIT, line);
    const bool beyond = u == 0 || POS + u - 1 > LIMIT || (SPLIT && POS + u - 1 > LBUF);
    if (beyond && SPLIT && (POS > LIMIT || u != 0)) {
      LBUF = POS - 1;
      IERR = rdb::GROUP_LONGER_THAN_BUFFER;
      F.pending[0][1] = static_cast<float>(CHARS);
      F.pending[0][2] = static_cast<float>(I);
      F.pending[0][3] = static_cast<float>(M);
      return true;
    }
    if (beyond) {
      text_refused(ROUTINE, NAME, POS, LIMIT, IERR);
      return false;
    }
    const int ios = write_line(F, line.view(), CHARS);
    if (ios != 0) {
      write_failed(F, ROUTINE, ios, IERR);
      return false;
    }
    if (print_level() >= 3)
      platform::write(listing(), "(8X,A)", line.view());
    POS += u;
  }
  F.pending[0][2] = static_cast<float>(M + 1);
  F.pending[0][3] = static_cast<float>(M);
  return true;
}

} // namespace

void put_sequential(std::string_view IDGR,
                    int NW,
                    std::span<const float> RBUF,
                    int& LBUF,
                    int& IERR)
{
  ResultsFile& F = RFTAB.out();
  const bool fmt = is_formatted(F);
  const platform::FixedText<8> name(IDGR);
  const std::string_view nm = name.view();
  const int limit = std::min(NW, static_cast<int>(RBUF.size()));
  const auto w = [&](int K) {
    return K >= 1 && K <= limit ? RBUF[static_cast<std::size_t>(K - 1)] : 0.0f;
  };
  int ios = 0;
  const auto failed = [&](int IOS) { write_failed(F, "PRES73", IOS, IERR); };
  int ind = 0, nref = 0, type = 0, status = 0;
  int L = rounded(w(1));
  if (platform::text_eq(nm, "IRECSIZE")) {
    if (!fmt) {
      F.record_size = rounded(w(2));
      F.size_declared = true;
    }
  } else if (is_control(nm)) {
    if (!fmt)
      L = 4;
  } else {
    LOCI73(nm, ind, nref, type, status);
  }
  const int written = std::clamp(std::min(NW, LBUF), 0, limit);
  if (const int K = non_finite_word(RBUF.first(static_cast<std::size_t>(written)), nref, type);
      K > 0) {
    refuse_non_finite(
      nm, K, fmt ? -rdb::FORMATTED_WRITE_ERROR : -rdb::UNFORMATTED_WRITE_ERROR, IERR);
    return;
  }
  // The slot keeps no name of the writer's: a reader of the same slot would take it for its
  // read-ahead.
  F.last_name.fill();
  const bool long_values = platform::text_eq(nm, "BNWALO") || platform::text_eq(nm, "BEWALO1");
  if (type == 0 || type == 1) {
    int H = std::min(NW, LBUF);
    if (fmt) {
      if (L > LBUF) {
        H = 4 * (H / 4);
        LBUF = H;
        IERR = rdb::GROUP_LONGER_THAN_BUFFER;
      }
      if (H > 4) {
        ios = write_header(F, nm, quad(RBUF, 1, H));
        for (int k = 5; ios == 0 && k <= H; k += 4)
          ios = write_continuation(F, quad(RBUF, k, H));
      } else {
        ios = is_control(nm) ? write_control(F, nm, quad(RBUF, 1, H))
                             : write_header(F, nm, quad(RBUF, 1, H));
      }
    } else {
      const int last = std::min({LBUF, L, NW});
      const int rs = F.record_size;
      const int piece = rs >= 1 ? rs : 4;
      // Continuations of a type 0 or 1 record are read in records of the declared size: a file
      // that has not declared it yet gets its "IRECSIZE" record first.
      if (last > 4 && rs >= 1 && !F.size_declared && !is_control(nm)) {
        ios = write_header(F, "IRECSIZE", Quad{2.0f, static_cast<float>(rs), 0.0f, 0.0f});
        F.size_declared = true;
      }
      if (ios == 0)
        ios = write_header(F, nm, quad(RBUF, 1, std::min(NW, 4)));
      int k = 5;
      int R = last > 4 ? last - 4 : 0; // a length word of -2^31 must not overflow
      bool cut = L > LBUF && !is_control(nm);
      while (ios == 0 && R > 0) {
        const int c = std::min(piece, R);
        ios = rs >= 1
                ? write_reals(
                    F, RBUF.subspan(static_cast<std::size_t>(k - 1), static_cast<std::size_t>(c)))
                : write_continuation(F, quad(RBUF, k, k + c - 1));
        k += c;
        R -= c;
        if (R > 0 && R < piece && LBUF < NW) { // the rest goes with the extend routine
          cut = true;
          break;
        }
      }
      if (ios == 0 && cut) {
        LBUF = std::max(k - 1, 4);
        IERR = rdb::GROUP_LONGER_THAN_BUFFER;
      }
    }
  } else if (type == 4) {
    if (nref == 0) { // "DATE", "TEXT": header W(2) .. W(5), lines of 72 from W(6)
      ios = write_header(F, nm, quad(RBUF, 2, limit));
      if (ios != 0)
        return failed(ios);
      int pos = 6;
      write_lines(F, "PRES73", nm, RBUF, limit, pos, 1, rounded(w(4)), 0, true, LBUF, IERR);
      return;
    }
    // The name-and-description records: W(1) to W(4), the name lines, the description lines.
    Quad head = quad(RBUF, 1, limit);
    if (fmt)
      head[0] = 4.0f;
    ios = write_header(F, nm, head);
    if (ios != 0)
      return failed(ios);
    const int NT = rounded(w(3));
    const int ND = rounded(w(4));
    int pos = 5;
    int lbuf = LBUF;
    if (!write_lines(F,
                     "PRES73",
                     nm,
                     RBUF,
                     limit,
                     pos,
                     1,
                     NT / 100,
                     std::clamp(NT % 100, 0, LINE),
                     false,
                     lbuf,
                     IERR))
      return;
    write_lines(F,
                "PRES73",
                nm,
                RBUF,
                limit,
                pos,
                1,
                ND / 100,
                std::clamp(ND % 100, 0, LINE),
                true,
                LBUF,
                IERR);
    return;
  } else {
    int H = std::min(NW, LBUF);
    if (L > LBUF) {
      H = 4 * (H / 4) + 1;
      LBUF = H;
      IERR = rdb::GROUP_LONGER_THAN_BUFFER;
    }
    ios = write_header(F, nm, quad(RBUF, 2, H));
    if (long_values && !fmt && H > 5) // the values of these two as one record, as they are read
      ios = ios != 0
              ? ios
              : write_reals(F, RBUF.subspan(5, static_cast<std::size_t>(std::min(H, limit) - 5)));
    else
      for (int k = 6; ios == 0 && k <= H; k += 4)
        ios = write_continuation(F, quad(RBUF, k, H));
  }
  if (ios != 0)
    return failed(ios);
  if (platform::text_eq(nm, "FORMAT16"))
    F.width = 16;
  else if (platform::text_eq(nm, "FORMAT24"))
    F.width = 24;
  else if (is_format_name(nm) && NW >= 2)
    F.width = whole(w(2));
}

void extend_sequential(std::string_view IDGR,
                       int NW,
                       int IFIRST,
                       std::span<const float> RBUF,
                       int& LBUF,
                       int& IERR)
{
  ResultsFile& F = RFTAB.out();
  const bool fmt = is_formatted(F);
  const std::string_view nm = IDGR;
  if (!fmt && platform::text_eq(nm, "IRECSIZE")) {
    IERR = -rdb::UNSUPPORTED_GROUP_TYPE;
    platform::write(listing(), "('     Impossible data group type. IDGR: ',A8)", name8(nm));
    error_return("PREM73", IERR);
    return;
  }
  int ind = 0, nref = 0, type = 0, status = 0;
  LOCI73(nm, ind, nref, type, status);
  F.last_name.fill();
  const int limit = std::min(NW, static_cast<int>(RBUF.size()));
  if (type == 4) {
    const int I = rounded(F.pending[0][2]);
    const int M = rounded(F.pending[0][3]);
    if (M < I)
      return;
    int pos = 1;
    write_lines(F,
                "PREM73",
                nm,
                RBUF,
                limit,
                pos,
                I,
                M,
                std::clamp(rounded(F.pending[0][1]), 0, LINE),
                true,
                LBUF,
                IERR);
    return;
  }
  // Every piece is held to finite numbers, as the first was by the put, the value named by its
  // word of the record.
  if (const int K =
        numerics::first_non_finite(RBUF.first(static_cast<std::size_t>(std::max(limit, 0))));
      K > 0) {
    const int word = IFIRST >= 1 ? clamp_int(IFIRST + static_cast<double>(K) - 1) : K;
    refuse_non_finite(
      nm, word, fmt ? -rdb::FORMATTED_WRITE_ERROR : -rdb::UNFORMATTED_WRITE_ERROR, IERR, "PREM73");
    return;
  }
  int ios = 0;
  int N = NW;
  const bool plain = !fmt && (type == 0 || type == 1);
  const int rs = F.record_size;
  const int piece = plain && rs >= 1 ? rs : 4;
  if (fmt ? NW >= LBUF : NW > LBUF) {
    N = piece * (LBUF / piece);
    IERR = rdb::GROUP_LONGER_THAN_BUFFER;
    LBUF = N;
  }
  N = std::min(N, limit);
  for (int k = 1; ios == 0 && N > 0;) {
    const int c = std::min(piece, N);
    if (plain && rs >= 1)
      ios =
        write_reals(F, RBUF.subspan(static_cast<std::size_t>(k - 1), static_cast<std::size_t>(c)));
    else
      ios = write_continuation(F, quad(RBUF, k, k + c - 1));
    if (print_level() >= 3)
      platform::write(listing(), "('     PREM73, IDGR: ',A8,3I8)", F.last_name, k, k + c - 1, c);
    k += c;
    N -= c;
  }
  if (ios != 0)
    write_failed(F, "PREM73", ios, IERR);
}

} // namespace helvik
