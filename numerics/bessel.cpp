// bessel.cpp: Bessel functions J_n and Y_n of integer order. One set of polynomials and
// recurrences serves both precisions: the single-precision routines (BESJN, BESYN and their
// parts) and their double-precision twins bessel_jn, bessel_yn. In the single-precision
// routines the rational and asymptotic polynomials run in double precision and everything else
// in single, the result rounded to float; in the twins everything runs in double.
#include "numerics/bessel.h"

#include <cmath>
#include <limits>

#include "numerics/constants.h"
#include "platform/recio.h"

namespace numerics {

namespace {

// The constants of each precision. The single-precision ones are the values the routines have
// always used; the double ones the same numbers to double precision.
template<class Real>
struct BesselConstants;

template<>
struct BesselConstants<float> {
  static constexpr float TWO_OVER_PI = TWO_OVER_PI_F;
  static constexpr float PHASE0 = QUARTER_PI_F;
  static constexpr float PHASE1 = 2.356194491f; // 3 pi / 4
  static constexpr float ACC = 40.0f;           // Miller's start: about sqrt(ACC N) above N
  static constexpr float BIGNO = 1.0e10f;       // Miller's renormalisation threshold
  static constexpr float BIGNI = 1.0e-10f;
  static constexpr float Y0_AT_ZERO = -50.0f; // fixed values at X = 0, see BESYN
  static constexpr float YN_AT_ZERO = -1.0e15f;
};

template<>
struct BesselConstants<double> {
  static constexpr double TWO_OVER_PI = numerics::TWO_OVER_PI;
  static constexpr double PHASE0 = QUARTER_PI;
  static constexpr double PHASE1 = 2.3561944901923449; // 3 pi / 4
  // A deeper start for double precision (Press et al., Numerical Recipes, 3rd ed., 2007,
  // sec. 6.5 use 160): with 40, J_2(2) held only 5E-7 relative.
  static constexpr double ACC = 160.0;
  static constexpr double BIGNO = 1.0e10;
  static constexpr double BIGNI = 1.0e-10;
  static constexpr double Y0_AT_ZERO = -50.0;
  static constexpr double YN_AT_ZERO = -1.0e15;
};

// Rational approximation R(y) / S(y) with y = x^2, Horner form, double precision.
struct Rational {
  double r[6];
  double s[7];
  int ns;
};

// clang-format off
constexpr Rational J0_SMALL = {
  {57568490574.0, -13362590354.0, 651619640.7, -11214424.18, 77392.33017, -184.9052456},
  {57568490411.0, 1029532985.0, 9494680.718, 59272.64853, 267.8532712, 1.0, 0.0}, 6};
constexpr Rational J1_SMALL = {
  {72362614232.0, -7895059235.0, 242396853.1, -2972611.439, 15704.48260, -30.16036606},
  {144725228442.0, 2300535178.0, 18583304.74, 99447.43394, 376.9991397, 1.0, 0.0}, 6};
constexpr Rational Y0_SMALL = {
  {-2957821389.0, 7062834065.0, -512359803.6, 10879881.29, -86327.92757, 228.4622733},
  {40076544269.0, 745249964.8, 7189466.438, 47447.26470, 226.1030244, 1.0, 0.0}, 6};
constexpr Rational Y1_SMALL = {
  {-0.4900604943e13, 0.1275274390e13, -0.5153438139e11, 0.7349264551e9, -0.4237922726e7,
   0.8511937935e4},
  {0.2499580570e14, 0.4244419664e12, 0.3733650367e10, 0.2245904002e8, 0.1020426050e6,
   0.3549632885e3, 1.0}, 7};

// Asymptotic corrections P(y), Q(y) with y = (8/x)^2.
constexpr double P0[5] = {1.0, -0.1098628627e-2, 0.2734510407e-4, -0.2073370639e-5, 0.2093887211e-6};
constexpr double Q0[5] = {-0.1562499995e-1, 0.1430488765e-3, -0.6911147651e-5, 0.7621095161e-6,
                          -0.934945152e-7};
constexpr double P1[5] = {1.0, 0.183105e-2, -0.3516396496e-4, 0.2457520174e-5, -0.240337019e-6};
constexpr double Q1[5] = {0.04687499995, -0.2002690873e-3, 0.8449199096e-5, -0.88228987e-6,
                          0.105787412e-6};
// clang-format on

double horner(const double* c, int n, double y)
{
  double v = c[n - 1];
  for (int i = n - 2; i >= 0; --i)
    v = c[i] + y * v;
  return v;
}

template<class Real>
double ratio(const Rational& q, Real X)
{
  const double y = static_cast<double>(X * X); // squared in the routine's precision, then widened
  return horner(q.r, 6, y) / horner(q.s, q.ns, y);
}

// amplitude * (cos(phi) P - z sin(phi) Q) for J, or (sin(phi) P + z cos(phi) Q) for Y, a >= 8.
template<class Real>
double asymptotic(const double* p, const double* q, Real phase, Real a, bool second_kind)
{
  const Real z = Real(8) / a;
  const double y = static_cast<double>(z * z);
  const double pp = horner(p, 5, y);
  const double qq = horner(q, 5, y);
  const Real xx = a - phase;
  const double amp = static_cast<double>(std::sqrt(BesselConstants<Real>::TWO_OVER_PI / a));
  const double c = static_cast<double>(std::cos(xx));
  const double s = static_cast<double>(std::sin(xx));
  const double zd = static_cast<double>(z);
  if (second_kind)
    return amp * (s * pp + zd * c * qq);
  return amp * (c * pp - zd * s * qq);
}

template<class Real>
Real j0_of(Real X)
{
  const Real ax = std::fabs(X);
  if (ax < Real(8))
    return static_cast<Real>(ratio(J0_SMALL, X));
  return static_cast<Real>(asymptotic(P0, Q0, BesselConstants<Real>::PHASE0, ax, false));
}

template<class Real>
Real j1_of(Real X)
{
  const Real ax = std::fabs(X);
  if (ax < Real(8))
    return static_cast<Real>(static_cast<double>(X) * ratio(J1_SMALL, X));
  const double v = asymptotic(P1, Q1, BesselConstants<Real>::PHASE1, ax, false);
  return static_cast<Real>(X < Real(0) ? -v : v);
}

template<class Real>
Real y0_of(Real X)
{
  if (X < Real(8)) {
    const Real log_term = BesselConstants<Real>::TWO_OVER_PI * j0_of(X) * std::log(X);
    return static_cast<Real>(ratio(Y0_SMALL, X) + static_cast<double>(log_term));
  }
  return static_cast<Real>(asymptotic(P0, Q0, BesselConstants<Real>::PHASE0, X, true));
}

template<class Real>
Real y1_of(Real X)
{
  if (X < Real(8)) {
    const Real log_term =
      BesselConstants<Real>::TWO_OVER_PI * (j1_of(X) * std::log(X) - Real(1) / X);
    return static_cast<Real>(static_cast<double>(X) * ratio(Y1_SMALL, X) +
                             static_cast<double>(log_term));
  }
  return static_cast<Real>(asymptotic(P1, Q1, BesselConstants<Real>::PHASE1, X, true));
}

// J_N(X) for N >= 2.
template<class Real>
Real jn_recurrence(int N, Real X)
{
  const Real ax = std::fabs(X);
  if (ax == Real(0))
    return Real(0);
  const Real tox = Real(2) / ax;
  Real ans = Real(0);
  if (ax > static_cast<Real>(N)) {
    // Upward recurrence is stable while the order stays below the argument.
    Real bjm = j0_of(ax);
    Real bj = j1_of(ax);
    for (int j = 1; j <= N - 1; ++j) {
      const Real bjp = tox * bj * static_cast<Real>(j) - bjm;
      bjm = bj;
      bj = bjp;
    }
    ans = bj;
  } else {
    // Miller's method: downward from an even order m well above N (accuracy constant ACC).
    const Real acc = BesselConstants<Real>::ACC;
    const int m = 2 * ((N + static_cast<int>(std::sqrt(acc * static_cast<Real>(N)))) / 2);
    constexpr Real BIGNO = BesselConstants<Real>::BIGNO;
    constexpr Real BIGNI = BesselConstants<Real>::BIGNI;
    bool jsum = false;
    Real bjp = Real(0);
    Real sum = Real(0);
    Real bj = Real(1);
    for (int j = m; j >= 1; --j) {
      const Real bjm = tox * bj * static_cast<Real>(j) - bjp;
      bjp = bj;
      bj = bjm;
      if (std::fabs(bj) > BIGNO) { // renormalise to keep clear of overflow
        bj *= BIGNI;
        bjp *= BIGNI;
        ans *= BIGNI;
        sum *= BIGNI;
      }
      if (jsum)
        sum += bj;
      jsum = !jsum;
      if (j == N)
        ans = bjp;
    }
    sum = Real(2) * sum - bj;
    ans /= sum;
    if (!std::isfinite(ans)) {
      // Below about |X| = 1e-8 the single renormalisation cannot keep the single-precision
      // recurrence finite (BESJN(3, 1e-12) gave NaN). There J_N(X) is its leading series term
      // (X/2)^N / N!, far below the resolution of the callers' values.
      ans = Real(1);
      for (int k = 1; k <= N; ++k)
        ans *= Real(0.5f) * ax / static_cast<Real>(k);
    }
  }
  return X < Real(0) && (N & 1) != 0 ? -ans : ans;
}

// Y_N(X) for N >= 2, X > 0.
template<class Real>
Real yn_recurrence(int N, Real X)
{
  const Real tox = Real(2) / X;
  Real by = y1_of(X);
  Real bym = y0_of(X);
  for (int j = 1; j <= N - 1; ++j) {
    const Real byp = tox * by * static_cast<Real>(j) - bym;
    if (!std::isfinite(byp)) {
      // Y_(j+1)(X) lies beyond the precision's range (Y_18(0.08) is -1.6E+39), and so does
      // every higher order. Going on would give -inf, then -inf - (-inf) = NaN from order j + 3
      // on, which would pass silently into every sum that uses it. Orders this far above X are
      // all negative: give the largest negative value, as X = 0 gets a large finite value.
      return -std::numeric_limits<Real>::max();
    }
    bym = by;
    by = byp;
  }
  return by;
}

template<class Real>
Real jn_of(int N, Real X)
{
  if (N < 0)
    return Real(0);
  if (N == 0)
    return j0_of(X);
  if (N == 1)
    return j1_of(X);
  return jn_recurrence(N, X);
}

template<class Real>
Real yn_of(int N, Real X)
{
  if (N < 0)
    return Real(0);
  if (X == Real(0))
    return N == 0 ? BesselConstants<Real>::Y0_AT_ZERO : BesselConstants<Real>::YN_AT_ZERO;
  if (N == 0)
    return y0_of(X);
  if (N == 1)
    return y1_of(X);
  return yn_recurrence(N, X);
}

} // namespace

float BESJ0(float X)
{
  return j0_of(X);
}

float BESJ1(float X)
{
  return j1_of(X);
}

float BESY0(float X)
{
  return y0_of(X);
}

float BESY1(float X)
{
  return y1_of(X);
}

float BESSJ(int N, float X)
{
  if (N < 2) {
    // Never reached from BESJN. Without an operator the pause only reports; the value is then
    // that of the order asked for.
    platform::pause("BAD ARGUMENT N IN BESSJ");
    return N == 0 ? BESJ0(X) : N == 1 ? BESJ1(X) : 0.0f;
  }
  return jn_recurrence(N, X);
}

float BESSY(int N, float X)
{
  if (N < 2) {
    platform::pause("BAD ARGUMENT N IN BESSY");
    return N == 0 ? BESY0(X) : N == 1 ? BESY1(X) : 0.0f;
  }
  return yn_recurrence(N, X);
}

float BESJN(int N, float X)
{
  return jn_of(N, X);
}

float BESYN(int N, float X)
{
  return yn_of(N, X);
}

double bessel_jn(int N, double X)
{
  return jn_of(N, X);
}

double bessel_yn(int N, double X)
{
  return yn_of(N, X);
}

} // namespace numerics
