// hierarchy_checks_run_test.cpp: whole runs of the built program on the interface example's
// input with superelement hierarchies of two and three levels, given by the top's GELMNT2
// records (the "connected" form) or held in its HIERARCH and HSUPTRAN records (the "held" form),
// formatted and unformatted: transformations that are rotations, mirrors among them, load as the
// same structure written into one file, and any other ends the run naming its record; every
// child of an occurrence is loaded, and a hierarchy beyond the tables' occurrences is refused
// naming the record; refusals that name the file and record where a status or a routine's name
// stood; and the models that issue 78's checks must keep reading, or keep refusing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "driver/card_run_support.h"
#include "driver/hierarchy_models.h"
#include "interface/model_support.h"
#include "shell/driver/reset_process.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace driver_hierarchy_checks_run_test {

namespace {

namespace fs = std::filesystem;
using hierarchy_models::hierarch;
using hierarchy_models::NORMAL_END;
using hierarchy_models::pile; // the interface example's, upright at the local origin
using hierarchy_models::Rec;
using hierarchy_models::Recs;
using hierarchy_models::said;
using hierarchy_models::SOUND_SHEAR;
using hierarchy_models::three_piles;
using Files = std::map<int, Recs>; // the model files T<type>.FEM by type
using test_support::holds;
using test_support::PrintTo;
using test_support::RunResult;

//! Where an occurrence stands in its parent: R by columns (local = R global + t), t.
struct Place {
  std::array<float, 9> R;
  std::array<float, 3> t;
};

const Place IDENTITY{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};

//! The place moved by DX along x.
Place moved_by(float DX)
{
  return {IDENTITY.R, {DX, 0, 0}};
}

//! GELMNT2 words 6-17 of P: the rotation by columns, then the translation.
std::vector<float> connection_words(const Place& P)
{
  std::vector<float> w(P.R.begin(), P.R.end());
  w.insert(w.end(), P.t.begin(), P.t.end());
  return w;
}

//! The HSUPTRAN record REF of P: the four columns of rows 1 to 4.
Rec transformation(int REF, const Place& P)
{
  return hierarchy_models::hsuptran(REF, connection_words(P));
}

//! Piles leaning in their local x (from x 0 at the floor, z -100, to x 20 at z 10), one at each
//! of PLACES, as superelement TYPE of level 1: the nodes' coordinates are global = R^T (local -
//! t), where the loads of a pile placed there are computed.
Recs frame(int TYPE, const std::vector<Place>& PLACES)
{
  Recs nodes = {{"IDENT", {1, static_cast<float>(TYPE), 0}}};
  Recs coords;
  Recs elements;
  Recs refs;
  const double Z[] = {-100, -40, -12, 0, 10};
  int n0 = 0;
  for (const Place& P : PLACES) {
    for (int n = 1; n <= 5; ++n) {
      nodes.push_back({"GNODE", {100.0f + n0 + n, static_cast<float>(n0 + n), 6, 0}});
      const std::array<double, 3> local{(Z[n - 1] + 100) / 110 * 20, 0, Z[n - 1]};
      std::array<double, 3> g{};
      for (std::size_t c = 0; c < 3; ++c)
        for (std::size_t r = 0; r < 3; ++r)
          g[c] += static_cast<double>(P.R[3 * c + r]) * (local[r] - P.t[r]);
      coords.push_back({"GCOORD",
                        {static_cast<float>(n0 + n),
                         static_cast<float>(g[0]),
                         static_cast<float>(g[1]),
                         static_cast<float>(g[2])}});
    }
    const int e0 = n0 / 5 * 4;
    for (int e = 1; e <= 4; ++e) {
      const auto E = static_cast<float>(e0 + e);
      elements.push_back(
        {"GELMNT1", {500.0f + E, E, 15, 0, static_cast<float>(n0 + e), n0 + e + 1.0f}});
      refs.push_back({"GELREF1", {E, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}});
    }
    n0 += 5;
  }
  for (const Recs* g : {&coords, &elements, &refs})
    nodes.insert(nodes.end(), g->begin(), g->end());
  nodes.push_back({"GPIPE", {7, 0.9f, 1.0f, 0.05f}});
  return nodes;
}

//! A top of level LEVEL and type 1 whose GELMNT2 records give a child of type TYPES[j] at
//! PLACES[j].
Recs connected_top(const std::vector<Place>& PLACES, const std::vector<int>& TYPES, int LEVEL = 2)
{
  Recs T = {{"IDENT", {static_cast<float>(LEVEL), 1, 0}}};
  for (std::size_t j = 0; j < PLACES.size(); ++j)
    T.push_back(
      {"GELMNT2",
       model_test::connection(static_cast<int>(j + 1), TYPES[j], connection_words(PLACES[j]))});
  return T;
}

//! A level-2 top of type 1 that holds the hierarchy: HIERARCH 1 lists occurrences 2 on, each of
//! level 1 and type TYPES[j] at PLACES[j], with their HSUPTRAN records after the HIERARCH ones.
Recs held_top(const std::vector<Place>& PLACES, const std::vector<int>& TYPES)
{
  Rec top = hierarch(1, 1, 2, 1, {});
  top.values[6] = static_cast<float>(PLACES.size());
  for (std::size_t j = 0; j < PLACES.size(); ++j)
    top.values.push_back(static_cast<float>(j + 2));
  Recs T = {{"IDENT", {2, 1, 0}}, top};
  for (std::size_t j = 0; j < PLACES.size(); ++j)
    T.push_back(hierarch(static_cast<int>(j + 2), TYPES[j], 1, 1, {}));
  for (std::size_t j = 0; j < PLACES.size(); ++j)
    T.push_back(transformation(static_cast<int>(j + 2), PLACES[j]));
  return T;
}

//! A hierarchy of three levels: a top of level 3 over two middles of type 2 (x 0 and 30), each
//! over a pile of type 4 (x 0) and one of type 3 (x 100); the top connected, or holding it
//! (HIERARCH 1 lists 2 and 3, 2 lists 4 and 5, 3 lists 6 and 7). The middle T2.FEM is the same
//! file in both forms.
Files three_levels(bool HELD)
{
  Files F = {{2, connected_top({moved_by(0), moved_by(100)}, {4, 3})}, {3, pile(3)}, {4, pile(4)}};
  F[2].front().values = {2, 2, 0};
  if (!HELD) {
    F[1] = connected_top({moved_by(0), moved_by(30)}, {2, 2}, 3);
    return F;
  }
  F[1] = {{"IDENT", {3, 1, 0}},
          hierarch(1, 1, 3, 0, {2, 3}),
          hierarch(2, 2, 2, 1, {4, 5}),
          hierarch(3, 2, 2, 1, {6, 7}),
          hierarch(4, 4, 1, 2, {}),
          hierarch(5, 3, 1, 2, {}),
          hierarch(6, 4, 1, 3, {}),
          hierarch(7, 3, 1, 3, {}),
          transformation(2, moved_by(0)),
          transformation(3, moved_by(30)),
          transformation(4, moved_by(0)),
          transformation(5, moved_by(100)),
          transformation(6, moved_by(0)),
          transformation(7, moved_by(100))};
  return F;
}

//! The record NAME whose word 2 is KEY in R.
Rec& record(Recs& R, std::string_view NAME, float KEY)
{
  for (Rec& r : R)
    if (r.name == NAME && r.values[0] == KEY)
      return r;
  ADD_FAILURE() << "no " << NAME << " " << KEY;
  return R.front();
}

//! The lines of the listing that give the maxima of the loads.
std::vector<std::string> maxima(const RunResult& R)
{
  std::vector<std::string> out;
  for (const std::string& l : R.listing)
    if (l.find("MAXIMUM") != std::string::npos && l.find("VALID NO.") == std::string::npos)
      out.push_back(l);
  return out;
}

class HierarchyChecksRun : public ::testing::Test {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }
  //! Writes FILES (in FORMATTED form or not), lets EDIT change the folder's files, and runs the
  //! interface example's input there.
  RunResult run(const Files& FILES,
                bool FORMATTED,
                const std::function<void(const fs::path&)>& EDIT = {})
  {
    return hierarchy_models::run_typed(
      dir_.path() / (FORMATTED ? "formatted" : "unformatted"), FILES, FORMATTED, EDIT);
  }
  test_support::ScratchDir dir_{"kavel-hierarchy-checks"};
};

