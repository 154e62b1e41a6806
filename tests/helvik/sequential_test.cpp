// sequential_test.cpp: results records on formatted and unformatted sequential files: every kind
// of data group written, the file closed and read back record by record; records cut to the
// buffers and continued; the control records; wholly blank lines (empty records) read as four
// zeros within a record, passed over between records without a line in the listing; failing
// writes reported; a count (word 1) that is no whole number refused at its header.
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

namespace {

using Record = std::vector<float>;

struct Named {
  std::string name;
  Record words;
  bool operator==(const Named&) const = default;
};

// The record words of TEXT packed (header word and characters), as reals.
void append_packed(Record& R, std::string_view TEXT)
{
  std::array<int, 21> w{};
  std::string t(TEXT);
  int nchar = 0, nwords = 0;
  vks::TXPK73(
    platform::Chars(t.data(), static_cast<int>(t.size())), nchar, std::span<int>(w), nwords, 1);
  for (int k = 0; k < nwords; ++k)
    R.push_back(std::bit_cast<float>(w[static_cast<std::size_t>(k)]));
}

std::string line72(std::string_view T)
{
  return std::string(T) + std::string(72 - T.size(), ' ');
}

// A "TEXT" or "DATE" record of LINES (each of 72 characters once blank-filled), as read back.
Record text_record(const std::vector<std::string>& LINES)
{
  Record r{0, 1, 0, static_cast<float>(LINES.size()), 72};
  for (const std::string& l : LINES)
    append_packed(r, line72(l));
  r[0] = static_cast<float>(r.size());
  return r;
}

Record date_record(int LINES)
{
  std::vector<std::string> lines;
  for (int i = 1; i <= LINES; ++i)
    lines.push_back("LINE " + std::to_string(i));
  return text_record(lines);
}

// The lines of a record V (its header's four numbers, then continuations of four) as the family
// writes them at 16 digits, each ended; a blank NAME gives continuations only.
std::string lines16(std::string_view NAME, const Record& V)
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
std::string text_lines(const std::vector<std::string>& T)
{
  std::string out;
  for (const std::string& l : T)
    out += line72(l) + "\n";
  return out;
}

// One record of each kind of data group, as they come back from the file.
std::vector<Named> samples()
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

struct Layout {
  const char* kind;
  bool wide; // the numbers at 24 digits after a "FORMAT24" record
};

void PrintTo(const Layout& L, std::ostream* os)
{
  *os << L.kind << (L.wide ? " 24" : " 16");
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

class RoundTrip
  : public SequentialFile
  , public ::testing::WithParamInterface<Layout> {};

TEST_P(RoundTrip, EveryKindOfGroupComesBackRecordByRecord)
{
  const Layout L = GetParam();
  open_output(20, "MODEL.FEM", L.kind);
  std::vector<Named> want;
  if (L.wide) {
    ASSERT_EQ(put("FORMAT24", {2, 24.16f}), 0);
  }
  for (const Named& s : samples()) {
    const int st = put(s.name, s.words);
    EXPECT_EQ(st, 0) << s.name;
    want.push_back(s);
  }
  ASSERT_EQ(put("IEND", {4, 0, 0, 0}), 0);
  want.push_back({"IEND", {4, 0, 0, 0}});
  ASSERT_EQ(close_output(20, L.kind), 0);
  open_input(21, "MODEL.FEM", L.kind);
  const std::vector<Named> got = read_all();
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(got[i].words, want[i].words) << want[i].name;
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(got[i].name, want[i].name);
}
INSTANTIATE_TEST_SUITE_P(Kinds,
                         RoundTrip,
                         ::testing::Values(Layout{"FORMATTED", false},
                                           Layout{"FORMATTED", true},
                                           Layout{"UNFORMATTED", false},
                                           Layout{"UNFORMATTED", true}),
                         test_support::CaseName());

// A record holding a number that is NaN or infinite is refused whole, with the write error of
// the file's kind and the line that names it, the word and the file; the records around it are
// written as if it had never come.
class NotFinite
  : public SequentialFile
  , public ::testing::WithParamInterface<const char*> {};

TEST_P(NotFinite, RecordIsRefusedWholeAndTheOthersStay)
{
  const std::string kind = GetParam();
  const int refused = kind == "FORMATTED" ? -7316 : -7317;
  open_output(20, "MODEL.FEM", kind);
  ASSERT_EQ(put("GCOORD", {5, 1, 0.5f, 0, 0}), 0);
  EXPECT_EQ(put("GCOORD", {5, 2, 1.0f, std::numeric_limits<float>::quiet_NaN(), 0}), refused);
  // Type 0: the bad number on a continuation, after a header that would have been written.
  EXPECT_EQ(put("AMDSTIFF", {6, 1, 2, 3, 0.5f, -std::numeric_limits<float>::infinity()}), refused);
  ASSERT_EQ(put("GCOORD", {5, 3, 0.25f, 0, 0}), 0);
  ASSERT_EQ(put("IEND", {4, 0, 0, 0}), 0);
  EXPECT_TRUE(listed("     Value is not finite, record not written. IDGR: GCOORD    WORD:       4"
                     "  FILE:    20 " +
                     kind));
  EXPECT_TRUE(listed("     Value is not finite, record not written. IDGR: AMDSTIFF  WORD:       6"
                     "  FILE:    20 " +
                     kind));
  ASSERT_EQ(close_output(20, kind), 0);
  open_input(21, "MODEL.FEM", kind);
  const std::vector<Named> want = {
    {"GCOORD", {5, 1, 0.5f, 0, 0}}, {"GCOORD", {5, 3, 0.25f, 0, 0}}, {"IEND", {4, 0, 0, 0}}};
  EXPECT_EQ(read_all(), want);
}
INSTANTIATE_TEST_SUITE_P(Kinds,
                         NotFinite,
                         ::testing::Values("FORMATTED", "UNFORMATTED"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(SequentialFile, FormattedLinesAndTheReadAheadOfTheNextHeader)
{
  open_output(20, "F.FEM", "FORMATTED");
  Record gelmnt(13);
  for (int k = 0; k < 13; ++k)
    gelmnt[static_cast<std::size_t>(k)] = static_cast<float>(k + 1);
  gelmnt[0] = 13;
  ASSERT_EQ(put("GELMNT1", gelmnt), 0);
  ASSERT_EQ(put("DATE", date_record(3)), 0);
  ASSERT_EQ(put("IEND", {1, 0, 0, 0}), 0);
  ASSERT_EQ(put("IEND", {4, 0, 0, 0}), 0);
  ASSERT_EQ(close_output(20, "FORMATTED"), 0);
  const std::vector<std::string> lines = lines_of("F.FEM");
  // A header and two continuations; a header and three lines of 72; two control lines.
  ASSERT_EQ(lines.size(), 3u + 4u + 2u);
  EXPECT_EQ(lines[0], "GELMNT1   2.00000000E+00  3.00000000E+00  4.00000000E+00  5.00000000E+00");
  EXPECT_EQ(lines[1].substr(0, 8), "        ");
  EXPECT_EQ(lines[4], line72("LINE 1"));
  EXPECT_EQ(lines[7], "IEND                1.00            0.00            0.00            0.00");
  open_input(21, "F.FEM", "FORMATTED");
  int ierr = 0;
  Named r = next(ierr);
  EXPECT_EQ(r.words, gelmnt); // W(1) counted back: 5 + 4 per continuation
  r = next(ierr);
  EXPECT_EQ(r.name, "DATE");
  EXPECT_EQ(r.words, date_record(3));
  r = next(ierr);
  EXPECT_EQ(ierr, 7302); // the end of a superelement
  r = next(ierr);
  EXPECT_EQ(ierr, 7301); // the end of the results
  r = next(ierr);
  EXPECT_EQ(ierr, -7301); // nothing follows
}

TEST_F(SequentialFile, LongRecordsAreCutToTheBuffersAndContinued)
{
  for (const char* kind : {"FORMATTED", "UNFORMATTED"}) {
    SCOPED_TRACE(kind);
    open_output(20, "L.FEM", kind);
    if (platform::text_eq(kind, "UNFORMATTED")) {
      ASSERT_EQ(put("IRECSIZE", {2, 512, 0, 0}), 0);
    }
    Record big(1030);
    for (int k = 0; k < 1030; ++k)
      big[static_cast<std::size_t>(k)] = static_cast<float>(k) / 4.0f;
    big[0] = 1030; // type 0 (not in the catalogue)
    // Put in two pieces: the first cut at LBUF, the rest by the extend routine.
    int lbuf = 600;
    int ierr = 0;
    helvik::PRES73("LONGREC", 1030, big, lbuf, ierr);
    EXPECT_EQ(ierr, 7304);
    const int first = lbuf;
    EXPECT_EQ(first % 4, 0);
    Record rest(big.begin() + first, big.end());
    int lrest = static_cast<int>(rest.size()) + 1;
    helvik::PREM73("LONGREC", static_cast<int>(rest.size()), {}, 0, 0, rest, lrest, ierr);
    EXPECT_EQ(ierr, 0);
    Record text = date_record(10);
    int ltext = 5 + 3 * 19; // the header and three lines fit
    helvik::PRES73("DATE", static_cast<int>(text.size()), text, ltext, ierr);
    EXPECT_EQ(ierr, 7304);
    EXPECT_EQ(ltext, 5 + 3 * 19);
    Record more(text.begin() + ltext, text.end());
    int lmore = static_cast<int>(more.size());
    helvik::PREM73("DATE", static_cast<int>(more.size()), {}, 0, 0, more, lmore, ierr);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(put("GNODE", {5, 1, 2, 0, 0}), 0);
    ASSERT_EQ(close_output(20, kind), 0);

    open_input(21, "L.FEM", kind);
    Named r = next(ierr, 1024);
    EXPECT_EQ(ierr, 7304);
    ASSERT_LE(r.words.size(), 1024u);
    Record whole = r.words;
    std::vector<float> buf(1024);
    int nw = 0;
    helvik::GREM73("LONGREC", nw, {}, 0, 0, buf, 1024, ierr);
    EXPECT_EQ(ierr, 0);
    whole.insert(whole.end(), buf.begin(), buf.begin() + nw);
    EXPECT_EQ(whole, big);
    r = next(ierr, 5 + 4 * 19); // four lines fit
    EXPECT_EQ(ierr, 7304);
    whole = r.words;
    helvik::GREM73("DATE", nw, {}, 0, 0, buf, 1024, ierr);
    EXPECT_EQ(ierr, 0);
    whole.insert(whole.end(), buf.begin(), buf.begin() + nw);
    Record want = text;
    want[0] = 5 + 4 * 19; // W(1) counts the words of the first piece
    EXPECT_EQ(whole, want);
    r = next(ierr);
    EXPECT_EQ(r.name, "GNODE");
    EXPECT_EQ(r.words, (Record{5, 1, 2, 0, 0}));
    platform::close(21);
    int in = -21, out = 0;
    helvik::SRES73(in, kind, out, "DEFAULT", 0, ierr);
  }
}

TEST_F(SequentialFile, TypeTwoRecordsAreCutAtWholeGroups)
{
  open_output(20, "T.FEM", "UNFORMATTED");
  Record r(21);
  for (int k = 0; k < 21; ++k)
    r[static_cast<std::size_t>(k)] = static_cast<float>(k + 1);
  r[0] = 21;
  ASSERT_EQ(put("GCOORD", r), 0);
  ASSERT_EQ(close_output(20, "UNFORMATTED"), 0);
  open_input(21, "T.FEM", "UNFORMATTED");
  int ierr = 0;
  Named got = next(ierr, 12); // room for the header and one group of four
  EXPECT_EQ(ierr, 7304);
  EXPECT_EQ(got.words.size(), 9u);
  std::vector<float> buf(8);
  int nw = 0;
  helvik::GREM73("GCOORD", nw, {}, 0, 0, buf, 8, ierr);
  EXPECT_EQ(ierr, 7304);
  EXPECT_EQ(nw, 8);
  EXPECT_EQ(buf[0], 10.0f);
  helvik::GREM73("GCOORD", nw, {}, 0, 0, buf, 8, ierr);
  EXPECT_EQ(nw, 4);
  EXPECT_EQ(buf[3], 21.0f);
  helvik::GREM73("GCOORD", nw, {}, 0, 0, buf, 8, ierr);
  EXPECT_EQ(ierr, 7332); // nothing left
  next(ierr);
  EXPECT_EQ(ierr, -7301);
}

// Files written by hand: what a reader meets in files of other writers.
TEST_F(SequentialFile, ControlRecordsBlankLinesAndAnEndInsideARecord)
{
  {
    std::ofstream f("H.FEM");
    f << "IRECSIZE  2.00000000E+00  5.12000000E+02  0.00000000E+00  0.00000000E+00\n"
      << "        \n" // a blank header: skipped
      << "GCOORD    1.00000000E+00  2.00000000E+00  3.00000000E+00  4.00000000E+00\n"
      << "ENDFILE   0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
      << "GNODE     1.00000000E+00  2.00000000E+00  3.00000000E+00  4.00000000E+00\n"
      << "          5.00000000E+00  6.00000000E+00  7.00000000E+00  8.00000000E+00\n";
  }
  open_input(21, "H.FEM", "FORMATTED");
  int ierr = 0;
  Named r = next(ierr);
  EXPECT_EQ(r.name, "GCOORD");
  EXPECT_EQ(r.words, (Record{5, 1, 2, 3, 4}));
  EXPECT_FALSE(listed("     Unsupported data type ignored.")); // passed over without a line
  next(ierr);
  EXPECT_EQ(ierr, -7301); // "ENDFILE"
  r = next(ierr);
  EXPECT_EQ(r.words, (Record{9, 1, 2, 3, 4, 5, 6, 7, 8})); // the end of the file ends it
  next(ierr);
  EXPECT_EQ(ierr, -7301);
  // A kind that is not a sequential file nor a database.
  int in = 30, out = 0;
  helvik::SRES73(in, "PRINTED", out, "DEFAULT", 0, ierr);
  next(ierr);
  EXPECT_EQ(ierr, -7308);
}

// The reader places each record it returns by the line of its header, whether it read that
// header itself or kept it as the read-ahead of the record before (copy errors name it so).
TEST_F(SequentialFile, EachRecordIsPlacedByTheLineOfItsHeader)
{
  {
    std::ofstream f("P.FEM");
    f << "GCOORD    1.00000000E+00  2.00000000E+00  3.00000000E+00  4.00000000E+00\n"
      << "GCOORD    2.00000000E+00  2.00000000E+00  3.00000000E+00  4.00000000E+00\n"
      << "          5.00000000E+00  6.00000000E+00  7.00000000E+00  8.00000000E+00\n"
      << "GNODE     1.00000000E+00  2.00000000E+00  3.00000000E+00  4.00000000E+00\n"
      << "IEND                4.00            0.00            0.00            0.00\n";
  }
  open_input(21, "P.FEM", "FORMATTED");
  EXPECT_EQ(helvik::RFTAB.in().record.line, 0);
  for (const auto& [name, line] :
       {std::pair{"GCOORD", 1}, std::pair{"GCOORD", 2}, std::pair{"GNODE", 4}}) {
    int ierr = 0;
    const Named r = next(ierr);
    EXPECT_EQ(r.name, name);
    EXPECT_EQ(helvik::RFTAB.in().record.line, line) << name;
  }
}

// A header whose first number is negative: a table declaration only where its layout allows
// one. On a formatted file a record of type 2, 3 or 4 keeps it as its own first field; on an
// unformatted file, where every such header is a declaration, numbers of no declaration's
// layout are refused with the record named, and no record after it is taken for its numbers.
TEST_F(SequentialFile, ANegativeFirstNumberIsADeclarationOnlyInItsLayout)
{
  {
    std::ofstream f("N.FEM");
    f << "GNODE    -5.00000000E+00  9.00000000E+00  6.00000000E+00  1.00000000E+00\n"
      << "GNODE     1.01000000E+02  1.00000000E+00  6.00000000E+00  0.00000000E+00\n"
      << "GNODE     1.02000000E+02  2.00000000E+00  6.00000000E+00  0.00000000E+00\n"
      << "MYTAB    -4.00000000E+00  2.00000000E+00  5.00000000E+00  7.00000000E+00\n"
      << "MYTAB     4.00000000E+00  1.00000000E+00  2.00000000E+00  3.00000000E+00\n";
  }
  open_input(21, "N.FEM", "FORMATTED");
  EXPECT_EQ(read_all(),
            (std::vector<Named>{{"GNODE", {5, -5, 9, 6, 1}},
                                {"GNODE", {5, 101, 1, 6, 0}},
                                {"GNODE", {5, 102, 2, 6, 0}},
                                {"MYTAB", {4, 1, 2, 3}}})); // MYTAB: a declaration first

  const auto write_unformatted = [](const char* FILE,
                                    std::vector<std::pair<std::string, Record>> R) {
    platform::OpenSpec spec;
    spec.file = FILE;
    spec.status = platform::OpenStatus::REPLACE;
    spec.formatted = false;
    ASSERT_EQ(platform::open(30, spec), 0);
    for (auto& [name, v] : R) {
      platform::FixedText<8> n(name);
      const std::array<platform::Bytes, 2> rec{platform::Bytes{n.data(), 8},
                                               platform::as_bytes_of(std::span<const float>(v))};
      ASSERT_EQ(platform::write_unformatted(30, rec), 0);
    }
    ASSERT_EQ(platform::close(30), 0);
  };
  write_unformatted("N.FEU",
                    {{"GNODE", {-5, 9, 6, 1}},
                     {"GNODE", {101, 1, 6, 0}},
                     {"GNODE", {-3, 4, 5, 0}}, // a one-reference count and its two ranges
                     {"GNODE", {102, 2, 6, 0}},
                     {"MYTAB", {-3.0e9f, 2, 5, 7}}}); // below the lowest integer
  int in = -21, out = 0, ierr = 0;
  helvik::SRES73(in, "FORMATTED", out, "DEFAULT", 0, ierr);
  open_input(22, "N.FEU", "UNFORMATTED");
  Named r = next(ierr);
  EXPECT_EQ(ierr, -7327);
  EXPECT_TRUE(listed("     Not a pointer table declaration of its layout. IDGR: GNODE"));
  r = next(ierr);
  EXPECT_EQ(r.name, "GNODE");
  EXPECT_EQ(r.words, (Record{5, 101, 1, 6, 0})); // the next record is whole
  r = next(ierr);
  EXPECT_EQ(r.words, (Record{5, 102, 2, 6, 0})); // the valid declaration is passed over
  next(ierr);
  EXPECT_EQ(ierr, -7327);
}

// Numbers beyond single precision in a formatted file: the record is returned, the number as
// the largest real of its sign, with the overflow's lines; one below it reads as 0.
TEST_F(SequentialFile, NumbersBeyondSinglePrecisionOverflowIntoTheLargestReal)
{
  {
    std::ofstream f("O.FEM");
    f << "GCOORD    1.00000000E+00  0.00000000E+00 -1.00000000E+50  1.00000000E-50\n"
      << "MYREC     6.00000000E+00  1.00000000E+00  2.50000000E+00  3.00000000E+00\n"
      << "          1.00000000E+50  1.00000000E-50  0.00000000E+00  0.00000000E+00\n"
      << "GNODE     1.01000000E+02  1.00000000E+00  6.00000000E+00  0.00000000E+00\n"
      << "MYBAD     5.00000000E+00  1.00000000E+00  0.00000000E+00  0.00000000E+00\n"
      << "          1.0000000XE+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n";
  }
  open_input(21, "O.FEM", "FORMATTED");
  int ierr = 0;
  Named r = next(ierr);
  EXPECT_EQ(ierr, 7309);
  EXPECT_EQ(r.words, (Record{5, 1, 0, -FLT_MAX, 0}));
  EXPECT_TRUE(listed("     Overflow or Underflow occurred when reading formatted results file."));
  r = next(ierr);
  EXPECT_EQ(r.words, (Record{6, 1, 2.5f, 3, FLT_MAX, 0}));
  r = next(ierr);
  EXPECT_EQ(r.words, (Record{5, 101, 1, 6, 0})); // nothing of the lines before is left over
  next(ierr);
  EXPECT_EQ(ierr, -7326); // a field that is no number stays a conversion error
}

TEST_F(SequentialFile, BuffersSmallerThanTheirCountAreNeverOverrun)
{
  open_output(20, "B.FEM", "FORMATTED");
  Record big(40, 1.0f);
  big[0] = 40;
  ASSERT_EQ(put("LONGREC", big), 0);
  ASSERT_EQ(put("GCOORD", {9, 1, 2, 3, 4, 5, 6, 7, 8}), 0);
  ASSERT_EQ(put("DATE", date_record(2)), 0);
  ASSERT_EQ(close_output(20, "FORMATTED"), 0);
  open_input(21, "B.FEM", "FORMATTED");
  std::vector<float> small(10); // MAXW says more than the buffer holds
  platform::FixedText<8> name;
  int nw = 0, maxw = 1000, ierr = 0;
  helvik::GREC73(name, nw, small, maxw, ierr);
  EXPECT_EQ(ierr, 7304);
  EXPECT_EQ(nw, 8);
  helvik::GREM73("LONGREC", nw, {}, 0, 0, small, 1000, ierr);
  EXPECT_EQ(ierr, 7304);
  EXPECT_EQ(nw, 8);
  maxw = 1000;
  helvik::GREC73(name, nw, small, maxw, ierr); // the rest of LONGREC is passed over
  EXPECT_EQ(name, "GCOORD");
  EXPECT_EQ(nw, 9);
  maxw = 1000;
  helvik::GREC73(name, nw, small, maxw, ierr);
  EXPECT_EQ(ierr, -7304); // a line of 72 characters does not fit after the header
  // A put that hands over more words than its buffer holds is refused.
  open_output(22, "C.FEM", "FORMATTED");
  Record two{9, 1};
  int lbuf = 9;
  helvik::PRES73("GCOORD", 9, std::span<float>(two), lbuf, ierr);
  EXPECT_EQ(ierr, -7304);
  // A text record whose packed line is damaged is refused, not read beyond its words.
  Record broken = date_record(1);
  broken[5] = 0.0f;
  EXPECT_EQ(put("DATE", broken), -7304);
}

// Records read by their counts, as the format reads them: a line due as text is the record's
// whatever it holds, and a line due as numbers whatever columns 1-8 hold (marks, and names of no
// record), but a record's name: that line is the next record's header, and the count that runs
// over it is refused (-7326) with the record and the header's line. A record ends short at the
// end of the file: the reader refuses it there (-7326), keeping its name, the line of its
// header, its count and what the file held. A wholly blank line within a record is four blank
// fields, zeros: among a count's values, or before a continuation of a record ended by the next
// name, the record's first noted. Where a header is due, only a header: a line that is no
// record's name and four numbers (a blank name with numbers, a word of text, a date) is refused
// (-7326) with the line and the record read before it; a wholly blank line there is passed over,
// and so is one after a record ended by the next name, counted with the record. So a count that
// swallows the header of another tool's record leaves its continuation where a header is due,
// and a record of one line more than its count is refused; a count that swallows whole records
// of text is no matter for the reader: the model's references tell.
struct Ending {
  std::string name;
  std::string file;        // the formatted file's lines
  int line;                // of the refused record's header (NO_HEADER: of the record before)
  long long claimed, held; // its count and what the file held
  bool text_lines;         // counted in text lines
  Record words{};          // a record read: its words
  std::string then{};      // a record read: the name of the record read after it ("": the end)
  long long at = 0;        // NO_HEADER: the line where a header was due
  bool blamed = true;      // NO_HEADER: the record before it named (it may be counted short)
  // RUNS_OVER, BLANK_LINE: the refusal of the record whose header is at LINE, at the header of
  // the record after it or the blank line, AT.
  helvik::ReadRefusal refused = helvik::ReadRefusal::NONE;
};

void PrintTo(const Ending& e, std::ostream* os)
{
  *os << e.name;
}

const std::string SET12 =
  "GSETMEMB  1.20000000E+01  1.00000000E+00  1.00000000E+00  2.00000000E+00\n"
  "          0.00000000E+00  1.00000000E+00  7.00000000E+00  8.00000000E+00\n";
const std::string IEND =
  "IEND                4.00            0.00            0.00            0.00\n";

class RecordEnding
  : public SequentialFile
  , public ::testing::WithParamInterface<Ending> {};

TEST_P(RecordEnding, ReadByItsCountOrRefusedWhereTheStructureBreaks)
{
  const Ending& e = GetParam();
  {
    std::ofstream f("E.FEM");
    f << e.file;
  }
  open_input(21, "E.FEM", "FORMATTED");
  int ierr = 0;
  Named r = next(ierr);
  while (ierr == 7354) // "FORMAT24"
    r = next(ierr);
  const helvik::ReaderRefusal& got = helvik::RFTAB.in().refusal;
  if (e.refused != helvik::ReadRefusal::NONE) { // refused as its lines are read
    EXPECT_EQ(ierr, -7326);
    EXPECT_EQ(got.kind, e.refused);
    EXPECT_EQ(got.record.line, e.line);
    EXPECT_EQ(got.at, e.at);
    EXPECT_TRUE(listed(e.refused == helvik::ReadRefusal::RUNS_OVER
                         ? "     Record runs over the next header. IDGR: "
                       : e.refused == helvik::ReadRefusal::BLANK_LINE
                         ? "     Blank line within a record. IDGR: "
                         : "     Record length is no whole number. IDGR: "));
    // A length that is no whole number is refused at its header: no line is read by it.
    if (e.refused == helvik::ReadRefusal::LENGTH_NOT_WHOLE) {
      EXPECT_EQ(helvik::RFTAB.in().lines_read, e.line);
    }
    return;
  }
  if (e.at > 0) { // the refusal comes where the next header (or a continuation) is due
    if (ierr >= 0)
      next(ierr);
    EXPECT_EQ(ierr, -7326);
    EXPECT_EQ(got.kind, helvik::ReadRefusal::NO_HEADER);
    EXPECT_EQ(got.at, e.at);
    EXPECT_EQ(got.record.line, e.line);
    // No record's name: the place is a line, and columns 1-8 are kept only as a name of no
    // record of the format (a date, another tool's name).
    EXPECT_TRUE(got.at_name.trimmed().empty() || got.foreign) << got.at_name.view();
    EXPECT_TRUE(listed("     No record header where one is due. LINE:"));
    // The record before it is named where there is one.
    EXPECT_EQ(listed("     Record before it: IDGR: "), e.line > 0 && e.blamed);
    return;
  }
  if (e.line == 0) {
    EXPECT_GE(ierr, 0);
    EXPECT_EQ(r.words, e.words);
    EXPECT_EQ(got.kind, helvik::ReadRefusal::NONE);
    const Named after = next(ierr);
    if (e.then.empty()) {
      EXPECT_EQ(ierr, -7301); // the file's end, for the caller to find no IEND
    } else {
      EXPECT_EQ(after.name, e.then);
      EXPECT_GE(ierr, 0);
    }
    return;
  }
  EXPECT_EQ(ierr, -7326);
  EXPECT_EQ(got.kind, helvik::ReadRefusal::SHORT_RECORD);
  EXPECT_EQ(got.record.line, e.line);
  EXPECT_EQ(got.record.count, e.claimed);
  EXPECT_EQ(got.record.held, e.held);
  EXPECT_EQ(got.record.text_lines, e.text_lines);
  EXPECT_TRUE(
    listed("     Record ends before its length. IDGR: " + std::string(got.record.name.view())));
}
std::vector<Ending> endings()
{
  const std::string text3 = lines16("TEXT", {1, 0, 3, 72});
  const std::string set12 = lines16("GSETMEMB", {12, 1, 1, 2, 0, 1, 7, 8, 9, 10, 11, 12});
  // A record quoted in a text: its header line and its continuation, whole lines of numbers.
  const std::string quoted_header = lines16("GSETMEMB", {12, 1, 1, 2}).substr(0, 72);
  const std::string quoted_continuation = lines16("", {0, 1, 7, 8}).substr(0, 72);
  const std::string gcoord = lines16("GCOORD", {1, 0, 0, 10});
  const std::string other = lines16("XUSERREC", {6, 1, 2, 3, 4, 5});
  std::vector<Ending> e = {
    // Where a header is due (after a record read by its count), a line blank but for one
    // character in column 9, a digit or a letter: a blank name with something beside it. (A
    // blank-named line of numbers 16 columns
    // wide is blank in column 9: a reader that looked from column 10 would pass it.)
    {"OneDigitInColumn9",
     lines16("GSETMEMB", {6, 1, 1, 2, 0, 1}) + "        1\n" + IEND,
     1,
     0,
     0,
     false,
     {},
     {},
     3},
    {"OneLetterInColumn9",
     lines16("GSETMEMB", {6, 1, 1, 2, 0, 1}) + "        X\n" + IEND,
     1,
     0,
     0,
     false,
     {},
     {},
     3},
    // A set short of its count: its count runs over the next set's header line, or the IEND.
    {"CountRunsOverTheNextSet",
     SET12 + "GSETMEMB  6.00000000E+00  2.00000000E+00  1.00000000E+00  2.00000000E+00\n" +
       "          0.00000000E+00  1.00000000E+00  0.00000000E+00  0.00000000E+00\n",
     1,
     12,
     8,
     false,
     {},
     {},
     3,
     true,
     helvik::ReadRefusal::RUNS_OVER},
    {"CountRunsOverTheIend",
     SET12 + IEND,
     1,
     12,
     8,
     false,
     {},
     {},
     3,
     true,
     helvik::ReadRefusal::RUNS_OVER},
    // A wholly blank line within a set is four of its values, zeros: a blank line inserted there
    // leaves its last line where a header is due, refused with the set. Within a record of
    // continuations (a node's coordinates and a continuation), before its continuation, it is a
    // line of zeros of the record; after it, before the next header, it is passed over.
    {"BlankLineWithinASet",
     SET12 + std::string(72, ' ') + "\n" + lines16("", {9, 10, 11, 12}) + IEND,
     1,
     0,
     0,
     false,
     {},
     {},
     4},
    {"BlankLineWithinARecordOfContinuations",
     gcoord + "\n" + lines16("", {1, 2, 3, 4}) + IEND,
     0,
     0,
     0,
     false,
     Record{13, 1, 0, 0, 10, 0, 0, 0, 0, 1, 2, 3, 4},
     "IEND"},
    {"BlankLinesAfterARecordOfContinuations",
     gcoord + "\n" + std::string(72, ' ') + "\n" + IEND,
     0,
     0,
     0,
     false,
     Record{5, 1, 0, 0, 10},
     "IEND"},
    {"EndsWithTheFile", SET12, 1, 12, 8, false},
    {"At24Digits",
     "FORMAT24  2.00000000E+00  2.41600000E+01  0.00000000E+00  0.00000000E+00\n"
     "GSETMEMB  1.2000000000000000E+01  1.0000000000000000E+00  1.0000000000000000E+00  "
     "2.0000000000000000E+00\n",
     2,
     12,
     4,
     false},
    {"TextEndsWithTheFile",
     "TEXT      1.00000000E+00  0.00000000E+00  3.00000000E+00  7.20000000E+01\n"
     "A FIRST LINE\n",
     1,
     3,
     1,
     true},
    {"MarksInColumns1To8AreNotRead",
     "GSETMEMB  1.00000000E+01  1.00000000E+00  1.00000000E+00  2.00000000E+00\n"
     "+         0.00000000E+00  1.00000000E+00  7.00000000E+00  8.00000000E+00\n"
     "1*        9.00000000E+00  1.00000000E+01  0.00000000E+00  0.00000000E+00\n" +
       IEND,
     0,
     0,
     0,
     false,
     Record{10, 1, 1, 2, 0, 1, 7, 8, 9, 10},
     "IEND"},
    {"NamesOfNoRecordInColumns1To8AreNotRead",
     "GSETMEMB  1.00000000E+01  1.00000000E+00  1.00000000E+00  2.00000000E+00\n"
     "gsetmemb  0.00000000E+00  1.00000000E+00  7.00000000E+00  8.00000000E+00\n"
     "1USERREC  9.00000000E+00  1.00000000E+01  0.00000000E+00  0.00000000E+00\n" +
       IEND,
     0,
     0,
     0,
     false,
     Record{10, 1, 1, 2, 0, 1, 7, 8, 9, 10},
     "IEND"},
    // A record's name there is the next header: the count runs over it.
    {"RecordNameInColumns1To8",
     "GSETMEMB  1.00000000E+01  1.00000000E+00  1.00000000E+00  2.00000000E+00\n"
     "          0.00000000E+00  1.00000000E+00  7.00000000E+00  8.00000000E+00\n"
     "GSETMEMB  9.00000000E+00  1.00000000E+01  0.00000000E+00  0.00000000E+00\n" +
       IEND,
     1,
     10,
     8,
     false,
     {},
     {},
     3,
     true,
     helvik::ReadRefusal::RUNS_OVER},
    // Another tool's record after a text short of a line: its header line is the text's last
    // line, its continuation where a header is due.
    {"TextShortBeforeAnotherToolsRecord",
     text3 + text_lines({"FIRST", "SECOND"}) + other + IEND,
     1,
     0,
     0,
     true,
     {},
     {},
     5},
    // Text that quotes a record, its lines whole lines of a header and a continuation: read as
    // the text it is, the next record after it.
    {"TextQuotingAHeaderLine",
     text3 + text_lines({"THE NODE AT THE TOP:", gcoord.substr(0, 72), "END"}) + gcoord,
     0,
     0,
     0,
     true,
     text_record({"THE NODE AT THE TOP:", gcoord.substr(0, 72), "END"}),
     "GCOORD"},
    {"TextQuotingARecordAndItsContinuation",
     text3 + text_lines({quoted_header, quoted_continuation, "END"}) + IEND,
     0,
     0,
     0,
     true,
     text_record({quoted_header, quoted_continuation, "END"}),
     "IEND"},
    {"TextEndingInAQuotedRecord",
     text3 + text_lines({"THE SET:", quoted_header, quoted_continuation}) + gcoord,
     0,
     0,
     0,
     true,
     text_record({"THE SET:", quoted_header, quoted_continuation}),
     "GCOORD"},
    {"TextOfANameThreeNumbersAndWords",
     lines16("TEXT", {1, 0, 1, 72}) +
       text_lines({lines16("GNODE", {1, 2, 3}).substr(0, 56) + "    END OF NODES"}) + IEND,
     0,
     0,
     0,
     true,
     text_record({lines16("GNODE", {1, 2, 3}).substr(0, 56) + "    END OF NODES"}),
     "IEND"},
    // One line more than the count: a continuation of zeros after a set, or after a text.
    {"ZerosAfterASet",
     SET12 + lines16("", {9, 10, 11, 12}) + lines16("", {0, 0, 0, 0}) + IEND,
     1,
     0,
     0,
     false,
     {},
     {},
     4},
    {"ZerosAfterAText",
     lines16("TEXT", {1, 0, 1, 72}) + text_lines({"A LINE"}) + lines16("", {0, 0, 0, 0}) + IEND,
     1,
     0,
     0,
     true,
     {},
     {},
     3},
    // Wholly blank lines between records are passed over: an empty one and one of blanks.
    {"BlankLinesBetweenRecords",
     SET12 + lines16("", {9, 10, 11, 12}) + "\n" + std::string(72, ' ') + "\n" + IEND,
     0,
     0,
     0,
     false,
     Record{12, 1, 1, 2, 0, 1, 7, 8, 9, 10, 11, 12},
     "IEND"},
    // The record before a line where a header is due is the last record read, not a blank line
    // passed over between them.
    {"BlankLineThenNumbers",
     lines16("TEXT", {1, 0, 1, 72}) + text_lines({"A LINE"}) + "\n" + lines16("", {1, 2, 3, 4}),
     1,
     0,
     0,
     true,
     {},
     {},
     4},
    // A set one line short before a date: its count runs over the date's header line.
    {"CountRunsOverADate",
     SET12 + lines16("DATE", {1, 0, 1, 11}) + "16-DEC-2026\n" + IEND,
     1,
     12,
     8,
     false,
     {},
     {},
     3,
     true,
     helvik::ReadRefusal::RUNS_OVER},
    // The same at 24 digits, after a record of continuations, where its next continuation or the
    // next header is due: a name of no record of the format, which that record, ended by the
    // next name, cannot have left there.
    {"DateLineAt24Digits",
     std::string("FORMAT24  2.00000000E+00  2.41600000E+01  0.00000000E+00  0.00000000E+00\n") +
       "GCOORD    1.0000000000000000E+00  0.0000000000000000E+00  0.0000000000000000E+00  "
       "1.0000000000000000E+01\n16-DEC-2026\n" +
       IEND,
     2,
     0,
     0,
     false,
     {},
     {},
     3,
     false},
    // A count (word 1) that is no whole number within the integers: refused as its header is
    // read. Rounded (6.4 to 6, 8.5 to 9, 3e9 to the largest int) it was read, ran over the IEND
    // or took the IEND's line as values.
    {"CountWithAFraction",
     lines16("GSETMEMB", {6.4f, 1, 1, 2, 0, 1}) + IEND,
     1,
     0,
     0,
     false,
     {},
     {},
     0,
     true,
     helvik::ReadRefusal::LENGTH_NOT_WHOLE},
    {"CountOfAHalf",
     lines16("GSETMEMB", {8.5f, 1, 1, 2, 0, 1, 7, 8}) + IEND,
     1,
     0,
     0,
     false,
     {},
     {},
     0,
     true,
     helvik::ReadRefusal::LENGTH_NOT_WHOLE},
    {"CountBeyondTheIntegers",
     lines16("GSETMEMB", {3.0e9f, 1, 1, 2, 0, 1}) + IEND,
     1,
     0,
     0,
     false,
     {},
     {},
     0,
     true,
     helvik::ReadRefusal::LENGTH_NOT_WHOLE},
    // A name line of an ordinary upper-case name: read as written.
    {"NameLineOfUpperCaseWords",
     "TDSETNAM  4.00000000E+00  1.00000000E+00  1.24000000E+02  0.00000000E+00\n"
     "        LEGS    JACKET ROW A EL1\n" +
       IEND,
     0,
     0,
     0,
     true,
     [] {
       Record r{4, 1, 124, 0};
       append_packed(r, "LEGS    JACKET ROW A EL1");
       r[0] = static_cast<float>(r.size());
       return r;
     }(),
     "IEND"},
    // A text longer than its count: its next line where a header is due, refused with the text.
    {"TextLongerThanItsCount",
     lines16("TEXT", {1, 0, 1, 72}) + text_lines({"FIRST", "SECOND LINE OF WORDS"}) + IEND,
     1,
     0,
     0,
     true,
     {},
     {},
     3},
    // A line of words after a node's coordinates, where their continuation or the next header is
    // due.
    {"WordsAfterARecordOfContinuations",
     gcoord + "THE END OF THE NODES\n" + IEND,
     1,
     0,
     0,
     false,
     {},
     {},
     2},
  };
  // A set one line short before a record of any name: the record's header line is read as the
  // set's numbers, its continuation where a header is due. The record's header itself where a
  // header is due: read when its name is a record's name (capitals and digits, then blanks).
  for (const char* name : {"X_USER", "xuserrec", "1USERREC", "USER REC"}) {
    std::string id = "SetShortBefore";
    for (const char* c = name; *c != '\0'; ++c)
      id += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? std::string(1, *c)
            : *c == ' '                                       ? "Blank"
                                                              : "Mark";
    e.push_back({id, SET12 + lines16(name, {6, 1, 2, 3, 4, 5}) + IEND, 1, 0, 0, false, {}, {}, 4});
    const std::string at = "HeaderNamed" + id.substr(std::string("SetShortBefore").size());
    if (std::string(name) == "1USERREC")
      e.push_back(
        {at, lines16(name, {4, 1, 2, 3}) + IEND, 0, 0, 0, false, Record{4, 1, 2, 3}, "IEND"});
    else
      e.push_back({at, lines16(name, {4, 1, 2, 3}) + IEND, 0, 0, 0, false, {}, {}, 1});
  }
  return e;
}
INSTANTIATE_TEST_SUITE_P(Lines,
                         RecordEnding,
                         ::testing::ValuesIn(endings()),
                         [](const ::testing::TestParamInfo<Ending>& i) { return i.param.name; });

// Unformatted records for the tables below: a header (a name and four reals), a continuation
// (a blank name), a record of reals (name "-") or a text line (its bytes).
struct Item {
  std::string name;
  Record v{};
  std::string text{};
};

// Writes ITEMS as the unformatted FILE, one record each.
void write_items(const std::string& FILE, const std::vector<Item>& ITEMS)
{
  platform::OpenSpec spec;
  spec.file = FILE;
  spec.status = platform::OpenStatus::REPLACE;
  spec.formatted = false;
  ASSERT_EQ(platform::open(30, spec), 0);
  for (const Item& it : ITEMS) {
    const platform::FixedText<8> n(it.name);
    const std::array<platform::Bytes, 2> named{platform::Bytes{n.data(), 8},
                                               platform::as_bytes_of(std::span<const float>(it.v))};
    const std::array<platform::Bytes, 1> reals{platform::as_bytes_of(std::span<const float>(it.v))};
    const std::array<platform::Bytes, 1> text{platform::Bytes{it.text.data(), it.text.size()}};
    ASSERT_EQ(!it.text.empty() ? platform::write_unformatted(30, text)
              : it.name == "-" ? platform::write_unformatted(30, reals)
                               : platform::write_unformatted(30, named),
              0);
  }
  ASSERT_EQ(platform::close(30), 0);
}

// The same on unformatted files: continuations of a name and four reals (no record size
// declared), records of reals of the declared size or text lines, read by the count whatever
// they hold. A record ends short at a continuation of another name, a record of fewer reals
// than due, or the file's end; where a header is due a record other than a header of a record's
// name (or an empty record) is refused with the record before it.
TEST_F(SequentialFile, UnformattedRecordsAreReadByTheirCountOrRefused)
{
  using helvik::ReadRefusal;
  struct Case {
    const char* name;
    std::vector<Item> items;
    ReadRefusal kind; // NONE: the first record is read, then the file ends (-7301)
    long long line = 0, held = 0;
    const char* record = "GSETMEMB";
    long long count = 12;
    long long at = 0; // NO_HEADER: the record where a header was due; RUNS_OVER, BLANK_LINE:
                      // the header met, the empty record
  };
  const Item set12{"GSETMEMB", {12, 1, 1, 2}};
  const Item size4{"IRECSIZE", {2, 4, 0, 0}};
  const Item size8{"IRECSIZE", {2, 8, 0, 0}};
  const Item set6{"GSETMEMB", {6, 2, 1, 2}};
  const Item set4{"GSETMEMB", {4, 1, 1, 2}};
  const Item other{"XUSERREC", {6, 1, 2, 3}};
  const Item line1{"-", {}, line72("FIRST")};
  const Item line2{"-", {}, line72("SECOND")};
  const ReadRefusal SHORT = ReadRefusal::SHORT_RECORD;
  const ReadRefusal RUNS_OVER = ReadRefusal::RUNS_OVER;
  const ReadRefusal BLANK = ReadRefusal::BLANK_LINE;
  const Case cases[] = {
    // A header where the count's values are due: the count runs over it, named with its record.
    {"IntoTheNextSet", {set12, {"", {0, 1, 7, 8}}, set6}, RUNS_OVER, 1, 8, "GSETMEMB", 12, 3},
    {"RealsIntoTheNextSet", {size8, set12, set6}, RUNS_OVER, 2, 10, "GSETMEMB", 12, 3},
    // An empty record, the form's blank line, within a set: four of its values, zeros; where a
    // record of reals of the declared size is due, refused.
    {"EmptyRecordWithinASet", {set12, {"-"}, {"", {0, 1, 7, 8}}}, ReadRefusal::NONE},
    {"EmptyRecordForReals",
     {size4, set12, {"-"}, {"-", {0, 1, 7, 8}}},
     BLANK,
     2,
     4,
     "GSETMEMB",
     12,
     3},
    {"WithTheFile", {set12, {"", {0, 1, 7, 8}}}, SHORT, 1, 8},
    {"RealsWithTheFile", {size4, set12, {"-", {0, 1, 7, 8}}}, SHORT, 2, 8},
    {"RealsShortOfTheirSize", {size4, set12, {"-", {0, 1, 7, 8}}, {"-", {9, 10}}}, SHORT, 2, 10},
    // A header of 6 reals where 8 were due.
    {"RealsIntoAnotherToolsHeader", {size8, set12, other, {"", {4, 5, 0, 0}}}, SHORT, 2, 10},
    // A header where 4 reals are due: read as reals, whatever its bytes.
    {"RealsFromTheNextSet", {size4, set12, {"-", {0, 1, 7, 8}}, set6}, ReadRefusal::NONE},
    // ... its continuation then where a header is due.
    {"SixRealsFromAnotherToolsHeader",
     {size8, {"SCONCEPT", {10, 1, 2, 3}}, other, {"", {4, 5, 0, 0}}},
     ReadRefusal::NO_HEADER,
     2,
     0,
     "SCONCEPT",
     0,
     4},
    // Text and name lines short of their count before another tool's header: it is a line.
    {"TextFromAnotherToolsHeader",
     {{"TEXT", {1, 0, 3, 72}}, line1, line2, other},
     ReadRefusal::NONE},
    {"NameFromAnotherToolsHeader",
     {{"TDSETNAM", {4, 1, 208, 0}}, {"-", {}, "ALLPILES"}, other},
     ReadRefusal::NONE},
    // More lines or reals than the count: a line of 72 or a record of 4 reals where a header
    // is due.
    {"TextLongerThanItsCount",
     {{"TEXT", {1, 0, 1, 72}}, line1, line2},
     ReadRefusal::NO_HEADER,
     1,
     0,
     "TEXT",
     0,
     3},
    {"RealsBeyondTheCount",
     {size4, {"GSETMEMB", {8, 1, 1, 2}}, {"-", {0, 1, 7, 8}}, {"-", {9, 10, 11, 12}}},
     ReadRefusal::NO_HEADER,
     2,
     0,
     "GSETMEMB",
     0,
     4},
    // Where a header is due, only a header: a blank name (or one of NULs) with reals, and a name
    // that no record has, are refused; an empty record is passed over.
    {"ZerosBeyondTheCount",
     {set4, {"", {0, 0, 0, 0}}},
     ReadRefusal::NO_HEADER,
     1,
     0,
     "GSETMEMB",
     0,
     2},
    {"NulNameBeyondTheCount",
     {set4, {std::string(8, '\0'), {0, 1, 7, 8}}},
     ReadRefusal::NO_HEADER,
     1,
     0,
     "GSETMEMB",
     0,
     2},
    {"DateWhereAHeaderIsDue",
     {set4, {"16-DEC-2", {26, 0, 0, 0}}},
     ReadRefusal::NO_HEADER,
     1,
     0,
     "GSETMEMB",
     0,
     2},
    {"EmptyRecordPassedOver", {set4, {"-"}}, ReadRefusal::NONE},
  };
  int unit = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string(c.name) + ".FEU";
    write_items(file, c.items);
    if (helvik::RFTAB.input > 0) { // the slot of the case before
      int in = -(unit - 1), out = 0, ierr = 0;
      helvik::SRES73(in, "UNFORMATTED", out, "DEFAULT", 0, ierr);
    }
    open_input(unit++, file, "UNFORMATTED");
    int ierr = 0;
    const Named first = next(ierr);
    const helvik::ReaderRefusal& got = helvik::RFTAB.in().refusal;
    if (c.kind != SHORT && c.kind != RUNS_OVER && c.kind != BLANK) {
      EXPECT_GE(ierr, 0);
      EXPECT_EQ(got.kind, ReadRefusal::NONE);
      next(ierr);
      if (c.kind == ReadRefusal::NONE) {
        EXPECT_EQ(ierr, -7301);
        continue;
      }
      EXPECT_EQ(ierr, -7327);
      EXPECT_EQ(got.kind, c.kind);
      EXPECT_EQ(std::string(got.record.name.trimmed()), first.name);
      EXPECT_EQ(got.record.line, c.line);
      EXPECT_EQ(got.at, c.at);
      continue;
    }
    EXPECT_EQ(ierr, -7327);
    EXPECT_EQ(got.kind, c.kind);
    EXPECT_EQ(std::string(got.record.name.trimmed()), c.record);
    EXPECT_EQ(got.record.line, c.line);
    EXPECT_EQ(got.record.count, c.count);
    EXPECT_EQ(got.record.held, c.held);
    EXPECT_EQ(got.at, c.at); // RUNS_OVER: the header met; BLANK_LINE: the empty record
    EXPECT_EQ(std::string(got.at_name.trimmed()), c.kind == RUNS_OVER ? "GSETMEMB" : "");
  }
}

// A wholly blank line (an empty record) is four blank fields, zeros, within a record, as a writer
// that leaves zero fields blank writes a line of them: among a count's values, or before a
// continuation of a record ended by the next name (each blank line of a run of them, however
// the record is cut to the buffer), the record's first noted as its blank line. After a record
// ended by the next name, before that name, blank lines are passed over and counted with the
// record. Formatted, a blank line of no characters and one of 72 blanks alike.
TEST_F(SequentialFile, BlankLinesAreFourZerosWithinARecord)
{
  struct Case {
    const char* name;
    std::vector<Item> items; // "-": a blank line (an empty record); IEND after them
    Record words;
    long long blank = 0, blank_after = 0;
    int maxw = 1200; // the caller's area: a record cut to it is read on by GREM73
  };
  const Item blank{"-"};
  const Case cases[] = {
    {"SetOfABlankLine",
     {{"GSETMEMB", {12, 1, 1, 2}}, blank, {"", {0, 1, 7, 8}}},
     {12, 1, 1, 2, 0, 0, 0, 0, 0, 1, 7, 8},
     2},
    {"ReferencesOfTwoBlankLines",
     {{"GELREF1", {1, 0, 0, 0}}, blank, blank, {"", {7, 0, 0, 0}}},
     {17, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0},
     2},
    {"ReferencesCutBetweenTheirBlankLines", // the length word of the first piece's words
     {{"GELREF1", {1, 0, 0, 0}}, blank, blank, {"", {7, 0, 0, 0}}},
     {9, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0},
     2,
     0,
     9},
    {"BlankLinesAfterTheReferences",
     {{"GELREF1", {1, 0, 0, 0}}, {"", {0, 0, 0, 7}}, blank, blank},
     {9, 1, 0, 0, 0, 0, 0, 0, 7},
     0,
     2},
    {"BlankLinesWithinAndAfter",
     {{"GCOORD", {1, 0, 0, 0}}, blank, {"", {1, 2, 3, 4}}, blank},
     {13, 1, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4},
     2,
     1},
  };
  int unit = 40;
  std::string before; // the kind of the case before, whose slot is released
  for (const bool formatted : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (formatted ? " formatted" : " unformatted"));
      const std::string kind = formatted ? "FORMATTED" : "UNFORMATTED";
      std::vector<Item> items = c.items;
      items.push_back({"IEND", {4, 0, 0, 0}});
      const std::string file = std::string(c.name) + (formatted ? ".FEM" : ".FEU");
      if (formatted) {
        std::ofstream f(file);
        bool wide = false; // blank lines of 72 blanks and of none by turns
        for (const Item& it : items)
          f << (it.name != "-"   ? lines16(it.name, it.v)
                : (wide = !wide) ? line72("") + "\n"
                                 : "\n");
      } else {
        write_items(file, items);
      }
      if (!before.empty()) {
        int in = -(unit - 1), out = 0, ierr = 0;
        helvik::SRES73(in, before, out, "DEFAULT", 0, ierr);
      }
      before = kind;
      open_input(unit++, file, kind);
      int ierr = 0;
      Named got = next(ierr, c.maxw);
      while (ierr == 7304) { // the rest read on, a line a piece, up to nothing left (7332)
        std::vector<float> buf(4);
        int nw = 0;
        helvik::GREM73(got.name, nw, {}, 0, 0, buf, 4, ierr);
        got.words.insert(got.words.end(), buf.begin(), buf.begin() + std::max(nw, 0));
      }
      if (c.maxw < 1200)
        EXPECT_EQ(ierr, 7332);
      else
        EXPECT_GE(ierr, 0);
      EXPECT_EQ(got.words, c.words);
      EXPECT_EQ(helvik::RFTAB.in().blank_within, c.blank);
      EXPECT_EQ(helvik::RFTAB.in().blank_after, c.blank_after);
      EXPECT_EQ(next(ierr).name, "IEND");
      EXPECT_EQ(ierr, 7301);
      EXPECT_FALSE(listed("Unsupported data type ignored."));
    }
  }
}

// Unformatted name and text lines of 24 bytes, a header's size, that begin with a name: lines
// whatever they hold (ordinary upper-case words and dates, UTF-8, Latin-1, a tab, NUL padding, a
// control character, a carriage return, a name and NULs). Each record is read as written and the
// set after it whole.
TEST_F(SequentialFile, UnformattedLinesOfAHeadersSizeAreLines)
{
  using namespace std::string_literals;
  const std::string lines[] = {
    "TEXT    Modell f\xC3\xBCr Jack",
    "TEXT    Modell f\xFCr Jacke",
    "GCOORD  Modell\tfor Jacke",
    "TEXT    Modell\0\0\0\0\0\0\0\0\0\0"s,
    "DATE    \x01odell for Jacke",
    "GNODE   Modell for Jack\r",
    "GCOORD\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"s,
    "LEGS    JACKET ROW A EL1",
    "BRACE   DECK LEVEL 2 A12",
    "BRACE   DECK\0\0\0\0\0\0\0\0\0\0\0\0"s,
    "DATE    06-JAN-90 170820",
  };
  int unit = 40;
  for (const std::string& l : lines) {
    ASSERT_EQ(l.size(), 24u);
    SCOPED_TRACE(unit - 40);
    Record name_record{4, 1, 124, 0};
    append_packed(name_record, l);
    name_record[0] = static_cast<float>(name_record.size());
    const std::string file = "L" + std::to_string(unit) + ".FEU";
    write_items(file,
                {{"TDSETNAM", {4, 1, 124, 0}},
                 {"-", {}, l},
                 {"DATE", {1, 0, 1, 72}},
                 {"-", {}, l},
                 {"GSETMEMB", {4, 1, 1, 2}},
                 {"IEND", {4, 0, 0, 0}}});
    if (helvik::RFTAB.input > 0) {
      int in = -(unit - 1), out = 0, ierr = 0;
      helvik::SRES73(in, "UNFORMATTED", out, "DEFAULT", 0, ierr);
    }
    open_input(unit++, file, "UNFORMATTED");
    int ierr = 0;
    EXPECT_EQ(next(ierr).words, name_record);
    EXPECT_GE(ierr, 0);
    EXPECT_EQ(next(ierr).words, text_record({l}));
    EXPECT_GE(ierr, 0);
    EXPECT_EQ(next(ierr).name, "GSETMEMB");
    EXPECT_GE(ierr, 0);
  }
}

// An unformatted text copied to a formatted file. Quoting a record (its header line and its
// continuation, in whole lines of numbers, its last lines), it is read back by the copy's own
// reader as the input holds it, and the record after it. A line holding a line end, which a
// formatted line cannot, fails the copy (-7316, no closing "IEND").
TEST_F(SequentialFile, ATextCopiedToAFormattedFileReadsBackOrTheCopyFails)
{
  const std::vector<std::string> quote = {"THE SET:",
                                          lines16("GSETMEMB", {12, 1, 1, 2}).substr(0, 72),
                                          lines16("", {0, 1, 7, 8}).substr(0, 72)};
  const auto copy = [&](const std::vector<std::string>& LINES, const char* FILE) {
    std::vector<Item> items{{"TEXT", {1, 0, static_cast<float>(LINES.size()), 72}}};
    for (const std::string& l : LINES)
      items.push_back({"-", {}, line72(l)});
    items.push_back({"GCOORD", {1, 0, 0, 10}});
    items.push_back({"IEND", {4, 0, 0, 0}});
    write_items("Q.FEU", items);
    for (const auto& [unit, file, formatted, read] :
         {std::tuple{20, "Q.FEU", false, true}, std::tuple{21, FILE, true, false}}) {
      platform::OpenSpec spec;
      spec.file = file;
      spec.status = read ? platform::OpenStatus::READ : platform::OpenStatus::REPLACE;
      spec.formatted = formatted;
      EXPECT_EQ(platform::open(unit, spec), 0);
    }
    int in = 20, out = 21, ierr = 0;
    helvik::SRES73(in, "UNFORMATTED", out, "FORMATTED", 0, ierr);
    int status = 0;
    helvik::MRES73(1, status);
    in = -20;
    out = -21;
    helvik::SRES73(in, "UNFORMATTED", out, "FORMATTED", 0, ierr);
    EXPECT_EQ(platform::close(20), 0);
    EXPECT_EQ(platform::close(21), 0);
    return status;
  };
  EXPECT_EQ(copy(quote, "Q.FEM"), 0);
  open_input(22, "Q.FEM", "FORMATTED");
  const std::vector<Named> want = {
    {"TEXT", text_record(quote)}, {"GCOORD", {5, 1, 0, 0, 10}}, {"IEND", {1}}};
  EXPECT_EQ(read_all(), want);

  EXPECT_EQ(copy({"FIRST LINE", "TWO\nLINES"}, "E.FEM"), -7316);
  EXPECT_TRUE(listed("     Error writing to formatted results file."));
  const std::vector<std::string> lines = lines_of("E.FEM");
  EXPECT_EQ(std::count_if(lines.begin(),
                          lines.end(),
                          [](const std::string& l) { return l.starts_with("IEND"); }),
            0);
}

// Text lines are echoed into the listing (print level 1) with their NULs and other control
// characters as blanks, so that the listing stays text; the record keeps them as read.
TEST_F(SequentialFile, TextLinesAreEchoedWithoutControlCharacters)
{
  using namespace std::string_literals;
  const std::string line = "TEXT    Mod\0\0ell\tfor\r A"s;
  write_items("N.FEU", {{"TEXT", {1, 0, 1, 72}}, {"-", {}, line}, {"IEND", {4, 0, 0, 0}}});
  platform::OpenSpec spec;
  spec.file = "N.FEU";
  spec.status = platform::OpenStatus::READ;
  spec.formatted = false;
  ASSERT_EQ(platform::open(21, spec), 0);
  int in = 21, out = 0, ierr = 0;
  helvik::SRES73(in, "UNFORMATTED", out, "DEFAULT", 1, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(next(ierr).words, text_record({line}));
  EXPECT_GE(ierr, 0);
  const std::vector<std::string> lis = listing();
  EXPECT_NE(std::find(lis.begin(), lis.end(), "     TEXT    Mod  ell for  A"), lis.end());
  for (const std::string& l : lis)
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](char c) { return c >= 0 && c < 32; }), 0) << l;
}

