// response_files_test.cpp: the global response files of the frequency domain written from
// hand-set harmonic totals and read back: GF1207 through the interface-record reader, GRWHYD
// through the results database in its formatted, unformatted and database forms; the choices
// that write nothing or refuse; and the open, write and close failures, a full disk among them.
#include "loads/response_files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "helvik/blocks.h"
#include "helvik/records.h"
#include "helvik/rftab.h"
#include "helvik/superelement.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seatab.h"
#include "interface/database_open.h"
#include "loads/blocks/structure.h"
#include "loads_support.h"
#include "platform/recio.h"
#include "platform/reset.h"
#include "shell/driver/reset_process.h"
#include "shell/lispag.h"
#include "shell/messag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "support/case_names.h"
#include "support/child_process.h"
#include "support/scratch.h"
#include "vks/mdfile.h"

namespace loads_response_files_test {

namespace {

using Lines = std::vector<std::string>;
using Words = std::vector<float>;

constexpr float GRAV = 9.81f;
constexpr float RHOW = 1025.0f;
constexpr float DEGREE = 0.017453292f;

struct Named {
  std::string name;
  Words words;
};

class ResponseFiles : public test_support::FolderTest {
protected:
  // The program's start in interface mode: the listing, the message module and the model
  // databases' file system with its eight MD-files.
  void SetUp() override
  {
    shell::reset_process();
    FolderTest::SetUp();
    shell::LISPAG.MAXLIN = 1000000;
    shell::LISPAG.LINES = 2;
    shell::SAFE.listing_unit() = shell::LISTING_UNIT;
    shell::PRGCON.fem_extension = ".FEM";
    ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
    int nstars = 5;
    int mstaru = 3;
    shell::MESSAG(6, nstars, mstaru);
    if (model_databases()) {
      int IERR = 0;
      interface::OPNVKS(IERR);
      ASSERT_EQ(IERR, 0);
    }
    platform::close(6); // the opening's lines go
    ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
    two_headings_three_periods();
  }
  void TearDown() override
  {
    shell::SAFE.IERR() = 0;
    vks::MACL02(0);
    shell::reset_process();
    FolderTest::TearDown();
  }

  //! Whether the run is in interface mode, with its model databases open.
  virtual bool model_databases() const { return true; }

  //! Headings 0 and 90 degrees, periods with amplitude 1 and wave numbers 0.01, 0.02, 0.04;
  //! load case n carries LX = (n, -n) and MZ = (10 n, 0), load case 1 LX = (2, -1).
  void two_headings_three_periods()
  {
    auto& E = input::EXECTL;
    E.LOADFS = 2;
    E.GRAV = GRAV;
    E.RHOW = RHOW;
    E.ISETOP = 5;
    E.FWAV = "JOB";
    auto& S = input::SEATAB;
    S.DEPTH = 100.0f;
    S.NSEAST = 2;
    for (int k = 1; k <= 2; ++k) {
      S.SEASTF(k, input::SEASTF_NOMG) = 3.0f;
      S.SEASTF(k, input::SEASTF_HEADING) = 90.0f * static_cast<float>(k - 1);
    }
    const float kappa[3] = {0.01f, 0.02f, 0.04f};
    for (int j = 1; j <= 3; ++j) {
      S.WAVAMP(j) = 1.0f;
      S.WAVNUM(j) = kappa[j - 1];
    }
    auto& T = loads::totals;
    for (int n = 1; n <= 6; ++n) {
      const auto f = static_cast<float>(n);
      T.LX(n) = {f, -f};
      T.MZ(n) = {10.0f * f, 0.0f};
    }
    T.LX(1) = {2.0f, -1.0f};
  }

  Lines listing() { return test_support::close_and_read_trimmed(6, dir_ / "KAVEL.LIS"); }

