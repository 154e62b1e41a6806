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
using hierarchy_models::Recs;
using hierarchy_models::Types;
using test_support::holds;
using test_support::RunResult;

const fs::path EXAMPLES = fs::path(KAVEL_SOURCE_DIR) / "examples";
const std::string NORMAL_END = " P R O G R A M   N O R M A L   E N D ";

//! Two levels: under the top (type 1) a frame of type 2 where the top stands, the same frame
//! turned by TURN degrees about z and moved, and a pile of type 3 moved along x.
Types two_levels(double TURN = 60)
{
  using hierarchy_models::moved_by;
  return {{1,
           {2,
            {},
            {{2, moved_by(0)},
             {2, hierarchy_models::turned_about_z(TURN, 30, -10)},
             {3, moved_by(-60)}}}},
          {2, hierarchy_models::level_one(hierarchy_models::frame(2))},
          {3, hierarchy_models::level_one(hierarchy_models::pile(3))}};
}

//! Three levels: under the top (type 1) two occurrences of a middle of type 2, the second turned
//! 60 degrees about z and moved; the middle holds a frame of type 3 where it stands and a pile of
//! type 4 turned and moved.
Types three_levels()
{
  using hierarchy_models::turned_about_z;
  return {{1, {3, {}, {{2, hierarchy_models::moved_by(0)}, {2, turned_about_z(60, 40, 20)}}}},
          {2, {2, {}, {{3, hierarchy_models::moved_by(0)}, {4, turned_about_z(-30, -25, 5)}}}},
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
std::vector<std::pair<std::string, Recs>> model_files(const Types& TYPES,
                                                      Form F,
                                                      const std::vector<int>& ORDER = {})
{
  std::vector<std::pair<std::string, Recs>> files;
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

  //! Writes FILES (FORMATTED or not) into the folder NAME and runs the interface example's input
  //! there.
  RunResult run(const std::string& NAME,
                const std::vector<std::pair<std::string, Recs>>& FILES,
                bool FORMATTED)
  {
    const fs::path D = dir_.path() / NAME;
    fs::remove_all(D);
    fs::create_directories(D);
    for (const auto& [file, recs] : FILES)
      EXPECT_EQ(model_test::write_model_file((D / file).string(), FORMATTED, recs), 0) << file;
    shell::reset_process(); // the writer's files and units closed, as the run starts
    return test_support::run_cards(
      KAVEL_EXE, D, test_support::read_lines(EXAMPLES / "interface" / "KAVEL.INP"));
  }

  //! The run of the structure of TYPES written into one model file (T1.FEM, level 1).
  RunResult run_one_file(const std::string& NAME, const Types& TYPES)
  {
    return run(NAME, {{"T1.FEM", hierarchy_models::one_file(TYPES, 1, 1)}}, true);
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

} // namespace

} // namespace driver_hierarchy_sound_run_test
