// config_test.cpp: the configuration reader: record columns, comment records, the lines kept for
// this program, CONFIG-OPTIONS, "@" includes (with loops), the queries by key, the memory sizes
// and the files tried.
#include "shell/config.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/recio.h"
#include "platform/sysquery.h"
#include "shell/driver/reset_process.h"
#include "shell/reset.h"
#include "shell/runenv.h"
#include "shell/sysinfo.h"
#include "shell/walkback.h"
#include "support/scratch.h"

namespace shell_config_test {

namespace {

namespace fs = std::filesystem;

// Unit number handed to CFGRED for every read; TearDown closes the same unit, so a test that
// changes it must change both uses.
constexpr int IUNIT = 99;

// Gives a test its own folder tree: root_/ini holds the ini file that names home_, and home_/etc
// holds the configuration files. A test writes files with records(), runs the reader with read(),
// then compares the shared store CFGCOM through stored() and the reader's notes through cfgfil().
class Config : public ::testing::Test {
protected:
  void SetUp() override
  {
    shell::reset_process();
    fs::create_directories(root_ / "ini");
    fs::create_directories(root_ / "home" / "etc");
    home_ = (root_ / "home").string();
    std::ofstream(root_ / "ini" / "meridane.ini") << "[General]\nMERIDANE_HOME=" << home_ << "\n";
    setenv("KAVEL_INI_DIR", (root_ / "ini").c_str(), 1);
  }
  void TearDown() override
  {
    platform::close(IUNIT);
    // The environment belongs to the process and outlives the fixture, so a later test would
    // otherwise still see this test's ini folder.
    unsetenv("KAVEL_INI_DIR");
    // MemorySizes passes the address of a local object, which no longer exists by the time
    // TearDown runs; the null pointer takes its place.
    platform::set_host_answers(nullptr);
    shell::reset();
  }
  // Writes a file of records; every record is given whole (columns 1 and 2 included).
  static void records(const fs::path& p, const std::vector<std::string>& recs)
  {
    std::ofstream f(p);
    for (const std::string& r : recs)
      f << r << "\n";
  }
  fs::path main_file() const { return root_ / "home" / "etc" / "k47cnfg"; }
  // The preset 99 is neither success (0) nor a negative failure code, so a CFGRED that left ierr
  // untouched would show up in the comparison.
  int read(std::string_view name = "KAVEL")
  {
    int ierr = 99;
    shell::CFGRED(IUNIT, name, ierr);
    return ierr;
  }
  // CFGCOM counts its lines from 1 to N. Trailing blanks are trimmed but leading ones stay,
  // because a leading blank is what marks a continuation line in the expected lists.
  static std::vector<std::string> stored()
  {
    std::vector<std::string> v;
    for (int i = 1; i <= shell::CFGCOM.N; ++i)
      v.emplace_back(shell::CFGCOM.LINE(i).trimmed());
    return v;
  }
  // MSGBUF writes through the views in lines, which point into buf, so buf must stay alive and in
  // place during the call. At most 10 notes of 132 characters come back, and m tells how many.
  static std::vector<std::string> cfgfil()
  {
    std::array<platform::FixedText<132>, 10> buf;
    std::vector<platform::Chars> lines;
    for (auto& b : buf)
      lines.push_back(b.chars());
    int m = 0;
    int ierr = 0;
    shell::MSGBUF("GET", "CFGFIL", lines, 10, m, ierr);
    std::vector<std::string> out;
    for (int k = 0; k < m; ++k)
      out.emplace_back(buf[static_cast<std::size_t>(k)].trimmed());
    return out;
  }
  // The order of these members matters: cwd_ is initialised from root_, and destruction runs in
  // reverse, so cwd_ is destroyed while root_ still exists.
  test_support::ScratchDir root_{"config"};
  test_support::WorkingDir cwd_{root_.path()};
  std::string home_;
};

using Lines = std::vector<std::string>;

TEST_F(Config, ColumnsCommentsAndKeptLines)
{
  // Text is taken from column 3 up to column 72: the last record has 2 blanks and 70 letters,
  // which fill 72 columns, so "cut" is lost. After the first two columns are removed, a remaining
  // leading blank makes a continuation, which shares the fate of the line before it: HOST9=7 goes
  // with MSIZE-OTHER, while "kept continuation" stays with MSIZE-TORVA.
  records(main_file(),
          {".  comment record, not stored",
           "  INSTALLATION Site A",
           "xyMSIZE-KAVEL-VKSBUF 200000", // column 2 and 1 are not stored
           "  MSIZE 100000",
           "  MSIZE-OTHER 5",
           "     HOST9=7", // continuation of another program's size: dropped
           "  MSIZE-TORVA 9",
           "   kept continuation",
           "  LOCAL-ADDRESSES\tTab\tSeparated",
           "  " + std::string(70, 'L') + "cut"});
  EXPECT_EQ(read(), 0);
  EXPECT_EQ(stored(),
            (Lines{"INSTALLATION Site A",
                   "MSIZE-KAVEL-VKSBUF 200000",
                   "MSIZE 100000",
                   "MSIZE-TORVA 9",
                   " kept continuation",
                   "LOCAL-ADDRESSES Tab Separated",
                   std::string(70, 'L')}));
  EXPECT_EQ(cfgfil(), (Lines{" Configuration file opened: " + home_ + "/etc/k47cnfg"}));
}

TEST_F(Config, ReadAllKeepsEveryLine)
{
  // READALL comes last here and so applies: the size of the other program and its continuation are
  // both stored. The continuation has 5 blanks in the file and 3 in the store.
  records(main_file(), {"  CONFIG-OPTIONS NOREADALL  READALL", "  MSIZE-OTHER 5", "     HOST9=7"});
  EXPECT_EQ(read(), 0);
  EXPECT_EQ(stored(), (Lines{"CONFIG-OPTIONS NOREADALL  READALL", "MSIZE-OTHER 5", "   HOST9=7"}));
  shell::reset();
  records(main_file(), {"  CONFIG-OPTIONS READALL NOREADALL", "  MSIZE-OTHER 5", "     HOST9=7"});
  EXPECT_EQ(read(), 0);
  EXPECT_EQ(stored(), (Lines{"CONFIG-OPTIONS READALL NOREADALL"})); // the later word wins
}

TEST_F(Config, PrintWritesTraceFile)
{
  records(main_file(), {"  CONFIG-OPTIONS PRINT", "  KEY value"});
  EXPECT_EQ(read(), 0);
  const std::vector<std::string> lines = test_support::read_lines(root_ / "config.dbg");
  // Three heading lines and one line for each of the two stored records.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], " Private directory: " + home_);
  EXPECT_EQ(lines[1], " Config directory : " + home_);
  EXPECT_EQ(lines[2], " No of lines      :          2");
  // Only the start is compared: 5 blanks, the 20 characters of the record and 2 of the blanks that
  // follow it make 27.
  EXPECT_EQ(lines[3].substr(0, 27), "     CONFIG-OPTIONS PRINT  ");
  EXPECT_EQ(lines[4].substr(0, 14), "     KEY value");
}

// An included file is read after the file that names it has ended, so B 2 comes before C 3. The
// "@" lines are stored themselves. The trace is 5 lines from the main file, 2 from inc.cfg and 3
// from loop.cfg; the repeated names and the missing file add nothing and leave ierr at 0.
TEST_F(Config, IncludesAreAppendedAndReadOnce)
{
  const std::string inc = (root_ / "inc.cfg").string();
  const std::string loop = (root_ / "loop.cfg").string();
  records(main_file(),
          {"  A 1",
           "  @" + inc,
           "  @" + main_file().string(),
           "  @" + (root_ / "missing.cfg").string(),
           "  B 2"});
  records(inc, {"  C 3", "  @" + loop});
  records(loop, {"  D 4", "  @" + inc, "  @./loop.cfg"}); // back to inc, and to itself
  EXPECT_EQ(read(), 0);
  EXPECT_EQ(stored(),
            (Lines{"A 1",
                   "@" + inc,
                   "@" + main_file().string(),
                   "@" + (root_ / "missing.cfg").string(),
                   "B 2",
                   "C 3",
                   "@" + loop,
                   "D 4",
                   "@" + inc,
                   "@./loop.cfg"}));
}

TEST_F(Config, LocalFileFirstThenMainFile)
{
  records(root_ / "home" / "etc" / "lconfig.cfg", {"  LOCAL 1"});
  records(main_file(), {"  MAIN 2"});
  EXPECT_EQ(read(), 0);
  EXPECT_EQ(stored(), (Lines{"LOCAL 1", "MAIN 2"}));
  EXPECT_EQ(cfgfil(),
            (Lines{" Configuration file opened: " + home_ + "/etc/lconfig.cfg",
                   " Configuration file opened: " + home_ + "/etc/k47cnfg"}));
}

TEST_F(Config, NoMainFile)
{
  records(root_ / "home" / "etc" / "lconfig.cfg", {"  LOCAL 1"});
  const int ierr = read();
  EXPECT_LT(ierr, 0);
  // The reader returns the I/O layer's code with its sign reversed.
  EXPECT_EQ(ierr, -platform::ios::FILE_NOT_FOUND);
  EXPECT_EQ(stored(), (Lines{"LOCAL 1"})); // the local file's lines stay
  const Lines notes = cfgfil();
  // One note for the local file opened, then one for each folder tried for the main file: home_
  // first, the default folder second. The test therefore needs a machine with no etc/k47cnfg in
  // CONFIG_DEFAULT_DIR.
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[1], " Configuration file failed: " + home_ + "/etc/k47cnfg");
  EXPECT_EQ(notes[2],
            " Configuration file failed: " + std::string(shell::CONFIG_DEFAULT_DIR) +
              "/etc/k47cnfg");
}

TEST_F(Config, TraceOnlyAfterMainFile)
{
  // PRINT in the local file: no trace while no main file opens, the trace once one does.
  records(root_ / "home" / "etc" / "lconfig.cfg", {"  CONFIG-OPTIONS PRINT", "  LOCAL 1"});
  EXPECT_LT(read(), 0);
  EXPECT_FALSE(fs::exists(root_ / "config.dbg"));
  // Empties the store only; lconfig.cfg is still on disk, so the second read takes its 2 lines
  // again plus MAIN 2. That gives the count of 3 and, with the headings, 6 trace lines.
  shell::reset();
  records(main_file(), {"  MAIN 2"});
  EXPECT_EQ(read(), 0);
  const std::vector<std::string> lines = test_support::read_lines(root_ / "config.dbg");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], " No of lines      :          3");
  EXPECT_EQ(lines[5].substr(0, 11), "     MAIN 2");
}

