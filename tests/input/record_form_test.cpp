// record_form_test.cpp: the analysis input in record form: an input and its card twin list the
// same summary; single records stored by their kind with their maxima and defaults; the current
// and coefficient tables of records; refused records that end the input.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "input/blocks/blocks.h"
#include "input/input_support.h"
#include "input/reci81.h"
#include "input/summary_support.h"
#include "interface/records/records.h"
#include "platform/recio.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace input_record_form_test {

namespace {

using input_test::card;
using input_test::laid;
using input_test::lines_of;
using input_test::run_input;

using input_test::Rec;
using input_test::record_input;

//! The summary of a listing: from the page on which its heading stands, page headers masked.
std::vector<std::string> summary_of(const std::vector<std::string>& LISTING)
{
  std::size_t head = 0;
  while (head < LISTING.size() &&
         LISTING[head].find("S U M M A R Y   O F   I N P U T") == std::string::npos)
    ++head;
  std::size_t page = head;
  while (page > 0 && LISTING[page].rfind("1DATE:", 0) != 0)
    --page;
  std::vector<std::string> part = {"***** END OF DATA INPUT"};
  part.insert(part.end(), LISTING.begin() + static_cast<std::ptrdiff_t>(page), LISTING.end());
  return summary_test::summary_part(part);
}

class RecordForm : public ::testing::Test {
protected:
  void SetUp() override { input_test::reset_all(); }
};

TEST_F(RecordForm, ListsTheSameSummaryAsItsCardTwin)
{
  const std::string cards = lines_of({
    "KAVEL",
    "TITLRECORD FORM AND CARD FORM OF ONE INPUT",
    card("MODE", {"0.", "1.", "5."}),
    "FMOD      JACKET",
    "FWAV      LOADS",
    card("CONS", {"1.", "9.80665", "1030.", "1.2E-6", "1.226", "1.462E-5"}),
    "GEOM",
    card("ELIM", {"10.", "20."}),
    card("LEG", {"0.5", "1.", "2.", "1."}),
    card("SELI", {"3."}),
    card("MUDP", {"-0.5"}),
    "HYDR",
    card("CDIA", {"1.0", "0.8", "1.8", "2.0", "0.7", "1.6"}),
    card("CDIA", {"0.5", "0.9", "1.9"}),
    laid("MGRW", 11, {{10, "-10."}, {10, "0."}, {10, "0.05"}, {10, "0."}, {10, "1."}}),
    "LOAD",
    card("DPTH", {"100."}),
    card("MOMT", {"0.", "0.", "-100."}),
    laid("CRNT",
         6,
         {{5, "1."},
          {10, "0."},
          {10, "0."},
          {10, "0."},
          {10, "0."},
          {10, "1.0"},
          {10, "90."},
          {10, "0."}}),
    laid("CRNT",
         6,
         {{5, "1."},
          {10, "0."},
          {10, "0."},
          {10, "0."},
          {10, "100."},
          {10, "1.5"},
          {10, "90."},
          {10, "0."}}),
    summary_test::sea("3", "1.", "10.", "12.", "-12.", "30."),
    summary_test::seao({"3.", "45.", "1.", "1.", "1.", "0.", "0.", "0.", "0.", "0."}),
    "END",
  });
  const std::string records = record_input({
    {"TEXT", {1.f, 0.f, 1.f, 72.f}, {"RECORD FORM AND CARD FORM OF ONE INPUT"}},
    {"EXEC", {5.f, 0.f, 0.f, 1.f, 0.f, 0.f}},
    {"TEXT", {9.f, 0.f, 2.f, 72.f}, {"JACKET", "LOADS"}},
    {"CONS", {1.f, 9.80665f, 1030.f, 1.2e-6f}},
    {"ELIM", {10.f, 20.f}},
    {"LEG", {0.5f, 1.f, 2.f, 1.f}},
    {"SELI", {3.f}},
    {"MUDP", {-0.5f}},
    {"CDIA", {1.0f, 0.8f, 1.8f}},
    {"CDIA", {2.0f, 0.7f, 1.6f}},
    {"CDIA", {0.5f, 0.9f, 1.9f}},
    {"MGRW", {-10.f, 0.f, 0.05f, 0.f, 1.f}},
    {"DPTH", {100.f}},
    {"MOMT", {0.f, 0.f, -100.f}},
    {"CRNT", {1.f, 0.f, 2.f, 0.f, 1.0f, 90.f, 100.f, 1.5f, 90.f}},
    {"SEA", {0.f, 3.f, 1.f, 45.f}},
    {"WAVE", {3.f, 1.f, 0.f, 0.f, 0.f, 1.f, 12.f, 10.f, 12.f, 0.f, 30.f}},
    {"IEND", {0.f}},
  });
  const auto card_run = run_input(cards);
  const auto record_run = run_input(records);
  EXPECT_EQ(card_run.IERR, 0);
  EXPECT_EQ(record_run.IERR, 0);
  const auto card_summary = summary_of(card_run.listing);
  const auto record_summary = summary_of(record_run.listing);
  ASSERT_GT(card_summary.size(), 40u);
  EXPECT_EQ(record_summary, card_summary);
  // The card echo is the card form's own.
  EXPECT_TRUE(record_run.lines_with("CARD NO").empty());
}

TEST_F(RecordForm, RecordsFillTheirOwnRowsAndTables)
{
  const auto run = run_input(record_input({
    {"SEA", {0.f, 1.f, 0.f, 10.f}},
    {"SEA", {0.f, 2.f, 0.f, 20.f}},
    {"WAVE", {2.f, 6.f, 3.f, 12.f, 0.f, 1.f, 8.f, 5.f, 9.f, 0.f, 45.f}},  // stream function
    {"WAVE", {1.f, 1.f, 2.f, 7.f, 0.f, 2.f, 4.f, 3.f, 8.f, 0.5f, 0.25f}}, // Airy, order dropped
    {"CDRN", {2.f, 0.5f, 1e5f, 1.2f, 1e6f, 0.7f}},
    {"CDKC", {1.f, 0.1f, 10.f, 1.0f}},
    {"CRNT", {7.f, 0.f, 2.f, 0.f, 1.0f, 90.f, 50.f, 2.0f, 90.f}},
    {"DPTH", {150.f}},
    {"DPTH", {160.f}},
    {"CDIA", {2.0f, 0.7f, 1.6f}},
    {"CDIA", {0.5f, 0.9f, 1.9f}},
    {"IEND", {0.f}},
  }));
  const auto& S = input::SEAINP.SEA;
  ASSERT_EQ(input::SEAINP.SEA_count, 2);
  // Row 1 is sea state 1, filled by the second WAVE record; row 2 by the first.
  EXPECT_FLOAT_EQ(S(1, input::SEA_THEORY),
                  1.2f); // Airy, variant 2, the order of a non-stream wave dropped
  EXPECT_EQ(S(1, input::SEA_HEIGHT), 3.f);
  EXPECT_EQ(S(1, input::SEA_PERIOD), 8.f);
  EXPECT_EQ(S(1, input::SEA_PHASE_UNIT), 2.f);
  EXPECT_EQ(S(1, input::SEA_STEPS), 4.f);
  EXPECT_EQ(S(1, input::SEA_HEADING), 10.f);
  EXPECT_FLOAT_EQ(S(2, input::SEA_THEORY),
                  6.12f); // stream function of order 12, the Airy variant dropped
  EXPECT_EQ(S(2, input::SEA_HEIGHT), 5.f);
  EXPECT_EQ(S(2, input::SEA_INCREMENT), 45.f);
  EXPECT_EQ(S(2, input::SEA_HEADING), 20.f);
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(S(r, input::SEA_NUMBER), static_cast<float>(r)); // the sea-state number
    EXPECT_EQ(S(r, input::SEA_KINEMATICS_FACTOR), 1.f); // kinematics and blockage factors as a
    EXPECT_EQ(S(r, input::SEA_CURRENT_FACTOR), 1.f);    // sea state without options has them
  }

