// hierarchy_repeated_keys_run_test.cpp: whole runs of the built program on hierarchies (the three
// piles of hierarchy_models.h, by the top's GELMNT2 records or held by its HIERARCH and HSUPTRAN
// records, and a three-level one) and a one-file model, formatted and unformatted, with a key
// given again. A record given again with other values is refused naming it, its line and its
// file first, then the record that gave the key before and its line (of a type the program does
// not read, a BNBCD, once "a BNBCD record before it", no line): in a pile's file once after the
// database's "Record is already established." and a line of its pointer table's numbers; an
// HSUPTRAN record of the top's file whose key the hierarchy gives an occurrence its GELMNT2
// records place once ended with those lines and "ERROR FROM PRES73, IERR= 7307" alone. A
// HIERARCH or HSUPTRAN record in the file of an occurrence below the top is read over (once
// refused as a record before it of the same file, or loaded with the database's lines), but for
// a HIERARCH longer than a hierarchy, refused at its record; no listing, of a refused run or a
// normal one, holds a line of the database's, and no refusal is followed by the hierarchy's
// failure to load ("ERROR FROM TRANSFERRING SUPERELEMENT").
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "driver/card_run_support.h"
#include "driver/hierarchy_models.h"
#include "interface/model_support.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace driver_hierarchy_repeated_keys_run_test {

