// time_steps.cpp: the loads of one member stepped through the sea states and steps of a
// deterministic analysis or through the time steps of a simulated sea (DETL84), and the variant
// for a sea summed directly over its component waves at the member's points (DETL84_direct).
// Per step: the cuts at the mudplane and at the surface, the member loads of the step, the wind
// load of the sea state, the member-load listing and the load totals of the structure (per load
// case, or in the history area of a time simulation).
// Notation: z up from the mudplane, still water at z = DEPTH; phases in degrees of the wave
// period; forces in global axes, moments about the moment reference point; m, s, N.
#include "loads/time_steps.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <span>
#include <string_view>

#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seatab.h"
#include "input/blocks/tankcm.h"
#include "loads/blocks/direct_series.h"
#include "loads/blocks/load_histories.h"
#include "loads/blocks/load_stage.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/coefficients.h"
#include "loads/cuts.h"
#include "loads/direct_points.h"
#include "loads/direct_series_store.h"
#include "loads/member_step.h"
#include "loads/member_tasks.h"
#include "loads/node_loads.h"
#include "loads/point_inputs.h"
#include "loads/steady_points.h"
#include "loads/trace.h"
#include "loads/wind_loads.h"
#include "numerics/constants.h"
#include "numerics/matkit.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "vks/mdword.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace loads {

TimeStepState time_step_state;

