// harmonic_test.cpp: the harmonic loads of a member over the load cases of a frequency-domain
// analysis (FRQL84 with MLOF84), driven directly with a hand-set member and type block: the
// element records on the loads file and the structure totals against the closed-form integrals
// of the Airy profile, the cuts, a dry member and its print, a wave of no amplitude, and the
// MacCamy-Fuchs force of a large member with its failing wave number and inclination limits.
#include "loads/harmonic.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/curtab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seatab.h"
#include "interface/loads_file.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/harmonic_state.h"
#include "loads/member_axes.h"
#include "loads/member_tasks.h"
#include "loads_support.h"
#include "platform/recio.h"
#include "support/case_names.h"
#include "waves/airy.h"
#include "waves/velmom.h"

namespace loads_harmonic_test {

namespace {

using loads_test::IFLOAD;
using loads_test::named;
using loads_test::read_interface_file;
using loads_test::Record;
using Point = std::array<float, 3>;
using Cd = std::complex<double>;

constexpr float RHOW = 1025.0f;
constexpr float GRAV = 9.81f;
constexpr float DEPTH = 100.0f;
constexpr int ISETYP = 3;
constexpr double PI = std::numbers::pi;

struct Period {
  float T;   // [s]
  float AMP; // wave amplitude [m]
};

class Harmonic : public loads_test::LoadsTest {
protected:
  void SetUp() override
  {
    LoadsTest::SetUp();
    auto& X = input::EXECTL;
    X.LOADFS = 2;
    X.RHOW = RHOW;
    X.GRAV = GRAV;
    X.SEG = 200.0f; // 20 segments on every member here
    X.ILFSAV = 1;
    X.LONO = 11;
    X.LFORMT = true;
    input::INPCNT.NDEPTH = 1;
    input::SEATAB.IDEPTH = 1;
    input::SEATAB.DEPTH = DEPTH;
    loads::type_block.ISETYP = ISETYP;
    loads::type_block.ISEL = 1;
  }

  //! The sea states: one per heading [deg], each with the same periods; LINMET 1 or 2.
  void sea(int LINMET, const std::vector<float>& HEADINGS, const std::vector<Period>& PERIODS)
  {
    input::EXECTL.LINMET = LINMET;
    auto& S = input::SEATAB;
    const int NOMG = static_cast<int>(PERIODS.size());
    S.NSEAST = static_cast<int>(HEADINGS.size());
    for (int i = 1; i <= S.NSEAST; ++i) {
      S.SEASTF(i, input::SEASTF_CURRENT) = 0.0f;
      S.SEASTF(i, input::SEASTF_NOMG) = static_cast<float>(NOMG);
      S.SEASTF(i, input::SEASTF_HEADING) = HEADINGS[static_cast<std::size_t>(i - 1)];
    }
    S.WAVFRQ(input::WAVFRQ_NOMG) = static_cast<float>(NOMG);
    for (int j = 1; j <= NOMG; ++j) {
      const Period& p = PERIODS[static_cast<std::size_t>(j - 1)];
      const float OMEGA = p.T > 0.0f ? 2.0f * std::numbers::pi_v<float> / p.T : 0.0f;
      S.WAVFRQ(input::WAVFRQ_HEAD + j) = OMEGA;
      S.WAVAMP(j) = LINMET == 1 ? 1.0f : p.AMP;
      int NIT = 0;
      waves::WK118(OMEGA, S.WAVNUM(j), GRAV, DEPTH, 1.0E-6f, NIT);
    }
    S.NSTAT = NOMG * S.NSEAST;
  }

