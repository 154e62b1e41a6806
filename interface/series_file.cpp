// series_file.cpp: WRITAL, the writer of the time-series files, one series at a time on unit 7.
#include "interface/series_file.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "input/blocks/exectl.h"
#include "interface/loads_file.h"
#include "interface/records/records.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/files.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"

namespace interface {

SERIES_Block SERIES;

namespace {

constexpr int LISTING = shell::LISTING_UNIT;
constexpr int VALUES_PER_LINE = 8;

constexpr std::string_view ENTER_FMT = "(/' ENTERING SUBROUTINE WRITAL')";
constexpr std::string_view LEAVE_FMT = "(/' LEAVING SUBROUTINE WRITAL')";
constexpr std::string_view NAME_FMT = "(/7X,'FILE NAME :  S',I4/7X,'CONTENTS  :  ',A)";
constexpr std::string_view MEMBER_FMT = "(A36,' MEMBNO:',I6,'  STYPE:',I3,'  INDEX:',I3)";
constexpr std::string_view HEADER1_FMT = "(6I10)";
constexpr std::string_view TEXT_FMT = "(A)";
constexpr std::string_view COUNT_FMT = "(I10)";
constexpr std::string_view VALUES_FMT = "(8E10.4)";
constexpr std::string_view FAILED_FMT =
  "(/' *** ERROR ON TIME SERIES FILE S',I4.4,' : ',A/5X,'I/O LIB STATUS : IOSTAT = ',I10)";
constexpr std::string_view NOT_OPEN_FMT = "(/' *** NO TIME SERIES FILE OPEN FOR THE BLOCK')";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM WRITAL'/'     ERROR FLAG = ',I5)";

constexpr std::array<std::string_view, 7> TOTAL_TEXT{
  "SEA SURFACE ELEVATION AT ORIGIN",
  "FX  TOTAL FORCE IN X - DIR",
  "FY  TOTAL FORCE IN Y - DIR",
  "FZ  TOTAL FORCE IN Z - DIR",
  "MX  TOTAL MOMENT IN X - DIR",
  "MY  TOTAL MOMENT IN Y - DIR",
  "MZ  TOTAL MOMENT IN Z - DIR",
};
constexpr std::array<std::string_view, 3> MEMBER_TEXT{
  "FX  MEMBER FORCE IN X - DIR",
  "FY  MEMBER FORCE IN Y - DIR",
  "FZ  MEMBER FORCE IN Z - DIR",
};

int word(std::span<const int, 12> IARR, int K)
{
  return IARR[static_cast<std::size_t>(K - 1)];
}

//! Whether the series is a member's: told by its member slot, never by its superelement type,
//! which is 0 for a structure on cards as for a series of no member.
bool of_a_member(std::span<const int, 12> IARR)
{
  return word(IARR, 6) != 0;
}

//! The contents line C of the series (72 characters).
platform::FixedText<72> contents(std::span<const int, 12> IARR)
{
  platform::FixedText<72> C;
  const int channel = word(IARR, 7);
  if (!of_a_member(IARR)) {
    // A channel outside the table names nothing: the line stays blank.
    if (channel >= 0 && channel < static_cast<int>(TOTAL_TEXT.size()))
      C = TOTAL_TEXT[static_cast<std::size_t>(channel)];
    return C;
  }
  const std::string_view text = channel >= 1 && channel <= static_cast<int>(MEMBER_TEXT.size())
                                  ? MEMBER_TEXT[static_cast<std::size_t>(channel - 1)]
                                  : std::string_view{};
  const platform::FixedText<36> TEXT{text}; // left-justified in its 36 columns
  platform::write_internal(
    C.chars(), MEMBER_FMT, TEXT, word(IARR, 3), word(IARR, 1), word(IARR, 2));
  return C;
}

//! The name S<F> of series file F, without the prefix and the extension.
platform::FixedText<8> series_name(int F)
{
  platform::FixedText<8> NAME;
  platform::write_internal(NAME.chars(), "('S',I4.4)", F);
  return NAME;
}

//! The heading and status lines of a failed transfer of series file SERIES.IFILE.
void failure_lines(std::string_view WHAT, int IOSTAT)
{
  shell::LINCNT(3);
  platform::write(LISTING, FAILED_FMT, SERIES.IFILE, WHAT, IOSTAT);
}

//! A failed transfer of the open series: listed, with the file's name as the run opened it and
//! the reason after a failed write or close (a series never ended names none: the system refused
//! nothing), the file closed (it is incomplete), IERR -1.
[[gnu::noinline]] void series_failed(std::string_view WHAT, int IOSTAT, int& IERR)
{
  failure_lines(WHAT, IOSTAT);
  if (IOSTAT != 0) {
    platform::FixedText<255> name;
    shell::STRJN3(input::EXECTL.FWAV.view(),
                  series_name(SERIES.IFILE).view(),
                  shell::PRGCON.series_extension.view(),
                  name);
    list_lost_file(name.trimmed(), IOSTAT);
  }
  close_series(); // the first failure is the one reported
  IERR = -1;
}

//! Opens the series' file and writes its header. False after a failure (already handled).
bool start_series(std::span<const int, 12> IARR, int& IERR)
{
  // A series still open was never ended: its file is incomplete.
  if (SERIES.open) {
    series_failed("NOT ENDED", 0, IERR);
    return false;
  }
  const int F = series_file_number(IARR);
  SERIES.IFILE = F;
  std::string title;
  for (int w = 1; w <= 18; ++w)
    title += input::EXECTL.TITLE(1, w).view();
  const platform::FixedText<72> TITLE{title};
  const platform::FixedText<72> C = contents(IARR);

  shell::LINCNT(3);
  platform::write(LISTING, NAME_FMT, F, C);

  const platform::FixedText<8> NAME = series_name(F);
  const std::string_view PREFIX = input::EXECTL.FWAV.trimmed();
  records::IFHOOK("PUT-IDENT", "SER-FILES", PREFIX, NAME.trimmed());
  int IOSTAT = 0;
  records::IFOPEN(SERIES_UNIT,
                  PREFIX,
                  NAME.trimmed(),
                  shell::PRGCON.series_extension.trimmed(),
                  "NEW",
                  "FORMATTED",
                  IOSTAT);
  if (IOSTAT != 0) {
    // Nothing open to close: the file's path, the system's reason and the prefix.
    failure_lines("OPEN", IOSTAT);
    list_unopened_file(PREFIX);
    IERR = -1;
    return false;
  }
  SERIES.open = true;
  IOSTAT = platform::write(SERIES_UNIT,
                           HEADER1_FMT,
                           F,
                           word(IARR, 6),
                           word(IARR, 7),
                           word(IARR, 3),
                           word(IARR, 1),
                           word(IARR, 2));
  if (IOSTAT == 0)
    IOSTAT = platform::write(SERIES_UNIT, TEXT_FMT, TITLE);
  if (IOSTAT == 0)
    IOSTAT = platform::write(SERIES_UNIT, TEXT_FMT, C);
  if (IOSTAT == 0)
    IOSTAT = platform::write(SERIES_UNIT, COUNT_FMT, word(IARR, 8));
  if (IOSTAT != 0) {
    series_failed("WRITE", IOSTAT, IERR);
    return false;
  }
  return true;
}

} // namespace

int series_file_number(std::span<const int, 12> IARR)
{
  if (!of_a_member(IARR))
    return 1030 + word(IARR, 7);
  return 1033 + 3 * word(IARR, 6) + word(IARR, 7);
}

int series_block_length(int CAPACITY)
{
  if (CAPACITY >= 1024)
    return 1024;
  if (CAPACITY >= 512)
    return 512;
  if (CAPACITY >= 256)
    return 256;
  return CAPACITY;
}

SeriesBlocks::SeriesBlocks(std::span<int, 12> DESCRIPTOR,
                           std::span<int, 12> IARR,
                           std::span<float> ARR,
                           int NSTEP)
  : descriptor_(DESCRIPTOR)
  , iarr_(IARR)
  , arr_(ARR)
  , nstep_(NSTEP)
  , block_(series_block_length(static_cast<int>(ARR.size())))
{}

bool SeriesBlocks::add(float V)
{
  ++added_;
  ++n_;
  arr_[static_cast<std::size_t>(n_ - 1)] = V;
  if (n_ < block_ && added_ != nstep_)
    return true;
  descriptor_[7] = nstep_;
  descriptor_[8] = n_;
  std::copy(descriptor_.begin(), descriptor_.end(), iarr_.begin());
  const int ISTART = added_ == n_ ? 1 : 0; // the first block
  const int ILAST = added_ == nstep_ ? 1 : 0;
  int IERR = 0;
  WRITAL(iarr_, arr_.first(static_cast<std::size_t>(n_)), ISTART, ILAST, IERR);
  n_ = 0;
  return IERR >= 0;
}

void WRITAL(std::span<const int, 12> IARR,
            std::span<const float> ARR,
            int ISTART,
            int ILAST,
            int& IERR)
{
  const int level = shell::print_level();
  if (level >= 5) {
    shell::LINCNT(2);
    platform::write(LISTING, ENTER_FMT);
  }

  bool ok = true;
  if (ISTART == 1)
    ok = start_series(IARR, IERR);
  else if (!SERIES.open) {
    shell::LINCNT(2);
    platform::write(LISTING, NOT_OPEN_FMT);
    IERR = -1;
    ok = false;
  }

  if (ok) {
    const std::size_t N =
      std::min(static_cast<std::size_t>(std::max(word(IARR, 9), 0)), ARR.size());
    int IOSTAT = 0;
    for (std::size_t k = 0; k < N && IOSTAT == 0; k += VALUES_PER_LINE)
      IOSTAT = platform::write(
        SERIES_UNIT, VALUES_FMT, ARR.subspan(k, std::min<std::size_t>(VALUES_PER_LINE, N - k)));
    if (IOSTAT != 0) {
      series_failed("WRITE", IOSTAT, IERR);
      ok = false;
    }
  }

  if (ok && ILAST == 1) {
    int IOSTAT = 0;
    records::IFCLOS(SERIES_UNIT, IOSTAT);
    SERIES.open = false;
    if (IOSTAT != 0)
      series_failed("CLOSE", IOSTAT, IERR);
  }

  if (IERR < 0) {
    shell::LINCNT(3);
    platform::write(LISTING, ERROR_FMT, IERR);
  }
  if (level >= 5) {
    shell::LINCNT(2);
    platform::write(LISTING, LEAVE_FMT);
  }
}

void close_series()
{
  if (!SERIES.open)
    return;
  int ignored = 0;
  records::IFCLOS(SERIES_UNIT, ignored); // the caller reports its own failure
  SERIES.open = false;
}

void reset_series_file()
{
  SERIES = SERIES_Block{};
}

} // namespace interface
