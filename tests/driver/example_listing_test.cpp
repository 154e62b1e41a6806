// example_listing_test.cpp: the listing of every bundled example against its stored reference
// listing (KAVEL.LIS.blessed beside the example's input), so that any change to a listing is
// seen, and blessed on purpose. Dates, times, the host's answers and the CPU seconds are masked;
// text and integers must match exactly, reals to one unit of the last printed digit.
//
// A deliberate change is blessed with tools/bless_listings.sh, which runs this test with
// KAVEL_BLESS_LISTINGS=1: the test then stores the masked listing as the new reference (and
// reports itself skipped); review the change with git diff before committing it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/listing_compare.h"
#include "support/reference_listing.h"
#include "support/scratch.h"

namespace driver_example_listing_test {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr const char* REFERENCE = "KAVEL.LIS.blessed";

// The examples folder of the source tree (ctest passes it in the environment; the build's own
// source tree otherwise).
fs::path examples_dir()
{
  const char* src = std::getenv("KAVEL_TEST_SOURCE_DIR");
  return fs::path(src != nullptr ? src : KAVEL_SOURCE_DIR) / "examples";
}

// -------------------------------------------------------------------------------------------
// The comparison itself

TEST(ListingCompare, MasksWhatChangesFromRunToRun)
{
  using test_support::mask_listing_line;
  EXPECT_EQ(mask_listing_line("1DATE: 14-DEC-2026 TIME: 11:39:49   TORVA : KAVEL"),
            "1DATE: DD-MON-YYYY TIME: HH:MM:SS   TORVA : KAVEL");
  EXPECT_EQ(mask_listing_line(" CPU TIME CONSUMPTION: 0.1288E-02"),
            " CPU TIME CONSUMPTION: <masked>");
  // A host field followed by another keeps its width; one at the end of the line does not.
  const std::string user = std::string(15, ' ') + "User id      : root" + std::string(45, ' ') +
                           "CPU id           : 0000202612";
  EXPECT_EQ(mask_listing_line(user),
            std::string(15, ' ') + "User id      : <masked>" + std::string(41, ' ') +
              "CPU id           : <masked>");
  EXPECT_EQ(mask_listing_line("  Installation     :  some-long-host-name"),
            "  Installation     : <masked>");
  // The program's own fields stay.
  EXPECT_EQ(mask_listing_line("    Program id   : 6.3-02"), "    Program id   : 6.3-02");
}

struct LineCase {
  const char* name;
  const char* want;
  const char* got;
  bool matches;
};
constexpr LineCase LINE_CASES[] = {
  {"same", " DEPTH   100.000 NWAVE  3", " DEPTH   100.000 NWAVE  3", true},
  {"real one unit up", " X= 0.1288E-02", " X= 0.1289E-02", true},
  {"real one unit down", " X= 0.1288E-02", " X= 0.1287E-02", true},
  {"real two units off", " X= 0.1288E-02", " X= 0.1290E-02", false},
  {"fixed one unit", "   100.000", "    99.999", true},
  {"fixed two units", "   100.000", "    99.998", false},
  {"real for an integer", " N= 30", " N= 3.", false},
  {"integer off by one", " NWAVE=    3", " NWAVE=    4", false},
  {"text differs", " W A V E", " W A V F", false},
  {"column moved", " A 1.5", "  A 1.5", false},
  {"number field moved", " A  1.5", " A 1.5 ", false},
  {"blanks before a number", " A1 2", " A12 ", false},
};

void PrintTo(const LineCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}

class ListingLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ListingLine, IntegersExactRealsToTheLastPrintedDigit)
{
  const LineCase& c = GetParam();
  EXPECT_EQ(test_support::listing_line_matches(c.want, c.got), c.matches)
    << "[" << c.want << "] against [" << c.got << "]";
}
INSTANTIATE_TEST_SUITE_P(Lines,
                         ListingLine,
                         ::testing::ValuesIn(LINE_CASES),
                         test_support::CaseName());

