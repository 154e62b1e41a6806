// pending_stage_test.cpp: the test-only failure switch of the stage placeholders: only the
// stage named exactly fails, and a stage that is not named keeps the status it was given.
#include "shell/pending_stage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class PendingStage : public ::testing::Test {
protected:
  void SetUp() override { unsetenv("KAVEL_TEST_FAIL_STAGE"); }
  void TearDown() override { unsetenv("KAVEL_TEST_FAIL_STAGE"); }
};

struct SwitchCase {
  const char* variable; // value of KAVEL_TEST_FAIL_STAGE; nullptr: not set
  const char* stage;    // the placeholder asking
  int IERR_in;
  int IERR_out;
};
constexpr SwitchCase SWITCH_CASES[] = {
  {nullptr, "SLOA84", 0, 0},   // not set: every stage succeeds
  {nullptr, "SLOA84", 3, 3},   // a warning status passes through untouched
  {"SLOA84", "SLOA84", 0, -1}, // named: fails
  {"SLOA84", "SLOA84", 2, -1},
  {"SLOA84", "SUML84", 0, 0}, // another stage
  {"SLOA84", "SLOA8", 0, 0},  // a prefix is not the name
  {"SLOA8", "SLOA84", 0, 0},
  {"sloa84", "SLOA84", 0, 0},  // stage names are upper case, compared exactly
  {"SLOA84 ", "SLOA84", 0, 0}, // a trailing blank is part of the value
  {"", "", 0, 0},              // set but empty names nothing
};

TEST_F(PendingStage, OnlyTheStageNamedExactlyFails)
{
  for (const SwitchCase& c : SWITCH_CASES) {
    if (c.variable == nullptr)
      unsetenv("KAVEL_TEST_FAIL_STAGE");
    else
      setenv("KAVEL_TEST_FAIL_STAGE", c.variable, 1);
    int IERR = c.IERR_in;
    shell::fail_pending_stage(c.stage, IERR);
    EXPECT_EQ(IERR, c.IERR_out) << "variable '" << (c.variable ? c.variable : "(unset)")
                                << "', stage " << c.stage << ", IERR " << c.IERR_in;
    EXPECT_EQ(shell::pending_stage_fails(c.stage), c.IERR_out == -1) << c.stage;
  }
}

} // namespace
