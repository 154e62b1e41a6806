// kinematics_file.cpp: generation of the wave kinematics file on the simulation grid and its
// reshuffling into cell records.
// Notation: grid coordinates, z up from still water; w [rad/s], k [rad/m]; single precision.
//
// Phase synthesis: for one direction every grid point with the same projection D on it has
// the same series, so each lattice column, line or diagonal across the direction gets one
// Fourier synthesis per quantity, added into the series of each of its points.
#include "simulation/kinematics_file.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <string_view>
#include <vector>

#include "input/blocks/seatab.h"
#include "numerics/constants.h"
#include "numerics/fourier.h"
#include "numerics/gridsm.h"
#include "numerics/matkit.h"
#include "numerics/rpsblk.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "simulation/linear_terms.h"
#include "simulation/random.h"
#include "vks/alloc.h"
#include "vks/mdword.h"
#include "waves/airy.h"
#include "waves/simulation_spectrum.h"

namespace simulation {

namespace {

constexpr int LISTING = 6;
constexpr int ZERO_BLOCK = 40960;
constexpr int DUMP_BUFFER = 40960; // words WKNDMP can hold
constexpr int TRANSPOSE_BLOCK = 200;
constexpr int TRANSPOSE_WORK = 40926;
// Words of intermediate records SHUFF2 reads in one transfer (16 MB): whole time steps, at
// least one.
constexpr std::int64_t SHUFFLE_ROWS_WORDS = 4 * 1024 * 1024;
// Points of two levels lie above each other when they are this close, as a fraction of the
// grid's extent (0.01 in a grid of radius 100): between the rounding of one lattice place and
// the lattice spacing (at least 2/15 of the radius) in any units and at any model scale.
constexpr float SAME_POINT = 1.0E-4f;
constexpr float SHRINK_DEPTH_PERCENT = 110.0f;
constexpr float SHRINK_PERCENT = 100.0f;

// clang-format off
constexpr std::string_view SEED_FMT = "(//4X,'INPUT SEED GIVEN BY THE USER :',I16/4X,'OUTPUT SEED AFTER SIMULATION :',I16/)";
constexpr std::string_view GRISIM_ERROR_FMT = "(/'*** ERROR RETURN FROM GRISIM'/'     ERROR FLAG = ',I5)";
constexpr std::string_view LEVELS_FMT = "('     NUMBER OF GRID LEVELS TOO LARGE, LEV=',I5/'     POSSIBLE ACTION: INCREASE TCUT PARAMETER',' ON CARD TYPE SEASIM.')";
constexpr std::string_view ADDRESSING_FMT = "('     MD-FILE ADDRESSING INCONSISTANCY,'/'     IFIL=',I5,' NWMDAL=',I12,' NWMDWR=',I12)";
constexpr std::string_view RADIUS_FMT = "('     THE SIMULATION GRID HAS NO EXTENT: GRID RADIUS NOT POSITIVE')";
constexpr std::string_view LEVELS_DUMP_FMT = "(A15,1P,10E11.3)";
constexpr std::string_view LEV_FMT = "(' GRISIM LEV   =',I5/' GRISIM CUTOFF=',1PE11.3,' RLAMIN=',E11.3)";
constexpr std::string_view RASTER_REAL_FMT = "(' GRISIM DELOM =',1PE11.3,' FHIGH =',E11.3,' DELTAT=',E11.3,' OMCUT =',E11.3)";
constexpr std::string_view RASTER_INT_FMT = "(' GRISIM NORAN =',I11,' MPOINT=',I11,' IPSTA1=',I11,' IPSTA2=',I11)";
constexpr std::string_view LEVEL_COUNTS_FMT = "(' GRISIM NLINE =',I5,' NCOUL =',I5,' NTOT  =',I5)";
constexpr std::string_view CELNUM_ERROR_FMT = "(/'*** ERROR RETURN FROM CELNUM'/'     ERROR FLAG = ',I5)";
constexpr std::string_view CELNUM_COUNT_FMT = "(' CELNUM NCEL  =',I8)";
constexpr std::string_view SHUFF1_ERROR_FMT = "(/'*** ERROR RETURN FROM SHUFF1'/'     ERROR FLAG = ',I5)";
constexpr std::string_view SHUFF2_ERROR_FMT = "(/'*** ERROR RETURN FROM SHUFF2'/'     ERROR FLAG = ',I5)";
constexpr std::string_view SHUFF2_ADDRESS_FMT = "('     FILE ADRESSING INCONSISTANCY,',' IFIL=',I5,' IPWKIN=',I12,' NWALL=',I12,' IPBUF=',I12)";
constexpr std::string_view INT_LIST_FMT = "(A15,10I11:/(15X,10I11))";
constexpr std::string_view REAL_LIST_FMT = "(A15,1P,10E11.3:/(15X,10E11.3))";
constexpr std::string_view CORNERS_FMT = "(' GRISIM IYMAX =',I5,' IYMIN =',I5,' IXMAX =',I5,' ISTOP =',I5)";
constexpr std::string_view NUMCEL_FMT = "(A15,8I8:/(15X,8I8))";
constexpr std::string_view GENERATED_DUMP_FMT = "(' GRISIM WAVE KINEMATICS FILE IN GENERATED FORMAT:',' IP=',I11,' NW=',I11)";
constexpr std::string_view INTERMEDIATE_DUMP_FMT = "(' SHUFF1 WAVE KINEMATICS FILE ON INTERMEDIATE FORMAT:',' IP=',I11,' NW=',I11)";
constexpr std::string_view FINAL_DUMP_FMT = "(' SHUFF2 WAVE KINEMATICS FILE IN FINAL FORMAT:',' IP=',I11,' NW=',I11)";
constexpr std::string_view WKNDMP_FMT = "(' WKNDMP WKNBUF:',I11,1PE15.6)";
constexpr std::string_view WKNDMP_ERROR_FMT = "(/'*** ERROR RETURN FROM WKNDMP'/'     ERROR FLAG = ',I5)";
constexpr std::string_view WKNDMP_BIG_FMT = "('     PROBLEM TOO BIG FOR COMMON /FWORK/,',' NWWKIN=',I11,' MBUF =',I11)";
constexpr std::string_view NOT_FINITE_FMT = "(/' *** ERROR: VALUE NO.',I8,' OF THE RECORD AT WORD',I11,' OF THE WAVE KINEMATICS FILE (MD-FILE',I3,') IS NOT FINITE: NOT WRITTEN'/'     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR MAGNITUDES')";
constexpr std::string_view TRANSP_ARGS_FMT = "(A/' IP1,MDFIL1,IP2,MDFIL2,M,N,MSUB,NSUB,NW,IERR=',10I10)";
// clang-format on

bool file_failed()
{
  return shell::SAFE.error_flag() < 0;
}

//! A count stored as a real: truncated after adding 0.1, held to the integer range.
int rounded(float W)
{
  const double v = static_cast<double>(W) + 0.1;
  if (!(v > static_cast<double>(INT_MIN)))
    return INT_MIN;
  if (!(v < static_cast<double>(INT_MAX)))
    return INT_MAX;
  return static_cast<int>(v);
}

//! Offset in words of series Q (0 eta, 1 .. 6 ux .. az) of point P in the generated area.
std::int64_t series_offset(int P, int Q, int NPOLEV1, int NT1)
{
  if (P <= NPOLEV1)
    return (7LL * (P - 1) + Q) * NT1;
  return 7LL * NPOLEV1 * NT1 + (6LL * (P - NPOLEV1 - 1) + Q - 1) * NT1;
}

//! Offset in words of point P's first value in a time-step record of the intermediate form.
std::int64_t record_offset(int P, int NPOLEV1)
{
  if (P <= NPOLEV1)
    return 7LL * (P - 1);
  return 7LL * NPOLEV1 + 6LL * (P - NPOLEV1 - 1);
}

int as_pointer(std::int64_t P)
{
  return P > 0 && P < INT_MAX ? static_cast<int>(P) : INT_MAX;
}

//! The component records of one direction and level, read back for the synthesis.
struct Components {
  std::vector<float> PHASE, FREQ, SPECTRUM, WKN, F1, F2;
};

//! One direction of the synthesis: its unit vector.
struct Direction {
  int INDEX;
  float CX, CY;
};

constexpr Direction FIVE_DIRECTIONS[] = {
  {1, 0.0f, -1.0f},
  {2, 0.70710677f, -0.70710677f},
  {3, 1.0f, 0.0f},
  {4, 0.70710677f, 0.70710677f},
  {5, 0.0f, 1.0f},
};

//! The state of the synthesis of one level.
struct LevelSynthesis {
  int IFIL;
  int N, MPOINT, NORAN, NDIR, L, NPOLEV1, KIN;
  float DELOM;
  bool top;
  std::vector<float> S, PSI, series;
};

//! PNTSER: adds the contribution of direction DIR (components C) to every point of GROUP.
void PNTSER(LevelSynthesis& LS,
            float D,
            const Direction& DIR,
            const Components& C,
            std::span<const int> GROUP)
{
  const int NT1 = LS.MPOINT + 1;
  struct Quantity {
    int Q;     // series index
    int POWER; // power of w in the transfer function
    bool VERTICAL;
    float SHIFT;
    int FACTOR; // 0 none, 1 CX, 2 CY
  };
  constexpr Quantity QUANTITIES[] = {
    {0, 0, false, 0.0f, 0},
    {1, 1, false, 0.0f, 1},
    {2, 1, false, 0.0f, 2},
    {3, 1, true, QUARTER_CYCLE_PHASE, 0},
    {4, 2, false, QUARTER_CYCLE_PHASE, 1},
    {5, 2, false, QUARTER_CYCLE_PHASE, 2},
    {6, 2, true, HALF_CYCLE_PHASE, 0},
  };
  const auto S = platform::View1<float>(LS.S.data(), LS.NORAN);
  const auto PSI = platform::View1<float>(LS.PSI.data(), LS.NORAN);
  for (const Quantity& q : QUANTITIES) {
    if (q.Q == 0 && !LS.top)
      continue; // eta on the top level only
    const float F = q.FACTOR == 1 ? DIR.CX : q.FACTOR == 2 ? DIR.CY : 1.0f;
    if (F == 0.0f)
      continue; // nothing to add
    for (int j = 0; j < LS.NORAN; ++j) {
      const float W = C.FREQ[static_cast<std::size_t>(j)];
      float T = 1.0f;
      if (q.POWER > 0) {
        const float DF =
          q.VERTICAL ? C.F2[static_cast<std::size_t>(j)] : C.F1[static_cast<std::size_t>(j)];
        T = (q.POWER == 1 ? W : W * W) * DF;
      }
      S(j + 1) = T * T * C.SPECTRUM[static_cast<std::size_t>(j)];
      PSI(j + 1) =
        C.PHASE[static_cast<std::size_t>(j)] + C.WKN[static_cast<std::size_t>(j)] * D - q.SHIFT;
    }
    CPLAMP(LS.N, LS.MPOINT, LS.DELOM, LS.NORAN, S, PSI);
    const auto& Y = numerics::RPSBLK.Y;
    for (int P : GROUP) {
      const int IP = as_pointer(LS.KIN + series_offset(P, q.Q, LS.NPOLEV1, NT1));
      read_reals(LS.IFIL, IP, LS.series);
      for (int m = 1; m <= NT1; ++m)
        LS.series[static_cast<std::size_t>(m - 1)] += F * Y(m);
      write_reals(LS.IFIL, IP, LS.series);
    }
  }
}

} // namespace

void write_reals(int IFIL, int IP, std::span<const float> V)
{
  if (file_failed())
    return; // as every routine of the file system
  if (const int bad = numerics::first_non_finite(V); bad > 0) {
    shell::SAFE.error_flag() = NOT_FINITE_REFUSED;
    platform::write(LISTING, NOT_FINITE_FMT, bad, IP, IFIL);
    shell::LINCNT(3);
    return;
  }
  std::vector<int> w(V.size());
  std::transform(V.begin(), V.end(), w.begin(), [](float x) { return std::bit_cast<int>(x); });
  if (!w.empty())
    vks::MAWT02(IFIL, IP, static_cast<int>(w.size()), w);
}

void write_ints(int IFIL, int IP, std::span<const int> V)
{
  std::vector<int> w(V.begin(), V.end());
  if (!w.empty())
    vks::MAWT02(IFIL, IP, static_cast<int>(w.size()), w);
}

void read_reals(int IFIL, int IP, std::span<float> V)
{
  std::vector<int> w(V.size(), 0);
  if (!w.empty())
    vks::MARD02(IFIL, IP, static_cast<int>(w.size()), w);
  std::transform(w.begin(), w.end(), V.begin(), [](int x) { return std::bit_cast<float>(x); });
}

void read_ints(int IFIL, int IP, std::span<int> V)
{
  std::fill(V.begin(), V.end(), 0);
  if (!V.empty())
    vks::MARD02(IFIL, IP, static_cast<int>(V.size()), V);
}

std::int64_t grid_allocation(int N)
{
  if (N < 1 || N > 30)
    return 0;
  const std::int64_t M = std::int64_t{1} << N;
  return 13725 * M + 32 * (M / 2) + 23038;
}

GridRaster GENPHA(const GridSeaParameters& P,
                  float GRAV,
                  int IFIL,
                  int IP,
                  float DEPTH,
                  std::span<const float> ZPOINT,
                  int LEV,
                  int& IERR)
{
  GridRaster R;
  R.MPOINT = 1 << P.N;
  R.NORAN = R.MPOINT / 2 + 1;
  R.FHIGH = 1.0f / P.TCUT;
  R.DELTAT = 1.0f / (2.0f * R.FHIGH);
  R.OMCUT = numerics::TWO_PI_F / P.TCUT;
  R.DELOM = R.OMCUT / static_cast<float>(R.MPOINT / 2);
  R.IPSTA1 = IP;
  const auto NR = static_cast<std::size_t>(R.NORAN);
  std::vector<float> record(NR);

  int IFIRST = 1;
  int ISEED = P.ISEED;
  for (int d = 1; d <= P.NDIR; ++d) {
    RANPHA(IFIRST, ISEED, R.NORAN, {record.data(), R.NORAN});
    write_reals(IFIL, IP, record);
    IP += R.NORAN;
  }
  platform::write(LISTING, SEED_FMT, P.ISEED, ISEED);
  shell::LINCNT(5);

  auto& G = numerics::GRIDSM;
  G.FREQ(1) = 0.0f;
  for (int i = 2; i <= R.NORAN; ++i)
    G.FREQ(i) = G.FREQ(i - 1) + R.DELOM;
  for (int i = 1; i <= R.NORAN; ++i)
    record[static_cast<std::size_t>(i - 1)] = G.FREQ(i);
  write_reals(IFIL, IP, record);
  IP += R.NORAN;

  waves::SpectrumRequest Q = waves::spectrum_request(P, R.NORAN, GRAV);
  waves::SPECTR(Q, IERR);
  if (IERR < 0)
    return R;
  for (int d = 1; d <= P.NDIR; ++d) {
    for (int i = 1; i <= R.NORAN; ++i)
      record[static_cast<std::size_t>(i - 1)] = (P.ISPT == 1 ? G.PM(i) : G.JW(i)) * P.EPART[d - 1];
    write_reals(IFIL, IP, record);
    IP += R.NORAN;
  }

  std::vector<float> K(NR);
  for (int i = 1; i <= R.NORAN; ++i) {
    int NIT = 0;
    waves::WK118(G.FREQ(i), K[static_cast<std::size_t>(i - 1)], GRAV, DEPTH, 1.0E-5f, NIT);
  }
  write_reals(IFIL, IP, K);
  IP += R.NORAN;

  std::vector<float> F2(NR);
  for (int l = 0; l < LEV; ++l) {
    const float Z = ZPOINT[static_cast<std::size_t>(l)];
    for (std::size_t i = 0; i < NR; ++i)
      depth_factors(K[i], Z, DEPTH, record[i], F2[i]);
    write_reals(IFIL, IP, record);
    IP += R.NORAN;
    write_reals(IFIL, IP, F2);
    IP += R.NORAN;
  }
  R.IPSTA2 = IP;
  return R;
}

void CPLAMP(int N,
            int MPOINT,
            float DELOM,
            int NORAN,
            platform::View1<const float> S,
            platform::View1<float> PSI)
{
  PSI(1) = 0.0f;
  PSI(NORAN) = 0.0f;
  auto& X = numerics::RPSBLK.X;
  const float SCALE = static_cast<float>(MPOINT) * 0.5f * DELOM;
  for (int j = 1; j <= NORAN; ++j) {
    const float A = std::sqrt(S(j) * SCALE);
    X(j) = A * std::cos(PSI(j));
    if (j >= 2 && j <= NORAN - 1)
      X(NORAN + j - 1) = A * std::sin(PSI(j));
  }
  numerics::RPS(N, 1, 1);
}

void WKNZRO(int IFIL, int IP, int MPOINT, int NTOTAL, int NPOLEV1)
{
  const std::int64_t NW = (static_cast<std::int64_t>(MPOINT) + 1) * (NPOLEV1 + 6LL * NTOTAL);
  std::vector<int> zeros(static_cast<std::size_t>(std::min<std::int64_t>(NW, ZERO_BLOCK)), 0);
  for (std::int64_t done = 0; done < NW && !file_failed();) {
    const int n = static_cast<int>(std::min<std::int64_t>(ZERO_BLOCK, NW - done));
    int ptr = as_pointer(IP + done);
    vks::MAWT02(IFIL, ptr, n, zeros);
    done += n;
  }
}

namespace {

//! PNTLIN: the series of every point of level L, direction by direction.
void PNTLIN(LevelSynthesis& LS, const GridTables& G, const GridRaster& R, int IFIL)
{
  const auto NR = static_cast<std::size_t>(R.NORAN);
  const auto record = [&](int REC, std::vector<float>& V) {
    V.assign(NR, 0.0f);
    read_reals(IFIL, as_pointer(R.IPSTA1 + static_cast<std::int64_t>(REC - 1) * R.NORAN), V);
  };
  const int NDIR = LS.NDIR;
  const int L = LS.L;
  const int NLINE = G.NLINES[static_cast<std::size_t>(L - 1)];
  const int NCOUL = G.NCOULS[static_cast<std::size_t>(L - 1)];
  const auto point = [&](int i, int j) {
    return i >= 1 && i <= NLINE && j >= 1 && j <= NCOUL ? G.NPOREF(L, i, j) : 0;
  };
  Components C;
  record(NDIR + 1, C.FREQ);
  record(2 * NDIR + 2, C.WKN);
  record(2 * NDIR + 3 + 2 * (L - 1), C.F1);
  record(2 * NDIR + 4 + 2 * (L - 1), C.F2);
  std::vector<int> group;
  const auto synthesise = [&](const Direction& DIR, float D) {
    if (!group.empty())
      PNTSER(LS, D, DIR, C, group);
  };
  const auto load = [&](int d) {
    record(d, C.PHASE);
    record(NDIR + 1 + d, C.SPECTRUM);
  };
  const auto first_x = [&]() { return G.POINTX[static_cast<std::size_t>(group.front() - 1)]; };
  const auto first_y = [&]() { return G.POINTY[static_cast<std::size_t>(group.front() - 1)]; };

  if (NDIR != 1) {
    // Direction 4: diagonals of constant column - line; direction 2: of constant column + line.
    for (int pass = 0; pass < 2; ++pass) {
      const Direction& DIR = FIVE_DIRECTIONS[pass == 0 ? 3 : 1];
      load(DIR.INDEX);
      const int step = pass == 0 ? 1 : -1; // line change per column along the diagonal
      // Starts: column 1 at every line, then the first or last line at every other column.
      std::vector<std::pair<int, int>> starts;
      for (int i = 1; i <= NLINE; ++i)
        starts.emplace_back(i, 1);
      for (int j = 2; j <= NCOUL; ++j)
        starts.emplace_back(step > 0 ? 1 : NLINE, j);
      for (auto [i0, j0] : starts) {
        group.clear();
        for (int i = i0, j = j0; i >= 1 && i <= NLINE && j <= NCOUL; i += step, ++j)
          if (point(i, j) != 0)
            group.push_back(point(i, j));
        if (group.empty())
          continue;
        const float D =
          pass == 0 ? (first_x() + first_y()) * 0.707107f : (first_x() - first_y()) * 0.707107f;
        synthesise(DIR, D);
      }
    }
  }
  {
    const Direction DIR = NDIR == 1 ? Direction{1, 1.0f, 0.0f} : FIVE_DIRECTIONS[2];
    load(DIR.INDEX);
    for (int j = 1; j <= NCOUL; ++j) {
      group.clear();
      for (int i = 1; i <= NLINE; ++i)
        if (point(i, j) != 0)
          group.push_back(point(i, j));
      if (!group.empty())
        synthesise(DIR, first_x() * DIR.CX + first_y() * DIR.CY);
    }
  }
  if (NDIR != 1) {
    for (int d : {1, 5}) {
      const Direction& DIR = FIVE_DIRECTIONS[d - 1];
      load(d);
      for (int i = 1; i <= NLINE; ++i) {
        group.clear();
        for (int j = 1; j <= NCOUL; ++j)
          if (point(i, j) != 0)
            group.push_back(point(i, j));
        if (!group.empty())
          synthesise(DIR, first_x() * DIR.CX + first_y() * DIR.CY);
      }
    }
  }
}

void grisim_error(int IERR)
{
  platform::write(LISTING, GRISIM_ERROR_FMT, IERR);
  shell::LINCNT(3);
}

//! Writes V at IP and returns the pointer after it.
int put_reals(int IFIL, int IP, std::span<const float> V)
{
  write_reals(IFIL, IP, V);
  return IP + static_cast<int>(V.size());
}
int put_ints(int IFIL, int IP, std::span<const int> V)
{
  write_ints(IFIL, IP, V);
  return IP + static_cast<int>(V.size());
}

//! The WAVGEN words GRISIM reads, unpacked: word K, or 0 beyond the block.
float wavgen_word(std::span<const float> WAVGEN, int K)
{
  return K <= static_cast<int>(WAVGEN.size()) ? WAVGEN[static_cast<std::size_t>(K - 1)] : 0.0f;
}

//! The simulation's parameters from the WAVGEN words: spectrum type, directions, seed, cut-off
//! period, HS and TZ, the JONSWAP shape words (type 2 only), the exponent N of the 2^N samples
//! and the energy parts of the five directions.
GridSeaParameters unpack_parameters(std::span<const float> WAVGEN)
{
  const auto word = [&](int K) { return wavgen_word(WAVGEN, K); };
  GridSeaParameters P;
  P.ISPT = rounded(word(input::WAVGEN_ISPECT));
  P.NDIR = std::clamp(rounded(word(input::WAVGEN_NELDIR)), 1, 5);
  P.ISEED = rounded(word(input::WAVGEN_SEED));
  P.TCUT = word(input::WAVGEN_TCUT);
  P.HS = word(input::WAVGEN_HS);
  P.TZ = word(input::WAVGEN_TZ);
  if (P.ISPT == 2) {
    P.SIGMAA = word(input::WAVGEN_SIGMAA);
    P.SIGMAB = word(input::WAVGEN_SIGMAB);
    P.ALPHA = word(input::WAVGEN_ALPHA);
    P.GAMMA = word(input::WAVGEN_GAMMA);
  }
  P.N = rounded(word(input::WAVGEN_FFT_EXPONENT));
  for (int d = 0; d < 5; ++d)
    P.EPART[d] = word(input::WAVGEN_EPART1 + d);
  return P;
}

//! The area of the kinematics file on file IFIL: its first word IPSTA and its length NWMDAL.
//! False (IERR -1, listed) when the exponent N lies outside what the transform holds or the
//! file system cannot give the area.
bool allocate_area(int IFIL, const GridSeaParameters& P, int& IPSTA, int& NWMDAL, int& IERR)
{
  // The transform holds at most 2^13 samples; the input stage keeps the exponent inside.
  const std::int64_t NWALL = grid_allocation(P.N);
  if (P.N < 2 || P.N > numerics::RPS_MAX_M || NWALL > INT_MAX) {
    IERR = -1;
    grisim_error(IERR);
    return false;
  }
  NWMDAL = static_cast<int>(NWALL);
  int file = IFIL;
  IPSTA = vks::IAMD03(file, NWMDAL);
  if (file_failed() || IPSTA <= 0) {
    IERR = -1;
    grisim_error(IERR);
    return false;
  }
  return true;
}

//! The grid levels below still water (WKLEV) into G, with the shortest wave length RLAMIN the
//! grid spacing resolves, listed from print level 2 on. False (IERR -4, listed) when there are
//! more levels than the tables hold.
bool grid_levels(const GridSeaParameters& P,
                 float GRAV,
                 float DEPTH,
                 float GRIDSP,
                 int level,
                 GridTables& G,
                 float& RLAMIN,
                 int& IERR)
{
  RLAMIN = 2.0f * GRIDSP;
  WKLEV(numerics::TWO_PI_F, GRAV, DEPTH, P.TZ, P.TCUT, RLAMIN, G.ZPOINT, G.DLEX, G.LEV, G.LREM);
  if (G.LEV > MAX_GRID_LEVELS) {
    IERR = -4;
    grisim_error(IERR);
    platform::write(LISTING, LEVELS_FMT, G.LEV);
    shell::LINCNT(2);
    return false;
  }
  const int LEV = G.LEV;
  if (level >= 2) {
    platform::write(LISTING,
                    LEVELS_DUMP_FMT,
                    " GRISIM ZPOINT:",
                    std::span<const float>(G.ZPOINT.data(), static_cast<std::size_t>(LEV)));
    platform::write(LISTING,
                    LEVELS_DUMP_FMT,
                    " GRISIM DLEX  :",
                    std::span<const float>(G.DLEX.data(), static_cast<std::size_t>(LEV)));
    platform::write(LISTING,
                    INT_LIST_FMT,
                    " GRISIM LREM  :",
                    std::span<const int>(G.LREM.data(), static_cast<std::size_t>(LEV)));
    platform::write(LISTING, LEV_FMT, LEV, P.TCUT, RLAMIN);
  }
  return true;
}

//! The pentagon of the top level from the five corners XYCORN, with its sides and cuts (PENTA),
//! listed from print level 2 on. False (IERR -1, listed) for a grid of no extent (radius 0 or
//! less on the GRID card) or a pentagon PENTA refuses.
bool top_pentagon(std::span<const float> XYCORN, int level, Pentagon& top, int& IERR)
{
  for (int k = 0; k < 5; ++k) {
    top.X[static_cast<std::size_t>(k)] =
      XYCORN.size() >= 10 ? XYCORN[static_cast<std::size_t>(2 * k)] : 0.0f;
    top.Y[static_cast<std::size_t>(k)] =
      XYCORN.size() >= 10 ? XYCORN[static_cast<std::size_t>(2 * k + 1)] : 0.0f;
  }
  const auto [xlo, xhi] = std::minmax_element(top.X.begin(), top.X.end());
  if (!(*xhi - *xlo > 0.0f)) {
    IERR = -1;
    grisim_error(IERR);
    platform::write(LISTING, RADIUS_FMT);
    shell::LINCNT(1);
    return false;
  }
  if (!PENTA(top)) {
    // Its input error is listed; a pentagon without its sides cannot be laid out.
    IERR = -1;
    grisim_error(IERR);
    return false;
  }
  if (level >= 2) {
    platform::write(LISTING, REAL_LIST_FMT, " GRISIM RCOEFF:", std::span<const float>(top.RCOEFF));
    platform::write(LISTING, REAL_LIST_FMT, " GRISIM BCUTY :", std::span<const float>(top.BCUTY));
    platform::write(LISTING, CORNERS_FMT, top.IYMAX, top.IYMIN, top.IXMAX, top.ISTOP);
    platform::write(LISTING, INT_LIST_FMT, " GRISIM IUPLOW:", std::span<const int>(top.IUPLOW));
  }
  return true;
}

//! The lattice and the points of every level: the top level's inside the pentagon (CNTOUR),
//! each lower level's inside the pentagon shrunk with depth (PENLOW); their counts into G and
//! the points numbered on through the levels (GRDPNT), listed from print level 2 on. False
//! (IERR -1, listed) when a lattice cannot be laid.
bool level_lattices(float DEPTH, int level, GridTables& G, int& IERR)
{
  Lattice LAT;
  int CERR = 0;
  CNTOUR(G.top, G.DLEX[0], LAT, CERR);
  if (CERR < 0) {
    IERR = -1;
    grisim_error(IERR);
    return false;
  }
  int NCELL = 0;
  GRDPNT(G, 1, LAT, 0, NCELL);
  G.NPOLEV[0] = NCELL;
  G.NLINES[0] = LAT.NLINE;
  G.NCOULS[0] = LAT.NCOUL;
  int NOFF = NCELL;
  if (level >= 2) {
    platform::write(LISTING, LEVEL_COUNTS_FMT, LAT.NLINE, LAT.NCOUL, NOFF);
    list_lattice(" GRISIM", LAT);
  }
  for (int L = 2; L <= G.LEV; ++L) {
    Lattice below;
    PENLOW(G.ZPOINT[static_cast<std::size_t>(L - 2)],
           G.top,
           SHRINK_DEPTH_PERCENT,
           SHRINK_PERCENT,
           DEPTH,
           G.DLEX[static_cast<std::size_t>(L - 2)],
           LAT,
           below,
           CERR);
    if (CERR < 0) {
      IERR = -1;
      grisim_error(IERR);
      return false;
    }
    LAT = below;
    GRDPNT(G, L, LAT, NOFF, NCELL);
    G.NPOLEV[static_cast<std::size_t>(L - 1)] = NCELL;
    G.NLINES[static_cast<std::size_t>(L - 1)] = LAT.NLINE;
    G.NCOULS[static_cast<std::size_t>(L - 1)] = LAT.NCOUL;
    NOFF += NCELL;
    if (level >= 2) {
      platform::write(LISTING, LEVEL_COUNTS_FMT, LAT.NLINE, LAT.NCOUL, NOFF);
      list_lattice(" GRISIM", LAT);
    }
  }
  G.NTOTAL = NOFF;
  return true;
}

//! The grid records behind the component records, from R.IPSTA2 on: the raster's reals, the
//! level tables, the pentagon, the point tables and each level's point references; then the
//! pointer words IHELP and LEVPTR and the copy of the WAVGEN words at their fixed places. The
//! first word of the kinematics series, KIN, is returned.
int write_grid_records(int IFIL,
                       std::span<const float> WAVGEN,
                       const GridSeaParameters& P,
                       const GridRaster& R,
                       const GridTables& G,
                       float RLAMIN,
                       std::array<int, 24>& IHELP)
{
  const int LEV = G.LEV;
  const auto n = static_cast<std::size_t>(LEV);
  const auto NT = static_cast<std::size_t>(G.NTOTAL);
  IHELP = {};
  int IP = R.IPSTA2;
  const float six[6] = {P.TCUT, RLAMIN, R.DELOM, R.FHIGH, R.DELTAT, R.OMCUT};
  IP = put_reals(IFIL, IP, six);
  IHELP[IH_ZPOINT - 1] = IP;
  IP = put_reals(IFIL, IP, std::span<const float>(G.ZPOINT.data(), n));
  IHELP[IH_ZPOINT] = IP;
  IP = put_reals(IFIL, IP, std::span<const float>(G.DLEX.data(), n));
  IHELP[IH_ZPOINT + 1] = IP;
  IP = put_ints(IFIL, IP, std::span<const int>(G.LREM.data(), n));
  IHELP[IH_ZPOINT + 2] = IP;
  IP = put_reals(IFIL, IP, G.top.RCOEFF);
  IHELP[IH_ZPOINT + 3] = IP;
  IP = put_reals(IFIL, IP, G.top.BCUTY);
  IHELP[IH_ZPOINT + 4] = IP;
  IP = put_ints(IFIL, IP, G.top.IUPLOW);
  IHELP[IH_NPOLEV - 1] = IP;
  IP = put_ints(IFIL, IP, std::span<const int>(G.NPOLEV.data(), n));
  IHELP[IH_NLINES - 1] = IP;
  IP = put_ints(IFIL, IP, std::span<const int>(G.NLINES.data(), n));
  IHELP[IH_NCOULS - 1] = IP;
  IP = put_ints(IFIL, IP, std::span<const int>(G.NCOULS.data(), n));
  IHELP[IH_POINTX - 1] = IP;
  IP = put_reals(IFIL, IP, std::span<const float>(G.POINTX.data(), NT));
  IHELP[IH_POINTY - 1] = IP;
  IP = put_reals(IFIL, IP, std::span<const float>(G.POINTY.data(), NT));
  IHELP[IH_POINTZ - 1] = IP;
  IP = put_reals(IFIL, IP, std::span<const float>(G.POINTZ.data(), NT));
  IHELP[IH_NPOREF - 1] = IP;
  std::array<int, MAX_GRID_LEVELS> LEVPTR{};
  for (int L = 1; L <= LEV; ++L) {
    LEVPTR[static_cast<std::size_t>(L - 1)] = IP;
    for (int i = 1; i <= G.NLINES[static_cast<std::size_t>(L - 1)]; ++i) {
      std::array<int, MAX_LATTICE> row{};
      const int NC = G.NCOULS[static_cast<std::size_t>(L - 1)];
      for (int j = 1; j <= NC; ++j)
        row[static_cast<std::size_t>(j - 1)] = G.NPOREF(L, i, j);
      IP = put_ints(IFIL, IP, std::span<const int>(row.data(), static_cast<std::size_t>(NC)));
    }
  }
  const int KIN = IP;
  IHELP[IH_LEV - 1] = LEV;
  IHELP[IH_NORAN - 1] = R.NORAN;
  IHELP[IH_MPOINT - 1] = R.MPOINT;
  IHELP[IH_IPSTA1 - 1] = R.IPSTA1;
  IHELP[IH_IPSTA2 - 1] = R.IPSTA2;
  IHELP[5] = G.top.IYMAX;
  IHELP[6] = G.top.IYMIN;
  IHELP[7] = G.top.IXMAX;
  IHELP[8] = G.top.ISTOP;
  IHELP[IH_KINEMATICS - 1] = KIN;
  IHELP[IH_NTOTAL - 1] = G.NTOTAL;
  write_ints(IFIL, LEVPTR_WORD, LEVPTR);
  write_ints(IFIL, IHELP_WORD, IHELP);
  std::array<float, 20> copy{};
  for (int k = 1; k <= 20; ++k)
    copy[static_cast<std::size_t>(k - 1)] = wavgen_word(WAVGEN, k);
  write_reals(IFIL, WAVGEN_WORD, copy);
  return KIN;
}

//! The series of every point, level by level from the top, into the zeroed area from KIN on.
void synthesise_levels(int IFIL,
                       const GridSeaParameters& P,
                       const GridRaster& R,
                       const GridTables& G,
                       int KIN)
{
  WKNZRO(IFIL, KIN, R.MPOINT, G.NTOTAL, G.NPOLEV[0]);
  LevelSynthesis LS{
    IFIL, P.N, R.MPOINT, R.NORAN, P.NDIR, 0, G.NPOLEV[0], KIN, R.DELOM, true, {}, {}, {}};
  LS.S.assign(static_cast<std::size_t>(R.NORAN), 0.0f);
  LS.PSI.assign(static_cast<std::size_t>(R.NORAN), 0.0f);
  LS.series.assign(static_cast<std::size_t>(R.MPOINT) + 1, 0.0f);
  for (int L = 1; L <= G.LEV && !file_failed(); ++L) {
    LS.L = L;
    LS.top = L == 1;
    PNTLIN(LS, G, R, IFIL);
  }
}

//! The words written from the start of the allocation against its length: the area beyond
//! them given back. False (IERR -3 when more were written than allocated, -1 when the file
//! failed; listed).
bool check_written_length(int IFIL, int IPSTA, int NWMDAL, std::int64_t END, int& IERR)
{
  const std::int64_t NWMDWR = END - IPSTA;
  if (NWMDAL < NWMDWR) {
    IERR = -3;
    grisim_error(IERR);
    platform::write(LISTING, ADDRESSING_FMT, IFIL, NWMDAL, NWMDWR);
    shell::LINCNT(2);
    return false;
  }
  if (NWMDAL > NWMDWR)
    vks::REMD03(IFIL, static_cast<int>(END), NWMDAL - static_cast<int>(NWMDWR));
  if (file_failed()) {
    IERR = -1;
    grisim_error(IERR);
    return false;
  }
  return true;
}

} // namespace

void GRISIM(int IFIL,
            float DEPTH,
            float GRAV,
            std::span<const float> WAVGEN,
            std::span<const float> XYCORN,
            float GRIDSP,
            int& IPSTA,
            int& NWMDAL,
            int& IERR)
{
  IERR = 0;
  IPSTA = 0;
  NWMDAL = 0;
  const GridSeaParameters P = unpack_parameters(WAVGEN);
  const int level = shell::print_level();
  if (!allocate_area(IFIL, P, IPSTA, NWMDAL, IERR))
    return;

  GridTables G;
  float RLAMIN = 0.0f;
  if (!grid_levels(P, GRAV, DEPTH, GRIDSP, level, G, RLAMIN, IERR))
    return;

  const GridRaster R = GENPHA(P, GRAV, IFIL, IPSTA, DEPTH, G.ZPOINT, G.LEV, IERR);
  if (IERR < 0) {
    IERR = -1;
    grisim_error(IERR);
    return;
  }
  if (level >= 2) {
    platform::write(LISTING, RASTER_REAL_FMT, R.DELOM, R.FHIGH, R.DELTAT, R.OMCUT);
    platform::write(LISTING, RASTER_INT_FMT, R.NORAN, R.MPOINT, R.IPSTA1, R.IPSTA2);
  }

  if (!top_pentagon(XYCORN, level, G.top, IERR) || !level_lattices(DEPTH, level, G, IERR))
    return;

  std::array<int, 24> IHELP{};
  const int KIN = write_grid_records(IFIL, WAVGEN, P, R, G, RLAMIN, IHELP);
  synthesise_levels(IFIL, P, R, G, KIN);

  const std::int64_t END =
    KIN + (static_cast<std::int64_t>(R.MPOINT) + 1) * (G.NPOLEV[0] + 6LL * G.NTOTAL);
  if (!check_written_length(IFIL, IPSTA, NWMDAL, END, IERR))
    return;
  if (level >= 2)
    platform::write(LISTING, INT_LIST_FMT, " GRISIM IHELP :", std::span<const int>(IHELP));
  if (level >= 8) {
    const int NW = static_cast<int>(END - KIN);
    platform::write(LISTING, GENERATED_DUMP_FMT, KIN, NW);
    int DERR = 0;
    WKNDMP(IFIL, KIN, NW, DERR); // a dump too large for its buffer is listed there only
    if (file_failed()) {
      IERR = -1;
      grisim_error(IERR);
    }
  }
}

void WKNDMP(int IFIL, int IP, int NW, int& IERR)
{
  if (NW > DUMP_BUFFER) {
    IERR = -2;
    platform::write(LISTING, WKNDMP_ERROR_FMT, IERR);
    platform::write(LISTING, WKNDMP_BIG_FMT, NW, DUMP_BUFFER);
    shell::LINCNT(4);
    return;
  }
  if (NW < 1)
    return;
  std::vector<float> WKNBUF(static_cast<std::size_t>(NW));
  read_reals(IFIL, IP, WKNBUF);
  if (file_failed()) {
    IERR = -1;
    platform::write(LISTING, WKNDMP_ERROR_FMT, IERR);
    shell::LINCNT(3);
    return;
  }
  for (int k = 0; k < NW; ++k)
    platform::write(LISTING, WKNDMP_FMT, IP + k, WKNBUF[static_cast<std::size_t>(k)]);
}

void CELNUM(int IFIL, int& IERR)
{
  std::array<int, 24> IHELP{};
  read_ints(IFIL, IHELP_WORD, IHELP);
  const int LEV = std::clamp(IHELP[IH_LEV - 1], 0, MAX_GRID_LEVELS);
  const int NTOTAL = std::clamp(IHELP[IH_NTOTAL - 1], 0, MAX_GRID_POINTS);
  std::array<int, MAX_GRID_LEVELS> NPOLEV{}, NLINES{}, NCOULS{}, LEVPTR{};
  const auto n = static_cast<std::size_t>(LEV);
  read_ints(IFIL, IHELP[IH_NPOLEV - 1], std::span<int>(NPOLEV.data(), n));
  read_ints(IFIL, IHELP[IH_NLINES - 1], std::span<int>(NLINES.data(), n));
  read_ints(IFIL, IHELP[IH_NCOULS - 1], std::span<int>(NCOULS.data(), n));
  read_ints(IFIL, LEVPTR_WORD, LEVPTR);
  std::vector<float> X(static_cast<std::size_t>(NTOTAL)), Y(static_cast<std::size_t>(NTOTAL));
  read_reals(IFIL, IHELP[IH_POINTX - 1], X);
  read_reals(IFIL, IHELP[IH_POINTY - 1], Y);
  platform::Array3<int, MAX_GRID_LEVELS, MAX_LATTICE, MAX_LATTICE> NPOREF{};
  for (int L = 1; L <= LEV; ++L) {
    const int NL = std::clamp(NLINES[static_cast<std::size_t>(L - 1)], 0, MAX_LATTICE);
    const int NC = std::clamp(NCOULS[static_cast<std::size_t>(L - 1)], 0, MAX_LATTICE);
    NLINES[static_cast<std::size_t>(L - 1)] = NL;
    NCOULS[static_cast<std::size_t>(L - 1)] = NC;
    std::array<int, MAX_LATTICE> row{};
    for (int i = 1; i <= NL; ++i) {
      read_ints(IFIL,
                LEVPTR[static_cast<std::size_t>(L - 1)] + (i - 1) * NC,
                std::span<int>(row.data(), static_cast<std::size_t>(NC)));
      for (int j = 1; j <= NC; ++j)
        NPOREF(L, i, j) = row[static_cast<std::size_t>(j - 1)];
    }
  }
  // Points of the level above at the same place.
  float extent = 0.0f;
  for (std::size_t p = 0; p < X.size(); ++p)
    extent = std::max({extent, std::fabs(X[p]), std::fabs(Y[p])});
  const float same = SAME_POINT * extent;
  int first_above = 1;
  std::vector<int> cells;
  for (int L = 2; L <= LEV; ++L) {
    const int above_count = NPOLEV[static_cast<std::size_t>(L - 2)];
    const auto above = [&](int P) {
      if (P < 1 || P > NTOTAL)
        return 0;
      for (int Q = first_above; Q < first_above + above_count && Q <= NTOTAL; ++Q)
        if (std::fabs(X[static_cast<std::size_t>(Q - 1)] - X[static_cast<std::size_t>(P - 1)]) <=
              same &&
            std::fabs(Y[static_cast<std::size_t>(Q - 1)] - Y[static_cast<std::size_t>(P - 1)]) <=
              same)
          return Q;
      return 0;
    };
    for (int i = 2; i <= NLINES[static_cast<std::size_t>(L - 1)]; ++i)
      for (int j = 1; j <= NCOULS[static_cast<std::size_t>(L - 1)] - 1; ++j) {
        const int C[4] = {
          NPOREF(L, i, j), NPOREF(L, i, j + 1), NPOREF(L, i - 1, j + 1), NPOREF(L, i - 1, j)};
        if (C[0] == 0 || C[1] == 0 || C[2] == 0 || C[3] == 0)
          continue;
        int U[4];
        bool all = true;
        for (int k = 0; k < 4; ++k)
          all = all && (U[k] = above(C[k])) != 0;
        if (!all)
          continue;
        cells.insert(cells.end(), {C[0], C[1], C[2], C[3], U[0], U[1], U[2], U[3]});
      }
    first_above += above_count;
  }
  const int NCEL = static_cast<int>(cells.size() / 8);
  int IPCEL = 0;
  if (NCEL > 0) {
    int file = IFIL;
    IPCEL = vks::IAMD03(file, 8 * NCEL);
    write_ints(IFIL, IPCEL, cells);
  }
  const int words[2] = {IPCEL, NCEL};
  write_ints(IFIL, CELL_POINTER_WORD, words);
  if (shell::print_level() >= 2) {
    platform::write(LISTING, NUMCEL_FMT, " CELNUM NUMCEL:", std::span<const int>(cells));
    platform::write(LISTING, CELNUM_COUNT_FMT, NCEL);
    shell::LINCNT(1);
  }
  if (file_failed()) {
    IERR = -1;
    platform::write(LISTING, CELNUM_ERROR_FMT, IERR);
    shell::LINCNT(3);
  }
}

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
            int& IERR)
{
  const auto args = [&](std::string_view TITLE) {
    platform::write(
      LISTING, TRANSP_ARGS_FMT, TITLE, IP1, MDFIL1, IP2, MDFIL2, M, N, MSUB, NSUB, NW, IERR);
  };
  const bool trace = shell::SAFE.IPSWMD() > 0;
  if (trace)
    args("ENTERING TRANSP");
  if (IP1 < 1 || MDFIL1 < 1 || IP2 < 1 || MDFIL2 < 1 || M < 1 || N < 1 || MSUB < 1 || NSUB < 1 ||
      static_cast<std::int64_t>(NW) < (static_cast<std::int64_t>(MSUB) + 1) * NSUB ||
      static_cast<std::int64_t>(WORK.size()) < (static_cast<std::int64_t>(MSUB) + 1) * NSUB) {
    IERR = -1;
    args("INPUT ERROR IN TRANSP ");
    return;
  }
  const std::size_t GATHER = static_cast<std::size_t>(MSUB) * static_cast<std::size_t>(NSUB);
  for (int c0 = 1; c0 <= N; c0 += NSUB) {
    const int NC = std::min(NSUB, N - c0 + 1);
    for (int r0 = 1; r0 <= M; r0 += MSUB) {
      const int NR = std::min(MSUB, M - r0 + 1);
      for (int c = 0; c < NC; ++c) {
        int ptr = as_pointer(IP1 + (static_cast<std::int64_t>(c0 - 1 + c)) * M + (r0 - 1));
        vks::MARD02(MDFIL1,
                    ptr,
                    NR,
                    WORK.subspan(static_cast<std::size_t>(c) * static_cast<std::size_t>(MSUB),
                                 static_cast<std::size_t>(NR)));
        if (shell::SAFE.error_flag() < 0) {
          IERR = shell::SAFE.error_flag();
          args("ERROR IN MARD02 CALLED FROM TRANSP ");
          return;
        }
      }
      for (int r = 0; r < NR; ++r) {
        for (int c = 0; c < NC; ++c)
          WORK[GATHER + static_cast<std::size_t>(c)] =
            WORK[static_cast<std::size_t>(c) * static_cast<std::size_t>(MSUB) +
                 static_cast<std::size_t>(r)];
        int ptr = as_pointer(IP2 + static_cast<std::int64_t>(r0 - 1 + r) * N + (c0 - 1));
        vks::MAWT02(MDFIL2, ptr, NC, WORK.subspan(GATHER, static_cast<std::size_t>(NC)));
        if (shell::SAFE.error_flag() < 0) {
          IERR = shell::SAFE.error_flag();
          args("ERROR IN MAWT02 CALLED FROM TRANSP ");
          return;
        }
      }
    }
  }
  if (trace)
    args("LEAVING  TRANSP");
}

