// hierarchy_slips_run_test.cpp: whole runs of the built program on the interface example's input
// with models of its pile at the edges of the checks of the model files, formatted and
// unformatted. Refused, naming the record: a hierarchy one word from a sound one, where a check
// that compared one way only (children and GELMNT2 records, a HIERARCH level and its file's),
// compared a translation's rows 1 and 2 only (a child placed 5 m higher than its middle's
// GELMNT2 places it), looked one level up only (a type within itself) or counted a place 0 as a
// child would let it through; a top of more children than the copy's buffer holds, with its full
// count; a line of a blank name with a mark in the columns of its fields where a header is due,
// at 16 and at 24 digits; a length word at 24 digits, quoted from its whole field; a pile's
// continuation where a header is due, its file read on the slot where the top's declaration was
// read, named as such, not as a length the top declared. Read as sound: a place 0 in a level-1
// record, and a section of the key of a record of another type before it, each with the loads of
// the model written without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "driver/card_run_support.h"
#include "driver/hierarchy_models.h"
#include "driver/model_file_run_support.h"
#include "interface/model_support.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace driver_hierarchy_slips_run_test {

namespace {

namespace fs = std::filesystem;
using hierarchy_models::hierarch;
using hierarchy_models::hsuptran;
using hierarchy_models::moved_by;
using hierarchy_models::NORMAL_END;
using hierarchy_models::pile;
using hierarchy_models::Rec;
using hierarchy_models::Recs;
using hierarchy_models::said;
using hierarchy_models::SOUND_SHEAR;
using hierarchy_models::three_piles; // of type 4 at x 0 and 30, of type 3 at x 100
using hierarchy_models::TypedFiles;
using test_support::holds;
using test_support::PrintTo;
using test_support::RunResult;

//! The HIERARCH record of occurrence REF in FILES' top T1.FEM.
Rec& occurrence(TypedFiles& FILES, float REF)
{
  return hierarchy_models::occurrence(FILES[1], REF);
}

//! The three piles under a middle: the top (type 1, level 3) over a middle of type 2 (level 2, at
//! x 0) that holds the piles of type 4 at x 0 and 30, and the pile of type 3 at x 100. Held:
//! HIERARCH 1 lists 2 and 3, 2 (the middle) lists 4 and 5.
TypedFiles held_middle()
{
  return {{1,
           {{"IDENT", {3, 1, 0}},
            hierarch(1, 1, 3, 1, {2, 3}),
            hierarch(2, 2, 2, 1, {4, 5}),
            hierarch(3, 3, 1, 1, {}),
            hierarch(4, 4, 1, 2, {}),
            hierarch(5, 4, 1, 2, {}),
            hsuptran(2, moved_by(0)),
            hsuptran(3, moved_by(100)),
            hsuptran(4, moved_by(0)),
            hsuptran(5, moved_by(30))}},
          {2,
           {{"IDENT", {2, 2, 0}},
            {"GELMNT2", model_test::connection(1, 4, moved_by(0))},
            {"GELMNT2", model_test::connection(2, 4, moved_by(30))}}},
          {3, pile(3)},
          {4, pile(4)}};
}

//! A chain of types 1 (the top, level 4), 2, 5 and 2 again, each holding the next, the last as a
//! pile: in the top's HIERARCH records (occurrences 1 to 4), or in each file's GELMNT2 record.
TypedFiles type_within_itself(bool HELD)
{
  if (HELD)
    return {{1,
             {{"IDENT", {4, 1, 0}},
              hierarch(1, 1, 4, 1, {2}),
              hierarch(2, 2, 3, 1, {3}),
              hierarch(3, 5, 2, 2, {4}),
              hierarch(4, 2, 1, 3, {}),
              hsuptran(2, moved_by(0)),
              hsuptran(3, moved_by(0)),
              hsuptran(4, moved_by(0))}},
            {2, pile(2)},
            {5, {{"IDENT", {2, 5, 0}}}}};
  const auto holding = [](float LEVEL, float TYPE, int CHILD) {
    return Recs{{"IDENT", {LEVEL, TYPE, 0}},
                {"GELMNT2", model_test::connection(1, CHILD, moved_by(0))}};
  };
  return {{1, holding(4, 1, 2)}, {2, holding(3, 2, 5)}, {5, holding(2, 5, 2)}};
}

class HierarchySlipsRun : public ::testing::Test {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }
  //! Writes FILES (in FORMATTED form or not) into a fresh folder, lets EDIT change its files,
  //! and runs the interface example's input there.
  RunResult run(const TypedFiles& FILES,
                bool FORMATTED,
                const std::function<void(const fs::path&)>& EDIT = {})
  {
    return hierarchy_models::run_typed(
      dir_.path() / (FORMATTED ? "formatted" : "unformatted"), FILES, FORMATTED, EDIT);
  }
  test_support::ScratchDir dir_{"kavel-hierarchy-slips"};
};

