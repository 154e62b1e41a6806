// model_record_shape_test.cpp: the reader reads each record of a model file by the count its
// header gives, in both forms, and refuses damage where the structure shows it: a record whose
// values or lines run past the end of the file, into a record of fewer reals or into a named
// continuation, refused as it is read, the record named with its place and the file, before the
// scratch database grows; a line or record that is no header where one is due, named with the
// record before it, as is a record of more lines or values than its count (an extra line of
// zeros after it). Files the reader reads to the writer's data (a blank line after a record read
// by its count, marks in columns 1-8 of its lines, a table-like header of a record, a name line
// from column 1, records of reals longer than the copy's buffer, a section's last line of zeros
// blank, before another blank line too, a concept's line of zeros blank within its count, a
// blank line and a line more after a truss's references) load with the clean file's records.
// A record for a key the model already holds loads when it repeats the first, and is refused
// with its place and the key when its words differ anywhere; in a type the database keeps
// without a key (IDENT, the sections, the materials), the first's place is named too. A header
// whose record the database cannot store is named with what in it is refused; a header of a name
// of no record of the format is named as such. Neither blames the record before it. A count
// (word 1) that is no whole number is refused at its header with the value as written, and an
// RSUPTRAN of another length than 18 where it is copied. The first lines of the refusals are
// model_record_refusal_lines_test.cpp's.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "helvik/records.h"
#include "input/blocks/exectl.h"
#include "interface/geometry.h"
#include "interface/model_db.h"
#include "interface/model_references.h"
#include "interface/queries.h"
#include "interface/toolkit/directory.h"
#include "model_support.h"
#include "platform/recio.h"

#include "record_shape_support.h"

