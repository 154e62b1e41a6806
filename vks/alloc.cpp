// alloc.cpp: the allocation accounts of the MD-files: the allocators IAMD03, IAMS03, IAMI03
// (first fit, spill-over, limit reports), the release routines REMD03, REMS03, REMI03 (merging,
// overlap refused before anything changes), IFNW03, the opening ALOP03 and restart ALRE03, and
// the helpers ALDP03, ALFR03, ALPK03.
//
// Positions are 1-based word pointers of the file (units of NSPI words); sums of positions and
// sizes are formed in 64 bits, so that an account loaded from a damaged file cannot overflow.
#include "vks/alloc.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/recio.h"
#include "platform/text.h"
#include "shell/safe.h"
#include "shell/walkback.h"
#include "vks/alloc_internal.h"
#include "vks/area.h"
#include "vks/cdarray.h"
#include "vks/control.h"
#include "vks/iopack.h"
#include "vks/mdword.h"
#include "vks/msglog.h"

namespace vks {

namespace {

// clang-format off
constexpr std::string_view ALLOC_ENTER_FMT = "(/5X,'ENTERING ',A6,' : IFILE=',I5,' NW=',I8)";
constexpr std::string_view ALLOC_LEAVE_FMT = "(/5X,'LEAVING ',A6,' : ',A6,'=',I15,' IFILE=',I4)";
constexpr std::string_view ALLOC_ERROR_FMT = "(//' *** ERROR RETURN FROM ',A6,' ***'/5X,'ERROR FLAG =',I3,'  IFILE=',I5,'  NW=',I8)";
constexpr std::string_view DUMP_ATTEMPT_FMT = "(5X,'Dump of allocation account of file',I5,' is attempted')";
constexpr std::string_view NOT_POSSIBLE_FMT = "(5X,'Allocation not possible or space not available in file',I5)";
constexpr std::string_view VKS_AREA_TEXT = " *** Error in VKS file area allocation.";
constexpr std::string_view EXCEED_TEXT = "     Previous allocation plus the present request will exceed";
constexpr std::string_view LIMIT_FMT = "(5X,'allocation limit',I20,' corresponding to',I10,A)";
constexpr std::string_view LARGEST_FMT = "(5X,'Largest integer pointer is',I20,A)";
constexpr std::string_view PROTECTED_FMT = "(5X,'File is protected against writing. IFILE=',I5)";
constexpr std::string_view PROTECTED_HEAD_FMT = "(//' *** ERROR RETURN FROM ',A6,' ***')";
constexpr std::string_view SPILL_FMT = "(//A/5X,'Remaining space in MD-file',I5,' is small.')";
constexpr std::string_view RELEASE_ENTER_FMT = "(/5X,'ENTERING ',A6,' : IFILE=',I5,' IP=',I15,' NW=',I10)";
constexpr std::string_view REMI03_ENTER_FMT = "(/5X,'ENTERING REMI03 : IFILE=',I5,' IP=',I5,' NW=',I5)";
constexpr std::string_view RELEASE_LEAVE_FMT = "(/5X,'LEAVING ',A6)";
constexpr std::string_view NOT_OPEN_FMT = "(//' *** WARNING FROM REMD03 ***'/5X,'Attempt to release area on file that was not open.'/5X,'STATUS FLAG =',I3,' IFILE=',I5,' IP=',I15,' NW=',I10)";
constexpr std::string_view NO_ACCOUNT_FMT = "(//' *** WARNING FROM REMD03 ***'/5X,'Attempt to release area on file without allocation.'/5X,'STATUS FLAG =',I3,' IFILE=',I5,' IP=',I15,' NW=',I10)";
constexpr std::string_view NOT_ALLOCATED_D_FMT = "(//' *** WARNING FROM REMD03 ***'/5X,'Attempt to release area that was not allocated.'/5X,'ERROR FLAG =',I3,' IFILE=',I5,' IP=',I15,' NW=',I10)";
constexpr std::string_view NOT_ALLOCATED_S_FMT = "(///' *** WARNING FROM REMS03 ***'/5X,'Attempt to release area that was not allocated.'/5X,'ERROR FLAG =',I3,' IFILE=',I5,' IP=',I15,' NW=',I10)";
constexpr std::string_view NOT_ALLOCATED_I_FMT = "(///' *** WARNING FROM REMI03 ***'/5X,'Attempt to release area that was not allocated.'/5X,'ERROR FLAG =',I3,' IFILE=',I5,' IP=',I5,' NW=',I5)";
constexpr std::string_view RELEASE_ERROR_FMT = "(//' *** ERROR RETURN FROM ',A6,' ***'/5X,'ERROR FLAG =',I3,' IFILE=',I5,' IP=',I15,' NW=',I10/5X,'DUMP OF ALLOCATION ACCOUNT OF FILE',I5,' IS ATTEMPTED')";
constexpr std::string_view IFNW03_ENTER_FMT = "(5X,'ENTERING IFNW03 :',15X,'IFA =',I4,5X,'IOP =',I4)";
constexpr std::string_view IFNW03_LEAVE_FMT = "(5X,'LEAVING IFNW03 :',15X,'IFNW03 =',I8)";
constexpr std::string_view IFNW03_ERROR_FMT = "(///' *** ERROR RETURN FROM IFNW03 ***'//5X,'ERROR FLAG =',I3)";
constexpr std::string_view ALOP03_CDA_FMT = "(5X,'ALLOCATION ACCOUNT OPENED FOR',I4,' CD-ARRAYS')";
constexpr std::string_view ALOP03_FILE_FMT = "(5X,'ALLOCATION ACCOUNT OPENED FOR MD-FILE NO.',I4)";
constexpr std::string_view ALRE03_FILE_FMT = "(5X,'ALLOCATION ACCOUNT MODIFIED FOR MD-FILE NO.',I4)";
constexpr std::string_view OPEN_ERROR_FMT = "(///' *** ERROR RETURN FROM ',A6,' ***'/5X,'ERROR FLAG =',I3)";
constexpr std::string_view DUMP_TITLE_FMT = "(/1X,'Dump of allocation account of file',I3)";
constexpr std::string_view DUMP_PROHIBITED_FMT = "(/5X,'Dump is prohibited by the error flag')";
constexpr std::string_view DUMP_NONE_FMT = "(/5X,'This is a Non-Allocation file')";
constexpr std::string_view DUMP_MAIN_FMT = "(5X,'Main parameters:',' ISAV=',I6,' IPSL1=',I15,' IPSL2=',I15/33X,' IPL1 =',I15,' IPL2 =',I15/21X,' IPLU=',I6,' IPRFI=',I12)";
constexpr std::string_view DUMP_AREAS_FMT = "(/5X,'Internal free areas:   START      LENGTH    DISTANCE')";
constexpr std::string_view DUMP_CURRENT_FMT = "(21X,2I12)";
constexpr std::string_view DUMP_ENTRY_FMT = "(21X,3I12)";
constexpr std::string_view DUMP_TOTAL_FMT = "(/5X,'Internal free areas total length:',I10,3X,'Number of empty entries',I6)";
constexpr std::string_view DUMP_EMPTY_FMT = "(26X,'None')";
// clang-format on

constexpr int LARGEST_POINTER = 2147483647;
constexpr int DUMP_LINES = 999;

// The three allocators and release routines.
enum class Kind { VALUES, WORDS, INTEGERS };

std::string_view allocator_name(Kind K)
{
  return K == Kind::VALUES ? "IAMD03" : K == Kind::WORDS ? "IAMS03" : "IAMI03";
}
std::string_view release_name(Kind K)
{
  return K == Kind::VALUES ? "REMD03" : K == Kind::WORDS ? "REMS03" : "REMI03";
}

struct AllocState {
  std::array<bool, 3> warned{}; // the spill-over warning of each allocator was given
  int last_state = 0;           // the state of the file examined last
  std::int64_t last_limit = 0;  // its limit
};
AllocState alloc_state;

int print_unit()
{
  return shell::SAFE.IW();
}

std::int64_t clamp_int(std::int64_t V)
{
  return std::clamp<std::int64_t>(V, INT_MIN, INT_MAX);
}

// The allocation unit of file F in words: its block length in values (0 when not open).
int unit_of(int F)
{
  return std::abs(NWSI02(F));
}

// The words taken for NW units of kind K on a file of unit U and precision NP.
std::int64_t words_for(Kind K, std::int64_t NW, int U, int NP)
{
  std::int64_t w = NW;
  if (K == Kind::VALUES)
    w = NP * NW;
  else if (K == Kind::WORDS && parameters.NSPI > 1)
    w = (NW + parameters.NSPI - 1) / parameters.NSPI;
  return (w + U - 1) / U * U;
}

// ---- Free lists --------------------------------------------------------------------------

// The most free-list blocks a walk may meet: the account array's words over a block's length.
int block_guard()
{
  const int A2 = std::max(1, account(2));
  return area(cd_storage.BASE + CD_STRIDE * ACCOUNT_ARRAY) / A2 + 2;
}

// The entries a block can hold (its last entry ends inside it), and whether P can be a block:
// a list loaded from a damaged file (a restart keeps the file's list position) is followed no
// further than the integers reach.
int entries_cap()
{
  return std::max(0, (account(2) - 2) / 2);
}
bool block_position(int P)
{
  return P > 0 && P <= INT_MAX - std::max(account(2), 1);
}
int entries_of(int P)
{
  return std::clamp(account(P + 1), 0, entries_cap());
}

// Drops trailing entries of the block at P from entry I on while EMPTY says so.
template<class Empty>
void trim_entries(int P, int I, Empty EMPTY)
{
  int n = entries_of(P);
  if (I != n)
    return;
  --n;
  while (n > 0 && EMPTY(account(P + 2 * n), account(P + 2 * n + 1)))
    --n;
  set_account(P + 1, n);
}

void empty_entry(int P, int I)
{
  set_account(P + 2 * I, 0);
  set_account(P + 2 * I + 1, 0);
  trim_entries(P, I, [](int, int E) { return E == 0; });
}

// Calls VISIT(P, I, S, E) for every entry of F's free list in chain order; VISIT returns false
// to stop. False when the account array failed.
template<class Visit>
bool walk_entries(int F, Visit VISIT)
{
  const int guard = block_guard();
  int count = 0;
  for (int P = record(F, 8); block_position(P) && count < guard; P = account(P), ++count) {
    const int n = entries_of(P);
    if (failed())
      return false;
    for (int i = 1; i <= n; ++i) {
      const int s = account(P + 2 * i);
      const int e = account(P + 2 * i + 1);
      if (failed())
        return false;
      if (!VISIT(P, i, s, e))
        return true;
    }
  }
  return !failed();
}

// ---- Allocation ----------------------------------------------------------------------------

struct Placement {
  bool found = false;
  std::int64_t p = 0; // the area's first word
};

// The end placement: above the high-water mark H, below the limit L2.
Placement end_place(int F, std::int64_t N, std::int64_t LU, std::int64_t L2)
{
  std::int64_t H = record(F, 5);
  if (failed() || L2 - N < H)
    return {};
  if (H < LU) {
    if (L2 - N < LU)
      return {};
    const int S = record(F, 3);
    const int E = record(F, 4);
    if (S > 0)
      ALFR03(F, S, E);
    set_record(F, 3, static_cast<int>(H));
    set_record(F, 4, static_cast<int>(LU));
    H = LU;
  }
  set_record(F, 5, static_cast<int>(H + N));
  return {!failed(), H};
}

// A placement on file F: in the current area, else from the free list (first fit), else at
// the end.
Placement try_file(int F, std::int64_t N, bool CUT)
{
  const int state = record(F, 1);
  alloc_state.last_state = state;
  alloc_state.last_limit = record(F, 6);
  if (failed() || state < 1 || state == 3)
    return {};
  if (shell::SAFE.IPSWAL() > 3)
    ALDP03(F);
  const std::int64_t LU = record(F, 7);
  std::int64_t L2 = record(F, 6);
  if (CUT)
    L2 = L2 / 10 * 8; // a spill-over request fills a file to 80 percent of its limit
  const std::int64_t S = record(F, 3);
  const std::int64_t E = record(F, 4);
  if (failed())
    return {};
  if (E - N >= S) {
    Placement out;
    if (S >= LU) {
      out = {true, S};
      set_record(F, 3, static_cast<int>(S + N));
    } else if (E - N >= LU) {
      out = {true, E - N};
      set_record(F, 4, static_cast<int>(E - N));
    }
    if (out.found) {
      if (record(F, 4) - static_cast<std::int64_t>(record(F, 3)) < 1)
        ALPK03(F);
      out.found = !failed();
      return out;
    }
    return end_place(F, N, LU, L2);
  }
  if (S > LU) {
    Placement out;
    walk_entries(F, [&](int P, int I, int s, int e) {
      if (static_cast<std::int64_t>(e) - N < s ||
          !(s >= LU || static_cast<std::int64_t>(e) - N >= LU))
        return true;
      if (s >= LU) {
        out = {true, s};
        set_account(P + 2 * I, static_cast<int>(s + N));
      } else {
        out = {true, e - N};
        set_account(P + 2 * I + 1, static_cast<int>(e - N));
      }
      if (account(P + 2 * I + 1) - static_cast<std::int64_t>(account(P + 2 * I)) < 1)
        empty_entry(P, I);
      return false;
    });
    if (failed())
      return {};
    if (out.found)
      return out;
  }
  return end_place(F, N, LU, L2);
}

// The lines of a failed allocation, SAFE's flag set to CODE; 0.
int allocation_failure(Kind K, int CODE, int IFILE, int NW, int F, std::int64_t N)
{
  shell::SAFE_Block& S = shell::SAFE;
  const int unit = print_unit();
  const std::string_view name = allocator_name(K);
  if (CODE == -319) {
    S.IERR() = CODE;
    platform::write(unit, PROTECTED_HEAD_FMT, name);
    platform::write(unit, PROTECTED_FMT, IFILE);
    platform::FixedText<132> text;
    platform::write_internal(text.chars(), PROTECTED_FMT, IFILE);
    PRTL00(text, text.len_trim());
    return 0;
  }
  if (CODE == -3 && S.IPSWAL() < 0) {
    S.IERR() = CODE;
    return 0;
  }
  platform::write(unit, ALLOC_ERROR_FMT, name, CODE, IFILE, NW);
  if (CODE == -3) {
    platform::write(unit, NOT_POSSIBLE_FMT, IFILE);
    const std::int64_t L2 = alloc_state.last_limit;
    platform::FixedText<132> text;
    PRTL00(text, 0);
    text = VKS_AREA_TEXT;
    PRTL00(text, text.len_trim());
    platform::write_internal(text.chars(), NOT_POSSIBLE_FMT, IFILE);
    PRTL00(text, text.len_trim());
    if (F >= 1 && (L2 - N < record(F, 7) || L2 - N < record(F, 5))) {
      text = EXCEED_TEXT;
      PRTL00(text, text.len_trim());
    }
    const std::int64_t gb = (L2 / 1024 + 1) / 1024 / 1024 * parameters.NBYIN;
    platform::write_internal(
      text.chars(), LIMIT_FMT, L2, gb, K == Kind::WORDS ? "GByte file size." : "GB file size.");
    PRTL00(text, text.len_trim());
    platform::write_internal(text.chars(),
                             LARGEST_FMT,
                             LARGEST_POINTER,
                             K == Kind::WORDS ? " on the current version."
                                              : " on the current processor.");
    PRTL00(text, text.len_trim());
  }
  if (CODE == -1 || CODE == -3) {
    platform::write(unit, DUMP_ATTEMPT_FMT, IFILE);
    S.IERR() = 0;
    if (F >= 1)
      ALDP03(F);
  }
  S.IERR() = CODE;
  return 0;
}

int allocate(Kind K, int& IFILE, int NW)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0)
    return 0;
  if (S.IERR() > 0)
    S.IERR() = 0;
  const int unit = print_unit();
  const std::string_view name = allocator_name(K);
  const int IFILE0 = IFILE;
  if (S.IPSWAL() > 2)
    platform::write(unit, ALLOC_ENTER_FMT, name, IFILE0, NW);
  const int NMD = S.md_file_count();
  const int F0 = IFILE == INT_MIN ? INT_MAX : std::abs(IFILE);
  if (F0 > NMD || IFILE == 0 || NW < 1 || F0 > S.NMDF())
    return allocation_failure(K, -2, IFILE0, NW, 0, 0);
  const auto words_on = [&](int F) {
    const int u = unit_of(F);
    const int NP = std::max(1, MDPR02(F));
    return u > 0 ? words_for(K, NW, u, NP) : -1;
  };
  std::int64_t N = words_on(F0);
  if (cd_storage.NCDA < ACCOUNT_ARRAY)
    return allocation_failure(K, -3, IFILE0, NW, 0, N);

