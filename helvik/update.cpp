// update.cpp: PREM73, writing words into a record already put, from a chosen word on: in
// place, or after moving the record to a larger place when more words are asked for.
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
#include "platform/recio.h"
#include "shell/safe.h"
#include "vks/alloc.h"
#include "vks/mdword.h"

namespace helvik {

namespace {

//! Words moved per transfer when a record changes its place.
constexpr int PIECE = 300;

//! Work area of the words written.
std::array<int, WORK_WORDS> work{};

bool move_words(int F, int FROM, int TO, int N, bool DOUBLE)
{
  std::array<int, PIECE> buf{};
  for (int done = 0; done < N;) {
    const int n = std::min(PIECE, N - done);
    const auto piece = std::span<int>(buf).first(static_cast<std::size_t>(n));
    int ip = FROM + done;
    if (DOUBLE)
      vks::MARD02(F, ip, n, piece);
    else
      vks::MARS02(F, ip, n, piece);
    if (shell::SAFE.IERR() < 0)
      return false;
    ip = TO + done;
    if (DOUBLE)
      vks::MAWT02(F, ip, n, piece);
    else
      vks::MAWS02(F, ip, n, piece);
    if (shell::SAFE.IERR() < 0)
      return false;
    done += n;
  }
  return true;
}

// One PREM73 on a database: the group and its references as given (refs the ones listed), the
// caller's status, and the group's header index and type.
struct RecordUpdate {
  std::string_view IDGR;
  int NREF = 0;
  std::array<int, 3> I{};
  std::span<const int> refs{};
  int& IERR;
  int ind = 0;
  int type = 0;
};

//! IERR = STATUS with the line TEXT (when any) and PREM73's error return. Returns false.
bool update_failed(RecordUpdate& U, int STATUS, std::string_view TEXT)
{
  U.IERR = STATUS;
  if (!TEXT.empty())
    platform::write(listing(), "(A)", TEXT);
  error_return("PREM73", U.IERR);
  return false;
}

//! The references lie outside the table: IERR 7305 (noted at print level 1). Returns false.
bool reference_outside(RecordUpdate& U)
{
  U.IERR = rdb::REFERENCE_OUTSIDE_TABLE;
  if (print_level() >= 1)
    platform::write(
      listing(),
      "('     Reference outside pointer table.',' IDGR:',A8,' NIREF:',I8,' IREF:',3I8)",
      name8(U.IDGR),
      U.NREF,
      U.refs);
  return false;
}

//! A reference below 1: -7336 with the references. Returns false.
bool reference_below_one(RecordUpdate& U)
{
  platform::write(listing(),
                  "('     Reference is zero or negative. IDGR:',A8,'  NREF:',I8,'  IREF:',3I8)",
                  name8(U.IDGR),
                  U.NREF,
                  U.refs);
  return update_failed(U, -rdb::REFERENCE_NOT_POSITIVE, "");
}

//! Two references beyond the table: the table extended (IERR 7305) and its highest references
//! raised in its header record.
bool extend_for_update(RecordUpdate& U)
{
  const int ind = U.ind;
  const std::array<int, 3>& I = U.I;
  if (I[0] > PTHEAD.NWALL(ind) || I[1] > PTHEAD.range2(ind)) {
    const std::array<int, 3> dims{
      std::max(PTHEAD.NWALL(ind), I[0]), std::max(PTHEAD.range2(ind), I[1]), 0};
    int st = 0;
    PTAB73(U.IDGR, dims, U.NREF, st);
    if (st < 0 || shell::SAFE.IERR() < 0)
      return update_failed(U, st < 0 ? st : -rdb::TABLE_ALLOCATION_ERROR, "");
    U.IERR = rdb::REFERENCE_OUTSIDE_TABLE;
    if (print_level() >= 1)
      platform::write(listing(),
                      "('     Reference outside pointer table.',' IDGR:',A8,' NIREF:',I8,' IREF:')",
                      name8(U.IDGR),
                      U.NREF);
  }
  if (PTHEAD.NWTAB(ind) < I[0] || PTHEAD.highest2(ind) < I[1]) {
    PTHEAD.NWTAB(ind) = std::max(PTHEAD.NWTAB(ind), I[0]);
    PTHEAD.highest2(ind) = std::max(PTHEAD.highest2(ind), I[1]);
    int st = 0;
    PHED73(U.IDGR, ind, U.NREF, st);
    if (st < 0 || shell::SAFE.IERR() < 0)
      return update_failed(U, st < 0 ? st : -rdb::TABLE_WRITE_ERROR, "");
  }
  return true;
}

//! The slot S of the references (none: the record read or put last), the read cursor set to
//! them: a temporary table by its collected slots, one reference within the highest entered,
//! two extending the table, three within its ranges.
bool update_slot(RecordUpdate& U, int& S)
{
  const int ind = U.ind;
  const int NREF = U.NREF;
  const std::array<int, 3>& I = U.I;
  const int nwall = PTHEAD.NWALL(ind);
  if (nwall == -1) {
    if (NREF == 1) {
      if (PTHEAD.NWTAB(ind) == 0 || I[0] > PTHEAD.NWTAB(ind) || I[0] < 1)
        return reference_outside(U);
      S = PTHEAD.IPTAB(ind) + I[0];
      PTHEAD.IDSEQ(ind) = I[0];
    } else if (NREF == 0) {
      S = PTHEAD.IPTAB(ind) + PTHEAD.IDSEQ(ind);
    } else {
      S = PTHEAD.IPSEQ(ind);
    }
  } else if (nwall == 0 || nwall < -1) {
    return reference_outside(U);
  } else if (NREF == 0 || NREF == 1) {
    if (PTHEAD.NWTAB(ind) == 0 || I[0] > PTHEAD.NWTAB(ind))
      return reference_outside(U);
    if (I[0] < (NREF == 0 ? 0 : 1))
      return reference_below_one(U);
    if (I[0] == 0) {
      S = PTHEAD.IPTAB(ind) + PTHEAD.IDSEQ(ind);
    } else {
      S = PTHEAD.IPTAB(ind) + I[0];
      PTHEAD.IDSEQ(ind) = I[0];
    }
  } else if (NREF == 2) {
    if (I[0] < 1 || I[1] < 1)
      return reference_below_one(U);
    if (!extend_for_update(U))
      return false;
    S = slot_position(ind, 2, I);
    PTHEAD.IDSEQ(ind) = I[0];
    PTHEAD.cursor2(ind) = I[1];
  } else {
    if (I[0] < 1 || I[1] < 1 || I[2] < 1)
      return reference_below_one(U);
    if (I[0] > PTHEAD.NWALL(ind) || I[1] > PTHEAD.range2(ind) || I[2] > PTHEAD.range3(ind))
      return reference_outside(U);
    S = slot_position(ind, 3, I);
    PTHEAD.IDSEQ(ind) = I[0];
    PTHEAD.cursor2(ind) = I[1];
    PTHEAD.cursor3(ind) = I[2];
  }
  return true;
}

//! The record slot S points at (IPREC; a negative pointer: no record, IERR 7306) and its
//! length L from its first word (0 when the slot is empty).
bool record_at_slot(RecordUpdate& U, int S, int F, bool DOUBLE, int& IPREC, int& L)
{
  if (!read_slot(U.ind, S, IPREC))
    return update_failed(U, -rdb::TABLE_READ_ERROR, "     Error reading from pointer table.");
  if (IPREC < 0) {
    U.IERR = rdb::RECORD_EMPTY;
    if (print_level() >= 1)
      platform::write(listing(),
                      "('     Record does not exist.',' IDGR:',A8,' NIREF:',I8,' IREF:',3I8)",
                      name8(U.IDGR),
                      U.NREF,
                      U.refs);
    return false;
  }
  L = 0;
  if (IPREC >= 1) {
    std::array<int, 1> first{};
    int ip = IPREC;
    if (DOUBLE)
      vks::MARD02(F, ip, 1, first);
    else
      vks::MARS02(F, ip, 1, first);
    if (shell::SAFE.IERR() < 0)
      return update_failed(
        U, -rdb::ADDRESSABLE_READ_ERROR, "     Error reading from results file.");
    L = rounded(to_real(first[0]));
  }
  return true;
}

//! The record of L words at IPREC made NW words long (not a repeatable record, -7353): its
//! words are copied to the new place first, then the slot is switched to it, then the old place
//! is given back, so that a failure at any step leaves the record whole where the slot points.
bool move_longer_record(RecordUpdate& U, int S, int F, bool DOUBLE, int NW, int& IPREC, int& L)
{
  if (U.type == 5) {
    platform::write(listing(),
                    "('     Data group type 5. IDGR: ',A8,' cannot be extended by PREM73')",
                    name8(U.IDGR));
    platform::write(listing(), "(24X,'NWR: ',I8,' NWG: ',I8)", L, NW);
    return update_failed(U, -rdb::TYPE5_NOT_EXTENDABLE, "");
  }
  int f = F;
  const int moved = DOUBLE ? vks::IAMD03(f, NW) : vks::IAMS03(f, NW);
  if (shell::SAFE.IERR() < 0) {
    if (shell::SAFE.IERR() == -319) {
      shell::SAFE.IERR() = 0;
      return update_failed(
        U, -rdb::WRITING_NOT_ALLOWED, "     Writing is not allowed on this file.");
    }
    return update_failed(
      U, -rdb::RECORD_ALLOCATION_ERROR, "     Error in allocation of result file record.");
  }
  if (IPREC >= 1 && L >= 1) {
    std::array<int, 1> length{to_word(static_cast<float>(NW))};
    int ip = moved;
    if (DOUBLE)
      vks::MAWT02(F, ip, 1, length);
    else
      vks::MAWS02(F, ip, 1, length);
    if (shell::SAFE.IERR() < 0 || !move_words(F, IPREC + 1, moved + 1, L - 1, DOUBLE)) {
      if (shell::SAFE.IERR() == -219) {
        shell::SAFE.IERR() = 0;
        return update_failed(
          U, -rdb::WRITING_NOT_ALLOWED, "     Writing is not allowed on this file.");
      }
      return update_failed(
        U, -rdb::ADDRESSABLE_WRITE_ERROR, "     Error writing to addressable results file.");
    }
  }
  if (!write_slot(U.ind, S, moved))
    return update_failed(U, -rdb::TABLE_WRITE_ERROR, "     Error writing to pointer table.");
  if (IPREC >= 1 && L >= 1) {
    if (DOUBLE)
      vks::REMD03(F, IPREC, L);
    else
      vks::REMS03(F, IPREC, L);
    if (shell::SAFE.IERR() > 0)
      shell::SAFE.IERR() = 0; // a warning of the account: the record itself is safe
  }
  IPREC = moved;
  L = NW;
  return true;
}

//! Words IFIRST .. L of the record at IPREC from RBUF (at most LBUF of them, 7304 when fewer
//! than the rest; -7304 beyond RBUF).
void write_update(RecordUpdate& U,
                  int F,
                  bool DOUBLE,
                  int IPREC,
                  int L,
                  int IFIRST,
                  std::span<const float> RBUF,
                  int LBUF)
{
  if (IFIRST > L || IFIRST < 1) {
    U.IERR = rdb::POINTER_OUTSIDE_RECORD;
    if (print_level() >= 1) {
      platform::write(
        listing(),
        "('     Pointer is outside record size.',' IDGR:',A8,' NIREF:',I8,' IREF:',3I8)",
        name8(U.IDGR),
        U.NREF,
        U.refs);
      platform::write(listing(), "(36X,' IPREC:',I8,' NREC:',I8,' NWR: ',I8)", IFIRST, LBUF, L);
    }
    return;
  }
  int N = L - IFIRST + 1;
  if (N > LBUF) {
    U.IERR = rdb::GROUP_LONGER_THAN_BUFFER;
    N = LBUF;
  }
  if (N > static_cast<int>(RBUF.size())) { // never more words than the caller's buffer holds
    U.IERR = -rdb::GROUP_LONGER_THAN_BUFFER;
    platform::write(listing(),
                    "('     Record is too long to fit in record array.',' IDGR: ',A8,2I8)",
                    name8(U.IDGR),
                    N,
                    static_cast<int>(RBUF.size()));
    error_return("PREM73", U.IERR);
    return;
  }
  for (int done = 0; done < N;) {
    const int n = std::min(WORK_WORDS, N - done);
    for (int k = 0; k < n; ++k)
      work[static_cast<std::size_t>(k)] = to_word(RBUF[static_cast<std::size_t>(done + k)]);
    int ip = IPREC + IFIRST - 1 + done;
    const auto piece = std::span<int>(work).first(static_cast<std::size_t>(n));
    if (DOUBLE)
      vks::MAWT02(F, ip, n, piece);
    else
      vks::MAWS02(F, ip, n, piece);
    if (shell::SAFE.IERR() < 0) {
      if (shell::SAFE.IERR() == -219) {
        shell::SAFE.IERR() = 0;
        update_failed(U, -rdb::WRITING_NOT_ALLOWED, "     Writing is not allowed on this file.");
        return;
      }
      update_failed(
        U, -rdb::ADDRESSABLE_WRITE_ERROR, "     Error writing to addressable results file.");
      return;
    }
    done += n;
  }
}

//! PREM73 on a database: the slot of the references, the record it points at (moved to a
//! larger place when NW words are more than it has), then the words from IFIRST on.
void update_database(std::string_view IDGR,
                     int NW,
                     std::span<const int> IREF,
                     int NREF,
                     int IFIRST,
                     std::span<const float> RBUF,
                     int& LBUF,
                     int& IERR)
{
  const auto ref = [&](int K) {
    return K < static_cast<int>(IREF.size()) ? IREF[static_cast<std::size_t>(K)] : 0;
  };
  RecordUpdate U{.IDGR = IDGR, .NREF = NREF, .I = {ref(0), ref(1), ref(2)}, .IERR = IERR};
  U.refs = std::span<const int>(U.I).first(static_cast<std::size_t>(std::clamp(NREF, 1, 3)));
  int nref = 0, status = 0;
  LOCO73(IDGR, U.ind, nref, U.type, status);
  if (U.ind == 0) {
    IERR = rdb::NO_POINTER_TABLE;
    platform::write(listing(), "('     Pointer table does not exist, IDGR:',A8)", name8(IDGR));
    return;
  }
  int S = 0;
  if (!update_slot(U, S))
    return;
  const int F = PTHEAD.IFTAB(U.ind);
  const bool dbl = PTHEAD.NRTAB(U.ind) / 100 >= 2;
  int IPREC = 0;
  int L = 0;
  if (!record_at_slot(U, S, F, dbl, IPREC, L))
    return;
  if (NW > L && !move_longer_record(U, S, F, dbl, NW, IPREC, L))
    return;
  write_update(U, F, dbl, IPREC, L, IFIRST, RBUF, LBUF);
}

} // namespace

void PREM73(std::string_view IDGR,
            int NW,
            std::span<const int> IREF,
            int NREF,
            int IFIRST,
            std::span<const float> RBUF,
            int& LBUF,
            int& IERR)
{
  IERR = 0;
  if (RFTAB.output_is("HELVIK"))
    return update_database(IDGR, NW, IREF, NREF, IFIRST, RBUF, LBUF, IERR);
  if (RFTAB.output_is("FORMATTED") || RFTAB.output_is("UNFORMATTED")) {
    if (NW > static_cast<int>(RBUF.size())) { // the words handed over must be there
      IERR = -rdb::GROUP_LONGER_THAN_BUFFER;
      platform::write(listing(),
                      "('     Record is too long to fit in record array.',' IDGR: ',A8,2I8)",
                      name8(IDGR),
                      NW,
                      static_cast<int>(RBUF.size()));
      error_return("PREM73", IERR);
      return;
    }
    return extend_sequential(IDGR, NW, IFIRST, RBUF, LBUF, IERR);
  }
  IERR = -rdb::IMPOSSIBLE_FILE_TYPE;
  platform::write(listing(),
                  "('     Impossible file type for operation.',A)",
                  RFTAB.output > 0 ? RFTAB.out().kind.view() : "");
  error_return("PREM73", IERR);
}

} // namespace helvik
