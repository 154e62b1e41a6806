// seaf83_test.cpp: the frequency-domain sea states of a water depth: the velocity variances of
// the stochastic linearisation on a Pierson-Moskowitz sea, every depth with its own spectrum,
// the wave numbers and Airy rows of the frequencies, and the failures of the variances.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/coftab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "shell/driver/reset_process.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "simulation/seaf83.h"
#include "support/case_names.h"
#include "support/scratch.h"
#include "waves/velmom.h"
#include "waves/wavtab.h"

namespace simulation_seaf83_test {

namespace {

using input::EXECTL;
using input::SEATAB;
using waves::VELMOM;

class Seaf83 : public test_support::ListingTest {
protected:
  void SetUp() override
  {
    shell::reset_process();
    shell::LISPAG.MAXLIN = 60;
    test_support::ListingTest::SetUp();
  }

  //! A frequency-domain analysis of NOMG frequencies W, amplitude AMP each, at depth DEPTH.
  static void frequencies(std::vector<float> W, float AMP, float DEPTH)
  {
    SEATAB.WAVFRQ(input::WAVFRQ_NOMG) = static_cast<float>(W.size());
    for (std::size_t i = 0; i < W.size(); ++i) {
      SEATAB.WAVFRQ(input::WAVFRQ_HEAD + 1 + static_cast<int>(i)) = W[i];
      SEATAB.WAVAMP(1 + static_cast<int>(i)) = AMP;
    }
    SEATAB.DEPTH = DEPTH;
  }

  //! The stochastic linearisation on a Pierson-Moskowitz sea of HS and TZ.
  static void pierson_moskowitz(float HS, float TZ)
  {
    EXECTL.LINMET = 1;
    SEATAB.WAVGEN(input::WAVGEN_ISPECT) = 1.0f;
    SEATAB.WAVGEN(input::WAVGEN_HS) = HS;
    SEATAB.WAVGEN(input::WAVGEN_TZ) = TZ;
  }

