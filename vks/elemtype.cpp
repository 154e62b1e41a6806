// elemtype.cpp: STYP04 and LTYP04, the element types of a save record with their load cases'
// retrack data, and SSES09 and LSES09, their superelement data.
//
// Stream of code 1 (entry of L words, pointer block of its length PL in CD-array 12):
//   IELT, 1, L; entry words 1 .. 5; for each entry word 6 .. L - 2 the reference (0 when absent
//   or not selected) followed by its supermatrix; entry words L - 1 and L; then
//   - a basic element: the first a + 4 + 3 b words of its pointer block (a word 2, b word 3; the
//     b triples (A, P, C) are the last 3 b of them) and, per triple, C and C words of CD-array A;
//   - a superelement: pointer-block words 51 .. 100;
//   then every further pointer-block word as a supermatrix reference, and for a superelement
//   its arrays 13 .. 30 as runs (a length, then the words; 0 for an absent array).
// Array k's position is word k of the pointer block. The superelement arrays' lengths: 13 SAFE
// word 30 (its parameters p), 14 the subelements n (entry word 1), 15 p(1) + 1, 16 n + 1, 17 the
// last word of array 16's run, then 18, 19, 20, 28, 29, 30, 21, .., 27 in that order from p(2),
// p(3), .., p(14), each stored only when its parameter is positive. The superelement data of
// code 101: triple areas 60, 57 and 67 of 3 n words, arrays 69, 55, 77, 61, 53, 54, 76 and 82
// of n words, 84 its two counts plus 2 words, 85 twice the length of 77.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/recio.h"
#include "shell/safe.h"
#include "vks/alloc.h"
#include "vks/cdarray.h"
#include "vks/elemtype.h"
#include "vks/iselty.h"
#include "vks/savefile.h"
#include "vks/savemat.h"
#include "vks/supermatrix.h"

