// simulation_spectrum.cpp: the component spectrum of the simulated irregular sea,
// Pierson-Moskowitz and JONSWAP, the JONSWAP matched to the requested zero-crossing period by its
// peak period and to the requested height by scaling. Notation: w circular frequency [rad/s];
// densities [length^2 s / rad]; single precision.
#include "waves/simulation_spectrum.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "input/blocks/seatab.h"
#include "numerics/constants.h"
#include "platform/array.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/listing.h"

namespace waves {

namespace {

constexpr int LISTING = 6;
// Tp / Tz of the Pierson-Moskowitz spectrum, (1.25 pi)^(1/4).
constexpr float TP_OVER_TZ = 1.4077158f;
// The integration bins: 0.05 rad/s wide, up to 55 / TZ rad/s.
constexpr float BIN = 0.05f;
// Bins beyond this many would take the passes too long; reached only for TZ below 1e-4 s.
constexpr float MAX_BINS = 1.0e7f;
constexpr int JONSWAP_PASSES = 200;
constexpr float TZ_TOLERANCE = 0.01f;
constexpr float LOWEST_FREQUENCY = 1.0E-6f;

// clang-format off
constexpr std::string_view PASS_FMT = "(' SPECTR TSTRJW=',E12.4,' TSTRE =',E12.4,' TESTD =',E12.4)";
constexpr std::string_view PM_SUMMARY_FMT = "(/4X,'PIERSON-MOSKOWITZ (PM) SPECTRUM',' (COMPUTED) :'//7X,'HS    =',F8.2,'  TZ    =',F8.2,'  ALFA  =',F8.4,'  TP    =',F8.2/)";
constexpr std::string_view JW_SUMMARY_FMT = "(/4X,'JONSWAP (JW) SPECTRUM (COMPUTED) :'//7X,'HS    =',F8.2,'  TZ    =',F8.2,'  ALPHA =',F8.4,'  TP    =',F8.2/7X,'GAMMA =',F8.2,'  SIGMAA=',F8.4,'  SIGMAB=',F8.4/)";
constexpr std::string_view TABLE_HEAD_FMT = "(///10X,'   OMEGA       PM         JW'/)";
constexpr std::string_view TABLE_ROW_FMT = "(10X,3E12.4)";
constexpr std::string_view PARAMETER_NOT_FINITE_FMT = "(/' *** ERROR: ',A,' OF THE ',A,' SPECTRUM OF THE SIMULATED SEA IS NOT FINITE'/'     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR MAGNITUDES')";
constexpr std::string_view DENSITY_NOT_FINITE_FMT = "(/' *** ERROR: THE DENSITY OF COMPONENT NO.',I8,' OF THE ',A,' SPECTRUM OF THE SIMULATED SEA IS NOT FINITE'/'     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR MAGNITUDES')";
// clang-format on

constexpr std::string_view PM_NAME = "PIERSON-MOSKOWITZ";
constexpr std::string_view JW_NAME = "JONSWAP";

//! A parameter of the spectrum's summary by its name in the summary.
struct Parameter {
  std::string_view name;
  float value;
};

//! The error of the parameter NAME of the spectrum SPECTRUM (3 lines counted).
void parameter_not_finite(std::string_view NAME, std::string_view SPECTRUM)
{
  platform::write(LISTING, PARAMETER_NOT_FINITE_FMT, NAME, SPECTRUM);
  shell::LINCNT(3);
}

//! Whether every parameter of P is finite; the first that is not is named with its spectrum
//! SPECTRUM.
template<std::size_t N>
bool finite_parameters(std::string_view SPECTRUM, const std::array<Parameter, N>& P)
{
  for (const Parameter& p : P) {
    if (!std::isfinite(p.value)) {
      parameter_not_finite(p.name, SPECTRUM);
      return false;
    }
  }
  return true;
}

//! The error of the density of component I of the spectrum SPECTRUM (3 lines counted).
void density_not_finite(int I, std::string_view SPECTRUM)
{
  platform::write(LISTING, DENSITY_NOT_FINITE_FMT, I, SPECTRUM);
  shell::LINCNT(3);
}

//! The Pierson-Moskowitz density at W for HS and TZ.
float pm_density(float W, float HS, float TZ)
{
  const float X = W * TZ / numerics::TWO_PI_F;
  const float X4 = X * X * X * X;
  return HS * HS * TZ * 0.012665147f / (X4 * X) * std::exp(-0.31830987f / X4);
}

//! The JONSWAP shape at W for the peak period TPP. Not the shape WAVESP evaluates, though the
//! density is the same: this form (GAMMA raised to exp(R), the peak itself exempt, x formed
//! from TPP) gives single-precision values up to 3e-5 apart from that one's, and the simulated
//! sea and its listed table were computed with it.
struct JonswapShape {
  float ALPHA;
  float GRAV;
  float GAMMA;
  float SIGMAA;
  float SIGMAB;
  float TPP;