std::string form_name(bool HELD, bool FORMATTED)
{
  return std::string(HELD ? "HIERARCH" : "GELMNT2") + (FORMATTED ? ", formatted" : ", unformatted");
}

// ---------------------------------------------------------------------------------------------
// Transformations
// ---------------------------------------------------------------------------------------------

// Piles leaning in their own axes, placed by rotations the family's writer writes from float
// words (60 degrees about z, its cosine and sine rounded to float; 10 degrees about x) and by a
// mirror (x to -x, determinant -1): in both forms and both file forms each ends normally with
// every maximum of the loads of the same piles written into one file.
TEST_F(HierarchyChecksRun, RotationsAndMirrorsLoadAsTheStructureInOneFile)
{
  const float c = std::cos(std::numbers::pi_v<float> / 3);
  const float s = std::sin(std::numbers::pi_v<float> / 3);
  const float a = std::cos(std::numbers::pi_v<float> / 18);
  const float b = std::sin(std::numbers::pi_v<float> / 18);
  const Place turned{{c, s, 0, -s, c, 0, 0, 0, 1}, {30, 0, 0}};
  const Place tilted{{1, 0, 0, 0, a, b, 0, -b, a}, {100, 20, 0}};
  const Place mirrored{{-1, 0, 0, 0, 1, 0, 0, 0, 1}, {30, 0, 0}};
  for (const std::vector<Place>& places :
       {std::vector<Place>{IDENTITY, turned, tilted}, std::vector<Place>{IDENTITY, mirrored}}) {
    const RunResult one = run({{1, frame(1, places)}}, true);
    ASSERT_EQ(one.status, 0);
    const std::vector<std::string> expected = maxima(one);
    ASSERT_FALSE(expected.empty());
    const std::vector<int> types(places.size(), 4);
    for (const bool held : {true, false}) {
      for (const bool formatted : {true, false}) {
        SCOPED_TRACE(form_name(held, formatted) + ", " + std::to_string(places.size()) + " piles");
        const RunResult r = run({{1, held ? held_top(places, types) : connected_top(places, types)},
                                 {4, frame(4, {IDENTITY})}},
                                formatted);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(maxima(r), expected);
      }
    }
  }
}

// A transformation that is no rotation, or a HSUPTRAN whose row 4 is not 0 0 0 1: each ended
// normally with other loads (a column doubled, two equal columns), or, of nine zeros, with a
// system error in the geometry access naming no record (exit 1). Each now ends the run naming
// the record, its line and its file. The change is made to the second child's (occurrence 3,
// the pile at x 30) GELMNT2 (line 6) or HSUPTRAN (line 16, record 13).
struct NoRotation {
  const char* name;
  bool held;                                  // the HSUPTRAN, else the GELMNT2
  std::function<void(std::vector<float>&)> w; // on the words: GELMNT2 6-17, HSUPTRAN 3-18
  const char* first;
  const char* second;
};

const char* const ROTATION_RULE = "the columns of a rotation are of length 1 and at right angles "
                                  "(their products within 1.8E-03 of 1 and 0).";

//! Word K (1-based, of the record) among the transformation's words W: GELMNT2 from word 6,
//! HSUPTRAN from word 3.
float& word(std::vector<float>& W, bool HELD, int K)
{
  return W[static_cast<std::size_t>(K - (HELD ? 3 : 6))];
}