  int F = F0;
  Placement place;
  if (N > 0)
    place = try_file(F, N, IFILE < 0);
  if (failed())
    return allocation_failure(K, -1, IFILE0, NW, F, N);
  if (!place.found && IFILE < 0) {
    // Spill-over to the following files of the same block length and precision.
    const int B0 = NWSI02(F0);
    const int P0 = MDPR02(F0);
    for (int k = F0 + 1; k <= std::min(NMD, S.NMDF()) && !place.found; ++k) {
      const int B = NWSI02(k);
      if (B != B0 || B == 0 || MDPR02(k) != P0)
        continue;
      const std::int64_t Nk = words_on(k);
      place = try_file(k, Nk, true);
      if (failed())
        return allocation_failure(K, -1, IFILE0, NW, k, Nk);
      if (place.found) {
        F = k;
        N = Nk;
      }
    }
    if (!place.found && N > 0) {
      // No other file: the first one, up to its full limit.
      S.IERR() = 3;
      const std::size_t w = static_cast<std::size_t>(K);
      if (!alloc_state.warned[w]) {
        alloc_state.warned[w] = true;
        constexpr std::string_view WARNINGS[] = {"   * WARNING from IAMD03 * ",
                                                 "   * WARNING from IAMS03 *",
                                                 "   * WARNING from IAMI03 * "};
        platform::write(unit, SPILL_FMT, WARNINGS[w], IFILE0);
      }
      F = F0;
      const int state = record(F, 1);
      alloc_state.last_state = state;
      alloc_state.last_limit = record(F, 6);
      if (state >= 1 && state != 3) {
        S.IERR() = 0;
        place = end_place(F, N, record(F, 7), record(F, 6));
        if (!failed())
          S.IERR() = 3;
      }
      if (failed())
        return allocation_failure(K, -1, IFILE0, NW, F, N);
    }
  }
  if (!place.found) {
    const int code = alloc_state.last_state == 3 || alloc_state.last_limit < 0 ? -319 : -3;
    S.IERR() = 0;
    if (code == -3 && S.IPSWAL() < 0)
      IFILE = F;
    return allocation_failure(K, code, IFILE0, NW, F, N);
  }
  IFILE = F;
  if (S.IPSWAL() > 3)
    ALDP03(F);
  std::int64_t result = place.p;
  if (K == Kind::VALUES)
    result = (place.p - 1) / std::max(1, MDPR02(F)) + 1;
  else if (K == Kind::WORDS)
    result = (place.p - 1) * std::max(1, parameters.NSPI) + 1;
  if (S.IPSWAL() > 2)
    platform::write(unit, ALLOC_LEAVE_FMT, name, name, result, IFILE);
  return static_cast<int>(clamp_int(result));
}

