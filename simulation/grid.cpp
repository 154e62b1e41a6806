// grid.cpp: the lattice of the simulation grid over the pentagon of the GRID card, its point
// numbering and the lattices of the lower levels.
// Notation: grid coordinates x, y; lattice lines from the top, columns from the left; metres.
#include "simulation/grid.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/safe.h"

namespace simulation {

namespace {

constexpr int LISTING = 6;
// A lattice index from a length: lengths within 1e-4 spacings of a line count as on it.
constexpr float ON_LINE = 1.0E-4f;

// clang-format off
constexpr std::string_view PENTA_FMT = "(' INPUT-ERROR IN SUBROUTINE \"PENTA\"'/' AT LEAST TWO OF THE PENTAGON SIDES ARE ALMOST PARALELL'/' NOTE THAT NONE OF THE SIDES ARE ALLOWED TO HAVE',' SLOPES .GT. 10**6 OR .LT.10**-6')";
constexpr std::string_view CNTOUR_FMT = "(/'*** ERROR RETURN FROM CNTOUR'/'     ERROR FLAG = ',I5/'     SUBSCRIPT OUT OF RANGE:'/'        JNDEX=',I5,'   MNL  =',I5/'        INDEX=',I5,'   MNC  =',I5/'        ILINE=',I5//'     NUMBER OF COLUMNS OR LINES IN SIMULATION GRID',' TOO LARGE. '//'     PROBLEM MAY POSSIBLY BE SOLVED BY EITHER',' INCREACE THE CUTOFF PERIOD,'//'     REDUCE THE HORIZONTAL',' GRID SIZE OR INCREACE THE SPACE BETWEEN GRIDCELLS.'//'     IF THIS IS UNSATISFACTORY',' PLEASE CONTACT MAINTENACE DEPARTMENT.'/)";
// The maintenance listing of the lattices (print level 2 and above).
constexpr std::string_view INDARR_FMT = "(A7,' INDARR:',15I3)";
constexpr std::string_view XCOORD_FMT = "(A7,' XCOORD:',1P,10E11.3:/(15X,10E11.3))";
constexpr std::string_view YCOORD_FMT = "(A7,' YCOORD:',1P,10E11.3:/(15X,10E11.3))";
constexpr std::string_view CUT_FMT = "(A15,1P,10E11.3)";
constexpr std::string_view CORNER_FMT = "(' PENLOW JNDEX =',I5,' INDEX1=',I5,' INDEX2=',I5,' INDEX =',I5,' Y1    =',1PE11.3,' Y5    =',E11.3)";
// clang-format on
// The level above is the top level while its z lies above this.
constexpr float TOP_LEVEL_Z = -0.0001f;

//! The lowest and highest y of the pentagon on the vertical through X.
void contour_at(const Pentagon& P, float X, float& YLO, float& YHI)
{
  YLO = 0.0f;
  YHI = 0.0f;
  bool any = false;
  for (int s = 0; s < 5; ++s) {
    const int a = s == 4 ? 0 : s;
    const int b = s == 4 ? 4 : s + 1;
    const float XA = P.X[static_cast<std::size_t>(a)], XB = P.X[static_cast<std::size_t>(b)];
    const float YA = P.Y[static_cast<std::size_t>(a)], YB = P.Y[static_cast<std::size_t>(b)];
    if (X < std::min(XA, XB) || X > std::max(XA, XB) || XA == XB)
      continue;
    const float Y = YA + (X - XA) * (YB - YA) / (XB - XA);
    YLO = any ? std::min(YLO, Y) : Y;
    YHI = any ? std::max(YHI, Y) : Y;
    any = true;
  }
}

//! The pentagon's extent in y over the x interval [A, B] (inside its x range).
void extent_over(const Pentagon& P, float A, float B, float& YLO, float& YHI)
{
  contour_at(P, A, YLO, YHI);
  float lo = 0.0f, hi = 0.0f;
  contour_at(P, B, lo, hi);
  YLO = std::min(YLO, lo);
  YHI = std::max(YHI, hi);
  for (int k = 0; k < 5; ++k) {
    const float XK = P.X[static_cast<std::size_t>(k)];
    if (XK > A && XK < B) {
      contour_at(P, XK, lo, hi);
      YLO = std::min(YLO, lo);
      YHI = std::max(YHI, hi);
    }
  }
}

//! The whole lattice steps in a quotient of lengths, held to +-9999: far beyond any lattice, so
//! that a huge or undefined quotient (a radius of 1e11 m) fails the size check instead of
//! overflowing the conversion, and the counts still print in the error lines.
int lattice_steps(float Q)
{
  constexpr float LIMIT = 9999.0f;
  if (std::isnan(Q))
    return static_cast<int>(LIMIT);
  return static_cast<int>(std::clamp(Q, -LIMIT, LIMIT));
}

void cntour_error(int IERR, int JNDEX, int INDEX)
{
  platform::write(LISTING, CNTOUR_FMT, IERR, JNDEX, MAX_LATTICE, INDEX, MAX_LATTICE, 0);
  shell::LINCNT(17);
}

//! Where PENLOW puts corner 1: column JNDEX and line INDEX of the lattice above, with the lines
//! INDEX1 (the last on or above side 1) and INDEX2 (the first on or below side 5) and the
//! sides' heights Y1 and Y5 at the column, as the maintenance listing shows them.
struct PenlowCorner {
  int JNDEX = 1, INDEX1 = 0, INDEX2 = 0, INDEX = 1;
  float Y1 = 0.0f, Y5 = 0.0f;
};

//! The corner (XC, YC) of the level's pentagon onto the lattice ABOVE: the last column not
//! right of it; below the top level (Z of the level above under -0.0001) the line nearest to
//! it among those on or above side 5 of the top pentagon, a column where side 1 lies below that
//! line being given up for the next one to its left; for the top level the first line on or
//! below side 5. When every column is given up, or no line lies on or below side 5, the
//! nearest line in the first column found is taken.
PenlowCorner corner_on_lattice(float Z,
                               const Pentagon& TOP,
                               float XC,
                               float YC,
                               float DELTA,
                               const Lattice& ABOVE)
{
  const float TOL = ON_LINE * DELTA;
  PenlowCorner C;
  int first = 1;
  for (int j = ABOVE.NCOUL; j >= 1; --j)
    if (ABOVE.XCOORD(j) <= XC + TOL) {
      first = j;
      break;
    }
  // The nearest of lines 1 .. LAST to the corner, the upper one of two as near.
  const auto nearest = [&](int LAST) {
    int line = 1;
    for (int i = 2; i <= LAST; ++i)
      if (std::fabs(ABOVE.YCOORD(i) - YC) < std::fabs(ABOVE.YCOORD(line) - YC))
        line = i;
    return line;
  };
  for (int j = first; j >= 1; --j) {
    const float X = ABOVE.XCOORD(j);
    C.JNDEX = j;
    C.Y1 = TOP.RCOEFF[0] * X + TOP.BCUTY[0];
    C.Y5 = TOP.RCOEFF[4] * X + TOP.BCUTY[4];
    C.INDEX1 = 0;
    C.INDEX2 = 0;
    for (int i = 1; i <= ABOVE.NLINE; ++i) {
      if (ABOVE.YCOORD(i) >= C.Y1 - TOL)
        C.INDEX1 = i;
      if (C.INDEX2 == 0 && ABOVE.YCOORD(i) <= C.Y5 + TOL)
        C.INDEX2 = i;
    }
    if (Z > TOP_LEVEL_Z) {
      if (C.INDEX2 == 0)
        break;
      C.INDEX = C.INDEX2;
      return C;
    }
    // The lines on or above side 5 are 1 .. INDEX2 - 1, and INDEX2 itself when it is on it.
    int last = C.INDEX2 == 0 ? ABOVE.NLINE : C.INDEX2;
    if (C.INDEX2 > 0 && ABOVE.YCOORD(C.INDEX2) < C.Y5 - TOL)
      --last;
    if (last < 1)
      continue;
    const int line = nearest(last);
    if (C.Y1 >= ABOVE.YCOORD(line) - TOL) {
      C.INDEX = line;
      return C;
    }
  }
  C.JNDEX = first; // no column will do: the nearest line where the search began
  C.Y1 = TOP.RCOEFF[0] * ABOVE.XCOORD(first) + TOP.BCUTY[0];
  C.Y5 = TOP.RCOEFF[4] * ABOVE.XCOORD(first) + TOP.BCUTY[4];
  C.INDEX = nearest(ABOVE.NLINE);
  return C;
}

} // namespace

bool PENTA(Pentagon& P)
{
  for (int s = 0; s < 5; ++s) {
    const int a = s == 4 ? 0 : s;
    const int b = s == 4 ? 4 : s + 1;
    const float DX = P.X[static_cast<std::size_t>(b)] - P.X[static_cast<std::size_t>(a)];
    const float DY = P.Y[static_cast<std::size_t>(b)] - P.Y[static_cast<std::size_t>(a)];
    const float SLOPE = DX != 0.0f ? DY / DX : INFINITY;
    if (!(std::fabs(SLOPE) <= 1.0e6f) || std::fabs(SLOPE) < 1.0e-6f) {
      platform::write(LISTING, PENTA_FMT);
      shell::LINCNT(4);
      return false;
    }
    const int first = s == 4 ? 4 : a; // side 5 from corner 5
    P.RCOEFF[static_cast<std::size_t>(s)] = SLOPE;
    P.BCUTY[static_cast<std::size_t>(s)] =
      P.Y[static_cast<std::size_t>(first)] - SLOPE * P.X[static_cast<std::size_t>(first)];
  }
  P.IYMAX = 1;
  P.IYMIN = 1;
  for (int k = 2; k <= 5; ++k) {
    if (P.Y[static_cast<std::size_t>(k - 1)] >= P.Y[static_cast<std::size_t>(P.IYMAX - 1)])
      P.IYMAX = k;
    if (P.Y[static_cast<std::size_t>(k - 1)] <= P.Y[static_cast<std::size_t>(P.IYMIN - 1)])
      P.IYMIN = k;
  }
  P.IXMAX = 2;
  for (int k = 3; k <= 5; ++k)
    if (P.X[static_cast<std::size_t>(k - 1)] >= P.X[static_cast<std::size_t>(P.IXMAX - 1)])
      P.IXMAX = k;
  P.ISTOP = P.IXMAX - 1;
  for (int k = 1; k <= 5; ++k)
    P.IUPLOW[static_cast<std::size_t>(k - 1)] = k <= P.ISTOP ? 1 : 2;
  return true;
}

void CNTOUR(const Pentagon& P, float DELTA, Lattice& LAT, int& IERR)
{
  IERR = 0;
  LAT = {};
  const auto corner = [](int K) { return K >= 1 && K <= 5; };
  if (!corner(P.IXMAX) || !corner(P.IYMAX) || !corner(P.IYMIN)) { // a pentagon PENTA refused
    IERR = -3;
    cntour_error(IERR, 0, 0);
    return;
  }
  const float X1 = P.X[0], Y1 = P.Y[0];
  const float XMAX = P.X[static_cast<std::size_t>(P.IXMAX - 1)];
  const float YMAX = P.Y[static_cast<std::size_t>(P.IYMAX - 1)];
  const float YMIN = P.Y[static_cast<std::size_t>(P.IYMIN - 1)];
  const int NA = P.IYMAX == 1 ? -1 : lattice_steps((YMAX - Y1) / DELTA);
  const int NB = P.IYMIN == 1 ? -1 : lattice_steps((Y1 - YMIN) / DELTA);
  const int NLINE = NA + 3 + NB;
  const int NCOUL = lattice_steps((XMAX - X1) / DELTA) + 2;
  if (!(DELTA > 0.0f) || NLINE > MAX_LATTICE || NCOUL > MAX_LATTICE || NLINE < 1 || NCOUL < 1) {
    IERR = -3;
    cntour_error(IERR, NLINE, NCOUL);
    return;
  }
  const int I1 = NA + 2; // the line through corner 1
  for (int j = 1; j <= NCOUL; ++j)
    LAT.XCOORD(j) = X1 + static_cast<float>(j - 1) * DELTA;
  for (int i = 1; i <= NLINE; ++i)
    LAT.YCOORD(i) = Y1 + static_cast<float>(I1 - i) * DELTA;

  for (int j = 1; j <= NCOUL; ++j) {
    const float A = std::clamp(LAT.XCOORD(j) - DELTA, X1, XMAX);
    const float B = std::clamp(LAT.XCOORD(j) + DELTA, X1, XMAX);
    float YLO = 0.0f, YHI = 0.0f;
    extent_over(P, A, B, YLO, YHI);
    const int top = I1 - lattice_steps(std::ceil((YHI - Y1) / DELTA - ON_LINE));
    const int bottom = I1 + lattice_steps(std::ceil((Y1 - YLO) / DELTA - ON_LINE));
    if (top < 1 || bottom > NLINE) {
      IERR = -3;
      cntour_error(IERR, top < 1 ? top : bottom, j);
      return;
    }
    for (int i = top; i <= bottom; ++i)
      LAT.INDARR(i, j) = 1;
  }
  LAT.NLINE = NLINE;
  LAT.NCOUL = NCOUL;
}

void GRDPNT(GridTables& G, int L, const Lattice& LAT, int NOFF, int& NCELL)
{
  for (int i = 1; i <= MAX_LATTICE; ++i)
    for (int j = 1; j <= MAX_LATTICE; ++j)
      G.NPOREF(L, i, j) = 0;
  NCELL = 0;
  for (int i = 1; i <= LAT.NLINE; ++i) {
    int first = 0, last = 0;
    for (int j = 1; j <= LAT.NCOUL; ++j)
      if (LAT.INDARR(i, j) != 0) {
        if (first == 0)
          first = j;
        last = j;
      }
    for (int j = first; first > 0 && j <= last; ++j) {
      const int P = NOFF + ++NCELL;
      G.POINTX.push_back(LAT.XCOORD(j));
      G.POINTY.push_back(LAT.YCOORD(i));
      G.POINTZ.push_back(G.ZPOINT[static_cast<std::size_t>(L - 1)]);
      G.NPOREF(L, i, j) = P;
    }
  }
}

void PENLOW(float Z,
            const Pentagon& TOP,
            float P1,
            float P2,
            float DEPTH,
            float DELTA,
            const Lattice& ABOVE,
            Lattice& LAT,
            int& IERR)
{
  const bool listing = shell::print_level() >= 2;
  Pentagon P = TOP;
  const float S = P2 / 100.0f;
  const float ZC = -P1 / 100.0f * DEPTH;
  if (Z >= ZC && ZC < 0.0f)
    for (int k = 0; k < 5; ++k) {
      P.X[static_cast<std::size_t>(k)] +=
        (S * P.X[static_cast<std::size_t>(k)] - P.X[static_cast<std::size_t>(k)]) * Z / ZC;
      P.Y[static_cast<std::size_t>(k)] +=
        (S * P.Y[static_cast<std::size_t>(k)] - P.Y[static_cast<std::size_t>(k)]) * Z / ZC;
    }
  if (listing) {
    platform::write(LISTING, CUT_FMT, " PENLOW XCUT  :", std::span<const float>(P.X));
    platform::write(LISTING, CUT_FMT, " PENLOW YCUT  :", std::span<const float>(P.Y));
  }
  if (ABOVE.NCOUL > 0 && ABOVE.NLINE > 0) {
    const PenlowCorner C = corner_on_lattice(Z, TOP, P.X[0], P.Y[0], DELTA, ABOVE);
    if (listing)
      platform::write(LISTING, CORNER_FMT, C.JNDEX, C.INDEX1, C.INDEX2, C.INDEX, C.Y1, C.Y5);
    P.X[0] = ABOVE.XCOORD(C.JNDEX);
    P.Y[0] = ABOVE.YCOORD(C.INDEX);
  }
  if (!PENTA(P))
    P = TOP; // a moved corner that makes two sides parallel: the pentagon above is kept
  CNTOUR(P, DELTA, LAT, IERR);
  if (listing && IERR >= 0)
    list_lattice(" PENLOW", LAT);
}

void list_lattice(std::string_view ROUTINE, const Lattice& LAT)
{
  std::array<int, MAX_LATTICE> row{};
  const auto NC = static_cast<std::size_t>(LAT.NCOUL);
  for (int i = 1; i <= LAT.NLINE; ++i) {
    for (int j = 1; j <= LAT.NCOUL; ++j)
      row[static_cast<std::size_t>(j - 1)] = LAT.INDARR(i, j);
    platform::write(LISTING, INDARR_FMT, ROUTINE, std::span<const int>(row.data(), NC));
  }
  std::array<float, MAX_LATTICE> v{};
  for (int j = 1; j <= LAT.NCOUL; ++j)
    v[static_cast<std::size_t>(j - 1)] = LAT.XCOORD(j);
  platform::write(LISTING, XCOORD_FMT, ROUTINE, std::span<const float>(v.data(), NC));
  for (int i = 1; i <= LAT.NLINE; ++i)
    v[static_cast<std::size_t>(i - 1)] = LAT.YCOORD(i);
  platform::write(LISTING,
                  YCOORD_FMT,
                  ROUTINE,
                  std::span<const float>(v.data(), static_cast<std::size_t>(LAT.NLINE)));
}

} // namespace simulation
