// sprd81_test.cpp: the deterministic sea-state preparation: the sea-state list and its copies,
// the sharing of waves, calm sea and step defaults, theory codes and variants, current tables
// and wind profiles by position, the load-case count with its limit and saturation, and the
// member print codes by the rules of the sea-state tables.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/curtab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "input/input_support.h"
#include "input/sprd81.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "support/scratch.h"

namespace input_sprd81_test {

namespace {

using Lines = std::vector<std::string>;
using input::SEAINP;
using input::SEATAB;

//! A SEA row as the card reader and the SEAO card leave it.
struct Sea {
  float code = 1.f;
  float current = 0.f;
  float H = 2.f;
  float T = 10.f;
  float unit = 1.f;
  float start = 0.f;
  float increment = 10.f;
  float steps = 4.f;
  float heading = 0.f;
  float wind = 0.f;
  float wind_method = 0.f;
};

int add_sea(const Sea& s)
{
  const int i = ++SEAINP.SEA_count;
  auto& R = SEAINP.SEA;
  const float v[17] = {s.code,
                       s.current,
                       s.H,
                       s.T,
                       s.unit,
                       s.start,
                       s.increment,
                       s.steps,
                       s.heading,
                       static_cast<float>(i),
                       1.1f, // kinematics factor
                       0.9f, // current factor
                       -1.f, // current stretching
                       0.f,  // wave/buoyancy flag
                       0.f,  // design-load option
                       s.wind,
                       s.wind_method};
  for (int c = 1; c <= 17; ++c)
    R(i, c) = v[c - 1];
  return i;
}

void add_current_table(float number)
{
  auto& C = input::CURTAB;
  const int k = ++C.NT;
  C.table_number(k) = number;
  C.levels(k) = 2;
}

void add_wind(float index)
{
  const int r = ++input::INPCNT.WIND_count;
  SEAINP.WIND(r, input::WIND_PROFILE) = index;
}

void add_mprt(float sea, float step)
{
  auto& L = input::MEMLST.XMPRT;
  const int k = ++L.count;
  L(k, input::RANGE_FROM) = 1.f;
  L(k, input::XMPRT_PRINT_CODE) = -5.f; // a code left from before
  L(k, input::XMPRT_SEA) = sea;
  L(k, input::XMPRT_STEP) = step;
}

class Sprd81 : public test_support::ListingTest {
protected:
  void SetUp() override
  {
    input_test::reset_all();
    ListingTest::SetUp();
  }
  int run()
  {
    int IERR = 0;
    input::SPRD81(IERR);
    return IERR;
  }
  static float code(int k) { return input::MEMLST.XMPRT(k, input::XMPRT_PRINT_CODE); }
};

TEST_F(Sprd81, SeaStateListAndItsCopies)
{
  Sea s;
  s.code = 1.3f;
  s.current = -2.f; // no current: the non-positive number is kept
  s.unit = 2.f;
  s.start = 1.5f;
  s.increment = 0.5f;
  s.steps = 12.f;
  s.heading = 45.f;
  add_sea(s);
  SEAINP.SEA(1, input::SEA_LOAD_FLAG) = 1.f;
  SEAINP.SEA(1, input::SEA_DESIGN_OPTION) = 3.f;
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(SEATAB.NSEAST, 1);
  EXPECT_EQ(SEATAB.NWAVE, 1);
  EXPECT_EQ(SEATAB.NSTAT, 12);
  EXPECT_EQ(SEATAB.NSTAT_saved, 12);
  const float expected[19] = {1.f,
                              (1.3f - 1.f) * 10.f,
                              -2.f,
                              2.f,
                              1.5f,
                              0.5f,
                              12.f,
                              45.f,
                              1.f,
                              1.1f,
                              0.9f,
                              -1.f,
                              3.f,
                              0.f,
                              0.f,
                              0.f,
                              0.f,
                              0.f,
                              0.f};
  for (int c = 1; c <= 19; ++c)
    EXPECT_EQ(SEATAB.SEAST(1, c), expected[c - 1]) << "column " << c;
  for (int c = input::SEAST_PHASE_UNIT; c <= input::SEAST_STEPS; ++c)
    EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_SAVED_PHASE_UNIT + c - input::SEAST_PHASE_UNIT),
              SEATAB.SEAST(1, c))
      << "copy of column " << c;
  EXPECT_EQ(SEATAB.WAVE(1, input::WAVE_THEORY), 1.f);
  EXPECT_EQ(SEATAB.WAVE(1, input::WAVE_HEIGHT), 2.f);
  EXPECT_EQ(SEATAB.WAVE(1, input::WAVE_PERIOD), 10.f);
  EXPECT_EQ(SEATAB.WAVE(1, input::WAVE_HEADING), 45.f);
  EXPECT_TRUE(lines().empty());
}

