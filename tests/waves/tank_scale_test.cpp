// tank_scale_test.cpp: whole jobs of a NewWave on a pile as a 1:100 model in a tank, in metres,
// against the same job at full scale: depth 1 m and 100 m, pile diameter 0.015 m and 1.5 m,
// crest amplitude, periods and currents scaled by Froude's law (lengths 1/100, times and
// speeds 1/10). The tank's loads are the full scale's times 1e-6 (forces) and 1e-8 (moments)
// to 4 digits, and every current that runs at full scale runs in the tank.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "driver/program_support.h"
#include "support/scratch.h"

namespace waves_tank_scale_test {

namespace {

using Lines = std::vector<std::string>;

//! A value in the E10.2 field of a card (always with its decimal point).
std::string field(double V)
{
  char b[32];
  std::snprintf(b, sizeof b, "%.6g", V);
  std::string s = b;
  if (s.find_first_of(".e") == std::string::npos)
    s += '.';
  return std::string(s.size() < 10 ? 10 - s.size() : 0, ' ') + s;
}

struct Job {
  double SCALE = 1.0;  // lengths of the full-scale job times SCALE; times times sqrt(SCALE)
  double CREST = 1.28; // full-scale crest amplitude [m]
  double TP = 8.0;     // full-scale peak period [s]
  double US = 0.0;     // the current at the job's own scale [m/s]
  int FREEZ = 1;       // evolving profile
};

Lines cards(const Job& j)
{
  const double L = j.SCALE;
  const double T = std::sqrt(j.SCALE);
  return {
    "KAVEL",
    "TITL NEWWAVE ON A PILE",
    "GEOM",
    "NODE      " + field(1) + field(0) + field(0) + field(0),
    "NODE      " + field(2) + field(0) + field(0) + field(110 * L),
    "MEMB      " + field(1) + field(1) + field(2) + field(1),
    "DIAM      " + field(1) + field(1.5 * L),
    "HYDR",
    "COEF      " + field(0) + field(200 * L) + field(0.7) + field(0) + field(2.0),
    "LOAD",
    "DPTH      " + field(100 * L),
    "NEWW      " + field(2) + field(j.FREEZ) + field(3.3) + field(0) + field(1) + field(0) +
      field(j.US),
    "NEWW      " + field(0) + field(0) + field(0) + field(0),
    "SEA          1.   8." + field(j.CREST * L) + field(j.TP * T) + field(0) + field(0) +
      field(4 * T) + field(2),
    "SEAO         1.   0.   1.   0.   1.",
    "END",
  };
}

struct Outcome {
  int status = -1;
  Lines lis;
  std::vector<std::vector<double>> steps; // per step LX LY LZ MX MY MZ
};

Outcome run(const Job& j)
{
  Outcome r;
  test_support::ScratchDir dir{"kavel-tank"};
  std::string input;
  for (const std::string& c : cards(j))
    input += c + "\n";
  test_support::write_bytes(dir.path() / "KAVEL.INP", input);
  r.status = test_support::run_program_in_process(dir.path(), {});
  r.lis = test_support::read_lines(dir.path() / "KAVEL.LIS");
  bool in_summary = false;
  for (const std::string& l : r.lis) {
    if (l.find("T O T A L   L O A D   S U M M A R Y") != std::string::npos)
      in_summary = true;
    if (!in_summary || l.find("MAXIMUM BASE SHEAR") != std::string::npos) {
      if (!r.steps.empty())
        break;
      continue;
    }
    std::istringstream in(l);
    double step = 0.0;
    double phase = 0.0;
    std::vector<double> loads(6);
    if (in >> step >> phase >> loads[0] >> loads[1] >> loads[2] >> loads[3] >> loads[4] >> loads[5])
      r.steps.push_back(loads);
  }
  return r;
}

bool has(const Lines& lis, const std::string& TEXT)
{
  for (const std::string& l : lis)
    if (l.find(TEXT) != std::string::npos)
      return true;
  return false;
}

constexpr const char* NORMAL_END = "P R O G R A M   N O R M A L   E N D";

//! The tank job and the full-scale one end normally, and the tank's loads are the full
//! scale's scaled: forces (LX, LY, LZ) by 1e-6, moments by 1e-8, to 4 digits (the listing's
//! five rounded digits of each agree within 1.5e-4).
void expect_scaled(Job tank, const std::string& WHAT)
{
  Job full = tank;
  tank.SCALE = 0.01;
  full.US = tank.US * 10.0;
  const Outcome t = run(tank);
  const Outcome f = run(full);
  ASSERT_EQ(t.status, 0) << WHAT;
  ASSERT_EQ(f.status, 0) << WHAT;
  EXPECT_TRUE(has(t.lis, NORMAL_END)) << WHAT;
  EXPECT_FALSE(has(t.lis, "BLOCKS")) << WHAT;
  ASSERT_EQ(t.steps.size(), 2u) << WHAT;
  ASSERT_EQ(f.steps.size(), 2u) << WHAT;
  for (std::size_t s = 0; s < 2; ++s) {
    for (std::size_t c = 0; c < 6; ++c) {
      const double factor = c < 3 ? 1e-6 : 1e-8;
      const double expected = f.steps[s][c] * factor;
      EXPECT_NEAR(t.steps[s][c], expected, 1.5e-4 * std::fabs(expected))
        << WHAT << ", step " << s + 1 << ", column " << c + 1;
    }
  }
}

// Opposing currents inside the input's blocking bound (Tp 0.8 s: 8.9218E-02 m/s in the tank;
// Tp 1.2 s: 0.1338 m/s). At Tp 0.8 s -0.0446 m/s ran, -0.05 ended with "CURRENT US = ... BLOCKS
// THE NEWWAVE COMPONENT" and "ERROR CALCULATING WAVE PARAMETERS": the secant's test of 1e-6
// rad/s could not pass at 20 .. 40 rad/s. Every current of the range is solved in
// airy_test.cpp; here the loads of a few, the one nearest the bound among them.
TEST(TankScale, OpposingCurrentsInsideTheBlockingBound)
{
  struct Case {
    double TP, US;
  };
  for (const Case c : {Case{8.0, -0.0446},
                       Case{8.0, -0.05},
                       Case{8.0, -0.089},
                       Case{12.0, -0.05},
                       Case{12.0, -0.099}}) {
    Job tank;
    tank.TP = c.TP;
    tank.US = c.US;
    expect_scaled(tank, "Tp " + std::to_string(c.TP / 10) + " s, US " + std::to_string(c.US));
  }
}

// A tank sea of crest 3.2 mm at Tp 0.4 s sums its spectrum to about 5e-7 m^2: it ended with
// "INTEGRAL OF WAVE SPECTRUM IS ZERO" and execution errors.
TEST(TankScale, SmallSeaIsNoZeroSpectrum)
{
  Job tank;
  tank.CREST = 0.32;
  tank.TP = 4.0;
  expect_scaled(tank, "crest 3.2 mm, Tp 0.4 s");
}

// Following currents: one that the tank and the full scale share (the crest at the focus
// outlasts half the peak period from about 30 m/s at full scale, where the half durations
// failed with "T2CT2T, IER = -2"), and the input's limit of 9999 m/s at both scales, which at
// tank scale ended as "BLOCKS" and at full scale in T2CT2T.
TEST(TankScale, FollowingCurrentsRun)
{
  for (const double US : {2.5, 3.0}) {
    Job tank;
    tank.US = US;
    expect_scaled(tank, "following US " + std::to_string(US));
  }
  for (const double SCALE : {0.01, 1.0}) {
    Job j;
    j.SCALE = SCALE;
    j.US = 9999.0;
    const Outcome r = run(j);
    EXPECT_EQ(r.status, 0) << "scale " << SCALE;
    EXPECT_TRUE(has(r.lis, NORMAL_END)) << "scale " << SCALE;
    EXPECT_FALSE(has(r.lis, "BLOCKS")) << "scale " << SCALE;
    EXPECT_FALSE(has(r.lis, "T2CT2T")) << "scale " << SCALE;
  }
}

} // namespace

} // namespace waves_tank_scale_test