  const auto& CD = input::COFTAB.CDRG;
  EXPECT_EQ(CD.CTID, 3); // Reynolds and KC numbers
  EXPECT_EQ(CD.NR, 2);
  EXPECT_EQ(CD.NTAB(1) + CD.NTAB(2), 3);

  // Levels by speed and direction 90: VX 0 within the rounding of cos(pi/2) in single
  // precision, VY the speed.
  ASSERT_EQ(input::CURTAB.NT, 1);
  EXPECT_EQ(input::CURTAB.table_number(1), 7.f);
  EXPECT_EQ(input::CURTAB.levels(1), 2);
  EXPECT_NEAR(input::CURTAB.VX(1, 2), 0.f, 1e-6f);
  EXPECT_FLOAT_EQ(input::CURTAB.VY(1, 1), 1.0f);
  EXPECT_FLOAT_EQ(input::CURTAB.VY(1, 2), 2.0f);
  EXPECT_EQ(input::CURTAB.VZ(1, 2), 0.f);
  EXPECT_EQ(input::CURTAB.dir_flag(1), -1.f);

  EXPECT_EQ(input::SEAINP.DPTH(1), 150.f);
  EXPECT_EQ(input::INPCNT.NDEPTH, 1);
  EXPECT_TRUE(run.has_line(
    "      *** ERROR CARD NO   9: ALREADY    1 CARD(S) OF TYPE *DPTH* HAVE BEEN INPUT"));
  EXPECT_EQ(run.IERR, -1);

