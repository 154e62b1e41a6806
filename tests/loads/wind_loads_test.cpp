// wind_loads_test.cpp: wind loads on members above still water: the air drag coefficients
// (table, member values, default law), the drag per unit length of both methods, the method-1
// line loads, the force and moment of a member against each wind profile formula, the line
// loads in the buffers and the BELOAD1 records with their load cases, and the failures.
#include "loads/wind_loads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "input/blocks/coftab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "interface/loads_file.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/cuts.h"
#include "loads/member_tasks.h"
#include "loads_support.h"
#include "platform/recio.h"
#include "shell/messag.h"
#include "support/case_names.h"

namespace loads_wind_loads_test {

namespace {

using loads_test::IFLOAD;
using loads_test::named;
using loads_test::read_interface_file;
using loads_test::Record;
using Vec = std::array<float, 3>;

constexpr float DEPTH = 30.0f;
constexpr float RHOA = 1.226f;
constexpr float VISA = 1.462E-5f;

// ---------------------------------------------------------------------------------------------
// WINCOF

struct CoefCase {
  const char* name;
  int NRW;        // CDWR rows used (table below)
  float CDX, CDZ; // CDWN entry 1; negative not given; both NaN: no entry
  float RE;
  float X, Z; // expected CDX, CDZ
};
void PrintTo(const CoefCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

constexpr float NONE = -1.0f;
const float NO_ENTRY = std::nanf("");
// The default law: 1.2 to 2.5E5, then 7.479878 / (RE / 1E5)^1.9972, above 3.8E5 RE^0.2557 /
// 51.392; in double: 3^1.9972 = 8.972358, (5E5)^0.2557 = 28.656730.
const CoefCase COEF_CASES[] = {
  {"subcritical default", 0, NO_ENTRY, NO_ENTRY, 2.0E5f, 1.2f, 1.2f},
  {"drag crisis default", 0, NO_ENTRY, NO_ENTRY, 3.0E5f, 0.833658f, 0.833658f},
  {"supercritical default", 0, NO_ENTRY, NO_ENTRY, 5.0E5f, 0.557611f, 0.557611f},
  {"still air", 0, NO_ENTRY, NO_ENTRY, 0.0f, 1.2f, 1.2f},
  // Table rows (1E5: 1.0, 0.6), (1E6: 0.5, 0.4): linear in RE between, constant outside.
  {"table between rows", 2, NO_ENTRY, NO_ENTRY, 5.5E5f, 0.75f, 0.5f},
  {"table below its first row", 2, NO_ENTRY, NO_ENTRY, 1.0E3f, 1.0f, 0.6f},
  {"table above its last row", 2, NO_ENTRY, NO_ENTRY, 1.0E8f, 0.5f, 0.4f},
  {"single row whatever RE", 1, NO_ENTRY, NO_ENTRY, 1.0E8f, 1.0f, 0.6f},
  {"member CDX over the table", 2, 0.8f, NONE, 5.5E5f, 0.8f, 0.5f},
  {"member CDZ, default CDX", 0, NONE, 0.3f, 2.0E5f, 1.2f, 0.3f},
  {"member values given as 0", 0, 0.0f, 0.0f, 2.0E5f, 0.0f, 0.0f},
};

class Wincof
  : public ::testing::Test
  , public ::testing::WithParamInterface<CoefCase> {};

TEST_P(Wincof, ChoosesTableMemberOrDefault)
{
  const CoefCase c = GetParam();
  platform::Array2<float, 40, 4> CDWR{};
  CDWR(1, input::CDWR_REYNOLDS) = 1.0E5f;
  CDWR(1, input::CDWR_CDX) = 1.0f;
  CDWR(1, input::CDWR_NOT_USED) = 9.0f;
  CDWR(1, input::CDWR_CDZ) = 0.6f;
  CDWR(2, input::CDWR_REYNOLDS) = 1.0E6f;
  CDWR(2, input::CDWR_CDX) = 0.5f;
  CDWR(2, input::CDWR_NOT_USED) = 9.0f;
  CDWR(2, input::CDWR_CDZ) = 0.4f;
  platform::Array2<float, 3, 7> CDWN{};
  int ICDWN = 0;
  if (!std::isnan(c.CDX)) {
    ICDWN = 2;
    CDWN(2, input::CDWN_CDX) = c.CDX;
    CDWN(2, input::CDWN_CDZ) = c.CDZ;
  }
  std::array<float, 3> CDW{7, 7, 7};
  int IERR = 5;
  loads::WINCOF(ICDWN, 3, CDWN.view(), c.NRW, 40, 6, CDWR.view(), c.RE, CDW, IERR);
  EXPECT_EQ(IERR, 0);
  // Single-precision powers: 2e-6 relative.
  EXPECT_NEAR(CDW[0], c.X, 2e-6f * 1.2f);
  EXPECT_EQ(CDW[1], 0.0f);
  EXPECT_NEAR(CDW[2], c.Z, 2e-6f * 1.2f);
}
INSTANTIATE_TEST_SUITE_P(Sources,
                         Wincof,
                         ::testing::ValuesIn(COEF_CASES),
                         test_support::CaseName());

class WindTest : public loads_test::LoadsTest {
protected:
  void SetUp() override
  {
    LoadsTest::SetUp();
    auto& E = input::EXECTL;
    E.FWAV = "W";
    E.LFORMT = true;
    E.ILFSAV = 1;
    E.IWRLOD = 1;
    E.LONO = 1;
    input::INPCNT.NDEPTH = 1;
    input::SEATAB.IDEPTH = 1;
    input::SEATAB.DEPTH = DEPTH;
    loads::type_block.ISEL = 1;
    int IERR = 0;
    loads::tables.allocate(1, 2, IERR);
    ASSERT_EQ(IERR, 0);
    loads::tables.MEMBEX(1) = 7;
    for (int i = 1; i <= 3; ++i)
      loads::tables.TRANS(i, i) = 1.0f;
    // One air drag coefficient of 1 for every Reynolds number.
    auto& C = input::COFTAB;
    C.CDWR_rows = 1;
    C.CDWR(1, input::CDWR_CDX) = 1.0f;
    C.CDWR(1, input::CDWR_CDZ) = 1.0f;
  }

  //! Wind-table row 1: U at ZREF, heading ANGLE, by FORMULA with exponent P (gust factor 1,
  //! period ratio R).
  static void profile(int FORMULA, float U, float ANGLE, float ZREF, float P, float R)
  {
    auto& W = input::SEAINP.WIND;
    input::INPCNT.WIND_count = 1;
    const float row[8] = {1, U, ANGLE, 1.0f, ZREF, P, R, static_cast<float>(FORMULA)};
    for (int c = 1; c <= 8; ++c)
      W(1, c) = row[c - 1];
    loads::wind_loads.IWIND = 1;
  }

  //! Member 1 of diameter D from A to B (z from the mudplane), its axes by the default rule,
  //! then cut at still water as the time-stepping routine does before the wind.
  static void member(const Vec& A, const Vec& B, float D)
  {
    loads::CurrentMember& M = loads::MEMBER;
    M.IBELM = 1;
    M.DIA = D;
    Vec e{B[0] - A[0], B[1] - A[1], B[2] - A[2]};
    const float L = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
    for (float& c : e)
      c /= L;
    Vec w{1.0f, 0.0f, 0.0f};
    if (std::fabs(e[2]) < 0.9999f) {
      const float n = std::hypot(e[0], e[1]);
      w = {e[1] / n, -e[0] / n, 0.0f}; // e x (0, 0, 1), normed
    }
    const Vec v{w[1] * e[2] - w[2] * e[1], w[2] * e[0] - w[0] * e[2], w[0] * e[1] - w[1] * e[0]};
    for (int k = 1; k <= 3; ++k) {
      const auto i = static_cast<std::size_t>(k - 1);
      M.P1(k) = A[i];
      M.P2(k) = B[i];
      M.ROTM(1, k) = w[i];
      M.ROTM(2, k) = e[i];
      M.ROTM(3, k) = v[i];
      M.XP1(k) = A[i];
      M.XP2(k) = B[i];
    }
    M.XP1(3) -= DEPTH;
    M.XP2(3) -= DEPTH;
    M.XLENG = L;
    M.P1P2 = L;
    M.DIST1 = M.DIST2 = 0.0f;
    int IERR = 0;
    loads::BINT84(IERR);
  }
};

//! Wind speed of each profile formula at height z above still water, written out from the
//! profile laws (f = 1 for GRAV 9.81): power law, and the three logarithmic laws.
float profile_speed(int FORMULA, float U, float ZREF, float P, float R, float z)
{
  const double h = static_cast<double>(z) / ZREF;
  if (FORMULA == 0)
    return static_cast<float>(U * std::pow(h, static_cast<double>(P)));
  if (h <= 1e-6)
    return 0.0f;
  double u = 0.0;
  if (FORMULA == 1) {
    u = U * (1.0 + 0.137 * std::log(h) - 0.047 * std::log(static_cast<double>(R)));
  } else {
    const double a = FORMULA == 2 ? 0.15 : 0.0457;
    const double b = FORMULA == 2 ? 0.043 : 0.0131;
    const double C = 0.0573 * std::sqrt(1.0 + a * U);
    const double I = 0.06 * (1.0 + b * U) * std::pow(h, -0.22);
    u = U * (1.0 + C * std::log(h)) * (1.0 - 0.41 * I * std::log(static_cast<double>(R)));
  }
  return static_cast<float>(std::max(u, 0.0));
}

// ---------------------------------------------------------------------------------------------
// A vertical member above still water in a wind along x: each profile formula.

struct FormulaCase {
  const char* name;
  int FORMULA;
  float P, R;
};
void PrintTo(const FormulaCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}
const FormulaCase FORMULA_CASES[] = {
  {"power law", 0, 0.12f, 1.0f},
  {"logarithmic", 1, 0.0f, 0.5f},
  {"logarithmic with turbulence", 2, 0.0f, 0.5f},
  {"logarithmic with turbulence, second constants", 3, 0.0f, 0.5f},
};

class WindFormula
  : public WindTest
  , public ::testing::WithParamInterface<FormulaCase> {};

// The member runs from 10 m below to 30 m above still water; 20 segments of the 30 m above.
// Drag q(z) = RHOA CD D u(z)^2 / 2 with CD 1 and D 1.2, summed by the trapezoid rule; the
// moment about the floor below the member (reference point at the origin) adds the arm
// DEPTH + z of each segment's midpoint.
TEST_P(WindFormula, ForceAndMomentFollowTheProfile)
{
  const FormulaCase c = GetParam();
  constexpr float U = 25.0f, ZREF = 10.0f, D = 1.2f;
  profile(c.FORMULA, U, 0.0f, ZREF, c.P, c.R);
  auto& S = input::INPCNT;
  S.SEGM_count = 1; // segments of at most 1.5 m: 20
  S.SEGM(1, input::SEGM_Z2) = 1000.0f;
  S.SEGM(1, input::SEGM_SEG) = 1.0f;
  S.SEGM(1, input::SEGM_SLMAX) = 1.5f;
  member({5, 0, DEPTH - 10}, {5, 0, DEPTH + 30}, D);
  int IERR = 7;
  loads::MWINLO(IERR);
  ASSERT_EQ(IERR, 0);

  double F = 0.0, M = 0.0;
  const double h = 30.0 / 20;
  for (int j = 1; j <= 20; ++j) {
    const float u1 = profile_speed(c.FORMULA, U, ZREF, c.P, c.R, static_cast<float>((j - 1) * h));
    const float u2 = profile_speed(c.FORMULA, U, ZREF, c.P, c.R, static_cast<float>(j * h));
    const double Fs = 0.5 * RHOA * D * (double(u1) * u1 + double(u2) * u2) / 2 * h;
    F += Fs;
    M += Fs * (DEPTH + (j - 0.5) * h);
  }
  const auto& W = loads::wind_loads;
  // Single precision over 21 points: 1e-5 relative.
  EXPECT_NEAR(W.VWLOAD(1), F, 1e-5 * F);
  EXPECT_NEAR(W.VWLOAD(2), 0.0f, 1e-5 * F);
  EXPECT_NEAR(W.VWLOAD(3), 0.0f, 1e-5 * F);
  // About the origin: r x F with r = (5, 0, z), F = (Fx, 0, 0): (0, sum z Fx, 0).
  EXPECT_NEAR(W.VWMOMT(2), M, 1e-5 * M);
  EXPECT_NEAR(W.VWMOMT(1), 0.0f, 1e-5 * M);
  EXPECT_NEAR(W.VWMOMT(3), 0.0f, 1e-5 * M);
  EXPECT_FLOAT_EQ(W.CDX, 1.0f);
  EXPECT_FLOAT_EQ(W.CDZ, 1.0f);
  EXPECT_EQ(W.CDA, 0.0f);
  EXPECT_EQ(W.WINDIA, D);
}
INSTANTIATE_TEST_SUITE_P(Profiles,
                         WindFormula,
                         ::testing::ValuesIn(FORMULA_CASES),
                         test_support::CaseName());

// The power law integrates in closed form: with 20 segments the trapezoid sum lies within 1 %
// of RHOA D U^2 / 2 * ZREF^-2P * 30^(2P+1) / (2P + 1) (its error comes from z^0.24 at z = 0).
TEST_F(WindTest, PowerLawForceNearTheExactIntegral)
{
  constexpr float U = 25.0f, ZREF = 10.0f, P = 0.12f, D = 1.2f;
  profile(0, U, 30.0f, ZREF, P, 1.0f);
  auto& S = input::INPCNT;
  S.SEGM_count = 1;
  S.SEGM(1, input::SEGM_Z2) = 1000.0f;
  S.SEGM(1, input::SEGM_SEG) = 1.0f;
  S.SEGM(1, input::SEGM_SLMAX) = 1.5f;
  member({0, 0, DEPTH - 10}, {0, 0, DEPTH + 30}, D);
  int IERR = 7;
  loads::MWINLO(IERR);
  ASSERT_EQ(IERR, 0);
  const double exact = 0.5 * RHOA * D * U * U * std::pow(ZREF, -2.0 * P) *
                       std::pow(30.0, 2.0 * P + 1.0) / (2.0 * P + 1.0);
  const auto& W = loads::wind_loads;
  const double F = std::hypot(W.VWLOAD(1), W.VWLOAD(2));
  EXPECT_NEAR(F, exact, 0.01 * exact);
  // Along the wind's heading of 30 degrees.
  // Float components of a 30 degree heading.
  EXPECT_NEAR(W.VWLOAD(2) / W.VWLOAD(1), std::tan(std::numbers::pi / 6), 1e-5);
}

// Method 1 scales the reference wind at ZREF by the local normal speed; the line loads of the
// two extra load cases are K1 K2 (0, 1, 0) across the wind and 0 for the vertical (a vertical
// member has no normal part of a vertical wind), K1 = RHOA CD D / 2, K2 = VREF |u| / 2.
TEST_F(WindTest, MethodOneForceAndExtraLineLoads)
{
  constexpr float U = 20.0f, ZREF = 10.0f, P = 0.1f, D = 1.0f;
  profile(0, U, 0.0f, ZREF, P, 1.0f);
  loads::wind_loads.IWMETH = 1;
  member({0, 0, DEPTH - 10}, {0, 0, DEPTH + 20}, D); // 2 segments of 10 m above the water
  int IERR = 7;
  loads::MWINLO(IERR);
  ASSERT_EQ(IERR, 0);
  const float u[3] = {0.0f, U, U * std::pow(2.0f, P)}; // at 0, 10 and 20 m
  double F = 0.0;
  for (int j = 0; j < 2; ++j)
    F += 0.5 * RHOA * D * U * (u[j] + u[j + 1]) / 2 * 10.0;
  const auto& W = loads::wind_loads;
  EXPECT_NEAR(W.VWLOAD(1), F, 1e-5 * F); // float sums, as above

  // Buffers: 3 points, positions from the cut at still water (10 m of the 30 m member).
  EXPECT_EQ(W.BUF(4, 1), 3.0f);
  EXPECT_EQ(W.BUF(5, 1), 30.0f);
  EXPECT_EQ(W.BUF(6, 1), 10.0f);
  EXPECT_EQ(W.BUF(7, 1), 20.0f);
  EXPECT_EQ(W.BUF(8, 1), 30.0f);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("point " + std::to_string(k));
    const int w = 2 + 4 + 3 * k; // NSEG + 4 + 3k
    const float q = 0.5f * RHOA * D * U * u[k - 1];
    EXPECT_NEAR(W.BUF(w, 1), q, 1e-5f * (q + 1)); // float rounding, 1e-5 relative
    EXPECT_NEAR(W.BUF(w + 1, 1), 0.0f, 1e-6f);    // float noise of a zero component
    EXPECT_NEAR(W.BUF(w + 2, 1), 0.0f, 1e-6f);    // float noise of a zero component
    const float g1 = 0.5f * RHOA * D * 0.5f * U * u[k - 1];
    EXPECT_NEAR(W.BUF(w, 2), 0.0f, 1e-6f);              // float noise of a zero component
    EXPECT_NEAR(W.BUF(w + 1, 2), g1, 1e-5f * (g1 + 1)); // float rounding, 1e-5 relative
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(W.BUF(w + c, 3), 0.0f, 1e-6f); // float noise of a zero component
  }
}

// A member along the wind: no normal wind, no drag and no extra line loads.
TEST_F(WindTest, MemberAlongTheWindGetsNothing)
{
  profile(0, 20.0f, 0.0f, 10.0f, 0.1f, 1.0f);
  loads::wind_loads.IWMETH = 1;
  member({0, 0, DEPTH + 5}, {20, 0, DEPTH + 5}, 1.0f);
  int IERR = 7;
  loads::MWINLO(IERR);
  ASSERT_EQ(IERR, 0);
  const auto& W = loads::wind_loads;
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(W.VWLOAD(c), 0.0f);
    EXPECT_EQ(W.VWMOMT(c), 0.0f);
  }
  // Past the header and the positions of 3 points, the extra buffers hold zeros only.
  for (int w = 5 + 3 + 1; w <= loads::WIND_BUFFER_WORDS; ++w)
    for (int b = 2; b <= 3; ++b)
      EXPECT_EQ(W.BUF(w, b), 0.0f) << w << " " << b;
}

// WINL23 for an inclined member across a skew wind, against the derivative of the drag
// q = K1 |N(v)| N(v) by central differences in the wind components across and up.
TEST(Winl23, MatchesTheDerivativeOfTheDrag)
{
  const std::array<float, 3> P1{0, 0, 0}, P2{3, 4, 12}; // length 13
  constexpr float ANGLE = 25.0f, VREF = 18.0f, ROAIR = 1.2f, WD = 0.8f, CD = 0.9f;
  const std::array<float, 3> VG{15.0f, 7.0f, 0.0f};
  const std::array<float, 3> CDW{CD, 0.0f, CD};
  std::array<float, 3> G1{}, G2{};
  int IERR = 5;
  loads::WINL23(P1, P2, ANGLE, VREF, VG, ROAIR, CDW, WD, G1, G2, IERR);
  ASSERT_EQ(IERR, 0);

  const double e[3] = {3.0 / 13, 4.0 / 13, 12.0 / 13};
  const double a = ANGLE * std::numbers::pi / 180;
  const double dw[3] = {std::cos(a), std::sin(a), 0}, dp[3] = {-std::sin(a), std::cos(a), 0};
  const double k[3] = {0, 0, 1};
  // The drag of the wind dw + eps t (unit mean wind), normal part only.
  auto drag = [&](const double* t, double eps, double* q) {
    double v[3], s = 0;
    for (int i = 0; i < 3; ++i)
      v[i] = dw[i] + eps * t[i];
    for (int i = 0; i < 3; ++i)
      s += v[i] * e[i];
    double n = 0;
    for (int i = 0; i < 3; ++i) {
      v[i] -= s * e[i];
      n += v[i] * v[i];
    }
    n = std::sqrt(n);
    for (int i = 0; i < 3; ++i)
      q[i] = n * v[i];
  };
  // G = K1 K2 dq/deps with K1 = ROAIR CD WD / 2, K2 = VREF |VG_h| / 2.
  const double K = 0.5 * ROAIR * CD * WD * 0.5 * VREF * std::hypot(VG[0], VG[1]);
  for (int which = 0; which < 2; ++which) {
    const double* t = which == 0 ? dp : k;
    double qp[3], qm[3];
    drag(t, 1e-4, qp);
    drag(t, -1e-4, qm);
    for (int i = 0; i < 3; ++i) {
      const double expected = K * (qp[i] - qm[i]) / 2e-4;
      const float got =
        which == 0 ? G1[static_cast<std::size_t>(i)] : G2[static_cast<std::size_t>(i)];
      // Central differences are exact to 1e-8 here; single precision to 1e-5 of the scale.
      EXPECT_NEAR(got, expected, 1e-5 * K) << "G" << which + 1 << " component " << i + 1;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Records and load-case numbering.

// Three steps of a sea state with wind load method 1 in two occurrences: each step writes its
// wind loads into three consecutive load cases, and no load case is written twice.
TEST_F(WindTest, MethodOneLoadCasesOfThreeStepsNeverOverlap)
{
  profile(0, 20.0f, 0.0f, 10.0f, 0.1f, 1.0f);
  loads::wind_loads.IWMETH = 1;
  input::SEATAB.NSTAT = 9; // three steps, three load cases each
  input::EXECTL.LONO = 101;
  constexpr int NSEL = 2;
  int IERR = 0;
  interface::NEWTYP(1, 9 * NSEL, 2, 6, 0, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  for (int ISEL = 1; ISEL <= NSEL; ++ISEL) {
    loads::type_block.ISEL = ISEL;
    member({0, 0, DEPTH - 10}, {0, 0, DEPTH + 20}, 1.0f);
    loads::MWINLO(IERR);
    ASSERT_EQ(IERR, 0);
    for (int step = 1; step <= 3; ++step) {
      loads::MEMBER.ISTAT = 1 + 3 * (step - 1); // the time-stepping routine's count
      loads::WINWRT(IERR);
      ASSERT_EQ(IERR, 0);
    }
  }
  interface::ENDTYP(1, 101, 9 * NSEL, 2, 6, 0, IFLOAD, IERR);
  ASSERT_EQ(IERR, 0);
  const auto recs = named(read_interface_file(file("WL1.FEM"), 1), "BELOAD1");
  // Two segments a load case: 2 occurrences x 3 steps x 3 cases x 2 records.
  ASSERT_EQ(recs.size(), 36u);
  std::multiset<int> cases;
  for (const Record& r : recs)
    cases.insert(static_cast<int>(r.values[0]));
  for (int lc = 101; lc <= 118; ++lc)
    EXPECT_EQ(cases.count(lc), 2u) << "load case " << lc;
  // The first record: load case 101, element 1, from the cut at 10 m to 20 m of the 30 m, the
  // mean-wind intensities at points 1 and 2 in x.
  const Record& r = recs[0];
  EXPECT_EQ(r.values[4], 1.0f);  // element
  EXPECT_EQ(r.values[5], 10.0f); // start of the segment
  EXPECT_EQ(r.values[6], 10.0f); // from its end to the member's end
  EXPECT_EQ(r.values[9], 0.0f);  // no wind at still water
  // Float rounding of 0.5 rho U^2 (some 250).
  EXPECT_NEAR(r.values[12], 0.5f * RHOA * 20.0f * 20.0f, 1e-3f);
}

// Nothing goes to the buffers when the pass writes no loads, or with special option 5 (the
// loads file carries the wave kinematics only).
TEST_F(WindTest, BuffersOnlyWhenLoadsAreWritten)
{
  profile(0, 20.0f, 0.0f, 10.0f, 0.1f, 1.0f);
  for (int variant = 0; variant < 2; ++variant) {
    loads::reset_wind_loads();
    profile(0, 20.0f, 0.0f, 10.0f, 0.1f, 1.0f);
    input::EXECTL.IWRLOD = variant == 0 ? 0 : 1;
    input::INPCNT.IOPT(5) = variant == 0 ? 0 : 1;
    member({0, 0, DEPTH - 10}, {0, 0, DEPTH + 20}, 1.0f);
    int IERR = 7;
    loads::MWINLO(IERR);
    ASSERT_EQ(IERR, 0);
    EXPECT_GT(loads::wind_loads.VWLOAD(1), 0.0f);
    for (int w = 1; w <= loads::WIND_BUFFER_WORDS; ++w) {
      if (w < 6 || w > 8) { // the positions go in whatever the pass
        EXPECT_EQ(loads::wind_loads.BUF(w, 1), 0.0f) << w;
      }
    }
  }
}

// Every transfer of the wind records failing in turn: each is WINWRT's failure with its error
// return, never a quiet success with records missing, and names under the loads file's heading
// of a failed write, after a blank line, its status (the writer's own flag, -1), the loads file
// as the run opened it and the system's reason.
TEST_F(WindTest, EveryFailingRecordWriteIsReported)
{
  profile(0, 20.0f, 0.0f, 10.0f, 0.1f, 1.0f);
  loads::wind_loads.IWMETH = 1;
  input::SEATAB.NSTAT = 3;
  input::EXECTL.LFORMT = false;
  member({0, 0, DEPTH - 10}, {0, 0, DEPTH + 20}, 1.0f);
  int IERR = 0;
  loads::MWINLO(IERR);
  ASSERT_EQ(IERR, 0);
  loads::MEMBER.ISTAT = 1;
  int failures = 0;
  bool succeeded = false;
  for (int nth = 1; nth <= 40 && !succeeded; ++nth) {
    SCOPED_TRACE("failing transfer " + std::to_string(nth));
    ASSERT_EQ(test_support::open_replace(6, file("KAVEL.LIS")), 0);
    input::EXECTL.FWAV = "F" + std::to_string(nth);
    interface::NEWTYP(1, 3, 2, 6, 0, IFLOAD, IERR);
    ASSERT_EQ(IERR, 0);
    platform::fail_unit_write(interface::loads_unit(), nth, ENOSPC);
    loads::WINWRT(IERR);
    const auto L = listing();
    if (IERR == 0) {
      succeeded = true;
    } else {
      ++failures;
      EXPECT_EQ(IERR, -1);
      ASSERT_GE(L.size(), 8u);
      EXPECT_EQ(L[L.size() - 8], "");
      EXPECT_EQ(L[L.size() - 7], " *** ERROR WRITING TO LOADS INTERFACE FILE :");
      EXPECT_EQ(L[L.size() - 6], "     I/O LIB STATUS : IOSTAT =        -1");
      EXPECT_EQ(L[L.size() - 5], "     F" + std::to_string(nth) + "L1.FEM");
      EXPECT_EQ(L[L.size() - 4], "        608:NO SPACE LEFT ON DEVICE");
      EXPECT_EQ(L[L.size() - 2], " *** ERROR RETURN FROM WINWRT");
      EXPECT_EQ(L.back(), "     ERROR FLAG =    -1");
    }
    platform::fail_unit_write(interface::loads_unit(), 0, 0);
    platform::close(interface::loads_unit());
  }
  EXPECT_TRUE(succeeded);
  // Three buffers of two BELOAD1 records, each record four unformatted transfers.
  EXPECT_EQ(failures, 24);
}

// ---------------------------------------------------------------------------------------------
// Failures.

TEST_F(WindTest, FailuresEndWithTheErrorReturn)
{
  struct Failure {
    const char* name;
    const char* routine; // whose error return comes first
    int method, formula;
    float RE_table; // a second CDWR row's Reynolds number (not rising: the table fails)
  };
  const Failure cases[] = {
    {"unknown method", "WINFRC", 2, 0, 2.0f},
    {"unknown profile formula", "WINKIN", 0, 7, 2.0f},
    {"table not rising", "WINCOF", 0, 0, 0.0f},
  };
  for (const Failure& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(test_support::open_replace(6, file("KAVEL.LIS")), 0);
    profile(c.formula, 20.0f, 0.0f, 10.0f, 0.1f, 1.0f);
    loads::wind_loads.IWMETH = c.method;
    auto& T = input::COFTAB;
    T.CDWR_rows = 2;
    T.CDWR(1, input::CDWR_REYNOLDS) = 1.0f;
    T.CDWR(2, input::CDWR_REYNOLDS) = c.RE_table;
    member({0, 0, DEPTH - 10}, {0, 0, DEPTH + 20}, 1.0f);
    int IERR = 0;
    loads::MWINLO(IERR);
    EXPECT_EQ(IERR, -1);
    const auto L = listing();
    ASSERT_GE(L.size(), 3u);
    EXPECT_NE(std::find_if(L.begin(),
                           L.end(),
                           [&](const std::string& l) {
                             return l.find(std::string("ERROR RETURN FROM ") + c.routine) !=
                                    std::string::npos;
                           }),
              L.end());
    EXPECT_EQ(L[L.size() - 2], " *** ERROR RETURN FROM MWINLO");
    EXPECT_EQ(L.back(), "     ERROR FLAG =    -1");
  }
}

TEST(Winfrc, UnknownMethodIsAnError)
{
  std::array<float, 3> F{5, 5, 5};
  const std::array<float, 3> C{1, 0, 1}, V{1, 0, 0};
  int IERR = 0;
  test_support::ScratchDir dir;
  ASSERT_EQ(test_support::open_replace(66, dir / "out"), 0);
  loads::WINFRC(3, 66, 1.0f, 1.2f, C, V, V, F, IERR);
  EXPECT_EQ(IERR, -1);
  EXPECT_EQ(F[0], 5.0f); // not written
  const auto L = test_support::close_and_read(66, dir / "out");
  ASSERT_EQ(L.size(), 3u);
  EXPECT_EQ(L[1], " *** ERROR RETURN FROM WINFRC");
}

// A member with both ends at one point above the water cannot carry the method-1 loads:
// the message of WINL23 and MWINLO's status -1, the rest of the results formed.
TEST_F(WindTest, MethodOneOnAMemberOfNoLengthFails)
{
  profile(0, 20.0f, 0.0f, 10.0f, 0.1f, 1.0f);
  loads::wind_loads.IWMETH = 1;
  member({0, 0, DEPTH - 10}, {0, 0, DEPTH + 20}, 1.0f);
  loads::MEMBER.XP2 = loads::MEMBER.XP1;
  loads::MEMBER.XLENG = 0.0f;
  int NSTARS = 5, MSTARU = 3; // the message module on the listing, as the run sets it up
  shell::MESSAG(6, NSTARS, MSTARU);
  int IERR = 0;
  loads::MWINLO(IERR);
  EXPECT_EQ(IERR, -1);
  std::string text;
  for (const std::string& l : listing())
    text += l + "\n";
  // Once per point of the member's two segments: the point loop goes on after it.
  int messages = 0;
  for (std::size_t at = 0;
       (at = text.find("Error in subroutine WINL23. Coordinate values give zero length of", at)) !=
       std::string::npos;
       ++at)
    ++messages;
  EXPECT_EQ(messages, 3) << text;
}

} // namespace

} // namespace loads_wind_loads_test
