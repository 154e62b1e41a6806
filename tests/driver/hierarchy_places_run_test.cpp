// hierarchy_places_run_test.cpp: whole runs of the built program on the interface example's input
// with hierarchies of two and three levels of its pile, given by the top's HIERARCH and HSUPTRAN
// records or by GELMNT2 records, formatted and unformatted. A file of level 2 or above with
// elements of its own beside its superelements ends normally with the loads of the level-1
// superelements and a warning for its beams. The rest are files and hierarchies that disagree on
// what the walk over them loads: the children of a superelement of level 1, which the walk passes
// over; a file whose IDENT gives another type than the one it is read for (its loads once went to
// the loads file of that type); an RSUPTRAN record that places an occurrence elsewhere than its
// hierarchy; HIERARCH records whose type, level, transformation or matrix differ from the GELMNT2
// record or the file they stand for, or whose occurrences of one type hold other children, or
// that hold a fraction where a reference is due. Each ended normally with other loads; each now
// ends with exit status 3 naming the record, its place and its file. The sound models (with an
// RSUPTRAN record that agrees, or the hierarchy given both ways at once) end normally with the
// loads of the three piles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "driver/card_run_support.h"
#include "driver/hierarchy_models.h"
#include "interface/model_support.h"
#include "shell/driver/reset_process.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace driver_hierarchy_places_run_test {

