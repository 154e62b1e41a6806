// record_run_test.cpp: one analysis given as cards and as interface records, each run by the
// whole program in interface mode: from the input summary on, through the opening of the model
// databases, the waves of the water depth and the closing lines, the two listings are the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <string>
#include <string_view>
#include <vector>

#include "driver/program_support.h"
#include "input/input_support.h"
#include "interface/model_support.h"
#include "shell/driver/reset_process.h"
#include "support/scratch.h"

namespace driver_record_run_test {

namespace {

using Lines = std::vector<std::string>;

using input_test::card;
using input_test::laid;
using input_test::Rec;

class RecordRun : public ::testing::Test {
protected:
  void SetUp() override { shell::reset_process(); }
  void TearDown() override { dir_.keep = HasFailure(); }

  // Runs the program on the cards; returns its listing.
  Lines run_cards(const Lines& CARDS)
  {
    {
      std::ofstream out(dir_ / "KAVEL.INP");
      for (const auto& c : CARDS)
        out << c << '\n';
    }
    EXPECT_EQ(test_support::run_program_in_process(dir_.path(), {}), 0);
    return test_support::read_lines(dir_ / "KAVEL.LIS");
  }
  // Runs the program on the records after "IKAVEL", written by the record writer.
  Lines run_records(const std::vector<Rec>& RECORDS)
  {
    {
      std::ofstream out(dir_ / "KAVEL.INP", std::ios::binary);
      out << input_test::record_input(RECORDS);
      EXPECT_TRUE(out.flush());
    }
    EXPECT_EQ(test_support::run_program_in_process(dir_.path(), {}), 0);
    return test_support::read_lines(dir_ / "KAVEL.LIS");
  }