  bool listed(const std::string& TEXT)
  {
    const auto L = lines();
    return std::any_of(
      L.begin(), L.end(), [&](const std::string& l) { return l.find(TEXT) != std::string::npos; });
  }
};

// Reference values: the velocity-spectrum integrals of the Pierson-Moskowitz sea HS 4 m, TZ 8 s
// in 100 m of water, by the 120-point Gauss rule over 0.6 .. 6 times 2 pi / (1.4 TZ) in double
// precision, given to 6 decimals: allow one unit of the last decimal (the single-precision sums
// of 120 terms agree far closer).
TEST_F(Seaf83, VelocityVariancesOfAPiersonMoskowitzSea)
{
  pierson_moskowitz(4.0f, 8.0f);
  frequencies({0.5f}, 1.0f, 100.0f);
  int IERR = 0;
  simulation::SEAF83(IERR);
  ASSERT_EQ(IERR, 0);
  EXPECT_EQ(VELMOM.RNZ, 101.0f);
  EXPECT_EQ(VELMOM.Z(1), 0.0f);
  EXPECT_EQ(VELMOM.Z(2), 1.0f);
  EXPECT_FLOAT_EQ(VELMOM.Z(101), 100.0f);
  EXPECT_NEAR(VELMOM.HPVMO(101), 0.597305f, 1e-6f); // still water
  EXPECT_NEAR(VELMOM.VPVMO(101), 0.594869f, 1e-6f); // one unit of the sixth decimal, as above
  EXPECT_NEAR(VELMOM.HPVMO(51), 0.009799f, 1e-6f);  // 50 m above the floor
  EXPECT_NEAR(VELMOM.VPVMO(51), 0.007362f, 1e-6f);  // one unit of the sixth decimal, as above
  EXPECT_NEAR(VELMOM.VPVMO(1), 0.0f, 1e-12f);       // no vertical motion at the floor
  for (int i = 2; i <= 101; ++i)                    // the motion dies away downward
    EXPECT_GT(VELMOM.HPVMO(i), VELMOM.HPVMO(i - 1)) << "level " << i;
}

// The spectrum parameters share storage with nothing the wave numbers write: the second depth
// gets the variances of its own depth, the same as a run that starts there.
TEST_F(Seaf83, EveryDepthSeesItsOwnSpectrum)
{
  pierson_moskowitz(4.0f, 8.0f);
  frequencies(
    {0.3f, 0.5f, 0.7f, 0.9f, 1.1f, 1.3f, 1.5f, 1.7f, 1.9f, 2.1f, 2.3f, 2.5f}, 1.0f, 100.0f);
  int IERR = 0;
  simulation::SEAF83(IERR);
  ASSERT_EQ(IERR, 0);
  SEATAB.DEPTH = 50.0f;
  simulation::SEAF83(IERR);
  ASSERT_EQ(IERR, 0);
  const waves::VELMOM_Block second = VELMOM;
  EXPECT_EQ(SEATAB.WAVGEN(input::WAVGEN_HS), 4.0f);
  EXPECT_EQ(SEATAB.WAVGEN(input::WAVGEN_TZ), 8.0f);

  VELMOM = {};
  simulation::SEAF83(IERR); // depth 50 from the start
  ASSERT_EQ(IERR, 0);
  EXPECT_FLOAT_EQ(second.Z(101), 50.0f);
  for (int i = 1; i <= 101; ++i) {
    EXPECT_EQ(second.HPVMO(i), VELMOM.HPVMO(i)) << "level " << i;
    EXPECT_EQ(second.VPVMO(i), VELMOM.VPVMO(i)) << "level " << i;
  }
}

// Each wave number solves the dispersion relation w^2 = g k tanh(k d) at the current depth.
TEST_F(Seaf83, WaveNumbersSolveTheDispersionRelation)
{
  EXECTL.LINMET = 2;
  frequencies({0.2f, 0.6283185f, 1.5f, 3.0f}, 0.5f, 30.0f);
  int IERR = 0;
  simulation::SEAF83(IERR);
  ASSERT_EQ(IERR, 0);
  for (int i = 1; i <= 4; ++i) {
    const double w = SEATAB.WAVFRQ(input::WAVFRQ_HEAD + i);
    const double k = SEATAB.WAVNUM(i);
    // WK118 stops at a relative step of 1e-5: the residual follows to about 2e-5.
    EXPECT_NEAR(9.81 * k * std::tanh(k * 30.0) / (w * w), 1.0, 2e-5) << "w = " << w;
  }
  EXPECT_EQ(VELMOM.RNZ, 0.0f); // no variances with the harmonic linearisation
}

struct AirCase {
  const char* name;
  int drag_cards, inertia_cards;
  bool written;
};
constexpr AirCase AIR_CASES[] = {
  {"both tables", 1, 2, true},
  {"drag table only", 1, 0, false},
  {"inertia table only", 0, 1, false},
};
void PrintTo(const AirCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}
class Seaf83Airy
  : public Seaf83
  , public ::testing::WithParamInterface<AirCase> {};

// The Airy rows of the harmonic linearisation: written only with both coefficient tables, and
// sinh(k d) even in deep water (k d = 12 here, where the deterministic table stores 0).
TEST_P(Seaf83Airy, RowsOnlyWithBothCoefficientTables)
{
  const AirCase c = GetParam();
  EXECTL.LINMET = 2;
  input::COFTAB.CDRG.count = c.drag_cards;
  input::COFTAB.CMAS.count = c.inertia_cards;
  waves::WAVTAB.WACOA(1, waves::WACO_LENGTH) = 77.0f; // the length column is never written
  const float w = std::sqrt(9.81f * 12.0f / 100.0f);  // deep water: k = w^2 / g = 0.12
  frequencies({w, 0.5f}, 2.5f, 100.0f);
  int IERR = 0;
  simulation::SEAF83(IERR);
  ASSERT_EQ(IERR, 0);
  const auto& A = waves::WAVTAB.WACOA;
  EXPECT_EQ(A(1, waves::WACO_LENGTH), 77.0f);
  if (!c.written) {
    for (int j = waves::WACO_AIRY_OMEGA; j <= waves::WACO_AIRY_SINH; ++j)
      EXPECT_EQ(A(1, j), 0.0f);
    return;
  }
  EXPECT_EQ(A(1, waves::WACO_AIRY_OMEGA), w);
  EXPECT_EQ(A(1, waves::WACO_AIRY_K), SEATAB.WAVNUM(1));
  EXPECT_EQ(A(1, waves::WACO_AIRY_AMPLITUDE), 2.5f);
  EXPECT_NEAR(
    A(1, waves::WACO_AIRY_SINH), std::sinh(12.0f), 1e-4f * std::sinh(12.0f)); // float sinh of 12
  EXPECT_EQ(A(2, waves::WACO_AIRY_OMEGA), 0.5f);
  EXPECT_EQ(A(3, waves::WACO_AIRY_OMEGA), 0.0f); // only the given frequencies
}
INSTANTIATE_TEST_SUITE_P(Tables,
                         Seaf83Airy,
                         ::testing::ValuesIn(AIR_CASES),
                         test_support::CaseName());

TEST_F(Seaf83, NoFrequenciesIsNoWork)
{
  EXECTL.LINMET = 2;
  frequencies({}, 1.0f, 100.0f);
  int IERR = 0;
  simulation::SEAF83(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(SEATAB.WAVNUM(1), 0.0f);
  EXPECT_TRUE(lines().empty());
}

// A zero-crossing period of 0: GAUS refuses it, the Gauss frequencies stay zero, the wave
// numbers stop at the first; the error report of EQINIT and SEAF83 and no wave number.
TEST_F(Seaf83, ZeroPeriodFailsTheStageWithoutWaveNumbers)
{
  pierson_moskowitz(4.0f, 0.0f);
  frequencies({0.5f}, 1.0f, 100.0f);
  int IERR = 0;
  simulation::SEAF83(IERR);
  EXPECT_EQ(IERR, -1);
  EXPECT_EQ(SEATAB.WAVNUM(1), 0.0f);
  const auto L = lines();
  const auto at = [&](const std::string& T) {
    return std::find(L.begin(), L.end(), T) - L.begin();
  };
  // GAUS's message, then EQINIT's report with its tables, then SEAF83's error return.
  EXPECT_LT(at("   TZ IS GIVEN EQUAL ZERO WHICH IS NOT ALLOWED"),
            at(" *** ERROR RETURN FROM EQINIT"));
  EXPECT_LT(at(" *** ERROR RETURN FROM EQINIT"), at("         I  OMG(I)    WEIGHT(I)"));
  EXPECT_LT(at("         I  OMG(I)    WEIGHT(I)"), at(" LEAVING SUBROUTINE EQINIT"));
  EXPECT_LT(at(" LEAVING SUBROUTINE EQINIT"), at("    INTERNAL PARAMETERS EQINIT:"));
  EXPECT_LT(at("    INTERNAL PARAMETERS EQINIT:"), at(" *** ERROR RETURN FROM SEAF83"));
  EXPECT_LT(at(" *** ERROR RETURN FROM SEAF83"), static_cast<long>(L.size()));
  EXPECT_EQ(L[static_cast<std::size_t>(at(" *** ERROR RETURN FROM SEAF83")) + 1],
            "     ERROR FLAG =    -1");
}

// A spectrum type the spectra do not know fails after the wave numbers of the Gauss
// frequencies, and leaves the table of the last success untouched.
TEST_F(Seaf83, UnknownSpectrumFailsAndKeepsTheLastTable)
{
  pierson_moskowitz(4.0f, 8.0f);
  frequencies({0.5f}, 1.0f, 100.0f);
  int IERR = 0;
  simulation::SEAF83(IERR);
  ASSERT_EQ(IERR, 0);
  const float kept = VELMOM.HPVMO(101);
  SEATAB.WAVGEN(input::WAVGEN_ISPECT) = 3.0f;
  SEATAB.WAVGEN(input::WAVGEN_HS) = 8.0f;
  simulation::SEAF83(IERR);
  EXPECT_EQ(IERR, -1);
  EXPECT_EQ(VELMOM.HPVMO(101), kept);
}

// A height within its limit whose square overflows makes the spectrum infinite (HS 1e19 m); a
// height whose spectrum is finite may still give infinite variances (HS 7e18 m, TZ 0.5 s: the
// velocity spectrum at still water is S w^2). Either fails the stage with its error, the water
// depth named, before EQINIT's report; the levels from the failing one up keep what the last
// success left; the report and the traces list no value that is not finite, traced or not.
// These used to give ALFA 0 and drag lost from every harmonic load, and thousands of Inf and
// NaN lines at the high print levels.
struct OverflowCase {
  const char* name;
  float HS, TZ;
  int level;
  const char* line;
  int kept_from; // the first level whose variances stay as the last success left them
};
void PrintTo(const OverflowCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}
const OverflowCase OVERFLOW_CASES[] = {
  {"spectrum",
   1e19f,
   8.0f,
   0,
   " *** ERROR: THE WAVE SPECTRUM OF THE LINEARISATION IS NOT FINITE AT FREQUENCY NO.   1 OF "
   "WATER DEPTH NO.   3",
   1},
  {"spectrum traced",
   1e19f,
   8.0f,
   9,
   " *** ERROR: THE WAVE SPECTRUM OF THE LINEARISATION IS NOT FINITE AT FREQUENCY NO.   1 OF "
   "WATER DEPTH NO.   3",
   1},
  {"variances at still water",
   7e18f,
   0.5f,
   0,
   " *** ERROR: THE VELOCITY VARIANCES OF THE LINEARISATION ARE NOT FINITE AT LEVEL NO. 101 OF "
   "WATER DEPTH NO.   3",
   101},
  {"variances at still water traced",
   7e18f,
   0.5f,
   9,
   " *** ERROR: THE VELOCITY VARIANCES OF THE LINEARISATION ARE NOT FINITE AT LEVEL NO. 101 OF "
   "WATER DEPTH NO.   3",
   101},
};
class Seaf83Overflow
  : public Seaf83
  , public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(Seaf83Overflow, FailsTheStageWithTheErrorNamed)
{
  const OverflowCase& c = GetParam();
  pierson_moskowitz(4.0f, 8.0f);
  frequencies({0.5f}, 1.0f, 100.0f);
  SEATAB.IDEPTH = 3;
  int IERR = 0;
  simulation::SEAF83(IERR);
  ASSERT_EQ(IERR, 0);
  const waves::VELMOM_Block kept = VELMOM;
  ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);

  pierson_moskowitz(c.HS, c.TZ);
  shell::SAFE.IPSW08() = c.level;
  SEATAB.WAVNUM(1) = -1.0f;
  simulation::SEAF83(IERR);
  EXPECT_EQ(IERR, -1);
  EXPECT_EQ(SEATAB.WAVNUM(1), -1.0f); // no wave number after a failure
  for (int i = 1; i <= 101; ++i) {
    if (i < c.kept_from)
      continue;
    EXPECT_EQ(VELMOM.HPVMO(i), kept.HPVMO(i)) << "level " << i;
    EXPECT_EQ(VELMOM.VPVMO(i), kept.VPVMO(i)) << "level " << i;
  }
  const auto L = lines();
  const auto at = std::find(L.begin(), L.end(), c.line);
  ASSERT_NE(at, L.end());
  ASSERT_GE(L.end() - at, 4);
  EXPECT_EQ(at[1],
            "     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR "
            "MAGNITUDES");
  EXPECT_EQ(at[2], " *** ERROR RETURN FROM EQINIT");
  EXPECT_EQ(at[3], "     ERROR FLAG =    -1");
  EXPECT_NE(std::find(at, L.end(), " *** ERROR RETURN FROM SEAF83"), L.end());
  for (const std::string& l : L) {
    EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
    EXPECT_EQ(l.find("Inf"), std::string::npos) << l;
  }
}
INSTANTIATE_TEST_SUITE_P(Heights,
                         Seaf83Overflow,
                         ::testing::ValuesIn(OVERFLOW_CASES),
                         test_support::CaseName());

// The traces of the stage by print level: nothing below 3, the wave numbers from 5.
TEST_F(Seaf83, TracesByPrintLevel)
{
  EXECTL.LINMET = 2;
  frequencies({0.5f, 1.0f}, 1.0f, 100.0f);
  int IERR = 0;
  shell::SAFE.IPSW08() = 2;
  simulation::SEAF83(IERR);
  shell::SAFE.IPSW08() = 5;
  simulation::SEAF83(IERR);
  const std::vector<std::string> L = lines();
  ASSERT_GE(L.size(), 13u);
  EXPECT_EQ(L[0], "");
  EXPECT_EQ(L[1], " ENTERING SUBROUTINE SEAF83");
  EXPECT_EQ(L[2], "    WITH COMMON INPUT PARAMETERS:");
  EXPECT_EQ(L[3], "    WAVFRQ:");
  EXPECT_EQ(L[4].substr(0, 11), "  2.000    "); // WAVFRQ(WAVFRQ_NOMG), 33 words ten to a line
  EXPECT_EQ(L[8], "    WITH COMMON OUTPUT PARAMETERS:");
  EXPECT_EQ(L[9], "    WAVNUM:");
  EXPECT_EQ(L[10].substr(0, 22), " 0.2578E-01 0.1019    ");
  EXPECT_EQ(L[11], "");
  EXPECT_EQ(L[12], " LEAVING SUBROUTINE SEAF83");
  EXPECT_EQ(L.size(), 13u);
}

} // namespace

} // namespace simulation_seaf83_test
