// sprs81_test.cpp: the time-domain sea-state preparation: the number of time samples with its
// limits, the outline of the simulation grid, the simulation words and the tabulated spectrum,
// the load simulation with its saving switches and print codes, restore and save-and-stop, and
// the traces.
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
#include "input/sprs81.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace input_sprs81_test {

namespace {

using Lines = std::vector<std::string>;
using input::SEAINP;
using input::SEATAB;
using input_test::add_current_table;
using input_test::add_mprt;
using input_test::trimmed;

//! The SEAS values: ISFSAV, LISGEN, ISPECT, NELDIR, approach angle, SIMLEN, SEED, TCUT,
//! TimeStep.
struct Seas {
  // The fields are floats because they go word for word onto the card array SEASIM. In the tests
  // below 0 runs the whole preparation, 2 takes the generated sea from the save file and 3 stops
  // after saving.
  float ISFSAV = 0.f;
  float LISGEN = 1.f;
  float ISPECT = 1.f;
  float NELDIR = 1.f;
  float angle = 15.f;
  // With TCUT 0.5 and no time step the sample interval is 0.25 s, so the default 600 s give 2400
  // samples and the exponent 12. Tests that expect 12 rest on these defaults.
  float SIMLEN = 600.f;
  float SEED = 4711.f;
  float TCUT = 0.5f;
  float TimeStep = 0.f;
};

// Fills the nine SEASIM words and the control values read beside them. SPECTR, ERG, GRID and FRQ
// are left alone, so a test sets those itself, before or after this call.
void set_seas(const Seas& s)
{
  // The order here is the word order of the card: position i - 1 becomes SEASIM word i. A field
  // added or moved in Seas must be matched here by hand.
  const float v[9] = {
    s.ISFSAV, s.LISGEN, s.ISPECT, s.NELDIR, s.angle, s.SIMLEN, s.SEED, s.TCUT, s.TimeStep};
  for (int i = 1; i <= 9; ++i)
    SEAINP.SEASIM(i) = v[i - 1];
  input::INPCNT.SEAS_count = 1;
  // The switch is held a second time as an integer. Adding 0.1 before the cut makes 2.0 give 2 and
  // also lifts a value just short of a whole number, such as 2.95, to 3.
  input::EXECTL.ISFSAV = static_cast<int>(s.ISFSAV + 0.1f);
  // The time-domain tests run with 3 here, where the frequency-domain tests set 2.
  input::EXECTL.LOADFS = 3;
}

//! The LOAS values: start, length, increment, current table, rotation angle, LOACON, MEMCON.
void set_loas(std::initializer_list<float> values)
{
  // The count is set, not raised, so a repeated call still stands for one card. Values past the
  // end of the list keep what the words held before, which is why the tests pass all seven.
  input::INPCNT.LOAS_count = 1;
  int k = 1;
  for (const float v : values)
    SEAINP.SIMLOA(k++) = v;
}

// The input blocks are globals shared by all tests of the program, so this fixture puts them back
// to a known state before each test and gives the error code as a return value.
class Sprs81 : public test_support::ListingTest {
protected:
  void SetUp() override
  {
    input_test::reset_all();
    // Print level 0 keeps the traces out of the listing, so tests can compare it with the error
    // lines alone. The trace test raises the level after this has run.
    shell::SAFE.IPRSW() = 0;
    // An override replaces the base version, so the listing set-up has to be called by name;
    // without it the base fixture would not be prepared.
    ListingTest::SetUp();
  }
  int run()
  {
    // Starting from 0 means that a preparation that finds no error and leaves the code alone reads
    // as accepted. Refusals show as -1.
    int IERR = 0;
    input::SPRS81(IERR);
    return IERR;
  }
};

// ---------------------------------------------------------------------------------------------
// Number of time samples

struct SampleCase {
  const char* name;
  float SIMLEN, TCUT, TimeStep;
  // A value of 0 is also the right exponent for a single sample, so the listing, not this field,
  // tells a refusal from the one-interval case.
  int n;         // WAVGEN word 15; 0 when refused
  Lines listing; // trimmed; an error when the request is refused
};
// GoogleTest finds this by the namespace of its argument, so it has to stay beside SampleCase. It
// makes a failing case show its name instead of the raw bytes of the struct.
void PrintTo(const SampleCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

// The limit is the capacity times the sample interval: 8192 samples of 0.25 s are 2048 s. It must
// stand above SAMPLE_CASES, which copies it while the file's constants are initialised in order.
const Lines TOO_LONG_2048 = {
  "",
  "    *** ERROR: SIMULATION LENGTH TOO LONG ***",
  "               MAXIMUM SIMULATION LENGTH WITH PRESENT SEASTATE IS:     2048.000",
};
// Here 262144 samples of 0.5 s give 131072 s. The larger capacity applies because the case has a
// time step and so uses direct summation.
const Lines TOO_LONG_131072 = {
  "",
  "    *** ERROR: SIMULATION LENGTH TOO LONG ***",
  "               MAXIMUM SIMULATION LENGTH WITH PRESENT SEASTATE IS:   131072.000",
};

// The counts: d the sample interval, N = int(SIMLEN / d), n from ln N / ln 2, one more when
// d 2^n falls short of SIMLEN; 2^n samples of d cover SIMLEN.
const SampleCase SAMPLE_CASES[] = {
  // d 0.25, N 2400, n 11, 512 s short of 600: 12 (4096 samples, 1024 s).
  {"grid 600 s", 600.f, 0.5f, 0.f, 12, {}},
  {"grid 512 s exactly", 512.f, 0.5f, 0.f, 11, {}},
  // Direct summation at the time step: N 1000, n 9, 51.2 s short: 10 (102.4 s).
  {"direct 100 s", 100.f, 0.5f, 0.1f, 10, {}},
  // d 2, N 500, n 8, 512 s short of 1000: 9.
  {"grid 1000 s", 1000.f, 4.f, 0.f, 9, {}},
  // d 0.25, N 4000, n 11, then 12.
  {"direct 1000 s", 1000.f, 0.5f, 0.25f, 12, {}},
  // The grid simulation holds 2^13 samples: 2048 s at d 0.25.
  {"grid at its capacity", 2048.f, 0.5f, 0.f, 13, {}},
  {"grid past its capacity", 2048.5f, 0.5f, 0.f, 0, TOO_LONG_2048},
  // The direct summation holds 2^18 samples: 131072 s at d 0.5.
  {"direct at its capacity", 131072.f, 1.f, 0.5f, 18, {}},
  {"direct past its capacity", 131073.f, 1.f, 0.5f, 0, TOO_LONG_131072},
  // One sample interval: one sample, 2^0.
  {"one interval", 0.25f, 0.5f, 0.f, 0, {}},
  {"shorter than one interval",
   0.2f,
   0.5f,
   0.f,
   0,
   {"", "    *** ERROR: THE SIMULATION LENGTH IS SHORTER THAN ONE TIME INCREMENT ***"}},
  {"no cut-off period",
   600.f,
   0.f,
   0.f,
   0,
   {"", "    *** ERROR: THE VALUE OF TCUT IS MEANINGLESS ***"}},
  // With a time step the cut-off period plays no part.
  {"time step without cut-off period", 100.f, 0.f, 0.1f, 10, {}},
};

// The second base only adds GetParam; the resetting and run() come from Sprs81, so every row
// starts from cleared blocks.
class Sprs81Samples
  : public Sprs81
  , public ::testing::WithParamInterface<SampleCase> {};

// Each row changes the length, the cut-off period and the time step and leaves the other sea
// values at their defaults, so a difference in the exponent comes from these three.
TEST_P(Sprs81Samples, SmallestPowerOfTwoThatCoversTheLength)
{
  const SampleCase& c = GetParam();
  Seas s;
  s.SIMLEN = c.SIMLEN;
  s.TCUT = c.TCUT;
  s.TimeStep = c.TimeStep;
  set_seas(s);
  // Without the replacement word 15 would read 99, so even the rows that expect 0 show that the
  // word was really written or cleared and not just copied from the card.
  SEAINP.SPECTR(input::SPECTR_TYPE) =
    99.f; // the seventh spectrum value, which the exponent replaces
  // An all-zero load simulation names no current table and asks for no steps, so it adds no error
  // of its own to the code and listing judged below.
  set_loas({0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f});
  // An empty listing doubles as the mark of an accepted row. A new refused row therefore needs its
  // error lines, or the test would expect 0.
  EXPECT_EQ(run(), c.listing.empty() ? 0 : -1);
  EXPECT_EQ(trimmed(lines()), c.listing);
  EXPECT_EQ(SEATAB.WAVGEN(input::WAVGEN_FFT_EXPONENT), static_cast<float>(c.n));
  // The page counter must move by the number of lines written, blank ones included: 4 for a length
  // that is too long, 2 for the other refusals and 0 for an accepted row.
  EXPECT_EQ(shell::LISPAG.LINES, static_cast<int>(c.listing.size()));
}
// GoogleTest needs a distinct name for each instance, so the names in the table must stay
// different from one another.
INSTANTIATE_TEST_SUITE_P(Lengths,
                         Sprs81Samples,
                         ::testing::ValuesIn(SAMPLE_CASES),
                         test_support::CaseName());

// ---------------------------------------------------------------------------------------------
// Grid outline and simulation words

TEST_F(Sprs81, GridOutlineHasFiveCornersOnTheCircle)
{
  // The corners lie 72 degrees apart and are stored as pairs, x in the odd words and y in the even
  // ones. Words 3 and 4, for example, are 100 cos 128 = -61.5661 and 100 sin 128 = 78.8011.
  set_seas(Seas{});
  SEAINP.GRID(input::GRID_RADMAX) = 100.f;
  SEAINP.GRID(input::GRID_SPACING) = 7.f;
  set_loas({0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f});
  EXPECT_EQ(run(), 0);
  // RADMAX (cos a, sin a) at a = 200, 128, 56, -16 and -88 degrees; single precision of the
  // angle and of cos and sin: 1e-4 m at 100 m.
  const double expected[10] = {
    -93.9693, -34.2020, -61.5661, 78.8011, 55.9193, 82.9038, 96.1262, -27.5637, 3.4899, -99.9391};
  for (int k = 1; k <= 10; ++k)
    EXPECT_NEAR(SEATAB.XYCORN(k), expected[k - 1], 1e-4) << "XYCORN " << k;
  // The spacing is kept among the load simulation words and not with the corners. It is copied
  // without arithmetic, so an exact comparison holds.
  EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_GRID_SPACING), 7.f);
}