TEST_F(Config, StoreStopsAtTwoThousandLines)
{
  std::vector<std::string> recs;
  for (int k = 1; k <= 2100; ++k)
    recs.push_back("  K" + std::to_string(k));
  records(main_file(), recs);
  // A full store is no error to the caller: K2001 to K2100 are dropped with ierr 0, and only the
  // note tells of it.
  EXPECT_EQ(read(), 0);
  EXPECT_EQ(shell::CFGCOM.N, 2000);
  EXPECT_EQ(shell::CFGCOM.LINE(2000).trimmed(), "K2000");
  EXPECT_EQ(cfgfil(),
            (Lines{" Configuration file opened: " + home_ + "/etc/k47cnfg",
                   " Configuration store full, reading stopped in: " + home_ + "/etc/k47cnfg"}));
}

// Records that are never stored (comments here) still count: 100000 records read end the
// reading of all files, so that an endless source of them cannot hold the run.
TEST_F(Config, ReadingStopsAfterOneHundredThousandRecords)
{
  const std::string comments = (root_ / "comments.cfg").string();
  records(main_file(), {"  A 1", "  @" + comments, "  B 2"});
  std::ofstream f(comments);
  // With or without the main file's 3 records in the count, the limit is reached before NEVER 1.
  for (int k = 1; k <= 100000; ++k)
    f << ".\n";
  f << "  NEVER 1\n";
  // The stream is still in scope during the read, so without this close its last buffered records
  // might not be in the file yet.
  f.close();
  EXPECT_EQ(read(), 0);
  EXPECT_EQ(stored(), (Lines{"A 1", "@" + comments, "B 2"}));
  EXPECT_EQ(cfgfil().back(), " Configuration store full, reading stopped in: " + comments);
}

