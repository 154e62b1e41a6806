// iopack_test.cpp: IO packets and file opening: ICAT00's argument checks, default and scratch
// names, the open results in ISTAT and the packet, sequential opens with their backup, the
// failure reports, the byte-order test of ".QEB" files and reading such a file; ICSC00, DAOP00,
// ISWP00 and TXSW00.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/recio.h"
#include "shell/files.h"
#include "shell/registry.h"
#include "shell/reset.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/cio.h"
#include "vks/iopack.h"
#include "vks/transfer.h"
#include "vks_support.h"

namespace vks_iopack_test {

namespace {

using Lines = std::vector<std::string>;
using test_support::write_bytes;
using vks_test::chars_word;
using vks_test::word_bytes;

std::string right(long long V, int W)
{
  std::string s = std::to_string(V);
  return std::string(s.size() < static_cast<std::size_t>(W) ? W - s.size() : 0, ' ') + s;
}

class Iopack : public vks_test::FileSystemTest {
protected:
  void TearDown() override
  {
    for (int indt : opened_)
      vks::ICLO00(indt);
    shell::reset(); // the registry the toolkit start filled
    FileSystemTest::TearDown();
  }
  // ICAT00 with the packet remembered for closing.
  int open(int INDT, int NWS, int IU, std::string_view NAME, int& ISTAT, int IORG = 2)
  {
    int mxphys = 0;
    const int status = vks::ICAT00(INDT, NWS, mxphys, IU, NAME, ISTAT, IORG);
    if (status == 0)
      opened_.push_back(INDT);
    return status;
  }
  int word(int INDT, int OFFSET) { return shell::SAFE.IPACK(INDT + OFFSET); }
  // The two trace lines of a direct open.
  Lines direct_lines(std::string_view NAME,
                     int IU,
                     int NWS,
                     int INDT,
                     long long LENGTH,
                     std::string_view KEY)
  {
    return {" Direct file opened: " + std::string(NAME),
            " (IUINP,NWS,IUIDNT,MXPHYS,STATUS) :  " + right(IU, 10) + right(NWS, 10) +
              right(word(INDT, vks::PK_IUIDNT), 6) + right(LENGTH, 20) + "   " + std::string(KEY)};
  }
  std::string prefix()
  {
    platform::FixedText<80> p;
    shell::TMPNAM(p.chars());
    return std::string(p.trimmed());
  }
  std::vector<int> opened_;
};

// ------------------------------------------------------------------------------------------
// Argument checks

struct ArgumentCase {
  const char* name;
  int INDT, NWS, ISTAT, IORG, IU;
  int status;
  const char* text;
};

void PrintTo(const ArgumentCase& c, std::ostream* os)
{
  *os << c.name;
}

class Icat00Arguments
  : public Iopack
  , public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(Icat00Arguments, RefusedWithTheirCodeAndTextAndNothingChanged)
{
  const ArgumentCase c = GetParam();
  int mxphys = -9;
  int istat = c.ISTAT;
  EXPECT_EQ(vks::ICAT00(c.INDT, c.NWS, mxphys, c.IU, "X.DAT", istat, c.IORG), c.status);
  EXPECT_EQ(mxphys, -9);
  EXPECT_EQ(istat, c.ISTAT);
  for (int k = 1; k <= 40; ++k)
    EXPECT_EQ(shell::SAFE.IPACK(k), 0) << "IPACK(" << k << ")";
  EXPECT_FALSE(std::filesystem::exists(file("X.DAT")));
  EXPECT_EQ(listing(),
            (Lines{"  ** ERROR **, ICAT00 has detected an error",
                   " ROUTINE CMSG00 CALLED:",
                   " " + std::string(c.text),
                   c.text}));
}

INSTANTIATE_TEST_SUITE_P(
  Codes,
  Icat00Arguments,
  ::testing::Values(
    ArgumentCase{"IndexZero", 0, 64, 1, 2, 20, -1, "     INDU less equal 0          0"},
    ArgumentCase{"IndexBeyondArea",
                 999990,
                 64,
                 1,
                 2,
                 20,
                 -1,
                 "     INDU beyond buffer area     999990"},
    ArgumentCase{"SectorZero", 1, 0, 1, 2, 20, -2, "     NWS less equal 0          0"},
    ArgumentCase{"StatusFour", 1, 64, 4, 2, 20, -3, "     Illegal ISTAT :         4"},
    ArgumentCase{"StatusSeven", 1, 64, 7, 2, 20, -3, "     Illegal ISTAT :         7"},
    ArgumentCase{"Organisation", 1, 64, 1, 3, 20, -4, "     Illegal IORG :          3"},
    ArgumentCase{"NegativeUnit", 1, 64, 1, 2, -20, -5, "     Negative unit number :       -20"}),
  test_support::CaseName());

// ------------------------------------------------------------------------------------------
// Names and open results

TEST_F(Iopack, BlankNamesGiveScrInTheTemporaryFolderAndVksHere)
{
  int istat = vks::ST_SCRATCH;
  ASSERT_EQ(open(1, 1024, 11, "", istat), 0);
  EXPECT_EQ(istat, vks::ST_SCRATCH);
  const std::string scratch = prefix() + "SCR0011";
  EXPECT_EQ(scratch.rfind(dir_.string() + "/", 0), 0u); // TMPDIR is the test's folder
  EXPECT_FALSE(std::filesystem::exists(scratch));       // unlinked at once
  istat = vks::ST_NEW;
  ASSERT_EQ(open(20, 1024, 20, "        ", istat), 0);
  EXPECT_EQ(istat, 4);
  EXPECT_TRUE(std::filesystem::exists(file("VKS0020")));
  istat = vks::ST_NEW;
  ASSERT_EQ(open(39, 1024, 12345, "", istat), 0);
  EXPECT_TRUE(std::filesystem::exists(file("VKS12345"))); // more digits where the unit needs them

  Lines expected = direct_lines(scratch, 11, 1024, 1, 0, "SCRATCH");
  expected.push_back(" File is native");
  for (const std::string& l : direct_lines("VKS0020", 20, 1024, 20, 0, "NEW"))
    expected.push_back(l);
  expected.push_back(" File is native");
  for (const std::string& l : direct_lines("VKS12345", 12345, 1024, 39, 0, "NEW"))
    expected.push_back(l);
  expected.push_back(" File is native");
  EXPECT_EQ(listing(), expected);
}

TEST_F(Iopack, ScratchNameWithASlashIsUsedAsGiven)
{
  const std::string name = (dir_ / "MY.SCR").string();
  int istat = vks::ST_SCRATCH;
  ASSERT_EQ(open(1, 64, 11, name, istat), 0);
  EXPECT_FALSE(std::filesystem::exists(name));
  EXPECT_EQ(listing()[0], " Direct file opened: " + name);
}

TEST_F(Iopack, ScratchNameCarriesTheInitialisationCountWhenFlagged)
{
  shell::SetFlagPair(1, 0);
  shell::IncInitCount();
  int istat = vks::ST_SCRATCH;
  ASSERT_EQ(open(1, 64, 11, "", istat), 0);
  EXPECT_EQ(listing()[0], " Direct file opened: " + prefix() + "SCR00110000000001");
}

TEST_F(Iopack, StatusAndEndOfDataFollowTheFileFound)
{
  struct Case {
    const char* what;
    int istat_in;
    int words; // words in the file before, -1 none
    int istat_out;
    int end;
  };
  const Case cases[] = {
    {"empty OLD", vks::ST_OLD, 0, 0, -1},
    {"empty READ", vks::ST_READ, 0, 0, -1},
    {"empty UNKNOWN", vks::ST_UNKNOWN, 0, 4, 0},
    {"new UNKNOWN", vks::ST_UNKNOWN, -1, 4, 0},
    {"full OLD", vks::ST_OLD, 5, 3, 5},
    {"full READ", vks::ST_READ, 5, 3, 5},
    {"full UNKNOWN", vks::ST_UNKNOWN, 5, 3, 5},
    {"new NEW", vks::ST_NEW, -1, 4, 0},
  };
  int indt = 1;
  for (const Case& c : cases) {
    const std::string name = "F" + std::to_string(indt) + ".DAT";
    if (c.words >= 0)
      write_bytes(file(name),
                  word_bytes(std::vector<std::int32_t>(static_cast<std::size_t>(c.words), 7)));
    int istat = c.istat_in;
    int mxphys = 0;
    ASSERT_EQ(vks::ICAT00(indt, 64, mxphys, 30, name, istat, 2), 0) << c.what;
    opened_.push_back(indt);
    EXPECT_EQ(istat, c.istat_out) << c.what;
    EXPECT_EQ(mxphys, vks::DIRECT_LIMIT);
    const std::vector<int> packet = {c.end, 1, 30, 64, 2, -1};
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(word(indt, k), packet[static_cast<std::size_t>(k)]) << c.what << " word " << k;
    EXPECT_GE(word(indt, vks::PK_IUIDNT), 0);
    indt += vks::PACKET_WORDS;
  }
}

TEST_F(Iopack, DirectOpenFailureIsReportedWithTheSystemsText)
{
  int istat = vks::ST_OLD;
  EXPECT_EQ(open(1, 64, 30, "MISSING.DAT", istat), -1);
  EXPECT_EQ(istat, vks::ST_OLD);
  EXPECT_EQ(listing(),
            (Lines{" *** ERROR ***, ICAT00 has detected CIO I/O  error:",
                   " ROUTINE CMSG00 CALLED:",
                   "      Direct access CIO OPEN failed, IOSTAT =         -1",
                   "     Direct access CIO OPEN failed, IOSTAT =         -1",
                   " ROUTINE CMSG00 CALLED:",
                   "      No such file or directory",
                   "     No such file or directory",
                   "     File: MISSING.DAT"}));
}

// A scratch file in a TMPDIR that names no folder, a file, or a folder it cannot write in: the
// file (direct) and the folder TMPDIR names are listed after the system's reason (the run once
// said only "No such file or directory").
TEST_F(Iopack, ScratchOpenFailureNamesTheFileAndTmpdir)
{
  for (const int IORG : {2, 1}) {
    SCOPED_TRACE(IORG == 2 ? "direct" : "sequential");
    const std::string none = (dir_ / "none").string();
    test_support::SavedEnv saved("TMPDIR");
    ::setenv("TMPDIR", none.c_str(), 1);
    shell::detail::reset_tmpnam(); // the temporary-file name is fixed at its first use
    int istat = vks::ST_SCRATCH;
    EXPECT_LT(open(IORG == 2 ? 1 : 20, 64, 30, "", istat, IORG), 0);
    const Lines l = listing();
    ASSERT_GE(l.size(), 2u);
    if (IORG == 2) { // a sequential scratch file's name is the record I/O layer's own
      EXPECT_EQ(l[l.size() - 2].rfind("     File: " + none + "/", 0), 0u) << l[l.size() - 2];
    }
    EXPECT_EQ(l.back(), "     A scratch file, made in the folder that TMPDIR names: " + none);
    ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0); // the next round's listing
  }
}

TEST_F(Iopack, FullDiskOnOpenGivesTheFileSpaceCode)
{
  vks::set_cio_faults({.fail_open = 1, .open_errno = ENOSPC});
  int istat = vks::ST_NEW;
  EXPECT_EQ(open(1, 64, 30, "NEW.DAT", istat), -7);
  EXPECT_EQ(shell::SAFE.IERR(), 0); // the opening leaves the flag to its caller
  const Lines l = listing();
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[3], "     Direct access CIO OPEN failed, IOSTAT =         -7");
}

