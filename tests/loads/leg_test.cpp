// leg_test.cpp: leg permeability on small frames: a vertical leg with braces, leaning legs, and
// the failures of a LEG card that names no line of members.
#include "loads/leg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "interface/geometry.h"
#include "loads/blocks/structure.h"
#include "loads_support.h"
#include "model_run_support.h"
#include "support/case_names.h"

namespace loads_leg_test {

namespace {

struct Node {
  int external;
  float x, y, z;
};
struct Element {
  int n1, n2; // internal end nodes; 0, 0 for an element that is no beam
};

class Leg : public loads_test::LoadsTest {
protected:
  //! The occurrence ISEL 1 of superelement type 2 with these nodes and elements; member ends
  //! at the node coordinates (special option 8).
  void frame(const std::vector<Node>& nodes, const std::vector<Element>& elements)
  {
    auto& T = loads::type_block;
    T.ISETYP = 2;
    T.ISEL = 1;
    T.NBELM = static_cast<int>(elements.size());
    T.NNOD = static_cast<int>(nodes.size());
    int IERR = 0;
    loads::tables.allocate(T.NBELM, T.NNOD, IERR);
    ASSERT_EQ(IERR, 0);
    for (int n = 1; n <= T.NNOD; ++n) {
      const Node& d = nodes[static_cast<std::size_t>(n - 1)];
      loads::tables.NODEX(n) = d.external;
      loads::tables.XYZNOD(n, 1) = d.x;
      loads::tables.XYZNOD(n, 2) = d.y;
      loads::tables.XYZNOD(n, 3) = d.z;
    }
    for (int k = 1; k <= T.NBELM; ++k) {
      const Element& e = elements[static_cast<std::size_t>(k - 1)];
      loads::tables.MEMBEX(k) = 100 + k;
      loads::tables.INOD1(k) = e.n1;
      loads::tables.INOD2(k) = e.n2;
    }
    input::EXECTL.IMODE = 1;
    input::INPCNT.IOPT(8) = 1;
  }
  //! A LEG entry: factor, external bottom and top node, type and index.
  void leg(float CPERM, int NODBOT, int NODTOP, int TYPE = 2, int INDEX = 1)
  {
    auto& L = input::MEMLST.LEG;
    ++L.count;
    L(L.count, input::LEG_CPERM) = CPERM;
    L(L.count, input::LEG_NODBOT) = static_cast<float>(NODBOT);
    L(L.count, input::LEG_NODTOP) = static_cast<float>(NODTOP);
    L(L.count, input::LEG_TYPE) = static_cast<float>(TYPE);
    L(L.count, input::LEG_INDEX) = static_cast<float>(INDEX);
  }
  std::vector<float> cperm()
  {
    std::vector<float> c;
    for (int k = 1; k <= loads::type_block.NBELM; ++k)
      c.push_back(loads::tables.CPERM(k));
    return c;
  }
};

// A leg of four members from external node 10 (z 0) to 50 (z 40); at the bottom a 45-degree
// diagonal comes first in element order, at node 20 a horizontal brace, at node 30 a brace 80
// degrees from the vertical, and an element that is no beam.
const std::vector<Node> TOWER = {
  {10, 0, 0, 0},
  {20, 0, 0, 10},
  {30, 0, 0, 20},
  {40, 0, 0, 30},
  {50, 0, 0, 40},
  {60, 10, 0, 10},
  {70, 56.71282f, 0, 30}, // 70: rise 10 over 56.7 from node 30, 80 degrees
};
const std::vector<Element> TOWER_ELEMENTS = {
  {1, 6}, // diagonal, 45 degrees from the vertical
  {1, 2},
  {2, 3},
  {3, 4},
  {4, 5}, // the leg
  {2, 6}, // horizontal brace
  {3, 7}, // brace 80 degrees from the vertical
  {0, 0}, // no beam
};

TEST_F(Leg, OnlyTheSteepestLineFromBottomToTopGetsTheFactor)
{
  frame(TOWER, TOWER_ELEMENTS);
  leg(0.7f, 10, 50);
  leg(0.3f, 10, 30, 2, 2); // another occurrence: ignored
  int IERR = 0;
  loads::MLEG84(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(cperm(), (std::vector<float>{1, 0.7f, 0.7f, 0.7f, 0.7f, 1, 1, 1}));
  EXPECT_TRUE(listing().empty());
}

TEST_F(Leg, ALaterEntryOverridesAnEarlierOneOnSharedMembers)
{
  frame(TOWER, TOWER_ELEMENTS);
  leg(0.7f, 10, 50);
  leg(0.5f, 20, 40);
  int IERR = 0;
  loads::MLEG84(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(cperm(), (std::vector<float>{1, 0.7f, 0.5f, 0.5f, 0.7f, 1, 1, 1}));
}

TEST_F(Leg, LeaningMembersAreFollowedUpTo67AndAHalfDegrees)
{
  // Members walked from their second end (INOD2 at the bottom): 10 degrees still found; at the
  // top a member 70 degrees from the vertical is no candidate, so the walk cannot reach it.
  const float t10 = std::tan(10.0f * std::numbers::pi_v<float> / 180.0f);
  const float t70 = std::tan(70.0f * std::numbers::pi_v<float> / 180.0f);
  frame({{1, 0, 0, 0}, {2, 10 * t10, 0, 10}, {3, 20 * t10, 0, 20}, {4, 20 * t10 + t70, 0, 21}},
        {{2, 1}, {3, 2}, {3, 4}});
  leg(0.9f, 1, 3);
  int IERR = 0;
  loads::MLEG84(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(cperm(), (std::vector<float>{0.9f, 0.9f, 1}));

  leg(0.8f, 1, 4);
  loads::MLEG84(IERR);
  EXPECT_EQ(IERR, -4);
  const auto L = listing();
  ASSERT_EQ(L.size(), 8u);
  EXPECT_EQ(L[1], " *** ERROR RETURN FROM MLEG84");
  EXPECT_EQ(L[2], "     ERROR FLAG =   -4");
  EXPECT_EQ(L[4],
            "     NO LINE OF ELEMENTS IS FOUND THAT CONNECTS THE NODES SPECIFIED ON THE LEG CARD");
  EXPECT_EQ(L[5], "     STYPE=    2 INDEX=    1     NODBOT=    1 NODTOP=    4");
  EXPECT_EQ(
    L[6],
    "     SOLUTION IS TO SPECIFY A LEG CARD FOR EACH MEMBER OR FOR A SHORTER RANGE OF MEMBERS");
}

struct BadLeg {
  const char* name;
  int NODBOT, NODTOP;
  int IERR;
  std::vector<std::string> lines; // after the empty line, the error return and the flag
};
void PrintTo(const BadLeg& c, std::ostream* os)
{
  *os << c.name;
}

class BadLegs
  : public Leg
  , public ::testing::WithParamInterface<BadLeg> {};

TEST_P(BadLegs, EndWithTheirFlagAndLines)
{
  const BadLeg c = GetParam();
  frame(TOWER, TOWER_ELEMENTS);
  leg(0.85f, c.NODBOT, c.NODTOP);
  int IERR = 0;
  loads::MLEG84(IERR);
  EXPECT_EQ(IERR, c.IERR);
  const auto L = listing();
  ASSERT_GE(L.size(), 3u + c.lines.size());
  EXPECT_EQ(L[1], " *** ERROR RETURN FROM MLEG84");
  EXPECT_EQ(
    std::vector<std::string>(L.begin() + 3, L.begin() + 3 + static_cast<long>(c.lines.size())),
    c.lines);
}
INSTANTIATE_TEST_SUITE_P(
  Cards,
  BadLegs,
  ::testing::Values(
    BadLeg{"missing_node",
           10,
           99,
           -1,
           {"     NODENUMBER(S) NODTOP AND/OR NODBOT DO NOT EXIST IN THIS SUPERELEMENT",
            "     NODBOT=   10 NODTOP=   99 STYPE=  2 INDEX=  1"}},
    BadLeg{"top_below_bottom",
           40,
           20,
           -2,
           {"     NODTOP IS SPECIFIED BELOW NODBOT",
            "     CPERM=0.85 NODBOT=   40 NODTOP=   20 STYPE=  2 INDEX=  1"}},
    // The walk leaves the node upward and finds no member above the top of the leg.
    BadLeg{
      "top_equal_bottom",
      30,
      30,
      -4,
      {"", "     NO LINE OF ELEMENTS IS FOUND THAT CONNECTS THE NODES SPECIFIED ON THE LEG CARD"}}),
  test_support::CaseName());

// A model whose beam names an end eccentricity (3) that the model does not hold: the beam's ends
// cannot be had, and the walk fails at its first candidate.
class LegOnModel : public loads_test::ModelRun {};

TEST_F(LegOnModel, EndsWithEccentricitiesThatCannotBeHadAreAFailure)
{
  load_model({{"IDENT", {1, 1, 0}},
              {"GNODE", {10, 1, 6, 0}},
              {"GNODE", {20, 2, 6, 0}},
              {"GCOORD", {1, 0, 0, 0}},
              {"GCOORD", {2, 0, 0, 10}},
              {"GELMNT1", {501, 1, 15, 0, 1, 2}},
              {"GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 3, 0}},
              {"GPIPE", {7, 0.9f, 1.0f, 0.05f}}});
  interface::GEOCUR(1, 1);
  auto& T = loads::type_block;
  T.ISETYP = 1;
  T.ISEL = 1;
  T.NBELM = 1;
  T.NNOD = 2;
  int IERR = 0;
  loads::tables.allocate(1, 2, IERR);
  ASSERT_EQ(IERR, 0);
  loads::tables.NODEX(1) = 10;
  loads::tables.NODEX(2) = 20;
  loads::tables.XYZNOD(2, 3) = 10;
  loads::tables.MEMBEX(1) = 501;
  loads::tables.INOD1(1) = 1;
  loads::tables.INOD2(1) = 2;
  input::INPCNT.IOPT(8) = 0; // the beam ends with eccentricities are asked for
  auto& L = input::MEMLST.LEG;
  L.count = 1;
  L(1, input::LEG_CPERM) = 0.7f;
  L(1, input::LEG_NODBOT) = 10;
  L(1, input::LEG_NODTOP) = 20;
  L(1, input::LEG_TYPE) = 1;
  L(1, input::LEG_INDEX) = 1;
  loads::MLEG84(IERR);
  EXPECT_EQ(IERR, -5);
  EXPECT_EQ(loads::tables.CPERM(1), 1.0f);
  const auto lis = listing();
  ASSERT_GE(lis.size(), 5u);
  // The query's own message first, then the walk's error lines.
  EXPECT_TRUE(std::any_of(lis.begin(), lis.end(), [](const std::string& l) {
    return l.find("when processing datatype GECCEN") != std::string::npos;
  }));
  const std::vector<std::string> tail(lis.end() - 5, lis.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{"",
                                      " *** ERROR RETURN FROM MLEG84",
                                      "     ERROR FLAG =   -5",
                                      "",
                                      "     ERROR IN SETTING END COORDINATES OF FLEXIBLE PART OF "
                                      "MEMBER"}));
}

} // namespace

} // namespace loads_leg_test
