// pile_loads_file_test.cpp: the loads file of an interface-mode run of one vertical pile holds
// the loads whose totals the load summary prints. The pile, D 1 m from the floor to 40 m in
// 30 m of water, comes from a model file (superelement type 1, the top); an Airy wave H 6 m,
// T 10 s at the crest, still water, the trough and still water again, once without and once
// with a uniform current of 1 m/s along the wave; CD 0.7, CM 2.0, no axial coefficients, so
// that the Morison force along the member (which the totals hold and the line loads leave out)
// is zero. The beam line loads, integrated linearly over their loaded parts as the structural
// analysis reads them, plus the node loads, must give the printed force and the moment about
// the mudline (the origin of the model, the moment reference point) of every step.
//
// The moment of the totals takes each segment's resultant, (F(j) + F(j+1)) h / 2, at the middle
// of the segment; the resultant of the linear load between the same two intensities acts at the
// centroid of its trapezoid. The two moments differ by h^2 / 12 * e x (q(j+1) - q(j)) per
// segment (e the member's unit vector), a second-order term of the segmentation that here,
// with h = 1.5 m and the load growing toward the surface, is 3e-4 to 4e-4 of the moment: the
// structural analysis sees that much more overturning moment than the summary prints. The test
// takes the term out of the file's moment and compares the rest.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "loads/loads_support.h"
#include "shell/driver/reset_process.h"
#include "support/scratch.h"

namespace driver_pile_loads_file_test {

namespace {

using Vec = std::array<double, 3>;

// The model file T1.FEM, formatted: nodes 101 and 102 at (0, 0, 0) and (0, 0, 40), beam 501
// (element 1, type 15) between them, a pipe of outer diameter 1 m.
const std::vector<std::string> PILE_MODEL = {
  "IDENT     1.00000000E+00  1.00000000E+00  0.00000000E+00  0.00000000E+00",
  "GNODE     1.01000000E+02  1.00000000E+00  6.00000000E+00  0.00000000E+00",
  "GNODE     1.02000000E+02  2.00000000E+00  6.00000000E+00  0.00000000E+00",
  "GCOORD    1.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
  "GCOORD    2.00000000E+00  0.00000000E+00  0.00000000E+00  4.00000000E+01",
  "GELMNT1   5.01000000E+02  1.00000000E+00  1.50000000E+01  0.00000000E+00",
  "          1.00000000E+00  2.00000000E+00  0.00000000E+00  0.00000000E+00",
  "GELREF1   1.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
  "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
  "          7.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
  "GPIPE     7.00000000E+00  8.99999976E-01  1.00000000E+00  5.00000007E-02",
  "IEND      0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
};
// The model's geometry as the test reads the records back: internal nodes 1 and 2, and
// element 1 from node 1 to node 2.
constexpr std::array<Vec, 2> NODE_XYZ = {{{0., 0., 0.}, {0., 0., 40.}}};
constexpr Vec END1 = {0., 0., 0.};
constexpr Vec AXIS = {0., 0., 1.};
constexpr double LENGTH = 40.;

// Load cases from 1: sea state 1 (no current) steps 1-4, then sea state 2 (current table 1).
// Coded SEA cards: Airy constant above still water (1.1), current table, H; T, initial phase,
// time, increment, -steps (phase steps), heading.
const std::vector<std::string> PILE_JOB = {
  "KAVEL",
  "TITL ONE PILE FROM ITS MODEL FILE, ITS LOADS FILE AGAINST THE LOAD SUMMARY",
  "MODE              0.        1.        1.",
  "FWAV      PILE                                    FORMATTED",
  "LONO              1.",
  "GEOM",
  "MUDP              0.",
  "HYDR",
  "COEF              0.      200.       0.7        0.       2.0",
  "LOAD",
  "DPTH             30.",
  "MSEG           1000.",
  "CRNT    1.        0.        0.        0.        0.       1.0        0.",
  "CRNT    1.        0.        0.        0.       40.       1.0        0.",
  "SEA    1.1   0.   6.       10.        0.        0.       90.       -4.        0.",
  "SEA    1.1   1.   6.       10.        0.        0.       90.       -4.        0.",
  "END",
};
constexpr int LOAD_CASES = 8;

Vec cross(const Vec& a, const Vec& b)
{
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Force and moment about the origin of one load case; for the line loads also the part of their
// moment that a segment's resultant at the middle of the segment leaves out.
struct Totals {
  Vec F{};
  Vec M{};
  Vec centroid_term{};
};

// Adds the line load of one BELOAD1 record: intensities Q1 at s = A and Q2 at s = B (measured
// from end 1 along the element), linear between. Two-point Gauss is exact for the moment of a
// linear load about a point, whose integrand is quadratic in s.
void add_line_load(double A, double B, const Vec& Q1, const Vec& Q2, Totals& T)
{
  const double h = B - A;
  const double g = 0.5 / std::sqrt(3.);
  for (double t : {0.5 - g, 0.5 + g}) {
    const double s = A + t * h;
    Vec q{}, r{};
    for (int c = 0; c < 3; ++c) {
      q[c] = Q1[c] + t * (Q2[c] - Q1[c]);
      r[c] = END1[c] + s * AXIS[c];
    }
    const Vec m = cross(r, q);
    for (int c = 0; c < 3; ++c) {
      T.F[c] += 0.5 * h * q[c];
      T.M[c] += 0.5 * h * m[c];
    }
  }
  Vec dq{};
  for (int c = 0; c < 3; ++c)
    dq[c] = Q2[c] - Q1[c];
  const Vec t = cross(AXIS, dq);
  for (int c = 0; c < 3; ++c)
    T.centroid_term[c] += h * h / 12. * t[c];
}

// The totals of every load case 1 .. LOAD_CASES from the loads file's records.
std::map<int, Totals> totals_of_loads_file(const std::vector<loads_test::Record>& RECS)
{
  std::map<int, Totals> out;
  for (const loads_test::Record& r : loads_test::named(RECS, "BELOAD1")) {
    EXPECT_GE(r.values.size(), 15u);
    if (r.values.size() < 15u)
      continue;
    const auto& w = r.values;
    EXPECT_EQ(w[4], 1.f) << "element";
    EXPECT_EQ(w[2], 0.f) << "real loads";
    add_line_load(
      w[5], LENGTH - w[6], {w[9], w[10], w[11]}, {w[12], w[13], w[14]}, out[std::lround(w[0])]);
  }
  for (const loads_test::Record& r : loads_test::named(RECS, "BNLOAD")) {
    EXPECT_GE(r.values.size(), 12u);
    if (r.values.size() < 12u)
      continue;
    const auto& w = r.values;
    EXPECT_EQ(w[5], 6.f) << "forces and moments";
    const long node = std::lround(w[4]);
    EXPECT_TRUE(node == 1 || node == 2) << node;
    if (node != 1 && node != 2)
      continue;
    Totals& T = out[std::lround(w[0])];
    const Vec f = {w[6], w[7], w[8]};
    const Vec m = cross(NODE_XYZ[static_cast<std::size_t>(node - 1)], f);
    for (int c = 0; c < 3; ++c) {
      T.F[c] += f[c];
      T.M[c] += m[c] + w[9 + c];
    }
  }
  return out;
}

// One row of the load summary: the step's phase and its force and moment.
struct SummaryRow {
  double phase = 0.;
  Totals T;
};

// The rows of the load summary, sea state after sea state: those of the step lines that follow
// a "SEASTATE NO" heading.
std::vector<SummaryRow> summary_rows(const std::vector<std::string>& LIS)
{
  std::vector<SummaryRow> rows;
  bool in_table = false;
  for (const std::string& l : LIS) {
    if (l.rfind("    SEASTATE NO", 0) == 0) {
      in_table = true;
      continue;
    }
    if (l.find("MAXIMUM BASE SHEAR") != std::string::npos)
      in_table = false;
    if (!in_table)
      continue;
    std::istringstream in(l);
    int step = 0;
    SummaryRow row;
    if (in >> step >> row.phase >> row.T.F[0] >> row.T.F[1] >> row.T.F[2] >> row.T.M[0] >>
        row.T.M[1] >> row.T.M[2])
      rows.push_back(row);
  }
  return rows;
}

TEST(PileLoadsFile, LineAndNodeLoadsSumToTheTotalsOfEveryStep)
{
  test_support::ScratchDir dir{"kavel-pile-file"};
  std::string model, job;
  for (const std::string& l : PILE_MODEL)
    model += l + "\n";
  for (const std::string& card : PILE_JOB)
    job += card + "\n";
  test_support::write_bytes(dir / "T1.FEM", model);
  test_support::write_bytes(dir / "KAVEL.INP", job);
  const std::string cmd =
    "cd '" + dir.string() + "' && '" KAVEL_EXE "' < /dev/null > stdout.txt 2> stderr.txt";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0);
  const std::vector<std::string> lis = test_support::read_lines(dir / "KAVEL.LIS");
  ASSERT_FALSE(lis.empty());
  EXPECT_EQ(lis.back(), " P R O G R A M   N O R M A L   E N D ");

  const std::vector<SummaryRow> rows = summary_rows(lis);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(LOAD_CASES));

