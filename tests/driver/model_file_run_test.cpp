// model_file_run_test.cpp: the interface example's input (examples/interface/KAVEL.INP) on the
// pile as one element (one_pile_T1.FEM) run by the built program on model files changed the way
// a user's model, or a damaged copy of one, may differ: one large node or element number, sparse
// section numbers, a set and a concept record longer than any buffer, a table declaration that
// is none, a number beyond single precision (on the first line too). Each run must end in its
// time and memory: normally with its loads, or refused with a message that names the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "driver/model_file_run_support.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "support/case_names.h"

namespace driver_model_file_run_test {

namespace {

using test_support::ModelFileRun;
using Lines = ModelFileRun::Lines;
namespace fs = std::filesystem;

// One number of the model: an internal node or element number far beyond the records of its
// group, or a reference value whose dense table would be far larger than the model.
struct HugeNumber {
  const char* name;
  const char* record;
  int field;
  const char* value;
  const char* message; // what the listing says about it, up to where its line wraps
};
void PrintTo(const HugeNumber& c, std::ostream* os)
{
  *os << c.name;
}
class HugeNumbers
  : public ModelFileRun
  , public ::testing::WithParamInterface<HugeNumber> {};

TEST_P(HugeNumbers, AreRefusedWithTheRecordNamedAtTheCostOfTheModelsSize)
{
  const HugeNumber c = GetParam();
  set_field(header(c.record), c.field, c.value);
  const Outcome r = run();
  EXPECT_TRUE(has(r.listing, MODEL_ERROR));
  EXPECT_TRUE(has(r.listing, c.message)) << c.message;
  EXPECT_FALSE(has(r.listing, NORMAL));
}
const HugeNumber HUGE_NUMBERS[] = {
  {"nodeInternalNumber",
   "GNODE",
   2,
   "2.00000000E+09",
   "its key 2000000000 (word 3) is beyond the largest its tables hold."},
  {"coordinatesNode",
   "GCOORD",
   1,
   "2.00000000E+09",
   "its key 2000000000 (word 2) is beyond the largest its tables hold."},
  {"elementInternalNumber",
   "GELMNT1",
   2,
   "2.00000000E+09",
   "its key 2000000000 (word 3) is beyond the largest its tables hold."},
  {"elementReferences",
   "GELREF1",
   1,
   "1.00000000E+08",
   "its key 100000000 (word 2) is beyond the largest its tables hold."},
  {"nodeWithinTheBound",
   "GNODE",
   2,
   "9.00000000E+00",
   "Record GNODE at line 2 of T1.FEM has the internal number 9"},
  {"elementWithinTheBound",
   "GELMNT1",
   2,
   "3.00000000E+00",
   "Record GELMNT1 at line 6 of T1.FEM has the internal number 3"},
};
INSTANTIATE_TEST_SUITE_P(Model,
                         HugeNumbers,
                         ::testing::ValuesIn(HUGE_NUMBERS),
                         test_support::CaseName());

// A node coordinate of the model beyond the limit the cards hold their node coordinates to
// (1e10 m): x = 1e15 m once ended normally with an overturning moment of 1e33 N m in the listing
// and the loads file. The model is refused as it loads, the node and the coordinate named, and
// no loads file is written.
TEST_F(ModelFileRun, ANodeCoordinateBeyondTheCardsLimitIsRefused)
{
  struct Case {
    int field; // of node 2's GCOORD line: 2 x, 3 y, 4 z
    const char* value;
    const char* named; // the listing's two lines of the message
    const char* limit;
  };
  const Case cases[] = {
    {2,
     "1.00000000E+15",
     "Record GCOORD of T1.FEM gives internal node 2 the coordinate X =",
     "1.0000E+15, beyond the limit 1.0000E+10."},
    {4,
     "-1.00000000E+11",
     "Record GCOORD of T1.FEM gives internal node 2 the coordinate Z =",
     "-1.0000E+11, beyond the limit 1.0000E+10."},
    {3, // beyond single precision: read as the largest real
     "1.00000000E+50",
     "Record GCOORD of T1.FEM gives internal node 2 the coordinate Y =",
     "3.4028E+38, beyond the limit 1.0000E+10."},
  };
  const Lines model = model_;
  for (const Case& c : cases) {
    model_ = model;
    const auto node2 = std::find_if(model_.begin(), model_.end(), [](const std::string& l) {
      return l.starts_with("GCOORD    2.00000000E+00");
    });
    ASSERT_NE(node2, model_.end());
    set_field(*node2, c.field, c.value);
    const Outcome r = run();
    EXPECT_TRUE(has(r.listing, c.named)) << c.value;
    EXPECT_TRUE(has(r.listing, c.limit)) << c.value;
    EXPECT_TRUE(has(r.listing, MODEL_ERROR)) << c.value;
    EXPECT_FALSE(has(r.listing, NORMAL)) << c.value;
    EXPECT_FALSE(fs::exists(dir_ / "run" / "PILEL1.FEM")) << c.value;
  }
}

// A node the model does not list (internal node 3: no GNODE record, no element) is no part of
// the structure: with the mudplane at 20 the pile from -100 to 10 lies wholly below it, whether
// the stray node stands above the mudplane (z 50: the run ended normally with every load 0) or
// below the pile (z -200: the message gave -200 for the structure's foot). Both forms.
TEST_F(ModelFileRun, AStrayNodeIsNoPartOfTheStructureAgainstTheMudplane)
{
  const std::string error =
    "    *** ERROR: MUDPLANE ELEVATION ON CARD TYPE MUDP = 2.0000E+01 LEAVES NO PART OF THE "
    "STRUCTURE ABOVE IT: ITS Z RUNS FROM -1.0000E+02 TO  1.0000E+01 ***";
  const auto mudp = std::find_if(
    input_.begin(), input_.end(), [](const std::string& c) { return c.starts_with("MUDP"); });
  ASSERT_NE(mudp, input_.end());
  *mudp = "MUDP             20.";
  const Lines model = model_;
  for (const char* z : {"5.00000000E+01", "-2.00000000E+02"}) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::string(z) + (formatted ? ", formatted" : ", unformatted"));
      model_ = model;
      std::string stray = "GCOORD    3.00000000E+00  0.00000000E+00  0.00000000E+00";
      set_field(stray, 4, z);
      const auto node2 = std::find_if(model_.begin(), model_.end(), [](const std::string& l) {
        return l.starts_with("GCOORD    2.00000000E+00");
      });
      ASSERT_NE(node2, model_.end());
      model_.insert(node2 + 1, stray);
      Outcome r = run_in(formatted);
      EXPECT_EQ(r.status, 3);
      EXPECT_TRUE(has(r.listing, error));
      EXPECT_FALSE(has(r.listing, NORMAL));
    }
  }
}

