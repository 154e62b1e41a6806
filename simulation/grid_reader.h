// grid_reader.h: the simulated sea of the wave kinematics file read for the loads: the grid
// records kept in GRIDRD, the cell around a point found and its two time-step records paged in
// around the time asked for, and the surface elevation interpolated from them.
// Notation: structure coordinates x, y and z up from the sea floor; grid coordinates x, y
// turned by the sea state's heading and z up from still water; metres, seconds.
#ifndef SIMULATION_GRID_READER_H
#define SIMULATION_GRID_READER_H

#include <array>
#include <span>
#include <vector>

#include "platform/array.h"
#include "simulation/grid.h"

namespace simulation {

//! GRIDRD: the grid of the current water depth as the load pass reads it, and the current cell
//! with its time window. Filled by SETSIM; the cell and window follow the calls.
struct GRIDRD_Block {
  std::array<int, MAX_GRID_LEVELS> LEVPTR{};
  std::array<int, 26> IHELP{}; // the directory and the cell-table pointer and count
  int LEV = 0;
  int MPOINT = 0;
  int NCEL = 0;
  float DT = 0.0f; // time step of the series
  std::array<int, MAX_GRID_LEVELS> NPOLEV{}, NLINES{}, NCOULS{}, LREM{};
  std::array<float, MAX_GRID_LEVELS> ZPOINT{}, DLEX{};
  platform::Array3<int, MAX_GRID_LEVELS, MAX_LATTICE, MAX_LATTICE> NPOREF{};
  std::vector<int> NUMCEL; // 8 corner point numbers per cell
  std::vector<float> POINTX, POINTY, POINTZ;
  platform::Array2<float, 2, 2> ROT1{}; // structure -> grid
  platform::Array2<float, 2, 2> ROT2{}; // grid -> structure
  float DEPTHREF = 0.0f;                // still-water level above the sea floor
  int IFIL = 0;                         // MD-file of the wave kinematics file
  // The current cell (0: none): corner point numbers and grid coordinates, its two levels.
  int ICEL = 0;
  std::array<int, 8> CORNER{};
  std::array<float, 8> XC{}, YC{}, ZC{};
  int LLOW = 0, LUP = 0;
  std::array<float, 2 * 56> CELBUF{}; // two time-step records of the cell
  float TWIN1 = 0.0f, TWIN2 = 0.0f;
  int K = 0; // TWIN2 = K DT
};
extern GRIDRD_Block GRIDRD;

//! SETSIM: for a sea state simulated on the grid (WAVGEN word 22 below 1e-6) reads the grid
//! records of the wave kinematics file on IFIL into GRIDRD, with no current cell; checks that
//! the load times T0 + (NSTEP - 1) DT of the sea-state row lie inside the simulated series. For
//! every sea state sets the wave state of the loads: wave 1, H = HS, T = TZ, the heading's
//! cosine and sine and both rotations, current factor 1, the steps NSTEP, T0 and DELTAT, the
//! current table ICTAB and the history switches LOACON and MEMCON; then gives back the previous
//! depth's load-history area and reserves and zeroes a new one on the load stage's history file
//! (loads::history_area: 20 member slots, none claimed).
//! IERR: 0; -1 a file-system failure, a file whose grid exceeds 10 levels or 15 x 15 lattice
//! points, load times beyond the series, or a history area beyond the file's word range (each
//! listed).
void SETSIM(int IFIL, int& IERR);

//! GRDLOC: turns (X, Y, Z) in place into grid coordinates and sets INSIDE 0 when the point lies
//! in the current cell (closed bounds), -1 when not or when there is no current cell.
void GRDLOC(float& X, float& Y, float& Z, int& INSIDE);

//! GRDCEL: makes the cell that holds the grid point (X, Y, Z) current. IERR: 0; -1 when there is
//! none (outside the lattice on any side, above the top level or below the bottom one, or a
//! grid of one level).
void GRDCEL(float X, float Y, float Z, int& IERR);

//! SWITCH: makes TIME lie in the current cell's window TWIN1 .. TWIN2 = TWIN1 + DT, paging in one
//! record when TIME lies in the next step and both when NEWCELL is odd or TIME lies elsewhere.
//! A TIME exactly at the last sample reads the last window. IERR: 0; -1 a transfer failure or a
//! TIME outside 0 .. MPOINT DT (listed).
void SWITCH(float TIME, int NEWCELL, int& IERR);

//! SURFEL: the surface elevation ZW (as a height above the sea floor) at the structure point XYZ
//! at the wave state's TIME, interpolated bilinearly between the top corners of the cell and
//! linearly in time. IERR: 0; -1 the window could not be paged in; -2 the point lies outside
//! the grid (listed with the advice to enlarge RADMAX).
void SURFEL(std::span<const float, 3> XYZ, float& ZW, int& IERR);

//! GRIDRD back to its start: part of simulation::reset().
void reset_grid_reader();

} // namespace simulation

#endif // SIMULATION_GRID_READER_H
