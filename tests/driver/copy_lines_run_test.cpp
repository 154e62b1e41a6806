// copy_lines_run_test.cpp: whole runs of the built program on model files whose copy into the
// database is refused: a value that is not finite (any record: a section, a node, a boundary
// record, a record the program does not know), name lines of a name-and-description record
// beyond what the copy holds, a negative first number of a record read by the place of its words
// (as a table's declaration where it has a declaration's layout), and a hierarchy record of a
// file below the top whose length reads as a short declaration. The files: the one-file pile,
// the hierarchy example's held top (examples/hierarchy/held/T1.FEM) and its leaf (T2.FEM), each
// formatted or unformatted. Each refusal opens with the record, its line (record) and its file
// and says what is wrong with the word as written; no line of the database's or the reader's own
// stands in the listing, before or after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/model_file_run_support.h"
#include "support/case_names.h"

namespace driver_copy_lines_run_test {

namespace {

namespace fs = std::filesystem;
using test_support::PrintTo;
using Lines = test_support::ModelFileRun::Lines;

//! The file a case changes.
enum class File {
  PILE, // the one-file pile (tests/driver/one_pile_T1.FEM)
  TOP,  // the hierarchy example's held top, T1.FEM: its HIERARCH and HSUPTRAN records
  LEAF  // the hierarchy example's T2.FEM, the file of both occurrences below the top
};

struct CopyCase {
  std::string name;
  File file;
  bool formatted;
  Lines added;        // records added before the file's IEND
  std::string record; // the record changed: the first of that name in the file
  int field = 0;      // the field of its header changed (1 to 4; 0 none)
  //! The field as written; unformatted, the real it reads as (strtof: "NaN", "-Inf" included).
  std::string value;
  //! The messages' first lines as printed, without their leading columns ("    ** " and 7
  //! blanks).
  std::vector<std::string> opening;
};

//! Lines of the database's and the reader's own, by their shapes: a routine's error return or
//! warning, a line naming a data group, the reader's lines that name none.
constexpr std::array<std::string_view, 16> DATABASE_SHAPES = {
  "ERROR RETURN FROM PRES73",
  "ERROR RETURN FROM PREM73",
  "ERROR RETURN FROM GREC73",
  "ERROR RETURN FROM GREM73",
  "ERROR RETURN FROM PTAB73",
  "ERROR PTAB73",
  "WARNING PTAB73",
  "IDGR:",
  "Attempt to reduce pointer table size",
  "Value is not finite, record not written",
  "Record is too long to fit in record array",
  "Not a pointer table declaration",
  "Record length is no whole number",
  "No record header where one is due",
  "End of result file data",
  "cut or damaged"};

//! A name-and-description record of one name line of 12 characters ("PILE SET ONE"), and the
//! set it names: its count word 3 is what the name-lines cases write.
const Lines SET_NAME = {"TDSETNAM  4.00000000E+00  1.00000000E+00  1.12000000E+02  0.00000000E+00",
                        "        PILE SET ONE"};
const Lines SET = {"GSETMEMB  6.00000000E+00  1.00000000E+00  1.00000000E+00  2.00000000E+00",
                   "          0.00000000E+00  1.00000000E+00  0.00000000E+00  0.00000000E+00"};
//! A superelement's name record, its key and one name line of 4 characters ("LEGS").
const Lines SUPER_NAME = {
  "TDSUPNAM  4.00000000E+00  1.00000000E+00  1.04000000E+02  0.00000000E+00",
  "        LEGS"};
//! A boundary record and a record the program does not know, each read by place and stored.
const Lines BOUNDARY = {"BNBCD     1.00000000E+00  1.00000000E+00  1.00000000E+00  1.00000000E+00",
                        "          1.00000000E+00  1.00000000E+00  0.00000000E+00  0.00000000E+00"};
const Lines UNKNOWN = {"XYZREC    4.00000000E+00  1.00000000E+00  1.00000000E+00  1.00000000E+00"};

const std::vector<std::string> NAME_LINES_RULE = {
  "its word 3 is 100 x lines + characters, and a name holds 1 to 60 lines of",
  "72 characters."};
const std::vector<std::string> NAME_LINES_RULE_12 = {
  "its word 3 is 100 x lines + characters, and a name holds 1 to 287 lines",
  "of 12 characters."};

std::vector<CopyCase> copy_cases()
{
  std::vector<CopyCase> c;
  const auto not_finite = [](std::string AT) {
    return std::vector<std::string>{AT + " holds a value that is not finite."};
  };
  // A value that is not finite: unformatted only (a formatted field of no number is refused as
  // such by the reader), in a record of every kind the copy stores.
  c.push_back({"NotFinitePipe",
               File::PILE,
               false,
               {},
               "GPIPE",
               3,
               "NaN",
               not_finite("Record GPIPE at record 11 of T1.FEM")});
  c.push_back({"NotFiniteNode",
               File::PILE,
               false,
               {},
               "GNODE",
               3,
               "-Inf",
               not_finite("Record GNODE at record 2 of T1.FEM")});
  c.push_back({"NotFiniteBoundary",
               File::PILE,
               false,
               BOUNDARY,
               "BNBCD",
               3,
               "Inf",
               not_finite("Record BNBCD at record 12 of T1.FEM")});
  c.push_back({"NotFiniteUnknownRecord",
               File::PILE,
               false,
               UNKNOWN,
               "XYZREC",
               3,
               "NaN",
               not_finite("Record XYZREC at record 12 of T1.FEM")});
  c.push_back({"NotFiniteSuperelementName",
               File::PILE,
               false,
               SUPER_NAME,
               "TDSUPNAM",
               4,
               "NaN",
               not_finite("Record TDSUPNAM at record 12 of T1.FEM")});
  // Word 1 of a name record, which its length replaces where it is stored.
  c.push_back({"NotFiniteSuperelementNameWordOne",
               File::PILE,
               false,
               SUPER_NAME,
               "TDSUPNAM",
               1,
               "-Inf",
               not_finite("Record TDSUPNAM at record 12 of T1.FEM")});
  c.push_back({"NotFiniteTransformationOfTop",
               File::TOP,
               false,
               {},
               "HSUPTRAN",
               4,
               "NaN",
               not_finite("Record HSUPTRAN at record 9 of T1.FEM")});
  c.push_back({"NotFinitePipeOfLeaf",
               File::LEAF,
               false,
               {},
               "GPIPE",
               3,
               "NaN",
               not_finite("Record GPIPE at record 32 of T2.FEM")});
  // Name lines beyond the copy's: 100 lines, never split, in either form and either record.
  for (const bool formatted : {true, false}) {
    const std::string f = formatted ? "Formatted" : "Unformatted";
    const std::string at = formatted ? " at line " : " at record ";
    Lines set = SET_NAME;
    set.insert(set.end(), SET.begin(), SET.end());
    std::vector<std::string> o = {"Record TDSETNAM" + at + "12 of T1.FEM gives 100 name lines",
                                  "(word 3 is 10000):"};
    o.insert(o.end(), NAME_LINES_RULE.begin(), NAME_LINES_RULE.end());
    c.push_back({"SetNameLines" + f, File::PILE, formatted, set, "TDSETNAM", 3, "10000.", o});
    o = {"Record TDSUPNAM" + at + "12 of T1.FEM gives 300 name lines", "(word 3 is 30012):"};
    o.insert(o.end(), NAME_LINES_RULE_12.begin(), NAME_LINES_RULE_12.end());
    c.push_back(
      {"SuperelementNameLines" + f, File::PILE, formatted, SUPER_NAME, "TDSUPNAM", 3, "30012.", o});
    o = {"Record TDSETNAM" + at + "19 of T1.FEM gives 100 name lines", "(word 3 is 10000):"};
    o.insert(o.end(), NAME_LINES_RULE.begin(), NAME_LINES_RULE.end());
    c.push_back({"SetNameLinesOfTop" + f, File::TOP, formatted, set, "TDSETNAM", 3, "10000.", o});
  }
  // A negative first number of a record read by place, of no declaration's layout: read as the
  // record, and refused there as the formatted file's record is.
  const auto key_below = [](std::string AT, int KEY) {
    return std::vector<std::string>{AT + " cannot be stored",
                                    "in the model's database:",
                                    "its key " + std::to_string(KEY) + " (word 2) is below 1."};
  };
  const auto no_integer = [](std::string AT) {
    return std::vector<std::string>{AT + " holds no integer in its word 2."};
  };
  c.push_back({"NegativeCoordinateKey",
               File::PILE,
               false,
               {},
               "GCOORD",
               1,
               "-5.",
               key_below("Record GCOORD at record 4 of T1.FEM", -5)});
  c.push_back({"NegativeReferencesKey",
               File::PILE,
               false,
               {},
               "GELREF1",
               1,
               "-5.",
               key_below("Record GELREF1 at record 8 of T1.FEM", -5)});
  c.push_back({"NegativeLevel",
               File::PILE,
               false,
               {},
               "IDENT",
               1,
               "-5.",
               {"The IDENT record of T1.FEM gives superelement level -5:",
                "a superelement's level is 1 or above."}});
  c.push_back({"NegativeBoundaryKey",
               File::PILE,
               false,
               BOUNDARY,
               "BNBCD",
               1,
               "-5.",
               key_below("Record BNBCD at record 12 of T1.FEM", -5)});
  // A section's number: stored as written, it is no section the element's reference finds.
  c.push_back({"NegativeSectionNumber",
               File::PILE,
               false,
               {},
               "GPIPE",
               1,
               "-5.",
               {"Element 501 (internal 1) of T1.FEM gives geometry number 7:",
                "no beam section record holds it."}});
  c.push_back({"NodeBeyondTheIntegers",
               File::PILE,
               false,
               {},
               "GNODE",
               1,
               "-2147483648.",
               no_integer("Record GNODE at record 2 of T1.FEM")});
  c.push_back({"NodeFarBeyondTheIntegers",
               File::PILE,
               false,
               {},
               "GNODE",
               1,
               "-1.0E+30",
               no_integer("Record GNODE at record 2 of T1.FEM")});
  c.push_back({"NodeMinusInfinity",
               File::PILE,
               false,
               {},
               "GNODE",
               1,
               "-Inf",
               not_finite("Record GNODE at record 2 of T1.FEM")});
  c.push_back({"ElementBeyondTheIntegers",
               File::PILE,
               false,
               {},
               "GELMNT1",
               1,
               "-1.0E+30",
               no_integer("Record GELMNT1 at record 6 of T1.FEM")});
  c.push_back({"NegativeCoordinateKeyOfLeaf",
               File::LEAF,
               false,
               {},
               "GCOORD",
               1,
               "-5.",
               key_below("Record GCOORD at record 7 of T2.FEM", -5)});
  // With a short declaration's layout (-1): read as a table's declaration, the record lost; the
  // refusal that follows names it.
  c.push_back({"NodeReadAsDeclaration",
               File::PILE,
               false,
               {},
               "GNODE",
               1,
               "-1.",
               {"Record GNODE at record 3 of T1.FEM has the internal number 2",
                "outside 1 to 1.",
                "The GNODE record at record 2 of T1.FEM was read as a table's",
                "declaration, not as a record: its first number, -1, is negative."}});
  c.push_back({"IdentReadAsDeclaration",
               File::PILE,
               false,
               {},
               "IDENT",
               1,
               "-1.",
               {"Model file T1.FEM gives no superelement level and type:",
                "no IDENT record holds them.",
                "The IDENT record at record 1 of T1.FEM was read as a table's",
                "declaration, not as a record: its first number, -1, is negative."}});
  // A hierarchy record below the top of a length of -1 to -3 (a short declaration's layout,
  // of a table the top made): refused for its length, no warning of the table's size above it.
  const Lines transformation = {
    "HSUPTRAN -1.00000000E+00  2.00000000E+00  1.00000000E+00  0.00000000E+00",
    "          0.00000000E+00  0.00000000E+00  0.00000000E+00  1.00000000E+00",
    "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
    "          1.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
    "          0.00000000E+00  1.00000000E+00  0.00000000E+00  0.00000000E+00"};
  c.push_back({"TransformationOfLeafMinusOne",
               File::LEAF,
               false,
               transformation,
               "",
               0,
               "",
               {"Record HSUPTRAN at record 33 of T2.FEM gives its length",
                "(word 1) as -1.0E+00:",
                "an HSUPTRAN record holds 18 words, its transformation in words 3 to 18."}});
  c.push_back({"TransformationOfLeafMinusOneFormatted",
               File::LEAF,
               true,
               transformation,
               "",
               0,
               "",
               {"Record HSUPTRAN at line 33 of T2.FEM gives its length",
                "(word 1) as -1.00000000E+00:",
                "an HSUPTRAN record holds 18 words, its transformation in words 3 to 18."}});
  c.push_back({"HierarchOfLeafMinusThree",
               File::LEAF,
               false,
               {"HIERARCH -3.00000000E+00  2.00000000E+00  2.00000000E+00  0.00000000E+00",
                "          1.00000000E+00  2.00000000E+00  1.00000000E+00  0.00000000E+00"},
               "",
               0,
               "",
               {"Record HIERARCH at record 33 of T2.FEM gives its length",
                "(word 1) as -3.0E+00:",
                "a record's length (word 1) is a whole number of words,",
                "from 1 to 2147483392."}});
  return c;
}

class CopyLinesRun
  : public test_support::ModelFileRun
  , public ::testing::WithParamInterface<CopyCase> {
protected:
  //! The run of case C: the file it changes with its records added and its field written, the
  //! hierarchy example's other file beside a hierarchy's, in C's form.
  Outcome run_case(const CopyCase& C)
  {
    const fs::path example = fs::path(KAVEL_SOURCE_DIR) / "examples" / "hierarchy";
    Lines leaf;
    if (C.file != File::PILE) {
      input_ = test_support::read_lines(example / "KAVEL.INP");
      model_ = test_support::read_lines(example / "held" / "T1.FEM");
      leaf = test_support::read_lines(example / "T2.FEM");
    }
    Lines& changed = C.file == File::LEAF ? leaf : model_;
    const auto iend = std::find_if(
      changed.begin(), changed.end(), [](const std::string& l) { return l.starts_with("IEND"); });
    changed.insert(iend, C.added.begin(), C.added.end());
    std::string* head = nullptr;
    if (C.field > 0) {
      const auto at = std::find_if(changed.begin(), changed.end(), [&](const std::string& l) {
        return l.starts_with(C.record);
      });
      EXPECT_NE(at, changed.end()) << C.record;
      head = at != changed.end() ? &*at : nullptr;
    }
    // Formatted (and every line of an unformatted leaf, which holds no text line): the field as
    // written, read by strtof where the file is written unformatted.
    if (head != nullptr && (C.formatted || C.file == File::LEAF))
      set_field(*head, C.field, C.value);
    run();
    if (C.file != File::PILE) {
      const fs::path t2 = dir_ / "run" / "T2.FEM";
      if (C.formatted || C.file != File::LEAF) {
        std::ofstream out(t2);
        for (const std::string& l : leaf)
          out << l << '\n';
      } else {
        test_support::write_unformatted_lines(t2, leaf);
      }
    }
    if (!C.formatted && C.file != File::LEAF) {
      bool done = C.field == 0;
      write_unformatted([&](std::string_view NAME, std::array<float, 4>& V) {
        if (!done && NAME == C.record) {
          V[static_cast<std::size_t>(C.field - 1)] = std::strtof(C.value.c_str(), nullptr);
          done = true;
        }
      });
    }
    return rerun();
  }
};

TEST_P(CopyLinesRun, OpensWithTheRecordAndListsNoLineOfTheDatabase)
{
  const CopyCase& c = GetParam();
  const Outcome r = run_case(c);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(messages(r.listing, c.opening.size()), c.opening);
  for (const std::string_view shape : DATABASE_SHAPES)
    EXPECT_FALSE(has(r.listing, shape)) << shape;
  EXPECT_FALSE(has(r.listing, NORMAL));
}

INSTANTIATE_TEST_SUITE_P(Refusals,
                         CopyLinesRun,
                         ::testing::ValuesIn(copy_cases()),
                         test_support::CaseName());

// A negative first number of no declaration's layout where the program reads a record's
// external number (GNODE, GELMNT1 word 2): the unformatted file loads as the formatted one with
// the same words does, the record read as a record, no table declared by it.
TEST_F(CopyLinesRun, ANegativeExternalNumberReadsAsInTheFormattedFile)
{
  for (const char* record : {"GNODE", "GELMNT1"}) {
    SCOPED_TRACE(record);
    model_ =
      test_support::read_lines(fs::path(KAVEL_SOURCE_DIR) / "tests" / "driver" / "one_pile_T1.FEM");
    set_field(header(record), 1, "-5.");
    const Outcome formatted = run();
    ASSERT_FALSE(formatted.listing.empty());
    EXPECT_EQ(formatted.status, 0);
    write_unformatted();
    const Outcome unformatted = rerun();
    expect_normal_end(unformatted, first_step(formatted.listing));
    for (const std::string_view shape : DATABASE_SHAPES)
      EXPECT_FALSE(has(unformatted.listing, shape)) << shape;
  }
}

} // namespace

} // namespace driver_copy_lines_run_test
