// direct_series_store.cpp: the whole series of the directly summed sea kept for the working
// member through the steps of a sea state, and the line along the member on which the sea of
// its moving points is interpolated between Chebyshev nodes; the sea at a point of the member
// read from them, or summed there when they do not hold it (direct_sea_at).
// Notation: each point has 7 values a sample (the elevation above still water, the particle
// velocity u, v, w and the acceleration in x, y, z, wave frame), MPOINT + 1 samples of the
// series; z up from the mudplane, still water at z = DEPTH; the line parameter s runs from 0 at
// working end 1 to 1 at working end 2; m, s.
#include "loads/direct_series_store.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "loads/blocks/direct_series.h"
#include "loads/direct_points.h"
#include "loads/simulated_sea.h"
#include "numerics/constants.h"
#include "waves/airy.h"

namespace loads {

namespace {

//! The whole series of the member's points that stay where they are through its steps, taken
//! once per member and sea state (direct_series_at): N log N work per point for the run, where the
//! sums of two samples at every step cost the number of components per step. The store's
//! storage grows to the largest member of the run and is kept; a point that no longer fits in
//! MAX_FLOATS is summed step by step instead.
struct DirectSeriesStore {
  struct Entry {
    float X = 0.0f, Y = 0.0f, Z = 0.0f; // the structure point
    std::size_t offset = 0;             // its series at data[offset ..], 7 values a sample
  };
  static constexpr std::size_t MAX_FLOATS = std::size_t{1} << 25; // 128 MB
  std::vector<Entry> entries;
  std::vector<float> data;
  std::size_t row = 0;     // 7 (MPOINT + 1) values of one point
  std::size_t used = 0;    // values of data taken by this member's series
  std::size_t cursor = 0;  // the entry after the last one found: the points come in step order
  bool use = false;        // whole series for this member's fixed points
  bool all_fixed = false;  // every point of the member stays where it is (below the trough)
  bool step_fixed = false; // the points of this step are those of every step without a cut

