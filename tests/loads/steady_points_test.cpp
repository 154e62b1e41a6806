// steady_points_test.cpp: a member below the wave trough keeps, at the first step of a sea
// state, the surface, kinematics and coefficients of its points, and the later steps take them
// from there. Each later step is checked against the same step asked afresh, for each Airy
// variant, with and without current; and the rules of when values may be kept.
#include <array>
#include <cmath>
#include <ostream>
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
#include "loads/coefficients.h"
#include "loads/coefficients_support.h"
#include "loads/member_step.h"
#include "loads/member_tasks.h"
#include "loads/steady_points.h"
#include "loads/time_steps.h"
#include "loads_support.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace loads_steady_points_test {

namespace {

//! Fixture: a vertical pile D 1.2 m from the floor to 20 m in 30 m of water, wave 1 Airy H 6 m,
//! T 10 s heading 30 degrees (trough at 27 m): the member stays below the trough.
class SteadyMember : public loads_test::LoadsTest {
protected:
  void SetUp() override
  {
    LoadsTest::SetUp();
    coefficients_test::airy_wave(6.0f, 10.0f, 30.0f, 30.0f);
    input::EXECTL.SEG = 1000.0f;
    input::SEATAB.NSEAST = 2; // the steps below are not the member's last
    loads_test::single_member({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f}, 1.2f);
    coefficients_test::vertical_member();
    loads::member_step.ISTAT = 1;
    loads::time_step_state.IMDRY = -1;
    loads::MEMBER.ISEA = 1;
    loads::MEMBER.NSTEP = 72;
  }

  //! Step ISTEP at PHASE [deg] of the wave; FRESH drops what was kept first.
  void step(int ISTEP, float PHASE, bool FRESH)
  {
    loads::CurrentMember& M = loads::MEMBER;
    if (FRESH)
      loads::forget_steady_points();
    M.ISTEP = ISTEP;
    waves::WAVSTA.TIME = PHASE / 360.0f * waves::WAVSTA.T;
    loads_test::whole_member();
    int IERR = 0;
    loads::MLOA84(IERR);
    ASSERT_EQ(IERR, 0);
  }

