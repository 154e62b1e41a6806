// sequential_fuzz.cpp: libFuzzer target that reads arbitrary bytes as a sequential results file:
// byte 0 of the input chooses the form (bit 0: formatted, else unformatted), whether a cut record
// is continued (bit 1: its rest left to the next GREC73, which passes it over, else read with
// GREM73) and the buffer the reader gets (bits 2 to 7: MAXW from 0 to 1008 in steps of 16); the
// rest is the file "S.FEM", selected as the input file on unit 21. Every record is read with
// GREC73, up to a bounded number of calls. The database is set up afresh for every input;
// the files live in a private folder, the working folder of an input and emptied after it
// (support/fuzz_folder.h); the listing is the null device.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "helvik/records.h"
#include "helvik/reset.h"
#include "helvik/rftab.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/safe.h"
#include "support/fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
  fuzz_support::make_private_folder("/tmp/helvik-seq-fuzz-XXXXXX", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* DATA, std::size_t SIZE)
{
  if (SIZE < 1)
    return 0;
  const fuzz_support::InputFolder in_folder;
  {
    std::ofstream out("S.FEM", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(DATA + 1), static_cast<std::streamsize>(SIZE - 1));
  }
  shell::SAFE = {};
  shell::SAFE.IW() = 6;
  helvik::reset();
  const bool formatted = (DATA[0] & 1) != 0;
  const bool rest_left = (DATA[0] & 2) != 0;
  const int maxw = 16 * (DATA[0] >> 2);
  platform::OpenSpec spec;
  spec.file = "S.FEM";
  spec.status = platform::OpenStatus::READ;
  spec.formatted = formatted;
  if (platform::open(21, spec) != 0)
    return 0;
  int in = 21, out = 0, ierr = 0;
  helvik::SRES73(in, formatted ? "FORMATTED" : "UNFORMATTED", out, "DEFAULT", 0, ierr);
  std::vector<float> buf(static_cast<std::size_t>(maxw)); // exactly the size the reader is told
  for (int n = 0; n < 2000; ++n) {
    platform::FixedText<8> name;
    int nw = 0;
    int m = maxw;
    helvik::GREC73(name, nw, buf, m, ierr);
    for (int k = 0; ierr == 7304 && !rest_left && k < 64; ++k)
      helvik::GREM73(name.view(), nw, {}, 0, 0, buf, maxw, ierr);
    if (ierr == -7301 || ierr == 7301 || (ierr < 0 && ierr != -7304))
      break;
  }
  platform::close(21);
  return 0;
}
