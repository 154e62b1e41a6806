// allocrec.cpp: ALMD03, the link between an MD-file's allocation account in the account array
// and the "ALLOCATE" key block of its header: the packed key (3 words), the length word
// 10 * NSPI + 1, then the account's 10 words (state, ISAV, IPSL1, IPSL2, IPL1, IPL2, IPLU, IPRFI,
// 0, 0).
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/recio.h"
#include "platform/text.h"
#include "shell/safe.h"
#include "vks/alloc.h"
#include "vks/alloc_internal.h"
#include "vks/area.h"
#include "vks/control.h"
#include "vks/iopack.h"
#include "vks/listing_lines.h"
#include "vks/mdword.h"
#include "vks/packtext.h"

namespace vks {

namespace {

// clang-format off
constexpr std::string_view OPENED_FMT = "(5X,'MD-FILE',I5,' ALLOCATION ACCOUNT OPENED')";
constexpr std::string_view MODIFIED_FMT = "(5X,'MD-FILE',I5,' ALLOCATION ACCOUNT MODIFIED')";
constexpr std::string_view UNKNOWN_STATUS_FMT = "(/5X,'UNKNOWN FILE STATUS KEYWORD:',A)";
constexpr std::string_view ALMD03_ERROR_FMT = "(///' *** ERROR RETURN FROM ALMD03 ***'//5X,'ERROR FLAG =',I3)";
// clang-format on

using Record = std::array<int, 20>; // 10 account words (20 for a file of NSPI 2)
using Key = platform::FixedText<8>;

int print_unit()
{
  return shell::SAFE.IW();
}

int clamp_int(std::int64_t V)
{
  return static_cast<int>(std::clamp<std::int64_t>(V, INT_MIN, INT_MAX));
}

// The key of the block at IPT of file F (the pointer is not moved); blank after a failed read.
Key read_key(int F, int IPT)
{
  std::array<int, 6> words{};
  int ip = IPT;
  MARS02(F, ip, 6, words);
  Key key;
  if (shell::SAFE.IERR() < 0)
    return key;
  TXSW00(F, std::span<int>(words));
  int nchar = 0;
  int nwords = 0;
  TXPK73(key, nchar, std::span<int>(words), nwords, 2);
  return key;
}

// Writes the key "ALLOCATE" and the length word at IPT (advanced).
void write_key(int F, int& IPT, int NSPI)
{
  Key key("ALLOCATE");
  std::array<int, 4> words{};
  int nchar = 0;
  int nwords = 0;
  TXPK73(key, nchar, std::span<int>(words), nwords, 1);
  words[3] = 10 * NSPI + 1;
  MAWS02(F, IPT, 4, words);
}

void opened(int F)
{
  if (shell::SAFE.IPSWAL() >= 0) {
    platform::write(print_unit(), OPENED_FMT, F);
    count_listing_lines(print_unit(), 1);
  }
}

void modified(int F)
{
  if (shell::SAFE.IPSWAL() >= 0)
    platform::write(print_unit(), MODIFIED_FMT, F);
}

void almd_failure(int CODE)
{
  shell::SAFE.IERR() = CODE;
  platform::write(print_unit(), ALMD03_ERROR_FMT, CODE);
}

// Reads the account of the block at IPT (past its key and length word) into R: 10 * FN words;
// IPT advances past them. False when the key is not "ALLOCATE" or a read failed (the flag is
// then cleared: no account).
bool read_block(int F, int& IPT, int FN, Record& R)
{
  if (read_key(F, IPT) != "ALLOCATE" || shell::SAFE.IERR() < 0) {
    shell::SAFE.IERR() = 0;
    return false;
  }
  IPT += 4;
  MARS02(F, IPT, 10 * FN, R);
  if (shell::SAFE.IERR() < 0) {
    shell::SAFE.IERR() = 0;
    return false;
  }
  return true;
}

// The file's own integer width: its mode word / 1000, kept to 1 or 2.
int file_nspi(int F)
{
  return std::clamp(area(PACKET_WORDS * F + PX_MODE) / 1000, 1, 2);
}

} // namespace

void ALMD03(int IFILE, int NWR, int IUNIT, int& MXPHYS, std::string_view CSTAT, int& IPT)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0)
    return;
  const int F = IFILE;
  const int SW = NWR - 3;
  const int NSPI = std::clamp(parameters.NSPI, 1, 2);
  const int end_word = 10 * S.md_file_count() + 20;
  const Key status(CSTAT);
  const bool restart = status == "RESTART";
  int E = 0;
  if (!restart) {
    E = account(end_word);
    if (failed())
      return almd_failure(-1);
  }
  int C = E; // the position for a new free-list block
  Record R{};
  const auto fresh = [&](int STATE, int ISAV) {
    R = Record{};
    R[0] = STATE;
    R[1] = ISAV;
    R[4] = NWR + 1;
    R[5] = clamp_int(static_cast<std::int64_t>(MXPHYS) + 1);
    R[6] = NWR + 1;
  };
  const auto new_block = [&] {
    R[7] = C;
    C += SW;
  };

  if (status == "SCRATCH" || status == "UNKNOWN" || status == "ANY") {
    if (IUNIT > 0) {
      write_key(F, IPT, NSPI);
      fresh(1, 0);
      MAWS02(F, IPT, 10 * NSPI, R);
      new_block();
    }
  } else if (status == "OLD") {
    const int fN = file_nspi(F);
    const int IPT0 = IPT;
    if (read_block(F, IPT, fN, R)) {
      if (fN == 1 && NSPI == 2) {
        R[2] = R[2] / 2 + 1;
        R[3] = (R[3] + 1) / 2;
        R[4] = R[4] / 2 + 1;
        MXPHYS = (R[5] - 1) / 2;
        R[6] = (R[6] + 1) / 2;
      }
      if (R[0] == 1) {
        opened(F);
        return;
      }
      if (R[0] == 2) {
        R[5] = clamp_int(std::abs(static_cast<std::int64_t>(MXPHYS)) + 1);
        // The account goes back where it was read, whatever position the file recorded.
        R[1] = IPT0 + 4;
        new_block();
      } else {
        R = Record{};
      }
    } else {
      R = Record{};
    }
  } else if (restart) {
    const int IPT0 = IPT;
    if (!read_block(F, IPT, NSPI, R))
      return;
    if (R[0] == 1) {
      set_record(F, 6, clamp_int(static_cast<std::int64_t>(MXPHYS) + 1));
      for (int w = 1; w <= 10; ++w)
        R[static_cast<std::size_t>(w - 1)] = record(F, w);
      if (failed())
        return almd_failure(-1);
      if (R[0] != 2)
        area(PACKET_WORDS * F + PX_MRC) = R[4] - 1;
      modified(F);
      return;
    }
    if (R[0] == 2) {
      R[5] = clamp_int(std::abs(static_cast<std::int64_t>(MXPHYS)) + 1);
      R[1] = IPT0 + 4; // as for "OLD": back where it was read
      write_account_words(10 * F + 1, std::span<const int>(R).first(10));
      if (failed())
        return almd_failure(-1);
      modified(F);
    }
    return;
  } else if (status == "NEW" || status == "EMPTY") {
    if (IUNIT > 0) {
      int nspi = NSPI;
      if (IPT == 1) {
        // The block would start the chain: the file's first block is passed over first.
        std::array<int, 8> first{};
        int ip = 1;
        MARS02(F, ip, 8, first);
        const int n = first[0] % 256;
        if (S.IERR() >= 0 && n >= 1 && n <= 4) {
          const int L = first[static_cast<std::size_t>(n)];
          const Key k = read_key(F, 1);
          if ((k == "HELVIK" || k == "SCRATCH") && L >= 4 && n + 3 < 8)
            nspi = std::clamp(first[static_cast<std::size_t>(n + 3)], 1, 2);
          IPT = clamp_int(static_cast<std::int64_t>(1) + n + std::max(L, 0));
        }
      }
      S.IERR() = 0;
      write_key(F, IPT, nspi);
      fresh(2, IPT);
      MAWS02(F, IPT, 10 * nspi, R);
      new_block();
    }
  } else if (status == "READ") {
    const int fN = file_nspi(F);
    if (read_block(F, IPT, fN, R)) {
      if (fN == 1 && NSPI == 2)
        MXPHYS = R[5] - 1;
      R[0] = 3;
      R[7] = 0;
    } else {
      R = Record{}; // no account: every allocation is refused
    }
    write_account_words(10 * F + 1, std::span<const int>(R).first(10));
    if (failed())
      return almd_failure(-1);
    opened(F);
    return;
  } else {
    S.IERR() = -2;
    platform::write(print_unit(), UNKNOWN_STATUS_FMT, CSTAT);
    return almd_failure(-2);
  }

  // Store the record and the new free-list block.
  write_account_words(10 * F + 1, std::span<const int>(R).first(10));
  fill_account_words(E, static_cast<std::int64_t>(C) - E, 0);
  set_account(end_word, C);
  if (failed())
    return almd_failure(-1);
  opened(F);
}

} // namespace vks
