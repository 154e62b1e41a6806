// summary_listing_test.cpp: the input summary of two whole inputs compared line by line with
// their stored reference listings (tests/input/golden; page headers, with their date, time and
// program identification, are masked): a batch-mode input that fills every section of the
// geometry and load data sets, and an interface-mode input with coefficient tables and
// frequency-domain sea states. A changed listing is blessed on purpose: run this test with
// KAVEL_BLESS_LISTINGS=1 (e.g. KAVEL_BLESS_LISTINGS=1 ctest -R SummaryListing), then review
// the change with git diff tests/input/golden before committing it.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "input/input_support.h"
#include "input/summary_support.h"
#include "support/case_names.h"

namespace input_summary_listing_test {

namespace {

using input_test::card;
using input_test::laid;
using summary_test::coefficient;
using summary_test::Input;
using summary_test::narrow;
using summary_test::sea;
using summary_test::seao;

const std::string FORMATTED_LOADS = "FWAV      LOADS" + std::string(35, ' ') + "FORMATTED";

Input batch_input()
{
  Input in;
  in.kave = {
    "TITL GOLDEN BATCH SUMMARY: EVERY SECTION OF THE GEOMETRY AND LOAD DATA SETS",
    "TITL A SECOND TITLE LONGER THAN THE BOX, CUT AT ITS SEVENTY-SECOND CHARACTER:XXXX",
    card("DBUG", {"10.", "0."}),
    card("LONO", {"5."}),
    card("OPTI", {"0.", "1.", "0.", "0.", "1."}),
    "EQVL LOADMOMTMOMP(10X,7E10.2)",
  };
  in.geom = {
    card("NODE", {"3.", "10.", "0.", "110."}),
    card("MEMB", {"2.", "2.", "3.", "2."}),
    card("DIAM", {"2.", "0.8"}),
    card("ATCH", {"1."}),
    laid("COND",
         11,
         {{5, ""},
          {5, ""},
          {10, "1."},
          {10, "2."},
          {5, ""},
          {5, "0."},
          {5, ""},
          {5, ""},
          {10, "2.5"},
          {10, "2.5"}}),
    card("LEG", {"0.5", "1.", "2.", "0."}),
    card("OVLP", {"1.", "2.", "0."}),
    "FLOO      LEGS",
    card("FLOO", {"2."}),
    card("FLOO", {"1.", "2.", "0."}),
    card("ELIM", {"2."}),
    card("SELI", {"3."}),
    card("MUDP", {"-0.5"}),
  };
  in.hydr = {
    card("COEF", {"0.", "200.", "0.7", "0.", "2.0"}),
    card("CDIA", {"1.0", "0.8", "1.8", "2.0", "0.7", "1.6"}),
    laid("MGRW",
         11,
         {{10, "-10."}, {10, "0."}, {10, "0.05"}, {10, "0."}, {10, "1."}, {5, "1."}, {5, "1."}}),
    laid("MEMG", 11, {{10, "1."}, {10, ""}, {10, ""}, {5, ""}, {5, ""}, {5, "1."}}),
    laid("SPEC",
         6,
         {{5, "2."},
          {5, ""},
          {5, ""},
          {5, ""},
          {5, ""},
          {10, "-1."},
          {10, "1.0"},
          {10, "-1."},
          {10, "2.0"},
          {10, "-1."}}),
    narrow("CDIR", 6, {"1.", "2.", "1.", "", "", "0.8", "-1.", "0.8", "2.0", "-1.", "2.0"}),
    card("MASS", {"1.", "1."}),
    "CPRI      COEF",
    summary_test::air_drag("1.E5", "1.2", "0.8", "1.E6", "0.7", "0.6"),
    laid("CDWN",
         11,
         {{10, "1."}, {10, "2."}, {10, ""}, {5, ""}, {5, ""}, {5, "1.1"}, {5, ""}, {5, "0.9"}}),
    laid("KSCA", 11, {{5, "1.1"}}),
  };
  in.load = {
    card("MOMP", {"10.", "20.", "-5."}),
    card("MSEG", {"2."}),
    card("SEGM", {"0.", "50.", "1.5", "1.", "10.", "1."}),
    laid("MEMS", 11, {{10, "2."}, {10, ""}, {10, ""}, {5, ""}, {5, ""}, {5, "1."}}),
    laid("CRNT",
         6,
         {{5, "1."}, {10, ""}, {10, ""}, {10, ""}, {10, "0."}, {10, "0.5"}, {10, ""}, {10, "1."}}),
    laid(
      "CRNT",
      6,
      {{5, "1."}, {10, ""}, {10, ""}, {10, ""}, {10, "100."}, {10, "1.0"}, {10, ""}, {10, "1."}}),
    laid("CRNT",
         6,
         {{5, "2."}, {10, ""}, {10, ""}, {10, ""}, {10, "0."}, {10, "0.8"}, {10, "30."}, {10, ""}}),
    card("MPRT", {"1.", "", "", "", "", "1."}),
    card("KPRT", {"0.", "0.", "50."}),
    card("NEWW", {"2.", "0.", "3.3", "1.", "1.", "0.", "0."}),
    card("NEWW", {"0.", "0.", "0.", "0."}),
    card("CPRT", {"1."}),
    sea("1.", "1.3"),
    sea("2.", "6.12", "12.", "14.", "20.", "0.5"),
    sea("3.", "9.", "0.", "0.", "0.", "0."),
    seao({"1.", "0.", "", "1.", "", "", "1.", "", "1.", ""}),
    laid("WIND",
         6,
         {{5, "1."},
          {10, "30."},
          {10, "0."},
          {10, "1.2"},
          {10, "10."},
          {10, "0.12"},
          {5, ""},
          {5, "0."}}),
    card("TANK", {"20.", "0.", "10.", "0.", "", "0.", "0."}),
  };
  return in;
}

Input interface_input()
{
  Input in;
  in.structure = false;
  in.kave = {
    card("MODE", {"1.", "1.", "5."}),
    "FMOD      JACKET",
    FORMATTED_LOADS,
    card("CONS", {"1.", "9.81", "1025.", "1.2E-6", "1.25", "1.5E-5"}),
    card("OPTI", {"0.", "0.", "1.", "2."}),
  };
  in.geom = {
    card("NODE", {"1.", "0.", "0.", "0."}),
    "FLOO      CAISSONS",
  };
  in.hydr = {
    coefficient("CDRG", {"1.", "0.", "1.E5", "1.2", "1.E6", "0.7"}),
    coefficient("CDRG", {"1.", "0.05", "1.E5", "1.3"}),
    coefficient("CMAS", {"1.", "0.", "1.E5", "2.0", "1.E6", "1.8"}),
    laid("MGRW",
         11,
         {{10, "0."}, {10, "100."}, {10, "0.05"}, {10, "0.01"}, {10, "0."}, {5, "1."}, {5, "1."}}),
  };
  in.load = {
    card("DPTH", {"150."}),
    laid("SEAF", 7, {{4, "2."}, {10, ""}, {10, "0."}}),
    laid("SEAF", 7, {{4, "2."}, {10, ""}, {10, "90."}}),
    card("FRQ", {"5.", "4.", "20."}),
    card("AMP", {"2.", "3.", "4.", "5.", "6."}),
    card("SPEC", {"8.", "10."}),
  };
  return in;
}

struct ListingCase {
  const char* name;
  Input (*input)();
  int IERR; // the summary's finding
};

void PrintTo(const ListingCase& C, std::ostream* OS)
{
  *OS << C.name;
}

class SummaryListing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(SummaryListing, MatchesItsStoredReference)
{
  if (!summary_test::references_available())
    GTEST_SKIP() << "KAVEL_TEST_SOURCE_DIR is set by CTest only";
  const ListingCase& c = GetParam();
  const auto run = input_test::run_input(c.input().text());
  EXPECT_TRUE(run.lines_with("*** ERROR CARD").empty()) << "the input has card errors";
  EXPECT_EQ(run.IERR, c.IERR);
  const auto lines = summary_test::summary_part(run.listing, false);
  const std::string diff =
    summary_test::compare_with_reference(lines, std::string(c.name) + ".lis");
  EXPECT_EQ(diff, "");
}

const ListingCase LISTINGS[] = {
  // The stream-function sea state beside the tank is an error of this input; so are the index 0
  // of its OVLP and COND cards and its SELI type 3, which name no superelement of a structure on
  // cards, and its FLOO card's set LEGS, which a structure on cards does not have.
  {"summary_batch", batch_input, -1},
  {"summary_interface", interface_input, 0},
};

INSTANTIATE_TEST_SUITE_P(Inputs,
                         SummaryListing,
                         ::testing::ValuesIn(LISTINGS),
                         test_support::CaseName());

} // namespace

} // namespace input_summary_listing_test
