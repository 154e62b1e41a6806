// save_restore_test.cpp: the wave kinematics file saved to save file 3 and restored from it in a
// later run (the kinematics file replaced by an empty one): every word from the directory to the
// last word written back at its address, the simulation parameters from the file's copy, the
// load pass reading the same sea; the run stopped after saving; and a save or restore that the
// file system cannot do ending the set-up with an error.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/safe.h"
#include "simulation/grid_reader.h"
#include "simulation/kinematics_file.h"
#include "simulation/setup.h"
#include "simulation/simulation_support.h"
#include "vks/alloc.h"
#include "vks/mdfile.h"
#include "waves/wavsta.h"

namespace simulation_save_restore_test {

namespace {

using simulation::GRIDRD;

constexpr int KINEMATICS_FILE = 5;

//! The small sea of the grid tests: 2^4 samples 1 s apart, depth 20 m, pentagon of radius 10 m,
//! properties listed (generation print level 1).
void small_sea()
{
  simulation_test::set_sea_state(
    {.ISPT = 1, .NDIR = 1, .ISEED = 9, .TCUT = 2.0f, .HS = 4.0f, .TZ = 8.0f, .MEXP = 4});
  auto& T = input::SEATAB;
  T.WAVGEN(input::WAVGEN_LISGEN) = 1.0f;
  T.DEPTH = 20.0f;
  for (int k = 1; k <= 5; ++k) {
    const float a = 3.4906585f - 1.2566371f * static_cast<float>(k - 1);
    T.XYCORN(2 * k - 1) = 10.0f * std::cos(a);
    T.XYCORN(2 * k) = 10.0f * std::sin(a);
  }
}

//! The words of the kinematics file from the level pointers to the last word written.
std::vector<int> file_words()
{
  const int LAST = vks::IFNW03(KINEMATICS_FILE, 1);
  std::vector<int> w(static_cast<std::size_t>(std::max(LAST - simulation::LEVPTR_WORD + 1, 0)));
  simulation::read_ints(KINEMATICS_FILE, simulation::LEVPTR_WORD, w);
  return w;
}

//! The surface elevation at structure point (2, 1) at 3.5 s after SETSIM.
float surface()
{
  int IERR = 0;
  simulation::SETSIM(KINEMATICS_FILE, IERR);
  EXPECT_EQ(IERR, 0);
  waves::WAVSTA.TIME = 3.5f;
  const std::array<float, 3> P = {2.0f, 1.0f, 0.0f};
  float ZW = 0.0f;
  simulation::SURFEL(P, ZW, IERR);
  EXPECT_EQ(IERR, 0);
  return ZW;
}

class SaveRestore : public simulation_test::FileTest {
protected:
  SaveRestore() { save_files_ = 3; }
  void SetUp() override
  {
    FileTest::SetUp();
    small_sea();
  }
  int seas83()
  {
    int IERR = 0;
    simulation::SEAS83(IERR);
    return IERR;
  }
  //! A later run: the kinematics file of this one replaced by an empty scratch file.
  void fresh_kinematics_file()
  {
    vks::MACL02(KINEMATICS_FILE);
    ASSERT_EQ(shell::SAFE.IERR(), 0);
    std::string name(8, ' ');
    platform::FixedText<8> status("SCRATCH");
    vks::MAOP02(KINEMATICS_FILE, 1, 15, platform::Chars(name.data(), 8), status);
    ASSERT_EQ(shell::SAFE.IERR(), 0);
    GRIDRD = {};
  }
  //! LINE is in the listing. The first look ends the listing: look only after the last write.
  bool listed(const std::string& LINE)
  {
    if (listing_.empty())
      listing_ = trimmed_lines();
    return std::find(listing_.begin(), listing_.end(), LINE) != listing_.end();
  }
  std::vector<std::string> listing_;
};

TEST_F(SaveRestore, ARestoredFileIsTheSavedOneWordForWord)
{
  input::EXECTL.ISFSAV = 1;
  ASSERT_EQ(seas83(), 0);
  const std::vector<int> saved = file_words();
  ASSERT_GT(saved.size(), 1000u);
  std::array<float, 21> wavgen{};
  for (int k = 1; k <= 20; ++k)
    wavgen[static_cast<std::size_t>(k)] = input::SEATAB.WAVGEN(k);
  const float eta = surface();

  fresh_kinematics_file();
  ASSERT_TRUE(file_words().empty());
  // The spectrum and simulation words of this run's input are not those of the saved sea.
  for (int k = 3; k <= 20; ++k)
    input::SEATAB.WAVGEN(k) = 0.0f;
  input::SEATAB.SEASTS(input::SEASTS_STEPS) = 0.0f;
  input::EXECTL.ISFSAV = 2;
  ASSERT_EQ(seas83(), 0);
  EXPECT_EQ(file_words(), saved);
  for (int k = 3; k <= 20; ++k)
    EXPECT_EQ(input::SEATAB.WAVGEN(k), wavgen[static_cast<std::size_t>(k)]) << "word " << k;
  EXPECT_EQ(input::SEATAB.WAVGEN(input::WAVGEN_LISGEN), 1.0f); // the print level is this run's
  // The row from the restored sea: 2^4 samples TCUT / 2 = 1 s apart, 16 load steps.
  EXPECT_EQ(input::SEATAB.SEASTS(input::SEASTS_STEPS), 16.0f);
  EXPECT_EQ(input::SEATAB.NSTAT, 16);
  EXPECT_EQ(surface(), eta);
  // The listing (read once: reading ends it) shows both runs.
  EXPECT_TRUE(listed("    SAVING INFORMATION:"));
  EXPECT_TRUE(listed("    PROPERTIES OF THE GENERATED SEASTATE:"));
  EXPECT_TRUE(listed("    RESTORING INFORMATION:"));
  EXPECT_TRUE(listed("    PROPERTIES OF THE RESTORED SEASTATE:"));
  EXPECT_TRUE(listed("       RANDOM NUMBERS STARTING VALUE      :    9"));
}

using SaveRestoreDeathTest = SaveRestore;

TEST_F(SaveRestoreDeathTest, SavingAndStoppingEndsTheRunNormally)
{
  input::EXECTL.ISFSAV = 3;
  EXPECT_EXIT(seas83(), ::testing::ExitedWithCode(0), "");
  listed("");
  const auto& L = listing_;
  ASSERT_GE(L.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(L.end() - 7, L.end()),
            (std::vector<std::string>{
              "",
              "",
              "    EXECUTION IS STOPPED AFTER SAVING OF WAVE KINEMATICS FILE.",
              "",
              "",
              "",
              " P R O G R A M   N O R M A L   E N D",
            }));
  EXPECT_TRUE(listed("    SAVING INFORMATION:"));
  EXPECT_TRUE(listed("    PROPERTIES OF THE GENERATED SEASTATE:"));
}

// A value that was not finite listed before the stop (as asterisks): no normal end, but the
// error that says so and the error return, for the run to end with execution errors.
TEST_F(SaveRestore, SavingAndStoppingAfterANonFiniteValueReturnsAnError)
{
  input::EXECTL.ISFSAV = 3;
  platform::write(6, "(1X,F8.2)", std::nanf(""));
  // Uncounted, the NaN would let the stop end the test program (which fails the test, see
  // tests/support/test_main.cpp): say why here instead.
  ASSERT_EQ(platform::non_finite_edits.fields, 1) << "the NaN listed was not counted";
  EXPECT_EQ(seas83(), -1);
  EXPECT_FALSE(listed(" P R O G R A M   N O R M A L   E N D"));
  EXPECT_TRUE(listed(" *** ERROR: A VALUE THAT IS NOT FINITE WAS COMPUTED. THE FIRST ONE IS "
                     "WRITTEN AS ASTERISKS"));
  const auto& L = listing_;
  ASSERT_GE(L.size(), 2u);
  EXPECT_EQ(L[L.size() - 2], " *** ERROR RETURN FROM SEAS83");
  EXPECT_EQ(L.back(), "     ERROR FLAG =    -1");
}

TEST_F(SaveRestore, RestoreWithNothingSavedFails)
{
  input::EXECTL.ISFSAV = 2;
  EXPECT_EQ(seas83(), -1);
  EXPECT_TRUE(listed(" *** ERROR RETURN FROM SEAS83"));
  EXPECT_FALSE(listed("    PROPERTIES OF THE RESTORED SEASTATE:"));
  EXPECT_EQ(input::SEATAB.SEASTS(input::SEASTS_STEPS), 0.0f); // the row untouched
}

// The program's own file system has no save files: a save fails in the file system.
class SaveWithoutSaveFiles : public simulation_test::FileTest {};

TEST_F(SaveWithoutSaveFiles, FailsAfterGenerating)
{
  small_sea();
  input::EXECTL.ISFSAV = 1;
  int IERR = 0;
  simulation::SEAS83(IERR);
  EXPECT_EQ(IERR, -1);
  const auto L = trimmed_lines();
  ASSERT_GE(L.size(), 2u);
  EXPECT_EQ(L[L.size() - 2], " *** ERROR RETURN FROM SEAS83");
  EXPECT_EQ(L.back(), "     ERROR FLAG =    -1");
  EXPECT_EQ(input::SEATAB.SEASTS(input::SEASTS_STEPS), 0.0f);
}

} // namespace

} // namespace simulation_save_restore_test
