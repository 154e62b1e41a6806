// model_references_test.cpp: the check of the references between a loaded model's records
// (check_model_references) on a frame of two pipe beams written as a model file, formatted and
// unformatted, whole and with one record taken away or one number changed, as a record
// swallowed by a short one before it leaves them: each damage refused by the element, set or
// concept, the number and the record kind that should hold it; a beam's GELREF1 without a
// geometry number refused by the record, its place and the beam; what the load stage does not use
// (a material, a node coordinate no GNODE record lists, a non-beam's references and geometry
// number, the zeros that pad a set record's last line) passed over, a member 0 within a set
// record's count refused;
// every record type the record directory gives a section key taken as a section; in hierarchies,
// the file of each level-1 occurrence's data checked and named, however deep and whether or not the
// top file holds the hierarchy.
#include "interface/model_references.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "input/blocks/exectl.h"
#include "interface/geometry.h"
#include "model_support.h"
#include "support/case_names.h"

namespace interface_model_references_test {

namespace {

using model_test::drop_record;
using model_test::find_record;
using model_test::hierarchy_holding_top;
using model_test::Rec;
using Recs = std::vector<Rec>;
using test_support::PrintTo;

constexpr int UNIT = 4;

// Two pipe beams 501 (internal 1, nodes 1-2) and 502 (internal 2, nodes 2-3) of section 7,
// a unit vector 3 and an eccentricity 2 that the clean frame does not use.
// GELREF1 words 2 to 13: element, material, 6 references, geometry, fixation, eccentricity,
// unit vector; after them the lists of the negative ones.
Recs frame()
{
  return {{"IDENT", {1, 1, 0}},
          {"GNODE", {101, 1, 6, 0}},
          {"GNODE", {102, 2, 6, 0}},
          {"GNODE", {103, 3, 6, 0}},
          {"GCOORD", {1, 0, 0, -50}},
          {"GCOORD", {2, 0, 0, -10}},
          {"GCOORD", {3, 0, 0, 10}},
          {"GELMNT1", {501, 1, 15, 0, 1, 2}},
          {"GELMNT1", {502, 2, 15, 0, 2, 3}},
          {"GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}},
          {"GELREF1", {2, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}},
          {"GPIPE", {7, 0.9f, 1.0f, 0.05f}},
          {"GUNIVEC", {3, 1, 0, 0}},
          {"GECCEN", {2, 0, 0, 1}}};
}

// Sets GELREF1 word K (2 .. 13) of element E, and appends LIST after word 13 (and the lists
// before it).
void refer(Recs& R, float E, int K, float V, const std::vector<float>& LIST = {})
{
  Rec& r = find_record(R, "GELREF1", E);
  r.values[static_cast<std::size_t>(K - 2)] = V;
  r.values.insert(r.values.end(), LIST.begin(), LIST.end());
}

struct Damage {
  const char* name;
  std::function<void(Recs&)> edit;
  // The two lines of the refusal; both empty: the model passes. A third line, where one follows.
  // A place "{21/22}" in them is line 21 formatted, record 22 unformatted (model_test::placed;
  // unformatted, a record declaring the size of its records of reals comes before the first that
  // needs it, a set's).
  std::string first{};
  std::string second{};
  std::string third{};
};

const std::string SECTIONS = "no beam section record holds it.";

// A second GELMNT1 record of element 1, as the first (the database keeps the first), and a
// two-node element 503 of another type, internal 3, in place of element 2: the records count 3,
// two of them stored, so that element 2 is within the count and no record holds it.
void element_given_twice(Recs& R)
{
  drop_record(R, "GELMNT1", 2);
  const Rec again = find_record(R, "GELMNT1", 1);
  R.push_back(again);
  R.push_back({"GELMNT1", {503, 3, 2, 0, 2, 3}});
}

// Concept 40 of both beams (and node 3, a group the member set-up never reads), its property
// list naming selector 8, whose pairs give SPROHYDR 3 and a code of no property record.
void concept_of_both_beams(Recs& R)
{
  R.push_back({"SCONCEPT", {40, 1, 0, 0}});
  R.push_back({"SCONMESH", {40, 2, 1, 1, 3, 2, 2, 1, 2}});
  R.push_back({"SCONPLIS", {40, 1, 1, 8}});
  R.push_back({"SPROSELE", {8, 2, 5, 3, 1, 4}});
  R.push_back({"SPROHYDR", {3, 0, 500, 1}});
}

const std::vector<Damage> DAMAGES = {
  {"Clean", [](Recs&) {}},
  // The coordinates of a node no GNODE record lists are no part of the model.
  {"StrayCoordinates",
   [](Recs& R) {
     R.push_back({"GCOORD", {4, 0, 0, 500}});
   }},
  // The load stage reads no material.
  {"MaterialNoRecordHolds", [](Recs& R) { refer(R, 2, 3, 9); }},
  // References that records hold: per node (geometry, then unit vector after its list), a
  // positive eccentricity, a set of both beams.
  {"ReferencesHeld",
   [](Recs& R) {
     refer(R, 1, 10, -1, {7, 7});
     refer(R, 1, 13, -1, {3, 8});
     refer(R, 2, 12, 2);
     R.push_back({"GSETMEMB", {1, 1, 2, 0, 1, 2}});
     R.push_back({"GSETMEMB", {2, 1, 1, 0, 3}});
   }},
  // A two-node element of another type without references: the loads use none of them.
  {"NonBeamWithoutReferences",
   [](Recs& R) {
     find_record(R, "GELMNT1", 2).values[2] = 2;
     drop_record(R, "GELREF1", 2);
   }},
  // A beam without a geometry number has no section: once the member tables' own refusal,
  // naming neither record nor file. Word 10 of 0 (formatted, a blank field reads so), and 0
  // first in the list of a negative word 10 (the first value is the one the member tables read).
  {"GeometryNumberZero",
   [](Recs& R) { refer(R, 1, 10, 0); },
   "Record GELREF1 {12/12} of T1.FEM gives beam 501 no geometry number:",
   "word 10 is 0"},
  {"GeometryNumberListedZero",
   [](Recs& R) {
     refer(R, 2, 10, -1, {0, 7});
   },
   "Record GELREF1 {15/15} of T1.FEM gives beam 502 no geometry number:",
   "word 14, the first of the list for its negative word 10, is 0",
   "a beam needs the number of its section record."},
  // A list's first number below 0 is no geometry number either: the record is named, not a
  // section that no record holds.
  {"GeometryNumberListedNegative",
   [](Recs& R) {
     refer(R, 2, 10, -1, {-3, 7});
   },
   "Record GELREF1 {15/15} of T1.FEM gives beam 502 no geometry number:",
   "word 14, the first of the list for its negative word 10, is -3:",
   "a beam needs the number of its section record."},
  // An element of another type gets no load: it needs no geometry number.
  {"NonBeamGeometryNumberZero",
   [](Recs& R) {
     find_record(R, "GELMNT1", 2).values[2] = 2;
     refer(R, 2, 10, 0);
   }},
  // The eccentricities per node after the fixation numbers' list (5 and 6, no eccentricities),
  // and after the geometry numbers' list too: read from their own places, they are held.
  {"EccentricitiesAfterAFixationList",
   [](Recs& R) {
     refer(R, 1, 11, -1, {5, 6}), refer(R, 1, 12, -1, {2, 2});
     refer(R, 2, 10, -1, {7, 7}), refer(R, 2, 11, -1, {5, 6}), refer(R, 2, 12, -1, {0, 2});
   }},
  // A shell thickness carries a geometry number as every section does.
  {"ShellThicknessHoldsAGeometryNumber",
   [](Recs& R) {
     drop_record(R, "GPIPE", 7);
     R.push_back({"GELTH", {7, 0.02f, 0}});
   }},
  // A set record of one member whose last line the writer pads with zeros beyond its count.
  {"SetPaddedBeyondItsCount",
   [](Recs& R) {
     R.push_back({"GSETMEMB", {12, 1, 2, 0, 1}});
   }},
  // Zeros within a set record's count (12 words: element 1 and six zeros) are members that no
  // element is: the record is named, its count in doubt.
  {"SetZerosWithinItsCount",
   [](Recs& R) {
     R.push_back({"GSETMEMB", {12, 1, 2, 0, 1, 0, 0, 0, 0, 0, 0}});
   },
   "Set (number 12) of T1.FEM has member 0 (internal):",
   "no GELMNT1 record holds it.",
   "GSETMEMB record {21/22} may be larger than the members written, or the record after it was "
   "taken in."},
  {"ConceptsHeld", concept_of_both_beams},
  {"SectionMissing",
   [](Recs& R) { drop_record(R, "GPIPE", 7); },
   "Element 501 (internal 1) of T1.FEM gives geometry number 7:",
   SECTIONS},
  {"SectionPerNodeMissing",
   [](Recs& R) {
     refer(R, 1, 10, -1, {9, 7});
   },
   "Element 501 (internal 1) of T1.FEM gives geometry number 9:",
   SECTIONS},
  {"ElementMissing",
   [](Recs& R) { drop_record(R, "GELMNT1", 2); },
   "A GELREF1 record of T1.FEM gives element 2 (internal):",
   "no GELMNT1 record holds it."},
  // Element 2 within the count of the GELMNT1 records: its GELREF1 is named, not the count.
  {"ElementOfAGelrefWithinTheCountMissing",
   element_given_twice,
   "A GELREF1 record of T1.FEM gives element 2 (internal):",
   "no GELMNT1 record holds it."},
  // The same without a GELREF1 of element 2: the last number of the count is checked.
  {"LastCountedElementMissing",
   [](Recs& R) {
     element_given_twice(R);
     drop_record(R, "GELREF1", 2);
   },
   "Element 2 (internal) of T1.FEM is within the count of its records:",
   "no GELMNT1 record holds it."},
  {"ElementTypeZero",
   [](Recs& R) { find_record(R, "GELMNT1", 2).values[2] = 0; },
   "Element 502 (internal 2) of T1.FEM gives element type 0:",
   "the element table holds no such type."},
  {"ElementTypeTheTableLacks",
   [](Recs& R) { find_record(R, "GELMNT1", 1).values[2] = 4; },
   "Element 501 (internal 1) of T1.FEM gives element type 4:",
   "the element table holds no such type."},
  // Of such a type, the words after it are read by no one (their number is the type's): a
  // fraction in word 6 is not refused as a node number, the type is.
  {"ElementTypeTheTableLacksWithAFractionAfterIt",
   [](Recs& R) {
     Rec& e = find_record(R, "GELMNT1", 1);
     e.values[2] = 99;
     e.values[4] = 1.5f;
   },
   "Element 501 (internal 1) of T1.FEM gives element type 99:",
   "the element table holds no such type."},
  // Nothing to load: every load would be 0.
  {"NoElement",
   [](Recs& R) {
     drop_record(R, "GELMNT1", 1), drop_record(R, "GELMNT1", 2);
     drop_record(R, "GELREF1", 1), drop_record(R, "GELREF1", 2);
   },
   "Model file T1.FEM gives no element to load:",
   "no GELMNT1 record holds one."},
  {"IdentThenIend",
   [](Recs& R) { R.resize(1); },
   "Model file T1.FEM gives no element to load:",
   "no GELMNT1 record holds one."},
  {"ReferencesMissing",
   [](Recs& R) { drop_record(R, "GELREF1", 2); },
   "Element 502 (internal 2) of T1.FEM is a beam without references:",
   "no GELREF1 record holds it."},
  {"CoordinatesMissing",
   [](Recs& R) { drop_record(R, "GCOORD", 3); },
   "Element 502 (internal 2) of T1.FEM uses node 3 (internal):",
   "no GCOORD record holds it."},
  // The node's coordinates stay, as a stray node's.
  {"NodeMissing",
   [](Recs& R) { drop_record(R, "GNODE", 3); },
   "Element 502 (internal 2) of T1.FEM uses node 3 (internal):",
   "no GNODE record holds it."},
  // A node no element uses: the load stage reads it all the same.
  {"UnusedNodeWithoutCoordinates",
   [](Recs& R) {
     R.push_back({"GNODE", {104, 4, 6, 0}});
   },
   "Node 4 (internal) of T1.FEM is within the count of its records:",
   "no GCOORD record holds it."},
  {"UnitVectorMissing",
   [](Recs& R) { refer(R, 2, 13, 4); },
   "Element 502 (internal 2) of T1.FEM gives unit vector 4:",
   "no GUNIVEC record holds it."},
  // Its list after those of the negative geometry and eccentricity numbers: a check reading
  // the wrong word would find 3 or 2.
  {"UnitVectorPerNodeMissing",
   [](Recs& R) {
     refer(R, 1, 10, -1, {7, 7}), refer(R, 1, 12, -1, {2, 2}), refer(R, 1, 13, -1, {5, 3});
   },
   "Element 501 (internal 1) of T1.FEM gives unit vector 5:",
   "no GUNIVEC record holds it."},
  // A listed unit vector 0 is a reference (the member axes read it), unlike a word 13 of 0.
  {"UnitVectorListedZero",
   [](Recs& R) {
     refer(R, 1, 13, -1, {0, 3});
   },
   "Element 501 (internal 1) of T1.FEM gives unit vector 0:",
   "no GUNIVEC record holds it."},
  {"EccentricityMissing",
   [](Recs& R) { refer(R, 1, 12, 5); },
   "Element 501 (internal 1) of T1.FEM gives eccentricity 5:",
   "no GECCEN record holds it."},
  // The lowest eccentricity number is one.
  {"EccentricityOneMissing",
   [](Recs& R) { refer(R, 2, 12, 1); },
   "Element 502 (internal 2) of T1.FEM gives eccentricity 1:",
   "no GECCEN record holds it."},
  {"EccentricityOfTheSecondEndMissing",
   [](Recs& R) {
     refer(R, 2, 10, -1, {7, 7}), refer(R, 2, 12, -1, {2, 6});
   },
   "Element 502 (internal 2) of T1.FEM gives eccentricity 6:",
   "no GECCEN record holds it."},
  {"SetElementMissing",
   [](Recs& R) {
     R.push_back({"GSETMEMB", {1, 1, 2, 0, 1, 9}});
   },
   "Set (number 1) of T1.FEM has member 9 (internal):",
   "no GELMNT1 record holds it."},
  {"SetFirstMemberMissing",
   [](Recs& R) {
     R.push_back({"GSETMEMB", {3, 1, 2, 0, 9, 1}});
   },
   "Set (number 3) of T1.FEM has member 9 (internal):",
   "no GELMNT1 record holds it."},
  {"SetNodeMissing",
   [](Recs& R) {
     R.push_back({"GSETMEMB", {4, 1, 1, 0, 3, 4}});
   },
   "Set (number 4) of T1.FEM has member 4 (internal):",
   "no GNODE record holds it."},
  // A set longer than the reading's buffer: its last member is checked too.
  {"LongSetLastMemberMissing",
   [](Recs& R) {
     std::vector<float> v = {1, 1, 1, 0};
     v.insert(v.end(), 3000, 2.f);
     v.push_back(5);
     R.push_back({"GSETMEMB", v});
   },
   "Set (number 1) of T1.FEM has member 5 (internal):",
   "no GNODE record holds it."},
  {"MeshConceptMissing",
   [](Recs& R) {
     concept_of_both_beams(R);
     R.push_back({"SCONMESH", {41, 1, 2, 1, 1}});
   },
   "A SCONMESH record of T1.FEM gives concept 41:",
   "no SCONCEPT record holds it."},
  {"MeshElementMissing",
   [](Recs& R) {
     concept_of_both_beams(R);
     R.push_back({"SCONCEPT", {41, 1, 0, 0}});
     R.push_back({"SCONMESH", {41, 1, 2, 3, 1, 0, 9}});
   },
   "Concept 41 of T1.FEM has member 9 (internal):",
   "no GELMNT1 record holds it."},
  // A mesh longer than the reading's buffer: its last element is checked too.
  {"LongMeshLastElementMissing",
   [](Recs& R) {
     concept_of_both_beams(R);
     std::vector<float> v = {42, 1, 2, 3001};
     v.insert(v.end(), 3000, 2.f);
     v.push_back(6);
     R.push_back({"SCONCEPT", {42, 1, 0, 0}});
     R.push_back({"SCONMESH", v});
   },
   "Concept 42 of T1.FEM has member 6 (internal):",
   "no GELMNT1 record holds it."},
  {"PropertyListConceptMissing",
   [](Recs& R) {
     concept_of_both_beams(R);
     R.push_back({"SCONPLIS", {43, 1, 1, 8}});
   },
   "A SCONPLIS record of T1.FEM gives concept 43:",
   "no SCONCEPT record holds it."},
  {"PropertySelectorMissing",
   [](Recs& R) {
     concept_of_both_beams(R);
     find_record(R, "SCONPLIS", 40).values[3] = 9;
   },
   "Concept 40 of T1.FEM gives property selector 9:",
   "no SPROSELE record holds it."},
  {"PropertyMissing",
   [](Recs& R) {
     concept_of_both_beams(R);
     drop_record(R, "SPROHYDR", 3);
   },
   "Property selector 8 of T1.FEM gives SPROHYDR 3:",
   "no SPROHYDR record holds it."},
};

// Transformations of a superelement in its parent, as GELMNT2 words 6-17.
const std::vector<float> TURNED = {0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0};
const std::vector<float> SHIFTED = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, -20, 0};

// The fixture: a model written as files, loaded and checked.
class ReferenceCheck : public model_test::ModelTest {
protected:
  void SetUp() override
  {
    ModelTest::SetUp();
    input::EXECTL.IMODE = 1;
  }
  //! Loads the model whose top is T1.FEM, written before, and checks its references: the
  //! check's IERR, or the loading's when it failed (LOADED false). The lines they listed in LIS.
  int load_and_check(bool& LOADED, std::vector<std::string>& LIS)
  {
    new_lines();
    int ierr = 0;
    interface::GEOSIN("", 1, 1, UNIT, ierr);
    LOADED = ierr == 0;
    if (LOADED) {
      interface::GEOSET("", 1, 1, ierr);
      EXPECT_EQ(ierr, 0);
      new_lines(); // the DATE listing of GEOSET
      interface::check_model_references(ierr);
    }
    LIS = new_lines();
    return ierr;
  }
  //! Writes RECS as T1.FEM in the form asked, with whole continuations of four words in each
  //! GELREF1 (the words after the lists are read by no one), loads and checks it.
  int check(Recs RECS, bool FORMATTED, std::vector<std::string>& LIS)
  {
    for (Rec& r : RECS)
      while (r.name == "GELREF1" && r.values.size() % 4 != 0)
        r.values.push_back(0);
    EXPECT_EQ(write_model_file("T1.FEM", FORMATTED, RECS), 0);
    bool loaded = false;
    const int ierr = load_and_check(loaded, LIS);
    EXPECT_TRUE(loaded);
    return ierr;
  }
};

class ModelReferences
  : public ReferenceCheck
  , public ::testing::WithParamInterface<Damage> {};

// Each case in a fixture of its own, the way a run loads one model.
TEST_P(ModelReferences, EachReferenceTheLoadsUseIsHeldOrTheModelIsRefused)
{
  const Damage& d = GetParam();
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(std::string(d.name) + (formatted ? ", formatted" : ", unformatted"));
    Recs recs = frame();
    d.edit(recs);
    std::vector<std::string> lis;
    const int ierr = check(recs, formatted, lis);
    if (d.first.empty()) {
      EXPECT_EQ(ierr, 0);
      EXPECT_TRUE(lis.empty()) << lis.front();
      continue;
    }
    EXPECT_EQ(ierr, -1);
    // The message module's two lines, the first with its severity's mark before the text; a
    // third, wrapped at 80 columns, where one follows.
    if (d.third.empty())
      ASSERT_EQ(lis.size(), 2u);
    else
      ASSERT_GT(lis.size(), 2u);
    EXPECT_NE(lis[0].find(model_test::placed(d.first, formatted)), std::string::npos) << lis[0];
    EXPECT_NE(lis[1].find(d.second), std::string::npos) << lis[1];
    // An unformatted file holds no blank field: its refusals never say that a word may be one.
    for (const std::string& l : lis)
      EXPECT_TRUE(formatted || l.find("(or blank)") == std::string::npos) << l;
    if (!d.third.empty()) {
      std::string rest;
      for (std::size_t k = 2; k < lis.size(); ++k)
        rest += " " + lis[k].substr(std::min(lis[k].find_first_not_of(' '), lis[k].size()));
      const std::string third = model_test::placed(d.third, formatted);
      EXPECT_NE(rest.find(third), std::string::npos) << rest << "\n" << third;
    }
  }
}

// Every record type to which the record directory gives a section key holds the beams'
// geometry number 7 in place of the pipe, whatever GEOSEC reads of it (a section without a
// diameter makes a general beam). TSLAYER, a name record with text lines, is left out here.
class SectionRecords
  : public ReferenceCheck
  , public ::testing::WithParamInterface<const char*> {};

TEST_P(SectionRecords, HoldTheGeometryNumberOfABeam)
{
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    Recs recs = frame();
    drop_record(recs, "GPIPE", 7);
    // As many values as the geometry lookup reads of any section (a GUSYI's 9).
    recs.push_back({GetParam(), {7, 0.5f, 0.02f, 0.3f, 0.02f, 0.3f, 0.02f, 0.3f, 0.02f}});
    std::vector<std::string> lis;
    EXPECT_EQ(check(recs, formatted, lis), 0);
    EXPECT_TRUE(lis.empty()) << lis.front();
  }
}

