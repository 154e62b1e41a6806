// sloa81.cpp: the load section of the input summary, SLOA81: the moment reference point, member
// segmentation by depth and by members, the water depths, the current tables, the member loads
// and kinematics to print, the NewWave parameters and the sea states (seasum.cpp), the
// conductor notice, the cylindrical tank with its expansion-order bounds and the wind profiles,
// each with its checks.
#include <cmath>
#include <string_view>

#include "input/blocks/coftab.h"
#include "input/blocks/convert.h"
#include "input/blocks/curtab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seainp.h"
#include "input/blocks/tankcm.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/lispag.h"

#include "input/summ81.h"
#include "input/summary.h"

namespace input {

namespace {

constexpr SummaryTrace
  TRACE{"SLOA81", "    WITH INPUT PARAMETERS:", "    WITH OUTPUT PARAMETERS:", 5, 6};

// clang-format off
constexpr std::string_view BLANK_FMT = "()";

// Moment reference point.
constexpr std::string_view MOMENT_DEFAULT_FMT = "('    THE ORGIN OF THE GLOBAL COORDINATE SYSTEM WILL BE USED AS DEFAULT'/'    FOR THE MOMENT REFERENCE POINT, I.E. : XM=0.0   YM=0.0   ZM=0.0 ')";
constexpr std::string_view MOMENT_FMT = "('    THE MOMENT REFERENCE POINT COORDINATES HAVE BEEN SPECIFIED AS:'//'    XM=',F12.3,'   YM=',F12.3,'   ZM=',F12.3)";

// Segmentation.
constexpr std::string_view SEG_DEFAULT_FMT = "('    THE DEFAULT VALUE SEG=1.0 IS USED FOR THE MEMBER SEGMENTATION COEFFICIENT. ')";
constexpr std::string_view SEG_FMT = "('    THE MEMBER SEGMENTATION COEFFICIENT IS SET TO SEG=',F8.1)";
constexpr std::string_view SEGM_HEAD_FMT = "('    MEMBER SEGMENTATION IS SPECIFIED FOR THE FOLLOWING DEPTH RANGES:'//'    BETWEEN ELEVATIONS        Z1    AND   Z2         SEG       SLMIN       SLMAX      IMEM'/)";
// Five reals and one integer, in the order segmentation() passes them. IMEM is stored as a real in
// SEGM and has to be converted with int_of before it meets the I5 field.
constexpr std::string_view SEGM_ROW_FMT = "(22X,5F12.3,3X,I5)";
constexpr std::string_view OUTSIDE_FMT = "(//'    OUTSIDE THE SPECIFIED DEPTH RANGE - ')";
constexpr std::string_view NO_MEMS_FMT = "('    INDIVIDUAL SEGMENTATION IS NOT SPECIFIED FOR ANY MEMBERS.'/)";
constexpr std::string_view MEMS_FMT = "('    INDIVIDUAL SEGMENTATION ARE SPECIFIED FOR THE FOLLOWING MEMBERS:')";

// Water depths.
constexpr std::string_view NO_DEPTH_FMT = "(/'    *** ERROR: NO WATER DEPTH HAS BEEN SPECIFIED ON CARD TYPE DPTH *** ')";
constexpr std::string_view DEPTHS_FMT = "('    THE WATER DEPTH HAS BEEN SPECIFIED TO:'/)";
constexpr std::string_view DEPTH_FMT = "('    DEPTH=',F12.3)";
constexpr std::string_view DEPTHS_SEAS_FMT = "(/'    *** ERROR: ONLY ONE DEPTH IS POSSIBLE WHEN CARD TYPE SEASIM HAS BEEN SPECIFIED *** ')";
constexpr std::string_view DEPTHS_UNFORMATTED_FMT = "(/'    *** ERROR: ONLY ONE DEPTH IS POSSIBLE WHEN UNFORMATTED LOADS FILES IS SPECIFIED ON THE WINDOWS PLATFORM *** ')";

// Current.
constexpr std::string_view NO_CURRENT_FMT = "('    NO CURRENT TABLES HAVE BEEN SPECIFIED. ')";
constexpr std::string_view CURRENTS_FMT = "('    CURRENT IS SPECIFIED BY THE FOLLOWING TABLE(S):')";
constexpr std::string_view TABLE_NO_FMT = "(/'    TABLE NO.',I3)";
constexpr std::string_view SPEED_HEAD_FMT = "('+                           Z            V       (THE CURRENT IS RUNNING WITH THE WAVE)'/)";
constexpr std::string_view VELOCITY_HEAD_FMT = "('+                           Z           VX          VY          VZ '/)";
constexpr std::string_view LEVEL_FMT = "(19X,F12.3,3(1X,F11.3))";
constexpr std::string_view LEVEL_E_FMT = "(20X,E11.4,3(1X,E11.4))";
constexpr std::string_view DIRECTION_NOTE_FMT = "(/'    NOTE :   CURRENT DIRECTION THETA HAS BEEN TAKEN INTO ACCOUNT'/'             WHEN SETTING UP THE TABLE ABOVE.')";

// Member loads to print.
constexpr std::string_view MPRT_TIME_HEAD_FMT = "('                              BY       OF      AND ACTUAL   FOR     AND    '/'    MEMBER  THROUGH  MEMBER  STEP SUP.ELEMENT  SUP.ELEMENT  SEA  TIME/PHASE'/'    ( 0R SETNAME )            OF      TYPE       INDEX     STATE    STEP   '/)";
constexpr std::string_view MPRT_FREQUENCY_HEAD_FMT = "('                              BY       OF      AND ACTUAL   FOR     AND    '/'    MEMBER  THROUGH  MEMBER  STEP SUP.ELEMENT SUP.ELEMENT   SEA  FREQUENCY '/'    ( OR SETNAME )            OF      TYPE       INDEX     STATE   INDEX   '/)";
// The three row layouts place TYPE and what follows in the same columns. This one uses 4+8+26 = 38
// positions before TYPE, the single-member row 8+30 = 38 and the range row 8+9+8+1+6+6 = 38, so a
// width changed in one must be balanced there or changed in all three and in both headings.
constexpr std::string_view MPRT_SET_FMT = "(4X,A8,26X,I3,9X,I2,7X,A3,6X,A3)";
constexpr std::string_view MPRT_ONE_FMT = "(I8,30X,I3,9X,I2,7X,A3,6X,A3)";
constexpr std::string_view MPRT_RANGE_FMT = "(I8,9X,I8,1X,I6,6X,I3,9X,I2,7X,A3,6X,A3)";
constexpr std::string_view MPRT_SAVED_FMT = "(/'    TIME HISTORIES FOR LOADS ON THESE MEMBERS WILL BE SAVED FOR LATER STATISTICAL ANALYSIS')";
constexpr std::string_view MPRT_IGNORED_FMT = "(/'    *** WARNING: PRINTING SPECIFICATIONS ON CARD TYPE MPRT ARE IGNORED'/'                 WHEN PERFORMING TIMESIMULATIONS OF LOADS ***')";
constexpr std::string_view I3_FMT = "(I3)";

// Kinematics to print.
constexpr std::string_view KPRT_TITLE_FMT = "(//' WAVE KINEMATICS TO BE PRINTED:'/1X,30('-')/)";
constexpr std::string_view KPRT_HEAD_FMT = "('       POINT        X           Y           Z'/)";
constexpr std::string_view KPRT_ROW_FMT = "(4X,I8,3F12.3)";
constexpr std::string_view KPRT_IGNORED_FMT = "(/'    *** WARNING: PRINTING SPECIFICATIONS ON CARD TYPE KPRT ARE IGNORED WHEN PERFORMING'/'                 TIMESIMULATIONS OF LOADS IN A SHORT TERM SEASTATE OR FREQUENCY DOMAIN'/'                 LOAD CALCULATIONS ***')";

constexpr std::string_view CONDUCTORS_FMT = "('    CONDUCTORS CANNOT BE TREATED IN PRESENT VERSION OF KAVEL. ')";

// Tank.
constexpr std::string_view TANK_FMT = "(4X,'TANK CENTRE LOCATION        X       = ',F10.3/4X,'                            Y       = ',F10.3/4X,'TANK DIAMETER               DIAM    = ',F10.3/)";
constexpr std::string_view PRSW_FMT = "(4X,'DEBUG PRINT SWITCH          PRSW    = ',I10/)";
constexpr std::string_view MAXQ_FMT = "(4X,'BESSEL FUNCTION EXPANSION   MAXQ    = ',I10,' ( SHOULD BE IN ORDER 10 TO 50, DEFAULT = 20 )'/)";
constexpr std::string_view WAVOPT_FMT = "(4X,'WAVE OPTION                 WAVOPT  = ',I10,' ( = 2 ONLY IF SCATTERING IS NOT INCLUDED )'/)";
constexpr std::string_view CUROPT_FMT = "(4X,'CURRENT OPTION              CUROPT  = ',I10,' ( = 2 ONLY IF MODIFIED FLOW IS NOT INCLUDED )'/)";
constexpr std::string_view TANK_AIRY_FMT = "(/'    *** ERROR:   TANK MAY ONLY BE SPECIFIED WITH'/'                 AIRY WAVE OR CALM SEA (DETERMINISTIC WAVE)')";
constexpr std::string_view TANK_DETERMINISTIC_FMT = "(/'    *** ERROR:   TANK MAY ONLY BE SPECIFIED WITH'/'                 DETERMINISTIC WAVE (AIRY WAVE OR CALM SEA)')";

// Wind.
constexpr std::string_view WIND_HEAD_FMT = "('      WIND     MEAN      WIND      GUST      MEAN     HEIGHT     MEAN      WIND'/'    PROFILE    WIND     ANGLE     FACTOR   VELOCITY  EXPONENT   PERIOD   PROFILE'/'     INDEX   VELOCITY                       LEVEL               RATIO    FORMULA'/)";
constexpr std::string_view EXPONENT_FMT = "(/'    *** ERROR: HEIGHT EXPONENT MUST BE GREATER THAN 0.0')";
constexpr std::string_view PERIOD_RATIO_FMT = "(/'    *** ERROR: MEAN PERIOD RATIO MUST BE GREATER THAN 0.0 *** ')";
constexpr std::string_view FORMULA_FMT = "(/'    *** ERROR: WRONG WIND PROFILE FORMULA INDEX',I3,' *** ')";
constexpr std::string_view LEVEL_ERROR_FMT = "(/'    *** ERROR: MEAN WIND VELOCITY LEVEL MUST BE GREATER THAN 0.0 *** ')";
constexpr std::string_view DUPLICATE_FMT = "(/'    *** ERROR: WIND INDEX NO. ',I3,' SPECIFIED ON MULTIPLE WIND CARDS. *** ')";
// Formula 0 has no period ratio, so dashes fill that column. The spectral row below puts dashes
// under gust factor and height exponent instead. Both give every column ten positions, which keeps
// mixed rows aligned under the one heading.
constexpr std::string_view WIND_POWER_FMT = "(1X,I7,2X,5(1X,F9.3),1X,'    -----',1X,I7,2X)";
constexpr std::string_view WIND_SPECTRAL_FMT = "(1X,I7,2X,2(1X,F9.3),1X,'    -----',1X,F9.3,1X,'    -----',1X,E9.3,1X,I7,2X)";
constexpr std::string_view AIR_FMT = "(/'    *** ERROR: AIR KINEMATIC VISCOSITY AND/OR AIR SPECIFIC MASS NOT SPECIFIED')";
constexpr std::string_view AIR_DRAG_DEFAULT_FMT = "(/'    AIR DRAG COEFFICIENTS HAVE NOT BEEN SPECIFIED AS FUNCTION OF REYNOLDS NUMBER.'/'    THE DEFAULT FUNCTION WILL BEE USED IF THE COEFFICIENTS NOT ARE SPECIFIED BY THE CDWN COMMAND')";
// clang-format on

constexpr float MILLION = 1.0E6f;

// The first argument of summary_line is the number of print lines its format produces, here and in
// the other sections: the default text has one slash and counts 2, the coordinate text has a
// double slash and counts 3. Changing the slashes in a format means changing the count at its
// call.
void moment_point()
{
  summary_room(8);
  summary_heading(" MOMENT REFERENCE POINT:", 23, true, false);
  // The choice rests on the number of MOMT cards, not on the coordinates, so a point given
  // explicitly as 0, 0, 0 is still reported as specified.
  if (INPCNT.MOMT_count <= 0)
    summary_line(2, MOMENT_DEFAULT_FMT);
  else
    summary_line(3, MOMENT_FMT, EXECTL.XM, EXECTL.YM, EXECTL.ZM);
}

// Serves the case without depth ranges, where the coefficient is the whole section. With ranges,
// segmentation() writes the same two formats itself.
void seg_line()
{
  if (INPCNT.MSEG_count <= 0)
    summary_line(1, SEG_DEFAULT_FMT);
  else
    summary_line(1, SEG_FMT, EXECTL.SEG);
}

void segmentation()
{
  summary_room(6);
  summary_heading(" MEMBER SEGMENTATION:", 20, true, false);
  // The card count may be larger than the table, so it is limited to the rows SEGM has; the loop
  // below cannot then read past the end.
  const int N =
    INPCNT.SEGM_count < INPCNT.SEGM.extent1() ? INPCNT.SEGM_count : INPCNT.SEGM.extent1();
  if (N <= 0) {
    seg_line();
    return;
  }
  // The table and the lines after it are counted at once.
  shell::LINCNT(N + 16);
  platform::write(SUMMARY_UNIT, SEGM_HEAD_FMT);
  for (int R = 1; R <= N; ++R) {
    const auto& S = INPCNT.SEGM;
    platform::write(SUMMARY_UNIT,
                    SEGM_ROW_FMT,
                    S(R, SEGM_Z1),
                    S(R, SEGM_Z2),
                    S(R, SEGM_SEG),
                    S(R, SEGM_SLMIN),
                    S(R, SEGM_SLMAX),
                    int_of(S(R, SEGM_IMEM)));
  }
  platform::write(SUMMARY_UNIT, OUTSIDE_FMT);
  // Written directly and not through seg_line(), because these lines belong to the total already
  // given to LINCNT above; summary_line takes a line count of its own.
  if (INPCNT.MSEG_count <= 0)
    platform::write(SUMMARY_UNIT, SEG_DEFAULT_FMT);
  else
    platform::write(SUMMARY_UNIT, SEG_FMT, EXECTL.SEG);
}

// Lists the member ranges that refer to a segmentation and checks each reference against the SEGM
// table. LOGERR is handed on by reference so that a bad reference found inside the list reaches
// SLOA81.
void segmentation_by_members(bool& LOGERR)
{
  const int N = MEMLST.MEMS.count;
  range_list_room(RangeList::MEMS, N);
  summary_heading(" SEGMENTATION BY REFERENCE TO MEMBERS:", 37, true, false);
  if (N <= 0) {
    summary_line(2, NO_MEMS_FMT);
    return;
  }
  summary_line(1, MEMS_FMT);
  // K is the one-based entry number in MEMS. The callback looks up the IMEM of that entry and has
  // it checked against the depth-range table, so the SEGM cards must have been read before this
  // section runs.
  range_list(RangeList::MEMS, N, [&LOGERR](int K) {
    check_imem(MEMLST.MEMS(K, MEMS_IMEM), "SEGM", INPCNT.SEGM.view(), INPCNT.SEGM_count, LOGERR);
  });
  summary_line(1, BLANK_FMT);
}

void water_depths(bool& LOGERR)
{
  summary_room(7);
  summary_heading(" WATER DEPTH SPECIFICATION:", 26, true, false);
  const int N = INPCNT.NDEPTH < SEAINP.DPTH.size() ? INPCNT.NDEPTH : SEAINP.DPTH.size();
  // A missing depth is an error, unlike a missing moment point or segmentation coefficient, which
  // fall back to a default. Nothing is left to list, so the section ends here.
  if (N <= 0) {
    summary_error(LOGERR, 2, NO_DEPTH_FMT);
    return;
  }
  summary_line(2, DEPTHS_FMT);
  for (int K = 1; K <= N; ++K)
    summary_line(1, DEPTH_FMT, SEAINP.DPTH(K));
  // Several depths are legal in themselves; only two combinations refuse them. The tests are
  // independent, so a job with both SEAS cards and an unformatted loads file gets both messages.
  if (N > 1) {
    if (INPCNT.SEAS_count > 0)
      summary_error(LOGERR, 2, DEPTHS_SEAS_FMT);
    // Only a loads file written unformatted holds one depth: a job that writes none (no
    // loads save, as every batch job) is not refused for the file's form.
    if (EXECTL.ILFSAV > 0 && !EXECTL.LFORMT)
      summary_error(LOGERR, 2, DEPTHS_UNFORMATTED_FMT);
  }
}

void current_tables()
{
  const int NT = CURTAB.NT < CURTAB.MAX_TABLES ? CURTAB.NT : CURTAB.MAX_TABLES;
  // Keeps a level count within 0 to MAX_LEVELS before it is used as a loop bound or as a room
  // request. A negative count gives a table with its heading and no rows.
  auto levels = [](int T) {
    const int L = CURTAB.levels(T);
    return L < 0 ? 0 : (L > CURTAB.MAX_LEVELS ? CURTAB.MAX_LEVELS : L);
  };
  // The first request covers the section heading and the whole first table. NT is tested before
  // levels(1) is called, so table 1 is not consulted when there are no tables.
  summary_room(12 + (NT > 0 ? levels(1) : 0));
  summary_heading(" CURRENT SPECIFICATION:", 22, true, false);
  if (NT <= 0) {
    summary_line(1, NO_CURRENT_FMT);
    return;
  }
  summary_line(1, CURRENTS_FMT);
  for (int T = 1; T <= NT; ++T) {
    const int NL = levels(T);
    // Table 1 was included in the request at the top of the section; each later table asks for its
    // own heading and levels.
    if (T > 1)
      summary_room(2 + NL);
    summary_line(2, TABLE_NO_FMT, int_of(CURTAB.table_number(T)));
    // The flag selects the layout: 1 prints depth and speed along the wave, 0 prints the three
    // velocity components, and -1 prints the components followed by the note that the direction is
    // already worked into them.
    const float FLAG = CURTAB.dir_flag(T);
    if (int_of(FLAG) >= 1) {
      // The heading shares the TABLE NO. line: carriage control "+".
      summary_line(2, SPEED_HEAD_FMT);
      for (int L = 1; L <= NL; ++L) {
        const float Z = CURTAB.Z(T, L);
        const float V = CURTAB.speed(T, L);
        // F11.3 has room for -999999.999, exactly eleven characters, but not for -1000000.000,
        // which needs twelve. From one million in magnitude the row therefore changes to exponent
        // form, and one large value changes both columns.
        const bool LARGE = std::fabs(Z) >= MILLION || std::fabs(V) >= MILLION;
        summary_line(1, LARGE ? LEVEL_E_FMT : LEVEL_FMT, Z, V);
      }
    } else {
      summary_line(2, VELOCITY_HEAD_FMT);
      for (int L = 1; L <= NL; ++L)
        summary_line(
          1, LEVEL_FMT, CURTAB.Z(T, L), CURTAB.VX(T, L), CURTAB.VY(T, L), CURTAB.VZ(T, L));
      if (FLAG < 0.0f)
        summary_line(3, DIRECTION_NOTE_FMT);
    }
  }
}

//! A sea-state or step number of an MPRT entry: below 1 means all.
platform::FixedText<3> number_or_all(float X)
{
  // The text starts as ALL and is overwritten only for a number of at least 1: 0 leaves ALL, while
  // 7 becomes a right-aligned 7 in three characters. The result has a fixed width of three to
  // match the A3 fields of the MPRT rows.
  const int N = int_of(X);
  platform::FixedText<3> T("ALL");
  if (N >= 1)
    platform::write_internal(T.chars(), I3_FMT, N);
  return T;
}

// Prints nothing, not even a new page, when there are no MPRT entries. Otherwise LOAS cards decide
// first whether the list is ignored, and LOADFS then decides which heading it gets.
void member_loads()
{
  const auto& L = MEMLST.XMPRT;
  if (L.count <= 0)
    return;
  summary_new_page();
  summary_heading(" MEMBER LOADS TO BE PRINTED:", 27, true, false);
  const int MEMCON = int_of(SEAINP.SIMLOA(SIMLOA_MEMCON));
  const bool LOAS = INPCNT.LOAS_count > 0;
  // With LOAS cards the print requests count only when MEMCON is 3. For another value the warning
  // replaces the list, and LOGERR is not involved, so the job is not refused for it.
  if (LOAS && MEMCON != 3) {
    summary_line(3, MPRT_IGNORED_FMT);
    return;
  }
  const int LOADFS = EXECTL.LOADFS;
  if (LOADFS == 1 || LOADFS == 3)
    summary_line(4, MPRT_TIME_HEAD_FMT);
  else if (LOADFS == 2)
    summary_line(4, MPRT_FREQUENCY_HEAD_FMT);
  if (LOADFS > 0) {
    // No page check and no header repetition in this list.
    for (int K = 1; K <= L.count; ++K) {
      const int FROM = int_of(L(K, RANGE_FROM));
      const int THROUGH = int_of(L(K, RANGE_THROUGH));
      int STEP = int_of(L(K, RANGE_STEP));
      const int TYPE = int_of(L(K, RANGE_TYPE));
      int INDEX = int_of(L(K, RANGE_INDEX));
      // A zero step or index means it was left out and is shown as 1. Only the local copies
      // change; the entry in XMPRT keeps its zero for later users.
      if (STEP == 0)
        STEP = 1;
      if (INDEX == 0)
        INDEX = 1;
      const auto SEA = number_or_all(L(K, XMPRT_SEA));
      const auto STEPNO = number_or_all(L(K, XMPRT_STEP));
      // The zeros tell the three kinds of entry apart. FROM = 0 means a set, printed by name; FROM
      // = 5 with THROUGH = 0 is member 5 alone; FROM = 10 with THROUGH = 20 is a range, the only
      // kind that shows STEP.
      if (FROM == 0)
        summary_line(1, MPRT_SET_FMT, L.name(K), TYPE, INDEX, SEA, STEPNO);
      else if (THROUGH == 0)
        summary_line(1, MPRT_ONE_FMT, FROM, TYPE, INDEX, SEA, STEPNO);
      else
        summary_line(1, MPRT_RANGE_FMT, FROM, THROUGH, STEP, TYPE, INDEX, SEA, STEPNO);
    }
  }
  // LOAS can be true here only together with MEMCON = 3, since the other values returned above.
  if (LOAS)
    summary_line(2, MPRT_SAVED_FMT);
}

void kinematics_points()
{
  // Limited to the rows of KPRT for the same reason as the SEGM count; with no points the section
  // leaves no trace in the listing.
  const int N =
    INPCNT.KPRT_count < INPCNT.KPRT.extent1() ? INPCNT.KPRT_count : INPCNT.KPRT.extent1();
  if (N <= 0)
    return;
  shell::LINCNT(N + 6); // counted at once
  platform::write(SUMMARY_UNIT, KPRT_TITLE_FMT);
  platform::write(SUMMARY_UNIT, KPRT_HEAD_FMT);
  // The points are listed only for LOADFS = 1. In the other modes the title and column heading are
  // followed by the warning in place of the rows.
  if (EXECTL.LOADFS == 1) {
    for (int K = 1; K <= N; ++K)
      platform::write(SUMMARY_UNIT,
                      KPRT_ROW_FMT,
                      K,
                      INPCNT.KPRT(K, KPRT_X),
                      INPCNT.KPRT(K, KPRT_Y),
                      INPCNT.KPRT(K, KPRT_Z));
  } else {
    platform::write(SUMMARY_UNIT, KPRT_IGNORED_FMT);
  }
}

//! The tank with its expansion order bounded; only Airy waves or calm sea may meet it.
void tank(bool& LOGERR)
{
  // Has to come before the printing, so that the MAXQ shown below is the bounded order and not the
  // one read from input.
  bound_tank_order();
  summary_room(14);
  summary_heading(" PARAMETERS FOR CYLINDRICAL TANK:", 32, true, false);
  summary_line(4, TANK_FMT, TANKCM.X, TANKCM.Y, TANKCM.DIAM);
  summary_line(2, PRSW_FMT, TANKCM.PRSW);
  summary_line(2, MAXQ_FMT, TANKCM.MAXQ);
  summary_line(2, WAVOPT_FMT, TANKCM.WAVOPT);
  summary_line(2, CUROPT_FMT, TANKCM.CUROPT);
  // LOADFS = 1 is the deterministic mode, the only one in which the SEA table is examined. In any
  // other mode the tank is an error whatever the sea states contain.
  if (EXECTL.LOADFS == 1) {
    for (int K = 1; K <= SEAINP.SEA_count; ++K) {
      // The theory code can carry decimals for a variant, so it is compared as an integer: 1.1
      // counts as 1, an Airy wave, and 9 is calm sea. The small addition lifts a code held just
      // under a whole number, such as 8.99999, to 9 before conversion.
      const int T = saturate_to_int(static_cast<double>(SEAINP.SEA(K, SEA_THEORY) + 0.0001f));
      if (T != 1 && T != 9) {
        summary_error(LOGERR, 3, TANK_AIRY_FMT);
        break; // once
      }
    }
  } else {
    summary_error(LOGERR, 3, TANK_DETERMINISTIC_FMT);
  }
}

// Checks and prints the wind profiles row by row. The messages for a row come out before the row
// itself, and an error does not stop the loop, so one run reports the problems of all listed
// profiles.
void wind(bool& LOGERR)
{
  const int N =
    INPCNT.WIND_count < SEAINP.WIND.extent1() ? INPCNT.WIND_count : SEAINP.WIND.extent1();
  summary_room(10);
  summary_heading(" WIND SPECIFICATION:", 20, true, false);
  summary_line(4, WIND_HEAD_FMT);
  const auto& W = SEAINP.WIND;
  for (int I = 1; I <= N; ++I) {
    const int F = nint_of(W(I, WIND_FORMULA));
    const WindFloors BELOW = wind_floors(I);
    // Exponent, period ratio and formula index form one chain, of which only the first failure is
    // reported. The level is tested separately below, so a row can give a message from each.
    if (BELOW.exponent)
      summary_error(LOGERR, 2, EXPONENT_FMT);
    else if (BELOW.ratio)
      summary_error(LOGERR, 2, PERIOD_RATIO_FMT);
    else if (F < 0 || F > 3)
      summary_error(LOGERR, 2, FORMULA_FMT, F);
    if (BELOW.level)
      summary_error(LOGERR, 2, LEVEL_ERROR_FMT);
    const int INDEX = nint_of(W(I, WIND_PROFILE));
    // Each row is compared only with the rows after it, so a pair is reported once and a row never
    // matches itself. Three cards with the same index give 2 + 1 = 3 messages.
    for (int J = I + 1; J <= N; ++J) {
      if (nint_of(W(J, WIND_PROFILE)) == INDEX)
        summary_error(LOGERR, 2, DUPLICATE_FMT, INDEX);
    }
    // The formula picks the layout. An index outside 0 to 3 matches neither branch, so such a
    // profile shows up only through its error message.
    if (F == 0)
      summary_line(1,
                   WIND_POWER_FMT,
                   INDEX,
                   W(I, WIND_VELOCITY),
                   W(I, WIND_ANGLE),
                   W(I, WIND_GUST_FACTOR),
                   W(I, WIND_LEVEL),
                   W(I, WIND_EXPONENT),
                   F);
    else if (F >= 1 && F <= 3)
      summary_line(1,
                   WIND_SPECTRAL_FMT,
                   INDEX,
                   W(I, WIND_VELOCITY),
                   W(I, WIND_ANGLE),
                   W(I, WIND_LEVEL),
                   W(I, WIND_PERIOD_RATIO),
                   F);
  }
  // The air data matter only when the wind flag is set. Viscosity and density count as missing
  // when exactly zero, and are demanded only where units_switch gives 1. Missing drag coefficients
  // are no error, since a default function exists; the notice leaves LOGERR alone.
  if (SEAINP.wind_flag == 1) {
    if (units_switch(EXECTL.UNITS) == 1 && (EXECTL.VISA == 0.0f || EXECTL.RHOA == 0.0f))
      summary_error(LOGERR, 2, AIR_FMT);
    if (COFTAB.CDWR_count <= 0)
      summary_line(3, AIR_DRAG_DEFAULT_FMT);
  }
}

} // namespace

// The calls follow the order of the printed report. An error does not end the section: each check
// receives the same LOGERR, the remaining parts still run, and summary_leave gets the flag after
// the last of them. Parts called without LOGERR can only inform or warn.
void SLOA81(bool& LOGCHK, bool& LOGERR)
{
  summary_enter(TRACE, LOGCHK);

  moment_point();
  segmentation();
  segmentation_by_members(LOGERR);
  water_depths(LOGERR);
  current_tables();
  member_loads();
  kinematics_points();
  if (INPCNT.NEWW_count > 0)
    newwave_summary(LOGERR);
  // CPRT cards lead only to a notice; the request is not treated as an error.
  if (INPCNT.CPRT_count > 0) {
    summary_room(6);
    summary_heading(" CONDUCTOR LOADS TO BE PRINTED:", 30, false, false);
    summary_line(1, CONDUCTORS_FMT);
  }
  sea_state_summary(LOGERR);
  // Either a TANK card or the flag in TANKCM is enough, so the tank section can appear without a
  // card.
  if (INPCNT.TANK_count > 0 || TANKCM.tank_flag == 1)
    tank(LOGERR);
  if (INPCNT.WIND_count > 0)
    wind(LOGERR);

  summary_leave(TRACE, LOGERR);
}

} // namespace input
