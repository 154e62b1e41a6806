// pile_loads_test.cpp: the built program's load pass on a vertical pile against the known
// figures: D 1 m from the floor to 40 m in 30 m of water, an Airy wave H 6 m, T 10 s over 360
// steps of 1 degree, CD 0.7 and CM 2.0, 20 segments on the wet part. The extremes of the base
// shear and the overturning moment and their phases must come out of the load summary, with the
// profile stretched to the surface (Wheeler) and constant above still water.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/scratch.h"

namespace driver_pile_loads_test {

namespace {

const std::vector<std::string> PILE_JOB = {
  "KAVEL",
  "TITL VERTICAL PILE, AIRY WAVE OVER 360 STEPS",
  "GEOM",
  "NODE              1.        0.        0.        0.",
  "NODE              2.        0.        0.       40.",
  "MEMB              1.        1.        2.        1.",
  "DIAM              1.        1.",
  "HYDR",
  "COEF              0.      200.       0.7        0.       2.0",
  "LOAD",
  "DPTH             30.",
  "MSEG           1000.",
  "SEA          1.  1.3        6.       10.        0.        0.        1.     -360.",
  "SEA          2.  1.1        6.       10.        0.        0.        1.     -360.",
  "END",
};

TEST(PileLoads, ExtremesOfBaseShearAndOverturningMomentWithTheirPhases)
{
  test_support::ScratchDir dir{"kavel-pile"};
  std::string job;
  for (const std::string& card : PILE_JOB)
    job += card + "\n";
  test_support::write_bytes(dir.path() / "KAVEL.INP", job);
  const std::string cmd =
    "cd '" + dir.path().string() + "' && '" KAVEL_EXE "' < /dev/null > stdout.txt 2> stderr.txt";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0);

  const std::vector<std::string> lis = test_support::read_lines(dir.path() / "KAVEL.LIS");
  std::vector<std::string> extremes;
  for (const std::string& l : lis)
    if (l.find("MAXIMUM BASE SHEAR         =") != std::string::npos ||
        l.find("MAXIMUM OVERTURNING MOMENT =") != std::string::npos)
      extremes.push_back(l);
  // Sea state 1 stretched (43 583.3 N at 304, 807 084.5 N m at 316), sea state 2 constant
  // above still water (45 297.2 N at 310, 861 804.5 N m at 321).
  const std::vector<std::string> expected = {
    "       MAXIMUM BASE SHEAR         = 4.3583E+04  AT PHASE =  304.0",
    "       MAXIMUM OVERTURNING MOMENT = 8.0708E+05  AT PHASE =  316.0",
    "       MAXIMUM BASE SHEAR         = 4.5297E+04  AT PHASE =  310.0",
    "       MAXIMUM OVERTURNING MOMENT = 8.6180E+05  AT PHASE =  321.0",
  };
  EXPECT_EQ(extremes, expected);
  EXPECT_EQ(lis.back(), " P R O G R A M   N O R M A L   E N D ");
}

} // namespace

} // namespace driver_pile_loads_test
