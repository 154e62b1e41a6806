// status_table_test.cpp: the failure statuses of the pool, the word access, the flushing and
// closing, the CD-arrays, the accounts and the openers, each with the line that reports it, in
// one table of cases. (The refusals of OPEN00 and MAOP02, the transfers' argument and limit
// refusals, the release statuses and the spill-over have their own tables and tests.)
//
// Every case runs on a system of 64-word blocks and 17 buffers with MD-file 2 a named file
// ("T2.DAT", with an account) and MD-file 3 a scratch file, both open. Failures of the disk
// are feigned through the file primitives; a read that fails is a handle that names no file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/alloc.h"
#include "vks/area.h"
#include "vks/cdarray.h"
#include "vks/cio.h"
#include "vks/control.h"
#include "vks/iopack.h"
#include "vks/mdfile.h"
#include "vks/mdword.h"
#include "vks/pool.h"
#include "vks/poolctl.h"
#include "vks/sysopen.h"
#include "vks/transfer.h"
#include "vks_support.h"

namespace vks_status_table_test {

namespace {

using Lines = std::vector<std::string>;
using vks::area;

constexpr int NWR = 64;
constexpr int LENGT = 2000;
constexpr int NO_FILE = 1000; // a handle that names no open file

shell::SAFE_Block& S()
{
  return shell::SAFE;
}
int indx(int F)
{
  return 19 * F;
}
std::vector<int> counting(int N)
{
  std::vector<int> v(static_cast<std::size_t>(N));
  std::iota(v.begin(), v.end(), 1);
  return v;
}
void fail_writes(int ERRNO = 5)
{
  vks::CioFaults f;
  f.fail_write = 1;
  f.write_errno = ERRNO;
  vks::set_cio_faults(f);
}
// Runs ACTION with the handle of packet INDX naming no file, then gives the handle back.
template<class Action>
void without_handle(int INDX, Action ACTION)
{
  int& handle = area(INDX + vks::PX_INDT + vks::PK_IUIDNT);
  const int keep = handle;
  handle = NO_FILE;
  ACTION();
  handle = keep;
}
// The blocks of file 3 from block 1 on, NBUF of them, all modified: the pool is full.
void fill_pool()
{
  vks_test::write_md(3, NWR + 1, std::vector<int>(static_cast<std::size_t>(S().NBUF() * NWR), 1));
}
// File 3's most recently used buffer made to point at itself: a chain in a loop.
void loop_chain_of_3()
{
  vks_test::write_md(3, NWR + 1, {1});
  const int L = area(indx(3) + vks::BF_NEXT);
  area(L + vks::BF_NEXT) = L;
}
// The reopening of the whole system that the openers' cases need, with FAULTS feigned once
// everything is closed.
void reopen_with(const std::array<int, 1>& MNWS, int NSF, const vks::CioFaults& FAULTS = {})
{
  vks::MACL02(0);
  S().IERR() = 0;
  vks::set_cio_faults(FAULTS);
  int nsf = NSF;
  int nwr = NWR;
  const std::array<int, 1> mmdfu{10};
  const std::array<int, 2> mcdfu{8, 9};
  const std::array<int, 1> mnwsr{64};
  const std::array<int, 1> msfu{-24};
  vks::OPEN00(20, 1, nsf, nwr, mnwsr, MNWS, mcdfu, mmdfu, msfu);
}

struct StatusCase {
  const char* name;
  void (*run)();
  int IERR;
  const char* line; // a line that reports the failure
};
void PrintTo(const StatusCase& c, std::ostream* os)
{
  *os << c.name;
}

const StatusCase CASES[] = {
  // ---- The pool's reads (MARD02 keeps a negative flag the pool set, else gives -1) ----
  {"ReadDirectFails",
   [] {
     vks::parameters.DIRTRA = 2 * NWR;
     vks_test::write_md(2, NWR + 1, counting(4 * NWR));
     vks::FLSH02(2);
     vks::CLOS02();
     without_handle(indx(2), [] { vks_test::read_md(2, NWR + 1, 4 * NWR); });
   },
   -1,
   "     ERROR FLAG = -1"},
  {"ReadBlockFails",
   [] {
     vks_test::write_md(2, NWR + 1, {1});
     vks::FLSH02(2);
     vks::CLOS02();
     without_handle(indx(2), [] { vks_test::read_md(2, NWR + 1, 1); });
   },
   -1,
   "     ERROR FLAG = -3"},
  {"ReadNoBuffer",
   [] {
     fill_pool();
     fail_writes();
     vks_test::read_md(2, 1, 1);
   },
   -1,
   "     ERROR FLAG = -6"},
  {"ReadFullDisk",
   [] {
     fill_pool();
     fail_writes(28);
     vks_test::read_md(2, 1, 1);
   },
   -7,
   "     Unable to extend file size."},
  {"ReadWriteBehindFails",
   [] {
     vks_test::write_md(3, NWR + 1, counting(2 * NWR));
     vks::parameters.LASY = true;
     fail_writes();
     vks_test::read_md(3, NWR + 1, 1);
   },
   -1,
   "     Error from finish of asyncronous transfer."},
  // ---- The pool's writes ----
  {"WriteDirectFails",
   [] {
     vks::parameters.DIRTRA = 2 * NWR;
     fail_writes();
     vks_test::write_md(3, NWR + 1, counting(4 * NWR));
   },
   -1,
   "     Error from direct transfer. IST=          -1 INDF=          39 IP=          64 NO=         256"},
  {"WriteClearingFails",
   [] {
     fail_writes();
     vks_test::write_md(3, 5 * NWR + 1, {1});
   },
   -1,
   "     Error clearing a block on file. IST=          -1 INDF=          39 L=          64 NWR=          64"},
  {"WriteBlockReadFails",
   [] {
     vks_test::write_md(2, NWR + 1, counting(NWR));
     vks::FLSH02(2);
     vks::CLOS02();
     without_handle(indx(2), [] { vks_test::write_md(2, NWR + 2, {5}); });
   },
   -1,
   "     ERROR FLAG = -3"},
  {"WriteNoBuffer",
   [] {
     fill_pool();
     fail_writes();
     vks_test::write_md(2, NWR + 1, {1});
   },
   -1,
   "     ERROR FLAG = -6"},
  {"WriteFullDisk",
   [] {
     vks::parameters.DIRTRA = 2 * NWR;
     fail_writes(28);
     vks_test::write_md(3, NWR + 1, counting(4 * NWR));
   },
   -7,
   "     Unable to increase file size. IST=          -7 INDF=          39 MRC=          28KMAX=  2147483640"},
  {"WriteNegativeEnd",
   [] {
     area(indx(3)) = -5;
     vks_test::write_md(3, NWR + 1, {1});
   },
   -1,
   "     ERROR FLAG = -9"},
  {"LookupChainLoop",
   [] {
     loop_chain_of_3(); // block 1 buffered, its buffer a loop of its own
     vks_test::write_md(3, 5 * NWR + 1, {1});
     vks::CLOS02();
     vks_test::write_md(3, NWR + 1, {1});
     const int L = area(indx(3) + vks::BF_NEXT);
     area(L + vks::BF_NEXT) = L;
     vks::hash_entry_of(indx(3), 3 * NWR) = -2; // block 3 is said to share its entry
     vks_test::read_md(3, 3 * NWR + 1, 1);
   },
   -2,
   "     Chain of buffers is linked in loop. N:      18"},
  {"LookupForeignLink",
   [] {
     vks_test::write_md(3, 2 * NWR + 1, {1}); // block 2 buffered, block 1 written on the file
     const int L = area(indx(3) + vks::BF_NEXT);
     area(L + vks::BF_NEXT) = 5;
     vks::hash_entry_of(indx(3), NWR) = -1;
     vks_test::read_md(3, NWR + 1, 1);
   },
   -1,
   "     A buffer in front of control packet. INDX:      57 LAD:           5"},
  // ---- The word access ----
  {"PrecisionZero",
   [] {
     area(indx(3) + vks::PX_MODE) = 1000;
     vks_test::read_md(3, 1, 1);
   },
   -8,
   "     Error in file control information."},
  {"UnbufferedReadFails",
   [] {
     vks_test::open_md(4, "", "SCRATCH", 14, -NWR);
     vks_test::write_md(4, 1, {1});
     without_handle(indx(4), [] { vks_test::read_md(4, 1, 1); });
   },
   -6,
   "     Error status from direct transfer routine.      -1"},
  {"UnbufferedWriteFails",
   [] {
     vks_test::open_md(4, "", "SCRATCH", 14, -NWR);
     fail_writes();
     vks_test::write_md(4, 1, {1});
   },
   -6,
   "     Error status from direct transfer routine.          -1"},
  {"TooManyIntegersToConvert",
   [] {
     vks::parameters.NSPI = 2;
     std::vector<int> a(1025);
     int ip = NWR + 1;
     vks::MAWI02(3, ip, 1025, a);
     vks::parameters.NSPI = 1;
   },
   -9,
   "     Unable to convert integer data."},
  {"ModeOfAFileBeyondNmdf", [] { vks::MDIP02(8); }, -1, " *** ERROR RETURN FROM MDIP02 ***"},
  // ---- Flushing, closing, checks ----
  {"FlushChainLoop",
   [] {
     vks_test::write_md(2, NWR + 1, {1});
     const int L = area(indx(2) + vks::BF_NEXT);
     area(L + vks::BF_NEXT) = L;
     vks::FLSH02(2);
   },
   -2,
   "     CHAIN OF BUFFERS IS LINKED IN LOOP. N:      18"},
  {"PoolCloseWriteFails",
   [] {
     vks_test::write_md(3, NWR + 1, {1});
     fail_writes();
     vks::CLOS02();
   },
   -1,
   " *** ERROR RETURN FROM CLOS02 ***"},
  {"CheckChainLoop",
   [] {
     loop_chain_of_3();
     vks::HCHK02();
   },
   -204,
   "     CHAIN OF BUFFERS IS LINKED IN LOOP. N:      18"},
  {"TransferCheckMismatch",
   [] {
     vks_test::open_md(4, "", "SCRATCH", 14, -NWR);
     area(indx(4) + vks::PX_NWTR) = 5;
     vks::IRES00(indx(4) + vks::PX_INDT);
     vks::ICHK02(4);
   },
   -1,
   "     Error status from chek of asynchronous transfer."},
  {"ReservedPacketNamingItself",
   [] {
     const int P = LENGT - 19;
     area(P + vks::PX_TAIL) = P;
     vks::IARL02(P);
   },
   -1,
   "     Pointer error in chain of I/O packets. INDX=    1981 IPF=    1981 IPB=       0"},
  {"CloseBufferWriteFails",
   [] {
     vks_test::write_md(2, NWR + 1, {1});
     fail_writes();
     vks::MACL02(2);
   },
   -2,
   " *** Error writing buffer to disk. IST:    -1"},
  {"CloseTableLostABuffer",
   [] {
     vks_test::write_md(3, NWR + 1, {1});
     const int L = area(indx(3) + vks::BF_NEXT);
     vks::hash_entry_of(indx(3), area(L + vks::BF_ADDR)) = 0;
     vks::MACL02(3);
   },
   -255,
   " MACL02 Undetected error in hashing table."},
  {"CloseChainLoop",
   [] {
     vks_test::write_md(3, NWR + 1, {1});
     vks_test::read_md(3, 1, 1); // the chain: block 0, block 1
     const int B0 = area(indx(3) + vks::BF_NEXT);
     area(area(B0 + vks::BF_NEXT) + vks::BF_NEXT) = B0; // block 1 leads back to block 0
     vks::MACL02(3);
   },
   -204,
   "     CHAIN OF BUFFERS IS LINKED IN LOOP. N:       3"},
  // ---- CD-arrays ----
  {"PagerImpossibleLink",
   [] {
     area(vks::cd_storage.BASE + vks::CD_STRIDE * 12 + vks::BF_NEXT) = 5;
     int ip = 1;
     vks::SCDW00(12, ip, 1);
   },
   -1,
   "     A buffer pointer has an impossible value."},
  {"PagerMasterFileFails",
   [] {
     vks::CLOS02();
     without_handle(vks::cd_storage.master, [] {
       int ip = 1;
       vks::SCDW00(12, ip, 1);
     });
   },
   -1,
   "     Error reading from Master-file. ISTUS=    -3"},
  {"FillFails",
   [] {
     int ip = 1;
     vks::CDAC01(0, ip, 5, 1);
   },
   -1,
   " *** ERROR RETURN FROM CDAC01 ***"},
  // ---- Accounts and areas ----
  {"AllocateInFileZero",
   [] {
     int f = 0;
     vks::IAMD03(f, 5);
   },
   -2,
   "     ERROR FLAG = -2  IFILE=    0  NW=       5"},
  {"AllocateAccountsUnreachable",
   [] {
     vks::CLOS02();
     S().NCDF() = 0;
     int f = 2;
     vks::IAMD03(f, 5);
     S().NCDF() = 2;
   },
   -1,
   "     ERROR FLAG = -1  IFILE=    2  NW=       5"},
  {"ReleaseAccountsUnreachable",
   [] {
     vks::CLOS02();
     S().NCDF() = 0;
     vks::REMD03(2, NWR + 1, 5);
     S().NCDF() = 2;
   },
   -1,
   "     ERROR FLAG = -1 IFILE=    2 IP=             65 NW=         5"},
  {"EndOfDataNegative",
   [] {
     area(indx(3)) = -4;
     vks::IFNW03(3, 1);
   },
   -2,
   " *** ERROR RETURN FROM IFNW03 ***"},
  {"AreaPointerNegative",
   [] {
     int ip = vks::ICDR00(vks::ACCOUNT_ARRAY, 10) - 1 + 30;
     vks::SCDW00(vks::ACCOUNT_ARRAY, ip, -5);
     vks::IACD03(30, 10);
   },
   0,
   " *** WARNING FROM IACD03 *** FLAG =  2 ALLOCATION POINTER IS NEGATIVE. IP=    -5"},
  {"AreaOfArrayZero", [] { vks::IACD03(0, 10); }, -2, " *** ERROR RETURN FROM IACD03 ***"},
  {"AreaReleaseOfArrayZero", [] { vks::RECD03(0, 1, 1); }, -2, " *** ERROR RETURN FROM RECD03 ***"},
  {"AccountRecordUnreachable",
   [] {
     vks::CLOS02();
     S().NCDF() = 0;
     vks_test::open_md(4, "", "SCRATCH", 14);
     S().NCDF() = 2;
   },
   -1,
   " *** ERROR RETURN FROM ALMD03 ***"},
  // ---- The openers (through a new OPEN00, which then reports -1) ----
  {"MdFileBlockSizeZero",
   [] { reopen_with({0}, 0); },
   -1,
   "     *** MNWS(I)=0 I=       1 ILLEGAL FOR STANDARD VERSION ***"},
  {"MdFileNotEstablished",
   [] {
     vks::CioFaults f;
     f.fail_open = 1;
     reopen_with({1}, 0, f);
   },
   -1,
   "     *** FILE NOT ESTABLISHED. STATUS:      -7 WORDS ***"},
  {"SaveFileNotOpened",
   [] {
     vks::CioFaults f;
     f.fail_open = 2;
     reopen_with({1}, 1, f);
   },
   -1,
   " *** ERROR RETURN FROM SAOP00 ***"},
  {"CdFileNotOpened",
   [] {
     vks::CioFaults f;
     f.fail_open = 2;
     reopen_with({1}, 0, f);
   },
   -1,
   " *** ERROR RETURN FROM CDOP00 ***"},
  {"MasterFileNotZeroed",
   [] {
     vks::CioFaults f;
     f.fail_write = 1;
     reopen_with({1}, 0, f);
   },
   -1,
   "     ERROR FLAG = -7"},
};

class StatusTable
  : public vks_test::FileSystemTest
  , public ::testing::WithParamInterface<StatusCase> {
protected:
  void SetUp() override
  {
    FileSystemTest::SetUp();
    S().IPSWMD() = -1;
    S().IPSWAL() = -1;
    S().IPSWCD() = -1;
    S().IPSWSA() = -1;
    ASSERT_EQ(vks_test::open_file_system(NWR, LENGT), 0);
    ASSERT_EQ(S().NBUF(), 17);
    ASSERT_EQ(vks_test::open_md(2, "T2.DAT", "NEW", 12), "EMPTY");
    ASSERT_EQ(vks_test::open_md(3, "", "SCRATCH", 13), "EMPTY");
    S().IPSWMD() = 0;
    S().IPSWAL() = 0;
    S().IPSWCD() = 0;
  }
  void TearDown() override
  {
    vks::set_cio_faults({});
    S().IERR() = 0;
    FileSystemTest::TearDown();
  }
};

TEST_P(StatusTable, SetsItsStatusAndReportsIt)
{
  const StatusCase& c = GetParam();
  c.run();
  vks::set_cio_faults({});
  EXPECT_EQ(S().IERR(), c.IERR);
  const Lines l = listing();
  EXPECT_NE(std::find(l.begin(), l.end(), c.line), l.end()) << "no line \"" << c.line << "\"";
}

INSTANTIATE_TEST_SUITE_P(Failures,
                         StatusTable,
                         ::testing::ValuesIn(CASES),
                         test_support::CaseName());

} // namespace

} // namespace vks_status_table_test
