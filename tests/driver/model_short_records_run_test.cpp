// model_short_records_run_test.cpp: whole runs of the built program on model files, formatted
// and unformatted, whose records hold fewer values than the program reads of them: every record
// read by the place of its words (the nodes, coordinates, elements and their references with the
// lists their negative words ask for, each section type the geometry lookup reads, a concept, a
// unit vector, an eccentricity, a GELMNT2 of the top or of a middle the top holds, a HSUPTRAN)
// one line short, refused with exit status 3 naming the record and its line, and with its last
// line cut short, read as the zeros of the same line written whole; a set record whose last line
// holds a member after its count; a line holding a tab where a header is due; a set name one
// line short that takes in the next GCOORD header.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "driver/card_run_support.h"
#include "driver/hierarchy_models.h"
#include "driver/model_file_run_support.h"
#include "interface/model_support.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace driver_model_short_records_run_test {

namespace {

namespace fs = std::filesystem;
using test_support::ModelFileRun;
using Lines = ModelFileRun::Lines;

//! The interface example's own model (its four-element pile), run formatted or unformatted.
using ShortRecordsRun = test_support::ExampleModelRun;

// ---------------------------------------------------------------------------------------------
// Every record the program reads by the place of its words, a line short and its last line cut
// short
// ---------------------------------------------------------------------------------------------

using hierarchy_models::pile; // the interface example's pile, of five nodes and four beams
using hierarchy_models::Rec;
using hierarchy_models::Recs;
using hierarchy_models::said;
using hierarchy_models::three_piles;
using Files = hierarchy_models::TypedFiles;

//! The pile as superelement type 1 with its GPIPE section 7 replaced by SECTION, and ADDED.
Files pile_with(const Rec& SECTION = {}, const Recs& ADDED = {})
{
  Recs R = pile(1);
  if (!SECTION.name.empty())
    R.back() = SECTION;
  R.insert(R.end(), ADDED.begin(), ADDED.end());
  return {{1, R}};
}

//! The pile with the references of its element 1 (GELREF1 words 10 to 13 and after) WORDS, and
//! ADDED.
Files pile_referring(const std::vector<float>& WORDS, const Recs& ADDED)
{
  Files F = pile_with({}, ADDED);
  Rec& gelref = F[1][15]; // element 1's: after IDENT, 5 GNODE, 5 GCOORD, 4 GELMNT1
  gelref.values.resize(8);
  gelref.values.insert(gelref.values.end(), WORDS.begin(), WORDS.end());
  return F;
}

//! Three levels: a top of type 1 over two middles of type 2 (x 0 and 30), each of whose GELMNT2
//! records place a pile of type 4 (x 0) and one of type 3 (x 100); the top's GELMNT2 records
//! place the middles, or (HELD) its HIERARCH and HSUPTRAN records hold the whole hierarchy.
Files three_levels(bool HELD)
{
  using hierarchy_models::moved_by;
  const hierarchy_models::Types T = {{1, {3, {}, {{2, moved_by(0)}, {2, moved_by(30)}}}},
                                     {2, {2, {}, {{4, moved_by(0)}, {3, moved_by(100)}}}},
                                     {3, hierarchy_models::level_one(pile(3))},
                                     {4, hierarchy_models::level_one(pile(4))}};
  return {{1, HELD ? hierarchy_models::held_top(T, 1, false) : hierarchy_models::type_file(T, 1)},
          {2, hierarchy_models::type_file(T, 2)},
          {3, pile(3)},
          {4, pile(4)}};
}

//! A record that the program reads by the place of its words, in a model that loads.
struct ByPlace {
  const char* name;
  std::function<Files()> files;
  int type;           // the record's file, T<type>.FEM
  const char* record; // the record's name
  float word2;        // and its word 2, which tells it from the others of its name
  bool counted;       // read by its count: word 1, its length, opens its header line
  int keep;           // the values its last line keeps when cut short (formatted)
  // A line short, the refusal's lines ("{9/9}" its place, as model_test::placed gives it); none
  // for a record of one line, which holds every word read.
  const char* first;
  const char* second;
};

void PrintTo(const ByPlace& C, std::ostream* OS)
{
  *OS << C.name;
}

const ByPlace BY_PLACE[] = {
  {"Gnode", [] { return pile_with(); }, 1, "GNODE", 101, false, 2, nullptr, nullptr},
  // The line ends after its y: z is 0.
  {"Gcoord", [] { return pile_with(); }, 1, "GCOORD", 4, false, 3, nullptr, nullptr},
  {"Ident", [] { return pile_with(); }, 1, "IDENT", 1, false, 2, nullptr, nullptr},
  {"Gelmnt1",
   [] { return pile_with(); },
   1,
   "GELMNT1",
   501,
   false,
   2,
   "Record GELMNT1 {12/12} of T1.FEM, key 1, holds 4 values:",
   "the program reads 6 values of a GELMNT1 record of element type 15."},
  // The last line holds its geometry number alone.
  {"Gelref1",
   [] { return pile_with(); },
   1,
   "GELREF1",
   1,
   false,
   1,
   "Record GELREF1 {20/20} of T1.FEM, key 1, holds 8 values:",
   "the program reads 12 values of a GELREF1 record."},
  // Word 12 -1: the eccentricity of each end by the list after word 13 (end 1 by GECCEN 5, end
  // 2 none). A line short, the record ends after word 13 and the list is lost; cut short, its
  // last line holds end 1's number alone.
  {"Gelref1EccentricityList",
   [] {
     return pile_referring({7, 0, -1, 0, 5, 0}, {{"GECCEN", {5, 0.5f, 0.25f, 0}}});
   },
   1,
   "GELREF1",
   1,
   false,
   1,
   "Record GELREF1 {20/20} of T1.FEM, key 1, holds 12 values:",
   "the program reads 14: after word 13 a list of 2 values (one per node of element type 15) "
   "for its negative word 12 (eccentricity)."},
  // Words 11 and 12 -1: the fixation of each end (none) and the eccentricity by lists after
  // word 13. A line short, both lists are lost; the refusal's longer line wraps at its words.
  {"Gelref1FixationAndEccentricityLists",
   [] {
     return pile_referring({7, -1, -1, 0, 0, 0, 5, 0}, {{"GECCEN", {5, 0.5f, 0.25f, 0}}});
   },
   1,
   "GELREF1",
   1,
   false,
   3,
   "Record GELREF1 {20/20} of T1.FEM, key 1, holds 12 values:",
   "the program reads 16: after word 13 a list of 2 values (one per node of element type 15) "
   "for each of its negative words 11 (fixation) and 12 (eccentricity)."},
  // The same list of a truss (element 1 of type 10): the lists are read of every element, the
  // load stage's beams and the others alike.
  {"Gelref1EccentricityListOfATruss",
   [] {
     Files F = pile_referring({7, 0, -1, 0, 5, 0}, {{"GECCEN", {5, 0.5f, 0.25f, 0}}});
     F[1][11].values[2] = 10; // element 1's GELMNT1: after IDENT, 5 GNODE, 5 GCOORD
     return F;
   },
   1,
   "GELREF1",
   1,
   false,
   1,
   "Record GELREF1 {20/20} of T1.FEM, key 1, holds 12 values:",
   "the program reads 14: after word 13 a list of 2 values (one per node of element type 10) "
   "for its negative word 12 (eccentricity)."},
  {"Geccen",
   [] {
     return pile_referring({7, 0, 5, 0}, {{"GECCEN", {5, 0.5f, 0.25f, 0}}});
   },
   1,
   "GECCEN",
   5,
   false,
   2,
   nullptr,
   nullptr},
  {"Gunivec",
   [] {
     return pile_referring({7, 0, 0, 3}, {{"GUNIVEC", {3, 0, 1, 0}}});
   },
   1,
   "GUNIVEC",
   3,
   false,
   3,
   nullptr,
   nullptr},
  {"Gpipe", [] { return pile_with(); }, 1, "GPIPE", 7, false, 3, nullptr, nullptr},
  {"Gbarm",
   [] {
     return pile_with({"GBARM", {7, 1.0f, 0.8f, 0.8f}});
   },
   1,
   "GBARM",
   7,
   false,
   3,
   nullptr,
   nullptr},
  {"Gbeamg",
   [] {
     return pile_with({"GBEAMG", {7, 0, 0.05f, 0}});
   },
   1,
   "GBEAMG",
   7,
   false,
   3,
   nullptr,
   nullptr},
  {"Giorh",
   [] {
     return pile_with({"GIORH", {7, 1.0f, 0.02f, 0.6f, 0.03f, 0.6f, 0.03f, 0}});
   },
   1,
   "GIORH",
   7,
   false,
   2,
   "Record GIORH {32/32} of T1.FEM, key 7, holds 4 values:",
   "the program reads 7 values of a GIORH record."},
  {"Gusyi",
   [] {
     return pile_with({"GUSYI", {7, 1.0f, 0.02f, 0.6f, 0.1f, 0.03f, 0.5f, 0.1f, 0.03f, 0, 0, 0}});
   },
   1,
   "GUSYI",
   7,
   false,
   1,
   "Record GUSYI {32/32} of T1.FEM, key 7, holds 8 values:",
   "the program reads 9 values of a GUSYI record."},
  {"Gchan",
   [] {
     return pile_with({"GCHAN", {7, 1.0f, 0.02f, 0.5f, 0.03f, 0, 0, 0}});
   },
   1,
   "GCHAN",
   7,
   false,
   1,
   "Record GCHAN {32/32} of T1.FEM, key 7, holds 4 values:",
   "the program reads 5 values of a GCHAN record."},
  {"Gbox",
   [] {
     return pile_with({"GBOX", {7, 1.0f, 0.02f, 0.03f, 0.03f, 0.8f, 0, 0}});
   },
   1,
   "GBOX",
   7,
   false,
   1,
   "Record GBOX {32/32} of T1.FEM, key 7, holds 4 values:",
   "the program reads 6 values of a GBOX record."},
  {"Glsec",
   [] {
     return pile_with({"GLSEC", {7, 1.0f, 0.02f, 0.5f, 0.03f, 0, 0, 0}});
   },
   1,
   "GLSEC",
   7,
   false,
   1,
   "Record GLSEC {32/32} of T1.FEM, key 7, holds 4 values:",
   "the program reads 5 values of a GLSEC record."},
  // Read by its count (its word 5 the value GEOCON gives; the directory keys it by word 3).
  {"Sconcept",
   [] {
     return pile_with({}, {{"SCONCEPT", {1, 1, 0, 2}}});
   },
   1,
   "SCONCEPT",
   1,
   true,
   1,
   "Record SCONCEPT {33/33} of T1.FEM, key 1, holds 4 values:",
   "the program reads 5 values of a SCONCEPT record."},
  // The top's connection to the pile at x 30; cut short, its last line ends after the
  // translation's x.
  {"Gelmnt2",
   [] { return three_piles(false); },
   1,
   "GELMNT2",
   2,
   false,
   2,
   "Record GELMNT2 {6/6} of T1.FEM, key 2, holds 12 values:",
   "the program reads 16 values of a GELMNT2 record."},
  // A middle's GELMNT2 in a hierarchy the top holds: its words are held against the HSUPTRAN
  // of the occurrence it places.
  {"Gelmnt2OfAHeldMiddle",
   [] { return three_levels(true); },
   2,
   "GELMNT2",
   2,
   false,
   2,
   "Record GELMNT2 {6/6} of T2.FEM, key 2, holds 12 values:",
   "the program reads 16 values of a GELMNT2 record."},
  // Read by its count; its last line holds words 17 and 18.
  {"Hsuptran",
   [] { return three_piles(true); },
   1,
   "HSUPTRAN",
   3,
   true,
   2,
   "Record HSUPTRAN {16/13} of T1.FEM, key 3, holds 16 values:",
   "the program reads 18 values of an HSUPTRAN record."},
};

//! The index (from 0) among the words record C's file holds (its length word first when it is
//! read by its count) of the first value of its last line.
std::size_t last_line_first(const ByPlace& C, const Rec& R)
{
  const std::size_t words = R.values.size() + (C.counted ? 1 : 0);
  return 4 * ((std::max<std::size_t>(words, 1) - 1) / 4);
}

//! The record of C in FILES.
Rec& record_of(const ByPlace& C, Files& FILES)
{
  for (Rec& r : FILES[C.type])
    if (r.name == C.record && r.values[0] == C.word2)
      return r;
  ADD_FAILURE() << "no " << C.record << " " << C.word2;
  return FILES[C.type].front();
}

//! The formatted file FILE with the last line of record C ended after C.keep of its values.
void cut_last_line(const ByPlace& C, const fs::path& FILE)
{
  std::vector<std::string> lines = test_support::read_lines(FILE);
  const auto named = [](const std::string& L) {
    return L.find_first_not_of(' ') < std::min<std::size_t>(L.size(), 8);
  };
  const std::size_t field = C.counted ? 1 : 0; // word 2's field (from 0)
  std::size_t at = 0;
  while (at < lines.size() && !(platform::trim(lines[at].substr(0, 8)) == C.record &&
                                std::stof(lines[at].substr(8 + 16 * field, 16)) == C.word2))
    ++at;
  ASSERT_LT(at, lines.size()) << C.record;
  std::size_t last = at;
  while (last + 1 < lines.size() && !named(lines[last + 1]))
    ++last;
  lines[last].resize(8 + 16 * static_cast<std::size_t>(C.keep));
  std::ofstream out(FILE, std::ios::trunc);
  for (const std::string& l : lines)
    out << l << '\n';
  ASSERT_TRUE(out.good());
}

//! The loads LIS gives: the steps of its load summaries and the lines of their maxima.
std::pair<std::vector<std::vector<std::vector<double>>>, std::vector<std::string>> loads(
  const std::vector<std::string>& LIS)
{
  std::vector<std::string> maxima;
  for (const std::string& l : LIS)
    if (l.find("MAXIMUM") != std::string::npos)
      maxima.push_back(l);
  return {hierarchy_models::detail::load_tables(LIS), maxima};
}

class ReadByPlace : public ::testing::TestWithParam<ByPlace> {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }
  //! Writes FILES (FORMATTED or not) into a fresh folder, lets EDIT change them, and runs the
  //! interface example's input there.
  test_support::RunResult run(const Files& FILES,
                              bool FORMATTED,
                              const std::function<void(const fs::path&)>& EDIT = {})
  {
    return hierarchy_models::run_typed(dir_.path() / "run", FILES, FORMATTED, EDIT);
  }
  test_support::ScratchDir dir_{"kavel-read-by-place"};
};

