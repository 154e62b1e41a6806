// added_mass_test.cpp: the added mass and drag damping of a member in the mass pass: the
// BEMASS1 and BEDRAG1 records read back from the loads file, the added-mass table of the
// occurrence, the structure's added-mass totals, and every failing write of the records.
#include "loads/added_mass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seatab.h"
#include "interface/loads_file.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/member_tasks.h"
#include "loads_support.h"
#include "platform/recio.h"
#include "support/case_names.h"

namespace loads_added_mass_test {

namespace {

using loads_test::IFLOAD;
using loads_test::named;
using loads_test::read_interface_file;
using loads_test::Record;
using Point = std::array<float, 3>;

constexpr float DEPTH = 30.0f;
constexpr float RHOW = 1025.0f;
constexpr float QUARTER_PI = std::numbers::pi_v<float> / 4.0f;

class AddedMass : public loads_test::LoadsTest {
protected:
  void SetUp() override
  {
    LoadsTest::SetUp();
    auto& E = input::EXECTL;
    E.FWAV = "T";
    E.LFORMT = true;
    E.ILFSAV = 1;
    E.IWRLOD = 1;
    E.IFPASS = 1;
    E.IMASS = 1;
    E.IDAMP = 1;
    input::INPCNT.NDEPTH = 1;
    input::SEATAB.IDEPTH = 1;
    input::SEATAB.DEPTH = DEPTH;
    loads::type_block.ISEL = 1;
    int IERR = 0;
    loads::tables.allocate(1, 2, IERR);
    ASSERT_EQ(IERR, 0);
    loads::tables.MEMBEX(1) = 101;
    loads::tables.DIAM(1) = 0.5f;
    loads::tables.SECARE(1) = 0.02f;
  }

  //! Member 1 (external 101) from A to B, diameter 0.5, axes by the default rule (axis 1
  //! horizontal, e x z; x for a vertical member).
  static void member(const Point& A, const Point& B)
  {
    loads::CurrentMember& M = loads::MEMBER;
    M.IBELM = 1;
    M.DIA = std::fabs(loads::tables.DIAM(1));
    Point e{B[0] - A[0], B[1] - A[1], B[2] - A[2]};
    const float L = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
    for (float& c : e)
      c /= L;
    M.P1P2 = L;
    Point w{1.0f, 0.0f, 0.0f};
    if (std::fabs(e[2]) < 0.9999f) {
      w = {e[1], -e[0], 0.0f}; // e x (0, 0, 1)
      const float n = std::hypot(w[0], w[1]);
      w = {w[0] / n, w[1] / n, 0.0f};
    }
    const Point v{w[1] * e[2] - w[2] * e[1], w[2] * e[0] - w[0] * e[2], w[0] * e[1] - w[1] * e[0]};
    for (int k = 1; k <= 3; ++k) {
      const auto i = static_cast<std::size_t>(k - 1);
      M.P1(k) = A[i];
      M.P2(k) = B[i];
      M.ROTM(1, k) = w[i];
      M.ROTM(2, k) = e[i];
      M.ROTM(3, k) = v[i];
    }
  }

  //! Runs AMAS84 between the opening and the closing of the type's loads file and returns its
  //! records; IERR gets AMAS84's status.
  std::vector<Record> run(int& IERR)
  {
    int IOPEN = 0;
    interface::NEWTYP(1, 1, 2, 6, 0, IFLOAD, IOPEN);
    EXPECT_EQ(IOPEN, 0);
    loads::AMAS84(IERR);
    int ICLOSE = 0;
    interface::ENDTYP(1, 1, 1, 2, 6, 0, IFLOAD, ICLOSE);
    EXPECT_EQ(ICLOSE, 0);
    return read_interface_file(file("TL1.FEM"), 1);
  }

