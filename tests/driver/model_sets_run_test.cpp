// model_sets_run_test.cpp: whole runs of the built program on the interface example
// (examples/interface/KAVEL.INP and its four-element pile T1.FEM), formatted and unformatted,
// with sets named by an ELIM card (ELIM BRACES, the set of element 3) added before the file's
// IEND. A set record (GSETMEMB) ends where its count does: the values its last line holds after
// the count are the writer's padding, zeros, and any other (a member after a count one short,
// of either sign) is refused naming the set, the record and its own line (a set's second record
// too), however long the set (a record longer than the copy's buffer arrives in pieces: one of
// 1 161 members whose count said 1 160 once ended normally with the last member left out). Two
// sets given one name by their TDSETNAM records are refused naming the name and both records
// (once both sets acted for the card); two whose records give no name are read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/model_file_run_support.h"

namespace driver_model_sets_run_test {

namespace {

using test_support::ModelFileRun;
using Lines = ModelFileRun::Lines;

class SetsRun : public test_support::ExampleModelRun {
public:
  //! The TDSETNAM record giving set SET the name NAME (one name line of 24 characters).
  static Lines set_name(int SET, const std::string& NAME)
  {
    Lines r = record_lines("TDSETNAM", {4, static_cast<double>(SET), 124, 0});
    r.push_back("        " + NAME + std::string(24 - NAME.size(), ' '));
    return r;
  }

  //! A GSETMEMB record of elements: its length word LENGTH, set SET, its place INDEX among the
  //! set's records, and the values after word 5 (members, and padding where LENGTH ends first).
  static Lines members(int LENGTH, int SET, int INDEX, const std::vector<double>& AFTER)
  {
    std::vector<double> v = {
      static_cast<double>(LENGTH), static_cast<double>(SET), static_cast<double>(INDEX), 2, 0};
    v.insert(v.end(), AFTER.begin(), AFTER.end());
    return record_lines("GSETMEMB", v);
  }

  //! Runs the example with RECORDS before its IEND and the card ELIM BRACES.
  Outcome run_with(const Lines& MODEL, const Lines& RECORDS, bool FORMATTED)
  {
    model_ = MODEL;
    before_iend(RECORDS);
    return run_in(FORMATTED, {elim_of_set("BRACES")});
  }