// A formatted record's values are counted by its lines, four a line, a blank field or the blank
// columns of a short line read as 0. Each record loads written whole (the values its last line
// loses below written as 0), in both forms; its last line cut short after C.keep values (a
// GCOORD line ending after its y, a GELREF1's last line holding its geometry number alone) is
// read as those zeros, with the same loads; a record a whole line short of the words read (a
// GBOX of one line, a GELMNT2 of three, a GELREF1 without the lists its negative words ask for)
// is refused in both forms, naming the record, its line, what it holds and what is read, in lines
// wrapped at their words.
TEST_P(ReadByPlace, ALineShortIsRefusedAndAShortLastLineReadsAsZeros)
{
  const ByPlace& c = GetParam();
  const std::size_t shift = c.counted ? 1 : 0; // the length word before the values
  Files whole = c.files();
  {
    Rec& r = record_of(c, whole);
    for (std::size_t k = last_line_first(c, r) + static_cast<std::size_t>(c.keep);
         k < r.values.size() + shift;
         ++k)
      r.values[k - shift] = 0;
  }
  const test_support::RunResult formatted = run(whole, true);
  ASSERT_EQ(formatted.status, 0);
  const auto written_whole = loads(formatted.listing);
  ASSERT_FALSE(written_whole.second.empty());
  const test_support::RunResult unformatted = run(whole, false);
  EXPECT_EQ(unformatted.status, 0);
  EXPECT_EQ(loads(unformatted.listing), written_whole);
  {
    SCOPED_TRACE("its last line cut short");
    const std::string file = "T" + std::to_string(c.type) + ".FEM";
    const test_support::RunResult r =
      run(whole, true, [&](const fs::path& D) { cut_last_line(c, D / file); });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(loads(r.listing), written_whole);
  }
  if (c.first == nullptr)
    return;
  Files shorter = whole;
  Rec& r = record_of(c, shorter);
  r.values.resize(last_line_first(c, r) - shift);
  for (const bool form : {true, false}) {
    SCOPED_TRACE(std::string("a line short, ") + (form ? "formatted" : "unformatted"));
    const test_support::RunResult s = run(shorter, form);
    EXPECT_EQ(s.status, 3);
    for (const char* line : {c.first, c.second}) {
      const std::string text = model_test::placed(line, form);
      EXPECT_TRUE(said(s, text)) << text;
    }
    // The refusal wraps at its words: no line continued with "&", none beyond 80 columns.
    const auto at = std::find_if(s.listing.begin(), s.listing.end(), [](const std::string& L) {
      return L.starts_with("    ** ");
    });
    ASSERT_NE(at, s.listing.end());
    for (auto l = at; l != s.listing.end() && (l == at || l->starts_with("       ")); ++l) {
      EXPECT_EQ(l->find('&'), std::string::npos) << *l;
      EXPECT_LE(l->find_last_not_of(' ') + 1, 80U) << *l;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Records,
                         ReadByPlace,
                         ::testing::ValuesIn(BY_PLACE),
                         test_support::CaseName());

// A set record whose last line holds a member after its count: the count one short, or the
// members running on. Refused naming the set, the record and its line; zeros there are the
// writer's padding and load.
TEST_F(ShortRecordsRun, ASetRecordThatRunsOnIsRefused)
{
  const Lines model = model_;
  for (const double beyond : {0.0, 4.0}) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::to_string(beyond) + (formatted ? ", formatted" : ", unformatted"));
      model_ = model;
      Lines set = record_lines("TDSETNAM", {4, 1, 124, 0});
      set.push_back("        BRACES" + std::string(18, ' '));
      for (const std::string& l : record_lines("GSETMEMB", {7, 1, 1, 2, 0, 1, 2, beyond}))
        set.push_back(l);
      before_iend(set);
      const Outcome r = run_in(formatted);
      if (beyond == 0.0) {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.listing.back(), NORMAL);
        continue;
      }
      EXPECT_EQ(r.status, 3);
      EXPECT_TRUE(has(r.listing,
                      std::string("Set BRACES (number 1) of T1.FEM has a GSETMEMB record at ") +
                        (formatted ? "line" : "record") + " 35"));
      EXPECT_TRUE(has(r.listing, "the count is short of the members written, or the members"));
    }
  }
}

