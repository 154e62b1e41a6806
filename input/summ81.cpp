// summ81.cpp: the input summary driver SUMM81 and its first section, the run-control summary
// SEXE81: the title box, the execution mode with its save switches, the file usage with the
// loads-file default, the units and constants, the keyword redefinitions, the debug switches,
// the initial load-case number and the special options.
#include "input/summ81.h"

#include <string_view>

#include "input/blocks/convert.h"
#include "input/blocks/dbgsw.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "platform/recio.h"
#include "platform/text.h"

#include "input/summary.h"

namespace input {

namespace {

constexpr SummaryTrace SUMM81_TRACE{"SUMM81",
                                    "    WITH INPUT PARAMETERS:,",
                                    "    WITH OUTPUT PARAMETERS: ",
                                    3,
                                    4};
constexpr SummaryTrace SEXE81_TRACE{"SEXE81",
                                    "    WITH INPUT PARAMETERS:,",
                                    "    WITH OUTPUT PARAMETERS: ",
                                    5,
                                    6};

// clang-format off
constexpr std::string_view STARS = "********************************************************************************************";
constexpr std::string_view BOX_TOP_FMT = "(/1X,A/' *',90X,'*')";
constexpr std::string_view BOX_TITLE_FMT = "(' *',5X,18A4,13X,'*')";
constexpr std::string_view BOX_BOTTOM_FMT = "(' *',90X,'*'/1X,A)";
constexpr std::string_view HEAD_FMT = "(////' S U M M A R Y   O F   I N P U T   S P E C I F I C A T I O N S : ')";
constexpr std::string_view HEAD_CHECK_FMT = "(////' D A T A C H E C K   G I V E S   F O L L O W I N G'//' S U M M A R Y   O F   I N P U T   S P E C I F I C A T I O N S : ')";

// Program execution.
constexpr std::string_view BATCH_FMT = "('    THE PROGRAM IS USED IN BATCH MODE.'//'    THE STRUCTURE IS DEFINED ON INPUT CARDS WITH ',I3,' NODES'/'    AND ',I3,' ELEMENTS OF ',I3,' VARIOUS DIAMETER CATEGORIES.')";
constexpr std::string_view INTERFACE_FMT = "('    THE PROGRAM IS USED IN INTERFACE MODE WITH PARAMETERS:'//'    IGFSAV=',I1,'   ILFSAV=',I1,'   ISETOP=',I3)";
constexpr std::string_view IGFSAV_ZERO_FMT = "(/'    *** WARNING: THE VALUE OF IGFSAV IS SET TO ZERO'/'        GEOMETRY SAVE FILE NO LONGER AVAILABLE')";
constexpr std::string_view IGFSAV_RESTORE_FMT = "(/'    *** ERROR: NOT POSSIBLE TO RESTORE GEOMETRY'/'        GEOMETRY SAVE FILE NO LONGER AVAILABLE')";
constexpr std::string_view IGFSAV_FMT = "(/'    *** ERROR: THE VALUE OF IGFSAV IS MEANINGLESS *** ')";
constexpr std::string_view ILFSAV_FMT = "(/'    *** ERROR: THE VALUE OF ILFSAV IS MEANINGLESS *** ')";
constexpr std::string_view ISETOP_MISSING_FMT = "(/'    *** ERROR: THE VALUE OF ISETOP MUST BE SET WHEN THE GEOMETRY IS TO BE EXTRACTED FROM THE INTERFACE FILE ***')";
constexpr std::string_view ISETOP_NEGATIVE_FMT = "(/'    *** ERROR: THE VALUE OF ISETOP ',A,' =',A,' IS NO SUPERELEMENT TYPE ***')";
constexpr std::string_view ISETOP_BEYOND_FMT = "(/'    *** ERROR: THE VALUE OF ISETOP ',A,' =',A,' IS NO SUPERELEMENT TYPE: TYPES RUN FROM 1 TO',I8,' ***')";
constexpr std::string_view ISETOP_AS_READ_FMT = "('        THE VALUE IS AS READ: A SINGLE-PRECISION REAL HOLDS WHOLE NUMBERS BEYOND',I9,' ONLY ROUNDED')";
constexpr std::string_view ISETOP_IGNORED_FMT = "(/'    *** WARNING: THE VALUE OF ISETOP IS IGNORED WHEN THE GEOMETRY IS TO BE RESTORED FROM THE SAVEFILE ***')";

// File usage.
constexpr std::string_view NO_FILES_FMT = "('    BATCH MODE EXECUTION, NO EXTERNAL FILES USED.')";
constexpr std::string_view NAMES_IGNORED_FMT = "(/'    FILE NAMES SPECIFIED ON CARD TYPES FMOD/FGEO/FWAVE IGNORED. ')";
constexpr std::string_view FMOD_NAME_FMT = "('    THE NAME WHICH WILL BE USED FOR THE DEFAULT PART OF'/10X,'THE INTERFACE FILE NAMES IS: ',A40)";
constexpr std::string_view FMOD_IGNORED_FMT = "('    FILE NAME FMOD IS IGNORED WHEN THE GEOMETRY IS NOT TO BE EXTRACTED FROM THE INTERFACE FILE.')";
constexpr std::string_view NO_FMOD_FMT = "(4X,'NO DEFAULT PART OF THE INTERFACE FILE NAMES')";
constexpr std::string_view TEMPORARY_FMT = "('    GEOMETRY WILL BE STORED ON TEMPORARY FILES DURING EXECUTION. ')";
constexpr std::string_view RESTORE_DEFAULT_FMT = "('    THE GEOMETRY FILE WILL BE RESTORED FROM A SAVEFILE ON UNIT 20 WITH DEFAULT FILE NAME VKS020.')";
constexpr std::string_view FGEO_IGNORED_FMT = "(/'    GEOMETRY WILL NEITHER BE SAVED OR RESTORED FILE NAME FGEO IS IGNORED. ')";
constexpr std::string_view RESTORE_NAMED_FMT = "('    THE GEOMETRY FILE WILL BE RESTORED FROM A SAVEFILE'/'    ON UNIT 20 WITH NAME ',A40)";
constexpr std::string_view LOADS_FILES_FMT = "(4X,'THE LOADS WILL BE SAVED ON ONE FILE FOR EACH SUPERELEMENT TYPE'/4X,'THE NAME WHICH WILL BE USED FOR THE DEFAULT PART OF'/10X,'THE LOAD FILE NAMES IS: ',A40)";
constexpr std::string_view FWAV_IGNORED_FMT = "(/'    LOADS ARE NOT TO BE SAVED, FILE NAME FWAVE IS IGNORED. ')";
constexpr std::string_view SIMULATED_TEMPORARY_FMT = "('    THE SIMULATED WAVE KINEMATICS WILL BE STORED ON A TEMPORARY FILE DURING EXECUTION.')";
constexpr std::string_view SIMULATED_SAVED_FMT = "('    THE SIMULATED WAVE KINEMATICS WILL BE SAVED ON A SAVEFILE'/'    ON UNIT 24 WITH DEFAULT FILE NAME VKS024.')";

// Units.
constexpr std::string_view BASIC_UNITS_FMT = "('    THE BASIC UNITS ARE: M, KG, SEC., AND ANGLES IN DEGREES.')";
constexpr std::string_view USER_UNITS_FMT = "('    THE UNITS ARE USER DEFINED:')";
constexpr std::string_view UNITS_FMT = "(/'    *** ERROR: THE VALUE OF UNITS IS MEANINGLESS ***')";
constexpr std::string_view CONSTANTS_FMT = "('    GRAVITY                   = ',E10.4/'    WATER SPECIFIC MASS       = ',E10.4/'    WATER KINEMATIC VISCOSITY = ',E10.4/'    AIR SPECIFIC MASS         = ',E10.4/'    AIR KINEMATIC VISCOSITY   = ',E10.4)";

// Keyword redefinitions and debug switches.
constexpr std::string_view EQVL_HEAD_FMT = "('    THE FOLLOWING CARD TYPES HAVE BEEN REDEFINED WITH NEW KEYWORDS/FORMATS:'//'    DATASET   OLD KEYWORD   NEW KEYWORD   NEW FORMAT')";
constexpr std::string_view EQVL_ROW_FMT = "(10X,A52)";
constexpr std::string_view DBUG_HEAD_FMT = "('    ISUB   IPRSW   IPRSW00   IPRSW01   IPRSW02   IPRSW03')";
constexpr std::string_view DBUG_ROW_FMT = "(4X,I3,5X,I3,6X,I3,3(7X,I3))";

// Initial load-case number.
constexpr std::string_view LONO_HEAD_FMT = "(/' INITIAL LOADCASE NUMBER ON THE LOAD FILES :'/1X,A)";
constexpr std::string_view LONO_DEFAULT_FMT = "('    WILL BE THE HIGHEST LOADCASE NUMBER ON THE FEM INTERFACE FILE + 1 FOR EACH SUPERELEMENT TYPE')";
constexpr std::string_view LONO_USER_FMT = "('    IS USER DEFINED =',I8,' FOR ALL SUPERELEMENT TYPES')";
constexpr std::string_view LONO_FMT = "(/' *** ERROR: THE INITIAL LOADCASE NUMBER = ',I8,'   MUST BE GREATER THAN ZERO ')";

// Special options.
constexpr std::string_view OPTI_HEAD_FMT = "(/' SPECIAL OPTIONS INTENDED FOR COMPARATIVE STUDIES:'/A//)";
constexpr std::string_view OPTION1_FMT = "(/' (1)  ABSOLUTE VALUE OF VELOCITY USED IN DRAG FORMULA IN STEAD OF NORMAL VELOCITY ')";
constexpr std::string_view OPTION1_ERROR_FMT = "(/' *** ERROR: OPTION (1) IS ONLY AVAILABLE FOR ANALYSIS'/' IN THE TIME DOMAIN')";
constexpr std::string_view OPTION2_FMT = "(/' (2)  ADDED MASS IS CALCULATED WITH AN ADDED MASS COEFFICIENT OF  1.0 '/'      ( WHICH CORRESPONDS TO  CM = 2.0  FOR ALL MEMBERS )'/'      INDEPENDENT OF THE  CM  GIVEN FOR FORCE CALCULATION')";
constexpr std::string_view OPTION3_FMT = "(/' (3)  GLOBAL RESPONSE INTERFACE FILE IS REQUESTED')";
constexpr std::string_view OPTION3_ERROR_FMT = "(/' *** ERROR: OPTION (3) IS ONLY AVAILABLE FOR ANALYSIS'/' IN THE FREQUENCY DOMAIN')";
constexpr std::string_view OPTION4_FMT = "(/' (4)  FORCES ARE CALCULATED ACCORDING TO MAC-CAMY AND FUCHS'/'      FOR VERTICAL MEMBERS WHERE  CM  IS SPECIFIED AS ZERO')";
constexpr std::string_view OPTION4_PHASE_FMT = "('      = 2 THE FORCE IS IN PHASE WITH WAVE PARTICLE ACCELERATION')";
constexpr std::string_view OPTION4_COMPUTED_FMT = "('      = 1 THE COMPUTED PHASE ANGLES ARE USED')";
constexpr std::string_view OPTION4_ERROR_FMT = "(/' *** ERROR: OPTION (4) IS ONLY AVAILABLE FOR ANALYSIS'/' IN THE FREQUENCY DOMAIN')";
constexpr std::string_view OPTION5_FMT = "(/' (5)  WAVE KINEMATICS ARE WRITTEN TO LOAD FILE')";
constexpr std::string_view OPTION6_FMT = "(/' (6)  BUOYANCY CALCULATED WITH NON-HORIZONTAL WATERPLANE')";
constexpr std::string_view OPTION7_FMT = "(/' (7)  BUOYANCY OF STEEL  N O T  INCLUDED FOR FLOODED MEMBERS')";
constexpr std::string_view OPTION8_FMT = "(/' (8)  ACTUAL ENDS OF MEMBER IS USED AS END NODES, I.E. DO NOT TAKE ECCENTRICITIES INTO ACCOUNT')";
constexpr std::string_view OPTION9_FMT = "(/' (9)  SPECIAL MEMBER LOADS DEBUG PRINT (FOR API) SET TO ',I8)";
constexpr std::string_view OPTION10_FMT = "(/' (10)  RELAX LIMITATIONS WRT. BREAKING WAVE HEIGHT AND PERIOD ',I8)";
// clang-format on

constexpr std::string_view OPTI_UNDERLINE = "--------------------------------------------------";

//! The title box of the TITL cards: n title lines and 5 lines of frame.
void title_box()
{
  const int N = EXECTL.TITL_count;
  summary_line(3, BOX_TOP_FMT, STARS);
  for (int I = 1; I <= N && I <= EXECTL.TITLE.extent1(); ++I) {
    // The first 72 characters: words 1 .. 18 of the line.
    std::array<platform::FixedText<4>, 18> WORDS;
    for (int W = 1; W <= 18; ++W)
      WORDS[static_cast<std::size_t>(W - 1)] = EXECTL.TITLE(I, W);
    summary_line(1, BOX_TITLE_FMT, std::span<const platform::FixedText<4>>(WORDS));
  }
  summary_line(2, BOX_BOTTOM_FMT, STARS);
}

//! Execution mode: batch mode with the card counts, or interface mode with its three save
//! switches and their checks. IGFSAV 1 becomes 0.
void program_execution(bool& LOGERR)
{
  summary_heading(" PROGRAM EXECUTION:", 18);
  if (EXECTL.IMODE == 0) {
    summary_line(4, BATCH_FMT, GEOINP.NODE_count, GEOINP.MEMB_count, GEOINP.DIAM_count);
    return;
  }
  summary_line(3, INTERFACE_FMT, EXECTL.IGFSAV, EXECTL.ILFSAV, EXECTL.ISETOP);
  if (EXECTL.IGFSAV == 1) {
    summary_line(3, IGFSAV_ZERO_FMT);
    EXECTL.IGFSAV = 0;
  } else if (EXECTL.IGFSAV == 2) {
    summary_error(LOGERR, 3, IGFSAV_RESTORE_FMT);
  } else if (EXECTL.IGFSAV != 0) {
    summary_error(LOGERR, 2, IGFSAV_FMT);
  }
  if (EXECTL.ILFSAV != 0 && EXECTL.ILFSAV != 1)
    summary_error(LOGERR, 2, ILFSAV_FMT);
  if (EXECTL.ISETOP < 0 || EXECTL.ISETOP > SUPERELEMENT_TYPE_LIMIT)
    top_superelement_guard(LOGERR);
  else if (EXECTL.IGFSAV <= 1 && EXECTL.ISETOP == 0)
    summary_error(LOGERR, 2, ISETOP_MISSING_FMT);
  else if (EXECTL.IGFSAV >= 2 && EXECTL.ISETOP > 0)
    summary_line(2, ISETOP_IGNORED_FMT);
}

//! File usage: the model-file prefix, the geometry files, the loads files (the FMOD name for
//! them when no FWAV card was given) and the simulated-kinematics files.
void file_usage()
{
  summary_heading(" FILE USEAGE:", 12);
  if (EXECTL.IMODE == 0) {
    summary_line(1, NO_FILES_FMT);
    if (INPCNT.FMOD_count > 0 || INPCNT.FGEO_count > 0 || INPCNT.FWAV_count > 0)
      summary_line(2, NAMES_IGNORED_FMT);
    return;
  }
  const bool EXTRACTED = EXECTL.IGFSAV <= 1 && EXECTL.ISETOP > 0;
  if (INPCNT.FMOD_count > 0) {
    if (EXTRACTED)
      summary_line(2, FMOD_NAME_FMT, EXECTL.FMOD);
    else
      summary_line(1, FMOD_IGNORED_FMT);
  } else if (EXTRACTED) {
    summary_line(1, NO_FMOD_FMT);
  }

  summary_line(1, TEMPORARY_FMT);

  if (INPCNT.FGEO_count == 0) {
    if (EXECTL.IGFSAV == 2)
      summary_line(1, RESTORE_DEFAULT_FMT);
  } else if (EXECTL.IGFSAV == 0) {
    summary_line(2, FGEO_IGNORED_FMT);
  } else if (EXECTL.IGFSAV == 2) {
    summary_line(2, RESTORE_NAMED_FMT, EXECTL.FGEO);
  }

  if (INPCNT.FWAV_count == 0) {
    if (EXECTL.ILFSAV == 1) {
      EXECTL.FWAV = EXECTL.FMOD;
      summary_line(3, LOADS_FILES_FMT, EXECTL.FWAV);
    }
  } else if (EXECTL.ILFSAV == 0) {
    summary_line(2, FWAV_IGNORED_FMT);
  } else if (EXECTL.ILFSAV == 1) {
    summary_line(3, LOADS_FILES_FMT, EXECTL.FWAV);
  }

  if (INPCNT.SEAS_count > 0) {
    if (EXECTL.ISFSAV < 4)
      summary_line(1, SIMULATED_TEMPORARY_FMT);
    if (EXECTL.ISFSAV == 1 || EXECTL.ISFSAV == 3)
      summary_line(2, SIMULATED_SAVED_FMT);
  }
}

//! Units and the physical constants.
void units(bool& LOGERR)
{
  summary_heading(" UNITS:", 6);
  const int SWITCH = units_switch(EXECTL.UNITS);
  if (SWITCH == 0) {
    summary_line(1, BASIC_UNITS_FMT);
  } else if (SWITCH == 1) {
    summary_line(1, USER_UNITS_FMT);
  } else {
    summary_error(LOGERR, 2, UNITS_FMT);
    return;
  }
  summary_line(5, CONSTANTS_FMT, EXECTL.GRAV, EXECTL.RHOW, EXECTL.VISW, EXECTL.RHOA, EXECTL.VISA);
}

void keyword_redefinitions()
{
  if (DBGSW.EQVL_count <= 0)
    return;
  summary_heading(" KEYWORD/FORMAT REDEFINITION:", 28);
  summary_line(3, EQVL_HEAD_FMT);
  for (int K = 1; K <= DBGSW.EQVL_count && K <= DBGSW.EQVL.size(); ++K)
    summary_line(1, EQVL_ROW_FMT, DBGSW.EQVL(K));
}

void debug_switches()
{
  if (DBGSW.NDBUG <= 0)
    return;
  summary_heading(" DEBUGGING PRINTSWITCHES:   (FOR MAINTENANCE PURPOSES)", 24);
  summary_line(1, DBUG_HEAD_FMT);
  for (int K = 1; K <= DBGSW.NDBUG && K <= DBGSW.DBGTAB.extent1(); ++K) {
    summary_line(1,
                 DBUG_ROW_FMT,
                 int_of(DBGSW.DBGTAB(K, DBGTAB_ISUB)),
                 int_of(DBGSW.DBGTAB(K, DBGTAB_IPRSW)),
                 int_of(DBGSW.DBGTAB(K, DBGTAB_IPRSW00)),
                 int_of(DBGSW.DBGTAB(K, DBGTAB_IPRSW01)),
                 int_of(DBGSW.DBGTAB(K, DBGTAB_IPRSW02)),
                 int_of(DBGSW.DBGTAB(K, DBGTAB_IPRSW03)));
  }
}

//! The initial load-case number: LONO 0 without a LONO card.
void initial_load_case(bool& LOGERR)
{
  summary_room(3);
  summary_line(3, LONO_HEAD_FMT, std::string_view(OPTI_UNDERLINE).substr(0, 42));
  if (INPCNT.LONO_count <= 0)
    EXECTL.LONO = 0;
  if (EXECTL.LONO == 0)
    summary_line(1, LONO_DEFAULT_FMT);
  else if (EXECTL.LONO > 0)
    summary_line(1, LONO_USER_FMT, EXECTL.LONO);
  else
    summary_error(LOGERR, 2, LONO_FMT, EXECTL.LONO);
}

//! The special options 1 .. 10 that are not 0, with the analysis type that each needs.
void special_options(bool& LOGERR)
{
  if (INPCNT.OPTI_count <= 0)
    return;
  summary_room(5);
  summary_line(5, OPTI_HEAD_FMT, OPTI_UNDERLINE);
  const int LOADFS = EXECTL.LOADFS;
  for (int K = OPT_ABSOLUTE_VELOCITY; K <= OPT_RELAXED_BREAKING; ++K) {
    const int VALUE = INPCNT.IOPT(K);
    if (VALUE == 0)
      continue;
    switch (K) {
    case OPT_ABSOLUTE_VELOCITY:
      summary_line(2, OPTION1_FMT);
      if (LOADFS != 1 && LOADFS != 3)
        summary_error(LOGERR, 3, OPTION1_ERROR_FMT);
      break;
    case OPT_UNIT_ADDED_MASS:
      summary_line(4, OPTION2_FMT);
      break;
    case OPT_GLOBAL_RESPONSE_FILE:
      summary_line(2, OPTION3_FMT);
      if (LOADFS != 2)
        summary_error(LOGERR, 3, OPTION3_ERROR_FMT);
      break;
    case OPT_MACCAMY_FUCHS:
      summary_line(3, OPTION4_FMT);
      summary_line(1, VALUE == 2 ? OPTION4_PHASE_FMT : OPTION4_COMPUTED_FMT);
      if (LOADFS != 2)
        summary_error(LOGERR, 3, OPTION4_ERROR_FMT);
      break;
    case OPT_KINEMATICS_RECORDS:
      summary_line(2, OPTION5_FMT);
      break;
    case OPT_SLOPED_WATER_PLANE:
      summary_line(2, OPTION6_FMT);
      break;
    case OPT_NO_STEEL_BUOYANCY:
      summary_line(2, OPTION7_FMT);
      break;
    case OPT_ENDS_AT_NODES:
      summary_line(2, OPTION8_FMT);
      break;
    case OPT_API_DEBUG_PRINT:
      summary_line(2, OPTION9_FMT, VALUE);
      break;
    case OPT_RELAXED_BREAKING:
      summary_line(2, OPTION10_FMT, VALUE);
      break;
    }
  }
}

} // namespace

void run_control_write_backs()
{
  if (EXECTL.IMODE != 0) {
    if (EXECTL.IGFSAV == 1)
      EXECTL.IGFSAV = 0;
    if (INPCNT.FWAV_count == 0 && EXECTL.ILFSAV == 1)
      EXECTL.FWAV = EXECTL.FMOD;
  }
  if (INPCNT.LONO_count <= 0)
    EXECTL.LONO = 0;
}

void top_superelement_guard(bool& LOGERR)
{
  if (EXECTL.IMODE == 0)
    return;
  const std::string_view GIVEN_ON =
    EXECTL.exec_record ? "IN RECORD EXEC (VALUE 1)" : "ON CARD TYPE MODE";
  if (EXECTL.ISETOP < 0)
    summary_error(LOGERR, 2, ISETOP_NEGATIVE_FMT, GIVEN_ON, whole_as_given(EXECTL.ISETOP_given));
  else if (EXECTL.ISETOP > SUPERELEMENT_TYPE_LIMIT) {
    summary_error(LOGERR,
                  2,
                  ISETOP_BEYOND_FMT,
                  GIVEN_ON,
                  whole_as_given(EXECTL.ISETOP_given),
                  SUPERELEMENT_TYPE_LIMIT);
    // The value quoted is the card's (record's) real, which may have been written otherwise:
    // 16777217 reads as 16777216.
    if (EXECTL.ISETOP_given >= static_cast<float>(WHOLE_IN_A_WORD))
      summary_line(1, ISETOP_AS_READ_FMT, WHOLE_IN_A_WORD);
  }
}

void SUMM81(bool& LOGCHK, bool& LOGERR)
{
  summary_enter(SUMM81_TRACE, LOGCHK);
  SEXE81(LOGCHK, LOGERR);
  SGEO81(LOGCHK, LOGERR);
  SHYD81(LOGCHK, LOGERR);
  SLOA81(LOGCHK, LOGERR);
  value_guards(LOGERR);
  summary_leave(SUMM81_TRACE, LOGERR);
}

void SEXE81(bool& LOGCHK, bool& LOGERR)
{
  summary_enter(SEXE81_TRACE, LOGCHK);

  summary_new_page();
  if (EXECTL.TITL_count > 0)
    title_box();
  if (LOGCHK)
    summary_line(7, HEAD_CHECK_FMT);
  else
    summary_line(5, HEAD_FMT);

  program_execution(LOGERR);
  file_usage();
  units(LOGERR);
  keyword_redefinitions();
  debug_switches();
  initial_load_case(LOGERR);
  special_options(LOGERR);

  summary_leave(SEXE81_TRACE, LOGERR);
}

} // namespace input
