// model_load_test.cpp: whole models loaded from model files written by the test, formatted and
// unformatted: a single superelement and a two-level hierarchy with a rotated child, served in
// global axes with external numbers apart from internal ones; the model's extent in global z;
// the hierarchies the loader refuses (a type inside itself, a type that cannot name a file, a
// missing file, a file without IEND); the driver's model-reading step.
#include "interface/model_load.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "input/blocks/exectl.h"
#include "interface/geometry.h"
#include "interface/geomod.h"
#include "interface/model_files.h"
#include "model_support.h"
#include "support/case_names.h"

namespace interface_model_load_test {

namespace {

using model_test::connection;
using model_test::Rec;

constexpr int UNIT = 4;

// A vertical pile as in the geometry tests; internal numbers 1, 2, external 101, 102, 501.
std::vector<Rec> pile(int ITYPE)
{
  return {{"IDENT", {1, static_cast<float>(ITYPE), 0}},
          {"GNODE", {101, 1, 6, 0}},
          {"GNODE", {102, 2, 6, 0}},
          {"GCOORD", {1, 3, 4, -50}},
          {"GCOORD", {2, 3, 4, 10}},
          {"GELMNT1", {501, 1, 15, 0, 1, 2}},
          {"GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}},
          {"GPIPE", {7, 0.9f, 1.0f, 0.05f}}};
}

// Child 1 rotated (local x = global y, origin at (10, 0, 0)), child 2 shifted to (0, 20, 0).
const std::vector<float> ROTATED = {0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0};
const std::vector<float> SHIFTED = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, -20, 0};

class Loading : public model_test::ModelTest {
protected:
  void SetUp() override
  {
    ModelTest::SetUp();
    input::EXECTL.IMODE = 1;
  }
  int load(int ISUP)
  {
    int ierr = 0;
    interface::GEOSIN("", ISUP, 1, UNIT, ierr);
    if (ierr == 0)
      interface::GEOSET("", 1, 1, ierr);
    return ierr;
  }
  std::array<float, 3> first_end()
  {
    int ielx = 0, ityp = 0, nenod = 0, inodx = 0;
    std::array<int, 27> nodes{};
    interface::GEOELE(1, ielx, ityp, nenod, nodes);
    EXPECT_EQ(ielx, 501);
    std::array<float, 3> xyz{};
    interface::GEONOD(nodes[0], inodx, xyz);
    EXPECT_EQ(inodx, 101);
    return xyz;
  }
};

TEST_F(Loading, TwoLevelHierarchyInBothFormsInGlobalAxes)
{
  for (const bool top_formatted : {true, false}) {
    SCOPED_TRACE(top_formatted ? "formatted top" : "unformatted top");
    ASSERT_EQ(write_model_file("T1.FEM",
                               top_formatted,
                               {{"IDENT", {2, 1, 0}},
                                {"GELMNT2", connection(1, 5, ROTATED)},
                                {"GELMNT2", connection(2, 5, SHIFTED)}}),
              0);
    ASSERT_EQ(write_model_file("T5.FEM", !top_formatted, pile(5)), 0);
    ASSERT_EQ(load(1), 0);
    int ntypes = 0;
    interface::GEONTY(ntypes);
    EXPECT_EQ(ntypes, 1);
    int isetyp = 0, nsel = 0, nbelm = 0, nnod = 0, nload = 0;
    interface::GEOSEL(1, isetyp, nsel, nbelm, nnod, nload);
    EXPECT_EQ(isetyp, 5);
    EXPECT_EQ(nsel, 2);
    EXPECT_EQ(nbelm, 1);
    EXPECT_EQ(nnod, 2);
    // Hand-computed: local (3, 4, -50) of the rotated child is global (10 - 4, 3, -50).
    interface::GEOCUR(1, 1);
    const auto a = first_end();
    EXPECT_NEAR(a[0], 6.f, 2e-5f); // small integers through one 4 x 4 inverse
    EXPECT_NEAR(a[1], 3.f, 2e-5f);
    EXPECT_NEAR(a[2], -50.f, 2e-5f);
    interface::GEOCUR(1, 2);
    EXPECT_EQ(first_end(), (std::array<float, 3>{3, 24, -50}));
  }
}

// The model's extent in global z, which the reading's extents of each superelement's nodes give,
// is that of every node of every occurrence as GEONOD gives them, to the bit: occurrences turned
// about the vertical, lifted and upside down (the extent's ends) or tilted (node by node), three
// levels deep, a node no element uses, a node's coordinates written twice, which the database takes
// once (one of other coordinates is refused: model_record_shape_test.cpp), and the coordinates of a
// node the model does not list (internal node 3 in no GNODE record), upright and tilted: no part of
// the structure. Each case in both forms.
struct ModelFile {
  const char* name;
  std::vector<Rec> recs;
};
struct ExtentCase {
  const char* name;
  std::vector<ModelFile> files; // the top first, T1.FEM
  float zmin;                   // hand-computed
  float zmax;
};
void PrintTo(const ExtentCase& C, std::ostream* OS)
{
  *OS << C.name;
}

std::vector<ExtentCase> extent_cases()
{
  const float c = std::cos(0.5235988f); // 30 degrees about x
  const float s = std::sin(0.5235988f);
  const std::vector<float> TILTED = {1, 0, 0, 0, c, -s, 0, s, c, 0, 0, 0};
  const std::vector<float> LIFTED = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -5};    // z + 5
  const std::vector<float> FLIPPED = {1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 20}; // 20 - z
  const auto with = [](std::vector<Rec> R, const std::vector<Rec>& MORE) {
    R.insert(R.end(), MORE.begin(), MORE.end());
    return R;
  };
  const std::vector<ModelFile> tilted_top = {
    {"T1.FEM", {{"IDENT", {2, 1, 0}}, {"GELMNT2", connection(1, 5, TILTED)}}}};
  const auto tilted = [&](std::vector<Rec> PILE) {
    std::vector<ModelFile> f = tilted_top;
    f.push_back({"T5.FEM", std::move(PILE)});
    return f;
  };
  return {
    {"one superelement", {{"T1.FEM", pile(1)}}, -50, 10},
    {"a node no element uses",
     {{"T1.FEM", with(pile(1), {{"GNODE", {103, 3, 6, 0}}, {"GCOORD", {3, 0, 0, 80}}})}},
     -50,
     80},
    {"a node written twice", {{"T1.FEM", with(pile(1), {{"GCOORD", {2, 3, 4, 10}}})}}, -50, 10},
    {"a node the model does not list",
     {{"T1.FEM", with(pile(1), {{"GCOORD", {3, 0, 0, 80}}})}},
     -50,
     10},
    {"turned, lifted and upside down",
     {{"T1.FEM",
       {{"IDENT", {2, 1, 0}},
        {"GELMNT2", connection(1, 5, ROTATED)},
        {"GELMNT2", connection(2, 5, LIFTED)},
        {"GELMNT2", connection(3, 5, FLIPPED)}}},
      {"T5.FEM", pile(5)}},
     -50,
     70},
    // Local (3, 4, z) is global z = 4 sin 30 + z cos 30.
    {"tilted", tilted(pile(5)), 2 - 50 * 0.8660254f, 2 + 10 * 0.8660254f},
    {"tilted, with a node the model does not list",
     tilted(with(pile(5), {{"GCOORD", {3, 0, 0, -200}}})),
     2 - 50 * 0.8660254f,
     2 + 10 * 0.8660254f},
    {"three levels",
     {{"T1.FEM", {{"IDENT", {3, 1, 0}}, {"GELMNT2", connection(1, 2, LIFTED)}}},
      {"T2.FEM", {{"IDENT", {2, 2, 0}}, {"GELMNT2", connection(1, 5, FLIPPED)}}},
      {"T5.FEM", pile(5)}},
     15,
     75},
  };
}

class ZExtent
  : public Loading
  , public ::testing::WithParamInterface<ExtentCase> {};

TEST_P(ZExtent, IsThatOfEveryNodeOfEveryOccurrence)
{
  const ExtentCase& k = GetParam();
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    for (const ModelFile& f : k.files)
      ASSERT_EQ(write_model_file(f.name, formatted, f.recs), 0);
    ASSERT_EQ(load(1), 0);
    const auto [zmin, zmax] = model_test::checked_z_extent();
    EXPECT_NEAR(zmin, k.zmin, 1e-4f); // through 4 x 4 inverses
    EXPECT_NEAR(zmax, k.zmax, 1e-4f);
  }
}
INSTANTIATE_TEST_SUITE_P(Models,
                         ZExtent,
                         ::testing::ValuesIn(extent_cases()),
                         test_support::CaseName());

