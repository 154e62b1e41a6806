// linearisation_test.cpp: the equivalent linearisation of drag: the Gauss-Hermite factors
// against the exact Gaussian expectations, the mean drag of the current, the frame of a member
// along x and of a nearly diagonal covariance, the interpolation of the variances between
// levels, and the refused levels.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/linearisation.h"
#include "numerics/gauss.h"
#include "shell/driver/reset_process.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "support/scratch.h"
#include "waves/velmom.h"

namespace loads_linearisation_test {

namespace {

using waves::VELMOM;
using V3 = std::array<float, 3>;

constexpr float PI = std::numbers::pi_v<float>;

// The factors of the 20-point rule, worked out in double precision from its published nodes
// and weights; the rule's own error against the exact Gaussian values is below 0.1 %.
constexpr double ALFA_1D = 1.594230;       // sigma 1 along one normal, no current
constexpr double ALFA_CIRCULAR = 1.879681; // sigma 1 along both normals
constexpr double ALFA_CURRENT = 2.331647;  // sigma 1 along one normal, current 1 along it
// Single-precision sums of 400 terms: allow 1e-5.
constexpr double RULE_TOL = 1e-5;

class Linearisation : public test_support::ListingTest {
protected:
  void SetUp() override
  {
    shell::reset_process();
    shell::LISPAG.MAXLIN = 60;
    test_support::ListingTest::SetUp();
  }

  //! VELMOM of LEVELS (height, horizontal variance, vertical variance).
  static void levels(std::vector<std::array<float, 3>> LEVELS)
  {
    VELMOM.RNZ = static_cast<float>(LEVELS.size());
    for (std::size_t i = 0; i < LEVELS.size(); ++i) {
      const int I = static_cast<int>(i) + 1;
      VELMOM.Z(I) = LEVELS[i][0];
      VELMOM.HPVMO(I) = LEVELS[i][1];
      VELMOM.VPVMO(I) = LEVELS[i][2];
    }
  }

