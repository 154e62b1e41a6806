// card_run_support.cpp: whole runs of the built program on the cards of an input.
#include "driver/card_run_support.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace test_support {

std::vector<std::string> replaced(std::vector<std::string> CARDS,
                                  std::string_view KEY,
                                  const std::string& CARD)
{
  const auto at = std::find_if(
    CARDS.begin(), CARDS.end(), [&](const std::string& c) { return c.starts_with(KEY); });
  // EXPECT_NE records the failure and lets the function go on, since ASSERT_NE cannot be used in a
  // function that returns a value; the test below therefore keeps end() from being dereferenced.
  EXPECT_NE(at, CARDS.end()) << KEY;
  if (at != CARDS.end())
    *at = CARD;
  return CARDS;
}

RunResult run_cards(const char* EXE,
                    const std::filesystem::path& DIR,
                    const std::vector<std::string>& CARDS)
{
  std::string text;
  for (const auto& c : CARDS)
    text += c + "\n";
  write_bytes(DIR / "KAVEL.INP", text);
  // Appending to the path's text makes a sibling: "a/run" gives "a/run.out", but "a/run/" would
  // give a file inside the folder.
  const std::string out = DIR.string() + ".out";
  const std::string err = DIR.string() + ".err";
  // The redirections are opened after the cd, so DIR and EXE need absolute paths, and none may
  // contain a single quote.
  const std::string cmd =
    "cd '" + DIR.string() + "' && '" + EXE + "' < /dev/null > '" + out + "' 2> '" + err + "'";
  const int rc = std::system(cmd.c_str());
  // Standard error is read here, before its file is removed below.
  RunResult r{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, read_lines(DIR / "KAVEL.LIS"), read_lines(err)};
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return r;
}

bool holds(const std::vector<std::string>& LIS, std::string_view TEXT)
{
  // An empty listing gives false.
  return std::any_of(LIS.begin(), LIS.end(), [&](const std::string& l) {
    return l.find(TEXT) != std::string::npos;
  });
}

} // namespace test_support
