// direct_samples.cpp: two consecutive samples of the directly summed sea at a point, summed over
// the components of DIRSUM.
// Notation: x, y in the wave frame, z up from still water; w [rad/s], k [rad/m]; m, s.
//
// What the synthesis of IRRKIN makes of one component: FFTAMP puts sqrt(A N DELOM / 2) cos P and
// sin P at the component's place, A = T^2 SDIR, P = PHASE - shift + k x'; the transform gives at
// sample m (1 / sqrt(N)) times the term of frequency 0, (-1)^m the term of the cut-off frequency,
// and 2 (a cos(2 pi k m / N) + b sin(2 pi k m / N)) for every frequency between. The components
// between thus give sqrt(2 DELOM SDIR) T cos(2 pi k m / N - P); the two end components, whose
// phase FFTAMP sets to 0, give sqrt(DELOM SDIR / 2) T times 1 and (-1)^m. Summing these directly
// gives the samples of the synthesis to rounding; only the sums differ in order.
#include "simulation/direct_samples.h"

#include <cmath>
#include <cstdint>

#include "input/blocks/seatab.h"
#include "simulation/direct_sea.h"
#include "simulation/grid_reader.h"

namespace simulation {

namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr float QUARTER_PERIOD = 1.5707963f; // IRRKIN's shifts
constexpr float HALF_PERIOD = 3.1416f;
constexpr float DEEP_WATER_KD = 6.28f;
constexpr int MAX_DIRECTIONS = 5;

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
  auto& D = DIRSUM;
  const int NV = NVAL == 1 ? 1 : 7;
  for (int k = 0; k < NV; ++k)
    V0[static_cast<std::size_t>(k)] = V1[static_cast<std::size_t>(k)] = 0.0f;
  if (NDIR > static_cast<int>(DIRANG.size()))
    NDIR = static_cast<int>(DIRANG.size());
  if (MPOINT < 4 || NORAN != MPOINT / 2 + 1 || NORAN > D.NORAN || NDIR < 1 || NDIR > D.NDIR ||
      NDIR > MAX_DIRECTIONS || I < 1 || I > MPOINT) {
    IERR = -1;
    return;
  }
  if (ZPT > 1.0E-6f)
    ZPT = 0.0f; // no stretching: above still water the kinematics of still water

  const float DEPTH = input::SEATAB.DEPTH;
  const auto PHASE = D.PHASE();
  const auto SDIR = D.SDIR();
  const auto FREQ = D.FREQ();
  const auto WKN = D.WKN();
  // The synthesis' scale: sqrt(N DELOM / 2) before the transform, 1 / sqrt(N) in it.
  const float SCALE = static_cast<float>(MPOINT) * 0.5f * DELOM;
  const float RN = 1.0f / std::sqrt(static_cast<float>(MPOINT));
  const float C1 = std::cos(QUARTER_PERIOD), S1 = std::sin(QUARTER_PERIOD);
  const float C2 = std::cos(HALF_PERIOD), S2 = std::sin(HALF_PERIOD);

  float CJ[MAX_DIRECTIONS], SJ[MAX_DIRECTIONS], XS[MAX_DIRECTIONS];
  for (int j = 0; j < NDIR; ++j) {
    CJ[j] = std::cos(DIRANG[static_cast<std::size_t>(j)]);
    SJ[j] = std::sin(DIRANG[static_cast<std::size_t>(j)]);
    XS[j] = XPT * CJ[j] + YPT * SJ[j];
  }