// A model whose name lines are upper-case words of a header's 24 characters (NUL-padded too),
// whose date line is one, and whose set continuations are marked in columns 1-8 (formatted), copied
// to the other form and back: each copy ends normally and its own reader reads it record by record
// as the input holds it.
TEST_F(SequentialFile, AModelOfHeaderSizedLinesCopiedToTheOtherFormReadsBack)
{
  using namespace std::string_literals;
  const auto write = [](const std::string& NAME) {
    std::ofstream f("U.FEM");
    f << lines16("TDSETNAM", {4, 1, 124, 0}) << "        " << NAME << "\n"
      << lines16("DATE", {1, 0, 1, 24}) << line72("DATE    06-JAN-90 170820") << "\n"
      << "GSETMEMB  6.00000000E+00  1.00000000E+00  1.00000000E+00  2.00000000E+00\n"
      << "gsetmemb  3.00000000E+00  4.00000000E+00  0.00000000E+00  0.00000000E+00\n"
      << IEND;
  };
  const auto copy = [](const char* FROM, bool FORMATTED, const char* TO, int UNIT) {
    for (const auto& [unit, file, formatted, read] :
         {std::tuple{UNIT, FROM, FORMATTED, true}, std::tuple{UNIT + 1, TO, !FORMATTED, false}}) {
      platform::OpenSpec spec;
      spec.file = file;
      spec.status = read ? platform::OpenStatus::READ : platform::OpenStatus::REPLACE;
      spec.formatted = formatted;
      EXPECT_EQ(platform::open(unit, spec), 0);
    }
    const char* in_kind = FORMATTED ? "FORMATTED" : "UNFORMATTED";
    const char* out_kind = FORMATTED ? "UNFORMATTED" : "FORMATTED";
    int in = UNIT, out = UNIT + 1, ierr = 0;
    helvik::SRES73(in, in_kind, out, out_kind, 0, ierr);
    int status = 0;
    helvik::MRES73(1, status);
    in = -UNIT;
    out = -(UNIT + 1);
    helvik::SRES73(in, in_kind, out, out_kind, 0, ierr);
    EXPECT_EQ(platform::close(UNIT), 0);
    EXPECT_EQ(platform::close(UNIT + 1), 0);
    return status;
  };
  int unit = 20;
  for (const std::string& set : {"LEGS    JACKET ROW A EL1"s,
                                 "BRACE   DECK LEVEL 2 A12"s,
                                 "BRACE   DECK\0\0\0\0\0\0\0\0\0\0\0\0"s}) {
    SCOPED_TRACE(unit);
    write(set);
    Record name{4, 1, 124, 0};
    append_packed(name, set);
    name[0] = static_cast<float>(name.size());
    Record date = text_record({"DATE    06-JAN-90 170820"});
    date[4] = 24;
    const std::vector<Named> want = {
      {"TDSETNAM", name}, {"DATE", date}, {"GSETMEMB", {6, 1, 1, 2, 3, 4}}, {"IEND", {1}}};
    EXPECT_EQ(copy("U.FEM", true, "U.FEU", unit), 0);
    EXPECT_EQ(copy("U.FEU", false, "V.FEM", unit + 2), 0);
    open_input(unit + 4, "U.FEU", "UNFORMATTED");
    EXPECT_EQ(read_all(), want);
    int in = -(unit + 4), out = 0, ierr = 0;
    helvik::SRES73(in, "UNFORMATTED", out, "DEFAULT", 0, ierr);
    EXPECT_EQ(platform::close(unit + 4), 0);
    open_input(unit + 5, "V.FEM", "FORMATTED");
    EXPECT_EQ(read_all(), want);
    in = -(unit + 5);
    helvik::SRES73(in, "FORMATTED", out, "DEFAULT", 0, ierr);
    EXPECT_EQ(platform::close(unit + 5), 0);
    unit += 10;
  }
}

