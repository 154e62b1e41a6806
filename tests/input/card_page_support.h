// card_page_support.h: the card reference docs/cards.md as the input tests read it: the section
// of each keyword under "## Data set SET", with its "Format:" line, the rows of its table and
// its example cards, and a fixture that reads the page from the source folder.
#ifndef TESTS_INPUT_CARD_PAGE_SUPPORT_H
#define TESTS_INPUT_CARD_PAGE_SUPPORT_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace card_page_test {

//! One row of a keyword's table ("| 11-20 | 1 | ..."): the columns of a value, its number and
//! its Default and Bounds cells.
struct Row {
  int first = 0, last = 0;               // columns; a single column is both
  std::optional<int> value;              // the second cell, when it is a number
  std::string default_cell, bounds_cell; // empty when the table has no such column
  int line = 0;                          // of the page
};

//! One keyword's section, from its heading "### KEY ..." to the next one or the end of its data
//! set.
struct Section {
  std::string set; // KAVE, GEOM, HYDR or LOAD
  std::string key; // as the heading names it, without trailing blanks
  int line = 0;    // of the heading
  int format_lines = 0;
  std::string fmt;            // of the last "Format:" line
  std::optional<int> values;  // "none": 0
  std::optional<int> at_most; // "cards: at most N"
  std::vector<Row> rows;
  std::vector<std::string> examples; // the lines of its code blocks
};

//! The sections of the keywords in TEXT, the page, in the order of the page.
std::vector<Section> parse_page(const std::string& TEXT);

//! One text in backquotes of a cell: the place of its opening backquote, the place just after
//! its closing one, and the text between them.
struct QuotedSpan {
  std::size_t open = 0, after = 0;
  std::string text;
};

//! The texts in backquotes of CELL with their places, in order (a backquote without its closing
//! one ends them).
std::vector<QuotedSpan> quoted_spans(const std::string& CELL);

//! The texts in backquotes of CELL.
std::vector<std::string> quoted(const std::string& CELL);

//! Whether the backquoted text T marks a whole number: `x ∈ ℤ`, or a list of whole numbers
//! `x ∈ {…}`.
bool marks_whole(const std::string& T);

//! The whole-number marks of a Bounds cell, each by the words before it back to the last ";"
//! (which name the card it holds for, where a keyword's cards differ: "coded:", "first card:").
std::vector<std::string> whole_marks(const std::string& CELL);

//! Whether value VALUE of KEY is refused with a fraction by a rule of its own rather than as a
//! whole number, so that its list of values is no whole-number mark of the keyword table: the
//! CONS units switch, 0 or 1 exactly.
bool own_rule(const std::string& KEY, int VALUE);

//! Fixture of the tests of the page: sections_ read from docs/cards.md under the source folder
//! (KAVEL_TEST_SOURCE_DIR, which CTest sets; without it the test is skipped).
class PageTest : public ::testing::Test {
protected:
  void SetUp() override;
  std::vector<Section> sections_;
};

} // namespace card_page_test

#endif // TESTS_INPUT_CARD_PAGE_SUPPORT_H
