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

void update_database(std::string_view IDGR,
                     int NW,
                     std::span<const int> IREF,
                     int NREF,
                     int IFIRST,
                     std::span<const float> RBUF,
                     int& LBUF,
                     int& IERR)
{
  const auto fail = [&](int STATUS, std::string_view TEXT) {
    IERR = STATUS;
    if (!TEXT.empty())
      platform::write(listing(), "(A)", TEXT);
    error_return("PREM73", IERR);
  };
  const auto ref = [&](int K) {
    return K < static_cast<int>(IREF.size()) ? IREF[static_cast<std::size_t>(K)] : 0;
  };
  const std::array<int, 3> I{ref(0), ref(1), ref(2)};
  const auto refs_text =
    std::span<const int>(I).first(static_cast<std::size_t>(std::clamp(NREF, 1, 3)));
  int ind = 0, nref = 0, type = 0, status = 0;
  LOCO73(IDGR, ind, nref, type, status);
  if (ind == 0) {
    IERR = rdb::NO_POINTER_TABLE;
    platform::write(listing(), "('     Pointer table does not exist, IDGR:',A8)", name8(IDGR));
    return;
  }
  auto w = [&](int K) -> int& { return PTHEAD.hw(ind, K); };
  const auto outside = [&] {
    IERR = rdb::REFERENCE_OUTSIDE_TABLE;
    if (print_level() >= 1)
      platform::write(
        listing(),
        "('     Reference outside pointer table.',' IDGR:',A8,' NIREF:',I8,' IREF:',3I8)",
        name8(IDGR),
        NREF,
        refs_text);
  };
  const auto below_one = [&] {
    platform::write(listing(),
                    "('     Reference is zero or negative. IDGR:',A8,'  NREF:',I8,'  IREF:',3I8)",
                    name8(IDGR),
                    NREF,
                    refs_text);
    fail(-rdb::REFERENCE_NOT_POSITIVE, "");
  };

  // The slot.
  int S = 0;
  if (w(4) == -1) {
    if (NREF == 1) {
      if (w(3) == 0 || I[0] > w(3) || I[0] < 1)
        return outside();
      S = w(2) + I[0];
      w(5) = I[0];
    } else if (NREF == 0) {
      S = w(2) + w(5);
    } else {
      S = w(8);
    }
  } else if (w(4) == 0 || w(4) < -1) {
    return outside();
  } else if (NREF == 0 || NREF == 1) {
    if (w(3) == 0 || I[0] > w(3))
      return outside();
    if (I[0] < (NREF == 0 ? 0 : 1))
      return below_one();
    if (I[0] == 0) {
      S = w(2) + w(5);
    } else {
      S = w(2) + I[0];
      w(5) = I[0];
    }
  } else if (NREF == 2) {
    if (I[0] < 1 || I[1] < 1)
      return below_one();
    if (I[0] > w(4) || I[1] > w(15)) {
      const std::array<int, 3> dims{std::max(w(4), I[0]), std::max(w(15), I[1]), 0};
      int st = 0;
      PTAB73(IDGR, dims, NREF, st);
      if (st < 0 || shell::SAFE.IERR() < 0)
        return fail(st < 0 ? st : -rdb::TABLE_ALLOCATION_ERROR, "");
      IERR = rdb::REFERENCE_OUTSIDE_TABLE;
      if (print_level() >= 1)
        platform::write(
          listing(),
          "('     Reference outside pointer table.',' IDGR:',A8,' NIREF:',I8,' IREF:')",
          name8(IDGR),
          NREF);
    }
    if (w(3) < I[0] || w(13) < I[1]) {
      w(3) = std::max(w(3), I[0]);
      w(13) = std::max(w(13), I[1]);
      int st = 0;
      PHED73(IDGR, ind, NREF, st);
      if (st < 0 || shell::SAFE.IERR() < 0)
        return fail(st < 0 ? st : -rdb::TABLE_WRITE_ERROR, "");
    }
    S = slot_position(ind, 2, I);
    w(5) = I[0];
    w(17) = I[1];
  } else {
    if (I[0] < 1 || I[1] < 1 || I[2] < 1)
      return below_one();
    if (I[0] > w(4) || I[1] > w(15) || I[2] > w(16))
      return outside();
    S = slot_position(ind, 3, I);
    w(5) = I[0];
    w(17) = I[1];
    w(18) = I[2];
  }

  // The record where the slot points, and its length.
  const int F = w(6);
  const bool dbl = w(7) / 100 >= 2;
  int IPREC = 0;
  if (!read_slot(ind, S, IPREC))
    return fail(-rdb::TABLE_READ_ERROR, "     Error reading from pointer table.");
  if (IPREC < 0) {
    IERR = rdb::RECORD_EMPTY;
    if (print_level() >= 1)
      platform::write(listing(),
                      "('     Record does not exist.',' IDGR:',A8,' NIREF:',I8,' IREF:',3I8)",
                      name8(IDGR),
                      NREF,
                      refs_text);
    return;
  }
  int L = 0;
  if (IPREC >= 1) {
    std::array<int, 1> first{};
    int ip = IPREC;
    if (dbl)
      vks::MARD02(F, ip, 1, first);
    else
      vks::MARS02(F, ip, 1, first);
    if (shell::SAFE.IERR() < 0)
      return fail(-rdb::ADDRESSABLE_READ_ERROR, "     Error reading from results file.");
    L = rounded(to_real(first[0]));
  }

  // A longer record moves: its words are copied to the new place first, then the slot is
  // switched to it, then the old place is given back, so that a failure at any step leaves the
  // record whole where the slot points.
  if (NW > L) {
    if (type == 5) {
      platform::write(listing(),
                      "('     Data group type 5. IDGR: ',A8,' cannot be extended by PREM73')",
                      name8(IDGR));
      platform::write(listing(), "(24X,'NWR: ',I8,' NWG: ',I8)", L, NW);
      return fail(-rdb::TYPE5_NOT_EXTENDABLE, "");
    }
    int f = F;
    const int moved = dbl ? vks::IAMD03(f, NW) : vks::IAMS03(f, NW);
    if (shell::SAFE.IERR() < 0) {
      if (shell::SAFE.IERR() == -319) {
        shell::SAFE.IERR() = 0;
        return fail(-rdb::WRITING_NOT_ALLOWED, "     Writing is not allowed on this file.");
      }
      return fail(-rdb::RECORD_ALLOCATION_ERROR, "     Error in allocation of result file record.");
    }
    if (IPREC >= 1 && L >= 1) {
      std::array<int, 1> length{to_word(static_cast<float>(NW))};
      int ip = moved;
      if (dbl)
        vks::MAWT02(F, ip, 1, length);
      else
        vks::MAWS02(F, ip, 1, length);
      if (shell::SAFE.IERR() < 0 || !move_words(F, IPREC + 1, moved + 1, L - 1, dbl)) {
        if (shell::SAFE.IERR() == -219) {
          shell::SAFE.IERR() = 0;
          return fail(-rdb::WRITING_NOT_ALLOWED, "     Writing is not allowed on this file.");
        }
        return fail(-rdb::ADDRESSABLE_WRITE_ERROR,
                    "     Error writing to addressable results file.");
      }
    }
    if (!write_slot(ind, S, moved))
      return fail(-rdb::TABLE_WRITE_ERROR, "     Error writing to pointer table.");
    if (IPREC >= 1 && L >= 1) {
      if (dbl)
        vks::REMD03(F, IPREC, L);
      else
        vks::REMS03(F, IPREC, L);
      if (shell::SAFE.IERR() > 0)
        shell::SAFE.IERR() = 0; // a warning of the account: the record itself is safe
    }
    IPREC = moved;
    L = NW;
  }
  if (IFIRST > L || IFIRST < 1) {
    IERR = rdb::POINTER_OUTSIDE_RECORD;
    if (print_level() >= 1) {
      platform::write(
        listing(),
        "('     Pointer is outside record size.',' IDGR:',A8,' NIREF:',I8,' IREF:',3I8)",
        name8(IDGR),
        NREF,
        refs_text);
      platform::write(listing(), "(36X,' IPREC:',I8,' NREC:',I8,' NWR: ',I8)", IFIRST, LBUF, L);
    }
    return;
  }
  int N = L - IFIRST + 1;
  if (N > LBUF) {
    IERR = rdb::GROUP_LONGER_THAN_BUFFER;
    N = LBUF;
  }
  if (N > static_cast<int>(RBUF.size())) { // never more words than the caller's buffer holds
    IERR = -rdb::GROUP_LONGER_THAN_BUFFER;
    platform::write(listing(),
                    "('     Record is too long to fit in record array.',' IDGR: ',A8,2I8)",
                    name8(IDGR),
                    N,
                    static_cast<int>(RBUF.size()));
    error_return("PREM73", IERR);
    return;
  }
  for (int done = 0; done < N;) {
    const int n = std::min(WORK_WORDS, N - done);
    for (int k = 0; k < n; ++k)
      work[static_cast<std::size_t>(k)] = to_word(RBUF[static_cast<std::size_t>(done + k)]);
    int ip = IPREC + IFIRST - 1 + done;
    const auto piece = std::span<int>(work).first(static_cast<std::size_t>(n));
    if (dbl)
      vks::MAWT02(F, ip, n, piece);
    else
      vks::MAWS02(F, ip, n, piece);
    if (shell::SAFE.IERR() < 0) {
      if (shell::SAFE.IERR() == -219) {
        shell::SAFE.IERR() = 0;
        return fail(-rdb::WRITING_NOT_ALLOWED, "     Writing is not allowed on this file.");
      }
      return fail(-rdb::ADDRESSABLE_WRITE_ERROR, "     Error writing to addressable results file.");
    }
    done += n;
  }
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
    return extend_sequential(IDGR, NW, RBUF, LBUF, IERR);
  }
  IERR = -rdb::IMPOSSIBLE_FILE_TYPE;
  platform::write(listing(),
                  "('     Impossible file type for operation.',A)",
                  RFTAB.output > 0 ? RFTAB.out().kind.view() : "");
  error_return("PREM73", IERR);
}

} // namespace helvik