  //! The lines of the added-mass table (heading and member lines) in the listing.
  std::vector<std::string> table()
  {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : listing()) {
      if (l == " ADDED MASS CALCULATIONS:")
        in = true;
      else if (in && l.find("101") != std::string::npos && l.find("WARNING") == std::string::npos)
        out.push_back(l);
    }
    return out;
  }
};

//! Words 8 .. 16 of a record: (0, v, v) at each of the three points.
std::vector<float> across(const std::array<float, 3>& V)
{
  std::vector<float> out;
  for (float v : V)
    out.insert(out.end(), {0.0f, v, v});
  return out;
}

void expect_values(const Record& R, const std::array<float, 3>& POS, const std::array<float, 3>& V)
{
  ASSERT_GE(R.values.size(), 16u) << R.name;
  EXPECT_EQ(R.values[0], 0.0f);
  EXPECT_EQ(R.values[1], 1.0f);
  EXPECT_EQ(R.values[2], 0.0f);
  EXPECT_EQ(R.values[3], 3.0f);
  for (int i = 0; i < 3; ++i)
    // Single precision through the formatted file.
    EXPECT_NEAR(R.values[static_cast<std::size_t>(4 + i)], POS[static_cast<std::size_t>(i)], 1e-6f)
      << R.name << " position " << i + 1;
  const auto expected = across(V);
  for (std::size_t i = 0; i < 9; ++i)
    // Single precision through the formatted file (8 digits): 2e-5 relative.
    EXPECT_NEAR(R.values[7 + i], expected[i], 2e-5f * std::max(1.0f, std::fabs(expected[i])))
      << R.name << " word " << 8 + i;
}

// ---------------------------------------------------------------------------------------------
// Added mass and damping per unit length by the member's coefficients, flooding and growth.

struct MassCase {
  const char* name;
  int IMASS, IOPT2, IFLOO;
  float DIAM;        // member-table diameter (negative: a general beam section, |DIAM| used)
  float CMN;         // SPEC inertia coefficient CM1 = CM3; negative: none (default CM 2)
  float CM1, CM3;    // CDIR directional inertia coefficients; negative: none
  float growth;      // marine-growth thickness (factor 0.3, counted in the inertia diameter)
  float m;           // expected added mass per unit length
  const char* water; // expected word of the table line
};
void PrintTo(const MassCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

// m = RHOW ((CM - 1) pi/4 DSIN^2 + pi t (D + t)(g + 1) + Ai), D = 0.5, steel area 0.02.
const float HYDRO = RHOW * QUARTER_PI * 0.25f; // 201.26 kg/m: CM 2, D 0.5
const float WATER = RHOW * (QUARTER_PI * 0.25f - 0.02f);
const float GROWN = RHOW * (QUARTER_PI * 0.36f + std::numbers::pi_v<float> * 0.05f * 0.55f * 1.3f);
const MassCase MASS_CASES[] = {
  {"default CM 2", 1, 0, 0, 0.5f, -1, -1, -1, 0, HYDRO, "WITHOUT"},
  {"CM below 1 gives none", 1, 0, 0, 0.5f, 0.5f, -1, -1, 0, 0.0f, "WITHOUT"},
  {"CM 3", 1, 0, 0, 0.5f, 3.0f, -1, -1, 0, 2.0f * HYDRO, "WITHOUT"},
  {"option 2 overrides CM 3", 1, 1, 0, 0.5f, 3.0f, -1, -1, 0, HYDRO, "WITHOUT"},
  {"directional CM 1.5 and 2.5 averaged", 1, 0, 0, 0.5f, -1, 1.5f, 2.5f, 0, HYDRO, "WITHOUT"},
  {"flooded without internal water", 1, 0, 1, 0.5f, -1, -1, -1, 0, HYDRO, "WITHOUT"},
  {"flooded with internal water", 2, 0, 1, 0.5f, -1, -1, -1, 0, HYDRO + WATER, "INCLUDING"},
  {"general beam flooded: no water", 2, 0, 1, -0.5f, -1, -1, -1, 0, HYDRO, "INCLUDING"},
  {"marine growth", 1, 0, 0, 0.5f, -1, -1, -1, 0.05f, GROWN, "WITHOUT"},
  {"option 2 keeps growth and water",
   2,
   1,
   1,
   0.5f,
   3.0f,
   -1,
   -1,
   0.05f,
   GROWN + WATER,
   "INCLUDING"},
};

class MassByCoefficients
  : public AddedMass
  , public ::testing::WithParamInterface<MassCase> {};

TEST_P(MassByCoefficients, RecordsTableAndTotals)
{
  const MassCase c = GetParam();
  auto& E = input::EXECTL;
  E.IMASS = c.IMASS;
  input::INPCNT.IOPT(2) = c.IOPT2;
  loads::tables.DIAM(1) = c.DIAM;
  loads::MEMBER.IFLOO = c.IFLOO;
  auto& L = input::MEMLST;
  if (c.CMN >= 0.0f) {
    L.SPEC.count = 1;
    L.SPEC(1, input::SPEC_DIAM) = L.SPEC(1, input::SPEC_CDN) = L.SPEC(1, input::SPEC_CDL) =
      L.SPEC(1, input::SPEC_CML) = -1.0f;
    L.SPEC(1, input::SPEC_CMN) = c.CMN;
    loads::MEMBER.ISPEC = 1;
  }
  if (c.CM1 >= 0.0f) {
    L.CDIR.count = 1;
    for (int j = 6; j <= 11; ++j)
      L.CDIR(1, j) = -1.0f;
    L.CDIR(1, input::CDIR_CM1) = c.CM1;
    L.CDIR(1, input::CDIR_CM3) = c.CM3;
    loads::MEMBER.ISDIR = 1;
  }
  if (c.growth > 0.0f) {
    auto& G = input::INPCNT;
    G.MGRW_count = 1;
    G.MGRW(1, input::MGRW_Z1) = 0.0f;
    G.MGRW(1, input::MGRW_Z2) = 100.0f;
    G.MGRW(1, input::MGRW_HMGRW) = c.growth;
    G.MGRW(1, input::MGRW_INFLG) = 1.0f; // counts in the inertia diameter
    G.MGRW(1, input::MGRW_GRWFAC) = 0.3f;
  }
  member({0, 0, 10}, {20, 0, 10}); // horizontal along x, 20 m below still water

  int IERR = 7;
  const auto recs = run(IERR);
  ASSERT_EQ(IERR, 0);
  const auto mass = named(recs, "BEMASS1");
  const auto drag = named(recs, "BEDRAG1");
  ASSERT_EQ(mass.size(), 1u);
  ASSERT_EQ(drag.size(), 1u);
  expect_values(mass[0], {0.0f, 0.5f, 1.0f}, {c.m, c.m, c.m});
  // Drag damping RHOW DSDR CD / 2 with the default CD 0.7 and the drag diameter D + 2 t.
  const float d = 0.5f * RHOW * (0.5f + 2.0f * c.growth) * 0.7f;
  expect_values(drag[0], {0.0f, 0.5f, 1.0f}, {d, d, d});

  // A horizontal member along x: the added mass acts in y and z, over its 20 m.
  const auto& T = loads::totals.ADMTOT;
  EXPECT_FLOAT_EQ(T(1, loads::ADMTOT_TOTAL), 0.0f);
  // Float sums over 20 m: 1e-4 relative.
  EXPECT_NEAR(T(2, loads::ADMTOT_TOTAL), 20.0f * c.m, 1e-4f * 20.0f * c.m + 1e-3f);
  EXPECT_NEAR(T(3, loads::ADMTOT_TOTAL), 20.0f * c.m, 1e-4f * 20.0f * c.m + 1e-3f);
  EXPECT_NEAR(T(2, loads::ADMTOT_HYDRO) + T(2, loads::ADMTOT_GROWTH) + T(2, loads::ADMTOT_WATER),
              T(2, loads::ADMTOT_TOTAL),
              1e-3f); // float sums of three parts

  const auto lines = table();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(c.water), std::string::npos) << lines[0];
}
INSTANTIATE_TEST_SUITE_P(Members,
                         MassByCoefficients,
                         ::testing::ValuesIn(MASS_CASES),
                         test_support::CaseName());

// The acceptance figure and the exact layout of the table: 201.26 kg/m for D 0.5 m, CM 2.
TEST_F(AddedMass, SubmergedTubeTableAndTotalsByKind)
{
  member({0, 0, 10}, {20, 0, 10});
  int IERR = 7;
  const auto recs = run(IERR);
  ASSERT_EQ(IERR, 0);
  const auto mass = named(recs, "BEMASS1");
  ASSERT_EQ(mass.size(), 1u);
  EXPECT_NEAR(mass[0].values[8], 201.26f, 0.005f); // the reference's two decimals
  const auto& T = loads::totals.ADMTOT;
  EXPECT_NEAR(
    T(3, loads::ADMTOT_HYDRO), 20.0f * 201.26f, 0.1f); // the reference's two decimals, times 20
  EXPECT_EQ(T(3, loads::ADMTOT_GROWTH), 0.0f);
  EXPECT_EQ(T(3, loads::ADMTOT_WATER), 0.0f);
  const auto L = listing();
  const std::vector<std::string> heading{
    "",
    " ADDED MASS CALCULATIONS:",
    "",
    "       MEMBER        INTERNAL WATER     DIAMETER      CM",
    "       ------        --------------     --------      -----",
    ""};
  auto at = std::find(L.begin(), L.end(), " ADDED MASS CALCULATIONS:");
  ASSERT_NE(at, L.end());
  ASSERT_GE(L.end() - at, 6);
  EXPECT_EQ(std::vector<std::string>(at - 1, at + 5), heading);
  // 3X, I10, 8X, A14, 4X, G10.3 (F6.3 and 4 blanks for 0.5), 2X, F8.3.
  EXPECT_EQ(*(at + 5), "          101        WITHOUT            0.500         2.000");
}

// A vertical member through both cuts: the wet part spans 5 .. 35 m of its 45 m, and the
// record places its points as fractions of the whole member.
TEST_F(AddedMass, MemberCutAtFloorAndStillWater)
{
  member({0, 0, -5}, {0, 0, 40});
  int IERR = 7;
  const auto recs = run(IERR);
  ASSERT_EQ(IERR, 0);
  const auto mass = named(recs, "BEMASS1");
  ASSERT_EQ(mass.size(), 1u);
  expect_values(mass[0], {5.0f / 45.0f, 20.0f / 45.0f, 35.0f / 45.0f}, {HYDRO, HYDRO, HYDRO});
  // Vertical: horizontal added mass over the 30 wet metres, none along z.
  const auto& T = loads::totals.ADMTOT;
  EXPECT_NEAR(T(1, loads::ADMTOT_TOTAL), 30.0f * HYDRO, 0.05f); // float sums over 30 m
  EXPECT_NEAR(T(2, loads::ADMTOT_TOTAL), 30.0f * HYDRO, 0.05f); // float sums over 30 m
  EXPECT_NEAR(T(3, loads::ADMTOT_TOTAL), 0.0f, 1e-6f);          // float noise of a zero component
}

// Members out of the water get nothing: no record, no table line, no share of the totals.
TEST_F(AddedMass, MembersOutOfTheWaterGetNothing)
{
  struct Dry {
    const char* name;
    Point A, B;
  };
  const Dry cases[] = {
    {"above still water", {0, 0, 31}, {10, 0, 45}},
    {"end on still water, rest above", {0, 0, DEPTH}, {0, 0, 45}},
    // A pile in the soil has no water around it.
    {"below the sea floor", {0, 0, -20}, {0, 0, -1}},
  };
  for (const Dry& c : cases) {
    SCOPED_TRACE(c.name);
    input::EXECTL.FWAV = std::string("D") + std::to_string(&c - cases);
    member(c.A, c.B);
    int IERR = 7;
    int IOPEN = 0;
    interface::NEWTYP(1, 1, 2, 6, 0, IFLOAD, IOPEN);
    loads::AMAS84(IERR);
    int ICLOSE = 0;
    interface::ENDTYP(1, 1, 1, 2, 6, 0, IFLOAD, ICLOSE);
    EXPECT_EQ(IERR, 0);
    const auto recs =
      read_interface_file(file(std::string(input::EXECTL.FWAV.trimmed()) + "L1.FEM"), 1);
    EXPECT_TRUE(named(recs, "BEMASS1").empty());
    EXPECT_TRUE(named(recs, "BEDRAG1").empty());
    EXPECT_EQ(loads::totals.ADMTOT(1, loads::ADMTOT_TOTAL), 0.0f);
    EXPECT_EQ(loads::totals.ADMTOT(3, loads::ADMTOT_TOTAL), 0.0f);
  }
  EXPECT_TRUE(table().empty());
}

// Which records and table lines the switches and the pass ask for.
TEST_F(AddedMass, SwitchesAndPassesChooseRecordsAndTable)
{
  struct Switches {
    const char* name;
    int IMASS, IDAMP, IFPASS, IWRLOD;
    std::vector<std::string> records;
    bool table;
  };
  const Switches cases[] = {
    {"mass only", 1, 0, 1, 1, {"BEMASS1"}, true},
    {"damping only: no table", 0, 1, 1, 1, {"BEDRAG1"}, false},
    {"both", 1, 1, 1, 1, {"BEMASS1", "BEDRAG1"}, true},
    {"first of two passes: table, no file", 1, 1, 1, 0, {}, true},
    {"second pass: file, no table", 1, 1, 0, 1, {"BEMASS1", "BEDRAG1"}, false},
  };
  for (const Switches& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(test_support::open_replace(6, file("KAVEL.LIS")), 0);
    loads::reset_added_mass();
    auto& E = input::EXECTL;
    E.IMASS = c.IMASS;
    E.IDAMP = c.IDAMP;
    E.IFPASS = c.IFPASS;
    E.IWRLOD = c.IWRLOD;
    E.FWAV = std::string("S") + std::to_string(&c - cases);
    member({0, 0, 10}, {20, 0, 10});
    int IERR = 7;
    int IOPEN = 0;
    interface::NEWTYP(1, 1, 2, 6, 0, IFLOAD, IOPEN);
    loads::AMAS84(IERR);
    int ICLOSE = 0;
    interface::ENDTYP(1, 1, 1, 2, 6, 0, IFLOAD, ICLOSE);
    EXPECT_EQ(IERR, 0);
    std::vector<std::string> names;
    for (const Record& r : read_interface_file(file(std::string(E.FWAV.trimmed()) + "L1.FEM"), 1))
      if (r.name == "BEMASS1" || r.name == "BEDRAG1")
        names.push_back(r.name);
    EXPECT_EQ(names, c.records);
    EXPECT_EQ(table().size(), c.table ? 1u : 0u);
  }
}

// The heading comes once per occurrence: a second member adds its line only.
TEST_F(AddedMass, HeadingOncePerOccurrence)
{
  input::EXECTL.IWRLOD = 0;
  member({0, 0, 10}, {20, 0, 10});
  int IERR = 0;
  loads::AMAS84(IERR);
  loads::AMAS84(IERR);
  loads::added_mass.heading_printed = false; // the next occurrence
  loads::AMAS84(IERR);
  ASSERT_EQ(IERR, 0);
  int headings = 0, members = 0;
  for (const std::string& l : listing()) {
    headings += l == " ADDED MASS CALCULATIONS:";
    members += l.rfind("          101", 0) == 0;
  }
  EXPECT_EQ(headings, 2);
  EXPECT_EQ(members, 3);
}

// Values within their limits whose products overflow end the member with their error, named
// with the member, before its table line and records: its own added mass (a growth of 1e19 m
// makes the inertia area infinite), or the totals with its shares (a growth of 1.25e17 m keeps
// each point near 1.2e38 kg/m, and the shares of a 20 m member overflow the totals). These
// used to end normally, the totals listed as Inf.
struct OverflowCase {
  const char* name;
  float growth;
  const char* line;
};
void PrintTo(const OverflowCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}
const OverflowCase OVERFLOW_CASES[] = {
  {"own added mass",
   1.0e19f,
   " *** ERROR: THE ADDED MASS AND DAMPING OF MEMBER NO.       101 ARE NOT FINITE"},
  {"totals with its shares",
   1.25e17f,
   " *** ERROR: THE ADDED-MASS TOTALS WITH MEMBER NO.       101 ARE NOT FINITE"},
};
class MassOverflow
  : public AddedMass
  , public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(MassOverflow, NamesTheMemberBeforeTableAndRecords)
{
  const OverflowCase& c = GetParam();
  auto& G = input::INPCNT;
  G.MGRW_count = 1;
  G.MGRW(1, input::MGRW_Z1) = 0.0f;
  G.MGRW(1, input::MGRW_Z2) = 100.0f;
  G.MGRW(1, input::MGRW_HMGRW) = c.growth;
  G.MGRW(1, input::MGRW_INFLG) = 1.0f;
  member({0, 0, 10}, {20, 0, 10});
  int IERR = 0;
  const auto recs = run(IERR);
  EXPECT_EQ(IERR, -1); // AMAS84's flag for a member that failed
  EXPECT_TRUE(named(recs, "BEMASS1").empty());
  EXPECT_TRUE(named(recs, "BEDRAG1").empty());
  const auto L = listing();
  const auto at = std::find(L.begin(), L.end(), c.line);
  ASSERT_NE(at, L.end());
  ASSERT_GE(L.end() - at, 5);
  EXPECT_EQ(at[1],
            "     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR "
            "MAGNITUDES");
  EXPECT_EQ(at[3], " *** ERROR RETURN FROM MMAS84");
  EXPECT_EQ(at[4], "     ERROR FLAG =    -3");
  EXPECT_EQ(std::find(L.begin(), L.end(), " ADDED MASS CALCULATIONS:"), L.end());
}
INSTANTIATE_TEST_SUITE_P(Growth,
                         MassOverflow,
                         ::testing::ValuesIn(OVERFLOW_CASES),
                         test_support::CaseName());

// A growth profile of one row cannot be interpolated: the member fails without records.
TEST_F(AddedMass, GrowthLookupFailureFailsTheMember)
{
  auto& G = input::INPCNT;
  G.MGRW_count = 1;
  G.MGRW(1, input::MGRW_Z1) = -1.0f; // a profile ...
  G.MGRW(1, input::MGRW_Z2) = 10.0f; // ... of one level only
  member({0, 0, 10}, {20, 0, 10});
  int IERR = 0;
  const auto recs = run(IERR);
  EXPECT_EQ(IERR, -1);
  EXPECT_TRUE(named(recs, "BEMASS1").empty());
}

// Every transfer of the two records failing in turn (a full disk): each failure is the
// member's failure with the write error listed, never a quiet success with a record missing.
TEST_F(AddedMass, EveryFailingRecordWriteIsReported)
{
  member({0, 0, 10}, {20, 0, 10});
  input::EXECTL.LFORMT = false;
  int failures = 0;
  bool succeeded = false;
  for (int nth = 1; nth <= 20 && !succeeded; ++nth) {
    SCOPED_TRACE("failing transfer " + std::to_string(nth));
    ASSERT_EQ(test_support::open_replace(6, file("KAVEL.LIS")), 0);
    input::EXECTL.FWAV = "F" + std::to_string(nth);
    int IERR = 0;
    interface::NEWTYP(1, 1, 2, 6, 0, IFLOAD, IERR);
    ASSERT_EQ(IERR, 0);
    platform::fail_unit_write(interface::loads_unit(), nth, ENOSPC);
    loads_test::whole_member(); // the member as AMAS84 hands it on: wholly wet, uncut
    loads::MMAS84(IERR);
    const auto L = listing();
    if (IERR == 0) {
      succeeded = true;
    } else {
      ++failures;
      EXPECT_EQ(IERR, -2);
      auto at = std::find(L.begin(), L.end(), " *** ERROR WRITING TO LOADS INTERFACE FILE :");
      ASSERT_NE(at, L.end());
      ASSERT_GE(L.end() - at, 4);
      EXPECT_EQ((at + 1)->substr(0, 30), "     I/O LIB STATUS : IOSTAT =");
      EXPECT_EQ(at[2], "     F" + std::to_string(nth) + "L1.FEM");
      EXPECT_EQ(at[3], "        608:NO SPACE LEFT ON DEVICE");
    }
    platform::fail_unit_write(interface::loads_unit(), 0, 0);
    platform::close(interface::loads_unit());
  }
  EXPECT_TRUE(succeeded);
  // Unformatted, each record of 16 values is four transfers: eight can fail.
  EXPECT_EQ(failures, 8);
}

} // namespace

} // namespace loads_added_mass_test
