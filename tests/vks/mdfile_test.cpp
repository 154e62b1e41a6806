// mdfile_test.cpp: MD-files opened under every status keyword with the key-block chains they
// write or read, the refusals and failures of the opening, the closing of one file and of all
// (headers brought up to date, or left alone where the chain does not keep an end of data),
// the flushing in the safe order of a named file, and the pool checks.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "shell/messag.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "vks/alloc.h"
#include "vks/area.h"
#include "vks/cdarray.h"
#include "vks/cio.h"
#include "vks/mdfile.h"
#include "vks/mdword.h"
#include "vks/packtext.h"
#include "vks/pool.h"
#include "vks/poolctl.h"
#include "vks_support.h"

namespace vks_mdfile_test {

namespace {

using Lines = std::vector<std::string>;
using vks::area;
using vks_test::chars_word;
using vks_test::word_bytes;

constexpr int NWR = 1024;

// A key block as a chain walk sees it: the key and its data words.
struct KeyBlock {
  std::string key;
  std::vector<int> data;
  bool operator==(const KeyBlock&) const = default;
};
std::ostream& operator<<(std::ostream& os, const KeyBlock& B)
{
  os << B.key << " [";
  for (const int d : B.data)
    os << " " << d;
  return os << " ]";
}

// The chain of MD-file F from word 1, up to "IEND" or a key it does not know.
std::vector<KeyBlock> chain_of(int F)
{
  std::vector<KeyBlock> out;
  int ipt = 1;
  for (int k = 0; k < 10; ++k) {
    std::vector<int> head(4);
    int ip = ipt;
    vks::MARS02(F, ip, 4, head);
    if (shell::SAFE.IERR() != 0)
      break;
    platform::FixedText<8> key;
    int nchar = 0;
    int nwords = 0;
    vks::TXPK73(key, nchar, std::span<int>(head), nwords, 2);
    if (nchar != 8)
      break;
    std::vector<int> data(static_cast<std::size_t>(std::max(head[3] - 1, 0)));
    ip = ipt + 4;
    vks::MARS02(F, ip, static_cast<int>(data.size()), data);
    out.push_back({std::string(key.trimmed()), data});
    ipt += 4 + static_cast<int>(data.size());
    if (key == "IEND")
      break;
  }
  return out;
}

// The packed words of TEXT.
std::vector<int> packed(std::string TEXT)
{
  std::vector<int> w(21);
  int nchar = 0;
  int nwords = 0;
  vks::TXPK73(platform::Chars(TEXT.data(), static_cast<int>(TEXT.size())),
              nchar,
              std::span<int>(w),
              nwords,
              1);
  w.resize(static_cast<std::size_t>(nwords));
  return w;
}

// The words of a file whose chain is BLOCKS (each key packed to 8 characters), then IEND.
std::vector<int> chain_words(const std::vector<KeyBlock>& BLOCKS)
{
  std::vector<int> w;
  for (const KeyBlock& b : BLOCKS) {
    std::vector<int> k = packed((b.key + "        ").substr(0, 8));
    w.insert(w.end(), k.begin(), k.end());
    w.push_back(static_cast<int>(b.data.size()) + 1);
    w.insert(w.end(), b.data.begin(), b.data.end());
  }
  return w;
}

class MDFile : public vks_test::FileSystemTest {
protected:
  void SetUp() override
  {
    FileSystemTest::SetUp();
    quiet();
    ASSERT_EQ(vks_test::open_program_file_system(), 0);
  }
  void quiet()
  {
    shell::SAFE.IPSWMD() = -1;
    shell::SAFE.IPSWAL() = -1;
    shell::SAFE.IPSWCD() = -1;
  }
  // The account of MD-file F in CD-array 10.
  static std::vector<int> account(int F)
  {
    std::vector<int> a(10);
    int ip = 10 * F + 1;
    vks::NCDR01(vks::ACCOUNT_ARRAY, ip, 10, a);
    return a;
  }
  static int& mrc(int F) { return shell::SAFE.IPACK(19 * F); }
  static int& limit(int F) { return shell::SAFE.IPACK(19 * F - 4); }
  std::vector<int> disk(const std::string& NAME) { return vks_test::file_words(file(NAME)); }
};

// ---- Opening -------------------------------------------------------------------------------

struct StatusCase {
  const char* status;
  const char* name;
  const char* returned;
  std::vector<KeyBlock> chain; // without the ALLOCATE block's data, checked apart
};
void PrintTo(const StatusCase& c, std::ostream* os)
{
  *os << c.status;
}

const StatusCase WRITERS[] = {
  {"SCRATCH", "", "EMPTY", {{"SCRATCH", {0, 1}}, {"ALLOCATE", {}}, {"IEND", {0, 0, 0, 0}}}},
  {"NEW",
   "N.DAT",
   "EMPTY",
   {{"HELVIK", {0, 1, 1, 0}},
    {"FILENAME", packed("N.DAT")},
    {"ALLOCATE", {}},
    {"IEND", {0, 0, 0, 0}}}},
  {"UNKNOWN", "U.DAT", "EMPTY", {{"UNKNOWN", {0, 1}}, {"ALLOCATE", {}}, {"IEND", {0, 0, 0, 0}}}},
  {"EMPTY", "E.DAT", "EMPTY", {{"EMPTY", {0, 1}}, {"ALLOCATE", {}}, {"IEND", {0, 0, 0, 0}}}},
};

class HeaderWriters
  : public MDFile
  , public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HeaderWriters, WriteTheirChainAndAnAccount)
{
  const StatusCase& c = GetParam();
  EXPECT_EQ(vks_test::open_md(2, c.name, c.status), c.returned);
  ASSERT_EQ(shell::SAFE.IERR(), 0);
  std::vector<KeyBlock> got = chain_of(2);
  ASSERT_EQ(got.size(), c.chain.size());
  std::vector<int> account_words;
  for (std::size_t k = 0; k < got.size(); ++k) {
    if (got[k].key == "ALLOCATE") {
      account_words = got[k].data;
      got[k].data.clear();
    }
    EXPECT_EQ(got[k], c.chain[k]);
  }
  // The account kept on the file ("NEW", "EMPTY": state 2, its position) or only in core.
  const bool kept = std::string(c.status) == "NEW" || std::string(c.status) == "EMPTY";
  // Behind the first block (8 words for "HELVIK" and 7 for the name, or 6), the key and the
  // length word.
  const int isav = kept ? (std::string(c.status) == "NEW" ? 8 + 7 : 6) + 4 + 1 : 0;
  const std::vector<int> want{kept ? 2 : 1, isav, 0, 0, NWR + 1, 2147483641, NWR + 1, 0, 0, 0};
  EXPECT_EQ(account_words, want);
  std::vector<int> in_core = want;
  in_core[7] = 2043; // a new free-list block at the end of the account array's used part
  EXPECT_EQ(account(2), in_core);
  EXPECT_EQ(shell::SAFE.IPACK(19 * 2 - 6), 1001); // mode word NSPI * 1000 + precision
}

INSTANTIATE_TEST_SUITE_P(Statuses,
                         HeaderWriters,
                         ::testing::ValuesIn(WRITERS),
                         [](const auto& info) { return std::string(info.param.status); });

TEST_F(MDFile, AFlagInBitThirtyIsIgnored)
{
  EXPECT_EQ(vks_test::open_md(3 + (1 << 30), "", "SCRATCH"), "EMPTY");
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_NE(limit(3), 0);
}

TEST_F(MDFile, AnyAndUnbufferedOpeningsLeaveTheFileAlone)
{
  const std::string bytes = word_bytes({1, 2, 3, 4, 5, 6, 7, 8});
  test_support::write_bytes(file("A.DAT"), bytes);
  EXPECT_EQ(vks_test::open_md(2, "A.DAT", "ANY"), "ANY");
  EXPECT_EQ(vks_test::open_md(3, "A.DAT", "NEW", 13, -16), "NEW"); // moved to the backup name
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  vks::MACL02(2);
  vks::MACL02(3);
  EXPECT_EQ(test_support::read_bytes(file("A.DAT.bak")), bytes);
  EXPECT_EQ(test_support::read_bytes(file("A.DAT")), "");
}

TEST_F(MDFile, ANewFileReplacesAnOldOneUnderTheBackupName)
{
  test_support::write_bytes(file("N.DAT"), "old");
  EXPECT_EQ(vks_test::open_md(2, "N.DAT", "NEW"), "EMPTY");
  vks::MACL02(2);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(test_support::read_bytes(file("N.DAT.bak")), "old");
  const std::vector<int> w = disk("N.DAT");
  ASSERT_GE(w.size(), 8u);
  // "HELVIK" with the end of data the closing wrote: the 37 words of the chain itself.
  EXPECT_EQ(std::vector<int>(w.begin() + 3, w.begin() + 8), (std::vector<int>{5, 37, 1, 1, 0}));
}

TEST_F(MDFile, OldFindsItsEndOfDataAndAccountAgain)
{
  EXPECT_EQ(vks_test::open_md(2, "O.DAT", "NEW"), "EMPTY");
  int a = 2;
  const int p = vks::IAMD03(a, 3000);
  EXPECT_EQ(p, NWR + 1);
  std::vector<int> data(3000, 17);
  vks_test::write_md(2, p, data);
  vks::MACL02(2);
  ASSERT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(vks_test::open_md(2, "O.DAT", "OLD"), "OLD");
  EXPECT_EQ(mrc(2), NWR + 3000);
  EXPECT_EQ(account(2)[4], NWR + 3001); // the high-water mark came back
  EXPECT_EQ(vks_test::read_md(2, p, 3000), data);
  a = 2;
  EXPECT_EQ(vks::IAMD03(a, 10), NWR + 3001);
  vks::MACL02(2);

  // A file with no data beyond its first block reopens "EMPTY"; "READ" keeps its keyword and
  // protects the file.
  EXPECT_EQ(vks_test::open_md(3, "S.DAT", "NEW"), "EMPTY");
  vks::MACL02(3);
  EXPECT_EQ(vks_test::open_md(3, "S.DAT", "OLD"), "EMPTY");
  vks::MACL02(3);
  EXPECT_EQ(vks_test::open_md(3, "S.DAT", "READ"), "READ");
  EXPECT_LT(limit(3), 0);
  EXPECT_EQ(account(3)[0], 3); // every allocation refused
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

TEST_F(MDFile, AHeaderNeverUpdatedStillOpens)
{
  // A new file whose first block reached the disk before its first flush (a block taken for
  // another one) and was cut off then: its header records an end of data of 0.
  const std::vector<int> kept{2, 20, 0, 0, NWR + 1, 2147483641, NWR + 1, 0, 0, 0};
  test_support::write_bytes(file("Z.DAT"),
                            word_bytes(chain_words({{"HELVIK", {0, 1, 1, 0}},
                                                    {"FILENAME", packed("Z.DAT")},
                                                    {"ALLOCATE", kept},
                                                    {"IEND", {0, 0, 0, 0}}})));
  EXPECT_EQ(vks_test::open_md(2, "Z.DAT", "OLD"), "EMPTY");
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(mrc(2), 0);
  EXPECT_EQ(account(2)[4], NWR + 1); // a fresh account
  vks_test::write_md(2, NWR + 1, {3});
  EXPECT_EQ(vks_test::read_md(2, NWR + 1, 1), std::vector<int>{3});
}

TEST_F(MDFile, AFileOfWiderIntegersCannotBeProcessed)
{
  test_support::write_bytes(
    file("W.DAT"),
    word_bytes(chain_words({{"HELVIK", {0, 1, 2, 9000, 0, 0}}, {"IEND", {0, 0, 0, 0}}})));
  shell::SAFE.IPSWMD() = 0;
  EXPECT_EQ(vks_test::open_md(2, "W.DAT", "OLD"), "ERROR");
  EXPECT_EQ(shell::SAFE.IERR(), -204);
  EXPECT_NE(limit(2), 0); // the packet stays open
  const Lines l = listing();
  EXPECT_NE(
    std::find(
      l.begin(),
      l.end(),
      " *** Integer data type in file:       2 cannot be processed by this library version."),
    l.end());
  shell::SAFE.IERR() = 0;
}

TEST_F(MDFile, AResultsBlockIsReportedWhateverElseHappens)
{
  test_support::write_bytes(
    file("R.DAT"),
    word_bytes(chain_words(
      {{"HELVIK", {5000, 1, 1, 0}}, {"RESULTS", {1, 2, 3, 4}}, {"IEND", {0, 0, 0, 0}}})));
  EXPECT_EQ(vks_test::open_md(2, "R.DAT", "OLD"), "RESULTS");
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(mrc(2), 5000);

  // An "EXTEND" block fails (no extension file can be defined); the name comes back.
  std::vector<int> extend{1000000, 0, 0, 0};
  const std::vector<int> name = packed("X.EXT");
  extend.insert(extend.end(), name.begin(), name.end());
  test_support::write_bytes(
    file("X.DAT"),
    word_bytes(
      chain_words({{"HELVIK", {5000, 1, 1, 0}}, {"RESULTS", {1, 2, 3, 4}}, {"EXTEND", extend}})));
  std::string cname = "X.DAT    ";
  platform::FixedText<8> status("OLD");
  vks::MAOP02(3, 1, 13, platform::Chars(cname.data(), static_cast<int>(cname.size())), status);
  EXPECT_EQ(shell::SAFE.IERR(), -7);
  EXPECT_EQ(status, "RESULTS");
  EXPECT_EQ(cname, "X.EXT    ");
  shell::SAFE.IERR() = 0;
}

TEST_F(MDFile, ASwappedDatabaseOpensForReadingOnly)
{
  int nstars = 1;
  int mstaru = 4;
  shell::MESSAG(6, nstars, mstaru);
  test_support::write_bytes(file("R5.QEB"), vks_test::swapped_database_head({5, 4000, 1, 1, 0}));
  EXPECT_EQ(vks_test::open_md(2, "R5.QEB", "OLD"), "OLD");
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_LT(limit(2), 0);
  EXPECT_EQ(mrc(2), 4000); // the integers read in this machine's order
  const Lines l = listing();
  bool told = false;
  for (const std::string& line : l)
    told = told || line.find("Only Reading is allowed from existing file") != std::string::npos;
  EXPECT_TRUE(told);
}

struct RefusalCase {
  const char* name;
  int IFILE;
  int NWS;
  const char* status;
  int IERR;
  const char* line; // the cause line
};
void PrintTo(const RefusalCase& c, std::ostream* os)
{
  *os << c.name;
}

const RefusalCase OPEN_REFUSALS[] = {
  {"FileNumberZero", 0, 1, "SCRATCH", -202, " *** FILE NUMBER IS WRONG       0 MAXIMUM       7"},
  {"FileNumberAboveNmdf",
   8,
   1,
   "SCRATCH",
   -202,
   " *** FILE NUMBER IS WRONG       8 MAXIMUM       7"},
  {"FileOpen", 1, 1, "SCRATCH", -208, " *** File is open, IFILE:       1"},
  {"BlockSizeZero",
   2,
   0,
   "SCRATCH",
   -206,
   "     *** NWS=0 I=       2 ILLEGAL FOR STANDARD VERSION ***"},
  {"OldFileMissing",
   2,
   1,
   "OLD",
   -1,
   " *** MD-FILE    2 NOT OPENED. UNIT  11 INDEX  20 STATUS:      -1"},
};

class OpenRefusals
  : public MDFile
  , public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(OpenRefusals, SetTheirCodeAndSayWhy)
{
  const RefusalCase& c = GetParam();
  shell::SAFE.IPSWMD() = 0;
  std::string cname = "MISSING.DAT";
  platform::FixedText<8> status(c.status);
  const std::vector<int> before(&shell::SAFE.IPACK(1), &shell::SAFE.IPACK(19 * 7) + 1);
  vks::MAOP02(
    c.IFILE, c.NWS, 11, platform::Chars(cname.data(), static_cast<int>(cname.size())), status);
  EXPECT_EQ(shell::SAFE.IERR(), c.IERR);
  const Lines l = listing();
  EXPECT_NE(std::find(l.begin(), l.end(), c.line), l.end()) << c.line;
  if (c.IERR != -1) // the packets are left as they were
    EXPECT_EQ(std::vector<int>(&shell::SAFE.IPACK(1), &shell::SAFE.IPACK(19 * 7) + 1), before);
  else
    EXPECT_EQ(status, "ERROR");
  shell::SAFE.IERR() = 0;
}

INSTANTIATE_TEST_SUITE_P(Causes,
                         OpenRefusals,
                         ::testing::ValuesIn(OPEN_REFUSALS),
                         test_support::CaseName());

TEST_F(MDFile, ABackupThatCannotBeMadeStopsANewFile)
{
  test_support::write_bytes(file("B.DAT"), "old");
  std::filesystem::create_directory(file("B.DAT.bak"));
  test_support::write_bytes(file("B.DAT.bak") / "keep", "x");
  EXPECT_EQ(vks_test::open_md(2, "B.DAT", "NEW"), "NEW");
  EXPECT_EQ(shell::SAFE.IERR(), -205);
  EXPECT_EQ(limit(2), 0);
  EXPECT_EQ(test_support::read_bytes(file("B.DAT")), "old");
  shell::SAFE.IERR() = 0;
}

TEST_F(MDFile, AFolderThatCannotBeSyncedFailsTheCreation)
{
  vks::CioFaults faults;
  faults.fail_folder_sync = 1;
  vks::set_cio_faults(faults);
  EXPECT_EQ(vks_test::open_md(2, "F.DAT", "NEW"), "ERROR");
  EXPECT_EQ(shell::SAFE.IERR(), -13);
  EXPECT_EQ(limit(2), 0);
  vks::set_cio_faults({});
  shell::SAFE.IERR() = 0;
  EXPECT_EQ(vks_test::open_md(2, "", "SCRATCH"), "EMPTY"); // a scratch file needs no sync
}

// ---- Closing -------------------------------------------------------------------------------

TEST_F(MDFile, ClosingAFileThatIsNotOpenIsACondition)
{
  shell::SAFE.IPSWMD() = 0;
  vks::MACL02(4);
  EXPECT_EQ(shell::SAFE.IERR(), 209);
  const Lines l = listing();
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l.back(),
            " *** MD-FILE    4 IS NOT OPEN.     NIPREA   1 MRC           0 KMAX           0");
  shell::SAFE.IERR() = 0;
  vks::MACL02(8);
  EXPECT_EQ(shell::SAFE.IERR(), -201);
  shell::SAFE.IERR() = 0;
}

TEST_F(MDFile, ClosingBringsTheHeaderUpToDateOnlyWhereItKeepsAnEndOfData)
{
  // A file with no chain (opened "ANY") and fewer than 6 words: its buffers are written, its
  // words left as they are.
  EXPECT_EQ(vks_test::open_md(2, "A.DAT", "ANY"), "ANY");
  vks_test::write_md(2, 1, {7, 7, 7});
  vks::MACL02(2);
  std::vector<int> words(NWR, 0);
  words[0] = words[1] = words[2] = 7;
  EXPECT_EQ(disk("A.DAT"), words);

  // Closing by number updates the end of data of an "UNKNOWN" header; closing all does not
  // (the opening reads an end of data only from a "HELVIK" block).
  EXPECT_EQ(vks_test::open_md(3, "U3.DAT", "UNKNOWN"), "EMPTY");
  EXPECT_EQ(vks_test::open_md(4, "U4.DAT", "UNKNOWN"), "EMPTY");
  EXPECT_EQ(vks_test::open_md(5, "H5.DAT", "NEW"), "EMPTY");
  for (const int f : {3, 4, 5})
    vks_test::write_md(f, NWR + 1, std::vector<int>(100, f));
  vks::MACL02(3);
  vks::MACL02(0);
  ASSERT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(disk("U3.DAT")[4], NWR + 100);
  EXPECT_EQ(disk("U4.DAT")[4], 0);
  EXPECT_EQ(disk("H5.DAT")[4], NWR + 100);
  EXPECT_EQ(shell::SAFE.NCDF(), 0); // the CD storage's files are closed too
}

TEST_F(MDFile, ReadOnlyAndUnbufferedFilesCloseWithoutHeaderUpdate)
{
  EXPECT_EQ(vks_test::open_md(2, "R.DAT", "NEW"), "EMPTY");
  vks_test::write_md(2, NWR + 1, std::vector<int>(10, 1));
  vks::MACL02(2);
  const std::vector<int> before = disk("R.DAT");
  EXPECT_EQ(vks_test::open_md(2, "R.DAT", "READ"), "READ");
  vks::MACL02(2);
  EXPECT_EQ(disk("R.DAT"), before);
  EXPECT_EQ(shell::SAFE.IERR(), 0);

  EXPECT_EQ(vks_test::open_md(3, "D.DAT", "NEW", 13, -NWR), "NEW");
  vks_test::write_md(3, 1, std::vector<int>(10, 3)); // straight to the file, a whole sector
  vks::MACL02(3);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  std::vector<int> want(NWR, 0);
  std::fill_n(want.begin(), 10, 3);
  EXPECT_EQ(disk("D.DAT"), want);
}

TEST_F(MDFile, AnEarlierErrorDoesNotCostTheModifiedBuffers)
{
  EXPECT_EQ(vks_test::open_md(2, "K.DAT", "NEW"), "EMPTY");
  vks_test::write_md(2, NWR + 1, std::vector<int>(50, 4));
  shell::SAFE.IERR() = -5; // an unrelated failure elsewhere
  vks::MACL02(2);
  EXPECT_EQ(shell::SAFE.IERR(), -5);
  EXPECT_EQ(limit(2), 0);
  const std::vector<int> w = disk("K.DAT");
  ASSERT_EQ(w.size(), 2u * NWR);
  EXPECT_EQ(w[4], NWR + 50);
  EXPECT_EQ(w[NWR], 4);

  // The worse code stays when the closing fails too.
  shell::SAFE.IERR() = 0;
  EXPECT_EQ(vks_test::open_md(3, "L.DAT", "NEW"), "EMPTY");
  vks::CioFaults faults;
  faults.fail_close = 1;
  vks::set_cio_faults(faults);
  shell::SAFE.IERR() = -2;
  vks::MACL02(3);
  EXPECT_EQ(shell::SAFE.IERR(), -3);
  EXPECT_EQ(limit(3), 0); // the descriptor is gone all the same
  vks::set_cio_faults({});
  shell::SAFE.IERR() = 0;
}

TEST_F(MDFile, ClosingAllAfterAnEarlierErrorStillWritesEveryFile)
{
  EXPECT_EQ(vks_test::open_md(2, "A.DAT", "NEW"), "EMPTY");
  EXPECT_EQ(vks_test::open_md(3, "B.DAT", "NEW"), "EMPTY");
  vks_test::write_md(2, NWR + 1, std::vector<int>(50, 2));
  vks_test::write_md(3, NWR + 1, std::vector<int>(60, 3));
  shell::SAFE.IERR() = -6; // a transfer failed somewhere before the end of the run
  vks::MACL02(0);
  EXPECT_EQ(shell::SAFE.IERR(), -6); // the earlier error stays the caller's
  EXPECT_EQ(limit(2), 0);
  EXPECT_EQ(limit(3), 0);
  const std::vector<int> a = disk("A.DAT");
  const std::vector<int> b = disk("B.DAT");
  ASSERT_EQ(a.size(), 2u * NWR);
  ASSERT_EQ(b.size(), 2u * NWR);
  EXPECT_EQ(a[4], NWR + 50); // the headers' end of data
  EXPECT_EQ(b[4], NWR + 60);
  EXPECT_EQ(a[NWR], 2);
  EXPECT_EQ(b[NWR + 59], 3);
  shell::SAFE.IERR() = 0;
}

TEST_F(MDFile, ClosingAllGoesOnPastAFileWhoseHeaderCannotBeUpdated)
{
  EXPECT_EQ(vks_test::open_md(2, "A.DAT", "NEW"), "EMPTY");
  EXPECT_EQ(vks_test::open_md(3, "B.DAT", "NEW"), "EMPTY");
  vks_test::write_md(2, NWR + 1, std::vector<int>(50, 2));
  vks_test::write_md(3, NWR + 1, std::vector<int>(50, 3));
  // File 2's account would go beyond its length limit: its header cannot be brought up to date.
  limit(2) = 50;
  int ip = 10 * 2 + 2;
  vks::SCDW00(vks::ACCOUNT_ARRAY, ip, 45);
  vks::MACL02(0);
  EXPECT_EQ(shell::SAFE.IERR(), -4);
  EXPECT_EQ(limit(2), 0);
  EXPECT_EQ(limit(3), 0);
  EXPECT_EQ(disk("A.DAT")[NWR], 2); // its data were written all the same
  const std::vector<int> b = disk("B.DAT");
  ASSERT_EQ(b.size(), 2u * NWR);
  EXPECT_EQ(b[4], NWR + 50);
  EXPECT_EQ(b[NWR], 3);
  shell::SAFE.IERR() = 0;
}

TEST_F(MDFile, ACorruptPoolIsNotWrittenBack)
{
  EXPECT_EQ(vks_test::open_md(2, "C.DAT", "NEW"), "EMPTY");
  vks_test::write_md(2, NWR + 1, std::vector<int>(50, 4));
  shell::SAFE.IERR() = -255;
  vks::MACL02(2);
  EXPECT_EQ(shell::SAFE.IERR(), -255);
  EXPECT_EQ(limit(2), 0);
  EXPECT_EQ(disk("C.DAT"), std::vector<int>{}); // nothing reached the file
  shell::SAFE.IERR() = 0;
}

TEST_F(MDFile, AFailingSyncKeepsTheFileOpenToBeClosedAgain)
{
  EXPECT_EQ(vks_test::open_md(2, "Y.DAT", "NEW"), "EMPTY");
  vks_test::write_md(2, NWR + 1, std::vector<int>(50, 4));
  vks::CioFaults faults;
  faults.fail_sync = 1;
  vks::set_cio_faults(faults);
  vks::MACL02(2);
  EXPECT_EQ(shell::SAFE.IERR(), -3);
  EXPECT_NE(limit(2), 0);
  vks::set_cio_faults({});
  shell::SAFE.IERR() = 0;
  vks::MACL02(2);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(disk("Y.DAT")[4], NWR + 50);
}

// ---- Flushing and checks -------------------------------------------------------------------

TEST_F(MDFile, FlushingWritesTheDataBeforeTheHeader)
{
  EXPECT_EQ(vks_test::open_md(2, "S.DAT", "NEW"), "EMPTY");
  vks::FLSH02(2);
  ASSERT_EQ(shell::SAFE.IERR(), 0);
  ASSERT_EQ(disk("S.DAT")[4], 37); // the end of data: the chain's own 37 words
  vks_test::write_md(2, NWR + 1, std::vector<int>(3 * NWR, 8)); // blocks 1 .. 3

  // The sync after the data fails: the header on disk still says what it said.
  vks::CioFaults faults;
  faults.fail_sync = 1;
  vks::set_cio_faults(faults);
  vks::FLSH02(2);
  EXPECT_EQ(shell::SAFE.IERR(), -3);
  std::vector<int> w = disk("S.DAT");
  ASSERT_EQ(w.size(), 4u * NWR);
  EXPECT_EQ(w[4], 37);  // the header's end of data as before
  EXPECT_EQ(w[NWR], 8); // the data are there
  shell::SAFE.IERR() = 0;

  // The header block's write (the second, after block 1's) fails: data written, header not.
  faults = {};
  faults.fail_write = 2;
  vks::set_cio_faults(faults);
  vks_test::write_md(2, NWR + 1, {9});
  vks::FLSH02(2);
  EXPECT_EQ(shell::SAFE.IERR(), -2);
  w = disk("S.DAT");
  EXPECT_EQ(w[NWR], 9);
  EXPECT_EQ(w[4], 37);
  vks::set_cio_faults({});
  shell::SAFE.IERR() = 0;

  vks::FLSH02(2);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  EXPECT_EQ(disk("S.DAT")[4], 4 * NWR);
}

TEST_F(MDFile, FlushingAScratchFileNeedsNoSync)
{
  EXPECT_EQ(vks_test::open_md(2, "", "SCRATCH"), "EMPTY");
  vks_test::write_md(2, NWR + 1, std::vector<int>(10, 1));
  vks::CioFaults faults;
  faults.fail_sync = 1;
  vks::set_cio_faults(faults);
  vks::FLSH02(2);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  vks::set_cio_faults({});
}

TEST_F(MDFile, FlushingAskedOfFilesNotThere)
{
  vks::FLSH02(4); // not open: nothing, nothing said
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  vks::FLSH02(0);
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  shell::SAFE.IERR() = 0;
  vks::FLSH02(8);
  EXPECT_EQ(shell::SAFE.IERR(), -1);
  shell::SAFE.IERR() = 0;

  // A file whose first word is 0 (no chain): the buffers are written, nothing else.
  EXPECT_EQ(vks_test::open_md(2, "Z.DAT", "ANY"), "ANY");
  vks_test::write_md(2, 7, {1, 2});
  vks::FLSH02(2);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  const std::vector<int> w = disk("Z.DAT");
  ASSERT_EQ(w.size(), static_cast<std::size_t>(NWR));
  EXPECT_EQ(std::vector<int>(w.begin(), w.begin() + 8), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 2}));
}

