// saverest.cpp: SAVE04 and ADDF04, the save and the restore of records chosen by a mask.
#include "vks/saverest.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/recio.h"
#include "shell/safe.h"
#include "vks/alloc.h"
#include "vks/area.h"
#include "vks/cdarray.h"
#include "vks/elemtype.h"
#include "vks/savefile.h"
#include "vks/savemat.h"
#include "vks/timing.h"

namespace vks {

namespace {

// clang-format off
constexpr std::string_view SAVE04_ENTER_FMT = "(/5X,'ENTERING SAVE04 : ISFILE=',I4,' MARK=',2I5,' NMASK=',I3,' MASK=')";
constexpr std::string_view MASK_FMT = "(10I10)";
constexpr std::string_view SAVED_CDMD_FMT = "(5X,'SAVED FREE CD OR MD',19X,'WITH MASK=',6I7)";
constexpr std::string_view SAVED_SM_FMT = "(5X,'SAVED FREE SUPERMATRIX',16X,'WITH MASK=',5I7)";
constexpr std::string_view SAVED_111_FMT = "(5X,'SAVED FREE DATA TYPE 111',14X,'WITH MASK=',6I7)";
constexpr std::string_view IGNORED_CALL_FMT = "(///' *** WARNING FROM SAVE04 ***'/5X,'ERROR FLAG =',I3/5X,'THIS CALL ON SAVE04 IGNORED')";
constexpr std::string_view SAVE04_LEAVE_FMT = "(/5X,'LEAVING SAVE04')";
constexpr std::string_view FINISHED_SAVING_FMT = "(/5X,'FINISHED SAVING OF RECORD WITH MARK(1)=',I6,' MARK(2)=',I6)";
constexpr std::string_view IN_ERROR_FMT = "(5X,'RECORD IS IN ERROR')";
constexpr std::string_view ERROR_FMT = "(///' *** ERROR RETURN FROM ',A6,' ***'/5X,'ERROR FLAG =',I3)";
constexpr std::string_view IMASK_FMT = "(5X,'IMASK=',I3)";
constexpr std::string_view ADDF04_ENTER_FMT = "(/2X,'ENTERING ADDF04 : IFLAG=',I3,' IARR=',I3,' IFILE=',I3,' IAF=',I3,' IAFREE=',I3,' NPMARK=',I4,' NNMARK=',I4/2X,'-LDSTOP',I7)";
constexpr std::string_view MPMARK_FMT = "(' MPMARK=')";
constexpr std::string_view MNMARK_FMT = "(' MNMARK=')";
constexpr std::string_view RECORD_FMT = "(5X,'SAVE RECORD WITH ID. MARK',2I10,A)";
constexpr std::string_view LOADED_111_FMT = "(5X,'LOADED FREE DATA TYPE 111',14X,'WITH MASK=',5I7)";
constexpr std::string_view LOADED_SM_FMT = "(5X,'LOADED FREE SUPERMATRIX',16X,'WITH MASK=',5I7)";
constexpr std::string_view LOADED_CDMD_FMT = "(5X,'LOADED FREE CD OR MD',19X,'WITH MASK=',6I7)";
constexpr std::string_view BAD_RECORD_FMT = "(///' *** WARNING FROM ADDF04 ***'/5X,'ERROR FLAG =',I3/5X,'ERROR WHEN PROCESSING RECORD WITH ID. MARK',2I10)";
constexpr std::string_view MD_IN_NEGATIVE_MODE_FMT = "(' *** ERROR IN CODE ADDF04, SAVE FILE CONTAINS MD DATA'/' IDATYP=',I6,' IFIL=',I6,' IFLAG=',I6)";
constexpr std::string_view FINISHED_LOADING_FMT = "(/5X,'FINISHED LOADING OF FILE',I3/5X,'NO. OF RECORDS LOADED   :',I5/5X,'NO. OF RECORDS IGNORED  :',I5/5X,'NO. OF RECORDS IN ERROR :',I5/5X,'LEAVING ADDF04 : IPFREE=',I8,' NFREE=',I6)";
// clang-format on

constexpr int ELEMENT_TABLE = 11;
constexpr int POINTER_BLOCKS = 12;
constexpr int SUBELEMENTS = 14;

int print_unit()
{
  return shell::SAFE.IW();
}

// Word W (1-based) of a mask held in a span, 0 beyond it.
int word(std::span<const int> MASK, int W)
{
  return W >= 1 && W <= static_cast<int>(MASK.size()) ? MASK[static_cast<std::size_t>(W - 1)] : 0;
}

int element_types()
{
  return shell::SAFE.word_no(39);
}

int entry_length()
{
  return shell::SAFE.word_no(29);
}

// Word W of element type E's entry in the element-type table.
int element_word(int E, int W)
{
  return ICDR00(ELEMENT_TABLE, (E - 1) * entry_length() + W);
}

// The end of a record: two end-of-record blocks and a step back, so that the file ends with
// its end marker and is positioned on the second dummy block for the next record.
void end_record(int ISFILE)
{
  SDUM04();
  SDUM04();
  TPMB04(ISFILE);
}

} // namespace

void SAVE04(int ISFILE, std::span<const int, 2> MARK, int NMASK, std::span<const int> MASK)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0)
    return;
  const int unit = print_unit();
  const int isf = std::abs(ISFILE);
  const int shown = std::clamp(NMASK, 0, std::min(MAX_MASK, static_cast<int>(MASK.size())));
  const auto enter = [&] {
    platform::write(unit, SAVE04_ENTER_FMT, isf, MARK[0], MARK[1], NMASK);
    if (shown > 0)
      platform::write(unit, MASK_FMT, MASK.first(static_cast<std::size_t>(shown)));
  };
  float treal = 0.f;
  float tcpu = 0.f;
  float tchan = 0.f;
  if (S.IPSWSA() > 0) {
    enter();
    TIMS00(treal, tcpu, tchan, 2);
  }
  bool started = false; // the control block's place was prepared: the record must be ended
  int k = 0;            // the mask position being processed
  const auto leave = [&] {
    if (S.IPSWSA() > 0) {
      platform::write(unit, SAVE04_LEAVE_FMT);
      TIMS00(treal, tcpu, tchan, 3);
    }
    if (S.IPSWSA() >= 0) {
      platform::write(unit, FINISHED_SAVING_FMT, MARK[0], MARK[1]);
      if (S.IERR() < 0)
        platform::write(unit, IN_ERROR_FMT);
    }
  };
  const auto fail = [&](int CODE) {
    S.IERR() = CODE;
    platform::write(unit, ERROR_FMT, "SAVE04", CODE);
    enter();
    platform::write(unit, IMASK_FMT, k);
    // Only a record that was begun needs its end: before SADM04 succeeded the work area may not
    // even hold the buffers.
    if (CODE != -2 && started) {
      S.IERR() = 0;
      end_record(isf);
      S.IERR() = CODE;
    }
    leave();
  };

  // Arguments. The control block must fit in one block of the file (4 + NMASK words).
  if (isf < 1 || isf > S.NSF() || NMASK < 1 || NMASK > MAX_MASK ||
      NMASK > static_cast<int>(MASK.size()))
    return fail(-2);
  if (4 + NMASK > area(save_packet(isf) + PX_NWSI))
    return fail(-2);
  if (MARK[0] != 0 && std::abs(MARK[0]) > element_types())
    return fail(-2);
  SADM04(isf);
  if (S.IERR() < 0)
    return fail(S.IERR() == -2 ? -2 : -1);
  started = true;
  SCON04(MARK, NMASK, MASK);
  if (S.IERR() < 0)
    return fail(-1);

  const auto element_type = [&](int E) {
    STYP04(E, NMASK, MASK, ISFILE);
    const int r = S.IERR();
    if (r >= 0)
      return 0;
    return r == -1 ? -1 : (r == -2 || r == -5) ? -5 : -3;
  };

  if (MARK[0] > 0) {
    if (const int code = element_type(MARK[0]); code < 0)
      return fail(code);
  } else if (MARK[0] == 0) {
    k = 1;
    while (k + 4 <= NMASK) {
      const int code = word(MASK, k);
      const int w4 = word(MASK, k + 3);
      const int w5 = word(MASK, k + 4);
      const int w6 = word(MASK, k + 5);
      // A six-word entry needs its sixth word inside the mask.
      const bool six = code == 11 || code == 12 || code == 13 || code == 111;
      if (six && k + 5 > NMASK)
        return fail(-3);
      if (code == 11 || code == 12) {
        if (code == 11 || ISFILE > 0) {
          const std::array<int, 1> c{code};
          STOR04(1, 0, 0, c, 0);
          if (S.IERR() >= 0)
            STOR04(w6, w4, w5, {}, code - 10);
          if (S.IERR() < 0)
            return fail(S.IERR() == -2 ? -3 : -1);
        }
        if (S.IPSWSA() >= 2)
          platform::write(unit, SAVED_CDMD_FMT, MASK.subspan(static_cast<std::size_t>(k - 1), 6));
        k += 6;
      } else if (code == 10) {
        SSPM04(w4, w5, ISFILE);
        if (const int r = S.IERR(); r < 0)
          return fail(r == -1 ? -1 : r == -2 ? -3 : -5);
        if (S.IPSWSA() >= 2)
          platform::write(unit, SAVED_SM_FMT, MASK.subspan(static_cast<std::size_t>(k - 1), 5));
        k += 5;
      } else if (code == 13 || code == 111) {
        if (code == 13)
          SMAC04(ISFILE);
        else
          SCMD09(w4, w5, w6, 1, ISFILE);
        if (const int r = S.IERR(); r < 0)
          return fail(r == -2 ? -3 : -1);
        if (S.IPSWSA() >= 2)
          platform::write(unit, SAVED_111_FMT, MASK.subspan(static_cast<std::size_t>(k - 1), 6));
        k += 6;
      } else {
        return fail(-3);
      }
    }
    k = 0;
  } else {
    const int e = -MARK[0];
    const int n = element_word(e, 1);
    if (S.IERR() < 0)
      return fail(-1);
    if (n == 0) {
      platform::write(unit, IGNORED_CALL_FMT, 1);
      enter();
      S.IERR() = 1;
    } else if (n < 0) {
      // n is a word of the element table, which a load copies from the file as it stands: the
      // type it names (-n) is formed in 64 bits, where the lowest int has its negation.
      if (-static_cast<long long>(n) > element_types())
        return fail(-4);
      if (element_word(-n, 1) == 0) {
        if (const int code = element_type(-n); code < 0)
          return fail(code);
      }
      if (S.IERR() < 0)
        return fail(-1);
    } else {
      const int q = element_word(e, 13);
      int at = ICDR00(POINTER_BLOCKS, q + 13);
      if (S.IERR() < 0)
        return fail(-1);
      std::vector<bool> seen(static_cast<std::size_t>(element_types()) + 1, false);
      for (int i = 0; i < n; ++i) {
        const int sub = ICDR00(SUBELEMENTS, at + i);
        if (S.IERR() < 0)
          return fail(-1);
        if (sub >= 1 && sub <= element_types() && seen[static_cast<std::size_t>(sub)])
          continue;
        if (sub < 1 || sub > element_types())
          return fail(-4);
        seen[static_cast<std::size_t>(sub)] = true;
        if (element_word(sub, 1) == 0) {
          if (const int code = element_type(sub); code < 0)
            return fail(code);
        }
        if (S.IERR() < 0)
          return fail(-1);
      }
      const std::array<int, 1> zero{0};
      STOR04(1, 0, 0, zero, 0);
      if (S.IERR() < 0)
        return fail(-1);
    }
  }
  const int kept = S.IERR(); // 1 after the warning
  if (kept > 0)
    S.IERR() = 0;
  end_record(isf);
  if (S.IERR() < 0)
    return fail(-1);
  S.IERR() = kept;
  leave();
}

