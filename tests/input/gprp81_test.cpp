// gprp81_test.cpp: the batch structure from the NODE, MEMB and DIAM cards: member ends by node
// position and diameters by category (the later card winning), the superelement-type entry,
// the listing of a data-check run, and a member end without its node refused.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/batstr.h"
#include "input/blocks/geoinp.h"
#include "input/gprp81.h"
#include "input/input_support.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "support/scratch.h"

namespace input_gprp81_test {

namespace {

using Lines = std::vector<std::string>;
using input::BATSTR;
using input::GEOINP;

void node(float number, float x, float y, float z)
{
  const int j = ++GEOINP.NODE_count;
  GEOINP.NODE(j, input::NODE_NUMBER) = number;
  GEOINP.NODE(j, input::NODE_X) = x;
  GEOINP.NODE(j, input::NODE_Y) = y;
  GEOINP.NODE(j, input::NODE_Z) = z;
}

void member(int number, int end1, int end2, int category)
{
  const int i = ++GEOINP.MEMB_count;
  GEOINP.MEMB(i, input::MEMB_NUMBER) = number;
  GEOINP.MEMB(i, input::MEMB_END1) = end1;
  GEOINP.MEMB(i, input::MEMB_END2) = end2;
  GEOINP.MEMB(i, input::MEMB_CATEGORY) = category;
}

void diameter(float category, float d)
{
  const int k = ++GEOINP.DIAM_count;
  GEOINP.DIAM_category(k) = category;
  GEOINP.DIAM_diameter(k) = d;
}

class Gprp81 : public test_support::ListingTest {
protected:
  void SetUp() override
  {
    input_test::reset_all();
    ListingTest::SetUp();
    // Node 20 given twice (the second at position 3); category 2 twice; category 7 missing.
    node(10.f, 0.f, 0.f, -50.f);
    node(20.f, 1.f, 1.f, 10.f);
    node(20.f, 2.f, 2.f, 20.f);
    node(30.f, 5.f, 0.f, 0.f);
    member(101, 10, 20, 2);
    member(102, 30, 10, 7);
    diameter(2.f, 1.2f);
    diameter(1.f, 0.5f);
    diameter(2.f, 1.5f);
  }
  int run(bool check)
  {
    bool LOGCHK = check;
    int IERR = 0;
    input::GPRP81(LOGCHK, IERR);
    return IERR;
  }
};

TEST_F(Gprp81, MembersReferToNodePositionsAndCarryTheirDiameters)
{
  EXPECT_EQ(run(false), 0);
  EXPECT_EQ(BATSTR.member_number(1), 101);
  EXPECT_EQ(BATSTR.end1(1), 1);
  EXPECT_EQ(BATSTR.end2(1), 3); // the later card of node 20
  EXPECT_EQ(BATSTR.end1(2), 4);
  EXPECT_EQ(BATSTR.end2(2), 1);
  EXPECT_EQ(BATSTR.member_diameter(1), 1.5f); // the later card of category 2
  EXPECT_EQ(BATSTR.member_diameter(2), 0.f);  // no card of category 7
  EXPECT_EQ(BATSTR.node_number(3), 20);
  EXPECT_EQ(BATSTR.node_z(1), -50.f);
  EXPECT_EQ(BATSTR.node_x(4), 5.f);
  EXPECT_EQ(GEOINP.NTYPE, 1);
  const int entry[7] = {0, 1, 2, 1, 4, 1, 0}; // ISETYP IDM1 NBELM IDN1 NNOD NSEL, seventh
  for (int c = 1; c <= 7; ++c)
    EXPECT_EQ(GEOINP.type_table(1, c), entry[c - 1]) << c;
  EXPECT_TRUE(lines().empty()); // nothing listed without CHCK
}

TEST_F(Gprp81, DataCheckListsTheStructureOnANewPage)
{
  EXPECT_EQ(run(true), 0);
  Lines out = lines();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0].substr(0, 1), "1"); // the page header
  out.erase(out.begin(), out.begin() + 2);
  for (auto& l : out)
    l.erase(l.find_last_not_of(' ') + 1);
  const Lines expected = {
    "",
    "",
    " BATCH MODE GEOMETRIC STRUCTURE AS SET UP:",
    " -----------------------------------------",
    "",
    "    NODES INPUT",
    "      1       10    0.0000E+00 0.0000E+00 -50.00",
    "      2       20     1.000      1.000      10.00",
    "      3       20     2.000      2.000      20.00",
    "      4       30     5.000     0.0000E+00 0.0000E+00",
    "",
    "    MEMBERS RE-INDEXED AND DIAMETER",
    "      1    101      1      3     1.500",
    "      2    102      4      1    0.0000E+00",
  };
  EXPECT_EQ(out, expected);
  // Page header 2, heading block 5, sub-headings 2 and 3, six rows.
  EXPECT_EQ(shell::LISPAG.LINES, 2 + 5 + 2 + 4 + 3 + 2);
}

TEST_F(Gprp81, MemberEndWithoutItsNodeIsAnInputError)
{
  member(103, 40, 30, 1); // node 40 has no card
  member(104, 50, 60, 1);
  EXPECT_EQ(run(false), -1);
  EXPECT_EQ(BATSTR.end1(3), 0);
  EXPECT_EQ(BATSTR.end2(3), 4);
  const Lines expected = {
    "",
    "    *** ERROR: NODE NUMBER      40 AT END 1 OF MEMBER     103 IS NOT DEFINED ON CARD TYPE "
    "NODE *** ",
    "",
    "    *** ERROR: NODE NUMBER      50 AT END 1 OF MEMBER     104 IS NOT DEFINED ON CARD TYPE "
    "NODE *** ",
    "",
    "    *** ERROR: NODE NUMBER      60 AT END 2 OF MEMBER     104 IS NOT DEFINED ON CARD TYPE "
    "NODE *** ",
  };
  EXPECT_EQ(lines(), expected);
  EXPECT_EQ(shell::LISPAG.LINES, 6);
}

TEST_F(Gprp81, TracesTheCardsAtLevelFour)
{
  shell::SAFE.IPRSW() = 4;
  EXPECT_EQ(run(false), 0);
  Lines out = lines();
  for (auto& l : out)
    l.erase(l.find_last_not_of(' ') + 1);
  const Lines expected = {
    "",
    " ENTERING SUBROUTINE GPRP81",
    "    WITH COMMON INPUT PARAMETERS:",
    "    MEMBERS DEFINITION:",
    "      1           101         10         20          2",
    "      2           102         30         10          7",
    "    NODES DEFINITION:",
    "      1     10.00     0.0000E+00 0.0000E+00 -50.00",
    "      2     20.00      1.000      1.000      10.00",
    "      3     20.00      2.000      2.000      20.00",
    "      4     30.00      5.000     0.0000E+00 0.0000E+00",
    "    DIAMETER DEFINITION:",
    "      1     2.000      1.200",
    "      2     1.000     0.5000",
    "      3     2.000      1.500",
    "",
    " LEAVING SUBROUTINE GPRP81",
  };
  EXPECT_EQ(out, expected);
}

} // namespace

} // namespace input_gprp81_test
