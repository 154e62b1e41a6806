// model_references_run_test.cpp: whole runs of the built program on the interface example
// (examples/interface/KAVEL.INP and its four-element pile T1.FEM), formatted and unformatted,
// with a record taken away or a reference changed as a record swallowed by a short one before
// it leaves the model: each run ends with exit status 3 and the listing names the element or
// set, the number and the record kind that should hold it (the pile without its only GPIPE
// once ended normally with every load 0; without a node's coordinates, with a system error in
// GEONOD). What the loads do not use (a material number, a node coordinate no GNODE record
// lists) leaves the run and its loads as they were. A beam on a section record of any type the
// record directory gives a section key is read as a general beam when GEOSEC reads no diameter
// of it; a model without elements, a level the loading cannot take and an element type the
// element table lacks are refused naming the record and the value, never with a system error.
// A beam's GELREF1 without a geometry number is refused naming the record, its line and the beam;
// an element of another type, which gets no load, needs none.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "driver/model_file_run_support.h"
#include "interface/model_support.h"
#include "support/case_names.h"

namespace driver_model_references_run_test {

namespace {

using test_support::ModelFileRun;
using test_support::PrintTo;
using Lines = ModelFileRun::Lines;

class ModelReferencesRun : public test_support::ExampleModelRun {
public:
  //! The header line of record NAME whose first field is FIRST (as written, "5.00000000E+00").
  Lines::iterator record_at(std::string_view NAME, std::string_view FIRST)
  {
    const auto at = std::find_if(model_.begin(), model_.end(), [&](const std::string& l) {
      return l.starts_with(NAME) && l.size() >= 24 && l.substr(8, 16).find(FIRST) != l.npos;
    });
    EXPECT_NE(at, model_.end()) << NAME << " " << FIRST;
    return at;
  }

  //! Takes record NAME whose first field is FIRST away, its continuation lines with it.
  void remove_record(std::string_view NAME, std::string_view FIRST)
  {
    const auto at = record_at(NAME, FIRST);
    const auto end = std::find_if(
      at + 1, model_.end(), [](const std::string& l) { return !l.starts_with("        "); });
    model_.erase(at, end);
  }

  //! Field K of line LINE (from 0) of the GELREF1 record of element 1.
  void set_element_1_reference(int LINE, int K, std::string_view VALUE)
  {
    set_field(*(record_at("GELREF1", "1.00000000E+00") + LINE), K, VALUE);
  }

  //! Field K of the header line of record NAME whose first field is FIRST.
  void set_header_field(std::string_view NAME, std::string_view FIRST, int K, std::string_view V)
  {
    set_field(*record_at(NAME, FIRST), K, V);
  }

  //! The superelement level, the first field of the IDENT record (the file's first line).
  void set_level(std::string_view V) { set_field(model_.front(), 1, V); }

  //! The file's IDENT and IEND records alone.
  void keep_ident_and_iend() { model_.erase(model_.begin() + 1, model_.end() - 1); }

  //! Lines added before IEND.
  void add(const Lines& LINES) { before_iend(LINES); }

