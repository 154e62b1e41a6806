// model_references_fuzz.cpp: libFuzzer target of the model's reference check. Arbitrary bytes
// are loaded as the top model file "T1.FEM" (byte 0, bit 0 set: the bytes are the file; clear:
// they are read as a formatted file's lines after a valid IDENT line of a superelement of
// elements, so that the loader gets past the form probe); with bit 1 set the same bytes are also
// "T2.FEM" (after an IDENT line of type 2 when bit 0 is clear), the file of superelement type 2
// that a GELMNT2 record may name. The model is loaded and its tables built (GEOSIN, GEOSET) and
// the reference check runs. What it holds: a model the loading and the check pass is one the
// load stage's geometry queries take without a failure: every type and occurrence made current
// (GEOSEL, GEOCUR), every element and node read (GEOELE, GEONOD), and for every beam its
// geometry number, section, end points and concept (QEFGF1, GEOSEC, QEFBLN, GEOCON, GETCAT). A
// system error of the geometry access ends the process, which the fuzzer reports; a failing
// status of the others aborts with its name on standard error. Files live in a private folder,
// the working folder of an input and emptied after it (support/fuzz_folder.h); the listing is
// the null device.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "interface/fuzz/model_fuzz_support.h"
#include "interface/geometry.h"
#include "interface/model_load.h"
#include "interface/model_references.h"
#include "support/fuzz_folder.h"

namespace {

void write_file(const char* NAME, const char* IDENT, const std::uint8_t* DATA, std::size_t SIZE)
{
  std::ofstream out(NAME, std::ios::binary | std::ios::trunc);
  if (IDENT != nullptr)
    out << IDENT;
  out.write(reinterpret_cast<const char*>(DATA), static_cast<std::streamsize>(SIZE));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
  fuzz_support::make_private_folder("/tmp/model-references-fuzz-XXXXXX", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* DATA, std::size_t SIZE)
{
  if (SIZE < 1)
    return 0;
  const fuzz_support::InputFolder in_folder;
  const bool as_given = (DATA[0] & 1) != 0;
  write_file("T1.FEM",
             as_given
               ? nullptr
               : "IDENT     1.00000000E+00  1.00000000E+00  0.00000000E+00  0.00000000E+00\n",
             DATA + 1,
             SIZE - 1);
  if ((DATA[0] & 2) != 0)
    write_file("T2.FEM",
               as_given
                 ? nullptr
                 : "IDENT     1.00000000E+00  2.00000000E+00  0.00000000E+00  0.00000000E+00\n",
               DATA + 1,
               SIZE - 1);
  if (fuzz_support::open_model_files() == 0) {
    int ierr = 0;
    interface::GEOSIN("", 1, 1, 4, ierr);
    if (ierr == 0)
      interface::GEOSET("", 1, 1, ierr);
    if (ierr == 0)
      interface::check_model_references(ierr);
    if (ierr == 0)
      fuzz_support::walk_as_the_load_stage();
  }
  fuzz_support::close_model_files();
  return 0;
}