// ---- Release -------------------------------------------------------------------------------

// True when the area (START, END) meets a non-empty free-list entry of F.
bool meets_free_list(int F, std::int64_t START, std::int64_t END, bool& OK)
{
  bool meets = false;
  OK = walk_entries(F, [&](int, int, int s, int e) {
    if (e > s && s < END && START < e) {
      meets = true;
      return false;
    }
    return true;
  });
  return meets;
}

// The merge scan of the two merge modes. With APPLY false it only finds out whether an entry
// overlaps the growing area; with APPLY true it merges and empties the neighbours.
bool merge_scan(int F, std::int64_t& START, std::int64_t& END, bool APPLY, bool& OK)
{
  bool overlap = false;
  OK = walk_entries(F, [&](int P, int I, int s, int e) {
    if (s == 0 && e == 0)
      return true;
    if (s == START || (START < s && s < END) || (s < START && START < e)) {
      overlap = true;
      return false;
    }
    bool merged = false;
    if (s == END) {
      END = e;
      merged = true;
    } else if (e == START) {
      START = s;
      merged = true;
    }
    if (merged && APPLY)
      empty_entry(P, I);
    return true;
  });
  return overlap;
}

void release(Kind K, int IFILE, int IP, int NW)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0)
    return;
  if (S.IERR() > 0)
    S.IERR() = 0;
  const int unit = print_unit();
  const std::string_view name = release_name(K);
  if (S.IPSWAL() > 2) {
    if (K == Kind::INTEGERS)
      platform::write(unit, REMI03_ENTER_FMT, IFILE, IP, NW);
    else
      platform::write(unit, RELEASE_ENTER_FMT, name, IFILE, IP, NW);
  }
  const int NMD = S.md_file_count();
  const auto fail = [&](int CODE, std::int64_t W) {
    S.IERR() = CODE;
    platform::write(unit, RELEASE_ERROR_FMT, name, CODE, IFILE, clamp_int(W), NW, IFILE);
    S.IERR() = 0;
    if (IFILE >= 1 && IFILE <= NMD)
      ALDP03(IFILE);
    S.IERR() = CODE;
  };
  if (IFILE < 1 || IFILE > NMD || IFILE > S.NMDF())
    return fail(-2, IP);
  if (K == Kind::INTEGERS && MDIP02(IFILE) == 1 && parameters.NSPI != 1)
    return REMS03(IFILE, IP, NW);
  const int u = unit_of(IFILE);
  if (K == Kind::VALUES && u == 0) {
    platform::write(unit, NOT_OPEN_FMT, 0, IFILE, IP, NW);
    return;
  }
  const int NP = std::max(1, MDPR02(IFILE));
  std::int64_t W = IP;
  if (K == Kind::VALUES)
    W = (static_cast<std::int64_t>(IP) - 1) * NP + 1;
  else if (K == Kind::WORDS && parameters.NSPI != 1)
    W = IP / std::max(1, parameters.NSPI) + 1;
  if (u == 0 || W < 1 || NW < 1 || (W - 1) % u != 0)
    return fail(-2, W);
  std::int64_t START = W;
  std::int64_t END = START + words_for(K, NW, u, NP);
  if (S.IPSWAL() > 3)
    ALDP03(IFILE);
  const int state = record(IFILE, 1);
  if (failed())
    return fail(-1, W);
  if (state == 0 && K == Kind::VALUES) {
    platform::write(unit, NO_ACCOUNT_FMT, 2, IFILE, IP, NW);
    S.IERR() = 2;
    return;
  }
  if (state < 1)
    return fail(-2, W);

  const std::int64_t CS = record(IFILE, 3);
  const std::int64_t CE = record(IFILE, 4);
  const std::int64_t H = record(IFILE, 5);
  if (failed())
    return fail(-1, W);
  bool ok = true;
  bool overlap = false;
  int mode = 0; // 1 merge mode A (below the current area), 2 merge mode B (joining it)
  if (START < CS) {
    if (END < CS)
      mode = 1;
    else if (END == CS)
      mode = 2;
    else
      overlap = true;
  } else if (START == CS || START < CE) {
    overlap = true;
  } else if (START == CE) {
    overlap = END > H || meets_free_list(IFILE, START, END, ok);
    if (ok && !overlap) {
      if (END < H) {
        set_record(IFILE, 4, static_cast<int>(END));
      } else {
        set_record(IFILE, 5, static_cast<int>(CS));
        ALPK03(IFILE);
      }
    }
  } else {
    overlap = START >= H || END > H || meets_free_list(IFILE, START, END, ok);
    if (ok && !overlap) {
      if (END < H) {
        if (CS > 0)
          ALFR03(IFILE, static_cast<int>(CS), static_cast<int>(CE));
        set_record(IFILE, 3, static_cast<int>(START));
        set_record(IFILE, 4, static_cast<int>(END));
      } else {
        set_record(IFILE, 5, static_cast<int>(START));
      }
    }
  }
  if (mode != 0) {
    if (mode == 2)
      END = CE;
    // The whole scan runs first without changing anything: an overlap leaves the list whole.
    std::int64_t s1 = START;
    std::int64_t e1 = END;
    overlap = merge_scan(IFILE, s1, e1, false, ok);
    if (ok && !overlap) {
      merge_scan(IFILE, START, END, true, ok);
      if (mode == 1) {
        ALFR03(IFILE, static_cast<int>(START), static_cast<int>(END));
      } else {
        set_record(IFILE, 3, static_cast<int>(START));
        set_record(IFILE, 4, static_cast<int>(END));
      }
    }
  }
  if (!ok || failed())
    return fail(-1, W);
  if (overlap) {
    if (S.IPSWAL() >= 0) {
      const std::string_view fmt = K == Kind::VALUES  ? NOT_ALLOCATED_D_FMT
                                   : K == Kind::WORDS ? NOT_ALLOCATED_S_FMT
                                                      : NOT_ALLOCATED_I_FMT;
      platform::write(unit, fmt, 1, IFILE, clamp_int(W), NW);
      if (S.IPSWAL() > 3) {
        ALDP03(IFILE);
        shell::WALK();
      }
    }
    S.IERR() = 1;
    return;
  }
  if (S.IPSWAL() > 2)
    platform::write(unit, RELEASE_LEAVE_FMT, name);
}

