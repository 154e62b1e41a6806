// hierarchy_run_test.cpp: whole runs of the built program on the interface example's input with
// a model of three occurrences of its pile (two of type 4 at x 0 and 30, one of type 3 at x 100)
// under a top of level 2, the hierarchy given by the top's HIERARCH records or by its GELMNT2
// records, formatted and unformatted: both end normally with the same loads; a child file that is
// missing, empty, without its IEND or without elements ends the run naming the file (a missing
// one also the record that gave its type), whichever way the hierarchy is given; HIERARCH records
// that disagree among themselves, and a GELMNT2 whose sub-number or child type is below 1, end it
// naming the record, its line and its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/card_run_support.h"
#include "driver/hierarchy_models.h"
#include "interface/model_support.h"
#include "shell/driver/reset_process.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace driver_hierarchy_run_test {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using hierarchy_models::connected_top;
using hierarchy_models::hierarchy_top;
using hierarchy_models::NORMAL_END;
using hierarchy_models::occurrence;
using hierarchy_models::pile;
using hierarchy_models::Rec;
using hierarchy_models::Recs;
using hierarchy_models::SOUND_SHEAR; // the sound model's first sea state
using test_support::holds;
using test_support::RunResult;

class HierarchyRun : public ::testing::Test {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }
  //! Writes TOP as T1.FEM and the piles T3.FEM and T4.FEM (in FORMATTED form or not), lets
  //! EDIT change the folder's files, and runs the interface example's input there.
  RunResult run(const Recs& TOP,
                bool FORMATTED,
                const std::function<void(const fs::path&)>& EDIT = {})
  {
    return hierarchy_models::run_models(dir_.path() / (FORMATTED ? "formatted" : "unformatted"),
                                        {{"T1.FEM", TOP}, {"T3.FEM", pile(3)}, {"T4.FEM", pile(4)}},
                                        FORMATTED,
                                        EDIT);
  }
  test_support::ScratchDir dir_{"kavel-hierarchy"};
};

// Both forms of the hierarchy give the loads of three piles.
TEST_F(HierarchyRun, BothFormsOfTheHierarchyEndNormallyWithTheSameLoads)
{
  for (const bool formatted : {true, false}) {
    for (const bool held : {true, false}) {
      SCOPED_TRACE(std::string(held ? "HIERARCH" : "GELMNT2") +
                   (formatted ? ", formatted" : ", unformatted"));
      const RunResult r = run(held ? hierarchy_top() : connected_top(), formatted);
      EXPECT_EQ(r.status, 0);
      EXPECT_TRUE(holds(r.listing, NORMAL_END));
      EXPECT_TRUE(holds(r.listing, SOUND_SHEAR));
    }
  }
}

// A child file that cannot be read whole, or that holds no element: a top holding its hierarchy
// in HIERARCH records read the other files and loaded two piles of three (exit 0); by GELMNT2
// records the run ended. Both now end naming the file.
struct ChildDamage {
  const char* name;
  std::function<void(const fs::path&)> edit; // on T3.FEM
  const char* said;                          // a line of the listing naming the file
};

void rewrite(const fs::path& FILE, const std::string& TEXT)
{
  std::ofstream(FILE, std::ios::binary | std::ios::trunc) << TEXT;
}

const std::vector<ChildDamage> CHILD_DAMAGES = {
  {"Missing", [](const fs::path& D) { fs::remove(D / "T3.FEM"); }, "Cannot read T3.FEM"},
  {"Empty", [](const fs::path& D) { rewrite(D / "T3.FEM", ""); }, "T3.FEM ends without an IEND"},
  {"WithoutItsEnd",
   [](const fs::path& D) {
     // The file up to its IEND record: the last 72 bytes and newline formatted, the last 24
     // bytes and their record marks unformatted.
     const std::uintmax_t size = fs::file_size(D / "T3.FEM");
     fs::resize_file(D / "T3.FEM", size - (size % 73 == 0 ? 73 : 32));
   },
   "T3.FEM ends without an IEND"},
  {"IdentAndEndOnly",
   [](const fs::path& D) {
     const bool formatted = fs::file_size(D / "T4.FEM") % 73 == 0;
     EXPECT_EQ(
       model_test::write_model_file((D / "T3.FEM").string(), formatted, {{"IDENT", {1, 3, 0}}}), 0);
     shell::reset_process();
   },
   "Model file T3.FEM gives no element to load:"},
};

