// driv93.cpp: the analysis driver and its stages. Every closing block first asks the page for
// its room and then counts its lines; the trace lines are not counted.
#include "shell/driver/driv93.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "diffraction/tank_field.h"
#include "input/blocks/convert.h"
#include "input/blocks/dbgsel.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "input/gprp81.h"
#include "input/inpr81.h"
#include "input/seaprep.h"
#include "input/sprd81.h"
#include "input/sprf81.h"
#include "input/sprs81.h"
#include "input/summary.h"
#include "input/superelement_types.h"
#include "interface/admin_file.h"
#include "interface/database_open.h"
#include "interface/geometry.h"
#include "interface/model_load.h"
#include "interface/model_references.h"
#include "loads/blocks/load_stage.h"
#include "loads/response_files.h"
#include "loads/stages.h"
#include "platform/recio.h"
#include "shell/exitrc.h"
#include "shell/lispag.h"
#include "shell/listing.h"
#include "shell/messag.h"
#include "shell/non_finite.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "simulation/grid_reader.h"
#include "simulation/seaf83.h"
#include "simulation/setup.h"
#include "simulation/surface_origin.h"
#include "vks/mdfile.h"
#include "vks/timing.h"
#include "waves/kinematics_listing.h"
#include "waves/sead83.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"