// A top superelement whose connection to its one child has a transformation of zeros, which
// cannot be inverted: the geometry access stopped the run with a system error (exit status 1,
// its cause shown on standard error as in the listing). The copy now refuses it, naming the
// record (exit status 3); no transformation that cannot be inverted reaches the walk.
TEST_F(ModelFileRun, AConnectionWhoseTransformationCannotBeInvertedIsRefusedNamingIt)
{
  set_field(header("IDENT"), 2, "5.00000000E+00"); // the pile, as superelement type 5
  const Lines pile = model_;
  model_ = {
    "IDENT     2.00000000E+00  1.00000000E+00  0.00000000E+00  0.00000000E+00",
    "GELMNT2   1.00000000E+00  0.00000000E+00  5.00000000E+00  0.00000000E+00",
    "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
    "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
    "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
    "IEND      0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
  };
  run(); // the folder with the top's file: the child's file is still missing
  {
    std::ofstream child(dir_ / "run" / "T5.FEM");
    for (const std::string& l : pile)
      child << l << '\n';
  }
  const Outcome r = rerun();
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(
    has(r.listing, "Record GELMNT2 at line 2 of T1.FEM gives a rotation whose column 1 has"));
  EXPECT_FALSE(has(r.listing, "SYSTEM ERROR"));
}

