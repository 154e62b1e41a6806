// blocks_test.cpp: the analysis data blocks: the member lists filled to their keywords' card
// maxima through the card reader, the words laid over the SEA table, the reset of the whole
// library (in place), and the one real-to-integer conversion.
#include "input/blocks/blocks.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "input/blocks/convert.h"
#include "input/input_support.h"
#include "shell/lispag.h"
#include "support/case_names.h"

namespace input_blocks_test {

namespace {

using namespace input;

class Blocks : public ::testing::Test {
protected:
  void SetUp() override
  {
    reset_blocks();
    shell::LISPAG = {};
    shell::LISPAG.MAXLIN = 60;
  }
};

// The card handlers fill each list up to the keyword's card maximum and refuse the card after
// it: a list that held fewer rows than the keyword allows would be written past its end, one that
// refused early would lose cards. Each case runs the last allowed card and one more.
struct ListLimitCase {
  const char* name;
  const char* section;
  const char* key;
  int max_cards;
  int (*count)();
};
void PrintTo(const ListLimitCase& c, std::ostream* os)
{
  *os << c.name;
}

// clang-format off
const ListLimitCase LIST_LIMITS[] = {
  {"LEG",  "GEOM", "LEG",     50, [] { return MEMLST.LEG.count; }},
  {"OVLP", "GEOM", "OVLP",    50, [] { return MEMLST.OVLP.count; }},
  {"FLOO", "GEOM", "FLOO", 20000, [] { return MEMLST.FLOO.count; }},
  {"SPEC", "HYDR", "SPEC", 20000, [] { return MEMLST.SPEC.count; }},
  {"CDIR", "HYDR", "CDIR", 20000, [] { return MEMLST.CDIR.count; }},
  {"MEMG", "HYDR", "MEMG", 20000, [] { return MEMLST.MEMG.count; }},
  {"MPRT", "LOAD", "MPRT", 20000, [] { return MEMLST.XMPRT.count; }},
};
// clang-format on

class ListLimits : public ::testing::TestWithParam<ListLimitCase> {};

TEST_P(ListLimits, LastAllowedCardIsTakenAndTheNextRefused)
{
  const ListLimitCase& c = GetParam();
  const std::string one = input_test::card(c.key, {"1.", "2."}) + "\n";
  std::string text = std::string("KAVEL\n") + c.section + "\n";
  text.reserve(text.size() + (static_cast<std::size_t>(c.max_cards) + 1) * one.size() + 8);
  for (int i = 0; i <= c.max_cards; ++i)
    text += one;
  text += "END\n";
  const auto run = input_test::run_input(text);
  EXPECT_EQ(c.count(), c.max_cards);
  const auto refused = run.lines_with("ALREADY");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].find(std::string("*") + c.key), std::string::npos) << refused[0];
  EXPECT_EQ(run.IERR, -1);
}
INSTANTIATE_TEST_SUITE_P(Keywords,
                         ListLimits,
                         ::testing::ValuesIn(LIST_LIMITS),
                         test_support::CaseName());

// The frequency- and time-domain values are words of the SEA table: each name keeps its own
// numbering, and GRID(10) and SIMLOA(1) are one place.
TEST_F(Blocks, SeaStateWordsLieOverTheSeaTable)
{
  SEAINP.SEASIM(9) = 1.0f;
  SEAINP.SPECTR(1) = 2.0f;
  SEAINP.SPECTR(7) = 3.0f;
  SEAINP.ERG(5) = 4.0f;
  SEAINP.GRID(1) = 5.0f;
  SEAINP.FRQ(63) = 6.0f;
  SEAINP.AMP(60) = 7.0f;
  SEAINP.SEAFRQ(30, 3) = 8.0f;
  SEAINP.SEAFRQ(1, 1) = 9.0f;
  EXPECT_EQ(SEAINP.SEA(9, 1), 1.0f);
  EXPECT_EQ(SEAINP.SEA(10, 1), 2.0f);
  EXPECT_EQ(SEAINP.SEA(16, 1), 3.0f);
  EXPECT_EQ(SEAINP.SEA(21, 1), 4.0f);
  EXPECT_EQ(SEAINP.SEA(22, 1), 5.0f);
  EXPECT_EQ(SEAINP.SEA(63, 2), 6.0f);
  EXPECT_EQ(SEAINP.SEA(60, 3), 7.0f);
  EXPECT_EQ(SEAINP.SEA(30, 6), 8.0f);
  EXPECT_EQ(SEAINP.SEA(1, 4), 9.0f);

  SEAINP.GRID(10) = 11.0f; // a second GRID card ...
  EXPECT_EQ(SEAINP.SIMLOA(1), 11.0f);
  SEAINP.SIMLOA(1) = 12.0f; // ... then a LOAS card: the later one holds
  EXPECT_EQ(SEAINP.GRID(10), 12.0f);
  SEAINP.SIMLOA(7) = 13.0f;
  EXPECT_EQ(SEAINP.SEA(37, 1), 13.0f);
}

