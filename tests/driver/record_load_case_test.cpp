// record_load_case_test.cpp: the first load-case number of the record form, the sixth value of
// its EXEC record, acts as the LONO card does. One pile from its model file (one_pile_T1.FEM) in
// an Airy wave of 12 steps, loads saved to a formatted loads file, run by the whole program once
// from cards and once from records: the loads files are the same, their load cases numbered from
// the number given (the record form's number was dropped by the summary, which sets it to 0
// without a LONO card, and its cases numbered from 1); and a number the card refuses is refused
// in the record form as well, by the same lines naming the EXEC record for the card; and so is
// its top superelement type, value 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/card_run_support.h"
#include "driver/program_support.h"
#include "input/input_support.h"
#include "shell/driver/reset_process.h"
#include "support/scratch.h"

namespace driver_record_load_case_test {

namespace {

using Lines = std::vector<std::string>;

using input_test::card;
using input_test::laid;
using input_test::Rec;

constexpr int LOAD_CASES = 12;

//! The job on cards, its LONO card's value 1 LONO (none when empty).
std::string cards(std::string_view LONO)
{
  Lines C = {
    "KAVEL",
    card("MODE", {"0.", "1.", "1."}),
    "FWAV      PILE" + std::string(36, ' ') + "FORMATTED",
  };
  if (!LONO.empty())
    C.push_back(card("LONO", {LONO}));
  const Lines rest = {
    "GEOM",
    card("MUDP", {"-100."}),
    "HYDR",
    card("COEF", {"0.", "200.", "0.7", "0.", "2.0"}),
    "LOAD",
    card("DPTH", {"100."}),
    // Sea state 3, heading 45 degrees.
    input_test::airy_sea_card(),
    laid("SEAO", 11, {{5, "3."}, {5, "45."}, {5, "1."}, {5, "0."}, {5, "1."}}),
    "END",
  };
  C.insert(C.end(), rest.begin(), rest.end());
  std::string text;
  for (const auto& c : C)
    text += c + '\n';
  return text;
}

//! The same job as records, the EXEC record's value 6 LONO and value 1, the top's type, ISETOP.
std::string records(float LONO, float ISETOP = 1.f)
{
  return input_test::record_input({
    {"EXEC", {ISETOP, 0.f, 0.f, 1.f, 1.f, LONO}},
    {"TEXT", {9.f, 0.f, 2.f, 72.f}, {"", "PILE"}},
    {"MUDP", {-100.f}},
    {"COEF", {0.f, 200.f, 0.7f, 0.f, 2.0f}},
    {"DPTH", {100.f}},
    {"SEA", {0.f, 3.f, 0.f, 45.f}},
    {"WAVE", {3.f, 1.f, 0.f, 0.f, 0.f, 1.f, 12.f, 10.f, 12.f, 0.f, 30.f}},
    {"IEND", {0.f}},
  });
}

struct JobRun {
  int status = -1;
  Lines listing;
  std::string loads; // the loads file PILEL1.FEM as written (empty: none)
};

class RecordLoadCase : public ::testing::Test {
protected:
  void SetUp() override { shell::reset_process(); }

  //! Runs the program on INPUT in a folder of its own with the pile's model file.
  JobRun run(const std::string& INPUT)
  {
    test_support::ScratchDir dir{"kavel-record-lono"};
    std::filesystem::copy_file(std::filesystem::path(KAVEL_SOURCE_DIR) / "tests" / "driver" /
                                 "one_pile_T1.FEM",
                               dir / "T1.FEM");
    {
      std::ofstream out(dir / "KAVEL.INP", std::ios::binary);
      out << INPUT;
      EXPECT_TRUE(out.flush());
    }
    shell::reset_process();
    JobRun r;
    r.status = test_support::run_program_in_process(dir.path(), {});
    r.listing = test_support::read_lines(dir / "KAVEL.LIS");
    if (std::filesystem::exists(dir / "PILEL1.FEM")) {
      // The DATE record's line of the date and time of the run masked.
      std::ifstream in(dir / "PILEL1.FEM", std::ios::binary);
      std::string line;
      while (std::getline(in, line))
        r.loads += (line.find("TIME:") != std::string::npos ? "<DATE AND TIME>" : line) + '\n';
    }
    dir.keep = HasFailure();
    return r;
  }
};

//! The load-case numbers of the loads file's node-load records (BNLOAD, whose first value is the
//! load case), each once, in their order.
std::vector<int> node_load_cases(const std::string& LOADS)
{
  std::vector<int> cases;
  std::istringstream in(LOADS);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("BNLOAD  ", 0) != 0)
      continue;
    const int LC = static_cast<int>(std::stof(line.substr(8, 16)));
    if (std::ranges::find(cases, LC) == cases.end())
      cases.push_back(LC);
  }
  return cases;
}

//! The numbers of the job's load cases from FIRST on.
std::vector<int> numbered_from(int FIRST)
{
  std::vector<int> cases;
  for (int k = 0; k < LOAD_CASES; ++k)
    cases.push_back(FIRST + k);
  return cases;
}

