// seasum.cpp: the sea-state sections of the load summary: the NewWave parameters, the
// deterministic sea states with their options, the time-domain sea state with its spectrum,
// directions, grid and simulation length, the load simulation, and the frequency-domain sea
// states with their period list; each with its checks. Besides the listing they settle the
// values the sea-state preparation and the wave stage take from here: the current-stretching
// switch of Airy sea states, the wind-in-use flag, the NewWave GAMMA of a Pierson-Moskowitz
// spectrum, the evenly spaced frequency list, TCUT from TimeStep, and LINMET.
//
// Notation: SEA(K, C) is column C of deterministic sea state K; SEASIM, SPECTR, FRQ, AMP,
// SIMLOA, SEAFRQ are the time- and frequency-domain words laid over the same table (seainp.h).
// Times in seconds, angles in degrees, frequencies as the cards give them.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "input/blocks/convert.h"
#include "input/blocks/curtab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "numerics/constants.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/lispag.h"

#include "input/summary.h"

namespace input {

namespace {

// clang-format off
// NewWave.
constexpr std::string_view NEWWAVE_HEAD_FMT = "(//' PARAMETERS FOR THE NEWWAVE COMPUTATION :'/1X,40('-')/)";
constexpr std::string_view NEWWAVE_FMT = "(4X,'SPECTRUM TYPE               SPECTR  = ',F8.0,3X,A10/4X,'EVOLVING/FROZEN PROFILE     FREEZ   = ',F8.0,3X,A10/4X,'JONSWAP PARAMETER           GAMMA   = ',F8.3,3X,A40/4X,'STRETCHING RELATIVE DEPTH   DS / A  = ',F8.3/4X,'STRETCHING PARAMETER        DELTA   = ',F8.3/4X,'DIRECTIONALITY              SALPHA  = ',F8.3/4X,'DOPPLER SHIFT CURRENT VELO. US      = ',F8.3/4X,'COMMON PHASE SHIFT          THETA   = ',F8.3/4X,'A/D DEPENDENCY OPTION       ADDEP   = ',F8.0,3X,A10/4X,'A/D DEPENDENCY PRINT        ADPRI   = ',F8.0/4X,'HORISONTAL SHIFT            OFFSET  = ',1P,E12.3///)";
constexpr std::string_view USER_SPECTRUM_FMT = "(//'    WAVE SPECTRUM TYPE:   USER SPECIFIED SPECTRUM DEFINED AS FOLLOWS:'//'    OMEGA    SPECTRUM ORDINATE',10X,'NOMG=',I2/)";
constexpr std::string_view ORDINATES_FMT = "(/'    *** ERROR:   NUMBER OF SPECTRUM ORDINATES =',I2,'                 IS DIFFERENT FROM NOMG OR MISSING')";
constexpr std::string_view SPECTRUM_ROW_FMT = "(3X,F7.3,6X,G10.4)";
constexpr std::string_view NEWWAVE_API_FMT = "(/'    *** WARNING: THE NEWWAVE OPTION HAS NOT BEEN'/'                 VERIFIED IN COMBINATION WITH THE API'/'                 COMMAND. THE USER SHOULD THEREFORE'/'                 VALIDATE THE RESULTS CAREFULLY.')";

// Deterministic sea states.
constexpr std::string_view DETERMINISTIC_HEAD_FMT = "(//' DETERMINISTIC SEASTATES DEFINITION:'/' -----------------------------------'/)";
constexpr std::string_view WAVE_TABLE_HEAD_FMT = "(/'    THE FOLLOWING SEASTATES WILL BE ANALYSED: '//"
  "'      SEA-     WAVE       WAVE       WAVE      PHASE   INITIAL      PHASE/TIME    NUMBER    WAVE        WAVE        WAVE   DESIGN  '/"
  "'      STATE   THEORY     HEIGHT     PERIOD     /TIME   PHASE/TIME   INCREMENTS   OF STEPS  HEADING     KINEMATICS   BUOY   LOADS   '/"
  "'      NO.                                                                                               FACTOR      FLAG           '/"
  "'      -----  --------    ---------  ---------  ------  -----------  -----------  --------- ----------  -----------  -----  -------  '/)";
constexpr std::string_view NSTEP_FMT = "(/'    *** ERROR: NSTEP CAN NOT BE ZERO ***')";
constexpr std::string_view CALM_ROW_FMT = "('     ',I4,2X,'  ',A9,'   ---------  --------   ------  -----------  -----------  ---------',G10.4,1X,'  ----------- ',I3,3X,' ',I5,3X,' ')";
constexpr std::string_view STREAM_ROW_FMT = "('     ',I4,2X,'  ',A6,I3,'  ',G10.4,' ',G10.4,'  ',A6,' ',G10.4,2X,' ',G10.4,2X,' ',F7.0,2X,' ',G10.4,1X,' ',G10.4,2X,' ',I3,3X,' ',I5,3X,' ')";
constexpr std::string_view WAVE_ROW_FMT = "('     ',I4,2X,'  ',A9,'  ',G10.4,' ',G10.4,'  ',A6,' ',G10.4,2X,' ',G10.4,2X,' ',F7.0,2X,' ',G10.4,1X,' ',G10.4,2X,' ',I3,3X,' ',I5,3X,' ')";
constexpr std::string_view OPTIONS_HEAD_FMT = "(//'      SEA-    CURRENT  CURRENT      CURRENT    WIND    WIND LOAD'/'      STATE   TAB.NO   BLOCKAGE     STRETCH    INDEX   CALC.METH'/'      NO.'/'      -----   -------  -----------  ---------  ------  ---------'/)";
constexpr std::string_view OPTIONS_ROW_FMT = "('     ',I4,5X,I4,'    ',G10.4,4X,I5,5X,I5,4X,I5)";
constexpr std::string_view WAVE_ONLY_FMT = "(/'    SEASTATE NO.:',I3,'   WAVE/BUOYANCY FLAG =',I3,'   ( LOADS ARE CALCULATED FOR WAVE, CURRENT AND WIND ONLY ) ')";
constexpr std::string_view BUOYANCY_ONLY_FMT = "(/'    SEASTATE NO.:',I3,'   WAVE/BUOYANCY FLAG =',I3,'   ( LOADS ARE CALCULATED FOR BUOYANCY ONLY ) ')";
constexpr std::string_view NEWWAVE_NOTE_FMT = "(/'    SEASTATE NO.:',I3,'   NOTE THAT FOR NEWWAVE IN TABLE ABOVE:'/'                                  - WAVE HEIGHT REFERS TO WAVE CREST AMPLITUDE'/'                                  - WAVE PERIOD REFERS TO SPECTUM PEAK PERIOD.')";
constexpr std::string_view NO_CURRENT_TABLE_FMT = "(/'    *** ERROR: NO SUCH CURRENT TABLE SPECIFIED, CURRENT TABLE NO. ',I3,' *** ')";
constexpr std::string_view NO_WIND_FMT = "(/'    *** ERROR: NO SUCH WIND PROFILE SPECIFIED, WIND INDEX NO. ',I3,' *** ')";
constexpr std::string_view WIND_METHOD_FMT = "(/'    *** ERROR: THE WIND LOAD CALCULATION METHOD',I4,' SPECIFIED REQUIRES CALM SEA, NO CURRENT AND EXCLUSION OF BUOYANCY LOADS ***')";
constexpr std::string_view WIND_METHOD_WRONG_FMT = "(/'    *** ERROR: WRONG SPECIFICTION OF WIND LOAD, CALCULATION METHOD',I3,' *** ')";
constexpr std::string_view ONE_KIND_FMT = "(/'    *** ERROR: INPUT SPECIFICATIONS IN CONFLICT.'/'               ONLY ONE TYPE OF SEASTATE SPECIFICATIONS MAY BE GIVEN IN ONE EXECUTION ***')";
constexpr std::string_view NO_SEA_STATES_FMT = "(/'    *** WARNING: NO SEASTATES HAVE BEEN SPECIFIED ON CARD TYPE SEA, SEASIM OR SEAFRQ ***')";

// Time domain.
constexpr std::string_view TIME_HEAD_FMT = "(//' SEASTATE TO BE SIMULATED IN THE TIMEDOMAIN:'/' -------------------------------------------')";
constexpr std::string_view SAVE_PRINT_FMT = "(//'    SAVING/RESTORE AND PRINT PARAMETERS:'/'    ISFSAV=',I2,'   LISGEN=',I2)";
constexpr std::string_view NOT_SAVED_FMT = "(/'    THE FILE FOR SIMULATED WAVE KINEMATICS WILL BE GENERATED BUT  N O T  SAVED.')";
constexpr std::string_view SAVE_RESTORE_FMT = "(/'    *** ERROR: SAVING/RESTORING OF WAVE KINEMATICS DOES NOT WORK. USE ISFSAV=0.0')";
constexpr std::string_view ISFSAV_FMT = "(/'    *** ERROR: THE VALUE OF ISFSAV IS MEANINGLESS ***')";
constexpr std::string_view LISGEN_FMT = "(/'    *** ERROR: THE VALUE OF LISGEN IS MEANINGLESS ***')";
constexpr std::string_view SPECTR_CARD_FMT = "(/'    *** ERROR: CARD TYPE SPECTR MUST BE USED WITH PRESENT VALUE OF ISPECT ***')";
constexpr std::string_view PIERSON_FMT = "(//'    WAVE SPECTRUM TYPE:   PIERSON-MOSKOWITZ WITH PARAMETERS:'/'    HS=',F12.3,'   TZ=',F6.2)";
constexpr std::string_view JONSWAP_FMT = "(//'    WAVE SPECTRUM TYPE:   JONSWAP WITH PARAMETERS:'/'    HS=',F12.3,'  TZ=',F6.2,'   SIGMAA=',F6.4,'   SIGMAB=',F6.4,'   GAMMA=',F6.4)";
constexpr std::string_view FRQ_AMP_CARDS_FMT = "(/'    *** ERROR: CARD TYPES FRQ AND/OR AMP MUST BE USED WITH PRESENT VALUE OF ISPECT ***')";
constexpr std::string_view NOMG_FMT = "(/'    *** ERROR: NUMBER OF ANGULAR FREQUENCIES NOMG IS MEANINGLESS FOR THIS PURPOSE ***')";
constexpr std::string_view ISPECT_FMT = "(/'    *** ERROR: THE VALUE OF ISPECT IS MEANINGLESS ***')";
constexpr std::string_view DIRECTIONS_FMT = "(//'    THE NUMBER OF COMPONENT WAVE DIRECTIONS SPECIFIED ARE:')";
constexpr std::string_view LONGCRESTED_FMT = "('    NELDIR=1, I.E. LONCRESTED WAVES.')";
constexpr std::string_view SHORTCRESTED_FMT = "('    NELDIR=5, I.E. SHORTCRESTED WAVES WITH ENERGY CONTENTS OF EACH COMPONENT WAVE:'/'    EPART1=',F5.3,' EPART2=',F5.3,' EPART3=',F5.3,' EPART4=',F5.3,' EPART5=',F5.3)";
constexpr std::string_view ERG_CARD_FMT = "(/'    *** ERROR: CARD TYPE ERG MUST BE USED WITH PESENT VALUE OF NELDIR ***')";
constexpr std::string_view NELDIR_FMT = "(/'    *** ERROR: THE VALUE OF NELDIR IS MEANINGLESS ***')";
constexpr std::string_view MAIN_ANGLE_FMT = "(/'    NOTE :   THE MAIN APPROACH ANGLE ON CARD TYPE SEAS =',A,' DOES NOT TURN THE SIMULATED SEA:'/'             ITS WAVES RUN ALONG (SHORT-CRESTED: AROUND) THE X AXIS OF THE SIMULATION.'/'             THE ROTATION ANGLE ON CARD TYPE LOAS (VALUE 5) TURNS THE SEA.')";
constexpr std::string_view GRID_FMT = "(//'    HORISONTAL EXTREMETY OF THE SIMULATION GRID:'/'    RADMAX=',F12.3)";
constexpr std::string_view GRID_SIZE_FMT = "(/'    *** ERROR: RADMAX IS TOO LARGE FOR A SIMULATION GRID OF 15 COLUMNS OF',1P,E10.3,' M ***')";
constexpr std::string_view GRID_CARD_FMT = "(/'    *** ERROR: CARD TYPE GRID MUST BE SPECIFIED WITH PRESENT VALUE OF ISFSAV ***')";
constexpr std::string_view TIMESTEP_ERROR_FMT = "(/'    *** ERROR: THE VALUE OF TimeStep IS MEANINGLESS ***')";
constexpr std::string_view SIMLEN_FMT = "(//'    THE ACTUAL SIMULATION LENGTH WILL BE:'/'    SIMLEN=',F12.3,' (SECONDS)')";
constexpr std::string_view DELTAT_FMT = "(//'    TIME INCREMENT WHICH WILL BE USED IN THE SIMULATION:'/'    DELTAT=',F12.3)";
constexpr std::string_view SEED_FMT = "(//'    THE STARTING VALUE FOR RANDOM PHASES GENERATION IS SPECIFIED TO:'/'    SEED=',I7)";
constexpr std::string_view SEED_ERROR_FMT = "(/'    *** ERROR: THE VALUE OF SEED IS MEANINGLESS ***')";
constexpr std::string_view TCUT_USED_FMT = "(//'    ACTUAL CUTOFF WAVE PERIOD USED IN THE SIMULATION:'/'    TCUT=',F12.3)";
constexpr std::string_view TIMESTEP_FMT = "(//'    TIMESTEP USED IN THE WAVE SIMULATION:'/'    TIMESTEP=',F12.3)";

// Load simulation.
constexpr std::string_view LOASIM_CARD_FMT = "(/'    *** ERROR: CARD TYPE LOASIM MUST BE SPECIFIED WHEN LOAD SIMULATIONS IS TO BE PERFORMED ***')";
constexpr std::string_view LOAD_SIMULATION_HEAD_FMT = "(//' WAVE LOADS SIMULATION IN THE TIMEDOMAIN:'/' ----------------------------------------')";
constexpr std::string_view START_FMT = "(//'    THE STARTING TIME FOR LOAD SIMULATION WILL BE ',F12.3,' (SECONDS)')";
constexpr std::string_view LENGTH_FMT = "(//'    THE LENGTH OF THE LOAD SIMULATION WILL BE ',F12.3,' (SECONDS)')";
constexpr std::string_view LENGTH_EQUAL_FMT = "(//'    THE LENGTH OF THE LOAD SIMULATION WILL BE EQUAL'/'    TO THE SIMULATION LENGTH FOR WAVE KINEMATICS.')";
constexpr std::string_view INCREMENT_FMT = "(//'    THE TIME INCREMENT IN THE LOAD SIMULATION WILL BE ',F12.3,' (SECONDS)')";
constexpr std::string_view INCREMENT_EQUAL_FMT = "(//'    THE TIME INCREMENT IN THE LOAD SIMULATION WILL BE EQUAL'/'    TO THE TIME INCREMENT IN THE SIMULATION OF WAVE KINEMATICS.')";
constexpr std::string_view NO_CURRENT_FMT = "(//'    NO CURRENT WILL BE SUPERIMPOSED ON THE SIMULATED SEASTATE.')";
constexpr std::string_view CURRENT_FMT = "(//'    CURRENT SPECIFIED IN CURRENT TABLE NO.',I3,' WILL BE SUPERIMPOSED ON THE SIMULATED SEASTATE.')";
constexpr std::string_view ROTATION_FMT = "(//'    THE ROTATION ANGLE BETWEEN THE THE SIMULATION COORDINATE SYSTEM'/'    AND THE STRUCTURE COORDINATE SYSTEM WILL BE =',F6.1)";
constexpr std::string_view LOACON_FMT = "(//'    SAVING PARAMETERS FOR LOAD TIMESERIES:'/'    LOACON=',I2,'   MEMCON=',I2)";
constexpr std::string_view LOASIM_IGNORED_FMT = "(//'    INFORMATION ON CARD TYPE LOASIM IS IGNORED WITH PRESENT VALUE OF ISFSAV.')";

// Frequency domain.
constexpr std::string_view FREQUENCY_HEAD_FMT = "(//' FREQUENCY DOMAIN SEASTATES DEFINITION:'/' --------------------------------------')";
constexpr std::string_view HEADINGS_FMT = "(/'    LOAD TRANSFER FUNCTIONS WILL BE CALCULATED FOR THE FOLLOWING SEASTATES (HEADINGS):'//'    SEASTATE    WAVE     CURRENT TABLE'/'     NUMBER    HEADING        NO.'/)";
constexpr std::string_view HEADING_ROW_FMT = "(6X,I3,5X,F6.1,8X,I3)";
constexpr std::string_view SPECTR_LINMET_FMT = "(/'    *** ERROR: CARD TYPE SPECTR MUST BE USED WHEN'/'               YOU HAVE CHOSEN LINMET=',I3)";
constexpr std::string_view ISPECT_1_2_FMT = "(/'    *** ERROR: THE VALUE OF ISPECT SHOULD BE EQUAL'/'               TO 1 OR 2,BUT IS NOW ',I3)";
constexpr std::string_view AMP_UNUSED_FMT = "(/'    *** WARNING: INFORMATION ON CARD TYPE AMP IS NOT'/'                 USED FOR STATISTICAL LINEREAZATION')";
constexpr std::string_view SPECTR_UNUSED_FMT = "(/'    *** WARNING: INFORMATION ON CARD TYPE SPECTR IS'/'                 NOT USED FOR LINEARIZATION W.R.T.'/'                 WAVE HEIGHTS')";
constexpr std::string_view AMP_CARD_FMT = "(/'    *** ERROR: CARD TYPE AMP MUST BE SPECIFIED WHEN LINEARIZATION W.R.T. WAVEHEIGHTS ***')";
constexpr std::string_view LINMET_FMT = "(/'    *** ERROR: THE VALUE OF LINMET IS MEANINGLESS  LINMET=',I2,' ***')";
constexpr std::string_view FRQ_CARD_FMT = "(/'    *** ERROR: CARD TYPE FRQ MUST BE SPECIFIED WHEN FREQUENCY DOMAIN LOAD CALCULATIONS ***')";
constexpr std::string_view PERIODS_FMT = "(/'    TRANSFER FUNCTIONS WILL BE CALCULATED FOR THE FOLLOWING WAVE PERIODS:')";
constexpr std::string_view PERIOD_HEAD_FMT = "(/'    PERIOD NO.       PERIOD'/)";
constexpr std::string_view PERIOD_HEIGHT_HEAD_FMT = "(/'    PERIOD NO.       PERIOD       WAVE HEIGHT'/)";
constexpr std::string_view PERIOD_ROW_FMT = "(8X,I2,5X,F12.3,3X,F12.3)";
constexpr std::string_view STATISTICAL_FMT = "('    STATISTICAL LINEARIZATION WILL BE USED TO LINEARIZE THE DRAGFORCES.')";
constexpr std::string_view BY_HEIGHTS_FMT = "(/'    THE DRAGFORCES WILL BE LINEARIZED W.R.T. TO THE'/'    CHARACTERISTIC WAVE HEIGHTS GIVEN IN THE TABLE ABOVE.')";
// clang-format on

constexpr float SMALL = 1.0E-6f;

//! The theory of a sea state: its code truncated after adding 0.0001.
int theory_of(float CODE)
{
  return saturate_to_int(static_cast<double>(CODE + 0.0001f));
}

//! The fraction of a code: the code minus its integer part.
float fraction_of(float CODE)
{
  return CODE - static_cast<float>(trunc_of(CODE));
}

//! Whether a current table has the number C.
bool current_table_exists(int C)
{
  const int NT = CURTAB.NT < CURTAB.MAX_TABLES ? CURTAB.NT : CURTAB.MAX_TABLES;
  for (int T = 1; T <= NT; ++T) {
    if (int_of(CURTAB.table_number(T)) == C)
      return true;
  }
  return false;
}

//! The spectrum lines of a Pierson-Moskowitz (1) or JONSWAP (2) spectrum; the JONSWAP
//! parameters not given are printed as their defaults (the stored values stay).
void spectrum_lines(int ISPECT)
{
  summary_room(4);
  if (ISPECT == 1)
    summary_line(4, PIERSON_FMT, SEAINP.SPECTR(SPECTR_HS), SEAINP.SPECTR(SPECTR_TZ));
  else
    summary_line(4,
                 JONSWAP_FMT,
                 SEAINP.SPECTR(SPECTR_HS),
                 SEAINP.SPECTR(SPECTR_TZ),
                 jonswap_value(SEAINP.SPECTR(SPECTR_SIGMAA), JONSWAP_DEFAULTS[JONSWAP_SIGMAA]),
                 jonswap_value(SEAINP.SPECTR(SPECTR_SIGMAB), JONSWAP_DEFAULTS[JONSWAP_SIGMAB]),
                 jonswap_value(SEAINP.SPECTR(SPECTR_GAMMA), JONSWAP_DEFAULTS[JONSWAP_GAMMA]));
}

// ------------------------------------------------------------------------------------------
// B. Deterministic sea states
// ------------------------------------------------------------------------------------------

//! The 9-character theory text of a wave theory T (not stream function, not calm sea); for
//! Airy waves also the current-stretching switch of the variant: 0 when stretched, else -1.
std::string_view theory_text(int T, float CODE, float& STRETCH)
{
  switch (T) {
  case 1: {
    const int VARIANT = nint_of(10.0f * fraction_of(CODE));
    STRETCH = VARIANT == 3 ? 0.0f : -1.0f;
    switch (VARIANT) {
    case 1:
      return "AIRY CONS";
    case 2:
      return "AIRY EXPO";
    case 3:
      return "AIRY STRE";
    default:
      return "AIRY ????";
    }
  }
  case 5:
    return "STOKES  5";
  case 7:
    return "CNOIDAL  ";
  case 8:
    return "NEWWAVE  ";
  default:
    return "???????? ";
  }
}

//! The unit text of column 5 (6 characters are printed).
std::string_view unit_text(float UNIT)
{
  switch (nint_of(UNIT)) {
  case 1:
    return "PHASE ";
  case 2:
    return "TIME  ";
  case 3:
    return "CREST ";
  default:
    return "??????";
  }
}

//! One row of the wave table, with the NSTEP and stream-function order checks; the Airy
//! current-stretching switch is written back.
void wave_row(int K, bool& LOGERR)
{
  auto& SEA = SEAINP.SEA;
  const float CODE = SEA(K, SEA_THEORY);
  const int N = nint_of(std::fabs(SEA(K, SEA_NUMBER)));
  const int T = theory_of(CODE);
  const int B = nint_of(SEA(K, SEA_LOAD_FLAG));
  const int D = nint_of(SEA(K, SEA_DESIGN_OPTION));
  const int NSTEP = nint_of(SEA(K, SEA_STEPS));
  if (NSTEP == 0 && T != 9)
    summary_error(LOGERR, 2, NSTEP_FMT);

  if (T >= 9) {
    summary_line(1, CALM_ROW_FMT, N, "CALM SEA ", SEA(K, SEA_HEADING), B, D);
    return;
  }
  const std::string_view U = unit_text(SEA(K, SEA_PHASE_UNIT));
  const float STEPS = static_cast<float>(NSTEP);
  if (T == 6) {
    const int ORDER = stream_order(CODE);
    if (ORDER > MAX_STREAM_ORDER)
      stream_order_error(ORDER, LOGERR);
    summary_line(1,
                 STREAM_ROW_FMT,
                 N,
                 "STREAM",
                 ORDER,
                 SEA(K, SEA_HEIGHT),
                 SEA(K, SEA_PERIOD),
                 U,
                 SEA(K, SEA_START),
                 SEA(K, SEA_INCREMENT),
                 STEPS,
                 SEA(K, SEA_HEADING),
                 SEA(K, SEA_KINEMATICS_FACTOR),
                 B,
                 D);
    return;
  }
  float STRETCH = SEA(K, SEA_STRETCHING);
  const std::string_view TEXT = theory_text(T, CODE, STRETCH);
  if (T == 1)
    SEA(K, SEA_STRETCHING) = STRETCH;
  summary_line(1,
               WAVE_ROW_FMT,
               N,
               TEXT,
               SEA(K, SEA_HEIGHT),
               SEA(K, SEA_PERIOD),
               U,
               SEA(K, SEA_START),
               SEA(K, SEA_INCREMENT),
               STEPS,
               SEA(K, SEA_HEADING),
               SEA(K, SEA_KINEMATICS_FACTOR),
               B,
               D);
}

void deterministic(bool& LOGERR)
{
  auto& SEA = SEAINP.SEA;
  const int NSEA = SEAINP.SEA_count < SEA.extent1() ? SEAINP.SEA_count : SEA.extent1();
  summary_new_page();
  summary_line(5, DETERMINISTIC_HEAD_FMT);
  summary_line(8, WAVE_TABLE_HEAD_FMT);
  for (int K = 1; K <= NSEA; ++K)
    wave_row(K, LOGERR);

  summary_line(7, OPTIONS_HEAD_FMT);
  for (int K = 1; K <= NSEA; ++K)
    summary_line(1,
                 OPTIONS_ROW_FMT,
                 nint_of(std::fabs(SEA(K, SEA_NUMBER))),
                 nint_of(SEA(K, SEA_CURRENT)),
                 SEA(K, SEA_CURRENT_FACTOR),
                 nint_of(SEA(K, SEA_STRETCHING)),
                 nint_of(SEA(K, SEA_WIND_PROFILE)),
                 nint_of(SEA(K, SEA_WIND_METHOD)));

  for (int K = 1; K <= NSEA; ++K) {
    const int N = nint_of(std::fabs(SEA(K, SEA_NUMBER)));
    const int B = nint_of(SEA(K, SEA_LOAD_FLAG));
    if (B == 1)
      summary_line(2, WAVE_ONLY_FMT, N, B);
    else if (B == 2)
      summary_line(2, BUOYANCY_ONLY_FMT, N, B);
    if (theory_of(SEA(K, SEA_THEORY)) == 8)
      summary_line(4, NEWWAVE_NOTE_FMT, N);
  }

  for (int K = 1; K <= NSEA; ++K) {
    const int C = int_of(SEA(K, SEA_CURRENT));
    if (C != 0 && !current_table_exists(C))
      summary_error(LOGERR, 2, NO_CURRENT_TABLE_FMT, C);
  }

  const int NWIND =
    INPCNT.WIND_count < SEAINP.WIND.extent1() ? INPCNT.WIND_count : SEAINP.WIND.extent1();
  for (int K = 1; K <= NSEA; ++K) {
    const int W = int_of(SEA(K, SEA_WIND_PROFILE));
    if (W == 0)
      continue;
    bool found = false;
    for (int R = 1; R <= NWIND && !found; ++R)
      found = int_of(SEAINP.WIND(R, WIND_PROFILE)) == W;
    if (!found)
      summary_error(LOGERR, 2, NO_WIND_FMT, W);
    if (NWIND > 0)
      SEAINP.wind_flag = 1;
    const int M = int_of(SEA(K, SEA_WIND_METHOD));
    if (M == 1) {
      const bool CALM = theory_of(SEA(K, SEA_THEORY)) == 9 && nint_of(SEA(K, SEA_LOAD_FLAG)) == 1 &&
                        nint_of(SEA(K, SEA_CURRENT)) == 0 && nint_of(SEA(K, SEA_DESIGN_OPTION)) < 1;
      if (!CALM)
        summary_error(LOGERR, 2, WIND_METHOD_FMT, M);
    } else if (M != 0) {
      summary_error(LOGERR, 2, WIND_METHOD_WRONG_FMT, M);
    }
  }
}

// ------------------------------------------------------------------------------------------
// D. Time domain
// ------------------------------------------------------------------------------------------

//! The tabulated spectrum (ISPECT 3): its counts, the evenly spaced list and the table.
void tabulated_spectrum(bool& LOGERR)
{
  if (INPCNT.FRQ_count <= 0 || INPCNT.AMP_count <= 0) {
    summary_error(LOGERR, 2, FRQ_AMP_CARDS_FMT);
    return;
  }
  const int NOMG = int_of(SEAINP.FRQ(FRQ_NOMG));
  if (NOMG <= 1) {
    summary_error(LOGERR, 2, NOMG_FMT);
    return;
  }
  if (NOMG > MAX_FREQUENCIES) {
    frequency_count_error("FRQ ", NOMG, LOGERR);
    return;
  }
  if (frequency_range_given())
    expand_frequencies(NOMG);
  summary_room(NOMG + 6);
  platform::write(SUMMARY_UNIT, USER_SPECTRUM_FMT, NOMG);
  for (int J = 1; J <= NOMG; ++J)
    platform::write(SUMMARY_UNIT, SPECTRUM_ROW_FMT, SEAINP.FRQ(FRQ_HEAD + J), SEAINP.AMP(J));
  shell::LINCNT(NOMG + 6);
}

//! The simulation length from the requested length, TCUT and TimeStep, with TCUT from
//! TimeStep written back.
void simulation_length(bool& LOGERR)
{
  const float L = SEAINP.SEASIM(SEASIM_SIMLEN);
  const float TS = SEAINP.SEASIM(SEASIM_TIME_STEP);
  if (!(SEAINP.SEASIM(SEASIM_TCUT) > 0.0f)) {
    tcut_error(LOGERR);
  } else if (TS < 0.0f) {
    summary_error(LOGERR, 2, TIMESTEP_ERROR_FMT);
    summary_line(3, TIMESTEP_FMT, TS);
    return;
  } else {
    const float TCUT = SEAINP.SEASIM(SEASIM_TCUT);
    const SimulationSamples S = simulation_samples(L, TCUT, TS);
    const float DT = S.DT;
    if (S.N < 1) {
      // The base-2 logarithm of 0 samples has no value: refused.
      simulation_length_error(LOGERR);
    } else {
      const int M = sample_exponent(S, L);
      const float SIMLEN = DT * std::ldexp(1.0f, M);
      summary_line(3, SIMLEN_FMT, SIMLEN);
      if (TS < SMALL && M > MAX_GRID_SAMPLES_EXPONENT)
        simulation_too_long_error(4096.0f * TCUT, LOGERR);
      else if (TS > SMALL && M > MAX_DIRECT_SAMPLES_EXPONENT)
        simulation_too_long_error(262144.0f * TS, LOGERR);
    }
    if (TS >= SMALL)
      SEAINP.SEASIM(SEASIM_TCUT) = 2.0f * TS;
    summary_line(3, DELTAT_FMT, DT);
    const int SEED = int_of(SEAINP.SEASIM(SEASIM_SEED));
    summary_line(3, SEED_FMT, SEED);
    if (SEED < 1)
      summary_error(LOGERR, 2, SEED_ERROR_FMT);
  }
  summary_line(3, TCUT_USED_FMT, SEAINP.SEASIM(SEASIM_TCUT));
  summary_line(3, TIMESTEP_FMT, TS);
}

//! The grid simulation's pentagon of radius RADMAX (corners as the preparation puts them) is
//! refused when it cannot be laid out: a radius that is not a number, or a pentagon 15 lattice
//! spacings or more across, which needs more than the 15 columns of the grid at its first level
//! (the generation would refuse it there). The spacing is the GRID card's second value, or half
//! the deep-water wavelength of TCUT without it, as the generation takes it.
void grid_size(bool& LOGERR)
{
  const double RADMAX = static_cast<double>(SEAINP.GRID(GRID_RADMAX));
  double SPACING = static_cast<double>(SEAINP.GRID(GRID_SPACING));
  if (2.0 * SPACING < 1.0E-6) {
    const double TCUT = static_cast<double>(SEAINP.SEASIM(SEASIM_TCUT));
    SPACING = double(EXECTL.GRAV) / (2.0 * std::numbers::pi) * TCUT * TCUT / 2.0;
  }
  double XLO = 0.0, XHI = 0.0;
  for (int k = 1; k <= 5; ++k) {
    const double X = RADMAX * std::cos(3.4906585 - 1.2566371 * (k - 1));
    XLO = k == 1 ? X : std::min(XLO, X);
    XHI = k == 1 ? X : std::max(XHI, X);
  }
  const bool SPACED = SPACING > 0.0 && std::isfinite(SPACING);
  if (std::isnan(RADMAX) || std::isinf(RADMAX) || (SPACED && (XHI - XLO) / SPACING >= 15.0))
    summary_error(LOGERR, 2, GRID_SIZE_FMT, static_cast<float>(SPACING));
}

void time_domain(bool& LOGERR)
{
  const int ISFSAV = EXECTL.ISFSAV;
  const int LISGEN = int_of(SEAINP.SEASIM(SEASIM_LISGEN));
  summary_new_page();
  summary_line(4, TIME_HEAD_FMT);
  summary_line(4, SAVE_PRINT_FMT, ISFSAV, LISGEN);
  if (ISFSAV == 0)
    summary_line(2, NOT_SAVED_FMT);
  else if (ISFSAV >= 1 && ISFSAV <= 3)
    summary_error(LOGERR, 2, SAVE_RESTORE_FMT);
  else
    summary_error(LOGERR, 2, ISFSAV_FMT);
  if (LISGEN < 0 || LISGEN > 10)
    summary_error(LOGERR, 2, LISGEN_FMT);
  if (!(ISFSAV <= 1 || ISFSAV == 3))
    return;

  const int ISPECT = int_of(SEAINP.SEASIM(SEASIM_ISPECT));
  if (ISPECT == 1 || ISPECT == 2) {
    if (INPCNT.SPEC_count <= 0)
      summary_error(LOGERR, 2, SPECTR_CARD_FMT);
    spectrum_lines(ISPECT);
  } else if (ISPECT == 3) {
    tabulated_spectrum(LOGERR);
  } else {
    summary_error(LOGERR, 2, ISPECT_FMT);
  }

  summary_line(3, DIRECTIONS_FMT);
  const int NELDIR = int_of(SEAINP.SEASIM(SEASIM_NELDIR));
  if (NELDIR == 1) {
    summary_line(1, LONGCRESTED_FMT);
  } else if (NELDIR == 5) {
    if (INPCNT.ERG_count > 0)
      summary_line(2,
                   SHORTCRESTED_FMT,
                   SEAINP.ERG(1),
                   SEAINP.ERG(2),
                   SEAINP.ERG(3),
                   SEAINP.ERG(4),
                   SEAINP.ERG(5));
    else
      summary_error(LOGERR, 2, ERG_CARD_FMT);
  } else {
    summary_error(LOGERR, 2, NELDIR_FMT);
  }
  // The simulation lays its waves along its own x axis (or its five directions around it) and
  // takes no angle from here: the sea is turned onto the structure by the LOAS card's angle.
  const float ANGLE = SEAINP.SEASIM(SEASIM_MAIN_ANGLE);
  if (ANGLE != 0.0f) {
    // F8.1, or E form for an angle F8.1 cannot hold (1.0E30 printed asterisks), one blank after
    // the "=" with or without a sign, as the error lines quote a value.
    platform::FixedText<12> TEXT;
    platform::write_internal(TEXT.chars(), "(F8.1)", ANGLE);
    if (TEXT.view().front() == '*') {
      TEXT.fill();
      TEXT.sub(2, 12) = quoted(ANGLE).view();
    }
    summary_line(4, MAIN_ANGLE_FMT, TEXT.trimmed());
  }

  if (INPCNT.GRID_count > 0) {
    summary_line(3, GRID_FMT, SEAINP.GRID(GRID_RADMAX));
    if (SEAINP.SEASIM(SEASIM_TIME_STEP) <
        SMALL) // the grid simulation; direct summation has no grid
      grid_size(LOGERR);
  } else
    summary_error(LOGERR, 2, GRID_CARD_FMT);

  simulation_length(LOGERR);
}

// ------------------------------------------------------------------------------------------
// E. Load simulation
// ------------------------------------------------------------------------------------------

void load_simulation(bool& LOGERR)
{
  const bool SEAS = INPCNT.SEAS_count > 0;
  const int ISFSAV = EXECTL.ISFSAV;
  if (INPCNT.LOAS_count <= 0) {
    if (SEAS && ISFSAV < 3) {
      summary_room(3);
      summary_error(LOGERR, 2, LOASIM_CARD_FMT);
    }
    return;
  }
  summary_new_page();
  summary_line(4, LOAD_SIMULATION_HEAD_FMT);
  if (!SEAS)
    return;
  if (ISFSAV == 3) {
    summary_line(3, LOASIM_IGNORED_FMT);
    return;
  }
  if (ISFSAV > 3)
    return;

  const float START = SEAINP.SIMLOA(SIMLOA_START);
  if (START > SMALL)
    summary_line(3, START_FMT, START);
  else if (START < SMALL)
    summary_line(3, START_FMT, 0.0f);

  const float LENGTH = SEAINP.SIMLOA(SIMLOA_LENGTH);
  if (LENGTH > SMALL)
    summary_line(3, LENGTH_FMT, LENGTH);
  else if (LENGTH < SMALL)
    summary_line(4, LENGTH_EQUAL_FMT);

  const float INCREMENT = SEAINP.SIMLOA(SIMLOA_INCREMENT);
  if (INCREMENT > SMALL)
    summary_line(3, INCREMENT_FMT, INCREMENT);
  else if (INCREMENT < SMALL)
    summary_line(4, INCREMENT_EQUAL_FMT);

  if (SEAINP.SIMLOA(SIMLOA_CURRENT) <= SMALL) {
    summary_line(3, NO_CURRENT_FMT);
  } else {
    const int C = int_of(SEAINP.SIMLOA(SIMLOA_CURRENT));
    if (current_table_exists(C))
      summary_line(3, CURRENT_FMT, C);
    else
      summary_error(LOGERR, 2, NO_CURRENT_TABLE_FMT, C);
  }

  summary_line(4, ROTATION_FMT, SEAINP.SIMLOA(SIMLOA_ROTATION));
  summary_line(
    4, LOACON_FMT, int_of(SEAINP.SIMLOA(SIMLOA_LOACON)), int_of(SEAINP.SIMLOA(SIMLOA_MEMCON)));
}

// ------------------------------------------------------------------------------------------
// F. Frequency domain
// ------------------------------------------------------------------------------------------

//! Period K of the N listed: the period the preparation analyses, which a falling range (or a
//! range given by its end alone) makes from evenly spaced frequencies; 0 where that frequency
//! is 0 (refused by the preparation).
float listed_period(int K, int N)
{
  if (N < 2 || !frequency_range_analysed())
    return SEAINP.FRQ(FRQ_HEAD + K); // the list, as the preparation reads it
  const float W = analysed_frequency(K, N);
  return W > 0.0f ? numerics::TWO_PI_F / W : 0.0f;
}

void frequency_domain(bool& LOGERR)
{
  const int NSEAF = INPCNT.SEAF_count < 30 ? INPCNT.SEAF_count : 30;
  summary_new_page();
  summary_line(4, FREQUENCY_HEAD_FMT);
  summary_line(6, HEADINGS_FMT);
  for (int I = 1; I <= NSEAF; ++I)
    summary_line(1,
                 HEADING_ROW_FMT,
                 I,
                 SEAINP.SEAFRQ(I, SEAFRQ_HEADING),
                 int_of(SEAINP.SEAFRQ(I, SEAFRQ_CURRENT)));
  for (int I = 1; I <= NSEAF; ++I) {
    const int C = int_of(SEAINP.SEAFRQ(I, SEAFRQ_CURRENT));
    if (C != 0 && !current_table_exists(C))
      summary_error(LOGERR, 2, NO_CURRENT_TABLE_FMT, C);
  }

  EXECTL.LINMET = int_of(SEAINP.SEAFRQ(1, SEAFRQ_METHOD));
  const int LINMET = EXECTL.LINMET;
  if (LINMET == 1) {
    if (INPCNT.SPEC_count <= 0) {
      summary_error(LOGERR, 3, SPECTR_LINMET_FMT, LINMET);
    } else {
      const int TYPE = int_of(SEAINP.SPECTR(SPECTR_TYPE));
      if (TYPE == 1 || TYPE == 2)
        spectrum_lines(TYPE);
      else
        summary_error(LOGERR, 3, ISPECT_1_2_FMT, TYPE);
    }
    if (INPCNT.AMP_count > 0)
      summary_line(3, AMP_UNUSED_FMT);
  } else if (LINMET == 2) {
    if (INPCNT.SPEC_count > 0)
      summary_line(4, SPECTR_UNUSED_FMT);
    if (INPCNT.AMP_count <= 0)
      summary_error(LOGERR, 2, AMP_CARD_FMT);
  } else {
    summary_error(LOGERR, 2, LINMET_FMT, LINMET);
  }

  // The period list: N periods, evenly spaced over a range when one is given.
  int NROWS = 0;
  if (INPCNT.FRQ_count <= 0) {
    summary_error(LOGERR, 2, FRQ_CARD_FMT);
  } else {
    const int N = int_of(SEAINP.FRQ(FRQ_NOMG));
    if (N > MAX_FREQUENCIES) {
      frequency_count_error("FRQ ", N, LOGERR);
    } else if (N == 1 && frequency_range_given()) {
      single_frequency_range_error(LOGERR);
      NROWS = 1;
    } else {
      if (N > 1 && frequency_range_given())
        expand_frequencies(N);
      NROWS = N > 0 ? N : 0;
    }
  }

  shell::LINCNT(NROWS + 8);
  platform::write(SUMMARY_UNIT, PERIODS_FMT);
  if (LINMET == 1) {
    platform::write(SUMMARY_UNIT, PERIOD_HEAD_FMT);
    for (int K = 1; K <= NROWS; ++K)
      platform::write(SUMMARY_UNIT, PERIOD_ROW_FMT, K, listed_period(K, NROWS));
    platform::write(SUMMARY_UNIT, STATISTICAL_FMT);
  } else if (LINMET == 2) {
    platform::write(SUMMARY_UNIT, PERIOD_HEIGHT_HEAD_FMT);
    for (int K = 1; K <= NROWS; ++K)
      platform::write(SUMMARY_UNIT, PERIOD_ROW_FMT, K, listed_period(K, NROWS), SEAINP.AMP(K));
    platform::write(SUMMARY_UNIT, BY_HEIGHTS_FMT);
  }

  if (SEAINP.SEA_count > 0 || INPCNT.SEAS_count > 0 || INPCNT.LOAS_count > 0)
    summary_error(LOGERR, 3, ONE_KIND_FMT);
}

} // namespace

// ------------------------------------------------------------------------------------------
// A. NewWave
// ------------------------------------------------------------------------------------------

void newwave_summary(bool& LOGERR)
{
  auto& W = SEAINP.NEWW;
  shell::LINCNT(18); // the block is counted at once
  platform::write(SUMMARY_UNIT, NEWWAVE_HEAD_FMT);

  const int SPECTRUM = nint_of(W(1));
  platform::FixedText<10> SPECTRUM_REMARK("*** ERROR ");
  switch (SPECTRUM) {
  case 1:
    SPECTRUM_REMARK = "P-M";
    W(3) = 1.0f; // a Pierson-Moskowitz spectrum has no peak enhancement
    break;
  case 2:
    SPECTRUM_REMARK = "JONSWAP";
    break;
  case 3:
    SPECTRUM_REMARK = "USER DEF";
    break;
  default:
    LOGERR = true;
    break;
  }
  platform::FixedText<10> PROFILE_REMARK("*** ERROR ");
  switch (nint_of(W(2))) {
  case 0:
    PROFILE_REMARK = "FROZEN";
    break;
  case 1:
    PROFILE_REMARK = "EVOLVING";
    break;
  default:
    LOGERR = true;
    break;
  }
  platform::FixedText<10> AD_REMARK("*** ERROR ");
  switch (nint_of(W(9))) {
  case 0:
    AD_REMARK = "OFF";
    break;
  case 1:
    AD_REMARK = "ON";
    break;
  default:
    LOGERR = true;
    break;
  }
  platform::FixedText<40> GAMMA_REMARK; // blank
  if (SPECTRUM == 2 && peak_factor_below_floor(W(3))) {
    GAMMA_REMARK = "*** ERROR : GAMMA MUST BE >= 1.0";
    LOGERR = true;
  } else if (SPECTRUM != 2 && W(3) > 1.0f) {
    GAMMA_REMARK = "*** WARNING : GAMMA IS NOT USED";
  }
  platform::write(SUMMARY_UNIT,
                  NEWWAVE_FMT,
                  W(1),
                  SPECTRUM_REMARK,
                  W(2),
                  PROFILE_REMARK,
                  W(3),
                  GAMMA_REMARK,
                  W(4),
                  W(5),
                  W(6),
                  W(7),
                  W(8),
                  W(9),
                  AD_REMARK,
                  W(10),
                  W(11));

  if (SPECTRUM == 3) {
    const int NOMG = nint_of(SEAINP.OMEG(2));
    const int ND = nint_of(SEAINP.DENS(2));
    const int NROWS = NOMG > 0 && NOMG <= MAX_FREQUENCIES ? NOMG : 0;
    shell::LINCNT(NROWS + 10);
    platform::write(SUMMARY_UNIT, USER_SPECTRUM_FMT, NOMG);
    if (NOMG <= 0 || ND <= 0 || ND != NOMG) {
      platform::write(SUMMARY_UNIT, ORDINATES_FMT, ND);
      LOGERR = true;
    }
    if (NOMG > MAX_FREQUENCIES) {
      // The OMEG and DENS lists hold 60 points.
      frequency_count_error("OMEG", NOMG, LOGERR);
    }
    for (int I = 1; I <= NROWS; ++I)
      platform::write(SUMMARY_UNIT, SPECTRUM_ROW_FMT, SEAINP.OMEG(2 + I), SEAINP.DENS(2 + I));
  }

  if (INPCNT.API_count > 0)
    summary_line(5, NEWWAVE_API_FMT);
}

void sea_state_write_backs()
{
  auto& SEA = SEAINP.SEA;
  const int NSEA = SEAINP.SEA_count < SEA.extent1() ? SEAINP.SEA_count : SEA.extent1();
  const int NWIND =
    INPCNT.WIND_count < SEAINP.WIND.extent1() ? INPCNT.WIND_count : SEAINP.WIND.extent1();
  for (int K = 1; K <= NSEA; ++K) {
    const float CODE = SEA(K, SEA_THEORY);
    if (theory_of(CODE) == 1) {
      float STRETCH = SEA(K, SEA_STRETCHING);
      theory_text(1, CODE, STRETCH);
      SEA(K, SEA_STRETCHING) = STRETCH;
    }
    if (int_of(SEA(K, SEA_WIND_PROFILE)) != 0 && NWIND > 0)
      SEAINP.wind_flag = 1;
  }
  if (INPCNT.NEWW_count > 0 && nint_of(SEAINP.NEWW(NEWW_SPECTRUM)) == 1)
    SEAINP.NEWW(NEWW_GAMMA) = 1.0f; // a Pierson-Moskowitz spectrum has no peak enhancement
}

// ------------------------------------------------------------------------------------------
// B to F
// ------------------------------------------------------------------------------------------

void sea_state_summary(bool& LOGERR)
{
  const bool SEA = SEAINP.SEA_count > 0;
  const bool SEAS = INPCNT.SEAS_count > 0;
  if (SEA) {
    deterministic(LOGERR);
    if (SEAS)
      summary_error(LOGERR, 3, ONE_KIND_FMT);
  } else if (!SEAS && INPCNT.SEAF_count <= 0) {
    summary_line(2, NO_SEA_STATES_FMT);
  }
  if (SEAS)
    time_domain(LOGERR);
  load_simulation(LOGERR);
  if (INPCNT.SEAF_count > 0)
    frequency_domain(LOGERR);
}

} // namespace input
