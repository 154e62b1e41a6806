// current_profile_test.cpp: the in-line current profile (INLCUR) on the level layouts of its
// rules, the effective current of the residual (APPRES) against direct quadrature of its
// integral, and the apparent period (APPT83): the uniform-current and still-water cases, the
// direction of the shift, and an opposing current that leaves no wave length.
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/curtab.h"
#include "support/case_names.h"
#include "waves/current_profile.h"
#include "waves/waves_support.h"

namespace waves_current_profile_test {

namespace {

constexpr double G = 9.81;
constexpr double TWO_PI = 2.0 * std::numbers::pi;

// ------------------------------------------------------------------------------------------
// INLCUR

struct ProfileCase {
  const char* name;
  std::vector<std::pair<float, float>> levels; // (z above the floor, speed)
  float DEPTH;
  int IER;
  std::vector<std::pair<double, double>> rows; // the expected profile on success
};
void PrintTo(const ProfileCase& c, std::ostream* os)
{
  *os << c.name;
}

const ProfileCase PROFILE_CASES[] = {
  {"one_level", {{0.f, 1.f}}, 30.f, -1, {}},
  // The top row interpolates between the levels at 10 and 40: 2 + 3 * 20/30.
  {"top_interpolated", {{0.f, 1.f}, {10.f, 2.f}, {40.f, 5.f}}, 30.f, 0, {{0, 1}, {10, 2}, {30, 4}}},
  // The floor row interpolates between -1 and 10: 1 + 1/11; the level at -5 is not used.
  {"floor_interpolated",
   {{-5.f, 0.f}, {-1.f, 1.f}, {10.f, 2.f}, {30.f, 3.f}},
   30.f,
   0,
   {{0, 1.0 + 1.0 / 11.0}, {10, 2}, {30, 3}}},
  // No level inside: both rows between the same two levels, 0 + 6 * 10/60 and 6 * 40/60.
  {"below_and_above_only", {{-10.f, 0.f}, {50.f, 6.f}}, 30.f, 0, {{0, 1}, {30, 4}}},
  // Within 1e-6 DEPTH (3e-5 m) of the floor and of still water: taken as lying there.
  {"levels_within_tolerance",
   {{2e-5f, 1.5f}, {15.f, 2.f}, {29.99998f, 3.f}},
   30.f,
   0,
   {{0, 1.5}, {15, 2}, {30, 3}}},
  {"no_level_at_or_below_floor", {{5.f, 1.f}, {40.f, 2.f}}, 30.f, -2, {}},
  {"no_level_at_or_above_surface", {{0.f, 1.f}, {10.f, 2.f}}, 30.f, -3, {}},
};

class Inlcur
  : public waves_test::WaveTest
  , public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(Inlcur, RowsFromFloorToStillWater)
{
  const ProfileCase& c = GetParam();
  std::vector<std::pair<float, float>> levels = c.levels;
  auto& C = input::CURTAB;
  C.NT = 1;
  C.dir_flag(1) = 1.f;
  C.levels(1) = static_cast<int>(levels.size());
  for (std::size_t j = 0; j < levels.size(); ++j) {
    C.Z(1, static_cast<int>(j + 1)) = levels[j].first;
    C.speed(1, static_cast<int>(j + 1)) = levels[j].second;
  }
  waves::ProfileTable TABLE;
  TABLE.fill(-99.0);
  int NLEV = -1;
  int IER = 7;
  waves::INLCUR(1, 0.f, c.DEPTH, NLEV, TABLE, IER);
  EXPECT_EQ(IER, c.IER);
  if (c.IER < 0) {
    EXPECT_EQ(NLEV, static_cast<int>(levels.size()));  // the table's level count
    EXPECT_EQ(TABLE(1, waves::PROFILE_HEIGHT), -99.0); // not written
    return;
  }
  ASSERT_EQ(NLEV, static_cast<int>(c.rows.size()));
  for (int j = 1; j <= NLEV; ++j) {
    // Heights and speeds come from single-precision levels: 1e-6 relative.
    EXPECT_NEAR(
      TABLE(j, waves::PROFILE_HEIGHT), c.rows[static_cast<std::size_t>(j - 1)].first, 1e-5)
      << "row " << j;
    EXPECT_NEAR(
      TABLE(j, waves::PROFILE_SPEED), c.rows[static_cast<std::size_t>(j - 1)].second, 1e-6)
      << "row " << j;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts,
                         Inlcur,
                         ::testing::ValuesIn(PROFILE_CASES),
                         test_support::CaseName());

class InlcurTable : public waves_test::WaveTest {};

TEST_F(InlcurTable, ComponentsAreProjectedOnTheHeading)
{
  auto& C = input::CURTAB;
  C.NT = 1;
  C.dir_flag(1) = -1.f; // given as components
  C.levels(1) = 2;
  C.Z(1, 1) = 0.f;
  C.Z(1, 2) = 50.f;
  for (int j = 1; j <= 2; ++j) {
    C.VX(1, j) = 1.f;
    C.VY(1, j) = 2.f;
  }
  waves::ProfileTable TABLE;
  int NLEV = 0;
  int IER = 0;
  struct Heading {
    float deg;
    double inline_speed; // VX cos + VY sin
  };
  for (const Heading h : {Heading{0.f, 1.0}, Heading{90.f, 2.0}, Heading{180.f, -1.0}}) {
    waves::INLCUR(1, h.deg, 50.f, NLEV, TABLE, IER);
    ASSERT_EQ(IER, 0);
    // Single-precision angle: cos and sin of pi/2 and pi are off by 1e-7.
    EXPECT_NEAR(TABLE(1, waves::PROFILE_SPEED), h.inline_speed, 1e-6) << h.deg << " deg";
    EXPECT_NEAR(TABLE(2, waves::PROFILE_SPEED), h.inline_speed, 1e-6) << h.deg << " deg";
  }
}

TEST_F(InlcurTable, NoSuchTableHasNoLevels)
{
  waves_test::add_current({{0.f, 1.f}, {100.f, 1.f}});
  waves::ProfileTable TABLE;
  int NLEV = -1;
  int IER = 0;
  for (const int ICUR : {0, 2, -3}) {
    waves::INLCUR(ICUR, 0.f, 100.f, NLEV, TABLE, IER);
    EXPECT_EQ(IER, -1) << ICUR;
    EXPECT_EQ(NLEV, 0) << ICUR;
  }
}

// ------------------------------------------------------------------------------------------
// APPRES and APPT83

//! The profile of rows (z, u).
waves::ProfileTable profile(const std::vector<std::pair<double, double>>& rows)
{
  waves::ProfileTable TABLE;
  int j = 0;
  for (const auto& [z, u] : rows) {
    ++j;
    TABLE(j, waves::PROFILE_HEIGHT) = z;
    TABLE(j, waves::PROFILE_SPEED) = u;
  }
  return TABLE;
}

//! The effective current by composite Simpson quadrature of (2k / sinh 2kd) U cosh(2kz).
double quadrature_ueff(const std::vector<std::pair<double, double>>& rows, double d, double k)
{
  auto U = [&](double z) {
    for (std::size_t j = 0; j + 1 < rows.size(); ++j) {
      const auto [z1, u1] = rows[j];
      const auto [z2, u2] = rows[j + 1];
      if (z <= z2)
        return u1 + (u2 - u1) * (z - z1) / (z2 - z1);
    }
    return rows.back().second;
  };
  const int n = 20000;
  const double h = d / n;
  double sum = 0.0;
  for (int i = 0; i <= n; ++i) {
    const double z = i * h;
    const double w = i == 0 || i == n ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
    sum += w * U(z) * std::cosh(2.0 * k * z);
  }
  return 2.0 * k / std::sinh(2.0 * k * d) * sum * h / 3.0;
}

//! The residual with the effective current left out (a still profile).
double still_residual(double LAMBDA, double T, double d)
{
  const double k = TWO_PI / LAMBDA;
  return LAMBDA / T - std::sqrt(G * LAMBDA * std::tanh(k * d) / TWO_PI);
}

class Appt83 : public waves_test::WaveTest {
protected:
  //! APPT83 for period T in depth d over ROWS; leaves the residual state for APPRES.
  int apparent(double T, double d, const std::vector<std::pair<double, double>>& rows)
  {
    const waves::ProfileTable TABLE = profile(rows);
    int IER = -9;
    waves::APPT83(
      G * T * T / TWO_PI, d, G, T, static_cast<int>(rows.size()), TABLE, LAMBDA, TAPP, UEFF, IER);
    return IER;
  }
  double LAMBDA = -1.0;
  double TAPP = -1.0;
  double UEFF = -1.0;
};

TEST_F(Appt83, UniformCurrentIsItsOwnEffectiveCurrentAtEveryLength)
{
  const std::vector<std::pair<double, double>> rows = {{0, 1.5}, {40, 1.5}, {100, 1.5}};
  ASSERT_EQ(apparent(12.0, 100.0, rows), 0);
  // Identity: the weights 2k cosh(2kz) / sinh(2kd) integrate to 1 over the column.
  for (const double LAMBDA : {30.0, 120.0, 400.0, 2000.0})
    // Double sums over the column.
    EXPECT_NEAR(waves::APPRES(LAMBDA), still_residual(LAMBDA, 12.0, 100.0) - 1.5, 1e-12) << LAMBDA;
}

TEST_F(Appt83, ShearedProfileMatchesQuadratureOfTheIntegral)
{
  // A profile with a kink, from 0.2 m/s at the floor to 1.2 at still water.
  const std::vector<std::pair<double, double>> rows = {{0, 0.2}, {35, 0.5}, {60, 0.6}, {80, 1.2}};
  ASSERT_EQ(apparent(9.0, 80.0, rows), 0);
  for (const double LAMBDA : {40.0, 126.0, 300.0, 900.0}) {
    const double k = TWO_PI / LAMBDA;
    // Simpson with 20000 panels: error far below 1e-9 here.
    EXPECT_NEAR(waves::APPRES(LAMBDA),
                still_residual(LAMBDA, 9.0, 80.0) - quadrature_ueff(rows, 80.0, k),
                1e-9)
      << LAMBDA;
  }
}

TEST_F(Appt83, UniformFollowingCurrentLengthensThePeriod)
{
  // Acceptance: +1 m/s, T = 12 s, d = 100 m. The root of lambda / 12 - c(lambda) = 1 by
  // bisection in double: lambda = 245.5640 m, the linear period of that length 12.61653 s.
  ASSERT_EQ(apparent(12.0, 100.0, {{0, 1}, {100, 1}}), 0);
  EXPECT_NEAR(LAMBDA, 245.5640, 245.6 * 1e-5); // ROOTBR tolerance 1e-5 on the length
  EXPECT_NEAR(TAPP, 12.61653, 5e-5);           // the 1e-5 tolerance on the length
  EXPECT_NEAR(UEFF, 1.0, 1e-5);                // the 1e-5 tolerance on the length
  EXPECT_GT(TAPP, 12.0);
}

TEST_F(Appt83, StillProfileKeepsThePeriodAndTheLinearLength)
{
  ASSERT_EQ(apparent(12.0, 100.0, {{0, 0}, {50, 0}, {100, 0}}), 0);
  EXPECT_NEAR(TAPP, 12.0, 1e-6);               // double rounding
  EXPECT_NEAR(UEFF, 0.0, 1e-6);                // double rounding
  EXPECT_NEAR(LAMBDA, 223.2201, 223.2 * 1e-5); // the dispersion relation's length
  // Fewer than two rows: no effective current either.
  ASSERT_EQ(apparent(12.0, 100.0, {}), 0);
  EXPECT_NEAR(TAPP, 12.0, 1e-6); // double rounding
}

TEST_F(Appt83, OpposingCurrentShortensThePeriod)
{
  ASSERT_EQ(apparent(12.0, 100.0, {{0, -1}, {100, -1}}), 0);
  EXPECT_LT(TAPP, 12.0);
  EXPECT_NEAR(UEFF, -1.0, 1e-5); // the 1e-5 tolerance on the length
}

TEST_F(Appt83, CurrentThatBlocksTheWaveHasNoBracket)
{
  // lambda / T - sqrt(g lambda / 2 pi) is at least -g T / (8 pi) = -4.68 m/s for T = 12 s, so
  // against 6 m/s the residual stays positive down to L0 / 2048: no sign change.
  ASSERT_EQ(apparent(12.0, 100.0, {{0, -6}, {100, -6}}), 1);
  EXPECT_EQ(LAMBDA, -1.0); // not written
  EXPECT_EQ(TAPP, -1.0);
  EXPECT_EQ(UEFF, -1.0);
}

} // namespace

} // namespace waves_current_profile_test
