// sysopen_test.cpp: the system opening OPEN00 as this program calls it (its control
// information, the layout of packets, hashing table and buffers, the accounts and the scratch
// header it leaves), its refusals in the order they are checked, and the forms the program
// never reaches (save files, reserved numbers, areas too small).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/text.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/alloc.h"
#include "vks/area.h"
#include "vks/cdarray.h"
#include "vks/mdfile.h"
#include "vks/mdword.h"
#include "vks/sysopen.h"
#include "vks_support.h"

namespace vks_sysopen_test {

namespace {

using Lines = std::vector<std::string>;

// The listing without the file opening's own trace lines (the base layer's, with names of
// the temporary folder and descriptors that change from run to run).
Lines without_open_traces(const Lines& L)
{
  Lines out;
  for (const std::string& l : L)
    if (l.rfind(" Direct file opened:", 0) != 0 && l.rfind(" (IUINP,", 0) != 0 &&
        l != " File is native" && l.rfind(" Sequential file opened", 0) != 0)
      out.push_back(l);
  return out;
}

class SystemOpening : public vks_test::FileSystemTest {};

TEST_F(SystemOpening, ThisProgramsOpeningPrintsItsControlInformation)
{
  ASSERT_EQ(vks_test::open_program_file_system(), 0);
  // 96 buffers of 1024 words behind a hashing table of 293 entries: the buffer area of 99 991
  // words less the packets of 7 MD-files, the master file, the CD-file and 99 CD-arrays.
  const Lines want = {
    "1    CONTROL INFORMATION FROM HELVIK DATA HANDLING SYSTEM.",
    "     *****************************************************",
    "",
    "     Subroutine library version : HELVIK 8.4-02 /22-JAN-2013/DP",
    "",
    "     MD-FILE    1 OPENED ON UNIT  10 WITH INDEX   1 MAX LENGTH=  2147483640 WORDS AND BLOCKSIZE=  1024",
    "     MD-FILE    2 RESERVED IO PACKET WITH INDEX  20",
    "     MD-FILE    3 RESERVED IO PACKET WITH INDEX  39",
    "     MD-FILE    4 RESERVED IO PACKET WITH INDEX  58",
    "     MD-FILE    5 RESERVED IO PACKET WITH INDEX  77",
    "     MD-FILE    6 RESERVED IO PACKET WITH INDEX  96",
    "     MD-FILE    7 RESERVED IO PACKET WITH INDEX 115",
    "",
    "     MASTER-FILE AND CD-FILE OPENED ON UNITS   8 AND   9 FOR  99 CD-ARRAYS WITH BLOCKSIZE   1024",
    "",
    " HASHING TABLE WITH    293 ENTRIES AT INDEX  570",
    " BUFFER AREA=   99991 BUFFER SIZE=  1024 NUMBER OF BUFFERS=   96",
    "",
    "     ALLOCATION ACCOUNT OPENED FOR  99 CD-ARRAYS",
    "     ALLOCATION ACCOUNT OPENED FOR MD-FILE NO.   1",
    "",
  };
  EXPECT_EQ(without_open_traces(listing()), want);
}

TEST_F(SystemOpening, LaysOutPacketsTableBuffersAndAccounts)
{
  ASSERT_EQ(vks_test::open_program_file_system(), 0);
  shell::SAFE_Block& S = shell::SAFE;
  EXPECT_EQ(S.NMDF(), 7);
  EXPECT_EQ(S.NSF(), 0);
  EXPECT_EQ(S.NCDF(), 2);
  EXPECT_EQ(S.NBUF(), 96);
  EXPECT_EQ(S.IXHASH(), 570); // two words after the next free index 568
  EXPECT_EQ(vks::area(S.IXHASH() + vks::HX_NWHASH), 293);
  EXPECT_EQ(S.next_packet(), 868); // the first buffer's LAD: behind the table's 298 words
  EXPECT_EQ(vks::cd_storage.master, 152);
  EXPECT_EQ(vks::cd_storage.BASE, 171);
  EXPECT_EQ(S.IPACK(152), 99 * 1024); // the master file's preassigned index blocks
  EXPECT_EQ(S.word_no(34), 3);        // raised from the 0 the program start leaves
  EXPECT_EQ(S.md_file_count(), 7);

  // The account array (CD-array 10): the common record, MD-file 1's account with the first
  // free-list block at FB0 = ((99 - 2 + 81) / 1021 + 1) * 1021 + 1 = 1022, the table of first
  // free elements, and the end of the array's used part behind that block.
  const auto A = [](int K) { return vks::ICDR00(vks::ACCOUNT_ARRAY, K); };
  EXPECT_EQ(A(1), 1024);
  EXPECT_EQ(A(2), 1021);
  EXPECT_EQ(A(10), 81);
  const std::array<int, 10> file1{1, 0, 0, 0, 1025, 2147483641, 1025, 1022, 0, 0};
  for (int w = 1; w <= 10; ++w)
    EXPECT_EQ(A(10 + w), file1[static_cast<std::size_t>(w - 1)]) << "word " << w;
  EXPECT_EQ(A(21), 0); // MD-file 2: no account yet
  EXPECT_EQ(A(25), 1025);
  EXPECT_EQ(A(26), 1); // limit of a reserved number: its length 0, plus 1
  EXPECT_EQ(A(81), 1);
  EXPECT_EQ(A(90), 2043);
  EXPECT_EQ(A(179), 1);
  EXPECT_EQ(S.IERR(), 0);

  // The scratch header of MD-file 1: "SCRATCH" (end of data, mode word, NSPI, 0, 0), its
  // "ALLOCATE" block with the account, "IEND".
  std::vector<int> head(31);
  int ipt = 1;
  vks::MARS02(1, ipt, 31, head);
  ASSERT_EQ(S.IERR(), 0);
  const std::vector<int> scratch{
    2051, vks_test::chars_word("SCRA"), vks_test::chars_word("TCH "), 6, 0, 1001, 1, 0, 0};
  EXPECT_EQ(std::vector<int>(head.begin(), head.begin() + 9), scratch);
  EXPECT_EQ(head[9], 2051);
  EXPECT_EQ(head[10], vks_test::chars_word("ALLO"));
  EXPECT_EQ(head[12], 11);
  EXPECT_EQ(std::vector<int>(head.begin() + 13, head.begin() + 23),
            std::vector<int>(file1.begin(), file1.end()));
  EXPECT_EQ(head[23], 2051);
  EXPECT_EQ(head[24], vks_test::chars_word("IEND"));
  EXPECT_EQ(std::vector<int>(head.begin() + 26, head.begin() + 31),
            (std::vector<int>{5, 0, 0, 0, 0}));
}

TEST_F(SystemOpening, NegativeSwitchesSilenceIt)
{
  shell::SAFE.IPSWAL() = -1;
  shell::SAFE.IPSWMD() = -1;
  shell::SAFE.IPSWCD() = -1;
  ASSERT_EQ(vks_test::open_program_file_system(), 0);
  EXPECT_EQ(listing(), Lines{});
}

TEST_F(SystemOpening, ZeroBlockSizeKeepsTheCurrentOne)
{
  shell::SAFE.IPSWAL() = -1;
  shell::SAFE.IPSWMD() = -1;
  shell::SAFE.IPSWCD() = -1;
  int nsf = 0;
  int nwr = 0;
  const std::array<int, 1> mnws{1};
  const std::array<int, 1> mmdfu{0};
  const std::array<int, 2> mcdfu{8, 9};
  vks::OPEN00(10, 1, nsf, nwr, {}, mnws, mcdfu, mmdfu, {});
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(nwr, 1024);
  EXPECT_EQ(shell::SAFE.NWR(), 1024);
}

struct RefusalCase {
  const char* name;
  int NCDA;
  int NMDF;
  int NSF;
  int NWR;
  int mnwsr; // every save file's record length
  std::array<int, 2> mcdfu;
  int unit1; // MD-file 1's unit
  int IERR;
};
void PrintTo(const RefusalCase& c, std::ostream* os)
{
  *os << c.name;
}

// Each refusal of the checks in their order; none opens a file.
constexpr RefusalCase REFUSALS[] = {
  {"NcdaAbove200", 201, 1, 0, 0, 64, {8, 9}, 10, -2},
  {"NcdaNegative", -1, 1, 0, 0, 64, {8, 9}, 10, -2},
  {"NmdfAbove25", 99, 26, 0, 0, 64, {8, 9}, 10, -3},
  {"NsfAbove25", 99, 1, 26, 0, 64, {8, 9}, 10, -4},
  {"BlockNotBelowTheArea", 99, 1, 0, 99991, 64, {8, 9}, 10, -5},
  {"SaveRecordNotPositive", 99, 1, 1, 0, 0, {8, 9}, 10, -6},
  {"SaveRecordBeyondTheIntegerArea", 99, 1, 1, 0, 249945, {8, 9}, 10, -6},
  {"NegativeCdFileUnit", 99, 1, 0, 0, 64, {8, -9}, 10, -8},
  {"AccountsNeedTenCdArrays", 9, 1, 0, 0, 64, {8, 9}, 10, -2},
};

class OpeningRefusals
  : public vks_test::FileSystemTest
  , public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(OpeningRefusals, RefuseBeforeAnyFileIsOpened)
{
  const RefusalCase c = GetParam();
  shell::SAFE.NIWORK() = 500000;
  shell::SAFE.LENGT() = 99991;
  int nsf = c.NSF;
  int nwr = c.NWR;
  const std::vector<int> mnwsr(26, c.mnwsr);
  const std::vector<int> msfu(26, 24);
  std::vector<int> mnws(26, 1);
  std::vector<int> mmdfu(26, 0);
  mmdfu[0] = c.unit1;
  vks::OPEN00(c.NCDA, c.NMDF, nsf, nwr, mnwsr, mnws, c.mcdfu, mmdfu, msfu);
  EXPECT_EQ(shell::SAFE.IERR(), c.IERR);
  const Lines l = listing();
  for (const std::string& line : l)
    EXPECT_EQ(line.find("opened"), std::string::npos) << line;
  const std::string flag =
    "     ERROR FLAG =" + std::string(c.IERR > -10 ? " " : "") + std::to_string(c.IERR);
  EXPECT_NE(std::find(l.begin(), l.end(), " *** ERROR RETURN FROM OPEN00 ***"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), flag), l.end());
}

INSTANTIATE_TEST_SUITE_P(Checks,
                         OpeningRefusals,
                         ::testing::ValuesIn(REFUSALS),
                         test_support::CaseName());

TEST_F(SystemOpening, AnOpenerThatFailsMakesTheOpeningReportMinusOne)
{
  // A buffer area that holds the packets but not three buffers: MDOP00 stops with -2, OPEN00
  // reports -1.
  ASSERT_EQ(vks_test::open_file_system(0, 2000), -1);
  Lines l = listing();
  EXPECT_NE(
    std::find(l.begin(),
              l.end(),
              "     *** BUFFER AREA    1867 WORDS TOO SMALL FOR BUFFER SIZE 1029 WORDS ***"),
    l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), " *** ERROR RETURN FROM MDOP00 ***"), l.end());
}

