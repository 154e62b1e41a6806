// units_open_test.cpp: the unit table: open statuses, unconnected and invalid units, duplicate
// files, inquiry by unit and by file, reopening, mixed access and record lengths.
#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/recio.h"
#include "support/scratch.h"

namespace platform_units_open_test {

namespace {

namespace fs = std::filesystem;
using platform::OpenSpec;
using platform::OpenStatus;
namespace ios = platform::ios;

using test_support::slurp;
using test_support::write_bytes;

// Each test runs in a fresh temporary directory, which is also TMPDIR for scratch files.
class Units : public test_support::FolderTest {
protected:
  // Shorthand for the specs of this file. Without further arguments the unit is formatted and has
  // record length 0; the tests of forms and of record lengths pass their own values.
  static OpenSpec spec(const std::string& file, OpenStatus st, bool formatted = true, int recl = 0)
  {
    return OpenSpec{file, st, formatted, recl};
  }
  // Counts what lies directly in the test's folder, without going into subfolders. Scratch files
  // count as well, because TMPDIR is the same folder, so a result of 0 shows that neither a named
  // file nor a scratch file was left behind.
  int entries() const
  {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_.path()))
      ++n;
    return n;
  }
};

// One row of the status table: what is there before the open, the status the open must return, and
// what is left on disk after the close. The content is compared with what slurp returns, so
// "<missing>" has to be the same text that slurp gives for an absent file.
struct OpenCase {
  OpenStatus status;
  bool exists_before;
  int ios;
  const char* content_after; // of "f.dat" after open and close; "<missing>" when absent
};

// Each of the seven statuses has two rows, without and with an existing file. The test puts
// "keep\n" into the file beforehand, so a row that ends with "keep\n" shows that the open did not
// truncate it, and one that ends with "" shows that the open created or emptied it.
constexpr OpenCase OPEN_CASES[] = {
  {OpenStatus::OLD, false, ios::FILE_NOT_FOUND, "<missing>"},
  {OpenStatus::OLD, true, ios::OK, "keep\n"},
  {OpenStatus::READ, false, ios::FILE_NOT_FOUND, "<missing>"},
  {OpenStatus::READ, true, ios::OK, "keep\n"},
  {OpenStatus::APPEND, false, ios::FILE_NOT_FOUND, "<missing>"},
  {OpenStatus::APPEND, true, ios::OK, "keep\n"},
  {OpenStatus::NEW, false, ios::OK, ""},
  {OpenStatus::NEW, true, ios::FILE_EXISTS, "keep\n"}, // the old file is left alone
  {OpenStatus::UNKNOWN, false, ios::OK, ""},
  {OpenStatus::UNKNOWN, true, ios::OK, "keep\n"},
  {OpenStatus::REPLACE, false, ios::OK, ""},
  {OpenStatus::REPLACE, true, ios::OK, ""},           // emptied
  {OpenStatus::SCRATCH, false, ios::OK, "<missing>"}, // the name is ignored
  {OpenStatus::SCRATCH, true, ios::OK, "keep\n"},
};

TEST_F(Units, OpenStatusesFollowTheStatusTable)
{
  for (const OpenCase& c : OPEN_CASES) {
    // Every row starts without the file that an earlier row may have left; removing an absent file
    // is no error.
    fs::remove("f.dat");
    if (c.exists_before)
      write_bytes("f.dat", "keep\n");
    SCOPED_TRACE(testing::Message()
                 << "status " << static_cast<int>(c.status) << ", exists " << c.exists_before);
    EXPECT_EQ(platform::open(10, spec("f.dat", c.status)), c.ios);
    platform::InquireResult r;
    // The inquiry itself succeeds whether or not the open did. The result of the open shows in
    // r.opened, which must be false after a refused open: UNKNOWN on an absent file gives true,
    // OLD on an absent file gives false.
    EXPECT_EQ(platform::inquire_unit(10, r), ios::OK);
    EXPECT_EQ(r.opened, c.ios == ios::OK);
    // This also holds for the rows whose open failed, since closing an unconnected unit returns
    // OK.
    EXPECT_EQ(platform::close(10), ios::OK);
    EXPECT_EQ(slurp("f.dat"), c.content_after);
  }
}

