// hierarchy_added_mass_run_test.cpp: whole runs of the built program on the interface example's
// input with MASS 2, marine growth and flooded members, on structures of several occurrences of
// a superelement type, each against the same structure written into one file (every
// occurrence's nodes placed by its transformation): the total added mass of the listing counts
// every occurrence in global axes, while the added-mass records of a type are written once.
// The structures: the interface example's pile at three places (two types, moved along x), a
// braced pile turned about the vertical (its first occurrence turned too), and a frame under
// water tilted about every axis at two levels of a three-level hierarchy.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "driver/card_run_support.h"
#include "interface/model_support.h"
#include "shell/driver/reset_process.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace driver_hierarchy_added_mass_run_test {

namespace {

namespace fs = std::filesystem;
using model_test::Rec;
using Recs = std::vector<Rec>;
using test_support::holds;
using test_support::RunResult;
using Vec = std::array<double, 3>;
using Mat = std::array<Vec, 3>; // rows

const fs::path EXAMPLES = fs::path(KAVEL_SOURCE_DIR) / "examples";
const std::string NORMAL_END = " P R O G R A M   N O R M A L   E N D ";
const std::string TABLE_TITLE = " T O T A L     A D D E D    M A S S :";

//! A superelement type: its nodes in its own axes and its members as pairs of nodes (1-based),
//! every member a pipe of the interface example's pile.
struct Frame {
  std::vector<Vec> nodes;
  std::vector<std::array<int, 2>> members;
};

//! Where an occurrence stands: a point x of its own axes is R x + c in its parent's.
struct Place {
  Mat R;
  Vec c;
};

Mat product(const Mat& A, const Mat& B)
{
  Mat C{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        C[i][j] += A[i][k] * B[k][j];
  return C;
}

Vec apply(const Place& P, const Vec& x)
{
  Vec y = P.c;
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k)
      y[i] += P.R[i][k] * x[k];
  return y;
}

//! The place of a child placed by CHILD within a parent placed by PARENT.
Place within(const Place& PARENT, const Place& CHILD)
{
  return {product(PARENT.R, CHILD.R), apply(PARENT, CHILD.c)};
}

//! The turn by DEG degrees about axis AXIS (0 x, 1 y, 2 z).
Mat turn(int AXIS, double DEG)
{
  const double a = DEG * std::acos(-1.0) / 180.0;
  const int i = (AXIS + 1) % 3, j = (AXIS + 2) % 3;
  Mat R{};
  R[AXIS][AXIS] = 1.0;
  R[i][i] = R[j][j] = std::cos(a);
  R[i][j] = -std::sin(a);
  R[j][i] = std::sin(a);
  return R;
}

const Mat UPRIGHT = turn(2, 0.0);

//! The GELMNT2 record of sub-number SUB, type TYPE at P: the transformation from the parent's
//! axes to the child's, its rotation R^T by columns and its translation -R^T c.
Rec connection(int SUB, int TYPE, const Place& P)
{
  std::vector<float> words;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      words.push_back(static_cast<float>(P.R[j][i]));
  for (int i = 0; i < 3; ++i) {
    double t = 0.0;
    for (int k = 0; k < 3; ++k)
      t -= P.R[k][i] * P.c[k];
    words.push_back(static_cast<float>(t));
  }
  return {"GELMNT2", model_test::connection(SUB, TYPE, words)};
}

//! The records of FRAME's nodes and elements at P, numbered from FIRST (nodes FIRST + n,
//! elements FIRST + e) after the internal numbers FROM_NODE and FROM_ELEMENT.
void put_frame(Recs& R, const Frame& F, const Place& P, int FIRST, int FROM_NODE, int FROM_ELEMENT)
{
  const int N = static_cast<int>(F.nodes.size());
  for (int n = 1; n <= N; ++n)
    R.push_back(
      {"GNODE", {static_cast<float>(FIRST + n), static_cast<float>(FROM_NODE + n), 6, 0}});
  for (int n = 1; n <= N; ++n) {
    const Vec x = apply(P, F.nodes[static_cast<std::size_t>(n - 1)]);
    R.push_back({"GCOORD",
                 {static_cast<float>(FROM_NODE + n),
                  static_cast<float>(x[0]),
                  static_cast<float>(x[1]),
                  static_cast<float>(x[2])}});
  }
  int e = 0;
  for (const auto& m : F.members) {
    ++e;
    const float IEL = static_cast<float>(FROM_ELEMENT + e);
    R.push_back({"GELMNT1",
                 {static_cast<float>(FIRST + e),
                  IEL,
                  15,
                  0,
                  static_cast<float>(FROM_NODE + m[0]),
                  static_cast<float>(FROM_NODE + m[1])}});
    R.push_back({"GELREF1", {IEL, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}});
  }
}

//! FRAME as superelement type TYPE in its own axes, elements numbered from 501.
Recs type_file(int TYPE, const Frame& F)
{
  Recs R = {{"IDENT", {1, static_cast<float>(TYPE), 0}}};
  put_frame(R, F, {UPRIGHT, {0, 0, 0}}, 500, 0, 0);
  R.push_back({"GPIPE", {7, 0.9f, 1.0f, 0.05f}});
  return R;
}

//! The interface example's pile (examples/interface/T1.FEM).
const Frame PILE = {{{0, 0, -100}, {0, 0, -40}, {0, 0, -12}, {0, 0, 0}, {0, 0, 10}},
                    {{1, 2}, {2, 3}, {3, 4}, {4, 5}}};

//! A pile with a horizontal brace, two diagonals under water and one through still water.
const Frame BRACED = {
  {{0, 0, -100}, {0, 0, -20}, {0, 0, 10}, {20, 0, -20}, {20, 10, -60}, {10, 5, 5}},
  {{1, 2}, {2, 3}, {2, 4}, {4, 5}, {5, 6}, {1, 5}}};

//! A small frame around its own origin, to stand wholly under water however it is turned.
const Frame SUBMERGED = {{{-4, -3, -4}, {4, -3, -4}, {-4, 5, -4}, {-4, -3, 5}, {4, 5, 5}},
                         {{1, 2}, {1, 3}, {1, 4}, {2, 5}, {3, 5}, {4, 5}, {2, 3}}};

//! One occurrence of the structure: the type, and its place in global axes.
struct Occurrence {
  int type;
  const Frame* frame;
  Place place;
};

//! The members FIRST to LAST of superelement type TYPE, flooded.
struct Flooded {
  int type, first, last;
};

//! A structure of several occurrences: the hierarchy's files, and where each occurrence stands.
struct Structure {
  const char* name;
  std::vector<std::pair<std::string, Recs>> files; // the hierarchy: T1.FEM first
  std::vector<Occurrence> occurrences;
  std::vector<Flooded> flooded; // every member of every type
  int written_records; // BEMASS1 records of the hierarchy's loads files: wet members per type
  //! The one file's rows X, Y, Z of the table, as a run listed them before the totals counted
  //! every occurrence (a model of one occurrence keeps its table).
  std::array<const char*, 3> one_file_rows;
};

//! The piles of the issue: type 4 moved by +30 (at x = -30) and not at all, type 3 by +100.
Structure piles()
{
  const Place at0{UPRIGHT, {0, 0, 0}}, at30{UPRIGHT, {-30, 0, 0}}, at100{UPRIGHT, {-100, 0, 0}};
  return {"Piles",
          {{"T1.FEM",
            {{"IDENT", {2, 1, 0}},
             connection(1, 4, at0),
             connection(2, 4, at30),
             connection(3, 3, at100)}},
           {"T4.FEM", type_file(4, PILE)},
           {"T3.FEM", type_file(3, PILE)}},
          {{4, &PILE, at0}, {4, &PILE, at30}, {3, &PILE, at100}},
          {{3, 501, 504}, {4, 501, 504}},
          2 * 3,
          {"   X     2.9223E+05     1.1665E+05     1.9562E+05     6.0450E+05",
           "   Y     2.9223E+05     1.1665E+05     1.9562E+05     6.0450E+05",
           "   Z     0.0000E+00     0.0000E+00     0.0000E+00     0.0000E+00"}};
}

//! The braced pile turned about the vertical: the first occurrence by 90 degrees, the second by
//! 0, the third by -35, at three places.
Structure turned()
{
  const Place a{turn(2, 90), {50, 0, 0}}, b{UPRIGHT, {0, 40, 0}}, c{turn(2, -35), {-20, -60, 0}};
  return {"TurnedAboutTheVertical",
          {{"T1.FEM",
            {{"IDENT", {2, 1, 0}}, connection(1, 6, a), connection(2, 6, b), connection(3, 6, c)}},
           {"T6.FEM", type_file(6, BRACED)}},
          {{6, &BRACED, a}, {6, &BRACED, b}, {6, &BRACED, c}},
          {{6, 501, 506}},
          6,
          {"   X     7.2289E+05     2.8856E+05     4.8392E+05     1.4954E+06",
           "   Y     7.4055E+05     2.9561E+05     4.9574E+05     1.5319E+06",
           "   Z     1.0253E+05     4.0927E+04     6.8636E+04     2.1209E+05"}};
}

//! Two types each placed twice, taken in turn: the pile (type 4) at x 0 and x -30, and the braced
//! pile (type 6) turned by 90 and by -35 degrees about the vertical. The masses kept for the
//! later occurrences of a type are that type's alone.
Structure two_types_twice()
{
  const Place at0{UPRIGHT, {0, 0, 0}}, at30{UPRIGHT, {-30, 0, 0}};
  const Place a{turn(2, 90), {50, 0, 0}}, c{turn(2, -35), {-20, -60, 0}};
  return {"TwoTypesEachPlacedTwice",
          {{"T1.FEM",
            {{"IDENT", {2, 1, 0}},
             connection(1, 4, at0),
             connection(2, 6, a),
             connection(3, 4, at30),
             connection(4, 6, c)}},
           {"T4.FEM", type_file(4, PILE)},
           {"T6.FEM", type_file(6, BRACED)}},
          {{4, &PILE, at0}, {6, &BRACED, a}, {4, &PILE, at30}, {6, &BRACED, c}},
          {{4, 501, 504}, {6, 501, 506}},
          3 + 6,
          {"   X     6.8606E+05     2.7386E+05     4.5927E+05     1.4192E+06",
           "   Y     6.7920E+05     2.7112E+05     4.5467E+05     1.4050E+06",
           "   Z     6.8353E+04     2.7285E+04     4.5757E+04     1.4140E+05"}};
}

//! The submerged frame three levels deep: two occurrences of type 2, each holding two of type 5,
//! every transformation but one turned about a tilted axis.
Structure tilted()
{
  const Place A{product(turn(0, 30), turn(2, 40)), {20, 0, -50}};
  const Place B{product(turn(1, -25), turn(0, 70)), {-30, 10, -45}};
  const Place C{product(turn(2, 15), turn(1, 50)), {0, 12, 0}};
  const Place D{UPRIGHT, {0, -15, 5}};
  return {"TiltedThreeLevelsDeep",
          {{"T1.FEM", {{"IDENT", {3, 1, 0}}, connection(1, 2, A), connection(2, 2, B)}},
           {"T2.FEM", {{"IDENT", {2, 2, 0}}, connection(1, 5, C), connection(2, 5, D)}},
           {"T5.FEM", type_file(5, SUBMERGED)}},
          {{5, &SUBMERGED, within(A, C)},
           {5, &SUBMERGED, within(A, D)},
           {5, &SUBMERGED, within(B, C)},
           {5, &SUBMERGED, within(B, D)}},
          {{5, 501, 507}},
          7,
          {"   X     1.8765E+05     7.4907E+04     1.2562E+05     3.8818E+05",
           "   Y     2.0087E+05     8.0183E+04     1.3447E+05     4.1553E+05",
           "   Z     1.7029E+05     6.7976E+04     1.1400E+05     3.5227E+05"}};
}

//! The same structure in one file: every occurrence's nodes placed, its elements and nodes
//! numbered from 1000 times its place in the list.
Recs one_file(const Structure& S)
{
  Recs R = {{"IDENT", {1, 1, 0}}};
  int nodes = 0, elements = 0, o = 0;
  for (const Occurrence& occ : S.occurrences) {
    ++o;
    put_frame(R, *occ.frame, occ.place, 1000 * o, nodes, elements);
    nodes += static_cast<int>(occ.frame->nodes.size());
    elements += static_cast<int>(occ.frame->members.size());
  }
  R.push_back({"GPIPE", {7, 0.9f, 1.0f, 0.05f}});
  return R;
}

//! The card of keyword KEY with whole-number values in fields of 10 columns from column 11.
std::string card(std::string KEY, const std::vector<int>& VALUES)
{
  KEY.resize(10, ' ');
  for (const int v : VALUES) {
    std::string f = std::to_string(v) + ".";
    KEY += std::string(10 - f.size(), ' ') + f;
  }
  return KEY;
}

//! The interface example's input with MASS 2, growth from the sea floor up (counting in the
//! inertia diameter, of weight factor 1.3) and the FLOODED members (index 1: the occurrence
//! whose members the mass pass takes). Its first sea state only.
std::vector<std::string> cards(const std::vector<Flooded>& FLOODED)
{
  const std::vector<std::string> example =
    test_support::read_lines(EXAMPLES / "interface" / "KAVEL.INP");
  std::vector<std::string> out;
  for (const std::string& c : example) {
    if (c.starts_with("SEA          2.") || c.starts_with("SEAO"))
      continue;
    out.push_back(c);
    if (c.starts_with("MUDP"))
      for (const Flooded& f : FLOODED)
        out.push_back(card("FLOO", {f.first, f.last, 0, f.type, 1}));
    if (c.starts_with("COEF")) {
      out.push_back(card("MASS", {2}));
      out.push_back("MGRW              0.      200.      0.05        0.        1.   0.  1.3");
    }
  }
  return out;
}

//! The added-mass table's rows X, Y, Z of LIS: the four kinds of each (empty when absent).
std::vector<std::array<double, 4>> table(const std::vector<std::string>& LIS)
{
  std::vector<std::array<double, 4>> rows;
  bool in = false;
  for (const std::string& l : LIS) {
    if (l.starts_with(TABLE_TITLE))
      in = true;
    if (!in || !(l.starts_with("   X  ") || l.starts_with("   Y  ") || l.starts_with("   Z  ")))
      continue;
    std::istringstream s(l.substr(6));
    std::array<double, 4> r{};
    s >> r[0] >> r[1] >> r[2] >> r[3];
    rows.push_back(r);
    if (rows.size() == 3)
      break;
  }
  return rows;
}

//! How many BEMASS1 records the formatted loads files of folder D (PILEL<type>.FEM) hold.
int mass_records(const fs::path& D)
{
  int n = 0;
  for (const auto& e : fs::directory_iterator(D)) {
    const std::string name = e.path().filename().string();
    if (!name.starts_with("PILEL"))
      continue;
    for (const std::string& l : test_support::read_lines(e.path()))
      n += l.starts_with("BEMASS1") ? 1 : 0;
  }
  return n;
}

class AddedMassRun : public ::testing::TestWithParam<Structure (*)()> {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }
  //! Writes FILES in the folder NAME and runs CARDS there.
  RunResult run(const std::string& NAME,
                const std::vector<std::pair<std::string, Recs>>& FILES,
                const std::vector<std::string>& CARDS)
  {
    const fs::path D = dir_.path() / NAME;
    fs::create_directories(D);
    for (const auto& [file, recs] : FILES)
      EXPECT_EQ(model_test::write_model_file((D / file).string(), true, recs), 0) << file;
    shell::reset_process(); // the writer's files and units closed, as the run starts
    return test_support::run_cards(KAVEL_EXE, D, CARDS);
  }
  test_support::ScratchDir dir_{"kavel-hierarchy-mass"};
};

