// capture_support.h: helpers of the numerics tests: a fresh temporary directory, unit 6 or the
// standard output sent to a file, and the lines of a file.
#ifndef TESTS_NUMERICS_CAPTURE_SUPPORT_H
#define TESTS_NUMERICS_CAPTURE_SUPPORT_H

#include <string>
#include <vector>

namespace numerics_test {

//! A fresh temporary directory, removed with its files when the object goes.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

private:
  std::string dir_;
};

//! Connects unit 6 (the listing) to the file PATH, replacing it.
void listing_to(const std::string& PATH);
//! Closes unit 6, so that its file holds everything written.
void close_listing();
//! Points the process's standard output (file descriptor 1) at PATH; for death-test children.
void stdout_to(const std::string& PATH);
//! The records of the file PATH, without line ends.
std::vector<std::string> read_lines(const std::string& PATH);
//! The whole file PATH.
std::string read_text(const std::string& PATH);

} // namespace numerics_test

#endif // TESTS_NUMERICS_CAPTURE_SUPPORT_H
