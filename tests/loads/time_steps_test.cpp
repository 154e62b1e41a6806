// time_steps_test.cpp: the loop of a member over sea states and steps (DETL84) and its variant
// for a sea summed directly (DETL84_direct): the wave state of each sea state, the load-case
// index ISTAT, IMDRY, the member-load listing, the totals and the history store of a time
// simulation, the values handed to the member loads of a directly summed sea against the whole
// transform, and the error endings. The member loads of a step run for real, on members without
// a diameter and seas without wind: their results are zero here.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "coefficients_support.h"
#include "input/blocks/coftab.h"
#include "input/blocks/curtab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "input/blocks/tankcm.h"
#include "loads/blocks/direct_series.h"
#include "loads/blocks/load_histories.h"
#include "loads/blocks/load_stage.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/coefficients.h"
#include "loads/cuts.h"
#include "loads/direct_points.h"
#include "loads/member_step.h"
#include "loads/member_tasks.h"
#include "loads/point_inputs.h"
#include "loads/simulated_sea_fake.h"
#include "loads/time_steps.h"
#include "loads/wind_loads.h"
#include "loads_support.h"
#include "platform/text.h"
#include "shell/safe.h"
#include "simulation/direct_samples.h"
#include "simulation/direct_sea.h"
#include "simulation/grid_reader.h"
#include "support/case_names.h"
#include "vks/alloc.h"
#include "vks/mdfile.h"
#include "vks/mdword.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace loads_time_steps_test {

