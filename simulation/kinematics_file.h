// kinematics_file.h: the wave kinematics file of the simulated sea on MD-file 5: its generation
// on the grid (component records, grid records, one time series per grid point and quantity by
// phase synthesis), the cell table, and the reshuffling through MD-file 6 into its final form
// (per cell and time step the values at the cell's 8 corners).
// Notation: grid coordinates x, y, z (z up from still water); words are 4-byte reals or
// integers as the layout says; pointers are 1-based word addresses on the MD-file.
#ifndef SIMULATION_KINEMATICS_FILE_H
#define SIMULATION_KINEMATICS_FILE_H

#include <cstdint>
#include <span>

#include "simulation/grid.h"

namespace simulation {

//! Fixed words of the file: level pointers, directory (24 words, then the cell-table pointer
//! and the cell count), the copy of WAVGEN words 1 to 20.
constexpr int LEVPTR_WORD = 100;
constexpr int IHELP_WORD = 110;
constexpr int CELL_POINTER_WORD = 134;
constexpr int CELL_COUNT_WORD = 135;
constexpr int WAVGEN_WORD = 151;

//! Directory words (IHELP), 1-based.
enum IhelpWord : int {
  IH_LEV = 1,
  IH_NORAN = 2,
  IH_MPOINT = 3,
  IH_IPSTA1 = 4,
  IH_IPSTA2 = 5,
  IH_ZPOINT = 10, // pointers of ZPOINT, DLEX, LREM, RCOEFF, BCUTY, IUPLOW, NPOLEV, NLINES,
  IH_NPOLEV = 16, // NCOULS, POINTX, POINTY, POINTZ at words 10 .. 21
  IH_NLINES = 17,
  IH_NCOULS = 18,
  IH_POINTX = 19,
  IH_POINTY = 20,
  IH_POINTZ = 21,
  IH_NPOREF = 22,
  IH_KINEMATICS = 23,
  IH_NTOTAL = 24,
};

//! Words a time-step record of a cell holds in the final form: 8 corners x 7 values.
constexpr int CELL_RECORD_WORDS = 56;

//! The sea-state parameters of the grid generation, taken from WAVGEN.
struct GridSeaParameters {
  int ISPT = 1;
  int NDIR = 1;
  int ISEED = 0;
  float TCUT = 0.0f;
  float HS = 0.0f;
  float TZ = 0.0f;
  float SIGMAA = 0.0f, SIGMAB = 0.0f, GAMMA = 0.0f, ALPHA = 0.0f;
  float EPART[5] = {};
  int N = 0; // FFT exponent
};

//! The raster GENPHA returns.
struct GridRaster {
  int NORAN = 0;
  int MPOINT = 0;
  float DELOM = 0.0f, FHIGH = 0.0f, DELTAT = 0.0f, OMCUT = 0.0f;
  int IPSTA1 = 0, IPSTA2 = 0;
};

//! The allocation of the grid generation for FFT exponent N: 13725 2^N + 32 2^N / 2 + 23038
//! words, enough for the largest grid; 64-bit.
std::int64_t grid_allocation(int N);

//! GENPHA: the component records of the sea P at depth DEPTH from IP on IFIL: the phases of each
//! direction (one generator run from the user's seed), the frequencies (0, DELOM, ... added up),
//! each direction's share of the spectrum, the wave numbers, and per level the depth factors
//! cosh(k (z + d)) / sinh(k d) and sinh(k (z + d)) / sinh(k d) (exp(k z) both when k d > 6.28).
//! Lists the user's seed and the generator's last state. File failures show in SAFE's flag.
//! IERR: never cleared; -1 when the spectrum is not finite (SPECTR names what), and nothing is
//! written after the frequencies.
GridRaster GENPHA(const GridSeaParameters& P,
                  float GRAV,
                  int IFIL,
                  int IP,
                  float DEPTH,
                  std::span<const float> ZPOINT,
                  int LEV,
                  int& IERR);

//! CPLAMP: the MPOINT + 1 samples (numerics::RPSBLK.Y) of the one-sided density S(1 .. NORAN)
//! with phases PSI (PSI(1), PSI(NORAN) set to 0): amplitudes sqrt(S MPOINT DELOM / 2), cosines
//! at 1 .. NORAN, sines at NORAN + 1 .. MPOINT of the transform RPS of exponent N.
void CPLAMP(int N,
            int MPOINT,
            float DELOM,
            int NORAN,
            platform::View1<const float> S,
            platform::View1<float> PSI);

//! WKNZRO: zeroes the kinematics area at IP: (MPOINT + 1) (NPOLEV1 + 6 NTOTAL) words, in blocks
//! of 40960.
void WKNZRO(int IFIL, int IP, int MPOINT, int NTOTAL, int NPOLEV1);

//! GRISIM: generates the grid and the wave kinematics file in its generated form on IFIL for
//! the sea state WAVGEN (words 1 .. 20 used), the corners XYCORN (10 words) and the grid spacing
//! GRIDSP (0: half the deep-water length of the cut-off period). IPSTA returns the first word of
//! its allocation, NWMDAL the words allocated. IERR: 0; -1 a file-system failure, a lattice too
//! large (CNTOUR), corners that span no pentagon or a spectrum that is not finite (named by
//! SPECTR); -3 the data written exceed the allocation;
//! -4 more than 10 levels. At print level 2 and above it lists the levels, the raster, the
//! pentagon, each level's lattice and the directory; at 8 also the generated area (WKNDMP; an
//! area too large for the dump is listed as such and the generation goes on).
void GRISIM(int IFIL,
            float DEPTH,
            float GRAV,
            std::span<const float> WAVGEN,
            std::span<const float> XYCORN,
            float GRIDSP,
            int& IPSTA,
            int& NWMDAL,
            int& IERR);

//! WKNDMP: lists the NW words from IP on IFIL as reals, one " WKNDMP WKNBUF:" line with the
//! word's address and value each (maintenance listing). IERR, set on failure only: -2 NW above
//! 40960, the words its buffer holds (listed, nothing read); -1 a file-system failure.
void WKNDMP(int IFIL, int IP, int NW, int& IERR);

//! CELNUM: the cell table of the file on IFIL: for each level below the top, every lattice
//! square whose 4 corners exist and have points of the level above at the same x and y (within
//! 0.01 m); allocated, written, its pointer and count in words 134 and 135 (listed at print
//! level 2 and above). IERR -1 on a file-system failure.
void CELNUM(int IFIL, int& IERR);

//! TRANSP: the M x N matrix stored column by column from IP1 on MDFIL1 written transposed
//! (N x M, column by column) from IP2 on MDFIL2, in blocks of MSUB rows and NSUB columns
//! through WORK (NW words, at least (MSUB + 1) NSUB). IERR -1 for bad arguments, the file
//! system's flag for a failed transfer.
void TRANSP(int IP1,
            int MDFIL1,
            int IP2,
            int MDFIL2,
            int M,
            int N,
            int MSUB,
            int NSUB,
            int NW,
            std::span<int> WORK,
            int& IERR);

//! SHUFF1: the generated series of IFIL5 transposed onto IFIL6 (one record per time step);
//! IPWKIN returns the area's pointer there. IERR -1 on failure. At print level 2 and above it
//! lists the directory, at 7 and above also the intermediate area (WKNDMP).
void SHUFF1(int IFIL5, int IFIL6, int& IPWKIN, int& IERR);

//! SHUFF2: the final form on IFIL5 from the records on IFIL6 at IPWKIN: the generated area and
//! the cell table released, the cell table written again and per cell and time step the 8
//! corners' 7 values (eta 0 below the top level); the area on IFIL6 is released. NW returns the
//! last word written on IFIL5. IERR -1 a file-system failure, -2 an addressing inconsistency.
//! At print level 2 and above it lists the directory, at 6 and above also the final area.
void SHUFF2(int IFIL6, int IPWKIN, int IFIL5, int& NW, int& IERR);

//! SAFE's flag after write_reals refused reals that are not all finite (a bad argument of the
//! transfer).
constexpr int NOT_FINITE_REFUSED = -2;

//! Words of an MD-file as reals or integers (the bits unchanged). File failures show in SAFE's
//! flag, and each does nothing while it is negative; a read that fails leaves zeros. write_reals
//! refuses V when a value of it is NaN or infinite: nothing of it is written, SAFE's flag becomes
//! NOT_FINITE_REFUSED, and the listing names the MD-file, the word and the value's place in V.
void write_reals(int IFIL, int IP, std::span<const float> V);
void write_ints(int IFIL, int IP, std::span<const int> V);
void read_reals(int IFIL, int IP, std::span<float> V);
void read_ints(int IFIL, int IP, std::span<int> V);

} // namespace simulation

#endif // SIMULATION_KINEMATICS_FILE_H