  //! Lines inserted before the header line of record NAME whose first field is FIRST.
  void insert_before(std::string_view NAME, std::string_view FIRST, const Lines& LINES)
  {
    model_.insert(record_at(NAME, FIRST), LINES.begin(), LINES.end());
  }
};

// A damage done to the clean model, and the two lines of its refusal.
struct Damage {
  const char* name;
  std::function<void(ModelReferencesRun&)> edit;
  const char* first;
  const char* second;
  bool unformatted = true; // run in both forms, or formatted only
};

// A set LEGS (TDSETNAM with one name line of 24 characters) of elements 1 and 9.
Lines set_of_a_missing_element()
{
  Lines set = ModelFileRun::record_lines("TDSETNAM", {4, 1, 124, 0});
  set.push_back("        LEGS" + std::string(20, ' '));
  for (const std::string& l : ModelFileRun::record_lines("GSETMEMB", {7, 1, 1, 2, 0, 1, 9}))
    set.push_back(l);
  return set;
}

// A text record (NAME "TEXT" or "DATE") whose header gives GIVES lines where the file holds
// HOLDS: the lines after it, whole records, are read as its last lines, as the format reads it.
Lines short_text(int GIVES = 2, int HOLDS = 1, const char* NAME = "TEXT")
{
  Lines text = ModelFileRun::record_lines(NAME, {1, 0, static_cast<double>(GIVES), 72});
  for (int k = 1; k <= HOLDS; ++k) {
    std::string line = "THE DESCRIPTION, LINE " + std::to_string(k);
    line.resize(72, ' ');
    text.push_back(line);
  }
  return text;
}

const Damage DAMAGES[] = {
  // Texts short of their lines before a record, which they swallow whole: the last node's
  // coordinates (the run once ended with a system error in GEONOD, exit status 1), the pile's
  // only section (once every load 0), an element's two lines (once the element lost, the base
  // shear 21 % low).
  {"TextShortBeforeCoordinates",
   [](ModelReferencesRun& M) { M.insert_before("GCOORD", "5.00000000E+00", short_text()); },
   "Element 504 (internal 4) of T1.FEM uses node 5 (internal):",
   "no GCOORD record holds it."},
  {"TextShortBeforeTheSection",
   [](ModelReferencesRun& M) { M.insert_before("GPIPE", "7.00000000E+00", short_text(3, 2)); },
   "Element 501 (internal 1) of T1.FEM gives geometry number 7:",
   "no beam section record holds it."},
  {"DateShortBeforeTheSection",
   [](ModelReferencesRun& M) {
     M.insert_before("GPIPE", "7.00000000E+00", short_text(2, 1, "DATE"));
   },
   "Element 501 (internal 1) of T1.FEM gives geometry number 7:",
   "no beam section record holds it."},
  {"TextTwoShortBeforeAnElement",
   [](ModelReferencesRun& M) { M.insert_before("GELMNT1", "5.04000000E+02", short_text(3, 1)); },
   "A GELREF1 record of T1.FEM gives element 4 (internal):",
   "no GELMNT1 record holds it."},
  {"SectionMissing",
   [](ModelReferencesRun& M) { M.remove_record("GPIPE", "7.00000000E+00"); },
   "Element 501 (internal 1) of T1.FEM gives geometry number 7:",
   "no beam section record holds it."},
  {"ElementMissing",
   [](ModelReferencesRun& M) { M.remove_record("GELMNT1", "5.04000000E+02"); },
   "A GELREF1 record of T1.FEM gives element 4 (internal):",
   "no GELMNT1 record holds it."},
  {"CoordinatesMissing",
   [](ModelReferencesRun& M) { M.remove_record("GCOORD", "5.00000000E+00"); },
   "Element 504 (internal 4) of T1.FEM uses node 5 (internal):",
   "no GCOORD record holds it."},
  {"NodeMissing",
   [](ModelReferencesRun& M) { M.remove_record("GNODE", "1.05000000E+02"); },
   "Element 504 (internal 4) of T1.FEM uses node 5 (internal):",
   "no GNODE record holds it."},
  {"UnitVectorMissing",
   [](ModelReferencesRun& M) { M.set_element_1_reference(2, 4, "3.00000000E+00"); },
   "Element 501 (internal 1) of T1.FEM gives unit vector 3:",
   "no GUNIVEC record holds it."},
  {"EccentricityMissing",
   [](ModelReferencesRun& M) { M.set_element_1_reference(2, 3, "2.00000000E+00"); },
   "Element 501 (internal 1) of T1.FEM gives eccentricity 2:",
   "no GECCEN record holds it."},
  {"SetMemberMissing",
   [](ModelReferencesRun& M) { M.add(set_of_a_missing_element()); },
   "Set LEGS (number 1) of T1.FEM has member 9 (internal):",
   "no GELMNT1 record holds it."},
  // A section's name (TDSECT) is no section: the section lookup never returns it.
  {"SectionGivenByItsNameAlone",
   [](ModelReferencesRun& M) {
     Lines name = ModelFileRun::record_lines("TDSECT", {4, 7, 124, 0});
     name.push_back("        PILE" + std::string(20, ' '));
     M.insert_before("GPIPE", "7.00000000E+00", name);
     M.remove_record("GPIPE", "7.00000000E+00");
   },
   "Element 501 (internal 1) of T1.FEM gives geometry number 7:",
   "no beam section record holds it."},
  // Nothing to load, once every load 0 and a normal end: the file's IEND after its IDENT, and
  // a text whose count takes in every record after it.
  {"IendAfterIdent",
   [](ModelReferencesRun& M) { M.keep_ident_and_iend(); },
   "Model file T1.FEM gives no element to load:",
   "no GELMNT1 record holds one."},
  {"TextSwallowingEveryRecord",
   [](ModelReferencesRun& M) { M.insert_before("GNODE", "1.01000000E+02", short_text(32, 1)); },
   "Model file T1.FEM gives no element to load:",
   "no GELMNT1 record holds one."},
  // A text one line short before the IDENT record: the loading once ended on a bare status
  // (7309) without a word of the file or the record.
  {"IdentSwallowed",
   [](ModelReferencesRun& M) { M.insert_before("IDENT", "1.00000000E+00", short_text()); },
   "Model file T1.FEM gives no superelement level and type:",
   "no IDENT record holds them."},
  // Once a system error of GEOCUR (exit status 1).
  {"LevelTwo",
   [](ModelReferencesRun& M) { M.set_level("2.00000000E+00"); },
   "The IDENT record of T1.FEM gives superelement level 2:",
   "no GELMNT2 record gives a superelement it holds."},
  {"LevelZero",
   [](ModelReferencesRun& M) { M.set_level("0.00000000E+00"); },
   "The IDENT record of T1.FEM gives superelement level 0:",
   "a superelement's level is 1 or above."},
  // Once a system error of GEOELE (exit status 1).
  {"ElementTypeZero",
   [](ModelReferencesRun& M) {
     M.set_header_field("GELMNT1", "5.03000000E+02", 3, "0.00000000E+00");
   },
   "Element 503 (internal 3) of T1.FEM gives element type 0:",
   "the element table holds no such type."},
  {"ElementTypeTheTableLacks",
   [](ModelReferencesRun& M) {
     M.set_header_field("GELMNT1", "5.03000000E+02", 3, "4.00000000E+00");
   },
   "Element 503 (internal 3) of T1.FEM gives element type 4:",
   "the element table holds no such type."},
};

TEST_F(ModelReferencesRun, AReferenceNoRecordHoldsEndsTheRunNamingIt)
{
  const Lines model = model_;
  for (const Damage& c : DAMAGES) {
    for (const bool formatted : {true, false}) {
      if (!formatted && !c.unformatted)
        continue;
      SCOPED_TRACE(std::string(c.name) + (formatted ? ", formatted" : ", unformatted"));
      model_ = model;
      c.edit(*this);
      const Outcome r = run_in(formatted);
      ASSERT_FALSE(r.listing.empty());
      EXPECT_EQ(r.status, 3);
      const auto at = std::find_if(r.listing.begin(), r.listing.end(), [&](const std::string& l) {
        return l.find(c.first) != l.npos;
      });
      ASSERT_NE(at, r.listing.end()) << c.first;
      ASSERT_NE(at + 1, r.listing.end());
      EXPECT_NE((at + 1)->find(c.second), std::string::npos) << *(at + 1);
      EXPECT_FALSE(has(r.listing, NORMAL));
      EXPECT_FALSE(has(r.listing, "SYSTEM ERROR"));
      EXPECT_TRUE(r.err.empty()) << r.err;
    }
  }
}

// A set one line (record) short of its count before a record of another tool whose name begins
// with a digit, as the once accepted case had it (base shear 1.93E+04 against 4.58E+04).
// Formatted, the record's header line (no name of a record the program knows) is read as the
// set's last numbers, its continuation is where a header is due. Unformatted, the record named
// where the set's continuation is due is the next header, over which the set's count runs.
TEST_F(ModelReferencesRun, ASetShortBeforeAnotherToolsRecordIsRefused)
{
  const Lines model = model_;
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    model_ = model;
    Lines added = record_lines("GSETMEMB", {12, 1, 1, 2, 0, 1, 2, 3});
    for (const std::string& l : record_lines("1USERREC", {6, 7, 8, 9, 4, 5}))
      added.push_back(l);
    add(added);
    const Outcome r = run_in(formatted);
    ASSERT_FALSE(r.listing.empty());
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(has(r.listing,
                    formatted ? "The record before it, GSETMEMB at line 33, may hold fewer or more"
                              : "Record GSETMEMB at record 33 of T1.FEM runs over record 35,"));
    EXPECT_FALSE(has(r.listing, NORMAL));
    EXPECT_TRUE(r.err.empty()) << r.err;
  }
}

// What the loads do not read: a material number no record holds, and the coordinates of a node
// no GNODE record lists (internal node 6 at z 500, beside the pile's five nodes). The run ends
// normally with the clean model's loads. With the mudplane at 20 the stray node stays no part
// of the structure: the pile from -100 to 10 lies wholly below it, and the run is refused by the
// mudplane's message, not by a reference.
TEST_F(ModelReferencesRun, WhatTheLoadsDoNotReadLeavesTheRunAsItWas)
{
  const Lines model = model_;
  const std::string clean = first_step(run().listing);
  ASSERT_FALSE(clean.empty());
  std::string stray = "GCOORD    6.00000000E+00  0.00000000E+00  0.00000000E+00";
  set_field(stray, 4, "5.00000000E+02");
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    model_ = model;
    set_element_1_reference(0, 2, "9.00000000E+00"); // material 9
    Outcome r = run_in(formatted);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(first_step(r.listing), clean);
    model_ = model;
    model_.insert(record_at("GCOORD", "5.00000000E+00") + 1, stray);
    r = run_in(formatted);
    expect_normal_end(r, clean);
    const auto mudp = std::find_if(
      input_.begin(), input_.end(), [](const std::string& c) { return c.starts_with("MUDP"); });
    ASSERT_NE(mudp, input_.end());
    const std::string card = *mudp;
    *mudp = "MUDP             20.";
    r = run_in(formatted);
    *mudp = card;
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(has(r.listing, "ITS Z RUNS FROM -1.0000E+02 TO  1.0000E+01 ***"));
    EXPECT_FALSE(has(r.listing, "record holds it."));
  }
}