TEST_F(ModelFileRun, SparseSectionNumbersStayAccepted)
{
  const std::string loads = first_step(run().listing);
  ASSERT_FALSE(loads.empty());
  // The pile's section numbered 100000 in its GPIPE record and in its element's references.
  set_field(header("GPIPE"), 1, "1.00000000E+05");
  const auto gelref1 = std::find_if(
    model_.begin(), model_.end(), [](const std::string& l) { return l.starts_with("GELREF1"); });
  ASSERT_LT(gelref1 + 2, model_.end());
  set_field(*(gelref1 + 2), 1, "1.00000000E+05"); // word 10: the geometry number
  const Outcome r = run();
  expect_normal_end(r, loads);
}

// An internal number outside 1 to its group's records is named with the line (record) of the
// record that gives it, not of the group's first: the second GNODE (line 3) giving 9 of 2 nodes,
// in both forms. (One below 1 is a key the database refuses as the record is stored.) The range
// too long for the message's first line begins the second whole; cut after "to", it left the
// count alone on the last line.
TEST_F(ModelFileRun, AnInternalNumberOutsideItsCountNamesItsRecord)
{
  ASSERT_TRUE(model_[2].starts_with("GNODE"));
  set_field(model_[2], 2, "9.00000000E+00");
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    const Outcome r = run_in(formatted);
    EXPECT_EQ(r.status, 3);
    const std::string first = std::string("    ** Record GNODE at ") +
                              (formatted ? "line" : "record") +
                              " 3 of T1.FEM has the internal number 9";
    const auto at = std::find(r.listing.begin(), r.listing.end(), first);
    ASSERT_NE(at, r.listing.end()) << first;
    ASSERT_NE(at + 1, r.listing.end());
    EXPECT_EQ(*(at + 1), "       outside 1 to 2.");
  }
}

// A negative first number in a GNODE header, which the reader once took for a table
// declaration, swallowing the next node with it: the line is a node of its own, and the
// internal number it gives (9 of 3 nodes) has the model refused with the record named.
TEST_F(ModelFileRun, ANegativeFirstNumberIsNoDeclarationThatSwallowsANode)
{
  const auto gnode = std::find_if(
    model_.begin(), model_.end(), [](const std::string& l) { return l.starts_with("GNODE"); });
  ASSERT_NE(gnode, model_.end());
  model_.insert(gnode, "GNODE    -5.00000000E+00  9.00000000E+00  6.00000000E+00  1.00000000E+00");
  const Outcome r = run();
  EXPECT_TRUE(has(r.listing, MODEL_ERROR));
  EXPECT_TRUE(has(r.listing, "Record GNODE at line 2 of T1.FEM has the internal number 9"));
  EXPECT_FALSE(has(r.listing, NORMAL));
}

// A number beyond single precision in a word of the model that the loads do not use: in a
// record of another tool (the record was lost with a conversion error and the model refused),
// in the file's first line (IDENT word 4: the form's probe took the line for no header and the
// file was refused as "Cannot read T1.FEM", naming no record), and in a later line (GNODE word
// 5). Each loads, the number kept as the largest real, with the two lines on it where the file
// is read, and the loads are those of the model without it.
TEST_F(ModelFileRun, ANumberBeyondSinglePrecisionLosesNoRecord)
{
  const Lines model = model_;
  const std::string loads = first_step(run().listing);
  ASSERT_FALSE(loads.empty());
  const std::pair<const char*, std::function<void()>> cases[] = {
    {"another tool's record",
     [&] {
       before_iend({"MYDATA    6.00000000E+00  1.00000000E+00  1.00000000E+50  1.00000000E-50",
                    "          1.00000000E+50  2.00000000E+00  0.00000000E+00  0.00000000E+00"});
     }},
    {"the first line", [&] { set_field(model_.front(), 3, "1.00000000E+50"); }},
    {"a later line", [&] { set_field(header("GNODE"), 4, "1.00000000E+50"); }},
  };
  for (const auto& [name, edit] : cases) {
    SCOPED_TRACE(name);
    model_ = model;
    edit();
    const Outcome r = run();
    expect_normal_end(r, loads);
    EXPECT_TRUE(has(r.listing, "     Overflow or Underflow occurred when reading formatted"));
    EXPECT_TRUE(has(r.listing, "     Values beyond single precision are kept as the largest"));
    EXPECT_TRUE(has(r.listing, "    T1.FEM  FORMATTED"));
  }
}