const std::vector<NoRotation> NO_ROTATIONS = {
  {"ConnectionOfZeros",
   false,
   [](std::vector<float>& W) { std::fill(W.begin(), W.begin() + 9, 0.f); },
   "Record GELMNT2 {6/6} of T1.FEM gives a rotation whose column 1 has the length 0.0000E+00:",
   ROTATION_RULE},
  {"TransformationOfZeros",
   true,
   [](std::vector<float>& W) {
     for (int k : {3, 4, 5, 7, 8, 9, 11, 12, 13})
       word(W, true, k) = 0;
   },
   "Record HSUPTRAN {16/13} of T1.FEM gives a rotation whose column 1 has the length 0.0000E+00:",
   ROTATION_RULE},
  {"ConnectionColumnsDoubled",
   false,
   [](std::vector<float>& W) {
     for (int k = 0; k < 9; ++k)
       W[static_cast<std::size_t>(k)] *= 2;
   },
   "Record GELMNT2 {6/6} of T1.FEM gives a rotation whose column 1 has the length 2.0000E+00:",
   ROTATION_RULE},
  {"TransformationScaledByAThousandth",
   true,
   [](std::vector<float>& W) { word(W, true, 7 + 1) = 1.001f; },
   "Record HSUPTRAN {16/13} of T1.FEM gives a rotation whose column 2 has the length 1.0010E+00:",
   ROTATION_RULE},
  {"ConnectionTwoEqualColumns",
   false,
   [](std::vector<float>& W) { std::copy_n(W.begin(), 3, W.begin() + 3); },
   "Record GELMNT2 {6/6} of T1.FEM gives a rotation whose columns 1 and 2 have the product "
   "1.0000E+00:",
   ROTATION_RULE},
  {"TransformationSheared",
   true,
   [](std::vector<float>& W) {
     // Column 2 leans by 0.1 of its length towards x, kept of length 1: no right angle.
     word(W, true, 7) = 0.0995037f;
     word(W, true, 8) = 0.995037f;
   },
   "Record HSUPTRAN {16/13} of T1.FEM gives a rotation whose columns 1 and 2 have the product "
   "9.9504E-02:",
   ROTATION_RULE},
  {"TransformationRow4Last",
   true,
   [](std::vector<float>& W) { word(W, true, 18) = 2; },
   "Record HSUPTRAN {16/13} of T1.FEM gives 2.0000E+00 in word 18, row 4 of its transformation:",
   "row 4 of a transformation is 0, 0, 0, 1."},
  {"TransformationRow4First",
   true,
   [](std::vector<float>& W) { word(W, true, 6) = 1; },
   "Record HSUPTRAN {16/13} of T1.FEM gives 1.0000E+00 in word 6, row 4 of its transformation:",
   "row 4 of a transformation is 0, 0, 0, 1."},
  // A translation beyond the length limit of the node coordinates: the pile loaded at x -1e20
  // at a normal end.
  {"ConnectionTranslationBeyondTheLimit",
   false,
   [](std::vector<float>& W) { word(W, false, 15) = 1e20f; },
   "Record GELMNT2 {6/6} of T1.FEM gives the translation 1.0000E+20 in word 15:",
   "a translation is within the limit of the node coordinates, 1.0000E+10."},
  {"ConnectionTranslationTwiceTheLimit",
   false,
   [](std::vector<float>& W) { word(W, false, 16) = -2e10f; },
   "Record GELMNT2 {6/6} of T1.FEM gives the translation -2.0000E+10 in word 16:",
   "a translation is within the limit of the node coordinates, 1.0000E+10."},
  // Beyond what a writer's rounding can make (ROTATION_TOLERANCE, 1.8e-3 on the products of
  // the columns; 5e-4 on a row-4 word of 0, 5.5e-4 of 1): 1 % off, and just beyond the bound.
  {"ConnectionColumnOnePercentLonger",
   false,
   [](std::vector<float>& W) {
     for (int k = 6; k <= 8; ++k)
       word(W, false, k) *= 1.01f;
   },
   "Record GELMNT2 {6/6} of T1.FEM gives a rotation whose column 1 has the length 1.0100E+00:",
   ROTATION_RULE},
  {"TransformationColumnOnePercentShorter",
   true,
   [](std::vector<float>& W) {
     for (int k = 11; k <= 13; ++k)
       word(W, true, k) *= 0.99f;
   },
   "Record HSUPTRAN {16/13} of T1.FEM gives a rotation whose column 3 has the length 9.9000E-01:",
   ROTATION_RULE},
  {"ConnectionColumnsOnePercentOffARightAngle",
   false,
   [](std::vector<float>& W) {
     const double a = 1.01 * std::numbers::pi / 2; // 90.9 degrees from column 1
     word(W, false, 9) = static_cast<float>(std::cos(a));
     word(W, false, 10) = static_cast<float>(std::sin(a));
   },
   "Record GELMNT2 {6/6} of T1.FEM gives a rotation whose columns 1 and 2 have the product "
   "-1.5707E-02:",
   ROTATION_RULE},
  {"ConnectionColumnsJustOffARightAngle",
   false,
   [](std::vector<float>& W) { word(W, false, 9) = 0.002f; },
   "Record GELMNT2 {6/6} of T1.FEM gives a rotation whose columns 1 and 2 have the product "
   "2.0000E-03:",
   ROTATION_RULE},
  {"TransformationRow4JustOffOne",
   true,
   [](std::vector<float>& W) { word(W, true, 18) = 1.002f; },
   "Record HSUPTRAN {16/13} of T1.FEM gives 1.0020E+00 in word 18, row 4 of its transformation:",
   "row 4 of a transformation is 0, 0, 0, 1."},
  {"TransformationRow4JustOffNought",
   true,
   [](std::vector<float>& W) { word(W, true, 10) = -0.002f; },
   "Record HSUPTRAN {16/13} of T1.FEM gives -2.0000E-03 in word 10, row 4 of its transformation:",
   "row 4 of a transformation is 0, 0, 0, 1."},
};

class NoRotationRun
  : public HierarchyChecksRun
  , public ::testing::WithParamInterface<NoRotation> {};

//! The three piles in the form asked, HELD or not, the transformation of the second child
//! (occurrence 3) changed by W: its GELMNT2 words 6-17 or HSUPTRAN words 3-18.
Files three_piles_changed(bool HELD, const std::function<void(std::vector<float>&)>& W)
{
  Files F = three_piles(HELD);
  Rec& r = HELD ? record(F[1], "HSUPTRAN", 3) : record(F[1], "GELMNT2", 2);
  const std::size_t from = HELD ? 1 : 4; // the values' index of word 3 or word 6
  std::vector<float> w(r.values.begin() + static_cast<std::ptrdiff_t>(from), r.values.end());
  W(w);
  std::copy(w.begin(), w.end(), r.values.begin() + static_cast<std::ptrdiff_t>(from));
  return F;
}

TEST_P(NoRotationRun, ATransformationThatIsNoRotationEndsTheRunNamingItsRecord)
{
  const NoRotation& c = GetParam();
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(form_name(c.held, formatted));
    const RunResult run_result = run(three_piles_changed(c.held, c.w), formatted);
    const std::string first = model_test::placed(c.first, formatted);
    EXPECT_EQ(run_result.status, 3);
    EXPECT_TRUE(said(run_result, first)) << first;
    EXPECT_TRUE(said(run_result, c.second)) << c.second;
    EXPECT_FALSE(said(run_result, "SYSTEM ERROR"));
  }
}

INSTANTIATE_TEST_SUITE_P(Faults,
                         NoRotationRun,
                         ::testing::ValuesIn(NO_ROTATIONS),
                         test_support::CaseName());

// Transformation words as their writers round them, within what that rounding can make: a
// rotation written to three decimals or four (both refused at first: a tolerance of 1e-4 took
// neither), columns just within the bound of length 1 and right angles, and a row 4 just within
// 0 0 0 1, each read, with the loads of the words the writer held within the rounding.
struct Rounded {
  const char* name;
  bool held;
  std::function<void(std::vector<float>&)> exact;   // the writer's words (empty: as they are)
  std::function<void(std::vector<float>&)> printed; // as it wrote them
};

//! Sets the rotation of the transformation words W (GELMNT2 from word 6, HSUPTRAN from word 3)
//! to the columns C, each value to DECIMALS decimals (0: as a float).
void set_rotation(std::vector<float>& W, bool HELD, const std::array<double, 9>& C, int DECIMALS)
{
  const double scale = std::pow(10.0, DECIMALS);
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      const double v = C[static_cast<std::size_t>(3 * c + r)];
      word(W, HELD, HELD ? 3 + 4 * c + r : 6 + 3 * c + r) =
        static_cast<float>(DECIMALS == 0 ? v : std::round(v * scale) / scale);
    }
  }
}