// Element 504 on a T section on a plate (GTONP) of geometry number 12, a record the record
// directory gives a section key: once refused as a missing section. GEOSEC reads no diameter of
// it, so the member set-up takes the element as a general beam: with a SPEC card giving 504 the
// pile's diameter (1 m) it is loaded as the pipe was (the clean example's maximum base shear of
// sea state 1, 8.8393E+04); without one it is listed as a general beam without a diameter and
// the three other elements are loaded (7.8486E+04).
TEST_F(ModelReferencesRun, ABeamOnASectionWithoutADiameterIsAGeneralBeam)
{
  const Lines model = model_;
  const Lines input = input_;
  const std::string spec = "SPEC  504.   0.   0.   1.   1.       1.0      -1.0      -1.0      -1.0"
                           "      -1.0";
  for (const bool with_spec : {true, false}) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::string(with_spec ? "with SPEC" : "without SPEC") +
                   (formatted ? ", formatted" : ", unformatted"));
      model_ = model;
      input_ = input;
      set_field(*(record_at("GELREF1", "4.00000000E+00") + 2), 1, "1.20000000E+01");
      add(record_lines("GTONP", {12, 0.5, 0.02, 0.3, 0.02}));
      if (with_spec) {
        const auto hydr = std::find(input_.begin(), input_.end(), "HYDR");
        ASSERT_NE(hydr, input_.end());
        input_.insert(hydr + 1, spec);
      }
      const Outcome r = run_in(formatted);
      EXPECT_EQ(r.status, 0);
      EXPECT_TRUE(has(r.listing, NORMAL));
      EXPECT_TRUE(has(r.listing,
                      with_spec ? "MAXIMUM BASE SHEAR         = 8.8393E+04"
                                : "MAXIMUM BASE SHEAR         = 7.8486E+04"));
      EXPECT_EQ(has(r.listing, "IS A GENERAL BEAM, NO NEW DIAMETER HAS BEEN SPECIFIED"),
                !with_spec);
      EXPECT_FALSE(has(r.listing, "record holds it."));
    }
  }
}