// A later piece of a record put in pieces on a sequential file is held to finite numbers as the
// first is: refused with the write error of the file's kind, the word named by its place in the
// record (word 26: the 6th of the piece from word 21), as the database names it.
TEST_F(SequentialFile, ALaterPieceNotFiniteIsRefused)
{
  for (const char* kind : {"FORMATTED", "UNFORMATTED"}) {
    SCOPED_TRACE(kind);
    open_output(20, "X.FEM", kind);
    Record big(40, 1.0f);
    big[0] = 40;
    int lbuf = 20;
    int ierr = 0;
    helvik::PRES73("LONGREC", 40, big, lbuf, ierr);
    EXPECT_EQ(ierr, 7304);
    Record rest(big.begin() + lbuf, big.end());
    rest[5] = std::numeric_limits<float>::infinity();
    int lrest = static_cast<int>(rest.size()) + 1;
    helvik::PREM73("LONGREC", static_cast<int>(rest.size()), {}, 0, lbuf + 1, rest, lrest, ierr);
    EXPECT_EQ(ierr, platform::text_eq(kind, "FORMATTED") ? -7316 : -7317);
    EXPECT_TRUE(
      listed("     Value is not finite, record not written. IDGR: LONGREC   WORD:      26"));
    EXPECT_TRUE(listed(" *** ERROR RETURN FROM PREM73, ERROR FLAG ="));
    ASSERT_EQ(close_output(20, kind), 0);
  }
}

