// listing_test.cpp: the trace listings of the tank routines: one reference listing per family
// at its highest print level, which lines each print level adds, the highest order reported
// after trailing zero coefficients, and that none of these lines is counted by page control.
// A change to a reference listing is blessed with KAVEL_BLESS_LISTINGS=1 and seen in the diff.
#include <algorithm>
#include <array>
#include <complex>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "diffraction/diffraction_support.h"
#include "diffraction/flow.h"
#include "diffraction/hankel.h"
#include "diffraction/reset.h"
#include "diffraction/scat.h"
#include "diffraction/tank_field.h"
#include "input/blocks/blocks.h"
#include "input/blocks/curtab.h"
#include "input/blocks/seatab.h"
#include "input/blocks/tankcm.h"
#include "shell/lispag.h"
#include "support/case_names.h"
#include "support/scratch.h"
#include "waves/kinematics.h"
#include "waves/reset.h"
#include "waves/tank_field.h"
#include "waves/wavsta.h"

namespace diffraction_listing_test {

namespace {

using test_support::PrintTo; // the cases print as their names

constexpr int LISTING = 6;

class TankListing : public test_support::ListingTest {
protected:
  void SetUp() override
  {
    test_support::ListingTest::SetUp();
    diffraction::reset();
    shell::LISPAG = {};
    shell::LISPAG.MAXLIN = 60;
  }
};

void scattered_at(float X, float Y, int IPRINT)
{
  std::complex<float> SX, SY, SZ;
  // kA = 0.5, order 2: three terms keep the listing short.
  diffraction::tank_scattered_factors(
    X, Y, 0.0f, 0.0f, 10.0f, 0.05f, 0.3f, 2, LISTING, IPRINT, SX, SY, SZ);
}

void flow_at(float X, float Y, float A, int IPRINT)
{
  float RVX = 0.0f, RVY = 0.0f;
  diffraction::FLOW(X, Y, 5.0f, -2.0f, A, 0.4f, RVX, RVY, LISTING, IPRINT);
}

bool has(const std::vector<std::string>& LINES, const std::string& TEXT)
{
  return std::find(LINES.begin(), LINES.end(), TEXT) != LINES.end();
}

TEST_F(TankListing, ScatteredWaveAtLevelNine)
{
  scattered_at(12.0f, 5.0f, 9); // outside: coefficients, sums term by term, factors
  scattered_at(3.0f, -4.0f, 9); // inside
  const std::string diff = diffraction_test::compare_with_reference(lines(), "scattered_wave.lis");
  EXPECT_EQ(diff, "");
  EXPECT_EQ(shell::LISPAG.LINES, 0); // not counted by page control
}

TEST_F(TankListing, FlowAtLevelEight)
{
  flow_at(9.0f, 7.5f, 10.0f, 8); // outside, near the side of the wall
  flow_at(5.3f, -1.6f, 0.0f, 8); // radius replaced by 1.0, point inside
  const std::string diff = diffraction_test::compare_with_reference(lines(), "flow.lis");
  EXPECT_EQ(diff, "");
  EXPECT_EQ(shell::LISPAG.LINES, 0);
}

// Which lines each print level brings: the first line of each block, present or absent.
struct LevelCase {
  const char* name;
  bool flow; // FLOW, else the scattered-wave family
  int IPRINT;
  std::vector<std::string> present, absent;
};
void PrintTo(const LevelCase& c, std::ostream* os)
{
  *os << c.name;
}

const std::string ENTER_QNCOF = "     Entering Subroutine QNCOF:";
const std::string ENTER_SCAT = "     Entering Subroutine SCAT.";
const std::string ENTER_SUMS = "     Entering Subroutine SUMS:   ";
const std::string SCAT_INPUTS = "     Input and Related Values:     ";
const std::string Q_TABLE = "    Scattering Coefficients, Qn:";
const std::string TERMS = " Terms of order:   0 (Real,Imag,Mod,Arg)";
const std::string ENTER_FLOW = "     Entering Subroutine FLOW.";
const std::string FLOW_TEST = "     TEST PRINT FROM SUBROUTINE FLOW:";

const LevelCase LEVELS[] = {
  {"ScatteredLevel6", false, 6, {}, {ENTER_QNCOF, ENTER_SCAT, ENTER_SUMS}},
  {"ScatteredLevel7", false, 7, {ENTER_QNCOF, ENTER_SCAT, ENTER_SUMS}, {SCAT_INPUTS, Q_TABLE}},
  {"ScatteredLevel8", false, 8, {SCAT_INPUTS}, {Q_TABLE, TERMS}},
  {"ScatteredLevel9", false, 9, {SCAT_INPUTS, Q_TABLE, TERMS}, {}},
  {"FlowLevel5", true, 5, {}, {ENTER_FLOW}},
  {"FlowLevel6", true, 6, {ENTER_FLOW}, {FLOW_TEST}},
  {"FlowLevel8", true, 8, {ENTER_FLOW, FLOW_TEST}, {}},
};

class TankListingLevels
  : public TankListing
  , public ::testing::WithParamInterface<LevelCase> {};

TEST_P(TankListingLevels, Blocks)
{
  const LevelCase& c = GetParam();
  if (c.flow)
    flow_at(20.0f, 3.0f, 10.0f, c.IPRINT);
  else
    scattered_at(12.0f, 5.0f, c.IPRINT);
  const auto L = lines();
  if (c.present.empty()) {
    EXPECT_TRUE(L.empty()) << L.size() << " lines";
  }
  for (const auto& t : c.present)
    EXPECT_TRUE(has(L, t)) << "missing |" << t << "|";
  for (const auto& t : c.absent)
    EXPECT_FALSE(has(L, t)) << "unexpected |" << t << "|";
}

INSTANTIATE_TEST_SUITE_P(PrintLevels,
                         TankListingLevels,
                         ::testing::ValuesIn(LEVELS),
                         test_support::CaseName());

TEST_F(TankListing, LoweredOrderReportedWhereTheSeriesEnds)
{
  diffraction::PartialWaves HP{}, Q{};
  HP.fill({0.0, -5.0}); // J'_n = 0: zero coefficients from order 4 on
  for (int n = 0; n <= 3; ++n)
    HP[n] = {1.0, -2.0};
  int N = 6;
  diffraction::QNCOF(N, Q, HP, LISTING, 7);
  std::complex<float> SX, SY, SZ;
  diffraction::SCAT(20.0f, 0.0f, 0.0f, 0.0f, 10.0f, 0.1f, 0.0f, Q, SX, SY, SZ, N, LISTING, 7);
  const auto L = lines();
  EXPECT_TRUE(has(L, "     Highest partial wave order:     3"));
  EXPECT_TRUE(has(L, "     Highest partial wave order was:  3"));
}

// The current query forms the flow past the tank for every current option but 2 ("no modified
// flow"); options above 2 form it, with its traces, and keep the current undisturbed.
struct CurrentOptionCase {
  const char* name;
  int CUROPT;
  bool traced; // the flow's entry line listed at the tank print switch 6
  float VX;    // the current at the side of the tank, 1 m/s along x far away
};

constexpr CurrentOptionCase CURRENT_OPTIONS[] = {
  {"DisturbedCurrent", 0, true, 2.0f},
  {"NoModifiedFlow", 2, false, 1.0f},
  {"OptionThreeFormsTheFlowOnly", 3, true, 1.0f},
  {"OptionSevenFormsTheFlowOnly", 7, true, 1.0f},
};

class CurrentOptions
  : public TankListing
  , public ::testing::WithParamInterface<CurrentOptionCase> {
protected:
  void SetUp() override
  {
    TankListing::SetUp();
    input::reset_blocks();
    waves::reset();
    diffraction::install_tank_field();
    input::SEATAB.DEPTH = 50.0f;
    auto& T = input::TANKCM;
    T.tank_flag = 1;
    T.DIAM = 20.0f;
    T.PRSW = 6;
    auto& C = input::CURTAB;
    C.NT = 1;
    C.levels(1) = 2;
    C.dir_flag(1) = 1.0f;
    C.Z(1, 2) = 50.0f;
    C.speed(1, 1) = C.speed(1, 2) = 1.0f;
    waves::WAVSTA.CURFAC = 1.0f;
    waves::WAVSTA.CBETA = 1.0f;
  }
  void TearDown() override
  {
    waves::register_tank_field({});
    TankListing::TearDown();
  }
};

TEST_P(CurrentOptions, FlowFormedUnlessOptionTwo)
{
  const CurrentOptionCase& c = GetParam();
  input::TANKCM.CUROPT = c.CUROPT;
  std::array<float, 3> V{};
  int IERR = 0;
  waves::CURR84(0.0f, std::array<float, 3>{0.0f, 10.0f, 20.0f}, 1, -1, V, IERR);
  EXPECT_EQ(IERR, 0);
  // Single-precision ratios of the potential flow: 1e-6.
  EXPECT_NEAR(V[0], c.VX, 1e-6f);
  EXPECT_NEAR(V[1], 0.0f, 1e-6f);
  EXPECT_EQ(V[2], 0.0f);
  const auto L = lines();
  EXPECT_EQ(has(L, "     Entering Subroutine FLOW."), c.traced);
  EXPECT_EQ(has(L, "     Exit from Subroutine FLOW."), c.traced);
}

INSTANTIATE_TEST_SUITE_P(Kinds,
                         CurrentOptions,
                         ::testing::ValuesIn(CURRENT_OPTIONS),
                         test_support::CaseName());

} // namespace

} // namespace diffraction_listing_test
