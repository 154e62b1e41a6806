// blank_zeros_run_test.cpp: whole runs of the built program on the interface example's input with
// model files whose writer leaves every zero field blank, so that a line of four zeros is wholly
// blank: the elements' references (their words 6-9), a child turned a quarter about z (line 3 of
// its GELMNT2), an unturned place (line 3 of its HSUPTRAN), the last line of references' lists
// of zeros. A pile in one file (its references of lists before or after their elements), and
// hierarchies of two and three levels given by GELMNT2 records or held by the top in HIERARCH
// and HSUPTRAN records; formatted, each line 72 columns wide or cut after its last number (a blank
// line then empty), and unformatted as the page's converter writes such a file (a blank line an
// empty record). Each run gives the listing of the same files with their zeros written, but for the
// files' form, and the same loads files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "driver/card_run_support.h"
#include "driver/hierarchy_models.h"
#include "driver/model_file_run_support.h"
#include "support/listing_compare.h"
#include "support/scratch.h"

namespace driver_blank_zeros_run_test {

namespace {

namespace fs = std::filesystem;
using hierarchy_models::moved_by;
using hierarchy_models::Types;
using test_support::RunResult;

//! A child standing at (X, Y, 0) of its parent, turned a quarter about z: its x axis along the
//! parent's y. As GELMNT2 words 6-17, exactly (the rotation by columns (0, -1, 0), (1, 0, 0),
//! (0, 0, 1), the translation last): words 10-13, its line 3, are zeros.
std::vector<float> quarter_turned_at(float X, float Y)
{
  return {0, -1, 0, 1, 0, 0, 0, 0, 1, -Y, X, 0};
}

//! Two levels: a frame of type 2 where the top stands and again turned a quarter, and a pile of
//! type 3 moved along x.
Types two_levels()
{
  return {{1, {2, {}, {{2, moved_by(0)}, {2, quarter_turned_at(-30, 10)}, {3, moved_by(-60)}}}},
          {2, hierarchy_models::level_one(hierarchy_models::frame(2))},
          {3, hierarchy_models::level_one(hierarchy_models::pile(3))}};
}

//! Three levels: two occurrences of a middle of type 2, the second turned a quarter; the middle
//! holds a frame of type 3 where it stands and a pile of type 4 turned a quarter.
Types three_levels()
{
  return {{1, {3, {}, {{2, moved_by(0)}, {2, quarter_turned_at(-40, -20)}}}},
          {2, {2, {}, {{3, moved_by(0)}, {4, quarter_turned_at(25, -5)}}}},
          {3, hierarchy_models::level_one(hierarchy_models::frame(3))},
          {4, hierarchy_models::level_one(hierarchy_models::pile(4))}};
}

//! The pile with references that give their geometry (7), fixation and eccentricity by node
//! (words 10-12 -1, each a list of one value a node after word 13): the ends of elements 1 and 2
//! at eccentricity 5, of 3 and 4 at none, whose last line, of zeros, a writer of zero fields
//! blank leaves a blank line after the record. The references before their elements (FIRST), so
//! that the lines their lists fill are known only once their elements are read, or after them.
hierarchy_models::Recs listed_pile(bool FIRST)
{
  hierarchy_models::Recs R = hierarchy_models::pile(1);
  std::erase_if(R, [](const hierarchy_models::Rec& r) { return r.name == "GELREF1"; });
  hierarchy_models::Recs references;
  for (int e = 1; e <= 4; ++e) {
    const float ecc = e <= 2 ? 5.f : 0.f;
    references.push_back(
      {"GELREF1",
       {static_cast<float>(e), 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, 0, 7, 7, 0, 0, ecc, ecc}});
  }
  const auto elements = std::find_if(
    R.begin(), R.end(), [](const hierarchy_models::Rec& r) { return r.name == "GELMNT1"; });
  R.insert(FIRST ? elements : elements + 4, references.begin(), references.end());
  R.push_back({"GECCEN", {5, 0.5f, 0.25f, 0}});
  return R;
}

//! How the files of a run are written from those the family's writer writes, every field.
enum class Writing {
  ZEROS,       // as written: the reference
  BLANK_WIDE,  // zero fields blank, each line 72 columns
  BLANK_CUT,   // zero fields blank, each line cut after its last number
  UNFORMATTED, // unformatted as the page's converter writes the blank file
};

//! The formatted model file FILE rewritten as W says.
void rewrite(const fs::path& FILE, Writing W)
{
  std::vector<std::string> lines = test_support::read_lines(FILE);
  for (std::string& l : lines) {
    const std::array<float, 4> v = test_support::fields_of(l);
    l.resize(72, ' ');
    for (std::size_t k = 0; k < 4; ++k)
      if (v[k] == 0.0f)
        l.replace(8 + 16 * k, 16, 16, ' ');
    if (W != Writing::BLANK_WIDE)
      l.erase(l.find_last_not_of(' ') + 1);
  }
  if (W != Writing::UNFORMATTED) {
    std::ofstream out(FILE);
    for (const std::string& l : lines)
      out << l << '\n';
    ASSERT_TRUE(out.good()) << FILE;
    return;
  }
  // A blank line an empty record, any other the name of its columns 1-8 and its four numbers.
  ASSERT_TRUE(test_support::write_unformatted_lines(FILE, lines));
}

//! Every file a run left in its folder D but its model files, its input and its listing (the
//! loads files), by name, the date and time of the run's DATE record masked as the listings'.
std::map<std::string, std::vector<std::string>> results(const fs::path& D)
{
  std::map<std::string, std::vector<std::string>> out;
  for (const auto& e : fs::directory_iterator(D)) {
    const std::string name = e.path().filename().string();
    if (name == "KAVEL.LIS" || name == "KAVEL.INP" ||
        (name.starts_with("T") && name.ends_with(".FEM")))
      continue;
    std::vector<std::string> lines = test_support::read_lines(e.path());
    for (std::string& l : lines)
      if (l.find("TIME:") != std::string::npos)
        l = test_support::mask_listing_line(l);
    out[name] = lines;
  }
  return out;
}

class BlankZerosRun : public ::testing::Test {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }

  //! FILES written as W says and run in the folder NAME: its status, masked listing (its files'
  //! form given as formatted) and results.
  struct Run {
    RunResult r;
    std::vector<std::string> listing;
    std::map<std::string, std::vector<std::string>> results;
  };
  Run run(const std::string& NAME, const hierarchy_models::NamedFiles& FILES, Writing W)
  {
    const fs::path D = dir_.path() / NAME;
    Run out;
    out.r = hierarchy_models::run_models(D, FILES, true, [&](const fs::path& AT) {
      if (W != Writing::ZEROS)
        for (const auto& [file, recs] : FILES)
          rewrite(AT / file, W);
    });
    for (std::string l : test_support::mask_listing(out.r.listing)) {
      if (l.starts_with("    T") && l.ends_with(".FEM  UNFORMATTED"))
        l.replace(l.size() - 11, 11, "FORMATTED");
      out.listing.push_back(l);
    }
    out.results = results(D);
    return out;
  }

  //! FILES run with their zeros written and as each writer of blank zeros writes them: each run
  //! the reference's.
  void expect_the_same_runs(const std::string& NAME, const hierarchy_models::NamedFiles& FILES)
  {
    const Run want = run(NAME, FILES, Writing::ZEROS);
    ASSERT_EQ(want.r.status, 0);
    ASSERT_TRUE(test_support::holds(want.r.listing, hierarchy_models::NORMAL_END));
    ASSERT_FALSE(want.results.empty());
    for (const Writing w : {Writing::BLANK_WIDE, Writing::BLANK_CUT, Writing::UNFORMATTED}) {
      SCOPED_TRACE(w == Writing::BLANK_WIDE  ? "blank fields, lines of 72 columns"
                   : w == Writing::BLANK_CUT ? "blank fields, lines cut"
                                             : "unformatted, blank lines empty records");
      const Run got = run(NAME + "-blank", FILES, w);
      EXPECT_EQ(got.r.status, 0);
      EXPECT_EQ(got.listing, want.listing);
      EXPECT_EQ(got.results, want.results);
    }
  }

  test_support::ScratchDir dir_{"kavel-blank-zeros"};
};

// The pile of the interface example in one file: its references' line of zeros blank.
TEST_F(BlankZerosRun, OneFileLoadsAsWithItsZerosWritten)
{
  expect_the_same_runs("one-file", {{"T1.FEM", hierarchy_models::pile(1)}});
}

// References of lists by node, before their elements and after: a blank line of their words
// 6-9 and the last line of zeros left blank after them read as those zeros once the elements
// give the lists' length.
TEST_F(BlankZerosRun, ReferencesOfListsLoadAsWithTheirZerosWrittenInEitherOrder)
{
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "references before their elements" : "references after their elements");
    expect_the_same_runs(first ? "lists-first" : "lists-after", {{"T1.FEM", listed_pile(first)}});
  }
}

// The hierarchies in both forms: a quarter turn's GELMNT2 and an unturned place's HSUPTRAN with a
// line of zeros blank, a level of two and of three.
TEST_F(BlankZerosRun, HierarchiesInBothFormsLoadAsWithTheirZerosWritten)
{
  for (const bool held : {false, true}) {
    for (const Types& types : {two_levels(), three_levels()}) {
      const std::string name =
        std::string(held ? "held-" : "gelmnt2-") + std::to_string(types.at(1).level);
      SCOPED_TRACE(name);
      hierarchy_models::NamedFiles files;
      for (const auto& [type, def] : types)
        files.emplace_back("T" + std::to_string(type) + ".FEM",
                           type == 1 && held ? hierarchy_models::held_top(types, 1, false)
                                             : hierarchy_models::type_file(types, type));
      expect_the_same_runs(name, files);
    }
  }
}

} // namespace

} // namespace driver_blank_zeros_run_test