//! A rotation whose columns are (1, 1, 1) / sqrt 3, (1, -1, 0) / sqrt 2 and (1, 1, -2) / sqrt 6
//! (the first and last turned about, so that a pile stands upright, leaning 35 degrees): to
//! three decimals 0.577, 0.707 and 0.408, 0.816, whose products are 1.2e-3 from 1.
const std::array<double, 9> ROUNDED_COLUMNS = [] {
  const double a = 1 / std::sqrt(3.0);
  const double b = 1 / std::sqrt(2.0);
  const double c = 1 / std::sqrt(6.0);
  return std::array<double, 9>{-a, -a, -a, b, -b, 0, -c, -c, 2 * c};
}();

const std::vector<Rounded> ROUNDED = {
  {"ConnectionRotationToThreeDecimals",
   false,
   [](std::vector<float>& W) { set_rotation(W, false, ROUNDED_COLUMNS, 0); },
   [](std::vector<float>& W) { set_rotation(W, false, ROUNDED_COLUMNS, 3); }},
  {"TransformationRotationToThreeDecimals",
   true,
   [](std::vector<float>& W) { set_rotation(W, true, ROUNDED_COLUMNS, 0); },
   [](std::vector<float>& W) { set_rotation(W, true, ROUNDED_COLUMNS, 3); }},
  {"ConnectionRotationToFourDecimals",
   false,
   [](std::vector<float>& W) { set_rotation(W, false, ROUNDED_COLUMNS, 0); },
   [](std::vector<float>& W) { set_rotation(W, false, ROUNDED_COLUMNS, 4); }},
  // Column 1 of length 1.0009 (a product 1.8008e-3 from 1), the bound 1.8330e-3.
  {"ConnectionColumnJustWithinItsLength",
   false,
   {},
   [](std::vector<float>& W) { word(W, false, 6) = 1.0009f; }},
  // Column 1 of length 1.000916 (a product 1.83285e-3 from 1): beyond the bound's first term,
  // 1.83205e-3, within it with the squares of a word's rounding, 1.83296e-3.
  {"TransformationColumnWithinBySquaredRounding",
   true,
   {},
   [](std::vector<float>& W) { word(W, true, 3) = 1.000916f; }},
  {"TransformationColumnsJustWithinARightAngle",
   true,
   {},
   [](std::vector<float>& W) { word(W, true, 7) = 0.0018f; }},
  {"TransformationRow4JustWithin",
   true,
   {},
   [](std::vector<float>& W) {
     word(W, true, 6) = 0.0004f;
     word(W, true, 18) = 1.0004f;
   }},
};

class RoundedRun
  : public HierarchyChecksRun
  , public ::testing::WithParamInterface<Rounded> {};

TEST_P(RoundedRun, IsReadWithTheLoadsOfTheWordsItWasWrittenFrom)
{
  const Rounded& c = GetParam();
  const auto as_they_are = [](std::vector<float>&) {};
  const RunResult exact = run(three_piles_changed(c.held, c.exact ? c.exact : as_they_are), true);
  ASSERT_EQ(exact.status, 0);
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(form_name(c.held, formatted));
    const RunResult r = run(three_piles_changed(c.held, c.printed), formatted);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.listing, NORMAL_END));
    // Within 20 times the rounding of a word of three decimals, of the largest of a column.
    EXPECT_LE(hierarchy_models::load_share(exact.listing, r.listing), 20 * 5e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(Writers,
                         RoundedRun,
                         ::testing::ValuesIn(ROUNDED),
                         test_support::CaseName());

// Two transformations that are no rotation: the first is named (the second child's GELMNT2 at
// line 6 or HSUPTRAN at line 16), not the last (the third child's).
TEST_F(HierarchyChecksRun, TheFirstTransformationThatIsNoRotationIsNamed)
{
  for (const bool held : {false, true}) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(form_name(held, formatted));
      Files F = three_piles(held);
      for (const float ref : {3.f, 4.f}) {
        Rec& r = held ? record(F[1], "HSUPTRAN", ref) : record(F[1], "GELMNT2", ref - 1);
        for (std::size_t k = held ? 1 : 4; k < (held ? 12u : 13u); ++k)
          r.values[k] *= ref == 3 ? 2.f : 3.f;
      }
      const RunResult r = run(F, formatted);
      EXPECT_EQ(r.status, 3);
      const std::string first = model_test::placed(
        held ? "Record HSUPTRAN {16/13} of T1.FEM gives a rotation whose column 1 has the length "
               "2.0000E+00:"
             : "Record GELMNT2 {6/6} of T1.FEM gives a rotation whose column 1 has the length "
               "2.0000E+00:",
        formatted);
      EXPECT_TRUE(said(r, first)) << first;
      EXPECT_FALSE(said(r, "3.0000E+00")) << "the last named";
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Limits
// ---------------------------------------------------------------------------------------------

//! A level-2 top with N children of type 4 at x 1 to N, in the form asked.
Files many_children(int N, bool HELD)
{
  std::vector<Place> places;
  for (int j = 1; j <= N; ++j)
    places.push_back(moved_by(static_cast<float>(j)));
  const std::vector<int> types(places.size(), 4);
  return {{1, HELD ? held_top(places, types) : connected_top(places, types)}, {4, pile(4)}};
}

// A top of 993 to 999 children ended normally with 992 of them loaded (the walk over the
// hierarchy read a HIERARCH record's first 1 000 words); every one is loaded now.
TEST_F(HierarchyChecksRun, EveryChildOfATopOf999IsLoaded)
{
  for (const bool held : {true, false}) {
    SCOPED_TRACE(form_name(held, true));
    const RunResult r = run(many_children(999, held), true);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.listing, "SUPERELEMENT TYPE NO   4   INDEX999"));
    EXPECT_TRUE(holds(r.listing, NORMAL_END));
  }
}

