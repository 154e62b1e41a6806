// loads_file.cpp: FILNAM, NEWTYP and ENDTYP: the loads interface file of a superelement type and
// the node-load accumulator behind its BNLOAD records; the lines that name a result file whose
// open, write or close failed.
#include "interface/loads_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <string_view>

#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seatab.h"
#include "interface/records/records.h"
#include "platform/recio.h"
#include "shell/files.h"
#include "shell/iostxt.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "vks/mdword.h"

namespace interface {

LoadsFile loads_file;

namespace {

constexpr int LISTING = shell::LISTING_UNIT;

// The label of the I/O library on the status line of a failed open, write or close.
constexpr std::string_view IO_LABEL = "I/O LIB STATUS : ";
static_assert(IO_LABEL.size() == 17);

constexpr std::string_view FILNAM_FMT =
  "(/' *** ERROR *** INTEGER PART OF FILENAME =',I12/'               MUST BE SMALLER THAN      ',I12)";
constexpr std::string_view STATUS_FMT = "(5X,A17,'IOSTAT = ',I10)";
constexpr std::string_view STATUS_NOSPACE_FMT = "(5X,A17,'IOSTAT =',I10)";
constexpr std::string_view REFUSED_FMT =
  "(5X,'A VALUE OF RECORD ',A,' AT LINE',I11,' OF THE FILE IS NOT FINITE: THE RECORD IS NOT WRITTEN')";
constexpr std::string_view OPEN_FAILED_FMT = "(/' *** ERROR OPENING LOADS INTERFACE FILE :')";
// The file and what failed, and the prefix of its name from the FWAV card.
constexpr std::string_view OPEN_FILE_FMT = "(5X,'FILE : ',A)";
// The file and the reason of a failed write or close, as the global response file names them.
constexpr std::string_view FAILED_FILE_FMT = "(5X,A/5X,A)";
constexpr std::string_view OPEN_PREFIX_FMT =
  "(5X,'ITS NAME BEGINS WITH THE PREFIX OF THE FWAV CARD: ',A)";
constexpr std::string_view NEWTYP_WRITE_FAILED_FMT =
  "(/' *** ERROR WRITING TO LOADS INTERFACE FILE :')";
constexpr std::string_view WRITE_FAILED_FMT = "(/' *** ERROR WRITING TO LOADS INTERFACE FILE : ')";
constexpr std::string_view CLOSE_FAILED_FMT = "(/' *** ERROR CLOSING LOADS INTERFACE FILE : ')";
constexpr std::string_view NEWTYP_ERROR_FMT =
  "(/' *** ERROR RETURN FROM NEWTYP'/'     ERROR FLAG = ',I5)";
constexpr std::string_view ENDTYP_ERROR_FMT =
  "(/' *** ERROR RETURN FROM ENDTYP'/'     ERROR FLAG = ',I5)";

constexpr std::string_view NEWTYP_ENTER_FMT = "(' ENTERING SUBROUTINE NEWTYP')";
constexpr std::string_view NEWTYP_LEAVE_FMT = "(' LEAVING SUBROUTINE NEWTYP')";
constexpr std::string_view ENDTYP_ENTER_FMT = "(' ENTERING SUBROUTINE ENDTYP')";
constexpr std::string_view ENDTYP_LEAVE_FMT = "(' LEAVING SUBROUTINE ENDTYP')";
constexpr std::string_view INPUT_FMT = "('    WITH INPUT PARAMETERS:')";
constexpr std::string_view OUTPUT_FMT = "('    WITH OUTPUT PARAMETERS:')";
constexpr std::string_view INTERNAL_FMT = "('    INTERNAL PARAMETERS NEWTYP:')";
constexpr std::string_view ENDTYP_INPUT_FMT =
  "('    WITH INPUT PARAMETERS:'/'    ISETYP NLC    NNOD   NDOF   ICMPLX IFLOAD '/5X,6I7)";

// Slots of the accumulator hold at most 12 words: (ICMPLX + 1) * NDOF with NDOF 6 or 3.
constexpr int MAX_SLOT = 12;

void newtyp_failed(int IERR)
{
  shell::LINCNT(3);
  platform::write(LISTING, NEWTYP_ERROR_FMT, IERR);
}

void endtyp_failed(int IERR)
{
  shell::LINCNT(3);
  platform::write(LISTING, ENDTYP_ERROR_FMT, IERR);
}

//! Writes one record on the loads file; false (IOSTAT kept) when it did not reach the file.
bool put(std::string_view NAME, std::span<const float> RDATA, int NDATA)
{
  records::IFWREC(
    loads_unit(), loads_form(), NAME, RDATA, NDATA, {}, loads_file.NRECS, loads_file.IOSTAT);
  return loads_file.IOSTAT == 0;
}

} // namespace

int loads_unit()
{
  return input::EXECTL.LDUNIT;
}

int loads_form()
{
  return input::EXECTL.LFORMT ? 1 : 0;
}

bool list_refused_record()
{
  const records::RefusedRecord& R = records::refused_record;
  if (!R.set || R.UNIT != loads_unit())
    return false;
  shell::LINCNT(1);
  platform::write(LISTING, REFUSED_FMT, R.NAME.trimmed(), R.LINE);
  return true;
}

void print_io_status(int IOSTAT, bool SPACE)
{
  if (list_refused_record())
    return;
  shell::LINCNT(1);
  platform::write(LISTING, SPACE ? STATUS_FMT : STATUS_NOSPACE_FMT, IO_LABEL, IOSTAT);
}

void print_write_failure(int IOSTAT, bool SPACE)
{
  if (list_refused_record())
    return;
  print_io_status(IOSTAT, SPACE);
  list_lost_file(loads_file.name, IOSTAT);
}

void list_write_failure(int IOSTAT, bool SPACE)
{
  shell::LINCNT(2);
  platform::write(LISTING, WRITE_FAILED_FMT);
  print_write_failure(IOSTAT, SPACE);
}

void list_lost_file(std::string_view NAME, int IOSTAT)
{
  int reason = IOSTAT;
  for (const platform::LostOutput& l : platform::lost_output()) {
    if (l.name == NAME) {
      reason = l.status;
      break;
    }
  }
  platform::FixedText<72> text;
  shell::IOSTXT(reason, text.chars());
  shell::LINCNT(2);
  platform::write(LISTING, FAILED_FILE_FMT, NAME, text.trimmed());
}

void list_unopened_file(std::string_view PREFIX)
{
  platform::FixedText<600> reason;
  shell::open_failure_reason(reason);
  shell::LINCNT(1);
  platform::write(LISTING, OPEN_FILE_FMT, reason.trimmed());
  if (!platform::trim(PREFIX).empty()) {
    shell::LINCNT(1);
    platform::write(LISTING, OPEN_PREFIX_FMT, platform::trim(PREFIX));
  }
}

void FILNAM(char LETTER, int INUM, platform::Chars FNAME, int& IERR)
{
  FNAME.fill(' ');
  // A letter and 8 digits would not fit in the 8 characters of the name: the last digit would
  // be lost and two types would write one file, so 8 digits are refused too.
  if (INUM >= FILNAM_LIMIT) {
    shell::LINCNT(3);
    platform::write(LISTING, FILNAM_FMT, INUM, FILNAM_LIMIT);
    IERR = -1;
    return;
  }
  std::array<char, 8> digits{};
  platform::write_internal(platform::Chars(digits), "(I8)", INUM);
  std::string name(1, LETTER);
  const std::string_view field(digits.data(), digits.size());
  name += field.substr(std::min(field.find_first_not_of(' '), field.size()));
  FNAME.assign(name);
}

void NEWTYP(int ISETYP, int NLC, int NNOD, int NDOF, int ICMPLX, int IFLOAD, int& IERR)
{
  IERR = 0;
  const int level = shell::print_level();
  if (level >= 5) {
    shell::LINCNT(1);
    platform::write(LISTING, NEWTYP_ENTER_FMT);
  }
  if (level >= 6) {
    shell::LINCNT(1);
    platform::write(LISTING, INPUT_FMT);
  }
  if (level >= 8) {
    shell::LINCNT(1);
    platform::write(LISTING, INTERNAL_FMT);
  }

  // A new file: no lines yet, no status.
  loads_file = {};

  // The accumulator: every word of every slot to zero.
  if (NLC >= 1 && ICMPLX == 0) {
    int IP = 1;
    const long words = static_cast<long>(NNOD) * NDOF * NLC;
    // A size the file's word pointers cannot address is refused like a failing fill.
    const bool addressable = NNOD >= 0 && NDOF >= 0 && words <= 0x7fffffffL;
    if (addressable)
      vks::MDAC02(IFLOAD, IP, static_cast<int>(words), 0.0f);
    if (!addressable || shell::SAFE.IERR() < 0) {
      IERR = -1;
      newtyp_failed(IERR);
      return;
    }
  }

  // The name: "L" and the type number.
  platform::FixedText<8> FNAME;
  FILNAM('L', ISETYP, FNAME, IERR);
  if (IERR < 0) {
    IERR = -1;
    newtyp_failed(IERR);
    return;
  }

  // Opened new at the first water depth, extended at the later ones.
  const bool first_depth = input::SEATAB.IDEPTH <= 1;
  const std::string_view STATUS = first_depth ? "NEW" : "APPEND";
  const std::string_view FORM = (loads_form() & 1) != 0 ? "FORMATTED" : "UNFORMATTED";
  const std::string_view PREFIX = input::EXECTL.FWAV.trimmed();
  const std::string_view EXT = shell::PRGCON.fem_extension.trimmed();
  loads_file.name = std::string(PREFIX) + std::string(FNAME.trimmed()) + std::string(EXT);
  records::IFHOOK("PUT-IDENT", "WAVE-LOADS", PREFIX, FNAME.trimmed());
  records::IFOPEN(loads_unit(), PREFIX, FNAME.trimmed(), EXT, STATUS, FORM, loads_file.IOSTAT);
  if (loads_file.IOSTAT != 0) {
    shell::LINCNT(2);
    platform::write(LISTING, OPEN_FAILED_FMT);
    print_io_status(loads_file.IOSTAT, true);
    list_unopened_file(PREFIX);
    IERR = -2;
    newtyp_failed(IERR);
    return;
  }

  // IDENT and DATE start the file.
  if (first_depth) {
    const std::array<float, 4> ident{1.0f, static_cast<float>(ISETYP), 0.0f, 0.0f};
    bool ok = put("IDENT", ident, 4);
    if (ok) {
      shell::ProgramTexts id;
      shell::PROGID(id.NAME, id.TITLE, id.VERSION, id.UPDATE, id.NOTES, id.RELDAT);
      records::IFDATE(loads_unit(),
                      loads_form(),
                      id.NAME.trimmed(),
                      id.VERSION.trimmed(),
                      id.RELDAT.trimmed(),
                      loads_file.NRECS,
                      loads_file.IOSTAT);
      ok = loads_file.IOSTAT == 0;
    }
    if (!ok) {
      shell::LINCNT(2);
      platform::write(LISTING, NEWTYP_WRITE_FAILED_FMT);
      print_write_failure(loads_file.IOSTAT, true);
      IERR = -3;
      newtyp_failed(IERR);
      return;
    }
  }

  if (level >= 7) {
    shell::LINCNT(1);
    platform::write(LISTING, OUTPUT_FMT);
  }
  if (level >= 5) {
    shell::LINCNT(1);
    platform::write(LISTING, NEWTYP_LEAVE_FMT);
  }
}

void ENDTYP(int ISETYP, int LONO, int NLC, int NNOD, int NDOF, int ICMPLX, int IFLOAD, int& IERR)
{
  IERR = 0;
  const int level = shell::print_level();
  if (level >= 5) {
    shell::LINCNT(1);
    platform::write(LISTING, ENDTYP_ENTER_FMT);
  }
  if (level >= 6) {
    shell::LINCNT(3);
    platform::write(LISTING, ENDTYP_INPUT_FMT, ISETYP, NLC, NNOD, NDOF, ICMPLX, IFLOAD);
  }

  const auto write_failed = [&] {
    list_write_failure(loads_file.IOSTAT, false);
    IERR = -2;
    endtyp_failed(IERR);
  };

  // The node loads: one BNLOAD record per loaded slot, node-major.
  const bool node_loads =
    input::INPCNT.IOPT(input::OPT_KINEMATICS_RECORDS) != 1 && NLC >= 1 && ICMPLX == 0;
  if (node_loads && (NDOF < 1 || NDOF > MAX_SLOT)) {
    // A slot of more words than a BNLOAD record can carry is no accumulator of this program.
    IERR = -1;
    endtyp_failed(IERR);
    return;
  }
  if (node_loads) {
    std::array<int, MAX_SLOT> slot{};
    std::array<float, 20> record{}; // 6 + at most 12 components, room to a multiple of 4
    int IPT = 1;
    for (int n = 1; n <= NNOD; ++n) {
      for (int lc = 1; lc <= NLC; ++lc) {
        vks::MARD02(IFLOAD, IPT, NDOF, std::span<int>(slot.data(), static_cast<std::size_t>(NDOF)));
        if (shell::SAFE.IERR() < 0) {
          IERR = -1;
          endtyp_failed(IERR);
          return;
        }
        float sum = 0.0f;
        for (int k = 0; k < NDOF; ++k) {
          const float f = std::bit_cast<float>(slot[static_cast<std::size_t>(k)]);
          record[static_cast<std::size_t>(6 + k)] = f;
          sum += f * f;
        }
        // A NaN sum is no zero load: the record goes to the writer, which refuses it.
        if (!(sum <= 0.0f)) {
          record[0] = static_cast<float>(LONO + lc - 1);
          record[1] = 1.0f;
          record[2] = static_cast<float>(ICMPLX);
          record[3] = 0.0f;
          record[4] = static_cast<float>(n);
          record[5] = static_cast<float>(NDOF);
          if (!put("BNLOAD", record, NDOF + 6)) {
            write_failed();
            return;
          }
        }
      }
    }
  }

  // The file is complete after the last water depth.
  if (input::SEATAB.IDEPTH >= input::INPCNT.NDEPTH) {
    const std::array<float, 4> iend{};
    if (!put("IEND", iend, 1)) {
      write_failed();
      return;
    }
  }

  // Closed; a close that loses the last records is a failure like any write.
  records::IFCLOS(loads_unit(), loads_file.IOSTAT);
  if (loads_file.IOSTAT != 0) {
    shell::LINCNT(2);
    platform::write(LISTING, CLOSE_FAILED_FMT);
    print_write_failure(loads_file.IOSTAT, false);
    IERR = -3;
    endtyp_failed(IERR);
    return;
  }

  if (level >= 7) {
    shell::LINCNT(1);
    platform::write(LISTING, OUTPUT_FMT);
  }
  if (level >= 6) {
    shell::LINCNT(1);
    platform::write(LISTING, ENDTYP_LEAVE_FMT);
  }
}

void reset_loads_file()
{
  loads_file = {};
}

} // namespace interface