TEST_F(Iopack, NameTooLongIsRefusedNotCut)
{
  const std::string name(600, 'n'); // its first 512 characters would name another file
  int istat = vks::ST_UNKNOWN;
  EXPECT_EQ(open(1, 64, 30, name, istat), -1);
  EXPECT_EQ(open(20, 64, 30, name, istat, 1), -43);
  const Lines l = listing();
  ASSERT_EQ(l.size(), 14u);
  EXPECT_EQ(l[6], "     File name too long");
  EXPECT_EQ(l[13], "         43:FILE NAME SPECIFICATION ERROR");
  for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
    EXPECT_EQ(e.path().filename(), "KAVEL.LIS"); // no file of a shorter name was made
}

// ------------------------------------------------------------------------------------------
// Sequential files

TEST_F(Iopack, SequentialNewKeepsABackupOfTheOldFile)
{
  write_bytes(file("SEQ.DAT"), "old contents");
  int istat = vks::ST_NEW;
  int mxphys = 0;
  ASSERT_EQ(vks::ICAT00(20, 64, mxphys, 30, "SEQ.DAT", istat, 1), 0);
  opened_.push_back(20);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(mxphys, vks::SEQUENTIAL_LIMIT);
  EXPECT_EQ(test_support::read_bytes(file("SEQ.DAT.bak")), "old contents");
  EXPECT_EQ(test_support::read_bytes(file("SEQ.DAT")), "");
  EXPECT_EQ(word(20, vks::PK_END), 0);
  EXPECT_EQ(word(20, vks::PK_IUIDNT), 30);
  EXPECT_EQ(word(20, vks::PK_IORG), 1);
  EXPECT_EQ(listing(),
            (Lines{" Sequential file opened (CNAME,IU,NWS,STATUS) : SEQ.DAT    30        64   NEW",
                   " File is native"}));
}