INSTANTIATE_TEST_SUITE_P(Directory,
                         SectionRecords,
                         ::testing::Values("GELTH",
                                           "GBEAMG",
                                           "GIORH",
                                           "GUSYI",
                                           "GCHAN",
                                           "GBOX",
                                           "GPIPE",
                                           "GBARM",
                                           "GTONP",
                                           "GDOBO",
                                           "GLSEC",
                                           "GIORHR",
                                           "GCHANR",
                                           "GLSECR",
                                           "GSLAYER",
                                           "GSLPLATE",
                                           "GSLSTIFF",
                                           "GSEPSPEC",
                                           "GECC"),
                         test_support::CaseName());

// Hierarchies: the superelement that holds each listed occurrence's data is checked, found by
// the data it holds, and its file named.
class HierarchyReferences : public ReferenceCheck {
protected:
  // The frame as the file of superelement type TYPE, in the unformatted form; without its GPIPE
  // when DAMAGED.
  void leaf(int TYPE, bool DAMAGED)
  {
    Recs child = frame();
    child[0] = {"IDENT", {1, static_cast<float>(TYPE), 0}};
    if (DAMAGED)
      drop_record(child, "GPIPE", 7);
    ASSERT_EQ(write_model_file("T" + std::to_string(TYPE) + ".FEM", false, child), 0);
  }
  //! Loads and checks: refused naming element 501 of FILE when DAMAGED, else passed.
  void expect_refused_if(bool DAMAGED, const std::string& FILE)
  {
    bool loaded = false;
    std::vector<std::string> lis;
    const int ierr = load_and_check(loaded, lis);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ierr, DAMAGED ? -1 : 0);
    ASSERT_EQ(lis.size(), DAMAGED ? 2u : 0u);
    if (DAMAGED) {
      EXPECT_NE(lis[0].find("Element 501 (internal 1) of " + FILE + " gives geometry number 7:"),
                std::string::npos)
        << lis[0];
    }
  }
};