// Where a header is due, a line of a record's name (capitals and digits from its first column,
// blanks after them) is a header, whatever name it is: every name of the family's table and
// names of each capital and digit. Any other name there is refused as no header, the place
// named by its line and the name kept as one of no record of the format (its control character
// shown as '?'): the characters just outside each range, small letters, a blank before or
// within the name, a control character.
TEST_F(SequentialFile, OnlyARecordsNameMakesAHeader)
{
  std::vector<std::string> names;
  for (const helvik::Datatype& d : helvik::datatype_table())
    names.emplace_back(d.name);
  for (const char* n : {"ABCDEFGH", "IJKLMNOP", "QRSTUVWX", "YZ012345", "6789", "Z9", "A"})
    names.emplace_back(n);
  const std::string refused[] = {"A@",
                                 "@A",
                                 "Z[",
                                 "[Z",
                                 "0/",
                                 "/0",
                                 "9:",
                                 ":9",
                                 "gnode",
                                 "GNODe",
                                 " GNODE",
                                 "G NODE",
                                 "GNODE\t"};
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    const char* kind = formatted ? "FORMATTED" : "UNFORMATTED";
    open_output(20, formatted ? "A.FEM" : "A.FEU", kind);
    std::vector<Named> want;
    for (const std::string& n : names) {
      // No text lines, a length of 6; a wall-pressure record of the words its counts give.
      ASSERT_EQ(n == "BNWALO" ? put(n, {5, 1, 0, 0, 0}) : put(n, {6, 1, 0, 0, 0, 0}), 0) << n;
      want.push_back({n, {}});
    }
    ASSERT_EQ(put("IEND", {4, 0, 0, 0}), 0);
    ASSERT_EQ(close_output(20, kind), 0);
    open_input(21, formatted ? "A.FEM" : "A.FEU", kind);
    std::vector<Named> got = read_all();
    ASSERT_EQ(got.size(), want.size() + 1);
    for (std::size_t k = 0; k < want.size(); ++k)
      EXPECT_EQ(got[k].name, want[k].name);
    int in = -21, out = 0, ierr = 0;
    helvik::SRES73(in, kind, out, "DEFAULT", 0, ierr);
    ASSERT_EQ(platform::close(21), 0);
    int unit = 30;
    // After a record read by its count (a header due) and after one of continuations (its
    // continuation or the next header due).
    for (const auto& [n, before] : [&] {
           std::vector<std::pair<std::string, Named>> v;
           for (const std::string& n : refused)
             for (const Named& b : {Named{"GSETMEMB", {4, 1, 1, 2}}, Named{"GNODE", {1, 2, 3, 4}}})
               v.emplace_back(n, b);
           return v;
         }()) {
      SCOPED_TRACE(n + " after " + before.name);
      const std::string file = "R" + std::to_string(unit);
      if (formatted) {
        std::ofstream f(file);
        f << lines16(before.name, before.words) << lines16(n, {4, 1, 2, 3}) << IEND;
      } else {
        write_items(file, {{before.name, before.words}, {n, {4, 1, 2, 3}}, {"IEND", {4, 0, 0, 0}}});
      }
      open_input(unit, file, kind);
      next(ierr);
      if (ierr >= 0)
        next(ierr);
      EXPECT_EQ(ierr, formatted ? -7326 : -7327);
      const helvik::ReaderRefusal& r = helvik::RFTAB.in().refusal;
      EXPECT_EQ(r.kind, helvik::ReadRefusal::NO_HEADER);
      EXPECT_EQ(r.at, 2);
      EXPECT_EQ(r.record.line, 1);
      EXPECT_TRUE(r.foreign);
      // Its bytes as the file holds them (a tab stays a tab), for the caller to tell.
      EXPECT_EQ(r.at_name.trimmed(), n);
      // The name is the line's own fault, unless the record before it is read by a count
      // (which may be short): a record of continuations is not blamed.
      EXPECT_EQ(listed("     Record before it: IDGR: " + std::string(before.name)),
                before.name == "GSETMEMB");
      in = -unit;
      helvik::SRES73(in, kind, out, "DEFAULT", 0, ierr);
      ASSERT_EQ(platform::close(unit++), 0);
    }
  }
}