TEST_F(Blocks, ResetRestoresEveryBlock)
{
  EXECTL.GRAV = 1.0f;
  EXECTL.CPRI(1) = "SPEC";
  EXECTL.TITLE(1, 1) = "ABCD";
  INPCNT.NDEPTH = 3;
  INPCNT.MGRW(100, MGRW_GRWFAC) = 1.0f;
  MEMLST.ELIM.count = 5;
  MEMLST.ELIM(1, RANGE_FROM) = 10.0f;
  MEMLST.ELIM.name(1) = "LEGSET";
  GEOINP.MEMB(400, MEMB_CATEGORY) = 3;
  TANKCM.tank_flag = 1;
  COFTAB.CMAS.NR = 2;
  CURTAB.Z(200, 30) = 5.0f;
  DBGSW.EQVL(1) = "GEOMNODENOD2(10X,4F10.0)";
  CURTAB.NT = 1;
  SEAINP.KINSCA = 0.5f;
  SEAINP.DPTH(1) = 150.0f;
  SEATAB.NWAVE = 2;
  SEATAB.WAVE(100, WAVE_INPUT_PERIOD) = 8.0f;
  SEATAB.WAVFRQ(63) = 1.5f;
  SEATAB.NSTAT_saved = 4;

  reset_blocks();

  EXPECT_EQ(EXECTL.GRAV, 9.81f);
  EXPECT_EQ(EXECTL.CPRI(1).view(), platform::FixedText<10>("FEM").view());
  EXPECT_EQ(EXECTL.TITLE(1, 1).view(), "    ");
  EXPECT_EQ(INPCNT.NDEPTH, 0);
  EXPECT_EQ(INPCNT.MGRW(100, MGRW_GRWFAC), 0.0f);
  EXPECT_EQ(MEMLST.ELIM.count, 0);
  EXPECT_EQ(MEMLST.ELIM(1, RANGE_FROM), 0.0f);
  EXPECT_EQ(MEMLST.ELIM.name(1).view(), "        ");
  EXPECT_EQ(GEOINP.MEMB(400, MEMB_CATEGORY), 0);
  EXPECT_EQ(TANKCM.tank_flag, 0);
  EXPECT_EQ(COFTAB.CMAS.NR, 0);
  EXPECT_EQ(CURTAB.Z(200, 30), 0.0f);
  EXPECT_EQ(CURTAB.NT, 0);
  EXPECT_EQ(DBGSW.EQVL(1).view(), std::string(52, ' '));
  EXPECT_EQ(SEAINP.KINSCA, 1.0f);
  EXPECT_EQ(SEAINP.DPTH(1), 0.0f);
  EXPECT_EQ(SEATAB.NWAVE, 0);
  EXPECT_EQ(SEATAB.WAVE(100, WAVE_INPUT_PERIOD), 0.0f);
  EXPECT_EQ(SEATAB.WAVFRQ(63), 0.0f);
  EXPECT_EQ(SEATAB.NSTAT_saved, 0);
}