  struct Result {
    float ALFA = -99.0f;
    V3 CFVEC{-99.0f, -99.0f, -99.0f};
    int IERR = 0;
  };
  static Result eqcoef(float ZH, float BETA, V3 EVEC, V3 U)
  {
    Result r;
    loads::EQCOEF(ZH, BETA, EVEC, U, r.ALFA, r.CFVEC, r.IERR);
    return r;
  }
};

// Exact Gaussian values: E[|u|^3] / sigma^2 = 2 sqrt(2 / pi) sigma in one dimension,
// E[r^3] / (2 sigma^2) = (3 / 2) sqrt(pi / 2) sigma in two; with a mean m (Stein's lemma)
// E[(u - m) |u| u] / sigma^2 = 2 E|u|, and E[|u| u] = (m^2 + s^2) erf(m / (s sqrt 2)) +
// 2 m s phi(m / s).
double mean_abs(double m, double s)
{
  return s * std::sqrt(2.0 / std::numbers::pi) * std::exp(-m * m / (2 * s * s)) +
         m * std::erf(m / (s * std::sqrt(2.0)));
}
double mean_drag(double m, double s)
{
  const double phi = std::exp(-m * m / (2 * s * s)) / std::sqrt(2 * std::numbers::pi);
  return (m * m + s * s) * std::erf(m / (s * std::sqrt(2.0))) + 2 * m * s * phi;
}

struct FactorCase {
  const char* name;
  float BETA;
  V3 EVEC, U;
  float HP, VP;
  double rule, exact;
};
const FactorCase FACTOR_CASES[] = {
  {"vertical member, one normal",
   0.0f,
   {0, 0, 1},
   {0, 0, 0},
   1,
   0,
   ALFA_1D,
   2 * std::sqrt(2 / std::numbers::pi)},
  // A member along x: the frame comes from (0, 1, 0) x e; heading along y, so the normal
  // plane (y, z) sees both variances.
  {"member along x, circular",
   PI / 2,
   {1, 0, 0},
   {0, 0, 0},
   1,
   1,
   ALFA_CIRCULAR,
   1.5 * std::sqrt(std::numbers::pi / 2)},
  {"vertical member, current along the heading",
   0.0f,
   {0, 0, 1},
   {1, 0, 0},
   1,
   0,
   ALFA_CURRENT,
   2 * mean_abs(1, 1)},
  // The vertical velocity sees no current along the member: the axial current drops out.
  {"vertical member, axial current only",
   0.0f,
   {0, 0, 1},
   {0, 0, 3},
   1,
   0,
   ALFA_1D,
   2 * std::sqrt(2 / std::numbers::pi)},
  // Heading 1e-6 rad: the normal covariance is diagonal but for 1e-6, theta ~ 5e5 takes the
  // second formula for the rotation.
  {"nearly diagonal covariance",
   1e-6f,
   {0, 0, 1},
   {0, 0, 0},
   1,
   0,
   ALFA_1D,
   2 * std::sqrt(2 / std::numbers::pi)},
};
void PrintTo(const FactorCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}
class Factors
  : public Linearisation
  , public ::testing::WithParamInterface<FactorCase> {};

TEST_P(Factors, MatchTheRuleAndTheGaussianExpectation)
{
  const FactorCase c = GetParam();
  levels({{0, c.HP, c.VP}, {10, c.HP, c.VP}});
  const Result r = eqcoef(5.0f, c.BETA, c.EVEC, c.U);
  ASSERT_EQ(r.IERR, 0);
  EXPECT_NEAR(r.ALFA, c.rule, RULE_TOL);
  EXPECT_NEAR(r.ALFA, c.exact, 0.005 * c.exact); // the rule's own error
}
INSTANTIATE_TEST_SUITE_P(Seas,
                         Factors,
                         ::testing::ValuesIn(FACTOR_CASES),
                         test_support::CaseName());

// The mean drag: zero without current (the sum is symmetric), the Gaussian E[|u| u] along the
// current with one, and |Un| Un of the normal current without waves.
TEST_F(Linearisation, MeanDragOfTheCurrent)
{
  levels({{0, 1, 0}, {10, 1, 0}});
  Result r = eqcoef(5.0f, 0.0f, {0, 0, 1}, {0, 0, 0});
  for (float x : r.CFVEC)
    EXPECT_NEAR(x, 0.0f, 1e-6f); // float noise of a zero component

  r = eqcoef(5.0f, 0.0f, {0, 0, 1}, {1, 0, 0});
  EXPECT_NEAR(r.CFVEC[0], mean_drag(1, 1), 0.005 * mean_drag(1, 1)); // the rule's own error
  EXPECT_NEAR(r.CFVEC[1], 0.0f, 1e-6f); // float noise of a zero component
  EXPECT_NEAR(r.CFVEC[2], 0.0f, 1e-6f); // float noise of a zero component

  levels({{0, 0, 0}, {10, 0, 0}});
  const float s = std::sqrt(0.5f);
  r = eqcoef(5.0f, 0.3f, {s, 0, s}, {2, 1, 0}); // normal current (1, 1, -1)
  EXPECT_EQ(r.ALFA, 0.0f);
  const float n = std::sqrt(3.0f);
  const V3 expected{n, n, -n};
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_NEAR(r.CFVEC[k], expected[k], 2e-5f) << k; // float rounding of values near 1.7
}

// Turning the heading, the member and the current together about the vertical turns the mean
// drag with them and leaves the factor alone; the drag stays normal to the member.
TEST_F(Linearisation, ResultsTurnWithTheSea)
{
  levels({{0, 1.2f, 0.7f}, {10, 1.2f, 0.7f}});
  const V3 e0{0.6f, 0.0f, 0.8f};
  const V3 u0{0.9f, 0.4f, 0.0f};
  const Result r0 = eqcoef(5.0f, 0.0f, e0, u0);
  ASSERT_EQ(r0.IERR, 0);
  for (float a : {0.4f, 1.3f, 2.9f, -2.0f}) {
    const float c = std::cos(a), s = std::sin(a);
    const auto turn = [&](V3 v) { return V3{c * v[0] - s * v[1], s * v[0] + c * v[1], v[2]}; };
    const V3 e = turn(e0);
    const Result r = eqcoef(5.0f, a, e, turn(u0));
    // Float rounding of the turned vectors.
    EXPECT_NEAR(r.ALFA, r0.ALFA, 2e-5f * r0.ALFA) << "turned " << a;
    const V3 f = turn(r0.CFVEC);
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_NEAR(r.CFVEC[k], f[k], 3e-5f) << "turned " << a << ", component " << k;
    // Float rounding of the turned vectors.
    EXPECT_NEAR(r.CFVEC[0] * e[0] + r.CFVEC[1] * e[1] + r.CFVEC[2] * e[2], 0.0f, 3e-5f);
  }
}

// The variances between levels are interpolated linearly; above the top level the top level's
// hold; the floor level is valid. ALFA of one normal is 1.594230 sigma.
TEST_F(Linearisation, VariancesInterpolatedBetweenLevels)
{
  levels({{0, 0, 0}, {10, 1, 0}, {20, 4, 0}});
  struct {
    float ZH, HP;
  } const cases[] = {{15.0f, 2.5f}, {20.0f, 4.0f}, {35.0f, 4.0f}, {2.5f, 0.25f}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    const Result r = eqcoef(c.ZH, 0.0f, {0, 0, 1}, {0, 0, 0});
    EXPECT_EQ(r.IERR, 0) << "ZH " << c.ZH;
    // Float rounding of the square root.
    EXPECT_NEAR(r.ALFA, ALFA_1D * std::sqrt(c.HP), 2e-5) << "ZH " << c.ZH;
  }
}

TEST_F(Linearisation, RefusedLevelsListTheirErrors)
{
  levels({{0, 1, 0}, {10, 1, 0}});
  Result r = eqcoef(-0.01f, 0.0f, {0, 0, 1}, {0, 0, 0});
  EXPECT_EQ(r.IERR, -1);
  EXPECT_EQ(r.ALFA, -99.0f); // outputs untouched
  std::vector<std::string> L = lines();
  ASSERT_GE(L.size(), 10u);
  const std::vector<std::string> head = {"",
                                         " ** ERROR IN SUBROUTINE EQCOEF:",
                                         "    ZH GIVEN AS INPUT TO SUBROUTINE EQCOEF",
                                         "    IS LESS THAN LOWEST Z-LEVEL WHERE HORIZONTAL-",
                                         "    AND VERTICAL- PARTICLE VELOCITY SPECTRUM HAS BEEN",
                                         "    CALCULATED IN SUBROUTINE EQINIT",
                                         "",
                                         " *** ERROR RETURN FROM EQCOEF",
                                         "     ERROR FLAG =    -1",
                                         "    WITH INPUT PARAMETERS:"};
  EXPECT_EQ(std::vector<std::string>(L.begin(), L.begin() + 10), head);
  EXPECT_NE(std::find(L.begin(), L.end(), "    WITH OUTPUT PARAMETERS:"), L.end());
  EXPECT_EQ(shell::LISPAG.LINES, static_cast<int>(L.size()));

  ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
  VELMOM = {}; // the set-up never ran: no levels
  r = eqcoef(5.0f, 0.0f, {0, 0, 1}, {0, 0, 0});
  EXPECT_EQ(r.IERR, -1);
  L = lines();
  ASSERT_GE(L.size(), 5u);
  EXPECT_EQ(L[2], "    SUBROUTINE EQCOEF MUST GET MORE");
  EXPECT_EQ(L[4], "    VELOCITY SPECTRUM");
}

// Values of the linearisation that are not finite end EQCOEF with -2, the linearisation of the
// current member named with its sea state and period, and the error return; ALFA and CFVEC as
// they came. Variances within single precision still overflow the normal velocity's moments
// (E[|u|^3] of sigma 1e15 is beyond 3.4e38), or their total variance, the divisor of ALFA
// (sigma^2 of 2e19): a finite expectation over it made ALFA 0, the drag lost without a word. A
// variance that is NaN made sigma 0. Traced from print level 6, a level row that is not finite
// is named in place of its line.
struct NotFiniteCase {
  const char* name;
  float HP;  // horizontal variance at both levels [m2/s2]
  int level; // print level
};
void PrintTo(const NotFiniteCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}
const NotFiniteCase NOT_FINITE_CASES[] = {
  {"moments overflow", 1e30f, 0},
  {"total variance overflows", 3e38f, 0},
  {"variance infinite", std::numeric_limits<float>::infinity(), 0},
  {"variance NaN", std::numeric_limits<float>::quiet_NaN(), 0},
  {"variance infinite traced", std::numeric_limits<float>::infinity(), 6},
  {"moments overflow traced", 1e30f, 9},
};
class NotFinite
  : public Linearisation
  , public ::testing::WithParamInterface<NotFiniteCase> {};

TEST_P(NotFinite, NamesTheMembersLinearisation)
{
  const NotFiniteCase& c = GetParam();
  int IERR = 0;
  loads::tables.allocate(1, 2, IERR);
  ASSERT_EQ(IERR, 0);
  loads::tables.MEMBEX(1) = 17;
  loads::MEMBER.IBELM = 1;
  loads::MEMBER.ISEA = 2;
  loads::MEMBER.ISTEP = 5;
  shell::SAFE.IPRSW() = c.level;
  // Heading 30 degrees: both horizontal components carry the variance.
  levels({{0, c.HP, 0.5f}, {10, c.HP, 0.5f}});
  const Result r = eqcoef(5.0f, 0.5235988f, {0, 0, 1}, {0.5f, 0, 0});
  EXPECT_EQ(r.IERR, -2);
  EXPECT_EQ(r.ALFA, -99.0f); // outputs untouched
  EXPECT_EQ(r.CFVEC, (V3{-99.0f, -99.0f, -99.0f}));
  const std::vector<std::string> L = lines();
  const auto at = std::find(L.begin(),
                            L.end(),
                            " *** ERROR: THE LINEARISATION COEFFICIENTS OF MEMBER NO.        17 "
                            "ARE NOT FINITE IN SEA STATE NO.   2, PERIOD NO.    5");
  ASSERT_NE(at, L.end());
  ASSERT_GE(L.end() - at, 5);
  EXPECT_EQ(at[3], " *** ERROR RETURN FROM EQCOEF");
  EXPECT_EQ(at[4], "     ERROR FLAG =    -2");
  for (const std::string& l : L) {
    EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
    EXPECT_EQ(l.find("Inf"), std::string::npos) << l;
  }
  EXPECT_EQ(shell::LISPAG.LINES, static_cast<int>(L.size()));
}
INSTANTIATE_TEST_SUITE_P(Variances,
                         NotFinite,
                         ::testing::ValuesIn(NOT_FINITE_CASES),
                         test_support::CaseName());

// The rule in the code is the published 20-point Gauss-Hermite rule: a linearisation with one
// normal and sigma 1 / sqrt 2 sums sum_i W_i |x_i|^3 / sqrt(pi), which the rule made by the
// Golub-Welsch method (double precision) gives as well.
TEST_F(Linearisation, RuleIsTheTwentyPointGaussHermiteRule)
{
  std::array<double, 20> B{}, T{}, W{};
  constexpr std::array<double, 2> ENDS{0.0, 0.0};
  numerics::GQRULE(4,
                   20,
                   0.0,
                   0.0,
                   0,
                   ENDS,
                   platform::View1<double>(B.data(), 20),
                   platform::View1<double>(T.data(), 20),
                   platform::View1<double>(W.data(), 20));
  double E3 = 0.0;
  for (std::size_t i = 0; i < 20; ++i)
    E3 += W[i] * std::pow(std::fabs(T[i]), 3) / std::sqrt(std::numbers::pi);
  levels({{0, 0.5f, 0}, {10, 0.5f, 0}});
  const Result r = eqcoef(5.0f, 0.0f, {0, 0, 1}, {0, 0, 0});
  EXPECT_NEAR(r.ALFA, E3 / 0.5, 1e-5); // single-precision nodes and sums
}

} // namespace

} // namespace loads_linearisation_test