// A record the caller reads no further than its area (no GREM73 for its rest) leaves the rest
// to the next read, which passes it over as the format gives it: lines and records of numbers
// or of text by the count kept, continuations of a type 2 record up to the next name. Nothing of
// it is met where a header is due. A rest that the file's end cuts short is refused with the
// record's count and what the file held.
TEST_F(SequentialFile, WhatACutRecordLeavesIsPassedOverByTheNextRead)
{
  const auto numbered = [](int N, float FIRST) {
    Record r(static_cast<std::size_t>(N));
    for (int k = 0; k < N; ++k)
      r[static_cast<std::size_t>(k)] = FIRST + static_cast<float>(k);
    return r;
  };
  Record wall = numbered(41, 0.5f); // (5 + 1) x 6 + 5 words
  wall[0] = 41;
  wall[3] = 5;
  wall[4] = 6;
  Record beam = numbered(41, 0.0f); // type 2: its words counted back
  beam[0] = 41;
  Record row = numbered(41, 0.0f); // type 0
  row[0] = 41;
  const std::vector<Named> records = {{"BNWALO", wall},
                                      {"GCOORD", beam},
                                      {"DATE", date_record(4)},
                                      {"LONGREC", row},
                                      {"GNODE", {5, 1, 2, 0, 0}}};
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    const char* kind = formatted ? "FORMATTED" : "UNFORMATTED";
    const std::string file = formatted ? "C.FEM" : "C.FEU";
    open_output(20, file, kind);
    if (!formatted) {
      ASSERT_EQ(put("IRECSIZE", {2, 8, 0, 0}), 0);
    }
    for (const Named& r : records)
      ASSERT_EQ(put(r.name, r.words), 0) << r.name;
    ASSERT_EQ(put("IEND", {4, 0, 0, 0}), 0);
    ASSERT_EQ(close_output(20, kind), 0);
    open_input(21, file, kind);
    for (const Named& r : records) {
      int ierr = 0;
      const Named got = next(ierr, 24); // a header and one line of text
      EXPECT_EQ(got.name, r.name);
      EXPECT_EQ(ierr, r.name == "GNODE" ? 7309 : 7304) << r.name;
      if (r.name == "GNODE") {
        EXPECT_EQ(got.words, r.words);
      }
    }
    int ierr = 0;
    next(ierr);
    EXPECT_EQ(ierr, 7301);
    EXPECT_FALSE(listed("     Unsupported data type ignored."));
    int in = -21, out = 0;
    helvik::SRES73(in, kind, out, "DEFAULT", 0, ierr);
    ASSERT_EQ(platform::close(21), 0);
  }
  // A wall-pressure record of 20 values (five lines) whose file ends after two: its first line
  // read, the second passed over, then the end.
  {
    std::ofstream f("S.FEM");
    f << lines16("BNWALO", {1, 2, 3, 4}) << lines16("", {1, 2, 3, 4, 5, 6, 7, 8});
  }
  open_input(22, "S.FEM", "FORMATTED");
  int ierr = 0;
  next(ierr, 12);
  EXPECT_EQ(ierr, 7304);
  next(ierr);
  EXPECT_EQ(ierr, -7326);
  const helvik::ReaderRefusal& r = helvik::RFTAB.in().refusal;
  EXPECT_EQ(r.kind, helvik::ReadRefusal::SHORT_RECORD);
  EXPECT_EQ(r.record.count, 20);
  EXPECT_EQ(r.record.held, 12);
  EXPECT_TRUE(listed("     Record ends before its length. IDGR: BNWALO    LENGTH:         20  "
                     "HELD:         12"));
}