// R6 101 of the EXEC record numbers the load cases from 101, as LONO 101. does, and the two
// loads files are the same; R6 0 numbers them as no LONO card does, from the model's highest
// load case + 1 (the pile has none: from 1).
TEST_F(RecordLoadCase, GivesTheLoadsFileOfTheCard)
{
  const JobRun by_card = run(cards("101."));
  const JobRun by_record = run(records(101.f));
  ASSERT_EQ(by_card.status, 0);
  ASSERT_EQ(by_record.status, 0);
  ASSERT_FALSE(by_card.loads.empty());
  EXPECT_EQ(by_record.loads, by_card.loads);
  EXPECT_EQ(node_load_cases(by_record.loads), numbered_from(101));
  EXPECT_TRUE(test_support::holds(by_record.listing,
                                  "    IS USER DEFINED =     101 FOR ALL SUPERELEMENT TYPES"));

  const JobRun card_default = run(cards(""));
  const JobRun record_default = run(records(0.f));
  ASSERT_EQ(record_default.status, 0);
  EXPECT_EQ(record_default.loads, card_default.loads);
  EXPECT_EQ(node_load_cases(record_default.loads), numbered_from(1));
  EXPECT_TRUE(test_support::holds(record_default.listing,
                                  "    WILL BE THE HIGHEST LOADCASE NUMBER ON THE FEM INTERFACE "
                                  "FILE + 1 FOR EACH SUPERELEMENT TYPE"));
}

// A number the card refuses is refused in the record form by the same lines, but for the
// place: the LONO card, or the EXEC record's value 6 (once named the LONO card there too). The
// run ends with input errors, without a loads file: load cases beyond 16777216, the largest
// number the loads file's records hold (2.15E9, and 16 777 217, which reads as 16777216 and
// takes the job's 12 cases to 16777227), and a number below 1. A fraction is refused as the
// card's value 1 is, naming the EXEC record's value 6.
TEST_F(RecordLoadCase, IsRefusedWhereTheCardIs)
{
  struct Case {
    const char* card_value;
    float record_value;
    std::vector<std::string> lines; // "<PLACE>" the card's or the record's
  };
  const std::string BEYOND = "               NUMBERS LOAD CASES ABOVE 16777216, THE LARGEST "
                             "NUMBER A LOADS FILE HOLDS ***";
  const Case cases[] = {
    {"2.15E9",
     2.15e9f,
     {"    *** ERROR: INITIAL LOADCASE NUMBER <PLACE> = 2.1500E+09 WITH         12 LOAD CASES",
      BEYOND}},
    {"16777217.",
     16777217.f,
     {"    *** ERROR: INITIAL LOADCASE NUMBER <PLACE> =   16777216 WITH         12 LOAD CASES",
      BEYOND}},
    {"-5.",
     -5.f,
     {" *** ERROR: THE INITIAL LOADCASE NUMBER =       -5   MUST BE GREATER THAN ZERO "}},
  };
  for (const Case& c : cases) {
    const JobRun by_card = run(cards(c.card_value));
    const JobRun by_record = run(records(c.record_value));
    for (const JobRun* r : {&by_card, &by_record}) {
      const char* form = r == &by_card ? "cards" : "records";
      EXPECT_EQ(r->status, 2) << c.card_value << ' ' << form;
      for (std::string line : c.lines) {
        if (const std::size_t at = line.find("<PLACE>"); at != std::string::npos)
          line.replace(at, 7, r == &by_card ? "ON CARD TYPE LONO" : "IN RECORD EXEC (VALUE 6)");
        EXPECT_TRUE(test_support::holds(r->listing, line)) << line << ' ' << form;
      }
      EXPECT_TRUE(r == &by_card || !test_support::holds(r->listing, "ON CARD TYPE LONO"));
      EXPECT_TRUE(r->loads.empty()) << c.card_value << ' ' << form;
    }
  }

  const JobRun by_card = run(cards("101.5"));
  const JobRun by_record = run(records(101.5f));
  EXPECT_EQ(by_card.status, 2);
  EXPECT_EQ(by_record.status, 2);
  EXPECT_TRUE(test_support::holds(
    by_card.listing, ": VALUE  1 = 1.0150E+02 IS NOT A WHOLE NUMBER, CARD TYPE *LONO*"));
  EXPECT_TRUE(test_support::holds(
    by_record.listing,
    "      *** ERROR CARD NO   1: VALUE  6 = 1.0150E+02 IS NOT A WHOLE NUMBER, CARD TYPE *EXEC*"));
  EXPECT_TRUE(by_record.loads.empty());
}

// The top's type, value 1 of the EXEC record, beyond 9999999 is refused as the MODE card's
// third value is, naming the record (before, the model was read and the type refused only where
// its loads file was named); so is a negative one, which named the MODE card here.
TEST_F(RecordLoadCase, TopTypeBeyondTheLimitNamesTheExecRecord)
{
  struct Case {
    float value;
    const char* line;
  };
  const Case cases[] = {
    {1e7f,
     "    *** ERROR: THE VALUE OF ISETOP IN RECORD EXEC (VALUE 1) =   10000000 IS NO SUPERELEMENT "
     "TYPE: TYPES RUN FROM 1 TO 9999999 ***"},
    {16777217.f,
     "    *** ERROR: THE VALUE OF ISETOP IN RECORD EXEC (VALUE 1) =   16777216 IS NO SUPERELEMENT "
     "TYPE: TYPES RUN FROM 1 TO 9999999 ***"},
    {-2.f,
     "    *** ERROR: THE VALUE OF ISETOP IN RECORD EXEC (VALUE 1) =         -2 IS NO SUPERELEMENT "
     "TYPE ***"},
  };
  for (const Case& c : cases) {
    const JobRun r = run(records(0.f, c.value));
    EXPECT_EQ(r.status, 2) << c.value;
    EXPECT_TRUE(test_support::holds(r.listing, c.line)) << c.line;
    EXPECT_FALSE(test_support::holds(r.listing, "NAMES OF INPUT INTERFACE FILES READ:"));
  }
}

} // namespace

} // namespace driver_record_load_case_test
