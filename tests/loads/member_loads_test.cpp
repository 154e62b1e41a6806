// member_loads_test.cpp: MLOA84, the loads of a member at one step, on a vertical pile D 1 m
// from the floor to 40 m in 30 m of water under an Airy wave H 6 m, T 10 s (rho 1025, g 9.81,
// default coefficients CD 0.7, CM 2.0, SEG 1000 so that the wet part has 20 segments): the
// inertia, drag, buoyancy, current and marine-growth totals of one step, the records and node
// loads it writes, and its failures; and MLOA84_direct, which takes the end and midpoint values
// handed over and sums the sea at its other load points.
#include <array>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/curtab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seatab.h"
#include "interface/loads_file.h"
#include "loads/blocks/load_stage.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/coefficients_support.h"
#include "loads/cuts.h"
#include "loads/direct_points.h"
#include "loads/member_step.h"
#include "loads/member_tasks.h"
#include "loads/simulated_sea_fake.h"
#include "loads_support.h"
#include "platform/recio.h"
#include "support/case_names.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace loads_member_loads_test {

namespace {

using loads_test::IFLOAD;
using loads_test::named;
using loads_test::read_interface_file;
using loads_test::Record;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float RHOG = 1025.0f * 9.81f;
constexpr float PI = std::numbers::pi_v<float>;

//! Fixture: the pile as the member loop and the time stepping leave it before a step (structure
//! on cards, one occurrence, one depth, one load case), wave 1 Airy H 6 T 10 at depth 30.
class PileLoads : public loads_test::LoadsTest {
protected:
  void SetUp() override
  {
    LoadsTest::SetUp();
    coefficients_test::airy_wave(6.0f, 10.0f, 30.0f);
    input::EXECTL.SEG = 1000.0f;
    input::SEATAB.NSEAST = 1;
    loads_test::single_member({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 40.0f}, 1.0f);
    coefficients_test::vertical_member();
    loads::member_step.ISTAT = 1;
    loads::load_stage.IFLOAD = IFLOAD;
  }

