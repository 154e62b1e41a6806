// copy_test.cpp: results copied between files: a formatted model file written here line by line
// copied into a scratch database and read back record by record after reopening; a database
// copied to sequential files and to another database by option; the control records of the
// output; input and output on one unit refused; failing writes of the copy reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "helvik/blocks.h"
#include "helvik/catalogue.h"
#include "helvik/copy.h"
#include "helvik/ptable.h"
#include "helvik/records.h"
#include "helvik/rftab.h"
#include "helvik/superelement.h"
#include "helvik/words.h"
#include "helvik_support.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "support/scratch.h"
#include "vks/cio.h"
#include "vks/packtext.h"

namespace helvik_copy_test {

namespace {

using helvik_test::open73;
using Record = std::vector<float>;

struct Named {
  std::string name;
  Record words;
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

// A type 0 record of 3000 words (a name outside the catalogue: one reference, W(2)).
Record long_record()
{
  Record r(3000);
  for (std::size_t k = 0; k < r.size(); ++k)
    r[k] = static_cast<float>(k) * 0.25f;
  r[0] = 3000;
  r[1] = 1;
  return r;
}

// The model: records of types 2, 3, 5 and 0, a text record and a record of 3000 words, each
// as the database keeps it (W(1) its length); on the file the types 2, 3 and 5 leave W(1) out.
std::vector<Named> model()
{
  Record date{0, 1, 0, 2, 72};
  append_packed(date, line72("MODEL FOR THE COPY"));
  append_packed(date, line72("SECOND LINE"));
  date[0] = static_cast<float>(date.size());
  return {
    {"IDENT", {5, 1, 1, 0, 0}},
    {"DATE", date},
    {"GNODE", {5, 2, 9, 6, 123456}},
    {"GNODE", {5, 1, 4, 6, 123456}},
    {"GCOORD", {5, 9, 1.5f, -2.25f, 10}},
    {"GCOORD", {5, 4, 0, 0, 0.125f}},
    {"GELMNT1", {13, 1, 2, 15, 0, 1, 2, 3, 4, 5, 6, 7, 0}},
    {"BELOAD1", {9, 1, 0, 0, 0, 5, 1, 2, 3}},
    {"MYREC", long_record()},
  };
}

// One line of the interface-record format, (A8,1P,4E16.8).
std::string line(std::string_view NAME, const float* V)
{
  std::string s(NAME);
  s.resize(8, ' ');
  for (int k = 0; k < 4; ++k) {
    char field[32];
    std::snprintf(field, sizeof field, "%16.8E", static_cast<double>(V[k]));
    s += field;
  }
  return s;
}

// The model file as the family's programs write it: header and continuation lines of four
// numbers, text lines of 72 characters, "IEND" last.
void write_model_file(const std::string& PATH, const std::vector<Named>& RECORDS)
{
  std::ofstream out(PATH);
  for (const Named& r : RECORDS) {
    int type = 0, ind = 0, nref = 0, st = 0;
    helvik::LOCI73(r.name, ind, nref, type, st);
    if (r.name == "DATE") {
      out << line(r.name, &r.words[1]) << '\n';
      out << line72("MODEL FOR THE COPY") << '\n' << line72("SECOND LINE") << '\n';
      continue;
    }
    const std::size_t from = type >= 2 && type <= 5 ? 1 : 0; // W(1) counted back by the reader
    for (std::size_t k = from; k < r.words.size(); k += 4)
      out << line(k == from ? r.name : "", &r.words[k]) << '\n';
  }
  const float iend[4] = {1, 0, 0, 0};
  out << line("IEND", iend) << '\n';
}

// The model file unformatted, declaring records of reals of SIZE words: "IRECSIZE", then each
// record's header (a name and four reals; types 2 to 5 leave W(1) out and go on in
// continuations of four behind a blank name, the others go on from W(5) in records of SIZE
// reals), "IEND" last.
void write_unformatted_model_file(int UNIT,
                                  const std::string& PATH,
                                  int SIZE,
                                  const std::vector<Named>& RECORDS)
{
  platform::OpenSpec spec;
  spec.file = PATH;
  spec.status = platform::OpenStatus::REPLACE;
  spec.formatted = false;
  ASSERT_EQ(platform::open(UNIT, spec), 0);
  const auto header = [&](std::string_view NAME, const float* V, std::size_t N) {
    const platform::FixedText<8> name(NAME);
    std::array<float, 4> v{};
    std::copy(V, V + std::min<std::size_t>(N, 4), v.begin());
    const std::array<platform::Bytes, 2> rec{platform::Bytes{name.data(), 8},
                                             platform::as_bytes_of(std::span<const float>(v))};
    ASSERT_EQ(platform::write_unformatted(UNIT, rec), 0);
  };
  const float irecsize[4] = {2, static_cast<float>(SIZE), 0, 0};
  header("IRECSIZE", irecsize, 4);
  for (const Named& r : RECORDS) {
    int type = 0, ind = 0, nref = 0, st = 0;
    helvik::LOCI73(r.name, ind, nref, type, st);
    if (type >= 2 && type <= 5) {
      for (std::size_t k = 1; k < r.words.size(); k += 4)
        header(k == 1 ? r.name : "", &r.words[k], r.words.size() - k);
      continue;
    }
    header(r.name, r.words.data(), r.words.size());
    for (std::size_t k = 4; k < r.words.size(); k += static_cast<std::size_t>(SIZE)) {
      const std::size_t n = std::min(r.words.size() - k, static_cast<std::size_t>(SIZE));
      const std::array<platform::Bytes, 1> rec{
        platform::as_bytes_of(std::span<const float>(r.words).subspan(k, n))};
      ASSERT_EQ(platform::write_unformatted(UNIT, rec), 0);
    }
  }
  const float iend[4] = {1, 0, 0, 0};
  header("IEND", iend, 4);
  ASSERT_EQ(platform::close(UNIT), 0);
}

class Copy : public helvik_test::DatabaseTest {
protected:
  void open_unit(int UNIT, std::string_view FILE, bool FORMATTED, bool READ)
  {
    platform::OpenSpec spec;
    spec.file = std::string(FILE);
    spec.status = READ ? platform::OpenStatus::READ : platform::OpenStatus::REPLACE;
    spec.formatted = FORMATTED;
    ASSERT_EQ(platform::open(UNIT, spec), 0);
  }
  // Selects IN (kind KIN) as input and OUT (kind KOUT) as output.
  void select(int IN, std::string_view KIN, int OUT, std::string_view KOUT)
  {
    int ierr = 0;
    helvik::SRES73(IN, KIN, OUT, KOUT, 0, ierr);
    ASSERT_EQ(ierr, 0);
  }
  int copy(int IOPT)
  {
    int ierr = 99;
    helvik::MRES73(IOPT, ierr);
    return ierr;
  }
  // Every record of GROUP on the input database in its reading order.
  std::vector<Record> all(std::string_view GROUP)
  {
    std::vector<Record> out;
    int ierr = 0;
    helvik::RWND73(GROUP, 0, ierr);
    for (int guard = 0; guard < 1000 && ierr != 7303 && ierr != 7309; ++guard) {
      std::array<float, 1200> buf{};
      platform::FixedText<8> name(GROUP);
      int nw = 0;
      int maxw = static_cast<int>(buf.size());
      helvik::GREC73(name, nw, buf, maxw, ierr);
      if (ierr < 0 || ierr == 7304) {
        ADD_FAILURE() << GROUP << ": status " << ierr;
        break;
      }
      if (ierr == 7303 || ierr == 7309)
        break;
      out.emplace_back(buf.begin(), buf.begin() + nw);
    }
    return out;
  }
  // Record by record, in the order of each group's references.
  std::map<std::string, std::vector<Record>> by_group(const std::vector<Named>& RECORDS)
  {
    std::map<std::string, std::vector<Record>> m;
    for (const Named& r : RECORDS)
      m[r.name].push_back(r.words);
    for (auto& [g, v] : m) {
      int ind = 0, nref = 0, type = 0, st = 0;
      helvik::LOCI73(g, ind, nref, type, st);
      std::stable_sort(v.begin(), v.end(), [&](const Record& a, const Record& b) {
        return helvik::record_refs(a, nref, type) < helvik::record_refs(b, nref, type);
      });
    }
    return m;
  }
  // The names of the records of a formatted file, in file order: its header lines (a name, then
  // a number), continuation and text lines left out; a table declaration (a negative first
  // number) is named with a "-" in front.
  std::vector<std::string> names_in(const std::string& PATH)
  {
    std::ifstream in(PATH);
    std::vector<std::string> v;
    for (std::string l; std::getline(in, l);) {
      if (l.size() < 24)
        continue;
      std::string n = l.substr(0, 8);
      n.erase(n.find_last_not_of(' ') + 1);
      const std::string field = l.substr(8, 16);
      char* end = nullptr;
      const double x = std::strtod(field.c_str(), &end);
      if (n.empty() || end == field.c_str() ||
          field.find_first_not_of(' ', static_cast<std::size_t>(end - field.c_str())) !=
            std::string::npos)
        continue;
      v.push_back(x < 0 ? "-" + n : n);
    }
    return v;
  }
  // Copies the model file FILE (unit 20, formatted unless told) into the new database DB on
  // MD-file 3 with option 2, saves superelement 1 and closes both, then opens DB again for
  // reading with superelement 1 selected. The copy's status.
  int copy_into_new_database(const std::string& FILE, const std::string& DB, bool FORMATTED = true)
  {
    const std::string_view kind = FORMATTED ? "FORMATTED" : "UNFORMATTED";
    EXPECT_EQ(open73(3, DB, "NEW"), "EMPTY");
    open_unit(20, FILE, FORMATTED, true);
    int in = 20, out = 3;
    select(in, kind, out, "DEFAULT");
    const int status = copy(2);
    int ierr = 0;
    helvik::PSEL73(1, ierr);
    EXPECT_EQ(ierr, 0);
    in = -20;
    out = 0;
    select(in, kind, out, "DEFAULT");
    EXPECT_EQ(platform::close(20), 0);
    helvik::CLOS73(0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(open73(3, DB, "OLD"), "RESULTS");
    int iref = 1;
    helvik::CSEL73(iref, ierr);
    EXPECT_EQ(ierr, 0);
    return status;
  }
  // A database on MD-file 3 with a superelement of the model plus two hierarchy records.
  void model_database()
  {
    ASSERT_EQ(open73(3, "M.QEB", "NEW"), "EMPTY");
    for (const Named& r : hierarchy_and_model()) {
      Record w = r.words;
      int lbuf = static_cast<int>(w.size()), ierr = 0;
      helvik::PRES73(r.name, static_cast<int>(w.size()), w, lbuf, ierr);
      ASSERT_EQ(ierr, 0) << r.name;
    }
  }
  static std::vector<Named> hierarchy_and_model()
  {
    std::vector<Named> v{{"HIERARCH", {8, 1, 2, 1, 0, 0, 3, 4}},
                         {"HSUPTRAN", {17, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}}};
    for (Named& r : model())
      if (r.name != "DATE")
        v.push_back(r);
    return v;
  }
};

TEST_F(Copy, AFormattedModelFileIntoADatabaseReadsBackRecordByRecord)
{
  const std::vector<Named> want = model();
  write_model_file("TM1.FEM", want);
  // The option's digit has no effect on a sequential input: every record up to "IEND".
  EXPECT_EQ(copy_into_new_database("TM1.FEM", "SCRATCH.QEB"), 7302);
  int ierr = 0;
  for (const auto& [group, records] : by_group(want)) {
    if (group == "MYREC")
      continue; // longer than a buffer: by pieces below
    EXPECT_EQ(all(group), records) << group;
  }
  // The record of 3000 words went over in three pieces (1028 words, then 1024 and 948): it is
  // whole, word for word.
  const Record big = long_record();
  std::vector<float> buf(3000);
  int nw = 0;
  const std::array<int, 1> r1{1};
  helvik::GRES73("MYREC", nw, r1, 1, buf, 3000, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(nw, 3000);
  EXPECT_EQ(Record(buf.begin(), buf.end()), big);
}

// Records longer than the copy's buffer of every type: the reader of a sequential file counts a
// type 2, 3 or 5 record by its lines, so the database learns its length only piece by piece,
// and a repeatable record may follow another of the same references in its chain.
Record counted(int N, float REF1, float REF5)
{
  Record r(static_cast<std::size_t>(N));
  for (std::size_t k = 0; k < r.size(); ++k)
    r[k] = 0.5f * static_cast<float>(k);
  r[0] = static_cast<float>(N);
  r[1] = REF1;
  if (N >= 6)
    r[5] = REF5;
  return r;
}

TEST_F(Copy, LongRecordsOfEveryTypeGoIntoADatabaseWhole)
{
  const std::vector<Named> want{
    {"IDENT", {5, 1, 1, 0, 0}},
    {"GELREF1", counted(1501, 1, 0)}, // type 2: 1501 words, one piece beyond 1025
    {"GNODE", counted(2989, 7, 0)},   // type 3: three pieces
    {"BELOAD1", {9, 1, 0, 0, 0, 5, 1, 2, 3}},
    {"BELOAD1", counted(2001, 1, 5)}, // type 5: the second of its chain
    {"MYREC", long_record()},         // type 0: its length known from the start
  };
  write_model_file("TM2.FEM", want);
  EXPECT_EQ(copy_into_new_database("TM2.FEM", "LONG.QEB"), 7302);
  int ierr = 0;
  std::vector<float> buf(4000);
  int nw = 0;
  const auto by_ref = [&](std::string_view GROUP, std::span<const int> REFS) {
    helvik::GRES73(GROUP, nw, REFS, static_cast<int>(REFS.size()), buf, 4000, ierr);
    return Record(buf.begin(), buf.begin() + nw);
  };
  EXPECT_EQ(by_ref("GELREF1", std::array<int, 1>{1}), want[1].words);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(by_ref("GNODE", std::array<int, 1>{1}), want[2].words); // internal number W(3) = 1
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(by_ref("MYREC", std::array<int, 1>{1}), want[5].words);
  EXPECT_EQ(ierr, 0);
  // The chain of load case 1, element 5: the short record, then the long one behind it.
  EXPECT_EQ(by_ref("BELOAD1", std::array<int, 2>{1, 5}), want[3].words);
  EXPECT_EQ(ierr, 7351);
  platform::FixedText<8> name("BELOAD1");
  int maxw = 4000;
  helvik::GREC73(name, nw, buf, maxw, ierr);
  EXPECT_EQ(ierr, 7352);
  EXPECT_EQ(Record(buf.begin(), buf.begin() + nw), want[4].words);
}

// A record of 1505 words (a set of 1505 members) from an unformatted input that declares records
// of reals of SIZE words comes in a piece of the header's 4 words, then the rest in records of
// SIZE reals, each read whole: the copy's buffer grows to the record size, up to 2^20 words, and
// the record arrives whole, its last word too, on a database and on a sequential output. A
// piece beyond the bound is refused, the record, its place (record 3 of the input: after
// "IRECSIZE" and "IDENT"), the record size and the file named; the copy is not reported whole
// (a negative status, no "IEND" on a sequential output).
enum class Output { DATABASE, FORMATTED, UNFORMATTED };
struct RecordSizeCase {
  const char* name;
  int size;  // the input's declared record size (IRECSIZE)
  int words; // the record's words
  Output output;
  bool held; // the record's pieces fit the copy
};
void PrintTo(const RecordSizeCase& c, std::ostream* os)
{
  *os << c.name;
}
constexpr int MOST = 1 << 20;
const RecordSizeCase RECORD_SIZE_CASES[] = {
  {"In1024ToADatabase", 1024, 1505, Output::DATABASE, true},
  {"In1152ToADatabase", 1152, 1505, Output::DATABASE, true},
  {"In1152ToAFormattedFile", 1152, 1505, Output::FORMATTED, true},
  {"In2048ToADatabase", 2048, 1505, Output::DATABASE, true},
  {"In2048ToAFormattedFile", 2048, 1505, Output::FORMATTED, true},
  {"In2048ToAnUnformattedFile", 2048, 1505, Output::UNFORMATTED, true},
  // Records of reals that fill no whole continuation of the output: 1152 and 1000 against the
  // unformatted output's 1024, 1001 against a formatted line's 4 (the first piece the header and
  // one record of reals, 1005 words: 1004 go out, 1 waits). The words short of a continuation
  // wait for the next piece.
  {"In1152ToAnUnformattedFile", 1152, 5000, Output::UNFORMATTED, true},
  {"In1000ToAnUnformattedFile", 1000, 5000, Output::UNFORMATTED, true},
  {"In1001ToAFormattedFile", 1001, 5000, Output::FORMATTED, true},
  // 2049 against a formatted line's 4: up to 3 words wait, so that the buffer holds a record of
  // reals and 3 words more, the most that ever wait.
  {"In2049ToAFormattedFile", 2049, 12000, Output::FORMATTED, true},
  {"AtTheBoundToADatabase", MOST, MOST + 4, Output::DATABASE, true},
  {"AtTheBoundToAFormattedFile", MOST, MOST + 4, Output::FORMATTED, true},
  {"PastTheBoundToADatabase", MOST + 1, MOST + 5, Output::DATABASE, false},
  {"PastTheBoundToAFormattedFile", MOST + 1, MOST + 5, Output::FORMATTED, false},
  // Regrouped into records of 1024, the buffer holds 1023 words more: the bound stands all the
  // same.
  {"PastTheBoundToAnUnformattedFile", MOST + 1, MOST + 5, Output::UNFORMATTED, false},
};
class RecordSizes
  : public Copy
  , public ::testing::WithParamInterface<RecordSizeCase> {};
TEST_P(RecordSizes, ALongRecordOfAnUnformattedInputArrivesWhole)
{
  const RecordSizeCase c = GetParam();
  const Record set = counted(c.words, 1, 0);
  const std::vector<Named> records{{"IDENT", {5, 1, 1, 0, 0}}, {"MYREC", set}};
  write_unformatted_model_file(20, "IN.FEU", c.size, records);
  const std::size_t room = static_cast<std::size_t>(c.words) + 8;
  std::vector<float> buf(room);
  int nw = 0;
  int ierr = 0;
  std::vector<std::string> names; // of a sequential output
  int status = 0;
  if (c.output == Output::DATABASE) {
    status = copy_into_new_database("IN.FEU", "SIZES.QEB", false);
    if (c.held) {
      const std::array<int, 1> r1{1};
      helvik::GRES73("MYREC", nw, r1, 1, buf, static_cast<int>(room), ierr);
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(Record(buf.begin(), buf.begin() + nw), set);
    }
  } else {
    const bool formatted = c.output == Output::FORMATTED;
    const std::string_view kind = formatted ? "FORMATTED" : "UNFORMATTED";
    open_unit(20, "IN.FEU", false, true);
    open_unit(21, "OUT.FEM", formatted, false);
    int in = 20, out = 21;
    select(in, "UNFORMATTED", out, kind);
    status = copy(1);
    in = -20;
    out = -21;
    select(in, "UNFORMATTED", out, kind);
    ASSERT_EQ(platform::close(20), 0);
    ASSERT_EQ(platform::close(21), 0);
    // Read back record by record up to "IEND" or the file's end.
    open_unit(22, "OUT.FEM", formatted, true);
    in = 22;
    out = 0;
    select(in, kind, out, "DEFAULT");
    for (int guard = 0; guard < 10; ++guard) {
      platform::FixedText<8> name;
      int maxw = static_cast<int>(room);
      helvik::GREC73(name, nw, buf, maxw, ierr);
      if (ierr < 0 || ierr == 7301)
        break;
      names.emplace_back(name.trimmed());
      if (ierr == 7302)
        break;
      EXPECT_NE(ierr, 7304) << names.back(); // 7309, 7331: no table, no type on the file
      if (name.trimmed() == "MYREC") {
        EXPECT_EQ(Record(buf.begin(), buf.begin() + nw), set);
      }
    }
    in = -22;
    select(in, kind, out, "DEFAULT");
    ASSERT_EQ(platform::close(22), 0);
  }
  if (c.held) {
    EXPECT_EQ(status, c.output == Output::DATABASE ? 7302 : 0);
    if (c.output != Output::DATABASE) {
      EXPECT_EQ(names, (std::vector<std::string>{"IDENT", "MYREC", "IEND"}));
    }
    return;
  }
  EXPECT_EQ(status, -7304);
  EXPECT_TRUE(listed("     Record MYREC    at record          3 comes in records of    1048577 "
                     "reals (IRECSIZE); the copy holds    1048576."));
  EXPECT_TRUE(listed("     File: IN.FEU"));
  EXPECT_TRUE(listed(" *** ERROR RETURN FROM MRES73, ERROR FLAG = -7304"));
  EXPECT_EQ(std::count(names.begin(), names.end(), "IEND"), 0);
}
INSTANTIATE_TEST_SUITE_P(UnformattedInputs,
                         RecordSizes,
                         ::testing::ValuesIn(RECORD_SIZE_CASES),
                         test_support::CaseName());

// A full disk at a write of the pieces of a record realigned on an unformatted output (records
// of 1152 reals into records of 1024): each record written is one transfer, the "IRECSIZE",
// "IDENT" and the record's header the first three, then its continuations of 1024 words (4 to 7)
// and its last 904 (8). The copy reports the lost write with the write's status.
TEST_F(Copy, ALostWriteOfARealignedPieceIsReported)
{
  const std::vector<Named> records{{"IDENT", {5, 1, 1, 0, 0}}, {"MYREC", counted(5000, 1, 0)}};
  write_unformatted_model_file(20, "IN.FEU", 1152, records);
  for (const int nth : {4, 6, 8}) {
    SCOPED_TRACE(nth);
    open_unit(20, "IN.FEU", false, true);
    open_unit(21, "OUT.FEU", false, false);
    int in = 20, out = 21;
    select(in, "UNFORMATTED", out, "UNFORMATTED");
    platform::fail_unit_write(21, nth, ENOSPC);
    EXPECT_EQ(copy(1), -7317);
    in = -20;
    out = -21;
    select(in, "UNFORMATTED", out, "UNFORMATTED");
    ASSERT_EQ(platform::close(20), 0);
    static_cast<void>(platform::close(21)); // the lost write is the copy's to report
  }
}

// A value that is not finite at word 3000 of a record regrouped on its way to a sequential
// output (records of 1152 reals into the unformatted output's 1024, records of 1001 into a
// formatted file's lines of 4): the piece that holds it is refused with the write error of the
// output's kind, the value named by its word of the record, as a database names it.
TEST_F(Copy, ANonFiniteValueOfARegroupedPieceIsNamedByItsWordOfTheRecord)
{
  Record set = counted(5000, 1, 0);
  set[2999] = std::numeric_limits<float>::quiet_NaN();
  const std::string named =
    "     Value is not finite, record not written. IDGR: MYREC     WORD:    3000";
  long times = 0; // the refusals named so far
  for (const auto& [size, formatted] : {std::pair{1152, false}, std::pair{1001, true}}) {
    SCOPED_TRACE(size);
    const std::string_view kind = formatted ? "FORMATTED" : "UNFORMATTED";
    write_unformatted_model_file(20, "IN.FEU", size, {{"IDENT", {5, 1, 1, 0, 0}}, {"MYREC", set}});
    open_unit(20, "IN.FEU", false, true);
    open_unit(21, "OUT.FEM", formatted, false);
    int in = 20, out = 21;
    select(in, "UNFORMATTED", out, kind);
    EXPECT_EQ(copy(1), formatted ? -7316 : -7317);
    platform::flush(6);
    const std::string listed_so_far = test_support::read_bytes(dir_ / "KAVEL.LIS");
    long n = 0;
    for (std::size_t at = listed_so_far.find(named); at != std::string::npos;
         at = listed_so_far.find(named, at + 1))
      ++n;
    EXPECT_EQ(n, ++times);
    in = -20;
    out = -21;
    select(in, "UNFORMATTED", out, kind);
    ASSERT_EQ(platform::close(20), 0);
    ASSERT_EQ(platform::close(21), 0);
  }
}

// A record whose file ends its numbers before its length word's count (3000 claimed, 2000 on
// the file, the next header where word 2001 was due) is refused in its second piece: the
// database that the copy leaves keeps it with the 1028 words of its first piece, its length word
// telling them, not the 3000 it claimed beyond its place; the record put before it is whole.
TEST_F(Copy, ARecordRefusedInALaterPieceIsLeftWithTheWordsThatCame)
{
  Record claimed = long_record();
  claimed.resize(2000);
  write_model_file("SHORT.FEM", {{"IDENT", {5, 1, 1, 0, 0}}, {"MYREC", claimed}});
  {
    std::ofstream more("SHORT.FEM", std::ios::app);
    more << "GNODE     1.00000000E+00  1.00000000E+00  6.00000000E+00  0.00000000E+00\n";
  }
  EXPECT_EQ(copy_into_new_database("SHORT.FEM", "CUT.QEB"), -7326);
  int ierr = 0;
  std::vector<float> buf(4000);
  int nw = 0;
  const std::array<int, 1> one{1};
  helvik::GRES73("MYREC", nw, one, 1, buf, 4000, ierr);
  EXPECT_EQ(ierr, 0);
  Record want(claimed.begin(), claimed.begin() + 1028);
  want[0] = 1028;
  EXPECT_EQ(Record(buf.begin(), buf.begin() + nw), want);
  helvik::GRES73("IDENT", nw, one, 1, buf, 4000, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(Record(buf.begin(), buf.begin() + nw), (Record{5, 1, 1, 0, 0}));
}

// A chain of repeatable records whose last link points back to its first record: every walk
// along it ends with the damage reported, after no more records than the file can hold.
TEST_F(Copy, AChainThatPointsBackOnItselfIsDamageNotAnEndlessRecord)
{
  ASSERT_EQ(open73(3, "LOOP.QEB", "NEW"), "EMPTY");
  for (int k = 0; k < 2; ++k) {
    Record r{9, 1, 0, 0, 0, 5, 1, 2, static_cast<float>(k)};
    int lbuf = 9, ierr = 0;
    helvik::PRES73("BELOAD1", 9, r, lbuf, ierr);
    ASSERT_EQ(ierr, 0);
  }
  int ierr = 0;
  helvik::PSEL73(1, ierr);
  ASSERT_EQ(ierr, 0);
  int in = 3, out = 3;
  select(in, "HELVIK", out, "HELVIK");
  int iref = 1;
  helvik::CSEL73(iref, ierr);
  ASSERT_EQ(ierr, 0);
  // The first record's slot and link lead to the second; the second's link is set to the first.
  int ind = 0, nref = 0, type = 0, st = 0;
  helvik::LOCI73("BELOAD1", ind, nref, type, st);
  ASSERT_GT(ind, 0);
  int first = 0;
  ASSERT_TRUE(helvik::read_slot(ind, helvik::slot_position(ind, 2, {1, 5, 0}), first));
  std::array<int, 1> link{};
  ASSERT_TRUE(helvik::read_single(3, first - 1, link));
  const int second = link[0];
  ASSERT_GT(second, 0);
  link[0] = first;
  ASSERT_TRUE(helvik::write_single(3, second - 1, link));

  helvik::RWND73("BELOAD1", 0, ierr);
  int calls = 0;
  std::array<float, 100> buf{};
  for (ierr = 0; ierr >= 0 && ierr != 7303 && calls < 100000; ++calls) {
    platform::FixedText<8> name("BELOAD1");
    int nw = 0, maxw = 100;
    helvik::GREC73(name, nw, buf, maxw, ierr);
  }
  EXPECT_EQ(ierr, -7356);
  EXPECT_LT(calls, 10000);
  std::array<int, 3> hi{};
  int nrec = 0;
  helvik::GNRC73("BELOAD1", nrec, hi, nref, ierr);
  EXPECT_EQ(ierr, -7356);

  // The copy to a formatted file stops at the damage instead of writing the loop for ever.
  open_unit(21, "LOOP.FEM", true, false);
  in = 3;
  out = 21;
  select(in, "HELVIK", out, "FORMATTED");
  EXPECT_EQ(copy(0), -7356);
  EXPECT_LT(names_in("LOOP.FEM").size(), 10000U);
  // Putting a third record walks the chain to its end: refused as damage as well.
  in = 3;
  out = 3;
  select(in, "HELVIK", out, "HELVIK");
  Record r{9, 1, 0, 0, 0, 5, 1, 2, 3};
  int lbuf = 9;
  helvik::PRES73("BELOAD1", 9, r, lbuf, ierr);
  EXPECT_EQ(ierr, -7356);
}

TEST_F(Copy, ADatabaseToAFormattedFileByOption)
{
  model_database();
  // Option 2: the hierarchy only; option 1: everything else; 0: all.
  const struct {
    int IOPT;
    std::vector<std::string> names;
  } cases[] = {
    {2, {"HIERARCH", "HSUPTRAN", "IEND"}},
    {1, {"IDENT", "GNODE", "GNODE", "GCOORD", "GCOORD", "GELMNT1", "BELOAD1", "MYREC", "IEND"}},
    {0,
     {"HIERARCH",
      "HSUPTRAN",
      "IDENT",
      "GNODE",
      "GNODE",
      "GCOORD",
      "GCOORD",
      "GELMNT1",
      "BELOAD1",
      "MYREC",
      "IEND"}},
  };
  int unit = 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.IOPT);
    const std::string file = "OUT" + std::to_string(c.IOPT) + ".FEM";
    open_unit(unit, file, true, false);
    int in = 3, out = unit;
    select(in, "HELVIK", out, "FORMATTED");
    EXPECT_EQ(copy(c.IOPT), 0);
    out = -unit;
    in = 0;
    select(in, "DEFAULT", out, "FORMATTED");
    ASSERT_EQ(platform::close(unit), 0);
    std::vector<std::string> got = names_in(file);
    std::vector<std::string> want = c.names;
    // The groups come in the order they became active; records within a group by reference.
    EXPECT_EQ(got, want);
    ++unit;
  }
}

TEST_F(Copy, ADatabaseToADatabase)
{
  model_database();
  int ierr = 0;
  helvik::PSEL73(1, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(open73(4, "COPY.QEB", "NEW"), "EMPTY");
  int in = 3, out = 4;
  select(in, "HELVIK", out, "HELVIK");
  int iref = 1;
  helvik::CSEL73(iref, ierr);
  ASSERT_EQ(ierr, 0);
  // Option 1 releases every group but the hierarchy, which option 1 leaves out: nothing.
  EXPECT_EQ(copy(1), 0);
  int nrec = 0, nref = 0;
  std::array<int, 3> hi{};
  helvik::GNRC73("GNODE", nrec, hi, nref, ierr);
  EXPECT_EQ(ierr, 7309); // no active GNODE group on either file
  // Option 11 releases nothing: every group of the input superelement that its digit 1 takes,
  // all but the hierarchy.
  helvik::CSEL73(iref, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(copy(11), 0);
  helvik::PSEL73(7, ierr);
  ASSERT_EQ(ierr, 0);
  helvik::CLOS73(0, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(open73(4, "COPY.QEB", "OLD"), "RESULTS");
  iref = 7;
  helvik::CSEL73(iref, ierr);
  ASSERT_EQ(ierr, 0);
  for (const auto& [group, records] : by_group(hierarchy_and_model())) {
    if (group == "MYREC") { // carried over in pieces by the extend routine: whole
      std::vector<float> buf(3000);
      int nw = 0;
      const std::array<int, 1> r1{1};
      helvik::GRES73("MYREC", nw, r1, 1, buf, 3000, ierr);
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(Record(buf.begin(), buf.begin() + nw), records[0]);
    } else if (group == "HIERARCH" || group == "HSUPTRAN") {
      EXPECT_TRUE(all(group).empty()) << group;
    } else {
      EXPECT_EQ(all(group), records) << group;
    }
  }
}

TEST_F(Copy, AnUnformattedOutputIsFramedByItsControlRecords)
{
  const std::vector<Named> want = model();
  write_model_file("TM1.FEM", want);
  open_unit(20, "TM1.FEM", true, true);
  open_unit(21, "TM1.FEU", false, false);
  int in = 20, out = 21;
  select(in, "FORMATTED", out, "UNFORMATTED");
  EXPECT_EQ(copy(1), 0);
  in = -20;
  out = -21;
  select(in, "FORMATTED", out, "UNFORMATTED");
  ASSERT_EQ(platform::close(20), 0);
  ASSERT_EQ(platform::close(21), 0);
  // Read back: "IRECSIZE" (2, 1024) first, the records, "IEND" (1) last.
  open_unit(22, "TM1.FEU", false, true);
  in = 22;
  out = 0;
  select(in, "UNFORMATTED", out, "DEFAULT");
  std::vector<Named> got;
  for (int guard = 0; guard < 100; ++guard) {
    std::vector<float> buf(3100);
    platform::FixedText<8> name;
    int nw = 0, maxw = 3100, ierr = 0;
    helvik::GREC73(name, nw, buf, maxw, ierr);
    if (ierr == 7301 || ierr == 7302 || ierr < 0) {
      got.push_back({std::string(name.trimmed()), Record(buf.begin(), buf.begin() + 4)});
      EXPECT_EQ(ierr, 7302); // W(1) = 1: the end of a superelement
      break;
    }
    got.push_back({std::string(name.trimmed()), Record(buf.begin(), buf.begin() + nw)});
  }
  ASSERT_EQ(got.size(), want.size() + 1);
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].name, want[i].name);
    EXPECT_EQ(got[i].words, want[i].words) << want[i].name;
  }
  EXPECT_EQ(got.back().name, "IEND");
  EXPECT_EQ(got.back().words[0], 1.0f);
  // The declaration the reader took from the first record.
  std::ifstream raw("TM1.FEU", std::ios::binary);
  std::array<char, 4 + 8 + 16> first{};
  raw.read(first.data(), static_cast<std::streamsize>(first.size()));
  EXPECT_EQ(std::string(first.data() + 4, 8), "IRECSIZE");
  float w[4];
  std::memcpy(w, first.data() + 12, sizeof w);
  EXPECT_EQ(w[0], 2.0f);
  EXPECT_EQ(w[1], 1024.0f);
}

TEST_F(Copy, AWideNumbersRecordOfTheInputIsNotCopied)
{
  std::vector<Named> recs = model();
  recs.resize(3);
  write_model_file("W.FEM", recs);
  // "FORMAT24" after the first record: the numbers that follow have 24 digits.
  {
    std::ifstream in("W.FEM");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
      lines.push_back(l);
    std::ofstream out("W2.FEM");
    out << lines[0] << '\n';
    out << "FORMAT24            2.00           24.16            0.00            0.00\n";
    // At 24 digits to the end of the file, the closing "IEND" too.
    const auto wide = [&](std::string_view NAME, std::array<float, 4> V) {
      char field[40];
      out << NAME;
      for (float v : V) {
        std::snprintf(field, sizeof field, "%24.16E", static_cast<double>(v));
        out << field;
      }
      out << '\n';
    };
    wide("GNODE   ", {2, 9, 6, 123456});
    wide("IEND    ", {1, 0, 0, 0});
  }
  open_unit(20, "W2.FEM", true, true);
  open_unit(21, "W2.OUT", true, false);
  int in = 20, out = 21;
  select(in, "FORMATTED", out, "FORMATTED");
  EXPECT_EQ(copy(0), 0);
  in = -20;
  out = -21;
  select(in, "FORMATTED", out, "FORMATTED");
  ASSERT_EQ(platform::close(20), 0);
  ASSERT_EQ(platform::close(21), 0);
  EXPECT_EQ(names_in("W2.OUT"), (std::vector<std::string>{"IDENT", "GNODE", "IEND"}));
  // The wide record's values, written at the output's own 16 digits.
  std::ifstream copied("W2.OUT");
  std::vector<std::string> lines;
  for (std::string l; std::getline(copied, l);)
    lines.push_back(l);
  const float gnode[4] = {2, 9, 6, 123456};
  EXPECT_NE(std::find(lines.begin(), lines.end(), line("GNODE", gnode)), lines.end());
}

TEST_F(Copy, InputAndOutputOnOneUnitAreRefusedBeforeAnythingIsWritten)
{
  write_model_file("ONE.FEM", model());
  const std::string before = test_support::read_bytes(dir_ / "ONE.FEM");
  open_unit(20, "ONE.FEM", true, true);
  int in = 20, out = 20;
  select(in, "FORMATTED", out, "UNFORMATTED");
  EXPECT_EQ(copy(1), 7308);
  in = -20;
  out = -20;
  select(in, "FORMATTED", out, "UNFORMATTED");
  ASSERT_EQ(platform::close(20), 0);
  EXPECT_EQ(test_support::read_bytes(dir_ / "ONE.FEM"), before);
  const auto l = listing();
  const auto at = std::find(l.begin(), l.end(), " *** Impossible file type for operation.");
  ASSERT_NE(at, l.end());
  ASSERT_LT(at + 3, l.end());
  EXPECT_EQ(*(at + 1), "     Input  file:FORMATTED   Unit  20");
  EXPECT_EQ(*(at + 2), "     Output file:UNFORMATTED Unit  20");
  EXPECT_EQ(*(at + 3), " *** ERROR RETURN FROM MRES73, ERROR FLAG =  7308");
}

// A full disk at the n-th write of the copy's output: the copy, or the close after it, says so;
// a copy reported whole reads back whole.
struct CopyFault {
  const char* name;
  bool database; // the output: a database (the file system's writes) or a formatted file
  int nth;
};
void PrintTo(const CopyFault& c, std::ostream* os)
{
  *os << c.name;
}
class CopyFaults
  : public Copy
  , public ::testing::WithParamInterface<CopyFault> {};
TEST_P(CopyFaults, ALostRecordIsReported)
{
  const CopyFault f = GetParam();
  const std::vector<Named> want = model();
  write_model_file("TM1.FEM", want);
  open_unit(20, "TM1.FEM", true, true);
  int in = 20, out = 21;
  if (f.database) {
    ASSERT_EQ(open73(3, "F.QEB", "NEW"), "EMPTY");
    out = 3;
    select(in, "FORMATTED", out, "DEFAULT");
    vks::CioFaults faults;
    faults.fail_write = f.nth;
    faults.write_errno = ENOSPC;
    vks::set_cio_faults(faults);
  } else {
    open_unit(21, "F.FEM", true, false);
    select(in, "FORMATTED", out, "FORMATTED");
    platform::fail_unit_write(21, f.nth, ENOSPC);
  }
  const int copied = copy(1);
  int saved = 0, closed = 0;
  if (f.database) {
    helvik::PSEL73(1, saved);
    helvik::CLOS73(0, closed);
    vks::set_cio_faults({});
  } else {
    in = -20;
    out = -21;
    select(in, "FORMATTED", out, "FORMATTED");
    closed = platform::close(21);
  }
  const bool reported = copied < 0 || saved < 0 || closed != 0;
  if (f.nth == 1) { // the first write fails: always within what the copy writes
    EXPECT_TRUE(reported) << copied << " " << saved << " " << closed;
  }
  if (reported)
    return;
  shell::SAFE.IERR() = 0;
  // Reported whole: every record is there.
  if (f.database) {
    ASSERT_EQ(open73(3, "F.QEB", "READ"), "RESULTS");
    int iref = 1, ierr = 0;
    helvik::CSEL73(iref, ierr);
    ASSERT_EQ(ierr, 0);
    for (const auto& [group, records] : by_group(want)) {
      if (group != "MYREC") {
        EXPECT_EQ(all(group), records) << group;
      }
    }
  } else {
    std::vector<std::string> names;
    for (const Named& r : want)
      names.push_back(r.name);
    names.push_back("IEND");
    std::vector<std::string> got = names_in("F.FEM");
    EXPECT_EQ(got, names);
  }
}
const CopyFault COPY_FAULTS[] = {
  {"databaseFirstWrite", true, 1},
  {"databaseSecondWrite", true, 2},
  {"databaseFifthWrite", true, 5},
  {"formattedFirstWrite", false, 1},
  {"formattedTenthWrite", false, 10},
  {"formattedHundredthWrite", false, 100},
};
INSTANTIATE_TEST_SUITE_P(NthWrite,
                         CopyFaults,
                         ::testing::ValuesIn(COPY_FAULTS),
                         test_support::CaseName());

} // namespace

} // namespace helvik_copy_test