  //! The message of the listing whose first line holds TEXT, its lines joined by blanks: its
  //! first line ("    ** " and its text) and the lines after it ("       " and more of it).
  static std::string message(const Lines& LIS, std::string_view TEXT)
  {
    auto at = std::find_if(
      LIS.begin(), LIS.end(), [&](const std::string& l) { return l.find(TEXT) != l.npos; });
    if (at == LIS.end() || !at->starts_with("    ** "))
      return "";
    std::string text = at->substr(7);
    while (++at != LIS.end() && at->starts_with("       ") && at->size() > 7 && (*at)[7] != ' ')
      text += " " + at->substr(7);
    return text;
  }
};

//! Element 3, N times.
std::vector<double> element_3(int N)
{
  return std::vector<double>(static_cast<std::size_t>(N), 3);
}

//! TEMPLATE with each '#' made "line" (formatted) or "record".
std::string placed(std::string TEMPLATE, bool FORMATTED)
{
  for (std::size_t at = TEMPLATE.find('#'); at != std::string::npos; at = TEMPLATE.find('#'))
    TEMPLATE.replace(at, 1, FORMATTED ? "line" : "record");
  return TEMPLATE;
}

//! The records A and B, one after the other.
Lines both(Lines A, const Lines& B)
{
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

//! The set BRACES (its TDSETNAM at line 33) with its GSETMEMB RECORDS from line 35.
Lines braces(const Lines& RECORDS)
{
  return both(SetsRun::set_name(1, "BRACES"), RECORDS);
}

//! Sets 1, 2, ... of the names and elements SETS, each its TDSETNAM and one GSETMEMB record of
//! its element (two lines each: the first set's TDSETNAM at line 33, the second's at 37, ...).
Lines named(const std::vector<std::pair<std::string, double>>& SETS)
{
  Lines records;
  int set = 0;
  for (const auto& [name, element] : SETS) {
    ++set;
    records =
      both(records, both(SetsRun::set_name(set, name), SetsRun::members(6, set, 1, {element})));
  }
  return records;
}

std::string runs_on_at(int LINE)
{
  return "Set BRACES (number 1) of T1.FEM has a GSETMEMB record at # " + std::to_string(LINE) +
         " whose last line holds a value other than 0 after its count: the count is short of the "
         "members written, or the members run on.";
}

std::string named_twice(int LINE, int SET, const char* NAME, int FIRST_LINE, int FIRST_SET)
{
  return "Record TDSETNAM at # " + std::to_string(LINE) + " of T1.FEM gives set " +
         std::to_string(SET) + " the name " + NAME + ": the record TDSETNAM at # " +
         std::to_string(FIRST_LINE) + " gives it to set " + std::to_string(FIRST_SET) +
         ": a card that names a set would take the members of both.";
}

// Sets from line 33 before the file's IEND: read, each run ends normally with the loads of the
// example without element 3 (ELIM BRACES); or refused, the refusal's text ('#' "line" or
// "record").
struct SetCase {
  const char* name;
  Lines records;
  std::string refusal;
};

const SetCase SET_CASES[] = {
  // 1. A GSETMEMB record ends where its count does.
  {"PaddedWithZeros", braces(SetsRun::members(7, 1, 1, {3, 3, 0})), ""},
  {"AMemberAfterItsCount", braces(SetsRun::members(7, 1, 1, {3, 3, 4})), runs_on_at(35)},
  // Any value other than 0, not only a member: the writer pads with zeros.
  {"ANegativeValueAfterItsCount", braces(SetsRun::members(7, 1, 1, {3, 3, -6})), runs_on_at(35)},
  // The set's second record (line 37) is named by its own line.
  {"ItsSecondRecordRunsOn",
   braces(both(SetsRun::members(6, 1, 1, {3}), SetsRun::members(6, 1, 2, {3, 4}))),
   runs_on_at(37)},
  {"ItsSecondRecordCountsAZero",
   braces(both(SetsRun::members(6, 1, 1, {3}), SetsRun::members(8, 1, 2, {3, 0, 0}))),
   "Set BRACES (number 1) of T1.FEM has member 0 (internal): no GELMNT1 record holds it. The "
   "count of its GSETMEMB record at # 37 may be larger than the members written, or the record "
   "after it was taken in."},
  // Longer than the copy's buffer (1 152 words), its rest read in one piece or in several.
  {"LongAsCounted", braces(SetsRun::members(1166, 1, 1, element_3(1161))), ""},
  {"LongCountedOneShort", braces(SetsRun::members(1165, 1, 1, element_3(1161))), runs_on_at(35)},
  {"LongerAsCounted", braces(SetsRun::members(4106, 1, 1, element_3(4101))), ""},
  {"LongerCountedOneShort", braces(SetsRun::members(4105, 1, 1, element_3(4101))), runs_on_at(35)},
  // 2. A set's name is its own: the first record in the file that gives a name again is named,
  // with the record that gave it first.
  {"NamesOfTheirOwn", named({{"BRACES", 3}, {"BRACES2", 4}}), ""},
  {"TwoSetsOfOneName", named({{"BRACES", 3}, {"BRACES", 4}}), named_twice(37, 2, "BRACES", 33, 1)},
  // Two sets whose TDSETNAM records give no name (a blank name line): a blank name names no set
  // that a card could take, and is no name given twice.
  {"TwoSetsWithoutNames", named({{"BRACES", 3}, {"", 1}, {"", 2}}), ""},
  // The set lookup takes a name left-justified.
  {"OneNameAfterBlanks",
   named({{"BRACES", 3}, {"  BRACES", 4}}),
   named_twice(37, 2, "BRACES", 33, 1)},
  // LEGS is given again (set 3) before BRACES is (set 4).
  {"TwoNamesGivenAgain",
   named({{"BRACES", 3}, {"LEGS", 1}, {"LEGS", 2}, {"BRACES", 4}}),
   named_twice(41, 3, "LEGS", 37, 2)},
};

TEST_F(SetsRun, EachSetIsReadAsWrittenOrRefusedAtItsRecord)
{
  const Lines model = model_;
  for (const bool formatted : {true, false}) {
    const Outcome clean = run_with(model, named({{"BRACES", 3}}), formatted);
    const std::string reference = first_step(clean.listing);
    ASSERT_FALSE(reference.empty());
    for (const SetCase& c : SET_CASES) {
      SCOPED_TRACE(std::string(c.name) + (formatted ? ", formatted" : ", unformatted"));
      const Outcome r = run_with(model, c.records, formatted);
      ASSERT_FALSE(r.listing.empty());
      if (c.refusal.empty()) {
        expect_normal_end(r, reference);
        continue;
      }
      EXPECT_EQ(r.status, 3);
      EXPECT_FALSE(has(r.listing, NORMAL));
      const std::string said = placed(c.refusal, formatted);
      EXPECT_EQ(message(r.listing, said.substr(0, 40)), said);
    }
  }
}

} // namespace

} // namespace driver_model_sets_run_test