void SHUFF1(int IFIL5, int IFIL6, int& IPWKIN, int& IERR)
{
  std::array<int, 24> IHELP{};
  read_ints(IFIL5, IHELP_WORD, IHELP);
  int NPOLEV1 = 0;
  read_ints(IFIL5, IHELP[IH_NPOLEV - 1], std::span<int>(&NPOLEV1, 1));
  const int MPOINT = IHELP[IH_MPOINT - 1];
  const std::int64_t NSER = NPOLEV1 + 6LL * IHELP[IH_NTOTAL - 1];
  const std::int64_t NW = (MPOINT + 1LL) * NSER;
  int ERR = 0;
  if (file_failed() || NW <= 0 || NW > INT_MAX) {
    ERR = -1;
  } else {
    int file = IFIL6;
    IPWKIN = vks::IAMD03(file, static_cast<int>(NW));
    std::vector<int> work(TRANSPOSE_WORK);
    if (!file_failed() && IPWKIN > 0)
      TRANSP(IHELP[IH_KINEMATICS - 1],
             IFIL5,
             IPWKIN,
             IFIL6,
             MPOINT + 1,
             static_cast<int>(NSER),
             TRANSPOSE_BLOCK,
             TRANSPOSE_BLOCK,
             TRANSPOSE_WORK,
             work,
             ERR);
    if (file_failed() || IPWKIN <= 0)
      ERR = -1;
  }
  const int level = shell::print_level();
  if (ERR >= 0 && level >= 2)
    platform::write(LISTING, INT_LIST_FMT, " SHUFF1 IHELP :", std::span<const int>(IHELP));
  if (ERR >= 0 && level >= 7) {
    platform::write(LISTING, INTERMEDIATE_DUMP_FMT, IPWKIN, static_cast<int>(NW));
    int DERR = 0;
    WKNDMP(IFIL6, IPWKIN, static_cast<int>(NW), DERR); // too large: listed there only
    if (file_failed())
      ERR = -1;
  }
  if (ERR < 0) {
    IERR = -1;
    platform::write(LISTING, SHUFF1_ERROR_FMT, IERR);
    shell::LINCNT(3);
  }
}

