// simulated_sea_fake.cpp: the member loads' queries of the simulated sea, with the tests' fakes
// (simulated_sea_fake.h).
#include "simulated_sea_fake.h"

#include <cmath>
#include <cstddef>

#include "input/blocks/seatab.h"
#include "loads/simulated_sea.h"
#include "simulation/direct_samples.h"
#include "simulation/direct_sea.h"
#include "simulation/grid_kinematics.h"
#include "simulation/grid_reader.h"

namespace loads_test {

SeaFakes sea_fakes;

//! The direct sums as they were first built, kept as the reference of the faster ways: samples
//! I - 1 into V0 and I into V1 at the point (X, Y, ZPT) of the wave frame, ZPT from still water
//! (still water's values above it), in the depth of SEATAB; one sine and cosine per component
//! and direction (library calls), depth factors by cosh and sinh, float terms summed in double.
//! With NVAL 1 only the elevation is formed.
void plain_sample_pair(float X,
                       float Y,
                       float ZPT,
                       const loads::DirectSeries& S,
                       int I,
                       int NVAL,
                       std::span<float, 7> V0,
                       std::span<float, 7> V1)
{
  const auto& D = simulation::DIRSUM;
  const float DEPTH = input::SEATAB.DEPTH;
  const float Z = ZPT > 1.0E-6f ? 0.0f : ZPT; // still water above it
  const int N = S.MPOINT, NORAN = S.NORAN;
  const float SCALE = static_cast<float>(N) * 0.5f * S.DELOM;
  const float RN = 1.0f / std::sqrt(static_cast<float>(N));
  const float C1 = std::cos(1.5707963f), S1 = std::sin(1.5707963f);
  const float C2 = std::cos(3.1416f), S2 = std::sin(3.1416f);
  double A0[7] = {}, A1[7] = {};
  for (int i = 1; i <= NORAN; ++i) {
    const std::size_t n = static_cast<std::size_t>(i - 1);
    const float W = D.FREQ_[n], K = D.WKN_[n];
    float CH = 0.0f, SH = 0.0f;
    if (NVAL != 1) {
      if (K * DEPTH > 6.28f) {
        CH = SH = std::exp(K * Z);
      } else {
        const float SS = std::sinh(K * DEPTH);
        CH = std::cosh(K * (Z + DEPTH)) / SS;
        SH = std::sinh(K * (Z + DEPTH)) / SS;
      }
    }
    const float TU = W * CH, TW = W * SH, TA = W * W * CH, TZ = W * W * SH;
    const bool END = i == 1 || i == NORAN;
    const long long kI = (static_cast<long long>(i - 1) * I) % N;
    const float THETA = static_cast<float>(6.283185307179586 * static_cast<double>(kI) / N);
    const float DELTA = static_cast<float>(6.283185307179586 * (i - 1) / N);
    const float CD = std::cos(DELTA), SD = std::sin(DELTA);
    for (int j = 0; j < S.NDIR; ++j) {
      const float CJ = std::cos(S.DIRANG[static_cast<std::size_t>(j)]);
      const float SJ = std::sin(S.DIRANG[static_cast<std::size_t>(j)]);
      const std::size_t ij = static_cast<std::size_t>(j * D.NORAN) + n;
      float c1, s1, c0, s0, amp;
      if (END) {
        amp = std::sqrt(D.SDIR_[ij] * SCALE) * RN;
        c1 = i == 1 || I % 2 == 0 ? 1.0f : -1.0f;
        c0 = i == 1 ? 1.0f : -c1;
        s1 = s0 = 0.0f;
      } else {
        amp = 2.0f * std::sqrt(D.SDIR_[ij] * SCALE) * RN;
        const float P = D.PHASE_[ij] + K * (X * CJ + Y * SJ);
        c1 = std::cos(THETA - P);
        s1 = std::sin(THETA - P);
        c0 = c1 * CD + s1 * SD;
        s0 = s1 * CD - c1 * SD;
      }
      A0[0] += static_cast<double>(amp * c0);
      A1[0] += static_cast<double>(amp * c1);
      if (NVAL == 1)
        continue;
      const float q1 = END ? c1 : c1 * C1 - s1 * S1, q0 = END ? c0 : c0 * C1 - s0 * S1;
      const float h1 = END ? c1 : c1 * C2 - s1 * S2, h0 = END ? c0 : c0 * C2 - s0 * S2;
      A1[1] += static_cast<double>(amp * TU * c1 * CJ);
      A1[2] += static_cast<double>(amp * TU * c1 * SJ);
      A1[3] += static_cast<double>(amp * TW * q1);
      A1[4] += static_cast<double>(amp * TA * q1 * CJ);
      A1[5] += static_cast<double>(amp * TA * q1 * SJ);
      A1[6] += static_cast<double>(amp * TZ * h1);
      A0[1] += static_cast<double>(amp * TU * c0 * CJ);
      A0[2] += static_cast<double>(amp * TU * c0 * SJ);
      A0[3] += static_cast<double>(amp * TW * q0);
      A0[4] += static_cast<double>(amp * TA * q0 * CJ);
      A0[5] += static_cast<double>(amp * TA * q0 * SJ);
      A0[6] += static_cast<double>(amp * TZ * h0);
    }
  }
  for (std::size_t q = 0; q < 7; ++q) {
    V0[q] = static_cast<float>(A0[q]);
    V1[q] = static_cast<float>(A1[q]);
  }
}

void plain_samples_at(const loads::DirectSeries& S,
                      std::span<const float, 3> XP,
                      int I,
                      int NVAL,
                      std::span<float, 7> V0,
                      std::span<float, 7> V1,
                      int&)
{
  const auto& G = simulation::GRIDRD;
  plain_sample_pair(G.ROT1(1, 1) * XP[0] + G.ROT1(1, 2) * XP[1],
                    G.ROT1(2, 1) * XP[0] + G.ROT1(2, 2) * XP[1],
                    XP[2] - input::SEATAB.DEPTH,
                    S,
                    I,
                    NVAL,
                    V0,
                    V1);
}

} // namespace loads_test

namespace loads {

using loads_test::sea_fakes;

void grid_surface_at(std::span<const float, 3> XYZ, float& ZW, int& IERR)
{
  if (sea_fakes.grid_surface != nullptr)
    sea_fakes.grid_surface(XYZ, ZW, IERR);
  else
    simulation::SURFEL(XYZ, ZW, IERR);
}

void grid_kinematics_at(std::span<const float, 3> XP, int& IERR)
{
  if (sea_fakes.grid_kinematics != nullptr)
    sea_fakes.grid_kinematics(XP, IERR);
  else
    simulation::ACCVEL(XP, IERR);
}

void direct_samples_at(const DirectSeries& S,
                       std::span<const float, 3> XP,
                       int I,
                       int NVAL,
                       std::span<float, 7> V0,
                       std::span<float, 7> V1,
                       int& IERR)
{
  if (sea_fakes.direct_samples != nullptr)
    sea_fakes.direct_samples(S, XP, I, NVAL, V0, V1, IERR);
  else
    simulation::direct_samples_at(S, XP, I, NVAL, V0, V1, IERR);
}

bool direct_series_available()
{
  return sea_fakes.direct_samples == nullptr || sea_fakes.direct_series != nullptr;
}

void direct_series_at(const DirectSeries& S,
                      std::span<const float, 3> XP,
                      std::span<float> SERIES,
                      int& IERR)
{
  if (sea_fakes.direct_series != nullptr)
    sea_fakes.direct_series(S, XP, SERIES, IERR);
  else
    simulation::direct_series_at(S, XP, SERIES, IERR);
}

} // namespace loads