TEST_F(Iopack, SequentialReadOpensOldReadOnlyAndScratchHasNoName)
{
  write_bytes(file("IN.DAT"), "");
  int istat = vks::ST_READ;
  ASSERT_EQ(open(20, 64, 30, "IN.DAT", istat, 1), 0);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(word(20, vks::PK_END), -1); // opened as OLD
  istat = vks::ST_SCRATCH;
  ASSERT_EQ(open(39, 64, 31, "", istat, 1), 0);
  EXPECT_EQ(istat, vks::ST_SCRATCH);
  EXPECT_EQ(word(39, vks::PK_END), 0);
  const Lines l = listing();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], " Sequential file opened (CNAME,IU,NWS,STATUS) : IN.DAT    30        64   OLD");
  EXPECT_EQ(l[1], " File is native");
}

TEST_F(Iopack, SequentialOpenFailureGivesMinusTheUnitsStatus)
{
  int istat = vks::ST_OLD;
  EXPECT_EQ(open(20, 64, 30, "MISSING.DAT", istat, 1), -29);
  EXPECT_EQ(listing(),
            (Lines{" *** ERROR *** ICAT00 has detected Veldun I/O  error:",
                   " ROUTINE CMSG00 CALLED:",
                   "     Seq. VELDUN OPEN failed, IOSTAT =         29",
                   "    Seq. VELDUN OPEN failed, IOSTAT =         29",
                   " ROUTINE CMSG00 CALLED:",
                   "          29:FILE NOT FOUND",
                   "         29:FILE NOT FOUND",
                   "     File: MISSING.DAT"}));
}