// Follows the card values into WAVGEN: the sea words, the spectrum with its defaults, the exponent
// and the energy parts. The cases differ in spectrum type, number of directions and JONSWAP
// values.
TEST_F(Sprs81, SimulationWordsSpectrumAndDirections)
{
  struct Case {
    const char* name;
    float ISPECT, NELDIR;
    std::vector<float> spec;     // SPEC values 1-7
    // The eleven values skip word 15, which holds the exponent. That is why the seventh SPEC
    // value, 5 in the first two cases, turns up nowhere in this list.
    std::vector<float> expected; // WAVGEN words 9-14 and 16-20
  };
  const Case cases[] = {
    {"long-crested: all energy in the main direction, whatever ERG says",
     1.f,
     1.f,
     {6.f, 8.f, 0.f, 0.f, 0.f, 0.f, 5.f},
     {6.f, 8.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f}},
    {"short-crested: the energy parts",
     1.f,
     5.f,
     {6.f, 8.f, 0.f, 0.f, 0.f, 0.f, 5.f},
     {6.f, 8.f, 0.f, 0.f, 0.f, 0.f, 0.4f, 0.3f, 0.1f, 0.1f, 0.1f}},
    {"JONSWAP without its parameters: the defaults",
     2.f,
     1.f,
     {6.f, 8.f, 0.f, 0.f, 0.f, 0.f, 0.f},
     {6.f, 8.f, 0.07f, 0.09f, 0.0081f, 3.3f, 1.f, 0.f, 0.f, 0.f, 0.f}},
    {"JONSWAP with its parameters",
     2.f,
     1.f,
     {6.f, 8.f, 0.06f, 0.08f, 0.01f, 2.f, 0.f},
     {6.f, 8.f, 0.06f, 0.08f, 0.01f, 2.f, 1.f, 0.f, 0.f, 0.f, 0.f}},
    // Given from SPECTRUM_NOT_GIVEN (1E-6) on, as the summary lists them: 5E-4, below 1E-3,
    // is given (a SIGMAA of 0.0005 taken as 0.07 here moved the base shear by 14 %).
    {"JONSWAP parameters of 5E-4: given",
     2.f,
     1.f,
     {6.f, 8.f, 5.0E-4f, 5.0E-4f, 5.0E-4f, 5.0E-4f, 0.f},
     {6.f, 8.f, 5.0E-4f, 5.0E-4f, 5.0E-4f, 5.0E-4f, 1.f, 0.f, 0.f, 0.f, 0.f}},
    {"JONSWAP parameters of 5E-7: not given",
     2.f,
     1.f,
     {6.f, 8.f, 5.0E-7f, 5.0E-7f, 5.0E-7f, 5.0E-7f, 0.f},
     {6.f, 8.f, 0.07f, 0.09f, 0.0081f, 3.3f, 1.f, 0.f, 0.f, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    // SetUp runs once for the whole test, not once per case, so each pass has to clear the blocks
    // itself or it would inherit the words of the case before.
    input_test::reset_all();
    Seas s;
    s.ISPECT = c.ISPECT;
    s.NELDIR = c.NELDIR;
    s.TimeStep = 0.125f;
    set_seas(s);
    // The parts add up to 1. They are on the card in every case, also with one direction, where
    // the expected words are 1, 0, 0, 0, 0 and show that the card is then not used.
    const float erg[5] = {0.4f, 0.3f, 0.1f, 0.1f, 0.1f};
    for (int k = 1; k <= 5; ++k)
      SEAINP.ERG(k) = erg[k - 1];
    for (int k = 1; k <= 7; ++k)
      SEAINP.SPECTR(k) = c.spec[static_cast<std::size_t>(k - 1)];
    set_loas({0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f});
    EXPECT_EQ(run(), 0) << c.name;
    // The first eight words are plain copies. The ninth card value, the time step, cannot follow
    // them because word 9 holds the first spectrum value, so it is checked under its own index.
    for (int w = 1; w <= 8; ++w)
      EXPECT_EQ(SEATAB.WAVGEN(w), SEAINP.SEASIM(w)) << c.name << " word " << w;
    EXPECT_EQ(SEATAB.WAVGEN(input::WAVGEN_TIME_STEP), 0.125f) << c.name;
    for (int w = 9; w <= 14; ++w)
      EXPECT_EQ(SEATAB.WAVGEN(w), c.expected[static_cast<std::size_t>(w - 9)])
        << c.name << " word " << w;
    // The offset is 10 here and 9 above because word 15 is left out of the list: word 16 takes
    // element 6 and word 20 takes element 10.
    for (int w = 16; w <= 20; ++w)
      EXPECT_EQ(SEATAB.WAVGEN(w), c.expected[static_cast<std::size_t>(w - 10)])
        << c.name << " word " << w;
    // The logarithm first gives 12, and 4096 samples of 0.125 s cover just 512 s, so the exponent
    // goes up by one; 8192 samples cover 1024 s.
    EXPECT_EQ(SEATAB.WAVGEN(input::WAVGEN_FFT_EXPONENT), 13.f)
      << c.name; // 600 s at 0.125 s: 4800, then 8192 samples
    EXPECT_EQ(SEATAB.NSEAST, 1);
  }
}

// With spectrum type 3, which the frequency-domain preparation refuses, the spectrum comes from
// the FRQ and AMP values. The same count limits apply to this table.
TEST_F(Sprs81, TabulatedSpectrum)
{
  struct Case {
    const char* name;
    float nomg, w1, w2;
    int IERR;
    // An empty list also steers the loop below: it selects the check that the tables stayed zero.
    std::vector<float> frequencies; // WAVFRQ words 4 on; empty when refused
  };
  const Case cases[] = {
    {"listed frequencies", 4.f, 0.f, 0.f, 0, {0.3f, 0.5f, 0.9f, 1.3f}},
    {"a range: evenly spaced", 4.f, 0.2f, 0.8f, 0, {0.2f, 0.4f, 0.6f, 0.8f}},
    {"one frequency", 1.f, 0.f, 0.f, 0, {0.3f}},
    {"one frequency with a range", 1.f, 0.2f, 0.8f, -1, {}},
    {"61 frequencies", 61.f, 0.f, 0.f, -1, {}},
  };
  for (const Case& c : cases) {
    input_test::reset_all();
    Seas s;
    s.ISPECT = 3.f;
    set_seas(s);
    SEAINP.FRQ(input::FRQ_NOMG) = c.nomg;
    // In this use the two range words carry frequencies, not periods. They arrive in WAVFRQ
    // unchanged, with no division of 2 pi by the value, so 0.2 to 0.8 in four steps gives 0.2,
    // 0.4, 0.6, 0.8.
    SEAINP.FRQ(input::FRQ_T1) = c.w1;
    SEAINP.FRQ(input::FRQ_T2) = c.w2;
    // The list is filled in every case. In the range case it differs from the expected
    // frequencies, which shows that a range takes precedence over it.
    const float listed[4] = {0.3f, 0.5f, 0.9f, 1.3f};
    for (int k = 1; k <= 4; ++k)
      SEAINP.FRQ(input::FRQ_HEAD + k) = listed[k - 1];
    // Numbering the whole array makes a shifted or halved value visible. The ordinates are taken
    // as given, unlike wave heights in the frequency domain, which are halved.
    for (int k = 1; k <= SEAINP.AMP_SIZE; ++k)
      SEAINP.AMP(k) = static_cast<float>(k);
    SEAINP.SPECTR(input::SPECTR_HS) = 6.f; // HS and TZ are the spectrum's own, not the SPEC card's
    SEAINP.SPECTR(input::SPECTR_TZ) = 8.f;
    set_loas({0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f});
    EXPECT_EQ(run(), c.IERR) << c.name;
    // Checked before the branch on refusal, so it holds for refused tables as well as accepted
    // ones.
    EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_HS), 0.f) << c.name;
    EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_TZ), 0.f) << c.name;
    if (c.frequencies.empty()) {
      // Nothing of a refused table is written.
      for (int k = 1; k <= SEATAB.WAVFRQ.size(); ++k)
        EXPECT_EQ(SEATAB.WAVFRQ(k), 0.f) << c.name << " WAVFRQ " << k;
      for (int k = 1; k <= SEATAB.WAVAMP.size(); ++k)
        EXPECT_EQ(SEATAB.WAVAMP(k), 0.f) << c.name << " WAVAMP " << k;
      continue;
    }
    EXPECT_EQ(SEATAB.WAVFRQ(input::WAVFRQ_NOMG), c.nomg) << c.name;
    EXPECT_EQ(SEATAB.WAVFRQ(input::WAVFRQ_W1), c.w1) << c.name;
    EXPECT_EQ(SEATAB.WAVFRQ(input::WAVFRQ_W2), c.w2) << c.name;
    const int NOMG = static_cast<int>(c.frequencies.size());
    for (int k = 1; k <= NOMG; ++k) {
      // The spacing (0.6 / 3) in single precision: 1e-6 rad/s.
      EXPECT_NEAR(
        SEATAB.WAVFRQ(input::WAVFRQ_HEAD + k), c.frequencies[static_cast<std::size_t>(k - 1)], 1e-6)
        << c.name << " frequency " << k;
      EXPECT_EQ(SEATAB.WAVAMP(k), static_cast<float>(k)) << c.name;
    }
    // AMP holds 5 at position 5, yet WAVAMP(5) is 0 after four frequencies, so copying ends at the
    // count and not at the end of the card array.
    EXPECT_EQ(SEATAB.WAVAMP(NOMG + 1), 0.f) << c.name; // nothing past the count
  }
  // The reset in the loop clears the input blocks but not the listing, so the messages of both
  // refused cases stand here together, in the order of the table.
  const Lines lis = trimmed(lines());
  const Lines expected = {
    "",
    "    *** ERROR: NUMBER OF FREQUENCIES NOMG=1 IS MEANINGLESS WITH A RANGE ON CARD TYPE FRQ ***",
    "",
    "    *** ERROR: NUMBER OF FREQUENCIES NOMG=    61 ON CARD TYPE FRQ  EXCEEDS MAXIMUM VALUE OF  60 ***",
  };
  EXPECT_EQ(lis, expected);
}