TEST(ListingCompare, ExtraOrMissingLinesAreADifference)
{
  EXPECT_EQ(test_support::listing_difference({"A", "B"}, {"A", "B"}), "");
  EXPECT_NE(test_support::listing_difference({"A", "B"}, {"A"}), "");
  EXPECT_NE(test_support::listing_difference({"A"}, {"A", ""}), "");
}

// -------------------------------------------------------------------------------------------
// The bundled examples

// A bundled example: its folder under examples/.
struct Example {
  const char* folder;
};
void PrintTo(const Example& e, std::ostream* os)
{
  *os << test_support::case_name(e.folder);
}

class ExampleListing : public ::testing::TestWithParam<Example> {
protected:
  // The folder of a failed run stays, to be looked at.
  void TearDown() override { dir_.keep = HasFailure(); }

  // Runs the built program on the example's input files in a fresh folder, away from any
  // installation's settings; returns its exit status.
  int run_example(const fs::path& EXAMPLE)
  {
    for (const fs::directory_entry& e : fs::directory_iterator(EXAMPLE)) {
      if (e.is_regular_file() && e.path().filename() != REFERENCE)
        fs::copy_file(e.path(), dir_ / e.path().filename());
    }
    fs::create_directory(dir_ / "no-ini");
    const std::string cmd = "cd '" + dir_.string() + "' && KAVEL_INI_DIR='" +
                            (dir_ / "no-ini").string() +
                            "' '" KAVEL_EXE "' < /dev/null > stdout.txt 2> stderr.txt";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }

  test_support::ScratchDir dir_{"kavel-example"};
};

TEST_P(ExampleListing, MatchesItsBlessedListing)
{
  const fs::path example = examples_dir() / GetParam().folder;
  ASSERT_TRUE(fs::is_directory(example)) << example << " (is KAVEL_TEST_SOURCE_DIR set?)";
  ASSERT_EQ(run_example(example), 0) << test_support::read_bytes(dir_ / "stderr.txt");
  const Lines got = test_support::mask_listing(test_support::read_lines(dir_ / "KAVEL.LIS"));
  ASSERT_FALSE(got.empty()) << "no listing";

  const fs::path reference = example / REFERENCE;
  if (test_support::blessing_listings()) {
    std::string bytes;
    for (const std::string& l : got)
      bytes += l + "\n";
    test_support::write_bytes(reference, bytes);
    GTEST_SKIP() << "blessed " << reference;
  }
  ASSERT_TRUE(fs::exists(reference))
    << reference << " is missing; bless it with tools/bless_listings.sh";
  const std::string difference =
    test_support::listing_difference(test_support::read_lines(reference), got);
  EXPECT_EQ(difference, "") << "the listing of " << GetParam().folder << " differs from "
                            << REFERENCE
                            << "; when the change is meant, bless it with "
                               "tools/bless_listings.sh and commit the new reference";
}
INSTANTIATE_TEST_SUITE_P(Examples,
                         ExampleListing,
                         ::testing::Values(Example{"basic"},
                                           Example{"kinematics"},
                                           Example{"frequency"},
                                           Example{"timedomain"},
                                           Example{"newwave"},
                                           Example{"interface"},
                                           Example{"hierarchy"}),
                         test_support::CaseName());

// The interface-mode example reads its model file and saves its loads: the administrative-data
// file that tells the structural analysis what each load case is must be the stored copy, byte
// for byte (load cases from 101, the times of phase and time steps, the water depth and the
// mudplane of the model).
TEST_F(ExampleListing, InterfaceExampleWritesItsAdministrativeDataFile)
{
  const fs::path example = examples_dir() / "interface";
  ASSERT_TRUE(fs::is_directory(example)) << example;
  ASSERT_EQ(run_example(example), 0) << test_support::read_bytes(dir_ / "stderr.txt");
  EXPECT_EQ(test_support::read_bytes(dir_ / "PILES1.FEM", "<missing>"),
            test_support::read_bytes(example / "PILES1.FEM.golden", "<no golden copy>"));
}

} // namespace

} // namespace driver_example_listing_test
