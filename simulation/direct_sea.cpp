// direct_sea.cpp: the directly summed irregular sea: its component tables and the time series
// at one point, each quantity of each direction built by one real Fourier synthesis.
// Notation: x, y horizontal in the wave frame, z up from still water; w [rad/s], k [rad/m];
// one-sided densities [m^2 s / rad]; single precision.
//
// A component of frequency w_i, density S_i and phase p_i contributes a_i cos(w_i t - p_i) with
// a_i = sqrt(2 S_i DELOM) to the elevation (FFTAMP's scaling together with the 1 / sqrt(N) of
// the transform); velocity and acceleration carry the linear transfer functions w F and w^2 F
// with the quarter- and half-period shifts of linear theory.
#include "simulation/direct_sea.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

#include "input/blocks/seatab.h"
#include "numerics/constants.h"
#include "numerics/fourier.h"
#include "numerics/ftcoef.h"
#include "numerics/gridsm.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "simulation/linear_terms.h"
#include "simulation/random.h"
#include "waves/airy.h"
#include "waves/simulation_spectrum.h"

namespace simulation {

DIRSUM_Block DIRSUM;

namespace {

constexpr int LISTING = 6;
constexpr int MAX_DIRECTIONS = 5;

// clang-format off
constexpr std::string_view RASTER_REAL_FMT = "(' GRISIM DELOM =',1PE11.3,' FHIGH =',E11.3,' DELTAT=',E11.3,' OMCUT =',E11.3)";
constexpr std::string_view RASTER_INT_FMT = "(' GRISIM NORAN =',I11,' MPOINT=',I11,' IPSTA1=',I11,' IPSTA2=',I11)";
constexpr std::string_view SEED_FMT = "(//4X,'INPUT SEED GIVEN BY THE USER :',I16/4X,'OUTPUT SEED AFTER SIMULATION :',I16/)";
// clang-format on

//! A count or switch stored as a real: truncated after adding 0.1, held to the integer range.
int word_to_int(float W)
{
  const double v = static_cast<double>(W) + 0.1;
  if (!(v > static_cast<double>(INT_MIN)))
    return INT_MIN;
  if (!(v < static_cast<double>(INT_MAX)))
    return INT_MAX;
  return static_cast<int>(v);
}

} // namespace

int sample_count(int MEXP)
{
  return MEXP < 0 || MEXP > 31 ? 0 : static_cast<int>(1u << MEXP);
}

void GRISDS(int /*IFIL*/, float DEPTH, float GRAV, std::span<const float> WAVGEN, int& IERR)
{
  const auto word = [&](int K) {
    return K <= static_cast<int>(WAVGEN.size()) ? WAVGEN[K - 1] : 0.0f;
  };
  DirectSeaParameters P;
  P.ISPT = word_to_int(word(input::WAVGEN_ISPECT));
  P.NDIR = std::clamp(word_to_int(word(input::WAVGEN_NELDIR)), 1, MAX_DIRECTIONS);
  P.TCUT = word(input::WAVGEN_TCUT);
  P.HS = word(input::WAVGEN_HS);
  P.TZ = word(input::WAVGEN_TZ);
  if (P.ISPT == 2) {
    P.SIGMAA = word(input::WAVGEN_SIGMAA);
    P.SIGMAB = word(input::WAVGEN_SIGMAB);
    P.ALPHA = word(input::WAVGEN_ALPHA);
    P.GAMMA = word(input::WAVGEN_GAMMA);
  }
  for (int j = 0; j < MAX_DIRECTIONS; ++j)
    P.EPART[j] = word(input::WAVGEN_EPART1 + j);
  P.ISEED = word_to_int(word(input::WAVGEN_SEED));
  P.MEXP = word_to_int(word(input::WAVGEN_FFT_EXPONENT));
  P.DTU = word(input::WAVGEN_TIME_STEP);

  const DirectRaster R = GENPDS(P, DEPTH, GRAV, IERR);
  if (IERR < 0)
    return;
  if (shell::print_level() >= 2) {
    platform::write(LISTING, RASTER_REAL_FMT, R.DELOM, R.FHIGH, R.DELTAT, R.OMCUT);
    platform::write(LISTING, RASTER_INT_FMT, R.NORAN, R.MPOINT, R.IPSTA1, R.IPSTA2);
    shell::LINCNT(2);
  }
}

DirectRaster GENPDS(const DirectSeaParameters& P, float DEPTH, float GRAV, int& IERR)
{
  DirectRaster R;
  R.MPOINT = sample_count(P.MEXP);
  const int NHALF = R.MPOINT / 2;
  R.NORAN = NHALF + 1;
  R.FHIGH = 1.0f / P.TCUT;
  R.OMCUT = numerics::TWO_PI_F * (1.0f / P.TCUT);
  R.DELOM = R.OMCUT / static_cast<float>(NHALF);
  R.DELTAT = P.DTU;

  auto& D = DIRSUM;
  D.NORAN = R.NORAN;
  D.NDIR = std::clamp(P.NDIR, 1, MAX_DIRECTIONS);
  const auto cells = static_cast<std::size_t>(D.NORAN) * static_cast<std::size_t>(D.NDIR);
  D.PHASE_.assign(cells, 0.0f);
  D.SDIR_.assign(cells, 0.0f);
  D.FREQ_.assign(static_cast<std::size_t>(D.NORAN), 0.0f);
  D.WKN_.assign(static_cast<std::size_t>(D.NORAN), 0.0f);
  ++D.REFILLS;

  // The seed is prepared once; the generator then runs on through all directions.
  int IFIRST = 1;
  int ISEED = P.ISEED;
  const auto PHASE = D.PHASE();
  for (int j = 1; j <= D.NDIR; ++j)
    RANPHA(IFIRST, ISEED, D.NORAN, PHASE.column(j));
  platform::write(LISTING, SEED_FMT, P.ISEED, ISEED);
  shell::LINCNT(5);

  const auto FREQ = D.FREQ();
  for (int i = 2; i <= D.NORAN; ++i)
    FREQ(i) = FREQ(i - 1) + R.DELOM;

  auto& S = numerics::direct_sum_spectrum;
  S.FREQ.assign(D.FREQ_.begin(), D.FREQ_.end());
  S.PM.assign(D.FREQ_.size(), 0.0f);
  S.JW.assign(D.FREQ_.size(), 0.0f);
  waves::SpectrumRequest Q = waves::spectrum_request(P, D.NORAN, GRAV);
  waves::SPECTR(S, Q, IERR);
  if (IERR < 0) {
    S = {};
    return R;
  }
  const std::vector<float>& COLUMN = P.ISPT == 1 ? S.PM : S.JW;
  const auto SDIR = D.SDIR();
  for (int j = 1; j <= D.NDIR; ++j)
    for (int i = 1; i <= D.NORAN; ++i)
      SDIR(i, j) = COLUMN[static_cast<std::size_t>(i - 1)] * P.EPART[j - 1];
  S = {};

  const auto WKN = D.WKN();
  for (int i = 1; i <= D.NORAN; ++i) {
    int NIT = 0;
    waves::WK118(FREQ(i), WKN(i), GRAV, DEPTH, 1.0E-5f, NIT);
  }
  return R;
}

void FFTAMP(int MEXP,
            int MPOINT,
            float DELOM,
            int NORAN,
            platform::View1<const float> A,
            platform::View1<float> P)
{
  P(1) = 0.0f;
  P(NORAN) = 0.0f;
  auto& X = numerics::FTCOEF;
  const float SCALE = static_cast<float>(MPOINT) * 0.5f * DELOM;
  for (int i = 1; i <= NORAN; ++i) {
    const float AMP = std::sqrt(A(i) * SCALE);
    X[static_cast<std::size_t>(i - 1)] = AMP * std::cos(P(i));
    // In this order the sine of frequency 0, written to position NORAN, is overwritten by the
    // cosine of the last frequency; the sine of the last frequency has no place.
    if (NORAN + i - 1 <= MPOINT)
      X[static_cast<std::size_t>(NORAN + i - 2)] = AMP * std::sin(P(i));
  }
  numerics::FFTDRV(MEXP, 1, 1);
}

void IRRKIN(float XPT,
            float YPT,
            float& ZPT,
            int NDIR,
            std::span<const float> DIRANG,
            int NORAN,
            int MEXP,
            int MPOINT,
            float DELOM,
            platform::View2<float> RESKIN,
            int& IERR)
{
  IERR = 0;
  if (ZPT > 1.0E-6f)
    ZPT = 0.0f; // no stretching: above still water the kinematics of still water
  auto& D = DIRSUM;
  // Only what the tables hold is summed: fewer components or directions than asked for.
  NORAN = std::min(NORAN, D.NORAN);
  NDIR = std::min({NDIR, D.NDIR, static_cast<int>(DIRANG.size())});
  if (MPOINT < 4 || NORAN < 2 || NORAN > MPOINT || RESKIN.extent1() < MPOINT + 1 ||
      RESKIN.extent2() < 7)
    return;

  const auto NT = static_cast<std::size_t>(MPOINT) + 1;
  numerics::FTCOEF.assign(NT, 0.0f);
  numerics::FTSAMP.assign(NT, 0.0f);
  std::vector<float> CH(static_cast<std::size_t>(NORAN));
  std::vector<float> SH(static_cast<std::size_t>(NORAN));
  std::vector<float> P(static_cast<std::size_t>(NORAN));
  std::vector<float> A(static_cast<std::size_t>(NORAN));
  const auto WKN = platform::View1<const float>(D.WKN_.data(), NORAN);
  const auto FREQ = platform::View1<const float>(D.FREQ_.data(), NORAN);
  for (int i = 1; i <= NORAN; ++i) {
    const auto n = static_cast<std::size_t>(i - 1);
    depth_factors(WKN(i), ZPT, input::SEATAB.DEPTH, CH[n], SH[n]);
  }

  for (int c = 1; c <= 7; ++c)
    for (int m = 1; m <= MPOINT + 1; ++m)
      RESKIN(m, c) = 0.0f;

  struct Pass {
    int COLUMN;      // first result column
    bool HORIZONTAL; // two columns, x and y parts
    float SHIFT;     // phase shift [rad]
    int POWER;       // power of w in the transfer function
    bool VERTICAL;   // sinh factor instead of cosh
  };
  constexpr Pass PASSES[] = {
    {1, false, 0.0f, 0, false},               // surface elevation
    {2, true, 0.0f, 1, false},                // horizontal velocity
    {4, false, QUARTER_CYCLE_PHASE, 1, true}, // vertical velocity
    {5, true, QUARTER_CYCLE_PHASE, 2, false}, // horizontal acceleration
    {7, false, HALF_CYCLE_PHASE, 2, true},    // vertical acceleration
  };
  const auto PHASE = D.PHASE();
  const auto SDIR = D.SDIR();
  const auto PV = platform::View1<float>(P.data(), NORAN);
  const auto AV = platform::View1<const float>(A.data(), NORAN);
  for (const Pass& pass : PASSES) {
    for (int j = 1; j <= NDIR; ++j) {
      const float CJ = std::cos(DIRANG[static_cast<std::size_t>(j - 1)]);
      const float SJ = std::sin(DIRANG[static_cast<std::size_t>(j - 1)]);
      const float XS = XPT * CJ + YPT * SJ;
      for (int i = 1; i <= NORAN; ++i) {
        const float W = FREQ(i);
        float T = 1.0f;
        if (pass.POWER > 0) {
          const float F = pass.VERTICAL ? SH[static_cast<std::size_t>(i - 1)]
                                        : CH[static_cast<std::size_t>(i - 1)];
          T = (pass.POWER == 1 ? W : W * W) * F;
        }
        P[static_cast<std::size_t>(i - 1)] = PHASE(i, j) - pass.SHIFT + WKN(i) * XS;
        A[static_cast<std::size_t>(i - 1)] = T * T * SDIR(i, j);
      }
      FFTAMP(MEXP, MPOINT, DELOM, NORAN, AV, PV);
      const auto& s = numerics::FTSAMP;
      for (int m = 1; m <= MPOINT + 1; ++m) {
        const float V = s[static_cast<std::size_t>(m - 1)];
        if (pass.HORIZONTAL) {
          RESKIN(m, pass.COLUMN) += CJ * V;
          RESKIN(m, pass.COLUMN + 1) += SJ * V;
        } else {
          RESKIN(m, pass.COLUMN) += V;
        }
      }
    }
  }
}

void reset_direct_sea()
{
  DIRSUM.NORAN = 0;
  DIRSUM.NDIR = 0;
  DIRSUM.PHASE_.clear();
  DIRSUM.FREQ_.clear();
  DIRSUM.SDIR_.clear();
  DIRSUM.WKN_.clear();
}

} // namespace simulation