// ---------------------------------------------------------------------------------------------
// Refused, naming the record
// ---------------------------------------------------------------------------------------------

//! A model one word from a sound one and the lines of its refusal (a place "{2/3}" is line 2
//! formatted, record 3 unformatted).
struct Refusal {
  const char* name;
  std::function<TypedFiles()> files;
  std::vector<const char*> lines;
};

const std::vector<Refusal> REFUSALS = {
  // The top's file gives a GELMNT2 record more than its HIERARCH record lists children: the
  // children are compared with the records both ways, not only where they are more.
  {"TopConnectionsMoreThanItsChildren",
   [] {
     TypedFiles F = three_piles(true);
     const Recs connected = hierarchy_models::connected_top(); // the three, as the top holds them
     Recs& top = F[1];
     top.insert(top.end(), connected.begin() + 1, connected.end());
     top.push_back({"GELMNT2", model_test::connection(4, 4, moved_by(60))});
     return F;
   },
   {"HIERARCH record 1 {2/3} of T1.FEM lists 3 children:",
    "T1.FEM, read for its type 1, holds 4 GELMNT2 records, one for each superelement it holds."}},
  // A type held two levels below itself (2 holding 5 holding 2), not by its parent: every
  // occurrence above it is looked at, not the parent alone.
  {"HeldTypeWithinItselfTwoLevelsUp",
   [] { return type_within_itself(true); },
   {"HIERARCH record 4 {11/9} of T1.FEM gives superelement type 2:",
    "HIERARCH record 2 {5/5}, which holds it, gives that type too: a type cannot contain "
    "itself."}},
  {"ConnectedTypeWithinItselfTwoLevelsUp",
   [] { return type_within_itself(false); },
   {"Record GELMNT2 {2/2} of T5.FEM gives superelement type 2:",
    "a superelement of that type holds it: a type cannot contain itself."}},
  // A place 0 holds no child: an occurrence of level 2 whose only place is 0 lists none.
  {"LevelTwoRecordOfAPlaceZeroOnly",
   [] {
     TypedFiles F = held_middle();
     occurrence(F, 3).values = {3, 3, 0, 2, 3, 1, 1, 0};
     return F;
   },
   {"HIERARCH record 3 {8/7} of T1.FEM gives superelement level 2:",
    "it lists no superelement it holds."}},
  // The HSUPTRAN of the pile at x 30 under the middle, whose file's GELMNT2 places it at z 0,
  // places it 5 m higher (translation z -5): the rows of a translation are compared down to its
  // z, as a child lower or higher loads otherwise.
  {"HeldChildHigherThanItsMiddlesGelmnt2",
   [] {
     TypedFiles F = held_middle();
     for (Rec& r : F[1])
       if (r.name == "HSUPTRAN" && r.values[0] == 5)
         r.values[15] = -5; // word 17, row 3 of column 4
     return F;
   },
   {"Record HSUPTRAN {29/19} of T1.FEM gives -5.0000E+00 in row 3, column 4:",
    "the record GELMNT2 {6/6} of T2.FEM, sub-number 2 of occurrence 2, gives 0.0000E+00 "
    "there."}},
  // A HIERARCH record's level above that of its file's IDENT (existing tests have it below):
  // the levels are compared both ways, for the top and for a middle.
  {"TopRecordAboveItsIdentLevel",
   [] {
     TypedFiles F = three_piles(true);
     occurrence(F, 1).values[3] = 3;
     return F;
   },
   {"HIERARCH record 1 {2/3} of T1.FEM gives superelement level 3:",
    "the record IDENT {1/1} of T1.FEM, read for its type 1, gives level 2."}},
  {"MiddleRecordAboveItsIdentLevel",
   [] {
     TypedFiles F = held_middle();
     occurrence(F, 1).values[3] = 4;
     occurrence(F, 2).values[3] = 3;
     F[1].front().values[0] = 4;
     return F;
   },
   {"HIERARCH record 2 {5/5} of T1.FEM gives superelement level 3:",
    "the record IDENT {1/1} of T2.FEM, read for its type 2, gives level 2."}},
};

class SlipRefusalRun
  : public HierarchySlipsRun
  , public ::testing::WithParamInterface<Refusal> {};

TEST_P(SlipRefusalRun, EndsTheRunNamingTheRecord)
{
  const Refusal& c = GetParam();
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    const RunResult r = run(c.files(), formatted);
    EXPECT_EQ(r.status, 3);
    for (const char* line : c.lines) {
      const std::string text = model_test::placed(line, formatted);
      EXPECT_TRUE(said(r, text)) << text;
    }
    EXPECT_FALSE(holds(r.listing, NORMAL_END));
  }
}

