// transfer_test.cpp: sector transfers (whole sectors written, reads stopped at the end of data,
// round trips across sectors and beyond 4 GiB), their refusals and failure reports, the faults of
// the disk (a failing n-th write, a short write, a full disk, a failing sync or close), the
// transfer count, and the record transfers of a sequential unit.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <numeric>
#include <string>
#include <vector>

#include "platform/recio.h"
#include "platform/reset.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/cio.h"
#include "vks/iopack.h"
#include "vks/transfer.h"
#include "vks_support.h"

namespace vks_transfer_test {

namespace {

using Lines = std::vector<std::string>;
using test_support::read_bytes;
using test_support::write_bytes;
using vks_test::word_bytes;

// The words FIRST, FIRST + 1, ... (N of them).
std::vector<int> counting(int N, int FIRST = 1)
{
  // The vector gets its full length first because std::iota only overwrites elements that exist.
  // counting(4, 17) gives 17, 18, 19, 20, so a wrong word in a comparison shows which address it
  // came from.
  std::vector<int> v(static_cast<std::size_t>(N));
  std::iota(v.begin(), v.end(), FIRST);
  return v;
}

// Fixture for tests that work on an I/O packet directly, without OPEN00. Its two packets start at
// words 1 and 20 of IPACK, the same 19-word spacing the system opening gives to consecutive
// packets, so their words do not overlap.
class Transfer : public vks_test::FileSystemTest {
protected:
  static constexpr int P = 1; // the packet of the direct file

  // Both packets are closed before the base class takes the file system down. A test opens at most
  // one of them; closing the other, whose words are still 0, returns 0 and prints nothing. A test
  // that closes a packet itself sets PK_IORG to 0 afterwards, so that this second close does
  // nothing.
  void TearDown() override
  {
    vks::ICLO00(P);
    vks::ICLO00(SEQ);
    FileSystemTest::TearDown();
  }
  // Opens NAME as a direct file with sector size NWS on packet P; the listing is started afresh.
  void open_direct(const std::string& NAME, int NWS, int ISTAT = vks::ST_NEW)
  {
    shell::SAFE.IPSWMD() = -1; // no open traces
    int mxphys = 0;
    // A fatal assertion inside a helper returns from the helper only. If the opening fails, the
    // calling test still runs on, with a packet that is not open, and its later failures follow
    // from this one.
    ASSERT_EQ(vks::ICAT00(P, NWS, mxphys, 20, NAME, ISTAT, 2), 0);
  }
  // Gives a reference, so tests use it both to check a packet word and to force a state, such as
  // an unknown end of data or a sector size of 0.
  int& word(int INDT, int OFFSET) { return shell::SAFE.IPACK(INDT + OFFSET); }

