// model_file_edges_test.cpp: the interface example run by the built program on model files
// whose text and name lines hold what a user's do (a set named in UTF-8, Latin-1, with a tab,
// NUL padding, a control character or a carriage return, ordinary upper-case words or a date of a
// header's 24 characters; a description quoting a record), and on files whose text is longer or
// shorter than its count: the first end normally with the clean file's loads, the others are
// refused naming the place where a header was due and the record before it; models (a hierarchy
// among them) where a record's count swallows the header of the record after it, or falls a line
// short of what the record holds, refused the same way; a date line padded with NULs is echoed
// with blanks. Refusals whose first line once was the reader's or the load stage's own now open
// with the record, its line and the file (exit status 3); a unit vector of one line more loads as
// without it, after references whose words 6-9 are a blank line too; an IEND line of its four
// characters alone ends the file, and a count that runs over it is refused as over one written
// whole. Records written by hand with their zeros blank (the references' line of zeros, a box's
// second line) and references of a list with their lines of zeros blank load as written; a blank
// line inserted in a box is refused; words after those read are not checked, a list's are.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "driver/model_file_run_support.h"
#include "interface/model_support.h"

namespace driver_model_file_edges_test {

namespace {

using test_support::ModelFileRun;
using Lines = ModelFileRun::Lines;

// Lines added before the model's "IEND", and the forms they are run in.
struct Edge {
  const char* name;
  Lines added;
  bool formatted, unformatted;
  // Refused: the record read before the place where a header was due (the first of ADDED),
  // and the message's words on that place; read: both empty.
  std::string record{};
  std::string message{};
};

class ModelFileEdges : public ModelFileRun {
protected:
  // The line of the model (from 1) of the first line that begins with NAME.
  int line_of(std::string_view NAME)
  {
    const auto at = std::find_if(
      model_.begin(), model_.end(), [&](const std::string& l) { return l.starts_with(NAME); });
    return static_cast<int>(at - model_.begin()) + 1;
  }
};

// A set (TDSETNAM, one name line of 24 characters: NAME; GSETMEMB of the pile) the cards do not
// name: the loads are the clean file's.
Lines named_set(const std::string& NAME)
{
  Lines r = ModelFileRun::record_lines("TDSETNAM", {4, 1, 124, 0});
  r.push_back("        " + NAME);
  for (const std::string& l : ModelFileRun::record_lines("GSETMEMB", {6, 1, 1, 2, 0, 1}))
    r.push_back(l);
  return r;
}

// A text record of the LINES given (its header's count COUNT).
Lines text(int COUNT, const Lines& LINES)
{
  Lines r = ModelFileRun::record_lines("TEXT", {1, 0, static_cast<double>(COUNT), 72});
  for (const std::string& l : LINES)
    r.push_back(l + std::string(72 - std::min<std::size_t>(l.size(), 72), ' '));
  return r;
}

Lines operator+(Lines A, const Lines& B)
{
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

std::vector<Edge> edges()
{
  using namespace std::string_literals;
  const Lines other = ModelFileRun::record_lines("XUSERREC", {6, 1, 2, 3, 4, 5});
  const std::string node = ModelFileRun::record_lines("GCOORD", {2, 0, 0, 10})[0];
  std::vector<Edge> e = {
    {"SetNamedInUtf8", named_set("TEXT    Modell f\xC3\xBCr Jack"), true, true},
    {"SetNamedInLatin1", named_set("TEXT    Modell f\xFCr Jacke"), false, true},
    {"SetNamedWithATab", named_set("GCOORD  Modell\tfor Jacke"), false, true},
    {"SetNamedWithNulPadding", named_set("TEXT    Modell\0\0\0\0\0\0\0\0\0\0"s), false, true},
    {"SetNamedWithAControlCharacter", named_set("DATE    \x01odell for Jacke"), false, true},
    {"SetNamedWithACarriageReturn", named_set("GNODE   Modell for Jack\r"), false, true},
    // Ordinary upper-case words and a date of a header's 24 characters, as many name and date
    // lines are.
    {"SetNamedInUpperCaseWords", named_set("LEGS    JACKET ROW A EL1"), true, true},
    {"SetNamedWithADeckLevel", named_set("BRACE   DECK LEVEL 2 A12"), true, true},
    {"SetNamedWithNulPaddedWords", named_set("BRACE   DECK\0\0\0\0\0\0\0\0\0\0\0\0"s), false, true},
    {"DateOfAHeadersSize",
     Lines{ModelFileRun::record_lines("DATE", {1, 0, 1, 24})[0], "DATE    06-JAN-90 170820"},
     true,
     true},
    // A description quoting the top node's record, as its last line too.
    {"TextQuotingARecord", text(3, {"THE TOP NODE:", node, "END"}), true, false},
    {"TextEndingInAQuotedRecord", text(2, {"THE TOP NODE:", node}), true, false},
    // Damaged where the structure shows it: a text longer than its count (its last line where a
    // header is due); a text one line short before another tool's record (the record's header
    // is the text's last line, its continuation where a header is due).
    {"TextLongerThanItsCount",
     text(1, {"THE FIRST LINE", "THE SECOND LINE"}),
     true,
     true,
     "TEXT",
     "is no record's header,"},
    {"TextShortBeforeAnotherToolsRecord",
     text(3, {"THE FIRST LINE", "THE SECOND LINE"}) + other,
     true,
     true,
     "TEXT",
     "is no record's header,"},
  };
  return e;
}

TEST_F(ModelFileEdges, ReadAsWrittenOrRefusedWithTheRecordAndItsCount)
{
  const std::string clean = first_step(run().listing);
  ASSERT_FALSE(clean.empty());
  const Lines model = model_;
  for (const Edge& c : edges()) {
    for (const bool formatted : {true, false}) {
      if (!(formatted ? c.formatted : c.unformatted))
        continue;
      SCOPED_TRACE(std::string(c.name) + (formatted ? ", formatted" : ", unformatted"));
      model_ = model;
      before_iend(c.added);
      Outcome r = run_in(formatted);
      ASSERT_FALSE(r.listing.empty());
      if (c.record.empty()) {
        expect_normal_end(r, clean);
        continue;
      }
      EXPECT_EQ(r.status, 3);
      const int before = line_of(c.record);
      // The last line added is where the header is due.
      const std::string place = std::to_string(before + static_cast<int>(c.added.size()) - 1);
      EXPECT_TRUE(
        has(r.listing, (formatted ? "Line " : "Record ") + place + " of T1.FEM " + c.message));
      EXPECT_TRUE(has(r.listing,
                      "The record before it, " + c.record + " at " +
                        (formatted ? "line " : "record ") + std::to_string(before) + ","));
      EXPECT_TRUE(has(r.listing, MODEL_ERROR));
      EXPECT_FALSE(has(r.listing, NORMAL));
    }
  }
}

// A record whose count swallows the header of the record after it leaves that record's other
// lines where a header is due; a record of one line more than its count leaves that line there.
// Each run is refused (exit 3) with the place and the record before it, whose count is in doubt,
// never with a pointer-table error, a system error or a failure of a later stage alone: a text
// 1 to 3 lines short before the top file's last superelement connection (4 lines); a text, date
// or name record 3 or 4 lines short before the last element, in a file that writes each element's
// references after it; a set one line short before another set or before a date; a concept one
// line short before its property list; a text one line short before a set a FLOO card names; a
// line of zeros after a set or a concept; numbers where the first header is due. Unformatted, a
// set or concept read by continuations ends short at the named one: it is refused as short.
struct Swallow {
  std::string name;
  Lines top;              // T1.FEM
  bool hierarchy = false; // T1.FEM the top of the one-pile superelement T5.FEM
  std::string record;     // the record before the place ("": none)
  int before = 0, at = 0; // their lines
  bool runs_over = false; // the record's count runs over the header before AT, refused
                          // in both forms as it is read, that header named
  Lines cards{};          // further cards after GEOM
};

class Swallowed : public ModelFileEdges {
protected:
  // Writes the model (a hierarchy: the top T1.FEM and the pile as T5.FEM) in the form asked
  // into the run's folder and runs it.
  Outcome run_model(const Swallow& C, bool FORMATTED, const Lines& PILE)
  {
    if (!C.hierarchy) {
      model_ = C.top;
      Outcome r = run(C.cards);
      if (FORMATTED)
        return r;
      write_unformatted();
      return rerun();
    }
    model_ = PILE;
    run(C.cards);
    if (!FORMATTED)
      write_unformatted();
    std::filesystem::rename(dir_ / "run" / "T1.FEM", dir_ / "run" / "T5.FEM");
    model_ = C.top;
    if (!FORMATTED) {
      write_unformatted();
    } else {
      std::ofstream m(dir_ / "run" / "T1.FEM");
      for (const std::string& l : model_)
        m << l << '\n';
    }
    return rerun();
  }
};

std::vector<Swallow> swallows(const Lines& PILE, const Lines& EXAMPLE)
{
  const auto rec = ModelFileRun::record_lines;
  const auto lines = [](const Lines& A, const Lines& B) {
    Lines r = A;
    r.insert(r.end(), B.begin(), B.end());
    return r;
  };
  const auto iend_at = [](const Lines& M) {
    return static_cast<int>(
      std::find_if(M.begin(), M.end(), [](const std::string& l) { return l.starts_with("IEND"); }) -
      M.begin());
  };
  // The one-pile model with ADDED before its IEND.
  const auto pile_with = [&](const Lines& ADDED) {
    Lines m = PILE;
    m.insert(m.begin() + iend_at(m), ADDED.begin(), ADDED.end());
    return m;
  };
  const int added_at = iend_at(PILE) + 1; // the line of the first line added
  const Lines zeros = rec("", {0, 0, 0, 0});
  std::vector<Swallow> s;
  // The top of one child in two places: its connection a header and three continuations.
  const auto link = [&](int ELEMENT, double X) {
    return rec("GELMNT2",
               {static_cast<double>(ELEMENT), 0, 5, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, X, 0, 0});
  };
  for (int k = 1; k <= 3; ++k) {
    // IDENT (line 1), the first connection (2-5), the text (6, its one line 7), the last
    // connection from line 8: line 8 + k is where a header is due.
    Lines top = lines(
      lines(rec("IDENT", {2, 1, 0, 0}), link(1, 0)),
      lines(lines(text(1 + k, {"THE TOP OF THE MODEL"}), link(2, 20)), rec("IEND", {0, 0, 0, 0})));
    s.push_back(
      {"TextShortBeforeTheLastConnectionBy" + std::to_string(k), top, true, "TEXT", 6, 8 + k});
  }
  // The example's four elements, each followed by its references: GELMNT1 of element 504 from
  // line 21 (header and continuation), its GELREF1 from 23 (header and two continuations).
  Lines ordered(EXAMPLE.begin(), EXAMPLE.begin() + 11); // IDENT, GNODE and GCOORD
  for (int e = 0; e < 4; ++e) {
    ordered.insert(ordered.end(), EXAMPLE.begin() + 11 + 2 * e, EXAMPLE.begin() + 13 + 2 * e);
    ordered.insert(ordered.end(), EXAMPLE.begin() + 19 + 3 * e, EXAMPLE.begin() + 22 + 3 * e);
  }
  ordered.insert(ordered.end(), EXAMPLE.begin() + 31, EXAMPLE.end()); // GPIPE, IEND
  for (int k = 3; k <= 4; ++k) {
    const auto before_last = [&](const Lines& R) {
      Lines m = ordered;
      m.insert(m.begin() + 26, R.begin(), R.end());
      return m;
    };
    // The record from line 27 with its lines present: the element's 5 lines from 27 + present.
    const std::string by = std::to_string(k);
    s.push_back({"TextShortBeforeTheLastElementBy" + by,
                 before_last(text(1 + k, {"THE PILE AND ITS ELEMENTS"})),
                 false,
                 "TEXT",
                 27,
                 29 + k});
    s.push_back({"DateShortBeforeTheLastElementBy" + by,
                 before_last(lines(rec("DATE", {1, 0, 1.0 + k, 72}), {std::string(72, 'D')})),
                 false,
                 "DATE",
                 27,
                 29 + k});
    s.push_back(
      {"NameShortBeforeTheLastElementBy" + by,
       before_last(lines(rec("TDSETNAM", {4, 1, 108, 100.0 * k + 64}), {"        ALLPILES"})),
       false,
       "TDSETNAM",
       27,
       29 + k});
  }
  // A set one line short before another set: its count runs over the second's header, the line
  // (record) before the second's continuation.
  s.push_back({"SetShortBeforeAnotherSet",
               pile_with(lines(rec("GSETMEMB", {12, 1, 1, 2, 0, 1, 0, 0}),
                               rec("GSETMEMB", {6, 2, 1, 2, 0, 1}))),
               false,
               "GSETMEMB",
               added_at,
               added_at + 3,
               true});
  // A set one line short before a date: its count runs over the date's header.
  s.push_back(
    {"SetShortBeforeADate",
     pile_with(lines(lines(rec("GSETMEMB", {12, 1, 1, 2, 0, 1, 0, 0}), rec("DATE", {1, 0, 1, 72})),
                     {"16-DEC-2026 12:00:00"})),
     false,
     "GSETMEMB",
     added_at,
     added_at + 3,
     true});
  s.push_back({"ConceptShortBeforeItsPropertyList",
               pile_with(lines(rec("SCONCEPT", {10, 1, 2, 3, 4, 5}),
                               rec("SCONPLIS", {8, 1, 2, 3, 4, 5, 6, 7}))),
               false,
               "SCONCEPT",
               added_at,
               added_at + 3,
               true});
  // A text one line short before the set a FLOO card floods.
  s.push_back({"TextShortBeforeAFloodedSet",
               pile_with(lines(lines(lines(rec("TDSETNAM", {4, 1, 108, 0}), {"        ALLPILES"}),
                                     text(3, {"THE FIRST LINE", "THE SECOND LINE"})),
                               rec("GSETMEMB", {6, 1, 1, 2, 0, 1}))),
               false,
               "TEXT",
               added_at + 2,
               added_at + 6,
               false,
               {"FLOO      ALLPILES" + std::string(22, ' ') + "        1.        1."}});
  // One line more than the count.
  s.push_back({"ZerosAfterASet",
               pile_with(lines(rec("GSETMEMB", {6, 1, 1, 2, 0, 1}), zeros)),
               false,
               "GSETMEMB",
               added_at,
               added_at + 2});
  s.push_back({"ZerosAfterAConcept",
               pile_with(lines(rec("SCONCEPT", {6, 1, 2, 3, 4, 5}), zeros)),
               false,
               "SCONCEPT",
               added_at,
               added_at + 2});
  // Numbers where the first header is due: no record before them.
  s.push_back({"NumbersBeforeTheFirstRecord", lines(zeros, PILE), false, "", 0, 1});
  return s;
}

TEST_F(Swallowed, IsRefusedNamingThePlaceAndTheRecordBeforeIt)
{
  const Lines pile = model_;
  Lines child = pile;
  set_field(child.front(), 2, "5.00000000E+00"); // the pile as superelement type 5
  const Lines example = example_model();
  ASSERT_EQ(example.size(), 33u);
  for (const Swallow& c : swallows(pile, example)) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(c.name + (formatted ? ", formatted" : ", unformatted"));
      const Outcome r = run_model(c, formatted, child);
      ASSERT_FALSE(r.listing.empty());
      EXPECT_EQ(r.status, 3);
      EXPECT_TRUE(has(r.listing, MODEL_ERROR));
      const std::string unit = formatted ? "line" : "record";
      if (c.runs_over) {
        EXPECT_TRUE(has(r.listing,
                        "Record " + c.record + " at " + unit + " " + std::to_string(c.before) +
                          " of T1.FEM runs over " + unit + " " + std::to_string(c.at - 1) + ","));
      } else {
        EXPECT_TRUE(has(r.listing,
                        (formatted ? "Line " : "Record ") + std::to_string(c.at) + " of " +
                          "T1.FEM" + " is no record's header, where one is due."));
        if (c.record.empty())
          EXPECT_FALSE(has(r.listing, "The record before it"));
        else
          EXPECT_TRUE(has(r.listing,
                          "The record before it, " + c.record + " at " + unit + " " +
                            std::to_string(c.before) + ", may hold fewer or more"));
      }
      for (const char* word : {"Pointer table error", "MFLG84", "SYSTEM ERROR", "EXECUTION ERRORS"})
        EXPECT_FALSE(has(r.listing, word)) << word;
      EXPECT_FALSE(has(r.listing, NORMAL));
      EXPECT_TRUE(r.err.empty()) << r.err;
    }
  }
}

// A text one line longer than its count whose last line, where a header is due, holds a short
// word in columns 1-8 and nothing after it: read as the header of a record of that name and no
// values, whose length (word 1) is 0, a blank field, which no record is. The run is refused
// (exit 3) naming that record, its length as written, and the text before it, whose count may be
// short, not with the database's pointer-table error alone.
TEST_F(Swallowed, ALineReadAsAHeaderOfARecordTheDatabaseCannotPlaceNamesTheRecordBeforeIt)
{
  before_iend(text(1, {"THE FIRST LINE OF THE MODEL", "ABC"}));
  const Outcome r = run();
  ASSERT_FALSE(r.listing.empty());
  EXPECT_EQ(r.status, 3);
  const std::string at = std::to_string(line_of("TEXT") + 2);
  EXPECT_TRUE(has(r.listing, "Record ABC at line " + at + " of T1.FEM gives its length"));
  EXPECT_TRUE(has(r.listing, "(word 1) as 0 (a blank field):"));
  EXPECT_TRUE(has(r.listing,
                  "The record before it, TEXT at line " + std::to_string(line_of("TEXT")) +
                    ", may hold fewer or more lines or"));
  EXPECT_TRUE(has(r.listing, MODEL_ERROR));
  EXPECT_FALSE(has(r.listing, NORMAL));
}

// Where a header is due, a line blank but for one character in column 9 (after a set of the
// pile's element, before IEND): no header, the run refused (exit 3) naming the line and the set,
// whose count may be the cause. (After the pipe section it would be one of its continuations.)
TEST_F(ModelFileEdges, ALineBlankButForColumn9WhereAHeaderIsDueIsRefused)
{
  const int set = line_of("IEND");
  before_iend(record_lines("GSETMEMB", {6, 1, 1, 2, 0, 1}) + Lines{"        1"});
  const Outcome r = run();
  ASSERT_FALSE(r.listing.empty());
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(
    has(r.listing,
        "Line " + std::to_string(set + 2) + " of T1.FEM is no record's header, where one is due."));
  EXPECT_TRUE(
    has(r.listing, "The record before it, GSETMEMB at line " + std::to_string(set) + ", may hold"));
  EXPECT_TRUE(has(r.listing, MODEL_ERROR));
  EXPECT_FALSE(has(r.listing, NORMAL));
}

// Refusals whose first lines once were the reader's own ("End of result file data.", "Error
// reading formatted results file."), another record's ("has the internal number 16 outside 1 to
// 15"), the database's ("Reference is zero or negative.", "Record is empty or destroyed.",
// "Maximum reference value exceeded." and PRES73's error return) or the load stage's ("NO
// GEOMETRY NUMBER FOR BEAM ELEMENT 501", "ERROR RETURN FROM MROT84"): each run ends with exit
// status 3, the refusal's first line naming the record, its line (record) and the file ("{2/2}"
// the place as model_test::placed writes it; unformatted, the place met is a record too), the
// reader's and the database's own lines left out. EDIT changes the one-pile model; UNFORMATTED:
// run in both forms; SAID, when given, a line the refusal holds after its first: the record
// before the place is named only where SAID names it.
struct FirstLineCase {
  const char* name;
  void (*edit)(Lines&);
  bool unformatted;
  const char* first;
  const char* said = nullptr;
};
void PrintTo(const FirstLineCase& c, std::ostream* os)
{
  *os << c.name;
}

// The model's line (from 0) that begins with NAME.
Lines::iterator line_starting(Lines& M, std::string_view NAME)
{
  return std::find_if(
    M.begin(), M.end(), [&](const std::string& l) { return l.starts_with(NAME); });
}

const FirstLineCase FIRST_LINES[] = {
  // An occurrence's transformation of 18 words one line short, before the first GNODE.
  {"RsuptranOneLineShort",
   [](Lines& M) {
     Lines r = ModelFileRun::record_lines("RSUPTRAN",
                                          {18, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
     M.insert(M.begin() + 1, r.begin(), r.end() - 1);
   },
   true,
   "Record RSUPTRAN {2/2} of T1.FEM runs over line 6,"},
  // A set's last line missing before IEND.
  {"SetsLastLineMissingBeforeIend",
   [](Lines& M) {
     M.insert(line_starting(M, "IEND"), ModelFileRun::record_lines("GSETMEMB", {8, 1, 1, 2})[0]);
   },
   true,
   "Record GSETMEMB {12/12} of T1.FEM runs over line 13,"},
  // The same before an IEND line of its four characters alone, as a sound file may end: the
  // count runs over the IEND header as over one written whole; the file does not end there.
  {"SetsLastLineMissingBeforeAnIendOfFourCharacters",
   [](Lines& M) {
     *line_starting(M, "IEND") = "IEND";
     M.insert(line_starting(M, "IEND"), ModelFileRun::record_lines("GSETMEMB", {8, 1, 1, 2})[0]);
   },
   false,
   "Record GSETMEMB {12/12} of T1.FEM runs over line 13,"},
  // The file without its IEND: the file's end is named, not the reader's end of its data.
  {"WithoutIend",
   [](Lines& M) { M.erase(line_starting(M, "IEND")); },
   true,
   "T1.FEM ends without an IEND record."},
  // A set name's line whose TDSETNAM header is missing, after the pipe section: the section
  // named by its header's line.
  {"SetNameWithoutItsHeader",
   [](Lines& M) {
     Lines r{"        ALLPILES"};
     for (const std::string& l : ModelFileRun::record_lines("GSETMEMB", {6, 1, 1, 2, 0, 1}))
       r.push_back(l);
     M.insert(line_starting(M, "IEND"), r.begin(), r.end());
   },
   false,
   "Record GPIPE at line 11 of T1.FEM holds a field that is no real number"},
  // A wholly blank line inserted between the element's references and their first
  // continuation: four zeros, which move their last line beyond the three their values fill.
  {"BlankLineWithinTheElementsReferences",
   [](Lines& M) { M.insert(line_starting(M, "GELREF1") + 1, ""); },
   false,
   "Record GELREF1 at line 8 of T1.FEM holds a blank line, line 9, and"},
  // A node's header cut before its key (word 3, the internal number), after a set that is
  // whole: the key 0, not the set, is named.
  {"NodeHeaderCutBeforeItsKey",
   [](Lines& M) {
     const Lines set = ModelFileRun::record_lines("GSETMEMB", {6, 1, 1, 2, 0, 1});
     M.insert(line_starting(M, "IEND"), set.begin(), set.end());
     M.insert(line_starting(M, "IEND"), "GNODE     1.03000000E+02");
   },
   true,
   "Record GNODE {14/14} of T1.FEM cannot be stored",
   "its key 0 (word 3) is below 1."},
  // A unit vector's header of its name alone, after the pipe section: its key (word 2) 0.
  {"UnitVectorHeaderOfItsNameAlone",
   [](Lines& M) { M.insert(line_starting(M, "IEND"), "GUNIVEC"); },
   true,
   "Record GUNIVEC {12/12} of T1.FEM cannot be stored",
   "its key 0 (word 2) is below 1."},
  // A material's continuation whose columns 1-8 hold a name the program does not know: read as
  // the header of a record of that name, whose word 1, its length, is 0, which no record is.
  {"MaterialContinuationOfAnUnknownName",
   [](Lines& M) {
     Lines r = ModelFileRun::record_lines("MISOSEL", {1, 2.1e11, 0.3, 7850, 0, 1.2e-5, 0, 0});
     r[1].replace(0, 3, "XYZ");
     M.insert(line_starting(M, "IEND"), r.begin(), r.end());
   },
   true,
   "Record XYZ {13/13} of T1.FEM gives its length",
   "The record before it, MISOSEL {12/12}, ends at this"},
  // A header of that name, its length 0, as the file's first record: said to be read by its
  // length, there being no record before it to end.
  {"UnknownNameAsTheFirstRecord",
   [](Lines& M) {
     const Lines r = ModelFileRun::record_lines("XYZ", {0, 1.2e-5, 0, 0});
     M.insert(M.begin(), r.begin(), r.end());
   },
   true,
   "Record XYZ {1/1} of T1.FEM gives its length",
   "XYZ is no record the program knows: its word 1 is read as its length."},
  // The same continuation with GNODE in columns 1-8: a node whose key (word 3) is beyond the
  // database's tables.
  {"MaterialContinuationNamedGnode",
   [](Lines& M) {
     Lines r = ModelFileRun::record_lines("MISOSEL", {1, 2.1e11, 0.3, 7850, 0, 3e7, 0, 0});
     r[1].replace(0, 5, "GNODE");
     M.insert(line_starting(M, "IEND"), r.begin(), r.end());
   },
   true,
   "Record GNODE {13/13} of T1.FEM cannot be stored",
   "its key 30000000 (word 3) is beyond the largest its tables hold."},
  // The element type written without its decimal point: read as 1.5E-07.
  {"ElementTypeWithoutItsPoint",
   [](Lines& M) {
     std::string& l = *line_starting(M, "GELMNT1");
     l.replace(40, 16, "              15");
   },
   false,
   "Record GELMNT1 at line 6 of T1.FEM holds no integer in its word 4."},
};

class FirstLine
  : public ModelFileEdges
  , public ::testing::WithParamInterface<FirstLineCase> {};

TEST_P(FirstLine, NamesTheRecordItsPlaceAndTheFile)
{
  const FirstLineCase& c = GetParam();
  c.edit(model_);
  for (const bool formatted : {true, false}) {
    if (!formatted && !c.unformatted)
      continue;
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    std::string first = model_test::placed(c.first, formatted);
    if (const std::size_t over = first.find("runs over line"); !formatted && over != first.npos)
      first.replace(over, 14, "runs over record"); // the place met, too, is a record
    const Outcome r = run_in(formatted);
    ASSERT_FALSE(r.listing.empty());
    EXPECT_EQ(r.status, 3);
    // The first message of the run that is not a note: the refusal's.
    const auto at = std::find_if(r.listing.begin(), r.listing.end(), [](const std::string& l) {
      return l.starts_with("    ** ");
    });
    ASSERT_NE(at, r.listing.end());
    EXPECT_NE(at->find(first), std::string::npos) << *at << "\n" << first;
    for (const char* own : {"ERROR RETURN FROM",
                            "Error reading",
                            "End of result file data.",
                            "Reference is zero",
                            "Pointer table error",
                            "Record is empty or destroyed",
                            "Maximum reference value"})
      EXPECT_FALSE(has(r.listing, own)) << own;
    const std::string said = c.said != nullptr ? model_test::placed(c.said, formatted) : "";
    if (c.said != nullptr) {
      EXPECT_TRUE(has(r.listing, said)) << said;
    }
    EXPECT_EQ(has(r.listing, "The record before it"), said.starts_with("The record before it"));
    EXPECT_FALSE(has(r.listing, NORMAL));
  }
}
INSTANTIATE_TEST_SUITE_P(Model,
                         FirstLine,
                         ::testing::ValuesIn(FIRST_LINES),
                         [](const ::testing::TestParamInfo<FirstLineCase>& i) {
                           return std::string(i.param.name);
                         });

// An IEND line of its four characters alone, as a writer may end a file (after the pipe section,
// read up to the next name, and after a set read whole by its count): the file ends there, with
// the clean file's loads.
TEST_F(ModelFileEdges, AnIendOfFourCharactersEndsTheFile)
{
  const std::string clean = first_step(run().listing);
  ASSERT_FALSE(clean.empty());
  const Lines model = model_;
  for (const bool set : {false, true}) {
    SCOPED_TRACE(set ? "after a set" : "after the pipe section");
    model_ = model;
    *line_starting(model_, "IEND") = "IEND";
    if (set)
      before_iend(record_lines("GSETMEMB", {6, 1, 1, 2, 0, 1}));
    expect_normal_end(run(), clean);
  }
}

// A unit vector (GUNIVEC) that the pile's element names, with one continuation line more than
// its vector: read as far as its vector, as a section or an eccentricity of a line more is, and
// the run ends with the loads of the record without it, in both forms. It once ended the load
// stage with "ERROR RETURN FROM MROT84" naming no file or record. The same after references
// whose words 6-9 a writer of zero fields blank leaves a blank line: that blank line is the
// references' alone.
TEST_F(ModelFileEdges, AUnitVectorOfALineMoreLoadsAsWithout)
{
  set_field(*(line_starting(model_, "GELREF1") + 2), 4, "1.00000000E+00"); // word 13: vector 1
  const Lines model = model_;
  before_iend(record_lines("GUNIVEC", {1, 1, 0, 0}));
  const Outcome plain = run();
  ASSERT_EQ(plain.status, 0);
  const std::string want = first_step(plain.listing);
  ASSERT_FALSE(want.empty());
  for (const bool blank : {false, true}) {
    for (const bool formatted : {true, false}) {
      if (blank && !formatted)
        continue; // written unformatted here, a blank line is a record of zeros
      SCOPED_TRACE(std::string(blank ? "the references' words 6-9 a blank line, " : "") +
                   (formatted ? "formatted" : "unformatted"));
      model_ = model;
      if (blank)
        (line_starting(model_, "GELREF1") + 1)->clear();
      before_iend(record_lines("GUNIVEC", {1, 1, 0, 0, 0, 0, 0, 0}));
      const Outcome r = run_in(formatted);
      expect_normal_end(r, want);
      EXPECT_FALSE(has(r.listing, "MROT84"));
    }
  }
}

// A date line padded with NULs (unformatted; a tab in it too) is echoed among the model files'
// dates with blanks where they stood, so that the listing stays text (grep took a listing
// holding NULs for a binary file); the run and its loads are the clean file's.
TEST_F(ModelFileEdges, ADateLineIsEchoedWithBlanksForItsControlCharacters)
{
  using namespace std::string_literals;
  const std::string clean = first_step(run().listing);
  ASSERT_FALSE(clean.empty());
  std::string date = "DATE OF THE MODEL:\t16 DECEMBER 2026"s;
  date.resize(72, '\0');
  before_iend(ModelFileRun::record_lines("DATE", {1, 0, 1, 72}) + Lines{date});
  run();
  write_unformatted();
  const Outcome r = rerun();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(first_step(r.listing), clean);
  EXPECT_TRUE(has(r.listing, " DATE OF THE MODEL: 16 DECEMBER 2026")) << "the echo with blanks";
  for (const std::string& l : r.listing)
    EXPECT_EQ(l.find_first_of("\0\t"s), std::string::npos) << l;
}

// Records written by hand from the pages, every zero left blank: the element's references as
// their header "1.", a blank line (empty, or its 8 blank columns) and a line "7.", and a box
// section whose second line, its values 0, is cut to its 8 blank columns (or left out before the
// next record's blank line): each the record with those values 0, the loads of the file that
// writes them. A blank line inserted before the box's second line moves its values a line on:
// refused, naming the record and the blank line.
TEST_F(ModelFileEdges, ZerosLeftBlankByHandAreZeros)
{
  const Lines pile = model_;
  // The pile's section a box (geometry 7) of the second line SECOND, after the lines BEFORE.
  const auto box = [&pile](const Lines& BEFORE, const Lines& SECOND) {
    Lines m = pile;
    const auto at = line_starting(m, "GPIPE");
    *at = record_lines("GBOX", {7, 1.0, 0.02, 0.6})[0];
    Lines after = BEFORE;
    after.insert(after.end(), SECOND.begin(), SECOND.end());
    m.insert(at + 1, after.begin(), after.end());
    return m;
  };
  const auto run_of = [this](const Lines& M) {
    model_ = M;
    return run();
  };
  const Outcome full = run_of(box({}, record_lines("", {0.03, 0.5, 0, 0})));
  ASSERT_EQ(full.status, 0);
  const std::string want = first_step(full.listing);
  ASSERT_NE(first_step(run_of(pile).listing), want); // the box loads otherwise than the pipe
  for (const char* blank : {"", "        "}) {
    SCOPED_TRACE("a blank line of " + std::to_string(std::string_view(blank).size()) + " columns");
    Lines m = box({}, record_lines("", {0.03, 0.5, 0, 0}));
    const auto refs = line_starting(m, "GELREF1");
    *refs = "GELREF1               1.";
    *(refs + 1) = blank;
    *(refs + 2) = "                      7.";
    expect_normal_end(run_of(m), want);
  }
  const Outcome zeros = run_of(box({}, record_lines("", {0, 0, 0, 0})));
  ASSERT_EQ(zeros.status, 0);
  for (const Lines& second : {Lines{"        "}, Lines{"", ""}}) {
    SCOPED_TRACE("the box's second line " + std::to_string(second.size()) + " blank line(s)");
    expect_normal_end(run_of(box({}, second)), first_step(zeros.listing));
  }
  const Outcome inserted = run_of(box({""}, record_lines("", {0.03, 0.5, 0, 0})));
  EXPECT_EQ(inserted.status, 3);
  EXPECT_TRUE(
    has(inserted.listing, "** Record GBOX at line 11 of T1.FEM holds a blank line, line 12, and"));
}

// References that ask for a list of eccentricities (word 12 -1: one value a node, none at
// either end), written by a writer that leaves zero fields blank: their words 6-9, and the
// list's line, of zeros, blank lines. Each the record with its zeros, the loads of the file that
// writes them: the list's line, after the record's last line, taken as its line of zeros for the
// two values its element's type asks for.
TEST_F(ModelFileEdges, ReferencesOfAListWithLinesOfZerosBlankLoadAsWritten)
{
  const Lines pile = model_;
  const auto references = [&pile](const Lines& LINES) {
    Lines m = pile;
    const auto at = line_starting(m, "GELREF1");
    m.erase(at, at + 3);
    m.insert(line_starting(m, "GPIPE"), LINES.begin(), LINES.end());
    return m;
  };
  Lines written = record_lines("GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, -1, 0, 0, 0, 0, 0});
  model_ = references(written);
  const Outcome full = run();
  ASSERT_EQ(full.status, 0);
  const std::string want = first_step(full.listing);
  for (const std::size_t k : {std::size_t{1}, std::size_t{3}}) {
    SCOPED_TRACE("line " + std::to_string(k + 1) + " blank");
    Lines blank = written;
    blank[k].clear();
    model_ = references(blank);
    expect_normal_end(run(), want);
  }
}

// Words after those the program reads are neither read nor checked: a fraction in a GELREF1's
// continuation more (its word 14), after a GNODE's internal number, an IDENT's type or a
// GELMNT1's nodes, or in a GELREF1's last line after the list its negative word 12 asks for, and
// the run gives the loads of the file without it, in both forms; in the list it is refused, as a
// word read that should hold a whole number.
TEST_F(ModelFileEdges, WordsAfterThoseReadAreNotChecked)
{
  const Outcome plain = run();
  ASSERT_EQ(plain.status, 0);
  const std::string want = first_step(plain.listing);
  const Lines pile = model_;
  // The pile's references with the words 10-13 W and the line AFTER.
  const auto references = [&pile](std::vector<double> W, const std::vector<double>& AFTER) {
    Lines m = pile;
    std::vector<double> words = {1, 0, 0, 0, 0, 0, 0, 0};
    words.insert(words.end(), W.begin(), W.end());
    words.insert(words.end(), AFTER.begin(), AFTER.end());
    const Lines r = record_lines("GELREF1", words);
    const auto at = line_starting(m, "GELREF1");
    m.erase(at, at + 3);
    m.insert(line_starting(m, "GPIPE"), r.begin(), r.end());
    return m;
  };
  // The pile with field K of the first line beginning with NAME, or of the line after it (NEXT).
  const auto field = [&pile](std::string_view NAME, bool NEXT, int K, std::string_view VALUE) {
    Lines m = pile;
    set_field(*(line_starting(m, NAME) + (NEXT ? 1 : 0)), K, VALUE);
    return m;
  };
  const struct {
    const char* name;
    Lines model;
  } loading[] = {
    {"a continuation more of the references", references({7, 0, 0, 0}, {0.5, 0, 0, 0})},
    {"the node's word 4", field("GNODE", false, 3, "6.50000000E+00")},
    {"the identification's word 4", field("IDENT", false, 3, "5.00000000E-01")},
    {"the element's word 8", field("GELMNT1", true, 3, "5.00000000E-01")},
    {"after the list of the references", references({7, 0, -1, 0}, {0, 0, 0.5, 0})},
  };
  for (const auto& c : loading) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (formatted ? ", formatted" : ", unformatted"));
      model_ = c.model;
      expect_normal_end(run_in(formatted), want);
    }
  }
  model_ = references({7, 0, -1, 0}, {0.5, 0, 0, 0});
  const Outcome listed = run();
  EXPECT_EQ(listed.status, 3);
  EXPECT_TRUE(
    has(listed.listing, "Record GELREF1 at line 8 of T1.FEM holds no integer in its word 14."));
}

} // namespace

} // namespace driver_model_file_edges_test
