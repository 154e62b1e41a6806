// loads_support.h: helpers of the load tests: a fixture with a fresh folder (working folder and
// TMPDIR), the whole process reset, the listing on unit 6 (one endless page), the file system
// open with the node-load accumulator on MD-file 4; and an interface file read back record by
// record.
#ifndef TESTS_LOADS_LOADS_SUPPORT_H
#define TESTS_LOADS_LOADS_SUPPORT_H

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace loads_test {

//! MD-file of the node-load accumulator, as the load stage numbers it.
inline constexpr int IFLOAD = 4;

class LoadsTest : public test_support::FolderTest {
protected:
  void SetUp() override;
  void TearDown() override;
  //! Closes the listing and returns its lines, trailing blanks removed.
  std::vector<std::string> listing();
  std::filesystem::path file(const std::string& NAME) const { return dir_ / NAME; }
};

//! One record of an interface file as the reader returns it.
struct Record {
  std::string name; // trimmed
  std::vector<float> values;
};

//! Every record of the interface file PATH in form IFORM (1 formatted, 0 unformatted), read
//! with the program's reader; the reader's status must stay 0.
std::vector<Record> read_interface_file(const std::filesystem::path& PATH, int IFORM);

//! The records named NAME.
std::vector<Record> named(const std::vector<Record>& RECS, const std::string& NAME);

//! One occurrence of one type with one load case at one depth, and member 1 (external 7, a
//! "GPIPE" of diameter D) from A to B as the member loop leaves it, its end nodes 1 and 2 at
//! its ends; the member loads' sea-state count is left to the caller.
void single_member(std::array<float, 3> A, std::array<float, 3> B, float D);

//! The working member put back to the whole member, as a step starts from it: ends P1 and P2,
//! length P1P2, nothing cut off.
void whole_member();

} // namespace loads_test

#endif // TESTS_LOADS_LOADS_SUPPORT_H
