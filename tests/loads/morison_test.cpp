// morison_test.cpp: Morison's force per unit length at a point, and the member debug print
// into fort.41 .. fort.46 of the working folder with its lost-file handling.
#include <array>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "coefficients_support.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "loads/api.h"
#include "loads/blocks/member_block.h"
#include "loads/morison.h"
#include "loads_support.h"
#include "platform/recio.h"
#include "waves/wavsta.h"

namespace loads_morison_test {

namespace {

using V3 = std::array<float, 3>;

// MORD84 sees the flow only through these shared blocks: wave velocity and acceleration go to
// WAVSTA, the current to MEMBER, so call this before each computation.
void kinematics(const V3& WVEL, const V3& WACC, const V3& CVEL)
{
  for (int k = 1; k <= 3; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    waves::WAVSTA.WVEL(k) = WVEL[i];
    waves::WAVSTA.WACC(k) = WACC[i];
    loads::MEMBER.CVEL(k) = CVEL[i];
  }
}

// Component 2 is along the member; 1 and 3 are across it.
void coefficients(const V3& CD, const V3& CM)
{
  loads::CurrentMember& M = loads::MEMBER;
  M.CD1 = CD[0];
  M.CD2 = CD[1];
  M.CD3 = CD[2];
  M.CM1 = CM[0];
  M.CM2 = CM[1];
  M.CM3 = CM[2];
}

using MORD84 = coefficients_test::CoefficientTest;

// Hand values, rho 1025, CD 0.7 / 0.5 / 0.7 across / along / across the member.
TEST_F(MORD84, ForcePerUnitLengthAgainstHandValues)
{
  // DSIN and DSDR are the diameters for inertia and drag; IOPT(1) = option1 selects the speed in
  // the cross drag, 0 the normal speed, 1 the whole speed.
  struct Case {
    std::string name;
    V3 WVEL, WACC, CVEL, CM;
    int option1;
    float DSIN, DSDR;
    V3 FSIN, FSDR;
  };
  // Cross drag is 0.5 rho CD DSDR speed v: 0.5 * 1025 * 0.7 * sqrt(5) * 2 = 1604.379. Axial drag
  // takes the circumference, pi DSDR, and the axial speed alone: 0.5 * 1025 * 0.5 * pi * 3 * 3 =
  // 7245.298. The oblique cases have wave plus current (2, 1, 0): the cross speed is 2 or sqrt(5),
  // giving 1435.0 or 1604.379, while the axial 805.0331 stays. Inertia is rho pi/4 DSIN^2 CM a:
  // 1025 * 0.785398 * 1.44 * 2 * 1 = 2318.495; DSDR = 3 there shows that the drag diameter plays
  // no part.
  const Case cases[] = {
    // Vertical member, horizontal flow: no axial drag; the normal speed is sqrt(5).
    {"horizontal flow",
     {2, 0, 1},
     {0, 0, 0},
     {0, 0, 0},
     {2, 0, 2},
     0,
     1,
     1,
     {0, 0, 0},
     {1604.379f, 0, 802.1894f}},
    {"along the member",
     {0, 3, 0},
     {0, 0, 0},
     {0, 0, 0},
     {2, 0, 2},
     0,
     1,
     1,
     {0, 0, 0},
     {0, 7245.298f, 0}},
    {"along the member, whole speed",
     {0, 3, 0},
     {0, 0, 0},
     {0, 0, 0},
     {2, 0, 2},
     1,
     1,
     1,
     {0, 0, 0},
     {0, 7245.298f, 0}},
    {"oblique, normal speed",
     {1.5f, 1, 0},
     {0, 0, 0},
     {0.5f, 0, 0},
     {2, 0, 2},
     0,
     1,
     1,
     {0, 0, 0},
     {1435.0f, 805.0331f, 0}},
    {"oblique, whole speed",
     {1.5f, 1, 0},
     {0, 0, 0},
     {0.5f, 0, 0},
     {2, 0, 2},
     1,
     1,
     1,
     {0, 0, 0},
     {1604.379f, 805.0331f, 0}},
    {"current only",
     {0, 0, 0},
     {0, 0, 0},
     {2, 0, 1},
     {2, 0, 2},
     0,
     1,
     1,
     {0, 0, 0},
     {1604.379f, 0, 802.1894f}},
    {"inertia",
     {0, 0, 0},
     {1, -0.5f, 2},
     {0, 0, 0},
     {2, 1.5f, 2},
     0,
     1.2f,
     3,
     {2318.495f, -869.4358f, 4636.991f},
     {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kinematics(c.WVEL, c.WACC, c.CVEL);
    coefficients({0.7f, 0.5f, 0.7f}, c.CM);
    input::INPCNT.IOPT(1) = c.option1;
    // Started at 9 so that a component MORD84 leaves unset cannot pass for an expected zero.
    std::array<float, 3> FSIN{9, 9, 9}, FSDR{9, 9, 9};
    loads::MORD84(c.DSIN, c.DSDR, FSIN, FSDR);
    for (std::size_t i = 0; i < 3; ++i) {
      // The absolute 1e-3 is there for expected zeros, where the relative part vanishes.
      EXPECT_NEAR(FSIN[i], c.FSIN[i], 1e-5f * std::fabs(c.FSIN[i]) + 1e-3f) << "FSIN " << i + 1;
      EXPECT_NEAR(FSDR[i], c.FSDR[i], 1e-5f * std::fabs(c.FSDR[i]) + 1e-3f) << "FSDR " << i + 1;
    }
  }
  EXPECT_TRUE(lines().empty());
}

TEST_F(MORD84, DragKeepsTheSignOfTheFlow)
{
  // The speeds of the first two hand cases, reversed: a drag formed from v squared instead of
  // speed times v would lose the minus signs.
  kinematics({-2, -3, -1}, {0, 0, 0}, {0, 0, 0});
  coefficients({0.7f, 0.5f, 0.7f}, {2, 0, 2});
  std::array<float, 3> FSIN{}, FSDR{};
  loads::MORD84(1, 1, FSIN, FSDR);
  EXPECT_NEAR(FSDR[0], -1604.379f, 0.02f); // float rounding, about 1e-5 relative
  EXPECT_NEAR(FSDR[1], -7245.298f, 0.08f); // float rounding, about 1e-5 relative
  EXPECT_NEAR(FSDR[2], -802.1894f, 0.01f); // float rounding, about 1e-5 relative
}

// The debug print.

constexpr std::array<int, 5> UNITS{41, 42, 43, 44, 45};

// Member, flow and KC values are set once here, so each print() call writes the same data and the
// tests differ only in what happens to the files.
class MPRT84 : public loads_test::LoadsTest {
protected:
  void SetUp() override
  {
    LoadsTest::SetUp();
    loads::CurrentMember& M = loads::MEMBER;
    M.ISEA = 2;
    M.ISTEP = 3;
    M.ISEG = 4;
    M.HMGRW = 0.05f;
    M.THETA = 0.5f;
    M.DIA = 1.0f;
    coefficients({0.7f, 0, 0.7f}, {2, 0, 2});
    kinematics({1.5f, 0, 1}, {0.2f, 0, -0.1f}, {0.5f, 0, 0});
    loads::api_print_values.KC = 12.5f;
  }
  void TearDown() override
  {
    // Closes whatever a test left open before the base class tears down; the status is dropped
    // because tests that expect a failing close check it themselves.
    int IERR = 0;
    loads::close_MPRT84(IERR);
    LoadsTest::TearDown();
  }
  //! One call at z = 10 with forces 1000 + 460 and -2000 across the member.
  int print()
  {
    const std::array<float, 3> XYZ{1, 2, 10}, FSIN{1000, 0, -1500}, FSDR{460, 0, -500};
    int IERR = 0;
    loads::MPRT84(UNITS, 101, XYZ, 2.5f, 1.1f, 1.0f, FSIN, FSDR, IERR);
    return IERR;
  }
  // Gives an empty list when the file is missing, so callers check the size before they index.
  std::vector<std::string> read(int UNIT)
  {
    std::ifstream in(file("fort." + std::to_string(UNIT)));
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
      out.push_back(l);
    return out;
  }
};

TEST_F(MPRT84, WritesHeadingsOnceAndOneLinePerCallIntoEachFile)
{
  ASSERT_EQ(print(), 0);
  ASSERT_EQ(print(), 0);
  int IERR = 0;
  loads::close_MPRT84(IERR);
  ASSERT_EQ(IERR, 0);

  const auto u1 = read(41);
  ASSERT_EQ(u1.size(), 3u);
  EXPECT_EQ(u1[0],
            "        Orig.per    App.per     Sup.ele     Indx        El.no      "
            " LCP         Sub.leng    X-coord     Y-coord     Z-coord    ");
  // The first column numbers the calls, so the second record starts with 2.
  EXPECT_EQ(u1[2].substr(0, 7), "      2");
  const auto u2 = read(42);
  ASSERT_EQ(u2.size(), 3u);
  EXPECT_EQ(u2[1],
            "      1 5.00000E-01 0.00000E+00 1.00000E+00 1.10000E+00 1.10000E+00 1.00000E+00"
            " 1.00000E+00");
  const auto u3 = read(43);
  ASSERT_EQ(u3.size(), 3u);
  EXPECT_EQ(u3[1].substr(0, 55), "      1 0.00000E+00 5.00000E-02 1.25000E+01 0.00000E+00");
  EXPECT_EQ(read(44).size(), 3u);
  const auto u5 = read(45);
  ASSERT_EQ(u5.size(), 3u);
  // Four fields of 12 characters: inertia 1 and 3, then drag 1 and 3; the axial component is not
  // among them.
  EXPECT_EQ(u5[1].substr(u5[1].size() - 48), " 1.00000E+03-1.50000E+03 4.60000E+02-5.00000E+02");

  const auto u6 = read(46);
  ASSERT_EQ(u6.size(), 3u);
  EXPECT_EQ(u6[0],
            " Sea Stp Member  Diam  THMG    CD     CM  SEG Mudln   vel.1 "
            "   vel.3    acc.1    acc.3   Forc.1   Forc.3 ");
  // Inches, feet, ft/s, ft/s2 and kips per foot.
  EXPECT_EQ(u6[1],
            "    2   3   101  39.4  1.97  0.7000  2.00  4   32.8    6.562    3.281    0.656"
            "   -0.328    0.100   -0.137");
  // This file has no call number, so equal calls give equal lines.
  EXPECT_EQ(u6[2], u6[1]);
  EXPECT_TRUE(listing().empty());
}

TEST_F(MPRT84, ReplacesFilesOfAnEarlierRun)
{
  // Four old lines outnumber the heading and one record written now, so appended or left-over
  // lines would show in the count.
  std::ofstream(file("fort.41")) << "old line\nold line\nold line\nold line\n";
  ASSERT_EQ(print(), 0);
  int IERR = 0;
  loads::close_MPRT84(IERR);
  EXPECT_EQ(read(41).size(), 2u);
}

// Every file's writes and its close are checked: the lost file is named, the status goes back
// and the print stops for the rest of the run.
TEST_F(MPRT84, LostFileIsReportedAndStopsThePrint)
{
  std::vector<int> all(UNITS.begin(), UNITS.end());
  // Unit 46 is not in UNITS, yet MPRT84 writes that file too.
  all.push_back(46);
  for (const int unit : all) {
    for (const int nth : {1, 2}) {
      SCOPED_TRACE("unit " + std::to_string(unit) + ", write " + std::to_string(nth));
      // A lost file stops the print until this reset, so each pass must begin with it.
      loads::reset_MPRT84();
      ASSERT_EQ(print(), 0); // opens the files, so that the failure can be set on the unit
      platform::fail_unit_write(unit, nth, ENOSPC);
      int IERR = print();
      // The second write may fall in the next call, when a call makes just one write to the unit.
      if (nth == 2 && IERR == 0)
        IERR = print();
      EXPECT_EQ(IERR, -1);
      EXPECT_EQ(print(), -1); // stopped
      int ICLOSE = 0;
      loads::close_MPRT84(ICLOSE);
      platform::fail_unit_write(unit, 0, 0);
      const auto L = listing();
      ASSERT_GE(L.size(), 4u);
      EXPECT_EQ(L[1], " *** ERROR RETURN FROM MPRT84");
      EXPECT_EQ(L[2], "     ERROR FLAG =    -1");
      // Only the name is compared; the rest of the line is left open.
      EXPECT_EQ(L[3].substr(0, 19), "     FILE fort." + std::to_string(unit) + "  ");
      // A fresh listing lets the fixed indices above count from the next pass's own report.
      ASSERT_EQ(test_support::open_replace(6, file("KAVEL.LIS")), 0);
    }
  }
}

TEST_F(MPRT84, FailingCloseIsReported)
{
  ASSERT_EQ(print(), 0);
  // Set after a good print, so the failure can only strike during the close.
  platform::fail_unit_write(44, 1, ENOSPC);
  int IERR = 0;
  loads::close_MPRT84(IERR);
  EXPECT_EQ(IERR, -1);
  const auto L = listing();
  ASSERT_GE(L.size(), 4u);
  EXPECT_EQ(L[3].substr(0, 19), "     FILE fort.44  ");
}

TEST_F(MPRT84, FileThatCannotBeCreated)
{
  // A folder already holding the file's name makes the open fail whatever the user's permissions.
  std::filesystem::create_directory(file("fort.43"));
  EXPECT_EQ(print(), -1);
  // The second call must fail as well: a failed open stops the print just as a failed write does.
  EXPECT_EQ(print(), -1);
  const auto L = listing();
  ASSERT_GE(L.size(), 4u);
  EXPECT_EQ(L[1], " *** ERROR RETURN FROM MPRT84");
  EXPECT_EQ(L[3].substr(0, 19), "     FILE fort.43  ");
}

} // namespace

} // namespace loads_morison_test