namespace {

// What the entries of a data record need from ADDF04: the listing unit, the load mode, the
// MD-file as given and as used, the CD-array for code 11's data, and the free array with its
// next word. An entry's outcome: 0 loaded, 1 or 2 in error (how LCON04 goes on), negative: the
// load ends with that code.
struct DataRecordLoad {
  int unit = 0;
  int mode = 0;
  int IFILE = 0;
  int IFIL = 0;
  int IARR = 0;
  int free_array = 0;
  int& running;
};

//! Whether MARK matches one of the N pairs of PAIRS (a 0 word matches any).
bool mark_matches(std::span<const int> PAIRS, int N, const std::array<int, 2>& MARK)
{
  for (int i = 0; i < N; ++i) {
    const int a = PAIRS[static_cast<std::size_t>(2 * i)];
    const int b = PAIRS[static_cast<std::size_t>(2 * i + 1)];
    if ((a == 0 || a == MARK[0]) && (b == 0 || b == MARK[1]))
      return true;
  }
  return false;
}

//! An element-type record (type MARK[0]) through LTYP04; the outcome.
int load_type_record(const std::array<int, 2>& MARK, int IAF, const DataRecordLoad& D)
{
  LTYP04(MARK[0], IAF, D.IFIL, D.mode);
  const int r = shell::SAFE.IERR();
  if (r == -1 || r < -7)
    return -1;
  if (r == -2)
    return 2;
  return r < 0 ? 1 : 0;
}

//! Code 111 or 13 (the entry's words W): a matrix's data through LCMD09 or LMAC04; the outcome.
int load_matrix_entry(std::span<int, 6> W, const DataRecordLoad& D)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (W[0] == 111)
    LCMD09(W[3], 1, W[4], W[5], D.mode);
  else
    LMAC04(D.mode);
  const int r = S.IERR();
  if (r == -3)
    return 2;
  if (r == -2)
    return 1;
  if (r < 0)
    return -1;
  if (S.IPSWSA() >= 3)
    platform::write(D.unit, LOADED_111_FMT, std::span<const int>(W.first<5>()));
  return 0;
}

