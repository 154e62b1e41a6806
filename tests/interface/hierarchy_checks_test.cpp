// hierarchy_checks_test.cpp: the loading's refusal of a model file whose level, GELMNT2
// sub-numbers or HIERARCH references it cannot take (check_superelement_connections), each damage
// written formatted and unformatted: the record and its line named, then GEOSIN's own line.
#include "interface/hierarchy_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/blocks/exectl.h"
#include "interface/geometry.h"
#include "model_support.h"
#include "support/case_names.h"

namespace interface_hierarchy_checks_test {

namespace {

using model_test::drop_record;
using model_test::find_record;
using model_test::hierarchy_holding_top;
using Recs = std::vector<model_test::Rec>;
using test_support::PrintTo; // the cases print as their names

constexpr int UNIT = 4; // the unit GEOSIN reads the model files on

// A superelement's transformation in its parent, as GELMNT2 words 6-17: axes parallel, origin at
// (0, 20, 0).
const std::vector<float> SHIFTED = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, -20, 0};

// What the loading takes from a file the file does not hold: the loading is refused naming it
// (a record swallowed by a short one before it once ended the loading without a word of the
// file, a level above 1 without superelements in a system error of GEOCUR, or lost loads).
struct Connection {
  const char* name;
  Recs top;
  Recs child; // T5.FEM when not empty
  const char* first;
  const char* second;
  const char* third = nullptr; // a third line of the refusal, when it has one
};

const std::vector<Connection> CONNECTIONS = {
  {"LevelTwoWithoutSuperelements",
   {{"IDENT", {2, 1, 0}}, {"GNODE", {1, 1, 6, 0}}, {"GCOORD", {1, 0, 0, 0}}},
   {},
   "The IDENT record of T1.FEM gives superelement level 2:",
   "no GELMNT2 record gives a superelement it holds."},
  {"LevelZero",
   {{"IDENT", {0, 1, 0}}},
   {},
   "The IDENT record of T1.FEM gives superelement level 0:",
   "a superelement's level is 1 or above."},
  // Not listed among the level-1 occurrences, its loads would be lost.
  {"ChildOfLevelTwoWithoutSuperelements",
   {{"IDENT", {2, 1, 0}}, {"GELMNT2", model_test::connection(1, 5, SHIFTED)}},
   {{"IDENT", {2, 5, 0}}, {"GNODE", {1, 1, 6, 0}}, {"GCOORD", {1, 0, 0, 0}}},
   "The IDENT record of T5.FEM gives superelement level 2:",
   "no GELMNT2 record gives a superelement it holds."},
  {"SubNumberMissing",
   {{"IDENT", {2, 1, 0}},
    {"GELMNT2", model_test::connection(1, 5, SHIFTED)},
    {"GELMNT2", model_test::connection(3, 5, SHIFTED)}},
   {{"IDENT", {1, 5, 0}}},
   "Superelement 2 (sub-number) of T1.FEM is within the count of its records:",
   "no GELMNT2 record holds it.",
   "The record GELMNT2 {6/6} gives sub-number 3, beyond the count of 2."},
  {"HierarchyChildMissing",
   [] {
     Recs R = hierarchy_holding_top();
     drop_record(R, "HIERARCH", 3);
     return R;
   }(),
   {},
   "HIERARCH record 1 {2/3} of T1.FEM gives child 3:",
   "no HIERARCH record holds it."},
  {"HierarchyParentMissing",
   [] {
     Recs R = hierarchy_holding_top();
     find_record(R, "HIERARCH", 4).values[5] = 9;
     return R;
   }(),
   {},
   "HIERARCH record 4 {9/9} of T1.FEM gives parent 9:",
   "no HIERARCH record holds it."},
  {"HierarchyTransformationMissing",
   [] {
     Recs R = hierarchy_holding_top();
     drop_record(R, "HSUPTRAN", 3);
     return R;
   }(),
   {},
   "HIERARCH record 3 {7/7} of T1.FEM gives transformation 3:",
   "no HSUPTRAN record holds it."},
  // Occurrence 3 listed twice, 4 never: the walk loaded type 5 three times and type 6 not.
  {"HierarchyChildTwice",
   [] {
     Recs R = hierarchy_holding_top();
     find_record(R, "HIERARCH", 1).values[9] = 3;
     return R;
   }(),
   {},
   "HIERARCH record 1 {2/3} of T1.FEM gives child 3:",
   "it lists the child twice."},
  // The top among the children: the walks would go round from it.
  {"HierarchyTopAsChild",
   [] {
     Recs R = hierarchy_holding_top();
     find_record(R, "HIERARCH", 1).values[9] = 1;
     return R;
   }(),
   {},
   "HIERARCH record 1 {2/3} of T1.FEM gives child 1:",
   "the top (occurrence 1) is no child."},
  // Occurrence 4 under occurrence 3, which lists no children: the walk reached it from the top.
  {"HierarchyParentListsNoSuchChild",
   [] {
     Recs R = hierarchy_holding_top();
     find_record(R, "HIERARCH", 4).values[5] = 3;
     return R;
   }(),
   {},
   "HIERARCH record 4 {9/9} of T1.FEM gives parent 3:",
   "HIERARCH record 3 {7/7} lists no child 4."},
  // Occurrences 2 and 3 of level 2, each the other's parent and only child, the top listing 4
  // alone: each is listed once, by its parent, and no walk from the top reaches them.
  {"HierarchyCycle",
   [] {
     Recs R = hierarchy_holding_top();
     model_test::Rec& top = find_record(R, "HIERARCH", 1);
     top.values[6] = 1;
     top.values.resize(8);
     top.values[7] = 4;
     find_record(R, "HIERARCH", 2).values = {2, 5, 0, 2, 2, 3, 1, 3};
     find_record(R, "HIERARCH", 3).values = {3, 5, 0, 2, 3, 2, 1, 2};
     return R;
   }(),
   {},
   "HIERARCH record 2 {5/5} of T1.FEM gives parent 3:",
   "its parents lead round in a cycle, never to the top."},
  {"HierarchyLevelTwoWithoutChildren",
   [] {
     Recs R = hierarchy_holding_top();
     find_record(R, "HIERARCH", 4).values[3] = 2;
     return R;
   }(),
   {},
   "HIERARCH record 4 {9/9} of T1.FEM gives superelement level 2:",
   "it lists no superelement it holds."},
  {"HierarchyLevelOneWithChildren",
   [] {
     Recs R = hierarchy_holding_top();
     find_record(R, "HIERARCH", 1).values[3] = 1;
     return R;
   }(),
   {},
   "HIERARCH record 1 {2/3} of T1.FEM gives superelement level 1:",
   "a superelement of level 1 holds no superelement."},
  // A child of type 0 was passed over, and the numbering of the occurrences failed.
  {"ConnectionOfTypeZero",
   {{"IDENT", {2, 1, 0}},
    {"GELMNT2", model_test::connection(1, 5, SHIFTED)},
    {"GELMNT2", model_test::connection(2, 0, SHIFTED)}},
   {},
   "Record GELMNT2 {6/6} of T1.FEM gives superelement type 0:",
   "a superelement's type is 1 or above."},
};

// The fixture: the files written, then loaded as a run loads its model.
class Connections
  : public model_test::ModelTest
  , public ::testing::WithParamInterface<Connection> {
protected:
  void SetUp() override
  {
    ModelTest::SetUp();
    input::EXECTL.IMODE = 1;
  }
};

TEST_P(Connections, WhatTheLoadingTakesIsHeldOrTheLoadingIsRefused)
{
  const Connection& c = GetParam();
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(std::string(c.name) + (formatted ? ", formatted" : ", unformatted"));
    ASSERT_EQ(write_model_file("T1.FEM", formatted, c.top), 0);
    if (!c.child.empty()) {
      ASSERT_EQ(write_model_file("T5.FEM", formatted, c.child), 0);
    }
    new_lines();
    int ierr = 0;
    interface::GEOSIN("", 1, 1, UNIT, ierr);
    EXPECT_EQ(ierr, -1);
    const std::vector<std::string> lis = new_lines();
    // The two lines (three with a third), then GEOSIN's own.
    const std::size_t lines = c.third != nullptr ? 3 : 2;
    ASSERT_EQ(lis.size(), lines + 1);
    EXPECT_NE(lis[0].find(model_test::placed(c.first, formatted)), std::string::npos) << lis[0];
    EXPECT_NE(lis[1].find(model_test::placed(c.second, formatted)), std::string::npos) << lis[1];
    if (c.third != nullptr) {
      EXPECT_NE(lis[2].find(model_test::placed(c.third, formatted)), std::string::npos) << lis[2];
    }
    EXPECT_NE(lis[lines].find("GEOSIN: Error from QEFHIR"), std::string::npos) << lis[lines];
  }
}

INSTANTIATE_TEST_SUITE_P(Loading,
                         Connections,
                         ::testing::ValuesIn(CONNECTIONS),
                         test_support::CaseName());

} // namespace

} // namespace interface_hierarchy_checks_test