// Writes WORDS at word IP of the account array in pieces of 10, IP advancing.
void write_pieces(int& IP, std::span<const int> WORDS)
{
  for (std::size_t k = 0; k < WORDS.size(); k += 10)
    NCDW01(ACCOUNT_ARRAY,
           IP,
           static_cast<int>(std::min<std::size_t>(10, WORDS.size() - k)),
           WORDS.subspan(k, std::min<std::size_t>(10, WORDS.size() - k)));
}

// Writes the value V into N words from IP of the account array, 10 at a time.
void fill_pieces(int& IP, std::int64_t N, int V)
{
  std::array<int, 10> ten{};
  ten.fill(V);
  for (std::int64_t k = 0; k < N && !failed(); k += 10)
    NCDW01(ACCOUNT_ARRAY, IP, static_cast<int>(std::min<std::int64_t>(10, N - k)), ten);
}

} // namespace

// ---- Shared with the allocation record and the CD-array areas ---------------------------------

bool failed()
{
  return shell::SAFE.IERR() < 0;
}

int account(int K)
{
  return ICDR00(ACCOUNT_ARRAY, K);
}

void set_account(int K, int VALUE)
{
  int ip = K;
  SCDW00(ACCOUNT_ARRAY, ip, VALUE);
}

int record(int F, int W)
{
  return account(10 * F + W);
}

