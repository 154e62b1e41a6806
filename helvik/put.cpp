// put.cpp: PRES73, putting a results record on the output file; the database path.
#include "helvik/records.h"

#include <algorithm>
#include <array>

#include "helvik/blocks.h"
#include "helvik/catalogue.h"
#include "helvik/ptable.h"
#include "helvik/sequential.h"
#include "helvik/status.h"
#include "helvik/superelement.h"
#include "helvik/words.h"
#include "numerics/matkit.h"
#include "platform/recio.h"
#include "shell/safe.h"
#include "vks/alloc.h"
#include "vks/cdarray.h"
#include "vks/mdword.h"

namespace helvik {

namespace {

//! Work area of the double-precision records and of word copies.
std::array<int, WORK_WORDS> work{};

//! Words moved per transfer when a record changes its place.
constexpr int PIECE_COPY = 300;

constexpr std::string_view IMPOSSIBLE_FMT = "('     Impossible file type.')";

//! The record the last put placed on a database, which the copies continue when a record
//! comes in pieces: where it lies, how many words its place holds, and the word that points at
//! it (its slot, or the link of the record before it in a chain of repeatable records).
struct LastPut {
  platform::FixedText<8> name; // its data group
  int IND = 0;                 // the group's header index
  int F = 0;                   // the MD-file
  int ptr = 0;                 // its first word (value); 0: no record to continue
  int capacity = 0;            // words (values) its place holds
  int holder = 0;              // the slot, or the position of the link word, pointing at it
  bool linked = false;         // the holder is a link word on the file, not a slot
  int link = 0;                // repeatable records: words of the link in front (0 none)
  bool dbl = false;            // double precision
  int held = 0;                // words written to it from its first on
};
LastPut last_put;

//! The record held where the last put was refused with 7307.
EstablishedRecord established;

// The failure of a file-system call after a write (OTHER) or an allocation (-7318): -7319
// when the file is read only (SAFE's flag reset), with the lines.
int fs_failure(int OTHER, std::string_view TEXT)
{
  const int flag = shell::SAFE.IERR();
  if (flag == -219 || flag == -319) {
    platform::write(listing(), "('     Writing is not allowed on this file.')");
    shell::SAFE.IERR() = 0;
    return -rdb::WRITING_NOT_ALLOWED;
  }
  platform::write(listing(), "(A)", TEXT);
  return OTHER;
}

// Writes the C words of R at PTR of file F, through the work area.
bool write_words(int F, int PTR, std::span<const float> R, bool DOUBLE)
{
  for (std::size_t done = 0; done < R.size();) {
    const std::size_t n = std::min<std::size_t>(WORK_WORDS, R.size() - done);
    for (std::size_t k = 0; k < n; ++k)
      work[k] = to_word(R[done + k]);
    int ip = PTR + static_cast<int>(done);
    const auto piece = std::span<int>(work).first(n);
    if (DOUBLE)
      vks::MAWT02(F, ip, static_cast<int>(n), piece);
    else
      vks::MAWS02(F, ip, static_cast<int>(n), piece);
    if (shell::SAFE.IERR() < 0)
      return false;
    done += n;
  }
  return true;
}

} // namespace

std::array<int, 3> record_ref_positions(int NREF, int T)
{
  if (NREF <= 1)
    return {T == 3 ? 3 : 2, 0, 0};
  if (NREF == 2)
    return {2, T == 5 ? 6 : 3, 0};
  return {2, 3, 4};
}

std::array<int, 3> record_refs(std::span<const float> W, int NREF, int T)
{
  const auto at = [&](int K) {
    return K >= 1 && K <= static_cast<int>(W.size()) ? rounded(W[static_cast<std::size_t>(K - 1)])
                                                     : 0;
  };
  const std::array<int, 3> P = record_ref_positions(NREF, T);
  if (NREF <= 1)
    return {at(P[0]), 0, 0};
  if (NREF == 2)
    return {at(P[0]), at(P[1]), 0};
  return {at(P[0]), at(P[1]), at(P[2])};
}

int slot_position(int IND, int NREF, const std::array<int, 3>& I)
{
  // In 64 bits: the words of a header read from an outside file may be anything, and a slot
  // beyond the integers is no slot (0, which no table has).
  const long long B = PTHEAD.IPTAB(IND);
  long long s = 0;
  if (NREF <= 1)
    s = B + I[0];
  else if (NREF == 2)
    s = B + static_cast<long long>(PTHEAD.range2(IND)) * (I[0] - 1LL) + I[1];
  else
    s = B + ((I[0] - 1LL) * PTHEAD.range2(IND) + I[1] - 1LL) * PTHEAD.range3(IND) + I[2];
  return s >= 1 && s <= 2147483647LL ? static_cast<int>(s) : 0;
}

bool read_slot(int IND, int S, int& P)
{
  P = 0;
  if (PTHEAD.IATAB(IND) > 0) {
    std::array<int, 1> w{};
    int ip = S;
    vks::NCDR01(PTHEAD.IATAB(IND), ip, 1, w);
    P = w[0];
  } else if (PTHEAD.IFTAB(IND) > 0) {
    P = int_at(PTHEAD.IFTAB(IND), S);
  }
  return shell::SAFE.IERR() >= 0;
}

bool write_slot(int IND, int S, int P)
{
  if (PTHEAD.IATAB(IND) > 0) {
    const std::array<int, 1> w{P};
    int ip = S;
    vks::NCDW01(PTHEAD.IATAB(IND), ip, 1, w);
    return shell::SAFE.IERR() >= 0;
  }
  if (PTHEAD.IFTAB(IND) > 0)
    return put_int(PTHEAD.IFTAB(IND), S, P);
  return true;
}

namespace {

// One put on the database: the group, the caller's status, the record's references, and the
// group's header index, reference count and type.
struct DatabasePut {
  std::string_view IDGR;
  int& IERR;
  std::array<int, 3> I{};
  int nref = 0;
  int ind = 0;
  int type = 0;
};

//! Whether the caller names a refusal of the record for its own words (a key, its length) with
//! the file and record they came from: the database's own lines are left out then.
bool named_by_caller()
{
  return RFTAB.store_refusals_named;
}

//! IERR = STATUS with PRES73's error lines (the references at the print level), none for a
//! refusal of the record's OWN words that the caller names (named_by_caller). Returns false.
bool put_failed(DatabasePut& D, int STATUS, bool OWN = false)
{
  D.IERR = STATUS;
  if (OWN && named_by_caller())
    return false;
  platform::write(
    listing(), "(' *** ERROR RETURN FROM PRES73, ERROR FLAG =',2I6)", D.IERR, shell::SAFE.IERR());
  if (print_level() >= 0)
    platform::write(listing(),
                    "('     Pointer table error. IDGR:',A8,I4,A)",
                    name8(D.IDGR),
                    D.nref,
                    listed_whole(D.I).trimmed());
  return false;
}

//! The group's header (D.ind, nref, type), a pointer table made first when the group has none:
//! of the code its type and reference count give. A record WORDS that holds a number that is
//! not finite is refused before any table is made (-7315).
bool locate_table(DatabasePut& D, std::span<const float> WORDS)
{
  int status = 0;
  LOCO73(D.IDGR, D.ind, D.nref, D.type, status);
  if (status == rdb::UNKNOWN_GROUP_TYPE) {
    D.nref = 1;
    status = rdb::NO_POINTER_TABLE;
  }
  if (const int K = non_finite_word(WORDS, D.nref, D.type); K > 0) {
    refuse_non_finite(D.IDGR, K, -rdb::ADDRESSABLE_WRITE_ERROR, D.IERR);
    return false;
  }
  if (status != rdb::NO_POINTER_TABLE)
    return true;
  int code = -1;
  if (D.type == 0 || D.type == 1)
    code = D.nref;
  else if (D.type == 2 || D.type == 3 || D.type == 5)
    code = 10 * D.type;
  else if (D.type == 4)
    code = 40 + D.nref;
  if (code >= 0) {
    const std::array<int, 3> dims{-1, 0, 0};
    PTAB73(D.IDGR, dims, code, D.IERR);
    if (D.IERR < 0)
      return put_failed(D, D.IERR);
    D.IERR = 0;
  }
  LOCO73(D.IDGR, D.ind, D.nref, D.type, status);
  if (shell::SAFE.IERR() < 0)
    return put_failed(D, D.IERR);
  if (D.ind == 0)
    return put_failed(D, -rdb::TABLE_CREATE_FAILED);
  return true;
}

//! Whether the record of NW words, L by its length word, may be put: not empty, and a repeatable
//! record no longer than its length word (the words beyond would overwrite the record placed
//! after it).
bool record_fits(DatabasePut& D, int NW, int L)
{
  if (std::max(L, NW) < 1) {
    if (!named_by_caller())
      platform::write(listing(), "('     Record is empty or destroyed.')");
    return put_failed(D, -rdb::RECORD_DESTROYED, true);
  }
  if (D.type == 5 && NW > L) {
    platform::write(listing(),
                    "('     Record is longer than its length word. IDGR:',A8,' NW:',I8,' L:',I8)",
                    name8(D.IDGR),
                    NW,
                    L);
    return put_failed(D, -rdb::GROUP_LONGER_THAN_BUFFER);
  }
  return true;
}

//! The table extended to the ranges DIMS (IERR 7305, noted at print level 1).
bool extend_table(DatabasePut& D, std::span<const int, 3> DIMS)
{
  int st = 0;
  PTAB73(D.IDGR, DIMS, PTHEAD.NRTAB(D.ind), st);
  if (st < 0 || shell::SAFE.IERR() < 0)
    return put_failed(D, st < 0 ? st : -rdb::TABLE_ALLOCATION_ERROR);
  D.IERR = rdb::REFERENCE_OUTSIDE_TABLE;
  if (print_level() >= 1)
    platform::write(
      listing(), "('     Pointer table extended. IDGR: ',A8,' NREF:',I4)", name8(D.IDGR), D.nref);
  return true;
}

//! The raised highest references written to the group's header record (PHED73).
bool raise_header(DatabasePut& D)
{
  int st = 0;
  PHED73(D.IDGR, D.ind, D.nref, st);
  if (st < 0)
    return put_failed(D, st);
  return true;
}

//! An empty or corrupted table: its first eight header words listed, -7337.
bool table_corrupted(DatabasePut& D)
{
  platform::write(
    listing(), "('     Pointer table is empty or corrupted, IDGR:',A8)", name8(D.IDGR));
  const std::array<std::string_view, 8> names{
    "IATAB", "IPTAB", "NWTAB", "NWALL", "IDSEQ", "IFTAB", "NRTAB", "IPSEQ"};
  for (int k = 1; k <= 8; ++k)
    platform::write(listing(),
                    "('         ',A5,I10)",
                    names[static_cast<std::size_t>(k - 1)],
                    PTHEAD.hw(D.ind, k));
  return put_failed(D, -rdb::TABLE_CORRUPTED);
}

//! A reference below 1: -7336 with the references (none where the caller names it).
bool references_below_one(DatabasePut& D)
{
  if (!named_by_caller())
    platform::write(listing(),
                    "('     Reference is zero or negative. IDGR:',A8,'  NREF:',I4,'  IREF:',A)",
                    name8(D.IDGR),
                    D.nref,
                    listed_whole(D.I).trimmed());
  return put_failed(D, -rdb::REFERENCE_NOT_POSITIVE, true);
}

//! One reference (none: the next after the highest entered), its slot S: a temporary table
//! grows by cleared slots up to it (P the pointer a slot already there holds), a complete table
//! is extended and its header raised when the reference lies beyond them.
bool single_reference_slot(DatabasePut& D, bool TEMPORARY, int& S, int& P)
{
  const int ind = D.ind;
  std::array<int, 3>& I = D.I;
  if (D.nref == 0) {
    I[0] = PTHEAD.NWTAB(ind) + 1;
    if (PTHEAD.NWALL(ind) == 0)
      return table_corrupted(D);
  } else if (I[0] < 1) {
    return references_below_one(D);
  }
  if (TEMPORARY) {
    const int area = PTHEAD.IPTAB(ind);
    if (I[0] <= PTHEAD.NWTAB(ind)) {
      int ip = area + I[0];
      std::array<int, 1> v{};
      vks::NCDR01(PTHEAD.IATAB(ind), ip, 1, v);
      P = v[0];
    } else {
      if (!table_within_bound("PRES73", D.IDGR, I[0] + 1LL, I))
        return put_failed(D, -rdb::REFERENCE_TOO_LARGE, true);
      int ip = area + PTHEAD.NWTAB(ind) + 1;
      vks::CDAC01(PTHEAD.IATAB(ind), ip, I[0] - PTHEAD.NWTAB(ind), 0);
      PTHEAD.NWTAB(ind) = I[0];
    }
    if (shell::SAFE.IERR() < 0) {
      platform::write(listing(), "('     Error reading from pointer table.')");
      return put_failed(D, -rdb::TABLE_READ_ERROR);
    }
  } else {
    if (PTHEAD.NWALL(ind) < I[0]) {
      const std::array<int, 3> dims{I[0], 0, 0};
      if (!extend_table(D, dims))
        return false;
    }
    if (PTHEAD.NWTAB(ind) < I[0]) {
      PTHEAD.NWTAB(ind) = I[0];
      if (!raise_header(D))
        return false;
    }
  }
  PTHEAD.IDSEQ(ind) = I[0];
  S = PTHEAD.IPTAB(ind) + I[0];
  return true;
}

//! Two or three references, their slot S: a temporary table collects the record in the next
//! slot and notes the highest references, a complete table is extended and its header raised
//! when they lie beyond them.
bool multiple_reference_slot(DatabasePut& D, bool TEMPORARY, int& S)
{
  const int ind = D.ind;
  const int nref = D.nref;
  const std::array<int, 3>& I = D.I;
  if (I[0] < 1 || I[1] < 1 || (nref == 3 && I[2] < 1))
    return references_below_one(D);
  if (TEMPORARY) {
    // The table it completes into spans the highest references entered.
    const long long slots = static_cast<long long>(std::max(PTHEAD.NWTAB(ind), I[0])) *
                              std::max(PTHEAD.highest2(ind), I[1]) *
                              (nref == 3 ? std::max(PTHEAD.highest3(ind), I[2]) : 1) +
                            1;
    if (!table_within_bound("PRES73", D.IDGR, slots, I))
      return put_failed(D, -rdb::REFERENCE_TOO_LARGE, true);
    ++PTHEAD.IDSEQ(ind);
    S = PTHEAD.IPTAB(ind) + PTHEAD.IDSEQ(ind);
    PTHEAD.NWTAB(ind) = std::max(PTHEAD.NWTAB(ind), I[0]);
    PTHEAD.highest2(ind) = std::max(PTHEAD.highest2(ind), I[1]);
    if (nref == 3)
      PTHEAD.highest3(ind) = std::max(PTHEAD.highest3(ind), I[2]);
    return true;
  }
  if (PTHEAD.NWALL(ind) < 0)
    return table_corrupted(D);
  const bool outside = I[0] > PTHEAD.NWALL(ind) || I[1] > PTHEAD.range2(ind) ||
                       (nref == 3 && I[2] > PTHEAD.range3(ind));
  if (outside) {
    const std::array<int, 3> dims{std::max(I[0], PTHEAD.NWALL(ind)),
                                  std::max(I[1], PTHEAD.range2(ind)),
                                  nref == 3 ? std::max(I[2], PTHEAD.range3(ind)) : 0};
    if (!extend_table(D, dims))
      return false;
  }
  if (I[0] > PTHEAD.NWTAB(ind) || I[1] > PTHEAD.highest2(ind) ||
      (nref == 3 && I[2] > PTHEAD.highest3(ind))) {
    PTHEAD.NWTAB(ind) = std::max(PTHEAD.NWTAB(ind), I[0]);
    PTHEAD.highest2(ind) = std::max(PTHEAD.highest2(ind), I[1]);
    if (nref == 3)
      PTHEAD.highest3(ind) = std::max(PTHEAD.highest3(ind), I[2]);
    if (!raise_header(D))
      return false;
  }
  PTHEAD.IDSEQ(ind) = I[0];
  PTHEAD.cursor2(ind) = I[1];
  if (nref == 3)
    PTHEAD.cursor3(ind) = I[2];
  S = slot_position(ind, nref, I);
  return true;
}

//! The record's slot S and the pointer P it holds (a temporary table of several references
//! notes the slot as the position put last instead).
bool find_slot(DatabasePut& D, bool TEMPORARY, int& S, int& P)
{
  if (!(D.nref <= 1 ? single_reference_slot(D, TEMPORARY, S, P)
                    : multiple_reference_slot(D, TEMPORARY, S)))
    return false;
  if (TEMPORARY && D.nref >= 2) {
    PTHEAD.IPSEQ(D.ind) = S;
  } else if (!(TEMPORARY && D.nref <= 1) && !read_slot(D.ind, S, P)) {
    platform::write(listing(), "('     Error reading from pointer table.')");
    return put_failed(D, -rdb::TABLE_READ_ERROR);
  }
  return true;
}

//! A repeatable record (type 5) of L words: new space behind its link word, the link cleared,
//! chained behind the last record of the slot's chain (its position the group's put last), or
//! into slot S when the slot holds none (P 0). R receives the place.
bool place_repeatable(DatabasePut& D, int S, int P, int L, bool DOUBLE, LastPut& R)
{
  const int F = R.F;
  int f = F;
  R.capacity = L;
  const int p = std::max(vks::MDIP02(F), 1);
  R.link = p;
  if (P > 0 && (PTHEAD.NWALL(D.ind) > 0 || D.nref == 1)) {
    int x = P;
    std::array<int, 1> link{};
    const long long most = chain_records(F, p);
    for (long long steps = 1;; ++steps) {
      if (!read_single(F, x - p, link)) {
        platform::write(listing(), "('     Error reading from pointer table.')");
        return put_failed(D, -rdb::TABLE_READ_ERROR);
      }
      if (link[0] > 0 && steps >= most) { // a chain that points back on itself
        platform::write(listing(), "('     Record is empty or destroyed.',A8)", name8(D.IDGR));
        return put_failed(D, -rdb::RECORD_DESTROYED);
      }
      if (link[0] <= 0)
        break;
      x = link[0];
    }
    const int a = DOUBLE ? vks::IAMD03(f, L + 1) : vks::IAMS03(f, L + p);
    if (shell::SAFE.IERR() < 0)
      return put_failed(D,
                        fs_failure(-rdb::RECORD_ALLOCATION_ERROR,
                                   "     Error in allocation of result file record."));
    R.ptr = a + p;
    std::array<int, 1> me{R.ptr};
    std::array<int, 1> zero{0};
    if (!write_single(F, x - p, me) || !write_single(F, R.ptr - p, zero))
      return put_failed(D,
                        fs_failure(-rdb::ADDRESSABLE_WRITE_ERROR,
                                   "     Error writing to addressable results file."));
    PTHEAD.IPSEQ(D.ind) = x - p;
    R.holder = x - p;
    R.linked = true;
    return true;
  }
  const int a = DOUBLE ? vks::IAMD03(f, L + 1) : vks::IAMS03(f, L + p);
  if (shell::SAFE.IERR() < 0)
    return put_failed(
      D,
      fs_failure(-rdb::RECORD_ALLOCATION_ERROR, "     Error in allocation of result file record."));
  R.ptr = a + p;
  if (!write_slot(D.ind, S, R.ptr))
    return put_failed(D,
                      fs_failure(-rdb::TABLE_WRITE_ERROR, "     Error writing to pointer table."));
  std::array<int, 1> zero{0};
  if (!write_single(F, R.ptr - p, zero))
    return put_failed(
      D,
      fs_failure(-rdb::ADDRESSABLE_WRITE_ERROR, "     Error writing to addressable results file."));
  return true;
}

//! The record whose slot S already points at one (P) refused with 7307 (no error flag), the one
//! held noted for established_record, with the lines at print level 0, none where the caller
//! names the record and the key itself (named_by_caller: a model file's copy, which passes the
//! same record again over and refuses another). Returns false. Out of line: every put of a valid
//! model passes it by, and inlined it cost each of them.
[[gnu::noinline]] bool refuse_established(DatabasePut& D, int S, int P, const LastPut& R)
{
  D.IERR = rdb::RECORD_ALREADY_ESTABLISHED;
  established = {name8(D.IDGR), D.nref, D.I, R.F, P, R.dbl, 0, true};
  if (print_level() >= 0 && !named_by_caller()) {
    platform::write(listing(),
                    "('     Record is already established. IDGR:',A8,I4,A)",
                    name8(D.IDGR),
                    D.nref,
                    listed_whole(D.I).trimmed());
    platform::write(listing(), "(5X,5I10)", D.ind, PTHEAD.IATAB(D.ind), R.F, S, P);
  }
  return false;
}

//! Any other record of SIZE words: refused with 7307 (no error flag) when slot S already points
//! at one (P); else new space (two single-precision references: CHNK73's chunk), its place put
//! in the slot. R receives the place.
bool place_record(DatabasePut& D, int S, int P, int SIZE, bool DOUBLE, LastPut& R)
{
  if (P > 0)
    return refuse_established(D, S, P, R);
  if (D.nref == 2 && !DOUBLE) {
    int st = 0;
    CHNK73(D.IDGR, D.I, D.nref, R.F, R.ptr, SIZE, st);
    if (st < 0)
      return put_failed(D, st);
  } else {
    int f = R.F;
    R.ptr = DOUBLE ? vks::IAMD03(f, SIZE) : vks::IAMS03(f, SIZE);
    if (shell::SAFE.IERR() < 0)
      return put_failed(D,
                        fs_failure(-rdb::RECORD_ALLOCATION_ERROR,
                                   "     Error in allocation of result file record."));
  }
  if (!write_slot(D.ind, S, R.ptr))
    return put_failed(D,
                      fs_failure(-rdb::TABLE_WRITE_ERROR, "     Error writing to pointer table."));
  return true;
}

} // namespace

//! PRES73 on a database: the group's table found (or made), the record's slot, its place on the
//! file, then its words (7304 when LBUF holds fewer than NW); the place kept as the put last.
//! FIRST_PIECE: the rest of the record follows by continue_put_last, which grows the place: it
//! takes the words handed over only, whatever the length word says.
static void put_database(std::string_view IDGR,
                         int NW,
                         std::span<float> RBUF,
                         int& LBUF,
                         int& IERR,
                         bool FIRST_PIECE)
{
  DatabasePut D{.IDGR = IDGR, .IERR = IERR};
  last_put.ptr = 0;
  // The words this call writes (at most LBUF).
  const int written = std::clamp(std::min(NW, LBUF), 0, static_cast<int>(RBUF.size()));
  if (!locate_table(D, RBUF.first(static_cast<std::size_t>(written))))
    return;
  const int F = PTHEAD.IFTAB(D.ind);
  const bool dbl = PTHEAD.NRTAB(D.ind) / 100 >= 2;
  const int L = NW >= 1 ? rounded(RBUF[0]) : 0;
  const int size = FIRST_PIECE ? std::max(NW, 1) : std::max(L, NW);
  if (!record_fits(D, NW, L))
    return;
  D.I = record_refs(RBUF.first(static_cast<std::size_t>(std::min(NW, 6))), D.nref, D.type);
  if (print_level() >= 2 && D.nref == 0)
    platform::write(listing(), "('     PRES73, IDGR: ',A8)", name8(IDGR));
  if (print_level() >= 4 && D.nref >= 1)
    platform::write(
      listing(), "('     PRES73, IDGR: ',A8,A)", name8(IDGR), listed_whole(D.I).trimmed());
  const bool temporary = PTHEAD.NWALL(D.ind) == -1;
  int S = 0; // the slot
  int P = 0; // the pointer it holds
  if (!find_slot(D, temporary, S, P))
    return;
  LastPut placed{name8(IDGR), D.ind, F, 0, size, S, false, 0, dbl};
  if (!(D.type == 5 ? place_repeatable(D, S, P, L, dbl, placed)
                    : place_record(D, S, P, size, dbl, placed)))
    return;

  // The words.
  int C = std::min(NW, LBUF);
  if (LBUF < NW)
    IERR = rdb::GROUP_LONGER_THAN_BUFFER;
  C = std::max(C, 0);
  if (!write_words(F, placed.ptr, RBUF.first(static_cast<std::size_t>(C)), dbl))
    return (void)put_failed(
      D,
      fs_failure(-rdb::ADDRESSABLE_WRITE_ERROR, "     Error writing to addressable results file."));
  placed.held = C;
  last_put = placed;
}

} // namespace helvik