// An unformatted model whose IDENT type word is not a number: once taken as type 0 (a loads
// file "PILEL0.FEM" written); every integer the program reads from a model must be one, and a
// value that is not finite is told so.
TEST_F(ModelFileRun, ANonIntegerInAnIntegerFieldOfAnUnformattedModelIsRefused)
{
  const auto unformatted = [&](float TYPE) {
    run(); // the folder, with the formatted model in it
    write_unformatted([&](std::string_view NAME, std::array<float, 4>& V) {
      if (NAME == "IDENT")
        V[1] = TYPE; // word 3 of the record
    });
  };
  for (const float type : {std::numeric_limits<float>::quiet_NaN(), 1.5f, 3.0e9f}) {
    unformatted(type);
    const Outcome r = rerun();
    EXPECT_TRUE(has(r.listing,
                    std::isfinite(type)
                      ? "Record IDENT at record 1 of T1.FEM holds no integer in its word 3."
                      : "Record IDENT at record 1 of T1.FEM holds a value that is not finite."))
      << type;
    EXPECT_TRUE(has(r.listing, MODEL_ERROR)) << type;
    EXPECT_FALSE(fs::exists(dir_ / "run" / "PILEL0.FEM")) << type;
  }
  unformatted(1.0f); // the same model with its type: loads as the formatted one does
  const Outcome r = rerun();
  ASSERT_FALSE(r.listing.empty());
  EXPECT_EQ(r.listing.back(), NORMAL);
}

// The blank-separated words of LINE.
Lines words(const std::string& LINE)
{
  Lines w;
  std::istringstream in(LINE);
  for (std::string t; in >> t;)
    w.push_back(t);
  return w;
}

// A jacket's set of 5000 members and a concept record of 3000 words, both longer than the
// copy's buffer of 1152 words: the model loads, and a FLOO card naming the set floods the pile,
// which is its last member (so that the whole record must have been read). The members before
// it are all element 2, a two-node element of another type than a beam, which the loads pass
// over (a set naming elements the model does not have is refused).
TEST_F(ModelFileRun, LongSetAndConceptRecordsLoadAndTheSetIsFlooded)
{
  const std::string dry = first_step(run().listing);
  ASSERT_FALSE(dry.empty());
  // TDSETNAM: set 1, one name line of 8 characters, no description.
  Lines added = record_lines("TDSETNAM", {4, 1, 108, 0});
  added.push_back("        ALLPILES");
  // Element 2 (external 502, type 2: two nodes, no beam) on the pile's nodes.
  for (const std::string& l : record_lines("GELMNT1", {502, 2, 2, 0, 1, 2}))
    added.push_back(l);
  // GSETMEMB: length, set 1, its first record, members of kind 2 (elements), then 5000
  // element numbers: 4999 times element 2, element 1 (the pile) last.
  std::vector<double> set{5005, 1, 1, 2, 0};
  for (int k = 2; k <= 5000; ++k)
    set.push_back(2);
  set.push_back(1);
  for (const std::string& l : record_lines("GSETMEMB", set))
    added.push_back(l);
  // SCONCEPT: length 3000, concept 1, the rest of its words.
  std::vector<double> sconcept(3000, 0.0);
  sconcept[0] = 3000;
  sconcept[1] = 1;
  for (std::size_t k = 2; k < sconcept.size(); ++k)
    sconcept[k] = static_cast<double>(k % 7);
  for (const std::string& l : record_lines("SCONCEPT", sconcept))
    added.push_back(l);
  before_iend(added);

  const Outcome loaded = run();
  EXPECT_EQ(loaded.status, 0);
  ASSERT_FALSE(loaded.listing.empty());
  EXPECT_EQ(loaded.listing.back(), NORMAL);
  EXPECT_EQ(first_step(loaded.listing), dry); // the records change nothing by themselves

  const std::string floo = "FLOO      ALLPILES" + std::string(22, ' ') + "        1.        1.";
  const Outcome flooded = run({floo});
  EXPECT_EQ(flooded.status, 0);
  ASSERT_FALSE(flooded.listing.empty());
  EXPECT_EQ(flooded.listing.back(), NORMAL);
  // Flooded, the pile loses its buoyancy: the vertical load of the first step changes.
  const Lines wet = words(first_step(flooded.listing));
  const Lines was = words(dry);
  ASSERT_EQ(wet.size(), 8U);
  ASSERT_EQ(was.size(), 8U);
  EXPECT_EQ(Lines(wet.begin(), wet.begin() + 4), Lines(was.begin(), was.begin() + 4)); // to LY
  EXPECT_NE(wet[4], was[4]);                                                           // LZ
}

