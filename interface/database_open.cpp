// database_open.cpp: OPNVKS, the file system's parameters, the toolkit's start and the scratch
// data files of an interface-mode run.
#include "interface/database_open.h"

#include <array>
#include <string_view>

#include "input/blocks/exectl.h"
#include "interface/toolkit/toolkit.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/lispag.h"
#include "shell/listing.h"
#include "shell/safe.h"
#include "vks/mdfile.h"

namespace interface {

namespace {

// clang-format off
constexpr std::string_view ENTER_FMT = "(/' ENTERING SUBROUTINE OPNVKS')";
constexpr std::string_view INPUT_FMT = "('    WITH INPUT PARAMETERS:'/'    IGFSAV =',I4/'    ILFSAV =',I4/'    ISFSAV =',I4)";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM OPNVKS'/'     ERROR FLAG = ',I5)";
constexpr std::string_view SAFE_HEAD_FMT = "(//' COMMON SAFE:')";
constexpr std::string_view SAFE_WORDS_FMT = "(4X,10I7)";
constexpr std::string_view LEAVE_FMT = "(/' LEAVING SUBROUTINE OPNVKS')";
constexpr std::string_view OUTPUT_FMT = "('    WITH OUTPUT PARAMETER:'/'    IERR = ',I5)";
// clang-format on

// The toolkit's start for the computation. Eight MD-files: 1 the toolkit's own scratch file on
// unit 10; 2 to 7 the scratch data files opened below; 8 the global response database of
// special option 4, opened when that file is written (with seven, its opening was refused).
constexpr int MD_FILES = 8;
constexpr std::array<int, MD_FILES> MDLIST{10, -11, -12, -13, -14, -15, -16, -17};
constexpr std::array<int, 2> CD_UNITS{8, 9};
constexpr int IN_CORE_ARRAYS = 99;
constexpr int NO_PRINT_UNIT = -1;

// The scratch data files of the computation: MD-files 2 to 7 on units 11 to 16.
constexpr int FIRST_DATA_FILE = 2;
constexpr int LAST_DATA_FILE = 7;

using shell::listing;

void set_parameters()
{
  shell::SAFE_Block& S = shell::SAFE;
  S.MAXSUB() = 40;
  S.NWORK() = 1201000;
  S.NCDA() = IN_CORE_ARRAYS;
  S.md_file_count() = MD_FILES;
  S.NIWORK() = 500000;
  S.word(29) = 11;
  S.word(30) = 19;
  S.word(32) = 6;
  S.LENGT() = 99991; // word 56
}

void dump_safe()
{
  platform::write(listing(), SAFE_HEAD_FMT);
  shell::LINCNT(3);
  for (int first = 0; first < 60; first += 10) {
    std::array<int, 10> w{};
    for (int k = 0; k < 10; ++k)
      w[static_cast<std::size_t>(k)] = shell::SAFE.word(first + k);
    platform::write(
      listing(), SAFE_WORDS_FMT, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9]);
    shell::LINCNT(1);
  }
}

} // namespace

void OPNVKS(int& IERR)
{
  const int level = shell::print_level();
  if (level >= 2) {
    platform::write(listing(), ENTER_FMT);
    shell::LINCNT(2);
  }
  if (level >= 3) {
    const input::EXECTL_Block& E = input::EXECTL;
    platform::write(listing(), INPUT_FMT, E.IGFSAV, E.ILFSAV, E.ISFSAV);
    shell::LINCNT(4);
  }

  set_parameters();
  int nfiles = IN_CORE_ARRAYS;
  toolkit::QEFTOL(listing(), NO_PRINT_UNIT, nfiles, CD_UNITS, MD_FILES, MDLIST, IERR);
  if (IERR != 0) {
    platform::write(listing(), ERROR_FMT, IERR);
    shell::LINCNT(3);
    return;
  }

  for (int file = FIRST_DATA_FILE; file <= LAST_DATA_FILE; ++file) {
    platform::FixedText<8> name;
    platform::FixedText<8> status("SCRATCH");
    vks::MAOP02(file, 1, 9 + file, name, status);
  }

  if (level >= 1)
    dump_safe();
  if (level >= 3) {
    platform::write(listing(), LEAVE_FMT);
    shell::LINCNT(2);
  }
  if (level >= 5) {
    platform::write(listing(), OUTPUT_FMT, IERR);
    shell::LINCNT(2);
  }
}

} // namespace interface