namespace {

using Point = std::array<float, 3>;

constexpr float DEPTH = 30.0f;
constexpr int HISTORY_FILE = 7;

int count_lines(const std::vector<std::string>& L, const std::string& TEXT)
{
  return static_cast<int>(
    std::count_if(L.begin(), L.end(), [&](const std::string& l) { return l == TEXT; }));
}

bool has_line(const std::vector<std::string>& L, const std::string& TEXT)
{
  return count_lines(L, TEXT) > 0;
}

//! The start of a step line of the member-load listing: 8X, the step (I4), 5X, the phase (F6.1).
std::string step_start(int ISTEP, const std::string& PHASE)
{
  std::string s = std::string(8, ' ') + std::string(4 - std::to_string(ISTEP).size(), ' ') +
                  std::to_string(ISTEP) + std::string(5, ' ');
  return s + std::string(6 - PHASE.size(), ' ') + PHASE;
}

//! The step lines of a listing: 8 blanks, a step number ending in column 12, reals after it.
std::vector<std::string> step_lines(const std::vector<std::string>& L)
{
  std::vector<std::string> out;
  for (const auto& l : L)
    if (l.size() > 23 && l.compare(0, 8, "        ") == 0 && l[11] >= '0' && l[11] <= '9' &&
        l.find("E+00") != std::string::npos)
      out.push_back(l);
  return out;
}

//! The member from A to B (z from the mudplane), element 1 of a one-element table with
//! external number 101.
void member(const Point& A, const Point& B)
{
  auto& M = loads::MEMBER;
  int IERR = 0;
  loads::tables.allocate(1, 2, IERR);
  ASSERT_EQ(IERR, 0);
  loads::tables.MEMBEX(1) = 101;
  M.IBELM = 1;
  for (int k = 1; k <= 3; ++k) {
    M.P1(k) = A[static_cast<std::size_t>(k - 1)];
    M.P2(k) = B[static_cast<std::size_t>(k - 1)];
  }
  const float dx = B[0] - A[0], dy = B[1] - A[1], dz = B[2] - A[2];
  M.P1P2 = std::sqrt(dx * dx + dy * dy + dz * dz);
  coefficients_test::vertical_member();
  loads::tables.DIAM(1) = M.DIA; // the member table's diameter, as the member loop starts DIA
}

//! The MPRT entries naming the member, with their print codes.
void print_codes(std::initializer_list<int> CODES)
{
  auto& L = input::MEMLST.XMPRT;
  L.count = static_cast<int>(CODES.size());
  int j = 0;
  for (int c : CODES)
    loads::MEMBER.IMPRT(++j) = c;
}

// ---------------------------------------------------------------------------------------------
// Deterministic sea states.
// ---------------------------------------------------------------------------------------------

struct Sea {
  int unit = 1;
  float start = 0.0f, step = 0.0f;
  int NSTEP = 1;
  float heading = 0.0f;
  int IWBUOY = 0;
  int wind = 0, method = 0; // wind profile row and load method
  int wave = 1;
};

class Deterministic : public loads_test::LoadsTest {
protected:
  void SetUp() override
  {
    LoadsTest::SetUp();
    // Wave 1: Airy, H 6 m, T 10 s in 30 m; crest 3 m above and trough 3 m below still water.
    coefficients_test::airy_wave(6.0f, 10.0f, DEPTH);
    auto& S = input::SEATAB;
    S.WAVE(1, input::WAVE_THEORY) = 1.0f;
    S.WAVE(1, input::WAVE_HEIGHT) = 6.0f;
    S.WAVE(1, input::WAVE_PERIOD) = 10.0f;
    S.WEXTR(1, input::WEXTR_CREST) = 3.0f;
    S.WEXTR(1, input::WEXTR_TROUGH) = 3.0f;
    // Wave 2: calm sea.
    S.WAVE(2, input::WAVE_THEORY) = 9.0f;
    S.NWAVE = 2;
    input::EXECTL.LOADFS = 1;
    input::EXECTL.IFPASS = 1;
    waves::WAVSTA.IW = 0;
  }
  //! The sea states in SEAST; NSTAT counts three load cases per step with wind method 1.
  void seas(std::initializer_list<Sea> SEAS)
  {
    auto& S = input::SEATAB;
    int I = 0;
    S.NSTAT = 0;
    for (const Sea& s : SEAS) {
      ++I;
      S.SEAST(I, input::SEAST_WAVE) = static_cast<float>(s.wave);
      S.SEAST(I, input::SEAST_PHASE_UNIT) = static_cast<float>(s.unit);
      S.SEAST(I, input::SEAST_START) = s.start;
      S.SEAST(I, input::SEAST_INCREMENT) = s.step;
      S.SEAST(I, input::SEAST_STEPS) = static_cast<float>(s.NSTEP);
      S.SEAST(I, input::SEAST_HEADING) = s.heading;
      S.SEAST(I, input::SEAST_LOAD_FLAG) = static_cast<float>(s.IWBUOY);
      S.SEAST(I, input::SEAST_KINEMATICS_FACTOR) = 1.0f;
      S.SEAST(I, input::SEAST_CURRENT_FACTOR) = 1.0f;
      S.SEAST(I, input::SEAST_WIND_PROFILE) = static_cast<float>(s.wind);
      S.SEAST(I, input::SEAST_WIND_METHOD) = static_cast<float>(s.method);
      S.NSTAT += s.NSTEP * (s.method == 1 ? 3 : 1);
    }
    S.NSEAST = I;
  }
  int run()
  {
    int IERR = -9;
    loads::DETL84(IERR);
    return IERR;
  }
};

TEST_F(Deterministic, StepsNumberTheirLoadCasesAcrossSeaStatesAndWindCases)
{
  // Sea state 1 names wind with method 1, but the member stays below still water: no wind
  // load, yet each step is followed by two load cases, as for every member.
  member({0, 0, 0}, {0, 0, 20});
  seas({{.unit = 2, .start = 0.0f, .step = 1.0f, .NSTEP = 3, .wind = 1, .method = 1},
        {.unit = 2, .start = 0.0f, .step = 1.0f, .NSTEP = 2}});
  ASSERT_EQ(input::SEATAB.NSTAT, 11);
  // Load cases: sea state 1 steps 1, 4, 7; sea state 2 steps 10, 11. Codes: step 2 of sea
  // state 1 by its load case; all steps of sea state 2; step 1 of every sea state.
  print_codes({4, 11 + 2, 11 + 2 + 1 + 1});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(loads::member_step.ISTAT, 11);
  EXPECT_EQ(loads::wind_loads.IWIND, 0);
  EXPECT_EQ(loads::MEMBER.ISEA, 2);
  EXPECT_EQ(loads::MEMBER.ISTEP, 2);

  const auto L = listing();
  EXPECT_EQ(count_lines(L, "    MEMBER        NO     101  SEA-STATE NO   1"), 1);
  EXPECT_EQ(count_lines(L, "    MEMBER        NO     101  SEA-STATE NO   2"), 1);
  // Step lines in listing order: sea state 1 steps 1 and 2, sea state 2 steps 1 (twice: two
  // cards select it) and 2. Phases at 36 degrees a second.
  std::vector<std::string> steps;
  for (const auto& l : step_lines(L))
    steps.push_back(l.substr(0, 23));
  const std::vector<std::string> expected = {
    step_start(1, "0.0"),
    step_start(2, "36.0"),
    step_start(1, "0.0"),
    step_start(1, "0.0"),
    step_start(2, "36.0"),
  };
  EXPECT_EQ(steps, expected);
}

TEST_F(Deterministic, PhaseUnitsGiveStartAndIncrementInSeconds)
{
  member({0, 0, 0}, {0, 0, 20});
  const float L = waves::WAVTAB.WACO(1, waves::WACO_LENGTH); // wave length of wave 1
  struct Case {
    std::string name;
    Sea sea;
    float T0, DELTAT;
  };
  const Case cases[] = {
    {"degrees", {.unit = 1, .start = 90.0f, .step = 45.0f, .NSTEP = 3}, 2.5f, 1.25f},
    {"seconds", {.unit = 2, .start = 1.0f, .step = 0.5f, .NSTEP = 3}, 1.0f, 0.5f},
    {"wave length", {.unit = 3, .start = L, .step = 0.25f * L, .NSTEP = 3}, 10.0f, 2.5f},
  };
  for (const Case& c : cases) {
    seas({c.sea});
    EXPECT_EQ(run(), 0) << c.name;
    // Float rounding of the start, the two steps and their conversion to seconds.
    EXPECT_NEAR(waves::WAVSTA.TIME, c.T0 + 2.0f * c.DELTAT, 1e-5f) << c.name;
  }
  // Another unit keeps the start and increment of the sea state before it.
  seas({{.unit = 2, .start = 1.0f, .step = 0.5f, .NSTEP = 1},
        {.unit = 7, .start = 50.0f, .step = 50.0f, .NSTEP = 3}});
  EXPECT_EQ(run(), 0);
  EXPECT_FLOAT_EQ(waves::WAVSTA.TIME, 2.0f);
}

TEST_F(Deterministic, TheSeaStateSetsTheWaveStateOfTheQueries)
{
  member({0, 0, 0}, {0, 0, 20});
  auto& S = input::SEATAB;
  seas({{.unit = 2, .NSTEP = 1, .heading = 30.0f, .IWBUOY = 1}});
  S.SEAST(1, input::SEAST_WAVE_FLAG) = 3.0f; // Wheeler stretching
  S.SEAST(1, input::SEAST_CURRENT) = 2.0f;   // current table 2
  S.SEAST(1, input::SEAST_KINEMATICS_FACTOR) = 0.9f;
  S.SEAST(1, input::SEAST_CURRENT_FACTOR) = 0.8f;
  S.SEAST(1, input::SEAST_STRETCHING) = 1.0f; // "no stretching", which Airy waves do not read
  // The member loads look the current up: table 2, still, from the floor to the crest.
  auto& C = input::CURTAB;
  C.NT = 2;
  C.levels(2) = 2;
  C.Z(2, 1) = 0.0f;
  C.Z(2, 2) = DEPTH + 3.0f;
  C.dir_flag(2) = 1.0f;
  C.table_number(2) = 2.0f;
  EXPECT_EQ(run(), 0);
  const auto& W = waves::WAVSTA;
  EXPECT_EQ(W.IW, 1);
  EXPECT_EQ(W.IWTHE, waves::AIRY);
  EXPECT_EQ(W.IWFLG, 3);
  EXPECT_EQ(loads::member_step.ICTAB, 2);
  EXPECT_EQ(loads::member_step.NOSTR, 0);
  EXPECT_FLOAT_EQ(W.H, 6.0f);
  EXPECT_FLOAT_EQ(W.T, 10.0f);
  EXPECT_FLOAT_EQ(W.KINFAC, 0.9f);
  EXPECT_FLOAT_EQ(W.CURFAC, 0.8f);
  EXPECT_NEAR(W.CBETA, std::sqrt(3.0f) / 2.0f, 1e-6f); // float cosine of the heading
  EXPECT_NEAR(W.SBETA, 0.5f, 1e-6f);                   // float sine of the heading
  EXPECT_EQ(loads::member_step.IWBUOY, 1);

  // The Airy variants below Wheeler stretching leave the current unstretched; other theories
  // stretch when column 12 rounds to 0.
  S.SEAST(1, input::SEAST_WAVE_FLAG) = 2.0f;
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(loads::member_step.NOSTR, -1);
  S.SEAST(1, input::SEAST_WAVE) = 2.0f; // the calm sea
  S.SEAST(1, input::SEAST_STRETCHING) = 0.4f;
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(W.IWTHE, waves::CALM_SEA);
  EXPECT_EQ(loads::member_step.NOSTR, 0);
  S.SEAST(1, input::SEAST_STRETCHING) = 0.6f;
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(loads::member_step.NOSTR, -1);
}

TEST_F(Deterministic, WakeAngleOfTheApiRuleByItsOption)
{
  // A member rising at 30 degrees towards +x (elevation 30, azimuth 0), waves at 60 degrees.
  member({0, 0, 0}, {std::sqrt(300.0f), 0, 10});
  loads::MEMBER.THETA = 0.52359878f;
  loads::MEMBER.PHI = 0.0f;
  seas({{.unit = 2, .NSTEP = 1, .heading = 60.0f}});
  input::EXECTL.IAPWAK = 0;
  EXPECT_EQ(run(), 0);
  EXPECT_NEAR(
    loads::coefficient_inputs.member_angle, 60.0f, 1e-4f); // THETA's eight digits, in float
  input::EXECTL.IAPWAK = 1;
  EXPECT_EQ(run(), 0);
  // |asin(cos 60 cos 30)| = asin(0.4330127) = 25.658906 degrees
  EXPECT_NEAR(loads::coefficient_inputs.member_angle, 25.658906f, 1e-4f); // float asin, degrees
  input::EXECTL.IAPWAK = -1; // no wake rule: the angle stays
  loads::coefficient_inputs.member_angle = 7.0f;
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(loads::coefficient_inputs.member_angle, 7.0f);
}

TEST_F(Deterministic, OnlyAMemberThatMayCrossTheSurfaceIsCutAtIt)
{
  // Crest level 33, trough level 27. The cut at the surface lists its entry at print level 6.
  struct Case {
    std::string name;
    Point A, B;
    int tank;
    int IMDRY;
    int cuts;
  };
  const Case cases[] = {
    {"above the crest", {0, 0, 33}, {0, 0, 40}, 0, 1, 0},
    {"below the trough", {0, 0, -5}, {5, 0, 27}, 0, -1, 0},
    {"across the surface", {0, 0, 0}, {0, 0, 40}, 0, 0, 3},
    {"above the crest beside a tank", {0, 0, 34}, {0, 0, 40}, 1, 0, 3}, // tank lifts the crest
  };
  for (const Case& c : cases) {
    shell::SAFE.IPRSW() = 6;
    member(c.A, c.B);
    input::TANKCM.tank_flag = c.tank;
    input::TANKCM.WAVOPT = 2; // the incident wave alone: the surface query needs no tank data
    seas({{.unit = 1, .start = 0.0f, .step = 120.0f, .NSTEP = 3}});
    EXPECT_EQ(run(), 0) << c.name;
    EXPECT_EQ(loads::time_step_state.IMDRY, c.IMDRY) << c.name;
    EXPECT_EQ(loads::member_step.ISTAT, 3) << c.name;
    shell::SAFE.IPRSW() = 0;
    const auto L = listing();
    EXPECT_EQ(count_lines(L, " ENTERING SUBROUTINE WINT84"), c.cuts) << c.name;
    EXPECT_EQ(count_lines(L, " ENTERING SUBROUTINE BINT84"), 3) << c.name; // every step
    EXPECT_EQ(count_lines(L, " ENTERING SUBROUTINE DETL84"), 1) << c.name;
    ASSERT_EQ(test_support::open_replace(6, file("KAVEL.LIS")), 0);
  }
}

struct ListingCase {
  std::string name;
  std::string source;
  int CTID;
  std::string columns; // the column heading's coefficient part; empty: no heading, no lines
  std::string rest;    // the first step line after step and phase; empty: not compared
};

void PrintTo(const ListingCase& c, std::ostream* os)
{
  *os << c.name;
}

class MemberListing
  : public Deterministic
  , public ::testing::WithParamInterface<ListingCase> {};

TEST_P(MemberListing, ColumnsFollowTheCoefficientSource)
{
  const ListingCase c = GetParam();
  // A member above the crest (33): its steps carry no member loads, so the coefficient source
  // set here is the one the listing reads (the member loads of a wet step set their own).
  member({0, 0, 34}, {0, 0, 40});
  seas({{.unit = 1, .start = 0.0f, .step = 90.0f, .NSTEP = 2, .wave = 1}});
  print_codes({input::SEATAB.NSTAT + 1}); // every step of sea state 1
  loads::coefficient_selection.COFSRC = platform::FixedText<10>(c.source);
  loads::MEMBER.CTID = c.CTID;
  EXPECT_EQ(run(), 0);
  const auto L = listing();
  const std::string head =
    "       STEP NO    PHASE      FX          FY          FZ       DIAI      DIAD     ";
  ASSERT_TRUE(has_line(L, "    MEMBER        NO     101  SEA-STATE NO   1"));
  if (c.columns.empty()) {
    for (const auto& l : L)
      EXPECT_EQ(l.find("STEP NO"), std::string::npos) << l;
    return;
  }
  EXPECT_EQ(count_lines(L, head + c.columns), 1);
  const auto steps = step_lines(L);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].substr(0, 23), step_start(1, "0.0"));
  EXPECT_EQ(steps[1].substr(0, 23), step_start(2, "90.0"));
  if (!c.rest.empty()) {
    EXPECT_EQ(steps[0].substr(23), c.rest);
  }
}

