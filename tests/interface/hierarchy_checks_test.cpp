// hierarchy_checks_test.cpp: the loading's refusal of a model file whose level, GELMNT2
// sub-numbers or HIERARCH references it cannot take (check_superelement_connections), each damage
// written formatted and unformatted: the record and its line named, then GEOSIN's own line. And
// the check of a loaded hierarchy its top holds (check_loaded_hierarchy): the occurrences of one
// type hold the same children, placed alike, or both HIERARCH records are named.
#include "interface/hierarchy_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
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
  // A top that holds the hierarchy has its level and type from its IDENT as any other file: read
  // without one, it loaded the files of its HIERARCH records all the same.
  {"HeldTopWithoutIdent",
   [] {
     Recs R = hierarchy_holding_top();
     R.erase(R.begin());
     return R;
   }(),
   {},
   "Model file T1.FEM gives no superelement level and type:",
   "no IDENT record holds them."},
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

// The occurrences of one type in a hierarchy its top holds, where the type's file holds only its
// IDENT: each holds the same children, of the same types, placed alike relative to it, as the
// GELMNT2 records of the file would give them. A type is one model and one loads file: loads made
// for two contents of one type (the walk loaded each occurrence as its HIERARCH record gave it,
// and the run ended normally) fit neither.

//! Rows 1-3 of the four columns of the transformation that places a child's origin at (X, Y, 0)
//! of its parent, turned by DEG degrees about z (docs/hierarchy.md, "The direction of a
//! transformation").
std::vector<float> placed_at(double X, double Y, double DEG = 0)
{
  const double a = DEG * 3.14159265358979323846 / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  return {static_cast<float>(c),
          static_cast<float>(-s),
          0,
          static_cast<float>(s),
          static_cast<float>(c),
          0,
          0,
          0,
          1,
          static_cast<float>(-(X * c + Y * s)),
          static_cast<float>(X * s - Y * c),
          0};
}

model_test::Rec hsuptran(float REF, const std::vector<float>& PLACE)
{
  model_test::Rec r{"HSUPTRAN", {REF}};
  for (std::size_t c = 0; c < 4; ++c) {
    for (std::size_t k = 0; k < 3; ++k)
      r.values.push_back(PLACE[3 * c + k]);
    r.values.push_back(c == 3 ? 1.0f : 0.0f);
  }
  return r;
}

model_test::Rec hierarch(float REF, float TYPE, float LEVEL, float PARENT, std::vector<float> KIDS)
{
  model_test::Rec r{"HIERARCH",
                    {REF, TYPE, 0, LEVEL, REF, PARENT, static_cast<float>(KIDS.size())}};
  r.values.insert(r.values.end(), KIDS.begin(), KIDS.end());
  return r;
}

//! A superelement of level 1 and type TYPE: one node, all the hierarchy's check reads of it.
Recs pile(float TYPE)
{
  return {{"IDENT", {1, TYPE, 0}}, {"GNODE", {1, 1, 6, 0}}, {"GCOORD", {1, 0, 0, 0}}};
}

// The top T1.FEM (type 1, level 3) holds two middles of type 2 (level 2), occurrence 2 at its
// origin and 3 at x 100, each over a pile of type 3 at (30, 5) turned 30 degrees: occurrences 4
// (under 2) and 5 (under 3). Formatted lines: IDENT 1, HIERARCH 1 from 2, 2 from 5, 3 from 8, 4
// from 11, 5 from 13, HSUPTRAN 2 from 15, 3 from 20, 4 from 25, 5 from 30.
Recs two_middles()
{
  return {{"IDENT", {3, 1, 0}},
          hierarch(1, 1, 3, 1, {2, 3}),
          hierarch(2, 2, 2, 1, {4}),
          hierarch(3, 2, 2, 1, {5}),
          hierarch(4, 3, 1, 2, {}),
          hierarch(5, 3, 1, 3, {}),
          hsuptran(2, placed_at(0, 0)),
          hsuptran(3, placed_at(100, 0)),
          hsuptran(4, placed_at(30, 5, 30)),
          hsuptran(5, placed_at(30, 5, 30))};
}

//! RECS with the record NAME of key REF made R.
Recs with_record(Recs RECS, const char* NAME, float REF, model_test::Rec R)
{
  find_record(RECS, NAME, REF) = std::move(R);
  return RECS;
}