TEST_F(Sprd81, TheoryCodesVariantsAndOrders)
{
  struct Case {
    float code;
    float wave_code; // WAVE column 1
    float flag;      // SEAST column 2
  };
  const Case cases[] = {
    {1.0f, 1.f, 0.f},
    {1.1f, 1.f, (1.1f - 1.f) * 10.f},
    {6.0f, 6.08f, 8.f},   // order 8 by default
    {6.12f, 6.12f, 12.f}, // the code's two decimals
    {5.f, 5.f, 0.f},
  };
  for (const Case& c : cases) {
    Sea s;
    s.code = c.code;
    s.H = c.code; // a wave each
    add_sea(s);
  }
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(SEATAB.NWAVE, 5);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(SEATAB.WAVE(i, input::WAVE_THEORY), cases[i - 1].wave_code) << cases[i - 1].code;
    EXPECT_EQ(SEATAB.SEAST(i, input::SEAST_WAVE_FLAG), cases[i - 1].flag) << cases[i - 1].code;
  }
}

TEST_F(Sprd81, WavesSharedAcrossVariantsPhasesAndSteps)
{
  Sea a;
  a.code = 1.1f;
  Sea b = a;
  b.code = 1.3f;
  b.steps = 7.f;
  b.start = 90.f;
  Sea c = a;
  c.T = 11.f; // another period: another wave
  Sea d = a;
  d.code = 6.12f;
  Sea e = d;
  e.code = 6.08f; // another order
  add_sea(a);
  add_sea(b);
  add_sea(c);
  add_sea(d);
  add_sea(e);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(SEATAB.NWAVE, 4);
  const float rows[5] = {1.f, 1.f, 2.f, 3.f, 4.f};
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(SEATAB.SEAST(i, input::SEAST_WAVE), rows[i - 1]) << i;
}

TEST_F(Sprd81, HeadingAndCurrentSplitWavesOnlyWithTheApparentPeriod)
{
  add_current_table(7.f);
  add_current_table(3.f);
  Sea a;
  a.current = 3.f;
  Sea b = a;
  b.heading = 30.f;
  Sea c = a;
  c.current = 7.f;
  for (const bool apparent : {false, true}) {
    input_test::reset_all();
    add_current_table(7.f);
    add_current_table(3.f);
    add_sea(a);
    add_sea(b);
    add_sea(c);
    if (apparent) {
      input::EXECTL.IAPI = 1;
      input::EXECTL.IAPDOP = 0;
    }
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(SEATAB.NWAVE, apparent ? 3 : 1);
    EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_CURRENT), 2.f); // table number 3 is at position 2
    EXPECT_EQ(SEATAB.SEAST(3, input::SEAST_CURRENT), 1.f);
    EXPECT_EQ(SEATAB.WAVE(1, input::WAVE_CURRENT),
              2.f); // the first sea state's current index and heading
    EXPECT_EQ(SEATAB.WAVE(1, input::WAVE_HEADING), 0.f);
  }
  // The Doppler effect neglected: shared again.
  input_test::reset_all();
  add_current_table(3.f);
  add_sea(a);
  add_sea(b);
  input::EXECTL.IAPI = 1;
  input::EXECTL.IAPDOP = -1;
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(SEATAB.NWAVE, 1);
}

TEST_F(Sprd81, CalmSeaAndStepDefaults)
{
  add_current_table(5.f);
  Sea calm;
  calm.code = 9.f;
  calm.current = 5.f;
  calm.H = 3.f;
  calm.T = 8.f;
  calm.unit = 2.f;
  calm.start = 4.f;
  calm.increment = 2.f;
  calm.steps = 12.f;
  add_sea(calm);
  Sea calm2 = calm;
  calm2.H = 7.f; // whatever the card says
  add_sea(calm2);
  Sea zero;
  zero.steps = 0.f;
  add_sea(zero);
  input::EXECTL.IAPI = 1; // the apparent-period option: calm seas share by current and heading
  EXPECT_EQ(run(), 0);
  for (int c = input::SEA_HEIGHT; c <= input::SEA_INCREMENT; ++c)
    EXPECT_EQ(SEAINP.SEA(1, c), 0.f) << c;
  EXPECT_EQ(SEAINP.SEA(1, input::SEA_STEPS), 1.f);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_STEPS), 1.f);
  for (int c = input::SEAST_PHASE_UNIT; c <= input::SEAST_INCREMENT; ++c)
    EXPECT_EQ(SEATAB.SEAST(1, c), 0.f) << c;
  EXPECT_EQ(SEATAB.SEAST(2, input::SEAST_WAVE), 1.f); // one wave for both calm seas
  EXPECT_EQ(SEATAB.WAVE(1, input::WAVE_THEORY), 9.f);
  EXPECT_EQ(SEATAB.WAVE(1, input::WAVE_HEIGHT), 0.f);
  EXPECT_EQ(SEATAB.WAVE(1, input::WAVE_PERIOD), 0.f);
  EXPECT_EQ(SEAINP.SEA(3, input::SEA_STEPS),
            1.f); // a step count of 0 is one step, in the SEA row too
  EXPECT_EQ(SEATAB.SEAST(3, input::SEAST_STEPS), 1.f);
  EXPECT_EQ(SEATAB.NSTAT, 3);
}