// Beyond the 1 000 occurrences the tables hold, a hierarchy was refused with the limit alone, or
// from 1 017 children on with "ERROR FROM CREHIR, SIZE OF RBUF TOO SMALL."; the held form loaded
// 992 children at a normal end. One refusal now names the record, the count and the limit, in
// both forms; a middle's children count with those before them.
TEST_F(HierarchyChecksRun, AHierarchyBeyondTheTablesIsRefusedNamingTheRecord)
{
  const std::string LIMIT = "a hierarchy holds at most 1000 occurrences, the top included.";
  for (const bool formatted : {true, false}) {
    for (const int n : {1000, 1017}) {
      SCOPED_TRACE(std::to_string(n) + " children, " + (formatted ? "formatted" : "unformatted"));
      const RunResult c = run(many_children(n, false), formatted);
      EXPECT_EQ(c.status, 3);
      EXPECT_TRUE(holds(c.listing,
                        model_test::placed("Record GELMNT2 {3998/3998} of T1.FEM gives the "
                                           "hierarchy's occurrence",
                                           formatted)));
      EXPECT_TRUE(
        said(c, "1001 (sub-number 1000 of the " + std::to_string(n) + " of occurrence 1):"));
      EXPECT_TRUE(said(c, LIMIT));
      const RunResult h = run(many_children(n, true), formatted);
      EXPECT_EQ(h.status, 3);
      EXPECT_TRUE(holds(h.listing,
                        model_test::placed("HIERARCH record 1 {2/3} of T1.FEM lists " +
                                             std::to_string(n) + " children, the",
                                           formatted)));
      EXPECT_TRUE(said(h, LIMIT));
      EXPECT_FALSE(said(h, "RBUF TOO SMALL"));
    }
  }
  // Two middles of 500 children each: the second's 498th is the 1 001st occurrence.
  Files F = three_levels(false);
  std::vector<Place> places;
  for (int j = 1; j <= 500; ++j)
    places.push_back(moved_by(static_cast<float>(j)));
  F[2] = connected_top(places, std::vector<int>(places.size(), 4));
  F[2].front().values = {2, 2, 0};
  const RunResult m = run(F, true);
  EXPECT_EQ(m.status, 3);
  EXPECT_TRUE(said(m, "Record GELMNT2 at line 1990 of T2.FEM gives the hierarchy's occurrence"));
  EXPECT_TRUE(said(m, "1001 (sub-number 498 of the 500 of occurrence 3):"));
}

// ---------------------------------------------------------------------------------------------
// Refusals that name the file and the record
// ---------------------------------------------------------------------------------------------

struct Refusal {
  const char* name;
  std::function<Files(bool HELD)> files;
  std::vector<bool> forms; // HELD values where the case stands
  bool unformatted_only = false;
  bool formatted_only = false;
  std::function<void(const fs::path&)> edit;
  const char* first;
  const char* second;
};

void cut(const fs::path& FILE, std::uintmax_t BYTES)
{
  fs::resize_file(FILE, BYTES);
}

//! The first field (columns 9-24) of line LINE of the formatted FILE written FIELD.
void set_first_word(const fs::path& FILE, std::size_t LINE, std::string_view FIELD)
{
  std::vector<std::string> lines = test_support::read_lines(FILE);
  ASSERT_GT(lines.size(), LINE);
  lines[LINE - 1].replace(8, 16, std::string(16 - FIELD.size(), ' ') + std::string(FIELD));
  std::ofstream out(FILE, std::ios::trunc);
  for (const std::string& l : lines)
    out << l << '\n';
}

//! Three levels in a line: the top (level 3) over a middle of type 2 where it stands, the middle
//! over the pile of type 3 at x 100 (its GELMNT2 from line 2 of T2.FEM), the pile holding the
//! RSUPTRAN record of that place after its IDENT (line 2 of T3.FEM), as the family's writer
//! writes a superelement's results file.
Files chain_with_rsuptran(bool)
{
  Files F = {{1, connected_top({moved_by(0)}, {2}, 3)},
             {2, connected_top({moved_by(100)}, {3})},
             {3, pile(3)}};
  F[2].front().values = {2, 2, 0};
  Rec r = transformation(1, moved_by(100));
  r.name = "RSUPTRAN";
  F[3].insert(F[3].begin() + 1, r);
  return F;
}

//! The three levels of the worked RSUPTRAN record of docs/hierarchy.md ("A file's own
//! RSUPTRAN"): a top (level 3) over a middle of type 2 with the translation (-100, 0, 0), the
//! middle over a pile of type 4 where it stands and one of type 3 with the translation (30, 0,
//! 0), at global x 70. Connected, or held by the top (HIERARCH 1 lists 2, 2 lists 3 and 4); the
//! middle's file gives its children by GELMNT2 records in both forms.
Files page_hierarchy(bool HELD)
{
  Files F = {{2, connected_top({moved_by(0), moved_by(30)}, {4, 3})}, {3, pile(3)}, {4, pile(4)}};
  F[2].front().values = {2, 2, 0};
  if (!HELD) {
    F[1] = connected_top({moved_by(-100)}, {2}, 3);
    return F;
  }
  F[1] = {{"IDENT", {3, 1, 0}},
          hierarch(1, 1, 3, 0, {2}),
          hierarch(2, 2, 2, 1, {3, 4}),
          hierarch(3, 4, 1, 2, {}),
          hierarch(4, 3, 1, 2, {}),
          transformation(2, moved_by(-100)),
          transformation(3, moved_by(0)),
          transformation(4, moved_by(30))};
  return F;
}

//! F with an RSUPTRAN record of P and of WORDS words (its length word among them: the 18 of
//! its matrix followed by zeros) after the IDENT of T<TYPE>.FEM, at line 2 (record 3).
Files with_placement(Files F, int TYPE, const Place& P, int WORDS = 18)
{
  Rec r = transformation(1, P);
  r.name = "RSUPTRAN";
  r.values.resize(static_cast<std::size_t>(WORDS - 1), 0.0f);
  F[TYPE].insert(F[TYPE].begin() + 1, r);
  return F;
}

const char* const PLACEMENT_LENGTH =
  "an RSUPTRAN record holds 18 words, its transformation in words 3 to 18.";

//! Formatted, the lines of the RSUPTRAN record in D's T3.FEM are those of the worked record of
//! docs/hierarchy.md with its word 1 written 1.90000000E+01 (the writer writes a record of 19
//! words so: its five lines hold 20).
void holds_the_pages_record_of_19_words(const fs::path& D)
{
  const std::string file = test_support::read_bytes(D / "T3.FEM", "");
  if (!file.starts_with("IDENT"))
    return; // unformatted: the same words
  const std::string page =
    test_support::read_bytes(fs::path(KAVEL_SOURCE_DIR) / "docs" / "hierarchy.md", "");
  const std::size_t at = page.find("    RSUPTRAN  1.80000000E+01");
  ASSERT_NE(at, std::string::npos);
  std::string shown;
  for (std::size_t from = at, k = 0; k < 5; ++k) {
    const std::size_t end = page.find('\n', from);
    shown += page.substr(from + 4, end - from - 4) + "\n";
    from = end + 1;
  }
  shown.replace(shown.find("1.80000000E+01"), 14, "1.90000000E+01");
  EXPECT_NE(file.find(shown), std::string::npos) << shown;
}