// A damaged set record whose length word claims 2e9 (or 1e8) words where the file holds two
// lines: the unformatted model of 448 bytes once ran 30 s, wrote 8 GB (0.4 GB) of scratch and
// ended normally with its loads; the formatted one ended with a bare "Error from QEFHIR". Both
// are refused within a second, the record, its place and the file named, the scratch small
// (rerun holds the folder to a few MB), and the run ends with execution errors.
TEST_F(ModelFileRun, ASetRecordLongerThanItsFileIsRefusedAtOnce)
{
  const std::string EXECUTION = " E X E C U T I O N   E R R O R S   D E T E C T E D ";
  const Lines model = model_;
  for (const bool formatted : {true, false}) {
    for (const auto& [claim, count] :
         {std::pair{"2.00000000E+09", "2000000000"}, std::pair{"1.00000000E+08", "100000000"}}) {
      SCOPED_TRACE(std::string(formatted ? "formatted, " : "unformatted, ") + claim);
      model_ = model;
      Lines set = record_lines("GSETMEMB", {0, 1, 1, 2, 1}); // set 1 of element 1
      set_field(set[0], 1, claim);
      before_iend(set);
      run(); // the folder, with the formatted model in it
      if (!formatted) {
        write_unformatted();
        ASSERT_EQ(fs::file_size(dir_ / "run" / "T1.FEM"), 448U); // 14 records of 24 bytes
      }
      const auto start = std::chrono::steady_clock::now();
      const Outcome r = rerun();
      EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                10.0);
      EXPECT_EQ(r.status, 3);
      // The IEND, line (record) 14, is where the set's count asks for its next values.
      const std::string unit = formatted ? "line" : "record";
      EXPECT_TRUE(
        has(r.listing, "Record GSETMEMB at " + unit + " 12 of T1.FEM runs over " + unit + " 14,"));
      EXPECT_TRUE(
        has(r.listing, std::string("its count (") + count + ") would take in that record"));
      EXPECT_TRUE(has(r.listing, MODEL_ERROR));
      EXPECT_TRUE(has(r.listing, EXECUTION));
      EXPECT_FALSE(has(r.listing, NORMAL));
      EXPECT_FALSE(fs::exists(dir_ / "run" / "PILEL1.FEM"));
    }
  }
}