// The top (T1.FEM) holds two occurrences of type 5, whose file (T5.FEM) holds the frame; it is
// checked as the superelement holding both occurrences' data, and the message names its file.
TEST_F(HierarchyReferences, TheFileOfTheOccurrencesDataIsCheckedAndNamed)
{
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "without its GPIPE" : "whole");
    ASSERT_EQ(write_model_file("T1.FEM",
                               true,
                               {{"IDENT", {2, 1, 0}},
                                {"GELMNT2", model_test::connection(1, 5, TURNED)},
                                {"GELMNT2", model_test::connection(2, 5, SHIFTED)}}),
              0);
    leaf(5, damaged);
    expect_refused_if(damaged, "T5.FEM");
  }
}

// Three levels: the top (level 3) holds type 7 (level 2) and type 6; type 7 holds type 5
// twice. The level-1 occurrences, in the walk's order, are the two of type 5 (hierarchy
// references 4 and 5) and the one of type 6 (reference 3): a check that took the occurrences'
// places for their references would look at the top and type 7 and miss type 5's file.
TEST_F(HierarchyReferences, EachLevelOneFileOfADeeperHierarchyIsChecked)
{
  for (const int damaged : {0, 5, 6}) {
    SCOPED_TRACE("damaged: " + std::to_string(damaged));
    ASSERT_EQ(write_model_file("T1.FEM",
                               true,
                               {{"IDENT", {3, 1, 0}},
                                {"GELMNT2", model_test::connection(1, 7, SHIFTED)},
                                {"GELMNT2", model_test::connection(2, 6, TURNED)}}),
              0);
    ASSERT_EQ(write_model_file("T7.FEM",
                               true,
                               {{"IDENT", {2, 7, 0}},
                                {"GELMNT2", model_test::connection(1, 5, TURNED)},
                                {"GELMNT2", model_test::connection(2, 5, SHIFTED)}}),
              0);
    leaf(5, damaged == 5);
    leaf(6, damaged == 6);
    expect_refused_if(damaged != 0, "T" + std::to_string(damaged) + ".FEM");
  }
}

