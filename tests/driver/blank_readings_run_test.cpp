// blank_readings_run_test.cpp: whole runs of the built program on the interface example's input
// with its pile as one element whose references give their geometry, fixation, eccentricity and
// unit vector by node (words 10-13 -1, each a list of two values after word 13), before their
// element's GELMNT1 record or after it, formatted and unformatted (a blank line an empty record).
// The lines the lists fill are known once the element is: a blank line among them that reads two
// ways is refused, naming every blank line of the record; a writer's blank lines of zeros, and
// blank lines after the values read, load as the file with its zeros written; the notes of a
// record given twice do not stand for another's. A table of such refusals (references of a beam
// or a truss, an element's nodes, a box): each names the blank lines, the lines beyond the values
// and only the readings the program would read, with what their words read, and each mend it
// offers, taken, loads as the model that reading states (where the readings' words are not the
// point, the mends offered and those never offered); a hierarchy's files (the top's GELMNT2, a
// pile's references) offer the one reading the program reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/hierarchy_models.h"
#include "driver/model_file_run_support.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "support/case_names.h"

namespace driver_blank_readings_run_test {

namespace {

using test_support::ModelFileRun;
using Lines = ModelFileRun::Lines;
using test_support::PrintTo;
using test_support::write_unformatted_lines;

//! The references of element E with every list: geometry 7, 7; fixation 0, 0; eccentricity 5, 5;
//! unit vector 3, 3. Their 20 values fill 5 lines; words 6-9 are zeros (line 2).
std::vector<double> listed_references(int E)
{
  return {static_cast<double>(E), 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, 7, 7, 0, 0, 5, 5, 3, 3};
}

class BlankReadingsRun : public ModelFileRun {
protected:
  //! The pile's model with the records ELEMENTS (GELMNT1 records) and REFERENCES (GELREF1 lines
  //! as written) in the order FIRST gives (references first when true), then the pipe section 7,
  //! the eccentricity 5 and the unit vector 3.
  Lines model_with(const Lines& ELEMENTS, const Lines& REFERENCES, bool FIRST) const
  {
    Lines m(model_.begin(), model_.begin() + 5); // IDENT, two GNODE, two GCOORD
    const Lines& a = FIRST ? REFERENCES : ELEMENTS;
    const Lines& b = FIRST ? ELEMENTS : REFERENCES;
    m.insert(m.end(), a.begin(), a.end());
    m.insert(m.end(), b.begin(), b.end());
    for (const Lines& r : {record_lines("GPIPE", {7, 0.9, 1.0, 0.05}),
                           record_lines("GECCEN", {5, 0.5, 0.25, 0}),
                           record_lines("GUNIVEC", {3, 1, 0, 0}),
                           record_lines("IEND", {4, 0, 0, 0})})
      m.insert(m.end(), r.begin(), r.end());
    return m;
  }

  //! The element 501 (internal E, two nodes 1 and 2).
  static Lines element(int E = 1)
  {
    return record_lines("GELMNT1", {500.0 + E, static_cast<double>(E), 15, 0, 1, 2});
  }