// The messages of a refusal where a header is due: the record before it is the last record
// read (a blank line passed over between them is none), and there is none before the first line
// of the file: no line names one. A text line read empty keeps nothing of the line before it,
// in the record and in its echo.
TEST_F(SequentialFile, ARefusalNamesTheRecordBeforeItOnlyWhereThereIsOne)
{
  {
    std::ofstream f("F.FEM");
    f << lines16("", {1, 2, 3, 4}) << IEND;
  }
  open_input(21, "F.FEM", "FORMATTED");
  int ierr = 0;
  next(ierr);
  EXPECT_EQ(ierr, -7326);
  EXPECT_EQ(helvik::RFTAB.in().refusal.at, 1);
  EXPECT_EQ(helvik::RFTAB.in().refusal.record.line, 0);
  EXPECT_TRUE(listed("     No record header where one is due. LINE:          1"));
  EXPECT_FALSE(listed("     Record before it"));
  {
    std::ofstream f("T.FEM");
    f << lines16("TEXT", {1, 0, 3, 72}) << "THE FIRST LINE\n\nTHE LAST\n"
      << "\n"
      << lines16("", {1, 2, 3, 4});
  }
  int in = 22, out = 0;
  platform::OpenSpec spec;
  spec.file = "T.FEM";
  spec.status = platform::OpenStatus::READ;
  spec.formatted = true;
  ASSERT_EQ(platform::open(22, spec), 0);
  helvik::SRES73(in, "FORMATTED", out, "DEFAULT", 1, ierr); // the text lines echoed
  const Named text = next(ierr);
  EXPECT_EQ(text.words, text_record({"THE FIRST LINE", "", "THE LAST"}));
  next(ierr);
  EXPECT_EQ(ierr, -7326);
  EXPECT_EQ(helvik::RFTAB.in().refusal.at, 6);
  const std::vector<std::string> lis = listing();
  const std::vector<std::string> want = {
    "     THE FIRST LINE",
    "",
    "     THE LAST",
    "     No record header where one is due. LINE:          6",
    "     Record before it: IDGR: TEXT      LINE:          1, its "
    "count of lines or values in doubt"};
  const auto from = std::find(lis.begin(), lis.end(), want[0]);
  ASSERT_NE(from, lis.end());
  EXPECT_EQ(std::vector<std::string>(from, from + std::min<std::ptrdiff_t>(lis.end() - from, 5)),
            want);
}