  //! One step at the phase PHASE [deg] of the wave: the working member reset, cut at the
  //! mudplane and at the surface, then loaded. The status of MLOA84.
  int step(float PHASE)
  {
    waves::WAVSTA.TIME = PHASE / 360.0f * waves::WAVSTA.T;
    loads_test::whole_member();
    int IERR = 0, NOTEXP = 0;
    loads::BINT84(IERR);
    loads::WINT84(NOTEXP, IERR);
    EXPECT_EQ(IERR, 0);
    EXPECT_EQ(NOTEXP, 0);
    loads::MLOA84(IERR);
    return IERR;
  }
};

//! A uniform current table 1 of SPEED along the heading from the floor to LEVEL.
void uniform_current(float SPEED, float LEVEL = 30.0f)
{
  input::CURTAB_Block& C = input::CURTAB;
  C.NT = 1;
  C.levels(1) = 2;
  C.Z(1, 1) = 0.0f;
  C.Z(1, 2) = LEVEL;
  C.speed(1, 1) = C.speed(1, 2) = SPEED;
  C.dir_flag(1) = 1.0f;
  C.table_number(1) = 1.0f;
  loads::member_step.ICTAB = 1;
}

// ---------------------------------------------------------------------------------------------
// The totals of one step. Expected values: the pass's own algorithm evaluated independently in
// double precision (trapezoid over 20 segments, bisection cut within 1.0E-4 of the length);
// where a closed form exists it is given beside, to show the size of the discretisation error.

struct StepCase {
  const char* name;
  float H;       // 0: calm sea
  int IWFLG;     // Airy variant: 1 constant above still water, 2 extrapolated, 3 Wheeler
  float PHASE;   // [deg]
  float CURRENT; // uniform current speed along the heading, 0 none
  float CURFAC, KINFAC;
  float FX, MY, FZ; // expected FMTOT x, XMTOT y, FMTOT z; NaN: not checked
};
void PrintTo(const StepCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

// Buoyancy pi/4 D^2 rho g times the wet length: 33 m at the crest, 30 at still water, 27 at the
// trough; carried by the end pressure at the bottom, as the pile is vertical.
constexpr StepCase STEP_CASES[] = {
  // Inertia, drag 0 at zero velocity (closed form 41 667.7 N, 707 648.9 N m).
  {"inertia at 90 deg", 6.0f, 1, 90.0f, 0.0f, 1.0f, 1.0f, -41684.0f, -707713.7f, 236921.2f},
  {"inertia at 270 deg", 6.0f, 1, 270.0f, 0.0f, 1.0f, 1.0f, 41684.0f, 707713.7f, 236921.2f},
  // Drag at the crest and the trough, inertia 0 there.
  {"crest constant above still water", 6.0f, 1, 0.0f, 0.0f, 1.0f, 1.0f, 26387.9f, NaN, 260613.4f},
  {"crest extrapolated", 6.0f, 2, 0.0f, 0.0f, 1.0f, 1.0f, 27080.0f, NaN, 260613.4f},
  {"crest Wheeler", 6.0f, 3, 0.0f, 0.0f, 1.0f, 1.0f, 23611.6f, NaN, 260613.4f},
  {"trough constant", 6.0f, 1, 180.0f, 0.0f, 1.0f, 1.0f, -17061.3f, NaN, 213229.1f},
  {"trough Wheeler", 6.0f, 3, 180.0f, 0.0f, 1.0f, 1.0f, -19324.5f, NaN, 213229.1f},
  // Current: 0.5 rho CD D U^2 d = 24 215.6 N at 15 m.
  {"calm sea current 1.5", 0.0f, 1, 0.0f, 1.5f, 1.0f, 1.0f, 24215.6f, 363234.4f, 236921.2f},
  {"calm sea current factor 0.8", 0.0f, 1, 0.0f, 1.5f, 0.8f, 1.0f, 15498.0f, NaN, NaN},
  {"Wheeler crest current 1.0", 6.0f, 3, 0.0f, 1.0f, 1.0f, 1.0f, 67967.4f, NaN, NaN},
  {"Wheeler crest factors 0.9 0.8", 6.0f, 3, 0.0f, 1.0f, 0.8f, 0.9f, 50114.6f, NaN, NaN},
};

class PileStep
  : public PileLoads
  , public ::testing::WithParamInterface<StepCase> {};

TEST_P(PileStep, TotalsOfTheStep)
{
  const StepCase& c = GetParam();
  waves::WAVSTA_Block& W = waves::WAVSTA;
  W.IWFLG = c.IWFLG;
  W.CURFAC = c.CURFAC;
  W.KINFAC = c.KINFAC;
  if (c.H == 0.0f) {
    W.H = 0.0f;
    W.IWTHE = waves::CALM_SEA;
  }
  if (c.CURRENT > 0.0f)
    uniform_current(c.CURRENT);
  ASSERT_EQ(step(c.PHASE), 0);
  const loads::MemberStepValues& R = loads::member_step;
  // The figures are single-precision sums of 21 points: 3e-4 relative.
  const auto near = [](float v, float expected) {
    if (!std::isnan(expected)) {
      EXPECT_NEAR(v, expected, 3.0E-4f * std::fabs(expected));
    }
  };
  near(R.FMTOT[0], c.FX);
  near(R.XMTOT[1], c.MY);
  near(R.FMTOT[2], c.FZ);
  EXPECT_NEAR(R.FMTOT[1], 0.0f, 1.0E-3f);             // nothing across the heading, to float noise
  EXPECT_EQ(loads::MEMBER.NSEG, c.H > 0.0f ? 20 : 2); // calm sea: no wave length to divide
  // The print averages: the default coefficients and the diameter at every point.
  EXPECT_FLOAT_EQ(R.CAVG[0], 0.7f);
  EXPECT_FLOAT_EQ(R.CAVG[3], 2.0f);
  EXPECT_FLOAT_EQ(R.DIAD, 1.0f);
  EXPECT_TRUE(listing().empty());
}
INSTANTIATE_TEST_SUITE_P(Acceptance,
                         PileStep,
                         ::testing::ValuesIn(STEP_CASES),
                         test_support::CaseName());

TEST_F(PileLoads, BuoyancySwitchKeepsOnlyItsShare)
{
  // IWBUOY 1: wave and current, no buoyancy; 2: buoyancy only.
  loads::member_step.IWBUOY = 1;
  ASSERT_EQ(step(0.0f), 0);
  EXPECT_NEAR(loads::member_step.FMTOT[0], 26387.9f, 8.0f); // 3e-4 of it, as the table's sums
  EXPECT_EQ(loads::member_step.FMTOT[2], 0.0f);
  loads::member_step.IWBUOY = 2;
  ASSERT_EQ(step(0.0f), 0);
  EXPECT_EQ(loads::member_step.FMTOT[0], 0.0f);
  EXPECT_NEAR(loads::member_step.FMTOT[2], 260613.4f, 80.0f); // 3e-4 of it, as the table's sums
}

// The weight of marine growth t thick on a tube of diameter D is that of the ring around it,
// rho g f pi (D + t) t per metre with the weight factor f; here a pile of D 1 m moved to x = 4 m,
// growth 0.1 m from the floor up with f 1.5, in calm sea: 5 212.3 N/m downwards over the wet
// length, acting on the pile's line. Only the weight factor differs between the two steps, so
// the difference is the growth's weight and its moment alone.
TEST_F(PileLoads, GrowthWeighsAsTheRingAroundTheTube)
{
  constexpr float D = 1.0f, t = 0.1f, f = 1.5f, x = 4.0f;
  loads_test::single_member({x, 0.0f, 0.0f}, {x, 0.0f, 40.0f}, D);
  waves::WAVSTA.H = 0.0f;
  waves::WAVSTA.IWTHE = waves::CALM_SEA;
  input::INPCNT_Block& C = input::INPCNT;
  C.MGRW_count = 1;
  C.MGRW(1, input::MGRW_Z1) = 0.0f;
  C.MGRW(1, input::MGRW_Z2) = 100.0f; // the whole pile
  C.MGRW(1, input::MGRW_HMGRW) = t;
  C.MGRW(1, input::MGRW_INFLG) = 0.0f; // not in the inertia diameter
  C.MGRW(1, input::MGRW_IMEM) = 0.0f;  // group 0, the general rule
  std::array<loads::MemberStepValues, 2> R{};
  const std::array<float, 2> factor{0.0f, f};
  for (std::size_t i = 0; i < 2; ++i) {
    C.MGRW(1, input::MGRW_GRWFAC) = factor[i];
    ASSERT_EQ(step(0.0f), 0);
    R[i] = loads::member_step;
  }
  const float wet = loads::MEMBER.XLENG; // the same cut in both steps
  EXPECT_NEAR(wet, 30.0f, 5.0E-3f);      // the surface cut's bisection: 1e-4 of the length
  const float weight = -RHOG * PI * f * (D + t) * t * wet;
  // Single-precision sums of totals near 2.4e5 N: 3e-6 of them.
  EXPECT_NEAR(R[1].FMTOT[2] - R[0].FMTOT[2], weight, 1.0f);
  EXPECT_NEAR(R[1].XMTOT[1] - R[0].XMTOT[1], -x * weight, 4.0f); // about the origin, arm 4 m
  EXPECT_NEAR(R[1].FMTOT[0], R[0].FMTOT[0], 1.0E-3f);            // no horizontal share
  EXPECT_NEAR(R[1].XMTOT[0], R[0].XMTOT[0], 1.0E-3f);
}

// ---------------------------------------------------------------------------------------------
// What a step writes: the pile at the crest, both record kinds, read back from the loads file.

TEST_F(PileLoads, CrestWritesLineLoadsKinematicsAndTheBottomEndPressure)
{
  input::EXECTL.FWAV = "PILE";
  input::EXECTL.LFORMT = true;
  input::EXECTL.IWRLOD = 1;
  input::EXECTL.LONO = 11;
  input::INPCNT.IOPT(5) = 2; // BELOAD1 and BEWAKIN
  int IERR = 0;
  interface::NEWTYP(1, 1, 2, 6, 0, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  ASSERT_EQ(step(0.0f), 0);
  interface::ENDTYP(1, 11, 1, 2, 6, 0, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  const std::vector<Record> recs = read_interface_file(file("PILEL1.FEM"), 1);

  // 20 segments in order, each from s(k) to L - s(k+1) of the 40 m element; the line loads
  // integrate to the drag of the step (a vertical pile carries no buoyancy per length).
  const auto lines = named(recs, "BELOAD1");
  ASSERT_EQ(lines.size(), 20u);
  const loads::CurrentMember& M = loads::MEMBER;
  const float SLENG = M.XLENG / 20.0f;
  float FX = 0.0f;
  for (std::size_t j = 0; j < lines.size(); ++j) {
    const std::vector<float>& v = lines[j].values;
    ASSERT_GE(v.size(), 15u);
    EXPECT_EQ(v[0], 11.0f); // LONO + index - 1
    EXPECT_EQ(v[4], 1.0f);  // element
    // Float rounding of the segment's ends.
    EXPECT_NEAR(v[5], static_cast<float>(j) * SLENG, 1.0E-4f);
    EXPECT_NEAR(v[6], 40.0f - static_cast<float>(j + 1) * SLENG, 1.0E-4f);
    EXPECT_EQ(v[11], 0.0f); // no vertical line load
    FX += 0.5f * (v[9] + v[12]) * SLENG;
  }
  EXPECT_NEAR(FX, loads::member_step.FMTOT[0], 1.0f); // float sums of 20 segments: 4e-5 of it

  // One BEWAKIN record of 8 NSEG + 13 values: at the bottom point the surface (the crest) and
  // the velocity along x of the crest phase, no acceleration.
  const auto kin = named(recs, "BEWAKIN");
  ASSERT_EQ(kin.size(), 1u);
  ASSERT_GE(kin[0].values.size(), 173u);
  const std::vector<float>& k = kin[0].values;
  EXPECT_EQ(k[3], 21.0f);
  const float ZW = k[5 + 21];
  EXPECT_NEAR(ZW, 33.0f, 1.0E-4f); // float rounding of the crest's elevation
  EXPECT_GT(k[5 + 21 + 1], 0.0f);
  EXPECT_NEAR(k[5 + 21 + 4], 0.0f, 1.0E-5f); // none at the crest phase, to float noise

  // The end pressure of the bottom at node 1; the top lies at the surface, within the cut's
  // tolerance of 1.0E-4 of the length (4 mm: at most rho g 0.004 pi/4 = 32 N).
  const auto nodes = named(recs, "BNLOAD");
  ASSERT_EQ(nodes.size(), 2u);
  const std::vector<float>& n = nodes[0].values;
  EXPECT_EQ(n[4], 1.0f);                              // node
  EXPECT_NEAR(n[8], RHOG * 33.0f * PI / 4.0f, 80.0f); // 3e-4 of it, as the step's buoyancy
  EXPECT_NEAR(n[6], 0.0f, 1.0E-3f); // a vertical pile's end pushes along z only, to float noise
  EXPECT_EQ(n[9], 0.0f);            // the member ends at its node: no moment
  EXPECT_EQ(nodes[1].values[4], 2.0f);
  EXPECT_LE(nodes[1].values[8], 0.0f);
  EXPECT_GT(nodes[1].values[8], -RHOG * 0.004f * PI / 4.0f);
  // The line loads and the node loads together are the step's totals, to a few float ulps
  // (1/64 N) of 2.6e5 N.
  EXPECT_NEAR(n[8] + nodes[1].values[8], loads::member_step.FMTOT[2], 0.05f);
}

// A horizontal submerged tube D 0.5 from (5, 0, 15) to (15, 0, 15) in 30 m of calm water: the
// buoyancy per length pi/4 D^2 rho g = 1 974.34 N/m as line load, and two end-pressure node
// loads rho g 15 pi/4 D^2 = 29 615.2 N pushing the ends inwards, which cancel; the line loads
// and node loads together are the step's totals.
TEST_F(PileLoads, HorizontalTubeCarriesBuoyancyAsLineLoadAndEndPressures)
{
  loads_test::single_member({5.0f, 0.0f, 15.0f}, {15.0f, 0.0f, 15.0f}, 0.5f);
  auto& T = loads::MEMBER.ROTM;
  T = {};
  T(1, 3) = 1.0f; // axis 1 = z
  T(2, 1) = 1.0f; // axis 2 = x, along the member
  T(3, 2) = 1.0f; // axis 3 = y
  waves::WAVSTA.H = 0.0f;
  waves::WAVSTA.IWTHE = waves::CALM_SEA;
  input::EXECTL.FWAV = "TUBE";
  input::EXECTL.IWRLOD = 1;
  input::EXECTL.LONO = 1;
  int IERR = 0;
  interface::NEWTYP(1, 1, 2, 6, 0, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  ASSERT_EQ(step(0.0f), 0);
  interface::ENDTYP(1, 1, 1, 2, 6, 0, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  const auto recs = read_interface_file(file("TUBEL1.FEM"), 0);

  constexpr float Q = 1974.34f, P = 29615.2f;
  const auto lines = named(recs, "BELOAD1");
  ASSERT_EQ(lines.size(), 2u); // calm sea: the shortest segmentation
  float FZ = 0.0f;
  for (const Record& r : lines) {
    EXPECT_NEAR(r.values[11], Q, 0.05f); // Q's six digits and float rounding
    EXPECT_NEAR(r.values[14], Q, 0.05f); // Q's six digits and float rounding
    FZ += 0.5f * (r.values[11] + r.values[14]) * (10.0f - r.values[5] - r.values[6]);
  }
  const auto nodes = named(recs, "BNLOAD");
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_NEAR(nodes[0].values[6], P, 1.0f);  // P's six digits and float rounding
  EXPECT_NEAR(nodes[1].values[6], -P, 1.0f); // P's six digits and float rounding
  const float FX = nodes[0].values[6] + nodes[1].values[6];
  EXPECT_NEAR(loads::member_step.FMTOT[0], FX, 1.0E-2f); // a few float ulps of 3e4 N
  EXPECT_NEAR(loads::member_step.FMTOT[2], FZ, 0.5f);    // float sums: 2.5e-5 of it
  EXPECT_NEAR(FZ, Q * 10.0f, 0.5f);                      // Q's six digits over 10 m and float sums
  // Moment about the mudline origin: the buoyancy at the tube's middle, x = 10; Q's six digits
  // over the moment's 100 m^2 and float sums.
  EXPECT_NEAR(loads::member_step.XMTOT[1], -10.0f * Q * 10.0f, 10.0f);
}

// ---------------------------------------------------------------------------------------------
// Failures.

TEST_F(PileLoads, CurrentTableBelowThePointStopsWithItsMessage)
{
  uniform_current(1.0f, 20.0f); // defined to 20 m only
  loads::member_step.NOSTR = -1;
  EXPECT_EQ(step(0.0f), -2);
  auto L = listing();
  // The first point above 20 m: the 14th of the 21 points up to the crest near 33 m.
  ASSERT_EQ(L.size(), 9u);
  const std::string Z = L[1].substr(48);
  // The surface cut stops some 2 mm short of the crest; the point moves 13/20 of that.
  EXPECT_NEAR(std::stof(Z), 13.0f * 33.0f / 20.0f, 2.0E-3f) << L[1];
  L[1] = L[1].substr(0, 47);
  const std::vector<std::string> expected{"",
                                          " *** NO CURRENT AVAILABLE AT THIS ELEVATION, Z=",
                                          "",
                                          "     THE CURRENT PROFILE MUST BE DEFINED IN THE RANGE:",
                                          "     - FROM (OR BELOW) THE MUDPLANE LEVEL",
                                          "     - TO (OR ABOVE) THE HIGHEST WAVE CREST ELEVATION",
                                          "",
                                          " *** ERROR RETURN FROM MLOA84",
                                          "     ERROR FLAG =    -2"};
  EXPECT_EQ(L, expected);
}

TEST_F(PileLoads, NoWaveLengthForTheSegmentationFails)
{
  waves::WAVTAB.WACO(1, waves::WACO_LENGTH) = 0.0f;
  EXPECT_EQ(step(90.0f), -1);
  const auto L = listing();
  ASSERT_GE(L.size(), 2u);
  EXPECT_EQ(L.back(), "     ERROR FLAG =    -1");
}

// A full disk under either record: the write is reported and the status is -3.
class FailingRecord
  : public PileLoads
  , public ::testing::WithParamInterface<int> {};

TEST_P(FailingRecord, WriteFailureIsReported)
{
  input::EXECTL.FWAV = "FULL";
  input::EXECTL.IWRLOD = 1;
  input::INPCNT.IOPT(5) = GetParam(); // 0 BELOAD1, 1 BEWAKIN
  int IERR = 0;
  interface::NEWTYP(1, 1, 2, 6, 0, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  platform::fail_unit_write(interface::loads_unit(), 1, ENOSPC);
  EXPECT_EQ(step(0.0f), -3);
  platform::fail_unit_write(interface::loads_unit(), 0, 0);
  platform::close(interface::loads_unit());
  const auto L = listing();
  ASSERT_EQ(L.size(), 7u);
  EXPECT_EQ(L[0], " *** ERROR WRITING TO LOADS INTERFACE FILE :");
  EXPECT_EQ(L[1].rfind("     I/O LIB STATUS : IOSTAT =", 0), 0u) << L[1];
  EXPECT_NE(std::stoi(L[1].substr(30)), 0) << L[1];
  // The file and the system's reason, whatever status the record's writer gave.
  EXPECT_EQ(L[2], "     FULLL1.FEM");
  EXPECT_EQ(L[3], "        608:NO SPACE LEFT ON DEVICE");
  EXPECT_EQ(L[6], "     ERROR FLAG =    -3");
}
INSTANTIATE_TEST_SUITE_P(Records,
                         FailingRecord,
                         ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return std::string(i.param == 0 ? "BELOAD1" : "BEWAKIN");
                         });

// ---------------------------------------------------------------------------------------------
// A time-domain run on a grid: the surface and the kinematics come from fakes of the
// simulation library's queries.

void still_grid_surface(std::span<const float, 3>, float& ZW, int&)
{
  ZW = 30.0f;
}
//! 1 m/s along global x, answered in member axes as the grid kinematics do.
void steady_grid_flow(std::span<const float, 3>, int&)
{
  waves::WAVSTA_Block& W = waves::WAVSTA;
  for (int i = 1; i <= 3; ++i) {
    W.WVEL(i) = W.ROTM(i, 1);
    W.WACC(i) = 0.0f;
  }
}
void outside_grid(std::span<const float, 3>, int& IERR)
{
  IERR = -2;
}

TEST_F(PileLoads, GridRunTakesTheSimulatedSurfaceAndKinematics)
{
  input::EXECTL.LOADFS = 3;
  loads_test::single_member({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 30.0f}, 1.0f);
  const auto load = []() {
    loads_test::whole_member();
    int IERR = 0;
    loads::MLOA84(IERR);
    return IERR;
  };
  loads_test::sea_fakes.grid_surface = &still_grid_surface;
  loads_test::sea_fakes.grid_kinematics = &steady_grid_flow;
  EXPECT_EQ(load(), 0);
  // 0.5 rho CD D u^2 over 30 m; buoyancy of 30 m of pile.
  EXPECT_NEAR(loads::member_step.FMTOT[0], 0.5f * 1025.0f * 0.7f * 30.0f, 0.05f); // float sums
  // A surface cut within 1.0E-4 of the 30 m length is at most 24 N of buoyancy.
  EXPECT_NEAR(loads::member_step.FMTOT[2], RHOG * 30.0f * PI / 4.0f, 30.0f);
  // A point outside the grid ends the member's loads.
  loads_test::sea_fakes.grid_kinematics = &outside_grid;
  EXPECT_EQ(load(), -1);
  loads_test::sea_fakes = {};
  const auto L = listing();
  ASSERT_EQ(L.size(), 3u);
  EXPECT_EQ(L[2], "     ERROR FLAG =    -1");
}

// A point value that is not finite, wherever it enters: the member's six results are checked,
// not its fifteen sums, which holds only if every point's force reaches every result. It does:
// each point's force enters the sums with its trapezoid weight, and every sum enters the
// results through every row of the member's turn, the turn's zeros included (Inf * 0 and
// NaN * 0 are NaN). The axial component, weighted by CD2 = CM2 = 0 here, goes through as well.
struct PointCase {
  const char* name;
  bool acceleration; // else the velocity
  int axis;          // member axis: 1 across (global x), 2 along the member, 3 across
  float value;
};
void PrintTo(const PointCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}
const PointCase POINT_CASES[] = {
  {"velocity across infinite", false, 1, std::numeric_limits<float>::infinity()},
  {"velocity across NaN", false, 3, NaN},
  {"acceleration across infinite", true, 3, -std::numeric_limits<float>::infinity()},
  {"velocity along infinite", false, 2, std::numeric_limits<float>::infinity()},
  {"acceleration along NaN", true, 2, NaN},
};
PointCase point_case;
//! steady_grid_flow, with point_case's value at the point 15 m up only.
void one_bad_point(std::span<const float, 3> XP, int& IERR)
{
  steady_grid_flow(XP, IERR);
  if (std::fabs(XP[2] - 15.0f) < 0.5f)
    (point_case.acceleration ? waves::WAVSTA.WACC : waves::WAVSTA.WVEL)(point_case.axis) =
      point_case.value;
}
class PointValues
  : public PileLoads
  , public ::testing::WithParamInterface<PointCase> {};

TEST_P(PointValues, ThatAreNotFiniteNameTheMembersLoads)
{
  point_case = GetParam();
  input::EXECTL.LOADFS = 3;
  loads_test::single_member({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 30.0f}, 1.0f);
  loads_test::sea_fakes.grid_surface = &still_grid_surface;
  loads_test::sea_fakes.grid_kinematics = &one_bad_point;
  loads::MEMBER.ISEA = 1;
  loads::MEMBER.ISTEP = 4;
  loads_test::whole_member();
  int IERR = 0;
  loads::MLOA84(IERR);
  loads_test::sea_fakes = {};
  EXPECT_EQ(IERR, -4);
  const auto L = listing();
  const std::vector<std::string> expected = {
    "",
    " *** ERROR: THE LOADS OF MEMBER NO.         7 ARE NOT FINITE IN SEA STATE NO.   1, STEP NO."
    "    4",
    "     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR MAGNITUDES",
    "",
    " *** ERROR RETURN FROM MLOA84",
    "     ERROR FLAG =    -4"};
  EXPECT_EQ(L, expected);
}
INSTANTIATE_TEST_SUITE_P(Grid,
                         PointValues,
                         ::testing::ValuesIn(POINT_CASES),
                         test_support::CaseName());

// ---------------------------------------------------------------------------------------------
// The direct-summation variant: the load points take the end values and, with two segments, the
// midpoint's; with more segments the sea is summed at each inner point itself. A submerged pile
// 0 .. 30 m under a still surface in a steady sea whose velocity along the wave is (z / 15)^2
// (0, 1, 4 m/s at the bottom, middle and top), no acceleration: drag only, 0.5 rho CD D u |u|.

struct DirectCase {
  const char* name;
  int NSEG;        // from SEG with the wave length made the wet length
  float UM;        // velocity at the midpoint handed over with the end values (0 and 4 m/s)
  float trapezoid; // sum of u^2 over the points, the ends halved, times the segment length
};
void PrintTo(const DirectCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

constexpr DirectCase DIRECT_CASES[] = {
  // Two segments take the midpoint handed over, not the sea's 1 m/s: u = 0, 1.5, 4.
  {"two segments take the midpoint", 2, 1.5f, (0.0f + 2.0f * 2.25f + 16.0f) / 2.0f * 15.0f},
  // Four segments sum the sea at the inner points: u = 0, 0.25, 1, 2.25, 4 (straight lines
  // between the ends would give 0, 1, 2, 3, 4 and 165).
  {"four segments sum the sea at their points",
   4,
   100.0f,
   (0.0f + 2.0f * (0.0625f + 1.0f + 5.0625f) + 16.0f) / 2.0f * 7.5f},
};

//! The steady sea of the cases: both samples alike, still surface, u = (z / 15)^2.
void quadratic_direct_sea(const loads::DirectSeries&,
                          std::span<const float, 3> XP,
                          int,
                          int,
                          std::span<float, 7> V0,
                          std::span<float, 7> V1,
                          int&)
{
  const float r = XP[2] / 15.0f;
  for (std::size_t k = 0; k < 7; ++k)
    V0[k] = V1[k] = 0.0f;
  V0[1] = V1[1] = r * r;
}
//! A sea that cannot be summed.
void failing_direct_sea(const loads::DirectSeries&,
                        std::span<const float, 3>,
                        int,
                        int,
                        std::span<float, 7>,
                        std::span<float, 7>,
                        int& IERR)
{
  IERR = -1;
}

class DirectPoints
  : public PileLoads
  , public ::testing::WithParamInterface<DirectCase> {};

TEST_P(DirectPoints, LoadPointsFollowThePointValues)
{
  const DirectCase& c = GetParam();
  loads_test::single_member({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 30.0f}, 1.0f);
  // Heading 90 deg: the wave frame's x is the structure's y.
  waves::WAVSTA_Block& W = waves::WAVSTA;
  W.CBETA = 0.0f;
  W.SBETA = 1.0f;
  waves::WAVTAB.WACO(1, waves::WACO_LENGTH) = 30.0f;
  input::EXECTL.SEG = static_cast<float>(c.NSEG);
  loads::DirectPointValues& D = loads::direct_points;
  D.END1 = {30.0f, 0.0f, 0, 0, 0, 0, 0};
  D.MID = {30.0f, c.UM, 0, 0, 0, 0, 0};
  D.END2 = {30.0f, 4.0f, 0, 0, 0, 0, 0};
  const auto load = []() {
    loads_test::whole_member();
    int IERR = 0;
    loads::MLOA84_direct(IERR);
    return IERR;
  };
  loads_test::sea_fakes.direct_samples = &quadratic_direct_sea;
  const int IERR = load();
  ASSERT_EQ(IERR, 0);
  EXPECT_EQ(loads::MEMBER.NSEG, c.NSEG);
  const loads::MemberStepValues& R = loads::member_step;
  const float FY = 0.5f * 1025.0f * 0.7f * c.trapezoid;
  EXPECT_NEAR(R.FMTOT[1], FY, 1.0E-5f * FY); // single-precision trapezoid sums
  EXPECT_NEAR(R.FMTOT[0], 0.0f, 1.0E-3f);    // nothing across the heading, to float noise
  // Buoyancy from the end values of the surface: 30 m of pile; a surface cut within 1.0E-4 of
  // the length is at most 24 N of it.
  EXPECT_NEAR(R.FMTOT[2], RHOG * 30.0f * PI / 4.0f, 30.0f);
  // A sea that cannot be summed fails the member's loads at inner points; the three points of
  // two segments are all handed over.
  loads_test::sea_fakes.direct_samples = &failing_direct_sea;
  EXPECT_EQ(load(), c.NSEG == 2 ? 0 : -1);
}
INSTANTIATE_TEST_SUITE_P(Segments,
                         DirectPoints,
                         ::testing::ValuesIn(DIRECT_CASES),
                         test_support::CaseName());

// The water plane of the buoyancy from the end values of the direct sum: the pile 0 .. 30 m
// with the surface at 29 m at its foot and 30.02 m at its top. Both ends lie at least 0.01
// under their surfaces, so the plane is the higher one (30.02: end pressures over 30 m) unless
// the top is the end the step's surface cut moved, which lies at its surface whatever the sum's
// interpolation says there: then the lower plane (29 m: the end pressure at the foot alone).
TEST_F(PileLoads, DirectSumWaterPlaneBesideACutEnd)
{
  loads_test::single_member({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 30.0f}, 1.0f);
  waves::WAVTAB.WACO(1, waves::WACO_LENGTH) = 30.0f;
  input::EXECTL.SEG = 2.0f;
  loads::DirectPointValues& D = loads::direct_points;
  D.END1 = {29.0f, 0, 0, 0, 0, 0, 0};
  D.MID = {29.5f, 0, 0, 0, 0, 0, 0};
  D.END2 = {30.02f, 0, 0, 0, 0, 0, 0};
  for (const int CUT : {0, 2}) {
    loads_test::whole_member();
    loads::MEMBER.surface_cut_end = CUT;
    int IERR = 0;
    loads::MLOA84_direct(IERR);
    ASSERT_EQ(IERR, 0);
    const float LENGTH = CUT == 0 ? 30.0f : 29.0f;
    // Single-precision end pressures: 1e-5 relative.
    EXPECT_NEAR(loads::member_step.FMTOT[2], RHOG * LENGTH * PI / 4.0f, 1.0E-5f * RHOG * 30.0f)
      << "cut end " << CUT;
  }
}

} // namespace

} // namespace loads_member_loads_test
