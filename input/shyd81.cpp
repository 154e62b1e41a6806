// shyd81.cpp: the hydrodynamic section of the input summary, SHYD81: the API rules, the
// coefficient tables by depth, by diameter and against Reynolds or Keulegan-Carpenter number and
// roughness, the member lists of special, directional and API members and of marine growth,
// the coefficient priority (where the CPRI cards take effect), the transfer of added mass and
// damping, air drag and the wave kinematics factor, each with its consistency checks.
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "input/blocks/coftab.h"
#include "input/blocks/convert.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seainp.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/lispag.h"

#include "input/summ81.h"
#include "input/summary.h"

namespace input {

namespace {

// summary_enter and summary_leave both take this one object, at the start and the end of SHYD81,
// so the two trace entries carry the same section name and titles.
constexpr SummaryTrace
  TRACE{"SHYD81", "    WITH INPUT PARAMETERS: ", "    WITH OUTPUT PARAMETERS: ", 5, 6};

// clang-format off
// API rules.
constexpr std::string_view API_FMT = "(/'    DRAG AND INERTIA COEFFICIENTS ARE CALCULATED  ACCORDING TO API RP 2A-WSD.'//)";
// A format writes one line more than it has slashes outside its quotes, and the callers pass that
// number to summary_line or summary_error by hand. CONFLICT_FMT has two slashes and is counted as
// 3 lines, CONFLICT_CALM_FMT has four and is counted as 5. A slash added or taken away changes the
// number at the calls too, or the page count drifts.
constexpr std::string_view DOPPLER_FMT = "('    DOPPLER EFFECTS ARE NEGLECTED.')";
constexpr std::string_view NO_WAKE_FMT = "('    COEFFICIENTS ARE NOT ADJUSTED FOR  WAKE ENCOUNTER EFFECTS.'/)";
constexpr std::string_view WAKE_VERTICAL_FMT = "('    COEFFICIENTS FOR MEMBERS WITHIN ',F3.0,' DEGREES OF THE VERTICAL ARE ADJUSTED FOR WAKE ENCOUNTER EFFECTS.'/)";
// The apostrophe is the Windows-1252 character 146, as the listing has always shown it.
constexpr std::string_view WAKE_ORBITAL_FMT = "('    COEFFICIENTS FOR MEMBERS WITHIN ',F3.0,' DEGREES OF THE WAVEKINEMATIC\x92S ORBITAL PLAN ARE ADJUSTED FOR WAKE ENCOUNTER EFFECTS.'/)";
constexpr std::string_view WAKE_CURRENT_FMT = "('    THE WAKE ENCOUNTER AMPLIFICATION FACTOR IS NOT ADJUSTED DUE TO CURRENT.'/)";
constexpr std::string_view API_SEA_FMT = "(/'    *** ERROR: THE API COMMAND IS ONLY APPLICABLE FOR DETERMINISTIC WAVE LOAD ANALYSIS *** ')";
constexpr std::string_view CONFLICT_FMT = "(/'    *** ERROR: INPUT SPECIFICATIONS IN CONFLICT. '/A)";
constexpr std::string_view CONFLICT2_FMT = "(/'    *** ERROR: INPUT SPECIFICATIONS IN CONFLICT. '/A/A)";
constexpr std::string_view CONFLICT_CALM_FMT = "(/'    *** ERROR: INPUT SPECIFICATIONS IN CONFLICT. '/A//A)";

// Coefficients by depth and by diameter.
constexpr std::string_view COEF_HEAD_FMT = "(/'    DRAG AND INERTIA COEFFICIENTS AS FUNCTION OF DEPTH ARE GIVEN BY:'//'    BETWEEN ELEVATIONS     Z1   AND   Z2         CDN         CDL         CMN    '/)";
constexpr std::string_view COEF_ROW_FMT = "(19X,5(1X,F11.3))";
// Each field is 11 wide after one blank, as in COEF_ROW_FMT, so rows in either form stand under
// the same heading and can be mixed in one table.
constexpr std::string_view COEF_ROW_E_FMT = "(19X,5(1X,E11.4))";
constexpr std::string_view LONGITUDINAL_FMT = "(//' *** WARNING : LONGITUDINAL DRAG COEFFICIENT DEFINED '/'               LONGITUDINAL DRAG FORCES ARE NOT TRANSFERRED TO THE LOADS INTERFACE FILES')";
constexpr std::string_view BLANK_FMT = "()";
constexpr std::string_view CDIA_HEAD_FMT = "(/'    DRAG AND INERTIA COEFFICIENTS AS FUNCTION OF MEMBER DIAMETER ARE GIVEN BY:'//'    MEMBER DIAMETER     CDN        CMN'/)";
constexpr std::string_view CDIA_ROW_FMT = "(4X,3F12.3)";

// Coefficients against Reynolds or Keulegan-Carpenter number.
constexpr std::string_view TABLE_HEAD_FMT = "(/A//A)";
// 1P puts one digit before the decimal point of the E field. The scale factor stays in force for
// the fields after it, so 0P must reset it, or the coefficient in F5.3 would be printed ten times
// too large.
constexpr std::string_view RN_ROW_FMT = "(5X,F6.4,2X,1P,E10.2,3X,0P,F5.3)";
// The field widths are also the limits of what can be listed: F6.4 holds a roughness up to 9.9999,
// F5.1 a number up to 999.9 and F5.3 a coefficient up to 9.999. Anything larger makes table_rows
// list the out-of-range warning, so a changed width moves the point where the warning appears.
constexpr std::string_view KC_ROW_FMT = "(5X,F6.4,4X,F5.1,5X,F5.3)";
constexpr std::string_view OUT_OF_RANGE_FMT = "(/'    *** WARNING: ROUGHNUM AND/OR RN-VALUE OUTSIDE  NORMAL RANGE *** ')";
constexpr std::string_view VISCOSITY_FMT = "(/'    *** ERROR: FLUID KINEMATIC VISCOSITY MUST BE SPECIFIED WHEN COEFFICIENTS'/'               ARE SPECIFIED AS FUNCTION OF REYNOLDS NUMBER ***')";
constexpr std::string_view CTID_FMT = "(/'    *** ERROR: THE VALUE OF CTID IS MEANINGLESS ON CARD TYPE ',A4,' *** ')";
constexpr std::string_view CMAS_RN_MISSING_FMT = "(/'    *** ERROR:SPECIFICATION OF INERTIA COEFFICIENTS AS FUNCTION OF REYNOLDSNUMBER ARE MISSING *** ')";
constexpr std::string_view CMAS_KC_MISSING_FMT = "(/'    *** ERROR:SPECIFICATION OF INERTIA COEEFICIENTS AS FUNCTION OF KEULEGAN-CARPENTER NUMBER ARE MISSING *** ')";
constexpr std::string_view CDRG_RN_MISSING_FMT = "(/'    *** ERROR: SPECIFICATION OF DRAG COEFFICIENTS AS FUNCTION OF REYNOLDSNUMBER ARE MISSING *** ')";
constexpr std::string_view CDRG_KC_MISSING_FMT = "(/'    *** ERROR: SPECIFICATION OF DRAG COEFFICIENTS AS FUNCTION OF KEULEGAN-CARPENTER NUMBER ARE MISSING *** ')";
constexpr std::string_view ZERO_FIRST_FMT = "(/'    *** ERROR: ',A4,'-TABLE FOR ROUGHNUM=0 MUST BE THE FIRST TABLE SPECIFIED *** ')";
constexpr std::string_view NO_ZERO_FMT = "(/'    *** ERROR: NO ROUGHNUM=0 IS SPECIFIED TO USE WITH HROUGH=0 *** ')";
constexpr std::string_view NONZERO_IGNORED_FMT = "(/'    *** WARNING: ',A4,'-TABLES FOR NONZERO ROUGHNUM WILL BE IGNORED BECAUSE NO NONZERO'/'                 HROUGH-VALUES HAVE BEEN SPECIFIED ON CARD TYPE MGRW *** ')";
constexpr std::string_view NO_COEFFICIENTS_FMT = "(/'    *** WARNING: HYDRODYNAMIC COEFFICIENTS HAVE NOT BEEN SPECIFIED BY THE KAVEL ANALYSIS'/'        CONTROL DATA. ENSURE THAT THE COEFFICIENTS ARE SPECIFIED ON THE TORVA INTERFACE FILE *** ')";
constexpr std::string_view ONLY_SPEC_FMT = "(/'    *** WARNING: HYDRODYNAMIC COEFFICIENTS ARE ONLY SPECIFIED ON CARD TYPE SPEC/CDIR THROUGH THE'/'        KAVEL ANALYSIS CONTROL DATA. BE SURE THAT ANY LACKING INFORMATION IS GIVEN ON THE'/'        TORVA INTERFACE FILE *** ')";

// Member lists.
constexpr std::string_view NO_APIM_FMT = "('    NO SPECIAL API MEMBERS HAVE BEEN DEFINED.')";
constexpr std::string_view APIM_FMT = "('    THE FOLLOWING SPECIAL API MEMBERS HAVE BEEN DEFINED:')";
constexpr std::string_view APIM_ERROR_FMT = "(/'    *** ERROR: APIMEM IS NOT IMPLEMENTED ***')";

// Marine growth.
constexpr std::string_view MGRW_HEAD_FMT = "('    MARINE GROWTH AND ROUGHNESS IS SPECIFIED IN THE FOLLOWING DEPTH RANGES:'/'    (Z1=-1.0 MEANS LINEAR VARYING MARINE GROWTH'/'     AND ROUGHNESS BETWEEN LEVELS GIVEN BY Z2)'//'    BETWEEN ELEVATIONS     Z1   AND   Z2          HMGRW      HROUGH    INFLG    IMEM   GRWFAC'/)";
constexpr std::string_view MGRW_ROW_FMT = "(19X,4F12.3,5X,I1,5X,I5,2X,F8.4)";
constexpr std::string_view HROUGH_DRAG_FMT = "(/'    *** WARNING: NONZERO HROUGH VALUES WILL BE IGNORED IN DRAGFORCE CALCULATIONS AS NO NONZERO'/'                 ROUGHNUM VALUES IS SPECIFIED IN CDRG-TABLE *** ')";
constexpr std::string_view HROUGH_INERTIA_FMT = "(/'    *** WARNING: NONZERO HROUGH VALUES WILL BE IGNORED IN INERTIA FORCE CALCULATIONS AS NO NONZERO'/'                 ROUGHNUM VALUES IS SPECIFIED IN CMAS-TABLE ***')";
constexpr std::string_view GROWTH_NOT_INERTIA_FMT = "(/'    MARINE GROWTH IS NOT INCLUDED IN INERTIA FORCE CALCULATION. ')";
constexpr std::string_view GROWTH_INERTIA_FMT = "(/'    MARINE GROWTH IS INCLUDED IN INERTIA FORCES FOR ',I2,' DEPTHRANGES / INTERPOLATION POINTS'/'    OUT OF THE ',I2,' DEPTHRANGES / POINTS DEFINED.')";
constexpr std::string_view NO_MEMG_FMT = "('    INDIVIDUAL MARINE GROWTH OR ROUGHNESS IS NOT SPECIFIED FOR ANY MEMBERS.'/)";
constexpr std::string_view MEMG_FMT = "('    INDIVIDUAL MARINE GROWTH AND ROUGHNESS ARE SPECIFIED FOR THE FOLLOWING MEMBERS:')";
constexpr std::string_view NO_GROWTH_FMT = "('    MARINE GROWTH AND/OR ROUGHNESS IS NOT TAKEN INTO ACCOUNT. ')";

// Special and directional members.
constexpr std::string_view NO_SPEC_FMT = "('    NO MEMBERS HAVE BEEN DEFINED AS SPECIAL.')";
constexpr std::string_view SPEC_FMT = "('    THE FOLLOWING MEMBERS HAVE BEEN DEFINED WITH SPECIAL PROPERTIES:'/'    (VALUE -1.000 MEANS ORIGINAL VALUE RETAINED)')";
constexpr std::string_view NO_CDIR_FMT = "('    NO MEMBERS HAVE DIRECTIONAL HYDRODYNAMIC COEFFICIENTS.')";
constexpr std::string_view CDIR_FMT = "(/' THE FOLLOWING MEMBERS HAVE BEEN DEFINED WITH DIRECTIONAL HYDRODYNAMIC COEFFICIENTS'/'    (VALUE -1.000 MEANS ORIGINAL VALUE RETAINED)')";
constexpr std::string_view AXES_FMT = "(' *** WARNING: DIRECTIONAL DEPENDENT COEFFICIENTS GIVEN THROUGH THE KAVEL ANALYSIS CONTROL DATA, MUST BE'/14X,'SPECIFIED RELATIVE TO THE AXES OF THE MEMBER LOCAL COORDINATE SYSTEM USED IN KAVEL. THIS'/14X,'COORDINATE SYSTEM IS NOT NECESSARILY CORRESPONDING TO THE ONE DEFINED IN THE PREPROCESSOR '/14X,'HAVING CREATED THE MODEL.'//14X,'THE RELATION BETWEEN THE LOCAL COORDINATE SYSTEM IN KAVEL AND THE LOCAL COORDINATE SYSTEM'/14X,'IN THE TORVA PREPROCESSORS IS:'//14X,'   KAVEL         PREPROCESSOR'/14X,'   -----         ------------'/14X,'     x               -y'/14X,'     y                x'/14X,'     z                z')";

// Priority of the coefficient sources.
constexpr std::string_view PRIORITY_TEXT_FMT = "('    SPECIFICATION WITH HIGHER PRIORITY WILL SUPERSEDE ANY OTHER COEFFICIENTS SPECIFIED.'/)";
constexpr std::string_view CPRI_ERROR_FMT = "(' *** ERROR: ILLEGAL TYPE ON CARD CPRI : ',A10/)";
constexpr std::string_view MODIFIED_FMT = "('    THE PRIORITY HIERARCHY IS MODIFED.')";
constexpr std::string_view NOT_MODIFIED_FMT = "('    THE PRIORITY HIERARCHY IS  N O T  MODIFED. DEFAULT HIERARCHY WILL BE USED.')";
constexpr std::string_view PRIORITY_HEAD_FMT = "(/'    OPTION FOR SPECIFICATION     CPRI-TYPE     PRIORITY     GIVEN ON KAVEL INPUT FILE'/'    ------------------------     ---------     --------     -------------------------')";
constexpr std::string_view PRIORITY_ROW_FMT = "(4X,A24,5X,A10,5X,I5,7X,A3)";

// Added mass and damping.
constexpr std::string_view MASS_HEAD_FMT = "(//' TRANSFER OF ADDED MASS AND/OR DAMPING FOR DYNAMIC STRUCTURAL ANALYSIS :'/1X,71('-')/)";
constexpr std::string_view MASS_NOT_FMT = "('    CALCULATED ADDED MASS IS  N O T  TRANSFERRED '/)";
constexpr std::string_view SEVERAL_DEPTHS_FMT = "(' *** WARNING: MORE THAN ONE DEPTH HAS BEEN SPECIFIED. ONLY ADDED MASS AND/OR DAMPING FROM THE FIRST'/'              DEPTH SPECIFIED WILL BE WRITTEN TO THE LOADS INTERFACE FILE'/)";
constexpr std::string_view MASS_DRY_FMT = "('    CALCULATED ADDED MASS IS TRANSFERRED,'/'    WITH  N O  CONTRIBUTION FROM INTERNAL WATER'/)";
constexpr std::string_view MASS_FLOODED_FMT = "('    CALCULATED ADDED MASS IS TRANSFERRED, INCLUDING'/'    THE CONTRIBUTION FROM INTERNAL WATER IN FLOODED'/'    MEMBERS ( BELOW STILL WATER LEVEL ) '/)";
constexpr std::string_view IMASS_FMT = "(' *** ERROR : ILLEGAL VALUE OF IMASS : IMASS = ',I5)";
constexpr std::string_view DAMP_NOT_FMT = "('    CALCULATED DAMPING IS  N O T  TRANSFERRED '/)";
constexpr std::string_view DAMP_FMT = "('    CALCULATED DAMPING IS TRANSFERRED'/)";
constexpr std::string_view IDAMP_FMT = "(' *** ERROR : ILLEGAL VALUE OF IDAMP : IDAMP = ',I5)";

// Air drag.
constexpr std::string_view CDWR_HEAD_FMT = "(/'    AIR DRAG COEFFICIENTS AS A FUNTION OF REYNOLDS NUMBER ARE GIVEN BY:'//'         RN       CDX             CDZ'/)";
// The 0P after the Reynolds number is needed here as in RN_ROW_FMT, since both coefficients follow
// in F fields.
constexpr std::string_view CDWR_ROW_FMT = "(4X,1P,E10.2,3X,0P,F5.3,8X,3X,F5.3)";
constexpr std::string_view NEGATIVE_RN_FMT = "(/'    *** ERROR: NEGATIVE REYNOLDS NUMBER SPECIFIED ***')";
constexpr std::string_view AMBIGUOUS_RN_FMT = "(/'    *** ERROR: AMBIGUOUS DEFINITION OF AIR DRAG COEFFICIENTS AS FUNCTION OF REYNOLDS NUMBER ***')";
constexpr std::string_view NEGATIVE_CD_FMT = "(/'    *** ERROR: NEGATIVE AIR DRAG COEFFICIENT  SPECIFIED ***')";
constexpr std::string_view CDWN_FMT = "(/'    THE FOLLOWING MEMBERS HAVE BEEN DEFINED WITH AIR DRAG COEFFICIENTS:'/'    (VALUE -1.000 MEANS ORIGINAL VALUE RETAINED)')";

// Wave kinematics factor.
constexpr std::string_view KINSCA_FMT = "('    THE WAVE KINEMATICS FACTOR HAS BEEN SPECIFIED TO KINSCA=',F12.4)";
constexpr std::string_view KSCA_ERROR_FMT = "(/'    *** ERROR: THE KSCA COMMAND IS ONLY APPLICABLE FOR DETERMINISTIC WAVE LOAD ANALYSIS *** ')";
// clang-format on

// The second lines of the conflict errors, after 15 blanks.
constexpr std::string_view CDRG_API = "               DO NOT USE CDRG COMBINED WITH API ***";
constexpr std::string_view CMAS_API = "               DO NOT USE CMAS COMBINED WITH API ***";
constexpr std::string_view CDN_BOTH =
  "               CDN AS FUNCTION OF BOTH REYNOLDS NUMBER AND KEULEGAN CARPENTER NUMBER ARE SPECIFIED *** ";
constexpr std::string_view CMN_BOTH =
  "               CMN AS FUNCTION OF BOTH REYNOLDS NUMBER AND KEULEGAN CARPENTER NUMBER ARE SPECIFIED *** ";
constexpr std::string_view CTID_DIFFER =
  "               FUNCTION IDENTIFIER CTID IS NOT EQUAL FOR DRAG AND INERTIA COEFFICIENT SPECIFICATION *** ";
constexpr std::string_view WITH_CDIA =
  "               CDN AND CMN AS FUNCTION OF BOTH KC/RN-NUMBER AND MEMBER DIAMETER IS SPECIFIED *** ";
// The two CALM texts fill the two A fields of CONFLICT_CALM_FMT, which leaves a blank line between
// them.
constexpr std::string_view CALM_1 =
  "               KEULEGAN-CARPENTER NUMBER DEPENDENCE IS NOT APPLICABLE";
constexpr std::string_view CALM_2 = "               IN CALM SEA CONDITIONS WITH CURRENT *** ";
// The TIME and LINEAR pairs go to CONFLICT2_FMT, which prints its two A fields on consecutive
// lines.
constexpr std::string_view TIME_1 =
  "               REYNOLDS OR KEULEGAN CARPENTER NUMBER DEPENDENCE OF";
constexpr std::string_view TIME_2 =
  "               HYDRODYNAMIC COEFFICIENTS IS NOT APPLICABLE FOR TIMESIMULATIONS ***";
constexpr std::string_view LINEAR_1 =
  "               REYNOLDS OR KEULEGAN CARPENTER NUMBER DEPENDENCE OF HYDRODYNAMIC COEFFICIENTS";
constexpr std::string_view LINEAR_2 =
  "               IS NOT APPLICABLE FOR FREQUENCY DOMAIN CALCULATIONS WITH EQUIVALENT LINEARIZATION ***";

constexpr float MILLION = 1.0E6f;

//! Whether the drag (or inertia) table was given.
bool given(const CoefficientTable& T)
{
  return T.count > 0;
}

//! Rows of MGRW with HROUGH above 0.
int rough_rows()
{
  int N = 0;
  for (int R = 1; R <= INPCNT.MGRW_count; ++R) {
    // Zero and negative values do not count: rows with HROUGH 0.0, 0.02 and -1.0 give 1.
    if (INPCNT.MGRW(R, MGRW_HROUGH) > 0.0f)
      N += 1;
  }
  return N;
}

//! Roughness sets of a table with ROUGHNUM 0.
int zero_sets(const CoefficientTable& T)
{
  int N = 0;
  // The second bound keeps R inside the array when NR is larger than the table can hold.
  for (int R = 1; R <= T.NR && R <= T.TAB.extent1(); ++R) {
    // The comparison is exact, so a set with a very small roughness such as 1.0E-6 counts as a
    // rough one.
    if (T.TAB(R, TAB_ROUGHNESS) == 0.0f)
      N += 1;
  }
  return N;
}

//! The sets of a table with their rows; a row whose value does not fit its field gives the
//! out-of-range warning in its place (2 lines for both).
void table_rows(const CoefficientTable& T, bool REYNOLDS)
{
  const std::string_view FMT = REYNOLDS ? RN_ROW_FMT : KC_ROW_FMT;
  for (int R = 1; R <= T.NR && R <= T.TAB.extent1(); ++R) {
    // At most 9 points of a set are listed, whatever NTAB says. A negative NTAB passes through
    // here; the loop below then does not run and the room request treats it as 0.
    const int NPTS = T.NTAB(R) < 9 ? T.NTAB(R) : 9;
    // Room is asked for the whole set at once, to keep its rows on one page: a set of 4 points
    // asks for 6 lines.
    summary_room(2 + (NPTS > 0 ? NPTS : 0));
    summary_line(1, BLANK_FMT);
    for (int P = 1; P <= NPTS; ++P) {
      // The order of the items must follow the fields of RN_ROW_FMT and KC_ROW_FMT: roughness,
      // then the Reynolds or Keulegan-Carpenter number, then the coefficient.
      const auto items = platform::out_items(
        T.TAB(R, TAB_ROUGHNESS), T.TAB(R, tab_abscissa(P)), T.TAB(R, tab_coefficient(P)));
      std::vector<std::string> REC;
      // The row is formatted into REC before anything is written, with overflow reported as a
      // status instead of being printed as asterisks. The choice between the row and the warning
      // can thus be made while the listing is still untouched.
      const int ios =
        platform::format_records(FMT, items, REC, platform::WriteOptions{.report_overflow = true});
      if (ios == platform::ios::OK) {
        for (const auto& line : REC)
          platform::write_record(SUMMARY_UNIT, line);
        // The row goes out through write_record and not summary_line, so its line is counted here.
        shell::LINCNT(1);
      } else {
        // The row ends at the field that overflows; only the warning is listed for it.
        summary_line(2, OUT_OF_RANGE_FMT);
      }
    }
  }
}

//! The roughness check of a table (KEY "CDRG" or "CMAS"). DRAG: the drag table's warning asks
//! for room and ends with a blank line.
void roughness_check(const CoefficientTable& T, std::string_view KEY, bool DRAG, bool& LOGERR)
{
  // The three cases exclude each other, so a table gets at most one message. With 3 sets of which
  // the first has roughness 0, and no MGRW row with HROUGH above 0, NZ0 is 1, NR is 3 and NHR is
  // 0: the third case warns that the other two sets are ignored. One rough MGRW row makes NHR 1
  // and the same table passes without a message.
  const int NHR = rough_rows();
  const int NZ0 = zero_sets(T);
  if (NZ0 > 0 && T.TAB(1, TAB_ROUGHNESS) != 0.0f) {
    summary_error(LOGERR, 2, ZERO_FIRST_FMT, KEY);
  } else if (NZ0 == 0 && NHR == 0) {
    // No MGRW row has roughness, so the members need the smooth set, and the table has none.
    summary_error(LOGERR, 2, NO_ZERO_FMT);
  } else if (NZ0 < T.NR && NHR == 0) {
    if (DRAG)
      summary_room(4);
    summary_line(3, NONZERO_IGNORED_FMT, KEY);
    if (DRAG)
      summary_line(1, BLANK_FMT);
  }
}

//! A drag (DRAG) or inertia table with its checks: the table by its CTID, the viscosity for
//! Reynolds numbers, the missing other table, the roughness sets.
void coefficient_table(bool DRAG, bool& LOGERR)
{
  // OTHER is the opposite table. It is used only to see whether it was given, so the same code
  // serves both calls from SHYD81.
  const CoefficientTable& T = DRAG ? COFTAB.CDRG : COFTAB.CMAS;
  const CoefficientTable& OTHER = DRAG ? COFTAB.CMAS : COFTAB.CDRG;
  const std::string_view KEY = DRAG ? "CDRG" : "CMAS";
  const int CTID = T.CTID;
  if (CTID == 1 || CTID == 2) {
    summary_new_page();
    std::string_view TITLE;
    std::string_view COLUMNS;
    if (CTID == 1) {
      TITLE = DRAG
                ? "    DRAG COEFFICIENTS AS FUNCTION OF ROUGHNESS COEFFICIENT AND REYNOLDSNUMBER "
                  "ARE GIVEN BY:"
                : "    INERTIA COEFFICIENTS AS FUNCTION OF ROUGHNESS COEFFICIENT AND "
                  "REYNOLDSNUMBER ARE GIVEN BY:";
      COLUMNS = DRAG ? "    ROUGHNUM      RN       CDN" : "    ROUGHNUM      RN        CMN";
    } else {
      TITLE = DRAG ? "    DRAG COEFFICIENTS AS FUNCTION OF ROUGHNESS COEFFICIENT AND "
                     "KEULEGAN-CARPENTER NUMBER ARE GIVEN BY:"
                   : "    INERTIA COEFFICIENTS AS FUNCTION OF ROUGHNESS COEFFICIENT AND "
                     "KEULEGAN-CARPENTER NUMBER ARE GIVEN BY:";
      COLUMNS = DRAG ? "    ROUGHNUM      KC       CDN" : "    ROUGHNUM      KC       CMN";
    }
    summary_line(4, TABLE_HEAD_FMT, TITLE, COLUMNS);
    table_rows(T, CTID == 1);
    // A Reynolds number cannot be formed without the viscosity, and VISW 0 counts as not given.
    // The check applies only where units_switch returns 1; with other units a VISW of 0 raises no
    // error here.
    if (CTID == 1 && units_switch(EXECTL.UNITS) == 1 && EXECTL.VISW == 0.0f)
      summary_error(LOGERR, 3, VISCOSITY_FMT);
  } else if (CTID == 3) {
    // CTID 3 stands for a coefficient given against both numbers at once. The table is not listed,
    // as it has no single abscissa to print.
    summary_error(LOGERR, 3, CONFLICT_FMT, DRAG ? CDN_BOTH : CMN_BOTH);
  } else {
    // A kind not given, or not 1 or 2 (one with a fraction is a card error): the table would
    // have no abscissa.
    summary_error(LOGERR, 2, CTID_FMT, KEY);
  }

  // The message names the kind of table that is missing, and that kind is taken from the CTID of
  // the table at hand. For a CTID other than 1 or 2 the branches above have already given an
  // error, so nothing is added here.
  if (!given(OTHER)) {
    if (CTID == 1)
      summary_error(LOGERR, 2, DRAG ? CMAS_RN_MISSING_FMT : CDRG_RN_MISSING_FMT);
    else if (CTID == 2)
      summary_error(LOGERR, 2, DRAG ? CMAS_KC_MISSING_FMT : CDRG_KC_MISSING_FMT);
  }
  // The roughness sets are checked whatever the CTID was, so one run can report faults of both
  // sorts.
  roughness_check(T, KEY, DRAG, LOGERR);
}

//! The checks of both tables together; LINMET from the first SEAF card.
void both_tables(bool& LOGERR)
{
  // SHYD81 calls this only when both tables were given, so the two CTID values can be compared
  // without a further test.
  const auto& CDRG = COFTAB.CDRG;
  const auto& CMAS = COFTAB.CMAS;
  if (CDRG.CTID != CMAS.CTID)
    summary_error(LOGERR, 3, CONFLICT_FMT, CTID_DIFFER);
  if (COFTAB.CDIA_count > 0)
    summary_error(LOGERR, 3, CONFLICT_FMT, WITH_CDIA);
  // The calm sea check applies only when both tables depend on the Keulegan-Carpenter number and
  // no coefficients by depth or diameter were given as well.
  if (CDRG.CTID == 2 && CMAS.CTID == 2 && COFTAB.COEF_count == 0 && COFTAB.CDIA_count == 0) {
    for (int K = 1; K <= SEAINP.SEA_count; ++K) {
      // Wave theory 9 together with a current above 0 is the calm sea with current that the
      // message speaks of. The error is repeated for each such sea state: two of them give two
      // messages.
      if (int_of(SEAINP.SEA(K, SEA_THEORY)) == 9 && int_of(SEAINP.SEA(K, SEA_CURRENT)) > 0) {
        summary_room(4);
        summary_error(LOGERR, 5, CONFLICT_CALM_FMT, CALM_1, CALM_2);
      }
    }
  }
  if (INPCNT.SEAS_count > 0) {
    summary_room(4);
    summary_error(LOGERR, 4, CONFLICT2_FMT, TIME_1, TIME_2);
  }
  // Without SEAF cards the first SEAF place holds another sea state's value: LINMET is set
  // from a SEAF card only.
  if (INPCNT.SEAF_count > 0) {
    // This stores LINMET in EXECTL and is not just a check. It is reached only when both tables
    // and at least one SEAF card were given; otherwise LINMET keeps the value it had.
    EXECTL.LINMET = int_of(SEAINP.SEAFRQ(1, SEAFRQ_METHOD));
    if (EXECTL.LINMET == 1)
      summary_error(LOGERR, 4, CONFLICT2_FMT, LINEAR_1, LINEAR_2);
  }
}

//! The API rules and their conflicts (API card given).
void api_rules(bool& LOGERR)
{
  summary_line(4, API_FMT);
  // For the three API switches a negative value means that the effect is left out. IAPWAK also
  // tells 0 from positive values, which choose between the vertical and the orbital plane as
  // reference for the angle APWANG.
  if (EXECTL.IAPDOP < 0)
    summary_line(1, DOPPLER_FMT);
  if (EXECTL.IAPWAK < 0)
    summary_line(2, NO_WAKE_FMT);
  else if (EXECTL.IAPWAK == 0)
    summary_line(2, WAKE_VERTICAL_FMT, EXECTL.APWANG);
  else
    summary_line(2, WAKE_ORBITAL_FMT, EXECTL.APWANG);
  // The note on the current has a meaning only while the wake adjustment is on. With IAPCUR and
  // IAPWAK both -1 just the line about wake encounter is listed.
  if (EXECTL.IAPCUR < 0 && EXECTL.IAPWAK >= 0)
    summary_line(2, WAKE_CURRENT_FMT);
  if (given(COFTAB.CDRG))
    summary_error(LOGERR, 3, CONFLICT_FMT, CDRG_API);
  if (given(COFTAB.CMAS))
    summary_error(LOGERR, 3, CONFLICT_FMT, CMAS_API);
  // SEAF and SEAS cards both describe sea states outside the deterministic wave analysis, so one
  // card of either kind is enough for the error.
  if (INPCNT.SEAF_count > 0 || INPCNT.SEAS_count > 0)
    summary_error(LOGERR, 2, API_SEA_FMT);
}

// Lists the COEF rows and remembers over all of them whether a longitudinal drag was given, so
// that its warning comes once, after the table.
void depth_table()
{
  summary_line(5, COEF_HEAD_FMT);
  bool longitudinal = false;
  for (int R = 1; R <= COFTAB.COEF_count && R <= COFTAB.COEF.extent1(); ++R) {
    // The form is chosen anew for each row, from all five values. A row with Z1 2000000.0 is
    // printed in E form throughout, while its neighbours keep the fixed form.
    bool large = false;
    for (int J = COEF_Z1; J <= COEF_CMN; ++J)
      large = large || std::fabs(COFTAB.COEF(R, J)) >= MILLION;
    summary_line(1,
                 large ? COEF_ROW_E_FMT : COEF_ROW_FMT,
                 COFTAB.COEF(R, COEF_Z1),
                 COFTAB.COEF(R, COEF_Z2),
                 COFTAB.COEF(R, COEF_CDN),
                 COFTAB.COEF(R, COEF_CDL),
                 COFTAB.COEF(R, COEF_CMN));
    // A negative CDL counts here as well. The member lists test for values above 0 instead,
    // because there -1.000 means that the original value is kept.
    longitudinal = longitudinal || COFTAB.COEF(R, COEF_CDL) != 0.0f;
  }
  // The warning is about the loads interface files, so it depends on ILFSAV as well as on the
  // coefficient.
  if (longitudinal && EXECTL.ILFSAV > 0) {
    summary_room(4);
    summary_line(4, LONGITUDINAL_FMT);
  }
  summary_line(1, BLANK_FMT);
}

// Works out how many rows the CDIA input really filled, then lists them. The stored count is in
// cards or in records, as CDIA_by_record tells, and must not be used as a row number directly.
void diameter_table()
{
  const int N = COFTAB.CDIA_count;
  summary_room(7);
  summary_line(5, CDIA_HEAD_FMT);
  int rows = COFTAB.CDIA_by_record ? N : 2 * N; // one row per record, two per card
  if (rows < 0)
    rows = 0;
  // Two rows per card can exceed the array, so the number is cut to its extent before the last row
  // is read below.
  if (rows > COFTAB.CDIA.extent1())
    rows = COFTAB.CDIA.extent1();
  // A card holds two rows and the last card may fill only the first, which leaves an all-zero row
  // at the end. With 3 cards rows is 6; if row 6 is zero, 5 rows are listed. Only the last row is
  // looked at, so a zero row further up is printed. The test on rows comes first because row 0
  // does not exist.
  if (rows > 0 && COFTAB.CDIA(rows, CDIA_DIAMETER) == 0.0f && COFTAB.CDIA(rows, CDIA_CDN) == 0.0f &&
      COFTAB.CDIA(rows, CDIA_CMN) == 0.0f)
    rows -= 1;
  for (int R = 1; R <= rows; ++R)
    summary_line(1,
                 CDIA_ROW_FMT,
                 COFTAB.CDIA(R, CDIA_DIAMETER),
                 COFTAB.CDIA(R, CDIA_CDN),
                 COFTAB.CDIA(R, CDIA_CMN));
  summary_line(1, BLANK_FMT);
}

//! Marine growth by depth range and the HROUGH notes.
void marine_growth()
{
  summary_room(12);
  summary_heading("MARINE GROWTH:", 14, true, false);
  const int N = INPCNT.MGRW_count;
  // The heading stands alone in this case. The line saying that there is no marine growth is left
  // to marine_growth_by_members, which looks at the MEMG list too.
  if (N <= 0)
    return;
  summary_line(6, MGRW_HEAD_FMT);
  int inertia_rows = 0;
  for (int R = 1; R <= N; ++R) {
    const auto& M = INPCNT.MGRW;
    summary_line(1,
                 MGRW_ROW_FMT,
                 M(R, MGRW_Z1),
                 M(R, MGRW_Z2),
                 M(R, MGRW_HMGRW),
                 M(R, MGRW_HROUGH),
                 int_of(M(R, MGRW_INFLG)),
                 int_of(M(R, MGRW_IMEM)),
                 M(R, MGRW_GRWFAC));
    if (M(R, MGRW_INFLG) != 0.0f)
      inertia_rows += 1;
  }
  if (rough_rows() > 0) {
    const auto& CDRG = COFTAB.CDRG;
    const auto& CMAS = COFTAB.CMAS;
    // When the number of zero sets equals NR the table has no set for a rough member, so the
    // HROUGH values cannot change the coefficient. A table with NR 1 and ROUGHNUM 0 is the
    // simplest such case.
    if (given(CDRG) && zero_sets(CDRG) == CDRG.NR)
      summary_line(3, HROUGH_DRAG_FMT);
    if (given(CMAS) && zero_sets(CMAS) == CMAS.NR)
      summary_line(3, HROUGH_INERTIA_FMT);
  }
  // inertia_rows counts the rows with INFLG other than 0. If 2 of 5 rows have it set, the note
  // reads 2 out of 5.
  if (inertia_rows == 0)
    summary_line(2, GROWTH_NOT_INERTIA_FMT);
  else
    summary_line(3, GROWTH_INERTIA_FMT, inertia_rows, N);
}

//! Marine growth by members: the MEMG list with its IMEM checks.
void marine_growth_by_members(bool& LOGERR)
{
  const int N = MEMLST.MEMG.count;
  range_list_room(RangeList::MEMG, N);
  summary_heading("MARINE GROWTH BY MEMBERS:", 25, true, false);
  if (N <= 0) {
    summary_line(2, NO_MEMG_FMT);
  } else {
    summary_line(1, MEMG_FMT);
    // The callback receives the number K of a list entry and checks that entry's IMEM against the
    // MGRW rows. LOGERR is captured by reference, so that an error found while the list is printed
    // reaches SHYD81.
    range_list(RangeList::MEMG, N, [&LOGERR](int K) {
      check_imem(MEMLST.MEMG(K, MEMG_IMEM), "MGRW", INPCNT.MGRW.view(), INPCNT.MGRW_count, LOGERR);
    });
  }
  // Growth counts as absent only when there are neither depth ranges nor individual members; this
  // is the last point where both counts are at hand.
  if (INPCNT.MGRW_count <= 0 && N <= 0)
    summary_line(1, NO_GROWTH_FMT);
}

//! The longitudinal-drag warning, with room for it and the blank line before it.
void longitudinal_warning()
{
  summary_room(4);
  summary_line(4, LONGITUDINAL_FMT);
}

// Prints the SPEC list, then goes through its entries a second time for longitudinal coefficients,
// so that one warning covers the whole list.
void special_members()
{
  const auto& L = MEMLST.SPEC;
  range_list_room(RangeList::SPEC, L.count);
  summary_heading("MEMBERS WITH SPECIAL HYDRODYNAMIC PROPERTIES:", 45, false, false);
  if (L.count <= 0) {
    summary_line(1, NO_SPEC_FMT);
    return;
  }
  summary_line(2, SPEC_FMT);
  // The empty callback means that the entries of this list get no check of their own while they
  // are printed.
  range_list(RangeList::SPEC, L.count, [](int) {});
  bool longitudinal = false;
  // Only values above 0 count as given, since -1.000 stands for a value that is kept as it was.
  for (int K = 1; K <= L.count; ++K)
    longitudinal = longitudinal || L(K, SPEC_CDL) > 0.0f || L(K, SPEC_CML) > 0.0f;
  if (longitudinal && EXECTL.ILFSAV > 0)
    longitudinal_warning();
  summary_line(1, BLANK_FMT);
}

// Follows the same steps as special_members for the CDIR list, but puts the explanation of the
// member axes before it, because these coefficients are read relative to those axes. Without
// entries neither the explanation nor the list is printed.
void directional_members()
{
  const auto& L = MEMLST.CDIR;
  range_list_room(RangeList::CDIR, L.count);
  summary_heading("MEMBERS WITH DIRECTIONAL HYDRODYNAMIC COEFFICIENTS:", 51, false, false);
  if (L.count <= 0) {
    summary_line(1, NO_CDIR_FMT);
    return;
  }
  summary_line(12, AXES_FMT);
  summary_line(3, CDIR_FMT);
  range_list(RangeList::CDIR, L.count, [](int) {});
  bool longitudinal = false;
  for (int K = 1; K <= L.count; ++K)
    longitudinal = longitudinal || L(K, CDIR_CD2) > 0.0f || L(K, CDIR_CM2) > 0.0f;
  if (longitudinal && EXECTL.ILFSAV > 0)
    longitudinal_warning();
}

} // namespace

// Reorders EXECTL.CPRI in place, where the last of the six places is the highest priority. Each
// valid card moves its source to the end, so of several cards the last one wins. Sources without a
// card keep their order among themselves, and running the same cards again gives the same list.
// LIST selects whether an unknown type is reported and sets LOGERR; without it such a card is
// passed over silently.
void apply_priority_cards(bool LIST, bool& LOGERR)
{
  auto& CPRI = EXECTL.CPRI;
  // No more than 6 cards are applied, whatever the count says.
  const int NCARDS = EXECTL.CPRI_count < 6 ? EXECTL.CPRI_count : 6;
  for (int C = 1; C <= NCARDS; ++C) {
    const platform::FixedText<10> TEXT = EXECTL.CPRI_text(C);
    int found = 0;
    for (int K = 1; K <= 6 && found == 0; ++K) {
      if (CPRI(K) == TEXT)
        found = K;
    }
    if (found == 0) {
      if (LIST) {
        platform::write(SUMMARY_UNIT, CPRI_ERROR_FMT, TEXT);
        LOGERR = true;
      }
      continue; // the list stays as it was
    }
    // The source moves to the end of the list: the highest priority.
    for (int K = found; K < 6; ++K)
      CPRI(K) = CPRI(K + 1);
    // For a list FEM, API, COEF, FUNC, SPEC, CDIR a card COEF gives found 3; the loop closes the
    // gap and the list becomes FEM, API, FUNC, SPEC, CDIR, COEF. A source already in place 6 is
    // just written back.
    CPRI(6) = TEXT;
  }
}

namespace {

//! The coefficient priority: the CPRI cards applied in input order, then the table. The
//! heading counts its lines; the rest of the section counts 15.
void priority(bool& LOGERR)
{
  summary_room(15);
  summary_heading(
    " PRIORITY OF SPECIFIED HYDRODYNAMIC COEFFICIENTS (1 IS HIGHEST):", 63, true, false);
  platform::write(SUMMARY_UNIT, PRIORITY_TEXT_FMT);

  // CPRI is a reference, so the table below shows the order left by apply_priority_cards. That
  // call must therefore stay ahead of the rows.
  const auto& CPRI = EXECTL.CPRI;
  const int NCARDS = EXECTL.CPRI_count < 6 ? EXECTL.CPRI_count : 6;
  apply_priority_cards(true, LOGERR);
  platform::write(SUMMARY_UNIT, NCARDS > 0 ? MODIFIED_FMT : NOT_MODIFIED_FMT);
  platform::write(SUMMARY_UNIT, PRIORITY_HEAD_FMT);

  // Both answers are three characters long, so that NO is left-justified in the A3 field like YES.
  auto yes = [](bool B) { return B ? "YES" : "NO "; };
  // SPEC counts as given when one of its coefficients is above 0; entries holding only -1.000 do
  // not count. The inner loop relies on the columns from SPEC_CDN to SPEC_CML being adjacent.
  bool special = false;
  for (int K = 1; K <= MEMLST.SPEC.count && !special; ++K) {
    for (int J = SPEC_CDN; J <= SPEC_CML; ++J)
      special = special || MEMLST.SPEC(K, J) > 0.0f;
  }
  const bool DRAG = given(COFTAB.CDRG);
  for (int I = 1; I <= 6; ++I) {
    const platform::FixedText<10> TYPE = CPRI(I);
    // The list runs from lowest to highest while 1 is the highest priority: place 6 gives 1 and
    // place 1 gives 6.
    const int PRIORITY = 7 - I;
    auto row = [&](std::string_view OPTION, std::string_view GIVEN) {
      const platform::FixedText<24> TEXT(OPTION); // a 24-character field, left-justified
      platform::write(SUMMARY_UNIT, PRIORITY_ROW_FMT, TEXT, TYPE, PRIORITY, GIVEN);
    };
    if (TYPE == "FEM") {
      row("INPUT INTERFACE FILE", "---");
    } else if (TYPE == "API") {
      row("API", yes(INPCNT.API_count > 0));
    } else if (TYPE == "COEF") {
      row("VERTICAL POSITION", yes(COFTAB.COEF_count > 0));
    } else if (TYPE == "FUNC") {
      // FUNC stands for three ways of giving coefficients, so it fills three rows with the same
      // priority. The last two are told apart by the CTID of the drag table.
      row("DIAMETER", yes(COFTAB.CDIA_count > 0));
      row("KC. NUMBER", yes(DRAG && COFTAB.CDRG.CTID == 2));
      row("RN. NUMBER", yes(DRAG && COFTAB.CDRG.CTID == 1));
    } else if (TYPE == "SPEC") {
      row("INDIVIDUAL", yes(special));
    } else if (TYPE == "CDIR") {
      row("DIRECTIONAL", yes(MEMLST.CDIR.count > 0));
    }
  }
  shell::LINCNT(15);
}

//! Transfer of added mass and damping; IMASS and IDAMP 0 without a MASS card.
void added_mass(bool& LOGERR)
{
  // The section counts 7 lines in all, its heading included, whatever it writes.
  platform::write(SUMMARY_UNIT, MASS_HEAD_FMT);
  if (INPCNT.MASS_count <= 0) {
    // The zeros are stored in EXECTL, so code that reads the two switches after this section finds
    // no transfer requested.
    EXECTL.IMASS = 0;
    EXECTL.IDAMP = 0;
    platform::write(SUMMARY_UNIT, MASS_NOT_FMT);
  } else {
    if (INPCNT.NDEPTH > 1)
      platform::write(SUMMARY_UNIT, SEVERAL_DEPTHS_FMT);
    switch (EXECTL.IMASS) {
    case 0:
      platform::write(SUMMARY_UNIT, MASS_NOT_FMT);
      break;
    case 1:
      platform::write(SUMMARY_UNIT, MASS_DRY_FMT);
      break;
    case 2:
      platform::write(SUMMARY_UNIT, MASS_FLOODED_FMT);
      break;
    default:
      platform::write(SUMMARY_UNIT, IMASS_FMT, EXECTL.IMASS);
      LOGERR = true;
      break;
    }
    // IDAMP is examined even when IMASS was illegal, so both errors can appear in one run.
    switch (EXECTL.IDAMP) {
    case 0:
      platform::write(SUMMARY_UNIT, DAMP_NOT_FMT);
      break;
    case 1:
      platform::write(SUMMARY_UNIT, DAMP_FMT);
      break;
    default:
      platform::write(SUMMARY_UNIT, IDAMP_FMT, EXECTL.IDAMP);
      LOGERR = true;
      break;
    }
  }
  shell::LINCNT(7);
}

// Lists and checks the air drag table, then the members with their own air drag. SHYD81 calls it
// when either was given, so each part tests its own count. The messages for a row are written
// before the row itself, and a faulty row is still listed.
void air_drag(bool& LOGERR)
{
  const int NROWS = air_drag_rows();
  summary_room(30);
  summary_heading(" AIR DRAG COEFFICIENTS:", 23, true, false);
  summary_line(12, AXES_FMT);
  if (COFTAB.CDWR_count > 0) {
    summary_line(5, CDWR_HEAD_FMT);
    const auto& T = COFTAB.CDWR;
    for (int R = 1; R <= NROWS; ++R) {
      if (T(R, CDWR_REYNOLDS) < 0.0f)
        summary_error(LOGERR, 2, NEGATIVE_RN_FMT);
      // Two neighbouring rows with the same Reynolds number would give two coefficients for one
      // abscissa. The test on R keeps the first row from being compared with a row 0.
      if (R > 1 && T(R, CDWR_REYNOLDS) == T(R - 1, CDWR_REYNOLDS))
        summary_error(LOGERR, 2, AMBIGUOUS_RN_FMT);
      // Zero is accepted for either coefficient; only values below it are errors.
      if (T(R, CDWR_CDX) < 0.0f || T(R, CDWR_CDZ) < 0.0f)
        summary_error(LOGERR, 2, NEGATIVE_CD_FMT);
      summary_line(1, CDWR_ROW_FMT, T(R, CDWR_REYNOLDS), T(R, CDWR_CDX), T(R, CDWR_CDZ));
    }
  }
  if (MEMLST.CDWN.count > 0) {
    range_list_room(RangeList::CDWN, MEMLST.CDWN.count);
    summary_line(3, CDWN_FMT);
    range_list(RangeList::CDWN, MEMLST.CDWN.count, [](int) {});
  }
  summary_line(1, BLANK_FMT);
}

} // namespace

// Runs the parts of the section in listing order and does not stop at an error: LOGERR collects
// them, so one run shows as many as possible. Besides listing, the section changes EXECTL:
// both_tables may set LINMET, priority reorders CPRI, and added_mass clears IMASS and IDAMP when
// there is no MASS card. These calls therefore cannot be dropped as mere output.
void SHYD81(bool& LOGCHK, bool& LOGERR)
{
  summary_enter(TRACE, LOGCHK);

  summary_room(14);
  summary_heading("HYDRODYNAMIC COEFFICIENTS:", 26, false, false);

  if (EXECTL.IAPI == 1)
    api_rules(LOGERR);
  if (COFTAB.COEF_count > 0)
    depth_table();
  if (COFTAB.CDIA_count > 0)
    diameter_table();
  if (given(COFTAB.CDRG))
    coefficient_table(true, LOGERR);
  if (given(COFTAB.CMAS))
    coefficient_table(false, LOGERR);
  if (given(COFTAB.CDRG) && given(COFTAB.CMAS))
    both_tables(LOGERR);

  // None of the five general sources was given. The warning then depends on whether single members
  // at least have coefficients through SPEC or CDIR.
  if (INPCNT.API_count == 0 && COFTAB.COEF_count == 0 && COFTAB.CDIA_count == 0 &&
      !given(COFTAB.CDRG) && !given(COFTAB.CMAS)) {
    if (MEMLST.SPEC.count <= 0 && MEMLST.CDIR.count <= 0)
      summary_line(3, NO_COEFFICIENTS_FMT);
    else
      summary_line(4, ONLY_SPEC_FMT);
  }

  if (EXECTL.IAPI == 1) {
    range_list_room(RangeList::APIM, MEMLST.APIM.count);
    summary_heading("DEFINITION OF SPECIAL API MEMBERS:", 45, false, false);
    if (MEMLST.APIM.count <= 0) {
      summary_line(1, NO_APIM_FMT);
    } else {
      summary_line(1, APIM_FMT);
      range_list(RangeList::APIM, MEMLST.APIM.count, [](int) {});
    }
  }
  // This stands outside the IAPI test, so a list of API members raises the error even when the API
  // rules are not in use.
  if (MEMLST.APIM.count > 0)
    summary_error(LOGERR, 2, APIM_ERROR_FMT);

  marine_growth();
  marine_growth_by_members(LOGERR);
  special_members();
  directional_members();
  priority(LOGERR);
  added_mass(LOGERR);

  if (COFTAB.CDWR_count > 0 || MEMLST.CDWN.count > 0)
    air_drag(LOGERR);

  if (INPCNT.KSCA_count > 0) {
    summary_room(7);
    summary_heading(" WAVE KINEMATICS ADJUSTMENT FACTOR:", 34, true, false);
    // The factor is listed only when there are neither SEAF nor SEAS cards; one card of either
    // kind gives the error in its place.
    if (INPCNT.SEAF_count <= 0 && INPCNT.SEAS_count <= 0)
      summary_line(1, KINSCA_FMT, SEAINP.KINSCA);
    else
      summary_error(LOGERR, 2, KSCA_ERROR_FMT);
  }

  summary_leave(TRACE, LOGERR);
}

} // namespace input