void set_record(int F, int W, int VALUE)
{
  set_account(10 * F + W, VALUE);
}

void write_account_words(int IP, std::span<const int> WORDS)
{
  int ip = IP;
  write_pieces(ip, WORDS);
}

void fill_account_words(int IP, std::int64_t N, int VALUE)
{
  int ip = IP;
  fill_pieces(ip, N, VALUE);
}

// ---- The routines ------------------------------------------------------------------------------

int IAMD03(int& IFILE, int NW)
{
  return allocate(Kind::VALUES, IFILE, NW);
}

int IAMS03(int& IFILE, int NW)
{
  return allocate(Kind::WORDS, IFILE, NW);
}

int IAMI03(int& IFILE, int NW)
{
  const int F = IFILE == INT_MIN ? INT_MAX : std::abs(IFILE);
  if (shell::SAFE.IERR() >= 0 && F >= 1 && F <= shell::SAFE.NMDF() && MDIP02(F) == 1 &&
      parameters.NSPI != 1)
    return IAMS03(IFILE, NW);
  return allocate(Kind::INTEGERS, IFILE, NW);
}

void REMD03(int IFILE, int IP, int NW)
{
  release(Kind::VALUES, IFILE, IP, NW);
}

void REMS03(int IFILE, int IP, int NW)
{
  release(Kind::WORDS, IFILE, IP, NW);
}

