// simulation_spectrum_test.cpp: the simulation spectrum SPECTR over hand-filled component
// frequencies (its callers, the irregular-sea simulations, come later): the defaults it writes
// back, the variance HS^2 / 16 and the period TZ that both spectra reproduce (within the 0.05 rad/s
// bins it integrates over), the JONSWAP of gamma 1 against Pierson-Moskowitz, the zero frequency,
// its summaries, and the two storage variants giving the same values.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/seatab.h"

#include "numerics/gridsm.h"
#include "numerics/reset.h"
#include "waves/simulation_spectrum.h"
#include "waves/waves_support.h"

namespace waves_simulation_spectrum_test {

namespace {

using Lines = std::vector<std::string>;
constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr float G = 9.81f;
constexpr float HS = 8.f;
constexpr float TZ = 9.f;
// The components: every 0.005 rad/s from 0 to 6.11 rad/s, the range SPECTR integrates over
// (55 / TZ).
constexpr int NF = 1223;
constexpr float DW = 0.005f;

class Spectr : public waves_test::WaveTest {
protected:
  void SetUp() override
  {
    WaveTest::SetUp();
    numerics::reset();
    for (int i = 1; i <= NF; ++i)
      numerics::GRIDSM.FREQ(i) = DW * static_cast<float>(i - 1);
  }
  struct Params {
    float SIGMAA;
    float SIGMAB;
    float GAMMA;
    float ALPHA;
  };
  static constexpr Params EMPTY{0.f, 0.f, 0.f, 0.f};
  Params run(int ISPEC, Params p = EMPTY, int IPRT = 0)
  {
    int IERR = 0;
    waves::SpectrumRequest Q{.NF = NF,
                             .IPRT = IPRT,
                             .HS = HS,
                             .TZ = TZ,
                             .SIGMAA = p.SIGMAA,
                             .SIGMAB = p.SIGMAB,
                             .GAMMA = p.GAMMA,
                             .ALPHA = p.ALPHA,
                             .ISPEC = ISPEC,
                             .GRAV = G};
    waves::SPECTR(Q, IERR);
    EXPECT_EQ(IERR, 0);
    return {Q.SIGMAA, Q.SIGMAB, Q.GAMMA, Q.ALPHA};
  }
  //! Moment N of a column by the trapezoid rule over the components.
  static double moment(const platform::Array1<float, numerics::GRIDSM_MAX_COMPONENTS>& S, int N)
  {
    double m = 0.0;
    for (int i = 1; i <= NF; ++i) {
      const double w = numerics::GRIDSM.FREQ(i);
      m += (i == 1 || i == NF ? 0.5 : 1.0) * std::pow(w, N) * S(i) * DW;
    }
    return m;
  }
};

TEST_F(Spectr, DefaultsAreWrittenBack)
{
  const Params p = run(2);
  EXPECT_EQ(p.SIGMAA, 0.07f);
  EXPECT_EQ(p.SIGMAB, 0.09f);
  EXPECT_EQ(p.GAMMA, 3.3f);
  EXPECT_EQ(p.ALPHA, 0.0081f);
  // Given values stay.
  const Params q = run(2, Params{0.05f, 0.1f, 2.f, 0.01f});
  EXPECT_EQ(q.SIGMAA, 0.05f);
  EXPECT_EQ(q.SIGMAB, 0.1f);
  EXPECT_EQ(q.GAMMA, 2.f);
  EXPECT_EQ(q.ALPHA, 0.01f);
  // The threshold is the one the input summary lists the values by: a SIGMAA of 0.0005, listed
  // as 0.0005, is simulated as 0.0005 (it once became 0.07 here); below the threshold, the
  // defaults. (A GAMMA so small the summary refuses, being below 1.)
  const Params small = run(2, Params{0.0005f, 0.0005f, 2.f, 0.00005f});
  EXPECT_EQ(small.SIGMAA, 0.0005f);
  EXPECT_EQ(small.SIGMAB, 0.0005f);
  EXPECT_EQ(small.ALPHA, 0.00005f);
  constexpr float BELOW = 0.5f * input::SPECTRUM_NOT_GIVEN;
  const Params below = run(2, Params{BELOW, BELOW, BELOW, BELOW});
  EXPECT_EQ(below.SIGMAA, 0.07f);
  EXPECT_EQ(below.SIGMAB, 0.09f);
  EXPECT_EQ(below.GAMMA, 3.3f);
  EXPECT_EQ(below.ALPHA, 0.0081f);
}

// Both spectra carry the variance HS^2 / 16 = 4 over the integration range. The JONSWAP is
// scaled and its peak moved until the midpoint sums over 0.05 rad/s bins meet HS and TZ (TZ
// within 0.01 s); the trapezoid over the finer components differs from those sums by the
// discretisation of the bins: 0.5 % in variance, 0.02 s in period. The Pierson-Moskowitz
// values keep the given TZ, whose second moment has a slow tail (w^-3): up to 55 / TZ rad/s
// it lacks 0.8 % of m2, so its period over the range is 9.037 s.
TEST_F(Spectr, BothSpectraCarryTheRequestedSea)
{
  for (const int ISPEC : {1, 2}) {
    run(ISPEC);
    const auto& GR = numerics::GRIDSM;
    const double pm0 = moment(GR.PM, 0);
    EXPECT_NEAR(pm0, HS * HS / 16.0, 0.005 * 4.0) << ISPEC;
    EXPECT_NEAR(TWO_PI * std::sqrt(pm0 / moment(GR.PM, 2)), 9.037, 0.01) << ISPEC;
    const double jw0 = moment(GR.JW, 0);
    EXPECT_NEAR(jw0, HS * HS / 16.0, 0.005 * 4.0) << ISPEC;
    if (ISPEC == 2) { // the type 1 pass does not move the JONSWAP peak
      EXPECT_NEAR(TWO_PI * std::sqrt(jw0 / moment(GR.JW, 2)), TZ, 0.02);
    }
    // The zero frequency keeps zero densities (the shapes have no value there).
    EXPECT_EQ(GR.PM(1), 0.f);
    EXPECT_EQ(GR.JW(1), 0.f);
  }
}

TEST_F(Spectr, JonswapOfGammaOneKeepsThePiersonMoskowitzPeak)
{
  run(2, Params{0.f, 0.f, 1.f, 0.f});
  // The JONSWAP is matched to TZ over the integration range, where the Pierson-Moskowitz of
  // the same TZ shows 9.037 s (its second moment's tail): its peak period comes out 0.3 % below
  // (1.25 pi)^(1/4) TZ = 12.67 s. Above the peak that moves the densities by under 2 %.
  const auto& GR = numerics::GRIDSM;
  for (int i = 100; i <= 400; i += 20) // w from 0.495 rad/s (the peak) to 2 rad/s
    EXPECT_NEAR(GR.JW(i), GR.PM(i), 0.02f * GR.PM(i)) << "w = " << GR.FREQ(i);
  const Lines lis = trimmed_lines();
  bool found = false;
  for (const std::string& l : lis) {
    if (l.rfind("       HS    =", 0) == 0) {
      found = true;
      const float TP = std::stof(l.substr(l.find("TP    =") + 7));
      EXPECT_NEAR(TP, 1.4077158f * TZ, 0.005f * TP);
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(Spectr, SummariesByType)
{
  run(1);
  run(2);
  run(3); // any other type: the single pass, no summary
  const Lines lis = trimmed_lines();
  std::vector<std::string> heads;
  for (const std::string& l : lis)
    if (l.rfind("    ", 0) == 0 && l.find("SPECTRUM") != std::string::npos)
      heads.push_back(l);
  EXPECT_EQ(heads,
            (Lines{"    PIERSON-MOSKOWITZ (PM) SPECTRUM (COMPUTED) :",
                   "    JONSWAP (JW) SPECTRUM (COMPUTED) :"}));
  // The Pierson-Moskowitz summary: its integrated height and period, its Phillips constant
  // 0.3125 wp^4 HS^2 / g^2 (wp = 2 pi / 12.67 s: 0.0126) and Tp; the period over the range
  // of 55 / TZ rad/s (see above).
  EXPECT_EQ(lis[3], "       HS    =    8.00  TZ    =    9.04  ALFA  =  0.0126  TP    =   12.67");
  bool gamma_line = false;
  for (const std::string& l : lis)
    gamma_line = gamma_line || l == "       GAMMA =    3.30  SIGMAA=  0.0700  SIGMAB=  0.0900";
  EXPECT_TRUE(gamma_line);
}

TEST_F(Spectr, TableOnRequest)
{
  run(1, EMPTY, 1);
  const Lines lis = trimmed_lines();
  const auto head = std::find(lis.begin(), lis.end(), "             OMEGA       PM         JW");
  ASSERT_NE(head, lis.end());
  // One row per component (10X, 3E12.4), between the page headings of the long table.
  const auto rows = std::count_if(head + 1, lis.end(), [](const std::string& l) {
    return l.size() == 46 && l.rfind("          ", 0) == 0 && l[13] == '.' && l[25] == '.';
  });
  EXPECT_EQ(rows, NF);
}

// Inputs each within its limit whose products overflow: a gravity of 1e-20 makes the
// Pierson-Moskowitz level 0.3125 wp^4 HS^2 / g^2 infinite, and the JONSWAP shape, of level
// ALPHA g^2, so small that its scaling to the height is; a height of 1e19 m makes HS^2 TZ
// infinite in the Pierson-Moskowitz densities, while the JONSWAP ones, scaled by HS^2 / HS_JW^2,
// stay finite. The first value that is not finite is named in place of the summary, or of the
// table line, and IERR is -1; nothing after it is listed. These used to list ALFA = Inf and
// end normally.
struct OverflowCase {
  const char* name;
  int ISPEC, IPRT;
  float HS, G;
  const char* line; // "": no error
};
void PrintTo(const OverflowCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}
const OverflowCase OVERFLOW_CASES[] = {
  {"Pierson-Moskowitz level",
   1,
   0,
   HS,
   1e-20f,
   " *** ERROR: ALFA OF THE PIERSON-MOSKOWITZ SPECTRUM OF THE SIMULATED SEA IS NOT FINITE"},
  {"JONSWAP level",
   2,
   0,
   HS,
   1e-20f,
   " *** ERROR: ALPHA OF THE JONSWAP SPECTRUM OF THE SIMULATED SEA IS NOT FINITE"},
  {"Pierson-Moskowitz height",
   1,
   0,
   1e19f,
   G,
   " *** ERROR: HS OF THE PIERSON-MOSKOWITZ SPECTRUM OF THE SIMULATED SEA IS NOT FINITE"},
  // The JONSWAP densities in use are finite: without the table nothing else is listed.
  {"JONSWAP of a height of 1e19", 2, 0, 1e19f, G, ""},
  {"JONSWAP of a height of 1e19 tabled",
   2,
   1,
   1e19f,
   G,
   " *** ERROR: THE DENSITY OF COMPONENT NO.       2 OF THE PIERSON-MOSKOWITZ SPECTRUM OF THE "
   "SIMULATED SEA IS NOT FINITE"},
};
class SpectrOverflow
  : public Spectr
  , public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(SpectrOverflow, NamesTheFirstValueThatIsNotFinite)
{
  const OverflowCase& c = GetParam();
  waves::SpectrumRequest Q{
    .NF = NF, .IPRT = c.IPRT, .HS = c.HS, .TZ = TZ, .ISPEC = c.ISPEC, .GRAV = c.G};
  int IERR = 0;
  waves::SPECTR(Q, IERR);
  const std::string line = c.line;
  EXPECT_EQ(IERR, line.empty() ? 0 : -1);
  const Lines lis = trimmed_lines();
  if (!line.empty()) {
    ASSERT_GE(lis.size(), 3u);
    const Lines tail(lis.end() - 3, lis.end());
    EXPECT_EQ(tail,
              (Lines{"",
                     line,
                     "     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK "
                     "THEIR MAGNITUDES"}));
    if (c.IPRT == 0) {
      EXPECT_EQ(lis.size(), 3u); // no summary
    }
  }
  for (const std::string& l : lis) {
    EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
    EXPECT_EQ(l.find("Inf"), std::string::npos) << l;
  }
}
INSTANTIATE_TEST_SUITE_P(Products,
                         SpectrOverflow,
                         ::testing::ValuesIn(OVERFLOW_CASES),
                         test_support::CaseName());

TEST_F(Spectr, AllocatedArraysGiveTheSameValues)
{
  auto& A = numerics::direct_sum_spectrum;
  A.FREQ.assign(NF, 0.f);
  for (int i = 1; i <= NF; ++i)
    A.FREQ[static_cast<std::size_t>(i - 1)] = numerics::GRIDSM.FREQ(i);
  A.PM.assign(NF, -1.f);
  A.JW.assign(NF, -1.f);
  waves::SpectrumRequest Q{.NF = NF, .HS = HS, .TZ = TZ, .ISPEC = 2, .GRAV = G};
  int IERR = 0;
  waves::SPECTR(A, Q, IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(Q.GAMMA, 3.3f);
  run(2);
  for (int i = 1; i <= NF; ++i) {
    ASSERT_EQ(A.PM[static_cast<std::size_t>(i - 1)], numerics::GRIDSM.PM(i)) << i;
    ASSERT_EQ(A.JW[static_cast<std::size_t>(i - 1)], numerics::GRIDSM.JW(i)) << i;
  }
  // More components asked for than allocated: only the allocated ones are written.
  A.FREQ.resize(10);
  A.PM.assign(10, -1.f);
  A.JW.assign(10, -1.f);
  Q.ISPEC = 1;
  waves::SPECTR(A, Q, IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(A.PM.size(), 10u);
  EXPECT_EQ(A.PM[9], numerics::GRIDSM.PM(10));
}

} // namespace

} // namespace waves_simulation_spectrum_test