// Blanks after the word are ignored, but a blank before it is not: "NEW       " is accepted and "
// OLD" is refused. Lower case, an unlisted word and an empty word are refused too.
TEST_F(Units, ParseOpenStatusTakesExactUpperCaseWords)
{
  struct WordCase {
    const char* word;
    bool ok;
    OpenStatus status;
  };
  const WordCase cases[] = {
    {"OLD", true, OpenStatus::OLD},
    {"NEW       ", true, OpenStatus::NEW},
    {"SCRATCH", true, OpenStatus::SCRATCH},
    {"APPEND", true, OpenStatus::APPEND},
    {"READ", true, OpenStatus::READ},
    {"UNKNOWN", true, OpenStatus::UNKNOWN},
    {"REPLACE", true, OpenStatus::REPLACE},
    {"new", false, OpenStatus::UNKNOWN},
    {"PRINT", false, OpenStatus::UNKNOWN},
    {" OLD", false, OpenStatus::UNKNOWN},
    {"", false, OpenStatus::UNKNOWN},
  };
  for (const WordCase& c : cases) {
    OpenStatus st = OpenStatus::UNKNOWN;
    EXPECT_EQ(platform::parse_open_status(c.word, st), c.ok) << '"' << c.word << '"';
    // For a refused word the status must still be UNKNOWN, the value it was given before the call.
    EXPECT_EQ(st, c.status) << '"' << c.word << '"';
  }
}

TEST_F(Units, BlankNameIsAFileNameError)
{
  // Blanks at the end are not part of a name, so a name of four blanks has nothing left and is
  // refused as a name. The two opens below have a usable name and fail for what they find on disk.
  EXPECT_EQ(platform::open(10, spec("    ", OpenStatus::UNKNOWN)), ios::FILE_NAME_ERROR);
  EXPECT_EQ(platform::open(10, spec("./", OpenStatus::UNKNOWN)), ios::OPEN_FAILURE); // a folder
  EXPECT_EQ(platform::open(10, spec("no/such/dir/f", OpenStatus::NEW)), ios::FILE_NOT_FOUND);
  // A failed open leaves nothing behind, and NEW does not create the folders missing from its
  // path.
  EXPECT_EQ(entries(), 0);
}

// The system's reason of a failed open is kept for the message that names the file, and only
// for the open that failed in the system's call.
TEST_F(Units, OpenErrnoKeepsTheSystemsReasonOfTheLastFailedOpen)
{
  // Several rows need this file: "f.dat/g" fails with ENOTDIR because f.dat is no folder, and NEW
  // on f.dat fails with EEXIST because it is already there.
  write_bytes("f.dat", "keep\n");
  struct Case {
    const char* file;
    OpenStatus status;
    int ios;
    int err;
  };
  // The order of the rows matters. The successful READ comes straight after the open that failed
  // with EEXIST and expects 0, which shows that a successful open clears the reason kept from the
  // one before.
  const Case cases[] = {
    {"no/such/dir/f", OpenStatus::NEW, ios::FILE_NOT_FOUND, ENOENT},
    {"f.dat/g", OpenStatus::UNKNOWN, ios::FILE_NAME_ERROR, ENOTDIR}, // a file for a folder
    {"./", OpenStatus::READ, ios::OPEN_FAILURE, EISDIR},
    {"f.dat", OpenStatus::NEW, ios::FILE_EXISTS, EEXIST},
    {"f.dat", OpenStatus::READ, ios::OK, 0},
    {"f.dat", OpenStatus::SCRATCH, ios::OK, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::open(10, spec(c.file, c.status)), c.ios) << c.file;
    EXPECT_EQ(platform::open_errno(), c.err) << c.file;
    // Done in every row, connected or not, so that the next open starts from an unconnected unit.
    platform::close(10);
  }
  // A blank name is refused before any call: no reason of the system.
  EXPECT_EQ(platform::open(10, spec("    ", OpenStatus::NEW)), ios::FILE_NAME_ERROR);
  EXPECT_EQ(platform::open_errno(), 0);
}