const std::vector<Refusal> REFUSALS = {
  // The held form's child file without IDENT ended on a system error in the geometry access
  // (exit 1, "Cannot select superelement with index 2 and occurrence 1").
  {"ChildFileWithoutIdent",
   [](bool HELD) {
     Files F = three_piles(HELD);
     F[3].erase(F[3].begin());
     return F;
   },
   {true, false},
   false,
   false,
   {},
   "Model file T3.FEM gives no superelement level and type:",
   "no IDENT record holds them."},
  // "Superelement type 0 cannot name a file." named no record.
  {"HierarchTypeZero",
   [](bool) {
     Files F = three_piles(true);
     record(F[1], "HIERARCH", 2).values[1] = 0;
     return F;
   },
   {true},
   false,
   false,
   {},
   "HIERARCH record 2 {5/5} of T1.FEM gives superelement type 0:",
   "a superelement's type is 1 or above."},
  {"HierarchTypeMinusOne",
   [](bool) {
     Files F = three_piles(true);
     record(F[1], "HIERARCH", 4).values[1] = -1;
     return F;
   },
   {true},
   false,
   false,
   {},
   "HIERARCH record 4 {9/9} of T1.FEM gives superelement type -1:",
   "a superelement's type is 1 or above."},
  // Fourteen lines of "Record is already established" as the top's file was read again.
  {"HierarchOfTheTopsType",
   [](bool) {
     Files F = three_piles(true);
     record(F[1], "HIERARCH", 4).values[1] = 1;
     return F;
   },
   {true},
   false,
   false,
   {},
   "HIERARCH record 4 {9/9} of T1.FEM gives superelement type 1:",
   "HIERARCH record 1 {2/3}, which holds it, gives that type too: a type"},
  // A count of children other than the record's words after word 8: the walk read a child past
  // the record's end, what its buffer held before (found by the closing sweep).
  {"HierarchCountBeyondItsChildren",
   [](bool) {
     Files F = three_piles(true);
     record(F[1], "HIERARCH", 1).values[6] = 4;
     return F;
   },
   {true},
   false,
   false,
   {},
   "HIERARCH record 1 {2/3} of T1.FEM gives 4 children (word 8):",
   "its 11 words hold 3 (its words 9 on)."},
  {"HierarchCountNegative",
   [](bool) {
     Files F = three_piles(true);
     record(F[1], "HIERARCH", 3).values[6] = -1;
     return F;
   },
   {true},
   false,
   false,
   {},
   "HIERARCH record 3 {7/7} of T1.FEM gives -1 children (word 8):",
   "its 8 words hold 0 (its words 9 on)."},
  // "SUPERELEMENT TYPE CONTAINS ITSELF: 1", naming no record or file; in the middle's file too.
  {"ConnectionOfTheTopsType",
   [](bool) {
     Files F = three_piles(false);
     record(F[1], "GELMNT2", 2).values[2] = 1;
     return F;
   },
   {false},
   false,
   false,
   {},
   "Record GELMNT2 {6/6} of T1.FEM gives superelement type 1:",
   "a superelement of that type holds it: a type cannot contain itself."},
  {"MiddlesConnectionOfTheTopsType",
   [](bool) {
     Files F = three_levels(false);
     record(F[2], "GELMNT2", 1).values[2] = 1;
     return F;
   },
   {false},
   false,
   false,
   {},
   "Record GELMNT2 {2/2} of T2.FEM gives superelement type 1:",
   "a superelement of that type holds it: a type cannot contain itself."},
  // "ERROR FROM TRANSFERRING SUPERELEMENT 1" / "GEOSIN: Error from QEFHIR"; held, the middle's
  // GELMNT2 was refused by its HSUPTRAN, "gives 0.0000E+00 there" for a word it does not hold.
  // Both refuse it by its length, as the copy refuses any record a line short of the words read.
  {"MiddlesConnectionALineShort",
   [](bool HELD) { return three_levels(HELD); },
   {true, false},
   false,
   true,
   [](const fs::path& D) {
     std::vector<std::string> lines = test_support::read_lines(D / "T2.FEM");
     lines.erase(lines.begin() + 4); // the last line of its first GELMNT2, the translation's
     std::ofstream out(D / "T2.FEM", std::ios::trunc);
     for (const std::string& l : lines)
       out << l << '\n';
   },
   "Record GELMNT2 at line 2 of T2.FEM, key 1, holds 12 values:",
   "the program reads 16 values of a GELMNT2 record."},
  // A middle's GELMNT2 records of sub-numbers 1 and 3: "Superelement 2 (sub-number) of T2.FEM is
  // within the count of its records:" and "no GELMNT2 record holds it." named no record.
  {"MiddlesSubNumberBeyondTheCount",
   [](bool HELD) {
     Files F = three_levels(HELD);
     record(F[2], "GELMNT2", 2).values[0] = 3;
     return F;
   },
   {true, false},
   false,
   false,
   {},
   "Superelement 2 (sub-number) of T2.FEM is within the count of its records: no GELMNT2 record",
   "The record GELMNT2 {6/6} gives sub-number 3, beyond the count of 2."},
  // "Error reading unformatted results file." / "Status 605 Unit 4 Record length 0" / "ERROR
  // RETURN FROM GREC73 -7327": no file, no record.
  {"UnformattedChildFileCutInsideARecord",
   [](bool HELD) { return three_piles(HELD); },
   {true, false},
   true,
   false,
   [](const fs::path& D) { cut(D / "T3.FEM", 250); },
   "Record 8 of T3.FEM cannot be read: the file is cut or damaged there.",
   "The record read last: GCOORD at record 7."},
  // An HSUPTRAN of a held top whose word 1 gives 19, a 0 after its matrix: "GEOSIN: Error from
  // QEFSIN, IERR = -3" alone, as the walk could not read the record.
  {"HeldTransformationOfLength19",
   [](bool) {
     Files F = three_piles(true);
     record(F[1], "HSUPTRAN", 3).values.push_back(0);
     return F;
   },
   {true},
   false,
   false,
   {},
   "Record HSUPTRAN {16/13} of T1.FEM gives its length (word 1) as 19:",
   "an HSUPTRAN record holds 18 words, its transformation in words 3 to 18."},
  // An RSUPTRAN of 19 or 20 words (its five lines hold 20) in the file of a level-1
  // superelement that a hierarchy places: "***** SYSTEM ERROR IN ROUTINE: GEOCUR *****",
  // "Cannot select superelement with index 2 and occurrence 1" (status 1) as the geometry access
  // read it into its 18 words, naming no record; in a one-file top or a middle it was read over.
  // Refused where it is copied, in every file, before the hierarchy is walked.
  {"PlacementOf19WordsInAPlacedFile",
   [](bool HELD) { return with_placement(three_piles(HELD), 3, moved_by(100), 19); },
   {true, false},
   false,
   false,
   {},
   "Record RSUPTRAN {2/3} of T3.FEM gives its length (word 1) as 19:",
   PLACEMENT_LENGTH},
  {"PlacementOf20WordsInAPlacedFile",
   [](bool HELD) { return with_placement(three_piles(HELD), 3, moved_by(100), 20); },
   {true, false},
   false,
   false,
   {},
   "Record RSUPTRAN {2/3} of T3.FEM gives its length (word 1) as 20:",
   PLACEMENT_LENGTH},
  // Three levels, the type under both middles.
  {"PlacementOf19WordsOfATypePlacedTwice",
   [](bool HELD) { return with_placement(three_levels(HELD), 3, moved_by(100), 19); },
   {true, false},
   false,
   false,
   {},
   "Record RSUPTRAN {2/3} of T3.FEM gives its length (word 1) as 19:",
   PLACEMENT_LENGTH},
  // The page's worked record, which loads as the page shows it, with its word 1 written
  // 1.90000000E+01.
  {"ThePagesPlacementWrittenOf19Words",
   [](bool HELD) { return with_placement(page_hierarchy(HELD), 3, moved_by(-70), 19); },
   {true, false},
   false,
   false,
   holds_the_pages_record_of_19_words,
   "Record RSUPTRAN {2/3} of T3.FEM gives its length (word 1) as 19:",
   PLACEMENT_LENGTH},
  {"MiddlesPlacementOf19Words",
   [](bool HELD) { return with_placement(page_hierarchy(HELD), 2, moved_by(-100), 19); },
   {true, false},
   false,
   false,
   {},
   "Record RSUPTRAN {2/3} of T2.FEM gives its length (word 1) as 19:",
   PLACEMENT_LENGTH},
  {"OneFileTopsPlacementOf20Words",
   [](bool) {
     return with_placement({{1, pile(1)}}, 1, IDENTITY, 20);
   },
   {false},
   false,
   false,
   {},
   "Record RSUPTRAN {2/3} of T1.FEM gives its length (word 1) as 20:",
   PLACEMENT_LENGTH},
  // A length word written with a fraction was read as its nearest whole number: 18.5 was told
  // "gives its length (word 1) as 19", and 18.4 placed the occurrence. Refused as any
  // whole-number word that holds a fraction, with the value as written: the field's characters.
  {"HeldTransformationOfLengthEighteenAndAHalf",
   [](bool) { return three_piles(true); },
   {true},
   false,
   true,
   [](const fs::path& D) { set_first_word(D / "T1.FEM", 16, "1.85000000E+01"); },
   "Record HSUPTRAN at line 16 of T1.FEM holds no integer in its word 1.",
   "It reads 1.85000000E+01: a record's length (word 1) is a whole number of words."},
  {"PlacementOfLengthEighteenPointFourInAPlacedFile",
   [](bool HELD) { return with_placement(three_piles(HELD), 3, moved_by(100)); },
   {true, false},
   false,
   true,
   [](const fs::path& D) { set_first_word(D / "T3.FEM", 2, "1.84000000E+01"); },
   "Record RSUPTRAN at line 2 of T3.FEM holds no integer in its word 1.",
   "It reads 1.84000000E+01: a record's length (word 1) is a whole number of words."},
  {"HierarchOfLengthWithAFraction",
   [](bool) { return three_piles(true); },
   {true},
   false,
   true,
   [](const fs::path& D) { set_first_word(D / "T1.FEM", 5, "8.40000000E+00"); },
   "Record HIERARCH at line 5 of T1.FEM holds no integer in its word 1.",
   "It reads 8.40000000E+00: a record's length (word 1) is a whole number of words."},
  // A middle's GELMNT2 whose last line is cut after its first field, the translation's three
  // words read as 0 (a line cut short reads as zeros): the pile's RSUPTRAN disagrees with the
  // chain, and the refusal named that record alone. Both sides are named now. Unformatted, the
  // same translation written 0.
  {"MiddlesConnectionCutBeforeItsTranslation",
   chain_with_rsuptran,
   {false},
   false,
   true,
   [](const fs::path& D) {
     std::vector<std::string> lines = test_support::read_lines(D / "T2.FEM");
     lines[4].resize(8 + 16); // line 5, words 14 to 17: word 14 alone
     std::ofstream out(D / "T2.FEM", std::ios::trunc);
     for (const std::string& l : lines)
       out << l << '\n';
   },
   "Record RSUPTRAN {2/3} of T3.FEM gives 1.0000E+02 in row 1, column 4:",
   "The records that place it, its own first: GELMNT2 {2/2} of T2.FEM and GELMNT2 {2/2} of "
   "T1.FEM."},
  {"MiddlesConnectionWithoutItsTranslation",
   [](bool HELD) {
     Files F = chain_with_rsuptran(HELD);
     record(F[2], "GELMNT2", 1).values[13] = 0; // word 15, the translation's x
     return F;
   },
   {false},
   false,
   false,
   {},
   "Record RSUPTRAN {2/3} of T3.FEM gives 1.0000E+02 in row 1, column 4:",
   "The records that place it, its own first: GELMNT2 {2/2} of T2.FEM and GELMNT2 {2/2} of "
   "T1.FEM."},
  // The hierarchy example's held top with a blank line inserted before its line 16, within the
  // HSUPTRAN from line 14: four zeros of the record, which put its last line, now 19, after its
  // count where a header is due (the file docs/model-files.md quotes).
  {"HeldExamplesTransformationWithABlankLine",
   [](bool) { return Files{}; },
   {true},
   false,
   true,
   [](const fs::path& D) {
     const fs::path example = fs::path(KAVEL_SOURCE_DIR) / "examples" / "hierarchy";
     std::vector<std::string> lines = test_support::read_lines(example / "held" / "T1.FEM");
     lines.insert(lines.begin() + 15, "");
     std::ofstream out(D / "T1.FEM", std::ios::trunc);
     for (const std::string& l : lines)
       out << l << '\n';
     EXPECT_TRUE(out.good());
     fs::copy_file(example / "T2.FEM", D / "T2.FEM");
   },
   "Record HSUPTRAN at line 14 of T1.FEM holds a blank line, line 16, and line 19 after its count "
   "(18) is no record's header:",
   "without line 16, words 9-12 read 0 0 0 0: remove line 16."},
  // Every file a hierarchy names is read, though the held form reads no GELMNT2 from a middle's.
  {"HeldFormWithoutItsMiddlesFile",
   [](bool) { return three_levels(true); },
   {true},
   false,
   false,
   [](const fs::path& D) { fs::remove(D / "T2.FEM"); },
   "Cannot read T2.FEM",
   "GEOSIN: Error from QEFSIN"},
};

