// lispag_test.cpp: page control of the listing: when a page starts, what the header record holds,
// and the trace line that is listed and counted only when its values are finite.
#include "shell/lispag.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "shell/listing.h"

#include "shell/driver/reset_process.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace shell_lispag_test {

namespace {

// The listing goes to a file in a fresh folder; lines() reads it back after closing unit 6.
class Lispag : public test_support::ListingTest {
protected:
  void SetUp() override
  {
    shell::reset_process();
    ListingTest::SetUp();
    shell::LISPAG.MAXLIN = shell::PAGE_LENGTH; // as INIT93 leaves it
  }
};

struct CountCase {
  int LINES;     // lines on the page before the call
  int N;         // the count handed to LINCNT
  bool newpage;  // a new page starts
  int LINES_out; // lines on the page afterwards
};

// Page length 60: a page is full at 60 lines; a request for room counts nothing.
constexpr CountCase COUNT_CASES[] = {
  {55, -4, false, 55}, // 59 < 60: the block still fits
  {55, -5, true, 2},   // 60 >= 60: new page, the block is counted later
  {58, 2, true, 2},    // counted up to 60: new page
  {58, 1, false, 59},
  {60, 0, true, 2},   // a zero count at a full page still turns it
  {10, 0, false, 10}, //
  {0, 100, true, 2},  // the forced new page
  {2, 100, true, 2},
  {2, -58, true, 2}, // a block of a whole page always asks for a new one
  {2, -57, false, 2},
};

void PrintTo(const CountCase& c, std::ostream* os)
{
  *os << test_support::case_name("lines " + std::to_string(c.LINES) + " count " +
                                 (c.N < 0 ? "minus " : "") + std::to_string(c.N < 0 ? -c.N : c.N));
}

class LincntCount
  : public Lispag
  , public ::testing::WithParamInterface<CountCase> {};

TEST_P(LincntCount, StartsAPageExactlyWhenFull)
{
  const CountCase c = GetParam();
  shell::LISPAG.LINES = c.LINES;
  shell::LISPAG.NPAGE = 4;
  shell::LINCNT(c.N);
  EXPECT_EQ(shell::LISPAG.LINES, c.LINES_out);
  EXPECT_EQ(shell::LISPAG.NPAGE, c.newpage ? 5 : 4);
  EXPECT_EQ(lines().size(), c.newpage ? 2u : 0u); // header record and its empty record
}
INSTANTIATE_TEST_SUITE_P(Counts,
                         LincntCount,
                         ::testing::ValuesIn(COUNT_CASES),
                         test_support::CaseName());

TEST_F(Lispag, HeaderRecordCarriesTextAndPageNumber)
{
  shell::PGIN81();
  shell::LISPAG.HEADER = "KAVEL  6.3-02  TEST HEADER";
  shell::NEWPAG();
  shell::LINCNT(58); // page 1 full at 60
  const auto out = lines();
  ASSERT_EQ(out.size(), 4u);
  const std::string head1 = "1" + std::string(shell::LISPAG.HEADER.view()) + " PAGE :     1";
  EXPECT_EQ(out[0], head1);
  EXPECT_EQ(out[0].size(), 131u); // 130 printed characters after the carriage control
  EXPECT_EQ(out[1], "");
  EXPECT_EQ(out[2].substr(118), " PAGE :     2");
  EXPECT_EQ(out[3], "");
  EXPECT_EQ(shell::LISPAG.LINES, 2);
}

TEST_F(Lispag, PageNumberTooWideForSixColumnsIsAsterisks)
{
  shell::LISPAG.NPAGE = 999999;
  shell::NEWPAG();
  const auto out = lines();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].substr(118), " PAGE :******");
  EXPECT_EQ(shell::LISPAG.NPAGE, 1000000);
}

