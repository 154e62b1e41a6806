// queries_test.cpp: element reference fields with per-node lists, beam lengths with end
// eccentricities, set membership by left-justified names, structural concepts and their
// properties, section look-up across kinds, load-case counts and the element-type table.
#include "interface/queries.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "input/blocks/exectl.h"
#include "interface/model_db.h"
#include "model_support.h"
#include "vks/packtext.h"

namespace interface_queries_test {

namespace {

using model_test::Rec;

// A TDSETNAM record: set REF, one name line of NAME's characters, no description lines, the
// name packed.
Rec set_name(int REF, std::string_view NAME)
{
  std::array<int, vks::PACKED_WORDS> w{};
  std::string t(NAME);
  int nchar = 0, nwords = 0;
  vks::TXPK73(
    platform::Chars(t.data(), static_cast<int>(t.size())), nchar, std::span<int>(w), nwords, 1);
  std::vector<float> v{static_cast<float>(REF), static_cast<float>(100 + NAME.size()), 0};
  for (int k = 0; k < nwords; ++k)
    v.push_back(std::bit_cast<float>(w[static_cast<std::size_t>(k)]));
  return {"TDSETNAM", v};
}

class Queries : public model_test::ModelTest {
protected:
  void SetUp() override
  {
    ModelTest::SetUp();
    open_database();
    input::EXECTL.IMODE = 1;
  }
  void select(int IREF)
  {
    int ierr = 0;
    interface::select_superelement(IREF, ierr);
    ASSERT_EQ(ierr, 0);
  }
};

TEST_F(Queries, ReferenceFieldsAndPerNodeLists)
{
  // Element 1 (2 nodes): geometry per node (-1), eccentricity 5, transformation per node (-1):
  // lists GEONO 14-15, TRANSNO 16-17. Element 2: all single values.
  put_superelement(3,
                   {{"GELMNT1", {501, 1, 15, 0, 1, 2}},
                    {"GELMNT1", {502, 2, 15, 0, 2, 3}},
                    {"GELREF1", {1, 11, 0, 0, 0, 0, 0, 0, -1, 0, 5, -1, 21, 22, 31, 32}},
                    {"GELREF1", {2, 12, 0, 0, 0, 0, 0, 0, 7, 0, 0, 4}}});
  select(3);
  struct Case {
    const char* option;
    int iel, mxval;
    std::vector<int> values;
    int ierr;
  };
  for (const Case& c : {Case{"GEONO", 1, 4, {21, 22}, 0},
                        Case{"TRANSNO", 0, 4, {31, 32}, 0},
                        Case{"ECCNO", 0, 4, {5}, 0},
                        Case{"MAT", 0, 4, {11}, 0},
                        Case{"GEONO", 0, 1, {21}, 1},
                        Case{"FIXNO", 0, 4, {}, 0},
                        Case{"GEONO", 2, 4, {7}, 0},
                        Case{"TRANS", 0, 4, {4}, 0},
                        Case{"BOGUS", 0, 4, {}, -2},
                        Case{"GEONO", 0, 0, {}, -6},
                        Case{"GEONO", 9, 4, {}, -1}}) {
    std::array<int, 4> ival{};
    int nval = -1, ierr = 9;
    interface::QEFGF1(c.option, c.iel, c.mxval, nval, ival, ierr);
    EXPECT_EQ(ierr, c.ierr) << c.option << " " << c.iel;
    EXPECT_EQ(std::vector<int>(ival.begin(), ival.begin() + std::max(nval, 0)), c.values)
      << c.option << " " << c.iel;
  }
  int nval = 0, ierr = 0;
  std::array<int, 4> ival{};
  interface::QEFGF1("GEONO", 0, 4, nval, ival, ierr); // the failed read left nothing to reuse
  EXPECT_EQ(ierr, -3);
}

TEST_F(Queries, BeamLengthWithEndEccentricities)
{
  // Nodes at (0,0,0) and (3,0,0); eccentricity 1 moves end 1 by (0,0,4): length 5. The
  // per-node list of eccentricities follows two geometry numbers (word 10 = -1).
  put_superelement(2,
                   {{"GCOORD", {1, 0, 0, 0}},
                    {"GCOORD", {2, 3, 0, 0}},
                    {"GECCEN", {1, 0, 0, 4}},
                    {"GELMNT1", {501, 1, 15, 0, 1, 2}},
                    {"GELMNT1", {502, 2, 24, 0, 1, 2, 1, 2}},
                    {"GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, -1, 0, -1, 0, 7, 7, 1, 0}}});
  select(2);
  float blen = 0;
  std::array<float, 6> xyz{};
  int ierr = 9;
  interface::QEFBLN(1, blen, platform::View2<float>(xyz.data(), 3, 2), ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(blen, 5.f); // a 3-4-5 triangle
  EXPECT_EQ(xyz, (std::array<float, 6>{0, 0, 4, 3, 0, 0}));
  interface::QEFBLN(2, blen, platform::View2<float>(xyz.data(), 3, 2), ierr); // a shell
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(blen, 0.f);
  EXPECT_TRUE(listed("Element number      502 has no length since it is not a beam"));
}

TEST_F(Queries, SetMembershipByName)
{
  put_superelement(2,
                   {set_name(1, "  LEGS"),
                    set_name(2, "BRACE"),
                    {"GSETMEMB", {1, 1, 2, 0, 4, 7, 9}}, // set 1, elements 4 7 9
                    {"GSETMEMB", {1, 2, 2, 0, 12}},      // set 1 goes on: 12
                    {"GSETMEMB", {2, 1, 1, 0, 4}}});     // set 2 lists node 4 only
  select(2);
  struct Case {
    const char* name;
    int iel, kind, istat;
  };
  for (const Case& c : {Case{"LEGS", 7, 2, 1},
                        Case{"LEGS", 12, 2, 1},
                        Case{"LEGS", 5, 2, 0},
                        Case{"LEGS ", 4, 2, 1},
                        Case{"BRACE", 4, 2, 2},
                        Case{"BRACE", 4, 1, 1},
                        Case{"PILES", 4, 2, 2}}) {
    int istat = -9;
    interface::GEOINS(c.name, c.iel, c.kind, istat);
    EXPECT_EQ(istat, c.istat) << c.name << " " << c.iel << " kind " << c.kind;
  }
  put_superelement(3, {{"GNODE", {1, 1, 6, 0}}});
  select(3);
  int istat = -9;
  interface::GEOINS("LEGS", 7, 2, istat); // another superelement: its own (no) sets
  EXPECT_EQ(istat, 2);
}

TEST_F(Queries, LongSetNamesAreNamedByTheirFirstEightCharacters)
{
  // A card names a set by 8 characters: a set named LONGSETNAME1 is LONGSETN on a card. Sets
  // whose names agree in those characters are found as one (the first read with IEL in it).
  put_superelement(2,
                   {set_name(1, "LONGSETNAME1"),
                    set_name(2, "LONGSETNAME2"),
                    set_name(3, " SHORT WITH A DESCRIPTION"),
                    {"GSETMEMB", {1, 1, 2, 0, 4}},
                    {"GSETMEMB", {2, 1, 2, 0, 5}},
                    {"GSETMEMB", {3, 1, 2, 0, 6}}});
  select(2);
  struct Case {
    const char* name;
    int iel, istat;
  };
  for (const Case& c : {Case{"LONGSETN", 4, 1},
                        Case{"LONGSETN", 5, 1},
                        Case{"LONGSETN", 6, 0},
                        Case{"LONGSETNAME1", 4, 1}, // the card's 8 characters count
                        Case{"LONGSET", 4, 2},      // a shorter name is another name
                        Case{"SHORT WI", 6, 1}}) {
    int istat = -9;
    interface::GEOINS(c.name, c.iel, 2, istat);
    EXPECT_EQ(istat, c.istat) << c.name << " " << c.iel;
  }
}

TEST_F(Queries, ConceptsAndTheirHydrodynamicProperties)
{
  // Concept 40 holds elements 1 and 2 (after a group of nodes); its property list names
  // selector 8, whose pairs give SPROHYDR 3 (code 5) and a material (code 3).
  put_superelement(2,
                   {{"SCONMESH", {40, 2, 1, 1, 9, 2, 2, 1, 2}},
                    {"SCONMESH", {41, 1, 2, 1, 3}},
                    {"SCONCEPT", {40, 0, 0, 77}},
                    {"SCONCEPT", {41, 0, 0, 78}},
                    {"SCONPLIS", {40, 1, 1, 8}},
                    {"SPROSELE", {8, 2, 5, 3, 3, 1}},
                    {"SPROHYDR", {3, 0, 1.2f, 0.7f}}});
  select(2);
  struct Case {
    int iel, kind, icon, ival;
  };
  for (const Case c :
       {Case{2, 2, 40, 77}, Case{3, 2, 41, 78}, Case{9, 1, 40, 77}, Case{9, 2, 0, -5}}) {
    int icon = -1, ival = -5, istat = -9;
    interface::GEOCON(c.iel, c.kind, icon, ival, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(icon, c.icon) << c.iel;
    EXPECT_EQ(ival, c.ival) << c.iel;
  }
  std::array<float, 4> data{};
  int ndata = -1, ierr = 9;
  interface::GETCAT(40, "SPROHYDR", data, 4, ndata, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(std::vector<float>(data.begin(), data.begin() + ndata),
            (std::vector<float>{1.2f, 0.7f}));
  interface::GETCAT(41, "SPROHYDR", data, 4, ndata, ierr); // no property list
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ndata, 0);
  interface::GETCAT(40, "SPROHYDR", data, 1, ndata, ierr); // two values, room for one
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(ndata, 1);
}

TEST_F(Queries, AGroupCountPastTheRecordEndsItsWalk)
{
  // Concept 42's first group (elements) claims 3e9 members, read as the highest int, where the
  // record holds four more words: those four are its members (what would have been a group of
  // node 6 among them) and the record's walk ends. The next record is read as ever.
  put_superelement(2,
                   {{"SCONMESH", {42, 2, 2, 3.0e9f, 5, 1, 1, 6}},
                    {"SCONMESH", {43, 1, 1, 1, 8}},
                    {"SCONCEPT", {42, 0, 0, 79}},
                    {"SCONCEPT", {43, 0, 0, 80}}});
  select(2);
  struct Case {
    int iel, kind, icon, ival;
  };
  for (const Case c :
       {Case{5, 2, 42, 79}, Case{6, 2, 42, 79}, Case{6, 1, 0, -5}, Case{8, 1, 43, 80}}) {
    int icon = -1, ival = -5, istat = -9;
    interface::GEOCON(c.iel, c.kind, icon, ival, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(icon, c.icon) << c.iel << " " << c.kind;
    EXPECT_EQ(ival, c.ival) << c.iel << " " << c.kind;
  }
}

TEST_F(Queries, SectionsByKindPlainShapesBeforeTheGeneralBeam)
{
  put_superelement(2,
                   {{"GBEAMG", {7, 0, 0.5f}},
                    {"GPIPE", {7, 0.9f, 1.0f, 0.05f}},
                    {"GPIPE", {7, 0.5f, 0.6f, 0.05f}}, // a second record: the first wins
                    {"GBEAMG", {8, 0, 0.25f}},
                    {"BELOAD1", {3, 0, 0, 0, 1, 1}},
                    {"BNLOAD", {12, 0, 0, 0, 2, 1}}});
  select(2);
  std::array<float, 8> rec{};
  int nw = 0;
  platform::FixedText<8> rname;
  interface::QEFSEC("SECTION", 7, rname, nw, rec, 8);
  EXPECT_EQ(rname.trimmed(), "GPIPE");
  EXPECT_EQ(rec[3], 1.0f);
  interface::QEFSEC("SECTION", 8, rname, nw, rec, 8);
  EXPECT_EQ(rname.trimmed(), "GBEAMG");
  interface::QEFSEC("GBOX", 7, rname, nw, rec, 8);
  EXPECT_EQ(nw, 0);
  EXPECT_EQ(rname.trimmed(), "");
  interface::QEFSEC("GNODE", 7, rname, nw, rec, 8);
  EXPECT_EQ(nw, 0);
  EXPECT_TRUE(listed("QEFSEC called with illegal value of OPTION: GNODE"));
  int nlc = -1, ierr = 9;
  interface::QEFNLC(nlc, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(nlc, 12);
}

TEST(ElementTypes, NodesByType)
{
  struct Case {
    int type, nodes, ierr;
  };
  // From the element-type table: 15 the beam; 100 .. 163 are 21 plus the bits of type - 100.
  for (const Case c : {Case{15, 2, 0},
                       Case{20, 20, 0},
                       Case{22, 0, 0},
                       Case{61, 9, 0},
                       Case{100, 21, 0},
                       Case{101, 22, 0},
                       Case{163, 27, 0},
                       Case{1, 0, -1},
                       Case{39, 0, -1},
                       Case{164, 0, -1},
                       Case{-3, 0, -1}}) {
    int nnod = -9, ierr = 9;
    interface::NNODEL(c.type, nnod, ierr);
    EXPECT_EQ(nnod, c.nodes) << c.type;
    EXPECT_EQ(ierr, c.ierr) << c.type;
  }
}

} // namespace

} // namespace interface_queries_test
