// model_file_run_support.h: the fixture of the whole runs of the built program on the interface
// example's input (examples/interface/KAVEL.INP) and its pile as one element (one_pile_T1.FEM),
// or on the example's own model (T1.FEM), changed line by line, formatted or written
// unformatted: each run in a fresh folder, held to
// its time, memory and folder size, its exit status, listing and standard error kept. Header
// only: it names the built program and the source folder, which only the driver tests' own
// sources are given.
#ifndef TESTS_DRIVER_MODEL_FILE_RUN_SUPPORT_H
#define TESTS_DRIVER_MODEL_FILE_RUN_SUPPORT_H

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/recio.h"
#include "platform/text.h"
#include "support/child_process.h"
#include "support/scratch.h"

namespace test_support {

//! Runs the built program with the arguments ARGS in the folder WORK, with standard input and
//! output on /dev/null and standard error into ERR, ended by an alarm (which survives exec) after
//! SECONDS. PREPARE, when given, runs in the child before the program; a child that cannot set up
//! its files, or whose PREPARE returns false, exits with SETUP_FAILED without the run. True with
//! how the child ended in END; false, the cause added to the test as a failure, when the fork or
//! the wait failed.
inline bool run_built_program(const std::filesystem::path& WORK,
                              const std::filesystem::path& ERR,
                              unsigned SECONDS,
                              int SETUP_FAILED,
                              const std::function<bool()>& PREPARE,
                              ChildEnd& END,
                              const std::vector<std::string>& ARGS = {})
{
  std::vector<std::string> words = {KAVEL_EXE}; // made before the fork
  words.insert(words.end(), ARGS.begin(), ARGS.end());
  std::vector<char*> argv;
  for (std::string& w : words)
    argv.push_back(w.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ADD_FAILURE() << failed_call("fork");
    return false;
  }
  if (pid == 0) {
    const int nul = ::open("/dev/null", O_RDWR);
    const int errors = ::open(ERR.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (nul < 0 || errors < 0 || ::dup2(nul, 0) < 0 || ::dup2(nul, 1) < 0 ||
        ::dup2(errors, 2) < 0 || ::chdir(WORK.c_str()) != 0)
      ::_exit(SETUP_FAILED);
    if (PREPARE && !PREPARE())
      ::_exit(SETUP_FAILED);
    ::alarm(SECONDS);
    ::execv(KAVEL_EXE, argv.data());
    ::_exit(SETUP_FAILED);
  }
  std::string cause;
  if (!wait_for_end(pid, END, cause)) {
    ADD_FAILURE() << cause;
    return false;
  }
  return true;
}

//! The numbers of the four fields of a formatted interface line (a blank field 0).
inline std::array<float, 4> fields_of(const std::string& LINE)
{
  std::array<float, 4> v{};
  for (std::size_t k = 0; k < 4; ++k)
    if (LINE.size() > 8 + 16 * k)
      v[k] = std::strtof(LINE.substr(8 + 16 * k, 16).c_str(), nullptr);
  return v;
}

//! LINES, formatted interface lines, as the unformatted model file FILE: each blank line an empty
//! record, any other the name of its columns 1-8 and its four numbers. False, the file named as a
//! test failure, when a record could not be written whole.
inline bool write_unformatted_lines(const std::filesystem::path& FILE,
                                    const std::vector<std::string>& LINES)
{
  constexpr int UNIT = 41;
  platform::OpenSpec spec;
  spec.file = FILE.string();
  spec.status = platform::OpenStatus::REPLACE;
  spec.formatted = false;
  bool whole = platform::open(UNIT, spec) == 0;
  for (const std::string& l : LINES) {
    if (!whole)
      break;
    const platform::FixedText<8> name(l.substr(0, std::min<std::size_t>(l.size(), 8)));
    const std::array<float, 4> v = fields_of(l);
    const std::array<platform::Bytes, 2> rec{platform::Bytes{name.data(), 8},
                                             platform::as_bytes_of(std::span<const float>(v))};
    whole = (l.empty() ? platform::write_unformatted(UNIT, std::span<const platform::Bytes>())
                       : platform::write_unformatted(UNIT, rec)) == 0;
  }
  whole = platform::close(UNIT) == 0 && whole;
  EXPECT_TRUE(whole) << FILE;
  return whole;
}

class ModelFileRun : public ::testing::Test {
public:
  using Lines = std::vector<std::string>;

  // A normal run takes well under a second and a few megabytes. A single large number in the
  // model once grew a scratch file without end (1.7 GB after 120 s) or copied for minutes.
  static constexpr unsigned RUN_SECONDS = 30;
  static constexpr long RUN_MAX_RSS_KB = 256L * 1024;
  // What the run may leave in its folder: the listing, the loads files and the inputs.
  static constexpr std::uintmax_t FOLDER_MAX_BYTES = 4U << 20;

  static inline const std::string NORMAL = " P R O G R A M   N O R M A L   E N D ";
  static inline const std::string MODEL_ERROR = "ERROR FROM OPENING QEB MODEL DATABASES";

  struct Outcome {
    bool exited = false;
    int status = -1;
    long max_rss_kb = 0;
    Lines listing;
    std::string err; // standard error
  };

protected:
  void SetUp() override
  {
    // The interface example's input on its pile as one element, the model these tests edit.
    const std::filesystem::path source(KAVEL_SOURCE_DIR);
    input_ = test_support::read_lines(source / "examples" / "interface" / "KAVEL.INP");
    model_ = test_support::read_lines(source / "tests" / "driver" / "one_pile_T1.FEM");
    ASSERT_FALSE(model_.empty());
  }
  void TearDown() override { dir_.keep = HasFailure(); }

  //! The first line of the model that begins with NAME (its header line).
  std::string& header(std::string_view NAME)
  {
    const auto at = std::find_if(
      model_.begin(), model_.end(), [&](const std::string& l) { return l.starts_with(NAME); });
    EXPECT_NE(at, model_.end()) << NAME;
    return *at;
  }

  //! Field K (1 to 4) of an interface line: 16 columns from column 9 + 16 (K - 1).
  static void set_field(std::string& LINE, int K, std::string_view VALUE)
  {
    LINE.resize(std::max<std::size_t>(LINE.size(), 72), ' ');
    std::string f(16 - VALUE.size(), ' ');
    f += VALUE;
    LINE.replace(static_cast<std::size_t>(8 + 16 * (K - 1)), 16, f);
  }

  //! Inserts LINES before the model's "IEND".
  void before_iend(const Lines& LINES)
  {
    const auto at = std::find_if(
      model_.begin(), model_.end(), [](const std::string& l) { return l.starts_with("IEND"); });
    model_.insert(at, LINES.begin(), LINES.end());
  }

  //! Writes the model as the unformatted T1.FEM of the run's folder (made by a run before):
  //! each line one record of its name and its four numbers as reals; EDIT may change them. A
  //! line with other characters than numbers after column 8 is a text line: a record of its
  //! characters from column 9 when columns 1-8 are blank (a name line of a name-and-description
  //! record), else of the whole line (a line of a text record). A line of blanks longer than 8
  //! columns is a name line of blanks, a record of its blanks from column 9.
  void write_unformatted(
    const std::function<void(std::string_view, std::array<float, 4>&)>& EDIT = {})
  {
    platform::OpenSpec spec;
    spec.file = (dir_ / "run" / "T1.FEM").string();
    spec.status = platform::OpenStatus::REPLACE;
    spec.formatted = false;
    ASSERT_EQ(platform::open(41, spec), 0);
    for (const std::string& l : model_) {
      platform::FixedText<8> name(
        std::string_view(l).substr(0, std::min<std::size_t>(8, l.size())));
      if (l.size() > 8 && (l.find_first_not_of(" +-.0123456789E", 8) != std::string::npos ||
                           l.find_first_not_of(' ') == std::string::npos)) {
        const std::string text = name.trimmed().empty() ? l.substr(8) : l;
        const std::array<platform::Bytes, 1> rec{platform::Bytes{text.data(), text.size()}};
        ASSERT_EQ(platform::write_unformatted(41, rec), 0);
        continue;
      }
      std::array<float, 4> v{};
      for (std::size_t k = 0; k < 4 && 8 + 16 * k < l.size(); ++k)
        v[k] = std::stof(l.substr(8 + 16 * k, 16));
      if (EDIT)
        EDIT(name.trimmed(), v);
      const std::array<platform::Bytes, 2> rec{platform::Bytes{name.data(), 8},
                                               platform::as_bytes_of(std::span<const float>(v))};
      ASSERT_EQ(platform::write_unformatted(41, rec), 0);
    }
    ASSERT_EQ(platform::close(41), 0);
  }

  //! Runs the built program on the input and the model in a fresh folder.
  Outcome run(const Lines& EXTRA_GEOM_CARDS = {})
  {
    std::filesystem::remove_all(dir_ / "run");
    std::filesystem::create_directories(dir_ / "run");
    const std::filesystem::path work = dir_ / "run";
    {
      std::ofstream in(work / "KAVEL.INP");
      for (const std::string& c : input_) {
        in << c << '\n';
        if (c.starts_with("GEOM"))
          for (const std::string& g : EXTRA_GEOM_CARDS)
            in << g << '\n';
      }
      std::ofstream m(work / "T1.FEM");
      for (const std::string& l : model_)
        m << l << '\n';
    }
    return rerun();
  }

  //! Runs the built program again on the files of the folder as they are.
  Outcome rerun()
  {
    const std::filesystem::path work = dir_ / "run";
    const std::string err = (dir_ / "stderr.txt").string(); // beside the run's folder
    Outcome r;
    test_support::ChildEnd end;
    if (!run_built_program(work, err, RUN_SECONDS, 77, {}, end))
      return r;
    r.exited = end.exited;
    r.status = end.status;
    r.max_rss_kb = end.max_rss_kb;
    r.listing = test_support::read_lines(work / "KAVEL.LIS");
    {
      std::ifstream in(err);
      r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::uintmax_t bytes = 0;
    for (const auto& e : std::filesystem::directory_iterator(work))
      bytes += e.is_regular_file() ? e.file_size() : 0;
    EXPECT_LT(bytes, FOLDER_MAX_BYTES) << "the run left " << bytes << " bytes";
    EXPECT_TRUE(r.exited) << "ended by signal " << r.status;
    EXPECT_LT(r.max_rss_kb, RUN_MAX_RSS_KB);
    return r;
  }

  //! Runs the built program as run does, with the model written formatted or, when FORMATTED
  //! is false, unformatted (the formatted run before it makes the folder).
  Outcome run_in(bool FORMATTED, const Lines& EXTRA_GEOM_CARDS = {})
  {
    Outcome r = run(EXTRA_GEOM_CARDS);
    if (!FORMATTED) {
      write_unformatted();
      r = rerun();
    }
    return r;
  }

  //! The interface example's model as it stands (examples/interface/T1.FEM: the pile as four
  //! elements, 501 to 504, of superelement type 1).
  static Lines example_model()
  {
    return test_support::read_lines(std::filesystem::path(KAVEL_SOURCE_DIR) / "examples" /
                                    "interface" / "T1.FEM");
  }

  //! Run R ended normally (exit status 0, the listing's last line the normal end) with LOADS as
  //! the total loads of sea state 1, step 1 (first_step); each failure is added to the test.
  static void expect_normal_end(const Outcome& R, const std::string& LOADS)
  {
    EXPECT_EQ(R.status, 0);
    ASSERT_FALSE(R.listing.empty());
    EXPECT_EQ(R.listing.back(), NORMAL);
    EXPECT_EQ(first_step(R.listing), LOADS);
  }

  //! The listing's messages from the first refusal ("    ** ") on, N lines, without their
  //! leading columns.
  static Lines messages(const Lines& LIS, std::size_t N)
  {
    Lines out;
    const auto first = std::find_if(
      LIS.begin(), LIS.end(), [](const std::string& l) { return l.starts_with("    ** "); });
    for (auto l = first; l != LIS.end() && out.size() < N; ++l)
      out.push_back(l->substr(std::min<std::size_t>(l->size(), 7))); // "    ** " or 7 blanks
    return out;
  }

  static bool has(const Lines& LIS, std::string_view TEXT)
  {
    return std::any_of(
      LIS.begin(), LIS.end(), [&](const std::string& l) { return l.find(TEXT) != l.npos; });
  }

  //! The total loads of sea state 1, step 1 (under the column heads, their rule and a blank).
  static std::string first_step(const Lines& LIS)
  {
    for (std::size_t k = 0; k < LIS.size(); ++k)
      if (LIS[k].find("STEP    PHASE      LX") != std::string::npos && k + 3 < LIS.size())
        return LIS[k + 3];
    return "";
  }

  Lines input_;
  Lines model_;
  test_support::ScratchDir dir_{"kavel-model-file"};

public:
  //! A record as the interface format writes it: header and continuation lines of four
  //! numbers, edited as the loads file's records are (the name blank-filled to 8 columns).
  static Lines record_lines(std::string_view NAME, const std::vector<double>& V)
  {
    Lines out;
    for (std::size_t k = 0; k < V.size(); k += 4) {
      std::array<float, 4> four{};
      for (std::size_t j = k; j < k + 4 && j < V.size(); ++j)
        four[j - k] = static_cast<float>(V[j]);
      std::array<char, 72> line{};
      platform::edit_a8_1p4e16_8(platform::FixedText<8>(k == 0 ? NAME : "").view(), four, line);
      out.emplace_back(line.data(), line.size());
    }
    return out;
  }

  //! The ELIM card that removes the members of the set SET (its name in columns 11-40, value 1
  //! in columns 41-50).
  static std::string elim_of_set(std::string_view SET)
  {
    std::string elim = "ELIM";
    elim.resize(10, ' ');
    elim += SET;
    elim.resize(40, ' ');
    return elim + "        1.";
  }
};

//! The fixture on the interface example's own model (its 33 lines) in place of the one-element
//! pile.
class ExampleModelRun : public ModelFileRun {
protected:
  void SetUp() override
  {
    ModelFileRun::SetUp();
    model_ = example_model();
    ASSERT_EQ(model_.size(), 33u);
  }
};

} // namespace test_support

#endif // TESTS_DRIVER_MODEL_FILE_RUN_SUPPORT_H
