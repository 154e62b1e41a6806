// geometry_test.cpp: the geometry access over superelements put into the scratch database as
// their model files would put them: one superelement; a two-level hierarchy with a rotated
// child; occurrences that borrow the data of another of their type; the model's extent in global
// z; section dimensions of every kind; the failures that end the run; and the batch structure
// answering the same calls.
#include "interface/geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "input/blocks/batstr.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "interface/geomod.h"
#include "interface/hierarchy.h"
#include "interface/model_db.h"
#include "interface/queries.h"
#include "interface/reset.h"
#include "model_support.h"
#include "support/case_names.h"

namespace interface_geometry_test {

namespace {

using model_test::connection;
using model_test::Rec;

// A vertical pile: internal nodes 1, 2 (external 101, 102) at z = -50 and 10, beam 1 (external
// 501) between them with geometry number 7, a pipe of outer diameter 1.0, inner 0.9, wall 0.05.
std::vector<Rec> pile(int ITYPE, int LEVEL)
{
  return {{"IDENT", {static_cast<float>(LEVEL), static_cast<float>(ITYPE), 0}},
          {"GNODE", {101, 1, 6, 0}},
          {"GNODE", {102, 2, 6, 0}},
          {"GCOORD", {1, 3, 4, -50}},
          {"GCOORD", {2, 3, 4, 10}},
          {"GELMNT1", {501, 1, 15, 0, 1, 2}},
          {"GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}},
          {"GPIPE", {7, 0.9f, 1.0f, 0.05f}}};
}

const std::vector<float> ROTATED = {0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0};
const std::vector<float> SHIFTED = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, -20, 0};

class Geometry : public model_test::ModelTest {
protected:
  void SetUp() override
  {
    ModelTest::SetUp();
    open_database();
    input::EXECTL.IMODE = 1;
  }
  // What the loader does for the top: its HIERARCH.
  void top_hierarchy(int& NSUB)
  {
    std::array<float, 1024> rbuf{};
    int ierr = 0;
    interface::CREHIR(1, 1, 2, NSUB, 1024, rbuf, ierr);
    ASSERT_EQ(ierr, 0);
  }
  // A child occurrence: its records (none when RECS is empty), HIERARCH, HSUPTRAN, RSUPTRAN.
  void child(int PARENT, int REF, int ITYPE, int SIB, const std::vector<Rec>& RECS)
  {
    std::array<float, 1024> rbuf{};
    int ierr = 0;
    int nsub = 0;
    if (!RECS.empty()) {
      put_superelement(REF, RECS);
      interface::CREHIR(PARENT, REF, 100, nsub, 1024, rbuf, ierr);
      ASSERT_EQ(ierr, 0);
    } else { // no file of its own: the HIERARCH a hierarchy-holding file would bring
      std::array<float, 8> h{8,
                             static_cast<float>(REF),
                             static_cast<float>(ITYPE),
                             0,
                             1,
                             static_cast<float>(REF),
                             static_cast<float>(PARENT),
                             0};
      interface::store_with_top("HIERARCH", 8, h, ierr);
      ASSERT_EQ(ierr, 0);
    }
    interface::CREHSU(PARENT, REF, ITYPE, SIB, ierr);
    ASSERT_EQ(ierr, 0);
    interface::CRERSU(REF, "ALWAYS", ierr);
    ASSERT_EQ(ierr, 0);
  }
  void set(int& IERR) { interface::GEOSET("", 1, 1, IERR); }
  // Both ends of every member of the current occurrence, in global axes.
  std::vector<std::array<float, 3>> member_ends(int NBELM)
  {
    std::vector<std::array<float, 3>> out;
    for (int iel = 1; iel <= NBELM; ++iel) {
      int ielx = 0, ityp = 0, nenod = 0;
      std::array<int, 27> nodes{};
      interface::GEOELE(iel, ielx, ityp, nenod, nodes);
      for (int k = 0; k < std::min(nenod, 2); ++k) {
        int inodx = 0;
        std::array<float, 3> xyz{};
        interface::GEONOD(nodes[static_cast<std::size_t>(k)], inodx, xyz);
        out.push_back(xyz);
      }
    }
    return out;
  }
};

TEST_F(Geometry, OneSuperelementIsOneTypeWithOneOccurrenceInItsOwnAxes)
{
  put_superelement(1, pile(12, 1));
  int nsub = -1;
  top_hierarchy(nsub);
  EXPECT_EQ(nsub, 0);
  int ierr = -9;
  set(ierr);
  ASSERT_EQ(ierr, 0);
  int ntypes = 0;
  interface::GEONTY(ntypes);
  EXPECT_EQ(ntypes, 1);
  EXPECT_EQ(interface::GEOMOD.INDOCC(1), 1001);
  int isetyp = 0, nsel = 0, nbelm = 0, nnod = 0, nload = -1;
  interface::GEOSEL(1, isetyp, nsel, nbelm, nnod, nload);
  EXPECT_EQ(isetyp, 12);
  EXPECT_EQ(nsel, 1);
  EXPECT_EQ(nbelm, 1);
  EXPECT_EQ(nnod, 2);
  EXPECT_EQ(nload, 0);
  interface::GEOCUR(1, 1);
  // External and internal numbers differ: each query answers with the kind it is asked for.
  int ielx = 0, ityp = 0, nenod = 0;
  std::array<int, 2> nodes{};
  interface::GEOELE(1, ielx, ityp, nenod, nodes);
  EXPECT_EQ(ielx, 501);
  EXPECT_EQ(ityp, 15);
  EXPECT_EQ(nenod, 2);
  EXPECT_EQ(nodes, (std::array<int, 2>{1, 2}));
  int inodx = 0;
  std::array<float, 3> xyz{};
  interface::GEONOD(2, inodx, xyz);
  EXPECT_EQ(inodx, 102);
  EXPECT_EQ(xyz, (std::array<float, 3>{3, 4, 10})); // identity: unchanged
  std::array<float, 9> T{};
  interface::GEOTRA(platform::View2<float>(T.data(), 3, 3));
  EXPECT_EQ(T, (std::array<float, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST_F(Geometry, RotatedChildMembersInGlobalAxes)
{
  put_superelement(1,
                   {{"IDENT", {2, 1, 0}},
                    {"GELMNT2", connection(1, 5, ROTATED)},
                    {"GELMNT2", connection(2, 5, SHIFTED)},
                    {"GELMNT2", connection(3, 7, SHIFTED)}});
  int nsub = 0;
  top_hierarchy(nsub);
  ASSERT_EQ(nsub, 3);
  child(1, 2, 5, 1, pile(5, 1));
  child(1, 3, 5, 2, {}); // borrows the data of reference 2
  child(1, 4, 7, 3, pile(7, 1));
  int ierr = 0;
  set(ierr);
  ASSERT_EQ(ierr, 0);
  int ntypes = 0;
  interface::GEONTY(ntypes);
  EXPECT_EQ(ntypes, 2);
  const auto& G = interface::GEOMOD;
  EXPECT_EQ(G.NHIER, 3);
  EXPECT_EQ((std::array<int, 3>{G.INDOCC(1), G.INDOCC(2), G.INDOCC(3)}),
            (std::array<int, 3>{1001, 1002, 2001}));
  EXPECT_EQ((std::array<int, 3>{G.IDATA1(1), G.IDATA1(2), G.IDATA1(3)}),
            (std::array<int, 3>{2, 2, 4}));
  int isetyp = 0, nsel = 0, nbelm = 0, nnod = 0, nload = 0;
  interface::GEOSEL(1, isetyp, nsel, nbelm, nnod, nload);
  EXPECT_EQ(isetyp, 5);
  EXPECT_EQ(nsel, 2);
  EXPECT_EQ(nbelm, 1);
  // Hand-computed: occurrence 2's local x is global y, local y global -x, origin (10, 0, 0):
  // local (3, 4, z) is global (10 - 4, 3, z). Occurrence 3 is shifted by (0, 20, 0).
  interface::GEOCUR(1, 1);
  auto ends = member_ends(nbelm);
  ASSERT_EQ(ends.size(), 2u);
  const std::array<std::array<float, 3>, 2> rotated = {{{6, 3, -50}, {6, 3, 10}}};
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 3; ++i) // small integers through one 4 x 4 inverse
      EXPECT_NEAR(ends[k][i], rotated[k][i], 2e-5f) << "end " << k + 1 << " axis " << i + 1;
  // GEOTRA turns global vectors into the occurrence's axes: rows are the local axes in global
  // components, x' = (0, 1, 0), y' = (-1, 0, 0), z' = (0, 0, 1); stored by columns. Applied to
  // an end less the origin (10, 0, 0) it gives back the end's local coordinates (3, 4, z).
  std::array<float, 9> TR{};
  interface::GEOTRA(platform::View2<float>(TR.data(), 3, 3));
  const std::array<float, 9> global_to_local{0, -1, 0, 1, 0, 0, 0, 0, 1};
  for (std::size_t i = 0; i < 9; ++i) // unit entries through one 4 x 4 inverse, as above
    EXPECT_NEAR(TR[i], global_to_local[i], 2e-5f) << "word " << i + 1;
  const std::array<float, 3> arm{ends[0][0] - 10.f, ends[0][1], ends[0][2]};
  for (std::size_t i = 0; i < 3; ++i) {
    const float local = TR[i] * arm[0] + TR[i + 3] * arm[1] + TR[i + 6] * arm[2];
    // Entries within 2e-5 over arms up to 50 m.
    EXPECT_NEAR(local, (std::array<float, 3>{3, 4, -50})[i], 2e-3f) << "axis " << i + 1;
  }
  interface::GEOCUR(1, 2);
  ends = member_ends(nbelm);
  EXPECT_EQ(ends[0], (std::array<float, 3>{3, 24, -50}));
  std::array<float, 9> T{};
  interface::GEOTRA(platform::View2<float>(T.data(), 3, 3));
  EXPECT_EQ(T, (std::array<float, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
  interface::GEOSEL(2, isetyp, nsel, nbelm, nnod, nload);
  EXPECT_EQ(isetyp, 7);
  EXPECT_EQ(nsel, 1);
}

// The first occurrence has no data of its own and reads that of the later one. Superelements put
// straight into the database bring no extent of their nodes from the reading: the model's extent
// in global z is read node by node, that of the borrowing occurrence included.
TEST_F(Geometry, AnOccurrenceBorrowsFromALaterOneOfItsType)
{
  const std::vector<float> LIFTED = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -5}; // z + 5
  put_superelement(1,
                   {{"IDENT", {2, 1, 0}},
                    {"GELMNT2", connection(1, 5, LIFTED)},
                    {"GELMNT2", connection(2, 5, ROTATED)}});
  int nsub = 0;
  top_hierarchy(nsub);
  child(1, 2, 5, 1, {});
  child(1, 3, 5, 2, pile(5, 1));
  int ierr = 0;
  set(ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(interface::GEOMOD.IDATA1(1), 3);
  EXPECT_EQ(interface::GEOMOD.IDATA1(2), 3);
  const auto [zmin, zmax] = model_test::checked_z_extent();
  EXPECT_NEAR(zmin, -50.f, 1e-4f); // the rotated one's bottom
  EXPECT_NEAR(zmax, 15.f, 1e-4f);  // the lifted one's top
}

TEST_F(Geometry, UnknownOccurrenceAndNoCurrentOccurrenceEndTheRun)
{
  put_superelement(1, pile(12, 1));
  int nsub = 0;
  top_hierarchy(nsub);
  int ierr = 0;
  set(ierr);
  std::array<float, 9> T{};
  EXPECT_EXIT(
    interface::GEOTRA(platform::View2<float>(T.data(), 3, 3)), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(interface::GEOCUR(1, 3), ::testing::ExitedWithCode(1), "");
  interface::GEOCUR(1, 1);
  int ielx = 0, ityp = 0, nenod = 0;
  std::array<int, 2> nodes{};
  EXPECT_EXIT(interface::GEOELE(9, ielx, ityp, nenod, nodes), ::testing::ExitedWithCode(1), "");
}

TEST_F(Geometry, ElementsWithMoreNodesThanTheCallerHoldsAreCopiedToItsCapacity)
{
  std::vector<Rec> recs = pile(12, 1);
  std::vector<float> el{502, 2, 163, 0}; // a 27-node element
  for (int k = 1; k <= 27; ++k)
    el.push_back(static_cast<float>(k));
  recs.push_back({"GELMNT1", el});
  put_superelement(1, recs);
  int nsub = 0;
  top_hierarchy(nsub);
  int ierr = 0;
  set(ierr);
  interface::GEOCUR(1, 1);
  int ielx = 0, ityp = 0, nenod = 0;
  std::array<int, 21> nodes{};
  nodes.fill(-1);
  std::array<int, 22> guarded{};
  guarded.fill(-7);
  interface::GEOELE(2, ielx, ityp, nenod, std::span<int>(guarded).first(20));
  EXPECT_EQ(nenod, 27);
  EXPECT_EQ(guarded[19], 20);
  EXPECT_EQ(guarded[20], -7); // nothing written past the caller's 20
}

// Section dimensions by kind, words from word 2 (geometry number 1).
struct SectionCase {
  std::string name;
  std::string kind;
  std::vector<float> words; // words 3 ..
  float diam, area;
};
void PrintTo(const SectionCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

class SectionKinds
  : public model_test::ModelTest
  , public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionKinds, DiameterAndAreaAsTheShapeGives)
{
  const SectionCase c = GetParam();
  open_database();
  input::EXECTL.IMODE = 1;
  std::vector<float> w{1};
  w.insert(w.end(), c.words.begin(), c.words.end());
  put_superelement(1, {{"IDENT", {1, 1, 0}}, {"GNODE", {1, 1, 6, 0}}, {c.kind, w}});
  std::array<float, 1024> rbuf{};
  int nsub = 0;
  int ierr = 0;
  interface::CREHIR(1, 1, 2, nsub, 1024, rbuf, ierr);
  interface::GEOSET("", 1, 1, ierr);
  interface::GEOCUR(1, 1);
  float diam = 0, area = 0;
  platform::FixedText<8> sectyp;
  interface::GEOSEC(1, diam, area, sectyp);
  EXPECT_EQ(sectyp.trimmed(), c.kind);
  // Single-precision sums and one square root: 1e-6 relative.
  EXPECT_NEAR(diam, c.diam, 1e-6f * std::abs(c.diam));
  EXPECT_NEAR(area, c.area, 1e-6f * std::abs(c.area) + 1e-9f);
  interface::GEOSEC(2, diam, area, sectyp); // found in no kind
  EXPECT_EQ(sectyp.trimmed(), "");
  EXPECT_EQ(diam, -999999.f);
  EXPECT_EQ(area, 0.f);
}

// Expected values by the shapes' formulas worked by hand.
INSTANTIATE_TEST_SUITE_P(
  Kinds,
  SectionKinds,
  ::testing::Values(
    // Tube: its outer diameter; ring area pi/2 (1.0 + 0.9) 0.05.
    SectionCase{"pipe", "GPIPE", {0.9f, 1.0f, 0.05f}, 1.0f, 1.5707963f * 1.9f * 0.05f},
    // Wall missing: (1.0 - 0.9) / 2 = 0.05, the same ring.
    SectionCase{"pipe without wall", "GPIPE", {0.9f, 1.0f, 0}, 1.0f, 1.5707963f * 1.9f * 0.05f},
    // Inner diameter missing: 1.0 - 2 (0.05) = 0.9, the same ring.
    SectionCase{"pipe without inner", "GPIPE", {0, 1.0f, 0.05f}, 1.0f, 1.5707963f * 1.9f * 0.05f},
    // I section: D = sqrt(0.5^2 + 1) = 1.118034 > 1.0: negative.
    SectionCase{"I section",
                "GIORH",
                {1.0f, 0.02f, 0.5f, 0.03f, 0.5f, 0.03f},
                -1.118034f,
                0.02f * (1.0f - 0.06f) + 0.5f * 0.03f * 2.f},
    // Wide flanges: D = sqrt(2^2 + 0.5^2) = 2.0616 > max(0.5, 2, 2): still negative.
    SectionCase{"H section",
                "GIORH",
                {0.5f, 0.02f, 2.0f, 0.03f, 2.0f, 0.03f},
                -2.0615528f,
                0.02f * (0.5f - 0.06f) + 2.f * 0.03f * 2.f},
    // Bar: D = sqrt(0.3^2 + 0.4^2) = 0.5.
    SectionCase{"bar", "GBARM", {0.4f, 0.3f, 0.3f}, 0.5f, 0.12f},
    // Unsymmetrical I: both diagonals sqrt((0.5 + 0.25 - 0.25)^2 + 1) = 1.118034.
    SectionCase{"unsymmetrical I",
                "GUSYI",
                {1.0f, 0.02f, 0.5f, 0.25f, 0.03f, 0.5f, 0.25f, 0.03f},
                1.118034f,
                (1.0f - 0.06f) * 0.02f + 0.03f * 0.5f * 2.f},
    // Channel: sqrt(0.3^2 + 0.4^2) = 0.5.
    SectionCase{"channel",
                "GCHAN",
                {0.3f, 0.01f, 0.4f, 0.02f},
                0.5f,
                2.f * 0.4f * 0.02f + (0.3f - 0.04f) * 0.01f},
    // Box 0.3 x 0.4: 0.5.
    SectionCase{"box",
                "GBOX",
                {0.3f, 0.01f, 0.02f, 0.02f, 0.4f},
                0.5f,
                0.3f * 0.4f - (0.3f - 0.04f) * (0.4f - 0.02f)},
    // L: sqrt(0.3^2 + 0.4^2) = 0.5.
    SectionCase{"L section",
                "GLSEC",
                {0.3f, 0.01f, 0.4f, 0.02f},
                0.5f,
                0.4f * 0.02f + (0.3f - 0.02f) * 0.01f},
    // General beam: area only, no dimension.
    SectionCase{"general beam", "GBEAMG", {0, 0.25f}, -999999.f, 0.25f}),
  test_support::CaseName());

// The batch structure: the same pile on cards, one beam between two nodes.
class BatchGeometry : public model_test::ModelTest {
protected:
  void SetUp() override
  {
    ModelTest::SetUp();
    input::EXECTL.IMODE = 0;
    auto& B = input::BATSTR;
    input::GEOINP.NODE_count = 2;
    input::GEOINP.MEMB_count = 1;
    B.node_number(1) = 101;
    B.node_number(2) = 102;
    B.node_x(1) = B.node_x(2) = 3;
    B.node_y(1) = B.node_y(2) = 4;
    B.node_z(1) = -50;
    B.node_z(2) = 10;
    B.member_number(1) = 501;
    B.end1(1) = 1;
    B.end2(1) = 2;
    B.member_diameter(1) = 1.0f;
  }
};

//! Every answer the load stage asks of a model, gathered for comparison.
struct Answers {
  int ntypes = 0, nsel = 0, nbelm = 0, nnod = 0, ielx = 0, ityp = 0, nenod = 0;
  std::vector<int> nodes, node_numbers;
  std::vector<float> xyz;
  float diam = 0, blen = 0;
  std::string sectyp;
  int nval_ecc = -1, nval_trans = -1, set = -9, icon = -9;
  bool operator==(const Answers&) const = default;
};

Answers ask()
{
  Answers a;
  interface::GEONTY(a.ntypes);
  int isetyp = 0, nload = 0;
  interface::GEOSEL(1, isetyp, a.nsel, a.nbelm, a.nnod, nload);
  interface::GEOCUR(1, 1);
  std::array<int, 27> nodes{};
  interface::GEOELE(1, a.ielx, a.ityp, a.nenod, nodes);
  a.nodes.assign(nodes.begin(), nodes.begin() + a.nenod);
  for (int n : a.nodes) {
    int inodx = 0;
    std::array<float, 3> xyz{};
    interface::GEONOD(n, inodx, xyz);
    a.node_numbers.push_back(inodx);
    a.xyz.insert(a.xyz.end(), xyz.begin(), xyz.end());
  }
  std::array<int, 4> ival{};
  int nval = 0, ierr = 0;
  interface::QEFGF1("GEONO", 1, 4, nval, ival, ierr);
  float area = 0;
  platform::FixedText<8> sectyp;
  interface::GEOSEC(ival[0], a.diam, area, sectyp);
  a.sectyp = std::string(sectyp.trimmed());
  interface::QEFGF1("ECCNO", 0, 4, a.nval_ecc, ival, ierr);
  interface::QEFGF1("TRANSNO", 0, 4, a.nval_trans, ival, ierr);
  std::array<float, 6> ends{};
  interface::QEFBLN(1, a.blen, platform::View2<float>(ends.data(), 3, 2), ierr);
  interface::GEOINS("LEGS", 1, 2, a.set);
  int ivalc = 0;
  interface::GEOCON(1, 2, a.icon, ivalc, ierr);
  return a;
}

TEST_F(BatchGeometry, TheBatchPileAnswersAsTheSameModelFileDoes)
{
  const Answers batch = ask();
  EXPECT_EQ(batch.sectyp, "GPIPE");
  EXPECT_EQ(batch.diam, 1.0f);
  EXPECT_EQ(batch.nodes, (std::vector<int>{1, 2}));
  EXPECT_EQ(batch.node_numbers, (std::vector<int>{101, 102}));
  EXPECT_EQ(batch.blen, 60.f);
  EXPECT_EQ(batch.set, 2);
  EXPECT_EQ(batch.icon, 0);
  float diam = 0, area = -1;
  platform::FixedText<8> sectyp;
  interface::GEOSEC(1, diam, area, sectyp);
  EXPECT_EQ(area, 0.f); // the batch tube has no wall

  interface::reset();
  input::EXECTL.IMODE = 1;
  open_database();
  put_superelement(1, pile(0, 1));
  std::array<float, 1024> rbuf{};
  int nsub = 0, ierr = 0;
  interface::CREHIR(1, 1, 2, nsub, 1024, rbuf, ierr);
  interface::GEOSET("", 1, 1, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(ask(), batch);
}

} // namespace

} // namespace interface_geometry_test