// A set BRACES (its TDSETNAM, then one GSETMEMB of element 3) named by an ELIM card. Written as
// the format writes it (6 words, the record's own length; the writer pads its last line with
// zeros) it is read and the run ends normally. Zeros within its count are refused naming the
// set, its record and the record's line (exit 3): a count of 12 with six zeros written, and a
// count of 10, one line more than the file holds, before another tool's one-line record, whose
// header the set takes in (members 3, 0, 0, 2, 1: ELIM would remove three members; once a
// member 0 was read as none, and this ended normally with loads 71 % low on a five-beam frame),
// Before the coordinates of node 5, or before IEND, the set's count runs over their header: the
// set is refused as it is read, named with the header's line (the node is not named). Unformatted,
// a set that meets the next header, whatever its name, short of its count is refused so.
TEST_F(ModelReferencesRun, ASetsMemberZeroWithinItsCountIsRefused)
{
  const std::string elim = elim_of_set("BRACES");
  const Lines model = model_;
  struct Case {
    const char* name;
    std::vector<double> set;
    Lines after;
    const char* before = "IEND"; // the set goes before this record (the node 5's coordinates)
    int line = 35;               // of the set's GSETMEMB record
  };
  const Case cases[] = {
    {"AsWritten", {6, 1, 1, 2, 0, 3}, {}},
    {"ZerosWritten", {12, 1, 1, 2, 0, 3, 0, 0, 0, 0, 0, 0}, {}},
    {"OneLineShort", {10, 1, 1, 2, 0, 3}, record_lines("1USERREC", {2, 1, 0, 0})},
    {"OneLineShortBeforeCoordinates", {10, 1, 1, 2, 0, 3}, {}, "GCOORD", 13},
    {"OneLineShortBeforeIend", {10, 1, 1, 2, 0, 3}, {}},
  };
  for (const Case& c : cases) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (formatted ? ", formatted" : ", unformatted"));
      model_ = model;
      Lines set = record_lines("TDSETNAM", {4, 1, 124, 0});
      set.push_back("        BRACES" + std::string(18, ' '));
      for (const std::string& l : record_lines("GSETMEMB", c.set))
        set.push_back(l);
      set.insert(set.end(), c.after.begin(), c.after.end());
      if (std::string_view(c.before) == "IEND")
        add(set);
      else
        insert_before(c.before, "5.00000000E+00", set);
      const Outcome r = run_in(formatted, {elim});
      ASSERT_FALSE(r.listing.empty());
      EXPECT_TRUE(r.err.empty()) << r.err;
      if (c.set.front() == 6) {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.listing.back(), NORMAL);
        continue;
      }
      EXPECT_EQ(r.status, 3);
      EXPECT_FALSE(has(r.listing, NORMAL));
      const std::string at = (formatted ? "line " : "record ") + std::to_string(c.line);
      if (c.set.front() == 10 && (!formatted || c.after.empty())) { // the count runs over
        const std::string over = (formatted ? "line " : "record ") + std::to_string(c.line + 2);
        EXPECT_TRUE(has(
          r.listing, "Record GSETMEMB at " + at + " of T1.FEM runs over " + over + ", which is a"))
          << over;
        EXPECT_TRUE(has(r.listing, "its count (10) would take in that record"));
        EXPECT_FALSE(has(r.listing, "ends without an IEND record."));
        continue;
      }
      EXPECT_TRUE(has(r.listing, "Set BRACES (number 1) of T1.FEM has member 0 (internal):"));
      EXPECT_TRUE(has(r.listing, "no GELMNT1 record holds it."));
      EXPECT_TRUE(has(r.listing, "The count of its GSETMEMB record at " + at + " may be larger"));
    }
  }
}