// ------------------------------------------------------------------------------------------
// Byte order

class ByteOrder : public Iopack {
protected:
  // A database file of the other byte order: the key "HELVIK  " and five integers.
  void SetUp() override
  {
    Iopack::SetUp();
    write_bytes(file("R5.qeb"), vks_test::swapped_database_head({11, 22, 33, -44, 55}));
  }
};

TEST_F(ByteOrder, SwappedFileOpenedOldIsReadOnlyAndReadsItsIntegers)
{
  int istat = vks::ST_OLD;
  ASSERT_EQ(open(1, 8, 10, "R5.qeb", istat), 0);
  EXPECT_EQ(istat, 6);
  EXPECT_EQ(vks::ISWP00(0, 1), vks::BO_SWAPPED);

  std::vector<int> a(8, 0);
  ASSERT_EQ(vks::IINP00(1, 8, a, 0, 1), 8);
  EXPECT_EQ(a[0], 2051); // the key's header word, turned by the primitives
  EXPECT_EQ(std::vector<int>(a.begin() + 3, a.end()), (std::vector<int>{11, 22, 33, -44, 55}));
  EXPECT_EQ(vks::TXSW00(1, std::span(a)), 3); // the text words back to reading order
  EXPECT_EQ(a[1], chars_word("HELV"));
  EXPECT_EQ(a[2], chars_word("IK  "));

  const std::vector<int> before = a;
  EXPECT_LT(vks::IOUT00(1, 8, a, 0, 1), 0); // no word of the other order is overwritten
  EXPECT_EQ(a, before);
  EXPECT_EQ(test_support::read_bytes(file("R5.qeb")),
            vks_test::swapped_database_head({11, 22, 33, -44, 55}));

  const Lines l = listing();
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[2], " File is swapped, only read access is allowed.");
  EXPECT_EQ(l[3], " File is swapped (autodetect)");
}

