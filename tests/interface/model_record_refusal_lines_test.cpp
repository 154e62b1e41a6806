// model_record_refusal_lines_test.cpp: the first line of a refusal the reader makes (a count that
// runs over the next header) or the copy makes of a blank line that may move the values read a
// line on (in a section, in an element's references, the first of two, their lists' line
// included, in a transformation of its own count; in references, the check of the references
// makes it), given with the readings the program would read, or that follows it (a field that is
// no number, a whole number without its point, references short of their words after an earlier
// record's blank line, a list's fraction in references before their element) is the one that
// names the record, its place and the file, none of the reader's own lines before or after it,
// in both forms; the line on a whole number written without its point follows only such a field,
// and the refusals wrap without leaving a word alone on a line, however long the file's name.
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
  // line), a record of the line's 8 characters (unformatted), after which the section, ended by
  // no count, is not named.
  c.push_back({"NameLineWithoutItsHeader",
               true,
               Items{text("        ALLPILES")},
               "Record GPIPE at line 11 of T1.FEM holds a field that is no real number",
               "in line 12."});
  c.push_back({"NameLineWithoutItsHeader",
               false,
               Items{text("ALLPILES")},
               "Record 12 of T1.FEM is no record's header, where one is due.",
               ""});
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