//! Whether the first message of R's listing (its first line "** ...") holds FIRST from that
//! line on, its lines joined as said joins them: no line of the reader's, the database's or the
//! load stage's own, nor another message, comes before the refusal.
bool opens_the_messages(const RunResult& R, std::string_view FIRST)
{
  const auto at = std::find_if(R.listing.begin(), R.listing.end(), [](const std::string& L) {
    return L.starts_with("    ** ");
  });
  std::string all;
  std::size_t first_line = 0; // the characters of the message's first line in ALL
  for (auto l = at; l != R.listing.end(); ++l) {
    const std::size_t from = l->find_first_not_of(' ');
    if (from == std::string::npos)
      continue;
    all.append(*l, l == at ? from + 3 : from).push_back(' ');
    if (l == at)
      first_line = all.size();
  }
  const std::size_t found = all.find(FIRST);
  return found != std::string::npos && found < first_line;
}

class RefusalRun
  : public HierarchyChecksRun
  , public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalRun, EndsTheRunNamingTheFileAndTheRecord)
{
  const Refusal& c = GetParam();
  for (const bool held : c.forms) {
    for (const bool formatted : {true, false}) {
      if ((formatted && c.unformatted_only) || (!formatted && c.formatted_only))
        continue;
      SCOPED_TRACE(form_name(held, formatted));
      const RunResult r = run(c.files(held), formatted, c.edit);
      const std::string first = model_test::placed(c.first, formatted);
      const std::string second =
        model_test::placed(model_test::placed(c.second, formatted), formatted); // two places
      EXPECT_EQ(r.status, 3);
      EXPECT_TRUE(opens_the_messages(r, first)) << first;
      EXPECT_TRUE(said(r, second)) << second;
      EXPECT_FALSE(said(r, "SYSTEM ERROR"));
      EXPECT_FALSE(said(r, "Record is already established"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         RefusalRun,
                         ::testing::ValuesIn(REFUSALS),
                         test_support::CaseName());

// ---------------------------------------------------------------------------------------------
// Issue 78's checks: models they must keep reading, and keep refusing
// ---------------------------------------------------------------------------------------------

// Sound models: HIERARCH records written out of reference order (1, 4, 3, 2); a child place 0
// among the top's children ("none"); the three levels in both forms (the same piles as three at
// x 0, 30, 100, 130: the middles' x 100 piles lie at 100 and 130).
TEST_F(HierarchyChecksRun, SoundHierarchiesStayRead)
{
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    Files reordered = three_piles(true);
    std::swap(reordered[1][2], reordered[1][4]); // HIERARCH 1, 4, 3, 2
    const RunResult o = run(reordered, formatted);
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(holds(o.listing, SOUND_SHEAR));
    Files with_none = three_piles(true);
    record(with_none[1], "HIERARCH", 1).values = {1, 1, 0, 2, 1, 1, 4, 2, 0, 3, 4};
    const RunResult z = run(with_none, formatted);
    EXPECT_EQ(z.status, 0);
    EXPECT_TRUE(holds(z.listing, SOUND_SHEAR));
    const RunResult c = run(three_levels(false), formatted);
    const RunResult h = run(three_levels(true), formatted);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(h.status, 0);
    EXPECT_FALSE(maxima(c).empty());
    EXPECT_EQ(maxima(c), maxima(h));
    // The worked RSUPTRAN record of docs/hierarchy.md, of its 18 words, in its hierarchy.
    for (const bool held : {false, true}) {
      const RunResult p = run(with_placement(page_hierarchy(held), 3, moved_by(-70)), formatted);
      EXPECT_EQ(p.status, 0) << form_name(held, formatted);
      EXPECT_TRUE(holds(p.listing, NORMAL_END));
    }
  }
}

// Two record types of one record a key whose keys are equal (the IDENT of type 1 and the GPIPE
// section 1) are no repeat of each other: the pile loads as the example's.
TEST_F(HierarchyChecksRun, EqualKeysOfTwoTypesAreNoRepeat)
{
  Recs P = pile(1);
  for (Rec& r : P) {
    if (r.name == "GPIPE")
      r.values[0] = 1;
    if (r.name == "GELREF1")
      r.values[8] = 1;
  }
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    const RunResult r = run({{1, P}}, formatted);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.listing, "MAXIMUM BASE SHEAR         = 8.8393E+04"));
  }
}

