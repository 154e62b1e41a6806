// hierarchy_test.cpp: HIERARCH, HSUPTRAN and RSUPTRAN records of a two-level hierarchy with a
// rotated child, built occurrence by occurrence as the loader builds them; occurrence indices;
// result-file names.
#include "interface/hierarchy.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "helvik/records.h"
#include "interface/model_db.h"
#include "model_support.h"
#include "numerics/matkit.h"
#include "support/case_names.h"

namespace interface_hierarchy_test {

namespace {

using test_support::PrintTo; // the cases print as their names

using model_test::connection;
using model_test::Rec;

// The rotation of occurrence 2 (child 1 of the top): its local x is global y, its local y is
// global -x; its origin at global (10, 0, 0), so t = -R (10, 0, 0) = (0, 10, 0). By columns.
const std::vector<float> ROTATED = {0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0};
// Child 2 of the top: axes parallel, origin at global (0, 20, 0).
const std::vector<float> SHIFTED = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, -20, 0};
// The child of each type-5 occurrence: origin 3 up in its parent's axes.
const std::vector<float> RAISED = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -3};

class Hierarchy : public model_test::ModelTest {
protected:
  void SetUp() override
  {
    ModelTest::SetUp();
    open_database();
  }
  // The top (type 1, level 3) with two children of type 5 (level 2), each with one child of
  // type 7 (level 1): references 1; 2, 3; 4 (child of 2), 5 (child of 3).
  void build()
  {
    put_superelement(1,
                     {{"IDENT", {3, 1, 0}},
                      {"GELMNT2", connection(1, 5, ROTATED)},
                      {"GELMNT2", connection(2, 5, SHIFTED)}});
    int nsub = 0;
    int ierr = 0;
    std::array<float, 1024> rbuf{};
    interface::CREHIR(1, 1, 2, nsub, 1024, rbuf, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_EQ(nsub, 2);
    struct Step {
      int parent, ref, next, type, sib;
    };
    for (const Step s :
         {Step{1, 2, 4, 5, 1}, Step{1, 3, 5, 5, 2}, Step{2, 4, 6, 7, 1}, Step{3, 5, 6, 7, 1}}) {
      if (s.type == 5)
        put_superelement(s.ref, {{"IDENT", {2, 5, 0}}, {"GELMNT2", connection(1, 7, RAISED)}});
      else
        put_superelement(s.ref, {{"IDENT", {1, 7, 0}}, {"GNODE", {101, 1, 6, 0}}});
      interface::CREHIR(s.parent, s.ref, s.next, nsub, 1024, rbuf, ierr);
      ASSERT_EQ(ierr, 0) << s.ref;
      EXPECT_EQ(nsub, s.type == 5 ? 1 : 0);
      interface::CREHSU(s.parent, s.ref, s.type, s.sib, ierr);
      ASSERT_EQ(ierr, 0) << s.ref;
    }
    for (int ref = 2; ref <= 5; ++ref) {
      interface::CRERSU(ref, "ALWAYS", ierr);
      ASSERT_EQ(ierr, 0) << ref;
    }
  }
  std::vector<float> hierarch(int IREF)
  {
    int ierr = 0;
    interface::select_top(ierr);
    std::array<float, 16> buf{};
    interface::read_hierarchy(IREF, buf, ierr);
    EXPECT_EQ(ierr, 0);
    return {buf.begin(), buf.begin() + static_cast<long>(std::lround(buf[0]))};
  }
};

// Point P of an occurrence's axes in global axes, through the inverse of T (global to local).
std::array<float, 3> to_global(const std::array<float, 16>& T, std::array<float, 3> P)
{
  std::array<float, 16> inv{};
  std::array<float, 24> work{};
  std::array<int, 4> ip{};
  int ierr = 0;
  numerics::MATINV(platform::View2<const float>(T.data(), 4, 4),
                   4,
                   platform::View2<float>(inv.data(), 4, 4),
                   platform::View2<float>(work.data(), 4, 6),
                   platform::View1<int>(ip.data(), 4),
                   ierr);
  EXPECT_EQ(ierr, 0);
  std::array<float, 3> g{};
  for (int i = 0; i < 3; ++i)
    g[i] = inv[i] * P[0] + inv[4 + i] * P[1] + inv[8 + i] * P[2] + inv[12 + i];
  return g;
}

TEST_F(Hierarchy, RecordsOfATwoLevelHierarchy)
{
  build();
  // length, reference, type, index, level, transformation, parent, NSUB, children
  EXPECT_EQ(hierarch(1), (std::vector<float>{10, 1, 1, 0, 3, 1, 1, 2, 2, 3}));
  EXPECT_EQ(hierarch(2), (std::vector<float>{9, 2, 5, 0, 2, 2, 1, 1, 4}));
  EXPECT_EQ(hierarch(3), (std::vector<float>{9, 3, 5, 0, 2, 3, 1, 1, 5}));
  EXPECT_EQ(hierarch(5), (std::vector<float>{8, 5, 7, 0, 1, 5, 3, 0}));
  EXPECT_EQ(interface::count_hierarchy(), 5);
}

TEST_F(Hierarchy, RsuptranTakesGlobalPointsIntoTheOccurrence)
{
  build();
  // Hand-computed: node (1, 0, 0) of reference 4 is (1, 0, 3) in 2's axes; 2's local x is
  // global y and its origin global (10, 0, 0): global (10, 1, 3). Of reference 5: (0, 20, 0)
  // plus (1, 0, 3).
  struct Case {
    int ref;
    std::array<float, 3> global;
  };
  for (const Case c : {Case{4, {10, 1, 3}}, Case{5, {1, 20, 3}}, Case{2, {10, 1, 0}}}) {
    int ierr = 0;
    interface::select_superelement(c.ref, ierr);
    ASSERT_EQ(ierr, 0);
    std::array<float, 18> R{};
    interface::read_transformation("RSUPTRAN", 1, R, ierr);
    ASSERT_EQ(ierr, 0) << c.ref;
    std::array<float, 16> T{};
    std::copy(R.begin() + 2, R.end(), T.begin());
    const auto g = to_global(T, {1, 0, 0});
    for (int i = 0; i < 3; ++i) // exact small integers through one 4 x 4 inverse
      EXPECT_NEAR(g[i], c.global[i], 1e-5f) << "reference " << c.ref << " axis " << i + 1;
  }
}

TEST_F(Hierarchy, ChainsThatDoNotReachTheAncestorFail)
{
  build();
  std::array<float, 16> T{};
  int ierr = 0;
  interface::QEFSTT(4, 2, platform::View2<float>(T.data(), 4, 4), ierr);
  EXPECT_EQ(ierr, 0); // H(4) alone
  EXPECT_EQ(T[14], -3.f);
  interface::QEFSTT(4, 3, platform::View2<float>(T.data(), 4, 4), ierr);
  EXPECT_EQ(ierr, -2); // 3 is no ancestor of 4
  interface::QEFSTT(9, 1, platform::View2<float>(T.data(), 4, 4), ierr);
  EXPECT_EQ(ierr, -1); // no such occurrence: never a product of unread buffers
}

TEST_F(Hierarchy, WrongChildTypeAndMissingSubNumberAreErrors)
{
  put_superelement(1, {{"IDENT", {2, 1, 0}}, {"GELMNT2", connection(2, 5, SHIFTED)}});
  put_superelement(2, {{"IDENT", {1, 5, 0}}});
  int ierr = 0;
  interface::CREHSU(1, 2, 6, 2, ierr); // sub-number 2 holds type 5
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(listed("ERROR FROM CREHSU"));
  interface::CREHSU(1, 2, 5, 1, ierr); // the sub-numbers skip 1
  EXPECT_EQ(ierr, -1);
  interface::CREHSU(1, 2, 5, 2, ierr);
  EXPECT_EQ(ierr, 0);
}

TEST_F(Hierarchy, OccurrenceIndicesNumberEachTypeInOrder)
{
  build();
  struct Case {
    int ref, index;
  };
  for (const Case c : {Case{2, 1}, Case{4, 1}, Case{3, 2}, Case{5, 2}, Case{4, 1}}) {
    int indx = 0;
    int ierr = 0;
    interface::UPDIND(c.ref, indx, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(indx, c.index) << "reference " << c.ref;
  }
  EXPECT_EQ(hierarch(5)[3], 2.f);
}

TEST_F(Hierarchy, OccurrenceWithoutDataGetsItsIdent)
{
  put_superelement(1, {{"IDENT", {2, 1, 0}}, {"GELMNT2", connection(1, 5, SHIFTED)}});
  int nsub = 0;
  int ierr = 0;
  std::array<float, 16> rbuf{};
  interface::CREHIR(1, 1, 2, nsub, 16, rbuf, ierr);
  ASSERT_EQ(ierr, 0);
  std::array<float, 9> hier{9, 2, 5, 0, 1, 2, 1, 0, 0};
  interface::store_with_top("HIERARCH", 8, hier, ierr);
  put_superelement(2, {{"IDENT", {1, 5, 0}}});
  interface::CREHSU(1, 2, 5, 1, ierr);
  ASSERT_EQ(ierr, 0);
  interface::CRERSU(3, "IFDATA", ierr); // 3 has no data: nothing to do
  EXPECT_EQ(ierr, 0);
  interface::CRERSU(3, "ALWAYS", ierr); // and no HIERARCH either: no chain
  EXPECT_EQ(ierr, -1);
}

// The walks list depth first in preorder; a full list says so and keeps what fits.
TEST_F(Hierarchy, WalksInPreorder)
{
  build();
  struct Case {
    const char* option;
    int maxlst;
    std::vector<int> list;
    int ierr;
  };
  for (const Case& c : {Case{"ALL", 10, {1, 2, 4, 3, 5}, 0},
                        Case{"FIRST-LEVEL", 10, {4, 5}, 0},
                        Case{"HIGHER-LEVEL", 10, {1, 2, 3}, 0},
                        Case{"ALL", 2, {1, 2}, 1}}) {
    std::array<int, 10> list{};
    int n = -1;
    int ierr = -9;
    interface::QEFGLS(1, c.option, c.maxlst, list, n, ierr);
    EXPECT_EQ(ierr, c.ierr) << c.option;
    EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + std::max(n, 0)), c.list) << c.option;
  }
  std::array<int, 10> list{};
  int n = 0;
  int ierr = 0;
  interface::GESLST(3, list, n, ierr); // a sub-tree
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + n), (std::vector<int>{5}));
  std::array<int, 1> small{};
  interface::GESLST(1, small, n, ierr); // two level-1 occurrences do not fit in one entry
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(n, 0);
}

