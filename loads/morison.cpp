// morison.cpp: Morison's equation at a point of a member (MORD84) and the member debug print
// of the API coefficient rule (MPRT84) into fort.41 .. fort.46 of the working folder.
// Notation: member axes, axis 2 along the member; forces per unit length [N/m]; the summary
// file converts to inches, feet, ft/s, ft/s2 and kips per foot.
#include "loads/morison.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seatab.h"
#include "loads/api.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/point_inputs.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "waves/wavsta.h"

namespace loads {

namespace {

constexpr std::string_view MORD_ENTER_FMT = "(/' ENTERING SUBROUTINE MORD84')";
constexpr std::string_view MORD_LEAVE_FMT = "(/' LEAVING SUBROUTINE MORD84')";

// The debug print.
constexpr int SUMMARY_UNIT = 46;
// Once the counter reaches this value it no longer rises, while rows are still written, so every
// later row carries the same number.
constexpr int MAX_LINES = 1000000; // the counter stays here
constexpr std::string_view HEADING_FMT = "(7X,A,A)";
constexpr std::string_view SUMMARY_HEADING_FMT = "(A,A)";
// The I6 line counter is followed by up to ten values of twelve characters. The 7X of the heading
// line skips the width of 1X,I6, so that each twelve-character title stands over its value.
constexpr std::string_view VALUES_FMT = "(1X,I6,1P,10E12.5)";
// Takes fifteen items, in the order of the argument list at the end of MPRT84; a column added here
// needs its argument at the same place there.
constexpr std::string_view SUMMARY_FMT = "(1X,2I4,I6,F6.1,F6.2,F8.4,F6.2,I3,F7.1,6F9.3)";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM MPRT84'/'     ERROR FLAG = ',I5)";
constexpr std::string_view FILE_FMT = "('     FILE ',A,'  IOSTAT=',I6)";

// Entry k heads the file of IUNIT[k], whose values come from rows[k] in MPRT84. Each half holds
// five titles of twelve characters.
constexpr std::array<std::array<std::string_view, 2>, 5> HEADINGS{{
  {" Orig.per    App.per     Sup.ele     Indx        El.no      ",
   " LCP         Sub.leng    X-coord     Y-coord     Z-coord    "},
  {" Theta       Phi         Spec.diam   Eff.dI1     Eff.dI3    ",
   " Eff.dD1     Eff.dD3                                        "},
  {" Rough.h     M.grow      KC          VI          VN         ",
   " UM0                                                        "},
  {" CM0-1       CM0-3       CDS-1       CDS-3       Rw1        ",
   " Rw3         CM1         CM2         CD1         CD3        "},
  {" WaveV-1     WaveV-3     WaveA-1     WaveA-3     CurV-1     ",
   " CurV-3      Iner-1      Iner-3      Drag-1      Drag-3     "},
}};
constexpr std::string_view SUMMARY_HEADING_1 =
  " Sea Stp Member  Diam  THMG    CD     CM  SEG Mudln   vel.1 ";
constexpr std::string_view SUMMARY_HEADING_2 = "   vel.3    acc.1    acc.3   Forc.1   Forc.3 ";

//! What the debug print keeps for the run.
struct DebugPrintState {
  bool started = false;       // the files are open and headed
  bool failed = false;        // a file was lost: the print has stopped
  int lines = 0;              // line counter n
  std::array<int, 6> units{}; // the units opened, unit 46 last
};
DebugPrintState debug_print;

std::string file_name(int UNIT)
{
  return "fort." + std::to_string(UNIT);
}

//! Lists the failure of UNIT with status IOS and stops the print.
void lost(int UNIT, int IOS, int& IERR)
{
  // With failed set, later calls of MPRT84 return -1 at once, so a lost file is listed once and
  // not again for every point.
  IERR = -1;
  debug_print.failed = true;
  // Three lines for the error return, its leading blank line included, and one for the file.
  shell::LINCNT(4);
  platform::write(shell::LISTING_UNIT, ERROR_FMT, IERR);
  platform::write(shell::LISTING_UNIT, FILE_FMT, file_name(UNIT), IOS);
}

//! Creates the six files and writes their headings.
bool start(std::span<const int, 5> IUNIT, int& IERR)
{
  DebugPrintState& S = debug_print;
  for (int k = 0; k < 5; ++k)
    S.units[static_cast<std::size_t>(k)] = IUNIT[static_cast<std::size_t>(k)];
  S.units[5] = SUMMARY_UNIT;
  // Set before the first open, with all six units already stored, so that close_MPRT84 also closes
  // the files of a start that failed halfway.
  S.started = true;
  for (const int U : S.units) {
    const int IOS =
      platform::open(U, platform::OpenSpec{file_name(U), platform::OpenStatus::REPLACE, true, 0});
    if (IOS != platform::ios::OK) {
      lost(U, IOS, IERR);
      return false;
    }
  }
  for (std::size_t k = 0; k < 5; ++k) {
    const int IOS = platform::write(S.units[k], HEADING_FMT, HEADINGS[k][0], HEADINGS[k][1]);
    if (IOS != platform::ios::OK) {
      lost(S.units[k], IOS, IERR);
      return false;
    }
  }
  const int IOS =
    platform::write(SUMMARY_UNIT, SUMMARY_HEADING_FMT, SUMMARY_HEADING_1, SUMMARY_HEADING_2);
  if (IOS != platform::ios::OK) {
    lost(SUMMARY_UNIT, IOS, IERR);
    return false;
  }
  return true;
}

} // namespace

void MORD84_trace(bool ENTERING)
{
  shell::LINCNT(2);
  platform::write(shell::LISTING_UNIT, ENTERING ? MORD_ENTER_FMT : MORD_LEAVE_FMT);
}

void MPRT84(std::span<const int, 5> IUNIT,
            int MEMBEX,
            std::span<const float, 3> XYZ,
            float SEGLEN,
            float DSIN,
            float DSDR,
            std::span<const float, 3> FSIN,
            std::span<const float, 3> FSDR,
            int& IERR)
{
  DebugPrintState& S = debug_print;
  // Also true after close_MPRT84, so a call after closing returns -1 and writes nothing.
  if (S.failed) {
    IERR = -1;
    return;
  }
  // The units are taken from IUNIT at the first call only; later calls write to the stored ones.
  // IERR is left unchanged when all goes well.
  if (!S.started && !start(IUNIT, IERR))
    return;
  if (S.lines < MAX_LINES)
    ++S.lines;

  const CurrentMember& M = MEMBER;
  const waves::WAVSTA_Block& W = waves::WAVSTA;
  const ApiPrintValues& A = api_print_values;
  const int IW = W.IW;
  // The range test keeps the table lookup within sea states 1 to 100; for any other IW the period
  // prints as 0.
  const float period_in =
    IW >= 1 && IW <= 100 ? input::SEATAB.WAVE(IW, input::WAVE_INPUT_PERIOD) : 0.0f;
  const auto r = [](int v) { return static_cast<float>(v); };

  // One row per file. A row with fewer than ten values is filled up with zeros, which are not
  // printed because counts cuts the row.
  const std::array<std::array<float, 10>, 5> rows{{
    {period_in,
     W.T,
     r(type_block.ISETYP),
     r(type_block.ISEL),
     r(MEMBEX),
     r(M.ISEG),
     SEGLEN,
     XYZ[0],
     XYZ[1],
     XYZ[2]},
    {M.THETA, M.PHI, M.DIA, DSIN, DSIN, DSDR, DSDR},
    {M.HROUGH,
     M.HMGRW,
     A.KC,
     coefficient_inputs.current_along,
     coefficient_inputs.current_across,
     A.UM0},
    {A.CM01, A.CM03, A.CDS1, A.CDS3, A.RW1, A.RW3, M.CM1, M.CM3, M.CD1, M.CD3},
    {W.WVEL(1),
     W.WVEL(3),
     W.WACC(1),
     W.WACC(3),
     M.CVEL(1),
     M.CVEL(3),
     FSIN[0],
     FSIN[2],
     FSDR[0],
     FSDR[2]},
  }};
  // Values in use per row, to be changed together with rows: the second has 7 and the third 6.
  constexpr std::array<std::size_t, 5> counts{10, 7, 6, 10, 10};
  for (std::size_t k = 0; k < 5; ++k) {
    const std::span<const float> values(rows[k].data(), counts[k]);
    // All five files get the same counter for one point, so their rows can be matched by it.
    const int IOS = platform::write(S.units[k], VALUES_FMT, S.lines, values);
    if (IOS != platform::ios::OK) {
      lost(S.units[k], IOS, IERR);
      return;
    }
  }

  constexpr float INCH = 39.37f;               // per metre
  constexpr float FOOT = 3.281f;               // per metre
  // For example, 10000 N/m gives 0.685 kips per foot.
  constexpr float KIPS_PER_FOOT = 6.8499E-05f; // per N/m
  // Forces are inertia plus drag; indices 0 and 2 are member axes 1 and 3, the two across the
  // member.
  const int IOS = platform::write(SUMMARY_UNIT,
                                  SUMMARY_FMT,
                                  M.ISEA,
                                  M.ISTEP,
                                  MEMBEX,
                                  DSDR * INCH,
                                  M.HMGRW * INCH,
                                  M.CD1,
                                  M.CM1,
                                  M.ISEG,
                                  XYZ[2] * FOOT,
                                  (W.WVEL(1) + M.CVEL(1)) * FOOT,
                                  W.WVEL(3) * FOOT,
                                  W.WACC(1) * FOOT,
                                  W.WACC(3) * FOOT,
                                  (FSIN[0] + FSDR[0]) * KIPS_PER_FOOT,
                                  (FSIN[2] + FSDR[2]) * KIPS_PER_FOOT);
  if (IOS != platform::ios::OK)
    lost(SUMMARY_UNIT, IOS, IERR);
}

void close_MPRT84(int& IERR)
{
  DebugPrintState& S = debug_print;
  if (!S.started)
    return;
  // Makes a second close do nothing.
  S.started = false;
  for (const int U : S.units) {
    const int IOS = platform::close(U);
    // Only the first failure is listed, since lost sets failed; after that a failing close just
    // sets IERR to -1.
    if (IOS != platform::ios::OK && !S.failed)
      lost(U, IOS, IERR);
    else if (IOS != platform::ios::OK)
      IERR = -1;
  }
  // Without this the next MPRT84 would start again and replace the finished files.
  S.failed = true; // no further print after the files are closed
}

void reset_MPRT84()
{
  // Clears started and failed, so the next MPRT84 creates the files anew and counts from 1.
  // Nothing is closed here, and the stored units are forgotten, so close_MPRT84 has to come first.
  debug_print = {};
}

} // namespace loads