INSTANTIATE_TEST_SUITE_P(Models,
                         SlipRefusalRun,
                         ::testing::ValuesIn(REFUSALS),
                         test_support::CaseName());

// A top of 1 200 children, more than the copy's buffer holds with the record's header: the
// refusal counts every child the record lists, those beyond the words read with its header too.
TEST_F(HierarchySlipsRun, ATopOf1200ChildrenIsRefusedWithItsCount)
{
  Recs top = {{"IDENT", {2, 1, 0}}, hierarch(1, 1, 2, 1, {})};
  for (int j = 1; j <= 1200; ++j) {
    top[1].values.push_back(static_cast<float>(j + 1));
    top.push_back(hierarch(j + 1, 4, 1, 1, {}));
  }
  top[1].values[6] = 1200;
  for (int j = 1; j <= 1200; ++j)
    top.push_back(hsuptran(j + 1, moved_by(static_cast<float>(j))));
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    const RunResult r = run({{1, top}, {4, pile(4)}}, formatted);
    EXPECT_EQ(r.status, 3);
    const std::string first = model_test::placed(
      "HIERARCH record 1 {2/3} of T1.FEM lists 1200 children, the hierarchy's occurrences 2 to "
      "1201 with the top and those the records before it list:",
      formatted);
    EXPECT_TRUE(said(r, first)) << first;
    EXPECT_TRUE(said(r, "a hierarchy holds at most 1000 occurrences, the top included."));
  }
}

//! The lines of the formatted file PATH, EDIT changed them, written back formatted, or, when
//! FORMATTED is false, unformatted (each line a record: a blank line an empty one).
void rewrite(const fs::path& PATH,
             bool FORMATTED,
             const std::function<void(std::vector<std::string>&)>& EDIT = {})
{
  std::vector<std::string> lines = test_support::read_lines(PATH);
  if (EDIT)
    EDIT(lines);
  if (!FORMATTED) {
    test_support::write_unformatted_lines(PATH, lines);
    return;
  }
  std::ofstream out(PATH, std::ios::trunc);
  for (const std::string& l : lines)
    out << l << '\n';
}

// A top's RSUPTRAN of length -1 at line 10 (a short declaration's layout, read as one), and a
// pile's GSETMEMB at line 10 of its own file whose line 11 is a continuation where a header is
// due: the pile's file is read on the slot the top's was, and the top's declaration is no
// length of the pile's record. Refused at line 11, as any such line, in either form.
TEST_F(HierarchySlipsRun, ADeclarationOfTheFileBeforeIsNoLengthOfTheNext)
{
  TypedFiles F = three_piles(false);
  Recs& top = F[1]; // IDENT 1, GELMNT2 2-5, 6-9, 10-13
  top.insert(top.begin() + 3, Rec{"RSUPTRAN", {1, 1, 0}});
  F[4].insert(F[4].begin() + 9, Rec{"GSETMEMB", {1, 1, 1}}); // after GCOORD 3, line 10
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    const RunResult r = run(F, true, [&](const fs::path& D) {
      rewrite(D / "T1.FEM", formatted, [](std::vector<std::string>& L) {
        ASSERT_TRUE(L.at(9).starts_with("RSUPTRAN"));
        L[9].replace(8, 16, std::string(13, ' ') + "-1.");
      });
      rewrite(D / "T4.FEM", formatted, [](std::vector<std::string>& L) {
        ASSERT_TRUE(L.at(9).starts_with("GSETMEMB"));
        L.insert(L.begin() + 10, test_support::ModelFileRun::record_lines("", {1, 2, 3, 0})[0]);
      });
      if (!formatted)
        rewrite(D / "T3.FEM", false);
    });
    EXPECT_EQ(r.status, 3);
    EXPECT_FALSE(said(r, "gives its length"));
    const std::string line = formatted ? "Line 11 of T4.FEM" : "Record 11 of T4.FEM";
    EXPECT_TRUE(said(r, line)) << line;
  }
}

