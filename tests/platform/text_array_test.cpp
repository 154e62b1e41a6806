// text_array_test.cpp: fixed-length texts (trimming, blank-padded comparison, assignment) and
// the 1-based column-major arrays and views.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "platform/array.h"
#include "platform/text.h"

namespace platform_text_array_test {

using namespace std::string_view_literals;

namespace {

TEST(Text, TrimIgnoresTrailingBlanksAndNuls)
{
  struct Case {
    std::string_view text;
    int len;
  };
  const Case cases[] = {
    {"", 0},
    {"   ", 0},
    {"AB  ", 2},
    {"AB\0\0"sv, 2},
    {"AB \0 \0"sv, 2},
    {" A", 2},
    {"A\0B"sv, 3}, // an inner NUL is a character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::len_trim(c.text), c.len) << "'" << std::string(c.text) << "'";
    EXPECT_EQ(platform::trim(c.text).size(), static_cast<std::size_t>(c.len));
  }
}

TEST(Text, ComparisonPadsTheShorterTextWithBlanks)
{
  EXPECT_TRUE(platform::text_eq("PUT", "PUT     "));
  EXPECT_TRUE(platform::text_eq("PUT\0\0"sv, "PUT"));
  EXPECT_TRUE(platform::text_eq("", "    "));
  EXPECT_FALSE(platform::text_eq("PUT", " PUT"));
  EXPECT_FALSE(platform::text_eq("A\0B"sv, "A B"));
  // Order by bytes, the shorter one blank-padded: "AB" < "AB!" because ' ' < '!'.
  EXPECT_LT(platform::text_compare("AB", "AB!"), 0);
  EXPECT_GT(platform::text_compare("AB", "AB\x01"), 0);
  EXPECT_GT(platform::text_compare("\x92", "A"), 0); // bytes compare unsigned
  // A NUL is a blank only where the rest of its text is blank: two NULs at the same place
  // differ when only one of them ends its text.
  EXPECT_GT(platform::text_compare("X\0"sv, "X\0Y"sv), 0);
  EXPECT_LT(platform::text_compare("X\0Y"sv, "X\0"sv), 0);
  EXPECT_EQ(platform::text_compare("X\0 "sv, "X \0"sv), 0);
  EXPECT_EQ(platform::text_compare("X\0Y"sv, "X\0Y"sv), 0);
}

TEST(Text, AssignmentBlankFillsOrCuts)
{
  platform::FixedText<6> T("ABCDEFGH");
  EXPECT_EQ(T.view(), "ABCDEF");
  T = "XY";
  EXPECT_EQ(T.view(), "XY    ");
  EXPECT_EQ(T.len_trim(), 2);
  EXPECT_TRUE(T == "XY");

  // A view of part of a text, and an assignment that overlaps its own source.
  platform::FixedText<8> U("12345678");
  platform::Chars tail = U.sub(3, 8);
  tail.assign(U.view().substr(0, 4));
  EXPECT_EQ(U.view(), "121234  ");
}

TEST(Text, SubstringsAreClampedToTheText)
{
  platform::FixedText<5> T("ABCDE");
  EXPECT_EQ(T.sub(2, 3).view(), "BC");
  EXPECT_EQ(T.sub(0, 2).view(), "AB");
  EXPECT_EQ(T.sub(4, 99).view(), "DE");
  EXPECT_EQ(T.sub(4, 3).size(), 0);
  EXPECT_EQ(T.sub(9, 12).size(), 0);
  T.sub(2, 3).fill('*');
  EXPECT_EQ(T.view(), "A**DE");
}

TEST(Array, ColumnMajorAndOneBased)
{
  platform::Array2<int, 3, 2> A;
  int k = 0;
  for (int J = 1; J <= 2; ++J)
    for (int I = 1; I <= 3; ++I)
      A(I, J) = ++k;
  // The first index runs fastest in memory.
  EXPECT_EQ((std::array<int, 6>{1, 2, 3, 4, 5, 6}), A.a);
  EXPECT_EQ(A.column(2)(1), 4);
  EXPECT_EQ(A.column(2).size(), 3);

  platform::Array3<int, 2, 3, 4> B;
  B(2, 3, 4) = 7;
  EXPECT_EQ(B.a.back(), 7);
  B(1, 2, 1) = 5;
  EXPECT_EQ(B.a[2], 5);
}

TEST(Array, ViewsShareTheStorageAndBecomeReadOnly)
{
  platform::Array1<float, 5> V;
  platform::View1<float> W = V.view().section(2, 3);
  W(1) = 1.5f;
  W(3) = 2.5f;
  EXPECT_EQ(V(2), 1.5f);
  EXPECT_EQ(V(4), 2.5f);

  platform::Array2<float, 2, 2> M;
  platform::View2<const float> R = M.view(); // writable to read-only, implicitly
  M(2, 1) = 3.f;
  EXPECT_EQ(R(2, 1), 3.f);
  platform::View1<const float> C = W;
  EXPECT_EQ(C(3), 2.5f);
}

#ifdef KAVEL_BOUNDS_CHECK
TEST(ArrayDeathTest, IndexOutsideTheBoundsStops)
{
  platform::Array2<int, 3, 2> A;
  EXPECT_DEATH(A(4, 1) = 0, "array index 4 outside 1..3");
  EXPECT_DEATH(A(1, 0) = 0, "array index 0 outside 1..2");
}
#endif

} // namespace

} // namespace platform_text_array_test