// A file without line ends, such as /dev/zero, is refused at the record limit: the reading of
// that file stops with a note, promptly and in bounded memory, and the other files are read.
TEST_F(Config, IncludedFileWithoutLineEndsStops)
{
  const std::string after = (root_ / "after.cfg").string();
  records(main_file(), {"  A 1", "  @/dev/zero", "  @" + after});
  records(after, {"  C 3"});
  EXPECT_EQ(read(), 0);
  EXPECT_EQ(stored(), (Lines{"A 1", "@/dev/zero", "@" + after, "C 3"}));
  // Included files get no "opened" note: after.cfg was read, as C 3 shows, yet it is not listed.
  EXPECT_EQ(cfgfil(),
            (Lines{" Configuration file opened: " + home_ + "/etc/k47cnfg",
                   " Configuration file stopped: /dev/zero     22:INPUT RECORD TOO LONG"}));
}

// CFGGET on lines put straight into the store.
class Query : public Config {
protected:
  void SetUp() override
  {
    // Must come first, since it resets the shell state that the lines below are then added to.
    Config::SetUp();
    for (std::string_view l : {"INSTALLATION Site A",
                               " North",
                               "installation lower",
                               "K:abc def",
                               "K2: abc def",
                               "MSIZE-KAVEL 1",
                               "MSIZE-KAVEL-VKSBUF 2",
                               "MSIZE-KAVELX",
                               "EMPTYKEY",
                               "AFTER x"}) {
      shell::CFGCOM.N += 1;
      shell::CFGCOM.LINE(shell::CFGCOM.N) = l;
    }
  }
  // The preset "junk" shows which elements CFGGET left alone. The array has 5 elements, so maxv
  // must not exceed 5.
  Lines get(std::string_view option, std::string_view key, int& nv, int maxv = 5)
  {
    std::array<platform::FixedText<12>, 5> v;
    for (auto& x : v)
      x = "junk";
    shell::CFGGET(option, key, std::span(v), maxv, nv);
    Lines out;
    for (auto& x : v)
      out.emplace_back(x.trimmed());
    return out;
  }
};

