// model_file_edges_test.cpp: the interface example run by the built program on model files
// whose text and name lines hold what a user's do (a set named in UTF-8, Latin-1, with a tab,
// NUL padding, a control character or a carriage return, ordinary upper-case words or a date of a
// header's 24 characters; a description quoting a record), and on a file whose text is longer than
// its count: the first end normally with the clean file's loads, the last is refused naming the
// place where a header was due and the record before it; a date line padded with NULs is echoed
// with blanks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/model_file_run_support.h"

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
    // A text one line short before another tool's record: the record's header is the text's last
    // line, its continuation passed over where a header is due. Another tool's record changes
    // nothing of the loads.
    {"TextShortBeforeAnotherToolsRecord",
     text(3, {"THE FIRST LINE", "THE SECOND LINE"}) + other,
     true,
     true},
    // Damaged where the structure shows it: a text longer than its count (its last line where a
    // header is due), a set of more values than its count (unformatted, a continuation where a
    // header is due).
    {"TextLongerThanItsCount",
     text(1, {"THE FIRST LINE", "THE SECOND LINE"}),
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
      Outcome r = run();
      if (!formatted) {
        write_unformatted();
        r = rerun();
      }
      ASSERT_FALSE(r.listing.empty());
      if (c.record.empty()) {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.listing.back(), NORMAL);
        EXPECT_EQ(first_step(r.listing), clean);
        continue;
      }
      EXPECT_EQ(r.status, 3);
      const int before = line_of(c.record);
      // Formatted, the line is read as a header whose name is its columns 1-8.
      const std::string place = std::to_string(before + static_cast<int>(c.added.size()) - 1);
      EXPECT_TRUE(has(r.listing,
                      formatted ? "Record THE SECO at line " + place + " of T1.FEM holds a field"
                                : "Record " + place + " of T1.FEM " + c.message));
      EXPECT_TRUE(has(r.listing,
                      "The record before it, " + c.record + " at " +
                        (formatted ? "line " : "record ") + std::to_string(before) + ","));
      EXPECT_TRUE(has(r.listing, MODEL_ERROR));
      EXPECT_FALSE(has(r.listing, NORMAL));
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

} // namespace

} // namespace driver_model_file_edges_test
