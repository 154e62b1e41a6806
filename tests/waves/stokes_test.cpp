// stokes_test.cpp: Stokes fifth-order waves: the set-up against the published example (H 10 m,
// T 12 s, d 100 m, g 9.81), the small-steepness limits, the profile and solver failures with
// their lines, and the point evaluation against identities that hold for any potential flow:
// continuity, irrotationality, the acceleration as the time derivative of the velocity, the
// deep- and finite-depth forms meeting at k d = 10, and the surface at crest and trough; and a
// steep wave's solution, surface and velocities against the fifth-order series of Skjelbreia &
// Hendrickson (1961) evaluated independently in double precision.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/seatab.h"
#include "waves/kinematics.h"
#include "waves/sead83.h"
#include "waves/stokes.h"
#include "waves/waves_support.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace waves_stokes_test {

namespace {

using Lines = std::vector<std::string>;
constexpr float PI = std::numbers::pi_v<float>;
constexpr float G = 9.81f;

// Skjelbreia & Hendrickson (1961), fifth-order theory in its published form: coefficients as
// polynomials in c = cosh(k d) and s = sinh(k d), evaluated in double. An evaluation independent
// of the set-up, which writes the same coefficients in sech^2, tanh and csch from exp(-k d) in
// single precision. The phase-speed coefficient C2 is taken with its c^8 term negative, as the
// set-up takes it.
struct FifthOrder {
  double k = 0.0, eps = 0.0, c = 0.0;    // wave number, expansion parameter, phase speed
  std::array<double, 6> F{};             // surface harmonics, eta = (1/k) sum Fn cos(n theta)
  std::array<double, 6> lambda{};        // potential harmonics, phi = (c/k) sum ln ch(nkz) sin(nth)
  double height = 0.0, dispersion = 0.0; // k H / 2 and w^2 d / g of the wave
};

FifthOrder fifth_order(double KD, double EPS, double D, double G)
{
  const double c = std::cosh(KD), s = std::sinh(KD);
  const double c2 = c * c;
  const auto cp = [&](int n) { return std::pow(c, n); };
  const auto sp = [&](int n) { return std::pow(s, n); };
  const double P = 6.0 * c2 - 1.0;
  const double Q = 8.0 * cp(4) - 11.0 * c2 + 3.0;
  // clang-format off
  const double A11 = 1.0 / s;
  const double A13 = -c2 * (5.0 * c2 + 1.0) / (8.0 * sp(5));
  const double A15 = -(1184.0 * cp(10) - 1440.0 * cp(8) - 1992.0 * cp(6) + 2641.0 * cp(4) - 249.0 * c2 + 18.0) / (1536.0 * sp(11));
  const double A22 = 3.0 / (8.0 * sp(4));
  const double A24 = (192.0 * cp(8) - 424.0 * cp(6) - 312.0 * cp(4) + 480.0 * c2 - 17.0) / (768.0 * sp(10));
  const double A33 = (13.0 - 4.0 * c2) / (64.0 * sp(7));
  const double A35 = (512.0 * cp(12) + 4224.0 * cp(10) - 6800.0 * cp(8) - 12808.0 * cp(6) + 16704.0 * cp(4) - 3154.0 * c2 + 107.0) / (4096.0 * sp(13) * P);
  const double A44 = (80.0 * cp(6) - 816.0 * cp(4) + 1338.0 * c2 - 197.0) / (1536.0 * sp(10) * P);
  const double A55 = -(2880.0 * cp(10) - 72480.0 * cp(8) + 324000.0 * cp(6) - 432000.0 * cp(4) + 163470.0 * c2 - 16245.0) / (61440.0 * sp(11) * P * Q);
  const double B22 = c * (2.0 * c2 + 1.0) / (4.0 * sp(3));
  const double B24 = c * (272.0 * cp(8) - 504.0 * cp(6) - 192.0 * cp(4) + 322.0 * c2 + 21.0) / (384.0 * sp(9));
  const double B33 = 3.0 * (8.0 * cp(6) + 1.0) / (64.0 * sp(6));
  const double B35 = (88128.0 * cp(14) - 208224.0 * cp(12) + 70848.0 * cp(10) + 54000.0 * cp(8) - 21816.0 * cp(6) + 6264.0 * cp(4) - 54.0 * c2 - 81.0) / (12288.0 * sp(12) * P);
  const double B44 = c * (768.0 * cp(10) - 448.0 * cp(8) - 48.0 * cp(6) + 48.0 * cp(4) + 106.0 * c2 - 21.0) / (384.0 * sp(9) * P);
  const double B55 = (192000.0 * cp(16) - 262720.0 * cp(14) + 83680.0 * cp(12) + 20160.0 * cp(10) - 7280.0 * cp(8) + 7160.0 * cp(6) - 1800.0 * cp(4) - 1050.0 * c2 + 225.0) / (12288.0 * sp(10) * P * Q);
  const double C1 = (8.0 * cp(4) - 8.0 * c2 + 9.0) / (8.0 * sp(4));
  const double C2 = (3840.0 * cp(12) - 4096.0 * cp(10) - 2592.0 * cp(8) - 1008.0 * cp(6) + 5944.0 * cp(4) - 1830.0 * c2 + 147.0) / (512.0 * sp(10) * P);
  // clang-format on
  const double e = EPS, e2 = e * e, e3 = e2 * e, e4 = e3 * e, e5 = e4 * e;
  FifthOrder w;
  w.k = KD / D;
  w.eps = EPS;
  const double speed = 1.0 + e2 * C1 + e4 * C2;
  w.c = std::sqrt(G * std::tanh(KD) / w.k * speed);
  w.F = {0.0, e, e2 * B22 + e4 * B24, e3 * B33 + e5 * B35, e4 * B44, e5 * B55};
  w.lambda = {0.0,
              e * A11 + e3 * A13 + e5 * A15,
              e2 * A22 + e4 * A24,
              e3 * A33 + e5 * A35,
              e4 * A44,
              e5 * A55};
  w.height = e + e3 * B33 + e5 * (B35 + B55);
  w.dispersion = KD * std::tanh(KD) * speed;
  return w;
}

//! k d and epsilon of the wave H, T in depth D: Newton's method on the height and dispersion
//! equations, k H / 2 = eps + eps^3 B33 + eps^5 (B35 + B55) and w^2 d / g = k d tanh(k d) (1 +
//! eps^2 C1 + eps^4 C2), with a difference Jacobian, to a step of 1e-13.
std::array<double, 2> fifth_order_solution(double H, double T, double D, double G)
{
  const double OMEGA2D = 4.0 * std::numbers::pi * std::numbers::pi * D / (G * T * T);
  const auto residual = [&](double KD, double EPS) {
    const FifthOrder w = fifth_order(KD, EPS, D, G);
    return std::array<double, 2>{w.height - 0.5 * H * KD / D, w.dispersion - OMEGA2D};
  };
  double KD = OMEGA2D, EPS = 0.5 * OMEGA2D / D * H; // deep-water start
  for (int it = 0; it < 50; ++it) {
    const std::array<double, 2> r = residual(KD, EPS);
    const double h = 1e-7;
    const std::array<double, 2> rk = residual(KD + h, EPS), re = residual(KD, EPS + h);
    const double a = (rk[0] - r[0]) / h, b = (re[0] - r[0]) / h;
    const double c = (rk[1] - r[1]) / h, d = (re[1] - r[1]) / h;
    const double det = a * d - b * c;
    const double dkd = -(d * r[0] - b * r[1]) / det;
    const double deps = -(a * r[1] - c * r[0]) / det;
    KD += dkd;
    EPS += deps;
    if (std::fabs(dkd) + std::fabs(deps) < 1e-13)
      break;
  }
  return {KD, EPS};
}

class Stokes : public waves_test::WaveTest {
protected:
  void SetUp() override
  {
    WaveTest::SetUp();
    input::SEATAB.DEPTH = 100.f;
  }
  int solve(float H, float T, int IWAVE = 1)
  {
    waves_test::set_wave(IWAVE, 5.f, H, T);
    int IERR = 7;
    waves::STOK83(IWAVE, IERR);
    return IERR;
  }
  //! The query state for wave 1 at heading 0 and time t.
  static void at_time(float t)
  {
    auto& S = waves::WAVSTA;
    S.IW = 1;
    S.IWTHE = waves::STOKES;
    S.CBETA = 1.f;
    S.SBETA = 0.f;
    S.TIME = t;
  }
  struct Kin {
    std::array<float, 3> v{}, a{};
  };
  static Kin kin(float x, float z)
  {
    Kin k;
    const std::array<float, 3> XP{x, 0.f, z};
    waves::stokes_kinematics(XP, k.v, k.a);
    return k;
  }
};

TEST_F(Stokes, PublishedExampleAndItsHalfWaveDurations)
{
  ASSERT_EQ(solve(10.f, 12.f), 0);
  const auto& WACO = waves::WAVTAB.WACO;
  const auto& S = input::SEATAB;
  // Single-precision solve to ACC 1e-5 on the residuals: 4 significant figures.
  EXPECT_NEAR(WACO(1, waves::WACO_LENGTH), 227.41f, 0.02f);
  EXPECT_NEAR(2.f * PI / WACO(1, waves::WACO_LENGTH) * 100.f, 2.763f, 1e-3f); // k d
  EXPECT_NEAR(WACO(1, waves::WACO_STOKES_EPSILON), 0.1371f, 1e-4f);           // epsilon
  EXPECT_NEAR(WACO(1, waves::WACO_STOKES_CELERITY),
              WACO(1, waves::WACO_LENGTH) / 12.f,
              0.01f);                                          // c = L / T, 18.95
  EXPECT_NEAR(S.WEXTR(1, input::WEXTR_CREST), 5.365f, 1e-3f);  // four significant figures, as above
  EXPECT_NEAR(S.WEXTR(1, input::WEXTR_TROUGH), 4.635f, 1e-3f); // four significant figures, as above
  // Crest plus trough is the height, to the accuracy of the height equation.
  EXPECT_NEAR(S.WEXTR(1, input::WEXTR_CREST) + S.WEXTR(1, input::WEXTR_TROUGH), 10.f, 1e-3f);

  // Through the set-up of the depth: the row and the crest half-duration by the stopping rule
  // (within crest / 1000 of still water: 5.723 s, the exact crossing being 5.7223 s).
  waves_test::reset_all();
  input::SEATAB.DEPTH = 100.f;
  waves_test::set_wave(1, 5.f, 10.f, 12.f);
  int IERR = 1;
  waves::SEAD83(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_NEAR(S.WEXTR(1, input::WEXTR_CREST_DURATION),
              5.723f,
              1e-3f); // the stopping rule's crest / 1000, as above
  EXPECT_NEAR(S.WEXTR(1, input::WEXTR_CREST_DURATION) + S.WEXTR(1, input::WEXTR_TROUGH_DURATION),
              12.f,
              1e-5f); // float sum of two halves of the period
  const Lines lis = trimmed_lines();
  bool row = false;
  std::string all;
  for (const auto& l : lis) {
    row = row || l == "   1 STOKES 5TH   12.00            10.00       227.4      0.4397        "
                      "0.4397E-01   105.4       95.36       5.723       6.277";
    all += l + "\n";
  }
  EXPECT_TRUE(row) << all;
}

TEST_F(Stokes, SmallSteepnessTendsToLinearTheory)
{
  // H 0.1 m, T 8 s in 100 m: k0 d = 6.29, deep water. Linear: k = k0, c = g T / 2 pi.
  ASSERT_EQ(solve(0.1f, 8.f), 0);
  const auto& WACO = waves::WAVTAB.WACO;
  const float K0 = 4.f * PI * PI / (G * 64.f);
  const float L = WACO(1, waves::WACO_LENGTH);
  const float EPS = WACO(1, waves::WACO_STOKES_EPSILON);
  EXPECT_NEAR(2.f * PI / L, K0, 1e-4f * K0); // deep water: the amplitude dispersion (k a)^2 is 1e-5
  EXPECT_NEAR(EPS, K0 * 0.05f, 1e-3f * K0 * 0.05f); // second-order terms of eps, about eps^2
  EXPECT_NEAR(WACO(1, waves::WACO_STOKES_CELERITY),
              G * 8.f / (2.f * PI),
              1e-3f); // float rounding of c = g T / 2 pi
  // lambda 1 = eps csch(beta) to leading order.
  // Leading order only: eps^2 of lambda 1.
  EXPECT_NEAR(WACO(1, waves::WACO_STOKES_LAMBDA1),
              EPS / std::sinh(K0 * 100.f),
              1e-3f * EPS / std::sinh(K0 * 100.f));
  // Second-order terms: k H^2 / 8 = 8e-5 m.
  EXPECT_NEAR(input::SEATAB.WEXTR(1, input::WEXTR_CREST), 0.05f, 1e-4f);
  EXPECT_NEAR(input::SEATAB.WEXTR(1, input::WEXTR_TROUGH), 0.05f, 1e-4f);
}

// Long steep waves in shallow water, where the expansion no longer holds (Ursell number far
// above 1): extra bumps in the trough at T 10 s, no solution of the equations at T 15 s.
TEST_F(Stokes, FailuresAreListedAndLeaveTheTablesAlone)
{
  struct Case {
    float H, T;
    int IERR;
  };
  for (const Case c : {Case{5.f, 10.f, -3}, Case{7.f, 15.f, -4}}) {
    waves_test::reset_all();
    input::SEATAB.DEPTH = 10.f;
    waves::WAVTAB.WACO(1, waves::WACO_LENGTH) = -1.f;
    input::SEATAB.WEXTR(1, input::WEXTR_CREST) = -1.f;
    EXPECT_EQ(solve(c.H, c.T), c.IERR) << c.T;
    EXPECT_EQ(waves::WAVTAB.WACO(1, waves::WACO_LENGTH), -1.f);
    EXPECT_EQ(input::SEATAB.WEXTR(1, input::WEXTR_CREST), -1.f);
  }
  // Each failure's block, in order.
  const Lines lis = trimmed_lines();
  auto block = [](int IERR, const char* reason) {
    return Lines{"",
                 " *** ERROR RETURN FROM STOK83.",
                 "     ERROR FLAG =" + std::string(IERR == -3 ? "   -3" : "   -4"),
                 "",
                 reason,
                 "",
                 "     NO FIFTH ORDER STOKES WAVE WITH THESE PROPERTIES EXISTS"};
  };
  const Lines first = block(-3, "     WAVE PROFILE HAS EXTRA BUMP(S) IN THE THROUGH");
  const Lines second = block(-4, "     NO SOLUTION FOUND FOR EQUATION SYSTEM");
  const auto at1 = std::search(lis.begin(), lis.end(), first.begin(), first.end());
  EXPECT_NE(at1, lis.end());
  EXPECT_NE(std::search(at1, lis.end(), second.begin(), second.end()), lis.end());
}

TEST_F(Stokes, SurfaceAtCrestAndTroughMatchesTheExtremes)
{
  ASSERT_EQ(solve(10.f, 12.f), 0);
  const float L = waves::WAVTAB.WACO(1, waves::WACO_LENGTH);
  const float C = waves::WAVTAB.WACO(1, waves::WACO_STOKES_CELERITY);
  auto& S = waves::WAVSTA;
  at_time(3.f);
  S.BETA = PI / 6.f;
  S.CBETA = std::cos(S.BETA);
  S.SBETA = std::sin(S.BETA);
  // The crest passes x' = c t; the trough half a length behind it.
  const float XC = 3.f * C;
  int IERR = 0;
  float ZW = 0.f;
  const std::array<float, 3> CREST{XC * S.CBETA, XC * S.SBETA, 0.f};
  waves::WSUR84(CREST, ZW, IERR);
  // Float series summed at a 100 m level: a few 1e-5 m.
  EXPECT_NEAR(ZW, 100.f + input::SEATAB.WEXTR(1, input::WEXTR_CREST), 2e-4f);
  const std::array<float, 3> TROUGH{(XC - 0.5f * L) * S.CBETA, (XC - 0.5f * L) * S.SBETA, 0.f};
  waves::WSUR84(TROUGH, ZW, IERR);
  EXPECT_NEAR(ZW, 100.f - input::SEATAB.WEXTR(1, input::WEXTR_TROUGH), 2e-4f);
  EXPECT_EQ(IERR, 0);
}

// The wave against the fifth-order series evaluated independently (fifth_order above): a steep
// wave of intermediate depth, H 8 m, T 8 s in 20 m (k d 1.317, eps 0.246), where the fifth
// harmonics carry 4.3e-4 of the crest velocity and 0.020 m of the crest. The identities above
// hold for each harmonic alone; this comparison sees a harmonic missing or misweighted.
TEST_F(Stokes, SteepWaveMatchesTheFifthOrderSeries)
{
  constexpr double H = 8.0, T = 8.0, D = 20.0;
  input::SEATAB.DEPTH = static_cast<float>(D);
  ASSERT_EQ(solve(static_cast<float>(H), static_cast<float>(T)), 0);
  const auto& WACO = waves::WAVTAB.WACO;
  const double L = WACO(1, waves::WACO_LENGTH);
  const double KD = 2.0 * std::numbers::pi * D / L;
  // The solve, in single precision to ACC 1e-5 on the residuals, ends within 3e-7 (relative)
  // of the root here; 1e-5 leaves room for other compilers' rounding.
  const std::array<double, 2> exact = fifth_order_solution(H, T, D, G);
  EXPECT_NEAR(KD, exact[0], 1e-5 * exact[0]);
  EXPECT_NEAR(WACO(1, waves::WACO_STOKES_EPSILON), exact[1], 1e-5 * exact[1]);

  // The series at the set-up's own k and eps, so that only the evaluation is compared.
  const FifthOrder w = fifth_order(KD, WACO(1, waves::WACO_STOKES_EPSILON), D, G);
  EXPECT_NEAR(
    WACO(1, waves::WACO_STOKES_CELERITY), w.c, 2e-6 * w.c); // single-precision phase speed
  double crest = 0.0;
  for (int n = 1; n <= 5; ++n)
    crest += w.F[static_cast<std::size_t>(n)] / w.k;
  double crest_u = 0.0;
  for (int n = 1; n <= 5; ++n)
    crest_u += w.c * n * w.lambda[static_cast<std::size_t>(n)] * std::cosh(n * w.k * (D + crest));
  at_time(0.f);                                            // crest at x = 0
  for (const double phase : {0.0, 0.25, 0.5, 0.75, 1.0}) { // theta / pi
    const float x = static_cast<float>(0.5 * phase * L);
    const double theta = 2.0 * std::numbers::pi * x / L;
    double eta = 0.0;
    for (int n = 1; n <= 5; ++n)
      eta += w.F[static_cast<std::size_t>(n)] / w.k * std::cos(n * theta);
    float ZW = 0.f;
    int IERR = 0;
    waves::WSUR84(std::array<float, 3>{x, 0.f, 0.f}, ZW, IERR);
    EXPECT_EQ(IERR, 0);
    // Single-precision sums at a 20 m level: a few units of 2e-6 m.
    EXPECT_NEAR(ZW, D + eta, 2e-5) << "theta / pi " << phase;
    // Velocities at the surface and at mid-depth.
    for (const double z : {D + eta, 0.5 * D}) {
      double u = 0.0, v = 0.0;
      for (int n = 1; n <= 5; ++n) {
        const double ln = w.c * n * w.lambda[static_cast<std::size_t>(n)];
        u += ln * std::cosh(n * w.k * z) * std::cos(n * theta);
        v += ln * std::sinh(n * w.k * z) * std::sin(n * theta);
      }
      const Kin k = kin(x, static_cast<float>(z));
      // Single-precision coefficients and sums: a few 1e-6 of the crest velocity, 5.1 m/s;
      // 1e-5 of it keeps well below the fifth harmonics' share.
      EXPECT_NEAR(k.v[0], u, 1e-5 * crest_u) << "theta / pi " << phase << " z " << z;
      EXPECT_NEAR(k.v[2], v, 1e-5 * crest_u) << "theta / pi " << phase << " z " << z;
    }
  }
}

// Identities of the potential flow at points under the wave (central differences in single
// precision: steps of 0.5 m and 0.05 s; tolerances 2 % of the scale of the compared terms).
TEST_F(Stokes, KinematicsSatisfyContinuityIrrotationalityAndTheTimeDerivative)
{
  struct Case {
    float depth, H, T;
  };
  for (const Case c : {Case{100.f, 10.f, 12.f}, Case{30.f, 5.f, 10.f}, Case{200.f, 8.f, 8.f}}) {
    waves_test::reset_all();
    input::SEATAB.DEPTH = c.depth;
    ASSERT_EQ(solve(c.H, c.T), 0) << c.depth;
    const bool deep = 2.f * PI / waves::WAVTAB.WACO(1, waves::WACO_LENGTH) * c.depth > 10.f;
    for (const float x : {0.f, 17.f, 45.f}) {
      for (const float z : {0.5f * c.depth, c.depth - 2.f}) {
        at_time(1.f);
        const float dx = 0.5f;
        const float dt = 0.05f;
        const Kin k0 = kin(x, z);
        const Kin kx1 = kin(x + dx, z), kx0 = kin(x - dx, z);
        const Kin kz1 = kin(x, z + dx), kz0 = kin(x, z - dx);
        at_time(1.f + dt);
        const Kin kt1 = kin(x, z);
        at_time(1.f - dt);
        const Kin kt0 = kin(x, z);
        // Scales: accelerations, and velocity gradients (about k times the velocities).
        const float scale = std::fabs(k0.a[0]) + std::fabs(k0.a[2]) + 1e-3f;
        const float gscale = 2.f * PI / waves::WAVTAB.WACO(1, waves::WACO_LENGTH) *
                               (std::fabs(k0.v[0]) + std::fabs(k0.v[2])) +
                             1e-4f;
        const float ux = (kx1.v[0] - kx0.v[0]) / (2.f * dx);
        const float wz = (kz1.v[2] - kz0.v[2]) / (2.f * dx);
        const float uz = (kz1.v[0] - kz0.v[0]) / (2.f * dx);
        const float wx = (kx1.v[2] - kx0.v[2]) / (2.f * dx);
        const std::string where = "d " + std::to_string(c.depth) + (deep ? " deep" : "") + " x " +
                                  std::to_string(x) + " z " + std::to_string(z);
        EXPECT_NEAR(ux + wz, 0.f, 0.02f * gscale) << where; // central differences, see above
        EXPECT_NEAR(uz - wx, 0.f, 0.02f * gscale) << where; // central differences, see above
        // Central differences, see above.
        EXPECT_NEAR(k0.a[0], (kt1.v[0] - kt0.v[0]) / (2.f * dt), 0.02f * scale) << where;
        EXPECT_NEAR(k0.a[2], (kt1.v[2] - kt0.v[2]) / (2.f * dt), 0.02f * scale) << where;
      }
    }
  }
}

// The deep-water form takes over above k d = 10. Its third harmonic must be the deep limit of
// the finite-depth one (0.25 eps^5, not 1.5 eps^5), or the kinematics jump at the switch.
TEST_F(Stokes, DeepAndFiniteDepthFormsMeetAtTheSwitch)
{
  // H 3 m, T 5 s (epsilon about 0.25): k from a solve in 150 m, where it no longer depends on
  // the depth; then depths half a metre either side of k d = 10.
  input::SEATAB.DEPTH = 150.f;
  ASSERT_EQ(solve(3.f, 5.f), 0);
  const float K = 2.f * PI / waves::WAVTAB.WACO(1, waves::WACO_LENGTH);
  std::array<Kin, 2> side;
  std::array<float, 2> kd{};
  const std::array<float, 2> depths{10.f / K - 0.5f, 10.f / K + 0.5f};
  for (std::size_t i = 0; i < 2; ++i) {
    waves_test::reset_all();
    input::SEATAB.DEPTH = depths[i];
    ASSERT_EQ(solve(3.f, 5.f), 0);
    kd[i] = 2.f * PI / waves::WAVTAB.WACO(1, waves::WACO_LENGTH) * depths[i];
    at_time(0.3f);
    side[i] = kin(3.f, depths[i] - 1.f); // 1 m below still water, off the crest
  }
  ASSERT_LT(kd[0], 10.f);
  ASSERT_GT(kd[1], 10.f);
  for (std::size_t j = 0; j < 3; ++j) {
    // One metre of depth changes nothing measurable this deep (exp(-2 k d) = 2e-9): the forms
    // must agree to 0.1 % of the velocity and acceleration amplitudes (about 2 m/s, 2.5 m/s2).
    EXPECT_NEAR(side[0].v[j], side[1].v[j], 2e-3f) << j;
    EXPECT_NEAR(side[0].a[j], side[1].a[j], 2e-3f) << j;
  }
}

} // namespace

} // namespace waves_stokes_test
