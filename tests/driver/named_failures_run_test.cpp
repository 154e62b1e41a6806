// named_failures_run_test.cpp: whole runs of the built program on the interface example
// (examples/interface/KAVEL.INP and T1.FEM; the time-domain example where a time-series file is at
// stake) where a file cannot be made or opened, or where the load stage refuses a model's data:
// each refusal keeps the system's own lines and names what the user must mend. A TMPDIR that names
// no folder, a file or a folder that cannot be written names TMPDIR, its value and the database
// file; a loads file that cannot be opened names its path, the system's reason and the FWAV prefix;
// a listing that cannot be kept as its backup in a working folder that cannot be written names the
// path and the reason (the run stops before its listing exists, status 1, and leaves the old
// listing as it was); a file whose backup name is taken by a folder that holds a file is named so
// (the listing with status 1; the loads file, the administrative-data file and a time-series file
// with their path, reason and prefix, status 3), while an empty folder is removed and the run goes
// on; a load-stage refusal of a hierarchy's data names the model file of its type, with the FMOD
// prefix. Every refusal after the listing has begun ends with exit status 3.
//
// Tests run as root, for whom no folder is closed: a folder that cannot be written is then
// tried by a run under another user (nobody, 65534), which needs the build and the source
// folders readable by all; where they are not, those cases are skipped saying so.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/model_file_run_support.h"
#include "interface/model_support.h"
#include "support/child_process.h"
#include "support/scratch.h"

namespace driver_named_failures_run_test {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using test_support::ModelFileRun;

const fs::path EXAMPLE = fs::path(KAVEL_SOURCE_DIR) / "examples" / "interface";

// A child that cannot set up its surroundings exits with this status.
constexpr int SETUP_FAILED = 77;
// A run takes about a second; a hanging one is ended by an alarm that survives exec.
constexpr unsigned RUN_SECONDS = 60;
// The user a root run takes to find a folder closed to it.
constexpr uid_t NOBODY = 65534;

const std::string ABORT = " P R O G R A M   A B O R T ";

struct Outcome {
  int status = -1; // exit status; -1 not ended by exit, SETUP_FAILED not started
  Lines listing;
  std::string err; // standard error
};

bool holds(const Lines& LIS, std::string_view TEXT)
{
  return std::any_of(
    LIS.begin(), LIS.end(), [&](const std::string& l) { return l.find(TEXT) != l.npos; });
}

//! Runs kavel in WORK with standard error kept in ERR, TMPDIR set to TMPDIR (unset when empty),
//! and, when OTHER_USER and the test runs as root, as the user nobody (a folder closed to all
//! but root is closed to it).
Outcome run_kavel(const fs::path& WORK,
                  const fs::path& ERR,
                  const std::string& TMPDIR,
                  bool OTHER_USER = false)
{
  Outcome r;
  const auto prepare = [&] {
    if ((TMPDIR.empty() ? ::unsetenv("TMPDIR") : ::setenv("TMPDIR", TMPDIR.c_str(), 1)) != 0)
      return false;
    return !(OTHER_USER && ::geteuid() == 0 &&
             (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0));
  };
  test_support::ChildEnd end;
  if (!test_support::run_built_program(WORK, ERR, RUN_SECONDS, SETUP_FAILED, prepare, end))
    return r;
  r.status = end.exited ? end.status : -1;
  r.listing = test_support::read_lines(WORK / "KAVEL.LIS");
  std::ifstream in(ERR);
  r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return r;
}

//! The interface example's input, its FWAV card replaced by FWAV when that is not empty.
Lines example_input(const std::string& FWAV = "")
{
  Lines in;
  for (const std::string& c : test_support::read_lines(EXAMPLE / "KAVEL.INP"))
    in.push_back(!FWAV.empty() && c.starts_with("FWAV") ? FWAV : c);
  return in;
}

//! IN with CARDS after its first card that begins with AFTER.
Lines with_cards(Lines IN, std::string_view AFTER, const Lines& CARDS)
{
  const auto at =
    std::find_if(IN.begin(), IN.end(), [&](const std::string& c) { return c.starts_with(AFTER); });
  EXPECT_NE(at, IN.end()) << AFTER;
  if (at != IN.end())
    IN.insert(at + 1, CARDS.begin(), CARDS.end());
  return IN;
}

void write_lines(const fs::path& FILE, const Lines& LINES)
{
  std::ofstream out(FILE);
  for (const std::string& l : LINES)
    out << l << '\n';
}

class NamedFailureRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Open to the other user: the folder itself and the run's folder in it.
    fs::permissions(dir_.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::group_read |
                      fs::perms::others_exec | fs::perms::others_read);
    fs::create_directories(work());
    fs::permissions(work(), fs::perms::all);
    write_lines(work() / "KAVEL.INP", example_input());
    fs::copy_file(EXAMPLE / "T1.FEM", work() / "T1.FEM");
  }
  void TearDown() override
  {
    std::error_code ec; // a folder closed by a test is opened again to be removed
    fs::permissions(work(), fs::perms::all, ec);
    dir_.keep = HasFailure();
  }
  fs::path work() const { return dir_ / "run"; }
  Outcome run(const std::string& TMPDIR = "", bool OTHER_USER = false)
  {
    return run_kavel(work(), dir_ / "stderr.txt", TMPDIR, OTHER_USER);
  }
  //! Whether a run as the other user can start here: false, with the reason, when the test is
  //! root and the program or the inputs are closed to others.
  bool other_user_can_run(std::string& WHY)
  {
    if (::geteuid() != 0)
      return true;
    const Outcome r = run_kavel(dir_.path(), dir_ / "probe.txt", "", true);
    fs::remove(dir_ / "KAVEL.LIS");
    if (r.status == SETUP_FAILED) {
      WHY = "the user nobody cannot run " + std::string(KAVEL_EXE);
      return false;
    }
    return true;
  }
  test_support::ScratchDir dir_{"kavel-named-failures"};
};