// Files that the reader reads to the writer's data: a blank line after a set read by its count
// or after a set's name (passed over, without a line in the listing), a record of another tool
// after the set (both forms), a sign, a star or a digit, the record's name in small letters, or a
// name of no record in capitals, in columns 1-8 of the set's line of numbers, which its format
// does not read (a record's name there is the next header: a count that runs over it is refused,
// model_file_edges_test). (A line of zeros after the set is refused:
// model_file_edges_test.) A FLOO card names the set, so that the set's member must have been read:
// each run ends normally with the clean file's flooded loads.
TEST_F(ModelFileRun, FilesTheReaderReadsRightGiveTheCleanFilesLoads)
{
  const Lines model = model_;
  const std::string floo = "FLOO      ALLPILES" + std::string(22, ' ') + "        1.        1.";
  // TDSETNAM: set 1, one name line of 8 characters; GSETMEMB: set 1 of element 1 (the pile);
  // SCONCEPT: concept 1.
  const auto records = [](const Lines& AFTER_SET, const Lines& AFTER_CONCEPT) {
    Lines r = record_lines("TDSETNAM", {4, 1, 108, 0});
    r.push_back("        ALLPILES");
    for (const std::string& l : record_lines("GSETMEMB", {6, 1, 1, 2, 0, 1}))
      r.push_back(l);
    r.insert(r.end(), AFTER_SET.begin(), AFTER_SET.end());
    for (const std::string& l : record_lines("SCONCEPT", {6, 1, 2, 3, 4, 5}))
      r.push_back(l);
    r.insert(r.end(), AFTER_CONCEPT.begin(), AFTER_CONCEPT.end());
    return r;
  };
  before_iend(records({}, {}));
  const Outcome clean = run({floo});
  ASSERT_EQ(clean.status, 0);
  const std::string want = first_step(clean.listing);
  ASSERT_FALSE(want.empty());
  model_ = model;
  const Outcome dry = run();
  ASSERT_NE(first_step(dry.listing), want); // the flooded pile's loads differ from the dry one's

  struct Case {
    const char* name;
    Lines model;
    bool unformatted_too;
  };
  std::vector<Case> cases = {
    {"a blank line after the set", records({""}, {}), false},
    {"a blank line after the set's name", records({}, {}), false},
    {"a blank line after the concept", records({}, {std::string(72, ' ')}), false},
    {"a record of another tool after the set",
     records(record_lines("XUSERREC", {6, 1, 2, 3, 4, 5}), {}),
     true},
  };
  Lines& named = cases[1].model;
  named.insert(std::find(named.begin(), named.end(), "        ALLPILES") + 1, "");
  for (const char* mark : {"+", "*", "1", "gsetmemb", "1USERREC"}) {
    Lines r = records({}, {});
    const auto set = std::find_if(
      r.begin(), r.end(), [](const std::string& l) { return l.starts_with("GSETMEMB"); });
    std::string columns(mark);
    columns.resize(8, ' ');
    (set + 1)->replace(0, 8, columns);
    cases.push_back({mark, r, false});
  }
  for (const Case& c : cases) {
    for (const bool formatted : {true, false}) {
      if (!formatted && !c.unformatted_too)
        continue;
      SCOPED_TRACE(std::string(c.name) + (formatted ? ", formatted" : ", unformatted"));
      model_ = model;
      before_iend(c.model);
      Outcome r = run_in(formatted, {floo});
      expect_normal_end(r, want);
      EXPECT_FALSE(has(r.listing, "Unsupported data type ignored.")); // blank lines leave none
    }
  }
}

// An unformatted set one record short of its count with another set after it, or a record of
// another tool (a name the datatype table does not know): the record named where a continuation
// is due is the next header, over which the set's count runs: refused there, the set, its place,
// the file and the header's record named (a record of the set's own name may be one of its own,
// and that is said too).
TEST_F(ModelFileRun, ASetShortOfItsCountBeforeAnotherRecordIsRefused)
{
  const Lines model = model_;
  for (const auto& [next, values] : {std::pair{"GSETMEMB", std::vector<double>{6, 2, 1, 2, 0, 1}},
                                     std::pair{"XUSERREC", std::vector<double>{6, 1, 2, 3, 4, 5}}})
    for (const bool formatted : {false}) {
      SCOPED_TRACE(std::string(next) + (formatted ? ", formatted" : ", unformatted"));
      model_ = model;
      Lines sets = record_lines("GSETMEMB", {12, 1, 1, 2, 0, 1, 0, 0});
      for (const std::string& l : record_lines(next, values))
        sets.push_back(l);
      before_iend(sets);
      const auto at = std::find_if(model_.begin(), model_.end(), [](const std::string& l) {
        return l.starts_with("GSETMEMB");
      });
      const auto line = std::to_string(at - model_.begin() + 1);
      Outcome r = run_in(formatted);
      EXPECT_EQ(r.status, 3);
      const std::string unit = formatted ? "line " : "record ";
      EXPECT_TRUE(has(r.listing,
                      "Record GSETMEMB at " + unit + line + " of T1.FEM runs over " + unit +
                        std::to_string(at - model_.begin() + 3) + ","));
      // A record of the set's own name may also be a record of the set's, its name written.
      EXPECT_TRUE(has(r.listing,
                      std::string_view(next) == "GSETMEMB"
                        ? "its lines end before its count (12), or record "
                        : "its count (12) would take in that record"));
      EXPECT_TRUE(has(r.listing, MODEL_ERROR));
      EXPECT_FALSE(has(r.listing, NORMAL));
    }
}

