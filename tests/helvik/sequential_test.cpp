// sequential_test.cpp: results records on formatted and unformatted sequential files: every kind
// of data group written, the file closed and read back record by record; a record not finite
// refused whole; records cut to the buffers and continued; the control records; a negative first
// number a declaration only in its layout; numbers beyond single precision; formatted records
// read by their counts or refused where the structure breaks (sequential_records_test.cpp holds
// the unformatted ones, blank lines, text lines and failing writes).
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

#include "sequential_support.h"

namespace helvik_sequential_test {

namespace {

struct Layout {
  const char* kind;
  bool wide; // the numbers at 24 digits after a "FORMAT24" record
};

void PrintTo(const Layout& L, std::ostream* os)
{
  *os << L.kind << (L.wide ? " 24" : " 16");
}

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
    // due: the line's own fault, the coordinates giving no count that may be short.
    {"WordsAfterARecordOfContinuations",
     gcoord + "THE END OF THE NODES\n" + IEND,
     1,
     0,
     0,
     false,
     {},
     {},
     2,
     false},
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

} // namespace

} // namespace helvik_sequential_test
