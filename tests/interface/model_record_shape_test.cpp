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
// of no record of the format is named as such. Neither blames the record before it. The first
// line of a refusal the reader makes (a count that runs over the next header) or the copy makes
// of a blank line that may move the values read a line on (in a section, in an element's
// references, the first of two, their lists' line included, in a transformation of its own
// count; in references, the check of the references makes it), given with the readings the
// program would read, or that follows it (a field that is no
// number, a whole number without its point, references short of their words after an earlier
// record's blank line, a list's fraction in references before their element) is the one that
// names the record, its place and the file, none of the reader's own lines before or after it;
// the line on a whole number written without its point follows only such a field, and the
// refusals wrap without leaving a word alone on a line, however long the file's name. A count
// (word 1) that is no whole number is refused at its header with the value as written, and an
// RSUPTRAN of another length than 18 where it is copied.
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

namespace interface_model_record_shape_test {

namespace {

namespace fs = std::filesystem;

constexpr int UNIT = 4;
constexpr int WRITE_UNIT = 41;

//! One line of a formatted model file, or one record of an unformatted one: a header or
//! continuation (name and four numbers), a text line, or (unformatted only) a record of reals.
struct Item {
  enum Kind { NUMBERS, TEXT, REALS } kind = NUMBERS;
  std::string name; // blank on a continuation
  std::array<float, 4> v{};
  std::string text;
  std::vector<float> reals;
};
using Items = std::vector<Item>;

//! A record of VALUES as the interface format lays it out: a header and continuations of four.
Items record(std::string_view NAME, const std::vector<float>& VALUES)
{
  Items out;
  for (std::size_t k = 0; k < VALUES.size() || k == 0; k += 4) {
    Item it;
    it.name = k == 0 ? std::string(NAME) : "";
    for (std::size_t j = k; j < k + 4 && j < VALUES.size(); ++j)
      it.v[j - k] = VALUES[j];
    out.push_back(it);
  }
  return out;
}

Item text(std::string_view LINE)
{
  return {Item::TEXT, "", {}, std::string(LINE), {}};
}

Item reals(std::size_t N)
{
  return {Item::REALS, "", {}, "", std::vector<float>(N, 1.0f)};
}

//! A continuation line of V with MARK in columns 1-8 (formatted files only).
Item marked(std::string_view MARK, std::array<float, 4> V)
{
  return {Item::NUMBERS, std::string(MARK), V, "", {}};
}

Items operator+(Items A, const Items& B)
{
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

//! The one-pile model of the interface example (11 lines), before the records under test.
Items pile()
{
  return record("IDENT", {1, 1, 0, 0}) + record("GNODE", {101, 1, 6, 0}) +
         record("GNODE", {102, 2, 6, 0}) + record("GCOORD", {1, 0, 0, -100}) +
         record("GCOORD", {2, 0, 0, 10}) + record("GELMNT1", {501, 1, 15, 0, 1, 2}) +
         record("GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}) +
         record("GPIPE", {7, 0.9f, 1.0f, 0.05f});
}

class RecordShape : public model_test::ModelTest {
protected:
  void SetUp() override
  {
    ModelTest::SetUp();
    input::EXECTL.IMODE = 1;
  }

  //! Writes the pile with ADDED and an IEND as T1.FEM in the given form. Formatted, the lines
  //! after a "FORMAT24" record have numbers of 24 digits.
  void write(bool FORMATTED, const Items& ADDED)
  {
    const Items all = pile() + ADDED + record("IEND", {4, 0, 0, 0});
    if (FORMATTED) {
      std::ofstream out(dir_ / "T1.FEM");
      bool wide = false;
      for (const Item& it : all) {
        if (it.kind == Item::TEXT) {
          out << it.text << '\n';
          continue;
        }
        if (wide) {
          std::array<char, 104> line{};
          ASSERT_EQ(platform::write_internal(platform::Chars(line.data(), 104),
                                             "(A8,1P,4E24.16)",
                                             platform::FixedText<8>(it.name),
                                             std::span<const float>(it.v)),
                    0);
          out << std::string_view(line.data(), line.size()) << '\n';
        } else {
          std::array<char, 72> line{};
          platform::edit_a8_1p4e16_8(platform::FixedText<8>(it.name).view(), it.v, line);
          out << std::string_view(line.data(), line.size()) << '\n';
        }
        wide = wide || it.name == "FORMAT24";
      }
      ASSERT_TRUE(out.good());
      return;
    }
    platform::OpenSpec spec;
    spec.file = (dir_ / "T1.FEM").string();
    spec.status = platform::OpenStatus::REPLACE;
    spec.formatted = false;
    ASSERT_EQ(platform::open(WRITE_UNIT, spec), 0);
    for (const Item& it : all) {
      int ios = 0;
      if (it.kind == Item::TEXT) {
        const std::array<platform::Bytes, 1> rec{platform::Bytes{it.text.data(), it.text.size()}};
        ios = platform::write_unformatted(WRITE_UNIT, rec);
      } else if (it.kind == Item::REALS) {
        const std::array<platform::Bytes, 1> rec{
          platform::as_bytes_of(std::span<const float>(it.reals))};
        ios = platform::write_unformatted(WRITE_UNIT, rec);
      } else {
        const platform::FixedText<8> name(it.name);
        const std::array<platform::Bytes, 2> rec{
          platform::Bytes{name.data(), 8}, platform::as_bytes_of(std::span<const float>(it.v))};
        ios = platform::write_unformatted(WRITE_UNIT, rec);
      }
      ASSERT_EQ(ios, 0);
    }
    ASSERT_EQ(platform::close(WRITE_UNIT), 0);
  }

  //! Loads T1.FEM (PREFIX + T1.FEM) as the top of the hierarchy; GEOSIN's status.
  int load(std::string_view PREFIX = "")
  {
    int ierr = 0;
    interface::GEOSIN(PREFIX, 1, 1, UNIT, ierr);
    return ierr;
  }

  //! The lines of the first refusal written since the last look at the listing: from its line
  //! marked "** " to the load's own "ERROR FROM READING SUPERELEMENT", each without its indent,
  //! its mark and its trailing blanks.
  std::vector<std::string> refusal()
  {
    std::vector<std::string> out;
    for (const std::string& l : new_lines()) {
      const std::size_t from = l.find_first_not_of(' ');
      if (from == std::string::npos)
        continue;
      if (out.empty() && l.compare(from, 3, "** ") != 0)
        continue;
      if (l.find("ERROR FROM READING SUPERELEMENT") != std::string::npos)
        break;
      std::string text = l.substr(out.empty() ? from + 3 : from);
      text.erase(text.find_last_not_of(' ') + 1);
      out.push_back(text);
    }
    return out;
  }

  //! The record of GROUP with the references REFS that the load stored with the top, its length
  //! word first; empty when there is none.
  //! At most MAXW words (7304 accepted).
  std::vector<float> stored(std::string_view GROUP, const std::vector<int>& REFS, int MAXW = 8192)
  {
    int ierr = 0;
    interface::select_top(ierr);
    std::vector<float> buf(static_cast<std::size_t>(MAXW));
    int NW = 0;
    helvik::GRES73(GROUP, NW, REFS, static_cast<int>(REFS.size()), buf, MAXW, ierr);
    if ((ierr != 0 && ierr != 7304) || NW < 1)
      return {};
    buf.resize(static_cast<std::size_t>(NW));
    return buf;
  }

  //! The section record of kind GROUP (GBOX, GPIPE, ...) and geometry number NUMBER that the
  //! load stored with the top, as the geometry lookup finds it (the database keeps sections in
  //! sequence, without a key); empty when there is none.
  std::vector<float> section(std::string_view GROUP, int NUMBER)
  {
    int ierr = 0;
    interface::select_top(ierr);
    std::array<float, 64> buf{};
    int NW = 0;
    platform::FixedText<8> kind;
    interface::QEFSEC(GROUP, NUMBER, kind, NW, buf, static_cast<int>(buf.size()));
    return std::vector<float>(buf.begin(), buf.begin() + std::clamp(NW, 0, 64));
  }

  //! The bytes of the files in the test's folder.
  std::uintmax_t folder_bytes()
  {
    std::uintmax_t bytes = 0;
    for (const auto& e : fs::directory_iterator(dir_ / ""))
      bytes += e.is_regular_file() ? e.file_size() : 0;
    return bytes;
  }
};

// A case's name with the form of its file.
template<class CASE>
std::string form_name(const ::testing::TestParamInfo<CASE>& I)
{
  return I.param.name + (I.param.formatted ? "Formatted" : "Unformatted");
}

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

// The set record of the hostile file: 448 bytes unformatted, a length of 2e9 words that once
// filled 8 GB of scratch space, 1e8 words 0.4 GB.
Items set_claiming(float L)
{
  return record("GSETMEMB", {L, 1, 1, 2, 1});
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
      return std::string("Its header gives ") + GIVES + " " + WHAT + "; the file holds " +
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

// Refusals whose first line once was the reader's or the load stage's own, naming no file or
// record: each is now refused as the file is read, its first line naming the record, its line
// (record) and the file, its second saying what is wrong (FIRST, SECOND; "{12/12}" the place as
// model_test::placed writes it). A set's or a transformation's count that runs over the next
// header (formatted a line, unformatted a record, of a record's name where its values are due); a
// set name's lines without their header after a pipe section; a wholly blank line within an
// element's references, the first of two, or among the lists of references written before or
// after their element, refused as the references are checked (CHECKED), once the element and the
// records their numbers name are known; the
// blank line after an earlier record, which leaves references cut short of their words read as
// they are; an element type written without its decimal point, a list's fraction in references
// before their element; a set's count written with a fraction.
struct FirstLines {
  std::string name;
  bool formatted;
  Items added; // after the pile's 11 lines
  std::string first;
  std::string second;   // empty: the first line alone
  bool checked = false; // refused by the check of the references, after the file is read
};
void PrintTo(const FirstLines& c, std::ostream* os)
{
  *os << c.name << (c.formatted ? "Formatted" : "Unformatted");
}

std::vector<FirstLines> first_lines()
{
  // An occurrence's transformation one line short (its last two words), before a node.
  const std::vector<float> rsuptran{18, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0};
  // An element's references (element 2's, whose GELMNT1 record follows them), a blank line (an
  // empty record) inserted after their header; a box section's, before its second line.
  Items gelref1 = record("GELREF1", {2, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0});
  gelref1.insert(gelref1.begin() + 1, text(""));
  Items gbox = record("GBOX", {8, 1, 0.02f, 0.6f, 0.03f, 0.5f, 0, 0});
  gbox.insert(gbox.begin() + 1, text(""));
  // An occurrence's transformation, of its own count, a blank line inserted before its line 3:
  // its last line where a header is due, and its one reading the blank line removed.
  const std::vector<float> identity{18, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Items transformation = record("RSUPTRAN", identity);
  transformation.insert(transformation.begin() + 2, text(""));
  // References whose word 12 asks for a list (one value a node: 2 of element 2's beam), a blank
  // line inserted before the list's line: their 14 values fill 4 lines. The same of an element
  // whose GELMNT1 record comes after them (element 2, of no record): the list's length not known,
  // each list taken as one value.
  Items listed = record("GELREF1", {2, 0, 0, 0, 0, 0, 0, 0, 7, 0, -1, 0, 0, 0, 0, 0});
  listed.insert(listed.begin() + 3, text(""));
  Items before_element = record("GELREF1", {2, 0, 0, 0, 0, 0, 0, 0, 7, 0, -1, 0, 0, 0, 0, 0});
  before_element.insert(before_element.begin() + 3, text(""));
  // Element 2's, of element type 15 (two nodes), after its references.
  const Items element = record("GELMNT1", {502, 2, 15, 0, 1, 2});
  // References before their element asking for three lists (geometry 7, 7; fixation 0, 0;
  // eccentricity 5, 5): words 14-19 on lines 4 and 5, a blank line inserted before line 5. Its
  // values fill 5 lines, each list taken as one value 4: the blank line stands beyond those 4,
  // and read as zeros the record would load, its ends of eccentricity none.
  Items among_lists =
    record("GELREF1", {2, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, 0, 7, 7, 0, 0, 5, 5, 0, 0});
  among_lists.insert(among_lists.begin() + 4, text(""));
  among_lists = among_lists + element + record("GECCEN", {5, 0.5f, 0.25f, 0});
  // References of one continuation more, a blank line inserted after their header and another
  // before their last line: the first is the one named.
  Items two_blank = record("GELREF1", {2, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0.5f, 0, 0, 0});
  two_blank.insert(two_blank.begin() + 3, text(""));
  two_blank.insert(two_blank.begin() + 1, text(""));
  // A blank line after the pipe section, then a truss (element type 10) and its references cut
  // after their line 2: the blank line is the section's, none of the references' zeros.
  const Items cut_after_blank = Items{text("")} + record("GELMNT1", {502, 2, 10, 0, 1, 2}) +
                                record("GELREF1", {2, 0, 0, 0, 0, 0, 0, 0});
  std::vector<FirstLines> c;
  for (const bool F : {true, false}) {
    const std::string line = F ? "line" : "record";
    c.push_back({"RsuptranOneLineShort",
                 F,
                 record("RSUPTRAN", rsuptran) + record("GNODE", {103, 3, 6, 0}),
                 "Record RSUPTRAN {12/12} of T1.FEM runs over " + line + " 16, which is a",
                 "its count (18) would take in that record: its lines end before it."});
    c.push_back({"SetsLastLineMissingBeforeIend",
                 F,
                 record("GSETMEMB", {8, 1, 1, 2}),
                 "Record GSETMEMB {12/12} of T1.FEM runs over " + line + " 13, which is an",
                 "its count (8) would take in that record: its lines end before it."});
    c.push_back({"BlankLineWithinAnElementsReferences",
                 F,
                 gelref1 + element,
                 F ? "Record GELREF1 at line 12 of T1.FEM holds a blank line, line 13, and"
                   : "Record GELREF1 at record 12 of T1.FEM holds an empty record, record 13,",
                 F ? "without line 13, words 10-13 read 7 0 0 0: remove line 13."
                   : "without record 13, words 10-13 read 7 0 0 0: remove record 13.",
                 true});
    c.push_back({"FirstOfTwoBlankLinesWithinAnElementsReferences",
                 F,
                 two_blank + element,
                 F ? "Record GELREF1 at line 12 of T1.FEM holds blank lines, lines 13 and 16,"
                   : "Record GELREF1 at record 12 of T1.FEM holds empty records, records 13 and",
                 "3 beyond the 3 its 12 values fill:",
                 true});
    c.push_back({"BlankLineBeforeASectionsSecondLine",
                 F,
                 gbox,
                 F ? "Record GBOX at line 12 of T1.FEM holds a blank line, line 13, and"
                   : "Record GBOX at record 12 of T1.FEM holds an empty record, record 13, and",
                 "1 beyond the 2 its 6 values fill:"});
    c.push_back({"BlankLineBeforeTheReferencesList",
                 F,
                 listed + element,
                 F ? "Record GELREF1 at line 12 of T1.FEM holds a blank line, line 15, and"
                   : "Record GELREF1 at record 12 of T1.FEM holds an empty record, record 15,",
                 "1 beyond the 4 its 14 values fill:",
                 true});
    c.push_back({"BlankLineInReferencesBeforeTheirElement",
                 F,
                 before_element + element,
                 F ? "Record GELREF1 at line 12 of T1.FEM holds a blank line, line 15, and"
                   : "Record GELREF1 at record 12 of T1.FEM holds an empty record, record 15,",
                 "1 beyond the 4 its 14 values fill:",
                 true});
    c.push_back({"BlankLineAmongTheListsOfReferencesBeforeTheirElement",
                 F,
                 among_lists,
                 F ? "Record GELREF1 at line 12 of T1.FEM holds a blank line, line 16, and"
                   : "Record GELREF1 at record 12 of T1.FEM holds an empty record, record 16,",
                 "1 beyond the 5 its 18 values fill:",
                 true});
    c.push_back({"ReferencesCutAfterAnEarlierRecordsBlankLine",
                 F,
                 cut_after_blank,
                 "Record GELREF1 {15/15} of T1.FEM, key 2, holds 8 values:",
                 "the program reads 12 values of a GELREF1 record."});
    c.push_back({"ListFractionInReferencesBeforeTheirElement",
                 F,
                 record("GELREF1", {2, 0, 0, 0, 0, 0, 0, 0, 7, 0, -1, 0, 5.4f, 0, 0, 0}) + element,
                 "Record GELREF1 {12/12} of T1.FEM holds no integer in its word 14.",
                 ""});
    c.push_back({"BlankLineWithinATransformationsCount",
                 F,
                 transformation,
                 F ? "Record RSUPTRAN at line 12 of T1.FEM holds a blank line, line 14, and"
                   : "Record RSUPTRAN at record 12 of T1.FEM holds an empty record, record 14,",
                 F ? "without line 14, words 9-12 read 0 0 0 0: remove line 14."
                   : "without record 14, words 9-12 read 0 0 0 0: remove record 14."});
    // A set's count (word 1) with a fraction, which the reader refuses at the set's header.
    c.push_back({"SetsLengthWithAFraction",
                 F,
                 record("GSETMEMB", {6.4f, 1, 1, 2, 0, 1}),
                 "Record GSETMEMB {12/12} of T1.FEM holds no integer in its word 1.",
                 F ? "It reads 6.40000010E+00: a record's length (word 1) is a whole"
                   : "It reads 6.4E+00: a record's length (word 1) is a whole number of words."});
  }
  // Unformatted, an empty record where a set's record of reals of the declared size is due.
  c.push_back({"EmptyRecordWhereASetsRealsAreDue",
               false,
               record("IRECSIZE", {2, 4, 0, 0}) +
                 Items{record("GSETMEMB", {8, 1, 1, 2})[0], text(""), reals(4)},
               "Record GSETMEMB at record 13 of T1.FEM holds an empty record, record 14,",
               "a record of reals of the size IRECSIZE declares is due there:"});
  // A set name's line without its header, where the pipe section's continuation may come: a
  // field that is no number (formatted; the section named by its header's line, then the name's
  // line), a record of the line's 8 characters (unformatted).
  c.push_back({"NameLineWithoutItsHeader",
               true,
               Items{text("        ALLPILES")},
               "Record GPIPE at line 11 of T1.FEM holds a field that is no real number",
               "in line 12."});
  c.push_back({"NameLineWithoutItsHeader",
               false,
               Items{text("ALLPILES")},
               "Record 12 of T1.FEM is no record's header, where one is due.",
               "The record before it, GPIPE at record 11,"});
  // Element type 15 written without its point: E16.8 reads it as 15 x 10^-8.
  c.push_back(
    {"ElementTypeWithoutItsPoint",
     true,
     Items{text("GELMNT1   5.02000000E+02  2.00000000E+00              15  0.00000000E+00"),
           text("          1.00000000E+00  2.00000000E+00  0.00000000E+00  0.00000000E+00")},
     "Record GELMNT1 at line 12 of T1.FEM holds no integer in its word 4.",
     "It reads 1.5E-07: a number written without a decimal point is read with"});
  return c;
}

class FirstLine
  : public RecordShape
  , public ::testing::WithParamInterface<FirstLines> {};

TEST_P(FirstLine, NamesTheRecordItsPlaceAndTheFile)
{
  const FirstLines& c = GetParam();
  write(c.formatted, c.added);
  new_lines(); // the lines before the load
  int ierr = load();
  if (c.checked) {
    ASSERT_EQ(ierr, 0);
    interface::GEOSET("", 1, 1, ierr);
    ASSERT_EQ(ierr, 0);
    new_lines(); // the load's and GEOSET's
    interface::check_model_references(ierr);
  }
  EXPECT_EQ(ierr, -1);
  std::vector<std::string> lines = new_lines();
  std::erase_if(lines, [](const std::string& L) {
    return L.find_first_not_of(' ') == std::string::npos || L.find("MD-FILE") != std::string::npos;
  });
  ASSERT_GE(lines.size(), 2U);
  // The message's first line, "** " and the text; a long one goes on, indented, on the next.
  const std::string first = model_test::placed(c.first, c.formatted);
  EXPECT_EQ(lines[0].find("** " + first), lines[0].find_first_not_of(' ')) << lines[0];
  if (c.second.empty()) {
    EXPECT_NE(lines[1].find("ERROR FROM READING SUPERELEMENT 1"), std::string::npos) << lines[1];
  } else {
    const bool said = std::any_of(lines.begin() + 1,
                                  lines.begin() + std::min<std::ptrdiff_t>(3, lines.size()),
                                  [&](const std::string& L) { return L.find(c.second) != L.npos; });
    EXPECT_TRUE(said) << c.second;
  }
  // None of the reader's own lines, nor its error return, before or after it.
  EXPECT_FALSE(listed("ERROR RETURN FROM GREC73"));
  EXPECT_FALSE(listed("Error reading formatted results file."));
  EXPECT_FALSE(listed("End of result file data."));
}
INSTANTIATE_TEST_SUITE_P(Model,
                         FirstLine,
                         ::testing::ValuesIn(first_lines()),
                         form_name<FirstLines>);

// The line after "holds no integer in its word N." where the word reads as a fraction below 1:
// given only for a field that holds a number written without a decimal point (formatted: an
// unformatted word is the real it holds, and a field with its point the value written), the
// value as the field's digits give it, with as many digits as they have (two at least), and the
// number as written where it is a whole number (its exponent applied), to be written with its
// point. FIELD the word's 16 columns (24 after a FORMAT24 record); REST the refusal's lines
// after its first, none where the line is not given. A record's length (word 1) that is no whole
// number has, in its place, a line of its own where the field holds its point, or in an
// unformatted file: the value as written, in as few digits as read back as the word.
struct ImpliedDecimals {
  std::string name;
  bool formatted;
  Items added; // after the pile's 11 lines
  std::string first;
  std::vector<std::string> rest;
};
void PrintTo(const ImpliedDecimals& c, std::ostream* os)
{
  *os << c.name << (c.formatted ? "Formatted" : "Unformatted");
}

//! FIELD right-aligned in WIDTH columns.
std::string field(std::string_view FIELD, std::size_t WIDTH = 16)
{
  return std::string(WIDTH - std::min(WIDTH, FIELD.size()), ' ') + std::string(FIELD);
}

//! Element 502 on the pile's nodes, its type (word 4, the header's third field) written TYPE.
Items element_typed(std::string_view TYPE)
{
  return {text("GELMNT1   5.02000000E+02  2.00000000E+00" + field(TYPE) + "  0.00000000E+00"),
          text("          1.00000000E+00  2.00000000E+00  0.00000000E+00  0.00000000E+00")};
}

//! Element 1's references again, its unit-vector number (word 13, the last field of the third
//! line) written VECTOR.
Items references_with_vector(std::string_view VECTOR)
{
  return {text("GELREF1   1.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00"),
          text("          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00"),
          text("          7.00000000E+00  0.00000000E+00  0.00000000E+00" + field(VECTOR))};
}

std::vector<ImpliedDecimals> implied_decimals()
{
  const std::string element = "Record GELMNT1 at line 12 of T1.FEM holds no integer in its word 4.";
  const std::string reads = ": a number written without a decimal point is read with";
  const auto typed =
    [&](std::string NAME, std::string_view TYPE, std::vector<std::string> REST) -> ImpliedDecimals {
    return {std::move(NAME), true, element_typed(TYPE), element, std::move(REST)};
  };
  std::vector<ImpliedDecimals> c{
    typed("TypeOfTwoDigits",
          "15",
          {"It reads 1.5E-07" + reads, "8 implied decimals; write 15. or 15.0."}),
    typed(
      "TypeOfOneDigit", "1", {"It reads 1.0E-08" + reads, "8 implied decimals; write 1. or 1.0."}),
    typed("TypeWithTrailingZeros",
          "1500",
          {"It reads 1.5E-05" + reads, "8 implied decimals; write 1500. or 1500.0."}),
    typed("NegativeType",
          "-15",
          {"It reads -1.5E-07" + reads, "8 implied decimals; write -15. or -15.0."}),
    // Eight digits read as 0.1 to 1: the value as the digits give it, not its single-precision
    // rounding (1.5000001E-01, 9.9999988E-01).
    typed("TypeOfEightDigits",
          "12345678",
          {"It reads 1.2345678E-01: a number written without a decimal point is read",
           "with 8 implied decimals; write 12345678. or 12345678.0."}),
    typed("TypeOfEightDigitsWithTrailingZeros",
          "15000000",
          {"It reads 1.5E-01" + reads, "8 implied decimals; write 15000000. or 15000000.0."}),
    typed("TypeOfEightDigitsJustBelowOne",
          "99999990",
          {"It reads 9.999999E-01: a number written without a decimal point is read",
           "with 8 implied decimals; write 99999990. or 99999990.0."}),
    // An exponent does not replace the point: the number as written is named with it applied,
    // where it is a whole number.
    typed("TypeWithAnExponent",
          "15E2",
          {"It reads 1.5E-05" + reads, "8 implied decimals; write 1500. or 1500.0."}),
    // Its sign written: after the E, or alone where the letter is left out.
    typed("TypeWithASignedExponent",
          "15E+2",
          {"It reads 1.5E-05" + reads, "8 implied decimals; write 1500. or 1500.0."}),
    typed("TypeWithAnExponentOfItsSignAlone",
          "15+2",
          {"It reads 1.5E-05" + reads, "8 implied decimals; write 1500. or 1500.0."}),
    typed("FractionWithAnExponentOfItsSignAlone",
          "15-2",
          {"It reads 1.5E-09" + reads, "8 implied decimals."}),
    typed("FractionWithAnExponent", "15E-2", {"It reads 1.5E-09" + reads, "8 implied decimals."}),
    // After four fractions without their point in the records before it (two sections'
    // diameters, real words, which load): the line is given all the same.
    {"TypeAfterFourFractionsWithoutTheirPoint",
     true,
     Items{text("GPIPE     8.00000000E+00" + field("9") + field("1") + "  5.00000000E-02"),
           text("GPIPE     9.00000000E+00" + field("9") + field("1") + "  5.00000000E-02")} +
       element_typed("15"),
     "Record GELMNT1 at line 14 of T1.FEM holds no integer in its word 4.",
     {"It reads 1.5E-07" + reads, "8 implied decimals; write 15. or 15.0."}},
    // Written with their point, the words are the fractions written: no line.
    typed("TypeWrittenWithItsPoint", "1.00000000E-30", {}),
    {"UnitVectorWrittenWithItsPoint",
     true,
     references_with_vector("5.00000000E-01"),
     "Record GELREF1 at line 12 of T1.FEM holds no integer in its word 13.",
     {}},
    // A word of a continuation: of a record whose header holds words 2-5, and of one whose
    // header holds words 1-4 (a set).
    {"UnitVectorOnAContinuation",
     true,
     references_with_vector("7"),
     "Record GELREF1 at line 12 of T1.FEM holds no integer in its word 13.",
     {"It reads 7.0E-08" + reads, "8 implied decimals; write 7. or 7.0."}},
    {"SetMemberOnAContinuation",
     true,
     {text("GSETMEMB  6.00000000E+00  1.00000000E+00  1.00000000E+00  2.00000000E+00"),
      text("          0.00000000E+00" + field("1") + "  0.00000000E+00  0.00000000E+00")},
     "Record GSETMEMB at line 12 of T1.FEM holds no integer in its word 6.",
     {"It reads 1.0E-08" + reads, "8 implied decimals; write 1. or 1.0."}},
    // After a FORMAT24 record the fields are read as E24.16: 16 implied decimals.
    {"TypeInTheWideForm",
     true,
     record("FORMAT24", {2, 24.16f, 0, 0}) +
       Items{text("GELMNT1   5.0200000000000000E+02  2.0000000000000000E+00" + field("15", 24) +
                  "  0.0000000000000000E+00"),
             text("          1.0000000000000000E+00  2.0000000000000000E+00"
                  "  0.0000000000000000E+00  0.0000000000000000E+00")},
     "Record GELMNT1 at line 13 of T1.FEM holds no integer in its word 4.",
     {"It reads 1.5E-15" + reads, "16 implied decimals; write 15. or 15.0."}},
    // Unformatted, the word is the real the file holds: no line.
    {"TypeOfAFraction",
     false,
     record("GELMNT1", {502, 2, 1.5e-7f, 0, 1, 2, 0, 0}),
     "Record GELMNT1 at record 12 of T1.FEM holds no integer in its word 4.",
     {}},
    // A record's length (word 1) written without its point, where the reader reads its count.
    {"SetLengthWithoutItsPoint",
     true,
     {text("GSETMEMB" + field("6") + "  1.00000000E+00  1.00000000E+00  2.00000000E+00"),
      text("          0.00000000E+00  1.00000000E+00  0.00000000E+00  0.00000000E+00")},
     "Record GSETMEMB at line 12 of T1.FEM holds no integer in its word 1.",
     {"It reads 6.0E-08" + reads, "8 implied decimals; write 6. or 6.0."}},
    {"TransformationLengthWithoutItsPoint",
     true,
     record("HSUPTRAN", {0, 2, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
     "Record HSUPTRAN at line 12 of T1.FEM holds no integer in its word 1.",
     {"It reads 1.8E-07" + reads, "8 implied decimals; write 18. or 18.0."}},
  };
  c.back().added[0] =
    text("HSUPTRAN" + field("18") + "  2.00000000E+00  1.00000000E+00  0.00000000E+00");
  // A length (word 1) written with a fraction, which the reader read as its nearest whole number
  // (18.5 as 19: "gives its length (word 1) as 19"): refused as the reader meets it, before it
  // takes a line by it, with the value as written (formatted, the field's characters;
  // unformatted, the real in the fewest digits that read back as it). 16.4 read as 16 left the
  // record's last line where a header is due, and 20.5 as 21 ran over the IEND: neither is named
  // by the count so.
  const std::string length_rule = ": a record's length (word 1) is a whole number of words.";
  const std::string wrapped_rule = ": a record's length (word 1) is a whole"; // a field's 14
  for (const bool F : {true, false}) {
    const std::string at = F ? " at line 12 of T1.FEM" : " at record 12 of T1.FEM";
    const auto length = [&](std::string NAME,
                            const char* RECORD,
                            std::vector<float> W,
                            const char* FIELD,
                            const char* REAL) -> ImpliedDecimals {
      return {std::move(NAME),
              F,
              record(RECORD, W),
              "Record " + std::string(RECORD) + at + " holds no integer in its word 1.",
              F ? std::vector<std::string>{"It reads " + std::string(FIELD) + wrapped_rule,
                                           "number of words."}
                : std::vector<std::string>{"It reads " + std::string(REAL) + length_rule}};
    };
    const std::vector<float> matrix{2, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const auto with_length = [&](float L) {
      std::vector<float> w{L};
      w.insert(w.end(), matrix.begin(), matrix.end());
      return w;
    };
    c.push_back(length("TransformationLengthWithAFraction",
                       "HSUPTRAN",
                       with_length(18.4f),
                       "1.83999996E+01",
                       "1.84E+01"));
    c.push_back(length("PlacementLengthOfEighteenAndAHalf",
                       "RSUPTRAN",
                       with_length(18.5f),
                       "1.85000000E+01",
                       "1.85E+01"));
    c.push_back(length("TransformationLengthRoundedALineShort",
                       "HSUPTRAN",
                       with_length(16.4f),
                       "1.63999996E+01",
                       "1.64E+01"));
    c.push_back(length("PlacementLengthRoundedALineLong",
                       "RSUPTRAN",
                       with_length(20.5f),
                       "2.05000000E+01",
                       "2.05E+01"));
    c.push_back(length("HierarchLengthWithAFraction",
                       "HIERARCH",
                       {8.4f, 1, 1, 0, 2, 1, 1, 0},
                       "8.39999962E+00",
                       "8.4E+00"));
    c.push_back(length(
      "SetLengthWithAFraction", "GSETMEMB", {6.4f, 1, 1, 2, 0, 1}, "6.40000010E+00", "6.4E+00"));
    // Beyond the integers: refused as no count of words, not as a fraction.
    c.push_back({"SetLengthBeyondTheIntegers",
                 F,
                 record("GSETMEMB", {3.0e9f, 1, 1, 2, 0, 1}),
                 "Record GSETMEMB" + at + " gives its length",
                 {std::string("(word 1) as ") + (F ? "3.00000000E+09:" : "3.0E+09:"),
                  "a record's length (word 1) is a whole number of words,",
                  "from 1 to 2147483392."}});
  }
  return c;
}

class ImpliedDecimalsLine
  : public RecordShape
  , public ::testing::WithParamInterface<ImpliedDecimals> {};

TEST_P(ImpliedDecimalsLine, FollowsOnlyANumberWrittenWithoutItsPoint)
{
  const ImpliedDecimals& c = GetParam();
  write(c.formatted, c.added);
  new_lines(); // the lines before the load
  EXPECT_EQ(load(), -1);
  std::vector<std::string> want{c.first};
  want.insert(want.end(), c.rest.begin(), c.rest.end());
  EXPECT_EQ(refusal(), want);
}
INSTANTIATE_TEST_SUITE_P(Model,
                         ImpliedDecimalsLine,
                         ::testing::ValuesIn(implied_decimals()),
                         form_name<ImpliedDecimals>);

// Refusals as printed, and wrapped without leaving a word alone on a line however long the
// file's name: each is read from T1.FEM (LINES the message, each line as printed; the first
// only, where WHOLE is false), then from T1.FEM in a folder whose name grows a character at a
// time, the message the same words with the folder's name before T1.FEM. A count that runs over
// the next header (a header of the record's own name may be one of its lines, its name written
// in columns 1-8, unformatted in a continuation's name), a blank line within a record, a whole
// number written without its point, a field that is no number on a continuation, a key the
// database cannot store.
struct Wrapped {
  std::string name;
  bool formatted;
  Items added; // after the pile's 11 lines
  std::vector<std::string> lines;
  bool whole = true;
};
void PrintTo(const Wrapped& c, std::ostream* os)
{
  *os << c.name << (c.formatted ? "Formatted" : "Unformatted");
}

std::vector<Wrapped> wrapped()
{
  const std::vector<float> rsuptran{18, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0};
  // A box section (7 words, 6 values read) whose second line comes after a blank line inserted.
  Items box = record("GBOX", {7, 1, 0.1f, 0.02f, 0.02f, 0.03f, 1, 0});
  box.insert(box.begin() + 1, text(""));
  // An occurrence's transformation, of its own count, a blank line inserted before its line 3.
  Items transformation =
    record("RSUPTRAN", {18, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  transformation.insert(transformation.begin() + 2, text(""));
  // An element whose nodes come after a blank line inserted: read as zeros they would be node
  // 0, which no element uses, and the one reading is the line inserted.
  Items element = record("GELMNT1", {502, 2, 15, 0, 1, 2});
  element.insert(element.begin() + 1, text(""));
  std::vector<Wrapped> c;
  for (const bool F : {true, false}) {
    const std::string line = F ? "line" : "record";
    const std::string at = F ? "at line" : "at record";
    c.push_back({"RsuptranOneLineShort",
                 F,
                 record("RSUPTRAN", rsuptran) + record("GNODE", {103, 3, 6, 0}),
                 {"Record RSUPTRAN " + at + " 12 of T1.FEM runs over " + line + " 16, which is a",
                  "GNODE header:",
                  "its count (18) would take in that record: its lines end before it."}});
    c.push_back(
      {"SetsContinuationRepeatsItsName",
       F,
       record("GSETMEMB", {8, 1, 1, 2}) + Items{marked("GSETMEMB", {0, 1, 0, 0})},
       {"Record GSETMEMB " + at + " 12 of T1.FEM runs over " + line + " 13, which is a",
        "GSETMEMB header:",
        "its lines end before its count (8), or " + line + " 13 is one of its own,",
        F ? "whose columns 1-8 must be blank." : "whose 8 name characters must be blank."}});
    // The same of an occurrence's transformation, its line 3 named: HSUPTRAN, of the datatype
    // table, and RSUPTRAN, which the table does not know (formatted, it was read over).
    for (const std::string name : {"HSUPTRAN", "RSUPTRAN"}) {
      Items named = record(name, {18, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
      named[2].name = name;
      c.push_back(
        {name.substr(0, 1) + "suptransContinuationRepeatsItsName",
         F,
         named,
         {"Record " + name + " " + at + " 12 of T1.FEM runs over " + line + " 14, which is an",
          name + " header:",
          "its lines end before its count (18), or " + line + " 14 is one of its own,",
          F ? "whose columns 1-8 must be blank." : "whose 8 name characters must be blank."}});
    }
    // The readings of a blank line among the values read that the program reads, each with
    // what its words then read and its mend: a box's two, an element's one.
    c.push_back(
      {"BlankLineWithinABox",
       F,
       box,
       F ? std::vector<std::string>{"Record GBOX at line 12 of T1.FEM holds a blank line, line 13,"
                                    " and",
                                    "3 lines, 1 beyond the 2 its 6 values fill:",
                                    "without line 13, words 6-7 read 2.0E-02 3.0E-02: remove line"
                                    " 13;",
                                    "or its blank line four zeros, words 6-7 read 0 0 and the"
                                    " record runs on",
                                    "after its values: write the zeros."}
         : std::vector<std::string>{"Record GBOX at record 12 of T1.FEM holds an empty record,"
                                    " record 13, and",
                                    "3 records, 1 beyond the 2 its 6 values fill:",
                                    "without record 13, words 6-7 read 2.0E-02 3.0E-02: remove"
                                    " record 13;",
                                    "or its empty record four zeros, words 6-7 read 0 0 and the"
                                    " record runs on",
                                    "after its values: write the zeros."}});
    c.push_back(
      {"BlankLineWithinAnElement",
       F,
       element,
       F ? std::vector<std::string>{"Record GELMNT1 at line 12 of T1.FEM holds a blank line, line"
                                    " 13, and",
                                    "3 lines, 1 beyond the 2 its 6 values fill:",
                                    "without line 13, words 6-7 read 1 2: remove line 13."}
         : std::vector<std::string>{"Record GELMNT1 at record 12 of T1.FEM holds an empty record,"
                                    " record 13,",
                                    "and 3 records, 1 beyond the 2 its 6 values fill:",
                                    "without record 13, words 6-7 read 1 2: remove record 13."}});
    c.push_back({"BlankLineWithinATransformation",
                 F,
                 transformation,
                 {"Record RSUPTRAN " + at + " 12 of T1.FEM holds " +
                  (F ? "a blank line, line 14, and" : "an empty record, record 14,")},
                 false});
  }
  // A node's key (its internal number, word 3) below 1: "in the model's database:" kept whole.
  // Formatted, a key 0 adds that a blank field reads so; unformatted, or a key -1, it does not.
  const std::string stored = " 12 of T1.FEM cannot be stored";
  const std::string database = "in the model's database:";
  c.push_back({"NodeKeyZero",
               true,
               record("GNODE", {103, 0, 6, 0}),
               {"Record GNODE at line" + stored,
                database,
                "its key 0 (word 3) is below 1.",
                "A blank field, or a line cut before it, reads as 0."}});
  c.push_back({"NodeKeyZero",
               false,
               record("GNODE", {103, 0, 6, 0}),
               {"Record GNODE at record" + stored, database, "its key 0 (word 3) is below 1."}});
  c.push_back({"NodeKeyMinusOne",
               true,
               record("GNODE", {103, -1, 6, 0}),
               {"Record GNODE at line" + stored, database, "its key -1 (word 3) is below 1."}});
  c.push_back({"SetCountingTwoBillion",
               true,
               set_claiming(2.0e9f),
               {"Record GSETMEMB at line 12 of T1.FEM runs over line 14, which is an",
                "IEND header:",
                "its count (2000000000) would take in that record:",
                "its lines end before it."}});
  c.push_back({"ElementTypeWithoutItsPoint",
               true,
               element_typed("15"),
               {"Record GELMNT1 at line 12 of T1.FEM holds no integer in its word 4.",
                "It reads 1.5E-07: a number written without a decimal point is read with",
                "8 implied decimals; write 15. or 15.0."}});
  c.push_back({"ElementTypeAFraction",
               false,
               record("GELMNT1", {502, 2, 1.5e-7f, 0, 1, 2, 0, 0}),
               {"Record GELMNT1 at record 12 of T1.FEM holds no integer in its word 4."}});
  c.push_back(
    {"TextInAContinuation",
     true,
     Items{text("        not a number")},
     {"Record GPIPE at line 11 of T1.FEM holds a field that is no real number", "in line 12."}});
  return c;
}

class WrappedRefusal
  : public RecordShape
  , public ::testing::WithParamInterface<Wrapped> {};

TEST_P(WrappedRefusal, LeavesNoWordAloneHoweverLongTheFileName)
{
  const Wrapped& c = GetParam();
  write(c.formatted, c.added);
  new_lines(); // the lines before the load
  EXPECT_EQ(load(), -1);
  const std::vector<std::string> printed = refusal();
  if (c.whole)
    EXPECT_EQ(printed, c.lines);
  else
    EXPECT_EQ(std::vector<std::string>(printed.begin(),
                                       printed.begin() + std::min(printed.size(), c.lines.size())),
              c.lines);
  // The words of the message, T1.FEM as the folder's name and T1.FEM.
  const auto words = [](const std::vector<std::string>& LINES, std::string_view FILE) {
    std::vector<std::string> w;
    for (const std::string& l : LINES) {
      std::istringstream in(l);
      for (std::string word; in >> word;)
        w.push_back(word == "T1.FEM" ? std::string(FILE) : word);
    }
    return w;
  };
  for (std::size_t n = 1; n <= 40; ++n) {
    const std::string folder(n, 'P');
    SCOPED_TRACE(folder);
    fs::create_directory(dir_ / folder);
    fs::copy_file(dir_ / "T1.FEM", dir_ / folder / "T1.FEM");
    restart(); // a run of its own
    EXPECT_EQ(load(folder + "/"), -1);
    const std::vector<std::string> lines = refusal();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(words(lines, "T1.FEM"), words(printed, folder + "/T1.FEM"));
    for (std::size_t k = 1; k < lines.size(); ++k)
      EXPECT_NE(lines[k].find(' '), std::string::npos) << "a word alone: " << lines[k];
  }
}
INSTANTIATE_TEST_SUITE_P(Model, WrappedRefusal, ::testing::ValuesIn(wrapped()), form_name<Wrapped>);

} // namespace

} // namespace interface_model_record_shape_test