// ---------------------------------------------------------------------------------------------
// Load simulation

TEST_F(Sprs81, LoadSimulationWords)
{
  // A table's position is the order in which it was added: number 8 is first and number 2 second.
  add_current_table(8.f);
  add_current_table(2.f);
  set_seas(Seas{});
  // Type 1 passes these two on to the load simulation words, whereas the tabulated type leaves
  // them 0.
  SEAINP.SPECTR(input::SPECTR_HS) = 6.f;
  SEAINP.SPECTR(input::SPECTR_TZ) = 8.f;
  set_loas({12.f, 100.f, 0.3f, 2.f, 30.f, 0.f, 0.f});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_ROTATION), 30.f);
  EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_START), 12.f);
  EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_HS), 6.f);
  EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_TZ), 8.f);
  EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_SIMTIM), 100.f);
  // 100 / 0.3 = 333.33: 333 steps.
  EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_STEPS), 333.f);
  EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_INCREMENT), 0.3f);
  // The load case count is the number of whole steps; the remaining third of an increment is
  // dropped.
  EXPECT_EQ(SEATAB.NSTAT, 333);
  EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_CURRENT), 2.f); // table number 2 is at position 2
  EXPECT_TRUE(lines().empty());
}

TEST_F(Sprs81, LoadSimulationLeftToTheSimulation)
{
  struct Case {
    const char* name;
    float start, length, increment, current;
    // These are the start, the number of steps and the current table as expected. They have their
    // own fields because they can differ from the card; length and increment are compared with the
    // card directly.
    float word2, word6, word8;
    int NSTAT;
  };
  const Case cases[] = {
    // Neither length nor increment: words 5-7 and NSTAT for the simulation to fill.
    {"no length, no increment", 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0},
    {"length alone", 0.f, 100.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0},
    {"increment alone", 0.f, 0.f, 0.5f, -3.f, 0.f, 0.f, -3.f, 0},
    {"a start too small to count", 5e-7f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0},
    {"length a whole number of increments", 0.f, 1.f, 0.1f, 0.f, 0.f, 10.f, 0.f, 10},
  };
  for (const Case& c : cases) {
    input_test::reset_all();
    set_seas(Seas{});
    set_loas({c.start, c.length, c.increment, c.current, 0.f, 0.f, 0.f});
    EXPECT_EQ(run(), 0) << c.name;
    EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_START), c.word2) << c.name;
    EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_SIMTIM), c.length) << c.name;
    // Steps need both a length and an increment. For 1 and 0.1 the single-precision 0.1 lies
    // slightly above a tenth, so the exact quotient is just under 10. Cutting it without rounding
    // would lose a step, and 10 is required.
    EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_STEPS), c.word6) << c.name;
    EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_INCREMENT), c.increment) << c.name;
    // A negative number such as -3 names no table: it is not looked up, gives no error and is kept
    // as it stands.
    EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_CURRENT), c.word8) << c.name;
    EXPECT_EQ(SEATAB.NSTAT, c.NSTAT) << c.name;
  }
}