// A TMPDIR the run cannot make its scratch database file in: the lines of the database's opener
// stay, the file and TMPDIR with its value are named with the system's reason; exit status 3.
struct TmpdirCase {
  const char* name;
  std::function<fs::path(const fs::path&)> make; // the value of TMPDIR, made in the folder
  const char* reason;
  bool other_user = false; // a folder closed to the run: root runs it as nobody
};

const TmpdirCase TMPDIR_CASES[] = {
  {"NoSuchFolder", [](const fs::path& D) { return D / "none"; }, "No such file or directory"},
  {"AFile",
   [](const fs::path& D) {
     std::ofstream(D / "afile") << "not a folder\n";
     return D / "afile";
   },
   "Not a directory"},
  {"AFolderThatCannotBeWritten",
   [](const fs::path& D) {
     fs::create_directories(D / "closed");
     fs::permissions(D / "closed",
                     fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
     return D / "closed";
   },
   "Permission denied",
   true},
};

class TmpdirRun
  : public NamedFailureRun
  , public ::testing::WithParamInterface<TmpdirCase> {};

TEST_P(TmpdirRun, NamesTmpdirItsValueTheFileAndTheReason)
{
  const TmpdirCase& c = GetParam();
  std::string why;
  if (c.other_user && !other_user_can_run(why))
    GTEST_SKIP() << why;
  const fs::path tmpdir = c.make(dir_.path());
  const Outcome r = run(tmpdir.string(), c.other_user);
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(holds(r.listing, " *** ERROR ***, ICAT00 has detected CIO I/O  error:"));
  EXPECT_TRUE(holds(r.listing, " *** ERROR RETURN FROM MDOP00 ***"));
  EXPECT_TRUE(holds(r.listing, "     " + std::string(c.reason)));
  EXPECT_TRUE(holds(r.listing, "     File: " + tmpdir.string() + "/"));
  EXPECT_TRUE(holds(
    r.listing, "     A scratch file, made in the folder that TMPDIR names: " + tmpdir.string()));
  EXPECT_TRUE(holds(r.listing, ABORT));
}

INSTANTIATE_TEST_SUITE_P(Folders,
                         TmpdirRun,
                         ::testing::ValuesIn(TMPDIR_CASES),
                         [](const ::testing::TestParamInfo<TmpdirCase>& I) {
                           return I.param.name;
                         });

// The loads file cannot be opened: its FWAV prefix names a folder that does not exist (IOSTAT 29,
// FILE NOT FOUND). The path, the reason and the prefix are named; exit status 3. (An old loads
// file whose backup name is taken by a folder: BackupFolderRun below.)
TEST_F(NamedFailureRun, LoadsFileThatCannotBeOpenedIsNamedWithItsPrefix)
{
  const std::string here = work().string();
  SCOPED_TRACE("a prefix in a folder that does not exist");
  write_lines(work() / "KAVEL.INP",
              example_input("FWAV      NODIR/PILE                              FORMATTED"));
  const Outcome r = run();
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(holds(r.listing, " *** ERROR OPENING LOADS INTERFACE FILE :"));
  EXPECT_TRUE(holds(r.listing, "     I/O LIB STATUS : IOSTAT =         29"));
  EXPECT_TRUE(
    holds(r.listing, "     FILE : " + here + "/NODIR/PILEL1.FEM: No such file or directory"));
  EXPECT_TRUE(
    holds(r.listing, "     ITS NAME BEGINS WITH THE PREFIX OF THE FWAV CARD: NODIR/PILE"));
  EXPECT_TRUE(holds(r.listing, ABORT));
}

// A file the run writes is already there, and its backup name is taken by a folder. A folder that
// holds anything cannot be removed, so the file cannot be kept as its backup and the open finds
// it there (IOSTAT 601, FILE ALREADY EXISTS): the file's path, its backup's and the system's
// reason are named, and the file and the folder are left as they were. The listing stops the
// run before it exists (status 1, on the standard error, the old listing as it was); a result
// file after its opener's lines, with the FWAV prefix when its name has one (status 3). An empty
// folder is removed: the file becomes the backup and the run goes on to its normal end.
struct BackupFolderCase {
  const char* name;
  const char* example; // the interface example, or the time-domain one saving its histories
  const char* file;    // already there, a folder taking its name + ".bak"
  bool holds_a_file;   // the folder holds a file, else it is empty
  int status;
  Lines said; // the listing's lines that say so, one after the other ("@" the working folder)
  Lines said_on_stderr; // parts of the standard error
};
void PrintTo(const BackupFolderCase& c, std::ostream* os)
{
  *os << c.name;
}

const std::string NOT_KEPT = " exists and could not be kept as ";

const BackupFolderCase BACKUP_FOLDER_CASES[] = {
  {"ListingInAFolderThatHoldsAFile",
   "interface",
   "KAVEL.LIS",
   true,
   1,
   {},
   {"Error opening KAVEL.LIS",
    "601:FILE ALREADY EXISTS",
    "@/KAVEL.LIS" + NOT_KEPT + "@/KAVEL.LIS.bak: Is a directory"}},
  {"ListingInAnEmptyFolder", "interface", "KAVEL.LIS", false, 0, {}, {}},
  {"LoadsFileInAFolderThatHoldsAFile",
   "interface",
   "PILEL1.FEM",
   true,
   3,
   {" *** ERROR OPENING LOADS INTERFACE FILE :",
    "     I/O LIB STATUS : IOSTAT =        601",
    "     FILE : @/PILEL1.FEM" + NOT_KEPT + "@/PILEL1.FEM.bak: Is a directory",
    "     ITS NAME BEGINS WITH THE PREFIX OF THE FWAV CARD: PILE"},
   {}},
  {"LoadsFileInAnEmptyFolder", "interface", "PILEL1.FEM", false, 0, {}, {}},
  {"AdministrativeDataFileInAFolderThatHoldsAFile",
   "interface",
   "PILES1.FEM",
   true,
   3,
   {" *** ERROR OPENING ADM.DATA FILE :",
    "     UNIT =    4   IOSTAT =        601",
    "     FILE : @/PILES1.FEM" + NOT_KEPT + "@/PILES1.FEM.bak: Is a directory",
    "     ITS NAME BEGINS WITH THE PREFIX OF THE FWAV CARD: PILE"},
   {}},
  {"TimeSeriesFileInAFolderThatHoldsAFile",
   "timedomain",
   "S1031.SER",
   true,
   3,
   {" *** ERROR ON TIME SERIES FILE S1031 : OPEN",
    "     I/O LIB STATUS : IOSTAT =        601",
    "     FILE : @/S1031.SER" + NOT_KEPT + "@/S1031.SER.bak: Is a directory",
    "",
    " *** ERROR RETURN FROM WRITAL"},
   {}},
};

//! TEXT with every "@" replaced by HERE.
std::string placed_in(std::string TEXT, const std::string& HERE)
{
  for (std::size_t at = TEXT.find('@'); at != std::string::npos; at = TEXT.find('@', at))
    TEXT.replace(at, 1, HERE), at += HERE.size();
  return TEXT;
}

class BackupFolderRun
  : public NamedFailureRun
  , public ::testing::WithParamInterface<BackupFolderCase> {};

TEST_P(BackupFolderRun, StopsTheRunNamingTheFileUnlessTheFolderIsEmpty)
{
  const BackupFolderCase& c = GetParam();
  if (std::string_view(c.example) == "timedomain") {
    // The time-domain example with LOAS value 6 = 3: the surface and the six totals saved.
    const fs::path T = fs::path(KAVEL_SOURCE_DIR) / "examples" / "timedomain";
    Lines in;
    for (const std::string& card : test_support::read_lines(T / "KAVEL.INP"))
      in.push_back(
        card.starts_with("LOAS")
          ? "LOAS              0.      100.       0.5        0.        0.        3.        0."
          : card);
    write_lines(work() / "KAVEL.INP", in);
    fs::copy_file(T / "T1.FEM", work() / "T1.FEM", fs::copy_options::overwrite_existing);
  }
  const Lines OLD = {"the last run's " + std::string(c.file)};
  write_lines(work() / c.file, OLD);
  const fs::path bak = work() / (std::string(c.file) + ".bak");
  fs::create_directories(bak);
  if (c.holds_a_file)
    std::ofstream(bak / "kept") << "the user's\n";

  const Outcome r = run();
  EXPECT_EQ(r.status, c.status);
  const std::string here = work().string();
  if (c.holds_a_file) {
    EXPECT_EQ(test_support::read_lines(work() / c.file), OLD);
    EXPECT_TRUE(fs::exists(bak / "kept"));
  } else {
    ASSERT_TRUE(fs::is_regular_file(bak)) << "the empty folder is still there";
    EXPECT_EQ(test_support::read_lines(bak), OLD);
    ASSERT_FALSE(r.listing.empty());
    EXPECT_EQ(r.listing.back(), " P R O G R A M   N O R M A L   E N D ");
  }
  if (!c.said.empty()) {
    Lines said;
    for (const std::string& l : c.said)
      said.push_back(placed_in(l, here));
    const auto at = std::find(r.listing.begin(), r.listing.end(), said.front());
    ASSERT_GE(std::distance(at, r.listing.end()), static_cast<std::ptrdiff_t>(said.size()))
      << said.front();
    EXPECT_EQ(Lines(at, at + static_cast<std::ptrdiff_t>(said.size())), said);
    EXPECT_EQ(r.listing.back(), ABORT);
  }
  for (const std::string& part : c.said_on_stderr)
    EXPECT_NE(r.err.find(placed_in(part, here)), std::string::npos) << part << "\n" << r.err;
}

INSTANTIATE_TEST_SUITE_P(Files,
                         BackupFolderRun,
                         ::testing::ValuesIn(BACKUP_FOLDER_CASES),
                         [](const ::testing::TestParamInfo<BackupFolderCase>& I) {
                           return I.param.name;
                         });

// A working folder that cannot be written, with the last run's listing in it: the listing
// cannot be kept as its backup, so the new one cannot be made ("601:FILE ALREADY EXISTS"). The
// run stops before its listing exists, with status 1 and its reason on the standard error, now
// naming the path and the system's reason; the old listing is left as it was.
TEST_F(NamedFailureRun, ListingInAFolderThatCannotBeWrittenIsNamed)
{
  std::string why;
  if (!other_user_can_run(why))
    GTEST_SKIP() << why;
  std::ofstream(work() / "KAVEL.LIS") << "the last good listing\n";
  fs::permissions(work(),
                  fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const Outcome r = run("", true);
  EXPECT_EQ(r.status, 1);
  const std::string here = work().string();
  EXPECT_NE(r.err.find("Error opening KAVEL.LIS"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("601:FILE ALREADY EXISTS"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(here + "/KAVEL.LIS exists and could not be kept as " + here +
                       "/KAVEL.LIS.bak: Permission denied"),
            std::string::npos)
    << r.err;
  EXPECT_EQ(r.listing, Lines{"the last good listing"});
}

// The hierarchy of hierarchy_run_test under the FMOD prefix JACKET: a top of level 2 over two
// piles of type 4 and one of type 3 (the example's pile), each file formatted.
Lines pile(int TYPE, const Lines& BEFORE_END = {})
{
  Lines p = ModelFileRun::record_lines("IDENT", {1, static_cast<double>(TYPE), 0, 0});
  const Lines example = test_support::read_lines(EXAMPLE / "T1.FEM");
  p.insert(p.end(), example.begin() + 1, example.end() - 1); // IDENT and IEND left out
  p.insert(p.end(), BEFORE_END.begin(), BEFORE_END.end());
  p.push_back(example.back());
  return p;
}

Lines connected_top()
{
  Lines top = ModelFileRun::record_lines("IDENT", {2, 1, 0, 0});
  const double DX[] = {0, 30, 100};
  const int TYPE[] = {4, 4, 3};
  for (int k = 0; k < 3; ++k) {
    const std::vector<float> words =
      model_test::connection(k + 1, TYPE[k], {1, 0, 0, 0, 1, 0, 0, 0, 1, float(DX[k]), 0, 0});
    for (const std::string& l :
         ModelFileRun::record_lines("GELMNT2", std::vector<double>(words.begin(), words.end())))
      top.push_back(l);
  }
  top.push_back("IEND                0.00            0.00            0.00            0.00");
  return top;
}

// A load-stage refusal of the data of superelement type 3 names its model file with the FMOD
// prefix: a beam on a pipe whose outer diameter is beyond the limit of the cards' diameters, and
// an ELIM card naming for type 3 a set that only the file of type 4 holds. Exit status 3.
struct LoadStageCase {
  const char* name;
  Lines type_3;   // records added to JACKETT3.FEM before its IEND ...
  Lines type_4;   // ... and to JACKETT4.FEM
  Lines geom;     // cards after GEOM
  bool wide_pipe; // the pipe of type 3 of outer diameter 1E+12
  const char* refusal;
};

Lines named_set(const std::string& NAME)
{
  Lines r = ModelFileRun::record_lines("TDSETNAM", {4, 1, 124, 0});
  r.push_back("        " + NAME + std::string(24 - NAME.size(), ' '));
  for (const std::string& l : ModelFileRun::record_lines("GSETMEMB", {6, 1, 1, 2, 0, 1}))
    r.push_back(l);
  return r;
}

const LoadStageCase LOAD_STAGE_CASES[] = {
  {"PipeDiameterBeyondTheLimit",
   {},
   {},
   {},
   true,
   "     BEAM ELEMENT       501 HAS THE GPIPE DIAMETER  1.0000E+12, BEYOND THE LIMIT 1.0000E+05"},
  {"SetOnlyInAnotherType",
   {},
   named_set("BRACES"),
   {"ELIM      BRACES" + std::string(24, ' ') + "        3.        1."},
   false,
   "     SETNAME BRACES   IS NOT DEFINED ON INPUT INTERFACE FILE AS A SET OF ELEMENTS"},
};

class LoadStageRun
  : public NamedFailureRun
  , public ::testing::WithParamInterface<LoadStageCase> {};

TEST_P(LoadStageRun, RefusalNamesTheModelFileOfTheType)
{
  const LoadStageCase& c = GetParam();
  fs::remove(work() / "T1.FEM");
  write_lines(
    work() / "KAVEL.INP",
    with_cards(with_cards(example_input(), "MODE", {"FMOD      JACKET"}), "GEOM", c.geom));
  write_lines(work() / "JACKETT1.FEM", connected_top());
  Lines t3 = pile(3, c.type_3);
  if (c.wide_pipe) {
    // The pipe's third field is its outer diameter.
    const auto at = std::find_if(
      t3.begin(), t3.end(), [](const std::string& l) { return l.starts_with("GPIPE"); });
    ASSERT_NE(at, t3.end());
    at->replace(40, 16, "  1.00000000E+12");
  }
  write_lines(work() / "JACKETT3.FEM", t3);
  write_lines(work() / "JACKETT4.FEM", pile(4, c.type_4));
  const Outcome r = run();
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(holds(r.listing, c.refusal));
  EXPECT_TRUE(holds(r.listing, "     MODEL FILE: JACKETT3.FEM"));
  EXPECT_FALSE(holds(r.listing, "     MODEL FILE: JACKETT4.FEM"));
  EXPECT_TRUE(holds(r.listing, ABORT));
}

INSTANTIATE_TEST_SUITE_P(Refusals,
                         LoadStageRun,
                         ::testing::ValuesIn(LOAD_STAGE_CASES),
                         [](const ::testing::TestParamInfo<LoadStageCase>& I) {
                           return I.param.name;
                         });

} // namespace

} // namespace driver_named_failures_run_test