  //! Member 1 (external 101) of diameter D from A to B (z from the floor), with its axes, the
  //! drag and inertia coefficients CD and CM of a SPEC card, tube section.
  void member(const Point& A, const Point& B, float D, float CD, float CM)
  {
    int IERR = 0;
    auto& T = loads::tables;
    T.allocate(1, 2, IERR);
    ASSERT_EQ(IERR, 0);
    T.MEMBEX(1) = 101;
    T.DIAM(1) = D;
    T.SECARE(1) = 0.05f;
    T.SECTYP(1) = "GPIPE";
    for (int i = 1; i <= 3; ++i)
      T.TRANS(i, i) = 1.0f;
    auto& M = loads::MEMBER;
    M.IBELM = 1;
    for (int k = 1; k <= 3; ++k) {
      M.P1(k) = A[static_cast<std::size_t>(k - 1)];
      M.P2(k) = B[static_cast<std::size_t>(k - 1)];
    }
    M.DIA = D;
    loads::member_axes(0, Point{}, IERR);
    ASSERT_EQ(IERR, 0);
    auto& L = input::MEMLST.SPEC;
    L.count = 1;
    L(1, input::SPEC_DIAM) = -1.0f; // the member's own diameter
    L(1, input::SPEC_CDN) = CD;
    L(1, input::SPEC_CDL) = 0.0f;
    L(1, input::SPEC_CMN) = CM;
    L(1, input::SPEC_CML) = 0.0f;
    M.ISPEC = 1;
  }

  void open_loads_file()
  {
    int IERR = 0;
    const int NLC = input::SEATAB.NSTAT;
    interface::NEWTYP(ISETYP, NLC, 2, 6, 1, IFLOAD, IERR);
    ASSERT_EQ(IERR, 0);
  }

  std::vector<Record> close_loads_file()
  {
    int IERR = 0;
    const int NLC = input::SEATAB.NSTAT;
    interface::ENDTYP(ISETYP, input::EXECTL.LONO, NLC, 2, 6, 1, IFLOAD, IERR);
    EXPECT_EQ(IERR, 0);
    return named(read_interface_file(file("L3.FEM"), 1), "BELOAD1");
  }

  static int frql84()
  {
    int IERR = 7;
    loads::FRQL84(IERR);
    return IERR;
  }

