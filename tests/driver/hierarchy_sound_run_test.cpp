// hierarchy_sound_run_test.cpp: whole runs of the built program on the interface example's input
// with sound hierarchies of two and three levels, one frame type at several places and turned 60
// degrees about z: given by GELMNT2 records, or held by the top in HIERARCH and HSUPTRAN records
// (with the top's GELMNT2 records beside them, or without), formatted and unformatted, each ends
// normally with the loads and the centre of buoyancy of the same structure written into one
// model file, and lists every model file it read. HIERARCH records written out of reference order
// are the same hierarchy.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "driver/card_run_support.h"
#include "driver/hierarchy_models.h"
#include "interface/model_support.h"
#include "shell/driver/reset_process.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace driver_hierarchy_sound_run_test {

namespace {

namespace fs = std::filesystem;
using hierarchy_models::INTERFACE_INPUT;
using hierarchy_models::NORMAL_END;
using hierarchy_models::Recs;
using hierarchy_models::Types;
using test_support::holds;
using test_support::RunResult;

const fs::path EXAMPLES = fs::path(KAVEL_SOURCE_DIR) / "examples";

//! Two levels: under the top (type 1) a frame of type 2 where the top stands, the same frame
//! turned by TURN degrees about z and moved, and a pile of type 3 moved along x.
Types two_levels(double TURN = 60)
{
  using hierarchy_models::moved_by;
  return {
    {1,
     {2,
      {},
      {{2, moved_by(0)}, {2, hierarchy_models::standing_at(TURN, -30, 10)}, {3, moved_by(-60)}}}},
    {2, hierarchy_models::level_one(hierarchy_models::frame(2))},
    {3, hierarchy_models::level_one(hierarchy_models::pile(3))}};
}

//! Three levels: under the top (type 1) two occurrences of a middle of type 2, the second turned
//! 60 degrees about z and moved; the middle holds a frame of type 3 where it stands and a pile of
//! type 4 turned and moved.
Types three_levels()
{
  using hierarchy_models::standing_at;
  return {{1, {3, {}, {{2, hierarchy_models::moved_by(0)}, {2, standing_at(60, -40, -20)}}}},
          {2, {2, {}, {{3, hierarchy_models::moved_by(0)}, {4, standing_at(-30, 25, -5)}}}},
          {3, hierarchy_models::level_one(hierarchy_models::frame(3))},
          {4, hierarchy_models::level_one(hierarchy_models::pile(4))}};
}

//! How the top gives the hierarchy.
enum class Form {
  CONNECTIONS,      // GELMNT2 records in each file above level 1
  HELD,             // the top's HIERARCH and HSUPTRAN records, and its GELMNT2 records
  HELD_WITHOUT_OWN, // the top's HIERARCH and HSUPTRAN records alone
};

const char* form_name(Form F)
{
  return F == Form::CONNECTIONS ? "GELMNT2" : F == Form::HELD ? "HIERARCH and GELMNT2" : "HIERARCH";
}

//! The model files of TYPES (top type 1) in form F, by file name: the top's HIERARCH records in
//! the order ORDER when it holds them (reference order when empty).
hierarchy_models::NamedFiles model_files(const Types& TYPES,
                                         Form F,
                                         const std::vector<int>& ORDER = {})
{
  hierarchy_models::NamedFiles files;
  for (const auto& [type, def] : TYPES) {
    Recs recs = hierarchy_models::type_file(TYPES, type);
    if (type == 1 && F != Form::CONNECTIONS)
      recs = hierarchy_models::held_top(TYPES, 1, F == Form::HELD, ORDER);
    files.emplace_back("T" + std::to_string(type) + ".FEM", recs);
  }
  return files;
}

class HierarchySoundRun : public ::testing::Test {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }

  //! Writes FILES (FORMATTED or not) into the folder NAME, copies there the files COPIED (a
  //! file's name there, the file), and runs the input INPUT there (the interface example's).
  RunResult run(const std::string& NAME,
                const hierarchy_models::NamedFiles& FILES,
                bool FORMATTED,
                const std::vector<std::pair<std::string, fs::path>>& COPIED = {},
                const fs::path& INPUT = INTERFACE_INPUT)
  {
    const auto copy = [&COPIED](const fs::path& D) {
      for (const auto& [file, from] : COPIED)
        fs::copy_file(from, D / file);
    };
    return hierarchy_models::run_models(dir_.path() / NAME, FILES, FORMATTED, copy, INPUT);
  }

