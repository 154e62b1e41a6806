// scratch.h: what many tests need around files: a fresh temporary folder per test, the working
// folder and environment variables changed for a test and put back after it, a unit connected
// to a file of the folder and its records read back as lines, and whole files read or written
// as bytes. Header only: every test executable includes it from tests/support.
#ifndef TESTS_SUPPORT_SCRATCH_H
#define TESTS_SUPPORT_SCRATCH_H

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/recio.h"
#include "platform/reset.h"

namespace test_support {

//! A fresh temporary folder (PREFIX-XXXXXX under the system's temporary folder), removed with
//! its files when the object goes unless keep is set (to look at it after a failure).
class ScratchDir {
public:
  explicit ScratchDir(std::string_view PREFIX = "kavel")
  {
    std::string tmpl =
      (std::filesystem::temp_directory_path() / (std::string(PREFIX) + "-XXXXXX")).string();
    if (::mkdtemp(tmpl.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    dir_ = tmpl;
  }
  ~ScratchDir()
  {
    if (keep)
      return;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  std::string string() const { return dir_.string(); }
  //! The file NAME in the folder.
  std::filesystem::path operator/(const std::filesystem::path& NAME) const { return dir_ / NAME; }

  bool keep = false;

private:
  std::filesystem::path dir_;
};

//! The working folder moved to DIR for the life of the object, then put back.
class WorkingDir {
public:
  explicit WorkingDir(const std::filesystem::path& DIR)
    : old_(std::filesystem::current_path())
  {
    std::filesystem::current_path(DIR);
  }
  ~WorkingDir()
  {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
  }
  WorkingDir(const WorkingDir&) = delete;
  WorkingDir& operator=(const WorkingDir&) = delete;

private:
  std::filesystem::path old_;
};

//! The environment variable NAME as it was when the object was made, put back (or unset again)
//! when the object goes; set() and unset() change it meanwhile.
class SavedEnv {
public:
  explicit SavedEnv(std::string NAME)
    : name_(std::move(NAME))
  {
    if (const char* v = std::getenv(name_.c_str()))
      old_ = v;
  }
  ~SavedEnv()
  {
    if (old_)
      ::setenv(name_.c_str(), old_->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  SavedEnv(const SavedEnv&) = delete;
  SavedEnv& operator=(const SavedEnv&) = delete;

  void set(const std::string& VALUE) const { ::setenv(name_.c_str(), VALUE.c_str(), 1); }
  void unset() const { ::unsetenv(name_.c_str()); }

private:
  std::string name_;
  std::optional<std::string> old_;
};

//! The records of the file PATH, without their line ends (none when the file is missing).
inline std::vector<std::string> read_lines(const std::filesystem::path& PATH)
{
  std::ifstream in(PATH, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);)
    lines.push_back(l);
  return lines;
}

//! The bytes of the file PATH; MISSING when it cannot be opened.
inline std::string read_bytes(const std::filesystem::path& PATH, std::string_view MISSING = "")
{
  std::ifstream in(PATH, std::ios::binary);
  if (!in)
    return std::string(MISSING);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

//! The bytes of the file PATH, "<missing>" when there is none: compared with what a file should
//! hold, a missing file never passes for an empty one.
inline std::string slurp(const std::filesystem::path& PATH)
{
  return read_bytes(PATH, "<missing>");
}

//! Writes BYTES as the whole file PATH; a file that cannot be written fails the test.
inline void write_bytes(const std::filesystem::path& PATH, std::string_view BYTES)
{
  std::ofstream out(PATH, std::ios::binary | std::ios::trunc);
  out.write(BYTES.data(), static_cast<std::streamsize>(BYTES.size()));
  EXPECT_TRUE(out) << "cannot write " << PATH;
}

//! Connects UNIT as a formatted sequential file to PATH, replacing the file; the I/O status.
inline int open_replace(int UNIT, const std::filesystem::path& PATH)
{
  platform::OpenSpec spec;
  spec.file = PATH.string();
  spec.status = platform::OpenStatus::REPLACE;
  return platform::open(UNIT, spec);
}

//! Connects unit 6 (the listing) to PATH, replacing the file; the process ends when it cannot,
//! for a death-test child has no other way to tell.
inline void listing_to(const std::filesystem::path& PATH)
{
  if (open_replace(6, PATH) != 0)
    std::abort();
}

//! Closes UNIT and returns the records of its file PATH.
inline std::vector<std::string> close_and_read(int UNIT, const std::filesystem::path& PATH)
{
  platform::close(UNIT);
  return read_lines(PATH);
}

//! close_and_read with the trailing blanks of every record removed.
inline std::vector<std::string> close_and_read_trimmed(int UNIT, const std::filesystem::path& PATH)
{
  std::vector<std::string> lines = close_and_read(UNIT, PATH);
  for (std::string& l : lines)
    while (!l.empty() && l.back() == ' ')
      l.pop_back();
  return lines;
}

//! Points the process's standard output (file descriptor 1) at PATH; for death-test children.
inline void stdout_to(const std::filesystem::path& PATH)
{
  std::fflush(stdout);
  const int fd = ::open(PATH.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::dup2(fd, 1) < 0)
    std::abort();
  ::close(fd);
}

//! Fixture of tests of units and files: a fresh folder for each test, which is the working
//! folder and TMPDIR (so scratch files land in it too) while the test runs; the platform is
//! reset before and after the test (every unit closed, the lost output and the count of reals
//! that were not finite forgotten, the host answers and clocks the real ones).
class FolderTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    platform::reset();
    tmpdir_.set(dir_.string());
  }
  void TearDown() override { platform::reset(); }

  ScratchDir dir_{"kavel-units"};
  WorkingDir cwd_{dir_.path()};
  SavedEnv tmpdir_{"TMPDIR"};
};

//! Fixture of tests that write a listing: unit 6 on KAVEL.LIS in a fresh folder for each test,
//! closed after it; lines() closes the unit and returns the records written.
class ListingTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(open_replace(6, dir_ / "KAVEL.LIS"), 0); }
  void TearDown() override { platform::close(6); }
  std::vector<std::string> lines() { return close_and_read(6, dir_ / "KAVEL.LIS"); }

  ScratchDir dir_{"kavel-listing"};
};

} // namespace test_support

#endif // TESTS_SUPPORT_SCRATCH_H