TEST_F(ByteOrder, SwappedFileOpenedReadIsDetectedSilently)
{
  shell::SAFE.IPSWMD() = -1; // no trace lines
  int istat = vks::ST_READ;
  ASSERT_EQ(open(1, 8, 10, "R5.qeb", istat), 0);
  EXPECT_EQ(istat, 3);
  EXPECT_EQ(vks::ISWP00(0, 1), vks::BO_SWAPPED);
  std::vector<int> a(8, 0);
  ASSERT_EQ(vks::IINP00(1, 8, a, 0, 1), 8);
  EXPECT_EQ(a[7], 55);
  EXPECT_EQ(listing(), Lines{});
}

TEST_F(ByteOrder, OnlyDirectDotQebFilesAreTested)
{
  std::filesystem::copy_file(file("R5.qeb"), file("R5.DAT"));
  int istat = vks::ST_OLD;
  ASSERT_EQ(open(1, 8, 10, "R5.DAT", istat), 0);
  EXPECT_EQ(istat, 3);
  EXPECT_LT(vks::ISWP00(0, 1), 0);
  std::vector<int> a(8, 0);
  ASSERT_EQ(vks::IINP00(1, 8, a, 0, 1), 8);
  EXPECT_EQ(a[0], 0x03080000); // as stored: nobody turns it
  EXPECT_EQ(vks::TXSW00(1, std::span(a)), 0);

  // A sequential unit is never tested: its handle word is a unit number, not a descriptor.
  istat = vks::ST_READ;
  ASSERT_EQ(open(20, 8, 30, "R5.qeb", istat, 1), 0);
  EXPECT_EQ(vks::ISWP00(0, 2), vks::BO_DETECT);
  EXPECT_EQ(vks::cio_swap_flag(30), 0);
}

TEST_F(ByteOrder, NativeDatabaseFileAndAFreshTestForEveryOpen)
{
  write_bytes(file("R6.QEB"), word_bytes({2051, chars_word("HELV"), chars_word("IK  "), 5}));
  int istat = vks::ST_OLD;
  ASSERT_EQ(open(1, 4, 10, "R5.qeb", istat), 0);
  ASSERT_EQ(vks::ISWP00(0, 1), vks::BO_SWAPPED);
  ASSERT_EQ(vks::ICLO00(1), 0);
  opened_.clear();
  // The same packet on a native file: the swapped state is dropped and the test made afresh.
  istat = vks::ST_OLD;
  ASSERT_EQ(open(1, 4, 10, "R6.QEB", istat), 0);
  EXPECT_EQ(istat, 3);
  EXPECT_EQ(vks::ISWP00(0, 1), vks::BO_DETECT);
  std::vector<int> a(4, 0);
  ASSERT_EQ(vks::IINP00(1, 4, a, 0, 1), 4);
  EXPECT_EQ(a[0], 2051);
  EXPECT_EQ(vks::TXSW00(1, std::span(a)), 0);
  EXPECT_EQ(a[1], chars_word("HELV"));
}