  // This is a position in IPACK and not a unit number: the sequential file is opened on unit 30,
  // which is the number its failure lines print.
  static constexpr int SEQ = 20; // the packet of the sequential unit
  void open_sequential(const std::string& NAME, int NWS, int ISTAT = vks::ST_NEW)
  {
    // Both switches go negative because the tests compare the whole listing, and a single trace
    // line from the opening would break that comparison.
    shell::SAFE.IPSWSA() = -1;
    shell::SAFE.IPSWMD() = -1;
    int mxphys = 0;
    ASSERT_EQ(vks::ICAT00(SEQ, NWS, mxphys, 30, NAME, ISTAT, 1), 0);
  }
};

// ------------------------------------------------------------------------------------------
// Sector transfers

TEST_F(Transfer, AShortWriteStillWritesAWholeSector)
{
  open_direct("T.DAT", 1024);
  std::vector<int> a = counting(10); // the caller's array ends before the sector does
  // The result is the count rounded up to whole sectors, here 10 to 1024, and the end of data
  // moves by that amount and not by the 10 words asked for.
  EXPECT_EQ(vks::IOUT00(P, 10, a, 0, P), 1024);
  EXPECT_EQ(word(P, vks::PK_END), 1024);
  std::vector<int> file_words = counting(10);
  file_words.resize(1024, 0);
  EXPECT_EQ(read_bytes(file("T.DAT")), word_bytes(file_words));

  std::vector<int> big = counting(2048, 100); // an array that holds the sector gives its words
  // The count is again 10, but this array reaches past the sector, so words 11 to 1024 come from
  // it instead of being zeros. Reading back 100 to 1123 proves it.
  EXPECT_EQ(vks::IOUT00(P, 10, big, 1024, P), 1024);
  EXPECT_EQ(word(P, vks::PK_END), 2048);
  std::vector<int> back(1024, 0);
  EXPECT_EQ(vks::IINP00(P, 1024, back, 1024, P), 1024);
  EXPECT_EQ(back, counting(1024, 100));
  EXPECT_EQ(listing(), Lines{});
}

TEST_F(Transfer, ReadsStopAtTheEndOfData)
{
  write_bytes(file("E.DAT"), word_bytes(counting(1500)));
  open_direct("E.DAT", 1024, vks::ST_OLD);
  ASSERT_EQ(word(P, vks::PK_END), 1500);
  std::vector<int> a(2048, -1);
  // The end of data cuts the count: 1500 - 1024 = 476 words. Addresses start at 0 while the file's
  // values start at 1, so the word at address 1024 holds 1025.
  EXPECT_EQ(vks::IINP00(P, 2048, a, 1024, P), 476);
  EXPECT_EQ(a[0], 1025);
  EXPECT_EQ(a[475], 1500);
  EXPECT_EQ(a[476], -1); // nothing beyond the data
  // Address 2048 lies beyond the 1500 words, so there is nothing to give and the status is -3,
  // unlike a read that starts inside the data and is merely shortened.
  EXPECT_EQ(vks::IINP00(P, 1024, a, 2048, P), -3);
  EXPECT_EQ(vks::IOUT00(-P, 1024, a, 2048, P), -3); // the same read by IOUT00's sign
  std::vector<int> small(100, 0);
  EXPECT_EQ(vks::IINP00(P, 1024, small, 0, P), 100); // never more than the array holds
  EXPECT_EQ(small, counting(100));
  EXPECT_EQ(listing(), Lines{}); // the end of data is no error
}

TEST_F(Transfer, RoundTripsAcrossSectors)
{
  open_direct("R.DAT", 8);
  std::vector<int> a = counting(20, 1);
  // 20 words round up to three sectors of 8, filling addresses 8 to 31. The end of data becomes
  // 32, although address 0 to 7 was never written.
  EXPECT_EQ(vks::IOUT00(P, 20, a, 8, P), 24); // sectors 2 to 4, the last padded
  std::vector<int> b = counting(8, 500);
  EXPECT_EQ(vks::IINP00(-P, 8, b, 16, P), 8); // IINP00 writes by the negative sign
  // The second write ends at 16 + 8 = 24, below the end already reached, so the end of data stays
  // at 32: it grows but is not pulled back.
  EXPECT_EQ(word(P, vks::PK_END), 32);
  std::vector<int> r(32, -1);
  EXPECT_EQ(vks::IINP00(P, 32, r, 0, P), 32);
  // The expected file is built sector by sector: zeros, then 1 to 8, then 500 to 507 written over
  // the former 9 to 16, then 17 to 20. That makes 28 words, and the last resize adds the 4 zeros
  // of the padding.
  std::vector<int> expected(8, 0); // sector 1: never written, read as zeros
  for (int v : counting(8, 1))
    expected.push_back(v);
  for (int v : counting(8, 500))
    expected.push_back(v);
  for (int v : counting(4, 17))
    expected.push_back(v);
  expected.resize(32, 0);
  EXPECT_EQ(r, expected);
}

TEST_F(Transfer, WordAddressesBeyondFourGigabytes)
{
  open_direct("BIG.DAT", 1024);
  // 614 400 000 words are 2.46e9 bytes (past 2**31), 1 126 400 000 words 4.5e9 (past 2**32).
  const int addresses[] = {614400000, 1126400000};
  // Both addresses are multiples of 1024 (600000 and 1100000 sectors), since a transfer has to
  // start on a sector boundary. The word addresses fit in an int, but the byte offsets do not, so
  // they must be computed in a wider type.
  for (const int ip : addresses) {
    std::vector<int> a = counting(1024, ip % 1000);
    ASSERT_EQ(vks::IOUT00(P, 1024, a, ip, P), 1024) << ip;
  }
  EXPECT_EQ(word(P, vks::PK_END), 1126400000 + 1024);
  for (const int ip : addresses) {
    std::vector<int> r(1024, 0);
    ASSERT_EQ(vks::IINP00(P, 1024, r, ip, P), 1024) << ip;
    EXPECT_EQ(r, counting(1024, ip % 1000)) << ip;
  }
  // Filled with -1 beforehand, so that the zeros expected below can only come from the read
  // itself.
  std::vector<int> r(1024, -1);
  ASSERT_EQ(vks::IINP00(P, 1024, r, 614400000 - 1024, P), 1024); // the hole reads as zeros
  EXPECT_EQ(r, std::vector<int>(1024, 0));
  EXPECT_EQ(listing(), Lines{});
}

TEST_F(Transfer, UnknownEndOfDataGrowsAsMinusTheHighestWord)
{
  open_direct("U.DAT", 4);
  // A negative end of data means that the real end is not known and only a highest word seen is
  // kept. The write covers addresses 4 to 11, so the word becomes -12, keeping its sign.
  word(P, vks::PK_END) = -2;
  std::vector<int> a = counting(8);
  EXPECT_EQ(vks::IOUT00(P, 8, a, 4, P), 8);
  EXPECT_EQ(word(P, vks::PK_END), -12);
  std::vector<int> r(40, 0);
  EXPECT_EQ(vks::IINP00(P, 40, r, 0, P), 12); // all words asked for: the file has 12
  EXPECT_EQ(word(P, vks::PK_END), -12);
}

// One refused call of IOUT00. The sign of INDU picks the direction, INDI is the packet that counts
// the transfer, and lines is the complete listing expected, not an extract.
struct RefusalCase {
  const char* name;
  int INDU, NW, IP, INDI;
  int NWS; // the packet's sector size
  int status;
  Lines lines;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
  *os << c.name;
}

class TransferRefusals
  : public Transfer
  , public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TransferRefusals, StatusAndLinesBeforeAnyFileAccess)
{
  const RefusalCase c = GetParam();
  open_direct("X.DAT", 1024);
  // The sector size is replaced only after a normal opening with 1024, so the case with size 0
  // reaches the check in IOUT00 and not one made while opening.
  word(P, vks::PK_NWS) = c.NWS;
  // The array holds two full sectors, so its length cannot be what a case is refused for.
  std::vector<int> a(2048, 5);
  EXPECT_EQ(vks::IOUT00(c.INDU, c.NW, a, c.IP, c.INDI), c.status);
  // An empty file and an end of data still at 0 show that the check came before any write. This
  // holds for the zero-word call too, which returns 0 but still prints its warning.
  EXPECT_EQ(read_bytes(file("X.DAT")), "");
  EXPECT_EQ(word(P, vks::PK_END), 0);
  EXPECT_EQ(listing(), c.lines);
}

const char* const WRITE_LINE = " ** ERROR ** : Error detected in IOUT00";
// A packet index of 0 is reported with this line as well, as the case PacketZero expects; the
// write line belongs to a positive INDU.
const char* const READ_LINE = " ** ERROR ** : Error detected in IOUT00( module IINP00)";
const char* const CALLED = " ROUTINE CMSG00 CALLED:";

// Each message is listed twice after the CALLED line, with different leading text. In
// PastTheLargestAddress the start, 2147482624, is a multiple of 1024 and passes the alignment
// check, but adding 1024 words gives 2147483648, one more than an int holds.
INSTANTIATE_TEST_SUITE_P(
  Cases,
  TransferRefusals,
  ::testing::Values(
    RefusalCase{"MisalignedWrite",
                1,
                1024,
                100,
                1,
                1024,
                -1,
                {WRITE_LINE,
                 CALLED,
                 "      Transfer address not at start of sector :        100",
                 " *** Transfer address not at start of sector :        100"}},
    RefusalCase{"MisalignedRead",
                -1,
                1024,
                100,
                1,
                1024,
                -1,
                {READ_LINE,
                 CALLED,
                 "      Transfer address not at start of sector :        100",
                 " *** Transfer address not at start of sector :        100"}},
    RefusalCase{"ZeroWords",
                1,
                0,
                0,
                1,
                1024,
                0,
                {WRITE_LINE,
                 CALLED,
                 "      Warning: Called with zero words",
                 " *** Warning: Called with zero words"}},
    RefusalCase{
      "PacketZero",
      0,
      10,
      0,
      1,
      1024,
      -1,
      {READ_LINE, CALLED, "      INDU equal 0          0", " *** INDU equal 0          0"}},
    RefusalCase{"PacketBeyondArea",
                2000000,
                10,
                0,
                1,
                1024,
                -1,
                {WRITE_LINE,
                 CALLED,
                 "      INDU beyond buffer area    2000000",
                 " *** INDU beyond buffer area    2000000"}},
    RefusalCase{"CountingPacketBeyondArea",
                1,
                10,
                0,
                -5,
                1024,
                -1,
                {WRITE_LINE,
                 CALLED,
                 "      INDI beyond buffer area         -5",
                 " *** INDI beyond buffer area         -5"}},
    RefusalCase{"SectorSizeZero",
                1,
                10,
                0,
                1,
                0,
                -1,
                {WRITE_LINE,
                 CALLED,
                 "      Sector size not positive :          0",
                 " *** Sector size not positive :          0"}},
    RefusalCase{"NegativeCount",
                1,
                -4,
                0,
                1,
                1024,
                -1,
                {WRITE_LINE,
                 CALLED,
                 "      Negative word count :         -4",
                 " *** Negative word count :         -4"}},
    RefusalCase{"PastTheLargestAddress",
                1,
                1024,
                2147482624,
                1,
                1024,
                -1,
                {WRITE_LINE,
                 CALLED,
                 "      Transfer beyond the largest word address : 2147482624",
                 " *** Transfer beyond the largest word address : 2147482624"}}),
  test_support::CaseName());

// ------------------------------------------------------------------------------------------
// Faults of the disk

struct DiskFaultCase {
  const char* name;
  int err;
  int status; // of the failing write
  int flag;   // SAFE's error flag after it
  // The system's text for err, compared literally, so it depends on the wording of the platform's
  // C library.
  const char* message;
};

void PrintTo(const DiskFaultCase& c, std::ostream* os)
{
  *os << c.name;
}

class DiskFaults
  : public Transfer
  , public ::testing::WithParamInterface<DiskFaultCase> {};

TEST_P(DiskFaults, TheThirdWriteFailsAndIsReportedWithItsCode)
{
  const DiskFaultCase c = GetParam();
  open_direct("F.DAT", 4);
  // The faults are set after the opening and count writes from here. Each call below hands over
  // exactly one sector of 4 words, so it takes one system write, and the third call is the one
  // that fails.
  vks::set_cio_faults({.fail_write = 3, .write_errno = c.err});
  std::vector<int> a = counting(4);
  EXPECT_EQ(vks::IOUT00(P, 4, a, 0, P), 4);
  EXPECT_EQ(vks::IOUT00(P, 4, a, 4, P), 4);
  const std::vector<int> before = a;
  EXPECT_EQ(vks::IOUT00(P, 4, a, 8, P), c.status);
  EXPECT_EQ(shell::SAFE.IERR(), c.flag);
  EXPECT_EQ(a, before);               // the caller's words stay
  EXPECT_EQ(word(P, vks::PK_END), 8); // the end of data is not moved by what failed
  // The descriptor number can differ from run to run, so the expected text takes it from the
  // packet instead of a constant.
  const int handle = word(P, vks::PK_IUIDNT);
  // The handle and the error number are right-aligned in 10 columns, so the padding is 10 less the
  // number of digits: 28 gets 8 blanks.
  const std::string text =
    "Error status from direct access CIO write:   -1 File" +
    std::string(10 - std::to_string(handle).size(), ' ') + std::to_string(handle) +
    " Pointer              8 Length         4 Errno:" +
    std::string(10 - std::to_string(c.err).size(), ' ') + std::to_string(c.err);
  EXPECT_EQ(listing(),
            (Lines{" *** ERROR ***  Error detected in IOUT00",
                   CALLED,
                   "      " + text,
                   " *** " + text,
                   CALLED,
                   "      " + std::string(c.message),
                   "     " + std::string(c.message)}));
}

// Errors that mean there is no more room give -7 both as the status and in SAFE's error flag.
// Another error such as EIO gives -1 and leaves the flag at 0, so a caller that looks at the flag
// alone does not see it.
INSTANTIATE_TEST_SUITE_P(
  Errors,
  DiskFaults,
  ::testing::Values(DiskFaultCase{"InputOutputError", EIO, -1, 0, "Input/output error"},
                    DiskFaultCase{"DiskFull", ENOSPC, -7, -7, "No space left on device"},
                    DiskFaultCase{"QuotaExceeded", EDQUOT, -7, -7, "Disk quota exceeded"},
                    DiskFaultCase{"FileTooLarge", EFBIG, -7, -7, "File too large"}),
  test_support::CaseName());

TEST_F(Transfer, DiskFullWhilePaddingTheSectorIsReportedToo)
{
  open_direct("F.DAT", 2048);
  vks::set_cio_faults({.fail_write = 2, .write_errno = ENOSPC}); // the zeros after the array
  std::vector<int> a = counting(10);
  // The ten words of the array go out in a first write that succeeds; the remaining 2038 words of
  // the sector are zeros written afterwards. Failing there counts as failure of the whole
  // transfer, so the end of data stays at 0.
  EXPECT_EQ(vks::IOUT00(P, 10, a, 0, P), -7);
  EXPECT_EQ(shell::SAFE.IERR(), -7);
  EXPECT_EQ(word(P, vks::PK_END), 0);
}

TEST_F(Transfer, AShortSystemWriteIsCompleted)
{
  open_direct("S.DAT", 256);
  // The system may accept fewer bytes than it was given without this being an error. The full
  // count, the file's bytes and the empty listing together show that the rest was written and
  // nothing reported.
  vks::set_cio_faults({.short_write = 1});
  std::vector<int> a = counting(256);
  EXPECT_EQ(vks::IOUT00(P, 256, a, 0, P), 256);
  EXPECT_EQ(read_bytes(file("S.DAT")), word_bytes(a));
  EXPECT_EQ(listing(), Lines{});
}

TEST_F(Transfer, FailingSyncAndCloseAreReported)
{
  open_direct("C.DAT", 4);
  // Kept before the close, because the expected lines for both the sync and the close need the
  // number.
  const int handle = word(P, vks::PK_IUIDNT);
  EXPECT_EQ(vks::ICOM00(P), 0);
  // No error number is given here, and the listing below shows 5, Input/output error, as the
  // default. Each call of set_cio_faults starts the counting again, which is why fail_sync = 1
  // works a second time further down.
  vks::set_cio_faults({.fail_sync = 1});
  EXPECT_EQ(vks::ICOM00(P), -1);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  vks::set_cio_faults({.fail_sync = 1, .sync_errno = ENOSPC});
  EXPECT_EQ(vks::ICOM00(P), -7);
  EXPECT_EQ(shell::SAFE.IERR(), -7);
  vks::set_cio_faults({.fail_close = 1});
  EXPECT_EQ(vks::ICLO00(P), -1);
  word(P, vks::PK_IORG) = 0; // closed: the fixture's close leaves it alone
  const std::string h =
    std::string(10 - std::to_string(handle).size(), ' ') + std::to_string(handle);
  // The text stops before the error number, which the lines below append in 10 columns: 5 for EIO
  // and 28 for ENOSPC, as Linux numbers them.
  const std::string commit =
    "Error status from direct access CIO commit:   -1 File" + h + " Errno:";
  const std::string close = "Error status from direct access CIO close:   -1 File" + h + " Errno:";
  EXPECT_EQ(listing(),
            (Lines{" *** ERROR ***  Error detected in ICOM00",
                   CALLED,
                   "      " + commit + "         5",
                   " *** " + commit + "         5",
                   CALLED,
                   "      Input/output error",
                   "     Input/output error",
                   " *** ERROR ***  Error detected in ICOM00",
                   CALLED,
                   "      " + commit + "        28",
                   " *** " + commit + "        28",
                   CALLED,
                   "      No space left on device",
                   "     No space left on device",
                   " *** ERROR ***  Error detected in ICLO00",
                   CALLED,
                   "      " + close + "         5",
                   " *** " + close + "         5",
                   CALLED,
                   "      Input/output error",
                   "     Input/output error"}));
}

TEST_F(Transfer, PacketNeverOpenedIsNeitherCommittedNorClosed)
{
  // All its words are 0: handle 0 (standard input) is no descriptor of the file system.
  const bool input_open = ::fcntl(0, F_GETFD) >= 0;
  // Nothing was opened at index 400. Standard input's state is compared with what it was before,
  // and not expected to be open, because the test may be run with it closed.
  EXPECT_EQ(vks::ICOM00(400), 0);
  EXPECT_EQ(vks::ICLO00(400), 0);
  EXPECT_EQ(::fcntl(0, F_GETFD) >= 0, input_open);
  EXPECT_EQ(listing(), Lines{});
}

// ------------------------------------------------------------------------------------------
// The transfer count

TEST_F(Transfer, CountGathersWordsUntilCheckedUnlessAWaitIsPending)
{
  open_direct("N.DAT", 4);
  constexpr int Q = 20; // a second packet that counts P's transfers
  std::vector<int> a = counting(8);
  EXPECT_EQ(vks::IRES00(P), 0);
  EXPECT_EQ(vks::IRES00(Q), 0);
  // The last argument chooses the packet that counts, apart from the one that transfers. These 8
  // words are counted in P; the next 4 also go through P but are counted in Q.
  vks::IOUT00(P, 8, a, 0, P);
  vks::IOUT00(P, 4, a, 8, Q);
  EXPECT_EQ(word(P, vks::PK_COUNT), 8);
  EXPECT_EQ(word(Q, vks::PK_COUNT), 4);
  // ICHK00 hands over the words gathered and sets the count back to 0, so the same words are not
  // reported twice.
  EXPECT_EQ(vks::ICHK00(P, Q), 4);
  EXPECT_EQ(word(Q, vks::PK_COUNT), 0);
  EXPECT_EQ(vks::IWAT00(P), 0);
  // A count of -1 marks a pending wait. While it stands, transfers leave it alone and ICHK00 gives
  // 0; IRST00 ends it, after which counting works again.
  EXPECT_EQ(word(P, vks::PK_COUNT), -1);
  vks::IOUT00(P, 4, a, 12, P); // a pending wait is not counted into
  EXPECT_EQ(word(P, vks::PK_COUNT), -1);
  EXPECT_EQ(vks::ICHK00(P, P), 0);
  EXPECT_EQ(vks::IFIN00(P), 16); // the end of data; the pending wait stays
  EXPECT_EQ(word(P, vks::PK_COUNT), -1);
  EXPECT_EQ(vks::IRST00(P), 0);
  vks::IOUT00(P, 4, a, 0, P);
  // The rewrite at address 0 lies inside the data, so the end stays at 12 + 4 = 16. With no wait
  // pending, IFIN00 also clears the 4 words counted.
  EXPECT_EQ(vks::IFIN00(P), 16);
  EXPECT_EQ(word(P, vks::PK_COUNT), 0);
  word(P, vks::PK_END) = -24;
  // The end is given as a positive number even when the packet holds it as unknown, and the sign
  // of the packet index makes no difference.
  EXPECT_EQ(vks::IFIN00(-P), 24);
  // Packet indices outside the buffer area change nothing.
  EXPECT_EQ(vks::IRES00(0), 0);
  EXPECT_EQ(vks::IWAT00(-2000000), 0);
  EXPECT_EQ(vks::ICHK00(P, 0), 0);
  EXPECT_EQ(vks::IFIN00(2000000), 0);
}

// ------------------------------------------------------------------------------------------
// Record transfers

TEST_F(Transfer, RecordsAreWrittenReadRewoundAndBackspaced)
{
  open_sequential("SEQ.DAT", 64);
  std::vector<int> a = counting(64);
  EXPECT_EQ(vks::ITPO00(SEQ, a), 64);
  // The record position is the first word of the next record, counted from 1: after one record of
  // 64 words it is 65, after two 129. The end of data counts words, so it is one less.
  EXPECT_EQ(word(SEQ, vks::PK_RECPOS), 65);
  EXPECT_EQ(word(SEQ, vks::PK_END), 64);
  std::vector<int> b = counting(10, 900); // shorter than the record: zeros follow
  // As with sectors, a negative packet index reverses the direction: ITPI00 writes here, and
  // ITPO00 reads further down.
  EXPECT_EQ(vks::ITPI00(-SEQ, b), 64);
  EXPECT_EQ(word(SEQ, vks::PK_RECPOS), 129);
  EXPECT_EQ(word(SEQ, vks::PK_END), 128);
  EXPECT_EQ(vks::ITPB00(SEQ), 0);
  EXPECT_EQ(word(SEQ, vks::PK_RECPOS), 65);
  EXPECT_EQ(vks::ITPB00(SEQ), 0);
  EXPECT_EQ(word(SEQ, vks::PK_RECPOS), 1);
  EXPECT_EQ(vks::ITPB00(SEQ), 0); // at the first record: stays at 1
  EXPECT_EQ(word(SEQ, vks::PK_RECPOS), 1);

  word(SEQ, vks::PK_END) = -1; // the end as an OLD open leaves it: unknown
  std::vector<int> r(64, 0);
  EXPECT_EQ(vks::ITPI00(SEQ, r), 64);
  EXPECT_EQ(r, a);
  EXPECT_EQ(vks::ITPO00(-SEQ, r), 64);
  std::vector<int> second = counting(10, 900);
  second.resize(64, 0);
  EXPECT_EQ(r, second);
  // Reading moves an unknown end too: two records of 64 words have been seen, so at least 128
  // words exist, and the sign keeps saying that more may follow.
  EXPECT_EQ(word(SEQ, vks::PK_END), -128);
  EXPECT_EQ(vks::ITPR00(SEQ), 0);
  EXPECT_EQ(word(SEQ, vks::PK_RECPOS), 1);
  EXPECT_EQ(vks::ICLO00(SEQ), 0);
  word(SEQ, vks::PK_IORG) = 0;
  EXPECT_EQ(listing(), Lines{});
}

TEST_F(Transfer, RecordFailuresGiveMinusTheStatusWithTheirLines)
{
  open_sequential("SEQ.DAT", 32);
  std::vector<int> a = counting(64);
  ASSERT_EQ(vks::ITPO00(SEQ, a), 32);
  ASSERT_EQ(vks::ITPR00(SEQ), 0);
  word(SEQ, vks::PK_NWS) = 64; // the record on the file is shorter than the one asked for
  // The record has 32 words and 64 are asked for. The status is the unit's own, 67, with its sign
  // turned, so that it cannot be taken for a count of words.
  EXPECT_EQ(vks::ITPI00(SEQ, a), -67);
  // The failed read has still moved past the only record, so the next one meets the end of the
  // file and not the short record again.
  EXPECT_EQ(vks::ITPI00(SEQ, a), -24); // and then the end of the file
  EXPECT_EQ(vks::ICLO00(SEQ), 0);
  word(SEQ, vks::PK_IORG) = 0;
  EXPECT_EQ(vks::ITPR00(SEQ), -26); // the unit is closed
  EXPECT_EQ(vks::ITPB00(SEQ), -26);
  // The lines are written out in full because the routines differ in blanks, asterisks and
  // wording, and other output may be compared with them character by character.
  EXPECT_EQ(listing(),
            (Lines{" *** ERROR ***  Error detected in ITPI00",
                   CALLED,
                   "      Error reading on unit:        30. Status is:        67",
                   " *** Error reading on unit:        30. Status is:        67",
                   CALLED,
                   "          67:INPUT STATEMENT REQUIRES TOO MUCH DATA",
                   "         67:INPUT STATEMENT REQUIRES TOO MUCH DATA",
                   " *** ERROR ***  Error detected in ITPI00",
                   CALLED,
                   "      Error reading on unit:        30. Status is:        24",
                   " *** Error reading on unit:        30. Status is:        24",
                   CALLED,
                   "          24:END-OF-FILE DURING READ",
                   "         24:END-OF-FILE DURING READ",
                   "  ** ERROR **   Error detected in ITPR00",
                   CALLED,
                   "  *** Error rewinding unit:        30. Status is:        26",
                   " *** Error rewinding unit:        30. Status is:        26",
                   CALLED,
                   "          26:OPEN OR DEFINE FILE REQUIRED",
                   "         26:OPEN OR DEFINE FILE REQUIRED",
                   "  ** ERROR **  Error detected in ITPB00",
                   CALLED,
                   "      Error backspaceing unit:        30. Status is:        26",
                   "     Error backspaceing unit:        30. Status is:        26",
                   CALLED,
                   "          26:OPEN OR DEFINE FILE REQUIRED",
                   "         26:OPEN OR DEFINE FILE REQUIRED"}));
}

TEST_F(Transfer, RecordWriteOnAReadOnlyUnitFails)
{
  // The file has to exist before it is opened for reading only; empty is enough, since the write
  // is refused before its content matters.
  write_bytes(file("IN.DAT"), "");
  open_sequential("IN.DAT", 8, vks::ST_READ);
  std::vector<int> a = counting(8);
  EXPECT_EQ(vks::ITPO00(SEQ, a), -47);
  // A refused write leaves the record position where it was. SAFE's error flag stays 0 as well, so
  // the returned status is the only sign a caller gets.
  EXPECT_EQ(word(SEQ, vks::PK_RECPOS), 1);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

// ------------------------------------------------------------------------------------------
// Direct-access records of a unit

TEST_F(Transfer, DirectRecordsOfAUnit)
{
  // The record length of 40 is in bytes, ten words of 4 bytes, which is the limit the 11-word
  // write below runs into.
  ASSERT_EQ(
    platform::open(31, platform::OpenSpec{"R.DAT", platform::OpenStatus::NEW, false, 40, true}), 0);
  std::vector<int> a = counting(10);
  // The first argument is the operation, 1 to write and 2 to read; other values give -999. Record
  // 2 is written first on purpose, leaving record 1 as a gap that reads as zeros.
  EXPECT_EQ(vks::IDTR00(1, 31, 2, a, 10), 0);
  std::vector<int> b(10, -1);
  EXPECT_EQ(vks::IDTR00(2, 31, 2, b, 10), 0);
  EXPECT_EQ(b, a);
  EXPECT_EQ(vks::IDTR00(2, 31, 1, b, 4), 0); // before the record written: zeros
  EXPECT_EQ(std::vector<int>(b.begin(), b.begin() + 4), std::vector<int>(4, 0));
  EXPECT_EQ(vks::IDTR00(2, 31, 3, b, 10), -3); // beyond the end of the file
  EXPECT_EQ(vks::IDTR00(3, 31, 1, b, 10), -999);
  EXPECT_EQ(vks::IDTR00(0, 31, 1, b, 10), -999);
  // IDTR00 passes the unit's status on with its sign unchanged, whereas the sequential record
  // routines return it negated.
  EXPECT_EQ(vks::IDTR00(1, 31, 0, a, 10), platform::ios::RECORD_OUT_OF_RANGE);
  EXPECT_EQ(vks::IDTR00(1, 31, 1, a, 11), platform::ios::RECORD_OVERFLOW);
  EXPECT_EQ(vks::IDTR00(2, 32, 1, b, 1), platform::ios::OPEN_REQUIRED);
  // A failing write: the unit's status, nothing written, and no line.
  platform::fail_unit_write(31, 1, EIO);
  EXPECT_EQ(vks::IDTR00(1, 31, 4, a, 10), platform::ios::OS_BASE + EIO);
  // Record 4 is still beyond the end of the file, which shows that the failed write did not extend
  // it.
  EXPECT_EQ(vks::IDTR00(2, 31, 4, b, 10), -3);
  EXPECT_EQ(platform::close(31), 0);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(listing(), Lines{});
  platform::reset(); // the output lost on purpose is forgotten
}

} // namespace

} // namespace vks_transfer_test
