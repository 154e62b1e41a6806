// setup.cpp: the time-simulation set-up of a water depth for the directly summed sea: the
// parameters unpacked and the component tables drawn, the time-domain sea-state row completed,
// the wave length of the zero up-crossing period and the largest crest, and the listing of the
// simulated sea's properties.
// Notation: z up from the sea floor; m, s. Single precision.
#include "simulation/setup.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <span>
#include <string_view>

#include "input/blocks/exectl.h"
#include "input/blocks/seatab.h"
#include "numerics/constants.h"
#include "platform/recio.h"
#include "shell/exitrc.h"
#include "shell/lispag.h"
#include "shell/non_finite.h"
#include "shell/safe.h"
#include "simulation/direct_sea.h"
#include "simulation/kinematics_file.h"
#include "vks/saverest.h"
#include "waves/airy.h"
#include "waves/wavtab.h"

namespace simulation {

namespace {

constexpr int LISTING = 6;
constexpr float NOT_GIVEN = 1.0E-6f; // lengths and increments below it were not given
constexpr int RESTORE = 2;
constexpr int SAVE_AND_STOP = 3;
constexpr int KINEMATICS_FILE = 5;          // the MD-file of the wave kinematics file
constexpr int RESHUFFLE_FILE = 6;           // its scratch file for the reshuffling
constexpr int SAVE_FILE = 3;                // the save file that receives and supplies it
constexpr int FREE_LIST_ARRAY = 9;          // the CD-array that lists what a restore loaded
constexpr int MD_STRETCH = 12;              // save-mask code of a stretch of an MD-file
constexpr std::array<int, 2> MARK = {0, 1}; // identification of the saved file

// clang-format off
constexpr std::string_view HEADING_FMT = "(/' T I M E S I M U L A T I O N   O F   W A V E   K I N E M A T I C S :'///' SETTING UP SEA-STATE PARAMETERS'/' --------------------------------')";
constexpr std::string_view GRID_HEADING_FMT = "(/' T I M E S I M U L A T I O N   O F   W A V E   K I N E M A T I C S :'///' GENERATION, SAVING OR RESTORING:'/' --------------------------------')";
constexpr std::string_view GRID_WORDS_FMT = "(7X,'NUMBER OF WORDS ALLOCATED ON MDFILE: ',I10/7X,'NUMBER OF WORDS WRITTEN ON MDFILE  : ',I10)";
constexpr std::string_view XYCORN_DUMP_FMT = "(' SEAS83 XYCORN:'/(1P,10E11.3))";
constexpr std::string_view GENERATED_FMT = "(//'    PROPERTIES OF THE GENERATED SEASTATE:')";
constexpr std::string_view PROPERTIES_FMT = "(/7X,'SPECTRUM TYPE                      : ',I3/7X,'SIGNIFICANT WAVE HEIGHT            : ',G10.4/7X,'ZERO UP-CROSSING PERIOD            : ',G10.4/7X,'CUTOFF WAVE PERIOD                 : ',G10.4/7X,'TIME INCREMENT                     : ',G10.4/7X,'NUMBER OF COMPONENT WAVE DIRECTIONS: ',I3/7X,'MAIN COMPONENT WAVE APPROACH ANGLE : ',G10.4/7X,'ACTUAL SIMULATION LENGTH           : ',G10.4)";
constexpr std::string_view ENERGY_FMT = "(7X,'ENERGY IN EACH COMPONENT WAVE      :',' EPART1=',F5.3,' EPART2=',F5.3,' EPART3=',F5.3,' EPART4=',F5.3,' EPART5=',F5.3)";
// The second word line has five leading blanks in this routine's text.
constexpr std::string_view WORDS_FMT = "(7X,'NUMBER OF WORDS ALLOCATED ON MDFILE: ',I10/5X,'NUMBER OF WORDS WRITTEN ON MDFILE  : ',I10)";
constexpr std::string_view SEASTS_DUMP_FMT = "(' SEAS83 SEASTS:'/(1P,10E11.3))";
constexpr std::string_view RESTORING_FMT = "(//'    RESTORING INFORMATION:')";
constexpr std::string_view SAVING_FMT = "(//'    SAVING INFORMATION:')";
constexpr std::string_view RESTORED_FMT = "(//'    PROPERTIES OF THE RESTORED SEASTATE:')";
constexpr std::string_view SEED_FMT = "(7X,'RANDOM NUMBERS STARTING VALUE      : ',I4)";
constexpr std::string_view STOP_FMT = "(//'    EXECUTION IS STOPPED AFTER SAVING OF WAVE KINEMATICS FILE.'////' P R O G R A M   N O R M A L   E N D')";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM SEAS83'/'     ERROR FLAG = ',I5)";
constexpr std::string_view TOO_LONG_FMT = "('     LOAD SIMULATION LENGTH TOO LONG,'/'     SIMTIM=',G10.4,' SIMLEN=',G10.4)";
constexpr std::string_view SEED_RANGE_FMT = "('     RANDOM NUMBERS STARTING VALUE OUT OF RANGE, SEED=',G12.5)";
constexpr std::string_view ENTER_FMT = "(/' ENTERING SUBROUTINE SEAS83')";
constexpr std::string_view LEAVE_FMT = "(' LEAVING SUBROUTINE SEAS83')";
constexpr std::string_view INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:')";
constexpr std::string_view OUTPUT_FMT = "('    WITH COMMON OUTPUT PARAMETERS:')";
constexpr std::string_view LIST_FMT = "(A11,10G11.4:/(11X,10G11.4))";
constexpr std::string_view DEPTH_FMT = "('    DEPTH= ',G11.4)";
// clang-format on

//! A count stored as a real: truncated after adding 0.1.
int rounded(float W)
{
  const double v = static_cast<double>(W) + 0.1;
  return v > static_cast<double>(INT_MIN) && v < static_cast<double>(INT_MAX)
           ? static_cast<int>(v)
           : (v > 0 ? INT_MAX : INT_MIN);
}

//! The seed word fits an integer once rounded.
bool seed_in_range(float W)
{
  const double v = static_cast<double>(W) + 0.1;
  return v > static_cast<double>(INT_MIN) - 1.0 && v < static_cast<double>(INT_MAX) + 1.0;
}

template<class F>
void trace_words(std::string_view LABEL, int N, F f)
{
  std::array<float, 40> v{};
  for (int i = 1; i <= N; ++i)
    v[static_cast<std::size_t>(i - 1)] = f(i);
  platform::write(
    LISTING, LIST_FMT, LABEL, std::span<const float>(v.data(), static_cast<std::size_t>(N)));
}

//! The entry trace; WITH_CORNERS adds the grid's corners (the grid set-up only).
void trace_entry(bool WITH_CORNERS)
{
  const int level = shell::print_level();
  if (level < 3)
    return;
  platform::write(LISTING, ENTER_FMT);
  if (level < 4)
    return;
  const auto& S = input::SEATAB;
  platform::write(LISTING, INPUT_FMT);
  trace_words("    SEASTS:", 10, [&](int i) { return S.SEASTS(i); });
  if (WITH_CORNERS)
    trace_words("    XYCORN:", 10, [&](int i) { return S.XYCORN(i); });
  trace_words("    WAVGEN:", 20, [&](int i) { return S.WAVGEN(i); });
  trace_words("    WAVFRQ:", 33, [&](int i) { return S.WAVFRQ(i); });
  trace_words("    WAVAMP:", 30, [&](int i) { return S.WAVAMP(i); });
  platform::write(LISTING, DEPTH_FMT, S.DEPTH);
}

void trace_exit()
{
  const int level = shell::print_level();
  if (level >= 5)
    platform::write(LISTING, OUTPUT_FMT);
  if (level >= 3)
    platform::write(LISTING, LEAVE_FMT);
}

//! The error return of the set-up (and, for -2, the two lengths).
void error_return(int IERR, float SIMTIM, float SIMLEN)
{
  platform::write(LISTING, ERROR_FMT, IERR);
  shell::LINCNT(3);
  if (IERR == -2) {
    platform::write(LISTING, TOO_LONG_FMT, SIMTIM, SIMLEN);
    shell::LINCNT(2);
  }
}

//! The stop after saving the simulated kinematics: the run ends here with its normal end, unless
//! a real that was not finite has been computed: that error, the error return (IERR -1) and
//! back to the caller, for the run to end with execution errors.
void stop_after_saving(int& IERR)
{
  if (shell::list_non_finite_error_once()) {
    IERR = -1;
    error_return(IERR, 0.0f, 0.0f);
    return;
  }
  platform::write(LISTING, STOP_FMT);
  shell::LINCNT(7);
  shell::EXITRC(0);
}

//! The properties of the simulated sea under the heading TITLE, room for ROOM lines asked first:
//! WAVGEN's spectrum, height and periods, the time increment DT, the component directions and
//! their angle, the simulation length SIMLEN, and the energy of each direction when there are
//! more than one. The words of the file or the seed are the caller's.
void list_properties(std::string_view TITLE, int ROOM, float DT, float SIMLEN)
{
  const auto& S = input::SEATAB;
  shell::LINCNT(-ROOM);
  platform::write(LISTING, TITLE);
  shell::LINCNT(3);
  platform::write(LISTING,
                  PROPERTIES_FMT,
                  rounded(S.WAVGEN(input::WAVGEN_ISPECT)),
                  S.WAVGEN(input::WAVGEN_HS),
                  S.WAVGEN(input::WAVGEN_TZ),
                  S.WAVGEN(input::WAVGEN_TCUT),
                  DT,
                  rounded(S.WAVGEN(input::WAVGEN_NELDIR)),
                  S.WAVGEN(input::WAVGEN_MAIN_ANGLE),
                  SIMLEN);
  shell::LINCNT(9);
  if (rounded(S.WAVGEN(input::WAVGEN_NELDIR)) > 1) {
    platform::write(LISTING,
                    ENERGY_FMT,
                    S.WAVGEN(input::WAVGEN_EPART1),
                    S.WAVGEN(input::WAVGEN_EPART1 + 1),
                    S.WAVGEN(input::WAVGEN_EPART1 + 2),
                    S.WAVGEN(input::WAVGEN_EPART1 + 3),
                    S.WAVGEN(input::WAVGEN_EPART5));
    shell::LINCNT(1);
  }
}

//! Forty words of the sea-state row from word FIRST of SEAST's column 1, in FMT (lines not
//! counted).
void dump_words(std::string_view FMT, int FIRST)
{
  std::array<float, 40> row{};
  for (int k = 1; k <= 40; ++k)
    row[static_cast<std::size_t>(k - 1)] = input::SEATAB.SEASTS(FIRST - 1 + k);
  platform::write(LISTING, FMT, std::span<const float>(row));
}

//! Completes the time-domain sea-state row for samples DTS apart: false when the asked load
//! simulation is longer than the simulation (SIMTIM then returned in SIMTIM_OUT).
bool complete_row(float DTS, float& SIMLEN, float& SIMTIM_OUT)
{
  auto& S = input::SEATAB;
  SIMLEN = std::pow(2.0f, S.WAVGEN(input::WAVGEN_FFT_EXPONENT)) * DTS;
  S.SEASTS(input::SEASTS_HS) = S.WAVGEN(input::WAVGEN_HS);
  S.SEASTS(input::SEASTS_TZ) = S.WAVGEN(input::WAVGEN_TZ);
  float SIMTIM = S.SEASTS(input::SEASTS_SIMTIM);
  if (SIMTIM < NOT_GIVEN) {
    SIMTIM = SIMLEN;
  } else if (SIMTIM > SIMLEN) {
    SIMTIM_OUT = SIMTIM;
    return false;
  }
  S.SEASTS(input::SEASTS_SIMTIM) = SIMTIM;
  if (S.SEASTS(input::SEASTS_INCREMENT) < NOT_GIVEN)
    S.SEASTS(input::SEASTS_INCREMENT) = DTS;
  // Truncated with a margin of 1e-6 only: 600 / 0.3 = 1999.9999 in single precision gives 1999
  // steps, as the load histories of existing runs have them.
  const float STEPS = SIMTIM / S.SEASTS(input::SEASTS_INCREMENT) + 1.0E-6f;
  const int NSTEP = STEPS < static_cast<float>(INT_MAX) ? static_cast<int>(STEPS) : INT_MAX;
  S.SEASTS(input::SEASTS_STEPS) = static_cast<float>(NSTEP);
  S.NSTAT = NSTEP;
  SIMTIM_OUT = SIMTIM;
  return true;
}

//! The wave length of the zero up-crossing period at the current depth, and the largest crest.
void wave_length_and_crest()
{
  auto& S = input::SEATAB;
  const float TZ = S.SEASTS(input::SEASTS_TZ);
  const float GRAV = input::EXECTL.GRAV;
  float L = 0.0f;
  if (TZ > 0.0f) {
    float K = 0.0f;
    int NIT = 0;
    waves::WK118(numerics::TWO_PI_F / TZ, K, GRAV, S.DEPTH, 1.0E-5f, NIT);
    L = GRAV / numerics::TWO_PI_F * TZ * TZ * std::tanh(K * S.DEPTH);
  }
  waves::WAVTAB.WACO(1, waves::WACO_LENGTH) = L;
  S.max_crest = 2.0f * S.SEASTS(input::SEASTS_HS);
}

//! Generates the wave kinematics file on MD-file 5 (through MD-file 6) at the generation print
//! level IPRGEN when that is 2 or more: IPSTA, NWMDAL and NWFIN as GRISIM and SHUFF2 return them.
//! False after the first failing step (its texts listed); the print level is put back.
bool generate_file(int IPRGEN, int& IPSTA, int& NWMDAL, int& NWFIN)
{
  auto& S = input::SEATAB;
  const int saved_level = shell::SAFE.IPRSW();
  if (IPRGEN >= 2)
    shell::SAFE.IPRSW() = IPRGEN;
  std::array<float, 22> words{};
  for (int k = 1; k <= 22; ++k)
    words[static_cast<std::size_t>(k - 1)] = S.WAVGEN(k);
  std::array<float, 10> corners{};
  for (int k = 1; k <= 10; ++k)
    corners[static_cast<std::size_t>(k - 1)] = S.XYCORN(k);
  int IPWKIN = 0;
  int e = 0;
  GRISIM(KINEMATICS_FILE,
         S.DEPTH,
         input::EXECTL.GRAV,
         words,
         corners,
         S.SEASTS(input::SEASTS_GRID_SPACING),
         IPSTA,
         NWMDAL,
         e);
  if (e >= 0)
    CELNUM(KINEMATICS_FILE, e);
  if (e >= 0)
    SHUFF1(KINEMATICS_FILE, RESHUFFLE_FILE, IPWKIN, e);
  if (e >= 0)
    SHUFF2(RESHUFFLE_FILE, IPWKIN, KINEMATICS_FILE, NWFIN, e);
  shell::SAFE.IPRSW() = saved_level;
  return e >= 0;
}

//! Saves the wave kinematics file to save file 3 as one stretch of MD-file 5: from the fixed
//! words (level pointers, directory, the copy of WAVGEN), or from IPSTA when the generation's
//! area starts below them, to NWFIN, the last word written. False when the file system failed.
bool save_file(int IPSTA, int NWFIN)
{
  // The fixed words lie apart from the generation's area: a stretch from IPSTA alone would
  // leave out the directory and the WAVGEN copy that the restore reads.
  const int FIRST = std::min(IPSTA, LEVPTR_WORD);
  if (FIRST < 1 || NWFIN < FIRST)
    return false;
  const std::array<int, 6> MASK = {MD_STRETCH, 0, 0, KINEMATICS_FILE, FIRST, NWFIN - FIRST + 1};
  vks::SAVE04(SAVE_FILE, MARK, static_cast<int>(MASK.size()), MASK);
  return shell::SAFE.error_flag() >= 0;
}

//! Restores the saved wave kinematics file from save file 3 onto MD-file 5, every word back at
//! its address, and WAVGEN words 3 .. 20 from the file's copy. False when the file system
//! failed, the read of the copy included.
bool restore_file()
{
  const std::array<int, 2> ACCEPT = MARK;
  const std::array<int, 2> REJECT = {0, 0};
  int IPFREE = 0;
  int NFREE = 0;
  // A negative file number loads an MD stretch back where it was saved from.
  vks::ADDF04(
    SAVE_FILE, 1, ACCEPT, 0, REJECT, 0, -KINEMATICS_FILE, 0, FREE_LIST_ARRAY, IPFREE, NFREE);
  if (shell::SAFE.error_flag() < 0)
    return false;
  std::array<float, 18> copy{};
  read_reals(KINEMATICS_FILE, WAVGEN_WORD + input::WAVGEN_ISPECT - 1, copy);
  if (shell::SAFE.error_flag() < 0)
    return false; // no saved file came back: its parameters cannot be had either
  for (int k = input::WAVGEN_ISPECT; k <= input::WAVGEN_EPART5; ++k)
    input::SEATAB.WAVGEN(k) = copy[static_cast<std::size_t>(k - input::WAVGEN_ISPECT)];
  return true;
}

} // namespace

void SEASDS(int& IERR)
{
  auto& S = input::SEATAB;
  const int ISFSAV = input::EXECTL.ISFSAV;
  trace_entry(false);
  platform::write(LISTING, HEADING_FMT);
  shell::LINCNT(6);
  const int IPRGEN = rounded(S.WAVGEN(input::WAVGEN_LISGEN));
  if (ISFSAV == RESTORE) {
    trace_exit();
    return; // nothing is saved for a directly summed sea: nothing to restore
  }
  if (!seed_in_range(S.WAVGEN(input::WAVGEN_SEED))) {
    IERR = -1;
    error_return(IERR, 0.0f, 0.0f);
    platform::write(LISTING, SEED_RANGE_FMT, S.WAVGEN(input::WAVGEN_SEED));
    shell::LINCNT(1);
    trace_exit();
    return;
  }

  const float DTU = S.WAVGEN(input::WAVGEN_TIME_STEP);
  const int saved_level = shell::SAFE.IPRSW();
  if (IPRGEN >= 2)
    shell::SAFE.IPRSW() = IPRGEN;
  std::array<float, 22> words{};
  for (int k = 1; k <= 22; ++k)
    words[static_cast<std::size_t>(k - 1)] = S.WAVGEN(k);
  int e = 0;
  GRISDS(KINEMATICS_FILE, S.DEPTH, input::EXECTL.GRAV, words, e);
  shell::SAFE.IPRSW() = saved_level;
  if (e < 0) {
    IERR = -1;
    error_return(IERR, 0.0f, 0.0f);
    trace_exit();
    return;
  }

  float SIMLEN = std::pow(2.0f, S.WAVGEN(input::WAVGEN_FFT_EXPONENT)) * DTU;
  if (ISFSAV < SAVE_AND_STOP) {
    float SIMTIM = 0.0f;
    if (!complete_row(DTU, SIMLEN, SIMTIM)) {
      IERR = -2;
      error_return(IERR, SIMTIM, SIMLEN);
      trace_exit();
      return;
    }
  }
  wave_length_and_crest();

  if (IPRGEN > 0 && (ISFSAV <= 1 || ISFSAV == SAVE_AND_STOP)) {
    list_properties(GENERATED_FMT, 18, DTU, SIMLEN);
    platform::write(LISTING, WORDS_FMT, 0, 0); // no file is generated
    shell::LINCNT(2);
  }
  if (IPRGEN >= 2) {
    dump_words(SEASTS_DUMP_FMT, 1);
    shell::LINCNT(5);
  }
  trace_exit();
  if (ISFSAV == SAVE_AND_STOP)
    stop_after_saving(IERR);
}

void SEAS83(int& IERR)
{
  auto& S = input::SEATAB;
  const int ISFSAV = input::EXECTL.ISFSAV;
  trace_entry(true);
  platform::write(LISTING, GRID_HEADING_FMT);
  shell::LINCNT(6);
  const int IPRGEN = rounded(S.WAVGEN(input::WAVGEN_LISGEN));
  const auto fail = [&](int CODE, float SIMTIM, float SIMLEN) {
    IERR = CODE;
    error_return(IERR, SIMTIM, SIMLEN);
    trace_exit();
  };

  int NWMDAL = 0, NWFIN = 0;
  if (ISFSAV == RESTORE) {
    platform::write(LISTING, RESTORING_FMT);
    shell::LINCNT(3);
    if (!restore_file())
      return fail(-1, 0.0f, 0.0f);
  } else {
    if (!seed_in_range(S.WAVGEN(input::WAVGEN_SEED))) {
      fail(-1, 0.0f, 0.0f);
      platform::write(LISTING, SEED_RANGE_FMT, S.WAVGEN(input::WAVGEN_SEED));
      shell::LINCNT(1);
      return;
    }
    int IPSTA = 0;
    if (!generate_file(IPRGEN, IPSTA, NWMDAL, NWFIN))
      return fail(-1, 0.0f, 0.0f);
    if (ISFSAV > 0) {
      platform::write(LISTING, SAVING_FMT);
      shell::LINCNT(3);
      if (!save_file(IPSTA, NWFIN))
        return fail(-1, 0.0f, 0.0f);
    }
  }

  const float DTS = S.WAVGEN(input::WAVGEN_TCUT) * 0.5f;
  float SIMLEN = std::pow(2.0f, S.WAVGEN(input::WAVGEN_FFT_EXPONENT)) * DTS;
  if (ISFSAV <= RESTORE) {
    float SIMTIM = 0.0f;
    if (!complete_row(DTS, SIMLEN, SIMTIM))
      return fail(-2, SIMTIM, SIMLEN);
  }
  if (ISFSAV != SAVE_AND_STOP)
    wave_length_and_crest(); // with 4 or more on the row as the input left it

  if (IPRGEN > 0 && ISFSAV <= SAVE_AND_STOP) {
    const bool restored = ISFSAV == RESTORE;
    if (restored)
      list_properties(RESTORED_FMT, 17, DTS, SIMLEN);
    else
      list_properties(GENERATED_FMT, 18, DTS, SIMLEN);
    if (restored) {
      platform::write(LISTING, SEED_FMT, rounded(S.WAVGEN(input::WAVGEN_SEED)));
      shell::LINCNT(1);
    } else {
      platform::write(LISTING, GRID_WORDS_FMT, NWMDAL, NWFIN);
      shell::LINCNT(2);
    }
  }
  if (IPRGEN >= 2) {
    dump_words(XYCORN_DUMP_FMT, input::SEASTS_XYCORN);
    dump_words(SEASTS_DUMP_FMT, 1);
    shell::LINCNT(10);
  }
  trace_exit();
  if (ISFSAV == SAVE_AND_STOP)
    stop_after_saving(IERR);
}

} // namespace simulation
