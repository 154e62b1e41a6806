// sysquery_test.cpp: the ini-file lookup: where files are looked for, what it returns, and its
// status for a file that cannot be read through (a line past the record limit, such as the
// endless line of /dev/zero).
#include "platform/sysquery.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/recio.h"
#include "platform/reset.h"
#include "support/scratch.h"

namespace platform_sysquery_test {

namespace {

namespace fs = std::filesystem;
namespace ios = platform::ios;

class IniLookup : public ::testing::Test {
protected:
  void SetUp() override
  {
    platform::reset();
    ini_dir_.set(dir_.string());
  }
  void TearDown() override { platform::reset(); }

  //! The lookup of KEY in [Main] of FILE, with room for 20 characters; IOS receives the status.
  static std::string lookup(const std::string& FILE, const std::string& KEY, int& IOS)
  {
    IOS = -1;
    return platform::private_profile_string("Main", KEY, "none", FILE, 20, IOS);
  }

  test_support::ScratchDir dir_{"kavel-ini"};
  test_support::SavedEnv ini_dir_{"KAVEL_INI_DIR"};
};

TEST_F(IniLookup, ValuesDefaultsAndStatus)
{
  test_support::write_bytes(dir_ / "a.ini",
                            "; comment\n[Other]\nKEY=other\n[ main ]\n  key = 'quoted value'  \n"
                            "LONG=" +
                              std::string(30, 'x') + "\nLAST=no line end");
  struct Case {
    const char* file; // without a folder: in the ini folder
    const char* key;
    std::string value;
  };
  const Case cases[] = {
    {"a.ini", "KEY", "quoted value"},        // case and blanks ignored, one pair of quotes dropped
    {"a.ini", "LONG", std::string(20, 'x')}, // cut at the room
    {"a.ini", "LAST", "no line end"},
    {"a.ini", "MISSING", "none"},
    {"missing.ini", "KEY", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.key);
    int st = -1;
    EXPECT_EQ(lookup(c.file, c.key, st), c.value);
    EXPECT_EQ(st, ios::OK);
  }
  int st = -1;
  EXPECT_EQ(lookup((dir_ / "a.ini").string(), "KEY", st), "quoted value"); // a path as given
}

// A line past the record limit ends the lookup with the default and RECORD_TOO_LONG; an ini file
// linked to /dev/zero ends promptly instead of growing one line without end.
TEST_F(IniLookup, LinePastTheRecordLimitStops)
{
  test_support::write_bytes(
    dir_ / "long.ini", "[Main]\nA=1\nJUNK=" + std::string(platform::MAX_RECORD, 'j') + "\nB=2\n");
  int st = -1;
  EXPECT_EQ(lookup("long.ini", "A", st), "1"); // found before the long line
  EXPECT_EQ(st, ios::OK);
  EXPECT_EQ(lookup("long.ini", "B", st), "none");
  EXPECT_EQ(st, ios::RECORD_TOO_LONG);

  fs::create_symlink("/dev/zero", dir_ / "zero.ini");
  EXPECT_EQ(lookup("zero.ini", "A", st), "none");
  EXPECT_EQ(st, ios::RECORD_TOO_LONG);
}

} // namespace

} // namespace platform_sysquery_test