// The member lists are cleared where they are: their 7 MB are never allocated again, and every
// entry that any accessor handed out for writing is blank afterwards, inside the count or not.
TEST_F(Blocks, ResetClearsTheMemberListsInPlace)
{
  const float* VALUES = &MEMLST.CDIR(1, 1);
  const platform::FixedText<8>* NAMES = &MEMLST.CDIR.name(1);
  MEMLST.CDIR.count = 2;
  MEMLST.CDIR(2, CDIR_CM3) = 1.0f;
  MEMLST.CDIR.name(2) = "LEGS";
  MEMLST.CDIR(20000, CDIR_CM3) = 2.0f; // beyond the count
  MEMLST.CDIR.name(19999) = "BRACES";
  MEMLST.APIM.view()(1000, 11) = 3.0f; // through a writable view of the whole list
  MEMLST.LEG(50, LEG_INDEX) = 4.0f;

  reset_blocks();

  EXPECT_EQ(&MEMLST.CDIR(1, 1), VALUES);
  EXPECT_EQ(&MEMLST.CDIR.name(1), NAMES);
  EXPECT_EQ(MEMLST.CDIR.count, 0);
  EXPECT_EQ(MEMLST.CDIR(2, CDIR_CM3), 0.0f);
  EXPECT_EQ(MEMLST.CDIR.name(2).view(), "        ");
  EXPECT_EQ(MEMLST.CDIR(20000, CDIR_CM3), 0.0f);
  EXPECT_EQ(MEMLST.CDIR.name(19999).view(), "        ");
  EXPECT_EQ(MEMLST.APIM(1000, 11), 0.0f);
  EXPECT_EQ(MEMLST.LEG(50, LEG_INDEX), 0.0f);

  // A second reset after nothing was written clears nothing more and leaves the lists blank.
  reset_blocks();
  EXPECT_EQ(MEMLST.CDIR(20000, CDIR_CM3), 0.0f);
}

struct ConvertCase {
  const char* name;
  float X;
  int INT, TRUNC, NINT; // int (of X + 0.1), trunc, nint (halves away from zero)
};
void PrintTo(const ConvertCase& c, std::ostream* os)
{
  *os << c.name;
}

// Expected values from the definitions of the three conversions; the extremes saturate.
constexpr float INF = std::numeric_limits<float>::infinity();
const ConvertCase CONVERT_CASES[] = {
  {"Zero", 0.0f, 0, 0, 0},
  {"TenthCarriesOver", 2.95f, 3, 2, 3}, // the + 0.1 carries a value read as 2.95 over to 3
  {"DecimalError", 0.9f, 1, 0, 1},      // a value stored as 0.9 (an integer written with an error)
  {"HalfAwayFromZero", 2.5f, 2, 2, 3},
  {"NegativeHalf", -2.5f, -2, -2, -3}, // int: -2.4 truncates to -2; nint away from zero
  {"MinusOneHalf", -0.5f, 0, 0, -1},
  {"Negative", -1.7f, -1, -1, -2},
  {"Huge", 1.0E30f, INT_MAX, INT_MAX, INT_MAX},
  {"HugeNegative", -1.0E30f, INT_MIN, INT_MIN, INT_MIN},
  {"IntMax", 2147483647.0f, INT_MAX, INT_MAX, INT_MAX}, // rounds to 2^31 in single precision
  {"IntMin", -2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
  {"Infinity", INF, INT_MAX, INT_MAX, INT_MAX},
  {"MinusInfinity", -INF, INT_MIN, INT_MIN, INT_MIN},
};

class Conversions : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(Conversions, SaturateInsteadOfOverflowing)
{
  const ConvertCase& c = GetParam();
  EXPECT_EQ(int_of(c.X), c.INT);
  EXPECT_EQ(trunc_of(c.X), c.TRUNC);
  EXPECT_EQ(nint_of(c.X), c.NINT);
}

INSTANTIATE_TEST_SUITE_P(Convert,
                         Conversions,
                         ::testing::ValuesIn(CONVERT_CASES),
                         test_support::CaseName());

TEST(Convert, NanGivesZero)
{
  const float NAN_ = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(int_of(NAN_), 0);
  EXPECT_EQ(trunc_of(NAN_), 0);
  EXPECT_EQ(nint_of(NAN_), 0);
}

} // namespace

} // namespace input_blocks_test