  //! Every record of the sequential results file PATH of KIND up to its end, read with the
  //! results database's reader.
  std::vector<Named> read_results_file(const std::string& PATH, std::string_view KIND)
  {
    platform::OpenSpec spec{PATH, platform::OpenStatus::READ, KIND == "FORMATTED", 0};
    EXPECT_EQ(platform::open(21, spec), 0);
    int in = 21, out = 0, ierr = 0;
    helvik::SRES73(in, KIND, out, "DEFAULT", 0, ierr);
    EXPECT_EQ(ierr, 0);
    std::vector<Named> recs;
    for (int guard = 0; guard < 100; ++guard) {
      std::vector<float> buf(1200);
      platform::FixedText<8> name;
      int nw = 0;
      int maxw = 1200;
      helvik::GREC73(name, nw, buf, maxw, ierr);
      if (ierr == 7301 || ierr == 7302 || ierr < 0)
        break;
      recs.push_back({std::string(name.trimmed()), Words(buf.begin(), buf.begin() + nw)});
    }
    EXPECT_TRUE(ierr == 7301 || ierr == 7302) << ierr << ": the file ends with IEND";
    platform::close(21);
    int free_in = -21;
    helvik::SRES73(free_in, KIND, out, "DEFAULT", 0, ierr);
    return recs;
  }
};

std::vector<Named> named(const std::vector<Named>& R, const std::string& NAME)
{
  std::vector<Named> out;
  for (const auto& r : R)
    if (r.name == NAME)
      out.push_back(r);
  return out;
}

float omega(float KAPPA)
{
  return std::sqrt(GRAV * KAPPA * std::tanh(100.0f * KAPPA));
}

// ---------------------------------------------------------------------------------------------
// GF1207

TEST_F(ResponseFiles, InterfaceFileReadBackByTheInterfaceReader)
{
  int IERR = 99;
  loads::GF1207(IERR);
  ASSERT_EQ(IERR, 0);
  const auto recs = loads_test::read_interface_file(dir_ / "JOBG1.FEM", 1);
  std::vector<std::string> names;
  for (const auto& r : recs)
    names.push_back(r.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{
              "DATE", "PBODCAR", "RWAEX", "RWAEX", "RWAEX", "RWAEX", "RWAEX", "RWAEX", "IEND"}));
  const auto body = loads_test::named(recs, "PBODCAR");
  ASSERT_EQ(body.size(), 1u);
  ASSERT_GE(body[0].values.size(), 30u);
  Words want_body(30, 0.0f);
  want_body[0] = GRAV;
  want_body[1] = RHOW;
  want_body[4] = want_body[5] = want_body[8] = want_body[16] = 1.0f;
  want_body[6] = 1207.0f;
  EXPECT_EQ(Words(body[0].values.begin(), body[0].values.begin() + 30), want_body);

  const auto rw = loads_test::named(recs, "RWAEX");
  ASSERT_EQ(rw.size(), 6u);
  const float scale = GRAV * RHOW;
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE("load case " + std::to_string(n));
    const Words& v = rw[static_cast<std::size_t>(n - 1)].values;
    ASSERT_GE(v.size(), 24u);
    const int k = (n - 1) / 3 + 1; // headings outer, periods inner
    const int j = (n - 1) % 3 + 1;
    const float kappa = input::SEATAB.WAVNUM(j);
    const float lx_re = n == 1 ? 2.0f : static_cast<float>(n);
    const float lx_im = n == 1 ? -1.0f : -static_cast<float>(n);
    // Formatted with 8 decimals of the mantissa: allow one unit of the ninth digit.
    const auto near = [](float A, float B) { return std::fabs(A - B) <= 1e-7f * std::fabs(B); };
    EXPECT_EQ(v[0], static_cast<float>(n));
    EXPECT_EQ(Words(v.begin() + 1, v.begin() + 8), (Words{0, 1, 0, 5, 1, 1207, 1}));
    EXPECT_TRUE(near(v[8], static_cast<float>(k - 1) * 90.0f * DEGREE)) << v[8];
    EXPECT_EQ(v[9], 0.0f);
    EXPECT_TRUE(near(v[10], 6.2831855f / kappa)) << v[10];
    EXPECT_EQ(v[11], 100.0f);
    EXPECT_TRUE(near(v[12], lx_re / scale)) << v[12];
    EXPECT_TRUE(near(v[18], lx_im / scale)) << v[18];
    EXPECT_TRUE(near(v[17], 10.0f * static_cast<float>(n) / scale)) << v[17];
    EXPECT_EQ(v[23], 0.0f);
  }

  const Lines L = listing();
  const Lines want = {"",
                      " WRITING GLOBAL RESPONSE INTERFACE FILE",
                      " ======================================",
                      "    FILE NAME               : JOBG1.FEM",
                      "    BODY IDENTIFICATION     :    1",
                      "    DATA SET IDENTIFICATION :    1",
                      "    PROGRAM IDENTIFICATION  : 1207"};
  EXPECT_EQ(L, want);
}

