// hierarchy_rounded_run_test.cpp: whole runs of the built program on the interface example's
// input with hierarchies of three and four levels (piles and a frame, turned about z, x and y)
// whose transformation words are written as their writers round them: the GELMNT2 and HSUPTRAN
// words to three decimals or five significant digits, translations of 1e6 to seven, and an
// RSUPTRAN record in every file, the product of its chain rounded to five or six significant
// digits, in both forms of the hierarchy, formatted and unformatted. Each ends normally with the
// loads of the exact words within what the rounding moves them; an RSUPTRAN that places its
// occurrence elsewhere (another occurrence's, a translation 1 % off) and a transformation 1 %
// off are refused all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "driver/card_run_support.h"
#include "driver/hierarchy_models.h"
#include "interface/model_support.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace driver_hierarchy_rounded_run_test {

namespace {

using hierarchy_models::Occurrence;
using hierarchy_models::Rec;
using hierarchy_models::Recs;
using hierarchy_models::Types;
using test_support::holds;
using test_support::PrintTo;
using test_support::RunResult;

//! The transformation of an occurrence turned by DEG degrees about axis AXIS (0 x, 1 y, 2 z) of
//! its parent's axes, its origin at X of them, as GELMNT2 words 6-17 (the exact values as
//! floats): the rotation's rows are the occurrence's axes in its parent's, the translation minus
//! the rotation times X.
std::vector<float> turned(int AXIS, double DEG, const std::array<double, 3>& X)
{
  const double a = DEG * std::numbers::pi / 180.0;
  // R[r][c]: row r the occurrence's axis r in its parent's axes.
  std::array<std::array<double, 3>, 3> R{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  const auto i = static_cast<std::size_t>((AXIS + 1) % 3);
  const auto j = static_cast<std::size_t>((AXIS + 2) % 3);
  R[i][i] = std::cos(a);
  R[i][j] = std::sin(a);
  R[j][i] = -std::sin(a);
  R[j][j] = std::cos(a);
  std::vector<float> w;
  for (std::size_t c = 0; c < 3; ++c)
    for (std::size_t r = 0; r < 3; ++r)
      w.push_back(static_cast<float>(R[r][c]));
  for (std::size_t r = 0; r < 3; ++r)
    w.push_back(static_cast<float>(-(R[r][0] * X[0] + R[r][1] * X[1] + R[r][2] * X[2])));
  return w;
}

//! Four levels, each type once (so that each file's RSUPTRAN places one occurrence): the top
//! (type 1) over a middle of type 2 turned about z and a pile of type 3; type 2 over type 4
//! tilted 8 degrees about x; type 4 over a frame of type 5 turned 45 degrees and a pile of type
//! 6 tilted about y. Occurrences (breadth first): 1 the top, 2 type 2, 3 type 3, 4 type 4, 5
//! type 5, 6 type 6. FAR places type 2 1e6 along x and type 4 back by as much, without turning
//! them.
Types four_levels(bool FAR = false)
{
  using hierarchy_models::frame;
  using hierarchy_models::level_one;
  using hierarchy_models::pile;
  const std::vector<float> middle = FAR ? turned(2, 0, {1e6, 0, 0}) : turned(2, 30, {10, -5, 0});
  const std::vector<float> lower =
    FAR ? turned(2, 0, {-1e6 + 10, 20, 0}) : turned(0, 8, {5, 20, 0});
  return {{1, {4, {}, {{2, middle}, {3, turned(2, -20, {-60, 15, 0})}}}},
          {2, {3, {}, {{4, lower}}}},
          {4, {2, {}, {{5, turned(2, 45, {-25, -10, 0})}, {6, turned(1, -6, {30, 5, 0})}}}},
          {3, level_one(pile(3))},
          {5, level_one(frame(5))},
          {6, level_one(pile(6))}};
}

//! Three levels: four_levels without type 2, type 4 under the top where type 2 stood.
Types three_levels()
{
  Types T = four_levels();
  T[1].level = 3;
  T[1].children[0].type = 4;
  T.erase(2);
  return T;
}

//! How a writer prints a transformation word: to DIGITS significant digits (E form), or to
//! DIGITS decimals (FIXED, F form); 0 as the float it holds. TRANSLATION_DIGITS (when not 0)
//! for the translations, significant digits.
struct Printing {
  int digits = 0;
  bool fixed = false;
  int translation_digits = 0;
};

//! V as the reader takes it back from the text P prints.
float printed(double V, const Printing& P, bool TRANSLATION)
{
  const int digits = TRANSLATION && P.translation_digits != 0 ? P.translation_digits : P.digits;
  if (digits == 0)
    return static_cast<float>(V);
  std::ostringstream text;
  if (P.fixed && !(TRANSLATION && P.translation_digits != 0))
    text << std::fixed << std::setprecision(digits) << V;
  else
    text << std::scientific << std::setprecision(digits - 1) << V;
  return std::strtof(text.str().c_str(), nullptr);
}

//! TYPES with every transformation word printed as P.
Types printed(Types TYPES, const Printing& P)
{
  for (auto& entry : TYPES)
    for (hierarchy_models::Child& c : entry.second.children)
      for (std::size_t k = 0; k < c.t.size(); ++k)
        c.t[k] = printed(c.t[k], P, k >= 9);
  return TYPES;
}

//! The RSUPTRAN record of occurrence O of TYPES (top type 1): the product of the exact words'
//! transformations from the top down to it (global to its axes), printed as P.
Rec rsuptran(const Types& TYPES, int REF, const Printing& P)
{
  const std::vector<Occurrence> all = hierarchy_models::occurrences(TYPES, 1);
  std::vector<hierarchy_models::Affine> to_local(all.size());
  for (std::size_t i = 1; i < all.size(); ++i)
    to_local[i] = hierarchy_models::then(to_local[static_cast<std::size_t>(all[i].parent - 1)],
                                         hierarchy_models::affine_of(all[i].t));
  const hierarchy_models::Affine& m = to_local[static_cast<std::size_t>(REF - 1)];
  Rec r{"RSUPTRAN", {1}};
  for (std::size_t c = 0; c < 4; ++c) {
    for (std::size_t k = 0; k < 3; ++k)
      r.values.push_back(printed(c < 3 ? m.a[k][c] : m.b[k], P, c == 3));
    r.values.push_back(c == 3 ? 1.0f : 0.0f);
  }
  return r;
}

//! The model files of TYPES (top type 1), given by GELMNT2 records or held by the top
//! (HIERARCH and HSUPTRAN), the transformation words printed as WORDS (the held top's as
//! HELD_WORDS); with PLACEMENTS, each file with the RSUPTRAN record of its type's occurrence
//! printed as PLACEMENT.
hierarchy_models::NamedFiles model_files(const Types& TYPES,
                                         bool HELD,
                                         const Printing& WORDS,
                                         const Printing& HELD_WORDS,
                                         bool PLACEMENTS,
                                         const Printing& PLACEMENT)
{
  const Types words = printed(TYPES, WORDS);
  const std::vector<Occurrence> all = hierarchy_models::occurrences(TYPES, 1);
  hierarchy_models::NamedFiles files;
  for (const auto& entry : TYPES) {
    const int type = entry.first;
    Recs recs = HELD && type == 1 ? hierarchy_models::held_top(printed(TYPES, HELD_WORDS), 1, false)
                                  : hierarchy_models::type_file(words, type);
    const auto o =
      std::find_if(all.begin(), all.end(), [type](const Occurrence& X) { return X.type == type; });
    if (PLACEMENTS)
      recs.push_back(rsuptran(TYPES, o->ref, PLACEMENT));
    files.emplace_back("T" + std::to_string(type) + ".FEM", recs);
  }
  return files;
}

class HierarchyRoundedRun : public ::testing::Test {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }
  RunResult run(const std::string& NAME, const hierarchy_models::NamedFiles& FILES, bool FORMATTED)
  {
    return hierarchy_models::run_models(dir_.path() / NAME, FILES, FORMATTED);
  }
  test_support::ScratchDir dir_{"kavel-hierarchy-rounded"};
};

const Printing EXACT{};

// ---------------------------------------------------------------------------------------------
// Words as writers round them: read, with the exact words' loads within the rounding
// ---------------------------------------------------------------------------------------------

struct Writing {
  const char* name;
  std::function<Types()> types;
  Printing words;      // GELMNT2, and HSUPTRAN unless held_words says otherwise
  Printing held_words; // the held top's HSUPTRAN
  Printing placement;  // every file's RSUPTRAN
  double share;        // the loads' difference from the exact words', of the largest of a column
};

// The loads of each step within 20 times the rounding of a word of 1 (5e-4 at three decimals,
// 5e-5 at five digits) of the largest load of its column: a node moves by the rounding of a
// rotation times its distance from the origins of the chain (some 100 m), and the loads of the
// sea state's steps that nearly cancel move as much as the largest.
constexpr double THREE_DECIMALS = 20 * 5e-4;
constexpr double FIVE_DIGITS = 20 * 5e-5;

const std::vector<Writing> WRITINGS = {
  {"FourLevelsRsuptranToFiveDigits", [] { return four_levels(); }, EXACT, EXACT, {5}, FIVE_DIGITS},
  {"FourLevelsRsuptranToSixDigits", [] { return four_levels(); }, EXACT, EXACT, {6}, FIVE_DIGITS},
  {"ThreeLevelsRsuptranToFiveDigits", three_levels, EXACT, EXACT, {5}, FIVE_DIGITS},
  {"ThreeLevelsRsuptranToSixDigits", three_levels, EXACT, EXACT, {6}, FIVE_DIGITS},
  {"FourLevelsToThreeDecimals",
   [] { return four_levels(); },
   {3, true},
   {3, true},
   {3, true},
   THREE_DECIMALS},
  {"ThreeLevelsToThreeDecimals", three_levels, {3, true}, {3, true}, {3, true}, THREE_DECIMALS},
  {"FourLevelsToFiveDigits", [] { return four_levels(); }, {5}, {5}, {5}, FIVE_DIGITS},
  // The held top's HSUPTRAN words to five digits, the middles' GELMNT2 to three decimals.
  {"FourLevelsHeldToFiveDigitsOverThreeDecimals",
   [] { return four_levels(); },
   {3, true},
   {5},
   {5},
   FIVE_DIGITS},
  // A middle 1e6 along x and its child back by as much, the translations written to seven
  // digits, the rotations to five.
  {"FourLevelsFarAway",
   [] { return four_levels(true); },
   {5, false, 7},
   {5, false, 7},
   {5, false, 7},
   FIVE_DIGITS},
};

class WritingRun
  : public HierarchyRoundedRun
  , public ::testing::WithParamInterface<Writing> {};

TEST_P(WritingRun, EndsNormallyWithTheExactWordsLoadsWithinTheRounding)
{
  const Writing& c = GetParam();
  const Types types = c.types();
  const RunResult exact = run("exact", {{"T1.FEM", hierarchy_models::one_file(types, 1, 1)}}, true);
  ASSERT_EQ(exact.status, 0);
  for (const bool held : {false, true}) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::string(held ? "HIERARCH" : "GELMNT2") +
                   (formatted ? ", formatted" : ", unformatted"));
      const RunResult r = run(
        "rounded", model_files(types, held, c.words, c.held_words, true, c.placement), formatted);
      EXPECT_EQ(r.status, 0);
      EXPECT_TRUE(holds(r.listing, hierarchy_models::NORMAL_END));
      EXPECT_LE(hierarchy_models::load_share(exact.listing, r.listing), c.share);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Writers,
                         WritingRun,
                         ::testing::ValuesIn(WRITINGS),
                         test_support::CaseName());

