// surface_member_loads_test.cpp: whole runs of one member on cards through the surface, their
// loads read from the total load summary (LX .. MZ per step, five significant digits):
// - a current profile that ends at still water, stretched to the surface, on a vertical pile
//   D 1 m from the floor to 40 m in 30 m of water: the cut end lies up to the cut's tolerance
//   above its surface, and the run must give the loads of the same profile extended to 40 m;
// - an inclined member (2, 1, 5) - (12, 6, 38), D 0.8 m, in an Airy wave (H 6 m, T 10 s,
//   heading 30 degrees, extrapolated above still water) against an independent double-precision
//   evaluation of the same quadrature with an exact surface cut;
// - a SPEC diameter on that pile, which sets the hydrodynamic diameter and not the buoyancy.
// CD 0.7, CM 2.0 normal to the member and none along it (COEF), rho 1025, g 9.81, 20 segments.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "driver/program_support.h"
#include "shell/driver/reset_process.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace driver_surface_member_loads_test {

namespace {

using Lines = std::vector<std::string>;
using Vec = std::array<double, 3>;

constexpr const char* NORMAL_END = " P R O G R A M   N O R M A L   E N D ";

//! One step of the total load summary: phase and the six totals.
struct Step {
  double PHASE = 0.0;
  std::array<double, 6> L{}; // LX, LY, LZ, MX, MY, MZ
};

//! A run of JOB: its listing and the steps of its load summary.
struct RunResult {
  Lines lis;
  std::vector<Step> steps;
  bool normal_end() const { return !lis.empty() && lis.back() == NORMAL_END; }
};

RunResult run_job(const Lines& JOB)
{
  shell::reset_process();
  test_support::ScratchDir dir{"kavel-surface"};
  std::string text;
  for (const std::string& card : JOB)
    text += card + "\n";
  test_support::write_bytes(dir.path() / "KAVEL.INP", text);
  test_support::run_program_in_process(dir.path(), {});
  RunResult R;
  R.lis = test_support::read_lines(dir.path() / "KAVEL.LIS");
  // The rows between the summary's column heading and its extremes; page headers start with 1.
  bool in_table = false;
  for (const std::string& l : R.lis) {
    if (l.find("STEP    PHASE      LX") != std::string::npos) {
      in_table = true;
      continue;
    }
    if (l.find("MAXIMUM BASE SHEAR") != std::string::npos)
      in_table = false;
    if (!in_table || l.empty() || l[0] == '1')
      continue;
    std::istringstream in(l);
    int n = 0;
    Step s;
    if (in >> n >> s.PHASE >> s.L[0] >> s.L[1] >> s.L[2] >> s.L[3] >> s.L[4] >> s.L[5])
      R.steps.push_back(s);
  }
  return R;
}

std::string f10(double v)
{
  char b[16];
  std::snprintf(b, sizeof b, "%10.2f", v);
  return b;
}

//! The pile D 1 m from the floor to 40 m, CD 0.7, CM 2.0, in 30 m of water, 20 segments.
Lines pile_cards(const std::string& DIAMETER = "1.")
{
  return {"KAVEL",
          "TITL ONE MEMBER THROUGH THE SURFACE",
          "GEOM",
          "NODE              1.        0.        0.        0.",
          "NODE              2.        0.        0.       40.",
          "MEMB              1.        1.        2.        1.",
          "DIAM              1." + f10(std::stod(DIAMETER)),
          "HYDR",
          "COEF              0.      200.       0.7        0.       2.0"};
}

// ---------------------------------------------------------------------------------------------
// A current profile to still water, stretched to the surface.

struct ProfileCase {
  const char* name;
  const char* theory; // columns 16-20 of the numbered SEA card
};
void PrintTo(const ProfileCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

constexpr ProfileCase PROFILE_CASES[] = {
  {"Airy Wheeler", "  1.3"},
  {"Stokes fifth order", "   5."},
  {"stream function", "   6."},
};

class StretchedProfile : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(StretchedProfile, EndingAtStillWaterGivesTheLoadsOfALongerProfile)
{
  const ProfileCase& c = GetParam();
  // 1 m/s along the wave from the floor to TOP; H 6 m, T 10 s, 36 steps of 10 degrees; the
  // SEAO card names the current table and keeps the stretching of the current (its default).
  const auto job = [&](const char* TOP) {
    Lines j = pile_cards();
    j.insert(
      j.end(),
      {"LOAD",
       "DPTH             30.",
       "MSEG           1000.",
       "CRNT    1.        0.        0.        0.        0.       1.0        0.",
       std::string("CRNT    1.        0.        0.        0.") + TOP + "       1.0        0.",
       std::string("SEA          1.") + c.theory +
         "        6.       10.        0.        0.       10.      -36.",
       "SEAO         1.   0.   1.   1.   1.   0.",
       "END"});
    return j;
  };
  const RunResult still = run_job(job("       30."));
  const RunResult above = run_job(job("       40."));
  ASSERT_TRUE(above.normal_end());
  EXPECT_TRUE(still.normal_end()) << (still.lis.empty() ? "" : still.lis.back());
  ASSERT_EQ(above.steps.size(), 36u);
  ASSERT_EQ(still.steps.size(), 36u);
  // A uniform profile: the same current wherever the table is read, so the same printed loads.
  for (std::size_t i = 0; i < 36; ++i)
    EXPECT_EQ(still.steps[i].L, above.steps[i].L) << "step " << i + 1;
}
INSTANTIATE_TEST_SUITE_P(Theories,
                         StretchedProfile,
                         ::testing::ValuesIn(PROFILE_CASES),
                         test_support::CaseName());

// ---------------------------------------------------------------------------------------------
// An inclined member through the surface against an exact cut.

constexpr double RHO = 1025.0, G = 9.81, CD = 0.7, CM = 2.0;
constexpr double PI = std::numbers::pi;

//! The Airy wave eta = A cos(w t - k x'), x' along the heading, z up from the floor; the
//! kinematics of the linear theory evaluated as they stand above still water.
struct AiryWave {
  double A, W, K, D, CB, SB;

  AiryWave(double H, double T, double DEPTH, double HEADING_DEG)
    : A(0.5 * H)
    , W(2.0 * PI / T)
    , K(0.0)
    , D(DEPTH)
    , CB(std::cos(HEADING_DEG * PI / 180.0))
    , SB(std::sin(HEADING_DEG * PI / 180.0))
  {
    // w^2 = g k tanh(k d) by Newton from the deep-water root.
    K = W * W / G;
    for (int i = 0; i < 50; ++i) {
      const double f = G * K * std::tanh(K * D) - W * W;
      const double df = G * std::tanh(K * D) + G * K * D / std::pow(std::cosh(K * D), 2);
      K -= f / df;
    }
  }
  double theta(const Vec& X, double t) const { return W * t - K * (X[0] * CB + X[1] * SB); }
  double eta(const Vec& X, double t) const { return D + A * std::cos(theta(X, t)); }
  void kinematics(const Vec& X, double t, Vec& U, Vec& ACC) const
  {
    const double th = theta(X, t);
    const double ch = std::cosh(K * X[2]) / std::sinh(K * D);
    const double sh = std::sinh(K * X[2]) / std::sinh(K * D);
    const double uh = A * W * ch * std::cos(th);
    const double ah = -A * W * W * ch * std::sin(th);
    U = {uh * CB, uh * SB, -A * W * sh * std::sin(th)};
    ACC = {ah * CB, ah * SB, -A * W * W * sh * std::cos(th)};
  }
};

//! Force per unit length normal to the unit axis E: inertia CM rho pi/4 D^2 a_n and drag
//! 0.5 rho CD D |u_n| u_n.
Vec morison(const Vec& U, const Vec& ACC, const Vec& E, double DIA)
{
  const double ue = U[0] * E[0] + U[1] * E[1] + U[2] * E[2];
  const double ae = ACC[0] * E[0] + ACC[1] * E[1] + ACC[2] * E[2];
  Vec un{}, an{};
  for (int c = 0; c < 3; ++c) {
    un[c] = U[c] - ue * E[c];
    an[c] = ACC[c] - ae * E[c];
  }
  const double speed = std::sqrt(un[0] * un[0] + un[1] * un[1] + un[2] * un[2]);
  Vec F{};
  for (int c = 0; c < 3; ++c)
    F[c] = CM * RHO * PI / 4.0 * DIA * DIA * an[c] + 0.5 * RHO * CD * DIA * speed * un[c];
  return F;
}

//! The total force of the member X1 - X2 (end 1 under water, end 2 above the crest) at time t:
//! cut exactly where it meets the surface, 20-segment trapezoid of the Morison force, and the
//! buoyancy of the wet part with its end pressures below the plane of the lower end surface
//! (the cut end lies at its surface).
Vec reference_force(const AiryWave& S, const Vec& X1, const Vec& X2, double DIA, double t)
{
  Vec E{};
  double L = 0.0;
  for (int c = 0; c < 3; ++c) {
    E[c] = X2[c] - X1[c];
    L += E[c] * E[c];
  }
  L = std::sqrt(L);
  for (double& e : E)
    e /= L;
  const auto at = [&](double s) {
    return Vec{X1[0] + s * E[0], X1[1] + s * E[1], X1[2] + s * E[2]};
  };
  double lo = 0.0, hi = L; // surface above the member at lo, below it at hi
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    const Vec P = at(mid);
    (S.eta(P, t) > P[2] ? lo : hi) = mid;
  }
  const double SL = 0.5 * (lo + hi);
  const Vec P = at(SL);

  constexpr int NSEG = 20;
  Vec F{};
  Vec prev{};
  for (int k = 0; k <= NSEG; ++k) {
    Vec U{}, ACC{};
    S.kinematics(at(SL * k / NSEG), t, U, ACC);
    const Vec f = morison(U, ACC, E, DIA);
    if (k > 0)
      for (int c = 0; c < 3; ++c)
        F[c] += 0.5 * (prev[c] + f[c]) * SL / NSEG;
    prev = f;
  }
  const double AREA = PI / 4.0 * DIA * DIA;
  const double LEVEL = std::min(S.eta(X1, t), P[2]);
  const double p1 = RHO * G * std::max(LEVEL - X1[2], 0.0);
  const double p2 = RHO * G * std::max(LEVEL - P[2], 0.0);
  const Vec ez{0.0, 0.0, 1.0};
  for (int c = 0; c < 3; ++c)
    F[c] += RHO * G * AREA * SL * (ez[c] - E[2] * E[c]) + (p1 - p2) * AREA * E[c];
  return F;
}

TEST(InclinedMember, LoadsOfEveryStepFollowAnExactSurfaceCut)
{
  const Lines job = {
    "KAVEL",
    "TITL INCLINED MEMBER THROUGH THE SURFACE",
    "GEOM",
    "NODE              1.        2.        1.        5.",
    "NODE              2.       12.        6.       38.",
    "MEMB              1.        1.        2.        1.",
    "DIAM              1.       0.8",
    "HYDR",
    "COEF              0.      200.       0.7        0.       2.0",
    "LOAD",
    "DPTH             30.",
    "MSEG           1000.",
    "SEA    1.2   0.   6.       10.        0.        0.       10.      -36.       30.",
    "END",
  };
  const RunResult R = run_job(job);
  ASSERT_TRUE(R.normal_end());
  ASSERT_EQ(R.steps.size(), 36u);
  const AiryWave S(6.0, 10.0, 30.0, 30.0);
  const Vec X1{2.0, 1.0, 5.0}, X2{12.0, 6.0, 38.0};
  std::vector<Vec> ref;
  Vec amplitude{};
  for (const Step& s : R.steps) {
    ref.push_back(reference_force(S, X1, X2, 0.8, s.PHASE / 360.0 * 10.0));
    for (int c = 0; c < 3; ++c)
      amplitude[c] = std::max(amplitude[c], std::fabs(ref.back()[c]));
  }
  // The program cuts within 1e-4 of the member's 34.6 m (3.5 mm) in single precision and
  // prints five digits; it agrees within 5e-4 of each component's amplitude: 1e-3 allowed. The
  // higher end plane, taken when the cut happened to stop just below the surface, was up to
  // 7.6e-2 off.
  for (std::size_t i = 0; i < R.steps.size(); ++i)
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(R.steps[i].L[c], ref[i][c], 1e-3 * amplitude[c])
        << "phase " << R.steps[i].PHASE << ", component " << c + 1;
}

// ---------------------------------------------------------------------------------------------
// A SPEC diameter on a member given on cards.

TEST(SpecDiameter, SetsTheHydrodynamicDiameterNotTheBuoyancy)
{
  // Three steps at phase 90 (still water at the pile): the buoyancy of 30 m of the pile of the
  // DIAM card, pi/4 rho g 30 = 236 921 N, at every step, with or without a SPEC diameter 2 m;
  // the drag and inertia follow the SPEC diameter.
  const auto job = [](bool SPEC) {
    Lines j = pile_cards();
    if (SPEC)
      j.push_back(
        "SPEC    1.   0.   0.   0.   0.        2.       -1.       -1.       -1.       -1.");
    j.insert(j.end(),
             {"LOAD",
              "DPTH             30.",
              "MSEG           1000.",
              "SEA    1.1   0.   6.       10.       90.        0.        0.       -3.        0.",
              "END"});
    return j;
  };
  const RunResult plain = run_job(job(false));
  const RunResult spec = run_job(job(true));
  ASSERT_TRUE(plain.normal_end());
  ASSERT_TRUE(spec.normal_end());
  ASSERT_EQ(plain.steps.size(), 3u);
  ASSERT_EQ(spec.steps.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(spec.steps[i].L[2], plain.steps[0].L[2]) << "step " << i + 1;
    // The summary's five printed digits: 10 N a unit.
    EXPECT_NEAR(plain.steps[i].L[2], RHO * G * PI / 4.0 * 30.0, 30.0);
    // Inertia on twice the diameter: four times the force.
    // Both from the summary's five printed digits.
    EXPECT_NEAR(
      spec.steps[i].L[0], 4.0 * plain.steps[i].L[0], 1e-3 * std::fabs(spec.steps[i].L[0]));
  }
}

} // namespace

} // namespace driver_surface_member_loads_test