  // The points that move along the member (trial points of the cut, the cut end, the midpoint
  // and inner points of a cut member) lie on the line from a to a + d, the member's ends after
  // the cut at the mudplane. Along it the sea is interpolated from whole series at fixed nodes:
  // on each piece of the line below and above still water (the kinematics above it are those of
  // still water, with a kink where the line crosses it), the Chebyshev points of the second
  // kind and barycentric interpolation (Berrut and Trefethen 2004, SIAM Review 46, 501-517).
  static constexpr int MAX_NODES = 128; // per piece; a longer member is summed step by step
  struct Piece {
    float s0 = 0.0f, s1 = 0.0f; // the piece's range of the line parameter s in 0 .. 1
    int n = 0;                  // nodes 0 .. n
    // Sample m of node k at data[first + 7 ((n + 1) m + k) ..]: the nodes' values of one
    // sample lie together, so a step reads two short runs of the store.
    std::size_t first = 0;
    std::array<float, MAX_NODES + 1> t{}, w{}; // nodes and barycentric weights
  };
  bool line_pending = false; // nodes to set up when a point first moves along the line
  bool line = false;         // moving points are interpolated along the line
  int nstep = 0;
  std::array<float, 3> a{}, d{};
  float dd = 0.0f;
  int npiece = 0;
  std::array<Piece, 2> pieces{};
  std::vector<float> node; // one node's series on its way into its piece
};
DirectSeriesStore series_store;

//! The entry of XP (only X and Y compared when HORIZONTAL), or nullptr.
const DirectSeriesStore::Entry* find_series(std::span<const float, 3> XP, bool HORIZONTAL)
{
  auto& C = series_store;
  const std::size_t N = C.entries.size();
  for (std::size_t k = 0; k < N; ++k) {
    const std::size_t e = (C.cursor + k) % N;
    const auto& E = C.entries[e];
    if (E.X == XP[0] && E.Y == XP[1] && (HORIZONTAL || E.Z == XP[2])) {
      C.cursor = (e + 1) % N;
      return &E;
    }
  }
  return nullptr;
}

//! The next SIZE free values of data for this member: their offset, or none when they do not fit
//! or cannot be had.
std::optional<std::size_t> claim_data(std::size_t SIZE)
{
  auto& C = series_store;
  const std::size_t OFFSET = C.used;
  if (OFFSET + SIZE > DirectSeriesStore::MAX_FLOATS)
    return std::nullopt;
  try {
    if (C.data.size() < OFFSET + SIZE)
      C.data.resize(OFFSET + SIZE);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  } catch (const std::length_error&) {
    return std::nullopt;
  }
  C.used += SIZE;
  return OFFSET;
}

//! The series of XP in the next free part of data: its offset, or none when it does not fit or
//! cannot be had.
std::optional<std::size_t> claim_series(const DirectPointValues& P, std::span<const float, 3> XP)
{
  auto& C = series_store;
  const std::optional<std::size_t> OFFSET = claim_data(C.row);
  if (!OFFSET)
    return std::nullopt;
  int IST = 0;
  direct_series_at(P.S, XP, std::span<float>(C.data.data() + *OFFSET, C.row), IST);
  if (IST < 0) {
    C.used = *OFFSET;
    return std::nullopt;
  }
  return OFFSET;
}

//! A new entry with the series of XP, or nullptr when it does not fit or cannot be had.
const DirectSeriesStore::Entry* add_series(const DirectPointValues& P, std::span<const float, 3> XP)
{
  auto& C = series_store;
  try {
    if (C.entries.size() == C.entries.capacity())
      C.entries.reserve(std::max<std::size_t>(64, 2 * C.entries.size()));
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (const std::length_error&) {
    return nullptr;
  }
  const std::optional<std::size_t> OFFSET = claim_series(P, XP);
  if (!OFFSET)
    return nullptr;
  C.entries.push_back({XP[0], XP[1], XP[2], *OFFSET});
  C.cursor = 0;
  return &C.entries.back();
}

//! The nodes of the line from a to a + d (the member's ends after the cut at the mudplane) for
//! the series of P, set up when a point first moves along it, when interpolation along it costs
//! less than the sums of the moving points at every step: the pieces below and above still
//! water, each with its Chebyshev points and whole series. The highest wave number of the
//! series, k, sets the count: along a piece the phase of a component turns by up to k L_h and
//! its depth factor grows by up to e^(k L_v) (L_h, L_v the piece's horizontal and vertical
//! extent); with b = k (L_h + L_v) / 2 on the reference interval the Chebyshev coefficients of
//! such a function fall as the Bessel functions J_n(b) (I_n(b) e^(-b) for the growth), below
//! 1e-8 of the largest from about n = b + 8 b^(1/3) + 10 on. Nothing is set up (the points are
//! then summed) when a piece needs more than MAX_NODES nodes, when it would not pay, or when the
//! store cannot hold the nodes.
void setup_line(const DirectPointValues& P)
{
  auto& C = series_store;
  C.line_pending = false;
  C.line = false;
  const DirectSeries& S = P.S;
  const float DEPTH = input::SEATAB.DEPTH;
  const float GRAV = input::EXECTL.GRAV;
  const float WMAX = S.DELOM * static_cast<float>(S.NORAN - 1);
  float KMAX = 0.0f;
  int NIT = 0;
  waves::WK118(WMAX, KMAX, GRAV, DEPTH, 1.0E-5f, NIT);
  KMAX = std::max(KMAX, WMAX * WMAX / GRAV);
  C.dd = C.d[0] * C.d[0] + C.d[1] * C.d[1] + C.d[2] * C.d[2];
  if (!(C.dd > 0.0f))
    return;
  // The pieces: split where the line crosses still water.
  const float z1 = C.a[2], z2 = C.a[2] + C.d[2];
  C.npiece = 1;
  C.pieces[0].s0 = 0.0f;
  C.pieces[0].s1 = 1.0f;
  if ((z1 - DEPTH) * (z2 - DEPTH) < 0.0f) {
    const float s0 = (DEPTH - z1) / (z2 - z1);
    C.npiece = 2;
    C.pieces[0].s1 = s0;
    C.pieces[1].s0 = s0;
    C.pieces[1].s1 = 1.0f;
  }
  const float LH = std::sqrt(C.d[0] * C.d[0] + C.d[1] * C.d[1]);
  const float LV = std::fabs(C.d[2]);
  int NODES = 0;
  for (int p = 0; p < C.npiece; ++p) {
    auto& Q = C.pieces[static_cast<std::size_t>(p)];
    const float b = 0.5f * KMAX * (LH + LV) * (Q.s1 - Q.s0);
    const float n = b + 8.0f * std::cbrt(b) + 10.0f;
    if (!(n <= static_cast<float>(DirectSeriesStore::MAX_NODES)))
      return;
    Q.n = static_cast<int>(std::ceil(n));
    NODES += Q.n + 1;
  }
  // Costs in operations: a whole series takes seven syntheses of N log2 N and a pass over the
  // components per direction; the sums take a pass over the components per direction for some
  // 16 points of a cut member at every step.
  const double N = static_cast<double>(S.MPOINT);
  const double COMPONENTS = static_cast<double>(S.NORAN) * static_cast<double>(S.NDIR);
  const double LINE_COST = NODES * (7.0 * 2.0 * N * std::log2(N) + 20.0 * COMPONENTS);
  const double SUM_COST = static_cast<double>(C.nstep) * 16.0 * 10.0 * COMPONENTS;
  if (LINE_COST >= SUM_COST)
    return;
  const std::size_t KEEP = C.used;
  try {
    C.node.resize(C.row);
  } catch (const std::bad_alloc&) {
    return;
  } catch (const std::length_error&) {
    return;
  }
  const std::size_t SAMPLES = static_cast<std::size_t>(S.MPOINT) + 1;
  for (int p = 0; p < C.npiece; ++p) {
    auto& Q = C.pieces[static_cast<std::size_t>(p)];
    const std::size_t NN = static_cast<std::size_t>(Q.n) + 1;
    const std::optional<std::size_t> FIRST = claim_data(NN * C.row);
    if (!FIRST) {
      C.used = KEEP;
      return;
    }
    Q.first = *FIRST;
    for (std::size_t k = 0; k < NN; ++k) {
      // Chebyshev points of the second kind from s0 to s1, weights (-1)^k, halved at the ends.
      const double c = std::cos(numerics::PI * static_cast<double>(k) / Q.n);
      Q.t[k] = static_cast<float>(0.5 * (Q.s0 + Q.s1) - 0.5 * (Q.s1 - Q.s0) * c);
      Q.w[k] = (k % 2 == 0 ? 1.0f : -1.0f) * (k == 0 || k + 1 == NN ? 0.5f : 1.0f);
      float X[3];
      for (std::size_t i = 0; i < 3; ++i)
        X[i] = C.a[i] + Q.t[k] * C.d[i];
      // Each piece keeps its own node at still water: there the two sides agree.
      int IST = 0;
      direct_series_at(P.S, std::span<const float, 3>(X, 3), C.node, IST);
      if (IST < 0) {
        C.used = KEEP;
        return;
      }
      for (std::size_t m = 0; m < SAMPLES; ++m)
        for (std::size_t q = 0; q < 7; ++q)
          C.data[Q.first + 7 * (NN * m + k) + q] = C.node[7 * m + q];
    }
  }
  C.line = true;
}

//! The first NV values of samples I - 1 and I at the point XP of the line, interpolated between
//! the nodes of its piece; false when XP is not on the line.
bool line_values(int I,
                 std::span<const float, 3> XP,
                 int NV,
                 std::array<float, 7>& V0,
                 std::array<float, 7>& V1)
{
  const auto& C = series_store;
  const float R[3] = {XP[0] - C.a[0], XP[1] - C.a[1], XP[2] - C.a[2]};
  float s = (R[0] * C.d[0] + R[1] * C.d[1] + R[2] * C.d[2]) / C.dd;
  float OFF = 0.0f; // squared distance from the line
  for (std::size_t i = 0; i < 3; ++i) {
    const float d = R[i] - s * C.d[i];
    OFF += d * d;
  }
  if (OFF > 1.0E-8f * C.dd || s < -1.0E-5f || s > 1.0f + 1.0E-5f)
    return false;
  s = std::clamp(s, 0.0f, 1.0f);
  const DirectSeriesStore::Piece& Q =
    C.npiece == 2 && s >= C.pieces[1].s0 ? C.pieces[1] : C.pieces[0];
  const std::size_t NQ = static_cast<std::size_t>(std::clamp(NV, 1, 7));
  const std::size_t NN = static_cast<std::size_t>(Q.n) + 1;
  const float* F0 = C.data.data() + Q.first + 7 * NN * static_cast<std::size_t>(I - 1);
  double N0[7] = {}, N1[7] = {}, DEN = 0.0;
  for (std::size_t kk = 0; kk < NN; ++kk) {
    const float* F = F0 + 7 * kk; // sample I - 1; sample I lies 7 NN further
    const float h = s - Q.t[kk];
    if (h == 0.0f) { // at a node: its values
      for (std::size_t q = 0; q < NQ; ++q) {
        V0[q] = F[q];
        V1[q] = F[7 * NN + q];
      }
      return true;
    }
    const double w = static_cast<double>(Q.w[kk] / h);
    DEN += w;
    for (std::size_t q = 0; q < NQ; ++q) {
      N0[q] += w * static_cast<double>(F[q]);
      N1[q] += w * static_cast<double>(F[7 * NN + q]);
    }
  }
  for (std::size_t q = 0; q < NQ; ++q) {
    V0[q] = static_cast<float>(N0[q] / DEN);
    V1[q] = static_cast<float>(N1[q] / DEN);
  }
  return true;
}

//! The first NV values of the sea at XP at the step of P, from a whole series when the point
//! stays where it is (FIXED, or every point of the member) or, for the elevation alone, when a
//! stored point shares its horizontal position; interpolated along the member when it moves
//! along a member the store has nodes for; otherwise summed. As direct_sea_at.
bool sea_values(const DirectPointValues& P,
                std::span<const float, 3> XP,
                int NV,
                bool FIXED,
                std::array<float, 7>& V)
{
  std::array<float, 7> V0{}, V1{};
  const auto& C = series_store;
  bool STORED = false; // V0, V1 from the store's series
  if (C.use && P.I >= 1 && P.I <= P.S.MPOINT) {
    FIXED = FIXED || C.all_fixed || C.step_fixed;
    const DirectSeriesStore::Entry* E = find_series(XP, NV == 1 && !FIXED);
    if (E == nullptr && FIXED)
      E = add_series(P, XP);
    if (E != nullptr) {
      const float* R0 = C.data.data() + E->offset + 7u * static_cast<std::size_t>(P.I - 1);
      for (std::size_t q = 0; q < 7; ++q) {
        V0[q] = R0[q];
        V1[q] = R0[7 + q];
      }
      STORED = true;
    } else {
      if (C.line_pending)
        setup_line(P);
      STORED = C.line && line_values(P.I, XP, NV, V0, V1);
    }
  }
  if (!STORED) {
    int IST = 0;
    direct_samples_at(P.S, XP, P.I, NV, V0, V1, IST);
    if (IST < 0)
      return false;
  }
  const std::size_t N = static_cast<std::size_t>(std::clamp(NV, 1, 7));
  for (std::size_t k = 0; k < N; ++k) {
    const float d = V1[k] - V0[k];
    V[k] = std::fabs(d) < 1.0E-6f ? V0[k] : V0[k] + P.F * d;
  }
  V[0] += input::SEATAB.DEPTH;
  return true;
}

} // namespace

void begin_series_store(const DirectSeries& S, int NSTEP, bool ALL_FIXED)
{
  auto& C = series_store;
  C.entries.clear();
  C.used = 0;
  C.cursor = 0;
  C.row = S.MPOINT > 0 ? 7u * (static_cast<std::size_t>(S.MPOINT) + 1u) : 0u;
  const int MEXP = static_cast<int>(std::bit_width(static_cast<unsigned>(S.MPOINT))) - 1;
  C.use = direct_series_available() && C.row > 0 && NSTEP >= MEXP;
  C.all_fixed = ALL_FIXED;
  C.step_fixed = false;
  C.line = false;
  C.line_pending = C.use && !ALL_FIXED;
  C.nstep = NSTEP;
}

void series_line_ends(std::span<const float, 3> XP1, std::span<const float, 3> XP2)
{
  auto& C = series_store;
  if (!C.line_pending)
    return;
  for (std::size_t k = 0; k < 3; ++k) {
    C.a[k] = XP1[k];
    C.d[k] = XP2[k] - XP1[k];
  }
}

void series_step_fixed(bool FIXED)
{
  series_store.step_fixed = FIXED;
}

bool direct_sea_at(const DirectPointValues& P,
                   std::span<const float, 3> XP,
                   int NV,
                   std::array<float, 7>& V,
                   bool FIXED)
{
  return sea_values(P, XP, NV, FIXED, V);
}

void reset_direct_series_store()
{
  series_store = {};
}

} // namespace loads