// An unknown table makes the run fail with -1, but the word still holds the number from the card
// instead of a position.
TEST_F(Sprs81, UndefinedCurrentTableIsListed)
{
  add_current_table(8.f);
  set_seas(Seas{});
  set_loas({0.f, 0.f, 0.f, 5.f, 0.f, 0.f, 0.f});
  EXPECT_EQ(run(), -1);
  const Lines expected = {"", "    *** ERROR:UNDEFINED CURRENT TABLE NUMBER ON LOASIM CARD"};
  EXPECT_EQ(trimmed(lines()), expected);
  EXPECT_EQ(shell::LISPAG.LINES, 2);
  EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_CURRENT), 5.f); // the number kept
}

// The switches and the loads files act on each other both ways. Without loads files a switch of 1
// falls to 0, while 2 and 3 stay; with both switches 0 the loads files are turned off.
struct SavingCase {
  const char* name;
  float LOACON, MEMCON;
  int ILFSAV;
  float loacon, memcon; // SEASTS words 9 and 10
  int ILFSAV_after;
};
void PrintTo(const SavingCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

const SavingCase SAVING_CASES[] = {
  {"nothing saved: no loads files", 0.f, 0.f, 1, 0.f, 0.f, 0},
  {"no loads files: no load series", 1.f, 0.f, 0, 0.f, 0.f, 0},
  {"no loads files: no member series", 0.f, 1.f, 0, 0.f, 0.f, 0},
  {"loads files with both series", 1.f, 1.f, 1, 1.f, 1.f, 1},
  {"other switches stay without loads files", 2.f, 3.f, 0, 2.f, 3.f, 0},
  {"nothing saved and no loads files asked for", 0.f, 0.f, 0, 0.f, 0.f, 0},
  {"switches as integer parts plus 0.1", 0.95f, 1.85f, 2, 1.f, 1.f, 2},
};

class Sprs81Saving
  : public Sprs81
  , public ::testing::WithParamInterface<SavingCase> {};

TEST_P(Sprs81Saving, SwitchesAndLoadsFiles)
{
  const SavingCase& c = GetParam();
  set_seas(Seas{});
  // Set directly because set_seas does not touch it; it must be in place before run(), which may
  // change it.
  input::EXECTL.ILFSAV = c.ILFSAV;
  set_loas({0.f, 0.f, 0.f, 0.f, 0.f, c.LOACON, c.MEMCON});
  add_mprt(2.f, 1.f);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_LOACON), c.loacon);
  EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_MEMCON), c.memcon);
  EXPECT_EQ(input::EXECTL.ILFSAV, c.ILFSAV_after);
  // The mark depends on the member switch being 3. It is 1 here although the entry names sea state
  // 2, so it is a flag and not a load case number; -5 is the code of an untouched entry.
  EXPECT_EQ(input::MEMLST.XMPRT(1, input::XMPRT_PRINT_CODE), c.memcon == 3.f ? 1.f : -5.f);
}
INSTANTIATE_TEST_SUITE_P(Switches,
                         Sprs81Saving,
                         ::testing::ValuesIn(SAVING_CASES),
                         test_support::CaseName());

