// sprf81_test.cpp: the frequency-domain sea-state preparation: the frequency list from periods
// and ranges, the counts the lists and the load cases allow, the spectrum words and amplitudes
// of the two linearisations, current tables by position, the member print codes with one step
// per frequency, and the traces.
#include <cmath>
#include <initializer_list>
#include <ostream>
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
#include "input/sprf81.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace input_sprf81_test {

namespace {

using Lines = std::vector<std::string>;
using input::SEAINP;
using input::SEATAB;
using input_test::add_current_table;
using input_test::add_mprt;
using input_test::trimmed;

constexpr double TWO_PI = 6.283185307179586;

//! A SEAF card: linearisation method, current table number, heading.
void add_heading(float linmet, float current, float heading)
{
  const int i = ++input::INPCNT.SEAF_count;
  SEAINP.SEAFRQ(i, input::SEAFRQ_METHOD) = linmet;
  SEAINP.SEAFRQ(i, input::SEAFRQ_CURRENT) = current;
  SEAINP.SEAFRQ(i, input::SEAFRQ_HEADING) = heading;
  input::EXECTL.LOADFS = 2;
}

//! The FRQ values: the count, the range T1 and T2 and the listed periods.
void set_frq(float nomg, float T1, float T2, std::initializer_list<float> periods = {})
{
  ++input::INPCNT.FRQ_count;
  SEAINP.FRQ(input::FRQ_NOMG) = nomg;
  SEAINP.FRQ(input::FRQ_T1) = T1;
  SEAINP.FRQ(input::FRQ_T2) = T2;
  int k = 4;
  for (const float T : periods)
    SEAINP.FRQ(k++) = T;
}

//! The SPEC values of the LOAD set: HS, TZ, SIGMAA, SIGMAB, alpha, GAMMA, spectrum type.
void set_spectrum(std::initializer_list<float> values)
{
  ++input::INPCNT.SPEC_count;
  int k = 1;
  for (const float v : values)
    SEAINP.SPECTR(k++) = v;
}

class Sprf81 : public test_support::ListingTest {
protected:
  void SetUp() override
  {
    input_test::reset_all();
    shell::SAFE.IPRSW() = 0;
    ListingTest::SetUp();
  }
  int run()
  {
    int IERR = 0;
    input::SPRF81(IERR);
    return IERR;
  }
};

// ---------------------------------------------------------------------------------------------
// The frequency list

struct FrequencyCase {
  const char* name;
  float T1, T2;               // the range on the FRQ card
  std::vector<float> periods; // the listed periods (five)
  double first, last;         // expected first and last angular frequency [rad/s]
  bool even;                  // evenly spaced between the range ends
};
void PrintTo(const FrequencyCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

const FrequencyCase FREQUENCY_CASES[] = {
  // A falling period range: five frequencies evenly spaced from 2 pi / 20 to 2 pi / 4; the list
  // is not read.
  {"falling range", 20.f, 4.f, {0.f, 0.f, 0.f, 0.f, 0.f}, TWO_PI / 20, TWO_PI / 4, true},
  // A rising range: the summary has spaced the periods 4 .. 20 evenly; each converts alone.
  {"rising range", 4.f, 20.f, {4.f, 8.f, 12.f, 16.f, 20.f}, TWO_PI / 4, TWO_PI / 20, false},
  {"listed periods", 0.f, 0.f, {5.f, 7.f, 9.f, 11.f, 13.f}, TWO_PI / 5, TWO_PI / 13, false},
  {"first end alone", 10.f, 0.f, {5.f, 7.f, 9.f, 11.f, 13.f}, TWO_PI / 5, TWO_PI / 13, false},
};

class Sprf81Frequencies
  : public Sprf81
  , public ::testing::WithParamInterface<FrequencyCase> {};

TEST_P(Sprf81Frequencies, ConvertsPeriodsOrSpacesTheRange)
{
  const FrequencyCase& c = GetParam();
  add_heading(1.f, 0.f, 0.f);
  add_heading(1.f, 0.f, 90.f);
  set_spectrum({8.f, 9.f, 0.f, 0.f, 0.f, 0.f, 1.f});
  set_frq(5.f, c.T1, c.T2);
  for (int k = 1; k <= 5; ++k)
    SEAINP.FRQ(input::FRQ_HEAD + k) = c.periods[static_cast<std::size_t>(k - 1)];
  ASSERT_EQ(run(), 0);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(SEATAB.WAVFRQ(input::WAVFRQ_NOMG), 5.f);
  // The range ends as 2 pi / T, 0 for an end not given (2 pi in single precision).
  EXPECT_EQ(SEATAB.WAVFRQ(input::WAVFRQ_W1), c.T1 > 0.f ? 6.2831855f / c.T1 : 0.f);
  EXPECT_EQ(SEATAB.WAVFRQ(input::WAVFRQ_W2), c.T2 > 0.f ? 6.2831855f / c.T2 : 0.f);
  // Single precision of 2 pi and of each step: 1e-6 rad/s.
  for (int k = 1; k <= 5; ++k) {
    const double expected = c.even ? c.first + (k - 1) * (c.last - c.first) / 4.0
                                   : TWO_PI / c.periods[static_cast<std::size_t>(k - 1)];
    EXPECT_NEAR(SEATAB.WAVFRQ(input::WAVFRQ_HEAD + k), expected, 1e-6) << "frequency " << k;
  }
  EXPECT_EQ(SEATAB.WAVFRQ(input::WAVFRQ_HEAD + 6), 0.f); // nothing past the count
  EXPECT_EQ(SEATAB.NSEAST, 2);
  EXPECT_EQ(SEATAB.NSTAT, 10);
  EXPECT_EQ(SEATAB.SEASTF(2, input::SEASTF_NOMG), 5.f);
  EXPECT_EQ(SEATAB.SEASTF(2, input::SEASTF_HEADING), 90.f);
}
INSTANTIATE_TEST_SUITE_P(Ranges,
                         Sprf81Frequencies,
                         ::testing::ValuesIn(FREQUENCY_CASES),
                         test_support::CaseName());

TEST_F(Sprf81, MissingPeriodsAreInputErrors)
{
  add_heading(2.f, 0.f, 0.f);
  set_frq(4.f, 0.f, 0.f, {6.f, 0.f, 8.f, -1.f}); // two periods not given (or negative)
  SEAINP.AMP(1) = 1.f;
  EXPECT_EQ(run(), -1);
  const Lines expected = {
    "",
    "    *** ERROR: WAVE PERIOD NO.  2 ON CARD TYPE FRQ IS NOT GREATER THAN ZERO ***",
    "",
    "    *** ERROR: WAVE PERIOD NO.  4 ON CARD TYPE FRQ IS NOT GREATER THAN ZERO ***",
  };
  EXPECT_EQ(trimmed(lines()), expected);
  EXPECT_EQ(shell::LISPAG.LINES, 4);
  EXPECT_EQ(SEATAB.WAVFRQ(input::WAVFRQ_HEAD + 2),
            0.f); // no frequency for a missing period, never an infinite one
  EXPECT_EQ(SEATAB.WAVFRQ(input::WAVFRQ_HEAD + 4), 0.f);
  EXPECT_NEAR(SEATAB.WAVFRQ(input::WAVFRQ_HEAD + 3),
              TWO_PI / 8,
              1e-6); // single precision of 2 pi: 1e-6 rad/s
}

TEST_F(Sprf81, ARangeFromAZeroFrequencyIsAnInputError)
{
  // T2 alone spaces the frequencies evenly from 0: the first wave has no frequency (and an
  // infinite period), which is refused as a missing period is.
  add_heading(2.f, 0.f, 0.f);
  set_frq(5.f, 0.f, 5.f, {0.f, 0.f, 0.f, 0.f, 0.f});
  SEAINP.AMP(1) = 1.f;
  EXPECT_EQ(run(), -1);
  const Lines expected = {
    "",
    "    *** ERROR: WAVE FREQUENCY NO.  1 FROM THE PERIOD RANGE ON CARD TYPE FRQ IS NOT GREATER "
    "THAN ZERO ***",
  };
  EXPECT_EQ(trimmed(lines()), expected);
  EXPECT_EQ(shell::LISPAG.LINES, 2);
  EXPECT_NEAR(SEATAB.WAVFRQ(input::WAVFRQ_HEAD + 5), TWO_PI / 5, 1e-6); // the others as spaced
}

// ---------------------------------------------------------------------------------------------
// Counts: the lists hold 60 frequencies, a pass 960 load cases

struct CountCase {
  const char* name;
  int headings;
  float nomg;
  float T1, T2; // a range asks for evenly spaced frequencies
  int IERR;
  int NSTAT;     // after the preparation
  bool filled;   // the lists were filled
  Lines listing; // trimmed
};
void PrintTo(const CountCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

const CountCase COUNT_CASES[] = {
  {"960 load cases", 30, 32.f, 0.f, 0.f, 0, 960, true, {}},
  {"990 load cases",
   30,
   33.f,
   0.f,
   0.f,
   -1,
   990,
   true,
   {"",
    "    *** ERROR *** NUMBER OF SEASTATES TIMES FREQUENCIES IS TOO LARGE      NSTAT= 990   NSEAST=  "
    "30   NOMG=  33   MAXIMUM= 960"}},
  {"60 frequencies", 1, 60.f, 0.f, 0.f, 0, 60, true, {}},
  {"61 frequencies",
   1,
   61.f,
   0.f,
   0.f,
   -1,
   0,
   false,
   {"",
    "    *** ERROR: NUMBER OF FREQUENCIES NOMG=    61 ON CARD TYPE FRQ  EXCEEDS MAXIMUM VALUE OF  60 ***"}},
  {"one frequency", 2, 1.f, 0.f, 0.f, 0, 2, true, {}},
  {"one frequency with a range",
   2,
   1.f,
   20.f,
   4.f,
   -1,
   0,
   false,
   {"",
    "    *** ERROR: NUMBER OF FREQUENCIES NOMG=1 IS MEANINGLESS WITH A RANGE ON CARD TYPE FRQ ***"}},
  {"no frequency",
   2,
   0.f,
   0.f,
   0.f,
   -1,
   0,
   false,
   {"", "    *** ERROR: NUMBER OF FREQUENCIES NOMG=     0 ON CARD TYPE FRQ IS MEANINGLESS ***"}},
  {"negative count",
   2,
   -4.f,
   0.f,
   0.f,
   -1,
   0,
   false,
   {"", "    *** ERROR: NUMBER OF FREQUENCIES NOMG=    -3 ON CARD TYPE FRQ IS MEANINGLESS ***"}},
};

class Sprf81Counts
  : public Sprf81
  , public ::testing::WithParamInterface<CountCase> {};

TEST_P(Sprf81Counts, AcceptedWithinTheCapacitiesRefusedBeyond)
{
  const CountCase& c = GetParam();
  for (int i = 1; i <= c.headings; ++i)
    add_heading(2.f, 0.f, static_cast<float>(10 * i));
  set_frq(c.nomg, c.T1, c.T2);
  for (int k = 4; k <= SEAINP.FRQ_SIZE; ++k)
    SEAINP.FRQ(k) = 10.f;
  for (int k = 1; k <= SEAINP.AMP_SIZE; ++k)
    SEAINP.AMP(k) = 2.f;
  add_mprt(0.f, 0.f);
  EXPECT_EQ(run(), c.IERR);
  EXPECT_EQ(trimmed(lines()), c.listing);
  EXPECT_EQ(SEATAB.NSTAT, c.NSTAT);
  const int NOMG = static_cast<int>(c.nomg);
  if (c.filled) {
    EXPECT_EQ(SEATAB.NSEAST, c.headings);
    EXPECT_EQ(SEATAB.SEASTF(c.headings, input::SEASTF_NOMG), c.nomg);
    EXPECT_NEAR(SEATAB.WAVFRQ(input::WAVFRQ_HEAD + NOMG),
                TWO_PI / 10,
                1e-6); // single precision of 2 pi: 1e-6 rad/s
    EXPECT_EQ(SEATAB.WAVAMP(NOMG), 1.f);
    EXPECT_EQ(input::MEMLST.XMPRT(1, input::XMPRT_PRINT_CODE),
              static_cast<float>(c.NSTAT + c.headings + 1));
  } else {
    // Refused before any table is filled: no count beyond the lists reaches them.
    EXPECT_EQ(SEATAB.NSEAST, 0);
    for (int k = 1; k <= SEATAB.WAVFRQ.size(); ++k)
      EXPECT_EQ(SEATAB.WAVFRQ(k), 0.f) << "WAVFRQ " << k;
    for (int k = 1; k <= SEATAB.WAVAMP.size(); ++k)
      EXPECT_EQ(SEATAB.WAVAMP(k), 0.f) << "WAVAMP " << k;
    EXPECT_EQ(SEATAB.SEASTF(1, input::SEASTF_NOMG), 0.f);
    EXPECT_EQ(input::MEMLST.XMPRT(1, input::XMPRT_PRINT_CODE), -5.f);
  }
}
INSTANTIATE_TEST_SUITE_P(Limits,
                         Sprf81Counts,
                         ::testing::ValuesIn(COUNT_CASES),
                         test_support::CaseName());

// ---------------------------------------------------------------------------------------------
// Linearisation: spectrum words and amplitudes

TEST_F(Sprf81, StatisticalLinearisationTakesTheSpectrum)
{
  struct Case {
    const char* name;
    std::vector<float> spec;     // the seven SPEC values
    std::vector<float> expected; // WAVGEN words 3 and 9-14
  };
  const Case cases[] = {
    {"Pierson-Moskowitz: the values as given",
     {8.f, 9.f, 0.f, 0.f, 0.f, 0.f, 1.f},
     {1.f, 8.f, 9.f, 0.f, 0.f, 0.f, 0.f}},
    {"JONSWAP without its parameters: the defaults",
     {8.f, 9.f, 0.f, 0.f, 0.f, 0.f, 2.f},
     {2.f, 8.f, 9.f, 0.07f, 0.09f, 0.0081f, 3.3f}},
    {"JONSWAP with its parameters",
     {8.f, 9.f, 0.06f, 0.08f, 0.01f, 2.f, 2.f},
     {2.f, 8.f, 9.f, 0.06f, 0.08f, 0.01f, 2.f}},
    // Given from SPECTRUM_NOT_GIVEN (1E-6) on, as the summary lists them: 5E-4, below 1E-3,
    // is given.
    {"JONSWAP parameters of 5E-4: given",
     {8.f, 9.f, 5.0E-4f, 5.0E-4f, 5.0E-4f, 5.0E-4f, 2.f},
     {2.f, 8.f, 9.f, 5.0E-4f, 5.0E-4f, 5.0E-4f, 5.0E-4f}},
    {"JONSWAP parameters of 5E-7: not given",
     {8.f, 9.f, 5.0E-7f, 5.0E-7f, 5.0E-7f, 5.0E-7f, 2.f},
     {2.f, 8.f, 9.f, 0.07f, 0.09f, 0.0081f, 3.3f}},
  };
  for (const Case& c : cases) {
    input_test::reset_all();
    add_heading(1.f, 0.f, 0.f);
    set_frq(3.f, 0.f, 0.f, {5.f, 6.f, 7.f});
    SEAINP.AMP(1) = 4.f; // not used by statistical linearisation
    int k = 1;
    for (const float v : c.spec)
      SEAINP.SPECTR(k++) = v;
    EXPECT_EQ(run(), 0) << c.name;
    EXPECT_EQ(input::EXECTL.LINMET, 1) << c.name;
    EXPECT_EQ(SEATAB.WAVGEN(input::WAVGEN_ISPECT), c.expected[0]) << c.name;
    for (int w = 9; w <= 14; ++w)
      EXPECT_EQ(SEATAB.WAVGEN(w), c.expected[static_cast<std::size_t>(w - 8)])
        << c.name << " word " << w;
    for (int f = 1; f <= 3; ++f)
      EXPECT_EQ(SEATAB.WAVAMP(f), 1.f) << c.name;
    EXPECT_EQ(SEATAB.max_crest, 1.f) << c.name;
  }
}

TEST_F(Sprf81, LinearisationByWaveHeightsTakesHalfTheHeights)
{
  add_heading(2.f, 0.f, 0.f);
  set_frq(2.f, 0.f, 0.f, {6.f, 8.f});
  SEAINP.AMP(1) = 2.f;
  SEAINP.AMP(2) = 3.f;
  set_spectrum({8.f, 9.f, 0.f, 0.f, 0.f, 0.f, 2.f}); // not used
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(input::EXECTL.LINMET, 2);
  EXPECT_EQ(SEATAB.WAVAMP(1), 1.f);
  EXPECT_EQ(SEATAB.WAVAMP(2), 1.5f);
  EXPECT_EQ(SEATAB.max_crest, 1.5f);
  for (int w = 1; w <= 22; ++w)
    EXPECT_EQ(SEATAB.WAVGEN(w), 0.f) << "word " << w; // no spectrum words
}

TEST_F(Sprf81, NegativeHeightsAndOtherMethodsLeaveNoCrest)
{
  add_heading(2.f, 0.f, 0.f);
  set_frq(2.f, 0.f, 0.f, {6.f, 8.f});
  SEAINP.AMP(1) = -2.f;
  SEAINP.AMP(2) = -3.f;
  SEATAB.max_crest = 7.f;
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(SEATAB.WAVAMP(1), -1.f);
  EXPECT_EQ(SEATAB.max_crest, 0.f);

  input_test::reset_all();
  add_heading(3.f, 0.f, 0.f); // neither method: no amplitudes
  set_frq(2.f, 0.f, 0.f, {6.f, 8.f});
  SEAINP.AMP(1) = 2.f;
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(input::EXECTL.LINMET, 3);
  EXPECT_EQ(SEATAB.WAVAMP(1), 0.f);
  EXPECT_EQ(SEATAB.max_crest, 0.f);
  EXPECT_EQ(SEATAB.NSTAT, 2);
}

TEST_F(Sprf81, AnotherSpectrumTypeEndsThePreparationAtOnce)
{
  add_current_table(4.f);
  add_heading(1.f, 9.f, 0.f); // an undefined table too: not reached
  set_frq(3.f, 0.f, 0.f, {5.f, 6.f, 7.f});
  set_spectrum({8.f, 9.f, 0.01f, 0.02f, 0.03f, 0.04f, 3.f});
  EXPECT_EQ(run(), -1);
  const Lines expected = {
    "",
    "  ***ERROR IN SUBROUTINE SPRF81:",
    "     ISPECT SHOULD BE EQUAL TO 1 OR 2,      BUT ARE NOW   3",
  };
  EXPECT_EQ(trimmed(lines()), expected);
  EXPECT_EQ(shell::LISPAG.LINES, 3);
  EXPECT_EQ(SEATAB.WAVGEN(input::WAVGEN_ISPECT), 3.f);
  EXPECT_EQ(SEATAB.WAVGEN(input::WAVGEN_SIGMAA), 0.01f); // copied before the type is judged
  EXPECT_EQ(SEATAB.WAVGEN(input::WAVGEN_GAMMA), 0.04f);
  EXPECT_EQ(SEATAB.NSEAST, 0);
  EXPECT_EQ(SEATAB.WAVFRQ(input::WAVFRQ_NOMG), 0.f);
  EXPECT_EQ(SEATAB.NSTAT, 0);
}

// ---------------------------------------------------------------------------------------------
// Current tables and print codes

TEST_F(Sprf81, CurrentTablesByPositionAndUndefinedOnesListed)
{
  add_current_table(7.f);
  add_current_table(3.f);
  add_heading(1.f, 3.f, 0.f);
  add_heading(1.f, 5.f, 30.f); // no such table
  add_heading(1.f, -2.f, 60.f);
  add_heading(1.f, 7.f, 90.f);
  set_spectrum({8.f, 9.f, 0.f, 0.f, 0.f, 0.f, 1.f});
  set_frq(2.f, 0.f, 0.f, {6.f, 8.f});
  EXPECT_EQ(run(), -1);
  const Lines expected = {"", "    *** ERROR:UNDEFINED CURRENT TABLE NUMBER  2TH CARD *SEAFRQ *"};
  EXPECT_EQ(trimmed(lines()), expected);
  EXPECT_EQ(shell::LISPAG.LINES, 2);
  EXPECT_EQ(SEATAB.SEASTF(1, input::SEASTF_CURRENT), 2.f);
  EXPECT_EQ(SEATAB.SEASTF(3, input::SEASTF_CURRENT), -2.f); // none: the number given is kept
  EXPECT_EQ(SEATAB.SEASTF(4, input::SEASTF_CURRENT), 1.f);
  EXPECT_EQ(SEATAB.NSTAT, 8); // the rest prepared
  EXPECT_NEAR(SEATAB.WAVFRQ(input::WAVFRQ_HEAD + 2),
              TWO_PI / 8,
              1e-6); // single precision of 2 pi: 1e-6 rad/s
}

TEST_F(Sprf81, PrintCodesCountOneStepPerFrequency)
{
  // Three headings of four frequencies: NSTAT 12, NSEAST 3.
  for (const float heading : {0.f, 45.f, 90.f})
    add_heading(2.f, 0.f, heading);
  set_frq(4.f, 0.f, 0.f, {5.f, 6.f, 7.f, 8.f});
  struct Case {
    float sea, step;
    float code;
  };
  const Case cases[] = {
    {2.f, 3.f, 7.f},  // frequency 3 of heading 2: 4 + 3
    {2.f, 0.f, 14.f}, // every load case of heading 2: NSTAT + 2
    {0.f, 0.f, 16.f}, // every load case: NSTAT + NSEAST + 1
    {0.f, 2.f, 18.f}, // frequency 2 of every heading: 16 + 2
    {3.f, 4.f, 12.f}, // the last load case
    {2.f, 5.f, -5.f}, // no fifth frequency: the code stays
    {4.f, 1.f, -5.f}, // no fourth heading
    {0.f, 5.f, -5.f},
  };
  for (const Case& c : cases)
    add_mprt(c.sea, c.step);
  EXPECT_EQ(run(), 0);
  for (int k = 1; k <= static_cast<int>(std::size(cases)); ++k)
    EXPECT_EQ(input::MEMLST.XMPRT(k, input::XMPRT_PRINT_CODE), cases[k - 1].code)
      << cases[k - 1].sea << " " << cases[k - 1].step;
}

TEST_F(Sprf81, ClearsWhatAnEarlierPreparationLeft)
{
  SEATAB.SEAST(50, input::SEAST_CURRENT) = 4.f;
  SEATAB.SEAST(50, input::SEAST_LOAD_FLAG) = 4.f; // past the columns of the frequency domain: kept
  SEATAB.WAVFRQ(63) = 4.f;
  SEATAB.WAVAMP(60) = 4.f;
  add_heading(2.f, 0.f, 0.f);
  set_frq(1.f, 0.f, 0.f, {6.f});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(SEATAB.SEAST(50, input::SEAST_CURRENT), 0.f);
  EXPECT_EQ(SEATAB.SEAST(50, input::SEAST_LOAD_FLAG), 4.f);
  EXPECT_EQ(SEATAB.WAVFRQ(63), 0.f);
  EXPECT_EQ(SEATAB.WAVAMP(60), 0.f);
}

// ---------------------------------------------------------------------------------------------
// Traces

TEST_F(Sprf81, TracesInputAndOutputByPrintLevel)
{
  shell::SAFE.IPRSW() = 5;
  add_heading(2.f, 0.f, 30.f);
  set_frq(2.f, 0.f, 0.f, {5.f, 10.f});
  SEAINP.AMP(1) = 2.f;
  SEAINP.AMP(2) = 4.f;
  add_mprt(1.f, 2.f);
  EXPECT_EQ(run(), 0);
  const std::string Z = " 0.0000E+00";
  std::string zeros10;
  for (int i = 0; i < 10; ++i)
    zeros10 += Z;
  const std::string pad(11, ' ');
  const Lines expected = {
    "",
    " ENTERING SUBROUTINE SPRF81",
    "    WITH COMMON INPUT PARAMETERS:",
    "    SEAFRQ:  2.000    " + Z + "  30.00    " + Z + Z,
    "    FRQ   :  2.000    " + Z + Z + "  5.000      10.00    " + Z + Z + Z + Z + Z,
    pad + zeros10,
    pad + zeros10,
    pad + Z + Z + Z,
    "    AMP   :  2.000      4.000    " + Z + Z + Z + Z + Z + Z + Z + Z,
    pad + zeros10,
    pad + zeros10,
    "    SPECTR:" + Z + Z + Z + Z + Z + Z + Z,
    "",
    " LEAVING SUBROUTINE SPRF81",
    "    WITH COMMON OUTPUT PARAMETERS:",
    "    LINMET=2",
    "    SEASTF:" + Z + Z + Z + Z + Z + Z + "  2.000      30.00",
    "    WAVFRQ:  2.000    " + Z + Z + "  1.257     0.6283",
    "    WAVAMP:  1.000      2.000",
    "    WAVGEN:" + zeros10,
    pad + zeros10,
    "    XMPRT :  3.000    " + Z + Z + Z + Z + "  2.000",
  };
  EXPECT_EQ(trimmed(lines()), trimmed(expected));
  EXPECT_EQ(shell::LISPAG.LINES, 0); // traces are not counted
}

} // namespace

} // namespace input_sprf81_test