namespace shell {

namespace {

// clang-format off
constexpr std::string_view INPUT_ERRORS_FMT = "(///' I N P U T   E R R O R S   D E T E C T E D ')";
constexpr std::string_view DATA_CHECK_FMT = "(///' E N D   O F   D A T A   C H E C K ')";
constexpr std::string_view CPU_TIME_FMT = "(///' CPU TIME CONSUMPTION: ',G10.4)";
constexpr std::string_view NORMAL_END_FMT = "(///' P R O G R A M   N O R M A L   E N D ')";
constexpr std::string_view ABORT_FMT = "(///' E X E C U T I O N   E R R O R S   D E T E C T E D '/ /' P R O G R A M   A B O R T ')";
constexpr std::string_view DEPTH_BOX_FMT = "(///43X,'*******************************************'/43X,'*   W A T E R   D E P T H :',F12.3,'   *'/43X,'*******************************************'/)";

constexpr std::string_view ERROR_INPT93_FMT = "(/' *** ERROR RETURN FROM INPT93'/'     ERROR FLAG = ',I5)";
constexpr std::string_view ERROR_DRIV93_FMT = "(/' *** ERROR RETURN FROM DRIV93'/'     ERROR FLAG = ',I5)";

constexpr std::string_view ENTER_WAVE93_FMT = "(/' ENTERING SUBROUTINE WAVE93')";
constexpr std::string_view INPUT_WAVE93_FMT = "('    WITH COMMON INPUT PARAMETERS:'/'    IMODE=',I10,' LOADFS=',I10)";
constexpr std::string_view ERROR_WAVE93_FMT = "(/' *** ERROR RETURN FROM WAVE93'/'     ERROR FLAG = ',I5)";
constexpr std::string_view LEAVE_WAVE93_FMT = "(/' LEAVING SUBROUTINE WAVE93')";

constexpr std::string_view ENTER_LOAD94_FMT = "(/' ENTERING SUBROUTINE LOAD94')";
constexpr std::string_view INPUT_LOAD94_FMT = "('    WITH COMMON INPUT PARAMETERS:'/'    IMODE=',I3,' ILFSAV=',I3,' LOADFS=',I2,' LFILE=',I2,' NCOND=',I5)";
constexpr std::string_view HEADING_LOAD94_FMT = "(/' W A V E / C U R R E N T   L O A D I N G :')";
constexpr std::string_view SURFACE_STOP_FMT = "(/' RUN STOPPED AFTER HAVING GENERATED SURFACE'/' ELEVATION ON FILE UNIT NUMBER 7')";
constexpr std::string_view SURFACE_END_FMT = "(///' P R O G R A M   N O R M A L   E N D')";
constexpr std::string_view ERROR_LOAD94_FMT = "(/' *** ERROR RETURN FROM LOAD94'/'     ERROR FLAG = ',I5)";
constexpr std::string_view COUNTERS_LOAD94_FMT = "('    NTYPE=',I5,' NWCD3=',I10,' NWMDL=',I10)";
constexpr std::string_view LEAVE_LOAD94_FMT = "(/' LEAVING SUBROUTINE LOAD94')";
constexpr std::string_view OUTPUT_LOAD94_FMT = "('    WITH OUTPUT PARAMETER:'/'    IERR = ',I5/'    AND COMMON OUTPUT PARAMETERS:')";
// clang-format on

constexpr int SIMULATION_FILE = 5; // data file of the simulated kinematics
constexpr int NODE_LOAD_FILE = 4;
constexpr int HISTORY_FILE = 7;
// TimeStep below this selects the grid simulation.
constexpr float GRID_TIME_STEP = 0.000001f;

// A closing block: room for its lines, the lines, then the count.
template<class... A>
void closing_block(int NLINES, std::string_view FMT, const A&... a)
{
  LINCNT(-NLINES);
  platform::write(listing(), FMT, a...);
  LINCNT(NLINES);
}

void write_depth_box(float DEPTH)
{
  platform::write(listing(), DEPTH_BOX_FMT, DEPTH);
}

// The exit trace of LOAD94: its leaving line, and from print level 4 on its status and counters.
void load94_exit_trace(int IERR)
{
  const int level = shell::print_level();
  if (level < 2)
    return;
  platform::write(listing(), LEAVE_LOAD94_FMT);
  if (level >= 4) {
    platform::write(listing(), OUTPUT_LOAD94_FMT, IERR);
    platform::write(listing(),
                    COUNTERS_LOAD94_FMT,
                    input::GEOINP.NTYPE,
                    loads::load_stage.NWCD3,
                    loads::load_stage.NWMDL);
  }
}

// The error return of LOAD94: the flag, the error lines and the counters, then the exit trace.
void load94_error(int& IERR)
{
  IERR = -1;
  platform::write(listing(), ERROR_LOAD94_FMT, IERR);
  LINCNT(3);
  platform::write(listing(),
                  COUNTERS_LOAD94_FMT,
                  input::GEOINP.NTYPE,
                  loads::load_stage.NWCD3,
                  loads::load_stage.NWMDL);
  LINCNT(1);
  load94_exit_trace(IERR);
}

// The error return FMT of a stage that has computed a real that is not finite, after the error
// that says so and where it stands. False when every real listed so far was finite.
bool non_finite_return(std::string_view FMT)
{
  if (!list_non_finite_error_once())
    return false;
  LINCNT(-3);
  platform::write(listing(), FMT, -1);
  LINCNT(3);
  return true;
}

// The first pass's summaries and result files. False when one of them failed.
bool first_pass_outputs(int& IERR)
{
  loads::SUML84(IERR);
  if (IERR < 0)
    return false;
  if (input::EXECTL.LOADFS == 3) {
    loads::HISLOA(IERR);
    if (IERR < 0)
      return false;
  }
  if (input::INPCNT.IOPT(input::OPT_GLOBAL_RESPONSE_FILE) == 1)
    loads::GF1207(IERR);
  else if (input::INPCNT.IOPT(input::OPT_GLOBAL_RESPONSE_FILE) > 1)
    loads::GRWHYD(IERR);
  return IERR >= 0;
}

// The model read from its files against the mudplane: the extent in global z of the nodes of
// every occurrence, from the extents the reading kept. When no part lies above the mudplane (a
// model-file job with MUDP 50 over a structure from -100 to 10 had every load 0 and ended
// normally), the error that names the mudplane elevation and the extent, and IERR -1; otherwise
// IERR as it came. A structure on cards is checked after its node check (GPRP81).
void model_mudplane_check(int& IERR)
{
  float ZMIN = 0.0f;
  float ZMAX = 0.0f;
  interface::model_z_extent(ZMIN, ZMAX);
  bool LOGERR = false;
  if (ZMIN <= ZMAX && input::structure_below_mudplane(ZMIN, ZMAX, LOGERR))
    IERR = -1;
}

// The member and SELI cards against the model's superelements, once the model is read: a card
// naming a type no superelement with elements has (a model-file job of type 1 with ELIM cards of
// type 2, or with SELI 5, ended normally with every load as without them), or an index no
// occurrence of its type has, is refused, each with its card type, and IERR becomes -1;
// otherwise IERR stays as it came. A structure on cards is checked with the input (its one
// superelement is type 0, index 1).
void model_type_check(int& IERR)
{
  int NTYPES = 0;
  interface::GEONTY(NTYPES);
  std::vector<input::SuperelementType> TYPES;
  for (int ITYPIX = 1; ITYPIX <= NTYPES; ++ITYPIX)
    TYPES.push_back({interface::type_number(ITYPIX), interface::occurrence_count(ITYPIX)});
  bool LOGERR = false;
  if (input::unknown_superelements(TYPES, false, LOGERR))
    IERR = -1;
}

// The file system and the model before the depths: the model databases and the model when it
// comes from interface files; the file system alone for a time-domain analysis of a structure on
// cards, which keeps its load histories (and a grid simulation its kinematics) on the file
// system's data files as an interface-mode run does. False when a step failed.
bool open_file_system_and_model(int& IERR)
{
  if (input::EXECTL.IMODE > 0) {
    input::DBGRST();
    input::DBGSEL(2);
    interface::OPNVKS(IERR);
    if (IERR < 0)
      return false;
    input::DBGRST();
    input::DBGSEL(3);
    interface::GM1207(IERR);
    // Every number one record gives for another that the load stage uses must be held by a
    // record: a record swallowed by a short one before it (its header counting the following
    // lines) once left a node without coordinates (a system error in GEONOD) or a beam without
    // its section (every load 0, no message).
    if (IERR >= 0)
      interface::check_model_references(IERR);
    if (IERR >= 0)
      model_mudplane_check(IERR);
    if (IERR >= 0)
      model_type_check(IERR);
    return IERR >= 0;
  }
  if (input::EXECTL.LOADFS == 3) {
    input::DBGRST();
    input::DBGSEL(2);
    interface::OPNVKS(IERR);
    return IERR >= 0;
  }
  return true;
}

} // namespace

void DRIV93(int& ISTAT)
{
  ISTAT = EXIT_NORMAL;
  diffraction::install_tank_field(); // the tank's diffracted field for the kinematics queries
  int IERR = 0;
  float CLOCK0 = 0.0f;
  float CPU0 = 0.0f;
  float CHAN0 = 0.0f;
  vks::TIMS00(CLOCK0, CPU0, CHAN0, 0);

  int NSTARS = 5;
  int MSTARU = 3;
  MESSAG(shell::SAFE.listing_unit(), NSTARS, MSTARU);

  input::DBGRST();
  input::DBGSEL(1);
  bool CHKONL = false;
  bool INPERR = false;
  INPT93(CHKONL, INPERR);
  if (INPERR) {
    list_non_finite_error_once(); // beside the input errors, whose end it keeps
    closing_block(4, INPUT_ERRORS_FMT);
    ISTAT = EXIT_INPUT_ERRORS;
    if (CHKONL)
      closing_block(4, DATA_CHECK_FMT);
    return;
  }
  // A data check or a run ends here with execution errors when the input stage has listed a
  // real that was not finite (as asterisks).
  bool failed = non_finite_return(ERROR_INPT93_FMT);
  if (CHKONL && !failed) {
    closing_block(4, DATA_CHECK_FMT);
    return;
  }

  if (!failed)
    failed = !open_file_system_and_model(IERR);

  if (!failed) {
    // Section 4 once: the set-up and wave stage of later depths run at the level of section 5.
    input::DBGRST();
    input::DBGSEL(4);
    const int NDEPTH = input::INPCNT.NDEPTH;
    const int last = std::min(NDEPTH, input::SEAINP.DPTH.size()); // the depth list holds no more
    for (int IDEPTH = 1; IDEPTH <= last; ++IDEPTH) {
      input::SEATAB.IDEPTH = IDEPTH;
      input::SEATAB.DEPTH = input::SEAINP.DPTH(IDEPTH);
      DEPT93(IERR);
      if (IERR < 0) {
        failed = true;
        break;
      }
      LINCNT(NEW_PAGE);
      write_depth_box(input::SEATAB.DEPTH);
      LINCNT(7);
      WAVE93(IERR);
      if (IERR < 0) {
        failed = true;
        break;
      }
      input::DBGRST();
      input::DBGSEL(5);
      LOAD94(IERR);
      if (IERR < 0) {
        failed = true;
        break;
      }
    }
  }

  end_of_analysis(failed, IERR, CPU0, ISTAT);
}

void end_of_analysis(bool FAILED, int IERR, float CPU0, int& ISTAT)
{
  // The last net: no run that has listed a real that was not finite ends normally.
  if (!FAILED)
    FAILED = non_finite_return(ERROR_DRIV93_FMT);
  if (!FAILED) {
    vks::MACL02(0);
    float CLOCK1 = 0.0f;
    float CPU1 = 0.0f;
    float CHAN1 = 0.0f;
    vks::TIMS00(CLOCK1, CPU1, CHAN1, 0);
    closing_block(4, CPU_TIME_FMT, CPU1 - CPU0);
    closing_block(4, NORMAL_END_FMT);
    if (IERR >= 0)
      return;
  }
  closing_block(6, ABORT_FMT);
  ISTAT = EXIT_EXECUTION_ERRORS;
}

void INPT93(bool& CHKONL, bool& INPERR)
{
  CHKONL = false;
  INPERR = false;
  int status = 0;
  input::INPR81(CHKONL, status);
  if (status < 0) {
    INPERR = true;
    return;
  }
  if (input::EXECTL.IMODE == 0) {
    input::GPRP81(CHKONL, status);
    if (status < 0) {
      INPERR = true;
      return;
    }
  }
  switch (input::EXECTL.LOADFS) {
  case 1:
    input::SPRD81(status);
    break;
  case 2:
    input::SPRF81(status);
    break;
  case 3:
    if (input::INPCNT.SEAS_count > 0)
      input::SPRS81(status);
    break;
  default:
    break;
  }
  // The load cases are counted: their numbers from a LONO card must fit the loads files.
  if (status >= 0)
    input::load_case_number_check(status);
  if (status < 0)
    INPERR = true;
}

void DEPT93(int& IERR)
{
  IERR = 0;
  const int IDEPTH = input::SEATAB.IDEPTH;
  if (IDEPTH <= 1)
    return;
  auto& EXECTL = input::EXECTL;
  auto& SEATAB = input::SEATAB;
  if (IDEPTH == 2) {
    EXECTL.IMASS = 0; // added mass and drag damping belong to the first depth only
    EXECTL.IDAMP = 0;
  }
  if (EXECTL.LOADFS == 1) {
    SEATAB.NSTAT = SEATAB.NSTAT_saved;
    const int nsea = std::min(input::SEAINP.SEA_count, SEATAB.SEAST.extent1());
    for (int i = 1; i <= nsea; ++i) {
      for (int j = input::SEAST_PHASE_UNIT; j <= input::SEAST_STEPS; ++j)
        SEATAB.SEAST(i, j) =
          SEATAB.SEAST(i, input::SEAST_SAVED_PHASE_UNIT + j - input::SEAST_PHASE_UNIT);
    }
    // The NewWave set-up leaves the zero-crossing period in WAVE_PERIOD and the peak period it
    // started from in WAVE_INPUT_PERIOD: every depth starts again from the peak period (left alone,
    // the second depth would take Tz for Tp, the third 0.78 Tz, and so on).
    const int nwave = std::min(SEATAB.NWAVE, SEATAB.WAVE.extent1());
    for (int i = 1; i <= nwave; ++i) {
      if (input::nint_of(SEATAB.WAVE(i, input::WAVE_THEORY)) == waves::NEWWAVE &&
          SEATAB.WAVE(i, input::WAVE_INPUT_PERIOD) > 0.0f)
        SEATAB.WAVE(i, input::WAVE_PERIOD) = SEATAB.WAVE(i, input::WAVE_INPUT_PERIOD);
    }
  }
  if (EXECTL.IAPI == 1 && EXECTL.IAPDOP == 0) {
    // The previous depth's set-up left the apparent period in WAVE_PERIOD.
    const int nwave = std::min(SEATAB.NWAVE, SEATAB.WAVE.extent1());
    for (int i = 1; i <= nwave; ++i) {
      if (input::nint_of(SEATAB.WAVE(i, input::WAVE_CURRENT)) > 0)
        SEATAB.WAVE(i, input::WAVE_PERIOD) = SEATAB.WAVE(i, input::WAVE_INPUT_PERIOD);
    }
  }
}

void WAVE93(int& IERR)
{
  const auto& EXECTL = input::EXECTL;
  const int level = shell::print_level();
  if (level >= 2)
    platform::write(listing(), ENTER_WAVE93_FMT);
  if (level >= 3)
    platform::write(listing(), INPUT_WAVE93_FMT, EXECTL.IMODE, EXECTL.LOADFS);

  switch (EXECTL.LOADFS) {
  case 1:
    waves::SEAD83(IERR);
    break;
  case 2:
    simulation::SEAF83(IERR);
    break;
  case 3:
    if (input::INPCNT.SEAS_count > 0) {
      if (input::SEATAB.WAVGEN(input::WAVGEN_TIME_STEP) < GRID_TIME_STEP)
        simulation::SEAS83(IERR);
      else
        simulation::SEASDS(IERR);
    }
    break;
  default: // no sea state given: nothing to set up
    break;
  }

  if (IERR >= 0 && list_non_finite_error_once())
    IERR = -1;
  if (IERR < 0) {
    IERR = -1;
    platform::write(listing(), ERROR_WAVE93_FMT, IERR);
    LINCNT(3);
  }
  if (level >= 2)
    platform::write(listing(), LEAVE_WAVE93_FMT);
}

void LOAD94(int& IERR)
{
  auto& EXECTL = input::EXECTL;
  loads::load_stage.IFLOAD = NODE_LOAD_FILE;
  loads::load_stage.history_file = HISTORY_FILE;
  waves::WAVSTA.KINFAC = 1.0f;
  loads::load_stage.NWCD3 = 0;
  loads::load_stage.NWMDL = 0;

  LINCNT(NEW_PAGE);
  const int level = shell::print_level();
  if (level >= 2)
    platform::write(listing(), ENTER_LOAD94_FMT);
  if (level >= 3)
    platform::write(listing(),
                    INPUT_LOAD94_FMT,
                    EXECTL.IMODE,
                    EXECTL.ILFSAV,
                    EXECTL.LOADFS,
                    0,
                    input::GEOINP.NCOND);
  platform::write(listing(), HEADING_LOAD94_FMT);
  LINCNT(2);

  if (EXECTL.IMODE > 0) {
    interface::GEONTY(input::GEOINP.NTYPE);
    if (shell::SAFE.error_flag() < 0)
      return load94_error(IERR);
  }

  if (EXECTL.LOADFS == 3) {
    simulation::SETSIM(SIMULATION_FILE, IERR);
    if (IERR < 0)
      return load94_error(IERR);
    const int LOACON = waves::WAVSTA.LOACON;
    if (LOACON >= 2) {
      simulation::SURORG(IERR);
      if (IERR < 0)
        return load94_error(IERR);
    }
    if (LOACON == 2) {
      if (list_non_finite_error_once())
        return load94_error(IERR);
      LINCNT(3);
      platform::write(listing(), SURFACE_STOP_FMT);
      LINCNT(4);
      platform::write(listing(), SURFACE_END_FMT);
      EXITRC(0); // the run ends here, without the run stop
    }
  }

  for (int pass = 1; pass <= 2; ++pass) {
    EXECTL.IWRLOD = EXECTL.ILFSAV > 0 && (pass == 2 || EXECTL.ISECND == 0) ? 1 : 0;
    EXECTL.IFPASS = pass == 1 ? 1 : 0;
    // Each step that lists results is followed by the check that none was listed that is not
    // finite: the loads of a pass come before its summaries, the summaries before the second
    // pass and the administrative-data file.
    loads::SLOA84(IERR);
    if (IERR < 0 || list_non_finite_error_once())
      return load94_error(IERR);
    if (input::GEOINP.NCOND > 0) {
      loads::NOTAVL84(IERR);
      if (IERR < 0 || list_non_finite_error_once())
        return load94_error(IERR);
    }
    if (pass == 2)
      break;
    if (!first_pass_outputs(IERR) || list_non_finite_error_once())
      return load94_error(IERR);
    if (EXECTL.ISECND != 1)
      break;
    loads::PHAS84(IERR);
    if (IERR < 0 || list_non_finite_error_once())
      return load94_error(IERR);
  }

  if (EXECTL.ILFSAV > 0) {
    interface::TORINP(IERR);
    if (IERR < 0 || list_non_finite_error_once())
      return load94_error(IERR);
  }
  waves::KPRI84(IERR);
  if (IERR < 0 || list_non_finite_error_once())
    return load94_error(IERR);
  load94_exit_trace(IERR);
}

} // namespace shell
