// response_files.cpp: GF1207 and GRWHYD, the global response files of the frequency domain:
// the harmonic force and moment totals of the load pass per heading and wave period.
// Notation: forces in N and moments in N m per unit wave amplitude (complex amplitudes, Q the
// real part of Q e^{i w t}); headings in radians on the files; circular frequencies in rad/s.
#include "loads/response_files.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <string_view>
#include <vector>

#include "helvik/blocks.h"
#include "helvik/ptable.h"
#include "helvik/records.h"
#include "helvik/rftab.h"
#include "helvik/status.h"
#include "helvik/superelement.h"
#include "input/blocks/convert.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seatab.h"
#include "interface/records/records.h"
#include "interface/toolkit/toolkit.h"
#include "loads/blocks/structure.h"
#include "numerics/constants.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/files.h"
#include "shell/iostxt.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "vks/packtext.h"

namespace loads {

namespace {

constexpr int LISTING = shell::LISTING_UNIT;

// clang-format off
constexpr std::string_view GF_ENTER_FMT = "(/' ENTERING SUBROUTINE GF1207')";
constexpr std::string_view GF_LEAVE_FMT = "(/' LEAVING SUBROUTINE GF1207')";
constexpr std::string_view GF_BLOCK_FMT = "(/' WRITING GLOBAL RESPONSE INTERFACE FILE'/' ======================================'/'    FILE NAME               : ',A/'    BODY IDENTIFICATION     : ',I4/'    DATA SET IDENTIFICATION : ',I4/'    PROGRAM IDENTIFICATION  : ',I4)";
constexpr std::string_view GF_OPEN_FAILED_FMT = "(' *** ERROR OPENING GLOBAL RESPONSE INTERFACE FILE'/5X,A/5X,A/)";
constexpr std::string_view GF_WRITE_FAILED_FMT = "(' *** ERROR WRITING TO GLOBAL RESPONSE INTERFACE FILE'/5X,A/5X,A/)";
constexpr std::string_view GF_CLOSE_FAILED_FMT = "(' *** ERROR CLOSING GLOBAL RESPONSE INTERFACE FILE'/5X,A/5X,A/)";
constexpr std::string_view GF_ERROR_FMT = "(' *** ERROR RETURN FROM SUBROUTINE GF1207'/'     IERR=',I5)";

constexpr std::string_view GR_TIME_DOMAIN_FMT = "(' *** Time domain loading to be written to QEF')";
constexpr std::string_view GR_BLOCK_FMT = "('    WRITING GLOBAL QEF TYPE RESPONSE FILE '/'    FILE NAME                   :',A/)";
constexpr std::string_view GR_PTAB_FAILED_FMT = "(' *** Error from PTAB73, IERR=',I6//)";
constexpr std::string_view GR_OPEN_FAILED_FMT = "(' *** Error opening results interface file'/5X,A/5X,A/)";
constexpr std::string_view GR_WRITE_FAILED_FMT = "(' *** Error writing to results interface file'/5X,A/5X,A/)";
constexpr std::string_view GR_CLOSE_FAILED_FMT = "(' *** Error closing results interface file'/5X,A/5X,A/)";
constexpr std::string_view GR_ERROR_FMT = "(' *** Error return from subroutine GF1207'/'     IERR=',I5)";
// clang-format on

constexpr int PROGRAM_ID = 1207; // the program identification of the response data
// A depth of at least the largest power of two of single precision is infinite.
constexpr float INFINITE_DEPTH = 1.70141183e38f; // 2^127
constexpr int TEXT_LINES = 4;                    // identification lines of DATE
constexpr int TEXT_LENGTH = 72;

// The status line of a failure: 72 characters of the I/O status text, or of the results
// database's status text for a database status.
using StatusText = platform::FixedText<72>;

StatusText io_text(int IOSTAT)
{
  StatusText t;
  shell::IOSTXT(IOSTAT, t.chars());
  return t;
}

StatusText database_text(int ISTAT)
{
  StatusText t;
  helvik::EMSG73(ISTAT, t.chars());
  return t;
}

//! The failure block: its line, the file name, the status text and an empty line (4 lines).
void failure_lines(std::string_view FMT, std::string_view NAME, const StatusText& TEXT)
{
  shell::LINCNT(4);
  platform::write(LISTING, FMT, NAME, TEXT);
}

//! The load cases of the pass: headings and periods. The periods are the sea states' count
//! (all alike), as the harmonic load pass takes it from the last one; both are bounded by the
//! tables they index.
struct Cases {
  int NSEAST = 0;
  int NOMG = 0;
};

Cases harmonic_cases()
{
  const auto& S = input::SEATAB;
  Cases c;
  c.NSEAST = std::clamp(S.NSEAST, 0, S.SEAST.extent1());
  if (c.NSEAST > 0)
    c.NOMG = std::clamp(input::int_of(S.SEASTF(c.NSEAST, 7)), 0, S.WAVAMP.size());
  // The harmonic totals hold MAX_HARMONIC load cases, as many as the input allows.
  if (c.NOMG > 0)
    c.NSEAST = std::min(c.NSEAST, StructureTotals::MAX_HARMONIC / c.NOMG);
  return c;
}

//! The six harmonic totals of load case N.
std::array<std::complex<float>, 6> harmonic_totals(int N)
{
  const auto& T = totals;
  return {T.LX(N), T.LY(N), T.LZ(N), T.MX(N), T.MY(N), T.MZ(N)};
}

// ---------------------------------------------------------------------------------------------
// GF1207

//! The records of the interface file on IUNIT. False (IOSTAT kept) at the first that failed.
bool write_interface_records(int IUNIT, int& IOSTAT)
{
  constexpr int FORM = -1; // formatted
  const auto& E = input::EXECTL;
  const auto& S = input::SEATAB;
  int NRECS = 0;
  shell::ProgramTexts id;
  shell::PROGID(id.NAME, id.TITLE, id.VERSION, id.UPDATE, id.NOTES, id.RELDAT);
  interface::records::IFDATE(
    IUNIT, FORM, id.NAME.trimmed(), id.VERSION.trimmed(), id.RELDAT.trimmed(), NRECS, IOSTAT);
  if (IOSTAT != 0)
    return false;

  std::array<float, 30> body{};
  body[0] = E.GRAV;
  body[1] = E.RHOW;
  body[4] = 1.0f; // body identification
  body[5] = 1.0f; // data set identification
  body[6] = static_cast<float>(PROGRAM_ID);
  body[8] = 1.0f;
  body[16] = 1.0f;
  interface::records::IFWREC(IUNIT, FORM, "PBODCAR", body, 30, {}, NRECS, IOSTAT);
  if (IOSTAT != 0)
    return false;

  const float scale = E.GRAV * E.RHOW;
  const Cases c = harmonic_cases();
  std::array<float, 24> r{};
  for (int k = 1; k <= c.NSEAST; ++k) {
    for (int j = 1; j <= c.NOMG; ++j) {
      const int n = (k - 1) * c.NOMG + j;
      r = {static_cast<float>(n),
           0.0f,
           1.0f,
           0.0f,
           static_cast<float>(E.ISETOP),
           1.0f,
           static_cast<float>(PROGRAM_ID),
           S.WAVAMP(j),
           S.SEASTF(k, 8) * numerics::DEG_TO_RAD_F,
           0.0f,
           numerics::TWO_PI_F / S.WAVNUM(j), // wave length
           S.DEPTH};
      const auto F = harmonic_totals(n);
      for (std::size_t m = 0; m < 6; ++m) {
        r[12 + m] = F[m].real() / scale;
        r[18 + m] = F[m].imag() / scale;
      }
      // A value that is no number (a wave number of 0) is refused by the writer: a failure.
      interface::records::IFWREC(IUNIT, FORM, "RWAEX", r, 24, {}, NRECS, IOSTAT);
      if (IOSTAT != 0)
        return false;
    }
  }

  const std::array<float, 1> end{0.0f};
  interface::records::IFWREC(IUNIT, FORM, "IEND", end, 1, {}, NRECS, IOSTAT);
  return IOSTAT == 0;
}

//! The file of GF1207: name, listing block, open, records, close.
void write_interface_file(int& IERR)
{
  const auto& E = input::EXECTL;
  const std::string_view EXT = shell::PRGCON.fem_extension.trimmed();
  platform::FixedText<50> FULL;
  shell::STRJN3(E.FWAV.view(), "G1", EXT, FULL.chars());
  shell::LINCNT(-10);
  platform::write(LISTING, GF_BLOCK_FMT, FULL.trimmed(), 1, 1, PROGRAM_ID);
  shell::LINCNT(7);

  const int IUNIT = E.LDUNIT;
  int IOSTAT = 0;
  interface::records::IFHOOK("PUT-IDENT", "FEM-FILES", E.FWAV.trimmed(), "G1");
  interface::records::IFOPEN(IUNIT, E.FWAV.trimmed(), "G1", EXT, "NEW", "FORMATTED", IOSTAT);
  if (IOSTAT != 0) {
    IERR = -2;
    failure_lines(GF_OPEN_FAILED_FMT, FULL.trimmed(), io_text(IOSTAT));
    return;
  }
  if (!write_interface_records(IUNIT, IOSTAT)) {
    int ignored = 0;
    interface::records::IFCLOS(IUNIT, ignored); // the records before the failure stay in the file
    IERR = -3;
    failure_lines(GF_WRITE_FAILED_FMT, FULL.trimmed(), io_text(IOSTAT));
    return;
  }
  interface::records::IFCLOS(IUNIT, IOSTAT);
  if (IOSTAT != 0) {
    IERR = -4;
    failure_lines(GF_CLOSE_FAILED_FMT, FULL.trimmed(), io_text(IOSTAT));
  }
}

// ---------------------------------------------------------------------------------------------
// GRWHYD

//! Puts one record on the selected output; its status.
int put(std::string_view NAME, std::span<float> W)
{
  int LBUF = static_cast<int>(W.size());
  int ISTAT = 0;
  helvik::PRES73(NAME, static_cast<int>(W.size()), W, LBUF, ISTAT);
  return ISTAT;
}

//! The DATE record: the four identification lines, each packed behind its header word.
std::vector<float> date_record()
{
  shell::ProgramTexts id;
  shell::PROGID(id.NAME, id.TITLE, id.VERSION, id.UPDATE, id.NOTES, id.RELDAT);
  std::array<platform::FixedText<TEXT_LENGTH>, TEXT_LINES> text{};
  std::array<platform::Chars, TEXT_LINES> lines{
    text[0].chars(), text[1].chars(), text[2].chars(), text[3].chars()};
  interface::records::IFIDTX(
    id.NAME.trimmed(), id.VERSION.trimmed(), id.RELDAT.trimmed(), TEXT_LINES, lines);
  std::vector<float> w{
    0.0f, 1.0f, 0.0f, static_cast<float>(TEXT_LINES), static_cast<float>(TEXT_LENGTH)};
  for (auto& line : text) {
    std::array<int, vks::PACKED_WORDS> packed{};
    int NCHAR = 0;
    int NWORDS = 0;
    vks::TXPK73(line.chars(), NCHAR, std::span<int>(packed), NWORDS, 1);
    for (int i = 0; i < NWORDS; ++i)
      w.push_back(std::bit_cast<float>(packed[static_cast<std::size_t>(i)]));
  }
  w[0] = static_cast<float>(w.size());
  return w;
}

//! How a failure of the records ends: its status and which failure it counts as.
struct RecordFailure {
  int IERR = 0; // 0: none
  int ISTAT = 0;
};

//! The records of the results-record form on the selected output.
RecordFailure write_result_records()
{
  const auto& E = input::EXECTL;
  const auto& S = input::SEATAB;
  const Cases c = harmonic_cases();
  const int NLC = c.NSEAST * c.NOMG;

  std::array<float, 5> ident{5.0f, 1.0f, 1.0f, 0.0f, 0.0f};
  int ISTAT = put("IDENT", ident);
  if (ISTAT < 0)
    return {-3, ISTAT};
  std::vector<float> date = date_record();
  ISTAT = put("DATE", date);
  if (ISTAT < 0)
    return {-3, ISTAT};
  std::array<float, 5> global{
    5.0f, E.GRAV, E.RHOW, S.DEPTH >= INFINITE_DEPTH ? 1.0f : 0.0f, S.DEPTH};
  ISTAT = put("WGLOBDEF", global);
  if (ISTAT != 0)
    return {-2, ISTAT};
  std::array<float, 7> bodies{7.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f};
  ISTAT = put("WBODCON", bodies);
  if (ISTAT < 0)
    return {-3, ISTAT};

  for (int k = 1; k <= c.NSEAST; ++k) {
    for (int j = 1; j <= c.NOMG; ++j) {
      const int n = (k - 1) * c.NOMG + j;
      const float kappa = S.WAVNUM(j);
      const float omega = std::sqrt(E.GRAV * kappa * std::tanh(S.DEPTH * kappa));
      std::array<float, 10> ref{10.0f,
                                static_cast<float>(n),
                                1.0f,
                                2.0f,
                                1.0f,
                                static_cast<float>(k),
                                S.SEASTF(k, 8) * numerics::DEG_TO_RAD_F,
                                2.0f,
                                static_cast<float>(j),
                                omega};
      ISTAT = put("WDRESREF", ref);
      if (ISTAT < 0)
        return {-3, ISTAT};
    }
  }

  std::array<float, 32> body{32.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
  ISTAT = put("WBODY", body);
  if (ISTAT < 0)
    return {-3, ISTAT};

  const std::array<int, 3> IREF{1, NLC, 0};
  helvik::PTAB73("W1EXFORC", IREF, 2, ISTAT);
  if (ISTAT != 0) {
    shell::LINCNT(3);
    platform::write(LISTING, GR_PTAB_FAILED_FMT, ISTAT);
    return {-1, ISTAT};
  }
  for (int n = 1; n <= NLC; ++n) {
    std::array<float, 16> force{16.0f, 1.0f, static_cast<float>(n), 1.0f};
    const auto F = harmonic_totals(n);
    for (std::size_t m = 0; m < 6; ++m) {
      force[4 + 2 * m] = F[m].real();
      force[5 + 2 * m] = F[m].imag();
    }
    ISTAT = put("W1EXFORC", force);
    if (ISTAT < 0)
      return {-3, ISTAT};
  }

  std::array<float, 4> end{4.0f, 2.0f, 0.0f, 0.0f};
  ISTAT = put("IEND", end);
  if (ISTAT < 0)
    return {-2, ISTAT};
  return {};
}

//! The results database's selection of input and output files, kept while the response file
//! is written: the model database of an interface-mode run is read through it afterwards.
struct Selection {
  int in = 0;
  int out = 0;
  platform::FixedText<11> in_kind{"NONE"};
  platform::FixedText<11> out_kind{"NONE"};
  int IPRINT = 0;
};

Selection current_selection()
{
  auto& R = helvik::RFTAB;
  Selection s;
  s.IPRINT = R.IPRINT;
  if (R.input > 0 && !R.in().kind.trimmed().empty()) {
    s.in = R.in().unit;
    s.in_kind = R.in().kind.view();
  }
  if (R.output > 0 && !R.out().kind.trimmed().empty()) {
    s.out = R.out().unit;
    s.out_kind = R.out().kind.view();
  }
  return s;
}

void restore_selection(const Selection& S)
{
  int in = S.in;
  int out = S.out;
  int ignored = 0;
  helvik::SRES73(in, S.in_kind.view(), out, S.out_kind.view(), S.IPRINT, ignored);
}

//! The file of GRWHYD: open by the option, records, close.
void write_results_file(int& IERR)
{
  const auto& E = input::EXECTL;
  const int option = input::INPCNT.IOPT(input::OPT_GLOBAL_RESPONSE_FILE);
  std::string_view FORM = "FORMATTED";
  std::string_view KIND = "QEF";
  if (option == 3) {
    FORM = "UNFORMATTED";
    KIND = "QEU";
  } else if (option == 4) {
    KIND = "QEB";
  }
  platform::FixedText<20> EXT;
  interface::toolkit::QEFEXT(KIND, EXT.chars());
  platform::FixedText<50> FULL;
  shell::STRJN3(E.FWAV.view(), "G1", EXT.view(), FULL.chars());

  // The open: a sequential file on the loads unit, or the database file.
  const int IUNIT = E.LDUNIT;
  int file = IUNIT;
  std::string_view kind = FORM;
  if (option == 2 || option == 3) {
    int IOSTAT = 0;
    interface::records::IFOPNR(IUNIT, E.FWAV.trimmed(), "G1", EXT.trimmed(), "NEW", FORM, IOSTAT);
    if (IOSTAT != 0) {
      IERR = -2;
      failure_lines(GR_OPEN_FAILED_FMT, FULL.trimmed(), io_text(IOSTAT));
      return;
    }
  } else if (option == 4) {
    // The database file carries the load prefix as the listed name says.
    platform::FixedText<50> NAME;
    shell::STRJN3(E.FWAV.view(), "G1", "", NAME.chars());
    platform::FixedText<16> STATUS("NEW");
    helvik::OPEN73(RESPONSE_DATABASE_FILE, "", NAME.trimmed(), EXT.trimmed(), STATUS.chars());
    if (STATUS.trimmed() == "ERROR") {
      IERR = -2;
      failure_lines(GR_OPEN_FAILED_FMT, FULL.trimmed(), io_text(platform::ios::OPEN_FAILURE));
      return;
    }
    file = RESPONSE_DATABASE_FILE;
    kind = "HELVIK";
  } else {
    IERR = -2;
    failure_lines(GR_OPEN_FAILED_FMT, FULL.trimmed(), io_text(platform::ios::OPEN_KEYWORD_ERROR));
    return;
  }

  // The listing block; the file becomes the database layer's input and output.
  shell::LINCNT(3);
  platform::write(LISTING, GR_BLOCK_FMT, FULL.trimmed());
  shell::SAFE.IPRSW() = 0;
  int in = file;
  int out = file;
  int ISTAT = 0;
  helvik::SRES73(in, kind, out, kind, 0, ISTAT);
  if (option == 4 && ISTAT == 0) {
    // Superelement 1 of the response database (selected now, so that the model database's
    // selection is not touched); a new database has none yet, which is no failure.
    int ref = 1;
    int ignored = 0;
    helvik::CSEL73(ref, ignored);
  }

  // The records.
  RecordFailure f{};
  if (ISTAT != 0)
    f = {-2, ISTAT};
  else
    f = write_result_records();
  if (option == 4 && f.IERR == 0) {
    // The records of a database are found through the headers of a superelement: without them
    // saved under superelement 1 the file would hold records no reader can reach.
    helvik::PSEL73(1, ISTAT);
    if (ISTAT < 0)
      f = {-3, ISTAT};
  }

  // The close, also after a failure, so that neither unit nor database stays open.
  int close_status = 0;
  bool close_is_io = false;
  if (option == 4) {
    helvik::CLOS73(0, close_status);
  } else {
    interface::records::IFCLSR(IUNIT, close_status);
    close_is_io = true;
    int free_in = -IUNIT;
    int keep_out = 0;
    int ignored = 0;
    helvik::SRES73(free_in, kind, keep_out, "DEFAULT", 0, ignored); // the unit's slot is free
  }

  if (f.IERR != 0) {
    IERR = f.IERR;
    failure_lines(f.IERR == -2 ? GR_OPEN_FAILED_FMT : GR_WRITE_FAILED_FMT,
                  FULL.trimmed(),
                  database_text(f.ISTAT));
    return;
  }
  if (close_status != 0) {
    IERR = -4;
    failure_lines(GR_CLOSE_FAILED_FMT,
                  FULL.trimmed(),
                  close_is_io ? io_text(close_status) : database_text(close_status));
  }
}

} // namespace

void GF1207(int& IERR)
{
  IERR = 0;
  const int level = shell::print_level();
  if (level >= 3) {
    shell::LINCNT(2);
    platform::write(LISTING, GF_ENTER_FMT);
  }
  if (input::EXECTL.LOADFS == 2)
    write_interface_file(IERR);
  if (IERR < 0) {
    shell::LINCNT(2);
    platform::write(LISTING, GF_ERROR_FMT, IERR);
  }
  if (level >= 3) {
    shell::LINCNT(2);
    platform::write(LISTING, GF_LEAVE_FMT);
  }
}

void GRWHYD(int& IERR)
{
  IERR = 0;
  const int LOADFS = input::EXECTL.LOADFS;
  if (LOADFS == 1 || LOADFS == 3) {
    IERR = -5;
    shell::LINCNT(1);
    platform::write(LISTING, GR_TIME_DOMAIN_FMT);
  } else {
    const Selection before = current_selection();
    write_results_file(IERR);
    restore_selection(before);
  }
  if (IERR < 0) {
    shell::LINCNT(2);
    platform::write(LISTING, GR_ERROR_FMT, IERR);
  }
}

} // namespace loads
