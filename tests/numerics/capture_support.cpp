// capture_support.cpp: helpers of the numerics tests.
#include "numerics/capture_support.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/recio.h"

namespace numerics_test {

TempDir::TempDir()
{
  // mkdtemp overwrites the six X's in place, so templ must be writable and holds the final
  // directory name afterwards.
  std::string templ = (std::filesystem::temp_directory_path() / "kavel_num_XXXXXX").string();
  if (mkdtemp(templ.data()) == nullptr)
    std::abort();
  dir_ = templ;
}

TempDir::~TempDir()
{
  // With an error_code, a failed removal is ignored; an exception leaving a destructor would end
  // the process.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void listing_to(const std::string& PATH)
{
  platform::OpenSpec spec;
  spec.file = PATH;
  spec.status = platform::OpenStatus::REPLACE;
  if (platform::open(6, spec) != 0)
    std::abort();
}

void close_listing()
{
  platform::close(6);
}

void stdout_to(const std::string& PATH)
{
  // Text still buffered must go to the old stdout; flushed after dup2, it would land in PATH.
  std::fflush(stdout);
  const int fd = ::open(PATH.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::dup2(fd, 1) < 0)
    std::abort();
  ::close(fd);
}

std::vector<std::string> read_lines(const std::string& PATH)
{
  // A file that cannot be opened gives an empty vector, just as an empty one does.
  std::ifstream in(PATH);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line))
    lines.push_back(line);
  return lines;
}

std::string read_text(const std::string& PATH)
{
  std::ifstream in(PATH);
  std::ostringstream s;
  // Copies the text with its newlines, unlike read_lines.
  s << in.rdbuf();
  return s.str();
}

} // namespace numerics_test