  //! Runs MODEL formatted, or unformatted (each blank line an empty record, any other its name
  //! and four numbers).
  Outcome run_model(const Lines& MODEL, bool FORMATTED)
  {
    model_ = MODEL;
    Outcome r = run();
    if (FORMATTED)
      return r;
    write_unformatted_lines(dir_ / "run" / "T1.FEM", MODEL);
    return rerun();
  }

public:
  //! The refusal's lines: from the listing's line that holds "** Record" on, up to the line
  //! before "ERROR FROM READING" or the line that ends the run's refusal; each without its
  //! leading blanks and stars.
  static Lines refusal(const Lines& LIS)
  {
    Lines out;
    bool in = false;
    for (const std::string& l : LIS) {
      if (!in && l.find("** Record") == std::string::npos)
        continue;
      if (in && (l.find("ERROR FROM") != std::string::npos || l.find("**") != std::string::npos ||
                 l.find_first_not_of(' ') == std::string::npos))
        break;
      in = true;
      std::string t = l.substr(std::min(l.find_first_not_of(" *"), l.size()));
      out.push_back(t);
    }
    return out;
  }
};

//! A case of the forms and orders: formatted or not, the references before their element or
//! after it.
struct Placing {
  std::string name;
  bool formatted;
  bool first;
};
std::vector<Placing> placings()
{
  std::vector<Placing> c;
  for (const bool formatted : {true, false})
    for (const bool first : {true, false})
      c.push_back({std::string(first ? "ReferencesFirst" : "ReferencesAfter") +
                     (formatted ? "Formatted" : "Unformatted"),
                   formatted,
                   first});
  return c;
}

class BlankReadings
  : public BlankReadingsRun
  , public ::testing::WithParamInterface<Placing> {};

// The references written whole, then with their words 6-9 blank (as a writer of zero fields blank
// writes them): both load alike. A blank line inserted before their last line then reads two
// ways: without line 2 of the record (the writer's) the list's line moves up to words 10-13, and
// without the one inserted the record is as written; refused, naming both blank lines, never
// loaded with the lists lost.
TEST_P(BlankReadings, ABlankLineInsertedAmongTheListsIsRefused)
{
  const Placing& c = GetParam();
  const Lines whole = record_lines("GELREF1", listed_references(1));
  const Outcome full = run_model(model_with(element(), whole, c.first), c.formatted);
  ASSERT_EQ(full.status, 0);
  const std::string want = first_step(full.listing);
  Lines zeros_blank = whole;
  zeros_blank[1].clear();
  expect_normal_end(run_model(model_with(element(), zeros_blank, c.first), c.formatted), want);
  Lines inserted = zeros_blank;
  inserted.insert(inserted.begin() + 4, "");
  const Outcome r = run_model(model_with(element(), inserted, c.first), c.formatted);
  EXPECT_EQ(r.status, 3);
  const long long at = c.first ? 6 : 8; // the header's line
  const std::string line = c.formatted ? "line" : "record";
  const Lines lines = refusal(r.listing);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(
    lines[0].rfind("Record GELREF1 at " + line + " " + std::to_string(at) + " of T1.FEM", 0), 0u)
    << lines[0];
}

// A blank line right after the values read and a line more after it (a record of one
// continuation more): the blank line is none of the values' lines, and the file loads as with
// its zeros written.
TEST_P(BlankReadings, ABlankLineAfterTheValuesAndALineMoreLoads)
{
  const Placing& c = GetParam();
  std::vector<double> words = listed_references(1);
  words.insert(words.end(), {0, 0, 0, 0, 1, 0, 0, 0});
  const Lines whole = record_lines("GELREF1", words);
  const Outcome full = run_model(model_with(element(), whole, c.first), c.formatted);
  ASSERT_EQ(full.status, 0);
  Lines blank = whole;
  blank[5].clear(); // the line after the values, of zeros
  expect_normal_end(run_model(model_with(element(), blank, c.first), c.formatted),
                    first_step(full.listing));
}

// The same of an element's GELMNT1, whose lines the copy judges itself: its six values fill two
// lines, a blank line after them and a line more after it are words after those read, and the
// file loads as with its zeros written.
TEST_P(BlankReadings, ABlankLineAfterAnElementsValuesAndALineMoreLoads)
{
  const Placing& c = GetParam();
  const Lines references = record_lines("GELREF1", listed_references(1));
  const Lines whole = record_lines("GELMNT1", {501, 1, 15, 0, 1, 2, 0, 0, 0, 0, 0, 0, 1, 0});
  ASSERT_EQ(whole.size(), 4u);
  const Outcome full = run_model(model_with(whole, references, c.first), c.formatted);
  ASSERT_EQ(full.status, 0);
  Lines blank = whole;
  blank[2].clear(); // the line after the values, of zeros
  expect_normal_end(run_model(model_with(blank, references, c.first), c.formatted),
                    first_step(full.listing));
}

// A writer's blank lines of zeros (words 6-9, and the last line of the lists, of zeros, left
// after the record as a blank line) and one blank line more after the record: the blank lines
// after the values are no lines of the record, and the file loads as with its zeros written.
TEST_P(BlankReadings, AWritersBlankZerosAndOneBlankLineMoreLoad)
{
  const Placing& c = GetParam();
  std::vector<double> words = listed_references(1);
  words[11] = 0;             // word 13: no unit vector, and no list for it
  words[16] = words[17] = 0; // words 18-19: no eccentricity at either end
  words.resize(18);
  const Lines whole = record_lines("GELREF1", words);
  ASSERT_EQ(whole.size(), 5u);
  const Outcome full = run_model(model_with(element(), whole, c.first), c.formatted);
  ASSERT_EQ(full.status, 0);
  Lines blank = whole;
  blank[1].clear();
  blank[4].clear();
  blank.push_back("");
  expect_normal_end(run_model(model_with(element(), blank, c.first), c.formatted),
                    first_step(full.listing));
}

INSTANTIATE_TEST_SUITE_P(Pile,
                         BlankReadings,
                         ::testing::ValuesIn(placings()),
                         test_support::CaseName());

//! A refusal's lines as one text, each line's words joined by one blank.
std::string joined(const Lines& LINES)
{
  std::string t;
  for (const std::string& l : LINES)
    t += (t.empty() ? "" : " ") + l;
  return t;
}

//! TEXT, a refusal of a formatted file, as an unformatted file's: lines records, a blank line an
//! empty record.
std::string unformatted(std::string TEXT)
{
  const auto all = [&TEXT](std::string_view FROM, std::string_view TO) {
    for (std::size_t at = TEXT.find(FROM); at != std::string::npos;
         at = TEXT.find(FROM, at + TO.size()))
      TEXT.replace(at, FROM.size(), TO);
  };
  all("a blank line", "an empty record");
  all("blank line", "empty record");
  all("line", "record");
  return TEXT;
}

//! What each reading of refusal TEXT states its words read (after "fill:", each reading from its
//! opening "without line 9," or "its blank lines four zeros each," up to its mend's colon, or to
//! "and the record runs on").
std::vector<std::string> words_stated(const std::string& TEXT)
{
  std::vector<std::string> out;
  std::size_t at = TEXT.find("fill: "); // a record read by its count: "... no record's header:"
  if (at == std::string::npos)
    at = TEXT.find("header: ");
  for (std::size_t end = at; at != std::string::npos; at = end) {
    end = TEXT.find("; or ", at + 1);
    const std::string reading = TEXT.substr(at, end == std::string::npos ? end : end - at);
    const std::size_t from = reading.find(", ");
    const std::size_t colon = std::min(reading.find(": remove"), reading.find(": write"));
    if (from == std::string::npos || colon == std::string::npos || colon < from)
      continue;
    std::string words = reading.substr(from + 2, colon - from - 2);
    // Of the zeros, the words stated before "and the record runs on after its values".
    if (const std::size_t on = words.find(" and the record runs on"); on != std::string::npos)
      words.erase(on);
    out.push_back(words);
  }
  return out;
}

//! The faults of refusal LINES that no refusal of blank lines may show: a line that opens with a
//! closing mark, two readings that state the same words.
void expect_readings_told_apart(const Lines& LINES)
{
  for (const std::string& l : LINES)
    EXPECT_TRUE(l.empty() || std::string_view(":;,.").find(l.front()) == std::string_view::npos)
      << "a line opening with a mark: " << l;
  const std::vector<std::string> words = words_stated(joined(LINES));
  for (std::size_t i = 0; i < words.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_NE(words[i], words[j]) << "two readings alike: " << joined(LINES);
}

//! A record of the table: its lines as written after the pile's nodes, in the order given, the
//! refusal's text (formatted; the unformatted file's by unformatted()) and the mends it offers,
//! each the file's line removed (0: the blank lines written as zeros) and the model whose loads
//! the mended file must give (its records after the nodes). A case of no text (REFUSAL empty)
//! holds the refusal to the parts it SAYS and those it NEVER says: which mends it offers ("remove
//! line 9", "write the zeros"), the record and blank lines it names, whatever the words of each
//! reading.
struct Reading {
  std::string name;
  Lines records;
  std::string refusal;
  std::vector<std::pair<int, Lines>> mends;
  std::vector<std::string> says{};
  std::vector<std::string> never{};
};

std::vector<Reading> readings()
{
  const Lines element = ModelFileRun::record_lines("GELMNT1", {501, 1, 15, 0, 1, 2});
  const Lines sections = [] {
    Lines l;
    for (const Lines& r : {ModelFileRun::record_lines("GPIPE", {7, 0.9, 1.0, 0.05}),
                           ModelFileRun::record_lines("GECCEN", {5, 0.5, 0.25, 0}),
                           ModelFileRun::record_lines("GUNIVEC", {3, 1, 0, 0})})
      l.insert(l.end(), r.begin(), r.end());
    return l;
  }();
  const auto cat = [](std::initializer_list<Lines> PARTS) {
    Lines l;
    for (const Lines& p : PARTS)
      l.insert(l.end(), p.begin(), p.end());
    return l;
  };
  // The references of four lists, words 6-9 blank, a blank line inserted before their last line.
  Lines listed = ModelFileRun::record_lines("GELREF1", listed_references(1));
  const Lines whole = listed;
  listed[1].clear();
  listed.insert(listed.begin() + 4, "");
  // Without their words 6-9 the list's line reads as words 10-13: a beam of section 7 alone.
  const Lines plain = ModelFileRun::record_lines("GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, 7, 0, 0});
  // An element whose nodes come after a blank line inserted: read as zeros they are node 0.
  Lines nodes = element;
  nodes.insert(nodes.begin() + 1, "");
  Lines no_nodes = ModelFileRun::record_lines("GELMNT1", {501, 1, 15, 0, 0, 0});
  no_nodes.insert(no_nodes.begin() + 1, "");
  // A box no beam uses, a blank line inserted before its second line: both readings read.
  Lines box = ModelFileRun::record_lines("GBOX", {8, 1, 0.02, 0.6, 0.03, 0.5, 0, 0});
  box.insert(box.begin() + 1, "");
  // Two blank lines inserted there: each removal leaves the other, which reads two ways again,
  // and words 6-7 fall on it under every reading (one reading, which says so: the file so
  // mended is refused again, naming the other).
  Lines two_boxed = box;
  two_boxed.insert(two_boxed.begin() + 1, "");
  // References of the geometry 7, lists of fixation (4, 4), eccentricity and unit vector, words
  // 6-9 blank, a blank line inserted before their last line: without their words 6-9 the list's
  // line reads as words 10-13, geometry 4, which no section holds (eccentricity 5 and unit
  // vector 5 are held): one reading left.
  const Lines given = ModelFileRun::record_lines(
    "GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, -1, -1, -1, 4, 4, 5, 5, 3, 3});
  const Lines vector_5 = ModelFileRun::record_lines("GUNIVEC", {5, 0, 1, 0});
  Lines no_section = given;
  no_section[1].clear();
  no_section.insert(no_section.begin() + 4, "");
  // References of geometry 7 and unit vector 3 whose eccentricity is listed by node (7 at the
  // first end, none at the second), words 6-9 blank, a blank line inserted before the list's
  // line. Without line 2 of the record its words 10-13 fall on the other blank line, which reads
  // two ways again; without the one inserted and with both read as zeros the readings differ in
  // word 14 alone (the list's first value, 7 or 0), which both show.
  const Lines one_listed_whole =
    ModelFileRun::record_lines("GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, -1, 3, 7, 0});
  Lines one_listed = one_listed_whole;
  one_listed[1].clear();
  one_listed.insert(one_listed.begin() + 3, "");
  const Lines one_listed_zeros =
    ModelFileRun::record_lines("GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, -1, 3, 0, 0});
  const Lines eccentricity_7 = ModelFileRun::record_lines("GECCEN", {7, 0.5, 0.25, 0});
  // A box the beam uses, of height 0 (its width alone gives the loads its diameter), a blank line
  // inserted after its header: read as zeros its width is 0, a diameter of 0 that the loads
  // refuse, so only the removal is offered.
  Lines flat_box = ModelFileRun::record_lines("GBOX", {8, 0, 0.02, 0.03, 0.03, 0.8, 0, 0});
  const Lines flat_box_whole = flat_box;
  flat_box.insert(flat_box.begin() + 1, "");
  const Lines on_box = ModelFileRun::record_lines("GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 3});
  const Lines vector_3 = ModelFileRun::record_lines("GUNIVEC", {3, 1, 0, 0});
  std::vector<Reading> c;
  c.push_back({"ReadingsThatDifferInOneWordOfTheLists",
               cat({one_listed, element, sections, eccentricity_7}),
               "Record GELREF1 at line 6 of T1.FEM holds blank lines, lines 7 and 9, and 5 lines,"
               " 1 beyond the 4 its 14 values fill: without line 7, words 10-13 fall on line 9, a"
               " blank line that still reads two ways: remove line 7; or without line 9, words"
               " 10-14 read 7 0 -1 3 7: remove line 9; or its blank lines four zeros each, words"
               " 10-14 read 7 0 -1 3 0 and the record runs on after its values: write the zeros.",
               {{9, cat({one_listed_whole, element, sections, eccentricity_7})},
                {0, cat({one_listed_zeros, element, sections, eccentricity_7})}}});
  c.push_back({"BoxWhoseZerosGiveNoDiameter",
               cat({element, on_box, vector_3, flat_box}),
               "Record GBOX at line 12 of T1.FEM holds a blank line, line 13, and 3 lines, 1 beyond"
               " the 2 its 6 values fill: without line 13, words 6-7 read 3.0E-02 8.0E-01: remove"
               " line 13.",
               {{13, cat({element, on_box, vector_3, flat_box_whole})}}});
  c.push_back({"TwoBlankLinesInABox",
               cat({element, whole, sections, two_boxed}),
               "Record GBOX at line 16 of T1.FEM holds blank lines, lines 17 and 18, and 4 lines,"
               " 2 beyond the 2 its 6 values fill: without line 17, words 6-7 fall on line 18, a"
               " blank line that still reads two ways: remove line 17.",
               {}});
  c.push_back({"ListsWhoseOtherReadingNamesNoSection",
               cat({element, no_section, sections, vector_5}),
               "Record GELREF1 at line 8 of T1.FEM holds blank lines, lines 9 and 12, and 6 lines,"
               " 1 beyond the 5 its 18 values fill: without line 12, words 18-19 read 3 3: remove"
               " line 12.",
               {{12, cat({element, given, sections, vector_5})}}});
  c.push_back({"ListsAfterTheirElement",
               cat({element, listed, sections}),
               "Record GELREF1 at line 8 of T1.FEM holds blank lines, lines 9 and 12, and 6 lines,"
               " 1 beyond the 5 its 20 values fill: without line 9, words 10-13 read 7 7 0 0:"
               " remove line 9; or without line 12, words 10-13 read -1 -1 -1 -1 and the lists:"
               " remove line 12.",
               {{9, cat({element, plain, sections})}, {12, cat({element, whole, sections})}}});
  c.push_back({"ListsBeforeTheirElement",
               cat({listed, element, sections}),
               "Record GELREF1 at line 6 of T1.FEM holds blank lines, lines 7 and 10, and 6 lines,"
               " 1 beyond the 5 its 20 values fill: without line 7, words 10-13 read 7 7 0 0:"
               " remove line 7; or without line 10, words 10-13 read -1 -1 -1 -1 and the lists:"
               " remove line 10.",
               {{7, cat({plain, element, sections})}, {10, cat({whole, element, sections})}}});
  c.push_back({"ElementsNodes",
               cat({nodes, whole, sections}),
               "Record GELMNT1 at line 6 of T1.FEM holds a blank line, line 7, and 3 lines, 1"
               " beyond the 2 its 6 values fill: without line 7, words 6-7 read 1 2: remove line"
               " 7.",
               {{7, cat({element, whole, sections})}}});
  c.push_back({"ElementsNodesZero",
               cat({no_nodes, whole, sections}),
               "Record GELMNT1 at line 6 of T1.FEM holds a blank line, line 7, and 3 lines, 1"
               " beyond the 2 its 6 values fill: no reading of its blank lines gives words the"
               " program reads: mend its lines by the model meant.",
               {}});
  c.push_back({"BoxNoBeamUses",
               cat({element, whole, sections, box}),
               "Record GBOX at line 16 of T1.FEM holds a blank line, line 17, and 3 lines, 1"
               " beyond the 2 its 6 values fill: without line 17, words 6-7 read 3.0E-02 5.0E-01:"
               " remove line 17; or its blank line four zeros, words 6-7 read 0 0 and the record"
               " runs on after its values: write the zeros.",
               {{17, cat({element, whole, sections})}, {0, cat({element, whole, sections})}}});
  // The cases below name the mends offered, not each reading's words. References after their
  // element (header at line 8), a blank line inserted after their header (line 9): its
  // removal moves a line more, LAST, to words 10-13.
  const auto inserted = [](std::vector<double> WORDS) {
    Lines l = ModelFileRun::record_lines("GELREF1", WORDS);
    l.insert(l.begin() + 1, "");
    return l;
  };
  const auto moved = [&](const std::vector<double>& LAST) {
    std::vector<double> w = {1, 0, 0, 0, 7, 0, 0, 0};
    w.insert(w.end(), LAST.begin(), LAST.end());
    return inserted(w);
  };
  const auto as_zeros = [](const std::vector<double>& LAST) {
    std::vector<double> w = {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0};
    w.insert(w.end(), LAST.begin(), LAST.end());
    return ModelFileRun::record_lines("GELREF1", w);
  };
  const auto without = [](const std::vector<double>& LAST) {
    std::vector<double> w = {1, 0, 0, 0, 7, 0, 0, 0};
    w.insert(w.end(), LAST.begin(), LAST.end());
    return ModelFileRun::record_lines("GELREF1", w);
  };
  const std::string one_blank = "Record GELREF1 at line 8 of T1.FEM holds a blank line, line 9,";
  // Moved, word 13 reads unit vector 9, 1 eccentricity 1: no record holds either, and the one
  // reading is the blank line's zeros (the record running on after its values).
  for (const auto& [name, last] :
       {std::pair<std::string, std::vector<double>>{"MovedUnitVectorNoRecordHolds", {7, 0, 0, 9}},
        {"MovedEccentricityOneNoRecordHolds", {7, 0, 1, 0}}})
    c.push_back({name,
                 cat({element, moved(last), sections}),
                 "",
                 {{0, cat({element, as_zeros(last), sections})}},
                 {one_blank, "write the zeros."},
                 {"remove line 9"}});
  // Moved, word 13 reads unit vector 3, which a record holds: the two readings differ in the
  // record's last word alone, and both are offered.
  c.push_back({"ReadingsThatDifferInTheLastWordAlone",
               cat({element, moved({7, 0, 0, 3}), sections}),
               "",
               {{9, cat({element, without({7, 0, 0, 3}), sections})},
                {0, cat({element, as_zeros({7, 0, 0, 3}), sections})}},
               {one_blank, "remove line 9;", "write the zeros."}});
  // A truss (type 10) reads its references without a section: moved, its geometry 0 is read,
  // as are the blank line's zeros.
  const Lines truss = ModelFileRun::record_lines("GELMNT1", {501, 1, 10, 0, 1, 2});
  c.push_back({"TrussMovedToGeometryZero",
               cat({truss, moved({0, 0, 0, 0}), sections}),
               "",
               {{9, cat({truss, without({0, 0, 0, 0}), sections})},
                {0, cat({truss, as_zeros({0, 0, 0, 0}), sections})}},
               {one_blank, "remove line 9;", "write the zeros."}});
  // Two blank lines inserted, lines 9 and 10, then geometry 7 and a line of geometry 4, which
  // no section holds: without line 9 (or 10) the other still reads two ways, and of its readings
  // its zeros are read (the values moved a line more give section 4): the one mend offered, a
  // reading the program refuses again naming the other blank line.
  {
    Lines two = ModelFileRun::record_lines("GELREF1", {1, 0, 0, 0, 7, 0, 0, 0, 4, 0, 0, 0});
    two.insert(two.begin() + 1, 2, "");
    c.push_back(
      {"TwoBlankLinesTheOtherReadAsZeros",
       cat({element, two, sections}),
       "",
       {},
       {"Record GELREF1 at line 8 of T1.FEM holds blank lines, lines 9 and 10,", "remove line 9"},
       {"no reading"}});
  }
  // Blank lines 9 and 11, words 6-9 written as zeros between them, then geometry 7: line 11 is
  // where the values end, but without line 9 it stands within them, and its removal gives
  // geometry 7: the one mend.
  {
    Lines split = ModelFileRun::record_lines("GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0});
    split.insert(split.begin() + 1, "");
    split.insert(split.begin() + 3, "");
    c.push_back(
      {"ASecondBlankLineWithinOnceTheFirstIsRemoved",
       cat({element, split, sections}),
       "",
       {},
       {"Record GELREF1 at line 8 of T1.FEM holds blank lines, lines 9 and 11,", "remove line 9"},
       {"no reading", "remove line 11"}});
  }
  // Blank lines 9 and 11, geometry 7 between them and after them: line 11 stands where the
  // values end (words 14 on), no line the values fill: removing it is no reading; without line
  // 9 line 11 stands within them, and the blank lines' zeros read geometry 7.
  {
    Lines ends = ModelFileRun::record_lines("GELREF1", {1, 0, 0, 0, 7, 0, 0, 0, 7, 0, 0, 0});
    ends.insert(ends.begin() + 1, "");
    ends.insert(ends.begin() + 3, "");
    c.push_back({"ABlankLineWhereTheValuesEnd",
                 cat({element, ends, sections}),
                 "",
                 {{0, cat({element, as_zeros({0, 0, 0, 0, 7, 0, 0, 0}), sections})}},
                 {"Record GELREF1 at line 8 of T1.FEM holds blank lines, lines 9 and 11,",
                  "remove line 9",
                  "write the zeros."},
                 {"remove line 11"}});
  }
  // Moved, word 11 reads -1, a list of fixations (words 14-15) that the blank line after the
  // record (line 12) makes up, as many lines as the list lacks: read, the one mend.
  {
    Lines listed_after = inserted({1, 0, 0, 0, 0, 0, 0, 0, 7, -1, 0, 0});
    listed_after.push_back("");
    c.push_back({"AListMadeUpByTheBlankLineAfterTheRecord",
                 cat({element, listed_after, sections}),
                 "",
                 {{9, cat({element, without({7, -1, 0, 0, 0, 0}), sections})}},
                 {one_blank, "remove line 9"},
                 {"no reading"}});
  }
  // A list of fixations (word 11 -1, words 14-15), a blank line inserted before it (line 11):
  // the values moved read fixations of fractions; the one reading, its zeros, is stated from
  // the blank line's words (14 on), not from the record's first words the program uses (10).
  {
    Lines list =
      ModelFileRun::record_lines("GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, -1, 0, 0, 0.5, 0.5});
    list.insert(list.begin() + 3, "");
    c.push_back(
      {"ALoneZerosReadingOfAList",
       cat({element, list, sections}),
       "",
       {{0,
         cat({element,
              ModelFileRun::record_lines(
                "GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, -1, 0, 0, 0, 0, 0, 0, 0.5, 0.5}),
              sections})}},
       {"Record GELREF1 at line 8 of T1.FEM holds a blank line, line 11,", "write the zeros."},
       {"remove line", "words 2-", "words 6-", "words 10-"}});
  }
  // Six blank lines inserted after the header (lines 9-14, as deep as the readings are followed)
  // and one after the record, its values geometry 4, which no section holds: each removal
  // leaves blank lines that read two ways, and the readings of the last of them read section 4:
  // no reading is read, none is offered.
  {
    Lines deep = ModelFileRun::record_lines("GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0});
    deep.insert(deep.begin() + 1, 6, "");
    deep.push_back("");
    c.push_back({"SixBlankLinesBeforeASectionNoRecordHolds",
                 cat({element, deep, sections}),
                 "",
                 {},
                 {"Record GELREF1 at line 8 of T1.FEM holds blank lines, lines 9, 10, 11, 12, 13"
                  " and 14,"},
                 {"remove line", "write the zeros"}});
  }
  // An element whose nodes a blank line moves (line 7), of internal number 0 or a node 2.5:
  // no reading is read.
  for (const auto& [name, words] : {std::pair<std::string, std::vector<double>>{
                                      "ElementOfInternalNumberZero", {501, 0, 15, 0, 1, 2}},
                                    {"ElementsNodeOfAFraction", {501, 1, 15, 0, 1, 2.5}}}) {
    Lines e = ModelFileRun::record_lines("GELMNT1", words);
    e.insert(e.begin() + 1, "");
    c.push_back({name,
                 cat({e, whole, sections}),
                 "",
                 {},
                 {"Record GELMNT1 at line 6 of T1.FEM holds a blank line, line 7,"},
                 {"remove line", "write the zeros"}});
  }
  return c;
}

class BlankReadingTable
  : public BlankReadingsRun
  , public ::testing::WithParamInterface<Reading> {
protected:
  //! The pile's model with RECORDS after its nodes.
  Lines with(const Lines& RECORDS) const
  {
    Lines m(model_.begin(), model_.begin() + 5);
    m.insert(m.end(), RECORDS.begin(), RECORDS.end());
    const Lines end = record_lines("IEND", {4, 0, 0, 0});
    m.insert(m.end(), end.begin(), end.end());
    return m;
  }
};

// Each refusal names every blank line of the record, the lines it holds beyond its values and
// the readings the program would read, with what their words read; each mend it offers, taken,
// gives the loads of the model that reading states, in both forms, and no line of the refusal
// holds a word alone.
TEST_P(BlankReadingTable, NamesTheReadingsAndEachMendLoadsAsItSays)
{
  const Reading& c = GetParam();
  const Lines pile = model_;
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    model_ = pile;
    const Lines file = with(c.records);
    const Outcome r = run_model(file, formatted);
    EXPECT_EQ(r.status, 3);
    const Lines lines = refusal(r.listing);
    const std::string text = joined(lines);
    if (!c.refusal.empty()) {
      EXPECT_EQ(text, formatted ? c.refusal : unformatted(c.refusal));
    }
    for (const std::string& part : c.says)
      EXPECT_NE(text.find(formatted ? part : unformatted(part)), std::string::npos)
        << "not said: " << part << "\n"
        << text;
    for (const std::string& part : c.never)
      EXPECT_EQ(text.find(formatted ? part : unformatted(part)), std::string::npos)
        << "said: " << part << "\n"
        << text;
    for (std::size_t k = 1; k < lines.size(); ++k)
      EXPECT_NE(lines[k].find(' '), std::string::npos) << "a word alone: " << lines[k];
    expect_readings_told_apart(lines);
    for (const auto& [removed, model] : c.mends) {
      SCOPED_TRACE("mend " + std::to_string(removed));
      model_ = pile;
      const Outcome want = run_model(with(model), formatted);
      ASSERT_EQ(want.status, 0);
      Lines mended = file;
      if (removed > 0)
        mended.erase(mended.begin() + (removed - 1));
      else
        for (std::string& l : mended)
          if (l.empty())
            l = record_lines("", {0, 0, 0, 0})[0];
      model_ = pile;
      expect_normal_end(run_model(mended, formatted), first_step(want.listing));
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Pile,
                         BlankReadingTable,
                         ::testing::ValuesIn(readings()),
                         test_support::CaseName());

//! The formatted model file FILE with a blank line inserted before line K (from 1) of the first
//! record NAME, rewritten unformatted unless FORMATTED (each blank line an empty record, any
//! other its name and four numbers). Returns the line of the record's header.
int insert_blank_line(const std::filesystem::path& FILE,
                      std::string_view NAME,
                      int K,
                      bool FORMATTED)
{
  Lines lines = test_support::read_lines(FILE);
  const auto at = std::find_if(
    lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(NAME); });
  EXPECT_NE(at, lines.end()) << NAME;
  const int header = static_cast<int>(at - lines.begin()) + 1;
  lines.insert(at + K, "");
  if (FORMATTED) {
    std::ofstream out(FILE);
    for (const std::string& l : lines)
      out << l << '\n';
    return header;
  }
  write_unformatted_lines(FILE, lines);
  return header;
}

//! The formatted model files of folder D (T*.FEM) but DONE rewritten unformatted.
void unformatted_files(const std::filesystem::path& D, const std::string& DONE)
{
  for (const auto& e : std::filesystem::directory_iterator(D)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("T") && name.ends_with(".FEM") && name != DONE)
      write_unformatted_lines(e.path(), test_support::read_lines(e.path()));
  }
}

// A hierarchy's files, formatted and unformatted: a blank line inserted in the top's first GELMNT2
// before its line 3 (words 10-13, its rotation's second column: read as zeros, no rotation), or
// after the header of a pile's references (read as zeros, geometry 0): one reading each, the line
// inserted, and the hierarchy so mended loads as written.
TEST(BlankReadingsHierarchy, AHierarchysFilesOfferTheOneReadingTheProgramReads)
{
  test_support::ScratchDir dir{"kavel-blank-readings"};
  const hierarchy_models::TypedFiles files = hierarchy_models::three_piles(false);
  struct Edit {
    std::string file;
    std::string record;
    int k;
    std::string words;
  };
  for (const Edit& e :
       {Edit{
          "T1.FEM", "GELMNT2", 2, "4 its 16 values fill: without line @, words 10-13 read 1 0 0 0"},
        Edit{"T3.FEM",
             "GELREF1",
             1,
             "3 its 12 values fill: without line @, words 10-13 read 7 0 0 0"}}) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(e.file + " " + e.record + (formatted ? " formatted" : " unformatted"));
      int header = 0;
      const test_support::RunResult r = hierarchy_models::run_typed(
        dir.path() / "run", files, true, [&](const std::filesystem::path& D) {
          header = insert_blank_line(D / e.file, e.record, e.k, formatted);
          if (!formatted)
            unformatted_files(D, e.file);
        });
      EXPECT_EQ(r.status, 3);
      const std::string line = formatted ? "line " : "record ";
      const std::string blank = std::to_string(header + e.k);
      std::string words = e.words;
      words.replace(words.find('@'), 1, blank);
      if (!formatted)
        words = unformatted(words);
      EXPECT_TRUE(hierarchy_models::said(
        r,
        "Record " + e.record + " at " + line + std::to_string(header) + " of " + e.file +
          " holds " + (formatted ? "a blank line, line " : "an empty record, record ") + blank +
          ", and"))
        << joined(BlankReadingsRun::refusal(r.listing));
      EXPECT_TRUE(hierarchy_models::said(r, words + ": remove " + line + blank + "."))
        << joined(BlankReadingsRun::refusal(r.listing));
      expect_readings_told_apart(BlankReadingsRun::refusal(r.listing));
      // The mend: the line inserted removed.
      const test_support::RunResult m = hierarchy_models::run_typed(
        dir.path() / "mended", files, true, [&](const std::filesystem::path& D) {
          if (!formatted)
            unformatted_files(D, "");
        });
      EXPECT_EQ(m.status, 0);
      EXPECT_TRUE(hierarchy_models::said(m, hierarchy_models::SOUND_SHEAR));
    }
  }
  dir.keep = ::testing::Test::HasFailure();
}

// A top that holds the hierarchy, formatted and unformatted, an HSUPTRAN of which (a record read
// by its own count, 18) holds a blank line inserted among its lines, which the count leaves its
// last line after it where a header is due: refused naming every blank line of it, with the one
// removal whose record the program reads, and the top so mended loads as written. The first's
// writer's blank line of zeros (its line 2, words 9-12) and one inserted before its last line:
// the writer's removed, column 3 of the rotation is lost (no rotation), so only the line
// inserted is offered. The second's (moved 30 m) inserted before its line 3: the reading shows
// its translation, which stood after its count on the last line the count took.
TEST(BlankReadingsHierarchy, ARecordOfItsOwnCountNamesEveryBlankLineAndTheRemovalThatReads)
{
  test_support::ScratchDir dir{"kavel-blank-readings-count"};
  const hierarchy_models::TypedFiles files = hierarchy_models::three_piles(true);
  struct Edit {
    int which;   // the HSUPTRAN record, from 0
    int writers; // its line left blank as a writer of zero fields leaves it (0: none)
    int before;  // the line of it before which a blank line is inserted
    std::string blanks, words;
  };
  for (const Edit& e : {Edit{0, 2, 4, "lines @2 and @4", "without line @4, words 17-18 read 0 1"},
                        Edit{1, 0, 3, "line @3", "without line @3, words 13-16 read 1 0 30 0"}}) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::to_string(e.which) + (formatted ? " formatted" : " unformatted"));
      int header = 0;
      const auto edit = [&](const std::filesystem::path& D, bool MENDED) {
        Lines lines = test_support::read_lines(D / "T1.FEM");
        auto at = lines.begin();
        for (int k = 0; k <= e.which; ++k)
          at = std::find_if(k == 0 ? at : at + 1, lines.end(), [](const std::string& l) {
            return l.starts_with("HSUPTRAN");
          });
        ASSERT_NE(at, lines.end());
        header = static_cast<int>(at - lines.begin()) + 1;
        if (e.writers > 0)
          at[e.writers].clear();
        if (!MENDED)
          lines.insert(at + e.before, "");
        if (formatted) {
          std::ofstream out(D / "T1.FEM");
          for (const std::string& l : lines)
            out << l << '\n';
        } else {
          write_unformatted_lines(D / "T1.FEM", lines);
          unformatted_files(D, "T1.FEM");
        }
      };
      const test_support::RunResult r = hierarchy_models::run_typed(
        dir.path() / "run", files, true, [&](const std::filesystem::path& D) { edit(D, false); });
      EXPECT_EQ(r.status, 3);
      // Line numbers "@K" from the header.
      const auto placed = [&](std::string T) {
        for (std::size_t at = T.find('@'); at != std::string::npos; at = T.find('@'))
          T.replace(at, 2, std::to_string(header + (T[at + 1] - '0')));
        return T;
      };
      const std::string blank = e.writers > 0 ? "blank lines, " : "a blank line, ";
      std::string want = "Record HSUPTRAN at line " + std::to_string(header) + " of T1.FEM holds " +
                         blank + placed(e.blanks) + ", and line " + std::to_string(header + 5) +
                         " after its count (18) is no record's header: " + placed(e.words) +
                         ": remove " + placed(e.words.substr(8, 7)) + ".";
      EXPECT_EQ(joined(BlankReadingsRun::refusal(r.listing)), formatted ? want : unformatted(want));
      expect_readings_told_apart(BlankReadingsRun::refusal(r.listing));
      // The mend: the line inserted removed, the writer's blank line left.
      const test_support::RunResult m = hierarchy_models::run_typed(
        dir.path() / "mended", files, true, [&](const std::filesystem::path& D) { edit(D, true); });
      EXPECT_EQ(m.status, 0);
      EXPECT_TRUE(hierarchy_models::said(m, hierarchy_models::SOUND_SHEAR));
    }
  }
  dir.keep = ::testing::Test::HasFailure();
}

// The top's first GELMNT2 of sub-number 0 (word 2), a blank line inserted before its line 3:
// no reading gives a sub-number the program reads, and none is offered, in either form.
TEST(BlankReadingsHierarchy, AConnectionOfSubNumberZeroIsOfferedNoMend)
{
  test_support::ScratchDir dir{"kavel-blank-readings"};
  hierarchy_models::TypedFiles files = hierarchy_models::three_piles(false);
  hierarchy_models::Recs& top = files[1];
  ASSERT_EQ(top.at(1).name, "GELMNT2");
  top[1].values.at(0) = 0;
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    int header = 0;
    const test_support::RunResult r = hierarchy_models::run_typed(
      dir.path() / "run", files, true, [&](const std::filesystem::path& D) {
        header = insert_blank_line(D / "T1.FEM", "GELMNT2", 2, formatted);
        if (!formatted)
          unformatted_files(D, "T1.FEM");
      });
    EXPECT_EQ(r.status, 3);
    const std::string line = formatted ? "line " : "record ";
    const std::string text = joined(BlankReadingsRun::refusal(r.listing));
    EXPECT_TRUE(hierarchy_models::said(
      r,
      "Record GELMNT2 at " + line + std::to_string(header) + " of T1.FEM holds " +
        (formatted ? "a blank line, line " : "an empty record, record ") +
        std::to_string(header + 2) + ", and"))
      << text;
    EXPECT_EQ(text.find("remove " + line), std::string::npos) << text;
    EXPECT_EQ(text.find("write the zeros"), std::string::npos) << text;
  }
  dir.keep = ::testing::Test::HasFailure();
}

// References of the element given twice, the same words, with their writer's blank lines (the
// second passed over, as a repeat of the first): the blank lines noted of the second stand for
// no other record's. A later element's references, before their element too, with a blank line
// inserted among their lists are refused.
TEST_F(BlankReadingsRun, TheBlankLinesOfReferencesGivenTwiceStandForNoOther)
{
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    Lines first = record_lines("GELREF1", listed_references(1));
    first[1].clear();
    Lines second = record_lines("GELREF1", listed_references(2));
    second[1].clear();
    Lines references = first;
    references.insert(references.end(), first.begin(), first.end());
    references.insert(references.end(), second.begin(), second.end());
    Lines elements = element(1);
    const Lines two = element(2);
    elements.insert(elements.end(), two.begin(), two.end());
    const Outcome sound = run_model(model_with(elements, references, true), formatted);
    EXPECT_EQ(sound.status, 0);
    references.insert(references.end() - 1, "");
    const Outcome r = run_model(model_with(elements, references, true), formatted);
    EXPECT_EQ(r.status, 3);
    const Lines lines = refusal(r.listing);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind(std::string("Record GELREF1 at ") + (formatted ? "line" : "record") +
                               " 16 of T1.FEM",
                             0),
              0u)
      << lines[0];
  }
}

} // namespace

} // namespace driver_blank_readings_run_test
