// card_run_support.h: whole runs of the built program on the cards of an input: an input's cards
// edited card by card, the run in a folder of the test, and what its listing holds.
#ifndef TESTS_DRIVER_CARD_RUN_SUPPORT_H
#define TESTS_DRIVER_CARD_RUN_SUPPORT_H

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

//! CARDS with the first card of keyword KEY replaced by CARD (KEY must be there: else a failure
//! of the test, and CARDS unchanged).
std::vector<std::string> replaced(std::vector<std::string> CARDS,
                                  std::string_view KEY,
                                  const std::string& CARD);

//! The exit status of a run, its listing and what it wrote on standard error.
struct RunResult {
  int status = -1;
  std::vector<std::string> listing;
  std::vector<std::string> err;
};

//! Runs the program EXE on CARDS (written as DIR/KAVEL.INP) in the folder DIR, with standard
//! input from /dev/null and standard output and error kept beside DIR, so that the folder holds
//! only what the run leaves. Returns the exit status (-1 when the run did not end by exiting),
//! the listing DIR/KAVEL.LIS and the lines of standard error.
RunResult run_cards(const char* EXE,
                    const std::filesystem::path& DIR,
                    const std::vector<std::string>& CARDS);

//! Whether a line of LIS contains TEXT.
bool holds(const std::vector<std::string>& LIS, std::string_view TEXT);

} // namespace test_support

#endif // TESTS_DRIVER_CARD_RUN_SUPPORT_H
