// non_finite_test.cpp: the error that ends a run which edited a real that was not finite: said
// once, with the page and line of the listing where the first one stands (or its record and
// file when it went to another file), and nothing when every real was finite.
#include "shell/non_finite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/recio.h"
#include "shell/driver/reset_process.h"
#include "shell/lispag.h"
#include "shell/listing.h"
#include "support/scratch.h"

namespace shell_non_finite_test {

namespace {

const std::string COMPUTED =
  " *** ERROR: A VALUE THAT IS NOT FINITE WAS COMPUTED. THE FIRST ONE IS WRITTEN AS ASTERISKS";

class NonFinite : public test_support::ListingTest {
protected:
  void SetUp() override
  {
    shell::reset_process();
    ListingTest::SetUp();
    shell::LISPAG.MAXLIN = shell::PAGE_LENGTH;
  }
  void TearDown() override
  {
    ListingTest::TearDown();
    shell::reset_process();
  }
  //! N counted lines of finite values.
  static void finite_lines(int N)
  {
    for (int k = 1; k <= N; ++k)
      shell::list(1, "(1X,I4,F10.3)", k, 0.5f * static_cast<float>(k));
  }
};

TEST_F(NonFinite, NothingIsSaidWhileEveryRealIsFinite)
{
  finite_lines(130); // three pages
  EXPECT_FALSE(shell::list_non_finite_error_once());
  const auto out = lines();
  EXPECT_EQ(std::count(out.begin(), out.end(), COMPUTED), 0);
}

// The first one on a later page: the page number of its header and its line there, the header
// line 1; later ones, and a second call, say nothing more.
TEST_F(NonFinite, TheFirstIsPlacedOnItsPageAndLine)
{
  shell::NEWPAG();
  finite_lines(70); // the first page fills at 60 lines: the second holds 12 of them
  shell::list(1, "(1X,A,F10.3)", "X=", std::nanf(""));
  finite_lines(60); // on to page 3
  shell::list(1, "(1X,A,E12.4)", "Y=", -HUGE_VALF);
  EXPECT_TRUE(shell::list_non_finite_error_once());
  EXPECT_TRUE(shell::list_non_finite_error_once());
  const auto out = lines();
  ASSERT_EQ(std::count(out.begin(), out.end(), COMPUTED), 1);
  const auto at = std::find(out.begin(), out.end(), COMPUTED);
  ASSERT_NE(at + 1, out.end());
  EXPECT_EQ(*(at + 1), "            ON PAGE      2, LINE     15 OF THE LISTING");
  // Check the place against the file: line 15 of page 2 holds the asterisks.
  const auto page2 = std::find_if(out.begin(), out.end(), [](const std::string& l) {
    return l.starts_with("1") && l.ends_with(" PAGE :     2");
  });
  ASSERT_NE(page2, out.end());
  EXPECT_EQ(*(page2 + 14), " X=**********");
  for (const std::string& l : out)
    EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
}

// Before the first page header the line of the file is given; in another file, its record.
TEST_F(NonFinite, BeforeThePagesAndInAnotherFile)
{
  finite_lines(3);
  shell::list(1, "(1X,G12.4)", std::nan(""));
  EXPECT_TRUE(shell::list_non_finite_error_once());
  auto out = lines();
  auto at = std::find(out.begin(), out.end(), COMPUTED);
  ASSERT_NE(at, out.end());
  EXPECT_EQ(*(at + 1), "            ON LINE      4 OF THE LISTING");

  shell::reset_process();
  ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
  ASSERT_EQ(test_support::open_replace(7, dir_ / "S0001.SER"), 0);
  shell::NEWPAG();
  platform::write(7, "(8E12.4)", 1.0f, 2.0f);
  platform::write(7, "(8E12.4)", 1.0f, INFINITY);
  EXPECT_TRUE(shell::list_non_finite_error_once());
  platform::close(7);
  out = lines();
  at = std::find(out.begin(), out.end(), COMPUTED);
  ASSERT_NE(at, out.end());
  EXPECT_EQ(*(at + 1),
            "            IN RECORD           2 OF THE FILE " + (dir_ / "S0001.SER").string());
}

} // namespace

} // namespace shell_non_finite_test
