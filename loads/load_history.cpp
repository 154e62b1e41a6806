// load_history.cpp: the history area of a time-domain load pass reserved on its MD-file.
#include "loads/load_history.h"

#include <cstdint>
#include <limits>

#include "shell/safe.h"
#include "vks/alloc.h"
#include "vks/mdword.h"

namespace loads {

LoadHistory load_history;

void reserve_load_history(int IFILE, int NSTEP, int& IERR)
{
  LoadHistory& L = load_history;
  L = {};
  L.NSTEP = NSTEP;
  // The area as the set-up of the pass has always reserved it: room for 12 times the member
  // store the layout needs.
  const std::int64_t NW = 12LL * L.MAXMEM * (3LL * NSTEP + 12) + 6LL * NSTEP;
  if (NSTEP < 1 || NW > std::numeric_limits<int>::max()) {
    IERR = -1;
    return;
  }
  const int LAST = vks::IFNW03(IFILE, 1);
  if (LAST > 0)
    vks::REMD03(IFILE, 1, LAST);
  int F = IFILE;
  const int B0 = shell::SAFE.error_flag() < 0 ? 0 : vks::IAMD03(F, static_cast<int>(NW));
  int IP = B0;
  if (B0 > 0)
    vks::MDAC02(IFILE, IP, static_cast<int>(NW), 0.0f);
  if (B0 <= 0 || shell::SAFE.error_flag() < 0) {
    IERR = -1;
    return;
  }
  L.B0 = B0;
}

} // namespace loads
