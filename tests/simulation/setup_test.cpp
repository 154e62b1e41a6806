// setup_test.cpp: the set-up of a directly summed sea, SEASDS: the time-domain sea-state row it
// completes (steps counted as the truncation of SIMTIM / DT + 1e-6), the refusal of a load
// simulation longer than the simulation, the restore option that does nothing, the wave length
// of TZ from the dispersion relation, and the listing of the properties.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "shell/safe.h"
#include "simulation/direct_sea.h"
#include "simulation/setup.h"
#include "simulation/simulation_support.h"
#include "support/case_names.h"
#include "waves/wavtab.h"

namespace simulation_setup_test {

namespace {

using Lines = std::vector<std::string>;
using simulation_test::SeaState;

class Seasds : public simulation_test::SimulationTest {
protected:
  void SetUp() override
  {
    SimulationTest::SetUp();
    input::SEATAB.DEPTH = 100.0f;
  }
};

struct RowCase {
  const char* name;
  float DTU;    // the card's time increment
  float SIMTIM; // row word 5 (0: not given)
  float DT;     // row word 7 (0: not given)
  float simtim; // word 5 after
  float dt;     // word 7 after
  int nstep;
};
void PrintTo(const RowCase& c, std::ostream* os)
{
  *os << c.name;
}

// 2^10 samples; the expected counts by hand.
constexpr RowCase ROWS[] = {
  {"nothing_given_fills_the_simulation", 1.0f, 0.0f, 0.0f, 1024.0f, 1.0f, 1024},
  {"own_length_and_step", 1.0f, 100.0f, 0.1f, 100.0f, 0.1f, 1000},
  // 600 / 0.3 is 1999.9999 in single precision; the margin 1e-6 does not lift it.
  {"quotient_just_below_an_integer", 1.0f, 600.0f, 0.3f, 600.0f, 0.3f, 1999},
  {"length_equal_to_the_simulation", 0.5f, 512.0f, 0.0f, 512.0f, 0.5f, 1024},
};

class SeasdsRow
  : public Seasds
  , public ::testing::WithParamInterface<RowCase> {};

TEST_P(SeasdsRow, CompletesTheSeaStateRow)
{
  const RowCase c = GetParam();
  simulation_test::set_sea_state({.HS = 4.0f, .TZ = 8.0f, .MEXP = 10, .DTU = c.DTU});
  auto& S = input::SEATAB;
  S.SEASTS(input::SEASTS_SIMTIM) = c.SIMTIM;
  S.SEASTS(input::SEASTS_INCREMENT) = c.DT;
  int IERR = 0;
  simulation::SEASDS(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(S.SEASTS(input::SEASTS_HS), 4.0f);
  EXPECT_EQ(S.SEASTS(input::SEASTS_TZ), 8.0f);
  EXPECT_EQ(S.SEASTS(input::SEASTS_SIMTIM), c.simtim);
  EXPECT_EQ(S.SEASTS(input::SEASTS_INCREMENT), c.dt);
  EXPECT_EQ(S.SEASTS(input::SEASTS_STEPS), static_cast<float>(c.nstep));
  EXPECT_EQ(S.NSTAT, c.nstep);
  EXPECT_EQ(simulation::DIRSUM.NORAN, 513); // the component tables are drawn
}
INSTANTIATE_TEST_SUITE_P(Cases, SeasdsRow, ::testing::ValuesIn(ROWS), test_support::CaseName());

TEST_F(Seasds, WaveLengthOfTzAndLargestCrest)
{
  simulation_test::set_sea_state({.HS = 4.0f, .TZ = 8.0f, .MEXP = 6, .DTU = 1.0f});
  int IERR = 0;
  simulation::SEASDS(IERR);
  ASSERT_EQ(IERR, 0);
  // Tz 8 s in 100 m: kd = 6.29, practically deep water: L = g T^2 / (2 pi) tanh(kd) = 99.92 m.
  const double L0 = 9.81 * 64.0 / (2.0 * M_PI);
  // The stopping rule 1e-5 on k and the float length.
  EXPECT_NEAR(
    waves::WAVTAB.WACO(1, waves::WACO_LENGTH), L0 * std::tanh(2.0 * M_PI / L0 * 100.0), 0.05);
  EXPECT_EQ(input::SEATAB.max_crest, 8.0f);
}

TEST_F(Seasds, LoadSimulationLongerThanTheSimulationIsRefused)
{
  simulation_test::set_sea_state({.MEXP = 10, .DTU = 1.0f});
  input::SEATAB.SEASTS(input::SEASTS_SIMTIM) = 1024.5f;
  waves::WAVTAB.WACO(1, waves::WACO_LENGTH) = -7.0f;
  int IERR = 0;
  simulation::SEASDS(IERR);
  EXPECT_EQ(IERR, -2);
  EXPECT_EQ(input::SEATAB.SEASTS(input::SEASTS_STEPS), 0.0f);  // no steps
  EXPECT_EQ(waves::WAVTAB.WACO(1, waves::WACO_LENGTH), -7.0f); // nor wave length
  const Lines L = trimmed_lines();
  const Lines tail(L.end() - 5, L.end());
  const Lines expected = {
    "",
    " *** ERROR RETURN FROM SEAS83",
    "     ERROR FLAG =    -2",
    "     LOAD SIMULATION LENGTH TOO LONG,",
    "     SIMTIM= 1025.     SIMLEN= 1024.", // 1024.5 to four significant digits
  };
  EXPECT_EQ(tail, expected);
}

TEST_F(Seasds, RestoreOptionOnlyListsTheHeading)
{
  simulation_test::set_sea_state({.MEXP = 10, .DTU = 1.0f});
  input::EXECTL.ISFSAV = 2;
  int IERR = 0;
  simulation::SEASDS(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(input::SEATAB.SEASTS(input::SEASTS_SIMTIM), 0.0f);
  EXPECT_EQ(simulation::DIRSUM.NORAN, 0);
  const Lines expected = {
    "",
    " T I M E S I M U L A T I O N   O F   W A V E   K I N E M A T I C S :",
    "",
    "",
    " SETTING UP SEA-STATE PARAMETERS",
    " --------------------------------",
  };
  EXPECT_EQ(trimmed_lines(), expected);
}

TEST_F(Seasds, PropertiesOfTheGeneratedSeaState)
{
  simulation_test::set_sea_state(
    {.NDIR = 5, .ISEED = 7, .TCUT = 2.0f, .HS = 6.0f, .TZ = 8.0f, .MEXP = 4, .DTU = 1.0f});
  auto& S = input::SEATAB;
  S.WAVGEN(input::WAVGEN_LISGEN) = 1.0f; // generation print level 1: properties, no traces
  S.WAVGEN(input::WAVGEN_MAIN_ANGLE) = 30.0f;
  int IERR = 0;
  simulation::SEASDS(IERR);
  ASSERT_EQ(IERR, 0);
  EXPECT_EQ(shell::SAFE.IPRSW(), 0);
  const Lines L = trimmed_lines();
  const Lines expected = {
    "",
    "",
    "    PROPERTIES OF THE GENERATED SEASTATE:",
    "",
    "       SPECTRUM TYPE                      :   1",
    "       SIGNIFICANT WAVE HEIGHT            :  6.000",
    "       ZERO UP-CROSSING PERIOD            :  8.000",
    "       CUTOFF WAVE PERIOD                 :  2.000",
    "       TIME INCREMENT                     :  1.000",
    "       NUMBER OF COMPONENT WAVE DIRECTIONS:   5",
    "       MAIN COMPONENT WAVE APPROACH ANGLE :  30.00",
    "       ACTUAL SIMULATION LENGTH           :  16.00",
    "       ENERGY IN EACH COMPONENT WAVE      : EPART1=0.200 EPART2=0.200 EPART3=0.200 EPART4=0.200 EPART5=0.200",
  };
  // The two word lines follow the energy line; the seed lines come before the properties.
  ASSERT_GE(L.size(), 15u);
  const Lines props(L.end() - 15, L.end() - 2);
  EXPECT_EQ(props, expected);
  EXPECT_EQ(L[L.size() - 2], "       NUMBER OF WORDS ALLOCATED ON MDFILE:          0");
  EXPECT_EQ(L.back(), "     NUMBER OF WORDS WRITTEN ON MDFILE  :          0");
}

TEST_F(Seasds, SeedOutsideTheIntegerRangeIsRefused)
{
  simulation_test::set_sea_state({.MEXP = 4, .DTU = 1.0f});
  input::SEATAB.WAVGEN(input::WAVGEN_SEED) = 3.0e9f;
  int IERR = 0;
  simulation::SEASDS(IERR);
  EXPECT_EQ(IERR, -1);
  EXPECT_EQ(simulation::DIRSUM.NORAN, 0);
}

// The spectrum's level beyond single precision (gravity 1e-20): the set-up fails with the
// spectrum named and its error return, the row and the wave length untouched.
TEST_F(Seasds, SpectrumThatIsNotFiniteIsRefused)
{
  simulation_test::set_sea_state({.HS = 4.0f, .TZ = 8.0f, .MEXP = 4, .DTU = 1.0f});
  input::EXECTL.GRAV = 1e-20f;
  waves::WAVTAB.WACO(1, waves::WACO_LENGTH) = -7.0f;
  int IERR = 0;
  simulation::SEASDS(IERR);
  EXPECT_EQ(IERR, -1);
  EXPECT_EQ(input::SEATAB.SEASTS(input::SEASTS_STEPS), 0.0f);
  EXPECT_EQ(waves::WAVTAB.WACO(1, waves::WACO_LENGTH), -7.0f);
  const Lines L = trimmed_lines();
  ASSERT_GE(L.size(), 6u);
  const Lines tail(L.end() - 6, L.end());
  const Lines expected = {
    "",
    " *** ERROR: ALFA OF THE PIERSON-MOSKOWITZ SPECTRUM OF THE SIMULATED SEA IS NOT FINITE",
    "     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR MAGNITUDES",
    "",
    " *** ERROR RETURN FROM SEAS83",
    "     ERROR FLAG =    -1",
  };
  EXPECT_EQ(tail, expected);
}

TEST_F(Seasds, SaveAndStopEndsTheRunAfterItsTexts)
{
  simulation_test::set_sea_state({.MEXP = 4, .DTU = 1.0f});
  input::EXECTL.ISFSAV = 3;
  int IERR = 0;
  EXPECT_EXIT(simulation::SEASDS(IERR), ::testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace simulation_setup_test