TEST_F(Query, Options)
{
  int nv = -1;
  // Values are gathered from the line and its continuation, and elements up to maxv without a
  // value become ",". The lower-case "installation" line is not matched.
  EXPECT_EQ(get("GET", "INSTALLATION", nv), (Lines{"Site", "A", "North", ",", ","}));
  EXPECT_EQ(nv, 3);
  // An option word that is not known gives the same result as GET.
  EXPECT_EQ(get("OTHER", "INSTALLATION", nv), (Lines{"Site", "A", "North", ",", ","}));
  // Elements beyond maxv are not written, not even with the filler.
  EXPECT_EQ(get("GET", "INSTALLATION", nv, 2), (Lines{"Site", "A", "junk", "junk", "junk"}));
  EXPECT_EQ(nv, 2);
  EXPECT_EQ(get("GET", "MISSING", nv), (Lines{",", ",", ",", ",", ","}));
  EXPECT_EQ(nv, 0);
  EXPECT_EQ(get("GET", "INSTALL", nv), (Lines{",", ",", ",", ",", ","})); // whole keys only
  EXPECT_EQ(get("GET", "EMPTYKEY", nv), (Lines{",", ",", ",", ",", ","}));
  EXPECT_EQ(nv, 0);
  EXPECT_EQ(get("GET-TAIL", "K", nv)[0], "abc");
  EXPECT_EQ(nv, 1);
  // A blank after the colon: the rest of the line from that blank.
  std::array<platform::FixedText<12>, 1> tail;
  shell::CFGGET("GET-TAIL", "K2", std::span(tail), 1, nv);
  EXPECT_EQ(tail[0].view(), " abc def    ");
  EXPECT_EQ(get("GET-TAIL", "NOPE", nv)[0], ",");
  EXPECT_EQ(nv, 0);
  // IDENTS returns the keys that begin with the given text instead of their values.
  // MSIZE-KAVEL-VKSBUF loses all after its second hyphen, as the 11 letters of MSIZE-KAVEL and
  // that hyphen fill the 12 characters.
  EXPECT_EQ(get("IDENTS", "MSIZE-KAVEL", nv),
            (Lines{"MSIZE-KAVEL", "MSIZE-KAVEL-", "MSIZE-KAVELX", ",", ","})); // cut at 12
  EXPECT_EQ(nv, 3);
}

