// model_fuzz.cpp: libFuzzer target that loads arbitrary bytes as the top model file of a
// hierarchy: byte 0 chooses the form the file is written in as given (bit 0 set: the bytes are
// the file; clear: they are read as a formatted file's lines with a valid header in front, so
// that the loader gets past the form probe), the rest is "T1.FEM". With bit 3 set, bytes 1-4
// are the length word (word 1) of a record of its own count put first (unformatted, after an
// IDENT record), its name chosen by byte 5 (GSETMEMB, HIERARCH, HSUPTRAN, RSUPTRAN) and its 18
// words' lines after it, so that lengths of any value come: negative, 0, not finite, beyond the
// integers; the rest follows it. With bit 1 set, the rest is written twice, every record's key
// given again, and with bit 2 the second time with its digits 1 written 2, other values for the
// keys given again or other keys. The file system, the toolkit's
// tables and the scratch database are set up afresh for every input; GEOSIN loads the hierarchy
// (children "T<type>.FEM" are missing, unless the bytes name type 1 itself) and the walk lists
// it. Files live in a private folder, the working folder of an input and emptied after it
// (support/fuzz_folder.h); the listing is the null device.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "interface/fuzz/model_fuzz_support.h"
#include "interface/geometry.h"
#include "interface/hierarchy.h"
#include "interface/model_load.h"
#include "support/fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
  fuzz_support::make_private_folder("/tmp/model-fuzz-XXXXXX", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* DATA, std::size_t SIZE)
{
  if (SIZE < 1)
    return 0;
  const fuzz_support::InputFolder in_folder;
  {
    std::ofstream out("T1.FEM", std::ios::binary | std::ios::trunc);
    const bool formatted = (DATA[0] & 1) == 0;
    if (formatted)
      out << "IDENT     2.00000000E+00  1.00000000E+00  0.00000000E+00  0.00000000E+00\n";
    std::size_t from = 1;
    if ((DATA[0] & 8) != 0 && SIZE >= 6) {
      float length = 0.0f;
      std::memcpy(&length, DATA + 1, sizeof length);
      fuzz_support::write_counted_record(out, formatted, DATA[5], length);
      from = 6;
    }
    out.write(reinterpret_cast<const char*>(DATA + from),
              static_cast<std::streamsize>(SIZE - from));
    if ((DATA[0] & 2) != 0) {
      std::string again(reinterpret_cast<const char*>(DATA + from), SIZE - from);
      if ((DATA[0] & 4) != 0)
        std::replace(again.begin(), again.end(), '1', '2');
      out.write(again.data(), static_cast<std::streamsize>(again.size()));
    }
  }
  if (fuzz_support::open_model_files() == 0) {
    int ierr = 0;
    interface::GEOSIN("", 1, 1, 4, ierr);
    if (ierr == 0) {
      std::array<int, 1000> list{};
      int n = 0;
      interface::QEFGLS(1, "ALL", 1000, list, n, ierr);
    }
  }
  fuzz_support::close_model_files();
  return 0;
}
