// stages_test.cpp: the driver's pieces in-process: the print-level selection, the depth set-up,
// the wave and load stages with their error returns and traces, INIT93, the clock, and the
// command line that the process entry forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "input/blocks/curtab.h"
#include "input/blocks/dbgsel.h"
#include "input/blocks/dbgsw.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "interface_toolkit/file_system_support.h"
#include "loads/blocks/load_stage.h"
#include "platform/recio.h"
#include "platform/sysclock.h"
#include "platform/text.h"
#include "shell/driver/appmain.h"
#include "shell/driver/driv93.h"
#include "shell/driver/reset_process.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "simulation/seaf83.h"
#include "support/case_names.h"
#include "support/scratch.h"
#include "vks/mdfile.h"
#include "vks/sysopen.h"
#include "vks/timing.h"
#include "waves/reset.h"
#include "waves/wavsta.h"

namespace driver_stages_test {

namespace {

// A fresh process as the driver finds it after INIT93: the page length and the listing unit.
void fresh_process()
{
  shell::reset_process();
  shell::LISPAG.MAXLIN = shell::PAGE_LENGTH;
  shell::SAFE.listing_unit() = shell::LISTING_UNIT;
}

// A listing on unit 6 in a fresh folder, read back by lines().
class Listing : public test_support::ListingTest {
protected:
  void SetUp() override
  {
    fresh_process();
    ListingTest::SetUp();
  }
};

// ------------------------------------------------------------------------------------------
// Print level per program section

void debug_row(int row, float isub, float level, float s0, float s1, float s2, float s3)
{
  const float v[6] = {isub, level, s0, s1, s2, s3};
  for (int j = 1; j <= 6; ++j)
    input::DBGSW.DBGTAB(row, j) = v[j - 1];
  if (input::DBGSW.NDBUG < row)
    input::DBGSW.NDBUG = row;
}

TEST(Sections, FirstMatchingRowSetsLevelCopyAndSwitches)
{
  fresh_process();
  debug_row(1, 5.f, 1.f, 0.f, 0.f, 0.f, 0.f);
  debug_row(2, 2.9f, 3.7f, 1.f, 2.f, 3.f, 4.9f); // section 2: codes and levels truncated
  debug_row(3, 2.f, 7.f, 7.f, 7.f, 7.f, 7.f);    // a second row for section 2 is not used
  input::DBGSEL(2);
  EXPECT_EQ(shell::SAFE.word(17), 3);
  EXPECT_EQ(shell::SAFE.word(18), 3);
  const int switches[4] = {1, 2, 3, 4};
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(shell::SAFE.word(19 + k), switches[k]) << "word " << 19 + k;

  input::DBGRST(); // level and switches to 0, the copy stays
  EXPECT_EQ(shell::SAFE.word(17), 0);
  EXPECT_EQ(shell::SAFE.word(18), 3);
  for (int k = 19; k <= 22; ++k)
    EXPECT_EQ(shell::SAFE.word(k), 0);

  input::DBGSEL(4); // no row: nothing changes
  EXPECT_EQ(shell::SAFE.word(17), 0);
  EXPECT_EQ(shell::SAFE.word(18), 3);
  input::DBGSEL(-2); // -2.9 would truncate to -2; no such row here either
  EXPECT_EQ(shell::SAFE.word(17), 0);
}

TEST(Sections, RowsBeyondTheCountAreNotScanned)
{
  fresh_process();
  debug_row(1, 1.f, 2.f, 0.f, 0.f, 0.f, 0.f);
  debug_row(2, 5.f, 6.f, 0.f, 0.f, 0.f, 0.f);
  input::DBGSW.NDBUG = 1;
  input::DBGSEL(5);
  EXPECT_EQ(shell::SAFE.word(17), 0);
  input::DBGSW.NDBUG = 0;
  input::DBGSEL(1);
  EXPECT_EQ(shell::SAFE.word(17), 0);
}

// ------------------------------------------------------------------------------------------
// Depth set-up

class Dept93 : public ::testing::Test {
protected:
  void SetUp() override
  {
    fresh_process();
    auto& E = input::EXECTL;
    auto& T = input::SEATAB;
    E.LOADFS = 1;
    E.IMASS = 1;
    E.IDAMP = 1;
    input::SEAINP.SEA_count = 2;
    T.NSEAST = 2;
    T.NSTAT_saved = 7;
    T.NSTAT = 2; // as a second pass leaves it
    for (int i = 1; i <= 2; ++i) {
      for (int j = input::SEAST_PHASE_UNIT; j <= input::SEAST_STEPS; ++j) {
        T.SEAST(i, j) = 100.f * i + j; // rewritten by the previous depth
        T.SEAST(i, input::SEAST_SAVED_PHASE_UNIT + j - input::SEAST_PHASE_UNIT) =
          10.f * i + j; // as prepared
      }
    }
    T.NWAVE = 2;
    T.WAVE(1, input::WAVE_PERIOD) = 9.5f; // apparent period left by the wave set-up
    T.WAVE(1, input::WAVE_CURRENT) = 1.f; // with a current
    T.WAVE(1, input::WAVE_INPUT_PERIOD) = 10.f;
    T.WAVE(2, input::WAVE_PERIOD) = 11.f;  // no current: column 3 is the input period
    T.WAVE(2, input::WAVE_CURRENT) = 0.4f; // nearest integer 0
    T.WAVE(2, input::WAVE_INPUT_PERIOD) = 99.f;
    E.IAPI = 1;
    E.IAPDOP = 0;
  }
};

TEST_F(Dept93, FirstDepthChangesNothing)
{
  input::SEATAB.IDEPTH = 1;
  int IERR = 5;
  shell::DEPT93(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(input::EXECTL.IMASS, 1);
  EXPECT_EQ(input::SEATAB.NSTAT, 2);
  EXPECT_EQ(input::SEATAB.SEAST(1, input::SEAST_PHASE_UNIT), 104.f);
  EXPECT_EQ(input::SEATAB.WAVE(1, input::WAVE_PERIOD), 9.5f);
}

TEST_F(Dept93, SecondDepthRestoresTablesAndSwitchesOffMassAndDamping)
{
  input::SEATAB.IDEPTH = 2;
  int IERR = 0;
  shell::DEPT93(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(input::EXECTL.IMASS, 0);
  EXPECT_EQ(input::EXECTL.IDAMP, 0);
  EXPECT_EQ(input::SEATAB.NSTAT, 7);
  for (int i = 1; i <= 2; ++i)
    for (int j = 4; j <= 7; ++j)
      EXPECT_EQ(input::SEATAB.SEAST(i, j), 10.f * i + j) << i << "," << j;
  EXPECT_EQ(input::SEATAB.WAVE(1, input::WAVE_PERIOD), 10.f); // current: input period back
  EXPECT_EQ(input::SEATAB.WAVE(2, input::WAVE_PERIOD), 11.f); // no current: untouched
}

TEST_F(Dept93, NewWaveStartsEveryDepthFromItsPeakPeriod)
{
  // The NewWave set-up of the first depth left Tz in column 3 and the peak period in column 6.
  auto& T = input::SEATAB;
  T.WAVE(2, input::WAVE_THEORY) = 8.f;
  T.WAVE(2, input::WAVE_PERIOD) = 9.329f;
  T.WAVE(2, input::WAVE_INPUT_PERIOD) = 12.f;
  input::EXECTL.IAPI = 0;
  for (const int depth : {2, 3}) {
    input::SEATAB.IDEPTH = depth;
    int IERR = 0;
    shell::DEPT93(IERR);
    EXPECT_EQ(T.WAVE(2, input::WAVE_PERIOD), 12.f) << depth;
    EXPECT_EQ(T.WAVE(1, input::WAVE_PERIOD), 9.5f)
      << depth; // the Airy wave on a current, API off: untouched
    T.WAVE(2, input::WAVE_PERIOD) = 9.329f;
  }
}

TEST_F(Dept93, LaterDepthsLeaveMassAndDampingAlone)
{
  input::SEATAB.IDEPTH = 3;
  int IERR = 0;
  shell::DEPT93(IERR);
  EXPECT_EQ(input::EXECTL.IMASS, 1); // switched off at the second depth only
  EXPECT_EQ(input::SEATAB.NSTAT, 7);
}

TEST_F(Dept93, DopplerNeglectedOrOtherAnalysisKeepsPeriodsAndPhases)
{
  input::SEATAB.IDEPTH = 2;
  input::EXECTL.IAPDOP = -1;
  input::EXECTL.LOADFS = 2;
  int IERR = 0;
  shell::DEPT93(IERR);
  EXPECT_EQ(input::SEATAB.WAVE(1, input::WAVE_PERIOD), 9.5f);
  EXPECT_EQ(input::SEATAB.NSTAT, 2);
  EXPECT_EQ(input::SEATAB.SEAST(1, input::SEAST_PHASE_UNIT), 104.f);
}

// ------------------------------------------------------------------------------------------
// Wave stage

TEST_F(Listing, WaveStageWithoutSeaStateSucceedsSilently)
{
  int IERR = 0;
  shell::WAVE93(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(shell::LISPAG.LINES, 0);
}

// A frequency-domain sea whose spectrum cannot be discretised (TZ 0): the set-up lists its
// own report between the stage's entry and its error return.
void failing_frequency_domain_sea()
{
  input::EXECTL.LOADFS = 2;
  input::EXECTL.LINMET = 1;
  input::SEATAB.WAVGEN(input::WAVGEN_ISPECT) = 1.0f;
  input::SEATAB.WAVGEN(input::WAVGEN_HS) = 4.0f;
  input::SEATAB.DEPTH = 100.0f;
}

TEST_F(Listing, WaveStageFailureGivesErrorReturnCountedThree)
{
  failing_frequency_domain_sea();
  shell::LISPAG.MAXLIN = 100000; // no page break inside the set-up's report
  shell::LISPAG.LINES = 10;
  int IERR = 0;
  simulation::SEAF83(IERR); // the set-up alone: what it counts
  ASSERT_EQ(IERR, -1);
  const int setup_lines = shell::LISPAG.LINES - 10;
  const std::size_t setup_records = lines().size();

  shell::reset_process();
  ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
  failing_frequency_domain_sea();
  shell::LISPAG.MAXLIN = 100000;
  shell::SAFE.IPRSW() = 3;
  shell::LISPAG.LINES = 10;
  IERR = 0;
  shell::WAVE93(IERR);
  EXPECT_EQ(IERR, -1);
  // The stage's own error lines only; its traces are not counted. The set-up's traces at level
  // 3 count 2 lines each (entry and exit of SEAF83, entry of EQINIT).
  EXPECT_EQ(shell::LISPAG.LINES, 10 + setup_lines + 6 + 3);
  const std::vector<std::string> L = lines();
  const std::vector<std::string> head = {
    "",
    " ENTERING SUBROUTINE WAVE93",
    "    WITH COMMON INPUT PARAMETERS:",
    "    IMODE=         0 LOADFS=         2",
    "",
    " ENTERING SUBROUTINE SEAF83",
  };
  const std::vector<std::string> tail = {
    "",
    " LEAVING SUBROUTINE SEAF83",
    "",
    " *** ERROR RETURN FROM WAVE93",
    "     ERROR FLAG =    -1",
    "",
    " LEAVING SUBROUTINE WAVE93",
  };
  ASSERT_GE(L.size(), setup_records + head.size() + tail.size());
  EXPECT_EQ(std::vector<std::string>(L.begin(), L.begin() + 6), head);
  EXPECT_EQ(std::vector<std::string>(L.end() - 7, L.end()), tail);
}

struct WaveCase {
  const char* name;
  int LOADFS;
  int SEAS_count;
  float time_step; // WAVGEN word 22
  const char* failing;
  bool called; // the failing stage is the one the wave stage calls
};
constexpr WaveCase WAVE_CASES[] = {
  {"deterministic", 1, 0, 0.f, "SEAD83", true},
  {"frequency domain", 2, 0, 0.f, "SEAF83", true}, // a natural failure, no placeholder
  {"time domain grid", 3, 1, 0.f, "SEAS83", true},
  {"time domain direct summation", 3, 1, 0.5f, "SEASDS", true},
  {"direct summation not the grid", 3, 1, 0.5f, "SEAS83", false},
  {"no SEAS card runs nothing", 3, 0, 0.f, "SEAS83", false},
  {"no sea state", 0, 1, 0.f, "SEAD83", false},
};

void PrintTo(const WaveCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

class WaveDispatch
  : public Listing
  , public ::testing::WithParamInterface<WaveCase> {};

TEST_P(WaveDispatch, CallsTheStageOfTheAnalysisType)
{
  const WaveCase c = GetParam();
  input::EXECTL.LOADFS = c.LOADFS;
  input::INPCNT.SEAS_count = c.SEAS_count;
  input::SEATAB.WAVGEN(input::WAVGEN_TIME_STEP) = c.time_step;
  if (std::string(c.failing) == "SEAF83")
    failing_frequency_domain_sea();
  if (std::string(c.failing) == "SEAD83") {
    // The deterministic set-up is no placeholder: it fails on a wave of a code without theory.
    input::SEATAB.NWAVE = 1;
    input::SEATAB.WAVE(1, input::WAVE_THEORY) = 3.0f;
    input::SEATAB.DEPTH = 100.0f;
  }
  if (std::string(c.failing) == "SEASDS") {
    // Nor is the direct-summation set-up: it fails on a load simulation longer than the
    // simulated 2^4 steps of 0.5 s.
    input::SEATAB.WAVGEN(input::WAVGEN_TCUT) = 1.0f;
    input::SEATAB.WAVGEN(input::WAVGEN_FFT_EXPONENT) = 4.0f;
    input::SEATAB.SEASTS(input::SEASTS_SIMTIM) = 100.0f;
    input::SEATAB.DEPTH = 100.0f;
  }
  int IERR = 0;
  shell::WAVE93(IERR);
  EXPECT_EQ(IERR, c.called ? -1 : 0) << c.failing << " LOADFS " << c.LOADFS;
}
INSTANTIATE_TEST_SUITE_P(Types,
                         WaveDispatch,
                         ::testing::ValuesIn(WAVE_CASES),
                         test_support::CaseName());

// ------------------------------------------------------------------------------------------
// Load stage

TEST_F(Listing, LoadStageStartsAPageAndCountsItsHeading)
{
  shell::LISPAG.LINES = 20;
  int IERR = 0;
  shell::LOAD94(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(shell::LISPAG.NPAGE, 1);
  EXPECT_EQ(shell::LISPAG.LINES, 8);
  const auto out = lines();
  ASSERT_EQ(out.size(), 8u);
  EXPECT_EQ(out[0].substr(0, 1), "1");
  EXPECT_EQ(out[2], "");
  EXPECT_EQ(out[3], " W A V E / C U R R E N T   L O A D I N G :");
  // The first load pass's heading; no superelement types without a structure.
  EXPECT_EQ(std::vector<std::string>(out.begin() + 4, out.end()),
            (std::vector<std::string>{"", "", " STRUCTURE LOADS: ", " ----------------"}));
  EXPECT_EQ(loads::load_stage.IFLOAD, 4);
  EXPECT_EQ(loads::load_stage.history_file, 7);
  EXPECT_EQ(waves::WAVSTA.KINFAC, 1.0f);
}

struct PassCase {
  const char* name;
  int ILFSAV;
  int ISECND;
  int IWRLOD; // flags of the last pass run
  int IFPASS;
};
constexpr PassCase PASS_CASES[] = {
  {.name = "one pass nothing saved", .ILFSAV = 0, .ISECND = 0, .IWRLOD = 0, .IFPASS = 1},
  {.name = "one pass saved", .ILFSAV = 1, .ISECND = 0, .IWRLOD = 1, .IFPASS = 1},
  {.name = "two passes saved in the second", .ILFSAV = 1, .ISECND = 1, .IWRLOD = 1, .IFPASS = 0},
  {.name = "two passes nothing saved", .ILFSAV = 0, .ISECND = 1, .IWRLOD = 0, .IFPASS = 0},
};

void PrintTo(const PassCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

class LoadPasses
  : public Listing
  , public ::testing::WithParamInterface<PassCase> {};

TEST_P(LoadPasses, LastPassFlags)
{
  const PassCase c = GetParam();
  input::EXECTL.ILFSAV = c.ILFSAV;
  input::EXECTL.ISECND = c.ISECND;
  int IERR = 0;
  shell::LOAD94(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(input::EXECTL.IWRLOD, c.IWRLOD);
  EXPECT_EQ(input::EXECTL.IFPASS, c.IFPASS);
}
INSTANTIATE_TEST_SUITE_P(Passes,
                         LoadPasses,
                         ::testing::ValuesIn(PASS_CASES),
                         test_support::CaseName());

TEST_F(Listing, XxxxCardEndsTheLoadStageWithItsErrorLines)
{
  input::GEOINP.NCOND = 1;
  input::GEOINP.NTYPE = 1;
  int IERR = 0;
  shell::LOAD94(IERR);
  EXPECT_EQ(IERR, -1);
  // Header, heading, then the structure loads of the batch type (heading, numbering and its
  // one occurrence; no load pass without sea states), then the error lines.
  EXPECT_EQ(shell::LISPAG.LINES, 2 + 2 + 4 + 7 + 4 + 3 + 1);
  const auto out = lines();
  const std::vector<std::string> tail(out.end() - 4, out.end());
  const std::vector<std::string> expected = {
    "",
    " *** ERROR RETURN FROM LOAD94",
    "     ERROR FLAG =    -1",
    "    NTYPE=    1 NWCD3=         0 NWMDL=         0",
  };
  EXPECT_EQ(tail, expected);
}

struct LoadFailCase {
  const char* failing;
  int LOADFS;
  int IOPT3;
  int ILFSAV;
};
constexpr LoadFailCase LOAD_FAIL_CASES[] = {
  // The result files fail for real: a file in a folder that does not exist cannot be opened,
  // and special option 3 = 5 names no kind of response file.
  {"GF1207", 2, 1, 0},
  {"GRWHYD", 2, 5, 0},
  {"TORINP", 1, 0, 1},
  {"SETSIM", 3, 0, 0},
};

void PrintTo(const LoadFailCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.failing);
}

class LoadFailures
  : public Listing
  , public ::testing::WithParamInterface<LoadFailCase> {};

TEST_P(LoadFailures, AnyCalleeFailureIsMinusOne)
{
  const LoadFailCase c = GetParam();
  input::EXECTL.LOADFS = c.LOADFS;
  input::INPCNT.IOPT(3) = c.IOPT3;
  input::EXECTL.ILFSAV = c.ILFSAV;
  input::EXECTL.FWAV = "NO-SUCH-FOLDER/RUN";
  input::EXECTL.LONO = 1;
  int IERR = 0;
  shell::LOAD94(IERR);
  EXPECT_EQ(IERR, -1) << c.failing;
  EXPECT_EQ(lines().back(), "    NTYPE=    0 NWCD3=         0 NWMDL=         0") << c.failing;
}
INSTANTIATE_TEST_SUITE_P(Callees,
                         LoadFailures,
                         ::testing::ValuesIn(LOAD_FAIL_CASES),
                         test_support::CaseName());

// A simulated sea keeps its load histories on the file system: without it (the structure on
// cards opens none) the set-up cannot reserve their area, and its error ends the load stage.
TEST_F(Listing, SimulatedSeaWithoutTheFileSystemEndsTheLoadStage)
{
  input::EXECTL.LOADFS = 3;
  input::SEATAB.WAVGEN(input::WAVGEN_TIME_STEP) = 0.5f; // summed directly: no grid to read
  input::SEATAB.NSEAST = 1;
  input::SEATAB.SEASTS(input::SEASTS_STEPS) = 1.f;
  int IERR = 0;
  shell::LOAD94(IERR);
  shell::SAFE.error_flag() = 0;
  EXPECT_EQ(IERR, -1);
  const auto out = lines();
  const std::vector<std::string> error = {
    "*** ERROR RETURN FROM SETSIM",
    "     ERROR FLAG =    -1",
    "",
    " *** ERROR RETURN FROM LOAD94",
  };
  const auto at = std::find(out.begin(), out.end(), error[0]);
  ASSERT_GE(std::distance(at, out.end()), 4);
  EXPECT_EQ(std::vector<std::string>(at, at + 4), error);
}

TEST_F(Listing, FailingKinematicsListingEndsTheLoadStage)
{
  // One KPRT point and an Airy sea state on a current table without levels: the current query
  // fails at the first point.
  input::EXECTL.LOADFS = 1;
  input::INPCNT.KPRT_count = 1;
  input::INPCNT.KPRT(1, input::KPRT_Z) = 50.f;
  input::SEATAB.DEPTH = 100.f;
  input::SEATAB.NWAVE = 1;
  input::SEATAB.WAVE(1, input::WAVE_THEORY) = 1.f;
  input::SEATAB.WAVE(1, input::WAVE_PERIOD) = 10.f;
  input::SEATAB.NSEAST = 1;
  input::SEATAB.SEAST(1, input::SEAST_WAVE) = 1.f;
  input::SEATAB.SEAST(1, input::SEAST_CURRENT) = 1.f;
  input::SEATAB.SEAST(1, input::SEAST_PHASE_UNIT) = 2.f;
  input::SEATAB.SEAST(1, input::SEAST_STEPS) = 1.f;
  input::CURTAB.NT = 1;
  int IERR = 0;
  shell::LOAD94(IERR);
  EXPECT_EQ(IERR, -1);
  const auto out = lines();
  ASSERT_GE(out.size(), 6u);
  const std::vector<std::string> tail(out.end() - 6, out.end());
  const std::vector<std::string> expected = {
    "*** ERROR RETURN FROM KPRI84",
    "     ERROR FLAG =    -1",
    "",
    " *** ERROR RETURN FROM LOAD94",
    "     ERROR FLAG =    -1",
    "    NTYPE=    0 NWCD3=         0 NWMDL=         0",
  };
  EXPECT_EQ(tail, expected);
}

TEST_F(Listing, FileSystemErrorAfterTypeCountInInterfaceMode)
{
  input::EXECTL.IMODE = 1;
  shell::SAFE.error_flag() = -3;
  int IERR = 0;
  shell::LOAD94(IERR);
  EXPECT_EQ(IERR, -1);
  input::EXECTL.IMODE = 0; // batch mode does not look at the flag
  IERR = 0;
  shell::LOAD94(IERR);
  EXPECT_EQ(IERR, 0);
}

TEST_F(Listing, LoadStageTraceAtLevelFour)
{
  shell::SAFE.IPRSW() = 4;
  int IERR = 0;
  shell::LOAD94(IERR);
  const auto out = lines();
  const std::vector<std::string> expected = {
    "",
    " ENTERING SUBROUTINE LOAD94",
    "    WITH COMMON INPUT PARAMETERS:",
    "    IMODE=  0 ILFSAV=  0 LOADFS= 0 LFILE= 0 NCOND=    0",
    "",
    " W A V E / C U R R E N T   L O A D I N G :",
    " ENTERING SUBROUTINE SLOA84",
    "",
    "",
    " STRUCTURE LOADS: ",
    " ----------------",
    " LEAVING SUBROUTINE SLOA84",
    " ENTERING SUBROUTINE SUML84", // the load summary traces from level 3
    " LEAVING SUBROUTINE SUML84",
    "",
    " LEAVING SUBROUTINE LOAD94",
    "    WITH OUTPUT PARAMETER:",
    "    IERR =     0",
    "    AND COMMON OUTPUT PARAMETERS:",
    "    NTYPE=    0 NWCD3=         0 NWMDL=         0",
  };
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(out.begin() + 2, out.end()), expected); // after the header
}

using LoadStageDeathTest = Listing;

//! The file system as the program opens it, with MD-file 7 a scratch file.
void open_history_file()
{
  test_support::set_file_system_parameters();
  std::vector<int> mnws(7, 1);
  std::vector<int> mmdfu(7, 0);
  mmdfu[0] = 10;
  const std::array<int, 2> mcdfu{8, 9};
  int nsf = 0;
  int nwr = 0;
  vks::OPEN00(99, 7, nsf, nwr, {}, mnws, mcdfu, mmdfu, {});
  std::string name(8, ' ');
  platform::FixedText<8> status("SCRATCH");
  vks::MAOP02(7, 1, 17, platform::Chars(name.data(), 8), status);
}

TEST_F(LoadStageDeathTest, SurfaceElevationOnlyStopsTheRunWithStatusZero)
{
  input::EXECTL.LOADFS = 3;
  // A directly summed sea (nothing to read) whose load-history switch is 2: SETSIM passes it on.
  input::SEATAB.WAVGEN(input::WAVGEN_TIME_STEP) = 0.5f;
  input::SEATAB.SEASTS(input::SEASTS_LOACON) = 2.0f;
  EXPECT_EXIT(
    {
      int IERR = 0;
      open_history_file(); // the load-history area lies on MD-file 7
      shell::LOAD94(IERR);
    },
    ::testing::ExitedWithCode(0),
    "");
  const std::vector<std::string> out = lines();
  // No load steps: the surface at the origin lists its heading and point, and writes no file.
  const std::vector<std::string> expected = {
    "     AT POINT :   ORIGIN =    0.000E+00   0.000E+00   0.000E+00",
    "",
    "",
    " RUN STOPPED AFTER HAVING GENERATED SURFACE",
    " ELEVATION ON FILE UNIT NUMBER 7",
    "",
    "",
    "",
    " P R O G R A M   N O R M A L   E N D",
  };
  ASSERT_GE(out.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(out.end() - 9, out.end()), expected);
}

// ------------------------------------------------------------------------------------------
// A real that is not finite, listed (as asterisks) before a stage ends: the stage ends with the
// error that says so and its error return, and a stop after the surface elevation runs on to it
// instead of its normal end.

const std::string NOT_FINITE =
  " *** ERROR: A VALUE THAT IS NOT FINITE WAS COMPUTED. THE FIRST ONE IS WRITTEN AS ASTERISKS";

//! Lists a line with NaN on a new page, as its third line.
void list_nan()
{
  shell::NEWPAG();
  platform::write(6, "(1X,A,F8.2)", "X=", std::nanf(""));
}

TEST_F(Listing, WaveStageEndsAfterANonFiniteValue)
{
  list_nan();
  int IERR = 0;
  shell::WAVE93(IERR); // no sea state: nothing else to do
  EXPECT_EQ(IERR, -1);
  const auto out = lines();
  const std::vector<std::string> expected = {
    " X=********",
    "",
    NOT_FINITE,
    "            ON PAGE      1, LINE      3 OF THE LISTING",
    "",
    " *** ERROR RETURN FROM WAVE93",
    "     ERROR FLAG =    -1",
  };
  ASSERT_GE(out.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(out.end() - 7, out.end()), expected);
}

TEST_F(Listing, LoadStageEndsAfterANonFiniteValue)
{
  list_nan();
  int IERR = 0;
  shell::LOAD94(IERR); // no structure: the pass lists its heading only
  EXPECT_EQ(IERR, -1);
  const auto out = lines();
  const std::vector<std::string> expected = {
    NOT_FINITE,
    "            ON PAGE      1, LINE      3 OF THE LISTING",
    "",
    " *** ERROR RETURN FROM LOAD94",
    "     ERROR FLAG =    -1",
    "    NTYPE=    0 NWCD3=         0 NWMDL=         0",
  };
  ASSERT_GE(out.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(out.end() - 6, out.end()), expected);
}

TEST_F(Listing, SurfaceElevationStopAfterANonFiniteValueEndsTheLoadStage)
{
  input::EXECTL.LOADFS = 3;
  input::SEATAB.WAVGEN(input::WAVGEN_TIME_STEP) = 0.5f;
  input::SEATAB.SEASTS(input::SEASTS_LOACON) = 2.0f;
  list_nan();
  // Uncounted, the NaN would let the stop end the test program (which fails the test, see
  // tests/support/test_main.cpp): say why here instead.
  ASSERT_EQ(platform::non_finite_edits.fields, 1) << "the NaN listed was not counted";
  int IERR = 0;
  open_history_file();
  shell::LOAD94(IERR); // returns: no normal end
  EXPECT_EQ(IERR, -1);
  const auto out = lines();
  EXPECT_EQ(std::count(out.begin(), out.end(), NOT_FINITE), 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), " P R O G R A M   N O R M A L   E N D"), 0);
  EXPECT_EQ(out.back(), "    NTYPE=    0 NWCD3=         0 NWMDL=         0");
}

// The end of the analysis after its stages: a NaN listed by a stage that no check of its own
// follows (the model's reading when no depth follows) ends the run with execution errors, as a
// failed stage does; without one the run ends normally.
TEST_F(Listing, AnalysisEndAfterANonFiniteValueIsAnExecutionError)
{
  list_nan();
  int ISTAT = shell::EXIT_NORMAL;
  shell::end_of_analysis(false, 0, 0.0f, ISTAT);
  EXPECT_EQ(ISTAT, shell::EXIT_EXECUTION_ERRORS);
  const auto out = lines();
  const std::vector<std::string> expected = {
    " X=********",
    "",
    NOT_FINITE,
    "            ON PAGE      1, LINE      3 OF THE LISTING",
    "",
    " *** ERROR RETURN FROM DRIV93",
    "     ERROR FLAG =    -1",
    "",
    "",
    "",
    " E X E C U T I O N   E R R O R S   D E T E C T E D ",
    "",
    " P R O G R A M   A B O R T ",
  };
  ASSERT_GE(out.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(out.end() - 13, out.end()), expected);
}

TEST_F(Listing, AnalysisEndWithEveryValueFiniteIsTheNormalEnd)
{
  shell::NEWPAG();
  int ISTAT = shell::EXIT_NORMAL;
  shell::end_of_analysis(false, 0, 0.0f, ISTAT);
  EXPECT_EQ(ISTAT, shell::EXIT_NORMAL);
  const auto out = lines();
  ASSERT_GE(out.size(), 8u);
  EXPECT_EQ(out[out.size() - 5].rfind(" CPU TIME CONSUMPTION: ", 0), 0u);
  EXPECT_EQ(out.back(), " P R O G R A M   N O R M A L   E N D ");
}

// ------------------------------------------------------------------------------------------
// Program start

TEST(Init93, ConstantsPageLengthAndSafeWords)
{
  fresh_process();
  for (int k = 0; k < shell::SAFE_Block::NWORDS; ++k)
    shell::SAFE.word(k) = 77;
  shell::LISPAG.MAXLIN = 0;
  shell::INIT93();
  EXPECT_EQ(shell::SAFE.word(1), 6);
  EXPECT_EQ(shell::SAFE.word(0), 0);
  for (int k = 2; k <= 49; ++k)
    EXPECT_EQ(shell::SAFE.word(k), 0) << "word " << k;
  EXPECT_EQ(shell::SAFE.word(50), 77); // beyond 49: the file system's own
  EXPECT_EQ(shell::LISPAG.MAXLIN, 60);
  EXPECT_EQ(shell::PRGCON.input_unit, 5);
  EXPECT_EQ(shell::PRGCON.listing_unit, 6);
  EXPECT_EQ(shell::PRGCON.fem_extension.view(), ".FEM      ");
  EXPECT_EQ(shell::PRGCON.series_extension.view(), ".SER      ");
  EXPECT_EQ(shell::PRGCON.rmax, 0x1p127f); // 2**127
}

struct ArgsCase {
  std::vector<const char*> argv; // after the program
  const char* cmdline;
};

TEST(CommandLine, ArgumentsJoinedAndValuesQuoted)
{
  const ArgsCase cases[] = {
    {{}, ""},
    {{"/RUN-MODE=BATCH"}, "/RUN-MODE=BATCH"},
    {{"/ARGFILE=/home/me/args.txt", "/ARGINFO=ALL"}, "/ARGFILE=\"/home/me/args.txt\" /ARGINFO=ALL"},
    {{"/PREFIX=my model"}, "/PREFIX=\"my model\""},
    {{"/PREFIX=say \"hi\"/x"}, "/PREFIX='say \"hi\"/x'"}, // a double quote inside: apostrophes
    {{"/PREFIX='a b'"}, "/PREFIX='a b'"},                 // already quoted
    {{"/NOHEADER", "word"}, "/NOHEADER word"},
    {{"a b"}, "\"a b\""},
  };
  for (const ArgsCase& c : cases) {
    std::vector<const char*> argv = {"kavel"};
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    EXPECT_EQ(shell::command_line_from_args(static_cast<int>(argv.size()), argv.data()), c.cmdline);
  }
}

TEST(CommandLine, ArgumentStringFollowsTheProgramNameDirectly)
{
  EXPECT_EQ(shell::argument_string(nullptr), "/NOHEADER /NAME=KAVEL");
  EXPECT_EQ(shell::argument_string(""), "/NOHEADER /NAME=KAVEL");
  EXPECT_EQ(shell::argument_string("/RUN-MODE=BATCH"), "/NOHEADER /NAME=KAVEL/RUN-MODE=BATCH");
}

// ------------------------------------------------------------------------------------------
// Clock

TEST(Tims00, ModeZeroReadsModeOneDifferences)
{
  fresh_process();
  const double cpu = 12.5;
  platform::set_fixed_cpu_seconds(&cpu);
  float CLOCK = -1.f, CPU = -1.f, CHAN = -1.f;
  vks::TIMS00(CLOCK, CPU, CHAN, 0);
  EXPECT_EQ(CPU, 12.5f);
  EXPECT_EQ(CHAN, 0.f);
  EXPECT_GE(CLOCK, 0.f);
  const double later = 14.0;
  platform::set_fixed_cpu_seconds(&later);
  vks::TIMS00(CLOCK, CPU, CHAN, 1);
  EXPECT_EQ(CPU, 1.5f);
  EXPECT_GE(CLOCK, 0.f); // real time does not run backwards
  platform::set_fixed_cpu_seconds(nullptr);
}

} // namespace

} // namespace driver_stages_test