TEST_F(ResponseFiles, OnlyTheFrequencyDomainHasAnInterfaceFile)
{
  for (int LOADFS : {1, 3}) {
    input::EXECTL.LOADFS = LOADFS;
    int IERR = 99;
    loads::GF1207(IERR);
    EXPECT_EQ(IERR, 0);
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "JOBG1.FEM"));
  EXPECT_TRUE(listing().empty());
}

TEST_F(ResponseFiles, InterfaceFileThatCannotBeOpened)
{
  input::EXECTL.FWAV = "NO-SUCH-FOLDER/JOB";
  int IERR = 0;
  loads::GF1207(IERR);
  EXPECT_EQ(IERR, -2);
  const Lines L = listing();
  ASSERT_EQ(L.size(), 7u + 4u + 2u);
  EXPECT_EQ(L[7], " *** ERROR OPENING GLOBAL RESPONSE INTERFACE FILE"); // no blank line before
  EXPECT_EQ(L[8], "     NO-SUCH-FOLDER/JOBG1.FEM");
  EXPECT_FALSE(L[9].empty()); // five blanks and the text of the I/O status
  EXPECT_EQ(L[10], "");
  EXPECT_EQ(L[11], " *** ERROR RETURN FROM SUBROUTINE GF1207");
  EXPECT_EQ(L[12], "     IERR=   -2");
}

// ---------------------------------------------------------------------------------------------
// GRWHYD

struct FormCase {
  const char* name;
  int option;
  const char* kind;
  const char* file;
};
void PrintTo(const FormCase& c, std::ostream* os)
{
  *os << test_support::case_name(c.name);
}
constexpr FormCase FORM_CASES[] = {
  {"formatted", 2, "FORMATTED", "JOBG1.QEF"},
  {"unformatted", 3, "UNFORMATTED", "JOBG1.QEU"},
};

class SequentialResults
  : public ResponseFiles
  , public ::testing::WithParamInterface<FormCase> {};

TEST_P(SequentialResults, ReadBackByTheResultsDatabase)
{
  const FormCase c = GetParam();
  input::INPCNT.IOPT(3) = c.option;
  int IERR = 99;
  loads::GRWHYD(IERR);
  ASSERT_EQ(IERR, 0);
  EXPECT_EQ(shell::print_level(), 0);
  const auto recs = read_results_file((dir_ / c.file).string(), c.kind);
  std::vector<std::string> names;
  for (const auto& r : recs)
    if (r.name != "W1EXFORC" && r.name != "WDRESREF")
      names.push_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"IDENT", "DATE", "WGLOBDEF", "WBODCON", "WBODY"}));
  EXPECT_EQ(named(recs, "IDENT")[0].words, (Words{5, 1, 1, 0, 0}));
  EXPECT_EQ(named(recs, "WGLOBDEF")[0].words, (Words{5, GRAV, RHOW, 0, 100}));
  EXPECT_EQ(named(recs, "WBODCON")[0].words, (Words{7, 1, 1, 1, 1, 1, 0}));
  const auto date = named(recs, "DATE");
  ASSERT_EQ(date.size(), 1u);
  EXPECT_EQ(date[0].words.size(), 5u + 4u * 19u); // four lines of 72 characters, 19 words each
  EXPECT_EQ(Words(date[0].words.begin() + 1, date[0].words.begin() + 5), (Words{1, 0, 4, 72}));

  const auto refs = named(recs, "WDRESREF");
  const auto forces = named(recs, "W1EXFORC");
  ASSERT_EQ(refs.size(), 6u);
  ASSERT_EQ(forces.size(), 6u);
  // Load case 4: heading 2 and period 1.
  EXPECT_EQ(Words(refs[3].words.begin(), refs[3].words.begin() + 9),
            (Words{10, 4, 1, 2, 1, 2, 90.0f * DEGREE, 2, 1}));
  EXPECT_NEAR(refs[3].words[9], omega(0.01f), 1e-6f * omega(0.01f)); // float rounding of 2 pi / T
  EXPECT_NEAR(refs[5].words[9], omega(0.04f), 1e-6f * omega(0.04f)); // float rounding of 2 pi / T
  // Load case 1: LX (2, -1) as it is, not divided by GRAV RHOW; MZ (10, 0).
  EXPECT_EQ(forces[0].words, (Words{16, 1, 1, 1, 2, -1, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0}));
  EXPECT_EQ(forces[5].words, (Words{16, 1, 6, 1, 6, -6, 0, 0, 0, 0, 0, 0, 0, 0, 60, 0}));

  const Lines L = listing();
  EXPECT_EQ(L,
            (Lines{"    WRITING GLOBAL QEF TYPE RESPONSE FILE",
                   std::string("    FILE NAME                   :") + c.file,
                   ""}));
}
INSTANTIATE_TEST_SUITE_P(Forms,
                         SequentialResults,
                         ::testing::ValuesIn(FORM_CASES),
                         test_support::CaseName());