// The parent or the transformation of occurrence 2, the top's first child, changed (issue 78's
// tests changed those of 3 or 4), and a top of level 0 that lists children: refused naming the
// record.
TEST_F(HierarchyChecksRun, TheFirstChildsParentOrTransformationAndALevelZeroAreRefused)
{
  struct Case {
    int word;  // of HIERARCH 2 (1-based values index + 1), or of HIERARCH 1 for the level
    float ref; // the record changed
    float value;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
    {7,
     2,
     3,
     "HIERARCH record 2 {5/5} of T1.FEM gives parent 3:",
     "HIERARCH record 3 {7/7} lists no child 2."},
    {7, 2, 0, "HIERARCH record 2 {5/5} of T1.FEM gives parent 0:", "no HIERARCH record holds it."},
    {6,
     2,
     0,
     "HIERARCH record 2 {5/5} of T1.FEM gives transformation 0:",
     "no HSUPTRAN record holds it."},
    {6,
     2,
     5,
     "HIERARCH record 2 {5/5} of T1.FEM gives transformation 5:",
     "no HSUPTRAN record holds it."},
    {5,
     1,
     0,
     "HIERARCH record 1 {2/3} of T1.FEM gives superelement level 0:",
     "a superelement's level is 1 or above."},
  };
  for (const Case& c : cases) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::string(c.first) + (formatted ? ", formatted" : ", unformatted"));
      Files F = three_piles(true);
      record(F[1], "HIERARCH", c.ref).values[static_cast<std::size_t>(c.word - 2)] = c.value;
      const RunResult r = run(F, formatted);
      EXPECT_EQ(r.status, 3);
      EXPECT_TRUE(said(r, model_test::placed(c.first, formatted)));
      EXPECT_TRUE(said(r, model_test::placed(c.second, formatted)));
    }
  }
}

// A line blank in the columns of a record's fields where a header is due, after a set read by
// its count, with a tab in column 73: was refused as no header where one is due; what stands
// beyond the fields is read by no format, and the line is passed over as a blank one is.
TEST_F(HierarchyChecksRun, ATabBeyondTheFieldsOfABlankLineIsPassedOver)
{
  const RunResult r = run(three_piles(false), true, [](const fs::path& D) {
    std::vector<std::string> lines = test_support::read_lines(D / "T3.FEM");
    const std::vector<std::string> set = {
      "GSETMEMB  6.00000000E+00  1.00000000E+00  1.00000000E+00  2.00000000E+00",
      "          0.00000000E+00  1.00000000E+00  0.00000000E+00  0.00000000E+00",
      std::string(72, ' ') + "\t"};
    lines.insert(lines.end() - 1, set.begin(), set.end());
    std::ofstream out(D / "T3.FEM", std::ios::trunc);
    for (const std::string& l : lines)
      out << l << '\n';
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(holds(r.listing, SOUND_SHEAR));
}

} // namespace

} // namespace driver_hierarchy_checks_run_test