// After a FORMAT24 record a header's fields are 24 columns wide: a length word refused is quoted
// as its field holds it, every one of its 24 columns read.
TEST_F(HierarchySlipsRun, ALengthAt24DigitsIsQuotedFromItsWholeField)
{
  Recs P = pile(1);
  P.insert(P.begin(), {"FORMAT24", {24.16f}});
  P.push_back({"GSETMEMB", {1, 1, 2, 0, 1}});
  const RunResult r = run({{1, P}}, true, [&](const fs::path& D) {
    rewrite(D / "T1.FEM", true, [](std::vector<std::string>& L) {
      const auto at = std::find_if(
        L.begin(), L.end(), [](const std::string& l) { return l.starts_with("GSETMEMB"); });
      ASSERT_NE(at, L.end());
      at->replace(8, 24, "  -1.800000000000000E+01");
    });
  });
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(said(r, "Record GSETMEMB at line"));
  EXPECT_TRUE(said(r, "as -1.800000000000000E+01:"));
}

// ---------------------------------------------------------------------------------------------
// Sound, with the loads of the three piles
// ---------------------------------------------------------------------------------------------

// A place 0 among the children of a level-1 occurrence holds none: the occurrence is of level 1
// as one that lists nothing, and its pile is loaded.
TEST_F(HierarchySlipsRun, APlaceZeroInALevelOneRecordHoldsNoChild)
{
  TypedFiles F = three_piles(true);
  occurrence(F, 2).values = {2, 4, 0, 1, 2, 1, 1, 0};
  occurrence(F, 4).values = {4, 3, 0, 1, 4, 1, 2, 0, 0};
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    const RunResult r = run(F, formatted);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.listing, NORMAL_END));
    EXPECT_TRUE(holds(r.listing, SOUND_SHEAR));
  }
}

// A section keyed as a record of another type before it (the IDENT of type 1, before GPIPE 1)
// is no repeat of a section of its own type that came between them (GPIPE 7): the repeat of a
// key is looked for among the records of its name only. The pile's lower two members of section
// 1, the upper two of section 7, load as the same pile with section 2 for section 1.
TEST_F(HierarchySlipsRun, ASectionOfTheKeyOfAnotherRecordTypeIsNoRepeat)
{
  const auto two_sections = [](float SECOND) {
    Recs P = pile(1);
    for (Rec& r : P)
      if (r.name == "GELREF1" && r.values[0] <= 2)
        r.values[8] = SECOND;
    P.push_back({"GPIPE", {SECOND, 1.4f, 1.5f, 0.05f}});
    return P;
  };
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    const RunResult keyed = run({{1, two_sections(1)}}, formatted);
    const RunResult apart = run({{1, two_sections(2)}}, formatted);
    EXPECT_EQ(keyed.status, 0);
    EXPECT_EQ(apart.status, 0);
    EXPECT_FALSE(holds(apart.listing, "MAXIMUM BASE SHEAR         = 8.8393E+04")); // the pile's
    EXPECT_EQ(hierarchy_models::load_difference(apart.listing, keyed.listing), "");
  }
}

// Where a header is due (after a set, read by its count), a line of a blank name with a mark in
// the columns of its four fields is no header and is refused naming the line; a mark beyond
// them (a tab) is read by no format and the line is passed over as a blank one is. The fields
// end at column 72 of a file of 16-digit numbers, at column 104 after a "FORMAT24" record.
TEST_F(HierarchySlipsRun, AMarkInTheFieldsOfABlankNamedLineIsNoHeaderInEitherWidth)
{
  struct Case {
    bool wide;
    std::size_t column; // of the mark
    char mark;
    bool refused;
  };
  const Case cases[] = {{false, 72, '1', true},
                        {false, 73, '\t', false},
                        {true, 73, '1', true},
                        {true, 100, '1', true},
                        {true, 104, '1', true},
                        {true, 105, '\t', false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wide ? "24" : "16") + " digits, column " + std::to_string(c.column));
    Recs P = pile(1);
    if (c.wide)
      P.insert(P.begin(), {"FORMAT24", {24.16f}});
    P.push_back({"GSETMEMB", {1, 1, 2, 0, 1}});
    std::size_t stray = 0; // the line of the mark
    const RunResult r = run({{1, P}}, true, [&](const fs::path& D) {
      std::vector<std::string> lines = test_support::read_lines(D / "T1.FEM");
      lines.insert(lines.end() - 1, std::string(c.column - 1, ' ') + c.mark); // before IEND
      stray = lines.size() - 1;
      std::ofstream out(D / "T1.FEM", std::ios::trunc);
      for (const std::string& l : lines)
        out << l << '\n';
    });
    if (c.refused) {
      EXPECT_EQ(r.status, 3);
      const std::string line =
        "Line " + std::to_string(stray) + " of T1.FEM is no record's header, where one is due.";
      EXPECT_TRUE(said(r, line)) << line;
    } else {
      EXPECT_EQ(r.status, 0);
      EXPECT_TRUE(holds(r.listing, "MAXIMUM BASE SHEAR         = 8.8393E+04"));
    }
  }
}

} // namespace

} // namespace driver_hierarchy_slips_run_test
