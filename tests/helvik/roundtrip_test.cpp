// roundtrip_test.cpp: records of every kind of data group put on a database, saved under a
// superelement, read back after the file was closed and reopened; pointer tables made,
// completed and extended; a randomized run over several superelements against a model.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <limits>
#include <map>
#include <random>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "helvik/blocks.h"
#include "helvik/catalogue.h"
#include "helvik/ptable.h"
#include "helvik/records.h"
#include "helvik/rftab.h"
#include "helvik/superelement.h"
#include "helvik/words.h"
#include "helvik_support.h"
#include "platform/text.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/cdarray.h"
#include "vks/packtext.h"

namespace helvik_roundtrip_test {

namespace {

using helvik_test::open73;
using Record = std::vector<float>;

// A stored record as the model keeps it: its group, its references and its words.
struct Stored {
  std::string group;
  std::array<int, 3> refs;
  Record words;
};

class Database : public helvik_test::DatabaseTest {
protected:
  // Puts R on the output; returns the status.
  int put(std::string_view GROUP, Record R)
  {
    int lbuf = static_cast<int>(R.size());
    int ierr = 0;
    helvik::PRES73(GROUP, static_cast<int>(R.size()), R, lbuf, ierr);
    return ierr;
  }
  // Every record of GROUP in its reading order (GREC73 after RWND73).
  std::vector<Record> all(std::string_view GROUP)
  {
    std::vector<Record> out;
    int ierr = 0;
    helvik::RWND73(GROUP, 0, ierr);
    for (int guard = 0; guard < 10000 && ierr != 7303 && ierr != 7309; ++guard) {
      std::array<float, 1200> buf{};
      platform::FixedText<8> name(GROUP);
      int nw = 0;
      int maxw = static_cast<int>(buf.size());
      helvik::GREC73(name, nw, buf, maxw, ierr);
      if (ierr < 0) {
        ADD_FAILURE() << GROUP << ": status " << ierr;
        break;
      }
      if (ierr == 7303 || ierr == 7309 || ierr == 7321)
        break;
      out.emplace_back(buf.begin(), buf.begin() + nw);
    }
    return out;
  }
  // Saves the output's groups under IREF and closes.
  void save_and_close(int IREF)
  {
    int ierr = 0;
    helvik::PSEL73(IREF, ierr);
    ASSERT_GE(ierr, 0);
    helvik::CLOS73(0, ierr);
    ASSERT_EQ(ierr, 0);
  }
};

// One record of each kind: name, code's NREF and type decide where the references stand.
const std::vector<std::pair<std::string, Record>> SAMPLES = {
  {"IDENT", {5, 1, 1, 0, 0}}, // 20: sequential, no references
  {"IDENT", {5, 2, 1, 0, 0}},
  {"HIERARCH", {8, 1, 2, 1, 0, 0, 3, 4}}, // 1: reference in W(2)
  {"HIERARCH", {8, 3, 2, 1, 0, 0, 3, 4}},
  {"GCOORD", {5, 7, 1.5f, -2.25f, 10}}, // 21: W(2)
  {"GNODE", {5, 2, 9, 6, 123456}},      // 31: W(3)
  {"GNODE", {5, 1, 4, 6, 123456}},
  {"BELOAD1", {9, 1, 0, 0, 0, 5, 1, 2, 3}}, // 52: W(2), W(6), repeatable
  {"BELOAD1", {9, 1, 0, 0, 0, 5, 4, 5, 6}}, // the same references: chained
  {"BELOAD1", {7, 2, 0, 0, 0, 1, 7}},
  {"BNMASS", {6, 3, 1, 1, 1, 9}}, // 51: one reference, repeatable
  {"BNMASS", {6, 3, 2, 2, 2, 9}},
  {"AMDSTIFF", {6, 1, 2, 3, 0.5f, 0.25f}}, // 3: three references
  {"AMDSTIFF", {6, 2, 1, 1, 0.5f, 0.25f}},
  {"MYREC", {4, 2, 3, 4}}, // not in the table: one reference
  {"MYREC", {4, 1, 3, 4}},
};

TEST_F(Database, EveryKindOfGroupComesBackAfterReopening)
{
  ASSERT_EQ(open73(3, "RT.QEB", "NEW"), "EMPTY");
  std::map<std::string, std::vector<Record>> put_order;
  for (const auto& [group, rec] : SAMPLES) {
    EXPECT_EQ(put(group, rec), 0) << group;
    put_order[group].push_back(rec);
  }
  save_and_close(5);
  ASSERT_EQ(open73(3, "RT.QEB", "OLD"), "RESULTS");
  int iref = 0;
  int ierr = 0;
  helvik::CSEL73(iref, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(iref, 5);
  // Read in order: by references, chains in the order put.
  const auto sorted = [](std::string_view G, std::vector<Record> v) {
    int ind = 0, nref = 0, type = 0, st = 0;
    helvik::LOCI73(G, ind, nref, type, st);
    std::stable_sort(v.begin(), v.end(), [&](const Record& a, const Record& b) {
      return helvik::record_refs(a, nref, type) < helvik::record_refs(b, nref, type);
    });
    return v;
  };
  for (const auto& [group, recs] : put_order)
    EXPECT_EQ(all(group), sorted(group, recs)) << group;
  // By references: a chain's first record says more follow.
  std::array<float, 16> buf{};
  int nw = 0;
  const std::array<int, 2> r15{1, 5};
  helvik::GRES73("BELOAD1", nw, r15, 2, buf, 16, ierr);
  EXPECT_EQ(ierr, 7351);
  EXPECT_EQ(Record(buf.begin(), buf.begin() + nw), SAMPLES[7].second);
  const std::array<int, 1> r9{9};
  helvik::GRES73("GNODE", nw, r9, 1, buf, 16, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(Record(buf.begin(), buf.begin() + nw), SAMPLES[5].second);
  const std::array<int, 1> r8{8};
  helvik::GRES73("GNODE", nw, r8, 1, buf, 16, ierr);
  EXPECT_EQ(ierr, 7306); // inside the table, no record
  const std::array<int, 1> r99{99};
  helvik::GRES73("GNODE", nw, r99, 1, buf, 16, ierr);
  EXPECT_EQ(ierr, 7305);
  // Cut to the buffer, the rest from the word after.
  helvik::GRES73("HIERARCH", nw, std::array<int, 1>{3}, 1, buf, 5, ierr);
  EXPECT_EQ(ierr, 7304);
  EXPECT_EQ(nw, 5);
  helvik::GREM73("HIERARCH", nw, std::array<int, 1>{3}, 1, 6, buf, 16, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(Record(buf.begin(), buf.begin() + nw), (Record{0, 3, 4}));
  // From the last word (8) on: that word alone. From the word after it: refused, with the
  // record's length in NW and, at print level 1, the line naming the group, its first
  // reference and the word asked for.
  helvik::GREM73("HIERARCH", nw, std::array<int, 1>{3}, 1, 8, buf, 16, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(Record(buf.begin(), buf.begin() + nw), (Record{4}));
  int in = 0, out = 0;
  helvik::SRES73(in, "DEFAULT", out, "DEFAULT", 1, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_FALSE(listed("Pointer is outside record size."));
  helvik::GREM73("HIERARCH", nw, std::array<int, 1>{3}, 1, 9, buf, 16, ierr);
  EXPECT_EQ(ierr, 7332);
  EXPECT_EQ(nw, 8);
  EXPECT_TRUE(listed("     Pointer is outside record size. HIERARCH       3       9"));
  // Counts and the highest references.
  int nrec = 0, nref = 0;
  std::array<int, 3> high{};
  helvik::GNRC73("BELOAD1", nrec, high, nref, ierr);
  EXPECT_EQ(nrec, 3);
  EXPECT_EQ(nref, 2);
  EXPECT_EQ(high[0], 2);
  EXPECT_EQ(high[1], 5);
  helvik::GNRC73("GELMNT1", nrec, high, nref, ierr);
  EXPECT_EQ(ierr, 7309);
  EXPECT_EQ(nrec, 0);
}

TEST_F(Database, AnEstablishedRecordIsNotOverwrittenAndBadReferencesAreRefused)
{
  ASSERT_EQ(open73(3, "RT.QEB", "NEW"), "EMPTY");
  EXPECT_EQ(put("GNODE", {5, 1, 4, 6, 1}), 0);
  EXPECT_EQ(put("GNODE", {5, 1, 4, 6, 2}), 7307);
  EXPECT_EQ(put("GCOORD", {5, 0, 1, 2, 3}), -7336);
  EXPECT_TRUE(listed("     Reference is zero or negative. IDGR:GCOORD"));
  EXPECT_EQ(put("GCOORD", {}), -7356); // a record of no words
  save_and_close(1);
  ASSERT_EQ(open73(3, "RT.QEB", "READ"), "RESULTS");
  int iref = 1, ierr = 0;
  helvik::CSEL73(iref, ierr);
  EXPECT_EQ(all("GNODE"), (std::vector<Record>{{5, 1, 4, 6, 1}}));
  // Writing on a file opened for reading only is refused; the file system's flag stays clear.
  int zero = 0, out = 3;
  helvik::SRES73(zero, "DEFAULT", out, "HELVIK", 0, ierr);
  EXPECT_EQ(put("GNODE", {5, 1, 5, 6, 1}), -7319);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

// A record refused as one whose references a record holds (7307) is compared with the one held,
// read from the database: by value (0 and -0 alike), word for word where a word is no number (a
// name's packed characters that read as NaN), piece by piece from a given word; a word that
// differs, or one beyond the held record's length word, tells them apart, and the comparison
// stops there.
TEST_F(Database, ARecordRefusedAsEstablishedIsComparedWithTheOneHeld)
{
  ASSERT_EQ(open73(3, "RT.QEB", "NEW"), "EMPTY");
  const auto refused = [&](std::string_view GROUP, Record R) {
    EXPECT_EQ(put(GROUP, R), 7307) << GROUP;
    return R;
  };
  const auto same = [](std::span<const float> W, int IFIRST) {
    EXPECT_TRUE(helvik::compare_with_established(W, IFIRST));
    return helvik::established_record().same;
  };
  EXPECT_EQ(put("GNODE", {5, 1, 4, 6, 0}), 0);
  const Record again = refused("GNODE", {5, 1, 4, 6, -0.0f});
  const helvik::EstablishedRecord& held = helvik::established_record();
  EXPECT_EQ(held.name.trimmed(), "GNODE");
  EXPECT_EQ(held.nref, 1);
  EXPECT_EQ(held.refs[0], 4);
  EXPECT_TRUE(same(again, 1));
  EXPECT_EQ(held.length, 5);
  refused("GNODE", {5, 1, 4, 6, 0});
  EXPECT_TRUE(same(std::span<const float>(again).first(3), 1));
  EXPECT_TRUE(same(std::span<const float>(again).subspan(3), 4));
  EXPECT_FALSE(same(Record{6, 0, 1}, 4)); // a word beyond its length
  EXPECT_FALSE(same(Record{6, 0}, 4));    // told apart: nothing more compared
  refused("GNODE", {5, 1, 4, 6, 0});
  EXPECT_FALSE(same(Record{5, 2, 4, 6, 0}, 1));
  refused("GNODE", {5, 1, 4, 6, 0});
  EXPECT_FALSE(same(Record{6, 1, 4, 6, 0}, 1)); // another length word

  const float name = std::bit_cast<float>(0x7FC02020); // characters that read as a quiet NaN
  const Record set{6, 1, 104, 0, std::bit_cast<float>(4 * 256 + 1), name};
  EXPECT_EQ(put("TDSETNAM", set), 0);
  EXPECT_TRUE(same(refused("TDSETNAM", set), 1));
  Record other = set;
  other[5] = std::bit_cast<float>(0x7FC02021);
  EXPECT_FALSE(same(refused("TDSETNAM", other), 1));
}

// A record holding a number that is NaN or infinite is refused before anything is done: no
// table is made for its group and no record stands at its references. The packed words of a text
// record are characters, not numbers: one whose bits read as NaN is stored as it is.
TEST_F(Database, RecordWithANumberThatIsNotFiniteIsRefusedWhole)
{
  ASSERT_EQ(open73(3, "F.QEB", "NEW"), "EMPTY");
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(put("GCOORD", {5, 7, 1.5f, inf, 10}), -7315);
  EXPECT_TRUE(listed(
    "     Value is not finite, record not written. IDGR: GCOORD    WORD:       4  FILE:     3 HELVIK"));
  int ind = -1, nref = 0, type = 0, status = 0;
  helvik::LOCO73("GCOORD", ind, nref, type, status);
  EXPECT_EQ(ind, 0);
  EXPECT_EQ(status, 7309); // still no pointer table
  EXPECT_EQ(put("GCOORD", {5, 7, 1.5f, -2.0f, 10}), 0);

  const int nan_bits = 0x7FC02020; // four characters whose word reads as a quiet NaN
  Record date{7, 1, 0, 1, 4, std::bit_cast<float>(4 * 256 + 2), std::bit_cast<float>(nan_bits)};
  EXPECT_EQ(put("DATE", date), 0);
  Record counted = date;
  counted[3] = -inf; // its line count is a number
  EXPECT_EQ(put("DATE", counted), -7315);

  int zero = 0, in = 3, ierr = 0;
  helvik::SRES73(in, "HELVIK", zero, "DEFAULT", 0, ierr); // completes the tables for reading
  EXPECT_EQ(all("GCOORD"), std::vector<Record>({{5, 7, 1.5f, -2.0f, 10}}));
  const std::vector<Record> stored = all("DATE");
  ASSERT_EQ(stored.size(), 1u);
  ASSERT_EQ(stored[0].size(), date.size());
  EXPECT_EQ(std::bit_cast<int>(stored[0][6]), nan_bits);
}

TEST_F(Database, ATwoReferenceTableExtendedKeepsEveryRecord)
{
  ASSERT_EQ(open73(3, "EX.QEB", "NEW"), "EMPTY");
  int ierr = 0;
  helvik::PTAB73("AME", std::array<int, 3>{2, 3, 0}, 22, ierr);
  ASSERT_EQ(ierr, 0);
  std::vector<Record> recs;
  for (int i1 = 1; i1 <= 2; ++i1)
    for (int i2 = 1; i2 <= 3; ++i2) {
      recs.push_back({6,
                      static_cast<float>(i1),
                      static_cast<float>(i2),
                      0,
                      0,
                      static_cast<float>(10 * i1 + i2)});
      ASSERT_EQ(put("AME", recs.back()), 0);
    }
  // A neighbour written right after the table must survive the extension.
  ASSERT_EQ(put("GNODE", {5, 1, 1, 0, 42}), 0);
  helvik::PTAB73("AME", std::array<int, 3>{4, 5, 0}, 22, ierr);
  EXPECT_EQ(ierr, 7310);
  EXPECT_EQ(put("AME", {6, 4, 5, 0, 0, 45}), 0);
  recs.push_back({6, 4, 5, 0, 0, 45});
  // A smaller range is ignored.
  helvik::PTAB73("AME", std::array<int, 3>{3, 5, 0}, 22, ierr);
  EXPECT_EQ(ierr, 7333);
  save_and_close(2);
  ASSERT_EQ(open73(3, "EX.QEB", "OLD"), "RESULTS");
  int iref = 2;
  helvik::CSEL73(iref, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(all("AME"), recs);
  EXPECT_EQ(all("GNODE"), (std::vector<Record>{{5, 1, 1, 0, 42}}));
  // Order 2 runs the first reference fastest.
  helvik::RWND73("AME", 2, ierr);
  std::array<float, 8> buf{};
  platform::FixedText<8> name("AME");
  int nw = 0, maxw = 8;
  helvik::GREC73(name, nw, buf, maxw, ierr);
  helvik::GREC73(name, nw, buf, maxw, ierr);
  EXPECT_EQ(buf[1], 2.0f); // (2, 1) after (1, 1)
  EXPECT_EQ(buf[2], 1.0f);
}

TEST_F(Database, UpdatesInPlaceAndMovesOfLongerRecords)
{
  ASSERT_EQ(open73(3, "UP.QEB", "NEW"), "EMPTY");
  int zero = 0, in = 3, ierr = 0;
  helvik::SRES73(in, "HELVIK", zero, "DEFAULT", 0, ierr); // read back from the same file
  Record r(20);
  for (int k = 0; k < 20; ++k)
    r[static_cast<std::size_t>(k)] = static_cast<float>(k + 1);
  r[0] = 20;
  r[1] = 4; // HIERARCH 4
  ASSERT_EQ(put("HIERARCH", r), 0);
  const std::array<int, 1> four{4};
  std::array<float, 40> buf{};
  int nw = 0;
  // The first 8 words rewritten in place: more words than LBUF remain.
  Record head{20, 4, 30, 31, 32, 33, 34, 35};
  int lbuf = 8;
  helvik::PREM73("HIERARCH", 20, four, 1, 1, head, lbuf, ierr);
  EXPECT_EQ(ierr, 7304);
  helvik::GRES73("HIERARCH", nw, four, 1, buf, 40, ierr);
  EXPECT_EQ(nw, 20);
  EXPECT_EQ(buf[7], 35.0f);
  EXPECT_EQ(buf[8], 9.0f);
  // 30 words from word 21: the record moves, keeps words 2 to 20 and takes the ten new ones.
  Record tail(10, 7.5f);
  lbuf = 10;
  helvik::PREM73("HIERARCH", 30, four, 1, 21, tail, lbuf, ierr);
  EXPECT_EQ(ierr, 0);
  helvik::GRES73("HIERARCH", nw, four, 1, buf, 40, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(nw, 30);
  EXPECT_EQ(buf[0], 30.0f);
  EXPECT_EQ(buf[7], 35.0f);
  EXPECT_EQ(buf[19], 20.0f);
  EXPECT_EQ(buf[29], 7.5f);
  // Beyond the record: nothing written.
  lbuf = 10;
  helvik::PREM73("HIERARCH", 30, four, 1, 31, tail, lbuf, ierr);
  EXPECT_EQ(ierr, 7332);
  // A repeatable record is never made longer.
  ASSERT_EQ(put("BNLOAD", {7, 1, 0, 0, 0, 2, 9}), 0);
  helvik::PTCL73("BNLOAD", ierr);
  const std::array<int, 2> r12{1, 2};
  lbuf = 10;
  helvik::PREM73("BNLOAD", 12, r12, 2, 1, tail, lbuf, ierr);
  EXPECT_EQ(ierr, -7353);
  helvik::GRES73("BNLOAD", nw, r12, 2, buf, 40, ierr);
  EXPECT_EQ(nw, 7);
  // Two references beyond the ranges widen the table and make the record.
  helvik::PTAB73("AME", std::array<int, 3>{2, 2, 0}, 22, ierr);
  const std::array<int, 2> r35{3, 5};
  Record fresh{6, 3, 5, 0, 0, 1};
  lbuf = 6;
  helvik::PREM73("AME", 6, r35, 2, 1, fresh, lbuf, ierr);
  EXPECT_EQ(ierr, 7305);
  helvik::GRES73("AME", nw, r35, 2, buf, 40, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(Record(buf.begin(), buf.begin() + nw), fresh);
  // No table on the output: 7309.
  helvik::PREM73("GNODE", 6, four, 1, 1, fresh, lbuf, ierr);
  EXPECT_EQ(ierr, 7309);
}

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

TEST_F(Database, TextRecordsComeBackLineByLine)
{
  ASSERT_EQ(open73(3, "TX.QEB", "NEW"), "EMPTY");
  const std::array<std::string, 3> lines{
    "DATE:      14-DEC-2026", "PROGRAM:   KAVEL", "USER:      ENGINEER"};
  Record date{0, 1, 0, 3, 72};
  for (const std::string& l : lines)
    append_packed(date, l + std::string(72 - l.size(), ' '));
  date[0] = static_cast<float>(date.size());
  ASSERT_EQ(put("DATE", date), 0);
  Record set{0, 12, 108, 202}; // one name line of 8, two description lines of 2
  append_packed(set, "LEGS    ");
  append_packed(set, "AB");
  append_packed(set, "CD");
  set[0] = static_cast<float>(set.size());
  ASSERT_EQ(put("TDSETNAM", set), 0);
  int zero = 0, in = 3, ierr = 0;
  helvik::SRES73(in, "HELVIK", zero, "DEFAULT", 0, ierr); // completes the tables for reading
  std::array<platform::FixedText<40>, 2> text;            // narrower than the lines, and only two
  const std::array<platform::Chars, 2> views{text[0].chars(), text[1].chars()};
  platform::FixedText<8> tname;
  int nname = 0, ntext = 0;
  const std::array<int, 1> one{1};
  helvik::GTXT73("DATE", one, 0, tname, nname, 2, views, ntext, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ntext, 2);
  EXPECT_EQ(text[0].view(), (lines[0] + std::string(40 - lines[0].size(), ' ')));
  EXPECT_EQ(text[1].trimmed(), lines[1]);
  const std::array<int, 1> twelve{12};
  helvik::GTXT73("TDSETNAM", twelve, 1, tname, nname, 2, views, ntext, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(nname, 1);
  EXPECT_EQ(tname, "LEGS");
  EXPECT_EQ(ntext, 2);
  EXPECT_EQ(text[1].trimmed(), "CD");
  // A record claiming more lines than it holds is refused at the line that is missing.
  Record broken{0, 13, 105, 0};
  append_packed(broken, "X");
  broken[0] = static_cast<float>(broken.size());
  broken[2] = 305; // three name lines ... cut to one; five description lines are not there
  broken[3] = 501;
  int lbuf = static_cast<int>(broken.size());
  helvik::PRES73("TDSETNAM", static_cast<int>(broken.size()), broken, lbuf, ierr);
  ASSERT_EQ(ierr, 7305); // the completed table (range 12) grew to take reference 13
  const std::array<int, 1> thirteen{13};
  helvik::GTXT73("TDSETNAM", thirteen, 1, tname, nname, 2, views, ntext, ierr);
  EXPECT_EQ(ierr, -7335);
}

TEST_F(Database, SuperelementsSelectedByReferenceOrFirst)
{
  ASSERT_EQ(open73(3, "SE.QEB", "NEW"), "EMPTY");
  for (const int se : {5, 7}) {
    ASSERT_EQ(put("GNODE", {5, 1, static_cast<float>(se), 0, 0}), 0);
    int ierr = 0;
    helvik::PSEL73(se, ierr);
    ASSERT_EQ(ierr, 0);
    helvik::RSEL73(ierr); // the next superelement starts without groups
  }
  int ierr = 0;
  ASSERT_EQ(put("GNODE", {5, 1, 7, 0, 0}), 0);
  helvik::PSEL73(7, ierr); // again: the old header table goes back
  EXPECT_EQ(ierr, 7342);
  helvik::CLOS73(0, ierr);
  ASSERT_EQ(open73(3, "SE.QEB", "OLD"), "RESULTS");
  int iref = 0;
  helvik::CSEL73(iref, ierr);
  EXPECT_EQ(iref, 5);
  EXPECT_EQ(all("GNODE"), (std::vector<Record>{{5, 1, 5, 0, 0}}));
  iref = 7;
  helvik::CSEL73(iref, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(all("GNODE"), (std::vector<Record>{{5, 1, 7, 0, 0}}));
  iref = 1; // not on the file: the first superelement
  helvik::CSEL73(iref, ierr);
  EXPECT_EQ(ierr, 7345);
  EXPECT_EQ(iref, 5);
  iref = 9;
  helvik::CSEL73(iref, ierr);
  EXPECT_EQ(ierr, 7345);
}

// The library's own edges: a header skipped as empty before a group that loads; a record
// fetched into fewer words than its references need; an MD-file number opened anew while its
// records were given space in chunks; a repeatable record handed over with more words than its
// length word gives it.
TEST_F(Database, EdgesOfSelectionFetchReopeningAndRepeatablePuts)
{
  // CSEL73: GNODE's header record emptied on the file; GCOORD after it loads, so 0.
  ASSERT_EQ(open73(3, "E.QEB", "NEW"), "EMPTY");
  ASSERT_EQ(put("GNODE", {5, 1, 1, 6, 0}), 0);
  ASSERT_EQ(put("GCOORD", {5, 1, 1.5f, 2.5f, 3.5f}), 0);
  int ierr = 0;
  helvik::PSEL73(1, ierr);
  ASSERT_EQ(ierr, 0);
  int ind = 0, nref = 0, type = 0, st = 0;
  helvik::LOCO73("GNODE", ind, nref, type, st);
  ASSERT_GT(ind, 0);
  std::array<int, 1> zero{0};
  ASSERT_TRUE(helvik::write_single(3, helvik::PTHEAD.hw(ind, 10), zero));
  helvik::CLOS73(0, ierr);
  ASSERT_EQ(open73(3, "E.QEB", "OLD"), "RESULTS");
  int iref = 1;
  helvik::CSEL73(iref, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(all("GCOORD"), (std::vector<Record>{{5, 1, 1.5f, 2.5f, 3.5f}}));

  // GRES73 with MAXW before the reference field (GNODE's is W(3)): 7304 and the first words.
  helvik::CLOS73(0, ierr);
  ASSERT_EQ(open73(3, "F.QEB", "NEW"), "EMPTY");
  ASSERT_EQ(put("GNODE", {5, 101, 1, 6, 0}), 0);
  int in = 3, out = 3;
  helvik::SRES73(in, "HELVIK", out, "HELVIK", 0, ierr);
  std::array<float, 2> two{};
  int nw = 0;
  helvik::GRES73("GNODE", nw, std::array<int, 1>{1}, 1, two, 2, ierr);
  EXPECT_EQ(ierr, 7304);
  EXPECT_EQ(nw, 2);
  EXPECT_EQ(two, (std::array<float, 2>{5, 101}));

  // OPEN73 of the same MD-file number on another file: no chunk of the first file is handed
  // out in the second. A two-reference group of type 2 takes its space in chunks.
  helvik::CLOS73(0, ierr);
  ASSERT_EQ(open73(3, "G1.QEB", "NEW"), "EMPTY");
  ASSERT_EQ(put("BSELL", {6, 1, 1, 7, 7, 7}), 0);
  ASSERT_EQ(put("BSELL", {6, 2, 1, 8, 8, 8}), 0);
  ASSERT_EQ(open73(3, "G2.QEB", "NEW"), "EMPTY");
  helvik::RSEL73(ierr);
  const std::vector<Record> second{{6, 1, 1, 1, 2, 3}, {6, 1, 2, 4, 5, 6}, {6, 2, 1, 7, 8, 9}};
  for (const Record& r : second)
    ASSERT_EQ(put("BSELL", r), 0);
  save_and_close(1);
  ASSERT_EQ(open73(3, "G2.QEB", "OLD"), "RESULTS");
  iref = 1;
  helvik::CSEL73(iref, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(all("BSELL"), second);

  // PRES73 of a repeatable record: 12 words handed over, 9 in its length word.
  helvik::CLOS73(0, ierr);
  ASSERT_EQ(open73(3, "H.QEB", "NEW"), "EMPTY");
  Record more{9, 1, 0, 0, 0, 5, 1, 2, 3, 4, 5, 6};
  EXPECT_EQ(put("BELOAD1", more), -7304);
  ASSERT_EQ(put("BELOAD1", {9, 1, 0, 0, 0, 5, 1, 2, 3}), 0);
  ASSERT_EQ(put("BELOAD1", {9, 1, 0, 0, 0, 5, 4, 5, 6}), 0);
  save_and_close(1);
  ASSERT_EQ(open73(3, "H.QEB", "OLD"), "RESULTS");
  iref = 1;
  helvik::CSEL73(iref, ierr);
  EXPECT_EQ(all("BELOAD1"),
            (std::vector<Record>{{9, 1, 0, 0, 0, 5, 1, 2, 3}, {9, 1, 0, 0, 0, 5, 4, 5, 6}}));
}

// A repeatable record whose length word (a real on the file) is 2^31 or more, as a damaged file
// may hold it: read as the highest int, which is longer than any buffer, so the buffer's words
// come back with 7304, by reference and in order alike. The chain's bound (the length and the
// link word) is formed in 64 bits.
TEST_F(Database, ARepeatableRecordLongerThanTheLastIntIsCutToTheBuffer)
{
  ASSERT_EQ(open73(3, "LEN.QEB", "NEW"), "EMPTY");
  ASSERT_EQ(put("BELOAD1", {9, 1, 0, 0, 0, 5, 1, 2, 3}), 0);
  int in = 3, out = 3, ierr = 0;
  helvik::SRES73(in, "HELVIK", out, "HELVIK", 0, ierr);
  ASSERT_EQ(ierr, 0);
  int ind = 0, nref = 0, type = 0, st = 0;
  helvik::LOCI73("BELOAD1", ind, nref, type, st);
  ASSERT_GT(ind, 0);
  int at = 0;
  ASSERT_TRUE(helvik::read_slot(ind, helvik::slot_position(ind, 2, {1, 5, 0}), at));
  std::array<int, 1> length{std::bit_cast<int>(3.0e9f)};
  ASSERT_TRUE(helvik::write_single(3, at, length));
  std::array<float, 16> buf{};
  int nw = 0;
  helvik::GRES73("BELOAD1", nw, std::array<int, 2>{1, 5}, 2, buf, 16, ierr);
  EXPECT_EQ(ierr, 7304);
  EXPECT_EQ(nw, 16);
  helvik::RWND73("BELOAD1", 0, ierr);
  platform::FixedText<8> name("BELOAD1");
  int maxw = 16;
  nw = 0;
  helvik::GREC73(name, nw, buf, maxw, ierr);
  EXPECT_EQ(ierr, 7304);
  EXPECT_EQ(nw, 16);
}

// Two repeatable records of the same references put before their table has its ranges: the
// completion chains the second behind the first by the first's link word, a word of the file.
// A link down at the lowest int leads to no word before it (the link of a record is the word
// before the record): the chaining fails (-7399) and the table stays temporary, as for any
// link that cannot be read.
struct LinkCase {
  const char* name;
  int link; // the first record's link word
};
void PrintTo(const LinkCase& c, std::ostream* os)
{
  *os << c.name;
}
class BrokenLink
  : public Database
  , public ::testing::WithParamInterface<LinkCase> {};
TEST_P(BrokenLink, FailsTheChaining)
{
  ASSERT_EQ(open73(3, "LINK.QEB", "NEW"), "EMPTY");
  ASSERT_EQ(put("BELOAD1", {9, 1, 0, 0, 0, 5, 1, 2, 3}), 0);
  ASSERT_EQ(put("BELOAD1", {9, 1, 0, 0, 0, 5, 4, 5, 6}), 0);
  int ind = 0, nref = 0, type = 0, st = 0;
  helvik::LOCO73("BELOAD1", ind, nref, type, st);
  ASSERT_GT(ind, 0);
  ASSERT_LT(helvik::PTHEAD.NWALL(ind), 0); // temporary: the records' places in a list
  const int first = vks::ICDR00(helvik::PTHEAD.IATAB(ind), helvik::PTHEAD.IPTAB(ind) + 1);
  ASSERT_GT(first, 1);
  std::array<int, 1> link{GetParam().link};
  ASSERT_TRUE(helvik::write_single(3, first - 1, link));
  int ierr = 0;
  helvik::PTCL73("BELOAD1", ierr);
  EXPECT_EQ(ierr, -7399);
  EXPECT_LT(helvik::PTHEAD.NWALL(ind), 0);
  EXPECT_TRUE(listed("     Error in chaining of records. IDGR:BELOAD1"));
}
const LinkCase LINK_CASES[] = {
  {"oneAboveTheLowestInt", INT_MIN + 1},
  {"lowestInt", INT_MIN},
};
INSTANTIATE_TEST_SUITE_P(Links,
                         BrokenLink,
                         ::testing::ValuesIn(LINK_CASES),
                         test_support::CaseName());

// A request whose ranges multiply beyond 2147300000 slots is refused with -7335 and its ranges
// listed: those of up to seven digits in their eight columns as ever, a longer one whole in
// twelve (in eight it was asterisks, or ran into the word before it).
TEST_F(Database, ARefusedTableListsItsRangesWhole)
{
  ASSERT_EQ(open73(3, "BIG.QEB", "NEW"), "EMPTY");
  struct Case {
    std::array<int, 3> ranges;
    const char* listed;
  };
  const Case cases[] = {
    {{50000, 50000, 0}, " NTAB:      22 ITAB:   50000   50000       0"},
    {{9999999, 1000, 0}, " NTAB:      22 ITAB: 9999999    1000       0"},
    {{10000000, 1000, 0}, " NTAB:      22 ITAB:    10000000    1000       0"},
    {{100000000, 100, 0}, " NTAB:      22 ITAB:   100000000     100       0"},
    {{300, 2147483647, 0}, " NTAB:      22 ITAB:     300  2147483647       0"},
    {{-2147483647, -1000000, 0}, " NTAB:      22 ITAB: -2147483647    -1000000       0"},
  };
  for (const Case& c : cases) {
    int ierr = 0;
    helvik::PTAB73("AME", c.ranges, 22, ierr);
    EXPECT_EQ(ierr, -7335) << c.listed;
    EXPECT_TRUE(listed(c.listed)) << c.listed;
  }
}

// A put refused after its table was found lists the record's references on the pointer-table
// error line (and a reference below one on its own line) as the refused table lists its ranges: up
// to seven digits in eight columns as ever, a node number of 2e9 or a load case of 1e8 whole in
// twelve (in eight they were asterisks).
TEST_F(Database, ARefusedPutListsItsReferencesWhole)
{
  ASSERT_EQ(open73(3, "PUT.QEB", "NEW"), "EMPTY");
  int ierr = 0;
  helvik::PTAB73("AME", std::array<int, 3>{2, 3, 0}, 22, ierr);
  ASSERT_EQ(ierr, 0);
  struct Case {
    const char* group;
    Record record;
    const char* listed;
  };
  const Case cases[] = {
    {"GCOORD", {5, 2.0E9f, 1, 2, 3}, "IDGR:GCOORD     1  2000000000       0       0"},
    {"AME", {6, 1, 1.0E8f, 0, 0, 1}, "IDGR:AME        2       1   100000000       0"},
  };
  for (const Case& c : cases) {
    EXPECT_LT(put(c.group, c.record), 0) << c.listed;
    EXPECT_TRUE(listed(std::string("     Pointer table error. ") + c.listed)) << c.listed;
  }
  // A reference below one is listed on its own line the same way.
  EXPECT_LT(put("GCOORD", {5, -2.0E9f, 1, 2, 3}), 0);
  EXPECT_TRUE(listed("     Reference is zero or negative. IDGR:GCOORD    NREF:   1  IREF: "
                     "-2000000000       0       0"));
  for (const std::string& line : listing())
    EXPECT_EQ(line.find('*', 5), std::string::npos) << line;
}

// Random puts, updates and table extensions over three superelements, each saved, the file closed
// and reopened between them; every superelement read back equals the model.
TEST_F(Database, RandomPutsAgreeWithAModel)
{
  std::mt19937 rng(20261214);
  const std::vector<std::string> groups{"GNODE", "GCOORD", "AME", "BELOAD1", "AMDSTIFF", "IDENT"};
  std::map<int, std::vector<Stored>> model;
  for (int se = 1; se <= 3; ++se) {
    ASSERT_EQ(open73(3, "RAND.QEB", se == 1 ? "NEW" : "OLD"), se == 1 ? "EMPTY" : "RESULTS");
    int zero = 0, out = 3, ierr = 0;
    helvik::SRES73(zero, "DEFAULT", out, "HELVIK", 0, ierr);
    std::map<std::tuple<std::string, int, int, int>, bool> used;
    // One two-reference group declared small: puts beyond it extend the table on the file.
    helvik::PTAB73("AME", std::array<int, 3>{2, 2, 0}, 22, ierr);
    ASSERT_EQ(ierr, 0);
    for (int n = 0; n < 120; ++n) {
      const std::string& g = groups[rng() % groups.size()];
      int ind = 0, nref = 0, type = 0, st = 0;
      helvik::LOCO73(g, ind, nref, type, st);
      if (rng() % 25 == 0 && nref == 2 && ind > 0 && helvik::PTHEAD.hw(ind, 4) > 0) {
        const std::array<int, 3> wider{
          helvik::PTHEAD.hw(ind, 4) + 2, helvik::PTHEAD.hw(ind, 15) + 1, 0};
        helvik::PTAB73(g, wider, 0, ierr);
        ASSERT_GE(ierr, 0);
      }
      if (rng() % 5 == 0 && !model[se].empty()) {
        // An update: words from IFIRST on, the record made longer now and then; the reference
        // fields (words 2, 3, 6) stay.
        Stored& s = model[se][rng() % model[se].size()];
        int ui = 0, un = 0, ut = 0, ust = 0;
        helvik::LOCO73(s.group, ui, un, ut, ust);
        const int L = static_cast<int>(s.words.size());
        const int nw = rng() % 2 == 0 ? L : L + 1 + static_cast<int>(rng() % 40);
        const int last = std::min(L + 1, nw); // the last word IFIRST may name
        if (ut != 5 && un >= 1 && !(un >= 2 && helvik::PTHEAD.hw(ui, 4) < 0) && last >= 7) {
          const int ifirst = 7 + static_cast<int>(rng() % static_cast<unsigned>(last - 6));
          Record words(static_cast<std::size_t>(nw - ifirst + 1));
          for (float& x : words)
            x = static_cast<float>(rng() % 4000) / 16.0f;
          int lbuf = static_cast<int>(words.size());
          helvik::PREM73(s.group, nw, s.refs, un, ifirst, words, lbuf, ierr);
          ASSERT_EQ(ierr, 0) << s.group;
          if (nw > L) {
            s.words.resize(static_cast<std::size_t>(nw), 0.0f);
            s.words[0] = static_cast<float>(nw);
          }
          std::copy(words.begin(), words.end(), s.words.begin() + (ifirst - 1));
        }
        continue;
      }
      const int a = 1 + static_cast<int>(rng() % 6);
      const int b = 1 + static_cast<int>(rng() % 4);
      const int c = 1 + static_cast<int>(rng() % 3);
      const int len = 6 + static_cast<int>(rng() % 20);
      Record r(static_cast<std::size_t>(len));
      r[0] = static_cast<float>(len);
      for (int k = 1; k < len; ++k)
        r[static_cast<std::size_t>(k)] = static_cast<float>(rng() % 1000) / 8.0f;
      r[1] = static_cast<float>(a);
      r[2] = static_cast<float>(b);
      r[3] = static_cast<float>(c);
      r[5] = static_cast<float>(b);
      auto refs = helvik::record_refs(r, nref, type);
      if (nref == 0) // a sequential group keeps its records in the order put
        refs = {static_cast<int>(model[se].size()) + 1, 0, 0};
      const auto key = std::make_tuple(g, refs[0], refs[1], refs[2]);
      // A table made by the put collects records until it is completed: a second record of the
      // same references is taken now and left out then (the first stays).
      const bool collecting = ind == 0 || helvik::PTHEAD.hw(ind, 4) == -1;
      const bool fresh = nref == 0 || type == 5 || !used[key];
      const int expect = fresh || (collecting && nref >= 2) ? 0 : 7307;
      const int got = put(g, r);
      ASSERT_TRUE(got == expect || (expect == 0 && got == 7305))
        << g << " " << got << " superelement " << se << " put " << n << " refs " << refs[0] << " "
        << refs[1] << " " << refs[2];
      if (fresh) {
        used[key] = true;
        model[se].push_back({g, refs, r});
      }
    }
    int ierr2 = 0;
    helvik::PSEL73(se, ierr2);
    ASSERT_GE(ierr2, 0);
    helvik::CLOS73(0, ierr2);
    ASSERT_EQ(ierr2, 0);
  }
  ASSERT_EQ(open73(3, "RAND.QEB", "OLD"), "RESULTS");
  for (int se = 3; se >= 1; --se) {
    int iref = se, ierr = 0;
    helvik::CSEL73(iref, ierr);
    ASSERT_EQ(ierr, 0) << se;
    for (const std::string& g : groups) {
      std::vector<Stored> want;
      for (const Stored& s : model[se])
        if (s.group == g)
          want.push_back(s);
      std::stable_sort(
        want.begin(), want.end(), [](const Stored& x, const Stored& y) { return x.refs < y.refs; });
      std::vector<Record> expected;
      for (const Stored& s : want)
        expected.push_back(s.words);
      EXPECT_EQ(all(g), expected) << "superelement " << se << " group " << g;
    }
  }
}

} // namespace

} // namespace helvik_roundtrip_test