void SHUFF2(int IFIL6, int IPWKIN, int IFIL5, int& NW, int& IERR)
{
  const auto fail = [&](int CODE) {
    IERR = CODE;
    platform::write(LISTING, SHUFF2_ERROR_FMT, IERR);
    shell::LINCNT(3);
  };
  std::array<int, 26> IHELP{};
  read_ints(IFIL5, IHELP_WORD, IHELP);
  int NPOLEV1 = 0;
  read_ints(IFIL5, IHELP[IH_NPOLEV - 1], std::span<int>(&NPOLEV1, 1));
  const int MPOINT = IHELP[IH_MPOINT - 1];
  const int NTOTAL = IHELP[IH_NTOTAL - 1];
  const int NCEL = std::max(IHELP[25], 0);
  const std::int64_t NT1 = MPOINT + 1LL;
  const std::int64_t NSER = NPOLEV1 + 6LL * NTOTAL;
  std::vector<int> cells(static_cast<std::size_t>(8) * static_cast<std::size_t>(NCEL));
  read_ints(IFIL5, IHELP[24], cells);
  if (file_failed() || NT1 * NSER > INT_MAX || 56 * NT1 * NCEL > INT_MAX)
    return fail(-1);
  // Every corner a point of the records: its values lie inside a record of NSER words.
  for (const int P : cells)
    if (P < 1 || record_offset(P, NPOLEV1) + (P <= NPOLEV1 ? 7 : 6) > NSER)
      return fail(-1);

  vks::REMD03(IFIL5, IHELP[IH_KINEMATICS - 1], static_cast<int>(NT1 * NSER));
  if (NCEL > 0)
    vks::REMD03(IFIL5, IHELP[24], 8 * NCEL);
  int file = IFIL5;
  int IPCEL = 0;
  if (NCEL > 0) {
    IPCEL = vks::IAMD03(file, 8 * NCEL);
    write_ints(IFIL5, IPCEL, cells);
  }
  const int NWKIN = static_cast<int>(56 * NT1 * NCEL);
  int IPK = 0;
  if (NWKIN > 0) {
    file = IFIL5;
    IPK = vks::IAMD03(file, NWKIN);
  } else {
    IPK = IHELP[IH_KINEMATICS - 1]; // no cells: an empty area where the series were
  }
  if (file_failed())
    return fail(-1);

  // The intermediate records of a run of time steps are read in one transfer, and each cell's
  // final records for those steps written in one: read record by record, 7 words at a time
  // from records NSER words apart, the reshuffle of a long simulation took more time than its
  // loads. The words written, and where, are those of a record-by-record copy.
  const std::int64_t STEPS = std::clamp<std::int64_t>(
    SHUFFLE_ROWS_WORDS / std::max<std::int64_t>(NSER, 1), 1, std::max<std::int64_t>(NT1, 1));
  std::vector<int> rows;
  std::vector<int> out;
  if (NCEL > 0) {
    rows.resize(static_cast<std::size_t>(STEPS * NSER));
    out.resize(static_cast<std::size_t>(STEPS * CELL_RECORD_WORDS));
  }
  std::int64_t written = 0;
  for (std::int64_t t0 = 0; t0 < NT1 && NCEL > 0 && !file_failed(); t0 += STEPS) {
    const std::int64_t NT = std::min(STEPS, NT1 - t0);
    read_ints(IFIL6,
              as_pointer(IPWKIN + t0 * NSER),
              std::span<int>(rows.data(), static_cast<std::size_t>(NT * NSER)));
    for (int c = 0; c < NCEL && !file_failed(); ++c) {
      std::size_t used = 0;
      for (std::int64_t t = 0; t < NT; ++t) {
        const int* row = rows.data() + t * NSER;
        for (int k = 0; k < 8; ++k) {
          const int P = cells[static_cast<std::size_t>(8 * c + k)];
          const bool top = P <= NPOLEV1;
          const int* from = row + record_offset(P, NPOLEV1);
          out[used++] = top ? from[0] : 0; // below the top level: no elevation
          for (int q = top ? 1 : 0; q < (top ? 7 : 6); ++q)
            out[used++] = from[q];
        }
      }
      int IPC = as_pointer(IPK + (static_cast<std::int64_t>(c) * NT1 + t0) * CELL_RECORD_WORDS);
      vks::MAWT02(IFIL5, IPC, static_cast<int>(used), out);
      written += static_cast<std::int64_t>(used);
    }
  }
  const int IPBUF = as_pointer(IPK + written);
  if (file_failed())
    return fail(-1);
  if (IPBUF != IPK + NWKIN) {
    fail(-2);
    platform::write(LISTING, SHUFF2_ADDRESS_FMT, IFIL5, IPK, NWKIN, IPBUF);
    shell::LINCNT(1);
    return;
  }
  NW = IPBUF - 1;
  IHELP[IH_KINEMATICS - 1] = IPK;
  IHELP[24] = IPCEL;
  write_ints(IFIL5, IHELP_WORD, IHELP);
  const int level = shell::print_level();
  if (level >= 2)
    platform::write(LISTING, INT_LIST_FMT, " SHUFF2 IHELP :", std::span<const int>(IHELP));
  if (level >= 6) {
    platform::write(LISTING, FINAL_DUMP_FMT, IPK, NWKIN);
    int DERR = 0;
    WKNDMP(IFIL5, IPK, NWKIN, DERR); // too large: listed there only
  }
  // The intermediate records have served: their room on the scratch file comes back.
  vks::REMD03(IFIL6, IPWKIN, static_cast<int>(NT1 * NSER));
  if (file_failed())
    fail(-1);
}

} // namespace simulation
