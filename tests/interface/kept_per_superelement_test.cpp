// kept_per_superelement_test.cpp: the data kept per superelement as its records are copied, the
// keeping both the nodes' extents and the model's references go by: a copy kept as new, in
// place of the superelement's data or joined to it, a failed copy that keeps nothing, and reset.
#include "interface/kept_per_superelement.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace interface_kept_per_superelement_test {

namespace {

//! The records one superelement's copies brought, by a number each.
struct Records {
  int ref = 0;
  std::vector<int> numbers;
};

void join(Records& M, const Records& A)
{
  M.numbers.insert(M.numbers.end(), A.numbers.begin(), A.numbers.end());
}

//! One copy of the records NUMBERS as superelement ISUP's; KEEP false is a copy that failed.
void copy(interface::KeptPerSuperelement<Records>& K,
          int ISUP,
          bool FRESH,
          std::vector<int> NUMBERS,
          bool KEEP = true)
{
  K.copying.numbers.clear(); // as the references do: the room stays
  K.start(ISUP, FRESH);
  K.copying.numbers = std::move(NUMBERS);
  if (KEEP)
    K.keep(join);
}

std::vector<int> kept_refs(const interface::KeptPerSuperelement<Records>& K)
{
  std::vector<int> refs;
  for (const Records& R : K.kept)
    refs.push_back(R.ref);
  return refs;
}

TEST(KeptPerSuperelement, FreshCopiesTakeThePlaceAddedOnesJoinAndFailedOnesKeepNothing)
{
  interface::KeptPerSuperelement<Records> K;
  K.keep(join); // no copy started: nothing
  EXPECT_TRUE(K.kept.empty());
  copy(K, 2, true, {1, 2}, false); // a failed copy of a superelement not kept
  EXPECT_EQ(K.find(2), nullptr);

  copy(K, 2, true, {1, 2});
  copy(K, 1, false, {7}); // added to a superelement not kept yet: kept as it came
  copy(K, 2, false, {3}); // added: joins
  EXPECT_EQ(kept_refs(K), (std::vector<int>{2, 1})); // in the order first kept
  ASSERT_NE(K.find(2), nullptr);
  EXPECT_EQ(K.find(2)->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_NE(K.find(1), nullptr);
  EXPECT_EQ(K.find(1)->numbers, (std::vector<int>{7}));

  copy(K, 2, true, {9}, false); // a failed fresh copy: the superelement's data as it was
  EXPECT_EQ(K.find(2)->numbers, (std::vector<int>{1, 2, 3}));

  copy(K, 2, true, {5, 6}); // fresh: takes the place of its data, at its place in the list
  EXPECT_EQ(kept_refs(K), (std::vector<int>{2, 1}));
  EXPECT_EQ(K.find(2)->numbers, (std::vector<int>{5, 6}));
  EXPECT_EQ(K.find(3), nullptr);

  copy(K, 1, true, {4}, false);
  EXPECT_TRUE(K.started);
  K.reset();
  EXPECT_TRUE(K.kept.empty());
  EXPECT_TRUE(K.copying.numbers.empty());
  EXPECT_TRUE(K.fresh);
  EXPECT_FALSE(K.started);
  K.keep(join); // the copy started before the reset is not kept
  EXPECT_TRUE(K.kept.empty());
}

} // namespace

} // namespace interface_kept_per_superelement_test
