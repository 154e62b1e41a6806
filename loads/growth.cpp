// growth.cpp: the segmentation and marine-growth look-ups of a member (GETSEG, GETMGR).
// Notation: z up from the mudplane (the sea floor); lengths in the input's unit.
#include "loads/growth.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "input/blocks/convert.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "numerics/constants.h"
#include "numerics/matkit.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"

namespace loads {

namespace {

constexpr int MIN_SEGMENTS = 2;
constexpr int MAX_SEGMENTS = 20;
constexpr float NOT_GIVEN = 1.0E-6f; // coefficients and lengths not above it are not given
constexpr float WIND = -1.0f;        // the reference length of the wind loads

// clang-format off
constexpr std::string_view GETSEG_ERROR_FMT = "(/' *** ERROR RETURN FROM GETSEG'/'     ERROR FLAG = ',I5)";
constexpr std::string_view GETMGR_ERROR_FMT = "(/' *** ERROR RETURN FROM GETMGR'/'     ERROR FLAG = ',I5)";
// clang-format on

//! The group number of row I: its member-group column GROUP rounded to the nearest integer.
int group_of(platform::View2<const float> ROWS, int GROUP, int I)
{
  return input::nint_of(ROWS(I, GROUP));
}

//! The first and last row of group K among rows 1 .. N, the group in column GROUP (SEGM_IMEM,
//! MGRW_IMEM); false when none has it.
bool group_rows(platform::View2<const float> ROWS, int GROUP, int N, int K, int& F, int& L)
{
  F = 0;
  L = 0;
  for (int I = 1; I <= N; ++I) {
    if (group_of(ROWS, GROUP, I) != K)
      continue;
    if (F == 0)
      F = I;
    L = I;
  }
  return F > 0;
}

//! The rows the caller may read: NROW within 0 .. NDIM and the table's own rows.
int usable_rows(int NROW, int NDIM, platform::View2<const float> ROWS)
{
  return std::clamp(std::min(NROW, NDIM), 0, ROWS.extent1());
}

void list_error(int IUNIT, std::string_view FMT, int IERR)
{
  platform::write(IUNIT, FMT, IERR);
  shell::LINCNT(3);
}

} // namespace

void GETSEG(int NROW,
            int NDIM,
            int IMEMSG,
            int IUNIT,
            std::span<const float, 3> P,
            float XLENG,
            float SEG,
            platform::View2<const float> SEGM,
            float REFLEN,
            int& NSEG,
            int& IERR)
{
  const int N_ROWS = usable_rows(NROW, NDIM, SEGM);
  const float z = P[2];

  // The row: the first of the member's group, else of group 0, whose range holds z.
  int ROW = 0;
  for (int K = IMEMSG;; K = 0) {
    int F = 0;
    int L = 0;
    if (group_rows(SEGM, input::SEGM_IMEM, N_ROWS, K, F, L)) {
      for (int I = F; I <= L && ROW == 0; ++I)
        if (SEGM(I, input::SEGM_Z1) <= z && z < SEGM(I, input::SEGM_Z2))
          ROW = I;
    }
    if (ROW > 0 || K == 0)
      break;
  }

  int N = MIN_SEGMENTS;
  if (REFLEN == WIND) {
    IERR = 0;
  } else if (REFLEN <= NOT_GIVEN) {
    NSEG = 0;
    IERR = -1;
    list_error(IUNIT, GETSEG_ERROR_FMT, IERR);
    return;
  } else {
    IERR = 0;
    if (ROW == 0) {
      N = input::trunc_of(XLENG * SEG / REFLEN);
    } else {
      const float C = SEGM(ROW, input::SEGM_SEG) < NOT_GIVEN ? SEG : SEGM(ROW, input::SEGM_SEG);
      N = std::clamp(input::trunc_of(C * XLENG / REFLEN), MIN_SEGMENTS, MAX_SEGMENTS);
    }
  }

  if (ROW > 0) {
    const float SLMIN = SEGM(ROW, input::SEGM_SLMIN);
    const float SLMAX = SEGM(ROW, input::SEGM_SLMAX);
    if (SLMIN > NOT_GIVEN && XLENG / static_cast<float>(N) < SLMIN)
      N = std::max(input::nint_of(XLENG / SLMIN), MIN_SEGMENTS);
    if (SLMAX > NOT_GIVEN && XLENG / static_cast<float>(N) > SLMAX) {
      N = input::nint_of(XLENG / SLMAX);
      if (N > MAX_SEGMENTS) {
        NSEG = MAX_SEGMENTS;
        return;
      }
    }
  }
  NSEG = std::clamp(N, MIN_SEGMENTS, MAX_SEGMENTS);
}

void GETMGR(int NROW,
            int NDIM,
            int IMEMGR,
            int IUNIT,
            float Z,
            float DZ,
            platform::View2<const float> MGRW,
            int& INFLG,
            float& HMGRW,
            float& HROUGH,
            float& GRWFAC,
            int& IERR)
{
  IERR = 0;
  const float z = Z + DZ;
  HMGRW = 0.0f;
  HROUGH = 0.0f;
  GRWFAC = 0.0f;
  INFLG = 0;
  const int N_ROWS = usable_rows(NROW, NDIM, MGRW);

  for (int K = IMEMGR;; K = 0) {
    int F = 0;
    int L = 0;
    if (group_rows(MGRW, input::MGRW_IMEM, N_ROWS, K, F, L)) {
      if (MGRW(F, input::MGRW_Z1) < 0.0f) {
        // A profile over the levels Z2 of rows F .. L, constant beyond both ends; it applies
        // only between its first and last level.
        const int NP = L - F + 1;
        const auto LEVELS = MGRW.column(input::MGRW_Z2).section(F, NP);
        const auto value_at = [&](int COLUMN, float& V, int& ISTAT) {
          numerics::TABINT("C", "C", NP, LEVELS, MGRW.column(COLUMN).section(F, NP), z, V, ISTAT);
        };
        int ISTAT = 0;
        value_at(input::MGRW_HMGRW, HMGRW, ISTAT);
        if (ISTAT < 0) {
          HMGRW = 0.0f;
          IERR = -1;
          list_error(IUNIT, GETMGR_ERROR_FMT, IERR);
          return;
        }
        if (ISTAT == 0) {
          float FLAG = 0.0f;
          value_at(input::MGRW_HROUGH, HROUGH, ISTAT);
          value_at(input::MGRW_INFLG, FLAG, ISTAT);
          value_at(input::MGRW_GRWFAC, GRWFAC, ISTAT);
          INFLG = input::nint_of(FLAG);
          return;
        }
        HMGRW = 0.0f; // outside the profile: the group does not apply
      } else {
        for (int I = F; I <= L; ++I) {
          if (MGRW(I, input::MGRW_Z1) <= z && z < MGRW(I, input::MGRW_Z2)) {
            HMGRW = MGRW(I, input::MGRW_HMGRW);
            HROUGH = MGRW(I, input::MGRW_HROUGH);
            INFLG = input::int_of(MGRW(I, input::MGRW_INFLG));
            GRWFAC = MGRW(I, input::MGRW_GRWFAC);
            return;
          }
        }
      }
    }
    if (K == 0)
      return;
  }
}

void growth_at(int IMEMGR,
               float Z,
               float DZ,
               float DIAM,
               int& INFLG,
               float& HMGRW,
               float& HROUGH,
               float& GRWFAC,
               float& WG,
               int& IERR)
{
  IERR = 0;
  WG = 0.0f;
  const auto& C = input::INPCNT;
  if (C.MGRW_count <= 0) {
    INFLG = 0;
    HMGRW = HROUGH = GRWFAC = 0.0f;
    return;
  }
  GETMGR(C.MGRW_count,
         C.MGRW.extent1(),
         IMEMGR,
         shell::LISTING_UNIT,
         Z,
         DZ,
         C.MGRW.view(),
         INFLG,
         HMGRW,
         HROUGH,
         GRWFAC,
         IERR);
  if (IERR < 0)
    return;
  const auto& X = input::EXECTL;
  if (DIAM >= 0.0f)
    WG = -X.RHOW * numerics::PI_F * X.GRAV * GRWFAC * (DIAM + HMGRW) * HMGRW;
}

} // namespace loads