INSTANTIATE_TEST_SUITE_P(
  Sources,
  MemberListing,
  ::testing::Values(
    ListingCase{
      "directional",
      "CDIR",
      0,
      "CD1  CD2  CD3  CM1  CM2  CM3",
      "  0.0000E+00  0.0000E+00  0.0000E+000.0000E+000.0000E+00 0.00 0.00 0.00 0.00 0.00 0.00"},
    ListingCase{
      "model",
      "FEM",
      0,
      "CD1  CD2  CD3  CM1  CM2  CM3",
      "  0.0000E+00  0.0000E+00  0.0000E+000.0000E+000.0000E+00 0.00 0.00 0.00 0.00 0.00 0.00"},
    ListingCase{
      "reynolds_tables",
      "FUNC",
      1,
      "CDN  CDL  CMN   ROUGHNUM    RNCD      RNCM",
      "  0.0000E+00  0.0000E+00  0.0000E+00 0.000E+00 0.000E+00 0.00 0.00 0.00   0.00000  0.00E+00  0.00E+00"},
    ListingCase{"kc_tables", "FUNC", 2, "CDN  CDL  CMN   ROUGHNUM    KCCD      KCCM", ""},
    ListingCase{"depth_table",
                "COEF",
                0,
                "CDN  CDL  CMN  A/D",
                "  0.0000E+00  0.0000E+00  0.0000E+00 0.000E+00 0.000E+00 0.00 0.00 0.00"},
    ListingCase{"no_source_without_a_ratio", "", 0, "CDN  CDL  CMN  A/D", ""},
    ListingCase{"diameter_table", "FUNC", 0, "CDN  CDL  CMN  A/D", ""},
    ListingCase{"both_tables", "FUNC", 3, "", ""}),
  test_support::CaseName());

