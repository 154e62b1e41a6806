// status_codes_test.cpp: every status the file primitives, the packet routines and the transfers
// return, one named case each: the contract callers rely on. The lines and packet words that go
// with them are checked in the tests of each layer.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/cio.h"
#include "vks/iopack.h"
#include "vks/transfer.h"
#include "vks_support.h"

namespace vks_status_codes_test {

namespace {

using test_support::write_bytes;

constexpr int P = 1;  // a direct file of sector size 4 on "D.DAT" with 8 words
constexpr int S = 20; // a sequential unit 30 on "S.DAT" with record length 4

struct CodeCase {
  const char* name;
  std::function<int()> run;
  int status;
};

void PrintTo(const CodeCase& c, std::ostream* os)
{
  *os << c.name;
}

class StatusCodes
  : public vks_test::FileSystemTest
  , public ::testing::WithParamInterface<CodeCase> {
protected:
  void SetUp() override
  {
    FileSystemTest::SetUp();
    shell::SAFE.IPSWMD() = -1;
    shell::SAFE.IPSWSA() = -1;
    write_bytes(file("D.DAT"), vks_test::word_bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    int mx = 0;
    int st = vks::ST_OLD;
    ASSERT_EQ(vks::ICAT00(P, 4, mx, 20, "D.DAT", st, 2), 0);
    st = vks::ST_NEW;
    ASSERT_EQ(vks::ICAT00(S, 4, mx, 30, "S.DAT", st, 1), 0);
  }
  void TearDown() override
  {
    vks::ICLO00(P);
    vks::ICLO00(S);
    FileSystemTest::TearDown();
  }
};

TEST_P(StatusCodes, Returned)
{
  EXPECT_EQ(GetParam().run(), GetParam().status);
}

int open_code(int MODE, const std::string& NAME)
{
  int err = 0, handle = 0;
  std::int64_t length = 0;
  vks::CioOpen(MODE, err, handle, length, NAME);
  if (handle >= 0)
    ::close(handle);
  return handle < 0 ? -1 : 0;
}

int rename_code(const std::string& OLD, const std::string& NEW)
{
  int err = 0, result = 0;
  vks::CioRename(OLD, NEW, err, result);
  return result;
}

int icat00(int INDT, int NWS, int ISTAT, int IORG, int IU, const std::string& NAME)
{
  int mx = 0;
  const int status = vks::ICAT00(INDT, NWS, mx, IU, NAME, ISTAT, IORG);
  if (status == 0)
    vks::ICLO00(INDT);
  return status;
}

int write_words(int INDU, int NW, int IP)
{
  std::vector<int> a(static_cast<std::size_t>(NW > 0 ? NW : 1), 9);
  return vks::IOUT00(INDU, NW, a, IP, P);
}

int read_words(int NW, int IP)
{
  std::vector<int> a(static_cast<std::size_t>(NW > 0 ? NW : 1), 0);
  return vks::IINP00(P, NW, a, IP, P);
}

int faulty(const vks::CioFaults& F, const std::function<int()>& RUN)
{
  vks::set_cio_faults(F);
  return RUN();
}

int record(bool WRITE)
{
  std::vector<int> a(4, 1);
  return WRITE ? vks::ITPO00(S, a) : vks::ITPI00(S, a);
}

INSTANTIATE_TEST_SUITE_P(
  All,
  StatusCodes,
  ::testing::Values(
    // File primitives.
    CodeCase{"CioOpenDone", [] { return open_code(vks::CIO_UNKNOWN, "N.DAT"); }, 0},
    CodeCase{"CioOpenFailed", [] { return open_code(vks::CIO_OLD, "NONE.DAT"); }, -1},
    CodeCase{"CioOpenPathTooLong",
             [] { return open_code(vks::CIO_UNKNOWN, std::string(513, 'p')); },
             -1},
    CodeCase{"CioRenameDone", [] { return rename_code("D.DAT", "E.DAT"); }, 0},
    CodeCase{"CioRenameNoOldFile", [] { return rename_code("NONE.DAT", "E.DAT"); }, 1},
    CodeCase{"CioRenameNewNotRemovable",
             [] {
               std::filesystem::create_directories("DIR/SUB");
               return rename_code("D.DAT", "DIR");
             },
             -16},
    CodeCase{"CioRenameNameTooLong", [] { return rename_code(std::string(513, 'o'), "E"); }, -17},
    CodeCase{"CioRenameFailed", [] { return rename_code("D.DAT", "NODIR/E.DAT"); }, -1},
    // Opening.
    CodeCase{"Icat00Opened", [] { return icat00(39, 4, vks::ST_NEW, 2, 20, "N.DAT"); }, 0},
    CodeCase{"Icat00PacketIndex", [] { return icat00(0, 4, vks::ST_NEW, 2, 20, "N.DAT"); }, -1},
    CodeCase{"Icat00SectorSize", [] { return icat00(39, 0, vks::ST_NEW, 2, 20, "N.DAT"); }, -2},
    CodeCase{"Icat00Status", [] { return icat00(39, 4, 4, 2, 20, "N.DAT"); }, -3},
    CodeCase{"Icat00Organisation", [] { return icat00(39, 4, vks::ST_NEW, 0, 20, "N.DAT"); }, -4},
    CodeCase{"Icat00NegativeUnit", [] { return icat00(39, 4, vks::ST_NEW, 2, -1, "N.DAT"); }, -5},
    CodeCase{"Icat00DirectOpenFailed",
             [] { return icat00(39, 4, vks::ST_OLD, 2, 20, "NONE"); },
             -1},
    CodeCase{"Icat00DirectDiskFull",
             [] {
               return faulty({.fail_open = 1},
                             [] { return icat00(39, 4, vks::ST_NEW, 2, 20, "N"); });
             },
             -7},
    CodeCase{"Icat00SequentialNotFound",
             [] { return icat00(39, 4, vks::ST_OLD, 1, 31, "NONE"); },
             -29},
    CodeCase{"Daop00Renamed", [] { return vks::DAOP00("D.DAT", vks::ST_NEW); }, 0},
    CodeCase{"Daop00Failed", [] { return vks::DAOP00(std::string(510, 'n'), vks::ST_NEW); }, -205},
    // Sector transfers.
    CodeCase{"Iout00WholeSectors", [] { return write_words(P, 5, 8); }, 8},
    CodeCase{"Iinp00ToTheEndOfData", [] { return read_words(12, 4); }, 4},
    CodeCase{"Iout00ZeroWords", [] { return write_words(P, 0, 0); }, 0},
    CodeCase{"Iout00PacketZero", [] { return write_words(0, 4, 0); }, -1},
    CodeCase{"Iout00Misaligned", [] { return write_words(P, 4, 2); }, -1},
    CodeCase{"Iinp00EndOfData", [] { return read_words(4, 8); }, -3},
    CodeCase{"Iout00TransferFailed",
             [] {
               return faulty({.fail_write = 1, .write_errno = EIO},
                             [] { return write_words(P, 4, 0); });
             },
             -1},
    CodeCase{"Iout00DiskFull",
             [] {
               return faulty({.fail_write = 1, .write_errno = ENOSPC},
                             [] { return write_words(P, 4, 0); });
             },
             -7},
    // Record transfers.
    CodeCase{"Itpo00Record", [] { return record(true); }, 4},
    CodeCase{"Itpi00EndOfFile", [] { return record(false); }, -24},
    CodeCase{"Itpr00Rewound", [] { return vks::ITPR00(S); }, 0},
    CodeCase{"Itpb00Backspaced", [] { return vks::ITPB00(S); }, 0},
    CodeCase{"Itpr00UnitClosed",
             [] {
               vks::ICLO00(S);
               return vks::ITPR00(S);
             },
             -26},
    CodeCase{"Itpb00UnitClosed",
             [] {
               vks::ICLO00(S);
               return vks::ITPB00(S);
             },
             -26},
    // Commit and close.
    CodeCase{"Icom00Committed", [] { return vks::ICOM00(P); }, 0},
    CodeCase{"Icom00Failed",
             [] { return faulty({.fail_sync = 1}, [] { return vks::ICOM00(P); }); },
             -1},
    CodeCase{
      "Icom00DiskFull",
      [] { return faulty({.fail_sync = 1, .sync_errno = EDQUOT}, [] { return vks::ICOM00(P); }); },
      -7},
    CodeCase{"Iclo00Closed", [] { return vks::ICLO00(S); }, 0},
    CodeCase{"Iclo00Failed",
             [] { return faulty({.fail_close = 1}, [] { return vks::ICLO00(P); }); },
             -1}),
  test_support::CaseName());

} // namespace

} // namespace vks_status_codes_test
