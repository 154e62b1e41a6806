// file_system_support.cpp: the file system's opening for tests, benchmarks and fuzz targets.
#include "file_system_support.h"

#include <array>

#include "interface/toolkit/unit_table.h"
#include "shell/messag.h"
#include "shell/safe.h"
#include "vks/sysopen.h"

namespace test_support {

void set_file_system_parameters()
{
  shell::SAFE_Block& S = shell::SAFE;
  S.MAXSUB() = 40;
  S.NWORK() = 1201000;
  S.NCDA() = 99;
  S.md_file_count() = 7;
  S.NIWORK() = 500000;
  S.word_no(30) = 11;
  S.word_no(31) = 19;
  S.word_no(33) = 6;
  S.word_no(34) = 0; // cleared by the program's start
  S.LENGT() = 99991;
}

// The caller must have reset the process first. The result is read from SAFE's own error flag,
// because the OPEN00 call returns no status here.
int open_file_system(Messages MESSAGES)
{
  if (MESSAGES == Messages::ON_LISTING) {
    int nstars = 5;
    int mstaru = 3;
    shell::MESSAG(6, nstars, mstaru);
  }
  shell::SAFE_Block& S = shell::SAFE;
  S.listing_unit() = 6;
  set_file_system_parameters();
  S.IPSWCD() = S.IPSWMD() = S.IPSWAL() = S.IPSWSA() = -1;
  interface::toolkit::build_unit_table(99);
  // A negative entry stands for a file to be opened later on the unit of that magnitude, so -11
  // reserves unit 11 for MD-file 2.
  const std::array<int, 7> mdlist{10, -11, -12, -13, -14, -15, -16};
  interface::toolkit::set_md_file_units(mdlist);
  const std::array<int, 7> mnws{1, 1, 1, 1, 1, 1, 1};
  // Describes the same seven files as mdlist, but gives a unit only for the first; the zeros keep
  // OPEN00 from being handed units 11 to 16, which only the toolkit's list knows.
  const std::array<int, 7> mmdfu{10, 0, 0, 0, 0, 0, 0};
  const std::array<int, 2> mcdfu{8, 9};
  int nsf = 0;
  int nwr = 0;
  vks::OPEN00(99, 7, nsf, nwr, {}, mnws, mcdfu, mmdfu, {});
  return S.IERR();
}

} // namespace test_support