TEST_F(Units, TrailingBlanksAreNotPartOfTheName)
{
  // The name is padded here and read back below as plain "f.dat", which finds the file only if the
  // padding was dropped before it was created.
  ASSERT_EQ(platform::open(10, spec("f.dat     ", OpenStatus::NEW)), ios::OK);
  EXPECT_EQ(platform::write_record(10, "X"), ios::OK);
  EXPECT_EQ(platform::close(10), ios::OK);
  EXPECT_EQ(slurp("f.dat"), "X\n");
}

TEST_F(Units, UnconnectedAndInvalidUnitsGiveStatusesAndMakeNoFile)
{
  std::string rec;
  int word = 0;
  // An unformatted record is passed as a list of byte ranges; here both lists have one item, the
  // bytes of the same int.
  const platform::Bytes out[] = {platform::as_bytes_of(word)};
  const platform::MutBytes in[] = {platform::as_mut_bytes_of(word)};
  // Zero and a large number such as 99999 are valid unit numbers that merely have no connection,
  // so they give OPEN_REQUIRED. The negative numbers further down give INVALID_UNIT instead, even
  // from close.
  for (int unit : {17, 0, 99999}) {
    SCOPED_TRACE(unit);
    EXPECT_EQ(platform::write_record(unit, "X"), ios::OPEN_REQUIRED);
    EXPECT_EQ(platform::read_record(unit, rec), ios::OPEN_REQUIRED);
    EXPECT_EQ(platform::write_unformatted(unit, out), ios::OPEN_REQUIRED);
    EXPECT_EQ(platform::read_unformatted(unit, in), ios::OPEN_REQUIRED);
    EXPECT_EQ(platform::rewind(unit), ios::OPEN_REQUIRED);
    EXPECT_EQ(platform::backspace(unit), ios::OPEN_REQUIRED);
    EXPECT_EQ(platform::endfile(unit), ios::OPEN_REQUIRED);
    EXPECT_EQ(platform::close(unit), ios::OK); // closing an unconnected unit is no error
  }
  EXPECT_EQ(entries(), 0); // never an implicit file
  for (int unit : {-3, -100}) {
    SCOPED_TRACE(unit);
    EXPECT_EQ(platform::open(unit, spec("f.dat", OpenStatus::UNKNOWN)), ios::INVALID_UNIT);
    EXPECT_EQ(platform::write_record(unit, "X"), ios::INVALID_UNIT);
    EXPECT_EQ(platform::read_record(unit, rec), ios::INVALID_UNIT);
    EXPECT_EQ(platform::close(unit), ios::INVALID_UNIT);
    platform::InquireResult r;
    // Asking about an invalid unit is no error: the answer is that the unit does not exist.
    EXPECT_EQ(platform::inquire_unit(unit, r), ios::OK);
    EXPECT_FALSE(r.exists);
  }
  // The standard-output and standard-error units are never reconnected nor closed.
  EXPECT_EQ(platform::open(platform::UNIT_STAR, spec("f.dat", OpenStatus::UNKNOWN)),
            ios::INVALID_UNIT);
  EXPECT_EQ(platform::open(platform::UNIT_STDERR, spec("f.dat", OpenStatus::UNKNOWN)),
            ios::INVALID_UNIT);
  // The close returns OK but does nothing to the connection, as the inquiry after it shows by
  // still reporting the unit as opened.
  EXPECT_EQ(platform::close(platform::UNIT_STAR), ios::OK);
  platform::InquireResult r;
  EXPECT_EQ(platform::inquire_unit(platform::UNIT_STAR, r), ios::OK);
  EXPECT_TRUE(r.opened);
  EXPECT_EQ(entries(), 0);
}