namespace {

namespace fs = std::filesystem;
using hierarchy_models::NORMAL_END;
using hierarchy_models::Rec;
using hierarchy_models::Recs;
using hierarchy_models::SOUND_SHEAR;       // three piles, whichever way the hierarchy places them
using Files = std::map<std::string, Recs>; // by file name
using test_support::holds;
using test_support::RunResult;

//! The interface example's pile (examples/interface/T1.FEM) without its IDENT.
Recs pile_records()
{
  return hierarchy_models::level_one(hierarchy_models::pile(1)).own;
}

Recs with(Recs A, const Recs& B)
{
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

Rec ident(float LEVEL, float TYPE)
{
  return {"IDENT", {LEVEL, TYPE, 0}};
}

//! The pile as a superelement of level 1 and type TYPE.
Recs pile(float TYPE)
{
  return with({ident(1, TYPE)}, pile_records());
}

//! A transformation moved by DX along x and turned by DEG degrees about z: rows 1-3 of its four
//! columns, by columns.
std::vector<float> placed_at(float DX, float DEG = 0)
{
  const double a = DEG * 3.14159265358979323846 / 180.0;
  const auto c = static_cast<float>(std::cos(a));
  const auto s = static_cast<float>(std::sin(a));
  return {c, s, 0, -s, c, 0, 0, 0, 1, DX, 0, 0};
}

Rec connection(int SUB, int TYPE, const std::vector<float>& PLACE)
{
  return {"GELMNT2", model_test::connection(SUB, TYPE, PLACE)};
}

//! A 4 x 4 matrix record (HSUPTRAN, RSUPTRAN) of key REF from rows 1-3 of PLACE.
Rec matrix(const char* NAME, float REF, const std::vector<float>& PLACE)
{
  Rec r{NAME, {REF}};
  for (std::size_t c = 0; c < 4; ++c) {
    for (std::size_t k = 0; k < 3; ++k)
      r.values.push_back(PLACE[3 * c + k]);
    r.values.push_back(c == 3 ? 1.0f : 0.0f);
  }
  return r;
}

//! HIERARCH record of occurrence REF: type, level, parent, children.
Rec occurrence(float REF, float TYPE, float LEVEL, float PARENT, const std::vector<float>& KIDS)
{
  Rec r{"HIERARCH", {REF, TYPE, 0, LEVEL, REF, PARENT, static_cast<float>(KIDS.size())}};
  r.values.insert(r.values.end(), KIDS.begin(), KIDS.end());
  return r;
}

//! The records of occurrence REF in FILES' T1.FEM.
Rec& record(Files& F, const char* NAME, float REF)
{
  for (Rec& r : F["T1.FEM"])
    if (r.name == NAME && r.values[0] == REF)
      return r;
  ADD_FAILURE() << "no " << NAME << " " << REF;
  return F["T1.FEM"].front();
}

// Two levels: a top of type 1 over two piles of type 4 (x 0 and 30) and one of type 3 (x 100).
// Held (HIERARCH, formatted lines): IDENT 1, HIERARCH 1 from 2, 2 from 5, 3 from 7, 4 from 9,
// HSUPTRAN 2 from 11, 3 from 16, 4 from 21; GELMNT2 records after them, when given both ways,
// from 26, 31 and 36.
Recs two_level_connections()
{
  return {connection(1, 4, placed_at(0)),
          connection(2, 4, placed_at(30)),
          connection(3, 3, placed_at(100))};
}

Files two_level(bool HELD)
{
  Files F{{"T3.FEM", pile(3)}, {"T4.FEM", pile(4)}};
  if (!HELD) {
    F["T1.FEM"] = with({ident(2, 1)}, two_level_connections());
    return F;
  }
  F["T1.FEM"] = {ident(2, 1),
                 occurrence(1, 1, 2, 1, {2, 3, 4}),
                 occurrence(2, 4, 1, 1, {}),
                 occurrence(3, 4, 1, 1, {}),
                 occurrence(4, 3, 1, 1, {}),
                 matrix("HSUPTRAN", 2, placed_at(0)),
                 matrix("HSUPTRAN", 3, placed_at(30)),
                 matrix("HSUPTRAN", 4, placed_at(100))};
  return F;
}

// Three levels, the same piles: the top (level 3) over a middle of type 5 (level 2, at x 0)
// holding the two piles of type 4, and the pile of type 3. Held: occurrences 1 (children 2, 3),
// 2 (type 5; children 4, 5), 3 (type 3), 4 and 5 (type 4). Formatted lines: HIERARCH 1 from 2,
// 2 from 5, 3 from 8, 4 from 10, 5 from 12.
Files three_level(bool HELD)
{
  Files F{
    {"T3.FEM", pile(3)},
    {"T4.FEM", pile(4)},
    {"T5.FEM", {ident(2, 5), connection(1, 4, placed_at(0)), connection(2, 4, placed_at(30))}}};
  if (!HELD) {
    F["T1.FEM"] = {ident(3, 1), connection(1, 5, placed_at(0)), connection(2, 3, placed_at(100))};
    return F;
  }
  F["T1.FEM"] = {ident(3, 1),
                 occurrence(1, 1, 3, 1, {2, 3}),
                 occurrence(2, 5, 2, 1, {4, 5}),
                 occurrence(3, 3, 1, 1, {}),
                 occurrence(4, 4, 1, 2, {}),
                 occurrence(5, 4, 1, 2, {}),
                 matrix("HSUPTRAN", 2, placed_at(0)),
                 matrix("HSUPTRAN", 3, placed_at(100)),
                 matrix("HSUPTRAN", 4, placed_at(0)),
                 matrix("HSUPTRAN", 5, placed_at(30))};
  return F;
}

class PlacesRun : public ::testing::Test {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }
  //! Writes FILES (in FORMATTED form or not) into a fresh folder and runs the interface
  //! example's input there.
  RunResult run(const Files& FILES, bool FORMATTED)
  {
    return hierarchy_models::run_models(dir_.path() / (FORMATTED ? "formatted" : "unformatted"),
                                        {FILES.begin(), FILES.end()},
                                        FORMATTED);
  }
  test_support::ScratchDir dir_{"kavel-hierarchy-places"};
};

const char* form_name(bool HELD)
{
  return HELD ? "HIERARCH" : "GELMNT2";
}

// Sound hierarchies, some with records that say again what the hierarchy says: the loads of
// the three piles.
struct Sound {
  const char* name;
  std::function<Files(bool HELD)> model;
  std::vector<bool> forms; // held or not
};

const std::vector<Sound> SOUND = {
  {"ThreeLevels", three_level, {true, false}},
  {"HeldTopWithItsConnectionsToo",
   [](bool HELD) {
     Files F = two_level(HELD);
     F["T1.FEM"] = with(F["T1.FEM"], two_level_connections());
     return F;
   },
   {true}},
  {"HeldThreeLevelsWithTheMiddlesConnections", three_level, {true}},
  {"RsuptranThatAgrees",
   [](bool HELD) {
     Files F = two_level(HELD);
     F["T3.FEM"].push_back(matrix("RSUPTRAN", 1, placed_at(100)));
     return F;
   },
   {true, false}},
  {"RsuptranGivenTwice",
   [](bool HELD) {
     Files F = two_level(HELD);
     F["T3.FEM"].push_back(matrix("RSUPTRAN", 1, placed_at(100)));
     F["T3.FEM"].push_back(matrix("RSUPTRAN", 1, placed_at(100)));
     return F;
   },
   {true, false}},
  // 30 of the HSUPTRAN and of its GELMNT2, within 4e-3 of each other.
  {"HsuptranWithinTheRoundingOfItsConnection",
   [](bool) {
     Files F = two_level(true);
     F["T1.FEM"] = with(F["T1.FEM"], two_level_connections());
     record(F, "HSUPTRAN", 3) = matrix("HSUPTRAN", 3, placed_at(30.003f));
     return F;
   },
   {true}},
};

class SoundRun
  : public PlacesRun
  , public ::testing::WithParamInterface<Sound> {};

TEST_P(SoundRun, EndsNormallyWithTheLoadsOfThePiles)
{
  const Sound& c = GetParam();
  for (const bool formatted : {true, false}) {
    for (const bool held : c.forms) {
      SCOPED_TRACE(std::string(form_name(held)) + (formatted ? ", formatted" : ", unformatted"));
      const RunResult r = run(c.model(held), formatted);
      EXPECT_EQ(r.status, 0);
      EXPECT_TRUE(holds(r.listing, NORMAL_END));
      EXPECT_TRUE(holds(r.listing, SOUND_SHEAR));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Models, SoundRun, ::testing::ValuesIn(SOUND), test_support::CaseName());

// One pile of type 3 under a middle of type 5 (level 2), each turned about z and moved: an
// RSUPTRAN record in T3.FEM equal to the product of the two transformations (as a results file
// holds it, rounded to its words) leaves the loads as they are without it.
TEST_F(PlacesRun, ARotatedOccurrenceWithItsOwnRsuptranLoadsAsWithout)
{
  const std::vector<float> middle = placed_at(20, 60);
  const std::vector<float> pile_place = placed_at(30, 30);
  // Global to the pile's axes: H(pile) H(middle), rotation R(30) R(60), translation R(30) t + t.
  const double a = 30 * 3.14159265358979323846 / 180.0;
  const std::vector<float> product = {0,
                                      1,
                                      0,
                                      -1,
                                      0,
                                      0,
                                      0,
                                      0,
                                      1,
                                      static_cast<float>(20 * std::cos(a) + 30),
                                      static_cast<float>(20 * std::sin(a)),
                                      0};
  const auto model = [&](bool HELD, bool PLACED) {
    Files F{{"T3.FEM", pile(3)}, {"T5.FEM", {ident(2, 5), connection(1, 3, pile_place)}}};
    if (HELD)
      F["T1.FEM"] = {ident(3, 1),
                     occurrence(1, 1, 3, 1, {2}),
                     occurrence(2, 5, 2, 1, {3}),
                     occurrence(3, 3, 1, 2, {}),
                     matrix("HSUPTRAN", 2, middle),
                     matrix("HSUPTRAN", 3, pile_place)};
    else
      F["T1.FEM"] = {ident(3, 1), connection(1, 5, middle)};
    if (PLACED)
      F["T3.FEM"].push_back(matrix("RSUPTRAN", 1, product));
    return F;
  };
  const auto shears = [](const RunResult& R) {
    std::vector<std::string> S;
    for (const std::string& l : R.listing)
      if (l.find("MAXIMUM BASE SHEAR") != std::string::npos)
        S.push_back(l);
    return S;
  };
  for (const bool formatted : {true, false}) {
    for (const bool held : {true, false}) {
      SCOPED_TRACE(std::string(form_name(held)) + (formatted ? ", formatted" : ", unformatted"));
      const RunResult without = run(model(held, false), formatted);
      const RunResult placed = run(model(held, true), formatted);
      EXPECT_EQ(without.status, 0);
      EXPECT_EQ(placed.status, 0);
      EXPECT_FALSE(shears(without).empty());
      EXPECT_EQ(shears(placed), shears(without));
    }
  }
}

// An RSUPTRAN within the rounding of the words (5e-4 and 5e-5 of the magnitude each): 100 of the
// HSUPTRAN (or GELMNT2) and of the RSUPTRAN, 1.1e-2 apart at most; 0 of each, 1e-3. Read, with
// the loads of the hierarchy without it within as much (the loading places the pile by it: 9 mm
// further along x, its axes turned by 9e-4 about z).
TEST_F(PlacesRun, AnRsuptranWithinTheRoundingOfItsWordsIsRead)
{
  for (const bool formatted : {true, false}) {
    for (const bool held : {true, false}) {
      SCOPED_TRACE(std::string(form_name(held)) + (formatted ? ", formatted" : ", unformatted"));
      Files F = two_level(held);
      const RunResult without = run(F, formatted);
      Rec r = matrix("RSUPTRAN", 1, placed_at(100.009f));
      r.values[5] = 0.0009f; // row 1, column 2
      F["T3.FEM"].push_back(r);
      const RunResult placed = run(F, formatted);
      EXPECT_EQ(without.status, 0);
      EXPECT_EQ(placed.status, 0);
      EXPECT_LE(hierarchy_models::load_share(without.listing, placed.listing), 1e-3);
    }
  }
}

// A file of level 2 or above that holds elements of its own beside its superelements, as a
// top's file may ("besides its own nodes and elements"): the walk loads the elements of level-1
// superelements only. The run ends normally with the loads of the same model without those
// elements, and one warning for each file whose beams (GELMNT1 type 15) get no load, in the
// listing where the model files are read and on standard error; other elements get none.
struct OwnElements {
  const char* name;
  std::function<Files(bool HELD, bool OWN)> model; // OWN: with the level-2 file's own elements
  std::vector<std::string> listing;                // the warning's lines, as the listing wraps it
  std::string err;                                 // the warning's line on standard error
};

//! BEAMS beams, 91 and 93, of geometry number GEOMETRY (GELREF1 word 10), and before them when
//! OTHERS a truss, 90 (type 10), and a one-node element, 92 (type 11), on two nodes at (60, 0,
//! -50) and (60, 0, 10) of their own, as records of a level-2 file.
Recs own_elements(int BEAMS, bool OTHERS, float GEOMETRY = 7)
{
  Recs R = {{"GNODE", {1001, 1, 6, 0}},
            {"GNODE", {1002, 2, 6, 0}},
            {"GCOORD", {1, 60, 0, -50}},
            {"GCOORD", {2, 60, 0, 10}}};
  float internal = 0;
  if (OTHERS) {
    R.push_back({"GELMNT1", {90, ++internal, 10, 0, 1, 2}});
    R.push_back({"GELMNT1", {92, ++internal, 11, 0, 2}});
  }
  for (int b = 0; b < BEAMS; ++b) {
    R.push_back({"GELMNT1", {91.0f + 2 * b, ++internal, 15, 0, 1, 2}});
    R.push_back({"GELREF1", {internal, 0, 0, 0, 0, 0, 0, 0, GEOMETRY, 0, 0, 0}});
  }
  if (BEAMS > 0)
    R.push_back({"GPIPE", {7, 0.9f, 1.0f, 0.05f}});
  return R;
}

//! The three-level hierarchy with a second middle of type 5 (x 200): T5.FEM, read for both
//! (twice in the GELMNT2 form), with the pile's four beams of its own when OWN.
Files two_middles(bool HELD, bool OWN)
{
  hierarchy_models::Types T = {
    {1, {3, {}, {{5, placed_at(0)}, {3, placed_at(100)}, {5, placed_at(200)}}}},
    {5, {2, OWN ? pile_records() : Recs{}, {{4, placed_at(0)}, {4, placed_at(30)}}}},
    {3, hierarchy_models::level_one(pile(3))},
    {4, hierarchy_models::level_one(pile(4))}};
  Files F{{"T3.FEM", hierarchy_models::type_file(T, 3)},
          {"T4.FEM", hierarchy_models::type_file(T, 4)},
          {"T5.FEM", hierarchy_models::type_file(T, 5)}};
  F["T1.FEM"] = HELD ? hierarchy_models::held_top(T, 1, false) : hierarchy_models::type_file(T, 1);
  return F;
}

//! The two-level hierarchy with RECORDS in the top's file when OWN.
std::function<Files(bool HELD, bool OWN)> top_with(const Recs& RECORDS)
{
  return [RECORDS](bool HELD, bool OWN) {
    Files F = two_level(HELD);
    if (OWN)
      F["T1.FEM"] = with(F["T1.FEM"], RECORDS);
    return F;
  };
}

const std::vector<OwnElements> OWN_ELEMENTS = {
  {"TopWithThePilesBeams",
   top_with(pile_records()),
   {"*** WARNING: Model file T1.FEM is of superelement level 2: its 4 beams",
    "(GELMNT1 type 15, element 501 the first) get no load; only superelements",
    "of level 1 are loaded for their elements."},
   "*** WARNING: Model file T1.FEM is of superelement level 2: its 4 beams (GELMNT1 type 15, "
   "element 501 the first) get no load; only superelements of level 1 are loaded for their "
   "elements."},
  {"TwoMiddlesOfOneFileWithBeams",
   two_middles,
   {"*** WARNING: Model file T5.FEM is of superelement level 2: its 4 beams"},
   "*** WARNING: Model file T5.FEM is of superelement level 2: its 4 beams (GELMNT1 type 15, "
   "element 501 the first) get no load; only superelements of level 1 are loaded for their "
   "elements."},
  // The beam comes after a truss and a one-node element: it alone is counted and named.
  {"TopWithABeamAfterOtherElements",
   top_with(own_elements(1, true)),
   {"*** WARNING: Model file T1.FEM is of superelement level 2: its beam 91",
    "(GELMNT1 type 15) gets no load; only superelements of level 1 are loaded"},
   "*** WARNING: Model file T1.FEM is of superelement level 2: its beam 91 (GELMNT1 type 15) "
   "gets no load; only superelements of level 1 are loaded for their elements."},
  // A beam that gets no load needs no geometry number (a loaded one is refused without).
  {"TopWithABeamWithoutAGeometryNumber",
   top_with(own_elements(1, true, 0)),
   {"*** WARNING: Model file T1.FEM is of superelement level 2: its beam 91",
    "(GELMNT1 type 15) gets no load; only superelements of level 1 are loaded"},
   "*** WARNING: Model file T1.FEM is of superelement level 2: its beam 91 (GELMNT1 type 15) "
   "gets no load; only superelements of level 1 are loaded for their elements."},
  // Two beams, the first named with their count.
  {"TopWithTwoBeams",
   top_with(own_elements(2, false)),
   {"*** WARNING: Model file T1.FEM is of superelement level 2: its 2 beams",
    "(GELMNT1 type 15, element 91 the first) get no load; only superelements",
    "of level 1 are loaded for their elements."},
   "*** WARNING: Model file T1.FEM is of superelement level 2: its 2 beams (GELMNT1 type 15, "
   "element 91 the first) get no load; only superelements of level 1 are loaded for their "
   "elements."},
  {"TopWithOtherElementsOnly", top_with(own_elements(0, true)), {}, ""},
};

class OwnElementsRun
  : public PlacesRun
  , public ::testing::WithParamInterface<OwnElements> {};

TEST_P(OwnElementsRun, LoadTheLevelOneSuperelementsAndWarnOfTheBeams)
{
  const OwnElements& c = GetParam();
  const auto count = [](const std::vector<std::string>& LINES) {
    return std::count_if(LINES.begin(), LINES.end(), [](const std::string& l) {
      return l.find("*** WARNING: Model file") != std::string::npos;
    });
  };
  for (const bool formatted : {true, false}) {
    for (const bool held : {true, false}) {
      SCOPED_TRACE(std::string(form_name(held)) + (formatted ? ", formatted" : ", unformatted"));
      const RunResult without = run(c.model(held, false), formatted);
      const RunResult r = run(c.model(held, true), formatted);
      EXPECT_EQ(r.status, 0);
      EXPECT_TRUE(holds(r.listing, NORMAL_END));
      EXPECT_EQ(hierarchy_models::load_difference(without.listing, r.listing), "");
      // Once for the file, in the listing after the files read, and as one line on standard
      // error.
      EXPECT_EQ(count(r.listing), c.listing.empty() ? 0 : 1);
      const auto files = std::find_if(r.listing.begin(), r.listing.end(), [](const std::string& l) {
        return l.find("NAMES OF INPUT INTERFACE FILES READ:") != std::string::npos;
      });
      const auto first = std::find_if(files, r.listing.end(), [&](const std::string& l) {
        return !c.listing.empty() && l.find(c.listing.front()) != std::string::npos;
      });
      for (std::size_t k = 0; k < c.listing.size(); ++k) {
        ASSERT_LT(first + static_cast<std::ptrdiff_t>(k), r.listing.end()) << c.listing[k];
        EXPECT_EQ(first[static_cast<std::ptrdiff_t>(k)], "       " + c.listing[k]);
      }
      if (c.err.empty())
        EXPECT_EQ(count(r.err), 0);
      else
        EXPECT_EQ(r.err, std::vector<std::string>{c.err});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Models,
                         OwnElementsRun,
                         ::testing::ValuesIn(OWN_ELEMENTS),
                         test_support::CaseName());

// Files and hierarchies that disagree on what the walk loads: the refusal's lines per form (a
// place "{9/12}" is line 9 formatted, record 12 unformatted), none where the case has no such
// form.
struct Slip {
  const char* name;
  std::function<Files(bool HELD)> model;
  std::vector<const char*> held;      // lines of the refusal, held form
  std::vector<const char*> connected; // lines of the refusal, GELMNT2 form
};

Files child_of_type(bool HELD, float TYPE)
{
  Files F = two_level(HELD);
  F["T3.FEM"].front() = ident(1, TYPE);
  return F;
}

const std::vector<Slip> SLIPS = {
  // 1. Superelements the walk passes over.
  {"TopOfLevelOneWithConnections",
   [](bool) {
     Files F = two_level(false);
     F["T1.FEM"] = with(pile(1), two_level_connections());
     return F;
   },
   {},
   {"Record IDENT {1/1} of T1.FEM gives superelement level 1:",
    "its 3 GELMNT2 records (the first {33/33}) would not be loaded: a"}},
  {"ChildOfLevelOneWithConnections",
   [](bool HELD) {
     Files F = two_level(HELD);
     F["T3.FEM"].push_back(connection(1, 4, placed_at(0)));
     return F;
   },
   {"Record IDENT {1/1} of T3.FEM gives superelement level 1:",
    "its GELMNT2 record {33/33} would not be loaded:"},
   {"Record IDENT {1/1} of T3.FEM gives superelement level 1:",
    "its GELMNT2 record {33/33} would not be loaded:"}},
  // 2. Each occurrence of its type, at its place.
  {"ChildOfAnotherType",
   [](bool HELD) { return child_of_type(HELD, 4); },
   {"Record IDENT {1/1} of T3.FEM gives superelement type 4:",
    "the file is read for superelement type 3."},
   {"Record IDENT {1/1} of T3.FEM gives superelement type 4:",
    "the file is read for superelement type 3."}},
  {"ChildOfATypeNoneHas",
   [](bool HELD) { return child_of_type(HELD, 9); },
   {"Record IDENT {1/1} of T3.FEM gives superelement type 9:"},
   {"Record IDENT {1/1} of T3.FEM gives superelement type 9:"}},
  {"ChildOfTypeZero",
   [](bool HELD) { return child_of_type(HELD, 0); },
   {"Record IDENT {1/1} of T3.FEM gives superelement type 0:"},
   {"Record IDENT {1/1} of T3.FEM gives superelement type 0:"}},
  {"TopOfAnotherType",
   [](bool) {
     return Files{{"T1.FEM", pile(2)}};
   },
   {},
   {"Record IDENT {1/1} of T1.FEM gives superelement type 2:",
    "the file is read for the top superelement, type 1 (the third value of the"}},
  {"RsuptranAtTheOrigin",
   [](bool HELD) {
     Files F = two_level(HELD);
     F["T3.FEM"].push_back(matrix("RSUPTRAN", 1, placed_at(0)));
     return F;
   },
   {"Record RSUPTRAN {33/34} of T3.FEM gives 0.0000E+00 in row 1,",
    "the hierarchy places superelement type 3 INDEX 1 (occurrence 4) with",
    "1.0000E+02 there",
    "The record that places it: HSUPTRAN {21/15} of T1.FEM."},
   {"Record RSUPTRAN {33/34} of T3.FEM gives 0.0000E+00 in row 1,",
    "the hierarchy places superelement type 3 INDEX 1 (occurrence 4) with",
    "1.0000E+02 there",
    "The record that places it: GELMNT2 {10/10} of T1.FEM."}},
  {"RsuptranOfTwoOccurrences",
   [](bool HELD) {
     Files F = two_level(HELD);
     F["T4.FEM"].push_back(matrix("RSUPTRAN", 1, placed_at(0)));
     return F;
   },
   {"Record RSUPTRAN {33/34} of T4.FEM gives 0.0000E+00 in row 1,",
    "the hierarchy places superelement type 4 INDEX 2 (occurrence 3) with",
    "3.0000E+01 there",
    "The record that places it: HSUPTRAN {16/13} of T1.FEM."},
   {"Record RSUPTRAN {33/34} of T4.FEM gives 0.0000E+00 in row 1,",
    "the hierarchy places superelement type 4 INDEX 2 (occurrence 3) with",
    "3.0000E+01 there",
    "The record that places it: GELMNT2 {6/6} of T1.FEM."}},
  {"RsuptranJustBeyondItsRounding",
   [](bool HELD) {
     Files F = two_level(HELD);
     F["T3.FEM"].push_back(matrix("RSUPTRAN", 1, placed_at(100.013f)));
     return F;
   },
   {"Record RSUPTRAN {33/34} of T3.FEM gives 1.0001E+02 in row 1,",
    "the hierarchy places superelement type 3 INDEX 1 (occurrence 4) with",
    "1.0000E+02 there"},
   {"Record RSUPTRAN {33/34} of T3.FEM gives 1.0001E+02 in row 1,",
    "the hierarchy places superelement type 3 INDEX 1 (occurrence 4) with",
    "1.0000E+02 there"}},
  {"RsuptranRotationJustBeyondItsRounding",
   [](bool HELD) {
     Files F = two_level(HELD);
     Rec r = matrix("RSUPTRAN", 1, placed_at(100));
     r.values[1] = 1.0012f;
     F["T3.FEM"].push_back(r);
     return F;
   },
   {"Record RSUPTRAN {33/34} of T3.FEM gives 1.0012E+00 in row 1,",
    "the hierarchy places superelement type 3 INDEX 1 (occurrence 4) with",
    "1.0000E+00 there"},
   {"Record RSUPTRAN {33/34} of T3.FEM gives 1.0012E+00 in row 1,",
    "the hierarchy places superelement type 3 INDEX 1 (occurrence 4) with",
    "1.0000E+00 there"}},
  {"RsuptranTranslationOnePercentOff",
   [](bool HELD) {
     Files F = two_level(HELD);
     F["T3.FEM"].push_back(matrix("RSUPTRAN", 1, placed_at(101)));
     return F;
   },
   {"Record RSUPTRAN {33/34} of T3.FEM gives 1.0100E+02 in row 1,"},
   {"Record RSUPTRAN {33/34} of T3.FEM gives 1.0100E+02 in row 1,"}},
  // Each agrees with the hierarchy, but the loading reads the first alone.
  {"RsuptranGivenTwiceWithOtherValues",
   [](bool HELD) {
     Files F = two_level(HELD);
     F["T3.FEM"].push_back(matrix("RSUPTRAN", 1, placed_at(100)));
     F["T3.FEM"].push_back(matrix("RSUPTRAN", 1, placed_at(100.005f)));
     return F;
   },
   {"Record RSUPTRAN {38/36} of T3.FEM gives key 1 again:",
    "the record RSUPTRAN {33/34} holds key 1 with other values."},
   {"Record RSUPTRAN {38/36} of T3.FEM gives key 1 again:",
    "the record RSUPTRAN {33/34} holds key 1 with other values."}},
  {"RsuptranOfAnotherKey",
   [](bool HELD) {
     Files F = two_level(HELD);
     F["T3.FEM"].push_back(matrix("RSUPTRAN", 2, placed_at(100)));
     return F;
   },
   {"Record RSUPTRAN {33/34} of T3.FEM gives key 2:"},
   {"Record RSUPTRAN {33/34} of T3.FEM gives key 2:"}},
  {"HierarchOfAnotherTypeThanItsConnection",
   [](bool) {
     Files F = two_level(true);
     F["T1.FEM"] = with(F["T1.FEM"], two_level_connections());
     record(F, "HIERARCH", 4).values[1] = 4;
     return F;
   },
   {"HIERARCH record 4 {9/9} of T1.FEM gives superelement type 4:",
    "the record GELMNT2 {34/25} of T1.FEM, sub-number 3 of occurrence 1,",
    "gives type 3 for it."},
   {}},
  {"HsuptranOtherThanItsConnection",
   [](bool) {
     Files F = two_level(true);
     F["T1.FEM"] = with(F["T1.FEM"], two_level_connections());
     record(F, "HSUPTRAN", 3) = matrix("HSUPTRAN", 3, placed_at(31));
     return F;
   },
   {"Record HSUPTRAN {16/13} of T1.FEM gives 3.1000E+01 in row 1,",
    "the record GELMNT2 {30/21} of T1.FEM, sub-number 2 of occurrence 1,",
    "gives 3.0000E+01 there."},
   {}},
  {"HsuptranJustBeyondTheRoundingOfItsConnection",
   [](bool) {
     Files F = two_level(true);
     F["T1.FEM"] = with(F["T1.FEM"], two_level_connections());
     record(F, "HSUPTRAN", 3) = matrix("HSUPTRAN", 3, placed_at(30.005f));
     return F;
   },
   {"Record HSUPTRAN {16/13} of T1.FEM gives 3.0005E+01 in row 1,",
    "the record GELMNT2 {30/21} of T1.FEM, sub-number 2 of occurrence 1,",
    "gives 3.0000E+01 there."},
   {}},
  {"HsuptranOnePercentOffItsConnection",
   [](bool) {
     Files F = two_level(true);
     F["T1.FEM"] = with(F["T1.FEM"], two_level_connections());
     record(F, "HSUPTRAN", 3) = matrix("HSUPTRAN", 3, placed_at(30.3f));
     return F;
   },
   {"Record HSUPTRAN {16/13} of T1.FEM gives 3.0300E+01 in row 1,", "gives 3.0000E+01 there."},
   {}},
  {"HsuptranTurnedFromItsConnection",
   [](bool) {
     Files F = two_level(true);
     F["T1.FEM"] = with(F["T1.FEM"], two_level_connections());
     record(F, "HSUPTRAN", 4) = matrix("HSUPTRAN", 4, placed_at(100, 60));
     return F;
   },
   {"Record HSUPTRAN {21/15} of T1.FEM gives 5.0000E-01 in row 1,",
    "the record GELMNT2 {34/25} of T1.FEM, sub-number 3 of occurrence 1,",
    "gives 1.0000E+00 there."},
   {}},
  {"ConnectionsFewerThanTheChildren",
   [](bool) {
     Files F = two_level(true);
     Recs C = two_level_connections();
     C.pop_back();
     F["T1.FEM"] = with(F["T1.FEM"], C);
     return F;
   },
   {"HIERARCH record 1 {2/3} of T1.FEM lists 3 children:",
    "T1.FEM, read for its type 1, holds 2 GELMNT2 records, one for each"},
   {}},
  {"MiddleGivenTheTypeOfALevelOneFile",
   [](bool) {
     Files F = three_level(true);
     record(F, "HIERARCH", 2).values[1] = 4;
     return F;
   },
   // Its child of type 4 is then of the type of an occurrence that holds it: refused as such
   // before the levels are compared.
   {"HIERARCH record 4 {10/9} of T1.FEM gives superelement type 4:",
    "HIERARCH record 2 {5/5}, which holds it, gives that type too:"},
   {}},
  {"TransformationOfAnotherOccurrence",
   [](bool) {
     Files F = two_level(true);
     record(F, "HIERARCH", 3).values[4] = 2;
     return F;
   },
   {"HIERARCH record 3 {7/7} of T1.FEM gives transformation 2:",
    "an occurrence's transformation (word 6) is its own reference, 3."},
   {}},
  // Two occurrences of the middle type 5, whose file holds its IDENT alone, over the pile of type
  // 4 placed otherwise: at the middle's origin under one, at x -30 under the other. A type is one
  // model and one loads file; the run ended normally, each loaded as its records gave it.
  {"MiddlesOfOneTypeOverOtherChildren",
   [](bool) {
     return Files{{"T1.FEM",
                   {ident(3, 1),
                    occurrence(1, 1, 3, 1, {2, 3}),
                    occurrence(2, 5, 2, 1, {4}),
                    occurrence(3, 5, 2, 1, {5}),
                    occurrence(4, 4, 1, 2, {}),
                    occurrence(5, 4, 1, 3, {}),
                    matrix("HSUPTRAN", 2, placed_at(0)),
                    matrix("HSUPTRAN", 3, placed_at(100)),
                    matrix("HSUPTRAN", 4, placed_at(0)),
                    matrix("HSUPTRAN", 5, placed_at(30))}},
                  {"T4.FEM", pile(4)},
                  {"T5.FEM", {ident(2, 5)}}};
   },
   {"HIERARCH record 3 {8/7} of T1.FEM places its child 1 (occurrence 5)",
    "by the record HSUPTRAN {30/19} with 3.0000E+01 in row 1, column 4:",
    "HIERARCH record 2 {5/5}, of the same superelement type 5, places"},
   {}},
  {"ChildFileOfAnotherLevel",
   [](bool HELD) {
     Files F = two_level(HELD);
     F["T3.FEM"].front() = ident(2, 3);
     return F;
   },
   {"HIERARCH record 4 {9/9} of T1.FEM gives superelement level 1:",
    "the record IDENT {1/1} of T3.FEM, read for its type 3, gives"},
   {"The IDENT record of T3.FEM gives superelement level 2:",
    "no GELMNT2 record gives a superelement it holds."}},
  {"TopFileOfAnotherLevel",
   [](bool) {
     Files F = two_level(true);
     F["T1.FEM"].front() = ident(3, 1);
     return F;
   },
   {"HIERARCH record 1 {2/3} of T1.FEM gives superelement level 2:",
    "the record IDENT {1/1} of T1.FEM, read for its type 1, gives"},
   {}},
  {"TopRecordOfAnotherType",
   [](bool) {
     Files F = two_level(true);
     record(F, "HIERARCH", 1).values[1] = 2;
     return F;
   },
   {"HIERARCH record 1 {2/3} of T1.FEM gives superelement type 2:",
    "the top's own IDENT record {1/1} gives type 1."},
   {}},
  {"ChildReferenceThatIsAFraction",
   [](bool) {
     Files F = two_level(true);
     record(F, "HIERARCH", 1).values[7] = 2.5f;
     return F;
   },
   {"Record HIERARCH {2/3} of T1.FEM holds no integer in its word 9."},
   {}},
  {"TransformationReferenceThatIsAFraction",
   [](bool) {
     Files F = two_level(true);
     record(F, "HSUPTRAN", 3).values[0] = 3.5f;
     return F;
   },
   {"Record HSUPTRAN {16/13} of T1.FEM holds no integer in its word 2."},
   {}},
};

class SlipRun
  : public PlacesRun
  , public ::testing::WithParamInterface<Slip> {};

TEST_P(SlipRun, EndsTheRunNamingTheRecordAndItsFile)
{
  const Slip& c = GetParam();
  for (const bool formatted : {true, false}) {
    for (const bool held : {false, true}) {
      const std::vector<const char*>& said = held ? c.held : c.connected;
      if (said.empty())
        continue;
      SCOPED_TRACE(std::string(form_name(held)) + (formatted ? ", formatted" : ", unformatted"));
      const RunResult r = run(c.model(held), formatted);
      EXPECT_EQ(r.status, 3);
      for (const char* line : said) {
        const std::string text = model_test::placed(line, formatted);
        EXPECT_TRUE(holds(r.listing, text)) << text;
      }
      EXPECT_FALSE(holds(r.listing, NORMAL_END));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Slips, SlipRun, ::testing::ValuesIn(SLIPS), test_support::CaseName());

} // namespace

} // namespace driver_hierarchy_places_run_test
