// pending_step_blocks.cpp: PLACEHOLDER definitions of what the time-stepped member loads share
// with routines still to come: the blocks of the member loads of a step (member_step,
// direct_points), of the wind loads (wind_loads, with WINWRT, which writes their line loads) and
// of the load histories (history_area). Each definition leaves this file when its owner's file
// comes.
#include "loads/direct_points.h"
#include "loads/load_histories.h"
#include "loads/member_step.h"
#include "loads/wind_loads.h"

namespace loads {

MemberStepValues member_step;
DirectPointValues direct_points;
WindLoads wind_loads;
LoadHistoryArea history_area;

int member_header_word(const LoadHistoryArea& A, int M)
{
  return A.B + 12 * M + 3 * A.NSTEP * (M - 1);
}

void reset_wind_loads()
{
  wind_loads = {};
}

void WINWRT(int& IERR)
{
  IERR = 0;
}

} // namespace loads
