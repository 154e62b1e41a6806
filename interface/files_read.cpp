// files_read.cpp: the names and forms of the interface files read into the scratch database, for
// the listing.
#include "interface/files_read.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/recio.h"
#include "shell/lispag.h"

namespace interface {

namespace {

//! A file read: its full name and its form.
struct FileRead {
  std::string name;
  std::string form;
};

//! The files read since the last reset, in the order first read.
struct FilesRead {
  std::vector<FileRead> files;
};
FilesRead R;

} // namespace

void note_file_read(std::string_view NAME, std::string_view FORM)
{
  // A type's file is read once for each of its occurrences when the hierarchy is given by
  // GELMNT2 records: it is listed once.
  const bool held = std::any_of(R.files.begin(), R.files.end(), [&](const FileRead& F) {
    return F.name == NAME && F.form == FORM;
  });
  if (!held)
    R.files.push_back({std::string(NAME), std::string(FORM)});
}

void list_files_read(int LIS)
{
  for (const FileRead& F : R.files) {
    platform::write(LIS, "(4X,A,2X,A)", F.name, F.form);
    shell::LINCNT(1);
  }
}

void reset_files_read()
{
  R = {};
}

} // namespace interface