TEST_F(Sprs81, MemberSeriesMarkEveryPrintEntryOfASeaState)
{
  set_seas(Seas{});
  set_loas({0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 3.f});
  add_mprt(1.f, 0.f);
  add_mprt(0.f, 4.f);   // no sea state: untouched
  add_mprt(0.85f, 0.f); // 0.95: integer part 0
  // In single precision 0.9 + 0.1 rounds to exactly 1 and is cut to 1. In double precision the sum
  // of the same two floats stays just below 1 and would be cut to 0.
  add_mprt(0.9f, 2.f);  // 1.0: sea state 1
  EXPECT_EQ(run(), 0);
  const float expected[4] = {1.f, -5.f, -5.f, 1.f};
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(input::MEMLST.XMPRT(k, input::XMPRT_PRINT_CODE), expected[k - 1]) << k;
}

// ---------------------------------------------------------------------------------------------
// Restore, save and stop, clearing

TEST_F(Sprs81, RestoreTakesTheGenerationFromTheSaveFile)
{
  Seas s;
  s.ISFSAV = 2.f;
  s.LISGEN = 4.f;
  // At the default interval of 0.25 s anything above 2048 s would normally be refused, so a return
  // of 0 shows that the length check is passed over.
  s.SIMLEN = 1e9f; // not judged: the saved sea has its own length
  set_seas(s);
  SEAINP.GRID(input::GRID_RADMAX) = 100.f;
  SEAINP.SPECTR(input::SPECTR_HS) = 6.f;
  set_loas({0.f, 50.f, 0.5f, 0.f, 10.f, 1.f, 0.f});
  // Needed for the last check of this test: without loads files the load series switch of 1 would
  // be set to 0.
  input::EXECTL.ILFSAV = 1;
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(SEATAB.WAVGEN(input::WAVGEN_ISFSAV), 2.f);
  EXPECT_EQ(SEATAB.WAVGEN(input::WAVGEN_LISGEN), 4.f);
  // The card still holds a spectrum type, an angle and a length, so zeros from word 3 on show that
  // just the first two words are taken from it.
  for (int w = 3; w <= 22; ++w)
    EXPECT_EQ(SEATAB.WAVGEN(w), 0.f) << "word " << w;
  for (int k = 1; k <= 10; ++k)
    EXPECT_EQ(SEATAB.XYCORN(k), 0.f) << "XYCORN " << k;   // the grid comes back too
  EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_ROTATION), 10.f); // the load simulation is prepared
  EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_HS), 6.f);
  // 50 s at 0.5 s per step make 100 load cases, counted as in a run without restore.
  EXPECT_EQ(SEATAB.NSTAT, 100);
  EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_LOACON), 1.f);
}

