// sequential_support.h: what the tests of sequential results files share: records as read back
// (a name and its words), the lines of records and texts as a writer writes them, one record of
// each kind of data group, and the fixture that opens, writes and reads such files.
#ifndef TESTS_HELVIK_SEQUENTIAL_SUPPORT_H
#define TESTS_HELVIK_SEQUENTIAL_SUPPORT_H

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <fstream>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "helvik/blocks.h"
#include "helvik/catalogue.h"
#include "helvik/copy.h"
#include "helvik/records.h"
#include "helvik/rftab.h"
#include "helvik_support.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "support/case_names.h"
#include "vks/packtext.h"

namespace helvik_sequential_test {

using Record = std::vector<float>;

struct Named {
  std::string name;
  Record words;
  bool operator==(const Named&) const = default;
};

// The record words of TEXT packed (header word and characters), as reals.
inline void append_packed(Record& R, std::string_view TEXT)
{
  std::array<int, 21> w{};
  std::string t(TEXT);
  int nchar = 0, nwords = 0;
  vks::TXPK73(
    platform::Chars(t.data(), static_cast<int>(t.size())), nchar, std::span<int>(w), nwords, 1);
  for (int k = 0; k < nwords; ++k)
    R.push_back(std::bit_cast<float>(w[static_cast<std::size_t>(k)]));
}

inline std::string line72(std::string_view T)
{
  return std::string(T) + std::string(72 - T.size(), ' ');
}

// A "TEXT" or "DATE" record of LINES (each of 72 characters once blank-filled), as read back.
inline Record text_record(const std::vector<std::string>& LINES)
{
  Record r{0, 1, 0, static_cast<float>(LINES.size()), 72};
  for (const std::string& l : LINES)
    append_packed(r, line72(l));
  r[0] = static_cast<float>(r.size());
  return r;
}

inline Record date_record(int LINES)
{
  std::vector<std::string> lines;
  for (int i = 1; i <= LINES; ++i)
    lines.push_back("LINE " + std::to_string(i));
  return text_record(lines);
}

// The lines of a record V (its header's four numbers, then continuations of four) as the family
// writes them at 16 digits, each ended; a blank NAME gives continuations only.
inline std::string lines16(std::string_view NAME, const Record& V)
{
  std::string out;
  for (std::size_t k = 0; k < V.size(); k += 4) {
    std::array<float, 4> four{};
    for (std::size_t j = k; j < std::min(k + 4, V.size()); ++j)
      four[j - k] = V[j];
    std::array<char, 72> l{};
    platform::edit_a8_1p4e16_8(platform::FixedText<8>(k == 0 ? NAME : "").view(), four, l);
    out.append(l.data(), l.size()).push_back('\n');
  }
  return out;
}

// The lines of text T, each blank-filled to 72 columns and ended.
inline std::string text_lines(const std::vector<std::string>& T)
{
  std::string out;
  for (const std::string& l : T)
    out += line72(l) + "\n";
  return out;
}

// The "IEND" line that ends a formatted file.
inline const std::string IEND =
  "IEND                4.00            0.00            0.00            0.00\n";

// One record of each kind of data group, as they come back from the file.
inline std::vector<Named> samples()
{
  Record set{0, 12, 108, 202}; // one name line of 8, two description lines of 2 characters
  append_packed(set, "LEGS    ");
  append_packed(set, "AB");
  append_packed(set, "CD");
  set[0] = static_cast<float>(set.size());
  return {
    {"IDENT", {5, 1, 1, 0, 0}},                          // type 2
    {"HIERARCH", {8, 1, 2, 1, 0, 0, 3, 4}},              // type 1, its length first
    {"GCOORD", {5, 7, 1.5f, -2.25f, 10}},                // type 2
    {"GNODE", {5, 2, 9, 6, 123456}},                     // type 3
    {"BELOAD1", {9, 1, 0, 0, 0, 5, 1, 2, 3}},            // type 5
    {"AMDSTIFF", {6, 1, 2, 3, 0.5f, -0.25f}},            // type 0: a continuation of two words
    {"BNWALO", {9, 3, 4, 1, 2, 0.1f, 0.2f, 0.3f, 0.4f}}, // its length from W(4), W(5)
    {"DATE", date_record(3)},                            // text lines of 72
    {"TDSETNAM", set},                                   // name and description lines
    {"MYREC", {4, 2, 3, 4}},                             // not in the catalogue: type 0
    {"GELMNT1", {13, 1, 2, 15, 0, 1, 2, 3, 4, 5, 6, 7, 1.0e-30f}}, // type 3 over two continuations
  };
}

class SequentialFile : public helvik_test::DatabaseTest {
protected:
  // Opens FILE on UNIT (formatted or not) and selects it as the output file of kind KIND.
  void open_output(int UNIT, std::string_view FILE, std::string_view KIND)
  {
    platform::OpenSpec spec;
    spec.file = std::string(FILE);
    spec.status = platform::OpenStatus::REPLACE;
    spec.formatted = platform::text_eq(KIND, "FORMATTED");
    ASSERT_EQ(platform::open(UNIT, spec), 0);
    int in = 0, out = UNIT, ierr = 0;
    helvik::SRES73(in, "DEFAULT", out, KIND, 0, ierr);
    ASSERT_EQ(ierr, 0);
  }
  // Closes the output unit and releases its slot; the close must succeed.
  int close_output(int UNIT, std::string_view KIND)
  {
    int in = 0, out = -UNIT, ierr = 0;
    helvik::SRES73(in, "DEFAULT", out, KIND, 0, ierr);
    return platform::close(UNIT);
  }
  void open_input(int UNIT, std::string_view FILE, std::string_view KIND)
  {
    platform::OpenSpec spec;
    spec.file = std::string(FILE);
    spec.status = platform::OpenStatus::READ;
    spec.formatted = platform::text_eq(KIND, "FORMATTED");
    ASSERT_EQ(platform::open(UNIT, spec), 0);
    int in = UNIT, out = 0, ierr = 0;
    helvik::SRES73(in, KIND, out, "DEFAULT", 0, ierr);
    ASSERT_EQ(ierr, 0);
  }
  int put(std::string_view NAME, Record R, int LBUF = -1)
  {
    int lbuf = LBUF < 0 ? static_cast<int>(R.size()) : LBUF;
    int ierr = 0;
    helvik::PRES73(NAME, static_cast<int>(R.size()), R, lbuf, ierr);
    return ierr;
  }
  // The next record: its name, words and status.
  Named next(int& IERR, int MAXW = 1200)
  {
    std::vector<float> buf(1200);
    platform::FixedText<8> name;
    int nw = 0;
    helvik::GREC73(name, nw, buf, MAXW, IERR);
    return {std::string(name.trimmed()), Record(buf.begin(), buf.begin() + std::max(nw, 0))};
  }
  // Every record up to the end of the file (statuses 7301, -7301) or the first failure.
  std::vector<Named> read_all()
  {
    std::vector<Named> out;
    for (int guard = 0; guard < 1000; ++guard) {
      int ierr = 0;
      Named r = next(ierr);
      if (ierr == 7354)
        continue; // the numbers switch to 24 digits
      if (ierr == 7301 || ierr == -7301 || ierr < 0 || ierr == 7304) {
        if (ierr != -7301 && ierr != 7301)
          ADD_FAILURE() << r.name << ": status " << ierr;
        if (ierr == 7301)
          out.push_back(r);
        break;
      }
      out.push_back(r);
    }
    return out;
  }
  std::vector<std::string> lines_of(std::string_view FILE)
  {
    std::ifstream in{std::string(FILE)};
    std::vector<std::string> v;
    for (std::string l; std::getline(in, l);)
      v.push_back(l);
    return v;
  }
};

} // namespace helvik_sequential_test

#endif // TESTS_HELVIK_SEQUENTIAL_SUPPORT_H