  test_support::ScratchDir dir_{"kavel-records"};
};

// The listing from the page of the input summary on, page headers (their date and time) and
// the CPU time and the scratch database's name (new for every run) masked.
Lines from_summary(const Lines& LIS)
{
  std::size_t head = 0;
  while (head < LIS.size() &&
         LIS[head].find("S U M M A R Y   O F   I N P U T") == std::string::npos)
    ++head;
  std::size_t page = head;
  while (page > 0 && LIS[page].rfind("1DATE:", 0) != 0)
    --page;
  Lines out;
  for (std::size_t i = page; i < LIS.size(); ++i) {
    if (LIS[i].rfind("1DATE:", 0) == 0)
      out.push_back("<PAGE>" + LIS[i].substr(std::min<std::size_t>(LIS[i].size(), 117)));
    else if (LIS[i].find("CPU TIME CONSUMPTION:") != std::string::npos)
      out.push_back("<CPU TIME>");
    else if (LIS[i].rfind(" Direct file opened: ", 0) == 0)
      out.push_back("<SCRATCH DATABASE OPENED>"); // its name is new for every run
    else
      out.push_back(LIS[i]);
  }
  return out;
}

TEST_F(RecordRun, CardsAndRecordsGiveTheSameListingFromTheSummaryOn)
{
  const Lines cards = {
    "KAVEL",
    "TITLRECORD FORM AND CARD FORM OF ONE INPUT",
    card("MODE", {"0.", "1.", "1."}),
    "FMOD      JACKET",
    "FWAV      LOADS",
    card("CONS", {"1.", "9.80665", "1030.", "1.2E-6", "1.226", "1.462E-5"}),
    "GEOM",
    card("ELIM", {"10.", "20.", "", "5."}),
    // A SELI card names a type of the model: here the second pile's, which it leaves unloaded.
    card("SELI", {"6."}),
    card("MUDP", {"-0.5"}),
    "HYDR",
    card("CDIA", {"1.0", "0.8", "1.8", "2.0", "0.7", "1.6"}),
    laid("MGRW", 11, {{10, "0."}, {10, "120."}, {10, "0.05"}, {10, "0."}, {10, "1."}}),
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
    input_test::airy_sea_card(),
    laid("SEAO",
         11,
         {{5, "3."},
          {5, "45."},
          {5, "1."},
          {5, "1."},
          {5, "1."},
          {5, "0."},
          {5, "0."},
          {5, "0."},
          {5, "0."},
          {5, "0."}}),
    "END",
  };
  const std::vector<Rec> records = {
    {"TEXT", {1.f, 0.f, 1.f, 72.f}, {"RECORD FORM AND CARD FORM OF ONE INPUT"}},
    {"EXEC", {1.f, 0.f, 0.f, 1.f, 0.f, 0.f}},
    {"TEXT", {9.f, 0.f, 2.f, 72.f}, {"JACKET", "LOADS"}},
    {"CONS", {1.f, 9.80665f, 1030.f, 1.2e-6f}},
    {"ELIM", {10.f, 20.f, 0.f, 5.f}},
    {"SELI", {6.f}},
    {"MUDP", {-0.5f}},
    {"CDIA", {1.0f, 0.8f, 1.8f}},
    {"CDIA", {2.0f, 0.7f, 1.6f}},
    {"MGRW", {0.f, 120.f, 0.05f, 0.f, 1.f}},
    {"DPTH", {100.f}},
    {"MOMT", {0.f, 0.f, -100.f}},
    {"CRNT", {1.f, 0.f, 2.f, 0.f, 1.0f, 90.f, 100.f, 1.5f, 90.f}},
    {"SEA", {0.f, 3.f, 1.f, 45.f}},
    {"WAVE", {3.f, 1.f, 0.f, 0.f, 0.f, 1.f, 12.f, 10.f, 12.f, 0.f, 30.f}},
    {"IEND", {0.f}},
  };
  // The model both runs read: the top JACKETT1.FEM over two piles, JACKETT5.FEM and
  // JACKETT6.FEM, 20 m apart; the SELI card leaves out type 6.
  const std::vector<float> at_x20 = {1, 0, 0, 0, 1, 0, 0, 0, 1, 20, 0, 0};
  ASSERT_EQ(model_test::write_model_file(
              (dir_ / "JACKETT1.FEM").string(),
              true,
              {{"IDENT", {2, 1, 0}},
               {"GELMNT2", model_test::connection(1, 5, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0})},
               {"GELMNT2", model_test::connection(2, 6, at_x20)}}),
            0);
  std::vector<model_test::Rec> pile = {{"IDENT", {1, 5, 0}},
                                       {"GNODE", {101, 1, 6, 0}},
                                       {"GNODE", {102, 2, 6, 0}},
                                       {"GCOORD", {1, 0, 0, -100}},
                                       {"GCOORD", {2, 0, 0, 10}},
                                       {"GELMNT1", {501, 1, 15, 0, 1, 2}},
                                       {"GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}},
                                       {"GPIPE", {7, 0.9f, 1.0f, 0.05f}}};
  ASSERT_EQ(model_test::write_model_file((dir_ / "JACKETT5.FEM").string(), true, pile), 0);
  pile.front() = {"IDENT", {1, 6, 0}};
  ASSERT_EQ(model_test::write_model_file((dir_ / "JACKETT6.FEM").string(), true, pile), 0);
  shell::reset_process();
  const Lines by_cards = from_summary(run_cards(cards));
  const Lines by_records = from_summary(run_records(records));
  ASSERT_GT(by_cards.size(), 60u);
  EXPECT_EQ(by_records, by_cards);
  // Both ran the whole way in interface mode: the toolkit started, the depth was taken up.
  const auto has = [&](std::string_view TEXT) {
    for (const auto& l : by_records)
      if (l.find(TEXT) != std::string::npos)
        return true;
    return false;
  };
  EXPECT_TRUE(has("Qeftool    version 8.3-07"));
  EXPECT_TRUE(has("W A T E R   D E P T H :"));
  // The SELI card left out type 6, and the loads of type 5 were computed.
  EXPECT_TRUE(has(" SUPERELEMENT TYPE NO   6 IS ELIMINATED."));
  EXPECT_FALSE(has(" SUPERELEMENT TYPE NO   5 IS ELIMINATED."));
  EXPECT_TRUE(has("       MAXIMUM BASE SHEAR         ="));
  EXPECT_EQ(by_records.back(), " P R O G R A M   N O R M A L   E N D ");
}

// A DATE record whose line count (1.0E+09) is far beyond the five lines of the record form,
// before records of an analysis: it used to take the rest of the input for its text and end
// it without a word. The record is refused before its lines are read, as a record beyond its
// maximum of lines, and the run ends with input errors.
TEST_F(RecordRun, HugeLineCountOfADateRecordIsAnInputError)
{
  {
    std::ofstream out(dir_ / "KAVEL.INP");
    out << "IKAVEL    1.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
        << "DATE      1.00000000E+00  0.00000000E+00  1.00000000E+09  7.20000000E+01\n"
        << "THE RECORDS BELOW ARE NO TEXT\n"
        << "DPTH      1.00000000E+02  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
        << "IEND      0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n";
  }
  EXPECT_EQ(test_support::run_program_in_process(dir_.path(), {}), 2); // input errors
  const Lines lis = test_support::read_lines(dir_ / "KAVEL.LIS");
  EXPECT_NE(std::find(lis.begin(),
                      lis.end(),
                      "      *** ERROR CARD NO   1: ALREADY    5 CARD(S) OF TYPE *DATE* HAVE BEEN "
                      "INPUT"),
            lis.end());
  EXPECT_NE(std::find(lis.begin(), lis.end(), " I N P U T   E R R O R S   D E T E C T E D "),
            lis.end());
  EXPECT_EQ(std::find(lis.begin(), lis.end(), " THE RECORDS BELOW ARE NO TEXT"), lis.end());
}

// A TEXT or DATE record whose line count is no number: the record form read it as an
// unreadable line and refused it as "ALREADY 0 CARD(S) OF TYPE *    *", naming nothing. The
// refusal names the record's number, its count and its type; the run ends with input errors.
TEST_F(RecordRun, ALineCountThatIsNoNumberIsNamed)
{
  struct Case {
    const char* before; // the records between IKAVEL and the text record
    const char* header;
    const char* listed;
  };
  const Case cases[] = {
    {"",
     "TEXT      1.00000000E+00  0.00000000E+00             NaN  7.20000000E+01\n",
     "      *** ERROR CARD NO   1: LINE COUNT NaN OF TYPE *TEXT* IS NOT VALID"},
    {"DPTH      1.00000000E+02  0.00000000E+00  0.00000000E+00  0.00000000E+00\n",
     "TEXT      4.00000000E+00  0.00000000E+00        -inf      7.20000000E+01\n",
     "      *** ERROR CARD NO   2: LINE COUNT -inf OF TYPE *TEXT* IS NOT VALID"},
    {"DPTH      1.00000000E+02  0.00000000E+00  0.00000000E+00  0.00000000E+00\n",
     "DATE      1.00000000E+00  0.00000000E+00  one line        7.20000000E+01\n",
     "      *** ERROR CARD NO   2: LINE COUNT one line OF TYPE *DATE* IS NOT VALID"},
  };
  for (const Case& c : cases) {
    {
      std::ofstream out(dir_ / "KAVEL.INP");
      out << "IKAVEL    1.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
          << c.before << c.header << "THE RECORDS BELOW ARE NO TEXT\n"
          << "IEND      0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n";
    }
    EXPECT_EQ(test_support::run_program_in_process(dir_.path(), {}), 2) << c.listed;
    const Lines lis = test_support::read_lines(dir_ / "KAVEL.LIS");
    EXPECT_NE(std::find(lis.begin(), lis.end(), c.listed), lis.end()) << c.listed;
    EXPECT_NE(std::find(lis.begin(), lis.end(), " I N P U T   E R R O R S   D E T E C T E D "),
              lis.end())
      << c.listed;
    EXPECT_EQ(std::find(lis.begin(), lis.end(), " THE RECORDS BELOW ARE NO TEXT"), lis.end())
      << c.listed;
  }
}

} // namespace

} // namespace driver_record_run_test