// A beam's GELREF1 whose geometry number is 0: word 10 written 0, left blank (formatted only:
// the unformatted form holds no blank field), or 0 first in the list of a negative word 10 (a
// fourth line of the record holding the list). The run once ended at the load stage ("NO
// GEOMETRY NUMBER FOR BEAM ELEMENT 501", then "MODEL FILE: T1.FEM"), naming neither record nor
// line; it is refused where the references are checked (exit status 3), its first line naming
// the record, its line (record) and file, and the beam. The refusal's lines as listed, the
// formatted form's; unformatted, a 0 is written, never blank, and " (or blank)" is not said.
struct NoGeometryNumber {
  const char* name;
  const char* word_10;        // element 501's word 10, as written
  const char* list = nullptr; // a fourth line of its GELREF1, when given
  bool unformatted = true;    // run in both forms, or formatted only
  Lines lines{};
};

const NoGeometryNumber NO_GEOMETRY_NUMBER[] = {
  {"WrittenZero",
   "0.00000000E+00",
   nullptr,
   true,
   {"    ** Record GELREF1 {20/20} of T1.FEM gives beam 501 no geometry number:",
    "       word 10 is 0 (or blank): a beam needs the number of its section record."}},
  {"LeftBlank",
   "",
   nullptr,
   false,
   {"    ** Record GELREF1 at line 20 of T1.FEM gives beam 501 no geometry number:",
    "       word 10 is 0 (or blank): a beam needs the number of its section record."}},
  {"FirstOfItsListZero",
   "-1.00000000E+00",
   "          0.00000000E+00  7.00000000E+00  0.00000000E+00  0.00000000E+00",
   true,
   {"    ** Record GELREF1 {20/20} of T1.FEM gives beam 501 no geometry number:",
    "       word 14, the first of the list for its negative word 10, is 0 (or blank):",
    "       a beam needs the number of its section record."}},
};

