// get.cpp: getting results records from the input database: by references (GRES73), from a
// given word on (GREM73), in order (GREC73, RWND73), counted (GNRC73); text records of a file
// written in the other byte order are turned back (SWTX73).
#include "helvik/records.h"

#include <algorithm>
#include <array>
#include <vector>

#include "helvik/blocks.h"
#include "helvik/catalogue.h"
#include "helvik/ptable.h"
#include "helvik/sequential.h"
#include "helvik/status.h"
#include "helvik/words.h"
#include "platform/recio.h"
#include "shell/safe.h"
#include "vks/iopack.h"
#include "vks/mdword.h"
#include "vks/packtext.h"

namespace helvik {

namespace {

//! Work area of the words read.
std::array<int, WORK_WORDS> area{};

//! Slots read per transfer when counting.
constexpr int PIECE = 300;

// The A field takes the kind of the input file, or an empty text when RFTAB.input is not above 0.
constexpr std::string_view NOT_DB_FMT = "('     Impossible file type for operation.',A)";
constexpr std::string_view MISSING_TABLE_FMT = "('     Pointer table does not exist, IDGR:',A8)";

// The data group for reading: LOCI73, and a temporary table of the output completed first.
void locate(std::string_view IDGR, int& IND, int& NREF, int& TYPE, int& STATUS)
{
  LOCI73(IDGR, IND, NREF, TYPE, STATUS);
  // A negative NWALL marks the temporary table. It is completed here only when HELVIK output goes
  // to the same unit that holds the table.
  if (IND > 0 && PTHEAD.NWALL(IND) < 0 && RFTAB.output_is("HELVIK") &&
      PTHEAD.IFTAB(IND) == RFTAB.out().unit) {
    int st = 0;
    PTCL73(IDGR, st);
    // The first lookup described the table as it was before completion, so all four values are
    // fetched again and STATUS is that of the second lookup.
    LOCI73(IDGR, IND, NREF, TYPE, STATUS);
  }
}

// The data group for reading as locate finds it; a group without a table sets IERR 7309 and,
// from print level 1, lists its name. False when there is no table.
bool locate_table(std::string_view IDGR, int& IND, int& NREF, int& TYPE, int& IERR)
{
  int status = 0;
  locate(IDGR, IND, NREF, TYPE, status);
  // The test is on IND and not on the status, which is dropped here. IERR is written only on
  // failure, so the caller must have cleared it first.
  if (IND != 0)
    return true;
  IERR = rdb::NO_POINTER_TABLE;
  if (print_level() >= 1)
    platform::write(listing(), MISSING_TABLE_FMT, name8(IDGR));
  return false;
}

// Reads N words at PTR of F into R (through the work area); single words, or values of a
// double-precision group.
bool read_words(int F, int PTR, std::span<float> R, bool DOUBLE)
{
  // Goes in pieces of at most WORK_WORDS because area is no larger. An empty R transfers nothing
  // and counts as success.
  for (std::size_t done = 0; done < R.size();) {
    const std::size_t n = std::min<std::size_t>(WORK_WORDS, R.size() - done);
    // Worked out afresh from PTR and done for each piece; the position moves on by one per value,
    // for double-precision groups as well.
    int ip = PTR + static_cast<int>(done);
    const auto piece = std::span<int>(area).first(n);
    if (DOUBLE)
      vks::MARD02(F, ip, static_cast<int>(n), piece);
    else
      vks::MARS02(F, ip, static_cast<int>(n), piece);
    // The transfers report failure through the shared status, which must be looked at before area
    // is used. Pieces copied earlier stay in R.
    if (shell::SAFE.IERR() < 0)
      return false;
    for (std::size_t k = 0; k < n; ++k)
      R[done + k] = to_real(area[k]);
    done += n;
  }
  return true;
}

// The record at PTR of the group at IND: the link before it for type 5 (IPSEQ; 7351, 7352),
// its length L, at most MAXW words into RBUF (7304 when cut). Returns 0, a positive condition,
// -7325 (read failed) or -7356 (length below 1; L returned for the dump).
int read_record(int IND, int PTR, int MAXW, std::span<float> RBUF, int& NW, int& L)
{
  const int F = PTHEAD.IFTAB(IND);
  // NRTAB packs several properties in its decimal digits: 251 gives 251 / 100 = 2, so double
  // precision, and 251 % 100 / 10 = 5, so type 5 with chained records.
  const bool dbl = PTHEAD.NRTAB(IND) / 100 >= 2;
  const int type = PTHEAD.NRTAB(IND) % 100 / 10;
  int status = 0;
  if (type == 5) {
    // The link lies p words before the record, with p at least 1: for a record at 1000 and p = 1
    // it is word 999.
    const int p = std::max(vks::MDIP02(F), 1);
    std::array<int, 1> link{};
    if (!read_single(F, PTR - p, link))
      return -rdb::ADDRESSABLE_READ_ERROR;
    // A positive link is the position of the next record under the same references, and GREC73
    // goes on from it. It is stored before the record is checked, so IPSEQ has already moved when
    // the length proves to be below 1.
    PTHEAD.IPSEQ(IND) = link[0];
    status = link[0] > 0 ? rdb::MORE_RECORDS_SAME_ID : rdb::LAST_RECORD_SAME_ID;
  }
  std::array<float, 1> first{};
  // The first word is the record's length, itself included, and is read alone because the size of
  // the main read depends on it.
  if (!read_words(F, PTR, first, dbl))
    return -rdb::ADDRESSABLE_READ_ERROR;
  L = rounded(first[0]);
  // NW and RBUF are not set on this path, so callers must not list words from them.
  if (L < 1)
    return -rdb::RECORD_DESTROYED;
  // The limit is the smaller of MAXW and the real size of RBUF, and a negative MAXW counts as 0.
  // With L = 50 and MAXW = 20, NW is 20 and 7304 replaces 7351 or 7352; IPSEQ still tells whether
  // the chain goes on.
  const int cap = std::min(MAXW, static_cast<int>(RBUF.size()));
  NW = std::min(L, std::max(cap, 0));
  if (cap < L)
    status = rdb::GROUP_LONGER_THAN_BUFFER;
  if (!read_words(F, PTR, RBUF.first(static_cast<std::size_t>(NW)), dbl))
    return -rdb::ADDRESSABLE_READ_ERROR;
  // Must follow the full read, since the text words are turned back in place in RBUF.
  SWTX73(PTHEAD.name_at(IND).view(), F, RBUF, NW);
  return status;
}

// Lists what is known of a damaged record whatever the print level: at most 3 references and 6
// words. Callers that have no valid words or references pass empty spans. Setting IERR is left to
// the caller.
void damaged_dump(std::string_view IDGR,
                  int PTR,
                  int L,
                  int NREF,
                  std::span<const int> IREF,
                  std::span<const float> W)
{
  platform::write(listing(), "('     Record is empty or destroyed.',A8)", name8(IDGR));
  platform::write(listing(), "('     POINTER:',I12,' NWG:',I8)", PTR, L);
  platform::write(listing(),
                  "('     NREF:',I4,' IREF:',3I8)",
                  NREF,
                  IREF.first(std::min<std::size_t>(IREF.size(), 3)));
  platform::write(
    listing(), "('     RECORD:',/,(1P,5E12.4))", W.first(std::min<std::size_t>(W.size(), 6)));
}

// The slot of references IREF in the group at IND with NREF references (the cursor moves
// there), or 0 when they lie outside the table.
int reference_slot(int IND, int NREF, std::span<const int> IREF)
{
  // A reference missing from a short IREF reads as 0, which the range tests below refuse, so IREF
  // is not read past its end.
  const auto at = [&](int K) {
    return K < static_cast<int>(IREF.size()) ? IREF[static_cast<std::size_t>(K)] : 0;
  };
  const std::array<int, 3> I{at(0), at(1), at(2)};
  // With one reference or none the limit is NWTAB; with two or three the first is held against
  // NWALL and the others against their ranges.
  if (NREF <= 1) {
    if (PTHEAD.NWTAB(IND) == 0 || I[0] < 1 || I[0] > PTHEAD.NWTAB(IND))
      return 0;
    // The cursor is written only after the range tests have passed, so refused references leave it
    // alone. It moves before the slot is read, so an empty slot moves it too, and a later GREC73
    // carries on from here.
    PTHEAD.IDSEQ(IND) = I[0];
  } else if (NREF == 2) {
    if (PTHEAD.NWALL(IND) < 1 || I[0] < 1 || I[0] > PTHEAD.NWALL(IND) || I[1] < 1 ||
        I[1] > PTHEAD.range2(IND))
      return 0;
    PTHEAD.IDSEQ(IND) = I[0];
    PTHEAD.cursor2(IND) = I[1];
  } else {
    if (I[0] < 1 || I[0] > PTHEAD.NWALL(IND) || I[1] < 1 || I[1] > PTHEAD.range2(IND) || I[2] < 1 ||
        I[2] > PTHEAD.range3(IND))
      return 0;
    PTHEAD.IDSEQ(IND) = I[0];
    PTHEAD.cursor2(IND) = I[1];
    PTHEAD.cursor3(IND) = I[2];
  }
  return slot_position(IND, NREF, I);
}

// The slot of references IREF as reference_slot finds it; references outside the table set
// IERR 7305 and, from print level 1, are listed with NREF. 0 when outside.
int slot_within_table(std::string_view IDGR,
                      int IND,
                      int NREF,
                      std::span<const int> IREF,
                      int& IERR)
{
  const int S = reference_slot(IND, NREF, IREF);
  if (S == 0) {
    IERR = rdb::REFERENCE_OUTSIDE_TABLE;
    if (print_level() >= 1)
      platform::write(
        listing(), "('     Reference outside pointer table.',A8,I4)", name8(IDGR), NREF);
  }
  return S;
}

// The next cursor of a group of 2 or 3 references in traversal order ORDER over the ranges
// N; false when the table is exhausted. A cursor with a leading 0 starts at (1, 1, 1).
bool advance(int NREF, int ORDER, const std::array<int, 3>& N, std::array<int, 3>& I)
{
  // The start is valid only if each range in use has at least one element; otherwise the table
  // counts as exhausted at once.
  if (I[0] == 0) {
    I = {1, 1, 1};
    return N[0] >= 1 && N[1] >= 1 && (NREF == 2 || N[2] >= 1);
  }
  // The indices from fastest to slowest.
  std::array<int, 3> seq{};
  int n = NREF;
  // The third entry is padding here, as the loop below uses only the first NREF entries. ORDER 1
  // runs the second index fastest, any other order the first.
  if (NREF == 2)
    seq = ORDER == 1 ? std::array<int, 3>{1, 0, 0} : std::array<int, 3>{0, 1, 0};
  else if (ORDER == 1)
    seq = {2, 1, 0};
  else if (ORDER == 2)
    seq = {2, 0, 1};
  else
    seq = {0, 1, 2};
  // Counts like an odometer. With NREF 2, ORDER 1 and ranges (2, 3), (1, 2) goes to (1, 3); then
  // the second index passes 3, falls back to 1 and the first steps, giving (2, 1). After (2, 3)
  // both wrap and the result is false.
  for (int k = 0; k < n; ++k) {
    const auto j = static_cast<std::size_t>(seq[static_cast<std::size_t>(k)]);
    if (++I[j] <= N[j])
      return true;
    I[j] = 1;
  }
  return false;
}

} // namespace

void SWTX73(std::string_view IDGR, int IFILE, std::span<float> RBUF, int NW)
{
  // Nothing is changed unless the file is marked as written in the other byte order.
  if (vks::ISWP00(0, IFILE) <= 0)
    return;
  int start = 0;
  // start is the 1-based word where the packed text begins, the same places where GTXT73 starts to
  // unpack: word 6 for a group without references, word 5 for one with a single reference. Groups
  // of other kinds return unchanged.
  if (platform::text_eq(IDGR, "DATE") || platform::text_eq(IDGR, "TEXT"))
    start = 6;
  else if (datatype_code(IDGR) == 41 && !platform::trim(IDGR).empty())
    start = 5;
  else
    return;
  const int n = std::min(NW, static_cast<int>(RBUF.size()));
  // Each pass handles one window of at most 21 words and moves on by the number TXSW00 reports as
  // used. With n = 30 and start 5 the window is words 5 to 25; if 8 were used, the next starts at
  // 13 and is cut to 18 words.
  while (start >= 1 && start <= n) {
    std::array<int, 21> words{};
    const int m = std::min(21, n - start + 1);
    for (int k = 0; k < m; ++k)
      words[static_cast<std::size_t>(k)] = to_word(RBUF[static_cast<std::size_t>(start - 1 + k)]);
    const int used = vks::TXSW00(IFILE, std::span<int>(words).first(static_cast<std::size_t>(m)));
    for (int k = 0; k < m; ++k)
      RBUF[static_cast<std::size_t>(start - 1 + k)] = to_real(words[static_cast<std::size_t>(k)]);
    // Without this stop a count of 0 would repeat the same window for ever.
    if (used < 1)
      break;
    start += used;
  }
}

// Goes from table to slot, from slot to record position, and from there to the record, whose own
// reference words are then compared with those asked for. Negative codes pass through
// error_return; positive conditions are simply returned in IERR.
void GRES73(std::string_view IDGR,
            int& NW,
            std::span<const int> IREF,
            int NREF,
            std::span<float> RBUF,
            int MAXW,
            int& IERR)
{
  IERR = 0;
  const auto fail = [&](int STATUS) {
    IERR = STATUS;
    error_return("GRES73", IERR);
  };
  if (!RFTAB.input_is("HELVIK")) {
    platform::write(listing(), NOT_DB_FMT, RFTAB.input > 0 ? RFTAB.in().kind.view() : "");
    return fail(-rdb::IMPOSSIBLE_FILE_TYPE);
  }
  if (print_level() >= 4)
    platform::write(listing(),
                    "('     GRES73, IDGR: ',A8,3I8)",
                    name8(IDGR),
                    IREF.first(std::min<std::size_t>(IREF.size(), 3)));
  int ind = 0, nref = 0, type = 0;
  if (!locate_table(IDGR, ind, nref, type, IERR))
    return;
  // A wrong count is only listed. The table's own nref is used from here on, so the call can still
  // succeed.
  if (NREF != nref && nref > 0)
    platform::write(
      listing(), "('     Wrong number of Reference values.',A8,2I4)", name8(IDGR), NREF, nref);
  const int S = slot_within_table(IDGR, ind, nref, IREF, IERR);
  if (S == 0)
    return;
  int P = 0;
  if (!read_slot(ind, S, P)) {
    platform::write(listing(), "('     Error reading pointer table.')");
    return fail(-rdb::TABLE_READ_ERROR);
  }
  // A pointer below 1 means that the slot holds no record. NW and RBUF are left as they were.
  if (P < 1) {
    IERR = rdb::RECORD_EMPTY;
    if (print_level() >= 1)
      platform::write(listing(), "('     Record does not exist.',A8,I4)", name8(IDGR), nref);
    return;
  }
  int L = 0;
  const int st = read_record(ind, P, MAXW, RBUF, NW, L);
  if (st == -rdb::ADDRESSABLE_READ_ERROR) {
    platform::write(listing(), "('     Error reading addressable result file.')");
    return fail(st);
  }
  // The reference fields lie within W(2) .. W(6): a record cut before them (MAXW below 6) is
  // checked against its own first words, read apart from the caller's buffer.
  std::array<float, 6> head{};
  // With L = 50 and MAXW = 3, nhead is 6 but NW only 3, so six words are read again into head.
  // With L = 4 and NW = 4 the four words are copied from RBUF instead.
  const int nhead = st == -rdb::RECORD_DESTROYED ? 0 : std::min(L, 6);
  if (nhead > NW && !read_words(PTHEAD.IFTAB(ind),
                                P,
                                std::span<float>(head).first(static_cast<std::size_t>(nhead)),
                                PTHEAD.NRTAB(ind) / 100 >= 2)) {
    platform::write(listing(), "('     Error reading addressable result file.')");
    return fail(-rdb::ADDRESSABLE_READ_ERROR);
  }
  if (nhead <= NW)
    std::copy(RBUF.begin(), RBUF.begin() + nhead, head.begin());
  const std::array<int, 3> got =
    record_refs(std::span<const float>(head).first(static_cast<std::size_t>(nhead)), nref, type);
  // A record that carries other references than those asked for is treated as damaged, for example
  // when {3, 2} is wanted and the record says {3, 1}. RBUF and NW are already filled by then.
  bool mismatch = st == -rdb::RECORD_DESTROYED;
  // At least one reference is compared, also for a group whose table has nref 0.
  for (int k = 0; !mismatch && k < std::max(nref, 1); ++k)
    mismatch = k < static_cast<int>(IREF.size()) &&
               got[static_cast<std::size_t>(k)] != IREF[static_cast<std::size_t>(k)];
  if (mismatch) {
    damaged_dump(IDGR,
                 P,
                 L,
                 nref,
                 IREF,
                 RBUF.first(static_cast<std::size_t>(st == -rdb::RECORD_DESTROYED ? 0 : NW)));
    return fail(-rdb::RECORD_DESTROYED);
  }
  // Here st is 0 or a positive condition: 7304 for a cut record, 7351 or 7352 for a chained one.
  IERR = st;
  if (type == 5) { // a GREC73 that follows goes on along this record's chain
    const auto e = static_cast<std::size_t>(PTHEAD_Block::entry(ind));
    const int p = std::max(vks::MDIP02(PTHEAD.IFTAB(ind)), 1);
    // Both counts start afresh from this record; GREC73 adds the following ones and tests the sums
    // with chain_fits. The widening comes before the addition so that a length near INT_MAX cannot
    // overflow.
    PTHEAD.chain_words[e] = static_cast<long long>(L) + p;
    PTHEAD.chain_longest[e] = static_cast<long long>(L) + p; // L is a file word: up to INT_MAX
  }
  if (print_level() >= 3)
    platform::write(listing(),
                    "('     GRES73, IDGR: ',A8,1P,4E12.4)",
                    name8(IDGR),
                    RBUF.first(static_cast<std::size_t>(std::min(NW, 4))));
}

// Reads the record's length first and then only the words from IFIRST on, without passing through
// read_record. On sequential input the whole task goes to rest_sequential.
void GREM73(std::string_view IDGR,
            int& NW,
            std::span<const int> IREF,
            int NREF,
            int IFIRST,
            std::span<float> RBUF,
            int MAXW,
            int& IERR)
{
  IERR = 0;
  const auto fail = [&](int STATUS) {
    IERR = STATUS;
    error_return("GREM73", IERR);
  };
  if (RFTAB.input_is("FORMATTED") || RFTAB.input_is("UNFORMATTED"))
    return rest_sequential(IDGR, NW, RBUF, MAXW, IERR);
  if (!RFTAB.input_is("HELVIK")) {
    platform::write(listing(), NOT_DB_FMT, RFTAB.input > 0 ? RFTAB.in().kind.view() : "");
    return fail(-rdb::IMPOSSIBLE_FILE_TYPE);
  }
  int ind = 0, nref = 0, type = 0;
  if (!locate_table(IDGR, ind, nref, type, IERR))
    return;
  // Tested before the slot lookup, which would otherwise refuse the references with 7305, because
  // the first one cannot lie within an NWALL of 0 or less.
  if (NREF == 2 && PTHEAD.NWALL(ind) <= 0) {
    IERR = rdb::TABLE_TEMPORARY;
    if (print_level() >= 1)
      platform::write(listing(), "('     Pointer table is temporary and not completed.')");
    return;
  }
  const int S = slot_within_table(IDGR, ind, NREF, IREF, IERR);
  if (S == 0)
    return;
  int P = 0;
  if (!read_slot(ind, S, P)) {
    platform::write(listing(), "('     Error reading from pointer table. IDGR: ',A8)", name8(IDGR));
    return fail(-rdb::TABLE_READ_ERROR);
  }
  if (P < 1) {
    IERR = rdb::RECORD_EMPTY;
    return;
  }
  const int F = PTHEAD.IFTAB(ind);
  const bool dbl = PTHEAD.NRTAB(ind) / 100 >= 2;
  std::array<float, 1> first{};
  if (!read_words(F, P, first, dbl)) {
    platform::write(listing(),
                    "('     Error reading from results file. IDGR: ',A8,2I8)",
                    name8(IDGR),
                    IFIRST,
                    MAXW);
    return fail(-rdb::ADDRESSABLE_READ_ERROR);
  }
  const int L = rounded(first[0]);
  if (L < 1) {
    damaged_dump(IDGR, P, L, NREF, IREF, {});
    return fail(-rdb::RECORD_DESTROYED);
  }
  // NW returns the full length, so the caller can see how far IFIRST may go: with L = 40, IFIRST =
  // 41 is refused and NW is 40.
  if (IFIRST > L || IFIRST < 1) {
    IERR = rdb::POINTER_OUTSIDE_RECORD;
    NW = L;
    if (print_level() >= 1)
      platform::write(listing(),
                      "('     Pointer is outside record size. ',A8,2I8)",
                      name8(IDGR),
                      IREF.empty() ? 0 : IREF[0],
                      IFIRST);
    return;
  }
  const int cap = std::max(std::min(MAXW, static_cast<int>(RBUF.size())), 0);
  // IFIRST counts from 1, and word 1 is the length itself. With L = 40 and IFIRST = 31, NW is 10
  // and reading starts at P + 30; a MAXW of 4 cuts it to 4 words with 7304.
  NW = L - IFIRST + 1;
  if (NW > cap) {
    NW = cap;
    IERR = rdb::GROUP_LONGER_THAN_BUFFER;
  }
  if (!read_words(F, P + IFIRST - 1, RBUF.first(static_cast<std::size_t>(NW)), dbl)) {
    platform::write(listing(),
                    "('     Error reading from results file. IDGR: ',A8,2I8)",
                    name8(IDGR),
                    IFIRST,
                    MAXW);
    return fail(-rdb::ADDRESSABLE_READ_ERROR);
  }
  if (print_level() >= 4)
    platform::write(listing(),
                    "('     GREM73, IDGR: ',A8,1P,4E12.4)",
                    name8(IDGR),
                    RBUF.first(static_cast<std::size_t>(std::min(NW, 4))));
}

// The place reached is kept in PTHEAD between calls: IPSEQ within a chain, IDSEQ, cursor2 and
// cursor3 in the table. GRES73, GREM73 and RWND73 on the same group change it, and so change which
// record comes next.
void GREC73(platform::Chars IDGR, int& NW, std::span<float> RBUF, int& MAXW, int& IERR)
{
  IERR = 0;
  const auto fail = [&](int STATUS) {
    IERR = STATUS;
    error_return("GREC73", IERR);
  };
  if (RFTAB.input_is("FORMATTED") || RFTAB.input_is("UNFORMATTED"))
    return next_sequential(IDGR, NW, RBUF, MAXW, IERR);
  if (!RFTAB.input_is("HELVIK")) {
    platform::write(listing(), NOT_DB_FMT, RFTAB.input > 0 ? RFTAB.in().kind.view() : "");
    return fail(-rdb::IMPOSSIBLE_FILE_TYPE);
  }
  const std::string_view name = IDGR.view();
  if (print_level() >= 4)
    platform::write(listing(), "('     GREC73, IDGR: ',A8)", name);
  int ind = 0, nref = 0, type = 0, status = 0;
  locate(name, ind, nref, type, status);
  if (ind == 0) {
    IERR = rdb::NO_POINTER_TABLE;
    if (print_level() >= 1)
      platform::write(listing(), "('     Pointer table does not exist. IDGR: ',A8)", name);
    return;
  }
  const auto entry = static_cast<std::size_t>(PTHEAD_Block::entry(ind));
  // A record of a repeatable group: the first of a chain (from a slot) or the next one; a chain
  // longer than the file can hold points back on itself and is reported as damaged.
  const auto read_at = [&](int P, bool NEXT_OF_CHAIN) {
    int L = 0;
    // A record taken from a slot starts a new chain, so the sums begin at 0; for a linked record
    // they must be kept, or a loop in the chain would go unnoticed.
    if (type == 5 && !NEXT_OF_CHAIN)
      PTHEAD.chain_words[entry] = PTHEAD.chain_longest[entry] = 0;
    const int st = read_record(ind, P, MAXW, RBUF, NW, L);
    if (st == -rdb::ADDRESSABLE_READ_ERROR) {
      platform::write(listing(),
                      "('     Error reading addressable results file.',A8,5I8)",
                      name,
                      nref,
                      type,
                      ind,
                      PTHEAD.IDSEQ(ind));
      return fail(st);
    }
    if (st == -rdb::RECORD_DESTROYED) {
      // No words are handed over, since read_record stops before filling RBUF when the length is
      // below 1.
      damaged_dump(name, P, L, nref, {}, {});
      return fail(st);
    }
    if (type == 5) {
      const int p = std::max(vks::MDIP02(PTHEAD.IFTAB(ind)), 1);
      // Each record adds its length and the p words of its link. Three records of 10 words with p
      // = 1 give a sum of 33 and a longest of 11.
      PTHEAD.chain_words[entry] += static_cast<long long>(L) + p;
      PTHEAD.chain_longest[entry] =
        std::max(PTHEAD.chain_longest[entry], static_cast<long long>(L) + p);
      if (!chain_fits(PTHEAD.IFTAB(ind), PTHEAD.chain_words[entry], PTHEAD.chain_longest[entry])) {
        PTHEAD.IPSEQ(ind) = 0; // the chain is left: a caller that goes on reads the next slot
        damaged_dump(name, P, L, nref, {}, RBUF.first(static_cast<std::size_t>(NW)));
        return fail(-rdb::RECORD_DESTROYED);
      }
    }
    IERR = st;
  };
  // An open chain goes before the table: the slots are searched again only once the last link read
  // was 0 or less.
  if (type == 5 && PTHEAD.IPSEQ(ind) > 0)
    return read_at(PTHEAD.IPSEQ(ind), true);
  const auto exhausted = [&] {
    // With the cursors at 0 the next call starts again from the first slot.
    PTHEAD.IDSEQ(ind) = 0;
    PTHEAD.cursor2(ind) = PTHEAD.cursor3(ind) = 0;
    IERR = rdb::END_OF_GROUP_TYPE;
    if (print_level() >= 1)
      platform::write(listing(), "('     End of data group type.')");
  };
  if (nref <= 1) {
    // Passes over empty slots and moves IDSEQ only when one is filled: from IDSEQ = 2 with slot 3
    // empty and slot 4 filled, it becomes 4. If a slot cannot be read IDSEQ stays, and the next
    // call begins at the same place.
    for (int i1 = PTHEAD.IDSEQ(ind) + 1; i1 <= PTHEAD.NWTAB(ind); ++i1) {
      int P = 0;
      if (!read_slot(ind, step_position(PTHEAD.IPTAB(ind), i1), P)) {
        platform::write(listing(), "('     Error reading pointer table.')");
        return fail(-rdb::TABLE_READ_ERROR);
      }
      if (P >= 1) {
        PTHEAD.IDSEQ(ind) = i1;
        return read_at(P, false);
      }
    }
    return exhausted();
  }
  if (PTHEAD.NWALL(ind) <= 0) {
    IERR = rdb::TABLE_TEMPORARY;
    if (print_level() >= 1)
      platform::write(listing(), "('     Pointer table is temporary and not completed.')");
    return;
  }
  // With two references the third range and index are set to 1 as fillers.
  const std::array<int, 3> N{
    PTHEAD.NWALL(ind), PTHEAD.range2(ind), nref == 3 ? PTHEAD.range3(ind) : 1};
  std::array<int, 3> I{PTHEAD.IDSEQ(ind), PTHEAD.cursor2(ind), nref == 3 ? PTHEAD.cursor3(ind) : 1};
  const int order = PTHEAD.traversal(ind);
  // Order 3 moves the cursor only in a table of three references. When the order does not move it,
  // each call reads the slot the cursor stands on.
  const bool moves = order == 1 || order == 2 || (order == 3 && nref == 3);
  for (long long visited = 0;; ++visited) {
    if (moves || I[0] == 0) {
      // A fixed cursor gets here only when it is still 0; advance then just sets (1, 1, 1) and
      // does not look at the order, so the 1 passed has no effect.
      if (!advance(nref, moves ? order : 1, N, I))
        return exhausted();
    }
    int P = 0;
    if (!read_slot(ind, slot_position(ind, nref, I), P)) {
      platform::write(listing(), "('     Error reading pointer table.')");
      return fail(-rdb::TABLE_READ_ERROR);
    }
    // Stored for empty slots too, but only after the slot was read: a failed read leaves the
    // cursor on the slot before it.
    PTHEAD.IDSEQ(ind) = I[0];
    PTHEAD.cursor2(ind) = I[1];
    if (nref == 3)
      PTHEAD.cursor3(ind) = I[2];
    if (P >= 1)
      return read_at(P, false);
    if (!moves)
      return exhausted(); // a cursor that stays on an empty slot finds nothing
  }
}

// Sets a group back so that GREC73 starts at its first slot, and sets the traversal order when
// ISTART is not 0. Input that is not a HELVIK database is left alone with IERR 0.
void RWND73(std::string_view IDGR, int ISTART, int& IERR)
{
  IERR = 0;
  if (!RFTAB.input_is("HELVIK"))
    return;
  // The common order is set before the lookup and so holds even if this group has no table; the
  // group's own order follows once the table is found.
  if (ISTART != 0)
    PTHEAD.order = ISTART;
  int ind = 0, nref = 0, type = 0;
  if (!locate_table(IDGR, ind, nref, type, IERR))
    return;
  if (ISTART != 0)
    PTHEAD.traversal(ind) = ISTART;
  if (PTHEAD.NWTAB(ind) == 0) {
    IERR = rdb::END_OF_GROUP_TYPE;
    if (print_level() >= 1)
      platform::write(listing(), "('     End of data group type.')");
    return;
  }
  // IPSEQ must be cleared along with the cursor, or GREC73 would first finish the chain it was in.
  PTHEAD.IDSEQ(ind) = PTHEAD.IPSEQ(ind) = 0;
  if (nref >= 2)
    PTHEAD.cursor2(ind) = 0;
  if (nref == 3)
    PTHEAD.cursor3(ind) = 0;
}

// Returns the upper references of the table in IREF and the number of records in NREC. NREC is
// raised during the scan, so after an error it holds the records counted up to that point.
void GNRC73(std::string_view IDGR, int& NREC, std::span<int> IREF, int& NREF, int& IERR)
{
  IERR = 0;
  NREC = 0;
  // References for which IREF has no room are dropped silently.
  const auto set_ref = [&](int K, int V) {
    if (K < static_cast<int>(IREF.size()))
      IREF[static_cast<std::size_t>(K)] = V;
  };
  if (!RFTAB.input_is("HELVIK")) {
    IERR = -rdb::IMPOSSIBLE_FILE_TYPE;
    platform::write(
      listing(), "(' *** ERROR GNRC73, FLAG=',I6,' Impossible file type for operation.')", IERR);
    return;
  }
  int ind = 0, type = 0, status = 0;
  locate(IDGR, ind, NREF, type, status);
  if (status == rdb::NO_POINTER_TABLE && ind == 0) {
    for (int k = 0; k < NREF; ++k)
      set_ref(k, 0);
    IERR = rdb::NO_POINTER_TABLE;
    if (print_level() >= 1)
      platform::write(listing(), "(' No records of type ',A8)", name8(IDGR));
    return;
  }
  if (status == rdb::UNKNOWN_GROUP_TYPE) {
    set_ref(0, 0);
    IERR = rdb::UNKNOWN_GROUP_TYPE;
    if (print_level() >= 1)
      platform::write(listing(), "(' Unknown data group type ',A8)", name8(IDGR));
    return;
  }
  bool chain_damaged = false;
  // Counts the filled slots among N in a row starting at position FROM, in pieces of at most
  // PIECE: 700 slots go as 300, 300 and 100. False means a failed read or, with chain_damaged set,
  // a chain that does not end.
  const auto count_slots = [&](int FROM, int N) {
    std::array<int, PIECE> buf{};
    for (int done = 0; done < N;) {
      const int n = std::min(PIECE, N - done);
      for (int k = 0; k < n; ++k)
        if (!read_slot(ind,
                       step_position(FROM, static_cast<long long>(done) + k),
                       buf[static_cast<std::size_t>(k)]))
          return false;
      for (int k = 0; k < n; ++k) {
        const int P = buf[static_cast<std::size_t>(k)];
        if (P < 1)
          continue;
        ++NREC;
        // A slot points only to the first record of its chain. If the links read are 500, 900 and
        // 0, the slot adds 3 to NREC.
        if (type == 5 && NREF == 2) { // every further record of the chain
          const int p = std::max(vks::MDIP02(PTHEAD.IFTAB(ind)), 1);
          const long long most = chain_records(PTHEAD.IFTAB(ind), p);
          std::array<int, 1> link{};
          int x = P;
          for (long long steps = 1;; ++steps) {
            if (!read_single(PTHEAD.IFTAB(ind), x - p, link))
              return false;
            if (link[0] <= 0)
              break;
            // most limits the records of one chain. With most = 3 the slot's record and two linked
            // ones are counted; a third positive link makes steps 3 and stops the scan.
            if (steps >= most) { // a chain that points back on itself
              chain_damaged = true;
              return false;
            }
            ++NREC;
            x = link[0];
          }
        }
      }
      done += n;
    }
    return true;
  };
  bool ok = true;
  if (NREF == 0) {
    // No slot is read in this case; NWTAB itself is the count.
    NREC = PTHEAD.NWTAB(ind);
    set_ref(0, PTHEAD.NWTAB(ind));
  } else if (NREF == 1) {
    set_ref(0, PTHEAD.NWTAB(ind));
    ok = count_slots(slot_position(ind, 1, {1, 0, 0}), PTHEAD.NWTAB(ind));
  } else if (NREF == 2) {
    set_ref(0, PTHEAD.NWTAB(ind));
    set_ref(1, PTHEAD.highest2(ind));
    // If the table is empty or NWALL is not positive nothing is scanned, and NREC stays 0 without
    // an error.
    if (PTHEAD.NWTAB(ind) != 0 && PTHEAD.highest2(ind) != 0 && PTHEAD.NWALL(ind) > 0 &&
        PTHEAD.range2(ind) != 0)
      for (int i1 = 1; ok && i1 <= PTHEAD.NWTAB(ind); ++i1)
        ok = count_slots(slot_position(ind, 2, {i1, 1, 0}), PTHEAD.highest2(ind));
  } else {
    set_ref(0, PTHEAD.NWTAB(ind));
    set_ref(1, PTHEAD.highest2(ind));
    set_ref(2, PTHEAD.highest3(ind));
    if (PTHEAD.NWTAB(ind) != 0 && PTHEAD.highest2(ind) != 0 && PTHEAD.highest3(ind) != 0 &&
        PTHEAD.NWALL(ind) > 0 && PTHEAD.range2(ind) != 0 && PTHEAD.range3(ind) != 0)
      for (int i1 = 1; ok && i1 <= PTHEAD.NWTAB(ind); ++i1)
        for (int i2 = 1; ok && i2 <= PTHEAD.highest2(ind); ++i2)
          ok = count_slots(slot_position(ind, 3, {i1, i2, 1}), PTHEAD.highest3(ind));
  }
  // Must come before the plain test of ok, which a damaged chain also makes false and which would
  // report a table read error.
  if (!ok && chain_damaged) {
    IERR = -rdb::RECORD_DESTROYED;
    platform::write(listing(), "(' *** ERROR GNRC73, FLAG=',I6)", IERR);
    platform::write(listing(), "('     Record is empty or destroyed.',A8)", name8(IDGR));
    return;
  }
  if (!ok) {
    IERR = -rdb::TABLE_READ_ERROR;
    platform::write(listing(), "(' *** ERROR GNRC73, FLAG=',I6)", IERR);
    platform::write(listing(), "('     Error reading pointer table.')");
    return;
  }
  if (print_level() >= 4)
    platform::write(listing(),
                    "('     GNRC73, IDGR: ',A8,' NREC:',I8,' IREF:',3I8)",
                    name8(IDGR),
                    NREC,
                    std::span<const int>(IREF).first(std::min<std::size_t>(IREF.size(), 3)));
}

} // namespace helvik

