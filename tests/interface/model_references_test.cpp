// model_references_test.cpp: the check of the references between a loaded model's records
// (check_model_references) on a frame of two pipe beams written as a model file, formatted and
// unformatted, whole and with one record taken away or one number changed, as a record
// swallowed by a short one before it leaves them: each damage refused by the element or set,
// the number and the record kind that should hold it; what the load stage does not use (a
// material, a node coordinate no GNODE record lists, a non-beam's references) passed over; in a
// hierarchy, the file of the occurrences' data checked and named.
#include "interface/model_references.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "input/blocks/exectl.h"
#include "interface/geometry.h"
#include "model_support.h"
#include "platform/recio.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace interface_model_references_test {

namespace {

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

// The record of NAME whose word 2 (the first value) is FIRST, or whose internal number (word 3)
// is FIRST for GNODE and GELMNT1.
Rec& record(Recs& R, const std::string& NAME, float FIRST)
{
  const std::size_t k = NAME == "GNODE" || NAME == "GELMNT1" ? 1 : 0;
  const auto at = std::find_if(R.begin(), R.end(), [&](const Rec& r) {
    return r.name == NAME && r.values.size() > k && r.values[k] == FIRST;
  });
  EXPECT_NE(at, R.end()) << NAME << " " << FIRST;
  return *at;
}

void remove(Recs& R, const std::string& NAME, float FIRST)
{
  const Rec& r = record(R, NAME, FIRST);
  R.erase(R.begin() + (&r - R.data()));
}

// Sets GELREF1 word K (2 .. 13) of element E, and appends LIST after word 13 (and the lists
// before it).
void refer(Recs& R, float E, int K, float V, const std::vector<float>& LIST = {})
{
  Rec& r = record(R, "GELREF1", E);
  r.values[static_cast<std::size_t>(K - 2)] = V;
  r.values.insert(r.values.end(), LIST.begin(), LIST.end());
}

struct Damage {
  const char* name;
  std::function<void(Recs&)> edit;
  // The two lines of the refusal; both empty: the model passes.
  std::string first{};
  std::string second{};
};

const std::string SECTIONS = "no beam section record holds it.";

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
     record(R, "GELMNT1", 2).values[2] = 2;
     remove(R, "GELREF1", 2);
   }},
  {"SectionMissing",
   [](Recs& R) { remove(R, "GPIPE", 7); },
   "Element 501 (internal 1) of T1.FEM gives geometry number 7:",
   SECTIONS},
  // A record that carries a geometry number but is no beam section the loads read.
  {"SectionOfAShell",
   [](Recs& R) {
     remove(R, "GPIPE", 7);
     R.push_back({"GELTH", {7, 0.02f, 0}});
   },
   "Element 501 (internal 1) of T1.FEM gives geometry number 7:",
   SECTIONS},
  {"SectionPerNodeMissing",
   [](Recs& R) {
     refer(R, 1, 10, -1, {9, 7});
   },
   "Element 501 (internal 1) of T1.FEM gives geometry number 9:",
   SECTIONS},
  {"ElementMissing",
   [](Recs& R) { remove(R, "GELMNT1", 2); },
   "A GELREF1 record of T1.FEM gives element 2 (internal):",
   "no GELMNT1 record holds it."},
  {"ReferencesMissing",
   [](Recs& R) { remove(R, "GELREF1", 2); },
   "Element 502 (internal 2) of T1.FEM is a beam without references:",
   "no GELREF1 record holds it."},
  {"CoordinatesMissing",
   [](Recs& R) { remove(R, "GCOORD", 3); },
   "Element 502 (internal 2) of T1.FEM uses node 3 (internal):",
   "no GCOORD record holds it."},
  // The node's coordinates stay, as a stray node's.
  {"NodeMissing",
   [](Recs& R) { remove(R, "GNODE", 3); },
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
  {"EccentricityMissing",
   [](Recs& R) { refer(R, 1, 12, 5); },
   "Element 501 (internal 1) of T1.FEM gives eccentricity 5:",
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
};

class ModelReferences
  : public model_test::ModelTest
  , public ::testing::WithParamInterface<Damage> {
protected:
  void SetUp() override
  {
    ModelTest::SetUp();
    input::EXECTL.IMODE = 1;
  }
  //! The listing's lines written since the last call.
  std::vector<std::string> new_lines()
  {
    platform::flush(6);
    const std::string all = test_support::read_bytes(dir_ / "KAVEL.LIS");
    std::vector<std::string> lines;
    std::size_t at = std::min(read_, all.size());
    for (std::size_t end; (end = all.find('\n', at)) != std::string::npos; at = end + 1)
      lines.push_back(all.substr(at, end - at));
    read_ = at;
    return lines;
  }
  std::size_t read_ = 0;
};

// Each case in a fixture of its own, the way a run loads one model.
TEST_P(ModelReferences, EachReferenceTheLoadsUseIsHeldOrTheModelIsRefused)
{
  const Damage& d = GetParam();
  {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::string(d.name) + (formatted ? ", formatted" : ", unformatted"));
      Recs recs = frame();
      d.edit(recs);
      // Whole continuations of four: the words after the lists are read by no one.
      for (Rec& r : recs)
        while (r.name == "GELREF1" && r.values.size() % 4 != 0)
          r.values.push_back(0);
      ASSERT_EQ(write_model_file("T1.FEM", formatted, recs), 0);
      int ierr = 0;
      interface::GEOSIN("", 1, 1, UNIT, ierr);
      ASSERT_EQ(ierr, 0);
      interface::GEOSET("", 1, 1, ierr);
      ASSERT_EQ(ierr, 0);
      new_lines();
      interface::check_model_references(ierr);
      const std::vector<std::string> lis = new_lines();
      if (d.first.empty()) {
        EXPECT_EQ(ierr, 0);
        EXPECT_TRUE(lis.empty()) << lis.front();
        continue;
      }
      EXPECT_EQ(ierr, -1);
      // The message module's lines, the first with its severity's mark before the text; a
      // missing section names the section records that could hold it on a third.
      const bool section = d.second == SECTIONS;
      ASSERT_EQ(lis.size(), section ? 3u : 2u);
      EXPECT_NE(lis[0].find(d.first), std::string::npos) << lis[0];
      EXPECT_NE(lis[1].find(d.second), std::string::npos) << lis[1];
      if (section) {
        EXPECT_NE(lis[2].find("GBARM, GIORH, GUSYI, GCHAN, GBOX, GPIPE, GLSEC or GBEAMG"),
                  std::string::npos)
          << lis[2];
      }
    }
  }
}

