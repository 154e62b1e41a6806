// tables.cpp: the coefficient tables of the CDRG and CMAS cards, the current tables of the CRNT
// cards, and their completion after the last card: the coefficient tables ordered by roughness
// and abscissa, the CDIA and CDWR rows by their first column, the MGRW and SEGM depth ranges
// grouped by their member group.
#include "input/tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string_view>
#include <vector>

#include "input/blocks/coftab.h"
#include "input/blocks/convert.h"
#include "input/blocks/curtab.h"
#include "input/blocks/inpcnt.h"
#include "numerics/constants.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/lispag.h"
#include "shell/safe.h"

#include "input/carderr.h"
#include "input/reader_state.h"
#include "input/units.h"

namespace input {

namespace {

constexpr int MAX_COEF_CARDS = 15; // cards per coefficient table
// Roughness sets per coefficient table, and points per set (a roughness and nine pairs a row).
constexpr int MAX_SETS = decltype(CoefficientTable::TAB)::extent1();
constexpr int MAX_POINTS = (decltype(CoefficientTable::TAB)::extent2() - 1) / 2;
static_assert(MAX_SETS == 5 && MAX_POINTS == 9, "the error lines name 5 sets and 9 points");

// CTAB81
constexpr std::string_view CTAB_ENTER_FMT = "(/' ENTERING SUBROUTINE CTAB81')";
constexpr std::string_view CTAB_INPUT_FMT =
  "('    WITH INPUT PARAMETERS:'/'    CARD: ',10G11.4/10X,10G11.4/'    CID: ',A4,' NCARD=',I5)";
constexpr std::string_view CTAB_LEAVE_FMT = "(/' LEAVING SUBROUTINE CTAB81')";
constexpr std::string_view CTAB_OUTPUT_FMT = "('    WITH OUTPUT PARAMETER:'/'    LOGERR=',L1)";
constexpr std::string_view ROUGHNESS_FMT =
  "(6X,'*** ERROR CARD NO',I4,': ALREADY 5 VALUES OF THE ROUGHNESS COEFFICIENT HAVE BEEN INPUT  ')";
constexpr std::string_view TOO_MANY_POINTS_FMT =
  "(6X,'*** ERROR CARD NO',I4,': ATTEMPT TO INPUT MORE THAN 9 VALUES FOR ',A2)";
constexpr std::string_view NO_POINTS_FMT =
  "(6X,'*** ERROR CARD NO',I4,': NO VALUES HAVE BEEN GIVEN FOR ',A2)";

// CRNT81
constexpr std::string_view ZERO_TABLE_FMT =
  "(6X,'*** ERROR CARD NO',I4,' : ZERO IS NOT A VALID CURRENT TABLE NUMBER')";
constexpr std::string_view TOO_MANY_TABLES_FMT =
  "(6X,'*** ERROR CARD NO',I4,' : ALREADY  200 TABLES HAVE BEEN INPUT')";
constexpr std::string_view TOO_MANY_LEVELS_FMT =
  "(6X,'*** ERROR CARD NO',I4,' : ALREADY  30 VALUES HAVE BEEN INPUT IN THIS TABLE')";
constexpr std::string_view Z_ORDER_FMT =
  "(6X,'*** ERROR CARD NO',I4,' : THE PREVIOUS CARD INPUT DESCRIBED A CURRENT VALUE AT A HIGHER Z (TABLE NO ',F8.0,')'/20X,' CURRENT CARDS SHOULD BE PLACED IN INCREASING Z .')";

// SCDM81
constexpr std::string_view SCDM_ENTER_FMT = "(/' ENTERING SUBROUTINE SCDM81')";
constexpr std::string_view SCDM_INPUT_FMT = "('    WITH INPUT PARAMETERS:'/'    TAB :')";
constexpr std::string_view SCDM_LEAVE_FMT = "(/' LEAVING SUBROUTINE SCDM81')";
constexpr std::string_view SCDM_OUTPUT_FMT = "('    WITH OUTPUT PARAMETER:'/'    TAB :')";
constexpr std::string_view TAB_ROW_FMT = "(4X,10G12.4/4X,9G12.4)";
constexpr std::string_view NTAB_FMT = "('    NTAB : ',5I5,'   NNTAB=',I5)";

// SRTMGR, SRTSEG: the error return, after a blank line, not counted on the page.
constexpr std::string_view SRTMGR_ERROR_FMT =
  "(/' *** ERROR RETURN FROM SRTMGR'/'     ERROR FLAG = ',I5)";
constexpr std::string_view SRTSEG_ERROR_FMT =
  "(/' *** ERROR RETURN FROM SRTSEG'/'     ERROR FLAG = ',I5)";

// Writes one message and counts its lines on the page.
template<class... A>
void message(int NLINES, std::string_view FMT, const A&... a)
{
  platform::write(LISTING_UNIT, FMT, a...);
  shell::LINCNT(NLINES);
}

// The rows and the NTAB line of a coefficient table for the SCDM81 traces (11 lines).
void trace_table(platform::View2<float> TAB, platform::View1<int> NTAB, int NR)
{
  for (int R = 1; R <= TAB.extent1(); ++R) {
    std::array<float, 19> ROW{};
    for (int J = 1; J <= 19 && J <= TAB.extent2(); ++J)
      ROW[static_cast<std::size_t>(J - 1)] = TAB(R, J);
    message(2, TAB_ROW_FMT, std::span<const float>(ROW));
  }
  message(1, NTAB_FMT, NTAB, NR);
}

// Swaps rows I and J of A, every column.
void swap_rows_of(platform::View2<float> A, int I, int J)
{
  for (int C = 1; C <= A.extent2(); ++C)
    std::swap(A(I, C), A(J, C));
}

// Reorders rows FIRST .. FIRST + ORDER.size() - 1 of A (columns 1 .. M) so that the row at
// place FIRST + k is the row that was at ORDER[k].
void permute_rows(platform::View2<float> A, int FIRST, const std::vector<int>& ORDER, int M)
{
  std::vector<float> COPY(ORDER.size());
  for (int C = 1; C <= M; ++C) {
    for (std::size_t K = 0; K < ORDER.size(); ++K)
      COPY[K] = A(ORDER[K], C);
    for (std::size_t K = 0; K < ORDER.size(); ++K)
      A(FIRST + static_cast<int>(K), C) = COPY[K];
  }
}

// Orders rows FIRST .. LAST of A (columns 1 .. M) by column KEY ascending; equal values keep
// their order.
void stable_rows(platform::View2<float> A, int FIRST, int LAST, int KEY, int M)
{
  if (LAST <= FIRST)
    return;
  std::vector<int> ORDER(static_cast<std::size_t>(LAST - FIRST + 1));
  std::iota(ORDER.begin(), ORDER.end(), FIRST);
  // A NaN (never from a card's digits, but kept harmless) sorts after every number.
  auto before = [](float X, float Y) { return std::isnan(Y) ? !std::isnan(X) : X < Y; };
  std::stable_sort(
    ORDER.begin(), ORDER.end(), [&](int I, int J) { return before(A(I, KEY), A(J, KEY)); });
  permute_rows(A, FIRST, ORDER, M);
}

// The grouping of SRTMGR and SRTSEG: rows 1 .. N by the nearest integer of the member group,
// groups ascending, the rows of each group in their order; GROWTH (MGRW) adds the
// growth-profile rule.
void group_rows(platform::View2<float> A, int N, int M, bool GROWTH)
{
  static_assert(MGRW_IMEM == SEGM_IMEM, "the member group is one column of MGRW and SEGM");
  constexpr int IMEM = MGRW_IMEM;
  N = std::min(N, A.extent1());
  if (N <= 0)
    return;
  std::vector<int> ORDER(static_cast<std::size_t>(N));
  std::iota(ORDER.begin(), ORDER.end(), 1);
  std::stable_sort(ORDER.begin(), ORDER.end(), [&](int I, int J) {
    return nint_of(A(I, IMEM)) < nint_of(A(J, IMEM));
  });
  std::vector<int> KEYS(ORDER.size());
  for (std::size_t K = 0; K < ORDER.size(); ++K)
    KEYS[K] = nint_of(A(ORDER[K], IMEM));
  permute_rows(A, 1, ORDER, M);
  if (!GROWTH)
    return;
  // A group whose first row has a negative Z1 is a growth profile varying linearly between
  // its Z2 levels: ordered by Z2, every Z1 -1.0.
  int I = 1;
  while (I <= N) {
    int LAST = I;
    while (LAST < N &&
           KEYS[static_cast<std::size_t>(LAST)] == KEYS[static_cast<std::size_t>(I - 1)])
      ++LAST;
    if (A(I, MGRW_Z1) < 0.0f) {
      stable_rows(A, I, LAST, MGRW_Z2, M);
      for (int R = I; R <= LAST; ++R)
        A(R, MGRW_Z1) = -1.0f;
    }
    I = LAST + 1;
  }
}

// The rows of a two-rows-per-card table (CDIA, CDWR): twice the cards, less one when the
// first column of the last row is 0; never more than the table holds.
int paired_rows(platform::View2<float> A, int NCARDS)
{
  int N = 2 * std::clamp(NCARDS, 0, A.extent1() / 2);
  if (N > 0 && A(N, 1) == 0.0f)
    --N;
  return N;
}

} // namespace

void CTAB81(std::span<const float, 20> VALUES,
            std::string_view CID,
            CoefTable TABLE,
            int NCARD,
            bool& LOGERR)
{
  const int LEVEL = shell::print_level();
  const platform::FixedText<4> KEY(CID);
  if (LEVEL > 4)
    message(2, CTAB_ENTER_FMT);
  if (LEVEL > 5)
    message(4, CTAB_INPUT_FMT, std::span<const float>(VALUES), KEY, NCARD);

  CoefficientTable& T = COFTAB.table(TABLE);
  int& NPTS = table_work.points[TABLE == CoefTable::INERTIA ? 1 : 0];
  const std::string_view WHAT = TABLE == CoefTable::INERTIA ? "CM" : "CD";

  T.count += 1;
  if (T.count > MAX_COEF_CARDS) {
    T.count = MAX_COEF_CARDS;
    ERCN81(NCARD, MAX_COEF_CARDS, KEY.view(), LOGERR);
  }

  // Stored only while no error at all has been reported in the input.
  if (!LOGERR) {
    const float V1 = VALUES[0];
    const float V2 = VALUES[1];
    bool STORE = true;
    if (T.NR == 0) { // the table's first card
      T.NR = 1;
      T.TAB(1, TAB_ROUGHNESS) = V2 > 0.0f ? V2 : 0.0f;
      T.CTID = int_of(V1);
      NPTS = 0;
    } else {
      const int KIND = int_of(V1);
      if (KIND > 0 && KIND != T.CTID && T.CTID != 3)
        T.CTID = 3;                                         // both kinds of abscissa given
      if (V2 != 0.0f && V2 != T.TAB(T.NR, TAB_ROUGHNESS)) { // a new roughness set
        if (T.NR >= MAX_SETS) {
          message(1, ROUGHNESS_FMT, NCARD);
          LOGERR = true;
          STORE = false;
        } else {
          T.NR += 1;
          T.TAB(T.NR, TAB_ROUGHNESS) = V2;
          T.NTAB(T.NR) = 0;
          NPTS = 0;
        }
      }
    }
    if (STORE) {
      for (int P = 0; P < 3; ++P) {
        const float X = VALUES[static_cast<std::size_t>(2 + 2 * P)];
        const float C = VALUES[static_cast<std::size_t>(3 + 2 * P)];
        if (!(X > 0.0f && C > 0.0f))
          continue;
        if (NPTS >= MAX_POINTS) {
          message(1, TOO_MANY_POINTS_FMT, NCARD, WHAT);
          LOGERR = true;
          break; // the points appended so far stay
        }
        NPTS += 1;
        T.TAB(T.NR, tab_abscissa(NPTS)) = X;
        T.TAB(T.NR, tab_coefficient(NPTS)) = C;
      }
      if (NPTS == 0) {
        message(1, NO_POINTS_FMT, NCARD, WHAT);
        LOGERR = true;
      } else {
        T.NTAB(T.NR) = NPTS;
      }
    }
  }

  if (LEVEL > 4)
    message(2, CTAB_LEAVE_FMT);
  if (LEVEL > 6)
    message(2, CTAB_OUTPUT_FMT, LOGERR);
}

void CRNT81(std::span<const float, 20> VALUES, int NCARD, bool& LOGERR)
{
  const float V1 = VALUES[0];
  const float V5 = VALUES[4];
  const float V6 = VALUES[5];

  // No table yet: judged by the block itself, so that a block reset without the work data
  // (CURTAB = {}) never continues a table that is no longer there.
  const bool NO_TABLE = CURTAB.NT == 0 || table_work.table_number == 0.0f;
  if (NO_TABLE && V1 == 0.0f) {
    message(1, ZERO_TABLE_FMT, NCARD);
    LOGERR = true;
    return;
  }
  if (NO_TABLE || !(V1 == table_work.table_number || V1 == 0.0f)) { // a new table
    if (CURTAB.NT >= CURTAB_Block::MAX_TABLES) {
      message(1, TOO_MANY_TABLES_FMT, NCARD);
      LOGERR = true;
      return;
    }
    CURTAB.NT += 1;
    CURTAB.table_number(CURTAB.NT) = V1;
    CURTAB.dir_flag(CURTAB.NT) = VALUES[7];
    CURTAB.levels(CURTAB.NT) = 0;
    table_work.table_number = V1;
    table_work.last_z = 0.0f;
  }

  const int NT = CURTAB.NT;
  int& L = CURTAB.levels(NT);
  if (L >= CURTAB_Block::MAX_LEVELS) {
    message(1, TOO_MANY_LEVELS_FMT, NCARD);
    LOGERR = true;
    return;
  }
  L += 1;

  if (CURTAB.dir_flag(NT) > 0.0f) { // runs with the wave: the speed only
    CURTAB.speed(NT, L) = V6;
  } else if (V6 == 0.0f) {
    CURTAB.VX(NT, L) = VALUES[1];
    CURTAB.VY(NT, L) = VALUES[2];
    CURTAB.VZ(NT, L) = VALUES[3];
  } else { // speed and direction
    const float DIR = VALUES[6] * numerics::PI_F / 180.0f;
    CURTAB.VX(NT, L) = V6 * std::cos(DIR);
    CURTAB.VY(NT, L) = V6 * std::sin(DIR);
    CURTAB.VZ(NT, L) = 0.0f;
    CURTAB.dir_flag(NT) = -1.0f;
  }

  if (L == 1 || V5 > table_work.last_z) {
    CURTAB.Z(NT, L) = V5;
    table_work.last_z = V5;
  } else {
    message(2, Z_ORDER_FMT, NCARD, CURTAB.table_number(NT));
    LOGERR = true;
  }
}

void SCDM81(platform::View2<float> TAB, platform::View1<int> NTAB, int NR)
{
  const int LEVEL = shell::print_level();
  if (LEVEL > 4)
    message(2, SCDM_ENTER_FMT);
  if (LEVEL > 5) {
    message(2, SCDM_INPUT_FMT);
    trace_table(TAB, NTAB, NR);
  }

  NR = std::clamp(NR, 0, std::min(TAB.extent1(), NTAB.size()));
  const int MAXPTS = (TAB.extent2() - 1) / 2;
  auto points = [&](int R) { return std::clamp(NTAB(R), 0, MAXPTS); };

  // Sets by roughness: an exchange sort of whole rows, their point counts with them.
  for (int I = 1; I < NR; ++I)
    for (int J = I + 1; J <= NR; ++J)
      if (TAB(J, TAB_ROUGHNESS) < TAB(I, TAB_ROUGHNESS)) {
        swap_rows_of(TAB, I, J);
        std::swap(NTAB(I), NTAB(J));
      }
  // Points by abscissa within each set, the same exchange sort; every place after the set's
  // last point 0.
  for (int R = 1; R <= NR; ++R) {
    const int N = points(R);
    for (int K = 1; K < N; ++K)
      for (int M = K + 1; M <= N; ++M)
        if (TAB(R, tab_abscissa(M)) < TAB(R, tab_abscissa(K))) {
          std::swap(TAB(R, tab_abscissa(M)), TAB(R, tab_abscissa(K)));
          std::swap(TAB(R, tab_coefficient(M)), TAB(R, tab_coefficient(K)));
        }
    for (int C = tab_abscissa(N + 1); C <= TAB.extent2(); ++C)
      TAB(R, C) = 0.0f;
  }

  if (LEVEL > 4)
    message(2, SCDM_LEAVE_FMT);
  if (LEVEL > 6) {
    message(2, SCDM_OUTPUT_FMT);
    trace_table(TAB, NTAB, NR);
  }
}

void SRTTAB(platform::View2<float> A, int N, int M, int& ISTAT)
{
  if (M > 4 || M > A.extent2()) {
    ISTAT = -1;
    return;
  }
  ISTAT = 0;
  stable_rows(A, 1, std::min(N, A.extent1()), 1, M);
}

void SRTMGR(int N, int IUNIT, platform::View2<float> A, int M, int& ISTAT)
{
  if (M > 7 || M > A.extent2()) {
    ISTAT = -1;
    platform::write(IUNIT, SRTMGR_ERROR_FMT, ISTAT);
    return;
  }
  ISTAT = 0;
  group_rows(A, N, M, true);
}

void SRTSEG(int N, int IUNIT, platform::View2<float> A, int M, int& ISTAT)
{
  if (M > 6 || M > A.extent2()) {
    ISTAT = -1;
    platform::write(IUNIT, SRTSEG_ERROR_FMT, ISTAT);
    return;
  }
  ISTAT = 0;
  group_rows(A, N, M, false);
}

void TABF81(int& IERR)
{
  int ISTAT = 0;
  for (CoefficientTable* T : {&COFTAB.CDRG, &COFTAB.CMAS})
    if (T->count > 0)
      SCDM81(T->TAB.view(), T->NTAB.view(), T->NR);

  if (COFTAB.CDIA_count > 0) {
    const int N = COFTAB.CDIA_by_record ? std::clamp(COFTAB.CDIA_count, 0, COFTAB.CDIA.extent1())
                                        : paired_rows(COFTAB.CDIA.view(), COFTAB.CDIA_count);
    SRTTAB(COFTAB.CDIA.view(), N, COFTAB.CDIA.extent2(), ISTAT);
    if (ISTAT < 0)
      IERR = -1;
  }
  if (COFTAB.CDWR_count > 0) {
    const int N = paired_rows(COFTAB.CDWR.view(), COFTAB.CDWR_count);
    SRTTAB(COFTAB.CDWR.view(), N, COFTAB.CDWR.extent2(), ISTAT);
    COFTAB.CDWR_rows = N;
    if (ISTAT < 0)
      IERR = -1;
  }
  if (INPCNT.MGRW_count > 0) {
    SRTMGR(INPCNT.MGRW_count, LISTING_UNIT, INPCNT.MGRW.view(), INPCNT.MGRW.extent2(), ISTAT);
    if (ISTAT < 0)
      IERR = -1;
  }
  if (INPCNT.SEGM_count > 0) {
    SRTSEG(INPCNT.SEGM_count, LISTING_UNIT, INPCNT.SEGM.view(), INPCNT.SEGM.extent2(), ISTAT);
    if (ISTAT < 0)
      IERR = -1;
  }
}

} // namespace input
