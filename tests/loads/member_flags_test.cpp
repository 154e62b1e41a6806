// member_flags_test.cpp: the member lists matched against the current member: ranges with
// steps, set names, the lists that stop at their first naming entry and the print list that
// does not, dry and buried members, and the range and set failures with their lines.
#include "loads/member_flags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/blocks/exectl.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "input/blocks/tankcm.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads_support.h"
#include "support/case_names.h"

namespace loads_member_flags_test {

namespace {

//! Adds an entry (from, through, step, type, index, then the list's own values) to list L.
template<class List>
void entry(List& L, std::vector<float> values, const char* SET = "")
{
  // The count goes up first because rows are numbered from 1: the new count is the new row.
  ++L.count;
  // Values fill the columns from 1 on, so {10, 20, 5, 1, 1} sets columns 1 to 5 and leaves the
  // others as they were.
  for (std::size_t j = 0; j < values.size(); ++j)
    L(L.count, static_cast<int>(j) + 1) = values[j];
  // The name is written even when empty, so a row used again after a clear does not keep an old
  // set name.
  L.name(L.count) = SET;
}

class MemberFlags : public loads_test::LoadsTest {
protected:
  void SetUp() override
  {
    LoadsTest::SetUp();
    // ISETYP and ISEL are the type and index that an entry must carry to apply, hence the 1, 1 in
    // most entries below. MMAX is the largest member number a range may reach.
    loads::type_block = {.ISETYP = 1, .ISEL = 1, .NBELM = 1, .MMAX = 100};
    int IERR = 0;
    loads::tables.allocate(1, 2, IERR);
    ASSERT_EQ(IERR, 0);
    member(15);
    input::SEATAB.DEPTH = 50.0f;
    input::SEATAB.max_crest = 10.0f; // highest crest level 60 above the floor
  }
  // Only the heights of the ends are set. The defaults 5 and 10 lie above the mudplane and below
  // the crest level, so neither the dry nor the buried rule interferes. The tables must be
  // allocated before this is called.
  void member(int MEMBEX, float Z1 = 5.0f, float Z2 = 10.0f)
  {
    loads::tables.MEMBEX(1) = MEMBEX;
    loads::MEMBER.IBELM = 1;
    loads::MEMBER.P1(3) = Z1;
    loads::MEMBER.P2(3) = Z2;
  }
  // Returns just the status, 0 for success; the flags themselves are left in loads::MEMBER for the
  // test to read.
  int run()
  {
    int IERR = 0;
    loads::MFLG84(IERR);
    return IERR;
  }
};

// F, R and S are the from, through and step values of a single entry, and NOLOAD is the flag
// expected for member MEMBEX.
struct RangeCase {
  const char* name;
  int MEMBEX;
  float F, R, S;
  int NOLOAD;
};
void PrintTo(const RangeCase& c, std::ostream* os)
{
  *os << c.name;
}

class ElimRange
  : public MemberFlags
  , public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ElimRange, NamesExactlyTheMembersOfTheRange)
{
  const RangeCase c = GetParam();
  member(c.MEMBEX);
  entry(input::MEMLST.ELIM, {c.F, c.R, c.S, 1, 1});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(loads::MEMBER.NOLOAD, c.NOLOAD);
}
// 10 through 20 in steps of 5 names 10, 15 and 20, so 12 is inside the range but not named. The
// last case shows that values are rounded: 9.95, 19.95 and 4.95 become 10, 20 and 5, which names
// 15, whereas cutting them off would give 9, 13 and 17.
INSTANTIATE_TEST_SUITE_P(
  Ranges,
  ElimRange,
  ::testing::Values(RangeCase{"from", 10, 10, 20, 5, 1},
                    RangeCase{"middle", 15, 10, 20, 5, 1},
                    RangeCase{"through", 20, 10, 20, 5, 1},
                    RangeCase{"between_steps", 12, 10, 20, 5, 0},
                    RangeCase{"below", 5, 10, 20, 5, 0},
                    RangeCase{"beyond", 25, 10, 20, 5, 0},
                    RangeCase{"through_zero_names_from", 10, 10, 0, 0, 1},
                    RangeCase{"through_zero_names_no_other", 11, 10, 0, 0, 0},
                    RangeCase{"step_zero_is_one", 13, 10, 20, 0, 1},
                    RangeCase{"negative_step_single", 10, 10, 10, -1, 1},
                    RangeCase{"negative_step_range_names_nothing", 10, 10, 20, -2, 0},
                    RangeCase{"values_just_below_integers", 15, 9.95f, 19.95f, 4.95f, 1}),
  test_support::CaseName());

TEST_F(MemberFlags, FirstNamingEntryOfEachListAndEveryPrintEntry)
{
  auto& L = input::MEMLST;
  // ISPEC and ISDIR receive the number of the entry that matched, not its value: both are 2 below,
  // as entry 1 does not apply. The third SPEC entry also names 15 but comes too late.
  entry(L.SPEC, {1, 9, 1, 1, 1, 0.5f});   // does not name 15
  entry(L.SPEC, {10, 20, 5, 1, 1, 0.6f}); // the first that names it
  entry(L.SPEC, {15, 0, 0, 1, 1, 0.7f});
  entry(L.CDIR, {15, 0, 0, 1, 2}); // another occurrence
  entry(L.CDIR, {15, 0, 0, 1, 1});
  // Each print entry sets its own element of IMPRT: 7 from the first, 0 from the second, which
  // names only 16, and 3 from the third, as 15 is one of 1, 3, 5 and so on.
  entry(L.XMPRT, {15, 0, 0, 1, 1, 7});
  entry(L.XMPRT, {16, 0, 0, 1, 1, 5});
  entry(L.XMPRT, {1, 99, 2, 1, 1, 3});
  entry(L.COND, {14.6f, 15.4f, 1, 0.6f, 1.4f}); // rounded: 15 .. 15, type 1, index 1
  entry(L.CDWN, {15, 0, 0, 1, 1});
  // The group and segment values are rounded to the nearest integer: 2.6 gives IMEMGR 3 and 4.4
  // gives IMEMSG 4.
  entry(L.MEMG, {15, 0, 0, 1, 1, 2.6f});
  entry(L.MEMS, {10, 20, 0, 1, 1, 4.4f});
  entry(L.FLOO, {15, 0, 0, 1, 1});
  // Rows of this list have a member and an end in place of a range, so they are filled by column
  // name and the count is set by hand.
  L.OVLP.count = 2;
  L.OVLP(1, input::OVLP_MEMBER) = 14;
  L.OVLP(1, input::OVLP_END) = 1;
  L.OVLP(1, input::OVLP_TYPE) = 1;
  L.OVLP(1, input::OVLP_INDEX) = 1;
  L.OVLP(2, input::OVLP_MEMBER) = 15;
  L.OVLP(2, input::OVLP_END) = 2;
  L.OVLP(2, input::OVLP_TYPE) = 1;
  L.OVLP(2, input::OVLP_INDEX) = 1;
  EXPECT_EQ(run(), 0);
  const auto& M = loads::MEMBER;
  EXPECT_EQ(M.NOLOAD, 0);
  EXPECT_EQ(M.IFLOO, 1);
  EXPECT_EQ(M.IOVLP, 2);
  EXPECT_EQ(M.ISPEC, 2);
  EXPECT_EQ(M.ISDIR, 2);
  EXPECT_EQ(M.IMPRT(1), 7);
  EXPECT_EQ(M.IMPRT(2), 0);
  EXPECT_EQ(M.IMPRT(3), 3);
  EXPECT_EQ(M.ICOND, 1);
  EXPECT_EQ(M.ICDWN, 1);
  EXPECT_EQ(M.IMEMGR, 3);
  EXPECT_EQ(M.IMEMSG, 4);
  EXPECT_TRUE(listing().empty());
}

TEST_F(MemberFlags, DryMembersAreLoadedOnlyForWindOrATankAndBuriedOnesNever)
{
  struct Case {
    float Z1, Z2;
    int wind, tank, NOLOAD;
  };
  // A member is dry only if both ends reach level 60, and wind or a tank then keeps it loaded.
  // Neither helps a member lying on the mudplane, even with one end 1.0e-6 above it, while one
  // that rises from -2 to 3 is loaded.
  const Case cases[] = {
    {60, 70, 0, 0, 1}, // both ends at or above the crest level 60
    {59, 70, 0, 0, 0}, // one end below it
    {60, 70, 1, 0, 0},
    {60, 70, 0, 1, 0},
    {0, 1.0e-6f, 1, 1, 1}, // on the mudplane
    {-2, 3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    member(15, c.Z1, c.Z2);
    // Both flags are set on every pass, so nothing carries over from the case before.
    input::SEAINP.wind_flag = c.wind;
    input::TANKCM.tank_flag = c.tank;
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(loads::MEMBER.NOLOAD, c.NOLOAD)
      << c.Z1 << " " << c.Z2 << " wind " << c.wind << " tank " << c.tank;
  }
}

TEST_F(MemberFlags, BadRangesAndUnknownSetsFailWithTheirLines)
{
  auto& L = input::MEMLST;
  // Although skipped, this entry still counts in the numbering, which is why the message names
  // card 2.
  entry(L.ELIM, {20, 10, 0, 1, 2}); // through below from, but for another occurrence: not seen
  entry(L.ELIM, {20, 10, 0, 1, 1});
  EXPECT_EQ(run(), -1);
  auto lines = listing();
  EXPECT_EQ(lines,
            (std::vector<std::string>{
              "",
              " *** ERROR RETURN FROM MFLG84",
              "     ERROR FLAG =    -1",
              "     WRONG MEMBER RANGE SPECIFICATION ON THE    2 CARD OF TYPE *ELIM  *"}));

  // The bad entry must go before the next run, or it would still be in the list; the listing is
  // reopened because listing() closed it.
  L.ELIM.clear();
  ASSERT_EQ(test_support::open_replace(6, file("KAVEL.LIS")), 0);
  // 101 exceeds MMAX = 100, so the range is refused even though it would not name member 15.
  entry(L.MEMS, {90, 101, 0, 1, 1, 1});
  EXPECT_EQ(run(), -2);
  lines = listing();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3], "     WRONG MEMBER RANGE SPECIFICATION ON THE    1 CARD OF TYPE *MEMSEG*");
  EXPECT_EQ(
    lines[4],
    "     2ND MEMBER NUMBER GREATER THAN LARGEST USER DEFINED MEMBER NUMBER =        100 FOR "
    "THIS SUPERELEMENT");

  L.MEMS.clear();
  ASSERT_EQ(test_support::open_replace(6, file("KAVEL.LIS")), 0);
  input::EXECTL.IMODE = 0; // a structure on cards has no sets
  // The entry names its members by set, with the range left at zero; the message pads the name to
  // 8 characters.
  entry(L.FLOO, {0, 0, 0, 1, 1}, "DECK");
  EXPECT_EQ(run(), -4);
  lines = listing();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3], "     SETNAME DECK     IS NOT DEFINED: A STRUCTURE ON CARDS HAS NO SETS");
}

} // namespace

} // namespace loads_member_flags_test
