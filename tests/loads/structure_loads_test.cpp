// structure_loads_test.cpp: one load pass over a small model read from its model file (a pile, a
// horizontal brace with its own axis reference, and a shell element): the texts of the first
// pass, the load-case numbering, excluded types, the loads file, occurrences sharing their
// type's mass pass; the member loop's set-up (property codes, axes, ends) and its failures; and
// a structure given on cards walked by the same calls.
#include "loads/stages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "input/blocks/batstr.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seatab.h"
#include "interface/geometry.h"
#include "loads/blocks/load_stage.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/member_axes.h"
#include "loads/member_loop.h"
#include "loads/member_rotation.h"
#include "loads/property_codes.h"
#include "loads_support.h"
#include "model_run_support.h"
#include "platform/recio.h"
#include "support/case_names.h"

namespace loads_structure_loads_test {

namespace {

using model_test::Rec;
using Lines = std::vector<std::string>;
using test_support::PrintTo; // the cases print as their names

// Superelement type 1: nodes 101 (0, 0, -50), 102 (0, 0, 10), 103 (10, 0, 10); beam 501 the
// pile 101-102, beam 502 the brace 102-103 whose TRANSNO 4 names the unit vector y, element
// 503 a shell; both beams tubes of diameter 1.0 (geometry 7). A node load of load case 5 makes
// 5 the model's highest load case.
std::vector<Rec> frame()
{
  return {{"IDENT", {1, 1, 0}},
          {"GNODE", {101, 1, 6, 0}},
          {"GNODE", {102, 2, 6, 0}},
          {"GNODE", {103, 3, 6, 0}},
          {"GCOORD", {1, 0, 0, -50}},
          {"GCOORD", {2, 0, 0, 10}},
          {"GCOORD", {3, 10, 0, 10}},
          {"GELMNT1", {501, 1, 15, 0, 1, 2}},
          {"GELMNT1", {502, 2, 15, 0, 2, 3}},
          {"GELMNT1", {503, 3, 24, 0, 1, 2, 3, 1}},
          {"GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}},
          {"GELREF1", {2, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 4}},
          {"GUNIVEC", {4, 0, 1, 0}},
          {"GPIPE", {7, 0.9f, 1.0f, 0.05f}},
          {"BNLOAD", {5, 0, 0, 0, 1, 6, 1, 0, 0, 0, 0, 0}}};
}

// A deterministic pass at one water depth of 100 m over a mudplane at model z -50: the pile
// (0 .. 60 above the floor) and the brace (at 60) are wholly under still water.
void one_depth()
{
  auto& X = input::EXECTL;
  X.LOADFS = 1;
  X.IFPASS = 1;
  X.IWRLOD = 0;
  input::GEOINP.MUDP = -50.0f;
  input::SEATAB.DEPTH = 100.0f;
  input::SEATAB.max_crest = 5.0f;
  input::SEATAB.NSTAT = 1;
  input::SEATAB.IDEPTH = 1;
  input::INPCNT.NDEPTH = 1;
  input::INPCNT.IOPT(8) = 1; // member ends at the nodes
}

const std::string NO_REFERENCE =
  " *** WARNING: MEMBER NO.       501   NO REFERENCE TO LOCAL ELEMENT COORDINATE SYSTEM ON TORVA "
  "INTERFACE FILE.";

class StructureLoads : public loads_test::ModelRun {
protected:
  void SetUp() override
  {
    ModelRun::SetUp();
    one_depth();
  }

  // The brace 502 of the loaded model made the current member, from (0, 0, 60) to (10, 0, 60),
  // and its axes set up by MROT84.
  static void turn_the_brace(int& IERR)
  {
    interface::GEOCUR(1, 1);
    auto& M = loads::MEMBER;
    loads::tables.allocate(3, 3, IERR);
    loads::tables.MEMBEX(2) = 502;
    // The occurrence's axes, the top's: the global ones, into which the member axes turn the
    // element's reference vector.
    loads::tables.TRINV.fill(0.0f);
    for (int i = 1; i <= 3; ++i)
      loads::tables.TRINV(i, i) = 1.0f;
    M.IBELM = 2;
    M.DIA = 1.0f;
    M.P1.a = {0, 0, 60};
    M.P2.a = {10, 0, 60};
    loads::MROT84(IERR);
  }
};

TEST_F(StructureLoads, FirstPassListsTheTextsOfTheTypeAndItsOccurrence)
{
  load_model(frame());
  int IERR = 0;
  loads::SLOA84(IERR);
  EXPECT_EQ(IERR, 0);
  const Lines lis = listing();
  const Lines expected = {
    "",
    "",
    " STRUCTURE LOADS:",
    " ----------------",
    "",
    "",
    " SUPERELEMENT TYPE  :         1",
    "",
    "    THE HIGHEST LOAD CASE NUMBER ON THE FEM INTERFACE FILE IS :         5",
    "    THE INITIAL LOAD CASE NUMBER ON THE LOAD FILE IS          :         6",
    "",
    "",
    "",
    "",
    " SUPERELEMENT TYPE NO   1   INDEX  1  (       3 BASIC ELEMENTS,       2 MEMBERS AND        3 "
    "NODES,  1 ACTUAL SUPERELEMENTS OF THAT TYPE )",
    "",
    NO_REFERENCE,
    "              UNIT VECTORS WILL BE CALCULATED ACCORDING TO THE DEFAULT DEFINITION OF THE "
    "LOCAL COORDINATE SYSTEM IN KAVEL",
    "",
    "",
    "     MAXIMUM VALID NO. OF BASIC ELEMENTS OR NODES:   NMEMB1=       2 NNOD1=       3",
  };
  EXPECT_EQ(lis, expected);
  EXPECT_EQ(input::EXECTL.LONO, 6); // the top superelement's first load case stays
  EXPECT_EQ(loads::type_block.NMEMB, 2);
  EXPECT_EQ(loads::type_block.MMAX, 503);
  EXPECT_EQ(loads::MEMBER.LMEMB, 2);
  // The brace's axes come from its reference vector y: w = e x y = z, v = w x e = y.
  EXPECT_EQ(loads::MEMBER.ROTM(1, 3), 1.0f);
  EXPECT_EQ(loads::MEMBER.ROTM(2, 1), 1.0f);
  EXPECT_EQ(loads::MEMBER.ROTM(3, 2), 1.0f);
  // Buoyancy of both members, wholly wet: pi/4 * 1.0^2 * (60 + 10) m^3 (single precision).
  EXPECT_NEAR(loads::totals.BUOSUM(1), std::numbers::pi_v<float> / 4 * 70, 1e-3f);
  EXPECT_EQ(loads::tables.elements(), 0); // the tables go with their type
}

TEST_F(StructureLoads, LaterPassPrintsNothingAndStartsItsTotalsAfresh)
{
  load_model(frame());
  int IERR = 0;
  loads::SLOA84(IERR);
  ASSERT_EQ(IERR, 0);
  const float volume = loads::totals.BUOSUM(1);
  platform::close(6);
  ASSERT_EQ(test_support::open_replace(6, file("KAVEL.LIS")), 0);
  input::EXECTL.IFPASS = 0;
  loads::SLOA84(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(loads::totals.BUOSUM(1), volume); // zeroed at the start, not added twice
  const Lines lis = listing();
  // Only the member loop's own closing line and the axis warning remain.
  EXPECT_EQ(std::count(lis.begin(), lis.end(), " STRUCTURE LOADS:"), 0);
  EXPECT_EQ(std::count(lis.begin(), lis.end(), " SUPERELEMENT TYPE  :         1"), 0);
  EXPECT_EQ(std::count(lis.begin(), lis.end(), NO_REFERENCE), 1);
}

struct NumberingCase {
  const char* name;
  int LONO;    // at entry (0: no LONO card)
  int ISETOP;  // the top superelement's type
  int initial; // the initial load case listed
  bool overlap;
  int left; // LONO after the pass
};
constexpr NumberingCase NUMBERING_CASES[] = {
  {"no card: after the model's highest", 0, 1, 6, false, 6},
  {"card at or below the highest overlaps", 5, 1, 5, true, 5},
  {"card above the highest", 9, 1, 9, false, 9},
  {"not the top: restored", 0, 2, 6, false, 0},
  {"not the top with a card", 3, 2, 3, true, 3},
};

void PrintTo(const NumberingCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

class Numbering
  : public StructureLoads
  , public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(Numbering, InitialLoadCaseAndOverlapWarning)
{
  const NumberingCase c = GetParam();
  load_model(frame());
  input::EXECTL.LONO = c.LONO;
  input::EXECTL.ISETOP = c.ISETOP;
  int IERR = 0;
  loads::SLOA84(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(input::EXECTL.LONO, c.left);
  const Lines lis = listing();
  char initial[80];
  std::snprintf(initial,
                sizeof initial,
                "    THE INITIAL LOAD CASE NUMBER ON THE LOAD FILE IS          :%10d",
                c.initial);
  const auto at = std::find(lis.begin(), lis.end(), std::string(initial));
  ASSERT_NE(at, lis.end());
  const std::string warning =
    " *** WARNING *** LOADCASE NUMBERS WILL OVERLAP ON THE FEM INTERFACE FILE AND THE LOAD FILE";
  ASSERT_GE(std::distance(at, lis.end()), 5);
  if (c.overlap)
    EXPECT_EQ(Lines(at + 1, at + 5), (Lines{"", "", warning, ""}));
  else
    EXPECT_EQ(std::count(lis.begin(), lis.end(), warning), 0);
}
INSTANTIATE_TEST_SUITE_P(Cards,
                         Numbering,
                         ::testing::ValuesIn(NUMBERING_CASES),
                         test_support::CaseName());

TEST_F(StructureLoads, ExcludedTypeIsOnlyNamedAndOpensNoFile)
{
  load_model(frame());
  input::GEOINP.NSELI = 1;
  input::GEOINP.SELI(1) = 1.0f;
  input::EXECTL.IWRLOD = 1;
  input::EXECTL.LFORMT = true;
  int IERR = 0;
  loads::SLOA84(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(input::EXECTL.LONO, 1); // no type gave a highest load case
  const Lines lis = listing();
  EXPECT_EQ(lis,
            (Lines{"",
                   "",
                   " STRUCTURE LOADS:",
                   " ----------------",
                   "",
                   "",
                   "",
                   " SUPERELEMENT TYPE NO   1 IS ELIMINATED. NO LOADS OR ADDED MASS CALCULATED."}));
  EXPECT_FALSE(std::filesystem::exists(file("L1.FEM")));
}

TEST_F(StructureLoads, SavedLoadsMakeTheTypesFileFromIdentToIend)
{
  load_model(frame());
  input::EXECTL.IWRLOD = 1;
  input::EXECTL.ILFSAV = 1;
  input::EXECTL.LFORMT = true;
  input::EXECTL.FWAV = "JACKET";
  loads::load_stage.IFLOAD = loads_test::IFLOAD; // as the load stage numbers it
  int IERR = 0;
  loads::SLOA84(IERR);
  EXPECT_EQ(IERR, 0);
  const auto recs = loads_test::read_interface_file(file("JACKETL1.FEM"), 1);
  std::vector<std::string> names;
  for (const auto& r : recs)
    names.push_back(r.name);
  // No member loads are written yet: the file holds its frame, closed after the last depth.
  EXPECT_EQ(names, (std::vector<std::string>{"IDENT", "DATE", "IEND"}));
  ASSERT_FALSE(recs.empty());
  EXPECT_EQ(recs[0].values, (std::vector<float>{1, 1, 0, 0}));
}

TEST_F(StructureLoads, LaterOccurrencesUseTheFirstOnesMassPass)
{
  // Type 1 holds three occurrences of type 5, each a frame of its own.
  const std::vector<float> at_origin = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  std::vector<Rec> five = frame();
  five[0] = {"IDENT", {1, 5, 0}};
  ASSERT_EQ(model_test::write_model_file("T5.FEM", true, five), 0);
  load_model({{"IDENT", {2, 1, 0}},
              {"GELMNT2", model_test::connection(1, 5, at_origin)},
              {"GELMNT2", model_test::connection(2, 5, at_origin)},
              {"GELMNT2", model_test::connection(3, 5, at_origin)}});
  input::EXECTL.IMASS = 1;
  int IERR = 0;
  loads::SLOA84(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(input::EXECTL.IMASS, 1); // restored after each load pass
  const Lines lis = listing();
  const std::string notice = " *** NOTICE : THE HYDRODYNAMIC ADDED MASS AND/OR DAMPING FROM THE "
                             "FIRST OCCURRENCE OF THIS SUPERELEMENT TYPE IS USED";
  EXPECT_EQ(std::count(lis.begin(), lis.end(), notice), 2);
  // A mass pass and a load pass on the first occurrence, a load pass on each of the others.
  EXPECT_EQ(std::count_if(lis.begin(),
                          lis.end(),
                          [](const std::string& l) {
                            return l.starts_with("     MAXIMUM VALID NO. OF BASIC ELEMENTS");
                          }),
            4);
  EXPECT_NE(std::find(lis.begin(),
                      lis.end(),
                      " SUPERELEMENT TYPE NO   5   INDEX  3  (       3 BASIC ELEMENTS,       2 "
                      "MEMBERS AND        3 NODES,  3 ACTUAL SUPERELEMENTS OF THAT TYPE )"),
            lis.end());
}

TEST_F(StructureLoads, PropertyCodesOfTheRelatedConceptYieldToTheMembersOwn)
{
  // Beam 501 is in concept 40, whose record names concept 41: 41 gives codes 502 = 1.1 and
  // 500 = 1, 40 gives 502 = 0.9 and 505 = 2.0. Beam 502 is in no concept.
  std::vector<Rec> model = frame();
  model.insert(model.end(),
               {{"SCONMESH", {40, 1, 2, 1, 1}},
                {"SCONCEPT", {40, 0, 0, 41}},
                {"SCONCEPT", {41, 0, 0, 0}},
                {"SCONPLIS", {40, 1, 1, 8}},
                {"SCONPLIS", {41, 1, 1, 9}},
                {"SPROSELE", {8, 1, 5, 3}},
                {"SPROSELE", {9, 1, 5, 4}},
                {"SPROHYDR", {3, 0, 502, 0.9f, 505, 2.0f}},
                {"SPROHYDR", {4, 0, 502, 1.1f, 500, 1}}});
  load_model(model);
  interface::GEOCUR(1, 1);
  int IERR = -7;
  loads::GETCON(1, IERR);
  EXPECT_EQ(IERR, 0);
  const auto& M = loads::MEMBER;
  EXPECT_EQ(std::vector<int>(M.KPROP.a.begin(), M.KPROP.a.end()),
            (std::vector<int>{1, 0, 1, 0, 0, 1, 0}));
  EXPECT_EQ(M.VPROP(1), 1.0f);
  EXPECT_EQ(M.VPROP(3), 0.9f);
  EXPECT_EQ(M.VPROP(6), 2.0f);
  loads::GETCON(2, IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(std::vector<int>(M.KPROP.a.begin(), M.KPROP.a.end()), std::vector<int>(7, 0));
  EXPECT_EQ(M.VPROP(3), 0.9f); // values stay where no code is given
}

TEST_F(StructureLoads, AxisReferenceThatCannotBeReadIsAFailure)
{
  std::vector<Rec> model = frame();
  model[11] = {"GELREF1", {2, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 9}}; // TRANSNO 9: no GUNIVEC 9
  load_model(model);
  int IERR = 0;
  turn_the_brace(IERR);
  EXPECT_EQ(IERR, -1);
  const Lines lis = listing();
  ASSERT_GE(lis.size(), 4u);
  EXPECT_EQ(Lines(lis.end() - 4, lis.end()),
            (Lines{"",
                   " *** ERROR RETURN FROM MROT84",
                   "     ERROR FLAG =    -1",
                   "    MEMBEX(IBELM)=   502 IBELM=   2 P1: 0.000E+00 0.000E+00  60.0     P2:  "
                   "10.0     0.000E+00  60.0"}));
}

// A GUNIVEC of one continuation more than its vector (words 6-9, written as zeros) gives the
// brace the axes of the record without it: MROT84 reads words 1-5, as the geometry lookup reads
// a section or an eccentricity of more lines than it takes. It once took the database's 7304 for
// a failure and ended the load stage naming no file or record. Each word of the vector is read:
// y alone, and y and z (a vector of z 0 would not tell its z word left out).
struct UnitVector {
  const char* name;
  std::array<float, 3> u;
  std::array<float, 3> w; // the brace's first normal, e x u for its axis e = (1, 0, 0)
};

class UnitVectorOfALineMore
  : public StructureLoads
  , public ::testing::WithParamInterface<UnitVector> {};

TEST_P(UnitVectorOfALineMore, GivesTheAxesOfItsVector)
{
  const std::array<float, 3> U = GetParam().u;
  std::vector<Rec> model = frame();
  model[12] = {"GUNIVEC", {4, U[0], U[1], U[2], 0, 0, 0, 0}};
  load_model(model);
  int IERR = 0;
  turn_the_brace(IERR);
  auto& M = loads::MEMBER;
  EXPECT_EQ(IERR, 0);
  const auto read = M.ROTM;
  for (int j = 1; j <= 3; ++j)
    EXPECT_NEAR(read(1, j), GetParam().w[static_cast<std::size_t>(j - 1)], 1e-6f) << j;
  // The axes of the vector the record's words 3-5 give, set straight: the same to the bit.
  loads::member_axes(1, U, IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(read.a, M.ROTM.a);
}

INSTANTIATE_TEST_SUITE_P(
  Vectors,
  UnitVectorOfALineMore,
  ::testing::Values(UnitVector{"AlongY", {0, 1, 0}, {0, 0, 1}},
                    UnitVector{"TiltedUpFromY", {0, 0.6f, 0.8f}, {0, -0.8f, 0.6f}}),
  test_support::CaseName());

TEST_F(StructureLoads, MemberWhoseEndsCannotBeHadEndsThePass)
{
  // The brace names an end eccentricity the model does not hold: the end-point query returns
  // a positive database status, which leaves the member without ends.
  std::vector<Rec> model = frame();
  model[11] = {"GELREF1", {2, 0, 0, 0, 0, 0, 0, 0, 7, 0, 3, 4}};
  load_model(model);
  input::INPCNT.IOPT(8) = 0;
  int IERR = 0;
  loads::SLOA84(IERR);
  EXPECT_EQ(IERR, -1);
  const Lines lis = listing();
  ASSERT_GE(lis.size(), 10u);
  const Lines tail(lis.end() - 10, lis.end());
  EXPECT_EQ(tail[0],
            "     END POINTS WITH ECCENTRICITIES NOT FOUND, MEMBEX(IBELM)=   502 IBELM=   2 "
            "STATUS=  7309"); // 7309: the model has no GECCEN records
  EXPECT_EQ(
    Lines(tail.begin() + 1, tail.end()),
    (Lines{"",
           "",
           "     MAXIMUM VALID NO. OF BASIC ELEMENTS OR NODES:   NMEMB1=       2 NNOD1=     "
           "  3",
           "",
           " *** ERROR RETURN FROM SULD84",
           "     ERROR FLAG =    -1",
           "",
           " *** ERROR RETURN FROM SLOA84",
           "     ERROR FLAG =    -1"}));
}

TEST_F(StructureLoads, BeamNamingANodeTheModelLacksIsRefused)
{
  std::vector<Rec> model = frame();
  model[8] = {"GELMNT1", {502, 2, 15, 0, 2, 7}}; // internal node 7 of 3
  load_model(model);
  int IERR = 0;
  loads::SLOA84(IERR);
  EXPECT_EQ(IERR, -1);
  const Lines lis = listing();
  ASSERT_GE(lis.size(), 5u);
  EXPECT_EQ(Lines(lis.end() - 5, lis.end()),
            (Lines{"     BEAM ELEMENT       502 HAS AN END NODE OUTSIDE THE         3 NODES OF ITS "
                   "SUPERELEMENT",
                   "     MODEL FILE: T1.FEM", // the file its superelement type was read from
                   "",
                   " *** ERROR RETURN FROM SLOA84",
                   "     ERROR FLAG =    -1"}));
}

// The structure given on cards: served by the same geometry access calls.
class BatchStructure : public loads_test::LoadsTest {
protected:
  void SetUp() override
  {
    LoadsTest::SetUp();
    one_depth();
    input::INPCNT.IOPT(8) = 0; // the ends are asked for: cards give them without eccentricities
    auto& B = input::BATSTR;
    input::GEOINP.NTYPE = 1;
    input::GEOINP.NODE_count = 3;
    input::GEOINP.MEMB_count = 2;
    const float z[] = {-50, 10, 10};
    const float x[] = {0, 0, 10};
    for (int j = 1; j <= 3; ++j) {
      B.node_number(j) = 100 + j;
      B.node_x(j) = x[j - 1];
      B.node_z(j) = z[j - 1];
    }
    B.member_number(1) = 11;
    B.member_number(2) = 12;
    B.end1(1) = 1;
    B.end2(1) = 2;
    B.end1(2) = 2;
    B.end2(2) = 3;
    B.member_diameter(1) = 1.0f;
    B.member_diameter(2) = 0.5f;
  }
};

TEST_F(BatchStructure, MembersAreSetUpWithoutAxisWarnings)
{
  auto& E = input::MEMLST.ELIM;
  E.count = 1;
  E(1, input::RANGE_FROM) = 12; // member 12 of type 0, index 1
  E(1, input::RANGE_TYPE) = 0;
  E(1, input::RANGE_INDEX) = 1;
  int IERR = 0;
  loads::SLOA84(IERR);
  EXPECT_EQ(IERR, 0);
  const Lines lis = listing();
  const Lines tail(lis.end() - 8, lis.end());
  EXPECT_EQ(
    tail,
    (Lines{"",
           "",
           " SUPERELEMENT TYPE NO   0   INDEX  1  (       2 BASIC ELEMENTS,       2 MEMBERS "
           "AND        3 NODES,  1 ACTUAL SUPERELEMENTS OF THAT TYPE )",
           "",
           "    MEMBER        NO      12  RECEIVES NO   LOADS",
           "",
           "",
           "     MAXIMUM VALID NO. OF BASIC ELEMENTS OR NODES:   NMEMB1=       2 NNOD1=       "
           "3"}));
  EXPECT_EQ(loads::MEMBER.LMEMB, 1);
  EXPECT_NEAR(loads::totals.BUOSUM(1), std::numbers::pi_v<float> / 4 * 60, 1e-3f); // the pile
}

TEST_F(BatchStructure, MemberWithoutDiameterEndsThePass)
{
  input::BATSTR.member_diameter(2) = 0.0f;
  int IERR = 0;
  loads::SLOA84(IERR);
  EXPECT_EQ(IERR, -1);
  const Lines lis = listing();
  ASSERT_GE(lis.size(), 7u);
  EXPECT_EQ(
    Lines(lis.end() - 7, lis.end()),
    (Lines{"",
           " *** ERROR RETURN FROM SULD84",
           "     ERROR FLAG =    -2",
           "     ZERO OR NEGATIVE DIAMETER VALUE, MEMBEX(IBELM)=    12 IBELM=   2 DIA=0.0000E+00",
           "",
           " *** ERROR RETURN FROM SLOA84",
           "     ERROR FLAG =    -1"}));
}

// ---------------------------------------------------------------------------------------------
// A general beam section (GBEAMG: a steel area, no diameter): no loads without a SPEC diameter;
// with one, a flooded tube of that diameter whose buoyancy is its steel.

struct GeneralBeamCase {
  const char* name;
  float SPEC_DIAMETER; // NaN: no SPEC card; negative: a SPEC card without a diameter
  int IERR;            // of the pass
  bool message;        // the general-beam line is listed
  float DIA;           // the member's diameter after the pass; NaN: not looked at
  float VOLUME;        // BUOSUM(1): steel area 0.05 over 60 m when loaded
};
void PrintTo(const GeneralBeamCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

constexpr float NO_CARD = std::numeric_limits<float>::quiet_NaN();
constexpr GeneralBeamCase GENERAL_BEAM_CASES[] = {
  {"no SPEC card", NO_CARD, 0, true, NO_CARD, 0.0f},
  {"SPEC card without a diameter", -1.0f, 0, true, NO_CARD, 0.0f},
  {"SPEC diameter 0.5", 0.5f, 0, false, 0.5f, 3.0f},
  {"SPEC diameter 0", 0.0f, -1, false, 0.0f, 0.0f},
};

class GeneralBeam
  : public StructureLoads
  , public ::testing::WithParamInterface<GeneralBeamCase> {};

TEST_P(GeneralBeam, LoadedOnlyWithASpecDiameter)
{
  const GeneralBeamCase& c = GetParam();
  // The pile 101-102 alone, on geometry 8, a general beam section of steel area 0.05.
  load_model({{"IDENT", {1, 1, 0}},
              {"GNODE", {101, 1, 6, 0}},
              {"GNODE", {102, 2, 6, 0}},
              {"GCOORD", {1, 0, 0, -50}},
              {"GCOORD", {2, 0, 0, 10}},
              {"GELMNT1", {501, 1, 15, 0, 1, 2}},
              {"GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0}},
              {"GBEAMG", {8, 0, 0.05f}}});
  if (!std::isnan(c.SPEC_DIAMETER)) {
    auto& L = input::MEMLST.SPEC;
    L.count = 1;
    L(1, input::RANGE_FROM) = 501.0f; // member 501 of type 1, occurrence 1
    L(1, input::RANGE_STEP) = 1.0f;
    L(1, input::RANGE_TYPE) = 1.0f;
    L(1, input::RANGE_INDEX) = 1.0f;
    L(1, input::SPEC_DIAM) = c.SPEC_DIAMETER;
    for (int k = 7; k <= 10; ++k)
      L(1, k) = -1.0f;
  }
  int IERR = 0;
  loads::SLOA84(IERR);
  EXPECT_EQ(IERR, c.IERR);
  const Lines lis = listing();
  const std::string MESSAGE = "    BASIC ELEMENT NO     501  IS A GENERAL BEAM, NO NEW DIAMETER "
                              "HAS BEEN SPECIFIED, THEREFORE NO   LOADS                CALCULATED";
  EXPECT_EQ(std::count(lis.begin(), lis.end(), MESSAGE), c.message ? 1 : 0);
  if (c.message) {
    EXPECT_EQ(loads::MEMBER.NOLOAD, 1);
    EXPECT_EQ(loads::MEMBER.LMEMB, 0);
  }
  if (!std::isnan(c.DIA)) {
    EXPECT_EQ(loads::MEMBER.DIA, c.DIA);
    EXPECT_EQ(loads::MEMBER.IFLOO, 1);
  }
  if (c.IERR == 0) {
    // Single-precision volume of 60 m of steel area: 1e-5.
    EXPECT_NEAR(loads::totals.BUOSUM(1), c.VOLUME, 1e-5f);
  } else {
    // A diameter of 0 is no diameter of a tube.
    EXPECT_NE(std::find(lis.begin(),
                        lis.end(),
                        "     ZERO OR NEGATIVE DIAMETER VALUE, MEMBEX(IBELM)=   501 IBELM=   1 "
                        "DIA=0.0000E+00"),
              lis.end());
  }
}
INSTANTIATE_TEST_SUITE_P(Sections,
                         GeneralBeam,
                         ::testing::ValuesIn(GENERAL_BEAM_CASES),
                         test_support::CaseName());

// ---------------------------------------------------------------------------------------------
// The member limit: 60 000 members or distinct end nodes in one superelement.

//! A model of N beams, 15 cm long and buried (model z -50.15 to -50 over a mudplane at -50),
//! on tubes of diameter 1.0: all of them between nodes 1 and 2, or (DISJOINT) each between its
//! own two nodes.
std::vector<Rec> many_members(int N, bool DISJOINT)
{
  std::vector<Rec> model{{"IDENT", {1, 1, 0}}};
  const int NNOD = DISJOINT ? 2 * N : 2;
  for (int n = 1; n <= NNOD; ++n) {
    const float fn = static_cast<float>(n);
    model.push_back({"GNODE", {fn, fn, 6, 0}});
    model.push_back({"GCOORD", {fn, 0.0f, 0.0f, n % 2 == 1 ? -50.15f : -50.0f}});
  }
  for (int i = 1; i <= N; ++i) {
    const float fi = static_cast<float>(i);
    const float n1 = DISJOINT ? 2.0f * fi - 1.0f : 1.0f;
    model.push_back({"GELMNT1", {fi, fi, 15, 0, n1, n1 + 1.0f}});
    model.push_back({"GELREF1", {fi, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}});
  }
  model.push_back({"GPIPE", {7, 0.9f, 1.0f, 0.05f}});
  return model;
}

struct LimitCase {
  const char* name;
  int N;
  bool DISJOINT;
  const char* message;
};
void PrintTo(const LimitCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

constexpr LimitCase LIMIT_CASES[] = {
  {"60001 members",
   60001,
   false,
   "     MAXIMUM NO. OF BASIC ELEMENTS OR NODES EXCEEDED.  NMEMB1=   60001 NNOD1=       2"},
  {"60002 end nodes",
   30001,
   true,
   "     MAXIMUM NO. OF BASIC ELEMENTS OR NODES EXCEEDED.  NMEMB1=   30001 NNOD1=   60002"},
};

class MemberLimit
  : public StructureLoads
  , public ::testing::WithParamInterface<LimitCase> {};

TEST_P(MemberLimit, TypeIsRefusedBeforeAnyMemberIsLoaded)
{
  const LimitCase& c = GetParam();
  load_model(many_members(c.N, c.DISJOINT));
  int IERR = 0;
  loads::SLOA84(IERR);
  EXPECT_EQ(IERR, -1);
  const Lines lis = listing();
  // The member loop has not run: no member was reported, none loaded.
  for (const std::string& l : lis)
    EXPECT_EQ(l.find("RECEIVES NO"), std::string::npos) << l;
  EXPECT_EQ(loads::MEMBER.LMEMB, 0);
  ASSERT_GE(lis.size(), 7u);
  EXPECT_EQ(Lines(lis.end() - 7, lis.end()),
            (Lines{c.message,
                   "",
                   "",
                   "     MAXIMUM VALID NO. OF BASIC ELEMENTS:    60000  OF END NODES:    60000",
                   "",
                   " *** ERROR RETURN FROM SLOA84",
                   "     ERROR FLAG =    -1"}));
}
INSTANTIATE_TEST_SUITE_P(Counts,
                         MemberLimit,
                         ::testing::ValuesIn(LIMIT_CASES),
                         test_support::CaseName());

TEST_F(StructureLoads, MemberLoopStopsAtItsLimit)
{
  // The loop's own count, for a caller that has not checked the tables: the 60 001st member
  // ends it with -3, the limits in the closing line.
  load_model(many_members(60001, false));
  auto& T = loads::type_block;
  T.ITYPE = 1;
  T.ISEL = 1;
  interface::GEOSEL(1, T.ISETYP, T.NSEL, T.NBELM, T.NNOD, T.NLOAD);
  interface::GEOCUR(1, 1);
  ASSERT_EQ(T.NBELM, 60001);
  int IERR = 0;
  loads::tables.allocate(T.NBELM, T.NNOD, IERR);
  ASSERT_EQ(IERR, 0);
  for (int i = 1; i <= T.NBELM; ++i) {
    loads::tables.MEMBEX(i) = i;
    loads::tables.INOD1(i) = 1;
    loads::tables.INOD2(i) = 2;
    loads::tables.DIAM(i) = 1.0f;
  }
  loads::tables.XYZNOD(1, 3) = -50.15f;
  loads::tables.XYZNOD(2, 3) = -50.0f;
  T.NMEMB = T.NBELM;
  T.MMAX = T.NBELM;
  input::EXECTL.IFPASS = 0; // the buried members are not reported
  loads::SULD84(IERR);
  EXPECT_EQ(IERR, -3);
  EXPECT_EQ(loads::MEMBER.IBELM, 60001);
  EXPECT_EQ(loads::MEMBER.LMEMB, 0); // the 60 000 before it, buried, receive no loads
  const Lines lis = listing();
  EXPECT_EQ(
    lis,
    (Lines{"     MAXIMUM NO. OF BASIC ELEMENTS OR NODES EXCEEDED.  NMEMB1=   60001 NNOD1=       2",
           "",
           "",
           "     MAXIMUM VALID NO. OF BASIC ELEMENTS:    60000  OF END NODES:    60000",
           "",
           " *** ERROR RETURN FROM SULD84",
           "     ERROR FLAG =    -3"}));
}

TEST(NotAvailable, ConductorLoadsAlwaysFail)
{
  int IERR = 0;
  loads::NOTAVL84(IERR);
  EXPECT_EQ(IERR, -1);
}

} // namespace

} // namespace loads_structure_loads_test
