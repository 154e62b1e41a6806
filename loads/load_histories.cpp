// load_histories.cpp: HISLOA, the load histories of a time-domain run handed to time-series
// files: the structure's total load (six series) and the forces of the members that claimed a
// slot of the member store (three series each), read step record by step record from the
// history area and written in blocks through WRITAL.
#include "loads/blocks/load_histories.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <span>
#include <string_view>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "interface/series_file.h"
#include "loads/blocks/load_stage.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/stages.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/safe.h"
#include "vks/mdword.h"
#include "waves/wavsta.h"

namespace loads {

namespace {

constexpr int LISTING = 6;
constexpr int SAVE_SERIES = 3; // the history switch that asks for time-series files

// clang-format off
constexpr std::string_view ENTER_FMT = "(/' ENTERING SUBROUTINE HISLOA')";
constexpr std::string_view LEAVE_FMT = "(/' LEAVING SUBROUTINE HISLOA')";
constexpr std::string_view TOTAL_HEADING_FMT = "(/' SAVING TOTAL LOAD HISTORY FOR TIME SERIES',' ANALYSIS :'/1X,'----------------------------------------------------')";
constexpr std::string_view MEMBER_HEADING_FMT = "(/' SAVING MEMBER LOAD HISTORY FOR TIME SERIES',' ANALYSIS :'/1X,'-----------------------------------------------------')";
constexpr std::string_view SEASTATE_FMT = "(/'    SEASTATE NO',I4/)";
constexpr std::string_view FINISHED_FMT = "(//'    SAVING OF MEMBER LOADS FINISHED '/'       NUMBER OF MEMBERS =',I4/)";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM HISLOA'/'     ERROR FLAG = ',I5)";
constexpr std::string_view NO_AREA_FMT = "('     NO LOAD-HISTORY AREA FOR',I8,' STEPS ON MDFILE',I3)";
// clang-format on

//! Reads the N words (N <= 12) of the history file at word AT into W. False when the file
//! system failed (its flag negative, now or before) or AT lies outside the file's words.
bool read_words(std::int64_t AT, int N, std::span<int> W)
{
  if (AT < 1 || AT > INT_MAX - N || shell::SAFE.error_flag() < 0)
    return false;
  int IPT = static_cast<int>(AT);
  vks::MARD02(load_stage.history_file, IPT, N, W.first(static_cast<std::size_t>(N)));
  return shell::SAFE.error_flag() >= 0;
}

//! One series: channel K of the records of WIDTH words at FIRST, FIRST + WIDTH, ... for the
//! NSTEP steps; DESCRIPTOR words 1 .. 6 and 10 .. 12 as the caller set them. False when a read
//! or the writer failed.
bool write_series(std::int64_t FIRST, int WIDTH, int K, int NSTEP, std::array<int, 12>& DESCRIPTOR)
{
  DESCRIPTOR[6] = K;
  interface::SeriesBlocks series(DESCRIPTOR,
                                 std::span<int, 12>(scratch.IARR.data(), 12),
                                 std::span<float>(scratch.ARR.data(), ScratchArrays::ARRDIM),
                                 NSTEP);
  for (int j = 1; j <= NSTEP; ++j) {
    std::array<int, 6> record{};
    if (!read_words(FIRST + static_cast<std::int64_t>(WIDTH) * (j - 1), WIDTH, record))
      return false;
    if (!series.add(std::bit_cast<float>(record[static_cast<std::size_t>(K - 1)])))
      return false;
  }
  return true;
}

void seastate_line(int I)
{
  shell::LINCNT(3);
  platform::write(LISTING, SEASTATE_FMT, I);
}

} // namespace

void HISLOA(int& IERR)
{
  if (input::EXECTL.LOADFS != 3)
    return;
  const int level = shell::print_level();
  if (level >= 3)
    platform::write(LISTING, ENTER_FMT);
  const auto& A = history_area;
  const auto& W = waves::WAVSTA;
  const int NSEAST = input::SEATAB.NSEAST;
  const int NSTEP = A.NSTEP;

  const auto fail = [&IERR, level] {
    interface::close_series(); // a series cut short is no whole file
    IERR = -1;
    shell::LINCNT(3);
    platform::write(LISTING, ERROR_FMT, IERR);
    if (level >= 3)
      platform::write(LISTING, LEAVE_FMT);
  };
  if ((W.LOACON == SAVE_SERIES || W.MEMCON == SAVE_SERIES) && (A.B0 < 1 || NSTEP < 0)) {
    fail();
    shell::LINCNT(1);
    platform::write(LISTING, NO_AREA_FMT, NSTEP, load_stage.history_file);
    return;
  }

  if (W.LOACON == SAVE_SERIES) {
    std::array<int, 12> D{};
    shell::LINCNT(3);
    platform::write(LISTING, TOTAL_HEADING_FMT);
    for (int I = 1; I <= NSEAST; ++I) {
      seastate_line(I);
      for (int K = 1; K <= 6; ++K)
        if (!write_series(A.B0, 6, K, NSTEP, D))
          return fail();
    }
  }

  if (W.MEMCON == SAVE_SERIES) {
    shell::LINCNT(3);
    platform::write(LISTING, MEMBER_HEADING_FMT);
    std::array<int, 12> D{};
    if (!read_words(A.B, 12, D))
      return fail();
    // The store header holds MAXMEM and NUMMEM as of the last member stored: never more slots
    // than it holds, nor than the area was laid out for.
    const int NUMMEM = std::clamp(std::min(D[1], D[0]), 0, A.MAXMEM);
    for (int I = 1; I <= NSEAST; ++I) {
      seastate_line(I);
      for (int M = 1; M <= NUMMEM; ++M) {
        const std::int64_t H = member_header_word(A, M);
        if (!read_words(H, 12, D))
          return fail();
        type_block.ISETYP = D[0];
        type_block.ISEL = D[1];
        MEMBER.IBELM = D[2];
        D[5] = M;
        for (int K = 1; K <= 3; ++K)
          if (!write_series(H + 12, 3, K, NSTEP, D))
            return fail();
      }
    }
    shell::LINCNT(5);
    platform::write(LISTING, FINISHED_FMT, NUMMEM);
  }
  if (level >= 3)
    platform::write(LISTING, LEAVE_FMT);
}

} // namespace loads