  // One row per CDIA record, sorted by diameter after the input.
  EXPECT_EQ(input::COFTAB.CDIA_count, 2);
  EXPECT_EQ(input::COFTAB.CDIA(1, input::CDIA_DIAMETER), 0.5f);
  EXPECT_EQ(input::COFTAB.CDIA(2, input::CDIA_DIAMETER), 2.0f);
  EXPECT_EQ(input::COFTAB.CDIA(3, input::CDIA_DIAMETER), 0.f);
}

TEST_F(RecordForm, SeaRecordFollowsTheAnalysisType)
{
  run_input(record_input({
    {"FRDO", {1.f, 0.f, 0.f, 0.f}},
    {"SEA", {0.f, 1.f, 2.f, 30.f}},
    {"IEND", {0.f}},
  }));
  EXPECT_EQ(input::EXECTL.LOADFS, 2);
  EXPECT_EQ(input::SEAINP.SEA_count, 0);
  EXPECT_EQ(input::INPCNT.SEAF_count, 1);
  EXPECT_EQ(input::SEAINP.SEAFRQ(1, input::SEAFRQ_METHOD), 1.f); // LINMET
  EXPECT_EQ(input::SEAINP.SEAFRQ(1, input::SEAFRQ_CURRENT), 2.f);
  EXPECT_EQ(input::SEAINP.SEAFRQ(1, input::SEAFRQ_HEADING), 30.f);
}

struct Refusal {
  const char* name;
  std::vector<Rec> records; // after IKAVEL; or, when empty, the whole file is RAW
  std::string raw;
  std::string line; // the refusal line
  bool later_read;  // the DPTH record after the refused one is stored
};
void PrintTo(const Refusal& c, std::ostream* os)
{
  *os << c.name;
}

class RecordRefusal
  : public RecordForm
  , public ::testing::WithParamInterface<Refusal> {};

TEST_P(RecordRefusal, IsListedAndEndsOrSkips)
{
  const Refusal& c = GetParam();
  const auto run = run_input(c.records.empty() ? c.raw : record_input(c.records));
  EXPECT_EQ(run.IERR, -1);
  EXPECT_TRUE(run.has_line(GetParam().line)) << GetParam().line;
  EXPECT_EQ(input::INPCNT.NDEPTH, GetParam().later_read ? 1 : 0);
}

std::vector<float> many(int N)
{
  return std::vector<float>(static_cast<std::size_t>(N), 1.f);
}