  //! The run of the structure of TYPES written into one model file (T1.FEM, level 1), on the
  //! input INPUT.
  RunResult run_one_file(const std::string& NAME,
                         const Types& TYPES,
                         const fs::path& INPUT = INTERFACE_INPUT)
  {
    return run(NAME, {{"T1.FEM", hierarchy_models::one_file(TYPES, 1, 1)}}, true, {}, INPUT);
  }

  //! Runs TYPES in every form, formatted and unformatted: each ends normally with the loads of
  //! ONE_FILE and lists each of its model files once, in its form.
  void expect_loads_of(const Types& TYPES, const RunResult& ONE_FILE)
  {
    ASSERT_EQ(ONE_FILE.status, 0);
    for (const Form form : {Form::CONNECTIONS, Form::HELD, Form::HELD_WITHOUT_OWN}) {
      for (const bool formatted : {true, false}) {
        SCOPED_TRACE(std::string(form_name(form)) + (formatted ? ", formatted" : ", unformatted"));
        const auto files = model_files(TYPES, form);
        const RunResult r = run("hierarchy", files, formatted);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(holds(r.listing, NORMAL_END));
        EXPECT_EQ(hierarchy_models::load_difference(ONE_FILE.listing, r.listing), "");
        for (const auto& [file, recs] : files) {
          const std::string line = "    " + file + "  " + (formatted ? "FORMATTED" : "UNFORMATTED");
          EXPECT_EQ(std::count(r.listing.begin(), r.listing.end(), line), 1) << line;
        }
      }
    }
  }

  test_support::ScratchDir dir_{"kavel-hierarchy-sound"};
};

// A frame at two places, one turned: the loads of the same frames written into one file. The
// turn shows in the loads (the one file of the frames not turned loads otherwise), so a
// transformation taken the wrong way round, or not at all, is seen.
TEST_F(HierarchySoundRun, TwoLevelsGiveTheLoadsOfTheStructureInOneFile)
{
  const RunResult one_file = run_one_file("one-file", two_levels());
  const RunResult not_turned = run_one_file("one-file-not-turned", two_levels(0));
  ASSERT_EQ(not_turned.status, 0);
  EXPECT_NE(hierarchy_models::load_difference(one_file.listing, not_turned.listing), "");
  expect_loads_of(two_levels(), one_file);
}

// The middle's frame and pile under two occurrences of the middle, one turned: each level-1
// occurrence placed by the product of its own and its parent's transformations.
TEST_F(HierarchySoundRun, ThreeLevelsGiveTheLoadsOfTheStructureInOneFile)
{
  expect_loads_of(three_levels(), run_one_file("one-file", three_levels()));
}

// The record family writes the HIERARCH records in reference order; a top whose records come
// in another order (1, 4, 3, 2) holds the same hierarchy and is read as it.
TEST_F(HierarchySoundRun, HierarchRecordsOutOfReferenceOrderAreTheSameHierarchy)
{
  const RunResult one_file = run_one_file("one-file", two_levels());
  ASSERT_EQ(one_file.status, 0);
  for (const Form form : {Form::HELD, Form::HELD_WITHOUT_OWN}) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::string(form_name(form)) + (formatted ? ", formatted" : ", unformatted"));
      const RunResult r =
        run("hierarchy", model_files(two_levels(), form, {1, 4, 3, 2}), formatted);
      EXPECT_EQ(r.status, 0);
      EXPECT_TRUE(holds(r.listing, NORMAL_END));
      EXPECT_EQ(hierarchy_models::load_difference(one_file.listing, r.listing), "");
    }
  }
}