// A hierarchy: the top (T1.FEM) holds two occurrences of type 5, whose file (T5.FEM) holds the
// frame; it is checked once, as the superelement holding both occurrences' data, and the
// message names its file.
class HierarchyReferences : public model_test::ModelTest {};

TEST_F(HierarchyReferences, TheFileOfTheOccurrencesDataIsCheckedAndNamed)
{
  input::EXECTL.IMODE = 1;
  const std::vector<float> TURNED = {0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0};
  const std::vector<float> SHIFTED = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, -20, 0};
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "without its GPIPE" : "whole");
    ASSERT_EQ(write_model_file("T1.FEM",
                               true,
                               {{"IDENT", {2, 1, 0}},
                                {"GELMNT2", model_test::connection(1, 5, TURNED)},
                                {"GELMNT2", model_test::connection(2, 5, SHIFTED)}}),
              0);
    Recs child = frame();
    child[0] = {"IDENT", {1, 5, 0}};
    if (damaged)
      remove(child, "GPIPE", 7);
    ASSERT_EQ(write_model_file("T5.FEM", false, child), 0);
    int ierr = 0;
    interface::GEOSIN("", 1, 1, UNIT, ierr);
    ASSERT_EQ(ierr, 0);
    interface::GEOSET("", 1, 1, ierr);
    ASSERT_EQ(ierr, 0);
    interface::check_model_references(ierr);
    EXPECT_EQ(ierr, damaged ? -1 : 0);
    EXPECT_EQ(listed("Element 501 (internal 1) of T5.FEM gives geometry number 7:"), damaged);
  }
}

INSTANTIATE_TEST_SUITE_P(Damages,
                         ModelReferences,
                         ::testing::ValuesIn(DAMAGES),
                         test_support::CaseName());

} // namespace

} // namespace interface_model_references_test
