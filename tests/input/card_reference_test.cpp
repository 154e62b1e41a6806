// card_reference_test.cpp: the card reference docs/cards.md against the keyword table. Every
// keyword of the four data sets has its section there and no section names a keyword the table
// lacks; each section's "Format:" line gives the keyword's format, its number of values and its
// maximum number of cards; the first column of its table gives, value by value, the columns that
// the format reads (found by reading a probe digit in each column with the format); and its
// example cards read without a card error. The whole-number marks of its Bounds cells are the
// keyword table's, card by card.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "input/card_page_support.h"
#include "input/input_support.h"
#include "input/keywords.h"
#include "platform/recio.h"
#include "platform/text.h"

namespace input_card_reference_test {

namespace {

using Columns = std::vector<std::pair<int, int>>; // first and last column of each value

constexpr std::array<std::string_view, 5> SET_NAMES{"", "KAVE", "GEOM", "HYDR", "LOAD"};

using card_page_test::Section;

//! The columns of a section's values, from the first cells of its table's rows.
Columns columns_of(const Section& S)
{
  Columns columns;
  for (const card_page_test::Row& R : S.rows)
    columns.emplace_back(R.first, R.last);
  return columns;
}

//! The columns from which FMT reads each of its N values: a digit alone in a column is read by
//! the value whose field holds that column.
Columns columns_read(std::string_view FMT, int N)
{
  constexpr int WIDTH = 100; // a card
  std::vector<int> owner(WIDTH + 1, 0);
  for (int col = 1; col <= WIDTH; ++col) {
    std::string card(WIDTH, ' ');
    card[static_cast<std::size_t>(col - 1)] = '1';
    std::array<float, 20> V{};
    const int ios =
      platform::read_internal(card, FMT, std::span<float>(V.data(), static_cast<std::size_t>(N)));
    if (ios != platform::ios::OK && ios != platform::ios::END_OF_FILE)
      return {};
    for (int i = 0; i < N; ++i)
      if (V[static_cast<std::size_t>(i)] != 0.0f)
        owner[static_cast<std::size_t>(col)] = i + 1;
  }
  Columns fields(static_cast<std::size_t>(N), {0, 0});
  for (int col = 1; col <= WIDTH; ++col) {
    const int v = owner[static_cast<std::size_t>(col)];
    if (v == 0)
      continue;
    auto& [first, last] = fields[static_cast<std::size_t>(v - 1)];
    if (first == 0)
      first = col;
    last = col;
  }
  return fields;
}

std::string shown(const Columns& C)
{
  std::string s;
  for (const auto& [first, last] : C)
    s += (s.empty() ? "" : ", ") + std::to_string(first) + "-" + std::to_string(last);
  return s;
}

class CardReference : public card_page_test::PageTest {
protected:
  //! The sections of KEY in SET.
  std::vector<const Section*> sections_of(std::string_view SET, std::string_view KEY) const
  {
    std::vector<const Section*> found;
    for (const Section& S : sections_)
      if (S.set == SET && S.key == KEY)
        found.push_back(&S);
    return found;
  }
};

TEST_F(CardReference, EveryKeywordHasOneSectionWithTheTablesFormatCountsAndColumns)
{
  for (int ISET = input::SET_KAVE; ISET <= input::SET_LOAD; ++ISET) {
    const std::string_view SET = SET_NAMES[static_cast<std::size_t>(ISET)];
    for (int POS = 1; POS <= input::keyword_count(ISET); ++POS) {
      const input::KeywordDef& D = input::keyword_def(ISET, POS);
      const std::string_view KEY = platform::trim(D.key);
      const auto found = sections_of(SET, KEY);
      EXPECT_EQ(found.size(), 1u) << "docs/cards.md: sections of " << KEY << " in data set " << SET;
      if (found.size() != 1u)
        continue;
      const Section& S = *found.front();
      const std::string where =
        "docs/cards.md line " + std::to_string(S.line) + ", " + S.key + " (" + S.set + ")";
      EXPECT_EQ(S.format_lines, 1) << where << ": one \"Format:\" line expected";
      EXPECT_EQ(S.fmt, platform::trim(D.fmt)) << where;
      EXPECT_EQ(S.values, D.n) << where << ": the number of values";
      // A place without a count of its own (0) is limited by its table routine or not at all.
      if (D.max > 0) {
        EXPECT_EQ(S.at_most, D.max) << where << ": the maximum number of cards";
      }
      const Columns READ = D.n > 0 ? columns_read(platform::trim(D.fmt), D.n) : Columns{};
      EXPECT_EQ(shown(columns_of(S)), shown(READ)) << where << ": the columns of the values";
    }
  }
}

TEST_F(CardReference, NamesNoKeywordTheTableLacks)
{
  ASSERT_FALSE(sections_.empty()) << "docs/cards.md has no keyword sections";
  for (const Section& S : sections_) {
    int ISET = 0;
    for (int s = input::SET_KAVE; s <= input::SET_LOAD; ++s)
      if (S.set == SET_NAMES[static_cast<std::size_t>(s)])
        ISET = s;
    bool known = false;
    for (int POS = 1; ISET > 0 && POS <= input::keyword_count(ISET); ++POS)
      known = known || platform::trim(input::keyword_def(ISET, POS).key) == S.key;
    EXPECT_TRUE(known) << "docs/cards.md line " << S.line << ": " << S.key
                       << " is no keyword of data set " << S.set;
  }
}

//! The keywords whose values change their meaning from card to card, and the words by which a
//! Bounds cell names their cards before a bound: USUAL the card of the keyword table's WHOLE
//! mark, OTHER that of its WHOLE_OTHER. A bound after neither word holds for both cards.
struct TwoCards {
  std::string_view key, usual, other;
};
constexpr TwoCards TWO_CARDS[] = {
  {"SEA", "numbered", "coded"},
  {"FRQ", "later cards", "first card"},
  {"OMEG", "later cards", "first card"},
  {"DENS", "later cards", "first card"},
  {"NEWW", "first card", "second card"},
};

// A value that must be a whole number is marked so on the page (`x ∈ ℤ`, or a list of whole
// numbers, which the bounds test tries with a fraction), and a value so marked is whole in the
// keyword table, for the card the mark names: a mark dropped from either side fails here.
TEST_F(CardReference, WholeNumberMarksAreTheKeywordTables)
{
  int marks = 0;
  for (int ISET = input::SET_KAVE; ISET <= input::SET_LOAD; ++ISET) {
    const std::string_view SET = SET_NAMES[static_cast<std::size_t>(ISET)];
    for (int POS = 1; POS <= input::keyword_count(ISET); ++POS) {
      const input::KeywordDef& D = input::keyword_def(ISET, POS);
      const std::string KEY(platform::trim(D.key));
      const auto found = sections_of(SET, KEY);
      if (found.size() != 1u)
        continue; // the sections are counted by the test above
      const Section& S = *found.front();
      const auto two = std::find_if(std::begin(TWO_CARDS),
                                    std::end(TWO_CARDS),
                                    [&](const TwoCards& T) { return T.key == KEY; });
      const bool TWO = two != std::end(TWO_CARDS);
      EXPECT_TRUE(TWO || D.whole_other == 0)
        << KEY << ": a second card's marks need the words that name its card on the page";
      for (int I = 1; I <= D.n; ++I) {
        bool usual = false, other = false;
        int line = S.line;
        for (const card_page_test::Row& R : S.rows) {
          if (R.value != I)
            continue;
          line = R.line;
          for (const std::string& words : card_page_test::whole_marks(R.bounds_cell)) {
            ++marks;
            const bool names_usual = TWO && words.find(two->usual) != std::string::npos;
            const bool names_other = TWO && words.find(two->other) != std::string::npos;
            usual = usual || !names_other;
            other = other || !names_usual;
          }
        }
        const std::string where = "docs/cards.md line " + std::to_string(line) + ", " + KEY + " (" +
                                  std::string(SET) + ") value " + std::to_string(I);
        const bool OWN = card_page_test::own_rule(KEY, I);
        EXPECT_EQ(usual, input::marks_whole(D.whole, I) || OWN)
          << where << (TWO ? ", " + std::string(two->usual) : std::string())
          << ": whole on the page or in the keyword table, not in both";
        if (TWO) {
          EXPECT_EQ(other, input::marks_whole(D.whole_other, I))
            << where << ", " << two->other
            << ": whole on the page or in the keyword table, not in both";
        }
      }
    }
  }
  EXPECT_GT(marks, 100);
}

TEST_F(CardReference, ExampleCardsReadWithoutACardError)
{
  int examples = 0;
  for (const Section& S : sections_) {
    if (S.examples.empty())
      continue;
    ++examples;
    std::string input = "KAVEL\n";
    if (S.set != "KAVE")
      input += S.set + "\n";
    for (const std::string& card : S.examples) {
      const std::string KEY = (card + "    ").substr(0, 4);
      EXPECT_TRUE(platform::trim(KEY) == S.key || platform::trim(KEY).empty())
        << "docs/cards.md: an example card of " << S.key << " reads as " << KEY;
      input += card + "\n";
    }
    input += "END\n";
    const input_test::InputRun run = input_test::run_input(input);
    // The card errors stand before the end of the data input; the summary's checks after it
    // concern the job as a whole, which one keyword's example is not.
    const auto end = std::find_if(run.listing.begin(), run.listing.end(), [](const std::string& L) {
      return L.find("END OF DATA INPUT") != std::string::npos;
    });
    ASSERT_NE(end, run.listing.end()) << input_test::joined(run.listing);
    for (auto L = run.listing.begin(); L != end; ++L)
      EXPECT_EQ(L->find("ERROR"), std::string::npos)
        << "docs/cards.md line " << S.line << ", the example of " << S.key << ": " << *L;
  }
  EXPECT_GT(examples, 0);
}

} // namespace

} // namespace input_card_reference_test