TEST_F(Units, StandardUnitsAreConnectedUntilClosed)
{
  platform::InquireResult r;
  // Both are connected without any open, and their empty name tells them apart from units
  // connected to a named file.
  for (int unit : {5, 6}) {
    EXPECT_EQ(platform::inquire_unit(unit, r), ios::OK);
    EXPECT_TRUE(r.opened) << unit;
    EXPECT_EQ(r.name, "") << unit;
  }
  std::string rec;
  EXPECT_EQ(platform::write_record(5, "X"), ios::WRITE_TO_READONLY); // standard input
  EXPECT_EQ(platform::read_record(6, rec), 612);                     // standard output
  EXPECT_EQ(platform::close(6), ios::OK);
  EXPECT_EQ(platform::write_record(6, "X"), ios::OPEN_REQUIRED);
  // An open connects 6 to a file; its close leaves 6 unconnected, not back on standard output.
  ASSERT_EQ(platform::open(6, spec("list.lis", OpenStatus::NEW)), ios::OK);
  EXPECT_EQ(platform::write_record(6, "1LINE"), ios::OK);
  EXPECT_EQ(platform::close(6), ios::OK);
  EXPECT_EQ(slurp("list.lis"), "1LINE\n");
  EXPECT_EQ(platform::write_record(6, "X"), ios::OPEN_REQUIRED);
  platform::close_all_units(); // back to the start state
  EXPECT_EQ(platform::inquire_unit(6, r), ios::OK);
  EXPECT_TRUE(r.opened);
}

TEST_F(Units, ReadOnlyUnitRefusesWrites)
{
  write_bytes("in.dat", "CARD1\nCARD2\n");
  ASSERT_EQ(platform::open(10, spec("in.dat", OpenStatus::READ)), ios::OK);
  std::string rec;
  // Reading CARD1 first puts the unit in the middle of the file. Had the refused write or end-file
  // moved the position, the next read would not give CARD2.
  EXPECT_EQ(platform::read_record(10, rec), ios::OK);
  EXPECT_EQ(platform::write_record(10, "X"), ios::WRITE_TO_READONLY);
  // An end-file cuts the file off at the current position, so it counts as a write; here it would
  // have dropped CARD2.
  EXPECT_EQ(platform::endfile(10), ios::WRITE_TO_READONLY);
  EXPECT_EQ(platform::read_record(10, rec), ios::OK); // the position was not disturbed
  EXPECT_EQ(rec, "CARD2");
  platform::InquireResult r;
  EXPECT_EQ(platform::inquire_unit(10, r), ios::OK);
  EXPECT_TRUE(r.read_only);
  EXPECT_EQ(platform::close(10), ios::OK);
  EXPECT_EQ(slurp("in.dat"), "CARD1\nCARD2\n");
}

TEST_F(Units, FilesWithoutWritePermission)
{
  if (::geteuid() == 0)
    GTEST_SKIP() << "root is not held back by file permissions";
  write_bytes("ro.dat", "R1\n");
  // This replaces all permission bits, so the owner can read the file and nobody can write it.
  fs::permissions("ro.dat", fs::perms::owner_read);
  // OLD and UNKNOWN still open such a file, for reading only.
  for (OpenStatus st : {OpenStatus::OLD, OpenStatus::UNKNOWN}) {
    ASSERT_EQ(platform::open(10, spec("ro.dat", st)), ios::OK);
    std::string rec;
    EXPECT_EQ(platform::read_record(10, rec), ios::OK);
    EXPECT_EQ(platform::write_record(10, "X"), ios::WRITE_TO_READONLY);
    EXPECT_EQ(platform::close(10), ios::OK);
  }
  // APPEND and REPLACE have to write, so they do not fall back to reading as OLD and UNKNOWN do.
  // The refused REPLACE must not have emptied the file either, which the content check after it
  // confirms.
  EXPECT_EQ(platform::open(10, spec("ro.dat", OpenStatus::APPEND)), ios::ACCESS_NOT_ALLOWED);
  EXPECT_EQ(platform::open(10, spec("ro.dat", OpenStatus::REPLACE)), ios::ACCESS_NOT_ALLOWED);
  EXPECT_EQ(slurp("ro.dat"), "R1\n");
  fs::create_directory("locked");
  // The folder can still be listed and entered, but without write permission no entry can be added
  // to it, so NEW fails there.
  fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(platform::open(10, spec("locked/new.dat", OpenStatus::NEW)), ios::ACCESS_NOT_ALLOWED);
  // Deleting entries needs write permission on their folder, so it is given back before the test
  // ends.
  fs::permissions("locked", fs::perms::owner_all);
}