TEST_F(Sprd81, UndefinedCurrentTablesAreListedEachAndTheRestPrepared)
{
  add_current_table(4.f);
  Sea a;
  a.current = 5.f;
  add_sea(a);
  Sea b;
  b.current = 4.f;
  add_sea(b);
  Sea c;
  c.current = 6.f;
  add_sea(c);
  EXPECT_EQ(run(), -1);
  const Lines expected = {
    "",
    "    *** ERROR:UNDEFINED CURRENT TABLE NUMBER  1TH CARD *SEA *",
    "",
    "    *** ERROR:UNDEFINED CURRENT TABLE NUMBER  3TH CARD *SEA *",
  };
  EXPECT_EQ(lines(), expected);
  EXPECT_EQ(shell::LISPAG.LINES, 4);
  EXPECT_EQ(SEATAB.NSEAST, 3);
  EXPECT_EQ(SEATAB.SEAST(2, input::SEAST_CURRENT), 1.f);
  EXPECT_EQ(SEATAB.NSTAT, 12);
}

TEST_F(Sprd81, LoadCaseLimitAndSaturation)
{
  struct Case {
    const char* name;
    float steps;
    int NSTAT;
    bool refused;
  };
  const Case cases[] = {
    {"at_the_limit", 10000.f, 10000, false},
    {"one_above", 10001.f, 10001, true},
    {"beyond_any_count", 1e30f, INT_MAX, true}, // saturates, never wraps negative
  };
  for (const Case& c : cases) {
    input_test::reset_all();
    Sea s;
    s.steps = c.steps;
    add_sea(s);
    add_mprt(1.f, 0.f);
    add_mprt(0.f, 3.f);
    EXPECT_EQ(run(), c.refused ? -1 : 0) << c.name;
    EXPECT_EQ(SEATAB.NSTAT, c.NSTAT) << c.name;
    EXPECT_EQ(SEATAB.NSTAT_saved, c.NSTAT) << c.name;
    EXPECT_GT(code(1), 0.f) << c.name; // codes from a count that did not wrap
    EXPECT_GT(code(2), 0.f) << c.name;
  }
  const Lines lis = lines();
  const Lines expected = {
    "",
    "    *** ERROR: TOTAL NUMBER OF LOAD CASES TOO LARGE NSTAT=     10001   MAXIMUM= 10000",
    "",
    "    *** ERROR: TOTAL NUMBER OF LOAD CASES TOO LARGE NSTAT=2147483647   MAXIMUM= 10000",
  };
  EXPECT_EQ(lis, expected);
}

TEST_F(Sprd81, WindProfilesByPositionAndTheirLoadCases)
{
  add_wind(4.f);
  add_wind(2.f);
  Sea calm;
  calm.code = 9.f;
  calm.wind = 2.f;
  calm.wind_method = 1.f;
  add_sea(calm);
  Sea lost = calm;
  lost.wind = 3.f; // no such profile: no position, no extra load cases
  add_sea(lost);
  Sea wave;
  wave.steps = 3.f;
  add_sea(wave);
  Sea windy = wave; // three steps with wind load method 1
  windy.wind = 4.f;
  windy.wind_method = 1.f;
  add_sea(windy);
  add_mprt(3.f, 2.f);
  add_mprt(0.f, 1.f);
  add_mprt(4.f, 3.f);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_WIND_PROFILE), 2.f);
  EXPECT_EQ(SEATAB.SEAST(1, input::SEAST_WIND_METHOD), 1.f);
  EXPECT_EQ(SEATAB.SEAST(2, input::SEAST_WIND_PROFILE), 0.f);
  // Sea state 1: one step and its two wind load cases; 2: one step; 3: three steps; 4: three
  // steps, each followed by its two wind load cases.
  EXPECT_EQ(SEATAB.NSTAT, 3 + 1 + 3 + 9);
  EXPECT_EQ(code(1), 6.f);                    // step 2 of sea state 3: after cases 1-3, 4, 5
  EXPECT_EQ(code(2), 16.f + 4.f + 1.f + 1.f); // step 1 of every sea state
  EXPECT_EQ(code(3), 14.f);     // step 3 of sea state 4: its steps are cases 8, 11 and 14
  EXPECT_TRUE(lines().empty()); // an unmatched index is the summary's to report
}