  shell::reset_process(); // the record reader's read-ahead as a fresh process has it
  const std::vector<loads_test::Record> recs =
    loads_test::read_interface_file(dir / "PILEL1.FEM", 1);
  ASSERT_FALSE(recs.empty());
  EXPECT_EQ(recs.back().name, "IEND");
  const std::map<int, Totals> file = totals_of_loads_file(recs);
  ASSERT_EQ(file.size(), static_cast<std::size_t>(LOAD_CASES));

  const char* const FORCE[] = {"LX", "LY", "LZ"};
  const char* const MOMENT[] = {"MX", "MY", "MZ"};
  for (int lc = 1; lc <= LOAD_CASES; ++lc) {
    const SummaryRow& row = rows[static_cast<std::size_t>(lc - 1)];
    const Totals& sum = file.at(lc);
    EXPECT_EQ(row.phase, 90. * ((lc - 1) % 4)) << "load case " << lc; // crest, 0, trough, 0
    // The summary prints 5 digits (half a unit: 5e-5 of the value) of single-precision sums,
    // and the file holds single-precision intensities: 1e-4 of the value. A component that is
    // zero in both may differ by single-precision noise of the step's largest component.
    double fmax = 0., mmax = 0.;
    for (int c = 0; c < 3; ++c) {
      fmax = std::max(fmax, std::fabs(row.T.F[c]));
      mmax = std::max(mmax, std::fabs(row.T.M[c]));
    }
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(sum.F[c], row.T.F[c], 1e-4 * std::fabs(row.T.F[c]) + 1e-6 * fmax)
        << FORCE[c] << ", load case " << lc << ", phase " << row.phase;
      EXPECT_NEAR(
        sum.M[c] - sum.centroid_term[c], row.T.M[c], 1e-4 * std::fabs(row.T.M[c]) + 1e-6 * mmax)
        << MOMENT[c] << ", load case " << lc << ", phase " << row.phase;
    }
  }
  dir.keep = ::testing::Test::HasFailure();
}

} // namespace

} // namespace driver_pile_loads_file_test