// A run with the structure on cards opens no model database: the sequential forms are written
// all the same, and the database form cannot be opened.
class BatchResponseFiles : public ResponseFiles {
protected:
  bool model_databases() const override { return false; }
};

TEST_F(BatchResponseFiles, SequentialFormsNeedNoModelDatabase)
{
  for (int option : {2, 3}) {
    input::INPCNT.IOPT(3) = option;
    int IERR = 99;
    loads::GRWHYD(IERR);
    EXPECT_EQ(IERR, 0) << option;
  }
  const auto recs = read_results_file((dir_ / "JOBG1.QEF").string(), "FORMATTED");
  EXPECT_EQ(named(recs, "W1EXFORC").size(), 6u);
  input::INPCNT.IOPT(3) = 4;
  int IERR = 0;
  loads::GRWHYD(IERR);
  EXPECT_EQ(IERR, -2);
}

TEST_F(ResponseFiles, DatabaseOfOptionFourIsTheEighthFileAndTheModelStaysSelected)
{
  // The model database of the run, selected for input and output as the model loading left it.
  platform::FixedText<16> status("SCRATCH");
  helvik::OPEN73(1, "", "R1", ".QEB", status.chars());
  ASSERT_NE(status.trimmed(), "ERROR");
  int in = 1, out = 1, ierr = 0;
  helvik::SRES73(in, "HELVIK", out, "HELVIK", 0, ierr);
  ASSERT_EQ(ierr, 0);

  input::INPCNT.IOPT(3) = 4;
  int IERR = 99;
  loads::GRWHYD(IERR);
  ASSERT_EQ(IERR, 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "JOBG1.QEB"));
  auto& R = helvik::RFTAB;
  ASSERT_GT(R.input, 0);
  ASSERT_GT(R.output, 0);
  EXPECT_EQ(R.in().unit, 1);
  EXPECT_EQ(R.out().unit, 1);
  EXPECT_TRUE(R.input_is("HELVIK"));
  EXPECT_TRUE(R.output_is("HELVIK"));

  // The database read back as the response analysis reads it.
  platform::FixedText<16> read("READ");
  helvik::OPEN73(loads::RESPONSE_DATABASE_FILE, "", "JOBG1", ".QEB", read.chars());
  ASSERT_NE(read.trimmed(), "ERROR");
  int first = 1;
  helvik::CSEL73(first, ierr);
  EXPECT_EQ(ierr, 0) << "superelement 1 of the response database";
  std::vector<float> buf(200);
  int nw = 0;
  for (int n : {1, 6}) {
    const std::array<int, 2> ref{1, n};
    helvik::GRES73("W1EXFORC", nw, ref, 2, buf, 200, ierr);
    ASSERT_EQ(ierr, 0) << n;
    const float f = n == 1 ? 2.0f : 6.0f;
    const float g = n == 1 ? -1.0f : -6.0f;
    EXPECT_EQ(Words(buf.begin(), buf.begin() + nw),
              (Words{16,
                     1,
                     static_cast<float>(n),
                     1,
                     f,
                     g,
                     0,
                     0,
                     0,
                     0,
                     0,
                     0,
                     0,
                     0,
                     10.0f * static_cast<float>(n),
                     0}));
  }
  platform::FixedText<8> group("WGLOBDEF");
  int maxw = 200;
  helvik::GREC73(group, nw, buf, maxw, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(Words(buf.begin(), buf.begin() + nw), (Words{5, GRAV, RHOW, 0, 100}));
}

TEST_F(ResponseFiles, ResultsFileRefusals)
{
  // A deterministic analysis or a time simulation has no harmonic totals.
  input::EXECTL.LOADFS = 3;
  input::INPCNT.IOPT(3) = 2;
  int IERR = 0;
  loads::GRWHYD(IERR);
  EXPECT_EQ(IERR, -5);
  // Special option 3 = 5 names no kind of file.
  input::EXECTL.LOADFS = 2;
  input::INPCNT.IOPT(3) = 5;
  loads::GRWHYD(IERR);
  EXPECT_EQ(IERR, -2);
  // A file that cannot be created.
  input::INPCNT.IOPT(3) = 2;
  input::EXECTL.FWAV = "NO-SUCH-FOLDER/JOB";
  loads::GRWHYD(IERR);
  EXPECT_EQ(IERR, -2);
  const Lines L = listing();
  const Lines want_first = {" *** Time domain loading to be written to QEF",
                            " *** Error return from subroutine GF1207",
                            "     IERR=   -5",
                            " *** Error opening results interface file",
                            "     JOBG1.QEF"};
  ASSERT_GE(L.size(), want_first.size());
  EXPECT_EQ(Lines(L.begin(), L.begin() + 5), want_first);
  EXPECT_EQ(L.back(), "     IERR=   -2");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "JOBG1.QEF"));
}