TEST_F(Sprs81, SaveAndStopPreparesNoLoadSimulation)
{
  Seas s;
  s.ISFSAV = 3.f;
  set_seas(s);
  SEAINP.GRID(input::GRID_RADMAX) = 100.f;
  // The start, length and rotation differ from 0, so the zero words checked below cannot come from
  // an empty card. The member switch of 3 would also have marked the print entry.
  set_loas({5.f, 50.f, 0.5f, 9.f, 10.f, 0.f, 3.f}); // an undefined table too: not reached
  add_mprt(1.f, 0.f);
  input::EXECTL.ILFSAV = 1;
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(lines().empty());
  // The sea itself is fully prepared before the stop: 600 s at 0.25 s give 12, and the corners
  // follow.
  EXPECT_EQ(SEATAB.WAVGEN(input::WAVGEN_FFT_EXPONENT), 12.f);
  EXPECT_NEAR(SEATAB.XYCORN(1), -93.9693, 1e-4); // float angle and cosine: 1e-4 m at 100 m
  for (int w = 1; w <= 10; ++w)
    EXPECT_EQ(SEATAB.SEASTS(w), 0.f) << "word " << w;
  EXPECT_EQ(SEATAB.NSTAT, 0);
  EXPECT_EQ(input::EXECTL.ILFSAV, 1);
  EXPECT_EQ(input::MEMLST.XMPRT(1, input::XMPRT_PRINT_CODE), -5.f);
}