class NoGeometryNumberRun
  : public ModelReferencesRun
  , public ::testing::WithParamInterface<NoGeometryNumber> {};

TEST_P(NoGeometryNumberRun, IsRefusedNamingTheRecordAndTheBeam)
{
  const NoGeometryNumber& c = GetParam();
  set_element_1_reference(2, 1, c.word_10);
  if (c.list != nullptr)
    model_.insert(record_at("GELREF1", "1.00000000E+00") + 3, c.list);
  for (const bool formatted : {true, false}) {
    if (!formatted && !c.unformatted)
      continue;
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    const Outcome r = run_in(formatted);
    ASSERT_FALSE(r.listing.empty());
    EXPECT_EQ(r.status, 3);
    Lines want;
    for (std::string l : c.lines) {
      l = model_test::placed(l, formatted);
      if (const auto blank = l.find(" (or blank)"); !formatted && blank != l.npos)
        l.erase(blank, 11);
      want.push_back(l);
    }
    // The run's first message that is not a note: the refusal's, whole.
    const auto at = std::find_if(r.listing.begin(), r.listing.end(), [](const std::string& l) {
      return l.starts_with("    ** ");
    });
    ASSERT_LE(want.size(), static_cast<std::size_t>(r.listing.end() - at));
    EXPECT_EQ(Lines(at, at + static_cast<std::ptrdiff_t>(want.size())), want);
    EXPECT_FALSE(has(r.listing, "NO GEOMETRY NUMBER"));
    EXPECT_FALSE(has(r.listing, NORMAL));
    EXPECT_TRUE(r.err.empty()) << r.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Gelref1,
                         NoGeometryNumberRun,
                         ::testing::ValuesIn(NO_GEOMETRY_NUMBER),
                         test_support::CaseName());

// Element 503 made a truss (type 10), an element that gets no load: its GELREF1's word 10
// written 0, or left blank, loads as with its geometry number 7, and the run ends normally.
TEST_F(ModelReferencesRun, AnElementThatGetsNoLoadNeedsNoGeometryNumber)
{
  set_header_field("GELMNT1", "5.03000000E+02", 3, "1.00000000E+01");
  const Lines model = model_;
  const std::string truss = first_step(run().listing);
  ASSERT_FALSE(truss.empty());
  for (const char* word_10 : {"0.00000000E+00", ""}) {
    for (const bool formatted : {true, false}) {
      if (!formatted && *word_10 == '\0')
        continue; // the unformatted form holds no blank field
      SCOPED_TRACE(std::string(*word_10 == '\0' ? "blank" : word_10) +
                   (formatted ? ", formatted" : ", unformatted"));
      model_ = model;
      set_field(*(record_at("GELREF1", "3.00000000E+00") + 2), 1, word_10);
      expect_normal_end(run_in(formatted), truss);
    }
  }
}

} // namespace

} // namespace driver_model_references_run_test