TEST_F(Deterministic, CalmSeaStepsPrintPhaseZero)
{
  member({0, 0, 0}, {0, 0, 20});
  seas({{.unit = 2, .start = 3.0f, .step = 2.5f, .NSTEP = 3, .wave = 2}});
  print_codes({input::SEATAB.NSTAT + input::SEATAB.NSEAST + 1}); // every step of every sea state
  EXPECT_EQ(run(), 0);
  const auto L = listing();
  const auto steps = step_lines(L);
  ASSERT_EQ(steps.size(), 3u);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(steps[static_cast<std::size_t>(k - 1)].substr(0, 23), step_start(k, "0.0"));
}

TEST_F(Deterministic, FailuresEndTheMemberWithItsErrorLines)
{
  member({0, 0, 0}, {0, 0, 20});
  // A sea state that names no wave of the table.
  seas({{.unit = 2, .NSTEP = 1, .wave = 0}});
  EXPECT_EQ(run(), -1);
  // More load cases than the load totals hold: the step beyond them is refused, the totals
  // are not written past their end.
  seas({{.unit = 2, .step = 0.1f, .NSTEP = loads::StructureTotals::MAX_CASES + 1}});
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(loads::member_step.ISTAT, loads::StructureTotals::MAX_CASES + 1);
  const auto L = listing();
  EXPECT_EQ(count_lines(L, " *** ERROR RETURN FROM DETL84"), 2);
  EXPECT_EQ(count_lines(L, "     ERROR FLAG =    -1"), 2);
  EXPECT_TRUE(has_line(L, "     SEA STATE   1 NAMES NO WAVE OF THE WAVE TABLE, WAVE INDEX=     0"));
  EXPECT_TRUE(has_line(
    L, "     LOAD CASE INDEX ISTAT=   10001 BEYOND THE   10000 LOAD CASES OF THE LOAD TOTALS"));
}

// The last guard of a step: the member's loads and the wind's, each finite, may overflow
// together. A pile of D 1 m from the floor to 10 m above still water, in the wave of the
// fixture and a wind of 40 m/s along it; the densities of water and air scaled so that the
// largest moment about y of each part alone, the wave's inertia at 90 and 270 degrees and the
// wind's, is 0.7 of the largest float (both parts are linear in their density; buoyancy off).
// At 90 degrees the two cancel, at 180 the drag of the trough is small, at 270 they add up to
// 1.4 times the largest float: the error names the member's loads at step 3, before its step
// line and its totals.
TEST_F(Deterministic, MemberAndWindLoadsThatOverflowTogetherNameTheMemberAndStep)
{
  member({0, 0, 0}, {0, 0, 40});
  auto& M = loads::MEMBER;
  M.DIA = loads::tables.DIAM(1) = 1.0f;
  input::EXECTL.SEG = 1000.0f; // 20 segments in the wave's length
  auto& W = input::SEAINP.WIND;
  input::INPCNT.WIND_count = 1;
  const float row[8] = {1, 40.0f, 0.0f, 1.0f, 10.0f, 0.12f, 1.0f, 0.0f};
  for (int c = 1; c <= 8; ++c)
    W(1, c) = row[c - 1];
  auto& C = input::COFTAB;
  C.CDWR_rows = 1;
  C.CDWR(1, input::CDWR_CDX) = 1.0f;
  C.CDWR(1, input::CDWR_CDZ) = 1.0f;
  auto& X = input::EXECTL;

  // Each part alone at 270 degrees, at the densities of the fixture.
  seas({{.unit = 1, .start = 270.0f, .NSTEP = 1, .IWBUOY = 1}});
  ASSERT_EQ(run(), 0);
  const float WAVE = loads::member_step.XMTOT[1];
  seas({{.unit = 1, .start = 270.0f, .NSTEP = 1, .IWBUOY = 1, .wind = 1}});
  ASSERT_EQ(run(), 0);
  const float WIND = loads::wind_loads.VWMOMT(2);
  ASSERT_GT(WAVE, 1.0e5f); // the inertia's moment, positive at 270 degrees
  ASSERT_GT(WIND, 1.0e3f); // the wind's, along the same axis
  const float TARGET = 0.7f * std::numeric_limits<float>::max();
  X.RHOW *= TARGET / WAVE;
  X.RHOA *= TARGET / WIND;

  // Scaled, each part alone keeps the run normal: only their sum overflows.
  seas({{.unit = 1, .start = 90.0f, .step = 90.0f, .NSTEP = 3, .IWBUOY = 1}});
  loads::totals.clear();
  ASSERT_EQ(run(), 0);
  EXPECT_GT(loads::member_step.XMTOT[1], 0.6f * std::numeric_limits<float>::max());
  seas({{.unit = 1, .start = 90.0f, .step = 90.0f, .NSTEP = 3, .IWBUOY = 1, .wind = 1}});
  const float RHOW = X.RHOW;
  X.RHOW = 1025.0f;
  loads::totals.clear(); // each run adds to the totals
  ASSERT_EQ(run(), 0);
  EXPECT_GT(loads::wind_loads.VWMOMT(2), 0.6f * std::numeric_limits<float>::max());
  X.RHOW = RHOW;

  ASSERT_EQ(test_support::open_replace(6, file("KAVEL.LIS")), 0);
  loads::totals.clear();
  print_codes({input::SEATAB.NSTAT + input::SEATAB.NSEAST + 1}); // every step
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(M.ISTEP, 3);
  const auto L = listing();
  const auto at = std::find(L.begin(),
                            L.end(),
                            " *** ERROR: THE LOADS OF MEMBER NO.       101 ARE NOT FINITE IN SEA "
                            "STATE NO.   1, STEP NO.    3");
  ASSERT_NE(at, L.end());
  ASSERT_GE(L.end() - at, 5);
  EXPECT_EQ(at[3], " *** ERROR RETURN FROM DETL84");
  EXPECT_EQ(at[4], "     ERROR FLAG =    -1");
  // Steps 1 and 2 are listed and in the totals; step 3 is neither.
  EXPECT_EQ(step_lines(L).size(), 2u);
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(loads::totals.LCTOT(3, k), 0.0f) << k;
  for (const std::string& l : L) {
    EXPECT_EQ(l.find("Inf"), std::string::npos) << l;
    EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
  }
}

// ---------------------------------------------------------------------------------------------
// Time simulation: the history store.
// ---------------------------------------------------------------------------------------------

