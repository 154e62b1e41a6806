// model_fuzz.cpp: libFuzzer target that loads arbitrary bytes as the top model file of a
// hierarchy: byte 0 chooses the form the file is written in as given (bit 0 set: the bytes are
// the file; clear: they are read as a formatted file's lines with a valid header in front, so
// that the loader gets past the form probe), the rest is "T1.FEM". The file system, the toolkit's
// tables and the scratch database are set up afresh for every input; GEOSIN loads the hierarchy
// (children "T<type>.FEM" are missing, unless the bytes name type 1 itself) and the walk lists
// it. Files live in a private folder that is the working folder; the listing is the null device.
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "../../support/fuzz_folder.h"
#include "helvik/reset.h"
#include "input/blocks/exectl.h"
#include "interface/geometry.h"
#include "interface/hierarchy.h"
#include "interface/model_load.h"
#include "interface/reset.h"
#include "interface/toolkit/reset.h"
#include "interface/toolkit/unit_table.h"
#include "platform/recio.h"
#include "shell/messag.h"
#include "shell/safe.h"
#include "vks/mdfile.h"
#include "vks/reset.h"
#include "vks/sysopen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  fuzz_support::enter_private_folder("/tmp/model-fuzz-XXXXXX");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* DATA, std::size_t SIZE)
{
  if (SIZE < 1)
    return 0;
  {
    std::ofstream out("T1.FEM", std::ios::binary | std::ios::trunc);
    if ((DATA[0] & 1) == 0)
      out << "IDENT     2.00000000E+00  1.00000000E+00  0.00000000E+00  0.00000000E+00\n";
    out.write(reinterpret_cast<const char*>(DATA + 1), static_cast<std::streamsize>(SIZE - 1));
  }
  shell::SAFE = {};
  vks::reset();
  helvik::reset();
  interface::reset_toolkit();
  interface::reset();
  int nstars = 5, mstaru = 3;
  shell::MESSAG(6, nstars, mstaru);
  input::EXECTL.IMODE = 1;
  shell::SAFE_Block& S = shell::SAFE;
  S.listing_unit() = 6;
  S.MAXSUB() = 40;
  S.NWORK() = 1201000;
  S.NCDA() = 99;
  S.md_file_count() = 7;
  S.NIWORK() = 500000;
  S.word_no(30) = 11;
  S.word_no(31) = 19;
  S.word_no(33) = 6;
  S.LENGT() = 99991;
  S.IPSWCD() = S.IPSWMD() = S.IPSWAL() = S.IPSWSA() = -1;
  interface::build_unit_table(99);
  const std::array<int, 7> mdlist{10, -11, -12, -13, -14, -15, -16};
  interface::set_md_file_units(mdlist);
  const std::array<int, 7> mnws{1, 1, 1, 1, 1, 1, 1};
  const std::array<int, 7> mmdfu{10, 0, 0, 0, 0, 0, 0};
  const std::array<int, 2> mcdfu{8, 9};
  int nsf = 0, nwr = 0;
  vks::OPEN00(99, 7, nsf, nwr, {}, mnws, mcdfu, mmdfu, {});
  if (S.IERR() == 0) {
    int ierr = 0;
    interface::GEOSIN("", 1, 1, 4, ierr);
    if (ierr == 0) {
      std::array<int, 1000> list{};
      int n = 0;
      interface::QEFGLS(1, "ALL", 1000, list, n, ierr);
    }
  }
  S.IERR() = 0;
  vks::MACL02(0);
  platform::close_all_units();
  return 0;
}