void REMI03(int IFILE, int IP, int NW)
{
  release(Kind::INTEGERS, IFILE, IP, NW);
}

int IFNW03(int IFA, int IOP)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0)
    return IFA;
  const int unit = print_unit();
  int bound = 0;
  std::int64_t P = 0;
  switch (IOP) {
  case 1:
    bound = S.NMDF();
    P = static_cast<std::int64_t>(PACKET_WORDS) * IFA;
    break;
  case 2:
    bound = S.NSF();
    P = static_cast<std::int64_t>(PACKET_WORDS) * (S.NMDF() + IFA);
    break;
  case 3:
    bound = S.NCDF();
    P = static_cast<std::int64_t>(PACKET_WORDS) * (S.NMDF() + S.NSF() + IFA);
    break;
  default:
    bound = cd_storage.NCDA;
    P = static_cast<std::int64_t>(PACKET_WORDS) * (S.NMDF() + S.NSF() + S.NCDF()) +
        static_cast<std::int64_t>(CD_STRIDE) * IFA;
    break;
  }
  const auto fail = [&](int CODE, bool VALUE, int V) {
    S.IERR() = CODE;
    platform::write(unit, IFNW03_ERROR_FMT, CODE);
    platform::write(unit, IFNW03_ENTER_FMT, IFA, IOP);
    if (VALUE)
      platform::write(unit, IFNW03_LEAVE_FMT, V);
    return 0;
  };
  if (IFA < 1 || IOP < 1 || IFA > bound || P < 1 || P > shell::SAFE_Block::IPACK_WORDS)
    return fail(-1, false, 0);
  const int value = area(static_cast<int>(P));
  if (S.IPSWAL() >= 2) {
    platform::write(unit, IFNW03_ENTER_FMT, IFA, IOP);
    platform::write(unit, IFNW03_LEAVE_FMT, value);
  }
  if (value < 0)
    return fail(-2, true, value);
  return value;
}