namespace {

constexpr int LISTING = shell::LISTING_UNIT;

// clang-format off
constexpr std::string_view ENTER_FMT = "(' ENTERING SUBROUTINE DETL84')";
constexpr std::string_view LEAVE_FMT = "(' LEAVING SUBROUTINE DETL84')";
constexpr std::string_view INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:'/'    IBELM=',I4)";
constexpr std::string_view SEAST_HEAD_FMT = "('    SEAST:')";
constexpr std::string_view SEAST_ROW_FMT = "(4X,9G10.4)";
constexpr std::string_view SEASTS_FMT = "('    SEASTS:'/10G11.4)";
constexpr std::string_view OUTPUT_FMT = "('    WITH COMMON OUTPUT PARAMETERS:'/'    ISEA=',I4,' ISTAT=',I4,' ISTEP=',I4)";
constexpr std::string_view INTERNAL_FMT = "('    INTERNAL PARAMETERS DETL84:')";
constexpr std::string_view SEA_STATE_FMT = "('    ISEA=',I4,' IW=',I3,' IWTHE=',I2,' H=',G10.4,' T=',G10.4,' IWFLG=',I3,' IWBUOY=',I3,' ICTAB=',I3/'    T0=',G10.4,' DELTAT=',G10.4,' NSTEP=',I4,' CBETA=',G10.4,' SBETA=',G10.4,' IMDRY=',I3)";
constexpr std::string_view SURFACE_ENDS_FMT = "('    INTERNAL PARAMETERS DETL84:'/'    ZWP1=',G10.4,' ZWP2=',G10.4)";

// Member-load listing.
constexpr std::string_view HEADING_FMT = "(/'    MEMBER        NO',I8,'  SEA-STATE NO',I4)";
constexpr std::string_view WIND_FMT = "(/7X,'AIR DRAG COEFFICIENTS:  CDX=',F7.3,15X,'CDZ=',F7.3,5X,'WIND DIAMETER: ',1PE10.3)";
constexpr std::string_view COLUMNS_DIRECTIONAL_FMT = "(/7X,'STEP NO',4X,'PHASE',6X,'FX',10X,'FY',10X,'FZ',7X,'DIAI',6X,'DIAD',5X,'CD1  CD2  CD3  CM1  CM2  CM3'/)";
constexpr std::string_view COLUMNS_REYNOLDS_FMT = "(/7X,'STEP NO',4X,'PHASE',6X,'FX',10X,'FY',10X,'FZ',7X,'DIAI',6X,'DIAD',5X,'CDN  CDL  CMN',3X,'ROUGHNUM',4X,'RNCD',6X,'RNCM'/)";
constexpr std::string_view COLUMNS_KC_FMT = "(/7X,'STEP NO',4X,'PHASE',6X,'FX',10X,'FY',10X,'FZ',7X,'DIAI',6X,'DIAD',5X,'CDN  CDL  CMN',3X,'ROUGHNUM',4X,'KCCD',6X,'KCCM'/)";
constexpr std::string_view COLUMNS_OTHER_FMT = "(/7X,'STEP NO',4X,'PHASE',6X,'FX',10X,'FY',10X,'FZ',7X,'DIAI',6X,'DIAD',5X,'CDN  CDL  CMN  A/D'/)";
constexpr std::string_view STEP_DIRECTIONAL_FMT = "(8X,I4,5X,F6.1,3(1PE12.4),2(1PE10.4),6(0PF5.2))";
constexpr std::string_view STEP_REYNOLDS_FMT = "(8X,I4,5X,F6.1,3(1PE12.4),2(1PE10.3),3(0PF5.2),F10.5,2(1PE10.2))";
constexpr std::string_view STEP_KC_FMT = "(8X,I4,5X,F6.1,3(1PE12.4),2(1PE10.4),3(0PF5.2),F10.5,2G10.2)";
constexpr std::string_view STEP_OTHER_AD_FMT = "(8X,I4,5X,F6.1,3(1PE12.4),2(1PE10.3),3(0PF5.2),1PE10.3)";
constexpr std::string_view STEP_OTHER_FMT = "(8X,I4,5X,F6.1,3(1PE12.4),2(1PE10.3),3(0PF5.2))";
constexpr std::string_view SAVING_FMT = "(/7X,'SAVING OF MEMBER LOAD HISTORY FOR THIS MEMBER'/)";
constexpr std::string_view NO_SPACE_FMT = "(/7X,'*** WARNING *** NO MORE SPACE FOR SAVING OF',' MEMBER LOAD HISTORY: '/20X,'NUMMEM =',I4,'  MAXMEM =',I4/)";

// Reasons listed after the error lines where the error lines alone would not say what failed.
constexpr std::string_view WAVE_INDEX_FMT = "('     SEA STATE',I4,' NAMES NO WAVE OF THE WAVE TABLE, WAVE INDEX=',I6)";
constexpr std::string_view TOO_MANY_CASES_FMT = "('     LOAD CASE INDEX ISTAT=',I8,' BEYOND THE',I8,' LOAD CASES OF THE LOAD TOTALS')";
constexpr std::string_view NO_HISTORY_FMT = "('     NO LOAD HISTORY AREA FOR STEP ISTAT=',I8,' (STEPS RESERVED:',I8,')')";
constexpr std::string_view TIME_OUTSIDE_FMT = "('     LOAD TIME OUTSIDE THE SIMULATED SERIES, TIME=',G11.4,' SERIES LENGTH=',G11.4)";
// clang-format on

constexpr float CREST_FACTOR = 1.5f; // crest and trough of a simulated sea: DEPTH +- 1.5 HS

//! A count or switch stored as a real: truncated after adding 0.1 (never beyond the int range).
int int_of(float W)
{
  const double v = static_cast<double>(W) + 0.1;
  if (!(v > -2147483648.0))
    return -2147483647 - 1;
  if (!(v < 2147483647.0))
    return 2147483647;
  return static_cast<int>(v);
}

//! A real rounded to the nearest integer (never beyond the int range).
int nint_of(float W)
{
  const double v = static_cast<double>(W);
  if (!(v > -2147483648.0))
    return -2147483647 - 1;
  if (!(v < 2147483647.0))
    return 2147483647;
  return static_cast<int>(std::lround(v));
}

constexpr ErrorEnding fail{"DETL84"};

//! The values of one sea state that the step loop reads.
struct SeaState {
  float T0 = 0.0f;     // first phase or time [s]
  float DELTAT = 0.0f; // increment [s]
  int NSTEP = 0;
  float wave_length = 0.0f; // of the wave in WAVSTA (deterministic)
};

//! A deterministic sea state from its SEAST row: the wave state, IMDRY, the steps, the API wake
//! angle, the factors and switches. False (error lines listed) when the sea state names no wave.
bool deterministic_sea_state(int ISEA, SeaState& SS, int& IERR)
{
  auto& S = input::SEATAB;
  auto& W = waves::WAVSTA;
  auto& M = MEMBER;
  const auto col = [&](int C) { return S.SEAST(ISEA, C); };

  // The wave, loaded only when the index changes from the sea state before.
  const int IW = int_of(col(input::SEAST_WAVE));
  if (IW < 1 || IW > waves::WAVTAB_Block::MAX_WAVES) {
    fail(-1, IERR);
    shell::LINCNT(1);
    platform::write(LISTING, WAVE_INDEX_FMT, ISEA, IW);
    return false;
  }
  if (IW != W.IW) {
    W.IW = IW;
    W.H = S.WAVE(IW, input::WAVE_HEIGHT);
    W.T = S.WAVE(IW, input::WAVE_PERIOD);
    W.IWTHE = int_of(S.WAVE(IW, input::WAVE_THEORY));
    SS.wave_length = waves::WAVTAB.WACO(IW, waves::WACO_LENGTH);
  }

  // Crest and trough levels of the wave: does the member stay dry or wet all through?
  const float CREST = S.DEPTH + S.WEXTR(IW, input::WEXTR_CREST);
  const float TROUGH = S.DEPTH - S.WEXTR(IW, input::WEXTR_TROUGH);
  const float z1 = M.P1(3), z2 = M.P2(3);
  if (input::TANKCM.tank_flag == 1)
    time_step_state.IMDRY = 0; // the tank's scattered wave may lift the surface above the crest
  else if (z1 >= CREST && z2 >= CREST)
    time_step_state.IMDRY = 1;
  else if (z1 <= TROUGH && z2 <= TROUGH)
    time_step_state.IMDRY = -1;
  else
    time_step_state.IMDRY = 0;

  // Airy variant, current table, start and increment in seconds.
  W.IWFLG = int_of(col(input::SEAST_WAVE_FLAG));
  member_step.ICTAB = int_of(col(input::SEAST_CURRENT));
  switch (static_cast<int>(col(input::SEAST_PHASE_UNIT))) {
  case 1: // degrees of the wave period
    SS.T0 = col(input::SEAST_START) / 360.0f * W.T;
    SS.DELTAT = col(input::SEAST_INCREMENT) / 360.0f * W.T;
    break;
  case 2: // seconds
    SS.T0 = col(input::SEAST_START);
    SS.DELTAT = col(input::SEAST_INCREMENT);
    break;
  case 3: // length along the wave
    SS.T0 = col(input::SEAST_START) / SS.wave_length * W.T;
    SS.DELTAT = col(input::SEAST_INCREMENT) / SS.wave_length * W.T;
    break;
  default: // another unit leaves both as they were
    break;
  }

  // Number of steps and heading.
  SS.NSTEP = int_of(std::fabs(col(input::SEAST_STEPS)));
  W.BETA = col(input::SEAST_HEADING) * numerics::DEG_TO_RAD_F;
  W.CBETA = std::cos(W.BETA);
  W.SBETA = std::sin(W.BETA);

  // The member's angle for the wake rule of the API coefficients.
  if (input::EXECTL.IAPWAK == 0)
    coefficient_inputs.member_angle = 90.0f - std::fabs(M.THETA * numerics::RAD_TO_DEG_F);
  else if (input::EXECTL.IAPWAK == 1)
    coefficient_inputs.member_angle =
      std::fabs(std::asin(std::cos(W.BETA - M.PHI) * std::cos(M.THETA)) * numerics::RAD_TO_DEG_F);

  // Factors; the current is stretched for Airy waves only with Wheeler stretching.
  W.KINFAC = col(input::SEAST_KINEMATICS_FACTOR);
  W.CURFAC = col(input::SEAST_CURRENT_FACTOR);
  const bool stretch =
    W.IWTHE == waves::AIRY ? W.IWFLG == 3 : nint_of(col(input::SEAST_STRETCHING)) == 0;
  member_step.NOSTR = stretch ? 0 : -1;

  // Wave/buoyancy flag.
  member_step.IWBUOY = int_of(col(input::SEAST_LOAD_FLAG));
  return true;
}

//! The sea state of a time simulation: the set-up of the simulation has put the
//! wave state (H = HS, T = TZ, heading) in place; the steps and the current come from its row.
void simulation_sea_state(SeaState& SS)
{
  auto& S = input::SEATAB;
  auto& W = waves::WAVSTA;
  auto& M = MEMBER;
  SS.T0 = S.SEASTS(input::SEASTS_START);
  SS.NSTEP = int_of(S.SEASTS(input::SEASTS_STEPS));
  SS.DELTAT = S.SEASTS(input::SEASTS_INCREMENT);
  member_step.ICTAB = int_of(S.SEASTS(input::SEASTS_CURRENT));
  member_step.NOSTR = 0; // the current profile reaches the surface of the simulated sea
  member_step.IWBUOY = 0;
  const float CREST = S.DEPTH + CREST_FACTOR * W.H;
  const float TROUGH = S.DEPTH - CREST_FACTOR * W.H;
  const float z1 = M.P1(3), z2 = M.P2(3);
  if (z1 >= CREST && z2 >= CREST)
    time_step_state.IMDRY = 1;
  else if (z1 <= TROUGH && z2 <= TROUGH)
    time_step_state.IMDRY = -1;
  else
    time_step_state.IMDRY = 0;
}

//! The working member back to the whole member, nothing cut.
void whole_member()
{
  auto& M = MEMBER;
  for (int k = 1; k <= 3; ++k) {
    M.XP1(k) = M.P1(k);
    M.XP2(k) = M.P2(k);
  }
  M.XLENG = M.P1P2;
  M.DIST1 = 0.0f;
  M.DIST2 = 0.0f;
  M.surface_cut_end = 0;
}

//! Deterministic only: the wind load of the sea state on the part above still water.
//! IWIND stays 0 for a member wholly below still water, while IWMETH keeps the sea state's
//! method so that every member numbers its load cases alike.
void sea_state_wind(int ISEA, int& IERR)
{
  auto& S = input::SEATAB;
  auto& M = MEMBER;
  wind_loads.IWIND = 0;
  wind_loads.IWMETH = 0;
  if (member_step.IWBUOY == 2 || !(S.SEAST(ISEA, input::SEAST_WIND_PROFILE) > 0.0f))
    return;
  wind_loads.IWIND = nint_of(S.SEAST(ISEA, input::SEAST_WIND_PROFILE));
  wind_loads.IWMETH = nint_of(S.SEAST(ISEA, input::SEAST_WIND_METHOD));
  if (wind_loads.IWIND < 1 || (M.P1(3) <= S.DEPTH && M.P2(3) <= S.DEPTH)) {
    wind_loads.IWIND = 0;
    return;
  }
  M.XP1(3) -= S.DEPTH;
  M.XP2(3) -= S.DEPTH;
  int IST = 0;
  BINT84(IST);
  if (IST >= 0)
    MWINLO(IST);
  if (IST < 0)
    fail(-1, IERR);
}

//! The kind of coefficient columns of the member-load listing, by the source of the
//! coefficients at the step.
enum class Columns { directional, reynolds, kc, other, none };

Columns listing_columns()
{
  const auto& SRC = coefficient_selection.COFSRC;
  if (SRC == "CDIR" || SRC == "FEM")
    return Columns::directional;
  if (SRC == "FUNC") {
    switch (MEMBER.CTID) {
    case 0:
      return Columns::other;
    case 1:
      return Columns::reynolds;
    case 2:
      return Columns::kc;
    default: // both tables given: no columns, no step lines
      return Columns::none;
    }
  }
  return Columns::other;
}

void print_column_heading()
{
  std::string_view FMT;
  switch (listing_columns()) {
  case Columns::directional:
    FMT = COLUMNS_DIRECTIONAL_FMT;
    break;
  case Columns::reynolds:
    FMT = COLUMNS_REYNOLDS_FMT;
    break;
  case Columns::kc:
    FMT = COLUMNS_KC_FMT;
    break;
  case Columns::other:
    FMT = COLUMNS_OTHER_FMT;
    break;
  case Columns::none:
    return;
  }
  shell::LINCNT(3);
  platform::write(LISTING, FMT);
}

void print_step_line(int ISTEP)
{
  const auto& M = MEMBER;
  const auto C = [](int K) { return member_step.CAVG[static_cast<std::size_t>(K - 1)]; };
  const auto& F = member_step.FMTOT;
  const float FX = F[0], FY = F[1], FZ = F[2];
  switch (listing_columns()) {
  case Columns::directional:
    platform::write(LISTING,
                    STEP_DIRECTIONAL_FMT,
                    ISTEP,
                    time_step_state.PHASE,
                    FX,
                    FY,
                    FZ,
                    member_step.DIAI,
                    member_step.DIAD,
                    C(1),
                    C(2),
                    C(3),
                    C(4),
                    C(5),
                    C(6));
    break;
  case Columns::reynolds:
    platform::write(LISTING,
                    STEP_REYNOLDS_FMT,
                    ISTEP,
                    time_step_state.PHASE,
                    FX,
                    FY,
                    FZ,
                    member_step.DIAI,
                    member_step.DIAD,
                    C(1),
                    C(2),
                    C(4),
                    M.ROUGHNUM,
                    M.RNCD,
                    M.RNCM);
    break;
  case Columns::kc:
    platform::write(LISTING,
                    STEP_KC_FMT,
                    ISTEP,
                    time_step_state.PHASE,
                    FX,
                    FY,
                    FZ,
                    member_step.DIAI,
                    member_step.DIAD,
                    C(1),
                    C(2),
                    C(4),
                    M.ROUGHNUM,
                    M.KCCD,
                    M.KCCM);
    break;
  case Columns::other:
    if (member_step.ADAVG > 0.0f)
      platform::write(LISTING,
                      STEP_OTHER_AD_FMT,
                      ISTEP,
                      time_step_state.PHASE,
                      FX,
                      FY,
                      FZ,
                      member_step.DIAI,
                      member_step.DIAD,
                      C(1),
                      C(2),
                      C(4),
                      member_step.ADAVG);
    else
      platform::write(LISTING,
                      STEP_OTHER_FMT,
                      ISTEP,
                      time_step_state.PHASE,
                      FX,
                      FY,
                      FZ,
                      member_step.DIAI,
                      member_step.DIAD,
                      C(1),
                      C(2),
                      C(4));
    break;
  case Columns::none:
    return;
  }
  shell::LINCNT(1);
}

//! Reads or writes NW words of the history file from word IPT; false when the file system failed.
bool history_read(int IPT, std::span<int> W)
{
  vks::MARD02(load_stage.history_file, IPT, static_cast<int>(W.size()), W);
  return shell::SAFE.error_flag() >= 0;
}

bool history_write(int IPT, std::span<int> W)
{
  vks::MAWT02(load_stage.history_file, IPT, static_cast<int>(W.size()), W);
  return shell::SAFE.error_flag() >= 0;
}

//! The first selecting card of a member in a time simulation claims the next history slot:
//! the store header and the member header are written, or the warning is listed when every
//! slot is taken. False when the file system failed.
bool claim_history_slot()
{
  auto& L = history_area;
  ++L.NUMMEM;
  if (L.NUMMEM > L.MAXMEM) {
    shell::LINCNT(4);
    platform::write(LISTING, NO_SPACE_FMT, L.NUMMEM, L.MAXMEM);
    return true;
  }
  shell::LINCNT(3);
  platform::write(LISTING, SAVING_FMT);
  int words[12] = {};
  words[0] = L.MAXMEM;
  words[1] = L.NUMMEM;
  if (!history_write(L.B, words))
    return false;
  words[0] = type_block.ISETYP;
  words[1] = type_block.ISEL;
  words[2] = external_number();
  return history_write(member_header_word(L, L.NUMMEM), words);
}

//! The member-load listing (deterministic) or the member's force history (time
//! simulation) for every print card that selects the step. COUNT: the member's heading counter
//! of the sea state. False when a history transfer failed.
bool member_print(bool SIM, int ISEA, int ISTEP, int& COUNT)
{
  const auto& S = input::SEATAB;
  const int NCARD = input::MEMLST.XMPRT.count;
  const int ALL = S.NSTAT + S.NSEAST + 1;
  for (int j = 1; j <= NCARD && j <= MEMBER.IMPRT.size(); ++j) {
    int v = MEMBER.IMPRT(j);
    if (SIM && v != 0)
      v = member_step.ISTAT; // every card that applies to the member selects every step
    if (!(v == member_step.ISTAT || v == S.NSTAT + ISEA || v == ALL || v == ALL + ISTEP))
      continue;
    if (++COUNT == 1) {
      shell::LINCNT(-10);
      platform::write(LISTING, HEADING_FMT, external_number(), ISEA);
      shell::LINCNT(2);
      if (wind_loads.IWIND > 0) {
        platform::write(LISTING, WIND_FMT, wind_loads.CDX, wind_loads.CDZ, wind_loads.WINDIA);
        shell::LINCNT(2);
      }
      if (SIM) {
        if (!claim_history_slot())
          return false;
      } else {
        print_column_heading();
      }
    }
    if (!SIM) {
      print_step_line(ISTEP);
    } else if (history_area.NUMMEM <= history_area.MAXMEM) {
      int words[3];
      for (int k = 0; k < 3; ++k)
        words[k] = std::bit_cast<int>(member_step.FMTOT[static_cast<std::size_t>(k)]);
      const int H = member_header_word(history_area, history_area.NUMMEM);
      if (!history_write(H + 12 + 3 * (ISTEP - 1), words))
        return false;
    }
  }
  return true;
}

//! The totals of the step's load case exist: a row of LCTOT (deterministic) or a record of the
//! history area (time simulation). Checked before the step is loaded; false (error lines and
//! the reason listed) when the load case lies beyond them, so nothing is written past their end.
bool step_has_totals(bool SIM, int& IERR)
{
  const int ISTAT = member_step.ISTAT;
  if (!SIM) {
    if (ISTAT <= StructureTotals::MAX_CASES)
      return true;
    fail(-1, IERR);
    shell::LINCNT(1);
    platform::write(LISTING, TOO_MANY_CASES_FMT, ISTAT, StructureTotals::MAX_CASES);
    return false;
  }
  const auto& L = history_area;
  if (L.B0 >= 1 && ISTAT <= L.NSTEP)
    return true;
  fail(-1, IERR);
  shell::LINCNT(1);
  platform::write(LISTING, NO_HISTORY_FMT, ISTAT, L.NSTEP);
  return false;
}

//! The last guard of a step: false (the error lines listed) when one of the six values V, the
//! member's force and moment (WHO "THE LOADS OF MEMBER NO.") or the structure's totals with them
//! added, is NaN or infinite.
bool finite_result(std::span<const float, 6> V, std::string_view WHO, int& IERR)
{
  if (numerics::all_finite(V))
    return true;
  not_finite_error(WHO, external_number(), MEMBER.ISEA, "STEP", MEMBER.ISTEP);
  fail(-1, IERR);
  return false;
}

//! The member's force and moment of the step, wind included, checked by finite_result.
bool finite_member_result(int& IERR)
{
  const std::array<float, 6> V{member_step.FMTOT[0],
                               member_step.FMTOT[1],
                               member_step.FMTOT[2],
                               member_step.XMTOT[0],
                               member_step.XMTOT[1],
                               member_step.XMTOT[2]};
  return finite_result(V, "THE LOADS OF MEMBER NO.", IERR);
}

constexpr std::string_view TOTALS_WITH = "THE TOTAL LOADS WITH MEMBER NO.";

//! The member's force and moment added into the structure's totals of the step (its load case
//! checked by step_has_totals). False (error lines listed) when a transfer failed or the totals
//! came out NaN or infinite.
bool add_to_totals(bool SIM, int& IERR)
{
  const int ISTAT = member_step.ISTAT;
  if (!SIM) {
    // The new totals formed in registers, stored, and checked from there.
    auto& L = totals.LCTOT;
    const auto& F = member_step.FMTOT;
    const auto& M = member_step.XMTOT;
    const std::array<float, 6> V{L(ISTAT, LCTOT_FX) + F[0],
                                 L(ISTAT, LCTOT_FY) + F[1],
                                 L(ISTAT, LCTOT_FZ) + F[2],
                                 L(ISTAT, LCTOT_MX) + M[0],
                                 L(ISTAT, LCTOT_MY) + M[1],
                                 L(ISTAT, LCTOT_MZ) + M[2]};
    for (int k = 0; k < 6; ++k)
      L(ISTAT, LCTOT_FX + k) = V[static_cast<std::size_t>(k)];
    return finite_result(V, TOTALS_WITH, IERR);
  }
  const auto& L = history_area;
  int words[6];
  if (!history_read(L.B0 + 6 * (ISTAT - 1), words)) {
    fail(-1, IERR);
    return false;
  }
  for (int k = 0; k < 3; ++k) {
    words[k] = std::bit_cast<int>(std::bit_cast<float>(words[k]) +
                                  member_step.FMTOT[static_cast<std::size_t>(k)]);
    words[k + 3] = std::bit_cast<int>(std::bit_cast<float>(words[k + 3]) +
                                      member_step.XMTOT[static_cast<std::size_t>(k)]);
  }
  std::array<float, 6> V{};
  for (std::size_t k = 0; k < 6; ++k)
    V[k] = std::bit_cast<float>(words[k]);
  if (!finite_result(V, TOTALS_WITH, IERR))
    return false;
  if (!history_write(L.B0 + 6 * (ISTAT - 1), words)) {
    fail(-1, IERR);
    return false;
  }
  return true;
}

void trace_entry(int level, bool SIM)
{
  if (level >= 5) {
    shell::LINCNT(1);
    platform::write(LISTING, ENTER_FMT);
  }
  if (level < 6)
    return;
  shell::LINCNT(2);
  platform::write(LISTING, INPUT_FMT, MEMBER.IBELM);
  const auto& S = input::SEATAB;
  if (SIM) {
    shell::LINCNT(2);
    platform::write(LISTING,
                    SEASTS_FMT,
                    S.SEASTS(input::SEASTS_ROTATION),
                    S.SEASTS(input::SEASTS_START),
                    S.SEASTS(input::SEASTS_HS),
                    S.SEASTS(input::SEASTS_TZ),
                    S.SEASTS(input::SEASTS_SIMTIM),
                    S.SEASTS(input::SEASTS_STEPS),
                    S.SEASTS(input::SEASTS_INCREMENT),
                    S.SEASTS(input::SEASTS_CURRENT),
                    S.SEASTS(input::SEASTS_LOACON),
                    S.SEASTS(input::SEASTS_MEMCON));
    return;
  }
  shell::LINCNT(1);
  platform::write(LISTING, SEAST_HEAD_FMT);
  for (int I = 1; I <= S.NSEAST && I <= S.SEAST.extent1(); ++I) {
    shell::LINCNT(1);
    platform::write(LISTING,
                    SEAST_ROW_FMT,
                    S.SEAST(I, input::SEAST_WAVE),
                    S.SEAST(I, input::SEAST_WAVE_FLAG),
                    S.SEAST(I, input::SEAST_CURRENT),
                    S.SEAST(I, input::SEAST_PHASE_UNIT),
                    S.SEAST(I, input::SEAST_START),
                    S.SEAST(I, input::SEAST_INCREMENT),
                    S.SEAST(I, input::SEAST_STEPS),
                    S.SEAST(I, input::SEAST_HEADING),
                    S.SEAST(I, input::SEAST_LOAD_FLAG));
  }
}

void trace_exit(int level)
{
  if (level >= 7) {
    shell::LINCNT(2);
    platform::write(LISTING, OUTPUT_FMT, MEMBER.ISEA, member_step.ISTAT, MEMBER.ISTEP);
  }
  if (level >= 5) {
    shell::LINCNT(1);
    platform::write(LISTING, LEAVE_FMT);
  }
}

void trace_sea_state(int level, const SeaState& SS)
{
  if (level < 8)
    return;
  const auto& W = waves::WAVSTA;
  shell::LINCNT(3);
  platform::write(LISTING, INTERNAL_FMT);
  platform::write(LISTING,
                  SEA_STATE_FMT,
                  MEMBER.ISEA,
                  W.IW,
                  W.IWTHE,
                  W.H,
                  W.T,
                  W.IWFLG,
                  member_step.IWBUOY,
                  member_step.ICTAB,
                  SS.T0,
                  SS.DELTAT,
                  SS.NSTEP,
                  W.CBETA,
                  W.SBETA,
                  time_step_state.IMDRY);
}

// ---------------------------------------------------------------------------------------------
// The directly summed sea at the member's points.
// ---------------------------------------------------------------------------------------------

constexpr int NVAL = 7;
using Values = std::array<float, NVAL>;

//! The raster of the sea's series from WAVGEN, and the load time of its samples. The series, and
//! the step's interval and its fraction, go to direct_points, where the member loads read them
//! too.
struct DirectSet {
  DirectSeries S;
  float DTU = 0.0f;  // the sea state's own time increment: sample i lies at t(i) = i DTU
  float SPAN = 0.0f; // MPOINT DTU, the time of the last sample
};

//! The series set-up of the direct variant from WAVGEN.
DirectSet direct_set()
{
  const auto& S = input::SEATAB;
  DirectSet D;
  const int MEXP = int_of(S.WAVGEN(input::WAVGEN_FFT_EXPONENT));
  D.S.MPOINT = MEXP < 0 || MEXP > 30 ? 0 : 1 << MEXP;
  const int NHALF = D.S.MPOINT / 2;
  D.S.NORAN = NHALF + 1;
  D.S.DELOM =
    NHALF > 0 ? 1.0f / S.WAVGEN(input::WAVGEN_TCUT) * numerics::TWO_PI_F / static_cast<float>(NHALF)
              : 0.0f;
  D.S.NDIR = int_of(S.WAVGEN(input::WAVGEN_NELDIR));
  if (D.S.NDIR < 1)
    D.S.NDIR = 1;
  if (D.S.NDIR > 5)
    D.S.NDIR = 5;
  if (D.S.NDIR == 1)
    D.S.DIRANG = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  else
    D.S.DIRANG = {-numerics::HALF_PI_F,
                  -numerics::QUARTER_PI_F,
                  0.0f,
                  numerics::QUARTER_PI_F,
                  numerics::HALF_PI_F};
  D.DTU = S.WAVGEN(input::WAVGEN_TIME_STEP);
  D.SPAN = static_cast<float>(D.S.MPOINT) * D.DTU;
  return D;
}

//! t(i) = i (MPOINT DTU) / MPOINT.
float sample_time(const DirectSet& D, int i)
{
  return static_cast<float>(i) * D.SPAN / static_cast<float>(D.S.MPOINT);
}

//! The interval of TIME: the first I = 1 .. MPOINT with t(I - 1) <= TIME < t(I), or MPOINT for
//! a time exactly at the last sample. False (error lines and the reason listed) for a time
//! outside the samples: the series is not extrapolated.
bool find_interval(const DirectSet& D, float TIME, int& IERR)
{
  auto& P = direct_points;
  const int N = D.S.MPOINT;
  bool found = false;
  if (N >= 1 && D.DTU > 0.0f && TIME >= 0.0f && TIME <= sample_time(D, N)) {
    int I = static_cast<int>(TIME / D.DTU) + 1;
    I = I < 1 ? 1 : (I > N ? N : I);
    while (I > 1 && TIME < sample_time(D, I - 1))
      --I;
    while (I < N && TIME >= sample_time(D, I))
      ++I;
    found = sample_time(D, I - 1) <= TIME && TIME <= sample_time(D, I);
    P.I = I;
    const float t0 = sample_time(D, I - 1);
    P.F = (TIME - t0) / (sample_time(D, I) - t0);
  }
  if (!found) {
    fail(-1, IERR);
    shell::LINCNT(1);
    platform::write(LISTING, TIME_OUTSIDE_FMT, TIME, D.SPAN);
  }
  return found;
}

//! The first NV values of the sea at XP at the step's time (direct_sea_at; FIXED: XP is the same
//! point at every step of the member); error lines listed when the sea's tables do not hold the
//! series.
bool sea_at(std::span<const float, 3> XP, int NV, Values& V, int& IERR, bool FIXED = false)
{
  if (!direct_sea_at(direct_points, XP, NV, V, FIXED)) {
    fail(-1, IERR);
    return false;
  }
  return true;
}

std::span<const float, 3> point(const platform::Array1<float, 3>& X)
{
  return std::span<const float, 3>(X.data(), 3);
}

//! The direct variant's cut at the surface, as WINT84 cuts, with the surface
//! elevations of the directly summed sea. The cut end takes the values of the cut point.
//! IERR -1 (tables, or the ends' elevations not finite at print level 9: the member's loads
//! named in place of their line) or -2 (no convergence); false then.
bool direct_surface_cut(int level, int& IERR)
{
  auto& M = MEMBER;
  auto& P = direct_points;
  const float ZW1 = P.END1[0], ZW2 = P.END2[0];
  if (level >= 9 && !trace_values(2, shell::Counted::BEFORE, SURFACE_ENDS_FMT, ZW1, ZW2)) {
    fail(-1, IERR);
    return false;
  }
  const float z1 = M.XP1(3), z2 = M.XP2(3);
  int CASE = 0; // 1: end 2 is cut; 2: end 1 is cut
  if (z1 >= ZW1 && z2 >= ZW2)
    time_step_state.NOTEXP = 1;
  else if (z1 <= ZW1 && z2 <= ZW2)
    CASE = 0;
  else if (ZW1 > z1 && ZW2 < z2)
    CASE = 1;
  else if (ZW1 < z1 && ZW2 > z2)
    CASE = 2;
  if (CASE == 0)
    return true;

  // The crossing as WINT84 finds it, each trial point's elevation summed from the sea.
  struct Trial {
    int* IERR;
  } trial{&IERR};
  const auto surface_at = [](const void* CTX, std::span<const float, 3> X, float& ZW) {
    Values V{};
    if (!sea_at(X, 1, V, *static_cast<const Trial*>(CTX)->IERR))
      return false;
    ZW = V[0];
    return true;
  };
  float X[3];
  float DIFF = 0.0f;
  const int IST =
    surface_crossing(CASE, ZW1, surface_at, &trial, false, std::span<float, 3>(X, 3), DIFF);
  if (IST == -1)
    return false; // sea_at has set IERR and listed why
  if (IST == -2) {
    fail(-2, IERR);
    return false;
  }
  Values V{};
  if (!sea_at(std::span<const float, 3>(X, 3), NVAL, V, IERR))
    return false;
  platform::Array1<float, 3>& END = CASE == 1 ? M.XP2 : M.XP1;
  float& DIST = CASE == 1 ? M.DIST2 : M.DIST1;
  const float dx = X[0] - END(1), dy = X[1] - END(2), dz = X[2] - END(3);
  DIST = std::sqrt(dx * dx + dy * dy + dz * dz);
  M.XLENG -= DIST;
  for (int k = 1; k <= 3; ++k)
    END(k) = X[k - 1];
  M.surface_cut_end = CASE == 1 ? 2 : 1;
  (CASE == 1 ? P.END2 : P.END1) = V;
  return true;
}

//! One step of the direct variant at the step's TIME: the sea at the working ends, the
//! cut at the surface and, when the member is wet, the midpoint and the member loads.
bool direct_step(const DirectSet& D, float TIME, int level, int& IERR)
{
  auto& M = MEMBER;
  auto& P = direct_points;
  if (!find_interval(D, TIME, IERR))
    return false;
  series_line_ends(point(M.XP1), point(M.XP2)); // for the nodes when a point first moves
  // The ends before the cut at the surface are the same points at every step.
  if (!sea_at(point(M.XP1), NVAL, P.END1, IERR, true) ||
      !sea_at(point(M.XP2), NVAL, P.END2, IERR, true))
    return false;
  const platform::Array1<float, 3> XP1 = M.XP1, XP2 = M.XP2;
  if (time_step_state.IMDRY == 0 && !direct_surface_cut(level, IERR))
    return false;
  if (time_step_state.NOTEXP != 0)
    return true;
  // A member the surface does not cut at this step has the points it has at every such step.
  series_step_fixed(M.XP1.a == XP1.a && M.XP2.a == XP2.a);
  float XM[3];
  for (int k = 1; k <= 3; ++k)
    XM[k - 1] = 0.5f * (M.XP1(k) + M.XP2(k));
  const bool MID_OK = sea_at(std::span<const float, 3>(XM, 3), NVAL, P.MID, IERR);
  int IST = 0;
  if (MID_OK)
    MLOA84_direct(IST);
  series_step_fixed(false);
  if (!MID_OK)
    return false;
  if (IST < 0) {
    fail(-1, IERR);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// The loop over the sea states and steps.
// ---------------------------------------------------------------------------------------------

//! DETL84 and its direct variant (DIRECT): the loads of the current member for every sea state
//! and step.
void time_steps(bool DIRECT, int& IERR)
{
  IERR = 0;
  auto& S = input::SEATAB;
  auto& W = waves::WAVSTA;
  auto& M = MEMBER;
  const bool SIM = input::EXECTL.LOADFS == 3;
  const int level = shell::print_level();
  trace_entry(level, SIM);

  DirectSet D;
  if (DIRECT) {
    D = direct_set();
    direct_points.S = D.S; // the member loads sum the same series at their points
  }

  W.IW = SIM ? 1 : 0; // every deterministic call loads its first wave afresh
  member_step.ISTAT = 0;
  MEMBER.ISTAT = 0;
  SeaState SS;
  const bool PRINT = input::MEMLST.XMPRT.count > 0 && input::EXECTL.IFPASS == 1;
  const bool WRITE_WIND =
    input::EXECTL.IWRLOD == 1 && input::INPCNT.IOPT(input::OPT_KINEMATICS_RECORDS) != 1;
  for (int ISEA = 1; ISEA <= S.NSEAST; ++ISEA) {
    M.ISEA = ISEA;
    // The sea state.
    if (SIM)
      simulation_sea_state(SS);
    else if (!deterministic_sea_state(ISEA, SS, IERR))
      return;
    M.NSTEP = SS.NSTEP;
    trace_sea_state(level, SS);
    if (DIRECT)
      begin_series_store(D.S, SS.NSTEP, time_step_state.IMDRY == -1);

    // The whole member, no wind yet; nothing kept of the sea state before.
    whole_member();
    forget_steady_points();
    wind_loads.VWLOAD.fill(0.0f);
    wind_loads.VWMOMT.fill(0.0f);
    wind_loads.CDX = wind_loads.CDZ = wind_loads.WINDIA = 0.0f;
    wind_loads.IWIND = 0;
    wind_loads.IWMETH = 0;

    // The wind of the sea state (deterministic only).
    if (!SIM) {
      sea_state_wind(ISEA, IERR);
      if (IERR < 0)
        return;
    }

    // The steps.
    int COUNT = 0;
    for (int ISTEP = 1; ISTEP <= SS.NSTEP; ++ISTEP) {
      M.ISTEP = ISTEP;
      whole_member();
      member_step.FMTOT.fill(0.0f);
      member_step.XMTOT.fill(0.0f);
      member_step.CAVG.fill(0.0f);
      member_step.DIAI = member_step.DIAD = member_step.ADAVG = 0.0f;
      M.ROUGHNUM = M.RNCD = M.RNCM = M.KCCD = M.KCCM = 0.0f;
      time_step_state.NOTEXP = 0;
      int IST = 0;
      BINT84(IST);

      MEMBER.ISTAT = ++member_step.ISTAT; // the member loads and the wind writer read either
      if (!step_has_totals(SIM, IERR))
        return;
      W.TIME = static_cast<float>(ISTEP - 1) * SS.DELTAT + SS.T0;
      time_step_state.PHASE =
        W.IWTHE == waves::CALM_SEA ? 0.0f : std::fmod(W.TIME / W.T * 360.0f, 360.0f);

      if (time_step_state.IMDRY <= 0) {
        if (DIRECT) {
          if (!direct_step(D, W.TIME, level, IERR))
            return;
        } else {
          if (time_step_state.IMDRY == 0) {
            if (SIM)
              SURINT(time_step_state.NOTEXP, IST);
            else
              WINT84(time_step_state.NOTEXP, IST);
          }
          if (IST >= 0 && time_step_state.NOTEXP == 0)
            MLOA84(IST);
          if (IST < 0)
            return fail(-1, IERR);
        }
      }

      if (wind_loads.IWIND > 0) {
        for (int k = 1; k <= 3; ++k) {
          member_step.FMTOT[static_cast<std::size_t>(k - 1)] += wind_loads.VWLOAD(k);
          member_step.XMTOT[static_cast<std::size_t>(k - 1)] += wind_loads.VWMOMT(k);
        }
        if (!finite_member_result(IERR))
          return;
        if (WRITE_WIND) {
          WINWRT(IST);
          if (IST < 0)
            return fail(-1, IERR);
        }
      }

      if (PRINT && !member_print(SIM, ISEA, ISTEP, COUNT))
        return fail(-1, IERR);
      if (!add_to_totals(SIM, IERR))
        return;
      if (wind_loads.IWMETH == 1)
        MEMBER.ISTAT = member_step.ISTAT += 2; // the two wind load cases of the step
    }
  }
  trace_exit(level);
}

//! time_steps with the member's end-node slots of the node-load accumulator held in memory
//! over its steps: the end forces of every step are added there and reach the file once, when
//! the member is done (also when it ends in a failure).
void member_time_steps(bool DIRECT, int& IERR)
{
  const auto& S = input::SEATAB;
  const int NLC = type_block.NSEL * input::INPCNT.NDEPTH * S.NSTAT;
  const int FIRST = ((type_block.ISEL - 1) * input::INPCNT.NDEPTH + S.IDEPTH - 1) * S.NSTAT + 1;
  const int IBELM = MEMBER.IBELM;
  if (IBELM >= 1 && IBELM <= tables.elements())
    hold_node_loads(
      load_stage.IFLOAD, NLC, FIRST, S.NSTAT, tables.INOD1(IBELM), tables.INOD2(IBELM));
  time_steps(DIRECT, IERR);
  int IST = 0;
  release_node_loads(IST);
  if (IST < 0 && IERR >= 0)
    fail(-1, IERR);
}

} // namespace

void DETL84(int& IERR)
{
  member_time_steps(false, IERR);
}

void DETL84_direct(int& IERR)
{
  member_time_steps(true, IERR);
}

} // namespace loads