  struct Totals {
    std::array<float, 3> F, M;
    std::array<float, 6> CAVG;
  };
  static Totals totals()
  {
    const loads::MemberStepValues& R = loads::member_step;
    return {R.FMTOT, R.XMTOT, R.CAVG};
  }
};

struct SteadyCase {
  const char* name;
  int IWFLG;       // 1 constant above still water, 2 extrapolated, 3 Wheeler
  float CURRENT;   // uniform current along the heading, 0 none
  bool kinematics; // the surface and kinematics are kept
};
void PrintTo(const SteadyCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

constexpr SteadyCase STEADY_CASES[] = {
  {"constant above still water", 1, 0.0f, true},
  {"extrapolated", 2, 0.0f, true},
  {"Wheeler keeps the coefficients only", 3, 0.0f, false},
  {"constant with current", 1, 0.8f, true},
};

class SteadySteps
  : public SteadyMember
  , public ::testing::WithParamInterface<SteadyCase> {};

TEST_P(SteadySteps, KeptValuesGiveTheStepAskedAfresh)
{
  const SteadyCase& c = GetParam();
  waves::WAVSTA.IWFLG = c.IWFLG;
  if (c.CURRENT > 0.0f) {
    input::CURTAB_Block& C = input::CURTAB;
    C.NT = 1;
    C.levels(1) = 2;
    C.Z(1, 1) = 0.0f;
    C.Z(1, 2) = 30.0f;
    C.speed(1, 1) = C.speed(1, 2) = c.CURRENT;
    C.dir_flag(1) = 1.0f;
    C.table_number(1) = 1.0f;
    loads::member_step.ICTAB = 1;
  }
  // Each step from the values kept at the step before, against the same step asked afresh
  // (which keeps its own for the next): phase steps of 5 to 175 degrees from everywhere.
  const float PHASES[] = {0.0f, 5.0f, 40.0f, 125.0f, 300.0f, 475.0f, 490.0f, 620.0f};
  step(1, PHASES[0], true);
  const loads::SteadyPoints& S = loads::steady_points;
  ASSERT_TRUE(S.valid);
  EXPECT_EQ(S.kinematics, c.kinematics);
  EXPECT_TRUE(S.coefficients);
  EXPECT_EQ(S.NP, 21);
  for (int k = 1; k < static_cast<int>(std::size(PHASES)); ++k) {
    SCOPED_TRACE(PHASES[k]);
    step(k + 1, PHASES[k], false);
    const Totals kept = totals();
    step(k + 1, PHASES[k], true);
    const Totals fresh = totals();
    // The force and moment scales of the step: the kept values agree to rounding.
    const float FS = std::hypot(fresh.F[0], fresh.F[1], fresh.F[2]);
    const float MS = std::hypot(fresh.M[0], fresh.M[1], fresh.M[2]);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(kept.F[i], fresh.F[i], 2.0E-5f * FS) << i;
      EXPECT_NEAR(kept.M[i], fresh.M[i], 2.0E-5f * MS) << i;
    }
    EXPECT_EQ(kept.CAVG, fresh.CAVG);
  }
  EXPECT_TRUE(listing().empty());
}
INSTANTIATE_TEST_SUITE_P(Variants,
                         SteadySteps,
                         ::testing::ValuesIn(STEADY_CASES),
                         test_support::CaseName());

// A step that uses kept kinematics and coefficients, with nothing else that varies from point to
// point, takes all its points in one pass. A current table of speed 0 sends the same step
// through the loop over the points: the totals, the records written and the values the step
// leaves in the blocks are the same to the last bit, with the normal drag driven by the normal
// speed and by the whole speed (special option 1).
class KeptPass
  : public SteadyMember
  , public ::testing::WithParamInterface<bool> {
protected:
  struct Result {
    std::array<float, 3> F, M;
    std::array<float, 6> CAVG;
    float DIAI, DIAD;
    std::array<float, 9> left; // WVEL, WACC and CD1 .. CM3 of the last point
    std::vector<loads_test::Record> records;
  };

  //! Steps 1 (keeping) and 2 (using) at 0 and 140 degrees, writing the loads file FWAV.
  Result run(const std::string& FWAV, bool through_points)
  {
    input::CURTAB_Block& C = input::CURTAB;
    C.NT = 1;
    C.levels(1) = 2;
    C.Z(1, 1) = 0.0f;
    C.Z(1, 2) = 30.0f;
    C.speed(1, 1) = C.speed(1, 2) = 0.0f;
    C.dir_flag(1) = 1.0f;
    C.table_number(1) = 1.0f;
    loads::member_step.ICTAB = through_points ? 1 : 0;
    input::EXECTL.FWAV = FWAV;
    input::EXECTL.LFORMT = true;
    input::EXECTL.IWRLOD = 1;
    input::INPCNT.IOPT(5) = 2; // BELOAD1 and BEWAKIN
    loads::load_stage.IFLOAD = loads_test::IFLOAD;
    int IERR = 0;
    interface::NEWTYP(1, 1, 2, 6, 0, loads_test::IFLOAD, IERR);
    EXPECT_EQ(IERR, 0);
    step(1, 0.0f, true);
    step(2, 140.0f, false);
    EXPECT_TRUE(loads::steady_points.kinematics && loads::steady_points.coefficients);
    interface::ENDTYP(1, 1, 1, 2, 6, 0, loads_test::IFLOAD, IERR);
    EXPECT_EQ(IERR, 0);
    const loads::MemberStepValues& R = loads::member_step;
    const loads::CurrentMember& M = loads::MEMBER;
    const waves::WAVSTA_Block& W = waves::WAVSTA;
    return {R.FMTOT,
            R.XMTOT,
            R.CAVG,
            R.DIAI,
            R.DIAD,
            {W.WVEL(1), W.WVEL(2), W.WVEL(3), W.WACC(1), W.WACC(2), W.WACC(3), M.CD1, M.CD2, M.CM1},
            loads_test::read_interface_file(file(FWAV + "L1.FEM"), 1)};
  }
};

TEST_P(KeptPass, AllPointsAtOnceGiveThePointLoopsValues)
{
  input::INPCNT.IOPT(1) = GetParam() ? 1 : 0;
  const Result once = run("ONCE", false);
  const Result loop = run("LOOP", true);
  EXPECT_EQ(once.F, loop.F);
  EXPECT_EQ(once.M, loop.M);
  EXPECT_EQ(once.CAVG, loop.CAVG);
  EXPECT_EQ(once.DIAI, loop.DIAI);
  EXPECT_EQ(once.DIAD, loop.DIAD);
  EXPECT_EQ(once.left, loop.left);
  ASSERT_EQ(once.records.size(), loop.records.size());
  // Two steps of line loads and kinematics, and the end pressures.
  EXPECT_EQ(loads_test::named(once.records, "BEWAKIN").size(), 2u);
  for (std::size_t r = 0; r < once.records.size(); ++r) {
    EXPECT_EQ(once.records[r].name, loop.records[r].name) << r;
    EXPECT_EQ(once.records[r].values, loop.records[r].values) << once.records[r].name;
  }
  EXPECT_NE(once.F[0], 0.0f);
}
INSTANTIATE_TEST_SUITE_P(NormalDrag, KeptPass, ::testing::Bool(), [](const auto& i) {
  return std::string(i.param ? "WholeSpeed" : "NormalSpeed");
});

TEST_F(SteadyMember, NothingIsKeptWhereTheValuesCouldChange)
{
  loads::CurrentMember& M = loads::MEMBER;
  // A member that may cross the surface.
  loads::time_step_state.IMDRY = 0;
  step(1, 0.0f, true);
  EXPECT_FALSE(loads::steady_points.valid);
  loads::time_step_state.IMDRY = -1;

  // Another member or sea state drops what the last one kept.
  step(1, 0.0f, true);
  ASSERT_TRUE(loads::steady_points.valid);
  M.ISEA = 2;
  step(2, 10.0f, false);
  EXPECT_EQ(loads::steady_points.ISEA, 2);
  EXPECT_EQ(loads::steady_points.T0, static_cast<double>(waves::WAVSTA.TIME));

  // The member's last step of the pass asks for its coefficients (the defaults warning).
  M.ISTEP = M.NSTEP;
  EXPECT_TRUE(loads::coefficients_fixed_at_point());
  M.ICOND = 1; // a conductor array's shielding reads the kinematics
  EXPECT_FALSE(loads::coefficients_fixed_at_point());
  M.ICOND = 0;
  shell::SAFE.IPRSW() = 7; // traces listed
  EXPECT_FALSE(loads::coefficients_fixed_at_point());
}

TEST(SteadyWeights, TheTwoTimesAndAHalfPeriodOn)
{
  loads::steady_points = {};
  // omega 0.5, the second time a quarter period on.
  loads::start_steady_points(1, 1, 21, 2.0f, 2.0f + 3.14159265f, 0.5f);
  loads::steady_weights(2.0f);
  EXPECT_FLOAT_EQ(loads::steady_points.A, 1.0f);
  EXPECT_NEAR(loads::steady_points.B, 0.0f, 1.0E-7f); // a zero phase: exact but for rounding
  loads::steady_weights(2.0f + 3.14159265f);
  EXPECT_NEAR(loads::steady_points.A, 0.0f, 1.0E-6f);  // float phase: cos(pi / 2) is 4e-8
  EXPECT_NEAR(loads::steady_points.B, 1.0f, 1.0E-6f);  // float phase: cos(pi / 2) is 4e-8
  loads::steady_weights(2.0f + 2.0f * 3.14159265f);    // half a period: the first value negated
  EXPECT_NEAR(loads::steady_points.A, -1.0f, 1.0E-6f); // float rounding of the phase and weights
  EXPECT_NEAR(loads::steady_points.B, 0.0f, 1.0E-6f);  // float rounding of the phase and weights
}

} // namespace

} // namespace loads_steady_points_test