TEST_F(Sprs81, ClearsWhatAnEarlierPreparationLeftButNotTheLoadCases)
{
  SEATAB.WAVGEN(input::WAVGEN_EPART5) = 4.f;
  SEATAB.SEASTS(input::SEASTS_MEMCON) = 4.f;
  // Words 63 and 60 are the far ends of the two lists, three leading words plus 60 frequencies and
  // 60 ordinates, so the clearing has to reach the full length.
  SEATAB.WAVFRQ(63) = 4.f;
  SEATAB.WAVAMP(60) = 4.f;
  SEATAB.NSEAST = 7;
  SEATAB.NSTAT = 7;
  set_seas(Seas{});
  set_loas({0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(SEATAB.WAVGEN(input::WAVGEN_EPART5), 0.f);
  EXPECT_EQ(SEATAB.SEASTS(input::SEASTS_MEMCON), 0.f);
  EXPECT_EQ(SEATAB.WAVFRQ(63), 0.f);
  EXPECT_EQ(SEATAB.WAVAMP(60), 0.f);
  EXPECT_EQ(SEATAB.NSEAST, 1);
  // The count stays at 7 because this card gives neither length nor increment, and the preparation
  // then writes no count. The zeros expected for such cards elsewhere come from the reset.
  EXPECT_EQ(SEATAB.NSTAT, 7);
}

// ---------------------------------------------------------------------------------------------
// Traces

TEST_F(Sprs81, TracesInputAndOutputByPrintLevel)
{
  shell::SAFE.IPRSW() = 5;
  Seas s;
  // 2048 samples of 0.25 s cover exactly 512 s, so the trace below shows the exponent 11 and not
  // the 12 of the default length.
  s.SIMLEN = 512.f;
  set_seas(s);
  SEAINP.GRID(input::GRID_RADMAX) = 100.f;
  set_loas({0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f});
  EXPECT_EQ(run(), 0);
  // Each number fills eleven characters. Values other than zero are printed with four significant
  // digits and trailing blanks, which the strings below have to reproduce.
  const std::string Z = " 0.0000E+00";
  std::string zeros10;
  for (int i = 0; i < 10; ++i)
    zeros10 += Z;
  // A row holds ten numbers, and the rows that continue it are indented by the width of the label,
  // also eleven characters. Of the long lists the trace shows the first 33 words of WAVFRQ and 30
  // of WAVAMP.
  const std::string pad(11, ' ');
  const Lines expected = {
    "",
    " ENTERING SUBROUTINE SPRS81",
    "    WITH COMMON INPUT PARAMETERS:",
    "    SEASIM:" + Z +
      "  1.000      1.000      1.000      15.00      512.0      4711.     0.5000    " + Z,
    "    SPECTR:" + Z + Z + Z + Z + Z + Z + Z,
    "    ERG:   " + Z + Z + Z + Z + Z,
    "    GRID:  " + std::string("  100.0    ") + Z + Z + Z + Z + Z + Z + Z + Z + Z,
    "    FRQ:   " + zeros10,
    pad + zeros10,
    pad + zeros10,
    pad + Z + Z + Z,
    "    AMP:   " + zeros10,
    pad + zeros10,
    pad + zeros10,
    "    SIMLOA:" + Z + Z + Z + Z + Z + Z + Z,
    "",
    " LEAVING SUBROUTINE SPRS81",
    "    WITH COMMON OUTPUT PARAMETERS:",
    "    SEASTS:" + zeros10,
    "    XYCORN: -93.97     -34.20     -61.57      78.80      55.92      82.90      96.13     "
    "-27.56      3.490     -99.94",
    "    WAVGEN:" + Z +
      "  1.000      1.000      1.000      15.00      512.0      4711.     0.5000    " + Z + Z,
    pad + Z + Z + Z + Z + "  11.00    " + "  1.000    " + Z + Z + Z + Z,
    "    WAVFRQ:" + zeros10,
    pad + zeros10,
    pad + zeros10,
    pad + Z + Z + Z,
    "    WAVAMP:" + zeros10,
    pad + zeros10,
    pad + zeros10,
  };
  // Both sides are trimmed because a row that ends in a nonzero value carries trailing blanks from
  // its number field.
  EXPECT_EQ(trimmed(lines()), trimmed(expected));
  EXPECT_EQ(shell::LISPAG.LINES, 0); // traces are not counted
}

} // namespace

} // namespace input_sprs81_test