namespace interface_model_record_shape_test {

namespace {

struct Damage {
  std::string name;
  bool formatted;
  Items added;       // after the pile's 11 lines
  std::string first; // the message's two lines
  std::string second;
};
void PrintTo(const Damage& c, std::ostream* os)
{
  *os << c.name << (c.formatted ? "Formatted" : "Unformatted");
}

// Values 1 .. N after the header's four of a record of L words (a long set or concept record).
std::vector<float> counted(float L, float REF, std::size_t N)
{
  std::vector<float> v{L, REF, 1, 2};
  for (std::size_t k = 1; k <= N; ++k)
    v.push_back(static_cast<float>(k % 97));
  return v;
}

// A set of 1505 words: length, set 1, its first record, members of kind 2 (elements), a word 0,
// then 1500 element numbers, the last one 1 (so that a lost last word shows).
std::vector<float> long_set(std::size_t WORDS = 1505)
{
  std::vector<float> v{static_cast<float>(WORDS), 1, 1, 2, 0};
  for (std::size_t k = 6; k < WORDS; ++k)
    v.push_back(static_cast<float>(1000 + k));
  v.push_back(1);
  return v;
}

// The record W of an unformatted file that declares records of reals of SIZE words: the
// "IRECSIZE" record, the header (W(1) to W(4)), then W(5) on in records of SIZE reals.
Items in_records_of(int SIZE, std::string_view NAME, const std::vector<float>& W)
{
  Items out = record("IRECSIZE", {2, static_cast<float>(SIZE), 0, 0}) +
              record(NAME, std::vector<float>(W.begin(), W.begin() + 4));
  for (auto at = W.begin() + 4; at < W.end();) {
    const auto end = W.end() - at > SIZE ? at + SIZE : W.end();
    out.push_back({Item::REALS, "", {}, "", std::vector<float>(at, end)});
    at = end;
  }
  return out;
}

std::vector<Damage> damages()
{
  std::vector<Damage> d;
  for (const bool F : {true, false}) {
    const std::string at = F ? "at line 12 of T1.FEM" : "at record 12 of T1.FEM";
    const auto first = [&](const char* NAME, const std::string& AT) {
      return std::string("Record ") + NAME + " " + AT + " disagrees with its length:";
    };
    const auto holds = [](const char* GIVES, int HOLDS, const char* WHAT = "values") {
      return std::string("its header gives ") + GIVES + " " + WHAT + "; the file holds " +
             std::to_string(HOLDS) + ".";
    };
    // The count of a record read by it runs over the header of the record after it: a line
    // (record) of a record's name where its values are due.
    const auto runs_over = [&](const char* NAME, const std::string& AT, int OVER) {
      return std::string("Record ") + NAME + " " + AT + " runs over " + (F ? "line " : "record ") +
             std::to_string(OVER) + ",";
    };
    const auto takes_in = [](const char* COUNT) {
      return std::string("its count (") + COUNT + ") would take in that record";
    };
    // The IEND after a record short of its count is where its values are due, in both forms.
    d.push_back({"SetOf2e9Words",
                 F,
                 set_claiming(2.0e9f),
                 runs_over("GSETMEMB", at, 14),
                 takes_in("2000000000")});
    d.push_back({"SetOf1e8Words",
                 F,
                 set_claiming(1.0e8f),
                 runs_over("GSETMEMB", at, 14),
                 takes_in("100000000")});
    // 2e9 words where the file holds 3000, more than one piece of the copy: the record's room
    // grows with the pieces, not with its count.
    d.push_back({"LongSetOf2e9Words",
                 F,
                 record("GSETMEMB", counted(2.0e9f, 1, 2996)),
                 runs_over("GSETMEMB", at, 762),
                 takes_in("2000000000")});
    // A name outside the datatype table is read by its length word as well.
    d.push_back({"UnknownRecord",
                 F,
                 record("MYDATA", {2.0e9f, 1, 2, 3}),
                 runs_over("MYDATA", at, 13),
                 takes_in("2000000000")});
    // Fifty text lines given, one there: the IEND header (line or record) is the second.
    d.push_back({"TextOf50Lines",
                 F,
                 record("TEXT", {1, 0, 50, 72}) + Items{text(std::string(72, 'A'))},
                 first("TEXT", at),
                 holds("50", 2, "text lines")});
    d.push_back(
      {"NameOf3Lines",
       F,
       record("TDSETNAM", {4, 1, 308, 0}) + Items{text(F ? "        ALLPILES" : "ALLPILES")},
       first("TDSETNAM", at),
       holds("3", 2, "text lines")});
    // Words 3 and 4 of a wall-pressure record give (1e4 + 1) 1e5 + 4 values. Formatted, its
    // count runs over the IEND; unformatted, its values are one record of reals: the
    // continuation written after the header holds 6.
    d.push_back({"WallLoadOf1e9Values",
                 F,
                 record("BNWALO", {1, 0, 1.0e4f, 1.0e5f, 1, 2, 3, 4}),
                 F ? runs_over("BNWALO", at, 14) : first("BNWALO", at),
                 F ? takes_in("1000100004") : holds("1000100004", 10)});
    // The same with 2000 values, more than one piece of the copy: formatted in lines of four,
    // unformatted one record of reals.
    d.push_back({"LongWallLoadOf1e9Values",
                 F,
                 F ? record("BNWALO", counted(1, 7, 2000)) + Items{}
                   : record("BNWALO", {1, 7, 1.0e4f, 1.0e5f}) + Items{reals(2000)},
                 F ? runs_over("BNWALO", at, 513) : first("BNWALO", at),
                 F ? takes_in("1000100004") : holds("1000100004", 2004)});
    if (F) {
      d.back().added[0].v = {1, 7, 1.0e4f, 1.0e5f};
    }
    // A text longer than its count: its second line where the next header is due is no header
    // (formatted words, no record's name; unformatted a record of 72 characters).
    d.push_back(
      {"TextLongerThanItsCount",
       F,
       record("TEXT", {1, 0, 1, 72}) + Items{text("THE FIRST LINE"), text("THE SECOND LINE")},
       (F ? "Line" : "Record") +
         std::string(" 14 of T1.FEM is no record's header, where one is due."),
       "The record before it, TEXT " + at.substr(0, at.find(" of")) + ","});
    // A record of one line (record) more than its count: an extra continuation of zeros after
    // a set or a concept record, and lines of a set beyond its count, where a header is due.
    const std::vector<float> set{6, 1, 1, 2, 0, 1};
    const std::string place = (F ? "Line" : "Record") + std::string(" 14 of T1.FEM is no record's");
    for (const auto& [name, added, before] :
         {std::tuple{"ZeroLineAfterSet",
                     record("GSETMEMB", set) + Items{marked("", {0, 0, 0, 0})},
                     "GSETMEMB"},
          std::tuple{"ZeroLineAfterConcept",
                     record("SCONCEPT", {6, 1, 2.5f, 3, 4, 5}) + Items{marked("", {0, 0, 0, 0})},
                     "SCONCEPT"},
          std::tuple{"SetLongerThanItsCount",
                     record("GSETMEMB", {6, 1, 1, 2, 0, 1, 3, 4, 5, 6, 7, 8}),
                     "GSETMEMB"}})
      d.push_back({name,
                   F,
                   added,
                   place,
                   "The record before it, " + std::string(before) + " " +
                     at.substr(0, at.find(" of")) + ","});
  }
  // Unformatted, a set one record short of its count before another set, or before a record of
  // another tool: the record named where a continuation is due is the next header. (Formatted,
  // the line of another tool's record is read as the set's last numbers, as the format reads
  // it: the set's members tell.)
  // A record of the set's own name may also be one of its records, its name written where a
  // continuation's is blank: both are said.
  for (const char* next : {"GSETMEMB", "XUSERREC"})
    d.push_back({std::string("SetOneLineShortBefore") +
                   (next[0] == 'G' ? "AnotherSet" : "AnotherToolsRecord"),
                 false,
                 record("GSETMEMB", {12, 1, 1, 2, 0, 7, 8, 1}) + record(next, {6, 2, 1, 2, 0, 1}),
                 "Record GSETMEMB at record 12 of T1.FEM runs over record 14,",
                 next[0] == 'G' ? "its lines end before its count (12), or record 14 is one of"
                                : "its count (12) would take in that record"});
  d.push_back({"SetOneLineShortAfterFormat24",
               false,
               record("FORMAT24", {2, 24.16f, 0, 0}) +
                 record("GSETMEMB", {12, 1, 1, 2, 0, 7, 8, 1}) +
                 record("GSETMEMB", {6, 2, 1, 2, 0, 1}),
               "Record GSETMEMB at record 13 of T1.FEM runs over record 15,",
               "its lines end before its count (12), or record 15 is one of its own,"});
  // A formatted header of a kind 2 group whose numbers begin like a declaration's (-5, 250) but
  // have no declaration's layout is an ordinary record: the short set after it is still found.
  d.push_back({"ShortSetAfterATableLikeHeader",
               true,
               record("ACFD", {-5, 250, 1, 1}) + set_claiming(2.0e9f),
               "Record GSETMEMB at line 13 of T1.FEM runs over line 15,",
               "its count (2000000000) would take in that record"});
  // Unformatted with a declared record size: the 2000 words of a concept record need records of
  // 1024 and 972 reals; the IEND header, of 6, comes where the second is due.
  d.push_back(
    {"ConceptShortOfItsRealRecords",
     false,
     record("IRECSIZE", {2, 1024, 0, 0}) + record("SCONCEPT", {2000, 1, 0, 0}) + Items{reals(1024)},
     "Record SCONCEPT at record 13 of T1.FEM runs over record 15,",
     "its count (2000) would take in that record"});
  // A set of more reals than its count: the record of reals after them where a header is due.
  d.push_back({"SetOfRealsLongerThanItsCount",
               false,
               record("IRECSIZE", {2, 4, 0, 0}) + record("GSETMEMB", {8, 1, 1, 2}) +
                 Items{reals(4), reals(4)},
               "Record 15 of T1.FEM is no record's header,",
               "The record before it, GSETMEMB at record 13,"});
  // A damaged name holding a control character is no record's name: the place is named with the
  // bytes it holds, in hex. The pipe section before it, ended by the next name, is not blamed.
  d.push_back({"ControlByteInName",
               false,
               set_claiming(2.0e9f) + Items{},
               "Record 12 of T1.FEM holds the bytes 47 53 01 54 4D 45 4D 42 (hex) where",
               "a header begins with a record name of the format (capitals and digits)."});
  d.back().added[0].name = "GS\x01TMEMB";
  return d;
}

class Damaged
  : public RecordShape
  , public ::testing::WithParamInterface<Damage> {};

TEST_P(Damaged, IsRefusedWithTheRecordItsPlaceAndTheFileNamed)
{
  const Damage& c = GetParam();
  write(c.formatted, c.added);
  EXPECT_EQ(load(), -1);
  EXPECT_TRUE(listed(c.first)) << c.first;
  EXPECT_TRUE(listed(c.second)) << c.second;
  EXPECT_TRUE(listed("ERROR FROM READING SUPERELEMENT 1"));
  // The scratch database is as small as the model's: no room was taken for the count.
  EXPECT_LT(folder_bytes(), 4U << 20);
  // No byte of the file's names reaches the listing unless printable.
  for (const std::string& line : listing())
    for (const char ch : line)
      EXPECT_TRUE(static_cast<unsigned char>(ch) >= 32 && static_cast<unsigned char>(ch) < 127)
        << line;
}
INSTANTIATE_TEST_SUITE_P(Model, Damaged, ::testing::ValuesIn(damages()), form_name<Damage>);

// Records of every kind whose counts are checked, with the counts they should have (a set that
// fills its last line and one that does not, a set name, a text, a wall-pressure record, and
// unformatted a concept record in records of a declared size): the model loads in both forms,
// and the set's last member was read.
class Agreeing
  : public RecordShape
  , public ::testing::WithParamInterface<bool> {};

TEST_P(Agreeing, RecordsThatAgreeWithTheirCountsLoad)
{
  const bool F = GetParam();
  Items added =
    record("TDSETNAM", {4, 1, 108, 0}) + Items{text(F ? "        ALLPILES" : "ALLPILES")} +
    record("GSETMEMB", {8, 1, 1, 2, 0, 7, 8, 1}) + record("GSETMEMB", {6, 2, 1, 2, 0, 1}) +
    record("TEXT", {1, 0, 2, 5}) + Items{text(std::string(72, 'A')), text("BBBBB")};
  // I3 = I4 = 1: 6 values, the last two on a line of their own, or unformatted in a record of
  // two reals.
  added = added + (F ? record("BNWALO", {1, 1, 1, 1, 1, 2})
                     : record("BNWALO", {1, 1, 1, 1}) + Items{reals(2)});
  if (!F)
    added = added + record("IRECSIZE", {2, 1024, 0, 0}) + record("SCONCEPT", {1030, 1, 0, 0}) +
            Items{reals(1024), reals(2)};
  write(F, added);
  ASSERT_EQ(load(), 0);
  int ierr = 0;
  interface::GEOSET("", 1, 1, ierr);
  ASSERT_EQ(ierr, 0);
  int ISTAT = -1;
  interface::GEOINS("ALLPILES", 1, 2, ISTAT);
  EXPECT_EQ(ISTAT, 1);
}
INSTANTIATE_TEST_SUITE_P(Model, Agreeing, ::testing::Values(true, false), [](const auto& i) {
  return std::string(i.param ? "Formatted" : "Unformatted");
});

// Files that the reader reads to the writer's data, though a line's count or columns 1-8 say
// otherwise, or a blank line stands where a writer of zero fields blank leaves none (after a
// section's blank last line, after the lines of a record's values): each loads, and its record
// is stored as the clean file's.
struct Readable {
  std::string name;
  bool formatted;
  Items added;               // after the pile's 11 lines
  std::string group;         // the record compared
  std::vector<int> refs;     // its references
  std::vector<float> record; // as the clean file stores it
};
void PrintTo(const Readable& c, std::ostream* os)
{
  *os << c.name << (c.formatted ? "Formatted" : "Unformatted");
}

std::vector<Readable> readables()
{
  const std::vector<float> set{6, 1, 1, 2, 0, 1};
  const std::vector<float> sconcept{6, 1, 2.5f, 3, 4, 5};
  std::vector<Readable> r;
  for (const bool F : {true, false}) {
    // A blank line after a set read by its count: a line of no record, passed over (an empty
    // record on an unformatted file).
    r.push_back({"BlankLineAfterSet",
                 F,
                 record("GSETMEMB", set) + Items{text("")},
                 "GSETMEMB",
                 {1, 1, 2},
                 set});
    // A blank line after a concept record, before the set.
    r.push_back({"BlankLineAfterConcept",
                 F,
                 record("SCONCEPT", sconcept) + Items{text("")} + record("GSETMEMB", set),
                 "SCONCEPT",
                 {1},
                 sconcept});
    // A writer that leaves zero fields blank: a section's last line of zeros written blank before
    // the next record (the box as its zeros written give it), a concept's line of zeros among its
    // count. A blank line after a section's last line, where a header is due, is passed over.
    r.push_back({"SectionsLastLineBlank",
                 F,
                 record("GBOX", {8, 1, 0.02f, 0.6f}) + Items{text("")} + record("GSETMEMB", set),
                 "GBOX",
                 {8},
                 {9, 8, 1, 0.02f, 0.6f, 0, 0, 0, 0}});
    r.push_back(
      {"BlankLineAfterASection",
       F,
       record("GBOX", {8, 1, 0.02f, 0.6f, 0.03f, 0.5f}) + Items{text("")} + record("GSETMEMB", set),
       "GBOX",
       {8},
       {9, 8, 1, 0.02f, 0.6f, 0.03f, 0.5f, 0, 0}});
    // Two blank lines after a section's line: the first its last line of zeros, the second
    // passed over.
    r.push_back(
      {"SectionsLastLineBlankAndABlankLineMore",
       F,
       record("GBOX", {8, 1, 0.02f, 0.6f}) + Items{text(""), text("")} + record("GSETMEMB", set),
       "GBOX",
       {8},
       {9, 8, 1, 0.02f, 0.6f, 0, 0, 0, 0}});
    // A truss's references, whole, then a blank line and a line more: the blank line after the
    // lines their values fill, four zeros of a continuation more, moves none of them.
    r.push_back({"TrussReferencesThenABlankLineAndALineMore",
                 F,
                 record("GELMNT1", {502, 2, 10, 0, 1, 2}) +
                   record("GELREF1", {2, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}) + Items{text("")} +
                   record("", {0.5f, 0, 0, 0}),
                 "GELREF1",
                 {2},
                 {21, 2, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0, 0, 0}});
    Items concepts = record("SCONCEPT", {10, 1, 2.5f, 3, 0, 0, 0, 0, 4, 5});
    concepts[1] = text("");
    r.push_back({"ConceptsLineOfZerosBlank",
                 F,
                 concepts,
                 "SCONCEPT",
                 {1},
                 {10, 1, 2.5f, 3, 0, 0, 0, 0, 4, 5}});
    // A 24-digit file: the record as a 16-digit one stores it.
    r.push_back({"SetAfterFormat24",
                 F,
                 record("FORMAT24", {2, 24.16f, 0, 0}) + record("GSETMEMB", set),
                 "GSETMEMB",
                 {1, 1, 2},
                 set});
  }
  // Unformatted lines of 24 characters of a date record that begin as headers do ("DATE    ",
  // "TEXT    "): text all the same, printable characters where a header holds four reals.
  r.push_back({"DateLinesOf24CharactersThatBeginWithAName",
               false,
               record("DATE", {1, 0, 2, 72}) +
                 Items{text("DATE    16 DECEMBER 2026"), text("TEXT    OF THE MODEL RUN")} +
                 record("GSETMEMB", set),
               "GSETMEMB",
               {1, 1, 2},
               set});
  // A set of 1505 words in records of reals of the declared size, up to two of them, longer
  // than the copy's buffer of 1152 words from 1153 on: each read whole. Its rest comes in one
  // piece longer than everything before it (the header's 4 words, or the first 1152 values), so
  // that the record's room must grow to the words that came, its last member with them.
  for (const int size : {1024, 1148, 1152, 1153, 2048})
    r.push_back({"SetInRecordsOf" + std::to_string(size) + "Reals",
                 false,
                 in_records_of(size, "GSETMEMB", long_set()),
                 "GSETMEMB",
                 {1, 1, 2},
                 long_set()});
  // A formatted kind 2 header whose numbers begin like a table declaration's (-5, 250) without
  // its layout: an ordinary record, and the set after it is read.
  r.push_back({"SetAfterATableLikeHeader",
               true,
               record("ACFD", {-5, 250, 1, 1}) + record("GSETMEMB", set),
               "GSETMEMB",
               {1, 1, 2},
               set});
  // A set whole before a record of another tool: the other record is read by its count too.
  r.push_back({"SetBeforeAnotherToolsRecord",
               true,
               record("GSETMEMB", set) + record("XUSERREC", {6, 1, 2, 3, 4, 5}),
               "GSETMEMB",
               {1, 1, 2},
               set});
  // Columns 1-8 of a line of a record read by its count are not read: a sign, a star or a digit
  // there leaves the numbers as they are.
  for (const char* mark : {"+", "*", "1", "1A"})
    r.push_back({std::string("Mark") +
                   (mark[0] == '+'   ? "Plus"
                    : mark[0] == '*' ? "Star"
                    : mark[1] == 'A' ? "DigitThenCapital"
                                     : "Digit") +
                   "InColumns1To8",
                 true,
                 Items{record("GSETMEMB", {10, 1, 1, 2})[0],
                       marked(mark, {0, 1, 7, 8}),
                       marked(mark, {9, 10, 0, 0})},
                 "GSETMEMB",
                 {1, 1, 2},
                 {10, 1, 1, 2, 0, 1, 7, 8, 9, 10}});
  return r;
}

class Read
  : public RecordShape
  , public ::testing::WithParamInterface<Readable> {};

TEST_P(Read, LoadsWithTheCleanFilesRecord)
{
  const Readable& c = GetParam();
  write(c.formatted, c.added);
  ASSERT_EQ(load(), 0);
  EXPECT_EQ(c.group.starts_with("GBOX") ? section(c.group, c.refs[0]) : stored(c.group, c.refs),
            c.record);
}
INSTANTIATE_TEST_SUITE_P(Model, Read, ::testing::ValuesIn(readables()), form_name<Readable>);

// A wall-pressure record longer than the copy's buffer (1152 words): I3 = 9, I4 = 150 give
// 1505 words. Formatted, its rest is read by its count, no value lost where the first piece
// ends (a line read in part once lost its last number); unformatted, its values are one record,
// read as far as the first piece takes them (the rest is passed over, as the reader has always
// done), the record stored with the room of its length.
class LongWall
  : public RecordShape
  , public ::testing::WithParamInterface<bool> {};

TEST_P(LongWall, IsStoredWithItsLength)
{
  const bool F = GetParam();
  {
    std::vector<float> want{1505, 1, 7, 9, 150};
    for (int k = 1; k <= 1500; ++k)
      want.push_back(static_cast<float>(k % 89));
    std::vector<float> values(want.begin() + 5, want.end());
    Items added = record("BNWALO", std::vector<float>(want.begin() + 1, want.end()));
    if (!F) {
      added = record("BNWALO", {1, 7, 9, 150});
      added.push_back({Item::REALS, "", {}, "", values});
    }
    write(F, added);
    ASSERT_EQ(load(), 0);
    if (F) {
      EXPECT_EQ(stored("BNWALO", {1, 7}), want);
    } else {
      const std::vector<float> got = stored("BNWALO", {1, 7}, 1152);
      EXPECT_EQ(got, std::vector<float>(want.begin(), want.begin() + 1152));
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Model, LongWall, ::testing::Values(true, false), [](const auto& i) {
  return std::string(i.param ? "Formatted" : "Unformatted");
});

// Records of reals of an unformatted file are read whole, and the copy holds one of up to 2^20
// reals (4 MB): a set of 2^20 + 4 words in records of 2^20 reals loads, its last member read;
// one of 2^20 + 5 words in records of 2^20 + 1 is refused, the record, its place, the file and
// the record size named.
TEST_F(RecordShape, RecordsOfRealsAreHeldUpToTheirBound)
{
  constexpr int MOST = 1 << 20;
  const std::vector<float> at = long_set(MOST + 4);
  write(false, in_records_of(MOST, "GSETMEMB", at));
  ASSERT_EQ(load(), 0);
  EXPECT_EQ(stored("GSETMEMB", {1, 1, 2}, MOST + 4), at);

  write(false, in_records_of(MOST + 1, "GSETMEMB", long_set(MOST + 5)));
  EXPECT_EQ(load(), -1);
  EXPECT_TRUE(listed("     Record GSETMEMB at record         13 comes in records of    1048577 "
                     "reals (IRECSIZE); the copy holds    1048576."));
  EXPECT_TRUE(listed("     File: T1.FEM"));
  EXPECT_TRUE(listed("ERROR FROM READING SUPERELEMENT 1"));
}

// A name-and-description record of one name line of 0 characters: the reader takes the line
// whole from column 1 (as a line of a text record), so a name written there is read.
TEST_F(RecordShape, ANameLineOfNoCountIsReadFromColumnOne)
{
  write(true,
        record("TDSETNAM", {4, 1, 100, 0}) + Items{text("ALLPILES")} +
          record("GSETMEMB", {6, 1, 1, 2, 0, 1}));
  ASSERT_EQ(load(), 0);
  EXPECT_EQ(stored("GSETMEMB", {1, 1, 2}), (std::vector<float>{6, 1, 1, 2, 0, 1}));
}

// A value that is not finite in the second piece of a concept record longer than the copy's
// buffer (1152 words) is refused as one in the first piece is, the record named; formatted, the
// field is no number and its line is named.
TEST_F(RecordShape, AValueNotFiniteInALaterPieceIsRefused)
{
  for (const bool F : {true, false}) {
    SCOPED_TRACE(F ? "formatted" : "unformatted");
    std::vector<float> sconcept = counted(2000, 1, 1996);
    sconcept[1499] = std::numeric_limits<float>::quiet_NaN(); // word 1500
    Items added = record("SCONCEPT", sconcept);
    write(F, added);
    EXPECT_EQ(load(), -1);
    // Word 1500 is on line 12 + (1500 - 1) / 4 = 386; the record is named by its header's.
    EXPECT_TRUE(listed(F ? "Record SCONCEPT at line 12 of T1.FEM holds a field that is no real"
                         : "Record SCONCEPT at record 12 of T1.FEM holds a value that is not "
                           "finite."));
    EXPECT_TRUE(!F || listed("in line 386."));
    EXPECT_TRUE(F || listed("*** ERROR RETURN FROM PREM73, ERROR FLAG = -7315"));
    EXPECT_TRUE(listed("ERROR FROM READING SUPERELEMENT 1"));
  }
}

// A line with text in its number fields where a header is due (after a set read by its count)
// is named by its line and the file, with the record before it; after a record of counted
// continuations (a pipe section) it is one of them, and the record is named.
TEST_F(RecordShape, ALineOfNoRecordWithTextIsNamed)
{
  write(true, record("GSETMEMB", {6, 1, 1, 2, 0, 1}) + Items{text("        not a number")});
  EXPECT_EQ(load(), -1);
  EXPECT_TRUE(listed("Line 14 of T1.FEM is no record's header, where one is due."));
  EXPECT_TRUE(listed("The record before it, GSETMEMB at line 12,"));
  EXPECT_TRUE(listed("ERROR FROM READING SUPERELEMENT 1"));
}

// Text in the number fields of a pipe section's continuation: the section is named by its
// header's line (11), the field by its own (12).
TEST_F(RecordShape, AContinuationWithTextNamesItsRecord)
{
  write(true, Items{text("        not a number")});
  EXPECT_EQ(load(), -1);
  EXPECT_TRUE(listed("Record GPIPE at line 11 of T1.FEM holds a field that is no real number"));
  EXPECT_TRUE(listed("in line 12."));
  EXPECT_TRUE(listed("ERROR FROM READING SUPERELEMENT 1"));
}

// A record for a key the model already holds, in a type of one record a key, and what the load
// does with it (REFUSED: the record and its line (record) of T1.FEM, as its message opens).
struct Repeat {
  std::string name;
  bool formatted;
  Items added; // after the pile's 11 lines
  std::string refused;
  std::vector<float> concept_words{}; // read: the words of concept 1 as the first gave them
  std::string key = "1";
  std::string first_at{}; // the first record's line (record), where the message names it
};
void PrintTo(const Repeat& c, std::ostream* os)
{
  *os << c.name << (c.formatted ? "Formatted" : "Unformatted");
}

// A concept record of L words (2000: longer than the copy's buffer, it comes in pieces), its
// values 1 .. L - 4 but word AT, which holds VALUE.
std::vector<float> concept_words(int AT = 0, float VALUE = 0, float L = 2000)
{
  std::vector<float> w = counted(L, 1, static_cast<std::size_t>(L) - 4);
  if (AT > 0)
    w[static_cast<std::size_t>(AT - 1)] = VALUE;
  return w;
}

std::vector<Repeat> repeats()
{
  std::vector<Repeat> r;
  for (const bool F : {true, false}) {
    const Items set_name = record("TDSETNAM", {4, 1, 108, 0});
    const auto name = [&](const char* TEXT) {
      return Items{text(std::string(F ? "        " : "") + TEXT)};
    };
    const Items legs = set_name + name("ALLPILES");
    const Items first = record("SCONCEPT", concept_words());
    const auto again = [&](const std::vector<float>& W) { return first + record("SCONCEPT", W); };
    const std::vector<Repeat> cases = {
      {"ConceptAgain", F, again(concept_words()), "", concept_words()},
      {"ConceptAgainWithNegativeZero", F, again(concept_words(101, -0.0f)), "", concept_words()},
      {"SetNameAgain", F, legs + legs, ""},
      // Another tool's record, which the database keys by its second word only as a guess.
      {"AnotherToolsRecordOtherwise",
       F,
       record("XUSERREC", {4, 1, 2, 3}) + record("XUSERREC", {4, 1, 5, 3}),
       ""},
      // Words that differ in the first piece, in a later one (the rest read past is compared),
      // in the length; a set's other name; an element of other nodes.
      {"ConceptOtherInItsFirstPiece", F, again(concept_words(10, 500)), "SCONCEPT at 512"},
      {"ConceptOtherInALaterPiece", F, again(concept_words(1500, 500)), "SCONCEPT at 512"},
      {"ConceptLonger", F, again(concept_words(0, 0, 2004)), "SCONCEPT at 512"},
      {"SetNameOther", F, legs + set_name + name("ALLLEGS"), "TDSETNAM at 14", {}, "1", "12"},
      {"UnitVectorOther",
       F,
       record("GUNIVEC", {1, 0, 0, 1}) + record("GUNIVEC", {1, 0, 1, 0}),
       "GUNIVEC at 13",
       {},
       "1",
       "12"},
      {"ElementOtherNodes",
       F,
       record("GELMNT1", {501, 1, 15, 0, 2, 1}),
       "GELMNT1 at 12",
       {},
       "1",
       "6"},
    };
    r.insert(r.end(), cases.begin(), cases.end());
  }
  // A group of two references whose table the file declares (load case 1, element 5): only an
  // unformatted file declares the table of a group the datatype table holds.
  r.push_back({"SuperelementLoadOther",
               false,
               record("BSELL", {-4, 22, 2, 9}) + record("BSELL", {1, 5, 7, 0}) +
                 record("BSELL", {1, 5, 8, 0}),
               "BSELL at 14",
               {},
               "1, 5"});
  return r;
}

class Repeated
  : public RecordShape
  , public ::testing::WithParamInterface<Repeat> {};

// The same record again loads, the first kept; other words are refused with the record, its
// place and the key named, wherever they differ: concept 1, set 1, internal element 1, load case
// 1 on element 5.
TEST_P(Repeated, LoadsOnlyWhenItsRecordRepeats)
{
  const Repeat& c = GetParam();
  write(c.formatted, c.added);
  if (c.refused.empty()) {
    EXPECT_EQ(load(), 0);
    if (!c.concept_words.empty()) {
      EXPECT_EQ(stored("SCONCEPT", {1}), c.concept_words);
    }
    return;
  }
  EXPECT_EQ(load(), -1);
  std::string first = "Record " + c.refused + " of T1.FEM gives key " + c.key + " again:";
  first.insert(first.find(" at ") + 4, c.formatted ? "line " : "record ");
  EXPECT_TRUE(listed(first)) << first;
  const std::string type = c.refused.substr(0, c.refused.find(' '));
  const std::string held = c.first_at.empty()
                             ? "a " + type + " record before it holds key "
                             : "the record " + type + " at " + (c.formatted ? "line " : "record ") +
                                 c.first_at + " holds key ";
  EXPECT_TRUE(listed(held + c.key + " with other values.")) << held;
  EXPECT_TRUE(listed("ERROR FROM READING SUPERELEMENT 1"));
}
INSTANTIATE_TEST_SUITE_P(Model, Repeated, ::testing::ValuesIn(repeats()), form_name<Repeat>);

// A second record for the number of a first, in each type of one record a number that holds no
// text: IDENT (by its superelement type), every type to which the record directory gives a
// section key, and a material. SAME: the first's words again.
struct Twice {
  std::string name;
  bool formatted;
  std::string type;
  bool same;
};
void PrintTo(const Twice& c, std::ostream* os)
{
  *os << c.name << (c.formatted ? "Formatted" : "Unformatted");
}

std::vector<Twice> twice_cases()
{
  std::vector<std::string> types{"IDENT", "MISOSEL"};
  interface::toolkit::DirEntry e;
  for (int IOPT = 1; e.ierr != 1 && IOPT <= interface::toolkit::QEFDIR_SLOTS + 1; IOPT = 2) {
    interface::toolkit::directory_entry(IOPT, e);
    if (e.ierr == 0 && e.ltext == 0 && e.keytxt[0].trimmed() == "SECT")
      types.emplace_back(e.name.trimmed());
  }
  interface::toolkit::reset_directory();
  std::vector<Twice> c;
  for (const bool F : {true, false})
    for (const std::string& t : types)
      for (const bool same : {true, false})
        c.push_back({t + (same ? "Again" : "Other"), F, t, same});
  return c;
}

class GivenTwice
  : public RecordShape
  , public ::testing::WithParamInterface<Twice> {};

// The first at line (record) 12, the second after it (IDENT's first is the pile's own, at 1):
// the same words load; other words (a value of the section, a level) are refused naming both.
// A section holds the values the geometry lookup reads of its type.
TEST_P(GivenTwice, LoadsOnlyWhenTheFirstRepeats)
{
  const Twice& c = GetParam();
  const bool ident = c.type == "IDENT";
  std::vector<float> first =
    ident ? std::vector<float>{1, 1, 0, 0} : std::vector<float>{8, 0.5f, 0.6f, 0.05f};
  const std::map<std::string, std::size_t> read = {
    {"GIORH", 7}, {"GUSYI", 9}, {"GCHAN", 5}, {"GBOX", 6}, {"GLSEC", 5}};
  if (const auto it = read.find(c.type); it != read.end())
    first.resize(it->second, 0.1f);
  const std::string second_at = std::to_string(12 + (first.size() + 3) / 4);
  std::vector<float> second = first;
  if (!c.same)
    second[ident ? 0 : 2] = ident ? 2.0f : 0.7f;
  write(c.formatted, (ident ? Items{} : record(c.type, first)) + record(c.type, second));
  if (c.same) {
    EXPECT_EQ(load(), 0);
    return;
  }
  EXPECT_EQ(load(), -1);
  const std::string unit = c.formatted ? "line " : "record ";
  const std::string key = ident ? "1" : "8";
  EXPECT_TRUE(listed("Record " + c.type + " at " + unit + (ident ? "12" : second_at) +
                     " of T1.FEM gives key " + key + " again:"));
  EXPECT_TRUE(listed("holds key " + key + " with other values."));
  // The database keeps these without a key: the first is found by the copy, and named.
  if (ident || c.type == "GPIPE" || c.type == "GBEAMG" || c.type == "GLSECR" ||
      c.type == "MISOSEL") {
    EXPECT_TRUE(listed("the record " + c.type + " at " + unit + (ident ? "1" : "12") +
                       " holds key " + key + " with other values."));
  }
  EXPECT_TRUE(listed("ERROR FROM READING SUPERELEMENT 1"));
}
INSTANTIATE_TEST_SUITE_P(Model, GivenTwice, ::testing::ValuesIn(twice_cases()), form_name<Twice>);

// A header the database cannot store (a set of no words, a set of its length word alone, an
// internal node number beyond its tables, a hierarchy reference 0) is named with what in it the
// database refuses, without the database's own lines, and the intact record before it is not
// blamed; nor is it for a header of a name of no record of the format (a small letter, an
// underscore). '#' in a line stands for the
// place's word, "line" or "record" (capitalised at the line's start).
struct OwnFault {
  std::string name;
  bool formatted;
  Items added; // after the pile's 11 lines
  std::string first;
  std::string second;
};
void PrintTo(const OwnFault& c, std::ostream* os)
{
  *os << c.name << (c.formatted ? "Formatted" : "Unformatted");
}

//! The RSUPTRAN record of the identity, of WORDS words (its length word among them): its 18,
//! cut or followed by zeros.
std::vector<float> placement_of(int WORDS)
{
  std::vector<float> w{
    static_cast<float>(WORDS), 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  w.resize(static_cast<std::size_t>(WORDS), 0.0f);
  return w;
}

const std::string PLACEMENT_WORDS =
  "an RSUPTRAN record holds 18 words, its transformation in words 3 to 18.";

std::vector<OwnFault> own_faults()
{
  // The message module wraps its lines at 80 columns: "in the model's database:" is kept whole,
  // on the next line where the first cannot hold it.
  const std::string refused = " 12 of T1.FEM cannot be stored";
  const std::string foreign = "is no record name of the format (capitals and digits).";
  std::vector<OwnFault> c;
  for (const bool F : {true, false}) {
    const std::string at = F ? " at line" : " at record";
    const std::string place = F ? "Line" : "Record";
    const std::vector<OwnFault> cases = {
      // A length of 0: the reader refuses it as no count of words, the value as written.
      {"SetOfNoWords",
       F,
       record("GSETMEMB", {0, 1, 1, 2}),
       "Record GSETMEMB" + at + " 12 of T1.FEM gives its length",
       std::string("(word 1) as ") + (F ? "0.00000000E+00:" : "0.0E+00:")},
      {"SetOfItsLengthAlone",
       F,
       record("GSETMEMB", {1, 1, 1, 2}),
       "Record GSETMEMB" + at + refused,
       "its length 1 leaves no room for its key (word 2)."},
      {"HugeInternalNodeNumber",
       F,
       record("GNODE", {103, 2.0e9f, 6, 0}),
       "Record GNODE" + at + refused,
       "its key 2000000000 (word 3) is beyond the largest its tables hold."},
      {"HierarchyReferenceZero",
       F,
       record("HIERARCH", {8, 0, 1, 0, 1, 0, 1, 0}),
       "Record HIERARCH" + at + refused,
       "its key 0 (word 2) is below 1."},
      {"SmallLetters",
       F,
       record("xuserrec", {4, 1, 2, 3}),
       place + " 12 of T1.FEM holds the name xuserrec where a header is due:",
       "xuserrec " + foreign},
      {"Underscore",
       F,
       record("X_USER", {4, 1, 2, 3}),
       place + " 12 of T1.FEM holds the name X_USER where a header is due:",
       "X_USER " + foreign},
      // An RSUPTRAN of another length than 18, in the file of a one-file top: read over, or,
      // where a hierarchy placed the file, a system error of the geometry access (status 1) for
      // 19 and 20 words, which fill its five lines as 18 do.
      {"PlacementOf19Words",
       F,
       record("RSUPTRAN", placement_of(19)),
       "Record RSUPTRAN" + at + " 12 of T1.FEM gives its length (word 1) as 19:",
       PLACEMENT_WORDS},
      {"PlacementOf20Words",
       F,
       record("RSUPTRAN", placement_of(20)),
       "Record RSUPTRAN" + at + " 12 of T1.FEM gives its length (word 1) as 20:",
       PLACEMENT_WORDS},
      {"PlacementOf17Words",
       F,
       record("RSUPTRAN", placement_of(17)),
       "Record RSUPTRAN" + at + " 12 of T1.FEM gives its length (word 1) as 17:",
       PLACEMENT_WORDS},
    };
    c.insert(c.end(), cases.begin(), cases.end());
  }
  return c;
}

class OwnFaults
  : public RecordShape
  , public ::testing::WithParamInterface<OwnFault> {};

TEST_P(OwnFaults, AreNamedWithoutTheRecordBeforeIt)
{
  const OwnFault& c = GetParam();
  write(c.formatted, c.added);
  EXPECT_EQ(load(), -1);
  EXPECT_TRUE(listed(c.first)) << c.first;
  EXPECT_TRUE(listed(c.second)) << c.second;
  EXPECT_FALSE(listed("The record before it"));
  EXPECT_FALSE(listed("Record before it: IDGR:"));
  // Nor are the database's own lines written, before it or after it.
  for (const char* own : {"Reference is zero",
                          "Record is empty or destroyed",
                          "Maximum reference value",
                          "Pointer table error",
                          "ERROR RETURN FROM PRES73"})
    EXPECT_FALSE(listed(own)) << own;
}
INSTANTIATE_TEST_SUITE_P(Model, OwnFaults, ::testing::ValuesIn(own_faults()), form_name<OwnFault>);

// Formatted, a line where a header is due (after a set, read by its count) that is blank but for
// one character in column 9 is no header: refused with the set, whose count may be the cause.
// (After a record of continuations, such as the pipe section, it is one of its continuations.)
TEST_F(RecordShape, ALineBlankButForColumn9IsNoHeader)
{
  write(true, record("GSETMEMB", {6, 1, 1, 2, 0, 1}) + Items{text("        1")});
  EXPECT_EQ(load(), -1);
  EXPECT_TRUE(listed("Line 14 of T1.FEM is no record's header, where one is due."));
  EXPECT_TRUE(listed("The record before it, GSETMEMB at line 12,"));
}

} // namespace

} // namespace interface_model_record_shape_test