// A top file that holds the hierarchy (HIERARCH and HSUPTRAN records): occurrences 2 and 3 of
// type 5, then 4 of type 6, one file read per type (references 2 and 4). A check that looked a
// superelement up by its place, in the listing or among those read, would miss type 6's file.
TEST_F(HierarchyReferences, AFileThatHoldsTheHierarchyHasEachTypesFileChecked)
{
  for (const int damaged : {0, 5, 6}) {
    SCOPED_TRACE("damaged: " + std::to_string(damaged));
    ASSERT_EQ(write_model_file("T1.FEM", true, hierarchy_holding_top()), 0);
    leaf(5, damaged == 5);
    leaf(6, damaged == 6);
    expect_refused_if(damaged != 0, "T" + std::to_string(damaged) + ".FEM");
  }
}

// A type's file missing under a top that holds the hierarchy: the other files were read and the
// occurrences of that type loaded with no elements. The loading is refused, the file named.
TEST_F(HierarchyReferences, AFileThatHoldsTheHierarchyIsRefusedWithoutATypesFile)
{
  for (const int missing : {5, 6}) {
    SCOPED_TRACE("missing: " + std::to_string(missing));
    ASSERT_EQ(write_model_file("T1.FEM", true, hierarchy_holding_top()), 0);
    leaf(11 - missing, false);
    std::filesystem::remove("T" + std::to_string(missing) + ".FEM");
    bool loaded = true;
    std::vector<std::string> lis;
    EXPECT_EQ(load_and_check(loaded, lis), -1);
    EXPECT_FALSE(loaded);
    const auto said = [&](const std::string& TEXT) {
      return std::any_of(lis.begin(), lis.end(), [&](const std::string& l) {
        return l.find(TEXT) != std::string::npos;
      });
    };
    EXPECT_TRUE(said("Cannot read T" + std::to_string(missing) + ".FEM"));
    EXPECT_TRUE(said("GEOSIN: Error from QEFSIN, IERR =   -1"));
  }
}

INSTANTIATE_TEST_SUITE_P(Damages,
                         ModelReferences,
                         ::testing::ValuesIn(DAMAGES),
                         test_support::CaseName());

} // namespace

} // namespace interface_model_references_test