TEST_F(Units, SameFileUnderAnotherSpellingIsFoundAndCannotOpenTwice)
{
  write_bytes("a.dat", "");
  fs::create_directory("sub");
  // The target of a symbolic link is taken from the folder of the link, so "../a.dat" in sub leads
  // to the a.dat beside sub.
  fs::create_symlink("../a.dat", "sub/link.dat");
  ASSERT_EQ(platform::open(10, spec("a.dat", OpenStatus::OLD, true, 132)), ios::OK);
  // The four spellings differ as text but lead to one file, so comparing names as they were given
  // would miss three of them. The unit and record length in the answer must be those of the
  // connection on unit 10.
  for (const char* name : {"a.dat", "./a.dat", "sub/../a.dat", "sub/link.dat"}) {
    SCOPED_TRACE(name);
    platform::InquireResult r;
    EXPECT_EQ(platform::inquire_file(name, r), ios::OK);
    EXPECT_TRUE(r.exists);
    EXPECT_TRUE(r.opened);
    EXPECT_EQ(r.unit, 10);
    EXPECT_EQ(r.recl, 132);
    EXPECT_EQ(platform::open(11, spec(name, OpenStatus::OLD)), ios::DUPLICATE_FILE);
    // REPLACE empties an existing file, so it has to be refused before it touches one that another
    // unit has open.
    EXPECT_EQ(platform::open(11, spec(name, OpenStatus::REPLACE)), ios::DUPLICATE_FILE);
  }
  platform::InquireResult r;
  EXPECT_EQ(platform::inquire_file("missing.dat", r), ios::OK);
  EXPECT_FALSE(r.exists);
  EXPECT_FALSE(r.opened);
  // No unit is connected to the file, which the inquiry reports as -1, since 0 is a valid unit
  // number.
  EXPECT_EQ(r.unit, -1);
  write_bytes("b.dat", "");
  EXPECT_EQ(platform::inquire_file("b.dat", r), ios::OK);
  EXPECT_TRUE(r.exists);
  EXPECT_FALSE(r.opened);
}

TEST_F(Units, ReopenOfTheSameFileKeepsTheConnection)
{
  ASSERT_EQ(platform::open(10, spec("a.dat", OpenStatus::NEW)), ios::OK);
  EXPECT_EQ(platform::write_record(10, "ONE"), ios::OK);
  // Same file, same form, another spelling: kept with its position (not rewound, not truncated).
  EXPECT_EQ(platform::open(10, spec("./a.dat", OpenStatus::OLD)), ios::OK);
  // The record must land after ONE. A rewound or truncated file would hold "TWO\n" alone in the
  // check below.
  EXPECT_EQ(platform::write_record(10, "TWO"), ios::OK);
  // Another file: the first one is closed (written out) first.
  EXPECT_EQ(platform::open(10, spec("b.dat", OpenStatus::NEW)), ios::OK);
  // There is no flush or close of a.dat in this test, so its records are complete here because
  // opening b.dat on the same unit closed it.
  EXPECT_EQ(slurp("a.dat"), "ONE\nTWO\n");
  platform::InquireResult r;
  EXPECT_EQ(platform::inquire_file("a.dat", r), ios::OK);
  EXPECT_FALSE(r.opened);
  // A failing open leaves the unit unconnected.
  EXPECT_EQ(platform::open(10, spec("missing.dat", OpenStatus::OLD)), ios::FILE_NOT_FOUND);
  // The unit was connected to b.dat before the failed open. That connection is gone as well, so a
  // caller cannot go on writing to the old file after a failed open.
  EXPECT_EQ(platform::write_record(10, "X"), ios::OPEN_REQUIRED);
}