//! A still simulated sea: the surface at still water everywhere, the particles at rest.
void still_surface(std::span<const float, 3>, float& ZW, int& IERR)
{
  ZW = DEPTH;
  IERR = 0;
}
//! A surface that cannot be had.
void failing_surface(std::span<const float, 3>, float&, int& IERR)
{
  IERR = -1;
}
void still_kinematics(std::span<const float, 3>, int& IERR)
{
  for (int k = 1; k <= 3; ++k)
    waves::WAVSTA.WVEL(k) = waves::WAVSTA.WACC(k) = 0.0f;
  IERR = 0;
}

class Simulation : public loads_test::LoadsTest {
protected:
  void SetUp() override
  {
    LoadsTest::SetUp();
    std::string name(8, ' ');
    platform::FixedText<8> status("SCRATCH");
    vks::MAOP02(HISTORY_FILE, 1, 15, platform::Chars(name.data(), 8), status);
    ASSERT_EQ(shell::SAFE.IERR(), 0);
    loads::load_stage.history_file = HISTORY_FILE;
    input::EXECTL.LOADFS = 3;
    input::EXECTL.IFPASS = 1;
    input::SEATAB.DEPTH = DEPTH;
    input::SEATAB.NSEAST = 1;
    loads::type_block.ISETYP = 3;
    loads::type_block.ISEL = 2;
    // The member loads of a step ask the simulated sea for its surface and kinematics at
    // their points: a still sea is faked (zero loads of members without a diameter).
    loads_test::sea_fakes.grid_surface = &still_surface;
    loads_test::sea_fakes.grid_kinematics = &still_kinematics;
    waves::WAVSTA.H = 4.0f; // HS: crest 36, trough 24
    waves::WAVSTA.T = 8.0f;
    // The wave length of TZ, as the set-up of the simulated sea state leaves it: the member
    // loads divide the member by it.
    waves::WAVTAB.WACO(1, waves::WACO_LENGTH) = 96.0f;
  }
  //! The simulated sea state's row: start, steps, increment; and the history area for it.
  void steps(float T0, int NSTEP, float DT)
  {
    auto& S = input::SEATAB;
    S.SEASTS(input::SEASTS_START) = T0;
    S.SEASTS(input::SEASTS_STEPS) = static_cast<float>(NSTEP);
    S.SEASTS(input::SEASTS_INCREMENT) = DT;
    S.NSTAT = NSTEP;
    reserve_area(NSTEP);
  }
  //! The history area for NSTEP steps, laid out and zeroed as the set-up of the pass leaves it.
  void reserve_area(int NSTEP)
  {
    auto& H = loads::history_area;
    H = {};
    const int LAST = vks::IFNW03(HISTORY_FILE, 1);
    if (LAST > 0)
      vks::REMD03(HISTORY_FILE, 1, LAST);
    H.NWORDS = 12 * 20 * (3 * NSTEP + 12) + 6 * NSTEP;
    int F = HISTORY_FILE;
    H.B0 = vks::IAMD03(F, H.NWORDS);
    ASSERT_GT(H.B0, 0);
    H.B = H.B0 + 6 * NSTEP;
    H.NSTEP = NSTEP;
    H.MAXMEM = 20;
    H.NUMMEM = 0;
    fill(H.B0, H.NWORDS, 0.0f);
  }
  static int total_word(int k) { return loads::history_area.B0 + 6 * (k - 1); }
  static int member_word(int m) { return loads::member_header_word(loads::history_area, m); }
  std::vector<int> words(int FROM, int N)
  {
    std::vector<int> w(static_cast<std::size_t>(N));
    vks::MARD02(HISTORY_FILE, FROM, N, w);
    EXPECT_EQ(shell::SAFE.IERR(), 0);
    return w;
  }
  void fill(int FROM, int N, float V)
  {
    vks::MDAC02(HISTORY_FILE, FROM, N, V);
    ASSERT_EQ(shell::SAFE.IERR(), 0);
  }
  int run()
  {
    int IERR = -9;
    loads::DETL84(IERR);
    return IERR;
  }
};

