// large_member_test.cpp: the wave force per unit length on a large vertical member against the
// closed form of MacCamy and Fuchs, its Morison limit, the D 10 m pile, the failed wave number,
// the pieces of the cylinder solver, and the traces by print level.
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "diffraction/cylinder_solver.h"
#include "diffraction/large_member.h"
#include "diffraction/reset.h"
#include "shell/lispag.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace diffraction_large_member_test {

namespace {

using cd = std::complex<double>;
constexpr double PI = std::numbers::pi;
constexpr float RHO = 1025.0f;
constexpr float G = 9.81f;

class LargeMember : public test_support::ListingTest {
protected:
  void SetUp() override
  {
    test_support::ListingTest::SetUp();
    diffraction::reset();
    shell::LISPAG = {};
    shell::LISPAG.MAXLIN = 60;
  }
};

//! The wave number of period T in depth D (Newton in double precision on w^2 = g k tanh(k d)).
double wave_number(double T, double D)
{
  const double w = 2 * PI / T;
  double k = w * w / G;
  for (int i = 0; i < 100; ++i)
    k -= (G * k * std::tanh(k * D) - w * w) /
         (G * std::tanh(k * D) + G * k * D / (std::cosh(k * D) * std::cosh(k * D)));
  return k;
}

//! The closed form per unit amplitude at level z below still water:
//! F = 4 rho g Z(z) / (k H2'_1(kR)), H2 = J - i Y, Z = cosh(k (z + d)) / cosh(k d).
cd closed_form(double k, double R, double d, double z)
{
  const double x = k * R;
  const double JD = std::cyl_bessel_j(0.0, x) - std::cyl_bessel_j(1.0, x) / x;
  const double YD = std::cyl_neumann(0.0, x) - std::cyl_neumann(1.0, x) / x;
  const double Z = std::cosh(k * (z + d)) / std::cosh(k * d);
  return 4.0 * RHO * G * Z / (k * cd(JD, -YD));
}

cd wacyls(float T, float H, float D, float ZF, float GRAV = G, int IPRSW = 0)
{
  float FR = 0.0f, FI = 0.0f;
  diffraction::WACYLS(1, 1.0f, T, H, D, -H, 0.0f, ZF, 0.0f, RHO, GRAV, IPRSW, FR, FI);
  return {FR, FI};
}

struct ClosedFormCase {
  double kR, ratio, phase; // |F| / (rho g a D) and phase [deg] of the closed form, or 0
  float ZF;                // level below still water
};
const ClosedFormCase CLOSED_FORM_CASES[] = {
  {0.05, 0.15759, 89.887, 0.0f},
  {0.2, 0, 0, 0.0f},
  {0.5, 0, 0, -15.0f},
  {1.0, 2.15453, 69.496, 0.0f},
  {1.5, 0, 0, -40.0f},
  {2.0, 0, 0, 0.0f},
  {3.0, 1.45016, 144.245, 0.0f},
};
void PrintTo(const ClosedFormCase& c, std::ostream* os)
{
  *os << test_support::case_name("kR " + std::to_string(c.kR) + " at " + std::to_string(-c.ZF) +
                                 " m");
}
class ClosedForm
  : public LargeMember
  , public ::testing::WithParamInterface<ClosedFormCase> {};

// T 10 s in 100 m of water, the diameter set for kR.
TEST_P(ClosedForm, ForceIntensityMatchesMacCamyFuchs)
{
  const ClosedFormCase c = GetParam();
  const double d = 100.0;
  const double k = wave_number(10.0, d);
  const double R = c.kR / k;
  const cd F = wacyls(10.0f, 100.0f, static_cast<float>(2 * R), c.ZF);
  const cd ref = closed_form(k, R, d, c.ZF);
  // Five orders of single-precision Bessel functions, Simpson over 18 intervals and pi as
  // 3.1416: within 1e-3 complex relative difference.
  EXPECT_LT(std::abs(F - ref) / std::abs(ref), 1e-3) << F << " against " << ref;
  if (c.ratio > 0) { // the figures of the closed form itself, to their printed digits
    EXPECT_NEAR(std::abs(ref) / (RHO * G * 2 * R), c.ratio, 6e-6);
    EXPECT_NEAR(std::arg(ref) * 180 / PI, c.phase, 6e-4);
  }
}
INSTANTIATE_TEST_SUITE_P(Radii,
                         ClosedForm,
                         ::testing::ValuesIn(CLOSED_FORM_CASES),
                         test_support::CaseName());

// The D 10 m pile, T 10 s, d 100 m at still water: the figures of this algorithm
// (2093.19, 65087.12) N/m per metre of amplitude; the closed form gives (2091.06, 65092.97).
// Single precision throughout: allow 1e-6 of |F|.
TEST_F(LargeMember, TenMetrePileAtStillWater)
{
  const cd F = wacyls(10.0f, 100.0f, 10.0f, 0.0f);
  EXPECT_NEAR(F.real(), 2093.19, 0.07);
  EXPECT_NEAR(F.imag(), 65087.12, 0.07);
}

// As k R tends to 0 the force tends to Morison's inertia force with CM 2: 2 rho pi R^2 times
// the acceleration g k a at still water, a quarter period ahead of the elevation.
TEST_F(LargeMember, SmallCylinderTendsToMorisonWithCm2)
{
  const double k = wave_number(10.0, 100.0);
  for (double kR : {0.02, 0.01}) {
    const double R = kR / k;
    const cd F = wacyls(10.0f, 100.0f, static_cast<float>(2 * R), 0.0f);
    const cd morison(0.0, 2 * RHO * PI * R * R * G * k);
    // The diffraction correction is of order (kR)^2: 1e-3 at kR = 0.02.
    EXPECT_LT(std::abs(F - morison) / std::abs(morison), 1e-3) << "kR " << kR;
  }
}

// No wave number (no gravity): the force is zero with a warning, not the pressures of the
// call before.
TEST_F(LargeMember, FailedWaveNumberGivesZeroForceAndAWarning)
{
  const cd F1 = wacyls(10.0f, 100.0f, 10.0f, 0.0f);
  ASSERT_GT(std::abs(F1), 1000.0);
  const cd F2 = wacyls(10.0f, 100.0f, 10.0f, 0.0f, 0.0f);
  EXPECT_EQ(F2, cd(0.0, 0.0));
  const std::vector<std::string> L = lines();
  ASSERT_EQ(L.size(), 2u);
  EXPECT_EQ(L[1],
            " *** WARNING FROM WACYLS: NO WAVE NUMBER FOR PERIOD  1.0000E+01, FORCE SET TO ZERO");
  EXPECT_EQ(shell::LISPAG.LINES, 2);
}

// The coefficient of order n is eps_n i^n J'_n / (J'_n + i Y'_n): order 4 follows order 0
// times 2, orders 5 and 6 follow 1 and 2 (i^n by n modulo 4).
TEST(CylinderSolver, CoefficientsFollowThePowersOfI)
{
  const float x = 0.7f;
  diffraction::BesselTable BES{};
  diffraction::BES118(diffraction::NORD, 1, platform::View1<const float>(&x, 1), BES);
  for (int n = 0; n <= 6; ++n) {
    float P = 0, Q = 0, C = 1, D = 1;
    diffraction::TRM118(n, P, Q, C, D, 0.0f, 0.0f, 1.0f, BES);
    const double JD = n == 0
                        ? -std::cyl_bessel_j(1.0, x)
                        : 0.5 * (std::cyl_bessel_j(n - 1.0, x) - std::cyl_bessel_j(n + 1.0, x));
    const double YD = n == 0 ? -std::cyl_neumann(1.0, x)
                             : 0.5 * (std::cyl_neumann(n - 1.0, x) - std::cyl_neumann(n + 1.0, x));
    const cd ref = (n == 0 ? 1.0 : 2.0) * std::pow(cd(0, 1), n) * JD / cd(JD, YD);
    // Single-precision Bessel values: the tiny coefficients of high order to 1e-5 relative.
    EXPECT_LT(std::abs(cd(P, Q) - ref), 1e-5 * std::abs(ref) + 1e-30) << "order " << n;
    EXPECT_EQ(C, 0.0f);
    EXPECT_EQ(D, 0.0f);
  }
}

// The depth integrals of the wave profile against their closed forms, the switch to the
// exponential profile above k d = 20 and the overflow guard.
TEST(CylinderSolver, DepthIntegrals)
{
  struct {
    float ZA, ZB, DEPTH, K;
    int FLAG;
  } const cases[] = {
    {-30.0f, 0.5f, 30.0f, 0.05f, 1}, // finite depth
    {-50.0f, 0.0f, 50.0f, 0.5f, 0},  // k d = 25: exponential
    {-10.0f, 80.0f, 0.0f, 1.0f, 2},  // e^160: refused
  };
  for (const auto& c : cases) {
    float I1 = -1, I2 = -1, ARM = -1;
    int FLAG = -1;
    diffraction::DIN118(1, c.ZA, c.ZB, c.DEPTH, c.K, I1, I2, ARM, FLAG);
    EXPECT_EQ(FLAG, c.FLAG);
    if (FLAG == 2) {
      EXPECT_EQ(I1, 0.0f);
      continue;
    }
    // Midpoint rule in double over 200000 steps.
    const auto f = [&](double z) {
      return FLAG == 0 ? std::exp(c.K * z)
                       : std::cosh(c.K * (z + c.DEPTH)) / std::cosh(c.K * c.DEPTH);
    };
    double J1 = 0, J2 = 0;
    const int n = 200000;
    const double h = (c.ZB - c.ZA) / double(n);
    for (int i = 0; i < n; ++i) {
      const double z = c.ZA + (i + 0.5) * h;
      J1 += f(z) * h;
      J2 += (z - c.ZA) * f(z) * h;
    }
    // Single-precision integrals against the double midpoint rule.
    EXPECT_NEAR(I1, J1, 2e-5 * std::abs(J1));
    EXPECT_NEAR(I2, J2, 2e-5 * std::abs(J2));
    EXPECT_NEAR(ARM, J2 / J1, 2e-5 * std::abs(J2 / J1));
  }
}

// The pressure series: cut at 10 orders (10 written back), one entry per 10 degrees to 180
// exactly, the 20th left alone; with one order the pressure is the same at every angle.
TEST(CylinderSolver, PressureEntriesAndOrders)
{
  const float x = 0.4f;
  diffraction::BesselTable BES{};
  diffraction::BES118(diffraction::NORD, 1, platform::View1<const float>(&x, 1), BES);
  platform::Array1<float, 20> PRE{}, PIM{};
  PRE(20) = 7.0f;
  int NPRES = 14;
  diffraction::PRS118(-5.0f,
                      40.0f,
                      0.04f,
                      1.6f,
                      0.0f,
                      0.0f,
                      10.0f,
                      10.0f,
                      2.0f,
                      NPRES,
                      BES,
                      PRE.view(),
                      PIM.view(),
                      0);
  EXPECT_EQ(NPRES, 10);
  EXPECT_NE(PRE(19), 0.0f);
  EXPECT_EQ(PRE(20), 7.0f);
  NPRES = 1;
  diffraction::PRS118(-5.0f,
                      40.0f,
                      0.04f,
                      1.6f,
                      0.0f,
                      0.0f,
                      10.0f,
                      10.0f,
                      2.0f,
                      NPRES,
                      BES,
                      PRE.view(),
                      PIM.view(),
                      0);
  for (int j = 2; j <= 19; ++j) {
    EXPECT_EQ(PRE(j), PRE(1));
    EXPECT_EQ(PIM(j), PIM(1));
  }
}

// Print levels up to 5 write nothing; 6 the leaving line and the closing blocks; 7 adds the
// entry blocks, the solver's steps, the force values and the pressure; 8 the Bessel table and
// the nineteen Simpson steps. None of it is counted.
TEST_F(LargeMember, TracesByPrintLevel)
{
  wacyls(10.0f, 100.0f, 10.0f, 0.0f, G, 5);
  ASSERT_TRUE(lines().empty());
  const auto run = [&](int level) {
    EXPECT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
    wacyls(10.0f, 100.0f, 10.0f, 0.0f, G, level);
    return lines();
  };
  const auto count = [](const std::vector<std::string>& L, const std::string& T) {
    return std::count_if(
      L.begin(), L.end(), [&](const std::string& l) { return l.rfind(T, 0) == 0; });
  };
  const std::vector<std::string> L6 = run(6);
  ASSERT_EQ(L6.size(), 10u);
  EXPECT_EQ(L6[1], " LEAVING WACYLS 1");
  EXPECT_EQ(L6[4], " WACYLS - WACYLS INPUT VARIABLES:");
  EXPECT_EQ(L6[5],
            "  IRUN   A     T      H     D      ZB     ZT     ZF   CP    RHO  GRAV  IW IPRSW");
  EXPECT_EQ(
    L6[6],
    "     1   1.00  10.00 100.00  10.00 ******   0.00   0.00 0.0 1025.0 9.81   6   6"); // ZB
                                                                                        // overflows
                                                                                        // F6.2
  EXPECT_EQ(L6[8], "       FIREW        FIIMW   (KAVEL PHASE CONVENTION) ");
  EXPECT_EQ(L6[9], "    0.209E+04   0.651E+05");

  const std::vector<std::string> L7 = run(7);
  EXPECT_EQ(L7.size(), 10u + 41u);
  EXPECT_EQ(count(L7, " INPUT VARIABLES TO WACYLS:"), 1);
  EXPECT_EQ(count(L7, "LEAVING WA118 FOR "), 4);
  EXPECT_EQ(count(L7, " WACYLS - CYLINDER ON SEABOTTOM"), 1);
  EXPECT_EQ(count(L7, " THE FORCE INTENSITY"), 0);

  const std::vector<std::string> L8 = run(8);
  EXPECT_EQ(L8.size(), 10u + 41u + 70u);
  EXPECT_EQ(count(L8, " FORCE INTENSITY 1 TIME"), 1);
  EXPECT_EQ(count(L8, " THE FORCE INTENSITY"), 18);
  EXPECT_EQ(count(L8, " THE FORCE INTENSITY 19 TIME"), 1);
  EXPECT_EQ(count(L8, "WA118 - BES118 VARIABLES"), 1);
  EXPECT_EQ(shell::LISPAG.LINES, 0);
}

} // namespace

} // namespace diffraction_large_member_test
