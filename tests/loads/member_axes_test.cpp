// member_axes_test.cpp: the local axes of vertical, horizontal and inclined members, with and
// without a reference vector, against rotation matrices worked out by hand; the warnings of the
// default rule and the zero-length failure.
#include "loads/member_axes.h"

#include <gtest/gtest.h>

#include <array>
#include <numbers>
#include <string>
#include <vector>

#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads_support.h"
#include "support/case_names.h"
#include "waves/wavsta.h"

namespace loads_member_axes_test {

namespace {

using Vec = std::array<float, 3>;
constexpr float PI = std::numbers::pi_v<float>;
constexpr float ASIN08 = 0.92729522f; // asin(0.8)

enum class Warning { none, no_reference, parallel };

struct AxesCase {
  const char* name;
  Vec P1, P2;
  int NVAL;     // TRANSNO values of the element (0: no reference)
  Vec U;        // GUNIVEC unit vector in the superelement's axes
  bool rotated; // occurrence turned 90 degrees about z: local x is global y
  Vec w, e, v;  // expected rows of ROTM, worked out by hand
  float THETA, PHI;
  Warning warning;
};
void PrintTo(const AxesCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

// Hand computations: e = (P2 - P1) / |P2 - P1|; w = e x u with a reference, else (1, 0, 0) for
// a vertical member and (e2, -e1, 0) for any other; v = w x e; THETA = asin e3; PHI = acos e2,
// negative for e1 > 0, 0 for a vertical member.
const AxesCase CASES[] = {
  {"horizontal along x, no reference",
   {0, 0, 10},
   {10, 0, 10},
   0,
   {},
   false,
   {0, -1, 0},
   {1, 0, 0},
   {0, 0, 1},
   0.0f,
   -PI / 2,
   Warning::no_reference},
  {"vertical up, no reference",
   {5, 5, 0},
   {5, 5, 20},
   0,
   {},
   false,
   {1, 0, 0},
   {0, 0, 1},
   {0, -1, 0},
   PI / 2,
   0.0f,
   Warning::no_reference},
  {"vertical down, no reference",
   {5, 5, 20},
   {5, 5, 0},
   0,
   {},
   false,
   {1, 0, 0},
   {0, 0, -1},
   {0, 1, 0},
   -PI / 2,
   0.0f,
   Warning::no_reference},
  // e = (0.6, 0, 0.8): w = (0, -0.6, 0) normalised; v = (0,-1,0) x (0.6,0,0.8) = (-0.8, 0, 0.6).
  {"inclined, no reference",
   {0, 0, 0},
   {3, 0, 4},
   0,
   {},
   false,
   {0, -1, 0},
   {0.6f, 0, 0.8f},
   {-0.8f, 0, 0.6f},
   ASIN08,
   -PI / 2,
   Warning::no_reference},
  // e = (0, 1, 0), u = z: w = e x u = (1, 0, 0), v = w x e = (0, 0, 1); PHI = acos 1 = 0.
  {"horizontal along y, reference up",
   {0, 0, 5},
   {0, 4, 5},
   1,
   {0, 0, 1},
   false,
   {1, 0, 0},
   {0, 1, 0},
   {0, 0, 1},
   0.0f,
   0.0f,
   Warning::none},
  // e = (0, 0, 1), u = x: w = (0, 1, 0), v = (1, 0, 0); vertical with a reference: PHI 0.
  {"vertical, reference along x",
   {1, 1, 0},
   {1, 1, 7},
   1,
   {1, 0, 0},
   false,
   {0, 1, 0},
   {0, 0, 1},
   {1, 0, 0},
   PI / 2,
   0.0f,
   Warning::none},
  // e = (0.6, 0, 0.8), u = y: w = e x u = (-0.8, 0, 0.6), v = w x e = (0, 1, 0).
  {"inclined, reference along y",
   {0, 0, 0},
   {3, 0, 4},
   1,
   {0, 1, 0},
   false,
   {-0.8f, 0, 0.6f},
   {0.6f, 0, 0.8f},
   {0, 1, 0},
   ASIN08,
   -PI / 2,
   Warning::none},
  // The same reference given as local x of an occurrence turned about z: global y after TRINV.
  {"inclined, reference in a turned occurrence",
   {0, 0, 0},
   {3, 0, 4},
   2,
   {1, 0, 0},
   true,
   {-0.8f, 0, 0.6f},
   {0.6f, 0, 0.8f},
   {0, 1, 0},
   ASIN08,
   -PI / 2,
   Warning::none},
  {"reference parallel to the member",
   {0, 0, 10},
   {10, 0, 10},
   1,
   {1, 0, 0},
   false,
   {0, -1, 0},
   {1, 0, 0},
   {0, 0, 1},
   0.0f,
   -PI / 2,
   Warning::parallel},
};

class MemberAxes
  : public loads_test::LoadsTest
  , public ::testing::WithParamInterface<AxesCase> {
protected:
  void SetUp() override
  {
    LoadsTest::SetUp();
    int IERR = 0;
    loads::tables.allocate(2, 2, IERR);
    ASSERT_EQ(IERR, 0);
    loads::tables.MEMBEX(2) = 1207;
    loads::MEMBER.IBELM = 2;
    loads::MEMBER.DIA = 1.0f;
  }
};

TEST_P(MemberAxes, MatchTheHandComputedRotation)
{
  const AxesCase c = GetParam();
  auto& M = loads::MEMBER;
  for (int k = 1; k <= 3; ++k) {
    M.P1(k) = c.P1[static_cast<std::size_t>(k - 1)];
    M.P2(k) = c.P2[static_cast<std::size_t>(k - 1)];
  }
  auto& T = loads::tables.TRINV;
  T.fill(0.0f);
  if (c.rotated) { // global = TRINV local: local x to global y, local y to global -x
    T(2, 1) = 1.0f;
    T(1, 2) = -1.0f;
    T(3, 3) = 1.0f;
  } else {
    T(1, 1) = T(2, 2) = T(3, 3) = 1.0f;
  }
  int IERR = 5;
  loads::member_axes(c.NVAL, c.U, IERR);
  EXPECT_EQ(IERR, 5); // unchanged on success

  // Single precision on unit vectors of exact components: a few units of the last place.
  constexpr float TOL = 1e-6f;
  const std::array<Vec, 3> rows{c.w, c.e, c.v};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      EXPECT_NEAR(
        M.ROTM(i, j), rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)], TOL)
        << "ROTM(" << i << "," << j << ")";
      EXPECT_EQ(M.ROTINV(j, i), M.ROTM(i, j));
      EXPECT_EQ(waves::WAVSTA.ROTM(i, j), M.ROTM(i, j));
    }
  EXPECT_NEAR(M.THETA, c.THETA, TOL); // float angles: TOL
  EXPECT_NEAR(M.PHI, c.PHI, TOL);     // float angles: TOL
  EXPECT_FLOAT_EQ(M.P1P2, std::hypot(c.P2[0] - c.P1[0], c.P2[1] - c.P1[1], c.P2[2] - c.P1[2]));