TEST_F(Lispag, BlockLargerThanAPageOverrunsThenTurns)
{
  shell::LISPAG.LINES = 20;
  shell::LINCNT(-70); // new page 1, then 70 lines are written on it
  EXPECT_EQ(shell::LISPAG.NPAGE, 1);
  EXPECT_EQ(shell::LISPAG.LINES, 2);
  shell::LINCNT(70); // counted afterwards: 72 >= 60 turns to page 2
  EXPECT_EQ(shell::LISPAG.NPAGE, 2);
  EXPECT_EQ(shell::LISPAG.LINES, 2);
}

TEST_F(Lispag, Pgin81ResetsPageStateAndKeepsAPositivePageLength)
{
  shell::LISPAG.HEADER = "OLD";
  shell::LISPAG.LINES = 33;
  shell::LISPAG.NPAGE = 7;
  shell::LISPAG.IUNPAG = 9;
  shell::PGIN81();
  EXPECT_EQ(shell::LISPAG.HEADER.view(), std::string(117, ' '));
  EXPECT_EQ(shell::LISPAG.LINES, 0);
  EXPECT_EQ(shell::LISPAG.NPAGE, 0);
  EXPECT_EQ(shell::LISPAG.IUNPAG, 6);
  EXPECT_EQ(shell::LISPAG.MAXLIN, 60);
  for (int m : {0, -5}) {
    shell::LISPAG.MAXLIN = m;
    shell::PGIN81();
    EXPECT_EQ(shell::LISPAG.MAXLIN, 63) << "MAXLIN " << m;
  }
  EXPECT_TRUE(lines().empty()); // PGIN81 writes nothing
}

// A trace line on the last line of a page: counted before it is written, the line opens the next
// page; counted after, it closes its own. A count of 0 leaves the full page alone.
TEST_F(Lispag, FiniteTraceLineIsCountedWhereItsRoutineCounts)
{
  constexpr std::string_view FMT = "(' X=',F5.1)";
  shell::LISPAG.LINES = 59;
  EXPECT_TRUE(shell::list_finite(1, shell::Counted::BEFORE, FMT, 1.0f));
  shell::LISPAG.LINES = 59;
  EXPECT_TRUE(shell::list_finite(1, shell::Counted::AFTER, FMT, 2.0f));
  shell::LISPAG.LINES = 60;
  EXPECT_TRUE(shell::list_finite(0, shell::Counted::BEFORE, FMT, 3.0f));
  const auto out = lines();
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[0].substr(118), " PAGE :     1");
  EXPECT_EQ(out[2], " X=  1.0");
  EXPECT_EQ(out[3], " X=  2.0");
  EXPECT_EQ(out[4].substr(118), " PAGE :     2");
  EXPECT_EQ(out[6], " X=  3.0");
  EXPECT_EQ(shell::LISPAG.LINES, 60);
}

// A value that would be listed as NaN, Inf or -Inf, whatever its type or place among the items:
// nothing is written or counted, and the caller is told.
TEST_F(Lispag, TraceLineWithANonFiniteValueIsNeitherWrittenNorCounted)
{
  constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();
  constexpr float INF_F = std::numeric_limits<float>::infinity();
  constexpr double INF_D = std::numeric_limits<double>::infinity();
  const std::array<float, 3> V{1.0f, -INF_F, 2.0f};
  constexpr std::string_view FMT = "(A,I3,3E12.4)";
  for (const shell::Counted WHEN : {shell::Counted::BEFORE, shell::Counted::AFTER}) {
    shell::LISPAG.LINES = 59;
    EXPECT_FALSE(shell::list_finite(1, WHEN, FMT, "P", 1, NAN_F, 0.0f, 0.0f));
    EXPECT_FALSE(shell::list_finite(1, WHEN, FMT, "P", 1, 0.0f, 0.0f, INF_D));
    EXPECT_FALSE(shell::list_finite(1, WHEN, FMT, "P", 1, std::span<const float, 3>(V)));
    EXPECT_EQ(shell::LISPAG.LINES, 59);
  }
  EXPECT_TRUE(lines().empty());
}

} // namespace

} // namespace shell_lispag_test
