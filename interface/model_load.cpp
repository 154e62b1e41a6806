// model_load.cpp: GEOSIN, the opening of the scratch model database and the loading of the
// hierarchy into it, and GM1207, the driver's model-reading step.
#include "interface/model_load.h"

#include <string>
#include <vector>

#include "helvik/rftab.h"
#include "input/blocks/dbgsel.h"
#include "input/blocks/exectl.h"
#include "interface/files_read.h"
#include "interface/geometry.h"
#include "interface/hierarchy.h"
#include "interface/hierarchy_checks.h"
#include "interface/model_db.h"
#include "interface/model_files.h"
#include "interface/model_references.h"
#include "interface/node_extents.h"
#include "interface/queries.h"
#include "interface/toolkit/toolkit.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/messag.h"
#include "shell/safe.h"

namespace interface {

namespace {

//! Whether GEOSIN has the database open (a second call closes it first).
struct LoadState {
  bool open = false;
};
LoadState L;

void geosin_failed(std::string_view TEXT, int STATUS)
{
  shell::MSGPUT(TEXT);
  shell::MSGSUI(STATUS);
  shell::MSGUSE(-1);
}

} // namespace

void reset_model_load()
{
  L = {};
}

void GEOSIN(std::string_view PREFIX, int ISUP, int IUNDB, int IUNFEM, int& IERR)
{
  forget_model_indexes();
  reset_node_extents(); // the database is new: every superelement comes through the reading
  reset_model_references();
  reset_files_read();
  platform::FixedText<20> ext;
  toolkit::QEFEXT("QEB", ext);
  // Built by append: GCC 12 at -O3 warns falsely (-Wrestrict, GCC bug 105329) of "R" + string.
  const std::string name = std::string("R").append(std::to_string(ISUP));
  if (L.open) { // the database of an earlier call goes first
    int in = -IUNFEM;
    int out = IUNFEM;
    int st = 0;
    helvik::SRES73(in, "FORMATTED", out, "FORMATTED", 0, st);
    in = IUNDB;
    out = IUNDB;
    helvik::SRES73(in, "HELVIK", out, "HELVIK", 0, st);
    helvik::CLOS73(1, st);
    L.open = false;
  }
  platform::FixedText<16> status("SCRATCH");
  helvik::OPEN73(IUNDB, "", name, ext.trimmed(), status);
  if (status.trimmed() == "ERROR") {
    shell::MSGPUT("ERROR FROM OPENING SCRATCH QEB FILE");
    shell::MSGUSE(-1);
    IERR = -1;
    return;
  }
  L.open = true;
  if (ISUP < 0)
    return;
  int ISTAT = 0;
  QEFHIR(" ", " ", "UPDATE", PREFIX, " ", ISUP, "NONE", IUNDB, IUNFEM, 0, ISTAT);
  if (ISTAT < 0) {
    geosin_failed("GEOSIN: Error from QEFHIR, IERR = $$$$", ISTAT);
    IERR = -1;
    return;
  }
  if (ISTAT == 0)
    return;
  // The top's file held the hierarchy: read the files of the occurrences it lists.
  select_superelement(0, ISTAT);
  std::vector<int> list(static_cast<std::size_t>(MAX_OCCURRENCES));
  int NLIST = 0;
  if (ISTAT == 0)
    QEFGLS(1, "ALL", MAX_OCCURRENCES, list, NLIST, ISTAT);
  if (ISTAT != 0) {
    geosin_failed("GEOSIN: Error from QEFGLS, IERR = $$$$", ISTAT);
    IERR = -1;
    return;
  }
  if (NLIST > 1) {
    QEFSIN(std::span<const int>(list).subspan(1),
           NLIST - 1,
           "ONE",
           "ALL",
           "KEEP",
           PREFIX,
           "FEM",
           "NONE",
           IUNDB,
           IUNFEM,
           0,
           ISTAT);
    if (ISTAT != 0) {
      geosin_failed("GEOSIN: Error from QEFSIN, IERR = $$$$", ISTAT);
      IERR = -1;
    }
  }
}

void GM1207(int& IERR)
{
  const int LIS = shell::SAFE.listing_unit();
  const input::EXECTL_Block& E = input::EXECTL;
  if (shell::print_level() >= 2) {
    platform::write(LIS, "(A)", " ");
    platform::write(LIS, "(A)", " ENTERING SUBROUTINE GM1207");
    shell::LINCNT(2);
    if (shell::print_level() >= 3) {
      platform::write(LIS,
                      "('    WITH COMMON INPUT PARAMETERS:','    IGFSAV=',I3,' ISETOP=',I3)",
                      E.IGFSAV,
                      E.ISETOP);
      shell::LINCNT(1);
    }
  }
  platform::write(LIS, "(A)", " ");
  platform::write(LIS, "(A)", " NAMES OF INPUT INTERFACE FILES READ:");
  platform::write(LIS, "(A)", " ------------------------------------");
  platform::write(LIS, "(A)", " ");
  platform::write(LIS, "(A)", " ");
  shell::LINCNT(5);
  input::DBGRST();
  input::DBGSEL(3);
  IERR = 0;
  GEOSIN(E.FMOD.trimmed(), E.ISETOP, 1, E.LDUNIT, IERR);
  list_files_read(LIS); // those read before a failure too
  if (IERR == 0)        // the hierarchy as the walk over it will load it
    check_loaded_hierarchy(IERR);
  if (IERR == 0)
    GEOSET(E.FMOD.trimmed(), 1, 1, IERR);
  if (IERR != 0) {
    shell::MSGPUT("ERROR FROM OPENING QEB MODEL DATABASES");
    shell::MSGUSE(-1);
    IERR = -1;
    return;
  }
  if (shell::print_level() >= 2) {
    platform::write(LIS, "(A)", " ");
    platform::write(LIS, "(A)", " LEAVING SUBROUTINE GM1207");
    shell::LINCNT(2);
  }
}

} // namespace interface