namespace {

using hierarchy_models::Child;
using hierarchy_models::moved_by;
using hierarchy_models::NORMAL_END;
using hierarchy_models::Rec;
using hierarchy_models::Recs;
using hierarchy_models::TypedFiles;
using test_support::PrintTo;
using test_support::RunResult;

//! A top of type 1 and level 3 over a middle of type 2 at x 0 (occurrence 2), which places two
//! piles of type 4 at x 0 and 30 (occurrences 3 and 4), in the GELMNT2 form: the files by type.
TypedFiles three_levels()
{
  hierarchy_models::Types T;
  T[1] = {3, {}, {Child{2, moved_by(0)}}};
  T[2] = {2, {}, {Child{4, moved_by(0)}, Child{4, moved_by(30)}}};
  T[4] = hierarchy_models::level_one(hierarchy_models::pile(4));
  return {{1, hierarchy_models::type_file(T, 1)},
          {2, hierarchy_models::type_file(T, 2)},
          {4, hierarchy_models::pile(4)}};
}

//! The pile as a one-file model: the top's type, level 1.
TypedFiles one_file(bool)
{
  return {{1, hierarchy_models::pile(1)}};
}

TypedFiles three_levels_of(bool)
{
  return three_levels();
}

// A key given again: the model in each form (HELD: the top holds the hierarchy), what is given
// again in it, and the refusal's first two lines, "{9/12}" its line or record (none: the run
// ends normally, with the loads of the model without it). Lines of a pile: IDENT 1, GNODE 2-6,
// GCOORD 7-11, GELMNT1 12-19 (two each); of the GELMNT2 form's top: IDENT 1, GELMNT2 2-5, 6-9,
// 10-13; of the held form's top: IDENT 1, HIERARCH 2-4, 5-6, 7-8, 9-10, HSUPTRAN 11-15, 16-20,
// 21-25. Unformatted, an HSUPTRAN record comes after a record that declares its size, and
// takes two records.
struct KeyAgain {
  const char* name;
  std::function<TypedFiles(bool HELD)> model;
  std::function<void(TypedFiles&)> again;
  std::vector<bool> forms; // held or not
  const char* first = "";
  const char* second = "";
};

//! Record R inserted into the file of TYPE after its record of NAME whose first value (GNODE,
//! GELMNT1: internal number) is FIRST.
std::function<void(TypedFiles&)> after(int TYPE, const char* NAME, float FIRST, const Rec& R)
{
  return [=](TypedFiles& F) {
    Recs& recs = F[TYPE];
    const Rec& at = model_test::find_record(recs, NAME, FIRST);
    recs.insert(recs.begin() + (&at - recs.data()) + 1, R);
  };
}

//! Record R inserted into the file of TYPE at place AT (from 0; -1: at its end).
std::function<void(TypedFiles&)> at(int TYPE, int AT, const Rec& R)
{
  return [=](TypedFiles& F) {
    Recs& recs = F[TYPE];
    recs.insert(AT < 0 ? recs.end() : recs.begin() + AT, R);
  };
}

//! Node 5's boundary conditions given twice, after its coordinates in the file of TYPE: all six
//! freedoms fixed, then the second free.
std::function<void(TypedFiles&)> boundary_condition_again(int TYPE)
{
  return [=](TypedFiles& F) {
    after(TYPE, "GCOORD", 5, {"BNBCD", {5, 6, 1, 1, 1, 1, 1, 1}})(F);
    after(TYPE, "BNBCD", 5, {"BNBCD", {5, 6, 1, 0, 1, 1, 1, 1}})(F);
  };
}

const KeyAgain CASES[] = {
  // A one-file model (the pile as the top's type, level 1): its node 5 again as external 106.
  {"OneFileNodeAgain",
   one_file,
   after(1, "GNODE", 5, {"GNODE", {106, 5, 6, 0}}),
   {false},
   "Record GNODE {7/7} of T1.FEM gives key 5 again:",
   "the record GNODE {6/6} holds key 5 with other values."},
  // A boundary condition of node 5 (BNBCD, a type the program does not read) again, after the
  // coordinates: once "a BNBCD record before it holds key 5 ...", without its line.
  {"OneFileBoundaryConditionAgain",
   one_file,
   boundary_condition_again(1),
   {false},
   "Record BNBCD {14/14} of T1.FEM gives key 5 again:",
   "the record BNBCD {12/12} holds key 5 with other values."},
  {"LeafBoundaryConditionAgain",
   hierarchy_models::three_piles,
   boundary_condition_again(4),
   {false, true},
   "Record BNBCD {14/14} of T4.FEM gives key 5 again:",
   "the record BNBCD {12/12} holds key 5 with other values."},
  // A pile's file in a hierarchy, either form: a node, a node's coordinates, an element again.
  {"LeafNodeAgain",
   hierarchy_models::three_piles,
   after(4, "GNODE", 5, {"GNODE", {106, 5, 6, 0}}),
   {false, true},
   "Record GNODE {7/7} of T4.FEM gives key 5 again:",
   "the record GNODE {6/6} holds key 5 with other values."},
  {"LeafCoordinatesAgain",
   hierarchy_models::three_piles,
   after(3, "GCOORD", 5, {"GCOORD", {5, 0, 0, 20}}),
   {false, true},
   "Record GCOORD {12/12} of T3.FEM gives key 5 again:",
   "the record GCOORD {11/11} holds key 5 with other values."},
  {"LeafElementAgain",
   hierarchy_models::three_piles,
   after(4, "GELMNT1", 3, {"GELMNT1", {504, 4, 15, 0, 3, 4}}),
   {false, true},
   "Record GELMNT1 {20/20} of T4.FEM gives key 4 again:",
   "the record GELMNT1 {18/18} holds key 4 with other values."},
  // The same node again: read once, the run ends normally.
  {"LeafNodeTwice",
   hierarchy_models::three_piles,
   after(4, "GNODE", 5, {"GNODE", {105, 5, 6, 0}}),
   {false, true}},
  // An HSUPTRAN record in the top whose GELMNT2 records give the hierarchy: its key is one the
  // hierarchy gives the occurrence a GELMNT2 record places (the top's own, or the middle's).
  {"TopTransformationOfAChild",
   hierarchy_models::three_piles,
   at(1, -1, hierarchy_models::hsuptran(2, moved_by(0))),
   {false},
   "Record HSUPTRAN {14/15} of T1.FEM gives key 2 again:",
   "the hierarchy gives key 2 to the occurrence that the record GELMNT2 {2/2} places."},
  {"TopTransformationOfAChildFirst",
   hierarchy_models::three_piles,
   at(1, 1, hierarchy_models::hsuptran(3, moved_by(30))),
   {false},
   "Record HSUPTRAN {2/3} of T1.FEM gives key 3 again:",
   "the hierarchy gives key 3 to the occurrence that the record GELMNT2 {11/9} places."},
  {"TopTransformationOfAMiddlesChild",
   three_levels_of,
   at(1, -1, hierarchy_models::hsuptran(4, moved_by(30))),
   {false},
   "Record HSUPTRAN {6/7} of T1.FEM gives key 4 again:",
   "the hierarchy gives key 4 to the occurrence that the record GELMNT2 {6/6} of T2.FEM places."},
  // The top that holds the hierarchy: a HIERARCH record again, of another type, and an HSUPTRAN
  // record again, moved.
  {"HeldTopOccurrenceAgain",
   hierarchy_models::three_piles,
   after(1, "HIERARCH", 3, hierarchy_models::hierarch(3, 3, 1, 1, {})),
   {true},
   "Record HIERARCH {9/9} of T1.FEM gives key 3 again:",
   "the record HIERARCH {7/7} holds key 3 with other values."},
  {"HeldTopTransformationAgain",
   hierarchy_models::three_piles,
   at(1, -1, hierarchy_models::hsuptran(3, moved_by(31))),
   {true},
   "Record HSUPTRAN {26/17} of T1.FEM gives key 3 again:",
   "the record HSUPTRAN {16/13} holds key 3 with other values."},
  // Hierarchy records in a pile's file, read over in either form, whatever their keys: the
  // hierarchy's (2, the top's 1) or none of its.
  {"LeafTransformationOfItsOccurrence",
   hierarchy_models::three_piles,
   at(4, 1, hierarchy_models::hsuptran(2, moved_by(55))),
   {false, true}},
  {"LeafTransformationOfTheTop",
   hierarchy_models::three_piles,
   at(3, -1, hierarchy_models::hsuptran(1, moved_by(55))),
   {false, true}},
  {"LeafHierarchRecords",
   hierarchy_models::three_piles,
   [](TypedFiles& F) {
     at(4, 1, hierarchy_models::hierarch(2, 4, 2, 1, {7}))(F);
     at(3, -1, hierarchy_models::hierarch(9, 3, 1, 1, {}))(F);
   },
   {false, true}},
  {"MiddleHierarchRecord",
   three_levels_of,
   at(2, 1, hierarchy_models::hierarch(2, 2, 2, 1, {3})),
   {false}},
};

class KeyAgainRun
  : public ::testing::Test
  , public ::testing::WithParamInterface<KeyAgain> {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }
  RunResult run(const TypedFiles& FILES, bool FORMATTED, const char* AS)
  {
    return hierarchy_models::run_typed(dir_.path() / AS, FILES, FORMATTED);
  }
  test_support::ScratchDir dir_{"kavel-repeated-keys"};
};