  const auto L = listing();
  switch (c.warning) {
  case Warning::none:
    EXPECT_TRUE(L.empty());
    break;
  case Warning::no_reference:
    ASSERT_EQ(L.size(), 3u);
    EXPECT_EQ(
      L[1],
      " *** WARNING: MEMBER NO.      1207   NO REFERENCE TO LOCAL ELEMENT COORDINATE SYSTEM "
      "ON TORVA INTERFACE FILE.");
    EXPECT_EQ(
      L[2],
      "              UNIT VECTORS WILL BE CALCULATED ACCORDING TO THE DEFAULT DEFINITION OF "
      "THE LOCAL COORDINATE SYSTEM IN KAVEL");
    break;
  case Warning::parallel:
    ASSERT_EQ(L.size(), 3u);
    EXPECT_EQ(L[1],
              " *** WARNING: MEMBER NO.      1207   UNIT NORMAL VECTOR READ FROM TORVA INTERFACE "
              "FILE IS PARALLEL TO THE ELEMENT-AXIS.");
    break;
  }
}
INSTANTIATE_TEST_SUITE_P(Members, MemberAxes, ::testing::ValuesIn(CASES), test_support::CaseName());

TEST_F(MemberAxes, MemberNoLongerThanAThousandthOfItsDiameterFails)
{
  auto& M = loads::MEMBER;
  M.DIA = 2.0f;
  M.P1(1) = M.P1(2) = M.P1(3) = 1.0f;
  M.P2 = M.P1;
  M.P2(3) = 1.002f; // length 0.002 = 0.001 DIA
  int IERR = 0;
  loads::member_axes(0, Vec{}, IERR);
  EXPECT_EQ(IERR, -1);
  const auto L = listing();
  ASSERT_EQ(L.size(), 5u);
  EXPECT_EQ(L[1], " *** ERROR RETURN FROM MROT84");
  EXPECT_EQ(L[2], "     ERROR FLAG =    -1");
  EXPECT_EQ(L[3], "     ZERO LENGTH MEMBER");
  EXPECT_EQ(L[4].substr(0, 35), "    MEMBEX(IBELM)=  1207 IBELM=   2");
}

} // namespace

} // namespace loads_member_axes_test
