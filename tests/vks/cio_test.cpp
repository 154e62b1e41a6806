// cio_test.cpp: the file primitives: opening by mode code with its results, word transfers at
// word addresses (beyond 4 GiB too) with byte reversal, commit and close, the rename result
// codes, memory blocks, the system's message texts, and the faults tests feign.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "support/case_names.h"
#include "vks/cio.h"
#include "vks_support.h"

namespace vks_cio_test {

namespace {

using test_support::read_bytes;
using test_support::write_bytes;
using vks_test::word_bytes;

// Fixture of the tests below. Handles opened through its two open helpers are remembered and
// closed in TearDown, so a test that leaves early through a failed ASSERT still gives its
// descriptors back.
class Cio : public vks_test::FileSystemTest {
protected:
  // Opens NAME by MODE; the handle (negative on failure), with ERRNO and LENGTH.
  int open(int MODE, const std::string& NAME, int& ERRNO, std::int64_t& LENGTH)
  {
    int handle = 0;
    vks::CioOpen(MODE, ERRNO, handle, LENGTH, NAME);
    // A failed open has a negative handle and leaves nothing to close, so only real handles are
    // kept.
    if (handle >= 0)
      opened_.push_back(handle);
    return handle;
  }
  int open(int MODE, const std::string& NAME)
  {
    int err = 0;
    std::int64_t length = 0;
    return open(MODE, NAME, err, length);
  }
  void TearDown() override
  {
    // The system's close is called directly, which keeps CioClose and its feigned faults out of
    // the cleanup. A number closed and opened again within a test is listed twice; its second
    // close is the EBADF case.
    for (int h : opened_)
      ::close(h); // those a test closed already give EBADF, harmlessly
    FileSystemTest::TearDown();
  }
  std::vector<int> opened_;
};

// ------------------------------------------------------------------------------------------
// Opening

struct OpenCase {
  const char* name;
  int mode;
  bool exists;     // the file is there before (10 bytes)
  int handle_sign; // 1 a handle, -1 a failure
  // Compared only when handle_sign is -1; a successful open must report 0.
  int err;         // errno of a failure
  // In whole words of 4 bytes, and compared only for a successful open: 10 bytes give 2, the last
  // two bytes not counting.
  std::int64_t length;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name instead of as
// raw bytes.
void PrintTo(const OpenCase& c, std::ostream* os)
{
  *os << c.name;
}

class CioOpenModes
  : public Cio
  , public ::testing::WithParamInterface<OpenCase> {};

TEST_P(CioOpenModes, HandleErrnoAndLength)
{
  const OpenCase c = GetParam();
  if (c.exists)
    write_bytes(file("F.DAT"), "0123456789"); // 10 bytes: 2 whole words
  // Neither -1 is an expected result, so a value the open did not store cannot pass for the right
  // one.
  int err = -1;
  std::int64_t length = -1;
  const int h = open(c.mode, "F.DAT   ", err, length); // trailing blanks are cut
  if (c.handle_sign > 0) {
    EXPECT_GE(h, 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(length, c.length);
  } else {
    EXPECT_LT(h, 0);
    EXPECT_EQ(err, c.err);
  }
}

// NEW and SCRATCH both fail with EEXIST on an existing file rather than take it over, while
// UNKNOWN accepts either state. Code 4 is refused with EINVAL before the missing file could give
// ENOENT.
INSTANTIATE_TEST_SUITE_P(
  Modes,
  CioOpenModes,
  ::testing::Values(OpenCase{"NewOnMissing", vks::CIO_NEW, false, 1, 0, 0},
                    OpenCase{"NewOnExisting", vks::CIO_NEW, true, -1, EEXIST, 0},
                    OpenCase{"OldOnMissing", vks::CIO_OLD, false, -1, ENOENT, 0},
                    OpenCase{"OldTenBytesIsTwoWords", vks::CIO_OLD, true, 1, 0, 2},
                    OpenCase{"UnknownOnMissing", vks::CIO_UNKNOWN, false, 1, 0, 0},
                    OpenCase{"UnknownOnExisting", vks::CIO_UNKNOWN, true, 1, 0, 2},
                    OpenCase{"ReadOnExisting", vks::CIO_READ, true, 1, 0, 2},
                    OpenCase{"ReadOnMissing", vks::CIO_READ, false, -1, ENOENT, 0},
                    OpenCase{"ScratchOnExisting", vks::CIO_SCRATCH, true, -1, EEXIST, 0},
                    OpenCase{"CodeFourRefused", 4, false, -1, EINVAL, 0}),
  test_support::CaseName());

TEST_F(Cio, ScratchFileIsTheOwnersAndGoneFromTheFolderAtOnce)
{
  const int h = open(vks::CIO_SCRATCH, "SCR0011");
  ASSERT_GE(h, 0);
  EXPECT_FALSE(std::filesystem::exists(file("SCR0011")));
  // The name is already gone from the folder, so the mode can only be asked through the handle.
  // The mask 0777 drops the file-type bits.
  struct stat st {};
  ASSERT_EQ(::fstat(h, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::vector<int> w = {7, 8, 9};
  int err = 0, moved = 0;
  vks::CioTransfer(h, 1, 0, 3, w, err, moved);
  EXPECT_EQ(moved, 3); // usable all the same
}

TEST_F(Cio, NamedFilesKeepReadWriteForEverybodyUnderTheUmask)
{
  // A fixed umask makes the result predictable: 0666 without the bits of 022 is 0644. The umask
  // belongs to the whole process, so it is put back before the first assertion that could leave
  // the test.
  const mode_t old = ::umask(022);
  const int h = open(vks::CIO_NEW, "N.DAT");
  ::umask(old);
  ASSERT_GE(h, 0);
  struct stat st {};
  ASSERT_EQ(::stat(file("N.DAT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(Cio, PathLengthLimitIs512AfterTrailingBlanks)
{
  // A path of exactly 512 characters: the folder, then sub-folders, then the file name.
  std::string path = dir_.string();
  // Each round adds 101 characters and stops once at most 200 are left for the last name, which
  // keeps that name under the usual limit of 255. A folder of 40 characters grows to 141, 242 and
  // 343, and the file name then takes 512 - 343 - 1 = 168.
  while (path.size() + 1 + 200 < 512) {
    path += "/" + std::string(100, 'd');
    std::filesystem::create_directory(path);
  }
  path += "/" + std::string(512 - path.size() - 1, 'f');
  ASSERT_EQ(path.size(), 512u);
  int err = -1;
  std::int64_t length = -1;
  // The argument is 516 characters long, but the limit applies to the 512 left when the blanks are
  // cut.
  EXPECT_GE(open(vks::CIO_UNKNOWN, path + "    ", err, length), 0);
  EXPECT_TRUE(std::filesystem::exists(path));

  // One character is dropped and two are added: 512 - 1 + 2 = 513.
  const std::string longer = path.substr(0, path.size() - 1) + "gg"; // 513 characters
  err = -1;
  EXPECT_EQ(open(vks::CIO_UNKNOWN, longer, err, length), -1);
  EXPECT_EQ(err, 0);
  EXPECT_FALSE(std::filesystem::exists(longer)); // the system was never asked
}

TEST_F(Cio, NamesTheSystemWouldReadOtherwiseAreRefused)
{
  int err = 0;
  std::int64_t length = 0;
  // The explicit length 3 keeps the NUL inside the string. Passed on as a C string, the name would
  // end there and the file "A" would be created.
  EXPECT_EQ(open(vks::CIO_UNKNOWN, std::string("A\0B", 3), err, length), -1);
  EXPECT_EQ(err, EINVAL);
  EXPECT_FALSE(std::filesystem::exists(file("A")));
  std::filesystem::create_directory(file("D"));
  // POSIX lets a directory be opened for reading, so this refusal has to come from a check beyond
  // the plain open.
  EXPECT_EQ(open(vks::CIO_READ, "D", err, length), -1);
  EXPECT_EQ(err, EISDIR);
}

// ------------------------------------------------------------------------------------------
// Transfers

TEST_F(Cio, ReadsWholeWordsUpToTheEnd)
{
  write_bytes(file("F.DAT"), "0123456789");
  const int h = open(vks::CIO_OLD, "F.DAT");
  std::vector<int> w(3, -1);
  int err = -1, moved = -1;
  vks::CioTransfer(h, 0, 0, 3, w, err, moved);
  EXPECT_EQ(moved, 2); // the two bytes after word 2 are no word
  EXPECT_EQ(err, 0);
  EXPECT_EQ(w[0], vks_test::chars_word("0123"));
  // Word 3 starts at byte 12, past the 10 bytes of the file. The end of the data shows as 0 words
  // moved, a failure as -1.
  vks::CioTransfer(h, 0, 3, 1, w, err, moved);
  EXPECT_EQ(moved, 0); // at the end
}

TEST_F(Cio, SwapFlagReversesEveryWordRead)
{
  write_bytes(file("S.DAT"), std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
  const int h = open(vks::CIO_READ, "S.DAT");
  vks::CioSetSwap(h, 1);
  std::vector<int> w(2, 0);
  int err = 0, moved = 0;
  vks::CioTransfer(h, 0, 0, 2, w, err, moved);
  ASSERT_EQ(moved, 2);
  // Comparing bytes instead of int values keeps the expectation independent of the machine's own
  // byte order.
  unsigned char b[8];
  std::memcpy(b, w.data(), 8);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b), 8),
            std::string("\x04\x03\x02\x01\x08\x07\x06\x05", 8));
  vks::CioSetSwap(h, 0);
  vks::CioTransfer(h, 0, 0, 1, w, err, moved);
  std::memcpy(b, w.data(), 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b), 4), std::string("\x01\x02\x03\x04", 4));
}

TEST_F(Cio, NoWriteThroughASwappedHandleAndTheWordsStay)
{
  const int h = open(vks::CIO_UNKNOWN, "S.DAT");
  vks::CioSetSwap(h, 1);
  // The four bytes differ, so a reversal made in the caller's buffer before the refusal would show
  // as 0x04030201.
  std::vector<int> w = {0x01020304};
  int err = 0, moved = 0;
  vks::CioTransfer(h, 1, 0, 1, w, err, moved);
  EXPECT_EQ(moved, -1);
  EXPECT_EQ(err, EBADF);
  EXPECT_EQ(w[0], 0x01020304);
  EXPECT_EQ(read_bytes(file("S.DAT")), "");
  // A new open of the same descriptor number starts unflagged.
  int ce = 0, cr = 0;
  vks::CioClose(h, ce, cr);
  // POSIX hands out the lowest free descriptor number, so this open normally gets the one just
  // closed, and with it any flag still kept under that number.
  const int h2 = open(vks::CIO_OLD, "S.DAT");
  EXPECT_EQ(vks::cio_swap_flag(h2), 0);
}

TEST_F(Cio, WordAddressesBeyondFourGigabytesInASparseFile)
{
  const int h = open(vks::CIO_NEW, "BIG.DAT");
  ASSERT_GE(h, 0);
  // Word 600 000 000 is byte 2.4e9 (past 2**31), word 1 100 000 000 byte 4.4e9 (past 2**32).
  const std::int64_t addrs[] = {0, 600000000, 1100000000};
  for (const std::int64_t a : addrs) {
    std::vector<int> w = {static_cast<int>(a % 1000), -7, 123456789};
    int err = 0, moved = 0;
    vks::CioTransfer(h, 1, a, 3, w, err, moved);
    ASSERT_EQ(moved, 3) << "errno " << err << " at word " << a;
  }
  for (const std::int64_t a : addrs) {
    std::vector<int> r(3, 0);
    int err = 0, moved = 0;
    vks::CioTransfer(h, 0, a, 3, r, err, moved);
    ASSERT_EQ(moved, 3);
    EXPECT_EQ(r, (std::vector<int>{static_cast<int>(a % 1000), -7, 123456789})) << a;
  }
  int err = 0;
  std::int64_t length = 0;
  int ce = 0, cr = 0;
  vks::CioClose(h, ce, cr);
  open(vks::CIO_READ, "BIG.DAT", err, length);
  // The last write began at word 1100000000 and put down 3 words, so the file ends at word
  // 1100000003.
  EXPECT_EQ(length, 1100000003);
}

TEST_F(Cio, BadAddressesAndHandlesFailWithErrno)
{
  std::vector<int> w(1, 0);
  int err = 0, moved = 0;
  vks::CioTransfer(-1, 0, 0, 1, w, err, moved);
  EXPECT_EQ(moved, -1);
  EXPECT_EQ(err, EBADF);
  const int h = open(vks::CIO_UNKNOWN, "F.DAT");
  // The handle is valid here, so EINVAL can only come from the address in front of the file's
  // start.
  vks::CioTransfer(h, 1, -1024, 1, w, err, moved);
  EXPECT_EQ(moved, -1);
  EXPECT_EQ(err, EINVAL);
  int result = 0;
  vks::CioCommit(-1, err, result);
  EXPECT_LT(result, 0);
  EXPECT_EQ(err, EBADF);
  vks::CioClose(-1, err, result);
  EXPECT_LT(result, 0);
  EXPECT_EQ(err, EBADF);
  // The same handle still commits and closes without error after its refused transfer.
  vks::CioCommit(h, err, result);
  EXPECT_EQ(result, 0);
  vks::CioClose(h, err, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(err, 0);
}

// ------------------------------------------------------------------------------------------
// Faults: retried or reported, never lost

TEST_F(Cio, ShortWritesAndInterruptedReadsAreContinued)
{
  const int h = open(vks::CIO_UNKNOWN, "F.DAT");
  std::vector<int> w(1000);
  // All the values differ, so a transfer continued from the wrong word would show in the
  // comparison.
  for (int i = 0; i < 1000; ++i)
    w[static_cast<std::size_t>(i)] = i * 3;
  // The first write is cut short and the first read interrupted. The caller must still see one
  // complete transfer of 1000 words each way.
  vks::set_cio_faults({.short_write = 1, .interrupt_read = 1});
  int err = 0, moved = 0;
  vks::CioTransfer(h, 1, 8, 1000, w, err, moved);
  EXPECT_EQ(moved, 1000);
  std::vector<int> r(1000, -1);
  vks::CioTransfer(h, 0, 8, 1000, r, err, moved);
  EXPECT_EQ(moved, 1000);
  EXPECT_EQ(r, w);
}

struct WriteFaultCase {
  const char* name;
  // Used twice: as the errno the feigned write fails with and as the one CioTransfer must hand
  // back.
  int err;
};

void PrintTo(const WriteFaultCase& C, std::ostream* OS)
{
  *OS << C.name;
}

class CioWriteFaults
  : public Cio
  , public ::testing::WithParamInterface<WriteFaultCase> {};

TEST_P(CioWriteFaults, FailingWriteReportsItsErrno)
{
  const int h = open(vks::CIO_UNKNOWN, "F.DAT");
  std::vector<int> w = {1, 2};
  // The number counts writes from here on: with 2, the first passes and the second fails.
  vks::set_cio_faults({.fail_write = 2, .write_errno = GetParam().err});
  int err = 0, moved = 0;
  vks::CioTransfer(h, 1, 0, 2, w, err, moved); // the first write passes
  EXPECT_EQ(moved, 2);
  vks::CioTransfer(h, 1, 2, 2, w, err, moved);
  EXPECT_EQ(moved, -1);
  EXPECT_EQ(err, GetParam().err);
  // Repeating the same write at the same address succeeds, so a failure leaves the handle usable.
  vks::CioTransfer(h, 1, 2, 2, w, err, moved); // the fault came once
  EXPECT_EQ(moved, 2);
}

INSTANTIATE_TEST_SUITE_P(Errors,
                         CioWriteFaults,
                         ::testing::Values(WriteFaultCase{"EIO", EIO},
                                           WriteFaultCase{"ENOSPC", ENOSPC},
                                           WriteFaultCase{"EDQUOT", EDQUOT},
                                           WriteFaultCase{"EFBIG", EFBIG}),
                         test_support::CaseName());

TEST_F(Cio, FailingSyncAndCloseAreReported)
{
  const int h = open(vks::CIO_UNKNOWN, "F.DAT");
  vks::set_cio_faults({.fail_sync = 1, .fail_close = 1});
  int err = 0, result = 0;
  vks::CioCommit(h, err, result);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(err, EIO);
  // Whatever state the feigned failure leaves the descriptor in, TearDown either closes it or gets
  // EBADF.
  vks::CioClose(h, err, result);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(err, EIO);
}

// ------------------------------------------------------------------------------------------
// Rename

TEST_F(Cio, RenameResultCodes)
{
  int err = -1, result = -1;
  write_bytes(file("OLD"), "old");
  write_bytes(file("NEW"), "new");
  vks::CioRename("OLD  ", "NEW  ", err, result); // an existing new name is replaced
  EXPECT_EQ(result, 0);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(read_bytes(file("NEW")), "old");
  EXPECT_FALSE(std::filesystem::exists(file("OLD")));

  // Result 1 sets a missing old file apart from success (0) and from the negative failures, and
  // errno stays 0.
  vks::CioRename("OLD", "NEW", err, result); // no old file: the new one stays
  EXPECT_EQ(result, 1);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(read_bytes(file("NEW")), "old");

  std::filesystem::create_directory(file("DIR"));
  // The file inside keeps the directory from being removed or replaced.
  write_bytes(file("DIR") / "x", "x");
  vks::CioRename("NEW", "DIR", err, result); // the new name cannot be removed
  EXPECT_EQ(result, -16);
  // Only a nonzero errno is asked for, since POSIX allows either EEXIST or ENOTEMPTY for a
  // directory that is not empty.
  EXPECT_NE(err, 0);

  // One character above the limit of 512, tried for each of the two names in turn. As with the
  // open, errno 0 goes with the refusal.
  vks::CioRename(std::string(513, 'a'), "NEW", err, result);
  EXPECT_EQ(result, -17);
  EXPECT_EQ(err, 0);
  vks::CioRename("NEW", std::string(513, 'a'), err, result);
  EXPECT_EQ(result, -17);

  std::filesystem::create_directory(file("SUB"));
  // SUB exists but SUB/none does not, hence ENOENT. NEW must have survived the refusals above, or
  // the result would be 1.
  vks::CioRename("NEW", "SUB/none/NEW", err, result); // the rename itself fails
  EXPECT_LT(result, 0);
  EXPECT_EQ(err, ENOENT);
}

TEST_F(Cio, RenameRefusesAFileNotWritable)
{
  if (::geteuid() == 0)
    GTEST_SKIP() << "the super-user may write every file: no file is not writable";
  write_bytes(file("RO"), "ro");
  std::filesystem::permissions(file("RO"), std::filesystem::perms::owner_read);
  int err = 0, result = 0;
  // On POSIX a rename needs write permission on the folder, not on the file, so the system itself
  // would allow this one. Code -18 comes from a separate check of the file.
  vks::CioRename("RO", "RO.bak", err, result);
  EXPECT_EQ(result, -18);
  EXPECT_EQ(err, EACCES);
  EXPECT_TRUE(std::filesystem::exists(file("RO")));
}

// ------------------------------------------------------------------------------------------
// Memory blocks and message texts

TEST_F(Cio, MemoryBlocksAreOffsetsFromTheBase)
{
  const std::vector<int> base(4, 0);
  std::int64_t offset = 0;
  // 64 bytes hold 16 ints, so index 15 below is the last one. An offset of 0 stands for no block.
  vks::CioAlloc(64, base.data(), offset);
  ASSERT_NE(offset, 0);
  int* block = static_cast<int*>(vks::cio_block(base.data(), offset));
  block[15] = 42; // the whole block is there
  EXPECT_EQ(block[15], 42);
  vks::CioFree(base.data(), offset);
  // The offset is set back to 0 by the free, which is what makes the repeated free at the end
  // harmless.
  EXPECT_EQ(offset, 0);
  vks::CioAlloc(-1, base.data(), offset);
  EXPECT_EQ(offset, 0);
  vks::CioFree(base.data(), offset); // no block: nothing to free
  EXPECT_EQ(offset, 0);
}

TEST_F(Cio, ErrorTextIsTheSystemsFollowedByNuls)
{
  // Filled with 'x' so that a position left without its NUL would show.
  std::string text(60, 'x');
  vks::CioErrorText(ENOENT, platform::Chars(text.data(), 60));
  const std::string msg = std::strerror(ENOENT);
  EXPECT_EQ(text.substr(0, msg.size()), msg);
  EXPECT_EQ(text.substr(msg.size()), std::string(60 - msg.size(), '\0'));
  // A field shorter than the message gets its first 4 characters and no closing NUL.
  std::string shorter(4, 'x');
  vks::CioErrorText(ENOENT, platform::Chars(shorter.data(), 4));
  EXPECT_EQ(shorter, msg.substr(0, 4));
}

} // namespace

} // namespace vks_cio_test