class ChildFileRun
  : public HierarchyRun
  , public ::testing::WithParamInterface<ChildDamage> {};

TEST_P(ChildFileRun, AChildFileNotReadWholeOrWithoutElementsEndsTheRun)
{
  const ChildDamage& c = GetParam();
  for (const bool formatted : {true, false}) {
    for (const bool held : {true, false}) {
      SCOPED_TRACE(std::string(held ? "HIERARCH" : "GELMNT2") +
                   (formatted ? ", formatted" : ", unformatted"));
      const RunResult r = run(held ? hierarchy_top() : connected_top(), formatted, c.edit);
      EXPECT_EQ(r.status, 3);
      EXPECT_TRUE(holds(r.listing, c.said));
      EXPECT_FALSE(holds(r.listing, "SUPERELEMENT TYPE NO 3 INDEX 1 ( 0 BASIC ELEMENTS"));
      EXPECT_FALSE(holds(r.listing, NORMAL_END));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Damages,
                         ChildFileRun,
                         ::testing::ValuesIn(CHILD_DAMAGES),
                         test_support::CaseName());

// A child's file that is missing is named, and next the record that gave its type, where the
// user finds the type to mend or the file to give: the top's GELMNT2 record of the pile of type
// 3, or its HIERARCH record of occurrence 4, the first of type 3.
TEST_F(HierarchyRun, AMissingChildFileNamesTheRecordThatGaveItsType)
{
  for (const bool formatted : {true, false}) {
    for (const bool held : {true, false}) {
      SCOPED_TRACE(std::string(held ? "HIERARCH" : "GELMNT2") +
                   (formatted ? ", formatted" : ", unformatted"));
      const RunResult r = run(held ? hierarchy_top() : connected_top(), formatted, [](auto& D) {
        fs::remove(D / "T3.FEM");
      });
      EXPECT_EQ(r.status, 3);
      const auto missing = std::ranges::find_if(
        r.listing, [](const std::string& l) { return l.ends_with("Cannot read T3.FEM"); });
      ASSERT_NE(missing, r.listing.end());
      const std::string asked = model_test::placed(
        held ? "HIERARCH record 4 {9/9} of T1.FEM" : "record GELMNT2 {10/10} of T1.FEM", formatted);
      ASSERT_NE(missing + 1, r.listing.end());
      EXPECT_EQ((missing + 1)->find("    ** The file is read for " + asked + ","), 0u)
        << *(missing + 1);
      EXPECT_TRUE(hierarchy_models::said(
        r, "The file is read for " + asked + ", which gives superelement type 3."));
    }
  }
}

// A missing file of type 3 is named with the record that asked for it, in the file that gave its
// type: that file's GELMNT2 record of the child, by its own sub-number and line, or the top's
// HIERARCH record of the first occurrence of type 3. Type 3 second among its parent's children,
// or first, and its parent's file not always the top's:
// - three levels (a top over two middles of type 2, each over a pile of type 4 and one of type
//   3): the middle's GELMNT2 record, not the top's, or the top's HIERARCH record of occurrence 5;
// - two levels, the top over a pile of type 4 and two of type 3: the second child's GELMNT2
//   record (the first record of type 3, not the one after it), or HIERARCH record 3;
// - three levels, each middle over a pile of type 3 and one of type 4: the middle's first
//   GELMNT2 record (sub-number 1, line 2 of T2.FEM), not the top's first (line 2 of T1.FEM, which
//   gives type 2), or HIERARCH record 4;
// - three levels, a middle of type 2 over two piles of type 4 and one of type 5 over a pile of
//   type 3 and one of type 4: the first GELMNT2 record of the top's second child's file, T5.FEM,
//   or HIERARCH record 6.
struct MissingFileCase {
  const char* name;
  hierarchy_models::Types types; // T3.FEM is not written
  const char* held;              // the record named when the top holds its hierarchy
  const char* connected;         // the record named when GELMNT2 records give it
};
void PrintTo(const MissingFileCase& c, std::ostream* os)
{
  *os << c.name;
}

const std::vector<MissingFileCase> MISSING_FILES = {
  {"GrandchildSecondOfItsMiddle",
   {{1, {3, {}, {{2, hierarchy_models::moved_by(0)}, {2, hierarchy_models::moved_by(30)}}}},
    {2, {2, {}, {{4, hierarchy_models::moved_by(0)}, {3, hierarchy_models::moved_by(100)}}}},
    {3, hierarchy_models::level_one(pile(3))},
    {4, hierarchy_models::level_one(pile(4))}},
   "HIERARCH record 5 {13/11} of T1.FEM",
   "record GELMNT2 {6/6} of T2.FEM"},
  {"SecondOfTheTopsChildrenBeforeAnotherOfItsType",
   {{1,
     {2,
      {},
      {{4, hierarchy_models::moved_by(0)},
       {3, hierarchy_models::moved_by(30)},
       {3, hierarchy_models::moved_by(100)}}}},
    {3, hierarchy_models::level_one(pile(3))},
    {4, hierarchy_models::level_one(pile(4))}},
   "HIERARCH record 3 {7/7} of T1.FEM",
   "record GELMNT2 {6/6} of T1.FEM"},
  {"GrandchildFirstOfItsMiddle",
   {{1, {3, {}, {{2, hierarchy_models::moved_by(0)}, {2, hierarchy_models::moved_by(30)}}}},
    {2, {2, {}, {{3, hierarchy_models::moved_by(100)}, {4, hierarchy_models::moved_by(0)}}}},
    {3, hierarchy_models::level_one(pile(3))},
    {4, hierarchy_models::level_one(pile(4))}},
   "HIERARCH record 4 {11/9} of T1.FEM",
   "record GELMNT2 {2/2} of T2.FEM"},
  {"GrandchildFirstOfTheTopsSecondChild",
   {{1, {3, {}, {{2, hierarchy_models::moved_by(0)}, {5, hierarchy_models::moved_by(30)}}}},
    {2, {2, {}, {{4, hierarchy_models::moved_by(0)}, {4, hierarchy_models::moved_by(50)}}}},
    {5, {2, {}, {{3, hierarchy_models::moved_by(100)}, {4, hierarchy_models::moved_by(0)}}}},
    {3, hierarchy_models::level_one(pile(3))},
    {4, hierarchy_models::level_one(pile(4))}},
   "HIERARCH record 6 {15/13} of T1.FEM",
   "record GELMNT2 {2/2} of T5.FEM"},
};

class MissingFileRun
  : public HierarchyRun
  , public ::testing::WithParamInterface<MissingFileCase> {};

TEST_P(MissingFileRun, NamesTheRecordThatGaveItsType)
{
  const MissingFileCase& c = GetParam();
  for (const bool formatted : {true, false}) {
    for (const bool held : {true, false}) {
      SCOPED_TRACE(std::string(held ? "HIERARCH" : "GELMNT2") +
                   (formatted ? ", formatted" : ", unformatted"));
      hierarchy_models::NamedFiles files = {{"T1.FEM",
                                             held ? hierarchy_models::held_top(c.types, 1, false)
                                                  : hierarchy_models::type_file(c.types, 1)}};
      for (const auto& [type, def] : c.types)
        if (type != 1 && type != 3)
          files.emplace_back("T" + std::to_string(type) + ".FEM",
                             def.level == 1 ? pile(type)
                                            : hierarchy_models::type_file(c.types, type));
      const test_support::RunResult r =
        hierarchy_models::run_models(dir_.path() / "missing", files, formatted);
      EXPECT_EQ(r.status, 3);
      const auto missing = std::ranges::find_if(
        r.listing, [](const std::string& l) { return l.ends_with("Cannot read T3.FEM"); });
      ASSERT_NE(missing, r.listing.end());
      const std::string asked = model_test::placed(held ? c.held : c.connected, formatted);
      EXPECT_TRUE(hierarchy_models::said(
        r, "The file is read for " + asked + ", which gives superelement type 3."))
        << asked;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Models,
                         MissingFileRun,
                         ::testing::ValuesIn(MISSING_FILES),
                         test_support::CaseName());

// Records of the top that the loading cannot take as they stand: each ended normally with other
// loads (a pile counted twice, one lost, one under the wrong parent), or on a status that named
// no record. A place "{9/12}" is line 9 formatted, record 12 unformatted.
struct TopDamage {
  const char* name;
  std::function<Recs()> top;
  const char* first;
  const char* second;
};

const std::vector<TopDamage> TOP_DAMAGES = {
  {"ChildGivenTwice",
   [] {
     Recs T = hierarchy_top();
     occurrence(T, 1).values[9] = 3; // children 2, 3, 3
     return T;
   },
   "HIERARCH record 1 {2/3} of T1.FEM gives child 3:",
   "it lists the child twice."},
  {"ParentListsNoSuchChild",
   [] {
     Recs T = hierarchy_top();
     occurrence(T, 4).values[5] = 3; // under a level-1 occurrence that lists no children
     return T;
   },
   "HIERARCH record 4 {9/9} of T1.FEM gives parent 3:",
   "HIERARCH record 3 {7/7} lists no child 4."},
  {"ChildLeftOut",
   [] {
     Recs T = hierarchy_top();
     Rec& top = occurrence(T, 1);
     top.values[6] = 2; // children 2, 3: occurrence 4 held, its parent 1
     top.values.pop_back();
     return T;
   },
   "HIERARCH record 4 {9/9} of T1.FEM gives parent 1:",
   "HIERARCH record 1 {2/3} lists no child 4."},
  {"ConnectionOfTypeZero",
   [] {
     Recs T = connected_top();
     T[3].values[2] = 0;
     return T;
   },
   "Record GELMNT2 {10/10} of T1.FEM gives superelement type 0:",
   "a superelement's type is 1 or above."},
  {"ConnectionOfNegativeType",
   [] {
     Recs T = connected_top();
     T[1].values[2] = -4;
     return T;
   },
   "Record GELMNT2 {2/2} of T1.FEM gives superelement type -4:",
   "a superelement's type is 1 or above."},
  {"ConnectionOfSubNumberZero",
   [] {
     Recs T = connected_top();
     T[2].values[0] = 0;
     return T;
   },
   "Record GELMNT2 {6/6} of T1.FEM gives superelement sub-number 0:",
   "a superelement's sub-number is 1 or above."},
};

class TopRecordsRun
  : public HierarchyRun
  , public ::testing::WithParamInterface<TopDamage> {};

TEST_P(TopRecordsRun, RecordsThatDisagreeEndTheRunNamingTheRecord)
{
  const TopDamage& c = GetParam();
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    const std::string first = model_test::placed(c.first, formatted);
    const std::string second = model_test::placed(c.second, formatted);
    const RunResult r = run(c.top(), formatted);
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(holds(r.listing, first)) << first;
    EXPECT_TRUE(holds(r.listing, second)) << second;
    EXPECT_FALSE(holds(r.listing, "ERROR FROM UPDATING SUPERELEMENT INDICES"));
    // The refusal is the first message the user reads: a sub-number 0 came after the database's
    // own lines on the store it refused (its pointer table's, a status), which named no file.
    const auto opening = std::ranges::find_if(r.listing, [](const std::string& l) {
      return l.starts_with("    ** ") || l.find("ERROR") != std::string::npos;
    });
    ASSERT_NE(opening, r.listing.end());
    EXPECT_NE(opening->find(first), std::string::npos) << *opening;
    EXPECT_FALSE(holds(r.listing, "Pointer table error"));
    EXPECT_FALSE(holds(r.listing, "ERROR RETURN FROM PRES73"));
  }
}

INSTANTIATE_TEST_SUITE_P(Damages,
                         TopRecordsRun,
                         ::testing::ValuesIn(TOP_DAMAGES),
                         test_support::CaseName());

} // namespace

} // namespace driver_hierarchy_run_test
