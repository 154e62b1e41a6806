// length_word_run_test.cpp: whole runs of the built program on a model file whose record of its
// own count gives a length (word 1) of any value: negative, 0, not finite, at or beyond the
// bound of the integers a word holds (2147483520, 2^31), a fraction close to a whole number, a
// negative fraction, and an RSUPTRAN of 0 or 1 words. The record is the one-file pile's RSUPTRAN
// (after its IDENT; or its header alone, of length -1.4) or set (before its IEND), or the
// hierarchy example's held top's HIERARCH or HSUPTRAN, each file formatted and unformatted. Each
// run ends with exit status 3 and opens its messages with the record, its line (record) and its
// file, the length as the file holds it and what the word must be: no line of the reader's or the
// database's, and no sound line after it named as cut. So is a negative length of a name whose
// table the file declares of type 1 itself; a declaration's layout with a blank line after it stays
// a declaration (the continuation after the blank line is no header), and a refusal after a record
// read by place names no record before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "driver/model_file_run_support.h"
#include "support/case_names.h"

namespace driver_length_word_run_test {

namespace {

namespace fs = std::filesystem;
using test_support::PrintTo;

//! The record whose length word a case writes, and the file that holds it.
enum class Where {
  PLACEMENT,      // the one-file pile's RSUPTRAN of the identity, line (record) 2
  SET,            // a set of the pile's element, before the one-file pile's IEND, line 12
  HIERARCH,       // the held top's first HIERARCH, line 2 (examples/hierarchy/held/T1.FEM)
  TRANSFORMATION, // the held top's first HSUPTRAN, line 9
  LATER,          // its second HSUPTRAN, line 14, of a group the database holds already
  LONE_PLACEMENT, // the pile's RSUPTRAN as its header line alone, line 2, a record after it
};

struct LengthCase {
  std::string name;
  Where where;
  bool formatted;
  std::string field; // formatted: word 1's field as written (at most 16 characters)
  float word;        // unformatted: word 1 as stored
  //! The messages' first lines as printed, without their leading columns ("    ** " and 7
  //! blanks); '#' stands for "line" or "record", "{f}" for the file's form in a name.
  std::vector<std::string> opening;
};

const std::string PLACEMENT_RULE =
  "an RSUPTRAN record holds 18 words, its transformation in words 3 to 18.";
const std::string TRANSFORMATION_RULE =
  "an HSUPTRAN record holds 18 words, its transformation in words 3 to 18.";
const std::vector<std::string> COUNT_RULE = {
  "a record's length (word 1) is a whole number of words,",
  "from 1 to 2147483392."};

//! The record's name and its line (record) in its file.
std::string_view record_name(Where W)
{
  switch (W) {
  case Where::PLACEMENT:
  case Where::LONE_PLACEMENT:
    return "RSUPTRAN";
  case Where::SET:
    return "GSETMEMB";
  case Where::HIERARCH:
    return "HIERARCH";
  case Where::TRANSFORMATION:
  case Where::LATER:
    break;
  }
  return "HSUPTRAN";
}

int record_line(Where W)
{
  switch (W) {
  case Where::PLACEMENT:
  case Where::LONE_PLACEMENT:
    return 2;
  case Where::SET:
    return 12;
  case Where::HIERARCH:
    return 2;
  case Where::LATER:
    return 14;
  case Where::TRANSFORMATION:
    break;
  }
  return 9;
}

//! "Record HSUPTRAN at line 9 of T1.FEM", the opening of every refusal of the record.
std::string at(Where W, bool FORMATTED)
{
  return "Record " + std::string(record_name(W)) + (FORMATTED ? " at line " : " at record ") +
         std::to_string(record_line(W)) + " of T1.FEM";
}

//! The rule line(s) of a length that is no count of words.
std::vector<std::string> rule(Where W)
{
  if (W == Where::PLACEMENT || W == Where::LONE_PLACEMENT)
    return {PLACEMENT_RULE};
  if (W == Where::TRANSFORMATION || W == Where::LATER)
    return {TRANSFORMATION_RULE};
  return COUNT_RULE;
}

//! A length given "as VALUE": on the first line where the line holds it, else on the second.
std::vector<std::string> gives(Where W, bool FORMATTED, const std::string& VALUE)
{
  const std::string first = at(W, FORMATTED) + " gives its length";
  const std::string as = "(word 1) as " + VALUE + ":";
  std::vector<std::string> out;
  if (7 + first.size() + 1 + as.size() <= 80)
    out = {first + " " + as};
  else
    out = {first, as};
  const std::vector<std::string> r = rule(W);
  out.insert(out.end(), r.begin(), r.end());
  return out;
}

//! A length with a fraction, "It reads VALUE" and the rule, as wrapped at 80 columns.
std::vector<std::string> fraction(Where W, bool FORMATTED, const std::string& VALUE)
{
  const std::string reads = "It reads " + VALUE + ": a record's length (word 1) is a whole";
  if (7 + reads.size() + std::string_view(" number of words.").size() <= 80)
    return {at(W, FORMATTED) + " holds no integer in its word 1.", reads + " number of words."};
  return {at(W, FORMATTED) + " holds no integer in its word 1.", reads, "number of words."};
}

std::vector<LengthCase> length_cases()
{
  constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float INF = std::numeric_limits<float>::infinity();
  std::vector<LengthCase> c;
  for (const Where w : {Where::PLACEMENT, Where::SET, Where::HIERARCH, Where::TRANSFORMATION}) {
    const std::string n(w == Where::PLACEMENT  ? "Placement"
                        : w == Where::SET      ? "Set"
                        : w == Where::HIERARCH ? "Hierarch"
                                               : "Transformation");
    // Formatted: the field's characters as written, whatever the reals read from them.
    const auto F = [&](std::string NAME, std::string FIELD, std::vector<std::string> OPENING) {
      c.push_back({n + NAME + "Formatted", w, true, std::move(FIELD), 0.0f, std::move(OPENING)});
    };
    // Unformatted: the real as stored, in the fewest digits that read back as it.
    const auto U = [&](std::string NAME, float WORD, std::vector<std::string> OPENING) {
      c.push_back({n + NAME + "Unformatted", w, false, "", WORD, std::move(OPENING)});
    };
    F("Negative", "-1.80000000E+01", gives(w, true, "-1.80000000E+01"));
    U("Negative", -18.0f, gives(w, false, "-1.8E+01"));
    // -1 to -3 have the layout of a short table's declaration: the continuation after it
    // tells a record's header.
    F("MinusOne", "-1.", gives(w, true, "-1."));
    U("MinusOne", -1.0f, gives(w, false, "-1.0E+00"));
    F("Zero", "0.00000000E+00", gives(w, true, "0.00000000E+00"));
    F("Blank", "", gives(w, true, "0 (a blank field)"));
    U("Zero", 0.0f, gives(w, false, "0.0E+00"));
    U("NaN", NaN, gives(w, false, "NaN"));
    U("Infinity", INF, gives(w, false, "Infinity"));
    U("MinusInfinity", -INF, gives(w, false, "-Infinity"));
    // A field of no number (a formatted file holds no value that is not finite).
    const std::string no_number = at(w, true) + " holds a field that is no";
    F("NaN",
      "NaN",
      7 + no_number.size() + 13 <= 80 ? std::vector<std::string>{no_number + " real number."}
                                      : std::vector<std::string>{no_number, "real number."});
    // 2147483520, the largest real below 2^31, is a whole number, beyond the counts a word is
    // read as (MOST_WORD); 2^31 was read as the count 2147483647.
    F("AtTheBound", "2147483520.", gives(w, true, "2147483520."));
    U("AtTheBound", 2147483520.0f, gives(w, false, "2.1474835E+09"));
    F("TwoToThe31", "2147483648.", gives(w, true, "2147483648."));
    U("TwoToThe31", 2147483648.0f, gives(w, false, "2.1474836E+09"));
    F("MinusTwoToThe31", "-2147483648.", gives(w, true, "-2147483648."));
    // A fraction close to a whole number keeps the digits that show it: 18.000001 as written,
    // unformatted the real nearest it; 18.004 is no 1.8E+01.
    F("JustAboveEighteen", "18.000001", fraction(w, true, "18.000001"));
    U("JustAboveEighteen", 18.000001f, fraction(w, false, "1.8000002E+01"));
    F("EighteenPoint004", "18.004", fraction(w, true, "18.004"));
    U("EighteenPoint004", 18.004f, fraction(w, false, "1.8004E+01"));
    // A negative fraction is no count at all: its value as written, as any length below 1.
    F("MinusEighteenPoint4", "-18.4", gives(w, true, "-18.4"));
    U("MinusEighteenPoint4", -18.4f, gives(w, false, "-1.84E+01"));
  }
  // An RSUPTRAN of its header alone whose length -1.4 rounds to a short declaration's count
  // (-1): no whole number, no declaration, though no continuation follows to tell a header.
  for (const bool formatted : {true, false})
    c.push_back(
      {std::string("LonePlacementMinusOnePoint4") + (formatted ? "Formatted" : "Unformatted"),
       Where::LONE_PLACEMENT,
       formatted,
       "-1.4",
       -1.4f,
       gives(Where::LONE_PLACEMENT, formatted, formatted ? "-1.4" : "-1.4E+00")});
  // A later HSUPTRAN, whose group the database holds: formatted, its negative first number is
  // no declaration's at all, and its count was taken as -18 values.
  for (const bool formatted : {true, false})
    c.push_back(
      {std::string("LaterTransformationNegative") + (formatted ? "Formatted" : "Unformatted"),
       Where::LATER,
       formatted,
       "-1.80000000E+01",
       -18.0f,
       gives(Where::LATER, formatted, formatted ? "-1.80000000E+01" : "-1.8E+01")});
  // An RSUPTRAN of its length word alone: too short for its key, it is refused as of another
  // length than its 18 words.
  for (const bool formatted : {true, false})
    c.push_back(
      {std::string("PlacementOfOneWord") + (formatted ? "Formatted" : "Unformatted"),
       Where::PLACEMENT,
       formatted,
       "1.00000000E+00",
       1.0f,
       {at(Where::PLACEMENT, formatted) + " gives its length (word 1) as 1:", PLACEMENT_RULE}});
  return c;
}

class LengthWordRun
  : public test_support::ModelFileRun
  , public ::testing::WithParamInterface<LengthCase> {
protected:
  //! The run's files with the record of W in them (its length word 18, or what it counts), word
  //! 1 of that record given as C gives it (SOUND: as it stands), formatted or not; run.
  Outcome run_case(Where W, const LengthCase* C)
  {
    const bool held = W == Where::HIERARCH || W == Where::TRANSFORMATION || W == Where::LATER;
    const fs::path example = fs::path(KAVEL_SOURCE_DIR) / "examples" / "hierarchy";
    if (held) {
      input_ = test_support::read_lines(example / "KAVEL.INP");
      model_ = test_support::read_lines(example / "held" / "T1.FEM");
    } else if (W == Where::PLACEMENT) {
      const Lines placement =
        record_lines("RSUPTRAN", {18, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
      model_.insert(model_.begin() + 1, placement.begin(), placement.end());
    } else if (W == Where::LONE_PLACEMENT) {
      model_.insert(model_.begin() + 1, record_lines("RSUPTRAN", {18, 1, 1, 0})[0]);
    } else {
      before_iend(record_lines("GSETMEMB", {6, 1, 1, 2, 0, 1}));
    }
    const std::size_t line = static_cast<std::size_t>(record_line(W) - 1);
    EXPECT_TRUE(model_.at(line).starts_with(record_name(W)));
    const bool formatted = C == nullptr || C->formatted;
    if (C != nullptr && C->formatted)
      set_field(model_[line], 1, C->field);
    run();
    if (held)
      fs::copy_file(example / "T2.FEM", dir_ / "run" / "T2.FEM");
    if (!formatted) {
      std::size_t k = 0;
      write_unformatted([&](std::string_view, std::array<float, 4>& V) {
        if (k++ == line)
          V[0] = C->word;
      });
    }
    return rerun();
  }
};

TEST_P(LengthWordRun, IsRefusedAtItsRecordWithTheValueAsWritten)
{
  const LengthCase& c = GetParam();
  const Outcome r = run_case(c.where, &c);
  EXPECT_EQ(r.status, 3);
  // The refusal's lines, then the load's, but for a field of no number, whose refusal has a
  // line of its own on the record before it.
  std::vector<std::string> want = c.opening;
  if (!want.back().ends_with("real number."))
    want.push_back("ERROR FROM READING SUPERELEMENT 1");
  EXPECT_EQ(messages(r.listing, want.size()), want);
  // No line of the reader's, the database's or of a sound line named as cut, before or after.
  for (const char* none : {"Not a pointer table declaration",
                           "ERROR RETURN FROM",
                           "cut or damaged",
                           "Record length is no whole number",
                           "No record header where one is due",
                           "holds -",
                           "cannot be stored"})
    EXPECT_FALSE(has(r.listing, none)) << none;
  EXPECT_FALSE(has(r.listing, NORMAL));
}

INSTANTIATE_TEST_SUITE_P(Lengths,
                         LengthWordRun,
                         ::testing::ValuesIn(length_cases()),
                         test_support::CaseName());

// The files the cases change, as they stand, load: the refusals are the length word's alone.
TEST_F(LengthWordRun, TheFilesWithTheirLengthsAsWrittenLoad)
{
  for (const Where w : {Where::PLACEMENT, Where::HIERARCH}) {
    SCOPED_TRACE(record_name(w));
    SetUp();
    const Outcome r = run_case(w, nullptr);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has(r.listing, NORMAL));
  }
}

// The pile's RSUPTRAN of length -1 (a short declaration's layout), a blank line after its header,
// then its continuations: no continuation follows the declaration at once, the blank line is
// passed over as one where a header is due, and the continuation after it is refused as no
// header, not as the RSUPTRAN's length, in either form.
TEST_F(LengthWordRun, ABlankLineAfterADeclarationsLayoutLeavesItADeclaration)
{
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    SetUp();
    Lines placement =
      record_lines("RSUPTRAN", {18, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    set_field(placement[0], 1, "-1.");
    placement.insert(placement.begin() + 1, "");
    model_.insert(model_.begin() + 1, placement.begin(), placement.end());
    run();
    if (!formatted)
      test_support::write_unformatted_lines(dir_ / "run" / "T1.FEM", model_);
    const Outcome r = rerun();
    EXPECT_EQ(r.status, 3);
    EXPECT_FALSE(has(r.listing, "gives its length"))
      << ::testing::PrintToString(messages(r.listing, 4));
    EXPECT_TRUE(has(r.listing, formatted ? "Line 4 of T1.FEM" : "Record 4 of T1.FEM"))
      << ::testing::PrintToString(messages(r.listing, 4));
  }
}

// A TEXT record, then a GUNIVEC (read by the place of its words), then a record whose length is
// -18: the record before it is the GUNIVEC, which no count reads (though the reader still holds
// the TEXT record's flag of text lines), so no line says it may hold fewer or more lines than its
// header gives. A set names no record before it; a record of a name the program does not know
// is named as such, and the GUNIVEC as ending at its line.
TEST_F(LengthWordRun, ALengthAfterARecordReadByPlaceNamesNoRecordBeforeIt)
{
  for (const std::string name : {"GSETMEMB", "XRECORD"})
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(name + (formatted ? " formatted" : " unformatted"));
      SetUp();
      Lines records = record_lines("TEXT", {1, 0, 1, 72});
      std::string text = "THE PILE AS ONE ELEMENT";
      text.resize(72, ' ');
      records.push_back(text);
      for (const Lines& l :
           {record_lines("GUNIVEC", {3, 1, 0, 0}), record_lines(name, {6, 1, 1, 2, 0, 1})})
        records.insert(records.end(), l.begin(), l.end());
      set_field(records[3], 1, "-1.80000000E+01");
      before_iend(records);
      run();
      if (!formatted)
        write_unformatted();
      const Outcome r = rerun();
      const std::string said = ::testing::PrintToString(messages(r.listing, 6));
      EXPECT_EQ(r.status, 3);
      EXPECT_TRUE(has(r.listing, "Record " + name + " at")) << said;
      EXPECT_FALSE(has(r.listing, "may hold fewer or more lines")) << said;
      if (name == "GSETMEMB") {
        EXPECT_FALSE(has(r.listing, "The record before it")) << said;
        EXPECT_FALSE(has(r.listing, "GUNIVEC at")) << said;
      } else {
        EXPECT_TRUE(has(r.listing, name + " is no record the program knows")) << said;
      }
    }
}

// A file's own table of a name the program does not know, declared of type 1 (code 11: one
// reference, four numbers), then a record of that name whose length is -18: its first number
// is its length word, refused at its record as any record's, in either form; never read as a
// declaration, with the database's lines and a sound record after it named as cut.
TEST_F(LengthWordRun, ANegativeLengthOfATableTheFileDeclaresIsRefusedAtItsRecord)
{
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    SetUp();
    Lines records = record_lines("XRECORD", {-4, 11, 1, 1});
    const Lines record = record_lines("XRECORD", {-18, 1, 0, 0});
    records.insert(records.end(), record.begin(), record.end());
    before_iend(records);
    const Outcome r = run_in(formatted);
    EXPECT_EQ(r.status, 3);
    const std::string at = std::string("Record XRECORD at ") + (formatted ? "line" : "record") +
                           " 13 of T1.FEM gives its length";
    EXPECT_TRUE(has(r.listing, at)) << ::testing::PrintToString(messages(r.listing, 4));
    for (const char* none :
         {"Not a pointer table declaration", "ERROR RETURN FROM", "cut or damaged"})
      EXPECT_FALSE(has(r.listing, none)) << none;
  }
}

// A record's name takes "an" where it is spelt letter by letter from a letter whose name begins
// with a vowel sound, else "a": a HIERARCH header (read as a word) that a HIERARCH one word
// longer than its lines runs over.
TEST_F(LengthWordRun, ACountRunningOverAHierarchNamesAHierarchHeader)
{
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    SetUp();
    const fs::path example = fs::path(KAVEL_SOURCE_DIR) / "examples" / "hierarchy";
    input_ = test_support::read_lines(example / "KAVEL.INP");
    model_ = test_support::read_lines(example / "held" / "T1.FEM");
    set_field(model_.at(4), 1, "9.00000000E+00"); // line 5: 8 words in its two lines
    run();
    fs::copy_file(example / "T2.FEM", dir_ / "run" / "T2.FEM");
    if (!formatted)
      write_unformatted();
    const Outcome r = rerun();
    EXPECT_EQ(r.status, 3);
    const std::string unit = formatted ? "line" : "record";
    EXPECT_EQ(messages(r.listing, 2),
              (std::vector<std::string>{"Record HIERARCH at " + unit + " 5 of T1.FEM runs over " +
                                          unit + " 7, which is a",
                                        "HIERARCH header:"}));
  }
}

} // namespace

} // namespace driver_length_word_run_test