// A line of a tab alone where a header is due is named by what it holds; a set name one line
// short takes in the next GCOORD header as its text line: the refusal of the element whose
// node then has no coordinates names the set's record too.
TEST_F(ShortRecordsRun, WhatALineHoldsIsNamed)
{
  const Lines model = model_;
  model_.insert(model_.begin() + 1, "\t");
  Outcome r = run_in(true);
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(has(r.listing, "Line 2 of T1.FEM holds a tab where a header is due:"));
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    model_ = model;
    Lines set = record_lines("TDSETNAM", {4, 1, 224, 0});
    set.push_back("        BRACES" + std::string(18, ' '));
    const auto at = std::find_if(model_.begin(), model_.end(), [](const std::string& l) {
      return l.starts_with("GCOORD") && l.substr(8, 16).find("5.00000000E+00") != l.npos;
    });
    model_.insert(at, set.begin(), set.end());
    r = run_in(formatted);
    EXPECT_EQ(r.status, 3);
    const std::string unit = formatted ? "line " : "record ";
    const std::string taken =
      "The TDSETNAM record at " + unit + "11 of T1.FEM took in " + unit + "13, which";
    EXPECT_TRUE(has(r.listing, taken)) << taken;
  }
}

} // namespace

} // namespace driver_model_short_records_run_test
