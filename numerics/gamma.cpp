// gamma.cpp: the double-precision gamma function, its Chebyshev helpers and the error package.
#include "numerics/gamma.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "numerics/constants.h"
#include "numerics/machconst.h"
#include "numerics/reset_internal.h"
#include "platform/recio.h"
#include "platform/text.h"

namespace numerics {

// The two Chebyshev series of W. Fullerton's DGAMMA and D9LGMC (SLATEC FNLIB, Los Alamos, 1977),
// as published there to 31 digits, each rounded here to the nearest double and written in the
// fewest digits that give that double back. The gamma series thus begins 0.00857119559098933,
// 0.004415381324841007, 0.05685043681599363 and ends -5.793070335782136E-32; the correction
// series begins 0.16663894804518634 and ends 1.276642195630063E-31. Only the leading terms reach
// a double-precision sum (INITDS keeps 23 and 6), but each series is kept whole as published.
// clang-format off
const std::array<double, 42> GAMCS = {
  // Gamma(1 + y) - 0.9375, 0 <= y <= 1, in the variable 2y - 1
  8.57119559098933E-3, // (1)
  4.415381324841007E-3, // (2)
  5.685043681599363E-2, // (3)
  -4.21983539641856E-3, // (4)
  1.3268081812124603E-3, // (5)
  -1.8930245297988805E-4, // (6)
  3.606925327441245E-5, // (7)
  -6.056761904460864E-6, // (8)
  1.0558295463022833E-6, // (9)
  -1.811967365542384E-7, // (10)
  3.117724964715322E-8, // (11)
  -5.354219639019687E-9, // (12)
  9.193275519859589E-10, // (13)
  -1.5779412802883398E-10, // (14)
  2.7079806229349544E-11, // (15)
  -4.64681865382573E-12, // (16)
  7.97335019200742E-13, // (17)
  -1.368078209830916E-13, // (18)
  2.3473194865638007E-14, // (19)
  -4.027432614949067E-15, // (20)
  6.910051747372101E-16, // (21)
  -1.185584500221993E-16, // (22)
  2.034148542496374E-17, // (23)
  -3.490054341717406E-18, // (24)
  5.987993856485306E-19, // (25)
  -1.027378057872228E-19, // (26)
  1.7627028160605298E-20, // (27)
  -3.024320653735306E-21, // (28)
  5.188914660218398E-22, // (29)
  -8.902770842456576E-23, // (30)
  1.5274740684933426E-23, // (31)
  -2.620731256187363E-24, // (32)
  4.496464047830539E-25, // (33)
  -7.714712731336878E-26, // (34)
  1.323635453126044E-26, // (35)
  -2.2709994129429287E-27, // (36)
  3.8964189980039913E-28, // (37)
  -6.685198115125953E-29, // (38)
  1.1469986631400244E-29, // (39)
  -1.9679385863451348E-30, // (40)
  3.376448816585338E-31, // (41)
  -5.793070335782136E-32, // (42)
};

const std::array<double, 15> ALGMCS = {
  // X * D9LGMC(X), X >= 10, in the variable 2 (10/X)^2 - 1
  1.6663894804518634E-1, // (1)
  -1.384948176067564E-5, // (2)
  9.81082564692473E-9, // (3)
  -1.809129475572494E-11, // (4)
  6.221098041892606E-14, // (5)
  -3.399615005417722E-16, // (6)
  2.683181998482699E-18, // (7)
  -2.868042435334643E-20, // (8)
  3.9628370610464347E-22, // (9)
  -6.831888753985767E-24, // (10)
  1.4292273559424982E-25, // (11)
  -3.5475981581010704E-27, // (12)
  1.025680058010471E-28, // (13)
  -3.401102254316749E-30, // (14)
  1.276642195630063E-31, // (15)
};
// clang-format on

namespace {

constexpr double LN_SQRT_2PI = 0.9189385332046728; // ln sqrt(2 PI)

// The error package's two state words and its remembered message.
struct ErrorPackage {
  int current = 0;  // word 1: the current error number, 0 when none
  int recovery = 2; // word 2: 2 stop on every error; 1 recoverable errors return
  platform::FixedText<72> message{};
  int message_nerr = 0;
};
ErrorPackage error_package{};

// Values DGAMMA and D9LGMC work out on their first call.
struct GammaLimits {
  bool gamma_set = false;
  int ngam = 0;
  double xmin = 0.0;
  double xmax = 0.0;
  double dxrel = 0.0;
  bool lgmc_set = false;
  int nalgm = 0;
  double xbig = 0.0;
  double xmax_lgmc = 0.0;
};
GammaLimits gamma_limits{};

constexpr std::string_view SETERR1_FMT = "('ERROR    1 IN SETERR - MESSAGE LENGTH NOT POSITIVE.')";
constexpr std::string_view SETERR2_FMT =
  "('ERROR    2 IN SETERR - CANNOT HAVE NERR=0'//' THE CURRENT ERROR MESSAGE FOLLOWS'///)";
constexpr std::string_view SETERR3_FMT =
  "('ERROR    3 IN SETERR -',' AN UNRECOVERED ERROR FOLLOWED BY ANOTHER ERROR.'//"
  "' THE PREVIOUS AND CURRENT ERROR MESSAGES FOLLOW.'///)";
constexpr std::string_view SETERR4_FMT =
  "('ERROR    4 IN SETERR - BAD VALUE FOR IOPT'//' THE CURRENT ERROR MESSAGE FOLLOWS'///)";
constexpr std::string_view ERRNUM_FMT = "(' ERROR ',I4,' IN ')";
constexpr std::string_view ERRTXT_FMT = "('+',14X,A)";

} // namespace

void detail::reset_gamma_state()
{
  error_package = {};
  gamma_limits = {};
}

int ERRSAV(int ISW, int IVALUE, bool SET)
{
  int* word = nullptr;
  if (ISW == 1)
    word = &error_package.current;
  else if (ISW == 2)
    word = &error_package.recovery;
  else
    return 0;
  const int old = *word;
  if (SET)
    *word = IVALUE;
  return old;
}

void ERRPRT()
{
  if (error_package.current == 0)
    return;
  const int unit = I1MACH(4);
  platform::write(unit, ERRNUM_FMT, error_package.message_nerr);
  platform::write(unit, ERRTXT_FMT, error_package.message);
}

void ERRREM(std::string_view MESSG, int NN, int NERR, bool SET)
{
  if (!SET) {
    ERRPRT();
    return;
  }
  const auto nn = static_cast<std::size_t>(std::clamp(NN, 0, 72));
  error_package.message = MESSG.substr(0, std::min(nn, MESSG.size()));
  error_package.message_nerr = NERR;
}

void ERRSTP()
{
  platform::exit_process(1); // flushes and closes every unit first; a failed run
}

void SETERR(std::string_view MESSG, int NMESSG, int NERR, int IOPT)
{
  const int unit = I1MACH(4);
  if (NMESSG < 1) {
    platform::write(unit, SETERR1_FMT);
    ERRSTP();
  }
  const int nn = std::min(NMESSG, 72);
  if (NERR == 0) {
    platform::write(unit, SETERR2_FMT);
    ERRREM(MESSG, nn, NERR, true);
    ERRSAV(1, 1, true);
    ERRPRT();
    ERRSTP();
  }
  if (ERRSAV(1, NERR, true) != 0) { // an unrecovered error is still current
    platform::write(unit, SETERR3_FMT);
    ERRPRT();
    ERRREM(MESSG, nn, NERR, true);
    ERRPRT();
    ERRSTP();
  }
  ERRREM(MESSG, nn, NERR, true);
  if (IOPT == 1 && ERRSAV(2, 0, false) == 1)
    return; // recoverable: the caller goes on with the error current
  if (IOPT != 1 && IOPT != 2)
    platform::write(unit, SETERR4_FMT);
  ERRPRT();
  ERRSTP();
}

double DCSEVL(double X, std::span<const double> CS, int N)
{
  if (N <= 0)
    SETERR("DCSEVL  NUMBER OF TERMS LE 0", 28, 2, 2);
  if (N > 1000)
    SETERR("DCSEVL  NUMBER OF TERMS GT 1000", 31, 3, 2);
  if (X < -1.1 || X > 1.1)
    SETERR("DCSEVL  X OUTSIDE (-1,+1)", 25, 1, 1);
  const int nterms = std::min(N, static_cast<int>(CS.size()));
  double b0 = 0.0;
  double b1 = 0.0;
  double b2 = 0.0;
  const double twox = 2.0 * X;
  for (int i = nterms; i >= 1; --i) {
    b2 = b1;
    b1 = b0;
    b0 = twox * b1 - b2 + CS[static_cast<std::size_t>(i - 1)];
  }
  return 0.5 * (b0 - b2);
}

int INITDS(std::span<const double> CS, int NOS, float ETA)
{
  if (NOS < 1)
    SETERR("INITDS  NUMBER OF COEFFICIENTS LT 1", 35, 2, 2);
  const int nos = std::min(NOS, static_cast<int>(CS.size()));
  float err = 0.0f;
  int i = 1;
  for (int ii = 1; ii <= nos; ++ii) {
    i = nos + 1 - ii;
    err = err + std::fabs(static_cast<float>(CS[static_cast<std::size_t>(i - 1)]));
    if (err > ETA)
      break;
  }
  if (i == NOS)
    SETERR("INITDS  ETA MAY BE TOO SMALL", 28, 1, 2);
  return i;
}

void D9GAML(double& XMIN, double& XMAX)
{
  const double alnsml = std::log(DMCONS(1));
  XMIN = -alnsml;
  bool found = false;
  for (int i = 1; i <= 10; ++i) {
    const double xold = XMIN;
    const double xln = std::log(XMIN);
    XMIN = XMIN - XMIN * ((XMIN + 0.5) * xln - XMIN - 0.2258 + alnsml) / (XMIN * xln + 0.5);
    if (std::fabs(XMIN - xold) < 0.005) {
      found = true;
      break;
    }
  }
  if (!found)
    SETERR("D9GAML  UNABLE TO FIND XMIN", 27, 1, 2);
  XMIN = -XMIN + 0.01;

  const double alnbig = std::log(DMCONS(2));
  XMAX = alnbig;
  found = false;
  for (int i = 1; i <= 20; ++i) {
    const double xold = XMAX;
    const double xln = std::log(XMAX);
    XMAX = XMAX - XMAX * ((XMAX - 0.5) * xln - XMAX + 0.9189 - alnbig) / (XMAX * xln - 0.5);
    if (std::fabs(XMAX - xold) < 0.005) {
      found = true;
      break;
    }
  }
  if (!found)
    SETERR("D9GAML  UNABLE TO FIND XMAX", 27, 2, 2);
  XMAX = XMAX - 0.01;
  XMIN = std::max(XMIN, 1.0 - XMAX);
}

double D9LGMC(double X)
{
  if (!gamma_limits.lgmc_set) {
    gamma_limits.nalgm = INITDS(ALGMCS, 15, static_cast<float>(DMCONS(3)));
    gamma_limits.xbig = 1.0 / std::sqrt(DMCONS(3));
    gamma_limits.xmax_lgmc =
      std::exp(std::min(std::log(DMCONS(2) / 12.0), -std::log(12.0 * DMCONS(1))));
    gamma_limits.lgmc_set = true;
  }
  if (X < 10.0)
    SETERR("D9LGMC  X MUST BE GE 10", 23, 1, 2);
  if (X >= gamma_limits.xmax_lgmc) {
    SETERR("D9LGMC  X SO BIG D9LGMC UNDERFLOWS", 34, 2, 1);
    return 0.0;
  }
  if (X < gamma_limits.xbig) {
    const double t = 10.0 / X;
    return DCSEVL(2.0 * t * t - 1.0, ALGMCS, gamma_limits.nalgm) / X;
  }
  return 1.0 / (12.0 * X);
}

double DGAMMA(double X)
{
  if (!gamma_limits.gamma_set) {
    gamma_limits.ngam = INITDS(GAMCS, 42, 0.1f * static_cast<float>(DMCONS(3)));
    D9GAML(gamma_limits.xmin, gamma_limits.xmax);
    gamma_limits.dxrel = std::sqrt(DMCONS(4));
    gamma_limits.gamma_set = true;
  }
  const double y = std::fabs(X);
  if (y <= 10.0) {
    // Gamma(x) for -10 <= x <= 10: reduce to Gamma(1 + y), 0 <= y < 1, then recur.
    int n = static_cast<int>(X);
    if (X < 0.0)
      n = n - 1;
    const double yf = X - static_cast<double>(static_cast<float>(n));
    n = n - 1;
    double g = 0.9375 + DCSEVL(2.0 * yf - 1.0, GAMCS, gamma_limits.ngam);
    if (n == 0)
      return g;
    if (n > 0) {
      for (int i = 1; i <= n; ++i)
        g = g * (yf + i);
      return g;
    }
    n = -n;
    if (X == 0.0)
      SETERR("DGAMMA  X IS 0", 14, 4, 2);
    if (X < 0.0 && X + static_cast<double>(n - 2) == 0.0)
      SETERR("DGAMMA  X IS A NEGATIVE INTEGER", 31, 4, 2);
    if (X < -0.5 && std::fabs((X - std::trunc(X - 0.5)) / X) < gamma_limits.dxrel)
      SETERR("DGAMMA  ANSWER LT HALF PRECISION BECAUSE X TOO NEAR NEGATIVE INTEGER", 68, 1, 1);
    for (int i = 1; i <= n; ++i)
      g = g / (X + static_cast<double>(i - 1));
    return g;
  }

  // |x| > 10: Stirling's formula with the correction, reflected for x < 0.
  if (X > gamma_limits.xmax)
    SETERR("DGAMMA  X SO BIG GAMMA OVERFLOWS", 32, 3, 2);
  if (X < gamma_limits.xmin) {
    SETERR("DGAMMA  X SO SMALL GAMMA UNDERFLOWS", 35, 2, 1);
    return 0.0;
  }
  const double g = std::exp((y - 0.5) * std::log(y) - y + LN_SQRT_2PI + D9LGMC(y));
  if (X > 0.0)
    return g;
  if (std::fabs((X - std::trunc(X - 0.5)) / X) < gamma_limits.dxrel)
    SETERR("DGAMMA  ANSWER LT HALF PRECISION, X TOO NEAR NEGATIVE INTEGER", 61, 1, 1);
  const double sinpiy = std::sin(PI * y);
  if (sinpiy == 0.0)
    SETERR("DGAMMA  X IS A NEGATIVE INTEGER", 31, 4, 2);
  return -PI / (y * sinpiy * g);
}

} // namespace numerics