namespace helvik {

namespace {

// Points the holder of the record put last at PTR.
bool point_holder_at(int PTR)
{
  const LastPut& r = last_put;
  if (!r.linked)
    return write_slot(r.IND, r.holder, PTR);
  std::array<int, 1> w{PTR};
  return write_single(r.F, r.holder, w);
}

// The length word (word 1) of the record put last into L. False when it cannot be read (SAFE's
// flag set).
bool length_of_put_last(int& L)
{
  const LastPut& r = last_put;
  std::array<int, 1> w{};
  int ip = r.ptr;
  if (r.dbl)
    vks::MARD02(r.F, ip, 1, w);
  else
    vks::MARS02(r.F, ip, 1, w);
  L = rounded(to_real(w[0]));
  return shell::SAFE.IERR() >= 0;
}

// Moves the record put last, of L words (those its place holds), to a place of at least NW words:
// twice its old room, so that a record that comes in many pieces is moved a few times only. Its
// words (and its link) are copied first, then its holder is switched to the new place, then the old
// place is given back. False after a failure (IERR with its lines).
bool move_put_last(int L, int NW, int& IERR)
{
  LastPut& r = last_put;
  const int room = static_cast<int>(std::min<long long>(std::max<long long>(NW, 2LL * r.capacity),
                                                        2147483647LL - std::max(r.link, 1)));
  int f = r.F;
  const int a = r.link == 0 ? (r.dbl ? vks::IAMD03(f, room) : vks::IAMS03(f, room))
                            : (r.dbl ? vks::IAMD03(f, room + 1) : vks::IAMS03(f, room + r.link));
  if (shell::SAFE.IERR() < 0) {
    IERR =
      fs_failure(-rdb::RECORD_ALLOCATION_ERROR, "     Error in allocation of result file record.");
    return false;
  }
  const int moved = a + r.link;
  std::array<int, PIECE_COPY> buf{};
  bool ok = true;
  if (r.link > 0) {
    std::array<int, 1> link{};
    ok = read_single(r.F, r.ptr - r.link, link) && write_single(r.F, moved - r.link, link);
  }
  // The words its place holds: a length word may claim more than have come so far.
  const int words = std::min(L, r.capacity);
  for (int done = 0; ok && done < words;) {
    const int n = std::min(PIECE_COPY, words - done);
    const auto piece = std::span<int>(buf).first(static_cast<std::size_t>(n));
    int ip = r.ptr + done;
    if (r.dbl)
      vks::MARD02(r.F, ip, n, piece);
    else
      vks::MARS02(r.F, ip, n, piece);
    ip = moved + done;
    if (shell::SAFE.IERR() >= 0) {
      if (r.dbl)
        vks::MAWT02(r.F, ip, n, piece);
      else
        vks::MAWS02(r.F, ip, n, piece);
    }
    ok = shell::SAFE.IERR() >= 0;
    done += n;
  }
  if (!ok || !point_holder_at(moved)) {
    IERR =
      fs_failure(-rdb::ADDRESSABLE_WRITE_ERROR, "     Error writing to addressable results file.");
    return false;
  }
  if (r.link == 0 && r.dbl)
    vks::REMD03(r.F, r.ptr, r.capacity);
  else if (r.link == 0)
    vks::REMS03(r.F, r.ptr, r.capacity);
  else if (r.dbl)
    vks::REMD03(r.F, r.ptr - r.link, r.capacity + 1);
  else
    vks::REMS03(r.F, r.ptr - r.link, r.capacity + r.link);
  if (shell::SAFE.IERR() > 0)
    shell::SAFE.IERR() = 0; // a warning of the account: the record itself is safe
  r.ptr = moved;
  r.capacity = room;
  return true;
}

} // namespace

void continue_put_last(std::string_view IDGR,
                       int NW,
                       int IFIRST,
                       std::span<const float> RBUF,
                       int& LBUF,
                       int& IERR)
{
  IERR = 0;
  LastPut& r = last_put;
  const auto fail = [&](int STATUS) {
    IERR = STATUS;
    error_return("PREM73", IERR);
  };
  if (r.ptr < 1 || !platform::text_eq(r.name.view(), IDGR) ||
      !platform::text_eq(PTHEAD.name_at(r.IND).view(), IDGR)) {
    IERR = rdb::RECORD_EMPTY; // no record put last to continue
    return;
  }
  // Every piece is held to finite numbers, as the first was by the put (text pieces aside).
  if (PTHEAD.NRTAB(r.IND) % 100 / 10 != 4) {
    const auto given =
      RBUF.first(std::min(RBUF.size(), static_cast<std::size_t>(std::max(LBUF, 0))));
    if (const int K = numerics::first_non_finite(given); K > 0) {
      refuse_non_finite(IDGR, IFIRST + K - 1, -rdb::ADDRESSABLE_WRITE_ERROR, IERR, "PREM73");
      return;
    }
  }
  int L = 0;
  if (!length_of_put_last(L)) {
    platform::write(listing(), "('     Error reading from results file.')");
    return fail(-rdb::ADDRESSABLE_READ_ERROR);
  }
  L = std::max(L, 0);
  if (NW > r.capacity && !move_put_last(L, NW, IERR))
    return error_return("PREM73", IERR);
  if (NW > L) { // the length word tells the words the record has now
    std::array<float, 1> length{static_cast<float>(NW)};
    if (!write_words(r.F, r.ptr, length, r.dbl))
      return fail(fs_failure(-rdb::ADDRESSABLE_WRITE_ERROR,
                             "     Error writing to addressable results file."));
    L = NW;
  }
  if (IFIRST < 1 || IFIRST > L) {
    IERR = rdb::POINTER_OUTSIDE_RECORD;
    return;
  }
  int N = std::min(L - IFIRST + 1, static_cast<int>(RBUF.size()));
  if (N > LBUF) {
    IERR = rdb::GROUP_LONGER_THAN_BUFFER;
    N = LBUF;
  }
  if (!write_words(r.F, r.ptr + IFIRST - 1, RBUF.first(static_cast<std::size_t>(N)), r.dbl))
    return fail(
      fs_failure(-rdb::ADDRESSABLE_WRITE_ERROR, "     Error writing to addressable results file."));
  r.held = std::max(r.held, IFIRST - 1 + N);
}

bool finish_put_last(int& IERR)
{
  LastPut& r = last_put;
  if (r.ptr < 1)
    return true;
  int L = 0;
  const bool read = length_of_put_last(L);
  // Fewer words came than the length word gives (the rest of an unformatted wall-pressure record
  // is passed over by its reader): the place holds the length all the same, as for a record put
  // whole, so that no read of the record runs into the next one's place.
  if (read && L > r.capacity && !move_put_last(r.capacity, L, IERR)) {
    r.ptr = 0;
    error_return("PREM73", IERR);
    return false;
  }
  if (shell::SAFE.IERR() >= 0 && L >= 1 && L < r.capacity) { // the room a move left unused
    if (r.dbl)
      vks::REMD03(r.F, r.ptr + L, r.capacity - L);
    else
      vks::REMS03(r.F, r.ptr + L, r.capacity - L);
    if (shell::SAFE.IERR() > 0)
      shell::SAFE.IERR() = 0;
    r.capacity = L;
  }
  r.ptr = 0;
  return true;
}

bool cut_put_last(int& IERR)
{
  LastPut& r = last_put;
  if (r.ptr < 1)
    return true;
  int L = 0;
  if (length_of_put_last(L) && L > r.capacity) {
    // The length word claims more than the place: it tells the words that came instead.
    std::array<float, 1> length{static_cast<float>(r.held)};
    if (!write_words(r.F, r.ptr, length, r.dbl)) {
      IERR = fs_failure(-rdb::ADDRESSABLE_WRITE_ERROR,
                        "     Error writing to addressable results file.");
      r.ptr = 0;
      error_return("PREM73", IERR);
      return false;
    }
  }
  return finish_put_last(IERR);
}

const EstablishedRecord& established_record()
{
  return established;
}

int sequence_of_put_last()
{
  // A group of no references numbers its records in the order put (IDSEQ, PRES73's cursor).
  const LastPut& r = last_put;
  return r.ptr > 0 && PTHEAD.ref_count(r.IND) == 0 ? PTHEAD.IDSEQ(r.IND) : 0;
}

bool establish_in_sequence(std::string_view IDGR, int Q, int KEY)
{
  int ind = 0;
  int nref = 0;
  int type = 0;
  int st = 0;
  LOCO73(IDGR, ind, nref, type, st);
  int P = 0;
  if (st != 0 || ind == 0 || nref != 0 || Q < 1 || Q > PTHEAD.NWTAB(ind) ||
      !read_slot(ind, PTHEAD.IPTAB(ind) + Q, P) || P < 1)
    return false;
  established = {
    name8(IDGR), 0, {KEY, 0, 0}, PTHEAD.IFTAB(ind), P, PTHEAD.NRTAB(ind) / 100 >= 2, 0, true};
  return true;
}

bool compare_with_established(std::span<const float> W, int IFIRST)
{
  EstablishedRecord& e = established;
  if (e.ptr < 1 || !e.same || W.empty())
    return true;
  std::array<int, PIECE_COPY> held{};
  const auto read = [&](int AT, std::span<int> A) {
    int ip = AT;
    if (e.dbl)
      vks::MARD02(e.F, ip, static_cast<int>(A.size()), A);
    else
      vks::MARS02(e.F, ip, static_cast<int>(A.size()), A);
    if (shell::SAFE.IERR() >= 0)
      return true;
    platform::write(listing(), "('     Error reading from results file.')");
    return false;
  };
  if (IFIRST == 1) {
    if (!read(e.ptr, std::span<int>(held).first(1)))
      return false;
    e.length = rounded(to_real(held[0]));
  }
  // Its words end at its length word: its place holds them all.
  if (IFIRST < 1 || IFIRST - 1LL + static_cast<long long>(W.size()) > e.length) {
    e.same = false;
    return true;
  }
  for (std::size_t done = 0; done < W.size();) {
    const std::size_t n = std::min<std::size_t>(PIECE_COPY, W.size() - done);
    if (!read(e.ptr + IFIRST - 1 + static_cast<int>(done), std::span<int>(held).first(n)))
      return false;
    for (std::size_t k = 0; k < n; ++k) {
      const float v = W[done + k];
      // By value where one is (0 and -0 alike), else word for word (packed text).
      if (to_word(v) != held[k] && !(v == to_real(held[k]))) {
        e.same = false;
        return true;
      }
    }
    done += n;
  }
  return true;
}

void reset_put()
{
  last_put = LastPut{};
  established = EstablishedRecord{};
  work.fill(0);
}

namespace {

void put_record(std::string_view IDGR,
                int NW,
                std::span<float> RBUF,
                int& LBUF,
                int& IERR,
                bool FIRST_PIECE)
{
  IERR = 0;
  if (NW > static_cast<int>(RBUF.size())) { // the words handed over must be there
    IERR = -rdb::GROUP_LONGER_THAN_BUFFER;
    platform::write(listing(),
                    "('     Record is too long to fit in record array.',' IDGR: ',A8,2I8)",
                    name8(IDGR),
                    NW,
                    static_cast<int>(RBUF.size()));
    error_return("PRES73", IERR);
    return;
  }
  if (RFTAB.output_is("HELVIK"))
    return put_database(IDGR, NW, RBUF, LBUF, IERR, FIRST_PIECE);
  if (RFTAB.output_is("FORMATTED") || RFTAB.output_is("UNFORMATTED"))
    return put_sequential(IDGR, NW, RBUF, LBUF, IERR);
  IERR = -rdb::IMPOSSIBLE_FILE_TYPE;
  platform::write(listing(), IMPOSSIBLE_FMT);
  platform::write(
    listing(), "(' *** ERROR RETURN FROM PRES73, ERROR FLAG =',2I6)", IERR, shell::SAFE.IERR());
}

} // namespace

void PRES73(std::string_view IDGR, int NW, std::span<float> RBUF, int& LBUF, int& IERR)
{
  put_record(IDGR, NW, RBUF, LBUF, IERR, false);
}

void put_first_piece(std::string_view IDGR, int NW, std::span<float> RBUF, int& LBUF, int& IERR)
{
  put_record(IDGR, NW, RBUF, LBUF, IERR, true);
}

} // namespace helvik