// A total that is not finite is refused with its record, on every form of the file: a write
// failure (-3) that names the record and the word, never a file that hands the value on.
class NotFiniteTotal
  : public ResponseFiles
  , public ::testing::WithParamInterface<int> {};

TEST_P(NotFiniteTotal, IsAWriteFailureNamingTheRecord)
{
  input::INPCNT.IOPT(3) = GetParam();
  loads::totals.LX(4) = {std::numeric_limits<float>::quiet_NaN(), 0.0f};
  int IERR = 0;
  loads::GRWHYD(IERR);
  EXPECT_EQ(IERR, -3);
  const Lines L = listing();
  const auto refused = std::find_if(L.begin(), L.end(), [](const std::string& l) {
    return l.starts_with(
      "     Value is not finite, record not written. IDGR: W1EXFORC  WORD:       5");
  });
  ASSERT_NE(refused, L.end());
  EXPECT_NE(std::find(refused, L.end(), " *** Error writing to results interface file"), L.end());
}
INSTANTIATE_TEST_SUITE_P(Options, NotFiniteTotal, ::testing::Values(2, 3, 4), [](const auto& info) {
  return "option" + std::to_string(info.param);
});

// ---------------------------------------------------------------------------------------------
// A full disk: the file may not grow beyond a limit (RLIMIT_FSIZE, in a child process so that
// the limit ends with it). The status of the routine is the child's exit code; 1, never a
// status of the routines, when the child could not be started or waited for (the test fails).

int in_full_disk(rlim_t LIMIT, const std::function<int()>& BODY)
{
  platform::flush(6);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ADD_FAILURE() << test_support::failed_call("fork");
    return 1;
  }
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead
    rlimit r{LIMIT, LIMIT};
    ::setrlimit(RLIMIT_FSIZE, &r);
    ::_exit(-BODY() & 0xff);
  }
  int status = 0;
  std::string cause;
  if (!test_support::wait_for_child(pid, status, cause)) {
    ADD_FAILURE() << cause;
    return 1;
  }
  return WIFEXITED(status) ? -WEXITSTATUS(status) : 1;
}

TEST_F(ResponseFiles, AFullDiskIsAWriteOrCloseFailureNeverANormalEnd)
{
  const auto gf1207 = [] {
    int IERR = 0;
    loads::GF1207(IERR);
    return IERR;
  };
  const auto grwhyd = [] {
    int IERR = 0;
    loads::GRWHYD(IERR);
    return IERR;
  };
  // A small file stays in the unit's buffer until the close, which then fails.
  EXPECT_EQ(in_full_disk(0, gf1207), -4);
  input::INPCNT.IOPT(3) = 2;
  // So does the results-record form: what it writes before the close fits the unit's buffer.
  EXPECT_EQ(in_full_disk(0, grwhyd), -4);

  // The largest case, 16 headings of 60 periods, writes past the buffer: a record fails.
  auto& S = input::SEATAB;
  S.NSEAST = 16;
  for (int k = 1; k <= 16; ++k)
    S.SEASTF(k, input::SEASTF_NOMG) = 60.0f;
  for (int j = 1; j <= 60; ++j) {
    S.WAVAMP(j) = 1.0f;
    S.WAVNUM(j) = 0.01f * static_cast<float>(j);
  }
  EXPECT_EQ(in_full_disk(100000, gf1207), -3);
  EXPECT_EQ(std::filesystem::file_size(dir_ / "JOBG1.FEM"), 100000u);
  EXPECT_EQ(in_full_disk(100000, grwhyd), -3);
  // Without a limit both files are whole.
  int IERR = 0;
  loads::GF1207(IERR);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(
    loads_test::named(loads_test::read_interface_file(dir_ / "JOBG1.FEM", 1), "RWAEX").size(),
    960u);
}

} // namespace

} // namespace loads_response_files_test