void ALOP03(int NWR, std::span<const int> IALLOC, std::span<const int> MAXLEN)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0)
    return;
  const int unit = print_unit();
  const int NMD = S.md_file_count();
  const int NCDA = cd_storage.NCDA;
  const int SW = NWR - 3;
  const int T = 10 * NMD + 11;
  const int FB0 = ((NCDA - 2 + T) / SW + 1) * SW + 1;
  int ip = 1;
  const std::array<int, 10> common{NWR, SW, 0, 0, 0, 0, 0, 0, 0, T};
  write_pieces(ip, common);
  std::int64_t next_block = FB0;
  const auto at = [](std::span<const int> V, int I) {
    return I >= 1 && I <= static_cast<int>(V.size()) ? V[static_cast<std::size_t>(I - 1)] : 0;
  };
  for (int I = 1; I <= NMD; ++I) {
    std::array<int, 10> r{};
    if (at(IALLOC, I) > 0) {
      r[0] = 1;
      r[7] = static_cast<int>(next_block);
      next_block += SW;
    }
    r[4] = NWR + 1;
    r[5] = static_cast<int>(clamp_int(static_cast<std::int64_t>(at(MAXLEN, I)) + 1));
    r[6] = NWR + 1;
    write_pieces(ip, r);
  }
  ip = T;
  fill_pieces(ip, NCDA, 1);
  ip = FB0;
  fill_pieces(ip, next_block - FB0, 0);
  set_account(10 * NMD + 20, static_cast<int>(next_block));
  if (failed()) {
    S.IERR() = -1;
    platform::write(unit, OPEN_ERROR_FMT, "ALOP03", -1);
    return;
  }
  if (S.IPSWAL() >= 0) {
    platform::write(unit, ALOP03_CDA_FMT, NCDA);
    for (int I = 1; I <= NMD; ++I)
      if (at(IALLOC, I) > 0)
        platform::write(unit, ALOP03_FILE_FMT, I);
  }
}

void ALRE03(int NWR, std::span<const int> IALLOC, std::span<const int> MAXLEN)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0 || cd_storage.NCDA < ACCOUNT_ARRAY)
    return;
  const int unit = print_unit();
  const int NMD = S.md_file_count();
  const auto at = [](std::span<const int> V, int I) {
    return I >= 1 && I <= static_cast<int>(V.size()) ? V[static_cast<std::size_t>(I - 1)] : 0;
  };
  // The common record's own copy of the block length, and the limits in word pointers, as
  // the allocators compare them.
  set_account(2, NWR - 3);
  for (int I = 1; I <= NMD; ++I)
    if (at(MAXLEN, I) > 0 && at(IALLOC, I) > 0)
      set_record(I, 6, static_cast<int>(clamp_int(static_cast<std::int64_t>(at(MAXLEN, I)) + 1)));
  if (failed()) {
    S.IERR() = -1;
    platform::write(unit, OPEN_ERROR_FMT, "ALRE03", -1);
    return;
  }
  if (S.IPSWAL() >= 0)
    for (int I = 1; I <= NMD; ++I)
      if (at(IALLOC, I) > 0)
        platform::write(unit, ALRE03_FILE_FMT, I);
}