// ---------------------------------------------------------------------------------------------
// Faults beyond the rounding: refused all the same
// ---------------------------------------------------------------------------------------------

//! The record NAME of the file FILE among FILES whose first value is KEY.
Rec& record(hierarchy_models::NamedFiles& FILES,
            const std::string& FILE,
            std::string_view NAME,
            float KEY)
{
  for (auto& [file, recs] : FILES)
    for (Rec& r : recs)
      if (file == FILE && r.name == NAME && r.values[0] == KEY)
        return r;
  ADD_FAILURE() << "no " << NAME << " " << KEY << " in " << FILE;
  return FILES.front().second.front();
}

// The four levels written to five digits, RSUPTRAN records with them; one value changed.
struct Fault {
  const char* name;
  std::vector<bool> forms; // held or not
  std::function<void(hierarchy_models::NamedFiles&)> edit;
  std::vector<const char*> said; // in the listing, with "{line/record}"
};

const std::vector<Fault> FAULTS = {
  {"RsuptranOfAnotherOccurrence",
   {false, true},
   [](hierarchy_models::NamedFiles& F) {
     record(F, "T6.FEM", "RSUPTRAN", 1) = rsuptran(four_levels(), 5, {5});
   },
   {"Record RSUPTRAN",
    "of T6.FEM gives",
    "the hierarchy places superelement type 6 INDEX 1 (occurrence 6) with"}},
  {"RsuptranTranslationOnePercentOff",
   {false, true},
   [](hierarchy_models::NamedFiles& F) { record(F, "T5.FEM", "RSUPTRAN", 1).values[13] *= 1.01f; },
   {"of T5.FEM gives",
    "in row 1,",
    "column 4:",
    "the hierarchy places superelement type 5 INDEX 1 (occurrence 5) with",
    "The records that place it, its own first:"}},
  {"ConnectionColumnOnePercentLonger",
   {false},
   [](hierarchy_models::NamedFiles& F) {
     for (std::size_t k = 4; k < 7; ++k)
       record(F, "T4.FEM", "GELMNT2", 1).values[k] *= 1.01f;
   },
   {"Record GELMNT2 {2/2} of T4.FEM gives a rotation whose column 1 has",
    "the length 1.0100E+00:"}},
  {"HsuptranTranslationOnePercentOffItsConnection",
   {true},
   [](hierarchy_models::NamedFiles& F) { record(F, "T1.FEM", "HSUPTRAN", 5).values[13] *= 1.01f; },
   {"Record HSUPTRAN",
    "of T1.FEM gives",
    "in row 1,",
    "column 4:",
    "the record GELMNT2 {2/2} of T4.FEM, sub-number 1 of occurrence 4,"}},
};

class FaultRun
  : public HierarchyRoundedRun
  , public ::testing::WithParamInterface<Fault> {};

TEST_P(FaultRun, IsRefusedNamingTheRecord)
{
  const Fault& c = GetParam();
  for (const bool held : c.forms) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::string(held ? "HIERARCH" : "GELMNT2") +
                   (formatted ? ", formatted" : ", unformatted"));
      hierarchy_models::NamedFiles files = model_files(four_levels(), held, {5}, {5}, true, {5});
      c.edit(files);
      const RunResult r = run("fault", files, formatted);
      EXPECT_EQ(r.status, 3);
      for (const char* text : c.said) {
        const std::string t = model_test::placed(text, formatted);
        EXPECT_TRUE(holds(r.listing, t)) << t;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultRun, ::testing::ValuesIn(FAULTS), test_support::CaseName());

} // namespace

} // namespace driver_hierarchy_rounded_run_test
