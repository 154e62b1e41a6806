// simulation_support.h: helpers of the irregular-sea tests: the whole process at its start with
// the listing on unit 6 in a fresh folder, and a time-domain sea state set up in WAVGEN as the
// input preparation leaves it.
#ifndef TESTS_SIMULATION_SIMULATION_SUPPORT_H
#define TESTS_SIMULATION_SIMULATION_SUPPORT_H

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace simulation_test {

//! The process reset (60-line pages, print level 0), then the listing on unit 6.
class SimulationTest : public test_support::ListingTest {
protected:
  void SetUp() override;
  //! The listing lines with their trailing blanks removed.
  std::vector<std::string> trimmed_lines();
};

//! A simulation test with the file system open in a fresh working folder and MD-files 5 (the
//! wave kinematics file), 6 (its scratch) and 7 (the load histories) opened as scratch files
//! with allocation accounts.
class FileTest : public SimulationTest {
protected:
  void SetUp() override;
  void TearDown() override;
  //! Save files the file system opens with (direct scratch files of 512-word blocks on units
  //! 40 on); a fixture sets it before SetUp.
  int save_files_ = 0;
  test_support::ScratchDir work_{"kavel-simfiles"};
  std::optional<test_support::WorkingDir> cwd_;
  std::optional<test_support::SavedEnv> tmpdir_;
};

//! A simulated sea state in SEATAB.WAVGEN: spectrum type ISPT, NDIR directions (energy shared
//! equally, or all in direction 1 for one), seed, TCUT, HS, TZ, FFT exponent MEXP and time
//! increment DTU (0: the grid).
struct SeaState {
  int ISPT = 1;
  int NDIR = 1;
  int ISEED = 1;
  float TCUT = 2.0f;
  float HS = 4.0f;
  float TZ = 8.0f;
  int MEXP = 10;
  float DTU = 0.0f;
};
void set_sea_state(const SeaState& S);

} // namespace simulation_test

#endif // TESTS_SIMULATION_SIMULATION_SUPPORT_H
