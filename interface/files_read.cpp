// files_read.cpp: the names and forms of the interface files read into the scratch database, for
// the listing, and the model file of each superelement, for the load stage's refusals.
#include "interface/files_read.h"

#include <algorithm>
#include <string>
#include <vector>

#include "interface/geomod.h"
#include "platform/recio.h"
#include "shell/lispag.h"

namespace interface {

namespace {

//! A file read: its full name and its form.
struct FileRead {
  std::string name;
  std::string form;
};

//! A superelement read from a model file: its hierarchy reference and the file's name.
struct KeptName {
  int ref = 0;
  std::string file;
};

//! The files read since the last reset, in the order first read, and the superelements' files
//! (one entry per superelement read from a model file; a type's file is read once).
struct FilesRead {
  std::vector<FileRead> files;
  std::vector<KeptName> kept;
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

void keep_model_file_name(int ISUP, std::string_view FILE)
{
  for (KeptName& K : R.kept)
    if (K.ref == ISUP) {
      K.file = FILE;
      return;
    }
  R.kept.push_back({ISUP, std::string(FILE)});
}

std::string_view current_model_file()
{
  const int POS = GEOMOD.ISECUR;
  if (POS < 1 || POS > GEOMOD.NHIER || POS > GEOMOD_ENTRIES)
    return {};
  const int DATA = GEOMOD.IDATA1(POS) != 0 ? GEOMOD.IDATA1(POS) : GEOMOD.IHIERA(POS);
  for (const KeptName& K : R.kept)
    if (K.ref == DATA)
      return K.file;
  return {};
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
