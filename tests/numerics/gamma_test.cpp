// gamma_test.cpp: DGAMMA against exact values (factorials, half-integers through sqrt(pi)), its
// helpers, and the error package's messages and exits.
#include "numerics/gamma.h"
#include "support/scratch.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using numerics::DGAMMA;

class Gamma : public ::testing::Test {
protected:
  void SetUp() override
  {
    numerics::reset_errsav();
    numerics::reset_dgamma();
  }
};

long double factorial(int n)
{
  long double f = 1.0L;
  for (int i = 2; i <= n; ++i)
    f *= i;
  return f;
}

void expect_rel(double got, long double exact, double tol, const std::string& what)
{
  const long double rel = std::fabs((static_cast<long double>(got) - exact) / exact);
  EXPECT_LE(rel, tol) << what << ": got " << got << ", exact " << static_cast<double>(exact);
}

TEST_F(Gamma, IntegersAreFactorials)
{
  // Gamma(n) = (n - 1)!; n = 11 and above take the Stirling branch, 171 is next to overflow.
  for (int n : {1, 2, 3, 5, 8, 10, 11, 12, 20, 30, 50, 100})
    expect_rel(DGAMMA(n), factorial(n - 1), 1e-13, "Gamma(" + std::to_string(n) + ")");
  // Next to overflow Stirling's formula takes exp of about 706: the argument's rounding (eps
  // relative) grows 706-fold, about 1.6e-13.
  expect_rel(DGAMMA(171), factorial(170), 3e-13, "Gamma(171)");
}

TEST_F(Gamma, HalfIntegers)
{
  const long double sqrt_pi = 1.772453850905516027298167483341145L;
  // Gamma(n + 1/2) = (2n)! / (4^n n!) sqrt(pi).
  for (int n : {0, 1, 2, 5, 9, 10, 15, 40}) {
    const long double exact = factorial(2 * n) / (std::pow(4.0L, n) * factorial(n)) * sqrt_pi;
    expect_rel(DGAMMA(n + 0.5), exact, 1e-13, "Gamma(" + std::to_string(n) + ".5)");
  }
  // Gamma(1/2 - n) = (-4)^n n! / (2n)! sqrt(pi): -1.5 gives 4 sqrt(pi)/3; -10.5 and below are
  // reflected through Stirling's formula.
  for (int n : {1, 2, 5, 10, 11, 15, 30}) {
    const long double exact = std::pow(-4.0L, n) * factorial(n) / factorial(2 * n) * sqrt_pi;
    expect_rel(DGAMMA(0.5 - n), exact, 1e-13, "Gamma(0.5 - " + std::to_string(n) + ")");
  }
}

TEST_F(Gamma, NegativeNonIntegersByTheRecurrence)
{
  // Gamma(x) = Gamma(x + k) / (x (x + 1) ... (x + k - 1)), with Gamma(1/3 + 3) = (7/3)(4/3)(1/3)
  // Gamma(1/3) and Gamma(1/3) = 2.678938534707747633... (A&S 6.1.10 / Table 6.1).
  const long double g13 = 2.678938534707747633655692940974677644L;
  const long double x = -2.0L / 3.0L; // -2/3 = 1/3 - 1
  expect_rel(DGAMMA(static_cast<double>(x)), g13 / x, 1e-13, "Gamma(-2/3)");
  const long double x2 = 1.0L / 3.0L - 12.0L; // Stirling branch with reflection
  long double prod = 1.0L;
  for (int i = 0; i < 12; ++i)
    prod *= x2 + i;
  expect_rel(DGAMMA(static_cast<double>(x2)), g13 / prod, 1e-13, "Gamma(1/3 - 12)");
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
  EXPECT_NEAR(numerics::D9LGMC(10.0), static_cast<double>(exact), 1e-16);
  EXPECT_NEAR(numerics::D9LGMC(1e9), 1.0 / 12e9, 1e-24); // beyond XBIG: 1/(12 x)
}

TEST_F(Gamma, ChebyshevHelpers)
{
  // 1 + T3(x) = 1 + 4x^3 - 3x (the first coefficient enters halved).
  const std::array<double, 4> cs = {2.0, 0.0, 0.0, 1.0};
  for (double x : {-1.0, -0.3, 0.5, 1.05}) // 1.05 lies inside the accepted margin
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

// Runs STATEMENT in a child with unit 6 on a file, expects exit status 0, and returns the
// listing's lines.
template<class F>
std::vector<std::string> fatal_listing(F statement)
{
  test_support::ScratchDir dir;
  const auto lis = dir / "out.lis";
  EXPECT_EXIT(
    {
      numerics::reset_errsav();
      numerics::reset_dgamma();
      test_support::listing_to(lis);
      statement();
      std::exit(99); // not reached when the error package stops the run
    },
    ::testing::ExitedWithCode(0),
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