TEST_F(Sprd81, PrintCodesOfTheMemberPrintList)
{
  // Three sea states of 4, 5 and 6 steps: NSTAT 15, NSEAST 3.
  for (const float steps : {4.f, 5.f, 6.f}) {
    Sea s;
    s.steps = steps;
    s.H = steps;
    add_sea(s);
  }
  struct Case {
    float sea, step;
    float code;
  };
  const Case cases[] = {
    {2.f, 3.f, 7.f},  // one load case: 4 + 3
    {2.f, 0.f, 17.f}, // every load case of sea state 2: NSTAT + 2
    {0.f, 0.f, 19.f}, // every load case: NSTAT + NSEAST + 1
    {0.f, 3.f, 22.f}, // step 3 of every sea state: 15 + 3 + 1 + 3
    {-1.f, -2.f, 19.f},
    {3.f, 6.f, 15.f}, // the last load case
    {3.f, 7.f, -5.f}, // no step 7 of sea state 3: the code stays
    {4.f, 0.f, -5.f}, // no sea state 4
    {4.f, 1.f, -5.f},
    {0.f, 7.f, -5.f},  // no sea state has 7 steps
    {1.9f, 2.9f, 7.f}, // the integer parts of the values plus 0.1: sea state 2, step 3
  };
  for (const Case& c : cases)
    add_mprt(c.sea, c.step);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(SEATAB.NSTAT, 15);
  for (int k = 1; k <= static_cast<int>(std::size(cases)); ++k)
    EXPECT_EQ(code(k), cases[k - 1].code) << cases[k - 1].sea << " " << cases[k - 1].step;
}

TEST_F(Sprd81, ClearsWhatAnEarlierPreparationLeft)
{
  SEATAB.NWAVE = 9;
  SEATAB.NSEAST = 9;
  SEATAB.SEAST(50, input::SEAST_CURRENT) = 4.f;
  SEATAB.WAVE(50, input::WAVE_HEIGHT) = 4.f;
  SEATAB.WEXTR(50, input::WEXTR_CREST) = 4.f;
  SEATAB.WEXTR(50, input::WEXTR_TROUGH) = 4.f;
  SEATAB.WEXTR(50, input::WEXTR_CREST_DURATION) =
    4.f; // the durations are the set-up's: not cleared
  SEATAB.max_crest = 4.f;
  add_sea(Sea{});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(SEATAB.NWAVE, 1);
  EXPECT_EQ(SEATAB.NSEAST, 1);
  EXPECT_EQ(SEATAB.SEAST(50, input::SEAST_CURRENT), 0.f);
  EXPECT_EQ(SEATAB.WAVE(50, input::WAVE_HEIGHT), 0.f);
  EXPECT_EQ(SEATAB.WEXTR(50, input::WEXTR_CREST), 0.f);
  EXPECT_EQ(SEATAB.WEXTR(50, input::WEXTR_TROUGH), 0.f);
  EXPECT_EQ(SEATAB.WEXTR(50, input::WEXTR_CREST_DURATION), 4.f);
  EXPECT_EQ(SEATAB.max_crest, 0.f);
}

TEST_F(Sprd81, TracesInputAndOutputByPrintLevel)
{
  shell::SAFE.IPRSW() = 5;
  add_sea(Sea{});
  EXPECT_EQ(run(), 0);
  Lines out = lines();
  for (auto& l : out)
    l.erase(l.find_last_not_of(' ') + 1);
  const Lines expected = {
    "",
    " ENTERING SUBROUTINE SPRD81",
    "    WITH COMMON INPUT PARAMETERS:",
    "    SEA:",
    "      1     1.000     0.0000E+00  2.000      10.00      1.000     0.0000E+00  10.00      "
    "4.000     0.0000E+00",
    "",
    " LEAVING SUBROUTINE SPRD81",
    "    WITH COMMON OUTPUT PARAMETERS:",
    "    SEAST:",
    "      1     1.000     0.0000E+00 0.0000E+00  1.000     0.0000E+00  10.00      4.000     "
    "0.0000E+00 0.0000E+00",
    "    WAVE:",
    "      1     1.000      2.000      10.00",
  };
  EXPECT_EQ(out, expected);
  EXPECT_EQ(shell::LISPAG.LINES, 0);
}

} // namespace

} // namespace input_sprd81_test