namespace helvik {

// Fetches the record with GRES73, then unpacks its lines in order, each starting where the one
// before ended. NNAME and NTEXT are set only when all their lines are done, so after a failed line
// the count stays 0 although earlier lines are filled in.
void GTXT73(std::string_view IDGR,
            std::span<const int> IREF,
            int NREF,
            platform::Chars TNAME,
            int& NNAME,
            int MAXLIN,
            std::span<const platform::Chars> TEXT,
            int& NTEXT,
            int& IERR)
{
  IERR = 0;
  NNAME = NTEXT = 0;
  const auto fail = [&](int STATUS) {
    IERR = STATUS;
    error_return("GTXT73", IERR);
  };
  // GRES73 makes the same test, but here the error is reported under the name of this routine.
  if (!RFTAB.input_is("HELVIK")) {
    platform::write(listing(), NOT_DB_FMT, RFTAB.input > 0 ? RFTAB.in().kind.view() : "");
    return fail(-rdb::IMPOSSIBLE_FILE_TYPE);
  }
  // The record, at most 1024 words, in a work area of its own.
  static_assert(WORK_WORDS >= 1024);
  // Cleared to 0, so counts read from beyond a short record come out as 0 lines.
  std::array<float, 1024> rec{};
  int NW = 0;
  GRES73(IDGR, NW, IREF, NREF, rec, 1024, IERR);
  // Only conditions without a record end the call. A record cut at 1024 words (7304) goes on, and
  // IERR keeps that value unless a line fails.
  if (IERR < 0 || IERR == rdb::REFERENCE_OUTSIDE_TABLE || IERR == rdb::RECORD_EMPTY ||
      IERR == rdb::NO_POINTER_TABLE)
    return;
  int ind = 0, nref = 0, type = 0, status = 0;
  // GRES73 does not hand back the type or the table's own reference count, and both decide how the
  // record is laid out.
  LOCI73(IDGR, ind, nref, type, status);
  if (type != 4) {
    platform::write(listing(), "('     Impossible data group type.')");
    return fail(-rdb::END_OF_FILE);
  }
  const int maxlin = std::min(MAXLIN, static_cast<int>(TEXT.size()));
  // The length of the first line stands for all lines of TEXT.
  const int text_len = TEXT.empty() ? 0 : TEXT[0].size();
  std::array<int, 1024> words{};
  for (int k = 0; k < NW; ++k)
    words[static_cast<std::size_t>(k)] = to_word(rec[static_cast<std::size_t>(k)]);
  int pos = 0; // 1-based word of the next packed line
  // Unpacks the line at POS into LINE; checked before each line: a line that would be read
  // beyond the record ends the call with -7335.
  const auto unpack = [&](platform::Chars LINE, int LINE_NO) {
    if (pos < 1 || pos > NW) {
      IERR = -rdb::REFERENCE_TOO_LARGE;
      platform::write(listing(), "('     Error decoding Text record, IDGR:',A8)", name8(IDGR));
      platform::write(listing(), "('     IPB',I8,' NWR',I8,' TNAME ',A)", pos, NW, TNAME.view());
      platform::write(listing(), "('     ILINE',I8,1X,A)", LINE_NO, LINE.view());
      error_return("GTXT73", IERR);
      return false;
    }
    int nchar = 0;
    int nwords = 0;
    LINE.fill();
    vks::TXPK73(LINE,
                nchar,
                std::span<int>(words).subspan(static_cast<std::size_t>(pos - 1),
                                              static_cast<std::size_t>(NW - pos + 1)),
                nwords,
                2);
    // Moves on by at least one word, so a line reported as using none cannot hold the position
    // still.
    pos += std::max(nwords, 1);
    if (print_level() >= 3)
      platform::write(listing(), "(5X,A)", LINE.view());
    return true;
  };
  const auto too_long = [&] {
    if (print_level() >= 3)
      platform::write(listing(), "('     Data group longer than buffer.')");
  };
  if (nref == 1) {
    // Words 3 and 4 pack lines * 100 + characters: 112 is one name line of 12 characters, 380 is
    // three text lines of 80.
    const int NT = rounded(rec[2]);
    const int ND = rounded(rec[3]);
    int name_lines = NT / 100;
    int name_chars = NT % 100;
    int lines = ND / 100;
    int chars = ND % 100;
    if (name_chars > TNAME.size() || name_lines > 1 || chars > text_len || lines > maxlin) {
      too_long();
      name_chars = std::min(name_chars, TNAME.size());
      name_lines = std::min(name_lines, 1);
      chars = std::min(chars, text_len);
      lines = std::min(lines, maxlin);
    }
    // The name comes first, at word 5. The text has no start position of its own: it follows
    // wherever the name ended, so the two loops must keep this order.
    pos = 5;
    for (int i = 1; i <= name_lines; ++i)
      if (!unpack(TNAME, i))
        return;
    NNAME = std::max(name_lines, 0);
    for (int i = 1; i <= lines; ++i)
      if (!unpack(TEXT[static_cast<std::size_t>(i - 1)], i))
        return;
    NTEXT = std::max(lines, 0);
    // A record without text lines still blanks the caller's first line; maxlin above 0 ensures
    // that there is one.
    if (lines <= 0 && maxlin > 0)
      TEXT[0].fill();
  } else if (nref == 0) {
    // Without references the line and character counts have a word each, 4 and 5, and the text
    // starts at word 6. There is no name, so NNAME stays 0 and TNAME is not touched.
    int lines = rounded(rec[3]);
    const int chars = rounded(rec[4]);
    if (chars > text_len || lines > maxlin) {
      too_long();
      lines = std::min(lines, maxlin);
    }
    pos = 6;
    for (int i = 1; i <= lines; ++i)
      if (!unpack(TEXT[static_cast<std::size_t>(i - 1)], i))
        return;
    NTEXT = std::max(lines, 0);
  }
}

} // namespace helvik
