// files_test.cpp: the sequential-file opener with its status words and backups, the closer,
// the name joiner, the renamer and the temporary-file name. Every test works in a fresh folder.
#include "shell/files.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/recio.h"
#include "platform/sysclock.h"
#include "platform/text.h"
#include "shell/driver/reset_process.h"
#include "shell/reset.h"
#include "shell/sysinfo.h"
#include "support/scratch.h"

namespace shell_files_test {

namespace {

namespace fs = std::filesystem;
using platform::FixedText;
using test_support::read_bytes;
using test_support::write_bytes;

class FilesTest : public ::testing::Test {
protected:
  void SetUp() override { shell::reset_process(); }
  void TearDown() override
  {
    shell::reset();
    platform::close_all_units();
  }
  test_support::ScratchDir dir_{"files"};
  test_support::WorkingDir cwd_{dir_.path()};
  test_support::SavedEnv saved_tmpdir_{"TMPDIR"};
};

TEST_F(FilesTest, NewAndPrintKeepOneBackupOfTheReplacedFile)
{
  for (const char* status : {"NEW", "PRINT"}) {
    write_bytes("RUN.LIS", "current\n");
    write_bytes("RUN.LIS.bak", "older\n");
    int ierr = -1;
    shell::OPNFIL(20, "", "RUN", ".LIS", status, "FORMATTED", ierr);
    EXPECT_EQ(ierr, 0) << status;
    EXPECT_EQ(read_bytes("RUN.LIS.bak"), "current\n") << status; // the older backup is gone
    EXPECT_TRUE(fs::exists("RUN.LIS"));
    EXPECT_EQ(fs::file_size("RUN.LIS"), 0u) << status;
    shell::CLSUNI(20, ierr);
    EXPECT_EQ(ierr, 0);
    fs::remove("RUN.LIS");
    fs::remove("RUN.LIS.bak");
  }
  int ierr = -1;
  shell::OPNFIL(20, "", "FRESH.LIS", "", "NEW", "FORMATTED", ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FALSE(fs::exists("FRESH.LIS.bak")); // nothing to keep
}

TEST_F(FilesTest, AppendNeedsTheFileAndWritesAfterItsLastRecord)
{
  int ierr = 0;
  shell::OPNFIL(21, "", "LOG", "", "APPEND", "FORMATTED", ierr);
  EXPECT_EQ(ierr, platform::ios::FILE_NOT_FOUND);
  EXPECT_FALSE(fs::exists("LOG"));

  write_bytes("LOG", "first\n");
  shell::OPNFIL(21, "", "LOG", "", "APPEND", "FORMATTED", ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(platform::write(21, "(A)", "second"), 0);
  shell::CLSUNI(21, ierr);
  EXPECT_EQ(read_bytes("LOG"), "first\nsecond\n");
}

TEST_F(FilesTest, OldAndReadOpenExistingFilesAtTheirStart)
{
  int ierr = 0;
  shell::OPNFIL(22, "", "IN", "", "READ", "FORMATTED", ierr);
  EXPECT_EQ(ierr, platform::ios::FILE_NOT_FOUND);
  shell::OPNFIL(22, "", "IN", "", "OLD", "FORMATTED", ierr);
  EXPECT_EQ(ierr, platform::ios::FILE_NOT_FOUND);

  write_bytes("IN", "line one\nline two\n");
  for (const char* status : {"READ", "OLD"}) {
    shell::OPNFIL(22, "", "IN", "", status, "FORMATTED", ierr);
    ASSERT_EQ(ierr, 0) << status;
    FixedText<8> rec;
    EXPECT_EQ(platform::read(22, "(A)", rec), 0);
    EXPECT_EQ(rec.view(), "line one");
    platform::InquireResult r;
    platform::inquire_unit(22, r);
    EXPECT_EQ(r.read_only, std::string_view(status) == "READ") << status;
    shell::CLSUNI(22, ierr);
  }
}

TEST_F(FilesTest, NameFormAndRecordLength)
{
  fs::create_directory("sub");
  int ierr = -1;
  // Parts are joined without separators, each without its trailing blanks.
  shell::OPNFIL(23, "sub/  ", "RUN    ", ".SER  ", "UNKNOWN", "FORMATTED=133", ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_TRUE(fs::exists("sub/RUN.SER"));
  platform::InquireResult r;
  platform::inquire_unit(23, r);
  EXPECT_TRUE(r.formatted);
  EXPECT_EQ(r.recl, 133);

  shell::OPNFIL(24, "", "DATA.BIN", "", "NEW", "IEEE-UNFORMATTED", ierr);
  ASSERT_EQ(ierr, 0);
  platform::inquire_unit(24, r);
  EXPECT_FALSE(r.formatted);
  shell::OPNFIL(25, "", "DATA2.BIN", "", "NEW", "UNFORMATTED", ierr);
  ASSERT_EQ(ierr, 0);
  platform::inquire_unit(25, r);
  EXPECT_FALSE(r.formatted);

  // SCRATCH ignores the name.
  shell::OPNFIL(26, "", "NAMED", "", "SCRATCH", "UNFORMATTED", ierr);
  ASSERT_EQ(ierr, 0);
  platform::inquire_unit(26, r);
  EXPECT_TRUE(r.scratch);
  EXPECT_FALSE(fs::exists("NAMED"));
}

TEST_F(FilesTest, UnknownStatusOrFormIsAnErrorAndOpensNothing)
{
  const struct {
    const char* status;
    const char* form;
  } cases[] = {
    {"new", "FORMATTED"}, // status words are upper case
    {"CREATE", "FORMATTED"},
    {"REPLACE", "FORMATTED"}, // a word of the I/O layer, not of ours
    {"NEW", "BINARY"},
  };
  for (const auto& c : cases) {
    int ierr = 0;
    shell::OPNFIL(27, "", "X.DAT", "", c.status, c.form, ierr);
    EXPECT_EQ(ierr, platform::ios::OPEN_KEYWORD_ERROR) << c.status << " " << c.form;
    EXPECT_FALSE(fs::exists("X.DAT"));
    platform::InquireResult r;
    platform::inquire_unit(27, r);
    EXPECT_FALSE(r.opened);
  }
}

TEST_F(FilesTest, PrtopnOpensFormattedAndBacksUpANewListing)
{
  write_bytes("KAVEL.LIS", "old listing\n");
  int ierr = -1;
  shell::PRTOPN(6, "", "KAVEL", ".LIS", "NEW", ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(read_bytes("KAVEL.LIS.bak"), "old listing\n");
  platform::InquireResult r;
  platform::inquire_unit(6, r);
  EXPECT_TRUE(r.formatted);
  shell::CLSUNI(6, ierr);
  // Other statuses pass unchanged: OLD makes no backup.
  shell::PRTOPN(6, "", "KAVEL", ".LIS", "OLD", ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(read_bytes("KAVEL.LIS.bak"), "old listing\n");
}

TEST_F(FilesTest, Strjn3JoinsTrimmedPartsCutAtTheOutput)
{
  FixedText<12> out("############");
  shell::STRJN3("A  ", std::string("B\0\0", 3), "C", out);
  EXPECT_EQ(out.view(), "ABC         ");
  shell::STRJN3("", "", "", out);
  EXPECT_EQ(out.view(), "            ");
  shell::STRJN3("ABCDEFGH", " IJK", "LMNOP", out); // a leading blank stays
  EXPECT_EQ(out.view(), "ABCDEFGH IJK");
}

TEST_F(FilesTest, RenfilCodes)
{
  int ierr = 0;
  shell::RENFIL("MISSING", "OTHER", ierr);
  EXPECT_EQ(ierr, 1);

  write_bytes("A", "a\n");
  write_bytes("B", "b\n");
  shell::RENFIL("A   ", "B  ", ierr); // an existing NEW is replaced
  EXPECT_EQ(ierr, 0);
  EXPECT_FALSE(fs::exists("A"));
  EXPECT_EQ(read_bytes("B"), "a\n");

  // NEW naming OLD itself, also spelt another way: the file stays, nothing to rename.
  for (const char* same : {"B", "./B  "}) {
    ierr = 99;
    shell::RENFIL("B", same, ierr);
    EXPECT_EQ(ierr, 0) << same;
    EXPECT_EQ(read_bytes("B"), "a\n") << same;
  }

  shell::RENFIL("B", "no/such/folder/B", ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(fs::exists("B"));

  const std::string long_name(256, 'x');
  shell::RENFIL(long_name, "C", ierr);
  EXPECT_EQ(ierr, -2);
  shell::RENFIL("B", long_name, ierr);
  EXPECT_EQ(ierr, -2);
  shell::RENFIL("B", std::string(255, 'y'), ierr); // 255 is allowed
  EXPECT_EQ(ierr, 0);

  const std::vector<int> words(256, 'x');
  shell::CioRenameWords(words, 256, words, 1, ierr);
  EXPECT_EQ(ierr, -2);
}

// The name TMPNAM forms for TMPDIR (nullptr: unset) and the four digits NUMBER.
std::string expected_tmpname(const char* TMPDIR, int NUMBER)
{
  FixedText<20> user;
  shell::USRNAM(user);
  std::string name = TMPDIR ? std::string(TMPDIR) + "/" : "";
  name += user.len_trim() > 0 ? std::string(user.trimmed()) : "TMP";
  FixedText<4> four;
  platform::write_internal(four.chars(), "(I4.4)", NUMBER % 10000);
  return name + std::string(four.view());
}

TEST_F(FilesTest, TmpnamIsFixedForTheRunAndReservedExclusively)
{
  const std::string tmpdir = (dir_ / "tmp/").string(); // ends in "/": the separator doubles
  fs::create_directory(tmpdir);
  ::setenv("TMPDIR", tmpdir.c_str(), 1);
  const int number = platform::process_id() & 0x7fffffff;
  const std::string first = expected_tmpname(tmpdir.c_str(), number);
  ASSERT_NE(first.find("tmp//"), std::string::npos);

  // The first name is taken by a file, the second by a link: both are passed over, and the
  // link's target is not created.
  write_bytes(first, "someone else's\n");
  const std::string second = expected_tmpname(tmpdir.c_str(), number + 1);
  fs::create_symlink(dir_ / "target", second);
  FixedText<80> name;
  shell::TMPNAM(name);
  const std::string third = expected_tmpname(tmpdir.c_str(), number + 2);
  EXPECT_EQ(name.trimmed(), third);
  EXPECT_TRUE(fs::exists(third));
  EXPECT_FALSE(fs::exists(dir_ / "target"));
  EXPECT_EQ(read_bytes(first), "someone else's\n");

  ::unsetenv("TMPDIR"); // fixed on the first call: later calls return the same name
  FixedText<80> again("x");
  shell::TMPNAM(again);
  EXPECT_EQ(again, name);

  shell::reset(); // the reserving file goes with the name
  EXPECT_FALSE(fs::exists(third));
}

TEST_F(FilesTest, TmpnamWithoutTmpdirHasNoFolderPart)
{
  ::unsetenv("TMPDIR");
  FixedText<80> name;
  shell::TMPNAM(name);
  const int number = platform::process_id() & 0x7fffffff;
  EXPECT_EQ(name.trimmed(), expected_tmpname(nullptr, number));
  EXPECT_EQ(name.trimmed().find('/'), std::string_view::npos);
  FixedText<6> shorter;
  shell::TMPNAM(shorter); // cut at the caller's length
  EXPECT_EQ(shorter.view(), name.view().substr(0, 6));
}

} // namespace

} // namespace shell_files_test
