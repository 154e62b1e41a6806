// linearisation.cpp: equivalent linearisation of drag (EQCOEF) and the Gaussian expectations
// behind it (GLIN84 and its steps).
// Notation: global axes x, y horizontal, z up from the sea floor; e the member axis; the frame
// M has the rows e, t1, t2 (t1, t2 spanning the plane normal to the member); the principal
// frame R the rows e, r2, r3; sigma1, sigma2 the standard deviations of the normal wave
// velocity along r2, r3 and m1, m2 the current's components on them. Single precision.
#include "loads/linearisation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "loads/blocks/member_block.h"
#include "loads/rotation.h"
#include "loads/trace.h"
#include "numerics/constants.h"
#include "numerics/matkit.h"
#include "shell/listing.h"
#include "shell/safe.h"
#include "waves/velmom.h"

namespace loads {

namespace {

constexpr int GH_POINTS = 20;
// The 20-point Gauss-Hermite rule for the weight exp(-x^2), nodes +-x_k and their weights
// (Abramowitz & Stegun, Table 25.10), rounded to single precision.
// clang-format off
constexpr std::array<float, GH_POINTS> GH_X = {
  -5.3874809f, -4.6036824f, -3.9447640f, -3.3478546f, -2.7888061f,
  -2.2549740f, -1.7385377f, -1.2340762f, -0.7374737f, -0.2453407f,
   0.2453407f,  0.7374737f,  1.2340762f,  1.7385377f,  2.2549740f,
   2.7888061f,  3.3478546f,  3.9447640f,  4.6036824f,  5.3874809f};
constexpr std::array<float, GH_POINTS> GH_W = {
  2.2293936e-13f, 4.3993410e-10f, 1.0860694e-7f, 7.8025565e-6f, 2.2833864e-4f,
  3.2437733e-3f,  2.4810521e-2f,  1.0901721e-1f, 2.8667551e-1f, 4.6224367e-1f,
  4.6224367e-1f,  2.8667551e-1f,  1.0901721e-1f, 2.4810521e-2f, 3.2437733e-3f,
  2.2833864e-4f,  7.8025565e-6f,  1.0860694e-7f, 4.3993410e-10f, 2.2293936e-13f};
// clang-format on
constexpr float SQRT2 = 1.4142135f;
// The normal variance below which there is no wave motion to linearise.
constexpr float NO_WAVE_VARIANCE = 1e-20f;
// |theta| beyond which theta + sqrt(theta^2 + 1) is formed from 1 / theta (no overflow, no
// cancellation).
constexpr float THETA_LARGE = 1e5f;
// |t1|^2 below which (1, 0, 0) x e is too short to be a normal direction.
constexpr float SHORT_NORMAL = 0.1f;

//! GLIN84's working values, overwritten by every call.
struct Glin84Work {
  Matrix3 C{};  // covariance of the wave velocity, global axes
  Matrix3 M{};  // rows e, t1, t2
  Matrix3 CP{}; // M C M^T
  Matrix3 R{};  // rows e, r2, r3
  Vec3 SIGMA{}; // sigma1, sigma2 (third word unused)
  Vec3 MEAN{};  // m1, m2
  Vec3 E{};     // E1, E2, E3
  float ALFA = 0.0f;
  Vec3 W{}; // w1, w2 in the principal frame
};
Glin84Work glin84_work;

Vec3 row(const Matrix3& A, int I)
{
  return {A(I, 1), A(I, 2), A(I, 3)};
}

void set_row(Matrix3& A, int I, const Vec3& v)
{
  for (int j = 1; j <= 3; ++j)
    A(I, j) = v[static_cast<std::size_t>(j - 1)];
}

//! CROS84: a x b.
Vec3 CROS84(const Vec3& a, const Vec3& b)
{
  return cross(a, b);
}

//! DOTP84: a . b.
float DOTP84(const Vec3& a, const Vec3& b)
{
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

//! BASE84: the frame M with rows e, t1 = (1, 0, 0) x e normalised (or (0, 1, 0) x e for a
//! member along x), t2 = e x t1.
void BASE84(const Vec3& e, Matrix3& M)
{
  Vec3 t1 = CROS84({1.0f, 0.0f, 0.0f}, e);
  if (DOTP84(t1, t1) < SHORT_NORMAL)
    t1 = CROS84({0.0f, 1.0f, 0.0f}, e);
  const float n = std::sqrt(DOTP84(t1, t1));
  for (auto& x : t1)
    x /= n;
  set_row(M, 1, e);
  set_row(M, 2, t1);
  set_row(M, 3, CROS84(e, t1));
}

//! COVR84: CP = M C M^T, both halves filled.
void COVR84(const Matrix3& C, const Matrix3& M, Matrix3& CP)
{
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      float s = 0.0f;
      for (int k = 1; k <= 3; ++k)
        for (int l = 1; l <= 3; ++l)
          s += M(i, k) * C(k, l) * M(j, l);
      CP(i, j) = s;
    }
}

//! JACR84: one Jacobi rotation that makes the normal block of CP diagonal: R has the rows e,
//! r2 = c t1 + s t2, r3 = -s t1 + c t2.
void JACR84(const Matrix3& CP, const Matrix3& M, Matrix3& R)
{
  float tr = 0.0f;
  if (CP(2, 3) != 0.0f) {
    const float theta = (CP(3, 3) - CP(2, 2)) / (2.0f * CP(2, 3));
    if (std::fabs(theta) <= THETA_LARGE) {
      tr = theta + std::sqrt(theta * theta + 1.0f);
    } else {
      const float q = 1.0f / theta;
      tr = -q / (std::sqrt(q * q + 1.0f) + 1.0f);
    }
  }
  const float c = 1.0f / std::sqrt(tr * tr + 1.0f);
  const float s = tr * c;
  // In the frame M: r2 = (0, c, s) and r3 = (1, 0, 0) x (0, c, s) = (0, -s, c).
  const Vec3 r3m = CROS84({1.0f, 0.0f, 0.0f}, {0.0f, c, s});
  set_row(R, 1, row(M, 1));
  for (int j = 1; j <= 3; ++j) {
    R(2, j) = c * M(2, j) + s * M(3, j);
    R(3, j) = r3m[1] * M(2, j) + r3m[2] * M(3, j);
  }
}

//! SIGM84: sigma_k^2 = r_k^T C r_k (negative taken as 0) and m_k = r_k . U, k = 2, 3.
void SIGM84(const Matrix3& R, const Matrix3& C, const Vec3& U, Vec3& SIGMA, Vec3& MEAN)
{
  for (int k = 2; k <= 3; ++k) {
    float v = 0.0f;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        v += R(k, i) * C(i, j) * R(k, j);
    const auto n = static_cast<std::size_t>(k - 2);
    // A NaN variance (an overflow of the sum) stays NaN for EQCOEF's guard, never sigma 0.
    SIGMA[n] = v <= 0.0f ? 0.0f : std::sqrt(v);
    MEAN[n] = DOTP84(row(R, k), U);
  }
  SIGMA[2] = 0.0f;
  MEAN[2] = 0.0f;
}

//! GHDS84: E1 = E[|u| u1], E2 = E[|u| u2], E3 = E[|u|^3] for u = (u1, u2) with independent
//! Gaussian components of standard deviations SIGMA and means MEAN: the product Gauss-Hermite
//! rule, u = sqrt(2) sigma x + m, weight W_i W_j / pi.
void GHDS84(const Vec3& SIGMA, const Vec3& MEAN, Vec3& E)
{
  float E1 = 0.0f;
  float E2 = 0.0f;
  float E3 = 0.0f;
  for (int i = 0; i < GH_POINTS; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    const float u1 = SIGMA[0] * SQRT2 * GH_X[ii] + MEAN[0];
    for (int j = 0; j < GH_POINTS; ++j) {
      const auto jj = static_cast<std::size_t>(j);
      const float u2 = SIGMA[1] * SQRT2 * GH_X[jj] + MEAN[1];
      const float w = GH_W[ii] * GH_W[jj] / numerics::PI_F;
      const float a = std::sqrt(u1 * u1 + u2 * u2);
      E1 += w * a * u1;
      E2 += w * a * u2;
      E3 += w * a * a * a;
    }
  }
  E = {E1, E2, E3};
}

//! ALFA84: ALFA = (E3 - (m1 E1 + m2 E2)) / (sigma1^2 + sigma2^2), 0 without wave variance;
//! w_k = E_k - m_k ALFA.
void ALFA84(const Vec3& SIGMA, const Vec3& MEAN, const Vec3& E, float& ALFA, Vec3& W)
{
  const float S = SIGMA[0] * SIGMA[0] + SIGMA[1] * SIGMA[1];
  ALFA = std::fabs(S) >= NO_WAVE_VARIANCE ? (E[2] - (MEAN[0] * E[0] + MEAN[1] * E[1])) / S : 0.0f;
  W = {E[0] - MEAN[0] * ALFA, E[1] - MEAN[1] * ALFA, 0.0f};
}

// ---------------------------------------------------------------------------------------------
// EQCOEF's listing

// clang-format off
constexpr std::string_view ENTER_FMT = "('ENTERING SUBROUTINE EQCOEF')";
constexpr std::string_view LEAVE_FMT = "('LEAVING SUBROUTINE EQCOEF')";
constexpr std::string_view INPUT_FMT = "('    WITH INPUT PARAMETERS:'/'    ZH=',1P,E10.3,' BETA=',E10.3,' NZ=',I3)";
constexpr std::string_view INPUT_VECTORS_FMT = "('         I U(I)      EVEC(I) ')";
constexpr std::string_view INPUT_VECTOR_ROW_FMT = "(I10,1P,2E10.3)";
constexpr std::string_view INPUT_LEVELS_FMT = "('         I  Z(I)      HPVMO(I)     VPVMO(I)')";
constexpr std::string_view INPUT_LEVEL_ROW_FMT = "(I10,1P,3E10.3)";
constexpr std::string_view OUTPUT_FMT = "('    WITH OUTPUT PARAMETERS:'/'    ALFA=',1P,E10.3/'         I  CFVEC(I)')";
constexpr std::string_view OUTPUT_ROW_FMT = "(I10,1P,E10.3)";
constexpr std::string_view INTERNAL_FMT = "('    INTERNAL PARAMETERS EQCOEF:')";
constexpr std::string_view FEW_LEVELS_FMT = "(/' ** ERROR IN SUBROUTINE EQCOEF:'/'    SUBROUTINE EQCOEF MUST GET MORE'/'    THAN ONE MOMENT OF THE PARTICLE'/'    VELOCITY SPECTRUM')";
constexpr std::string_view BELOW_FMT = "(/' ** ERROR IN SUBROUTINE EQCOEF:'/'    ZH GIVEN AS INPUT TO SUBROUTINE EQCOEF'/'    IS LESS THAN LOWEST Z-LEVEL WHERE HORIZONTAL-'/'    AND VERTICAL- PARTICLE VELOCITY SPECTRUM HAS BEEN'/'    CALCULATED IN SUBROUTINE EQINIT')";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM EQCOEF'/'     ERROR FLAG = ',I5)";
// clang-format on

using shell::list;
using shell::listing;

constexpr int NOT_FINITE = -2; // EQCOEF's status for a value that is not finite

//! A trace line of EQCOEF, listed only when its values are finite (shell::list_finite, counted
//! after it is written, as list counts); false otherwise.
template<class... A>
bool line(int LINES, std::string_view FMT, const A&... a)
{
  return shell::list_finite(LINES, shell::Counted::AFTER, FMT, a...);
}

//! The input block. False at the first line with a value that is not finite (not listed, nor
//! the lines after it).
bool list_inputs(float ZH,
                 float BETA,
                 int NZ,
                 std::span<const float, 3> EVEC,
                 std::span<const float, 3> U)
{
  const auto& VELMOM = waves::VELMOM;
  if (!line(2, INPUT_FMT, ZH, BETA, NZ))
    return false;
  list(1, INPUT_VECTORS_FMT);
  for (int i = 1; i <= 3; ++i)
    if (!line(1,
              INPUT_VECTOR_ROW_FMT,
              i,
              U[static_cast<std::size_t>(i - 1)],
              EVEC[static_cast<std::size_t>(i - 1)]))
      return false;
  list(1, INPUT_LEVELS_FMT);
  for (int i = 1; i <= std::min(NZ, VELMOM.LEVELS); ++i)
    if (!line(1, INPUT_LEVEL_ROW_FMT, i, VELMOM.Z(i), VELMOM.HPVMO(i), VELMOM.VPVMO(i)))
      return false;
  return true;
}

//! The output block. False at the first line with a value that is not finite, as list_inputs.
bool list_outputs(float ALFA, std::span<const float, 3> CFVEC)
{
  if (!line(3, OUTPUT_FMT, ALFA))
    return false;
  for (int i = 1; i <= 3; ++i)
    if (!line(1, OUTPUT_ROW_FMT, i, CFVEC[static_cast<std::size_t>(i - 1)]))
      return false;
  return true;
}

//! EQCOEF's error of values that are not finite: the linearisation of the current member named
//! with its sea state and period (the frequency domain is its only caller), then the error
//! return with IERR := NOT_FINITE.
void not_finite(int& IERR)
{
  not_finite_error("THE LINEARISATION COEFFICIENTS OF MEMBER NO.",
                   external_number(),
                   MEMBER.ISEA,
                   "PERIOD",
                   MEMBER.ISTEP);
  IERR = NOT_FINITE;
  list(3, ERROR_FMT, IERR);
}

//! The guard of the linearisation: the variances at the point, the principal directions and
//! standard deviations of the normal velocity with their total variance (the divisor of ALFA),
//! the Gaussian expectations, ALFA and the expected drag CFVEC. An overflow anywhere among them
//! either is not finite itself or makes ALFA or the drag 0 (a finite expectation over an
//! infinite variance), which would take the drag out of the loads without a word.
bool finite_linearisation(float HP, float VP, float ALFA, std::span<const float, 3> CFVEC)
{
  const Glin84Work& g = glin84_work;
  const float S = g.SIGMA[0] * g.SIGMA[0] + g.SIGMA[1] * g.SIGMA[1];
  const std::array<float, 18> V{HP,
                                VP,
                                g.R(2, 1),
                                g.R(2, 2),
                                g.R(2, 3),
                                g.R(3, 1),
                                g.R(3, 2),
                                g.R(3, 3),
                                g.SIGMA[0],
                                g.SIGMA[1],
                                S,
                                g.E[0],
                                g.E[1],
                                g.E[2],
                                ALFA,
                                CFVEC[0],
                                CFVEC[1],
                                CFVEC[2]};
  return numerics::all_finite(V);
}

} // namespace

void reset_GLIN84()
{
  glin84_work = {};
}

void GLIN84(std::span<const float, 3> U,
            const Matrix3& C,
            std::span<const float, 3> EVEC,
            float& ALFA,
            std::span<float, 3> W)
{
  auto& g = glin84_work;
  const Vec3 e = {EVEC[0], EVEC[1], EVEC[2]};
  const Vec3 u = {U[0], U[1], U[2]};
  g.C = C;
  BASE84(e, g.M);
  COVR84(g.C, g.M, g.CP);
  JACR84(g.CP, g.M, g.R);
  SIGM84(g.R, g.C, u, g.SIGMA, g.MEAN);
  GHDS84(g.SIGMA, g.MEAN, g.E);
  ALFA84(g.SIGMA, g.MEAN, g.E, g.ALFA, g.W);
  ALFA = g.ALFA;
  for (int j = 1; j <= 3; ++j)
    W[static_cast<std::size_t>(j - 1)] = g.W[0] * g.R(2, j) + g.W[1] * g.R(3, j);
}

void EQCOEF(float ZH,
            float BETA,
            std::span<const float, 3> EVEC,
            std::span<const float, 3> U,
            float& ALFA,
            std::span<float, 3> CFVEC,
            int& IERR)
{
  const auto& VELMOM = waves::VELMOM;
  const int level = shell::print_level();
  const int NZ = static_cast<int>(std::lround(VELMOM.RNZ));
  if (level >= 5)
    list(1, ENTER_FMT);
  if (level >= 6 && !list_inputs(ZH, BETA, NZ, EVEC, U))
    return not_finite(IERR);

  // The level interval: the first level above ZH, or the top one.
  std::string_view error{};
  int i = 0;
  if (NZ < 2 || NZ > VELMOM.LEVELS) {
    // More levels than the table holds cannot come from the set-up; refused like too few.
    error = FEW_LEVELS_FMT;
  } else {
    i = NZ;
    for (int k = 2; k <= NZ; ++k) {
      if (ZH < VELMOM.Z(k)) {
        i = k;
        break;
      }
    }
    if (ZH < VELMOM.Z(i - 1))
      error = BELOW_FMT;
  }
  if (!error.empty()) {
    IERR = -1;
    list(error == FEW_LEVELS_FMT ? 5 : 6, error);
    list(3, ERROR_FMT, IERR);
    // Whatever the print level; a line that is not finite is left out of the report.
    list_inputs(ZH, BETA, NZ, EVEC, U);
    list_outputs(ALFA, CFVEC);
    return;
  }

  const float t =
    ZH > VELMOM.Z(i) ? 1.0f : (ZH - VELMOM.Z(i - 1)) / (VELMOM.Z(i) - VELMOM.Z(i - 1));
  const float HP = VELMOM.HPVMO(i - 1) + (VELMOM.HPVMO(i) - VELMOM.HPVMO(i - 1)) * t;
  const float VP = VELMOM.VPVMO(i - 1) + (VELMOM.VPVMO(i) - VELMOM.VPVMO(i - 1)) * t;

  // The covariance of the wave velocity: the horizontal motion along the heading.
  const float c = std::cos(BETA);
  const float s = std::sin(BETA);
  Matrix3 C{};
  C(1, 1) = HP * c * c;
  C(1, 2) = HP * c * s;
  C(2, 1) = C(1, 2);
  C(2, 2) = HP * s * s;
  C(3, 3) = VP;

  std::array<float, 3> w{};
  float A = 0.0f;
  GLIN84(U, C, EVEC, A, w);
  const float p = U[0] * EVEC[0] + U[1] * EVEC[1] + U[2] * EVEC[2];
  std::array<float, 3> F{};
  for (std::size_t k = 0; k < 3; ++k)
    F[k] = (U[k] - p * EVEC[k]) * A + w[k];
  if (!finite_linearisation(HP, VP, A, F))
    return not_finite(IERR); // ALFA and CFVEC unchanged
  ALFA = A;
  std::copy(F.begin(), F.end(), CFVEC.begin());

  if (level >= 3)
    list(1, LEAVE_FMT);
  if (level >= 4)
    list_outputs(ALFA, CFVEC); // finite: checked above
  if (level >= 8)
    list(1, INTERNAL_FMT);
}

} // namespace loads