TEST_F(ByteOrder, StatesOutsideTheTableReadNative)
{
  EXPECT_EQ(vks::ISWP00(0, 100), vks::BO_DETECT);
  EXPECT_EQ(vks::ISWP00(2, 100), 2);
  EXPECT_EQ(vks::ISWP00(0, 101), -1);
  EXPECT_EQ(vks::ISWP00(2, 101), -1);
  EXPECT_EQ(vks::ISWP00(0, 0), -1);
  // A packed text claiming more words than given is turned only as far as the words go.
  std::vector<int> w = {8 * 256 + 200, chars_word("VLEH")};
  EXPECT_EQ(vks::TXSW00(100, std::span(w)), 200);
  EXPECT_EQ(w[1], chars_word("HELV"));
}

// ------------------------------------------------------------------------------------------
// ICSC00, DAOP00

TEST_F(Iopack, ScratchOpenerUsesTheNextFreePacket)
{
  shell::SAFE.next_packet() = 39;
  int iu = 12;
  int mxphys = 0;
  ASSERT_EQ(vks::ICSC00(iu, 1024, mxphys), 0);
  opened_.push_back(39);
  EXPECT_EQ(iu, 39);
  EXPECT_EQ(word(39, vks::PK_IORG), 2);
  EXPECT_EQ(word(39, vks::PK_IUINP), 12);
  EXPECT_EQ(mxphys, vks::DIRECT_LIMIT);
  shell::SAFE.next_packet() = 58;
  iu = -24;
  ASSERT_EQ(vks::ICSC00(iu, 64, mxphys), 0);
  opened_.push_back(58);
  EXPECT_EQ(iu, 58);
  EXPECT_EQ(word(58, vks::PK_IORG), 1);
  EXPECT_EQ(word(58, vks::PK_IUIDNT), 24);
  EXPECT_EQ(mxphys, vks::SEQUENTIAL_LIMIT);
  shell::SAFE.next_packet() = 77;
  iu = 13;
  ASSERT_EQ(vks::ICUK00(iu, 64, mxphys, "UK.DAT"), 0);
  opened_.push_back(77);
  EXPECT_TRUE(std::filesystem::exists(file("UK.DAT")));
  EXPECT_EQ(word(77, vks::PK_END), 0); // the end of data stays where ICAT00 put it
}

TEST_F(Iopack, BackupBeforeANewFile)
{
  write_bytes(file("DB.QEB"), "old");
  EXPECT_EQ(vks::DAOP00("DB.QEB", vks::ST_OLD), 0); // nothing for other statuses
  EXPECT_EQ(vks::DAOP00("   ", vks::ST_NEW), 0);    // nor for a blank name
  EXPECT_TRUE(std::filesystem::exists(file("DB.QEB")));
  EXPECT_EQ(vks::DAOP00("DB.QEB  ", vks::ST_NEW), 0);
  EXPECT_EQ(test_support::read_bytes(file("DB.QEB.bak")), "old");
  EXPECT_FALSE(std::filesystem::exists(file("DB.QEB")));
  EXPECT_EQ(vks::DAOP00("DB.QEB", vks::ST_NEW), 0); // no such file any more
  EXPECT_EQ(listing(), Lines{});
}

TEST_F(Iopack, FailedBackupIsMinus205WithItsLines)
{
  EXPECT_EQ(vks::DAOP00(std::string(510, 'n'), vks::ST_NEW), -205); // ".bak" makes 514
  EXPECT_EQ(listing(),
            (Lines{" ROUTINE CMSG00 CALLED:",
                   "  *** ERROR ***, DAOP00 has detected CIO Rename  error:",
                   " *** ERROR ***, DAOP00 has detected CIO Rename  error:",
                   " ROUTINE CMSG00 CALLED:",
                   "      Success",
                   "     Success"}));
}

} // namespace

} // namespace vks_iopack_test
