// faults_test.cpp: a database whose writes fail (a full disk at the n-th write of the file
// system) never reports a saved superelement that cannot be read back.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "helvik/records.h"
#include "helvik/rftab.h"
#include "helvik/superelement.h"
#include "helvik_support.h"
#include "platform/text.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/cio.h"

namespace helvik_faults_test {

namespace {

using Record = std::vector<float>;

class FullDisk
  : public helvik_test::DatabaseTest
  , public ::testing::WithParamInterface<int> {};

TEST_P(FullDisk, ASavedSuperelementIsWholeOrTheFailureIsReported)
{
  ASSERT_EQ(helvik_test::open73(3, "F.QEB", "NEW"), "EMPTY");
  std::vector<Record> nodes;
  for (int n = 1; n <= 300; ++n) { // enough words to fill more than one block
    nodes.push_back({5, static_cast<float>(n), 1, 2, static_cast<float>(3 * n)});
    int lbuf = 5, ierr = 0;
    helvik::PRES73("GCOORD", 5, nodes.back(), lbuf, ierr);
    ASSERT_EQ(ierr, 0);
  }
  vks::CioFaults faults;
  faults.fail_write = GetParam();
  faults.write_errno = 28; // ENOSPC
  vks::set_cio_faults(faults);
  int saved = 0, closed = 0;
  helvik::PSEL73(1, saved);
  helvik::CLOS73(0, closed);
  vks::set_cio_faults({});
  if (GetParam() == 1) { // the first write of the saving fails: that must be told
    EXPECT_TRUE(saved < 0 || closed < 0) << saved << " " << closed;
  }
  if (saved < 0 || closed < 0)
    return; // reported: the run knows its results are lost
  shell::SAFE.IERR() = 0;
  ASSERT_EQ(helvik_test::open73(3, "F.QEB", "READ"), "RESULTS");
  int iref = 1, ierr = 0;
  helvik::CSEL73(iref, ierr);
  ASSERT_EQ(ierr, 0) << "reported saved, yet not selectable";
  for (const Record& r : nodes) {
    std::array<float, 8> buf{};
    int nw = 0;
    const std::array<int, 1> ref{static_cast<int>(r[1])};
    helvik::GRES73("GCOORD", nw, ref, 1, buf, 8, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(Record(buf.begin(), buf.begin() + nw), r);
  }
}
INSTANTIATE_TEST_SUITE_P(NthWrite,
                         FullDisk,
                         ::testing::Range(1, 9),
                         test_support::CaseName{"write"});

} // namespace

} // namespace helvik_faults_test