//! Codes up to 10 (the entry's words W): a supermatrix through LSPM04, the entry's five words
//! then kept in the free array; the outcome.
int load_supermatrix_entry(std::span<int, 6> W, const DataRecordLoad& D)
{
  shell::SAFE_Block& S = shell::SAFE;
  int file = D.IFIL;
  LSPM04(W[3], W[4], file);
  const int r = S.IERR();
  if (r == -1)
    return -1;
  if (r == -2)
    return 2;
  if (r < 0)
    return 1;
  NCDW01(D.free_array, D.running, 5, std::span<const int>(W.first<5>()));
  if (S.IERR() < 0)
    return -1;
  if (S.IPSWSA() >= 3)
    platform::write(D.unit, LOADED_SM_FMT, std::span<const int>(W.first<5>()));
  return 0;
}

//! Any other code (the entry's words W): the stored code checked, then the data in new space of
//! CD-array IARR (code 11, IARR >= 0) or of the MD-file (code 12, IFILE >= 0), else where the
//! entry says; the entry's six words then kept in the free array. The outcome.
int load_array_entry(std::span<int, 6> W, const DataRecordLoad& D)
{
  shell::SAFE_Block& S = shell::SAFE;
  const int code = W[0];
  // A failure of the stream: the load ends on -1, else the record is in error.
  const auto stream_outcome = [] {
    const int r = shell::SAFE.IERR();
    if (r == -1)
      return -1;
    return r == -3 ? 2 : 1;
  };
  std::array<int, 1> stored{};
  LOAD04(1, 0, 0, stored, 0);
  if (S.IERR() < 0)
    return stream_outcome();
  if (stored[0] != code)
    return 2;
  const int ISTYP = code - 10;
  const int NW = W[5];
  int target = W[4];
  if (code == 11) {
    if (D.IARR >= 0) {
      target = IACD03(D.IARR, NW);
      if (S.IERR() < 0)
        return -1;
      W[3] = D.IARR;
    }
    if (W[3] == D.free_array)
      return -2;
    // Back to the place it was saved from: a place the file gives, any int. The words go only
    // where the array holds words or has handed them out; past that, the pager would create
    // every segment up to the place. Added up in 64 bits.
    if (D.IARR < 0 && NW > 0 && W[3] >= 1 && W[3] <= S.NCDA()) {
      const int reach = cd_reach(W[3]);
      if (S.IERR() < 0)
        return -1;
      if (target < 1 || static_cast<std::int64_t>(target) + NW - 1 > reach)
        return 2;
    }
  } else if (code == 12) {
    if (D.mode < 0) {
      platform::write(D.unit, MD_IN_NEGATIVE_MODE_FMT, code, D.IFILE, D.mode);
      return -1;
    }
    if (D.IFILE >= 0) {
      int file = D.IFIL;
      target = IAMD03(file, NW);
      if (S.IERR() < 0)
        return -1;
      W[3] = file;
    }
  }
  LOAD04(NW, W[3], target, {}, ISTYP);
  if (S.IERR() < 0)
    return stream_outcome();
  W[4] = target;
  NCDW01(D.free_array, D.running, 6, std::span<const int>(W));
  if (S.IERR() < 0)
    return -1;
  if (S.IPSWSA() >= 3)
    platform::write(D.unit, LOADED_CDMD_FMT, std::span<const int>(W));
  return 0;
}