TEST_F(Units, FormattedAndUnformattedTransfersDoNotMix)
{
  ASSERT_EQ(platform::open(10, spec("f.dat", OpenStatus::NEW, true)), ios::OK);
  ASSERT_EQ(platform::open(11, spec("u.dat", OpenStatus::NEW, false)), ios::OK);
  int word = 7;
  const platform::Bytes out[] = {platform::as_bytes_of(word)};
  const platform::MutBytes in[] = {platform::as_mut_bytes_of(word)};
  std::string rec;
  EXPECT_EQ(platform::write_unformatted(10, out), ios::MIXED_ACCESS);
  EXPECT_EQ(platform::read_unformatted(10, in), ios::MIXED_ACCESS);
  EXPECT_EQ(platform::write_record(11, "X"), ios::MIXED_ACCESS);
  EXPECT_EQ(platform::read_record(11, rec), ios::MIXED_ACCESS);
  // Unit 6 was not opened here; as standard output it is a formatted unit and refuses unformatted
  // records like any other.
  EXPECT_EQ(platform::write_unformatted(6, out), ios::MIXED_ACCESS);
  // Reopening the same file in the other form is a new connection in that form.
  EXPECT_EQ(platform::open(10, spec("f.dat", OpenStatus::OLD, false)), ios::OK);
  EXPECT_EQ(platform::write_unformatted(10, out), ios::OK);
}

TEST_F(Units, RecordLengthCutsLongerRecords)
{
  ASSERT_EQ(platform::open(10, spec("r.lis", OpenStatus::NEW, true, 10)), ios::OK);
  // A record of exactly the record length fits, as the line end is not counted. The next one has
  // 15 characters: its first 10 are written as a line and ABCDE is dropped, with RECORD_OVERFLOW
  // as the only sign of it. The unit stays usable for the record after that.
  EXPECT_EQ(platform::write_record(10, "0123456789"), ios::OK);
  EXPECT_EQ(platform::write_record(10, "0123456789ABCDE"), ios::RECORD_OVERFLOW);
  EXPECT_EQ(platform::write_record(10, "short"), ios::OK);
  EXPECT_EQ(platform::close(10), ios::OK);
  // What fits is written, so the listing keeps the line's start.
  EXPECT_EQ(slurp("r.lis"), "0123456789\n0123456789\nshort\n");
  // A negative record length is refused although the file exists and could be opened.
  EXPECT_EQ(platform::open(10, spec("r.lis", OpenStatus::OLD, true, -1)), ios::OPEN_KEYWORD_ERROR);
}

TEST_F(Units, ScratchFileLivesUntilClose)
{
  ASSERT_EQ(platform::open(12, spec("ignored", OpenStatus::SCRATCH)), ios::OK);
  ASSERT_EQ(platform::open(13, spec("", OpenStatus::SCRATCH, false)), ios::OK);
  // The inquiries come while the units are open, because the names are needed after the close to
  // check that the files are gone.
  platform::InquireResult r12, r13;
  ASSERT_EQ(platform::inquire_unit(12, r12), ios::OK);
  ASSERT_EQ(platform::inquire_unit(13, r13), ios::OK);
  EXPECT_TRUE(r12.scratch);
  EXPECT_FALSE(r13.formatted);
  EXPECT_NE(r12.name, r13.name);                            // each scratch file is its own
  EXPECT_EQ(fs::path(r12.name).parent_path(), dir_.path()); // in TMPDIR
  EXPECT_TRUE(fs::exists(r12.name));
  EXPECT_FALSE(fs::exists("ignored"));
  EXPECT_EQ(platform::write_record(12, "WORK"), ios::OK);
  EXPECT_EQ(platform::rewind(12), ios::OK);
  std::string rec;
  EXPECT_EQ(platform::read_record(12, rec), ios::OK);
  EXPECT_EQ(rec, "WORK");
  EXPECT_EQ(platform::close(12), ios::OK);
  EXPECT_FALSE(fs::exists(r12.name));
  // Unit 13 has not been closed by itself, so its file is removed by this call.
  platform::close_all_units(); // also removes those still open
  EXPECT_FALSE(fs::exists(r13.name));
  EXPECT_EQ(entries(), 0);
}

TEST_F(Units, CloseWithDeleteRemovesTheFile)
{
  ASSERT_EQ(platform::open(10, spec("gone.dat", OpenStatus::NEW)), ios::OK);
  // The second argument asks for the deletion; the closes without it in the other tests keep a
  // named file.
  EXPECT_EQ(platform::close(10, true), ios::OK);
  EXPECT_FALSE(fs::exists("gone.dat"));
}

} // namespace

} // namespace platform_units_open_test