// A transformation takes global coordinates to the child's: the child given a translation of
// +30 along x stands at x = -30, and the rows of the rotation are the child's axes in global
// coordinates (a frame whose rotation has the rows (0, 1, 0), (-1, 0, 0), (0, 0, 1) stands along
// global y). Seen in the centre of buoyancy, the centre of the wet piles.
TEST_F(HierarchySoundRun, ATransformationTakesGlobalCoordinatesToTheChilds)
{
  struct Case {
    const char* name;
    Recs child;
    std::vector<float> t;
    const char* centre;
  };
  const std::vector<Case> cases = {
    {"pile moved by +30",
     hierarchy_models::pile(2),
     hierarchy_models::moved_by(30),
     "   X=-3.0000E+01   Y= 0.0000E+00   Z="},
    {"frame turned",
     hierarchy_models::frame(2),
     {0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0},
     "   X= 0.0000E+00   Y= 1.0000E+01   Z="},
    {"frame turned and placed",
     hierarchy_models::frame(2),
     hierarchy_models::standing_at(90, 5, -7),
     "   X= 5.0000E+00   Y= 3.0000E+00   Z="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Types types = {{1, {2, {}, {{2, c.t}}}}, {2, hierarchy_models::level_one(c.child)}};
    const RunResult r = run("hierarchy", model_files(types, Form::CONNECTIONS), true);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.listing, c.centre)) << c.centre;
  }
}

// The hierarchy example (examples/hierarchy): its top by GELMNT2 records (T1.FEM) and the same
// hierarchy held in HIERARCH and HSUPTRAN records (held/T1.FEM), each with its pile T2.FEM, give
// the loads of the two piles written into one file, at x = 0 and x = -30; so does the top over
// its pile written unformatted.
TEST_F(HierarchySoundRun, TheHierarchyExampleInBothFormsGivesTheLoadsOfItsPilesInOneFile)
{
  const fs::path example = EXAMPLES / "hierarchy";
  const fs::path input = example / "KAVEL.INP";
  const Types types = {
    {1, {2, {}, {{2, hierarchy_models::moved_by(0)}, {2, hierarchy_models::moved_by(30)}}}},
    {2, hierarchy_models::level_one(hierarchy_models::pile(2))}};
  const RunResult one_file = run_one_file("one-file", types, input);
  ASSERT_EQ(one_file.status, 0);
  EXPECT_TRUE(holds(one_file.listing, "   X=-1.5000E+01   Y= 0.0000E+00   Z=-5.0000E+01"));
  for (const fs::path& top : {example / "T1.FEM", example / "held" / "T1.FEM"}) {
    SCOPED_TRACE(top.string());
    const RunResult r =
      run("example", {}, true, {{"T1.FEM", top}, {"T2.FEM", example / "T2.FEM"}}, input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(hierarchy_models::load_difference(one_file.listing, r.listing), "");
  }
  // Each file's form is its own: the formatted top over its pile written unformatted.
  const RunResult mixed = run("mixed",
                              {{"T2.FEM", hierarchy_models::pile(2)}},
                              false,
                              {{"T1.FEM", example / "T1.FEM"}},
                              input);
  EXPECT_EQ(mixed.status, 0);
  EXPECT_EQ(hierarchy_models::load_difference(one_file.listing, mixed.listing), "");
  EXPECT_TRUE(holds(mixed.listing, "    T1.FEM  FORMATTED"));
  EXPECT_TRUE(holds(mixed.listing, "    T2.FEM  UNFORMATTED"));
}

// The page on hierarchies shows the example's model files as they stand, line for line, so that
// the records a user copies from it are read as the example's are.
TEST(HierarchyDocumentation, ShowsTheExampleFilesAsTheyStand)
{
  const fs::path source = fs::path(KAVEL_SOURCE_DIR);
  const std::string page = test_support::read_bytes(source / "docs" / "hierarchy.md", "");
  ASSERT_FALSE(page.empty());
  for (const char* file : {"T1.FEM", "held/T1.FEM"}) {
    std::string shown; // the file as a code block, indented by four blanks
    for (const std::string& l : test_support::read_lines(source / "examples" / "hierarchy" / file))
      shown += "    " + l + "\n";
    EXPECT_NE(page.find(shown), std::string::npos) << file;
  }
}

} // namespace

} // namespace driver_hierarchy_sound_run_test
