// gelref1_lists_run_test.cpp: whole runs of the built program on the interface example's pile,
// formatted and unformatted, whose element 1 (a beam, or a truss) has a GELREF1 record with its
// unit-vector word 13 negative, alone or with others of words 10 to 13: written whole it loads;
// without its last line, which holds the end of the unit-vector list (the last list, after those
// of its other negative words), it is refused with exit status 3 naming the record, its line and
// its file and the lists its negative words ask for, every one of words 10 to 13 counted (with
// word 13 uncounted, a truss without that line loaded, and a beam's was refused for the unit
// vector 0 it then read). A truss's unit-vector list of zeros on the record's last line, which a
// writer of blank zeros leaves blank, loads as written with its zeros.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "driver/card_run_support.h"
#include "driver/hierarchy_models.h"
#include "interface/model_support.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace driver_gelref1_lists_run_test {

namespace {

using hierarchy_models::Rec;
using hierarchy_models::Recs;
using hierarchy_models::said;
using Files = hierarchy_models::TypedFiles;

struct ListsCase {
  const char* name;
  int type;                 // element 1's type: 15 a beam, 10 a truss
  std::vector<float> words; // GELREF1 words 10 to 13 and the lists after them
  // Without its last line: the refusal's lines ("{20/20}" its place, as model_test::placed
  // gives it).
  const char* first;
  const char* second;
};
void PrintTo(const ListsCase& C, std::ostream* OS)
{
  *OS << C.name;
}

const std::vector<ListsCase> CASES = {
  // Word 13 alone: end 1's unit vector by GUNIVEC 3, end 2's the same. Without its last line the
  // record ends at word 13.
  {"TrussUnitVector",
   10,
   {7, 0, 0, -1, 3, 3},
   "Record GELREF1 {20/20} of T1.FEM, key 1, holds 12 values:",
   "the program reads 14: after word 13 a list of 2 values (one per node of element type 10) "
   "for its negative word 13 (unit vector)."},
  // Words 11 to 13: no fixation, end 1 by GECCEN 5, the unit vectors by GUNIVEC 3. Without its
  // last line the record ends after the eccentricity list, its words 11 and 12 whole.
  {"TrussFixationEccentricityUnitVector",
   10,
   {7, -1, -1, -1, 0, 0, 5, 0, 3, 3},
   "Record GELREF1 {20/20} of T1.FEM, key 1, holds 16 values:",
   "the program reads 18: after word 13 a list of 2 values (one per node of element type 10) "
   "for each of its negative words 11 (fixation), 12 (eccentricity) and 13 (unit vector)."},
  {"BeamFixationEccentricityUnitVector",
   15,
   {7, -1, -1, -1, 0, 0, 5, 0, 3, 3},
   "Record GELREF1 {20/20} of T1.FEM, key 1, holds 16 values:",
   "the program reads 18: after word 13 a list of 2 values (one per node of element type 15) "
   "for each of its negative words 11 (fixation), 12 (eccentricity) and 13 (unit vector)."},
  // Every word a list: section 7 at both ends first.
  {"BeamEveryList",
   15,
   {-1, -1, -1, -1, 7, 7, 0, 0, 5, 0, 3, 3},
   "Record GELREF1 {20/20} of T1.FEM, key 1, holds 16 values:",
   "the program reads 20: after word 13 a list of 2 values (one per node of element type 15) "
   "for each of its negative words 10 (geometry), 11 (fixation), 12 (eccentricity) and 13 "
   "(unit vector)."},
};

//! The interface example's pile as type 1, element 1 of type TYPE with GELREF1 words 10 on
//! WORDS, and the eccentricity and unit vector they name.
Files pile_of(int TYPE, const std::vector<float>& WORDS)
{
  Recs R = hierarchy_models::pile(1);
  // Element 1's GELMNT1 after IDENT, 5 GNODE and 5 GCOORD; its GELREF1 after the 4 GELMNT1.
  R[11].values[2] = static_cast<float>(TYPE);
  Rec& gelref = R[15];
  gelref.values.resize(8);
  gelref.values.insert(gelref.values.end(), WORDS.begin(), WORDS.end());
  R.push_back({"GECCEN", {5, 0.5f, 0.25f, 0}});
  R.push_back({"GUNIVEC", {3, 0, 1, 0}});
  return {{1, R}};
}

class Gelref1Lists : public ::testing::TestWithParam<ListsCase> {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }
  test_support::ScratchDir dir_{"kavel-gelref1-lists"};
};

