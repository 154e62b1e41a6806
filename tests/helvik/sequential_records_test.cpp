// sequential_records_test.cpp: sequential results files of other writers and of damage: unformatted
// records read by their counts or refused where the structure breaks; wholly blank lines (empty
// records) read as four zeros within a record; text lines of a header's size, echoed without
// control characters and copied to the other form; a later piece not finite refused; only a
// record's name making a header; a record's rest passed over; failing writes reported.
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