TEST_F(MDFile, HashingTableStatistics)
{
  vks::CLOS02();
  vks::CLOS02(); // twice: the second finds nothing to write
  EXPECT_EQ(shell::SAFE.IERR(), 0);
  vks::HCHK02();
  const Lines l = listing();
  const Lines want = {
    "     Hashing table size   293",
    "     Active entries         0",
    "     Previous collision     0",
    "     Collision entries      0",
    "     Unused entries       293",
    "     Free Buffers          96",
  };
  ASSERT_GE(l.size(), want.size());
  EXPECT_EQ(Lines(l.end() - 6, l.end()), want);
}

TEST_F(MDFile, TheCheckFindsABufferTheTableLost)
{
  EXPECT_EQ(vks_test::open_md(2, "", "SCRATCH"), "EMPTY");
  vks_test::write_md(2, NWR + 1, {1});
  const int L = area(19 * 2 + vks::BF_NEXT); // the most recently used buffer of file 2
  vks::hash_entry_of(19 * 2, area(L + vks::BF_ADDR)) = 0;
  vks::HCHK02();
  EXPECT_EQ(shell::SAFE.IERR(), -255);
  const Lines l = listing();
  EXPECT_NE(std::find(l.begin(), l.end(), " HCHK02 Undetected error in hashing table."), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), " *** ERROR RETURN FROM HCHK02 ***"), l.end());
  shell::SAFE.IERR() = 0;
  vks::hash_entry_of(19 * 2, area(L + vks::BF_ADDR)) = L;
}

TEST_F(MDFile, ReleasingARegularPacketOnlyTakesItsCount)
{
  shell::SAFE.IPACK(19 * 3 - 8) = 12;
  EXPECT_EQ(vks::IARL02(19 * 3), 12);
  EXPECT_EQ(shell::SAFE.IPACK(19 * 3 - 8), 0);
  EXPECT_EQ(shell::SAFE.IERR(), 0);
}

} // namespace

} // namespace vks_mdfile_test