// The total added mass of the hierarchy is that of the same structure in one file, component by
// component, kind by kind (the listing's four digits; a component near zero within those of its
// column's largest), while the hierarchy's loads files hold each type's records once; the one
// file's table is as it was. Before, the totals held the first occurrence of each type only.
TEST_P(AddedMassRun, TotalsCountEveryOccurrenceInGlobalAxes)
{
  const Structure S = GetParam()();
  const RunResult h = run("hierarchy", S.files, cards(S.flooded));
  ASSERT_EQ(h.status, 0);
  ASSERT_TRUE(holds(h.listing, NORMAL_END));
  const int n = static_cast<int>(S.occurrences.size());
  const int last = 1000 * n + static_cast<int>(S.occurrences.back().frame->members.size());
  const RunResult f = run("one-file", {{"T1.FEM", one_file(S)}}, cards({{1, 1001, last}}));
  ASSERT_EQ(f.status, 0);

  const auto ht = table(h.listing);
  const auto ft = table(f.listing);
  ASSERT_EQ(ht.size(), 3u);
  ASSERT_EQ(ft.size(), 3u);
  for (std::size_t K = 0; K < 4; ++K) {
    const double largest =
      std::max({std::fabs(ft[0][K]), std::fabs(ft[1][K]), std::fabs(ft[2][K])});
    EXPECT_GT(largest, 0.0) << "kind " << K + 1;
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_NEAR(ht[k][K], ft[k][K], 2e-4 * largest)
        << "component " << k + 1 << ", kind " << K + 1;
  }
  for (const char* row : S.one_file_rows)
    EXPECT_TRUE(holds(f.listing, row)) << row;
  EXPECT_EQ(mass_records(dir_.path() / "hierarchy"), S.written_records);
  EXPECT_TRUE(holds(h.listing, "FIRST OCCURRENCE OF THIS SUPERELEMENT TYPE IS USED"));
}

INSTANTIATE_TEST_SUITE_P(Structures,
                         AddedMassRun,
                         ::testing::Values(&piles, &turned, &tilted, &two_types_twice),
                         [](const ::testing::TestParamInfo<Structure (*)()>& i) {
                           return std::string(i.param().name);
                         });

} // namespace

} // namespace driver_hierarchy_added_mass_run_test
