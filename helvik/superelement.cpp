// superelement.cpp: selection (CSEL73), saving (PSEL73) and release (RSEL73) of a superelement's
// data groups, and the pointer-table header records (PHED73).
#include "helvik/superelement.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "helvik/blocks.h"
#include "helvik/catalogue.h"
#include "helvik/ptable.h"
#include "helvik/status.h"
#include "helvik/words.h"
#include "interface/toolkit/unit_table.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/safe.h"
#include "vks/alloc.h"
#include "vks/control.h"
#include "vks/iopack.h"
#include "vks/mdword.h"
#include "vks/packtext.h"
#include "vks/poolctl.h"

namespace helvik {

namespace {

constexpr std::string_view POS_FMT = "('     File:',I4,' Pointer:',I12)";
constexpr std::string_view DUMP_FMT = "('         ',A5,I10)";
constexpr std::array<std::string_view, 8> DUMP_NAMES =
  {"IATAB", "IPTAB", "NWTAB", "NWALL", "IDSEQ", "IFTAB", "NRTAB", "IPSEQ"};

//! The most key blocks a walk follows, whatever their keys: a chain of an outside file that
//! turns back on itself must not hold the run.
constexpr int MAX_WALK = 100000;

// A record head read from the file: the key or name, its packed words NW and the length word L.
struct Head {
  platform::FixedText<8> key;
  int NW = 0;
  int L = 0;
  std::array<int, 6> words{};
};

// The 6 words at P of F (single words, or integers when NSPI is not 1), in native order.
bool read_head(int F, int P, int NSPI, Head& H)
{
  const bool ok = NSPI == 1 ? read_single(F, P, H.words) : read_int(F, P, H.words);
  if (!ok)
    return false;
  vks::TXSW00(F, std::span<int>(H.words));
  int nchar = 0;
  vks::TXPK73(H.key, nchar, std::span<int>(H.words), H.NW, 2);
  if (nchar == 0) {
    H.key.fill();
    H.NW = 3;
  }
  H.L = H.NW >= 1 && H.NW <= 5 ? H.words[static_cast<std::size_t>(H.NW)] : 0;
  return true;
}

void dump_header(int IND)
{
  for (int k = 1; k <= 8; ++k)
    platform::write(
      listing(), DUMP_FMT, DUMP_NAMES[static_cast<std::size_t>(k - 1)], PTHEAD.hw(IND, k));
}

bool kept_across_superelements(std::string_view NAME)
{
  return platform::text_eq(NAME, "HIERARCH") || platform::text_eq(NAME, "HSUPTRAN") ||
         platform::text_eq(NAME, "HSUPSTAT");
}

// The status of a failed write of the file system: -7319 (file read only; SAFE's flag reset)
// or OTHER, with the lines.
int write_failure(int OTHER, std::string_view TEXT)
{
  if (shell::SAFE.IERR() == -219) {
    platform::write(listing(), "('     Writing is not allowed on this file.')");
    shell::SAFE.IERR() = 0;
    return -rdb::WRITING_NOT_ALLOWED;
  }
  platform::write(listing(), "(A)", TEXT);
  return OTHER;
}

// The input file's groups of the previous superelement go, before CSEL73 looks for the next.
void release_input_groups(int F)
{
  for (int i = PTHEAD.NACT; i >= 1; --i) {
    const int ind = PTHEAD_Block::index(i);
    platform::FixedText<8>& name = PTHEAD.name[static_cast<std::size_t>(i)];
    if (name.trimmed().empty()) {
      if (i == PTHEAD.NACT)
        --PTHEAD.NACT;
      continue;
    }
    if (PTHEAD.IFTAB(ind) != F)
      continue;
    if (PTHEAD.NWTAB(ind) != 0 && kept_across_superelements(name.view()))
      continue;
    if (PTHEAD.NWTAB(ind) != 0 && PTHEAD.IATAB(ind) > 0) {
      const int nref = PTHEAD.ref_count(ind);
      if (PTHEAD.NWALL(ind) == -1) { // a temporary table: its scratch number goes back
        int status = 0;
        interface::toolkit::QEFUFR(PTHEAD.IATAB(ind), status);
      } else {
        long long s = PTHEAD.NWALL(ind);
        if (nref == 2)
          s *= PTHEAD.range2(ind);
        else if (nref == 3)
          s *= static_cast<long long>(PTHEAD.range2(ind)) * PTHEAD.range3(ind);
        if (s >= 0 && s < 2147483647LL)
          vks::RECD03(PTHEAD.IATAB(ind), PTHEAD.IPTAB(ind), static_cast<int>(s) + 1);
      }
    }
    PTHEAD.clear(i);
    if (i == PTHEAD.NACT)
      --PTHEAD.NACT;
  }
  PTHEAD.cached_in = 0;
}

} // namespace

void PHED73(std::string_view IDGR, int IND, int NREF, int& IERR)
{
  IERR = 0;
  const auto fail = [&](int STATUS) {
    IERR = STATUS;
    error_return("PHED73", IERR);
  };
  if (!RFTAB.output_is("HELVIK")) {
    platform::write(listing(), "('     Impossible file type.')");
    return fail(-rdb::IMPOSSIBLE_FILE_TYPE);
  }
  const int F = PTHEAD.IFTAB(IND);
  const int NSPI = F > 0 ? std::max(vks::MDIP02(F), 1) : 1;
  int H = PTHEAD.header_position(IND);
  int L = 0;
  int NW = 0;
  const auto corrupted = [&] {
    platform::write(
      listing(), "('     Pointer table is empty or corrupted, IDGR:',A8)", name8(IDGR));
    dump_header(IND);
    fail(-rdb::TABLE_CORRUPTED);
  };
  if (H > 0) {
    Head head;
    if (!read_head(F, H, NSPI, head)) {
      platform::write(listing(), "('     Error reading from to pointer table.')");
      return fail(-rdb::TABLE_READ_ERROR);
    }
    if (head.key.trimmed().empty() || !platform::text_eq(head.key.view(), name8(IDGR)))
      return corrupted();
    L = head.L;
    NW = head.NW;
  } else {
    if (platform::trim(IDGR).empty())
      return corrupted();
    NW = pack_name(IDGR).NW;
  }
  const int N1 = PTHEAD.NWTAB(IND);
  bool need_new = false;
  const auto put = [&](int P, int V) {
    if (!put_int(F, P, V)) {
      fail(write_failure(-rdb::TABLE_WRITE_ERROR, "     Error writing to pointer table."));
      return false;
    }
    return true;
  };
  if (NREF <= 1) {
    if (PTHEAD.IATAB(IND) == 0 && F > 0) {
      if (H > 0) {
        if (L != 5) {
          platform::write(listing(), "('     Error in pointer table header on file.')");
          shell::SAFE.IERR() = 0;
          return fail(-rdb::GENERAL_FAILURE);
        }
        put(H + NW + 3, N1);
        return;
      }
      need_new = true;
    } else if (F > 0 && H == 0) {
      need_new = true;
    }
  } else {
    if (PTHEAD.NWALL(IND) < 0)
      return corrupted();
    if (H > 0) {
      const int N2 = PTHEAD.highest2(IND);
      const int N3 = PTHEAD.highest3(IND);
      if (L == 5) {
        const int packed = NREF == 2 ? N1 * 100000 + N2 : N1 * 1000000 + N2 * 1000 + N3;
        put(H + NW + 3, packed);
      } else if (put(H + NW + 3, N1) && put(H + NW + 5, N2) && NREF == 3) {
        put(H + NW + 7, N3);
      }
      return;
    }
    need_new = true;
  }
  if (!need_new)
    return;

  // A new record with its table: the name, L, the code, IPTAB, N and M, slot 0, the slots.
  const int M1 = PTHEAD.NWALL(IND);
  const int M2 = NREF >= 2 ? PTHEAD.range2(IND) : 1;
  const int M3 = NREF >= 3 ? PTHEAD.range3(IND) : 1;
  const int N2 = PTHEAD.highest2(IND);
  const int N3 = PTHEAD.highest3(IND);
  const bool compatible = NREF <= 1 || (NREF == 2 && M1 <= 21473 && M2 <= 99999) ||
                          (NREF == 3 && M1 <= 2147 && M2 <= 999 && M3 <= 999);
  L = compatible ? 5 : (NREF == 2 ? 7 : 9);
  const long long slots = std::max(0LL, static_cast<long long>(M1) * M2 * M3);
  int f = F;
  const int pos = vks::IAMI03(f, NW + L + 1 + static_cast<int>(std::min(slots, 2147300000LL)));
  if (shell::SAFE.IERR() < 0) {
    if (shell::SAFE.IERR() == -319) {
      platform::write(listing(), "('     Writing is not allowed on this file.')");
      shell::SAFE.IERR() = 0;
      return fail(-rdb::WRITING_NOT_ALLOWED);
    }
    platform::write(listing(),
                    "(' *** ERROR PHED73, FLAG=',I6,' VKS ERROR FLAG=',I6)",
                    -rdb::TABLE_ALLOCATION_ERROR,
                    shell::SAFE.IERR());
    platform::write(listing(),
                    "('     Error in allocation of pointer table.',4I8)",
                    IND,
                    PTHEAD.IATAB(IND),
                    PTHEAD.IPTAB(IND),
                    PTHEAD.NWTAB(IND));
    return fail(-rdb::TABLE_ALLOCATION_ERROR);
  }
  PTHEAD.header_position(IND) = pos;
  if (NREF <= 1 || PTHEAD.IPTAB(IND) == 0)
    PTHEAD.IPTAB(IND) = pos + NW + L;
  int code = PTHEAD.NRTAB(IND);
  if (code >= 100 && code <= 199)
    code -= 100;
  std::vector<int> rec{L, code, PTHEAD.IPTAB(IND)};
  if (compatible) {
    if (NREF <= 1) {
      rec.push_back(N1);
      rec.push_back(M1);
    } else if (NREF == 2) {
      rec.push_back(N1 * 100000 + N2);
      rec.push_back(M1 * 100000 + M2);
    } else {
      rec.push_back(N1 * 1000000 + N2 * 1000 + N3);
      rec.push_back(M1 * 1000000 + M2 * 1000 + M3);
    }
  } else {
    for (const int v : {N1, M1, N2, M2})
      rec.push_back(v);
    if (NREF == 3) {
      rec.push_back(N3);
      rec.push_back(M3);
    }
  }
  PackedName name = pack_name(IDGR);
  const bool ok =
    NSPI == 1
      ? write_single(F, pos, std::span<int>(name.words).first(static_cast<std::size_t>(name.NW)))
      : write_int(F, pos, std::span<int>(name.words).first(static_cast<std::size_t>(name.NW)));
  if (!ok || !write_int(F, pos + NW, rec))
    return fail(write_failure(-rdb::TABLE_WRITE_ERROR, "     Error writing to pointer table."));
  if (compatible && print_level() >= 1)
    platform::write(
      listing(), "('     Pointer table for ',A8,' in compatible form on file.')", name8(IDGR));
  if (!compatible && (print_level() >= 1 || (NREF == 3 && print_level() >= -1)))
    platform::write(
      listing(), "('     Pointer table for ',A8,' in expanded format on file.')", name8(IDGR));
}

namespace {

//! IERR = STATUS with CSEL73's error return. Returns false.
bool select_input_failed(int& IERR, int STATUS)
{
  IERR = STATUS;
  error_return("CSEL73", IERR);
  return false;
}

//! A read at P of F that failed: its lines (of the pointer table for -7324, else of the file)
//! and STATUS. Returns false.
bool select_read_error(int F, int P, int STATUS, int& IERR)
{
  platform::write(listing(),
                  STATUS == -rdb::TABLE_READ_ERROR
                    ? "('     Error reading pointer table.')"
                    : "('     Error reading addressable result file.')");
  platform::write(listing(), POS_FMT, F, P);
  return select_input_failed(IERR, STATUS);
}

//! The "RESULTS" block of IREF (0: the first) in the key-block chain of F: P receives the
//! position of its header table, NSPI the words per integer. Reference 1 not found falls back
//! to the first superelement (IERR 7345, IREF the one found); another not found is 7345.
bool find_results_block(int F, int& IREF, int& P, int& NSPI, int& IERR)
{
  int p = 1;
  int C = 1;
  NSPI = 1;
  for (int walked = 0;; ++walked) {
    Head b;
    if (walked >= MAX_WALK || !read_head(F, p, 1, b)) {
      if (walked >= MAX_WALK)
        shell::SAFE.IERR() = 0;
      return select_read_error(F, p, -rdb::ADDRESSABLE_READ_ERROR, IERR);
    }
    const std::string_view key = b.key.trimmed();
    if (print_level() >= 3)
      platform::write(listing(), "('     CSEL73, Text: ',A8,' Record:')", b.key);
    std::array<int, 6> data{}; // the length word and the first data words
    const auto read_data = [&] {
      const int n = std::clamp(b.L, 1, 6);
      return read_single(F, p + b.NW, std::span<int>(data).first(static_cast<std::size_t>(n)));
    };
    if (key == "HELVIK" || key == "SCRATCH") {
      NSPI = 1;
      if (b.L > 3) {
        if (!read_data())
          return select_read_error(F, p, -rdb::ADDRESSABLE_READ_ERROR, IERR);
        NSPI = data[3];
      }
      p = step_position(p, static_cast<long long>(b.NW) + b.L);
    } else if (key == "ALLOCATE") {
      p = step_position(p, static_cast<long long>(b.NW) + b.L);
    } else if (key == "RESULTS") {
      if (!read_data())
        return select_read_error(F, p, -rdb::ADDRESSABLE_READ_ERROR, IERR);
      if (print_level() >= 5)
        platform::write(
          listing(), "('     CSEL73, Text: ',A8,5I8)", b.key, std::span<int>(data).subspan(1, 5));
      if (IREF == data[1] || IREF == 0) {
        IREF = data[1];
        P = NSPI == 2 ? data[1] : data[2];
        return true;
      }
      p = step_position(p, static_cast<long long>(b.NW) + b.L);
    } else if (key == "IEXT") {
      if (!read_data())
        return select_read_error(F, p, -rdb::ADDRESSABLE_READ_ERROR, IERR);
      p = NSPI == 2 ? data[1] : data[2];
    } else if (key == "IEND") {
      IERR = rdb::REFERENCE_NOT_FOUND;
      shell::SAFE.IERR() = 0;
      if (print_level() >= 1)
        platform::write(listing(), "('     Specified Reference not found. IREF:',I8)", IREF);
      if (IREF != 1)
        return false;
      IREF = 0; // reference 1 falls back to the first superelement
      p = 1;
    } else {
      if (C >= 1000) {
        shell::SAFE.IERR() = 0;
        if (print_level() >= 1) {
          platform::write(listing(), "('     Superelement result data not found. IREF:',I8)", IREF);
          platform::write(listing(), "('     CSEL73, Text: ',A8)", b.key);
        }
        return select_input_failed(IERR, -rdb::RESULT_NOT_FOUND);
      }
      ++C;
      p = step_position(p, static_cast<long long>(b.NW) + b.L);
    }
    if (p < 1)
      return select_read_error(F, p, -rdb::ADDRESSABLE_READ_ERROR, IERR);
  }
}

//! The header table "PTAB" at P of F: BASE receives its base and SLOTS its slots 0 .. T, the
//! positions of the groups' header records.
bool read_header_table(int F, int P, int NSPI, int& BASE, std::vector<int>& SLOTS, int& IERR)
{
  Head t;
  if (!read_head(F, P, NSPI, t))
    return select_read_error(F, P, -rdb::TABLE_READ_ERROR, IERR);
  if (!(t.key == "PTAB")) {
    platform::write(listing(), "(' *** Pointer table header is empty or destroyed.')");
    platform::write(listing(), "('     File:',I4,' Pointer:',I12,' Text: ',A8)", F, P, t.key);
    platform::write(listing(), "('     Header:')");
    return select_input_failed(IERR, -rdb::TABLE_CORRUPTED);
  }
  if (t.L < 5 || t.L > 9) {
    platform::write(listing(), "(' *** Pointer table header is empty or destroyed.')");
    return select_input_failed(IERR, -rdb::TABLE_CORRUPTED);
  }
  std::array<int, 9> td{};
  if (P > INT_MAX - 16)
    return select_input_failed(IERR, -rdb::TABLE_CORRUPTED);
  if (!read_int(F, P + t.NW, std::span<int>(td).first(static_cast<std::size_t>(t.L))))
    return select_read_error(F, P, -rdb::TABLE_READ_ERROR, IERR);
  const int T = td[3] % 8192;
  BASE = td[2];
  if (T < 0 || step_position(P, t.NW + t.L) == 0 || BASE < 0 || BASE > INT_MAX - 8192)
    return select_input_failed(IERR, -rdb::TABLE_CORRUPTED);
  SLOTS.assign(static_cast<std::size_t>(T) + 1, 0);
  if (!read_int(F, P + t.NW + t.L, SLOTS))
    return select_read_error(F, P + t.NW + t.L, -rdb::TABLE_READ_ERROR, IERR);
  return true;
}

//! The header words of entry IND from the stored header H (its words D): an expanded header
//! (more than 5 words) holds the second and third ranges itself, a short one packs them into
//! NWTAB and NWALL (5 decimal digits each for two references, 3 for three).
void unpack_header(int IND, const Head& H, const std::array<int, 9>& D)
{
  PTHEAD.NRTAB(IND) = D[1];
  PTHEAD.IPTAB(IND) = D[2];
  PTHEAD.NWTAB(IND) = D[3];
  PTHEAD.NWALL(IND) = D[4];
  const int code_nref = D[1] % 10;
  int& nwtab = PTHEAD.NWTAB(IND);
  int& nwall = PTHEAD.NWALL(IND);
  if (H.L > 5) {
    PTHEAD.highest2(IND) = D[5];
    PTHEAD.range2(IND) = D[6];
    PTHEAD.highest3(IND) = H.L > 7 ? D[7] : 0;
    PTHEAD.range3(IND) = H.L > 7 ? D[8] : 0;
    PTHEAD.cursor2(IND) = PTHEAD.cursor3(IND) = 0;
    if (print_level() >= 3)
      platform::write(
        listing(), "('     Expanded pointer table header ',A8,' read from file.')", H.key);
  } else if (code_nref == 2) {
    PTHEAD.highest2(IND) = nwtab % 100000;
    nwtab /= 100000;
    PTHEAD.range2(IND) = nwall % 100000;
    nwall /= 100000;
  } else if (code_nref == 3) {
    PTHEAD.highest3(IND) = nwtab % 1000;
    PTHEAD.highest2(IND) = nwtab % 1000000 / 1000;
    nwtab /= 1000000;
    PTHEAD.range3(IND) = nwall % 1000;
    PTHEAD.range2(IND) = nwall % 1000000 / 1000;
    nwall /= 1000000;
  } else {
    PTHEAD.highest2(IND) = PTHEAD.highest3(IND) = PTHEAD.range2(IND) = PTHEAD.range3(IND) = 0;
  }
  if (H.L == 5 && (code_nref == 2 || code_nref == 3) && print_level() >= 1)
    platform::write(listing(), "('     Pointer table header ',A8,' expanded in memory.')", H.key);
}

//! The group of slot K (its header record at Q of F) made active for superelement IREF: the
//! entry of its name on F, else the next free one after LAST (LAST receives it). An empty
//! header is skipped with IERR 7337; a group that loads clears it.
bool restore_group(int F, int Q, int K, int NSPI, int BASE, int IREF, int& LAST, int& IERR)
{
  Head h;
  if (!read_head(F, Q, NSPI, h))
    return select_read_error(F, Q, -rdb::TABLE_READ_ERROR, IERR);
  if (h.words[0] == 0) {
    IERR = rdb::TABLE_CORRUPTED;
    platform::write(listing(), "(' *** Pointer table header is empty or destroyed.')");
    platform::write(listing(), POS_FMT, F, Q);
    platform::write(listing(), "('     Header:',6I10)", std::span<int>(h.words));
    return true;
  }
  if (h.key.trimmed().empty() || h.L < 5 || h.L > 9 || Q > INT_MAX - 16) {
    platform::write(listing(), "(' *** Pointer table header is empty or destroyed.')");
    platform::write(listing(), "('     File:',I4,' Pointer:',I12,' Text: ',A8)", F, Q, h.key);
    return select_input_failed(IERR, -rdb::TABLE_CORRUPTED);
  }
  int ind = 0, nref = 0, type = 0, status = 0;
  LOCI73(h.key.view(), ind, nref, type, status);
  IERR = 0; // a group that loads clears the 7337 of an empty header skipped before it
  int entry = ind > 0 && PTHEAD.IFTAB(ind) == F ? PTHEAD_Block::entry(ind) : 0;
  for (int e = LAST + 1; entry == 0 && e <= PTHEAD_ENTRIES; ++e) {
    const auto ie = static_cast<std::size_t>(e);
    const int ei = PTHEAD_Block::index(e);
    if ((PTHEAD.name[ie] == h.key && PTHEAD.IFTAB(ei) == F) ||
        (PTHEAD.name[ie].trimmed().empty() && PTHEAD.IFTAB(ei) == 0))
      entry = e;
  }
  if (entry == 0) {
    platform::write(listing(), "('     Maximum number of Pointer tables exceeded.')");
    return select_input_failed(IERR, -rdb::TOO_MANY_TABLE_HEADERS);
  }
  LAST = entry;
  PTHEAD.NACT = std::max(PTHEAD.NACT, entry);
  PTHEAD.name[static_cast<std::size_t>(entry)] = h.key.view();
  std::array<int, 9> d{};
  if (!read_int(F, Q + h.NW, std::span<int>(d).first(static_cast<std::size_t>(h.L))))
    return select_read_error(F, Q, -rdb::TABLE_READ_ERROR, IERR);
  const int ind2 = PTHEAD_Block::index(entry);
  PTHEAD.header_position(ind2) = Q;
  PTHEAD.IFTAB(ind2) = F;
  unpack_header(ind2, h, d);
  PTHEAD.IATAB(ind2) = 0;
  PTHEAD.IDSEQ(ind2) = 0;
  PTHEAD.IPSEQ(ind2) = 0;
  PTHEAD.traversal(ind2) = PTHEAD.order;
  PTHEAD.header_slot(ind2) = BASE + K;
  PTHEAD.superelement(ind2) = IREF;
  if (print_level() >= 3)
    platform::write(listing(),
                    "('     CSEL73, Data group restored, IDGR: ',A8,4I8)",
                    h.key,
                    ind2,
                    PTHEAD.NRTAB(ind2),
                    PTHEAD.NWTAB(ind2));
  return true;
}

} // namespace

void CSEL73(int& IREF, int& IERR)
{
  IERR = 0;
  if (!RFTAB.input_is("HELVIK")) {
    if (shell::SAFE.IERR() < 0)
      select_read_error(
        RFTAB.input > 0 ? RFTAB.in().unit : 0, 0, -rdb::ADDRESSABLE_READ_ERROR, IERR);
    return;
  }
  ResultsFile& in = RFTAB.in();
  if (IREF == in.selected)
    return;
  in.selected = -1;
  const int F = in.unit;
  release_input_groups(F);
  int P = 0;
  int NSPI = 1;
  if (!find_results_block(F, IREF, P, NSPI, IERR))
    return;
  const int status_so_far = IERR; // 7345 of a fall-back to the first superelement
  in.header_table = P;
  int base = 0;
  std::vector<int> slots;
  if (!read_header_table(F, P, NSPI, base, slots, IERR))
    return;
  int last = 0;
  for (int k = 1; k < static_cast<int>(slots.size()); ++k) {
    const int Q = slots[static_cast<std::size_t>(k)];
    if (Q > 0 && !restore_group(F, Q, k, NSPI, base, IREF, last, IERR))
      return;
  }
  if (IERR == 0)
    IERR = status_so_far;
  in.selected = IREF;
}

void RSEL73(int& IERR)
{
  IERR = 0;
  if (RFTAB.output_is("HELVIK")) {
    int mode = 0;
    const bool split = vks::SPLM00("GET", "SPLIT", mode);
    const int in = RFTAB.input > 0 ? RFTAB.in().unit : -1;
    const int out = RFTAB.out().unit;
    for (int i = PTHEAD.NACT; i >= 1; --i) {
      const int ind = PTHEAD_Block::index(i);
      platform::FixedText<8>& name = PTHEAD.name[static_cast<std::size_t>(i)];
      const int f = PTHEAD.IFTAB(ind);
      if (name.trimmed().empty() || (f != in && f != out))
        continue;
      if (!split && (name == "HIERARCH" || name == "HSUPTRAN"))
        continue;
      if (print_level() >= 3)
        platform::write(listing(),
                        "('     RSEL73, Release of data group, IDGR: ',A8,4I8)",
                        name,
                        PTHEAD.ref_count(ind),
                        ind,
                        PTHEAD.NWALL(ind));
      if (PTHEAD.NWALL(ind) < 0) {
        int status = 0;
        interface::toolkit::QEFUFR(PTHEAD.IATAB(ind), status);
        if (status < 0) {
          IERR = -rdb::SCRATCH_NOT_LOCATED;
          platform::write(
            listing(), "(' *** ERROR RSEL73, FLAG=',I6,' Scratch array not located.')", IERR);
          return;
        }
      }
      name.fill();
      for (int k = 1; k <= 12; ++k)
        PTHEAD.hw(ind, k) = 0;
      if (i == PTHEAD.NACT)
        --PTHEAD.NACT;
    }
    PTHEAD.cached_in = PTHEAD.cached_out = 0;
    RFTAB.out().header_table = 0;
    RFTAB.out().selected = -1;
  }
  if (RFTAB.input_is("HELVIK")) {
    RFTAB.in().header_table = 0;
    RFTAB.in().selected = -1;
  }
}

namespace {

//! IERR = STATUS with PSEL73's error return. Returns false.
bool select_failed(int& IERR, int STATUS)
{
  IERR = STATUS;
  error_return("PSEL73", IERR);
  return false;
}

//! The lines of a failed pointer-table write: the group NAME, the file, position and size.
void slot_write_error(std::string_view NAME, int FILE, int POS, int SIZE)
{
  platform::write(listing(), "('     Error writing to pointer table.','IDGR: ',A8)", NAME);
  platform::write(listing(), "(' FILE:',I4,' POINTER:',I12,' SIZE:',I12)", FILE, POS, SIZE);
}

//! The superelement's header table "PTAB" of T slots made and completed; PTAB receives its
//! header index.
bool make_header_table(int T, int& PTAB, int& IERR)
{
  const std::array<int, 3> range{T, 0, 0};
  PTAB73("PTAB", range, 1, IERR);
  if (IERR < 0)
    return false;
  IERR = 0;
  int nref = 0, type = 0, status = 0;
  LOCO73("PTAB", PTAB, nref, type, status);
  if (PTAB == 0)
    return select_failed(IERR, -rdb::TABLE_CREATE_FAILED);
  if (PTHEAD.NWALL(PTAB) < 0) {
    PTCL73("PTAB", IERR);
    if (IERR < 0)
      return false;
    IERR = 0;
  }
  return true;
}

//! The header of active group I, on output file F, saved for superelement IREF: its table
//! completed, its header record written (PHED73; a group without a file or table gets the
//! lines of a failed write only), its slot BASE + I noted. SLOT receives the position of its
//! header record (0: no file).
bool save_group_header(int IREF, int BASE, int I, int& SLOT, int& IERR)
{
  const int ind = PTHEAD_Block::index(I);
  const platform::FixedText<8>& name = PTHEAD.name[static_cast<std::size_t>(I)];
  PTHEAD.superelement(ind) = IREF;
  if (PTHEAD.NWALL(ind) < 0) {
    PTCL73(name.view(), IERR);
    if (IERR < 0)
      return false;
    IERR = 0;
  }
  if (PTHEAD.IFTAB(ind) < 1 || PTHEAD.IPTAB(ind) < 3) {
    slot_write_error(name.view(), PTHEAD.IFTAB(ind), PTHEAD.IPTAB(ind), PTHEAD.NWTAB(ind));
  } else {
    int st = 0;
    PHED73(name.view(), ind, PTHEAD.ref_count(ind), st);
    if (st < 0)
      return select_failed(IERR, -rdb::TABLE_WRITE_ERROR);
  }
  SLOT = PTHEAD.IFTAB(ind) < 1 ? 0 : PTHEAD.header_position(ind);
  PTHEAD.header_slot(ind) = BASE + I;
  if (print_level() >= 3)
    platform::write(
      listing(),
      "('     PSEL73, Data group header saved,',' IDGR: ',A8,' NREF:',I4,' IND:',I4,' NWALL:',I10)",
      name,
      PTHEAD.ref_count(ind),
      ind,
      PTHEAD.NWALL(ind));
  return true;
}

//! The headers of the active groups on output file F that belong to no other superelement,
//! saved for IREF, their positions written to the first T slots of the header table (at BASE
//! when it has a place on the file); the entry of the header table itself (PTAB) blanked.
bool save_group_headers(int IREF, int F, int T, int PTAB, int BASE, int& IERR)
{
  const int ptab_entry = PTHEAD_Block::entry(PTAB);
  for (int i = PTHEAD.NACT; i >= 1; --i) {
    const int ind = PTHEAD_Block::index(i);
    platform::FixedText<8>& name = PTHEAD.name[static_cast<std::size_t>(i)];
    int slot = 0;
    if (i == ptab_entry) {
      name.fill();
      if (i == PTHEAD.NACT)
        --PTHEAD.NACT;
    } else if (!name.trimmed().empty() && PTHEAD.IFTAB(ind) == F &&
               (PTHEAD.superelement(ind) == 0 || PTHEAD.superelement(ind) == IREF)) {
      if (!save_group_header(IREF, BASE, i, slot, IERR))
        return false;
    }
    if (i <= T && BASE > 0 && !put_int(F, BASE + i, slot)) {
      slot_write_error(name.view(), F, BASE + i, T);
      return select_failed(IERR, -rdb::TABLE_WRITE_ERROR);
    }
  }
  return true;
}

// The walk of the key-block chain of output file F for superelement IREF (header table at
// header): the block at hand, the size of a new extent, the last word of the current one, the
// blocks passed and the words per integer.
struct KeyWalk {
  int F = 0;
  int IREF = 0;
  int header = 0;
  int p = 1;
  int S = 512;
  int E = 512;
  int C = 1;
  int NSPI = 1;
};

//! The lines of a failed write of key block B, -7315. Returns false.
bool key_write_failed(const KeyWalk& K, const Head& B, int& IERR)
{
  platform::write(listing(),
                  "('     Error writing to addressable results file.','CTEXT: ',A8,' FILE:',I4)",
                  B.key,
                  K.F);
  return select_failed(IERR, -rdb::ADDRESSABLE_WRITE_ERROR);
}

//! IREF's own "RESULTS" block B (its words DATA) pointed at the new header table (IERR 7342),
//! the "PTAB" record it pointed at before given back.
bool replace_results_block(const KeyWalk& K, const Head& B, std::span<const int> DATA, int& IERR)
{
  const int F = K.F;
  const int O = K.NSPI == 2 ? DATA[1] : DATA[2];
  std::array<int, 5> block{5, K.IREF, K.header, 0, 0};
  if (K.NSPI == 2)
    block[1] = K.header;
  if (!write_single(F, K.p + B.NW, block))
    return key_write_failed(K, B, IERR);
  IERR = rdb::SAME_REFERENCE_EXISTS;
  vks::FLSH02(F);
  if (shell::SAFE.IERR() < 0)
    return key_write_failed(K, B, IERR);
  Head old;
  if (O > 0 && read_head(F, O, K.NSPI, old) && old.key == "PTAB") {
    std::array<int, 4> od{};
    if (read_int(F, O + old.NW, od)) {
      const int N1 = od[3] & ~(1 << 30);
      vks::REMI03(F, O, old.NW + old.L + 1 + N1);
      if (shell::SAFE.IERR() > 0)
        shell::SAFE.IERR() = 0;
    }
  }
  if (shell::SAFE.IERR() < 0) {
    platform::write(listing(), "('     Error reading pointer table.')");
    return select_failed(IERR, -rdb::TABLE_READ_ERROR);
  }
  if (print_level() >= 2)
    platform::write(listing(),
                    "('     Superelement reference already exists, ','IDGR: ',A8,' IREF:',I8)",
                    B.key,
                    K.IREF);
  return true;
}

//! At the "IEND" block B: a "RESULTS" block of IREF and a new "IEND" written in its place, after
//! an "IEXT" block to a new extent when the current one has no room for them.
bool append_results_block(KeyWalk& K, const Head& B, int& IERR)
{
  const int F = K.F;
  const PackedName k_results = pack_name("RESULTS");
  const PackedName k_iend = pack_name("IEND");
  if (K.E <= K.p + 10 + 2 * B.NW) {
    int f = F;
    const int size = K.S < 1 ? 512 : K.S;
    const int X = vks::IAMS03(f, size);
    if (shell::SAFE.IERR() < 0) {
      platform::write(listing(), "('     Error in allocation of result file record.')");
      return select_failed(IERR, -rdb::RECORD_ALLOCATION_ERROR);
    }
    const PackedName k_iext = pack_name("IEXT");
    std::vector<int> iext(k_iext.words.begin(), k_iext.words.begin() + k_iext.NW);
    if (K.NSPI == 2)
      iext.insert(iext.end(), {5, X, X, size, size});
    else
      iext.insert(iext.end(), {5, 0, X, size, 0});
    if (!write_single(F, K.p, iext))
      return key_write_failed(K, B, IERR);
    K.p = X;
    K.E = X + size - 1;
  }
  std::vector<int> blocks(k_results.words.begin(), k_results.words.begin() + k_results.NW);
  if (K.NSPI == 2)
    blocks.insert(blocks.end(), {5, K.header, K.header, 0, 0});
  else
    blocks.insert(blocks.end(), {5, K.IREF, K.header, 0, 0});
  blocks.insert(blocks.end(), k_iend.words.begin(), k_iend.words.begin() + k_iend.NW);
  blocks.insert(blocks.end(), {5, 0, 0, 0, 0});
  if (!write_single(F, K.p, blocks))
    return key_write_failed(K, B, IERR);
  vks::FLSH02(F);
  if (shell::SAFE.IERR() < 0)
    return key_write_failed(K, B, IERR);
  return true;
}

//! The "RESULTS" block of IREF in the key-block chain: replaced, or added before "IEND". The
//! walk notes the words per integer ("HELVIK", "SCRATCH"), the extent size ("ALLOCATE") and
//! follows "IEXT" to the next extent.
bool enter_results_block(KeyWalk& K, int& IERR)
{
  const int F = K.F;
  bool done = false;
  for (int walked = 0; !done; ++walked) {
    Head b;
    if (walked >= MAX_WALK || !read_head(F, K.p, 1, b)) {
      platform::write(listing(), "('     Error reading pointer table.')");
      return select_failed(IERR, -rdb::TABLE_READ_ERROR);
    }
    std::array<int, 12> data{};
    const int n = std::clamp(b.L, 1, 12);
    if (!read_single(F, K.p + b.NW, std::span<int>(data).first(static_cast<std::size_t>(n)))) {
      platform::write(listing(), "('     Error reading pointer table.')");
      return select_failed(IERR, -rdb::TABLE_READ_ERROR);
    }
    const std::string_view key = b.key.trimmed();
    if (key == "HELVIK" || key == "SCRATCH") {
      K.NSPI = b.L < 4 ? 1 : data[3];
      K.p = step_position(K.p, static_cast<long long>(b.NW) + b.L);
    } else if (key == "ALLOCATE") {
      const int k = 8 * K.NSPI - 1;
      if (k >= 1 && k < n)
        K.S = data[static_cast<std::size_t>(k)] - 1;
      K.p = step_position(K.p, static_cast<long long>(b.NW) + b.L);
    } else if (key == "IEXT") {
      if (K.NSPI == 2) {
        K.p = data[1];
        K.E = data[1] + data[4] - 1;
      } else {
        K.p = data[2];
        K.E = data[2] + data[3] - 1;
      }
    } else if (key == "RESULTS" && data[1] != K.IREF) {
      K.p = step_position(K.p, static_cast<long long>(b.NW) + b.L);
    } else if (key == "RESULTS") {
      if (!replace_results_block(K, b, data, IERR))
        return false;
      done = true;
    } else if (key == "IEND") {
      if (!append_results_block(K, b, IERR))
        return false;
      done = true;
    } else {
      if (K.C > 999) {
        platform::write(listing(), "('     Impossible to update file key table.')");
        return select_failed(IERR, -rdb::KEY_TABLE_UPDATE_FAILED);
      }
      ++K.C;
      K.p = step_position(K.p, static_cast<long long>(b.NW) + b.L);
    }
    if (K.p < 1) {
      platform::write(listing(), "('     Impossible to update file key table.')");
      return select_failed(IERR, -rdb::KEY_TABLE_UPDATE_FAILED);
    }
  }
  return true;
}

} // namespace

void PSEL73(int IREF, int& IERR)
{
  IERR = 0;
  if (!RFTAB.output_is("HELVIK"))
    return;
  if (IREF == 0)
    platform::write(
      listing(),
      "('  ** Superelement reference',I4,' should not be used.','     it may not be uniquely restored.')",
      IREF);
  const int F = RFTAB.out().unit;
  const int T = PTHEAD.NACT;
  int ptab = 0;
  if (!make_header_table(T, ptab, IERR))
    return;
  PTHEAD.cached_in = 0;
  const int ptab_entry = PTHEAD_Block::entry(ptab);
  const int header = PTHEAD.header_position(ptab);
  const int base = PTHEAD.IPTAB(ptab);
  RFTAB.out().header_table = header;
  // The table's reference and size in the two words before its slots.
  if (PTHEAD.IFTAB(ptab) > 0 && base > 2) {
    if (!put_int(F, base, IREF) || !put_int(F, base - 2, T)) {
      slot_write_error("PTAB", F, base, T);
      return (void)select_failed(IERR, -rdb::TABLE_WRITE_ERROR);
    }
  }
  if (!save_group_headers(IREF, F, T, ptab, base, IERR))
    return;
  KeyWalk walk{.F = F, .IREF = IREF, .header = header};
  if (!enter_results_block(walk, IERR))
    return;
  PTHEAD.clear(ptab_entry);
  if (RFTAB.input > 0)
    RFTAB.in().selected = IREF;
}

} // namespace helvik