TEST_F(Query, FoundValuesWithoutFillers)
{
  // Unlike CFGGET, the list holds found values alone, so a missing key gives an empty list rather
  // than "," entries.
  EXPECT_EQ(shell::config_values("INSTALLATION", 40, 132), (Lines{"Site", "A", "North"}));
  EXPECT_TRUE(shell::config_values("MISSING", 40, 132).empty());
}

TEST_F(Config, MemorySizes)
{
  struct SizeCase {
    std::vector<std::string_view> lines;
    std::string_view part;
    std::string_view computer;
    int size;
  };
  // S is a size given for the named host, G the general one; 1 to 3 run from MSIZE-KAVEL-VKSBUF
  // over MSIZE-KAVEL to plain MSIZE. With "MSIZE-KAVEL 30 HOST1=40" and "MSIZE 50 HOST1=60", HOST1
  // gets 40 (S2), while HOST2, named nowhere, gets 30 (G2) before 50 is considered. A host given
  // twice takes the later size, here 3 from the continuation.
  const SizeCase cases[] = {
    {{"MSIZE-KAVEL-VKSBUF 1000 HOST1=2000"}, "VKSBUF", "HOST1", 2000},
    {{"MSIZE-KAVEL-VKSBUF 1000 HOST1=2000"}, "VKSBUF", "HOST2", 1000},
    {{"MSIZE 500"}, "VKSBUF", "HOST1", 500},
    {{"MSIZE 500"}, "", "HOST1", 500},
    {{}, "VKSBUF", "HOST1", 0},
    // The order: S1, G1, S2, G2, S3, then G3.
    {{"MSIZE-KAVEL 30 HOST1=40", "MSIZE 50 HOST1=60"}, "VKSBUF", "HOST1", 40},
    {{"MSIZE-KAVEL 30 HOST1=40", "MSIZE 50 HOST1=60"}, "VKSBUF", "HOST2", 30},
    {{"MSIZE 50 HOST1=60"}, "", "HOST1", 60},
    {{"MSIZE-KAVEL-VKSBUF x HOST1=1", " HOST1=3", "MSIZE 7"}, "VKSBUF", "HOST1", 3},
    {{"MSIZE-KAVEL-VKSBUF x", "MSIZE 7"}, "VKSBUF", "HOST1", 7}, // x is no size
  };
  for (const SizeCase& c : cases) {
    shell::reset();
    // GETMSZ is not given the program's name, so it has to be set before the call for the
    // MSIZE-KAVEL lines to apply.
    shell::PRGNAM("PUT", "KAVEL");
    platform::HostAnswers host;
    host.computer_name = std::string(c.computer);
    platform::set_host_answers(&host);
    for (std::string_view l : c.lines) {
      shell::CFGCOM.N += 1;
      shell::CFGCOM.LINE(shell::CFGCOM.N) = l;
    }
    // Starts at -1 because 0 is a real answer, the one for a store without sizes.
    int size = -1;
    shell::GETMSZ(c.part, size);
    // The case with no lines has no lines[0] to print, hence the test for empty.
    EXPECT_EQ(size, c.size) << (c.lines.empty() ? "" : c.lines[0]) << " on " << c.computer;
  }
}

} // namespace

} // namespace shell_config_test
