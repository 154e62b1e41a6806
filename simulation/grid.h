// grid.h: the simulation grid: a horizontal lattice of square cells covering a pentagon around
// the structure, repeated at every level, its points numbered level by level, line by line,
// column by column, and its cells of 8 corners between neighbouring levels.
// Notation: grid coordinates x, y (the structure's rotated by the sea state's heading), z up
// from still water; lattice lines numbered from the top (y falls with the line number),
// columns from the left; metres.
#ifndef SIMULATION_GRID_H
#define SIMULATION_GRID_H

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "platform/array.h"
#include "simulation/grid_levels.h"

namespace simulation {

constexpr int MAX_LATTICE = 15;                                              // lines and columns
constexpr int MAX_GRID_POINTS = MAX_GRID_LEVELS * MAX_LATTICE * MAX_LATTICE; // 2250

//! The pentagon's sides: side i joins corners i and i + 1 (i = 1 .. 4), side 5 corners 1 and 5.
struct Pentagon {
  std::array<float, 5> X{}; // corners, clockwise from the left-most
  std::array<float, 5> Y{};
  std::array<float, 5> RCOEFF{}; // slope of each side
  std::array<float, 5> BCUTY{};  // y-intercept of each side
  std::array<int, 5> IUPLOW{};   // 1 upper contour, 2 lower contour
  int IYMAX = 0, IYMIN = 0, IXMAX = 0, ISTOP = 0;
};

//! The lattice of one level: INDARR(line, column) 1 where the point belongs to the grid.
struct Lattice {
  platform::Array2<int, MAX_LATTICE, MAX_LATTICE> INDARR{};
  platform::Array1<float, MAX_LATTICE> XCOORD{};
  platform::Array1<float, MAX_LATTICE> YCOORD{};
  int NLINE = 0;
  int NCOUL = 0;
};

//! The grid of all levels as the generation builds it.
struct GridTables {
  int LEV = 0;
  std::array<float, MAX_GRID_LEVELS> ZPOINT{};
  std::array<float, MAX_GRID_LEVELS> DLEX{};
  std::array<int, MAX_GRID_LEVELS> LREM{};
  Pentagon top;
  std::array<int, MAX_GRID_LEVELS> NPOLEV{}, NLINES{}, NCOULS{};
  platform::Array3<int, MAX_GRID_LEVELS, MAX_LATTICE, MAX_LATTICE> NPOREF{};
  std::vector<float> POINTX, POINTY, POINTZ; // one per grid point
  int NTOTAL = 0;
};

//! PENTA: the sides of the pentagon (X, Y): slopes, intercepts, the highest, lowest and
//! right-most corner (ties to the later one; corner 1 is the left-most), ISTOP = IXMAX - 1 and
//! the upper and lower contours. A side with |slope| above 1e6 or below 1e-6 is listed as an
//! input error and PENTA ends with false (the remaining outputs unset).
bool PENTA(Pentagon& P);

//! CNTOUR: the lattice of spacing DELTA over the pentagon: the columns from corner 1's x, the
//! lines so that one passes through corner 1; in each column every lattice point from the one on
//! or just below the pentagon's lowest y to the one on or just above its highest y over the
//! column's two neighbouring intervals is marked, so that every point of the pentagon lies in a
//! cell of marked corners. IERR 0; -3 when a line or column falls outside 1 .. 15 (listed with
//! the advice to enlarge the cut-off period or shrink the grid).
void CNTOUR(const Pentagon& P, float DELTA, Lattice& LAT, int& IERR);

//! GRDPNT: numbers the points of level L after the NOFF points of the levels above: per line,
//! every column from the first to the last marked one; fills G's point tables and NPOREF(L, ,).
//! NCELL returns the level's count.
void GRDPNT(GridTables& G, int L, const Lattice& LAT, int NOFF, int& NCELL);

//! PENLOW: the lattice of a lower level from the level above at Z (lattice ABOVE, spacing
//! DELTA) and the top pentagon TOP: the corners shrunk towards the depth (S = P2 / 100 at
//! ZC = -P1 / 100 DEPTH; S = 1 keeps them), corner 1 moved onto the lattice above (the last
//! column not right of it; when the level above is the top level, the first line on or below
//! side 5 there; else the nearest line on or above side 5, a column where side 1 lies below
//! that line given up for the next one to its left), and CNTOUR run again. At print level 2
//! and above the shrunk corners, the move and the new lattice are listed. IERR as CNTOUR.
void PENLOW(float Z,
            const Pentagon& TOP,
            float P1,
            float P2,
            float DEPTH,
            float DELTA,
            const Lattice& ABOVE,
            Lattice& LAT,
            int& IERR);

//! The maintenance listing of a lattice: per line ROUTINE (7 characters) " INDARR:" with the
//! line's marks, then " XCOORD:" and " YCOORD:" with the columns' x and the lines' y.
void list_lattice(std::string_view ROUTINE, const Lattice& LAT);

} // namespace simulation

#endif // SIMULATION_GRID_H
