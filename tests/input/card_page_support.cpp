// card_page_support.cpp: the card reference read into its keywords' sections.
#include "input/card_page_support.h"

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string_view>
#include <utility>

namespace card_page_test {

namespace {

//! The cells of a table line "| a | b |", each without its leading blanks.
std::vector<std::string> cells_of(const std::string& LINE)
{
  std::vector<std::string> cells;
  // Starting at 1 skips the opening bar. A cell ends at " |", so "| a | b |" gives "a" and "b",
  // and text after the last " |" is dropped.
  std::size_t from = 1;
  while (from < LINE.size()) {
    const std::size_t to = LINE.find(" |", from);
    if (to == std::string::npos)
      break;
    std::string c = LINE.substr(from, to - from);
    // In a blank cell nothing is found, and erasing up to npos leaves it empty, so later cells
    // keep their column index.
    c.erase(0, c.find_first_not_of(' '));
    cells.push_back(c);
    from = to + 2;
  }
  return cells;
}

//! Cell COL of CELLS, or empty when there is no such column.
std::string cell(const std::vector<std::string>& CELLS, int COL)
{
  return COL >= 0 && COL < static_cast<int>(CELLS.size()) ? CELLS[static_cast<std::size_t>(COL)]
                                                          : std::string();
}

} // namespace

// One pass over the lines, carrying the current data set, the code block state and the column
// places of the last table head. The order of the branches matters: code blocks are tested first,
// so a "## " or "| 1 |" inside one stays example text.
std::vector<Section> parse_page(const std::string& TEXT)
{
  static const std::regex FORMAT(R"(^Format: `([^`]*)`; values: (none|\d+); cards: (.*)$)");
  static const std::regex AT_MOST(R"(^at most (\d+)\b.*)");
  // The columns, first and last, and the value's number when the second cell is one.
  static const std::regex ROW(R"(^\| (\d+)(?:-(\d+))? \|(?: (\d+) \|)?.*)");
  std::vector<Section> sections;
  std::string set;
  bool in_code = false;
  // The columns of the Default and Bounds cells, from the head of the last table.
  int default_col = -1, bounds_col = -1;
  std::istringstream in(TEXT);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Looked up afresh for each line, since push_back may move the sections. It is null before the
    // first section and after a "## " heading that clears or changes the set.
    Section* S = sections.empty() || sections.back().set != set ? nullptr : &sections.back();
    std::smatch m;
    if (line.starts_with("```")) {
      in_code = !in_code;
    } else if (in_code) {
      if (S != nullptr)
        S->examples.push_back(line);
    } else if (line.starts_with("## ")) {
      // A "## " heading that names no data set leaves this empty, and the "### " headings below it
      // then open no section.
      set.clear();
      const std::string_view HEAD = "## Data set ";
      if (line.starts_with(HEAD))
        set = line.substr(HEAD.size(), 4);
    } else if (line.starts_with("### ") && !set.empty()) {
      Section next;
      next.set = set;
      // "### SEA text" gives "SEA". Without a second blank the count is huge and substr stops at
      // the end of the line.
      next.key = line.substr(4, line.find(' ', 4) - 4);
      next.line = number;
      sections.push_back(next);
    } else if (S != nullptr && std::regex_match(line, m, FORMAT)) {
      // Counted because a repeated line overwrites fmt and values, and the count lets a test
      // demand exactly one.
      S->format_lines += 1;
      S->fmt = m[1];
      S->values = m[2] == "none" ? 0 : std::stoi(m[2]);
      // A named string is needed: regex_match takes no temporary when it fills an smatch, whose
      // matches point into the string.
      const std::string CARDS = m[3];
      if (std::smatch n; std::regex_match(CARDS, n, AT_MOST))
        S->at_most = std::stoi(n[1]);
    } else if (S != nullptr && line.starts_with("| Columns |")) {
      const auto head = cells_of(line);
      // A table without these columns must not inherit the places of an earlier one; -1 makes
      // cell() return empty.
      default_col = bounds_col = -1;
      for (std::size_t i = 0; i < head.size(); ++i) {
        if (head[i] == "Default")
          default_col = static_cast<int>(i);
        if (head[i] == "Bounds")
          bounds_col = static_cast<int>(i);
      }
    } else if (S != nullptr && std::regex_match(line, m, ROW)) {
      Row R;
      R.first = std::stoi(m[1]);
      // "| 11-20 | 1 |" gives 11, 20 and value 1; "| 5 |" gives 5 and 5.
      R.last = m[2].matched ? std::stoi(m[2]) : R.first;
      if (m[3].matched)
        R.value = std::stoi(m[3]);
      const auto cells = cells_of(line);
      R.default_cell = cell(cells, default_col);
      R.bounds_cell = cell(cells, bounds_col);
      R.line = number;
      S->rows.push_back(R);
    }
  }
  return sections;
}

std::vector<QuotedSpan> quoted_spans(const std::string& CELL)
{
  std::vector<QuotedSpan> out;
  std::size_t from = 0;
  while (true) {
    const std::size_t a = CELL.find('`', from);
    if (a == std::string::npos)
      break;
    const std::size_t b = CELL.find('`', a + 1);
    if (b == std::string::npos)
      break;
    // For "a `b` c" this stores open 2, after 5 and text "b", and the search resumes at 5.
    out.push_back({a, b + 1, CELL.substr(a + 1, b - a - 1)});
    from = b + 1;
  }
  return out;
}

std::vector<std::string> quoted(const std::string& CELL)
{
  std::vector<std::string> out;
  for (QuotedSpan& q : quoted_spans(CELL))
    out.push_back(std::move(q.text));
  return out;
}

bool marks_whole(const std::string& T)
{
  // The whole text must match: "x ∈ {0, 1, …}" does, "x ∈ {0.5, 1}" does not.
  static const std::regex WHOLE(R"(^x ∈ (ℤ|\{(-?\d+|…)(, (-?\d+|…))*\})$)");
  return std::regex_match(T, WHOLE);
}

std::vector<std::string> whole_marks(const std::string& CELL)
{
  std::vector<std::string> out;
  for (const QuotedSpan& q : quoted_spans(CELL))
    if (marks_whole(q.text)) {
      // "coded: `x ∈ ℤ`; first card: `x ∈ {0, 1}`" yields "coded: " and " first card: ". Without a
      // semicolon the words start at the beginning of the cell.
      const std::size_t semicolon = CELL.rfind(';', q.open);
      const std::size_t start = semicolon == std::string::npos ? 0 : semicolon + 1;
      out.push_back(CELL.substr(start, q.open - start));
    }
  return out;
}

bool own_rule(const std::string& KEY, int VALUE)
{
  return KEY == "CONS" && VALUE == 1;
}

void PageTest::SetUp()
{
  // GoogleTest calls this before each test, so the page is parsed anew each time. The skip and the
  // failed assertion both return from here, and the test body is then not run.
  const char* src = std::getenv("KAVEL_TEST_SOURCE_DIR");
  if (src == nullptr)
    GTEST_SKIP() << "KAVEL_TEST_SOURCE_DIR is set by CTest only";
  std::ifstream in(std::string(src) + "/docs/cards.md", std::ios::binary);
  ASSERT_TRUE(in.good()) << "docs/cards.md not found under " << src;
  // The parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  sections_ = parse_page(text);
}

} // namespace card_page_test