struct Alike {
  const char* name;
  Recs top;
  std::vector<const char*> lines; // the refusal's lines, whole; none: the hierarchy is read
};

// The rule, the last line of each refusal.
constexpr const char* ALIKE_RULE = "the occurrences of a superelement type hold the same "
                                   "superelements, placed alike: a type is one model, and one "
                                   "loads file.";

const std::vector<Alike> ALIKE = {
  // The pile under the second middle at (-30, 5), unturned: cos 30 = 0.86603 against 1.
  {"ChildMoved",
   with_record(two_middles(), "HSUPTRAN", 5, hsuptran(5, placed_at(-30, 5))),
   {"HIERARCH record 3 {8/7} of T1.FEM places its child 1 (occurrence 5) by the record "
    "HSUPTRAN {30/19} with 1.0000E+00 in row 1, column 1:",
    "HIERARCH record 2 {5/5}, of the same superelement type 2, places its child 1 (occurrence "
    "4) by the record HSUPTRAN {25/17} with 8.6603E-01 there.",
    ALIKE_RULE}},
  // At the same place, turned by 31 degrees instead of 30: cos 31 = 0.85717 against 0.86603.
  {"ChildTurned",
   with_record(two_middles(), "HSUPTRAN", 5, hsuptran(5, placed_at(30, 5, 31))),
   {"HIERARCH record 3 {8/7} of T1.FEM places its child 1 (occurrence 5) by the record "
    "HSUPTRAN {30/19} with 8.5717E-01 in row 1, column 1:",
    "HIERARCH record 2 {5/5}, of the same superelement type 2, places its child 1 (occurrence "
    "4) by the record HSUPTRAN {25/17} with 8.6603E-01 there.",
    ALIKE_RULE}},
  // The same rotation, the translation 0.003 off along y (30 sin 30 - 5 cos 30 = 10.670): beyond
  // both words' rounding, 2 x (5e-4 + 5e-5 x 10.67) = 2.1e-3, as a GELMNT2 record of the middle
  // would be refused.
  {"ChildBeyondTheRounding",
   [] {
     std::vector<float> P = placed_at(30, 5, 30);
     P[10] += 0.003f;
     return with_record(two_middles(), "HSUPTRAN", 5, hsuptran(5, P));
   }(),
   {"HIERARCH record 3 {8/7} of T1.FEM places its child 1 (occurrence 5) by the record "
    "HSUPTRAN {30/19} with 1.0673E+01 in row 2, column 4:",
    "HIERARCH record 2 {5/5}, of the same superelement type 2, places its child 1 (occurrence "
    "4) by the record HSUPTRAN {25/17} with 1.0670E+01 there.",
    ALIKE_RULE}},
  // At the same place in x and y, 5 m lower (row 3 of the translation 5 against 0): the rows
  // of a translation are compared down to its z.
  {"ChildLower",
   [] {
     std::vector<float> P = placed_at(30, 5, 30);
     P[11] = 5;
     return with_record(two_middles(), "HSUPTRAN", 5, hsuptran(5, P));
   }(),
   {"HIERARCH record 3 {8/7} of T1.FEM places its child 1 (occurrence 5) by the record "
    "HSUPTRAN {30/19} with 5.0000E+00 in row 3, column 4:",
    "HIERARCH record 2 {5/5}, of the same superelement type 2, places its child 1 (occurrence "
    "4) by the record HSUPTRAN {25/17} with 0.0000E+00 there.",
    ALIKE_RULE}},
  // The second middle over a pile of type 4 at the same place.
  {"ChildOfAnotherType",
   with_record(two_middles(), "HIERARCH", 5, hierarch(5, 4, 1, 3, {})),
   {"HIERARCH record 3 {8/7} of T1.FEM gives its child 1 (occurrence 5) superelement type 4:",
    "HIERARCH record 2 {5/5}, of the same superelement type 2, gives its child 1 (occurrence "
    "4) type 3.",
    ALIKE_RULE}},
  // The first middle over two piles, the second over one: the pile of occurrence 6 is missing
  // under occurrence 3.
  {"ChildMissing",
   [] {
     Recs R = two_middles();
     find_record(R, "HIERARCH", 2) = hierarch(2, 2, 2, 1, {4, 6});
     R.push_back(hierarch(6, 3, 1, 2, {}));
     R.push_back(hsuptran(6, placed_at(-30, 5)));
     return R;
   }(),
   {"HIERARCH record 3 {8/7} of T1.FEM lists 1 child:",
    "HIERARCH record 2 {5/5}, of the same superelement type 2, lists 2.",
    ALIKE_RULE}},
  // The second middle over a second pile besides the first's (occurrence 6 under occurrence 3):
  // more children than the first occurrence lists are refused as fewer are.
  {"ChildAdded",
   [] {
     Recs R = two_middles();
     find_record(R, "HIERARCH", 3) = hierarch(3, 2, 2, 1, {5, 6});
     R.push_back(hierarch(6, 3, 1, 3, {}));
     R.push_back(hsuptran(6, placed_at(-30, 5)));
     return R;
   }(),
   {"HIERARCH record 3 {8/7} of T1.FEM lists 2 children:",
    "HIERARCH record 2 {5/5}, of the same superelement type 2, lists 1.",
    ALIKE_RULE}},
  // Every word within both roundings of the other's: 30.003 for 30 moves the translation by
  // 2.6e-3 along x and 1.5e-3 along y, within 2 x (5e-4 + 5e-5 x 28.48) = 3.8e-3 and 2.1e-3.
  {"ChildrenWithinTheRounding",
   with_record(two_middles(), "HSUPTRAN", 5, hsuptran(5, placed_at(30.003, 5, 30))),
   {}},
  // A place 0 among the children holds none: the children are the same.
  {"ChildrenWithAPlaceZero",
   with_record(two_middles(), "HIERARCH", 3, hierarch(3, 2, 2, 1, {0, 5})),
   {}},
};