  double S0[7] = {}, S1v[7] = {};
  for (int i = 1; i <= NORAN; ++i) {
    const float W = FREQ(i);
    const float K = WKN(i);
    float CH = 0.0f, SH = 0.0f;
    if (NV == 7) {
      if (K * DEPTH > DEEP_WATER_KD) {
        CH = std::exp(K * ZPT);
        SH = CH;
      } else {
        const float S = std::sinh(K * DEPTH);
        CH = std::cosh(K * (ZPT + DEPTH)) / S;
        SH = std::sinh(K * (ZPT + DEPTH)) / S;
      }
    }
    // Transfer functions of the velocity and the acceleration, horizontal and vertical.
    const float TU = W * CH, TW = W * SH, TA = W * W * CH, TZ = W * W * SH;
    const bool END = i == 1 || i == NORAN;
    // The phase of this frequency at sample I, reduced to one period; sample I - 1 lies DELTA
    // before it.
    const std::int64_t kI = (static_cast<std::int64_t>(i - 1) * I) % MPOINT;
    const float THETA = static_cast<float>(TWO_PI * static_cast<double>(kI) / MPOINT);
    const float DELTA = static_cast<float>(TWO_PI * static_cast<double>(i - 1) / MPOINT);
    const float CD = std::cos(DELTA), SD = std::sin(DELTA);
    for (int j = 0; j < NDIR; ++j) {
      const float SD_IJ = SDIR(i, j + 1);
      float c1, s1, c0, s0, amp;
      if (END) {
        // Real components: no phase; the cut-off frequency alternates sign from sample to
        // sample.
        amp = std::sqrt(SD_IJ * SCALE) * RN;
        c1 = i == 1 || I % 2 == 0 ? 1.0f : -1.0f;
        c0 = i == 1 ? 1.0f : -c1;
        s1 = s0 = 0.0f;
        // The synthesis drops the shifts with the phase: cos(0 + shift) becomes 1.
      } else {
        amp = 2.0f * std::sqrt(SD_IJ * SCALE) * RN;
        const float P = PHASE(i, j + 1) + K * XS[j];
        const float PSI = THETA - P;
        c1 = std::cos(PSI);
        s1 = std::sin(PSI);
        c0 = c1 * CD + s1 * SD; // cos(PSI - DELTA)
        s0 = s1 * CD - c1 * SD;
      }
      S0[0] += static_cast<double>(amp * c0);
      S1v[0] += static_cast<double>(amp * c1);
      if (NV == 1)
        continue;
      // cos(PSI + shift) of the shifted quantities; the end components take 1 (see above).
      const float q1 = END ? c1 : c1 * C1 - s1 * S1, q0 = END ? c0 : c0 * C1 - s0 * S1;
      const float h1 = END ? c1 : c1 * C2 - s1 * S2, h0 = END ? c0 : c0 * C2 - s0 * S2;
      const float u1 = amp * TU * c1, u0 = amp * TU * c0;
      const float a1 = amp * TA * q1, a0 = amp * TA * q0;
      S1v[1] += static_cast<double>(u1 * CJ[j]);
      S1v[2] += static_cast<double>(u1 * SJ[j]);
      S1v[3] += static_cast<double>(amp * TW * q1);
      S1v[4] += static_cast<double>(a1 * CJ[j]);
      S1v[5] += static_cast<double>(a1 * SJ[j]);
      S1v[6] += static_cast<double>(amp * TZ * h1);
      S0[1] += static_cast<double>(u0 * CJ[j]);
      S0[2] += static_cast<double>(u0 * SJ[j]);
      S0[3] += static_cast<double>(amp * TW * q0);
      S0[4] += static_cast<double>(a0 * CJ[j]);
      S0[5] += static_cast<double>(a0 * SJ[j]);
      S0[6] += static_cast<double>(amp * TZ * h0);
    }
  }
  for (int k = 0; k < NV; ++k) {
    V0[static_cast<std::size_t>(k)] = static_cast<float>(S0[k]);
    V1[static_cast<std::size_t>(k)] = static_cast<float>(S1v[k]);
  }
}

void direct_samples_at(const loads::DirectSeries& S,
                       std::span<const float, 3> XP,
                       int I,
                       int NVAL,
                       std::span<float, 7> V0,
                       std::span<float, 7> V1,
                       int& IERR)
{
  const auto& R = GRIDRD;
  const float XG = R.ROT1(1, 1) * XP[0] + R.ROT1(1, 2) * XP[1];
  const float YG = R.ROT1(2, 1) * XP[0] + R.ROT1(2, 2) * XP[1];
  direct_sample_pair(XG,
                     YG,
                     XP[2] - input::SEATAB.DEPTH,
                     S.NDIR,
                     S.DIRANG,
                     S.NORAN,
                     S.MPOINT,
                     S.DELOM,
                     I,
                     NVAL,
                     V0,
                     V1,
                     IERR);
}

} // namespace simulation