  std::string text()
  {
    std::string out;
    for (const auto& l : listing())
      out += l + '\n';
    return out;
  }
};

//! The Airy profile integrals over z1 .. z2 of a vertical pile in water of depth d: fh =
//! cosh(k z) / sinh(k d); the drag goes with fh^2, the inertia with fh; and their first moments.
struct Profile {
  double I1, I2, Z1, Z2; // int fh, int fh^2, int z fh, int z fh^2
};
Profile profile(double k, double d, double z1, double z2)
{
  const double s = std::sinh(k * d);
  const auto i1 = [&](double z) { return std::sinh(k * z) / k; };
  const auto i2 = [&](double z) { return z / 2.0 + std::sinh(2.0 * k * z) / (4.0 * k); };
  const auto m1 = [&](double z) { return z * std::sinh(k * z) / k - std::cosh(k * z) / (k * k); };
  const auto m2 = [&](double z) {
    return z * z / 4.0 + z * std::sinh(2.0 * k * z) / (4.0 * k) -
           std::cosh(2.0 * k * z) / (8.0 * k * k);
  };
  return {(i1(z2) - i1(z1)) / s,
          (i2(z2) - i2(z1)) / (s * s),
          (m1(z2) - m1(z1)) / s,
          (m2(z2) - m2(z1)) / (s * s)};
}

//! GOT within TOL of WANT in both parts.
void expect_complex(std::complex<float> got, Cd want, double tol, const std::string& what)
{
  EXPECT_NEAR(got.real(), want.real(), tol) << what;
  EXPECT_NEAR(got.imag(), want.imag(), tol) << what;
}

// ---------------------------------------------------------------------------------------------

TEST_F(Harmonic, RecordsAndTotalsOfASubmergedPileOverFourLoadCases)
{
  // A pile of D 1 m from 60 m to 90 m above the floor in 100 m of water, harmonic
  // linearisation, CD 1, CM 2; headings 0 and 90 degrees, periods 8 s (a 1 m) and 12 s (a 2 m).
  // Per unit amplitude at the phase origin the force along the heading is
  //   drag 0.5 rho D CD w^2 a int fh^2 dz + i inertia rho pi/4 D^2 CM w^2 int fh dz.
  const std::vector<Period> PERIODS{{8.0f, 1.0f}, {12.0f, 2.0f}};
  sea(2, {0.0f, 90.0f}, PERIODS);
  member({0.0f, 0.0f, 60.0f}, {0.0f, 0.0f, 90.0f}, 1.0f, 1.0f, 2.0f);
  open_loads_file();
  ASSERT_EQ(frql84(), 0);
  const auto recs = close_loads_file();

  const double KD = 0.5 * RHOW * 1.0 * 1.0;
  const double KM = RHOW * PI / 4.0 * 2.0;
  const auto& T = loads::totals;
  int ISTAT = 0;
  for (const float HEADING : {0.0f, 90.0f}) {
    for (int j = 1; j <= 2; ++j) {
      ++ISTAT;
      SCOPED_TRACE("load case " + std::to_string(ISTAT));
      const double w = input::SEATAB.WAVFRQ(input::WAVFRQ_HEAD + j);
      const double k = input::SEATAB.WAVNUM(j);
      const double a = PERIODS[static_cast<std::size_t>(j - 1)].AMP;
      const Profile p = profile(k, DEPTH, 60.0, 90.0);
      const Cd F(KD * w * w * a * p.I2, KM * w * w * p.I1);
      const Cd MZF(KD * w * w * a * p.Z2, KM * w * w * p.Z1); // moment arm z
      const double c = HEADING == 0.0f ? 1.0 : 0.0, s = 1.0 - c;
      // 20 trapezoids of 1.5 m on cosh(2 k z): relative error below (1.5 k)^2 / 3 = 3e-3.
      constexpr double REL = 5e-3;
      expect_complex(T.LX(ISTAT), c * F, REL * std::abs(F), "LX");
      expect_complex(T.LY(ISTAT), s * F, REL * std::abs(F), "LY");
      EXPECT_EQ(T.LZ(ISTAT), std::complex<float>{}) << "nothing along a vertical member";
      expect_complex(T.MX(ISTAT), -s * MZF, REL * std::abs(MZF), "MX");
      expect_complex(T.MY(ISTAT), c * MZF, REL * std::abs(MZF), "MY");
      // Constant load: buoyancy of the 30 m below still water, no current, no growth.
      const double B = RHOW * GRAV * PI / 4.0 * 30.0;
      EXPECT_NEAR(T.LCTOT(ISTAT, loads::LCTOT_FZ), B, 1e-5 * B); // float sums of 20 segments
      for (const int col : {1, 2, 4, 5, 6})
        // Float noise of the zero columns against totals of some 1e5.
        EXPECT_NEAR(T.LCTOT(ISTAT, col), 0.0f, 1e-2f) << "column " << col;

      // The records of the load case: 20 segments, load-case number LONO - 1 + ISTAT.
      std::vector<const Record*> mine;
      for (const Record& r : recs)
        if (std::lround(r.values.at(0)) == 10 + ISTAT)
          mine.push_back(&r);
      ASSERT_EQ(mine.size(), 20u);
      const auto& first = mine.front()->values;
      ASSERT_GE(first.size(), 21u);
      EXPECT_EQ(first[1], 1.0f);
      EXPECT_EQ(first[2], 1.0f);                         // complex
      EXPECT_EQ(first[4], 1.0f);                         // element
      EXPECT_NEAR(first[5], 0.0f, 1e-5f);                // float rounding of the segment's ends
      EXPECT_NEAR(first[6], 28.5f, 1e-4f);               // float rounding of the segment's ends
      EXPECT_NEAR(mine.back()->values[5], 28.5f, 1e-4f); // float rounding of the segment's ends
      EXPECT_NEAR(mine.back()->values[6], 0.0f, 1e-4f);  // float rounding of the segment's ends
      // Intensity at the lower end, global axes: drag real, inertia imaginary.
      const double fh = std::cosh(k * 60.0) / std::sinh(k * DEPTH);
      const double re = KD * w * w * a * fh * fh, im = KM * w * w * fh;
      // Float intensities: 1e-4 relative, 1e-4 near zero.
      EXPECT_NEAR(first[9], c * re, 1e-4 * re + 1e-4);
      EXPECT_NEAR(first[10], s * re, 1e-4 * re + 1e-4);
      EXPECT_NEAR(first[15], c * im, 1e-4 * im + 1e-4);
      EXPECT_NEAR(first[16], s * im, 1e-4 * im + 1e-4);
    }
  }
  EXPECT_EQ(recs.size(), 80u);
  EXPECT_EQ(loads::harmonic_counters.ISTAT, 4);
}

TEST_F(Harmonic, APileThroughTheFloorAndTheSurfaceIsCutAtBoth)
{
  // Stochastic linearisation: the pile is integrated from the mudplane to still water. Its
  // lowest load point is the cut end itself, exactly on the lowest level of the variances, in
  // either orientation of the member.
  waves::VELMOM.RNZ = 101.0f;
  for (int i = 1; i <= 101; ++i) {
    waves::VELMOM.Z(i) = static_cast<float>(i - 1) * DEPTH / 100.0f;
    waves::VELMOM.HPVMO(i) = 0.5f;
    waves::VELMOM.VPVMO(i) = 0.4f;
  }
  struct Orientation {
    const char* name;
    Point A, B;
    float first_start, last_end; // word 6 of the first record, word 7 of the last
  };
  const Orientation cases[] = {
    {"upward", {1.0f, 2.0f, -5.3f}, {1.0f, 2.0f, 110.7f}, 5.3f, 10.7f},
    {"downward", {1.0f, 2.0f, 110.7f}, {1.0f, 2.0f, -5.3f}, 10.7f, 5.3f},
  };
  for (const Orientation& c : cases) {
    SCOPED_TRACE(c.name);
    loads::totals.clear();
    sea(1, {30.0f}, {{10.0f, 0.0f}});
    member(c.A, c.B, 1.2f, 0.8f, 1.8f);
    open_loads_file();
    ASSERT_EQ(frql84(), 0) << text();
    const auto recs = close_loads_file();
    ASSERT_EQ(recs.size(), 20u);
    // Float rounding of the segment's ends.
    EXPECT_NEAR(recs.front().values[5], c.first_start, 1e-4f);
    EXPECT_NEAR(recs.back().values[6], c.last_end, 1e-4f); // float rounding of the segment's ends
    EXPECT_EQ(loads::harmonic_counters.IMDRY, 0);
    const double B = RHOW * GRAV * PI / 4.0 * 1.2 * 1.2 * 100.0;
    EXPECT_NEAR(loads::totals.LCTOT(1, loads::LCTOT_FZ), B, 1e-4 * B); // float sums of 20 segments
    EXPECT_GT(std::abs(loads::totals.LX(1)), 0.0f);
  }
  EXPECT_EQ(text().find("ERROR"), std::string::npos);
}

TEST_F(Harmonic, ADryMemberContributesNothingAndPrintsZeros)
{
  // Wholly above still water with stochastic linearisation: dry in every load case. The print
  // request "all load cases" lists each heading's header once and each period's block.
  sea(1, {0.0f, 45.0f}, {{8.0f, 0.0f}, {10.0f, 0.0f}});
  member({0.0f, 0.0f, 101.0f}, {5.0f, 0.0f, 104.0f}, 0.8f, 0.7f, 2.0f);
  input::MEMLST.XMPRT.count = 1;
  loads::MEMBER.IMPRT(1) = input::SEATAB.NSTAT + input::SEATAB.NSEAST + 1;
  open_loads_file();
  ASSERT_EQ(frql84(), 0);
  EXPECT_TRUE(close_loads_file().empty());
  const auto& T = loads::totals;
  for (int l = 1; l <= 4; ++l) {
    EXPECT_EQ(T.LX(l), std::complex<float>{});
    EXPECT_EQ(T.LCTOT(l, loads::LCTOT_FZ), 0.0f);
  }
  EXPECT_EQ(loads::harmonic_counters.IMDRY, 1);
  const auto L = listing();
  int headers = 0, blocks = 0;
  for (const auto& l : L) {
    headers += l.starts_with("    MEMBER        NO     101  HEADING NO");
    blocks += l == "          HARMONIC FORCE:  X  0.0000E+00  0.0000E+00  Y  0.0000E+00  "
                   "0.0000E+00  Z  0.0000E+00  0.0000E+00";
  }
  EXPECT_EQ(headers, 2);
  EXPECT_EQ(blocks, 4);
  EXPECT_NE(std::find(L.begin(), L.end(), "       PERIOD NO  2   T=10.00   OMEGA=0.6283"), L.end());
}

TEST_F(Harmonic, AWaveOfNoAmplitudeGivesZeroHarmonicLoads)
{
  // Harmonic linearisation with an amplitude of 0 for period 2: no 0/0, zero harmonic loads and
  // one warning; the buoyancy stays in the constant total.
  sea(2, {0.0f}, {{9.0f, 1.5f}, {11.0f, 0.0f}});
  member({0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 80.0f}, 1.0f, 1.0f, 2.0f);
  open_loads_file();
  ASSERT_EQ(frql84(), 0);
  const auto recs = close_loads_file();
  const auto& T = loads::totals;
  EXPECT_GT(std::abs(T.LX(1)), 0.0f);
  EXPECT_EQ(T.LX(2), std::complex<float>{});
  EXPECT_EQ(T.MY(2), std::complex<float>{});
  EXPECT_NEAR(T.LCTOT(2, loads::LCTOT_FZ),
              T.LCTOT(1, loads::LCTOT_FZ),
              1e-3f); // the same sums: in effect equal
  for (const Record& r : recs)
    for (float v : r.values)
      EXPECT_FALSE(std::isnan(v));
  const std::string L = text();
  EXPECT_NE(L.find("WAVE AMPLITUDE  0.000E+00 OF PERIOD NO  2 IS NOT ABOVE ZERO"),
            std::string::npos)
    << L;
}

//! Current table 1 along the wave heading: speed V from level Z1 to DEPTH.
void current_along_heading(float Z1, float V)
{
  auto& C = input::CURTAB;
  C.NT = 1;
  C.levels(1) = 2;
  C.Z(1, 1) = Z1;
  C.Z(1, 2) = DEPTH;
  C.speed(1, 1) = C.speed(1, 2) = V;
  C.dir_flag(1) = 1.0f;
  input::SEATAB.SEASTF(1, input::SEASTF_CURRENT) = 1.0f;
}

TEST_F(Harmonic, CurrentDragEntersTheConstantTotal)
{
  // A current of 1.2 m/s along heading 90 degrees on the pile from 20 m to 80 m, with a wave of
  // no amplitude: the constant drag 0.5 rho D CD U^2 L along y, 0.5 1025 1.2^2 60 = 44280 N,
  // and its moment about the floor's origin, -int z dF = -0.5 rho U^2 (80^2 - 20^2) / 2.
  sea(2, {90.0f}, {{10.0f, 0.0f}});
  current_along_heading(0.0f, 1.2f);
  member({0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 80.0f}, 1.0f, 1.0f, 2.0f);
  input::EXECTL.ILFSAV = 0;
  ASSERT_EQ(frql84(), 0);
  const auto& T = loads::totals;
  const double q = 0.5 * RHOW * 1.2 * 1.2;
  EXPECT_NEAR(T.LCTOT(1, loads::LCTOT_FY), q * 60.0, 1e-4 * q * 60.0); // float sums of 20 segments
  EXPECT_NEAR(T.LCTOT(1, loads::LCTOT_FX), 0.0, 1e-2); // float noise against totals of some 4e4
  // Float sums of 20 segments.
  EXPECT_NEAR(
    T.LCTOT(1, loads::LCTOT_MX), -q * (80.0 * 80.0 - 20.0 * 20.0) / 2.0, 1e-4 * q * 3000.0);
  EXPECT_EQ(T.LY(1), std::complex<float>{});
}

TEST_F(Harmonic, APointOutsideTheCurrentProfileFails)
{
  // The profile starts 10 m above the floor; the pile's lowest point is on the floor.
  sea(2, {0.0f}, {{10.0f, 1.0f}});
  current_along_heading(10.0f, 1.0f);
  member({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 60.0f}, 1.0f, 1.0f, 2.0f);
  input::EXECTL.ILFSAV = 0;
  EXPECT_EQ(frql84(), -1);
  const auto L = listing();
  const auto at =
    std::find(L.begin(), L.end(), "     THE CURRENT PROFILE MUST BE DEFINED IN THE RANGE:");
  ASSERT_NE(at, L.end());
  EXPECT_EQ(at[-1], "");
  EXPECT_EQ(at[-2], "     NO CURRENT AVAILABLE AT THIS ELEVATION, XYZS(3)=0.0000E+00");
  EXPECT_EQ(at[4], "*** ERROR RETURN FROM MLOF84");
  EXPECT_EQ(at[5], "     ERROR FLAG =    -2");
}

TEST_F(Harmonic, AFailingRecordWriteEndsTheMemberWithItsStatus)
{
  // A full disk at the first record of the first load case: nothing of that case reaches the
  // totals, the failure is listed by MLOF84 and passed up by FRQL84.
  sea(2, {0.0f}, {{9.0f, 1.0f}, {11.0f, 1.0f}});
  member({0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 80.0f}, 1.0f, 1.0f, 2.0f);
  input::EXECTL.LFORMT = false;
  open_loads_file();
  platform::fail_unit_write(interface::loads_unit(), 1, ENOSPC);
  EXPECT_EQ(frql84(), -1);
  platform::fail_unit_write(interface::loads_unit(), 0, 0);
  platform::close(interface::loads_unit());
  EXPECT_EQ(loads::totals.LX(1), std::complex<float>{});
  EXPECT_EQ(loads::totals.LCTOT(1, loads::LCTOT_FZ), 0.0f);
  const auto L = listing();
  const auto at = std::find(L.begin(), L.end(), " *** ERROR WRITING TO LOADS INTERFACE FILE :");
  ASSERT_NE(at, L.end());
  ASSERT_GE(L.end() - at, 10);
  EXPECT_EQ(at[1].substr(0, 30), "     I/O LIB STATUS : IOSTAT =");
  // The file and the system's reason.
  EXPECT_EQ(at[2], "     L3.FEM");
  EXPECT_EQ(at[3], "        608:NO SPACE LEFT ON DEVICE");
  EXPECT_EQ(at[5], "*** ERROR RETURN FROM MLOF84");
  EXPECT_EQ(at[6], "     ERROR FLAG =    -3");
  EXPECT_EQ(at[8], "*** ERROR RETURN FROM FRQL84");
  EXPECT_EQ(at[9], "     ERROR FLAG =    -1");
}

// ---------------------------------------------------------------------------------------------
// Special option 4: the MacCamy-Fuchs force of a vertical member whose CM is given as 0.

TEST_F(Harmonic, SlenderLargeMemberTendsToMorisonWithCM2)
{
  // D 0.5 m in a 12 s wave (k R = 0.007): the diffraction force is the Morison inertia force
  // with CM 2, within the solver's single-precision series (0.5 %).
  const std::vector<Period> PERIODS{{12.0f, 1.0f}};
  sea(2, {0.0f}, PERIODS);
  member({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}, 0.5f, 0.0f, 2.0f);
  input::EXECTL.ILFSAV = 0;
  ASSERT_EQ(frql84(), 0);
  const std::complex<float> morison = loads::totals.LX(1);

  loads::totals.clear();
  input::INPCNT.IOPT(4) = 1;
  input::MEMLST.SPEC(1, input::SPEC_CMN) = 0.0f;
  ASSERT_EQ(frql84(), 0);
  const std::complex<float> mf = loads::totals.LX(1);
  EXPECT_NEAR(std::abs(mf), std::abs(morison), 5e-3f * std::abs(morison));
  EXPECT_NEAR(std::arg(mf), std::arg(morison), 5e-3f); // the solver's series, as above (radians)

  // Option 2: in phase with the particle acceleration; at the phase origin purely imaginary.
  loads::totals.clear();
  input::INPCNT.IOPT(4) = 2;
  ASSERT_EQ(frql84(), 0);
  EXPECT_EQ(loads::totals.LX(1).real(), 0.0f);
  // The solver's series: 0.2 % of a pure imaginary force.
  EXPECT_NEAR(loads::totals.LX(1).imag(), std::abs(mf), 2e-3f * std::abs(mf));
}

TEST_F(Harmonic, AFailingWaveNumberGivesZeroForceWithAWarning)
{
  // Period 1 is solved; period 2 has no frequency, so the solver finds no wave number: its
  // force is zero with the solver's warning, not the pressures of period 1.
  sea(2, {0.0f}, {{10.0f, 1.0f}, {0.0f, 1.0f}});
  input::SEATAB.WAVNUM(2) = 0.05f;
  member({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 95.0f}, 10.0f, 0.0f, 0.0f);
  input::INPCNT.IOPT(4) = 1;
  open_loads_file();
  ASSERT_EQ(frql84(), 0);
  close_loads_file();
  EXPECT_GT(std::abs(loads::totals.LX(1)), 1.0e5f);
  EXPECT_EQ(loads::totals.LX(2), std::complex<float>{});
  EXPECT_NE(text().find("*** WARNING FROM WACYLS: NO WAVE NUMBER FOR PERIOD"), std::string::npos);
}

struct TiltCase {
  const char* name;
  float degrees; // from the vertical
  int IERR;      // of FRQL84
  const char* line;
};
void PrintTo(const TiltCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}
const TiltCase TILT_CASES[] = {
  {"10 degrees interpret with care",
   10.0f,
   0,
   "     INCLINATION IS GREATER THAN  5 DEGREES -   RESULTS MUST BE INTERPRETED WITH CARE"},
  {"20 degrees severely wrong",
   20.0f,
   0,
   "     INCLINATION IS GREATER THAN  15 DEGREES -   RESULTS MAY BE SEVERELY WRONG"},
  {"45 degrees refused",
   45.0f,
   -1,
   "     INCLINATION IS GREATER THAN 30 DEGREES -   KAVEL RUN IS STOPPED"},
};

class Tilt
  : public Harmonic
  , public ::testing::WithParamInterface<TiltCase> {};

TEST_P(Tilt, InclinedLargeMemberIsWarnedOfOrRefused)
{
  const TiltCase c = GetParam();
  sea(2, {0.0f}, {{10.0f, 1.0f}, {12.0f, 1.0f}});
  const float t = c.degrees * std::numbers::pi_v<float> / 180.0f;
  member({0.0f, 0.0f, 10.0f},
         {40.0f * std::sin(t), 0.0f, 10.0f + 40.0f * std::cos(t)},
         2.0f,
         0.5f,
         0.0f);
  input::INPCNT.IOPT(4) = 1;
  input::EXECTL.ILFSAV = 0;
  EXPECT_EQ(frql84(), c.IERR);
  const auto L = listing();
  EXPECT_EQ(std::count(L.begin(), L.end(), std::string(c.line)), 1) << "once per member";
  const std::string all = [&] {
    std::string s;
    for (const auto& l : L)
      s += l + '\n';
    return s;
  }();
  if (c.IERR < 0) {
    EXPECT_NE(all.find("*** ERROR RETURN FROM MLOF84\n     ERROR FLAG =    -4\n"),
              std::string::npos)
      << all;
    EXPECT_NE(all.find("*** ERROR RETURN FROM FRQL84\n     ERROR FLAG =    -1"), std::string::npos);
  } else {
    EXPECT_GT(std::abs(loads::totals.LX(2)), 0.0f);
  }
}
INSTANTIATE_TEST_SUITE_P(Inclinations,
                         Tilt,
                         ::testing::ValuesIn(TILT_CASES),
                         test_support::CaseName());

} // namespace

} // namespace loads_harmonic_test