//! A data record: the entries of its mask (111 and 13 six words, up to 10 five, others six)
//! loaded in turn until one is not; the outcome.
int load_data_record(const DataRecordLoad& D)
{
  const int NMASK = SAVCTL.NMASK;
  std::array<int, MAX_MASK + 1> mask{}; // the record's mask, one word beyond it kept 0
  std::copy_n(SAVCTL.MASK.begin(), NMASK, mask.begin());
  for (int k = 1; k + 4 <= NMASK;) {
    const auto W = std::span<int>(mask).subspan(static_cast<std::size_t>(k - 1)).first<6>();
    const int code = W[0];
    int outcome = 0;
    if (code == 111 || code == 13) {
      outcome = load_matrix_entry(W, D);
      k += 6;
    } else if (code <= 10) {
      outcome = load_supermatrix_entry(W, D);
      k += 5;
    } else {
      outcome = load_array_entry(W, D);
      k += 6;
    }
    if (outcome != 0)
      return outcome;
  }
  return 0;
}

} // namespace

void ADDF04(int IFLAG,
            int NPMARK,
            std::span<const int> MPMARK,
            int NNMARK,
            std::span<const int> MNMARK,
            int IARR,
            int IFILE,
            int IAF,
            int IAFREE,
            int& IPFREE,
            int& NFREE)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0)
    return;
  const int unit = print_unit();
  const int nfree_given = NFREE;
  const auto enter = [&] {
    platform::write(
      unit, ADDF04_ENTER_FMT, IFLAG, IARR, IFILE, IAF, IAFREE, NPMARK, NNMARK, nfree_given);
    platform::write(unit, MPMARK_FMT);
    const auto np =
      std::min<std::size_t>(MPMARK.size(), 2 * static_cast<std::size_t>(std::max(NPMARK, 0)));
    if (np > 0)
      platform::write(unit, MASK_FMT, MPMARK.first(np));
    platform::write(unit, MNMARK_FMT);
    const auto nn =
      std::min<std::size_t>(MNMARK.size(), 2 * static_cast<std::size_t>(std::max(NNMARK, 0)));
    if (nn > 0)
      platform::write(unit, MASK_FMT, MNMARK.first(nn));
  };
  float treal = 0.f;
  float tcpu = 0.f;
  float tchan = 0.f;
  if (S.IPSWSA() > 0) {
    enter();
    TIMS00(treal, tcpu, tchan, 2);
  }
  int loaded = 0;
  int ignored = 0;
  int in_error = 0;
  const int isf = std::abs(IFLAG);
  int mode = 1;
  int IFIL = std::abs(IFILE);
  if (IFLAG < 0 && NFREE >= 0) {
    mode = -3;
    IFIL = std::abs(IFILE) + 4;
  } else if (IFLAG < 0) {
    mode = -4;
  }
  NFREE = 0;
  const auto leave = [&] {
    if (S.IPSWSA() > 0) {
      platform::write(unit, FINISHED_LOADING_FMT, isf, loaded, ignored, in_error, IPFREE, NFREE);
      TIMS00(treal, tcpu, tchan, 3);
    }
  };
  const auto fail = [&](int CODE) {
    S.IERR() = CODE;
    platform::write(unit, ERROR_FMT, "ADDF04", CODE);
    enter();
    leave();
  };
  const int free_array = std::abs(IAFREE);
  if (isf < 1 || isf > S.NSF() || NPMARK < 1 || NNMARK < 0 ||
      static_cast<std::size_t>(NPMARK) * 2 > MPMARK.size() ||
      static_cast<std::size_t>(NNMARK) * 2 > MNMARK.size() || IAFREE == 0 ||
      free_array > S.NCDA() || IARR > S.NCDA() || IARR == free_array || IFIL > S.md_file_count())
    return fail(-2);
  if (IAFREE > 0) {
    IPFREE = IACD03(free_array, 0);
    if (S.IERR() < 0)
      return fail(-1);
  }
  int running = IPFREE;
  SADM04(isf);
  if (S.IERR() < 0)
    return fail(S.IERR() == -2 ? -2 : -1);
  TPRW04(isf);
  std::array<int, 2> MARK{};
  int ICON = 0;
  LCON04(ICON, MARK);
  if (S.IERR() < 0)
    return fail(-1);

  const DataRecordLoad D{.unit = unit,
                         .mode = mode,
                         .IFILE = IFILE,
                         .IFIL = IFIL,
                         .IARR = IARR,
                         .free_array = free_array,
                         .running = running};
  int result = 0;
  while (ICON == 0) {
    if (!mark_matches(MPMARK, NPMARK, MARK) || mark_matches(MNMARK, NNMARK, MARK)) {
      if (S.IPSWSA() >= 2)
        platform::write(unit, RECORD_FMT, MARK[0], MARK[1], " IGNORED");
      ++ignored;
      ICON = 1;
      LCON04(ICON, MARK);
      if (S.IERR() < 0)
        return fail(-1);
      continue;
    }
    if (S.IPSWSA() >= 2)
      platform::write(unit, RECORD_FMT, MARK[0], MARK[1], " ACCEPTED");
    const int bad = MARK[0] != 0 ? load_type_record(MARK, IAF, D) : load_data_record(D);
    if (bad < 0)
      return fail(bad);
    if (bad == 0) {
      if (S.IPSWSA() >= 2)
        platform::write(unit, RECORD_FMT, MARK[0], MARK[1], " LOADED");
      ++loaded;
      ICON = 0;
    } else {
      platform::write(unit, BAD_RECORD_FMT, 2, MARK[0], MARK[1]);
      if (++in_error > MAX_BAD_RECORDS)
        return fail(-6);
      S.IERR() = 0;
      result = 2;
      ICON = bad;
    }
    LCON04(ICON, MARK);
    if (S.IERR() < 0)
      return fail(-1);
  }
  NFREE = running - IPFREE;
  if (IAFREE > 0) {
    if (IACD03(free_array, NFREE) != IPFREE || S.IERR() < 0) {
      if (S.IERR() < 0)
        S.IERR() = 0;
      return fail(-1);
    }
  }
  S.IERR() = result;
  TPMB04(isf);
  if (S.IERR() < 0)
    return fail(-1);
  leave();
}

} // namespace vks
