// model_files.cpp: the form probe of a model file, the readers of superelement files into the
// scratch database, and the loader of the whole hierarchy.
#include "interface/model_files.h"

#include <algorithm>
#include <array>
#include <string>

#include "interface/records/records.h"
#include "interface/toolkit/toolkit.h"
#include "platform/recio.h"
#include "shell/messag.h"

namespace interface {

namespace {

constexpr std::string_view HEADER_FMT = "(A8,4E16.8)";

//! The extension of model files (the toolkit's table).
std::string model_extension()
{
  platform::FixedText<20> ext;
  QEFEXT("FEM", ext);
  return std::string(ext.trimmed());
}

//! Reads the first record of IUNIT as a header line in the given form: 0 or END_OF_FILE when it
//! is one (an empty file is taken), else the read status.
int probe_header(int IUNIT, bool FORMATTED)
{
  platform::FixedText<8> name;
  std::array<float, 4> v{};
  int IOS = 0;
  if (FORMATTED) {
    std::string rec;
    IOS = platform::read_record(IUNIT, rec);
    if (IOS == platform::ios::OK) {
      // Strict: a binary record is never taken for a text header.
      for (const char c : rec) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 32 && c != '\r') || u > 126)
          return platform::ios::INPUT_CONVERSION;
      }
      rec.resize(std::max<std::size_t>(rec.size(), 72), ' ');
      IOS = platform::read_internal(rec, HEADER_FMT, name, std::span<float>(v));
    }
  } else {
    const platform::MutBytes PIECES[] = {{name.data(), 8}, {v.data(), sizeof v}};
    IOS = platform::read_unformatted(IUNIT, PIECES);
  }
  return IOS == platform::ios::END_OF_FILE ? platform::ios::OK : IOS;
}

} // namespace

bool usable_file_name(std::string_view NAME)
{
  NAME = platform::trim(NAME);
  if (NAME.size() > static_cast<std::size_t>(MAX_FILE_NAME))
    return false;
  for (const char c : NAME) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127)
      return false;
  }
  return true;
}

void QEFOPN(std::string_view PREFIX,
            std::string_view FNAME,
            int INUM,
            platform::Chars FORM,
            int IUNIT,
            int IPRINT,
            platform::Chars FULL,
            int& IOSTAT)
{
  std::string base = std::string(platform::trim(FNAME));
  if (INUM >= 1)
    base += std::to_string(INUM);
  const std::string full = std::string(platform::trim(PREFIX)) + base + model_extension();
  FULL = full;
  if (!usable_file_name(full)) {
    IOSTAT = platform::ios::FILE_NAME_ERROR;
    return;
  }
  std::string form = std::string(platform::trim(FORM.view()));
  if (form != "UNFORMATTED")
    form = "FORMATTED";
  for (int attempt = 1;; ++attempt) {
    IFOPEN(IUNIT, PREFIX, base, model_extension(), "OLD", form, IOSTAT);
    if (IOSTAT != 0)
      return;
    IOSTAT = probe_header(IUNIT, form == "FORMATTED");
    if (IOSTAT == 0)
      break;
    if (attempt == 2) {
      int ios = 0;
      IFCLOS(IUNIT, ios);
      return;
    }
    const std::string other = form == "FORMATTED" ? "UNFORMATTED" : "FORMATTED";
    if (IPRINT > 0) {
      shell::MSGPUT(full);
      shell::MSGAPP(1, "is not a");
      shell::MSGAPP(1, form);
      shell::MSGAPP(1, "file.");
      shell::MSGPUT("Trying");
      shell::MSGAPP(1, other);
      shell::MSGAPP(1, "read instead.");
      shell::MSGUSE(0);
    }
    int ios = 0;
    IFCLOS(IUNIT, ios);
    form = other;
  }
  IOSTAT = platform::rewind(IUNIT);
  FORM = form;
}

} // namespace interface
