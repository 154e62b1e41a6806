// closed_streams_run_test.cpp: whole runs of the built program started with standard input,
// output or error closed. The program opens the closed one on /dev/null before any file, so no
// file of the run takes its number: the listing, which once took descriptor 2 and began with
// the warning meant for standard error, is the listing of the run with every stream open, and
// the run ends normally. The model warns on standard error: the interface example's input on
// three piles under a top of level 2 that holds the pile's beams as well (docs/model-files.md,
// "Levels: what is loaded"); an argument error writes to standard output before the listing
// is opened (a closed standard output once ended such a run with status 1, its lines lost).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "driver/hierarchy_models.h"
#include "driver/model_file_run_support.h"
#include "interface/model_support.h"
#include "shell/driver/reset_process.h"
#include "support/case_names.h"
#include "support/listing_compare.h"
#include "support/scratch.h"

namespace driver_closed_streams_run_test {

namespace {

namespace fs = std::filesystem;
using test_support::PrintTo;

//! An argument whose value is no number where its name takes one: two lines on standard output.
const std::string ARGUMENT_ERROR = "/READ-SUP=X";

//! The warning of the top's beams, as its one line on standard error.
const std::string WARNING =
  "*** WARNING: Model file T1.FEM is of superelement level 2: its 4 beams (GELMNT1 type 15, "
  "element 501 the first) get no load; only superelements of level 1 are loaded for their "
  "elements.";

struct ClosedStream {
  const char* name;
  int fd; // the descriptor closed when the program starts
};

const ClosedStream CASES[] = {
  {"StandardInput", 0},
  {"StandardOutput", 1},
  {"StandardError", 2},
};

struct JobEnd {
  int status = -1; // -1: the run did not end by exiting
  std::vector<std::string> listing;
  std::string err; // standard error, empty when it was closed
};

class ClosedStreamRun : public ::testing::TestWithParam<ClosedStream> {
protected:
  void SetUp() override
  {
    // Three piles under a top of type 1 (GELMNT2 form) that holds the pile's records too.
    fs::create_directory(job_);
    hierarchy_models::TypedFiles files = hierarchy_models::three_piles(false);
    const hierarchy_models::Recs beams = hierarchy_models::level_one(hierarchy_models::pile(1)).own;
    files[1].insert(files[1].end(), beams.begin(), beams.end());
    for (const auto& [type, recs] : files) {
      const fs::path file = job_ / ("T" + std::to_string(type) + ".FEM");
      ASSERT_EQ(model_test::write_model_file(file.string(), true, recs), 0) << file;
    }
    shell::reset_process(); // the writer's units closed
    test_support::write_bytes(job_ / "KAVEL.INP",
                              test_support::read_bytes(hierarchy_models::INTERFACE_INPUT));
  }
  void TearDown() override { dir_.keep = HasFailure(); }

  //! Runs the built program in a copy of the job's folder, DIR/NAME, with descriptor CLOSED (when
  //! given) closed as it starts.
  JobEnd run(const char* NAME, std::optional<int> CLOSED)
  {
    const fs::path work = dir_ / NAME;
    fs::create_directory(work);
    for (const auto& e : fs::directory_iterator(job_))
      fs::copy_file(e.path(), work / e.path().filename());
    const fs::path err = dir_ / (std::string(NAME) + ".err"); // beside the run's folder
    test_support::ChildEnd end;
    constexpr int SETUP_FAILED = 77;
    JobEnd r;
    if (!test_support::run_built_program(work,
                                         err,
                                         30, // a run takes well under a second
                                         SETUP_FAILED,
                                         [CLOSED] { return !CLOSED || ::close(*CLOSED) == 0; },
                                         end,
                                         {ARGUMENT_ERROR}))
      return r;
    EXPECT_TRUE(end.exited) << NAME << ": ended by signal " << end.status;
    EXPECT_NE(end.status, SETUP_FAILED) << NAME << ": the child could not be set up";
    r.status = end.exited ? end.status : -1;
    r.listing = test_support::read_lines(work / "KAVEL.LIS");
    r.err = test_support::read_bytes(err);
    return r;
  }

  test_support::ScratchDir dir_{"kavel-closed"};
  const fs::path job_ = dir_ / "job"; // the input and the model files
};

TEST_P(ClosedStreamRun, ListsAsWithEveryStreamOpen)
{
  const ClosedStream& c = GetParam();
  const JobEnd all_open = run("open", std::nullopt);
  ASSERT_EQ(all_open.status, 0);
  ASSERT_EQ(all_open.err, WARNING + "\n"); // the model warns
  ASSERT_TRUE(test_support::holds(all_open.listing, "*** WARNING: Model file T1.FEM"));

  const JobEnd one_closed = run("closed", c.fd);
  EXPECT_EQ(one_closed.status, 0);
  ASSERT_FALSE(one_closed.listing.empty());
  EXPECT_NE(one_closed.listing.front(), WARNING);
  const std::vector<std::string> want = test_support::mask_listing(all_open.listing);
  const std::vector<std::string> got = test_support::mask_listing(one_closed.listing);
  EXPECT_TRUE(got == want) << test_support::listing_difference(want, got);
  // Standard error, when open, still has the warning.
  EXPECT_EQ(one_closed.err, c.fd == 2 ? "" : WARNING + "\n");
}

INSTANTIATE_TEST_SUITE_P(Descriptors,
                         ClosedStreamRun,
                         ::testing::ValuesIn(CASES),
                         test_support::CaseName());

} // namespace

} // namespace driver_closed_streams_run_test