  float operator()(float W) const
  {
    const float WP = numerics::TWO_PI_F / TPP;
    const float Y = W * TPP / numerics::TWO_PI_F;
    const float SIGMA = W < WP ? SIGMAA : SIGMAB;
    float R = 0.0f;
    if (W != WP && SIGMA > 0.0f) {
      const float Q = (W * TPP - numerics::TWO_PI_F) / (SIGMA * 8.885766f);
      R = -(Q * Q);
    }
    const float Y4 = Y * Y * Y * Y;
    const float W5 = W * W * W * W * W;
    return ALPHA * GRAV * GRAV / W5 * std::exp(-1.25f / Y4) * std::pow(GAMMA, std::exp(R));
  }
};

//! Height and zero-crossing period of a density over the integration bins.
template<class F>
void integrate(int NBINS, const F& DENSITY, float& HS, float& TZ)
{
  float M0 = 0.0f;
  float M2 = 0.0f;
  for (int j = 0; j < NBINS; ++j) {
    const float W = BIN * static_cast<float>(j) + 0.5f * BIN;
    const float S = DENSITY(W);
    M0 += BIN * S;
    M2 += BIN * W * W * S;
  }
  HS = 4.0f * std::sqrt(M0);
  TZ = numerics::TWO_PI_F * std::sqrt(M0 / M2);
}

void spectr(platform::View1<const float> FREQ,
            platform::View1<float> PM,
            platform::View1<float> JW,
            int NF,
            SpectrumRequest& P,
            int& IERR)
{
  const int IPRT = P.IPRT;
  const float HS = P.HS;
  const float TZ = P.TZ;
  float& SIGMAA = P.SIGMAA;
  float& SIGMAB = P.SIGMAB;
  float& GAMMA = P.GAMMA;
  float& ALPHA = P.ALPHA;
  const int ISPEC = P.ISPEC;
  const float GRAV = P.GRAV;
  for (int i = 1; i <= NF; ++i) {
    PM(i) = 0.0f;
    JW(i) = 0.0f;
  }
  // The defaults below the one threshold that the summary lists them by.
  SIGMAA = input::jonswap_value(SIGMAA, input::JONSWAP_DEFAULTS[input::JONSWAP_SIGMAA]);
  SIGMAB = input::jonswap_value(SIGMAB, input::JONSWAP_DEFAULTS[input::JONSWAP_SIGMAB]);
  ALPHA = input::jonswap_value(ALPHA, input::JONSWAP_DEFAULTS[input::JONSWAP_ALPHA]);
  GAMMA = input::jonswap_value(GAMMA, input::JONSWAP_DEFAULTS[input::JONSWAP_GAMMA]);

  const float TP = TP_OVER_TZ * TZ;
  const float WP = numerics::TWO_PI_F / TP;
  const float ALPHA_PM = 0.3125f * WP * WP * WP * WP * HS * HS / (GRAV * GRAV);
  const int PASSES = ISPEC == 2 ? JONSWAP_PASSES : 1;
  // The bins up to 55 / TZ: none for a period that is not positive.
  const float BINS = 11.0f / TZ * 100.0f;
  const int NBINS = BINS > 0.0f ? static_cast<int>(std::min(BINS, MAX_BINS)) : 0;

  float HS_PM = 0.0f;
  float TZ_PM = 0.0f;
  integrate(
    NBINS, [&](float W) { return pm_density(W, HS, TZ); }, HS_PM, TZ_PM);
  if (!(HS_PM > 0.0f)) {
    // A calm sea (HS 0) has no variance to take the period from (0 / 0): the period is the
    // spectrum's own, which the height only scales, taken at unit height.
    float UNIT_HS = 0.0f;
    integrate(
      NBINS, [&](float W) { return pm_density(W, 1.0f, TZ); }, UNIT_HS, TZ_PM);
  }

  float TZSTAR = TZ;
  JonswapShape shape{ALPHA, GRAV, GAMMA, SIGMAA, SIGMAB, TP_OVER_TZ * TZSTAR};
  float HS_JW = 0.0f;
  float TZ_JW = 0.0f;
  for (int pass = 1; pass <= PASSES; ++pass) {
    integrate(NBINS, shape, HS_JW, TZ_JW);
    if (pass == PASSES)
      break;
    const float D = TZ - TZ_JW;
    if (std::fabs(D) <= TZ_TOLERANCE)
      break;
    if (D > 0.0f) {
      TZSTAR += std::fabs(D) / 2.0f;
      if (!shell::list_finite(1, shell::Counted::AFTER, PASS_FMT, TZ_JW, TZSTAR, D)) {
        parameter_not_finite("TZ", JW_NAME); // the period being matched
        IERR = -1;
        return;
      }
    } else if (D < 0.0f) {
      TZSTAR -= std::fabs(D) / 2.0f;
    }
    shape.TPP = TP_OVER_TZ * TZSTAR;
  }

  // Scaled to the requested height; a shape without variance (no bins) leaves JW at 0.
  const float SCALE = HS_JW > 0.0f ? HS * HS / (HS_JW * HS_JW) : 0.0f;
  const float ALPHA_JW = ALPHA * SCALE;
  for (int i = 1; i <= NF; ++i) {
    const float W = FREQ(i);
    if (W >= LOWEST_FREQUENCY) {
      PM(i) = pm_density(W, HS, TZ);
      JW(i) = shape(W) * SCALE;
    }
  }

  // The summary's parameters and the densities the simulation takes (those of PM for type 1,
  // else of JW) are finite, or named in place of the summary: the factors of a height, a
  // gravity and a period each within its limits may overflow together (ALFA of 0.3125 wp^4
  // HS^2 / g^2 with g = 1E-20 is infinite).
  const bool PM_USED = ISPEC == 1;
  const std::string_view USED = PM_USED ? PM_NAME : JW_NAME;
  if (ISPEC == 1 &&
      !finite_parameters(
        PM_NAME,
        std::array<Parameter, 4>{{{"HS", HS_PM}, {"TZ", TZ_PM}, {"ALFA", ALPHA_PM}, {"TP", TP}}})) {
    IERR = -1;
    return;
  }
  if (ISPEC == 2 && !finite_parameters(JW_NAME,
                                       std::array<Parameter, 7>{{{"HS", HS},
                                                                 {"TZ", TZ_JW},
                                                                 {"ALPHA", ALPHA_JW},
                                                                 {"TP", shape.TPP},
                                                                 {"GAMMA", GAMMA},
                                                                 {"SIGMAA", SIGMAA},
                                                                 {"SIGMAB", SIGMAB}}})) {
    IERR = -1;
    return;
  }
  for (int i = 1; i <= NF; ++i) {
    if (!std::isfinite(PM_USED ? PM(i) : JW(i))) {
      density_not_finite(i, USED);
      IERR = -1;
      return;
    }
  }

  if (ISPEC == 1) {
    platform::write(LISTING, PM_SUMMARY_FMT, HS_PM, TZ_PM, ALPHA_PM, TP);
    shell::LINCNT(5);
  } else if (ISPEC == 2) {
    platform::write(LISTING, JW_SUMMARY_FMT, HS, TZ_JW, ALPHA_JW, shape.TPP, GAMMA, SIGMAA, SIGMAB);
    shell::LINCNT(6);
  }
  if (IPRT != 0) {
    platform::write(LISTING, TABLE_HEAD_FMT);
    shell::LINCNT(5);
    for (int i = 1; i <= NF; ++i) {
      if (!shell::list_finite(1, shell::Counted::AFTER, TABLE_ROW_FMT, FREQ(i), PM(i), JW(i))) {
        // The densities in use are finite: the other spectrum's is not.
        density_not_finite(i, PM_USED ? JW_NAME : PM_NAME);
        IERR = -1;
        return;
      }
    }
  }
}

} // namespace

void SPECTR(SpectrumRequest& P, int& IERR)
{
  auto& G = numerics::GRIDSM;
  const int NF = std::clamp(P.NF, 0, numerics::GRIDSM_MAX_COMPONENTS);
  spectr(G.FREQ.view(), G.PM.view(), G.JW.view(), NF, P, IERR);
}

void SPECTR(numerics::AllocatedSpectrum& ARRAYS, SpectrumRequest& P, int& IERR)
{
  const auto size = [](const std::vector<float>& v) { return static_cast<int>(v.size()); };
  const int NF =
    std::clamp(P.NF, 0, std::min({size(ARRAYS.FREQ), size(ARRAYS.PM), size(ARRAYS.JW)}));
  spectr(platform::View1<const float>(ARRAYS.FREQ.data(), NF),
         platform::View1<float>(ARRAYS.PM.data(), NF),
         platform::View1<float>(ARRAYS.JW.data(), NF),
         NF,
         P,
         IERR);
}

} // namespace waves