TEST_F(Loading, OneSuperelementFromAnUnformattedFile)
{
  ASSERT_EQ(write_model_file("T12.FEM", false, pile(12)), 0);
  ASSERT_EQ(load(12), 0);
  int isetyp = 0, nsel = 0, nbelm = 0, nnod = 0, nload = 0;
  interface::GEOSEL(1, isetyp, nsel, nbelm, nnod, nload);
  EXPECT_EQ(isetyp, 12);
  EXPECT_EQ(nsel, 1);
  interface::GEOCUR(1, 1);
  EXPECT_EQ(first_end(), (std::array<float, 3>{3, 4, -50}));
}

TEST_F(Loading, RefusedHierarchiesFailWithAMessage)
{
  struct Case {
    const char* name;
    std::vector<Rec> top;
    std::vector<Rec> child; // T2.FEM when not empty
    const char* text;
  };
  const std::vector<Case> cases = {
    {"a type inside itself",
     {{"IDENT", {2, 1, 0}}, {"GELMNT2", connection(1, 1, SHIFTED)}},
     {},
     "Record GELMNT2 at line 2 of T1.FEM gives superelement type 1:"},
    {"a type no file name holds",
     {{"IDENT", {2, 1, 0}}, {"GELMNT2", connection(1, 100000000, SHIFTED)}},
     {},
     "Record GELMNT2 at line 2 of T1.FEM gives superelement type 100000000:"},
    {"a missing child file",
     {{"IDENT", {2, 1, 0}}, {"GELMNT2", connection(1, 5, SHIFTED)}},
     {},
     "Cannot read T5.FEM"},
    // The child's connections skip sub-number 2 (its record swallowed by the one before it):
    // the message names the child's file and the sub-number no record holds.
    {"a child without its second connection",
     {{"IDENT", {3, 1, 0}}, {"GELMNT2", connection(1, 2, SHIFTED)}},
     {{"IDENT", {2, 2, 0}},
      {"GELMNT2", connection(1, 3, SHIFTED)},
      {"GELMNT2", connection(3, 3, SHIFTED)}},
     "Superelement 2 (sub-number) of T2.FEM is within the count of its records:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(write_model_file("T1.FEM", true, c.top), 0);
    if (!c.child.empty()) {
      ASSERT_EQ(write_model_file("T2.FEM", true, c.child), 0);
    }
    EXPECT_EQ(load(1), -1);
    EXPECT_TRUE(listed(c.text));
    EXPECT_TRUE(listed("GEOSIN: Error from QEFHIR"));
  }
}

TEST_F(Loading, AModelFileWithoutIendIsAnError)
{
  test_support::write_bytes(
    dir_ / "T3.FEM", "IDENT     1.00000000E+00  3.00000000E+00  0.00000000E+00  0.00000000E+00\n");
  EXPECT_EQ(load(3), -1);
  EXPECT_TRUE(listed("T3.FEM ends without an IEND record."));
}

// The file's end is no record: after a GNODE, which is read up to the next name, the end once
// named "ENDFILE" as the last record read, in doubt of its count. No record read by its count
// comes last here, so none is named.
TEST_F(Loading, TheEndOfAFileIsNoRecordInDoubt)
{
  test_support::write_bytes(
    dir_ / "T3.FEM",
    "IDENT     1.00000000E+00  3.00000000E+00  0.00000000E+00  0.00000000E+00\n"
    "GNODE     1.01000000E+02  1.00000000E+00  6.00000000E+00  0.00000000E+00\n");
  EXPECT_EQ(load(3), -1);
  EXPECT_TRUE(listed("T3.FEM ends without an IEND record."));
  EXPECT_FALSE(listed("ENDFILE"));
  EXPECT_FALSE(listed("The last record read,"));
}

TEST_F(Loading, TheDriversStepListsItsHeadingAndLoads)
{
  ASSERT_EQ(write_model_file("MT7.FEM", true, pile(7)), 0);
  input::EXECTL.FMOD = "M";
  input::EXECTL.ISETOP = 7;
  int ierr = 9;
  interface::GM1207(ierr);
  EXPECT_EQ(ierr, 0);
  int ntypes = 0;
  interface::GEONTY(ntypes);
  EXPECT_EQ(ntypes, 1);
  input::EXECTL.ISETOP = 8; // no such file
  interface::GM1207(ierr);
  EXPECT_EQ(ierr, -1);
  const std::vector<std::string> lis = listing();
  int headings = 0;
  bool failed = false;
  std::vector<int> named; // the heading each line naming the file read stands under
  for (const std::string& l : lis) {
    headings += l == " NAMES OF INPUT INTERFACE FILES READ:";
    failed = failed || l.find("ERROR FROM OPENING QEB MODEL DATABASES") != std::string::npos;
    if (l == "    MT7.FEM  FORMATTED")
      named.push_back(headings);
  }
  EXPECT_EQ(headings, 2);
  EXPECT_TRUE(failed);
  // The file read is named under the first heading, and not again under the second, where no
  // file was read.
  EXPECT_EQ(named, std::vector<int>{1});
}

} // namespace

} // namespace interface_model_load_test
