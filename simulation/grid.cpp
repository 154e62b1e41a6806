// grid.cpp: the lattice of the simulation grid over the pentagon of the GRID card, its point
// numbering and the lattices of the lower levels.
// Notation: grid coordinates x, y; lattice lines from the top, columns from the left; metres.
#include "simulation/grid.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/recio.h"
#include "shell/lispag.h"

namespace simulation {

namespace {

constexpr int LISTING = 6;
// A lattice index from a length: lengths within 1e-4 spacings of a line count as on it.
constexpr float ON_LINE = 1.0E-4f;

// clang-format off
constexpr std::string_view PENTA_FMT = "(' INPUT-ERROR IN SUBROUTINE \"PENTA\"'/' AT LEAST TWO OF THE PENTAGON SIDES ARE ALMOST PARALELL'/' NOTE THAT NONE OF THE SIDES ARE ALLOWED TO HAVE',' SLOPES .GT. 10**6 OR .LT.10**-6')";
constexpr std::string_view CNTOUR_FMT = "(/'*** ERROR RETURN FROM CNTOUR'/'     ERROR FLAG = ',I5/'     SUBSCRIPT OUT OF RANGE:'/'        JNDEX=',I5,'   MNL  =',I5/'        INDEX=',I5,'   MNC  =',I5/'        ILINE=',I5//'     NUMBER OF COLUMNS OR LINES IN SIMULATION GRID',' TOO LARGE. '//'     PROBLEM MAY POSSIBLY BE SOLVED BY EITHER',' INCREACE THE CUTOFF PERIOD,'//'     REDUCE THE HORIZONTAL',' GRID SIZE OR INCREACE THE SPACE BETWEEN GRIDCELLS.'//'     IF THIS IS UNSATISFACTORY',' PLEASE CONTACT MAINTENACE DEPARTMENT.'/)";
// clang-format on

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
  // Corner 1 onto the lattice above: the last column not right of it, the nearest line.
  int col = 1;
  for (int j = ABOVE.NCOUL; j >= 1; --j)
    if (ABOVE.XCOORD(j) <= P.X[0] + ON_LINE * DELTA) {
      col = j;
      break;
    }
  int line = 1;
  for (int i = 2; i <= ABOVE.NLINE; ++i)
    if (std::fabs(ABOVE.YCOORD(i) - P.Y[0]) < std::fabs(ABOVE.YCOORD(line) - P.Y[0]))
      line = i;
  if (ABOVE.NCOUL > 0 && ABOVE.NLINE > 0) {
    P.X[0] = ABOVE.XCOORD(col);
    P.Y[0] = ABOVE.YCOORD(line);
  }
  if (!PENTA(P))
    P = TOP; // a moved corner that makes two sides parallel: the pentagon above is kept
  CNTOUR(P, DELTA, LAT, IERR);
}

} // namespace simulation
