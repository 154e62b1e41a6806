// coefficients_test.cpp: CHYD84, the coefficient selection of a member point: a table of cases
// over the sources (model, API, depth table, diameter table, Reynolds/KC tables, SPEC and CDIR
// cards, defaults) showing which value wins each slot, which marks stay set and which source is
// named; the diameters, the default warning once per member, the pass replacements, the
// MacCamy-Fuchs added mass, the shielding and the failures.
#include <array>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "input/blocks/coftab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seatab.h"
#include "loads/blocks/member_block.h"
#include "loads/coefficients.h"
#include "loads/coefficients_support.h"
#include "loads/point_inputs.h"
#include "support/case_names.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace loads_coefficients_test {

namespace {

using coefficients_test::CoefficientTest;
using V3 = std::array<float, 3>;
using Six = std::array<float, 6>; // CD1, CD2, CD3, CM1, CM2, CM3

// The sources of a case, each with fixed values that tell them apart:
//   FEM   property codes 502 (CD1) 0.81 and 505 (CM1) 1.81;
//   API   smooth-to-rough: relative roughness 0.01, no wake: CD 1.0558, CM 2.0 (normal axes);
//   COEF  one depth row [0, 200]: CDN 0.65, CDL 0.1, CMN 1.6;
//   CDIA  a constant diameter table: CDN 0.72, CMN 1.9;
//   REKC  a drag table against Reynolds number (1.1) and an inertia table against KC (1.7);
//   SPEC  CDN 1.0 and CMN 1.5 (CDL, CML not given); SPECD the same with CDN only;
//   CDIR  CD1 0.9 and CM3 1.3 (the others not given).
enum Source : unsigned {
  FEM = 1,
  API = 2,
  COEF = 4,
  CDIA = 8,
  REKC = 16,
  SPEC = 32,
  SPECD = 64,
  CDIR = 128
};

struct PriorityCase {
  const char* name;
  unsigned sources;
  const char* moved[2]; // CPRI cards: sources moved to the last place, in card order
  Six C;
  bool LCDFIX, LCMFIX;
  const char* COFSRC;
  bool warning;
};
void PrintTo(const PriorityCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

// clang-format off
const PriorityCase PRIORITY_CASES[] = {
  {"no coefficient input", 0, {}, {0.7f, 0.0f, 0.7f, 2.0f, 0.0f, 2.0f}, false, false, "", true},
  // Only a SPEC CDN: drag given, inertia by default (warned).
  {"spec drag only", SPECD, {}, {1.0f, 0.0f, 1.0f, 2.0f, 0.0f, 2.0f}, true, false, "SPEC", true},
  // The model's codes 502 and 505: CD3 and CM3 by default.
  {"model codes and defaults", FEM, {}, {0.81f, 0.0f, 0.7f, 1.81f, 0.0f, 2.0f}, false, false, "FEM", true},
  // SPEC after COEF in the default list: the member's inertia over the depth table's.
  {"spec over depth table", COEF | SPEC, {}, {1.0f, 0.1f, 1.0f, 1.5f, 0.0f, 1.5f}, true, true, "SPEC", false},
  // CPRI COEF: FEM API FUNC SPEC CDIR COEF; the table overwrites but the marks remain.
  {"depth table moved last", COEF | SPEC, {"COEF"}, {0.65f, 0.1f, 0.65f, 1.6f, 0.0f, 1.6f}, true, true, "COEF", false},
  // FUNC after COEF: the diameter table's normal values, CDL of the depth table kept.
  {"diameter over depth table", COEF | CDIA, {}, {0.72f, 0.1f, 0.72f, 1.9f, 0.0f, 1.9f}, false, false, "FUNC", false},
  {"depth over diameter table", COEF | CDIA, {"COEF"}, {0.65f, 0.1f, 0.65f, 1.6f, 0.0f, 1.6f}, false, false, "COEF", false},
  {"re kc tables", REKC, {}, {1.1f, 0.0f, 1.1f, 1.7f, 0.0f, 1.7f}, false, false, "FUNC", false},
  // With a diameter table the Reynolds/KC tables are not used.
  {"diameter table before re kc", CDIA | REKC, {}, {0.72f, 0.0f, 0.72f, 1.9f, 0.0f, 1.9f}, false, false, "FUNC", false},
  {"api alone", API, {}, {1.0558f, 0.0f, 1.0558f, 2.0f, 0.0f, 2.0f}, false, false, "API", false},
  {"depth table over api", API | COEF, {}, {0.65f, 0.1f, 0.65f, 1.6f, 0.0f, 1.6f}, false, false, "COEF", false},
  {"api moved over depth table", API | COEF, {"API"}, {1.0558f, 0.0f, 1.0558f, 2.0f, 0.0f, 2.0f}, false, false, "API", false},
  // CDIR after SPEC: its two values over the SPEC ones; all four normal slots marked.
  {"cdir over spec", SPEC | CDIR, {}, {0.9f, 0.0f, 1.0f, 1.5f, 0.0f, 1.3f}, true, true, "CDIR", false},
  {"spec moved over cdir", SPEC | CDIR, {"SPEC"}, {1.0f, 0.0f, 1.0f, 1.5f, 0.0f, 1.5f}, true, true, "SPEC", false},
  // The model last: its two codes over the depth table, no marks on CD3 and CM3.
  {"model moved last", FEM | COEF, {"FEM"}, {0.81f, 0.1f, 0.65f, 1.81f, 0.0f, 1.6f}, false, false, "FEM", false},
  // Two CPRI cards in order: FUNC then COEF moved: FEM API SPEC CDIR FUNC COEF.
  {"two moves", COEF | CDIA | SPEC, {"FUNC", "COEF"}, {0.65f, 0.1f, 0.65f, 1.6f, 0.0f, 1.6f}, true, true, "COEF", false},
  {"member list over every table", API | COEF | CDIA | SPEC, {}, {1.0f, 0.1f, 1.0f, 1.5f, 0.0f, 1.5f}, true, true, "SPEC", false},
};
// clang-format on

class Selection : public CoefficientTest {
protected:
  void SetUp() override
  {
    CoefficientTest::SetUp();
    // A vertical tube of diameter 1 at depth 100 in an Airy wave; the point below still water.
    coefficients_test::airy_wave(6.0f, 10.0f, 100.0f);
    coefficients_test::vertical_member();
    input::SEATAB.WEXTR(1, input::WEXTR_CREST_DURATION) = 5.0f;
    input::SEATAB.WEXTR(1, input::WEXTR_TROUGH_DURATION) = 5.0f;
    input::SEATAB.NSEAST = 1;
    auto& M = loads::MEMBER;
    M.DIA = 1.0f;
    M.P1(3) = 0.0f;
    M.P2(3) = 110.0f;
    // The last point of the last step of the last sea state: the warning's call.
    M.ISEG = M.NSEG = 5;
    M.ISTEP = M.NSTEP = 1;
    M.ISEA = 1;
    loads::coefficient_inputs.SECTYP = "GPIPE";
    loads::coefficient_inputs.MEMBEX = 1234;
    loads::coefficient_inputs.ISETYP = 2;
    loads::coefficient_inputs.ISEL = 3;
  }

  void give(unsigned sources)
  {
    auto& M = loads::MEMBER;
    auto& T = input::COFTAB;
    auto& X = input::EXECTL;
    if (sources & FEM) {
      M.KPROP(3) = 1; // 502
      M.VPROP(3) = 0.81f;
      M.KPROP(6) = 1; // 505
      M.VPROP(6) = 1.81f;
    }
    if (sources & API) {
      X.IAPI = 1;
      X.IAPWAK = -1;
      M.HROUGH = 0.01f; // relative roughness 0.01 on D = 1
    }
    if (sources & COEF) {
      T.COEF_count = 1;
      const Six row{0.0f, 200.0f, 0.65f, 0.1f, 1.6f};
      for (int j = 1; j <= 5; ++j)
        T.COEF(1, j) = row[static_cast<std::size_t>(j - 1)];
    }
    if (sources & CDIA) {
      T.CDIA_count = 1;
      const std::array<std::array<float, 3>, 2> rows{{{0.5f, 0.72f, 1.9f}, {2.0f, 0.72f, 1.9f}}};
      for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j)
          T.CDIA(i, j) = rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
    }
    if (sources & REKC) {
      for (auto* table : {&T.CDRG, &T.CMAS}) {
        table->count = 1;
        table->NR = 1;
        table->NTAB(1) = 1;
        table->TAB(1, input::TAB_ABSCISSA) = 1.0f;
      }
      T.CDRG.CTID = 1;
      T.CDRG.TAB(1, input::TAB_COEFFICIENT) = 1.1f;
      T.CMAS.CTID = 2;
      T.CMAS.TAB(1, input::TAB_COEFFICIENT) = 1.7f;
    }
    if (sources & (SPEC | SPECD)) {
      auto& L = input::MEMLST.SPEC;
      L.count = 1;
      const std::array<float, 5> v{-1.0f, 1.0f, -1.0f, (sources & SPEC) ? 1.5f : -1.0f, -1.0f};
      for (int j = input::SPEC_DIAM; j <= input::SPEC_CML; ++j)
        L(1, j) = v[static_cast<std::size_t>(j - input::SPEC_DIAM)];
      M.ISPEC = 1;
    }
    if (sources & CDIR) {
      auto& L = input::MEMLST.CDIR;
      L.count = 1;
      const Six v{0.9f, -1.0f, -1.0f, -1.0f, -1.0f, 1.3f};
      for (int j = input::CDIR_CD1; j <= input::CDIR_CM3; ++j)
        L(1, j) = v[static_cast<std::size_t>(j - input::CDIR_CD1)];
      M.ISDIR = 1;
    }
  }

  //! A CPRI card: the source NAME taken out of the list and put in the last place.
  static void move_last(const char* NAME)
  {
    auto& L = input::EXECTL.CPRI;
    int p = 1;
    while (p <= 6 && !(L(p) == NAME))
      ++p;
    ASSERT_LE(p, 6) << NAME;
    for (; p < 6; ++p)
      L(p) = L(p + 1);
    L(6) = NAME;
  }

  struct Result {
    Six C{};
    bool LCDFIX = false, LCMFIX = false;
    float DSIN = 0.0f, DSDR = 0.0f;
    int IERR = 0;
  };
  Result select(const V3& XYZS = V3{0.0f, 0.0f, 90.0f})
  {
    Result r;
    loads::CHYD84(XYZS, r.LCDFIX, r.LCMFIX, r.DSIN, r.DSDR, r.IERR);
    const auto& M = loads::MEMBER;
    r.C = {M.CD1, M.CD2, M.CD3, M.CM1, M.CM2, M.CM3};
    return r;
  }
};

class PriorityTable
  : public Selection
  , public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(PriorityTable, WinnerMarksAndSource)
{
  const PriorityCase& c = GetParam();
  give(c.sources);
  for (const char* name : c.moved)
    if (name != nullptr)
      move_last(name);
  const Result r = select();
  EXPECT_EQ(r.IERR, 0);
  for (std::size_t s = 0; s < 6; ++s)
    EXPECT_NEAR(r.C[s], c.C[s], 5e-5f) << "slot " << s; // API figures to four decimals
  EXPECT_EQ(r.LCDFIX, c.LCDFIX);
  EXPECT_EQ(r.LCMFIX, c.LCMFIX);
  EXPECT_EQ(std::string(loads::coefficient_selection.COFSRC.view()),
            (std::string(c.COFSRC) + "          ").substr(0, 10));
  const std::string listing = text();
  EXPECT_EQ(listing.find("WARNING FROM CHYD84") != std::string::npos, c.warning) << listing;
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         PriorityTable,
                         ::testing::ValuesIn(PRIORITY_CASES),
                         test_support::CaseName());

TEST_F(Selection, DefaultWarningOnlyAtTheMembersLastCall)
{
  auto& M = loads::MEMBER;
  M.ISEG = 2; // not the last point
  select();
  M.ISEG = 5;
  M.ISTEP = 0; // not the last step
  select();
  M.ISTEP = 1;
  const Result r = select(); // the last call
  EXPECT_EQ(r.C, (Six{0.7f, 0.0f, 0.7f, 2.0f, 0.0f, 2.0f}));
  EXPECT_EQ(text(),
            "\n"
            " *** WARNING FROM CHYD84\n"
            "     HYDRODYNAMIC COEFFICIENTS WERE NOT SPECIFIED FOR MEMBER NO. 1234 STYPE=  2 "
            "INDEX=  3\n"
            "     DEFAULT VALUES WERE USED, CD:   0.700  0.000  0.700 CM:   2.000  0.000  2.000\n");
}

TEST_F(Selection, SpecDiameterReplacesTheMembersForGood)
{
  // SPEC diameter 2.0 on a member of 1.5 with growth 0.05: DIA 2.0, DSDR 2.1, DSIN 2.0 without
  // the growth in the inertia diameter and 2.1 with it.
  auto& M = loads::MEMBER;
  M.DIA = 1.5f;
  M.HMGRW = 0.05f;
  auto& L = input::MEMLST.SPEC;
  L.count = 1;
  L(1, input::SPEC_DIAM) = 2.0f;
  for (int j = input::SPEC_CDN; j <= input::SPEC_CML; ++j)
    L(1, j) = -1.0f;
  M.ISPEC = 1;
  Result r = select();
  EXPECT_EQ(M.DIA, 2.0f);
  EXPECT_FLOAT_EQ(r.DSDR, 2.1f);
  EXPECT_FLOAT_EQ(r.DSIN, 2.0f);
  EXPECT_EQ(std::string(loads::coefficient_selection.COFSRC.view()), "          ");
  M.INFLG = 1;
  r = select();
  EXPECT_FLOAT_EQ(r.DSIN, 2.1f);
}

TEST_F(Selection, ApiDiametersAndPassValues)
{
  // The API source returns its own diameters: with growth 0.05 both are 1.1, the growth in the
  // inertia diameter or not.
  give(API);
  auto& M = loads::MEMBER;
  M.HMGRW = 0.05f;
  Result r = select();
  EXPECT_FLOAT_EQ(r.DSIN, 1.1f);
  EXPECT_FLOAT_EQ(r.DSDR, 1.1f);
  // A damping pass takes drag (0.7, 0, 0.7), an added-mass pass inertia (2, 0, 2).
  input::EXECTL.IDAMP = 1;
  r = select();
  EXPECT_EQ(r.C[0], 0.7f);
  EXPECT_EQ(r.C[1], 0.0f);
  EXPECT_EQ(r.C[2], 0.7f);
  input::EXECTL.IDAMP = 0;
  input::EXECTL.IMASS = 1;
  input::EXECTL.IAPWAK = 0; // the wake rule lowers CM below 2 in this wave
  r = select();
  EXPECT_EQ(r.C[3], 2.0f);
  EXPECT_EQ(r.C[5], 2.0f);
  EXPECT_GT(r.C[0], 1.06f); // the wake-amplified drag stays
}

TEST_F(Selection, AddedMassWithMacCamyFuchsForcesGetsInertiaTwo)
{
  give(FEM);
  auto& M = loads::MEMBER;
  M.VPROP(6) = 0.0f; // code 505 given as 0 for the MacCamy-Fuchs force
  give(COEF);        // a table source: no defaults ...
  move_last("FEM");  // ... and the model's 0 over the depth table's inertia
  input::EXECTL.IMASS = 1;
  input::INPCNT.IOPT(4) = 1;
  const Result r = select();
  EXPECT_EQ(r.C[3], 2.0f);
  EXPECT_EQ(r.C[4], 0.0f);
  EXPECT_EQ(r.C[5], 2.0f);
  input::INPCNT.IOPT(4) = 0; // without the option the model's 0 stays
  EXPECT_EQ(select().C[3], 0.0f);
}

TEST_F(Selection, ShieldingIsAppliedLast)
{
  // Spacing 2, D 1 in a wave of UM T / (2 pi) = a w T / (2 pi) at the point: the factor of
  // the curve multiplies every slot of the defaults.
  auto& L = input::MEMLST.COND;
  L.count = 1;
  L(1, input::COND_DX) = L(1, input::COND_DY) = 2.0f;
  loads::MEMBER.ICOND = 1;
  const V3 XP{0.0f, 0.0f, 100.0f};
  const Result r = select(XP);
  ASSERT_EQ(r.IERR, 0);
  const auto& W = waves::WAVTAB.WACO;
  const float RA = W(1, waves::WACO_AIRY_AMPLITUDE) * std::cosh(W(1, waves::WACO_AIRY_K) * 100.0f) /
                   W(1, waves::WACO_AIRY_SINH) / 2.0f; // a w T / (2 pi) / S
  const float F0 = 0.25f * 2.0f;
  const float F = RA < 0.5f ? 1.0f : 1.0f + (RA - 0.5f) * 0.5f * (F0 - 1.0f);
  ASSERT_LT(F, 1.0f);
  EXPECT_NEAR(r.C[0], 0.7f * F, 1e-5f); // float rounding of the factor
  EXPECT_NEAR(r.C[5], 2.0f * F, 2e-5f); // float rounding of the factor
}

TEST_F(Selection, FailingSourceEndsTheCallWithoutDefaults)
{
  // A depth table that does not reach the point, and a SPEC card after it that is not applied.
  give(COEF | SPEC);
  input::COFTAB.COEF(1, input::COEF_Z2) = 50.0f;
  const Result r = select();
  EXPECT_EQ(r.IERR, -1);
  EXPECT_EQ(r.C, (Six{}));
  const std::string listing = text();
  EXPECT_NE(listing.find(" *** ERROR RETURN FROM HDPT84"), std::string::npos);
  EXPECT_NE(listing.find("\n *** ERROR RETURN FROM CHYD84\n     ERROR FLAG =    -1\n"),
            std::string::npos)
    << listing;
  EXPECT_EQ(listing.find("WARNING"), std::string::npos);
}

TEST_F(Selection, FailingShieldingFails)
{
  auto& L = input::MEMLST.COND;
  L.count = 1;
  L(1, input::COND_DX) = 2.0f; // DY not given: 0
  loads::MEMBER.ICOND = 1;
  EXPECT_EQ(select().IERR, -1);
}

} // namespace

} // namespace loads_coefficients_test