TEST_F(SystemOpening, AnAreaWithoutRoomForTheTableStopsThePoolsBuilding)
{
  // Room for the files' packets and three buffers, but not for three buffers with the hashing
  // table and the top 200 words: BUOP01 stops with -5, OPEN00 reports -1.
  ASSERT_EQ(vks_test::open_file_system(0, 3700), -1);
  const Lines l = listing();
  EXPECT_NE(std::find(l.begin(), l.end(), " *** ERROR RETURN FROM BUOP01 *** ERROR FLAG = -5"),
            l.end());
}

TEST_F(SystemOpening, SaveFilesAndReservedNumbers)
{
  shell::SAFE.NIWORK() = 500000;
  int nsf = 3;
  int nwr = 0;
  const std::array<int, 3> mnwsr{64, 128, 32};
  const std::array<int, 3> msfu{24, -25, 0};
  const std::array<int, 2> mnws{1, 1};
  const std::array<int, 2> mmdfu{0, 0};
  const std::array<int, 2> mcdfu{8, 9};
  vks::OPEN00(20, 2, nsf, nwr, mnwsr, mnws, mcdfu, mmdfu, msfu);
  ASSERT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(shell::SAFE.NSF(), 3);
  EXPECT_EQ(shell::SAFE.IPACK(19 * 3 - 9), -1); // save file 1: a sequential unit
  EXPECT_EQ(shell::SAFE.IPACK(19 * 4 - 9), 0);  // save file 2: a direct file
  const Lines l = without_open_traces(listing());
  const Lines want_part = {
    "     MD-FILE    1 RESERVED IO PACKET WITH INDEX   1",
    "     MD-FILE    2 RESERVED IO PACKET WITH INDEX  20",
    "",
    "     SAVE-FILE  1 OPENED ON UNIT  24 WITH INDEX  39 ON MAGNETIC TAPE WITH BLOCKSIZE=    64 WORDS",
    "     SAVE-FILE  2 OPENED ON UNIT  25 WITH INDEX  58 MAX LENGTH=2147483640 WORDS AND BLOCKSIZE=   128 WORDS",
    "     SAVE-FILE  3 RESERVED IO PACKET WITH INDEX  77",
  };
  ASSERT_GE(l.size(), 11u);
  EXPECT_EQ(Lines(l.begin() + 5, l.begin() + 11), want_part);
  // The restart form turns a negative count positive in the caller's variable.
  shell::SAFE.IPSWAL() = -1;
  shell::SAFE.IPSWSA() = -1;
  shell::SAFE.IPSWMD() = -1;
  shell::SAFE.IPSWCD() = -1;
  vks::MACL02(0);
  int restart = -3;
  vks::OPEN00(20, 2, restart, nwr, mnwsr, mnws, mcdfu, mmdfu, msfu);
  EXPECT_EQ(restart, 3);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(SystemOpening, LibraryIdentification)
{
  platform::FixedText<30> line;
  vks::LIBVER(line);
  EXPECT_EQ(line.trimmed(), "HELVIK 8.4-02 /22-JAN-2013/DP");
  platform::FixedText<7> kind;
  platform::FixedText<100> title;
  platform::FixedText<7> version;
  platform::FixedText<50> t1("x");
  platform::FixedText<100> t2("y");
  platform::FixedText<11> date;
  vks::LIBIDT(kind, title, version, t1, t2, date);
  EXPECT_EQ(kind, "HELVIKD");
  EXPECT_EQ(version, "8.4-02");
  EXPECT_EQ(t1.len_trim(), 0);
  EXPECT_EQ(t2.len_trim(), 0);
  EXPECT_EQ(date, "22-JAN-2013");
}

} // namespace

} // namespace vks_sysopen_test