TEST_F(Simulation, SelectedMembersStoreTheirHistoryInTheirSlots)
{
  constexpr int NSTEP = 4;
  steps(0.0f, NSTEP, 0.5f);
  const auto& H = loads::history_area;
  ASSERT_GT(H.B0, 0);
  // Every word of the area that the layout names gets a mark first.
  const int AREA = 6 * NSTEP + 12 + H.MAXMEM * (12 + 3 * NSTEP);
  const float MARK = 7.0f;
  fill(H.B0, AREA, MARK);

  // Three members below the trough; the first and the third are named by a print card.
  const int EXTERNAL[] = {11, 12, 13};
  for (int m = 0; m < 3; ++m) {
    member({0, 0, 0}, {0, 0, 20});
    loads::tables.MEMBEX(1) = EXTERNAL[m];
    print_codes({m == 1 ? 0 : 1});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(loads::member_step.ISTAT, NSTEP);
  }
  EXPECT_EQ(H.NUMMEM, 2);

  // The totals: read, added to (zero here) and written back, every step.
  for (int k = 1; k <= NSTEP; ++k)
    for (int w : words(total_word(k), 6))
      EXPECT_EQ(std::bit_cast<float>(w), MARK);
  // The store header and the two member headers (integers), the step records (reals).
  const std::vector<int> store = words(H.B, 12);
  EXPECT_EQ(store, (std::vector<int>{20, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(words(member_word(1), 12), (std::vector<int>{3, 2, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(words(member_word(2), 12), (std::vector<int>{3, 2, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  for (int m = 1; m <= 2; ++m)
    for (int w : words(member_word(m) + 12, 3 * NSTEP))
      EXPECT_EQ(std::bit_cast<float>(w), 0.0f);
  // Slot 3 is untouched.
  for (int w : words(member_word(3), 12 + 3 * NSTEP))
    EXPECT_EQ(std::bit_cast<float>(w), MARK);

  const auto L = listing();
  EXPECT_EQ(count_lines(L, "       SAVING OF MEMBER LOAD HISTORY FOR THIS MEMBER"), 2);
  EXPECT_EQ(count_lines(L, "    MEMBER        NO      11  SEA-STATE NO   1"), 1);
  EXPECT_EQ(count_lines(L, "    MEMBER        NO      12  SEA-STATE NO   1"), 0);
  // No column heading or step lines in a time simulation.
  for (const auto& l : L)
    EXPECT_EQ(l.find("STEP NO"), std::string::npos);
}

TEST_F(Simulation, AMemberBeyondTheSlotsIsWarnedAndNotStored)
{
  steps(0.0f, 2, 0.5f);
  auto& H = loads::history_area;
  const int AREA = 6 * 2 + 12 + H.MAXMEM * (12 + 3 * 2);
  fill(H.B0, AREA, 7.0f);
  H.NUMMEM = 20;
  member({0, 0, 0}, {0, 0, 20});
  print_codes({1});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(H.NUMMEM, 21);
  for (int w : words(H.B, AREA - 6 * 2))
    EXPECT_EQ(std::bit_cast<float>(w), 7.0f);
  const auto L = listing();
  EXPECT_TRUE(
    has_line(L, "       *** WARNING *** NO MORE SPACE FOR SAVING OF MEMBER LOAD HISTORY:"));
  EXPECT_TRUE(has_line(L, "                    NUMMEM =  21  MAXMEM =  20"));
}

TEST_F(Simulation, FailuresEndTheMemberWithItsErrorLines)
{
  // No history area reserved.
  input::SEATAB.SEASTS(input::SEASTS_STEPS) = 2.0f;
  member({0, 0, 0}, {0, 0, 20});
  EXPECT_EQ(run(), -1);
  // More steps than the area holds.
  steps(0.0f, 2, 0.5f);
  input::SEATAB.SEASTS(input::SEASTS_STEPS) = 3.0f;
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(loads::member_step.ISTAT, 3);
  // A member across the surface where the simulated sea's surface cannot be had to cut it at.
  loads_test::sea_fakes.grid_surface = &failing_surface;
  steps(0.0f, 2, 0.5f);
  member({0, 0, 0}, {0, 0, 40});
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(loads::member_step.ISTAT, 1);
  loads_test::sea_fakes.grid_surface = &still_surface;
  // A history file that cannot be read.
  vks::MACL02(HISTORY_FILE);
  shell::SAFE.IERR() = 0;
  member({0, 0, 0}, {0, 0, 20});
  EXPECT_EQ(run(), -1);
  shell::SAFE.IERR() = 0;

  const auto L = listing();
  EXPECT_EQ(count_lines(L, " *** ERROR RETURN FROM DETL84"), 4);
  EXPECT_EQ(count_lines(L, " *** ERROR RETURN FROM SURINT"), 1);
  EXPECT_EQ(
    count_lines(L, "     NO LOAD HISTORY AREA FOR STEP ISTAT=       1 (STEPS RESERVED:       0)"),
    1);
  EXPECT_EQ(
    count_lines(L, "     NO LOAD HISTORY AREA FOR STEP ISTAT=       3 (STEPS RESERVED:       2)"),
    1);
}

// ---------------------------------------------------------------------------------------------
// A sea summed directly at the member's points.
// ---------------------------------------------------------------------------------------------

class Direct : public Simulation {
protected:
  void SetUp() override
  {
    Simulation::SetUp();
    // Pierson-Moskowitz HS 4 m, TZ 8 s, one direction, 64 samples TCUT / 2 = 1 s apart.
    auto& S = input::SEATAB;
    S.WAVGEN(input::WAVGEN_ISPECT) = 1.0f;
    S.WAVGEN(input::WAVGEN_NELDIR) = 1.0f;
    S.WAVGEN(input::WAVGEN_SEED) = 3.0f;
    S.WAVGEN(input::WAVGEN_TCUT) = 2.0f;
    S.WAVGEN(input::WAVGEN_HS) = 4.0f;
    S.WAVGEN(input::WAVGEN_TZ) = 8.0f;
    S.WAVGEN(input::WAVGEN_FFT_EXPONENT) = 6.0f;
    S.WAVGEN(input::WAVGEN_EPART1) = 1.0f;
    S.WAVGEN(input::WAVGEN_TIME_STEP) = 1.0f;
    S.SEASTS(input::SEASTS_ROTATION) = 30.0f; // heading
    S.SEASTS(input::SEASTS_HS) = 4.0f;
    S.SEASTS(input::SEASTS_TZ) = 8.0f;
    std::vector<float> words(22);
    for (int k = 1; k <= 22; ++k)
      words[static_cast<std::size_t>(k - 1)] = S.WAVGEN(k);
    int IERR = 0;
    simulation::GRISDS(5, DEPTH, 9.81f, words, IERR);
    ASSERT_EQ(IERR, 0);
    simulation::SETSIM(5, IERR); // the rotations and the wave state of the sea state
    ASSERT_EQ(IERR, 0);
    reskin.assign(static_cast<std::size_t>(MPOINT + 1) * 7, 0.0f);
  }
  int run()
  {
    int IERR = -9;
    loads::DETL84_direct(IERR);
    return IERR;
  }
  //! The whole transform the direct sums are held against: the whole series at the structure
  //! point X by IRRKIN, interpolated at TIME between the samples 1 s apart; the elevation as a
  //! z from the mudplane.
  std::array<float, 7> whole_transform(const platform::Array1<float, 3>& X, float TIME)
  {
    const auto& R = simulation::GRIDRD;
    const float XG = R.ROT1(1, 1) * X(1) + R.ROT1(1, 2) * X(2);
    const float YG = R.ROT1(2, 1) * X(1) + R.ROT1(2, 2) * X(2);
    float Z = X(3) - DEPTH;
    const std::vector<float> DIRANG{0.0f};
    int IERR = 0;
    const platform::View2<float> RS(reskin.data(), MPOINT + 1, 7);
    simulation::IRRKIN(XG, YG, Z, 1, DIRANG, NORAN, 6, MPOINT, DELOM, RS, IERR);
    const int i = std::min(static_cast<int>(TIME) + 1, MPOINT);
    const float f = (TIME - static_cast<float>(i - 1)) / 1.0f;
    std::array<float, 7> V{};
    for (int q = 1; q <= 7; ++q) {
      const float d = RS(i + 1, q) - RS(i, q);
      V[static_cast<std::size_t>(q - 1)] = std::fabs(d) < 1.0E-6f ? RS(i, q) : RS(i, q) + f * d;
    }
    V[0] += DEPTH;
    return V;
  }
  static constexpr int MPOINT = 64;
  static constexpr int NORAN = 33;
  const float DELOM = 6.2831855f * (1.0f / 2.0f) / 32.0f;
  std::vector<float> reskin;
};

//! Agreement of the direct sums and the whole transform: 1e-4 of the sea's scale (elevations
//! of metres, velocities of m/s) holds the single-precision transform's rounding.
void expect_same(const std::array<float, 7>& A, const std::array<float, 7>& B, const char* WHAT)
{
  for (std::size_t q = 0; q < 7; ++q)
    EXPECT_NEAR(A[q], B[q], 1.0e-4f) << WHAT << " value " << q + 1;
}

TEST_F(Direct, PointValuesAgreeWithTheWholeTransform)
{
  // A pile from below the floor through the surface, 2.5 s steps from 3.2 s: steps between the
  // samples, cut at the mudplane and at the surface of the summed sea.
  steps(3.2f, 9, 2.5f);
  member({12, -7, -2}, {12, -7, 40});
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(loads::time_step_state.IMDRY, 0);
  EXPECT_EQ(loads::member_step.ISTAT, 9);
  const float TIME = 3.2f + 8.0f * 2.5f;
  EXPECT_FLOAT_EQ(waves::WAVSTA.TIME, TIME);
  const auto& M = loads::MEMBER;
  const auto& P = loads::direct_points;
  EXPECT_FLOAT_EQ(M.XP1(3), 0.0f);
  EXPECT_FLOAT_EQ(M.DIST1, 2.0f);
  // End 2 lies on the surface of the summed sea, within the cut's tolerance of the length.
  EXPECT_NEAR(P.END2[0], M.XP2(3), 1.0e-4f * 40.0f);
  // Float rounding of lengths of some 40 m.
  EXPECT_NEAR(M.XLENG, M.XP2(3) - M.XP1(3), 1e-4f);
  EXPECT_NEAR(M.DIST2, 40.0f - M.XP2(3), 1e-4f);
  expect_same(P.END1, whole_transform(M.XP1, TIME), "end 1");
  expect_same(P.END2, whole_transform(M.XP2, TIME), "end 2");
  platform::Array1<float, 3> MID{};
  for (int k = 1; k <= 3; ++k)
    MID(k) = 0.5f * (M.XP1(k) + M.XP2(k));
  expect_same(P.MID, whole_transform(MID, TIME), "midpoint");
}

TEST_F(Direct, AMemberBelowTheTroughGetsItsMidpointWithoutACut)
{
  steps(0.5f, 3, 1.0f);
  member({3, 4, 2}, {9, 4, 20}); // wholly below the trough level 24
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(loads::time_step_state.IMDRY, -1);
  const auto& M = loads::MEMBER;
  EXPECT_FLOAT_EQ(M.XP2(3), 20.0f); // not cut
  expect_same(loads::direct_points.MID,
              whole_transform(
                [] {
                  platform::Array1<float, 3> X{};
                  X(1) = 6.0f;
                  X(2) = 4.0f;
                  X(3) = 11.0f;
                  return X;
                }(),
                2.5f),
              "midpoint");
}

TEST_F(Direct, AStepAtASampleTimeTakesThatSample)
{
  steps(5.0f, 1, 1.0f);
  member({3, 4, 2}, {9, 4, 20});
  ASSERT_EQ(run(), 0);
  std::array<float, 7> V0{}, V1{};
  int IERR = 0;
  const float XP[3] = {3.0f, 4.0f, 2.0f};
  loads::DirectSeries S;
  S.NDIR = 1;
  S.NORAN = NORAN;
  S.MPOINT = MPOINT;
  S.DELOM = DELOM;
  simulation::direct_samples_at(S, XP, 6, 7, V0, V1, IERR); // samples 5 and 6
  V0[0] += DEPTH;
  EXPECT_EQ(loads::direct_points.END1, V0);
}

TEST_F(Direct, ALoadTimeOutsideTheSamplesIsAnError)
{
  member({3, 4, 2}, {9, 4, 20});
  // The last sample lies at 64 s: a step exactly there uses the last interval.
  steps(62.0f, 3, 1.0f);
  EXPECT_EQ(run(), 0);
  // One step further has no samples: an error, not an extrapolation.
  steps(62.0f, 4, 1.0f);
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(loads::member_step.ISTAT, 4);
  // Before the first sample likewise.
  steps(-0.5f, 1, 1.0f);
  EXPECT_EQ(run(), -1);
  const auto L = listing();
  EXPECT_EQ(count_lines(L, " *** ERROR RETURN FROM DETL84"), 2);
  EXPECT_TRUE(has_line(
    L, "     LOAD TIME OUTSIDE THE SIMULATED SERIES, TIME=  65.00     SERIES LENGTH=  64.00"));
  EXPECT_TRUE(has_line(
    L, "     LOAD TIME OUTSIDE THE SIMULATED SERIES, TIME=-0.5000     SERIES LENGTH=  64.00"));
}

// ---------------------------------------------------------------------------------------------
// Whole series and vector sums against the plain direct sums.
// ---------------------------------------------------------------------------------------------

//! A sea of realistic length: Pierson-Moskowitz Hs 6 m, Tz 8 s, cut off at 1 s, 2^10 samples
//! (513 components), in one direction or five, in the 30 m of the fixture (components from
//! shallow to deep water: k d from 0 to 120).
class DirectSeries : public Direct {
protected:
  void sea(int NDIR)
  {
    auto& S = input::SEATAB;
    S.WAVGEN(input::WAVGEN_NELDIR) = static_cast<float>(NDIR);
    S.WAVGEN(input::WAVGEN_TCUT) = 1.0f;
    S.WAVGEN(input::WAVGEN_HS) = 6.0f;
    S.WAVGEN(input::WAVGEN_FFT_EXPONENT) = 10.0f;
    for (int k = 16; k <= 20; ++k)
      S.WAVGEN(k) = NDIR == 1 ? (k == 16 ? 1.0f : 0.0f) : 0.2f;
    S.WAVGEN(input::WAVGEN_TIME_STEP) = 0.5f;
    std::vector<float> words(22);
    for (int k = 1; k <= 22; ++k)
      words[static_cast<std::size_t>(k - 1)] = S.WAVGEN(k);
    int IERR = 0;
    simulation::GRISDS(5, DEPTH, 9.81f, words, IERR);
    ASSERT_EQ(IERR, 0);
    simulation::SETSIM(5, IERR);
    ASSERT_EQ(IERR, 0);
    series.NDIR = NDIR;
    series.DIRANG =
      NDIR == 1 ? std::array<float, 5>{}
                : std::array<float, 5>{-1.5707964f, -0.78539819f, 0.0f, 0.78539819f, 1.5707964f};
    series.MPOINT = 1024;
    series.NORAN = 513;
    series.DELOM = 6.2831855f / 512.0f;
  }
  loads::DirectSeries series;
};

//! The largest difference of each value over all samples, relative to the largest reference
//! value of that quantity.
struct Agreement {
  std::array<double, 7> largest{}, difference{};
  void add(const std::array<float, 7>& REF, const std::array<float, 7>& NEW)
  {
    for (std::size_t q = 0; q < 7; ++q) {
      largest[q] = std::max(largest[q], static_cast<double>(std::fabs(REF[q])));
      difference[q] = std::max(difference[q], static_cast<double>(std::fabs(NEW[q] - REF[q])));
    }
  }
  //! worst() in the form 1.23e-07, for the test's properties.
  std::string worst_text() const
  {
    char b[32];
    std::snprintf(b, sizeof b, "%.2e", worst());
    return b;
  }
  double worst() const
  {
    double w = 0.0;
    for (std::size_t q = 0; q < 7; ++q)
      if (largest[q] > 0.0)
        w = std::max(w, difference[q] / largest[q]);
    return w;
  }
};

TEST_F(DirectSeries, WholeSeriesAndVectorSumsEqualThePlainSums)
{
  struct Case {
    const char* name;
    float X, Y, Z; // wave frame, z from still water
  };
  // Below the trough (fixed points: the whole series), near and above still water (points that
  // move with the surface: the vector sums), far from the origin (phases k x' of hundreds of
  // radians, which the sine's reduction must keep).
  const Case cases[] = {{"below the trough", 7.0f, -3.0f, -20.0f},
                        {"at the floor", -11.0f, 4.0f, -30.0f},
                        {"just below still water", 12.5f, 8.0f, -0.4f},
                        {"above still water", -4.0f, 9.0f, 1.7f},
                        {"far off", 61.0f, -47.0f, -2.0f}};
  for (int NDIR : {1, 5}) {
    sea(NDIR);
    std::vector<float> SERIES(7u * 1025u);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << ", " << NDIR << " directions");
      Agreement whole, sums;
      int IERR = 0;
      simulation::direct_sample_series(
        c.X, c.Y, c.Z, NDIR, series.DIRANG, 513, 1024, series.DELOM, SERIES, IERR);
      ASSERT_EQ(IERR, 0);
      for (int I = 1; I <= 1024; ++I) {
        std::array<float, 7> R0{}, R1{}, V0{}, V1{}, E0{}, E1{};
        loads_test::plain_sample_pair(c.X, c.Y, c.Z, series, I, 7, R0, R1);
        std::array<float, 7> W1{};
        std::copy_n(SERIES.begin() + 7 * I, 7, W1.begin());
        whole.add(R1, W1);
        simulation::direct_sample_pair(
          c.X, c.Y, c.Z, NDIR, series.DIRANG, 513, 1024, series.DELOM, I, 7, V0, V1, IERR);
        sums.add(R0, V0);
        sums.add(R1, V1);
        // The elevation alone: the same sum.
        simulation::direct_sample_pair(
          c.X, c.Y, c.Z, NDIR, series.DIRANG, 513, 1024, series.DELOM, I, 1, E0, E1, IERR);
        EXPECT_EQ(E0[0], V0[0]);
        EXPECT_EQ(E1[0], V1[0]);
      }
      ASSERT_EQ(IERR, 0);
      // The series repeats its first sample at the end.
      for (std::size_t q = 0; q < 7; ++q)
        EXPECT_EQ(SERIES[7 * 1024 + q], SERIES[q]);
      // Both ways round differently from the plain sums (single-precision transform, polynomial
      // sines and exponentials, the phase k x' rounded apart from the random phase); 1e-5 of
      // the largest value of each quantity is the bound the loads must keep (measured: a few
      // 1e-7).
      EXPECT_LT(whole.worst(), 1.0e-5);
      EXPECT_LT(sums.worst(), 1.0e-5);
      ::testing::Test::RecordProperty(std::string("whole series, ") + c.name + ", NDIR " +
                                        std::to_string(NDIR),
                                      whole.worst_text());
      ::testing::Test::RecordProperty(std::string("vector sums, ") + c.name + ", NDIR " +
                                        std::to_string(NDIR),
                                      sums.worst_text());
      for (std::size_t q = 0; q < 7; ++q)
        if (NDIR > 1 || (q != 2 && q != 5)) {
          EXPECT_GT(whole.largest[q], 0.0) << "value " << q + 1;
        }
    }
  }
}

TEST_F(DirectSeries, TheMemberStepsKeepThePlainSumsPointValues)
{
  // A member's steps with the whole series (fixed points) and the vector sums (moving points)
  // against the same steps summed plainly: the values at the ends and the midpoint and the cut
  // at the surface of every step. A member below the trough (every point fixed), an inclined
  // member through the surface (its lower end fixed, the cut end, the midpoint and the trial
  // points of the cut moving) and a vertical pile through it (the trial points take the
  // elevation of the ends' series).
  struct Case {
    const char* name;
    Point A, B;
  };
  const Case cases[] = {{"below the trough", {3, 4, 2}, {9, 4, 20}},
                        {"inclined through the surface", {-6, 2, 20}, {8, -5, 40}},
                        {"vertical through the surface", {12, -7, -2}, {12, -7, 40}}};
  sea(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    member(c.A, c.B);
    Agreement ends, cut;
    int cuts = 0;
    // Runs of 120 steps of 0.5 s (enough for the whole series of the fixed points and for the
    // interpolation along the member to pay), their last steps 7.3 s apart compared.
    for (int k = 0; k < 12; ++k) {
      const float T0 = 1.3f + 7.3f * static_cast<float>(k);
      std::array<std::array<float, 7>, 3> ref{}, now{};
      std::array<float, 7> gref{}, gnow{};
      for (int way = 0; way < 2; ++way) {
        // The reference takes the simulated sea's place, summed step by step; then the
        // simulated sea itself, with its whole series.
        loads_test::sea_fakes.direct_samples = way == 0 ? &loads_test::plain_samples_at : nullptr;
        steps(T0, 120, 0.5f);
        ASSERT_EQ(run(), 0);
        const auto& P = loads::direct_points;
        const auto& M = loads::MEMBER;
        (way == 0 ? ref : now) = {P.END1, P.END2, P.MID};
        (way == 0 ? gref
                  : gnow) = {M.XP1(1), M.XP1(2), M.XP1(3), M.XP2(1), M.XP2(2), M.XP2(3), M.XLENG};
      }
      for (const auto& v : {0, 1, 2})
        ends.add(ref[static_cast<std::size_t>(v)], now[static_cast<std::size_t>(v)]);
      cut.add(gref, gnow);
      cuts += gref[6] < loads::MEMBER.P1P2 - 0.01f ? 1 : 0;
    }
    // The loads' bound on the series' rounding, as above (measured: a few 1e-7).
    EXPECT_LT(ends.worst(), 1.0e-5);
    // The cut's points agree to the bisection's own tolerance, 1e-4 of the member's length.
    for (std::size_t q = 0; q < 7; ++q)
      EXPECT_LE(cut.difference[q], 1.0e-4 * loads::MEMBER.P1P2) << "geometry value " << q;
    ::testing::Test::RecordProperty(std::string("member steps, ") + c.name, ends.worst_text());
    if (std::string(c.name) != "below the trough") {
      EXPECT_GT(cuts, 3) << "the surface cuts the member at most steps";
    }
  }
}

} // namespace

} // namespace loads_time_steps_test