// A full disk at the n-th write: the put or the close that loses words says so.
struct Fault {
  const char* kind;
  int nth;
};

void PrintTo(const Fault& f, std::ostream* os)
{
  *os << f.kind << " write " << f.nth;
}

class FailingWrite
  : public SequentialFile
  , public ::testing::WithParamInterface<Fault> {};

TEST_P(FailingWrite, ALostRecordIsReported)
{
  const Fault f = GetParam();
  open_output(20, "W.FEM", f.kind);
  platform::fail_unit_write(20, f.nth, ENOSPC);
  bool reported = false;
  std::vector<Named> put_ok;
  for (const Named& s : samples()) {
    const int st = put(s.name, s.words);
    if (st < 0) {
      EXPECT_EQ(st, platform::text_eq(f.kind, "FORMATTED") ? -7316 : -7317);
      reported = true;
      break;
    }
    put_ok.push_back(s);
  }
  const int closed = close_output(20, f.kind);
  reported = reported || closed != 0;
  EXPECT_TRUE(reported) << "the " << f.nth << "th write failed unnoticed";
}
INSTANTIATE_TEST_SUITE_P(NthWrite,
                         FailingWrite,
                         ::testing::Values(Fault{"FORMATTED", 1},
                                           Fault{"FORMATTED", 3},
                                           Fault{"FORMATTED", 9},
                                           Fault{"FORMATTED", 17},
                                           Fault{"UNFORMATTED", 1},
                                           Fault{"UNFORMATTED", 4},
                                           Fault{"UNFORMATTED", 12},
                                           Fault{"UNFORMATTED", 20}),
                         test_support::CaseName());

} // namespace

} // namespace helvik_sequential_test
