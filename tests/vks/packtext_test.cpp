// packtext_test.cpp: TXPK73, packing texts into words and back, and the headers it refuses.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/text.h"
#include "support/case_names.h"
#include "vks/packtext.h"
#include "vks_support.h"

namespace vks_packtext_test {

namespace {

using vks_test::chars_word;

// Mode 1 packs and mode 2 unpacks; both set the two counts. The first word holds characters * 256
// + words, itself counted among the words.
TEST(Txpk73, PacksTheKeyOfAHeaderBlock)
{
  // The count is the length of the text with its padding: 8, not the 6 letters.
  platform::FixedText<8> key("HELVIK");
  std::vector<int> w(21, -1);
  int nchar = 0, nwords = 0;
  vks::TXPK73(key, nchar, std::span(w), nwords, 1);
  EXPECT_EQ(nchar, 8);
  EXPECT_EQ(nwords, 3);
  EXPECT_EQ(w[0], 2051); // 8 * 256 + 3
  EXPECT_EQ(w[1], chars_word("HELV"));
  EXPECT_EQ(w[2], chars_word("IK  "));
  EXPECT_EQ(w[3], -1); // nothing beyond the packed text

  // Text and counts start with wrong values, so that the checks prove mode 2 sets all three.
  platform::FixedText<8> back("xxxxxxxx");
  nchar = nwords = -1;
  vks::TXPK73(back, nchar, std::span(w), nwords, 2);
  EXPECT_EQ(back, "HELVIK  ");
  EXPECT_EQ(nchar, 8);
  EXPECT_EQ(nwords, 3);
}

// For 5 characters: (5 - 1) / 4 + 2 = 3, the header and two words of text. For none, -1 / 4
// truncates to 0, which leaves 2.
TEST(Txpk73, WordCountsFollowTheCharacterCount)
{
  // NWORDS = (NCHAR - 1) / 4 + 2, truncating: an empty text takes two words too.
  const std::pair<int, int> counts[] = {{0, 2}, {1, 2}, {4, 2}, {5, 3}, {8, 3}, {79, 21}, {80, 21}};
  for (const auto& [n, words] : counts) {
    std::string text(static_cast<std::size_t>(n), 'a');
    std::vector<int> w(21, 0);
    int nchar = -1, nwords = -1;
    vks::TXPK73(platform::Chars(text.data(), n), nchar, std::span(w), nwords, 1);
    EXPECT_EQ(nchar, n);
    EXPECT_EQ(nwords, words) << n << " characters";
    EXPECT_EQ(w[0], n * 256 + words);
  }
  std::vector<int> w(3, 0);
  int nchar = 0, nwords = 0;
  // Three characters leave the last word one short, and it is filled with a blank. The header is 3
  // * 256 + 2 = 770.
  platform::FixedText<3> abc("abc");
  vks::TXPK73(abc, nchar, std::span(w), nwords, 1);
  EXPECT_EQ(w[0], 770);
  EXPECT_EQ(w[1], chars_word("abc "));
}

TEST(Txpk73, LongTextsKeepTheirFirstEightyCharacters)
{
  std::string text;
  for (int i = 0; i < 100; ++i)
    text += static_cast<char>('A' + i % 26);
  // 21 words are just enough for 80 characters; all 100 would take 99 / 4 + 2 = 26.
  std::vector<int> w(21, 0);
  int nchar = 0, nwords = 0;
  vks::TXPK73(platform::Chars(text.data(), 100), nchar, std::span(w), nwords, 1);
  EXPECT_EQ(nchar, 80);
  EXPECT_EQ(nwords, 21);
  platform::FixedText<100> back;
  vks::TXPK73(back, nchar, std::span(w), nwords, 2);
  EXPECT_EQ(back.view(), text.substr(0, 80) + std::string(20, ' '));
  platform::FixedText<4> four;
  vks::TXPK73(four, nchar, std::span(w), nwords, 2); // into a shorter text: its first characters
  EXPECT_EQ(four, "ABCD");
  // The count returned is the one stored in the header, not the four characters that fitted.
  EXPECT_EQ(nchar, 80);
}

// A header for mode 2 and the word count still reported when it is refused: the remainder by 256,
// which keeps the sign, so -2051 gives -3.
struct HeaderCase {
  const char* name;
  int header;
  int nwords; // as read from the header
};

// GoogleTest finds this overload by the argument's type and shows the case's name in its messages.
void PrintTo(const HeaderCase& c, std::ostream* os)
{
  *os << c.name;
}

class Txpk73Refused : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(Txpk73Refused, LeavesTheTextBlankAndNoCharacters)
{
  // With 25 words of letters even the 23-word header lies within the span, so the header alone
  // causes the refusal, and a text unpacked by mistake would show.
  std::vector<int> w(25, chars_word("WXYZ"));
  w[0] = GetParam().header;
  platform::FixedText<10> text("unchanged?");
  int nchar = -1, nwords = -1;
  vks::TXPK73(text, nchar, std::span(w), nwords, 2);
  EXPECT_EQ(text, "");
  EXPECT_EQ(nchar, 0);
  EXPECT_EQ(nwords, GetParam().nwords);
}

// Most cases break the rule between the counts: 9 characters need 4 words, not 3. 88 characters do
// match 23 words and are refused for exceeding the 21-word limit.
INSTANTIATE_TEST_SUITE_P(
  Headers,
  Txpk73Refused,
  ::testing::Values(HeaderCase{"Zero", 0, 0},
                    HeaderCase{"OneWordNoCharacters", 1, 1},
                    HeaderCase{"TwoCharactersForFourWords", 2 * 256 + 5, 5},
                    HeaderCase{"NineCharactersForTwoWords", 9 * 256 + 3, 3},
                    HeaderCase{"MoreThanTwentyCharacterWords", 88 * 256 + 23, 23},
                    HeaderCase{"Negative", -(8 * 256 + 3), -3},
                    HeaderCase{"ByteReversed", 0x03080000, 0}),
  test_support::CaseName());

// The header is valid in itself, but the span ends early: the text comes back blank, not cut to
// "HELV".
TEST(Txpk73, NeverReadsBeyondTheWordsGiven)
{
  std::vector<int> w = {8 * 256 + 3, chars_word("HELV")}; // the third word is missing
  platform::FixedText<8> text("xxxxxxxx");
  int nchar = -1, nwords = -1;
  vks::TXPK73(text, nchar, std::span(w), nwords, 2);
  EXPECT_EQ(text, "");
  EXPECT_EQ(nchar, 0);
}

TEST(Txpk73, OtherModesChangeNothing)
{
  // The words hold a valid packed text, so unpacking by mistake would turn "xyz" into "abc" and
  // set the count to 3.
  std::vector<int> w = {770, chars_word("abc ")};
  platform::FixedText<3> text("xyz");
  int nchar = -5, nwords = -5;
  vks::TXPK73(text, nchar, std::span(w), nwords, 3);
  EXPECT_EQ(text, "xyz");
  EXPECT_EQ(nchar, -5);
  EXPECT_EQ(w[0], 770);
}

} // namespace

} // namespace vks_packtext_test