void ALDP03(int IFILE)
{
  shell::SAFE_Block& S = shell::SAFE;
  const int unit = print_unit();
  platform::write(unit, DUMP_TITLE_FMT, IFILE);
  if (S.IERR() < 0) {
    platform::write(unit, DUMP_PROHIBITED_FMT);
    return;
  }
  std::array<int, 10> r{};
  for (int w = 1; w <= 10; ++w)
    r[static_cast<std::size_t>(w - 1)] = record(IFILE, w);
  if (failed())
    return;
  if (r[0] < 1) {
    platform::write(unit, DUMP_NONE_FMT);
    return;
  }
  platform::write(unit, DUMP_MAIN_FMT, r[1], r[2], r[3], r[4], r[5], r[6], r[7]);
  platform::write(unit, DUMP_AREAS_FMT);
  std::int64_t total = 0;
  if (r[3] - static_cast<std::int64_t>(r[2]) > 0) {
    platform::write(
      unit, DUMP_CURRENT_FMT, r[2], clamp_int(static_cast<std::int64_t>(r[3]) - r[2]));
    total += static_cast<std::int64_t>(r[3]) - r[2];
  }
  int entries = 0;
  int empty = 0;
  int lines = 0;
  std::int64_t previous_end = 0;
  walk_entries(IFILE, [&](int, int, int s, int e) {
    ++entries;
    if (s < 1) {
      ++empty;
    } else {
      if (lines < DUMP_LINES || S.IPSWAL() > 2)
        platform::write(unit,
                        DUMP_ENTRY_FMT,
                        s,
                        clamp_int(static_cast<std::int64_t>(e) - s),
                        clamp_int(s - previous_end));
      ++lines;
      total += static_cast<std::int64_t>(e) - s;
    }
    previous_end = e;
    return true;
  });
  if (entries > 0)
    platform::write(unit, DUMP_TOTAL_FMT, clamp_int(total), empty);
  else
    platform::write(unit, DUMP_EMPTY_FMT);
}

void ALFR03(int IFILE, int S, int E)
{
  if (failed())
    return;
  if (record(IFILE, 3) < 1) {
    set_record(IFILE, 3, S);
    set_record(IFILE, 4, E);
    return;
  }
  const int A2 = account(2);
  bool placed = false;
  int last = 0;
  const int guard = block_guard();
  int count = 0;
  for (int P = record(IFILE, 8); block_position(P) && !placed && count < guard && !failed();
       P = account(P), ++count) {
    last = P;
    const int n = entries_of(P);
    for (int i = 1; i <= n && !failed(); ++i)
      if (account(P + 2 * i) < 1) {
        set_account(P + 2 * i, S);
        set_account(P + 2 * i + 1, E);
        placed = true;
        break;
      }
    if (!placed && 2 * n + 3 < A2) {
      set_account(P + 1, n + 1);
      set_account(P + 2 * (n + 1), S);
      set_account(P + 2 * (n + 1) + 1, E);
      placed = true;
    }
  }
  if (placed || failed())
    return;
  // Every block is full: a new one from the account array's own room.
  const int P = IACD03(ACCOUNT_ARRAY, A2);
  if (failed() || P < 1)
    return;
  const std::array<int, 4> head{0, 1, S, E};
  write_account_words(P, head);
  if (last > 0)
    set_account(last, P);
  else
    set_record(IFILE, 8, P);
}

void ALPK03(int IFILE)
{
  int best_p = 0;
  int best_i = 0;
  int best_s = 0;
  int best_e = 0;
  walk_entries(IFILE, [&](int P, int I, int s, int e) {
    if (s >= 1 && s > best_s) {
      best_p = P;
      best_i = I;
      best_s = s;
      best_e = e;
    }
    return true;
  });
  if (failed())
    return;
  if (best_p > 0) {
    set_account(best_p + 2 * best_i, 0);
    set_account(best_p + 2 * best_i + 1, 0);
    trim_entries(best_p, best_i, [](int S, int) { return S < 1; });
  }
  set_record(IFILE, 3, best_s);
  set_record(IFILE, 4, best_e);
}

void reset_alloc()
{
  alloc_state = {};
  reset_cdarea();
}

} // namespace vks