TEST_F(Hierarchy, RecordsThatLeadRoundInACycleEndTheWalk)
{
  put_superelement(1, {{"IDENT", {2, 1, 0}}});
  // 1 -> 2 -> 3 -> 2: written by hand, as a damaged result file could hold them.
  for (std::array<float, 9> h : {std::array<float, 9>{9, 1, 1, 0, 2, 1, 1, 1, 2},
                                 std::array<float, 9>{9, 2, 5, 0, 2, 2, 1, 1, 3},
                                 std::array<float, 9>{9, 3, 6, 0, 2, 3, 2, 1, 2}}) {
    int ierr = 0;
    interface::store_with_top("HIERARCH", 9, h, ierr);
    ASSERT_EQ(ierr, 0);
  }
  std::array<int, 50> list{};
  int n = 0;
  int ierr = 0;
  interface::QEFGLS(1, "ALL", 50, list, n, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(listed("ERROR RETURN FROM QEFGLS, IHA ="));
  std::array<float, 16> T{};
  interface::QEFSTT(2, 1, platform::View2<float>(T.data(), 4, 4), ierr);
  EXPECT_EQ(ierr, -1); // 2 has no HSUPTRAN: never an identity taken for it
}

struct NameCase {
  std::string name;
  int IREF, ITYPE, width;
  std::string expected;
  int IERR;
};
class ResultFileNames : public ::testing::TestWithParam<NameCase> {};
TEST_P(ResultFileNames, AsTheNumbersAsk)
{
  const NameCase c = GetParam();
  std::vector<char> buf(static_cast<std::size_t>(c.width), '?');
  platform::Chars FNAME(buf.data(), c.width);
  int ierr = 99;
  interface::QEFRNM(c.IREF, c.ITYPE, FNAME, ierr);
  EXPECT_EQ(ierr, c.IERR);
  if (c.IERR == 0) {
    EXPECT_EQ(FNAME.trimmed(), c.expected);
  }
}
INSTANTIATE_TEST_SUITE_P(Cases,
                         ResultFileNames,
                         ::testing::Values(NameCase{"Top", 1, 12, 16, "R12", 0},
                                           NameCase{"Occurrence", 7, 12, 16, "R12H7", 0},
                                           NameCase{"OnlyTheReferenceFits", 7, 12, 4, "H7", 0},
                                           NameCase{"NothingFits", 12345, 12, 4, "", -1},
                                           NameCase{"NoReference", 0, 12, 16, "", -2},
                                           NameCase{"NoType", 3, 0, 16, "", -3}),
                         test_support::CaseName());

} // namespace

} // namespace interface_hierarchy_test
