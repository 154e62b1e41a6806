// grid_reader.cpp: the simulated sea of the wave kinematics file at structure points and times:
// the grid records read once per water depth, the cell of a point found on the lattices of its
// two levels, the cell's records paged in per time window, and the surface elevation.
// Notation: grid coordinates (the structure's turned by the heading), z up from still water.
#include "simulation/grid_reader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "input/blocks/seatab.h"
#include "loads/blocks/load_histories.h"
#include "loads/blocks/load_stage.h"
#include "numerics/constants.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "simulation/kinematics_file.h"
#include "vks/alloc.h"
#include "vks/mdword.h"
#include "waves/wavsta.h"

namespace simulation {

GRIDRD_Block GRIDRD;

namespace {

constexpr int LISTING = 6;
constexpr float NOT_GIVEN = 1.0E-6f;
constexpr float DEG_TO_RAD = numerics::PI_F / 180.0f; // formed in float, as it always was

// clang-format off
constexpr std::string_view SETSIM_ERROR_FMT = "(/'*** ERROR RETURN FROM SETSIM'/'     ERROR FLAG = ',I5)";
constexpr std::string_view GRID_SIZE_FMT = "('     THE WAVE KINEMATICS FILE HOLDS NO GRID OF AT MOST 10 LEVELS OF 15 X 15 POINTS')";
constexpr std::string_view LOAD_TIMES_FMT = "('     LOAD TIMES BEYOND THE SIMULATED SERIES, LAST LOAD TIME=',G11.4,' SERIES LENGTH=',G11.4)";
constexpr std::string_view HISTORY_SIZE_FMT = "('     LOAD-HISTORY AREA OF',I12,' STEPS TOO LARGE FOR MDFILE',I3)";
constexpr std::string_view SWITCH_ERROR_FMT = "(/'*** ERROR RETURN FROM SWITCH'/'     ERROR FLAG = ',I5)";
constexpr std::string_view SWITCH_TIME_FMT = "('     TIME OUTSIDE THE SIMULATED SERIES, TIME=',G11.4,' SERIES LENGTH=',G11.4)";
constexpr std::string_view SURFEL_ERROR_FMT = "(/'*** ERROR RETURN FROM SURFEL'/'     ERROR FLAG = ',I5)";
constexpr std::string_view OUTSIDE_FMT = "('     THE POINT ON THE STRUCTURE WITH COORDINATES:'/'     X =',F12.3,'   Y =',F12.3,'   Z =',F12.3/'     IS OUTSIDE THE GENERATED SIMULATION GRID.  '/'     PARAMETER RADMAX ON THE GRID CARD TOO SMALL')";
// clang-format on

bool file_failed()
{
  return shell::SAFE.error_flag() < 0;
}

int rounded(float W)
{
  const double v = static_cast<double>(W) + 0.1;
  return v > static_cast<double>(INT_MIN) && v < static_cast<double>(INT_MAX) ? static_cast<int>(v)
                                                                              : 0;
}

//! The grid records of the file; false when the file's sizes exceed the grid's bounds.
bool read_grid(int IFIL)
{
  auto& R = GRIDRD;
  read_ints(IFIL, LEVPTR_WORD, R.LEVPTR);
  read_ints(IFIL, IHELP_WORD, R.IHELP);
  const auto h = [&](int K) { return R.IHELP[static_cast<std::size_t>(K - 1)]; };
  R.LEV = h(IH_LEV);
  R.MPOINT = h(IH_MPOINT);
  R.NCEL = R.IHELP[25];
  const int NTOTAL = h(IH_NTOTAL);
  if (R.LEV < 1 || R.LEV > MAX_GRID_LEVELS || NTOTAL < 0 || NTOTAL > MAX_GRID_POINTS ||
      R.MPOINT < 1 || R.NCEL < 0 || R.NCEL > MAX_GRID_POINTS)
    return false;
  float six[6] = {};
  read_reals(IFIL, h(IH_IPSTA2), six);
  R.DT = six[4];
  const auto n = static_cast<std::size_t>(R.LEV);
  read_reals(IFIL, h(IH_ZPOINT), std::span<float>(R.ZPOINT.data(), n));
  read_reals(IFIL, h(IH_ZPOINT + 1), std::span<float>(R.DLEX.data(), n));
  read_ints(IFIL, h(IH_ZPOINT + 2), std::span<int>(R.LREM.data(), n));
  read_ints(IFIL, h(IH_NPOLEV), std::span<int>(R.NPOLEV.data(), n));
  read_ints(IFIL, h(IH_NLINES), std::span<int>(R.NLINES.data(), n));
  read_ints(IFIL, h(IH_NCOULS), std::span<int>(R.NCOULS.data(), n));
  R.NPOREF.fill(0);
  for (int L = 1; L <= R.LEV; ++L) {
    const int NL = R.NLINES[static_cast<std::size_t>(L - 1)];
    const int NC = R.NCOULS[static_cast<std::size_t>(L - 1)];
    if (NL < 0 || NL > MAX_LATTICE || NC < 0 || NC > MAX_LATTICE)
      return false;
    std::array<int, MAX_LATTICE> row{};
    for (int i = 1; i <= NL; ++i) {
      read_ints(IFIL,
                R.LEVPTR[static_cast<std::size_t>(L - 1)] + (i - 1) * NC,
                std::span<int>(row.data(), static_cast<std::size_t>(NC)));
      for (int j = 1; j <= NC; ++j) {
        const int P = row[static_cast<std::size_t>(j - 1)];
        R.NPOREF(L, i, j) = P >= 0 && P <= NTOTAL ? P : 0;
      }
    }
  }
  R.NUMCEL.assign(static_cast<std::size_t>(8) * static_cast<std::size_t>(R.NCEL), 0);
  read_ints(IFIL, R.IHELP[24], R.NUMCEL);
  R.POINTX.assign(static_cast<std::size_t>(NTOTAL), 0.0f);
  R.POINTY.assign(static_cast<std::size_t>(NTOTAL), 0.0f);
  R.POINTZ.assign(static_cast<std::size_t>(NTOTAL), 0.0f);
  read_reals(IFIL, h(IH_POINTX), R.POINTX);
  read_reals(IFIL, h(IH_POINTY), R.POINTY);
  read_reals(IFIL, h(IH_POINTZ), R.POINTZ);
  return true;
}

//! The point at lattice position (I, J) of level L, 0 outside the lattice or where there is none.
int point_at(int L, int I, int J)
{
  const auto& R = GRIDRD;
  if (L < 1 || L > R.LEV || I < 1 || J < 1 || I > R.NLINES[static_cast<std::size_t>(L - 1)] ||
      J > R.NCOULS[static_cast<std::size_t>(L - 1)])
    return 0;
  return R.NPOREF(L, I, J);
}

//! The corners of the lattice square of level L holding (X, Y): false outside the lattice.
bool square_corners(int L, float X, float Y, std::span<int, 4> C)
{
  const auto& R = GRIDRD;
  const int NL = R.NLINES[static_cast<std::size_t>(L - 1)];
  const int NC = R.NCOULS[static_cast<std::size_t>(L - 1)];
  const float D = R.DLEX[static_cast<std::size_t>(L - 1)];
  if (NL < 2 || NC < 2 || !(D > 0.0f))
    return false;
  int first_col = 0;
  for (int i = 1; i <= NL && first_col == 0; ++i)
    first_col = point_at(L, i, 1);
  int first_last_line = 0;
  for (int j = 1; j <= NC && first_last_line == 0; ++j)
    first_last_line = point_at(L, NL, j);
  if (first_col == 0 || first_last_line == 0)
    return false;
  const float XREF = R.POINTX[static_cast<std::size_t>(first_col - 1)];
  const float YREF = R.POINTY[static_cast<std::size_t>(first_last_line - 1)];
  // Left of or below the lattice is outside, like right of or above it; a point on the far
  // edge belongs to the last square.
  if (X < XREF || Y < YREF || X > XREF + static_cast<float>(NC - 1) * D ||
      Y > YREF + static_cast<float>(NL - 1) * D)
    return false;
  int col = NC - 1;
  for (int j = 1; j <= NC - 1; ++j)
    if (X < XREF + static_cast<float>(j) * D) {
      col = j;
      break;
    }
  int m = NL - 1;
  for (int k = 1; k <= NL - 1; ++k)
    if (Y < YREF + static_cast<float>(k) * D) {
      m = k;
      break;
    }
  const int line = NL - m + 1;
  C[0] = point_at(L, line, col);
  C[1] = point_at(L, line, col + 1);
  C[2] = point_at(L, line - 1, col + 1);
  C[3] = point_at(L, line - 1, col);
  return C[0] != 0 && C[1] != 0 && C[2] != 0 && C[3] != 0;
}

//! Reads NREC records of the current cell from record REC into CELBUF at record slot SLOT.
void read_records(int REC, int NREC, int SLOT)
{
  auto& R = GRIDRD;
  const std::int64_t at =
    R.IHELP[IH_KINEMATICS - 1] + 56LL * (R.MPOINT + 1LL) * (R.ICEL - 1) + 56LL * REC;
  if (at <= 0 || at > INT_MAX) {
    shell::SAFE.error_flag() = -1;
    return;
  }
  read_reals(R.IFIL,
             static_cast<int>(at),
             std::span<float>(R.CELBUF.data() + 56 * SLOT, static_cast<std::size_t>(56 * NREC)));
}

} // namespace

void SETSIM(int IFIL, int& IERR)
{
  auto& R = GRIDRD;
  auto& S = input::SEATAB;
  IERR = 0;
  const auto fail = [&](std::string_view WHY_FMT, auto... a) {
    IERR = -1;
    platform::write(LISTING, SETSIM_ERROR_FMT, IERR);
    shell::LINCNT(3);
    if (!WHY_FMT.empty()) {
      platform::write(LISTING, WHY_FMT, a...);
      shell::LINCNT(1);
    }
  };
  // A new depth: no cell, no window of the previous one.
  R.ICEL = 0;
  R.K = 0;
  R.TWIN1 = R.TWIN2 = 0.0f;
  R.IFIL = IFIL;
  R.DEPTHREF = S.DEPTH;
  if (S.WAVGEN(input::WAVGEN_TIME_STEP) < NOT_GIVEN) {
    if (!read_grid(IFIL))
      return fail(GRID_SIZE_FMT);
    if (file_failed())
      return fail("");
    // Every load time must lie in the series, the start time included.
    const float LAST = S.SEASTS(input::SEASTS_START) +
                       (S.SEASTS(input::SEASTS_STEPS) - 1.0f) * S.SEASTS(input::SEASTS_INCREMENT);
    const float LENGTH = static_cast<float>(R.MPOINT) * R.DT;
    if (S.SEASTS(input::SEASTS_STEPS) >= 1.0f && LAST > LENGTH)
      return fail(LOAD_TIMES_FMT, LAST, LENGTH);
  }
  const float BETA = S.SEASTS(input::SEASTS_ROTATION) * DEG_TO_RAD;
  const float C = std::cos(BETA);
  const float SN = std::sin(BETA);
  R.ROT1(1, 1) = C;
  R.ROT1(1, 2) = SN;
  R.ROT1(2, 1) = -SN;
  R.ROT1(2, 2) = C;
  R.ROT2(1, 1) = C;
  R.ROT2(1, 2) = -SN;
  R.ROT2(2, 1) = SN;
  R.ROT2(2, 2) = C;
  auto& W = waves::WAVSTA;
  W.IW = 1;
  W.H = S.SEASTS(input::SEASTS_HS);
  W.T = S.SEASTS(input::SEASTS_TZ);
  W.BETA = BETA;
  W.CBETA = C;
  W.SBETA = SN;
  W.CURFAC = 1.0f;
  W.NSTEP = rounded(S.SEASTS(input::SEASTS_STEPS));
  W.ICTAB = rounded(S.SEASTS(input::SEASTS_CURRENT));
  W.LOACON = rounded(S.SEASTS(input::SEASTS_LOACON));
  W.MEMCON = rounded(S.SEASTS(input::SEASTS_MEMCON));
  W.T0 = S.SEASTS(input::SEASTS_START);
  W.DELTAT = S.SEASTS(input::SEASTS_INCREMENT);

  // The load-history area of the pass on the history file. The area of the previous depth goes
  // back first: only the words allocated for it, for the file's first words hold its own key
  // blocks, which a release from word 1 would hand out again.
  auto& A = loads::history_area;
  const int F = loads::load_stage.history_file;
  if (A.B0 > 0 && A.NWORDS > 0)
    vks::REMD03(F, A.B0, A.NWORDS);
  A = {};
  A.MAXMEM = loads::LoadHistoryArea::MEMBER_SLOTS;
  if (file_failed())
    return fail("");
  const int NSTEP = std::max(W.NSTEP, 0);
  const std::int64_t NWORDS =
    12LL * A.MAXMEM * (3LL * NSTEP + 12) + 6LL * NSTEP; // more than the store needs
  if (NWORDS > INT_MAX)
    return fail(HISTORY_SIZE_FMT, NSTEP, F);
  int file = F;
  const int B0 = vks::IAMD03(file, static_cast<int>(NWORDS));
  if (file_failed() || B0 <= 0)
    return fail("");
  int IP = B0;
  vks::MDAC02(F, IP, static_cast<int>(NWORDS), 0.0f);
  if (file_failed())
    return fail("");
  A.B0 = B0;
  A.B = B0 + 6 * NSTEP;
  A.NSTEP = NSTEP;
  A.NWORDS = static_cast<int>(NWORDS);
}

void GRDLOC(float& X, float& Y, float& Z, int& INSIDE)
{
  const auto& R = GRIDRD;
  const float XS = X, YS = Y;
  X = R.ROT1(1, 1) * XS + R.ROT1(1, 2) * YS;
  Y = R.ROT1(2, 1) * XS + R.ROT1(2, 2) * YS;
  Z -= R.DEPTHREF;
  INSIDE = -1;
  if (R.ICEL == 0)
    return;
  const float ZLOW = R.ZPOINT[static_cast<std::size_t>(R.LLOW - 1)];
  const float ZUP = R.ZPOINT[static_cast<std::size_t>(R.LUP - 1)];
  if (Z >= ZLOW && Z <= ZUP && X >= R.XC[0] && X <= R.XC[1] && Y >= R.YC[0] && Y <= R.YC[2])
    INSIDE = 0;
}

void GRDCEL(float X, float Y, float Z, int& IERR)
{
  auto& R = GRIDRD;
  IERR = 0;
  R.ICEL = 0;
  int L = R.LEV;
  for (int l = 1; l <= R.LEV; ++l)
    if (R.ZPOINT[static_cast<std::size_t>(l - 1)] < Z) {
      L = l;
      break;
    }
  // Above the top level (or a grid of one level) there is no level above the cell's lower one.
  if (L < 2 || Z > R.ZPOINT[0] || Z < R.ZPOINT[static_cast<std::size_t>(R.LEV - 1)]) {
    IERR = -1;
    return;
  }
  std::array<int, 8> C{};
  if (!square_corners(L, X, Y, std::span<int, 4>(C.data(), 4)) ||
      !square_corners(L - 1, X, Y, std::span<int, 4>(C.data() + 4, 4))) {
    IERR = -1;
    return;
  }
  for (int c = 1; c <= R.NCEL; ++c)
    if (std::equal(C.begin(), C.end(), R.NUMCEL.begin() + 8 * (c - 1))) {
      R.ICEL = c;
      break;
    }
  if (R.ICEL == 0) {
    IERR = -1;
    return;
  }
  R.CORNER = C;
  for (std::size_t k = 0; k < 8; ++k) {
    const auto p = static_cast<std::size_t>(C[k] - 1);
    R.XC[k] = R.POINTX[p];
    R.YC[k] = R.POINTY[p];
    R.ZC[k] = R.POINTZ[p];
  }
  R.LLOW = L;
  R.LUP = L - 1;
}

void SWITCH(float TIME, int NEWCELL, int& IERR)
{
  auto& R = GRIDRD;
  IERR = 0;
  const float DT = R.DT;
  const float LENGTH = static_cast<float>(R.MPOINT) * DT;
  if (!(TIME >= 0.0f && TIME <= LENGTH) || !(DT > 0.0f) || R.ICEL == 0) {
    IERR = -1;
    platform::write(LISTING, SWITCH_ERROR_FMT, IERR);
    platform::write(LISTING, SWITCH_TIME_FMT, TIME, LENGTH);
    shell::LINCNT(4);
    return;
  }
  if (NEWCELL % 2 != 0 || TIME < R.TWIN1 || TIME > R.TWIN2 + DT) {
    // The last sample belongs to the last window: there is no record after it.
    R.K = std::min(static_cast<int>(TIME / DT + 1.0f), R.MPOINT);
    R.TWIN2 = static_cast<float>(R.K) * DT;
    R.TWIN1 = R.TWIN2 - DT;
    read_records(R.K - 1, 2, 0);
  } else if (TIME > R.TWIN2) {
    R.K = std::min(R.K + 1, R.MPOINT);
    R.TWIN2 = static_cast<float>(R.K) * DT;
    R.TWIN1 = R.TWIN2 - DT;
    std::copy(R.CELBUF.begin() + 56, R.CELBUF.end(), R.CELBUF.begin());
    read_records(R.K, 1, 1);
  }
  if (file_failed()) {
    IERR = -1;
    R.ICEL = 0; // the window is lost: the next call pages in again
    platform::write(LISTING, SWITCH_ERROR_FMT, IERR);
    shell::LINCNT(3);
  }
}

void SURFEL(std::span<const float, 3> XYZ, float& ZW, int& IERR)
{
  auto& R = GRIDRD;
  IERR = 0;
  float X = XYZ[0], Y = XYZ[1], Z = R.DEPTHREF;
  int INSIDE = 0;
  GRDLOC(X, Y, Z, INSIDE);
  if (INSIDE != 0) {
    int E = 0;
    GRDCEL(X, Y, Z, E);
    if (E < 0) {
      IERR = -2;
      platform::write(LISTING, SURFEL_ERROR_FMT, IERR);
      platform::write(LISTING, OUTSIDE_FMT, XYZ[0], XYZ[1], XYZ[2]);
      shell::LINCNT(8);
      return;
    }
  }
  const float TIME = waves::WAVSTA.TIME;
  int E = 0;
  SWITCH(TIME, INSIDE, E);
  if (E < 0) {
    IERR = -1;
    platform::write(LISTING, SURFEL_ERROR_FMT, IERR);
    shell::LINCNT(3);
    return;
  }
  const float D = R.DLEX[static_cast<std::size_t>(R.LLOW - 1)];
  const float FX = (X - R.XC[0]) / D;
  const float FY = (Y - R.YC[0]) / D;
  const float WEIGHT[4] = {(1.0f - FX) * (1.0f - FY), FX * (1.0f - FY), FX * FY, (1.0f - FX) * FY};
  float ETA1 = 0.0f, ETA2 = 0.0f;
  for (std::size_t k = 0; k < 4; ++k) {
    ETA1 += WEIGHT[k] * R.CELBUF[7 * (k + 4)];
    ETA2 += WEIGHT[k] * R.CELBUF[56 + 7 * (k + 4)];
  }
  ZW = R.DEPTHREF + ETA1 + (TIME - R.TWIN1) * (ETA2 - ETA1) / R.DT;
}

void reset_grid_reader()
{
  auto& R = GRIDRD;
  R.LEVPTR.fill(0);
  R.IHELP.fill(0);
  R.LEV = R.MPOINT = R.NCEL = 0;
  R.DT = 0.0f;
  R.NPOLEV.fill(0);
  R.NLINES.fill(0);
  R.NCOULS.fill(0);
  R.LREM.fill(0);
  R.ZPOINT.fill(0.0f);
  R.DLEX.fill(0.0f);
  R.NPOREF.fill(0);
  R.NUMCEL.clear();
  R.POINTX.clear();
  R.POINTY.clear();
  R.POINTZ.clear();
  R.ROT1 = {};
  R.ROT2 = {};
  R.DEPTHREF = 0.0f;
  R.IFIL = 0;
  R.ICEL = 0;
  R.CORNER.fill(0);
  R.XC.fill(0.0f);
  R.YC.fill(0.0f);
  R.ZC.fill(0.0f);
  R.LLOW = R.LUP = 0;
  R.CELBUF.fill(0.0f);
  R.TWIN1 = R.TWIN2 = 0.0f;
  R.K = 0;
}

} // namespace simulation
