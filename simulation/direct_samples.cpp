// direct_samples.cpp: the directly summed sea at a point for the member loads: two consecutive
// samples summed over the components of DIRSUM, or the whole series by one synthesis per
// quantity.
// Notation: x, y in the wave frame, z up from still water; w [rad/s], k [rad/m]; m, s.
//
// What the synthesis of IRRKIN makes of one component: FFTAMP puts sqrt(A N DELOM / 2) cos P and
// sin P at the component's place, A = T^2 SDIR, P = PHASE - shift + k x'; the transform gives at
// sample m (1 / sqrt(N)) times the term of frequency 0, (-1)^m the term of the cut-off frequency,
// and 2 (a cos(2 pi k m / N) + b sin(2 pi k m / N)) for every frequency between. The components
// between thus give sqrt(2 DELOM SDIR) T cos(2 pi k m / N - P); the two end components, whose
// phase FFTAMP sets to 0, give sqrt(DELOM SDIR / 2) T times 1 and (-1)^m. Summing these directly
// gives the samples of the synthesis to rounding; only the sums differ in order.
//
// Two ways serve the loads. A point that stays where it is through the run gets its whole series
// at once (direct_sample_series): per quantity the components of all directions are gathered
// into one set of Fourier coefficients and one real synthesis of N samples gives every sample,
// N log N work for the whole run instead of N / 2 terms per step. A point that moves with the
// surface gets its two samples by direct sums (direct_sample_pair), in one pass over arrays of
// the components with the terms that do not depend on the point or the step prepared once per
// sea (amplitude times the phasor of the random phase, the depth factors' constants) and per
// interval (the phasors of the two samples, from a table of the N-th roots of unity); the sines
// and exponentials of the point are short polynomials over blocks of components in the
// compiler's vector types, not a library call per component.
#include "simulation/direct_samples.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

#include "input/blocks/seatab.h"
#include "numerics/constants.h"
#include "numerics/fourier.h"
#include "simulation/direct_sea.h"
#include "simulation/grid_reader.h"
#include "simulation/linear_terms.h"