//! TEXT with each of its places "{9/12}" written as the reader names it (model_test::placed).
std::string all_placed(std::string TEXT, bool FORMATTED)
{
  for (std::string before; before != TEXT;) {
    before = TEXT;
    TEXT = model_test::placed(TEXT, FORMATTED);
  }
  return TEXT;
}

//! The message of the listing's lines LIS as one text: each line's words, without the marks and
//! the indent of the listing, one blank between them (the listing wraps a line at a blank).
std::string message_text(const std::vector<std::string>& LIS)
{
  std::string text;
  for (const std::string& line : LIS) {
    std::size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos)
      continue;
    if (line.compare(at, 3, "** ") == 0)
      at += 3;
    text += (text.empty() ? "" : " ") + line.substr(at);
  }
  return text;
}

class Alikes
  : public model_test::ModelTest
  , public ::testing::WithParamInterface<Alike> {
protected:
  void SetUp() override
  {
    ModelTest::SetUp();
    input::EXECTL.IMODE = 1;
  }
};

TEST_P(Alikes, TheOccurrencesOfATypeHoldTheSameChildrenOrTheHierarchyIsRefused)
{
  const Alike& c = GetParam();
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(std::string(c.name) + (formatted ? ", formatted" : ", unformatted"));
    ASSERT_EQ(write_model_file("T1.FEM", formatted, c.top), 0);
    ASSERT_EQ(write_model_file("T2.FEM", formatted, {{"IDENT", {2, 2, 0}}}), 0);
    ASSERT_EQ(write_model_file("T3.FEM", formatted, pile(3)), 0);
    ASSERT_EQ(write_model_file("T4.FEM", formatted, pile(4)), 0);
    int ierr = 0;
    interface::GEOSIN("", 1, 1, UNIT, ierr);
    ASSERT_EQ(ierr, 0); // the loading takes each occurrence as its HIERARCH record gives it
    new_lines();
    interface::check_loaded_hierarchy(ierr);
    const std::vector<std::string> lis = new_lines();
    if (c.lines.empty()) {
      EXPECT_EQ(ierr, 0);
      EXPECT_TRUE(lis.empty()) << lis.front();
      continue;
    }
    EXPECT_EQ(ierr, -1);
    std::string expected;
    for (const char* line : c.lines)
      expected += (expected.empty() ? "" : " ") + all_placed(line, formatted);
    EXPECT_EQ(message_text(lis), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(HeldHierarchy,
                         Alikes,
                         ::testing::ValuesIn(ALIKE),
                         test_support::CaseName());

} // namespace

} // namespace interface_hierarchy_checks_test