INSTANTIATE_TEST_SUITE_P(
  Records,
  RecordRefusal,
  ::testing::Values(
    Refusal{"unknown_name",
            {{"FOO", {1.f}}, {"DPTH", {100.f}}},
            "",
            "      *** ERROR CARD NO   1: ALREADY    0 CARD(S) OF TYPE *FOO * HAVE BEEN INPUT",
            false},
    Refusal{"place_without_use",
            {{"XXXXXXXX", {1.f}}, {"DPTH", {100.f}}},
            "",
            "      *** ERROR CARD NO   1: ALREADY    0 CARD(S) OF TYPE *XXXX* HAVE BEEN INPUT",
            false},
    Refusal{"longer_than_100_values",
            {{"COEF", many(104)}, {"DPTH", {100.f}}},
            "",
            "      *** ERROR CARD NO   1: ALREADY    0 CARD(S) OF TYPE *COEF* HAVE BEEN INPUT",
            false},
    Refusal{"unreadable_field",
            {},
            "IKAVEL\nDPTH    garbage\n",
            "      *** ERROR CARD NO   1: ALREADY    0 CARD(S) OF TYPE *    * HAVE BEEN INPUT",
            false},
    Refusal{"nothing_after_the_identification",
            {},
            "IKAVEL\n",
            "      *** ERROR CARD NO   1: ALREADY    0 CARD(S) OF TYPE *    * HAVE BEEN INPUT",
            false},
    Refusal{"structure_records",
            {{"NODE", {1.f, 0.f, 0.f, 0.f}}, {"DPTH", {100.f}}},
            "",
            "      *** ERROR CARD NO   1: ALREADY    0 CARD(S) OF TYPE *NODE* HAVE BEEN INPUT",
            true},
    // A text record holds at most five lines: one with more is refused before its lines are
    // read, since they cannot be told from records (a huge count took the rest of the input).
    Refusal{"six_title_lines",
            {{"TEXT", {1.f, 0.f, 6.f, 72.f}, {"A", "B", "C", "D", "E", "F"}}, {"DPTH", {100.f}}},
            "",
            "      *** ERROR CARD NO   1: ALREADY    5 CARD(S) OF TYPE *TEXT* HAVE BEEN INPUT",
            false},
    Refusal{"date_of_a_billion_lines",
            {},
            "IKAVEL    1.00000000E+00\n"
            "DATE      1.00000000E+00  0.00000000E+00  1.00000000E+09  7.20000000E+01\n"
            "TEXT\n"
            "DPTH      1.00000000E+02\n",
            "      *** ERROR CARD NO   1: ALREADY    5 CARD(S) OF TYPE *DATE* HAVE BEEN INPUT",
            false},
    Refusal{"five_date_lines_read",
            {{"DATE", {1.f, 0.f, 5.f, 72.f}, {"A", "B", "C", "D", "E"}}, {"FOO", {1.f}}},
            "",
            "      *** ERROR CARD NO   1: ALREADY    0 CARD(S) OF TYPE *FOO * HAVE BEEN INPUT",
            false},
    Refusal{"sixth_current_table",
            {{"CRNT", {1.f, 1.f}},
             {"CRNT", {2.f, 1.f}},
             {"CRNT", {3.f, 1.f}},
             {"CRNT", {4.f, 1.f}},
             {"CRNT", {5.f, 1.f}},
             {"CRNT", {6.f, 1.f}},
             {"DPTH", {100.f}}},
            "",
            "      *** ERROR CARD NO   6 : ALREADY  5  TABLES HAVE BEEN INPUT",
            true},
    Refusal{"current_table_zero",
            {{"CRNT", {0.f, 1.f}}, {"DPTH", {100.f}}},
            "",
            "      *** ERROR CARD NO   1 : ZERO IS NOT A VALID CURRENT TABLE NUMBER",
            true},
    Refusal{"twenty_one_levels",
            {{"CRNT", {1.f, 1.f, 21.f}}, {"DPTH", {100.f}}},
            "",
            "      *** ERROR CARD NO   1 : ALREADY  20 VALUES HAVE BEEN INPUT IN THIS TABLE",
            true},
    Refusal{"ten_points",
            {{"CMKC", {10.f, 0.f}}, {"DPTH", {100.f}}},
            "",
            "      *** ERROR CARD NO   1: ATTEMPT TO INPUT MORE THAN 9 VALUES FOR CM",
            true},
    Refusal{"wrong_member_range",
            {{"ELIM", {20.f, 10.f}}, {"DPTH", {100.f}}},
            "",
            "      *** ERROR CARD NO   1: WRONG MEMBER RANGE DEFINITION, CARD TYPE *ELIM*",
            true}),
  test_support::CaseName());

TEST_F(RecordForm, CurrentLevelsOutOfOrderStopTheTable)
{
  const auto run = run_input(record_input({
    {"CRNT", {1.f, 1.f, 3.f, 0.f, 1.f, 0.f, 50.f, 2.f, 0.f, 50.f, 3.f, 0.f}},
    {"IEND", {0.f}},
  }));
  EXPECT_EQ(run.IERR, -1);
  EXPECT_TRUE(run.has_line("      *** ERROR CARD NO   1 : THE PREVIOUS CARD INPUT DESCRIBED A "
                           "CURRENT VALUE AT A HIGHER Z (TABLE NO       1.)"));
  EXPECT_EQ(input::CURTAB.levels(1), 2); // the levels before the wrong one stay
  EXPECT_EQ(input::CURTAB.speed(1, 2), 2.f);
}

TEST_F(RecordForm, ExecRecordSetsInterfaceModeAndDataCheck)
{
  const auto run = run_input(record_input({
    {"EXEC", {7.f, 1.f, 0.f, 2.f, 1.f, 101.f}},
    {"IEND", {0.f}},
  }));
  EXPECT_TRUE(run.CHKONL);
  EXPECT_EQ(input::EXECTL.IMODE, 1);
  EXPECT_EQ(input::EXECTL.ISETOP, 7);
  EXPECT_EQ(input::EXECTL.ILFSAV, 2);
  EXPECT_TRUE(input::EXECTL.LFORMT);
  // The first load-case number is counted as a LONO card: the summary, which sets the number of
  // an input without that card to 0, keeps it.
  EXPECT_EQ(input::INPCNT.LONO_count, 1);
  EXPECT_EQ(input::EXECTL.LONO, 101);
}

TEST(RecordNames, LookUpFindsTheFirstEqualEntry)
{
  const std::vector<std::string_view> table = {"IKAVEL  ", "TEXT    ", "TEXT    ", "SEA     "};
  EXPECT_EQ(input::STRIDX("TEXT    ", table, 4, 8), 2);
  EXPECT_EQ(input::STRIDX("SEA", table, 4, 8), 4); // trailing blanks do not count
  EXPECT_EQ(input::STRIDX("SEA     ", table, 3, 8), -1);
  EXPECT_EQ(input::STRIDX("FOO     ", table, 4, 8), -1);
}

} // namespace

} // namespace input_record_form_test