namespace vks {

namespace {

// clang-format off
constexpr std::string_view SAVED_FMT = "(5X,'SAVED DATA OF ELEMENT TYPE NO.',I7,' WITH MASK=',10I7)";
constexpr std::string_view LOADED_FMT = "(5X,'LOADED DATA OF ELEMENT TYPE NO.',I7,' WITH MASK=',10I7)";
constexpr std::string_view STYP_ERROR_FMT = "(///' *** ERROR RETURN FROM STYP04 ***'/5X,'ERROR FLAG =',I3/5X,'ELEMENT TYPE IS',I7/5X,'CURRENTLY PROCESSING',' ELEMENT NO.',I4,' OF MASK. MASK =')";
constexpr std::string_view MASK_FMT = "(5X,10I7)";
constexpr std::string_view LTYP_ERROR_FMT = "(///' *** ERROR RETURN FROM LTYP04 ***'/5X,'ERROR FLAG =',I3/5X,'ERROR OCCURRING WHEN IMASK =',I4)";
constexpr std::string_view SUBELEMENT_FMT = "(5X,'LOADING OF ELEMENT TYPE NO.',I6,' BEING SUBELEMENT OF ELEMENT TYPE NO.',I6)";
constexpr std::string_view SUBELEMENT_WIDE_FMT = "(5X,'LOADING OF ELEMENT TYPE NO.',I11,' BEING SUBELEMENT OF ELEMENT TYPE NO.',I11)";
constexpr std::string_view SSES_ERROR_FMT = "(///' *** ERROR RETRUN FROM SSES09 ***'/5X,'     ERROR FLAG =',I5)";
constexpr std::string_view SSES_POINTER_FMT = "(5X,'ERROR IN THE DATA OF THE ELEMENT TYPE. POINTER',' TO ARRAY NO.',I4,' EQUAL TO ZERO OR NEGATIVE.')";
constexpr std::string_view SSES_CODE_FMT = "(5X,'ERROR IN INPUT ARGUMENT. ICODE =',I6)";
constexpr std::string_view SSES_BELOW_FMT = "(5X,'ERROR DETECTED BY ROUTINE CALLED FROM SSES09,',' SAVING ARRAY NO.',I4)";
constexpr std::string_view SSES_ENTER_FMT = "(' ENTERING SSES09'/5X,'IELT,ICODE,IFLAG  =',3I7)";
constexpr std::string_view SSES_LEAVE_FMT = "(' LEAVING  SSES09'/5X,'IAMASK  =',I7)";
constexpr std::string_view LSES_ERROR_FMT = "(///' *** ERROR RETURN FROM LSES09 ***'/5X,'     ERROR FLAG =',I5)";
constexpr std::string_view LSES_LENGTH_FMT = "(5X,'LENGTH OF CD-ARRAY NO.',I4,' ON SAVE-FILE IS WRONG.')";
constexpr std::string_view LSES_NON_DATA_FMT = "(5X,'A NON-DATA BLOCK ENCOUNTERED.')";
constexpr std::string_view LSES_SEQUENCE_FMT = "(5X,'DATA BLOCK NUMBER OUT OF SEQUENCE.')";
constexpr std::string_view LSES_BELOW_FMT = "(5X,'NEGATIVE ERROR FLAG RETURNED FROM SUBROUTINE WHEN',' LOADING CD-ARRAY',I4)";
constexpr std::string_view LSES_CODE_FMT = "(5X,'DATA TYPE NOT RECOGNIZED, ICODE=',I6)";
constexpr std::string_view RETRACK_SSPM_FMT = "(5X,'FROM SSPM04 IERR=',I4,' IMNSA=',I6,' IMACD=',I6)";
constexpr std::string_view MERGE_FMT = "(5X,'MERGE RETRACK DATA FOR IELT=',I7,' IMARS=',I7,' NMARS=',I7,' ID1=',I4,' ID2=',I4,' IPL=',I4)";
constexpr std::string_view RELEASED_MARS_FMT = "(5X,'RELEASED MARS ARRAY NO. =',I3,' NMARS=',I7/5X,'ID1=',I4,' ID2=',I4,' IPL=',I4,' IPPMA=',I9)";
constexpr std::string_view RELEASED_FMT = "(5X,'RELEASED DATA OF ELEMENT TYPE NO.',I7,10I7)";
constexpr std::string_view MPLCD_FMT = "('     ALLOCATING MPLCD FOR IELT:',I8,' NELT:',I8,' ICODE',I8)";
// clang-format on

constexpr int ELEMENT_TABLE = 11;
constexpr int POINTER_BLOCKS = 12;
constexpr int PARAMETERS = 13;
constexpr int SUPER_WORDS = 50;  // pointer-block words of a superelement's arrays
constexpr int SUPER_BLOCK = 100; // words 51 .. 100 stored as they stand
constexpr int FIRST_EXTRA = 101; // selection index of the first further reference
constexpr int HIGHEST_ARRAY = 85;
// The most words of a pointer block, of subelements and of a parameter used as a length: what a
// save file claims beyond them is refused.
constexpr int MAX_WORDS = 1 << 24;
// The most words of the element table: a loaded type number raises the number of types, and
// the table's words up to its entry are made on the CD-file, so a damaged number must not take
// it far past any real table (2^18 words, 1 MB: 18724 types of 14 words).
constexpr long long MAX_TABLE_WORDS = 1 << 18;
// The superelement's arrays of code 1 after 13 .. 17, in stream order; parameter p(i + 2).
constexpr std::array<int, 13> SUPER_ARRAYS{18, 19, 20, 28, 29, 30, 21, 22, 23, 24, 25, 26, 27};
// The superelement data of code 101 after the triple areas, in stream order.
constexpr std::array<int, 3> TRIPLE_AREAS{60, 57, 67};
constexpr std::array<int, 10> DATA_ARRAYS{69, 55, 77, 61, 53, 54, 76, 82, 84, 85};
// Code 3: four parallel arrays whose areas share one position, pointer-block word 33, and one
// length, word 34; stream order 33, 32, 34, 35.
constexpr std::array<int, 4> CODE3_ARRAYS{33, 32, 34, 35};
constexpr int CODE3_POSITION = 33;
constexpr int CODE3_LENGTH = 34; // the least pointer block that holds both words

shell::SAFE_Block& S()
{
  return shell::SAFE;
}

int entry_length()
{
  return S().word_no(29);
}

int element_types()
{
  return S().word_no(39);
}

int parameter_count()
{
  return S().word_no(30);
}

int entry_word(int IELT, int W)
{
  return ICDR00(ELEMENT_TABLE, (IELT - 1) * entry_length() + W);
}

std::vector<int> cd_words(int IA, int IP, int N)
{
  std::vector<int> w(static_cast<std::size_t>(std::max(N, 0)), 0);
  if (N > 0)
    NCDR01(IA, IP, N, w);
  return w;
}

void store_word(int W)
{
  const std::array<int, 1> a{W};
  STOR04(1, 0, 0, a, 0);
}

void store_words(std::span<const int> W)
{
  if (!W.empty())
    STOR04(static_cast<int>(W.size()), 0, 0, W, 0);
}

int load_word()
{
  std::array<int, 1> a{};
  LOAD04(1, 0, 0, a, 0);
  return a[0];
}

// The length of a code of the element-type mask from position K (0: no such code).
int code_length(std::span<const int> MASK, int K)
{
  const int n = static_cast<int>(MASK.size());
  const auto w = [&](int I) { return I <= n ? MASK[static_cast<std::size_t>(I - 1)] : 0; };
  switch (w(K)) {
  case 1:
  case 3:
  case 101:
  case 107:
    return 1;
  case -5:
    return 2;
  case 4:
  case 5:
    return K + 1 <= n && w(K + 1) >= 1 && w(K + 1) <= n ? 2 + w(K + 1) : 0;
  case 8:
    return K + 1 <= n && w(K + 1) >= 1 && w(K + 1) <= n ? 3 + w(K + 1) : 0;
  case 102:
  case 103:
  case 104:
    return 3;
  case 105:
  case 106:
    return 4;
  default:
    return 0;
  }
}

// The group of a code: 0 code 1, 1 code -5, 2 code 3, 3 load cases, -1 superelement data.
int code_group(int C)
{
  switch (C) {
  case 1:
    return 0;
  case -5:
    return 1;
  case 3:
    return 2;
  case 4:
  case 5:
  case 8:
    return 3;
  default:
    return -1;
  }
}

// The element-type mask's grammar: code 1 first, the groups in order, -5 only after 1 or -5,
// every code whole inside the mask.
bool mask_valid(std::span<const int> MASK)
{
  const int n = static_cast<int>(MASK.size());
  if (n < 1 || MASK[0] != 1)
    return false;
  int group = 0;
  int previous = 1;
  for (int k = 1; k <= n;) {
    const int len = code_length(MASK, k);
    if (len < 1 || k + len - 1 > n)
      return false;
    const int c = MASK[static_cast<std::size_t>(k - 1)];
    const int g = code_group(c);
    if (c == 1 && k != 1)
      return false;
    if (c == -5 && previous != 1 && previous != -5)
      return false;
    if (g >= 0) {
      if (g < group)
        return false;
      group = g;
    }
    previous = c;
    k += len;
  }
  return true;
}

// The lengths of a superelement's arrays of code 1 from its parameters P and its subelements N
// (array 17 is not known before array 16's words are).
int super_length(int ARRAY, std::span<const int> P, int N)
{
  const auto p = [&](int I) {
    return I <= static_cast<int>(P.size()) ? P[static_cast<std::size_t>(I - 1)] : 0;
  };
  if (N < 0 || N >= MAX_WORDS ||
      std::any_of(P.begin(), P.end(), [](int V) { return V >= MAX_WORDS; }))
    return -1; // no stored length can match
  switch (ARRAY) {
  case 13:
    return parameter_count();
  case 14:
    return N;
  case 15:
    return p(1) + 1;
  case 16:
    return N + 1;
  default:
    for (std::size_t i = 0; i < SUPER_ARRAYS.size(); ++i)
      if (SUPER_ARRAYS[i] == ARRAY)
        return p(static_cast<int>(i) + 2);
    return 0;
  }
}

// A pointer-block word of element type IELT: 0 beyond the block's length (the next type's block
// follows) and after a failure (flag set).
int pointer_word(int IELT, int K)
{
  const int at = entry_word(IELT, entry_length() - 1);
  const int PL = entry_word(IELT, entry_length());
  if (S().IERR() < 0 || at < 1 || K < 1 || K > PL)
    return 0;
  return ICDR00(POINTER_BLOCKS, at + K - 1);
}

// NW elements at one position P of every array of ARRAYS: each array is allocated up to P + NW -
// 1 from its own first free element, P the highest of those (the gap below P stays unused).
// Returns P; 0 after a failure (flag set).
int allocate_parallel(std::span<const int> ARRAYS, int NW)
{
  int P = 1;
  for (int A : ARRAYS)
    P = std::max(P, IACD03(A, 0));
  if (S().IERR() < 0)
    return 0;
  for (int A : ARRAYS) {
    const int free = IACD03(A, 0);
    IACD03(A, P - free + NW);
    if (S().IERR() < 0)
      return 0;
  }
  return P;
}

// ---------------------------------------------------------------------------------------------
// Retrack data of the load-case codes 4, 5 and 8.
//
// The table of retrack arrays is the element-type matrix table: NMARS (SAFE word 32) entries of
// E words (SAFE word 34, at least 3) in CD-array 38; word 1 the element type, word 2 the
// descriptor (CD-array 41) of its supermatrix, word 3 the position of its list in CD-array 39.
// The list has as many words as the type's pointer-block word 34 says; list word j, when
// positive, starts an area of CD-array 40 of k groups of B words (B = SAFE word 33; k = -f for a
// negative word j of the type's CD-array 33 list at pointer-block word 33, else 1), whose words
// 3 .. B are descriptors in CD-array 41 when positive. This is the layout RMAR03 releases.
//
// Load case n of element type IELT is the type's n-th entry in the table (in table order). Its
// identification is ID1 = IELT and ID2 = n (code 8: ID2 = the code's last word + i - 1 for the
// i-th listed load case), IPL = i. A loaded entry with the identification of an entry already in
// the table replaces that entry in its place (the old one released through RMAR03), so the rank
// of every entry of the type, and so its identification, stays; any other is appended.
//
// Stream of one listed load case:
//   ID1, ID2, IPL; E and the entry's E words; the entry's supermatrix (word 2 when positive,
//   else 0, followed when not 0 by SSPM04's data); the list (its length, then its words); for
//   every positive list word in list order its area (its length k B, then its words) followed,
//   group by group, for each of words 3 .. B by the same reference form; the type's per-type
//   load-case array MPLCD in CD-array 61 (its length, then its words; 0 when the type has none).
// The type has an MPLCD when pointer-block word 61 is a data position: always for a
// superelement (one word per subelement), and for a basic element (one word) when word 61 lies
// in the stored head of its pointer block (a + 4 + 3 b words). Words 3 .. B that are not
// positive, and an entry word 2 that is not positive, are kept as they stand.
//
// Loading rebuilds each entry in new space (lists, areas, supermatrices through LSPM04) against
// the type as this load has left it: its list length must be the type's pointer-block word 34
// and each area k B words by its CD-array 33 list, the counts RMAR03 will release it by (so a
// type with lists needs its code-3 data in place, loaded by the same mask or already there).
// The MPLCD gets new space once per type and load (unless the type's superelement data already
// gave it some) and every load case's words go into it. The merge, release and allocation lines
// are printed unless IPSWSA is negative.

constexpr int RETRACK_TABLE = 38;
constexpr int RETRACK_LISTS = 39;
constexpr int RETRACK_AREAS = 40;
constexpr int MPLCD_ARRAY = 61;
// What the retrack routines hand back for a failure of LOAD04 (the caller keeps its codes).
constexpr int STREAM_FAILED = 1;

int retrack_entry_length()
{
  return std::max(S().word_no(34), 3);
}

// The table index (from 1) of the RANK-th entry of element type IELT; 0 when there is none or a
// read failed (flag set).
int retrack_entry(int IELT, int RANK)
{
  const int E = retrack_entry_length();
  const int NMARS = S().word_no(32);
  for (int i = 1; i <= NMARS && RANK >= 1; ++i) {
    const int t = ICDR00(RETRACK_TABLE, (i - 1) * E + 1);
    if (S().IERR() < 0)
      return 0;
    if (t == IELT && --RANK == 0)
      return i;
  }
  return 0;
}

// Whether pointer-block word 61 of element type IELT is the position of its MPLCD, and the
// MPLCD's length (one word per subelement; one for a basic element).
bool holds_mplcd(int IELT)
{
  const int n = entry_word(IELT, 1);
  const int PL = entry_word(IELT, entry_length());
  if (S().IERR() < 0 || PL < MPLCD_ARRAY)
    return false;
  if (n > 0)
    return true;
  const long long head = 4LL + pointer_word(IELT, 2) + 3LL * pointer_word(IELT, 3);
  return S().IERR() >= 0 && head >= MPLCD_ARRAY;
}

int mplcd_length(int IELT)
{
  return std::max(entry_word(IELT, 1), 1);
}

// The number of groups k of the area of a positive list word whose code-3 word (CD-array 33) is
// at P: -f for a negative word f, else 1. 0 after a failure (flag set). P is a stored position
// plus a list index, so a damaged pointer block can put it past the last int: read as position
// 0, which ICDR00 refuses as it refuses any position outside the array.
long long area_groups(long long P)
{
  const int f = ICDR00(CODE3_POSITION, P <= INT_MAX ? static_cast<int>(P) : 0);
  if (S().IERR() < 0)
    return 0;
  return f < 0 ? -static_cast<long long>(f) : 1;
}

// The retrack data of the load-case code C (its mask words) of element type IELT into the
// stream. Returns 0, or STYP04's code: -2 a listed load case the type does not have (or a code-8
// identification below 1, a list without its positions), -7 a supermatrix failed (reported),
// -1 a failure below.
int save_retrack(int IELT, std::span<const int> C, int IFLAG)
{
  const int unit = S().IW();
  const int code = C[0];
  const int cases = C[1];
  const int first_id = code == 8 ? C[static_cast<std::size_t>(2 + cases)] : 0;
  if (code == 8 && first_id < 1)
    return -2;
  const int E = retrack_entry_length();
  const int B = S().word_no(33);
  const int n = pointer_word(IELT, CODE3_LENGTH);
  const int r = pointer_word(IELT, CODE3_POSITION);
  const int at61 = holds_mplcd(IELT) ? pointer_word(IELT, MPLCD_ARRAY) : 0;
  const int nelt = at61 >= 1 ? mplcd_length(IELT) : 0;
  if (S().IERR() < 0)
    return -1;
  if (n < 0 || n > MAX_WORDS)
    return -2;
  // A reference word and, when not 0, its supermatrix.
  const auto matrix = [&](int R) {
    const int stored = std::max(R, 0);
    store_word(stored);
    if (S().IERR() < 0)
      return -1;
    if (stored > 0) {
      SSPM04(DESCRIPTOR_ARRAY, stored, IFLAG);
      if (const int status = S().IERR(); status < 0) {
        platform::write(unit, RETRACK_SSPM_FMT, status, stored, DESCRIPTOR_ARRAY);
        return -7;
      }
    }
    return 0;
  };
  for (int i = 1; i <= cases; ++i) {
    const int lc = C[static_cast<std::size_t>(1 + i)];
    const int imars = retrack_entry(IELT, lc);
    if (S().IERR() < 0)
      return -1;
    if (imars == 0)
      return -2;
    const auto entry = cd_words(RETRACK_TABLE, (imars - 1) * E + 1, E);
    if (S().IERR() < 0)
      return -1;
    if (n > 0 && (entry[2] < 1 || r < 1))
      return -2;
    const auto list = cd_words(RETRACK_LISTS, entry[2], n);
    if (S().IERR() < 0)
      return -1;
    const std::array<int, 3> id{IELT, code == 8 ? first_id + i - 1 : lc, i};
    store_words(id);
    store_word(E);
    store_words(entry);
    if (S().IERR() < 0)
      return -1;
    if (const int c = matrix(entry[1]); c < 0)
      return c;
    store_word(n);
    store_words(list);
    if (S().IERR() < 0)
      return -1;
    for (int j = 1; j <= n; ++j) {
      const int a = list[static_cast<std::size_t>(j - 1)];
      if (a <= 0)
        continue;
      const long long k = area_groups(static_cast<long long>(r) + j - 1);
      if (k == 0)
        return -1;
      if (B < 1 || k * B > MAX_WORDS)
        return -2;
      const int m = static_cast<int>(k * B);
      const auto area = cd_words(RETRACK_AREAS, a, m);
      store_word(m);
      store_words(area);
      if (S().IERR() < 0)
        return -1;
      for (int g = 0; g < k; ++g)
        for (int w = 3; w <= B; ++w)
          if (const int c = matrix(area[static_cast<std::size_t>(g * B + w - 1)]); c < 0)
            return c;
    }
    store_word(nelt);
    if (nelt > 0)
      STOR04(nelt, MPLCD_ARRAY, at61, {}, 1);
    if (S().IERR() < 0)
      return -1;
  }
  return 0;
}

// Loads the retrack data of the load-case code C (its mask words) of element type IELT and merges
// each entry into the table; MPLCD_NEW tells whether the type's MPLCD is already space of this
// load (allocated here, or by its superelement data). Returns 0; STREAM_FAILED after a failure
// of LOAD04 (flag as LOAD04 left it); else LTYP04's code: -6 a negative stored length, -9 an entry
// length that differs, -4 data that do not fit the type or the mask, -7, -3 or -1 from LSPM04,
// -1 any other failure below.
int load_retrack(int IELT, std::span<const int> C, int IFILE, bool& MPLCD_NEW)
{
  const int unit = S().IW();
  const bool listed = S().IPSWSA() >= 0;
  const int code = C[0];
  const int cases = C[1];
  const int first_id = code == 8 ? C[static_cast<std::size_t>(2 + cases)] : 0;
  const int E = retrack_entry_length();
  const int B = S().word_no(33);
  const int L = entry_length();
  const int block = entry_word(IELT, L - 1);
  const int n = pointer_word(IELT, CODE3_LENGTH);
  const int r = pointer_word(IELT, CODE3_POSITION);
  const bool mplcd = holds_mplcd(IELT);
  const int nelt = mplcd_length(IELT);
  if (S().IERR() < 0)
    return -1;
  // A reference word and its supermatrix: W becomes the new descriptor.
  const auto matrix = [&](int& W) {
    const int stored = load_word();
    if (S().IERR() < 0)
      return STREAM_FAILED;
    if (stored < 0)
      return -6;
    if (stored != std::max(W, 0))
      return -4;
    if (stored > 0) {
      int iarr = 0;
      int ip = 0;
      int file = IFILE;
      LSPM04(iarr, ip, file);
      if (const int status = S().IERR(); status < 0)
        return status == -3 ? -3 : status == -1 ? -1 : -7;
      W = ip;
    }
    return 0;
  };
  const auto words = [&](std::vector<int>& V, int NW) {
    V.assign(static_cast<std::size_t>(NW), 0);
    if (NW > 0)
      LOAD04(NW, 0, 0, V, 0);
    return S().IERR() >= 0;
  };
  // Words into new space of CD-array A; returns the position (0: none), -1 after a failure.
  const auto place = [&](int A, const std::vector<int>& V) {
    if (V.empty())
      return 0;
    const int at = IACD03(A, static_cast<int>(V.size()));
    if (S().IERR() < 0 || at < 1)
      return -1;
    int ip = at;
    NCDW01(A, ip, static_cast<int>(V.size()), V);
    return S().IERR() < 0 ? -1 : at;
  };
  std::vector<int> id;
  std::vector<int> entry;
  std::vector<int> list;
  std::vector<int> area;
  for (int i = 1; i <= cases; ++i) {
    if (!words(id, 3))
      return STREAM_FAILED;
    // Code 8's first identification is a mask word of the file: counted on in 64 bits, so that
    // one near the last int gives an identification no entry matches.
    const long long expected =
      code == 8 ? static_cast<long long>(first_id) + i - 1 : C[static_cast<std::size_t>(1 + i)];
    if (id[0] != IELT || id[1] != expected || id[2] != i || expected < 1)
      return -4;
    const int stored_e = load_word();
    if (S().IERR() < 0)
      return STREAM_FAILED;
    if (stored_e < 0)
      return -6;
    if (stored_e != E)
      return -9;
    if (!words(entry, E))
      return STREAM_FAILED;
    if (entry[0] != IELT)
      return -4;
    if (const int c = matrix(entry[1]); c != 0)
      return c;
    const int nl = load_word();
    if (S().IERR() < 0)
      return STREAM_FAILED;
    if (nl < 0)
      return -6;
    if (nl != std::max(n, 0) || nl > MAX_WORDS || (nl > 0 && r < 1))
      return -4;
    if (!words(list, nl))
      return STREAM_FAILED;
    for (int j = 1; j <= nl; ++j) {
      int& a = list[static_cast<std::size_t>(j - 1)];
      if (a <= 0)
        continue;
      const long long k = area_groups(static_cast<long long>(r) + j - 1);
      if (k == 0)
        return -1;
      const int m = load_word();
      if (S().IERR() < 0)
        return STREAM_FAILED;
      if (m < 0)
        return -6;
      if (B < 1 || k * B != m || m > MAX_WORDS)
        return -4;
      if (!words(area, m))
        return STREAM_FAILED;
      for (int g = 0; g < k; ++g)
        for (int w = 3; w <= B; ++w)
          if (const int c = matrix(area[static_cast<std::size_t>(g * B + w - 1)]); c != 0)
            return c;
      a = place(RETRACK_AREAS, area);
      if (a < 0)
        return -1;
    }
    const int p = place(RETRACK_LISTS, list);
    if (p < 0)
      return -1;
    entry[2] = p;
    const int m61 = load_word();
    if (S().IERR() < 0)
      return STREAM_FAILED;
    if (m61 < 0)
      return -6;
    if (m61 > 0) {
      if (!mplcd || m61 != nelt)
        return -4;
      if (!MPLCD_NEW) {
        int at = IACD03(MPLCD_ARRAY, m61);
        if (S().IERR() < 0 || at < 1)
          return -1;
        int ip = block + MPLCD_ARRAY - 1;
        SCDW00(POINTER_BLOCKS, ip, at);
        if (S().IERR() < 0)
          return -1;
        MPLCD_NEW = true;
        if (listed)
          platform::write(unit, MPLCD_FMT, IELT, m61, code);
      }
      const int at61 = pointer_word(IELT, MPLCD_ARRAY);
      if (S().IERR() < 0 || at61 < 1)
        return -1;
      LOAD04(m61, MPLCD_ARRAY, at61, {}, 1);
      if (S().IERR() < 0)
        return STREAM_FAILED;
    }

    // Into the table: in the place of the entry of the same identification, or at its end.
    const int imars = retrack_entry(IELT, id[1]);
    if (S().IERR() < 0)
      return -1;
    int& NMARS = S().word_no(32);
    if (imars > 0) {
      if (listed)
        platform::write(unit, MERGE_FMT, IELT, imars, NMARS, id[0], id[1], id[2]);
      const int IPPMA = ICDR00(RETRACK_TABLE, (imars - 1) * E + 2);
      if (S().IERR() < 0)
        return -1;
      RMAR03((imars - 1) * E + 1);
      if (S().IERR() < 0)
        return -1;
      S().IERR() = 0; // a release that failed part-way was warned of; the entry is gone
      if (listed) {
        platform::write(unit, RELEASED_MARS_FMT, imars, NMARS, id[0], id[1], id[2], IPPMA);
        platform::write(unit, RELEASED_FMT, IELT, C);
      }
    }
    const int at = imars > 0 ? imars : NMARS + 1;
    auto moved = cd_words(RETRACK_TABLE, (at - 1) * E + 1, (NMARS - at + 1) * E);
    if (S().IERR() < 0)
      return -1;
    moved.insert(moved.begin(), entry.begin(), entry.end());
    int ip = (at - 1) * E + 1;
    NCDW01(RETRACK_TABLE, ip, static_cast<int>(moved.size()), moved);
    if (S().IERR() < 0)
      return -1;
    ++NMARS;
  }
  return 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------

void SSES09(int IELT, std::span<const int> ICODE, int& IAMASK, int IFLAG)
{
  IAMASK = 1;
  if (S().IERR() < 0)
    return;
  const int unit = S().IW();
  const auto c = [&](int I) {
    return I <= static_cast<int>(ICODE.size()) ? ICODE[static_cast<std::size_t>(I - 1)] : 0;
  };
  const int code = c(1);
  if (S().IPSWSA() >= 3)
    platform::write(unit, SSES_ENTER_FMT, IELT, code, IFLAG);
  int array = 0;
  const auto fail = [&](int CODE, std::string_view FMT, int ARG) {
    S().IERR() = CODE;
    platform::write(unit, SSES_ERROR_FMT, CODE);
    platform::write(unit, FMT, ARG);
  };
  const auto below = [&] { return fail(-1, SSES_BELOW_FMT, array); };
  // A length-prefixed run of NW words of CD-array A from IP (the word 0 when NW < 1).
  const auto run = [&](int A, int IP, int NW) {
    array = A;
    store_word(std::max(NW, 0));
    if (NW > 0)
      STOR04(NW, A, IP, {}, 1);
    return S().IERR() >= 0;
  };
  const int n = entry_word(IELT, 1);
  if (S().IERR() < 0)
    return below();
  switch (code) {
  case 101:
  case 107: {
    if (code == 107) {
      array = 69;
      const int at = n < 1 ? 0 : pointer_word(IELT, 69);
      if (S().IERR() < 0)
        return below();
      if (n >= 1 && at < 1)
        return fail(-2, SSES_POINTER_FMT, 69);
      if (!run(69, at, n < 1 ? 0 : n))
        return below();
      break;
    }
    if (n == 0)
      break;
    array = ISELTY.IAS;
    const int pos = FIAS09(IELT);
    if (pos == 0)
      return fail(-2, SSES_POINTER_FMT, ISELTY.IAS);
    if (!run(ISELTY.IAS, pos, ISELTY.LIAS))
      return below();
    if (n < 0)
      break;
    for (int A : TRIPLE_AREAS) {
      array = A;
      const int at = pointer_word(IELT, A);
      if (S().IERR() < 0)
        return below();
      if (at < 1)
        return fail(-2, SSES_POINTER_FMT, A);
      SCMD09(A, at, 3 * n, A == 60 ? 1 : 2, IFLAG);
      if (S().IERR() < 0)
        return below();
    }
    int len77 = 0;
    for (int A : DATA_ARRAYS) {
      array = A;
      const int at = pointer_word(IELT, A);
      if (S().IERR() < 0)
        return below();
      if (at < 1)
        return fail(-2, SSES_POINTER_FMT, A);
      int len = n;
      if (A == 84) {
        // The counts may be a loaded file's: summed in 64 bits (a sum past the last int asks
        // for more words than the array holds, which the run refuses).
        const long long sum = 2LL + ICDR00(84, at) + (at < INT_MAX ? ICDR00(84, at + 1) : 0LL);
        if (S().IERR() < 0)
          return below();
        len = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
      } else if (A == 85) {
        len = 2 * len77;
      }
      if (A == 77)
        len77 = len;
      if (!run(A, at, len))
        return below();
    }
    break;
  }
  case 102:
  case 103: {
    IAMASK = 3;
    array = c(2);
    const int at = pointer_word(IELT, c(2));
    if (S().IERR() < 0)
      return below();
    if (at < 1)
      return fail(-2, SSES_POINTER_FMT, c(2));
    SCMD09(c(2), at, c(3), code == 102 ? 1 : 2, IFLAG);
    if (S().IERR() < 0)
      return below();
    break;
  }
  case 104:
  case 105:
  case 106: {
    IAMASK = code == 104 ? 3 : 4;
    const int A = c(2);
    array = A;
    long long from = c(3);
    int nw = code == 104 ? c(3) : c(4);
    if (code != 106) {
      const long long base = A == ELEMENT_TABLE
                               ? (static_cast<long long>(IELT) - 1) * entry_length() + 1
                             : A == POINTER_BLOCKS ? entry_word(IELT, entry_length() - 1)
                                                   : pointer_word(IELT, A);
      if (S().IERR() < 0)
        return below();
      if (base < 1)
        return fail(-2, SSES_POINTER_FMT, A);
      from = code == 104 ? base : base + c(3) - 1;
    }
    // A pointer word may be a loaded file's: the place is added up in 64 bits.
    if (from < 1 || from > INT_MAX || nw < 0)
      return fail(-3, SSES_CODE_FMT, code);
    if (!run(A, static_cast<int>(from), nw))
      return below();
    break;
  }
  default:
    return fail(-3, SSES_CODE_FMT, code);
  }
  if (S().IPSWSA() >= 3)
    platform::write(unit, SSES_LEAVE_FMT, IAMASK);
}

namespace {

//! What LSES09 keeps while it loads one code of element type IELT: the message unit, the type's
//! entry in the element table, and the array in work, which the failure lines name.
struct SuperLoad {
  int IELT = 0;
  int IFLAG = 0;
  int unit = 0;
  int L = 0;     // words of an entry of the element table
  int n = 0;     // the entry's first word: the type's number of elements
  int block = 0; // position of the type's pointer block
  int PL = 0;    // length of that block
  int array = 0; // the array in work
};

//! LSES09's failure: SAFE's error flag := CODE, the error line, then FMT with ARGS.
template<typename... Args>
void lses_fail(const SuperLoad& W, int CODE, std::string_view FMT, Args... ARGS)
{
  S().IERR() = CODE;
  platform::write(W.unit, LSES_ERROR_FMT, CODE);
  platform::write(W.unit, FMT, ARGS...);
}

//! A failure of a routine below: LOAD04's broken stream (a non-data block, a data block out of
//! sequence) kept apart from the rest.
void lses_below(const SuperLoad& W)
{
  const int r = S().IERR();
  if (r == -3)
    return lses_fail(W, -2, LSES_NON_DATA_FMT);
  if (r == -4)
    return lses_fail(W, -3, LSES_SEQUENCE_FMT);
  lses_fail(W, -1, LSES_BELOW_FMT, W.array);
}

//! A stored length that is not the one expected, of the array in work.
void lses_wrong(const SuperLoad& W)
{
  lses_fail(W, -4, LSES_LENGTH_FMT, W.array);
}

//! A run of CD-array A into new space; its stored length must be EXPECTED (or 0 when ABSENT_OK).
//! Returns the new position, 0 for an absent run, -1 after a failure.
int load_run(SuperLoad& W, int A, int EXPECTED, bool ABSENT_OK)
{
  W.array = A;
  const int len = load_word();
  if (S().IERR() < 0)
    return lses_below(W), -1;
  if (len == 0 && (ABSENT_OK || EXPECTED == 0))
    return 0;
  if (len != EXPECTED || len < 0)
    return lses_wrong(W), -1;
  const int at = IACD03(A, len);
  if (S().IERR() < 0 || at < 1)
    return lses_fail(W, -1, LSES_BELOW_FMT, A), -1;
  LOAD04(len, A, at, {}, 1);
  if (S().IERR() < 0)
    return lses_below(W), -1;
  return at;
}

//! The new position AT of array A into word A of the type's pointer block, never past its end.
//! False after a failure.
bool set_pointer(SuperLoad& W, int A, int AT)
{
  if (A > W.PL) {
    W.array = A;
    lses_wrong(W);
    return false;
  }
  int at = W.block + A - 1;
  SCDW00(POINTER_BLOCKS, at, AT);
  if (S().IERR() < 0)
    lses_fail(W, -1, LSES_BELOW_FMT, POINTER_BLOCKS);
  return S().IERR() >= 0;
}

//! The three-word areas (60, 57, 67) of the type's elements, each into new space with its
//! pointer set. False after a failure.
bool load_triple_areas(SuperLoad& W)
{
  for (int A : TRIPLE_AREAS) {
    W.array = A;
    int ipa = 0;
    int nwa = 0;
    LCMD09(A, A == 60 ? 1 : 2, ipa, nwa, W.IFLAG);
    if (S().IERR() < 0)
      return lses_below(W), false;
    if (nwa != 3 * W.n)
      return lses_wrong(W), false;
    if (!set_pointer(W, A, ipa))
      return false;
  }
  return true;
}

//! Array 84, whose own two counts decide its length: they are read first, bounded by what
//! follows, and stored ahead of the rest. False after a failure.
bool load_counted_array(SuperLoad& W)
{
  constexpr int A = 84;
  W.array = A;
  const int len = load_word();
  if (S().IERR() < 0)
    return lses_below(W), false;
  std::array<int, 2> counts{};
  if (len < 2)
    return lses_wrong(W), false;
  LOAD04(2, 0, 0, counts, 0);
  if (S().IERR() < 0)
    return lses_below(W), false;
  if (counts[0] < 0 || counts[1] < 0 || counts[0] >= MAX_WORDS || counts[1] >= MAX_WORDS ||
      len != counts[0] + counts[1] + 2)
    return lses_wrong(W), false;
  const int at = IACD03(A, len);
  if (S().IERR() < 0 || at < 1)
    return lses_fail(W, -1, LSES_BELOW_FMT, A), false;
  int ip = at;
  NCDW01(A, ip, 2, counts);
  if (S().IERR() < 0)
    return lses_fail(W, -1, LSES_BELOW_FMT, A), false;
  if (len > 2)
    LOAD04(len - 2, A, at + 2, {}, 1);
  if (S().IERR() < 0)
    return lses_below(W), false;
  return set_pointer(W, A, at);
}

//! The type's data arrays, each into new space with its pointer set: one word an element, array
//! 85 two for each word of array 77, array 84 by its own counts. False after a failure.
bool load_data_arrays(SuperLoad& W)
{
  int len77 = 0;
  for (int A : DATA_ARRAYS) {
    if (A == 84) {
      if (!load_counted_array(W))
        return false;
      continue;
    }
    const int expected = A == 85 ? 2 * len77 : W.n;
    const int at = load_run(W, A, expected, false);
    if (at < 0)
      return false;
    if (A == 77)
      len77 = expected;
    if (at > 0 && !set_pointer(W, A, at))
      return false;
  }
  return true;
}

//! Codes 101 and 107: the superelement data of the type (101: its element list, its three-word
//! areas and its data arrays; nothing for a type without elements), or its array 69 alone (107).
void load_type_data(SuperLoad& W, int code)
{
  if (code == 101 && W.n == 0)
    return;
  if (W.n >= MAX_WORDS || (W.block < 1 && (code == 107 || W.n > 0))) {
    W.array = POINTER_BLOCKS;
    return lses_wrong(W);
  }
  if (code == 107) {
    const int at = load_run(W, 69, std::max(W.n, 0), false);
    if (at > 0)
      set_pointer(W, 69, at);
    return;
  }
  int IPIAS = 0;
  int IER = 0;
  W.array = ISELTY.IAS;
  LIAS09(W.IELT, IPIAS, IER);
  if (IER == 1)
    return; // a trans-element without its parent: warned, nothing more stored for it
  if (IER < 0) {
    if (S().IERR() < 0)
      return lses_below(W);
    return IER == -1 ? lses_fail(W, -1, LSES_BELOW_FMT, ISELTY.IAS) : lses_wrong(W);
  }
  if (W.n < 0)
    return;
  if (load_triple_areas(W))
    load_data_arrays(W);
}

//! Codes 102 and 103: CD-array A of NW words into new space (LCMD09), its pointer set where the
//! type has a pointer block and A is one of the type's arrays.
void load_cd_array(SuperLoad& W, int code, int A, int NW)
{
  W.array = A;
  int ipa = 0;
  int nwa = 0;
  LCMD09(A, code == 102 ? 1 : 2, ipa, nwa, W.IFLAG);
  if (S().IERR() < 0)
    return lses_below(W);
  if (nwa != NW)
    return lses_wrong(W);
  if (W.block >= 1 && A >= 1 && A <= HIGHEST_ARRAY)
    set_pointer(W, A, ipa);
}

//! Codes 104 to 106: NW words of CD-array A back where they came from: 104 at the type's place
//! in A, 105 at word C3 from there, 106 at position C3.
void load_words_back(SuperLoad& W, int code, int A, int C3, int NW)
{
  W.array = A;
  if (A < 1 || A > S().NCDA() || NW < 0)
    return lses_fail(W, -5, LSES_CODE_FMT, code);
  const int len = load_word();
  if (S().IERR() < 0)
    return lses_below(W);
  if (len != NW)
    return lses_wrong(W);
  long long from = C3;
  if (code != 106) {
    const long long base = A == ELEMENT_TABLE    ? (static_cast<long long>(W.IELT) - 1) * W.L + 1
                           : A == POINTER_BLOCKS ? W.block
                                                 : pointer_word(W.IELT, A);
    if (S().IERR() < 0)
      return lses_fail(W, -1, LSES_BELOW_FMT, A);
    if (base < 1) // the type has no data in A
      return lses_wrong(W);
    from = code == 104 ? base : base + C3 - 1;
  }
  // The words go back over words the array holds, never past them: C3 and the type's pointer
  // words are the file's, any int, so the place is added up in 64 bits and the whole area
  // checked against what the array holds or has handed out before a word moves. A place past
  // that would make the pager create every segment up to it.
  const int reach = cd_reach(A);
  if (S().IERR() < 0)
    return lses_fail(W, -1, LSES_BELOW_FMT, A);
  if (from < 1 || from + len - 1 > reach)
    return lses_wrong(W);
  if (len > 0)
    LOAD04(len, A, static_cast<int>(from), {}, 1);
  if (S().IERR() < 0)
    return lses_below(W);
}

} // namespace

void LSES09(int IELT, std::span<const int> ICODE, int& IAMASK, int IFLAG)
{
  IAMASK = 1;
  if (S().IERR() < 0)
    return;
  SuperLoad W;
  W.IELT = IELT;
  W.IFLAG = IFLAG;
  W.unit = S().IW();
  const auto c = [&](int I) {
    return I <= static_cast<int>(ICODE.size()) ? ICODE[static_cast<std::size_t>(I - 1)] : 0;
  };
  const int code = c(1);
  W.L = entry_length();
  W.n = entry_word(IELT, 1);
  W.block = entry_word(IELT, W.L - 1);
  W.PL = entry_word(IELT, W.L);
  if (S().IERR() < 0)
    return lses_fail(W, -1, LSES_BELOW_FMT, ELEMENT_TABLE);
  switch (code) {
  case 101:
  case 107:
    load_type_data(W, code);
    break;
  case 102:
  case 103:
    IAMASK = 3;
    load_cd_array(W, code, c(2), c(3));
    break;
  case 104:
  case 105:
  case 106:
    IAMASK = code == 104 ? 3 : 4;
    load_words_back(W, code, c(2), c(3), code == 104 ? c(3) : c(4));
    break;
  default:
    lses_fail(W, -5, LSES_CODE_FMT, code);
  }
}

// ---------------------------------------------------------------------------------------------

void STYP04(int IELT, int NMASK, std::span<const int> MASK, int IFLAG)
{
  if (S().IERR() < 0)
    return;
  const int unit = S().IW();
  const int nmask = std::clamp(NMASK, 0, static_cast<int>(MASK.size()));
  const std::span<const int> mask = MASK.first(static_cast<std::size_t>(nmask));
  int k = 0;
  const auto fail = [&](int CODE) {
    S().IERR() = CODE;
    platform::write(unit, STYP_ERROR_FMT, CODE, IELT, k);
    if (!mask.empty())
      platform::write(unit, MASK_FMT, mask);
  };
  const auto below = [&] { return fail(-1); };
  const int L = entry_length();
  if (IELT < 1 || IELT > element_types() || L < 8)
    return fail(-2);
  const int n = entry_word(IELT, 1);
  const int block = entry_word(IELT, L - 1);
  const int PL = entry_word(IELT, L);
  if (S().IERR() < 0)
    return below();
  if (block < 1 || PL < 0)
    return fail(-2);
  if (nmask != NMASK || !mask_valid(mask))
    return fail(-2);
  if (n > 0 && PL < SUPER_BLOCK)
    return fail(-2);

  // Whether the reference of selection index I is saved.
  const auto selected = [&](int I) {
    bool any = false;
    for (int j = 1; j + 1 <= nmask; j += code_length(mask, j)) {
      if (mask[static_cast<std::size_t>(j - 1)] == -5) {
        any = true;
        if (mask[static_cast<std::size_t>(j)] == I)
          return true;
      }
    }
    return !any;
  };
  // A supermatrix reference R of selection index I: the word, then the supermatrix.
  const auto reference = [&](int R, int I) {
    const int stored = R > 0 && selected(I) ? R : 0;
    store_word(stored);
    if (S().IERR() < 0)
      return below(), false;
    if (stored > 0) {
      SSPM04(DESCRIPTOR_ARRAY, stored, IFLAG);
      if (const int r = S().IERR(); r < 0) {
        const int code = r == -2 || r == -3 ? r : -1;
        return fail(code), false;
      }
    }
    return true;
  };

  for (k = 1; k <= nmask;) {
    const int code = mask[static_cast<std::size_t>(k - 1)];
    const int len = code_length(mask, k);
    if (code == 1) {
      const auto entry = cd_words(ELEMENT_TABLE, (IELT - 1) * L + 1, L);
      const auto pb = cd_words(POINTER_BLOCKS, block, PL);
      if (S().IERR() < 0)
        return below();
      const std::array<int, 3> head{IELT, 1, L};
      store_words(head);
      store_words(std::span<const int>(entry).first(5));
      if (S().IERR() < 0)
        return below();
      for (int w = 6; w <= L - 2; ++w)
        if (!reference(entry[static_cast<std::size_t>(w - 1)], w))
          return;
      store_words(std::span<const int>(entry).subspan(static_cast<std::size_t>(L - 2), 2));
      if (S().IERR() < 0)
        return below();
      int next = 0; // the first pointer-block word that is a further reference
      if (n < 1) {
        const int a = PL >= 3 ? pb[1] : -1;
        const int b = PL >= 3 ? pb[2] : -1;
        if (a < 0 || b < 0 || a + 4 + 3LL * b > PL)
          return fail(-2);
        store_words(std::span<const int>(pb).first(static_cast<std::size_t>(a + 4 + 3 * b)));
        for (int t = 0; t < b && S().IERR() >= 0; ++t) {
          const int at = a + 4 + 3 * t; // 0-based word of the triple
          const int A = pb[static_cast<std::size_t>(at)];
          const int P = pb[static_cast<std::size_t>(at + 1)];
          const int C = pb[static_cast<std::size_t>(at + 2)];
          if (C < 0 || (C > 0 && (A < 1 || P < 1)))
            return fail(-2);
          store_word(C);
          if (C > 0)
            STOR04(C, A, P, {}, 1);
        }
        next = a + 5 + 3 * b;
      } else {
        store_words(std::span<const int>(pb).subspan(SUPER_WORDS, SUPER_BLOCK - SUPER_WORDS));
        next = SUPER_BLOCK + 1;
      }
      if (S().IERR() < 0)
        return below();
      for (int w = next; w <= PL; ++w)
        if (!reference(pb[static_cast<std::size_t>(w - 1)], FIRST_EXTRA + w - next))
          return;
      if (n > 0) {
        std::vector<int> p;
        // A run of array A of NW words from the type's position in it.
        const auto run = [&](int A, int NW) {
          const int at = pb[static_cast<std::size_t>(A - 1)];
          if (NW > 0 && at < 1)
            return fail(-2), false;
          store_word(std::max(NW, 0));
          if (NW > 0)
            STOR04(NW, A, at, {}, 1);
          if (S().IERR() < 0)
            return below(), false;
          return true;
        };
        const int np = parameter_count();
        if (!run(13, np))
          return;
        p = cd_words(PARAMETERS, pb[12], np);
        if (S().IERR() < 0)
          return below();
        for (int A = 14; A <= 16; ++A)
          if (!run(A, super_length(A, p, n)))
            return;
        const int len17 = ICDR00(16, pb[15] + n); // the last word of array 16's run
        if (S().IERR() < 0)
          return below();
        if (!run(17, len17))
          return;
        for (int A : SUPER_ARRAYS) {
          const int nw = super_length(A, p, n);
          if (nw > 0 && !run(A, nw))
            return;
        }
      }
    } else if (code == 3) {
      const bool held = PL >= CODE3_LENGTH;
      const int at = held ? ICDR00(POINTER_BLOCKS, block + CODE3_POSITION - 1) : 0;
      const int nw = held ? ICDR00(POINTER_BLOCKS, block + CODE3_POSITION) : 0;
      if (S().IERR() < 0)
        return below();
      if (at < 0 || (at > 0 && nw < 0))
        return fail(-6);
      store_word(at > 0 ? nw : 0);
      if (at > 0 && nw > 0)
        for (int A : CODE3_ARRAYS)
          STOR04(nw, A, at, {}, 1);
      if (S().IERR() < 0)
        return below();
    } else if (code == 4 || code == 5 || code == 8) {
      const int r = save_retrack(
        IELT, mask.subspan(static_cast<std::size_t>(k - 1), static_cast<std::size_t>(len)), IFLAG);
      if (r < 0)
        return fail(r);
    } else if (code >= 101) {
      int IAMASK = 0;
      SSES09(IELT, mask.subspan(static_cast<std::size_t>(k - 1)), IAMASK, IFLAG);
      if (S().IERR() < 0) {
        const int r = S().IERR();
        return fail(r == -2 ? -2 : -1);
      }
    }
    if (S().IPSWSA() >= 2)
      platform::write(unit,
                      SAVED_FMT,
                      IELT,
                      mask.subspan(static_cast<std::size_t>(k - 1), static_cast<std::size_t>(len)));
    k += len;
  }
}

namespace {

// LTYP04's walk: the type asked for (IELT), the MD-file and load mode, the listing unit, the mask
// and the place in it (for the error lines), the entry length, and the type being loaded.
struct TypeLoad {
  int IELT = 0;
  int IFILE = 0;
  int IFLAG = 0;
  int unit = 0;
  std::span<const int> mask;
  int L = 0;
  int k = 0;
  int e = 0;
  bool mplcd_new = false; // the type's MPLCD is space of this load
};

//! Sets SAFE's flag to CODE and writes LTYP04's error lines. Returns false: the walk stops.
bool load_failed(const TypeLoad& T, int CODE)
{
  S().IERR() = CODE;
  platform::write(T.unit, LTYP_ERROR_FMT, CODE, T.k);
  if (T.IELT < 0) {
    // The superelement's number is the record's mark negated, and a damaged file's mark may be
    // the lowest int: negated in 64 bits. Both numbers keep their six columns while they fit
    // them; a longer one (asterisks in I6) widens the line to eleven columns a field, which
    // hold 2147483648 whole.
    const long long parent = -static_cast<long long>(T.IELT);
    const auto fits_i6 = [](long long V) { return V >= -99999 && V <= 999999; };
    platform::write(
      T.unit, fits_i6(T.e) && fits_i6(parent) ? SUBELEMENT_FMT : SUBELEMENT_WIDE_FMT, T.e, parent);
  }
  return false;
}

//! A failure of LOAD04 or of a loader: the broken stream kept apart. Returns false.
bool stream_failed(const TypeLoad& T)
{
  const int r = S().IERR();
  return load_failed(T, r == -3 ? -2 : r == -4 ? -3 : -1);
}

//! Whether the stored mask keeps the saver's grammar (whole codes, code 1 first); else -5.
bool mask_walkable(TypeLoad& T)
{
  const int nmask = static_cast<int>(T.mask.size());
  for (int j = 1; j <= nmask;) {
    const int len = code_length(T.mask, j);
    if (len < 1 || j + len - 1 > nmask) {
      T.k = j;
      return load_failed(T, -5);
    }
    j += len;
  }
  if (nmask < 1 || T.mask[0] != 1)
    return load_failed(T, -5);
  return true;
}

//! A supermatrix reference: the stored word, then the supermatrix; R its new place (0: none).
bool load_reference(const TypeLoad& T, int& R)
{
  const int stored = load_word();
  if (S().IERR() < 0)
    return stream_failed(T);
  if (stored < 0)
    return load_failed(T, -6);
  R = 0;
  if (stored > 0) {
    int iarr = 0;
    int ip = 0;
    int file = T.IFILE;
    LSPM04(iarr, ip, file);
    if (const int r = S().IERR(); r < 0)
      return load_failed(T, r == -3 ? -3 : r == -1 ? -1 : -7);
    R = ip;
  }
  return true;
}

//! Code 1, first: the type number (0 for a subelement load ends the record's types: false with
//! no flag), its control words, its entry with the references of words 6 .. L - 2 loaded, and
//! entry words L - 1 and L.
bool load_entry(TypeLoad& T, std::vector<int>& entry)
{
  const int stored = load_word();
  if (S().IERR() < 0)
    return stream_failed(T);
  if (stored == 0 && T.IELT < 0)
    return false; // the end of the record's types
  if (stored < 0)
    return load_failed(T, -6);
  T.e = stored;
  if (T.IELT > 0 && stored != T.IELT)
    return load_failed(T, -8);
  std::array<int, 2> cl{};
  LOAD04(2, 0, 0, cl, 0);
  if (S().IERR() < 0)
    return stream_failed(T);
  if (cl[0] != 1)
    return load_failed(T, -8);
  if (cl[1] != T.L)
    return load_failed(T, -9);
  entry.assign(static_cast<std::size_t>(T.L), 0);
  LOAD04(5, 0, 0, entry, 0);
  if (S().IERR() < 0)
    return stream_failed(T);
  for (int w = 6; w <= T.L - 2; ++w)
    if (!load_reference(T, entry[static_cast<std::size_t>(w - 1)]))
      return false;
  LOAD04(2, 0, 0, std::span<int>(entry).subspan(static_cast<std::size_t>(T.L - 2)), 0);
  if (S().IERR() < 0)
    return stream_failed(T);
  return true;
}

//! A basic element's pointer block PB: its first a + 4 + 3 b words (a word 2, b word 3), then per
//! triple (A, P, C) the C words of CD-array A in new space, P set to their place. NEXT receives
//! the first pointer-block word stored as a reference.
bool load_basic_block(const TypeLoad& T, std::vector<int>& pb, int& NEXT)
{
  const int PL = static_cast<int>(pb.size());
  if (PL < 4)
    return load_failed(T, -4);
  LOAD04(4, 0, 0, std::span<int>(pb).first(4), 0);
  if (S().IERR() < 0)
    return stream_failed(T);
  const int a = pb[1];
  const int b = pb[2];
  if (a < 0 || b < 0 || a > PL || b > PL || a + 4 + 3 * b > PL)
    return load_failed(T, -4);
  const int rest = a + 3 * b;
  if (rest > 0)
    LOAD04(rest, 0, 0, std::span<int>(pb).subspan(4, static_cast<std::size_t>(rest)), 0);
  if (S().IERR() < 0)
    return stream_failed(T);
  for (int t = 0; t < b; ++t) {
    const std::size_t at = static_cast<std::size_t>(a + 4 + 3 * t);
    const int A = pb[at];
    const int C = pb[at + 2];
    const int stored_c = load_word();
    if (S().IERR() < 0)
      return stream_failed(T);
    if (stored_c != C || C < 0 || (C > 0 && (A < 1 || A > S().NCDA())))
      return load_failed(T, -4);
    if (C > 0) {
      const int p = IACD03(A, C);
      if (S().IERR() < 0 || p < 1)
        return load_failed(T, -1);
      LOAD04(C, A, p, {}, 1);
      if (S().IERR() < 0)
        return stream_failed(T);
      pb[at + 1] = p;
    }
  }
  NEXT = a + 5 + 3 * b;
  return true;
}

//! A superelement's pointer block PB: words 51 .. 100 as stored. NEXT receives the first word
//! stored as a reference.
bool load_super_block(const TypeLoad& T, std::vector<int>& pb, int& NEXT)
{
  LOAD04(SUPER_BLOCK - SUPER_WORDS,
         0,
         0,
         std::span<int>(pb).subspan(SUPER_WORDS, SUPER_BLOCK - SUPER_WORDS),
         0);
  if (S().IERR() < 0)
    return stream_failed(T);
  // The positions of the superelement data are those of the saving run: its data (code 101)
  // sets them again.
  std::fill(pb.begin() + SUPER_WORDS, pb.begin() + HIGHEST_ARRAY, 0);
  NEXT = SUPER_BLOCK + 1;
  return true;
}

//! One superelement array A's run: its stored length (0 for an absent array, else EXPECTED),
//! then its words in new space, pointer-block word A of PB set to their place. Returns the
//! place, 0 for an absent array, -1 after a failure.
int load_super_run(const TypeLoad& T, std::vector<int>& pb, int A, int EXPECTED)
{
  const int nw = load_word();
  if (S().IERR() < 0)
    return stream_failed(T), -1;
  if (nw == 0)
    return 0;
  if (nw != EXPECTED || nw < 0)
    return load_failed(T, -4), -1;
  const int at = IACD03(A, nw);
  if (S().IERR() < 0 || at < 1)
    return load_failed(T, -1), -1;
  LOAD04(nw, A, at, {}, 1);
  if (S().IERR() < 0)
    return stream_failed(T), -1;
  if (A <= static_cast<int>(pb.size()))
    pb[static_cast<std::size_t>(A - 1)] = at;
  return at;
}

//! A superelement's arrays 13 .. 30 as runs, their lengths from its parameters (array 13) and
//! its N subelements, the pointer-block words of PB set to their new places.
bool load_super_arrays(const TypeLoad& T, std::vector<int>& pb, int n)
{
  const int np = parameter_count();
  const int at13 = load_super_run(T, pb, 13, np);
  if (at13 < 0)
    return false;
  const auto p = at13 > 0 ? cd_words(PARAMETERS, at13, np) : std::vector<int>();
  if (S().IERR() < 0)
    return load_failed(T, -1);
  for (int A = 14; A <= 16; ++A)
    if (load_super_run(T, pb, A, super_length(A, p, n)) < 0)
      return false;
  const int at16 = pb[15];
  const int len17 = at16 > 0 ? ICDR00(16, at16 + n) : 0;
  if (S().IERR() < 0)
    return load_failed(T, -1);
  if (load_super_run(T, pb, 17, len17) < 0)
    return false;
  for (int A : SUPER_ARRAYS)
    if (super_length(A, p, n) > 0 && load_super_run(T, pb, A, super_length(A, p, n)) < 0)
      return false;
  return true;
}

//! Code 1: the type's entry, its pointer block in new space (cleared first) with the data it
//! points to and its further references, and for a superelement its arrays; then the block and
//! the entry stored, and SAFE word 39 raised to the type number when it is higher.
bool load_type(TypeLoad& T)
{
  T.mplcd_new = false;
  std::vector<int> entry;
  if (!load_entry(T, entry))
    return false;
  // The type's place in the element table, checked before anything is stored. The stored
  // number may be any int, and the table grows to hold it: an entry that would end past
  // MAX_TABLE_WORDS has no place, as one past the last int has none.
  const long long at = (static_cast<long long>(T.e) - 1) * T.L + 1;
  if (at + T.L - 1 > MAX_TABLE_WORDS)
    return load_failed(T, -1);
  const int n = entry[0];
  const int PL = entry[static_cast<std::size_t>(T.L - 1)];
  if (PL < 0 || PL > MAX_WORDS || n >= MAX_WORDS)
    return load_failed(T, -4);
  if (n > 0 && PL < SUPER_BLOCK)
    return load_failed(T, -4);
  const int block = PL > 0 ? IACD03(POINTER_BLOCKS, PL) : 0;
  if (S().IERR() < 0 || (PL > 0 && block < 1))
    return load_failed(T, -1);
  std::vector<int> pb(static_cast<std::size_t>(PL), 0);
  int next = 0;
  if (!(n < 1 ? load_basic_block(T, pb, next) : load_super_block(T, pb, next)))
    return false;
  for (int w = next; w <= PL; ++w)
    if (!load_reference(T, pb[static_cast<std::size_t>(w - 1)]))
      return false;
  if (n > 0 && !load_super_arrays(T, pb, n))
    return false;
  if (PL > 0) {
    int ip = block;
    NCDW01(POINTER_BLOCKS, ip, PL, pb);
  }
  entry[static_cast<std::size_t>(T.L - 2)] = block;
  int ip = static_cast<int>(at);
  NCDW01(ELEMENT_TABLE, ip, T.L, entry);
  if (S().IERR() < 0)
    return load_failed(T, -1);
  if (T.e > element_types())
    S().word_no(39) = T.e;
  return true;
}

//! Code 3: the length of the four parallel arrays, then their words in new space, their place
//! and length set in pointer-block words 33 and 34 of the type being loaded.
bool load_parallel(const TypeLoad& T)
{
  const int nw = load_word();
  if (S().IERR() < 0)
    return stream_failed(T);
  if (nw < 0)
    return load_failed(T, -6);
  if (nw == 0)
    return true;
  if (nw > MAX_WORDS) // allocated before the words are read: no more than any array may claim
    return load_failed(T, -4);
  // Words 33 and 34 must lie inside the type's own pointer block.
  const int PL = entry_word(T.e, T.L);
  if (S().IERR() < 0)
    return load_failed(T, -1);
  if (PL < CODE3_LENGTH)
    return load_failed(T, -4);
  const int at = allocate_parallel(CODE3_ARRAYS, nw);
  if (S().IERR() < 0 || at < 1)
    return load_failed(T, -1);
  for (int A : CODE3_ARRAYS)
    LOAD04(nw, A, at, {}, 1);
  if (S().IERR() < 0)
    return stream_failed(T);
  int ip = entry_word(T.e, T.L - 1) + CODE3_POSITION - 1;
  SCDW00(POINTER_BLOCKS, ip, at);
  SCDW00(POINTER_BLOCKS, ip, nw);
  if (S().IERR() < 0)
    return load_failed(T, -1);
  return true;
}

//! Codes 4, 5 and 8 (the words C): the load cases' retrack data of the type being loaded.
bool load_case_retrack(TypeLoad& T, std::span<const int> C)
{
  const int r = load_retrack(T.e, C, T.IFILE, T.mplcd_new);
  if (r == STREAM_FAILED)
    return stream_failed(T);
  if (r < 0)
    return load_failed(T, r);
  return true;
}

//! Codes from 101: the superelement data of the type being loaded, through LSES09.
bool load_super_data(TypeLoad& T, int code)
{
  int IAMASK = 0;
  LSES09(T.e, T.mask.subspan(static_cast<std::size_t>(T.k - 1)), IAMASK, T.IFLAG);
  if (const int r = S().IERR(); r < 0)
    return load_failed(T, r == -2 ? -2 : r == -3 ? -3 : r == -1 ? -1 : -4);
  // A superelement's data gave its MPLCD (CD-array 61) new space.
  if (code == 101 && entry_word(T.e, 1) > 0 && pointer_word(T.e, MPLCD_ARRAY) >= 1)
    T.mplcd_new = true;
  if (S().IERR() < 0)
    return load_failed(T, -1);
  return true;
}

//! The mask's code at T.k (its words C), loaded by its kind; an unknown code is -5.
bool load_code(TypeLoad& T, std::span<const int> C)
{
  const int code = C[0];
  if (code == 1)
    return load_type(T);
  if (code == -5)
    return true; // part of code 1's stream
  if (code == 3)
    return load_parallel(T);
  if (code == 4 || code == 5 || code == 8)
    return load_case_retrack(T, C);
  if (code >= 101)
    return load_super_data(T, code);
  return load_failed(T, -5);
}

} // namespace

void LTYP04(int IELT, int IAF, int IFILE, int IFLAG)
{
  (void)IAF;
  if (S().IERR() < 0)
    return;
  const int nmask = std::clamp(SAVCTL.NMASK, 0, MAX_MASK);
  TypeLoad T{.IELT = IELT,
             .IFILE = IFILE,
             .IFLAG = IFLAG,
             .unit = S().IW(),
             .mask = std::span<const int>(SAVCTL.MASK.data(), static_cast<std::size_t>(nmask)),
             .L = entry_length()};
  if (T.L < 8) {
    load_failed(T, -9);
    return;
  }
  if (!mask_walkable(T))
    return;
  for (;;) {
    for (T.k = 1; T.k <= nmask;) {
      const int len = code_length(T.mask, T.k);
      const auto C =
        T.mask.subspan(static_cast<std::size_t>(T.k - 1), static_cast<std::size_t>(len));
      if (!load_code(T, C))
        return;
      if (S().IPSWSA() >= 2)
        platform::write(T.unit, LOADED_FMT, T.e, C);
      T.k += len;
    }
    if (IELT > 0)
      return;
  }
}

} // namespace vks