//! The database's lines of a key it holds (put.cpp, ptable.cpp) and of a failed put.
bool database_line(const std::string& LINE)
{
  return LINE.find("already established") != std::string::npos ||
         LINE.find("ERROR FROM PRES73") != std::string::npos ||
         LINE.find("RETURN FROM PRES73") != std::string::npos;
}

//! The first line of the listing's messages and the one after it, their indent and marker left
//! out; empty when there is none.
std::pair<std::string, std::string> first_message(const std::vector<std::string>& LIS)
{
  for (std::size_t i = 0; i < LIS.size(); ++i) {
    // A message's first line: "    ** " and its text (the banner's lines of stars stand apart).
    if (LIS[i].rfind("    ** ", 0) != 0 || LIS[i].size() < 8 || LIS[i][7] == ' ')
      continue;
    std::string next = i + 1 < LIS.size() ? LIS[i + 1] : "";
    next.erase(0, std::min(next.find_first_not_of(' '), next.size()));
    return {LIS[i].substr(7), next};
  }
  return {};
}

TEST_P(KeyAgainRun, NamesTheRecordAndWhereItsKeyWasGivenWithoutTheDatabasesLines)
{
  const KeyAgain& c = GetParam();
  for (const bool held : c.forms) {
    // The same model without the record given again: its loads.
    const RunResult sound = run(c.model(held), true, "sound");
    ASSERT_EQ(sound.status, 0);
    EXPECT_TRUE(std::none_of(sound.listing.begin(), sound.listing.end(), database_line));
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::string(held ? "HIERARCH" : "GELMNT2") +
                   (formatted ? ", formatted" : ", unformatted"));
      TypedFiles model = c.model(held);
      c.again(model);
      const RunResult r = run(model, formatted, formatted ? "formatted" : "unformatted");
      EXPECT_TRUE(std::none_of(r.listing.begin(), r.listing.end(), database_line));
      if (*c.first == '\0') {
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(test_support::holds(r.listing, NORMAL_END));
        EXPECT_EQ(hierarchy_models::load_difference(sound.listing, r.listing), "");
        continue;
      }
      EXPECT_EQ(r.status, 3);
      // The refusal ends the hierarchy's loading: no line of its failure after it.
      EXPECT_FALSE(test_support::holds(r.listing, "ERROR FROM TRANSFERRING SUPERELEMENT"));
      // The refusal opens the messages: no line before it, none of the database's.
      const auto [first, second] = first_message(r.listing);
      EXPECT_EQ(first, model_test::placed(c.first, formatted));
      const std::string want = model_test::placed(c.second, formatted);
      // The second line may wrap: its words up to the end of the listing's line.
      EXPECT_FALSE(second.empty());
      EXPECT_EQ(want.substr(0, second.size()), second);
      EXPECT_TRUE(hierarchy_models::said(r, want)) << want;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyAgainRun, ::testing::ValuesIn(CASES), test_support::CaseName());

// A pile's HIERARCH record of 1 145 children (1 153 words), more than the copy holds of a
// record and than a hierarchy holds: not read over as a leaf's hierarchy record is, but refused
// at its record, in either form of the top and of the files.
TEST_F(KeyAgainRun, ALeafHierarchLongerThanAHierarchyHoldsIsRefused)
{
  Rec longest = hierarchy_models::hierarch(2, 4, 1, 1, {});
  constexpr int CHILDREN = 1145;
  longest.values.at(6) = CHILDREN;
  for (int k = 1; k <= CHILDREN; ++k)
    longest.values.push_back(static_cast<float>(k + 4));
  for (const bool held : {false, true}) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::string(held ? "HIERARCH" : "GELMNT2") +
                   (formatted ? ", formatted" : ", unformatted"));
      TypedFiles model = hierarchy_models::three_piles(held);
      at(4, 1, longest)(model);
      const RunResult r = run(model, formatted, formatted ? "formatted" : "unformatted");
      EXPECT_EQ(r.status, 3);
      EXPECT_FALSE(test_support::holds(r.listing, NORMAL_END));
      // Named by the first message, by its line (record), as a key again (held) or as a
      // record of more children than the hierarchy (its GELMNT2 records) gives it.
      const std::string first = first_message(r.listing).first;
      EXPECT_NE(first.find("HIERARCH"), std::string::npos) << first;
      EXPECT_NE(first.find(model_test::placed("{2/3} of T4.FEM", formatted)), std::string::npos)
        << first;
    }
  }
}

} // namespace

} // namespace driver_hierarchy_repeated_keys_run_test