// The pipe's outer diameter of an unformatted model beyond the limit of the cards' diameters,
// or not a number: these once went on into the member loads (not a number ended by the last
// guard with exit status 3, the member unnamed). The member set-up refuses the element by name,
// from the next float past the limit on; a diameter at the limit, or within it (a 10 m leg in
// millimetres), still loads.
TEST_F(ModelFileRun, APipeDiameterBeyondTheCardsLimitIsRefusedWithItsElement)
{
  struct Case {
    float diameter; // word 4 of GPIPE
    const char* listed;
    const char* also = nullptr; // a second line the refusal lists
  };
  const Case cases[] = {
    {1.0e30f,
     "     BEAM ELEMENT       501 HAS THE GPIPE DIAMETER  1.0000E+30, BEYOND THE LIMIT 1.0000E+05"},
    {1.0e12f,
     "     BEAM ELEMENT       501 HAS THE GPIPE DIAMETER  1.0000E+12, BEYOND THE LIMIT 1.0000E+05"},
    // One step past the limit, and the limit itself (a wider pile would be a tank).
    {std::nextafter(1.0e5f, std::numeric_limits<float>::infinity()),
     "     BEAM ELEMENT       501 HAS THE GPIPE DIAMETER  1.0000E+05, BEYOND THE LIMIT 1.0000E+05"},
    {1.0e5f, nullptr},
    {std::numeric_limits<float>::quiet_NaN(),
     "Record GPIPE at record 11 of T1.FEM holds a value that is not finite.",
     "*** ERROR RETURN FROM PRES73, ERROR FLAG = -7315"},
    {1.0e4f, nullptr},
  };
  run(); // the folder, with the formatted model in it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diameter);
    write_unformatted([&](std::string_view NAME, std::array<float, 4>& V) {
      if (NAME == "GPIPE")
        V[2] = c.diameter;
    });
    const Outcome r = rerun();
    ASSERT_FALSE(r.listing.empty());
    if (c.listed == nullptr) {
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.listing.back(), NORMAL);
      continue;
    }
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(has(r.listing, c.listed));
    if (c.also != nullptr) {
      EXPECT_TRUE(has(r.listing, c.also));
    }
    EXPECT_TRUE(has(r.listing, " E X E C U T I O N   E R R O R S   D E T E C T E D "));
    EXPECT_FALSE(has(r.listing, NORMAL));
  }
}

// The same diameter in a formatted model: a field the E16.8 reading cannot take as a finite
// number once ended with the reader's bare conversion error; the record is named by its line.
TEST_F(ModelFileRun, AFormattedPipeDiameterThatIsNoNumberIsRefusedWithItsRecord)
{
  set_field(header("GPIPE"), 3, "             NaN");
  const Outcome r = run();
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(
    has(r.listing, "Record GPIPE at line 11 of T1.FEM holds a field that is no real number."));
  EXPECT_TRUE(has(r.listing, MODEL_ERROR));
  EXPECT_FALSE(has(r.listing, NORMAL));
}

} // namespace

} // namespace driver_model_file_run_test
