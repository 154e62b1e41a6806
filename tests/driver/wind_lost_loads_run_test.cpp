// wind_lost_loads_run_test.cpp: whole runs (the program inside the test) of one member above the
// wave, whose only loads are the wind's, its loads file failing at each transfer in turn (a full
// disk), formatted and unformatted: each failure ends the run with exit status 3, and one in the
// wind records lists the file and the reason under the loads file's heading of a failed write,
// after its status, as every other writer of the loads file lists them, not run on from the
// member's warning paragraph before them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver/program_support.h"
#include "platform/recio.h"
#include "shell/driver/reset_process.h"
#include "support/scratch.h"

namespace driver_wind_lost_loads_run_test {

namespace {

using Lines = std::vector<std::string>;

// The model file T1.FEM: nodes 101 and 102 at z 2 m and 12 m above still water (the mudplane at
// -100 m), beam 501 (element 1, type 15) between them, a pipe of outer diameter 1 m. Its member
// has no reference to a unit vector: the run warns of it before the loads.
const Lines ABOVE_THE_WAVE = {
  "IDENT     1.00000000E+00  1.00000000E+00  0.00000000E+00  0.00000000E+00",
  "GNODE     1.01000000E+02  1.00000000E+00  6.00000000E+00  0.00000000E+00",
  "GNODE     1.02000000E+02  2.00000000E+00  6.00000000E+00  0.00000000E+00",
  "GCOORD    1.00000000E+00  0.00000000E+00  0.00000000E+00  2.00000000E+00",
  "GCOORD    2.00000000E+00  0.00000000E+00  0.00000000E+00  1.20000000E+01",
  "GELMNT1   5.01000000E+02  1.00000000E+00  1.50000000E+01  0.00000000E+00",
  "          1.00000000E+00  2.00000000E+00  0.00000000E+00  0.00000000E+00",
  "GELREF1   1.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
  "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
  "          7.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
  "GPIPE     7.00000000E+00  8.99999976E-01  1.00000000E+00  5.00000007E-02",
  "IEND      0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
};

// Interface mode saving the loads in PILEL1.FEM; an Airy wave of 2 m (its crest 1 m above still
// water, below the member) in four steps, a wind of 40 m/s at 10 m on sea state 1: the loads
// file holds only the wind's BELOAD1 records.
Lines cards(bool FORMATTED)
{
  return {"KAVEL",
          "TITL WIND LOADS OF A MEMBER ABOVE THE WAVE",
          "MODE              0.        1.        1.",
          std::string("FWAV      PILE") + (FORMATTED ? std::string(26, ' ') + "FORMATTED" : ""),
          "LONO            101.",
          "GEOM",
          "MUDP           -100.",
          "HYDR",
          "COEF              0.      200.       0.7        0.       2.0",
          "LOAD",
          "DPTH            100.",
          "WIND    1.       40.        0.        1.       10.     0.125   1.   0.",
          "SEA          1.  1.1        2.       12.        0.        0.       90.       -4.",
          "SEAO         1.   0.   1.   0.   1.   0.   0.   0.   1.   0.",
          "END"};
}

//! LINE without its trailing blanks.
std::string trimmed(std::string LINE)
{
  LINE.erase(LINE.find_last_not_of(' ') + 1);
  return LINE;
}

class WindLostLoads : public ::testing::Test {
protected:
  void SetUp() override { shell::reset_process(); }
  void TearDown() override
  {
    platform::fail_file_write("PILEL1.FEM", 0, 0);
    dir_.keep = HasFailure();
  }
  //! Runs the program inside the test on the cards (FORMATTED loads file or not) in a fresh
  //! folder, PILEL1.FEM failing at its transfer NTH (0: none); the exit status.
  int run(bool FORMATTED, int NTH)
  {
    std::filesystem::remove_all(dir_ / "run");
    std::filesystem::create_directory(dir_ / "run");
    std::ofstream model(dir_ / "run" / "T1.FEM");
    for (const std::string& l : ABOVE_THE_WAVE)
      model << l << '\n';
    model.close();
    std::ofstream input(dir_ / "run" / "KAVEL.INP");
    for (const std::string& c : cards(FORMATTED))
      input << c << '\n';
    input.close();
    platform::fail_file_write("PILEL1.FEM", NTH, NTH > 0 ? ENOSPC : 0);
    return test_support::run_program_in_process(dir_ / "run", {});
  }
  Lines listing() const
  {
    Lines lis = test_support::read_lines(dir_ / "run" / "KAVEL.LIS");
    std::ranges::transform(lis, lis.begin(), trimmed);
    return lis;
  }
  test_support::ScratchDir dir_{"kavel-wind-lost"};
};

// The wind records' failure lines, from the blank line before their heading to the error return.
const Lines WIND_RECORD_LOST = {"",
                                " *** ERROR WRITING TO LOADS INTERFACE FILE :",
                                "     I/O LIB STATUS : IOSTAT =        -1",
                                "     PILEL1.FEM",
                                "        608:NO SPACE LEFT ON DEVICE",
                                "",
                                " *** ERROR RETURN FROM WINWRT",
                                "     ERROR FLAG =    -1"};

// Every transfer of the loads file failing in turn, up to the first run that writes it whole:
// each run before that ends with status 3 and names the file on standard error; each failure in
// the wind records (four steps of two records: some of the transfers) lists WIND_RECORD_LOST.
TEST_F(WindLostLoads, AFailedWindRecordIsListedUnderTheLoadsFilesHeading)
{
  const std::string NORMAL = " P R O G R A M   N O R M A L   E N D";
  for (const bool formatted : {true, false}) {
    int wind_failures = 0;
    bool whole = false;
    for (int nth = 1; nth <= 200 && !whole; ++nth) {
      SCOPED_TRACE(std::string(formatted ? "formatted" : "unformatted") + ", failing transfer " +
                   std::to_string(nth));
      const int rc = run(formatted, nth);
      const Lines lis = listing();
      ASSERT_FALSE(lis.empty());
      if (lis.back() == NORMAL) {
        whole = true;
        EXPECT_EQ(rc, 0);
        break;
      }
      EXPECT_EQ(rc, 3);
      EXPECT_EQ(test_support::read_bytes(dir_ / "run" / "stderr.txt"),
                "Error writing PILEL1.FEM: 608:NO SPACE LEFT ON DEVICE\n");
      const auto at = std::ranges::find(lis, " *** ERROR RETURN FROM WINWRT");
      if (at == lis.end())
        continue;
      ++wind_failures;
      ASSERT_GE(std::distance(lis.begin(), at), 6);
      ASSERT_GE(std::distance(at, lis.end()), 2);
      EXPECT_EQ(Lines(at - 6, at + 2), WIND_RECORD_LOST);
    }
    EXPECT_TRUE(whole) << (formatted ? "formatted" : "unformatted");
    // Each of the eight records fails at each of its transfers: four lines formatted, four
    // transfers unformatted.
    EXPECT_EQ(wind_failures, 32) << (formatted ? "formatted" : "unformatted");
  }
}

} // namespace

} // namespace driver_wind_lost_loads_run_test