class Gelref1ListsWritten : public ::testing::Test {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }
  test_support::ScratchDir dir_{"kavel-gelref1-lists"};
};

TEST_P(Gelref1Lists, ALastListLineLostIsRefusedForTheListsOfEveryNegativeWord)
{
  const ListsCase& c = GetParam();
  Files files = pile_of(c.type, c.words);
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "written whole, formatted" : "written whole, unformatted");
    const test_support::RunResult r =
      hierarchy_models::run_typed(dir_.path() / "whole", files, formatted);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::holds(r.listing, hierarchy_models::NORMAL_END));
  }
  // The record's last line (words 2 to 5 on its first line, four a line after it) left out.
  Rec& gelref = files[1][15];
  gelref.values.resize(4 * ((gelref.values.size() - 1) / 4));
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "its last line lost, formatted" : "its last line lost, unformatted");
    const test_support::RunResult r =
      hierarchy_models::run_typed(dir_.path() / "short", files, formatted);
    EXPECT_EQ(r.status, 3);
    for (const char* line : {c.first, c.second}) {
      const std::string text = model_test::placed(line, formatted);
      EXPECT_TRUE(said(r, text)) << text;
    }
    EXPECT_FALSE(said(r, "unit vector 0"));
    // The refusal wraps at its words: no line continued with "&", none beyond 80 columns.
    const auto at = std::find_if(r.listing.begin(), r.listing.end(), [](const std::string& L) {
      return L.starts_with("    ** ");
    });
    ASSERT_NE(at, r.listing.end());
    for (auto l = at; l != r.listing.end() && (l == at || l->starts_with("       ")); ++l) {
      EXPECT_EQ(l->find('&'), std::string::npos) << *l;
      EXPECT_LE(l->find_last_not_of(' ') + 1, 80U) << *l;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Records,
                         Gelref1Lists,
                         ::testing::ValuesIn(CASES),
                         test_support::CaseName());

//! The formatted model file FILE as a writer that leaves every zero field blank writes it: each
//! line cut after its last number, a line of zeros empty.
void blank_zeros(const std::filesystem::path& FILE)
{
  std::vector<std::string> lines = test_support::read_lines(FILE);
  for (std::string& l : lines) {
    for (std::size_t at = 8; at + 16 <= l.size(); at += 16)
      if (std::strtof(l.substr(at, 16).c_str(), nullptr) == 0.0f)
        l.replace(at, 16, 16, ' ');
    l.erase(l.find_last_not_of(' ') + 1);
  }
  std::ofstream out(FILE, std::ios::trunc);
  for (const std::string& l : lines)
    out << l << '\n';
  ASSERT_TRUE(out.good()) << FILE;
}

// A truss's references of words 11 to 13 negative, its unit-vector list of zeros (a truss may
// hold unit vector 0) on the record's last line, which a writer of blank zeros leaves a blank
// line after the record: the lines the lists fill, every negative word counted, take it in as
// those zeros, and the run gives the loads of the file with its zeros written. With word 13
// uncounted, the record was taken to end a line before, and refused as a line short.
TEST_F(Gelref1ListsWritten, ATrussUnitVectorListOfZerosWrittenBlankLoads)
{
  const Files files = pile_of(10, {7, -1, -1, -1, 0, 0, 5, 0, 0, 0});
  const test_support::RunResult zeros =
    hierarchy_models::run_typed(dir_.path() / "zeros", files, true);
  ASSERT_EQ(zeros.status, 0);
  const auto want = hierarchy_models::detail::load_tables(zeros.listing);
  ASSERT_FALSE(want.empty());
  const test_support::RunResult blank = hierarchy_models::run_typed(
    dir_.path() / "blank", files, true, [](const std::filesystem::path& D) {
      blank_zeros(D / "T1.FEM");
    });
  EXPECT_EQ(blank.status, 0);
  EXPECT_EQ(hierarchy_models::detail::load_tables(blank.listing), want);
}

} // namespace

} // namespace driver_gelref1_lists_run_test
