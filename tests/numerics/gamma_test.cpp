// gamma_test.cpp: DGAMMA against exact values (factorials, half-integers through sqrt(pi)), its
// helpers, and the error package's messages and exits.
#include "numerics/gamma.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numerics/machconst.h"
#include "numerics/reset.h"
#include "support/scratch.h"

namespace numerics_gamma_test {

namespace {

using numerics::DGAMMA;

class Gamma : public ::testing::Test {
protected:
  void SetUp() override { numerics::reset(); }
};

long double factorial(int n)
{
  long double f = 1.0L;
  for (int i = 2; i <= n; ++i)
    f *= i;
  return f;
}

// The accuracy DGAMMA reaches, pinned. Up to |X| = 10 the error is counted in ulps of the exact
// value: the series on [1, 2] and up to nine multiplications or divisions of the recurrence.
// Beyond, Stirling's formula takes exp of E = (y - 0.5) ln y - y (y = |X|, E up to 706): the
// rounding of E carries into the result whatever the series do, so the error there is counted
// in units of eps E, eps = 2^-52, relative.
// Worst seen on the quarter-integer grid of AccuracyOverTheWholeRange: 0.82 ulps for 0 < X <= 10,
// 1.84 ulps for -10 <= X < 0, 1.36 eps E for X > 10 and 1.64 eps E for X < -10. The bounds sit
// just above, so that a gamma series cut at a hundred times its accuracy (INITDS with 100 times
// its ETA: 6 ulps at X = 6, 7.25 at X = -6.5) fails; the correction series is pinned through
// D9LGMC itself (CorrectionTermWithinTwoUlps), since Stirling's rounding hides it here.
constexpr double EPS = 0x1p-52;

double gamma_bound(double X)
{
  return X > 10.0 ? 1.5 : X > 0.0 ? 1.0 : 2.0;
}

// Error of GOT = DGAMMA(X) against EXACT, in the unit of X's branch (see above).
double gamma_error(double X, double got, long double exact)
{
  const long double err = std::fabs(static_cast<long double>(got) - exact);
  if (std::fabs(X) <= 10.0)
    return static_cast<double>(err / std::ldexp(1.0L, std::ilogb(static_cast<double>(exact)) - 52));
  const long double y = std::fabs(static_cast<long double>(X));
  const long double E = std::fabs((y - 0.5L) * std::log(y) - y);
  return static_cast<double>(err / std::fabs(exact) / (EPS * E));
}

void expect_gamma(double X, long double exact, const std::string& what)
{
  const double got = DGAMMA(X);
  EXPECT_LE(gamma_error(X, got, exact), gamma_bound(X))
    << what << ": got " << got << ", exact " << static_cast<double>(exact);
}

TEST_F(Gamma, IntegersAreFactorials)
{
  // Gamma(n) = (n - 1)!; n = 11 and above take the Stirling branch, 171 is next to overflow.
  for (int n : {1, 2, 3, 5, 8, 10, 11, 12, 20, 30, 50, 100, 171})
    expect_gamma(n, factorial(n - 1), "Gamma(" + std::to_string(n) + ")");
}

TEST_F(Gamma, HalfIntegers)
{
  const long double sqrt_pi = 1.772453850905516027298167483341145L;
  // Gamma(n + 1/2) = (2n)! / (4^n n!) sqrt(pi).
  for (int n : {0, 1, 2, 5, 9, 10, 15, 40}) {
    const long double exact = factorial(2 * n) / (std::pow(4.0L, n) * factorial(n)) * sqrt_pi;
    expect_gamma(n + 0.5, exact, "Gamma(" + std::to_string(n) + ".5)");
  }
  // Gamma(1/2 - n) = (-4)^n n! / (2n)! sqrt(pi): -1.5 gives 4 sqrt(pi)/3; -10.5 and below are
  // reflected through Stirling's formula.
  for (int n : {1, 2, 5, 10, 11, 15, 30}) {
    const long double exact = std::pow(-4.0L, n) * factorial(n) / factorial(2 * n) * sqrt_pi;
    expect_gamma(0.5 - n, exact, "Gamma(0.5 - " + std::to_string(n) + ")");
  }
}

TEST_F(Gamma, NegativeNonIntegersByTheRecurrence)
{
  // Gamma(x) = Gamma(x + k) / (x (x + 1) ... (x + k - 1)), with Gamma(1/3 + 3) = (7/3)(4/3)(1/3)
  // Gamma(1/3) and Gamma(1/3) = 2.678938534707747633... (A&S 6.1.10 / Table 6.1). Neither
  // argument is a double; with its rounding the errors seen are 0.05 ulps and 0.55 eps E.
  const long double g13 = 2.678938534707747633655692940974677644L;
  const long double x = -2.0L / 3.0L; // -2/3 = 1/3 - 1
  expect_gamma(static_cast<double>(x), g13 / x, "Gamma(-2/3)");
  const long double x2 = 1.0L / 3.0L - 12.0L; // Stirling branch with reflection
  long double prod = 1.0L;
  for (int i = 0; i < 12; ++i)
    prod *= x2 + i;
  expect_gamma(static_cast<double>(x2), g13 / prod, "Gamma(1/3 - 12)");
}

// Gamma at the quarter-integers k + q/4 (exact doubles) from Gamma(1/4), Gamma(1/2) = sqrt(pi),
// Gamma(3/4) and Gamma(1) by the recurrence in long double (A&S 6.1.10:
// Gamma(1/4) = 3.625609908221908311930685..., Gamma(3/4) = 1.225416702465177645129098...).
long double gamma_quarter(int k, int q)
{
  const long double start[] = {1.0L,
                               3.625609908221908311930685155867672002995L,
                               1.772453850905516027298167483341145182798L,
                               1.225416702465177645129098303362890526851L};
  long double x = q / 4.0L;
  long double g = start[q % 4];
  for (int i = 0; i < k; ++i)
    g *= x++;
  for (int i = 0; i > k; --i)
    g /= --x;
  return g;
}

TEST_F(Gamma, AccuracyOverTheWholeRange)
{
  // Every quarter-integer from -60 to 171.5 but the poles, against the bound of its branch.
  for (int k = -60; k <= 171; ++k) {
    for (int q = 1; q <= 4; ++q) {
      const double X = k + q / 4.0;
      if ((q == 4 && X <= 0.0) || X > 171.5 || X < -60.0)
        continue;
      EXPECT_LE(gamma_error(X, DGAMMA(X), gamma_quarter(k, q)), gamma_bound(X))
        << "Gamma(" << X << ")";
    }
  }
}

// ln Gamma(x) - ((x - 1/2) ln x - x + ln sqrt(2 pi)) by Stirling's series
// sum B_2k / (2k (2k - 1) x^(2k - 1)), k = 1 .. 14 (A&S 6.1.40, Bernoulli numbers from A&S
// Table 23.2). For x >= 10 the first term left out is below 1e-23 of the sum.
long double stirling_correction(long double x)
{
  const long double B[] = {1.0L / 6,
                           -1.0L / 30,
                           1.0L / 42,
                           -1.0L / 30,
                           5.0L / 66,
                           -691.0L / 2730,
                           7.0L / 6,
                           -3617.0L / 510,
                           43867.0L / 798,
                           -174611.0L / 330,
                           854513.0L / 138,
                           -236364091.0L / 2730,
                           8553103.0L / 6,
                           -23749461029.0L / 870};
  long double sum = 0.0L;
  long double xp = x;
  for (int k = 1; k <= 14; ++k) {
    sum += B[k - 1] / ((2.0L * k) * (2.0L * k - 1.0L) * xp);
    xp *= x * x;
  }
  return sum;
}

TEST_F(Gamma, CorrectionTermWithinTwoUlps)
{
  // From 10 to beyond XBIG = 1/sqrt(DMCONS(3)) = 9.5e7, where 1/(12 x) takes over. Worst seen:
  // 1.93 ulps (x near 95); the series cut at a hundred times its accuracy gives 37 ulps.
  for (double x = 10.0; x < 2e8; x *= 1.09) {
    const double X = std::round(x * 64.0) / 64.0;
    const long double exact = stirling_correction(X);
    const double got = numerics::D9LGMC(X);
    const double ulps =
      static_cast<double>(std::fabs(got - exact) / std::ldexp(1.0L, std::ilogb(got) - 52));
    EXPECT_LE(ulps, 2.0) << "D9LGMC(" << X << ")";
  }
}

TEST_F(Gamma, SeriesAreThePublishedOnes)
{
  // The published first and last coefficients, each the double nearest the 31-digit value.
  EXPECT_EQ(numerics::GAMCS[0], 0.00857119559098933);
  EXPECT_EQ(numerics::GAMCS[1], 0.004415381324841007);
  EXPECT_EQ(numerics::GAMCS[2], 0.05685043681599363);
  EXPECT_EQ(numerics::GAMCS[41], -5.793070335782136E-32);
  EXPECT_EQ(numerics::ALGMCS[0], 0.16663894804518634);
  EXPECT_EQ(numerics::ALGMCS[14], 1.276642195630063E-31);
  // Terms kept for the accuracies DGAMMA and D9LGMC ask (sums of the tail from the end).
  const float eta = static_cast<float>(numerics::DMCONS(3));
  EXPECT_EQ(numerics::INITDS(numerics::GAMCS, 42, 0.1f * eta), 23);
  EXPECT_EQ(numerics::INITDS(numerics::ALGMCS, 15, eta), 6);
}

TEST_F(Gamma, LimitsAndCorrectionTerm)
{
  double xmin = 0.0, xmax = 0.0;
  numerics::D9GAML(xmin, xmax);
  // Gamma overflows the largest double between 171.62 and 171.63 (Gamma(171.62) = 1.6e308).
  EXPECT_GT(xmax, 171.5);
  EXPECT_LT(xmax, 171.63);
  EXPECT_LT(xmin, -170.0);
  EXPECT_TRUE(std::isfinite(DGAMMA(xmax)));
  // D9LGMC(10) = ln(9!) - (9.5 ln 10 - 10 + ln sqrt(2 pi)).
  const long double exact =
    std::log(362880.0L) -
    (9.5L * std::log(10.0L) - 10.0L + 0.5L * std::log(2.0L * std::numbers::pi_v<long double>));
  // The series in double: 1e-16 absolute.
  EXPECT_NEAR(numerics::D9LGMC(10.0), static_cast<double>(exact), 1e-16);
  EXPECT_NEAR(numerics::D9LGMC(1e9), 1.0 / 12e9, 1e-24); // beyond XBIG: 1/(12 x)
}

TEST_F(Gamma, ChebyshevHelpers)
{
  // 1 + T3(x) = 1 + 4x^3 - 3x (the first coefficient enters halved).
  const std::array<double, 4> cs = {2.0, 0.0, 0.0, 1.0};
  for (double x : {-1.0, -0.3, 0.5, 1.05}) // 1.05 lies inside the accepted margin
    // A few double roundings of the recurrence.
    EXPECT_NEAR(numerics::DCSEVL(x, cs, 4), 1.0 + 4.0 * x * x * x - 3.0 * x, 1e-15) << x;
  // Terms needed: summing |c| from the end, 1e-4 + 1e-3 + 1e-2 passes 0.005 at term 3.
  const std::array<double, 5> t = {1.0, 0.1, 0.01, 0.001, 1e-4};
  EXPECT_EQ(numerics::INITDS(t, 5, 0.005f), 3);
  EXPECT_EQ(numerics::INITDS(t, 5, 50.0f), 1);
}

TEST_F(Gamma, RecoverableErrorReturnsWhenRecoveryIsOn)
{
  numerics::ERRSAV(2, 1, true);
  EXPECT_EQ(DGAMMA(-180.5), 0.0); // underflow, error 2, option 1
  EXPECT_EQ(numerics::ERRSAV(1, 0, false), 2);
}

// Runs STATEMENT in a child with unit 6 on a file, expects exit status 1, and returns the
// listing's lines.
template<class F>
std::vector<std::string> fatal_listing(F statement)
{
  test_support::ScratchDir dir;
  const auto lis = dir / "out.lis";
  EXPECT_EXIT(
    {
      numerics::reset();
      test_support::listing_to(lis);
      statement();
      std::exit(99); // not reached when the error package stops the run
    },
    ::testing::ExitedWithCode(1),
    "");
  return test_support::read_lines(lis);
}

std::string remembered(const std::string& text)
{
  return "+              " + text + std::string(72 - text.size(), ' ');
}

TEST(GammaDeathTest, FatalErrorsPrintTheMessageAndStopWithStatusZero)
{
  struct FatalCase {
    const char* name;
    void (*run)();
    int nerr;
    const char* text;
  };
  const FatalCase cases[] = {
    {"x = 0", [] { DGAMMA(0.0); }, 4, "DGAMMA  X IS 0"},
    {"negative integer", [] { DGAMMA(-3.0); }, 4, "DGAMMA  X IS A NEGATIVE INTEGER"},
    {"negative integer, Stirling",
     [] { DGAMMA(-20.0); },
     1,
     "DGAMMA  ANSWER LT HALF PRECISION, X TOO NEAR NEGATIVE INTEGER"},
    {"overflow", [] { DGAMMA(200.0); }, 3, "DGAMMA  X SO BIG GAMMA OVERFLOWS"},
    {"underflow", [] { DGAMMA(-180.5); }, 2, "DGAMMA  X SO SMALL GAMMA UNDERFLOWS"},
    {"near a pole",
     [] { DGAMMA(-2.0 - 1e-12); },
     1,
     "DGAMMA  ANSWER LT HALF PRECISION BECAUSE X TOO NEAR NEGATIVE INTEGER"},
    {"DCSEVL outside",
     [] {
       const std::array<double, 1> cs = {1.0};
       numerics::DCSEVL(1.2, cs, 1);
     },
     1,
     "DCSEVL  X OUTSIDE (-1,+1)"},
    {"D9LGMC below 10", [] { numerics::D9LGMC(9.0); }, 1, "D9LGMC  X MUST BE GE 10"},
  };
  for (const FatalCase& c : cases) {
    const auto lines = fatal_listing(c.run);
    char head[32];
    std::snprintf(head, sizeof head, " ERROR %4d IN ", c.nerr);
    EXPECT_EQ(lines, (std::vector<std::string>{head, remembered(c.text)})) << c.name;
  }
}

TEST(GammaDeathTest, PackageErrors)
{
  EXPECT_EQ(fatal_listing([] { numerics::SETERR("X", 0, 5, 2); }),
            (std::vector<std::string>{"ERROR    1 IN SETERR - MESSAGE LENGTH NOT POSITIVE."}));
  EXPECT_EQ(fatal_listing([] { numerics::SETERR("ZERO NERR", 9, 0, 2); }),
            (std::vector<std::string>{"ERROR    2 IN SETERR - CANNOT HAVE NERR=0",
                                      "",
                                      " THE CURRENT ERROR MESSAGE FOLLOWS",
                                      "",
                                      "",
                                      "",
                                      " ERROR    0 IN ",
                                      remembered("ZERO NERR")}));
  EXPECT_EQ(fatal_listing([] { numerics::SETERR("BAD OPTION", 10, 6, 3); }),
            (std::vector<std::string>{"ERROR    4 IN SETERR - BAD VALUE FOR IOPT",
                                      "",
                                      " THE CURRENT ERROR MESSAGE FOLLOWS",
                                      "",
                                      "",
                                      "",
                                      " ERROR    6 IN ",
                                      remembered("BAD OPTION")}));
  // A recoverable error returns with recovery on; a second error is the package's error 3.
  EXPECT_EQ(fatal_listing([] {
              numerics::ERRSAV(2, 1, true);
              numerics::SETERR("FIRST ERROR", 11, 7, 1);
              if (numerics::ERRSAV(1, 0, false) != 7)
                std::exit(98);
              numerics::SETERR("SECOND ERROR", 12, 8, 1);
            }),
            (std::vector<std::string>{
              "ERROR    3 IN SETERR - AN UNRECOVERED ERROR FOLLOWED BY ANOTHER ERROR.",
              "",
              " THE PREVIOUS AND CURRENT ERROR MESSAGES FOLLOW.",
              "",
              "",
              "",
              " ERROR    7 IN ",
              remembered("FIRST ERROR"),
              " ERROR    8 IN ",
              remembered("SECOND ERROR")}));
}

} // namespace

} // namespace numerics_gamma_test