namespace simulation {

namespace {

constexpr int MAX_DIRECTIONS = 5;
constexpr std::size_t LANES = 4; // components a block: one 16-byte vector

//! The checks every evaluation makes of the raster against DIRSUM (NDIR held to DIRANG first).
//! MPOINT is a power of 2, as every raster of a run is (2^MEXP samples, GENPDS and the member
//! loads alike): the sums reduce the index of a root of unity modulo MPOINT by the mask MPOINT - 1,
//! and the series' synthesis takes 2^MEXP samples. A raster of another length is refused here.
bool raster_ok(int& NDIR, std::span<const float> DIRANG, int NORAN, int MPOINT, int I)
{
  const auto& D = DIRSUM;
  if (NDIR > static_cast<int>(DIRANG.size()))
    NDIR = static_cast<int>(DIRANG.size());
  return !(MPOINT < 4 || !std::has_single_bit(static_cast<unsigned>(MPOINT)) ||
           NORAN != MPOINT / 2 + 1 || NORAN > D.NORAN || NDIR < 1 || NDIR > D.NDIR ||
           NDIR > MAX_DIRECTIONS || I < 1 || I > MPOINT);
}

// ---------------------------------------------------------------------------------------------
// Short polynomials over blocks of components (single precision, branch-free), written with the
// compiler's vector types so that each operation works on LANES components at once.
// ---------------------------------------------------------------------------------------------

using F4 = float __attribute__((vector_size(4 * LANES)));
using I4 = std::int32_t __attribute__((vector_size(4 * LANES)));

//! Round to the nearest integer value for |X| < 2^22, by the addition of 1.5 2^23.
[[gnu::always_inline]] inline F4 round_near(F4 X)
{
  constexpr float MAGIC = 12582912.0f;
  return (X + MAGIC) - MAGIC;
}

//! sin and cos of A, |A| < 2^15: reduction by pi / 2 in three parts (Cody and Waite 1980), then
//! the minimax polynomials of the Cephes library's sinf and cosf on [-pi / 4, pi / 4] (Moshier
//! 1989); absolute error below 1e-7 for |A| up to a few thousand.
[[gnu::always_inline]] inline void sin_cos(F4 A, F4& S, F4& C)
{
  const F4 Q = round_near(A * 0.63661977f);
  const F4 R = ((A - Q * 1.5703125f) - Q * 4.837512969970703125e-4f) - Q * 7.54978995e-8f;
  const F4 R2 = R * R;
  const F4 s = R + R * R2 * (-1.6666654611e-1f + R2 * (8.3321608736e-3f + R2 * -1.9515295891e-4f));
  const F4 c =
    1.0f - 0.5f * R2 +
    R2 * R2 * (4.166664568298827e-2f + R2 * (-1.388731625493765e-3f + R2 * 2.443315711809948e-5f));
  const I4 N = __builtin_convertvector(Q, I4);
  const I4 SWAP = (N & 1) != 0;
  const F4 SS = SWAP ? c : s;
  const F4 CC = SWAP ? s : c;
  S = (N & 2) != 0 ? -SS : SS;
  C = ((N + 1) & 2) != 0 ? -CC : CC;
}

//! exp(X) for X <= 88: X = n ln 2 + r with |r| <= ln 2 / 2 (ln 2 in two parts), a degree-6
//! Taylor polynomial of exp(r) (error below 2e-7 relative), scaled by 2^n through the exponent
//! bits; 0 below -87.
[[gnu::always_inline]] inline F4 exp_poly(F4 X)
{
  const I4 LOW = X < -87.0f;
  const F4 XC = LOW ? F4{} - 87.0f : X;
  const F4 N = round_near(XC * 1.44269504f);
  const F4 R = (XC - N * 0.693145752f) - N * 1.42860677e-6f;
  const F4 P =
    1.0f +
    R * (1.0f + R * (0.5f + R * (1.6666667e-1f +
                                 R * (4.1666668e-2f + R * (8.3333338e-3f + R * 1.3888889e-3f)))));
  const I4 E = (__builtin_convertvector(N, I4) + 127) << 23;
  const F4 V = P * std::bit_cast<F4>(E);
  return LOW ? F4{} : V;
}

//! The lanes of X summed in double.
double lane_sum(F4 X)
{
  double s = 0.0;
  for (std::size_t l = 0; l < LANES; ++l)
    s += static_cast<double>(X[l]);
  return s;
}

// ---------------------------------------------------------------------------------------------
// The prepared component arrays of the direct sums.
// ---------------------------------------------------------------------------------------------

//! What the direct sums prepare from DIRSUM and the raster, once per sea, and per interval.
//! Component blocks: NB blocks of LANES components, lane l of block b is component b LANES + l
//! + 1; the end components and the padding have zero amplitude there (the ends are summed
//! apart).
struct PairTables {
  // The sea they were prepared for.
  int REFILLS = -1;
  const float* PHASE = nullptr;
  int NORAN = 0, NDIR = 0, MPOINT = 0;
  float DELOM = 0.0f, DEPTH = 0.0f;
  std::size_t NB = 0;
  std::vector<float> K, W;               // wave number, frequency of every component
  std::vector<F4> KB, WB;                // the same in blocks
  std::vector<F4> INV_S;                 // 1 / sinh(k d) of a component in shallow water, 0 in deep
  std::vector<F4> GR, GI;                // amplitude times e^(-i PHASE), NDIR rows of NB blocks
  float END_AMP[2][MAX_DIRECTIONS] = {}; // the end components' amplitudes (i = 1, NORAN)
  std::vector<float> ROOT_C, ROOT_S;     // cos, sin of 2 pi m / MPOINT, m = 0 .. MPOINT - 1
  // The phasors of the interval's two samples: e^(i theta) times 1, e^(i QUARTER), e^(i HALF).
  int I = 0;
  std::vector<F4> P0R, P0I, Q0R, Q0I, H0R, H0I; // sample I - 1
  std::vector<F4> P1R, P1I, Q1R, Q1I, H1R, H1I; // sample I
};
PairTables pair_tables;

//! Sets component n of the blocks V (lane n % LANES of block n / LANES) to X.
void set_lane(std::vector<F4>& V, std::size_t n, float X)
{
  V[n / LANES][n % LANES] = X;
}

//! The tables for the sea in DIRSUM and the raster; false when they cannot be had.
bool prepare_pair_tables(int NORAN, int MPOINT, float DELOM)
{
  auto& T = pair_tables;
  auto& D = DIRSUM;
  const float DEPTH = input::SEATAB.DEPTH;
  if (T.REFILLS == D.REFILLS && T.PHASE == D.PHASE_.data() && T.NORAN == NORAN &&
      T.NDIR == D.NDIR && T.MPOINT == MPOINT && T.DELOM == DELOM && T.DEPTH == DEPTH)
    return true;
  T.REFILLS = -1;
  const std::size_t NB = (static_cast<std::size_t>(NORAN) + LANES - 1) / LANES;
  const std::size_t ND = static_cast<std::size_t>(D.NDIR);
  try {
    for (auto* v : {&T.KB, &T.WB, &T.INV_S})
      v->assign(NB, F4{});
    for (auto* v : {&T.P0R, &T.P0I, &T.Q0R, &T.Q0I, &T.H0R, &T.H0I})
      v->assign(NB, F4{});
    for (auto* v : {&T.P1R, &T.P1I, &T.Q1R, &T.Q1I, &T.H1R, &T.H1I})
      v->assign(NB, F4{});
    T.GR.assign(NB * ND, F4{});
    T.GI.assign(NB * ND, F4{});
    T.K.assign(static_cast<std::size_t>(NORAN), 0.0f);
    T.W.assign(static_cast<std::size_t>(NORAN), 0.0f);
    T.ROOT_C.assign(static_cast<std::size_t>(MPOINT), 0.0f);
    T.ROOT_S.assign(static_cast<std::size_t>(MPOINT), 0.0f);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  const auto PHASE = D.PHASE();
  const auto SDIR = D.SDIR();
  const auto FREQ = D.FREQ();
  const auto WKN = D.WKN();
  // The synthesis' scale: sqrt(N DELOM / 2) before the transform, 1 / sqrt(N) in it.
  const float SCALE = static_cast<float>(MPOINT) * 0.5f * DELOM;
  const float RN = 1.0f / std::sqrt(static_cast<float>(MPOINT));
  for (int i = 1; i <= NORAN; ++i) {
    const std::size_t n = static_cast<std::size_t>(i - 1);
    const float K = WKN(i);
    T.K[n] = K;
    T.W[n] = FREQ(i);
    set_lane(T.KB, n, K);
    set_lane(T.WB, n, T.W[n]);
    set_lane(T.INV_S, n, deep_water(K, DEPTH) ? 0.0f : 1.0f / std::sinh(K * DEPTH));
    const bool END = i == 1 || i == NORAN;
    for (std::size_t j = 0; j < ND; ++j) {
      const float SD_IJ = SDIR(i, static_cast<int>(j) + 1);
      if (END) {
        T.END_AMP[i == 1 ? 0 : 1][j] = std::sqrt(SD_IJ * SCALE) * RN;
      } else {
        const float amp = 2.0f * std::sqrt(SD_IJ * SCALE) * RN;
        const float P = PHASE(i, static_cast<int>(j) + 1);
        T.GR[j * NB + n / LANES][n % LANES] = amp * std::cos(P);
        T.GI[j * NB + n / LANES][n % LANES] = -amp * std::sin(P);
      }
    }
  }
  for (int m = 0; m < MPOINT; ++m) {
    const double a = numerics::TWO_PI * static_cast<double>(m) / static_cast<double>(MPOINT);
    T.ROOT_C[static_cast<std::size_t>(m)] = static_cast<float>(std::cos(a));
    T.ROOT_S[static_cast<std::size_t>(m)] = static_cast<float>(std::sin(a));
  }
  T.NB = NB;
  T.NORAN = NORAN;
  T.NDIR = D.NDIR;
  T.MPOINT = MPOINT;
  T.DELOM = DELOM;
  T.DEPTH = DEPTH;
  T.PHASE = D.PHASE_.data();
  T.REFILLS = D.REFILLS;
  T.I = 0;
  return true;
}

//! The phasors of the samples I - 1 and I of every component: e^(i 2 pi (i - 1) m / N) from the
//! table of roots, and the same turned by the quarter- and half-period shifts.
void prepare_interval(int I)
{
  auto& T = pair_tables;
  if (T.I == I)
    return;
  const float C1 = std::cos(QUARTER_CYCLE_PHASE), S1 = std::sin(QUARTER_CYCLE_PHASE);
  const float C2 = std::cos(HALF_CYCLE_PHASE), S2 = std::sin(HALF_CYCLE_PHASE);
  assert(std::has_single_bit(static_cast<unsigned>(T.MPOINT))); // as raster_ok admits it
  const std::size_t MASK = static_cast<std::size_t>(T.MPOINT) - 1;
  const std::size_t I1 = static_cast<std::size_t>(I), I0 = static_cast<std::size_t>(I - 1);
  for (std::size_t n = 0; n < static_cast<std::size_t>(T.NORAN); ++n) {
    const std::size_t m1 = (n * I1) & MASK, m0 = (n * I0) & MASK;
    const float c1 = T.ROOT_C[m1], s1 = T.ROOT_S[m1], c0 = T.ROOT_C[m0], s0 = T.ROOT_S[m0];
    set_lane(T.P1R, n, c1);
    set_lane(T.P1I, n, s1);
    set_lane(T.Q1R, n, c1 * C1 - s1 * S1);
    set_lane(T.Q1I, n, c1 * S1 + s1 * C1);
    set_lane(T.H1R, n, c1 * C2 - s1 * S2);
    set_lane(T.H1I, n, c1 * S2 + s1 * C2);
    set_lane(T.P0R, n, c0);
    set_lane(T.P0I, n, s0);
    set_lane(T.Q0R, n, c0 * C1 - s0 * S1);
    set_lane(T.Q0I, n, c0 * S1 + s0 * C1);
    set_lane(T.H0R, n, c0 * C2 - s0 * S2);
    set_lane(T.H0I, n, c0 * S2 + s0 * C2);
  }
  T.I = I;
}

// ---------------------------------------------------------------------------------------------
// The whole series of a point.
// ---------------------------------------------------------------------------------------------

//! The work areas of direct_sample_series for one raster.
struct SeriesWork {
  int MPOINT = 0;
  std::vector<float> WORK; // numerics::RPSINA's area: cosine table and two halves
  std::vector<float> COEF; // 7 sets of MPOINT coefficients, RPS's order
  std::vector<float> Y;    // one quantity's samples
};
SeriesWork series_work;

bool prepare_series_work(int MPOINT)
{
  auto& S = series_work;
  if (S.MPOINT == MPOINT)
    return true;
  S.MPOINT = 0;
  int MEXP = 0;
  while ((1 << MEXP) < MPOINT)
    ++MEXP;
  int ISTAT = 0;
  numerics::RPSINA(MEXP, S.WORK, ISTAT);
  if (ISTAT != 0)
    return false;
  try {
    S.COEF.assign(static_cast<std::size_t>(MPOINT) * 7u, 0.0f);
    S.Y.assign(static_cast<std::size_t>(MPOINT), 0.0f);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  S.MPOINT = MPOINT;
  return true;
}

} // namespace

void direct_sample_pair(float XPT,
                        float YPT,
                        float ZPT,
                        int NDIR,
                        std::span<const float> DIRANG,
                        int NORAN,
                        int MPOINT,
                        float DELOM,
                        int I,
                        int NVAL,
                        std::span<float, 7> V0,
                        std::span<float, 7> V1,
                        int& IERR)
{
  const int NV = NVAL == 1 ? 1 : 7;
  for (int k = 0; k < NV; ++k)
    V0[static_cast<std::size_t>(k)] = V1[static_cast<std::size_t>(k)] = 0.0f;
  if (!raster_ok(NDIR, DIRANG, NORAN, MPOINT, I) || !prepare_pair_tables(NORAN, MPOINT, DELOM)) {
    IERR = -1;
    return;
  }
  if (ZPT > 1.0E-6f)
    ZPT = 0.0f; // no stretching: above still water the kinematics of still water
  prepare_interval(I);
  auto& T = pair_tables;
  const std::size_t NB = T.NB;

  float CJ[MAX_DIRECTIONS], SJ[MAX_DIRECTIONS];
  for (int j = 0; j < NDIR; ++j) {
    CJ[j] = std::cos(DIRANG[static_cast<std::size_t>(j)]);
    SJ[j] = std::sin(DIRANG[static_cast<std::size_t>(j)]);
  }

  // The components between the ends: E = sum over the directions of amp e^(-i (PHASE + k x')),
  // and the same weighted by the directions' cosines (C) and sines (S); the sums of the
  // samples' phasors times them as they come, block by block.
  const float DEPTH = T.DEPTH;
  F4 A0[7] = {}, A1[7] = {};
  for (std::size_t b = 0; b < NB; ++b) {
    const F4 K = T.KB[b];
    F4 ER{}, EI{}, CR{}, CI{}, SR{}, SI{};
    for (int j = 0; j < NDIR; ++j) {
      const float XS = XPT * CJ[j] + YPT * SJ[j];
      F4 s, c;
      sin_cos(K * XS, s, c);
      const std::size_t g = static_cast<std::size_t>(j) * NB + b;
      // (GR + i GI) e^(-i k x') = (GR + i GI) (c - i s)
      const F4 XR = T.GR[g] * c + T.GI[g] * s;
      const F4 XI = T.GI[g] * c - T.GR[g] * s;
      ER += XR;
      EI += XI;
      if (NV == 7) {
        CR += CJ[j] * XR;
        CI += CJ[j] * XI;
        SR += SJ[j] * XR;
        SI += SJ[j] * XI;
      }
    }
    // Re(A e^(i theta)) of each sample.
    A0[0] += ER * T.P0R[b] - EI * T.P0I[b];
    A1[0] += ER * T.P1R[b] - EI * T.P1I[b];
    if (NV == 1)
      continue;
    // Depth factors and transfer functions: velocity w CH, w SH, acceleration w^2 CH, w^2 SH.
    // Deep water (INV_S 0, as deep_water has it): exp(k z) both. Shallow: cosh(u) and sinh(u) /
    // sinh(k d), u = k (z + d) in 0 .. DEEP_WATER_KD, from exp(u) and exp(-u); below u = 1 the sine
    // by its series to u^11 (relative error below 3e-8), where the difference of the exponentials
    // would lose digits.
    const F4 INV_S = T.INV_S[b];
    const I4 DEEP = INV_S == 0.0f;
    const F4 U = K * (ZPT + DEPTH);
    const F4 EP = exp_poly(DEEP ? K * ZPT : U);
    const F4 EM = exp_poly(DEEP ? F4{} : -U);
    const F4 U2 = U * U;
    const F4 SINH_SERIES =
      U * (1.0f + U2 * (1.6666667e-1f +
                        U2 * (8.3333333e-3f +
                              U2 * (1.9841270e-4f + U2 * (2.7557319e-6f + U2 * 2.5052108e-8f)))));
    const F4 SINH_U = U < 1.0f ? SINH_SERIES : 0.5f * (EP - EM);
    const F4 CH = DEEP ? EP : 0.5f * (EP + EM) * INV_S;
    const F4 SH = DEEP ? EP : SINH_U * INV_S;
    const F4 W = T.WB[b];
    const F4 TU = W * CH, TW = W * SH, TA = TU * W, TZ = TW * W;
    A0[1] += TU * (CR * T.P0R[b] - CI * T.P0I[b]);
    A1[1] += TU * (CR * T.P1R[b] - CI * T.P1I[b]);
    A0[2] += TU * (SR * T.P0R[b] - SI * T.P0I[b]);
    A1[2] += TU * (SR * T.P1R[b] - SI * T.P1I[b]);
    A0[3] += TW * (ER * T.Q0R[b] - EI * T.Q0I[b]);
    A1[3] += TW * (ER * T.Q1R[b] - EI * T.Q1I[b]);
    A0[4] += TA * (CR * T.Q0R[b] - CI * T.Q0I[b]);
    A1[4] += TA * (CR * T.Q1R[b] - CI * T.Q1I[b]);
    A0[5] += TA * (SR * T.Q0R[b] - SI * T.Q0I[b]);
    A1[5] += TA * (SR * T.Q1R[b] - SI * T.Q1I[b]);
    A0[6] += TZ * (ER * T.H0R[b] - EI * T.H0I[b]);
    A1[6] += TZ * (ER * T.H1R[b] - EI * T.H1I[b]);
  }
  double S0[7] = {}, S1[7] = {};
  for (int k = 0; k < NV; ++k) {
    S0[k] = lane_sum(A0[k]);
    S1[k] = lane_sum(A1[k]);
  }

  // The two end components: real, without phase or shift; the cut-off frequency alternates sign
  // from sample to sample.
  for (int e = 0; e < 2; ++e) {
    const int i = e == 0 ? 1 : NORAN;
    const float c1 = i == 1 || I % 2 == 0 ? 1.0f : -1.0f;
    const float c0 = i == 1 ? 1.0f : -c1;
    const float Wi = T.W[static_cast<std::size_t>(i - 1)];
    float CHi = 0.0f, SHi = 0.0f;
    if (NV == 7)
      depth_factors(T.K[static_cast<std::size_t>(i - 1)], ZPT, DEPTH, CHi, SHi);
    const float TU = Wi * CHi, TW = Wi * SHi, TA = Wi * Wi * CHi, TZ = Wi * Wi * SHi;
    for (int j = 0; j < NDIR; ++j) {
      const float amp = T.END_AMP[e][j];
      S0[0] += static_cast<double>(amp * c0);
      S1[0] += static_cast<double>(amp * c1);
      if (NV == 1)
        continue;
      const float u1 = amp * TU * c1, u0 = amp * TU * c0;
      const float a1 = amp * TA * c1, a0 = amp * TA * c0;
      S1[1] += static_cast<double>(u1 * CJ[j]);
      S1[2] += static_cast<double>(u1 * SJ[j]);
      S1[3] += static_cast<double>(amp * TW * c1);
      S1[4] += static_cast<double>(a1 * CJ[j]);
      S1[5] += static_cast<double>(a1 * SJ[j]);
      S1[6] += static_cast<double>(amp * TZ * c1);
      S0[1] += static_cast<double>(u0 * CJ[j]);
      S0[2] += static_cast<double>(u0 * SJ[j]);
      S0[3] += static_cast<double>(amp * TW * c0);
      S0[4] += static_cast<double>(a0 * CJ[j]);
      S0[5] += static_cast<double>(a0 * SJ[j]);
      S0[6] += static_cast<double>(amp * TZ * c0);
    }
  }
  for (int k = 0; k < NV; ++k) {
    V0[static_cast<std::size_t>(k)] = static_cast<float>(S0[k]);
    V1[static_cast<std::size_t>(k)] = static_cast<float>(S1[k]);
  }
}

void direct_sample_series(float XPT,
                          float YPT,
                          float ZPT,
                          int NDIR,
                          std::span<const float> DIRANG,
                          int NORAN,
                          int MPOINT,
                          float DELOM,
                          std::span<float> SERIES,
                          int& IERR)
{
  if (!raster_ok(NDIR, DIRANG, NORAN, MPOINT, 1) ||
      SERIES.size() < static_cast<std::size_t>(MPOINT + 1) * 7u ||
      !prepare_pair_tables(NORAN, MPOINT, DELOM) || !prepare_series_work(MPOINT)) {
    IERR = -1;
    return;
  }
  if (ZPT > 1.0E-6f)
    ZPT = 0.0f; // no stretching: above still water the kinematics of still water
  auto& T = pair_tables;
  auto& S = series_work;
  const auto PHASE = DIRSUM.PHASE();
  const auto SDIR = DIRSUM.SDIR();
  const float DEPTH = T.DEPTH;
  const float C1 = std::cos(QUARTER_CYCLE_PHASE), S1 = std::sin(QUARTER_CYCLE_PHASE);
  const float C2 = std::cos(HALF_CYCLE_PHASE), S2 = std::sin(HALF_CYCLE_PHASE);
  const float SCALE = static_cast<float>(MPOINT) * 0.5f * DELOM;
  const float RN = 1.0f / std::sqrt(static_cast<float>(MPOINT));

  float CJ[MAX_DIRECTIONS], SJ[MAX_DIRECTIONS], XS[MAX_DIRECTIONS];
  for (int j = 0; j < NDIR; ++j) {
    CJ[j] = std::cos(DIRANG[static_cast<std::size_t>(j)]);
    SJ[j] = std::sin(DIRANG[static_cast<std::size_t>(j)]);
    XS[j] = XPT * CJ[j] + YPT * SJ[j];
  }

  // The coefficients of the synthesis, quantity q at COEF[q MPOINT ..]: for frequency k between
  // the ends, the sum C of amp T e^(-i (P - shift)) over the directions gives a_k = Re C / 2 and
  // b_k = -Im C / 2 (the synthesis doubles them: Re(C e^(i theta)) = a cos + b sin, times 2);
  // the ends give a_0 and a_(N/2) whole.
  const std::size_t N = static_cast<std::size_t>(MPOINT);
  const std::size_t NH = N / 2;
  float* COEF = S.COEF.data();
  for (int i = 1; i <= NORAN; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    const float W = T.W[k];
    float CH = 0.0f, SH = 0.0f;
    depth_factors(T.K[k], ZPT, DEPTH, CH, SH);
    const float TU = W * CH, TW = W * SH, TA = W * W * CH, TZ = W * W * SH;
    float v[7];
    if (i == 1 || i == NORAN) {
      for (float& x : v)
        x = 0.0f;
      for (int j = 0; j < NDIR; ++j) {
        const float amp = std::sqrt(SDIR(i, j + 1) * SCALE) * RN;
        v[0] += amp;
        v[1] += amp * TU * CJ[j];
        v[2] += amp * TU * SJ[j];
        v[3] += amp * TW;
        v[4] += amp * TA * CJ[j];
        v[5] += amp * TA * SJ[j];
        v[6] += amp * TZ;
      }
      for (std::size_t q = 0; q < 7; ++q)
        COEF[q * N + k] = v[q];
      continue;
    }
    float ER = 0.0f, EI = 0.0f, CR = 0.0f, CI = 0.0f, SR = 0.0f, SI = 0.0f;
    for (int j = 0; j < NDIR; ++j) {
      const float amp = 2.0f * std::sqrt(SDIR(i, j + 1) * SCALE) * RN;
      const float P = PHASE(i, j + 1) + T.K[k] * XS[j];
      const float xr = amp * std::cos(P), xi = -amp * std::sin(P);
      ER += xr;
      EI += xi;
      CR += CJ[j] * xr;
      CI += CJ[j] * xi;
      SR += SJ[j] * xr;
      SI += SJ[j] * xi;
    }
    // Quantity by quantity: the complex coefficient (re, im) before the halving.
    const float re[7] = {ER,
                         TU * CR,
                         TU * SR,
                         TW * (ER * C1 - EI * S1),
                         TA * (CR * C1 - CI * S1),
                         TA * (SR * C1 - SI * S1),
                         TZ * (ER * C2 - EI * S2)};
    const float im[7] = {EI,
                         TU * CI,
                         TU * SI,
                         TW * (ER * S1 + EI * C1),
                         TA * (CR * S1 + CI * C1),
                         TA * (SR * S1 + SI * C1),
                         TZ * (ER * S2 + EI * C2)};
    for (std::size_t q = 0; q < 7; ++q) {
      COEF[q * N + k] = 0.5f * re[q];
      COEF[q * N + NH + k] = -0.5f * im[q];
    }
  }
  int MEXP = 0;
  while ((std::size_t{1} << MEXP) < N)
    ++MEXP;
  for (std::size_t q = 0; q < 7; ++q) {
    if (!numerics::real_synthesis(
          MEXP, S.WORK, std::span<const float>(COEF + q * N, N), std::span<float>(S.Y.data(), N))) {
      IERR = -1;
      return;
    }
    for (std::size_t m = 0; m < N; ++m)
      SERIES[7 * m + q] = S.Y[m];
    SERIES[7 * N + q] = S.Y[0]; // the series is periodic
  }
}

namespace {

//! The structure point XP (z from the sea floor) in the wave frame: x, y turned by the
//! structure-to-grid rotation of the simulation set-up, z from still water.
std::array<float, 3> wave_frame(std::span<const float, 3> XP)
{
  const auto& R = GRIDRD;
  return {R.ROT1(1, 1) * XP[0] + R.ROT1(1, 2) * XP[1],
          R.ROT1(2, 1) * XP[0] + R.ROT1(2, 2) * XP[1],
          XP[2] - input::SEATAB.DEPTH};
}

} // namespace

void direct_samples_at(const loads::DirectSeries& S,
                       std::span<const float, 3> XP,
                       int I,
                       int NVAL,
                       std::span<float, 7> V0,
                       std::span<float, 7> V1,
                       int& IERR)
{
  const std::array<float, 3> G = wave_frame(XP);
  direct_sample_pair(
    G[0], G[1], G[2], S.NDIR, S.DIRANG, S.NORAN, S.MPOINT, S.DELOM, I, NVAL, V0, V1, IERR);
}

void direct_series_at(const loads::DirectSeries& S,
                      std::span<const float, 3> XP,
                      std::span<float> SERIES,
                      int& IERR)
{
  const std::array<float, 3> G = wave_frame(XP);
  direct_sample_series(
    G[0], G[1], G[2], S.NDIR, S.DIRANG, S.NORAN, S.MPOINT, S.DELOM, SERIES, IERR);
}

void reset_direct_samples()
{
  pair_tables = {};
  series_work = {};
}

} // namespace simulation
